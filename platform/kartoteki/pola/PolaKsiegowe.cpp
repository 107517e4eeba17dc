/*
 * Implements three entry fields of bookkeeping forms: the VAT register kind, the transaction type
 * and the currency rate. The first two are drop-downs filled from constant code tables, and the
 * register kind, handed over through ustawRodzajRejestru(), decides which transaction types are
 * offered. Refilling either list keeps the held value if it is still offered and falls back to 0
 * if not. The rate field reads its currency and dates from bound sources at the moment of a
 * lookup, and keeps the table's number and date beside the rate. The registrations at the end make
 * the fields and their class-level questions callable by name.
 */
#include <algorithm>
#include <map>

#include "PolaKartotek.h"

#include "platform/funkcje/dane/Dane.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

// ---------------------------------------------------------------- PoleRejestru

namespace {
// Codes 1 to 7 are what a document can be booked under, 0 stands for no register. Codes 8 and 9
// are groups used for filtering, so the list offers them just when lWszystkieRejestry is set.
const std::map<int, const char*> kRejestry = {
    {0, "Brak rejestru VAT"},
    {1, "Sprzedaż"},
    {2, "Zakup środków trwałych - sprzedaż opodatkowana"},
    {3, "Zakup środków trwałych - sprzedaż opodatkowana i zwolniona"},
    {4, "Zakup środków trwałych - sprzedaż zwolniona"},
    {5, "Zakup pozostały - sprzedaż opodatkowana"},
    {6, "Zakup pozostały - sprzedaż opodatkowana i zwolniona"},
    {7, "Zakup pozostały - sprzedaż zwolniona"},
    {8, "Wszystkie zakupy"},
    {9, "Wszystkie rejestry"}};
}  // namespace

PoleRejestru::PoleRejestru(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleRejestru";
  // The list has to exist before the value 0 is set as the initial choice; create() fills it
  // again.
  wypelnij();
  wartosc_ = Wartosc(0);
}

void PoleRejestru::wypelnij() {
  // The value is put aside while the list is rebuilt and restored afterwards, so a refill does not
  // lose the choice.
  Wartosc w = wartosc_;
  elementy_.clear();
  for (auto& [n, opis] : kRejestry)
    if (n <= 7 || lWszystkieRejestry) addItem(opis, Wartosc(n));
  wartosc_ = w;
  // A value that the new list lacks becomes 0. For example 8, held while lWszystkieRejestry was
  // on, turns into "Brak rejestru VAT" once the list is refilled with the flag off.
  if (!wybrany()) wartosc_ = Wartosc(0);
}

Kontrolka& PoleRejestru::create(const Wartosc& pomoc) {
  // lWszystkieRejestry can be set between construction and create(), so the list made by the
  // constructor may be out of date here.
  wypelnij();
  PoleZwijane::create(pomoc);
  odswiez();
  return *this;
}

// The kind can be chosen only while the owner allows it.
void PoleRejestru::odswiez() {
  // With no handler attached the field stays as it is, and an answer that is not logical counts as
  // permission. This method just disables: a later answer of true does not enable the field again.
  if (auto b = slot("bMoznaZmienicRodzajRejestru")) {
    if (!b->wykonaj({}).logicznaLub(true)) disable();
  }
}

// Both handlers get the new value first and the old one second; the general itemSelected runs
// before zmianaRodzajuRejestru.
void PoleRejestru::uruchomZmiane(const Wartosc& stara) {
  uruchomSlot("itemSelected", wartosc_, stara);
  uruchomSlot("zmianaRodzajuRejestru", wartosc_, stara);
}

std::string PoleRejestru::nazwa(int rodzaj) {
  auto it = kRejestry.find(rodzaj);
  // An unknown code gives an empty text instead of an error.
  return it == kRejestry.end() ? std::string() : it->second;
}

// Builds the condition text in one of two notations. For 5 it gives "[REJESTR]=5" with sql and
// "FIELD->REJESTR==5" without. The groups become ranges: all purchases is ">=2" and all registers
// is ">=1", so records with no register (0) stay out of both.
std::string PoleRejestru::filtr(int w, bool sql) {
  std::string pole = sql ? "[REJESTR]" : "FIELD->REJESTR";
  if (w == WszystkieZakupy) return pole + ">=2";
  if (w == Wszystkie) return pole + ">=1";
  return pole + (sql ? "=" : "==") + std::to_string(w);
}

