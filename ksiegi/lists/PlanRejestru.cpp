/*
 * Shows the year's VAT register as a filtered list, with the sums by rate under it, and offers its
 * totals, printouts, posting of VAT not deducted and JPK export. filtruj without a month builds
 * the register anew, while with a month it only changes the criteria. Both paths, like the filter
 * dialog, go through AktualizujFiltr, which turns the values in Filtr and the ticks in Zaznacznik
 * into one filter expression, then renews the title, the rate columns and the sums. The column
 * footers take their totals from sumyListy, which remembers them while the rows stay the same. The
 * free functions shape sums into tables that the window and the printouts share.
 */
#include "PlanRejestru.h"

#include <algorithm>

#include "PasekMiesiecy.h"
#include "PolaListy.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/NipKlienta.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Xql.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/DecisionMatrix.h"
#include "platform/rdzen/PolePrzegladarki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {


// The marked period button's frame.
const int kKolorOkresu = PasekMiesiecy::kKolorWybranego;
// The sums by rate under the list: their captions and four rates with "Razem".
constexpr int kWysokoscSum = 125;
const std::string cr = "\r";

// The runtime's own 1-based index: NIL for no array or a position outside it.
Wartosc element(const Wartosc& t, int i) { return i < 1 ? Wartosc() : t[static_cast<size_t>(i)]; }
using PolaListy::liczba;
using PolaListy::kwota;
using PolaListy::tekst;
// Makes the ending of a rate's field names: code 8 gives "08" and code 23 gives "23". Negative
// codes do not fit this form, and UtworzStawkiVAT skips them before calling it.
std::string dwieCyfry(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }

// Fills {n} placeholders in one pass, each with the expression language's
// literal of its value, so that no typed text can become part of the code.
std::string wstawWartosci(const std::string& wzor, const std::array<Wartosc, 14>& w) {
  // The result is built apart from the pattern and inserted text is not scanned again, so a
  // partner named "{3}" stays those three characters inside his literal.
  std::string wynik;
  for (size_t i = 0; i < wzor.size(); ++i) {
    if (wzor[i] == '{') {
      size_t k = wzor.find('}', i);
      if (k != std::string::npos) {
        const std::string n = wzor.substr(i + 1, k - i - 1);
        // Only braces around a number from 1 to 14 are a placeholder. Others, such as "{}" or
        // "{15}", fall through and are copied character by character.
        if (!n.empty() && n.find_first_not_of("0123456789") == std::string::npos) {
          const int nr = std::stoi(n);
          if (nr >= 1 && nr <= 14) {
            wynik += LiteralWyrazenia(w[static_cast<size_t>(nr - 1)]);
            // Jumps to the closing brace; the loop's own step then moves past it.
            i = k;
            continue;
          }
        }
      }
    }
    wynik += wzor[i];
  }
  return wynik;
}

}  // namespace

// ---------------------------------------------------------------- sums by rate

Wartosc TabelaSumStawek(const SumyStawekRejestrow& s, const Data& dzien) {
  // Collects the rate codes found on either side, so that a rate used only in sales or only in
  // purchases still gets its row. With codes 23 and 8 in sales and 23 and 5 in purchases the rows
  // are 23, 8 and 5.
  std::map<int, bool> kody;
  for (const auto* z : {&s.sprzedaz, &s.zakupy})
    for (const auto& [kod, x] : z->stawki) kody[kod] = true;
  const Wartosc nic("");
  // A side without the rate gets empty texts rather than zeros, which keeps "no such entries"
  // apart from entries that add up to zero.
  auto para = [](const SumaStawekVat& z, int kod) {
    auto it = z.stawki.find(kod);
    return it == z.stawki.end() ? std::pair<Wartosc, Wartosc>{Wartosc(""), Wartosc("")}
                                : std::pair<Wartosc, Wartosc>{Wartosc(it->second.first), Wartosc(it->second.second)};
  };
  Tablica t;
  // The standard rate first, as the list's columns go.
  for (auto it = kody.rbegin(); it != kody.rend(); ++it) {
    const auto [sn, sv] = para(s.sprzedaz, it->first);
    const auto [zn, zv] = para(s.zakupy, it->first);
    // Gross and "bez odliczeń" are known only for a whole side, so their cells are blank here.
    // They must still be present: the window reads the cells by position, eight to a row.
    t.push_back(Wartosc::tablica({Wartosc(StawkiVAT::opis(it->first, dzien)), sn, sv, nic, zn, zv, nic, nic}));
  }
  // The last row takes the ready totals of each side and does not add up the rows above it.
  t.push_back(Wartosc::tablica({Wartosc("Razem"), Wartosc(s.sprzedaz.netto), Wartosc(s.sprzedaz.vat), Wartosc(s.sprzedaz.brutto),
                                Wartosc(s.zakupy.netto), Wartosc(s.zakupy.vat), Wartosc(s.zakupy.bezOdliczen), Wartosc(s.zakupy.brutto)}));
  return Wartosc(std::move(t));
}

// The order must match the cells of TabelaSumStawek, since a caption and its cells are joined only
// by their position.
std::vector<std::string> NaglowkiSumStawek() {
  return {"Stawka", "Sprzedaż" + cr + "netto", "VAT należny", "Sprzedaż" + cr + "brutto", "Zakupy" + cr + "netto", "VAT naliczony",
          "Bez" + cr + "odliczeń", "Zakupy" + cr + "brutto"};
}

Wartosc SumyStawekDoDruku(const SumyStawekRejestrow& s, const Data& dzien) {
  Tablica n;
  for (const auto& t : NaglowkiSumStawek()) n.emplace_back(t);
  return Wartosc::tablica({Wartosc(std::move(n)), TabelaSumStawek(s, dzien)});
}

// The table for a single register: five columns instead of eight, with a trailing true that the
// two-element result of SumyStawekDoDruku does not have. As there, only the "Razem" row fills the
// last two columns.
Wartosc SumaStawekDoDruku(const SumaStawekVat& s, const Data& dzien) {
  const Wartosc nic("");
  Tablica n, t;
  for (const char* x : {"Stawka", "Netto", "VAT", "Bez\rodliczeń", "Brutto"}) n.emplace_back(x);
  // The standard rate first, as the list's columns go.
  for (auto it = s.stawki.rbegin(); it != s.stawki.rend(); ++it)
    t.push_back(Wartosc::tablica({Wartosc(StawkiVAT::opis(it->first, dzien)), Wartosc(it->second.first), Wartosc(it->second.second), nic, nic}));
  t.push_back(Wartosc::tablica({Wartosc("Razem"), Wartosc(s.netto), Wartosc(s.vat), Wartosc(s.bezOdliczen), Wartosc(s.brutto)}));
  return Wartosc::tablica({Wartosc(std::move(n)), Wartosc(std::move(t)), Wartosc(true)});
}

// ---------------------------------------------------------------- the window

PlanRejestru::PlanRejestru(Kontrolka* wlasciciel) : PlanDokumentu(wlasciciel) {}

