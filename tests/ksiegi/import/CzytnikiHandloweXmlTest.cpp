// The XML exports of WAPRO (with the pre-filter of its text), Fakturownia
// and Sage Symfonia, on both storages: each reader over our own sample file
// (tests/data/import), the documents it makes and the rows staged from
// them field by field, and the rules each format has of its own.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/readers/PlikFakturownia.h"
#include "ksiegi/import/readers/PlikSage.h"
#include "ksiegi/import/readers/PlikWapro.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/NumerFaktury.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ImportTestowy.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;
using wsparcie::kDane;

class CzytnikiHandloweXml : public ImportTestowy {
 protected:
  const char* nipFirmy() const override { return "5260250274"; }
  long importuj(const fs::path& p) { return plan_->importujXml(p.string()); }
  int liczbaCalkowita(const char* n, const std::string& numer) { return pole(n, numer).calkowitaLub(-99); }
  // The fields of a row that are texts, dates, numbers or markings, each checked.
  void sprawdz(const std::string& numer, std::initializer_list<std::pair<const char*, Wartosc>> oczekiwane) {
    for (const auto& [n, w] : oczekiwane) {
      const Wartosc jest = pole(n, numer);
      if (w.jestLiczba())
        EXPECT_EQ(jest.liczbaLub(Liczba(-999)), w.liczba()) << numer << " " << n;
      else
        EXPECT_EQ(jest, w) << numer << " " << n;
    }
  }
};

// ---------------------------------------------------------------- WAPRO: the pre-filter

TEST(FiltrWapro, WycinaTylkoWymienioneTeksty) {
  const struct {
    std::string przed, po;
  } przypadki[] = {
      // Removal is global and exact.
      {"<D><OPIS/><N>1</N><NIP/></D><K><NAZWA/><OPIS/></K>", "<D><N>1</N></D><K></K>"},
      {"<ID_MAGAZYNU>2</ID_MAGAZYNU><ID_MAGAZYNU>1</ID_MAGAZYNU>", "<ID_MAGAZYNU>2</ID_MAGAZYNU>"},
      {"<SYM_WAL>EUR</SYM_WAL>", "<SYM_WAL>EUR</SYM_WAL>"},
      {"<CZY_DOKUMENT_KOREKTY>1</CZY_DOKUMENT_KOREKTY>", "<CZY_DOKUMENT_KOREKTY>1</CZY_DOKUMENT_KOREKTY>"},
      {"<ID_PLATNIKA>0 </ID_PLATNIKA><ID_PLATNIKA>0</ID_PLATNIKA>", "<ID_PLATNIKA>0 </ID_PLATNIKA>"},
      {"<OPIS a=\"1\"/><OPIS /><OPIS></OPIS>", "<OPIS a=\"1\"/><OPIS /><OPIS></OPIS>"},
      {"<ADRES/><ADRES></ADRES>", "<ADRES/>"},
      // Two tags that go together only side by side.
      {"<OPIS_POZYCJI/><KOD_OPERACJI/>|<OPIS_POZYCJI/> <KOD_OPERACJI/>|<KOD_OPERACJI/>",
       "|<OPIS_POZYCJI/> <KOD_OPERACJI/>|<KOD_OPERACJI/>"},
      // A container emptied by earlier steps goes too, unless white space stood between.
      {"<PODZIELONA_PLATNOSC><PODLEGA_PP>0</PODLEGA_PP><PP>0</PP><PP_NIP/></PODZIELONA_PLATNOSC>", ""},
      {"<PODZIELONA_PLATNOSC>\n  <PP>0</PP>\n</PODZIELONA_PLATNOSC>", "<PODZIELONA_PLATNOSC>\n  \n</PODZIELONA_PLATNOSC>"},
      {"<PODZIELONA_PLATNOSC><PP>1</PP></PODZIELONA_PLATNOSC>", "<PODZIELONA_PLATNOSC><PP>1</PP></PODZIELONA_PLATNOSC>"},
      {"<POLA_DODATKOWE><NAZWA_POLA>pole1</NAZWA_POLA><POLE1/><NAZWA_POLA>pole10</NAZWA_POLA><POLE10></POLE10></POLA_DODATKOWE>", ""},
      {"<POLA_DODATKOWE><NAZWA_POLA>pole11</NAZWA_POLA></POLA_DODATKOWE>", "<POLA_DODATKOWE><NAZWA_POLA>pole11</NAZWA_POLA></POLA_DODATKOWE>"},
      {"<KURS_WALUTY>.00000000</KURS_WALUTY><KURS_VAT>1.00000000</KURS_VAT><KURS_VAT>4.3</KURS_VAT>", "<KURS_VAT>4.3</KURS_VAT>"},
      // "Ogólna" in UTF-8 and in a one-byte code page; without the ó it is another text.
      {"<NAZWA_GRUPY>Ogólna</NAZWA_GRUPY><NAZWA_KLASYFIKACJI>Og\xF3lna</NAZWA_KLASYFIKACJI>", ""},
      {"<NAZWA_GRUPY>Ogolna</NAZWA_GRUPY>", "<NAZWA_GRUPY>Ogolna</NAZWA_GRUPY>"},
      {"", ""},
      {"<x a=\"ą\">żółć &amp; <![CDATA[<y>]]></x>", "<x a=\"ą\">żółć &amp; <![CDATA[<y>]]></x>"},
  };
  for (const auto& c : przypadki) EXPECT_EQ(PlikWapro::contentManipulate(c.przed), c.po) << c.przed;
}

