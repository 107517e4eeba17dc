#include "KlientTestowy.h"

#include <httplib.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "Narzedzia.h"
#include "XmlKsef.h"

using namespace ksefsym;

std::string Odpowiedz::naglowek(const std::string& nazwa) const {
  for (const auto& [k, v] : naglowki)
    if (strcasecmp(k.c_str(), nazwa.c_str()) == 0) return v;
  return "";
}

Blad blad(const Odpowiedz& o) {
  const json j = o.j();
  Blad b;
  const json& d = j.at("exception").at("exceptionDetailList").at(0);
  b.kod = d.at("exceptionCode");
  b.opis = d.at("exceptionDescription");
  if (d.contains("details") && d["details"].is_array()) b.szczegoly = d["details"].get<std::vector<std::string>>();
  return b;
}

namespace {

Odpowiedz odpowiedzZ(const httplib::Result& r) {
  if (!r) throw std::runtime_error("brak odpowiedzi");
  Odpowiedz o;
  o.status = r->status;
  o.tresc = r->body;
  o.typ = r->get_header_value("Content-Type");
  for (const auto& [k, v] : r->headers) o.naglowki.emplace(k, v);
  return o;
}

httplib::Headers naglowkiZ(const std::string& token, const std::map<std::string, std::string>& dodatkowe) {
  httplib::Headers h;
  if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
  for (const auto& [k, v] : dodatkowe) h.emplace(k, v);
  return h;
}

}  // namespace

Odpowiedz KlientKsef::get(const std::string& sciezka, const std::string& token,
                          const std::map<std::string, std::string>& naglowki) {
  httplib::Client k("127.0.0.1", sym_.port());
  return odpowiedzZ(k.Get(("/v2" + sciezka).c_str(), naglowkiZ(token, naglowki)));
}

Odpowiedz KlientKsef::post(const std::string& sciezka, const json& cialo, const std::string& token,
                           const std::map<std::string, std::string>& naglowki) {
  httplib::Client k("127.0.0.1", sym_.port());
  return odpowiedzZ(k.Post(("/v2" + sciezka).c_str(), naglowkiZ(token, naglowki), cialo.is_null() ? "" : cialo.dump(),
                       "application/json"));
}

Odpowiedz KlientKsef::postTekst(const std::string& sciezka, const std::string& tresc, const std::string& typ,
                                const std::string& token) {
  httplib::Client k("127.0.0.1", sym_.port());
  return odpowiedzZ(k.Post(("/v2" + sciezka).c_str(), naglowkiZ(token, {}), tresc, typ.c_str()));
}

Odpowiedz KlientKsef::del(const std::string& sciezka, const std::string& token) {
  httplib::Client k("127.0.0.1", sym_.port());
  return odpowiedzZ(k.Delete(("/v2" + sciezka).c_str(), naglowkiZ(token, {})));
}

Odpowiedz KlientKsef::adres(const std::string& metoda, const std::string& url, const std::string& tresc) {
  if (url.rfind(sym_.adres(), 0) != 0) throw std::runtime_error("obcy adres: " + url);
  const std::string sciezka = url.substr(sym_.adres().size());
  httplib::Client k("127.0.0.1", sym_.port());
  if (metoda == "PUT") return odpowiedzZ(k.Put(sciezka.c_str(), tresc, "application/octet-stream"));
  return odpowiedzZ(k.Get(sciezka.c_str()));
}

json KlientKsef::certyfikat(const std::string& uzycie) {
  json wybrany;
  for (const json& c : get("/security/public-key-certificates").j())
    for (const json& u : c["usage"])
      if (u == uzycie) wybrany = c;  // the newest is last
  return wybrany;
}

std::string KlientKsef::szyfrujRsa(const std::string& certyfikatBase64, const std::string& dane) {
  const std::string der = *zBase64(certyfikatBase64);
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  std::unique_ptr<X509, decltype(&X509_free)> x(d2i_X509(nullptr, &p, static_cast<long>(der.size())), X509_free);
  EVP_PKEY* klucz = X509_get0_pubkey(x.get());
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(klucz, nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY_encrypt_init(ctx.get());
  EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING);
  EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256());
  EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256());
  std::size_t n = 0;
  EVP_PKEY_encrypt(ctx.get(), nullptr, &n, reinterpret_cast<const unsigned char*>(dane.data()), dane.size());
  std::string w(n, '\0');
  EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char*>(w.data()), &n,
                   reinterpret_cast<const unsigned char*>(dane.data()), dane.size());
  w.resize(n);
  return w;
}

