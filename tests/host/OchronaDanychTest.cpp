// What the program writes for the user never takes the place of a company's
// data, a company's files are its owner's alone, and every wait for another
// workstation ends where the program's option says.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Dialogi.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/runtime/PlikiBazy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/NaKazdymMagazynie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

std::string tresc(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

unsigned tryb(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The usual creation mask of a session, whatever an earlier case left.
struct ZwyklaMaska {
  ZwyklaMaska() : poprzednia(::umask(022)) {}
  ~ZwyklaMaska() { ::umask(poprzednia); }
  mode_t poprzednia;
};

class OchronaDanych : public NaKazdymMagazynie<> {
 protected:
  void SetUp() override {
    UstawZegar(Data(2024, 3, 20));
    Host().ustawKatalogProgramu(f.sciezka());
    Host().ustawZmienna("Opcje", Wartosc());
  }
  void TearDown() override {
    ZamknijWszystkieDane();
    Host().ustawZmienna("Opcje", Wartosc());
    PrzywrocZegar();
  }
  // A company of the book in `folder`, on `r` (the case's storage by default).
  void nowaFirma(const fs::path& folder, RodzajDanych r, std::optional<BazaTestowaPostgreSQL>& baza) {
    std::vector<std::string> a = {"nowa-firma", "--katalog", folder.string(), "--nazwa", "Test", "--rok", "2024",
                                  "--miesiac", "3", "--opodatkowanie", "ksiega", "--vat", "nie"};
    for (auto& o : OpcjeMagazynu(r, baza)) a.push_back(o);
    Wynik w = uruchom(a);
    ASSERT_EQ(w.kod, 0) << w.err;
    ZamknijWszystkieDane();
  }
  Wynik polecenie(std::vector<std::string> a) {
    a.insert(a.begin() + 1, {"--katalog", k.string()});
    Wynik w = uruchom(a);
    ZamknijWszystkieDane();
    return w;
  }
  FolderTymczasowy f;
  const fs::path k = f / "firma";
  std::optional<BazaTestowaPostgreSQL> pg, pgInnej;
};
NA_TRZECH_MAGAZYNACH(OchronaDanych);

const std::string kNieZastapiono = "” już istnieje i nie jest plikiem PDF: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.\n";
std::string danychFirmy(const fs::path& p) {
  return "Plik „" + p.string() + "” należy do danych firmy (baza danych albo tabela) i nie może zostać zastąpiony. Wybierz inny plik.\n";
}
}  // namespace

// A printout asked for with --pdf over any company's data is refused before
// the command does anything, naming the file: another company's SQLite
// database, a DBF company's table, memo file or year folder; over another
// file that is not a PDF too (the command line never asks). An older PDF is
// replaced, and the printout is its owner's alone. Three companies made and
// ten commands, each opening one: 2 to 4 s.
TEST_P(OchronaDanych, WydrukNieZastepujeDanychFirmyAniInnegoPliku) {
  ZwyklaMaska maska;
  nowaFirma(k, GetParam(), pg);
  std::optional<BazaTestowaPostgreSQL> brak;
  nowaFirma(f / "sqlite", RodzajDanych::SQL, brak);
  nowaFirma(f / "dbf", RodzajDanych::DBF, brak);
  std::ofstream(f / "notatki.txt") << "Notatki klienta";
  std::ofstream(f / "stary.pdf") << "%PDF-1.4\nstary wydruk\n";
  const std::string bazaInnej = tresc(f / "sqlite" / "firma.db"), tabela = tresc(f / "dbf" / "KLIENT.dbf");
  for (const fs::path& p : {f / "sqlite" / "firma.db", f / "dbf" / "KLIENT.dbf", f / "dbf" / "klient.dbt", f / "dbf" / "2024" / "ksiega.pdf"}) {
    SCOPED_TRACE(p.string());
    Wynik w = polecenie({"ksiega", "--miesiac", "3", "--pdf", p.string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, danychFirmy(p));
    EXPECT_EQ(w.out, "");
  }
  EXPECT_EQ(tresc(f / "sqlite" / "firma.db"), bazaInnej);
  EXPECT_EQ(tresc(f / "dbf" / "KLIENT.dbf"), tabela);
  EXPECT_FALSE(fs::exists(f / "dbf" / "2024" / "ksiega.pdf"));
  // The company's own data as well, whichever it is.
  if (GetParam() != RodzajDanych::PostgreSQL) {
    const fs::path wlasny = k / (GetParam() == RodzajDanych::SQL ? "firma.db" : "FIRMA.dbf");
    Wynik w = polecenie({"ksiega", "--miesiac", "3", "--pdf", wlasny.string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, KomunikatPlikuBazy(wlasny) + "\n");
  }
  Wynik w = polecenie({"ksiega", "--miesiac", "3", "--pdf", (f / "notatki.txt").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Plik „" + (f / "notatki.txt").string() + kNieZastapiono);
  EXPECT_EQ(tresc(f / "notatki.txt"), "Notatki klienta");
  // Both companies still open and read as before.
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", (f / "dbf").string()}).kod, 0);
  EXPECT_EQ(uruchom({"kontrahenci", "--katalog", (f / "sqlite").string()}).kod, 0);
  ZamknijWszystkieDane();
  // A PDF the program did not write (a scan, someone's document) is kept;
  // its own printout gives way to the next one.
  w = polecenie({"ksiega", "--miesiac", "3", "--pdf", (f / "stary.pdf").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Plik „" + (f / "stary.pdf").string() + "” już istnieje i nie jest wydrukiem tego programu: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.\n");
  EXPECT_EQ(tresc(f / "stary.pdf"), "%PDF-1.4\nstary wydruk\n");
  for (int i = 0; i < 2; ++i) {
    w = polecenie({"ksiega", "--miesiac", "3", "--pdf", (f / "nowy.pdf").string()});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(tresc(f / "nowy.pdf").rfind("%PDF-1.5", 0), 0u);
    EXPECT_EQ(tryb(f / "nowy.pdf"), 0600u);
  }
}

// Nothing a user names for a printout or an export lands among any
// company's data, on any storage, whichever company is open: not in a year
// folder or its attachments, the posting locks, the certificates, not over
// the connection or the kept period; beside the company's data a new file or
// an earlier printout only. Each door asks the same question: the command
// line's --pdf here, the desktop's dialogs through OdmowaZastapieniaPliku.
// Two companies made and a dozen commands: 2 to 4 s.
TEST_P(OchronaDanych, NicNieTrafiaMiedzyDaneFirmy) {
  nowaFirma(k, GetParam(), pg);
  std::optional<BazaTestowaPostgreSQL> brak;
  const fs::path z = f / "zapisujaca";
  nowaFirma(z, RodzajDanych::SQL, brak);
  const fs::path skan = k / "2024" / "Zalaczniki" / "z_Dokument" / "skan.pdf", zamek = k / ".sekcje" / "ksiegowanie.lck",
                 crt = k / "Certyfikaty" / "Uwierzytelnienie.crt";
  for (const fs::path& p : {skan, zamek, crt}) fs::create_directories(p.parent_path());
  std::ofstream(skan) << "%PDF-1.4\nskan faktury\n";
  std::ofstream(zamek).close();
  std::ofstream(crt) << "certyfikat";
  std::ofstream(k / "notatki.txt") << "Notatki klienta";
  auto wFolderze = [&](const fs::path& p) {
    return "Plik „" + p.string() + "” leży w folderze danych firmy " + k.string() + " i nie może być tu zapisany. Wybierz inny folder.";
  };
  auto danychFirmy = [](const fs::path& p) { return KomunikatPlikuDanychFirmy(p); };
  std::vector<std::pair<fs::path, std::string>> odrzucone = {
      {skan, wFolderze(skan)},
      {skan.parent_path() / "nowy.pdf", wFolderze(skan.parent_path() / "nowy.pdf")},
      {k / "2024" / "nowy.xml", GetParam() == RodzajDanych::DBF ? danychFirmy(k / "2024" / "nowy.xml") : wFolderze(k / "2024" / "nowy.xml")},
      {zamek, danychFirmy(zamek)},
      {k / ".sekcje" / "nowy.lck", danychFirmy(k / ".sekcje" / "nowy.lck")},
      {crt, wFolderze(crt)},
      {k / "okres.ini", danychFirmy(k / "okres.ini")},
      {k / "notatki.txt", "Plik „" + (k / "notatki.txt").string() + "” należy do danych firmy w folderze " + k.string() +
                              " i nie może zostać zastąpiony. Wybierz inny plik."},
  };
  if (GetParam() == RodzajDanych::PostgreSQL) odrzucone.push_back({k / "postgresql.ini", danychFirmy(k / "postgresql.ini")});
  // The names the company gives its own files later (a year opened, the
  // settings saved, the first posting, the e-invoices), before they are there.
  for (const char* n : {"2027", "Ustawienia.ini", ".sekcje", "Wefo", "StopkaFaktury.txt"})
    if (!fs::exists(k / n))
      odrzucone.push_back({k / n, "Nazwa „" + std::string(n) + "” jest zastrzeżona dla danych firmy w folderze " + k.string() + ", więc plik „" +
                                      (k / n).string() + "” nie może być tu zapisany. Wybierz inną nazwę."});
  ASSERT_FALSE(fs::exists(k / "2027"));
  std::map<fs::path, std::string> przed;
  for (const auto& [p, o] : odrzucone)
    if (fs::exists(p)) przed[p] = tresc(p);
  for (const auto& [p, o] : odrzucone) {
    SCOPED_TRACE(p.string());
    EXPECT_EQ(OdmowaZastapieniaPliku(p), o);
    Wynik w = uruchom({"ksiega", "--katalog", z.string(), "--miesiac", "3", "--pdf", p.string()});
    ZamknijWszystkieDane();
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, o + "\n");
    if (przed.count(p)) EXPECT_EQ(tresc(p), przed[p]);
    else EXPECT_FALSE(fs::exists(p));
  }
  // A printout beside the company's data, and the next one over it.
  for (int i = 0; i < 2; ++i) {
    Wynik w = uruchom({"ksiega", "--katalog", z.string(), "--miesiac", "3", "--pdf", (k / "ksiega.pdf").string()});
    ZamknijWszystkieDane();
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  // The company still opens and reads its period.
  Wynik w = polecenie({"firma", "pokaz"});
  EXPECT_EQ(w.kod, 0) << w.err;
}

// A script's COPYFILE and ZIP are guarded as the print dialog's file is:
// never over a company's stored key, settings or attachment, nor under a
// name the company keeps for a file of its own not made yet, nor over a
// user's file already there (the command line never asks); a new file
// elsewhere is written.
TEST_P(OchronaDanych, SkryptNieZapisujeMiedzyDaneFirmy) {
  nowaFirma(k, GetParam(), pg);
  const fs::path klucz = k / "Certyfikaty" / "Uwierzytelnienie.key", skan = k / "2024" / "Zalaczniki" / "z_Dokument" / "skan.pdf",
                 ustawienia = k / "Ustawienia.ini", notatki = f / "notatki.txt", zrodlo = f / "faktura.xml";
  for (const fs::path& p : {klucz, skan}) fs::create_directories(p.parent_path());
  std::ofstream(klucz) << "klucz";
  std::ofstream(skan) << "%PDF-1.4\nskan\n";
  if (!fs::exists(ustawienia)) std::ofstream(ustawienia) << "[Opcje]\n";
  std::ofstream(notatki) << "Notatki klienta";
  std::ofstream(zrodlo) << "<Faktura/>";
  std::map<fs::path, std::string> przed;
  for (const fs::path& p : {klucz, skan, ustawienia, notatki}) przed[p] = tresc(p);
  const fs::path nowe[] = {k / "2027", k / "Wefo", k / "StopkaFaktury.txt"};
  for (const fs::path& p : nowe) ASSERT_FALSE(fs::exists(p)) << p;
  std::vector<fs::path> cele(std::begin(nowe), std::end(nowe));
  for (const auto& [p, t] : przed) cele.push_back(p);
  for (const fs::path& p : cele) {
    SCOPED_TRACE(p.string());
    Wynik w = uruchom({"oblicz", "COPYFILE('" + zrodlo.string() + "', '" + p.string() + "')"});
    EXPECT_EQ(w.out, ".F.\n") << w.err;
    w = uruchom({"oblicz", "ZIP('" + p.string() + "', '" + zrodlo.string() + "')"});
    EXPECT_EQ(w.out, "0\n") << w.err;
  }
  for (const auto& [p, t] : przed) EXPECT_EQ(tresc(p), t) << p;
  for (const fs::path& p : nowe) EXPECT_FALSE(fs::exists(p)) << p;
  Wynik w = uruchom({"oblicz", "COPYFILE('" + zrodlo.string() + "', '" + (f / "kopia.xml").string() + "')"});
  EXPECT_EQ(w.out, ".T.\n") << w.err;
  EXPECT_EQ(tresc(f / "kopia.xml"), "<Faktura/>");
  w = uruchom({"oblicz", "ZIP('" + (f / "paczka.zip").string() + "', '" + zrodlo.string() + "')"});
  EXPECT_EQ(w.out, "1\n") << w.err;
}

// Where the program can ask (the desktop), a file that is there and not a
// PDF is replaced only when the user says so; a company's data never, not
// even then: an open DBF company's own files are the open databases' as an
// SQLite database's are.
TEST_P(OchronaDanych, ZastapieniePlikuTylkoZaZgodaUzytkownika) {
  nowaFirma(k, GetParam(), pg);
  DialogiSkryptowe d;
  std::ofstream(f / "zestawienie.csv") << "stare";
  const std::string pytanie = "Plik „" + (f / "zestawienie.csv").string() + "” już istnieje. Czy zastąpić go nowym?";
  d.odpowiedz(false);
  // A table written is refused for being there; a printout for being no PDF.
  EXPECT_EQ(OdmowaZastapieniaPliku(f / "zestawienie.csv"),
            "Plik „" + (f / "zestawienie.csv").string() + "” już istnieje: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.");
  d.odpowiedz(false);
  EXPECT_EQ(OdmowaZastapieniaPliku(f / "zestawienie.csv", true),
            "Plik „" + (f / "zestawienie.csv").string() + kNieZastapiono.substr(0, kNieZastapiono.size() - 1));
  d.odpowiedz(true);
  EXPECT_EQ(OdmowaZastapieniaPliku(f / "zestawienie.csv"), "");
  EXPECT_EQ(d.teksty(), (std::vector<std::string>{pytanie, pytanie, pytanie}));
  d.wyczysc();
  OtworzDaneFirmy(k, 2024);
  OTWORZZBIOR("KLIENT");
  std::vector<fs::path> firmy;
  if (GetParam() == RodzajDanych::DBF) firmy = {k / "KLIENT.dbf", k / "2024" / "DZIENNIK.dbf", k / "zmiany.dat", k / "2024" / "nowy.txt"};
  if (GetParam() == RodzajDanych::SQL) firmy = {k / "firma.db", k / "firma.db-wal", k / "firma.db-shm"};
  for (const fs::path& p : firmy) {
    SCOPED_TRACE(p.string());
    EXPECT_TRUE(JestPlikiemOtwartejBazy(p));
    EXPECT_EQ(OdmowaZastapieniaPliku(p), KomunikatPlikuBazy(p));
  }
  // Through a link as well.
  if (!firmy.empty()) {
    fs::create_symlink(firmy.front(), f / "dowiazanie.pdf");
    EXPECT_EQ(OdmowaZastapieniaPliku(f / "dowiazanie.pdf"), KomunikatPlikuBazy(f / "dowiazanie.pdf"));
  }
  EXPECT_TRUE(d.teksty().empty());
  ZamknijZbior();
  ZamknijWszystkieDane();
  if (GetParam() == RodzajDanych::DBF) {
    EXPECT_FALSE(JestPlikiemOtwartejBazy(k / "KLIENT.dbf"));
  }
}

// A certificate given as the company's database, its log or table (by any
// link) is refused with the guard's own message, and no folder is left.
TEST_P(OchronaDanych, CertyfikatZBazyFirmyOdrzuconyBezSladu) {
  if (GetParam() == RodzajDanych::PostgreSQL) GTEST_SKIP() << "Baza firmy na serwerze nie ma pliku w folderze.";
  nowaFirma(k, GetParam(), pg);
  DialogiSkryptowe d;
  const fs::path baza = k / (GetParam() == RodzajDanych::SQL ? "firma.db" : "KLIENT.dbf");
  fs::create_symlink(baza, f / "certyfikat.crt");
  for (const fs::path& zrodlo : {baza, f / "certyfikat.crt"}) {
    SCOPED_TRACE(zrodlo.string());
    d.wyczysc();
    Wynik w = polecenie({"wefo", "certyfikat", "dodaj", "Uwierzytelnienie", "crt", zrodlo.string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(d.teksty(), std::vector<std::string>{KomunikatPlikuBazy(zrodlo)});
    EXPECT_FALSE(fs::exists(k / "Certyfikaty"));
  }
}

// A new company's folder and every file the program makes in it (the
// database or tables, a new year, printouts) are its owner's alone with the
// usual creation mask; in a folder shared with a group for several DBF
// workstations (set-group-ID, the group's rights) the group's too, no one else's.
TEST_P(OchronaDanych, PlikiFirmyTylkoDlaWlasciciela) {
  ZwyklaMaska maska;
  auto sprawdz = [](const fs::path& folder, unsigned folderu, unsigned plikow) {
    EXPECT_EQ(tryb(folder) & 07777, folderu) << folder;
    for (auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.is_symlink()) continue;
      const unsigned t = tryb(e.path());
      if (e.is_directory()) {
        EXPECT_EQ(t & 0777, folderu & 0777) << e.path();
      } else {
        EXPECT_EQ(t & 0777 & ~plikow, 0u) << e.path() << " " << std::oct << t;
      }
    }
  };
  nowaFirma(k, GetParam(), pg);
  Wynik w = polecenie({"dodaj-kontrahenta", "--nazwa", "MEBLEX", "--nip", "7010001453"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"ksiega", "--miesiac", "3", "--pdf", (k / "ksiega.pdf").string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(tryb(k / "ksiega.pdf"), 0600u);
  // A new year of the company.
  {
    UstawZegar(Data(2024, 12, 3));
    DialogiSkryptowe d;
    d.odpowiedz(true).odpowiedz(true);
    w = uruchom({"okres", "--katalog", k.string(), "--rok", "2024", "--miesiac", "12"}, "nacisnij \"Załóż nowy rok\"\n");
    ZamknijWszystkieDane();
    ASSERT_EQ(w.kod, 0) << w.err << w.out;
  }
  sprawdz(k, 0700, 0600);

  // A shared folder, made so by its administrator: chgrp GROUP; chmod 2770.
  if (GetParam() != RodzajDanych::DBF) return;
  fs::create_directory(f / "wspolny");
  ASSERT_EQ(::chmod((f / "wspolny").c_str(), 02770), 0);
  std::optional<BazaTestowaPostgreSQL> brak;
  nowaFirma(f / "wspolny" / "klient", RodzajDanych::DBF, brak);
  EXPECT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", (f / "wspolny" / "klient").string(), "--nazwa", "MEBLEX"}).kod, 0);
  ZamknijWszystkieDane();
  sprawdz(f / "wspolny" / "klient", 02770, 0660);
  EXPECT_EQ(tryb(f / "wspolny" / "klient" / "KLIENT.dbf") & 0060, 0060u);
}

// Text is checked where it comes in, the same on every storage: bytes that
// are no UTF-8 text are refused naming the field or option (a server would
// fail with an error of its own, SQLite keep them, a DBF table half of them);
// a character a DBF company's tables cannot keep is refused naming it, from a
// command and from an imported file, never stored as "?". Nothing is stored.
// An e-invoice's typographic marks („ ” –) reach a DBF company in their
// plain form, as the commands' texts do: the import says so once a field,
// and the partner card made on entering it holds what the row held.
TEST_P(OchronaDanych, ZwyklaPostacZnakowFakturyNaDbf) {
  std::vector<std::string> a = {"nowa-firma", "--katalog", k.string(), "--nazwa", "Test", "--nip", "5260250995", "--rok", "2024",
                                "--miesiac", "3", "--opodatkowanie", "ksiega"};
  for (auto& o : OpcjeMagazynu(GetParam(), pg)) a.push_back(o);
  ASSERT_EQ(uruchom(a).kod, 0);
  ZamknijWszystkieDane();
  const std::string nazwa = "Hurtownia „Kowalski” – hurt";
  std::ofstream(f / "fa.xml", std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\"><Naglowek>"
         "<KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</KodFormularza><WariantFormularza>3</WariantFormularza>"
         "<DataWytworzeniaFa>2024-03-02T08:00:00Z</DataWytworzeniaFa></Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>1234563218</NIP>"
         "<Nazwa>" << nazwa << "</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5 – lokal 2</AdresL1>"
         "<AdresL2>00-950 Warszawa</AdresL2></Adres></Podmiot1><Podmiot2><DaneIdentyfikacyjne><NIP>5260250995</NIP><Nazwa>Test</Nazwa>"
         "</DaneIdentyfikacyjne></Podmiot2><Fa><KodWaluty>PLN</KodWaluty><P_1>2024-03-02</P_1><P_2>FV 7/03/2024</P_2>"
         "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18>"
         "<P_18A>2</P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>"
         "<P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje><RodzajFaktury>VAT</RodzajFaktury><FaWiersz>"
         "<NrWierszaFa>1</NrWierszaFa><P_7>Towar</P_7><P_11>100.00</P_11><P_12>23</P_12></FaWiersz></Fa></Faktura>";
  const bool dbf = GetParam() == RodzajDanych::DBF;
  DialogiSkryptowe d;
  Wynik w = polecenie({"import", "plik", (f / "fa.xml").string()});
  ASSERT_EQ(w.kod, 0) << w.err << d.ostatni();
  const std::string uwaga = ": cudzysłowy, myślniki i wielokropki („ ” – …), których baza danych tej firmy (DBF) nie zapisuje, zapisano w "
                            "zwykłej postaci (\" - ...).";
  EXPECT_EQ(d.ostatni(), dbf ? "Zaimportowano 1 dokument\n\nPole NAZWA_PEL" + uwaga + "\nPole ADRES" + uwaga
                             : std::string("Zaimportowano 1 dokument"));
  w = polecenie({"import", "wprowadz", "--wszystkie", "--kontrahenci", "dodaj"});
  ASSERT_EQ(w.kod, 0) << w.err << d.ostatni();
  const std::string zapisana = dbf ? "Hurtownia \"Kowalski\" - hurt" : nazwa;
  EXPECT_NE(polecenie({"kontrahenci"}).out.find(zapisana), std::string::npos);
}

TEST_P(OchronaDanych, TekstNieDoZapisaniaOdrzuconyUWejscia) {
  nowaFirma(k, GetParam(), pg);
  ASSERT_EQ(polecenie({"dodaj-konto", "--konto", "401", "--nazwa", "Materiały"}).kod, 0);
  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "MEBLEX"}).kod, 0);
  const std::string zle = "Firma\xff\xfeZ";
  auto dokument = [](std::vector<std::string> pola) {
    std::vector<std::string> a = {"dokument", "dodaj", "NAZWA_SKR=MEBLEX", "DATA=2024-03-05", "KONTO=401", "BRUTTO=100"};
    a.insert(a.end(), pola.begin(), pola.end());
    return a;
  };
  const std::string niePoprawny = " zawiera bajty, które nie są poprawnym tekstem (UTF-8). Popraw tę wartość.\n";
  struct Przypadek {
    std::vector<std::string> polecenie;
    std::string err;
  } przypadki[] = {
      {dokument({"NUMER_DOK=" + zle}), "Pole NUMER_DOK" + niePoprawny},
      {dokument({"NUMER_DOK=FZ 1/03", "OPIS=" + zle}), "Pole OPIS" + niePoprawny},
      // A surrogate half, a letter written too long, a number past the last character: no text either.
      {dokument({"NUMER_DOK=ab\xED\xA0\x80" "c"}), "Pole NUMER_DOK" + niePoprawny},
      {dokument({"NUMER_DOK=FZ 1/03", "OPIS=a\xC0\xAF" "b"}), "Pole OPIS" + niePoprawny},
      {{"dodaj-kontrahenta", "--nazwa", "X\xF4\x90\x80\x80"}, "Opcja --nazwa" + niePoprawny},
      // A field of one line takes no line break nor tab; no field a control character.
      {dokument({"NUMER_DOK=AB\nCD\tEF"}), "Pole NUMER_DOK zawiera znak nowego wiersza, którego to pole nie przyjmuje. Usuń go.\n"},
      {dokument({"NUMER_DOK=AB\tCD"}), "Pole NUMER_DOK zawiera znak tabulacji, którego to pole nie przyjmuje. Usuń go.\n"},
      {dokument({"NUMER_DOK=FZ 1/03", "OPIS=a\x01" "b"}), "Pole OPIS zawiera znak sterujący o kodzie 0x01, którego to pole nie przyjmuje. Usuń go.\n"},
      {{"dodaj-kontrahenta", "--nazwa", zle}, "Opcja --nazwa" + niePoprawny},
      // A window's field by its caption, a line's part by its column, a number by what it numbers.
      {{"nota", "dodaj", "Kontrahent=" + zle, "Pozycja=Odsetki;12,00"}, "Pole „Kontrahent”" + niePoprawny},
      {{"faktura", "dodaj", "--kontrahent", "MEBLEX", "Biurko;1;szt.;100;23", zle + ";1;szt.;100;23"}, "Pole „Nazwa” pozycji nr 2" + niePoprawny},
      {{"faktura", "dodaj", "--kontrahent", "MEBLEX", "Biurko;1;" + zle + ";100;23"}, "Pole „J.m.” pozycji nr 1" + niePoprawny},
      {{"dowod-wewnetrzny", "dodaj", zle + ";1;szt.;10"}, "Pole „Nazwa” pozycji nr 1" + niePoprawny},
      {{"dokument", "pokaz", zle}, "Numer dokumentu" + niePoprawny},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.err);
    Wynik w = polecenie(p.polecenie);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.err);
  }
  // A character the storage cannot keep: a DBF company's refuses it, the others keep it whole.
  const std::string opis = "Zażółć 😀 gęślą jaźń";
  Wynik w = polecenie(dokument({"NUMER_DOK=FZ 2/03", "OPIS=" + opis}));
  std::ofstream(f / "dokumenty.csv") << "NUMER_DOK;DATA;NAZWA_SKR;KWOTA;OPIS\nFZ 3/03;2024-03-06;MEBLEX;10,00;Rabat ± 5%\n";
  DialogiSkryptowe d;
  Wynik csv = polecenie({"import", "plik", (f / "dokumenty.csv").string()});
  const Wynik lista = polecenie({"dokumenty", "lista"}), importu = polecenie({"import", "lista"});
  if (GetParam() == RodzajDanych::DBF) {
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Pole OPIS zawiera znak „😀”, którego baza danych tej firmy (DBF) nie może zapisać. Usuń go albo zastąp innym.\n");
    EXPECT_EQ(csv.kod, 1);
    EXPECT_EQ(d.teksty().empty() ? std::string() : d.teksty().front(),
              "Nie zaimportowano dokumentu FZ 3/03 (wiersz 1 pliku): Kolumna „OPIS” zawiera znak „±”, którego baza danych tej firmy (DBF) nie "
              "może zapisać. Usuń go albo zastąp innym.");
    EXPECT_EQ(lista.out.find("FZ 2/03"), std::string::npos) << lista.out;
    EXPECT_EQ(importu.out.find("FZ 3/03"), std::string::npos) << importu.out;
  } else {
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(csv.kod, 0) << csv.err;
    EXPECT_NE(lista.out.find(opis), std::string::npos) << lista.out;
    EXPECT_NE(importu.out.find("Rabat ± 5%"), std::string::npos) << importu.out;
  }
  EXPECT_EQ(lista.out.find("Firma"), std::string::npos) << lista.out;
  EXPECT_EQ(polecenie({"kontrahenci"}).out.find("Firma"), std::string::npos);
  // Typographic marks a DBF company's page lacks („ ” –) are kept in their
  // plain form, as the program's own texts are: the command says what was
  // stored, and the document looked for as typed is found.
  {
    const bool dbf = GetParam() == RodzajDanych::DBF;
    Wynik z = polecenie(dokument({"NUMER_DOK=Z„1” – A"}));
    EXPECT_EQ(z.out, "Zapisano dokument " + std::string(dbf ? "Z\"1\" - A" : "Z„1” – A") + ": MEBLEX, razem 100,00.\n") << z.err;
    Wynik pokaz = polecenie({"dokument", "pokaz", "Z„1” – A"});
    EXPECT_EQ(pokaz.kod, 0) << pokaz.err;
    EXPECT_NE(pokaz.out.find(dbf ? "Z\"1\" - A" : "Z„1” – A"), std::string::npos) << pokaz.out;
    Wynik k2 = polecenie({"dodaj-kontrahenta", "--nazwa", "„Żuraw”"});
    EXPECT_EQ(k2.out, std::string("Zapisano kontrahenta ") + (dbf ? "\"Żuraw\"" : "„Żuraw”") + ".\n") << k2.err;
  }
  // A file that says it is UTF-8 with a surrogate half in it: refused whole, the command ends with its reason.
  std::ofstream(f / "zastepczy.csv") << "\xEF\xBB\xBFNUMER_DOK;NAZWA_SKR;DATA;NETTO_23;VAT23;OPIS\nFZ 9/03;MEBLEX;2024-03-07;100,00;23,00;ab\xED\xA0\x80" "c\n";
  DialogiSkryptowe z;
  if (GetParam() != RodzajDanych::DBF) z.odpowiedz(true);  // the list keeps the document imported above
  csv = polecenie({"import", "plik", (f / "zastepczy.csv").string()});
  EXPECT_EQ(csv.kod, 1);
  const std::string plik = (f / "zastepczy.csv").string();
  const std::string odmowa = "Nie zaimportowano pliku " + plik + ".\n\nPlik „" + plik +
                             "” ma w wierszu 2 bajt 0xED, który w stronie kodowej UTF-8 nie oznacza żadnego znaku. Niczego z tego pliku nie "
                             "wczytano: zapisz go w stronie kodowej UTF-8 albo wskaż jego właściwą stronę kodową i wczytaj go ponownie.";
  EXPECT_NE(std::find(z.teksty().begin(), z.teksty().end(), odmowa), z.teksty().end()) << ::testing::PrintToString(z.teksty());
  EXPECT_EQ(polecenie({"import", "lista"}).out.find("FZ 9/03"), std::string::npos);
}

// The expression command writes and deletes by the same guard as every other
// door: a settings file saved over a company's data, the data deleted, a
// year folder or a folder holding a company removed are all refused, and
// the company is whole afterwards.
TEST_P(OchronaDanych, WyrazenieNiePiszeAniNieUsuwaDanychFirmy) {
  nowaFirma(k, GetParam(), pg);
  const fs::path dane = GetParam() == RodzajDanych::SQL   ? k / "firma.db"
                        : GetParam() == RodzajDanych::DBF ? k / "2024" / "AMORTYZ.dbf"
                                                          : k / "postgresql.ini";
  auto bajty = [](const fs::path& p) {
    std::ifstream we(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(we), {});
  };
  const std::string przedtem = bajty(dane);
  ASSERT_FALSE(przedtem.empty());
  const std::string zapis = "IniFile():new():update(\"a\",\"b\",\"c\"):save(\"" + dane.string() + "\")";
  const struct {
    std::string wyrazenie, out, err;
  } przypadki[] = {
      {zapis, "", "Podczas obliczania wyrażenia \"" + zapis + "\":\n" + danychFirmy(dane)},
      {"DELETEFILE(\"" + dane.string() + "\")", ".F.\n", ""},
      {"DELETEFILE(\"" + (dane.parent_path() / "*.*").string() + "\")", ".F.\n", ""},
      {"REMOVEDIR(\"" + (k / "2024").string() + "\")", ".F.\n", ""},
      {"REMOVEDIR(\"" + k.string() + "\")", ".F.\n", ""},
      {"REMOVEDIR(\"" + f.sciezka().string() + "\")", ".F.\n", ""},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wyrazenie);
    Wynik w = uruchom({"oblicz", p.wyrazenie});
    EXPECT_EQ(w.kod, p.err.empty() ? 0 : 1);
    EXPECT_EQ(w.out, p.out);
    EXPECT_EQ(w.err, p.err);
  }
  EXPECT_EQ(bajty(dane), przedtem);
  EXPECT_EQ(polecenie({"kontrahenci"}).kod, 0);
}

// A company on the server: another workstation holds a table whole (as a
// schema change does) or the update's lock, longer than this one waits. A
// command waits as long as the option says, then refuses with the message
// every storage gives; once the lock is given back it goes through. A dozen
// commands, each connecting and opening the company anew: about 10 s on a loaded machine.
TEST(OchronaDanychPostgreSQL, CzekanieNaBlokadySerweraKonczySieWedlugOpcji) {
  POMIN_BEZ_SERWERA_PG();
  FolderTymczasowy f;
  Host().ustawKatalogProgramu(f.sciezka());
  const std::string k = (f / "firma").string();
  std::optional<BazaTestowaPostgreSQL> pg;
  std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--opodatkowanie", "ksiega", "--vat", "nie"};
  for (auto& o : OpcjeMagazynu(RodzajDanych::PostgreSQL, pg)) nowa.push_back(o);
  ASSERT_EQ(uruchom(nowa).kod, 0);
  ZamknijWszystkieDane();
  Opcje(f / "Opcje.ini").ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("0.2")));
  Host().ustawZmienna("Opcje", Wartosc());
  const std::string zajeta = "Błąd bazy danych: baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę.\n";
  struct Przypadek {
    const char* tabela;
    std::vector<std::string> polecenie;
  } przypadki[] = {
      {"KLIENT", {"kontrahenci", "--katalog", k}},
      {"FIRMA", {"firma", "--katalog", k}},
      {"STRUKTURA", {"kontrahenci", "--katalog", k}},
      {"ZMIANY", {"firma", "--katalog", k}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tabela);
    auto inna = OtworzPostgreSQL(pg->polaczenie());
    inna->wykonaj("BEGIN");
    inna->wykonaj(std::string("LOCK TABLE ") + p.tabela + " IN ACCESS EXCLUSIVE MODE");
    Wynik w = uruchom(p.polecenie);
    ZamknijWszystkieDane();
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, zajeta);
    inna->wykonaj("ROLLBACK");
    w = uruchom(p.polecenie);
    ZamknijWszystkieDane();
    EXPECT_EQ(w.kod, 0) << w.err;
  }
  // The morning after an update: another workstation brings the tables up
  // to date and holds the update's lock; this one finds them older.
  {
    Magazyn* m = nullptr;
    InneStanowisko aktualizuje(
        [&] {
          m = &OtworzDaneFirmy(k);
          m->poczatekTransakcji();
          m->czekajNaAktualizacje();
        },
        [&] { m->wycofaj(); });
    OtworzPostgreSQL(pg->polaczenie())->wykonaj("UPDATE STRUKTURA SET SKROT = 'starszy program'");
    Wynik w = uruchom({"kontrahenci", "--katalog", k});
    ZamknijWszystkieDane();
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, zajeta);
  }
  Wynik w = uruchom({"kontrahenci", "--katalog", k});
  ZamknijWszystkieDane();
  EXPECT_EQ(w.kod, 0) << w.err;
  Host().ustawZmienna("Opcje", Wartosc());
}

// A document entered while another workstation holds the entered documents'
// table whole: the command waits for it once, as long as the option says,
// and refuses with the busy message (the wait told once in the log), never
// waiting again for the same table on its way out; once the table is given
// back the same command goes through.
TEST(OchronaDanychPostgreSQL, DokumentPodTrzymanaTabelaCzekaRaz) {
  POMIN_BEZ_SERWERA_PG();
  FolderTymczasowy f;
  Host().ustawKatalogProgramu(f.sciezka());
  const std::string k = (f / "firma").string();
  std::optional<BazaTestowaPostgreSQL> pg;
  std::vector<std::string> nowa = {"nowa-firma", "--katalog", k, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3", "--opodatkowanie", "ksiega", "--vat", "nie"};
  for (auto& o : OpcjeMagazynu(RodzajDanych::PostgreSQL, pg)) nowa.push_back(o);
  ASSERT_EQ(uruchom(nowa).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-konto", "--katalog", k, "--konto", "401", "--nazwa", "Materiały"}).kod, 0);
  ASSERT_EQ(uruchom({"dodaj-kontrahenta", "--katalog", k, "--nazwa", "MEBLEX"}).kod, 0);
  ZamknijWszystkieDane();
  Opcje(f / "Opcje.ini").ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z("0.2")));
  Host().ustawZmienna("Opcje", Wartosc());
  const std::vector<std::string> dodaj = {"dokument", "dodaj", "--katalog", k, "NAZWA_SKR=MEBLEX", "NUMER_DOK=FZ 1/03", "DATA=2024-03-05", "KONTO=401", "BRUTTO=100"};
  auto inna = OtworzPostgreSQL(pg->polaczenie());
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  int czekania = 0;
  Diagnostyka::ustawUjscie([&](const std::string& l) { czekania += l.find("lock timeout") != std::string::npos; });
  Diagnostyka::wlacz(true);
  Wynik w = uruchom(dodaj);
  ZamknijWszystkieDane();
  Diagnostyka::wlacz(false);
  Diagnostyka::ustawUjscie(nullptr);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Błąd bazy danych: baza danych jest zajęta przez inne stanowisko; spróbuj ponownie za chwilę.\n");
  EXPECT_EQ(czekania, 1);
  inna->wykonaj("ROLLBACK");
  w = uruchom(dodaj);
  ZamknijWszystkieDane();
  EXPECT_EQ(w.kod, 0) << w.err;
  Host().ustawZmienna("Opcje", Wartosc());
}
