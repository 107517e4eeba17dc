/*
 * Implements the groups of fields with which a fixed asset's depreciation is entered: method, rate
 * and season, one-off write-offs, the passenger car limit and the tax-cost share. The groups read
 * and write the current database record through FieldGet and FieldPut, so the right record must be
 * selected before they are filled, compared or saved. A change in a field runs a handler that
 * recalculates the dependent fields and then calls a hook such as selected or
 * bZmianaMiesiecznegoOdpisu, through which the owner keeps the groups in step. Groups reach each
 * other through optional pointers and callbacks, and code that uses them falls back to a default
 * when one is missing. Validation and saving are separate calls: zapiszZmiany doesn't validate.
 */
#include "PolaAmortyzacji.h"
#include "platform/firma/ObiektyFirmy.h"
#include "qx/SrodkiTrwale.h"
#include "qx/card/Kst.h"
#include "StawkaAmortyzacji.h"

#include <algorithm>
#include <utility>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "ksiegi/Skroty.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// Help topics.
constexpr int kPomocWartosciPoczatkowej = 531;
constexpr int kPomocUmorzenia = 532;
constexpr int kPomocMetodyAmortyzacji = 533;
constexpr int kPomocStawkiAmortyzacji = 534;
constexpr int kPomocWspolczynnika = 535;
constexpr int kPomocMiesiecznegoOdpisu = 537;
constexpr int kPomocRocznegoOdpisu = 538;
constexpr int kPomocMiesiacaRozpoczeciaAmortyzacji = 539;
constexpr int kPomocSamochoduOsobowego = 1642;
constexpr int kPomocKursuEur = 1643;
constexpr int kPomocWartosciSamochodu = 1644;
constexpr int kPomocOdpisuNieWiekszego = 1645;
constexpr int kPomocNiepelnegoOdpisuDoKup = 1646;
constexpr int kPomocProcentuDoKup = 1647;
constexpr int kPomocOdpisuMiesiecznegoDoKup = 1736;

using skroty::L;
using PoleObowiazkowe::kwota;
using PoleObowiazkowe::logiczna;
// An argument left nil means "take the stored value", so the ustawDana methods can fill a group
// from the record, from given values, or from a mix of both.
Wartosc albo(const Wartosc& w, std::string_view n) { return w.nil() ? FieldGet(n) : w; }
// Adapts a plain function to the block type the slots expect; the arguments are ignored and the
// answer is an empty value.
BlokPtr blok(std::function<void()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) {
    f();
    return Wartosc();
  });
}
// Sets up precision and label but leaves create() to the caller, who can still give the field a
// value or a help topic first.
template <class T>
std::shared_ptr<T> poleKwoty(Kontrolka* r, Punkt p, Rozmiar z, int cyfry, int miejsca, const std::string& etykieta,
                         const std::string& jednostka = "") {
  auto f = Nowy<T>(r, p, z, jednostka);
  f->Ustaw(cyfry, miejsca, false);
  f->etykieta = etykieta;
  return f;
}
void dodajNapis(Kontrolka* r, Punkt p, const std::string& t, Rozmiar z = {}) { Nowy<Napis>(r, p, t, z)->create(); }
// Two money values are equal to the grosz the fields keep.
bool inne(const Liczba& a, const Wartosc& b) { return !(a == L(b)); }
}  // namespace

// ---------------------------------------------------------------- drop-downs

// Both drop-downs keep the caller's box and hang the open list 160 below it.
PoleMetodyAmortyzacji::PoleMetodyAmortyzacji(Kontrolka* r, Punkt p, Rozmiar z)
    : PoleZwijane(r, Punkt{p.x, p.y - 160}, Rozmiar{z.szer, z.wys + 160}) {}

// The four codes 0 to 3 are added in order, since PobierzDana derives the code from the position.
// A new field starts with code 1, the straight-line method.
Kontrolka& PoleMetodyAmortyzacji::create(const Wartosc& pomoc) {
  PoleZwijane::create(pomoc);
  // The module's names of the methods, code i at position i + 1.
  for (int i = 0; i < 4; ++i) addItem(SrodkiTrwale::nazwaMetody(i), Wartosc(i));
  UstawDana(Wartosc(1));
  return *this;
}

// Positions count from 1 and codes from 0: the third item gives code 2. With nothing selected the
// result is held at 0 instead of becoming -1.
Wartosc PoleMetodyAmortyzacji::PobierzDana() const { return Wartosc(std::max(wybrany() - 1, 0)); }

// The value is reduced to a whole number first so that it matches the item keys; an empty or
// non-numeric value selects code 0.
Wartosc PoleMetodyAmortyzacji::UstawDana(const Wartosc& v, bool flaga) {
  return PoleZwijane::UstawDana(Wartosc(v.calkowitaLub(0)), flaga);
}

PoleCzestotliwosciOdpisu::PoleCzestotliwosciOdpisu(Kontrolka* r, Punkt p, Rozmiar z)
    : PoleZwijane(r, Punkt{p.x, p.y - 160}, Rozmiar{z.szer, z.wys + 160}) {}

Kontrolka& PoleCzestotliwosciOdpisu::create(const Wartosc& pomoc) {
  PoleZwijane::create(pomoc);
  addItem("miesięczna", Wartosc("M"));
  addItem("kwartalna", Wartosc("K"));
  addItem("roczna", Wartosc("R"));
  UstawDana(Wartosc("M"));
  return *this;
}

// A blank stored frequency is shown as monthly, the same value a new field starts with.
Wartosc PoleCzestotliwosciOdpisu::UstawDana(const Wartosc& v, bool flaga) {
  std::string t = AllTrim(v.tekstLub(""));
  return PoleZwijane::UstawDana(Wartosc(t.empty() ? std::string("M") : t), flaga);
}

// ---------------------------------------------------------------- months

PrzyciskMiesiecy::PrzyciskMiesiecy(Kontrolka* r, Punkt p, Rozmiar z) : Pole(r, p, z) {
  klasaRdzenia_ = "PrzyciskMiesiecy";
  // The value is a mask of twelve characters, January first, with T for a month in the season and
  // N for one outside it.
  wartosc_ = Wartosc(std::string(12, 'N'));
}

// Brings each accepted form to the twelve-character mask: true or false fills the whole year, and
// text is raised to capitals, cut or padded to 12, with everything but T turned into N. For
// example "tt" becomes "TTNNNNNNNNNN". Blanks in a stored mask therefore count as N.
std::optional<Wartosc> PrzyciskMiesiecy::normalizuj(const Wartosc& v) const {
  if (v.jestLogiczna()) return Wartosc(std::string(12, v.logicznaLub(false) ? 'T' : 'N'));
  std::string m = Upper(v.tekstLub(""));
  m.resize(12, 'N');
  for (auto& c : m)
    if (c != 'T') c = 'N';
  return Wartosc(m);
}

Wartosc PrzyciskMiesiecy::UstawDana(const Wartosc& v, bool flaga) { return Pole::UstawDana(v, flaga); }

// The user's choice: a mask ("NNNNNNTTTNNN") or the months' numbers ("7,8,9").
bool PrzyciskMiesiecy::wpisz(const std::string& tekst) {
  std::string t = AllTrim(tekst), m;
  // Digits, commas and blanks alone mean a list of month numbers; anything else is read as a mask.
  // Empty text isn't a list and then fails the length test of the mask.
  bool liczby = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == ' '; });
  if (liczby) {
    // The list is collected in a local mask, so one wrong number refuses the whole entry and
    // leaves the field as it was. "7,8,9" sets positions 6 to 8 and gives "NNNNNNTTTNNN".
    m.assign(12, 'N');
    for (auto& s : Podziel(StrTran(t, " ", ""), ",")) {
      int n = Val(s).calkowita();
      if (n < 1 || n > 12) return false;
      m[static_cast<size_t>(n - 1)] = 'T';
    }
  } else {
    m = Upper(t);
    // The length is tested here because normalizuj would silently pad or cut a mask of another
    // size.
    if (m.size() != 12 || m.find_first_not_of("TN ") != std::string::npos) return false;
  }
  // The value is stored before the hook runs, since the hook reads the new mask.
  ustawWewn(*normalizuj(Wartosc(m)));
  if (wybranoMiesiace) wybranoMiesiace();
  return true;
}

// ---------------------------------------------------------------- seasonal

PoleSezonowosci::PoleSezonowosci(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {
  oSezon = Nowy<PoleZaznaczenia>(this, Punkt{0, 0}, "Amortyzacja sezonowa");
  oSezon->etykieta = oSezon->napis();
}

// The months and the method of division start hidden; zmiana shows them once the box is ticked.
// The three handlers are attached last, after the default values have been set.
Kontrolka& PoleSezonowosci::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  oSezon->create(Wartosc(
      "Zaznacz jeśli zgodnie z art.22h ust.5 Ustawy o PIT od używanych sezonowo środków trwałych oraz wartości niematerialnych i "
      "prawnych wysokość odpisu miesięcznego w okresie ich wykorzystywania ustalana będzie przez podzielenie rocznej kwoty odpisów "
      "amortyzacyjnych przez 12 miesięcy w roku w przeciwnym wypadku ustalana będzie przez podzielenie rocznej kwoty odpisów "
      "amortyzacyjnych przez liczbę miesięcy w sezonie"));
  oMiesiace = Nowy<PrzyciskMiesiecy>(this, Punkt{140, 0});
  oMiesiace->etykieta = "Miesiące sezonu";
  oMiesiace->create();
  oMiesiace->hide();
  // The height of 200 includes the open list, so the y of -180 puts the closed box in the 20
  // points level with the other two fields.
  oAmortyzacjaMetoda = Nowy<PoleZwijane>(this, Punkt{280, -180}, Rozmiar{140, 200});
  oAmortyzacjaMetoda->etykieta = "Odpis sezonowy";
  oAmortyzacjaMetoda->create();
  // The value says whether the annual amount is spread over twelve months: false divides by the
  // months marked, true by 12.
  oAmortyzacjaMetoda->addItem("wg liczby miesięcy", Wartosc(false));
  oAmortyzacjaMetoda->addItem("w skali roku", Wartosc(true));
  oAmortyzacjaMetoda->UstawDana(Wartosc(false));
  oAmortyzacjaMetoda->hide();
  oSezon->ustawSlot("selected", blok([this] { zmiana(oSezon.get()); }));
  oMiesiace->wybranoMiesiace = [this] { zmiana(oMiesiace.get()); };
  oAmortyzacjaMetoda->ustawSlot("itemSelected", blok([this] { zmiana(oAmortyzacjaMetoda.get()); }));
  return *this;
}

void PoleSezonowosci::enable() {
  PanelSkalowalny::enable();
  oSezon->enable();
  // The months and the method follow the box: they are opened for editing only while it is ticked.
  if (oSezon->PobierzDana().logicznaLub(false)) {
    oMiesiace->enable();
    oAmortyzacjaMetoda->enable();
  }
}

void PoleSezonowosci::disable(bool f) {
  oSezon->disable();
  oMiesiace->disable();
  oAmortyzacjaMetoda->disable();
  PanelSkalowalny::disable(f);
}

