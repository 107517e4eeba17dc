/*
 * Builds the card-file windows and three small dialogs of the desktop program. An OpisKartoteki
 * describes one table: its fields, their checks and the callbacks that load, save and delete a
 * card. Kartoteka makes a searchable, sortable list from it and EdycjaKartoteki a form, both in
 * the order of `pola`, whose first field serves as the card's key. In the form WypelnijPola
 * remembers the key the card came in under, PolaWypelnione compares the typed key with it, and
 * ZapiszZmiany hands it to the save callback. The dialogs are made through `utworz`, which builds
 * their controls after construction, and the static registrations at the end let card files be
 * made by class name.
 */
#include "OknaPulpitu.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/Odczyty.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/kartoteki/EdycjaPojazdu.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"

namespace {
const char* kModul = "Pulpit";

// The form's fields from the top: one row per field, 30 apart.
constexpr int kWiersz = 30, kGora = 45;

// The action runs inside the event boundary however the button is pressed.
std::shared_ptr<PrzyciskZIkona> przycisk(Kontrolka* rodzic, Punkt p, const std::string& napis, std::function<void()> f) {
  auto b = Nowy<PrzyciskZIkona>(rodzic, p, Rozmiar{100, 26}, napis);
  // The event is named after the caption, for example "przycisk OK", and the slot is set before
  // the button is created.
  b->ustawSlot("activate", zdarzenie("przycisk " + napis, std::move(f)));
  b->create();
  return b;
}

// Captions take x from 10 to 165, so the fields placed at 170 start 5 to the right of them.
void etykieta(Kontrolka* rodzic, int y, const std::string& t) { Nowy<Napis>(rodzic, Punkt{10, y}, t, Rozmiar{155, 20})->create(); }

// The type letter comes from the table's definition in the catalogue, not from the description, so
// a field named in a description has to exist in that table.
char typPola(const OpisKartoteki& o, const PoleKartoteki& p) { return KatalogTabel::instancja().definicja(o.tabela).pole(p.pole).typ; }

// What a column shows of a field.
Wartosc pokazPole(const PoleKartoteki& p, char typ) {
  // FieldGet is given only a field name, so the value is that of the current record of the area
  // selected at that moment.
  Wartosc w = FieldGet(p.pole);
  if (!p.wybory.empty() || p.wyboryFirmy) {
    // The first item with the stored number gives the caption. With "przelew" as 1 and "gotówka"
    // as 2, a stored 2 shows "gotówka", a 5 shows "5", and a 0 or an empty field shows blank
    // because no item has that number.
    for (const auto& [napis, n] : p.pozycje())
      if (w.calkowitaLub(0) == n) return Wartosc(napis);
    // A number the list does not know is shown as it is.
    return w.calkowitaLub(0) ? Wartosc(StrTrim(w)) : Wartosc("");
  }
  if (typ == 'C') return Wartosc(AllTrim(w.tekstLub("")));
  return w;
}
}  // namespace

// The body does nothing: the registrations are static objects at the end of this file. A call to
// this function still makes a linker take this object file out of a static library, and the
// registrations come with it.
void ZarejestrujOknaPulpitu() {}

namespace {
using skroty::T;

// A Polish postal code is "00-000"; abroad any form is kept.
std::string sprawdzKodPocztowy(const Wartosc& w, const PoleFormy& pole) { return KodPocztowy::sprawdz(T(w), T(pole("KRAJ"))); }

// The card file refuses it too; here the focus goes to the field.
std::string sprawdzNip(const Wartosc& w, const PoleFormy&) { return T(w).empty() ? "" : NIP::sprawdzKrajowy(T(w)); }

// Only a number below zero is refused; zero days and a field without a number pass.
std::string sprawdzTermin(const Wartosc& w, const PoleFormy&) {
  return w.jestLiczba() && w.liczba().mantysa() < 0 ? "Termin płatności nie może być ujemny." : "";
}

// The fields the entry reads from a partner's card name other cards: those must be on file.
std::string sprawdzForme(const Wartosc& w, const PoleFormy&) {
  std::string f = T(w);
  if (f.empty() || FormyZaplaty::znajdz(f)) return "";
  return "Formy płatności \"" + f + "\" nie ma w kartotece (Kartoteki → Formy płatności).";
}

// An empty account passes, so a partner's card may go without one. The message names the
// accounting year, because it is that year's chart the user has to complete.
std::string sprawdzKonto(const Wartosc& w, const PoleFormy&) {
  std::string k = T(w);
  if (k.empty() || PlanKont::znajdz(k)) return "";
  return "Konta " + k + " nie ma w planie kont roku " + std::to_string(RokKsiegowy()) + " (Kartoteki → Konta).";
}

// An unset column reaches the rule as 0, the number of the blank item that kolumnyKsiegi puts
// first.
std::string sprawdzKolumne(const Wartosc& w, const PoleFormy&) { return FunkcjeKsiegowe::sprawdzKolumne(w.calkowitaLub(0)); }

// The book's columns and the lump-sum rates of the year by their captions: a
// chart may hold both (a return from the lump sum to the book).
std::vector<std::pair<std::string, int>> kolumnyKsiegi() {
  // The blank item with 0 comes first so that an account can be left without a column.
  std::vector<std::pair<std::string, int>> w = {{"", 0}};
  // The list for `false` goes in before the list for `true`. pokazPole and the drop-down work by
  // number, so a number standing in both lists would be shown under the caption that comes first.
  for (bool ryczalt : {false, true})
    for (auto& p : PoleKsiegi::pozycje(ryczalt)) w.push_back(std::move(p));
  return w;
}

std::vector<std::pair<std::string, int>> rodzajeRejestru() {
  std::vector<std::pair<std::string, int>> w;
  // Both ends are included, which gives eight items. Each caption carries its own number, and it
  // is the number that is stored, not the item's place in the list.
  for (int n = 0; n <= 7; ++n) w.emplace_back(PoleRejestru::nazwa(n), n);
  return w;
}

// Case does not matter here: "EUR" and "eur" pass, while "EU", "EU1" and an empty text are
// refused. The cast to unsigned char is needed because std::isalpha is undefined for negative char
// values.
std::string sprawdzKodWaluty(const Wartosc& w, const PoleFormy&) {
  std::string k = T(w);
  bool dobry = k.size() == 3;
  for (char c : k) dobry = dobry && std::isalpha(static_cast<unsigned char>(c));
  return dobry ? "" : "Kod waluty to trzy litery, np. EUR.";
}

// A partner's default currency may be left empty.
std::string sprawdzWalutyKontrahenta(const Wartosc& w, const PoleFormy& p) { return T(w).empty() ? "" : sprawdzKodWaluty(w, p); }
}  // namespace

