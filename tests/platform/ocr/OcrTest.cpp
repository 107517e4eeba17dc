// The OCR service on invoices the program itself renders: a PDF with its
// text layer, and the same page as a 300-dpi image without one.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <poppler.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>

#include "platform/vuvaroza/DaneFirmy.h"
#include "platform/host/KontekstHosta.h"
#include "platform/ocr/Heic.h"
#include "platform/ocr/Ocr.h"
#include "platform/pliki/Pliki.h"
#include "support/FakturaInnegoProgramu.h"
#include "support/FolderTymczasowy.h"
#include "support/ZdjecieHeic.h"
#include "wefo/WizualizacjaFaktury.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// Our own FA(3): the company (1234563218) sells at 23 % and 8 %, by transfer.
const char* kFaktura = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek>
    <KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza>
    <WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2026-02-02T10:00:00Z</DataWytworzeniaFa>
    <SystemInfo>Księgi</SystemInfo>
  </Naglowek>
  <Podmiot1>
    <DaneIdentyfikacyjne><NIP>1234563218</NIP><Nazwa>Firma Testowa sp. z o.o.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1><AdresL2>00-950 Warszawa</AdresL2></Adres>
  </Podmiot1>
  <Podmiot2>
    <DaneIdentyfikacyjne><NIP>5260250274</NIP><Nazwa>Odbiorca i Syn S.A.</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Krótka 1</AdresL1><AdresL2>31-002 Kraków</AdresL2></Adres>
    <JST>2</JST><GV>2</GV>
  </Podmiot2>
  <Fa>
    <KodWaluty>PLN</KodWaluty>
    <P_1>2026-02-02</P_1>
    <P_2>FV/7/02/2026</P_2>
    <P_6>2026-01-30</P_6>
    <P_13_1>1200.00</P_13_1>
    <P_14_1>276.00</P_14_1>
    <P_13_2>50.00</P_13_2>
    <P_14_2>4.00</P_14_2>
    <P_15>1530.00</P_15>
    <Adnotacje>
      <P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>
      <Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>
      <P_23>2</P_23>
      <PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy>
    </Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Usługa księgowa</P_7><P_8A>szt.</P_8A><P_8B>2</P_8B><P_9A>600.00</P_9A><P_11>1200.00</P_11><P_12>23</P_12></FaWiersz>
    <FaWiersz><NrWierszaFa>2</NrWierszaFa><P_7>Poradnik</P_7><P_8A>szt.</P_8A><P_8B>1</P_8B><P_9A>50.00</P_9A><P_11>50.00</P_11><P_12>8</P_12></FaWiersz>
    <Platnosc>
      <TerminPlatnosci><Termin>2026-02-16</Termin></TerminPlatnosci>
      <FormaPlatnosci>6</FormaPlatnosci>
    </Platnosc>
  </Fa>
</Faktura>)xml";

// KOD I of that invoice: the seller's NIP, its issue date and a hash.
const char* kKodI = "https://qr-test.ksef.mf.gov.pl/invoice/1234563218/02-02-2026/47DEQpj8HBSa-_TImW-5JCeuQeRkm5NMpJWZG3hSuFU";

// The company as the host gives it: only its NIP is asked for.
// The company's NIP as the accounting library gives it to the platform.
struct Firma : ZrodloDanychFirmy {
  std::string nip;
  std::optional<DaneFirmyPlatformy> dane() override {
    DaneFirmyPlatformy d;
    d.nip = nip;
    return d;
  }
};

class OcrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Host().ustawKatalogProgramu(f_.sciezka());
    firma_->nip = "1234563218";
    UstawZrodloDanychFirmy(firma_);
  }
  void TearDown() override { UstawZrodloDanychFirmy(nullptr); }
  std::filesystem::path pdf(std::vector<KodQrWydruku> kody = {}) {
    auto p = f_ / "faktura.pdf";
    WizualizacjaDoPdf(kFaktura, "", kody, p);
    return p;
  }
  // The first page as a scan: 300 dpi, no text layer.
  std::filesystem::path png(const std::filesystem::path& z) {
    auto p = f_ / "skan.png";
    gchar* uri = g_filename_to_uri(z.c_str(), nullptr, nullptr);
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
    cairo_surface_write_to_png(o, p.c_str());
    cairo_surface_destroy(o);
    g_object_unref(s);
    g_object_unref(d);
    return p;
  }
  std::vector<std::shared_ptr<Obiekt>> rozpoznaj(const std::filesystem::path& p) {
    ObiektPtr usluga = Rejestr::instancja().klasa("UslugaOCR")->nowy();
    EXPECT_TRUE(usluga->wyslij("jestZainicjalizowany").logicznaLub(false));
    std::vector<Wartosc> a = {Wartosc(p.string()), Wartosc(""), Wartosc("")};
    Wartosc w = usluga->wyslij("recognize", a);
    std::vector<std::shared_ptr<Obiekt>> d;
    for (auto& e : w.tablica()) d.push_back(e.obiekt());
    return d;
  }
  FolderTymczasowy f_;
  std::shared_ptr<Firma> firma_ = std::make_shared<Firma>();
};

