// The fields of one INI section's staged row, without a table: which key
// feeds which field, the keys' second spellings, the book columns' shifted
// numbers, the markings and the values left "not settled".
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ksiegi/import/readers/PolaSekcjiIni.h"
#include "support/Skroty.h"

// A namespace of its own: the test sources compile in batches, where
// file-local helpers of the same name would clash.
namespace {
namespace pola_sekcji_ini_test {
using wsparcie::D;
using wsparcie::L;

// Feeds the text of one INI section, with optional circumstances around it, to the function for
// ledger or for warehouse documents and compares the resulting list of field and value pairs with
// a table of cases. A case checks the values it names, the fields that must be absent, and that no
// field is written twice. No company or database table is opened.
struct Przypadek {
  const char* nazwa;
  const char* tekst;  // the section [S]'s keys
  bool magazynowy;
  // Left empty, the circumstances keep their default values.
  std::function<void(OkolicznosciWiersza&)> okolicznosci;
  // Just the fields of interest: others in the row are not compared, so a new field does not break
  // a case.
  std::vector<std::pair<const char*, Wartosc>> ma;
  std::vector<const char*> brak;  // fields the row does not write
};

// Null means that the row does not write the field at all, which differs from writing 0 or -1. The
// pointer leads into the given list and is valid as long as that list is.
const Wartosc* znajdz(const PolaWiersza& p, const std::string& pole) {
  auto it = std::find_if(p.begin(), p.end(), [&](const auto& x) { return x.first == pole; });
  return it == p.end() ? nullptr : &it->second;
}

TEST(PolaSekcjiIni, Przypadki) {
  // In the first case KOLUMNA 7 stays K_7, while KOLUMNA 12 lands in K_13 and KOLUMNA 13 in K_14.
  // The two spellings of the exempt net amount add up, 10 + 5 = 15. In the second, T for deduction
  // and N for charging join into "TN".
  const std::vector<Przypadek> przypadki = {
      {"kwota z drugiej nazwy klucza, kolumny książki przesunięte",
       "BRUTTO=123.45\nKOLUMNA 7=10\nKOLUMNA 12=50\nKOLUMNA 13=7\nDATA SPRZEDAŻY=2024-03-05\nNETTO ZWOLNIONE=10\nNETTO-ZWOLNIONE=5\n",
       false,
       nullptr,
       {{"TYP", Wartosc(0)},
        {"KWOTA", Wartosc(L("123.45"))},
        {"K_7", Wartosc(L("10"))},
        {"K_13", Wartosc(L("50"))},
        {"K_14", Wartosc(L("7"))},
        {"DATA_SPRZ", Wartosc(D("05.03.2024"))},
        {"NETTOZWOL", Wartosc(L("15"))}},
       {"UID_SYNC", "REJESTR", "KOLUMNA", "TYP_FAKT", "WARTOSC_Z", "KUP_P"}},
      {"oznaczenia, odliczenie i rodzaj kontrahenta",
       "GTU_05=tak\nGTU-06=TAK\nTP=tak\nODLICZENIE VAT= T \nNALICZENIE VAT=N\nIMPORT KONTRAHENTA=Incydentalny\nZAPŁACONO=20\nKUP %=50\n",
       false,
       nullptr,
       {{"GTU_05", Wartosc(true)},
        {"GTU_06", Wartosc(true)},
        {"GTU_07", Wartosc(false)},
        {"TP", Wartosc(true)},
        {"ODL_P", Wartosc("TN")},
        {"IMP_KLIENT", Wartosc(2)},
        {"WARTOSC_Z", Wartosc(L("20"))},
        {"KUP_P", Wartosc(L("50"))}},
       {}},
      {"rejestr i kolumna według opcji importu",
       "REJESTR=1\nTYP FAKTURY=3\n",
       false,
       [](OkolicznosciWiersza& o) {
         // Both imports are switched on, so the register and the column are written. The section
         // has no KOLUMNA key, and the register's column 7 fills in.
         o.importujVat = o.importujKsiazke = true;
         o.kolumnaZRejestru = 7;
         o.uid = "P-1";
         o.synchronizacja = 1;
       },
       {{"REJESTR", Wartosc(1)}, {"KOLUMNA", Wartosc(7)}, {"TYP_FAKT", Wartosc(3)}, {"UID", Wartosc("P-1")}, {"UID_SYNC", Wartosc(1)}},
       {}},
      {"kolumna z sekcji przed kolumną rejestru",
       "KOLUMNA=9\n",
       false,
       [](OkolicznosciWiersza& o) {
         // The section's own 9 wins over the register's 7.
         o.importujKsiazke = true;
         o.kolumnaZRejestru = 7;
       },
       {{"KOLUMNA", Wartosc(9)}},
       {}},
      {"bez importu książki i rejestrów",
       "KOLUMNA=9\nREJESTR=1\n",
       false,
       nullptr,
       {},
       {"KOLUMNA", "REJESTR"}},
      {"dokument magazynowy: nieustalone -1, kraj i numer z okoliczności",
       "GTU_05=tak\nSYMBOL DOKUMENTU=FS\nNUMER DOKUMENTU=WZ 1\nFAKTURA=tak\nDATA FAKTURY=2024-03-01\nKWOTA=10\nBRUTTO=99\n",
       true,
       [](OkolicznosciWiersza& o) {
         // The number from the circumstances becomes NUMER_DOK and the section's own goes to
         // NUMER_D2. KWOTA=10 is taken despite BRUTTO=99, and GTU_05=tak still gives false on a
         // warehouse document.
         o.numer = "FS 1";
         o.kraj = "Niemcy";
       },
       {{"TYP", Wartosc(1)},
        {"NUMER_DOK", Wartosc("FS 1")},
        {"NUMER_D2", Wartosc("WZ 1")},
        {"SYMBOL", Wartosc("FS")},
        {"LFAKT", Wartosc(true)},
        {"DATA", Wartosc(D("01.03.2024"))},
        {"KWOTA", Wartosc(L("10"))},
        {"KRAJ", Wartosc("Niemcy")},
        {"GTU_05", Wartosc(false)},
        {"REJESTR", Wartosc(-1)},
        {"KOLUMNA", Wartosc(-1)},
        {"TYP_FAKT", Wartosc(-1)},
        {"WARTOSC_Z", Wartosc(L("0"))}},
       {"UID_SYNC", "ZALACZNIK", "BEZODL", "K_7"}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    IniFile ini;
    ini.loadText(std::string("[S]\n") + p.tekst);
    const std::string nazwa = "S";
    const SekcjaIni s{ini, nazwa};
    OkolicznosciWiersza o;
    // Calling an empty std::function would throw.
    if (p.okolicznosci) p.okolicznosci(o);
    const PolaWiersza pola = p.magazynowy ? polaDokumentuMagazynowego(s, o) : polaDokumentuKsiegowego(s, o);
    for (const auto& [pole, wartosc] : p.ma) {
      const Wartosc* w = znajdz(pola, pole);
      // Has to stop here, since the next line reads through the pointer. It ends the whole test,
      // so later cases do not run after such a failure.
      ASSERT_NE(w, nullptr) << pole;
      EXPECT_EQ(*w, wartosc) << pole << ": " << w->opis();
    }
    for (const char* pole : p.brak) EXPECT_EQ(znajdz(pola, pole), nullptr) << pole;
    // Each field is written once.
    for (const auto& x : pola)
      EXPECT_EQ(std::count_if(pola.begin(), pola.end(), [&](const auto& y) { return y.first == x.first; }), 1) << x.first;
  }
}
}  // namespace pola_sekcji_ini_test
}  // namespace