// Built on the first call and kept until the program ends, so references to it stay valid. The
// members are given by position: after the fields come the existence test, load, save and delete,
// then the noun for the delete question, the shared field and its question. A member left out in
// the middle needs `{}` to hold its place, or the later ones shift.
const OpisKartoteki& OpisKontrahentow() {
  static const OpisKartoteki o{
      "KLIENT",
      "Kontrahenci",
      "Kontrahent",
      {{"NAZWA_SKR", "Nazwa skrócona", 20, true},
       {"NAZWA_PEL", "Nazwa pełna", 40},
       {"NIP", "NIP", 14, false, {}, sprawdzNip},
       {"ADRES", "Adres", 30},
       {"KOD", "Kod pocztowy", 8, false, {}, sprawdzKodPocztowy},
       {"MIASTO", "Miejscowość", 20},
       {"KRAJ", "Kraj", 12},
       {"FORMA_P", "Forma płatności", 12, false, {}, sprawdzForme},
       {"KONTO", "Konto", 10, false, {}, sprawdzKonto},
       {"ZDARZENIE", "Opis zdarzenia", 30},
       {"WALUTA", "Waluta", 6, false, {}, sprawdzWalutyKontrahenta, true}},
      [](const std::string& k) { return KartotekaKlientow::znajdz(k).has_value(); },
      [](const std::string& klucz) {
        // A key that is not on file gives an empty card, not an error.
        Kontrahent k = KartotekaKlientow::znajdz(klucz).value_or(Kontrahent{});
        // Each field listed above needs an entry under the same name, because WypelnijPola throws
        // when one is missing. The NIP is shown with its country code in front: code "DE" and
        // number "123" appear as "DE123".
        return std::map<std::string, Wartosc>{{"NAZWA_SKR", Wartosc(k.nazwaSkr)}, {"NAZWA_PEL", Wartosc(k.nazwaPel)},
                                              {"NIP", Wartosc(k.nipKod + k.nip)},     {"ADRES", Wartosc(k.adres)},
                                              {"KOD", Wartosc(k.kod)},                {"MIASTO", Wartosc(k.miasto)},
                                              {"KRAJ", Wartosc(k.kraj)},              {"FORMA_P", Wartosc(k.formaZaplaty)},
                                              {"KONTO", Wartosc(k.konto)},            {"ZDARZENIE", Wartosc(k.zdarzenie)},
                                              {"WALUTA", Wartosc(k.waluta)}};
      },
      [](const std::string& klucz, const PoleFormy& pole) {
        // The fields the form does not show stay as the card has them.
        Kontrahent k = klucz.empty() ? Kontrahent{} : KartotekaKlientow::znajdz(klucz).value_or(Kontrahent{});
        // Compared with the stored code and number joined, the way the load callback showed them,
        // so this has to happen before either is overwritten below.
        std::string nip = T(pole("NIP"));
        // The country code follows a changed NIP, as the card file derives it.
        if (nip != k.nipKod + k.nip) k.krajKod.clear();
        k.nazwaSkr = T(pole("NAZWA_SKR"));
        k.nazwaPel = T(pole("NAZWA_PEL"));
        // The form's NIP already holds prefix and number in one text, and all of it goes into
        // `nip`. With the old prefix kept, "DE123" would read "DEDE123" the next time the two are
        // joined.
        k.nipKod.clear();
        k.nip = nip;
        k.adres = T(pole("ADRES"));
        k.kod = T(pole("KOD"));
        k.miasto = T(pole("MIASTO"));
        k.kraj = T(pole("KRAJ"));
        k.formaZaplaty = T(pole("FORMA_P"));
        k.konto = T(pole("KONTO"));
        k.zdarzenie = T(pole("ZDARZENIE"));
        k.waluta = T(pole("WALUTA"));
        // `klucz` is the short name the card was opened under and `k.nazwaSkr` the one typed now.
        // They differ when the user renames the partner, and `klucz` is empty for a new or cloned
        // card.
        KartotekaKlientow::zapisz(k, klucz);
      },
      [](const std::string& k) { KartotekaKlientow::usun(k); },
      "kontrahenta",
      "NIP",
      [](const std::string& nip, const std::string& kluczWejscia, const std::string& klucz) -> std::string {
        auto inny = KartotekaKlientow::innyZTymNIP(nip, kluczWejscia);
        // No question when no other card has the number, nor when the card found bears the very
        // key this form is about to save under.
        if (!inny || inny->nazwaSkr == klucz) return "";
        return "Kontrahent " + inny->nazwaSkr + " ma już NIP " + nip + ". Czy zapisać drugą kartę z tym numerem?";
      }};
  return o;
}

// The column list is given as the function kolumnyKsiegi itself, so its items are not frozen in
// this static description, while the register kinds are a fixed list made once. The account number
// is the key and the name is required as well.
const OpisKartoteki& OpisKont() {
  static const OpisKartoteki o{
      "KONTA",
      "Konta",
      "Konto",
      {{"KONTO", "Konto", 12, true},
       {"NAZWA", "Nazwa", 40, true},
       {"KONTO_KS", "Konto księgowe", 14},
       {"KSIEGA", "Kolumna księgi", 24, false, {}, sprawdzKolumne, false, kolumnyKsiegi},
       {"REJESTR", "Rejestr VAT", 24, false, rodzajeRejestru()}},
      [](const std::string& k) { return PlanKont::znajdz(k).has_value(); },
      [](const std::string& klucz) {
        // An unknown account gives a blank card, as for partners.
        KontoKsiegowe k = PlanKont::znajdz(klucz).value_or(KontoKsiegowe{});
        return std::map<std::string, Wartosc>{{"KONTO", Wartosc(k.konto)},   {"NAZWA", Wartosc(k.nazwa)},
                                              {"KONTO_KS", Wartosc(k.kontoKs)}, {"KSIEGA", Wartosc(k.ksiega)},
                                              {"REJESTR", Wartosc(k.rejestr)}};
      },
      [](const std::string& klucz, const PoleFormy& pole) {
        // Starting from the stored account keeps what the form does not show. A new or cloned
        // account comes with an empty key and starts blank, so a clone takes over only the fields
        // visible in the form.
        KontoKsiegowe k = klucz.empty() ? KontoKsiegowe{} : PlanKont::znajdz(klucz).value_or(KontoKsiegowe{});
        k.konto = T(pole("KONTO"));
        k.nazwa = T(pole("NAZWA"));
        k.kontoKs = T(pole("KONTO_KS"));
        // The drop-down yields the number of the chosen item; an empty choice is saved as 0, which
        // means no column.
        k.ksiega = static_cast<int>(pole("KSIEGA").calkowitaLub(0));
        k.rejestr = static_cast<int>(pole("REJESTR").calkowitaLub(0));
        PlanKont::zapisz(k, 0, klucz);
      },
      [](const std::string& k) { PlanKont::usun(k); },
      "konto"};
  return o;
}

