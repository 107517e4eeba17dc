#pragma once
// What the edit window and the table browser need of a work area: rows in
// the area's order, moving to a row, the current record's fields, appending.
// A real work area is bound through a thin adapter; TabelaWPamieci is the
// in-memory table used for the edit window's internal table and in tests.
#include <memory>
#include <string>
#include <vector>

#include "../runtime/Wyrazenie.h"

class ZrodloWierszy : public ZrodloPol {
 public:
  virtual std::string nazwa() const = 0;  // the table's name
  // Rows visible in the area's order (after its filter).
  virtual long ileWierszy() = 0;
  // Position (1-based) of the current row in that order; 0 at the end.
  virtual long pozycja() = 0;
  virtual bool idzDoPozycji(long n) = 0;
  virtual bool idzDoRekordu(long rec) = 0;
  // Appends an empty record and makes it current; its record number.
  virtual long dopisz() = 0;
  // Selects the area, so that blocks reading plain field names read it.
  virtual void wybierz() {}
  // False once the rows are gone from under their list (its area closed meanwhile).
  virtual bool otwarte() { return true; }
  virtual void odswiez() {}
  // The user asked for the rows anew: what other workstations changed, which
  // moves no stamp here, is read too, and so is all kept of them (the totals).
  void odswiezOdNowa() {
    ++odswiezenia_;
    odswiezZInnychStanowisk();
  }
  // How many times the user asked so: a list that found the storage busy
  // reads nothing more until this moves.
  uint64_t odswiezenia() const { return odswiezenia_; }
  // A stamp that moves with every change of the rows (what a list keeps of
  // them, its totals, holds while it stays); 0: none kept, read them afresh.
  virtual uint64_t stan() { return 0; }
  // After the edit window's successful save: write out, release the record.
  virtual void poZapisie() {}
  // Closes what this source opened (an internal table when its window goes).
  virtual void zamknij() {}
  // The record `rec` as its table holds it now, another workstation's last
  // write included and this source's pending changes not: false when it is
  // gone. A source of rows only this program holds answers true with no values.
  virtual bool rekordWTabeli(long rec, std::vector<Wartosc>& w) {
    (void)rec;
    w.clear();
    return true;
  }
  // A field of the current record by name; NIL when there is no such field.
  Wartosc wartoscPola(std::string_view n) {
    int i = indeksPola(n);
    return i < 0 ? Wartosc() : pole(i);
  }
  void ustawWartoscPola(std::string_view n, const Wartosc& w) {
    int i = indeksPola(n);
    if (i >= 0) ustawPole(i, w);
  }

 protected:
  virtual void odswiezZInnychStanowisk() { odswiez(); }

 private:
  uint64_t odswiezenia_ = 0;
};
using ZrodloWierszyPtr = std::shared_ptr<ZrodloWierszy>;

class TabelaWPamieci : public ZrodloWierszy {
 public:
  TabelaWPamieci(std::string nazwa, std::vector<std::string> pola);
  std::string nazwa() const override { return nazwa_; }
  long ileWierszy() override { return static_cast<long>(wiersze_.size()); }
  long pozycja() override { return biezacy_; }
  uint64_t stan() override { return stan_; }
  bool idzDoPozycji(long n) override;
  bool idzDoRekordu(long rec) override { return idzDoPozycji(rec); }
  long dopisz() override;
  // Appends a full row (values in field order).
  long dodaj(std::vector<Wartosc> w);

  int indeksPola(std::string_view nazwa) override;
  Wartosc pole(int i) override;
  void ustawPole(int i, const Wartosc& w) override;
  bool eof() override { return biezacy_ == 0; }
  long recNo() override { return biezacy_; }

  // Field by name of the current record; NIL at the end.
  Wartosc operator[](std::string_view nazwa);
  Wartosc wartosc(long wiersz, std::string_view pole);
  const std::vector<std::string>& pola() const { return pola_; }

 private:
  std::string nazwa_;
  std::vector<std::string> pola_;
  std::vector<std::vector<Wartosc>> wiersze_;
  long biezacy_ = 0;
  uint64_t stan_;
  void zmieniona();
};
