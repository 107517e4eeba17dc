// The VAT that is not deducted, computed on one record as the entry editor
// does through WirtualnyDokument, and the VAT period services of the record.
#include <gtest/gtest.h>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/OdliczenieVat.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using PolaDowodu = std::vector<std::pair<std::string, Wartosc>>;

class BezOdliczen : public FirmaTestowa {
 protected:
  // A record of the editor's one-record table, current and selected.
  int rekord(const PolaDowodu& pola) {
    int o = OTWORZZBIOR("WPISYT");
    EXPECT_TRUE(RECAPPEND());
    FieldPut("ROK_VAT", 2024);
    FieldPut("MIES_VAT", 3);
    for (auto& [n, w] : pola) FieldPut(n, w);
    return o;
  }
  // The book of March 2024 built silently, selected on its first row.
  static int ksiegaMarca() {
    ParametryKsiegi k;
    k.od = Data(2024, 3, 1);
    k.doDnia = Data(2024, 3, 31);
    k.cicho = true;
    const int o = PodatkowaKsiegaPrzychodowIRozchodow::otworz(k);
    WybierzObszar(o);
    DbGoTop();
    return o;
  }
};

struct PrzypadekOdliczen {
  const char* opis;
  int rejestr;
  const char* wspSpVat;   // FIRMA of 2024: WSP_SPVAT, WSP_SPVATA
  const char* wspSpVatA;
  PolaDowodu wejscie;
  PolaDowodu wynik;  // every other field stays as it was
};

// Register kinds: 2 taxed activities only, 3 both, 4 exempt only.
const PrzypadekOdliczen kPrzypadki[] = {
    {"pełne odliczenie bez procentu: bez zmian", 2, "60", "0",
     {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"KSIEGA", 13}},
     {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"BEZODL", L("0")}, {"VAT_BEZODL", L("0")}, {"VAT_NIEODL", L("0")}}},
    {"przykład: połowa VAT bez odliczenia", 2, "100", "100",
     {{"BEZODL_P", L("50")}, {"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"KSIEGA", 13}},
     {{"NETTO22", L("100")}, {"VAT22", L("11.50")}, {"BEZODL", L("11.50")}, {"VAT_BEZODL", L("11.50")}, {"K_13", L("111.50")},
      {"VAT_NIEODL", L("0")}}},
    {"limit odliczenia przechodzi na następne stawki", 2, "100", "100",
     {{"MAXODL", L("100")}, {"BEZODL_P", L("10")}, {"VAT22", L("80")}, {"VAT12", L("40")}, {"VAT07", L("10")}},
     {{"VAT22", L("72")}, {"VAT12", L("28")}, {"VAT07", L("0")}, {"VAT_BEZODL", L("30")}, {"BEZODL", L("30")}}},
    {"limit bez procentu nie działa", 2, "100", "100",
     {{"MAXODL", L("10")}, {"VAT22", L("80")}},
     {{"VAT22", L("80")}, {"VAT_BEZODL", L("0")}}},
    {"czynności zwolnione: współczynnik 0", 4, "60", "0",
     {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"KSIEGA", 13}},
     {{"NETTO22", L("0")}, {"VAT22", L("0")}, {"VAT_NIEODL", L("23")}, {"BEZODL", L("123")}, {"VAT_BEZODL", L("23")},
      {"K_13", L("123")}}},
    {"czynności mieszane: udział 60 %", 3, "60", "0",
     {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"KSIEGA", 13}},
     {{"NETTO22", L("60")}, {"VAT22", L("13.80")}, {"VAT_NIEODL", L("9.20")}, {"BEZODL", L("49.20")}, {"VAT_BEZODL", L("9.20")},
      {"K_13", L("109.20")}}},
    {"udział 100 % bierze drugi współczynnik", 3, "100", "80",
     {{"NETTO22", L("100")}, {"VAT22", L("23")}},
     {{"NETTO22", L("80")}, {"VAT22", L("18.40")}, {"VAT_NIEODL", L("4.60")}, {"VAT_BEZODL", L("4.60")}}},
    {"drugi współczynnik 100: nieodliczony VAT nie idzie do kolumn", 3, "60", "100",
     {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"K_13", L("100")}, {"KSIEGA", 13}},
     {{"VAT22", L("13.80")}, {"VAT_NIEODL", L("9.20")}, {"K_13", L("100")}}},
    {"rozkład na dwie kolumny, reszta do własnej", 2, "100", "100",
     {{"BEZODL_P", L("100")}, {"VAT22", L("23")}, {"K_10", L("100")}, {"K_13", L("300")}, {"KSIEGA", 13}},
     {{"VAT22", L("0")}, {"K_10", L("105.75")}, {"K_13", L("317.25")}}},
    {"korekta ujemna jak dodatnia", 2, "100", "100",
     {{"BEZODL_P", L("50")}, {"VAT22", L("-23")}, {"K_13", L("-100")}, {"KSIEGA", 13}},
     {{"VAT22", L("-11.50")}, {"VAT_BEZODL", L("-11.50")}, {"K_13", L("-111.50")}}},
    // The second slot has no VAT left after the 40 % share while the limit is
    // already used up: nothing to share, the percent stays, no division by zero.
    {"limit wyczerpany, stawka bez VAT po udziale", 3, "40", "0",
     {{"MAXODL", L("1")}, {"BEZODL_P", L("10")}, {"VAT22", L("10")}, {"VAT12", L("0.01")}},
     {{"VAT22", L("1")}, {"VAT12", L("0")}, {"VAT_NIEODL", L("5.41")}, {"BEZODL", L("9.01")}, {"VAT_BEZODL", L("9.01")}}},
    {"kolumny znoszące się: całość do własnej", 2, "100", "100",
     {{"BEZODL_P", L("100")}, {"VAT22", L("10")}, {"K_10", L("50")}, {"K_13", L("-50")}, {"KSIEGA", 13}},
     {{"K_10", L("50")}, {"K_13", L("-40")}}},
};