// Keeps the box and the mask consistent, so that a ticked box has at least one month. Which side
// gives way depends on the field the change came from, which is why the caller passes it.
void PoleSezonowosci::zmiana(Kontrolka* pole) {
  if (oSezon->PobierzDana().logicznaLub(false)) {
    oMiesiace->show();
    oAmortyzacjaMetoda->show();
    if (liczbaMiesiecyWypelniona() == 0) {
      // The box has just been ticked with no month chosen: the season starts as the whole year and
      // the user takes months away.
      if (pole == oSezon.get()) {
        oMiesiace->UstawDana(Wartosc(true));
        oAmortyzacjaMetoda->UstawDana(Wartosc(false));
      }
      // The last month has just been unmarked: the season is gone, so the box is cleared and both
      // fields are hidden.
      if (pole == oMiesiace.get()) {
        oSezon->UstawDana(Wartosc(false));
        oMiesiace->hide();
        oMiesiace->UstawDana(Wartosc(false));
        oAmortyzacjaMetoda->hide();
        oAmortyzacjaMetoda->UstawDana(Wartosc(false));
      }
    }
  } else {
    // Clearing as well as hiding matters, because pobierzDana reads the mask without looking at
    // the box.
    oMiesiace->hide();
    oMiesiace->UstawDana(Wartosc(false));
    oAmortyzacjaMetoda->hide();
    oAmortyzacjaMetoda->UstawDana(Wartosc(false));
  }
  if (selected) selected();
}

// Takes the pair that pobierzDana returns: the mask and the "whole year" flag. Anything else is
// treated as no season.
void PoleSezonowosci::ustawDana(const Wartosc& v) {
  if (v.jestTablica() && v.tablica().size() >= 2) {
    std::string maska = v.tablica()[0].tekstLub("");
    // The box has no stored value of its own; it is ticked when the mask holds at least one T.
    oSezon->UstawDana(Wartosc(maska.find('T') != std::string::npos), false);
    oMiesiace->UstawDana(Wartosc(maska), false);
    oAmortyzacjaMetoda->UstawDana(Wartosc(v.tablica()[1].logicznaLub(false)), false);
  } else {
    oSezon->UstawDana(Wartosc(false), false);
  }
  // Passing the months field keeps zmiana away from the branch that marks all twelve months, so
  // loading can't invent a season.
  zmiana(oMiesiace.get());
}

Wartosc PoleSezonowosci::pobierzDana() const {
  Tablica t{Wartosc(oMiesiace->maska()), Wartosc(oAmortyzacjaMetoda->PobierzDana().logicznaLub(false))};
  return Wartosc(std::move(t));
}

int PoleSezonowosci::liczbaMiesiecyWypelniona() const {
  std::string m = oMiesiace->maska();
  return static_cast<int>(std::count(m.begin(), m.begin() + std::min<size_t>(12, m.size()), 'T'));
}

// The divisor for the monthly write-off. With three months marked and an annual amount of 1200,
// the answer 3 gives 400 a month and the answer 12 gives 100. It can be 0 when the box is ticked
// without a month, so callers guard the division.
int PoleSezonowosci::liczbaMiesiecy() const {
  if (!oSezon->PobierzDana().logicznaLub(false)) return 12;
  if (oAmortyzacjaMetoda->PobierzDana().logicznaLub(false)) return 12;
  return liczbaMiesiecyWypelniona();
}

// Blank and N both mean "not in the season"; mapping N to a blank lets masks written either way be
// compared.
std::string PoleSezonowosci::normalizuj(const std::string& maska) { return StrTran(maska, "N", " "); }

// ---------------------------------------------------------------- one-off write-offs

PoleWDniuPrzekazania::PoleWDniuPrzekazania(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {}

// The accounting year decides which boxes exist. Up to 2006 there are two without amounts; later
// years get the 50 000 euro relief, and the 100 000 zł one where the provisions know it. The other
// pointers stay null, so the methods below test them before use.
Kontrolka& PoleWDniuPrzekazania::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  const int rok = RokKsiegowy();
  // Builds a box whose tick calls the given member function. The number 0 stands for no help
  // topic.
  auto pudelko = [this](Punkt p, const std::string& napis, int numer, void (PoleWDniuPrzekazania::*reakcja)()) {
    auto b = Nowy<PoleZaznaczenia>(this, p, napis);
    b->etykieta = napis;
    b->create(numer ? Wartosc(numer) : Wartosc());
    b->ustawSlot("selected", blok([this, reakcja] { (this->*reakcja)(); }));
    return b;
  };
  auto kwotaOdpisu = [this](Punkt p, int numer, const std::string& etykieta) {
    auto f = poleKwoty<PoleZlotowki>(this, p, Rozmiar{165, 20}, 10, 2, etykieta);
    f->create(numer ? Wartosc(numer) : Wartosc());
    // An amount starts disabled and hidden; it appears when its own box is ticked.
    f->disable();
    f->hide();
    return f;
  };
  auto opis = [this](Punkt p) {
    auto n = Nowy<Napis>(this, p, "Wartość jednorazowego odpisu");
    n->create();
    n->hide();
    return n;
  };
  if (rok <= 2006) {
    oTrzydziesciProcent = pudelko({0, 30}, "30% w dniu przekazania art.22k ust.4", 581, &PoleWDniuPrzekazania::zmianaTrzydziesciProcent);
    oProporcja = pudelko({205, 30}, "Stawka*3*(proporcja) w dniu przekazania art.22k ust.5", 582, &PoleWDniuPrzekazania::zmianaProporcji);
    return *this;
  }
  oPiecdziesiatTysiecy = pudelko({0, 30}, "do 50 000 EUR w roku w dniu przekazania art.22k ust.7", 1583, &PoleWDniuPrzekazania::zmianaPiecdziesiat);
  oPiecdziesiatTysiecyWartoscNapis = opis({330, 30});
  oPiecdziesiatTysiecyWartosc = kwotaOdpisu({540, 30}, 1584, "Wartość odpisu do 50 000 EUR");
  // Art. 22k ust. 14 took effect on 12 August 2017 for assets acquired from
  // 1 January 2017: no earlier year offers it.
  if (PrzepisyAmortyzacji::wartosc("jednorazowy_nowe", Data(rok, 12, 31))) {
    oStoTysiecy = pudelko({0, 0}, "do 100 000 zł w roku w dniu przekazania art.22k ust.14", 0, &PoleWDniuPrzekazania::zmianaSto);
    oStoTysiecyWartoscNapis = opis({330, 0});
    oStoTysiecyWartosc = kwotaOdpisu({540, 0}, 0, "Wartość odpisu do 100 000 zł");
  }
  return *this;
}

void PoleWDniuPrzekazania::enable() {
  // The list may hold null pointers, because no year has all four boxes.
  for (auto& b : {oTrzydziesciProcent, oProporcja, oPiecdziesiatTysiecy, oStoTysiecy})
    if (b) b->enable();
  if (oPiecdziesiatTysiecyWartosc) oPiecdziesiatTysiecyWartosc->enable();
  if (oStoTysiecyWartosc) oStoTysiecyWartosc->enable();
  PanelSkalowalny::enable();
}

void PoleWDniuPrzekazania::disable(bool f) {
  for (auto& b : {oTrzydziesciProcent, oProporcja, oPiecdziesiatTysiecy, oStoTysiecy})
    if (b) b->disable();
  if (oPiecdziesiatTysiecyWartosc) oPiecdziesiatTysiecyWartosc->disable();
  if (oStoTysiecyWartosc) oStoTysiecyWartosc->disable();
  PanelSkalowalny::disable(f);
}

// For both reliefs the order is tick, reaction, amount. The reaction zeroes the amount of an
// unticked relief, so an amount set before it would be lost.
void PoleWDniuPrzekazania::ustawDana(Wartosc trzy, Wartosc prop, Wartosc piec, Wartosc w50, Wartosc sto, Wartosc w100) {
  trzy = albo(trzy, "TRZY");
  prop = albo(prop, "PROPORCJA");
  piec = albo(piec, "PIECDZIES");
  w50 = albo(w50, "WART_50");
  sto = albo(sto, "STO");
  w100 = albo(w100, "WART_100");
  if (oTrzydziesciProcent) oTrzydziesciProcent->UstawDana(Wartosc(trzy.logicznaLub(false)), false);
  if (oProporcja) oProporcja->UstawDana(Wartosc(prop.logicznaLub(false)), false);
  if (oPiecdziesiatTysiecy) {
    // The flag false sets the tick quietly, and the reaction is then called by hand once, before
    // the amount is filled in.
    oPiecdziesiatTysiecy->UstawDana(Wartosc(piec.logicznaLub(false)), false);
    zmianaPiecdziesiat();
    oPiecdziesiatTysiecyWartosc->UstawDana(Wartosc(L(w50)));
  }
  if (oStoTysiecy) {
    oStoTysiecy->UstawDana(Wartosc(sto.logicznaLub(false)), false);
    zmianaSto();
    oStoTysiecyWartosc->UstawDana(Wartosc(L(w100)));
  }
}

// Compares only the fields the year offers, so stored values of a relief that isn't on the form
// don't count as a change.
bool PoleWDniuPrzekazania::saZmiany() const {
  if (oTrzydziesciProcent && trzydziesciProcent() != logiczna("TRZY")) return true;
  if (oProporcja && proporcja() != logiczna("PROPORCJA")) return true;
  if (oPiecdziesiatTysiecy && (piecdziesiatTysiecy() != logiczna("PIECDZIES") || inne(L(oPiecdziesiatTysiecyWartosc->PobierzDana()), FieldGet("WART_50"))))
    return true;
  if (oStoTysiecy && (stoTysiecy() != logiczna("STO") || inne(L(oStoTysiecyWartosc->PobierzDana()), FieldGet("WART_100")))) return true;
  return false;
}

// Writes to the current record. Fields without a box in this year are left untouched rather than
// overwritten with false or 0.
void PoleWDniuPrzekazania::zapiszZmiany() {
  if (oTrzydziesciProcent) FieldPut("TRZY", Wartosc(trzydziesciProcent()));
  if (oProporcja) FieldPut("PROPORCJA", Wartosc(proporcja()));
  if (oPiecdziesiatTysiecy) {
    FieldPut("PIECDZIES", Wartosc(piecdziesiatTysiecy()));
    FieldPut("WART_50", Wartosc(L(oPiecdziesiatTysiecyWartosc->PobierzDana())));
  }
  if (oStoTysiecy) {
    FieldPut("STO", Wartosc(stoTysiecy()));
    FieldPut("WART_100", Wartosc(L(oStoTysiecyWartosc->PobierzDana())));
  }
}

