// Printouts of the host's commands: --pdf PLIK writes what the command shows
// as a PDF; a file that cannot be written is refused before the command runs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::tekstPdf;
using wsparcie::uruchom;

// Each test starts from its own temporary company with three journal entries, and the commands
// reach it through --katalog. The amounts the tests look for in the PDFs come from these entries,
// so changing one here means changing the expected texts.
class WydrukiHosta : public ::testing::Test {
 protected:
  // The nowa-firma command has to succeed first, because the settings and entries below are
  // written to the company it leaves current.
  void SetUp() override {
    ASSERT_EQ(uruchom({"nowa-firma", "--katalog", k_, "--nazwa", "Drukarnia Żak", "--rok", "2024", "--miesiac", "3"}).kod, 0);
    ASSERT_TRUE(BiezacaFirma()->zapisz("PKPIR", Wartosc(true)));
    // A VAT payer: its registers and the annual correction are printed too.
    ASSERT_TRUE(BiezacaFirma()->zapisz("VAT", Wartosc(true)));
    // One sale of 1000.00 in January and costs of 400.00 + 150.00 = 550.00 in March. March alone
    // therefore gives -550,00, and the year to March 1000.00 - 550.00 = 450,00.
    dok("S-1", Data(2024, 1, 10), 7, "1000.00");
    dok("W-1", Data(2024, 3, 5), 13, "400.00");
    dok("R-1", Data(2024, 3, 6), 14, "150.00");
    // The commands under test open the company themselves, so the data opened during set-up is
    // closed first.
    ZamknijWszystkieDane();
  }
  // Appends one row straight to DZIENNIK, without going through a command. The booking month and
  // day are taken from the document date, BRUTTO and NETTO22 get the same amount, and UID is built
  // from the number, so each entry needs its own number. A failed assertion leaves only this
  // function, not SetUp.
  static void dok(const char* numer, Data d, int ksiega, const char* brutto) {
    KontekstZbioru kz;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, v] : std::initializer_list<std::pair<const char*, Wartosc>>{
             {"UID", Wartosc(std::string("U-") + numer)}, {"NUMER_DOK", Wartosc(numer)}, {"DATA", Wartosc(d)}, {"MIES_KS", Wartosc(d.miesiac())},
             {"DZIEN", Wartosc(d.dzien())}, {"KSIEGA", Wartosc(ksiega)}, {"BRUTTO", Wartosc(Liczba::z(brutto))}, {"OPIS", Wartosc("Czynsz biura")},
             {"NETTO22", Wartosc(Liczba::z(brutto))}})
      FieldPut(n, v);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // Must stay declared before k_, whose initialiser builds its path from this folder.
  FolderTymczasowy f_;
  const std::string k_ = (f_ / "firma").string();
};