TEST_P(BezOdliczen, WirtualnyDokumentNaTabeliPrzypadkow) {
  for (const auto& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    rokFirmy(2024, {{"WSP_SPVAT", L(p.wspSpVat)}, {"WSP_SPVATA", L(p.wspSpVatA)}});
    int o = rekord(p.wejscie);
    FieldPut("REJESTR", p.rejestr);
    // As the editor does: by name, on the selected area.
    ObiektPtr d = KlasaONazwie("WirtualnyDokument").nowy();
    d->wyslij("obliczBezOdliczen");
    EXPECT_EQ(WybranyObszar(), o);
    for (auto& [n, w] : p.wynik) EXPECT_EQ(FieldGet(n).liczbaLub(Liczba(-999)), w.liczba()) << n;
    ZamknijZbior(o);
  }
}

TEST_P(BezOdliczen, ZaokraglenieCzesciOdliczonejOdWybranegoMiesiaca) {
  rokFirmy(2024, {{"BO_NAJVAT", true}, {"BO_NAJVATM", 3}});
  // Half of 0.15: before the month the part not deducted is rounded (0.08,
  // leaving 0.07 deducted); from the month the deducted part is (0.08).
  for (int miesiac : {2, 3}) {
    int o = rekord({{"MIES_VAT", miesiac}, {"BEZODL_P", L("50")}, {"VAT22", L("0.15")}, {"REJESTR", 2}});
    WirtualnyDokument().obliczBezOdliczen();
    EXPECT_EQ(FieldGet("VAT22").liczba(), miesiac < 3 ? L("0.07") : L("0.08")) << miesiac;
    EXPECT_EQ(FieldGet("VAT_BEZODL").liczba(), miesiac < 3 ? L("0.08") : L("0.07")) << miesiac;
    ZamknijZbior(o);
  }
}

TEST_P(BezOdliczen, NettoPomniejszoneTymSamymProcentemGdyFirmaTakChce) {
  // Half of 23 not deducted; with the company's choice the net loses half too.
  for (bool nettoTez : {false, true}) {
    rokFirmy(2024, {{"NETTO_PROC", nettoTez}});
    int o = rekord({{"BEZODL_P", L("50")}, {"NETTO22", L("100")}, {"VAT22", L("23")}, {"REJESTR", 2}});
    WirtualnyDokument().obliczBezOdliczen();
    EXPECT_EQ(FieldGet("NETTO22").liczba(), nettoTez ? L("50") : L("100")) << nettoTez;
    EXPECT_EQ(FieldGet("BEZODL").liczba(), nettoTez ? L("61.50") : L("11.50")) << nettoTez;
    EXPECT_EQ(FieldGet("VAT22").liczba(), L("11.50")) << nettoTez;
    ZamknijZbior(o);
  }
}

// A purchase at two rates for taxed and exempt sales, 60 % deducted, the
// coefficient's part posted by hand (second coefficient 100): the book keeps
// the nets in its cost column, and the row carries the 9.20 + 2.00 to post.
TEST_P(BezOdliczen, KsiegaZostawiaKosztGdyNieodliczonyVatKsiegujeSieRecznie) {
  rokFirmy(2024, {{"PKPIR", true}, {"VAT", true}, {"WSP_SPVAT", L("60")}, {"WSP_SPVATA", L("100")}});
  wpis("DZIENNIK", {{"UID", "U-FZ"}, {"NUMER_DOK", "FZ 1"}, {"DATA", Data(2024, 3, 10)}, {"MIES_KS", 3}, {"DZIEN", 10}, {"DATA_OTRZ", Data(2024, 3, 10)},
                    {"MIES_VAT", 3}, {"ROK_VAT", 2024}, {"REJESTR", 3}, {"KSIEGA", 13}, {"K_13", L("200")}, {"NETTO22", L("100")},
                    {"VAT22", L("23")}, {"NETTO07", L("100")}, {"VAT07", L("5")}, {"BRUTTO", L("228")}});
  const int o = ksiegaMarca();
  ASSERT_FALSE(Eof());
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), "FZ 1");
  EXPECT_EQ(FieldGet("K_13").liczba(), L("200"));
  EXPECT_EQ(FieldGet("VAT_NIEODL").liczba(), L("11.20"));
  EXPECT_EQ(FieldGet("VAT_NIEODA").liczba(), L("11.20"));
  EXPECT_EQ(FieldGet("VAT22").liczba(), L("13.80"));
  EXPECT_EQ(FieldGet("VAT07").liczba(), L("3"));
  ZamknijZbior(o);
}

