// The year's tax figures through the command line: the book's form and its
// column numbers for the year, revenue that never leaves the records, the
// lump-sum register's revenue dates, the partners' tax, contributions and
// years the company has not made.
#include <gtest/gtest.h>

#include "host/Firma.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "support/FolderTymczasowy.h"
#include "support/UruchomienieHosta.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

bool ma(const std::string& tekst, const std::string& czego) { return tekst.find(czego) != std::string::npos; }
size_t ile(const std::string& tekst, const std::string& czego) {
  size_t n = 0;
  for (size_t p = tekst.find(czego); p != std::string::npos; p = tekst.find(czego, p + 1)) ++n;
  return n;
}

class PodatkiRoku : public ::testing::Test {
 protected:
  void TearDown() override { ZamknijWszystkieDane(); }
  Wynik polecenie(std::vector<std::string> a) {
    std::vector<std::string> p = {a[0]};
    size_t i = 1;
    if (a.size() > 1 && a[1].rfind("--", 0) != 0 && a[1].find('=') == std::string::npos) p.push_back(a[i++]);
    p.insert(p.end(), {"--katalog", katalog});
    p.insert(p.end(), a.begin() + static_cast<long>(i), a.end());
    Wynik w = uruchom(p);
    ZamknijWszystkieDane();
    return w;
  }
  void firma(const char* opodatkowanie) {
    Wynik w = uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--opodatkowanie", opodatkowanie, "--vat", "nie", "--rok", "2025",
                       "--miesiac", "1"});
    ZamknijWszystkieDane();
    ASSERT_EQ(w.kod, 0) << w.err;
    ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "KLIENT"}).kod, 0);
  }
  Wynik dokument(const std::string& numer, const std::string& data, const std::string& konto, const std::string& ksiega, const std::string& brutto) {
    std::vector<std::string> a = {"dokument", "dodaj", "--miesiac", "1", "NAZWA_SKR=KLIENT", "NUMER_DOK=" + numer, "DATA=" + data, "KONTO=" + konto};
    if (!ksiega.empty()) a.push_back("KSIEGA=" + ksiega);
    a.push_back("BRUTTO=" + brutto);
    return polecenie(a);
  }
  FolderTymczasowy f;
  std::string katalog = (f / "firma").string();
};

// The forms of the book and their numbering: the regulation of 23 December
// 2019 (Dz.U. 2019 poz. 2544), in force up to 2025, has wages in column 12,
// other expenses in 13, their total in 14 and research and development in
// 16; the form of 2026 puts the e-invoice number and the partner's tax
// identifier before the amounts, two columns further.
TEST(FormaKsiegi, NumeryKolumnWzoruRoku) {
  namespace K = KolumnaKsiazki;
  EXPECT_EQ(K::wzorRoku(2006), 1);
  EXPECT_EQ(K::wzorRoku(2007), 2);
  EXPECT_EQ(K::wzorRoku(2016), 3);
  EXPECT_EQ(K::wzorRoku(2025), 3);
  EXPECT_EQ(K::wzorRoku(2026), 4);
  struct {
    int kolumna;
    int numer[4];  // forms 1 to 4
  } przypadki[] = {
      {K::Sprzedaz, {7, 7, 7, 9}},           {K::PozostalePrzychody, {8, 8, 8, 10}}, {K::RazemPrzychod, {9, 9, 9, 11}},
      {K::Zakup, {10, 10, 10, 12}},          {K::KosztyUboczne, {11, 11, 11, 13}},   {K::Reprezentacja, {12, 0, 0, 0}},
      {K::Wynagrodzenia, {13, 12, 12, 14}},  {K::PozostaleWydatki, {14, 13, 13, 15}}, {K::RazemWydatki, {15, 14, 14, 16}},
      {K::Inne, {16, 15, 15, 17}},           {K::BadawczoRozwojowe, {0, 0, 16, 18}},
  };
  for (const auto& p : przypadki)
    for (int w = 1; w <= 4; ++w) {
      SCOPED_TRACE(std::to_string(p.kolumna) + " wzór " + std::to_string(w));
      EXPECT_EQ(K::numerWzoru(p.kolumna, w), p.numer[w - 1]);
      if (p.numer[w - 1]) { EXPECT_EQ(K::zNumeruWzoru(p.numer[w - 1], w), p.kolumna); }
    }
}