// The name is the key. The payment document is stored as 1 for "przelew" or 2 for "gotówka", and
// these numbers must not be reused for another meaning while cards hold them.
const OpisKartoteki& OpisFormPlatnosci() {
  static const OpisKartoteki o{
      "FORMYPL",
      "Formy płatności",
      "Forma płatności",
      {{"NAZWA", "Nazwa", 20, true},
       {"DOKUMENT", "Dokument zapłaty", 12, false, {{"przelew", 1}, {"gotówka", 2}}},
       {"TERMIN", "Termin (dni)", 8, false, {}, sprawdzTermin},
       {"CALOSC", "Zapłata w całości", 8}},
      [](const std::string& k) { return FormyZaplaty::znajdz(k).has_value(); },
      [](const std::string& klucz) {
        FormaZaplaty f = FormyZaplaty::znajdz(klucz).value_or(FormaZaplaty{});
        return std::map<std::string, Wartosc>{
            {"NAZWA", Wartosc(f.nazwa)}, {"DOKUMENT", Wartosc(f.dokument)}, {"TERMIN", Wartosc(f.termin)}, {"CALOSC", Wartosc(f.calosc)}};
      },
      [](const std::string& klucz, const PoleFormy& pole) {
        // The card is made from the form alone, by position, without reading the stored one first.
        // A member added to FormaZaplaty and not given here would be saved with its default value.
        FormyZaplaty::zapisz({T(pole("NAZWA")), pole("DOKUMENT").calkowitaLub(0), pole("TERMIN").calkowitaLub(0),
                              pole("CALOSC").logicznaLub(false)},
                             klucz);
      },
      [](const std::string& k) { FormyZaplaty::usun(k); },
      "formę płatności"};
  return o;
}

// The code is the key and is marked as capital letters, so PolaWypelnione looks for a duplicate of
// "eur" as "EUR".
const OpisKartoteki& OpisWalut() {
  static const OpisKartoteki o{
      "WALUTY",
      "Waluty",
      "Waluta",
      {{"KOD", "Kod", 6, true, {}, sprawdzKodWaluty, true}, {"NAZWA", "Nazwa", 40, true}},
      [](const std::string& k) { return Waluty::istnieje(k); },
      [](const std::string& klucz) {
        // The code shown is the key itself in capitals, so only the name has to be looked up.
        return std::map<std::string, Wartosc>{{"KOD", Wartosc(Upper(klucz))}, {"NAZWA", Wartosc(Waluty::nazwa(klucz))}};
      },
      [](const std::string& klucz, const PoleFormy& pole) { Waluty::zapisz(T(pole("KOD")), T(pole("NAZWA")), klucz); },
      [](const std::string& k) { Waluty::usun(k); },
      "walutę"};
  return o;
}

namespace {
// The rate is in effect required although its field is not marked so: an empty value, zero and a
// negative number are all refused here.
std::string sprawdzKurs(const Wartosc& w, const PoleFormy&) {
  return w.jestLiczba() && w.liczba() > Liczba(0) ? "" : "Kurs musi być większy od zera.";
}
// Any letter case is accepted, since the source is compared in capitals and saved in capitals too.
std::string sprawdzZrodlo(const Wartosc& w, const PoleFormy&) {
  std::string z = Upper(T(w));
  return z == ZrodloNBP || z == ZrodloEBC ? "" : "Źródło kursu to NBP albo EBC.";
}
}  // namespace

// A rate is known by source, currency and day: no single key to refuse a second one by.
const OpisKartoteki& OpisKursow() {
  // The two empty callbacks change how the shared code behaves. Without an existence test
  // PolaWypelnione skips the duplicate check, and without a load WypelnijPola copies the list's
  // row. No delete is given either, so Kartoteka::usun returns before asking anything.
  static const OpisKartoteki o{"KURSY", "Kursy walut", "Kurs waluty",
                               {{"WALUTA", "Waluta", 6, true, {}, sprawdzKodWaluty, true},
                                {"DATA", "Data", 10, true},
                                {"KURS", "Kurs", 12, false, {}, sprawdzKurs},
                                {"NUMER", "Numer tabeli", 16},
                                {"ZRODLO", "Źródło", 6, true, {}, sprawdzZrodlo, true}},
                               {},
                               {},
                               [](const std::string&, const PoleFormy& pole) {
                                 // A rate is replaced by source, currency and day.
                                 KursWaluty k;
                                 // Source and currency are part of what identifies a rate and
                                 // their checks accept small letters, so both are put in capitals;
                                 // otherwise "nbp" and "NBP" would be two different sources.
                                 k.zrodlo = Upper(T(pole("ZRODLO")));
                                 k.waluta = Upper(T(pole("WALUTA")));
                                 k.data = pole("DATA").dataLub();
                                 k.kurs = pole("KURS").liczbaLub(Liczba(0));
                                 k.numer = T(pole("NUMER"));
                                 Kursy::magazyn()->zapisz({k});
                               }};
  return o;
}

namespace {
// Pojazdy::rodzaje gives number then caption, while a choice list wants caption then number, so
// the pair is turned round.
std::vector<std::pair<std::string, int>> rodzajePojazdow() {
  std::vector<std::pair<std::string, int>> w;
  for (const auto& [n, t] : Pojazdy::rodzaje()) w.emplace_back(t, n);
  return w;
}
}  // namespace

// The vehicle card's own editor keeps its rules; the list shows the cards.
const OpisKartoteki& OpisPojazdow() {
  // Load and save are left empty because KartotekaPojazdow opens EdycjaPojazdu instead of the
  // general form. EdycjaKartoteki must not be used with this description: its ZapiszZmiany would
  // call an empty std::function, which throws.
  static const OpisKartoteki o{"POJAZD",
                               "Pojazdy",
                               "Pojazd",
                               {{"NUMER_REJ", "Numer rejestracyjny", 15, true, {}, nullptr, true},
                                {"MARKA", "Marka i model", 25},
                                {"RODZAJ", "Rodzaj pojazdu", 30, true, rodzajePojazdow()},
                                {"KIEROWCA", "Kierowca", 25}},
                               [](const std::string& k) { return Pojazdy::znajdz(k).has_value(); },
                               {},
                               {},
                               [](const std::string& k) { Pojazdy::usun(k); },
                               "pojazd"};
  return o;
}

// Zero and an empty distance pass; only a number below zero is refused.
std::string sprawdzOdleglosc(const Wartosc& w, const PoleFormy&) {
  return w.jestLiczba() && w.liczba() < Liczba(0) ? "Odległość trasy nie może być ujemna." : "";
}

// The route's description text is its key, so correcting the text renames the route. The save
// callback therefore gets the old text in `klucz` beside the new one from the form.
const OpisKartoteki& OpisTras() {
  static const OpisKartoteki o{"TRASY",
                               "Trasy przejazdów",
                               "Trasa przejazdu",
                               {{"OPIS", "Opis trasy", 40, true}, {"ODLEGLOSC", "Odległość (km)", 12, false, {}, sprawdzOdleglosc}},
                               [](const std::string& k) { return TrasyPrzejazdow::znajdz(k).has_value(); },
                               [](const std::string& klucz) {
                                 Trasa t = TrasyPrzejazdow::znajdz(klucz).value_or(Trasa{});
                                 return std::map<std::string, Wartosc>{{"OPIS", Wartosc(t.opis)}, {"ODLEGLOSC", Wartosc(t.odleglosc)}};
                               },
                               [](const std::string& klucz, const PoleFormy& pole) {
                                 // Description and distance are given by position, and a distance
                                 // left empty is saved as zero.
                                 TrasyPrzejazdow::zapisz({T(pole("OPIS")), pole("ODLEGLOSC").liczbaLub(Liczba(0))}, klucz);
                               },
                               [](const std::string& k) { TrasyPrzejazdow::usun(k); },
                               "trasę"};
  return o;
}