bool PoleRejestru::dostawaTowarowIUslug(int r) { return r == 1; }
// Purchase codes repeat the same three VAT uses, first for fixed assets (2, 3, 4) and then for
// other purchases (5, 6, 7), so codes of one use lie three apart. A new code has to be placed in
// these tests by hand.
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(int r) { return r == 2 || r == 5; }
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(int r) { return r == 3 || r == 6; }
bool PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(int r) { return r == 4 || r == 7; }
// The group codes 8 and 9 answer false here and in the test for other purchases, since they name
// no single kind.
bool PoleRejestru::nabycieSrodkowTrwalych(int r) { return r >= 2 && r <= 4; }
bool PoleRejestru::nabycieTowarowIUslugPozostalych(int r) { return r >= 5 && r <= 7; }

// ---------------------------------------------------------------- PoleTypuTransakcji

namespace {
// Codes 15 and 16 have no entry, so normalizuj() refuses them. The map orders by code, which puts
// 24 before 25 in the full list whatever the order written here.
const std::map<int, const char*> kTypy = {
    {0, "Transakcja krajowa"},
    {1, "Eksport towarów"},
    {2, "Wewnątrzwspólnotowa dostawa towarów"},
    {3, "Wewnątrzwspólnotowe nabycie towarów"},
    {4, "Import towarów"},
    {5, "Import usług"},
    {6, "Odwrotne obciążenie"},
    {7, "Świadczenie usług poza terytorium kraju"},
    {8, "WNT nowych środków transportu"},
    {9, "WNT paliw silnikowych"},
    {10, "Mechanizm podzielonej płatności"},
    {11, "Sprzedaż towarów na odległość w procedurze OSS"},
    {12, "Sprzedaż na odległość towarów importowanych (IOSS)"},
    {13, "Świadczenie usług na odległość w procedurze OSS"},
    {14, "Świadczenie usług poza terytorium kraju (art. 100 ust. 1 pkt 4)"},
    {17, "Korekta zmniejszająca"},
    {18, "Korekta zwiększająca"},
    {19, "Korekta podatku naliczonego (art. 89b ust. 1)"},
    {20, "Zwiększenie podatku naliczonego (art. 89b ust. 4)"},
    {21, "Zwrot odliczonej kwoty za zakup kasy rejestrującej"},
    {22, "Podatek należny od spisu z natury"},
    {23, "Korekta roczna podatku naliczonego od pozostałych nabyć"},
    {25, "Korekta roczna podatku naliczonego od nabycia środków trwałych"},
    {24, "Sprzedaż zwolniona"}};
// The types a sale may have, in the order they are offered. Codes 0, 6, 10, 17 and 18 stand in the
// purchase list too. A code added to either list also needs a name in kTypy, because wypelnij()
// reads names with at(), which throws on a missing key.
const std::vector<int> kSprzedaz = {0, 1, 2, 6, 7, 10, 11, 12, 13, 14, 17, 18, 21, 22, 24};
const std::vector<int> kZakup = {0, 3, 4, 5, 6, 8, 9, 10, 17, 18, 19, 20, 23, 25};
// Services bought or sold abroad are named on the document.
bool zNazwaUslugi(int typ) { return typ == 5 || typ == 7 || typ == 13 || typ == 14; }
}  // namespace

PoleTypuTransakcji::PoleTypuTransakcji(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleTypuTransakcji";
  wypelnij();
  wartosc_ = Wartosc(0);
}

Kontrolka& PoleTypuTransakcji::create(const Wartosc& pomoc) {
  PoleZwijane::create(pomoc);
  return *this;
}

// Kind 1 gives the sales types and 2 or more the purchase types, so the group codes 8 and 9 count
// as purchases here. Kind 0 gives the whole table, in code order.
std::vector<int> PoleTypuTransakcji::kody(int rodzaj) {
  if (rodzaj == 1) return kSprzedaz;
  if (rodzaj >= 2) return kZakup;
  std::vector<int> v;
  for (auto& [k, n] : kTypy) v.push_back(k);
  return v;
}

const std::vector<int>& PoleTypuTransakcji::pozaLimitemZwolnienia() {
  static const std::vector<int> k = {wewnatrzwspolnotowe(),
                                     wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(),
                                     sprzedazNaOdlegloscTowarowImportowanych(),
                                     wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(),
                                     pozaTerytoriumKraju(),
                                     pozaTerytoriumKrajuArt100()};
  return k;
}

