/*
 * Sums VAT register rows into a wide table by register and transaction type, and into a small
 * table that splits input VAT by its link to sales. The work runs in two stages: the rows of the
 * selected work area are first read into typed structs, then one pass over those structs adds them
 * up without touching the database again. Two decision tables loaded from the program's data name
 * the sum rows that a register row feeds, so that mapping is not in the code. One column list
 * serves both stages and ties the reading order to the table columns.
 */
#include "SumyRejestruVat.h"

#include <cstdio>
#include <map>

#include "UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/rdzen/DecisionMatrix.h"
#include "platform/runtime/Bledy.h"

namespace {
const std::string cr = "\r";

// A field the selected area does not have counts as 0, as does an empty one, so tables with fewer
// VAT columns can be summed too.
int liczba(const char* pole) { return PoleIstnieje(pole) ? static_cast<int>(FieldGet(pole).calkowitaLub(0)) : 0; }
Liczba kwota(const char* pole) { return PoleIstnieje(pole) ? FieldGet(pole).liczbaLub(Liczba(0)) : Liczba(0); }

// The fixed amount columns of the sums table after the three totals: {net field, VAT field} of each slot.
struct KolumnaSum {
  const char* pole;
  int kolumna;  // 1-based in the table
};
// The order here is a contract: biezacy fills kwoty by walking this list and policz reads it back
// by the same index. A new field must therefore be added here with its own column, and naglowki
// extended to match.
const KolumnaSum kKolumnySum[] = {{"NETTO22", 5}, {"VAT22", 6},      {"NETTO12", 7},    {"VAT12", 8},   {"NETTO07", 9},  {"VAT07", 10},
                                  {"NETTO03", 11}, {"VAT03", 12},    {"NETTO0", 13},    {"NETTOZWOL", 14}, {"BEZODL", 15}, {"VAT_BEZODL", 16},
                                  {"NETTO_NP", 17}, {"NETTO81", 18}, {"VAT81", 19},     {"NETTO82", 20}, {"VAT82", 21},  {"NETTO83", 22},
                                  {"VAT83", 23},    {"NETTO84", 24}, {"VAT84", 25}};

// A combination the table does not cover gives 0 rather than an error, while a table that cannot
// be read stops the whole calculation with a message to the user.
std::shared_ptr<DecisionMatrix> tablicaDecyzyjna(const char* plik) {
  auto dm = std::make_shared<DecisionMatrix>();
  const auto sciezka = Host().KatalogDanychProgramu(std::filesystem::path("Vat") / plik) / "Vat" / plik;
  dm->defaultValue = Wartosc(Liczba(0));
  if (!dm->load(sciezka)) throw BladUzytkownika("Nie można odczytać tablicy decyzyjnej " + std::string(plik) + " (" + dm->blad() + ").");
  return dm;
}
}  // namespace

// Gives 4 + 8 + 5 = 17 captions, and 8 more for the transitional rates, 25 in all. These counts
// must stay equal to the widths policz gives aTabela, 17 after the cut or 25 without it.
std::vector<std::string> SumyRejestruVat::naglowki(const Data& d, bool przejsciowe) {
  std::vector<std::string> n = {"Rejestr", "Brutto", "Netto", "VAT"};
  for (int k : {22, 12, 7, 3}) {
    n.push_back("Netto" + cr + StawkiVAT::opis(k, d));
    n.push_back("VAT" + cr + StawkiVAT::opis(k, d));
  }
  for (const char* c : {"Netto\r0%", "Netto\rzwolnione", "Bez\rodliczeń", "W tym\rVAT", "Nie podlega\r(bez VAT)"}) n.push_back(c);
  if (przejsciowe)
    for (int k : {81, 82, 83, 84}) {
      n.push_back("Netto" + cr + StawkiVAT::opis(k, d));
      n.push_back("VAT" + cr + StawkiVAT::opis(k, d));
    }
  return n;
}

