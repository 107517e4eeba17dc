// XML files in the import, on both storages: the dispatch by root element
// (known, not yet read, unknown and hostile files), received FA(3) and FA(2)
// invoices staged through the invoice reader under the file-name rule with
// the kept copy, JPK files through the host's JPK class (absent or present),
// and the readers of the document family (Optima, DocumentElement) with
// their staging. The samples are our own, written here.
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include <gtest/gtest.h>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/pliki/Pliki.h"
#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/readers/ImportXml.h"
#include "ksiegi/import/readers/PlikOptima.h"
#include "ksiegi/import/readers/PlikXml01.h"
#include "support/DialogiSkryptowe.h"
#include "ImportTestowy.h"
#include "wefo/Wefo.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;

using wsparcie::wczytaj;

// A received invoice of our own: a purchase at 23 % from a Polish supplier.
std::string fakturaXml(const char* kodSystemowy, const char* ns, const char* wariant) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura xmlns=\"") + ns +
         "\"><Naglowek><KodFormularza kodSystemowy=\"" + kodSystemowy + "\" wersjaSchemy=\"1-0E\">FA</KodFormularza>"
         "<WariantFormularza>" + wariant + "</WariantFormularza><DataWytworzeniaFa>2024-03-02T08:00:00Z</DataWytworzeniaFa>"
         "</Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>1234563218</NIP><Nazwa>Hurtownia Kowalski</Nazwa></DaneIdentyfikacyjne>"
         "<Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1><AdresL2>00-950 Warszawa</AdresL2></Adres></Podmiot1>"
         "<Podmiot2><DaneIdentyfikacyjne><NIP>5260250274</NIP><Nazwa>Firma testowa</Nazwa></DaneIdentyfikacyjne></Podmiot2>"
         "<Fa><KodWaluty>PLN</KodWaluty><P_1>2024-03-02</P_1><P_2>FV 7/03/2024</P_2><P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1>"
         "<P_15>123.00</P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19N>1</P_19N>"
         "</Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN>"
         "</PMarzy></Adnotacje><RodzajFaktury>VAT</RodzajFaktury><FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Towar</P_7>"
         "<P_11>100.00</P_11><P_12>23</P_12></FaWiersz></Fa></Faktura>";
}
const std::string kFa3 = fakturaXml("FA (3)", "http://crd.gov.pl/wzor/2025/06/25/13775/", "3");
const std::string kFa2 = fakturaXml("FA (2)", "http://crd.gov.pl/wzor/2023/06/29/12648/", "2");

// An e-invoice number with its right check characters.
std::string numerWefo(const std::string& data = "20240302") {
  const std::string poczatek = "1234563218-" + data + "-0123456789AB";
  return poczatek + "-" + Wefo::sumaKontrolna(poczatek);
}

// The host's JPK class as a test supplies it: the class of that name reads
// a file whose root is "JPK" or "Ewidencja" into an object that gives two
// documents, the second naming its number twice. The class goes with the
// test, so the program's own answer stands for every other.
using wsparcie::para;
class JpkTestowy : public Obiekt {
 public:
  Wartosc wyslij(std::string_view metoda, Argumenty) override {
    if (metoda != "importuj") throw BladWykonania("Nieznana metoda " + std::string(metoda));
    return Wartosc::tablica(
        {Wartosc::tablica({para("NUMER_DOK", Wartosc("J/1")), para("NAZWA_SKR", Wartosc("ALFA")), para("DATA", Wartosc(Data(2024, 3, 4))),
                           para("NETTO22", Wartosc(L("100"))), para("VAT22", Wartosc(L("23"))), para("KWOTA", Wartosc(L("123"))),
                           para("OPIS", Wartosc()), para("NIE_MA_POLA", Wartosc("x"))}),
         Wartosc::tablica({para("NUMER_DOK", Wartosc("J/0")), para("NUMER_DOK", Wartosc("J/2")), para("NAZWA_SKR", Wartosc("BETA")),
                           para("NETTO0", Wartosc(L("50")))})});
  }
};
struct KlasaJpkHostaTestu : Obiekt {};
struct KlasaJpkHosta {
  RejestracjaKlasy<KlasaJpkHostaTestu> r{"JPK", "", "Testy", [](DefinicjaKlasy<KlasaJpkHostaTestu>& d) {
    d.metodaKlasy("wczytajZPliku", [](Klasa&, Argumenty a) {
      const std::string r = XmlDocument::getRootElementName(arg(a, 0).tekstLub(""));
      return r == "JPK" || r == "Ewidencja" ? Wartosc(ObiektPtr(std::make_shared<JpkTestowy>())) : Wartosc();
    });
  }};
};

class CzytnikiXml : public ImportTestowy {
 protected:
  const char* nipFirmy() const override { return "5260250274"; }
  void TearDown() override {
    Diagnostyka::wlacz(false);
    ImportTestowy::TearDown();
  }
  long importuj(const fs::path& p) { return plan_->importujXml(p.string()); }
};

// ---------------------------------------------------------------- the dispatch

TEST_P(CzytnikiXml, PlikiNieznaneIWrogieNieSaCzytane) {
  const std::string xxe = "<?xml version=\"1.0\"?>\n<!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<ROOT>&x;</ROOT>";
  const std::string bomba = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n<l>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</l>";
  const struct {
    const char* nazwa;
    std::string tresc, komunikat;
  } przypadki[] = {
      {"xxe.xml", xxe, "zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane."},
      {"bomba.xml", bomba, "zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami nie są wczytywane."},
      {"zly.xml", "<ROOT><DOKUMENT></ROOT>", "nie jest poprawnym dokumentem XML"},
      {"obcy.xml", "<Zamowienia><Zamowienie/></Zamowienia>", ""},
      {"wielkie.xml", "<root/>", ""},
  };
  for (const auto& c : przypadki) {
    dialogi_.wyczysc();
    const fs::path p = plik(c.nazwa, c.tresc);
    EXPECT_EQ(importuj(p), 0) << c.nazwa;
    ASSERT_EQ(dialogi_.teksty().size(), 1u) << c.nazwa;
    const std::string t = dialogi_.ostatni();
    if (!c.komunikat.empty()) {
      EXPECT_EQ(t.rfind("Nie można zaimportować pliku " + p.string() + ".\r\n\r\nPlik „" + p.string() + "” ", 0), 0u) << t;
      EXPECT_NE(t.find(c.komunikat), std::string::npos) << t;
    }
  }
  // An unknown root is named; "root" is not "ROOT".
  EXPECT_EQ(importuj(f_ / "obcy.xml"), 0);
  EXPECT_EQ(dialogi_.ostatni(), "Nie rozpoznano formatu pliku XML\r\n\r\n" + (f_ / "obcy.xml").string() +
                                    "\r\n\r\nElement główny „Zamowienia” nie należy do żadnego z formatów, które program importuje.");
  EXPECT_EQ(importuj(f_ / "wielkie.xml"), 0);
  EXPECT_NE(dialogi_.ostatni().find("Element główny „root”"), std::string::npos);
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

TEST_P(CzytnikiXml, PlikJpkPrzezKlaseHosta) {
  const fs::path jpk = plik("jpk.xml", "<JPK><Naglowek/></JPK>");
  EXPECT_EQ(importuj(jpk), 0);
  EXPECT_EQ(dialogi_.ostatni(), "Moduł JPK nie jest dostępny w tym programie.");
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  KlasaJpkHosta klasa;
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(jpk), 2);
  EXPECT_TRUE(dialogi_.teksty().empty());
  EXPECT_EQ(pole("NAZWA_SKR", "J/1"), Wartosc("ALFA"));
  EXPECT_EQ(pole("DATA", "J/1"), Wartosc(Data(2024, 3, 4)));
  EXPECT_EQ(kwota("NETTO22", "J/1"), L("100"));
  EXPECT_EQ(kwota("KWOTA", "J/1"), L("123"));
  // The later number of a document names its row.
  EXPECT_EQ(kwota("NETTO0", "J/2"), L("50"));
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("J/0")}), 0);
  // A root no row knows is offered to the JPK class first.
  EXPECT_EQ(importuj(plik("ewidencja.xml", "<Ewidencja/>")), 2);
  EXPECT_EQ(ile("FROM IMPORT"), 4);
}

