#pragma once
// Browsers: columns computed by value blocks, footer totals, row colours,
// marks, frozen columns and paging. `Przegladarka` walks an array held in
// memory; `ProstaPrzegladarka` walks a work area through ZrodloWierszy.
// A row's blocks are evaluated with that row current (nPos for an array,
// the area's record for a work area), the current row restored afterwards.
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "Pola.h"
#include "ZrodloWierszy.h"

class Kolumna : public Obiekt {
 public:
  BlokPtr blok;
  int szerokosc = 10;
  std::string tytul;
  std::string typ;              // "N" number, "D" date, "L" logical, "" text
  // A column of figures whose rows are read alike (quantities): each at
  // this many places; -1 each as exact as it is, amounts to the grosz.
  int miejsca = -1;
  bool kolumnaSumowana = false; // the footer shows the column's total
  // The total as the list's engine gives it (none: the user stopped its
  // count, no total shows); without it the rows are added up.
  std::function<std::optional<Liczba>()> suma;
  BlokPtr colorBlock;           // {foreground, background} for a cell, or NIL
  bool ukryta = false;
  bool bitmapa = false;         // the cell's value names a bitmap, drawn instead of text
};

// The framework's public bitmaps a bitmap column shows: a tick and its empty box.
inline constexpr const char* BitmapaTak = "BitmapaTak";
inline constexpr const char* BitmapaNie = "BitmapaNie";
using KolumnaPtr = std::shared_ptr<Kolumna>;

// What a list says when another workstation holds its rows longer than the wait.
std::string KomunikatZajetejListy();

class OknoPostepu;
// The count of a list's totals row by row: over many rows it shows its
// progress ("Trwa liczenie sum listy...") with "Przerwij", closed when the
// count ends; a browser's footer and a list's own engine count so alike.
class PostepSumListy {
 public:
  explicit PostepSumListy(long wierszy);
  ~PostepSumListy();
  PostepSumListy(const PostepSumListy&) = delete;
  PostepSumListy& operator=(const PostepSumListy&) = delete;
  // One more row counted; false once the user has stopped the count.
  bool wiersz();
  bool przerwane() const { return przerwane_; }

 private:
  std::shared_ptr<OknoPostepu> okno_;
  long n_ = 0;
  bool przerwane_ = false;
};

