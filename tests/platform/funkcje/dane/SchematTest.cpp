// A company made under an earlier structure of a table is brought up to the
// definition when it is opened, on every storage, without losing a value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/funkcje/dbf/DostepDoPlikow.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "platform/runtime/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/SerwerPostgreSQL.h"
#include "support/WartosciWzorca.h"

namespace fs = std::filesystem;

namespace {
using namespace PolaTabel;
using K = KrokSchematu;

// The table as the company was made (version 1) and as the program has it now:
// NAZWA widened and OPIS renamed UWAGI in version 2, NOWE added in version 3.
DefinicjaTabeli wersja1() { return {"PROBA", ZakresTabeli::Rok, zKluczem({C("NAZWA", 10), N("ILE", 7, 2), C("OPIS", 12)}), {}}; }
DefinicjaTabeli wersja3() {
  DefinicjaTabeli d{"PROBA", ZakresTabeli::Rok, zKluczem({C("NAZWA", 30), N("ILE", 7, 2), C("UWAGI", 12), L("NOWE")}), {}};
  d.wersja = 3;
  d.kroki = {{2, K::Poszerz, "NAZWA"}, {2, K::ZmienNazwe, "UWAGI", "OPIS"}, {3, K::Dodaj, "NOWE"}};
  return d;
}

class Schemat : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  Schemat() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  void TearDown() override {
    ZamknijWszystkieDane();
    tabela_.reset();
  }
  std::unique_ptr<RejestracjaTabeli> tabela_;
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
};

TEST_P(Schemat, TabelaWczesniejszejWersjiJestUlepszanaBezUtratyDanych) {
  Host().ustawKatalogKorzenia(f_ / "firma");
  Host().ustawOkres(2024, 1);
  tabela_ = std::make_unique<RejestracjaTabeli>(wersja1());
  UtworzDaneFirmy(f_ / "firma", GetParam(), 2024, PolaczenieTestowe(GetParam(), pg_));
  {
    KontekstZbioru k;
    OTWORZZBIOR("PROBA");
    for (auto [nazwa, ile, opis] : {std::tuple{"Ołówek", "12.50", "zwykły"}, std::tuple{"Gumka", "-3.25", ""}}) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NAZWA", nazwa);
      FieldPut("ILE", Liczba::z(ile));
      FieldPut("OPIS", opis);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();

  tabela_.reset();
  tabela_ = std::make_unique<RejestracjaTabeli>(wersja3());
  OtworzDaneFirmy(f_ / "firma", 2024);
  OtworzDaneFirmy(f_ / "firma", 2024);  // a second opening finds nothing to do
  KontekstZbioru k;
  OTWORZZBIOR("PROBA");
  EXPECT_FALSE(PoleIstnieje("OPIS"));
  std::vector<std::tuple<std::string, Liczba, std::string, bool>> w;
  for (DbGoTop(); !Eof(); DbSkip()) {
    w.emplace_back(AllTrim(FieldGet("NAZWA").tekstLub("")), FieldGet("ILE").liczbaLub(0), AllTrim(FieldGet("UWAGI").tekstLub("")),
                   FieldGet("NOWE").logicznaLub(true));
  }
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], std::make_tuple(std::string("Ołówek"), Liczba::z("12.50"), std::string("zwykły"), false));
  EXPECT_EQ(w[1], std::make_tuple(std::string("Gumka"), Liczba::z("-3.25"), std::string(""), false));
  // The widened field holds what it was widened for.
  DbGoTop();
  ASSERT_TRUE(RECLOCK());
  FieldPut("NAZWA", "Ołówek automatyczny z gumką");
  RECUNLOCK();
  DbCommit();
  DbGoTop();
  EXPECT_EQ(AllTrim(FieldGet("NAZWA").tekstLub("")), "Ołówek automatyczny z gumką");
  ZamknijZbior();
}

INSTANTIATE_TEST_SUITE_P(Magazyny, Schemat, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL));

// Companies of the earlier versions were kept only as files: on SQLite and DBF.
class SchematZPlikow : public Schemat {};
INSTANTIATE_TEST_SUITE_P(Magazyny, SchematZPlikow, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF),
                         [](const auto& i) { return NazwaMagazynu(i.param); });