// A JPK file as the Ministry's schema has it (its namespace, the shared types under a prefix), and the
// same with the root under a prefix as well, as some programs write it: both go to the host's class.
TEST_P(CzytnikiXml, PlikJpkWPostaciSchematuMinisterstwa) {
  const fs::path wzor = fs::path(KS_DANE_TESTOW) / "import" / "jpk_fa.xml";
  std::string t = wczytaj(wzor);
  for (const auto& [z, na] : {std::pair<std::string, std::string>{"<JPK xmlns=", "<tns:JPK xmlns:tns="}, {"</JPK>", "</tns:JPK>"}})
    t.replace(t.find(z), z.size(), na);
  const fs::path prefiks = plik("jpk_tns.xml", t);
  for (const fs::path& p : {wzor, prefiks}) {
    dialogi_.wyczysc();
    EXPECT_EQ(importuj(p), 0) << p;
    EXPECT_EQ(dialogi_.ostatni(), "Moduł JPK nie jest dostępny w tym programie.") << p;
  }
  KlasaJpkHosta klasa;
  for (const fs::path& p : {wzor, prefiks}) {
    dialogi_.wyczysc();
    EXPECT_EQ(importuj(p), 2) << p;
    EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  }
}

// ---------------------------------------------------------------- received e-invoices

TEST_P(CzytnikiXml, FakturaWefoNazwanaNumeremZostajeWFolderzeWefo) {
  const std::string numer = numerWefo(), numer2 = numerWefo("20240304");
  for (const auto& [xml, n] : {std::pair{kFa3, numer}, std::pair{kFa2, numer2}}) {
    const fs::path p = plik(n + ".xml", xml);
    dialogi_.wyczysc();
    ASSERT_EQ(importuj(p), 1) << n << "\n" << ::testing::PrintToString(dialogi_.teksty());
    EXPECT_TRUE(dialogi_.teksty().empty());
    EXPECT_EQ(wczytaj(Wefo::plikNumeru(n)), xml);
  }
  // The same invoice in both schema versions, with the number and date of each file's name.
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("FV 7/03/2024")}), 2);
  for (const auto& [n, d] : {std::pair{numer, Data(2024, 3, 2)}, std::pair{numer2, Data(2024, 3, 4)}}) {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM IMPORT WHERE WEFO_REF={1}", {Wartosc(n)})) << n;
    EXPECT_EQ(FieldGet("WEFO_DATA"), Wartosc(d));
    EXPECT_EQ(RTrim(FieldGet("NUMER_DOK").tekstLub("")), "FV 7/03/2024");
    EXPECT_EQ(FieldGet("NETTO22").liczbaLub(Liczba(-1)), L("100"));
    EXPECT_EQ(FieldGet("VAT22").liczbaLub(Liczba(-1)), L("23"));
    XQLCLOSE();
  }
  // Imported from the e-invoice folder itself, the kept file stays as it is.
  EXPECT_EQ(importuj(Wefo::plikNumeru(numer)), 1);
  EXPECT_EQ(wczytaj(Wefo::plikNumeru(numer)), kFa3);
  // The extension is compared in any case.
  const std::string inny = numerWefo("20240305");
  EXPECT_EQ(importuj(plik(inny + ".XML", kFa3)), 1);
  EXPECT_TRUE(fs::exists(Wefo::plikNumeru(inny)));
}

// An office gets invoices by e-mail and renames them: a received invoice is
// read whatever its file's name. A name holding a checked number anywhere
// gives the number and the day the system accepted it; any other name
// stages the invoice as one outside the system, with no copy kept.
TEST_P(CzytnikiXml, FakturaWefoPodDowolnaNazwaPliku) {
  const std::string numer = numerWefo();
  std::string zlaSuma = numer;
  zlaSuma.back() = zlaSuma.back() == '0' ? '1' : '0';
  std::string trzynasty = numerWefo("20241302");
  opcja("ImportujTenSamDokument", "nie");
  const struct {
    std::string nazwa, numer;
  } przypadki[] = {{"faktura.xml", ""}, {zlaSuma + ".xml", ""}, {trzynasty + ".xml", ""},
                   {"FV 7 od Kowalskiego (" + numer + ").xml", numer}, {Lower(numer) + "_kopia.xml", numer}};
  for (bool diagnostyka : {false, true}) {
    // Diagnostics switched on ask nothing and bypass nothing.
    Diagnostyka::wlacz(diagnostyka);
    for (const auto& c : przypadki) {
      dialogi_.wyczysc();
      XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
      DbCommit();
      EXPECT_EQ(importuj(plik(c.nazwa, kFa3)), 1) << c.nazwa;
      EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{}) << c.nazwa;
      EXPECT_EQ(pole("WEFO_REF", "FV 7/03/2024"), Wartosc(c.numer)) << c.nazwa;
      EXPECT_EQ(pole("WEFO_DATA", "FV 7/03/2024"), Wartosc(c.numer.empty() ? Data() : Data(2024, 3, 2))) << c.nazwa;
      EXPECT_EQ(kwota("VAT22", "FV 7/03/2024"), L("23")) << c.nazwa;
      EXPECT_EQ(pole("ZASTRZEZ", "FV 7/03/2024"), Wartosc("")) << "the company is the buyer";
      EXPECT_EQ(fs::exists(Wefo::plikNumeru(numer)), !c.numer.empty()) << c.nazwa;
      if (!c.numer.empty()) fs::remove(Wefo::plikNumeru(numer));
    }
  }
  Diagnostyka::wlacz(false);
  XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
  DbCommit();

  // A different file already kept under the number is never replaced.
  fs::create_directories(Wefo::plikNumeru(numer).parent_path());
  std::ofstream(Wefo::plikNumeru(numer), std::ios::binary) << kFa2;
  dialogi_.wyczysc();
  const fs::path p = plik(numer + ".xml", kFa3);
  EXPECT_EQ(importuj(p), 0);
  EXPECT_EQ(dialogi_.ostatni(), "W folderze " + Wefo::plikNumeru(numer).parent_path().string() + " jest już inny plik faktury o numerze Wefo " +
                                    numer + ".\r\n\r\nPlik " + p.string() + " nie został zaimportowany.");
  EXPECT_EQ(wczytaj(Wefo::plikNumeru(numer)), kFa2);

  // An invoice of a schema we do not read says why.
  dialogi_.wyczysc();
  EXPECT_EQ(importuj(plik("stara.xml", fakturaXml("FA (9)", "urn:inny", "9"))), 0);
  EXPECT_EQ(dialogi_.ostatni().rfind("Nieznana wersja schematu faktury (kod formularza „FA”, kod systemowy „FA (9)”", 0), 0u)
      << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// The right to deduct comes no earlier than the invoice reaches the company
