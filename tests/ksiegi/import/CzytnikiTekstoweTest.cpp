// The text exports of other programs read into the staging table through the
// window's text dispatch, on both storages: each reader over its sample (the
// staged rows field by field) and over a malformed file, the rules a reader
// mends (a purchase's register, distance sales by the buyer's state, the
// sign of grosze, further book columns of a payroll line as rows of their
// own), and a hostile nesting of braces.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ImportTestowy.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;
std::string probkaTekstowa(const char* nazwa) { return std::string(KS_DANE_TESTOW) + "/import/tekstowe/" + nazwa; }

using PolaWiersza = std::vector<std::pair<const char*, Wartosc>>;

class CzytnikiTekstowe : public ImportTestowy {
 protected:
  long importuj(const std::string& p) { return plan_->importujTxt(p); }

  // The staged rows of a document number, in the order staged.
  std::vector<std::map<std::string, Wartosc>> wiersze(const std::string& numer) {
    KontekstZbioru k;
    std::vector<std::map<std::string, Wartosc>> w;
    for (bool b = XQL("FROM IMPORT WHERE NUMER_DOK={1} ORDER BY ID", {Wartosc(numer)}); b; b = XQLNEXT()) {
      std::map<std::string, Wartosc> r;
      for (const auto& s : plan_->aStruct) {
        Wartosc v = FieldGet(s.nazwa);
        if (v.jestTekst()) v = Wartosc(RTrim(v.tekst()));
        r[s.nazwa] = v;
      }
      w.push_back(std::move(r));
    }
    XQLCLOSE();
    return w;
  }
  void sprawdz(const std::map<std::string, Wartosc>& wiersz, const PolaWiersza& oczekiwane, const std::string& opis) {
    for (const auto& [p, w] : oczekiwane) {
      auto it = wiersz.find(p);
      ASSERT_NE(it, wiersz.end()) << opis << " " << p;
      if (w.jestLiczba() && it->second.jestLiczba())
        EXPECT_EQ(it->second.liczba(), w.liczba()) << opis << " " << p;
      else
        EXPECT_EQ(it->second, w) << opis << " " << p;
    }
  }
  void sprawdz(const std::string& numer, const PolaWiersza& oczekiwane) {
    auto w = wiersze(numer);
    ASSERT_EQ(w.size(), 1u) << numer;
    sprawdz(w[0], oczekiwane, numer);
  }
};

using wsparcie::N;
Wartosc T(const char* t) { return Wartosc(t); }
Wartosc D(int r, int m, int d) { return Wartosc(Data(r, m, d)); }

// ---------------------------------------------------------------- Symfonia

TEST_P(CzytnikiTekstowe, SymfoniaPrzykladowyPlik) {
  EXPECT_EQ(importuj(probkaTekstowa("symfonia.txt")), 3);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  EXPECT_EQ(ile("FROM IMPORT"), 3);  // the cancelled document is not staged
  sprawdz("FV 12/03/2024", {{"NAZWA_SKR", T("MEBLEX")},       {"NAZWA_PEL", T("Meblex Sp. z o.o.")}, {"ADRES", T("ul. Łąkowa 12/3")},
                            {"KRAJ", T("Polska")},            {"KOD", T("90-001")},                  {"MIASTO", T("Łódź")},
                            {"NIP", T("7251234567")},         {"NIP_KOD", T("PL")},                  {"DATA", D(2024, 3, 5)},
                            {"DATA_SPRZ", D(2024, 3, 4)},     {"DATA_DOST", D(2024, 3, 4)},          {"TERMIN_P", D(2024, 3, 19)},
                            {"FORMA_P", T("przelew")},        {"GTU_06", Wartosc(true)},             {"GTU_05", Wartosc(false)},
                            {"TYP_FAKT", N("0")},             {"WALUTA", T("")},                     {"KURS", N("0")},
                            {"NETTO22", N("1000")},           {"VAT22", N("230")},                   {"NETTO07", N("100")},
                            {"VAT07", N("8")},                {"REJESTR", N("1")},                   {"KOLUMNA", N("7")},
                            {"KWOTA", N("1338")},             {"WARTOSC_Z", N("1000")},              {"WARTOSC_R", N("1338")}});
  // A purchase: the purchase register and the cost column of the options.
  sprawdz("FZ/2024/77", {{"NAZWA_SKR", T("SZKLO-SK")}, {"KRAJ", T("Słowacja")}, {"NIP_KOD", T("SK")}, {"NIP", T("2020123456")},
                         {"ADRES", T("Hlavná 5")},     {"WALUTA", T("EUR")},      {"KURS", N("4.3210")},  {"TYP_FAKT", N("0")},
                         {"NETTO22", N("1000")},       {"VAT22", N("230")},       {"REJESTR", N("5")},     {"KOLUMNA", N("14")},
                         {"KWOTA", N("1230")},         {"WARTOSC_Z", N("0")},     {"WARTOSC_R", N("1230")}, {"DATA_DOST", D(2024, 3, 10)}});
  // A sale in euro to a consumer in Portugal, at its 23 %: a distance sale, in the currency's amounts.
  sprawdz("FV 14/03/2024", {{"KRAJ", T("Portugalia")}, {"TYP_FAKT", N("11")}, {"NETTO22", N("100")}, {"VAT22", N("23")},
                            {"KWOTA", N("123")},        {"REJESTR", N("1")}});
}

