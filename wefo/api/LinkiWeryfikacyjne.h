#pragma once
// The verification links that a printed invoice carries as QR codes: the
// link to the invoice in the national system (KOD I) and, for an invoice
// issued offline, the link to the issuer's certificate signed with its
// private key (KOD II). Both are built locally; nothing is sent.
#include <string>
#include <string_view>

namespace wefo2 {

// The QR host of an environment host name ("qr-test.ksef.mf.gov.pl");
// production for any other name.
std::string HostKodowQr(const std::string& srodowisko);

// Base64URL without padding of the bytes.
std::string Base64Url(std::string_view bajty);

// "https://HOST/invoice/NIP/DD-MM-RRRR/HASH". The hash comes as Base64 of a
// SHA-256 (standard or URL-safe). Throws BladWykonania, with the reason,
// for a NIP, a date or a hash that is not one.
std::string LinkFaktury(const std::string& hostQr, const std::string& nipSprzedawcy, const std::string& data,
                        const std::string& skrot);

// "https://HOST/certificate/Nip/CONTEXT/NIP/SERIAL/HASH/SIGNATURE": the link
// without "https://" is signed with the certificate's key, RSASSA-PSS
// (SHA-256, MGF1 SHA-256, 32-byte salt, at least 2048 bits) or ECDSA P-256
// with SHA-256 as r||s. The certificate as PEM or DER, the key as PEM,
// sealed with the password or not. Throws BladWykonania with the reason.
std::string LinkCertyfikatu(const std::string& hostQr, const std::string& kontekstNip, const std::string& nipSprzedawcy,
                            const std::string& certyfikat, const std::string& klucz, const std::string& haslo,
                            const std::string& skrot);

}  // namespace wefo2
