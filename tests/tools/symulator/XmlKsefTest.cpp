/*
 * Runs the simulator's XML code against sample invoices, sign-in requests and receipts, comparing
 * error texts, codes and extracted fields. A Schematy object made once for the suite does the
 * schema checks, and the caller names the schema kind. Each test starts from input that must pass,
 * then mostly spoils one spot with zamien, so a failure points at a single rule. Raw text checks,
 * schema checks, field reading, receipt building and signature checking are tested separately,
 * though the signature check takes the shared schemas too.
 */
#include "XmlKsef.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "KlientTestowy.h"
#include "Narzedzia.h"

using namespace ksefsym;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// The fixture object is new for each test, so what the tests share has to be static.
class XmlFakturySymulatora : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    przygotujXmlTestow();
    std::error_code ec;
    // The schemas are looked for beside the test binary, so the working directory does not matter.
    // With the error_code overload a failed read_symlink gives an empty path instead of throwing,
    // and the folder is then relative: dane/ksef-symulator.
    schematy_ = new Schematy(std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "dane" /
                             "ksef-symulator");
  }
  static void TearDownTestSuite() {
    delete schematy_;
    // The suite owns this raw pointer; clearing it leaves no dangling address if the suite is set
    // up again in the same process.
    schematy_ = nullptr;
  }
  static Schematy* schematy_;
};
Schematy* XmlFakturySymulatora::schematy_ = nullptr;

// Replaces the first occurrence and returns the text unchanged when there is none, so a needle
// that no longer matches the sample gives the valid document back and shows up as a failed
// expectation.
std::string zamien(std::string s, const std::string& co, const std::string& na) {
  const auto p = s.find(co);
  if (p != std::string::npos) s.replace(p, co.size(), na);
  return s;
}

}  // namespace

// What is checked before the schema: encoding, DOCTYPE, processing instructions, characters.
TEST_F(XmlFakturySymulatora, ZapisFakturyPrzedSchematem) {
  const std::string dobra = fakturaFa3("5265877635", "FV/1");
  EXPECT_EQ(sprawdzZapis(dobra), "");
  // The byte cases replace the two-byte "ł". 0xC3 opens a two-byte sequence but 0x28 is no
  // continuation byte; C0 B3 spells U+0033 in two bytes where one is enough; C2 80 and EF B7 90
  // are well-formed UTF-8, so they must fail on the character and not on the encoding.
  struct Przypadek {
    std::string xml, blad;
  } przypadki[] = {
      {"\xEF\xBB\xBF" + dobra, "Plik faktury zaczyna się znacznikiem BOM."},
      {zamien(dobra, "Usługa", "Us\xC3\x28uga"), "Plik faktury nie jest zapisany w UTF-8."},
      {zamien(dobra, "Usługa", "Us\xC0\xB3uga"), "Plik faktury nie jest zapisany w UTF-8."},  // overlong
      {zamien(dobra, "Usługa", "Us\xC2\x80uga"), "Plik faktury zawiera niedozwolony znak U+0080."},
      {zamien(dobra, "Usługa", "Us\xEF\xB7\x90uga"), "Plik faktury zawiera niedozwolony znak U+FDD0."},
      {zamien(dobra, "encoding=\"UTF-8\"", "encoding=\"ISO-8859-2\""),
       "Plik faktury deklaruje kodowanie inne niż UTF-8."},
      {zamien(dobra, "<Faktura ", "<?xml-stylesheet href=\"a.xsl\"?>\n<Faktura "),
       "Plik faktury zawiera instrukcję przetwarzania."},
      {R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e SYSTEM "file:///etc/passwd">]><x>&e;</x>)",
       "Plik faktury zawiera deklarację DOCTYPE."},
  };
  for (const auto& p : przypadki) EXPECT_EQ(sprawdzZapis(p.xml), p.blad) << p.xml.substr(0, 80);
  // The tags do not match. What follows the fixed prefix is left out of the comparison.
  EXPECT_THAT(sprawdzZapis("<a><b></a>"), StartsWith("Plik faktury nie jest poprawnym dokumentem XML: "));
}

