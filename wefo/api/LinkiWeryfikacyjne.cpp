#include "LinkiWeryfikacyjne.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

#include "platform/krypto/Krypto.h"
#include "platform/runtime/Blad.h"
#include "wefo/Wefo.h"

namespace wefo2 {

namespace {
template <typename T, void (*F)(T*)>
struct Zwolnij {
  void operator()(T* p) const { F(p); }
};
using Bio = std::unique_ptr<BIO, Zwolnij<BIO, BIO_free_all>>;
using Klucz = std::unique_ptr<EVP_PKEY, Zwolnij<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Zwolnij<X509, X509_free>>;
using Kontekst = std::unique_ptr<EVP_MD_CTX, Zwolnij<EVP_MD_CTX, EVP_MD_CTX_free>>;
using Podpis = std::unique_ptr<ECDSA_SIG, Zwolnij<ECDSA_SIG, ECDSA_SIG_free>>;

Bio pamiec(const std::string& s) { return Bio(BIO_new_mem_buf(s.data(), static_cast<int>(s.size()))); }

bool nip(const std::string& n) { return n.size() == 10 && n.find_first_not_of("0123456789") == std::string::npos; }

// The hash as Base64URL without padding; it must be the 32 bytes of a SHA-256.
std::string skrotUrl(const std::string& skrot) {
  std::string s = skrot;
  for (auto& c : s) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (s.size() % 4) s += '=';
  auto b = krypto::ZBase64(s);
  if (!b || b->size() != 32) throw BladWykonania("Nieprawidłowy skrót faktury: \"" + skrot + "\".");
  return Base64Url(*b);
}

Cert czytajCertyfikat(const std::string& c) {
  Cert x(PEM_read_bio_X509(pamiec(c).get(), nullptr, nullptr, nullptr));
  if (!x) {
    auto p = reinterpret_cast<const unsigned char*>(c.data());
    x.reset(d2i_X509(nullptr, &p, static_cast<long>(c.size())));
  }
  if (!x) throw BladWykonania("Plik certyfikatu nie zawiera certyfikatu X.509.");
  return x;
}

int haslo(char* buf, int rozmiar, int, void* u) {
  const auto* h = static_cast<const std::string*>(u);
  int n = static_cast<int>(std::min<size_t>(h->size(), static_cast<size_t>(rozmiar)));
  std::copy_n(h->data(), n, buf);
  return n;
}

std::string podpisz(EVP_PKEY* k, const std::string& dane) {
  Kontekst ctx(EVP_MD_CTX_new());
  EVP_PKEY_CTX* pctx = nullptr;
  const bool rsa = EVP_PKEY_is_a(k, "RSA");
  if (rsa && EVP_PKEY_get_bits(k) < 2048) throw BladWykonania("Klucz RSA certyfikatu offline musi mieć co najmniej 2048 bitów.");
  if (!rsa && !(EVP_PKEY_is_a(k, "EC") && EVP_PKEY_get_bits(k) == 256))
    throw BladWykonania("Klucz certyfikatu offline musi być kluczem RSA albo ECDSA na krzywej P-256.");
  if (EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha256(), nullptr, k) != 1) throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  if (rsa && (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) != 1 || EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) != 1 ||
              EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, 32) != 1))
    throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  size_t n = 0;
  auto d = reinterpret_cast<const unsigned char*>(dane.data());
  if (EVP_DigestSign(ctx.get(), nullptr, &n, d, dane.size()) != 1) throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  std::string w(n, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(w.data()), &n, d, dane.size()) != 1)
    throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  w.resize(n);
  if (rsa) return w;
  // ECDSA comes as DER; the link carries the fixed-length r||s.
  auto p = reinterpret_cast<const unsigned char*>(w.data());
  Podpis s(d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(w.size())));
  if (!s) throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  std::string rs(64, '\0');
  BN_bn2binpad(ECDSA_SIG_get0_r(s.get()), reinterpret_cast<unsigned char*>(rs.data()), 32);
  BN_bn2binpad(ECDSA_SIG_get0_s(s.get()), reinterpret_cast<unsigned char*>(rs.data()) + 32, 32);
  return rs;
}
}  // namespace

std::string HostKodowQr(const std::string& srodowisko) {
  if (srodowisko == HostTestuWefo) return "qr-test.ksef.mf.gov.pl";
  if (srodowisko == HostDemoWefo) return "qr-demo.ksef.mf.gov.pl";
  return "qr.ksef.mf.gov.pl";
}

std::string Base64Url(std::string_view bajty) {
  std::string s = krypto::Base64(bajty);
  while (!s.empty() && s.back() == '=') s.pop_back();
  for (auto& c : s) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return s;
}

std::string LinkFaktury(const std::string& hostQr, const std::string& nipSprzedawcy, const std::string& data, const std::string& skrot) {
  if (!nip(nipSprzedawcy)) throw BladWykonania("Nieprawidłowy NIP sprzedawcy: \"" + nipSprzedawcy + "\".");
  if (data.size() != 10 || data[2] != '-' || data[5] != '-' || Data::ctod(data.substr(0, 2) + "." + data.substr(3, 2) + "." + data.substr(6)).pusta())
    throw BladWykonania("Nieprawidłowa data wystawienia faktury: \"" + data + "\".");
  return "https://" + hostQr + "/invoice/" + nipSprzedawcy + "/" + data + "/" + skrotUrl(skrot);
}

std::string LinkCertyfikatu(const std::string& hostQr, const std::string& kontekstNip, const std::string& nipSprzedawcy,
                            const std::string& certyfikat, const std::string& klucz, const std::string& haslo_,
                            const std::string& skrot) {
  if (!nip(kontekstNip)) throw BladWykonania("Nieprawidłowy identyfikator kontekstu: \"" + kontekstNip + "\".");
  if (!nip(nipSprzedawcy)) throw BladWykonania("Nieprawidłowy NIP sprzedawcy: \"" + nipSprzedawcy + "\".");
  const std::string h = skrotUrl(skrot);
  Cert x = czytajCertyfikat(certyfikat);
  std::string hs = haslo_;
  Klucz k(PEM_read_bio_PrivateKey(pamiec(klucz).get(), nullptr, haslo, &hs));
  if (!k) throw BladWykonania("Nie można odczytać klucza prywatnego: błędne hasło albo plik nie zawiera klucza.");
  if (X509_check_private_key(x.get(), k.get()) != 1) throw BladWykonania("Klucz prywatny nie pasuje do certyfikatu.");
  const ASN1_INTEGER* nr = X509_get0_serialNumber(x.get());
  std::string numer = krypto::Hex(std::string(reinterpret_cast<const char*>(nr->data), static_cast<size_t>(nr->length)));
  for (auto& c : numer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string link = hostQr + "/certificate/Nip/" + kontekstNip + "/" + nipSprzedawcy + "/" + numer + "/" + h;
  return "https://" + link + "/" + Base64Url(podpisz(k.get(), link));
}

}  // namespace wefo2
