// The OpenSSL library's side: every call into OpenSSL the programs make.
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>

#include "SilnikKrypto.h"

namespace krypto {
namespace {

// Implements the crypto engine interface on OpenSSL's EVP, PEM and X.509 calls, working only on
// bytes handed in and out. Small helpers at the top turn views into BIOs, certificates and keys,
// held in unique_ptr types whose deleters are built from the template below, so a throw or early
// return still frees them. The engine class then runs one operation per method, each with its own
// context. Failures of an operation leave through one throwing helper, while input that is merely
// not the expected kind often comes back as nullopt. Both routes empty OpenSSL's error queue where
// it may hold something. The only entry from outside is the C function at the end, which hands out
// a single shared engine.
template <class T, void (*F)(T*)>
struct Zwolnij {
  // The freeing function is a template argument, so the deleter holds no data. It must return
  // void, which is why the BIO type uses BIO_free_all and not BIO_free, which returns int.
  // unique_ptr never calls it for null.
  void operator()(T* p) const { F(p); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, Zwolnij<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using Klucz = std::unique_ptr<EVP_PKEY, Zwolnij<EVP_PKEY, EVP_PKEY_free>>;
using KluczCtx = std::unique_ptr<EVP_PKEY_CTX, Zwolnij<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Bio = std::unique_ptr<BIO, Zwolnij<BIO, BIO_free_all>>;
using Cert = std::unique_ptr<X509, Zwolnij<X509, X509_free>>;
using SkrotCtx = std::unique_ptr<EVP_MD_CTX, Zwolnij<EVP_MD_CTX, EVP_MD_CTX_free>>;
using PodpisEcdsa = std::unique_ptr<ECDSA_SIG, Zwolnij<ECDSA_SIG, ECDSA_SIG_free>>;

// OpenSSL wants unsigned char pointers. This overload serves input; the one below gives a writable
// pointer into a string that must already have its full size.
const unsigned char* u(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* u(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

// Empties the thread's OpenSSL error queue before throwing, so that a later call doesn't find an
// old error there. Because it never returns, callers can go on after their check without an else
// branch.
[[noreturn]] void blad(const std::string& co) {
  ERR_clear_error();
  throw BladKrypto(co);
}

// The cipher calls take bare pointers and read as many bytes as the cipher needs, so a shorter key
// or IV would be read past its end. This must therefore run before the init call. The IV length is
// 16 for CBC and 12 for GCM.
void sprawdzKlucz(std::string_view klucz, std::string_view iv, size_t dlugoscIv) {
  if (klucz.size() != 32) blad("Klucz AES-256 musi mieć 32 bajty.");
  if (iv.size() != dlugoscIv) blad("Wektor początkowy AES musi mieć " + std::to_string(dlugoscIv) + " bajtów.");
}

// The BIO reads the caller's memory in place without copying it, so the bytes behind the view must
// outlive the BIO.
Bio bioZ(std::string_view s) {
  Bio b(BIO_new_mem_buf(s.data(), static_cast<int>(s.size())));
  if (!b) blad("Brak pamięci na klucz.");
  return b;
}

// Runs a writer on a memory BIO and returns what it wrote. The writer must return 1 for success,
// as the PEM_write_bio functions do.
template <class F>
std::string doPem(F zapisz) {
  Bio b(BIO_new(BIO_s_mem()));
  if (!b || zapisz(b.get()) != 1) blad("Brak pamięci na klucz.");
  char* d = nullptr;
  // The pointer obtained here belongs to the BIO, so the text is copied out before the BIO is
  // freed on return.
  const long n = BIO_get_mem_data(b.get(), &d);
  return std::string(d, static_cast<size_t>(n));
}

bool bialy(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The one PEM block the text is, with nothing but white space around it.
struct BlokPem {
  // The label is the text between "BEGIN " and the closing dashes, the header holds the lines
  // before the Base64 body (empty in an ordinary block), and the last field is the decoded body.
  std::string etykieta, naglowek, der;
};
std::optional<BlokPem> jedenBlokPem(std::string_view t) {
  size_t a = 0;
  while (a < t.size() && bialy(t[a])) ++a;
  // PEM_read_bio would skip over leading text to find a block; this prefix test is what turns away
  // a file with notes in front of it.
  if (t.substr(a).rfind("-----BEGIN ", 0) != 0) return std::nullopt;
  Bio b = bioZ(t.substr(a));
  char* nazwa = nullptr;
  char* naglowek = nullptr;
  unsigned char* dane = nullptr;
  long n = 0;
  if (PEM_read_bio(b.get(), &nazwa, &naglowek, &dane, &n) != 1) {
    ERR_clear_error();
    return std::nullopt;
  }
  // OpenSSL allocated the three buffers, so they are copied into strings first and then released
  // with its own free function.
  BlokPem w{nazwa, naglowek, std::string(reinterpret_cast<char*>(dane), static_cast<size_t>(n))};
  OPENSSL_free(nazwa);
  OPENSSL_free(naglowek);
  OPENSSL_free(dane);
  char r[256];
  // The reader stops after the END line and leaves the rest in the BIO. The rest is read in pieces
  // of up to 256 bytes, and anything other than white space, such as a second block, rejects the
  // whole text.
  for (int m; (m = BIO_read(b.get(), r, sizeof r)) > 0;)
    if (!std::all_of(r, r + m, bialy)) return std::nullopt;
  return w;
}

// DER bytes that are one whole structure with nothing after it.
bool jednaStruktura(std::string_view der) {
  const unsigned char* p = u(der);
  long dlugosc = 0;
  int znacznik = 0, klasa = 0;
  // ASN1_get_object moves p past the tag and length bytes and reports the content length. For 30
  // 03 02 01 05 the header takes 2 bytes and the content 3, which makes 5, the whole size; one
  // more byte at the end would make the comparison below fail. Empty input counts as malformed.
  const int r = ASN1_get_object(&p, &dlugosc, &znacznik, &klasa, static_cast<long>(der.size()));
  ERR_clear_error();
  if ((r & 0x80) || (r & 0x01)) return false;  // malformed, or of no stated length
  return static_cast<size_t>(p - u(der)) + static_cast<size_t>(dlugosc) == der.size();
}

// A certificate as PEM or, failing that, DER.
Cert certyfikat(std::string_view t) {
  Cert c(PEM_read_bio_X509(bioZ(t).get(), nullptr, nullptr, nullptr));
  if (!c) {
    const unsigned char* p = u(t);
    // d2i_X509 advances the pointer it is given, hence the separate p. It doesn't mind bytes after
    // the certificate, so callers that need exactly one certificate check that themselves.
    c.reset(d2i_X509(nullptr, &p, static_cast<long>(t.size())));
  }
  // A DER certificate gets here after a failed PEM attempt, so the queue can hold an error even on
  // success. The result may be null, and callers must test it.
  ERR_clear_error();
  return c;
}

// The password handed over as it is, also when empty: OpenSSL never asks for one on the terminal.
int podajHaslo(char* buf, int rozmiar, int, void* haslo) {
  // OpenSSL passes the last argument of the PEM call through untouched, so that argument must be
  // the address of a string_view that lives until the call ends.
  const auto* h = static_cast<const std::string_view*>(haslo);
  // OpenSSL's buffer has a fixed size, so no more than that many bytes are copied. The count
  // returned is the password's length, as no terminating zero is written.
  int n = static_cast<int>(std::min<size_t>(h->size(), static_cast<size_t>(rozmiar)));
  std::copy_n(h->data(), n, buf);
  return n;
}

// Never returns null: a key that can't be read throws with the given message. The RSA decryption
// passes its own text, the other callers use the default.
Klucz kluczPrywatny(std::string_view pem, std::string_view haslo,
                    const char* gdyNie = "Nie można odczytać klucza prywatnego: błędne hasło albo plik nie zawiera klucza.") {
  Klucz k(PEM_read_bio_PrivateKey(bioZ(pem).get(), nullptr, podajHaslo, &haslo));
  if (!k) blad(gdyNie);
  return k;
}

std::string nazwa(const X509_NAME* n) {
  Bio b(BIO_new(BIO_s_mem()));
  // The RFC 2253 form would escape every byte above 127, turning "Ł" into \C5\81. Clearing that
  // flag keeps such letters as readable UTF-8.
  X509_NAME_print_ex(b.get(), n, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* d = nullptr;
  long len = BIO_get_mem_data(b.get(), &d);
  return std::string(d, static_cast<size_t>(len));
}

Data data(const ASN1_TIME* t) {
  struct tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return Data();
  // struct tm counts years from 1900 and months from 0, so January 2025 arrives as 125 and 0 and
  // becomes 2025 and 1. The time of day is dropped. A missing or unreadable time, or a date that
  // can't be formed, gives a default Data.
  return Data::utworz(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).value_or(Data());
}

// AES-256-CBC with PKCS#7 padding, one way or the other (szyfruj: 1 enciphers, 0 deciphers).
std::string aesCbc(std::string_view klucz, std::string_view iv, std::string_view dane, int szyfruj, const char* gdyNie) {
  sprawdzKlucz(klucz, iv, 16);
  Ctx c(EVP_CIPHER_CTX_new());
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 5 bytes become 16, and 16 become 32.
  // Update writes n1 bytes, Final appends n2 right after them, and the resize cuts the buffer to
  // their sum.
  std::string w(dane.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  if (!c || !EVP_CipherInit_ex(c.get(), EVP_aes_256_cbc(), nullptr, u(klucz), u(iv), szyfruj) ||
      !EVP_CipherUpdate(c.get(), u(w), &n1, u(dane), static_cast<int>(dane.size())) || !EVP_CipherFinal_ex(c.get(), u(w) + n1, &n2))
    blad(gdyNie);
  w.resize(static_cast<size_t>(n1 + n2));
  return w;
}

// Whoever holds the cipher text must not learn from the message why it failed.
constexpr const char* kNieudaneRsa = "Nie udało się odszyfrować danych kluczem prywatnym.";

// Has no fields, so nothing carries over from one call to the next and one instance can serve
// every caller.
class OpenSSL final : public SilnikKrypto {
 public:
  std::string sha256(std::string_view dane) override {
    std::string w(32, '\0');
    unsigned int n = 0;
    if (!EVP_Digest(dane.data(), dane.size(), u(w), &n, EVP_sha256(), nullptr) || n != 32) blad("Nie udało się obliczyć skrótu SHA-256.");
    return w;
  }

  std::string losoweBajty(size_t ile) override {
    std::string w(ile, '\0');
    // A request for zero bytes gives an empty string without asking the generator.
    if (ile && RAND_bytes(u(w), static_cast<int>(ile)) != 1) blad("Generator liczb losowych systemu nie odpowiada.");
    return w;
  }

  std::string aesCbcSzyfruj(std::string_view klucz, std::string_view iv, std::string_view jawny) override {
    return aesCbc(klucz, iv, jawny, 1, "Nie udało się zaszyfrować danych (AES-256-CBC).");
  }

  std::string aesCbcDeszyfruj(std::string_view klucz, std::string_view iv, std::string_view szyfr) override {
    return aesCbc(klucz, iv, szyfr, 0, "Nie udało się odszyfrować danych (AES-256-CBC): zły klucz lub uszkodzone dane.");
  }

  std::string aesGcmSzyfruj(std::string_view klucz, std::string_view jawny, std::string_view aad) override {
    // A new nonce is drawn for each call, because GCM must never use the same nonce twice under
    // one key. It is stored in front of the cipher text, where decryption looks for it.
    std::string nonce = losoweBajty(12);
    sprawdzKlucz(klucz, nonce, 12);
    Ctx c(EVP_CIPHER_CTX_new());
    std::string w = nonce + std::string(jawny.size() + 16, '\0');
    int n = 0, k = 0;
    // The order matters: associated data goes in before the text, and the tag can be fetched only
    // after Final. The call with a null output only authenticates the associated data, and its
    // count goes to k so that n stays the cipher text's length. Five bytes of text give 12 + 5 +
    // 16 = 33.
    if (!c || !EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(klucz), u(nonce)) ||
        (!aad.empty() && !EVP_EncryptUpdate(c.get(), nullptr, &k, u(aad), static_cast<int>(aad.size()))) ||
        !EVP_EncryptUpdate(c.get(), u(w) + 12, &n, u(jawny), static_cast<int>(jawny.size())) ||
        !EVP_EncryptFinal_ex(c.get(), u(w) + 12 + n, &k) ||
        !EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, 16, u(w) + 12 + n))
      blad("Nie udało się zaszyfrować danych (AES-256-GCM).");
    w.resize(12 + static_cast<size_t>(n) + 16);
    return w;
  }

  std::optional<std::string> aesGcmDeszyfruj(std::string_view klucz, std::string_view dane, std::string_view aad) override {
    if (klucz.size() != 32) blad("Klucz AES-256 musi mieć 32 bajty.");
    // 12 bytes of nonce and 16 of tag make 28, the size of a sealed empty text; anything shorter
    // can't be valid. With 33 bytes, the cipher text is the 5 bytes from offset 12 and the tag
    // starts at 17.
    if (dane.size() < 28) return std::nullopt;
    std::string_view nonce = dane.substr(0, 12), szyfr = dane.substr(12, dane.size() - 28);
    // Copied into a string because the ctrl call that sets the tag takes a non-const pointer.
    std::string tag(dane.substr(dane.size() - 16));
    Ctx c(EVP_CIPHER_CTX_new());
    std::string w(szyfr.size() + 16, '\0');
    int n = 0, k = 0;
    // The tag has to be set before Final, which is the step that compares it. Update has already
    // written plain text into w by then, so on failure w is dropped and only nullopt leaves. The
    // associated data must be the same as at sealing.
    if (!c || !EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(klucz), u(nonce)) ||
        (!aad.empty() && !EVP_DecryptUpdate(c.get(), nullptr, &k, u(aad), static_cast<int>(aad.size()))) ||
        !EVP_DecryptUpdate(c.get(), u(w), &n, u(szyfr), static_cast<int>(szyfr.size())) ||
        !EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, 16, u(tag)) || EVP_DecryptFinal_ex(c.get(), u(w) + n, &k) <= 0) {
      ERR_clear_error();
      return std::nullopt;
    }
    w.resize(static_cast<size_t>(n));
    return w;
  }

  std::string rsaOaepSzyfruj(std::string_view kluczPubliczny, std::string_view jawny) override {
    // A PEM public key, or the key of a certificate (PEM or DER).
    Klucz k;
    // A text with a PEM marker but no certificate label is read as a public key; everything else,
    // DER included, is tried as a certificate. If neither works, k stays null and the check below
    // throws.
    if (kluczPubliczny.find("-----BEGIN") != std::string_view::npos && kluczPubliczny.find("CERTIFICATE-----") == std::string_view::npos)
      k.reset(PEM_read_bio_PUBKEY(bioZ(kluczPubliczny).get(), nullptr, nullptr, nullptr));
    else if (Cert c = certyfikat(kluczPubliczny))
      k.reset(X509_get_pubkey(c.get()));
    if (!k || EVP_PKEY_get_base_id(k.get()) != EVP_PKEY_RSA) blad("Klucz publiczny nie jest kluczem RSA lub jest uszkodzony.");
    KluczCtx c(EVP_PKEY_CTX_new(k.get(), nullptr));
    size_t n = 0;
    // With a null output, the call only reports the buffer size needed, which is the modulus
    // length: 256 bytes for a 2048-bit key. Data that is too long shows up only in the second
    // call; OAEP with SHA-256 leaves room for 256 - 2 * 32 - 2 = 190 bytes there.
    if (!c || EVP_PKEY_encrypt_init(c.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(c.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(c.get(), EVP_sha256()) <= 0 || EVP_PKEY_CTX_set_rsa_mgf1_md(c.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_encrypt(c.get(), nullptr, &n, u(jawny), jawny.size()) <= 0)
      blad("Nie udało się zaszyfrować danych kluczem publicznym (RSA-OAEP).");
    std::string w(n, '\0');
    if (EVP_PKEY_encrypt(c.get(), u(w), &n, u(jawny), jawny.size()) <= 0)
      blad("Nie udało się zaszyfrować danych kluczem publicznym (RSA-OAEP): dane są za długie dla tego klucza.");
    w.resize(n);
    return w;
  }

  std::string rsaOaepDeszyfruj(std::string_view kluczPrywatnyPem, std::string_view szyfr, std::string_view haslo) override {
    Klucz k = kluczPrywatny(kluczPrywatnyPem, haslo, "Nie można odczytać klucza prywatnego: plik jest uszkodzony albo hasło jest błędne.");
    KluczCtx c(EVP_PKEY_CTX_new(k.get(), nullptr));
    size_t n = 0;
    if (!c || EVP_PKEY_decrypt_init(c.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(c.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
        EVP_PKEY_CTX_set_rsa_oaep_md(c.get(), EVP_sha256()) <= 0 || EVP_PKEY_CTX_set_rsa_mgf1_md(c.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_decrypt(c.get(), nullptr, &n, u(szyfr), szyfr.size()) <= 0)
      blad(kNieudaneRsa);
    // The size reported first is an upper bound. The second call takes n as the room available and
    // sets it to the real length, to which the string is then cut.
    std::string w(n, '\0');
    if (EVP_PKEY_decrypt(c.get(), u(w), &n, u(szyfr), szyfr.size()) <= 0) blad(kNieudaneRsa);
    w.resize(n);
    return w;
  }

  std::string wyprowadzKlucz(std::string_view sekret, std::string_view sol, std::string_view cel) override {
    KluczCtx c(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    std::string w(32, '\0');
    // HKDF produces as many bytes as n asks for, so the size of w fixes the key at 32 bytes. The
    // same secret, salt and purpose always give the same key.
    size_t n = w.size();
    if (!c || EVP_PKEY_derive_init(c.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(c.get(), EVP_sha256()) <= 0 ||
        EVP_PKEY_CTX_set1_hkdf_salt(c.get(), u(sol), static_cast<int>(sol.size())) <= 0 ||
        EVP_PKEY_CTX_set1_hkdf_key(c.get(), u(sekret), static_cast<int>(sekret.size())) <= 0 ||
        EVP_PKEY_CTX_add1_hkdf_info(c.get(), u(cel), static_cast<int>(cel.size())) <= 0 || EVP_PKEY_derive(c.get(), u(w), &n) <= 0)
      blad("Nie udało się wyprowadzić klucza.");
    return w;
  }

  std::optional<OpisCertyfikatu> opisCertyfikatu(std::string_view tresc) override {
    // Reads leniently, so text around a PEM certificate doesn't matter here, unlike in
    // certyfikatPem.
    Cert c = certyfikat(tresc);
    if (!c) return std::nullopt;
    return OpisCertyfikatu{nazwa(X509_get_subject_name(c.get())), nazwa(X509_get_issuer_name(c.get())),
                           data(X509_get0_notBefore(c.get())), data(X509_get0_notAfter(c.get()))};
  }

  std::optional<std::string> certyfikatPem(std::string_view tresc) override {
    std::string der;
    if (tresc.find("-----BEGIN ") != std::string_view::npos) {
      auto b = jedenBlokPem(tresc);
      if (!b || b->etykieta != "CERTIFICATE" || !b->naglowek.empty()) return std::nullopt;
      der = std::move(b->der);
    } else {
      der = tresc;
    }
    // d2i_X509 below would accept extra bytes after the certificate, so the exact length is
    // checked first, for both PEM and DER input.
    if (!jednaStruktura(der)) return std::nullopt;
    const unsigned char* p = u(std::string_view(der));
    Cert c(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    ERR_clear_error();
    if (!c) return std::nullopt;
    return doPem([&](BIO* b) { return PEM_write_bio_X509(b, c.get()); });
  }

  std::optional<PlikKlucza> plikKlucza(std::string_view tresc) override {
    // Stays empty until one of the branches below has parsed a key.
    std::optional<PlikKlucza> w;
    if (tresc.find("-----BEGIN ") != std::string_view::npos) {
      auto b = jedenBlokPem(tresc);
      if (!b || !jednaStruktura(b->der)) return std::nullopt;
      if (b->etykieta == "ENCRYPTED PRIVATE KEY") {
        // Sealed: its structure read, its content not (that takes the password).
        const unsigned char* p = u(std::string_view(b->der));
        // X509_SIG holds just the algorithm and the enciphered bytes, so it can be parsed and
        // written back as PEM without the password. It has no unique_ptr type here and is freed by
        // hand.
        if (X509_SIG* s = d2i_X509_SIG(nullptr, &p, static_cast<long>(b->der.size()))) {
          w = PlikKlucza{true, doPem([&](BIO* o) { return PEM_write_bio_PKCS8(o, s); })};
          X509_SIG_free(s);
        }
      } else if (b->etykieta == "PRIVATE KEY" || b->etykieta == "RSA PRIVATE KEY" || b->etykieta == "EC PRIVATE KEY") {
        // The older sealing of an RSA or EC key, in its own block: nothing of it readable without the password.
        if (b->naglowek.find("ENCRYPTED") != std::string::npos) {
          w = PlikKlucza{true, std::string(tresc)};
        } else {
          // An empty password is supplied through the callback, so that OpenSSL has no reason to
          // prompt for one.
          std::string_view bezHasla;
          if (Klucz k{PEM_read_bio_PrivateKey(bioZ(tresc).get(), nullptr, podajHaslo, &bezHasla)})
            w = PlikKlucza{false, doPem([&](BIO* o) { return PEM_write_bio_PrivateKey(o, k.get(), nullptr, nullptr, 0, nullptr, nullptr); })};
        }
      }
    } else if (jednaStruktura(tresc)) {
      const unsigned char* p = u(tresc);
      // DER carries no label, so the kind is found by trying: first an open key, then the sealed
      // structure.
      if (Klucz k{d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(tresc.size()))}) {
        w = PlikKlucza{false, doPem([&](BIO* b) { return PEM_write_bio_PrivateKey(b, k.get(), nullptr, nullptr, 0, nullptr, nullptr); })};
      } else {
        // The failed attempt may have moved p, so it is set back to the start.
        p = u(tresc);
        if (X509_SIG* s = d2i_X509_SIG(nullptr, &p, static_cast<long>(tresc.size()))) {
          w = PlikKlucza{true, doPem([&](BIO* b) { return PEM_write_bio_PKCS8(b, s); })};
          X509_SIG_free(s);
        }
      }
    }
    ERR_clear_error();
    return w;
  }

  OpisKluczaCertyfikatu sprawdzKluczCertyfikatu(std::string_view certyfikat_, std::string_view kluczPem, std::string_view haslo) override {
    Cert x = certyfikat(certyfikat_);
    if (!x) blad("Plik certyfikatu nie zawiera certyfikatu X.509.");
    Klucz k = kluczPrywatny(kluczPem, haslo);
    // Compares the public key in the certificate with that of the private key, so a readable key
    // from another pair is refused.
    if (X509_check_private_key(x.get(), k.get()) != 1) blad("Klucz prywatny nie pasuje do certyfikatu.");
    // A get0 pointer still belongs to the certificate, so the serial's bytes are copied into the
    // result while x is alive.
    const ASN1_INTEGER* nr = X509_get0_serialNumber(x.get());
    return OpisKluczaCertyfikatu{std::string(reinterpret_cast<const char*>(nr->data), static_cast<size_t>(nr->length)),
                                 EVP_PKEY_is_a(k.get(), "RSA") ? "RSA" : EVP_PKEY_is_a(k.get(), "EC") ? "EC" : "",
                                 EVP_PKEY_get_bits(k.get())};
  }

  std::string podpiszSha256(std::string_view kluczPem, std::string_view haslo, std::string_view dane) override {
    Klucz k = kluczPrywatny(kluczPem, haslo);
    const bool rsa = EVP_PKEY_is_a(k.get(), "RSA");
    if (!rsa && !EVP_PKEY_is_a(k.get(), "EC")) blad("Klucz prywatny nie jest kluczem RSA ani EC.");
    SkrotCtx ctx(EVP_MD_CTX_new());
    // Filled in by EVP_DigestSignInit and owned by ctx, so it must not be freed here. The RSA
    // padding options are set through it and have to be in place before signing.
    EVP_PKEY_CTX* pctx = nullptr;
    size_t n = 0;
    if (!ctx || EVP_DigestSignInit(ctx.get(), &pctx, EVP_sha256(), nullptr, k.get()) != 1 ||
        (rsa && (EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING) != 1 || EVP_PKEY_CTX_set_rsa_mgf1_md(pctx, EVP_sha256()) != 1 ||
                 EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, 32) != 1)) ||
        EVP_DigestSign(ctx.get(), nullptr, &n, u(dane), dane.size()) != 1)
      blad("Nie udało się podpisać danych kluczem prywatnym.");
    // The first EVP_DigestSign only asked for the largest size. A DER-coded ECDSA signature varies
    // in length and is often shorter, so n is taken again from the second call.
    std::string w(n, '\0');
    if (EVP_DigestSign(ctx.get(), u(w), &n, u(dane), dane.size()) != 1) blad("Nie udało się podpisać danych kluczem prywatnym.");
    w.resize(n);
    if (rsa) return w;
    // ECDSA comes as DER; r and s are given at the key's length instead.
    const unsigned char* p = u(std::string_view(w));
    PodpisEcdsa s(d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(w.size())));
    if (!s) blad("Nie udało się podpisać danych kluczem prywatnym.");
    // Rounds bits up to whole bytes: a 256-bit key gives 32 and a 64-byte result, a 521-bit key
    // gives 66 and 132.
    const int bajty = (EVP_PKEY_get_bits(k.get()) + 7) / 8;
    std::string rs(2 * static_cast<size_t>(bajty), '\0');
    // Each number is padded with leading zeros to the full width, r first and s right after it.
    // Without the padding, a short r would shift s and the reader couldn't tell where to split. A
    // return value other than the width means that the number didn't fit.
    if (BN_bn2binpad(ECDSA_SIG_get0_r(s.get()), u(rs), bajty) != bajty || BN_bn2binpad(ECDSA_SIG_get0_s(s.get()), u(rs) + bajty, bajty) != bajty)
      blad("Nie udało się podpisać danych kluczem prywatnym.");
    return rs;
  }
};

}  // namespace
}  // namespace krypto

// C linkage keeps the symbol's name plain, so it can be looked up in a loaded library. The engine
// is built on the first call and lasts until the program ends; callers get a borrowed pointer, and
// the interface's protected destructor keeps them from deleting it.
extern "C" krypto::SilnikKrypto* ks_silnik_krypto() {
  static krypto::OpenSSL s;
  return &s;
}