// A new book of 2025 keeps the form in force for the year: no
// representation costs nor their limit (gone since 2007), research and
// development costs, the annual income naming columns 9, 10, 11 and 14 and
// the revenue once. Columns are typed as the form numbers them: 12 is wages.
TEST_F(PodatkiRoku, KsiegaRoku2025WedlugWzoruRoku) {
  firma("ksiega");
  Wynik w = polecenie({"dodaj-konto", "--konto", "405", "--nazwa", "Pensje", "--ksiega", "12"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(polecenie({"konta"}).out, "405  Pensje  kolumna 12\n"));
  ASSERT_EQ(dokument("S 1", "2025-01-10", "700", "7", "5000.00").kod, 0);
  ASSERT_EQ(dokument("L 1", "2025-01-31", "405", "", "1200.00").kod, 0);
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  w = polecenie({"ksiega", "--miesiac", "1", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "  Wynagrodzenia w gotówce i naturze                                                   1 200,00\n")) << w.out;
  EXPECT_TRUE(ma(w.out, "Koszty B+R")) << w.out;
  EXPECT_FALSE(ma(w.out, "eprezent")) << w.out;
  EXPECT_FALSE(ma(w.out, "Limit")) << w.out;
  EXPECT_EQ(ile(w.out, "PRZYCHÓD"), 1u) << w.out;
  for (const char* wiersz : {"  1. Przychód (kol.9)                                                                 5 000,00\n",
                             "      plus wydatki na zakup towarów handlowych i materiałów (kol.10)                      0,00\n",
                             "      plus wydatki na koszty uboczne zakupu (kol.11)                                      0,00\n",
                             "      plus kwota wydatków (kol.14)                                                    1 200,00\n",
                             "     DOCHÓD                                                                           3 800,00\n"})
    EXPECT_TRUE(ma(w.out, wiersz)) << wiersz << w.out;
  w = polecenie({"ksiega", "--miesiac", "1", "--kompaktowe"});
  EXPECT_TRUE(ma(w.out, "kol. 12       kol. 13       kol. 14       kol. 15       kol. 16")) << w.out;
}

// Revenue never goes outside the book and the register: a column or a rate
// the year does not have is refused naming the allowed ones, whether typed
// or brought by the account, and nothing is saved.
TEST_F(PodatkiRoku, KolumnaLubStawkaSpozaRokuOdmowiona) {
  firma("ryczalt");
  {
    auto folder = FolderFirmy::otworz(katalog);
    Host().ustawOkres(2025, 1);
    OtworzObiektyFirmy();
    // A rate of 20 % (art. 12 ust. 1 pkt 1 of the lump-sum act until 2021), kept on an old account.
    KontoKsiegowe k;
    k.konto = "799";
    k.nazwa = "Usługi dawne";
    k.ksiega = 85;
    PlanKont::zapisz(k, 2025);
    KontekstZbioru kz;
    OTWORZZBIOR("KONTA");
    UstawFiltrSQL("KONTO={1}", {Wartosc("799")});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("KSIEGA", Wartosc(200));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
    ZamknijWszystkieDane();
  }
  const std::string stawki = "Stawki tego roku: 17%, 15%, 14%, 12,5%, 12%, 10%, 8,5%, 5,5%, 3% i 2%.";
  struct {
    std::string konto, ksiega, blad;
  } przypadki[] = {
      {"707", "20", "Pole KSIEGA: stawki ryczałtu 20% nie ma w roku 2025. " + stawki + "\n"},
      {"707", "7", "Pole KSIEGA: stawki ryczałtu 7% nie ma w roku 2025. " + stawki + "\n"},
      {"707", "x", "Pole KSIEGA wymaga liczby, podano: \"x\".\n"},
      {"799", "", "Nie zapisano dokumentu. Konto 799 ma stawkę ryczałtu 20%, której nie ma w roku 2025. " + stawki.substr(0, stawki.size() - 1) +
                      ". Wybierz stawkę ryczałtu dokumentu albo popraw konto w planie kont (Kartoteki → Konta).\n"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.konto + " " + p.ksiega);
    Wynik w = dokument("R 1", "2025-01-10", p.konto, p.ksiega, "1000.00");
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, p.blad);
  }
  Wynik w = polecenie({"dodaj-konto", "--konto", "798", "--nazwa", "X", "--ksiega", "20"});
  EXPECT_EQ(w.err, "Opcja --ksiega: stawki ryczałtu 20% nie ma w roku 2025. " + stawki + "\n");
  EXPECT_EQ(polecenie({"dokument", "pokaz", "R 1"}).err, "Nie ma wprowadzonego dokumentu R 1 w roku 2025.\n");
  // The register has rates, not the book's columns.
  w = polecenie({"dokument", "dodaj", "--miesiac", "1", "NAZWA_SKR=KLIENT", "NUMER_DOK=R 2", "DATA=2025-01-10", "KONTO=707", "KOLUMNA=7;100.00"});
  EXPECT_EQ(w.err, "Pole KOLUMNA dotyczy podatkowej księgi przychodów i rozchodów; w ewidencji przychodów podaj stawkę ryczałtu w polu "
                   "KSIEGA.\n");

  // The book refuses its totals and what the form has not.
  katalog = (f / "ksiega").string();
  firma("ksiega");
  const std::string kolumny = "Kwoty księguje się w kolumnach 7, 8, 10, 11, 12, 13 i 16.\n";
  for (const char* k : {"9", "14", "15", "17", "8,5"}) {
    SCOPED_TRACE(k);
    w = dokument("L 1", "2025-01-10", "401", k, "100.00");
    EXPECT_EQ(w.err, std::string("Pole KSIEGA: we wzorze księgi roku 2025 nie księguje się kwot w kolumnie ") + k + ". " + kolumny);
  }
}

