// The command that prints a VAT register, on each storage: a small March of
// posted documents, its sales, purchase and SME registers with their totals
// per rate, and the usage errors with their exact texts.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/runtime/Tekst.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace {
using wsparcie::Wynik;
using wsparcie::uruchom;

using wsparcie::L;

// Founds a fresh company for each test on the storage given as the parameter and writes its
// documents straight into the journal. The order matters in every test that adds data: write,
// close all data, then run the command, which opens the data for itself and whose printed text is
// compared.
class PolecenieRejestrVat : public ::testing::TestWithParam<RodzajDanych> {
 protected:
  // Called from the constructor because googletest does not enter SetUp once a test is skipped
  // here, and SetUp would already ask for a server.
  PolecenieRejestrVat() { pominBezSerwera(); }
  // A void function of its own, since googletest macros that skip by returning cannot stand
  // directly in a constructor.
  void pominBezSerwera() {
    if (GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
  // The documents written here are the ground for every figure expected below, so a change to one
  // of them moves the totals of several tests.
  void SetUp() override {
    k_ = (f_ / "firma").string();
    // With no storage option added the company is founded on the default, SQL; the two lines below
    // add the option of the other storages.
    std::vector<std::string> nowa = {"nowa-firma", "--katalog", k_, "--nazwa", "Test", "--rok", "2024", "--miesiac", "3"};
    if (GetParam() == RodzajDanych::DBF) nowa.push_back("--dbf");
    // The connection comes from pg_, a member, so that the database is still there for the
    // commands run in the test body.
    if (GetParam() == RodzajDanych::PostgreSQL) nowa.insert(nowa.end(), {"--postgresql", PolaczenieTestowe(GetParam(), pg_)});
    ASSERT_EQ(uruchom(nowa).kod, 0);
    // Written for 2024, the year of all the documents.
    BiezacaFirma()->zapisz("VAT_JPK", Wartosc(true), 2024);
    // The SME register converts the whole year at this rate. Four złoty to the euro keeps the
    // expected figures easy to check: 1 000 zł is 250 EUR.
    Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 1, 2), "", L("4")}});
    // After the date come the register, 1 for sales and 5 for purchases, the invoice type, the net
    // and VAT at the basic rate, and the net at 0%. The types set apart a domestic document (0), a
    // supply within the Community (2) and an import of services (5), which counts both as a
    // purchase and for output VAT.
    dokument("FS 1/03", Data(2024, 3, 5), 1, 0, "1000", "230", "0");
    dokument("FS 2/03", Data(2024, 3, 8), 1, 2, "0", "0", "500");
    dokument("FZ 7/03", Data(2024, 3, 9), 5, 0, "200", "46", "0");
    dokument("IU 1/03", Data(2024, 3, 11), 5, 5, "100", "23", "0");
    // Booked in April to show that a March register leaves it out, while the second quarter and
    // the whole year take it in.
    dokument("FS 1/04", Data(2024, 4, 2), 1, 0, "10", "2.30", "0");
    // The helper leaves the company open in this process; closing it makes the commands read what
    // has been stored.
    ZamknijWszystkieDane();
  }
  // Runs before the members are destroyed, so no data is open when the temporary folder and the
  // test database go.
  void TearDown() override { ZamknijWszystkieDane(); }
  // Appends one journal row directly, without the checks of the command that adds documents. The
  // booking month, the VAT month and year and the date of receipt all follow from the one date, so
  // a document lies wholly in one period.
  void dokument(const char* numer, const Data& d, int rejestr, int typ, const char* netto, const char* vat, const char* netto0) {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    // A failed assertion leaves this helper alone, not the test that called it; the caller would
    // go on with a document missing.
    ASSERT_TRUE(RECAPPEND());
    // Built from the document number, so two documents with different numbers get different
    // identifiers.
    FieldPut("UID", std::string("U-") + numer);
    FieldPut("NUMER_DOK", numer);
    FieldPut("NAZWA_SKR", "ALFA");
    FieldPut("NIP_KOD", "PL");
    FieldPut("NIP", "5260250995");
    FieldPut("DATA", d);
    FieldPut("MIES_KS", d.miesiac());
    FieldPut("MIES_VAT", d.miesiac());
    FieldPut("ROK_VAT", d.rok());
    FieldPut("DATA_OTRZ", d);
    FieldPut("REJESTR", rejestr);
    FieldPut("TYP_FAKT", typ);
    FieldPut("NETTO22", L(netto));
    FieldPut("VAT22", L(vat));
    FieldPut("NETTO0", L(netto0));
    // The gross must agree with its parts: 1 000 + 230 + 0 = 1 230 for FS 1/03. The sums by
    // register show it in a column of its own.
    FieldPut("BRUTTO", L(netto) + L(vat) + L(netto0));
    // The row is released and committed before the set is closed, so the commands find it complete
    // and not locked.
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // Declared before the folder, and so destroyed after it.
  std::optional<BazaTestowaPostgreSQL> pg_;
  FolderTymczasowy f_;
  std::string k_;
  DialogiSkryptowe dialogi_;
};