// (art. 86 ust. 10b pkt 1 and art. 106na ust. 3 ustawy o VAT): a purchase
// delivered before its issue is received on the later of its issue date and
// the day the system accepted it, never on the day of delivery.
TEST_P(CzytnikiXml, DataOtrzymaniaZakupuNieWczesniejNizWystawienie) {
  std::string xml = kFa3;
  xml.replace(xml.find("<P_13_1>"), 0, "<P_6>2024-02-27</P_6>");
  const struct {
    std::string nazwa;
    Data otrzymanie;
  } przypadki[] = {{"bez_numeru.xml", Data(2024, 3, 2)}, {numerWefo("20240301") + ".xml", Data(2024, 3, 2)},
                   {numerWefo("20240305") + ".xml", Data(2024, 3, 5)}};
  opcja("ImportujTenSamDokument", "nie");
  for (const auto& c : przypadki) {
    XQLDELETE("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)});
    DbCommit();
    ASSERT_EQ(importuj(plik(c.nazwa, xml)), 1) << c.nazwa << " " << dialogi_.ostatni();
    EXPECT_EQ(pole("DATA_OTRZ", "FV 7/03/2024"), Wartosc(c.otrzymanie)) << c.nazwa;
    EXPECT_EQ(pole("DATA_DOST", "FV 7/03/2024"), Wartosc(Data(2024, 2, 27))) << c.nazwa;
  }
}

// An invoice that names the company as neither seller nor buyer is staged
// with the reason it must not be entered unasked, and the import says so.
TEST_P(CzytnikiXml, FakturaBezFirmyJakoStronyWymagaPotwierdzenia) {
  std::string xml = kFa3;
  xml.replace(xml.find("5260250274"), 10, "7010001453");
  EXPECT_EQ(importuj(plik("cudza.xml", xml)), 1);
  EXPECT_EQ(pole("ZASTRZEZ", "FV 7/03/2024"), Wartosc("Firma (NIP 5260250274) nie jest ani sprzedawcą, ani nabywcą faktury FV 7/03/2024."));
  EXPECT_EQ(plan_->uwagiImportu(),
            std::vector<std::string>{"Firma (NIP 5260250274) nie jest ani sprzedawcą, ani nabywcą faktury FV 7/03/2024. Zaimportowano ją, ale "
                                     "zostanie wprowadzona dopiero po potwierdzeniu."});
  // The company as a third party (here the payer) is a party.
  plan_->zakonczImportowanie(1);
  opcja("ImportujTenSamDokument", "nie");
  std::string zTrzecim = xml;
  zTrzecim.replace(zTrzecim.find("<Fa>"), 0,
                   "<Podmiot3><DaneIdentyfikacyjne><NIP>5260250274</NIP><Nazwa>Firma testowa</Nazwa></DaneIdentyfikacyjne><Rola>5</Rola>"
                   "</Podmiot3>");
  EXPECT_EQ(importuj(plik("platnik.xml", zTrzecim)), 1);
  EXPECT_EQ(pole("ZASTRZEZ", "FV 7/03/2024", true), Wartosc(""));
  // The same invoice staged a second time is no reservation of the company's, only a copy.
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{"Dokument FV 7/03/2024 jest już na liście dokumentów do importu – sprawdź, czy "
                                                            "nie zaimportowano go dwa razy."});
}

TEST_P(CzytnikiXml, FakturaWefoZDodatkowymiPolami) {
  const std::string numer = numerWefo();
  const fs::path p = plik(numer + ".xml", kFa3);
  // Empty extra values are not written; a number that fails its check is not staged.
  EXPECT_EQ(plan_->importujWefo(p.string(), numer, "20240302", {{"NOTATKI", Wartosc("z portalu")}, {"UWAGI", Wartosc("")}}), 1);
  EXPECT_EQ(pole("NOTATKI", "FV 7/03/2024"), Wartosc("z portalu"));
  EXPECT_EQ(pole("WEFO_REF", "FV 7/03/2024"), Wartosc(numer));
  opcja("ImportujTenSamDokument", "nie");
  EXPECT_EQ(plan_->importujWefo(p.string(), "1234563218-20240302-ZLY", "20240302", {}), 1);
  EXPECT_EQ(ile("FROM IMPORT WHERE WEFO_REF={1}", {Wartosc(numer)}), 1);
  EXPECT_EQ(plan_->importujWefo(plik("nic.xml", "<Faktura/>").string(), "", "", {}), 0);
  EXPECT_TRUE(dialogi_.teksty().empty());
}

// ---------------------------------------------------------------- Optima