TEST_P(CzytnikiTekstowe, ZPlikuWOknieImportu) {
  // "Z pliku" with a text file chosen: the readers that do not know it stay silent.
  dialogi_.plik(probkaTekstowa("smallbusiness.txt"));
  plan_->importujZPliku();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Zaimportowano 2 dokumenty"});
  // A text file of no known format.
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true, false).plik(plik("list.txt", "Szanowni Państwo,\r\nw załączeniu faktura.\r\n"));
  plan_->importujZPliku();
  EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano żadnego dokumentu");
  EXPECT_EQ(ile("FROM IMPORT"), 2);
}

TEST_P(CzytnikiTekstowe, SymfoniaSprzedazWysylkowaWedlugKrajuNabywcy) {
  auto dokument = [](const char* numer, const char* kraj, const char* stawka) {
    return std::string("Dokument{\r\nFK nazwa =") + numer + "\r\ndata =2024-03-05\r\nwaluta =EUR\r\nrozrachunek =100\r\n"
           "Dane nabywcy{\r\nkhkod =K\r\nkhKrajKod =" + kraj + "\r\n}\r\nRejestr{\r\nstawka =" + stawka +
           "\r\nnetto =80\r\nvat =20\r\n}\r\n}\r\n";
  };
  const std::string p = plik("wysylka.txt", "INFO{\r\n}\r\n" + dokument("SK/23", " sk ", "23") + dokument("SK/20", "SK", "20") +
                                                dokument("DE/19", "DE", "19") + dokument("US/0", "US", "0") + dokument("CZ/0", "CZ", "0") +
                                                dokument("DE/NP", "DE", "-2"));
  EXPECT_EQ(importuj(p), 6);
  // Slovakia had no 23 % in 2024: a domestic sale at the Polish rate, its amounts kept.
  sprawdz("SK/23", {{"TYP_FAKT", N("0")}, {"NETTO22", N("80")}, {"VAT22", N("20")}});
  // Slovakia's own 20 % and Germany's 19 %: distance sales, in the slot of the state's first rate.
  sprawdz("SK/20", {{"TYP_FAKT", N("11")}, {"NETTO22", N("80")}, {"VAT22", N("20")}});
  sprawdz("DE/19", {{"TYP_FAKT", N("11")}, {"NETTO22", N("80")}, {"VAT22", N("20")}});
  sprawdz("US/0", {{"TYP_FAKT", N("1")}, {"NETTO0", N("80")}});
  sprawdz("CZ/0", {{"TYP_FAKT", N("2")}, {"NETTO0", N("80")}});
  sprawdz("DE/NP", {{"TYP_FAKT", N("14")}, {"NETTO_NP", N("80")}});
}