bool PoleTypuTransakcji::dozwolonyPozaVat(int kod) {
  if (kod == krajowa()) return true;
  const auto& p = pozaLimitemZwolnienia();
  // kody() returns a new vector by value. It is held in a local so that begin() and end() belong
  // to the same one.
  const auto k = kody(1);
  // A type has to be both outside the exemption limit and a sales type to pass.
  return std::find(p.begin(), p.end(), kod) != p.end() && std::find(k.begin(), k.end(), kod) != k.end();
}

void PoleTypuTransakcji::wypelnij() {
  // The code is read before the list is cleared; it is needed below both to keep a purchase type
  // and to restore the value.
  int w = wartosc_.calkowitaLub(0);
  elementy_.clear();
  // Kind 0 stands for every type, which is how wszystkie_ overrides the register kind.
  std::vector<int> oferta = kody(wszystkie_ ? 0 : rodzaj_);
  // In this mode rodzaj_ has no influence: the offer is built anew from the domestic type, the
  // permitted sales types and the purchase types. wszystkie_ takes precedence over it.
  if (pozaVat_ && !wszystkie_) {
    oferta = {krajowa()};
    // The domestic type already opens the list and dozwolonyPozaVat() accepts it too, so it is
    // skipped here to keep it from appearing twice.
    for (int k : kody(1))
      if (k != krajowa() && dozwolonyPozaVat(k)) oferta.push_back(k);
    // Only a sale's kind is limited: a purchase keeps its own.
    for (int k : nabyciaPozaVat())
      if (zakupyPozaVat_ || k == w) oferta.push_back(k);
  }
  for (int k : oferta) addItem(kTypy.at(k), Wartosc(k));
  // A type the register does not allow falls back to the domestic one.
  wartosc_ = Wartosc(w);
  // For example a held 24 (exempt sale) becomes 0 when the register kind changes from 1 to 2,
  // since the purchase list has no 24.
  if (!wybrany()) wartosc_ = Wartosc(0);
  // Runs on each refill, also when the value came through unchanged.
  zglosWartosc();
}

void PoleTypuTransakcji::ustawRodzajRejestru(int r) {
  rodzaj_ = r;
  wypelnij();
}

void PoleTypuTransakcji::ustawPozaVat(bool tak, bool zakupy) {
  // Nothing is refilled or reported when neither setting changes, so repeated calls with the same
  // arguments cost nothing.
  if (pozaVat_ == tak && zakupyPozaVat_ == zakupy) return;
  pozaVat_ = tak;
  zakupyPozaVat_ = zakupy;
  wypelnij();
}

// The purchase types that stay selectable outside VAT: all of them when zakupyPozaVat_ is set,
// otherwise just the one the field already holds.
const std::vector<int>& PoleTypuTransakcji::nabyciaPozaVat() {
  static const std::vector<int> k = {3, 4, 5, 8, 9};
  return k;
}

// There is no way back in this class: once set, later calls of ustawRodzajRejestru() and
// ustawPozaVat() still offer every type.
void PoleTypuTransakcji::wszystkie() {
  wszystkie_ = true;
  wypelnij();
}

// Any known type is taken, also one the list does not offer now (the
// register kind may follow).
std::optional<Wartosc> PoleTypuTransakcji::normalizuj(const Wartosc& v) const {
  // Nil means the domestic type, a value that is not a number is refused, and so is a number
  // without a name in kTypy, such as 15.
  if (v.nil()) return Wartosc(0);
  if (!v.jestLiczba()) return std::nullopt;
  int k = v.calkowitaLub(0);
  if (!kTypy.count(k)) return std::nullopt;
  return Wartosc(k);
}

void PoleTypuTransakcji::ustawTypTransakcji(int typ, bool flaga) {
  UstawDana(Wartosc(typ), flaga);
  // A purchase's kind the offer lacks joins it rather than showing nothing.
  // Any other kind stays the value it is, as before (the program's own entries).
  const auto& n = nabyciaPozaVat();
  // wypelnij() reads the value just set and adds it through its k == w test. Setting 5 with
  // zakupyPozaVat_ off thus adds "Import usług" to the offer, while 3, 4, 8 and 9 stay out.
  if (pozaVat_ && !wszystkie_ && !wybrany() && std::find(n.begin(), n.end(), typ) != n.end()) wypelnij();
}
int PoleTypuTransakcji::pobierzTypTransakcji() const { return wartosc_.calkowitaLub(0); }