TEST_F(OcrTest, FakturaSprzedazyZPdfZWarstwaTekstu) {
  auto d = rozpoznaj(pdf());
  ASSERT_EQ(d.size(), 1u);
  Obiekt& f = *d[0];
  EXPECT_EQ(f.wyslij("SPRZEDAZ").tekstLub(""), "1");
  for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{{"NIP", "5260250274"},
                                                                                   {"NIP_KOD", "PL"},
                                                                                   {"NAZWA_PEL", "Odbiorca i Syn S.A."},
                                                                                   {"ADRES", "ul. Krótka 1"},
                                                                                   {"KOD", "31-002"},
                                                                                   {"MIASTO", "Kraków"},
                                                                                   {"NUMER_DOK", "FV/7/02/2026"},
                                                                                   {"WALUTA", "PLN"},
                                                                                   {"FORMA_P", "przelew"}})
    EXPECT_EQ(f.wyslij(pole).tekstLub("?"), w) << pole;
  EXPECT_EQ(f.wyslij("DATA").dataLub(), Data(2026, 2, 2));
  EXPECT_EQ(f.wyslij("DATA_ZDAR").dataLub(), Data(2026, 1, 30));
  EXPECT_EQ(f.wyslij("TERMIN_P").dataLub(), Data(2026, 2, 16));
  EXPECT_TRUE(f.wyslij("DATA_OTRZ").nil());
  for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{{"NETTO22", "1200"}, {"VAT22", "276"}, {"NETTO07", "50"}, {"VAT07", "4"}})
    EXPECT_EQ(f.wyslij(pole).liczbaLub(Liczba(-1)), L(w)) << pole;
  EXPECT_TRUE(f.wyslij("NETTO12").nil());
  EXPECT_TRUE(f.wyslij("KURS").nil());
  EXPECT_TRUE(f.wyslij("NOTATKI").nil()) << f.wyslij("NOTATKI").tekstLub("");
}

TEST_F(OcrTest, TaSamaFakturaUNabywcyToZakupOdSprzedawcy) {
  firma_->nip = "526-025-02-74";
  auto d = rozpoznaj(pdf());
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]->wyslij("SPRZEDAZ").tekstLub(""), "0");
  EXPECT_EQ(d[0]->wyslij("NIP").tekstLub(""), "1234563218");
  EXPECT_EQ(d[0]->wyslij("NAZWA_PEL").tekstLub(""), "Firma Testowa sp. z o.o.");
  EXPECT_EQ(d[0]->wyslij("MIASTO").tekstLub(""), "Warszawa");
}