TEST_P(CzytnikiTekstowe, SymfoniaWalutaDatyPartnerIOpcjaTypu) {
  const std::string p = plik(
      "rozne.txt",
      "INFO{\r\n}\r\n"
      // The currency from the attribute of the VAT rate, the dates from the issue date, the partner from the document itself.
      "Dokument{\r\nFK nazwa =A/1\r\ndataWystawienia =2024-03-07\r\nkhkod =WLASNY\r\nkhnazwa =Sam dokument\r\n"
      "AtrybutWaluta{\r\ndane =kurs płatności\r\nwaluta =USD\r\nkurs =3,9\r\n}\r\n"
      "AtrybutWaluta{\r\ndane =kurs VAT\r\nwaluta =EUR\r\nkurs =4,31\r\n}\r\n"
      "Rejestr{\r\nstawka =23\r\nnetto =10\r\nvat =2,30\r\n}\r\nRejestr{\r\nstawka =23\r\nnetto =20\r\nvat =4,60\r\n}\r\n}\r\n"
      // No amount: the sum of the staged amounts; a country code wins over a different country name.
      "Dokument{\r\nFK nazwa =A/2\r\ndata =2024-03-08\r\nrozrachunek =10\r\ndozaplaty =10\r\n"
      "Dane sprzedawcy{\r\nkhkod =DOST\r\nkhKrajNazwa =Francja\r\nkraj{\r\nsymbol =DE\r\n}\r\n}\r\n"
      "Rejestr{\r\nstawka =8\r\nnetto =100\r\nvat =8\r\nJPK_V7 =gtu_01\r\n}\r\n}\r\n");
  EXPECT_EQ(importuj(p), 2);
  sprawdz("A/1", {{"NAZWA_SKR", T("WLASNY")}, {"NAZWA_PEL", T("Sam dokument")}, {"DATA", D(2024, 3, 7)}, {"DATA_SPRZ", D(2024, 3, 7)},
                  {"WALUTA", T("EUR")},       {"KURS", N("4.31")},             {"NETTO22", N("30")},     {"VAT22", N("6.90")},
                  {"REJESTR", N("1")},        {"KOLUMNA", N("7")},             {"KWOTA", N("0")}});
  // Without a NIP the country prefix goes too.
  sprawdz("A/2", {{"KRAJ", T("Niemcy")}, {"NIP_KOD", T("")}, {"KWOTA", N("108")}, {"WARTOSC_Z", N("0")}, {"GTU_01", Wartosc(false)},
                  {"REJESTR", N("5")},    {"KOLUMNA", N("14")}});

  // A fixed transaction type of the window's options, for every document of the kind.
  XQLDELETE("FROM IMPORT");
  IniFile u;
  u.load(OpcjeWpisu::PlikUstawien());
  u.update("ImportowanieDokumentow", "PrzychodTypTransakcji", "typ transakcji 6");
  u.save(OpcjeWpisu::PlikUstawien());
  plan_->wczytajOpcje();
  ASSERT_EQ(plan_->oOpcjeWpisu->oPrzychod->cTypTransakcji, "typ transakcji 6");
  EXPECT_EQ(importuj(p), 2);
  sprawdz("A/1", {{"TYP_FAKT", N("6")}});
}

TEST_P(CzytnikiTekstowe, SymfoniaZlyPlikIObcyFormat) {
  EXPECT_EQ(importuj(probkaTekstowa("symfonia-zly.txt")), 1);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{
                "Nie zaimportowano dokumentu FV 20/03/2024:\nWartość \"dużo\" (klucz kwota) nie jest liczbą albo jest za duża.",
                "Nie zaimportowano dokumentu FV 22/03/2024:\nWartość \"99999999999999999999,00\" (klucz netto) nie jest liczbą albo jest za "
                "duża."}));
  sprawdz("FV 21/03/2024", {{"NETTO22", N("100")}, {"VAT22", N("23")}, {"KWOTA", N("123")}});
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  // Not a brace text: a byte order mark or an empty line before "INFO{", or no file at all.
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(plik("bom.txt", "\xEF\xBB\xBFINFO{\r\n}\r\nDokument{\r\nFK nazwa =X\r\n}\r\n")), 0);
  EXPECT_EQ(importuj(plik("pusta.txt", "\r\nINFO{\r\n}\r\nDokument{\r\nFK nazwa =X\r\n}\r\n")), 0);
  EXPECT_EQ(importuj((f_ / "nie-ma.txt").string()), 0);
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