// A company of each earlier version of the partners' table, kept as the
// program made it, opens with every card whole and the later fields there.
TEST_P(SchematZPlikow, FirmaZKartotekaKontrahentowWersji1) {
  fs::path k = f_ / "firma";
  fs::copy(fs::path(KS_DANE_TESTOW) / "schemat" / "klient-1" / (GetParam() == RodzajDanych::SQL ? "sql" : "dbf"), k,
           fs::copy_options::recursive);
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(2024, 1);
  OtworzDaneFirmy(k, 2024);
  auto a = KartotekaKlientow::znajdz("KOWALSKI");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->nazwaPel, "Jan Kowalski Usługi Stolarskie");
  EXPECT_EQ(a->nip, "5260250995");
  EXPECT_EQ(a->adres, "ul. Polna 1");
  EXPECT_EQ(a->kod, "00-001");
  EXPECT_EQ(a->miasto, "Warszawa");
  EXPECT_EQ(a->kraj, "Polska");
  EXPECT_EQ(a->formaZaplaty, "");
  auto b = KartotekaKlientow::znajdz("MÜLLER");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->nipKod, "DE");
  EXPECT_EQ(b->nip, "123456789");
  EXPECT_EQ(b->miasto, "Berlin");
  // The fields of the later version take values.
  b->formaZaplaty = "przelew";
  KartotekaKlientow::zapisz(*b);
  EXPECT_EQ(KartotekaKlientow::znajdz("MÜLLER")->formaZaplaty, "przelew");
  EXPECT_EQ(KartotekaKlientow::znajdz("MÜLLER")->krajKod, "DE");
  EXPECT_EQ(AllTrim(KartotekaKlientow::pole("MÜLLER", "RACHUNEK").tekstLub("x")), "");
}

// The company tables the modules used to widen one by one, each now defined
// once: a company made before, with a value in every field (as
// tests/data/schemat/README.md tells), opens with every value in its field.
const char* const kTabeleFirmy[] = {"FIRMA", "USTAW", "WSPOLNIK", "KONTA", "ZAPLATK"};


TEST_P(SchematZPlikow, FirmaZTabelamiFirmyWersji1) {
  const fs::path wzor = fs::path(KS_DANE_TESTOW) / "schemat" / "firma-1" / (GetParam() == RodzajDanych::SQL ? "sql" : "dbf");
  fs::path k = f_ / "firma";
  fs::copy(wzor, k, fs::copy_options::recursive);
  Host().ustawKatalogKorzenia(k);
  Host().ustawOkres(2024, 1);
  OtworzDaneFirmy(k, 2024);
  // The e-invoice obligation's choice came after the fixture.
  wsparcie::sprawdzTabeleWzorca(wzor, {std::begin(kTabeleFirmy), std::end(kTabeleFirmy)}, GetParam() == RodzajDanych::DBF,
                                {"USTAW.WEFO_OBOW"});
}

// A new company's tables have their fields in the order of the definition,
// whichever libraries the program loads and in whatever order.
TEST(SchematFirmy, NowaFirmaMaPolaWKolejnosciDefinicji) {
  FolderTymczasowy f;
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 1);
  UtworzDaneFirmy(f / "firma", RodzajDanych::DBF, 2024);
  ZamknijWszystkieDane();
  for (const char* t : kTabeleFirmy) {
    const DefinicjaTabeli& d = KatalogTabel::instancja().definicja(t);
    std::vector<std::string> wDefinicji, wPliku;
    for (const auto& p : d.pola) wDefinicji.push_back(p.nazwa);
    fs::path plik = (d.zakres == ZakresTabeli::Rok ? f / "firma" / "2024" : f / "firma") / (std::string(t) + ".dbf");
    auto plikDbf = PlikDBF::otworz(plik, true);
    for (const auto& p : plikDbf->pola()) wPliku.push_back(p.nazwa);
    EXPECT_EQ(wPliku, wDefinicji) << t;
  }
}

