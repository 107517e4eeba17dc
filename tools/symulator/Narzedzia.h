#pragma once
// Small services of the e-invoice system simulator: digests, Base64, AES and RSA
// through OpenSSL, reference and e-invoice numbers, UTC date texts, ZIP through libzip.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace ksefsym {

using Bajty = std::string;  // raw bytes kept in a string

Bajty sha256(std::string_view dane);
std::string base64(std::string_view dane);
// Standard Base64 with padding; nullopt for any other character or a bad length.
std::optional<Bajty> zBase64(std::string_view tekst);
std::string hex(std::string_view dane, bool wielkie = true);
Bajty losoweBajty(std::size_t ile);
std::string losowyHex(std::size_t znakow);  // upper-case hex
Bajty hmacSha256(std::string_view klucz, std::string_view dane);
std::string base64Url(std::string_view dane);  // without padding, for JWT

// AES-256-CBC with PKCS#7 padding; nullopt when the key, IV or padding is wrong.
std::optional<Bajty> aesOdszyfruj(std::string_view klucz, std::string_view iv, std::string_view dane);
Bajty aesSzyfruj(std::string_view klucz, std::string_view iv, std::string_view dane);

// CRC-8, polynomial 0x07, initial value 0, as the e-invoice number's check digits.
std::uint8_t crc8(std::string_view dane);

// An RSA key pair with its self-signed certificate (DER), as the simulator publishes it.
struct KluczRsa {
  std::shared_ptr<EVP_PKEY> klucz;
  Bajty certyfikatDer;
  Bajty kluczPublicznyDer;  // SubjectPublicKeyInfo
  std::int64_t waznyOdMs = 0, waznyDoMs = 0;
};
KluczRsa nowyKluczRsa(const std::string& nazwa, std::int64_t terazMs);
// RSA-OAEP with SHA-256 and MGF1-SHA-256; nullopt when the text was not made for this key.
std::optional<Bajty> rsaOdszyfruj(EVP_PKEY* klucz, std::string_view szyfr);

// Time as milliseconds since 1970 (UTC).
std::int64_t terazMs();
// "2026-02-10T10:00:00.123+00:00"
std::string dataCzasUtc(std::int64_t ms);
// "2026-02-10" in UTC, and the same without dashes
std::string dataUtc(std::int64_t ms);
std::string dataPolska(std::int64_t ms);  // date on the Polish clock (Europe/Warsaw)
// ISO 8601 date-time: with "Z", with an offset, or without one (Polish local time).
std::optional<std::int64_t> zIso(std::string_view tekst);
// Offset of Polish time from UTC at a moment, in minutes (60 or 120).
int przesunieciePolskie(std::int64_t ms);

// Reference number: yyyyMMdd-TT-10 hex-10 hex-CRC, 36 characters.
std::string numerReferencyjny(std::string_view typ, std::int64_t ms);
// E-invoice number of a seller on a date (yyyyMMdd) with a 12-character technical part.
std::string numerKsef(std::string_view nip, std::string_view dataBezKresek, std::string_view czescTechniczna);
bool poprawnyNumerKsef(std::string_view numer);
bool poprawnyNumerReferencyjny(std::string_view numer);  // with the same CRC-8
bool poprawnyNip(std::string_view nip);  // the format and the check digit

// ZIP archives: entries as (name, content).
using WpisZip = std::pair<std::string, Bajty>;
Bajty zipuj(const std::vector<WpisZip>& wpisy);
// Unpacks an archive; nullopt when it is not a readable archive or breaks the limits.
std::optional<std::vector<WpisZip>> rozpakuj(std::string_view archiwum, std::size_t maksWpisow,
                                             std::uint64_t maksWpisu, std::uint64_t maksRazem);

}  // namespace ksefsym
