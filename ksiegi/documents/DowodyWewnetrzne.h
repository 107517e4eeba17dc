#pragma once
// Internal documents (DW headers, DWT item lines): the number field, the item
// grids, the edit window with its view and print variants, the list and the
// posting through the entry editor. A document is keyed by (ROK, MIESIAC,
// NUMER); everything here reads the lines of the document's own year.
#include <memory>
#include <string>

#include "ksiegi/documents/OknaEdycjiListy.h"
#include "platform/Rdzen.h"

class PoleWaluty;
class PoleKursu;
struct RodzajNumeracji;

// ---------------------------------------------------------------- number field

// Number, month (monthly numbering only) and year of an internal document in
// one field; it offers the first and the next free number and fetches the
// next free one when it is created and when its month or year changes.
class PoleNumeruDowoduWewnetrznego : public PanelSkalowalny {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNumer = 820;
  static constexpr int kPomocMiesiac = 976;
  static constexpr int kPomocNumeracja = 821;

  // The kind decides the numbering setting and the table searched (internal documents when none).
  PoleNumeruDowoduWewnetrznego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {130, 20}, const RodzajNumeracji* rodzaj = nullptr);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  void setInputFocus() override;
  // The number part's state stands for the field's.
  bool numerWlaczony() const;

  int rok() const;
  int miesiac() const;
  int numer() const;
  void ustawNumer(int n);
  void ustawMiesiac(int m);
  // {year, month, number}
  Wartosc pobierzDana() const;
  // An array {year, month, number}; anything else: MIESIAC and NUMER of the
  // selected area's current record with the field's year.
  void ustawDana(const Wartosc& w);
  void ustawRok(int rok);
  void pierwszyWolny();
  void kolejnyWolny();
  void menu();

  std::shared_ptr<PoleTekstowe> oNumer;
  std::shared_ptr<PoleLiczby> oMiesiac;  // none under yearly numbering
  std::shared_ptr<PoleTekstowe> oRok;
  std::shared_ptr<PrzyciskZIkona> oPrzyciskNumeracji;
  int nRok;

 private:
  const RodzajNumeracji& rodzaj_;
};

// The twin of accounting notes (NKS): the year is always the accounting year.
class PoleNumeruNotyKsiegowej : public PoleNumeruDowoduWewnetrznego {
 public:
  PoleNumeruNotyKsiegowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {130, 20});
};

// ---------------------------------------------------------------- item grids

// The lines of one document, read only: {name, quantity, unit, price} per
// row, with the value and, while the document has a currency, the value in złoty.
class PasywnaPrzegladarkaDowodowWewnetrznych : public Przegladarka {
 public:
  PasywnaPrzegladarkaDowodowWewnetrznych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {700, 250});
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  // Loads the currency, the rate and the lines of the document (rok, miesiac,
  // numer); a missing part comes from the selected area's current record.
  void aktualizuj(int rok, const Wartosc& miesiac, const Wartosc& numer, bool edycja = false);
  // The rows of a document; one empty row when it has none, and always one
  // at the end for editing.
  static Wartosc odczytajTabele(int rok, int miesiac, int numer, bool edycja = false);
  static Wartosc pustyWiersz();
  // A text assigns the currency (adds or removes the złoty column).
  const std::string& waluta(const Wartosc& w = Wartosc());
  Liczba kurs(const Wartosc& w = Wartosc());
  // A row's value and its value in złoty (0 for a currency without a rate).
  static Liczba wartosc(const Wartosc& wiersz);
  Liczba wartoscPLN(const Wartosc& wiersz) const;

  std::string cWaluta;
  Liczba nKurs;
};

class PrzegladarkaDowodowWewnetrznych : public PasywnaPrzegladarkaDowodowWewnetrznych {
 public:
  PrzegladarkaDowodowWewnetrznych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {700, 250});
  void setInputFocus() override;
  // Opens the cell editor over the cell {row, column}; false outside columns 1 to 7.
  bool otworzKomorke(const Wartosc& komorka = Wartosc());
  void itemMarked(const Wartosc& komorka) override;
  bool klawisz(int kod) override;
  KontrolkaPtr oKomorka;
};

// ---------------------------------------------------------------- edit window