const char kOptima[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ROOT>
  <DOKUMENT>
    <TYP_DOKUMENTU_OPIS>Faktura sprzedaży</TYP_DOKUMENTU_OPIS>
    <NAGLOWEK>
      <NUMER_PELNY>FS/1/2024</NUMER_PELNY><DATA_WYSTAWIENIA>2024-03-05</DATA_WYSTAWIENIA>
      <PLATNOSC><FORMA_OPIS>przelew</FORMA_OPIS><TERMIN>2024-03-19</TERMIN>
        <MECHANIZM_PODZIELONEJ_PLATNOSCI>1</MECHANIZM_PODZIELONEJ_PLATNOSCI></PLATNOSC>
      <NABYWCA><NAZWA>Odbiorca</NAZWA><NIP>1234563218</NIP><ADRES><ULICA>Polna 1</ULICA><MIASTO>Kraków</MIASTO>
        <KOD_POCZTOWY>31-000</KOD_POCZTOWY></ADRES></NABYWCA>
    </NAGLOWEK>
    <POZYCJE>
      <POZYCJA><STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>Sprzedaż</KOLUMNA_KPR><NETTO>100.00</NETTO><VAT>23.00</VAT></POZYCJA>
      <POZYCJA><STAWKA_VAT><STAWKA>8</STAWKA></STAWKA_VAT><KOLUMNA_KPR>sprzedaż</KOLUMNA_KPR><WARTOSC_NETTO>50</WARTOSC_NETTO>
        <WARTOSC_BRUTTO>54</WARTOSC_BRUTTO></POZYCJA>
      <POZYCJA><STATUS_VAT>zwolniona</STATUS_VAT><STAWKA_VAT>23</STAWKA_VAT><NETTO>10</NETTO><VAT>0</VAT></POZYCJA>
      <POZYCJA><STAWKA_VAT>0</STAWKA_VAT><NETTO>7</NETTO><VAT>0</VAT></POZYCJA>
      <POZYCJA><STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>inne</KOLUMNA_KPR><NETTO>20</NETTO><VAT>4.60</VAT></POZYCJA>
    </POZYCJE>
    <TABELKA_VAT><LINIA><STAWKA_VAT><STAWKA_VAT>23</STAWKA_VAT></STAWKA_VAT><NETTO>999</NETTO><VAT>1</VAT></LINIA></TABELKA_VAT>
  </DOKUMENT>
  <REJESTRY_ZAKUPU_VAT>
    <REJESTR_ZAKUPU_VAT>
      <NUMER>FZ 3/24</NUMER><KOREKTA>TAK</KOREKTA><DATA_WYSTAWIENIA>2024-03-01</DATA_WYSTAWIENIA><DATA_ZAKUPU>2024-03-02</DATA_ZAKUPU>
      <OPIS>Materiały</OPIS><FORMA_PLATNOSCI>gotówka</FORMA_PLATNOSCI><PODMIOT>HURT</PODMIOT>
      <NAZWA1>Hurtownia</NAZWA1><NAZWA2></NAZWA2><NAZWA3>Kowalski</NAZWA3><ULICA>Długa</ULICA><NR_DOMU>5</NR_DOMU>
      <NIP>1234563218</NIP><NIP_KRAJ>PL</NIP_KRAJ><MPP>tak</MPP>
      <POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>ZAKUPY</KOLUMNA_KPR><NETTO>200</NETTO><VAT>46</VAT></POZYCJA></POZYCJE>
      <PLATNOSCI>
        <PLATNOSC><FORMA_PLATNOSCI_PLAT>przelew</FORMA_PLATNOSCI_PLAT><TERMIN_PLAT>2024-03-10</TERMIN_PLAT></PLATNOSC>
        <PLATNOSC><FORMA_PLATNOSCI_PLAT></FORMA_PLATNOSCI_PLAT><TERMIN_PLAT>2024-03-20</TERMIN_PLAT></PLATNOSC>
      </PLATNOSCI>
      <KODY_JPK><KOD_JPK><KOD>GTU_01</KOD></KOD_JPK><KOD_JPK><KOD>gtu_02</KOD></KOD_JPK><KOD_JPK><KOD>TP</KOD></KOD_JPK>
        <KOD_JPK><KOD>FP</KOD></KOD_JPK><KOD_JPK><KOD>MPP</KOD></KOD_JPK></KODY_JPK>
    </REJESTR_ZAKUPU_VAT>
    <REJESTR_SPRZEDAZY_VAT><NUMER>FS 9/24</NUMER><PODMIOT>KLIENT</PODMIOT><DATA_WYSTAWIENIA>2024-03-09</DATA_WYSTAWIENIA></REJESTR_SPRZEDAZY_VAT>
    <INNY/>
  </REJESTRY_ZAKUPU_VAT>
</ROOT>)";

TEST_P(CzytnikiXml, OptimaCzytaDokumentyIRejestry) {
  XmlDocument x;
  x.loadText(kOptima);
  PlikOptima o(x);
  ASSERT_EQ(o.aDokumenty.size(), 4u);
  // The invoice's items lie in columns 7, -1 (no column on a sale is 7) and 13: split in order of first appearance.
  const PlikDokument& s = *o.aDokumenty[0];
  EXPECT_TRUE(s.lSprzedaz);
  EXPECT_EQ(s.cNumerDok, "FS/1/2024");
  EXPECT_EQ(s.cNazwaSkr, "Odbiorca");
  EXPECT_EQ(s.cMiasto, "Kraków");
  EXPECT_TRUE(s.dDataOtrz.pusta());  // a sale keeps its empty delivery date
  EXPECT_EQ(s.nTypTransakcji, 10);
  ASSERT_EQ(s.aKwoty.size(), 4u);
  EXPECT_EQ(s.aKwoty[1].cStawkaVAT, "08");
  EXPECT_EQ(s.aKwoty[1].nVAT, L("4"));  // from the gross
  EXPECT_EQ(s.aKwoty[2].cStawkaVAT, "NETTOZWOL");
  EXPECT_EQ(s.nKolumna, 7);
  EXPECT_EQ(s.nRejestr, -1);
  EXPECT_EQ(s.nKwota, L("194"));  // the VAT table is not read: an item has amounts
  const PlikDokument& s2 = *o.aDokumenty[1];
  EXPECT_EQ(s2.cNumerDok, "FS/1/2024");
  EXPECT_EQ(s2.nKolumna, 14);  // Optima's "inne": the book's other expenses
  EXPECT_EQ(s2.nKwota, L("24.60"));
  const PlikDokument& z = *o.aDokumenty[2];
  EXPECT_FALSE(z.lSprzedaz);
  EXPECT_TRUE(z.lKorekta);
  EXPECT_EQ(z.cNazwaPel, "Hurtownia  Kowalski");
  EXPECT_EQ(z.cAdres, "Długa 5");
  EXPECT_EQ(z.cFormaZaplaty, "przelew");
  EXPECT_EQ(z.dTerminZaplaty, Data(2024, 3, 20));
  EXPECT_EQ(z.nTypTransakcji, 0);  // "tak" is not "Tak"; the code MPP marks only
  EXPECT_TRUE(z.lMPP);
  EXPECT_TRUE(z.lGTU[0]);
  EXPECT_FALSE(z.lGTU[1]);
  EXPECT_TRUE(z.lTP);
  EXPECT_TRUE(z.lFP);
  EXPECT_EQ(z.nKolumna, 10);
  // A sales record in the purchase group is a sale.
  EXPECT_TRUE(o.aDokumenty[3]->lSprzedaz);
  EXPECT_TRUE(o.aDokumenty[3]->aKwoty.empty());
  EXPECT_EQ(o.aDokumenty[3]->nKolumna, -1);
}