void PoleTypuTransakcji::uruchomZmiane(const Wartosc& stara) { uruchomSlot("itemSelected", wartosc_, stara); }

void PoleTypuTransakcji::zmianaTypuTransakcji() {
  // The service name control is optional; without one there is nothing to switch.
  if (!oNazwaUsl) return;
  // The control is shown and enabled for types 5, 7, 13 and 14, and hidden and disabled for the
  // rest. Both states change together, so a hidden control is not left enabled.
  if (zNazwaUslugi(pobierzTypTransakcji())) {
    oNazwaUsl->show();
    oNazwaUsl->enable();
  } else {
    oNazwaUsl->hide();
    oNazwaUsl->disable();
  }
}

std::string PoleTypuTransakcji::typTransakcji(int kod, int) {
  auto it = kTypy.find(kod);
  return it == kTypy.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------- PoleKursu

PoleKursu::PoleKursu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, Wartosc waluta, Wartosc data, Wartosc data2,
                     std::string z)
    : PoleLiczby(rodzic, poz, rozm),
      zrodloWaluty(std::move(waluta)),
      zrodloDaty(std::move(data)),
      zrodloDaty2(std::move(data2)),
      zrodlo(AllTrim(z).empty() ? std::string(ZrodloNBP) : Upper(AllTrim(z))) {
  klasaRdzenia_ = "PoleKursu";
  // Rates per unit: a few currencies are worth less than a grosz.
  Ustaw(6, 6);
}

namespace {
Wartosc oblicz(const Wartosc& zrodlo) {
  // A source may be a block, a field or a plain value. A block is run and a field is read anew on
  // each call; anything else, including an object that is not a field, is returned as it stands.
  if (zrodlo.jestBlok()) return zrodlo.blok()->wykonaj({});
  if (zrodlo.jestObiekt())
    if (auto* p = dynamic_cast<Pole*>(zrodlo.obiekt().get())) return p->PobierzDana();
  return zrodlo;
}
}  // namespace

std::string PoleKursu::waluta() const { return Upper(AllTrim(oblicz(zrodloWaluty).tekstLub(""))); }

// With two dates bound (document and event) the earlier counts: the rate is
// that of the day before the tax point, or before the invoice when it was
// issued first (art. 31a ust. 1 and 2 ustawy o VAT).
Data PoleKursu::data() const {
  // xData, once set, replaces both bound dates.
  if (!xData.nil()) return oblicz(xData).dataLub();
  Data a = oblicz(zrodloDaty).dataLub(), b = oblicz(zrodloDaty2).dataLub();
  // An empty date must not take part in the comparison, so the other one is used. When both are
  // empty the result is empty and no lookup takes place. For a document of 5 March and an event of
  // 3 March the result is 3 March.
  if (a.pusta()) return b;
  if (b.pusta()) return a;
  return std::min(a, b);
}

std::string PoleKursu::PobierzZawartosc() const {
  if (ukryjZero && wartosc_.liczbaLub(0).zero()) return "";
  // Six decimals are written first and the loop below shortens them. With the comma at position p,
  // a text with four decimals has the length p + 5, which is where it stops: "4,500000" ends as
  // "4,5000", while "0,012345" keeps all six.
  std::string s = wartosc_.liczbaLub(0).format(miejsca_, false, ',');
  // 4,312300 shows as 4,3123: at least four decimals, no trailing zeros beyond them.
  size_t p = s.find(',');
  while (p != std::string::npos && s.size() > p + 5 && s.back() == '0') s.pop_back();
  return s;
}