TEST(FiltrWapro, DatyZNumerowDni) {
  const struct {
    const char* serial;
    Data data;
  } przypadki[] = {
      {"73782", Data(2002, 12, 31)}, {"73783", Data(2003, 1, 1)}, {"81517", Data(2024, 3, 5)}, {" 81517 ", Data(2024, 3, 5)},
      {"1", Data(1800, 12, 29)}, {"81517.0", Data(2024, 3, 5)},
      // No date is never 28 December 1800.
      {"0", Data()}, {"", Data()}, {"brak", Data()}, {"-5", Data()},
  };
  for (const auto& c : przypadki) EXPECT_EQ(PlikWapro::parsujDate(c.serial), c.data) << c.serial;
}

// ---------------------------------------------------------------- WAPRO: the reader

TEST_P(CzytnikiHandloweXml, WaproCzytaPlikPoFiltrze) {
  XmlDocument x;
  x.load(kDane / "wapro.xml", std::nullopt, &PlikWapro::contentManipulate);
  PlikWapro w(x);
  ASSERT_EQ(w.aDokumenty.size(), 3u);
  const PlikDokument& s = *w.aDokumenty[0];
  EXPECT_TRUE(s.lSprzedaz);
  EXPECT_EQ(s.cNumerDok, "FV 12/03/2024");
  EXPECT_EQ(s.dData, Data(2024, 3, 5));
  EXPECT_EQ(s.dDataSprz, Data(2024, 3, 4));
  EXPECT_EQ(s.dDataOtrz, Data(2024, 3, 5));  // no receipt date: the issue date
  EXPECT_EQ(s.dTerminZaplaty, Data(2024, 3, 19));
  EXPECT_EQ(s.cNazwaSkr, "ALFA");  // the payer id 0 is filtered out: joined by the partner's id, first card of it
  EXPECT_EQ(s.cOznaczenieVat, "MK");
  EXPECT_EQ(s.nTypTransakcji, 10);
  EXPECT_FALSE(s.lMPP);
  EXPECT_TRUE(s.lWSTO_EE);
  EXPECT_FALSE(s.lEE);
  EXPECT_EQ(s.nRyczalt, -1);
  ASSERT_EQ(s.aKwoty.size(), 4u);
  const std::pair<const char*, const char*> kwoty[][2] = {
      {{"23", "150"}, {"23", "34.50"}}, {{"08", "10"}, {"08", "0.80"}}, {{"ZWOL", "5"}, {"ZWOL", "0"}}, {{"0", "7"}, {"0", "0"}}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.aKwoty[i].cStawkaVAT, kwoty[i][0].first);
    EXPECT_EQ(s.aKwoty[i].nNetto, L(kwoty[i][0].second)) << i;
    EXPECT_EQ(s.aKwoty[i].nVAT, L(kwoty[i][1].second)) << i;
  }
  EXPECT_EQ(s.nKwota, L("207.30"));
  const PlikDokument& z = *w.aDokumenty[1];
  EXPECT_FALSE(z.lSprzedaz);
  EXPECT_TRUE(z.lKorekta);
  EXPECT_EQ(z.cOznaczenieVat, "FP");  // replaces MK
  EXPECT_TRUE(z.lEE);
  EXPECT_EQ(z.nTypTransakcji, 10);
  EXPECT_EQ(z.cNazwaSkr, "BETA");  // the payer's card, not the partner's
  EXPECT_EQ(z.cNIP, "");
  EXPECT_EQ(z.dTerminZaplaty, Data(2024, 3, 1));
  // "S" is a sale as "s" is; no issue date is told, and the other dates do not fall back to 1800.
  const PlikDokument& b = *w.aDokumenty[2];
  EXPECT_TRUE(b.lSprzedaz);
  EXPECT_TRUE(b.dData.pusta());
  EXPECT_TRUE(b.dDataSprz.pusta());
  EXPECT_EQ(b.dDataOtrz, Data(2024, 4, 7));
  EXPECT_EQ(b.cNazwaSkr, "");
  EXPECT_EQ(b.nKwota, L("0"));
  EXPECT_EQ(w.aBezDaty, std::vector<std::string>{"FZ 5/2024"});

  // Without the documents' node nothing is read.
  XmlDocument inny;
  inny.loadText("<MAGIK_EKSPORT><KARTOTEKA_KONTRAHENTOW/></MAGIK_EKSPORT>");
  EXPECT_TRUE(PlikWapro(inny).aDokumenty.empty());
}

