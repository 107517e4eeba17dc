#pragma once
// The field groups of an asset's value and depreciation parameters, shared
// by the card windows and the asset documents: the value group with its
// card-side write-off estimate, the method and frequency drop-downs, the
// seasonal group, the one-off write-offs on the day of commissioning, the
// passenger-car limit and the part of the write-off that is a tax cost.
//
// Every group follows one protocol: wypelnij (or ustawDana) fills it from the
// current record of the selected work area, saZmiany compares it with that
// record, zapiszZmiany writes it there (the owner has selected and locked the
// record), waliduj reports its own faults. The owner wires the groups to each
// other through the function members before create; a group never looks the
// others up.
#include <functional>
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class PoleKursu;

// Depreciation methods: the code is the item's position less one (field AMORTYZ).
class PoleMetodyAmortyzacji : public PoleZwijane {
 public:
  PoleMetodyAmortyzacji(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  Wartosc PobierzDana() const override;
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  int kod() const { return PobierzDana().calkowitaLub(0); }
};

// Write-off frequency "M", "K", "R" (field CZEST_O).
class PoleCzestotliwosciOdpisu : public PoleZwijane {
 public:
  PoleCzestotliwosciOdpisu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
};

// The months of a season as a twelve-character mask, "T" for a month in it.
// The user types the mask (or the numbers of the months, "7,8,9"); the value
// is the mask; `wybranoMiesiace` runs after a choice.
class PrzyciskMiesiecy : public Pole {
 public:
  PrzyciskMiesiecy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {120, 20});
  // A mask, or a logical: every month on or off.
  Wartosc UstawDana(const Wartosc& v, bool flaga = false) override;
  bool wpisz(const std::string& tekst) override;
  std::string maska() const { return PobierzDana().tekstLub(std::string(12, 'N')); }
  std::function<void()> wybranoMiesiace;

 protected:
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override;
};

// "Amortyzacja sezonowa": the season's months and how the monthly write-off
// is derived (fields SEZON, SEZONR).
class PoleSezonowosci : public PanelSkalowalny {
 public:
  PoleSezonowosci(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  void zmiana(Kontrolka* pole);
  // {mask, year-scale flag}; anything else switches the group off.
  void ustawDana(const Wartosc& v);
  Wartosc pobierzDana() const;
  // The divisor of the annual amount: 12, or the months of the season.
  int liczbaMiesiecy() const;
  // "N" and a blank month are the same.
  static std::string normalizuj(const std::string& maska);

  std::shared_ptr<PoleZaznaczenia> oSezon;
  std::shared_ptr<PrzyciskMiesiecy> oMiesiace;
  std::shared_ptr<PoleZwijane> oAmortyzacjaMetoda;
  std::function<void()> selected;

 private:
  int liczbaMiesiecyWypelniona() const;
};

// One-off write-offs on the day of commissioning (fields TRZY, PROPORCJA,
// PIECDZIES, WART_50, STO, WART_100). The options follow the accounting year
// the group is created in: up to 2006 the 30 % and the proportion
// (art. 22k ust. 4 and 5 PIT); from 2007 up to 50 000 euro a year
// (art. 22k ust. 7); the 100 000 zł relief of art. 22k ust. 14 only from
// the year it took effect (assets acquired from 1 January 2017).
class PoleWDniuPrzekazania : public PanelSkalowalny {
 public:
  PoleWDniuPrzekazania(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  // Arguments left NIL come from the current record.
  void ustawDana(Wartosc trzy = {}, Wartosc proporcja = {}, Wartosc piecdziesiat = {}, Wartosc wart50 = {}, Wartosc sto = {},
                 Wartosc wart100 = {});
  void wypelnij() { ustawDana(); }
  bool saZmiany() const;
  void zapiszZmiany();
  bool waliduj();
  bool trzydziesciProcent() const;
  bool proporcja() const;
  bool piecdziesiatTysiecy() const;
  bool stoTysiecy() const;
  void zmianaTrzydziesciProcent();
  void zmianaProporcji();
  void zmianaPiecdziesiat();
  void zmianaSto();

  std::shared_ptr<PoleZaznaczenia> oTrzydziesciProcent, oProporcja, oPiecdziesiatTysiecy, oStoTysiecy;
  std::shared_ptr<Napis> oPiecdziesiatTysiecyWartoscNapis, oStoTysiecyWartoscNapis;
  std::shared_ptr<PoleZlotowki> oPiecdziesiatTysiecyWartosc, oStoTysiecyWartosc;
  std::function<void()> bZmiana;
  // What the limits and the eligibility of the reliefs are checked against:
  // the asset's classification symbol, initial value, acquisition date and
  // inventory number (its own earlier relief does not use up the limit).
  std::function<std::string()> bKst;
  std::function<Liczba()> bWartoscPoczatkowa;
  std::function<Data()> bDataNabycia;
  std::function<std::string()> bNumerInwentarzowy;

 private:
  void zmiana() {
    if (bZmiana) bZmiana();
  }
};

class PoleWartosciSrodkaTrwalego;

// The value and depreciation parameters with the card-side write-off estimate
// (fields WART_POCZ, UMORZENIE, WART_INWEN, AMORTYZ, QX_AMORT, WSKAZNIK,
// CZEST_O, MIES_OA, MIES_NAMOR, SEZON, SEZONR).
class PoleWartosciSrodkaTrwalego : public PanelSkalowalny {
 public:
  PoleWartosciSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  void wymagane();
  void wypelnij();
  bool saZmiany() const;
  void zapiszZmiany();
  void zapiszZmianyDoDokumentu();
  bool waliduj();