// A scan has no text layer: tesseract reads it, and the key fields must come out exact.
// Reading a 300-dpi A4 page takes a few seconds (tesseract on one thread, see CMakeLists.txt).
TEST_F(OcrTest, SkanFakturyZKodemQr) {
  auto d = rozpoznaj(png(pdf({{kKodI, "OFFLINE"}})));
  ASSERT_EQ(d.size(), 1u);
  Obiekt& f = *d[0];
  EXPECT_EQ(f.wyslij("SPRZEDAZ").tekstLub(""), "1");
  EXPECT_EQ(f.wyslij("NIP").tekstLub(""), "5260250274");
  EXPECT_EQ(f.wyslij("DATA").dataLub(), Data(2026, 2, 2));
  EXPECT_EQ(f.wyslij("DATA_ZDAR").dataLub(), Data(2026, 1, 30));
  Liczba brutto(0);
  for (const char* p : {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP"}) brutto += f.wyslij(p).liczbaLub(Liczba(0));
  EXPECT_EQ(brutto, L("1530"));
}

// A phone's photo of the printed invoice, read through libheif: its KOD I
// is found (the codes answer before tesseract would run); and the converter
// the import uses writes a JPG of the same picture. Encoding the photo with
// x265 and decoding it three times takes a few seconds under a loaded machine.
TEST_F(OcrTest, ZdjecieHeic) {
  if (!KoderHeicDostepny()) GTEST_SKIP() << "libheif nie ma tu kodera HEVC, więc test nie może zrobić zdjęcia HEIC";
  const auto heic = f_ / "IMG_0001.HEIC";
  ASSERT_TRUE(ZdjecieHeicStronyPdf(pdf({{kKodI, "OFFLINE"}}), heic, 150));
  auto t = ocr::CzytajPlik(heic, [](const std::vector<std::string>&) { return true; });
  EXPECT_EQ(t.kodyQr, std::vector<std::string>{kKodI});
  EXPECT_EQ(t.strony, std::vector<std::string>{""});

  ASSERT_TRUE(Heic::convert(heic, f_ / "IMG_0001.jpg"));
  const std::string jpg = WczytajPlikBinarnie(f_ / "IMG_0001.jpg");
  EXPECT_EQ(jpg.substr(0, 3), "\xFF\xD8\xFF");
  ObiektPtr h = Rejestr::instancja().klasa("Heic")->nowy();
  std::vector<Wartosc> a = {Wartosc(heic.string()), Wartosc((f_ / "kopia.jpg").string())};
  EXPECT_TRUE(h->wyslij("convert", a).logicznaLub(false));
  EXPECT_EQ(WczytajPlikBinarnie(f_ / "kopia.jpg"), jpg);
  EXPECT_EQ(ocr::CzytajPlik(f_ / "kopia.jpg", [](const std::vector<std::string>&) { return true; }).kodyQr, std::vector<std::string>{kKodI});
}

// The same invoice from its PDF's text layer and from its 300-dpi scan:
// the seller's NIP with hyphens and the buyer's with blanks tell the
// purchase, the seller's two name lines stay its name and the street its
// address, the date of sale under its own caption, the bank account kept.
// Reading the scan takes a few seconds (tesseract on one thread).
TEST_F(OcrTest, FakturaInnegoProgramuZWarstwyTekstuIZeSkanu) {
  const auto pdf = wsparcie::fakturaInnegoProgramu(f_ / "iskra.pdf");
  for (const auto& plik : {pdf, png(pdf)}) {
    SCOPED_TRACE(plik.filename().string());
    auto d = rozpoznaj(plik);
    ASSERT_EQ(d.size(), 1u);
    Obiekt& f = *d[0];
    for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{
             {"SPRZEDAZ", "0"},
             {"NIP", "9451981163"},
             {"NAZWA_PEL", "Hurtownia Elektryczna Iskra Spółka z ograniczoną odpowiedzialnością"},
             {"ADRES", "ul. Przemysłowa 12"},
             {"KOD", "31-410"},
             {"MIASTO", "Kraków"},
             {"NUMER_DOK", "FV/12/03/2025"},
             {"RACHUNEK", "61109010140000071219812874"}})
      EXPECT_EQ(f.wyslij(pole).tekstLub("?"), w) << pole;
    EXPECT_EQ(f.wyslij("DATA").dataLub(), Data(2025, 3, 14));
    EXPECT_EQ(f.wyslij("DATA_ZDAR").dataLub(), Data(2025, 3, 12));
    EXPECT_EQ(f.wyslij("TERMIN_P").dataLub(), Data(2025, 3, 28));
    EXPECT_EQ(f.wyslij("NETTO22").liczbaLub(Liczba(-1)), L("1000"));
    EXPECT_EQ(f.wyslij("VAT22").liczbaLub(Liczba(-1)), L("230"));
    EXPECT_TRUE(f.wyslij("NOTATKI").nil()) << f.wyslij("NOTATKI").tekstLub("");
  }
}

// An ordinary invoice (an items table whose last row holds the totals, the
// amount due in złoty, no VAT table) from its clean 300-dpi scan and from a
// lightly noisy scan turned by 0,6°: the page is straightened before it is
// read, so that the totals row stays one line. Each scan is a page of
// tesseract's reading, about 3 s in the checked build. A page is read in one thread: the
// processor time it takes is no more than the time it lasts (the engine's
// OpenMP threads spun on a busy machine for many times that), and bounded.
TEST_F(OcrTest, ZwyklaFakturaZeSkanuIZeSkanuZSzumem) {
  firma_->nip = "5250000127";
  const std::filesystem::path dane = std::filesystem::path(KS_DANE_TESTOW) / "ocr";
  auto czasProcesora = [] {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return std::chrono::seconds(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           std::chrono::microseconds(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
  };
  for (const char* plik : {"faktura_zwykla.png", "faktura_zwykla_skan.png"}) {
    SCOPED_TRACE(plik);
    const auto procesorPrzed = czasProcesora();
    const auto przed = std::chrono::steady_clock::now();
    auto d = rozpoznaj(dane / plik);
    const auto procesor = czasProcesora() - procesorPrzed;
    const auto trwal = std::chrono::steady_clock::now() - przed;
    EXPECT_LE(procesor, trwal + std::chrono::milliseconds(200));
    EXPECT_LT(procesor, std::chrono::seconds(30));
    ASSERT_EQ(d.size(), 1u);
    Obiekt& f = *d[0];
    for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{{"SPRZEDAZ", "0"},
                                                                                      {"NIP", "7781234563"},
                                                                                      {"NAZWA_PEL", "Kwadrat Serwis Sp. z o.o."},
                                                                                      {"ADRES", "ul. Leśna 7"},
                                                                                      {"KOD", "60-101"},
                                                                                      {"MIASTO", "Poznań"},
                                                                                      {"NUMER_DOK", "FV/15/04/2025"},
                                                                                      {"FORMA_P", "przelew"},
                                                                                      {"WALUTA", "PLN"},
                                                                                      {"RACHUNEK", "10102040270000190212345678"}})
      EXPECT_EQ(f.wyslij(pole).tekstLub("?"), w) << pole;
    EXPECT_EQ(f.wyslij("DATA").dataLub(), Data(2025, 4, 15));
    EXPECT_EQ(f.wyslij("DATA_ZDAR").dataLub(), Data(2025, 4, 14));
    EXPECT_EQ(f.wyslij("TERMIN_P").dataLub(), Data(2025, 4, 29));
    EXPECT_EQ(f.wyslij("NETTO22").liczbaLub(Liczba(-1)), L("3000"));
    EXPECT_EQ(f.wyslij("VAT22").liczbaLub(Liczba(-1)), L("690"));
    EXPECT_TRUE(f.wyslij("NOTATKI").nil()) << f.wyslij("NOTATKI").tekstLub("");
  }
}

// An invoice whose parties each stand on one line with their address and
// NIP ("Meblex Sp. z o.o. ul. Leśna 7, 31-200 Kraków NIP: 677-10-39-546"),
// its dates under a row of captions, its number with a blank after the
// series, its amounts in the items table's totals row and the amount due in
// złoty: from the PDF's own text layer and from a noisy scan of it turned by
// 1,5°, read by tesseract (about 3 s in the checked build). How the samples
// were made: tests/data/ocr/skany.py.
TEST_F(OcrTest, FakturaZJednaLiniaStronyZPdfIZeSkanu) {
  firma_->nip = "5250000127";
  const std::filesystem::path dane = std::filesystem::path(KS_DANE_TESTOW) / "ocr";
  for (const char* plik : {"faktura_meblex.pdf", "faktura_meblex_skan.png"}) {
    SCOPED_TRACE(plik);
    auto d = rozpoznaj(dane / plik);
    ASSERT_EQ(d.size(), 1u);
    Obiekt& f = *d[0];
    for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{{"SPRZEDAZ", "0"},
                                                                                      {"NIP", "6771039546"},
                                                                                      {"NAZWA_PEL", "Meblex Sp. z o.o."},
                                                                                      {"ADRES", "ul. Leśna 7"},
                                                                                      {"KOD", "31-200"},
                                                                                      {"MIASTO", "Kraków"},
                                                                                      {"NUMER_DOK", "FV 21/03/2026"},
                                                                                      {"FORMA_P", "przelew"},
                                                                                      {"WALUTA", "PLN"}})
      EXPECT_EQ(f.wyslij(pole).tekstLub("?"), w) << pole;
    EXPECT_EQ(f.wyslij("DATA").dataLub(), Data(2026, 3, 5));
    EXPECT_EQ(f.wyslij("DATA_ZDAR").dataLub(), Data(2026, 3, 4));
    EXPECT_EQ(f.wyslij("TERMIN_P").dataLub(), Data(2026, 3, 19));
    for (auto [pole, w] : std::initializer_list<std::pair<const char*, const char*>>{{"NETTO22", "3000"}, {"VAT22", "690"}, {"KWOTA", "3690"}})
      EXPECT_EQ(f.wyslij(pole).liczbaLub(Liczba(-1)), L(w)) << pole;
    EXPECT_TRUE(f.wyslij("NOTATKI").nil()) << f.wyslij("NOTATKI").tekstLub("");
  }
}

// What a scan makes of an invoice's text, on short texts: a party's name
// ends where its address begins (at the street, the post code, or after the
// company's form), a NIP with a wrong check digit is named in the notes,
// the company's form read with zeros or without its dots, the amount due in
// "PLN" or without the ogonek of "zł", a totals row whose caption the scan
// put on a line of its own, items added up when they come to the amount
// due, a date whose dot was read as a colon in its caption's cell.
TEST(OdczytFaktury, CoSkanRobiZTekstemFaktury) {
  struct Przypadek {
    const char* opis;
    std::string tekst;
    std::map<std::string, std::string> pola;  // "" = empty
    std::string notatki;
  };
  const char* kNabywca = "Nabywca: Biuro Rachunkowe Nowak, ul. Polna 3, 00-950 Warszawa, NIP: 525 000 01 27\n";
  const char* kRazem = "Razem:   3 000,00   23% 690,00   3 690,00\nDo zapłaty: 3 690,00 zł\n";
  const std::string kBezNipu = "NIP sprzedawcy odczytany jako 677-10-39-549 ma błędną cyfrę kontrolną – sprawdź go na załączniku.";
  const Przypadek kPrzypadki[] = {
      {"one line, a NIP whose check digit fails", "Sprzedawca: Meblex Sp. z o.o. ul. Leśna 7, 31-200 Kraków NIP: 677-10-39-549\n",
       {{"NAZWA_PEL", "Meblex Sp. z o.o."}, {"ADRES", "ul. Leśna 7"}, {"KOD", "31-200"}, {"MIASTO", "Kraków"}, {"NIP", ""}, {"SPRZEDAZ", "0"}},
       kBezNipu},
      {"the form with zeros and no last dot, no street prefix",
       "Sprzedawca: Drewmet Sp. z 0.0 Leśna 7, 31-200 Kraków, NIP 677 10 39 546\n",
       {{"NAZWA_PEL", "Drewmet Sp. z o.o."}, {"ADRES", "Leśna 7"}, {"MIASTO", "Kraków"}, {"NIP", "6771039546"}}, ""},
      {"name, street and town under the caption", "Sprzedawca:\nTartak Sosna s.c., ul. Długa 1\n31-200 Kraków\nNIP: 677-10-39-546\n",
       {{"NAZWA_PEL", "Tartak Sosna s.c."}, {"ADRES", "ul. Długa 1"}, {"KOD", "31-200"}, {"NIP", "6771039546"}}, ""},
  };
  for (const auto& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    auto d = ocr::OdczytajFakture(p.tekst + kNabywca + kRazem, "5250000127");
    for (auto& [pole, w] : p.pola) EXPECT_EQ(d->getNoIVar(pole).tekstLub(""), w) << pole;
    EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""), p.notatki);
  }

  const std::string kStrony = "Sprzedawca: Meblex Sp. z o.o. ul. Leśna 7, 31-200 Kraków NIP: 677-10-39-546\n";
  const Przypadek kKwotyIDaty[] = {
      {"the amount due in PLN, no amounts by rate", "Do zapłaty: 1 509,00 PLN\n",
       {{"WALUTA", "PLN"}, {"KWOTA", "1509"}, {"NETTO22", ""}},
       "Odczytano tylko kwotę do zapłaty (1509,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."},
      {"zł read without its ogonek", "Do zaplaty: 1 509,00 zl\n", {{"WALUTA", "PLN"}, {"KWOTA", "1509"}},
       "Odczytano tylko kwotę do zapłaty (1509,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."},
      {"the totals row's caption on the line below", "   3 000,00   23% 690,00   3 690,00\nRazem:\nDo zapłaty: 3 690,00 zł\n",
       {{"NETTO22", "3000"}, {"VAT22", "690"}, {"KWOTA", "3690"}}, ""},
      {"items that come to the amount due",
       "1 Biurko 2   1 200,00   2 400,00   23% 552,00   2 952,00\n2 Krzesło 2   300,00   600,00   23% 138,00   738,00\n"
       "Do zapłaty: 3 690,00 zł\n",
       {{"NETTO22", "3000"}, {"VAT22", "690"}, {"KWOTA", "3690"}}, ""},
      {"items that do not: no amounts made up", "1 Biurko 2   1 200,00   2 400,00   23% 552,00   2 952,00\nDo zapłaty: 3 690,00 zł\n",
       {{"NETTO22", ""}, {"KWOTA", "3690"}},
       "Odczytano tylko kwotę do zapłaty (3690,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."},
      {"dates under captions, a dot read as a colon",
       "Data wystawienia   Data sprzedaży   Termin płatności\n-..05.03:2026   04.03.2026   19.03.2026\n" + std::string(kRazem),
       {{"DATA", "20260305"}, {"DATA_ZDAR", "20260304"}, {"TERMIN_P", "20260319"}}, ""},
      {"a date cell that reads as none takes no other's date",
       "Data wystawienia   Data sprzedaży   Termin płatności\n05.03.2026   04.O3.2026   19.03.2026\n" + std::string(kRazem),
       {{"DATA", "20260305"}, {"DATA_ZDAR", ""}, {"TERMIN_P", "20260319"}}, ""},
      {"a number with a blank after its series", "Faktura VAT nr FV 21/03/2026\n" + std::string(kRazem), {{"NUMER_DOK", "FV 21/03/2026"}}, ""},
  };
  for (const auto& p : kKwotyIDaty) {
    SCOPED_TRACE(p.opis);
    auto d = ocr::OdczytajFakture(kStrony + kNabywca + p.tekst, "5250000127");
    for (auto& [pole, w] : p.pola) {
      const Wartosc v = d->getNoIVar(pole);
      const std::string t = v.jestLiczba() ? v.liczba().format(0, false, '.') : v.jestData() ? v.data().dtos() : v.tekstLub("");
      EXPECT_EQ(t, w) << pole;
    }
    EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""), p.notatki);
  }
}