// One quarter settled quarterly is enough, because the same bar serves the whole year.
bool PlanRejestru::potrzebnyWiekszyPasek() const {
  for (int q = 1; q <= 4; ++q)
    if (VatRozliczanyKwartalnie(q)) return true;
  return false;
}

// The steps depend on each other: the fixed columns must stand before they are counted, and the
// count before UtworzStawkiVAT adds the rate columns after them. The sums pane comes before the
// bar because utworzPasek ends by laying out the list, the pane and the bar together. With `pokaz`
// false the window is neither shown nor filled, so the caller has to call filtruj for the rows.
bool PlanRejestru::init(bool pokaz) {
  // An empty register stands in the window until the year's is built.
  // Taller than the lists of one register: the sums by rate stand under the list.
  if (!Init({800, 620}, "Rejestry VAT", ZrodloObszaru::otworz("EWIDVAT"))) return false;
  cTyp = "";
  const int m = MiesiacKsiegowy();
  // The values stand in the order of KryteriumRejestru, the same as the captions in UstawFiltr.
  // Each has a starting value for the dialog to show, but a criterion narrows the list only while
  // its box in Zaznacznik is ticked.
  Filtr = {Wartosc(m), Wartosc(RozliczenieKwartalne::kwartal(m)), Wartosc(1), Wartosc(false), Wartosc(1), Wartosc(1), Wartosc(""),
           Wartosc(0), Wartosc(false), Wartosc(0), Wartosc(""), Wartosc(""), Wartosc(0), Wartosc(0)};
  Zaznacznik.fill(false);
  if (VatRozliczanyKwartalnie(RozliczenieKwartalne::kwartal(m))) Zaznacznik[KryteriumRejestru::KwartalVat] = true;
  else Zaznacznik[KryteriumRejestru::MiesiacVat] = true;
  Przegladarka_->Wiersze = 3;
  dodajKolumny();
  Przegladarka_->ustawSlot("itemMarked", zdarzenie("wiersz rejestru", [this] { UaktualnijZbiornik(); }));
  Przegladarka_->ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  Przegladarka_->setLeftFrozen(1);
  wlaczKolory();
  // The rate columns are rebuilt from here on; the fixed ones are what the browser holds now.
  nIloscKolumn = Przegladarka_->colCount();
  UtworzStawkiVAT();
  // The place given here is provisional in width and height; drawingAreaResize sets it again
  // whenever the window changes size.
  oSumy = Nowy<Przegladarka>(drawingArea(), Punkt{5, 36}, Rozmiar{drawingArea()->currentSize().szer - 10, kWysokoscSum});
  oSumy->nazwa = "Sumy rejestru VAT";
  // A plain pointer, because the column blocks belong to this same browser: holding the shared one
  // in them would make it own itself and never be freed.
  Przegladarka* ps = oSumy.get();
  const auto naglowki = NaglowkiSumStawek();
  for (size_t c = 0; c < naglowki.size(); ++c)
    ps->addColumn(UtworzBlok([ps, c](Argumenty) { return ps->wiersz()[c + 1]; }), c == 0 ? 10 : 13, naglowki[c], c == 0 ? "C" : "Z");
  ps->create();
  utworzPasek();
  dodajPrzyciski();
  if (pokaz) {
    show();
    filtruj(std::nullopt);
  }
  return true;
}

// Adds the columns that do not depend on the tax rates. Their blocks mostly read fields without
// naming an area, so they show the record of the area selected when a cell is drawn.
void PlanRejestru::dodajKolumny() {
  auto& p = *Przegladarka_;
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  auto pole = [this](const char* n) { return kolumnaPola(n); };
  auto tekstPola = [this](const char* n) { return kolumnaTekstu(n); };
  // Two more columns appear for these kinds of register, so the number of fixed columns varies;
  // that is why init asks the browser for it instead of using a constant.
  const bool wefo = UstawieniaFirmyRoku::wczytaj().rodzajEwidencjiVat >= 2;
  // The running number of the rows the filter lets through.
  p.addColumn(kol([this] { return Wartosc(static_cast<long long>(WorkSpace->pozycja())); }), 8, "Lp", "N");
  p.addColumn(pole("MIES_VAT"), 3, "MV", "N");
  p.addColumn(pole("REJESTR"), 8, "Rejestr" + cr + "VAT", "N");
  p.addColumn(kol([] { return Wartosc(PoleTypuTransakcji::typTransakcji(liczba("TYP_FAKT"), liczba("REJESTR"))); }), 10, "Transakcja", "C");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::ov()); }), 5, "Oznaczenie" + cr + "VAT", "C");
  p.addColumn(tekstPola("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  if (wefo) {
    p.addColumn(tekstPola("WEFO_TYP"), 3, "Typ" + cr + "Wefo", "C");
    p.addColumn(tekstPola("WEFO_REF"), 36, "Numer" + cr + "Wefo", "C");
  }
  p.addColumn(pole("DATA"), 10, "Data" + cr + "wystawienia", "D");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::DataSprzedazyDlaEwidencjiSprzedazyVAT()); }), 10, "Data" + cr + "sprzedaży", "D");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::dataObowiazkuPodatkowego()); }), 10, "Data ob." + cr + "podatkowego", "D");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::DataOtrzymaniaDlaEwidencjiSprzedazyVAT()); }), 10, "Data" + cr + "wpływu", "D");
  kolumnyKontrahenta();
}

void PlanRejestru::kolumnyKontrahenta() {
  auto& p = *Przegladarka_;
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  // Before 2019 the register took the partner's NIP from the card when the entry had none.
  const bool przed2019 = RokKsiegowy() < 2019;
  // The year's test is copied into the block when the columns are made, so it is not repeated for
  // each cell. From 2019 on an entry without a code or NIP shows an empty cell, even if the
  // partner's card has one.
  p.addColumn(kol([przed2019] {
                const std::string k = tekst("NIP_KOD");
                return Wartosc(k.empty() && przed2019 ? NIPKOD(tekst("NAZWA_SKR")) : k);
              }),
              2, "Kod", "C");
  p.addColumn(kol([przed2019] {
                const std::string n = tekst("NIP");
                return Wartosc(n.empty() && przed2019 ? NIPKLIENTABEZKODU(tekst("NAZWA_SKR")) : n);
              }),
              13, "NIP", "C");
  p.addColumn(kolumnaTekstu("NAZWA_SKR"), 25, "Kontrahent", "C");
  p.addColumn(kol(nazwaKontrahenta), 25, "Nazwa kontrahenta", "C");
  // Acts on the column added just before, so it must stay directly behind its addColumn; a column
  // put between them would be hidden instead.
  p.hideLastColumn();
  p.addColumn(kol(adresKontrahenta), 25, "Adres kontrahenta", "C");
  p.hideLastColumn();
  // The field is looked for before it is read, since a table may lack it; an empty value counts as
  // no bad debt.
  p.addColumn(kol([] { return Wartosc(PoleIstnieje("ZLY_DLUG") && FieldGet("ZLY_DLUG").logicznaLub(false) ? "zły dług" : ""); }), 13,
              "Dodatkowe" + cr + "informacje", "C");
}

