// The revenue-and-expense book on both storages: a small year checked by
// hand (rows, numbering, the sums of every kind of book, the representation
// limit), and the cash method with payments across a year end, before their
// document and in euro.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <stdexcept>

#include "ksiegi/registers/OknaSumKsiegi.h"
#include "ksiegi/registers/DochodRoczny.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "platform/Druki.h"
#include "platform/druki/Wydruk.h"
#include "platform/firma/StronyDokumentu.h"
#include "platform/vuvaroza/DaneFirmy.h"
#include "wefo/DaneFirmyWefo.h"
#include "ksiegi/registers/SumyKsiegi.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

struct WierszKsiegi {
  long nr;
  std::string numer;
  bool operator==(const WierszKsiegi&) const = default;
};
std::ostream& operator<<(std::ostream& o, const WierszKsiegi& w) { return o << "{" << w.nr << ", " << w.numer << "}"; }

std::vector<WierszKsiegi> wierszeKsiegi(int obszar) {
  std::vector<WierszKsiegi> w;
  WybierzObszar(obszar);
  for (DbGoTop(); !Eof(); DbSkip()) w.push_back({FieldGet("NR").calkowitaLub(0), AllTrim(FieldGet("NUMER_DOK").tekstLub(""))});
  return w;
}

// Values of a table of {caption, value} rows, or of a month row from its position 2 on.
std::vector<std::string> wartosci(const Wartosc& t) {
  std::vector<std::string> w;
  for (const auto& r : t.tablica()) w.push_back(r[2].liczbaLub(Liczba(0)).zeSkala(2).tekst());
  return w;
}
std::vector<std::string> miesiac(const Wartosc& t, size_t m) {
  std::vector<std::string> w;
  const auto& r = t[m].tablica();
  for (size_t p = 1; p < r.size(); ++p) w.push_back(r[p].liczbaLub(Liczba(0)).zeSkala(2).tekst());
  return w;
}

class Ksiega : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // The oldest form, chosen by the company, with its representation costs.
    rokFirmy(2024, {{"PKPIR", true}, {"R_PKPIR", 1}});
    namespace K = KolumnaKsiazki;
    // A year kept without VAT: every document in full in its column.
    dok("S 1", Data(2024, 1, 10), K::Sprzedaz, "1000.00");
    dok("P 1", Data(2024, 1, 15), K::PozostalePrzychody, "200.00");
    dok("Z 1", Data(2024, 2, 3), K::Zakup, "300.00");
    dok("U 1", Data(2024, 2, 5), K::KosztyUboczne, "50.00");
    dok("W 1", Data(2024, 2, 20), K::Wynagrodzenia, "400.00");
    dok("R 1", Data(2024, 3, 1), K::PozostaleWydatki, "150.00");
    dok("BR 1", Data(2024, 3, 2), K::BadawczoRozwojowe, "80.00");
    // Representation and advertising, from a book kept before the limit was abolished.
    dok("RR 1", Data(2024, 3, 4), K::Reprezentacja, "20.00");
    // A VAT sale counts its net.
    wpis("DZIENNIK", {{"UID", "U-FV"}, {"NUMER_DOK", "FV 1"}, {"DATA", Data(2024, 3, 10)}, {"MIES_KS", 3}, {"DZIEN", 10}, {"KSIEGA", 7},
                      {"REJESTR", 1}, {"NETTO22", L("500.00")}, {"VAT22", L("115.00")}, {"BRUTTO", L("615.00")}});
    // Outside the book: no column, and an entry of the next year.
    wpis("DZIENNIK", {{"UID", "U-0"}, {"NUMER_DOK", "X 0"}, {"DATA", Data(2024, 3, 11)}, {"MIES_KS", 3}, {"DZIEN", 11}, {"BRUTTO", L("9.00")}});
  }
  void dok(const char* numer, Data d, int ksiega, const char* brutto) {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"DATA", d}, {"MIES_KS", d.miesiac()}, {"DZIEN", d.dzien()},
                      {"KSIEGA", ksiega}, {"BRUTTO", L(brutto)}});
  }
  int ksiega(Data od, Data doDnia) {
    ParametryKsiegi p;
    p.od = od;
    p.doDnia = doDnia;
    return PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  }
  void numeracja(Wartosc typ, int marzec = 0) {
    Host().ustawZmienna("TypNumeracji", typ);
    Tablica t(12, Wartosc(0));
    t[2] = Wartosc(marzec);
    Host().ustawZmienna("NumeracjaMiesiaca", Wartosc(std::move(t)));
  }
  DialogiSkryptowe dialogi_;
};

// The settings the tax rules read, typed: a flag stored false reads false
// (a flag read as text used to come back empty whatever was stored), each
// year its own row, the numbering as the company's variables hold it.
TEST_P(Ksiega, UstawieniaFirmyRokuZDanychFirmy) {
  rokFirmy(2024, {{"KPIR_DATA", true}, {"M_KAS_SP", true}, {"VAT", true}, {"DATA_UP", 2}});
  rokFirmy(2025, {{"PKPIR", false}, {"RYCZALT", true}});
  numeracja(Wartosc(2), 40);
  for (bool fp : {true, false}) {
    SCOPED_TRACE(fp);
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"PKPIRFP", Wartosc(fp)}, {"PKPIR_NR", Wartosc(!fp)}, {"M_KASRDOK", Wartosc(fp)}}));
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(2024);
    EXPECT_EQ(u.fakturyDoParagonowWKsiedze, fp);
    EXPECT_EQ(u.numerWpisuJakWKsiedze, !fp);
    EXPECT_EQ(u.kasowaSprzedazWgDokumentu, fp);
    EXPECT_FALSE(u.kasowaZakupWgDokumentu);
  }
  const UstawieniaFirmyRoku r2024 = UstawieniaFirmyRoku::wczytaj(2024), r2025 = UstawieniaFirmyRoku::wczytaj(2025);
  EXPECT_EQ(r2024.rok, 2024);
  EXPECT_TRUE(r2024.ksiega && r2024.podatnikVat && r2024.ksiegaWedlugDatyDokumentu && r2024.kasowaTylkoDlaSprzedazy);
  EXPECT_FALSE(r2024.ryczalt);
  EXPECT_EQ(r2024.dataUzyskaniaPrzychodu, 2);
  EXPECT_TRUE(r2025.ryczalt && r2025.ryczaltW(3));
  EXPECT_FALSE(r2025.ksiega || r2025.podatnikVat || r2025.ksiegaWedlugDatyDokumentu);
  EXPECT_EQ(r2025.typNumeracji, 2);
  EXPECT_EQ(r2025.numeracjaMiesiaca[2], 40);
}

// The platform's layers (a document's parties, a transfer's account, a
// printout's header, the e-invoice module) take the company's data from the
// settings' owner: what the year's row says, as the owner reads it.
TEST_P(Ksiega, WarstwyPlatformyBioraDaneFirmyOdWlasciciela) {
  const struct {
    const char *nazwa, *pelna, *adres, *nazwaDruku, *pelnaStrony, *adresStrony;
  } przypadki[] = {
      {"ALFA", "Alfa spółka z o.o.", "ul. Krótka 1, 00-001 Warszawa", "ALFA", "Alfa spółka z o.o.", "ul. Krótka 1, 00-001 Warszawa"},
      {"", "Beta spółka jawna", "", "Beta spółka jawna", "Beta spółka jawna", "Długa 5/2, 00-950 Warszawa"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.pelna);
    rokFirmy(2024, {{"NAZWA", p.nazwa}, {"NAZWAPELNA", p.pelna}, {"ADRES", p.adres}, {"ULICA", "Długa"}, {"NRDOMU", "5"}, {"NRLOKALU", "2"},
                    {"KOD", "00-950"}, {"MIEJSCOWOS", "Warszawa"}, {"NIP", "5260250995"}, {"RACHUNEK", "PL61109010140000071219812874"},
                    {"RYCZALT", false}, {"VAT", true}, {"VAT_ROZR", true}});
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(2024);
    const StronaDokumentu s = StronaFirmy();
    EXPECT_EQ(s.nazwa, p.pelnaStrony);
    EXPECT_EQ(s.adres, p.adresStrony);
    EXPECT_EQ(s.nip, "5260250995");
    EXPECT_EQ(RachunekFirmy(), "PL61109010140000071219812874");
    const NaglowekFirmy n = NaglowekFirmy::biezacy();
    EXPECT_EQ(n.nazwa, p.nazwaDruku);
    EXPECT_EQ(n.nip, "5260250995");
    const auto d = DaneFirmy();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->nazwa, u.nazwaFirmy);
    EXPECT_TRUE(d->podatnikVat && d->vatPodlegaRozrachunkowi && !d->ryczalt);
    EXPECT_EQ(d->vatPodlegaRozrachunkowiDoDnia, Data(2024, 12, 31));
    EXPECT_EQ(DaneFirmyDlaWefo().nip, "5260250995");
  }
}

