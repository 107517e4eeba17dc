#include "TabeleKsiegowe.h"

#include "OznaczeniaSpecjalne.h"
#include "StawkiVAT.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;

std::map<int, std::vector<std::string>> porzadkiWpisu() {
  return {{1, {"ROK", "UID"}}, {2, {"NAZWA_SKR", "NUMER_DOK"}}, {4, {"DATA", "ID"}}, {10, {"ROK", "MIES_KS", "DZIEN", "ID"}}};
}

PoleTabeli kwota(const std::string& n) { return {n, 'N', 15, 2}; }
}  // namespace

std::vector<PoleTabeli> PolaWpisu() {
  std::vector<PoleTabeli> p = {
      C("UID", 36), N("UID_SYNC", 1), C("WEFO_TYP", 10), C("WEFO_REF", 40), D("WEFO_DATA"), C("KONTO", 20), N("KSIEGA", 3),
      C("NAZWA_SKR", 30), C("NUMER_DOK", 45), D("DATA"), N("DZIEN", 2), N("MIES_KS", 2), D("DATA_ZDAR"), C("OPIS", 120),
      C("UWAGI", 120), N("REJESTR", 2), Kwota("BRUTTO"), D("DATA_OTRZ"), D("DATA_SPRZ"), D("DATA_DOST"), N("MIES_VAT", 2),
      N("ROK_VAT", 4), N("MIES_VAT_D", 2), N("ROK_VAT_D", 4), N("MIES_VAT_O", 2), N("ROK_VAT_O", 4), L("KOREKTA"), L("N_ZDROW"),
      N("ZDROW", 12, 2), N("ROZL_TYP", 1), C("FORMA_P", 20), D("TERMIN_P"), N("TYP_FAKT", 3), C("OZN_VAT", 20), N("NR_EWID", 3),
      C("NAZWA_USL", 120), D("ZLY_DLUG_D"), N("BEZODL_P", 6, 2), N("MAXODL", 15, 2), L("KUP"), Kwota("WARTOSC_R"),
      N("BEZKUP_P", 6, 2), C("WALUTA", 3), N("KURS", 10, 4), C("TABELA", 20), D("TABELA_D"), N("KURSV", 10, 4), C("TABELAV", 20),
      D("TABELA_DV"), L("ZALACZNIK"), L("KAS_PIT")};
  for (const auto& o : OznaczeniaSpecjalneVAT()) p.push_back({o.kod, 'L', 1, 0});
  for (auto x : {M("NOTATKI"), M("OPIS_KDBR"), Kwota("WARTOSC_Z"), C("NIP_KOD", 2), C("NIP", 20), C("NAZWA_PEL", 200), C("ADRES", 120),
                 C("KOD", 10), C("MIASTO", 60), C("KRAJ", 60)})
    p.push_back(x);
  // The rate slots with a VAT amount, then those with a net amount alone,
  // then the amounts without deduction.
  for (int k : StawkiVAT::WszystkieStawki())
    if (!StawkiVAT::poleVat(k).empty()) {
      p.push_back(kwota(StawkiVAT::poleNetto(k)));
      p.push_back(kwota(StawkiVAT::poleVat(k)));
    }
  for (int k : StawkiVAT::WszystkieStawki())
    if (StawkiVAT::poleVat(k).empty()) p.push_back(kwota(StawkiVAT::poleNetto(k)));
  p.push_back(kwota(StawkiVAT::poleNetto(StawkiVAT::BezOdliczen)));
  p.push_back(kwota(StawkiVAT::poleVat(StawkiVAT::BezOdliczen)));
  p.push_back(Kwota("VAT_NIEODL"));
  p.push_back(N("KURS_EUR", 10, 4));
  for (int k = 7; k <= 16; ++k) p.push_back({"K_" + std::to_string(k), 'N', 15, 2});
  for (auto x : {C("PESEL", 11), L("NSP_OGOL"), N("NAJEM_TYP", 2), C("NUMER_REJ", 15), N("ROK_KS", 4), N("PKPIR", 7), L("STORNO"),
                 L("KAS_VAT"), C("WST_UZYTK", 20), C("ZMI_UZYTK", 20), L("ZDUPLDOK")})
    p.push_back(x);
  return zKluczem(p);
}

