#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/Runtime.h"
#include "platform/funkcje/dbf/IndeksDBF.h"
#include "platform/funkcje/dbf/PlikDBF.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/ZegarTestowy.h"

namespace fs = std::filesystem;

namespace {
std::string bajty(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void nadpisz(const fs::path& p, size_t poz, std::string_view b) {
  std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(std::streamoff(poz));
  f.write(b.data(), std::streamsize(b.size()));
}

std::string komunikat(const std::function<void()>& f) {
  try {
    f();
  } catch (const BladWykonania& e) {
    return e.what();
  }
  return "(bez błędu)";
}

// Another process opens the table and does `co`: true when it went through.
bool wInnymProcesie(const fs::path& plik, const std::function<void(PlikDBF&)>& co) {
  pid_t d = fork();
  if (d < 0) return false;
  if (d == 0) {
    int kod = 1;
    try {
      co(*PlikDBF::otworz(plik));
      kod = 0;
    } catch (...) {
    }
    _exit(kod);
  }
  int status = 0;
  waitpid(d, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Dbf : public ::testing::Test {
 protected:
  void SetUp() override { UstawZegar(Data(2026, 3, 15)); }
  void TearDown() override { PrzywrocZegar(); }
  std::unique_ptr<PlikDBF> nowa(const std::vector<PoleDBF>& pola, const std::string& nazwa = "TEST.DBF") {
    return PlikDBF::utworz(f / nazwa, pola);
  }
  FolderTymczasowy f;
  const std::vector<PoleDBF> wzor{{"NAZWA", 'C', 10, 0}, {"kwota", 'N', 8, 2}, {"DATA", 'D', 8, 0}, {"JEST", 'L', 1, 0}};
};

TEST_F(Dbf, NaglowekIRekordBajtPoBajcie) {
  auto t = nowa(wzor);
  EXPECT_EQ(t->dopisz({"Żółć ĄĘ", Liczba::z("12.345"), Data(2026, 1, 31), true}), 1u);
  std::string b = bajty(f / "TEST.DBF");
  const size_t dlNagl = 32 + 4 * 32 + 1, dlRek = 1 + 10 + 8 + 8 + 1;
  ASSERT_EQ(b.size(), dlNagl + dlRek + 1);
  EXPECT_EQ(b.substr(0, 12), std::string("\x03\x7E\x03\x0F\x01\x00\x00\x00\xA1\x00\x1C\x00", 12));
  EXPECT_EQ(uint8_t(b[29]), 0x64);  // code page 852
  EXPECT_EQ(b.substr(64, 18), std::string("KWOTA\0\0\0\0\0\0N\0\0\0\0\x08\x02", 18));
  EXPECT_EQ(b[dlNagl - 1], '\x0D');
  EXPECT_EQ(b.substr(dlNagl, dlRek), " \xBD\xA2\x88\x86 \xA4\xA8   " "   12.35" "20260131" "T");
  EXPECT_EQ(b.back(), '\x1A');

  auto o = PlikDBF::otworz(f / "TEST.DBF");
  ASSERT_EQ(o->pola().size(), 4u);
  EXPECT_EQ(o->pola()[1].nazwa, "KWOTA");
  EXPECT_EQ(o->indeksPola("Kwota"), 1);
  EXPECT_EQ(o->indeksPola("BRAK"), -1);
  auto w = o->czytaj(1);
  EXPECT_EQ(w[0].tekst(), "Żółć ĄĘ   ");
  EXPECT_EQ(w[1].liczba().tekst(), "12.35");
  EXPECT_EQ(w[2].data(), Data(2026, 1, 31));
  EXPECT_TRUE(w[3].logiczna());
}

// GCC 12 at -O2 takes the strings of a brace-built table of cases for
// possibly uninitialised in its cleanup path; they never are.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Each value goes through write, the bytes on disk and read back.
TEST_F(Dbf, WartosciKazdegoTypu) {
  struct Przypadek {
    PoleDBF pole;
    Wartosc wartosc;
    std::string naDysku;
    Wartosc odczyt;
  } przypadki[] = {
      {{"T", 'C', 6, 0}, "łódź", "\x88\xA2\x64\xAB  ", "łódź  "},
      {{"T", 'C', 4, 0}, "", "    ", "    "},
      {{"T", 'C', 4, 0}, Wartosc(), "    ", "    "},
      {{"T", 'C', 3, 0}, "ab     ", "ab ", "ab "},  // padding blanks beyond the width are not data
      {{"K", 'N', 8, 2}, Liczba::z("-12.345"), "  -12.35", Liczba::z("-12.35")},
      {{"K", 'N', 8, 2}, Liczba::z("0.005"), "    0.01", Liczba::z("0.01")},
      {{"K", 'N', 8, 2}, Liczba::z("-0.004"), "    0.00", Liczba(0)},
      {{"K", 'N', 5, 0}, Liczba::z("2.5"), "    3", Liczba(3)},
      {{"K", 'N', 5, 0}, Liczba::z("-99.4"), "  -99", Liczba(-99)},
      {{"K", 'N', 8, 2}, Wartosc(), "        ", Liczba(0)},
      {{"D", 'D', 8, 0}, Data(2024, 2, 29), "20240229", Data(2024, 2, 29)},
      {{"D", 'D', 8, 0}, Data(), "        ", Data()},
      {{"D", 'D', 8, 0}, Wartosc(), "        ", Data()},
      {{"L", 'L', 1, 0}, true, "T", true},
      {{"L", 'L', 1, 0}, false, "F", false},
      {{"L", 'L', 1, 0}, Wartosc(), " ", false},
  };
  int n = 0;
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.pole.typ + std::string(" ") + p.wartosc.opis());
    std::string nazwa = std::string("T") + std::to_string(++n) + ".DBF";
    auto t = nowa({p.pole}, nazwa);
    t->dopisz({p.wartosc});
    const size_t poz = 32 + 32 + 1 + 1;
    EXPECT_EQ(bajty(f / nazwa).substr(poz, p.naDysku.size()), p.naDysku);
    EXPECT_EQ(t->czytajPole(1, 0), p.odczyt);
    EXPECT_EQ(t->czytaj(1)[0], p.odczyt);
    t->zapiszPole(1, 0, p.wartosc);
    EXPECT_EQ(t->czytaj(1)[0], p.odczyt);
  }
}

// Bytes other programs write: the readings dBASE gives them.
TEST_F(Dbf, OdczytBajtowInnychProgramow) {
  struct {
    PoleDBF pole;
    std::string naDysku;
    Wartosc odczyt;
  } przypadki[] = {
      {{"L", 'L', 1, 0}, "Y", true},   {{"L", 'L', 1, 0}, "y", true},  {{"L", 'L', 1, 0}, "t", true},
      {{"L", 'L', 1, 0}, "?", false},  {{"L", 'L', 1, 0}, "N", false}, {{"K", 'N', 6, 2}, "12.5  ", Liczba::z("12.50")},
      {{"K", 'N', 6, 2}, "     7", Liczba::z("7.00")}, {{"D", 'D', 8, 0}, "00000000", Data()},
  };
  int n = 0;
  for (auto& p : przypadki) {
    std::string nazwa = std::string("R") + std::to_string(++n) + ".DBF";
    nowa({p.pole}, nazwa)->dopisz({});
    nadpisz(f / nazwa, 32 + 32 + 1 + 1, p.naDysku);
    auto v = PlikDBF::otworz(f / nazwa)->czytaj(1)[0];
    EXPECT_EQ(v, p.odczyt) << p.naDysku;
    if (v.jestLiczba()) {
      EXPECT_EQ(v.liczba().skala(), 2);
    }
  }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST_F(Dbf, WartoscNiePasujacaToBladINicNieZapisano) {
  auto t = nowa(wzor);
  t->dopisz({"stare", Liczba(1)});
  const std::string przed = bajty(f / "TEST.DBF");
  struct {
    int pole;
    Wartosc w;
    std::string blad;
  } przypadki[] = {
      {0, "Zbyt długi tekst", "Tekst nie mieści się w polu NAZWA tabeli TEST (16 znaków, pole ma 10)."},
      {1, Liczba::z("123456.78"), "Liczba 123456.78 nie mieści się w polu KWOTA tabeli TEST (N 8,2)."},
      {1, Liczba::z("-99999.995"), "Liczba -100000.00 nie mieści się w polu KWOTA tabeli TEST (N 8,2)."},
      {1, "12", "Pole KWOTA tabeli TEST przyjmuje liczbę, a podano tekst."},
      {2, "20260101", "Pole DATA tabeli TEST przyjmuje datę, a podano tekst."},
      {3, Liczba(1), "Pole JEST tabeli TEST przyjmuje wartość logiczną, a podano liczbę."},
  };
  for (auto& p : przypadki) {
    std::vector<Wartosc> w{"nowe", Liczba(2), Data(2026, 1, 1), true};
    w[size_t(p.pole)] = p.w;
    EXPECT_EQ(komunikat([&] { t->zapisz(1, w); }), p.blad);
    EXPECT_EQ(komunikat([&] { t->dopisz(w); }), p.blad);
    EXPECT_EQ(komunikat([&] { t->zapiszPole(1, p.pole, p.w); }), p.blad);
  }
  EXPECT_EQ(bajty(f / "TEST.DBF"), przed);
  EXPECT_EQ(t->liczbaRekordow(), 1u);
  EXPECT_EQ(komunikat([&] { t->czytaj(2); }), "Rekord 2 nie istnieje w tabeli TEST (rekordów: 1).");
  EXPECT_EQ(komunikat([&] { t->zapisz(0, {}); }), "Rekord 0 nie istnieje w tabeli TEST (rekordów: 1).");
}

TEST_F(Dbf, UsuwanieZapIZapisCalegoRekordu) {
  auto t = nowa(wzor);
  for (int i = 1; i <= 3; ++i) t->dopisz({std::string("r") + std::to_string(i), Liczba(i)});
  t->oznaczUsuniety(2, true);
  bool usun = false;
  EXPECT_EQ(t->czytaj(2, &usun)[0].tekst(), "r2        ");
  EXPECT_TRUE(usun);
  EXPECT_TRUE(t->usuniety(2));
  EXPECT_FALSE(t->usuniety(1));
  t->zapisz(2, {"inny"});  // a write keeps the deleted flag; missing values are blank
  auto w = t->czytaj(2, &usun);
  EXPECT_TRUE(usun);
  EXPECT_EQ(w[0].tekst(), "inny      ");
  EXPECT_EQ(w[1].liczba(), Liczba(0));
  t->oznaczUsuniety(2, false);
  EXPECT_FALSE(t->usuniety(2));

  t->zap();
  EXPECT_EQ(t->liczbaRekordow(), 0u);
  EXPECT_EQ(bajty(f / "TEST.DBF").size(), 32u + 4 * 32 + 1 + 1);
  EXPECT_EQ(t->dopisz({"po zap"}), 1u);
  EXPECT_EQ(PlikDBF::otworz(f / "TEST.DBF")->czytaj(1)[0].tekst(), "po zap    ");
}

TEST_F(Dbf, LiczbaRekordowWidziDopisaneGdzieIndziej) {
  auto a = nowa(wzor);
  auto b = PlikDBF::otworz(f / "TEST.DBF");
  a->dopisz({"a"});
  EXPECT_EQ(b->liczbaRekordow(), 1u);
  EXPECT_EQ(b->dopisz({"b"}), 2u);
  EXPECT_EQ(a->czytaj(2)[0].tekst(), "b         ");  // a record beyond the last count seen is looked up
}

TEST_F(Dbf, TylkoDoOdczytu) {
  nowa(wzor)->dopisz({"x"});
  auto t = PlikDBF::otworz(f / "TEST.DBF", true);
  EXPECT_EQ(t->czytaj(1)[0].tekst(), "x         ");
  EXPECT_EQ(komunikat([&] { t->dopisz({}); }), "Tabela TEST jest otwarta tylko do odczytu.");
  EXPECT_EQ(komunikat([&] { t->zapiszPole(1, 0, "y"); }), "Tabela TEST jest otwarta tylko do odczytu.");
}

TEST_F(Dbf, UtworzOdrzucaIstniejacyPlikIZleDefinicje) {
  nowa(wzor);
  std::string p = (f / "TEST.DBF").string();
  EXPECT_EQ(komunikat([&] { nowa(wzor); }), "Plik " + p + " już istnieje.");
  std::string q = (f / "Z.DBF").string();
  EXPECT_EQ(komunikat([&] { nowa({{"ZBYT_DLUGA_N", 'C', 5, 0}}, "Z.DBF"); }),
            "Nieprawidłowa definicja pola ZBYT_DLUGA_N tabeli " + q +
                ": nazwa musi mieć od 1 do 10 znaków i zaczynać się literą.");
  EXPECT_EQ(komunikat([&] { nowa({{"A", 'C', 5, 0}, {"a", 'N', 5, 0}}, "Z.DBF"); }),
            "Nieprawidłowa definicja pola A tabeli " + q + ": nazwa powtórzona.");
  EXPECT_EQ(komunikat([&] { nowa({{"A", 'X', 5, 0}}, "Z.DBF"); }),
            "Nieprawidłowa definicja pola A tabeli " + q + ": nieznany typ 'X'.");
  EXPECT_FALSE(fs::exists(f / "Z.DBF"));
}

TEST_F(Dbf, Notatki) {
  auto t = nowa({{"ID", 'N', 5, 0}, {"OPIS", 'M', 10, 0}});
  std::string dlugi;
  for (int i = 0; i < 60; ++i) dlugi += "Zażółć gęślą jaźń " + std::to_string(i) + "\n";
  t->dopisz({Liczba(1), "krótka ąę"});
  t->dopisz({Liczba(2), dlugi});
  t->dopisz({Liczba(3)});
  std::string dbf = bajty(f / "TEST.DBF");
  EXPECT_EQ(uint8_t(dbf[0]), 0x83);
  EXPECT_EQ(dbf.substr(32 + 64 + 1 + 1 + 5, 10), "         1");
  std::string dbt = bajty(f / "TEST.DBT");
  EXPECT_EQ(dbt.substr(512, 11), "kr\xA2tka \xA5\xA9\x1A\x1A");
  EXPECT_EQ(dbt.size() % 512, 0u);

  auto o = PlikDBF::otworz(f / "TEST.DBF");
  EXPECT_EQ(o->czytaj(1)[1].tekst(), "krótka ąę");
  EXPECT_EQ(o->czytajPole(2, 1).tekst(), dlugi);
  EXPECT_EQ(o->czytaj(3)[1].tekst(), "");
  // Every text gets new blocks: the record names the old one until it is written.
  size_t rozmiar = bajty(f / "TEST.DBT").size();
  o->zapiszPole(2, 1, "krótszy");
  EXPECT_EQ(bajty(f / "TEST.DBT").size(), rozmiar + 512);
  rozmiar = bajty(f / "TEST.DBT").size();
  o->zapiszPole(1, 1, dlugi + dlugi);
  EXPECT_GT(bajty(f / "TEST.DBT").size(), rozmiar);
  EXPECT_EQ(o->czytajPole(1, 1).tekst(), dlugi + dlugi);
  EXPECT_EQ(o->czytajPole(2, 1).tekst(), "krótszy");
  o->zapisz(3, {Liczba(3), "trzecia"});
  EXPECT_EQ(PlikDBF::otworz(f / "TEST.DBF")->czytaj(3)[1].tekst(), "trzecia");

  // A bad second memo stops the write before the first one is touched.
  t.reset();
  o->dodajPola({{"INNA", 'M', 10, 0}});
  EXPECT_EQ(komunikat([&] { o->zapisz(3, {Liczba(3), "zmieniona", "a\x1A"}); }),
            "Tekst z niedozwolonym znakiem (kod 26) w polu INNA tabeli TEST.");
  EXPECT_EQ(o->czytajPole(3, 1).tekst(), "trzecia");

  o->zap();
  EXPECT_EQ(bajty(f / "TEST.DBT").size(), 512u);
  o->dopisz({Liczba(4), "po zap"});
  EXPECT_EQ(o->czytajPole(1, 1).tekst(), "po zap");
}

TEST_F(Dbf, DodajPolaZachowujeDane) {
  auto t = nowa(wzor);
  t->dopisz({"pierwszy", Liczba::z("1.50"), Data(2026, 2, 1), true});
  t->dopisz({"drugi"});
  t->oznaczUsuniety(2, true);
  const std::vector<PoleDBF> nowe{{"kwota", 'N', 8, 2}, {"UWAGI", 'M', 10, 0}, {"NIP", 'C', 13, 0}};
  {
    auto inny = PlikDBF::otworz(f / "TEST.DBF", true);
    const std::string przed = bajty(f / "TEST.DBF");
    EXPECT_EQ(komunikat([&] { t->dodajPola(nowe); }), "Nie można dodać pól do tabeli TEST: jest otwarta w innym miejscu.");
    EXPECT_EQ(bajty(f / "TEST.DBF"), przed);
    EXPECT_EQ(t->pola().size(), 4u);
  }
  EXPECT_TRUE(t->zablokujPlik());
  t->dodajPola(nowe);
  EXPECT_TRUE(t->zablokujPlik());
  EXPECT_FALSE(PlikDBF::otworz(f / "TEST.DBF")->zablokujRekord(1));  // the file lock moved to the new file
  ASSERT_EQ(t->pola().size(), 6u);
  EXPECT_EQ(t->pola()[4].nazwa, "UWAGI");
  t->zapiszPole(1, 4, "notatka");
  auto ponownie = PlikDBF::otworz(f / "TEST.DBF");
  for (auto* p : {t.get(), ponownie.get()}) {
    bool usun = false;
    auto w = p->czytaj(1, &usun);
    EXPECT_EQ(w[0].tekst(), "pierwszy  ");
    EXPECT_EQ(w[1].liczba(), Liczba::z("1.5"));
    EXPECT_EQ(w[2].data(), Data(2026, 2, 1));
    EXPECT_TRUE(w[3].logiczna());
    EXPECT_EQ(w[4].tekst(), "notatka");
    EXPECT_EQ(w[5].tekst(), std::string(13, ' '));
    EXPECT_FALSE(usun);
    p->czytaj(2, &usun);
    EXPECT_TRUE(usun);
    EXPECT_EQ(p->liczbaRekordow(), 2u);
  }
  // Nothing is left beside the table.
  int pliki = 0;
  for (auto& e : fs::directory_iterator(f.sciezka())) pliki += e.is_regular_file();
  EXPECT_EQ(pliki, 2);
}

// Damaged files are refused with a message naming the file, never read out of range.
TEST_F(Dbf, UszkodzonePliki) {
  nowa(wzor)->dopisz({"x"});
  const std::string wzorcowy = bajty(f / "TEST.DBF");
  struct {
    const char* co;
    std::function<std::string(std::string)> zepsuj;
    std::string blad;
  } przypadki[] = {
      {"ucięty nagłówek", [](std::string b) { return b.substr(0, 20); }, "jest uszkodzony: niepełny nagłówek."},
      {"ucięte opisy pól", [](std::string b) { return b.substr(0, 100); },
       "jest uszkodzony: nieprawidłowa długość nagłówka."},
      {"obcy format", [](std::string b) { b.replace(0, 1, 1, char(0x30)); return b; }, "nie jest tabelą dBASE III."},
      {"liczba rekordów", [](std::string b) { b.replace(4, 1, 1, char(2)); return b; },
       "jest uszkodzony: nagłówek podaje 2 rekordów, a plik mieści 1."},
      {"ogromna liczba rekordów", [](std::string b) { b.replace(7, 1, 1, char(0xFF)); return b; },
       "jest uszkodzony: nagłówek podaje 4278190081 rekordów, a plik mieści 1."},
      {"śmieci w typie pola", [](std::string b) { b.replace(32 + 11, 1, 1, 'X'); return b; },
       "jest uszkodzony: nieprawidłowy opis pola NAZWA."},
      {"śmieci w nazwie pola", [](std::string b) { b.replace(32, 1, 1, char(0xFF)); return b; },
       "jest uszkodzony: nieprawidłowa nazwa pola nr 1."},
      {"długość pola", [](std::string b) { b.replace(64 + 16, 1, 1, char(9)); return b; },
       "jest uszkodzony: długość rekordu w nagłówku (28) nie zgadza się z polami (29)."},
      {"brak końca opisów", [](std::string b) { b.replace(160, 1, 1, 'A'); return b; }, "jest uszkodzony: brak końca opisu pól."},
      {"pusty plik", [](std::string) { return std::string(); }, "jest uszkodzony: niepełny nagłówek."},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    fs::path plik = f / "ZLY.DBF";
    std::ofstream(plik, std::ios::binary | std::ios::trunc) << p.zepsuj(wzorcowy);
    EXPECT_EQ(komunikat([&] { PlikDBF::otworz(plik); }), "Plik " + plik.string() + " " + p.blad);
  }
  EXPECT_EQ(komunikat([&] { PlikDBF::otworz(f / "BRAK.DBF"); }),
            "Brak pliku " + (f / "BRAK.DBF").string() + ".");
}

TEST_F(Dbf, UszkodzoneNotatki) {
  auto t = nowa({{"OPIS", 'M', 10, 0}});
  t->dopisz({"tekst"});
  t->dopisz({"drugi"});
  t.reset();
  nadpisz(f / "TEST.DBF", 32 + 32 + 1 + 1, "       999");
  nadpisz(f / "TEST.DBF", 32 + 32 + 1 + 11 + 1, "      1x1 ");
  auto o = PlikDBF::otworz(f / "TEST.DBF");
  EXPECT_EQ(komunikat([&] { o->czytaj(1); }),
            "Plik " + (f / "TEST.DBT").string() + " jest uszkodzony: notatka nr 999 wykracza poza koniec pliku.");
  EXPECT_EQ(komunikat([&] { o->czytaj(2); }),
            "Plik " + (f / "TEST.DBF").string() + " jest uszkodzony: nieprawidłowy numer notatki \"1x1\".");
  o->zapiszPole(1, 0, "naprawiony");  // a damaged old text does not stop a new one
  EXPECT_EQ(o->czytajPole(1, 0).tekst(), "naprawiony");
  fs::remove(f / "TEST.DBT");
  EXPECT_EQ(komunikat([&] { PlikDBF::otworz(f / "TEST.DBF"); }),
            "Brak pliku notatek " + (f / "TEST.DBT").string() + " tabeli TEST.");
}

TEST_F(Dbf, UszkodzoneRekordy) {
  auto t = nowa(wzor);
  t->dopisz({"a", Liczba(1)});
  t->dopisz({"b", Liczba(2)});
  const std::string p = (f / "TEST.DBF").string();
  nadpisz(f / "TEST.DBF", 161 + 1 + 10, "   12a.5");
  EXPECT_EQ(komunikat([&] { t->czytaj(1); }), "Nieprawidłowa liczba \"12a.5\" w polu KWOTA tabeli TEST (plik " + p + ").");
  EXPECT_EQ(t->czytajPole(1, 0).tekst(), "a         ");  // the other fields stay readable
  fs::resize_file(f / "TEST.DBF", 161 + 28 + 10);  // cut after the table was opened
  EXPECT_EQ(komunikat([&] { t->czytaj(2); }), "Plik " + p + " jest uszkodzony: plik jest krótszy niż podaje nagłówek.");
}

TEST_F(Dbf, BlokadyRekordowIPlikuMiedzyObiektami) {
  auto a = nowa(wzor);
  auto b = PlikDBF::otworz(f / "TEST.DBF");
  EXPECT_TRUE(a->zablokujRekord(3));
  EXPECT_TRUE(a->zablokujRekord(3));
  EXPECT_FALSE(b->zablokujRekord(3));
  EXPECT_TRUE(b->zablokujRekord(4));
  EXPECT_FALSE(b->zablokujPlik());  // a holds a record
  a->odblokujRekord(3);
  EXPECT_TRUE(b->zablokujRekord(3));
  b->odblokujRekord(3);
  b->odblokujRekord(4);
  EXPECT_TRUE(b->zablokujPlik());
  EXPECT_FALSE(a->zablokujRekord(1));
  EXPECT_FALSE(a->zablokujPlik());
  EXPECT_TRUE(b->zablokujRekord(1));  // the holder of the file lock may lock its records
  b->odblokujRekord(1);
  b->odblokujPlik();
  EXPECT_TRUE(a->zablokujPlik());
  a->odblokujPlik();
  EXPECT_TRUE(b->zablokujRekord(1));
}

// The index of one handle stays good through another handle's writes (as of
// another process: the marks and the stamp live in the file) to fields
// outside its keys, and is made again after a key changes, also through a
// handle that read the header before the key was marked.
TEST_F(Dbf, IndeksOdnawianyTylkoPoZmianieKlucza) {
  using V = std::vector<uint32_t>;
  auto a = nowa(wzor);
  for (int i = 0; i < 4; ++i) a->dopisz({"N" + std::to_string(i), Liczba(10 - i), Data(2026, 1, 1 + i), false});
  auto b = PlikDBF::otworz(f / "TEST.DBF");
  auto stempel = [&] {
    uint32_t n = 0, s = 0;
    a->stanNaglowka(n, s);
    return s;
  };
  IndeksDBF& x = a->indeks({1}, false);  // KWOTA
  auto porzadek = [&] {
    x.odswiez();
    V w;
    for (size_t i = 0; i < x.rozmiar(); ++i) w.push_back(x.rekord(i));
    return w;
  };
  uint32_t s = stempel();
  EXPECT_EQ(porzadek(), (V{4, 3, 2, 1}));
  EXPECT_NE(stempel(), s);  // marking the key renews it: an index made before may have missed a write
  s = stempel();
  b->zapiszPole(2, 0, Wartosc("inna"));
  b->zapisz(3, {"X", Liczba(8), Data(2026, 2, 1), true});
  b->zapiszPole(1, 1, Wartosc(Liczba(10)));  // a key written with its own value
  b->oznaczKlucze({1});
  EXPECT_EQ(stempel(), s);
  EXPECT_EQ(porzadek(), (V{4, 3, 2, 1}));
  struct Krok {
    const char* co;
    std::function<void()> zmiana;
    V potem;
  };
  const std::vector<Krok> kroki = {
      {"pole klucza", [&] { b->zapiszPole(1, 1, Wartosc(Liczba(5))); }, {1, 4, 3, 2}},
      {"cały rekord", [&] { b->zapisz(2, {"N1", Liczba(1), Data(2026, 1, 2), false}); }, {2, 1, 4, 3}},
      {"usunięcie", [&] { b->oznaczUsuniety(4, true); }, {2, 1, 3}},
  };
  for (const auto& k : kroki) {
    s = stempel();
    k.zmiana();
    EXPECT_NE(stempel(), s) << k.co;
    EXPECT_EQ(porzadek(), k.potem) << k.co;
  }
  // A read-only handle cannot mark a field: an index of an unmarked one is not offered.
  auto r = PlikDBF::otworz(f / "TEST.DBF", true);
  EXPECT_TRUE(IndeksDBF::mozliwy(*r, {1, -1}));
  EXPECT_FALSE(IndeksDBF::mozliwy(*r, {2}));
  EXPECT_TRUE(IndeksDBF::mozliwy(*b, {2}));
}

TEST_F(Dbf, DwaProcesyDopisujaNaraz) {
  nowa({{"KTO", 'N', 1, 0}, {"NR", 'N', 5, 0}});
  const int ile = 300;
  auto dopisuj = [&](int kto) {
    auto t = PlikDBF::otworz(f / "TEST.DBF");
    for (int i = 0; i < ile; ++i) t->dopisz({Liczba(kto), Liczba(i)});
  };
  pid_t dziecko = fork();
  ASSERT_GE(dziecko, 0);
  if (dziecko == 0) {
    try {
      dopisuj(2);
    } catch (const std::exception& e) {
      fprintf(stderr, "dziecko: %s\n", e.what());
      _exit(1);
    } catch (...) {
      _exit(1);
    }
    _exit(0);
  }
  dopisuj(1);
  int status = 0;
  waitpid(dziecko, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto t = PlikDBF::otworz(f / "TEST.DBF");
  ASSERT_EQ(t->liczbaRekordow(), uint32_t(2 * ile));
  std::vector<int> nastepny(3, 0);
  for (uint32_t nr = 1; nr <= t->liczbaRekordow(); ++nr) {
    auto w = t->czytaj(nr);
    int kto = int(w[0].liczba().calkowita());
    ASSERT_TRUE(kto == 1 || kto == 2) << nr;
    EXPECT_EQ(w[1].liczba(), Liczba(nastepny[size_t(kto)]++));  // every append kept, in its own order
  }
  EXPECT_EQ(bajty(f / "TEST.DBF").back(), '\x1A');
}

TEST_F(Dbf, BlokadaRekorduMiedzyProcesami) {
  nowa(wzor)->dopisz({});
  // The other process locks record 1, then gives it back, stopping after each.
  StanowiskoWProcesie inny([this](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
    auto t = PlikDBF::otworz(f / "TEST.DBF");
    if (!t->zablokujRekord(1)) _exit(1);
    zatrzymaj('z');
    t->odblokujRekord(1);
    zatrzymaj('o');
  });
  ASSERT_EQ(inny.znak(), 'z');
  auto t = PlikDBF::otworz(f / "TEST.DBF");
  EXPECT_FALSE(t->zablokujRekord(1));
  EXPECT_FALSE(t->zablokujPlik());
  EXPECT_TRUE(t->zablokujRekord(2));
  ASSERT_EQ(inny.dalej(), 'o');
  EXPECT_TRUE(t->zablokujRekord(1));
  EXPECT_TRUE(t->zablokujPlik());
  EXPECT_EQ(inny.czekaj(), 0);
}
// The keys kept beside a large table are read in place from their file. A
// process that holds them keeps a whole copy while another process puts a
// new file there by renaming (appends merged in, a key changed), sees the
// table's order after each, and a damaged file is made again, not read.
TEST_F(Dbf, KluczeZPlikuPrzyPodmianiePrzezInnyProces) {
  const std::vector<PoleDBF> pola{{"KWOTA", 'N', 8, 0}, {"OPIS", 'C', 6, 0}};
  std::vector<std::pair<long, uint32_t>> wg;  // (KWOTA, record) as the order goes
  {
    // Written straight into the file: appends one by one are not what is tested here.
    nowa(pola);
    std::string r;
    for (uint32_t i = 1; i <= 6000; ++i) {
      long k = long(i * 7919 % 5003);
      char b[16];
      std::snprintf(b, sizeof b, " %8ldx     ", k);
      r += b;
      wg.push_back({k, i});
    }
    r += '\x1A';
    const size_t naglowek = bajty(f / "TEST.DBF").size() - 1;
    nadpisz(f / "TEST.DBF", naglowek, r);
    nadpisz(f / "TEST.DBF", 4, std::string("\x70\x17\0\0", 4));  // 6000 records
  }
  const fs::path plik = f / "TEST.DBF.KWOTA.idx";
  auto porzadek = [](IndeksDBF& x) {
    std::vector<uint32_t> w;
    for (size_t i = 0; i < x.rozmiar(); ++i) w.push_back(x.rekord(i));
    return w;
  };
  auto oczekiwany = [&] {
    auto k = wg;
    std::sort(k.begin(), k.end());
    std::vector<uint32_t> w;
    for (auto& [kw, nr] : k) w.push_back(nr);
    return w;
  };
  {
    auto a = PlikDBF::otworz(f / "TEST.DBF");
    a->indeks({0}, true).odswiez();
  }
  ASSERT_TRUE(fs::exists(plik));
  auto b = PlikDBF::otworz(f / "TEST.DBF");
  IndeksDBF& x = b->indeks({0}, true);
  x.odswiez();
  ASSERT_EQ(porzadek(x), oczekiwany());
  // Another process appends enough to write the keys anew, and then changes a key.
  auto inny = [&](const std::function<void(PlikDBF&)>& co) {
    ASSERT_TRUE(wInnymProcesie(f / "TEST.DBF", [&](PlikDBF& t) {
      co(t);
      t.indeks({0}, true).odswiez();
    }));
  };
  auto przed = fs::last_write_time(plik);
  const auto stare = porzadek(x);
  inny([](PlikDBF& t) {
    for (uint32_t i = 6001; i <= 7000; ++i) t.dopisz({Liczba(long(i % 50)), "y"});
  });
  for (uint32_t i = 6001; i <= 7000; ++i) wg.push_back({long(i % 50), i});
  EXPECT_NE(fs::last_write_time(plik), przed);
  EXPECT_EQ(porzadek(x), stare);  // the keys held stay whole until brought up to date
  x.odswiez();
  EXPECT_EQ(porzadek(x), oczekiwany());
  inny([](PlikDBF& t) { t.zapiszPole(3, 0, Wartosc(Liczba(-1))); });
  wg[2].first = -1;
  x.odswiez();
  EXPECT_EQ(porzadek(x), oczekiwany());
  EXPECT_EQ(x.rekord(0), 3u);

  // A damaged file is not taken: the keys are made again from the table
  // (and written as a process writes them that finds no file).
  fs::remove(plik);
  PlikDBF::otworz(f / "TEST.DBF")->indeks({0}, true).odswiez();
  const std::string dobry = bajty(plik);
  struct Uszkodzenie {
    const char* co;
    std::string bajty;
  };
  const std::vector<Uszkodzenie> zle = {
      {"pusty", ""},
      {"sam początek", dobry.substr(0, 5)},
      {"ucięty w kluczu", dobry.substr(0, dobry.size() - 3)},
      {"obcy nagłówek", "XXIDX1\n" + dobry.substr(7)},
  };
  for (const auto& u : zle) {
    {
      std::ofstream o(plik, std::ios::binary | std::ios::trunc);
      o << u.bajty;
    }
    auto c = PlikDBF::otworz(f / "TEST.DBF");
    IndeksDBF& y = c->indeks({0}, true);
    y.odswiez();
    EXPECT_EQ(porzadek(y), oczekiwany()) << u.co;
    EXPECT_EQ(bajty(plik), dobry) << u.co;  // and written again for the next process
  }
}
// Keys changed by another handle are caught up record by record from the log
// of key changes beside the table; where the log does not lead from the keys'
// stamp to the table's (it was lost, or a change left no entry), the keys are
// made again. Either way the order is the table's, for the handle that wrote
// and for the one that reads, and for keys loaded from the file.
TEST_F(Dbf, KluczeDoganiajaZmianyZDziennika) {
  const std::vector<PoleDBF> pola{{"KWOTA", 'N', 8, 0}, {"OPIS", 'C', 6, 0}};
  std::vector<long> kw(6001, 0);  // KWOTA per record (from 1); deleted: LONG_MIN
  {
    nowa(pola);
    std::string r;
    for (uint32_t i = 1; i <= 6000; ++i) {
      kw[i] = long(i * 7919 % 5003);
      char b[16];
      std::snprintf(b, sizeof b, " %8ldx     ", kw[i]);
      r += b;
    }
    const size_t naglowek = bajty(f / "TEST.DBF").size() - 1;
    nadpisz(f / "TEST.DBF", naglowek, r + '\x1A');
    nadpisz(f / "TEST.DBF", 4, std::string("\x70\x17\0\0", 4));
  }
  auto oczekiwany = [&] {
    std::vector<std::pair<long, uint32_t>> k;
    for (uint32_t i = 1; i < kw.size(); ++i)
      if (kw[i] != LONG_MIN) k.push_back({kw[i], i});
    std::sort(k.begin(), k.end());
    std::vector<uint32_t> w;
    for (auto& [v, nr] : k) w.push_back(nr);
    return w;
  };
  auto porzadek = [](IndeksDBF& x) {
    x.odswiez();
    std::vector<uint32_t> w;
    for (size_t i = 0; i < x.rozmiar(); ++i) w.push_back(x.rekord(i));
    return w;
  };
  auto a = PlikDBF::otworz(f / "TEST.DBF");
  auto b = PlikDBF::otworz(f / "TEST.DBF");
  IndeksDBF& wlasny = a->indeks({0}, true);
  IndeksDBF& cudzy = b->indeks({0}, true);
  ASSERT_EQ(porzadek(wlasny), oczekiwany());
  ASSERT_EQ(porzadek(cudzy), oczekiwany());
  const fs::path dziennik = f / "TEST.DBF.zmiany";
  auto klucz = [&](uint32_t nr, long v) {
    a->zapiszPole(nr, 0, Wartosc(Liczba(v)));
    kw[nr] = v;
  };
  // Caught up, the keys' file is left as it is; made again, it is written anew.
  struct Krok {
    const char* co;
    bool dogonione;
    std::function<void()> zmiana;
  };
  const std::vector<Krok> kroki = {
      {"jeden klucz", true, [&] { klucz(3, -1); }},
      {"klucze wielu rekordów", true, [&] { for (uint32_t i = 100; i < 130; ++i) klucz(i, long(i % 7)); }},
      {"klucz ostatniego rekordu", true, [&] { klucz(6000, 99999); }},
      {"usunięcie", true, [&] { a->oznaczUsuniety(10, true), kw[10] = LONG_MIN; }},
      {"przywrócenie", true, [&] { a->oznaczUsuniety(10, false), kw[10] = long(10 * 7919 % 5003); }},
      {"ten sam rekord dwa razy", true, [&] { klucz(20, 5), klucz(20, 4000); }},
      {"dziennik utracony w pół drogi", false,
       [&] {
         klucz(30, 7);
         fs::remove(dziennik);
         klucz(31, 8);
       }},
      {"zmiana bez wpisu (rekord zapisany wprost)", false,
       [&] {
         std::string r = a->rekordSurowy(40);
         std::snprintf(r.data() + 1, 9, "%8d", -5);
         r[9] = 'x';
         a->zapiszRekordSurowy(40, r);
         kw[40] = -5;
         // the stamp renewed again by another program, not in the log
         nadpisz(f / "TEST.DBF", 24, std::string("\x11\x22\x33\x44", 4));
       }},
  };
  const fs::path klucze = f / "TEST.DBF.KWOTA.idx";
  for (const auto& k : kroki) {
    const std::string przed = bajty(klucze);
    k.zmiana();
    EXPECT_EQ(porzadek(wlasny), oczekiwany()) << k.co;
    EXPECT_EQ(porzadek(cudzy), oczekiwany()) << k.co;
    EXPECT_EQ(bajty(klucze) == przed, k.dogonione) << k.co;
    // A process that opens the table now takes the keys from the file beside it.
    auto c = PlikDBF::otworz(f / "TEST.DBF");
    EXPECT_EQ(porzadek(c->indeks({0}, true)), oczekiwany()) << k.co;
  }
  EXPECT_TRUE(fs::exists(dziennik));
}

// Records read from the file's mapping are as fresh as a read: another
// process's write to a record, its appends (a few, and enough to outgrow the
// mapping), its undone append and a file cut short by another program all
// read as they would through a plain read, with the same messages, and a cut
// page is no crash.
TEST_F(Dbf, OdczytZMapyJakZwyklyPoZmianachInnegoProcesu) {
  const std::vector<PoleDBF> pola{{"NR", 'N', 6, 0}, {"OPIS", 'C', 249, 0}};  // 256 bytes a record
  auto t = nowa(pola);
  const fs::path plik = f / "TEST.DBF";
  const std::string p = plik.string();
  const size_t naglowek = 32 + 2 * 32 + 1;
  // Records straight into the file, as another program appends them: the record, then the count.
  auto dopiszWprost = [&](uint32_t od, uint32_t ile) {
    std::string r;
    for (uint32_t i = od; i < od + ile; ++i) {
      char b[16];
      std::snprintf(b, sizeof b, " %6u", i);
      r += b + std::string(249, 'a' + char(i % 26));
    }
    nadpisz(plik, naglowek + size_t(od - 1) * 256, r + '\x1A');
    const uint32_t n = od + ile - 1;
    nadpisz(plik, 4, std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)});
  };
  auto nr = [&](uint32_t i) { return t->czytaj(i)[0].liczba().calkowita(); };
  auto inny = [&](const std::function<void(PlikDBF&)>& co) { ASSERT_TRUE(wInnymProcesie(plik, co)); };
  dopiszWprost(1, 10);
  EXPECT_EQ(t->liczbaRekordow(), 10u);
  EXPECT_EQ(nr(10), 10);
  inny([](PlikDBF& o) { o.zapiszPole(3, 0, Wartosc(Liczba(333))); });
  EXPECT_EQ(nr(3), 333);
  dopiszWprost(11, 5);  // within the mapping's room
  EXPECT_EQ(t->liczbaRekordow(), 15u);
  EXPECT_EQ(nr(15), 15);
  dopiszWprost(16, 6000);  // past it
  EXPECT_EQ(t->liczbaRekordow(), 6015u);
  EXPECT_EQ(nr(6015), 6015);
  EXPECT_EQ(t->czytajPole(6000, 1).tekst(), std::string(249, 'a' + char(6000 % 26)));
  inny([](PlikDBF& o) {
    std::string r = o.rekordSurowy(6015);
    o.cofnijDopisanie(6015, r);
  });
  EXPECT_EQ(komunikat([&] { t->czytaj(6015); }), "Rekord 6015 nie istnieje w tabeli TEST (rekordów: 6014).");
  EXPECT_EQ(nr(6014), 6014);
  // Cut by another program that leaves the count: inside a page the mapping
  // would read zeros, past it the page is gone.
  for (size_t dl : {naglowek + 6013 * 256 + 100, naglowek + 3000 * 256 + 5}) {
    fs::resize_file(plik, dl);
    EXPECT_EQ(komunikat([&] { t->czytaj(6014); }), "Plik " + p + " jest uszkodzony: plik jest krótszy niż podaje nagłówek.") << dl;
    EXPECT_EQ(nr(2999), 2999) << dl;
  }
  EXPECT_EQ(komunikat([&] { t->rekordSurowy(4000); }), "Plik " + p + " jest uszkodzony: plik jest krótszy niż podaje nagłówek.");
}
}  // namespace
