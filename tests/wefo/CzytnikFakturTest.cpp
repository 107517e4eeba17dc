// Received invoices read into import fields: our own FA(3) and FA(2)
// invoices of each kind, written here, read as the import would get them;
// FA(1), unknown schemas and hostile files refused with a message.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "FakturyWefo.h"
#include "platform/funkcje/IniFile.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "support/UruchomienieHosta.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/CzytnikFaktury.h"
#include "wefo/invoice/FA_VAT.h"
#include "wefo/invoice/FA_VAT_2.h"
#include "wefo/invoice/FA_VAT_3.h"

namespace {

const char kNs3[] = "http://crd.gov.pl/wzor/2025/06/25/13775/";
const char kNs2[] = "http://crd.gov.pl/wzor/2023/06/29/12648/";
// Another firm's NIP: a supplier of ours, or a buyer.
const char kObcy[] = "1234563218";

std::string naglowek(const char* kodSys, const char* ns, const char* wariant, const char* wersja = "1-0E") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura xmlns=\"") + ns +
         "\"><Naglowek><KodFormularza kodSystemowy=\"" + kodSys + "\" wersjaSchemy=\"" + wersja +
         "\">FA</KodFormularza><WariantFormularza>" + wariant +
         "</WariantFormularza><DataWytworzeniaFa>2026-03-02T08:00:00Z</DataWytworzeniaFa></Naglowek>";
}

std::string adres(const std::string& kraj, const std::string& l1, const std::string& l2) {
  return "<Adres>" + (kraj.empty() ? "" : "<KodKraju>" + kraj + "</KodKraju>") + "<AdresL1>" + l1 + "</AdresL1>" +
         (l2.empty() ? "" : "<AdresL2>" + l2 + "</AdresL2>") + "</Adres>";
}

std::string sprzedawca(const std::string& nip, const std::string& nazwa, const std::string& prefiks = "") {
  return "<Podmiot1>" + (prefiks.empty() ? "" : "<PrefiksPodatnika>" + prefiks + "</PrefiksPodatnika>") +
         "<DaneIdentyfikacyjne><NIP>" + nip + "</NIP><Nazwa>" + nazwa + "</Nazwa></DaneIdentyfikacyjne>" +
         adres("PL", "ul. Długa 5", "00-950 Warszawa") + "</Podmiot1>";
}

// A Polish buyer by NIP, or one abroad by its country's VAT number.
std::string nabywca(const std::string& nip, const std::string& nazwa, const std::string& kraj = "PL") {
  std::string id = kraj == "PL" || kraj.empty() ? "<NIP>" + nip + "</NIP>" : "<KodUE>" + kraj + "</KodUE><NrVatUE>" + nip + "</NrVatUE>";
  std::string a = kraj == "PL" ? adres("PL", "ul. Polna 1", "31-000 Kraków") : kraj.empty() ? "" : adres(kraj, "Hauptstr. 1", "10115 Berlin");
  return "<Podmiot2><DaneIdentyfikacyjne>" + id + "<Nazwa>" + nazwa + "</Nazwa></DaneIdentyfikacyjne>" + a + "</Podmiot2>";
}

std::string wiersz(const std::string& p12, const std::string& netto, const std::string& vat = "", const std::string& gtu = "",
                   bool przed = false, const std::string& nazwa = "Towar") {
  return "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>" + nazwa + "</P_7><P_11>" + netto + "</P_11>" +
         (vat.empty() ? "" : "<P_11Vat>" + vat + "</P_11Vat>") + (p12.empty() ? "" : "<P_12>" + p12 + "</P_12>") +
         (gtu.empty() ? "" : "<GTU>" + gtu + "</GTU>") + (przed ? "<StanPrzed>1</StanPrzed>" : "") + "</FaWiersz>";
}

std::string adnotacje(const std::string& wybrane = "") {
  auto tak = [&](const char* e) { return wybrane.find(std::string(e) + ";") != std::string::npos ? "1" : "2"; };
  return std::string("<Adnotacje><P_16>") + tak("P_16") + "</P_16><P_17>" + tak("P_17") + "</P_17><P_18>" + tak("P_18") +
         "</P_18><P_18A>" + tak("P_18A") + "</P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N>"
         "</NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>";
}

// The same document with its default namespace declared on a prefix and every element written with it.
std::string naPrzedrostku(const std::string& xml, const std::string& p) {
  std::string w = std::regex_replace(xml, std::regex("<(/?)([A-Za-z_][A-Za-z0-9_.-]*)"), "<$1" + p + ":$2");
  return std::regex_replace(w, std::regex(" xmlns=\""), " xmlns:" + p + "=\"");
}

// The Fa of an invoice: currency, dates, number, then what the case adds.
std::string fa(const std::string& tresc, const std::string& waluta = "PLN", const std::string& data = "2026-03-02") {
  return "<Fa><KodWaluty>" + waluta + "</KodWaluty><P_1>" + data + "</P_1><P_2>FV 7/03/2026</P_2>" + tresc + "</Fa>";
}

// A document as the host prints it, the pairs without a value marked.
std::string tekst(const DokumentImportu& d) {
  std::string w;
  for (const auto& p : d) {
    const Wartosc& v = p.tablica()[1];
    std::string s = v.nil() ? "∅" : v.jestData() ? v.dataLub().dtoc() : v.jestLogiczna() ? (v.logicznaLub(false) ? "tak" : "nie")
                    : v.jestLiczba() ? v.liczbaLub(Liczba(0)).tekst() : v.tekstLub("");
    w += p.tablica()[0].tekstLub("") + "=" + s + "\n";
  }
  return w;
}

// Only the pairs of the named fields, in their order.
std::string pola(const DokumentImportu& d, const std::vector<std::string>& nazwy) {
  DokumentImportu z;
  for (const auto& p : d)
    if (std::find(nazwy.begin(), nazwy.end(), p.tablica()[0].tekstLub("")) != nazwy.end()) z.push_back(p);
  return tekst(z);
}

