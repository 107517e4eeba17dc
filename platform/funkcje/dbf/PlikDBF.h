#pragma once
// A dBASE III+ table file (.dbf, with its .dbt memo file when it has memo
// fields). Texts are UTF-8 in memory and code page 852 on disk. Record and
// file locks are byte-range locks of the open file description, so they hold
// between processes and between two objects of one process alike.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "platform/runtime/Wartosc.h"

struct PoleDBF {
  std::string nazwa;
  char typ;  // 'C', 'N', 'D', 'L', 'M'
  int dlugosc;
  int miejsca;
  friend bool operator==(const PoleDBF&, const PoleDBF&) = default;
};

class PlikDBF;
class IndeksDBF;

// Told before each change of a file's records, so that a transaction can
// first record how to undo it.
class StraznikZmianDBF {
 public:
  virtual ~StraznikZmianDBF() = default;
  // Before record nr is written or its deleted flag changed.
  virtual void przedZmiana(PlikDBF& f, uint32_t nr) = 0;
  // Before each append, the append lock not taken yet: a transaction takes
  // it for its whole life at the first (zajmijDopisywanie).
  virtual void przedDopisaniem(PlikDBF& f) = 0;
  // Record nr will be changed later in the transaction (see zapowiedzZmiane).
  virtual void zapowiedzianaZmiana(PlikDBF& f, uint32_t nr) { (void)f, (void)nr; }
};

class PlikDBF {
 public:
  ~PlikDBF();
  PlikDBF(const PlikDBF&) = delete;
  PlikDBF& operator=(const PlikDBF&) = delete;

  // Refuses an existing file. A memo field also creates the .dbt file.
  static std::unique_ptr<PlikDBF> utworz(const std::filesystem::path& plik, const std::vector<PoleDBF>& pola);
  // BladWykonania naming the file when it is missing, corrupt or truncated.
  static std::unique_ptr<PlikDBF> otworz(const std::filesystem::path& plik, bool tylkoDoOdczytu = false);
  // The fields of a table as its header gives them (the same checks and
  // errors as opening it), without taking it open: a structure change
  // renames a whole new file over the old, so either is read whole.
  static std::vector<PoleDBF> polaPliku(const std::filesystem::path& plik);
  // A field's bytes without the blanks around them, and whether they need no code page.
  static std::string_view bezSpacji(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
  }
  static bool tylkoAscii(std::string_view s) {
    for (unsigned char c : s)
      if (c >= 0x80) return false;
    return true;
  }

  const std::filesystem::path& sciezka() const { return sciezka_; }
  // The table's name as messages give it: the file name without extension.
  const std::string& nazwaTabeli() const { return tabela_; }
  const std::vector<PoleDBF>& pola() const { return pola_; }
  // Case-insensitive; -1 when absent.
  int indeksPola(std::string_view nazwa) const;