TEST_P(CzytnikiTekstowe, SymfoniaGlebokieZagniezdzenie) {
  std::string t = "INFO{\r\n}\r\nDokument{\r\nFK nazwa =G/1\r\n";
  for (int i = 0; i < 1000; ++i) t += "Dokument{\r\n";
  const std::string p = plik("gleboki.txt", t);
  EXPECT_EQ(importuj(p), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Plik\n\n" + p +
                                                       "\n\nma bloki zagnieżdżone głębiej niż 64 poziomy. Plik jest uszkodzony; nie "
                                                       "zaimportowano z niego dokumentów."});
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// ---------------------------------------------------------------- payroll

TEST_P(CzytnikiTekstowe, KadryIPlacePrzykladowyPlik) {
  // The count is the data lines; the first line gave two rows.
  EXPECT_EQ(importuj(probkaTekstowa("kadry.txt")), 3);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  auto w = wiersze("LP 3/2024");
  ASSERT_EQ(w.size(), 2u);
  const PolaWiersza wspolne = {{"NAZWA_SKR", T("KOWALSKI")}, {"DATA", D(2024, 3, 31)}, {"OPIS", T("Wynagrodzenie za marzec")},
                        {"UWAGI", T("lista płac 3")}, {"REJESTR", N("0")},       {"TYP_FAKT", N("0")}};
  sprawdz(w[0], wspolne, "kolumna 13");
  sprawdz(w[1], wspolne, "kolumna 14");
  sprawdz(w[0], {{"KOLUMNA", N("13")}, {"KWOTA", N("5200.50")}}, "kolumna 13");
  sprawdz(w[1], {{"KOLUMNA", N("14")}, {"KWOTA", N("980.12")}}, "kolumna 14");
  // Grosze keep the złoty amount's sign.
  sprawdz("LP 3/2024/K", {{"KOLUMNA", N("13")}, {"KWOTA", N("-12.50")}, {"NAZWA_SKR", T("NOWAK")}});
  sprawdz("LP 3/2024/Z", {{"KWOTA", N("0")}, {"OPIS", T("Zaliczka bez kwot")}});
  EXPECT_EQ(ile("FROM IMPORT"), 4);
}

TEST_P(CzytnikiTekstowe, KadryIPlaceKolumnyKwotIZnaki) {
  const std::string naglowek = "KP\tx\r\n numer_dowodu \tKOL_13_GROSZY\tKOL_8_ZLOTYCH\tKOL_8_GROSZY\tKOL_6_ZLOTYCH\tKOL_17_ZLOTYCH\r\n";
  const std::string p = plik("kp.txt", naglowek + "A\t5\t100\t0\t7\t9\r\n\r\n\r\nB\t0\t0\t-50\r\nC\r\n");
  EXPECT_EQ(importuj(p), 3);
  auto a = wiersze("A");
  ASSERT_EQ(a.size(), 2u);
  // The leftmost amount cell decides the order; book columns 6 and 17 are not read.
  sprawdz(a[0], {{"KOLUMNA", N("13")}, {"KWOTA", N("0.05")}}, "A 13");
  sprawdz(a[1], {{"KOLUMNA", N("8")}, {"KWOTA", N("100")}}, "A 8");
  sprawdz("B", {{"KOLUMNA", N("8")}, {"KWOTA", N("-0.50")}});
  sprawdz("C", {{"KWOTA", N("0")}});  // a short line: its missing cells read as no amount

  // With the option to complete a document staged again, the line's second
  // book column still becomes a row of its own, and the import ends.
  KontekstZbioru k;
  XQLDELETE("FROM IMPORT");
  opcja("ImportujTenSamDokument", "tak");
  EXPECT_EQ(importuj(p), 3);
  a = wiersze("A");
  ASSERT_EQ(a.size(), 2u);
  sprawdz(a[0], {{"KOLUMNA", N("13")}, {"KWOTA", N("0.05")}}, "A 13");
  sprawdz(a[1], {{"KOLUMNA", N("8")}, {"KWOTA", N("100")}}, "A 8");

  // A lump-sum taxpayer: one row a line, no amount.
  XQLDELETE("FROM IMPORT");
  opcja("ImportujTenSamDokument", "nie");
  rokFirmy(2024, {{"RYCZALT", true}});
  EXPECT_EQ(importuj(p), 3);
  EXPECT_EQ(wiersze("A").size(), 1u);
  sprawdz("A", {{"KWOTA", N("0")}});
}