// The rate stays 0 with no table when there is nothing to look up or the
// table is not imported; the home currency has no rate at the central bank.
bool PoleKursu::pobierzZDniaPoprzedzajacego() {
  std::string w = waluta();
  Data d = data();
  std::optional<KursWaluty> k;
  // The home currency is skipped just for the ZrodloNBP source; with another source it is looked
  // up like any other.
  bool domowa = zrodlo == ZrodloNBP && Waluta::krajowa(w);
  if (!w.empty() && !d.pusta() && !domowa) {
    // In period mode the day is the last of the date's month, so 17 May asks for the rate of 31
    // May. Otherwise the lookup takes the day before.
    if (zOkresu_)
      k = Kursy::pobierz(w, Data::ostatniDzienMiesiaca(d.rok(), d.miesiac()), zrodlo);
    else
      k = Kursy::zDniaPoprzedzajacego(w, d, zrodlo);
  }
  // Rate, table number and table date are all written on failure too, so a rate of 0 does not keep
  // the table of an earlier lookup. The result tells whether a rate was found.
  UstawDana(Wartosc(k ? k->kurs : Liczba(0)));
  tabela_ = k ? k->numer : std::string();
  dataTabeli_ = k ? k->data : Data();
  return k.has_value();
}

void PoleKursu::uzytkownikOpuszcza() {
  // Before the change's handlers, which copy the table to the rates that follow this one.
  if (zmienionaWartosc()) {
    tabela_.clear();
    dataTabeli_ = Data();
  }
  PoleLiczby::uzytkownikOpuszcza();
}

void PoleKursu::pobierzKursZOstatniegoDniaOkresuRozliczeniowego(bool tak) {
  // Turning the mode off leaves the present rate in place until the next lookup. Turning it on
  // fetches at once, but just when currency and date are known, because a lookup without them
  // would overwrite the rate with 0.
  zOkresu_ = tak;
  if (tak && !waluta().empty() && !data().pusta()) pobierzZDniaPoprzedzajacego();
}