TEST_F(XmlFakturySymulatora, FakturaWedlugSchematuSwojejWersji) {
  const std::string xml = fakturaFa3("5265877635", "FV/1");
  EXPECT_TRUE(schematy_->sprawdz(xml, Schematy::Rodzaj::FA3).empty());
  EXPECT_FALSE(schematy_->sprawdz(xml, Schematy::Rodzaj::FA2).empty());
  const auto bledy = schematy_->sprawdz(zamien(xml, "<P_15>134.34</P_15>", "<P_15>sto</P_15>"), Schematy::Rodzaj::FA3);
  // front() on an empty vector is undefined, so the test has to stop here if no error came back.
  ASSERT_FALSE(bledy.empty());
  EXPECT_THAT(bledy.front(), HasSubstr("P_15"));
  EXPECT_EQ(rodzajFormularza("FA (3)", "1-0E", "FA"), Schematy::Rodzaj::FA3);
  EXPECT_EQ(rodzajFormularza("FA (2)", "1-0E", "FA"), Schematy::Rodzaj::FA2);
  // Differs from the accepted FA (3) call in the version alone, so the system code is not enough
  // to pick a schema.
  EXPECT_FALSE(rodzajFormularza("FA (3)", "1-1E", "FA"));
  EXPECT_FALSE(rodzajFormularza("PEF (3)", "2-1", "PEF"));
}

// Both published versions of the sign-in request are read, the older through the newer's rules.
TEST_F(XmlFakturySymulatora, WniosekUwierzytelnieniaObuWersji) {
  const std::string wniosek = R"(<AuthTokenRequest xmlns="http://ksef.mf.gov.pl/auth/token/2.0">
  <Challenge>20250604-CR-461EA5B000-537A6BA15D-D7</Challenge>
  <ContextIdentifier><Nip>5265877635</Nip></ContextIdentifier>
  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>
  <AuthorizationPolicy><AllowedIps><Ip4Address>192.168.0.1</Ip4Address></AllowedIps></AuthorizationPolicy>
</AuthTokenRequest>)";
  EXPECT_TRUE(schematy_->sprawdz(wniosek, Schematy::Rodzaj::Auth20).empty());
  // Changes just the end of the namespace; the body has to be valid under both versions.
  const std::string w21 = zamien(wniosek, "token/2.0", "token/2.1");
  EXPECT_TRUE(schematy_->sprawdz(w21, Schematy::Rodzaj::Auth21).empty());
  // 300 is past 255, the most one part of an IPv4 address can hold.
  EXPECT_FALSE(schematy_->sprawdz(zamien(wniosek, "192.168.0.1", "192.168.0.300"), Schematy::Rodzaj::Auth20).empty());
  EXPECT_FALSE(schematy_->sprawdz(w21, Schematy::Rodzaj::Auth20).empty());
}

TEST_F(XmlFakturySymulatora, DaneFakturyIKwoty) {
  auto d = czytajFakture(fakturaFa3("5265877635", "FV/7/2026", "1234563218", "2026-02-10"));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->nipSprzedawcy, "5265877635");
  // A bare ampersand is not allowed in XML text, so the reader must return the decoded character
  // and not its escape.
  EXPECT_EQ(d->nazwaSprzedawcy, "Sprzedawca & Syn");
  EXPECT_EQ(d->typNabywcy, "Nip");
  EXPECT_EQ(d->idNabywcy, "1234563218");
  EXPECT_EQ(d->numer, "FV/7/2026");
  EXPECT_EQ(d->rodzaj, "VAT");
  EXPECT_EQ(d->dataWystawienia, "2026-02-10");
  // Amounts are whole grosze: 110.50 is 11050, VAT is 23.00 + 0.84 = 23.84, and together they make
  // 134.34.
  EXPECT_EQ(d->netto, 11050);
  EXPECT_EQ(d->vat, 2384);
  EXPECT_EQ(d->brutto, 13434);
  // In another currency VAT is taken in złoty from the "W" elements.
  std::string euro = zamien(fakturaFa3("5265877635", "FV/8"), "<KodWaluty>PLN</KodWaluty>", "<KodWaluty>EUR</KodWaluty>");
  euro = zamien(euro, "<P_14_1>23.00</P_14_1>", "<P_14_1>23.00</P_14_1><P_14_1W>97.75</P_14_1W>");
  euro = zamien(euro, "<P_14_2>0.84</P_14_2>", "<P_14_2>0.84</P_14_2><P_14_2W>3.57</P_14_2W>");
  d = czytajFakture(euro);
  ASSERT_TRUE(d);
  // 97.75 + 3.57 = 101.32 zł; the euro amounts 23.00 and 0.84 must not be counted.
  EXPECT_EQ(d->vat, 10132);
  EXPECT_EQ(d->waluta, "EUR");
}