SumyRejestruVat SumyRejestruVat::policz(const std::vector<WierszSumRejestruVat>& wiersze) {
  SumyRejestruVat s;
  const Wartosc zero(Liczba(0));
  // Full size first, 21 rows by 25 columns, because the decision table addresses rows by fixed
  // number; cutting comes only at the end.
  s.aTabela.assign(21, std::vector<Wartosc>(25, zero));
  const char* etykiety[] = {nullptr,
                            "- Krajowa dostawa towarów i usług",
                            "- Wewnątrzwspólnotowa dostawa towarów",
                            "- Eksport towarów",
                            "- Dostawa towarów i usług poza terytorium kraju",
                            "- W tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy",
                            nullptr,
                            "- Krajowe nabycie towarów i usług",
                            "- Wewnątrzwspólnotowe nabycie towarów i usług",
                            "- Wewnątrzwspólnotowe nabycie środków transportu",
                            "- Wewnątrzwspólnotowe nabycie paliw silnikowych",
                            "- Podatnikiem jest nabywca art 17 ust 1. p.5",
                            "- Import towarów",
                            "- Import usług",
                            "- Import usług zgodnie z art 28b ustawy"};
  // Rows 0 and 6 have no fixed label here; both are filled just below from the register
  // descriptions.
  for (int i = 0; i < 15; ++i) s.aTabela[static_cast<size_t>(i)][0] = Wartosc(etykiety[i] ? etykiety[i] : "");
  s.aTabela[0][0] = Wartosc(PoleRejestru::opis(1));
  s.aTabela[6][0] = Wartosc(PoleRejestru::opis(7).size() < 3 ? "2-5 - Opodatkowane nabycie" : "2-7 - Opodatkowane nabycie");
  // Registers 2 to 7 take rows 15 to 20, the last six of the table.
  for (int r = 2; r <= 7; ++r) s.aTabela[static_cast<size_t>(13 + r)][0] = Wartosc(PoleRejestru::opis(r));
  s.aVat = {{Wartosc("zaliczanych u podatnika do środków trwałych"), zero, zero, zero}, {Wartosc("pozostałych"), zero, zero, zero}};

  auto sumy = tablicaDecyzyjna("VAT_SUM.text");
  auto zwol = tablicaDecyzyjna("VAT_ZWOL.text");
  zwol->ustawZmienna("WSP_SPVAT", Wartosc(1));
  auto dodaj = [](Wartosc& komorka, const Liczba& x) { komorka = Wartosc(komorka.liczbaLub(Liczba(0)) + x); };
  for (const auto& r : wiersze) {
    std::map<std::string, Wartosc> fakty = {{"REJESTR", Wartosc(r.rejestr)}, {"TYP_FAKT", Wartosc(r.typTransakcji)}};
    // Indexed like the table's columns. Slot 0 belongs to the label and is never added.
    std::vector<Liczba> kw(25);
    kw[1] = r.brutto;
    kw[2] = r.netto;
    kw[3] = r.vat;
    for (size_t i = 0; i < std::size(kKolumnySum) && i < r.kwoty.size(); ++i) {
      const size_t c = static_cast<size_t>(kKolumnySum[i].kolumna - 1);
      kw[c] = r.kwoty[i];
      // Index 17 is column 18, NETTO81, the first of the transitional ones. A single non-zero
      // amount in any row keeps all eight columns.
      if (c >= 17 && !kw[c].zero()) s.stawkiPrzejsciowe = true;
    }
    // One register row may feed several sum rows. A result named W3 adds all 24 amounts to
    // aTabela[2]; names of another form or outside 1 to 21 are passed over.
    for (const auto& n : sumy->wymagane(fakty)) {
      if (n.size() < 2 || n[0] != 'W') continue;
      const int w = std::atoi(n.c_str() + 1);
      if (w < 1 || w > 21) continue;
      for (size_t c = 1; c < 25; ++c) dodaj(s.aTabela[static_cast<size_t>(w - 1)][c], kw[c]);
    }
    for (const auto& n : zwol->wymagane(fakty)) {
      int w = 0, k = 0;
      // W is the row and K the column, both from 1. W1K3 adds vat + vatNieodliczony to aVat[0][2];
      // column 1 holds the label, so K starts at 2.
      if (std::sscanf(n.c_str(), "W%dK%d", &w, &k) != 2 || w < 1 || w > 2 || k < 2 || k > 4) continue;
      // The rate fields hold the deducted part; the whole input VAT adds what was not deducted.
      const Liczba x = k == 2 ? r.vat : k == 3 ? r.vat + r.vatNieodliczony : r.vatNieodliczonyReczny;
      dodaj(s.aVat[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)], x);
    }
  }
  // Column 4 of both rows together, rounded once after summing and not row by row.
  s.nWartosc = Zaokraglij(s.aVat[0][3].liczbaLub(Liczba(0)) + s.aVat[1][3].liczbaLub(Liczba(0)), 2);
  // Without amounts in the transitional rates their eight columns go; so do
  // the rows of registers that have no description.
  if (!s.stawkiPrzejsciowe)
    for (auto& w : s.aTabela) w.resize(17);
  // Must come after all the adding, since removing a row shifts the numbers of those below it.
  std::erase_if(s.aTabela, [](const std::vector<Wartosc>& w) { return w[0].tekstLub("").size() < 2; });
  return s;
}

// Totals come from the default field source and stay 0 when there is none, while the single
// amounts are read by field name from the selected area.
WierszSumRejestruVat WierszSumRejestruVat::biezacy(const OpcjeSumyVAT& o) {
  WierszSumRejestruVat r;
  r.rejestr = liczba("REJESTR");
  r.typTransakcji = liczba("TYP_FAKT");
  if (ZrodloPol* z = DomyslneZrodloPol()) {
    r.vat = StawkiVAT::FieldTotalVat(*z);
    r.brutto = StawkiVAT::FieldTotalBrutto(*z, o);
    r.netto = StawkiVAT::FieldTotalNetto(*z, o);
  }
  for (const auto& k : kKolumnySum) r.kwoty.push_back(kwota(k.pole));
  r.vatNieodliczony = kwota("VAT_NIEODL");
  r.vatNieodliczonyReczny = kwota("VAT_NIEODA");
  return r;
}

// Turns the company's settings for the year into options for counting net and gross, reads every
// visible row, returns to the record it started from and only then sums.
SumyRejestruVat SumyRejestruVat::policz(const std::function<void()>& poWierszu) {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  OpcjeSumyVAT o;
  o.bezNiePodlega = !u.nettoNiePodlegaVat;
  o.bezZwolnionych = !u.nettoZwolnioneVat;
  o.bezOdliczenWNetto = false;
  std::vector<WierszSumRejestruVat> wiersze;
  const long bylo = RecNo();
  for (DbGoTop(); !Eof(); DbSkip()) {
    wiersze.push_back(WierszSumRejestruVat::biezacy(o));
    if (poWierszu) poWierszu();
  }
  if (bylo > 0) DbGoto(bylo);
  return policz(wiersze);
}