TEST_P(Ksiega, MiesiacKsiegiINumeracja) {
  struct {
    Wartosc typ;
    int marzec;
    long pierwszy;
  } przypadki[] = {{Wartosc(1), 0, 6}, {Wartosc(), 0, 6}, {Wartosc(0), 0, 1}, {Wartosc(2), 100, 100}, {Wartosc(2), 0, 6}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.pierwszy);
    numeracja(p.typ, p.marzec);
    int o = ksiega(Data(2024, 3, 1), Data(2024, 3, 31));
    const long n = p.pierwszy;
    EXPECT_EQ(wierszeKsiegi(o), (std::vector<WierszKsiegi>{{n, "R 1"}, {n + 1, "BR 1"}, {n + 2, "RR 1"}, {n + 3, "FV 1"}}));
    ZamknijZbior(o);
  }
  // Continuous numbering: January starts at 1, February follows it.
  numeracja(Wartosc(1));
  int o = ksiega(Data(2024, 2, 1), Data(2024, 2, 29));
  EXPECT_EQ(wierszeKsiegi(o), (std::vector<WierszKsiegi>{{3, "Z 1"}, {4, "U 1"}, {5, "W 1"}}));
  ZamknijZbior(o);
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// A month's first number continues the months before it as the year's book
// numbers them, whatever entries they hold: an invoice to a receipt (left
// out unless the company keeps them), a bad-debt relief, an entry without a
// posting month (booked by its date), one booked in the next year, one of
// another register, an entered one (in when the book takes entered ones).
TEST_P(Ksiega, PierwszyNumerMiesiacaJakWKsiedzeRoku) {
  numeracja(Wartosc(1));
  namespace K = KolumnaKsiazki;
  wpis("DZIENNIK", {{"UID", "U-FP"}, {"NUMER_DOK", "FP 1"}, {"DATA", Data(2024, 2, 7)}, {"MIES_KS", 2}, {"DZIEN", 7}, {"KSIEGA", K::Sprzedaz},
                    {"OZN_VAT", "FP"}, {"BRUTTO", L("12.00")}});
  wpis("DZIENNIK", {{"UID", "U-ZD"}, {"NUMER_DOK", "ZD 1"}, {"DATA", Data(2024, 1, 20)}, {"MIES_KS", 1}, {"DZIEN", 20}, {"KSIEGA", K::Sprzedaz},
                    {"ZLY_DLUG", true}, {"BRUTTO", L("-30.00")}});
  wpis("DZIENNIK", {{"UID", "U-BM"}, {"NUMER_DOK", "BM 1"}, {"DATA", Data(2024, 2, 14)}, {"KSIEGA", K::PozostaleWydatki}, {"BRUTTO", L("5.00")}});
  wpis("DZIENNIK", {{"UID", "U-NR"}, {"NUMER_DOK", "NR 1"}, {"DATA", Data(2024, 1, 30)}, {"MIES_KS", 1}, {"DZIEN", 30}, {"ROK_KS", 2025},
                    {"KSIEGA", K::PozostaleWydatki}, {"BRUTTO", L("7.00")}});
  wpis("DZIENNIK", {{"UID", "U-E2"}, {"NUMER_DOK", "E2 1"}, {"DATA", Data(2024, 2, 21)}, {"MIES_KS", 2}, {"DZIEN", 21}, {"NR_EWID", 2},
                    {"KSIEGA", K::PozostaleWydatki}, {"BRUTTO", L("8.00")}});
  wpis("WPISY", {{"UID", "U-WP"}, {"NUMER_DOK", "WP 1"}, {"DATA", Data(2024, 1, 25)}, {"MIES_KS", 1}, {"DZIEN", 25}, {"KSIEGA", K::Zakup},
                 {"BRUTTO", L("9.00")}});
  struct {
    const char* co;
    bool fp, zWpisami;
    std::optional<int> ewidencja;
  } przypadki[] = {{"same zaksięgowane", false, false, std::nullopt},
                   {"faktury do paragonów w księdze", true, false, std::nullopt},
                   {"z wprowadzonymi", false, true, std::nullopt},
                   {"jedna ewidencja", true, true, 0}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.co);
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIRFP", Wartosc(p.fp)));
    ParametryKsiegi par;
    par.ewidencja = p.ewidencja;
    par.zNiezaksiegowanymi = p.zWpisami;
    par.od = Data(2024, 1, 1);
    par.doDnia = Data(2024, 12, 31);
    int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(par);
    std::vector<WierszKsiegi> zRoku;
    for (DbGoTop(); !Eof(); DbSkip())
      if (FieldGet("MIES_KS").calkowitaLub(0) == 3) zRoku.push_back({FieldGet("NR").calkowitaLub(0), AllTrim(FieldGet("NUMER_DOK").tekstLub(""))});
    ZamknijZbior(o);
    ASSERT_EQ(zRoku.size(), 4u);
    par.od = Data(2024, 3, 1);
    par.doDnia = Data(2024, 3, 31);
    o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(par);
    EXPECT_EQ(wierszeKsiegi(o), zRoku);
    ZamknijZbior(o);
  }
  // The rows before March: the six of the fixture's first months, the
  // receipt's invoice when kept, the entry booked by its date, the entered
  // one when taken, the other register's unless one register is shown.
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIRFP", Wartosc(false)));
  int o = ksiega(Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wierszeKsiegi(o).front(), (WierszKsiegi{8, "R 1"}));
  ZamknijZbior(o);
}