KlientKsef::Logowanie KlientKsef::zalogujTokenem(const std::string& nip, const std::string& tokenKsef, bool zlyCzas) {
  const json c = post("/auth/challenge", json()).j();
  const json cert = certyfikat("KsefTokenEncryption");
  const std::string jawny = tokenKsef + "|" + std::to_string(c["timestampMs"].get<std::int64_t>() + (zlyCzas ? 1 : 0));
  const Odpowiedz o = post("/auth/ksef-token", {{"challenge", c["challenge"]},
                                                {"contextIdentifier", {{"type", "Nip"}, {"value", nip}}},
                                                {"encryptedToken", base64(szyfrujRsa(cert["certificate"], jawny))},
                                                {"publicKeyId", cert["publicKeyId"]}});
  if (o.status != 202) throw std::runtime_error("ksef-token: " + o.tresc);
  Logowanie l;
  l.numer = o.j()["referenceNumber"];
  l.tokenOperacji = o.j()["authenticationToken"]["token"];
  for (int i = 0; i < 20; ++i) {
    l.stan = get("/auth/" + l.numer, l.tokenOperacji).j();
    if (l.stan["status"]["code"] != 100) break;
  }
  return l;
}

std::pair<std::string, std::string> KlientKsef::tokeny(const std::string& nip) {
  const Logowanie l = zalogujTokenem(nip, sym_.wydajToken(nip));
  const Odpowiedz o = post("/auth/token/redeem", json(), l.tokenOperacji);
  if (o.status != 200) throw std::runtime_error("redeem: " + o.tresc);
  return {o.j()["accessToken"]["token"], o.j()["refreshToken"]["token"]};
}

KlientKsef::Szyfrowanie KlientKsef::noweSzyfrowanie() {
  Szyfrowanie s;
  s.klucz = losoweBajty(32);
  s.iv = losoweBajty(16);
  const json cert = certyfikat("SymmetricKeyEncryption");
  s.opis = {{"encryptedSymmetricKey", base64(szyfrujRsa(cert["certificate"], s.klucz))},
            {"initializationVector", base64(s.iv)},
            {"publicKeyId", cert["publicKeyId"]}};
  return s;
}

KlientKsef::Sesja KlientKsef::otworzOnline(const std::string& dostep, const std::string& systemCode) {
  Sesja s;
  s.szyfr = noweSzyfrowanie();
  const Odpowiedz o = post("/sessions/online",
                           {{"formCode", {{"systemCode", systemCode}, {"schemaVersion", "1-0E"}, {"value", "FA"}}},
                            {"encryption", s.szyfr.opis}},
                           dostep);
  if (o.status != 201) throw std::runtime_error("sessions/online: " + o.tresc);
  s.numer = o.j()["referenceNumber"];
  return s;
}

json KlientKsef::faktura(const Sesja& s, const std::string& xml) {
  const std::string szyfr = aesSzyfruj(s.szyfr.klucz, s.szyfr.iv, xml);
  return {{"invoiceHash", base64(sha256(xml))},
          {"invoiceSize", xml.size()},
          {"encryptedInvoiceHash", base64(sha256(szyfr))},
          {"encryptedInvoiceSize", szyfr.size()},
          {"encryptedInvoiceContent", base64(szyfr)}};
}

Odpowiedz KlientKsef::wyslij(const std::string& dostep, const Sesja& s, const std::string& xml) {
  return post("/sessions/online/" + s.numer + "/invoices", faktura(s, xml), dostep);
}

json KlientKsef::stanFaktury(const std::string& dostep, const std::string& sesja, const std::string& numer) {
  json j;
  for (int i = 0; i < 20; ++i) {
    j = get("/sessions/" + sesja + "/invoices/" + numer, dostep).j();
    if (j["status"]["code"] != 150) break;
  }
  return j;
}