TEST_P(CzytnikiXml, OptimaPozycjeKolumnyITabelaVat) {
  auto czytaj = [](const std::string& tresc) {
    auto x = std::make_shared<XmlDocument>();
    x->loadText("<ROOT>" + tresc + "</ROOT>");
    return std::make_shared<PlikOptima>(*x);  // reads in the constructor; the document may go after
  };
  auto poz = [](const char* kolumna, const char* netto) {
    return std::string("<POZYCJA><STAWKA_VAT>23</STAWKA_VAT><KOLUMNA_KPR>") + kolumna + "</KOLUMNA_KPR><NETTO>" + netto +
           "</NETTO><VAT>1</VAT></POZYCJA>";
  };
  const std::string koszt = "<TYP_DOKUMENTU_OPIS>faktura kosztowa</TYP_DOKUMENTU_OPIS><NAGLOWEK><DATA_WYSTAWIENIA>2024-03-05"
                            "</DATA_WYSTAWIENIA><DATA_DOSTAWY>2024-03-01</DATA_DOSTAWY><DOSTAWCA><NAZWA>Dostawca</NAZWA></DOSTAWCA>"
                            "<PLATNIK><NAZWA>Płatnik</NAZWA></PLATNIK></NAGLOWEK>";
  // Columns 10, 7, 10, 11: three documents in the order 10, 7, 11; the first holds both column-10 amounts.
  auto o = czytaj("<DOKUMENT>" + koszt + "<POZYCJE>" + poz("zakupy", "1") + poz("sprzedaż", "2") + poz("zakupy", "3") +
                  poz("koszty uboczne", "4") + "</POZYCJE></DOKUMENT>");
  ASSERT_EQ(o->aDokumenty.size(), 3u);
  EXPECT_EQ(o->aDokumenty[0]->nKolumna, 10);
  EXPECT_EQ(o->aDokumenty[0]->nKwota, L("6"));
  EXPECT_EQ(o->aDokumenty[1]->nKolumna, 7);
  EXPECT_EQ(o->aDokumenty[2]->nKolumna, 11);
  for (const auto& d : o->aDokumenty) {
    EXPECT_FALSE(d->lSprzedaz);
    EXPECT_EQ(d->cNazwaSkr, "Dostawca");
    EXPECT_EQ(d->dDataOtrz, Data(2024, 3, 5));  // a purchase is not received before it is issued
  }
  // All items at zero: the VAT table is read; a purchase's lines carry no column.
  o = czytaj("<DOKUMENT>" + koszt + "<POZYCJE>" + poz("zakupy", "0").replace(poz("zakupy", "0").find("<VAT>1"), 6, "<VAT>0") +
             "</POZYCJE><TABELKA_VAT><L><STAWKA_VAT><STAWKA>5</STAWKA></STAWKA_VAT><NETTO>10</NETTO><VAT>0.50</VAT></L></TABELKA_VAT>"
             "</DOKUMENT>");
  ASSERT_EQ(o->aDokumenty.size(), 2u);
  EXPECT_EQ(o->aDokumenty[1]->aKwoty[0].cStawkaVAT, "05");
  EXPECT_EQ(o->aDokumenty[1]->nKolumna, -1);
  // "Zwolniona" is not "zwolniona"; an empty rate is "00"; an empty buyer takes the payer.
  o = czytaj("<DOKUMENT><NAGLOWEK><PLATNIK><NAZWA>Płatnik</NAZWA><NIP>1</NIP></PLATNIK></NAGLOWEK><POZYCJE>"
             "<POZYCJA><STATUS_VAT>Zwolniona</STATUS_VAT><NETTO>5</NETTO><VAT>0</VAT></POZYCJA></POZYCJE></DOKUMENT>");
  EXPECT_EQ(o->aDokumenty[0]->aKwoty[0].cStawkaVAT, "00");
  EXPECT_EQ(o->aDokumenty[0]->cNazwaSkr, "Płatnik");
  EXPECT_EQ(o->aDokumenty[0]->cNIP, "1");
  // An item without VAT and gross is no item at VAT 0: its document is not
  // staged half read, the reason kept for the user (which document, which
  // item), and reading goes on with the next one. An item exempt, not
  // subject to tax or at a rate of 0 % needs no tax.
  o = czytaj("<DOKUMENT><NAGLOWEK><NUMER_PELNY>X/1</NUMER_PELNY></NAGLOWEK><POZYCJE><POZYCJA><NETTO>5</NETTO><VAT>1</VAT></POZYCJA>"
             "<POZYCJA><STAWKA_VAT>8</STAWKA_VAT><NETTO>5</NETTO></POZYCJA></POZYCJE></DOKUMENT>"
             "<DOKUMENT><NAGLOWEK><NUMER_PELNY>X/2</NUMER_PELNY></NAGLOWEK><POZYCJE><POZYCJA><STATUS_VAT>zwolniona</STATUS_VAT>"
             "<NETTO>5</NETTO></POZYCJA><POZYCJA><STAWKA_VAT>0</STAWKA_VAT><NETTO>7</NETTO></POZYCJA></POZYCJE></DOKUMENT>");
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  ASSERT_EQ(o->aDokumenty.size(), 1u);
  EXPECT_EQ(o->aDokumenty[0]->cNumerDok, "X/2");
  EXPECT_EQ(o->aDokumenty[0]->nKwota, L("12"));
  EXPECT_EQ(o->aPominiete, std::vector<std::string>{"Nie zaimportowano dokumentu X/1: jego pozycja 2 (stawka 8%) nie podaje kwoty VAT "
                                                    "(VAT ani WARTOSC_VAT) ani kwoty brutto, z której VAT wynika."});
  // No ROOT, no documents.
  XmlDocument inny;
  inny.loadText("<INNY><DOKUMENT/></INNY>");
  EXPECT_TRUE(PlikOptima(inny).aDokumenty.empty());
}