// Each printing command with --pdf: the file is written and holds what the command prints.
// Fourteen commands, each opening the company and rendering its form: about six seconds.
TEST_F(WydrukiHosta, KazdePolecenieDrukujeDoPliku) {
  // The arguments are given without the options common to all cases. The texts are fragments that
  // must appear somewhere in the PDF, in any order.
  struct P {
    std::vector<std::string> a;
    std::vector<const char*> teksty;
  } przypadki[] = {
      // January's sale is carried into the year's total of March's printout.
      {{"ksiega", "--miesiac", "3"},
       {"Podatkowa księga przychodów i rozchodów", "marzec 2024", "W-1", "Czynsz biura", "Razem okres", "550,00", "Razem od początku roku", "1 000,00"}},
      {{"ksiega", "--miesiac", "3", "--sumy"}, {"Sumy podatkowej księgi przychodów i rozchodów", "Dochód roczny", "1 000,00"}},
      {{"ksiega", "--miesiac", "3", "--kompaktowe"}, {"Sumy podatkowej księgi przychodów i rozchodów", "Marzec", "-550,00", "450,00"}},
      {{"ksiega", "--miesiac", "3", "--kgw"}, {"koła gospodyń wiejskich", "W-1"}},
      {{"dochod-roczny", "--miesiac", "3"}, {"Dochód roczny", "styczeń – marzec 2024"}},
      {{"ulga-na-zle-dlugi", "ksiega", "--miesiac", "3"}, {"Ulga na złe długi w podatku dochodowym marzec"}},
      {{"metoda-kasowa", "--miesiac", "3"}, {"metodą kasową"}},
      {{"najem", "--miesiac", "3"}, {"Ewidencja najmu, podnajmu, dzierżawy"}},
      {{"najem", "--miesiac", "3", "--sumy"}, {"Ewidencja najmu, podnajmu, dzierżawy – sumy", "Sumy narastająco miesięcy"}},
      {{"dziennik"}, {"Dziennik dokumentów zaksięgowanych", "W-1", "R-1", "S-1"}},
      {{"dziennik", "zestawienie"}, {"Zestawienie", "Koszty", "550,00"}},
      {{"dziennik", "zestawienie", "--wg-kont"}, {"Zestawienie według kont księgowych", "Konto księgowe"}},
      {{"korekta-roczna-vat", "2024"}, {"Roczna korekta podatku naliczonego za rok 2024"}},
      {{"wyposazenie", "lista"}, {"Strona 1 z 1"}},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    // A separate name per case (w1.pdf, w2.pdf and so on), so that a text cannot be found in a
    // file left by an earlier case.
    const auto plik = f_ / ("w" + std::to_string(++n) + ".pdf");
    std::vector<std::string> a = p.a;
    // The pointers are valid only while k_ and plik live; push_back copies each one into a string
    // of its own.
    for (const char* o : {"--katalog", k_.c_str(), "--pdf", plik.c_str()}) a.push_back(o);
    Wynik w = uruchom(a);
    // Without a successful run there is no printout to read, so a failure here ends the whole
    // test, while a missing text below lets the remaining cases run.
    ASSERT_EQ(w.kod, 0) << p.a[0] << " " << w.err;
    EXPECT_NE(w.out.find("Zapisano wydruk: " + plik.string()), std::string::npos) << p.a[0] << "\n" << w.out;
    const std::string t = tekstPdf(plik);
    EXPECT_NE(t.find("Drukarnia Żak"), std::string::npos) << p.a[0];
    for (const char* x : p.teksty) EXPECT_NE(t.find(x), std::string::npos) << p.a[0] << ": " << x << "\n" << t;
  }
}

// A file that cannot be written stops the command before it does anything, with the reason.
TEST_F(WydrukiHosta, PlikKtoregoNieMoznaZapisacToKomunikat) {
  // The folder nie-ma is never created, so the first path fails on its parent; zablokowany is
  // created next and then loses its write permission.
  const std::string brak = (f_ / "nie-ma" / "k.pdf").string(), folder = (f_ / "zablokowany").string();
  std::filesystem::create_directories(folder);
  const bool root = geteuid() == 0;
  // 0500 leaves the owner reading and entering the folder but not creating files in it.
  chmod(folder.c_str(), 0500);
  struct P {
    // err is the entire error output, compared exactly, including the final newline.
    std::string plik, err;
  } przypadki[] = {
      {brak, "Nie można zapisać wydruku do pliku " + brak + ": folder " + (f_ / "nie-ma").string() + " nie istnieje.\n"},
      {f_.sciezka().string(), "Opcja --pdf wymaga nazwy pliku, a " + f_.sciezka().string() + " jest folderem.\n"},
      {folder + "/k.pdf", "Nie można zapisać wydruku do pliku " + folder + "/k.pdf: brak prawa zapisu w folderze " + folder + ".\n"},
  };
  for (const auto& p : przypadki) {
    // rfind with position 0 tests for a prefix, so only the case inside the locked folder is
    // skipped.
    if (root && p.plik.rfind(folder, 0) == 0) continue;  // root writes anywhere
    Wynik w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "3", "--pdf", p.plik});
    EXPECT_EQ(w.kod, 1) << p.plik;
    EXPECT_EQ(w.err, p.err);
    // Empty standard output shows that the ledger was not displayed before the refusal.
    EXPECT_EQ(w.out, "");
  }
  // The checks in the loop do not leave the test when they fail, so the permissions are restored
  // after failed cases too.
  chmod(folder.c_str(), 0700);
  // An empty name is still a given option: it is refused with its own message rather than treated
  // as no printout.
  Wynik w = uruchom({"ksiega", "--katalog", k_, "--miesiac", "3", "--pdf", ""});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Opcja --pdf wymaga nazwy pliku.\n");
}
}  // namespace