TEST_P(CzytnikiHandloweXml, WaproZapisanyNaLiscieImportu) {
  EXPECT_EQ(importuj(kDane / "wapro.xml"), 3);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Plik WAPRO nie podaje daty wystawienia dokumentów: FZ 5/2024.\r\n\r\n"
                                                        "Sprawdź i uzupełnij ich daty na liście dokumentów do importu, zanim je wprowadzisz."});
  sprawdz("FV 12/03/2024", {{"NAZWA_SKR", Wartosc("ALFA")},
                            {"NAZWA_PEL", Wartosc("Alfa Spółka z o.o.")},
                            {"NIP", Wartosc("1234563218")},
                            {"KOD", Wartosc("31-000")},
                            {"MIASTO", Wartosc("Kraków")},
                            {"ADRES", Wartosc("Polna 1/2")},
                            {"DATA", Wartosc(Data(2024, 3, 5))},
                            {"DATA_SPRZ", Wartosc(Data(2024, 3, 4))},
                            {"DATA_DOST", Wartosc(Data(2024, 3, 4))},
                            {"DATA_OTRZ", Wartosc(Data(2024, 3, 5))},
                            {"TERMIN_P", Wartosc(Data(2024, 3, 19))},
                            {"OPIS", Wartosc("")},
                            {"NOTATKI", Wartosc("Towary handlowe, Sklep 2")},
                            {"OZN_VAT", Wartosc("MK")},
                            {"KOREKTA", Wartosc(false)},
                            {"WSTO_EE", Wartosc(true)},
                            {"EE", Wartosc(false)},
                            {"TP", Wartosc(true)},
                            {"GTU_01", Wartosc(true)},
                            {"GTU_12", Wartosc(true)},
                            {"GTU_02", Wartosc(false)},
                            {"NETTO22", Wartosc(L("150"))},
                            {"VAT22", Wartosc(L("34.50"))},
                            {"NETTO07", Wartosc(L("10"))},
                            {"VAT07", Wartosc(L("0.80"))},
                            {"NETTOZWOL", Wartosc(L("5"))},
                            {"NETTO0", Wartosc(L("7"))},
                            {"KWOTA", Wartosc(L("207.30"))}});
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FV 12/03/2024"), 10);
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FV 12/03/2024"), 1);
  EXPECT_EQ(liczbaCalkowita("KOLUMNA", "FV 12/03/2024"), 7);
  sprawdz("FZ 4/2024", {{"NAZWA_SKR", Wartosc("BETA")},
                        {"MIASTO", Wartosc("Gdańsk")},
                        {"KOREKTA", Wartosc(true)},
                        {"OZN_VAT", Wartosc("FP")},
                        {"EE", Wartosc(true)},
                        {"DATA", Wartosc(Data(2024, 3, 1))},
                        {"DATA_OTRZ", Wartosc(Data(2024, 3, 8))},
                        {"TERMIN_P", Wartosc(Data(2024, 3, 1))},
                        {"NETTO_NP", Wartosc(L("20"))},
                        {"KWOTA", Wartosc(L("20"))}});
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FZ 4/2024"), 5);
  EXPECT_EQ(liczbaCalkowita("KOLUMNA", "FZ 4/2024"), 14);
  // The document without an issue date is dated by what the file gives, never 1800.
  EXPECT_EQ(pole("DATA", "FZ 5/2024"), Wartosc(Data(2024, 4, 7)));
  EXPECT_EQ(ile("FROM IMPORT WHERE DATA<{1}", {Wartosc(Data(1900, 1, 1))}), 0);
}

TEST_P(CzytnikiHandloweXml, WaproOpisZWyroznikaIOpcje) {
  // The company named in the setting takes its description from WYROZNIK, its NIP written in any form; another NIP does not.
  const auto czytaj = [] {
    XmlDocument x;
    x.load(kDane / "wapro.xml", std::nullopt, &PlikWapro::contentManipulate);
    return std::make_shared<PlikWapro>(x);
  };
  for (const auto& [nipy, opis, notatki] : {std::tuple{"1111111111, 5260250274", "Sklep 2", "Towary handlowe"},
                                            std::tuple{"526-025-02-74;PL5260250274", "Sklep 2", "Towary handlowe"},
                                            std::tuple{"PL 526 025 02 75", "", "Towary handlowe, Sklep 2"},
                                            std::tuple{"", "", "Towary handlowe, Sklep 2"}}) {
    opcja(PlikWapro::KluczNIPowOpisu, nipy);
    const auto w = czytaj();
    EXPECT_EQ(w->aDokumenty[0]->cOpis, opis) << nipy;
    EXPECT_EQ(w->aDokumenty[0]->cNotatki, notatki) << nipy;
    EXPECT_EQ(w->aDokumenty[1]->cNotatki, "") << nipy;  // no description and no WYROZNIK: no separator either
  }
  opcja("ImportujVAT", "nie");
  opcja("ImportujPKPIR", "nie");
  const auto bez = czytaj();
  for (const auto& d : bez->aDokumenty) {
    EXPECT_EQ(d->nRejestr, 0);
    EXPECT_EQ(d->nKolumna, 0);
  }
}

TEST_P(CzytnikiHandloweXml, WaproWStronieKodowej1250) {
  // The filter sees the file's own bytes; the reader the letters they stand for.
  const fs::path p = plik("w1250.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<MAGIK_EKSPORT><DOKUMENTY><DOKUMENT>"
                                       "<NAGLOWEK_DOKUMENTU><ZAKUP_SPRZEDAZ>s</ZAKUP_SPRZEDAZ><NUMER>W/1</NUMER><OPIS>Us\xB3ugi</OPIS>"
                                       "<ID_PLATNIKA>0</ID_PLATNIKA><ID_KONTRAHENTA>1</ID_KONTRAHENTA><DATY><DATA_WYSTAWIENIA>81517"
                                       "</DATA_WYSTAWIENIA></DATY></NAGLOWEK_DOKUMENTU></DOKUMENT></DOKUMENTY><KARTOTEKA_KONTRAHENTOW>"
                                       "<KONTRAHENT><ID_KONTRAHENTA>1</ID_KONTRAHENTA><NAZWA>LAKA</NAZWA><MIEJSCOWOSC>Krak\xF3w"
                                       "</MIEJSCOWOSC><NAZWA_GRUPY>Og\xF3lna</NAZWA_GRUPY></KONTRAHENT></KARTOTEKA_KONTRAHENTOW>"
                                       "</MAGIK_EKSPORT>");
  std::string t;
  {
    std::ifstream f(p, std::ios::binary);
    t.assign(std::istreambuf_iterator<char>(f), {});
  }
  EXPECT_EQ(PlikWapro::contentManipulate(t).find("NAZWA_GRUPY"), std::string::npos);
  EXPECT_EQ(PlikWapro::contentManipulate(t).find("ID_PLATNIKA"), std::string::npos);
  EXPECT_EQ(importuj(p), 1);
  EXPECT_EQ(pole("MIASTO", "W/1"), Wartosc("Kraków"));
  EXPECT_EQ(pole("NOTATKI", "W/1"), Wartosc("Usługi"));
}