// The settings say what the net total includes and the options say what it leaves out, hence the
// negations: nettoZwolnioneVat true gives bezZwolnionych false, and the exempt amounts are
// counted.
OpcjeSumyVAT PlanRejestru::opcjeSum() const {
  OpcjeSumyVAT o;
  o.bezNiePodlega = !nettoNiePodlegaVat;
  o.bezZwolnionych = !nettoZwolnioneVat;
  o.bezOdliczenWNetto = false;
  return o;
}

// Totals of the rows the filter lets through, for the footers and the printout. A result is kept
// under the browser's row state together with all the options, because the same rows give other
// totals with other options. A state of 0, as when there is no browser, switches the memory off
// and the rows are read each time.
SumyEwidencjiVat PlanRejestru::sumyListy(const OpcjeSumyVAT& opcjeEuro) {
  // While the register is built its table is closed: the area selected then
  // is the builder's (the journal), none of this list's.
  if (!WorkSpace || !WorkSpace->otwarte()) return {};
  // Each summed column asks for the same totals: the rows are read once while they stay the same.
  const uint64_t stan = Przegladarka_ ? Przegladarka_->stanWierszy() : 0;
  const auto klucz = std::make_tuple(stan, opcjeEuro.bezNiePodlega, opcjeEuro.bezZwolnionych, opcjeEuro.wEuro,
                                     opcjeEuro.bezOdliczenWNetto);
  if (stan != 0)
    if (auto it = sumyListy_.find(klucz); it != sumyListy_.end()) return it->second;
  KontekstZbioru k;
  WorkSpace->wybierz();
  SumyEwidencjiVat s = sumyEwidencjiVat(wierszeSumyVat(), opcjeEuro);
  if (stan != 0) {
    // Entries of an earlier row state can no longer be right, so they go before the new one is
    // stored. The map then holds one state only, with one entry for each set of options asked for.
    std::erase_if(sumyListy_, [stan](const auto& e) { return std::get<0>(e.first) != stan; });
    sumyListy_[klucz] = s;
  }
  return s;
}

void PlanRejestru::wczytajOpcjeSum() {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  nettoNiePodlegaVat = u.nettoNiePodlegaVat;
  nettoZwolnioneVat = u.nettoZwolnioneVat;
}

// Rebuilds the rate columns for the filter's month. The rates are listed as code and value and
// compared with the list the present columns were made from; when nothing differs, as between two
// months under the same rates, the columns stay as they are.
void PlanRejestru::UtworzStawkiVAT() {
  // Before the rates' check: a rebuild sees the company's data saved while the list was open.
  wczytajOpcjeSum();
  // The month's value is read here whether or not its box is ticked, and is held to 1 to 12 so
  // that it always makes a date.
  const int m = std::clamp(Filtr[KryteriumRejestru::MiesiacVat].calkowitaLub(MiesiacKsiegowy()), 1, 12);
  const Data d = PIERWSZYDZIENMIESIACA(RokKsiegowy(), m);
  const bool przejsciowy = StawkiVAT::okresPrzejsciowy(d);
  std::vector<std::pair<int, Liczba>> lista;
  for (int k : StawkiVAT::WszystkieStawki()) lista.emplace_back(k, StawkiVAT::wartosc(k, d));
  // Highest rate first. The sort is stable, so codes of equal value keep the order of
  // WszystkieStawki, and the comparison below does not see a change where only their order could
  // differ.
  std::stable_sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  // The test for an empty list matters on the first call, when no columns have been built yet.
  if (!aStawkiVAT.empty() && aStawkiVAT == lista) return;
  // Columns are removed from the last one back until only the fixed ones remain: with 17 fixed out
  // of 30, number 30 goes first and number 18 last. This keeps the fixed columns' numbers
  // unchanged.
  auto& p = *Przegladarka_;
  while (p.colCount() > nIloscKolumn) p.delColumn(p.colCount());
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  // A column of both registers would add output and input VAT: their sums by rate stand under the list instead.
  const bool jedenRejestr = !cTyp.empty();
  // The footer shows the register's totals (sumyEwidencjiVat), not the cells added up.
  auto suma = [&](BlokPtr b, const std::string& tytul, std::function<Liczba(const SumyEwidencjiVat&)> razem) {
    // The caller's function for the total is moved into the column, which asks for it long after
    // this method has returned; only values and the window's pointer may be captured there, not
    // locals by reference.
    auto c = p.addColumn(std::move(b), 13, tytul, "Z");
    c->kolumnaSumowana = jedenRejestr;
    if (jedenRejestr)
      c->suma = [this, razem = std::move(razem)]() -> std::optional<Liczba> {
        // Nothing of its own to total while the register is being built.
        if (!WorkSpace || !WorkSpace->otwarte()) return std::nullopt;
        return razem(sumyListy());
      };
  };
  // Makes the footer's function from a field name. The name is copied into it, so a cell and its
  // footer speak of the same field.
  auto pola = [](const std::string& n) { return [n](const SumyEwidencjiVat& s) { return s.kwoty.kwota(n); }; };
  // These three are worked out from several fields and left blank for a row with register 0.
  // WorkSpace is looked up again for each cell, so the columns go on working after filtruj has put
  // another source in its place.
  suma(kol([this] { return liczba("REJESTR") != 0 ? Wartosc(StawkiVAT::FieldTotalBrutto(*WorkSpace, opcjeSum())) : Wartosc(""); }), "Brutto",
       [this](const SumyEwidencjiVat& s) { return s.brutto(opcjeSum()); });
  suma(kol([this] { return liczba("REJESTR") != 0 ? Wartosc(StawkiVAT::FieldTotalNetto(*WorkSpace, opcjeSum())) : Wartosc(""); }), "Netto",
       [this](const SumyEwidencjiVat& s) { return s.netto(opcjeSum()); });
  suma(kol([this] { return liczba("REJESTR") != 0 ? Wartosc(StawkiVAT::FieldTotalVat(*WorkSpace)) : Wartosc(""); }), "VAT",
       [](const SumyEwidencjiVat& s) { return s.vat(); });
  for (const auto& [k, w] : lista) {
    const std::string opis = StawkiVAT::opis(k, d);
    // The 0% rate is left out because it has a column of its own below, NETTO0, without a VAT
    // column. Codes from 80 up get columns only in a transitional period.
    if (opis == "0%" || k < 0 || (k >= 80 && !przejsciowy)) continue;
    // For code 8 the fields are NETTO08 and VAT08, for code 23 they are NETTO23 and VAT23.
    const std::string n = "NETTO" + dwieCyfry(k), v = "VAT" + dwieCyfry(k);
    suma(kol([n] { return Wartosc(kwota(n)); }), "Netto " + opis, pola(n));
    suma(kol([v] { return Wartosc(kwota(v)); }), "VAT " + opis, pola(v));
  }
  // Amounts that belong to no single rate close the list, so they are shown whatever rates the
  // month has.
  for (auto [pole, tytul] : {std::pair{"NETTO0", "Netto 0%"}, {"NETTOZWOL", "Netto\rzwolnione"}, {"BEZODL", "Bez\rodliczeń"},
                             {"VAT_BEZODL", "W tym\rVAT"}, {"NETTO_NP", "Nie podlega\r(bez VAT)"},
                             {"VAT_NIEODL", "VAT nieodliczony związany z\rsprzedażą zwolnioną"}}) {
    const std::string n = pole;
    suma(kol([n] { return Wartosc(kwota(n)); }), tytul, pola(n));
  }
  // Remembered only after all columns are in place; had building them failed, the next call would
  // not take the early return for these rates.
  aStawkiVAT = lista;
}

