/*
 * Provides the choice fields shared by document forms: payment form, currency, country, VAT
 * document marking, e-invoice type, event description and remarks. The drop-downs are filled from
 * card files or constant tables, and their normalizuj() turns what a user or program gives into
 * the stored form, or refuses it. Where typing is handled here, text that matches an item is
 * chosen from the list and other text goes to the plain field. The marking list also depends on
 * the register kind, and the description field tells a choice from a typed change when it calls
 * its handlers.
 */
#include <cctype>
#include <set>

#include "PolaKartotek.h"

#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
std::string zawartosc(const PoleZwijane& p) {
  // wybrany() counts from 1, with 0 for no chosen item. A value outside the list is then shown as
  // its own text.
  int n = p.wybrany();
  return n ? p.elementy()[n - 1].tekst : p.PobierzDana().tekstLub("");
}

// Card files are read when a field is made; a field made with no company
// open offers only what needs no data.
template <class F>
void zKartoteki(F f) {
  try {
    f();
  } catch (const BladWykonania&) {
  }
}

// Tests bytes for A to Z, so the text must be uppercased beforehand, and a letter such as "Ł"
// fails.
bool kodLiter(const std::string& t, size_t n) {
  if (t.size() != n) return false;
  for (char c : t)
    if (c < 'A' || c > 'Z') return false;
  return true;
}
}  // namespace

// ---------------------------------------------------------------- payment form

PoleFormyZaplaty::PoleFormyZaplaty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleFormyZaplaty";
  addItem("", Wartosc(std::string()));
  zKartoteki([&] {
    // Names are trimmed because they serve as both caption and value, and normalizuj() compares
    // them with trimmed text.
    for (auto& f : FormyZaplaty::wszystkie()) addItem(AllTrim(f.nazwa));
  });
  wartosc_ = Wartosc(std::string());
}

// A form named in other letters is the card's form; one missing from the card
// (a company default typed long ago) is still kept as the document's.
std::optional<Wartosc> PoleFormyZaplaty::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = AllTrim(v.tekst());
  // The card's own spelling is returned, so "PRZELEW" is stored as "Przelew" if that is how the
  // card has it.
  for (auto& e : elementy_)
    if (Upper(e.tekst) == Upper(t)) return e.wartosc;
  return Wartosc(t);
}

Data PoleFormyZaplaty::ObliczTerminZaplaty(const Data& dataDokumentu) const {
  std::string f = wartosc_.tekstLub("");
  // With no payment form, or no document date to count from, the document date itself is the due
  // date.
  if (f.empty() || dataDokumentu.pusta()) return dataDokumentu;
  return FormyZaplaty::termin(f, dataDokumentu);
}

bool PoleFormyZaplaty::rozliczCalosc() const {
  auto f = FormyZaplaty::znajdz(wartosc_.tekstLub(""));
  // A form missing from the card file, which normalizuj() permits, counts as not settled in full.
  return f && f->calosc;
}

int PoleFormyZaplaty::rodzaj() const {
  auto f = FormyZaplaty::znajdz(wartosc_.tekstLub(""));
  // The answer is 0 when the form has no card.
  return f ? f->dokument : 0;
}

// ---------------------------------------------------------------- currency

PoleWaluty::PoleWaluty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleWaluty";
  addItem("", Wartosc(std::string()));
  zKartoteki([&] {
    for (auto& [kod, nazwa] : Waluty::wszystkie()) addItem(Upper(AllTrim(kod)));
  });
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleWaluty::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = Upper(AllTrim(v.tekst()));
  // Any three letters from A to Z pass, whether or not the list has them, so a currency without a
  // card can still be entered. An empty text means no currency.
  if (t.empty() || kodLiter(t, 3)) return Wartosc(t);
  return std::nullopt;
}

// A code of the list is chosen; another three-letter code is typed.
bool PoleWaluty::wpisz(const std::string& tekst) {
  std::string t = Upper(AllTrim(tekst));
  for (auto& e : elementy_)
    if (e.tekst == t) return PoleZwijane::wpisz(t);
  return Pole::wpisz(t);
}

// ---------------------------------------------------------------- country

