#pragma once
// The entry editor's column panels: a document's amount split over the
// columns of the revenue-and-expense book (PoleKolumnPKPiR) or over the
// lump-sum rates (PoleKolumnRyczaltu), one row per column or rate.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PolaRekordu.h"
#include "platform/Rdzen.h"

struct WpisKsiegowy;

// One definition row of a book kind's columns.
struct DefinicjaKolumnyKsiazki {
  std::string opis;
  bool numerowana = true;  // false: the total of a group
  bool przychod = false, koszt = false;
};

// The partner chosen by PESEL for the book's partner split.
class PoleWyboruWspolnika : public PoleTekstowe {
 public:
  PoleWyboruWspolnika(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleTekstowe(rodzic, poz, rozm, 11) {}
};

// One row of a column panel: a caption and, for a column or rate, an amount
// field bound to the entry field K_n.
class PozycjaKolumny : public PanelSkalowalny {
 public:
  PozycjaKolumny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int ksiega, std::string opis, bool drukuj);

  // The help topic of the amount.
  enum Pomoc : int { PomocKwoty = 12 };

  BlokPtr bOblicz;
  PozycjaKolumny& Oblicz();
  bool Enable();
  bool Disable(bool flaga = false);
  bool wlaczona() const { return oWartosc && oWartosc->isEnabled(); }
  // From the edited entry (its book value worked once for every row) and its record.
  void WypelnijPola(const WpisKsiegowy& wpis, ZrodloPol& r);
  bool SaZmiany(ZrodloPol& r) const;
  void ZapiszZmiany(ZrodloPol& r);
  bool Wypelnione() const { return !PobierzDana().zero(); }
  const std::string& Opis() const { return cOpis_; }
  bool Drukuj() const { return lDrukuj_; }
  int Ksiega() const { return nKsiega_; }
  const std::string& pole() const { return cField_; }
  Liczba PobierzDana() const;
  void UstawDana(const Liczba& x);
  void ustawFokus(BlokPtr b);

  std::shared_ptr<PoleLiczby> oWartosc;

 protected:
  // The entry fields that hold a stored split.
  virtual const std::vector<std::string>& polaRozbicia() const = 0;
  void utworzPoleKwoty(bool ukryte);
  int nKsiega_;
  std::string cOpis_, cField_;
  bool lDrukuj_;
  // Filled from an entry that stores no split: the row then shows a computed
  // value, which is what an untouched save leaves in place.
  bool lBezRozbicia_ = false;
  Liczba nWyliczona_;
};

class PozycjaKolumnyPKPiR : public PozycjaKolumny {
 public:
  PozycjaKolumnyPKPiR(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int ksiega, std::string opis = "", bool drukuj = true);
  static const std::vector<std::string>& PolaKsiazki();

 protected:
  const std::vector<std::string>& polaRozbicia() const override { return PolaKsiazki(); }
};

class PozycjaKolumnyRyczaltu : public PozycjaKolumny {
 public:
  // Throws BladWykonania "Nieprawidłowa stawka n" for a rate outside the ten positions.
  PozycjaKolumnyRyczaltu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int kod, std::string opis, bool drukuj = true);
  static const std::vector<std::string>& PolaRyczaltu();

 protected:
  const std::vector<std::string>& polaRozbicia() const override { return PolaRyczaltu(); }
};

// A column entry: record column number (or rate code; 0 for a text row), caption, print flag.
struct WpisKolumny {
  int ksiega = 0;
  std::string opis;
  bool drukuj = false;
  friend bool operator==(const WpisKolumny&, const WpisKolumny&) = default;
};