TEST_P(CzytnikiXml, OptimaZapisanaNaLiscieImportu) {
  const fs::path p = plik("optima.xml", kOptima);
  EXPECT_EQ(importuj(p), 4);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("FS/1/2024")}), 2);
  // The first row of the invoice: rates by the table of the document's date, the VAT of 0 % and exempt never staged.
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM IMPORT WHERE NUMER_DOK={1} AND KOLUMNA={2}", {Wartosc("FS/1/2024"), Wartosc(7)}));
  const std::pair<const char*, const char*> kwoty[] = {{"NETTO22", "100"}, {"VAT22", "23"}, {"NETTO07", "50"}, {"VAT07", "4"},
                                                       {"NETTO0", "7"},    {"NETTOZWOL", "10"}, {"KWOTA", "194"}};
  for (auto [n, w] : kwoty) EXPECT_EQ(FieldGet(n).liczbaLub(Liczba(-1)), L(w)) << n;
  EXPECT_EQ(FieldGet("TYP_FAKT").calkowitaLub(-1), 10);
  EXPECT_EQ(FieldGet("REJESTR").calkowitaLub(0), -1);
  EXPECT_EQ(RTrim(FieldGet("OZN_VAT").tekstLub("")), "");
  XQLCLOSE();
  EXPECT_EQ(kwota("NETTO22", "FZ 3/24"), L("200"));
  EXPECT_EQ(pole("KOREKTA", "FZ 3/24"), Wartosc(true));
  EXPECT_EQ(pole("GTU_01", "FZ 3/24"), Wartosc(true));
  EXPECT_EQ(pole("GTU_02", "FZ 3/24"), Wartosc(false));
  EXPECT_EQ(pole("TP", "FZ 3/24"), Wartosc(true));
  EXPECT_EQ(pole("OZN_VAT", "FZ 3/24"), Wartosc("FP"));
  EXPECT_EQ(pole("KOLUMNA", "FZ 3/24").calkowitaLub(-1), 10);
  // A sales record without a column takes the revenue options' column.
  EXPECT_EQ(pole("KOLUMNA", "FS 9/24").calkowitaLub(-1), 7);

  // Book columns switched off: every document stages column 0.
  opcja("ImportujPKPIR", "nie");
  opcja("ImportujTenSamDokument", "nie");
  EXPECT_EQ(importuj(p), 4);
  EXPECT_EQ(ile("FROM IMPORT WHERE KOLUMNA={1}", {Wartosc(0)}), 4);
}

// The parts a split invoice gives (one per book column) are rows of their
// own even with the option to complete a document staged again: the second
// part never lands in the first part's row, mixing their amounts.
TEST_P(CzytnikiXml, OptimaCzesciRozbitejFakturyNieUzupelniajaSieNawzajem) {
  opcja("ImportujTenSamDokument", "tak");
  EXPECT_EQ(importuj(plik("optima.xml", kOptima)), 4);
  EXPECT_EQ(ile("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc("FS/1/2024")}), 2);
  const std::pair<int, std::vector<std::pair<const char*, const char*>>> czesci[] = {
      {7, {{"NETTO22", "100"}, {"VAT22", "23"}, {"NETTO07", "50"}, {"KWOTA", "194"}}},
      {14, {{"NETTO22", "20"}, {"VAT22", "4.60"}, {"NETTO07", "0"}, {"KWOTA", "24.60"}}}};
  for (const auto& [kolumna, kwoty] : czesci) {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM IMPORT WHERE NUMER_DOK={1} AND KOLUMNA={2}", {Wartosc("FS/1/2024"), Wartosc(kolumna)})) << kolumna;
    for (auto [n, w] : kwoty) EXPECT_EQ(FieldGet(n).liczbaLub(Liczba(-1)), L(w)) << kolumna << " " << n;
    XQLCLOSE();
  }
}

// The parts of one invoice split by book column are one document to the
// duplicate check: staged once, no part is called a copy of the other, and
// each part knows the other's UID; the same file staged again is named once.
TEST_P(CzytnikiXml, CzesciRozbitejFakturyToJedenDokument) {
  const fs::path p = plik("optima.xml", kOptima);
  auto ostrzezenia = [&] {
    long n = 0;
    for (const auto& u : plan_->uwagiImportu()) n += u.rfind("Dokument FS/1/2024 ", 0) == 0 && u.find("jest już na liście") != std::string::npos;
    return n;
  };
  EXPECT_EQ(importuj(p), 4);
  EXPECT_EQ(ostrzezenia(), 0);
  std::vector<std::string> uidy, czesci;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM IMPORT WHERE NUMER_DOK={1} ORDER BY ID", {Wartosc("FS/1/2024")}); b; b = XQLNEXT()) {
      uidy.push_back(AllTrim(FieldGet("UID").tekstLub("")));
      czesci.push_back(AllTrim(FieldGet("CZESCI").tekstLub("")));
    }
    XQLCLOSE();
  }
  ASSERT_EQ(uidy.size(), 2u);
  EXPECT_FALSE(uidy[0].empty());
  EXPECT_EQ(czesci, std::vector<std::string>(2, uidy[0] + " " + uidy[1]));
  EXPECT_EQ(importuj(p), 4);
  EXPECT_EQ(ostrzezenia(), 1);
}

// Optima's names of the book's columns (KOLUMNA_KPR) staged as the book's
// own columns: "Inne" is its other expenses (14), "Wynagrodzenia" its wages (13).
TEST_P(CzytnikiXml, OptimaNazwyKolumnKsiegi) {
  const std::pair<const char*, int> kNazwy[] = {{"Sprzedaż", 7},     {"Pozostałe przychody", 8}, {"Zakupy", 10}, {"Koszty uboczne", 11},
                                                {"Wynagrodzenia", 13}, {"Inne", 14},             {"B+R", 17},    {"Nie księgować", 0}};
  for (auto [nazwa, kolumna] : kNazwy) {
    XmlDocument x;
    x.loadText(std::string("<ROOT><REJESTRY_ZAKUPU_VAT><REJESTR_ZAKUPU_VAT><NUMER>FZ 1</NUMER><POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT>"
                           "<NETTO>100</NETTO><VAT>23</VAT><KOLUMNA_KPR>") +
               nazwa + "</KOLUMNA_KPR></POZYCJA></POZYCJE></REJESTR_ZAKUPU_VAT></REJESTRY_ZAKUPU_VAT></ROOT>");
    PlikOptima o(x);
    ASSERT_EQ(o.aDokumenty.size(), 1u) << nazwa;
    EXPECT_EQ(o.aDokumenty[0]->nKolumna, kolumna) << nazwa;
  }
}