// The purpose has no data besides its text, which is also its key, so loading a card only hands
// the key back as the field's value.
const OpisKartoteki& OpisCelowWyjazdu() {
  static const OpisKartoteki o{"CELEWYJ",
                               "Cele wyjazdów",
                               "Cel wyjazdu",
                               {{"OPIS", "Cel wyjazdu", 40, true}},
                               [](const std::string& k) { return CeleWyjazdow::istnieje(k); },
                               [](const std::string& klucz) { return std::map<std::string, Wartosc>{{"OPIS", Wartosc(klucz)}}; },
                               [](const std::string& klucz, const PoleFormy& pole) { CeleWyjazdow::zapisz(T(pole("OPIS")), klucz); },
                               [](const std::string& k) { CeleWyjazdow::usun(k); },
                               "cel wyjazdu"};
  return o;
}

// The cards are known by PESEL, which the card file keeps unique; the share
// shown is the accounting month's.
const OpisKartoteki& OpisWspolnikow() {
  // One description for each month, because the share's field name and caption depend on it. A
  // std::map does not move its elements when others are added, so references returned earlier stay
  // valid after the month changes.
  static std::map<int, OpisKartoteki> opisy;
  // A month outside 1 to 12 is brought to the nearest end, so 0 gives month 1 and the field name
  // below stays within UDZIAL01 to UDZIAL12.
  const int m = std::clamp(MiesiacKsiegowy(), 1, 12);
  auto it = opisy.find(m);
  if (it != opisy.end()) return it->second;
  char pole[] = "UDZIAL00";
  // The two zeros at positions 6 and 7 are replaced by the month's digits: month 7 gives UDZIAL07
  // and month 11 gives UDZIAL11. The description copies the text into a string, so the local array
  // may go out of scope.
  pole[6] = static_cast<char>('0' + m / 10);
  pole[7] = static_cast<char>('0' + m % 10);
  return opisy
      .emplace(m, OpisKartoteki{"WSPOLNIK",
                                "Wspólnicy",
                                "Wspólnik",
                                {{"PESEL", "PESEL", 12},
                                 {"NAZWISKO", "Nazwisko", 22},
                                 {"IMIE", "Imię", 16},
                                 {"KOD_T_UB", "Kod tytułu ubezpieczenia", 10},
                                 {pole, "Udział w " + MiesiacWPrzypadku(m, Przypadek::Miejscownik), 10}},
                                {},
                                {},
                                {},
                                [](const std::string& pesel) { Wspolnicy::usun(Wspolnicy::znajdz(pesel)); },
                                "wspólnika"})
      .first->second;
}

// ---- card files

EdycjaKartoteki::EdycjaKartoteki(const OpisKartoteki& o)
    : OknoEdycji(nullptr, {480, kGora + kWiersz * static_cast<int>(o.pola.size()) + 50}), opis_(o) {}

// Makes one row for each described field, from the top down; y grows upwards, so each next row
// subtracts 30. In a drawing area 245 high, five fields stand at 200, 170, 140, 110 and 80.
void EdycjaKartoteki::TworzPola() {
  rozmiarPol(static_cast<int>(opis_.pola.size()));
  int y = drawingArea()->currentSize().wys - kGora;
  // Slots run on from Klucz in the order of `pola`. The other methods find a control through
  // slotPola(i), so this loop must not skip a field or change the order.
  int slot = Klucz;
  for (const auto& p : opis_.pola) {
    etykieta(drawingArea(), y, p.etykieta);
    const PoleTabeli& t = KatalogTabel::instancja().definicja(opis_.tabela).pole(p.pole);
    std::shared_ptr<::Pole> f;
    // A list of choices goes before the table's type: a numeric field with choices becomes a
    // drop-down, not a number field. Lists given as a function get the wider control, 290 instead
    // of 160.
    if (!p.wybory.empty() || p.wyboryFirmy) {
      auto z = Nowy<PoleZwijane>(drawingArea(), Punkt{170, y}, Rozmiar{p.wyboryFirmy ? 290 : 160, 20});
      for (const auto& [napis, n] : p.pozycje()) z->addItem(napis, Wartosc(n));
      f = z;
    } else if (t.typ == 'L') {
      f = Nowy<PoleZaznaczenia>(drawingArea(), Punkt{170, y}, "", Rozmiar{20, 20});
    } else if (t.typ == 'D') {
      f = Nowy<PoleDaty>(drawingArea(), Punkt{170, y});
    } else if (t.typ == 'N') {
      auto l = Nowy<PoleLiczby>(drawingArea(), Punkt{170, y}, Rozmiar{80, 20});
      // The table's length counts the decimal point and the decimals too. A field of length 8 with
      // 2 decimals leaves 8 - 3 = 5 digits before the point; without decimals all 8 are left.
      l->Ustaw(t.dlugosc - (t.miejsca ? t.miejsca + 1 : 0), t.miejsca);
      f = l;
    } else {
      // The width is 60 plus 6 for each character, at most 290: 20 characters give 180, while 40
      // would give 300 and are cut to 290. What can be typed is limited separately, by the field's
      // length in the table.
      f = Nowy<PoleTekstowe>(drawingArea(), Punkt{170, y}, Rozmiar{std::min(290, 60 + p.szerokosc * 6), 20}, t.dlugosc);
    }
    f->etykieta = p.etykieta;
    f->nazwa = p.pole;
    if (p.wymagane) f->wymagane();
    f->create();
    ustawPole(slot++, f);
    y -= kWiersz;
  }
  if (Pole(Klucz)) Pole(Klucz)->setInputFocus();
}

void EdycjaKartoteki::WypelnijPola() {
  // Without a record there is no card to show, so the fields are left alone and kluczWejscia_
  // keeps its value.
  if (!Rekord) return;
  // The list's row gives the card's key; the card itself comes from its card file.
  std::string klucz = AllTrim(WorkSpace->wartoscPola(opis_.pola[0].pole).tekstLub(""));
  // Values by field name, filled from the card file or from the list's row; the loop below treats
  // both the same.
  std::map<std::string, Wartosc> karta;
  if (opis_.wczytaj) {
    karta = opis_.wczytaj(klucz);
  } else {
    // A table without a card of one key (rates): the list's row as it stands.
    for (const auto& p : opis_.pola) karta[p.pole] = WorkSpace->wartoscPola(p.pole);
  }
  for (size_t i = 0; i < opis_.pola.size(); ++i) {
    auto it = karta.find(opis_.pola[i].pole);
    // A field the description lists but its load callback does not give is a mistake in the
    // program. Shown as blank instead, it would be written over the stored value at the next save.
    if (it == karta.end()) throw BladProgramu("Kartoteka " + opis_.tabela + " nie podaje pola " + opis_.pola[i].pole + ".");
    // A stored number the list does not offer stays on the card, shown as it is.
    if (auto* z = PoleJako<PoleZwijane>(slotPola(i)); z && opis_.pola[i].wyboryFirmy) {
      bool znany = false;
      for (const auto& e : z->elementy()) znany = znany || e.wartosc == Wartosc(it->second.calkowitaLub(0));
      if (!znany) z->addItem(StrTrim(it->second), Wartosc(it->second.calkowitaLub(0)));
    }
    // Comes after the missing item has been added, so the drop-down already holds the number it is
    // asked to show.
    PoleJako<::Pole>(slotPola(i))->UstawDana(it->second);
  }
  // A clone gets an empty entry key: it is saved as a new card, and keeping the original's key is
  // refused as a duplicate.
  kluczWejscia_ = lKlonowanie ? "" : klucz;
}