// A file in the full layout another program writes for WAPRO's import (every default element there,
// Windows-1250, four-place amounts, day serials), with a sale marked "S" and an exempt line "zw"
// as the vendor's description of the format writes the kind in capitals.
TEST_P(CzytnikiHandloweXml, WaproPlikInnegoProgramuWPelnymUkladzie) {
  EXPECT_EQ(importuj(kDane / "wapro_kaper.xml"), 3);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  // The short name without the legal form, the full one whole.
  sprawdz("FZ/118/03/2024", {{"NAZWA_SKR", Wartosc("Hurtownia Farmaceutyczna Łódź")},
                             {"NAZWA_PEL", Wartosc("Hurtownia Farmaceutyczna Łódź Sp. z o.o.")},
                             {"NIP", Wartosc("7251234561")},
                             {"KOD", Wartosc("90-001")},
                             {"MIASTO", Wartosc("Łódź")},
                             {"ADRES", Wartosc("ul. Piotrkowska 100")},
                             {"DATA", Wartosc(Data(2024, 3, 4))},
                             {"DATA_SPRZ", Wartosc(Data(2024, 3, 6))},
                             {"DATA_OTRZ", Wartosc(Data(2024, 3, 6))},
                             {"TERMIN_P", Wartosc(Data(2024, 3, 20))},
                             {"NOTATKI", Wartosc("DOK0004411")},
                             {"KOREKTA", Wartosc(false)},
                             {"NETTO22", Wartosc(L("1234.50"))},
                             {"VAT22", Wartosc(L("283.94"))},
                             {"NETTO07", Wartosc(L("100"))},
                             {"VAT07", Wartosc(L("8"))},
                             {"KWOTA", Wartosc(L("1626.44"))}});
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FZ/118/03/2024"), 5);
  // The correction names the document it corrects (NR_DOK_ORYG), with its day from the same file,
  // as an e-invoice correction keeps its own: in the remark and whole in the notes.
  sprawdz("FZK/7/03/2024", {{"KOREKTA", Wartosc(true)},
                            {"UWAGI", Wartosc("Korekta faktury FZ/118/03/2024 z dnia 04.03.2024")},
                            {"NOTATKI", Wartosc("Korekta faktury FZ/118/03/2024 z dnia 04.03.2024\nDOK0004415")},
                            {"NAZWA_SKR", Wartosc("Hurtownia Farmaceutyczna Łódź")},
                            {"DATA", Wartosc(Data(2024, 3, 11))},
                            {"NETTO22", Wartosc(L("-50"))},
                            {"VAT22", Wartosc(L("-11.50"))},
                            {"KWOTA", Wartosc(L("-61.50"))}});
  // "S" is a sale and "zw" exempt, whatever the letters' case.
  sprawdz("FS 7/03/2024", {{"NAZWA_SKR", Wartosc("Przychodnia Zdrowie")},
                           {"NIP", Wartosc("1234563218")},
                           {"DATA", Wartosc(Data(2024, 3, 8))},
                           {"NETTO22", Wartosc(L("200"))},
                           {"VAT22", Wartosc(L("46"))},
                           {"NETTOZWOL", Wartosc(L("10"))},
                           {"NETTO0", Wartosc(L("0"))},
                           {"KWOTA", Wartosc(L("256"))}});
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FS 7/03/2024"), 1);
  EXPECT_EQ(liczbaCalkowita("KOLUMNA", "FS 7/03/2024"), 7);
}

// ---------------------------------------------------------------- Fakturownia

