// The command-line host's settings and period commands.
#include <fstream>
#include <iostream>
#include <sstream>

#include "Firma.h"
#include "host/Polecenia.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

// Runs the host's commands inside the test process through uruchom and judges each run by its exit
// code, its two output streams and what it leaves in files and host variables. Every test begins
// with a company for 2024 in a temporary folder, and most then chain runs, one changing something
// and a later one showing that it was kept. Because Host() outlives a single run, tests can read
// its variables directly afterwards, and must empty them by hand to imitate a fresh start.
// Messages raised as dialogs land in dialogi_ rather than in the error stream.
class Polecenia : public ::testing::Test {
 protected:
  void SetUp() override {
    // The company gets a subfolder of f_, so a test can put a second company beside it under the
    // same temporary folder.
    katalog_ = (f_ / "firma").string();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a company
    // that was not made.
    ASSERT_EQ(uruchom({"nowa-firma", "--katalog", katalog_, "--nazwa", "Firma Żółć", "--rok", "2024"}).kod, 0);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the data is closed while the
    // folder f_ still exists.
    ZamknijWszystkieDane();
    PrzywrocZegar();
    // Host() is shared by the tests of this process, so these two variables are emptied lest the
    // next test find this company's values in them.
    Host().ustawZmienna("oFirma", Wartosc());
    Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
  }
  FolderTymczasowy f_;
  std::string katalog_;
  DialogiSkryptowe dialogi_;
};

TEST_F(Polecenia, UdzialSprzedazyPokazIZmien) {
  // A new company has no exempt sales until the user says so.
  Wynik w = uruchom({"ustawienia", "pokaz", "OpcjeUdzialuSprzedazyOpodatkowanej", "--katalog", katalog_});
  // One search string spans three lines, so it checks the order of the settings as well as their
  // starting values.
  EXPECT_NE(w.out.find("Sprzedaż opodatkowana i zwolniona: nie\nUdział sprzedaży opodatkowanej w sprzedaży ogółem: 100,00\n"
                       "Księguj nieodliczony VAT: ręcznie\n"),
            std::string::npos)
      << w.out;
  // Three kinds of value go in one command: yes/no, a number and a choice by its word.
  w = uruchom({"ustawienia", "zmien", "OpcjeUdzialuSprzedazyOpodatkowanej", "oSpZwol=tak", "oWspSpVat=87", "oTyp=automatycznie",
               "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano."), std::string::npos);
  w = uruchom({"ustawienia", "pokaz", "OpcjeUdzialuSprzedazyOpodatkowanej", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  // A separate run reads the values back: 87 typed without decimals is shown as 87,00.
  EXPECT_NE(w.out.find("Udział sprzedaży opodatkowanej w sprzedaży ogółem: 87,00\nKsięguj nieodliczony VAT: automatycznie\n"),
            std::string::npos)
      << w.out;
  // The share may be at most 100, so 101 is the first whole number refused. The reason comes as a
  // dialog, while standard output says only that nothing was saved.
  w = uruchom({"ustawienia", "zmien", "OpcjeUdzialuSprzedazyOpodatkowanej", "oWspSpVat=101", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(dialogi_.ostatni(), "Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być większy niż 100%");
  EXPECT_NE(w.out.find("Nie zapisano zmian."), std::string::npos);
}

TEST_F(Polecenia, OpcjeWpisuWPliku) {
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeWpisu", "KsięgujWiele=nie", "KosztOpisZdarzeniaGospodarczego=Zakup usług",
                     "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  // The file is read directly, not through the program's own display, so the section and key names
  // on disk are fixed by this test too.
  IniFile ini(f_ / "firma" / "Ustawienia.ini");
  ini.load();
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "KsięgujWiele"), "nie");
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "KosztOpisZdarzeniaGospodarczego"), "Zakup usług");
  // This key was not in the command, yet it must be in the file with its value 7: saving is not
  // limited to the settings that were named.
  EXPECT_EQ(ini.get("ImportowanieDokumentow", "PrzychodDomyslnaKolumna"), "7");
  w = uruchom({"ustawienia", "pokaz", "OpcjeWpisu", "--katalog", katalog_});
  EXPECT_NE(w.out.find("KsięgujWiele: nie\n"), std::string::npos) << w.out;
  EXPECT_NE(w.out.find("KosztDomyslnyRejestr: 5\n"), std::string::npos) << w.out;
}