// What the two panels share: the rows, the chosen column, the split.
class PoleKolumnBazowe : public PanelSkalowalny {
 public:
  PoleKolumnBazowe(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

  std::vector<std::pair<int, Liczba>> aPKPiR;
  BlokPtr bSumuj, bRazem, bPodglad;
  // The rows of the chosen column's group (or of the rates in use).
  virtual void UtworzKolumny(int rok = 0) = 0;
  int nRejestr = 0;
  bool lWymusZapis = false;
  RekordPanelu rekordWpisu;

  void Sumuj();
  void ustawRazem(const Liczba& razem);
  void zmienKsiege(int nowa);
  void WpiszKwoty(std::optional<std::vector<std::pair<int, Liczba>>> kwoty = std::nullopt);
  void WlaczeniePol();
  virtual void WypelnijPola();
  bool Wypelnione() const;
  bool CzyJestCoSumowac() const;
  Liczba PobierzDana(int kolumna) const;
  void SetInputFocus();
  virtual bool Disable();
  void pokazOdliczenia(std::optional<bool> pokaz, const Wartosc& edytor);
  virtual void pokazOdliczeniaWlacz();
  bool pozycjaKolumnyJestSuma(int pozycja) const { return pozycja != 0 && pozycja == nKolumnaPoleSumy_; }
  int nKsiega() const { return nKsiega_; }
  bool pokazujeOdliczenia() const { return lPokazOdliczenia_; }
  const std::vector<std::shared_ptr<PozycjaKolumny>>& pozycjaKolumny() const { return aKolumna_; }
  const std::vector<WpisKolumny>& kolumny() const { return aKolumny_; }
  Wartosc Kwoty() const { return aKwoty_; }
  void Kwoty(const Wartosc& w) {
    if (w.jestTablica()) aKwoty_ = w;
  }

 protected:
  bool suma(size_t i) const { return static_cast<int>(i) + 1 == nKolumnaPoleSumy_; }
  // The chosen column takes the total less the other columns.
  void reszta(const Liczba& razem);
  virtual void sumujPoleSumy() {}
  // Rebuilds or keeps the rows for a new entry list.
  void zbuduj(std::vector<WpisKolumny> nowe, int pozycjaSumy);
  virtual std::shared_ptr<PozycjaKolumny> nowyWiersz(Punkt p, const WpisKolumny& e) = 0;
  virtual void poPrzebudowie() {}
  virtual void poWylaczeniuOdliczen() {}
  bool saZmianyKwot(const std::vector<std::string>& pola) const;

  std::vector<std::shared_ptr<PozycjaKolumny>> aKolumna_;
  std::vector<WpisKolumny> aKolumny_;
  int nKolumnaPoleSumy_ = 0;
  bool lWierszSumy_ = false;  // the book panel has a read-only group total
  int nKsiega_ = 0;
  bool lPokazOdliczenia_ = false;
  Wartosc aKwoty_ = Wartosc::nowaTablica();
};

class PoleKolumnPKPiR : public PoleKolumnBazowe {
 public:
  PoleKolumnPKPiR(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

  BlokPtr bInformacja;
  void UtworzKolumny(int rok = 0) override;
  bool SaZmiany() const;
  void ZapiszZmiany(bool wszystkie = false);
  // The rows, and the partner selector from the record's PESEL, so that an
  // untouched document saves the PESEL it had.
  void WypelnijPola() override;
  // The rows, the partner selector and the panel.
  bool Disable() override;
  void pokazOdliczeniaWlacz() override;
  std::string cPESEL() const;
  std::string cPESEL(const std::string& pesel);
  std::shared_ptr<PoleWyboruWspolnika> oWspolnik;

 protected:
  void sumujPoleSumy() override;
  std::shared_ptr<PozycjaKolumny> nowyWiersz(Punkt p, const WpisKolumny& e) override;
  void poPrzebudowie() override;
  void poWylaczeniuOdliczen() override;
};

class PoleKolumnRyczaltu : public PoleKolumnBazowe {
 public:
  PoleKolumnRyczaltu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);

  void UtworzKolumny(int rok = 0) override;
  bool SaZmiany() const;
  void ZapiszZmiany(bool wszystkie = false);
  std::string cPESEL() const { return ""; }

 protected:
  std::shared_ptr<PozycjaKolumny> nowyWiersz(Punkt p, const WpisKolumny& e) override;
};