TEST_P(CzytnikiHandloweXml, FakturowniaCzytaPlikWKolejnosciNumerow) {
  XmlDocument x;
  x.load(kDane / "fakturownia.xml");
  OpcjeWpisu o;
  PlikFakturownia f(x, o);
  ASSERT_EQ(f.aDokumenty.size(), 3u);
  EXPECT_EQ(f.aDokumenty[0]->cNumerDok, "FV 10/02/2024");
  EXPECT_EQ(f.aDokumenty[1]->cNumerDok, "FV 1/03/2024");
  EXPECT_EQ(f.aDokumenty[2]->cNumerDok, "FV 2/03/2024");
  // A distance sale at the buyer's state's rates, in euro.
  const PlikDokument& oss = *f.aDokumenty[0];
  EXPECT_EQ(oss.nTypTransakcji, 11);
  EXPECT_EQ(oss.cWaluta, "EUR");
  EXPECT_EQ(oss.nKurs, L("4.3210"));
  EXPECT_EQ(oss.cKraj, "Niemcy");
  EXPECT_TRUE(oss.lWSTO_EE);
  EXPECT_EQ(oss.nKwota, L("129.70"));
  const PlikDokument& k = *f.aDokumenty[1];
  EXPECT_TRUE(k.lKorekta);
  EXPECT_EQ(k.nTypTransakcji, 10);
  EXPECT_EQ(k.cWaluta, "");
  EXPECT_EQ(k.nKurs, L("1"));
  ASSERT_EQ(k.aKwoty.size(), 3u);
  EXPECT_EQ(k.aKwoty[0].cStawkaVAT, "23");
  EXPECT_EQ(k.aKwoty[0].nNetto, L("120"));
  EXPECT_EQ(k.aKwoty[1].cStawkaVAT, "08");
  EXPECT_EQ(k.aKwoty[2].cStawkaVAT, "NETTOZWOL");
  EXPECT_EQ(k.nKwota, L("231.60"));
  EXPECT_TRUE(k.lTP);
  EXPECT_TRUE(k.lB_SPV_DOSTAWA);
  EXPECT_TRUE(k.lGTU[0]);
  EXPECT_TRUE(k.lGTU[12]);
  EXPECT_EQ(k.nRejestr, 1);
  EXPECT_EQ(k.nKolumna, 7);
  // An intra-community supply is no OSS document and still keeps its currency and rate.
  const PlikDokument& wdt = *f.aDokumenty[2];
  EXPECT_EQ(wdt.nTypTransakcji, 2);
  EXPECT_EQ(wdt.cWaluta, "EUR");
  EXPECT_EQ(wdt.nKurs, L("4.3123"));
  EXPECT_TRUE(wdt.lGTU[5]);
  EXPECT_EQ(wdt.cNazwaSkr, "Maschinen GmbH");
  EXPECT_EQ(wdt.cNazwaPel, "Maschinen GmbH");
  EXPECT_EQ(wdt.dDataOtrz, Data(2024, 3, 9));
}

TEST_P(CzytnikiHandloweXml, FakturowniaZapisanaWEuro) {
  EXPECT_EQ(importuj(kDane / "fakturownia.xml"), 3);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  sprawdz("FV 2/03/2024", {{"WALUTA", Wartosc("EUR")},
                           {"KURS", Wartosc(L("4.3123"))},
                           {"NETTO0", Wartosc(L("1000"))},
                           {"NETTO22", Wartosc(L("50"))},
                           {"VAT22", Wartosc(L("11.50"))},
                           {"KWOTA", Wartosc(L("1061.50"))},
                           {"KRAJ", Wartosc("Niemcy")},
                           {"NAZWA_PEL", Wartosc("Maschinen GmbH")},
                           {"ADRES", Wartosc("Hauptstraße 1")},
                           {"KOD", Wartosc("10115")},
                           {"OPIS", Wartosc("Dostawa maszyn")},
                           {"DATA", Wartosc(Data(2024, 3, 10))},
                           {"DATA_SPRZ", Wartosc(Data(2024, 3, 9))},
                           {"TERMIN_P", Wartosc(Data(2024, 3, 24))},
                           {"GTU_06", Wartosc(true)}});
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FV 2/03/2024"), 2);
  // OSS: the German 19 % and 7 % in the slots the state's rates take.
  sprawdz("FV 10/02/2024", {{"WALUTA", Wartosc("EUR")},
                            {"KURS", Wartosc(L("4.3210"))},
                            {"NETTO22", Wartosc(L("100"))},
                            {"VAT22", Wartosc(L("19"))},
                            {"NETTO07", Wartosc(L("10"))},
                            {"VAT07", Wartosc(L("0.70"))},
                            {"WSTO_EE", Wartosc(true)}});
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FV 10/02/2024"), 11);
  sprawdz("FV 1/03/2024", {{"WALUTA", Wartosc("")},
                           {"NETTO22", Wartosc(L("120"))},
                           {"VAT22", Wartosc(L("27.60"))},
                           {"NETTO07", Wartosc(L("50"))},
                           {"VAT07", Wartosc(L("4"))},
                           {"NETTOZWOL", Wartosc(L("30"))},
                           {"KOREKTA", Wartosc(true)},
                           {"TP", Wartosc(true)},
                           {"B_SPV_DOST", Wartosc(true)},
                           {"GTU_13", Wartosc(true)}});
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FV 1/03/2024"), 10);
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FV 1/03/2024"), 1);
}

