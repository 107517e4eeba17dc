#include "Narzedzia.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <zip.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace ksefsym {

namespace {

const char kAlfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct UsunCtx {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
  void operator()(X509* c) const { X509_free(c); }
};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t dniOdEpoki(int r, unsigned m, unsigned d) {
  r -= m <= 2;
  const std::int64_t era = (r >= 0 ? r : r - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(r - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void dataZDni(std::int64_t z, int& r, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  r = static_cast<int>(yoe + era * 400) + (m <= 2);
}

std::int64_t podzielWDol(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Last Sunday of a month, as days since 1970.
std::int64_t ostatniaNiedziela(int rok, unsigned miesiac) {
  const unsigned dni[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::int64_t dzien = dniOdEpoki(rok, miesiac, dni[miesiac - 1]);
  const std::int64_t dzienTygodnia = (dzien + 4) % 7;  // 1970-01-01 was a Thursday; 0 = Sunday
  return dzien - (dzienTygodnia < 0 ? dzienTygodnia + 7 : dzienTygodnia);
}

}  // namespace

Bajty sha256(std::string_view dane) {
  unsigned char md[32];
  unsigned int n = 0;
  EVP_Digest(dane.data(), dane.size(), md, &n, EVP_sha256(), nullptr);
  return Bajty(reinterpret_cast<char*>(md), n);
}

std::string base64(std::string_view dane) {
  std::string w;
  w.reserve((dane.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < dane.size(); i += 3) {
    const unsigned v = (static_cast<unsigned char>(dane[i]) << 16) | (static_cast<unsigned char>(dane[i + 1]) << 8) |
                       static_cast<unsigned char>(dane[i + 2]);
    w += kAlfabet[v >> 18];
    w += kAlfabet[(v >> 12) & 63];
    w += kAlfabet[(v >> 6) & 63];
    w += kAlfabet[v & 63];
  }
  if (i < dane.size()) {
    unsigned v = static_cast<unsigned char>(dane[i]) << 16;
    if (i + 1 < dane.size()) v |= static_cast<unsigned char>(dane[i + 1]) << 8;
    w += kAlfabet[v >> 18];
    w += kAlfabet[(v >> 12) & 63];
    w += i + 1 < dane.size() ? kAlfabet[(v >> 6) & 63] : '=';
    w += '=';
  }
  return w;
}

std::optional<Bajty> zBase64(std::string_view t) {
  if (t.size() % 4 != 0) return std::nullopt;
  Bajty w;
  w.reserve(t.size() / 4 * 3);
  for (std::size_t i = 0; i < t.size(); i += 4) {
    unsigned v = 0;
    int wypelnienie = 0;
    for (int j = 0; j < 4; ++j) {
      const char c = t[i + j];
      const char* p = c ? std::strchr(kAlfabet, c) : nullptr;
      if (c == '=' && i + 4 == t.size() && j >= 2) {
        ++wypelnienie;
        v <<= 6;
        continue;
      }
      if (!p || wypelnienie) return std::nullopt;
      v = (v << 6) | static_cast<unsigned>(p - kAlfabet);
    }
    w += static_cast<char>(v >> 16);
    if (wypelnienie < 2) w += static_cast<char>((v >> 8) & 255);
    if (wypelnienie < 1) w += static_cast<char>(v & 255);
  }
  return w;
}

std::string base64Url(std::string_view dane) {
  std::string w = base64(dane);
  while (!w.empty() && w.back() == '=') w.pop_back();
  for (char& c : w) c = c == '+' ? '-' : c == '/' ? '_' : c;
  return w;
}

std::string hex(std::string_view dane, bool wielkie) {
  const char* cyfry = wielkie ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string w;
  for (unsigned char c : dane) {
    w += cyfry[c >> 4];
    w += cyfry[c & 15];
  }
  return w;
}

Bajty losoweBajty(std::size_t ile) {
  Bajty w(ile, '\0');
  if (ile && RAND_bytes(reinterpret_cast<unsigned char*>(w.data()), static_cast<int>(ile)) != 1)
    throw std::runtime_error("RAND_bytes");
  return w;
}

std::string losowyHex(std::size_t znakow) { return hex(losoweBajty((znakow + 1) / 2)).substr(0, znakow); }

Bajty hmacSha256(std::string_view klucz, std::string_view dane) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  HMAC(EVP_sha256(), klucz.data(), static_cast<int>(klucz.size()), reinterpret_cast<const unsigned char*>(dane.data()),
       dane.size(), md, &n);
  return Bajty(reinterpret_cast<char*>(md), n);
}

namespace {
std::optional<Bajty> aes(bool szyfruj, std::string_view klucz, std::string_view iv, std::string_view dane) {
  if (klucz.size() != 32 || iv.size() != 16) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, UsunCtx> ctx(EVP_CIPHER_CTX_new());
  if (!EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(klucz.data()),
                         reinterpret_cast<const unsigned char*>(iv.data()), szyfruj ? 1 : 0))
    return std::nullopt;
  Bajty w(dane.size() + 32, '\0');
  int n1 = 0, n2 = 0;
  if (!EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(w.data()), &n1,
                        reinterpret_cast<const unsigned char*>(dane.data()), static_cast<int>(dane.size())))
    return std::nullopt;
  if (!EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(w.data()) + n1, &n2)) return std::nullopt;
  w.resize(static_cast<std::size_t>(n1 + n2));
  return w;
}
}  // namespace

std::optional<Bajty> aesOdszyfruj(std::string_view klucz, std::string_view iv, std::string_view dane) {
  return aes(false, klucz, iv, dane);
}

Bajty aesSzyfruj(std::string_view klucz, std::string_view iv, std::string_view dane) {
  auto w = aes(true, klucz, iv, dane);
  if (!w) throw std::runtime_error("AES");
  return *w;
}

std::uint8_t crc8(std::string_view dane) {
  std::uint8_t crc = 0;
  for (unsigned char c : dane) {
    crc ^= c;
    for (int i = 0; i < 8; ++i) crc = static_cast<std::uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

KluczRsa nowyKluczRsa(const std::string& nazwa, std::int64_t teraz) {
  KluczRsa w;
  EVP_PKEY* k = EVP_RSA_gen(2048);
  if (!k) throw std::runtime_error("EVP_RSA_gen");
  w.klucz.reset(k, EVP_PKEY_free);
  std::unique_ptr<X509, UsunCtx> cert(X509_new());
  X509_set_version(cert.get(), 2);
  const Bajty numer = losoweBajty(15);
  BIGNUM* bn = BN_bin2bn(reinterpret_cast<const unsigned char*>(numer.data()), static_cast<int>(numer.size()), nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Valid from an hour ago for two years, whole seconds as X.509 keeps them.
  w.waznyOdMs = (teraz / 1000 - 3600) * 1000;
  w.waznyDoMs = w.waznyOdMs + 2LL * 365 * 86400 * 1000;
  ASN1_TIME_set(X509_getm_notBefore(cert.get()), static_cast<time_t>(w.waznyOdMs / 1000));
  ASN1_TIME_set(X509_getm_notAfter(cert.get()), static_cast<time_t>(w.waznyDoMs / 1000));
  X509_NAME* n = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(n, "C", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("PL"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(n, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Symulator KSeF"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(nazwa.c_str()), -1, -1, 0);
  X509_set_issuer_name(cert.get(), n);
  X509_set_pubkey(cert.get(), k);
  if (!X509_sign(cert.get(), k, EVP_sha256())) throw std::runtime_error("X509_sign");
  unsigned char* der = nullptr;
  int len = i2d_X509(cert.get(), &der);
  w.certyfikatDer.assign(reinterpret_cast<char*>(der), static_cast<std::size_t>(len));
  OPENSSL_free(der);
  der = nullptr;
  len = i2d_PUBKEY(k, &der);
  w.kluczPublicznyDer.assign(reinterpret_cast<char*>(der), static_cast<std::size_t>(len));
  OPENSSL_free(der);
  return w;
}

std::optional<Bajty> rsaOdszyfruj(EVP_PKEY* klucz, std::string_view szyfr) {
  std::unique_ptr<EVP_PKEY_CTX, UsunCtx> ctx(EVP_PKEY_CTX_new(klucz, nullptr));
  if (!ctx || EVP_PKEY_decrypt_init(ctx.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING) <= 0 ||
      EVP_PKEY_CTX_set_rsa_oaep_md(ctx.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_mgf1_md(ctx.get(), EVP_sha256()) <= 0)
    return std::nullopt;
  std::size_t n = 0;
  const auto* we = reinterpret_cast<const unsigned char*>(szyfr.data());
  if (EVP_PKEY_decrypt(ctx.get(), nullptr, &n, we, szyfr.size()) <= 0) return std::nullopt;
  Bajty w(n, '\0');
  if (EVP_PKEY_decrypt(ctx.get(), reinterpret_cast<unsigned char*>(w.data()), &n, we, szyfr.size()) <= 0)
    return std::nullopt;
  w.resize(n);
  return w;
}

std::int64_t terazMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
std::string dwie(unsigned v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; }
std::string data(std::int64_t dni, bool kreski) {
  int r;
  unsigned m, d;
  dataZDni(dni, r, m, d);
  std::string rok = std::to_string(r);
  return kreski ? rok + "-" + dwie(m) + "-" + dwie(d) : rok + dwie(m) + dwie(d);
}
}  // namespace

std::string dataCzasUtc(std::int64_t ms) {
  const std::int64_t dni = podzielWDol(ms, 86400000);
  const std::int64_t wDniu = ms - dni * 86400000;
  const unsigned s = static_cast<unsigned>(wDniu / 1000);
  const unsigned msr = static_cast<unsigned>(wDniu % 1000);
  std::string ulamek = std::to_string(1000 + msr).substr(1);
  return data(dni, true) + "T" + dwie(s / 3600) + ":" + dwie(s / 60 % 60) + ":" + dwie(s % 60) + "." + ulamek +
         "+00:00";
}

std::string dataUtc(std::int64_t ms) { return data(podzielWDol(ms, 86400000), true); }

int przesunieciePolskie(std::int64_t ms) {
  const std::int64_t dni = podzielWDol(ms, 86400000);
  int r;
  unsigned m, d;
  dataZDni(dni, r, m, d);
  // Summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC on the last Sunday of October.
  const std::int64_t od = ostatniaNiedziela(r, 3) * 86400000 + 3600000;
  const std::int64_t doo = ostatniaNiedziela(r, 10) * 86400000 + 3600000;
  return ms >= od && ms < doo ? 120 : 60;
}

std::string dataPolska(std::int64_t ms) { return dataUtc(ms + przesunieciePolskie(ms) * 60000LL); }

std::optional<std::int64_t> zIso(std::string_view t) {
  auto liczba = [&](std::size_t od, std::size_t ile) -> std::optional<int> {
    if (od + ile > t.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = od; i < od + ile; ++i) {
      if (t[i] < '0' || t[i] > '9') return std::nullopt;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  auto r = liczba(0, 4), m = liczba(5, 2), d = liczba(8, 2);
  if (!r || !m || !d || t.size() < 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  if (*m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  std::int64_t ms = dniOdEpoki(*r, static_cast<unsigned>(*m), static_cast<unsigned>(*d)) * 86400000;
  std::size_t i = 10;
  if (i < t.size() && (t[i] == 'T' || t[i] == 't')) {
    auto g = liczba(11, 2), mi = liczba(14, 2);
    if (!g || !mi || t.size() < 16 || t[13] != ':' || *g > 23 || *mi > 59) return std::nullopt;
    ms += (*g * 3600LL + *mi * 60LL) * 1000;
    i = 16;
    if (i < t.size() && t[i] == ':') {
      auto s = liczba(17, 2);
      if (!s || *s > 59) return std::nullopt;
      ms += *s * 1000LL;
      i = 19;
      if (i < t.size() && t[i] == '.') {
        ++i;
        int cyfr = 0, ulamek = 0;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
          if (cyfr < 3) ulamek = ulamek * 10 + (t[i] - '0');
          ++cyfr;
          ++i;
        }
        if (!cyfr) return std::nullopt;
        for (int k = cyfr; k < 3; ++k) ulamek *= 10;
        ms += ulamek;
      }
    }
  } else if (i != t.size()) {
    return std::nullopt;
  }
  if (i == t.size()) {
    // Without an offset the time is Polish local time.
    const int p1 = przesunieciePolskie(ms - 60 * 60000LL);
    const int p2 = przesunieciePolskie(ms - p1 * 60000LL);
    return ms - p2 * 60000LL;
  }
  if (t[i] == 'Z' || t[i] == 'z') return i + 1 == t.size() ? std::optional<std::int64_t>(ms) : std::nullopt;
  if (t[i] != '+' && t[i] != '-') return std::nullopt;
  auto g = liczba(i + 1, 2), mi = liczba(i + 4, 2);
  if (!g || !mi || i + 6 != t.size() || t[i + 3] != ':') return std::nullopt;
  const std::int64_t przes = (*g * 60LL + *mi) * 60000;
  return t[i] == '+' ? ms - przes : ms + przes;
}

std::string numerReferencyjny(std::string_view typ, std::int64_t ms) {
  // The first part grows with time so that numbers sort by creation, the second is random.
  std::string czas = hex(std::string{static_cast<char>(ms >> 32), static_cast<char>(ms >> 24), static_cast<char>(ms >> 16),
                                     static_cast<char>(ms >> 8), static_cast<char>(ms)});
  std::string dane = data(podzielWDol(ms, 86400000), false) + "-" + std::string(typ) + "-" + czas + "-" + losowyHex(10);
  return dane + "-" + hex(std::string(1, static_cast<char>(crc8(dane))));
}

std::string numerKsef(std::string_view nip, std::string_view dataBezKresek, std::string_view czesc) {
  std::string dane = std::string(nip) + "-" + std::string(dataBezKresek) + "-" + std::string(czesc);
  return dane + "-" + hex(std::string(1, static_cast<char>(crc8(dane))));
}

namespace {
bool wszystkie(std::string_view t, bool (*f)(char)) {
  for (char c : t)
    if (!f(c)) return false;
  return true;
}
bool cyfra(char c) { return c >= '0' && c <= '9'; }
bool wielkiHex(char c) { return cyfra(c) || (c >= 'A' && c <= 'F'); }
}  // namespace

bool poprawnyNumerKsef(std::string_view n) {
  if (n.size() != 35 || n[10] != '-' || n[19] != '-' || n[32] != '-') return false;
  if (!wszystkie(n.substr(0, 10), cyfra) || !wszystkie(n.substr(11, 8), cyfra) || !wszystkie(n.substr(20, 12), wielkiHex) ||
      !wszystkie(n.substr(33, 2), wielkiHex))
    return false;
  return hex(std::string(1, static_cast<char>(crc8(n.substr(0, 32))))) == n.substr(33, 2);
}

bool poprawnyNumerReferencyjny(std::string_view n) {
  if (n.size() != 36 || n[8] != '-' || n[11] != '-' || n[22] != '-' || n[33] != '-') return false;
  auto znak = [](char c) { return cyfra(c) || (c >= 'A' && c <= 'Z'); };
  if (!wszystkie(n.substr(0, 8), cyfra) || !znak(n[9]) || !znak(n[10]) || !wszystkie(n.substr(12, 10), wielkiHex) ||
      !wszystkie(n.substr(23, 10), wielkiHex) || !wszystkie(n.substr(34, 2), wielkiHex))
    return false;
  return hex(std::string(1, static_cast<char>(crc8(n.substr(0, 33))))) == n.substr(34, 2);
}

bool poprawnyNip(std::string_view nip) {
  if (nip.size() != 10 || !wszystkie(nip, cyfra) || nip[0] == '0') return false;
  const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int suma = 0;
  for (int i = 0; i < 9; ++i) suma += wagi[i] * (nip[i] - '0');
  return suma % 11 != 10 && suma % 11 == nip[9] - '0';
}

Bajty zipuj(const std::vector<WpisZip>& wpisy) {
  zip_error_t blad;
  zip_error_init(&blad);
  zip_source_t* zrodlo = zip_source_buffer_create(nullptr, 0, 0, &blad);
  if (!zrodlo) throw std::runtime_error("zip_source_buffer_create");
  zip_t* archiwum = zip_open_from_source(zrodlo, ZIP_TRUNCATE, &blad);
  if (!archiwum) {
    zip_source_free(zrodlo);
    throw std::runtime_error("zip_open_from_source");
  }
  zip_source_keep(zrodlo);
  for (const auto& [nazwa, tresc] : wpisy) {
    zip_source_t* s = zip_source_buffer(archiwum, tresc.data(), tresc.size(), 0);
    if (!s || zip_file_add(archiwum, nazwa.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (s) zip_source_free(s);
      zip_discard(archiwum);
      zip_source_free(zrodlo);
      throw std::runtime_error("zip_file_add");
    }
  }
  if (zip_close(archiwum) < 0) {
    zip_discard(archiwum);
    zip_source_free(zrodlo);
    throw std::runtime_error("zip_close");
  }
  Bajty w;
  if (zip_source_open(zrodlo) == 0) {
    char bufor[65536];
    zip_int64_t n;
    while ((n = zip_source_read(zrodlo, bufor, sizeof bufor)) > 0) w.append(bufor, static_cast<std::size_t>(n));
    zip_source_close(zrodlo);
  }
  zip_source_free(zrodlo);
  return w;
}

std::optional<std::vector<WpisZip>> rozpakuj(std::string_view dane, std::size_t maksWpisow, std::uint64_t maksWpisu,
                                             std::uint64_t maksRazem) {
  zip_error_t blad;
  zip_error_init(&blad);
  zip_source_t* zrodlo = zip_source_buffer_create(dane.data(), dane.size(), 0, &blad);
  if (!zrodlo) return std::nullopt;
  zip_t* archiwum = zip_open_from_source(zrodlo, ZIP_RDONLY | ZIP_CHECKCONS, &blad);
  if (!archiwum) {
    zip_source_free(zrodlo);
    return std::nullopt;
  }
  std::optional<std::vector<WpisZip>> w{std::in_place};
  const zip_int64_t ile = zip_get_num_entries(archiwum, 0);
  std::uint64_t razem = 0;
  if (ile < 0 || static_cast<std::uint64_t>(ile) > maksWpisow) w.reset();
  for (zip_int64_t i = 0; w && i < ile; ++i) {
    zip_stat_t st;
    if (zip_stat_index(archiwum, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_NAME) || st.size > maksWpisu || (razem += st.size) > maksRazem) {
      w.reset();
      break;
    }
    std::string nazwa = st.name;
    if (!nazwa.empty() && nazwa.back() == '/') continue;  // a folder entry
    zip_file_t* plik = zip_fopen_index(archiwum, static_cast<zip_uint64_t>(i), 0);
    if (!plik) {
      w.reset();
      break;
    }
    Bajty tresc(st.size, '\0');
    const zip_int64_t n = st.size ? zip_fread(plik, tresc.data(), st.size) : 0;
    zip_fclose(plik);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
      w.reset();
      break;
    }
    w->emplace_back(std::move(nazwa), std::move(tresc));
  }
  zip_close(archiwum);
  return w;
}

}  // namespace ksefsym
