// What needs no OpenSSL is plain code here; the rest goes to the OpenSSL
// library, loaded by the first call that needs it.
#include "Krypto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "SilnikKrypto.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Wtyczka.h"

namespace krypto {
namespace {

// The one way to the engine. Functions here that do not call it, such as Hex, ZBase64 and
// ZawieraBlokPem, work without the library being loaded.
SilnikKrypto& silnik() { return SilnikWtyczki<SilnikKrypto>("libPlatformaKrypto.so", "ks_silnik_krypto"); }

[[noreturn]] void blad(const std::string& co) { throw BladKrypto(co); }

}  // namespace

std::string Sha256(std::string_view dane) { return silnik().sha256(dane); }

std::string Hex(std::string_view bajty) {
  static const char* c = "0123456789abcdef";
  std::string w;
  w.reserve(bajty.size() * 2);
  // The byte must be unsigned: a negative char would give a negative index into the table. 0xAF
  // becomes "af".
  for (unsigned char b : bajty) {
    w += c[b >> 4];
    w += c[b & 15];
  }
  return w;
}

// Takes digits of either case: "4F" gives 4 * 16 + 15 = 79. An odd length or a foreign character
// gives nullopt, while empty input gives an empty string, so the two must be told apart.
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
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string w;
  w.reserve((bajty.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bajty.size(); i += 3) {
    const size_t n = std::min<size_t>(3, bajty.size() - i);
    unsigned v = 0;
    // Missing bytes count as zero so that the group is always 24 bits. For "Ma" n is 2 and the
    // sextets are 19, 22, 4 and 0; the first n + 1 are written and the rest padded, giving "TWE=".
    for (size_t j = 0; j < 3; ++j) v = v << 8 | (j < n ? static_cast<unsigned char>(bajty[i + j]) : 0u);
    for (size_t j = 0; j < 4; ++j) w += j <= n ? a[v >> (18 - 6 * j) & 63] : '=';
  }
  return w;
}

std::optional<std::string> ZBase64(std::string_view t) {
  auto wartosc = [](char z) -> int {
    if (z >= 'A' && z <= 'Z') return z - 'A';
    if (z >= 'a' && z <= 'z') return z - 'a' + 26;
    if (z >= '0' && z <= '9') return z - '0' + 52;
    if (z == '+') return 62;
    if (z == '/') return 63;
    return -1;
  };
  if (t.size() % 4) return std::nullopt;
  std::string w;
  w.reserve(t.size() / 4 * 3);
  unsigned v = 0;
  size_t pad = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    int c = wartosc(t[i]);
    // Padding only at the end, at most two characters of it.
    if (t[i] == '=' && i + 2 >= t.size()) {
      // Padding stands for zero bits, so the group still decodes to three bytes and the surplus is
      // cut at the end. "TWE=" yields 4D 61 00, and pad = 1 removes the last byte.
      ++pad;
      c = 0;
    } else if (c < 0 || pad) {
      // Also rejects a character after padding, as in "TW=E".
      return std::nullopt;
    }
    v = v << 6 | static_cast<unsigned>(c);
    if (i % 4 == 3) {
      w += static_cast<char>(v >> 16 & 255);
      w += static_cast<char>(v >> 8 & 255);
      w += static_cast<char>(v & 255);
      v = 0;
    }
  }
  w.resize(w.size() - pad);
  return w;
}

std::string LosoweBajty(size_t ile) { return silnik().losoweBajty(ile); }

std::string AesCbcSzyfruj(std::string_view klucz, std::string_view iv, std::string_view jawny) {
  return silnik().aesCbcSzyfruj(klucz, iv, jawny);
}
std::string AesCbcDeszyfruj(std::string_view klucz, std::string_view iv, std::string_view szyfr) {
  return silnik().aesCbcDeszyfruj(klucz, iv, szyfr);
}
// GCM authenticates aad without encrypting it, so decryption needs exactly the same aad.
std::string AesGcmSzyfruj(std::string_view klucz, std::string_view jawny, std::string_view aad) {
  return silnik().aesGcmSzyfruj(klucz, jawny, aad);
}
std::optional<std::string> AesGcmDeszyfruj(std::string_view klucz, std::string_view dane, std::string_view aad) {
  return silnik().aesGcmDeszyfruj(klucz, dane, aad);
}