// The book's rows carry what its print shows of the document: the partner
// with the address, the remarks, the e-invoice number and the cost note.
TEST_P(Ksiega, WierszNiesiePolaWydrukuKsiegi) {
  const std::pair<const char*, const char*> pola[] = {{"NAZWA_PEL", "Żuraw i Syn Sp. z o.o."}, {"ADRES", "ul. Długa 5"}, {"KOD", "90-001"},
                                                     {"MIASTO", "Łódź"},       {"NIP_KOD", "PL"},       {"NIP", "7250001234"},
                                                     {"UWAGI", "zaliczka"},    {"WEFO_REF", "7250001234-20240312-ABC"},
                                                     {"OPIS_KDBR", "koszty prac badawczych"}};
  wpis("DZIENNIK", {{"UID", "U-D 1"}, {"NUMER_DOK", "D 1"}, {"DATA", Data(2024, 3, 12)}, {"MIES_KS", 3}, {"DZIEN", 12}, {"KSIEGA", 13},
                    {"BRUTTO", L("10.00")}});
  {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    UstawFiltrSQL("UID={1}", {Wartosc("U-D 1")});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    for (auto [n, v] : pola) FieldPut(n, Wartosc(v));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  int o = ksiega(Data(2024, 3, 1), Data(2024, 3, 31));
  for (DbGoTop(); !Eof() && AllTrim(FieldGet("NUMER_DOK").tekst()) != "D 1";) DbSkip();
  ASSERT_FALSE(Eof());
  for (auto [n, v] : pola) EXPECT_EQ(AllTrim(FieldGet(n).tekst()), v) << n;
  ZamknijZbior(o);
}

TEST_P(Ksiega, NumerKsiegiWpisanyDoWpisowGdyFirmaChce) {
  numeracja(Wartosc(1));
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIR_NR", Wartosc(true)));
  // Inside a batch each month's first number is found once.
  PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst();
  for (int m = 1; m <= 3; ++m) ZamknijZbior(ksiega(Data(2024, m, 1), Data::ostatniDzienMiesiaca(2024, m)));
  PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst();
  auto numer = [&](const char* n) {
    KontekstZbioru k;
    long w = XQL("FROM DZIENNIK WHERE ROK=2024 AND NUMER_DOK={1}", {Wartosc(n)}) ? FieldGet("PKPIR").calkowitaLub(0) : -1;
    XQLCLOSE();
    return w;
  };
  EXPECT_EQ(numer("S 1"), 1);
  EXPECT_EQ(numer("W 1"), 5);
  EXPECT_EQ(numer("FV 1"), 9);
  EXPECT_EQ(numer("X 0"), 0);
}

// An entry in use elsewhere keeps its old number; the book still shows it.
TEST_P(Ksiega, WpisUzywanyGdzieIndziejZachowujeNumer) {
  numeracja(Wartosc(0));
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIR_NR", Wartosc(true)));
  int o = 0;
  {
    auto inne = InneStanowisko::blokadaTabeli("DZIENNIK");
    o = ksiega(Data(2024, 3, 1), Data(2024, 3, 31));
  }
  EXPECT_EQ(wierszeKsiegi(o), (std::vector<WierszKsiegi>{{1, "R 1"}, {2, "BR 1"}, {3, "RR 1"}, {4, "FV 1"}}));
  ZamknijZbior(o);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK=2024 AND PKPIR<>0"), 0);
  o = ksiega(Data(2024, 3, 1), Data(2024, 3, 31));
  ZamknijZbior(o);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK=2024 AND PKPIR<>0"), 4);
}

TEST_P(Ksiega, SumySzczegoloweKazdegoRodzajuKsiegi) {
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
  Wartosc t = s.przygotuj(Wartosc(3), Wartosc());
  ASSERT_EQ(t.tablica().size(), 7u);
  // Kind 1: columns 7 to 16 of March, the months, the limit of 0.25 % of revenue.
  EXPECT_EQ(wartosci(t[1]), (std::vector<std::string>{"500.00", "0.00", "500.00", "0.00", "0.00", "20.00", "0.00", "150.00", "170.00", "0.00"}));
  EXPECT_EQ(t[2].tablica().size(), 3u);
  EXPECT_EQ(t[2][2][1].tekstLub(""), "Luty");
  EXPECT_EQ(miesiac(t[2], 2), (std::vector<std::string>{"0.00", "0.00", "0.00", "300.00", "50.00", "0.00", "400.00", "0.00", "400.00", "0.00"}));
  EXPECT_EQ(miesiac(t[3], 3),
            (std::vector<std::string>{"1500.00", "200.00", "1700.00", "300.00", "50.00", "20.00", "400.00", "150.00", "570.00", "0.00"}));
  EXPECT_EQ(wartosci(t[4]), (std::vector<std::string>{"4.25", "20.00", "-15.75"}));
  EXPECT_EQ(miesiac(t[5], 2), (std::vector<std::string>{"0.00", "750.00", "-750.00"}));
  EXPECT_EQ(miesiac(t[6], 3), (std::vector<std::string>{"1700.00", "920.00", "780.00"}));
  EXPECT_EQ(wartosci(t[7]), (std::vector<std::string>{"1700.00", "0.00", "300.00", "50.00", "0.00", "570.00", "0.00", "920.00", "904.25",
                                                      "1700.00", "920.00", "780.00", "1700.00", "904.25", "795.75"}));
  EXPECT_EQ(s.nDochodOsiagniety, L("795.75"));

  // Kinds 2 to 4: no representation row, its costs outside the expenses;
  // research and development in a row of its own that no total takes.
  for (int rodzaj : {2, 3, 4}) {
    SCOPED_TRACE(rodzaj);
    rokFirmy(2024, {{"R_PKPIR", rodzaj}});
    PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia r;
    Wartosc u = r.przygotuj(Wartosc(3), Wartosc());
    ASSERT_EQ(u.tablica().size(), 7u);
    std::vector<std::string> marzec = {"500.00", "0.00", "500.00", "0.00", "0.00", "0.00", "150.00", "150.00", "0.00"};
    if (rodzaj >= 3) marzec.push_back("80.00");
    EXPECT_EQ(wartosci(u[1]), marzec);
    EXPECT_EQ(u[1][4][1].tekstLub(""), rodzaj == 4 ? "Zakup materiałów (surowców) i towarów handlowych wg. cen zakupu"
                                                   : "Zakup towarów handlowych i materiałów wg. cen zakupu");
    EXPECT_EQ(wartosci(u[4]), (std::vector<std::string>{"0.00", "20.00", "-20.00"}));
    EXPECT_EQ(wartosci(u[7]), (std::vector<std::string>{"1700.00", "0.00", "300.00", "50.00", "0.00", "550.00", "0.00", "900.00", "1700.00",
                                                        "900.00", "800.00"}));
    EXPECT_EQ(u[7][1][1].tekstLub(""), rodzaj == 4 ? "1. Przychód (kol.11)" : "1. Przychód (kol.9)");
  }
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(Ksiega, SumyKompaktoweLiczaKolumne12JakSzczegolowe) {
  for (int rodzaj : {1, 2, 3}) {
    SCOPED_TRACE(rodzaj);
    rokFirmy(2024, {{"R_PKPIR", rodzaj}});
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia k;
    auto m = k.przygotuj(Wartosc(3), Wartosc());
    ASSERT_EQ(m.size(), 3u);
    PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
    Wartosc t = s.przygotuj(Wartosc(3), Wartosc());
    // The compact income equals the detailed one, month by month and cumulated.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(m[i]->nDochod, t[5][i + 1][4].liczbaLub(Liczba(-1)));
      EXPECT_EQ(m[i]->nDochodNarastajaco, t[6][i + 1][4].liczbaLub(Liczba(-1)));
    }
    EXPECT_EQ(m[2]->pokazKolumne(12), rodzaj == 1);
    EXPECT_EQ(m[2]->pokazKolumne(17), rodzaj >= 3);
    ASSERT_EQ(m[2]->aKolumny.size(), rodzaj >= 3 ? 17u : 16u);
    if (rodzaj >= 3) { EXPECT_EQ(m[2]->aKolumny[16], L("80.00")); }
  }
  EXPECT_EQ(PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(1, 2).kolumna(16), "Inne");
  EXPECT_EQ(PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca(1, 2).kolumna(17), "");
}

TEST_P(Ksiega, SpisZNaturyWDochodzie) {
  // Opening stock-taking 1000, June 1500, December 1200 (records 1, 7 and 13).
  for (int r = 1; r <= 13; ++r) {
    const bool jest = r == 1 || r == 7 || r == 13;
    wpis("INWENT", {{"MIESIAC", r == 1 ? 1 : r - 1}, {"PIERWSZA", r == 1}, {"PODLEGA", jest},
                    {"WARTOSC", jest ? L(r == 1 ? "1000.00" : r == 7 ? "1500.00" : "1200.00") : L("0")}});
  }
  // The year's income is revenue less costs, plus the closing stock less the
  // opening one (ustawa o PIT, art. 24 ust. 2): the year-end stock-taking
  // always counts there. December's income in the month sums is what the
  // December advance is worked out from (art. 44 ust. 3: the tax on the
  // income from the start of the year); the year-end stock-taking goes into
  // it only when the company chose so ("W podatku dochodowym uwzględniaj
  // inwentaryzację końcową grudnia", FIRMA.INW_GRUDZ).
  for (const bool grudzien : {false, true}) {
    SCOPED_TRACE(grudzien);
    ASSERT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(grudzien));
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia k;
    auto m = k.przygotuj(Wartosc(12), Wartosc());
    ASSERT_EQ(m.size(), 12u);
    EXPECT_EQ(m[5]->nDochod, L("500.00"));
    EXPECT_EQ(m[11]->nDochod, grudzien ? L("-300.00") : L("0.00"));
    EXPECT_EQ(m[11]->nDochodNarastajaco - m[11]->nPrzychodNarastajaco + m[11]->nKosztyNarastajaco, grudzien ? L("200.00") : L("500.00"));
    EXPECT_EQ(m[11]->nInwentaryzacja, std::optional<Liczba>(L("1200.00")));  // shown either way
    PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
    s.przygotuj(Wartosc(12), Wartosc());
    EXPECT_EQ(s.nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego, L("1000.00"));
    EXPECT_EQ(s.nWartoscSpisuZNaturyNaKoniecRokuPodatkowego, L("1200.00"));
    DochodRocznyObliczenia r;
    r.przygotuj(Wartosc(12), Wartosc());
    EXPECT_EQ(r.nWartoscSpisuZNaturyNaKoniecRokuPodatkowego, L("1200.00"));
  }
}