// The amounts of an invoice without a VAT table, from its totals row, and
// what the notes say when none can be read; the currency the amount due is
// written in; the company's form a scan reads with zeros.
TEST(OdczytFaktury, WierszRazemWalutaIFormaSpolki) {
  struct Przypadek {
    const char* opis;
    const char* tekst;
    std::map<std::string, std::string> pola;  // "" = empty
    const char* notatki;
  };
  const char* kStrony = "Sprzedawca:\nKwadrat Serwis Sp. z 0.0.\nul. Leśna 7\n60-101 Poznań\nNIP: 778-123-45-63\n\nNabywca:\nNIP: 525-000-01-27\n\n";
  const Przypadek kPrzypadki[] = {
      {"the totals row", "Razem:   3 000,00   23% 690,00   3 690,00\nDo zapłaty: 3 690,00 zł\n",
       {{"NETTO22", "3000"}, {"VAT22", "690"}, {"WALUTA", "PLN"}, {"NAZWA_PEL", "Kwadrat Serwis Sp. z o.o."}}, ""},
      {"one row a rate under the totals", "Razem: 3 100,00 698,00 3 798,00\nw tym: 3 000,00 23% 690,00 3 690,00\nw tym: 100,00 8% 8,00 108,00\n"
       "Do zapłaty: 3 798,00 PLN\n",
       {{"NETTO22", "3000"}, {"VAT22", "690"}, {"NETTO07", "100"}, {"VAT07", "8"}, {"WALUTA", "PLN"}}, ""},
      {"a totals row whose gross went to the next line", "Razem:   3 000,00   23% 690,00\n   3 690,00\nDo zapłaty: 3 690,00 zl\n",
       {{"NETTO22", ""}, {"VAT22", ""}, {"WALUTA", "PLN"}},
       "Odczytano tylko kwotę do zapłaty (3690,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."},
      // (Items whose gross comes to the amount due are read: see CoSkanRobiZTekstemFaktury.)
      {"an item's row is no total", "1 Serwis 2 szt. 1 000,00 2 000,00 23% 460,00 2 460,00\nDo zapłaty: 3 690,00 EUR\n",
       {{"NETTO22", ""}, {"WALUTA", "EUR"}},
       "Odczytano tylko kwotę do zapłaty (3690,00), bez kwot według stawek VAT – uzupełnij kwoty z załącznika."},
      {"no amounts at all", "Faktura nr 5/2025\n", {{"NETTO22", ""}, {"WALUTA", ""}}, "Nie odczytano kwot faktury – uzupełnij je z załącznika."},
  };
  for (const auto& p : kPrzypadki) {
    SCOPED_TRACE(p.opis);
    auto d = ocr::OdczytajFakture(std::string(kStrony) + p.tekst, "5250000127");
    for (auto& [pole, w] : p.pola) {
      Wartosc v = d->getNoIVar(pole);
      EXPECT_EQ(v.jestLiczba() ? v.liczba().format(0, false, '.') : v.tekstLub(""), w) << pole;
    }
    EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""), p.notatki);
  }
}