  // ---- the calculation
  void Oblicz();
  void oblicz() { Oblicz(); }
  void AktualizujBO();
  void AktualizujRocznyOdpis();
  void AktualizujMiesiacAmortyzacji();
  void AktualizujMetodaAmortyzacji();
  std::string miesiacAmortyzacji() const;
  void zmianaMiesiacaRozpoczeciaAmortyzacji();
  static std::string Miesiac(int miesiac, int rok);

  int MetodaAmortyzacji() const { return oMetodaAmortyzacji->kod(); }
  std::string CzestotliwoscOdpisu() const { return oCzestotliwoscOdpisu->PobierzDana().tekstLub("M"); }
  Liczba wartoscPoczatkowa() const;
  Liczba miesiecznyOdpis() const;
  Data dataDokumentu() const { return bDataDokumentu ? bDataDokumentu() : Data(); }
  Data dataPrzeakazaniaDoUzytkowania() const { return bDataPrzekazaniaDoUzytkowania ? bDataPrzekazaniaDoUzytkowania() : Data(); }

  std::shared_ptr<PoleZlotowki> oWartoscPoczatkowa, oWartoscDotychczasowegoUmozenia, oWartoscInwentarzowa;
  std::shared_ptr<PoleMetodyAmortyzacji> oMetodaAmortyzacji;
  std::shared_ptr<PoleZlotowki> oStawkaAmortyzacji;
  std::shared_ptr<PoleLiczby> oWspolczynnik;
  std::shared_ptr<PoleCzestotliwosciOdpisu> oCzestotliwoscOdpisu;
  std::shared_ptr<PoleZlotowki> oMiesiecznyOdpis, oRocznyOdpis;
  std::shared_ptr<PoleSezonowosci> oSezonowosc;
  std::shared_ptr<PoleZwijane> oMiesiacRozpoczeciaAmortyzacji;
  std::shared_ptr<PoleTekstowe> oMiesiacZakonczeniaAmortyzacji;

  std::function<Data()> bDataDokumentu, bDataPrzekazaniaDoUzytkowania;
  std::function<PoleWDniuPrzekazania*()> bWDniuPrzekazania;
  // The classification symbol of the card or document (the method's limits).
  std::function<std::string()> bKst;
  std::function<void()> bZmianaMiesiecznegoOdpisu;
  // The owner's working copy of the card: runs the function while a
  // one-record copy with the values on screen is current (the end month).
  std::function<void(const std::function<void()>&)> zRekordem;
  std::string Typ = "OT";
  int Tryb = 0;  // 0 document, 1 card edit, 2 card preview

