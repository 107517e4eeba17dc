// Scans and PDFs through the program's own OCR service into the staging
// table: an invoice printed to PDF becomes a completed row with its file
// attached; a file the service cannot read, or no service at all, still
// gives a row with the file and a note, never nothing.
#include <filesystem>
#include <fstream>

#include <cairo-pdf.h>
#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "ksiegi/import/WynikOcr.h"
#include "platform/Host.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/OknoZZalacznikami.h"
#include "support/DialogiSkryptowe.h"
#include "support/FakturaInnegoProgramu.h"
#include "support/FirmaTestowa.h"
#include "support/ZdjecieHeic.h"
#include "wefo/Wefo.h"
#include "wefo/WizualizacjaFaktury.h"
#include "wefo/invoice/FA_VAT.h"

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
  // The invoice kept in the company's "Wefo" folder under a number the system gave it.
  static std::string zapiszWefo(const std::string& xml, const char* hex = "0A1B2C3D4E5F") {
    std::string numer = std::string("7010001453-20240306-") + hex + "-";
    numer += Wefo::sumaKontrolna(numer.substr(0, 32));
    fs::create_directories(Wefo::plikNumeru(numer).parent_path());
    std::ofstream(Wefo::plikNumeru(numer), std::ios::binary) << xml;
    return numer;
  }
  // Its KOD I: the seller, the issue date and the SHA-256 of the XML, URL-safe.
  static std::string kodI(const std::string& xml) {
    std::string skrot = FA_VAT::obliczHash(xml);
    while (skrot.back() == '=') skrot.pop_back();
    for (char& z : skrot) z = z == '+' ? '-' : z == '/' ? '_' : z;
    return "https://qr-test.ksef.mf.gov.pl/invoice/7010001453/05-03-2024/" + skrot;
  }
  // What the program's temporary folder holds, to see nothing is left behind.
  static std::vector<std::string> tymczasowe() {
    std::vector<std::string> w;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(GETTEMPFOLDER(), ec)) w.push_back(e.path().filename().string());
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

// Another program's purchase invoice: the seller's NIP as it prints it
// finds the partner's card, the date of sale reaches the sale and delivery
// dates of the purchase, and the seller's bank account is kept with the row.
TEST_P(ImportOcr, FakturaInnegoProgramuZakupZDataSprzedazyIRachunkiem) {
  rokFirmy(2024, {{"VAT", true}, {"NIP", Wartosc("1234563218")}});
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("ISKRA")}, {"NAZWA_PEL", Wartosc("Hurtownia Elektryczna Iskra")}, {"NIP", Wartosc("9451981163")}});
  ASSERT_EQ(plan_->importujOcr(wsparcie::fakturaInnegoProgramu(f_ / "iskra.pdf").string()), 1);
  const std::string nr = "FV/12/03/2025";
  EXPECT_EQ(pole("NAZWA_SKR", nr), Wartosc("ISKRA"));
  EXPECT_EQ(pole("NIP", nr), Wartosc("9451981163"));
  EXPECT_EQ(pole("ADRES", nr), Wartosc("ul. Przemysłowa 12"));
  EXPECT_EQ(pole("DATA", nr), Wartosc(Data(2025, 3, 14)));
  EXPECT_EQ(pole("DATA_SPRZ", nr), Wartosc(Data(2025, 3, 12)));
  EXPECT_EQ(pole("DATA_DOST", nr), Wartosc(Data(2025, 3, 12)));
  EXPECT_EQ(pole("TERMIN_P", nr), Wartosc(Data(2025, 3, 28)));
  EXPECT_EQ(pole("RACHUNEK", nr), Wartosc("61109010140000071219812874"));
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("1230")));
}

// A lightly noisy scan of an ordinary invoice, turned by 0,6°: the seller's
// card is found by its NIP, the amounts come from the totals row, and the
// currency "zł" of the amount due is the złoty. One page of tesseract, about
// 3 s in the checked build.
TEST_P(ImportOcr, SkanZwyklejFakturyZSzumem) {
  rokFirmy(2024, {{"VAT", true}, {"NIP", Wartosc("5250000127")}});
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("KWADRAT")}, {"NAZWA_PEL", Wartosc("Kwadrat Serwis Sp. z o.o.")}, {"NIP", Wartosc("7781234563")}});
  ASSERT_EQ(plan_->importujOcr((fs::path(KS_DANE_TESTOW) / "ocr" / "faktura_zwykla_skan.png").string()), 1);
  const std::string nr = "FV/15/04/2025";
  EXPECT_EQ(pole("NAZWA_SKR", nr), Wartosc("KWADRAT"));
  EXPECT_EQ(pole("DATA", nr), Wartosc(Data(2025, 4, 15)));
  EXPECT_EQ(pole("NETTO22", nr), Wartosc(Liczba::z("3000")));
  EXPECT_EQ(pole("VAT22", nr), Wartosc(Liczba::z("690")));
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("3690")));
  EXPECT_EQ(pole("WALUTA", nr), Wartosc("PLN"));
  EXPECT_EQ(pole("RACHUNEK", nr), Wartosc("10102040270000190212345678"));
  EXPECT_EQ(pole("NOTATKI", nr), Wartosc(""));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// An invoice whose amounts by rate cannot be read, only its amount due in