// The reader on short texts: what it cannot be sure of stays empty or goes to the notes.
TEST(OdczytFaktury, WatpliweIBrakujace) {
  struct Przypadek {
    const char* tekst;
    std::map<std::string, std::string> pola;  // "" = empty
    const char* notatki;
  };
  const Przypadek kPrzypadki[] = {
      // The gross does not add up to the total due: amounts kept, doubt noted.
      {"Sprzedawca: Hurtownia\nNIP: 526-025-02-74\nNabywca: Firma\nNIP: 1234563218\n23%   100,00   23,00   123,00\nDo zapłaty: 150,00 zł\n",
       {{"NIP", "5260250274"}, {"SPRZEDAZ", "0"}, {"NETTO22", "100"}, {"VAT22", "23"}},
       "Suma brutto stawek (123,00) różni się od kwoty do zapłaty (150,00) – sprawdź kwoty."},
      // VAT that does not fit its rate.
      {"Sprzedawca\nNIP 5260250274\nNabywca\nNIP 1234563218\n8%   100,00   23,00   123,00\nRazem brutto 123,00\n",
       {{"NETTO07", "100"}, {"VAT07", "23"}},
       "VAT 8% (23,00) nie zgadza się ze stawką – sprawdź kwoty."},
      // The company is neither party: the seller is taken, with a word.
      {"Sprzedawca\nNIP 5260250274\nNabywca\nNIP 7010001453\nzw   80,00\nDo zapłaty 80,00\n",
       {{"NIP", "5260250274"}, {"SPRZEDAZ", ""}, {"NETTOZWOL", "80"}},
       "Nie odczytano NIP firmy jako strony faktury – sprawdź, czy to zakup."},
      // A NIP with a wrong check digit is no NIP; no date is made up from a bad one.
      {"Sprzedawca\nNIP 5260250275\nData wystawienia: 31.02.2026\n", {{"NIP", ""}, {"DATA", ""}, {"NUMER_DOK", ""}},
       "Nie odczytano kwot faktury – uzupełnij je z załącznika."},
      // A foreign currency with its rate, a cash payment; an e-invoice number whose check fails is left out.
      {"Faktura nr 12/2026\nSprzedawca\nNIP 5260250274\nNabywca\nNIP 1234563218\nWaluta: EUR\nKurs: 4,3012\nForma płatności: Gotówka\n"
       "Numer KSeF: 5260250274-20260202-0A1B2C3D4E5F-00\n",
       {{"NUMER_DOK", "12/2026"}, {"WALUTA", "EUR"}, {"KURS", "4.3012"}, {"FORMA_P", "gotówka"}, {"WEFO_REF", ""}},
       "Nie odczytano kwot faktury – uzupełnij je z załącznika.\n"
       "Odczytany numer Wefo 5260250274-20260202-0A1B2C3D4E5F-00 jest nieprawidłowy – pominięto go."},
  };
  for (const auto& p : kPrzypadki) {
    auto d = ocr::OdczytajFakture(p.tekst, "1234563218");
    for (auto& [pole, w] : p.pola) {
      Wartosc v = d->getNoIVar(pole);
      std::string t = v.jestLiczba() ? v.liczba().format(v.liczba().zaokraglij(0) == v.liczba() ? 0 : 4, false, '.') : v.tekstLub("");
      if (v.jestData()) t = v.data().dtos();
      EXPECT_EQ(t, w) << p.tekst << pole;
    }
    EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""), p.notatki) << p.tekst;
  }
}