  // Re-reads the header, so that other processes' appends are seen.
  uint32_t liczbaRekordow();
  // The count and the change stamp (see IndeksDBF) in one read of the header.
  void stanNaglowka(uint32_t& liczba, uint32_t& stempel);
  // The index of the keys made of the fields `pola` (-1: the record number),
  // shared by the work areas of this process; `trwaly`: kept in a file beside
  // the table for the next process.
  IndeksDBF& indeks(const std::vector<int>& pola, bool trwaly);
  // The records whose keys changed from the stamp `od` to `doStempla`, as the
  // log beside the table tells them (in order, a record may come again);
  // false when the log does not lead from one to the other.
  bool zmianyKluczy(uint32_t od, uint32_t doStempla, std::vector<uint32_t>& rekordy);
  // Marks the fields as keys of an index in the file, so that from then on
  // every process renews the stamp when one of them changes (writes to other
  // fields leave it). A field marked just now renews it too: an index made
  // before may have missed a write. False when a field is unmarked and the
  // file is read-only.
  bool oznaczKlucze(const std::vector<int>& pola);
  // The fields are marked as keys already (a read-only file cannot mark them).
  bool kluczeOznaczone(const std::vector<int>& pola) const;
  bool tylkoDoOdczytu() const { return tylkoOdczyt_; }
  // The file is on this machine's own disk, not a network share: a mapping of
  // it or of a file beside it sees what a read would.
  bool naDyskuLokalnym() const;
  uint32_t dlugoscRekordu() const { return dlRekordu_; }
  // Records are numbered from 1.
  std::vector<Wartosc> czytaj(uint32_t nr, bool* usuniety = nullptr);
  Wartosc czytajPole(uint32_t nr, int indeks);
  // Hands each record from `od` to the count in one pass, reading large
  // blocks instead of a record at a time: for work that needs a few fields of
  // every record (sort keys, query conditions). `f` gets the record's bytes
  // (the deleted flag first) and returns false to stop. Records cut off
  // meanwhile by another process are not handed on. A caller that wants
  // about `naPoczatek` records (a page) says so: the first read takes that
  // many, not a whole block.
  void przegladaj(uint32_t od, const std::function<bool(uint32_t nr, std::string_view rekord)>& f,
                  uint32_t naPoczatek = UINT32_MAX);
  // One field of a record's bytes as przegladaj or rekordSurowy give them.
  Wartosc pole(int indeks, std::string_view rekord) const;
  // The same from the field's own bytes; where they begin in the record.
  Wartosc poleZBajtow(int indeks, std::string_view bajty) const;
  int przesuniecie(int indeks) const { return przesuniecia_[size_t(indeks)]; }
  // Values in field order; missing ones (and NIL) write the field's empty
  // value. A value that does not fit is an error naming table and field, and
  // then nothing is written.
  void zapisz(uint32_t nr, const std::vector<Wartosc>& wartosci);
  void zapiszPole(uint32_t nr, int indeks, const Wartosc& w);
  // Appends under a short lock on the header; returns the new record's number.
  // The field `poleNumeru` (when >= 0) gets the record's number. With
  // `zablokuj` the record is locked before it is written: 0, and nothing
  // written, when another process holds the file lock.
  uint32_t dopisz(const std::vector<Wartosc>& wartosci, int poleNumeru = -1, bool zablokuj = false);
  // No other process holds the file lock.
  bool moznaDopisac() const { return !zajetePrzezInnych(BajtPlikuBlokady, 1); }
  static constexpr uint64_t BajtPlikuBlokady = 999'999'990;
  bool usuniety(uint32_t nr);
  void oznaczUsuniety(uint32_t nr, bool usuniety);
  // Tells the guard that record nr will be changed later in the transaction.
  void zapowiedzZmiane(uint32_t nr) {
    if (straznik_) straznik_->zapowiedzianaZmiana(*this, nr);
  }
  // Removes all records (and all memo texts).
  void zap();
  // Adds the fields whose names are missing, keeping the data: the new file
  // is written beside the old one and renamed over it. Refused while any
  // other object (here or in another process) has the table open.
  void dodajPola(const std::vector<PoleDBF>& nowe);
  // Rewrites the file with these fields, each filled from the old field of
  // its name or of the name `dawneNazwy` gives it (new name -> old name);
  // fields may grow, never narrow or change type. Records keep their order.
  void przebuduj(std::vector<PoleDBF> pola, const std::map<std::string, std::string>& dawneNazwy);

  // While a guard is set, memo texts always get fresh blocks (the old text
  // stays for the undo) and zap is refused.
  void ustawStraznika(StraznikZmianDBF* s) { straznik_ = s; }
  bool maStraznika() const { return straznik_ != nullptr; }
  // The record's bytes as stored, the deleted flag first.
  std::string rekordSurowy(uint32_t nr);
  // The same into `cel`, whose room is kept from one record to the next.
  void czytajRekord(uint32_t nr, std::string& cel);
  // Undo steps. A record that no longer exists is left alone.
  void zapiszRekordSurowy(uint32_t nr, std::string_view bajty);
  // Only while the record still holds the bytes it was appended with (an
  // appender that died before writing it leaves its number to others): the
  // file is cut when it is the last record, otherwise the record is blanked
  // and marked deleted.
  void cofnijDopisanie(uint32_t nr, std::string_view rekord);
  // Flushes the file to disk, and its memo file when written since.
  void synchronizuj();

  // A transaction's appends. It holds the append lock from its first append
  // to its end, so its records follow each other from the count this
  // returns, and no one appends behind them meanwhile. A mark left by a
  // transaction that died holding the lock is first handed to the recovery
  // (ustawOdzyskiwanie). Throws when the lock cannot be had in time.
  uint32_t zajmijDopisywanie();
  // Marks the file as holding the records of the unfinished transaction
  // `id` past the count. The mark is not flushed: it lies in the header's
  // first block with the count and is written before it, and a disk writes
  // a block whole, so no count past the mark's reaches the disk without it.
  void oznaczDopisywanie(uint64_t id);
  // Undo step: while the file carries transaction `id`'s mark, its records
  // past `liczba` are cut off.
  void cofnijDopisaniaPo(uint32_t liczba, uint64_t id);
  // Ends a transaction's appends: its mark goes (when `zdejmij` and it is
  // still there) and the append lock is let go.
  void zwolnijDopisywanie(uint64_t id, bool zdejmij = true);
  // A dead transaction's mark goes once its journal is gone.
  void zdejmijZnacznik(uint64_t id);
  // The transaction whose mark the file carries, 0 for none.
  uint64_t znacznikDopisywania() const;
  // Given a mark found under the append lock, rolls back the dead
  // transaction's journal and answers whether it is still there (another
  // process is rolling it back). Without one such a mark refuses appends.
  void ustawOdzyskiwanie(std::function<bool(uint64_t id)> f) { odzyskiwanie_ = std::move(f); }