namespace {

// The one-off write-offs of the relief that the other cards of the year took
// (put into use in the year, this asset's own card aside).
Liczba wykorzystanoWRoku(int rok, const char* flaga, const char* kwota, const std::string& nrInwen) {
  // Adds up the stored amounts over the cards of the year, leaving out what doesn't belong to this
  // year's limit.
  Liczba suma = 0;
  KontekstZbioru k;
  for (bool jest = XQL("FROM SRODKI WHERE ROK={1}", Wartosc(rok)); jest; jest = XQLNEXT()) {
    if (!FieldGet(flaga).logicznaLub(false)) continue;
    Data d = FieldGet("DATA_PRZ").dataLub();
    // A card put into use in another year is skipped. One without a date is counted, which makes
    // the remaining limit smaller rather than larger.
    if (!d.pusta() && d.rok() != rok) continue;
    // Leaves out the asset being edited, whose stored amount would otherwise be counted next to
    // the one on the form. An empty number leaves out nothing.
    if (!nrInwen.empty() && AllTrim(FieldGet("NR_INWEN").tekstLub("")) == nrInwen) continue;
    suma += L(FieldGet(kwota));
  }
  XQLCLOSE();
  return suma;
}
}  // namespace

// Each relief is checked against the law, not only for an empty amount: the
// asset's group and (for art. 22k ust. 14) the acquisition date, the initial
// value, and what is left of the year's limit after the other cards.
bool PoleWDniuPrzekazania::waliduj() {
  // The owner's callbacks are optional. Without them the symbol and number are empty and the
  // initial value is 0, and a positive relief then exceeds that value and is refused.
  const std::string kst = bKst ? AllTrim(bKst()) : std::string();
  const Liczba wp = bWartoscPoczatkowa ? bWartoscPoczatkowa() : Liczba(0);
  const std::string nr = bNumerInwentarzowy ? AllTrim(bNumerInwentarzowy()) : std::string();
  const int rok = RokKsiegowy();
  // Shows the message, moves the focus to the field and returns false, so a check can end with a
  // single return.
  auto blad = [](const std::string& t, Kontrolka* f) {
    Niepowodzenie(t);
    if (f) f->setInputFocus();
    return false;
  };
  if (piecdziesiatTysiecy()) {
    Liczba k = L(oPiecdziesiatTysiecyWartosc->PobierzDana());
    auto* f = oPiecdziesiatTysiecyWartosc.get();
    // The amount is tested first, then the right to the relief, then the initial value and last
    // the yearly limit, which needs a walk over the other cards.
    if (k.znak() <= 0)
      return blad("Pole jednorazowego odpisu amortyzacyjnego w ramach ulgi 50 000 EUR nie zostało prawidłowo wypełnione", f);
    if (!PrzepisyAmortyzacji::jednorazowyDeMinimisDozwolony(kst))
      return blad("Jednorazowy odpis do 50 000 EUR przysługuje tylko środkom trwałym grup 3-8 KŚT z wyjątkiem samochodów osobowych "
                  "(art. 22k ust. 7 ustawy o PIT).",
                  f);
    if (k > wp) return blad("Jednorazowy odpis nie może być większy niż wartość początkowa środka trwałego (" + ZLOTY(wp) + ").", f);
    // The limit is optional: for a year without one this check is skipped and the earlier ones
    // still hold.
    if (auto limit = FunkcjeAmortyzacji::limitJednorazowy(rok)) {
      // With a limit of 200 000 and 150 000 taken by other cards, 50 000 is left: an amount of 50
      // 000 passes and 50 000.01 is refused.
      Liczba zostalo = *limit - wykorzystanoWRoku(rok, "PIECDZIES", "WART_50", nr);
      if (k > zostalo)
        return blad("Jednorazowy odpis przekracza limit 50 000 EUR na rok " + std::to_string(rok) + " (" + ZLOTY(*limit) +
                        "); do wykorzystania pozostało " + ZLOTY(std::max(zostalo, Liczba(0))) + ".",
                    f);
    }
  }
  if (stoTysiecy()) {
    Liczba k = L(oStoTysiecyWartosc->PobierzDana());
    auto* f = oStoTysiecyWartosc.get();
    if (k.znak() <= 0)
      return blad("Pole jednorazowego odpisu amortyzacyjnego w ramach ulgi 100 000 zł nie zostało prawidłowo wypełnione", f);
    // Without a callback the date is empty, and the decision on an empty date is left to the
    // provisions.
    const Data nabycie = bDataNabycia ? bDataNabycia() : Data();
    if (!PrzepisyAmortyzacji::jednorazowyNoweDozwolony(kst, nabycie))
      return blad("Jednorazowy odpis do 100 000 zł przysługuje tylko fabrycznie nowym środkom trwałym grup 3-6 i 8 KŚT nabytym "
                  "od 1 stycznia 2017 r. (art. 22k ust. 14 ustawy o PIT).",
                  f);
    if (k > wp) return blad("Jednorazowy odpis nie może być większy niż wartość początkowa środka trwałego (" + ZLOTY(wp) + ").", f);
    // This limit is looked up by the day of acquisition, while the amounts already used are
    // counted for the accounting year.
    Liczba limit = PrzepisyAmortyzacji::limitJednorazowyNowe(nabycie);
    Liczba zostalo = limit - wykorzystanoWRoku(rok, "STO", "WART_100", nr);
    if (k > zostalo)
      return blad("Jednorazowy odpis przekracza limit " + ZLOTY(limit) + " na rok " + std::to_string(rok) + "; do wykorzystania pozostało " +
                      ZLOTY(std::max(zostalo, Liczba(0))) + ".",
                  f);
  }
  return true;
}

// A box that doesn't exist in the year reads as unticked, so callers needn't know which reliefs
// the year offers.
bool PoleWDniuPrzekazania::trzydziesciProcent() const { return oTrzydziesciProcent && oTrzydziesciProcent->PobierzDana().logicznaLub(false); }
bool PoleWDniuPrzekazania::proporcja() const { return oProporcja && oProporcja->PobierzDana().logicznaLub(false); }
bool PoleWDniuPrzekazania::piecdziesiatTysiecy() const {
  return oPiecdziesiatTysiecy && oPiecdziesiatTysiecy->PobierzDana().logicznaLub(false);
}
bool PoleWDniuPrzekazania::stoTysiecy() const { return oStoTysiecy && oStoTysiecy->PobierzDana().logicznaLub(false); }

// The two boxes of the older years exclude each other: the one just ticked clears the other.
// Unticking leaves the other alone.
void PoleWDniuPrzekazania::zmianaTrzydziesciProcent() {
  if (trzydziesciProcent() && oProporcja) oProporcja->UstawDana(Wartosc(false));
  zmiana();
}

void PoleWDniuPrzekazania::zmianaProporcji() {
  if (proporcja() && oTrzydziesciProcent) oTrzydziesciProcent->UstawDana(Wartosc(false));
  zmiana();
}

// Shows or clears the amount and enforces that only one of the two later reliefs is ticked. It
// relies on its box and amount being present, as they are wherever it is called from.
void PoleWDniuPrzekazania::zmianaPiecdziesiat() {
  if (piecdziesiatTysiecy()) {
    // The amount is opened only if the box itself is enabled, so a read-only form shows it without
    // letting it be edited.
    if (oPiecdziesiatTysiecy->isEnabled()) oPiecdziesiatTysiecyWartosc->enable();
    oPiecdziesiatTysiecyWartoscNapis->show();
    oPiecdziesiatTysiecyWartosc->show();
    if (stoTysiecy()) {
      // The other box is cleared before its reaction is called. zmianaSto then takes its unticked
      // branch and doesn't call back, which ends the mutual calls.
      oStoTysiecy->UstawDana(Wartosc(false));
      zmianaSto();
    }
  } else {
    oPiecdziesiatTysiecyWartosc->disable();
    // Zeroing the amount keeps a relief that was dropped from being saved by zapiszZmiany with its
    // old value.
    oPiecdziesiatTysiecyWartosc->UstawDana(Wartosc(Liczba(0)));
    oPiecdziesiatTysiecyWartoscNapis->hide();
    oPiecdziesiatTysiecyWartosc->hide();
  }
  zmiana();
}

void PoleWDniuPrzekazania::zmianaSto() {
  // Years without the 100 000 zł relief have neither the box nor its amount, so there is nothing
  // to react to.
  if (!oStoTysiecy) return;
  if (stoTysiecy()) {
    if (oStoTysiecy->isEnabled()) oStoTysiecyWartosc->enable();
    oStoTysiecyWartoscNapis->show();
    oStoTysiecyWartosc->show();
    if (piecdziesiatTysiecy()) {
      oPiecdziesiatTysiecy->UstawDana(Wartosc(false));
      zmianaPiecdziesiat();
    }
  } else {
    oStoTysiecyWartosc->disable();
    oStoTysiecyWartosc->UstawDana(Wartosc(Liczba(0)));
    oStoTysiecyWartoscNapis->hide();
    oStoTysiecyWartosc->hide();
  }
  zmiana();
}

// ---------------------------------------------------------------- value group