// Builds the bar of months, with quarter buttons where they apply. `kwartaly` allows a button for
// those quarters that are settled quarterly, and `zawszeKwartaly` gives one to all four whatever
// the settlement. If only the first quarter is settled so, the first choice makes the larger bar
// with a button for quarter 1 alone.
void PlanRejestru::utworzPasek(bool kwartaly, bool zawszeKwartaly) {
  if (zawszeKwartaly) kwartaly = true;
  const bool wiekszy = zawszeKwartaly || (kwartaly && potrzebnyWiekszyPasek());
  auto p = UtworzPasekOkresow(
      drawingArea(), wiekszy, [&](int q) { return zawszeKwartaly || (kwartaly && VatRozliczanyKwartalnie(q)); },
      [this](int m, bool kwartal) {
        filtruj(m, kwartal);
        setInputFocus();
      });
  Pasek = p.ramka;
  aPrzyciskKwartal = p.kwartaly;
  aPrzyciskMiesiac = p.miesiace;
  // The new bar has no final place yet, so the layout is run once without a change of size.
  drawingAreaResize(drawingArea()->currentSize());
}

// Positions count from the bottom: the sums stand at 36 and are 125 high, so the list starts at
// 166. The base class must run first, as it sets the list's full height anew and 130 is then taken
// off it; without that each call would shorten the list by another 130. The tests for missing
// controls allow a call while init is still building them.
void PlanRejestru::drawingAreaResize(Rozmiar r) {
  PlanDokumentu::drawingAreaResize(r);
  if (oSumy && Przegladarka_) {
    oSumy->setPos({5, 36});
    oSumy->setSize({r.szer - 10, kWysokoscSum});
    Przegladarka_->setPos({5, 36 + kWysokoscSum + 5});
    Przegladarka_->setSize({r.szer - 10, std::max(0, Przegladarka_->currentSize().wys - kWysokoscSum - 5)});
  }
  if (!Pasek) return;
  const Rozmiar p = Pasek->currentSize();
  // Centred at the top edge: in an area 790 wide a bar of 500 starts at 145. A bar wider than the
  // window starts at 0, so that its first buttons stay in view.
  Pasek->setPos(Punkt{std::max(0, r.szer / 2 - p.szer / 2), r.wys - p.wys - 5});
}

void PlanRejestru::dodajPrzyciski() {
  auto& r = *Ramka_;
  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  r.dodaj("Podgląd", Wartosc(ikony::Edytuj), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  // A shortcut goes to the button added last, so each of these lines must stay right behind its
  // button.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { Edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltry), zdarzenie("Filtry", [this] { UstawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Suma", Wartosc(ikony::Suma), Wartosc(kPomocSuma), zdarzenie("Suma", [this] { Zestawienie(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.dodaj("Struktura", Wartosc(ikony::Struktura), Wartosc(kPomocStruktura), zdarzenie("Struktura", [] { KlasaONazwie("StrukturaRejestru").nowy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(9));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] { Usun(); }));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.dodaj("JPK", Wartosc(ikony::Jpk), Wartosc(), zdarzenie("JPK", [this] { jpk(); }));
  r.rozmiesc(ewidencje ? 5 : 4);
}

// ---------------------------------------------------------------- the filter

Wartosc PlanRejestru::nazwaKontrahenta() { return Wartosc(KontrahentDokumentu::nazwaPelna(tekst("NAZWA_SKR"))); }

Wartosc PlanRejestru::adresKontrahenta() {
  const std::string n = tekst("NAZWA_SKR");
  return Wartosc(KontrahentDokumentu::zbudujAdres(KontrahentDokumentu::ulica(n), {}, {}, KontrahentDokumentu::kod(n), KontrahentDokumentu::miejscowosc(n)));
}

// The condition common to all filters. With vatJpk on, the entry's own JPK marks decide; otherwise
// it needs a register other than 0 and a transaction type outside 12 to 15, so type 14 is left out
// and type 16 is let in.
std::string PlanRejestru::warunekPodstawowy() {
  return UstawieniaFirmyRoku::wczytaj().vatJpk ? "(FIELD->JPK_ZAK .OR. FIELD->JPK_SPRZ)" : "(FIELD->REJESTR#0 .AND. (FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16))";
}

// Joins the base condition, the register number and each ticked criterion with .AND. into one
// expression. Typed values stand in it as placeholders until the last line, where wstawWartosci
// puts in their literals.
std::string PlanRejestru::wyrazenieFiltru() const {
  std::string w = warunekPodstawowy();
  // Three cases: all registers add no condition, "no register" asks for number 0, and a chosen one
  // asks for its own number.
  if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji))
    w += Ewidencje::CzyBrakEwidencji(numerEwidencji) ? ".AND.(FIELD->NR_EWID==0)"
                                                     : ".AND.(FIELD->NR_EWID==" + std::to_string(numerEwidencji) + ")";
  // Values go in only through their placeholders; a month or quarter is a number of its range.
  using K = KryteriumRejestru;
  std::array<Wartosc, 14> v = Filtr;
  // The placeholder of a criterion's value: its number, counted from 1.
  auto miejsce = [](int i) { return "{" + std::to_string(i + 1) + "}"; };
  // The values are first brought to the type their field is compared with. An empty or unsuitable
  // one becomes 0, false or an empty text, so that no comparison in the expression meets a value
  // of another type.
  for (int i : {K::MiesiacVat, K::KwartalVat, K::RejestrVat, K::RejestrVat2, K::RejestrVat3, K::Transakcja})
    v[i] = Wartosc(Filtr[i].calkowitaLub(0));
  for (int i : {K::Korekta, K::ZlyDlug}) v[i] = Wartosc(Filtr[i].logicznaLub(false));
  for (int i : {K::Kontrahent, K::FormatKonta, K::OznaczenieDokumentu}) v[i] = Wartosc(AllTrim(Filtr[i].tekstLub("")));
  // An account may arrive as a number or as a text, while KONTO is compared as text, so a number
  // is turned into its digits without blanks.
  for (int i : {K::KontoKsiegowe, K::KontoKsiegowe2, K::KontoKsiegowe3})
    v[i] = Wartosc(AllTrim(Filtr[i].tekstLub(Filtr[i].jestLiczba() ? StrTrim(Filtr[i]) : "")));
  if (Zaznacznik[K::MiesiacVat]) w += ".AND.(MIES_VAT==" + miejsce(K::MiesiacVat) + ")";
  if (Zaznacznik[K::KwartalVat]) {
    // Quarter 2 gives months 4 to 6 and quarter 4 gives 10 to 12. These bounds are computed
    // numbers, so they are written in directly.
    const int q = std::clamp(v[K::KwartalVat].calkowitaLub(1), 1, 4);
    w += ".AND.(MIES_VAT>=" + std::to_string(3 * q - 2) + ").AND.(MIES_VAT<=" + std::to_string(3 * q) + ")";
  }
  // Up to three registers widen one another, so they are joined with .OR. The brackets around the
  // group are needed: without them an .OR. would let rows past the conditions set before it.
  std::string grupa;
  for (int i : {K::RejestrVat, K::RejestrVat2, K::RejestrVat3})
    if (Zaznacznik[i]) grupa += (grupa.empty() ? "" : ".OR.") + std::string("(") + PoleRejestru::filtr(v[i].calkowitaLub(0)) + ")";
  if (!grupa.empty()) w += ".AND.(" + grupa + ")";
  // The tick says that corrections matter and the value says which way, so a ticked box with the
  // value off lists only entries that are not corrections.
  if (Zaznacznik[K::Korekta]) w += v[K::Korekta].logicznaLub(false) ? ".AND.(KOREKTA==.T.)" : ".AND.(KOREKTA==.F.)";
  if (Zaznacznik[K::ZlyDlug]) w += v[K::ZlyDlug].logicznaLub(false) ? ".AND.(ZLY_DLUG==.T.)" : ".AND.(ZLY_DLUG==.F.)";
  if (Zaznacznik[K::Kontrahent]) w += ".AND.(AllTrim(NAZWA_SKR)==" + miejsce(K::Kontrahent) + ")";
  if (Zaznacznik[K::Transakcja]) w += ".AND.(TYP_FAKT==" + miejsce(K::Transakcja) + ")";
  std::string konta;
  for (int i : {K::KontoKsiegowe, K::KontoKsiegowe2, K::KontoKsiegowe3})
    if (Zaznacznik[i]) konta += (konta.empty() ? "" : ".OR.") + std::string("(AllTrim(KONTO)==") + miejsce(i) + ")";
  if (!konta.empty()) w += ".AND.(" + konta + ")";
  if (Zaznacznik[K::FormatKonta]) {
    // The pattern's digits from the left: hundreds, tens, units of the account number; anything else leaves a place free.
    const std::string wzor = v[K::FormatKonta].tekstLub("");
    const char* wyrazenia[] = {"Val(AllTrim(KONTO))", "Val(AllTrim(KONTO)) % 100", "Val(AllTrim(KONTO)) % 10"};
    const int mnoznik[] = {100, 10, 1};
    // The pattern "4?7" asks for a number from 400 to 499 whose last digit is 7, such as 407 or
    // 497. The first place is tested on the whole number, not on its hundreds digit alone, so 1407
    // does not match. Places past the third are ignored, and a shorter pattern leaves the
    // remaining ones free.
    for (size_t i = 0; i < 3 && i < wzor.size(); ++i)
      if (wzor[i] >= '0' && wzor[i] <= '9') {
        const int d = wzor[i] - '0';
        w += ".AND.((" + std::string(wyrazenia[i]) + ">=" + std::to_string(d * mnoznik[i]) + ").AND.(" + wyrazenia[i] + "<" +
             std::to_string((d + 1) * mnoznik[i]) + "))";
      }
  }
  if (Zaznacznik[K::OznaczenieDokumentu]) w += ".AND.(AllTrim(OZN_VAT)==" + miejsce(K::OznaczenieDokumentu) + ")";
  return wstawWartosci(w, v);
}