// Invoices as the service's own interface writes them out in XML: each position's totals with no
// discount pair, exempt and not-subject rates as "zw" and "NP", the invoice's currency in "currency"
// and the one its totals are converted into in "exchange-currency".
TEST_P(CzytnikiHandloweXml, FakturowniaWPostaciInterfejsuUslugi) {
  // The pro forma, the order and the cost invoice are no sales: left out and named.
  EXPECT_EQ(importuj(kDane / "fakturownia_api.xml"), 4);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  EXPECT_EQ(plan_->uwagiImportu(), (std::vector<std::string>{"Pominięto dokumenty, które nie są fakturami sprzedaży: 3 (faktura "
                                                              "kosztowa: 1, faktura proforma: 1, zamówienie: 1)."}));
  for (const char* numer : {"PRO 1/04/2024", "ZAM 1/04/2024", "FZ 14/2024"}) EXPECT_TRUE(pole("NUMER_DOK", numer).pusta()) << numer;
  // A domestic reverse charge ("oo"): the net not subject to VAT of a reverse-charge supply.
  sprawdz("FV 8/04/2024", {{"NETTO_NP", Wartosc(L("1000"))},
                           {"NETTO0", Wartosc(L("0"))},
                           {"TYP_FAKT", Wartosc(Liczba(TTOdwrotneObciazenie))},
                           {"KWOTA", Wartosc(L("1000"))}});
  sprawdz("FV 5/04/2024", {{"WALUTA", Wartosc("")},
                           {"NETTO22", Wartosc(L("100"))},
                           {"VAT22", Wartosc(L("23"))},
                           {"NETTOZWOL", Wartosc(L("50"))},
                           {"NETTO_NP", Wartosc(L("30"))},
                           {"NETTO0", Wartosc(L("0"))},
                           {"KWOTA", Wartosc(L("203"))},
                           {"NAZWA_PEL", Wartosc("Alfa Sp. z o.o.")},
                           {"NIP", Wartosc("1234563218")},
                           {"DATA", Wartosc(Data(2024, 4, 5))},
                           {"DATA_SPRZ", Wartosc(Data(2024, 4, 4))},
                           {"TERMIN_P", Wartosc(Data(2024, 4, 19))}});
  // A euro invoice whose totals are also given in złoty: in euro, at the file's rate to the złoty.
  sprawdz("FV 6/04/2024", {{"WALUTA", Wartosc("EUR")},
                           {"KURS", Wartosc(L("4.2951"))},
                           {"NETTO22", Wartosc(L("200"))},
                           {"VAT22", Wartosc(L("46"))},
                           {"KWOTA", Wartosc(L("246"))}});
  // A złoty invoice whose totals are also given in euro stays in złoty.
  sprawdz("FV 7/04/2024", {{"WALUTA", Wartosc("")},
                           {"NETTO07", Wartosc(L("100"))},
                           {"VAT07", Wartosc(L("8"))},
                           {"KWOTA", Wartosc(L("108"))}});

  // The rate texts in any case beside the discount pair, one per position.
  XmlDocument x;
  x.loadText("<invoices><invoice><number>X/1</number><positions>"
             "<position><tax>Zw</tax><total-price-net-with-discount>10</total-price-net-with-discount></position>"
             "<position><tax>n/a</tax><total-price-net-with-discount>20</total-price-net-with-discount></position>"
             "<position><tax>nie podlega</tax><total-price-net-with-discount>5</total-price-net-with-discount></position>"
             "</positions></invoice></invoices>");
  OpcjeWpisu o;
  PlikFakturownia f(x, o);
  ASSERT_EQ(f.aDokumenty.size(), 1u);
  ASSERT_EQ(f.aDokumenty[0]->aKwoty.size(), 2u);
  EXPECT_EQ(f.aDokumenty[0]->aKwoty[0].cStawkaVAT, "NETTOZWOL");
  EXPECT_EQ(f.aDokumenty[0]->aKwoty[0].nNetto, L("10"));
  EXPECT_EQ(f.aDokumenty[0]->aKwoty[1].cStawkaVAT, "NETTO_NP");
  EXPECT_EQ(f.aDokumenty[0]->aKwoty[1].nNetto, L("25"));

  // The kinds of sale stay, a correction marked by its kind; the documents that are no sale go.
  std::string rodzaje;
  for (const char* k : {"vat", "correction", "advance", "final", "receipt", "bill", "wdt", "export_products", "vat_margin", "proforma",
                        "estimate", "kp", "kw", "dw", "correction_note", "accounting_note", "client_order", "vat_rr", "wnt",
                        "import_service", "import_service_eu", "import_products"})
    rodzaje += std::string("<invoice><kind>") + k + "</kind><number>" + k + "</number></invoice>";
  XmlDocument r;
  r.loadText("<invoices>" + rodzaje + "</invoices>");
  PlikFakturownia g(r, o);
  std::string staged;
  for (const auto& d : g.aDokumenty) staged += d->cNumerDok + (d->lKorekta ? "(K) " : " ");
  EXPECT_EQ(staged, "advance bill correction(K) export_products final receipt vat vat_margin wdt ");  // sorted by number
  long pominiete = 0;
  for (const auto& [rodzaj, ile] : g.aPominiete) pominiete += ile;
  EXPECT_EQ(pominiete, 13);
}

// One invoice of a buyer's country and currency, with positions {tax, kind}.
std::string fakturaHandlowa(const char* kraj, const char* waluta, std::initializer_list<std::pair<const char*, const char*>> pozycje,
                    const char* podzielona = "0", const char* kurs = "4.30") {
  std::string p;
  for (const auto& [tax, rodzaj] : pozycje)
    p += std::string("<position><tax>") + tax + "</tax><accounting-tax-kind>" + rodzaj +
         "</accounting-tax-kind><total-price-net-with-discount>10</total-price-net-with-discount>"
         "<total-price-tax-with-discount>1</total-price-tax-with-discount></position>";
  return std::string("<invoices><invoice><number>1/03/2024</number><sell-date>2024-03-11</sell-date><buyer-country>") + kraj +
         "</buyer-country><exchange-currency>" + waluta + "</exchange-currency><exchange-rate>" + kurs +
         "</exchange-rate><split-payment>" + podzielona + "</split-payment><positions>" + p + "</positions></invoice></invoices>";
}