PoleWartosciSrodkaTrwalego::PoleWartosciSrodkaTrwalego(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {}

// The fields the user fills share one handler, Oblicz; the values derived from them are created
// disabled. The start month has its own handler because it affects only the end month.
Kontrolka& PoleWartosciSrodkaTrwalego::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  auto przelicz = [this] { return blok([this] { Oblicz(); }); };
  dodajNapis(this, {0, 120}, "Wartość początkowa");
  oWartoscPoczatkowa = poleKwoty<PoleZlotowki>(this, {130, 120}, {115, 20}, 10, 2, "Wartość początkowa");
  oWartoscPoczatkowa->create(Wartosc(kPomocWartosciPoczatkowej));
  oWartoscPoczatkowa->ustawSlot("bZmiana", przelicz());
  dodajNapis(this, {270, 120}, "Umorzenie");
  oWartoscDotychczasowegoUmozenia = poleKwoty<PoleZlotowki>(this, {360, 120}, {115, 20}, 10, 2, "Umorzenie");
  oWartoscDotychczasowegoUmozenia->create(Wartosc(kPomocUmorzenia));
  oWartoscDotychczasowegoUmozenia->ustawSlot("bZmiana", przelicz());
  dodajNapis(this, {500, 120}, "Wartość inw.");
  oWartoscInwentarzowa = poleKwoty<PoleZlotowki>(this, {590, 120}, {115, 20}, 10, 2, "Wartość inw.");
  oWartoscInwentarzowa->create();
  oWartoscInwentarzowa->disable();
  dodajNapis(this, {0, 90}, "Metoda amortyzacji");
  oMetodaAmortyzacji = Nowy<PoleMetodyAmortyzacji>(this, Punkt{130, 90}, Rozmiar{115, 20});
  oMetodaAmortyzacji->etykieta = "Metoda amortyzacji";
  oMetodaAmortyzacji->create(Wartosc(kPomocMetodyAmortyzacji));
  oMetodaAmortyzacji->ustawSlot("itemSelected", przelicz());
  dodajNapis(this, {270, 90}, "Stawka amortyzacji");
  oStawkaAmortyzacji = poleKwoty<PoleZlotowki>(this, {435, 90}, {40, 20}, 3, 2, "Stawka amortyzacji", "%");
  oStawkaAmortyzacji->create(Wartosc(kPomocStawkiAmortyzacji));
  oStawkaAmortyzacji->ustawSlot("bZmiana", przelicz());
  // Two-line captions: in one line they run into their fields.
  dodajNapis(this, {500, 88}, "Współczynnik\nprzeliczeniowy", {100, 28});
  oWspolczynnik = poleKwoty<PoleLiczby>(this, {665, 90}, {40, 20}, 1, 2, "Współczynnik przeliczeniowy");
  // The coefficient starts at 1, the neutral factor, and is set before the handler is attached.
  oWspolczynnik->UstawDana(Wartosc(Liczba(1)));
  oWspolczynnik->create(Wartosc(kPomocWspolczynnika));
  oWspolczynnik->ustawSlot("bZmiana", przelicz());
  dodajNapis(this, {0, 57}, "Częstotliwość\nodpisu", {125, 28});
  oCzestotliwoscOdpisu = Nowy<PoleCzestotliwosciOdpisu>(this, Punkt{130, 60}, Rozmiar{115, 20});
  oCzestotliwoscOdpisu->etykieta = "Częstotliwość odpisu";
  oCzestotliwoscOdpisu->create();
  oSezonowosc = Nowy<PoleSezonowosci>(this, Punkt{270, 60}, Rozmiar{450, 20});
  oSezonowosc->create();
  // The seasonal group reports through this hook each time its own state has settled, and the
  // monthly amount is then divided anew.
  oSezonowosc->selected = [this] { Oblicz(); };
  dodajNapis(this, {0, 30}, "Miesięczny odpis");
  oMiesiecznyOdpis = poleKwoty<PoleZlotowki>(this, {130, 30}, {115, 20}, 10, 2, "Miesięczny odpis");
  oMiesiecznyOdpis->create(Wartosc(kPomocMiesiecznegoOdpisu));
  oMiesiecznyOdpis->disable();
  dodajNapis(this, {270, 30}, "Roczny odpis");
  oRocznyOdpis = poleKwoty<PoleZlotowki>(this, {360, 30}, {115, 20}, 10, 2, "Roczny odpis");
  oRocznyOdpis->create(Wartosc(kPomocRocznegoOdpisu));
  oRocznyOdpis->disable();
  dodajNapis(this, {500, 28}, "Msc rozpoczęcia\namortyzacji", {98, 28});
  oMiesiacRozpoczeciaAmortyzacji = Nowy<PoleZwijane>(this, Punkt{600, -80}, Rozmiar{105, 130});
  oMiesiacRozpoczeciaAmortyzacji->etykieta = "Msc rozpoczęcia amortyzacji";
  oMiesiacRozpoczeciaAmortyzacji->create(Wartosc(kPomocMiesiacaRozpoczeciaAmortyzacji));
  oMiesiacRozpoczeciaAmortyzacji->ustawSlot("itemSelected", blok([this] { zmianaMiesiacaRozpoczeciaAmortyzacji(); }));
  dodajNapis(this, {500, 0}, "Msc zakończenia\namortyzacji", {98, 28});
  oMiesiacZakonczeniaAmortyzacji = Nowy<PoleTekstowe>(this, Punkt{600, 0}, Rozmiar{105, 20});
  oMiesiacZakonczeniaAmortyzacji->etykieta = "Msc zakończenia amortyzacji";
  oMiesiacZakonczeniaAmortyzacji->create();
  oMiesiacZakonczeniaAmortyzacji->disable();
  // An OT document and the card never edit the write-down made before.
  if (Typ == "OT") oWartoscDotychczasowegoUmozenia->disable();
  return *this;
}

void PoleWartosciSrodkaTrwalego::wymagane() {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oWartoscPoczatkowa.get(), oStawkaAmortyzacji.get(), oWspolczynnik.get(),
                                                        oMiesiecznyOdpis.get()})
    k->wymagane();
}

// The inventory value and the end month are missing here because they are results; create()
// disables them and they stay that way.
void PoleWartosciSrodkaTrwalego::enable() {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oWartoscPoczatkowa.get(), oWartoscDotychczasowegoUmozenia.get(),
                                                        oMetodaAmortyzacji.get(), oCzestotliwoscOdpisu.get(), oStawkaAmortyzacji.get(),
                                                        oWspolczynnik.get(), oMiesiecznyOdpis.get(), oRocznyOdpis.get(),
                                                        oSezonowosc.get(), oMiesiacRozpoczeciaAmortyzacji.get()})
    k->enable();
  PanelSkalowalny::enable();
}

void PoleWartosciSrodkaTrwalego::disable(bool f) {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oWartoscPoczatkowa.get(), oWartoscDotychczasowegoUmozenia.get(),
                                                        oMetodaAmortyzacji.get(), oCzestotliwoscOdpisu.get(), oStawkaAmortyzacji.get(),
                                                        oWspolczynnik.get(), oMiesiecznyOdpis.get(), oRocznyOdpis.get(),
                                                        oSezonowosc.get(), oMiesiacRozpoczeciaAmortyzacji.get()})
    k->disable();
  PanelSkalowalny::disable(f);
}

void PoleWartosciSrodkaTrwalego::wypelnij() {
  // Only a new OT or BO entry shows the stored initial value as it is and leaves it open for
  // editing.
  if (Tryb == 0 && (Typ == "OT" || Typ == "BO")) {
    oWartoscPoczatkowa->UstawDana(Wartosc(kwota("WART_POCZ")));
  } else {
    // Otherwise the field shows the full initial value worked out for the asset, which can differ
    // from the stored one. It is disabled for that reason: saZmiany and zapiszZmiany skip a
    // disabled initial value, so the computed figure isn't written back over WART_POCZ.
    oWartoscPoczatkowa->UstawDana(
        Wartosc(FunkcjeAmortyzacji::wartoscPoczatkowaPelna(AllTrim(FieldGet("NR_INWEN").tekstLub("")), kwota("WART_POCZ"))));
    oWartoscPoczatkowa->disable();
  }
  oWartoscDotychczasowegoUmozenia->UstawDana(Wartosc(kwota("UMORZENIE")));
  oMetodaAmortyzacji->UstawDana(Wartosc(kwota("AMORTYZ").calkowita()));
  oCzestotliwoscOdpisu->UstawDana(FieldGet("CZEST_O"));
  oStawkaAmortyzacji->UstawDana(Wartosc(kwota("QX_AMORT")));
  oWspolczynnik->UstawDana(Wartosc(kwota("WSKAZNIK")));
  oMiesiecznyOdpis->UstawDana(Wartosc(kwota("MIES_OA")));
  {
    // Filling shows the stored values: the owner recalculates when it wants to.
    auto zachowaj = std::exchange(oSezonowosc->selected, nullptr);
    oSezonowosc->ustawDana(Wartosc(Tablica{FieldGet("SEZON"), Wartosc(logiczna("SEZONR"))}));
    oSezonowosc->selected = std::move(zachowaj);
  }
  // Must follow the fields above, since the annual amount is computed from the value, write-down,
  // method, rate and coefficient just filled in.
  AktualizujRocznyOdpis();
  oMiesiacRozpoczeciaAmortyzacji->clear();
  std::string klucz = AllTrim(FieldGet("MIES_NAMOR").tekstLub(""));
  // The list gets a single item, the stored month in words. The choice of months is built by
  // AktualizujMiesiacAmortyzacji when the owner recalculates.
  oMiesiacRozpoczeciaAmortyzacji->addItem(FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(klucz), Wartosc(1));
  oMiesiacRozpoczeciaAmortyzacji->UstawDana(Wartosc(1));
}

// Tests the fields one by one against the current record and stops at the first difference. Values
// are compared after the same conversion on both sides, so formatting alone isn't a change.
bool PoleWartosciSrodkaTrwalego::saZmiany() const {
  // A disabled initial value may be the computed full one, so comparing it with the stored field
  // would report a change nobody made.
  if (oWartoscPoczatkowa->isEnabled() && inne(WP(), FieldGet("WART_POCZ"))) return true;
  if (oWartoscDotychczasowegoUmozenia->isEnabled() && inne(UM(), FieldGet("UMORZENIE"))) return true;
  if (MetodaAmortyzacji() != kwota("AMORTYZ").calkowita()) return true;
  if (CzestotliwoscOdpisu() != AllTrim(FieldGet("CZEST_O").tekstLub(""))) return true;
  if (inne(S(), FieldGet("QX_AMORT")) || inne(W(), FieldGet("WSKAZNIK"))) return true;
  if (Tryb == 0 && (Typ == "OT" || Typ == "BO") && inne(L(oWartoscInwentarzowa->PobierzDana()), FieldGet("WART_INWEN"))) return true;
  if (inne(miesiecznyOdpis(), FieldGet("MIES_OA"))) return true;
  if (miesiacAmortyzacji() != AllTrim(FieldGet("MIES_NAMOR").tekstLub(""))) return true;
  Wartosc s = oSezonowosc->pobierzDana();
  // The stored mask may be shorter than 12 or use blanks for N; padding and normalizing both sides
  // makes "TTT" equal to "TTTNNNNNNNNN".
  if (PoleSezonowosci::normalizuj(s.tablica()[0].tekstLub("")) != PoleSezonowosci::normalizuj(PadR(FieldGet("SEZON").tekstLub(""), 12)))
    return true;
  return s.tablica()[1].logicznaLub(false) != logiczna("SEZONR");
}

void PoleWartosciSrodkaTrwalego::zapiszZmiany() {
  // The two enabled tests match those in saZmiany. They must stay the same, or a change would be
  // reported and not saved, or saved without being reported.
  if (oWartoscPoczatkowa->isEnabled()) FieldPut("WART_POCZ", Wartosc(WP()));
  if (oWartoscDotychczasowegoUmozenia->isEnabled()) FieldPut("UMORZENIE", Wartosc(UM()));
  if (Tryb == 0 && (Typ == "OT" || Typ == "BO")) FieldPut("WART_INWEN", oWartoscInwentarzowa->PobierzDana());
  FieldPut("AMORTYZ", Wartosc(MetodaAmortyzacji()));
  FieldPut("QX_AMORT", Wartosc(S()));
  FieldPut("WSKAZNIK", Wartosc(W()));
  FieldPut("CZEST_O", Wartosc(CzestotliwoscOdpisu()));
  FieldPut("MIES_OA", Wartosc(miesiecznyOdpis()));
  FieldPut("MIES_NAMOR", Wartosc(miesiacAmortyzacji()));
  Wartosc s = oSezonowosc->pobierzDana();
  FieldPut("SEZON", s.tablica()[0]);
  FieldPut("SEZONR", s.tablica()[1]);
}

// Writes just the three values a document holds, whether or not their fields are enabled, unlike
// zapiszZmiany.
void PoleWartosciSrodkaTrwalego::zapiszZmianyDoDokumentu() {
  FieldPut("WART_POCZ", Wartosc(WP()));
  FieldPut("WART_INWEN", oWartoscInwentarzowa->PobierzDana());
  FieldPut("UMORZENIE", Wartosc(UM()));
}

