/*
 * Runs the field for a ledger account and the drop-down for a book column or flat-rate tax rate.
 * Setting an account loads its settings from the chart of accounts into members that scripts can
 * read. One condition text, filtr, narrows the picker's list and is applied again to an account
 * the user typed. The drop-down builds its rows once, in the constructor, and later accepts only
 * values found among them. A separate table describes the rows over which a document's amount is
 * split.
 */
#include "PolaKartotek.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/rdzen/Wybor.h"
#include "platform/rdzen/Pomocnicze.h"

// ---------------------------------------------------------------- PoleKontaKsiegowego

namespace {
// The chart's fields of one account, for the field's condition.
class PolaKonta : public ZrodloPol {
 public:
  // A condition can use only these eight names. A further one must be added in capitals, because
  // indeksPola compares against the upper-cased name.
  explicit PolaKonta(const KontoKsiegowe& k)
      : pola_{{"KONTO", Wartosc(AllTrim(k.konto))}, {"NAZWA", Wartosc(AllTrim(k.nazwa))}, {"KSIEGA", Wartosc(k.ksiega)},
              {"REJESTR", Wartosc(k.rejestr)},        {"TYP_FAKT", Wartosc(k.typFakt)},         {"NAJEM_TYP", Wartosc(k.najemTyp)},
              {"POJAZD", Wartosc(k.pojazd)},          {"OZN_VAT", Wartosc(AllTrim(k.oznVat))}} {}
  int indeksPola(std::string_view n) override {
    for (size_t i = 0; i < pola_.size(); ++i)
      if (pola_[i].first == Upper(n)) return static_cast<int>(i);
    return -1;
  }
  Wartosc pole(int i) override { return pola_[static_cast<size_t>(i)].second; }

 private:
  std::vector<std::pair<std::string, Wartosc>> pola_;
};

// The field's condition ("KSIEGA==0.AND.REJESTR==0") over the account's fields.
bool spelniaFiltr(const std::string& filtr, const KontoKsiegowe& k) {
  // A blank condition admits the account. With "KSIEGA==0.AND.REJESTR==0" an account with ksiega 7
  // and rejestr 0 fails, and one with both at zero passes.
  if (AllTrim(filtr).empty()) return true;
  PolaKonta z(k);
  return Wyrazenie::kompiluj(filtr).warunek(&z);
}
}  // namespace

PoleKontaKsiegowego::PoleKontaKsiegowego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string p)
    : PoleKarty(rodzic, poz, rozm, 20, "Wybierz konto księgowe"), plan(Upper(AllTrim(p))) {
  klasaRdzenia_ = "PoleKontaKsiegowego";
}

namespace {
// Serves both the field's picker and wybierz, so the two offer the same accounts. The caption
// joins number and name, but the value is the number alone.
std::vector<std::pair<std::string, Wartosc>> kartyKont(const std::string& filtr) {
  std::vector<std::pair<std::string, Wartosc>> lista;
  for (auto& k : PlanKont::wszystkie())
    if (spelniaFiltr(filtr, k)) lista.emplace_back(k.konto + " - " + k.nazwa, Wartosc(k.konto));
  return lista;
}
std::string brakKont() { return "W planie kont roku " + std::to_string(RokKsiegowy()) + " nie ma kont do wyboru. Konta dodasz w Kartoteki → Konta."; }
}  // namespace

std::vector<std::pair<std::string, Wartosc>> PoleKontaKsiegowego::karty() const { return kartyKont(filtr); }

std::string PoleKontaKsiegowego::brakKart() const { return brakKont(); }

// Picks an account without needing a field. With nothing to offer it shows a message and returns
// an empty string.
std::string PoleKontaKsiegowego::wybierz(Kontrolka* wlasciciel, const std::string& filtr) {
  const auto lista = kartyKont(filtr);
  if (lista.empty()) {
    Powiadomienie(brakKont());
    return {};
  }
  return AllTrim(WybierzZListy(wlasciciel, "Wybierz konto księgowe", lista, Wartosc(), "Konto księgowe").tekstLub(""));
}

// Accounts are given as text or, by callers that number them, as numbers.
std::optional<Wartosc> PoleKontaKsiegowego::normalizuj(const Wartosc& v) const {
  // Zero, like nil, means no account; another number becomes text, so 401 is stored as "401".
  // Other types are refused. Whether the account exists is checked on leaving the field, not here.
  if (v.jestLiczba()) return v.liczba().zero() ? Wartosc(std::string()) : Wartosc(StrTrim(v));
  if (v.jestTekst()) return Wartosc(AllTrim(v.tekst()));
  if (v.nil()) return Wartosc(std::string());
  return std::nullopt;
}