TEST_P(CzytnikiHandloweXml, FakturowniaTypTransakcji) {
  const struct {
    const char* ustawienie;
    std::string xml;
    int typ;  // -1: none found, the completion decides
  } przypadki[] = {
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"0", ""}}), 2},
      {"automatyczny", fakturaHandlowa("NO", "NOK", {{"0", ""}}), 1},
      {"automatyczny", fakturaHandlowa("PL", "PLN", {{"0", ""}}), -1},
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"23", "exempt"}}), 14},
      {"automatyczny", fakturaHandlowa("NO", "NOK", {{"23", "exempt"}}), 7},
      {"automatyczny", fakturaHandlowa("Polska", "", {{"23", "exempt"}}), -1},
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"0", ""}, {"0", "exempt"}}), 2},  // set once, kept
      {"automatyczny", fakturaHandlowa(" sk ", "EUR", {{"23", ""}}), 11},
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"23", ""}}), -1},
      {"automatyczny", fakturaHandlowa("SK", "PLN", {{"23", ""}}), -1},
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"19", ""}}), 11},
      {"automatyczny", fakturaHandlowa("DE", "EUR", {{"23", "nie podlega"}}), -1},
      {"automatyczny", fakturaHandlowa("PL", "PLN", {{"23", ""}}, "true"), -1},
      {"typ transakcji 6", fakturaHandlowa("PL", "PLN", {{"23", ""}}), 6},
      {"typ transakcji 6", fakturaHandlowa("PL", "PLN", {{"23", ""}}, "1"), 10},
      {"typ transakcji 11", fakturaHandlowa("DE", "EUR", {{"19", ""}}), 11},
      {"według konta", fakturaHandlowa("DE", "EUR", {{"0", ""}}), -1},
      {"według konta", fakturaHandlowa("DE", "EUR", {{"0", ""}}, "1"), 10},
  };
  for (const auto& c : przypadki) {
    XmlDocument x;
    x.loadText(c.xml);
    OpcjeWpisu o;
    o.oPrzychod->cTypTransakcji = c.ustawienie;
    PlikFakturownia f(x, o);
    ASSERT_EQ(f.aDokumenty.size(), 1u);
    EXPECT_EQ(f.aDokumenty[0]->nTypTransakcji, c.typ) << c.ustawienie << " " << c.xml;
  }
  // A foreign invoice without its rate takes the published one of the day before the sale.
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2024, 3, 8), "048/A/NBP/2024", L("4.3001")}});
  XmlDocument x;
  x.loadText(fakturaHandlowa("DE", "EUR", {{"0", ""}}, "0", ""));
  OpcjeWpisu o;
  PlikFakturownia f(x, o);
  EXPECT_EQ(f.aDokumenty[0]->cWaluta, "EUR");
  EXPECT_EQ(f.aDokumenty[0]->nKurs, L("4.3001"));
  // No invoices, or another root: nothing.
  XmlDocument pusty;
  pusty.loadText("<invoices/>");
  EXPECT_TRUE(PlikFakturownia(pusty, o).aDokumenty.empty());
}

TEST(NumerFakturyTest, CzesciIIndeks) {
  const std::string f = NumerFaktury::format(2024);
  const struct {
    const char* numer;
    const char* nr;
    const char* mies;
    const char* rok;
    const char* trzeci;
  } przypadki[] = {
      {"FV 12/03/2024", "12", "03", "2024", "FV"}, {"1/3/24", "1", "3", "24", ""},
      {"FV2 7/11/2023/K", "7", "11", "2023", "FV2K"}, {"PROFORMA", "", "", "", "PROFORMA"},
  };
  for (const auto& c : przypadki) {
    EXPECT_EQ(NumerFaktury::numer(c.numer, f), c.nr) << c.numer;
    EXPECT_EQ(NumerFaktury::miesiac(c.numer, f), c.mies) << c.numer;
    EXPECT_EQ(NumerFaktury::rok(c.numer, f), c.rok) << c.numer;
    EXPECT_EQ(NumerFaktury::trzeciCzlon(c.numer, f), c.trzeci) << c.numer;
  }
  EXPECT_EQ(NumerFaktury::indeks("2024", "3", "12"), "2024030000000012");
  EXPECT_EQ(NumerFaktury::indeks("24", "03", "012"), "2024030000000012");
  EXPECT_LT(NumerFaktury::indeks("2023", "12", "99"), NumerFaktury::indeks("2024", "01", "1"));
}

// ---------------------------------------------------------------- Sage Symfonia