// The recognised document as the import asks it: members by name, REJESTR only once set.
TEST(OcrLedgerEntryTest, CzlonyJakImportIchUzywa) {
  ObiektPtr e = Rejestr::instancja().klasa("OcrLedgerEntry")->nowy();
  auto jest = [&](const char* n) { return e->wyslij("isFieldDefined", std::vector<Wartosc>{Wartosc(n)}).logicznaLub(false); };
  EXPECT_TRUE(jest("NUMER_DOK"));
  EXPECT_TRUE(jest("kas_vat"));
  EXPECT_FALSE(jest("REJESTR"));
  EXPECT_TRUE(e->wyslij("getNoIVar", std::vector<Wartosc>{Wartosc("REJESTR")}).nil());
  e->wyslij("_REJESTR", std::vector<Wartosc>{Wartosc(3)});
  EXPECT_TRUE(jest("REJESTR"));
  EXPECT_EQ(e->wyslij("REJESTR").liczbaLub(Liczba(0)), Liczba(3));
  EXPECT_THROW(e->wyslij("NIEMA"), BladWykonania);
}

TEST_F(OcrTest, PlikKtoregoNieMaAlboNieDaSieCzytac) {
  ObiektPtr usluga = Rejestr::instancja().klasa("UslugaOCR")->nowy();
  std::ofstream(f_ / "faktura.txt") << "Faktura";
  std::ofstream(f_ / "zdjecie.heic") << "to nie jest zdjęcie";
  for (auto [plik, komunikat] : std::initializer_list<std::pair<std::filesystem::path, std::string>>{
           {f_ / "brak.pdf", "Nie ma pliku " + (f_ / "brak.pdf").string() + "."},
           {f_ / "faktura.txt", "Pliku faktura.txt nie można odczytać przez OCR – obsługiwane są pliki PDF, PNG, JPG, BMP i HEIC."},
           {f_ / "zdjecie.heic", "Nie można odczytać zdjęcia zdjecie.heic (HEIC)."}}) {
    std::vector<Wartosc> a = {Wartosc(plik.string())};
    try {
      usluga->wyslij("recognize", a);
      ADD_FAILURE() << plik;
    } catch (const BladWykonania& b) {
      EXPECT_EQ(std::string(b.what()), komunikat);
    }
  }
  // A photo that cannot be converted leaves no JPG behind.
  EXPECT_FALSE(Heic::convert(f_ / "zdjecie.heic", f_ / "zdjecie.jpg"));
  EXPECT_FALSE(std::filesystem::exists(f_ / "zdjecie.jpg"));
}