// "PLN": the staged row holds that amount and its currency, and says what
// to complete. The page is a PDF with a text layer drawn here.
TEST_P(ImportOcr, KwotaDoZaplatyBezKwotWedlugStawek) {
  const fs::path pdf = f_ / "rachunek.pdf";
  cairo_surface_t* s = cairo_pdf_surface_create(pdf.c_str(), 595, 842);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  double y = 60;
  for (const char* l : {"Faktura nr R 5/2024", "Data wystawienia: 05.03.2024", "Sprzedawca: Meblex sp. z o.o., ul. Długa 5, 00-238 Warszawa",
                        "NIP: 701-000-14-53", "Nabywca: Nabywca S.A., NIP: 526-025-02-74", "Do zapłaty: 1 509,00 PLN"}) {
    cairo_move_to(cr, 50, y);
    cairo_show_text(cr, l);
    y += 20;
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  rokFirmy(2024, {{"VAT", true}, {"NIP", Wartosc("5260250274")}});
  ASSERT_EQ(plan_->importujOcr(pdf.string()), 1);
  const std::string nr = "R 5/2024";
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("1509")));
  EXPECT_EQ(pole("WALUTA", nr), Wartosc("PLN"));
  EXPECT_EQ(pole("NIP", nr), Wartosc("7010001453"));
  EXPECT_EQ(pole("NAZWA_PEL", nr), Wartosc("Meblex sp. z o.o."));
  // (DBF keeps its notes in a code page that has no dash.)
  if (sql()) {
    EXPECT_EQ(pole("NOTATKI", nr),
              Wartosc("Odczytano tylko kwotę do zapłaty (1509,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."));
  }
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

// A scan of an invoice kept here: its KOD I names the stored XML, and the
// row comes from it exactly, the e-invoice number too, which no text gives.
// The scan's text is not needed, so tesseract does not run; the 300-dpi
// page is still drawn and searched for codes (a few seconds on a busy machine).
TEST_P(ImportOcr, SkanFakturyZapisanejWProgramieCzytanyZXml) {
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("MEBLEX")}, {"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")}, {"NIP", Wartosc("7010001453")}});
  const std::string numer = zapiszWefo(kFaktura);
  const fs::path pdf = f_ / "faktura.pdf", skan = f_ / "skan.png";
  WizualizacjaDoPdf(kFaktura, numer, {{kodI(kFaktura), numer}}, pdf);
  gchar* uri = g_filename_to_uri(pdf.c_str(), nullptr, nullptr);
  PopplerDocument* d = poppler_document_new_from_file(uri, nullptr, nullptr);
  g_free(uri);
  PopplerPage* s = poppler_document_get_page(d, 0);
  double w = 0, h = 0;
  poppler_page_get_size(s, &w, &h);
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w * 300 / 72), static_cast<int>(h * 300 / 72));
  cairo_t* cr = cairo_create(o);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, 300.0 / 72, 300.0 / 72);
  poppler_page_render_for_printing(s, cr);
  cairo_destroy(cr);
  cairo_surface_write_to_png(o, skan.c_str());
  cairo_surface_destroy(o);
  g_object_unref(s);
  g_object_unref(d);

  ASSERT_EQ(plan_->importujOcr(skan.string()), 1);
  const std::string nr = "FV/2024/03/0001";
  for (auto [p, v] : std::initializer_list<std::pair<const char*, Wartosc>>{{"NAZWA_SKR", Wartosc("MEBLEX")},
                                                                           {"NIP", Wartosc("7010001453")},
                                                                           {"WEFO_REF", Wartosc(numer)},
                                                                           {"DATA", Wartosc(Data(2024, 3, 5))},
                                                                           {"DATA_ZDAR", Wartosc(Data(2024, 3, 4))},
                                                                           {"KWOTA", Wartosc(Liczba::z("123"))},
                                                                           {"NETTO22", Wartosc(Liczba::z("100"))},
                                                                           {"VAT22", Wartosc(Liczba::z("23"))},
                                                                           {"NOTATKI", Wartosc("")}})
    EXPECT_EQ(pole(p, nr), v) << p;
  EXPECT_EQ(zalaczniki(nr), std::vector<std::string>{"skan.png"});
}