TEST_P(CzytnikiHandloweXml, SageCzytaIZapisujePlik) {
  XmlDocument x;
  x.load(kDane / "sage.xml");
  PlikSage s(x);
  ASSERT_EQ(s.aDokumenty.size(), 2u);  // the header element is no document
  const PlikDokument& d = *s.aDokumenty[0];
  EXPECT_TRUE(d.lSprzedaz);
  EXPECT_EQ(d.cAdres, "Długa 5");
  EXPECT_EQ(d.cNIP, "PL5260250274");
  EXPECT_EQ(d.nTypTransakcji, 10);  // split payment wins over the intra-community type
  EXPECT_TRUE(d.lMPP);
  ASSERT_EQ(d.aKwoty.size(), 3u);
  EXPECT_EQ(d.aKwoty[0].nNetto, L("110.50"));
  EXPECT_EQ(d.aKwoty[0].nVAT, L("25.42"));
  EXPECT_EQ(d.aKwoty[1].cStawkaVAT, "08");
  EXPECT_EQ(d.aKwoty[2].cStawkaVAT, "0");
  EXPECT_EQ(d.nKwota, L("196.92"));
  const PlikDokument& z = *s.aDokumenty[1];
  EXPECT_FALSE(z.lSprzedaz);
  EXPECT_EQ(z.nRejestr, -1);
  EXPECT_EQ(z.nKolumna, -1);
  EXPECT_EQ(z.nTypTransakcji, 2);
  EXPECT_EQ(z.cNIP, "1234563218");
  EXPECT_EQ(z.cAdres, "Polna 1 2");
  EXPECT_FALSE(z.lKorekta);

  EXPECT_EQ(importuj(kDane / "sage.xml"), 2);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  sprawdz("FVS 1/2024", {{"NAZWA_SKR", Wartosc("GAMMA")},
                         {"NAZWA_PEL", Wartosc("Gamma S.A.")},
                         {"NIP_KOD", Wartosc("PL")},
                         {"NIP", Wartosc("5260250274")},
                         {"KRAJ", Wartosc("Polska")},
                         {"DATA", Wartosc(Data(2024, 3, 5))},
                         {"DATA_OTRZ", Wartosc(Data(2024, 3, 4))},
                         {"DATA_SPRZ", Wartosc(Data(2024, 3, 4))},
                         {"TERMIN_P", Wartosc(Data(2024, 3, 19))},
                         {"NETTO22", Wartosc(L("110.50"))},
                         {"VAT22", Wartosc(L("25.42"))},
                         {"NETTO07", Wartosc(L("50"))},
                         {"VAT07", Wartosc(L("4"))},
                         {"NETTO0", Wartosc(L("7"))},
                         {"KWOTA", Wartosc(L("196.92"))},
                         {"OZN_VAT", Wartosc("")}});
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FVS 1/2024"), 10);
  EXPECT_EQ(liczbaCalkowita("REJESTR", "FVS 1/2024"), 1);
  EXPECT_EQ(liczbaCalkowita("KOLUMNA", "FVS 1/2024"), 7);
  EXPECT_EQ(kwota("NETTO12", "FZ 7/2024"), L("20"));
  EXPECT_EQ(kwota("VAT12", "FZ 7/2024"), L("1"));
  EXPECT_EQ(liczbaCalkowita("TYP_FAKT", "FZ 7/2024"), 2);
  // The purchase sold on 1.03 and issued on 2.03 is received on its issue day at the earliest, never on its sale day.
  EXPECT_EQ(pole("DATA_SPRZ", "FZ 7/2024"), Wartosc(Data(2024, 3, 1)));
  EXPECT_EQ(pole("DATA_OTRZ", "FZ 7/2024"), Wartosc(Data(2024, 3, 2)));

  // A rate that is no number is the zero rate.
  XmlDocument y;
  y.loadText("<FormatXML><DokumentHandlowy><Stopka><KwotaVAT><StawkaVAT>zw</StawkaVAT><Netto>5</Netto></KwotaVAT>"
             "</Stopka></DokumentHandlowy></FormatXML>");
  EXPECT_EQ(PlikSage(y).aDokumenty[0]->aKwoty[0].cStawkaVAT, "0");
}

// ---------------------------------------------------------------- files that are not well-formed

TEST_P(CzytnikiHandloweXml, UszkodzonePlikiNieSaCzytane) {
  const std::pair<const char*, const char*> pliki[] = {
      {"wapro.xml", "<MAGIK_EKSPORT><DOKUMENTY><DOKUMENT><NAGLOWEK_DOKUMENTU></DOKUMENT></DOKUMENTY></MAGIK_EKSPORT>"},
      {"fakturownia.xml", "<invoices><invoice><number>FV 1</number></invoices>"},
      {"sage.xml", "<FormatXML><DokumentHandlowy><Rejestr>Sprzedaż VAT</Rejestr>"},
      // Well-formed until the filter's cut joins "--" inside a comment.
      {"wapro_komentarz.xml", "<MAGIK_EKSPORT><!-- a -<OPIS/>- b --><DOKUMENTY/></MAGIK_EKSPORT>"},
  };
  for (const auto& [nazwa, tresc] : pliki) {
    dialogi_.wyczysc();
    const fs::path p = plik(nazwa, tresc);
    EXPECT_EQ(importuj(p), 0) << nazwa;
    ASSERT_EQ(dialogi_.teksty().size(), 1u) << nazwa;
    EXPECT_EQ(dialogi_.ostatni().rfind("Nie można zaimportować pliku " + p.string() + ".\r\n\r\nPlik „" + p.string() + "” ", 0), 0u)
        << dialogi_.ostatni();
    EXPECT_NE(dialogi_.ostatni().find("nie jest poprawnym dokumentem XML"), std::string::npos) << dialogi_.ostatni();
  }
  // Well-formed and holding no documents: nothing staged, nothing said by the reader.
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(plik("pusty.xml", "<invoices/>")), 0);
  EXPECT_EQ(importuj(plik("pusty2.xml", "<MAGIK_EKSPORT/>")), 0);
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

NA_TRZECH_MAGAZYNACH(CzytnikiHandloweXml);
}  // namespace