class EdycjaDowoduWewnetrznego : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    Numer = 1,
    DataDowodu = 2,
    Uwagi = 3,
    Razem = 4,
    Waluta = 5,
    Kurs = 6,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNumer = 1400;
  static constexpr int kPomocDataDowodu = 1401;
  static constexpr int kPomocUwagi = 1402;
  static constexpr int kPomocDrukuj = 1406;

  static constexpr const char* kTytulNowego = "Wprowadzanie nowego dowodu wewnętrznego";
  static constexpr const char* kTytulEdycji = "Edycja dowodu wewnętrznego";
  static constexpr const char* kTytulKlonu = "Klonowanie dowodu wewnętrznego";
  EdycjaDowoduWewnetrznego();
  bool Init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0, PrzegladarkaBazowa* p = nullptr) override;
  void ustawRok(int rok);
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
  void recAppend() override;
  // Fills the form from the selected area's current record; the month given
  // replaces the record's in the number (a clone's), the lines stay the record's.
  void WstawDane(const Wartosc& miesiac = Wartosc());
  bool ObliczRazem();
  void zmianaWaluty(bool pobierz = false);
  void zmianaKursu();
  void drukuj();
  void kolejnyWolny();

  // What the printout shows: {number, date, remarks, currency, rate, table,
  // table date, total} and the lines {name, quantity, unit, price, value, value in złoty}.
  Wartosc naglowekWydruku() const;
  Wartosc pozycjeWydruku() const;
  std::string waluta() const;
  Liczba kurs() const;

  std::shared_ptr<PoleNumeruDowoduWewnetrznego> pNumer;
  std::shared_ptr<PoleDaty> pData;
  std::shared_ptr<PoleOpisu> pUwagi;
  std::shared_ptr<PoleZlotowki> pRazem;
  std::shared_ptr<PoleWaluty> pWaluta;
  std::shared_ptr<PoleKursu> pKurs;
  std::shared_ptr<PasywnaPrzegladarkaDowodowWewnetrznych> oPrzegladarka;
  std::shared_ptr<PrzyciskZIkona> pDrukuj;
  int nRok;
  bool lPodglad = false;
};

class PodgladDowoduWewnetrznego : public EdycjaDowoduWewnetrznego {
 public:
  static constexpr const char* kTytul = "Podgląd dowodu wewnętrznego";
  void TworzPola() override;
  bool SaZmiany() override { return false; }
  bool PolaWypelnione() override { return true; }
  bool ZapiszZmiany() override { return true; }
  // A view appends nothing.
  void recAppend() override {}
};

// The view built hidden, only to print one document.
class WydrukDowoduWewnetrznego : public PodgladDowoduWewnetrznego {
 public:
  WydrukDowoduWewnetrznego() { lUkryj = true; }
  void TworzPola() override;
};

// ---------------------------------------------------------------- list

class PlanDowodowWewnetrznych : public PlanPodwojny {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowy = 1403;
  static constexpr int kPomocKlonuj = 1409;
  static constexpr int kPomocEdytuj = 1404;
  static constexpr int kPomocKsieguj = 1405;
  static constexpr int kPomocZmienStanKs = 1407;
  static constexpr int kPomocUsun = 1408;

  static constexpr const char* kTytul = "Dowody wewnętrzne";
  explicit PlanDowodowWewnetrznych(Kontrolka* wlasciciel = nullptr);
  bool init();
  void nowy();
  void podglad();
  void edytuj();
  void klonuj(int rok = 0);
  void ksieguj();
  void usun();
  void zmienStanKsiegowania(bool pytaj = true);
  void itemSelected();
  void aktualizujPrzegladarkeDodatkowa() override;
  void drawingAreaResize(Rozmiar r) override;
  // The windows the list opened are closed first: none writes into a closed list's table.
  void destroy() override;
  std::shared_ptr<OknoEdycji> okno;  // the window opened last
  std::shared_ptr<PasywnaPrzegladarkaDowodowWewnetrznych> oPozycje;

 private:
  void otwarto(const std::shared_ptr<OknoEdycji>& o);
  OknaEdycjiListy okna_{OknaEdycjiListy::Zycie::obserwowane};
};

// ---------------------------------------------------------------- posting

// Opens the entry editor pre-filled from the current DW record of the area
// and waits until it closes; the document is marked posted once the entry is
// saved. False when nothing was opened.
bool KsiegowanieDowoduWewnetrznego(const ZrodloWierszyPtr& obszar);
// How to keep the partner internal documents are posted with, said when none is kept.
std::string PomocKontrahentaDowodowWewnetrznych();
// Marks the document (year, month, number) posted; false (and the user is
// told) when its record is in use elsewhere.
bool ZaznaczDowodWewnetrznyZaksiegowany(int rok, int miesiac, int numer);
// The full number of a document as lists and messages show it ("1/2024").
std::string NumerDowodu(int rok, int miesiac, int numer);
