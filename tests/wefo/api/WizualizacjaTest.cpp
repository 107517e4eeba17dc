// The verification QR codes of a sales invoice and the invoice's
// visualisation: the code read back from the rendered page with zbar, the
// page's text with pdftotext, the offline certificate code with its cache,
// its dialog and the invoice's offline mark, and the commands that print
// the visualisation.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <fstream>

#include "FakturyWefo.h"
#include "platform/Druki.h"
#include "platform/Rdzen.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "support/Polecenie.h"
#include "support/UruchomienieHosta.h"
#include "wefo/KlientWefo.h"
#include "wefo/WefoQr.h"
#include "wefo/WizualizacjaFaktury.h"
#include "wefo/api/LinkiWeryfikacyjne.h"
#include "wefo/invoice/FA_VAT.h"
#include "wefo/invoice/FA_VAT_1.h"

namespace fs = std::filesystem;

namespace {

using wsparcie::tekstPdf;
using wsparcie::UkladPdf;

// What a scanner reads of the first page: each code's text on its own line.
std::vector<std::string> kodyZeStrony(const fs::path& pdf) {
  const fs::path png = pdf.parent_path() / (pdf.stem().string() + "-strona");
  wsparcie::wykonaj({"pdftoppm", "-r", "150", "-f", "1", "-l", "1", "-singlefile", "-png", pdf.string(), png.string()});
  std::vector<std::string> w;
  for (auto& l : Podziel(wsparcie::wykonaj({"zbarimg", "--quiet", "--raw", png.string() + ".png"}).out, "\n"))
    if (!l.empty()) w.push_back(l);
  std::sort(w.begin(), w.end());
  return w;
}

// A self-signed offline certificate naming the company, its key sealed with the password.
void zapiszCertyfikat(const fs::path& crt, const fs::path& key, const std::string& haslo) {
  EVP_PKEY* k = EVP_EC_gen("P-256");
  X509* x = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(x), 0x1F2A);
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 86400);
  X509_set_pubkey(x, k);
  X509_NAME* n = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Offline"), -1, -1, 0);
  X509_set_issuer_name(x, n);
  X509_sign(x, k, EVP_sha256());
  FILE* f = fopen(crt.c_str(), "w");
  PEM_write_X509(f, x);
  fclose(f);
  f = fopen(key.c_str(), "w");
  PEM_write_PrivateKey(f, k, EVP_aes_256_cbc(), reinterpret_cast<const unsigned char*>(haslo.data()), static_cast<int>(haslo.size()), nullptr,
                       nullptr);
  fclose(f);
  X509_free(x);
  EVP_PKEY_free(k);
}

class Wizualizacja : public FakturyWefo {
 protected:
  void SetUp() override {
    FakturyWefo::SetUp();
    // E-invoicing on and binding from January; the production environment (the others need diagnostics).
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_DATA", Wartosc(Data(2026, 1, 1))));
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
    Wefo::inicjalizujZmienne();
    Wefo::inicjalizuj();
  }
  void TearDown() override {
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
    FakturyWefo::TearDown();
  }
  wsparcie::Wynik uruchom(std::vector<std::string> a) {
    a.push_back("--katalog");
    a.push_back(Host().KatalogKorzenia().string());
    return wsparcie::uruchom(a);
  }
  // The link the system would print for these bytes, issued on dzien_ by the company.
  std::string link(const std::string& xml) {
    char d[16];
    std::snprintf(d, sizeof d, "%02d-%02d-%04d", dzien_.dzien(), dzien_.miesiac(), dzien_.rok());
    return wefo2::LinkFaktury("qr.ksef.mf.gov.pl", Nip, d, FA_VAT::obliczHash(xml));
  }
  // The invoice sent as these bytes: kept under its number, the number in its header.
  void wyslana(const KluczDokumentu& k, const std::string& numer, const std::string& xml) {
    fs::create_directories(Wefo::plikNumeru(numer).parent_path());
    ZapiszPlikAtomowo(Wefo::plikNumeru(numer), xml);
    naglowek(k, {{"WEFO_REF", Wartosc(numer)}});
  }
  // The rate's code in the rate table on the invoice's day.
  int kod(int procent) { return StawkiVAT::stawkaWBazieDanych(Liczba(procent), dzien_).value_or(0); }
  static std::string zbudowana(const KluczDokumentu& k) {
    auto f = FA_VAT::dlaDokumentu(k.rok, k.symbol, k.miesiac, k.numer);
    return f ? f->zapisz().value_or("") : "";
  }
  std::string naglowekPola(const KluczDokumentu& k, const char* pole) {
    KontekstZbioru kz;
    if (!XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
             {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)}))
      return "(brak)";
    std::string w = AllTrim(FieldGet(pole).tekstLub(""));
    XQLCLOSE();
    return w;
  }

  SterownikOkien st_;
};