void PoleKontaKsiegowego::wczytajKarte() {
  // Everything is reset first, since an empty or unknown account returns early. istnieje_ then
  // stays false, which tells an account missing from the chart from one whose settings are all
  // zero.
  nKsiega = nRejestr = nTypTransakcji = nNajemTyp = 0;
  WEFO_TYP.clear();
  cOznVat.clear();
  cZdarzenie.clear();
  cNumerRej.clear();
  nBezKupP = nBezOdlP = nMaxOdl = Liczba(0);
  lKUP = TP = lSamochod = istnieje_ = false;
  aOznaczeniaSpecjalne.clear();
  std::string n = wartosc_.tekstLub("");
  if (n.empty()) return;
  auto k = PlanKont::znajdz(n);
  if (!k) return;
  istnieje_ = true;
  nKsiega = k->ksiega;
  nRejestr = k->rejestr;
  nTypTransakcji = k->typFakt;
  nNajemTyp = k->najemTyp;
  lSamochod = k->pojazd;
  cNumerRej = AllTrim(k->numerRej);
  cOznVat = AllTrim(k->oznVat);
  WEFO_TYP = k->wefoTyp;
  cZdarzenie = k->zdarzenie;
  nBezKupP = k->bezKupP;
  nBezOdlP = k->bezOdlP;
  nMaxOdl = k->maxOdl;
  lKUP = k->kup;
  TP = k->tp;
  aOznaczeniaSpecjalne = k->oznaczeniaSpecjalne;
}


// An account typed by the user must be in the chart of the year (and meet
// the field's condition); otherwise the field keeps the account it held.
void PoleKontaKsiegowego::uzytkownikOpuszcza() {
  std::string t = wartosc_.tekstLub("");
  // Unchanged text is not checked, so a document opened with an account that has since left the
  // chart keeps it. Clearing the field is allowed too.
  if (!(wartosc_ == wartoscWejscia_) && !t.empty()) {
    auto k = PlanKont::znajdz(t);
    std::string blad;
    if (!k)
      blad = "Konta " + t + " nie ma w planie kont roku " + std::to_string(RokKsiegowy()) + ".";
    else if (!spelniaFiltr(filtr, *k))
      blad = "Konta " + t + " nie można tu wybrać: rozrachunek księguje się na kontach spoza książki i rejestrów VAT.";
    if (!blad.empty()) odrzuc(blad);
  }
  PoleWybiorcze::uzytkownikOpuszcza();
}

// ---------------------------------------------------------------- PoleKsiegi

namespace {
namespace K = KolumnaKsiazki;
// The captions of the columns a document may be booked in, by logical number;
// which of them a year's form has is KolumnaKsiazki::ksiegowana's to say.
const char* opisKolumny(int k) {
  switch (k) {
    case K::Sprzedaz: return "Sprzedaż towarów i usług";
    case K::PozostalePrzychody: return "Pozostałe przychody";
    case K::Zakup: return "Zakup towarów i materiałów";
    case K::KosztyUboczne: return "Koszty uboczne zakupu";
    case K::Wynagrodzenia: return "Wynagrodzenia";
    case K::PozostaleWydatki: return "Pozostałe wydatki";
    case K::BadawczoRozwojowe: return "Koszty działalności B+R";
    default: return "";
  }
}
}  // namespace

PoleKsiegi::PoleKsiegi(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool r) : PoleZwijane(rodzic, poz, rozm), ryczalt(r) {
  klasaRdzenia_ = "PoleKsiegi";
  // The blank row stands for no choice. Its value 0 has to be in the list, because normalizuj
  // refuses a number that is not the value of a row.
  addItem("", Wartosc(0));
  for (const auto& [opis, nr] : pozycje(ryczalt)) addItem(opis, Wartosc(nr));
  wartosc_ = Wartosc(0);
}

std::vector<std::pair<std::string, int>> PoleKsiegi::pozycje(bool ryczalt) {
  std::vector<std::pair<std::string, int>> w;
  if (ryczalt) {
    auto stawki = StawkiRyczaltu::PobierzStawki();
    // Rates are numbered from 1 here. A code of 0 is passed over; it would also clash with the
    // value of the blank row.
    for (size_t i = 1; i <= stawki.size(); ++i) {
      int kod = StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(i));
      if (kod) w.emplace_back(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(kod, stawki), kod);
    }
  } else {
    // A row's value is the logical column number k, while its caption shows the number that column
    // has on the form in use. The stored value therefore does not depend on the form's numbering.
    const int wzor = FunkcjeKsiegowe::wzorKsiegi();
    for (int k = K::Sprzedaz; k <= K::BadawczoRozwojowe; ++k)
      if (K::ksiegowana(k, wzor)) w.emplace_back(std::to_string(K::numerWzoru(k, wzor)) + " - " + opisKolumny(k), k);
  }
  return w;
}

std::string PoleKsiegi::napis(bool r) { return r ? "Stawka ryczałtu" : "Kolumna PKPiR"; }

bool PoleKsiegi::koszt() const {
  int k = wartosc_.calkowitaLub(0);
  // In flat-rate mode the value is a rate code, so it must not be tested as a column even when the
  // numbers coincide.
  return !ryczalt && KolumnaKsiazki::kosztZRozbiciem(k);
}

