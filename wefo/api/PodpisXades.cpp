/*
 * Signs an authentication request with a certificate's key and returns it as XML with an enveloped
 * XAdES signature. The certificate and key are read and matched with OpenSSL, a signature template
 * with empty digests is inserted as text before the closing root tag, and xmlsec computes the
 * values inside the parsed document. The steps depend on one another: the library must be started
 * first, the template needs the key type and the certificate's bytes, and the Id attributes must
 * be registered before signing. Failures are thrown as std::runtime_error with a message for the
 * user.
 */
#include "PodpisXades.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "SilnikWefo2.h"
#include "platform/krypto/Krypto.h"

namespace wefo2::silnik {

namespace {
// A deleter with the library's release function fixed at compile time, so the smart pointers stay
// as small as plain ones and free their object on an exception as well.
template <class T, void (*F)(T*)>
struct Zwolnij {
  void operator()(T* p) const { F(p); }
};
using X509Ptr = std::unique_ptr<X509, Zwolnij<X509, X509_free>>;
using KluczPtr = std::unique_ptr<EVP_PKEY, Zwolnij<EVP_PKEY, EVP_PKEY_free>>;
using BioPtr = std::unique_ptr<BIO, Zwolnij<BIO, BIO_free_all>>;

// Tries PEM first and then DER, and returns null when neither fits. d2i_X509 moves the pointer it
// is given, hence the separate p.
X509Ptr czytajCertyfikat(const std::string& dane) {
  BioPtr b(BIO_new_mem_buf(dane.data(), static_cast<int>(dane.size())));
  X509Ptr x(PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr));
  if (x) return x;
  const auto* p = reinterpret_cast<const unsigned char*>(dane.data());
  return X509Ptr(d2i_X509(nullptr, &p, static_cast<long>(dane.size())));
}

// Password callback for OpenSSL: copies at most rozmiar bytes and returns the count, with no
// terminating zero. Without a callback OpenSSL would read the user pointer as a C string, but here
// it points to a std::string.
int haslo(char* buf, int rozmiar, int, void* u) {
  const auto* h = static_cast<const std::string*>(u);
  int n = std::min<int>(rozmiar, static_cast<int>(h->size()));
  std::copy_n(h->data(), n, buf);
  return n;
}

std::string czasUtc() {
  std::time_t t = std::time(nullptr);
  std::tm u{};
  gmtime_r(&t, &u);
  char b[32];
  std::strftime(b, sizeof b, "%Y-%m-%dT%H:%M:%SZ", &u);
  return b;
}

// Starts the libraries once for the process, libxml2 before xmlsec and xmlsec before its crypto
// part. If the start throws, call_once does not count it as done and the next signature tries
// again.
void przygotuj() {
  static std::once_flag raz;
  std::call_once(raz, [] {
    xmlInitParser();
    if (xmlSecInit() < 0 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
      throw std::runtime_error("Nie można uruchomić biblioteki podpisu XML.");
    // Stops xmlsec from printing its errors to stderr; failures show through return values.
    xmlSecErrorsDefaultCallbackEnableOutput(0);
  });
}
}  // namespace

std::string PodpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                const std::string& hasloKlucza) {
  przygotuj();
  X509Ptr cert = czytajCertyfikat(certyfikat);
  if (!cert) throw std::runtime_error("Plik certyfikatu nie zawiera certyfikatu X.509.");
  std::string h = hasloKlucza;
  BioPtr b(BIO_new_mem_buf(kluczPem.data(), static_cast<int>(kluczPem.size())));
  KluczPtr klucz(PEM_read_bio_PrivateKey(b.get(), nullptr, haslo, &h));
  if (!klucz) throw std::runtime_error("Nie można otworzyć klucza prywatnego: nieprawidłowe hasło albo nieczytelny plik klucza.");
  // A key from another pair would still produce a signature, but one that cannot be verified with
  // the certificate enclosed in it.
  if (X509_check_private_key(cert.get(), klucz.get()) != 1)
    throw std::runtime_error("Klucz prywatny nie pasuje do certyfikatu.");
  std::string algorytm;
  // The method named in the template must suit the key, or xmlsec cannot sign with it.
  switch (EVP_PKEY_get_base_id(klucz.get())) {
    case EVP_PKEY_RSA: algorytm = "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"; break;
    case EVP_PKEY_EC: algorytm = "http://www.w3.org/2001/04/xmldsig-more#ecdsa-sha256"; break;
    default: throw std::runtime_error("Nieobsługiwany rodzaj klucza prywatnego (wymagany RSA albo EC).");
  }
  // With a null pointer i2d_X509 allocates the buffer itself, so it is released with OPENSSL_free
  // after the copy. The same DER bytes go into KeyInfo and into the certificate digest, which
  // therefore agree.
  unsigned char* derP = nullptr;
  int dl = i2d_X509(cert.get(), &derP);
  if (dl <= 0) throw std::runtime_error("Nie można odczytać certyfikatu.");
  std::string der(reinterpret_cast<char*>(derP), static_cast<size_t>(dl));
  OPENSSL_free(derP);
  // The key for xmlsec unencrypted in memory only, never on disk.
  BioPtr jawny(BIO_new(BIO_s_mem()));
  PEM_write_bio_PrivateKey(jawny.get(), klucz.get(), nullptr, nullptr, 0, nullptr, nullptr);
  // This points into the memory of jawny and is not a copy, so jawny must live until the key is
  // loaded below.
  char* pem = nullptr;
  long pemDl = BIO_get_mem_data(jawny.get(), &pem);

  // Two references are signed: URI="" is the whole request without the signature itself, and
  // "#Wlasciwosci" is the block with the signing time and certificate digest. The names have to
  // match in pairs: "Podpis" with Target, "Wlasciwosci" with its reference. The empty DigestValue
  // and SignatureValue elements are filled in when signing. Line breaks and indents inside the
  // signed elements count as content, so the result must not be reformatted afterwards.
  const std::string podpis = R"~(<ds:Signature xmlns:ds="http://www.w3.org/2000/09/xmldsig#" Id="Podpis">
    <ds:SignedInfo>
      <ds:CanonicalizationMethod Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
      <ds:SignatureMethod Algorithm=")~" + algorytm + R"~("/>
      <ds:Reference URI="">
        <ds:Transforms>
          <ds:Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
          <ds:Transform Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/>
        </ds:Transforms>
        <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue></ds:DigestValue>
      </ds:Reference>
      <ds:Reference URI="#Wlasciwosci" Type="http://uri.etsi.org/01903#SignedProperties">
        <ds:Transforms><ds:Transform Algorithm="http://www.w3.org/2001/10/xml-exc-c14n#"/></ds:Transforms>
        <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/><ds:DigestValue></ds:DigestValue>
      </ds:Reference>
    </ds:SignedInfo>
    <ds:SignatureValue></ds:SignatureValue>
    <ds:KeyInfo><ds:X509Data><ds:X509Certificate>)~" + krypto::Base64(der) + R"~(</ds:X509Certificate></ds:X509Data></ds:KeyInfo>
    <ds:Object>
      <xades:QualifyingProperties xmlns:xades="http://uri.etsi.org/01903/v1.3.2#" Target="#Podpis">
        <xades:SignedProperties Id="Wlasciwosci">
          <xades:SignedSignatureProperties>
            <xades:SigningTime>)~" + czasUtc() + R"~(</xades:SigningTime>
            <xades:SigningCertificateV2><xades:Cert><xades:CertDigest>
              <ds:DigestMethod Algorithm="http://www.w3.org/2001/04/xmlenc#sha256"/>
              <ds:DigestValue>)~" + krypto::Base64(krypto::Sha256(der)) + R"~(</ds:DigestValue>
            </xades:CertDigest></xades:Cert></xades:SigningCertificateV2>
          </xades:SignedSignatureProperties>
        </xades:SignedProperties>
      </xades:QualifyingProperties>
    </ds:Object>
  </ds:Signature>
)~";
  const std::string koniec = "</AuthTokenRequest>";
  // The last closing tag is the root's, so the signature becomes its last child. A root written
  // with a namespace prefix is not found and the request is refused.
  auto p = xml.rfind(koniec);
  if (p == std::string::npos) throw std::runtime_error("Nieprawidłowy wniosek uwierzytelnienia.");
  const std::string calosc = xml.substr(0, p) + podpis + xml.substr(p);

  // Parsing may not fetch anything from the network.
  std::unique_ptr<xmlDoc, Zwolnij<xmlDoc, xmlFreeDoc>> dok(
      xmlReadMemory(calosc.data(), static_cast<int>(calosc.size()), "wniosek.xml", nullptr, XML_PARSE_NONET));
  if (!dok) throw std::runtime_error("Nieprawidłowy wniosek uwierzytelnienia.");
  // Without a DTD libxml2 does not know that Id attributes are identifiers. Unless they are
  // registered here, the reference "#Wlasciwosci" finds no element and signing fails.
  static const xmlChar* ids[] = {reinterpret_cast<const xmlChar*>("Id"), nullptr};
  xmlSecAddIDs(dok.get(), xmlDocGetRootElement(dok.get()), ids);
  // Takes the first signature in the document, so the request passed in must not contain one
  // already.
  xmlNodePtr wezel = xmlSecFindNode(xmlDocGetRootElement(dok.get()), xmlSecNodeSignature, xmlSecDSigNs);
  std::unique_ptr<xmlSecDSigCtx, Zwolnij<xmlSecDSigCtx, xmlSecDSigCtxDestroy>> ctx(xmlSecDSigCtxCreate(nullptr));
  // The context takes over the key and frees it when it is destroyed.
  ctx->signKey = xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pem), static_cast<xmlSecSize>(pemDl),
                                              xmlSecKeyDataFormatPem, nullptr, nullptr, nullptr);
  // Computes both digests first, then signs SignedInfo, which contains them, and writes the values
  // into the document's nodes.
  if (!ctx->signKey || xmlSecDSigCtxSign(ctx.get(), wezel) < 0) throw std::runtime_error("Nie udało się podpisać wniosku.");
  xmlChar* bufor = nullptr;
  int n = 0;
  // Written without added formatting, since new whitespace would break the digests. The buffer
  // comes from libxml2 and goes back through xmlFree.
  xmlDocDumpMemoryEnc(dok.get(), &bufor, &n, "UTF-8");
  std::string w(reinterpret_cast<char*>(bufor), static_cast<size_t>(n));
  xmlFree(bufor);
  return w;
}

}  // namespace wefo2::silnik