 private:
  void ustawMiesiecznyOdpis(const Liczba& odpis);
  bool walidujJednorazowa();
  bool walidujStawke();
  Liczba WP() const;
  Liczba UM() const;
  Liczba S() const;
  Liczba W() const;
};

// "Sam. osobowy > 20 000 EUR": a passenger car's write-off counts as a tax
// cost only up to the part set from a limit of its value (art. 23 ust. 1
// pkt 4 PIT): 20 000 euro at a rate before 2019; from 2019 150 000 zł
// (225 000 zł electric or hydrogen); for cars entered from 2026 by the
// emission of the combustion engine (100 000 zł from 50 g CO2/km, 150 000 zł
// below). The limit is the one of the car's kind (field SAM_RODZ) and entry
// date; the cap of the monthly write-off is the limit's share of it.
class PoleSamochoduOsobowego20kEur : public PanelSkalowalny {
 public:
  PoleSamochoduOsobowego20kEur(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  // Arguments left NIL come from the current record; the kind is SAM_RODZ.
  void ustawDana(Wartosc czy = {}, Wartosc kurs = {}, Wartosc tabela = {}, Wartosc tabelaD = {}, Wartosc wartosc = {},
                 Wartosc odpisMax = {}, Wartosc rodzaj = {});
  void wypelnij() { ustawDana(); }
  bool saZmiany() const;
  void zapiszZmiany();
  // A passenger car above the limit of its kind is refused without the box:
  // its write-offs would count as costs in full.
  bool waliduj();
  bool czy() const;
  Liczba kurs() const;
  std::string rodzaj() const;
  Liczba wartosc() const;
  Liczba miesiecznyOdpisMax() const;
  void zmianaCzy(bool pobierz = true);
  void zmianaKursu() { oblicz(); }
  void oblicz();
  // The limit counts in euro for write-offs before 2019.
  bool limitWEuro() const;

  std::shared_ptr<PoleZaznaczenia> oCzy;
  std::shared_ptr<PoleKursu> oKurs;
  std::shared_ptr<PoleZwijane> oRodzaj;
  std::shared_ptr<PoleZlotowki> oWartosc, oMiesiecznyOdpisMax;
  std::vector<std::shared_ptr<Napis>> aNapis;
  std::shared_ptr<PoleDaty> oData;
  std::shared_ptr<PoleZlotowki> oStawkaAmortyzacji;
  std::shared_ptr<PoleLiczby> oWspolczynnik;
  std::shared_ptr<PoleSezonowosci> oSezonowosc;
  std::function<void()> bZmianaMiesiecznegoOdpisu;
  // The card's classification symbol and initial value, for the check of the limit.
  std::function<std::string()> bKst;
  std::function<Liczba()> bWartoscPoczatkowa;

 private:
  void pokaz(bool tak);
  Data dzienOdpisu() const;
};

// "Niepełny odpis do KUP": the share of each monthly write-off that is a tax
// cost (art. 22f ust. 4 PIT), kept as a percentage, a monthly amount and a
// total over the asset's life (fields KUP, KUP_PROC, KUP_KWOTA, KUP_CALK).
// The share applies to the effective write-off (after the car's cap).
class PoleKup : public PanelSkalowalny {
 public:
  PoleKup(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void enable() override;
  void disable(bool f = false) override;
  void ustawDana(Wartosc kup = {}, Wartosc kwota = {}, Wartosc procent = {}, Wartosc calkowita = {});
  void wypelnij() { ustawDana(); }
  bool saZmiany() const;
  void zapiszZmiany();
  bool waliduj();
  void oblicz() { zmianaProcent(); }
  bool czyKup() const;
  Liczba kwota() const;
  Liczba kwotaCalkowita() const;
  Liczba procent() const;
  void zmianaCzy();
  void zmianaProcent();
  void zmianaKwoty();
  void zmianaKwotyCalkowitej();

  std::shared_ptr<PoleZaznaczenia> oCzyKup;
  std::shared_ptr<PoleZlotowki> oKwota, oKwotaCalkowita, oProcent;
  std::vector<std::shared_ptr<Napis>> aNapis;
  std::function<Liczba()> bMiesiecznyOdpis, bWartoscPoczatkowa;

 private:
  Liczba miesiecznyOdpis() const { return bMiesiecznyOdpis ? bMiesiecznyOdpis() : Liczba(0); }
  void pokaz(bool tak);
};