// Applies the criteria, either new ones from the dialog or, without arguments, those already held.
// It does not move to the first row or redraw the list: the callers do both afterwards, since the
// record they stood on may no longer pass the filter.
void PlanRejestru::AktualizujFiltr(std::optional<std::array<bool, 14>> zaznaczone, std::optional<std::array<Wartosc, 14>> wartosci) {
  if (wartosci) Filtr = *wartosci;
  if (zaznaczone)
    for (size_t i = 0; i < 14; ++i) Zaznacznik[i] = (*zaznaczone)[i];
  const std::string wyrazenie = wyrazenieFiltru();
  // The period as the command line names it.
  std::string tytul = "Rejestry VAT " + okres();
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  UtworzStawkiVAT();
  if (WorkSpace) {
    // The name with leading colons is the global function that sets the area's filter; without
    // them it would be this class's method, which opens the dialog.
    KontekstZbioru k;
    WorkSpace->wybierz();
    ::UstawFiltr(wyrazenie);
  }
  // Has to follow the new filter, because it adds up the rows that pass it.
  odswiezSumy();
  lFiltrKwartaly = false;
  const int m = Filtr[KryteriumRejestru::MiesiacVat].calkowitaLub(0);
  for (auto& b : aPrzyciskKwartal)
    if (b) b->UstawKolorRamki(Wartosc());
  // Months count from 1 and the array from 0, so with month 3 ticked only the button at index 2
  // takes the colour. With the month's box unticked all the month buttons take it.
  for (size_t i = 0; i < 12; ++i)
    if (auto& b = aPrzyciskMiesiac[i])
      b->UstawKolorRamki(!Zaznacznik[KryteriumRejestru::MiesiacVat] || static_cast<int>(i) + 1 == m ? Wartosc(kKolorOkresu) : Wartosc());
}

// The month goes before the quarter, and with neither ticked the period is the whole year. Quarter
// 3 gives 1 July to 30 September. Besides the title, the end of the period serves as the day for
// which the rates under the list are named.
std::pair<Data, Data> PlanRejestru::zakresOkresu() const {
  const int rok = RokKsiegowy();
  if (Zaznacznik[KryteriumRejestru::MiesiacVat]) {
    const int m = std::clamp(Filtr[KryteriumRejestru::MiesiacVat].calkowitaLub(1), 1, 12);
    return {PIERWSZYDZIENMIESIACA(rok, m), OSTATNIDZIENMIESIACA(rok, m)};
  }
  if (Zaznacznik[KryteriumRejestru::KwartalVat]) {
    const int q = std::clamp(Filtr[KryteriumRejestru::KwartalVat].calkowitaLub(1), 1, 4);
    return {PIERWSZYDZIENMIESIACA(rok, 3 * q - 2), OSTATNIDZIENMIESIACA(rok, 3 * q)};
  }
  return {PIERWSZYDZIENROKU(rok), OSTATNIDZIENROKU(rok)};
}

std::string PlanRejestru::okres() const {
  const auto [od, doDnia] = zakresOkresu();
  return "od " + od.dtoc() + " do " + doDnia.dtoc();
}

// The sums are kept in aSumyStawek as well as shown, so the printout can use them without reading
// the rows again.
void PlanRejestru::odswiezSumy() {
  if (!oSumy || !WorkSpace) return;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    aSumyStawek = sumyEwidencjiVat(wierszeSumyVat()).strony;
  }
  oSumy->aArray = TabelaSumStawek(aSumyStawek, zakresOkresu().second);
  // The new table may have fewer rows than the old one, so the position returns to the first row
  // before the redraw.
  oSumy->nPos = 1;
  oSumy->refreshAll();
}

