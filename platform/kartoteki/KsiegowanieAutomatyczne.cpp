/*
 * Keeps posting rules in the KSIEGAUTO table and answers, for a source symbol and a partner, which
 * account, settlement account or description to post with. Saving updates or adds the row of one
 * symbol and partner. The three lookups share one helper that reads that table; the account and
 * the description then fall back to the partner's card. The registrations at the end expose the
 * lookups, and the queries on the chart of accounts, as class methods called by name.
 */
#include "KsiegowanieAutomatyczne.h"

#include "Kartoteki.h"
#include "Wspolnicy.h"
#include "platform/Funkcje.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
RejestracjaTabeli tabelaRegul({"KSIEGAUTO", ZakresTabeli::Firma,
                               {{"ID", 'N', 10, 0}, {"SYMBOL", 'C', 10, 0}, {"NAZWA_SKR", 'C', 30, 0}, {"KONTO", 'C', 20, 0},
                                {"KONTO_ROZ", 'C', 20, 0}, {"OPIS", 'C', 120, 0}},
                               {{1, {"SYMBOL", "NAZWA_SKR"}}}});

// The rule for the partner before the symbol's general rule.
std::string regula(std::string_view symbol, std::string_view kontrahent, const char* pole) {
  std::string s = Upper(AllTrim(symbol)), k = AllTrim(kontrahent);
  std::string ogolna, szczegolna;
  KontekstZbioru kz;
  // All rows of the symbol are read, so one pass collects both the general and the partner's
  // value.
  for (bool b = XQL("FROM KSIEGAUTO WHERE SYMBOL={1}", {Wartosc(s)}); b; b = XQLNEXT()) {
    std::string n = AllTrim(FieldGet("NAZWA_SKR").tekstLub(""));
    std::string v = AllTrim(FieldGet(pole).tekstLub(""));
    // A blank partner marks the general rule; other partners' rows are skipped, and names are
    // compared regardless of case.
    if (n.empty()) ogolna = v;
    else if (!k.empty() && Upper(n) == Upper(k)) szczegolna = v;
  }
  XQLCLOSE();
  // The choice is made per field: if the partner's row has a blank KONTO and the general row has
  // 402, the answer is 402.
  return !szczegolna.empty() ? szczegolna : ogolna;
}
}  // namespace

void KsiegowanieAutomatyczne::zapisz(const RegulaKsiegowania& r) {
  std::string s = Upper(AllTrim(r.symbol));
  KontekstZbioru k;
  OTWORZZBIOR("KSIEGAUTO");
  // Symbol and partner together are the key, so saving the same pair again overwrites its row.
  UstawFiltrSQL("SYMBOL={1} AND NAZWA_SKR={2}", {Wartosc(s), Wartosc(AllTrim(r.kontrahent))});
  DbGoTop();
  // No match means a new row, otherwise the found one is locked; fields are written only once
  // either succeeds.
  if (!(Eof() ? RECAPPEND() : RECLOCK())) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać reguły księgowania – rekord jest używany na innym stanowisku.");
  }
  FieldPut("SYMBOL", s);
  FieldPut("NAZWA_SKR", AllTrim(r.kontrahent));
  FieldPut("KONTO", r.konto);
  FieldPut("KONTO_ROZ", r.kontoRozrachunkow);
  FieldPut("OPIS", r.opis);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

std::string KsiegowanieAutomatyczne::ksiegowanie(std::string_view symbol, std::string_view kontrahent) {
  std::string w = regula(symbol, kontrahent, "KONTO");
  // The card is looked up only when no rule gave an account and a partner was named.
  if (w.empty() && !AllTrim(kontrahent).empty())
    if (auto k = KartotekaKlientow::znajdz(kontrahent)) w = k->konto;
  return w;
}

std::string KsiegowanieAutomatyczne::rozrachunki(std::string_view symbol, std::string_view kontrahent) {
  // There is no fallback to the card here: without a rule the result is empty.
  return regula(symbol, kontrahent, "KONTO_ROZ");
}

std::string KsiegowanieAutomatyczne::opisZdarzenia(std::string_view symbol, std::string_view kontrahent) {
  std::string w = regula(symbol, kontrahent, "OPIS");
  if (w.empty() && !AllTrim(kontrahent).empty())
    if (auto k = KartotekaKlientow::znajdz(kontrahent)) w = k->zdarzenie;
  return w;
}

// ---- by name: KsiegowanieAutomatyczne():ksiegowanie(symbol, partner), and
// the accounts of the chart with their rental kinds.

namespace {
const char* kModul = "Vuvaroza";
struct KlasaKsiegowanieAutomatyczne : Obiekt {};
struct KlasaKontoKsiegowe : Obiekt {};


// (symbol, partner); no rule for them answers NIL.
template <std::string (*F)(std::string_view, std::string_view)>
MetodaKlasy regula() {
  // The lookup is a template parameter, so the lambda captures nothing and one adapter serves all
  // three.
  return [](Klasa&, Argumenty a) {
    std::string s = F(tekstArgumentu(a, 0), tekstArgumentu(a, 1));
    return s.empty() ? Wartosc() : Wartosc(s);
  };
}

Rejestracja<KlasaKsiegowanieAutomatyczne> gKA("KsiegowanieAutomatyczne", "", kModul, [](Definicja<KlasaKsiegowanieAutomatyczne>& d) {
  using K = KsiegowanieAutomatyczne;
  // The explicit template argument selects the adapter, not the table lookup of the same name.
  d.metodaKlasy("ksiegowanie", regula<&K::ksiegowanie>())
      .metodaKlasy("rozrachunki", regula<&K::rozrachunki>())
      .metodaKlasy("opisZdarzenia", regula<&K::opisZdarzenia>());
});

Rejestracja<KlasaKontoKsiegowe> gKK("KontoKsiegowe", "", kModul, [](Definicja<KlasaKontoKsiegowe>& d) {
  d.metodaKlasy("struktura", &KontoKsiegoweStruktura::struktura)
      .metodaKlasy("najem", &KontaNajmu::najem)
      .metodaKlasy("najemPrywatny", &KontaNajmu::najemPrywatny)
      .metodaKlasy("czyWystepujeNajem", &KontaNajmu::czyWystepujeNajem)
      .metodaKlasy("nazwa", &KontaNajmu::nazwa);
});

}  // namespace