// An e-invoice number read is taken only when the e-invoice module's check
// passes it; the module (linked here) put its check in place when it loaded.
// Without a module nothing can check a number, and none is taken.
TEST(OdczytFaktury, NumerWefoSprawdzonyPrzezModul) {
  const std::string kBezKwot = "Nie odczytano kwot faktury – uzupełnij je z załącznika.";
  auto czytaj = [](const std::string& numer) { return ocr::OdczytajFakture("Faktura nr 1/2026\n" + numer + "\n", "1234563218"); };
  struct Przypadek {
    const char* numer;
    bool przyjety;
  };
  const Przypadek kPrzypadki[] = {
      {"5265877635-20250826-0100001AF629-AF", true},
      {"1234563218-20251110-010020DAFA50-C7", false},  // check digits of another number
      {"5260250274-20260230-0A1B2C3D4E5F-77", false},  // 30 February, its check digits right
  };
  for (const auto& p : kPrzypadki) {
    SCOPED_TRACE(p.numer);
    auto d = czytaj(p.numer);
    EXPECT_EQ(d->getNoIVar("WEFO_REF").tekstLub(""), p.przyjety ? p.numer : "");
    EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""),
              p.przyjety ? kBezKwot : kBezKwot + "\nOdczytany numer Wefo " + p.numer + " jest nieprawidłowy – pominięto go.");
  }
  const auto modul = ocr::BiezaceUslugiWefo();
  ocr::UstawUslugiWefo(nullptr);
  auto d = czytaj(kPrzypadki[0].numer);
  ocr::UstawUslugiWefo(modul);
  EXPECT_EQ(d->getNoIVar("WEFO_REF").tekstLub(""), "");
  EXPECT_EQ(d->getNoIVar("NOTATKI").tekstLub(""),
            kBezKwot + "\nOdczytanego numeru Wefo 5265877635-20250826-0100001AF629-AF nie można sprawdzić w tym programie – pominięto go.");
}
}  // namespace