// What a staged document lacks is said when the import ends: an Optima
// record without items (staged at 0,00), one without its number, a WAPRO
// document whose partner card the file does not have.
TEST_P(CzytnikiXml, ImportMowiCzegoBrakujeDokumentowi) {
  const std::string rejestr = "<REJESTR_ZAKUPU_VAT><DATA_WYSTAWIENIA>2024-03-05</DATA_WYSTAWIENIA><PODMIOT>HURTEX</PODMIOT>";
  const std::string pozycja = "<POZYCJE><POZYCJA><STAWKA_VAT>23</STAWKA_VAT><NETTO>100</NETTO><VAT>23</VAT></POZYCJA></POZYCJE>";
  const fs::path optima = plik("optima_braki.xml", "<ROOT><REJESTRY_ZAKUPU_VAT>" + rejestr + "<NUMER>FZ 1</NUMER></REJESTR_ZAKUPU_VAT>" +
                                                       rejestr + pozycja + "</REJESTR_ZAKUPU_VAT>" + rejestr + "<NUMER>FZ 3</NUMER>" +
                                                       pozycja + "</REJESTR_ZAKUPU_VAT></REJESTRY_ZAKUPU_VAT></ROOT>");
  const fs::path wapro = plik("wapro_braki.xml",
                              "<MAGIK_EKSPORT><DOKUMENTY><DOKUMENT><NAGLOWEK_DOKUMENTU><NUMER>FZ 9/2024</NUMER><ZAKUP_SPRZEDAZ>Z</ZAKUP_SPRZEDAZ>"
                              "<ID_PLATNIKA>7</ID_PLATNIKA><DATY><DATA_WYSTAWIENIA>81517</DATA_WYSTAWIENIA></DATY></NAGLOWEK_DOKUMENTU>"
                              "<VAT><STAWKA><KOD_VAT>23</KOD_VAT><NETTO>10</NETTO><VAT>2.30</VAT></STAWKA></VAT></DOKUMENT></DOKUMENTY>"
                              "</MAGIK_EKSPORT>");
  EXPECT_EQ(plan_->importuj(Wartosc(optima.string())), 3);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 3 dokumenty\n\n"
                                "Dokument FZ 1: brak pozycji (kwota 0,00) – sprawdź go przed wprowadzeniem.\n"
                                "Dokument z 05.03.2024 kontrahenta HURTEX: brak numeru – sprawdź go przed wprowadzeniem.");
  EXPECT_EQ(plan_->importuj(Wartosc(wapro.string())), 1);
  EXPECT_EQ(dialogi_.ostatni(), "Zaimportowano 1 dokument\n\nDokument FZ 9/2024: brak kontrahenta – sprawdź go przed wprowadzeniem.");
}

// Files in the layouts other programs write for Optima's import (tests/data/import): a sales document
// and a sales register with a correction, each under its root's default namespace, rates written
// "23.00", yes/no as "Tak"/"Nie", the register's partner on a card of its own.
TEST_P(CzytnikiXml, OptimaPlikiInnychProgramow) {
  const fs::path dane = fs::path(KS_DANE_TESTOW) / "import";
  EXPECT_EQ(importuj(dane / "optima_dokument.xml"), 1);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const std::pair<const char*, Wartosc> dokument[] = {
      {"NAZWA_SKR", Wartosc("Odbiorca")},        {"NAZWA_PEL", Wartosc("Odbiorca Sp. z o.o.")},
      {"NIP", Wartosc("1234563218")},             {"ADRES", Wartosc("ul. Polna 1")},
      {"MIASTO", Wartosc("Kraków")},              {"KOD", Wartosc("31-000")},
      {"DATA", Wartosc(Data(2024, 11, 20))},      {"TERMIN_P", Wartosc(Data(2024, 12, 4))},
      {"KOREKTA", Wartosc(false)},
      // The sale is dated by its operation (18.11), not by the invoice (20.11); the form is written as FORMA.
      {"DATA_SPRZ", Wartosc(Data(2024, 11, 18))}, {"DATA_DOST", Wartosc(Data(2024, 11, 18))},
      {"FORMA_P", Wartosc("przelew")}};
  for (const auto& [n, w] : dokument) EXPECT_EQ(pole(n, "FS/14/2024"), w) << n;
  const std::pair<const char*, const char*> kwotyDokumentu[] = {
      {"NETTO22", "1000"}, {"VAT22", "230"}, {"NETTO07", "150"}, {"VAT07", "12"}, {"KWOTA", "1392"}};
  for (auto [n, w] : kwotyDokumentu) EXPECT_EQ(kwota(n, "FS/14/2024"), L(w)) << n;
  EXPECT_EQ(pole("KOLUMNA", "FS/14/2024").calkowitaLub(-1), 7);

  EXPECT_EQ(importuj(dane / "optima_rejestry.xml"), 2);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  const std::pair<const char*, Wartosc> rejestr[] = {
      {"NAZWA_SKR", Wartosc("kl000118")},          {"NAZWA_PEL", Wartosc("Net-Serwis Jan Kowalski")},
      {"NIP", Wartosc("1234563218")},              {"ADRES", Wartosc("Lipowa 12 3")},
      {"MIASTO", Wartosc("Gdańsk")},               {"KOD", Wartosc("80-001")},
      {"DATA", Wartosc(Data(2024, 3, 29))},        {"DATA_SPRZ", Wartosc(Data(2024, 3, 31))},
      {"TERMIN_P", Wartosc(Data(2024, 4, 12))},    {"KOREKTA", Wartosc(false)}};
  for (const auto& [n, w] : rejestr) EXPECT_EQ(pole(n, "FV/31/03/2024"), w) << n;
  const std::pair<const char*, const char*> kwotyRejestru[] = {
      {"NETTO22", "81.30"}, {"VAT22", "18.70"}, {"NETTO07", "40"}, {"VAT07", "3.20"}, {"KWOTA", "143.20"}};
  for (auto [n, w] : kwotyRejestru) EXPECT_EQ(kwota(n, "FV/31/03/2024"), L(w)) << n;
  EXPECT_EQ(pole("KOLUMNA", "FV/31/03/2024").calkowitaLub(-1), 7);
  // The correction of it: "Tak", the amounts with their sign, the invoice it
  // corrects (KOREKTA_NUMER) kept as an e-invoice correction keeps its own,
  // with its day from the same file.
  EXPECT_EQ(pole("KOREKTA", "KOR/2/04/2024"), Wartosc(true));
  EXPECT_EQ(pole("UWAGI", "KOR/2/04/2024"), Wartosc("Korekta faktury FV/31/03/2024 z dnia 29.03.2024"));
  EXPECT_EQ(pole("NOTATKI", "KOR/2/04/2024"), Wartosc("Korekta faktury FV/31/03/2024 z dnia 29.03.2024"));
  EXPECT_EQ(pole("DATA", "KOR/2/04/2024"), Wartosc(Data(2024, 4, 5)));
  EXPECT_EQ(kwota("NETTO22", "KOR/2/04/2024"), L("-40.65"));
  EXPECT_EQ(kwota("VAT22", "KOR/2/04/2024"), L("-9.35"));
  EXPECT_EQ(kwota("KWOTA", "KOR/2/04/2024"), L("-50"));
}