// Returns what the control holds now, saved or not. The field checks and the save callbacks read
// the form through this method by field name, and a name the form does not have throws instead of
// giving an empty value.
Wartosc EdycjaKartoteki::wartosc(const std::string& pole) const {
  for (size_t j = 0; j < opis_.pola.size(); ++j)
    if (opis_.pola[j].pole == pole) return PoleJako<::Pole>(slotPola(j))->PobierzDana();
  throw BladProgramu("Formularz kartoteki " + opis_.tabela + " nie ma pola " + pole + ".");
}

// Checks required fields and each field's own rule from the top, then a duplicate key, and last
// the question about a shared value, so the user is asked only about a form that is otherwise in
// order. The first failure stops the check and leads back to its field.
bool EdycjaKartoteki::PolaWypelnione() {
  for (size_t i = 0; i < opis_.pola.size(); ++i) {
    const auto& p = opis_.pola[i];
    int slot = slotPola(i);
    Wartosc w = PoleJako<::Pole>(slot)->PobierzDana();
    // Text made only of spaces counts as empty; other types are judged by `pusta()`.
    if (p.wymagane && (w.jestTekst() ? AllTrim(w.tekst()).empty() : w.pusta())) {
      NieprawidlowePole("Pole \"" + p.etykieta + "\" musi być wypełnione.", slot);
      return false;
    }
    if (p.sprawdz) {
      // The check also gets a reader for the rest of the form, which is how the postal code rule
      // sees the country typed in KRAJ.
      if (std::string blad = p.sprawdz(w, [this](const std::string& n) { return wartosc(n); }); !blad.empty()) {
        NieprawidlowePole(blad, slot);
        return false;
      }
    }
  }
  std::string klucz = AllTrim(PoleJako<::Pole>(Klucz)->PobierzDana().tekstLub(""));
  // The key is compared and looked up in capitals, as ZapiszZmiany remembers it. Otherwise "eur"
  // typed over "EUR" would count as a changed key.
  if (opis_.pola[0].wielkieLitery) klucz = Upper(klucz);
  // An unchanged key is not looked up, because the card would find itself. A new card has an empty
  // entry key, so whatever key is typed is looked up.
  if (opis_.istnieje && klucz != kluczWejscia_ && opis_.istnieje(klucz)) {
    NieprawidlowePole(opis_.pola[0].etykieta + " \"" + klucz + "\" już jest w kartotece.", Klucz);
    return false;
  }
  // A second card of one taxpayer is allowed (a branch), but only when the user says so.
  for (size_t i = 0; i < opis_.pola.size(); ++i) {
    // Only the field named in `poleWspolne` can lead to a question, and only where the description
    // supplies one, as the partners' NIP does.
    if (!opis_.pytanieOWspolne || opis_.pola[i].pole != opis_.poleWspolne) continue;
    std::string w = AllTrim(PoleJako<::Pole>(slotPola(i))->PobierzDana().tekstLub(""));
    // An empty value is not shared with anyone, so it raises no question. For a clone no card is
    // left out of the search, and the original's number is noticed too.
    std::string pytanie = w.empty() ? "" : opis_.pytanieOWspolne(w, lKlonowanie ? "" : kluczWejscia_, klucz);
    if (!pytanie.empty() && !Pytanie(pytanie)) {
      Pole(slotPola(i))->setInputFocus();
      return false;
    }
  }
  return true;
}

// Returns false when the card file refuses the card, with its reason shown. Only BladUzytkownika
// is handled here; other exceptions pass on to the caller.
bool EdycjaKartoteki::ZapiszZmiany() {
  // The card file's own save: its rules, its lock, nothing left half-written.
  try {
    // The key from before editing goes with the new values, so the callback can tell a renamed
    // card from a new one.
    opis_.zapisz(kluczWejscia_, [this](const std::string& n) { return wartosc(n); });
  } catch (const BladUzytkownika& b) {
    Niepowodzenie(b.pelnyOpis());
    return false;
  }
  // From now on the card is known by its new key. Without this a second save from the same window
  // would still refer to the old key, or take a card just added for a new one.
  kluczWejscia_ = AllTrim(wartosc(opis_.pola[0].pole).tekstLub(""));
  if (opis_.pola[0].wielkieLitery) kluczWejscia_ = Upper(kluczWejscia_);
  return true;
}

Kartoteka::Kartoteka(const OpisKartoteki& o) : Plan(nullptr), opis_(o) {}

// The search row above the list.
constexpr int kWierszSzukania = 28;

// Builds the window from the top: search field, list, columns, then buttons. It returns false with
// nothing added when Init fails. Sorting comes last because it refreshes the finished list.
bool Kartoteka::otworz() {
  if (!Init({720, 420}, opis_.tytul, ZrodloObszaru::otworz(opis_.tabela))) return false;
  auto& p = *Przegladarka_;
  Rozmiar r = drawingArea()->currentSize();
  lSzukaj_ = Nowy<Napis>(drawingArea(), Punkt{10, r.wys - 24}, "Szukaj", Rozmiar{60, 20});
  lSzukaj_->create();
  pSzukaj = Nowy<PoleTekstowe>(drawingArea(), Punkt{75, r.wys - 24}, Rozmiar{260, 20}, 60);
  pSzukaj->etykieta = "Szukaj";
  // The filter follows the typed text: each change the field reports passes it to szukaj, and an
  // empty field brings the whole list back.
  pSzukaj->ustawSlot("bZmiana", UtworzBlok([this](Argumenty a) {
                       szukaj(arg(a, 0).tekstLub(""));
                       return Wartosc();
                     }));
  pSzukaj->create();
  // The list gives up 36 and the 28 of the search row: an area 420 high leaves 356.
  // drawingAreaResize uses the same sum, and the two have to change together.
  p.setSize({r.szer, r.wys - 36 - kWierszSzukania});
  // A header reports its column counted from 1, which is what sortuj takes.
  p.ustawSlot("headerSelected", UtworzBlok([this](Argumenty a) {
                sortuj(arg(a, 0).calkowitaLub(1));
                return Wartosc();
              }));
  for (const auto& f : opis_.pola) {
    char typ = typPola(opis_, f);
    // A column is never narrower than its title, so no title is cut.
    int szer = std::max(f.szerokosc, static_cast<int>(Len(f.etykieta)) + 1);
    // The block keeps a reference to the field's description, so `opis_.pola` must not be changed
    // while the list exists. The type is passed on only for plain fields that are not text; a
    // choice column shows captions and gets an empty type, although a number is stored.
    p.addColumn(UtworzBlok([&f, typ](Argumenty) { return pokazPole(f, typ); }), szer, f.etykieta,
                f.wybory.empty() && !f.wyboryFirmy && typ != 'C' ? std::string(1, typ) : "");
  }
  p.ustawSlot("itemSelected", UtworzBlok([this](Argumenty) {
                Edytuj(opis_.tytulEdycji);
                return Wartosc();
              }));
  Ramka_->dodaj("Dodaj", {}, {}, UtworzBlok([this](Argumenty) {
                  nowy(opis_.tytulEdycji);
                  return Wartosc();
                }));
  // A shortcut goes to the button added last, so this line has to stay directly after its `dodaj`.
  // The same holds for F2 and Delete below.
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2D));  // Insert
  Ramka_->dodaj("Popraw", {}, {}, UtworzBlok([this](Argumenty) {
                  Edytuj(opis_.tytulEdycji);
                  return Wartosc();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(2));
  Ramka_->dodaj("Usuń", {}, {}, UtworzBlok([this](Argumenty) {
                  usun();
                  return Wartosc();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2E));  // Delete
  Ramka_->rozmiesc();
  // The list opens sorted by the first field, its key in the descriptions that have one.
  sortuj(1);
  p.setInputFocus();
  return true;
}

// Keeps the search row at the top edge and gives the list the rest. The pointers are tested so
// that a resize arriving before otworz has made the controls does no harm to them.
void Kartoteka::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer, r.wys - 36 - kWierszSzukania});
  if (lSzukaj_) lSzukaj_->setPos({10, r.wys - 24});
  if (pSzukaj) pSzukaj->setPos({75, r.wys - 24});
}