// Only a stored file whose bytes have the code's hash counts: one kept
// under the hash's name with other contents, or the invoice under its
// number changed since, is not the invoice, and the printout's text is read.
TEST_P(ImportOcr, KodIBezFakturyOTymSkrocieCzytaTekst) {
  std::string inna = kFaktura;
  inna.replace(inna.find("<P_15>123.00"), 12, "<P_15>124.00");
  zapiszWefo(inna);
  std::ofstream(Wefo::plikHash(FA_VAT::obliczHash(kFaktura)), std::ios::binary) << inna;
  const fs::path pdf = f_ / "faktura.pdf";
  WizualizacjaDoPdf(kFaktura, "", {{kodI(kFaktura), "OFFLINE"}}, pdf);
  ASSERT_EQ(plan_->importujOcr(pdf.string()), 1);
  const std::string nr = "FV/2024/03/0001";
  EXPECT_EQ(pole("WEFO_REF", nr), Wartosc(""));
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("123")));
}

// A photo that is no HEIC is not dropped either: it comes in as it came, attached, with a note.
TEST_P(ImportOcr, NieodczytaneZdjecieHeicZostajeZZalacznikiemIUwaga) {
  const fs::path zdjecie = f_ / "zdjecie.heic";
  std::ofstream(zdjecie, std::ios::binary) << "to nie jest zdjęcie";
  ASSERT_EQ(plan_->importujHeic(zdjecie.string(), "P-2", 1, "*"), 1);
  EXPECT_EQ(pole("UID", "zdjecie.heic"), Wartosc("P-2"));
  EXPECT_EQ(pole("NOTATKI", "zdjecie.heic"), Wartosc("Nie można odczytać zdjęcia HEIC. Uzupełnij dane z załącznika."));
  EXPECT_EQ(zalaczniki("zdjecie.heic"), std::vector<std::string>{"zdjecie.heic"});
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// A phone's photo of an invoice kept here: converted to a JPG in a folder of
// its own, read, its KOD I naming the stored XML, so the row is exact; the
// JPG is attached and nothing stays in the temporary folder. Without the
// OCR service the JPG still comes in, numbered with its name. Encoding the
// photo with x265 and searching the page for codes take a few seconds.
TEST_P(ImportOcr, ZdjecieHeicFakturyZKodemI) {
  if (!KoderHeicDostepny()) GTEST_SKIP() << "libheif nie ma tu kodera HEVC, więc test nie może zrobić zdjęcia HEIC";
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("MEBLEX")}, {"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")}, {"NIP", Wartosc("7010001453")}});
  const std::string numer = zapiszWefo(kFaktura);
  const fs::path pdf = f_ / "faktura.pdf";
  WizualizacjaDoPdf(kFaktura, numer, {{kodI(kFaktura), numer}}, pdf);
  const fs::path zdjecie = f_ / "IMG_0001.HEIC";
  ASSERT_TRUE(ZdjecieHeicStronyPdf(pdf, zdjecie, 150));
  const auto przed = tymczasowe();

  ASSERT_EQ(plan_->importujHeic(zdjecie.string()), 1);
  const std::string nr = "FV/2024/03/0001";
  EXPECT_EQ(pole("NAZWA_SKR", nr), Wartosc("MEBLEX"));
  EXPECT_EQ(pole("WEFO_REF", nr), Wartosc(numer));
  EXPECT_EQ(pole("DATA", nr), Wartosc(Data(2024, 3, 5)));
  EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("123")));
  EXPECT_EQ(pole("VAT22", nr), Wartosc(Liczba::z("23")));
  EXPECT_EQ(zalaczniki(nr), std::vector<std::string>{"IMG_0001.jpg"});
  EXPECT_EQ(tymczasowe(), przed);

  Host().ustawZmienna("oOCRApi", Wartosc());
  ASSERT_EQ(plan_->importujHeic(zdjecie.string()), 1);
  EXPECT_EQ(pole("NOTATKI", "IMG_0001.jpg"), Wartosc("Usługa OCR nie jest dostępna. Uzupełnij dane z załącznika."));
  EXPECT_EQ(zalaczniki("IMG_0001.jpg"), std::vector<std::string>{"IMG_0001.jpg"});
  EXPECT_EQ(tymczasowe(), przed);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