// Without a month the year's register is built again from the books under the present criteria;
// with one, only the filter over the register already open changes, which is much less work.
// Rebuilding is therefore the way to see changed entries, and choosing a month is not.
void PlanRejestru::filtruj(std::optional<int> miesiac, bool kwartal) {
  if (!miesiac) {
    // One register at a time: the one shown goes before the year's is built again.
    if (WorkSpace) WorkSpace->zamknij();
    WorkSpace = ZrodloObszaru::przejmij(EwidencjaVat::otworz());
    Przegladarka_->ustawZrodlo(WorkSpace);
    AktualizujFiltr();
    KontekstZbioru k;
    WorkSpace->wybierz();
    DbGoTop();
  } else {
    using K = KryteriumRejestru;
    // The month and quarter ticks are set in opposition, so that only one of them limits the
    // period. Month 5 with `kwartal` true selects quarter 2 and leaves the month's value as it
    // was.
    if (kwartal) {
      Zaznacznik[K::MiesiacVat] = false;
      Filtr[K::KwartalVat] = Wartosc(RozliczenieKwartalne::kwartal(*miesiac));
      Zaznacznik[K::KwartalVat] = true;
    } else {
      Filtr[K::MiesiacVat] = Wartosc(*miesiac);
      Zaznacznik[K::MiesiacVat] = true;
      Zaznacznik[K::KwartalVat] = false;
    }
    AktualizujFiltr();
    {
      // After a change of filter the current record may be outside it, so the list is taken to the
      // first row that passes before it is drawn.
      KontekstZbioru k;
      WorkSpace->wybierz();
      DbGoTop();
    }
    Przegladarka_->refreshAll();
  }
  PlanDokumentu::filtruj();
  // The pane shows the row the list stands on now: the last one.
  UaktualnijZbiornik();
}