  // Non-blocking. A record lock and a file lock held by others exclude each other.
  bool zablokujRekord(uint32_t nr);
  void odblokujRekord(uint32_t nr);
  bool rekordZablokowany(uint32_t nr) const { return blokadyRekordow_.count(nr) > 0; }
  bool zablokujPlik();
  void odblokujPlik();

 private:
  PlikDBF() = default;
  // `zNotatkami`: the memo file is opened too.
  void wczytajNaglowek(bool zNotatkami = true);
  void sprawdzZapis() const;
  uint64_t pozycja(uint32_t nr) const { return dlNaglowka_ + uint64_t(nr - 1) * dlRekordu_; }
  void sprawdzNumer(uint32_t nr);
  void czytajBajty(void* buf, size_t n, uint64_t poz) const;
  // Bytes of whole records from the file's mapping; false: read them the plain way.
  bool zMapy(void* buf, size_t n, uint64_t poz) const;
  void zwolnijMape() const;
  void piszBajty(const void* buf, size_t n, uint64_t poz) const;
  // Formats one value into the field's bytes (memo fields excluded); throws when it does not fit.
  void formatuj(int indeks, const Wartosc& w, char* cel) const;
  Wartosc odczytaj(int indeks, const char* zrodlo, std::string_view utf8) const;
  void zapiszDateAktualizacji() const;
  // Memo file.
  std::filesystem::path sciezkaMemo() const;
  void otworzMemo(bool utworzNowy);
  // The text for a memo field in code page 852; throws when it cannot be stored.
  std::string tekstMemo(int indeks, const Wartosc& w) const;
  std::string czytajMemo(std::string_view pole) const;
  std::string czytajMemoSurowe(std::string_view pole) const;  // code page 852 bytes
  // Writes the text and returns the 10-byte field (blank for an empty text).
  std::string zapiszMemo(std::string_view cp852, std::string_view stare);
  bool blokada(int fd, short typ, uint64_t start, uint64_t dlugosc, bool czekaj) const;
  void zwolnij(int fd, uint64_t start, uint64_t dlugosc) const;
  bool zajetePrzezInnych(uint64_t start, uint64_t dlugosc) const;

  std::filesystem::path sciezka_;
  std::string tabela_;
  std::vector<PoleDBF> pola_;
  std::vector<int> przesuniecia_;  // offset of each field inside the record
  int fd_ = -1;
  int fdMemo_ = -1;
  std::filesystem::path plikMemo_;
  bool tylkoOdczyt_ = false;
  bool memo_ = false;
  uint8_t wersja_ = 0x03;
  uint32_t dlNaglowka_ = 0;
  uint32_t dlRekordu_ = 0;
  uint32_t liczba_ = 0;  // last record count read or written
  bool zmieniony_ = false;
  bool memoDoZapisu_ = false;  // the memo file was written since it last went to disk
  // A shared read-only mapping of the file, longer than it, and the size last seen.
  mutable const char* mapa_ = nullptr;
  mutable size_t dlMapy_ = 0;
  mutable uint64_t rozmiarPliku_ = 0;
  mutable signed char lokalny_ = -1;  // the file is on a local disk (-1: not asked yet)
  bool blokadaPliku_ = false;
  bool wDopisaniu_ = false;  // holds the append lock
  bool trzymaDopisywanie_ = false;  // holds it for a transaction
  std::function<bool(uint64_t)> odzyskiwanie_;
  // The append lock, waited for a while; with `zajmij` a dead transaction's mark is dealt with first.
  void wezBlokadeDopisywania(bool zajmij);
  void puscBlokadeDopisywania();
  void zapiszZnacznik(uint64_t id) const;
  std::set<uint32_t> blokadyRekordow_;
  StraznikZmianDBF* straznik_ = nullptr;
  // After records already there changed: a new stamp; with `nr`, only that
  // record's keys may have changed, and the log of key changes says so.
  void zmienStempel(uint32_t nr = 0);
  // After a write that changed the fields `zmienione` of record nr: a new stamp when one of them is a key.
  void poZmianiePol(uint32_t nr, const std::vector<int>& zmienione);
  std::filesystem::path sciezkaZmianKluczy() const;
  void zapiszZmianeKluczy(uint32_t przed, uint32_t po, uint32_t nr);
  int fdZmian_ = -1;
  // In the open files' registry: no other code of the process opens its files.
  bool zarejestrowany_ = false;
  void wczytajZnacznikiKluczy();
  std::vector<char> kluczowe_;  // per field: marked as a key in the file
  std::map<std::string, std::unique_ptr<IndeksDBF>> indeksy_;
};