namespace {
// The codes are those of VAT numbers, so Greece is "EL" and Northern Ireland has its own "XI";
// kodIso3166() converts them. The list is offered in this order.
const std::pair<const char*, const char*> kKraje[] = {
    {"PL", "Polska"},   {"AT", "Austria"},   {"BE", "Belgia"},      {"BG", "Bułgaria"},  {"HR", "Chorwacja"},
    {"CY", "Cypr"},     {"CZ", "Czechy"},    {"DK", "Dania"},       {"EE", "Estonia"},   {"FI", "Finlandia"},
    {"FR", "Francja"},  {"EL", "Grecja"},    {"ES", "Hiszpania"},   {"NL", "Holandia"},  {"IE", "Irlandia"},
    {"XI", "Irlandia Północna"},             {"LT", "Litwa"},       {"LU", "Luksemburg"}, {"LV", "Łotwa"},
    {"MT", "Malta"},    {"DE", "Niemcy"},    {"PT", "Portugalia"},  {"RO", "Rumunia"},   {"SK", "Słowacja"},
    {"SI", "Słowenia"}, {"SE", "Szwecja"},   {"HU", "Węgry"},       {"IT", "Włochy"},    {"GB", "Wielka Brytania"},
    {"CH", "Szwajcaria"}, {"NO", "Norwegia"}, {"UA", "Ukraina"},    {"US", "Stany Zjednoczone"}, {"CN", "Chiny"}};
}  // namespace

PoleKraju::PoleKraju(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleKraju";
  addItem("", Wartosc(std::string()));
  for (auto& [kod, nazwa] : kKraje) addItem(std::string(kod) + " - " + nazwa, Wartosc(kod));
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleKraju::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = Upper(AllTrim(v.tekst()));
  // This comes before the two-letter test, which would otherwise accept "GR" and store a second
  // code for Greece.
  if (t == "GR") t = "EL";
  // Any two-letter code is accepted, also one missing from kKraje. Longer text has to be a
  // country's full name in any letter case: "polska" gives "PL".
  if (t.empty() || kodLiter(t, 2)) return Wartosc(t);
  for (auto& [kod, nazwa] : kKraje)
    if (Upper(nazwa) == t) return Wartosc(kod);
  return std::nullopt;
}

bool PoleKraju::wpisz(const std::string& tekst) {
  if (auto n = normalizuj(Wartosc(tekst))) {
    // For "gr" the normalised code is "EL", found at index 12 because the empty item takes index
    // 0, so wybierz() gets 13. A code without an item is entered as plain text.
    for (size_t i = 0; i < elementy_.size(); ++i)
      if (elementy_[i].wartosc == *n) return wybierz(static_cast<int>(i + 1));
    return Pole::wpisz(n->tekst());
  }
  // Text that is neither a code nor a name, such as the whole caption "PL - Polska", is left to
  // the list's own matching.
  return PoleZwijane::wpisz(tekst);
}

// Greece is "EL" in VAT numbers and "GR" in ISO 3166.
std::string PoleKraju::kodIso3166() const {
  std::string k = wartosc_.tekstLub("");
  // Northern Ireland has no ISO country code of its own and is reported as "GB". Other codes pass
  // unchanged, an empty one too.
  return k == "EL" ? "GR" : k == "XI" ? "GB" : k;
}

// ---------------------------------------------------------------- document marking

PoleOznaczeniaDokumentuVAT::PoleOznaczeniaDokumentuVAT(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleOznaczeniaDokumentuVAT";
  // Kind 0 offers every marking until ustawRodzajRejestru() narrows the list.
  wypelnij(0, false);
  wartosc_ = Wartosc(std::string());
}

Kontrolka& PoleOznaczeniaDokumentuVAT::create(const Wartosc& pomoc) {
  // The hint is the caption of the empty choice too.
  if (pomoc.jestTekst()) {
    // The caption is used by wypelnij(), so it is stored first and the list is rebuilt with the
    // current kind and flag.
    napisPusty_ = pomoc.tekst();
    wypelnij(rodzaj_, wszystkie_);
  }
  return PoleZwijane::create(pomoc);
}