// Turns the typed text into an SQL condition over the text columns, joined with OR so that a match
// in one column is enough. An empty text, or one of spaces only, clears the filter.
void Kartoteka::szukaj(const std::string& tekst) {
  auto* obszar = dynamic_cast<ZrodloObszaru*>(WorkSpace.get());
  if (!obszar) return;
  std::string t = AllTrim(tekst);
  {
    // The area is selected and filtered only while `kz` lives; the list is refreshed after the
    // block has ended.
    KontekstZbioru kz;
    WybierzObszar(obszar->obszar());
    if (t.empty()) {
      UstawFiltrSQL("");
    } else {
      // The typed text is a bound value, its wildcards taken literally; letters
      // outside ASCII are compared as typed and in capitals.
      auto wzor = [](const std::string& x) { return "%" + StrTran(StrTran(StrTran(x, "\\", "\\\\"), "%", "\\%"), "_", "\\_") + "%"; };
      std::string war;
      for (const auto& f : opis_.pola) {
        // Columns with choices are skipped because the table stores numbers, not the captions the
        // user sees. Fields of other types cannot be searched by text.
        if (!f.wybory.empty() || f.wyboryFirmy || typPola(opis_, f) != 'C') continue;
        war += (war.empty() ? "" : " OR ") + f.pole + " LIKE {1} ESCAPE {3} OR " + f.pole + " LIKE {2} ESCAPE {3}";
      }
      // For "ab_1" the bound patterns are "%ab\_1%" and "%AB\_1%". The backslash is doubled before
      // the other two characters are escaped; done later, it would also double the backslashes
      // just added for them.
      UstawFiltrSQL(war, {Wartosc(wzor(t)), Wartosc(wzor(Upper(t))), Wartosc("\\")});
    }
  }
  filtruj();
  // Starts from the first match, since the earlier row may no longer be in the list; with no match
  // there is no row to go to.
  if (Przegladarka_->ileWierszy() > 0) Przegladarka_->przejdzDo(1);
}

// Takes the column counted from 1. Columns were added in the order of `pola`, so column k shows
// field k - 1. A number out of range leaves the order alone: with the partners' 11 fields, 0 and
// 12 are ignored.
void Kartoteka::sortuj(int k) {
  auto* obszar = dynamic_cast<ZrodloObszaru*>(WorkSpace.get());
  if (!obszar || k < 1 || k > static_cast<int>(opis_.pola.size())) return;
  {
    KontekstZbioru kz;
    WybierzObszar(obszar->obszar());
    UstawPorzadekPol({opis_.pola[static_cast<size_t>(k) - 1].pole});
  }
  // The list's own search column moves with the sorting, so both work on the same field.
  Przegladarka_->kolumnaSzukania = k;
  filtruj();
}

void Kartoteka::usun() {
  // Nothing is asked when the description has no delete callback, as for rates, or when the list
  // is empty.
  if (!opis_.usun || Przegladarka_->ileWierszy() == 0) return;
  std::string klucz = AllTrim(WorkSpace->wartoscPola(opis_.pola[0].pole).tekstLub(""));
  // The noun from the description completes the question, for example "Czy usunąć walutę EUR?". A
  // row without a key is left alone, because the callback would have nothing to find it by.
  if (klucz.empty() || !Pytanie("Czy usunąć " + opis_.biernik + " " + klucz + "?")) return;
  // The card file may refuse the deletion; its reason is shown and the list stays as it was.
  try {
    opis_.usun(klucz);
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
    return;
  }
  Przegladarka_->refreshAll();
}

// The general form, driven by the same description as the list. A card file with an editor of its
// own overrides this method.
std::shared_ptr<OknoEdycji> Kartoteka::utworzOknoEdycji() {
  auto e = std::make_shared<EdycjaKartoteki>(opis_);
  // The form stays over its list.
  return e;
}

KartotekaKontrahentow::KartotekaKontrahentow() : Kartoteka(OpisKontrahentow()) {}
KartotekaKont::KartotekaKont() : Kartoteka(OpisKont()) {}
KartotekaFormPlatnosci::KartotekaFormPlatnosci() : Kartoteka(OpisFormPlatnosci()) {}
KartotekaWalut::KartotekaWalut() : Kartoteka(OpisWalut()) {}
KartotekaKursow::KartotekaKursow() : Kartoteka(OpisKursow()) {}
KartotekaPojazdow::KartotekaPojazdow() : Kartoteka(OpisPojazdow()) {}
// This editor takes the place of the general form, which could not work from OpisPojazdow: it has
// no load and no save.
std::shared_ptr<OknoEdycji> KartotekaPojazdow::utworzOknoEdycji() { return std::make_shared<EdycjaPojazdu>(); }
KartotekaTras::KartotekaTras() : Kartoteka(OpisTras()) {}
KartotekaCelowWyjazdu::KartotekaCelowWyjazdu() : Kartoteka(OpisCelowWyjazdu()) {}
// The description is chosen when the window is made, so the share column stays with that month
// even if the accounting month changes while it is open.
KartotekaWspolnikow::KartotekaWspolnikow() : Kartoteka(OpisWspolnikow()) {}
std::shared_ptr<OknoEdycji> KartotekaWspolnikow::utworzOknoEdycji() { return std::make_shared<EdycjaWspolnika>(); }

// ---- the new company

NowaFirma::NowaFirma(int rok) : OknoModalne(nullptr, {480, 420}, "Nowa firma"), rok_(rok) {}

// The controls are built in a second step, once a shared_ptr already owns the window. The other
// two dialogs are made the same way, so use `utworz` and not the constructor.
std::shared_ptr<NowaFirma> NowaFirma::utworz(int rok) {
  auto o = std::make_shared<NowaFirma>(rok);
  o->zbuduj();
  return o;
}