// Two invoices kept here, scanned into one PDF: one row each, each with its
// own pages attached, and the service's temporary parts gone afterwards.
// Each page is drawn at 300 dpi to find its code: a few seconds in all.
TEST_P(ImportOcr, PdfZDwiemaFakturamiDzielonyNaDwaWiersze) {
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("MEBLEX")}, {"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")}, {"NIP", Wartosc("7010001453")}});
  std::string druga = kFaktura;
  druga.replace(druga.find("FV/2024/03/0001"), 15, "FV/2024/03/0002");
  std::vector<fs::path> pdfy;
  for (auto [xml, hex] : {std::pair<std::string, const char*>{kFaktura, "0A1B2C3D4E5F"}, {druga, "0A1B2C3D4E60"}}) {
    const std::string numer = zapiszWefo(xml, hex);
    pdfy.push_back(f_ / (std::string(hex) + ".pdf"));
    WizualizacjaDoPdf(xml, numer, {{kodI(xml), numer}}, pdfy.back());
  }
  // Both printouts as the pages of one file, as a scanner's batch gives them.
  const fs::path faktury = f_ / "faktury.pdf";
  cairo_surface_t* o = cairo_pdf_surface_create(faktury.c_str(), 595, 842);
  for (auto& p : pdfy) {
    gchar* uri = g_filename_to_uri(p.c_str(), nullptr, nullptr);
    PopplerDocument* d = poppler_document_new_from_file(uri, nullptr, nullptr);
    g_free(uri);
    PopplerPage* s = poppler_document_get_page(d, 0);
    cairo_t* cr = cairo_create(o);
    poppler_page_render_for_printing(s, cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    g_object_unref(s);
    g_object_unref(d);
  }
  cairo_surface_destroy(o);
  const auto przed = tymczasowe();

  ASSERT_EQ(plan_->importujOcr(faktury.string()), 2);
  for (auto [nr, plik] : {std::pair<std::string, std::string>{"FV/2024/03/0001", "faktury-1.pdf"}, {"FV/2024/03/0002", "faktury-2.pdf"}}) {
    EXPECT_EQ(pole("NAZWA_SKR", nr), Wartosc("MEBLEX")) << nr;
    EXPECT_EQ(pole("KWOTA", nr), Wartosc(Liczba::z("123"))) << nr;
    ASSERT_EQ(zalaczniki(nr), std::vector<std::string>{plik}) << nr;
    const fs::path z = OknoZZalacznikami::katalog("Dokument ksiegowy", true, nr + "-" + pole("UID", nr).tekstLub("")) / plik;
    gchar* uri = g_filename_to_uri(z.c_str(), nullptr, nullptr);
    PopplerDocument* d = poppler_document_new_from_file(uri, nullptr, nullptr);
    g_free(uri);
    ASSERT_NE(d, nullptr) << nr;
    EXPECT_EQ(poppler_document_get_n_pages(d), 1) << nr;
    g_object_unref(d);
  }
  EXPECT_NE(pole("UID", "FV/2024/03/0001"), pole("UID", "FV/2024/03/0002"));
  EXPECT_EQ(tymczasowe(), przed);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

NA_TRZECH_MAGAZYNACH(ImportOcr);

// One reader of a recognised document for the entry editor and the import:
// a member the service lacks stays out, numbers and dates are taken whether
// the service gives them as values or as text.
class CzlonyOcr : public Obiekt {
 public:
  explicit CzlonyOcr(std::map<std::string, Wartosc> p) : p_(std::move(p)) {}
  Wartosc wyslij(std::string_view m, Argumenty) override {
    auto i = p_.find(std::string(m));
    if (i == p_.end()) throw BladWykonania("Brak pola " + std::string(m));
    return i->second;
  }

 private:
  std::map<std::string, Wartosc> p_;
};

TEST(WynikOcr, LiczbyIDatyJakoWartosciAlboTekst) {
  CzlonyOcr o({{"NIP", Wartosc(Liczba(5260250995LL))}, {"NUMER_DOK", Wartosc("  FV 7/03 ")}, {"DATA", Wartosc("05.03.2024")},
               {"TERMIN_P", Wartosc(Data(2024, 3, 19))}, {"NETTO22", Wartosc(" 1000.50 ")}, {"VAT22", Wartosc(Liczba::z("230.12"))},
               {"KURS", Wartosc("kurs")}, {"GTU_01", Wartosc(true)}});
  const WynikOcr d = WynikOcr::odczytaj(o);
  EXPECT_TRUE(d.jest("GTU_01"));
  EXPECT_FALSE(d.jest("REJESTR"));
  EXPECT_EQ(d.tekst("NIP"), "5260250995");
  EXPECT_EQ(d.tekst("NUMER_DOK"), "FV 7/03");
  EXPECT_EQ(d.data("DATA"), Data(2024, 3, 5));
  EXPECT_EQ(d.data("TERMIN_P"), Data(2024, 3, 19));
  EXPECT_EQ(d.kwota("NETTO22"), Liczba::z("1000.50"));
  EXPECT_EQ(d.kwota("VAT22"), Liczba::z("230.12"));
  EXPECT_EQ(d.kwota("KURS"), Liczba(0));
  EXPECT_EQ(d.kwota("REJESTR"), Liczba(0));
  EXPECT_TRUE(d.data("DATA_OTRZ").pusta());
}
}  // namespace