namespace {
// The staging table of the import: the entry record, where a source states
// whether the document is a cost (KUP "tak"/"nie") and its deduction cap
// (MAXODL) as text, so that "not given" differs from "no" and from 0, plus
// the fields only staging has. Version 1 was the entry record itself; its
// logical KUP and numeric MAXODL keep their values under KUP_L and MAXODL_N.
DefinicjaTabeli tabelaImportu() {
  std::vector<PoleTabeli> p = PolaWpisu();
  for (auto& x : p) {
    if (x.nazwa == "KUP") x = C("KUP", 3);
    if (x.nazwa == "MAXODL") x = C("MAXODL", 20);
  }
  std::vector<PoleTabeli> nowe = {N("IMP_KLIENT", 1), N("TYP", 1), C("SYMBOL", 3), C("NUMER_D2", 45), L("LFAKT"), L("OCR"),
                                  D("DATA_KS"), N("KOLUMNA", 3), N("KUP_P", 6, 2), C("ODL_P", 10), Kwota("KWOTA")};
  p.insert(p.end(), nowe.begin(), nowe.end());
  p.push_back(L("KUP_L"));
  p.push_back(N("MAXODL_N", 15, 2));
  // Version 3: the partner's bank account a source gives, kept for the
  // partner's card, and the reason a document must not be entered unasked.
  const std::vector<PoleTabeli> wersja3 = {C("RACHUNEK", 34), C("ZASTRZEZ", 250)};
  p.insert(p.end(), wersja3.begin(), wersja3.end());
  // Version 4: the UIDs of the rows a document was split into (one per book
  // column), so that its parts are one document to the duplicate checks.
  p.push_back(M("CZESCI"));
  // Version 6: the e-invoice's kind (RodzajFaktury) where it is not the plain
  // invoice, so that an advance is entered as one.
  p.push_back(C("RODZAJ_F", 10));
  auto porzadki = porzadkiWpisu();
  porzadki[3] = {"NUMER_DOK"};
  porzadki[4] = {"NUMER_DOK", "NAZWA_SKR"};
  DefinicjaTabeli d{"IMPORT", ZakresTabeli::Rok, p, porzadki};
  // Each document staged is looked for among the year's by its number: the
  // year and the number lead to it, where the year's key alone reads the year.
  d.kluczeSQL = {{"ROK_NUMER", {"ROK", "NUMER_DOK"}}};
  d.wersja = 6;
  d.kroki = {{2, KrokSchematu::ZmienNazwe, "KUP_L", "KUP"}, {2, KrokSchematu::ZmienNazwe, "MAXODL_N", "MAXODL"}};
  for (const auto& x : nowe) d.kroki.push_back({2, KrokSchematu::Dodaj, x.nazwa});
  d.kroki.push_back({2, KrokSchematu::Dodaj, "KUP"});
  d.kroki.push_back({2, KrokSchematu::Dodaj, "MAXODL"});
  for (const auto& x : wersja3) d.kroki.push_back({3, KrokSchematu::Dodaj, x.nazwa});
  d.kroki.push_back({4, KrokSchematu::Dodaj, "CZESCI"});
  d.kroki.push_back({6, KrokSchematu::Dodaj, "RODZAJ_F"});
  return d;
}

// A new document's UID is checked against every year.
DefinicjaTabeli tabelaWpisow(const std::string& nazwa) {
  DefinicjaTabeli d{nazwa, ZakresTabeli::Rok, PolaWpisu(), porzadkiWpisu()};
  d.kluczeSQL = {{"UID", {"UID"}}};
  return d;
}

RejestracjaTabeli tWpisy("WPISY", [] { return tabelaWpisow("WPISY"); });
RejestracjaTabeli tDziennik("DZIENNIK", [] { return tabelaWpisow("DZIENNIK"); });
RejestracjaTabeli tImport("IMPORT", tabelaImportu);
RejestracjaTabeli tWpisyT("WPISYT", [] { return DefinicjaTabeli{"WPISYT", ZakresTabeli::Robocza, PolaWpisu(), porzadkiWpisu()}; });
}  // namespace