void NowaFirma::zbuduj() {
  create();
  Kontrolka* a = drawingArea();
  int y = drawingAreaCurrentSize().wys - 35;
  // The helpers capture y by reference and place their control on the current row, so each `y -=
  // kWiersz` below moves what comes after it.
  auto tekst = [&](const char* napis, int x, int szer, int maks) {
    auto p = Nowy<PoleTekstowe>(a, Punkt{x, y}, Rozmiar{szer, 20}, maks);
    p->etykieta = napis;
    p->create();
    return p;
  };
  auto wybor = [&](const char* napis, std::vector<std::pair<const char*, int>> pozycje) {
    auto p = Nowy<PoleZwijane>(a, Punkt{170, y}, Rozmiar{295, 20});
    p->etykieta = napis;
    // Nothing is chosen until the user chooses: a guess here would be the company's tax.
    p->addItem("", Wartosc(-1));
    for (const auto& [t, n] : pozycje) p->addItem(t, Wartosc(n));
    p->create();
    // Shows the blank item; zatwierdz refuses its -1, while 0 is a real answer meaning "none of
    // these".
    p->UstawDana(Wartosc(-1));
    return p;
  };
  etykieta(a, y, "Nazwa firmy");
  pNazwa = tekst("Nazwa firmy", 170, 295, 200);
  pNazwa->wymagane();
  y -= kWiersz;
  etykieta(a, y, "NIP");
  pNip = tekst("NIP", 170, 140, 20);
  y -= kWiersz;
  etykieta(a, y, "Forma opodatkowania");
  // These numbers go unchanged into the company's data through dane(), so a caption may be
  // reworded but its number has to stay. The same is true of the VAT choices.
  pOpodatkowanie = wybor("Forma opodatkowania", {{"Podatkowa księga przychodów i rozchodów", 1},
                                                 {"Ryczałt od przychodów ewidencjonowanych", 2},
                                                 {"Bez księgi i ewidencji przychodów", 0}});
  y -= kWiersz;
  etykieta(a, y, "Podatnik VAT");
  pVat = wybor("Podatnik VAT", {{"Czynny, rozliczenie miesięczne", 1}, {"Czynny, rozliczenie kwartalne", 2}, {"Nie jest czynnym podatnikiem", 0}});
  y -= kWiersz;
  etykieta(a, y, "Ulica");
  pUlica = tekst("Ulica", 170, 295, 60);
  y -= kWiersz;
  etykieta(a, y, "Numer domu");
  pNrDomu = tekst("Numer domu", 170, 60, 10);
  Nowy<Napis>(a, Punkt{245, y}, "Numer lokalu", Rozmiar{90, 20})->create();
  pNrLokalu = tekst("Numer lokalu", 340, 60, 10);
  y -= kWiersz;
  etykieta(a, y, "Kod pocztowy");
  pKod = tekst("Kod pocztowy", 170, 60, 10);
  Nowy<Napis>(a, Punkt{245, y}, "Miejscowość", Rozmiar{90, 20})->create();
  pMiejscowosc = tekst("Miejscowość", 340, 125, 60);
  y -= kWiersz;
  etykieta(a, y, "Rok obrachunkowy");
  pRok = Nowy<PoleLiczby>(a, Punkt{170, y}, Rozmiar{60, 20});
  pRok->Ustaw(4, 0);
  pRok->etykieta = "Rok obrachunkowy";
  pRok->create();
  pRok->UstawDana(Wartosc(rok_));
  y -= kWiersz;
  etykieta(a, y, "Przechowywanie danych");
  pDane = Nowy<PoleZwijane>(a, Punkt{170, y}, Rozmiar{295, 20});
  pDane->etykieta = "Przechowywanie danych";
  // dbf() and postgresql() compare these exact texts, so a value changed here has to be changed
  // there too.
  pDane->addItem("Baza SQLite (jeden plik)", Wartosc("SQL"));
  pDane->addItem("Pliki DBF w folderach lat", Wartosc("DBF"));
  pDane->addItem("Serwer PostgreSQL (kilka stanowisk)", Wartosc("PostgreSQL"));
  pDane->create();
  pDane->UstawDana(Wartosc("SQL"));
  y -= kWiersz;
  etykieta(a, y, "Połączenie PostgreSQL");
  // The connection and password rows are there for every kind of storage, but are read only when
  // PostgreSQL is chosen.
  pPolaczenie = tekst("Połączenie PostgreSQL", 170, 295, 500);
  y -= kWiersz;
  etykieta(a, y, "Hasło PostgreSQL");
  pHaslo = Nowy<PoleTekstowe>(a, Punkt{170, y}, Rozmiar{140, 20}, 200);
  pHaslo->etykieta = "Hasło PostgreSQL";
  pHaslo->unReadable = true;
  pHaslo->create();
  przycisk(a, Punkt{260, 10}, "OK", [this] { zatwierdz(); });
  przycisk(a, Punkt{370, 10}, "Anuluj", [this] { anuluj(); });
  pNazwa->setInputFocus();
}

// Checks the entries one at a time. The first one refused shows its reason, takes the focus and
// leaves the dialog open, so nothing is created from a half-filled form.
void NowaFirma::zatwierdz() {
  // The focus leaves the current field before any value is read, so whatever the field does on
  // losing it is already done.
  if (fokus()) ustawFokus(nullptr);
  if (nazwaFirmy().empty()) {
    Niepowodzenie("Podaj nazwę firmy.");
    pNazwa->setInputFocus();
    return;
  }
  // Both limits are allowed: 1990 and 2100 pass, 1989 is refused. An empty year reads as 0 and
  // stops here as well.
  if (rok() < 1990 || rok() > 2100) {
    Niepowodzenie("Podaj rok obrachunkowy od 1990 do 2100.");
    pRok->setInputFocus();
    return;
  }
  // The company's own NIP is checked as a partner's is.
  if (std::string blad = nip().empty() ? "" : NIP::sprawdz(nip()); !blad.empty()) {
    Niepowodzenie(blad);
    pNip->setInputFocus();
    return;
  }
  // Both the blank item and a missing value give -1 here. Reading a missing value as 0 would pass
  // for "no book and no records".
  if (pOpodatkowanie->PobierzDana().calkowitaLub(-1) < 0) {
    Niepowodzenie("Wybierz formę opodatkowania: podatkową księgę przychodów i rozchodów, ryczałt albo żadną z nich.");
    pOpodatkowanie->setInputFocus();
    return;
  }
  if (pVat->PobierzDana().calkowitaLub(-1) < 0) {
    Niepowodzenie("Wybierz, czy firma jest czynnym podatnikiem VAT i jak rozlicza VAT.");
    pVat->setInputFocus();
    return;
  }
  // The form has no country field, so the code is checked with an empty country.
  if (std::string blad = KodPocztowy::sprawdz(T(pKod->PobierzDana()), ""); !blad.empty()) {
    Niepowodzenie(blad);
    pKod->setInputFocus();
    return;
  }
  // A connection typed for another kind of storage is neither required nor checked.
  if (postgresql() && AllTrim(pPolaczenie->PobierzDana().tekstLub("")).empty()) {
    Niepowodzenie("Podaj połączenie z bazą PostgreSQL, np. host=serwer dbname=firma user=ksiegowa.");
    pPolaczenie->setInputFocus();
    return;
  }
  // When set, bUtworz does the actual creating while the dialog is still open. If it returns false
  // the dialog is not confirmed and the entries stay for correction; the focus is moved only while
  // status() is 1.
  if (bUtworz && !bUtworz()) {
    if (status() == 1) pNazwa->setInputFocus();
    return;
  }
  OknoModalne::zatwierdz();
}