class PrzegladarkaBazowa : public Kontrolka {
 public:
  PrzegladarkaBazowa(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  bool przyjmujeFokus() const override { return true; }

  KolumnaPtr addColumn(BlokPtr blok, int szerokosc, const std::string& tytul, const std::string& typ = "");
  const std::vector<KolumnaPtr>& kolumny() const { return kolumny_; }
  void hideLastColumn();
  void setLeftFrozen(int n) { zamrozone_ = n; zglosStan(Atrybut::Elementy); }

  // ---- the footer and the columns, as the list windows drive them (1-based)
  // Switches the footer of totals on or off (the other state when not given).
  void toggleFooter(std::optional<bool> tak = std::nullopt);
  bool hasFooting() const { return stopka_; }
  int colCount() const { return static_cast<int>(kolumny_.size()); }
  // nullptr outside the columns.
  KolumnaPtr getColumn(int n) const;
  KolumnaPtr lastColumn() const { return kolumny_.empty() ? nullptr : kolumny_.back(); }
  void delColumn(int n);
  void ukryjKolumne(int n);
  void przywrocKolumne(int n);
  // How wide the view draws a column `znaki` characters wide, in pixels. The
  // fills below reckon with it, so that a filled list fits its browser.
  static constexpr int kPikseliZnaku = 7, kMarginesKolumny = 8;
  static int pikseleKolumny(int znaki) { return std::max(4, znaki) * kPikseliZnaku + kMarginesKolumny; }
  // Column n takes the browser's width that the shown columns leave free.
  void przeskaluj(int n);
  // The free width is spread over the shown columns from n on, in proportion to their widths.
  void przeskalujProporcjonalnie(int n);
  // The shown columns fit the browser's width (as the two above measure
  // them): a view then shows them all without scrolling sideways.
  bool kolumnyMieszczaSie() const;
  int leftFrozen() const { return zamrozone_; }
  BlokPtr colorBlock;  // per row: {foreground, background}; NIL = default

  // ---- rows
  virtual long ileWierszy() = 0;
  virtual long biezacy() = 0;  // 1-based, 0 when there are no rows
  virtual void ustawBiezacy(long n) = 0;
  // A row's key for marks (array index or record number).
  virtual long kluczWiersza(long n) = 0;
  // The value of column k (1-based) in row n.
  Wartosc komorka(long n, int k);
  // Sum of a column over all rows (texts read as numbers). The footer's
  // totals (the summed columns') are read together in one walk over the
  // rows and kept while the rows stay the same (stanWierszy) and until
  // refreshAll or refreshFooter.
  // A walk over many rows shows its progress with "Przerwij": stopped, it
  // gives 0 and sumyPrzerwane() holds until the rows change.
  Liczba suma(int k);
  Liczba sumaKolumny(const KolumnaPtr& k);
  // The user stopped the reading of the totals of the rows as they are.
  // A list stopped by a busy storage (wstrzymana) has no totals either.
  bool sumyPrzerwane() const { return sumyPrzerwane_ || wstrzymana_; }
  // Runs f with each row current in turn, from the first, in one walk, until
  // it returns false; the current row is as it was afterwards. A listing
  // reads its rows so: a cell read by komorka() goes back to the current row.
  virtual void kazdyWiersz(const std::function<bool(long)>& f);
  // A stamp of the rows (ZrodloWierszy::stan); 0: not known, nothing kept.
  virtual uint64_t stanWierszy() { return 0; }
  // Another workstation held the rows longer than the wait at a read: the
  // list reads nothing more (it shows what it knew, and no totals) until the
  // user asks for its rows anew, so that a paint never waits again and again.
  // The read that found it so throws BladZajetosci with KomunikatZajetejListy.
  bool wstrzymana();
  void wstrzymaj();
  // True once after each stop: the stop is told to the user once, whichever
  // door (a key, a paint, a refresh) met the held table first.
  bool pierwszeZgloszenie();

  void skoczNaKoniec();
  void skoczNaPoczatek();
  void goBottom() { skoczNaKoniec(); }
  void goTop() { skoczNaPoczatek(); }
  // Moves the current row by the user (arrow keys, click): runs `itemMarked`.
  void przejdzDo(long n, int kolumna = 0);
  // Enter / double click on the current row: runs `itemSelected` with {row, column}.
  void wybierzWiersz();
  // What a move and a choice do; a subclass (an editable grid) overrides
  // them. The base runs the `itemMarked` / `itemSelected` slots.
  virtual void itemMarked(const Wartosc& komorka);
  virtual void itemSelected(const Wartosc& komorka);
  bool klawisz(int kod) override;
  // A click on a column's title: runs `headerSelected` with the column (1-based).
  void wybierzNaglowek(int kolumna);
  // Type-to-jump: letters typed in quick succession are the start of the
  // text sought in column `kolumnaSzukania`; the first row whose cell starts
  // with them (regardless of case) becomes current. False when none does.
  bool szukajPoczatku(const std::string& znaki);
  int kolumnaSzukania = 1;

  void refreshAll();
  void refreshFooter();
  void wylaczPaging() { paging_ = false; }
  void wlaczPaging() { paging_ = true; }
  bool paging() const { return paging_; }
  // Rows that fit (one per 20 pixels, less header and footer).
  int wierszyNaStronie() const;
  long pierwszyWidoczny() const { return pierwszy_; }

  // ---- marks
  bool znakowanie = false;  // shows the mark column
  void zaznacz(long n, bool tak = true);
  bool zaznaczony(long n);
  void przelaczZaznaczenie(long n);
  void wyczyscZaznaczenia();
  const std::set<long>& zaznaczenia() const { return zaznaczone_; }

  int rowPos = 1, colPos = 1;
  int cursorMode = 1;

  std::string opisZrzutu() const override;
  void zrzutWierszy(std::string& wyj, const std::string& wciecie) const override;

 protected:
  // Evaluates with row n current and restores the current row afterwards.
  virtual Wartosc obliczWWierszu(long n, const std::function<Wartosc()>& f) = 0;
  // How many times the user asked for the rows anew (ZrodloWierszy::odswiezenia).
  virtual uint64_t odswiezenia() { return 0; }
  // Runs a read of the rows: held elsewhere, the list is stopped and says so.
  template <class F>
  auto czytaj(F f) -> decltype(f());
  bool wstrzymana_ = false;
  uint64_t wstrzymanaPrzy_ = 0;
  bool zgloszona_ = false;
  void przewinDo(long n);
  std::vector<KolumnaPtr> kolumny_;
  int zamrozone_ = 0;
  bool paging_ = true;
  bool stopka_ = false;
  long pierwszy_ = 1;
  std::set<long> zaznaczone_;
  std::string szukane_;
  int64_t ostatniZnak_ = 0;  // steady-clock milliseconds of the last letter typed
  int kolumnaSzukanych_ = 0;
  // The totals kept, by column, and the rows' stamp they were read at.
  std::map<KolumnaPtr, Liczba> sumy_;
  uint64_t stanSum_ = 0;
  bool sumyPrzerwane_ = false;
  // What the rows' cache and the totals kept no longer hold to.
  virtual void zapomnijWiersze() {
    sumy_.clear();
    sumyPrzerwane_ = false;
  }
};

// A browser over the array aArray (one element per row).
// The browser a caller by name passes; nullptr for NIL or another value.
inline PrzegladarkaBazowa* PrzegladarkaZWartosci(const Wartosc& w) {
  return w.jestObiekt() ? dynamic_cast<PrzegladarkaBazowa*>(w.obiekt().get()) : nullptr;
}

class Przegladarka : public PrzegladarkaBazowa {
 public:
  Przegladarka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Wartosc aArray = Wartosc::nowaTablica();
  long nPos = 0;
  // The row at nPos (NIL when none).
  Wartosc wiersz() const;
  long ileWierszy() override;
  long biezacy() override { return nPos; }
  void ustawBiezacy(long n) override;
  long kluczWiersza(long n) override { return n; }