TEST_P(PolecenieRejestrVat, SprzedazIZakupyMiesiacaZSumamiWedlugStawek) {
  // March's sales: the purchase of imported services carries output VAT too;
  // the domestic purchase and April's sale stay out. Rows are numbered by
  // their place in the list, as the register's window numbers them.
  Wynik w = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The 23% line joins the sale and the imported service: 1 000 + 100 = 1 100 net and 230 + 23 =
  // 253 VAT. With 500 at 0% the net is 1 600, and 1 600 + 253 = 1 853 gross. A rate without
  // documents has no line.
  EXPECT_EQ(w.out,
            "Ewidencja VAT sprzedaży od 01.03.2024 do 31.03.2024\n"
            "    1  05.03.2024  FS 1/03              ALFA             PL5260250995  netto      1 000,00  VAT        230,00  JPK sprzedaż\n"
            "    2  08.03.2024  FS 2/03              ALFA             PL5260250995  netto        500,00  VAT          0,00  JPK sprzedaż\n"
            "    3  11.03.2024  IU 1/03              ALFA             PL5260250995  netto        100,00  VAT         23,00  JPK sprzedaż  JPK zakup\n"
            "Suma według stawek:\n"
            "  0%     netto        500,00  VAT          0,00\n"
            "  23%    netto      1 100,00  VAT        253,00\n"
            "  Razem  netto      1 600,00  VAT        253,00  brutto      1 853,00\n");
  // Dates are accepted as year-month-day too, and printed day first. The range reaches into April,
  // yet April's document is a sale and stays out.
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--od", "2024-03-01", "--do", "2024-04-30"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The imported service appears a second time, now for its input VAT: 200 + 100 = 300 net, 46 +
  // 23 = 69 VAT.
  EXPECT_EQ(w.out,
            "Ewidencja VAT zakupów od 01.03.2024 do 30.04.2024\n"
            "    1  09.03.2024  FZ 7/03              ALFA             PL5260250995  netto        200,00  VAT         46,00  JPK zakup\n"
            "    2  11.03.2024  IU 1/03              ALFA             PL5260250995  netto        100,00  VAT         23,00  JPK sprzedaż  JPK zakup\n"
            "Suma według stawek:\n"
            "  23%    netto        300,00  VAT         69,00\n"
            "  Razem  netto        300,00  VAT         69,00  brutto        369,00\n");
  // A quarterly payer asks for the quarter of the accounting year: April's sale is the second's.
  w = uruchom({"rejestr-vat", "sprzedaz", "--katalog", k_, "--kwartal", "2"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The quarter is printed as its full range of dates, though its one document is of April.
  // Numbering starts again at 1 in every list.
  EXPECT_EQ(w.out,
            "Ewidencja VAT sprzedaży od 01.04.2024 do 30.06.2024\n"
            "    1  02.04.2024  FS 1/04              ALFA             PL5260250995  netto         10,00  VAT          2,30  JPK sprzedaż\n"
            "Suma według stawek:\n"
            "  23%    netto         10,00  VAT          2,30\n"
            "  Razem  netto         10,00  VAT          2,30  brutto         12,30\n");
  w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--od", "2024-05-01", "--do", "2024-05-31"});
  // An empty register is no error: it says so in place of the rows and still ends with the total
  // line, all zeros.
  EXPECT_EQ(w.out, "Ewidencja VAT zakupów od 01.05.2024 do 31.05.2024\nEwidencja nie zawiera dokumentów.\nSuma według stawek:\n"
                   "  Razem  netto          0,00  VAT          0,00  brutto          0,00\n");
}

// A car's fuel whose input VAT is deducted in half (art. 86a ust. 1 ustawy o
// VAT): the register's net is the invoice's, as JPK_VAT states it, its VAT the
// half deducted, the other half apart "bez odliczeń", so that net, VAT and
// that make the gross, in the list, its sums by rate and the sums by register
// alike. March's purchases: 200 + 46, 100 + 23 and the fuel 200 + 46 of which 23.
TEST_P(PolecenieRejestrVat, PolowaVatuSamochoduObokNetto) {
  // SetUp has closed all data, so the host is pointed at the company's folder again before the
  // journal is written to directly.
  Host().ustawKatalogKorzenia(k_);
  // Added as an ordinary purchase first, because the helper has no parameter for the part not
  // deducted; the block below then changes the stored row.
  dokument("FZ 8/03", Data(2024, 3, 20), 5, 0, "200", "46", "0");
  {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    // Narrows the journal to the one new document. The number is passed as a parameter of the
    // condition and not pasted into its text.
    UstawFiltrSQL("NUMER_DOK={1}", {Wartosc("FZ 8/03")});
    // Puts the pointer on the row the filter let through, so that the lock and the change that
    // follow concern that document.
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    // Half is not deducted: of the 46 VAT, 23 goes to the VAT column and 23 to the column "bez
    // odliczeń". The net stays 200.
    FieldPut("BEZODL_P", L("50"));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // The change was made in this process; the command must open the data afresh to see it.
  ZamknijWszystkieDane();
  Wynik w = uruchom({"rejestr-vat", "zakup", "--katalog", k_, "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("FZ 8/03              ALFA             PL5260250995  netto        200,00  VAT         23,00  JPK zakup\n"), std::string::npos)
      << w.out;
  // Net 200 + 100 + 200 = 500 and VAT 46 + 23 + 23 = 92; with the 23 not deducted, 500 + 92 + 23 =
  // 615 gross, the same as the three invoices' 246 + 123 + 246.
  EXPECT_NE(w.out.find("  Razem  netto        500,00  VAT         92,00  bez odliczeń         23,00  brutto        615,00\n"), std::string::npos)
      << w.out;
  // Writes an amount as the sums table does: two decimals, a decimal comma and grouped thousands,
  // set to the right in 14 places. "615" becomes "615,00" with eight blanks before it.
  auto kw = [](const char* x) { return PadL(Liczba::z(x).format(2, true, ','), 14); };
  // The same figures once more in the sums by register, in that table's order: gross, net, VAT,
  // not deducted, exempt.
  EXPECT_NE(w.out.find("  " + PadR("Zakup pozostały - sprzedaż opodatkowana", 72) + kw("615") + kw("500") + kw("92") + kw("23") + kw("0") + "\n"),
            std::string::npos)
      << w.out;
}

// The SME register of the year: złoty at the ECB rate of 2 January 2024 (4 zł for a euro).
TEST_P(PolecenieRejestrVat, RejestrSmeZObrotemWEuro) {
  Wynik w = uruchom({"rejestr-vat", "sme", "--katalog", k_, "--rok", "2024"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // Only the net of the sales counts as turnover; the imported service, listed among the sales of
  // the VAT register, is absent here. At 4 zł: 1 000 / 4 = 250, 500 / 4 = 125 and 10 / 4 = 2,50,
  // which add up to 377,50.
  EXPECT_EQ(w.out,
            "Ewidencja SME od 01.01.2024 do 31.12.2024\n"
            "    1  05.03.2024  FS 1/03              ALFA             PL5260250995       1 000,00 PLN  EUR        250,00  narastająco        250,00\n"
            "    2  08.03.2024  FS 2/03              ALFA             PL5260250995         500,00 PLN  EUR        125,00  narastająco        375,00\n"
            "    3  02.04.2024  FS 1/04              ALFA             PL5260250995          10,00 PLN  EUR          2,50  narastająco        377,50\n"
            "Obrót w EUR: 377,50\n");
}

// Both registers of March with their sums by register, against hand figures.
TEST_P(PolecenieRejestrVat, ObaRejestryZSumamiWedlugRejestrow) {
  Wynik w = uruchom({"rejestr-vat", "wszystkie", "--katalog", k_, "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The amounts are given as plain numbers and laid out by the code, so the expected table can be
  // read without counting blanks.
  auto kw = [](const char* x) { return PadL(Liczba::z(x).format(2, true, ','), 14); };
  // Brutto, netto, VAT, the amount not deducted, exempt sales.
  auto linia = [&](const std::string& etykieta, const char* b, const char* n, const char* v, const char* zw = "0") {
    // No document here has undeducted VAT, so that column is a fixed zero; the exempt column is
    // zero unless given.
    return "  " + PadR(etykieta, 72) + kw(b) + kw(n) + kw(v) + kw("0") + kw(zw) + "\n";
  };
  // A line of the last table has three amounts, and there they mean taxed, mixed and not deducted
  // VAT, in the order of that table's heading.
  auto naliczony = [&](const std::string& etykieta, const char* b, const char* n, const char* v) {
    return "  " + PadR(etykieta, 72) + kw(b) + kw(n) + kw(v) + "\n";
  };
  // The sales line is 1 500 net here and not 1 600: this table counts the imported service among
  // the taxed purchases, 200 + 100 = 300. The same 123 gross is seen again under "Import usług"
  // and its line for art. 28b, so the lines overlap and are not meant to be added up.
  std::string sumy = "Sumy rejestrów:" + PadL("brutto", 74) + PadL("netto", 14) + PadL("VAT", 14) + PadL("bez odliczeń", 14) +
                     PadL("zwolnione", 14) + "\n" +
                     linia("Sprzedaż", "1730", "1500", "230") + linia("- Krajowa dostawa towarów i usług", "1230", "1000", "230") +
                     linia("- Wewnątrzwspólnotowa dostawa towarów", "500", "500", "0") + linia("- Eksport towarów", "0", "0", "0") +
                     linia("- Dostawa towarów i usług poza terytorium kraju", "0", "0", "0") +
                     linia("- W tym świadczenie usług, o których mowa w art.100 ust.1 pkt 4 ustawy", "0", "0", "0") +
                     linia("2-7 - Opodatkowane nabycie", "369", "300", "69") + linia("- Krajowe nabycie towarów i usług", "246", "200", "46") +
                     linia("- Wewnątrzwspólnotowe nabycie towarów i usług", "0", "0", "0") +
                     linia("- Wewnątrzwspólnotowe nabycie środków transportu", "0", "0", "0") +
                     linia("- Wewnątrzwspólnotowe nabycie paliw silnikowych", "0", "0", "0") +
                     linia("- Podatnikiem jest nabywca art 17 ust 1. p.5", "0", "0", "0") + linia("- Import towarów", "0", "0", "0") +
                     linia("- Import usług", "123", "100", "23") + linia("- Import usług zgodnie z art 28b ustawy", "123", "100", "23") +
                     linia("Zakup środków trwałych - sprzedaż opodatkowana", "0", "0", "0") +
                     linia("Zakup środków trwałych - sprzedaż opodatkowana i zwolniona", "0", "0", "0") +
                     linia("Zakup środków trwałych - sprzedaż zwolniona", "0", "0", "0") +
                     linia("Zakup pozostały - sprzedaż opodatkowana", "369", "300", "69") +
                     linia("Zakup pozostały - sprzedaż opodatkowana i zwolniona", "0", "0", "0") +
                     linia("Zakup pozostały - sprzedaż zwolniona", "0", "0", "0") + "VAT naliczony:" + PadL("opodatkowane", 75) +
                     PadL("mieszane", 14) + PadL("nieodliczony", 14) + "\n" + naliczony("zaliczanych u podatnika do środków trwałych", "0", "0", "0") +
                     naliczony("pozostałych", "69", "0", "0") + "Nieodliczony VAT do zaksięgowania: 0,00\n";
  const std::string poczatek = "Rejestry VAT od 01.03.2024 do 31.03.2024\n";
  // The heading and the closing sums are compared; the rows between them are left to the tests of
  // the single registers.
  EXPECT_EQ(w.out.substr(0, poczatek.size()), poczatek);
  // Output and input VAT are summed apart (the imported service is in both).
  EXPECT_NE(w.out.find("Suma według stawek – sprzedaż (VAT należny):\n"
                       "  0%     netto        500,00  VAT          0,00\n"
                       "  23%    netto      1 100,00  VAT        253,00\n"
                       "  Razem  netto      1 600,00  VAT        253,00  brutto      1 853,00\n"
                       "Suma według stawek – zakupy (VAT naliczony):\n"
                       "  23%    netto        300,00  VAT         69,00\n"
                       "  Razem  netto        300,00  VAT         69,00  brutto        369,00\n" +
                       sumy),
            std::string::npos)
      << w.out;
}

// An exempt sale (art. 43 ustawy o VAT) is a sale of the month all the same:
// its net shows in the sales lines' own column, and in the sales sums by rate.
TEST_P(PolecenieRejestrVat, SprzedazZwolnionaWSumachRejestrow) {
  // The host is directed to the company once more, since SetUp ended by closing everything.
  Host().ustawKatalogKorzenia(k_);
  {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    // Filled field by field because the shared helper cannot set an exempt net. A failed append
    // ends the test here.
    ASSERT_TRUE(RECAPPEND());
    FieldPut("UID", std::string("U-ZW 1/03"));
    FieldPut("NUMER_DOK", "ZW 1/03");
    FieldPut("NAZWA_SKR", "ALFA");
    FieldPut("DATA", Data(2024, 3, 12));
    FieldPut("MIES_KS", 3);
    FieldPut("MIES_VAT", 3);
    FieldPut("ROK_VAT", 2024);
    FieldPut("REJESTR", 1);
    // Exempt sales have a field of their own apart from the nets at the tax rates; with no VAT on
    // them the gross is the same 300.
    FieldPut("NETTOZWOL", L("300"));
    FieldPut("BRUTTO", L("300"));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  Wynik w = uruchom({"rejestr-vat", "wszystkie", "--katalog", k_, "--miesiac", "3", "--sumy"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("ZW 1/03"), std::string::npos) << w.out;
  // Among the sums by rate, exempt sales form a line of their own marked "zw.", with zero VAT.
  EXPECT_NE(w.out.find("  zw.    netto        300,00  VAT          0,00\n"), std::string::npos) << w.out;
  auto kw = [](const char* x) { return PadL(Liczba::z(x).format(2, true, ','), 14); };
  // The 300 appears in the last column alone: gross 1 730, net 1 500 and VAT 230 are what they
  // were without the exempt sale.
  EXPECT_NE(w.out.find("  " + PadR("Sprzedaż", 72) + kw("1730") + kw("1500") + kw("230") + kw("0") + kw("300") + "\n"), std::string::npos)
      << w.out;
  // The exempt sale is a domestic one, so the 300 is repeated on this line and its other amounts
  // do not move either.
  EXPECT_NE(w.out.find("  " + PadR("- Krajowa dostawa towarów i usług", 72) + kw("1230") + kw("1000") + kw("230") + kw("0") + kw("300") + "\n"),
            std::string::npos)
      << w.out;
}

// The registers and their sums printed: the list first, the sums beside it.
TEST_P(PolecenieRejestrVat, ObaRejestryZSumamiDoPdf) {
  // One file name is given, but two printouts are made. The list takes the name as it is, and the
  // sums take it with "-2" before the extension.
  const std::string pdf = (f_ / "vat.pdf").string();
  Wynik w = uruchom({"rejestr-vat", "wszystkie", "--katalog", k_, "--miesiac", "3", "--sumy", "--pdf", pdf});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano wydruk: " + pdf + " (stron: 1).\n"), std::string::npos) << w.out;
  const std::string sumy = (f_ / "vat-2.pdf").string();
  EXPECT_NE(w.out.find("Zapisano wydruk: " + sumy + " (stron: 2).\n"), std::string::npos) << w.out;
  // The text is taken back out of both files, so the test shows that the figures were printed,
  // whatever their place on the page.
  const std::string lista = wsparcie::tekstPdf(pdf), zestawienie = wsparcie::tekstPdf(sumy);
  // Sales and purchases summed apart: 1 600,00 + 253,00 = 1 853,00 and 300,00 + 69,00 = 369,00.
  for (const char* x : {"Rejestry VAT od 01.03.2024 do 31.03.2024", "ALFA", "PL5260250995", "Suma według stawek", "1 600,00", "1 853,00",
                        "369,00"})
    EXPECT_NE(lista.find(x), std::string::npos) << x << "\n" << lista;
  // Looks for one or two entries of every part of the sums table, down to its last section, so a
  // printout cut short would be noticed.
  for (const char* x : {"Sumy", "Krajowa dostawa towarów i usług", "1 730,00", "Import usług", "VAT naliczony", "pozostałych", "69,00"})
    EXPECT_NE(zestawienie.find(x), std::string::npos) << x << "\n" << zestawienie;
}

// A year of taxed sales only: the share is 100 and nothing is to be corrected.
// A company that was no VAT payer that year deducted nothing: it is told so,
// and nothing is computed.
TEST_P(PolecenieRejestrVat, KorektaRocznaRoku) {
  // The forecast share stored here is printed as 80,00%. It differs from the real share on
  // purpose, so that the two lines of the report cannot be mistaken for each other.
  BiezacaFirma()->zapisz("WSP_SPVAT", Wartosc(80), 2024);
  BiezacaFirma()->zapisz("WSP_SPVATA", Wartosc(100), 2024);
  ZamknijWszystkieDane();
  // The company was founded without the VAT option, so the first run must be refused although the
  // shares are in place.
  Wynik w = uruchom({"korekta-roczna-vat", "2024", "--katalog", k_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Firma nie była czynnym podatnikiem VAT w roku 2024: nie odliczała podatku naliczonego, więc roczna korekta za ten rok jej "
                   "nie dotyczy.\n");
  // The refusal comes before any line of the report is printed.
  EXPECT_EQ(w.out, "");
  Host().ustawKatalogKorzenia(k_);
  // Nothing but the VAT setting of 2024 changes between the two runs, so it alone decides whether
  // the report is made.
  BiezacaFirma()->zapisz("VAT", Wartosc(true), 2024);
  ZamknijWszystkieDane();
  w = uruchom({"korekta-roczna-vat", "2024", "--katalog", k_});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The sales are 1 000 + 500 + 10 = 1 510, all of them taxed, hence 100,00%. The input VAT is 46
  // + 23 = 69,00 and stays deductible in full, so the correction is 0,00 in spite of the forecast
  // of 80%.
  EXPECT_EQ(w.out,
            "Roczna korekta podatku naliczonego za rok 2024\n"
            "  Prognozowany udział sprzedaży opodatkowanej w sprzedaży ogółem  80,00%\n"
            "  Rzeczywista sprzedaż opodatkowana                               1 510,00\n"
            "  Rzeczywista sprzedaż ogółem                                     1 510,00\n"
            "  Rzeczywisty udział sprzedaży opodatkowanej w sprzedaży ogółem   100,00%\n"
            "  VAT naliczony od nabycia środków trwałych                       0,00\n"
            "  Skorygowany VAT do naliczenia od nabyć środków trwałych         0,00\n"
            "  Korekta podatku naliczonego od nabycia środków trwałych         0,00\n"
            "  VAT naliczony od pozostałych nabyć                              69,00\n"
            "  Skorygowany VAT do naliczenia od pozostałych nabyć              69,00\n"
            "  Korekta podatku naliczonego od pozostałych nabyć                0,00\n");
  // A year of two digits is not completed to 2024; it is answered with the usage line.
  w = uruchom({"korekta-roczna-vat", "24", "--katalog", k_});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Użycie: korekta-roczna-vat ROK --katalog FOLDER."), std::string::npos) << w.err;
}

// The OSS list of the first quarter in euro, its rates set to the ECB rate
// of the quarter's last day (published on 2 April), then the simplified
// register of March with its running total.
TEST_P(PolecenieRejestrVat, ListyOssIUproszczona) {
  {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    ASSERT_TRUE(RECAPPEND());
    // The document keeps its amounts in złoty with an old euro rate of 4,40. The foreign VAT,
    // 163,40 on 860, sits in the same fields as the domestic basic rate; type 11 is what brings
    // the row into the OSS list, as a supply of goods.
    for (auto [n, v] : std::initializer_list<std::pair<const char*, Wartosc>>{
             {"UID", Wartosc("U-OSS")}, {"NUMER_DOK", Wartosc("OSS 1/03")}, {"NAZWA_SKR", Wartosc("KUNDE")}, {"KRAJ", Wartosc("DE")},
             {"DATA", Wartosc(Data(2024, 3, 20))}, {"MIES_KS", Wartosc(3)}, {"MIES_VAT", Wartosc(3)}, {"ROK_VAT", Wartosc(2024)},
             {"REJESTR", Wartosc(1)}, {"TYP_FAKT", Wartosc(11)}, {"WALUTA", Wartosc("PLN")}, {"KURS_EUR", Wartosc(L("4.40"))},
             {"NETTO22", Wartosc(L("860"))}, {"VAT22", Wartosc(L("163.40"))}, {"BRUTTO", Wartosc(L("1023.40"))}})
      FieldPut(n, v);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // Chosen to divide evenly: 860 / 4,30 = 200, 163,40 / 4,30 = 38 and 1 023,40 / 4,30 = 238. With
  // the rate of 4,40 still in use the list would show a net of 195,45.
  Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 4, 2), "", L("4.30")}});
  ZamknijWszystkieDane();
  Wynik w = uruchom({"rejestr-vat", "oss", "--katalog", k_, "--kwartal", "1", "--aktualizuj-kurs"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The update is reported before the list, and the list already uses the new rate. The sales
  // entered by SetUp are no OSS documents and do not appear.
  EXPECT_EQ(w.out,
            "Zaktualizowano kurs dla 1 dokumentów\n"
            "Ewidencja VAT OSS na I kwartał\n"
            "Lp | Numer dokumentu | Data wystawienia | Rodzaj dostaw | Korekta | Kod | NIP | Kraj | Kontrahent | Nazwa kontrahenta | "
            "Adres kontrahenta | Brutto [EUR] | Netto [EUR] | VAT [EUR] | Kurs EUR\n"
            "1 | OSS 1/03 | 20.03.2024 | Dostawa towarów |  |  |  | DE | KUNDE |  |  | 238,00 | 200,00 | 38,00 | 4,3000\n"
            "Razem: Brutto [EUR] 238,00, Netto [EUR] 200,00, VAT [EUR] 38,00\n");
  w = uruchom({"rejestr-vat", "oss", "--katalog", k_, "--kwartal", "1", "--aktualizuj-kurs"});
  // The second run finds nothing to change, which shows that the first one stored the rate and did
  // not merely use it for printing. The list after the first line is not compared again.
  EXPECT_EQ(w.out.substr(0, w.out.find('\n')), "Wszystkie kursy są aktualne");
  // The printout of the list, as its "Drukuj" button makes it.
  const std::string pdf = (f_ / "oss.pdf").string();
  w = uruchom({"rejestr-vat", "oss", "--katalog", k_, "--kwartal", "1", "--drukuj", "--pdf", pdf});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_NE(w.out.find("Zapisano wydruk: " + pdf + " (stron: 1).\n"), std::string::npos) << w.out;
  w = uruchom({"rejestr-vat", "uproszczona", "--katalog", k_, "--miesiac", "3"});
  ASSERT_EQ(w.kod, 0) << w.err;
  // None of the documents of March belongs to the simplified register, so the heading and the
  // columns are followed by the empty notice, with no line of sums.
  EXPECT_EQ(w.out, "Ewidencja uproszczona dla celów podatku VAT na marzec\n"
                   "Lp | Data zdarzenia gospodarczego | Kontrahent | Numer dokumentu | Data dokumentu | Kwota | Narastająco od początku roku\n"
                   "Ewidencja nie zawiera dokumentów.\n");
}

// One text for all the calls whose form is wrong; a change to the command's options has to be
// repeated here.
const std::string kUzycie =
    "Użycie: rejestr-vat sprzedaz|zakup|wszystkie|sme|oss|ioss|uproszczona --katalog FOLDER [--rok R] [--miesiac M | --kwartal K | --od "
    "DD.MM.RRRR --do DD.MM.RRRR] [--sumy] [--aktualizuj-kurs] [--drukuj].";

TEST_P(PolecenieRejestrVat, BledneWywolania) {
  // Two kinds of mistakes: a wrong form, such as an unknown register, two periods at once or half
  // of a date range, is answered with the usage line, while a well-formed option with a bad value
  // gets a message of its own. Quarters 0 and 5 are the nearest values outside 1-4, and 31.02.2024
  // looks like a date but names no day.
  struct {
    std::vector<std::string> a;
    std::string blad;
  } przypadki[] = {
      {{"rejestr-vat", "--katalog", k_}, kUzycie},
      {{"rejestr-vat", "vat", "--katalog", k_}, kUzycie},
      {{"rejestr-vat", "oss", "--katalog", k_, "--od", "2024-03-01", "--do", "2024-03-31"}, kUzycie},
      {{"rejestr-vat", "oss", "--katalog", k_, "--kwartal", "5"}, "Opcja --kwartal wymaga numeru kwartału 1-4, podano: \"5\"."},
      {{"rejestr-vat", "ioss", "--katalog", k_, "--kwartal", "1"}, "Ewidencja VAT IOSS jest prowadzona miesięcznie: podaj --miesiac M."},
      {{"rejestr-vat", "sprzedaz", "--katalog", k_, "--aktualizuj-kurs"}, kUzycie},
      {{"rejestr-vat", "sprzedaz", "--katalog", k_, "--kwartal", "1", "--miesiac", "3"}, kUzycie},
      {{"rejestr-vat", "wszystkie", "--katalog", k_, "--kwartal", "0"}, "Opcja --kwartal wymaga numeru kwartału 1-4, podano: \"0\"."},
      {{"rejestr-vat", "sme", "--katalog", k_, "--kwartal", "1", "--aktualizuj-kurs"},
       "Kurs z ostatniego dnia okresu rozliczeniowego aktualizuje się w ewidencji VAT OSS."},
      {{"rejestr-vat", "sme", "--katalog", k_, "--sumy"}, kUzycie},
      {{"rejestr-vat", "zakup", "--katalog", k_, "--od", "2024-03-01"}, kUzycie},
      {{"rejestr-vat", "zakup", "--katalog", k_, "--od", "31.02.2024", "--do", "2024-03-31"}, "Opcja --od: „31.02.2024” nie jest prawidłową datą – taki dzień nie istnieje."},
      {{"rejestr-vat", "zakup", "--katalog", k_, "--od", "2024-03-31", "--do", "2024-03-01"}, "Data --do jest wcześniejsza niż --od."},
  };
  for (auto& p : przypadki) {
    Wynik w = uruchom(p.a);
    EXPECT_EQ(w.kod, 1);
    // The message is looked for within the error output, so the table holds it without the line
    // end.
    EXPECT_NE(w.err.find(p.blad), std::string::npos) << w.err;
  }
}

// Runs every test of the suite once per storage. The storage's name becomes part of the test name,
// so a failure tells at once which one it concerns.
INSTANTIATE_TEST_SUITE_P(Magazyny, PolecenieRejestrVat, ::testing::Values(RodzajDanych::SQL, RodzajDanych::DBF, RodzajDanych::PostgreSQL),
                         [](const auto& i) { return NazwaMagazynu(i.param); });
}  // namespace