TEST_P(CzytnikiTekstowe, KadryIPlaceZlyPlikIObcyFormat) {
  EXPECT_EQ(importuj(probkaTekstowa("kadry-zly.txt")), 2);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano dokumentu LP 4/2024:\nWartość w kolumnie KOL_13_ZLOTYCH nie jest "
                                                       "liczbą albo jest za duża."});
  sprawdz("LP 5/2024", {{"KOLUMNA", N("13")}, {"KWOTA", N("100")}});
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(plik("kp1.txt", "KP\r\nNUMER_DOWODU\r\nA\r\n")), 0);  // a mark of one cell
  EXPECT_EQ(importuj(plik("kp2.txt", "KP\tx\r\n")), 0);                     // no column names
  EXPECT_EQ(importuj(plik("kp3.txt", "")), 0);
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- Comarch ERP Klasyka

TEST_P(CzytnikiTekstowe, KlasykaPrzykladowyPlikWMazovii) {
  EXPECT_EQ(importuj(probkaTekstowa("klasyka.txt")), 2);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  sprawdz("FS 5/2024", {{"TYP", N("0")},           {"NAZWA_SKR", T("ŻUBR")},        {"DATA", D(2024, 3, 5)},
                        {"DATA_OTRZ", D(2024, 3, 5)}, {"DATA_SPRZ", D(2024, 3, 4)},   {"OPIS", T("Sprzedaż towarów")},
                        {"REJESTR", N("1")},          {"KOLUMNA", N("7")},            {"KWOTA", N("1338")},
                        {"NAZWA_PEL", T("Żubr Łódź Spółka z o.o.")},                   {"ADRES", T("ul. Świętej Anny 7")},
                        {"MIASTO", T("Łódź")},        {"KOD", T("90-002")},           {"NIP", T("7251112233")},
                        {"TYP_FAKT", N("0")},         {"FORMA_P", T("przelew")},      {"TERMIN_P", D(2024, 3, 19)},
                        {"WARTOSC_Z", N("1000")},     {"KOREKTA", Wartosc(false)},    {"NETTO22", N("1000")},
                        {"VAT22", N("230")},          {"NETTO07", N("100")},          {"VAT07", N("8")},
                        {"GTU_06", Wartosc(true)},    {"TP", Wartosc(true)},          {"OZN_VAT", T("")}});
  // A purchase correction of register kind 3, exempt; its markings right after its only group.
  sprawdz("FZ 9/2024", {{"REJESTR", N("2")},    {"KOLUMNA", N("14")},              {"KWOTA", N("-50")},   {"NAZWA_PEL", T("Dostawca")},
                        {"TYP_FAKT", N("3")},   {"FORMA_P", T("karta płatnicza")}, {"KOREKTA", Wartosc(true)},
                        {"NETTOZWOL", N("-50")}, {"NETTO22", N("0")},              {"OZN_VAT", T("FP")},  {"TP", Wartosc(false)}});
  EXPECT_EQ(ile("FROM IMPORT"), 2);
}