TEST(SchematDefinicji, KrokNiePasujacyDoDefinicjiJestOdrzucany) {
  DefinicjaTabeli d = wersja3();
  d.kroki.push_back({2, K::Dodaj, "NOWE"});  // behind version 3
  EXPECT_THROW(KatalogTabel::instancja().dodaj(d), BladProgramu);
  d = wersja3();
  d.kroki.push_back({3, K::Dodaj, "BRAK"});
  EXPECT_THROW(KatalogTabel::instancja().dodaj(d), BladProgramu);
  EXPECT_EQ(KatalogTabel::instancja().znajdz("PROBA"), nullptr);
}
// A table registered with a function is defined at its first look-up, once,
// and checked then as one registered whole.
int gBudowyLeniwej = 0;
TEST(SchematDefinicji, TabelaZFunkcjaJestDefiniowanaPrzyPierwszymUzyciu) {
  gBudowyLeniwej = 0;
  {
    RejestracjaTabeli leniwa("LENIWA", [] {
      ++gBudowyLeniwej;
      return DefinicjaTabeli{"leniwa", ZakresTabeli::Robocza, zKluczem({C("NAZWA", 10)}), {}};
    });
    EXPECT_EQ(gBudowyLeniwej, 0);
    const DefinicjaTabeli* d = KatalogTabel::instancja().znajdz("Leniwa");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nazwa, "LENIWA");
    EXPECT_EQ(d->pole("NAZWA").dlugosc, 10);
    EXPECT_EQ(KatalogTabel::instancja().znajdz("LENIWA"), d);
    bool wszystkie = false;
    for (const DefinicjaTabeli* t : KatalogTabel::instancja().tabele()) wszystkie = wszystkie || t == d;
    EXPECT_TRUE(wszystkie);
    EXPECT_EQ(gBudowyLeniwej, 1);
  }
  EXPECT_EQ(KatalogTabel::instancja().znajdz("LENIWA"), nullptr);

  RejestracjaTabeli inna("INNA", [] { return DefinicjaTabeli{"PROBA", ZakresTabeli::Robocza, zKluczem({C("NAZWA", 10)}), {}}; });
  try {
    KatalogTabel::instancja().znajdz("INNA");
    ADD_FAILURE() << "definicja innej tabeli przyjęta";
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(), "Definicja tabeli INNA nazywa ją PROBA.");
  }
  RejestracjaTabeli zlyKrok("ZLYKROK", [] {
    DefinicjaTabeli d{"ZLYKROK", ZakresTabeli::Robocza, zKluczem({C("NAZWA", 10)}), {}};
    d.wersja = 2;
    d.kroki = {{2, KrokSchematu::Dodaj, "BRAK"}};
    return d;
  });
  EXPECT_THROW(KatalogTabel::instancja().znajdz("ZLYKROK"), BladProgramu);
}
// Two workstations open a company of the earlier version at once: the one
// that read the table's fields first finds the table brought up to date by
// the other when it holds it open to do so, and leaves it (the renamed field
// taken again by its old name would come out blank).
TEST(SchematDBF, TabelaUlepszonaWMiedzyczasieNaInnymStanowiskuZostaje) {
  FolderTymczasowy f;
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 1);
  auto tabela = std::make_unique<RejestracjaTabeli>(wersja1());
  UtworzDaneFirmy(f / "firma", RodzajDanych::DBF, 2024);
  {
    KontekstZbioru k;
    OTWORZZBIOR("PROBA");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWA", "Ołówek");
    FieldPut("OPIS", "zwykły");
    RECUNLOCK();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  tabela.reset();
  tabela = std::make_unique<RejestracjaTabeli>(wersja3());
  // Just before this workstation opens the table to bring it up to date,
  // the other one opens the company and does it.
  struct InneStanowiskoPrzed : DostepDoPlikow {
    bool bylo = false;
    int otworz(const fs::path& p, int flagi, mode_t tryb) override {
      if (!bylo && p.filename() == "PROBA.dbf" && (flagi & O_ACCMODE) == O_RDWR) {
        bylo = true;
        pid_t d = fork();
        if (d == 0) {
          int kod = 1;
          try {
            UstawPlikiDBF(nullptr);
            ZapomnijDanePoFork();
            OtworzDaneFirmy(p.parent_path().parent_path(), 2024);
            kod = 0;
          } catch (...) {
          }
          _exit(kod);
        }
        int st = 0;
        waitpid(d, &st, 0);
        EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
      }
      return DostepDoPlikow::otworz(p, flagi, tryb);
    }
  };
  auto inne = std::make_shared<InneStanowiskoPrzed>();
  UstawPlikiDBF(inne);
  try {
    OtworzDaneFirmy(f / "firma", 2024);
  } catch (...) {
    UstawPlikiDBF(nullptr);
    throw;
  }
  UstawPlikiDBF(nullptr);
  EXPECT_TRUE(inne->bylo);
  KontekstZbioru k;
  OTWORZZBIOR("PROBA");
  DbGoTop();
  EXPECT_EQ(AllTrim(FieldGet("UWAGI").tekstLub("")), "zwykły");
  EXPECT_EQ(AllTrim(FieldGet("NAZWA").tekstLub("")), "Ołówek");
  ZamknijZbior();
  ZamknijWszystkieDane();
}
}  // namespace