bool PoleWartosciSrodkaTrwalego::waliduj() {
  auto blad = [](const std::string& t, Kontrolka* f) {
    Niepowodzenie(t);
    f->setInputFocus();
    return false;
  };
  // Hard errors return false with a message and the focus on the field; an empty value that may be
  // intended is put to the user, and a yes goes on to the next check. Types other than OT and BO
  // leave early and pass.
  const int m = MetodaAmortyzacji();
  if (Typ == "BO" && WP() < UM())
    return blad("Wartość początkowa wprowadzanego Środka Trwałego nie może być mniejsza od wartości dotychczasowego umorzenia",
                oWartoscPoczatkowa.get());
  if (Typ != "OT" && Typ != "BO") return true;
  if (WP().zero() && !Pytanie("Pole wartości początkowej środka trwałego nie zostało wypełnione. Czy mimo to wprowadzić środek trwały?"))
    return false;
  // Method 0 has rate and coefficient set to 0 by Oblicz, so the empty fields are expected there
  // and aren't asked about.
  if (S().zero() && m != 0 && !Pytanie("Pole stawki amortyzacyjnej nie zostało wypełnione. Czy mimo to wprowadzić środek trwały?"))
    return false;
  if (S() > Liczba(100)) return blad("Pole stawki amortyzacyjnej nie może być większe niż 100%", oStawkaAmortyzacji.get());
  if (UM() > WP())
    return blad("Dotychczasowa amortyzacja nie może być większa niż wartość początkowa środka trwałego", oWartoscDotychczasowegoUmozenia.get());
  // The coefficient must be above 0 and at most 9; 9 itself passes.
  if ((W() > Liczba(9) || W().znak() <= 0) && m != 0)
    return blad("Pole współczynnika przeliczeniowego nie zostało prawidłowo wypełnione", oWspolczynnik.get());
  if (miesiecznyOdpis().zero() && m != 0 &&
      !Pytanie("Pole miesięcznego odpisu nie zostało wypełnione. Czy mimo to wprowadzić środek trwały?"))
    return false;
  if (!walidujStawke()) return false;
  // The one-off test comes last and only for method 3, after the rate has been accepted.
  return m != 3 || walidujJednorazowa();
}

// The method and rate as the act allows them (StawkaAmortyzacji.h), weighed
// against the list's rate of the card's symbol.
bool PoleWartosciSrodkaTrwalego::walidujStawke() {
  const std::string kst = bKst ? AllTrim(bKst()) : std::string();
  // Without a classification symbol there is no listed rate to weigh the entered one against, so
  // the check passes.
  if (kst.empty()) return true;
  // The judgement is made from plain values handed over in one structure. The fields are touched
  // again only to place the focus.
  const OcenaStawki o = ocenStawkeAmortyzacji(
      {.kst = kst, .wykaz = Kst::najwyzszaStawka(kst), .wartoscPoczatkowa = WP(), .metoda = MetodaAmortyzacji(), .stawka = S(), .wspolczynnik = W()});
  if (o.dozwolona()) return true;
  Niepowodzenie(o.blad);
  // The verdict names the field at fault, and a verdict that is neither method nor coefficient
  // leads to the rate.
  Kontrolka* pole = o.pole == PoleStawki::Metoda ? static_cast<Kontrolka*>(oMetodaAmortyzacji.get())
                    : o.pole == PoleStawki::Wspolczynnik ? static_cast<Kontrolka*>(oWspolczynnik.get())
                                                         : static_cast<Kontrolka*>(oStawkaAmortyzacji.get());
  pole->setInputFocus();
  return false;
}

// The whole value written off at once needs a ground in the act: a value
// within the low-value threshold of the day the asset was put into use
// (art. 22d ust. 1, art. 22f ust. 3), or a one-off write-off of the year of
// acceptance up to 50 000 euro (art. 22k ust. 7) or 100 000 zł (art. 22k
// ust. 14) that takes the whole value; the reliefs' own limits are checked by
// their group. Nothing left to write off needs no ground.
bool PoleWartosciSrodkaTrwalego::walidujJednorazowa() {
  // The checks go from the cheapest ground to the narrowest: nothing left to write off, a value
  // within the threshold, then a relief that covers the whole value.
  if ((WP() - UM()).znak() <= 0) return true;
  const Data przyjecie = dataPrzeakazaniaDoUzytkowania();
  // The threshold is taken for the day of putting into use, not for today or the accounting year,
  // so an older asset is judged by the amount in force then.
  const Liczba prog = PrzepisyAmortyzacji::progNiskocennych(przyjecie);
  if (WP() <= prog) return true;
  // The reliefs are consulted for an OT entry alone; for other types the pointer stays null and a
  // value above the threshold is refused.
  PoleWDniuPrzekazania* j = Typ == "OT" && bWDniuPrzekazania ? bWDniuPrzekazania() : nullptr;
  Liczba ulga;
  if (j && j->piecdziesiatTysiecy()) ulga = L(j->oPiecdziesiatTysiecyWartosc->PobierzDana());
  else if (j && j->stoTysiecy()) ulga = L(j->oStoTysiecyWartosc->PobierzDana());
  else {
    Niepowodzenie("Amortyzacji jednorazowej nie można zastosować do środka trwałego o wartości początkowej " + ZLOTY(WP()) +
                  ": jednorazowo odpisuje się środek o wartości początkowej do " + ZLOTY(prog) +
                  " (art. 22d ust. 1 ustawy o PIT), a wyższą tylko w ramach jednorazowego odpisu do 50 000 EUR (art. 22k ust. 7) lub "
                  "do 100 000 zł (art. 22k ust. 14) w roku przyjęcia. Zaznacz taki odpis albo wybierz inną metodę amortyzacji.");
    oMetodaAmortyzacji->setInputFocus();
    return false;
  }
  // The relief is compared with the full initial value. With a value of 80 000 and a relief of 50
  // 000, 30 000 would remain, so method 3 is refused and another method has to take the rest.
  if (ulga < WP()) {
    Niepowodzenie("Jednorazowy odpis " + ZLOTY(ulga) + " nie obejmuje całej wartości początkowej " + ZLOTY(WP()) +
                  ": pozostałą część odpisuje się metodą liniową lub degresywną – wybierz ją jako metodę "
                  "amortyzacji.");
    oMetodaAmortyzacji->setInputFocus();
    return false;
  }
  return true;
}

Liczba PoleWartosciSrodkaTrwalego::WP() const { return L(oWartoscPoczatkowa->PobierzDana()); }
Liczba PoleWartosciSrodkaTrwalego::UM() const { return L(oWartoscDotychczasowegoUmozenia->PobierzDana()); }
Liczba PoleWartosciSrodkaTrwalego::S() const { return L(oStawkaAmortyzacji->PobierzDana()); }
Liczba PoleWartosciSrodkaTrwalego::W() const { return L(oWspolczynnik->PobierzDana()); }
Liczba PoleWartosciSrodkaTrwalego::wartoscPoczatkowa() const { return WP(); }
Liczba PoleWartosciSrodkaTrwalego::miesiecznyOdpis() const { return L(oMiesiecznyOdpis->PobierzDana()); }

namespace {
// An annual amount over the months of use; a season with no month marked
// gives no monthly write-off rather than a division by zero.
Liczba naMiesiac(const Liczba& roczna, int n) { return n > 0 ? (roczna / Liczba(n)).zaokraglij(2) : Liczba(0).zeSkala(2); }
}  // namespace

// The central recalculation behind the input fields. It sets the inventory value, then the monthly
// amount by method, then the annual amount and the start month. For methods 0 and 3 it also fixes
// the rate and the coefficient and locks them.
void PoleWartosciSrodkaTrwalego::Oblicz() {
  oWartoscInwentarzowa->UstawDana(Wartosc(WP() - UM()));
  const int n = oSezonowosc->liczbaMiesiecy();
  switch (MetodaAmortyzacji()) {
    case 0:
      oStawkaAmortyzacji->disable();
      oStawkaAmortyzacji->UstawDana(Wartosc(Liczba(0)));
      oWspolczynnik->disable();
      oWspolczynnik->UstawDana(Wartosc(Liczba(0)));
      ustawMiesiecznyOdpis(Liczba(0));
      break;
    case 1:
      // Straight-line counts from the full initial value: 12 000 with coefficient 1 and rate 20
      // gives 2400 a year, and over 12 months 200.00.
      ustawMiesiecznyOdpis(naMiesiac(WP() * W() * S() / Liczba(100), n));
      oStawkaAmortyzacji->enable();
      oWspolczynnik->enable();
      break;
    case 2:
      // Declining balance counts from what is left: 12 000 less 4000, with coefficient 2 and rate
      // 20, gives 3200 a year and 266.67 a month. A BO entry goes its own way, as it may have to
      // change the method.
      if (Typ == "BO") AktualizujBO();
      else ustawMiesiecznyOdpis(naMiesiac((WP() - UM()) * W() * S() / Liczba(100), n));
      oStawkaAmortyzacji->enable();
      oWspolczynnik->enable();
      break;
    case 3:
      // The one-off method puts the whole initial value into the monthly field, without dividing
      // it by the months of use.
      ustawMiesiecznyOdpis(WP());
      oStawkaAmortyzacji->disable();
      oStawkaAmortyzacji->UstawDana(Wartosc(Liczba(100)));
      oWspolczynnik->disable();
      oWspolczynnik->UstawDana(Wartosc(Liczba(1)));
      break;
    default:
      break;
  }
  // Called after the switch because the method may have changed inside AktualizujBO, and because
  // for method 3 the annual amount is copied from the monthly one.
  AktualizujRocznyOdpis();
  AktualizujMiesiacAmortyzacji();
}

// Computed from the formula and not as twelve monthly amounts: for 3200 a year the month is
// 266.67, and twelve of those would show 3200.04. For method 0 the result stays 0.
void PoleWartosciSrodkaTrwalego::AktualizujRocznyOdpis() {
  Liczba r = 0;
  switch (MetodaAmortyzacji()) {
    case 1: r = Zaokraglij(WP() * W() * S() / Liczba(100), 2); break;
    case 2: r = Zaokraglij((WP() - UM()) * W() * S() / Liczba(100), 2); break;
    case 3: r = miesiecznyOdpis(); break;
    default: break;
  }
  oRocznyOdpis->UstawDana(Wartosc(r));
}

// Settles the declining-balance method for a BO entry. A document dated in January can be computed
// from its opening figures; for other months a new entry opens the monthly amount for typing
// instead.
void PoleWartosciSrodkaTrwalego::AktualizujBO() {
  if (MetodaAmortyzacji() != 2) return;
  const Data dD = dataDokumentu();
  if (dD.miesiac() == 1) {
    // With rate or coefficient still empty both amounts would be 0 and equal, and the method would
    // switch before the user had finished typing.
    if (S().zero() || W().zero()) return;
    const int n = oSezonowosc->liczbaMiesiecy();
    // For a value of 10 000, rate 20 and coefficient 2 the straight-line amount is 2000. With 4000
    // written off the declining one is 2400 and stays; with 5000 it is 2000, and equality is
    // enough to switch.
    Liczba l = Zaokraglij(WP() * S() / Liczba(100), 2), d = Zaokraglij((WP() - UM()) * W() * S() / Liczba(100), 2);
    // Art. 22k ust. 1: from the year in which the degressive amount would
    // fall below the straight-line one, straight-line applies.
    if (l >= d) {
      oMetodaAmortyzacji->UstawDana(Wartosc(1));
      // The coefficient goes to 1 before the next line reads it through W(). In the example the
      // month then becomes 2000 / 12 = 166.67 and not twice that.
      oWspolczynnik->UstawDana(Wartosc(Liczba(1)));
      ustawMiesiecznyOdpis(naMiesiac(WP() * W() * S() / Liczba(100), n));
      AktualizujMetodaAmortyzacji();
    } else {
      ustawMiesiecznyOdpis(naMiesiac((WP() - UM()) * W() * S() / Liczba(100), n));
      // The amount was computed here, so it isn't left open for typing.
      oMiesiecznyOdpis->disable();
    }
    AktualizujRocznyOdpis();
  } else if (Tryb == 0) {
    oMiesiecznyOdpis->enable();
  }
}