std::string RsaOaepSzyfruj(std::string_view kluczPubliczny, std::string_view jawny) { return silnik().rsaOaepSzyfruj(kluczPubliczny, jawny); }
std::string RsaOaepDeszyfruj(std::string_view kluczPrywatnyPem, std::string_view szyfr, std::string_view haslo) {
  return silnik().rsaOaepDeszyfruj(kluczPrywatnyPem, szyfr, haslo);
}

// Only works out the path and creates nothing. An empty variable counts as unset: with HOME=/h and
// no XDG_CONFIG_HOME the result is /h/.config/Ksiegowosc/klucz.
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
  // An empty result tells KluczDoCelu to create the file. A file that exists but is unfit throws
  // instead, as replacing it would change the keys derived from it.
  if (::stat(p.c_str(), &st) != 0) return {};
  if (!S_ISREG(st.st_mode)) blad("„" + p.string() + "” nie jest zwykłym plikiem.");
  // Any bit for group or others is refused, not just reading: 0600 passes, 0640 does not.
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
  // The error is not checked here; if the folder is missing, open fails below and reports it.
  std::filesystem::create_directories(p.parent_path(), e);
  ::chmod(p.parent_path().c_str(), 0700);
  std::string s = LosoweBajty(32);
  // The temporary file stays in the same folder because link cannot cross file systems, and the
  // process number keeps two processes from sharing it.
  std::filesystem::path tmp = p;
  tmp += ".nowy" + std::to_string(::getpid());
  // O_EXCL refuses a file already there, and 0600 applies from the moment of creation.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) blad("Nie można utworzyć pliku klucza „" + p.string() + "”.");
  // Flushed before link, so the final name does not appear before the full 32 bytes are on disk.
  bool ok = ::write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size()) && ::fsync(fd) == 0;
  ::close(fd);
  // link() fails when another process made the file meanwhile: then that one counts.
  if (ok) ok = ::link(tmp.c_str(), p.c_str()) == 0 || errno == EEXIST;
  ::unlink(tmp.c_str());
  if (!ok) blad("Nie można zapisać pliku klucza „" + p.string() + "”.");
  // Read back instead of returning s: if another process linked first, its secret is the one in
  // force.
  return czytajSekret(p);
}

}  // namespace

std::string KluczDoCelu(std::string_view cel) {
  std::filesystem::path p = PlikSekretu();
  std::string sekret = czytajSekret(p);
  if (sekret.empty()) sekret = utworzSekret(p);
  // The label and cel both enter the derivation, so changing either gives another key, and data
  // encrypted under the former one could no longer be read.
  std::string w = silnik().wyprowadzKlucz(sekret, "Ksiegowosc/klucz", cel);
  // Unlike a plain memset just before destruction, this call is not optimised away.
  explicit_bzero(sekret.data(), sekret.size());
  return w;
}

// A refused, unopenable or oversized file gives nullopt, not an exception.
std::optional<OpisCertyfikatu> CzytajCertyfikat(const std::filesystem::path& plik) {
  if (!OdmowaPlikuDoOdczytu(plik).empty()) return std::nullopt;
  std::ifstream in(plik, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  std::string t = s.str();
  if (t.size() > (1 << 20)) return std::nullopt;  // no certificate is that large
  return silnik().opisCertyfikatu(t);
}

std::optional<PlikKlucza> CzytajKluczPrywatny(std::string_view tresc) { return silnik().plikKlucza(tresc); }
std::optional<OpisCertyfikatu> OpisCertyfikatuZ(std::string_view tresc) { return silnik().opisCertyfikatu(tresc); }
std::optional<std::string> CertyfikatJakoPem(std::string_view tresc) { return silnik().certyfikatPem(tresc); }

bool ZawieraBlokPem(std::string_view tekst, std::string_view etykieta) {
  // The END line is sought only after its BEGIN line. What lies between them is not checked, so a
  // match means the block is present, not that it can be parsed.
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

OpisKluczaCertyfikatu SprawdzKluczCertyfikatu(std::string_view certyfikat, std::string_view kluczPem, std::string_view haslo) {
  return silnik().sprawdzKluczCertyfikatu(certyfikat, kluczPem, haslo);
}
std::string PodpiszSha256(std::string_view kluczPem, std::string_view haslo, std::string_view dane) {
  return silnik().podpiszSha256(kluczPem, haslo, dane);
}

}  // namespace krypto