// The total the entry makes of a staged document: its amount fields as staging keeps them (the last pair of a name).
Liczba razemPol(const DokumentImportu& d) {
  Liczba w;
  for (const char* p : {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO12", "VAT12", "NETTO03", "VAT03", "NETTO0", "NETTOZWOL", "NETTO_NP"})
    w += WartoscPola(d, p).liczbaLub(Liczba(0));
  return w;
}

const std::vector<std::string> kKwoty = {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO12", "VAT12", "NETTO03", "VAT03", "NETTO0",
                                         "NETTOZWOL", "NETTO_NP", "KWOTA", "TYP_FAKT", "UWAGI", "MR_T", "MR_UZ"};

class CzytnikFaktur : public FirmaWefo {
 protected:
  void SetUp() override {
    FirmaWefo::SetUp();
    rokFirmy(2024, {{"VAT", true}});
    OtworzObiektyFirmy();
  }
  std::filesystem::path plik(const std::string& xml, const std::string& nazwa = "faktura.xml") {
    auto p = f_ / nazwa;
    std::ofstream(p, std::ios::binary) << xml;
    return p;
  }
  ListaImportu czytaj(const std::string& xml, std::string_view numer = {}, std::string_view data = {}) {
    std::string k;
    auto f = FA_VAT::otrzymana(plik(xml), &k);
    EXPECT_TRUE(f) << k;
    return f ? f->importuj(numer, data) : ListaImportu{};
  }
  DokumentImportu jeden(const std::string& xml, std::string_view numer = {}) {
    auto l = czytaj(xml, numer);
    EXPECT_EQ(l.size(), 1u);
    return l.empty() ? DokumentImportu{} : l.front();
  }
  std::string fa3(const std::string& podmioty, const std::string& tresc, const std::string& waluta = "PLN") {
    return naglowek("FA (3)", kNs3, "3") + podmioty + fa(tresc, waluta) + "</Faktura>";
  }
  // A purchase of the company from a Polish supplier.
  std::string zakup(const std::string& tresc, const std::string& waluta = "PLN") {
    return fa3(sprzedawca(kObcy, "Hurtownia Kowalski") + nabywca(Nip, "Firma testowa"), tresc, waluta);
  }
  void ini(const char* klucz, const char* wartosc) {
    IniFile i(Host().KatalogKorzenia() / "Ustawienia.ini");
    i.load();
    i.update("ImportowanieDokumentow", klucz, wartosc);
    i.save();
  }
};

// ---------------------------------------------------------------- the frame

TEST_P(CzytnikFaktur, ZakupKrajowyWszystkiePolaWKolejnosci) {
  auto d = jeden(fa3(sprzedawca(kObcy, "Hurtownia Kowalski", "PL") + nabywca(Nip, "Firma testowa"),
                     "<P_6>2026-02-27</P_6><P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje() +
                         "<RodzajFaktury>VAT</RodzajFaktury>" + wiersz("23", "100.00", "23.00") +
                         "<Platnosc><TerminPlatnosci><Termin>2026-03-16</Termin></TerminPlatnosci><FormaPlatnosci>6</FormaPlatnosci>"
                         "</Platnosc>"));
  EXPECT_EQ(tekst(d),
            "NAZWA_PEL=Hurtownia Kowalski\nNIP_KOD=PL\nNIP=1234563218\nADRES=ul. Długa 5\nKOD=00-950\nMIASTO=Warszawa\nKRAJ=Polska\n"
            "NUMER_DOK=FV 7/03/2026\nDATA=02.03.2026\nDATA_OTRZ=02.03.2026\nDATA_DOST=27.02.2026\nDATA_ZDAR=27.02.2026\n"
            "DATA_SPRZ=27.02.2026\nWALUTA=PLN\nNETTO22=100.00\nVAT22=23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=123.00\n"
            "TERMIN_P=16.03.2026\nFORMA_P=przelew\nKOLUMNA=14\nREJESTR=5\n");
}

TEST_P(CzytnikFaktur, SprzedazFirmyNumerIDataPrzyjecia) {
  const std::string numer = "5260250995-20260302-010020DAFA50-" + Wefo::sumaKontrolna("5260250995-20260302-010020DAFA50");
  auto l = czytaj(fa3(sprzedawca(Nip, "Firma testowa") + nabywca(kObcy, "Sklep Nowak"),
                      "<P_13_2>50.00</P_13_2><P_14_2>4.00</P_14_2><P_15>54.00</P_15>" + adnotacje() + wiersz("8", "50.00", "4.00")),
                  numer, "2026-03-03");
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(pola(l[0], {"WEFO_REF", "WEFO_DATA", "NAZWA_PEL", "NIP", "KOLUMNA", "REJESTR", "NETTO07", "VAT07"}),
            "WEFO_REF=" + numer + "\nWEFO_DATA=03.03.2026\nNAZWA_PEL=Sklep Nowak\nNIP=1234563218\nNETTO07=50.00\nVAT07=4.00\n"
            "KOLUMNA=7\nREJESTR=1\n");
  // The book and the registers as the company keeps them and the options ask.
  rokFirmy(2024, {{"RYCZALT", true}, {"VAT", false}});
  auto d = jeden(zakup("<P_15>10.00</P_15>" + adnotacje() + wiersz("np I", "10.00")));
  EXPECT_EQ(pola(d, {"KOLUMNA", "REJESTR"}), "KOLUMNA=0\nREJESTR=0\n");
  rokFirmy(2024, {{"RYCZALT", false}, {"VAT", true}});
  ini("ImportujPKPIR", "nie");
  ini("KosztDomyslnaKolumna", "13");
  d = jeden(zakup("<P_15>10.00</P_15>" + adnotacje() + wiersz("np I", "10.00")));
  EXPECT_EQ(pola(d, {"KOLUMNA", "REJESTR"}), "KOLUMNA=0\nREJESTR=5\n");
  ini("ImportujPKPIR", "tak");
  d = jeden(zakup("<P_15>10.00</P_15>" + adnotacje() + wiersz("np I", "10.00")));
  EXPECT_EQ(pola(d, {"KOLUMNA"}), "KOLUMNA=13\n");
}

// A VAT group member or a local-government unit in Podmiot3 stands for the party the invoice names.
TEST_P(CzytnikFaktur, CzlonekGrupyIJednostkaSamorzadu) {
  auto trzeci = [](const std::string& nip, const std::string& nazwa, int rola) {
    return "<Podmiot3><DaneIdentyfikacyjne><NIP>" + nip + "</NIP><Nazwa>" + nazwa + "</Nazwa></DaneIdentyfikacyjne>" +
           adres("PL", "Rynek 1", "30-001 Kraków") + "<Rola>" + std::to_string(rola) + "</Rola></Podmiot3>";
  };
  const std::vector<std::string> p = {"NAZWA_PEL", "NIP", "GV_NAZWA", "GV_NIP", "GV_MIASTO", "JS_NAZWA", "JS_NIP", "REJESTR"};
  auto d = jeden(fa3(sprzedawca("5555555555", "Grupa VAT") + nabywca(kObcy, "Sklep Nowak") + trzeci(Nip, "Firma testowa", 9),
                     "<P_15>1.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, p), "NAZWA_PEL=Sklep Nowak\nNIP=1234563218\nGV_NAZWA=Grupa VAT\nGV_NIP=5555555555\nGV_MIASTO=Warszawa\nREJESTR=1\n");
  d = jeden(fa3(sprzedawca(kObcy, "Hurtownia Kowalski") + nabywca("6666666666", "Gmina Zielonki") + trzeci("7777777777", "Szkoła nr 1", 8),
                "<P_15>1.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, p), "NAZWA_PEL=Hurtownia Kowalski\nNIP=1234563218\nJS_NAZWA=Gmina Zielonki\nJS_NIP=6666666666\nREJESTR=5\n");
  d = jeden(fa3(sprzedawca(kObcy, "Hurtownia Kowalski") + nabywca(Nip, "Firma testowa") + trzeci("7777777777", "Odbiorca", 2),
                "<P_15>1.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, p), "NAZWA_PEL=Hurtownia Kowalski\nNIP=1234563218\nREJESTR=5\n");
}

TEST_P(CzytnikFaktur, DatyUwagiIPlatnosc) {
  struct Przypadek {
    const char* opis;
    std::string tresc;
    std::string oczekiwane;
  };
  const std::vector<std::string> p = {"DATA_OTRZ", "DATA_DOST", "UWAGI", "TYP_FAKT", "FORMA_P", "TERMIN_P"};
  const std::vector<Przypadek> c = {
      {"bez P_6", "<P_15>1.00</P_15>" + adnotacje(), "DATA_OTRZ=02.03.2026\nDATA_DOST=02.03.2026\n"},
      {"P_6 nie jest datą", "<P_6>wkrótce</P_6><P_15>1.00</P_15>" + adnotacje(), "DATA_OTRZ=02.03.2026\nDATA_DOST=∅\n"},
      {"uwagi oddzielone", "<P_15>1.00</P_15>" + adnotacje("P_16;P_17;P_18;P_18A;"),
       "DATA_OTRZ=02.03.2026\nDATA_DOST=02.03.2026\nTYP_FAKT=10\n"
       "UWAGI=Metoda kasowa; Samofakturowanie; Odwrotne obciążenie; Mechanizm Podzielonej Płatności\n"},
      {"płatność inna", "<P_15>1.00</P_15>" + adnotacje() +
       "<Platnosc><FormaPlatnosci>9</FormaPlatnosci><PlatnoscInna>1</PlatnoscInna><OpisPlatnosci>kompensata</OpisPlatnosci></Platnosc>",
       "DATA_OTRZ=02.03.2026\nDATA_DOST=02.03.2026\nFORMA_P=kompensata\n"},
      {"płatność inna bez formy", "<P_15>1.00</P_15>" + adnotacje() +
       "<Platnosc><PlatnoscInna>1</PlatnoscInna><OpisPlatnosci>kompensata</OpisPlatnosci></Platnosc>",
       "DATA_OTRZ=02.03.2026\nDATA_DOST=02.03.2026\n"},
      {"gotówka", "<P_15>1.00</P_15>" + adnotacje() + "<Platnosc><FormaPlatnosci>1</FormaPlatnosci></Platnosc>",
       "DATA_OTRZ=02.03.2026\nDATA_DOST=02.03.2026\nFORMA_P=gotówka\n"},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.opis);
    EXPECT_EQ(pola(jeden(zakup(k.tresc)), p), k.oczekiwane);
  }
}

// ---------------------------------------------------------------- amounts

TEST_P(CzytnikFaktur, KwotyWedlugStawek) {
  struct Przypadek {
    const char* opis;
    std::string tresc;
    std::string kwoty;
  };
  const std::vector<Przypadek> c = {
      {"każda stawka krajowa, nagłówek wygrywa z wierszami",
       "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_13_2>200.00</P_13_2><P_14_2>16.00</P_14_2><P_13_3>300.00</P_13_3>"
       "<P_14_3>15.00</P_14_3><P_13_4>50.00</P_13_4><P_14_4>2.00</P_14_4><P_13_6_1>40.00</P_13_6_1><P_13_7>10.00</P_13_7>"
       "<P_15>756.00</P_15>" + adnotacje() + wiersz("23", "99.00", "22.77") + wiersz("8", "200.00", "16.00") +
       wiersz("5", "300.00", "15.00") + wiersz("4", "50.00", "2.00") + wiersz("0 KR", "40.00") + wiersz("zw", "10.00"),
       "NETTO22=100.00\nVAT22=23.00\nNETTO07=200.00\nVAT07=16.00\nNETTO12=300.00\nVAT12=15.00\nNETTO03=50.00\nVAT03=2.00\n"
       "NETTO0=40.00\nNETTOZWOL=10.00\nKWOTA=756.00\nTYP_FAKT=0\n"},
      {"wiersze bez sum nagłówka; stawka spoza tabeli nic nie daje",
       "<P_15>180.00</P_15>" + adnotacje() + wiersz("23", "100.00", "23.00") + wiersz("23", "50.00", "11.50") + wiersz("7", "5.00", "0.35"),
       "NETTO22=150.00\nVAT22=34.50\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=184.50\n"},
      {"0 % z wierszy, gdy nagłówek go nie podaje", "<P_15>30.00</P_15>" + adnotacje() + wiersz("0 KR", "30.00"),
       "NETTO0=30.00\nNETTOZWOL=0.00\nKWOTA=30.00\nTYP_FAKT=0\n"},
      {"niepodlegające i odwrotne obciążenie krajowe", "<P_15>150.00</P_15>" + adnotacje() + wiersz("np I", "100.00") + wiersz("oo", "50.00"),
       "NETTO_NP=150.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=150.00\n"},
      {"marża: komis", "<P_15>500.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19N>1"
       "</P_19N></Zwolnienie><PMarzy><P_PMarzy>1</P_PMarzy><P_PMarzy_3_1>1</P_PMarzy_3_1></PMarzy></Adnotacje>",
       "NETTO0=0.00\nNETTOZWOL=0.00\nMR_UZ=tak\nNETTO_NP=500.00\nKWOTA=500.00\n"},
      {"marża: biuro podróży z częścią w 23 %",
       "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>500.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2"
       "</P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie><PMarzy><P_PMarzy>1</P_PMarzy><P_PMarzy_2>1</P_PMarzy_2></PMarzy></Adnotacje>",
       "NETTO22=100.00\nVAT22=23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nMR_T=tak\nNETTO_NP=377.00\nKWOTA=500.00\n"},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.opis);
    EXPECT_EQ(pola(jeden(zakup(k.tresc)), kKwoty), k.kwoty);
  }
  // Exempt by the annotation alone: the running total, else the invoice total.
  auto d = jeden(zakup("<P_15>80.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19>1</P_19>"
                       "<P_19A>art. 43 ust. 1 pkt 37</P_19A></Zwolnienie><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>"));
  EXPECT_EQ(pola(d, kKwoty), "NETTO0=0.00\nNETTOZWOL=80.00\nKWOTA=80.00\n");
}

// A correction that lists the state before and after brings the difference.
TEST_P(CzytnikFaktur, KorektaZeStanemPrzed) {
  auto d = jeden(zakup("<P_13_1>-100.00</P_13_1><P_14_1>-23.00</P_14_1><P_15>-223.00</P_15>" + adnotacje() +
                       "<RodzajFaktury>KOR</RodzajFaktury><DaneFaKorygowanej><DataWystFaKorygowanej>2026-02-10</DataWystFaKorygowanej>"
                       "<NrFaKorygowanej>FV 3/02/2026</NrFaKorygowanej></DaneFaKorygowanej>" +
                       wiersz("23", "200.00", "46.00", "", true) + wiersz("23", "100.00", "23.00") + wiersz("np I", "300.00", "", "", true) +
                       wiersz("np I", "200.00")));
  EXPECT_EQ(pola(d, kKwoty), "NETTO_NP=-100.00\nNETTO22=-100.00\nVAT22=-23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=-223.00\n"
                             "UWAGI=Korekta faktury FV 3/02/2026 z dnia 10.02.2026\n");
}

// A correction is an event of the day it is issued: revenue is corrected in
// that period (art. 14 ust. 1m ustawy o PIT), whatever delivery it names,
// which the sale and tax-point dates keep; an invoice's event is its delivery.
TEST_P(CzytnikFaktur, KorektaZdarzeniemDniaWystawienia) {
  const std::vector<std::string> daty = {"DATA", "DATA_DOST", "KOREKTA", "DATA_ZDAR", "DATA_SPRZ"};
  auto d = jeden(zakup("<P_6>2026-02-10</P_6><P_13_1>-100.00</P_13_1><P_14_1>-23.00</P_14_1><P_15>-123.00</P_15>" + adnotacje() +
                       "<RodzajFaktury>KOR</RodzajFaktury><DaneFaKorygowanej><DataWystFaKorygowanej>2026-02-10</DataWystFaKorygowanej>"
                       "<NrFaKorygowanej>FV 3/02/2026</NrFaKorygowanej></DaneFaKorygowanej>"));
  EXPECT_EQ(pola(d, daty), "DATA=02.03.2026\nDATA_DOST=10.02.2026\nKOREKTA=tak\nDATA_ZDAR=02.03.2026\nDATA_SPRZ=10.02.2026\n");
  d = jeden(zakup("<P_6>2026-02-10</P_6><P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, daty), "DATA=02.03.2026\nDATA_DOST=10.02.2026\nDATA_ZDAR=10.02.2026\nDATA_SPRZ=10.02.2026\n");
}

// The corrected invoice named by a correction is kept with it, first among
// the remarks, which the entry keeps: its number and day, and its number in
// the system when it has one; each of several.
TEST_P(CzytnikFaktur, KorektaPamietaFaktureKorygowana) {
  const std::string ref = std::string(kObcy) + "-20260210-010020DAFA50-" + Wefo::sumaKontrolna(std::string(kObcy) + "-20260210-010020DAFA50");
  auto d = jeden(zakup("<P_13_1>-100.00</P_13_1><P_14_1>-23.00</P_14_1><P_15>-123.00</P_15>" + adnotacje() +
                       "<RodzajFaktury>KOR</RodzajFaktury><PrzyczynaKorekty>Rabat</PrzyczynaKorekty><DaneFaKorygowanej>"
                       "<DataWystFaKorygowanej>2026-02-10</DataWystFaKorygowanej><NrFaKorygowanej>FV 3/02/2026</NrFaKorygowanej><NrKSeF>1"
                       "</NrKSeF><NrKSeFFaKorygowanej>" + ref + "</NrKSeFFaKorygowanej></DaneFaKorygowanej><DaneFaKorygowanej>"
                       "<DataWystFaKorygowanej>2026-01-20</DataWystFaKorygowanej><NrFaKorygowanej>FV 9/01/2026</NrFaKorygowanej><NrKSeFN>1"
                       "</NrKSeFN></DaneFaKorygowanej>"));
  EXPECT_EQ(pola(d, {"KOREKTA", "NOTATKI", "UWAGI"}), "KOREKTA=tak\nNOTATKI=Korekta faktury FV 3/02/2026 z dnia 10.02.2026, numer Wefo " +
                                                         ref + "\nKorekta faktury FV 9/01/2026 z dnia 20.01.2026\n"
                                                               "UWAGI=Korekta zbiorcza 2 faktur, wymienionych w notatkach\n");
}

// The Ministry's sample no. 7, a rebate correcting six invoices at once:
// each of them kept whole, its number, day and number in the system, in the
// notes (a text of any length), one a line; the remark (120 characters) says
// how many and where. Staged and entered, the journal's entry keeps them,
// and a correction of one invoice still names it in its remark.
TEST_P(CzytnikFaktur, KorektaZbiorczaZachowujeWszystkieOdwolania) {
  rokFirmy(2024, {{"NIP", Wartosc("1111111111")}});
  OtworzObiektyFirmy();
  const auto plik = std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_7.xml";
  std::string k;
  auto l = FA_VAT::importujPlik(plik, &k);
  ASSERT_TRUE(l && l->size() == 1u) << k;
  const std::string odwolania =
      "Korekta faktury FV2026/01/134 z dnia 15.01.2026, numer Wefo 9999999999-20230908-8BEF280C8D35-4D\n"
      "Korekta faktury FV2026/02/150 z dnia 15.02.2026, numer Wefo 9999999999-20230908-76B2B580D4DC-80\n"
      "Korekta faktury FV2026/03/143 z dnia 15.03.2026, numer Wefo 9999999999-20230908-4191312C0E57-09\n"
      "Korekta faktury FV2026/04/23 z dnia 15.04.2026, numer Wefo 9999999999-20230908-2B9266CEF3C4-DD\n"
      "Korekta faktury FV2026/05/54 z dnia 15.05.2026, numer Wefo 9999999999-20230908-16B99491C78B-3D\n"
      "Korekta faktury FV2026/06/15 z dnia 15.06.2026, numer Wefo 9999999999-20230908-D08FB95950BE-3E";
  EXPECT_EQ(pola(l->front(), {"KOREKTA", "NOTATKI", "UWAGI", "NETTO22", "VAT22", "KWOTA"}),
            "KOREKTA=tak\nNOTATKI=" + odwolania + "\nNETTO22=-40650.41\nVAT22=-9349.59\nKWOTA=-50000.00\n"
            "UWAGI=Korekta zbiorcza 6 faktur, wymienionych w notatkach\n");
  XmlDocument x;
  x.load(plik);
  EXPECT_TRUE(x.schemaValidate(FA_VAT_3().plikSchematu())) << x.opisBleduWalidacji();
  // One invoice corrected: named in the remark and in the notes alike.
  const OdwolaniaKorekty jedna = odwolaniaKorekty({OpisFakturyKorygowanej("FV 3/02/2026", Data(2026, 2, 10))});
  EXPECT_EQ(jedna.uwaga, "Korekta faktury FV 3/02/2026 z dnia 10.02.2026");
  EXPECT_EQ(jedna.notatki, jedna.uwaga);
  EXPECT_EQ(odwolaniaKorekty({}).uwaga, "");
}

// The Ministry's samples of the margin scheme (art. 119 and 120 ustawy o VAT:
// the tax base is the margin, which the invoice does not state, and the
// invoice shows no tax), read by their buyer 1111111111: no. 8, a used car
// sold by a second-hand dealer for 15 000 (P_13_11, and its line without a
// rate, P_11A 15 000), and no. 19, a tour for 3 000: its margin 2 000
// (P_13_11, and a line without a rate) and the agency's own service at 23 %,
// 813 + 187. The margin sum is staged once, with the supplies not subject to
// tax (NETTO_NP), marked MR_UZ or MR_T, and the fields make the total, P_15:
// as a purchase the book's cost 15 000, not 30 000.
TEST_P(CzytnikFaktur, PrzykladyMinisterstwaWProcedurzeMarzy) {
  rokFirmy(2024, {{"NIP", Wartosc("1111111111")}});
  OtworzObiektyFirmy();
  const std::pair<const char*, std::string> przyklady[] = {
      {"FA_3_Przyklad_8.xml", "NETTO0=0.00\nNETTOZWOL=0.00\nMR_UZ=tak\nNETTO_NP=15000.00\nKWOTA=15000.00\n"
                              "UWAGI=Zapłacono częściowo 10000,00, ostatnio 27.01.2026\n"},
      {"Fa_3_Przyklad_19.xml", "NETTO22=813.00\nVAT22=187.00\nNETTO0=0.00\nNETTOZWOL=0.00\nMR_T=tak\nNETTO_NP=2000.00\nKWOTA=3000.00\n"},
  };
  for (const auto& [nazwa, kwoty] : przyklady) {
    SCOPED_TRACE(nazwa);
    const auto p = std::filesystem::path(KS_DANE_TESTOW) / "wefo" / nazwa;
    XmlDocument x;
    x.load(p);
    EXPECT_TRUE(x.schemaValidate(FA_VAT_3().plikSchematu())) << x.opisBleduWalidacji();
    std::string k;
    auto l = FA_VAT::importujPlik(p, &k);
    ASSERT_TRUE(l && l->size() == 1u) << k;
    EXPECT_EQ(pola(l->front(), kKwoty), kwoty);
    EXPECT_EQ(razemPol(l->front()), WartoscPola(l->front(), "KWOTA").liczbaLub(Liczba(0)));
  }
}

// A final invoice (ROZ) its advance paid in full (tests/data/wefo, our own
// file on the pattern of the Ministry's sample no. 14): its line of the order,
// 100,00 at 23 %, is no sum of it, and its header states none by rate and
// P_15 0 (art. 106f ust. 3 ustawy o VAT: what is left to pay): staged with
// nothing, by its seller and by its buyer.
TEST_P(CzytnikFaktur, RozliczenieZaplaconeZaliczkaBezKwot) {
  const auto plik = std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "faktura_fa3_rozliczenie_zaplacone.xml";
  XmlDocument x;
  x.load(plik);
  EXPECT_TRUE(x.schemaValidate(FA_VAT_3().plikSchematu())) << x.opisBleduWalidacji();
  for (const char* nip : {"9999999999", "1111111111"}) {
    SCOPED_TRACE(nip);
    rokFirmy(2024, {{"NIP", Wartosc(nip)}});
    OtworzObiektyFirmy();
    std::string k;
    auto l = FA_VAT::importujPlik(plik, &k);
    ASSERT_TRUE(l && l->size() == 1u) << k;
    EXPECT_EQ(pola(l->front(), kKwoty), "NETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=0.00\n");
  }
}

// An exempt sum is read one way whoever the company is on the invoice: an
// FA(2) of a supplier with its exempt sum in P_13_7 and exempt lines (and
// P_19N, the file's own contradiction) gives the exempt sum when the company
// is the buyer, when it is no party, and through the command line.
TEST_P(CzytnikFaktur, ZwolnienieTakSamoDlaKazdejRoliFirmy) {
  const std::string xml = naglowek("FA (2)", kNs2, "2") + sprzedawca(kObcy, "Kancelaria Kowalski") + nabywca(Nip, "Firma testowa") +
                          fa("<P_13_7>4001.49</P_13_7><P_15>4001.49</P_15>" + adnotacje() + "<RodzajFaktury>VAT</RodzajFaktury>" +
                                 wiersz("zw", "2001.49") + wiersz("zw", "2000.00"),
                             "PLN", "2025-12-02") +
                          "</Faktura>";
  const std::string oczekiwane = "NETTO0=0.00\nNETTOZWOL=4001.49\nKWOTA=4001.49\n";
  for (const char* nip : {Nip, kNipGrupy}) {
    SCOPED_TRACE(nip);
    rokFirmy(2024, {{"NIP", Wartosc(nip)}});
    OtworzObiektyFirmy();
    auto d = jeden(xml);
    EXPECT_EQ(pola(d, {"NETTO22", "NETTO0", "NETTOZWOL", "NETTO_NP", "KWOTA"}), oczekiwane);
    auto w = wsparcie::uruchom({"wefo", "czytaj", plik(xml).string(), "--katalog", Host().KatalogKorzenia().string()});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_NE(w.out.find("NETTO0 = 0.00\nNETTOZWOL = 4001.49\nKWOTA = 4001.49\n"), std::string::npos) << w.out;
    EXPECT_EQ(w.out.find("NETTO_NP"), std::string::npos) << w.out;
  }
}

// Each sum of the header lands in its own field, a correction's too, and
// the fields together make the total due (P_15), in both schemas. An exempt
// difference is P_13_7 alone: a correction whose exempt line did not change
// states 0 there, whatever its other sums.
TEST_P(CzytnikFaktur, SumyNaglowkaWeWlasnychPolachDajaP15) {
  const std::string zwolnienie =
      "<Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19>1</P_19><P_19A>art. 43 ust. 1 pkt 29 "
      "lit. a ustawy o VAT</P_19A></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy>"
      "<P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>";
  const std::string korekta = "<RodzajFaktury>KOR</RodzajFaktury><PrzyczynaKorekty>Rabat</PrzyczynaKorekty><TypKorekty>2</TypKorekty>"
                              "<DaneFaKorygowanej><DataWystFaKorygowanej>2026-02-10</DataWystFaKorygowanej><NrFaKorygowanej>FV 3/02/2026"
                              "</NrFaKorygowanej><NrKSeFN>1</NrKSeFN></DaneFaKorygowanej>";
  struct Przypadek {
    const char* opis;
    std::string tresc;  // "NP" stands for the schema's rate text of a supply outside the country
    std::string kwoty;
  };
  const std::vector<Przypadek> c = {
      {"korekta 23 % przy niezmienionej pozycji zwolnionej",
       "<P_13_1>-100.00</P_13_1><P_14_1>-23.00</P_14_1><P_13_7>0.00</P_13_7><P_15>-123.00</P_15>" + zwolnienie + korekta +
           wiersz("23", "500.00", "115.00", "", true) + wiersz("zw", "300.00", "", "", true) + wiersz("23", "400.00", "92.00") +
           wiersz("zw", "300.00"),
       "NETTO22=-100.00\nVAT22=-23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=-123.00\nUWAGI=Korekta faktury FV 3/02/2026 z dnia 10.02.2026\n"},
      {"korekta pozycji zwolnionej", "<P_13_7>-50.00</P_13_7><P_15>-50.00</P_15>" + zwolnienie + korekta,
       "NETTO0=0.00\nNETTOZWOL=-50.00\nKWOTA=-50.00\nUWAGI=Korekta faktury FV 3/02/2026 z dnia 10.02.2026\n"},
      {"zwolnienie obok 23 %", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_13_7>50.00</P_13_7><P_15>173.00</P_15>" + zwolnienie,
       "NETTO22=100.00\nVAT22=23.00\nNETTO0=0.00\nNETTOZWOL=50.00\nKWOTA=173.00\n"},
      {"adnotacja zwolnienia bez sumy: reszta należności", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>173.00</P_15>" + zwolnienie,
       "NETTO22=100.00\nVAT22=23.00\nNETTO0=0.00\nNETTOZWOL=50.00\nKWOTA=173.00\n"},
      {"adnotacja zwolnienia, sumy dają całość", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + zwolnienie,
       "NETTO22=100.00\nVAT22=23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=123.00\n"},
      {"poza krajem: nagłówek wygrywa z wierszami", "<P_13_8>300.00</P_13_8><P_15>300.00</P_15>" + adnotacje() + wiersz("NP", "250.00"),
       "NETTO_NP=300.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=300.00\n"},
      {"usługi art. 100 ust. 1 pkt 4", "<P_13_9>200.00</P_13_9><P_15>200.00</P_15>" + adnotacje("P_18;"),
       "NETTO_NP=200.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=200.00\nUWAGI=Odwrotne obciążenie\n"},
      {"odwrotne obciążenie w kraju", "<P_13_1>10.00</P_13_1><P_14_1>2.30</P_14_1><P_13_10>150.00</P_13_10><P_15>162.30</P_15>" +
                                          adnotacje("P_18;") + wiersz("oo", "140.00"),
       "NETTO_NP=150.00\nNETTO22=10.00\nVAT22=2.30\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=162.30\nUWAGI=Odwrotne obciążenie\n"},
      // A margin line has no rate: its gross value is the margin sale's, the
      // header's P_13_11, staged once (staging adds the pairs of a field up).
      {"marża z wierszem bez stawki",
       "<P_13_11>500.00</P_13_11><P_15>500.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie>"
       "<P_19N>1</P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzy>1"
       "</P_PMarzy><P_PMarzy_3_1>1</P_PMarzy_3_1></PMarzy></Adnotacje><RodzajFaktury>VAT</RodzajFaktury><FaWiersz><NrWierszaFa>1"
       "</NrWierszaFa><P_7>Rower używany</P_7><P_11A>500.00</P_11A></FaWiersz>",
       "NETTO0=0.00\nNETTOZWOL=0.00\nMR_UZ=tak\nNETTO_NP=500.00\nKWOTA=500.00\n"},
  };
  for (const bool fa3 : {true, false}) {
    for (const auto& k : c) {
      SCOPED_TRACE(std::string(fa3 ? "FA (3): " : "FA (2): ") + k.opis);
      std::string tresc = k.tresc;
      for (size_t i; (i = tresc.find(">NP<")) != std::string::npos;) tresc.replace(i, 4, fa3 ? ">np I<" : ">np<");
      const std::string xml = fa3 ? zakup(tresc)
                                  : naglowek("FA (2)", kNs2, "2") + sprzedawca(kObcy, "Hurtownia Kowalski") + nabywca(Nip, "Firma testowa") +
                                        fa(tresc, "PLN", "2025-12-10") + "</Faktura>";
      auto d = jeden(xml);
      EXPECT_EQ(pola(d, kKwoty), k.kwoty);
      EXPECT_EQ(razemPol(d), WartoscPola(d, "KWOTA").liczbaLub(Liczba(0)));
    }
  }
}

// What the invoice says was paid before it was issued is the staged
// document's payment, in the invoice's currency, with its day in the note.
TEST_P(CzytnikFaktur, ZaplataZFaktury) {
  struct Przypadek {
    const char* opis;
    std::string platnosc, pola;
  };
  const std::vector<Przypadek> c = {
      {"zapłacono", "<Platnosc><Zaplacono>1</Zaplacono><DataZaplaty>2026-03-01</DataZaplaty><FormaPlatnosci>1</FormaPlatnosci></Platnosc>",
       "UWAGI=Zapłacono 01.03.2026\nWARTOSC_Z=123.00\nFORMA_P=gotówka\n"},
      {"dwie zapłaty częściowe",
       "<Platnosc><ZnacznikZaplatyCzesciowej>1</ZnacznikZaplatyCzesciowej><ZaplataCzesciowa><KwotaZaplatyCzesciowej>20.00"
       "</KwotaZaplatyCzesciowej><DataZaplatyCzesciowej>2026-03-01</DataZaplatyCzesciowej></ZaplataCzesciowa><ZaplataCzesciowa>"
       "<KwotaZaplatyCzesciowej>30.50</KwotaZaplatyCzesciowej><DataZaplatyCzesciowej>2026-02-25</DataZaplatyCzesciowej></ZaplataCzesciowa>"
       "<FormaPlatnosci>6</FormaPlatnosci></Platnosc>",
       "UWAGI=Zapłacono częściowo 50,50, ostatnio 01.03.2026\nWARTOSC_Z=50.50\nFORMA_P=przelew\n"},
      {"nic nie zapłacono", "<Platnosc><FormaPlatnosci>6</FormaPlatnosci></Platnosc>", "FORMA_P=przelew\n"},
  };
  for (const bool fa3 : {true, false}) {
    for (const auto& k : c) {
      SCOPED_TRACE(std::string(fa3 ? "FA (3): " : "FA (2): ") + k.opis);
      const std::string tresc = "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje() +
                                "<RodzajFaktury>VAT</RodzajFaktury>" + wiersz("23", "100.00", "23.00") + k.platnosc;
      const std::string xml = fa3 ? zakup(tresc)
                                  : naglowek("FA (2)", kNs2, "2") + sprzedawca(kObcy, "Hurtownia Kowalski") + nabywca(Nip, "Firma testowa") +
                                        fa(tresc, "PLN", "2025-12-10") + "</Faktura>";
      EXPECT_EQ(pola(jeden(xml), {"UWAGI", "WARTOSC_Z", "FORMA_P"}), k.pola);
    }
  }
  // The Ministry's sample no. 10, an advance paid in full on its day, read by its buyer.
  rokFirmy(2024, {{"NIP", Wartosc("1111111111")}});
  OtworzObiektyFirmy();
  std::string m;
  auto l = FA_VAT::importujPlik(std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_10.xml", &m);
  ASSERT_TRUE(l && l->size() == 1u) << m;
  EXPECT_EQ(pola(l->front(), {"KWOTA", "UWAGI", "WARTOSC_Z", "FORMA_P"}),
            "KWOTA=20000.00\nUWAGI=Zapłacono 15.02.2026\nWARTOSC_Z=20000.00\nFORMA_P=przelew\n");
}

TEST_P(CzytnikFaktur, WalutaObcaKursDniaPoprzedzajacego) {
  Kursy::magazyn()->zapisz({{ZrodloNBP, "EUR", Data(2026, 2, 27), "041/A/NBP/2026", Liczba::parsuj("4.2150").value()},
                            {ZrodloNBP, "EUR", Data(2026, 3, 2), "042/A/NBP/2026", Liczba::parsuj("4.3000").value()}});
  auto d = jeden(zakup("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje(), "EUR"));
  EXPECT_EQ(pola(d, {"WALUTA", "KURS"}), "WALUTA=EUR\nKURS=4.215000\n");
  d = jeden(zakup("<P_15>1.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, {"WALUTA", "KURS"}), "WALUTA=PLN\n");
}

// Sales abroad: the buyer's country decides, and a buyer without one (or in Poland) is domestic.
TEST_P(CzytnikFaktur, TransakcjeZagraniczne) {
  struct Przypadek {
    const char* opis;
    std::string nabywca, tresc, kwoty;
  };
  const std::string de = nabywca("DE123456789", "Kunde GmbH", "DE");
  const std::vector<Przypadek> c = {
      {"OSS, stawka na pierwszej pozycji", de, "<P_13_5>100.00</P_13_5><P_14_5>19.00</P_14_5><P_15>119.00</P_15>" + adnotacje(),
       "NETTO22=100.00\nVAT22=19.00\nNETTO0=0.00\nNETTOZWOL=∅\nKWOTA=119.00\nTYP_FAKT=11\n"},
      {"OSS, stawka z zaokrąglonego ilorazu", de, "<P_13_5>10.05</P_13_5><P_14_5>1.91</P_14_5><P_15>11.96</P_15>" + adnotacje(),
       "NETTO22=10.05\nVAT22=1.91\nNETTO0=0.00\nNETTOZWOL=∅\nKWOTA=11.96\nTYP_FAKT=11\n"},
      {"OSS, druga stawka państwa", nabywca("FR12345678901", "Client SARL", "FR"),
       "<P_13_5>100.00</P_13_5><P_14_5>10.00</P_14_5><P_15>110.00</P_15>" + adnotacje(),
       "NETTO07=100.00\nVAT07=10.00\nNETTO0=0.00\nNETTOZWOL=∅\nKWOTA=110.00\nTYP_FAKT=11\n"},
      {"OSS, stawki nie ma na liście", de, "<P_13_5>100.00</P_13_5><P_14_5>18.00</P_14_5><P_15>118.00</P_15>" + adnotacje(),
       "NETTO22=100.00\nVAT22=18.00\nNETTO0=0.00\nNETTOZWOL=∅\nKWOTA=118.00\nTYP_FAKT=11\nUWAGI=Proszę sprawdzić stawkę VAT\n"},
      {"OSS z odwrotnym obciążeniem to usługa art. 100", de,
       "<P_13_5>100.00</P_13_5><P_15>100.00</P_15>" + adnotacje("P_18;") + wiersz("np II", "100.00"),
       "NETTO_NP=100.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=100.00\nTYP_FAKT=14\nUWAGI=Odwrotne obciążenie\n"},
      {"WDT", de, "<P_13_6_2>500.00</P_13_6_2><P_15>500.00</P_15>" + adnotacje() + wiersz("0 WDT", "500.00"),
       "NETTO0=500.00\nNETTOZWOL=∅\nKWOTA=500.00\nTYP_FAKT=2\n"},
      {"eksport", nabywca("98-7654321", "Buyer Inc.", "US"), "<P_13_6_3>700.00</P_13_6_3><P_15>700.00</P_15>" + adnotacje(),
       "NETTO0=700.00\nNETTOZWOL=∅\nKWOTA=700.00\nTYP_FAKT=1\n"},
      {"zerowa faktura dla nabywcy bez kraju", nabywca(kObcy, "Sklep Nowak", ""), "<P_15>0.00</P_15>" + adnotacje(),
       "NETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=0.00\n"},
      {"zerowa faktura dla nabywcy w Polsce", nabywca(kObcy, "Sklep Nowak"), "<P_15>0.00</P_15>" + adnotacje(),
       "NETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=0.00\n"},
      {"zerowa faktura za granicę bez sumy WDT", de, "<P_15>0.00</P_15>" + adnotacje(), "NETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=0.00\n"},
      // Its sum is still staged, at a rate the user checks: no state's rates tell it.
      {"OSS bez kraju nabywcy to nie OSS", nabywca(kObcy, "Sklep Nowak", ""),
       "<P_13_5>100.00</P_13_5><P_14_5>19.00</P_14_5><P_15>119.00</P_15>" + adnotacje(),
       "NETTO22=100.00\nVAT22=19.00\nNETTO0=0.00\nNETTOZWOL=∅\nKWOTA=119.00\nUWAGI=Proszę sprawdzić stawkę VAT\n"},
      {"odwrotne obciążenie w kraju", nabywca(kObcy, "Sklep Nowak"), "<P_15>100.00</P_15>" + adnotacje("P_18;") + wiersz("oo", "100.00"),
       "NETTO_NP=100.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=100.00\nUWAGI=Odwrotne obciążenie\n"},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.opis);
    EXPECT_EQ(pola(jeden(fa3(sprzedawca(Nip, "Firma testowa") + k.nabywca, k.tresc)), kKwoty), k.kwoty);
  }
}

TEST_P(CzytnikFaktur, KodyGTU) {
  const std::string tresc =
      "<P_15>3.00</P_15>" + adnotacje() + wiersz("np I", "1.00", "", "GTU_05") + wiersz("np I", "1.00", "", "GTU_13") +
      wiersz("np I", "1.00", "", "GTU_05") + wiersz("np I", "1.00", "", "GTU_14");
  const std::vector<std::string> gtu = {"GTU_05", "GTU_13", "GTU_14"};
  const std::string sprzedaz = "5260250995-20260302-010020DAFA50-" + Wefo::sumaKontrolna("5260250995-20260302-010020DAFA50");
  const std::string zakupu = "1234563218-20251110-010020DAFA50-44";
  EXPECT_EQ(pola(jeden(fa3(sprzedawca(Nip, "Firma testowa") + nabywca(kObcy, "Sklep"), tresc), sprzedaz), gtu),
            "GTU_05=tak\nGTU_13=tak\nGTU_05=tak\n");
  EXPECT_EQ(pola(jeden(zakup(tresc)), gtu), "GTU_05=tak\nGTU_13=tak\nGTU_05=tak\n");
  EXPECT_EQ(pola(jeden(zakup(tresc), zakupu), gtu), "");
}

// The not-subject amount as a document of its own, when the options ask for one.
TEST_P(CzytnikFaktur, NiepodlegajaceOsobnymDokumentem) {
  ini("JPK_FAtransakcjaNiePodlega", "7");
  auto l = czytaj(zakup("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>223.00</P_15>" + adnotacje("P_18A;") +
                        wiersz("23", "100.00", "23.00") + wiersz("np I", "100.00")));
  ASSERT_EQ(l.size(), 2u) << tekst(l[0]);
  EXPECT_EQ(pola(l[0], {"NETTO_NP", "NETTO22", "VAT22", "KWOTA", "TYP_FAKT"}),
            "NETTO_NP=100.00\nNETTO22=0.00\nVAT22=0.00\nKWOTA=100.00\nTYP_FAKT=10\nTYP_FAKT=7\n");
  EXPECT_EQ(WartoscPola(l[0], "NETTO12"), Wartosc(Liczba(0).zeSkala(2)));
  EXPECT_EQ(pola(l[1], {"NETTO_NP", "NETTO22", "KWOTA", "TYP_FAKT"}), "NETTO_NP=0.00\nNETTO22=100.00\nKWOTA=223.00\nTYP_FAKT=10\n");
  // Wholly not subject: the not-subject document alone.
  l = czytaj(zakup("<P_15>100.00</P_15>" + adnotacje() + wiersz("np I", "100.00")));
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(pola(l[0], {"NETTO_NP", "KWOTA", "TYP_FAKT"}), "NETTO_NP=100.00\nKWOTA=100.00\nTYP_FAKT=7\n");
}

// An amount of the invoice past the grosz is refused, the file and the element
// named, by the command that reads it and by the import: never rounded.
TEST_P(CzytnikFaktur, KwotaPozaGroszemIDzienSpozaKalendarzaOdrzucone) {
  auto grosze = [](const std::string& e, const std::string& podano) {
    return "Element " + e + " przyjmuje najwyżej 2 miejsca po przecinku, podano „" + podano + "”.";
  };
  const struct {
    std::string kwoty, powod, p1 = "";
  } przypadki[] = {
      {"<P_13_1>100.005</P_13_1><P_14_1>23.00</P_14_1><P_15>123.01</P_15>", grosze("P_13_1", "100.005")},
      {"<P_13_1>100.00</P_13_1><P_14_1>23.001</P_14_1><P_15>123.00</P_15>", grosze("P_14_1", "23.001")},
      {"<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.005</P_15>", grosze("P_15", "123.005")},
      // A day no calendar has is named too, never read as no date.
      {"<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>",
       "Element P_1 podaje „2026-02-30”, co nie jest datą RRRR-MM-DD.", "2026-02-30"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.powod);
    std::string tekst = zakup(p.kwoty + adnotacje() + wiersz("23", "100.00", "23.00"));
    if (!p.p1.empty()) tekst.replace(tekst.find("<P_1>2026-03-02</P_1>"), 21, "<P_1>" + p.p1 + "</P_1>");
    const std::string xml = plik(tekst).string();
    const std::string& powod = p.powod;
    auto w = wsparcie::uruchom({"wefo", "czytaj", xml, "--katalog", Host().KatalogKorzenia().string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, "Nie wczytano pliku " + xml + ".\n\n" + powod + "\n");
    dialogi_.wyczysc();
    w = wsparcie::uruchom({"import", "plik", xml, "--katalog", Host().KatalogKorzenia().string()});
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Nie zaimportowano pliku " + xml + ".\n\n" + powod, "Nie zaimportowano żadnego dokumentu"}));
  }
}

// ---------------------------------------------------------------- FA(2) and FA(1)

TEST_P(CzytnikFaktur, FakturaFA2) {
  auto fa2 = [](const std::string& podmioty, const std::string& tresc) {
    return naglowek("FA (2)", kNs2, "2") + podmioty + fa(tresc, "PLN", "2025-12-10") + "</Faktura>";
  };
  const std::string de = nabywca("DE123456789", "Kunde GmbH", "DE");
  // Podmiot3 is not read; the decisions are pairs where they are taken.
  auto d = jeden(fa2(sprzedawca(Nip, "Firma testowa") + de +
                         "<Podmiot3><DaneIdentyfikacyjne><NIP>7777777777</NIP><Nazwa>Grupa</Nazwa></DaneIdentyfikacyjne><Rola>9</Rola>"
                         "</Podmiot3>",
                     "<P_15>100.00</P_15>" + adnotacje("P_18;P_18A;") + wiersz("np", "100.00", "", "GTU_05") +
                         "<Platnosc><TerminPlatnosci><Termin>2025-12-24</Termin><TerminOpis>14 dni od dostawy</TerminOpis>"
                         "</TerminPlatnosci></Platnosc>"),
                 "1234563218-20251110-010020DAFA50-44");
  EXPECT_EQ(pola(d, {"NAZWA_PEL", "GV_NAZWA", "NETTO_NP", "KWOTA", "TYP_FAKT", "GTU_05", "UWAGI", "FORMA_P", "REJESTR"}),
            "NAZWA_PEL=Kunde GmbH\nNETTO_NP=100.00\nTYP_FAKT=14\nGTU_05=tak\nKWOTA=100.00\nTYP_FAKT=10\n"
            "UWAGI=Odwrotne obciążenie; Mechanizm Podzielonej Płatności\nFORMA_P=14 dni od dostawy\nREJESTR=1\n");
  // Rate texts of FA(3) are no FA(2) rates; "0" is the 0 % rate.
  d = jeden(fa2(sprzedawca(kObcy, "Hurtownia") + nabywca(Nip, "Firma testowa"),
                "<P_15>60.00</P_15>" + adnotacje() + wiersz("np I", "10.00") + wiersz("0 KR", "20.00") + wiersz("0", "30.00") +
                    "<Platnosc><FormaPlatnosci>6</FormaPlatnosci><TerminPlatnosci><TerminOpis>7 dni</TerminOpis></TerminPlatnosci></Platnosc>"));
  EXPECT_EQ(pola(d, {"NETTO_NP", "NETTO0", "KWOTA", "TYP_FAKT", "FORMA_P"}), "NETTO0=30.00\nKWOTA=30.00\nFORMA_P=przelew\n");
  // The special procedure states its type before its amounts.
  d = jeden(fa2(sprzedawca(Nip, "Firma testowa") + de, "<P_13_5>100.00</P_13_5><P_14_5>19.00</P_14_5><P_15>119.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, {"TYP_FAKT", "NETTO22", "VAT22"}), "TYP_FAKT=11\nNETTO22=100.00\nVAT22=19.00\n");
}

TEST_P(CzytnikFaktur, FakturaFA1Odrzucona) {
  auto l = czytaj(naglowek("FA (1)", "http://crd.gov.pl/wzor/2021/11/29/11089/", "1") + sprzedawca(kObcy, "Hurtownia") +
                  nabywca(Nip, "Firma testowa") + fa("<P_15>1.00</P_15>") + "</Faktura>");
  EXPECT_TRUE(l.empty());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Wczytywanie z plików FA_VAT_1 jest nie obsługiwane"});
}

// An invoice of a period is supplied on the period's last day and received
// no earlier than it was issued; a foreign
// currency's rate is the one the invoice carries; a foreign address gives
// its postal code and town, and an identifier its country.
TEST_P(CzytnikFaktur, OkresKursFakturyIAdresZagraniczny) {
  const std::vector<std::string> p = {"DATA_OTRZ", "DATA_DOST", "DATA_ZDAR", "DATA_SPRZ", "KURS", "UWAGI"};
  auto d = jeden(zakup("<OkresFa><P_6_Od>2026-02-01</P_6_Od><P_6_Do>2026-02-28</P_6_Do></OkresFa><P_15>1.00</P_15>" + adnotacje()));
  EXPECT_EQ(pola(d, p), "DATA_OTRZ=02.03.2026\nDATA_DOST=28.02.2026\nDATA_ZDAR=28.02.2026\nDATA_SPRZ=28.02.2026\n"
                        "UWAGI=Okres dostawy: 01.02.2026 – 28.02.2026\n");
  // A number whose day of acceptance is before the issue: the issue date is
  // the receipt's, and the notes say why the number's day was not taken.
  {
    const std::string numer = "5260250995-20260301-010020DAFA50-" + Wefo::sumaKontrolna("5260250995-20260301-010020DAFA50");
    auto l = czytaj(zakup("<P_15>1.00</P_15>" + adnotacje()), numer, "20260301");
    ASSERT_EQ(l.size(), 1u);
    // Longer than the staged remarks hold: whole in the notes, the remarks saying so.
    EXPECT_EQ(pola(l.front(), {"WEFO_DATA", "DATA_OTRZ", "UWAGI", "NOTATKI"}),
              "WEFO_DATA=01.03.2026\nDATA_OTRZ=02.03.2026\nUWAGI=Wszystkie uwagi w notatkach\nNOTATKI=Numer Wefo " + numer +
                  " podaje dzień przyjęcia 01.03.2026, wcześniejszy niż data wystawienia faktury 02.03.2026 – datą otrzymania jest data "
                  "wystawienia.\n");
    // A day after the issue is the receipt's, without a word.
    const std::string pozniej = "5260250995-20260304-010020DAFA50-" + Wefo::sumaKontrolna("5260250995-20260304-010020DAFA50");
    l = czytaj(zakup("<P_15>1.00</P_15>" + adnotacje()), pozniej, "20260304");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(pola(l.front(), {"DATA_OTRZ", "UWAGI"}), "DATA_OTRZ=04.03.2026\n");
  }
  // The tax in złoty (P_14_1W) was reckoned at one rate: that rate.
  d = jeden(zakup("<P_13_1>1000.00</P_13_1><P_14_1>230.00</P_14_1><P_14_1W>977.78</P_14_1W><P_15>1230.00</P_15>" + adnotacje(), "EUR"));
  EXPECT_EQ(pola(d, {"KURS", "UWAGI"}), "KURS=4.2512\nUWAGI=Kurs waluty według kwot VAT w złotych z faktury: 4,2512\n");
  // The lines' one rate is the invoice's.
  d = jeden(zakup("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_14_1W>98.90</P_14_1W><P_15>123.00</P_15>" + adnotacje() +
                  "<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Towar</P_7><P_11>100.00</P_11><P_12>23</P_12><KursWaluty>4.3000</KursWaluty>"
                  "</FaWiersz>",
                  "EUR"));
  EXPECT_EQ(pola(d, {"KURS", "UWAGI"}), "KURS=4.3000\n");

  struct Przypadek {
    std::string id, kraj, linia2, oczekiwane;
  };
  const std::vector<Przypadek> c = {
      {"<NrID>98-7654321</NrID>", "US", "New York NY 10001", "NIP_KOD=US\nNIP=98-7654321\nADRES=1 Main St\nKOD=10001\nMIASTO=New York NY\n"},
      {"<KodUE>DE</KodUE><NrVatUE>123456789</NrVatUE>", "DE", "D-10115 Berlin",
       "NIP_KOD=DE\nNIP=123456789\nADRES=1 Main St\nKOD=D-10115\nMIASTO=Berlin\n"},
      {"<KodKraju>GB</KodKraju><NrID>GB123456789</NrID>", "GB", "London SW1A 1AA",
       "NIP_KOD=GB\nNIP=GB123456789\nADRES=1 Main St\nKOD=SW1A 1AA\nMIASTO=London\n"},
      {"<NrID>CHE-123.456.789</NrID>", "CH", "Zürich", "NIP_KOD=CH\nNIP=CHE-123.456.789\nADRES=1 Main St\nKOD=\nMIASTO=Zürich\n"},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.kraj);
    d = jeden(fa3(sprzedawca(Nip, "Firma testowa") + "<Podmiot2><DaneIdentyfikacyjne>" + k.id + "<Nazwa>Buyer</Nazwa></DaneIdentyfikacyjne>" +
                      adres(k.kraj, "1 Main St", k.linia2) + "</Podmiot2>",
                  "<P_15>1.00</P_15>" + adnotacje()));
    EXPECT_EQ(pola(d, {"NIP_KOD", "NIP", "ADRES", "KOD", "MIASTO"}), k.oczekiwane);
  }
}

// The Ministry's sample no. 21: in euro, each line with the rate of its own
// day, the tax in złoty in P_14_1W. Read by its buyer, and by a company that
// is neither its seller nor its buyer, which is told so.
TEST_P(CzytnikFaktur, PrzykladMinisterstwaWEuro) {
  const auto plik = std::filesystem::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_21.xml";
  const std::vector<std::string> p = {"NAZWA_PEL", "NIP", "NUMER_DOK", "WALUTA", "KURS", "NETTO22", "VAT22", "KWOTA", "UWAGI", "NOTATKI", "REJESTR"};
  std::string k;
  auto l = FA_VAT::importujPlik(plik, &k);
  ASSERT_TRUE(l && l->size() == 1u) << k;
  // Both remarks are more than the staged remarks hold: the first stays, both go whole into the notes.
  EXPECT_EQ(pola(l->front(), p), "NAZWA_PEL=ABC AGD sp. z o. o.\nNIP=9999999999\nNUMER_DOK=FV2026/02/150\nWALUTA=EUR\nKURS=4.4146\n"
                                 "NETTO22=13560.00\nVAT22=3118.80\nKWOTA=16678.80\n"
                                 "UWAGI=Firma nie jest ani sprzedawcą, ani nabywcą na tej fakturze; wszystkie uwagi w notatkach\n"
                                 "NOTATKI=Firma nie jest ani sprzedawcą, ani nabywcą na tej fakturze; Kwoty VAT w złotych na fakturze nie "
                                 "wynikają z jednego kursu – proszę sprawdzić kurs\nREJESTR=5\n");
  rokFirmy(2024, {{"NIP", Wartosc("1111111111")}});
  OtworzObiektyFirmy();
  l = FA_VAT::importujPlik(plik, &k);
  ASSERT_TRUE(l && l->size() == 1u) << k;
  EXPECT_EQ(pola(l->front(), {"UWAGI"}), "UWAGI=Kwoty VAT w złotych na fakturze nie wynikają z jednego kursu – proszę sprawdzić kurs\n");
  // The Ministry's samples are what the schema files here take.
  for (const char* n : {"FA_3_Przyklad_10.xml", "FA_3_Przyklad_14.xml", "FA_3_Przyklad_21.xml"}) {
    XmlDocument d;
    d.load(std::filesystem::path(KS_DANE_TESTOW) / "wefo" / n);
    EXPECT_TRUE(d.schemaValidate(FA_VAT_3().plikSchematu())) << n << ": " << d.opisBleduWalidacji();
  }
}

// The same invoice whatever prefix its file gives the namespace: the
// Ministry's sample no. 21 with its namespace as the default one, on the
// prefix tns (a file of the sample so rewritten) and on ns0 validates and
// reads alike, through the reader and the command line.
TEST_P(CzytnikFaktur, PrzestrzenNazwNaPrzedrostku) {
  rokFirmy(2024, {{"NIP", Wartosc("1111111111")}});
  OtworzObiektyFirmy();
  const auto dane = std::filesystem::path(KS_DANE_TESTOW) / "wefo";
  const std::string tns = WczytajPlikBinarnie(dane / "FA_3_Przyklad_21_tns.xml");
  ASSERT_NE(tns.find("<tns:Faktura"), std::string::npos);
  const std::vector<std::filesystem::path> pliki = {dane / "FA_3_Przyklad_21.xml", dane / "FA_3_Przyklad_21_tns.xml",
                                                    plik(std::regex_replace(tns, std::regex("(<|</|xmlns:)tns([:=])"), "$1ns0$2"), "ns0.xml")};
  std::string k;
  const auto wzor = FA_VAT::importujPlik(pliki[0], &k);
  ASSERT_TRUE(wzor && wzor->size() == 1u) << k;
  EXPECT_EQ(pola(wzor->front(), {"NIP", "NUMER_DOK", "NETTO22", "VAT22", "KWOTA", "REJESTR"}),
            "NIP=9999999999\nNUMER_DOK=FV2026/02/150\nNETTO22=13560.00\nVAT22=3118.80\nKWOTA=16678.80\nREJESTR=5\n");
  for (const auto& p : pliki) {
    SCOPED_TRACE(p.filename().string());
    XmlDocument d;
    d.load(p);
    EXPECT_TRUE(d.schemaValidate(FA_VAT_3().plikSchematu())) << d.opisBleduWalidacji();
    auto l = FA_VAT::importujPlik(p, &k);
    ASSERT_TRUE(l && l->size() == 1u) << k;
    EXPECT_EQ(tekst(l->front()), tekst(wzor->front()));
    auto w = wsparcie::uruchom({"wefo", "czytaj", p.string(), "--katalog", Host().KatalogKorzenia().string()});
    EXPECT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, OpisImportu(*wzor));
  }
}

// ---------------------------------------------------------------- refused files

TEST_P(CzytnikFaktur, PlikiOdrzucone) {
  struct Przypadek {
    const char* opis;
    std::string xml;
    std::string komunikat;  // after the file's path where the message names it
  };
  std::string glebokie = naglowek("FA (3)", kNs3, "3") + "<Fa>";
  for (int i = 0; i < 5000; ++i) glebokie += "<a>";
  for (int i = 0; i < 5000; ++i) glebokie += "</a>";
  glebokie += "</Fa></Faktura>";
  const std::string p = (f_ / "faktura.xml").string();
  const std::vector<Przypadek> c = {
      {"nieznana wersja", naglowek("FA (4)", kNs3, "4") + fa("") + "</Faktura>",
       "Nieznana wersja schematu faktury (kod formularza „FA”, kod systemowy „FA (4)”, wersja „1-0E”, przestrzeń nazw „" + std::string(kNs3) +
           "”). Wczytywane są faktury w schematach FA (2) i FA (3)."},
      {"wersja schematu", naglowek("FA (3)", kNs3, "3", "1-1E") + fa("") + "</Faktura>",
       "Nieznana wersja schematu faktury (kod formularza „FA”, kod systemowy „FA (3)”, wersja „1-1E”, przestrzeń nazw „" + std::string(kNs3) +
           "”). Wczytywane są faktury w schematach FA (2) i FA (3)."},
      // The namespace is not the schema's the header names: said so, with both namespaces.
      {"kod FA (3) w przestrzeni nazw FA (2)", naglowek("FA (3)", kNs2, "3") + fa("") + "</Faktura>",
       "Faktura deklaruje schemat „FA (3)” w wersji „1-0E”, ale jej przestrzeń nazw „" + std::string(kNs2) +
           "” nie jest przestrzenią tego schematu („" + std::string(kNs3) + "”)."},
      // On a prefix it is the namespace found that is named, not the default one the file has none of.
      {"przestrzeń FA (2) na przedrostku", naPrzedrostku(naglowek("FA (3)", kNs2, "3") + fa("") + "</Faktura>", "p"),
       "Faktura deklaruje schemat „FA (3)” w wersji „1-0E”, ale jej przestrzeń nazw „" + std::string(kNs2) +
           "” nie jest przestrzenią tego schematu („" + std::string(kNs3) + "”)."},
      {"bez przestrzeni nazw", naglowek("FA (3)", "", "3") + fa("") + "</Faktura>",
       "Faktura deklaruje schemat „FA (3)” w wersji „1-0E”, ale jej elementy nie należą do żadnej przestrzeni nazw („" + std::string(kNs3) +
           "”)."},
      {"bez Fa", naglowek("FA (3)", kNs3, "3") + "</Faktura>", "Plik „" + p + "” nie zawiera danych faktury (brak elementu Fa)."},
      {"nie faktura", "<Inny/>", "Plik „" + p + "” nie jest fakturą ustrukturyzowaną (brak elementu Faktura)."},
      {"encje", "<?xml version=\"1.0\"?><!DOCTYPE Faktura [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Faktura>&x;</Faktura>",
       "Plik „" + p + "” zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane."},
      {"bomba encji", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><a>&b;</a>",
       "Plik „" + p + "” zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane."},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.opis);
    std::string m;
    EXPECT_FALSE(FA_VAT::otrzymana(plik(k.xml), &m));
    EXPECT_EQ(m, k.komunikat);
  }
  // Nesting beyond the parser's limit is no document; the parser's own words follow ours.
  std::string m;
  EXPECT_FALSE(FA_VAT::otrzymana(plik(glebokie), &m));
  EXPECT_EQ(m.rfind("Plik „" + p + "” nie jest poprawnym dokumentem XML (", 0), 0u) << m;
}

// The e-invoice system takes an invoice of at most 1 MB, 3 MB with
// attachments (1 MB = 1 000 000 bytes), and the schemas at most 10 000 lines:
// a larger file is refused before it is parsed, and a file over the limits
// is refused on every way in, the import list's too.
TEST_P(CzytnikFaktur, GraniceRozmiaruIWierszy) {
  const std::string tresc = "<P_15>1.00</P_15>" + adnotacje() + "<RodzajFaktury>VAT</RodzajFaktury>";
  // The invoice padded to exactly `bajty` bytes by a comment before its end; `zalacznik` adds one.
  auto rozmiaru = [&](size_t bajty, bool zalacznik = false) {
    std::string x = zakup(tresc);
    if (zalacznik) x.insert(x.rfind("</Faktura>"), "<Zalacznik/>");
    const size_t reszta = bajty - x.size() - std::string("<!---->").size();
    x.insert(x.rfind("</Faktura>"), "<!--" + std::string(reszta, 'x') + "-->");
    EXPECT_EQ(x.size(), bajty);
    return x;
  };
  auto wiersze = [&](const char* element, int ile) {
    std::string w;
    for (int i = 1; i <= ile; ++i) w += std::string("<") + element + "/>";
    return std::string(element) == "FaWiersz" ? zakup(tresc + w) : zakup(tresc + "<Zamowienie>" + w + "</Zamowienie>");
  };
  const std::string p = (f_ / "faktura.xml").string();
  struct Przypadek {
    const char* opis;
    std::string xml, komunikat;  // no message: read
  };
  const std::vector<Przypadek> c = {
      {"1 MB bez załączników", rozmiaru(1'000'000), ""},
      {"bajt ponad 1 MB bez załączników", rozmiaru(1'000'001),
       "Plik „" + p + "” ma 1,0 MB (1 000 001 bajtów), a faktura bez załączników może mieć w Wefo najwyżej 1 MB. Plik nie został wczytany."},
      // The size is rounded to a tenth as any amount is, half away from zero, with the bytes beside it.
      {"1 002 402 bajty", rozmiaru(1'002'402),
       "Plik „" + p + "” ma 1,0 MB (1 002 402 bajty), a faktura bez załączników może mieć w Wefo najwyżej 1 MB. Plik nie został wczytany."},
      {"1 050 000 bajtów", rozmiaru(1'050'000),
       "Plik „" + p + "” ma 1,1 MB (1 050 000 bajtów), a faktura bez załączników może mieć w Wefo najwyżej 1 MB. Plik nie został wczytany."},
      {"3 MB z załącznikiem", rozmiaru(3'000'000, true), ""},
      {"bajt ponad 3 MB", rozmiaru(3'000'001, true),
       "Plik „" + p + "” ma 3,0 MB (3 000 001 bajtów), a faktura w Wefo może mieć najwyżej 3 MB z załącznikami (bez nich 1 MB). Plik nie został wczytany."},
      {"10 000 wierszy", wiersze("FaWiersz", 10'000), ""},
      {"10 001 wierszy", wiersze("FaWiersz", 10'001),
       "Faktura w pliku „" + p + "” ma 10 001 wierszy FaWiersz, a schemat FA (3) dopuszcza najwyżej 10 000. Plik nie został wczytany."},
      {"10 001 wierszy zamówienia", wiersze("ZamowienieWiersz", 10'001),
       "Faktura w pliku „" + p + "” ma 10 001 wierszy ZamowienieWiersz, a schemat FA (3) dopuszcza najwyżej 10 000. Plik nie został "
       "wczytany."},
  };
  for (const auto& k : c) {
    SCOPED_TRACE(k.opis);
    std::string m;
    auto f = FA_VAT::otrzymana(plik(k.xml), &m);
    EXPECT_EQ(m, k.komunikat);
    EXPECT_EQ(static_cast<bool>(f), k.komunikat.empty());
  }
  // Through the command line and the import list, the same words.
  const std::string katalog = Host().KatalogKorzenia().string();
  const std::string duzy = plik(rozmiaru(3'000'001, true), "duza.xml").string();
  auto w = wsparcie::uruchom({"wefo", "czytaj", duzy, "--katalog", katalog});
  EXPECT_EQ(w.kod, 1);
  const std::string slowa = "Plik „" + duzy + "” ma 3,0 MB (3 000 001 bajtów), a faktura w Wefo może mieć najwyżej 3 MB z załącznikami (bez nich 1 MB). Plik nie "
                            "został wczytany.";
  EXPECT_EQ(w.err, slowa + "\n");
  dialogi_.wyczysc();
  w = wsparcie::uruchom({"import", "plik", "--katalog", katalog, duzy});
  EXPECT_EQ(dialogi_.teksty().front(), slowa);
}

// ---------------------------------------------------------------- the command line

TEST_P(CzytnikFaktur, PolecenieWefoCzytaj) {
  using wsparcie::uruchom;
  const std::string katalog = Host().KatalogKorzenia().string();
  const std::string numer = "1234563218-20260302-010020DAFA50-" + Wefo::sumaKontrolna("1234563218-20260302-010020DAFA50");
  auto p = plik(zakup("<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje("P_16;")), numer + ".xml");
  auto w = uruchom({"wefo", "czytaj", p.string(), "--katalog", katalog});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "WEFO_REF = " + numer + "\nWEFO_DATA = 02.03.2026\nNAZWA_PEL = Hurtownia Kowalski\nNIP = 1234563218\nADRES = ul. Długa 5\n"
            "KOD = 00-950\nMIASTO = Warszawa\nKRAJ = Polska\nNUMER_DOK = FV 7/03/2026\nDATA = 02.03.2026\nDATA_OTRZ = 02.03.2026\n"
            "DATA_DOST = 02.03.2026\nDATA_ZDAR = 02.03.2026\nDATA_SPRZ = 02.03.2026\nWALUTA = PLN\nNETTO22 = 100.00\nVAT22 = 23.00\n"
            "NETTO0 = 0.00\nNETTOZWOL = 0.00\nKWOTA = 123.00\nUWAGI = Metoda kasowa\nKOLUMNA = 14\nREJESTR = 5\n");

  w = uruchom({"wefo", "czytaj", plik("<Inny/>", "inny.xml").string(), "--katalog", katalog});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Plik „" + (f_ / "inny.xml").string() + "” nie jest fakturą ustrukturyzowaną (brak elementu Faktura).\n");
  w = uruchom({"wefo", "czytaj", (f_ / "brak.xml").string(), "--katalog", katalog});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie można odczytać pliku „" + (f_ / "brak.xml").string() + "”.\n");
  w = uruchom({"wefo", "czytaj", p.string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err.rfind("Użycie: wefo token ustaw|usun", 0), 0u);
}

// A lump-sum company books the lines by its goods' lump-sum rates.
TEST_P(CzytnikFaktur, KolumnyRyczaltuWedlugTowarow) {
  rokFirmy(2024, {{"VAT", true}, {"RYCZALT", true}});
  auto stawki = StawkiRyczaltu::PobierzStawki();
  ASSERT_GE(stawki.size(), 3u);
  {
    KontekstZbioru k;
    OTWORZZBIOR("TOWAR");
    for (auto [nazwa, stawka] : {std::pair<const char*, Liczba>{"Usługa IT", stawki[2]}, {"Bez stawki", Liczba(0)}}) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NAZWA", nazwa);
      FieldPut("STAWKAR", Wartosc(stawka));
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  auto d = jeden(fa3(sprzedawca(Nip, "Firma testowa") + nabywca(kObcy, "Sklep"),
                     "<P_15>175.00</P_15>" + adnotacje() + wiersz("np I", "100.00", "", "", false, "Usługa IT") +
                         wiersz("np I", "50.00", "", "", false, "Usługa IT") + wiersz("np I", "20.00", "", "", false, "Bez stawki") +
                         wiersz("np I", "5.00", "", "", false, "Nieznany towar")));
  EXPECT_EQ(pola(d, {"K_7", "K_8", "K_9", "K_10"}), "K_9=150.00\n");
}

// An invoice our writer made, received back (the seller's copy downloaded from the system).
class FakturaOdebrana : public FakturyWefo {
 protected:
  template <class F>
  DokumentImportu odebrana(const KluczDokumentu& k) {
    XmlDocument d = zapisanaJako<F>(k);
    rokFirmy(dzien_.rok(), {{"VAT", true}});
    OtworzObiektyFirmy();
    auto p = f_ / "odebrana.xml";
    d.save(p);
    std::string m;
    auto f = FA_VAT::otrzymana(p, &m);
    EXPECT_TRUE(f) << m;
    auto l = f ? f->importuj() : ListaImportu{};
    EXPECT_EQ(l.size(), 1u);
    return l.empty() ? DokumentImportu{} : l.front();
  }

  // A correction of the 23 % line of an invoice with an exempt line as well
  // (P_13_7 0.00 beside P_19), and an invoice in euro of a supply outside
  // the country, with no tax in złoty to tell its rate: read back as written.
  template <class F>
  void korektaIEuro() {
    auto k = faktura({pozycja("Biurko", 22, "500.00"), pozycja("Szkolenie", StawkiVAT::Zwolnione, "300.00")}, TTKrajowa, "ODBIORCA",
                     [](FakturaSprzedazy& f) { f.podstawaZwolnienia = "art. 43 ust. 1 pkt 29 lit. a ustawy o VAT"; });
    FakturaSprzedazy kor = FakturySprzedazy::korekta(k);
    kor.dataFaktury = dzien_ + 5;
    kor.powodKorekty = "Rabat";
    kor.pozycje[0].cena = Liczba(400);
    auto d = odebrana<F>(FakturySprzedazy::zapisz(kor));
    EXPECT_EQ(pola(d, {"NETTO22", "VAT22", "NETTO0", "NETTOZWOL", "KWOTA"}),
              "NETTO22=-100.00\nVAT22=-23.00\nNETTO0=0.00\nNETTOZWOL=0.00\nKWOTA=-123.00\n");
    EXPECT_EQ(razemPol(d), Liczba::z("-123.00"));

    kontrahent("DEKUPIEC", "123456789", "DE", "Kunde GmbH");
    auto e = odebrana<F>(faktura({pozycja("Konsultacja", StawkiVAT::NiePodlega, "1000.00")}, TTUslugiPozaKrajem, "DEKUPIEC", [](FakturaSprzedazy& f) {
      f.waluta = "EUR";
      f.kurs = Liczba::z("4.2650");
    }));
    EXPECT_EQ(pola(e, {"WALUTA", "KURS", "NETTO_NP", "KWOTA"}), "WALUTA=EUR\nKURS=4.2650\nNETTO_NP=1000.00\nKWOTA=1000.00\n");
  }
};

const std::vector<std::string> kPolaOdebranej = {"NAZWA_PEL", "NIP", "NETTO22", "VAT22", "NETTO12", "VAT12", "KWOTA", "REJESTR"};
const char kOdebrana[] = "NAZWA_PEL=Odbiorca & Syn S.A.\nNIP=1234563218\nNETTO22=1000.00\nVAT22=230.00\nNETTO12=100.00\n"
                         "VAT12=5.00\nKWOTA=1335.00\nREJESTR=1\n";

TEST_P(FakturaOdebrana, FA3NaszegoZapisuCzytanaZPowrotem) {
  auto d = odebrana<FA_VAT_3>(faktura({pozycja("Biurko", 22, "1000.00"), pozycja("Książka", 12, "100.00")}));
  EXPECT_EQ(pola(d, kPolaOdebranej), kOdebrana);
  EXPECT_EQ(WartoscPola(d, "DATA"), Wartosc(Data(2026, 2, 10)));
}

TEST_P(FakturaOdebrana, KorektaZPozycjaZwolnionaIFakturaWEuro) { korektaIEuro<FA_VAT_3>(); }

class FakturaOdebranaFA2 : public FakturaOdebrana {
 protected:
  FakturaOdebranaFA2() { dzien_ = Data(2025, 12, 10); }
};

TEST_P(FakturaOdebranaFA2, FA2NaszegoZapisuCzytanaZPowrotem) {
  auto d = odebrana<FA_VAT_2>(faktura({pozycja("Biurko", 22, "1000.00"), pozycja("Książka", 12, "100.00")}));
  EXPECT_EQ(pola(d, kPolaOdebranej), kOdebrana);
}

TEST_P(FakturaOdebranaFA2, KorektaZPozycjaZwolnionaIFakturaWEuro) { korektaIEuro<FA_VAT_2>(); }
NA_MAGAZYNIE_SQL(FakturaOdebranaFA2);
NA_MAGAZYNIE_SQL(FakturaOdebrana);

NA_MAGAZYNIE_SQL(CzytnikFaktur);
}  // namespace