// Brings rate and coefficient into the state the method needs: fixed and locked for 0 and 3, open
// for 1 and 2.
void PoleWartosciSrodkaTrwalego::AktualizujMetodaAmortyzacji() {
  const int m = MetodaAmortyzacji();
  if (m == 0 || m == 3) {
    oStawkaAmortyzacji->disable();
    oWspolczynnik->disable();
    oStawkaAmortyzacji->UstawDana(Wartosc(Liczba(m == 0 ? 0 : 100)));
    oWspolczynnik->UstawDana(Wartosc(Liczba(m == 0 ? 0 : 1)));
  } else {
    oStawkaAmortyzacji->enable();
    oWspolczynnik->enable();
  }
  // Under declining balance the old monthly amount is dropped rather than kept from another
  // method. The annual one doesn't depend on it and is worked out at once.
  if (m == 2) {
    ustawMiesiecznyOdpis(Liczba(0));
    AktualizujRocznyOdpis();
  }
}

// Rebuilds the list of possible start months from the method, the reliefs and the dates, and then
// refreshes the end month. A disabled list is left as it is.
void PoleWartosciSrodkaTrwalego::AktualizujMiesiacAmortyzacji() {
  if (oMiesiacRozpoczeciaAmortyzacji->isEnabled()) {
    // The position is remembered before the list is cleared and restored at the end, capped to the
    // new length: position 2 in a list that now has one item becomes 1.
    const int p = std::max(oMiesiacRozpoczeciaAmortyzacji->wybrany(), 1);
    PoleWDniuPrzekazania* j = bWDniuPrzekazania ? bWDniuPrzekazania() : nullptr;
    auto& d = *oMiesiacRozpoczeciaAmortyzacji;
    d.clear();
    // Without its date there is no month to offer (not "Styczeń 0").
    auto dodaj = [&d](int m, int r) {
      // The value of an item is its position, which miesiacAmortyzacji later turns into an offset
      // from the first month.
      if (m > 0 && r > 0) d.addItem(Miesiac(m, r), Wartosc(d.ileElementow() + 1));
    };
    const int m = MetodaAmortyzacji();
    if (j && (j->trzydziesciProcent() || j->proporcja() || j->piecdziesiatTysiecy() || j->stoTysiecy())) {
      // With a relief ticked, regular write-offs are offered from January of the next year: put
      // into use in May 2019, the list holds January 2020 alone.
      if (!dataPrzeakazaniaDoUzytkowania().pusta()) dodaj(1, dataPrzeakazaniaDoUzytkowania().rok() + 1);
    } else if (Typ == "BO") {
      Data dD = dataDokumentu();
      dodaj(dD.miesiac(), dD.rok());
      // In December this passes month 13, which Miesiac shows as January of the following year.
      dodaj(dD.miesiac() + 1, dD.rok());
    } else if (m == 3) {
      Data dP = dataPrzeakazaniaDoUzytkowania();
      // The one-off method offers the month of putting into use and the one after it; the regular
      // methods below offer only the one after.
      dodaj(dP.miesiac(), dP.rok());
      dodaj(dP.miesiac() + 1, dP.rok());
    } else if (m == 1 || m == 2) {
      Data dP = dataPrzeakazaniaDoUzytkowania();
      dodaj(dP.miesiac() + 1, dP.rok());
    }
    // An empty list, as when no date is given, gets no selection.
    if (d.ileElementow() > 0) d.UstawDana(Wartosc(std::min(p, d.ileElementow())));
  }
  zmianaMiesiacaRozpoczeciaAmortyzacji();
}

// Turns the position chosen in the list into the stored month key. For a BO entry position 1 is
// the document's month and position 2 the next one, hence month + k - 1.
std::string PoleWartosciSrodkaTrwalego::miesiacAmortyzacji() const {
  const int k = oMiesiacRozpoczeciaAmortyzacji->wybrany();
  const int m = MetodaAmortyzacji();
  if (Typ == "BO") {
    Data dD = dataDokumentu();
    return FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(dD.miesiac() + k - 1, dD.rok());
  }
  Data dP = dataPrzeakazaniaDoUzytkowania();
  // Without the date of putting into use there is no month to count from, and the key is empty.
  if (dP.pusta()) return "";
  if (m == 0 || m == 3) return FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(dP.miesiac() + k - 1, dP.rok());
  if (m == 1 || m == 2) return FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(dP.miesiac() + 1, dP.rok());
  return "";
}

void PoleWartosciSrodkaTrwalego::zmianaMiesiacaRozpoczeciaAmortyzacji() {
  if (!zRekordem) return;
  // dataZakonczeniaAmortyzacji gets no arguments, so it is run through the owner's wrapper instead
  // of being called directly. Without that wrapper the end month isn't refreshed.
  zRekordem([this] { oMiesiacZakonczeniaAmortyzacji->UstawDana(Wartosc(FunkcjeAmortyzacji::dataZakonczeniaAmortyzacji())); });
}

std::string PoleWartosciSrodkaTrwalego::Miesiac(int miesiac, int rok) {
  if (miesiac <= 0) return "";
  // The names come from a host variable; if it isn't an array or is too short, the number of the
  // month is shown instead.
  Wartosc nazwy = Host().zmienna("MiesiacE");
  auto nazwa = [&nazwy](int m) {
    return nazwy.jestTablica() && static_cast<size_t>(m) <= nazwy.tablica().size() ? nazwy.tablica()[static_cast<size_t>(m - 1)].tekstLub("")
                                                                                     : std::to_string(m);
  };
  // Callers here add at most one to a real month, so a value above 12 can only mean next January:
  // month 13 of 2023 becomes January 2024.
  if (miesiac > 12) return nazwa(1) + " " + std::to_string(rok + 1);
  return nazwa(miesiac) + " " + std::to_string(rok);
}

void PoleWartosciSrodkaTrwalego::ustawMiesiecznyOdpis(const Liczba& odpis) {
  // An unchanged amount neither rewrites the field nor calls the hook, so groups that depend on it
  // aren't recalculated for nothing.
  if (odpis == miesiecznyOdpis()) return;
  oMiesiecznyOdpis->UstawDana(Wartosc(odpis));
  if (bZmianaMiesiecznegoOdpisu) bZmianaMiesiecznegoOdpisu();
}

// ---------------------------------------------------------------- passenger car

namespace {
// The kinds of SAM_RODZ in the order of the drop-down.
const std::pair<const char*, const char*> kRodzaje[] = {
    {"spalinowy od 50 g CO2/km", ""}, {"spalinowy poniżej 50 g CO2/km", "N"}, {"elektryczny", "E"}, {"wodorowy", "W"}};
}  // namespace

PoleSamochoduOsobowego20kEur::PoleSamochoduOsobowego20kEur(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {}

Kontrolka& PoleSamochoduOsobowego20kEur::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  oCzy = Nowy<PoleZaznaczenia>(this, Punkt{0, 0}, "Sam. osobowy > 20 000 EUR");
  oCzy->etykieta = oCzy->napis();
  oCzy->create(Wartosc(kPomocSamochoduOsobowego));
  // The order of these captions matters: pokaz picks the first and the last by index. Those two
  // share one place, as do the fields beside them, since only one of rate and kind is shown at a
  // time.
  for (auto [p, t] : {std::pair{Punkt{180, 0}, "Kurs"}, {Punkt{290, 0}, "Wartość"}, {Punkt{500, 5}, "Miesięczny odpis"},
                      {Punkt{500, -5}, "nie większy niż"}, {Punkt{180, 0}, "Rodzaj"}}) {
    aNapis.push_back(Nowy<Napis>(this, p, t));
    aNapis.back()->create();
  }
  oKurs = Nowy<PoleKursu>(this, Punkt{210, 0}, Rozmiar{60, 20}, Wartosc("EUR"));
  oKurs->etykieta = "Kurs EUR";
  oKurs->create(Wartosc(kPomocKursuEur));
  oKurs->disable();
  // The kind decides the limit from 2019 on, where the euro rate no longer counts.
  oRodzaj = Nowy<PoleZwijane>(this, Punkt{220, -160}, Rozmiar{60, 180});
  oRodzaj->etykieta = "Rodzaj samochodu";
  oRodzaj->create();
  for (auto& [t, k] : kRodzaje) oRodzaj->addItem(t, Wartosc(std::string(k)));
  // The empty code is the first kind in the list and is also what a record without a kind holds.
  oRodzaj->UstawDana(Wartosc(std::string()));
  oWartosc = poleKwoty<PoleZlotowki>(this, {360, 0}, {115, 20}, 10, 2, "Wartość");
  oWartosc->create(Wartosc(kPomocWartosciSamochodu));
  oWartosc->disable();
  oMiesiecznyOdpisMax = poleKwoty<PoleZlotowki>(this, {590, 0}, {115, 20}, 7, 2, "Miesięczny odpis nie większy niż");
  oMiesiecznyOdpisMax->create(Wartosc(kPomocOdpisuNieWiekszego));
  oMiesiecznyOdpisMax->disable();
  oCzy->ustawSlot("selected", blok([this] { zmianaCzy(); }));
  oKurs->ustawSlot("bZmiana", blok([this] { zmianaKursu(); }));
  oRodzaj->ustawSlot("itemSelected", blok([this] { oblicz(); }));
  // Gives the rate field the date control itself and not a copy of its value, so it can look at
  // the date when it needs it.
  if (oData) oKurs->zrodloDaty = Wartosc(ObiektPtr(oData));
  // Run once at the end, when the fields it shows, hides and resets exist.
  zmianaCzy();
  return *this;
}

void PoleSamochoduOsobowego20kEur::enable() {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oCzy.get(), oKurs.get(), oRodzaj.get(), oWartosc.get(), oMiesiecznyOdpisMax.get()})
    k->enable();
  PanelSkalowalny::enable();
}

void PoleSamochoduOsobowego20kEur::disable(bool f) {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oCzy.get(), oKurs.get(), oRodzaj.get(), oWartosc.get(), oMiesiecznyOdpisMax.get()})
    k->disable();
  PanelSkalowalny::disable(f);
}