// The lists of the side records print what they list: the stock-takings, a
// mileage record's month, the entered documents, the trips and the fixed assets.
TEST_F(WydrukiHosta, ListyDrukujaToCoWypisuja) {
  // The order matters: the mileage record names the vehicle WX 12345 added before it, and the trip
  // goes into record number 1 created just above.
  for (const std::vector<std::string>& a : std::vector<std::vector<std::string>>{
           {"spis-z-natury", "dodaj", "--data", "01.01.2024", "--wartosc", "15000.00"},
           {"pojazd", "dodaj", "Numer rejestracyjny=WX 12345", "Marka i model=Skoda Octavia", "Rodzaj pojazdu=3"},
           {"przebieg", "ewidencja", "Numer ewidencji=1", "Pojazd=WX 12345", "Data rozpoczęcia=02.01.2024"},
           {"przebieg", "dodaj", "--numer", "1", "Data wyjazdu=14.03.2024", "Cel wyjazdu=Dostawa mebli", "Opis trasy=Warszawa - Radom",
            "Odległość=102.5"}}) {
    std::vector<std::string> b = a;
    // Position 2 is just after the two command words, so "pojazd dodaj Numer..." becomes "pojazd
    // dodaj --katalog <folder> Numer...". A command of a single word would need another position.
    b.insert(b.begin() + 2, {"--katalog", k_});
    Wynik w = uruchom(b);
    ASSERT_EQ(w.kod, 0) << a[0] << " " << w.err << w.out;
  }
  // Amounts are expected in printed form: 15000.00 entered above appears as 15 000,00 and 102.5 as
  // 102,50. No trip or fixed asset is entered here, so those lists are checked only by title,
  // column heading or page number.
  struct P {
    std::vector<std::string> a;
    std::vector<const char*> teksty;
  } przypadki[] = {
      {{"spis-z-natury", "lista"}, {"Inwentaryzacja – spisy z natury", "Inwentaryzacja początkowa", "15 000,00"}},
      {{"przebieg", "lista", "--numer", "1", "--miesiac", "3"},
       {"Ewidencja przebiegu pojazdu", "marzec 2024", "WX 12345, Skoda Octavia", "Warszawa - Radom", "102,50"}},
      {{"dokumenty", "lista"}, {"Wprowadzanie dokumentów księgowych", "Numer dokumentu"}},
      {{"podroz", "lista"}, {"Podróże służbowe 2024", "Data rozliczenia"}},
      {{"srodki", "lista"}, {"Strona 1 z 1"}},
  };
  int n = 0;
  for (const auto& p : przypadki) {
    const auto plik = f_ / ("l" + std::to_string(++n) + ".pdf");
    std::vector<std::string> a = p.a;
    // Here the options can go at the end, since these commands take no field=value arguments.
    for (const char* o : {"--katalog", k_.c_str(), "--pdf", plik.c_str()}) a.push_back(o);
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << p.a[0] << " " << w.err;
    EXPECT_NE(w.out.find("Zapisano wydruk: " + plik.string()), std::string::npos) << p.a[0] << "\n" << w.out;
    const std::string t = tekstPdf(plik);
    for (const char* x : p.teksty) EXPECT_NE(t.find(x), std::string::npos) << p.a[0] << ": " << x << "\n" << t;
  }
}