// The same Optima files with their namespace on a prefix, as some writers
// give it: an XML file is one document whatever its prefixes, and stages
// what the file with the default namespace stages.
TEST_P(CzytnikiXml, OptimaZPrzestrzeniaNaPrzedrostku) {
  const fs::path dane = fs::path(KS_DANE_TESTOW) / "import";
  auto naPrzedrostku = [&](const char* nazwa) {
    std::string t = WczytajPlikBinarnie(dane / nazwa);
    t = std::regex_replace(t, std::regex("<(/?)([A-Za-z_][A-Za-z0-9_.-]*)"), "<$1ns0:$2");
    t = std::regex_replace(t, std::regex(" xmlns=\""), " xmlns:ns0=\"");
    EXPECT_NE(t.find("<ns0:ROOT xmlns:ns0="), std::string::npos);
    return plik(std::string("ns0_") + nazwa, t);
  };
  EXPECT_EQ(importuj(naPrzedrostku("optima_dokument.xml")), 1);
  EXPECT_EQ(importuj(naPrzedrostku("optima_rejestry.xml")), 2);
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
  EXPECT_EQ(pole("NAZWA_PEL", "FS/14/2024"), Wartosc("Odbiorca Sp. z o.o."));
  EXPECT_EQ(kwota("KWOTA", "FS/14/2024"), L("1392"));
  EXPECT_EQ(pole("NAZWA_PEL", "FV/31/03/2024"), Wartosc("Net-Serwis Jan Kowalski"));
  EXPECT_EQ(kwota("KWOTA", "FV/31/03/2024"), L("143.20"));
  EXPECT_EQ(pole("KOREKTA", "KOR/2/04/2024"), Wartosc(true));
  EXPECT_EQ(kwota("KWOTA", "KOR/2/04/2024"), L("-50"));
}

// ---------------------------------------------------------------- DocumentElement

std::string xml01(const std::string& sprzedawcaNip, const std::string& pozycje, const char* datSpr = "2024-03-03") {
  return "<DocumentElement><nag><numer>F 1/3</numer><dat_w>2024-03-05</dat_w><dat_spr>" + std::string(datSpr) +
         "</dat_spr><dat_pl>2024-03-19</dat_pl><spo_pl_naz>przelewem</spo_pl_naz><sprzedawca_naz>Sprzedawca</sprzedawca_naz>"
         "<sprzedawca_adr>Długa 5, Warszawa</sprzedawca_adr><sprzedawca_nip>" + sprzedawcaNip + "</sprzedawca_nip>"
         "<nabywca_naz>Nabywca</nabywca_naz><nabywca_adr>Polna 1, Kraków</nabywca_adr><nabywca_nip>1234563218</nabywca_nip></nag>" +
         pozycje + "</DocumentElement>";
}
std::string poz(const char* vat, const char* cena, const char* ilosc) {
  return std::string("<poz><vat>") + vat + "</vat><cena>" + cena + "</cena><ilosc>" + ilosc + "</ilosc></poz>";
}

TEST_P(CzytnikiXml, DocumentElementSprzedazIZakup) {
  auto czytaj = [](const std::string& t) {
    XmlDocument x;
    x.loadText(t);
    return std::make_shared<PlikXml01>(x);
  };
  // The seller is the company, written with a prefix and dashes: a sale to the buyer.
  auto s = czytaj(xml01("PL 526-025-02-74", poz("23", "10", "2") + poz("23", "5", "1") + poz("8", "10.005", "3")));
  ASSERT_EQ(s->aDokumenty.size(), 1u);
  const PlikDokument& d = *s->aDokumenty[0];
  EXPECT_TRUE(d.lSprzedaz);
  EXPECT_EQ(d.cNazwaSkr, "Nabywca");
  EXPECT_EQ(d.cAdres, "Polna 1, Kraków");
  EXPECT_EQ(d.dDataOtrz, Data(2024, 3, 3));  // a sale keeps its earlier date
  ASSERT_EQ(d.aKwoty.size(), 2u);
  EXPECT_EQ(d.aKwoty[0].nNetto, L("25"));
  EXPECT_EQ(d.aKwoty[0].nVAT, L("5.75"));
  EXPECT_EQ(d.aKwoty[1].cStawkaVAT, "08");
  EXPECT_EQ(d.aKwoty[1].nNetto, L("30.015"));  // unrounded
  // The rate's VAT from its net total, rounded once to the grosz: 30,015 × 8 % = 2,4012.
  EXPECT_EQ(d.aKwoty[1].nVAT, L("2.40"));
  EXPECT_EQ(d.nKolumna, 7);
  EXPECT_EQ(d.nKwota, L("63.165"));
  auto z = czytaj(xml01("1234563218", poz("23", "100", "1")));
  const PlikDokument& k = *z->aDokumenty[0];
  EXPECT_FALSE(k.lSprzedaz);
  EXPECT_EQ(k.cNazwaSkr, "Sprzedawca");
  EXPECT_EQ(k.cNIP, "1234563218");
  EXPECT_EQ(k.dDataOtrz, Data(2024, 3, 5));
  EXPECT_EQ(k.nKolumna, -1);
  EXPECT_FALSE(k.lFP);
  EXPECT_TRUE(czytaj("<nag/>")->aDokumenty.empty());

  // Staged: the purchase takes the cost options' column; the payment form as the card file names it.
  EXPECT_EQ(importuj(plik("x01.xml", xml01("1234563218", poz("23", "100", "1")))), 1);
  EXPECT_EQ(pole("KOLUMNA", "F 1/3").calkowitaLub(-1), 14);
  EXPECT_EQ(kwota("NETTO22", "F 1/3"), L("100"));
  EXPECT_EQ(kwota("VAT22", "F 1/3"), L("23"));
  EXPECT_EQ(kwota("KWOTA", "F 1/3"), L("123"));
  EXPECT_EQ(pole("NAZWA_SKR", "F 1/3"), Wartosc("Sprzedawca"));
  // Sold on 3.03, issued on 5.03: the sale date is kept as such, and the purchase is received on its issue day.
  EXPECT_EQ(pole("DATA_SPRZ", "F 1/3"), Wartosc(Data(2024, 3, 3)));
  EXPECT_EQ(pole("DATA_OTRZ", "F 1/3"), Wartosc(Data(2024, 3, 5)));
}

NA_TRZECH_MAGAZYNACH(CzytnikiXml);
}  // namespace