bool PoleSamochoduOsobowego20kEur::czy() const { return oCzy->PobierzDana().logicznaLub(false); }
Liczba PoleSamochoduOsobowego20kEur::kurs() const { return L(oKurs->PobierzDana()); }
std::string PoleSamochoduOsobowego20kEur::rodzaj() const { return oRodzaj->PobierzDana().tekstLub(""); }
Liczba PoleSamochoduOsobowego20kEur::wartosc() const { return L(oWartosc->PobierzDana()); }
Liczba PoleSamochoduOsobowego20kEur::miesiecznyOdpisMax() const { return L(oMiesiecznyOdpisMax->PobierzDana()); }

// The month the card's first write-off of the accounting year falls in: the
// month after putting into use, or January of the year for an older car.
Data PoleSamochoduOsobowego20kEur::dzienOdpisu() const {
  Data p = oData ? oData->PobierzDana().dataLub() : Data();
  Data poczatek(RokKsiegowy(), 1, 1);
  if (p.pusta()) return poczatek;
  // December has to roll over by hand: a car put into use in December 2018 gives 1 January 2019.
  Data po = p.miesiac() == 12 ? Data(p.rok() + 1, 1, 1) : Data(p.rok(), p.miesiac() + 1, 1);
  // The later of the two dates wins. A car from November 2018 counts from 1 December 2018 in the
  // books of 2018, but from 1 January 2019 in those of 2019, and so falls under another limit.
  return std::max(po, poczatek);
}

// The euro limit applies when the provisions hold no "samochod" value for that day. The day of the
// first write-off decides, not the day of putting into use.
bool PoleSamochoduOsobowego20kEur::limitWEuro() const { return !PrzepisyAmortyzacji::wartosc("samochod", dzienOdpisu()); }

void PoleSamochoduOsobowego20kEur::pokaz(bool tak) {
  const bool euro = limitWEuro();
  for (size_t i = 0; i < aNapis.size(); ++i) {
    // Caption 0 belongs to the rate and caption 4 to the kind; the three between them are shown
    // whenever the box is ticked.
    bool widoczny = tak && (i == 0 ? euro : i == 4 ? !euro : true);
    widoczny ? aNapis[i]->show() : aNapis[i]->hide();
  }
  tak && euro ? oKurs->show() : oKurs->hide();
  tak && !euro ? oRodzaj->show() : oRodzaj->hide();
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oWartosc.get(), oMiesiecznyOdpisMax.get()}) tak ? k->show() : k->hide();
}

// Recalculates only while the group is enabled; a disabled group is just shown or hidden, so
// viewing a record doesn't alter its figures. With pobierz false the rate isn't fetched, which
// ustawDana uses to keep the stored one.
void PoleSamochoduOsobowego20kEur::zmianaCzy(bool pobierz) {
  const bool tak = czy();
  if (isEnabled()) {
    if (tak) {
      if (pobierz && limitWEuro()) {
        // Before 2019 the limit was 20 000 euro at the NBP rate of the day the car was put into use.
        Data d = oData ? oData->PobierzDana().dataLub() : Data();
        std::optional<KursWaluty> k;
        if (!d.pusta()) k = Kursy::pobierz("EUR", d);
        // Rate, table number and table date are replaced together. When no rate is found they
        // become 0 and empty, so no table stays on the form without its rate.
        oKurs->UstawDana(Wartosc(k ? k->kurs : Liczba(0)));
        oKurs->ustawTabele(k ? k->numer : std::string());
        oKurs->ustawDateTabeli(k ? k->data : Data());
      }
      oKurs->enable();
    } else {
      oKurs->UstawDana(Wartosc(Liczba(0)));
      oKurs->disable();
    }
    pokaz(tak);
    zmianaKursu();
  } else {
    if (!tak) oKurs->disable();
    pokaz(tak);
  }
}

void PoleSamochoduOsobowego20kEur::oblicz() {
  // A disabled group keeps the stored values even if the owner calls this after a change
  // elsewhere.
  if (!isEnabled()) return;
  Liczba w = 0;
  if (czy()) {
    Data wprowadzenie = oData ? oData->PobierzDana().dataLub() : Data();
    w = PrzepisyAmortyzacji::limitSamochodu(wprowadzenie, dzienOdpisu(), RodzajSamochoduZKodu(rodzaj()), kurs());
  }
  oWartosc->UstawDana(Wartosc(w));
  // Missing partners have defaults: twelve months, coefficient 1 and rate 0. With a limit of 150
  // 000, coefficient 1, rate 20 and twelve months the cap is 2500.00 a month.
  const int m = oSezonowosc ? oSezonowosc->liczbaMiesiecy() : 12;
  const Liczba k = oWspolczynnik ? L(oWspolczynnik->PobierzDana()) : Liczba(1);
  const Liczba s = oStawkaAmortyzacji ? L(oStawkaAmortyzacji->PobierzDana()) : Liczba(0);
  // No month of the season marked: no monthly write-off to cap.
  oMiesiecznyOdpisMax->UstawDana(Wartosc(m > 0 ? Zaokraglij(w * k * s / Liczba(100) / Liczba(m), 2) : Liczba(0)));
  if (bZmianaMiesiecznegoOdpisu) bZmianaMiesiecznegoOdpisu();
}

void PoleSamochoduOsobowego20kEur::ustawDana(Wartosc c, Wartosc k, Wartosc t, Wartosc td, Wartosc w, Wartosc mx, Wartosc r) {
  c = albo(c, "SAMOCHOD");
  k = albo(k, "KURS");
  t = albo(t, "TABELA");
  td = albo(td, "TABELA_D");
  w = albo(w, "WARTOSC");
  mx = albo(mx, "MIES_OAS");
  r = albo(r, "SAM_RODZ");
  // Set quietly, because the reaction with its default argument would fetch a fresh rate over the
  // one loaded in the next lines.
  oCzy->UstawDana(Wartosc(c.logicznaLub(false)), false);
  oKurs->UstawDana(Wartosc(L(k)));
  oKurs->ustawTabele(AllTrim(t.tekstLub("")));
  oKurs->ustawDateTabeli(td.dataLub());
  oRodzaj->UstawDana(Wartosc(AllTrim(r.tekstLub(""))));
  oWartosc->UstawDana(Wartosc(L(w)));
  oMiesiecznyOdpisMax->UstawDana(Wartosc(L(mx)));
  // Comes after the values and with false, so that it shows the right fields without asking for
  // the rate of the day.
  zmianaCzy(false);
}

bool PoleSamochoduOsobowego20kEur::waliduj() {
  // Looks for one mistake: a car above the limit whose box isn't ticked. A ticked box, a disabled
  // group or a missing callback leaves nothing to test.
  if (czy() || !bKst || !bWartoscPoczatkowa || !isEnabled()) return true;
  const std::string kst = AllTrim(bKst());
  const Liczba wp = bWartoscPoczatkowa();
  const Data wprowadzenie = oData ? oData->PobierzDana().dataLub() : Data();
  // Before 2019 the limit is in euro at the rate of the day of putting into use.
  Liczba kursEur(0);
  // The rate is looked up again instead of being read from the field, since zmianaCzy sets that
  // field to 0 while the box is unticked. Without a date or a rate it stays 0.
  if (limitWEuro() && !wprowadzenie.pusta())
    if (auto k = Kursy::pobierz("EUR", wprowadzenie)) kursEur = k->kurs;
  const Liczba limit = PrzepisyAmortyzacji::limitSamochodu(wprowadzenie, dzienOdpisu(), RodzajSamochoduZKodu(rodzaj()), kursEur);
  if (!PrzepisyAmortyzacji::samochodPonadLimitem(kst, wp, limit)) return true;
  Niepowodzenie("Samochód osobowy (symbol KŚT " + kst + ") o wartości początkowej " + ZLOTY(wp) + " przekracza limit " + ZLOTY(limit) +
                ", do którego jego odpisy amortyzacyjne są kosztem uzyskania przychodu (art. 23 ust. 1 pkt 4 ustawy o PIT). Zaznacz "
                "„Sam. osobowy > 20 000 EUR” i wybierz rodzaj samochodu: jego limit ustali część odpisu zaliczaną do kosztów.");
  oCzy->setInputFocus();
  return false;
}

bool PoleSamochoduOsobowego20kEur::saZmiany() const {
  return czy() != logiczna("SAMOCHOD") || inne(kurs(), FieldGet("KURS")) || oKurs->pobierzTabele() != AllTrim(FieldGet("TABELA").tekstLub("")) ||
         !(oKurs->pobierzDateTabeli() == FieldGet("TABELA_D").dataLub()) || inne(wartosc(), FieldGet("WARTOSC")) ||
         inne(miesiecznyOdpisMax(), FieldGet("MIES_OAS")) || rodzaj() != AllTrim(FieldGet("SAM_RODZ").tekstLub(""));
}

void PoleSamochoduOsobowego20kEur::zapiszZmiany() {
  FieldPut("SAMOCHOD", Wartosc(czy()));
  FieldPut("KURS", Wartosc(kurs()));
  FieldPut("TABELA", Wartosc(oKurs->pobierzTabele()));
  FieldPut("TABELA_D", Wartosc(oKurs->pobierzDateTabeli()));
  FieldPut("WARTOSC", Wartosc(wartosc()));
  FieldPut("MIES_OAS", Wartosc(miesiecznyOdpisMax()));
  FieldPut("SAM_RODZ", Wartosc(rodzaj()));
}

// ---------------------------------------------------------------- tax-cost share

PoleKup::PoleKup(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {}

Kontrolka& PoleKup::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  oCzyKup = Nowy<PoleZaznaczenia>(this, Punkt{0, 0}, "Niepełny odpis do KUP");
  oCzyKup->etykieta = oCzyKup->napis();
  oCzyKup->create(Wartosc(kPomocNiepelnegoOdpisuDoKup));
  // Six decimal places let the percentage follow a typed amount closely: 100 out of 300 becomes
  // 33.333333 %.
  oProcent = poleKwoty<PoleZlotowki>(this, {160, 0}, {80, 20}, 3, 6, "% do KUP", "%");
  oProcent->create(Wartosc(kPomocProcentuDoKup));
  oProcent->disable();
  aNapis.push_back(Nowy<Napis>(this, Punkt{270, 0}, "Maksymalnie"));
  aNapis.back()->create();
  oKwotaCalkowita = poleKwoty<PoleZlotowki>(this, {360, 0}, {115, 20}, 10, 2, "Maksymalnie");
  oKwotaCalkowita->create();
  oKwotaCalkowita->disable();
  aNapis.push_back(Nowy<Napis>(this, Punkt{500, 0}, "Miesięcznie"));
  aNapis.back()->create();
  oKwota = poleKwoty<PoleZlotowki>(this, {590, 0}, {115, 20}, 10, 2, "Miesięcznie");
  oKwota->create(Wartosc(kPomocOdpisuMiesiecznegoDoKup));
  oKwota->disable();
  // Percentage, monthly amount and total describe one share, so each has a handler that derives
  // the other two from it.
  oCzyKup->ustawSlot("selected", blok([this] { zmianaCzy(); }));
  oProcent->ustawSlot("bZmiana", blok([this] { zmianaProcent(); }));
  oKwotaCalkowita->ustawSlot("bZmiana", blok([this] { zmianaKwotyCalkowitej(); }));
  oKwota->ustawSlot("bZmiana", blok([this] { zmianaKwoty(); }));
  zmianaCzy();
  // Under the lump sum depreciation is no tax cost: nothing to share out.
  if (ZakresFirmy::ryczaltBezKsiegi()) hide();
  return *this;
}