TEST_F(Polecenia, NieznaneUstawieniaIWartosciOdrzucone) {
  struct P {
    // The page name comes first, then one or more assignments, so a[1] exists in every row and can
    // label a failure.
    std::vector<std::string> a;
    const char* komunikat;
  } bledne[] = {
      {{"OpcjeWpisu", "Bzdura=1"}, "Strona OpcjeWpisu nie ma ustawienia Bzdura. Ustawienia strony: ksiegowosc ustawienia pokaz OpcjeWpisu."},
      {{"OpcjeWpisu", "KosztDomyslnyRejestr=abc"}, "Ustawienie KosztDomyslnyRejestr wymaga liczby całkowitej, podano: \"abc\"."},
      {{"OpcjeWpisu", "KsięgujWiele=nie", "ImportujVAT=może"}, "Ustawienie ImportujVAT przyjmuje wartość tak albo nie, podano: \"może\"."},
      {{"OpcjeNumeracji", "Bzdura=1"}, "Strona opcji nie ma pola „Bzdura”."},
  };
  // Each row is wrapped into a whole command: the first becomes "ustawienia zmien OpcjeWpisu
  // Bzdura=1 --katalog FOLDER". The third row puts a valid assignment before a wrong one, so a
  // program that wrote settings one by one would leave the file whose absence is checked after the
  // loop.
  for (const auto& p : bledne) {
    std::vector<std::string> a = {"ustawienia", "zmien"};
    a.insert(a.end(), p.a.begin(), p.a.end());
    a.insert(a.end(), {"--katalog", katalog_});
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 1) << p.a[1];
    EXPECT_NE(w.err.find(p.komunikat), std::string::npos) << w.err;
    EXPECT_EQ(w.out, "");
  }
  // Nothing of a refused change is written, not even its valid part.
  EXPECT_FALSE(std::filesystem::exists(f_ / "firma" / "Ustawienia.ini"));
  // Keys are matched whatever their letter case; the value is kept as the page writes it.
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeWpisu", "importujvat=NIE", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  // Typed as importujvat=NIE, the setting is reported under the page's own spelling, with the
  // value in lower case.
  EXPECT_NE(w.out.find("ImportujVAT: nie\n"), std::string::npos) << w.out;
}