// Sales documents are marked RO, WEW or FP, purchases WEW, MK or VAT_RR
// (rozporządzenie w sprawie szczegółowego zakresu danych zawartych w
// deklaracjach podatkowych i w ewidencji w zakresie VAT, § 10 and § 11).
void PoleOznaczeniaDokumentuVAT::wypelnij(int rodzaj, bool wszystkie) {
  // The value is remembered so that it can be checked against the new list at the end.
  std::string w = wartosc_.tekstLub("");
  elementy_.clear();
  addItem(napisPusty_, Wartosc(std::string()));
  static const std::vector<std::string> sprzedaz = {"RO", "WEW", "FP"}, zakup = {"WEW", "MK", "VAT_RR"};
  for (auto& o : OznaczeniaVAT::dokumentow()) {
    // Kind 0 or the `wszystkie` flag lets every marking through, kind 1 takes the sales list, and
    // any other kind the purchase list.
    bool jest = wszystkie || rodzaj == 0 ||
                (rodzaj == 1 ? std::find(sprzedaz.begin(), sprzedaz.end(), o.kod) != sprzedaz.end()
                             : std::find(zakup.begin(), zakup.end(), o.kod) != zakup.end());
    if (jest) addItem(o.kod, Wartosc(o.kod));
  }
  // A marking the register kind does not allow is dropped.
  bool zostaje = false;
  // "RO" is lost when the kind changes from 1 to 2, while "WEW" stays because both lists have it.
  // The empty value always finds the first item.
  for (auto& e : elementy_) zostaje = zostaje || e.wartosc == Wartosc(w);
  wartosc_ = Wartosc(zostaje ? w : std::string());
  zglosWartosc();
}

void PoleOznaczeniaDokumentuVAT::ustawRodzajRejestru(int rodzaj) {
  rodzaj_ = rodzaj;
  wypelnij(rodzaj_, wszystkie_);
}

void PoleOznaczeniaDokumentuVAT::wszystkie() {
  // The flag is kept, so a later change of register kind still offers every marking.
  wszystkie_ = true;
  wypelnij(rodzaj_, true);
}

// Any known marking is taken (a caller's preset may come before the register
// kind); the list offered follows the kind.
std::optional<Wartosc> PoleOznaczeniaDokumentuVAT::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = Upper(AllTrim(v.tekst()));
  if (t.empty()) return Wartosc(t);
  for (auto& o : OznaczeniaVAT::dokumentow())
    if (o.kod == t) return Wartosc(t);
  return std::nullopt;
}

// ---------------------------------------------------------------- e-invoice type

PoleTypuDokumentuWefo::PoleTypuDokumentuWefo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleTypuDokumentuWefo";
  addItem("", Wartosc(std::string()));
  for (auto& t : TypyDokumentowWefo::wszystkie()) addItem(t.kod, Wartosc(t.kod));
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleTypuDokumentuWefo::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  // Letter case and outer spaces are evened out here; whether the code is acceptable is left to
  // the base class.
  if (v.jestTekst()) return PoleZwijane::normalizuj(Wartosc(Upper(AllTrim(v.tekst()))));
  return std::nullopt;
}

// ---------------------------------------------------------------- description

PoleOpisuZdarzenia::PoleOpisuZdarzenia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleOpisuZdarzenia";
  wartosc_ = Wartosc(std::string());
}

Kontrolka& PoleOpisuZdarzenia::create(const Wartosc& pomoc) {
  // The list is read in create(), not in the constructor. Items are added after both card files
  // have been read, so an error in either one leaves none of these descriptions in the list.
  zKartoteki([&] {
    // The default descriptions the card files hold, sorted and each once.
    std::set<std::string> opisy;
    for (auto& k : PlanKont::wszystkie())
      if (auto t = AllTrim(k.zdarzenie); !t.empty()) opisy.insert(t);
    for (auto& k : KartotekaKlientow::wszyscy())
      if (auto t = AllTrim(k.zdarzenie); !t.empty()) opisy.insert(t);
    for (auto& o : opisy) addItem(o);
  });
  return PoleZwijane::create(pomoc);
}

std::optional<Wartosc> PoleOpisuZdarzenia::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  // The text is kept exactly as given, outer spaces included, unlike in the other fields here.
  return v;
}

// The limit is the width of the OPIS column of WPISY, so a change of the table definition carries
// over to the field.
int PoleOpisuZdarzenia::dlugoscMaksymalna() const { return KatalogTabel::instancja().definicja("WPISY").pole("OPIS").dlugosc; }