TEST_P(CzytnikiTekstowe, KlasykaStronaKodowaZUstawienFirmy) {
  auto u = BiezaceUstawieniaFirmy();
  ASSERT_TRUE(u->zapisz("ERP_KOD", Wartosc(1)));
  // Read as Windows-1250 as the setting says, the file has bytes that page
  // leaves undefined (Mazovia's "Ś" is 0x98): refused whole, naming the
  // first, never staged with "?" in their place.
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(probkaTekstowa("klasyka.txt")), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Plik „" + probkaTekstowa("klasyka.txt") +
                                                        "” ma w wierszu 1 bajt 0x98, który w stronie kodowej Windows-1250 nie oznacza "
                                                        "żadnego znaku. Niczego z tego pliku nie wczytano: zapisz go w stronie kodowej "
                                                        "Windows-1250 albo wskaż jego właściwą stronę kodową i wczytaj go ponownie."});
  EXPECT_EQ(ile("FROM IMPORT"), 0);
  KontekstZbioru k;
  ASSERT_TRUE(u->zapisz("ERP_KOD", Wartosc(2)));
  EXPECT_EQ(importuj(probkaTekstowa("klasyka.txt")), 2);
  ASSERT_FALSE(wiersze("FS 5/2024").empty());
  EXPECT_EQ(wiersze("FS 5/2024")[0]["NAZWA_PEL"], T("Żubr Łódź Spółka z o.o."));
}

TEST_P(CzytnikiTekstowe, KlasykaZlyPlikIKsztaltKolumn) {
  EXPECT_EQ(importuj(probkaTekstowa("klasyka-zly.txt")), 0);
  auto linia = [](int kolumn, std::map<int, std::string> w) {
    std::string l;
    for (int k = 1; k <= kolumn; ++k) l += (k > 1 ? "," : "") + (w.count(k) ? w[k] : std::string());
    return l + "\n";
  };
  struct Przypadek {
    int kolumn;
    long ile;
  } ksztalty[] = {{59, 0}, {60, 1}, {61, 1}, {62, 0}, {63, 0}, {64, 1}, {133, 1}, {134, 0}};
  for (auto [kolumn, n] : ksztalty) {
    const std::string p = plik("k" + std::to_string(kolumn) + ".txt", linia(kolumn, {{6, "K/" + std::to_string(kolumn)}, {8, "2"}}));
    EXPECT_EQ(importuj(p), n) << kolumn;
  }
  // A number too wide for an exact amount refuses the line, never cut.
  const std::string p = plik("k-szeroka.txt", linia(60, {{6, "W/1"}, {8, "1"}, {40, "123456789012345678901234"}}));
  EXPECT_EQ(importuj(p), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie zaimportowano dokumentu W/1:\nWartość \"123456789012345678901234\" (kolumna "
                                                       "40) nie jest liczbą albo jest za duża."});
  EXPECT_TRUE(wiersze("W/1").empty());
}

// ---------------------------------------------------------------- SMALL BUSINESS

TEST_P(CzytnikiTekstowe, SmallBusinessPrzykladowyPlik) {
  EXPECT_EQ(importuj(probkaTekstowa("smallbusiness.txt")), 2);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  sprawdz("FS 7/2024", {{"TYP", N("0")},          {"NAZWA_SKR", T("ALFA")},    {"DATA", D(2024, 3, 10)},     {"DATA_SPRZ", D(2024, 3, 9)},
                        {"DATA_OTRZ", D(2024, 3, 10)}, {"KOREKTA", Wartosc(false)}, {"UWAGI", T("z SMALL BUSINESS")},
                        {"NAZWA_PEL", T("Alfa Spółka Jawna")}, {"ADRES", T("ul. Polna 3")}, {"KOD", T("43-300")},
                        {"MIASTO", T("Bielsko-Biała")}, {"FORMA_P", T("przelew")},  {"TERMIN_P", D(2024, 3, 24)}, {"KWOTA", N("1476")},
                        {"REJESTR", N("1")},          {"KOLUMNA", N("7")},         {"NETTO22", N("1200")},        {"VAT22", N("276")},
                        {"NETTOZWOL", N("50")},       {"NETTO0", N("0")}});
  // A purchase correction numbered by NrPar, without NIP; an address without a postal code stays whole.
  sprawdz("KFZ 2/2024", {{"NAZWA_SKR", T("BETA")}, {"KOREKTA", Wartosc(true)}, {"NIP", T("")},         {"ADRES", T("Rynek 1 Kraków")},
                         {"KOD", T("")},           {"MIASTO", T("")},          {"TERMIN_P", D(2024, 3, 22)}, {"KWOTA", N("-123")},
                         {"REJESTR", N("5")},      {"KOLUMNA", N("14")},       {"NETTO22", N("-100")},       {"VAT22", N("-23")}});
  EXPECT_EQ(ile("FROM IMPORT"), 2);
}