// The book's figures of such a purchase: the VAT the coefficient leaves is a
// cost once (art. 23 ust. 1 pkt 43 lit. b ustawy o PIT; art. 86 ust. 1 and
// art. 90 ust. 2-3 ustawy o VAT). Posted by hand, it reaches the costs by the
// VAT list's internal document, so the book keeps the net without it, whether
// the entry has book columns or only its own; posted with the register, the
// book holds it. 100 + 23 % and 100 + 5 %, a 60 % share: 9.20 + 2.00 left.
TEST_P(BezOdliczen, KsiegaLiczyNieodliczonyVatRazWKosztach) {
  const struct {
    const char* opis;
    const char* wspSpVat;
    const char* wspSpVatA;
    const char* bezodlP;
    PolaDowodu kolumny;
    const char* k13;
    const char* k14;
    const char* nieodliczonyRecznie;
  } przypadki[] = {
      // Posted by hand: 200.00 in the book, 11.20 by the posting.
      {"ręcznie, kolumna własna", "60", "100", "0", {}, "200.00", "0.00", "11.20"},
      {"ręcznie, kolumny 13 i 14", "60", "100", "0", {{"K_13", L("150")}, {"K_14", L("50")}}, "150.00", "50.00", "11.20"},
      // 50 % not deducted as well: 11.50 + 2.50 are the book's, 4.60 + 1.00 the posting's.
      {"ręcznie, 50 % bez odliczenia", "60", "100", "50", {}, "214.00", "0.00", "5.60"},
      // Posted with the register: the book holds the 11.20 itself.
      {"z rejestrem", "100", "60", "0", {}, "211.20", "0.00", "0.00"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    XQLDELETE("FROM DZIENNIK");
    rokFirmy(2024, {{"PKPIR", true}, {"VAT", true}, {"WSP_SPVAT", L(c.wspSpVat)}, {"WSP_SPVATA", L(c.wspSpVatA)}});
    PolaDowodu pola = {{"UID", Wartosc("U-FZ")}, {"NUMER_DOK", Wartosc("FZ 1")}, {"DATA", Wartosc(Data(2024, 3, 10))}, {"MIES_KS", Wartosc(3)},
                       {"DZIEN", Wartosc(10)}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 10))}, {"MIES_VAT", Wartosc(3)}, {"ROK_VAT", Wartosc(2024)},
                       {"REJESTR", Wartosc(3)}, {"KSIEGA", Wartosc(13)}, {"NETTO22", Wartosc(L("100"))}, {"VAT22", Wartosc(L("23"))},
                       {"NETTO07", Wartosc(L("100"))}, {"VAT07", Wartosc(L("5"))}, {"BRUTTO", Wartosc(L("228"))},
                       {"BEZODL_P", Wartosc(L(c.bezodlP))}};
    pola.insert(pola.end(), c.kolumny.begin(), c.kolumny.end());
    {
      KontekstZbioru k;
      OTWORZZBIOR("DZIENNIK");
      ASSERT_TRUE(RECAPPEND());
      for (auto& [n, w] : pola) FieldPut(n, w);
      RECUNLOCK();
      DbCommit();
      ZamknijZbior();
    }
    const int o = ksiegaMarca();
    ASSERT_FALSE(Eof());
    const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(RekordObszaru(o));
    EXPECT_EQ(wartoscKsiegowa(wpis, 13), L(c.k13));
    EXPECT_EQ(wartoscKsiegowa(wpis, 14), L(c.k14));
    EXPECT_EQ(FieldGet("VAT_NIEODA").liczbaLub(Liczba(0)), L(c.nieodliczonyRecznie));
    ZamknijZbior(o);
  }
}

