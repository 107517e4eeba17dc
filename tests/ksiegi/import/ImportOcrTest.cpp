// Scans and PDFs through the program's own OCR service into the staging
// table: an invoice printed to PDF becomes a completed row with its file
// attached; a file the service cannot read, or no service at all, still
// gives a row with the file and a note, never nothing.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/Host.h"
#include "platform/rdzen/OknoZZalacznikami.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "wefo/WizualizacjaFaktury.h"

namespace fs = std::filesystem;

namespace {
// A purchase: Meblex sells the company a desk at 23 %.
const char* kFaktura = R"x(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek><KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza><WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2024-03-05T10:00:00Z</DataWytworzeniaFa></Naglowek>
  <Podmiot1><DaneIdentyfikacyjne><NIP>7010001453</NIP><Nazwa>Meblex sp. z o.o.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1><AdresL2>00-238 Warszawa</AdresL2></Adres></Podmiot1>
  <Podmiot2><DaneIdentyfikacyjne><NIP>5260250274</NIP><Nazwa>Nabywca S.A.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Krótka 1</AdresL1></Adres><JST>2</JST><GV>2</GV></Podmiot2>
  <Fa><KodWaluty>PLN</KodWaluty><P_1>2024-03-05</P_1><P_2>FV/2024/03/0001</P_2><P_6>2024-03-04</P_6>
    <P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>
    <Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Biurko</P_7><P_8A>szt.</P_8A><P_8B>1</P_8B><P_9A>100.00</P_9A><P_11>100.00</P_11><P_12>23</P_12></FaWiersz>
  </Fa>
</Faktura>)x";

class ImportOcr : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}});
    Host().ustawZmienna("oOCRApi", Wartosc(Rejestr::instancja().klasa("UslugaOCR")->nowy()));
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    Host().ustawZmienna("oOCRApi", Wartosc());
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  Wartosc pole(const char* n, const std::string& numer) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc(numer)})) w = FieldGet(n);
    XQLCLOSE();
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    return w;
  }
  std::vector<std::string> zalaczniki(const std::string& numer) {
    const std::string id = numer + "-" + pole("UID", numer).tekstLub("");
    std::vector<std::string> w;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(OknoZZalacznikami::katalog("Dokument ksiegowy", true, id), ec)) w.push_back(e.path().filename().string());
    return w;
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

TEST_P(ImportOcr, FakturaWydrukowanaDoPdfTrafiaDoImportu) {
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("MEBLEX")}, {"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")}, {"NIP", Wartosc("7010001453")}});
  const fs::path pdf = f_ / "faktura.pdf";
  WizualizacjaDoPdf(kFaktura, "", {}, pdf);
  ASSERT_EQ(plan_->importujOcr(pdf.string()), 1);
  const std::string nr = "FV/2024/03/0001";
  EXPECT_EQ(pole("NAZWA_SKR", nr), Wartosc("MEBLEX"));
  EXPECT_EQ(pole("DATA", nr), Wartosc(Data(2024, 3, 5)));
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("123")));
  EXPECT_EQ(pole("NETTO22", nr), Wartosc(Liczba::z("100")));
  EXPECT_EQ(pole("VAT22", nr), Wartosc(Liczba::z("23")));
  EXPECT_EQ(pole("WEFO_TYP", nr), Wartosc("BFK"));
  EXPECT_EQ(pole("OCR", nr), Wartosc(true));
  EXPECT_EQ(pole("ZALACZNIK", nr), Wartosc(true));
  EXPECT_EQ(zalaczniki(nr), std::vector<std::string>{"faktura.pdf"});
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// Nothing is dropped: the file comes in under its own name, attached, with a note saying why.
TEST_P(ImportOcr, NieodczytanyPlikZostajeZZalacznikiemIUwaga) {
  const fs::path skan = f_ / "skan.jpg";
  std::ofstream(skan, std::ios::binary) << "to nie jest obraz";
  ASSERT_EQ(plan_->importujOcr(skan.string(), "P-1", 1, "*"), 1);
  EXPECT_EQ(pole("UID", "skan.jpg"), Wartosc("P-1"));
  EXPECT_EQ(pole("UID_SYNC", "skan.jpg"), Wartosc(Liczba(1)));
  EXPECT_EQ(pole("WEFO_TYP", "skan.jpg"), Wartosc("BFK"));
  EXPECT_EQ(pole("ZALACZNIK", "skan.jpg"), Wartosc(true));
  EXPECT_EQ(zalaczniki("skan.jpg"), std::vector<std::string>{"skan.jpg"});
  EXPECT_EQ(pole("NOTATKI", "skan.jpg"), Wartosc("OCR nie odczytał pliku. Uzupełnij dane z załącznika."));

  // Without the service the same: a row, the file, a note.
  Host().ustawZmienna("oOCRApi", Wartosc());
  const fs::path inny = f_ / "inny.pdf";
  std::ofstream(inny, std::ios::binary) << "%PDF";
  ASSERT_EQ(plan_->importujOcr(inny.string()), 1);
  EXPECT_EQ(pole("NOTATKI", "inny.pdf"), Wartosc("Usługa OCR nie jest dostępna. Uzupełnij dane z załącznika."));
  EXPECT_EQ(zalaczniki("inny.pdf"), std::vector<std::string>{"inny.pdf"});
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

NA_TRZECH_MAGAZYNACH(ImportOcr);

}  // namespace