// Numbers only; an empty value is no column.
std::optional<Wartosc> PoleKsiegi::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(0);
  if (!v.jestLiczba()) return std::nullopt;
  Wartosc n(v.calkowitaLub(0));
  // Only the value of an existing row is taken; a column the current form lacks, or a rate not
  // offered, is refused.
  for (auto& e : elementy_)
    if (e.wartosc == n) return n;
  return std::nullopt;
}

// One layout per kind of book (1 to 4), the rows a document's amount is
// split over. Counted from 2 at the first numbered row, as the column panel
// counts, the numbered rows are the columns 7, 8, 10, 11, 13 and 14 of
// FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd. Research and development (17)
// takes a whole document and has no split, so it is no row here.
const std::vector<PoleKsiegi::WierszKsiazki>& PoleKsiegi::wierszeKsiazki(int rodzaj) {
  // The flags say, in order, whether a row is numbered, belongs to income and belongs to costs.
  // The total rows carry an income or cost flag but no number, and the heading has none of the
  // three. The layouts differ only in the purchase caption.
  auto uklad = [](const char* zakup) {
    return std::vector<WierszKsiazki>{{"Podatkowa księga przychodów i rozchodów", false, false, false},
                                      {"Wartość sprzedanych towarów i usług", true, true, false},
                                      {"Pozostałe przychody", true, true, false},
                                      {"Razem przychód", false, true, false},
                                      {zakup, true, false, true},
                                      {"Koszty uboczne zakupu", true, false, true},
                                      {"Wynagrodzenia w gotówce i w naturze", true, false, true},
                                      {"Pozostałe wydatki", true, false, true},
                                      {"Razem wydatki", false, false, true}};
  };
  static const std::vector<WierszKsiazki> zwykly = uklad("Zakup towarów handlowych i materiałów");
  static const std::vector<WierszKsiazki> czwarty = uklad("Zakup materiałów (surowców) i towarów handlowych");
  // A kind other than 4 gets the ordinary layout, with no check of the range.
  return rodzaj == 4 ? czwarty : zwykly;
}

// Gives nested arrays: kinds, then rows, then cells. A kind is known by its position alone, so
// none may be skipped. The sales row comes out as its caption, true, true, false.
Wartosc PoleKsiegi::typKsiazki() {
  Tablica rodzaje;
  for (int rodzaj = 1; rodzaj <= kRodzajeKsiazki; ++rodzaj) {
    Tablica wiersze;
    bool naglowek = true;
    for (const auto& w : wierszeKsiazki(rodzaj)) {
      // The heading row is its caption alone.
      if (naglowek) wiersze.push_back(Wartosc::tablica({Wartosc(w.opis)}));
      else wiersze.push_back(Wartosc::tablica({Wartosc(w.opis), Wartosc(w.numerowana), Wartosc(w.przychod), Wartosc(w.koszt)}));
      naglowek = false;
    }
    rodzaje.push_back(Wartosc(std::move(wiersze)));
  }
  return Wartosc(std::move(rodzaje));
}

namespace {
// Setting filtr does not recheck the account already held; the condition acts on the next picker
// list or when changed text is left. Rekord is an array with the field's value as its single
// element.
Rejestracja<PoleKontaKsiegowego> rKonto("PoleKontaKsiegowego", "PoleWybiorcze", "Kartoteki", [](Definicja<PoleKontaKsiegowego>& d) {
  using P = PoleKontaKsiegowego;
  d.konstruktor([](Argumenty a) {
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""));
   })
      .metoda("UstawDana", [](P& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("ustawFiltr", [](P& p, Argumenty a) { p.filtr = arg(a, 0).tekstLub(""); return ja(p); })
      .pole("filtr", &P::filtr)
      .odczyt("nKsiega", &P::nKsiega)
      .odczyt("nRejestr", &P::nRejestr)
      .odczyt("nTypTransakcji", &P::nTypTransakcji)
      .odczyt("nNajemTyp", &P::nNajemTyp)
      .odczyt("WEFO_TYP", &P::WEFO_TYP)
      .odczyt("cOznVat", &P::cOznVat)
      .odczyt("cZdarzenie", &P::cZdarzenie)
      .odczyt("cNumerRej", &P::cNumerRej)
      .odczyt("nBezKupP", &P::nBezKupP)
      .odczyt("nBezOdlP", &P::nBezOdlP)
      .odczyt("nMaxOdl", &P::nMaxOdl)
      .odczyt("lKUP", &P::lKUP)
      .odczyt("TP", &P::TP)
      .odczyt("lSamochod", &P::lSamochod)
      .pole("Rekord", [](P& p) { return Wartosc::tablica({p.PobierzDana()}); });
});

Rejestracja<PoleKsiegi> rKsiega("PoleKsiegi", "PoleZwijane", "Kartoteki", [](Definicja<PoleKsiegi>& d) {
  d.konstruktor([](Argumenty a) {
     // Without a fourth argument the field lists book columns, not flat rates.
     return Nowy<PoleKsiegi>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).logicznaLub(false));
   })
      .metoda("koszt", &PoleKsiegi::koszt)
      .metodaKlasy("napis", &PoleKsiegi::napis)
      .metodaKlasy("typKsiazki", &PoleKsiegi::typKsiazki);
});
}  // namespace