namespace {
// The card-file fields' own events.
DeklaracjaZdarzen gZdarzenia{"bDaneZmienione", "zmianaRodzajuRejestru", "bKsiega", "bRyczalt", "bSymbol", "bSamochod", "bRejestr",
                             "bMoznaZmienicRodzajRejestru"};
// A field of the selected area's record; none when no area is selected.
bool poleRekordu(std::string_view p) { return WybranyObszar() > 0 && PoleIstnieje(p); }
// The register kind of a call, or of the selected area's current record when none is given.
int rodzaj(Argumenty a) {
  // A number passed in wins, even 0. Without one the current record's REJESTR is read, and 0 is
  // the answer when there is no area or no such field.
  if (arg(a, 0).jestLiczba()) return arg(a, 0).calkowitaLub(0);
  return poleRekordu("REJESTR") ? FieldGet("REJESTR").calkowitaLub(0) : 0;
}
// A question about a register kind: the one passed, or the current record's.
template <auto F>
MetodaKlasy zRodzajem() {
  // The function is a template argument, so the lambda needs no capture and one wrapper serves
  // questions with text and logical answers alike.
  return [](Klasa&, Argumenty a) { return Wartosc(F(rodzaj(a))); };
}

// The class questions go through zRodzajem, so a caller may pass a kind or leave it out to ask
// about the current record. filtr has its own lambda because it takes a second argument, the SQL
// notation, which is off by default.
Rejestracja<PoleRejestru> rRejestr("PoleRejestru", "PoleZwijane", "Rdzen", [](Definicja<PoleRejestru>& d) {
  using P = PoleRejestru;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("odswiez", &P::odswiez, odpowiadaSoba)
      .pole("lWszystkieRejestry", &P::lWszystkieRejestry)
      .pole("lFiltr", &P::lFiltr)
      .metodaKlasy("nazwa", zRodzajem<&P::nazwa>())
      .metodaKlasy("opis", zRodzajem<&P::opis>())
      .metodaKlasy("filtr", [](Klasa&, Argumenty a) { return Wartosc(P::filtr(rodzaj(a), arg(a, 1).logicznaLub(false))); })
      .metodaKlasy("dostawaTowarowIUslug", zRodzajem<&P::dostawaTowarowIUslug>())
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiOpodatkowanymi", zRodzajem<&P::nabycieZwiazaneZCzynnosciamiOpodatkowanymi>())
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi", zRodzajem<&P::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi>())
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiZwolnionymi", zRodzajem<&P::nabycieZwiazaneZCzynnosciamiZwolnionymi>())
      .metodaKlasy("nabycieSrodkowTrwalych", zRodzajem<&P::nabycieSrodkowTrwalych>())
      .metodaKlasy("nabycieTowarowIUslugPozostalych", zRodzajem<&P::nabycieTowarowIUslugPozostalych>());
  // The methods above find these handlers by text, for example
  // slot("bMoznaZmienicRodzajRejestru"), so a name changed here has to change there too.
  for (const char* s : {"itemSelected", "zmianaRodzajuRejestru", "bKsiega", "bRyczalt", "bSymbol", "bSamochod", "bRejestr",
                        "bMoznaZmienicRodzajRejestru"})
    slot(d, s);
});

// The type codes are published as class methods, so callers can use names in place of numbers.
// oNazwaUsl reads as nil while no control is attached.
Rejestracja<PoleTypuTransakcji> rTyp("PoleTypuTransakcji", "PoleZwijane", "Rdzen", [](Definicja<PoleTypuTransakcji>& d) {
  using P = PoleTypuTransakcji;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawRodzajRejestru", &P::ustawRodzajRejestru, odpowiadaSoba)
      .metoda("wszystkie", &P::wszystkie, odpowiadaSoba)
      .metoda("ustawTypTransakcji", &P::ustawTypTransakcji, odpowiadaSoba)
      .metoda("pobierzTypTransakcji", &P::pobierzTypTransakcji)
      .metoda("zmianaTypuTransakcji", &P::zmianaTypuTransakcji, odpowiadaSoba)
      .pole("oNazwaUsl", [](P& p) { return p.oNazwaUsl ? Wartosc(p.oNazwaUsl->self()) : Wartosc(); },
            [](P& p, const Wartosc& w) { p.oNazwaUsl = kontrolka(w); })
      .metodaKlasy("typTransakcji", &P::typTransakcji)
      .metodaKlasy("krajowa", &P::krajowa)
      .metodaKlasy("eksportTowarow", &P::eksportTowarow)
      .metodaKlasy("wewnatrzwspolnotowe", &P::wewnatrzwspolnotowe)
      .metodaKlasy("pozaTerytoriumKraju", &P::pozaTerytoriumKraju)
      .metodaKlasy("pozaTerytoriumKrajuArt100", &P::pozaTerytoriumKrajuArt100)
      .metodaKlasy("wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc", &P::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc)
      .metodaKlasy("wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc", &P::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc)
      .metodaKlasy("mechanizmPodzielonejPlatnosci", &P::mechanizmPodzielonejPlatnosci)
      .metodaKlasy("sprzedazNaOdlegloscTowarowImportowanych", &P::sprzedazNaOdlegloscTowarowImportowanych)
      .metodaKlasy("korektaPodatkuNaliczonegoArt89bUst1", &P::korektaPodatkuNaliczonegoArt89bUst1)
      .metodaKlasy("korektaPodatkuNaliczonegoArt89bUst4", &P::korektaPodatkuNaliczonegoArt89bUst4)
      .metodaKlasy("zwrotOdliczonejKwotyZaZakupKasy", &P::zwrotOdliczonejKwotyZaZakupKasy)
      .metodaKlasy("podatekNaleznySpisZNatury", &P::podatekNaleznySpisZNatury);
});

Rejestracja<PoleKursu> rKurs("PoleKursu", "PoleLiczby", "Rdzen", [](Definicja<PoleKursu>& d) {
  using P = PoleKursu;
  // The arguments are unpacked by hand because the currency and the two dates must arrive as they
  // were given, as blocks, fields or values, for oblicz() to evaluate later. The seventh argument,
  // the rate source, becomes an empty text when it is not a text, which selects ZrodloNBP.
  d.konstruktor([](Argumenty a) {
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3), arg(a, 4), arg(a, 5),
                    arg(a, 6).tekstLub(""));
   })
      .metoda("pobierzTabele", &P::pobierzTabele)
      .metoda("ustawTabele", &P::ustawTabele, odpowiadaSoba)
      .metoda("pobierzDateTabeli", &P::pobierzDateTabeli)
      .metoda("ustawDateTabeli", &P::ustawDateTabeli, odpowiadaSoba)
      .metoda("pobierzZDniaPoprzedzajacego", &P::pobierzZDniaPoprzedzajacego)
      .metoda("pobierzKursZOstatniegoDniaOkresuRozliczeniowego", &P::pobierzKursZOstatniegoDniaOkresuRozliczeniowego, domyslnie(true),
              odpowiadaSoba)
      .pole("xData", &P::xData);
});
}  // namespace