TEST_P(BezOdliczen, WspolczynnikiZInnychLatIInnegoKatalogu) {
  // No row for the VAT year 2022: the nearest, the earlier first.
  rokFirmy(2021, {{"WSP_SPVAT", L("30")}, {"WSP_SPVATA", L("30")}});
  rokFirmy(2023, {{"WSP_SPVAT", L("70")}, {"WSP_SPVATA", L("70")}});
  int o = rekord({{"REJESTR", 3}});
  WirtualnyDokument w;
  EXPECT_EQ(w.okreslWspSpVAT(2022), Liczba(100));
  EXPECT_EQ(w.okreslWspSpVATA(2022), Liczba(30));
  FieldPut("REJESTR", 4);
  EXPECT_EQ(w.okreslWspSpVATA(2022), Liczba(0));
  rokFirmy(2021, {{"WSP_SPVATA", L("100")}});
  EXPECT_EQ(w.okreslWspSpVATA(2022), Liczba(100));
  // A year whose share was never saved (a new company's row: both empty, no
  // answer about exempt sales) deducts mixed purchases in full, as the
  // share's window shows it; once an answer is saved, its figures hold.
  FieldPut("REJESTR", 3);
  rokFirmy(2024, {{"WSP_SPVAT", L("0")}, {"WSP_SPVATA", L("0")}, {"SP_ZWOL", ""}});
  EXPECT_EQ(w.okreslWspSpVAT(2024), Liczba(100));
  EXPECT_EQ(EwidencjaKsiegowa::wspolczynnikFirmy(2024), Liczba(100));
  rokFirmy(2024, {{"SP_ZWOL", "T"}});
  EXPECT_EQ(w.okreslWspSpVAT(2024), Liczba(0));
  FieldPut("REJESTR", 4);
  // A preset share: for exempt activities only the first coefficient takes it.
  w.wspSpVAT = L("45");
  EXPECT_EQ(w.okreslWspSpVAT(2024), L("45"));
  EXPECT_EQ(w.okreslWspSpVATA(2024), Liczba(0));
  w.wspSpVAT.reset();

  // Another company's folder is read and the current one comes back.
  FolderTymczasowy inna;
  const std::string korzen = Host().zmienna("KatalogKorzenia").tekst();
  const std::string dane = Host().zmienna("KatalogDanych").tekst();
  utworzFirme(inna / "firma");
  {
    Host().ustawKatalogKorzenia(inna / "firma");
    rokFirmy(2024, {{"WSP_SPVAT", L("55")}});
    Host().ustawKatalogKorzenia(korzen);
    Host().ustawZmienna("KatalogDanych", Wartosc(dane));
  }
  FieldPut("REJESTR", 3);
  w.katalogDanych = (inna / "firma").string();
  EXPECT_EQ(w.okreslWspSpVAT(2024), L("55"));
  EXPECT_EQ(w.okreslWspSpVATA(2024), L("0"));
  EXPECT_EQ(Host().zmienna("KatalogKorzenia").tekst(), korzen);
  EXPECT_EQ(Host().zmienna("KatalogDanych").tekst(), dane);
  ZamknijZbior(o);
}

NA_TRZECH_MAGAZYNACH(BezOdliczen);

// ---- the VAT period of a record

class OkresVat : public BezOdliczen {};

struct Okres {
  const char* opis;
  PolaDowodu pola;
  const char* strona;
  int rokKsiegowy;
  int rok, miesiac;
  Data data;
};

const Okres kOkresy[] = {
    {"zapisany rok sprzedaży", {{"ROK_VAT_D", 2024}, {"MIES_VAT_D", 5}, {"ROK_VAT", 2023}, {"MIES_VAT", 4}}, "S", 2024, 2024, 5,
     Data(2024, 5, 1)},
    {"zakup bez własnego roku bierze rok dokumentu", {{"ROK_VAT_D", 2024}, {"ROK_VAT", 2023}, {"MIES_VAT", 4}}, "Z", 2024, 2023, 4,
     Data(2023, 4, 1)},
    {"mała litera to strona dokumentu", {{"ROK_VAT_D", 2022}, {"MIES_VAT_D", 7}, {"ROK_VAT", 2023}, {"MIES_VAT", 4}}, "s", 2024, 2023,
     4, Data(2023, 4, 1)},
    {"zakup z zapisanym okresem", {{"ROK_VAT_O", 2024}, {"MIES_VAT_O", 11}}, "Z", 2025, 2024, 11, Data(2024, 11, 1)},
    {"grudzień rozliczony w styczniu", {{"DATA", Data(2024, 12, 20)}, {"MIES_KS", 12}, {"DATA_OTRZ", Data(2024, 12, 18)}, {"MIES_VAT", 1}},
     "", 2024, 2025, 1, Data(2025, 1, 1)},
    {"lipiec tego samego roku", {{"DATA", Data(2024, 12, 20)}, {"MIES_KS", 12}, {"DATA_OTRZ", Data(2024, 12, 18)}, {"MIES_VAT", 7}}, "",
     2024, 2024, 7, Data(2024, 7, 1)},
    {"otrzymany w grudniu, zaksięgowany w lutym", {{"DATA", Data(2025, 2, 10)}, {"MIES_KS", 2}, {"DATA_OTRZ", Data(2024, 12, 28)}, {"MIES_VAT", 1}},
     "", 2025, 2025, 1, Data(2025, 1, 1)},
    {"bez daty otrzymania rok z daty dokumentu", {{"DATA", Data(2024, 6, 10)}, {"MIES_KS", 6}, {"MIES_VAT", 6}}, "", 2024, 2024, 6,
     Data(2024, 6, 1)},
    {"bez miesiąca VAT brak daty", {{"ROK_VAT", 2024}}, "", 2024, 2024, 0, Data()},
};