TEST_P(CzytnikiTekstowe, SmallBusinessZlyPlikIRozpoznanie) {
  EXPECT_EQ(importuj(probkaTekstowa("smallbusiness-zly.txt")), 2);
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{
                "Wystąpił błąd w trakcie importowania Dokument2. Nieprawidłowa wartość oczekiwanej zmiennej.",
                "Nie zaimportowano dokumentu FS 10/2024:\nWartość 12345678901234567 nie mieści się w polu KWOTA (15 znaków, 2 miejsc "
                "po przecinku)."}));
  sprawdz("FS 8/2024", {{"NETTO22", N("100")}, {"VAT22", N("23")}});
  sprawdz("FS 11/2024", {{"NETTO22", N("200")}, {"VAT22", N("46")}});
  EXPECT_TRUE(wiersze("FS 9/2024").empty());
  EXPECT_TRUE(wiersze("FS 10/2024").empty());
  dialogi_.wyczysc();
  // The program's name in small letters is not the format.
  EXPECT_EQ(importuj(plik("sb.txt", "[Info]\r\nProgram=small business\r\n[Dokument1]\r\nRejestr=FakturySpr\r\nNrDok=X\r\n")), 0);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

TEST_P(CzytnikiTekstowe, SmallBusinessAdresIStawki) {
  struct Przypadek {
    const char* adres;
    const char *ulica, *kod, *miasto;
  } adresy[] = {
      {"Długa 5 00-950 Warszawa PL", "Długa 5", "00-950", "Warszawa"},
      {"Długa 5 00950 Warszawa", "Długa 5 00950 Warszawa", "", ""},
      {"Długa 5 00-950", "Długa 5 00-950", "", ""},
      {"Al. Jana-Pawła 2 43-300 Bielsko-Biała", "Al. Jana-Pawła 2", "43-300", "Bielsko-Biała"},
  };
  std::string t = "[Info]\r\nProgram=SMALL BUSINESS\r\n";
  for (size_t i = 0; i < std::size(adresy); ++i)
    t += "[Dokument" + std::to_string(i) + "]\r\nRejestr=FakturySpr\r\nNrDok=A/" + std::to_string(i) + "\r\nDataWyst=2024-03-10\r\n" +
         "AdresKontrahenta=" + adresy[i].adres + "\r\n";
  // VAT lines stop at the first without a percent; a percent no code has stores nothing.
  t += "[DokumentS]\r\nRejestr=FakturySpr\r\nNrDok=S/1\r\nDataWyst=2024-03-10\r\n"
       "Vat0_Procent=8%\r\nVat0_Stawka=8%\r\nVat0_Netto=100\r\nVat0_Vat=8\r\n"
       "Vat1_Procent=17\r\nVat1_Stawka=17%\r\nVat1_Netto=50\r\nVat1_Vat=8.5\r\n"
       "Vat2_Procent=0\r\nVat2_Stawka=0%\r\nVat2_Netto=30\r\nVat2_Vat=0\r\n"
       "Vat3_Stawka=23%\r\nVat3_Netto=999\r\nVat3_Vat=1\r\n"
       "Vat4_Procent=23\r\nVat4_Stawka=23%\r\nVat4_Netto=999\r\nVat4_Vat=1\r\n";
  ASSERT_EQ(importuj(plik("sb.txt", t)), static_cast<long>(std::size(adresy)) + 1);
  for (size_t i = 0; i < std::size(adresy); ++i)
    sprawdz("A/" + std::to_string(i), {{"ADRES", T(adresy[i].ulica)}, {"KOD", T(adresy[i].kod)}, {"MIASTO", T(adresy[i].miasto)}});
  sprawdz("S/1", {{"NETTO07", N("100")}, {"VAT07", N("8")}, {"NETTO0", N("30")}, {"NETTO22", N("0")}, {"VAT22", N("0")}});
}

NA_TRZECH_MAGAZYNACH(CzytnikiTekstowe);
}  // namespace