DaneFirmy NowaFirma::dane() const {
  DaneFirmy d{nazwaFirmy(), nip()};
  // A choice not yet made is -1 and becomes 0 here, so the data never carries a negative number.
  // zatwierdz has to have passed before that 0 can be taken for the user's answer.
  d.opodatkowanie = std::max(0, static_cast<int>(pOpodatkowanie->PobierzDana().calkowitaLub(0)));
  d.vat = std::max(0, static_cast<int>(pVat->PobierzDana().calkowitaLub(0)));
  d.ulica = T(pUlica->PobierzDana());
  d.nrDomu = T(pNrDomu->PobierzDana());
  d.nrLokalu = T(pNrLokalu->PobierzDana());
  d.kod = T(pKod->PobierzDana());
  d.miejscowosc = T(pMiejscowosc->PobierzDana());
  return d;
}

std::string NowaFirma::nazwaFirmy() const { return AllTrim(pNazwa->PobierzDana().tekstLub("")); }
std::string NowaFirma::nip() const { return AllTrim(pNip->PobierzDana().tekstLub("")); }
int NowaFirma::rok() const { return pRok->PobierzDana().calkowitaLub(0); }
bool NowaFirma::dbf() const { return pDane->PobierzDana().tekstLub("") == "DBF"; }
bool NowaFirma::postgresql() const { return pDane->PobierzDana().tekstLub("") == "PostgreSQL"; }
// Empty for other kinds of storage, even when something was typed in the connection field.
std::string NowaFirma::polaczenie() const {
  if (!postgresql()) return {};
  std::string t = AllTrim(pPolaczenie->PobierzDana().tekstLub(""));
  // Not trimmed, unlike the connection: spaces at either end may belong to the password.
  const std::string h = pHaslo->PobierzDana().tekstLub("");
  if (h.empty()) return t;
  // Quoted as libpq reads a value; the data layer moves it to the pgpass file.
  std::string q;
  // A backslash goes before each quote and backslash, so the value cannot end early. The password
  // a'b\c becomes password='a\'b\\c'.
  for (char c : h) {
    if (c == '\\' || c == '\'') q += '\\';
    q += c;
  }
  return t + " password='" + q + "'";
}

// ---- the year

WyborRoku::WyborRoku(const std::vector<int>& lata, int biezacy)
    : OknoModalne(nullptr, {340, 110}, "Rok obrachunkowy"), lata_(lata), biezacy_(biezacy) {}

std::shared_ptr<WyborRoku> WyborRoku::utworz(const std::vector<int>& lata, int biezacy) {
  auto o = std::make_shared<WyborRoku>(lata, biezacy);
  o->zbuduj();
  return o;
}

// Lists the years in the order they were given and starts from the current one, so OK without a
// choice keeps it.
void WyborRoku::zbuduj() {
  create();
  Kontrolka* a = drawingArea();
  etykieta(a, 70, "Rok");
  // Right of the caption's column (10 to 165), as the other forms of the program.
  pRok = Nowy<PoleZwijane>(a, Punkt{170, 70}, Rozmiar{150, 20});
  pRok->etykieta = "Rok";
  for (int r : lata_) pRok->addItem(std::to_string(r), Wartosc(r));
  pRok->create();
  pRok->UstawDana(Wartosc(biezacy_));
  przycisk(a, Punkt{110, 10}, "OK", [this] { zatwierdz(); });
  przycisk(a, Punkt{220, 10}, "Anuluj", [this] { anuluj(); });
  pRok->setInputFocus();
}

// Gives 0 when no year is chosen.
int WyborRoku::rok() const { return pRok->PobierzDana().calkowitaLub(0); }

// ---- the server's password

HasloPostgreSQL::HasloPostgreSQL(std::string powod) : OknoModalne(nullptr, {460, 150}, "Hasło do bazy PostgreSQL"), powod_(std::move(powod)) {}

std::shared_ptr<HasloPostgreSQL> HasloPostgreSQL::utworz(const std::string& powod) {
  auto o = std::make_shared<HasloPostgreSQL>(powod);
  o->zbuduj();
  return o;
}

void HasloPostgreSQL::zbuduj() {
  create();
  Kontrolka* a = drawingArea();
  // The reason given by the caller stands above the field, so the user sees why the password is
  // wanted.
  Nowy<Napis>(a, Punkt{10, 110}, powod_, Rozmiar{440, 34})->create();
  etykieta(a, 70, "Hasło");
  pHaslo = Nowy<PoleTekstowe>(a, Punkt{170, 70}, Rozmiar{200, 20}, 200);
  pHaslo->etykieta = "Hasło";
  pHaslo->unReadable = true;
  pHaslo->create();
  przycisk(a, Punkt{130, 10}, "OK", [this] { zatwierdz(); });
  przycisk(a, Punkt{240, 10}, "Anuluj", [this] { anuluj(); });
  pHaslo->setInputFocus();
}

// Returned exactly as typed, with its spaces.
std::string HasloPostgreSQL::haslo() const { return pHaslo->PobierzDana().tekstLub(""); }

// ---------------------------------------------------------------- by name

namespace {
// A card file made by name opens at once, as its menu row opens it.
template <class T>
void kartoteka(Definicja<T>& d) {
  // The class has to have a constructor without arguments and an `otworz`; arguments passed by the
  // caller are ignored.
  d.konstruktor([](Argumenty) {
    auto k = std::make_shared<T>();
    k->otworz();
    return k;
  });
}
// These objects register their classes while the program starts, before main calls anything here.
// The first text is the name a window is asked for by, so it must match what callers use, and a
// new card file needs a line of its own.
Rejestracja<KartotekaKontrahentow> rKontrahenci("KartotekaKontrahentow", "Plan", kModul, kartoteka<KartotekaKontrahentow>);
Rejestracja<KartotekaKont> rKonta("KartotekaKont", "Plan", kModul, kartoteka<KartotekaKont>);
Rejestracja<KartotekaFormPlatnosci> rFormy("KartotekaFormPlatnosci", "Plan", kModul, kartoteka<KartotekaFormPlatnosci>);
Rejestracja<KartotekaWalut> rWaluty("KartotekaWalut", "Plan", kModul, kartoteka<KartotekaWalut>);
Rejestracja<KartotekaKursow> rKursy("KartotekaKursow", "Plan", kModul, kartoteka<KartotekaKursow>);
Rejestracja<KartotekaPojazdow> rPojazdy("KartotekaPojazdow", "Plan", kModul, kartoteka<KartotekaPojazdow>);
Rejestracja<KartotekaTras> rTrasy("KartotekaTras", "Plan", kModul, kartoteka<KartotekaTras>);
Rejestracja<KartotekaWspolnikow> rWspolnicy("KartotekaWspolnikow", "Plan", kModul, kartoteka<KartotekaWspolnikow>);
Rejestracja<KartotekaCelowWyjazdu> rCele("KartotekaCelowWyjazdu", "Plan", kModul, kartoteka<KartotekaCelowWyjazdu>);
}  // namespace