TEST_P(OkresVat, RokMiesiacIDataZaliczenia) {
  for (const auto& p : kOkresy) {
    SCOPED_TRACE(p.opis);
    int o = OTWORZZBIOR("WPISYT");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : p.pola) FieldPut(n, w);
    Host().ustawOkres(p.rokKsiegowy, 3);
    EXPECT_EQ(EwidencjaVat::rokVat(0, p.strona), p.rok);
    EXPECT_EQ(EwidencjaVat::miesiacVAT(p.strona), p.miesiac);
    // By name, as the entry editor asks.
    const Wartosc strona[] = {Wartosc(p.strona)};
    EXPECT_EQ(KlasaONazwie("EwidencjaVat").wyslij("dataZaliczeniaDoVat", strona).dataLub(), p.data);
    ZamknijZbior(o);
  }
}

TEST_P(OkresVat, DataVatWedlugStrony) {
  int o = OTWORZZBIOR("WPISYT");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("DATA_DOST", Data(2024, 3, 5));
  EXPECT_EQ(EwidencjaVat::dataVAT(), Data(2024, 3, 5));
  EXPECT_EQ(EwidencjaVat::dataVAT("Z"), Data(2024, 3, 5));
  FieldPut("DATA_OTRZ", Data(2024, 3, 9));
  EXPECT_EQ(EwidencjaVat::dataVAT(), Data(2024, 3, 9));
  EXPECT_EQ(EwidencjaVat::dataVAT("S"), Data(2024, 3, 5));
  FieldPut("DATA_DOST", Data());
  EXPECT_EQ(EwidencjaVat::dataVAT("S"), Data(2024, 3, 9));
  ZamknijZbior(o);
}

INSTANTIATE_TEST_SUITE_P(Magazyn, OkresVat, ::testing::Values(RodzajDanych::SQL));

}  // namespace

// ---- the rule alone, on a typed row: no company, no table