std::string dzis() { return dataPolska(terazMs()); }

std::string fakturaFa3(const std::string& nipSprzedawcy, const std::string& numer, const std::string& nipNabywcy,
                       const std::string& data) {
  return R"~(<?xml version="1.0" encoding="UTF-8"?>
<Faktura xmlns="http://crd.gov.pl/wzor/2025/06/25/13775/">
  <Naglowek>
    <KodFormularza kodSystemowy="FA (3)" wersjaSchemy="1-0E">FA</KodFormularza>
    <WariantFormularza>3</WariantFormularza>
    <DataWytworzeniaFa>2025-09-01T00:00:00Z</DataWytworzeniaFa>
    <SystemInfo>Ksiegi</SystemInfo>
  </Naglowek>
  <Podmiot1>
    <DaneIdentyfikacyjne><NIP>)~" +
         nipSprzedawcy + R"~(</NIP><Nazwa>Sprzedawca &amp; Syn</Nazwa></DaneIdentyfikacyjne>
    <Adres><KodKraju>PL</KodKraju><AdresL1>ul. Prosta 1, 00-001 Warszawa</AdresL1></Adres>
  </Podmiot1>
  <Podmiot2>
    <DaneIdentyfikacyjne><NIP>)~" +
         nipNabywcy + R"~(</NIP><Nazwa>Nabywca</Nazwa></DaneIdentyfikacyjne>
    <JST>2</JST>
    <GV>2</GV>
  </Podmiot2>
  <Fa>
    <KodWaluty>PLN</KodWaluty>
    <P_1>)~" + (data.empty() ? dzis() : data) +
         R"~(</P_1>
    <P_2>)~" + numer +
         R"~(</P_2>
    <P_13_1>100.00</P_13_1>
    <P_14_1>23.00</P_14_1>
    <P_13_2>10.50</P_13_2>
    <P_14_2>0.84</P_14_2>
    <P_15>134.34</P_15>
    <Adnotacje>
      <P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A>
      <Zwolnienie><P_19N>1</P_19N></Zwolnienie>
      <NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>
      <P_23>2</P_23>
      <PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy>
    </Adnotacje>
    <RodzajFaktury>VAT</RodzajFaktury>
    <FaWiersz>
      <NrWierszaFa>1</NrWierszaFa><P_7>Usługa</P_7><P_8A>szt</P_8A><P_8B>1</P_8B>
      <P_9A>100.00</P_9A><P_11>100.00</P_11><P_12>23</P_12>
    </FaWiersz>
    <FaWiersz>
      <NrWierszaFa>2</NrWierszaFa><P_7>Książka</P_7><P_8A>szt</P_8A><P_8B>1</P_8B>
      <P_9A>10.50</P_9A><P_11>10.50</P_11><P_12>8</P_12>
    </FaWiersz>
  </Fa>
</Faktura>
)~";
}

CertyfikatTestowy certyfikatOsoby(const std::string& nip) {
  // An elliptic key: made at once, where an RSA key of 2048 bits takes a noticeable while.
  EVP_PKEY* k = EVP_EC_gen("P-256");
  std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), X509_free);
  X509_set_version(x.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 7);
  X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x.get()), 86400);
  X509_NAME* n = X509_get_subject_name(x.get());
  auto dodaj = [&](const char* pole, const std::string& v) {
    X509_NAME_add_entry_by_txt(n, pole, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.c_str()), -1, -1, 0);
  };
  dodaj("GN", "Jan");
  dodaj("SN", "Kowalski");
  dodaj("serialNumber", "TINPL-" + nip);
  dodaj("CN", "Jan Kowalski");
  dodaj("C", "PL");
  X509_set_issuer_name(x.get(), n);
  X509_set_pubkey(x.get(), k);
  X509_sign(x.get(), k, EVP_sha256());
  CertyfikatTestowy c;
  unsigned char* der = nullptr;
  const int dl = i2d_X509(x.get(), &der);
  c.der.assign(reinterpret_cast<char*>(der), static_cast<std::size_t>(dl));
  OPENSSL_free(der);
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(b, k, nullptr, nullptr, 0, nullptr, nullptr);
  char* dane = nullptr;
  const long ile = BIO_get_mem_data(b, &dane);
  c.kluczPem.assign(dane, static_cast<std::size_t>(ile));
  BIO_free(b);
  EVP_PKEY_free(k);
  return c;
}