// The annual income statement and the detailed sums give one income: in
// the oldest form the representation costs count only up to the limit
// (0.25 % of 1 700.00 = 4.25 of the 20.00 booked), so 920.00 - 20.00 + 4.25
// = 904.25 costs and 795.75 income; the statement took all 920.00 (780.00).
TEST_P(Ksiega, DochodRocznyTakiJakWSumach) {
  struct Przypadek {
    int rodzaj;
    const char *koszty, *kosztyWLimicie, *dochod;
  };
  for (const Przypadek& p : {Przypadek{1, "920.00", "904.25", "795.75"}, Przypadek{2, "900.00", "900.00", "800.00"},
                             Przypadek{4, "900.00", "900.00", "800.00"}}) {
    SCOPED_TRACE(p.rodzaj);
    rokFirmy(2024, {{"R_PKPIR", p.rodzaj}});
    PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
    s.przygotuj(Wartosc(3), Wartosc());
    DochodRocznyObliczenia r;
    const Wartosc t = r.przygotuj(Wartosc(3), Wartosc());
    ASSERT_EQ(t.tablica().size(), 11u);
    EXPECT_EQ(s.nDochodOsiagniety, L(p.dochod));
    EXPECT_EQ(r.nDochodOsiagniety, L(p.dochod));
    EXPECT_EQ(r.nRazemKosztyUzyskaniaPrzychodu, L(p.koszty));
    EXPECT_EQ(wartosci(t), (std::vector<std::string>{"1700.00", "0.00", "300.00", "50.00", "0.00", p.rodzaj == 1 ? "570.00" : "550.00", "0.00",
                                                     p.koszty, "1700.00", p.kosztyWLimicie, p.dochod}));
    EXPECT_EQ(t[10][1].tekstLub(""), "    minus KOSZTY UZYSKANIA PRZYCHODÓW");
  }
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(Ksiega, NieznanyRodzajKsiegiOdmowionyKomunikatem) {
  rokFirmy(2024, {{"R_PKPIR", 5}});
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia s;
  EXPECT_TRUE(s.przygotuj(Wartosc(3), Wartosc()).tablica().empty());
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia k;
  EXPECT_TRUE(k.przygotuj(Wartosc(3), Wartosc()).empty());
  const std::string m =
      "Nieznany rodzaj podatkowej księgi przychodów i rozchodów (5) – sum księgi nie można obliczyć. Sprawdź rodzaj księgi w danych firmy.";
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{m, m}));
}

TEST_P(Ksiega, OknaSumPokazujaIDrukujaTeSameLiczby) {
  auto rejestr = std::make_shared<RejestrDrukow>();
  Druki::ustawSerwis(rejestr);
  auto s = OtworzSumyKsiegi(Wartosc(3), Wartosc());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->zakladki->zakladki().size(), 7u);
  EXPECT_EQ(s->przegladarki[1]->aArray.tablica().size(), 3u);
  s->drukuj();
  ASSERT_EQ(rejestr->zadania.size(), 1u);
  EXPECT_EQ(rejestr->zadania[0].formularz, "DRUKUJSUMY");
  EXPECT_EQ(wartosci(rejestr->zadania[0].dane[1][7]).back(), "795.75");
  s->destroy();

  // Two compact windows keep their own boxes.
  auto a = OtworzSumyKompaktoweKsiegi(Wartosc(3), Wartosc());
  auto b = OtworzSumyKompaktoweKsiegi(Wartosc::tablica({Wartosc(Data(2024, 2, 1)), Wartosc(Data(2024, 2, 29))}), Wartosc());
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->array().tablica().size(), 3u);
  EXPECT_EQ(b->array().tablica().size(), 2u);
  a->oNarastajaco->zaznacz(true);
  EXPECT_EQ(a->array().tablica().size(), 6u);
  EXPECT_EQ(b->array().tablica().size(), 2u);
  // Both boxes off is not allowed: the other one comes on.
  a->oPoszczegolnychMiesiecy->zaznacz(false);
  a->oNarastajaco->zaznacz(false);
  EXPECT_TRUE(a->oPoszczegolnychMiesiecy->PobierzDana().logicznaLub(false));
  a->drukuj();
  ASSERT_EQ(rejestr->zadania.size(), 2u);
  EXPECT_EQ(rejestr->zadania[1].formularz, "DRUKUJSUMYKOMPAKTOWE");
  EXPECT_EQ(rejestr->zadania[1].dane[0].tablica().size(), 4u);  // captions and three months
  a->destroy();
  b->destroy();
  Druki::ustawSerwis(nullptr);

  // An unknown kind of book opens no window.
  rokFirmy(2024, {{"R_PKPIR", 7}});
  EXPECT_FALSE(OtworzSumyKsiegi(Wartosc(3), Wartosc()));
  EXPECT_FALSE(OtworzSumyKompaktoweKsiegi(Wartosc(3), Wartosc()));
  EXPECT_EQ(dialogi_.teksty().size(), 2u);
}

NA_TRZECH_MAGAZYNACH(Ksiega);

// ---------------------------------------------------------------- cash method

struct Rzad {
  std::string numer;
  Data data;
  std::string k7, brutto;
  bool operator==(const Rzad&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rzad& r) { return o << "{" << r.numer << ", " << r.data.dtoc() << ", " << r.k7 << ", " << r.brutto << "}"; }

class KsiegaKasowa : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    for (int rok : {2025, 2026}) {
      DaneRoczne::utworz(rok);
      rokFirmy(rok, {{"PKPIR", true}, {"KAS_PIT", true}});
    }
    Host().ustawZmienna("TypNumeracji", Wartosc(0));
  }
  void rok(int r, int m) {
    Host().ustawOkres(r, m);
    OtworzObiektyFirmy();
    Host().ustawZmienna("TypNumeracji", Wartosc(0));
  }
  void dokument(const char* numer, Data d, std::initializer_list<std::pair<const char*, Wartosc>> inne = {}) {
    wpis("DZIENNIK", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "ALFA"}, {"DATA", d}, {"MIES_KS", d.miesiac()},
                      {"DZIEN", d.dzien()}, {"KSIEGA", 7}, {"ROZL_TYP", 1}, {"KAS_PIT", true}, {"BRUTTO", L("1000.00")}},
         d.rok());
    if (inne.size()) {
      KontekstZbioru k;
      OTWORZZBIOR((Host().katalogRoku(d.rok()) / "DZIENNIK").string());
      UstawFiltrSQL("NUMER_DOK={1}", {Wartosc(numer)});
      DbGoTop();
      ASSERT_TRUE(RECLOCK());
      for (auto& [n, w] : inne) FieldPut(n, w);
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    }
  }
  void zaplata(const char* numer, Data dataDok, Data d, const char* kwota, const char* waluta = "") {
    wpis("ZAPLATK", {{"UID", std::string("U-") + numer}, {"NAZWA_SKR", "ALFA"}, {"NUMER_DOK", numer}, {"DATA_DOK", dataDok}, {"DATA", d}, {"KWOTA", L(kwota)}, {"WALUTA", waluta}},
         dataDok.rok());
  }
  // Builds the book of the range and runs `wiersz` on each of its rows.
  template <class F>
  void przegladajKsiege(Data od, Data doDnia, F wiersz) {
    ParametryKsiegi p;
    p.od = od;
    p.doDnia = doDnia;
    const int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
    for (DbGoTop(); !Eof(); DbSkip()) wiersz();
    ZamknijZbior(o);
  }
  std::vector<Rzad> ksiega(Data od, Data doDnia) {
    std::vector<Rzad> w;
    przegladajKsiege(od, doDnia, [&] {
      w.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("DATA_ZDAR").dataLub(), FieldGet("K_7").liczbaLub(Liczba(0)).zeSkala(2).tekst(),
                   FieldGet("BRUTTO").liczbaLub(Liczba(0)).zeSkala(2).tekst()});
    });
    return w;
  }
  DialogiSkryptowe dialogi_;
};