namespace {
using wsparcie::L;

struct KwotyPrzypadku {
  size_t stawka;  // 0: 22 (23 %), 1: 12 (8 %), 2: 07 (5 %)…
  const char* netto;
  const char* vat;
};
struct KolumnaPrzypadku {
  int kolumna;
  const char* kwota;
};

struct PrzypadekReguly {
  const char* opis;
  std::vector<KwotyPrzypadku> stawki = {};
  const char* procent = "0";  // BEZODL_P
  const char* limit = "0";    // MAXODL
  const char* wsp = "100";
  const char* wspA = "100";
  std::vector<KolumnaPrzypadku> kolumny = {};  // the document's own column is 13
  UstawieniaOdliczeniaVat ustawienia{};
  int rokVat = 2024, miesiacVat = 3;
  bool bezKolumnISum = false;  // a row with no book columns and no BEZODL, VAT_BEZODL, VAT_NIEODL
  // After: the slots and columns named; every other one as it was.
  std::vector<KwotyPrzypadku> stawkiPo = {};
  const char* bezOdliczenia = "0";
  const char* vatBezOdliczenia = "0";
  const char* vatNieodliczony = "0";
  std::vector<KolumnaPrzypadku> kolumnyPo = {};
};

const UstawieniaOdliczeniaVat kOdliczonyNajpierwOdMarca{.najpierwOdliczony = true, .najpierwOdMiesiaca = 3};

// Figures worked by hand. The partial deduction: art. 86a ust. 1-2 ustawy o VAT
// (a vehicle used also privately: 50 % of the VAT deducted), art. 86 ust. 7b
// (a building of mixed use: the business share only); the company's
// coefficient for purchases serving taxed and exempt supplies: art. 90 ust. 2-3;
// VAT not deducted is a cost: art. 23 ust. 1 pkt 43 lit. b ustawy o PIT.
const PrzypadekReguly kRegula[] = {
    {.opis = "nic do odliczenia: bez zmian", .stawki = {{0, "100", "23"}}, .kolumny = {{13, "100"}}, .stawkiPo = {{0, "100", "23"}},
     .kolumnyPo = {{13, "100"}}},
    {.opis = "samochód: połowa VAT bez odliczenia idzie do kosztu",
     .stawki = {{0, "100", "23"}},
     .procent = "50",
     .kolumny = {{13, "100"}},
     .stawkiPo = {{0, "100", "11.50"}},
     .bezOdliczenia = "11.50",
     .vatBezOdliczenia = "11.50",
     .kolumnyPo = {{13, "111.50"}}},
    {.opis = "netto pomniejszone tym samym procentem",
     .stawki = {{0, "100", "23"}},
     .procent = "50",
     .kolumny = {{13, "100"}},
     .ustawienia = {.nettoTez = true},
     .stawkiPo = {{0, "50", "11.50"}},
     .bezOdliczenia = "61.50",
     .vatBezOdliczenia = "11.50",
     .kolumnyPo = {{13, "111.50"}}},
    // Half of 0.15 is 0.075: whichever part is rounded first takes the grosz.
    {.opis = "zaokrąglenie: najpierw część nieodliczona",
     .stawki = {{0, "0.65", "0.15"}},
     .procent = "50",
     .stawkiPo = {{0, "0.65", "0.07"}},
     .bezOdliczenia = "0.08",
     .vatBezOdliczenia = "0.08"},
    {.opis = "zaokrąglenie: od wybranego miesiąca najpierw część odliczona",
     .stawki = {{0, "0.65", "0.15"}},
     .procent = "50",
     .ustawienia = kOdliczonyNajpierwOdMarca,
     .stawkiPo = {{0, "0.65", "0.08"}},
     .bezOdliczenia = "0.07",
     .vatBezOdliczenia = "0.07"},
    {.opis = "zaokrąglenie: przed miesiącem jak dawniej",
     .stawki = {{0, "0.65", "0.15"}},
     .procent = "50",
     .ustawienia = kOdliczonyNajpierwOdMarca,
     .miesiacVat = 2,
     .stawkiPo = {{0, "0.65", "0.07"}},
     .bezOdliczenia = "0.08",
     .vatBezOdliczenia = "0.08"},
    {.opis = "zaokrąglenie: przed 2017 rokiem jak dawniej",
     .stawki = {{0, "0.65", "0.15"}},
     .procent = "50",
     .ustawienia = kOdliczonyNajpierwOdMarca,
     .rokVat = 2016,
     .stawkiPo = {{0, "0.65", "0.07"}},
     .bezOdliczenia = "0.08",
     .vatBezOdliczenia = "0.08"},
    {.opis = "współczynnik 60 %: reszta netto i VAT bez odliczenia",
     .stawki = {{0, "100", "23"}},
     .wsp = "60",
     .wspA = "0",
     .kolumny = {{13, "100"}},
     .stawkiPo = {{0, "60", "13.80"}},
     .bezOdliczenia = "49.20",
     .vatBezOdliczenia = "9.20",
     .vatNieodliczony = "9.20",
     .kolumnyPo = {{13, "109.20"}}},
    {.opis = "tylko czynności zwolnione: współczynnik 0",
     .stawki = {{0, "100", "23"}},
     .wsp = "0",
     .wspA = "0",
     .kolumny = {{13, "100"}},
     .stawkiPo = {{0, "0", "0"}},
     .bezOdliczenia = "123",
     .vatBezOdliczenia = "23",
     .vatNieodliczony = "23",
     .kolumnyPo = {{13, "123"}}},
    // 23 × 50 % = 11.50 by the percent, of which 60 % (6.90) deducted;
    // VAT_NIEODL: 11.50 − 6.90 = 4.60.
    {.opis = "procent i współczynnik razem",
     .stawki = {{0, "100", "23"}},
     .procent = "50",
     .wsp = "60",
     .wspA = "0",
     .kolumny = {{13, "100"}},
     .stawkiPo = {{0, "60", "6.90"}},
     .bezOdliczenia = "56.10",
     .vatBezOdliczenia = "16.10",
     .vatNieodliczony = "4.60",
     .kolumnyPo = {{13, "116.10"}}},
    {.opis = "drugi współczynnik pełny: część współczynnika księguje się ręcznie",
     .stawki = {{0, "100", "23"}},
     .wsp = "60",
     .kolumny = {{13, "100"}},
     .stawkiPo = {{0, "60", "13.80"}},
     .bezOdliczenia = "49.20",
     .vatBezOdliczenia = "9.20",
     .vatNieodliczony = "9.20",
     .kolumnyPo = {{13, "100"}}},
    // 100 + 23 and 100 + 5 at 60 %: 9.20 and 2.00 not deducted, both posted
    // by hand; the cost columns keep the nets (each slot held back only its own part).
    {.opis = "drugi współczynnik pełny, dwie stawki: kolumny bez zmian",
     .stawki = {{0, "100", "23"}, {2, "100", "5"}},
     .wsp = "60",
     .kolumny = {{13, "200"}},
     .stawkiPo = {{0, "60", "13.80"}, {2, "60", "3"}},
     .bezOdliczenia = "91.20",
     .vatBezOdliczenia = "11.20",
     .vatNieodliczony = "11.20",
     .kolumnyPo = {{13, "200"}}},
    // With half not deducted by the percent too: of 23, 11.50 by the percent
    // goes to costs and 4.60 by the coefficient is posted by hand; of 5, 2.50
    // and 1.00. The columns take 11.50 + 2.50.
    {.opis = "drugi współczynnik pełny, dwie stawki i procent: do kolumn część procentu",
     .stawki = {{0, "100", "23"}, {2, "100", "5"}},
     .procent = "50",
     .wsp = "60",
     .kolumny = {{13, "200"}},
     .stawkiPo = {{0, "60", "6.90"}, {2, "60", "1.50"}},
     .bezOdliczenia = "99.60",
     .vatBezOdliczenia = "19.60",
     .vatNieodliczony = "5.60",
     .kolumnyPo = {{13, "214"}}},
    // 10 % of 80 leaves 72 deducted; of 40 only 28 more fits under 100, so
    // 12 of 40 (30 %) is not deducted, and that percent goes on: 5 % of 10
    // meets a used-up cap and is not deducted at all.
    {.opis = "limit odliczenia: procent przechodzi na następne stawki i netto",
     .stawki = {{0, "400", "80"}, {1, "500", "40"}, {2, "200", "10"}},
     .procent = "10",
     .limit = "100",
     .ustawienia = {.nettoTez = true},
     .stawkiPo = {{0, "360", "72"}, {1, "350", "28"}, {2, "0", "0"}},
     .bezOdliczenia = "420",
     .vatBezOdliczenia = "30"},
    // A third of 10.00 is 3.33 in each column; the grosz left goes to column 13.
    {.opis = "rozkład na kolumny, reszta do własnej",
     .stawki = {{0, "50", "10"}},
     .procent = "100",
     .kolumny = {{10, "100"}, {13, "100"}, {14, "100"}},
     .stawkiPo = {{0, "50", "0"}},
     .bezOdliczenia = "10",
     .vatBezOdliczenia = "10",
     .kolumnyPo = {{10, "103.33"}, {13, "103.34"}, {14, "103.33"}}},
    {.opis = "kolumny znoszące się: całość do własnej",
     .stawki = {{0, "50", "10"}},
     .procent = "100",
     .kolumny = {{10, "50"}, {13, "-50"}},
     .stawkiPo = {{0, "50", "0"}},
     .bezOdliczenia = "10",
     .vatBezOdliczenia = "10",
     .kolumnyPo = {{10, "50"}, {13, "-40"}}},
    {.opis = "korekta ujemna jak dodatnia",
     .stawki = {{0, "-100", "-23"}},
     .procent = "50",
     .kolumny = {{13, "-100"}},
     .stawkiPo = {{0, "-100", "-11.50"}},
     .bezOdliczenia = "-11.50",
     .vatBezOdliczenia = "-11.50",
     .kolumnyPo = {{13, "-111.50"}}},
    {.opis = "wiersz bez kolumn księgi i sum: zmieniają się tylko stawki",
     .stawki = {{0, "100", "23"}},
     .procent = "50",
     .wsp = "60",
     .wspA = "0",
     .bezKolumnISum = true,
     .stawkiPo = {{0, "60", "6.90"}}},
};

TEST(OdliczenieVat, RegulaNaWierszu) {
  for (const auto& p : kRegula) {
    SCOPED_TRACE(p.opis);
    WierszOdliczeniaVat w;
    for (const auto& s : p.stawki) w.stawki[s.stawka] = {L(s.netto), L(s.vat)};
    w.procentBezOdliczenia = L(p.procent);
    w.limitOdliczenia = L(p.limit);
    w.wsp = L(p.wsp);
    w.wspA = L(p.wspA);
    w.rokVat = p.rokVat;
    w.miesiacVat = p.miesiacVat;
    w.kolumnaWlasna = 13;
    if (!p.bezKolumnISum) {
      w.bezOdliczenia = w.vatBezOdliczenia = w.vatNieodliczony = Liczba(0);
      for (auto& k : w.kolumny) k = Liczba(0);
      for (const auto& k : p.kolumny) w.kolumny[size_t(k.kolumna - 7)] = L(k.kwota);
    }

    const WynikOdliczeniaVat r = obliczOdliczenieVat(w, p.ustawienia);

    auto stawki = w.stawki;
    for (const auto& s : p.stawkiPo) stawki[s.stawka] = {L(s.netto), L(s.vat)};
    for (size_t i = 0; i < kStawkiOdliczenia; ++i) {
      EXPECT_EQ(r.stawki[i].netto, stawki[i].netto) << "netto " << i;
      EXPECT_EQ(r.stawki[i].vat, stawki[i].vat) << "VAT " << i;
    }
    if (p.bezKolumnISum) {
      EXPECT_FALSE(r.bezOdliczenia || r.vatBezOdliczenia || r.vatNieodliczony);
      for (const auto& k : r.kolumny) EXPECT_FALSE(k);
      continue;
    }
    EXPECT_EQ(r.bezOdliczenia, L(p.bezOdliczenia));
    EXPECT_EQ(r.vatBezOdliczenia, L(p.vatBezOdliczenia));
    EXPECT_EQ(r.vatNieodliczony, L(p.vatNieodliczony));
    auto kolumny = w.kolumny;
    for (const auto& k : p.kolumnyPo) kolumny[size_t(k.kolumna - 7)] = L(k.kwota);
    for (size_t i = 0; i < kKolumnyOdliczenia; ++i) EXPECT_EQ(r.kolumny[i], kolumny[i]) << "K_" << i + 7;
  }
}

}  // namespace