std::string podpisanyWniosek(const std::string& challenge, const std::string& nip, const CertyfikatTestowy& c,
                             bool zWlasciwosciami) {
  const std::string referencjaWlasciwosci =
      zWlasciwosciami ? R"~(<ds:Reference URI="#Wlasciwosci" Type="http://uri.etsi.org/01903#SignedProperties">
          <ds:Transforms><ds:Transform Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/></ds:Transforms>
          <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue></ds:DigestValue>
        </ds:Reference>)~"
                      : "";
  const std::string xml = R"~(<?xml version="1.0" encoding="utf-8"?>
<AuthTokenRequest xmlns="http://ksef.mf.gov.pl/auth/token/2.0">
  <Challenge>)~" + challenge + R"~(</Challenge>
  <ContextIdentifier><Nip>)~" + nip +
                          R"~(</Nip></ContextIdentifier>
  <SubjectIdentifierType>certificateSubject</SubjectIdentifierType>
  <ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#" Id="Podpis">
    <ds:SignedInfo>
      <ds:CanonicalizationMethod Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
      <ds:SignatureMethod Algorithm="http://www.w3.org/2001/04/xmldsig-more#ecdsa-sha256"/>
      <ds:Reference URI="">
        <ds:Transforms>
          <ds:Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
          <ds:Transform Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
        </ds:Transforms>
        <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue></ds:DigestValue>
      </ds:Reference>
      )~" + referencjaWlasciwosci +
                          R"~(
    </ds:SignedInfo>
    <ds:SignatureValue></ds:SignatureValue>
    <ds:KeyInfo><ds:X509Data><ds:X509Certificate>)~" +
                          base64(c.der) + R"~(</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    <ds:Object>
      <xades:QualifyingProperties xmlns:xades="http://uri.etsi.org/01903/v1.3.2#" Target="#Podpis">
        <xades:SignedProperties Id="Wlasciwosci">
          <xades:SignedSignatureProperties>
            <xades:SigningTime>)~" + dataCzasUtc(terazMs()) +
                          R"~(</xades:SigningTime>
            <xades:SigningCertificateV2><xades:Cert><xades:CertDigest>
              <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
              <ds:DigestValue>)~" + base64(sha256(c.der)) +
                          R"~(</ds:DigestValue>
            </xades:CertDigest></xades:Cert></xades:SigningCertificateV2>
          </xades:SignedSignatureProperties>
        </xades:SignedProperties>
      </xades:QualifyingProperties>
    </ds:Object>
  </ds:Signature>
</AuthTokenRequest>
)~";
  xmlDocPtr dok = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "wniosek.xml", nullptr, XML_PARSE_NONET);
  static const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), nullptr};
  xmlSecAddIDs(dok, xmlDocGetRootElement(dok), ids);
  xmlNodePtr podpis = xmlSecFindNode(xmlDocGetRootElement(dok), xmlSecNodeSignature, xmlSecDSigNs);
  xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(c.kluczPem.data()),
                                              static_cast<xmlSecSize>(c.kluczPem.size()), xmlSecKeyDataFormatPem,
                                              nullptr, nullptr, nullptr);
  if (!ctx->signKey || xmlSecDSigCtxSign(ctx, podpis) < 0) throw std::runtime_error("podpis XAdES");
  xmlSecDSigCtxDestroy(ctx);
  xmlChar* bufor = nullptr;
  int dl = 0;
  xmlDocDumpMemoryEnc(dok, &bufor, &dl, "UTF-8");
  std::string w(reinterpret_cast<char*>(bufor), static_cast<std::size_t>(dl));
  xmlFree(bufor);
  xmlFreeDoc(dok);
  return w;
}

void przygotujXmlTestow() {
  static std::once_flag raz;
  std::call_once(raz, [] {
    std::error_code ec;
    const auto ja = std::filesystem::read_symlink("/proc/self/exe", ec);
    przygotujXml(ja.parent_path() / "dane" / "ksef-symulator");
  });
}