// A sent invoice is shown and coded from the file as it was sent, not from
// a new build: its code scans back as the system's link of those bytes.
TEST_P(Wizualizacja, WyslanaFakturaZPlikuWyslanego) {
  auto k = faktura({pozycja("Biurko dębowe", kod(23), "1000.00"), pozycja("Książka o meblach", kod(5), "40.00"), pozycja("Krzesło", kod(8), "250.00")});
  const std::string numer = numerWefo("20DAFA50");
  // Bytes no rebuild gives: a comment the sending kept.
  const std::string xml = zbudowana(k) + "<!-- wysłano -->\n";
  wyslana(k, numer, xml);
  const fs::path pdf = f_ / "faktura.pdf";
  auto w = uruchom({"faktura", "wizualizacja", k.etykieta(), "--pdf", pdf.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano wydruk: " + pdf.string() + " (stron: 1).\nKod weryfikujący " + numer + ": " + link(xml) + "\n");
  EXPECT_EQ(kodyZeStrony(pdf), std::vector<std::string>{link(xml)});
  const std::string t = tekstPdf(pdf, UkladPdf::Zwykly);
  for (const std::string& s : std::vector<std::string>{"Faktura VAT", "Numer faktury: " + k.etykieta(), "Numer Wefo: " + numer, "Data wystawienia: 10.02.2026",
                              "Sprzedawca", "Meble Nowak sp. z o.o.", "NIP: 5260250995", "ul. Długa 5/3", "00-950 Warszawa", "Nabywca",
                              "Odbiorca & Syn S.A.", "NIP: 1234563218", "Biurko dębowe", "Książka o meblach", "Krzesło", "23% lub 22%",
                              "1 000,00", "230,00", "1 230,00", "8% lub 7%", "250,00", "20,00", "270,00", "5%", "40,00", "2,00", "42,00",
                              "Razem", "1 290,00", "252,00", "1 542,00", "Kwota należności ogółem: 1 542,00 PLN", "Kod weryfikujący"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
}

// The codes as the preview asks for them: none for an invoice neither sent
// nor issued offline, "OFFLINE" when asked for always, and none at all for
// an invoice whose XML gives no hash.
TEST_P(Wizualizacja, KodPodstawowyWgStanuFaktury) {
  auto k = faktura({pozycja("Biurko", kod(23))});
  WefoQr nic(k);
  EXPECT_FALSE(nic.canPrint());
  SekcjaWydruku s;
  EXPECT_FALSE(nic.print(s));
  EXPECT_TRUE(s.kodyQr.empty());

  WefoQr zawsze(k, "", "", true);
  const std::string xml = zbudowana(k);
  ASSERT_FALSE(xml.empty());
  EXPECT_EQ(zawsze.content(), link(xml));
  EXPECT_EQ(zawsze.label(), "OFFLINE");
  // Asked for always, the XML is hashed but no copy is kept under the hash.
  EXPECT_FALSE(fs::exists(Wefo::plikHash(FA_VAT::obliczHash(xml))));

  const std::string numer = numerWefo("20DAFA51");
  wyslana(k, numer, xml);
  WefoQr wyslanej(k);
  EXPECT_EQ(wyslanej.content(), link(xml));
  EXPECT_EQ(wyslanej.label(), numer);

  // An invoice the system holds carries its code whether or not the company's
  // date had come or its switch is on: the buyer verifies it by that code.
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_DATA", Wartosc(Data(2026, 4, 1))));
  EXPECT_EQ(WefoQr(k).content(), link(xml));
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(false)));
  EXPECT_EQ(WefoQr(k).label(), numer);
  // One not in the system follows them: none before the date, none with the switch off.
  auto k3 = faktura({pozycja("Szafa", kod(23))});
  EXPECT_FALSE(WefoQr(k3, "", "", true).canPrint());
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
  EXPECT_FALSE(WefoQr(k3, "", "", true).canPrint());
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO_DATA", Wartosc(Data(2026, 1, 1))));
  EXPECT_TRUE(WefoQr(k3, "", "", true).canPrint());

  // The company's NIP missing: the XML fails its schema, so there is no
  // hash; the certificate code asks for no key and names no file.
  auto k2 = faktura({pozycja("Krzesło", kod(23))});
  rokFirmy(2026, {{"NIP", Wartosc("")}});
  WefoQr certyfikatu(k2, "Certificate");
  EXPECT_FALSE(certyfikatu.canPrint());
  EXPECT_TRUE(st_.wszystkoWykonane());
  for (const auto& e : fs::directory_iterator(Host().KatalogDanych() / "Wefo")) EXPECT_NE(e.path().extension(), ".txt") << e.path();
  EXPECT_EQ(naglowekPola(k2, "WEFO_TYP"), "");
}

// The certificate code: the dialog's checks, a cancelled dialog that is
// asked again, a signed link kept under the hash with the invoice marked
// offline, and a password that is not kept for the next code. The password
// is taken as typed, as the sign-in takes it: trimmed, this key would not open.
TEST_P(Wizualizacja, KodCertyfikatuOffline) {
  const fs::path crt = f_ / "offline.crt", key = f_ / "offline.key";
  zapiszCertyfikat(crt, key, " tajne ");
  auto k = faktura({pozycja("Biurko", kod(23))});
  const std::string xml = zbudowana(k), hash = FA_VAT::obliczHash(xml);

  st_.wPetli([&](Okno& o) {
    EXPECT_EQ(o.title(), "Podpisywanie dokumentu w trybie offline");
    st_.wpisz(st_.znajdz(o, "PlikCertyfikatu"), crt.string());
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.wpisz(st_.znajdz(o, "PlikKlucza"), key.string());
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.nacisnij(st_.znajdz(o, "Anuluj"));
  });
  WefoQr anulowany(k, "Certificate");
  EXPECT_FALSE(anulowany.canPrint());
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Proszę wybrać klucz prywatny", "Proszę podać hasło"}));
  EXPECT_FALSE(fs::exists(Wefo::plikPodpisuOffline(hash)));
  EXPECT_EQ(naglowekPola(k, "WEFO_TYP"), "");

  // Asked again, signed this time.
  st_.wPetli([&](Okno& o) {
    st_.wpisz(st_.znajdz(o, "PlikCertyfikatu"), crt.string());
    st_.wpisz(st_.znajdz(o, "PlikKlucza"), key.string());
    st_.wpisz(st_.znajdz(o, "Haslo"), " tajne ");
    st_.nacisnij(st_.znajdz(o, "OK"));
  });
  WefoQr podpisany(k, "Certificate");
  ASSERT_TRUE(podpisany.canPrint()) << dialogi_.ostatni();
  EXPECT_EQ(podpisany.content().rfind("https://qr.ksef.mf.gov.pl/certificate/Nip/" + std::string(Nip) + "/" + Nip + "/1F2A/", 0), 0u)
      << podpisany.content();
  EXPECT_EQ(podpisany.label(), "CERTYFIKAT");
  EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikPodpisuOffline(hash)), podpisany.content());
  // The XML whose hash the codes carry is kept, and the invoice marked.
  EXPECT_EQ(WczytajPlikBinarnie(Wefo::plikHash(hash)), xml);
  EXPECT_EQ(naglowekPola(k, "WEFO_TYP"), "OFF");
  EXPECT_EQ(naglowekPola(k, "WEFO_HASH"), hash);

  // The cache answers without a dialog; the basic code of the offline invoice says "OFFLINE".
  EXPECT_EQ(WefoQr(k, "Certificate").content(), podpisany.content());
  WefoQr podstawowy(k);
  EXPECT_EQ(podstawowy.label(), "OFFLINE");
  EXPECT_EQ(podstawowy.content(), link(xml));

  // Another invoice: the password is asked for again, never pre-filled.
  auto k2 = faktura({pozycja("Krzesło", kod(23))});
  st_.wPetli([&](Okno& o) {
    EXPECT_EQ(st_.znajdz(o, "Haslo").wyslij("PobierzDana"), Wartosc(std::string()));
    st_.nacisnij(st_.znajdz(o, "Anuluj"));
  });
  EXPECT_FALSE(WefoQr(k2, "Certificate").canPrint());
  EXPECT_TRUE(st_.wszystkoWykonane());

  // Its visualisation carries both codes, the basic one captioned "OFFLINE".
  const fs::path pdf = f_ / "offline.pdf";
  auto w = uruchom({"faktura", "wizualizacja", k.etykieta(), "--pdf", pdf.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  std::vector<std::string> oczekiwane = {link(xml), podpisany.content()};
  std::sort(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(kodyZeStrony(pdf), oczekiwane);
  const std::string t = tekstPdf(pdf, UkladPdf::Zwykly);
  EXPECT_NE(t.find("OFFLINE"), std::string::npos) << t;
  EXPECT_NE(t.find("CERTYFIKAT"), std::string::npos) << t;
}

// A partner's name is printed as it is written, whatever it holds.
TEST_P(Wizualizacja, ObceTekstyDrukowaneDoslownie) {
  const std::string nazwa = "${jndi:ldap://x} <script>alert(\"x\")</script> 'O\"Brien' & `cmd` שלום עולם";
  kontrahent("OBCY", kNipNabywcy, "", nazwa);
  auto k = faktura({pozycja("<b>Stół</b> ${cena}", kod(23))}, TTKrajowa, "OBCY");
  const fs::path pdf = f_ / "obcy.pdf";
  auto w = uruchom({"faktura", "wizualizacja", k.etykieta(), "--pdf", pdf.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Zapisano wydruk: " + pdf.string() + " (stron: 1).\nWizualizacja nie ma kodu weryfikującego.\n");
  const std::string t = tekstPdf(pdf, UkladPdf::Zwykly);
  for (const std::string& s : std::vector<std::string>{"${jndi:ldap://x}", "<script>alert(\"x\")</script>", "'O\"Brien'", "& `cmd`", "<b>Stół</b> ${cena}", "NIP: 1234563218"})
    EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  // The right-to-left words stay in their own cell: the amounts around them are whole.
  EXPECT_NE(t.find("123,00"), std::string::npos) << t;
}

// An invoice file of each schema version laid out from its own elements,
// coded from its own bytes; a file that is no invoice is refused.
TEST_P(Wizualizacja, PlikFakturyKazdejWersji) {
  struct Przypadek {
    const char* wersja;
    std::function<std::string(const KluczDokumentu&)> xml;
  };
  const std::vector<Przypadek> p = {
      {"FA (3)", [](const KluczDokumentu& k) { return zbudowana(k); }},
      {"FA (2)", [](const KluczDokumentu& k) { return FA_VAT::dlaDokumentu(k.rok, k.symbol, k.miesiac, k.numer, "FA (2)")->zapisz().value_or(""); }},
      {"FA (1)", [](const KluczDokumentu& k) { return FA_VAT_1(k.rok, k.symbol, k.miesiac, k.numer).zapisz().value_or(""); }},
  };
  auto k = faktura({pozycja("Regał", kod(23), "500.00"), pozycja("Usługa montażu", kod(8), "100.00")});
  for (const auto& c : p) {
    SCOPED_TRACE(c.wersja);
    const std::string xml = c.xml(k);
    ASSERT_NE(xml.find(c.wersja), std::string::npos);
    const std::string numer = numerWefo("20DAFA52");
    const fs::path plik = f_ / (numer + ".xml"), pdf = f_ / "plik.pdf";
    ZapiszPlikAtomowo(plik, xml);
    auto w = uruchom({"wefo", "wizualizacja", plik.string(), "--pdf", pdf.string()});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(w.out, "Zapisano wydruk: " + pdf.string() + " (stron: 1).\nKod weryfikujący " + numer + ": " + link(xml) + "\n");
    EXPECT_EQ(kodyZeStrony(pdf), std::vector<std::string>{link(xml)});
    const std::string t = tekstPdf(pdf, UkladPdf::Zwykly);
    for (const std::string& s : std::vector<std::string>{"Numer Wefo: " + numer, "Meble Nowak sp. z o.o.", "Odbiorca & Syn S.A.", "ul. Krótka 1", "30-001 Kraków", "Regał",
                                "Usługa montażu", "23% lub 22%", "500,00", "115,00", "8% lub 7%", "100,00", "8,00", "723,00"})
      EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  }
  const fs::path inny = f_ / "inny.xml";
  ZapiszPlikAtomowo(inny, "<?xml version=\"1.0\"?><Dokument/>");
  auto w = uruchom({"wefo", "wizualizacja", inny.string(), "--pdf", (f_ / "inny.pdf").string()});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie można pokazać faktury: plik nie jest fakturą ustrukturyzowaną (brak elementu Faktura lub Fa).\n");
  EXPECT_FALSE(fs::exists(f_ / "inny.pdf"));
}

// The preview's view: one page file per invoice shown, named only by a
// number that is one, replaced when the number changes, gone at the end.
TEST_P(Wizualizacja, WidokPodgladu) {
  auto k = faktura({pozycja("Biurko", kod(23))});
  const fs::path xml = f_ / "faktura.xml";
  ZapiszPlikAtomowo(xml, zbudowana(k));
  std::vector<fs::path> pokazane;
  fs::path pierwsza;
  {
    WefoWizualizacja v;
    v.pokaz = [&](const fs::path& p) { pokazane.push_back(p); };
    ASSERT_TRUE(v.showWefoInvoice(xml.string(), "../../etc/x", ""));
    pierwsza = v.sciezka();
    EXPECT_EQ(fs::path(pierwsza).parent_path(), fs::path(GETTEMPFOLDER()));
    EXPECT_EQ(fs::path(pierwsza).extension(), ".pdf");
    ASSERT_TRUE(v.showWefoInvoice(xml.string(), "../../etc/x", ""));
    EXPECT_EQ(pokazane.size(), 1u);
    const std::string numer = numerWefo("20DAFA53");
    ASSERT_TRUE(v.showWefoInvoice(xml.string(), numer, "https://qr-test.ksef.mf.gov.pl/invoice/x"));
    EXPECT_FALSE(fs::exists(pierwsza));
    EXPECT_EQ(fs::path(v.sciezka()), fs::path(GETTEMPFOLDER()) / (numer + ".pdf"));
    EXPECT_EQ(kodyZeStrony(v.sciezka()), std::vector<std::string>{"https://qr-test.ksef.mf.gov.pl/invoice/x"});
    pierwsza = v.sciezka();
  }
  EXPECT_EQ(pokazane.size(), 2u);
  EXPECT_FALSE(fs::exists(pierwsza));
}

// The Ministry's samples laid out: the tax in złoty of an invoice in euro,
// its transaction's terms, the order an advance is paid on, and the
// advance a final invoice settles.
TEST_P(Wizualizacja, PrzykladyMinisterstwa) {
  struct Przypadek {
    const char* plik;
    std::vector<std::string> teksty;
  };
  const std::vector<Przypadek> p = {
      {"FA_3_Przyklad_21.xml",
       {"Kwota VAT w PLN", "13 768,14", "Warunki transakcji", "Zamówienie: 4354343 z dnia 26.01.2026", "Numer partii towaru: 2312323/2026",
        "Warunki dostawy: CIP", "Transport: drogowy"}},
      {"FA_3_Przyklad_10.xml",
       {"Zamówienie lub umowa – wartość: 375 150,00 PLN", "mieszkanie 50m^2", "300 000,00", "usługi dodatkowe"}},
      {"FA_3_Przyklad_14.xml", {"Rozliczone faktury zaliczkowe", "Numer Wefo: 9999999999-20230908-8BEF280C8D35-4D"}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.plik);
    const fs::path pdf = f_ / "przyklad.pdf";
    WizualizacjaDoPdf(WczytajPlikBinarnie(fs::path(KS_DANE_TESTOW) / "wefo" / c.plik), "", {}, pdf);
    const std::string t = tekstPdf(pdf, UkladPdf::JakWPliku);
    for (const auto& s : c.teksty) EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
  }
  // A namespace that is not the schema's of the header: refused, and the namespace named.
  std::string xml = WczytajPlikBinarnie(fs::path(KS_DANE_TESTOW) / "wefo" / "FA_3_Przyklad_21.xml");
  xml.replace(xml.find("http://crd.gov.pl/wzor/2025/06/25/13775/"), 40, "http://crd.gov.pl/wzor/2023/06/29/12648/");
  try {
    OpisWizualizacji(xml, "", {});
    ADD_FAILURE() << "pokazano";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(e.pelnyOpis(), "Nie można pokazać faktury: nieznana wersja schematu (kod formularza „FA”, kod systemowy „FA (3)”, przestrzeń nazw "
                             "„http://crd.gov.pl/wzor/2023/06/29/12648/”).");
  }
}

// The sales invoice list prints the invoice it stands on, laid out from the
// XML it was sent as (built now, while it is not sent).
TEST_P(Wizualizacja, PrzyciskListyFakturSprzedazy) {
  auto k = faktura({pozycja("Regał", kod(23), "500.00")});
  auto o = std::make_shared<FakturySprzedazyOkno>();
  ASSERT_TRUE(o->otworz());
  auto rejestr = std::make_shared<RejestrDrukow>();
  auto poprzedni = Druki::serwis();
  Druki::ustawSerwis(rejestr);
  st_.nacisnij(st_.znajdz(*o, "Wizualizacja"));
  Druki::ustawSerwis(poprzedni);
  ASSERT_EQ(rejestr->zadania.size(), 1u) << dialogi_.ostatni();
  EXPECT_EQ(rejestr->zadania[0].formularz, "WizualizacjaFaktury");
  EXPECT_EQ(rejestr->zadania[0].dane[0].tekstLub(""), zbudowana(k));
  o->destroy();
}

NA_MAGAZYNIE_SQL(Wizualizacja);

}  // namespace