TEST_P(KsiegaKasowa, ZaplatyPrzezKoniecRoku) {
  dokument("F 1", Data(2025, 12, 20));
  zaplata("F 1", Data(2025, 12, 20), Data(2025, 12, 28), "300.00");
  zaplata("F 1", Data(2025, 12, 20), Data(2026, 1, 10), "700.00");
  rok(2025, 12);
  EXPECT_EQ(ksiega(Data(2025, 12, 1), Data(2025, 12, 31)), (std::vector<Rzad>{{"F 1", Data(2025, 12, 28), "300.00", "300.00"}}));
  rok(2026, 1);
  EXPECT_EQ(ksiega(Data(2026, 1, 1), Data(2026, 1, 31)), (std::vector<Rzad>{{"F 1", Data(2026, 1, 10), "700.00", "700.00"}}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(KsiegaKasowa, ZaplataPrzedDokumentemNieGinieINieLiczySieDwa) {
  dokument("F 2", Data(2025, 4, 2));
  // Paid in part before the document was issued, the rest later.
  zaplata("F 2", Data(2025, 4, 2), Data(2025, 3, 30), "300.00");
  zaplata("F 2", Data(2025, 4, 2), Data(2025, 4, 10), "700.00");
  rok(2025, 4);
  EXPECT_EQ(ksiega(Data(2025, 4, 1), Data(2025, 4, 30)),
            (std::vector<Rzad>{{"F 2", Data(2025, 4, 2), "300.00", "300.00"}, {"F 2", Data(2025, 4, 10), "700.00", "700.00"}}));
  // Nothing in March: the payment is booked on the document's date.
  EXPECT_TRUE(ksiega(Data(2025, 3, 1), Data(2025, 3, 31)).empty());
}

// A document outside settlements (no ROZL_TYP) enters the book whole on its
// date; a payment recorded for it (for VAT's cash method or a bad-debt
// correction) must not bring its revenue a second time.
TEST_P(KsiegaKasowa, DokumentBezRozrachunkuWCalosciBezWierszyZaplat) {
  dokument("F 5", Data(2025, 4, 3), {{"ROZL_TYP", 0}, {"K_7", L("1000.00")}});
  zaplata("F 5", Data(2025, 4, 3), Data(2025, 4, 10), "400.00");
  rok(2025, 4);
  EXPECT_EQ(ksiega(Data(2025, 4, 1), Data(2025, 4, 30)), (std::vector<Rzad>{{"F 5", Data(2025, 4, 3), "1000.00", "1000.00"}}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(KsiegaKasowa, ZaplatyWEuroPrzeliczoneKursemDokumentu) {
  // 250.00 EUR at 4.00 = 1000.00 zł.
  dokument("F 3", Data(2025, 5, 5), {{"WALUTA", "EUR"}, {"KURS", L("4.0000")}, {"WARTOSC_Z", L("0")}});
  zaplata("F 3", Data(2025, 5, 5), Data(2025, 5, 20), "100.00", "EUR");
  zaplata("F 3", Data(2025, 5, 5), Data(2025, 6, 3), "150.00", "EUR");
  rok(2025, 6);
  EXPECT_EQ(ksiega(Data(2025, 5, 1), Data(2025, 5, 31)), (std::vector<Rzad>{{"F 3", Data(2025, 5, 20), "400.00", "400.00"}}));
  // The earlier euro payment counts in złoty beside this one.
  EXPECT_EQ(ksiega(Data(2025, 6, 1), Data(2025, 6, 30)), (std::vector<Rzad>{{"F 3", Data(2025, 6, 3), "600.00", "600.00"}}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

TEST_P(KsiegaKasowa, PrzychodNiezaplaconyDwaLataWchodziPoTerminie) {
  dokument("F 4", Data(2025, 1, 15));
  zaplata("F 4", Data(2025, 1, 15), Data(2025, 2, 1), "400.00");
  rok(2026, 12);
  // 730 days after 15 January 2025: 15 January 2027, outside 2026.
  EXPECT_TRUE(ksiega(Data(2026, 1, 1), Data(2026, 12, 31)).empty());
  DaneRoczne::utworz(2027);
  rokFirmy(2027, {{"PKPIR", true}, {"KAS_PIT", true}});
  rok(2027, 1);
  EXPECT_EQ(ksiega(Data(2027, 1, 1), Data(2027, 1, 31)), (std::vector<Rzad>{{"F 4", Data(2027, 1, 15), "600.00", "600.00"}}));
  // Paid later on, the revenue of that day stays what was unpaid then, and
  // the payment makes no row of its own.
  zaplata("F 4", Data(2025, 1, 15), Data(2027, 2, 1), "600.00");
  EXPECT_EQ(ksiega(Data(2027, 1, 1), Data(2027, 2, 28)), (std::vector<Rzad>{{"F 4", Data(2027, 1, 15), "600.00", "600.00"}}));
}

// A VAT payer's sale is revenue and a purchase a cost as far as paid, net:
// each payment's row holds the paid part of the rate slot (the gross shared
// at 23 %) and of the book column (ustawa o PIT, art. 14aa ust. 1 i 2).
TEST_P(KsiegaKasowa, SprzedazIZakupPodatnikaVatNettoWCzesciZaplaconej) {
  dokument("FV 1", Data(2025, 3, 5), {{"REJESTR", 1}, {"NETTO22", L("1000.00")}, {"VAT22", L("230.00")}, {"BRUTTO", L("1230.00")}});
  dokument("FZ 1", Data(2025, 3, 6),
           {{"REJESTR", 2}, {"KSIEGA", 10}, {"NETTO22", L("1000.00")}, {"VAT22", L("230.00")}, {"BRUTTO", L("1230.00")}});
  for (Data d : {Data(2025, 3, 10), Data(2025, 3, 20), Data(2025, 4, 2)}) zaplata("FV 1", Data(2025, 3, 5), d, "410.00");
  zaplata("FZ 1", Data(2025, 3, 6), Data(2025, 3, 12), "615.00");
  zaplata("FZ 1", Data(2025, 3, 6), Data(2025, 4, 3), "615.00");
  rok(2025, 4);
  std::vector<std::vector<std::string>> wiersze;
  auto t = [](const char* pole) { return FieldGet(pole).liczbaLub(Liczba(0)).zeSkala(2).tekst(); };
  przegladajKsiege(Data(2025, 3, 1), Data(2025, 4, 30), [&] {
    wiersze.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("DATA_ZDAR").dataLub().iso(), t("K_7"), t("K_10"), t("NETTO22"),
                       t("VAT22"), t("BRUTTO")});
  });
  // 410.00 gross is 333.33 net: the second payment's net is 666.67 less
  // 333.33, the last takes the rest of the 1000.00 and of the 230.00.
  EXPECT_EQ(wiersze, (std::vector<std::vector<std::string>>{{"FV 1", "2025-03-10", "333.33", "0.00", "333.33", "76.67", "410.00"},
                                                             {"FZ 1", "2025-03-12", "0.00", "500.00", "500.00", "115.00", "615.00"},
                                                             {"FV 1", "2025-03-20", "333.34", "0.00", "333.34", "76.66", "410.00"},
                                                             {"FV 1", "2025-04-02", "333.33", "0.00", "333.33", "76.67", "410.00"},
                                                             {"FZ 1", "2025-04-03", "0.00", "500.00", "500.00", "115.00", "615.00"}}));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// A document paid in parts enters whole: each payment's row holds its part
// of the rate slot and of the book column, and the payment that completes the
// settlement the rest of what the earlier rows hold (ustawa o PIT, art. 14aa
// ust. 1 i 2, art. 22 ust. 6b: the cost is the part paid). Every document is
// 1000.00 net + 230.00 VAT at 23 %; a payment's net is the gross paid so far
// ÷ 1.23 to the grosz, less the net of the payments before.
TEST_P(KsiegaKasowa, CzesciZaplatDodajaSieDoDokumentu) {
  struct Przypadek {
    const char* numer;
    int rejestr, ksiega;
    Data data;
    std::vector<const char*> zaplaty;
    std::vector<std::string> czesci;  // the column's part on each payment's row, equal to the slot's net
  };
  const Przypadek przypadki[] = {
      // 410 paid: 333.33 net (333.333); the second folds in the part before:
      // 820 ÷ 1.23 = 666.67 less 333.33 = 333.34; the rest 333.33.
      // The last purchase row took 333.34 (1000.01 in all): the earlier parts
      // were worked over its own net instead of the earlier rows' own.
      {"FZ 3", 2, 10, Data(2025, 3, 2), {"410.00", "410.00", "410.00"}, {"333.33", "333.34", "333.33"}},
      {"FV 3", 1, 7, Data(2025, 3, 3), {"410.00", "410.00", "410.00"}, {"333.33", "333.34", "333.33"}},
      // 300 paid: 243.90 net (243.902); the second and the third each fold
      // in the part before: 600 ÷ 1.23 = 487.80 less 243.90 = 243.90; the rest
      // 1000.00 - 731.70 = 268.30. The last purchase row took 268.27 (999.97
      // in all).
      {"FZ 4", 2, 10, Data(2025, 3, 4), {"300.00", "300.00", "300.00", "330.00"}, {"243.90", "243.90", "243.90", "268.30"}},
      {"FV 4", 1, 7, Data(2025, 3, 5), {"300.00", "300.00", "300.00", "330.00"}, {"243.90", "243.90", "243.90", "268.30"}},
      // 400 paid: net 325.20 (325.203); the rest 674.80.
      {"FZ 2", 2, 13, Data(2025, 3, 6), {"400.00", "830.00"}, {"325.20", "674.80"}},
  };
  for (const auto& p : przypadki) {
    dokument(p.numer, p.data,
             {{"REJESTR", p.rejestr}, {"KSIEGA", p.ksiega}, {"NETTO22", L("1000.00")}, {"VAT22", L("230.00")}, {"BRUTTO", L("1230.00")}});
    Data d = p.data;
    for (const char* k : p.zaplaty) zaplata(p.numer, p.data, d = d + 5, k);
  }
  rok(2025, 4);
  ParametryKsiegi parametry;
  parametry.od = Data(2025, 3, 1);
  parametry.doDnia = Data(2025, 4, 30);
  const int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(parametry);
  std::map<std::string, std::vector<std::string>> czesci, netto;
  auto t = [](const std::string& pole) { return FieldGet(pole).liczbaLub(Liczba(0)).zeSkala(2).tekst(); };
  for (DbGoTop(); !Eof(); DbSkip()) {
    const std::string numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    const int ksiega = numer.starts_with("FV") ? 7 : numer == "FZ 2" ? 13 : 10;
    czesci[numer].push_back(t("K_" + std::to_string(ksiega)));
    netto[numer].push_back(t("NETTO22"));
  }
  ZamknijZbior(o);
  for (const auto& p : przypadki) {
    EXPECT_EQ(czesci[p.numer], p.czesci) << p.numer;
    EXPECT_EQ(netto[p.numer], p.czesci) << p.numer;
  }
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// A purchase split over two cost columns, paid in three parts: every
// column's rows add up to the document's, and each row's columns to its net
// (ustawa o PIT, art. 14aa ust. 2, art. 22 ust. 6b). 1 000.00 net + 23 %,
// 900.00 in column 10 and 100.00 in column 13; paid 410.00 three times,
// 333.33, 333.34 and 333.33 net. Column 13 takes 33.33 twice (33.333,
// 33.334) and the last 100.00 - 66.66 = 33.34; it took 33.33 (99.99 in all,
// the last row's columns 333.32 against its net of 333.33).
TEST_P(KsiegaKasowa, ZakupZRozbiciemDodajeSieWKazdejKolumnie) {
  dokument("FZ 5", Data(2025, 3, 2),
           {{"REJESTR", 2}, {"KSIEGA", 10}, {"NETTO22", L("1000.00")}, {"VAT22", L("230.00")}, {"BRUTTO", L("1230.00")}, {"K_10", L("900.00")},
            {"K_13", L("100.00")}});
  for (Data d : {Data(2025, 3, 10), Data(2025, 3, 20), Data(2025, 4, 2)}) zaplata("FZ 5", Data(2025, 3, 2), d, "410.00");
  rok(2025, 4);
  std::vector<std::vector<std::string>> wiersze;
  auto t = [](const char* pole) { return FieldGet(pole).liczbaLub(Liczba(0)).zeSkala(2).tekst(); };
  // What the book shows and sums of each column, over the rows.
  Liczba k10, k13;
  przegladajKsiege(Data(2025, 3, 1), Data(2025, 4, 30), [&] {
    wiersze.push_back({FieldGet("DATA_ZDAR").dataLub().iso(), t("K_10"), t("K_13"), t("NETTO22")});
    const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(RekordObszaru(WybranyObszar()));
    k10 += wartoscKsiegowa(wpis, 10);
    k13 += wartoscKsiegowa(wpis, 13);
  });
  EXPECT_EQ(wiersze, (std::vector<std::vector<std::string>>{{"2025-03-10", "300.00", "33.33", "333.33"},
                                                             {"2025-03-20", "300.01", "33.33", "333.34"},
                                                             {"2025-04-02", "299.99", "33.34", "333.33"}}));
  // The last row showed 300.00 and 33.33 (rescaled to its net): 900.01 and 99.99.
  EXPECT_EQ(k10, L("900.00"));
  EXPECT_EQ(k13, L("100.00"));
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// The book's rules for an entry, without a company.
TEST(RegulyWpisuKsiegi, KtoryWpisPomijaKsiega) {
  auto wpis = [](int ksiega, int ewid, Data data, const char* ozn, bool ulga = false) {
    WpisKsiegi w;
    w.ksiega = ksiega;
    w.nrEwid = ewid;
    w.data = data;
    w.oznVat = ozn;
    w.ulgaNaZleDlugi = ulga;
    return w;
  };
  struct Przypadek {
    const char* opis;
    WpisKsiegi wpis;
    int ewidencja;
    bool fp, pominiety;
  };
  const Data d(2025, 3, 10);
  // Invoices to receipts stay out from 1 October 2020 (ustawa o VAT, art.
  // 106b ust. 5) unless the company keeps them in.
  const Przypadek przypadki[] = {
      {"zwykły wpis", wpis(7, 0, d, ""), Ewidencje::Wszystkie, false, false},
      {"bez kolumny księgi", wpis(0, 0, d, ""), Ewidencje::Wszystkie, false, true},
      {"ulga na złe długi", wpis(7, 0, d, "", true), Ewidencje::Wszystkie, false, true},
      {"inna ewidencja", wpis(10, 2, d, ""), 1, false, true},
      {"ta ewidencja", wpis(10, 1, d, ""), 1, false, false},
      {"faktura do paragonu", wpis(7, 0, Data(2020, 10, 1), "FP"), Ewidencje::Wszystkie, false, true},
      {"faktura do paragonu, firma je księguje", wpis(7, 0, d, "FP"), Ewidencje::Wszystkie, true, false},
      {"faktura do paragonu sprzed 1 października 2020", wpis(7, 0, Data(2020, 9, 30), "FP"), Ewidencje::Wszystkie, false, false},
      {"faktura do paragonu bez daty", wpis(7, 0, Data(), "FP"), Ewidencje::Wszystkie, false, false},
  };
  for (const auto& p : przypadki) EXPECT_EQ(PominietyWKsiedze(p.wpis, p.ewidencja, p.fp), p.pominiety) << p.opis;

  UstawieniaFirmyRoku u;
  EXPECT_FALSE(KsiegaZWpisow(u));
  for (bool UstawieniaFirmyRoku::*pole : {&UstawieniaFirmyRoku::ksiega, &UstawieniaFirmyRoku::powrotNaKsiege, &UstawieniaFirmyRoku::koloGospodynWiejskich}) {
    UstawieniaFirmyRoku v;
    v.*pole = true;
    EXPECT_TRUE(KsiegaZWpisow(v));
  }
}

TEST(RegulyWpisuKsiegi, WierszWpisuWZakresieKsiegi) {
  const ZakresKsiegi marzec{Data(2025, 3, 1), Data(2025, 3, 31), Data()};
  const ZakresKsiegi powrot{Data(2025, 3, 1), Data(2025, 3, 31), Data(2025, 3, 15)};
  auto wpis = [](int ksiega, Data data) {
    WpisKsiegi w;
    w.ksiega = ksiega;
    w.data = data;
    return w;
  };
  using W = WierszWpisuKsiegi;
  struct Przypadek {
    const char* opis;
    WpisKsiegi wpis;
    int rok;
    Data dataKs;
    bool kasowy;
    const ZakresKsiegi& zakres;
    W wiersz;
  };
  // Revenue unpaid under the cash method enters on its 730th day (ustawa o
  // PIT, art. 14aa ust. 3): 12 March 2023 + 730 days, over 29 February 2024,
  // is 11 March 2025.
  const Przypadek przypadki[] = {
      {"zaksięgowany w marcu", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 3, 10), false, marzec, W::Wpis},
      {"zaksięgowany w kwietniu", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 4, 1), false, marzec, W::Brak},
      {"zaksięgowany w lutym", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 2, 28), false, marzec, W::Brak},
      {"wpis z danych innego roku", wpis(10, Data(2025, 3, 10)), 2024, Data(2025, 3, 10), false, marzec, W::Brak},
      {"przed powrotem z ryczałtu", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 3, 14), false, powrot, W::Brak},
      {"w dniu powrotu z ryczałtu", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 3, 15), false, powrot, W::Wpis},
      {"koszt metodą kasową: z wierszy zapłat", wpis(10, Data(2025, 3, 10)), 2025, Data(2025, 3, 10), true, marzec, W::Brak},
      {"przychód niezapłacony 730 dni", wpis(7, Data(2023, 3, 12)), 2023, Data(2023, 3, 12), true, marzec, W::PrzychodNiezaplacony},
      {"przychód niezapłacony, termin w styczniu", wpis(8, Data(2023, 2, 1)), 2023, Data(2023, 2, 1), true, marzec, W::Brak},
  };
  for (const auto& p : przypadki) EXPECT_EQ(WierszWpisu(p.wpis, p.rok, p.dataKs, p.kasowy, p.zakres), p.wiersz) << p.opis;
  EXPECT_EQ(TerminPrzychoduNiezaplaconego(Data(2023, 3, 12)), Data(2025, 3, 11));
}

TEST(RegulyWpisuKsiegi, DataZdarzeniaNieodliczonyVatIPorzadekDnia) {
  WpisKsiegi w;
  w.data = Data(2025, 3, 10);
  // A row without its own event date has the document's, as it shows it.
  EXPECT_EQ(DataZdarzeniaWiersza(w), std::optional<Data>(Data(2025, 3, 10)));
  w.dataZdarzenia = Data(2025, 3, 8);
  EXPECT_EQ(DataZdarzeniaWiersza(w), std::nullopt);

  struct Vat {
    bool kup, wCalosci;
    const char* nieodliczony;
    NieodliczonyVatWiersza wynik;
  };
  for (const Vat& p : {Vat{false, false, "0", {true, true}}, Vat{false, true, "0", {false, false}}, Vat{false, true, "12.00", {false, true}},
                       Vat{true, false, "0", {false, false}}, Vat{true, false, "5.00", {false, true}}}) {
    WpisKsiegi v;
    v.nieodliczonyPoza = p.kup;
    v.vatNieodliczony = L(p.nieodliczony);
    EXPECT_EQ(NieodliczonyVatWpisu(v, p.wCalosci), p.wynik) << p.kup << p.wCalosci << p.nieodliczony;
  }

  struct Porzadek {
    bool wgDaty, jakWpisano;
    PorzadekKsiegi wynik;
  };
  for (const Porzadek& p : {Porzadek{true, true, PorzadekKsiegi::WedlugDatyDokumentu}, Porzadek{true, false, PorzadekKsiegi::WedlugDatyDokumentu},
                            Porzadek{false, true, PorzadekKsiegi::JakWpisano}, Porzadek{false, false, PorzadekKsiegi::WedlugZdarzen}}) {
    UstawieniaFirmyRoku u;
    u.ksiegaWedlugDatyDokumentu = p.wgDaty;
    u.ksiegaDzienJakWpisano = p.jakWpisano;
    EXPECT_EQ(PorzadekWierszyKsiegi(u), p.wynik) << p.wgDaty << p.jakWpisano;
  }
}

// The year's income from the book's sums, without a company. Income is the
// revenue less the costs, the costs being the purchases and incidental costs
// of purchase, the stock at the start of the year less the stock at its end,
// and the expenses (ustawa o PIT, art. 24 ust. 2).
TEST(DochodZKsiegi, SpisyZNaturyNaPoczatekIKoniecRoku) {
  struct Przypadek {
    const char* opis;
    std::vector<SpisZNatury> spisy;  // row 1 the opening one, row k + 1 the end of month k
    int miesiac;
    const char *poczatek, *koniec;
  };
  auto spis = [](bool podlega, const char* wartosc) { return SpisZNatury{0, false, podlega, L(wartosc)}; };
  std::vector<SpisZNatury> rok(13, spis(false, "0"));
  rok[0] = spis(true, "10000.00");
  rok[12] = spis(true, "12000.00");
  std::vector<SpisZNatury> odMarca(13, spis(false, "0"));
  odMarca[0] = spis(false, "7000.00");
  odMarca[3] = spis(true, "3000.00");
  odMarca[6] = spis(true, "4500.00");
  const Przypadek przypadki[] = {
      {"bez spisów", {}, 12, "0", "0"},
      {"spis otwarcia nieliczony stoi na obu końcach", {spis(false, "5000.00")}, 12, "5000.00", "5000.00"},
      {"spis otwarcia i na koniec roku", rok, 12, "10000.00", "12000.00"},
      {"do czerwca spis końcowy jeszcze nie wchodzi", rok, 6, "10000.00", "10000.00"},
      // The book started in the year: its first counted stock-taking (end of
      // March) is the start, the last counted after it (end of June) the end.
      {"pierwszy liczony spis w ciągu roku", odMarca, 12, "3000.00", "4500.00"},
      {"do lutego żaden spis się nie liczy", odMarca, 2, "7000.00", "7000.00"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(SpisyNaPoczatekIKoniec(p.spisy, p.miesiac), (std::array<Liczba, 2>{L(p.poczatek), L(p.koniec)})) << p.opis;
}

TEST(DochodZKsiegi, KosztyRokuILimitReprezentacji) {
  // 10 000 at the start + 50 000 purchases + 1 000 incidental - 12 000 at
  // the end + 20 000 expenses.
  EXPECT_EQ(KosztyRoku(L("10000.00"), L("50000.00"), L("1000.00"), L("12000.00"), L("20000.00")), L("69000.00"));
  // The stock grown by 2 000 lowers the costs by as much; fallen, raises them.
  EXPECT_EQ(KosztyRoku(L("0"), L("100.00"), L("0"), L("0"), L("0")), L("100.00"));
  EXPECT_EQ(KosztyRoku(L("3000.00"), L("100.00"), L("0"), L("1000.00"), L("0")), L("2100.00"));
  struct Limit {
    int rodzaj;
    const char *przychod, *limit;
  };
  // 0.25 % of the revenue, to the grosz, half a grosz up: 123 456.78 gives
  // 308.64195, 1 002.00 gives 2.505; the kinds without the column have none.
  for (const Limit& p : {Limit{1, "123456.78", "308.64"}, Limit{1, "1002.00", "2.51"}, Limit{1, "0", "0"}, Limit{2, "123456.78", "0"},
                         Limit{4, "123456.78", "0"}})
    EXPECT_EQ(LimitReprezentacjiIReklamy(p.rodzaj, L(p.przychod)), L(p.limit)) << p.rodzaj << " " << p.przychod;
  // Representation above the limit is not a cost: 69 000 - 500 + 308.64;
  // within the limit it stays whole.
  EXPECT_EQ(KosztyWLimicieReprezentacji(L("69000.00"), L("500.00"), L("308.64")), L("68808.64"));
  EXPECT_EQ(KosztyWLimicieReprezentacji(L("69000.00"), L("200.00"), L("308.64")), L("69000.00"));
}

// The book's sums of a month and from the year's start (the regulation on
// keeping the book: each month's sums, carried into the sums from the start
// of the year). "Razem przychód" is columns 7 + 8; "Razem wydatki" columns
// 12 + 13 + 14 in the oldest form, 13 + 14 in the others; a month's costs
// are purchases + incidental costs + "Razem wydatki"; 16 and 17 count in no
// total.
TEST(SumyKsiegi, MiesiaceINarastajacoPoKolumnach) {
  SumyKolumnKsiegi styczen;
  styczen.sprzedaz = L("1000.00");
  styczen.pozostalePrzychody = L("50.00");
  styczen.zakup = L("400.00");
  styczen.kosztyUboczne = L("20.00");
  styczen.reprezentacja = L("30.00");
  styczen.wynagrodzenia = L("200.00");
  styczen.pozostaleWydatki = L("100.00");
  styczen.inne = L("5.00");
  SumyKolumnKsiegi marzec;
  marzec.sprzedaz = L("500.00");
  marzec.zakup = L("100.00");
  marzec.pozostaleWydatki = L("70.00");
  marzec.badawczoRozwojowe = L("40.00");
  // A total read off the entries is worked again from the columns.
  marzec.razemPrzychod = L("999.00");
  struct Przypadek {
    int rodzaj;
    const char *wydatkiStycznia, *dochodStycznia, *wydatkiNarastajaco, *kosztyNarastajaco, *dochodNarastajaco;
  };
  // Kind 1: January 30 + 200 + 100 = 330.00 expenses, 400 + 20 + 330 =
  // 750.00 costs, 1 050.00 - 750.00 = 300.00 income; March 70.00 expenses,
  // 170.00 costs, 330.00 income; from the year's start 400.00 expenses,
  // 920.00 costs, 1 550.00 - 920.00 = 630.00. Kind 2 leaves the 30.00 out.
  for (const Przypadek& p : {Przypadek{1, "330.00", "300.00", "400.00", "920.00", "630.00"},
                             Przypadek{2, "300.00", "330.00", "370.00", "890.00", "660.00"},
                             Przypadek{4, "300.00", "330.00", "370.00", "890.00", "660.00"}}) {
    SCOPED_TRACE(p.rodzaj);
    const auto s = SumyKsiegiDoMiesiaca(p.rodzaj, {styczen, {}, marzec, marzec}, 3);
    ASSERT_EQ(s.miesiace.size(), 3u);
    ASSERT_EQ(s.narastajaco.size(), 3u);
    EXPECT_EQ(s.miesiace[0].razemPrzychod, L("1050.00"));
    EXPECT_EQ(s.miesiace[0].razemWydatki, L(p.wydatkiStycznia));
    EXPECT_EQ(s.miesiace[1], SumyKolumnKsiegi{});
    EXPECT_EQ(s.miesiace[2].razemPrzychod, L("500.00"));
    EXPECT_EQ(s.dochod[0].dochod, L(p.dochodStycznia));
    EXPECT_EQ(s.dochod[1], DochodZSum{});
    EXPECT_EQ(s.dochod[2], (DochodZSum{L("500.00"), L("170.00"), L("330.00")}));
    // February carries January's sums unchanged.
    EXPECT_EQ(s.narastajaco[1], s.narastajaco[0]);
    EXPECT_EQ(s.dochodNarastajaco[1], s.dochod[0]);
    const auto& n = s.narastajaco[2];
    EXPECT_EQ((std::vector<Liczba>{n.sprzedaz, n.pozostalePrzychody, n.razemPrzychod, n.zakup, n.kosztyUboczne, n.reprezentacja, n.wynagrodzenia,
                                   n.pozostaleWydatki, n.razemWydatki, n.inne, n.badawczoRozwojowe}),
              (std::vector<Liczba>{L("1500.00"), L("50.00"), L("1550.00"), L("500.00"), L("20.00"), L("30.00"), L("200.00"), L("170.00"),
                                   L(p.wydatkiNarastajaco), L("5.00"), L("40.00")}));
    EXPECT_EQ(s.dochodNarastajaco[2], (DochodZSum{L("1550.00"), L(p.kosztyNarastajaco), L(p.dochodNarastajaco)}));
    // The income from the year's start is the sums' own.
    EXPECT_EQ(DochodZSumKsiegi(n), s.dochodNarastajaco[2]);
  }
  // The columns by number as the tables read and write them.
  EXPECT_EQ(SumyKolumnKsiegi::zKolumn({L("0"), L("0"), L("0"), L("0"), L("0"), L("0"), L("7.00"), L("8.00"), L("0"), L("0"), L("0"), L("12.00")}),
            ([] {
              SumyKolumnKsiegi k;
              k.sprzedaz = L("7.00");
              k.pozostalePrzychody = L("8.00");
              k.reprezentacja = L("12.00");
              return k;
            }()));
  EXPECT_THROW(SumyKolumnKsiegi{}.kolumna(6), std::out_of_range);
}

// The entries' sums by booking month, before the totals are worked: the
// rows booked within the period only, each in its month; the totals (9 and
// 15) never summed from a row; column 17 only in the forms that have it;
// with a year given, no row of another year (the compact sums count the
// accounting year's months only).
TEST(SumyKsiegi, SumyWierszyWMiesiacachOkresu) {
  auto wiersz = [](Data d, std::initializer_list<std::pair<int, const char*>> kolumny) {
    WierszSumKsiegi w;
    w.dataKsiegowania = d;
    for (const auto& [k, x] : kolumny) w.kolumny.kolumna(k) = L(x);
    return w;
  };
  const std::vector<WierszSumKsiegi> wiersze = {
      wiersz(Data(2024, 1, 15), {{7, "1000.00"}, {10, "200.00"}}),
      wiersz(Data(2024, 2, 10), {{7, "500.00"}, {8, "20.00"}, {13, "300.00"}, {17, "70.00"}}),
      wiersz(Data(2024, 2, 29), {{12, "40.00"}, {16, "10.00"}, {9, "99.00"}, {15, "98.00"}}),
      wiersz(Data(2024, 3, 1), {{7, "999.00"}}),
      wiersz(Data(2023, 12, 31), {{7, "5.00"}}),
      wiersz(Data(), {{7, "7.00"}}),
  };
  auto kolumny = [](std::initializer_list<std::pair<int, const char*>> k) {
    SumyKolumnKsiegi s;
    for (const auto& [n, x] : k) s.kolumna(n) = L(x);
    return s;
  };
  const SumyKolumnKsiegi styczen = kolumny({{7, "1000.00"}, {10, "200.00"}});
  const SumyKolumnKsiegi luty = kolumny({{7, "500.00"}, {8, "20.00"}, {13, "300.00"}, {12, "40.00"}, {16, "10.00"}});
  std::vector<SumyKolumnKsiegi> oczekiwane(12);
  oczekiwane[0] = styczen;
  oczekiwane[1] = luty;
  EXPECT_EQ(SumyWierszyKsiegi(wiersze, Data(2024, 1, 1), Data(2024, 2, 29), 16), oczekiwane);
  oczekiwane[1].badawczoRozwojowe = L("70.00");
  EXPECT_EQ(SumyWierszyKsiegi(wiersze, Data(2024, 1, 1), Data(2024, 2, 29), 17), oczekiwane);
  // A period reaching into the year before takes its December in the twelfth month, unless the year is given.
  oczekiwane[11].sprzedaz = L("5.00");
  EXPECT_EQ(SumyWierszyKsiegi(wiersze, Data(2023, 12, 1), Data(2024, 2, 29), 17), oczekiwane);
  oczekiwane[11] = {};
  EXPECT_EQ(SumyWierszyKsiegi(wiersze, Data(2023, 12, 1), Data(2024, 2, 29), 17, 2024), oczekiwane);
}

// The year's income from the sums (ustawa o PIT, art. 24 ust. 2): 1 000.00
// at the start + 2 000.00 purchases + 100.00 incidental - 1 200.00 at the end
// + 1 500.00 expenses = 3 400.00 costs. In the oldest form representation
// and advertising count only up to 0.25 % of the revenue (art. 23 ust. 1
// pkt 23 in its former wording): of 10 000.00 that is 25.00, so 300.00 of
// them leave 3 400.00 - 300.00 + 25.00 = 3 125.00 and 6 875.00 income; 20.00
// of them stay whole. The other forms have no limit.
TEST(DochodZKsiegi, DochodRokuZSumKsiegi) {
  struct Przypadek {
    int rodzaj;
    const char *reprezentacja, *limit, *kosztyWLimicie, *dochod;
  };
  for (const Przypadek& p : {Przypadek{1, "300.00", "25.00", "3125.00", "6875.00"}, Przypadek{1, "20.00", "25.00", "3400.00", "6600.00"},
                             Przypadek{2, "300.00", "0", "3400.00", "6600.00"}, Przypadek{3, "0", "0", "3400.00", "6600.00"}}) {
    SCOPED_TRACE(std::to_string(p.rodzaj) + " " + p.reprezentacja);
    SumyKolumnKsiegi n;
    n.razemPrzychod = L("10000.00");
    n.zakup = L("2000.00");
    n.kosztyUboczne = L("100.00");
    n.reprezentacja = L(p.reprezentacja);
    n.razemWydatki = L("1500.00");
    EXPECT_EQ(DochodRokuZKsiegi(p.rodzaj, n, L("1000.00"), L("1200.00")),
              (DochodRokuKsiegi{L("10000.00"), L("3400.00"), L(p.limit), L(p.kosztyWLimicie), L(p.dochod)}));
  }
}

// A change of the stock's value is income of the month it is counted in; the
// December one only when the company chose so (the advance for December is
// worked from the income since the year's start, ustawa o PIT, art. 44 ust.
// 3; the year's income takes it anyway, art. 24 ust. 2). Opening 10 000 in
// January, 11 000 counted at the end of June, 12 000 at the end of December.
TEST(DochodZKsiegi, ZmianySpisuWDochodzieMiesiecy) {
  std::array<std::optional<Liczba>, 12> spisy;
  spisy[5] = L("11000.00");
  spisy[11] = L("12000.00");
  const SpisPoczatkowy styczen{1, L("10000.00")};
  auto zmiany = [](std::initializer_list<std::pair<int, const char*>> m) {
    std::array<Liczba, 12> w{};
    for (const auto& [i, v] : m) w[static_cast<size_t>(i - 1)] = L(v);
    return w;
  };
  struct Przypadek {
    const char* opis;
    std::optional<SpisPoczatkowy> poczatkowa;
    int ostatni;
    bool grudzien;
    std::array<Liczba, 12> oczekiwane;
  };
  const Przypadek przypadki[] = {
      {"grudzień poza dochodem miesiąca", styczen, 12, false, zmiany({{6, "1000.00"}})},
      {"grudzień w dochodzie miesiąca", styczen, 12, true, zmiany({{6, "1000.00"}, {12, "1000.00"}})},
      {"do maja nic", styczen, 5, true, zmiany({})},
      // Opened in July at 11 500: June's count is before the book.
      {"księga od lipca", SpisPoczatkowy{7, L("11500.00")}, 12, true, zmiany({{12, "500.00"}})},
      {"bez spisu otwarcia", std::nullopt, 12, true, zmiany({})},
  };
  for (const auto& p : przypadki) EXPECT_EQ(ZmianySpisuWDochodzie(p.poczatkowa, spisy, p.ostatni, p.grudzien), p.oczekiwane) << p.opis;
}

NA_TRZECH_MAGAZYNACH(KsiegaKasowa);
}  // namespace