 protected:
  Wartosc obliczWWierszu(long n, const std::function<Wartosc()>& f) override;
};

// A browser over a work area.
class ProstaPrzegladarka : public PrzegladarkaBazowa {
 public:
  ProstaPrzegladarka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, ZrodloWierszyPtr zrodlo);
  ZrodloWierszyPtr zrodlo() const { return zrodlo_; }
  // A list that builds a new work table for each period shows it here.
  void ustawZrodlo(ZrodloWierszyPtr z);
  int Wiersze = 1;  // header lines of the column titles
  long ileWierszy() override;
  long biezacy() override;
  void ustawBiezacy(long n) override;
  long kluczWiersza(long n) override;
  void kazdyWiersz(const std::function<bool(long)>& f) override;
  uint64_t stanWierszy() override { return zrodlo_ ? zrodlo_->stan() : 0; }

 protected:
  Wartosc obliczWWierszu(long n, const std::function<Wartosc()>& f) override;
  uint64_t odswiezenia() override { return zrodlo_ ? zrodlo_->odswiezenia() : 0; }
  Wartosc obliczWWierszuZrodla(long n, const std::function<Wartosc()>& f);
  void kazdyWierszZrodla(const std::function<bool(long)>& f);
  long ile_ = 0, biezacy_ = 0;  // as last read, shown while the list is stopped
  void zapomnijWiersze() override {
    PrzegladarkaBazowa::zapomnijWiersze();
    if (zrodlo_) zrodlo_->odswiez();
  }
  ZrodloWierszyPtr zrodlo_;
};

// In-place cell editors of an array browser. After the user's edit the
// value is written into aArray[row][element] (ustawZwrot), then `bZmiana`
// runs with the new value, then the browser's `update`.
class KomorkaLiczby : public PoleLiczby {
 public:
  // `p` is the array browser the cell lies in.
  KomorkaLiczby(Kontrolka* p, Wartosc komorka);
  bool editable = true;
  void ustawZwrot(long wiersz, int element) { zwrotW_ = wiersz; zwrotE_ = element; }
  bool wpisz(const std::string& tekst) override;
  // The heading of the column the cell lies in, when it has no caption of its own.
  std::string nazwaPola() const override;

 protected:
  void uruchomZmiane(const Wartosc& stara) override;
  Przegladarka* p_;
  int kolumna_;
  long zwrotW_ = 0;
  int zwrotE_ = 0;
};

class KomorkaTekstowa : public PoleTekstowe {
 public:
  KomorkaTekstowa(Kontrolka* p, Wartosc komorka, int maks = 0);
  bool editable = true;
  void ustawZwrot(long wiersz, int element) { zwrotW_ = wiersz; zwrotE_ = element; }
  bool wpisz(const std::string& tekst) override;
  // The heading of the column the cell lies in, when it has no caption of its own.
  std::string nazwaPola() const override;

 protected:
  void uruchomZmiane(const Wartosc& stara) override;
  Przegladarka* p_;
  int kolumna_;
  long zwrotW_ = 0;
  int zwrotE_ = 0;
};