// The account's column and the document's agree: a number the year's form
// books amounts in is taken by both doors, any other (a total, the free
// column 15 of 2025, one past the form) by neither, and the message lists
// exactly the numbers taken.
TEST_F(PodatkiRoku, KolumnaKontaIDokumentuJednaRegula) {
  firma("ksiega");
  const std::string kolumny = "Kwoty księguje się w kolumnach 7, 8, 10, 11, 12, 13 i 16.\n";
  const struct {
    const char* numer;
    bool ksiegowana;
  } przypadki[] = {{"7", true},  {"8", true},   {"9", false},  {"10", true}, {"11", true},
                   {"12", true}, {"13", true},  {"14", false}, {"15", false}, {"16", true}, {"17", false}};
  int nr = 0;
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.numer);
    const std::string konto = std::to_string(500 + ++nr);
    Wynik w = polecenie({"dodaj-konto", "--konto", konto, "--nazwa", "K", "--ksiega", p.numer, "--rok", "2025"});
    if (!p.ksiegowana) {
      EXPECT_EQ(w.err, std::string("Opcja --ksiega: we wzorze księgi roku 2025 nie księguje się kwot w kolumnie ") + p.numer + ". " + kolumny);
      continue;
    }
    ASSERT_EQ(w.kod, 0) << w.err;
    w = dokument("D " + konto, "2025-01-10", konto, "", "100.00");
    EXPECT_EQ(w.kod, 0) << w.err;
  }
}