TEST_F(XmlFakturySymulatora, UpoZgodneZeSchematem) {
  Upo u;
  u.numerSesji = numerReferencyjny("SO", terazMs());
  u.nipKontekstu = "5265877635";
  u.nazwaSchemy = "Schemat_FA(3)_v1-0E.xsd";
  u.kodFormularza = "FA (3)";
  // The invoice number carries markup characters on purpose, to show that the receipt escapes
  // them.
  PozycjaUpo p{"5265877635", numerKsef("5265877635", "20260210", "0A1B2C3D4E5F"), "FV/1 <&>", "2026-02-10",
               dataCzasUtc(terazMs()), dataCzasUtc(terazMs()), base64(sha256("x")), "Online"};
  u.pozycje = {p};
  u.numerTokena = numerReferencyjny("EC", terazMs());
  // Comparing with an empty list, not calling empty(), makes a failure print the schema errors.
  EXPECT_EQ(schematy_->sprawdz(zbudujUpo(u), Schematy::Rodzaj::Upo), std::vector<std::string>{});
  // The second receipt carries a signature digest in place of the token number, and must fit the
  // schema as well.
  u.numerTokena.clear();
  u.skrotPodpisu = base64(sha256("podpis"));
  u.opisStron = true;
  // The list holds its own copy of p, so the first entry keeps its number and the two differ.
  p.numerKsef = numerKsef("5265877635", "20260210", "0A1B2C3D4E60");
  u.pozycje.push_back(p);
  const std::string upo = zbudujUpo(u);
  EXPECT_EQ(schematy_->sprawdz(upo, Schematy::Rodzaj::Upo), std::vector<std::string>{});
  EXPECT_THAT(upo, HasSubstr("<NumerFaktury>FV/1 &lt;&amp;&gt;</NumerFaktury>"));
  EXPECT_THAT(upo, HasSubstr("<ZakresDokumentowDo>3</ZakresDokumentowDo>"));
}

TEST_F(XmlFakturySymulatora, PodpisXadesWniosku) {
  const CertyfikatTestowy c = certyfikatOsoby("5265877635");
  const std::string challenge = "20260210-CR-0123456789-ABCDEF0123-4C";
  const std::string dobry = podpisanyWniosek(challenge, "5265877635", c);
  // Code 0 means accepted; the detail text is printed if it is not.
  const PodpisanyWniosek w = sprawdzWniosekXades(dobry, *schematy_);
  EXPECT_EQ(w.kodBledu, 0) << w.szczegol;
  EXPECT_EQ(w.challenge, challenge);
  EXPECT_EQ(w.nipKontekstu, "5265877635");
  EXPECT_EQ(w.typKontekstu, "Nip");
  EXPECT_EQ(w.typPodmiotu, "certificateSubject");
  EXPECT_EQ(w.certyfikatDer, c.der);
  const auto cechy = cechyCertyfikatu(c.der);
  ASSERT_TRUE(cechy);
  // The NIP given to certyfikatOsoby comes back from the certificate's subject, behind the TINPL-
  // prefix.
  EXPECT_EQ(cechy->numerSeryjnyPodmiotu, "TINPL-5265877635");
  EXPECT_EQ(cechy->bityKlucza, 256);
  EXPECT_FALSE(cechy->kluczRsa);

  // Changing -4C to -4D keeps the challenge's shape, so the signature is what fails. Letters in
  // the NIP spoil the signed content too, yet 21401 is expected, so the content's fault is
  // reported ahead of the signature's.
  struct Przypadek {
    std::string xml;
    int kod;
    std::string szczegol;
  } przypadki[] = {
      {zamien(dobry, "-4C</", "-4D</"), 9101, "Podpis nie jest prawidłowy."},
      {podpisanyWniosek(challenge, "5265877635", c, false), 9101,
       "Brak podpisanych właściwości XAdES z certyfikatem podpisującego."},
      {R"(<AuthTokenRequest xmlns="http://ksef.mf.gov.pl/auth/token/2.0"/>)", 9101, "Brak podpisu XAdES."},
      {R"(<Inny/>)", 9101, "Brak elementu AuthTokenRequest."},
      {zamien(dobry, "<ds:Reference URI=\"\">", "<ds:Reference URI=\"#Podpis\">"), 9101,
       "Podpis nie obejmuje wniosku; podpis zewnętrzny nie jest akceptowany."},
      {zamien(dobry, "<Nip>5265877635</Nip>", "<Nip>52658776AB</Nip>"), 21401, ""},
      {"<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", 21001,
       "Dokument zawiera deklarację DOCTYPE."},
  };
  for (const auto& p : przypadki) {
    const PodpisanyWniosek z = sprawdzWniosekXades(p.xml, *schematy_);
    EXPECT_EQ(z.kodBledu, p.kod) << p.szczegol;
    // An empty detail in the table means that the text is not compared, just the code.
    if (!p.szczegol.empty()) {
      EXPECT_EQ(z.szczegol, p.szczegol);
    }
  }
  // An unclosed element gives the same code as the DOCTYPE case above.
  EXPECT_EQ(sprawdzWniosekXades("<a>", *schematy_).kodBledu, 21001);
}