void PoleKup::enable() {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oCzyKup.get(), oKwota.get(), oProcent.get()}) k->enable();
  PanelSkalowalny::enable();
}

void PoleKup::disable(bool f) {
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oCzyKup.get(), oKwota.get(), oProcent.get()}) k->disable();
  PanelSkalowalny::disable(f);
}

bool PoleKup::czyKup() const { return oCzyKup->PobierzDana().logicznaLub(false); }
Liczba PoleKup::kwota() const { return L(oKwota->PobierzDana()); }
Liczba PoleKup::kwotaCalkowita() const { return L(oKwotaCalkowita->PobierzDana()); }
Liczba PoleKup::procent() const { return L(oProcent->PobierzDana()); }

void PoleKup::pokaz(bool tak) {
  // Relies on the two captions create() has added, so it can't be called earlier.
  for (Kontrolka* k : std::initializer_list<Kontrolka*>{oProcent.get(), oKwota.get(), oKwotaCalkowita.get(), aNapis[0].get(), aNapis[1].get()})
    tak ? k->show() : k->hide();
}

// Ticking starts from the full share of 100 %, which the user then lowers; waliduj doesn't accept
// 100 left unchanged. Unticking zeroes the three figures so that no old share is saved.
void PoleKup::zmianaCzy() {
  if (czyKup()) {
    oProcent->UstawDana(Wartosc(Liczba(100)));
    if (isEnabled())
      for (Kontrolka* k : std::initializer_list<Kontrolka*>{oProcent.get(), oKwota.get(), oKwotaCalkowita.get()}) k->enable();
    pokaz(true);
  } else {
    for (auto& k : {oProcent, oKwota, oKwotaCalkowita}) {
      k->disable();
      k->UstawDana(Wartosc(Liczba(0)));
    }
    pokaz(false);
  }
  zmianaProcent();
}

// The percentage leads: 60 % of an initial value of 10 000 and a monthly write-off of 200 gives a
// total of 6000 and 120 a month. A value above 100 is cut to 100 first.
void PoleKup::zmianaProcent() {
  if (!czyKup()) return;
  if (procent() > Liczba(100)) oProcent->UstawDana(Wartosc(Liczba(100)));
  if (bWartoscPoczatkowa) oKwotaCalkowita->UstawDana(Wartosc(procent() * bWartoscPoczatkowa() / Liczba(100)));
  oKwota->UstawDana(Wartosc(procent() * miesiecznyOdpis() / Liczba(100)));
}

// The monthly amount leads: it is capped at the write-off, turned into a percentage, and the total
// follows. 50 out of 200 gives 25 %, and with an initial value of 10 000 a total of 2500.
void PoleKup::zmianaKwoty() {
  if (!czyKup()) {
    oKwota->disable();
    return;
  }
  const Liczba o = miesiecznyOdpis();
  if (kwota() > o) oKwota->UstawDana(Wartosc(o));
  // A write-off of 0 has no share to express, so the percentage becomes 0 instead of dividing by
  // zero.
  oProcent->UstawDana(Wartosc(o.zero() ? Liczba(0) : kwota() / o * Liczba(100)));
  if (bWartoscPoczatkowa) oKwotaCalkowita->UstawDana(Wartosc(procent() * bWartoscPoczatkowa() / Liczba(100)));
  oKwota->enable();
}

void PoleKup::zmianaKwotyCalkowitej() {
  if (!czyKup()) {
    oKwotaCalkowita->disable();
    return;
  }
  // Without the initial value there is no base for the total: it is 0.
  const Liczba v = bWartoscPoczatkowa ? bWartoscPoczatkowa() : Liczba(0);
  // The total leads here and can't exceed the initial value. 2500 out of 10 000 gives 25 %, from
  // which the monthly amount is then taken.
  if (kwotaCalkowita() > v) oKwotaCalkowita->UstawDana(Wartosc(v));
  oProcent->UstawDana(Wartosc(v.zero() ? Liczba(0) : kwotaCalkowita() / v * Liczba(100)));
  oKwota->UstawDana(Wartosc(procent() * miesiecznyOdpis() / Liczba(100)));
  oKwotaCalkowita->enable();
}

void PoleKup::ustawDana(Wartosc kup, Wartosc k, Wartosc p, Wartosc c) {
  kup = albo(kup, "KUP");
  k = albo(k, "KUP_KWOTA");
  p = albo(p, "KUP_PROC");
  c = albo(c, "KUP_CALK");
  oCzyKup->UstawDana(Wartosc(kup.logicznaLub(false)));
  // Must come before the three values: it sets the percentage to 100 or clears the figures, and
  // would overwrite what was loaded.
  zmianaCzy();
  // The stored figures are set one by one and not derived from each other, so a record shows what
  // was saved even where rounding makes them differ slightly.
  oKwota->UstawDana(Wartosc(L(k)));
  oProcent->UstawDana(Wartosc(L(p)));
  oKwotaCalkowita->UstawDana(Wartosc(L(c)));
}

bool PoleKup::saZmiany() const {
  return czyKup() != logiczna("KUP") || inne(kwota(), FieldGet("KUP_KWOTA")) || inne(kwotaCalkowita(), FieldGet("KUP_CALK")) ||
         inne(procent(), FieldGet("KUP_PROC"));
}

void PoleKup::zapiszZmiany() {
  FieldPut("KUP", Wartosc(czyKup()));
  FieldPut("KUP_PROC", Wartosc(procent()));
  FieldPut("KUP_CALK", Wartosc(kwotaCalkowita()));
  FieldPut("KUP_KWOTA", Wartosc(kwota()));
}

bool PoleKup::waliduj() {
  // Without the tick the figures are zero by zmianaCzy and there is no share to check.
  if (!czyKup()) return true;
  // Ticked, the box promises a part less than the whole (art. 22f ust. 4 ustawy o PIT); its default 100 % is none.
  if (procent() == Liczba(100)) {
    Niepowodzenie("Przy niepełnym odpisie do KUP podaj część odpisu zaliczaną do kosztów uzyskania przychodu, mniejszą niż 100% (pole "
                  "„% do KUP”, art. 22f ust. 4 ustawy o PIT), albo usuń zaznaczenie „Niepełny odpis do KUP”.");
    oProcent->setInputFocus();
    return false;
  }
  if (procent().znak() < 0 || procent() > Liczba(100)) {
    Niepowodzenie("% zaliczenia do KUP nie może być mniejszy niż 0 % i nie może być większy niż 100%");
    oProcent->setInputFocus();
    return false;
  }
  // The monthly write-off may have changed since the share was entered, so the amount is compared
  // with its present value again.
  if (kwota().znak() < 0 || kwota() > miesiecznyOdpis()) {
    Niepowodzenie("Miesięczna kwota do KUP nie może być mniejszy niż 0 zł i nie może być większy niż kwota miesięcznego odpisu.");
    oKwota->setInputFocus();
    return false;
  }
  // A very small percentage can round to 0.00 a month. This isn't refused; the user's answer
  // becomes the result.
  if (!procent().zero() && kwota().zero()) return Pytanie("Miesięczna kwota do KUP jest 0 zł. Czy mimo to zapisać zmiany?");
  return true;
}

// ---- by name: new(parent, position, size) and the protocol, for the host,
// forms built from text and the other windows of the module

namespace {
const char* const Biblioteka = "Qx";

// The protocol every group answers.
template <class T>
void protokol(Definicja<T>& d) {
  // A group registered through this template needs all four methods and the constructor from
  // parent, position and size; a missing one stops the build and not the running program.
  d.template konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("saZmiany", &T::saZmiany)
      .metoda("zapiszZmiany", &T::zapiszZmiany, odpowiadaSoba)
      .metoda("waliduj", &T::waliduj)
      .metoda("wypelnij", &T::wypelnij, odpowiadaSoba);
}

Rejestracja<PoleWartosciSrodkaTrwalego> rWartosc("PoleWartosciSrodkaTrwalego", "PanelSkalowalny", Biblioteka, [](auto& d) {
  using P = PoleWartosciSrodkaTrwalego;
  protokol(d);
  d.metoda("oblicz", &P::Oblicz, odpowiadaSoba)
      .metoda("wartoscPoczatkowa", &P::wartoscPoczatkowa)
      .metoda("MetodaAmortyzacji", &P::MetodaAmortyzacji)
      .metoda("miesiacAmortyzacji", &P::miesiacAmortyzacji)
      .metodaKlasy("Miesiac", &P::Miesiac);
});
// The drop-downs add only a constructor here, since they are registered as kinds of PoleZwijane.
Rejestracja<PoleMetodyAmortyzacji> rMetoda("PoleMetodyAmortyzacji", "PoleZwijane", Biblioteka,
                                           [](auto& d) { d.template konstruktor<Kontrolka*, Punkt, Rozmiar>(); });
Rejestracja<PoleCzestotliwosciOdpisu> rCzestotliwosc("PoleCzestotliwosciOdpisu", "PoleZwijane", Biblioteka,
                                                     [](auto& d) { d.template konstruktor<Kontrolka*, Punkt, Rozmiar>(); });
// Registered without the shared protocol: the season isn't saved by its own group but as part of
// the value group, through pobierzDana and ustawDana.
Rejestracja<PoleSezonowosci> rSezon("PoleSezonowosci", "PanelSkalowalny", Biblioteka, [](auto& d) {
  using P = PoleSezonowosci;
  d.template konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("pobierzDana", &P::pobierzDana)
      .metoda("ustawDana", &P::ustawDana)
      .metoda("liczbaMiesiecy", &P::liczbaMiesiecy)
      .metodaKlasy("normalizuj", &P::normalizuj);
});
Rejestracja<PoleWDniuPrzekazania> rWDniu("PoleWDniuPrzekazania", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("piecdziesiatTysiecy", &PoleWDniuPrzekazania::piecdziesiatTysiecy).metoda("stoTysiecy", &PoleWDniuPrzekazania::stoTysiecy);
});
Rejestracja<PoleSamochoduOsobowego20kEur> rSamochod("PoleSamochoduOsobowego20kEur", "PanelSkalowalny", Biblioteka, [](auto& d) {
  using P = PoleSamochoduOsobowego20kEur;
  protokol(d);
  d.metoda("czy", &P::czy).metoda("miesiecznyOdpisMax", &P::miesiecznyOdpisMax).metoda("oblicz", &P::oblicz, odpowiadaSoba);
});
// Besides the shared protocol it offers the recalculation and the resulting share by name, so that
// a caller can refresh the group before reading it.
Rejestracja<PoleKup> rKup("PoleKup", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("oblicz", &PoleKup::oblicz, odpowiadaSoba).metoda("procent", &PoleKup::procent).metoda("kwota", &PoleKup::kwota);
});
}  // namespace