// One income: a sale of 2 000 + 460 and a car's running costs of 1 000 +
// 230 of which 25 % is no tax cost (art. 23 ust. 1 pkt 46a ustawy o PIT):
// the book's sums and the journal's summary of March both say 1 250,00.
TEST_F(PodatkiRoku, ZestawienieDziennikaIDochodKsiegiJednakowe) {
  Wynik w = uruchom({"nowa-firma", "--katalog", katalog, "--nazwa", "Firma", "--opodatkowanie", "ksiega", "--vat", "miesiecznie", "--rok", "2025",
                     "--miesiac", "3"});
  ZamknijWszystkieDane();
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(polecenie({"dodaj-kontrahenta", "--nazwa", "KLIENT"}).kod, 0);
  w = polecenie({"dokument", "dodaj", "NAZWA_SKR=KLIENT", "NUMER_DOK=FZ 1", "DATA=2025-03-05", "KONTO=401", "REJESTR=5", "BEZKUP_P=25",
                 "STAWKA=23;1000.00;230.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = polecenie({"dokument", "dodaj", "NAZWA_SKR=KLIENT", "NUMER_DOK=FS 1", "DATA=2025-03-10", "KONTO=700", "REJESTR=1", "STAWKA=23;2000.00;460.00"});
  ASSERT_EQ(w.kod, 0) << w.err;
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  w = polecenie({"ksiega", "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "     DOCHÓD                                                                           1 250,00\n")) << w.out;
  w = polecenie({"dziennik", "zestawienie", "MIES_KS=3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "Przychód             2 460,00      2 000,00        460,00\n")) << w.out;
  EXPECT_TRUE(ma(w.out, "Koszty               1 230,00        750,00        230,00\n")) << w.out;
  EXPECT_TRUE(ma(w.out, "Dochód               1 230,00      1 250,00        230,00\n")) << w.out;
}

// Without an event date the lump-sum register keeps the day of the sale
// (ustawa o PIT, art. 14 ust. 1c, through art. 6 ust. 1a of the lump-sum
// act), so a range ending on the 12th holds an invoice of the 10th.
TEST_F(PodatkiRoku, DataPrzychoduWZakresieEwidencji) {
  firma("ryczalt");
  ASSERT_EQ(dokument("R 1", "2025-01-10", "707", "8,5", "1000.00").kod, 0);
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  Wynik w = polecenie({"ewidencja-przychodow", "--od", "01.01.2025", "--do", "12.01.2025"});
  EXPECT_TRUE(ma(w.out, "    1  10.01.2025  10.01.2025    R 1 ")) << w.out;
  w = polecenie({"ewidencja-przychodow", "--od", "11.01.2025", "--do", "31.01.2025"});
  EXPECT_TRUE(ma(w.out, "Brak przychodów w tym okresie.\n")) << w.out;
}

// Partners at 60 and 40 % of January's 20 000 zł at 8.5 %, each with their
// own deductions (art. 11 of the lump-sum act): Nowak paid 1000 zł of social
// and 400 zł of health insurance, half of which reduces revenue (art. 11
// ust. 1a): 12000 − 1000 − 200 = 10800 → 918; Kowalski 8000 → 680. Together
// 1598, not 1700 on the whole revenue. Contributions of a person not on the
// partners' file are refused; with no one there the sums say why nothing is
// deducted. A year the company has not made is refused.
TEST_F(PodatkiRoku, WspolnicySkladkiIRokFirmy) {
  firma("ryczalt");
  Wynik w = polecenie({"ryczalt-sumy", "--miesiac", "1"});
  EXPECT_TRUE(ma(w.out, "  Brak odliczeń: nikt w kartotece wspólników nie ma udziału w firmie, także właściciel firmy jednoosobowej "
                        "(Kartoteki → Wspólnicy)")) << w.out;
  const std::vector<std::string> skladki = {"ryczalt-skladki", "--pesel", "44051401359", "--miesiac", "1", "--spoleczne", "1000", "--zdrowotne", "400"};
  w = polecenie(skladki);
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err,
            "Nie zapisano składek. Osoby o numerze PESEL 440514***** nie ma w kartotece wspólników (Kartoteki → Wspólnicy), więc jej składek "
            "nie odlicza się od przychodu. Właściciela firmy jednoosobowej też wpisuje się do tej kartoteki: wspolnik dodaj NAZWISKO=… IMIE=… "
            "PESEL=….\n");
  ASSERT_EQ(polecenie({"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"}).kod, 0);
  ASSERT_EQ(polecenie({"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=90090515836", "UDZIAL=40"}).kod, 0);
  ASSERT_EQ(polecenie(skladki).kod, 0);
  ASSERT_EQ(dokument("R 1", "2025-01-10", "707", "8,5", "20000.00").kod, 0);
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  w = polecenie({"ryczalt-sumy", "--miesiac", "1", "--wspolnik", "wszyscy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  for (const char* wiersz : {"Ryczałt od przychodów ewidencjonowanych 2025, wspólnik: Nowak Anna\n",
                             "Styczeń          12 000,00      1 200,00       10 800,00          918,00        918,00\n",
                             "Ryczałt od przychodów ewidencjonowanych 2025, wspólnik: Kowalski Jan\n",
                             "Styczeń           8 000,00          0,00        8 000,00          680,00        680,00\n",
                             "Ryczałt od przychodów ewidencjonowanych 2025, wszyscy wspólnicy razem\n",
                             "Styczeń          20 000,00      1 200,00       18 800,00        1 598,00      1 598,00\n",
                             "Ryczałt do zapłaty za okres Styczeń (wspólnicy razem): 918,00 + 680,00 = 1 598,00 zł\n"})
    EXPECT_TRUE(ma(w.out, wiersz)) << wiersz << w.out;
  EXPECT_FALSE(ma(w.out, "1 700,00")) << w.out;

  for (const std::vector<std::string>& a : {std::vector<std::string>{"ryczalt-sumy", "--rok", "2031", "--miesiac", "1"},
                                            std::vector<std::string>{"ewidencja-przychodow", "--rok", "2031"}}) {
    SCOPED_TRACE(a[0]);
    w = polecenie(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err,
              "Rok księgowy 2031 nie jest założony w tej firmie (lata w firmie: 2025). Kolejny rok zakłada się w oknie zmiany okresu, od grudnia "
              "ostatniego roku firmy: okres --katalog FOLDER, a w oknie: nacisnij \"Załóż nowy rok\".\n");
    EXPECT_EQ(w.out, "");
  }
}

// Each partner's revenue is their share of the business's (art. 8 ust. 2 of
// the lump-sum act): shares adding up to less leave a part of it with no
// one. A sole partner at 60 % is taxed on the whole 20 000 zł (1 700 zł), and
// the sums say that 40 % is on no partner's card; two at 60 and 30 % owe
// 1 020 + 510 = 1 530 zł, 10 % of the revenue untaxed, and the sums say so.
TEST_F(PodatkiRoku, UdzialyWspolnikowPonizejCalosci) {
  firma("ryczalt");
  ASSERT_EQ(polecenie({"wspolnik", "dodaj", "NAZWISKO=Nowak", "IMIE=Anna", "PESEL=44051401359", "UDZIAL=60"}).kod, 0);
  ASSERT_EQ(dokument("R 1", "2025-01-10", "707", "8,5", "20000.00").kod, 0);
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  Wynik w = polecenie({"ryczalt-sumy", "--miesiac", "1", "--wspolnik", "wszyscy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "Ryczałt do zapłaty za okres Styczeń: 1 700,00 zł\n")) << w.out;
  EXPECT_TRUE(ma(w.out, "\nUdziały wspólników w kartotece wspólników (Kartoteki → Wspólnicy) sumują się w miesiącu 01.2025 do 60%: 40% "
                        "przychodu firmy nie jest przypisane żadnemu wspólnikowi (art. 8 ust. 2 ustawy o zryczałtowanym podatku dochodowym). "
                        "Ryczałt policzono tak, jakby jedyny wspólnik miał cały udział.\n"))
      << w.out;
  ASSERT_EQ(polecenie({"wspolnik", "dodaj", "NAZWISKO=Kowalski", "IMIE=Jan", "PESEL=90090515836", "UDZIAL=30"}).kod, 0);
  w = polecenie({"ryczalt-sumy", "--miesiac", "1", "--wspolnik", "wszyscy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "Ryczałt do zapłaty za okres Styczeń (wspólnicy razem): 1 020,00 + 510,00 = 1 530,00 zł\n")) << w.out;
  EXPECT_TRUE(ma(w.out, "\nUdziały wspólników w kartotece wspólników (Kartoteki → Wspólnicy) sumują się w miesiącu 01.2025 do 90%: 10% "
                        "przychodu firmy nie jest przypisane żadnemu wspólnikowi (art. 8 ust. 2 ustawy o zryczałtowanym podatku dochodowym).\n"))
      << w.out;
}

// A rental revenue account marked from the command line: its revenue is
// taxed at 8,5 % up to 100 000 zł a year and at 12,5 % above (art. 12 ust. 1
// pkt 3 lit. a of the lump-sum act), so 120 000 zł of January's rent owes
// 8 500 + 2 500 = 11 000 zł, in a company made with no setting of it: the
// act leaves no choice.
TEST_F(PodatkiRoku, KontoNajmuZWierszaPolecen) {
  firma("ryczalt");
  Wynik w = polecenie({"dodaj-konto", "--konto", "750", "--nazwa", "Najem", "--ksiega", "8,5", "--najem", "dzierżawa"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Opcja --najem przyjmuje wartość przychod, koszt, prywatny albo nie, podano: \"dzierżawa\".\n");
  ASSERT_EQ(polecenie({"dodaj-konto", "--konto", "750", "--nazwa", "Najem", "--ksiega", "8,5", "--najem", "przychod"}).kod, 0);
  EXPECT_TRUE(ma(polecenie({"konta"}).out, "750  Najem  stawka 8,5%  najem: przychód\n")) << polecenie({"konta"}).out;
  ASSERT_EQ(dokument("N 1", "2025-01-10", "750", "", "60000.00").kod, 0);
  ASSERT_EQ(dokument("N 2", "2025-01-20", "750", "", "60000.00").kod, 0);
  ASSERT_EQ(polecenie({"dokument", "ksieguj", "--wszystkie"}).kod, 0);
  w = polecenie({"ryczalt-sumy", "--miesiac", "1"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_TRUE(ma(w.out, "Ryczałt do zapłaty za okres Styczeń: 11 000,00 zł\n")) << w.out;
}
}  // namespace