TEST_F(Polecenia, BlednePolecenieOknaZeStandardowegoWejscia) {
  // Without a year and month the command takes window commands from standard input. The unknown
  // one is reported on standard output, and "anuluj" then leaves the window.
  Wynik w = uruchom({"okres", "--katalog", katalog_}, "bzdura\nanuluj\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.out.find("Błąd: Nieznane polecenie: bzdura\n"), std::string::npos) << w.out;
}

TEST_F(Polecenia, NumeracjaIOkres) {
  Wynik w = uruchom({"ustawienia", "zmien", "OpcjeNumeracji", "oWlasna=tak", "Luty=5", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  // oWlasna=tak selects numbering type 2; the continuous kind, oCiagla=tak, gives 1 in a later
  // test.
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(2));
  // The array is indexed by month from 1, so Luty=5 lands in element 2.
  EXPECT_EQ(Host().zmienna("NumeracjaMiesiaca")[2], Wartosc(5));
  w = uruchom({"okres", "2024", "7", "--katalog", katalog_, "--rok", "2024"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Okres księgowy: Lipiec 2024\n");
  // The run shares this process, so the period it set can be read here without another command.
  EXPECT_EQ(MiesiacKsiegowy(), 7);
  w = uruchom({"ustawienia", "pokaz", "Nieznana", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Nie ma strony opcji Nieznana."), std::string::npos) << w.err;
}

TEST_F(Polecenia, OkresSpozaRokuOdrzuconyAWybranyZapamietany) {
  struct P {
    // Each row has at least three words, which the failure label below relies on when it prints
    // a[2].
    std::vector<std::string> a;
    const char* komunikat;
  } bledne[] = {
      {{"okres", "2024", "13"}, "Miesiąc musi być liczbą od 1 do 12, podano: \"13\"."},
      {{"okres", "2024", "0"}, "Miesiąc musi być liczbą od 1 do 12, podano: \"0\"."},
      {{"okres", "2024", "99"}, "Miesiąc musi być liczbą od 1 do 12, podano: \"99\"."},
      {{"okres", "2024", "marzec"}, "Miesiąc musi być liczbą od 1 do 12, podano: \"marzec\"."},
      // A year not made has no data to work in: refused, with the way to make it.
      {{"okres", "2025", "1"},
       "Rok księgowy 2025 nie jest założony w tej firmie (lata w firmie: 2024). Kolejny rok zakłada się w oknie zmiany okresu, od grudnia "
       "ostatniego roku firmy: okres --katalog FOLDER, a w oknie: nacisnij \"Załóż nowy rok\"."},
      {{"firma", "--miesiac", "0"}, "Opcja --miesiac musi być liczbą od 1 do 12, podano: \"0\"."},
      {{"kontrahenci", "--miesiac", "13"}, "Opcja --miesiac musi być liczbą od 1 do 12, podano: \"13\"."},
  };
  for (const auto& p : bledne) {
    // The table is const, so the row is copied before the folder is appended.
    auto a = p.a;
    a.insert(a.end(), {"--katalog", katalog_});
    Wynik w = uruchom(a);
    EXPECT_EQ(w.kod, 1) << a[0] << " " << a[2];
    // The whole error stream is compared, so a second message or a missing line end fails the
    // test, unlike a search for a fragment.
    EXPECT_EQ(w.err, std::string(p.komunikat) + "\n");
    EXPECT_EQ(w.out, "");
  }
  Wynik w = uruchom({"nowa-firma", "--katalog", (f_ / "druga").string(), "--nazwa", "Druga", "--rok", "2024", "--miesiac", "13"});
  EXPECT_EQ(w.kod, 1);
  // The month is checked before anything is made: a refused new company leaves not even its
  // folder, and the same folder is used successfully further down.
  EXPECT_FALSE(std::filesystem::exists(f_ / "druga"));

  // The period chosen is where the next command works.
  EXPECT_EQ(uruchom({"okres", "2024", "3", "--katalog", katalog_}).out, "Okres księgowy: Marzec 2024\n");
  w = uruchom({"firma", "--katalog", katalog_});
  EXPECT_NE(w.out.find("Okres księgowy:   Marzec 2024\n"), std::string::npos) << w.out;
  // Given neither year nor month nor any input, the command reports the remembered period and
  // leaves March in place.
  EXPECT_EQ(uruchom({"okres", "--katalog", katalog_}).out, "Okres księgowy: Marzec 2024\n");
  // The --miesiac option of a new company is remembered as its period, just as one chosen with
  // "okres" is.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", (f_ / "druga").string(), "--nazwa", "Druga", "--rok", "2024", "--miesiac", "4"}).kod, 0);
  w = uruchom({"firma", "--katalog", (f_ / "druga").string()});
  EXPECT_NE(w.out.find("Okres księgowy:   Kwiecień 2024\n"), std::string::npos) << w.out;
  // Each company keeps its own.
  w = uruchom({"firma", "--katalog", katalog_});
  EXPECT_NE(w.out.find("Okres księgowy:   Marzec 2024\n"), std::string::npos) << w.out;
}

TEST_F(Polecenia, NumeracjaZostajeZFirma) {
  ASSERT_EQ(uruchom({"ustawienia", "zmien", "OpcjeNumeracji", "oWlasna=tak", "Luty=5", "--katalog", katalog_}).kod, 0);
  // A later run of the program starts with nothing in its variables.
  Host().ustawZmienna("TypNumeracji", Wartosc());
  // With both variables emptied, the values expected below can come only from what the company
  // stored.
  Host().ustawZmienna("NumeracjaMiesiaca", Wartosc());
  Wynik w = uruchom({"ustawienia", "pokaz", "OpcjeNumeracji", "--katalog", katalog_});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(2));
  EXPECT_EQ(Host().zmienna("NumeracjaMiesiaca")[2], Wartosc(5));
  // March was never given a number, so its element is 0 and not empty.
  EXPECT_EQ(Host().zmienna("NumeracjaMiesiaca")[3], Wartosc(0));
  // Another company does not inherit it.
  ASSERT_EQ(uruchom({"nowa-firma", "--katalog", (f_ / "druga").string(), "--nazwa", "Druga", "--rok", "2024", "--dbf"}).kod, 0);
  // Creating a company also clears the numbering left in the host by the previous one; here that
  // was type 2.
  EXPECT_TRUE(Host().zmienna("TypNumeracji").nil());
  ASSERT_EQ(uruchom({"ustawienia", "zmien", "OpcjeNumeracji", "oCiagla=tak", "--katalog", (f_ / "druga").string()}).kod, 0);
  // The variable holds 1 from the second company at this point, so finding 2 afterwards proves
  // that opening the first one loaded its own numbering. The next pair of lines proves the same in
  // the other direction.
  ASSERT_EQ(uruchom({"firma", "--katalog", katalog_}).kod, 0);
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(2));
  ASSERT_EQ(uruchom({"firma", "--katalog", (f_ / "druga").string()}).kod, 0);
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(1));
}

// A company on a PostgreSQL server: the folder names the server and database,
// the password goes to the user's pgpass file only and is never printed. It
// never travels in the argument list, which every user of the machine sees
// while the command runs: it comes from standard input.
TEST_F(Polecenia, NowaFirmaNaSerwerzePostgreSQL) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL b;
  const std::string k = (f_ / "serwer").string();
  const fs::path hasla = fs::path(std::getenv("XDG_CONFIG_HOME")) / "Ksiegowosc" / "pgpass";
  // A password inside the connection description is refused outright, even though the description
  // is otherwise the one that works below.
  Wynik w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Biuro", "--rok", "2024", "--postgresql", b.polaczenie() + " password=Tajne-Haslo1"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie podawaj hasła w opisie połączenia: w wierszu polecenia widzą je inni użytkownicy komputera. Podaj je na "
                   "standardowym wejściu z opcją --haslo-z-wejscia, wpisz, gdy program o nie zapyta, albo zapisz w pliku haseł " +
                       hasla.string() + ".\n");
  EXPECT_FALSE(SaDaneFirmy(f_ / "serwer"));
  // The second argument of uruchom is the standard input, whose line holds the password.
  w = uruchom({"nowa-firma", "--katalog", k, "--nazwa", "Biuro", "--rok", "2024", "--postgresql", b.polaczenie(), "--haslo-z-wejscia"},
              "Tajne-Haslo1\n");
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Dane:             PostgreSQL, "), std::string::npos) << w.out;
  // Both streams are joined before the search, so the password may appear in neither.
  EXPECT_EQ((w.out + w.err).find("Tajne-Haslo1"), std::string::npos);
  std::ifstream ini(f_ / "serwer" / "postgresql.ini");
  std::string tekst((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_NE(tekst.find("dbname=testy"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("Tajne-Haslo1"), std::string::npos);
  std::ifstream pg(hasla);
  std::string linie((std::istreambuf_iterator<char>(pg)), {});
  // A pgpass line reads host:port:database:user:password. Only its end is compared, since host and
  // port depend on the test server.
  EXPECT_NE(linie.find(":testy:postgres:Tajne-Haslo1\n"), std::string::npos) << linie;
  // On Unix, libpq ignores a password file that group or others can access, so wider permissions
  // would also break later connections.
  EXPECT_EQ(fs::status(hasla).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  // Closing the data makes the next command connect again. It is given no password, so the saved
  // one has to serve.
  ZamknijWszystkieDane();
  w = uruchom({"firma", "--katalog", k});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Firma:            Biuro\n"), std::string::npos) << w.out;

  // The same database again, both stores at once, and no server: refused, nothing left in the folder.
  struct Przypadek {
    std::vector<std::string> opcje;
    std::string blad;
  };
  // The first row gets as far as finding the existing company because the password is already
  // saved. In the last row the host is a path, which libpq takes as a Unix socket directory; none
  // exists there, so the connection fails without any network.
  for (const auto& c : std::vector<Przypadek>{
           {{"--postgresql", b.polaczenie()}, "W tej bazie danych PostgreSQL jest już firma; podaj pustą bazę danych.\n"},
           {{"--postgresql", b.polaczenie(), "--dbf"}, "Wybierz jedno miejsce danych firmy: --dbf albo --postgresql.\n"},
           {{"--postgresql", b.polaczenie(), "--haslo-z-wejscia"}, "Na standardowym wejściu nie ma hasła do bazy PostgreSQL.\n"},
           {{"--dbf", "--haslo-z-wejscia"}, "Opcja --haslo-z-wejscia dotyczy tylko bazy na serwerze PostgreSQL (--postgresql).\n"},
           {{"--postgresql", ""}, "Podaj opis połączenia z bazą PostgreSQL, np. \"host=serwer dbname=firma\".\n"},
           {{"--postgresql", "host=" + (f_ / "brak").string() + " dbname=firma"},
            "Nie można połączyć się z bazą danych PostgreSQL (serwer " + (f_ / "brak").string() +
                ", baza firma): serwer nie odpowiada albo odmówił połączenia.\n"}}) {
    std::vector<std::string> a = {"nowa-firma", "--katalog", (f_ / "druga").string(), "--nazwa", "Druga", "--rok", "2024"};
    a.insert(a.end(), c.opcje.begin(), c.opcje.end());
    w = uruchom(a);
    EXPECT_NE(w.kod, 0);
    EXPECT_EQ(w.err, c.blad);
    // All rows aim at the same folder, so this is checked after each one: data left by one refusal
    // would spoil the next row.
    EXPECT_FALSE(SaDaneFirmy(f_ / "druga"));
  }
}
}  // namespace
