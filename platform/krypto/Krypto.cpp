#include "Krypto.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/runtime/PlikiBazy.h"

namespace krypto {
namespace {

template <class T, void (*F)(T*)>
struct Zwolnij {
  void operator()(T* p) const { F(p); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, Zwolnij<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using Klucz = std::unique_ptr<EVP_PKEY, Zwolnij<EVP_PKEY, EVP_PKEY_free>>;
using KluczCtx = std::unique_ptr<EVP_PKEY_CTX, Zwolnij<EVP_PKEY_CTX, EVP_PKEY_CTX_free>>;
using Bio = std::unique_ptr<BIO, Zwolnij<BIO, BIO_free_all>>;
using Cert = std::unique_ptr<X509, Zwolnij<X509, X509_free>>;

const unsigned char* u(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* u(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

[[noreturn]] void blad(const std::string& co) {
  ERR_clear_error();
  throw BladKrypto(co);
}

void sprawdzKlucz(std::string_view klucz, std::string_view iv, size_t dlugoscIv) {
  if (klucz.size() != 32) blad("Klucz AES-256 musi mieć 32 bajty.");
  if (iv.size() != dlugoscIv) blad("Wektor początkowy AES musi mieć " + std::to_string(dlugoscIv) + " bajtów.");
}

Bio bioZ(std::string_view s) {
  Bio b(BIO_new_mem_buf(s.data(), static_cast<int>(s.size())));
  if (!b) blad("Brak pamięci na klucz.");
  return b;
}

// Whoever holds the cipher text must not learn from the message why it failed.
constexpr const char* kNieudaneRsa = "Nie udało się odszyfrować danych kluczem prywatnym.";

}  // namespace

std::string Sha256(std::string_view dane) {
  std::string w(32, '\0');
  unsigned int n = 0;
  if (!EVP_Digest(dane.data(), dane.size(), u(w), &n, EVP_sha256(), nullptr) || n != 32) blad("Nie udało się obliczyć skrótu SHA-256.");
  return w;
}

std::string Hex(std::string_view bajty) {
  static const char* c = "0123456789abcdef";
  std::string w;
  w.reserve(bajty.size() * 2);
  for (unsigned char b : bajty) {
    w += c[b >> 4];
    w += c[b & 15];
  }
  return w;
}

std::optional<std::string> ZHex(std::string_view t) {
  auto cyfra = [](char z) -> int {
    if (z >= '0' && z <= '9') return z - '0';
    if (z >= 'a' && z <= 'f') return z - 'a' + 10;
    if (z >= 'A' && z <= 'F') return z - 'A' + 10;
    return -1;
  };
  if (t.size() % 2) return std::nullopt;
  std::string w;
  for (size_t i = 0; i < t.size(); i += 2) {
    int a = cyfra(t[i]), b = cyfra(t[i + 1]);
    if (a < 0 || b < 0) return std::nullopt;
    w += static_cast<char>(a * 16 + b);
  }
  return w;
}

std::string Base64(std::string_view bajty) {
  if (bajty.empty()) return "";
  std::string w(4 * ((bajty.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(u(w), u(bajty), static_cast<int>(bajty.size()));
  w.resize(static_cast<size_t>(n));
  return w;
}

std::optional<std::string> ZBase64(std::string_view t) {
  if (t.size() % 4) return std::nullopt;
  if (t.empty()) return std::string();
  // EVP_DecodeBlock is lenient about characters and padding; check the text first.
  size_t pad = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    char z = t[i];
    bool alfabet = (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || (z >= '0' && z <= '9') || z == '+' || z == '/';
    if (z == '=' && i + 2 >= t.size()) {
      ++pad;
      continue;
    }
    if (!alfabet || pad) return std::nullopt;
  }
  std::string w(t.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(u(w), u(t), static_cast<int>(t.size()));
  if (n < 0) return std::nullopt;
  w.resize(static_cast<size_t>(n) - pad);
  return w;
}

std::string LosoweBajty(size_t ile) {
  std::string w(ile, '\0');
  if (ile && RAND_bytes(u(w), static_cast<int>(ile)) != 1) blad("Generator liczb losowych systemu nie odpowiada.");
  return w;
}

std::string AesCbcSzyfruj(std::string_view klucz, std::string_view iv, std::string_view jawny) {
  sprawdzKlucz(klucz, iv, 16);
  Ctx c(EVP_CIPHER_CTX_new());
  std::string w(jawny.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  if (!c || !EVP_EncryptInit_ex(c.get(), EVP_aes_256_cbc(), nullptr, u(klucz), u(iv)) ||
      !EVP_EncryptUpdate(c.get(), u(w), &n1, u(jawny), static_cast<int>(jawny.size())) ||
      !EVP_EncryptFinal_ex(c.get(), u(w) + n1, &n2))
    blad("Nie udało się zaszyfrować danych (AES-256-CBC).");
  w.resize(static_cast<size_t>(n1 + n2));
  return w;
}

std::string AesCbcDeszyfruj(std::string_view klucz, std::string_view iv, std::string_view szyfr) {
  sprawdzKlucz(klucz, iv, 16);
  Ctx c(EVP_CIPHER_CTX_new());
  std::string w(szyfr.size() + 16, '\0');
  int n1 = 0, n2 = 0;
  if (!c || !EVP_DecryptInit_ex(c.get(), EVP_aes_256_cbc(), nullptr, u(klucz), u(iv)) ||
      !EVP_DecryptUpdate(c.get(), u(w), &n1, u(szyfr), static_cast<int>(szyfr.size())) ||
      !EVP_DecryptFinal_ex(c.get(), u(w) + n1, &n2))
    blad("Nie udało się odszyfrować danych (AES-256-CBC): zły klucz lub uszkodzone dane.");
  w.resize(static_cast<size_t>(n1 + n2));
  return w;
}

std::string AesGcmSzyfruj(std::string_view klucz, std::string_view jawny, std::string_view aad) {
  std::string nonce = LosoweBajty(12);
  sprawdzKlucz(klucz, nonce, 12);
  Ctx c(EVP_CIPHER_CTX_new());
  std::string w = nonce + std::string(jawny.size() + 16, '\0');
  int n = 0, k = 0;
  if (!c || !EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, u(klucz), u(nonce)) ||
      (!aad.empty() && !EVP_EncryptUpdate(c.get(), nullptr, &k, u(aad), static_cast<int>(aad.size()))) ||
      !EVP_EncryptUpdate(c.get(), u(w) + 12, &n, u(jawny), static_cast<int>(jawny.size())) ||
      !EVP_EncryptFinal_ex(c.get(), u(w) + 12 + n, &k) ||
      !EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, 16, u(w) + 12 + n))
    blad("Nie udało się zaszyfrować danych (AES-256-GCM).");
  w.resize(12 + static_cast<size_t>(n) + 16);
  return w;
}

std::optional<std::string> AesGcmDeszyfruj(std::string_view klucz, std::string_view dane, std::string_view aad) {
  if (klucz.size() != 32) blad("Klucz AES-256 musi mieć 32 bajty.");
  if (dane.size() < 28) return std::nullopt;
  std::string_view nonce = dane.substr(0, 12), szyfr = dane.substr(12, dane.size() - 28);
  std::string tag(dane.substr(dane.size() - 16));
  Ctx c(EVP_CIPHER_CTX_new());
  std::string w(szyfr.size() + 16, '\0');
  int n = 0, k = 0;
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

std::string RsaOaepSzyfruj(std::string_view kluczPubliczny, std::string_view jawny) {
  Klucz k;
  if (kluczPubliczny.find("-----BEGIN") != std::string_view::npos) {
    Bio b = bioZ(kluczPubliczny);
    if (kluczPubliczny.find("CERTIFICATE-----") != std::string_view::npos) {
      Cert c(PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr));
      if (c) k.reset(X509_get_pubkey(c.get()));
    } else {
      k.reset(PEM_read_bio_PUBKEY(b.get(), nullptr, nullptr, nullptr));
    }
  } else {
    const unsigned char* p = u(kluczPubliczny);
    Cert c(d2i_X509(nullptr, &p, static_cast<long>(kluczPubliczny.size())));
    if (c) k.reset(X509_get_pubkey(c.get()));
  }
  if (!k || EVP_PKEY_get_base_id(k.get()) != EVP_PKEY_RSA) blad("Klucz publiczny nie jest kluczem RSA lub jest uszkodzony.");
  KluczCtx c(EVP_PKEY_CTX_new(k.get(), nullptr));
  size_t n = 0;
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

std::string RsaOaepDeszyfruj(std::string_view kluczPrywatnyPem, std::string_view szyfr, std::string_view haslo) {
  Bio b = bioZ(kluczPrywatnyPem);
  std::string h(haslo);
  Klucz k(PEM_read_bio_PrivateKey(b.get(), nullptr, nullptr, h.empty() ? nullptr : h.data()));
  if (!k) blad("Nie można odczytać klucza prywatnego: plik jest uszkodzony albo hasło jest błędne.");
  KluczCtx c(EVP_PKEY_CTX_new(k.get(), nullptr));
  size_t n = 0;
  if (!c || EVP_PKEY_decrypt_init(c.get()) <= 0 || EVP_PKEY_CTX_set_rsa_padding(c.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(c.get(), EVP_sha256()) <= 0 || EVP_PKEY_CTX_set_rsa_mgf1_md(c.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_decrypt(c.get(), nullptr, &n, u(szyfr), szyfr.size()) <= 0)
    blad(kNieudaneRsa);
  std::string w(n, '\0');
  if (EVP_PKEY_decrypt(c.get(), u(w), &n, u(szyfr), szyfr.size()) <= 0) blad(kNieudaneRsa);
  w.resize(n);
  return w;
}

std::filesystem::path PlikSekretu() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  std::filesystem::path baza;
  if (xdg && *xdg) {
    baza = xdg;
  } else {
    const char* dom = std::getenv("HOME");
    if (!dom || !*dom) blad("Nie można ustalić folderu domowego użytkownika (zmienna HOME), w którym jest jego plik klucza.");
    baza = std::filesystem::path(dom) / ".config";
  }
  return baza / "Ksiegowosc" / "klucz";
}

namespace {

std::string czytajSekret(const std::filesystem::path& p) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return {};
  if (st.st_mode & (S_IRWXG | S_IRWXO))
    blad("Plik klucza „" + p.string() + "” mogą czytać inni użytkownicy. Ustaw mu uprawnienia tylko dla właściciela (chmod 600) i spróbuj ponownie.");
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  std::string w = s.str();
  if (!in.good() && !in.eof()) blad("Nie można odczytać pliku klucza „" + p.string() + "”.");
  if (w.size() != 32) blad("Plik klucza „" + p.string() + "” jest uszkodzony (ma " + std::to_string(w.size()) + " bajtów zamiast 32).");
  return w;
}

std::string utworzSekret(const std::filesystem::path& p) {
  std::error_code e;
  std::filesystem::create_directories(p.parent_path(), e);
  ::chmod(p.parent_path().c_str(), 0700);
  std::string s = LosoweBajty(32);
  std::filesystem::path tmp = p;
  tmp += ".nowy" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) blad("Nie można utworzyć pliku klucza „" + p.string() + "”.");
  bool ok = ::write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // link() fails when another process made the file meanwhile: then that one counts.
  if (ok) ok = ::link(tmp.c_str(), p.c_str()) == 0 || errno == EEXIST;
  ::unlink(tmp.c_str());
  if (!ok) blad("Nie można zapisać pliku klucza „" + p.string() + "”.");
  return czytajSekret(p);
}

}  // namespace

std::string KluczDoCelu(std::string_view cel) {
  std::filesystem::path p = PlikSekretu();
  std::string sekret = czytajSekret(p);
  if (sekret.empty()) sekret = utworzSekret(p);
  KluczCtx c(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
  std::string w(32, '\0');
  size_t n = w.size();
  static const std::string_view sol = "Ksiegowosc/klucz";
  if (!c || EVP_PKEY_derive_init(c.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(c.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_CTX_set1_hkdf_salt(c.get(), u(sol), static_cast<int>(sol.size())) <= 0 ||
      EVP_PKEY_CTX_set1_hkdf_key(c.get(), u(sekret), static_cast<int>(sekret.size())) <= 0 ||
      EVP_PKEY_CTX_add1_hkdf_info(c.get(), u(cel), static_cast<int>(cel.size())) <= 0 || EVP_PKEY_derive(c.get(), u(w), &n) <= 0)
    blad("Nie udało się wyprowadzić klucza.");
  OPENSSL_cleanse(sekret.data(), sekret.size());
  return w;
}

namespace {
std::string nazwa(const X509_NAME* n) {
  Bio b(BIO_new(BIO_s_mem()));
  X509_NAME_print_ex(b.get(), n, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
  char* d = nullptr;
  long len = BIO_get_mem_data(b.get(), &d);
  return std::string(d, static_cast<size_t>(len));
}

Data data(const ASN1_TIME* t) {
  struct tm tm{};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return Data();
  return Data::utworz(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday).value_or(Data());
}
}  // namespace

std::optional<OpisCertyfikatu> CzytajCertyfikat(const std::filesystem::path& plik) {
  if (JestPlikiemOtwartejBazy(plik)) return std::nullopt;
  std::ifstream in(plik, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  if (t.size() > (1 << 20)) return std::nullopt;  // no certificate is that large
  Cert c;
  if (ZawieraBlokPem(t, "CERTIFICATE")) {
    Bio b = bioZ(t);
    c.reset(PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr));
  } else {
    const unsigned char* p = u(std::string_view(t));
    c.reset(d2i_X509(nullptr, &p, static_cast<long>(t.size())));
  }
  ERR_clear_error();
  if (!c) return std::nullopt;
  return OpisCertyfikatu{nazwa(X509_get_subject_name(c.get())), nazwa(X509_get_issuer_name(c.get())),
                         data(X509_get0_notBefore(c.get())), data(X509_get0_notAfter(c.get()))};
}

bool ZawieraBlokPem(std::string_view tekst, std::string_view etykieta) {
  auto jest = [&](std::string_view e) {
    std::string pocz = "-----BEGIN " + std::string(e) + "-----", kon = "-----END " + std::string(e) + "-----";
    size_t a = tekst.find(pocz);
    return a != std::string_view::npos && tekst.find(kon, a + pocz.size()) != std::string_view::npos;
  };
  if (jest(etykieta)) return true;
  // An encrypted, sealed or algorithm-specific key is still a private key.
  if (etykieta == "PRIVATE KEY")
    return jest("ENCRYPTED PRIVATE KEY") || jest("SEALED PRIVATE KEY") || jest("RSA PRIVATE KEY") || jest("EC PRIVATE KEY");
  return false;
}

}  // namespace krypto