void PlanRejestru::UstawFiltr() {
  // The values right of the longest box ("Kwartał zaliczenia do VAT"), wide enough for the widest list.
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{600, 465}, "Wybierz filtr");
  // The member keeps the window alive after this method returns, when the local pointer is gone.
  oknoFiltru = o;
  o->create();
  Kontrolka* da = o->drawingArea();
  std::array<std::shared_ptr<PoleZaznaczenia>, 14> pola{};
  std::array<std::shared_ptr<Kontrolka>, 14> wartosci{};
  const char* napisy[] = {"Miesiąc zaliczenia do VAT", "Kwartał zaliczenia do VAT", "Rejestr VAT", "Korekta", "lub", "lub", "Kontrahent",
                          "Transakcja", "Zły dług", "Konto księgowe", "Format konta księgowego", "Oznaczenie dokumentu", "lub", "lub"};
  using K = KryteriumRejestru;
  // The order of the rows on the screen. The arrays of boxes and values are indexed by criterion
  // instead, so a row can be moved here without touching anything else.
  const int kolejnosc[] = {K::Kontrahent,    K::MiesiacVat,     K::KwartalVat,          K::RejestrVat, K::RejestrVat2,
                           K::RejestrVat3,   K::Transakcja,     K::OznaczenieDokumentu, K::Korekta,    K::ZlyDlug,
                           K::KontoKsiegowe, K::KontoKsiegowe2, K::KontoKsiegowe3,      K::FormatKonta};
  // Rows go down from 435 by 30 each; the fourteenth stands at 45, just above the buttons, which
  // reach from 10 to 35. Another criterion would need a taller window and a higher start.
  int y = 435;
  for (int n : kolejnosc) {
    const size_t i = static_cast<size_t>(n);
    std::shared_ptr<Kontrolka> pole;
    switch (n) {
      case K::MiesiacVat: pole = Nowy<PoleWyboruMiesiaca>(da, Punkt{185, y - 180}, Rozmiar{340, 200}); break;
      case K::KwartalVat: {
        auto z = Nowy<PoleZwijane>(da, Punkt{185, y - 180}, Rozmiar{340, 200});
        z->create();
        const Wartosc& kw = Host().zmienna("Kwartaly");
        for (int q = 1; q <= 4; ++q) z->addItem(element(kw, q).tekstLub(""), Wartosc(q));
        pole = z;
        break;
      }
      case K::RejestrVat:
      case K::RejestrVat2:
      case K::RejestrVat3: {
        // The rectangle of a drop-down field includes its open list. Starting 280 lower with a
        // height of 300 leaves the top at y + 20, level with the plain fields that are 20 high;
        // the shorter lists do the same with 180 and 200.
        auto r = Nowy<PoleRejestru>(da, Punkt{185, y - (n == K::RejestrVat ? 280 : 180)}, Rozmiar{340, n == K::RejestrVat ? 300 : 200});
        r->lWszystkieRejestry = true;
        r->lFiltr = true;
        pole = r;
        break;
      }
      case K::Korekta: pole = Nowy<PoleZaznaczenia>(da, Punkt{185, y}, "Z korektą/Bez korekty"); break;
      case K::ZlyDlug: pole = Nowy<PoleZaznaczenia>(da, Punkt{185, y}, "Korekta podatku VAT związaną z nieterminową płatnością"); break;
      case K::Kontrahent: pole = Nowy<PoleKlienta>(da, Punkt{185, y}, Rozmiar{320, 20}); break;
      case K::Transakcja: {
        auto t = Nowy<PoleTypuTransakcji>(da, Punkt{185, y - 180}, Rozmiar{340, 200});
        t->wszystkie();
        pole = t;
        break;
      }
      case K::KontoKsiegowe:
      case K::KontoKsiegowe2:
      case K::KontoKsiegowe3: pole = Nowy<PoleKontaKsiegowego>(da, Punkt{185, y}, Rozmiar{320, 20}, "AUTO"); break;
      case K::FormatKonta: pole = Nowy<PoleWybiorcze>(da, Punkt{185, y}, Rozmiar{90, 20}, 3); break;
      case K::OznaczenieDokumentu: {
        auto m = Nowy<PoleOznaczeniaDokumentuVAT>(da, Punkt{185, y - 180}, Rozmiar{340, 200});
        m->wszystkie();
        pole = m;
        break;
      }
    }
    // The quarter's field has already been created, as it had to take its items, and must not be
    // created twice.
    if (pole->status() != 1) pole->create();
    // An "lub" field is named with its criterion's number.
    const bool lub = n == K::RejestrVat2 || n == K::RejestrVat3 || n == K::KontoKsiegowe2 || n == K::KontoKsiegowe3;
    pole->nazwa = std::string(napisy[i]) + (lub ? " " + std::to_string(n + 1) : "");
    wartosci[i] = pole;
    pola[i] = Nowy<PoleZaznaczenia>(da, Punkt{10, y}, napisy[i]);
    pola[i]->create();
    // The box is ticked before its value is typed: Tab takes it first.
    pola[i]->przeniesPrzed(*pole);
    pola[i]->nazwa = "Zaznacz " + pole->nazwa;
    // "lub" twice under two criteria: named apart by what they widen.
    if (lub) {
      const std::string co = n == K::RejestrVat2 || n == K::RejestrVat3 ? "Rejestr VAT" : "Konto księgowe";
      const std::string ktory = std::to_string(n == K::RejestrVat2 || n == K::KontoKsiegowe2 ? 2 : 3);
      pola[i]->etykieta = co + " – lub " + ktory;
      if (auto* p = dynamic_cast<Pole*>(pole.get())) p->etykieta = co + " " + ktory + " – wartość";
    }
    y -= 30;
  }
  // A month and a quarter exclude each other.
  PoleZaznaczenia* miesiac = pola[K::MiesiacVat].get();
  PoleZaznaczenia* kwartal = pola[K::KwartalVat].get();
  // Only ticking acts on the other box. Clearing it from here reports false, which is ignored, so
  // the two boxes cannot set each other off. Both may stay empty, which means the whole year.
  miesiac->ustawSlot("selected", akcja([kwartal](Argumenty a) { if (arg(a, 0).logicznaLub(false)) kwartal->UstawDana(Wartosc(false)); }));
  kwartal->ustawSlot("selected", akcja([miesiac](Argumenty a) { if (arg(a, 0).logicznaLub(false)) miesiac->UstawDana(Wartosc(false)); }));
  for (size_t i = 0; i < 14; ++i) {
    // Values are filled in for unticked criteria too, so a value used before is there again when
    // its box is ticked.
    if (auto* p = dynamic_cast<Pole*>(wartosci[i].get())) p->UstawDana(Filtr[i]);
    pola[i]->UstawDana(Wartosc(Zaznacznik[i]));
  }
  const int w = o->drawingAreaCurrentSize().szer;
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  OknoModalne* oo = o.get();
  // Reads all fourteen pairs, applies them at once, and only then closes the window and returns
  // the focus to the list. The controls are held by their shared pointers, but the window by a
  // plain one, because it owns this button and would otherwise keep itself alive.
  ok->ustawSlot("activate", zdarzenie("OK", [this, pola, wartosci, oo] {
                  std::array<bool, 14> z{};
                  std::array<Wartosc, 14> v;
                  for (size_t i = 0; i < 14; ++i) {
                    z[i] = pola[i]->PobierzDana().logicznaLub(false);
                    auto* p = dynamic_cast<Pole*>(wartosci[i].get());
                    v[i] = p ? p->PobierzDana() : Wartosc();
                  }
                  AktualizujFiltr(z, v);
                  {
                    KontekstZbioru k;
                    WorkSpace->wybierz();
                    DbGoTop();
                  }
                  Przegladarka_->refreshAll();
                  oo->zatwierdz();
                  Przegladarka_->setInputFocus();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  // Nothing was written to Filtr or Zaznacznik while the user typed, so closing is all that
  // cancelling needs.
  anuluj->ustawSlot("activate", akcja([oo] { oo->anuluj(); }));
  anuluj->create();
  o->show();
  pola[K::Kontrahent]->setInputFocus();
}

// ---------------------------------------------------------------- sums and posting

std::shared_ptr<OknoModalne> PlanRejestru::Zestawienie() {
  // Adds up the rows the filter lets through and shows them on two tabs. The headings, however,
  // name the rates of the accounting month, not those of the month chosen in the filter.
  const Data d = PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  SumyRejestruVat s;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    DbGoTop();
    // With no row to add up there is no window, and the caller gets an empty pointer.
    if (Eof()) return nullptr;
    // The bar's full length is two for each record of the table. The count does not heed the
    // filter, so with few rows listed the bar ends early.
    OknoPostepu postep(nullptr, static_cast<int>(2 * RecCount()), "Sumy");
    s = SumyRejestruVat::policz([&] { postep.zrob(2); });
    postep.destroy();
  }
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{790, 580}, "Sumy");
  oknoSum = o;
  o->create();
  Kontrolka* da = o->drawingArea();
  const Rozmiar r = o->drawingAreaCurrentSize();
  auto zakladki = Nowy<GrupaZakladek>(da, Punkt{0, 40}, Rozmiar{r.szer, r.wys - 40});
  zakladki->create();
  auto tablica = [](const std::vector<std::vector<Wartosc>>& t) {
    Tablica a;
    for (const auto& w : t) a.push_back(Wartosc(Tablica(w.begin(), w.end())));
    return Wartosc(std::move(a));
  };
  // Both tabs use the same kind of list: the first column holds the row's name and is frozen, the
  // others hold amounts. The width list must have an entry for each caption.
  auto przegladarka = [&](Kontrolka* strona, const Wartosc& dane, const std::vector<std::string>& naglowki, const std::vector<int>& szer) {
    auto p = Nowy<Przegladarka>(strona, Punkt{10, 10}, Rozmiar{r.szer - 30, r.wys - 90});
    p->aArray = dane;
    Przegladarka* pp = p.get();
    for (size_t c = 0; c < naglowki.size(); ++c)
      p->addColumn(UtworzBlok([pp, c](Argumenty) { return pp->wiersz()[c + 1]; }), szer[c], naglowki[c], c == 0 ? "C" : "Z");
    p->setLeftFrozen(1);
    p->create();
    return p;
  };
  auto s1 = zakladki->dodajZakladke("Sumy rejestrów");
  const auto n1 = SumyRejestruVat::naglowki(d, s.stawkiPrzejsciowe);
  // The number of captions depends on whether transitional rates occur in the sums, so the widths
  // are made to their count, with 40 for the names.
  std::vector<int> sz1(n1.size(), 13);
  sz1[0] = 40;
  przegladarka(s1.get(), tablica(s.aTabela), n1, sz1);
  auto s2 = zakladki->dodajZakladke("VAT naliczony");
  przegladarka(s2.get(), tablica(s.aVat),
               {"Nabycie towarów i usług", "Związane z czynnościami\ropodatkowanymi", "Związane z czynnościami\ropodatkowanymi i zwolnionymi",
                "VAT nieodliczony\rzwiązany z\rsprzedażą zwolnioną"},
               {40, 20, 20, 20});
  zakladki->wybierz(1);
  OknoModalne* oo = o.get();
  const int x = (r.szer - 420) / 2;
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{x, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  // The window only shows figures, so OK has nothing to confirm and simply closes it.
  ok->ustawSlot("activate", akcja([oo] { oo->anuluj(); }));
  ok->create();
  // The printout gets its own copies of the tables, so it shows the figures of this window even if
  // the list is filtered anew while it is open.
  const Wartosc aTabela = tablica(s.aTabela), aVat = tablica(s.aVat);
  auto druk = Nowy<PrzyciskZIkona>(da, Punkt{x + 110, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSlot("activate", zdarzenie("Drukuj", [this, aTabela, aVat] { DrukujZestawienie(aTabela, aVat, Wartosc(self()), Wartosc(cTyp)); }));
  druk->create();
  auto ks = Nowy<PrzyciskZIkona>(da, Punkt{x + 220, 10}, Rozmiar{200, 25}, "Księguj nieodliczony VAT", Wartosc(ikony::Ksieguj));
  Kontrolka* pk = ks.get();
  const Liczba wartosc = s.nWartosc;
  ks->ustawSlot("activate", zdarzenie("Księguj nieodliczony VAT", [this, pk, wartosc] { KsiegujMenu(pk, wartosc); }));
  ks->create();
  // The posting is offered to a company that posts the VAT not deducted by hand.
  if (!UstawieniaFirmyRoku::wczytaj().nieodliczonyVatKsiegowanyRecznie) ks->disable();
  o->show();
  return o;
}

// A company on the lump-sum revenue register in this year cannot post the amount, and an amount of
// zero has nothing to post; both end with a message before the menu appears. The items copy the
// amount because they run after this method has returned.
void PlanRejestru::KsiegujMenu(Kontrolka* przycisk, const Liczba& kwota) {
  if (UstawieniaFirmyRoku::ryczaltWRoku()) {
    Niepowodzenie("Nie można zaksięgować nieodliczonego VAT-u rozliczając się według ewidencji przychodów");
    return;
  }
  if (kwota.zero()) {
    Niepowodzenie("Nie można zaksięgować nieodliczonego VAT-u, gdyż ich suma w tym miesiącu jest równa zeru");
    return;
  }
  auto menu = Nowy<MenuPodreczne>(przycisk);
  menu->addItem("Księguj bez DW", zdarzenie("Księguj bez DW", [this, kwota] { Ksieguj(kwota, false); }));
  menu->addItem("Księguj z DW", zdarzenie("Księguj z DW", [this, kwota] { Ksieguj(kwota, true); }));
  menu->popUp(przycisk, Punkt{0, 0});
}

// Opens an entry form filled in for the VAT not deducted and returns it; no call here saves the
// entry. The date, description and document number come from the accounting month, not from the
// month of the filter.
ObiektPtr PlanRejestru::Ksieguj(const Liczba& kwota, bool zDowodem) {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const Data d = OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy());
  const std::string miesiac = Lower(element(Host().zmienna("MiesiacE"), MiesiacKsiegowy()).tekstLub(""));
  // Only the title and the date are given to the form; the empty values between them hold the
  // places of the arguments in the middle.
  ObiektPtr e = KlasaONazwie("EdycjaWpisu").nowy(std::vector<Wartosc>{
      Wartosc("Księgowanie nieodliczonego VAT-u od zakupów związanych z czynnościami opodatkowanymi i zwolnionymi"), Wartosc(), Wartosc(),
      Wartosc(), Wartosc(d)});
  // Casting to a reference throws if the class registered under this name is not an EdycjaWpisu,
  // so nothing below works on a wrong object.
  auto& w = dynamic_cast<EdycjaWpisu&>(*e);
  w.niePodlegaRozliczeniu();
  w.ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie nieodliczonego VAT", true)));
  w.ustawOpis("Nieodliczony VAT za " + miesiac);
  // The amounts are emptied first and the sum itself is entered at the very end, when the
  // register, the dates and the document number are already set.
  w.ustawKwoty(Wartosc::nowaTablica());
  // Register 0 keeps this posting from coming back as a VAT entry: without vatJpk the base
  // condition of the list takes only registers other than 0.
  w.ustawRejestr(0);
  w.moznaZmienicRodzajRejestru(false);
  w.ustawDate(d);
  w.ustawDateZdarzeniaGospodarczego(d);
  w.ustawDateKsiegowania(d);
  w.WlaczeniePol();
  w.ustawNumerDokumentu("Zestawienie VAT " + miesiac + " " + std::to_string(RokKsiegowy()));
  if (zDowodem) w.automatycznieWprowadzDowodWewnetrzny(Wartosc());
  w.ustawKwote(kwota);
  return e;
}

// The area of this list is selected before printing, as another window may have left its own
// selected.
void PlanRejestru::Drukuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  DRUKUJEWIDENCJEVAT(Wartosc(self()));
}

// Differs from Drukuj by its small letter: it prints the register in the same way and then also
// returns the list's text from the base class.
std::string PlanRejestru::drukuj() {
  Drukuj();
  return PlanDokumentu::drukuj();
}

void PlanRejestru::Edytuj() { PlanDokumentuZaksiegowanego::edytuj(); }
void PlanRejestru::Usun() { PlanDokumentuZaksiegowanego::usun(); }

// The export is for exactly one month, so a quarter or a whole year is refused with a message and
// an empty result. For March the JPK class receives the days 1 and 31 March.
Wartosc PlanRejestru::jpk() {
  if (!Zaznacznik[KryteriumRejestru::MiesiacVat]) {
    Niepowodzenie("Proszę wybrać miesiąc");
    return Wartosc();
  }
  Klasa* k = Rejestr::instancja().klasa("JPK");
  if (!k) {
    Niepowodzenie("Moduł JPK nie jest dostępny w tym programie.");
    return Wartosc();
  }
  const int m = std::clamp(Filtr[KryteriumRejestru::MiesiacVat].calkowitaLub(1), 1, 12);
  const std::vector<Wartosc> a = {Wartosc("JPK_VAT"), Wartosc(PIERWSZYDZIENMIESIACA(RokKsiegowy(), m)),
                                  Wartosc(OSTATNIDZIENMIESIACA(RokKsiegowy(), m))};
  return k->wyslij("nowy", a);
}

namespace {
Rejestracja<PlanRejestru> gPlanRejestru("PlanRejestru", "Plan", "Ksiegi", [](Definicja<PlanRejestru>& d) {
  using P = PlanRejestru;
  // filtruj is registered with its own defaults: a month given without a second argument chooses
  // the quarter it lies in, so a caller who wants the single month must pass false.
  d.konstruktor(NowyPoInit<P>)
      .pole("cTyp", &P::cTyp)
      .metoda("UstawFiltr", &P::UstawFiltr, odpowiadaSoba)
      .metoda("AktualizujFiltr", [](P& p, Argumenty) { p.AktualizujFiltr(); return ja(p); })
      .metoda("filtruj", static_cast<void (P::*)(std::optional<int>, bool)>(&P::filtruj), domyslnie(Wartosc(), true), odpowiadaSoba)
      .metoda("Zestawienie", &P::Zestawienie, odpowiadaSoba)
      .metoda("Drukuj", &P::Drukuj, odpowiadaSoba)
      // The captions of the sums' columns, for their printout (which leaves out empty transitional rates).
      .metoda("naglowkiSum", [](P&, Argumenty) {
        Tablica t;
        for (const auto& n : SumyRejestruVat::naglowki(PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy()), true)) t.emplace_back(n);
        return Wartosc(std::move(t));
      })
      .metoda("UtworzStawkiVAT", &P::UtworzStawkiVAT)
      // The sums by rate under the list, with their captions, for its printout.
      .metoda("sumyStawekDoDruku", [](P& p, Argumenty) {
        const Data dzien = p.zakresOkresu().second;
        // A window that has no sums pane falls back to the totals of its list, in the five-column
        // form for one register.
        return p.oSumy ? SumyStawekDoDruku(p.aSumyStawek, dzien) : SumaStawekDoDruku(p.sumyListy().razem, dzien);
      })
      .metoda("Ksieguj", &P::Ksieguj, odpowiadaSoba)
      .metoda("jpk", &P::jpk)
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
}  // namespace