// A description of the list is chosen; any other text is typed.
bool PoleOpisuZdarzenia::wpisz(const std::string& tekst) {
  // wpisany_ tells uruchomZmiane() which handler to call, so it has to be set before the base
  // method that may report the change.
  wpisany_ = false;
  for (auto& e : elementy_)
    if (e.tekst == tekst) return PoleZwijane::wpisz(tekst);
  wpisany_ = true;
  return Pole::wpisz(tekst);
}

Wartosc PoleOpisuZdarzenia::UstawDana(const Wartosc& v, bool flaga) {
  // A value set by the program counts as typed for the duration of this call. The flag is cleared
  // afterwards so that a later choice from the list is not taken for typing.
  wpisany_ = true;
  Wartosc w = PoleZwijane::UstawDana(v, flaga);
  wpisany_ = false;
  return w;
}

// A choice reports (new, old) to `itemSelected`; a typed change reports
// (old, new) to `bZmiana`.
void PoleOpisuZdarzenia::uruchomZmiane(const Wartosc& stara) {
  if (wpisany_) {
    // The flag is cleared before the handler runs, so a handler that changes the field again does
    // not start with a stale one.
    wpisany_ = false;
    uruchomSlot("bZmiana", stara, wartosc_);
  } else {
    uruchomSlot("itemSelected", wartosc_, stara);
  }
}

// ---------------------------------------------------------------- remarks

PoleUwag::PoleUwag(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PoleTekstowe(rodzic, poz, rozm, KatalogTabel::instancja().definicja("WPISY").pole("UWAGI").dlugosc) {
  klasaRdzenia_ = "PoleUwag";
}

// These overrides show the item's caption instead of the stored value; for a country "PL" reads as
// "PL - Polska".
std::string PoleFormyZaplaty::PobierzZawartosc() const { return zawartosc(*this); }
std::string PoleWaluty::PobierzZawartosc() const { return zawartosc(*this); }
std::string PoleKraju::PobierzZawartosc() const { return zawartosc(*this); }
std::string PoleOznaczeniaDokumentuVAT::PobierzZawartosc() const { return zawartosc(*this); }
std::string PoleOpisuZdarzenia::PobierzZawartosc() const { return zawartosc(*this); }

namespace {
// Beyond its construction, the payment form answers by name for the due date, full settlement and
// document kind. These answers are computed from the form held at the time of the call.
Rejestracja<PoleFormyZaplaty> rForma("PoleFormyZaplaty", "PoleZwijane", "Kartoteki", [](Definicja<PoleFormyZaplaty>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ObliczTerminZaplaty", &PoleFormyZaplaty::ObliczTerminZaplaty)
      .metoda("rozliczCalosc", &PoleFormyZaplaty::rozliczCalosc)
      .metoda("rodzaj", &PoleFormyZaplaty::rodzaj);
});

Rejestracja<PoleWaluty> rWaluta("PoleWaluty", "PoleZwijane", "Kartoteki", [](Definicja<PoleWaluty>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});

Rejestracja<PoleKraju> rKraj("PoleKraju", "PoleZwijane", "Kartoteki", [](Definicja<PoleKraju>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("kodIso3166", &PoleKraju::kodIso3166);
});

// Both methods answer with the field itself (odpowiadaSoba), so calls can be chained while a form
// is being built.
Rejestracja<PoleOznaczeniaDokumentuVAT> rOzn("PoleOznaczeniaDokumentuVAT", "PoleZwijane", "Kartoteki", [](Definicja<PoleOznaczeniaDokumentuVAT>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawRodzajRejestru", &PoleOznaczeniaDokumentuVAT::ustawRodzajRejestru, odpowiadaSoba)
      .metoda("wszystkie", &PoleOznaczeniaDokumentuVAT::wszystkie, odpowiadaSoba);
});

Rejestracja<PoleTypuDokumentuWefo> rWefo("PoleTypuDokumentuWefo", "PoleZwijane", "Kartoteki", [](Definicja<PoleTypuDokumentuWefo>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});

Rejestracja<PoleOpisuZdarzenia> rOpis("PoleOpisuZdarzenia", "PoleZwijane", "Kartoteki", [](Definicja<PoleOpisuZdarzenia>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});

// Registered under PoleTekstowe, unlike the drop-downs above, since remarks have no list.
Rejestracja<PoleUwag> rUwagi("PoleUwag", "PoleTekstowe", "Kartoteki", [](Definicja<PoleUwag>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});
}  // namespace