// ---- which coefficient a purchase takes, from its register kind and the company's rows

namespace {
using wsparcie::L;

struct PrzypadekWspolczynnika {
  const char* opis;
  int rejestr;  // 1 sales; 2, 5 taxed; 3, 6 taxed and exempt; 4, 7 exempt
  std::optional<const char*> ustalony;
  std::optional<UdzialyRokuVat> rokVat;  // the VAT year's company row
  std::optional<UdzialyRokuVat> inny;    // the nearest other year's, within ten
  const char* w;
  const char* a;
  bool recznie;  // what W leaves is posted by hand
};

UdzialyRokuVat udzialy(const char* w, const char* a, bool nieustalone = false) { return {L(w), L(a), nieustalone}; }

// Art. 86 ust. 1 ustawy o VAT: a purchase serving taxed supplies only is
// deducted in full, one serving exempt supplies only not at all; art. 90
// ust. 2-3: one serving both, not to be told apart, by the share of taxed
// supplies in the year's turnover. The share is kept either for posting
// what it leaves by hand (WSP_SPVAT, the second coefficient then 100) or for
// posting it with the register (WSP_SPVATA, the first then 100).
const PrzypadekWspolczynnika kWspolczynniki[] = {
    {"zakup do czynności opodatkowanych: w całości", 2, std::nullopt, udzialy("60", "100"), std::nullopt, "100", "100", false},
    {"zakup do opodatkowanych: udział ustalony nie działa", 5, "45", std::nullopt, std::nullopt, "100", "100", false},
    {"sprzedaż: bez współczynnika", 1, std::nullopt, udzialy("60", "100"), std::nullopt, "100", "100", false},
    {"sprzedaż: udział ustalony bierze tylko pierwszy", 1, "45", std::nullopt, std::nullopt, "45", "100", true},
    {"tylko zwolnione, księgowanie ręczne: nic, reszta ręcznie", 4, std::nullopt, udzialy("60", "100"), std::nullopt, "0", "100", true},
    {"tylko zwolnione, księgowanie z rejestrem: nic", 7, std::nullopt, udzialy("100", "60"), std::nullopt, "0", "0", false},
    {"tylko zwolnione bez wiersza firmy", 4, std::nullopt, std::nullopt, std::nullopt, "0", "100", true},
    {"tylko zwolnione, udział ustalony", 4, "45", std::nullopt, std::nullopt, "45", "0", false},
    {"mieszane, księgowanie ręczne: udział 60 %", 3, std::nullopt, udzialy("60", "100"), std::nullopt, "60", "100", true},
    {"mieszane, księgowanie z rejestrem: udział 80 %", 6, std::nullopt, udzialy("100", "80"), std::nullopt, "80", "80", false},
    {"mieszane, udział ustalony zamiast firmy", 3, "45", udzialy("60", "100"), std::nullopt, "45", "45", false},
    {"mieszane, udział zapisany jako 0 %", 3, std::nullopt, udzialy("0", "0"), std::nullopt, "0", "0", false},
    {"mieszane, udział nigdy nie zapisany: w całości", 3, std::nullopt, udzialy("0", "0", true), std::nullopt, "100", "0", false},
    {"mieszane bez wiersza roku: pierwszy pełny, drugi z najbliższego roku", 3, std::nullopt, std::nullopt, udzialy("30", "30"), "100",
     "30", false},
    {"mieszane bez żadnego wiersza: w całości", 6, std::nullopt, std::nullopt, std::nullopt, "100", "100", false},
};

TEST(OdliczenieVat, WspolczynnikWedlugRodzajuNabycia) {
  for (const auto& p : kWspolczynniki) {
    SCOPED_TRACE(p.opis);
    const NabycieVat n = nabycieWedlugRejestru(p.rejestr);
    const std::optional<Liczba> ustalony = p.ustalony ? std::optional<Liczba>(L(*p.ustalony)) : std::nullopt;
    EXPECT_EQ(wspolczynnikOdliczenia(n, ustalony, p.rokVat), L(p.w));
    const Liczba a = drugiWspolczynnikOdliczenia(n, ustalony, p.rokVat ? p.rokVat : p.inny);
    EXPECT_EQ(a, L(p.a));
    EXPECT_EQ(nieodliczonyKsiegowanyRecznie(L(p.w), a), p.recznie);
  }
}

}  // namespace
