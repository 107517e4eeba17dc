// The command "dowod-wewnetrzny": documents entered with their lines through
// the edit window, listed with their lines, and posted through the entry
// editor; bad input told with its exit code.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// Fixture giving each test its own company in a temporary folder, built and used through the same
// commands a user would type, so the tests see just exit codes and printed text.
class DowodWewnetrznyPolecenie : public ::testing::Test {
 protected:
  void SetUp() override {
    // The date is fixed before the first command runs, so nothing here depends on the day the
    // tests are run.
    UstawZegar(Data(2025, 3, 14));
    k_ = (f_ / "firma").string();
    // The order matters: the company must exist before a partner and an account can be added to
    // it. WEWN is only an ordinary card at this point, not yet kept for posting internal
    // documents; DodajListaKsieguj relies on that.
    for (const auto& a : std::vector<std::vector<std::string>>{
             {"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--nip", "5260250995", "--rok", "2025", "--miesiac", "3"},
             {"dodaj-kontrahenta", "--katalog", k_, "--nazwa", "WEWN", "--pelna", "Dowody wewnętrzne"},
             {"dodaj-konto", "--katalog", k_, "--konto", "402", "--nazwa", "Zużycie materiałów", "--ksiega", "13"}}) {
      Wynik w = uruchom(a);
      // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
      // half-made company.
      ASSERT_EQ(w.kod, 0) << w.err;
    }
  }
  // Runs before the members are destroyed, so the company's data is closed while f_ still exists.
  void TearDown() override {
    PrzywrocZegar();
    ZamknijWszystkieDane();
  }
  // Wraps a subcommand with the command name and the folder: {"lista"} becomes dowod-wewnetrzny
  // lista --katalog k_. The list must hold at least the subcommand, because the second insert goes
  // after two elements. It is taken by value, so the caller's table stays unchanged.
  std::vector<std::string> polecenie(std::vector<std::string> a) {
    a.insert(a.begin(), "dowod-wewnetrzny");
    a.insert(a.begin() + 2, {"--katalog", k_});
    return a;
  }
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

TEST_F(DowodWewnetrznyPolecenie, DodajListaKsieguj) {
  // The prices use a point in one line and a comma in the other, and both are read: 3 × 12.50 + 2
  // × 0.25 = 38.00.
  Wynik w = uruchom(polecenie({"dodaj", "--data", "2025-03-10", "--uwagi", "biuro", "Zszywki;3;szt.;12.50", "Koperty;2;szt.;0,25"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dowód wewnętrzny 1/2025: pozycji 2, razem 38,00 zł.\n");
  // With no --data the list below shows 01.03.2025, the first day of the company's period, not the
  // clock's 14 March. The value is told in złoty: 2 × 10 × 4.30 = 86.00.
  w = uruchom(polecenie({"dodaj", "--waluta", "EUR", "--kurs", "4.30", "Szkolenie;2;h;10"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano dowód wewnętrzny 2/2025: pozycji 1, razem 86,00 zł.\n");
  w = uruchom(polecenie({"lista"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  // Compared whole, so column widths count too. The total adds złoty values, 38.00 + 86.00 =
  // 124.00, never the 20.00 in euro.
  EXPECT_EQ(w.out,
            "Numer         Data             Wartość  Zaksięgowany  Uwagi\n"
            "1/2025        10.03.2025         38,00  Nie           biuro\n"
            "    Zszywki: 3,00 szt. × 12,50 = 37,50\n"
            "    Koperty: 2,00 szt. × 0,25 = 0,50\n"
            "2/2025        01.03.2025         86,00  Nie           \n"
            "    Szkolenie: 2,00 h × 10,00 = 20,00 (86,00 zł)\n"
            "Razem: 124,00 zł, dowodów: 2.\n");

  // Without the partner kept for the purpose the entry cannot be saved; the user is told how to keep one.
  w = uruchom(polecenie({"ksieguj", "1/2025", "--konto", "402"}));
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Nie zaksięgowano dowodu wewnętrznego 1/2025. Pole nazwy skróconej kontrahenta nie zostało wypełnione\n"
            "Kontrahenta dowodów wewnętrznych wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"Księgowanie dowodów "
            "wewnętrznych\" --nazwa SKRÓT\n");
  ASSERT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k_, "--cel", "Księgowanie dowodów wewnętrznych", "--nazwa", "WEWN"}).kod, 0);
  // The same command as the refused one: the failed attempt must have left the document unposted.
  w = uruchom(polecenie({"ksieguj", "1/2025", "--konto", "402"}));
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zaksięgowano dowód wewnętrzny 1/2025 jako dokument DW 00001/2025 (dokumenty wprowadzone), razem 38,00.\n");
  w = uruchom({"dokument", "pokaz", "--katalog", k_, "DW 00001/2025"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The account comes from --konto, and the date is the document's own 10 March.
  EXPECT_NE(w.out.find("Konto księgowe:       402\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("Data dokumentu:       10.03.2025\n"), std::string::npos) << w.out;
}

TEST_F(DowodWewnetrznyPolecenie, Bledy) {
  // These three steps leave 1/2025 saved and posted, which the cases for a repeated number and a
  // repeated posting need.
  ASSERT_EQ(uruchom(polecenie({"dodaj", "Papier;1;szt.;10"})).kod, 0);
  ASSERT_EQ(uruchom({"kontrahent-specjalny", "--katalog", k_, "--cel", "Księgowanie dowodów wewnętrznych", "--nazwa", "WEWN"}).kod, 0);
  ASSERT_EQ(uruchom(polecenie({"ksieguj", "1/2025", "--konto", "402"})).kod, 0);
  // One refused call: the arguments without the command name and folder, and the complete error
  // text expected.
  struct Przypadek {
    std::vector<std::string> a;
    std::string err;
  };
  // The rows share one company. Some sit just past a limit: 251 characters against 250, 31 June in
  // both date notations, a line worth 1 × 0 = 0. The number 7/2025 is well formed but was never
  // saved, while "siedem" is no number at all.
  const std::vector<Przypadek> przypadki = {
      {{"dodaj"}, "Podaj pozycje dowodu: dowod-wewnetrzny dodaj --katalog FOLDER \"nazwa;ilość;j.m.;cena\" …\n"},
      {{"dodaj", "Papier;1;10"}, "Pozycję dowodu podaj jako \"nazwa;ilość;j.m.;cena\", np. \"Zużycie materiałów;2;szt.;12.50\", podano: \"Papier;1;10\".\n"},
      {{"dodaj", "Gratis;1;szt.;0"}, "Nie zapisano dowodu wewnętrznego. Wartość dowodu wewnętrznego nie może być zerowa\n"},
      {{"dodaj", "--numer", "1", "Papier;1;szt.;10"}, "Nie zapisano dowodu wewnętrznego. Dokument z takim numerem już istnieje\n"},
      {{"dodaj", "--waluta", "EUR", "--kurs", "0", "Papier;1;szt.;10"},
       "Nie zapisano dowodu wewnętrznego. Podaj kurs waluty EUR – bez kursu wartości dowodu nie można przeliczyć na złote\n"},
      {{"dodaj", "--data", "2025-06-31", "Papier;1;szt.;10"},
       "Opcja --data: „2025-06-31” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      {{"dodaj", "--data", "31.06.2025", "Papier;1;szt.;10"}, "Opcja --data: „31.06.2025” nie jest prawidłową datą – taki dzień nie istnieje.\n"},
      // Longer than the record keeps: refused with the field's length, never cut.
      {{"dodaj", "--uwagi", std::string(251, 'u'), "Papier;1;szt.;10"}, "Pole „Uwagi” może mieć najwyżej 250 znaków.\n"},
      {{"ksieguj", "1/2025"}, "Dowód wewnętrzny 1/2025 jest już zaksięgowany.\n"},
      {{"ksieguj", "7/2025"}, "Nie ma dowodu wewnętrznego 7/2025 w roku 2025.\n"},
      {{"ksieguj", "siedem"}, "Numer dowodu wewnętrznego podaj tak, jak pokazuje go lista, np. 1/2025, podano: \"siedem\".\n"},
      {{"usun"}, "Użyj: dowod-wewnetrzny dodaj|lista|ksieguj --katalog FOLDER …\n"},
  };
  for (const auto& p : przypadki) {
    Wynik w = uruchom(polecenie(p.a));
    // EXPECT lets the remaining rows run after one fails.
    EXPECT_EQ(w.kod, 1) << p.a[0];
    EXPECT_EQ(w.err, p.err);
  }
}
}  // namespace
