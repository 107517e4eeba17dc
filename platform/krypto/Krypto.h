#pragma once
// Digests, encodings and ciphers on OpenSSL, behind our own names. Binary
// data travels as std::string (bytes). Keys for what we store are derived
// from a secret of the user's, kept outside the data folder: no key is built
// into the program. OpenSSL is loaded by the first call that needs it
// (SilnikKrypto.h); hex, Base64 and the PEM armour are plain code here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Blad.h"
#include "platform/runtime/Data.h"

// A key, cipher text or certificate that cannot be used; the message says
// which and what the user can do.
class BladKrypto : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
};

namespace krypto {

// SHA-256 of the bytes as they are: 32 bytes.
std::string Sha256(std::string_view dane);
// Lower-case hexadecimal text and back (nullopt for a text that is not hex).
std::string Hex(std::string_view bajty);
std::optional<std::string> ZHex(std::string_view tekst);
// Standard Base64 with "=" padding, on one line; decoding refuses anything
// that is not whole Base64 (nullopt).
std::string Base64(std::string_view bajty);
std::optional<std::string> ZBase64(std::string_view tekst);

// Bytes from the operating system's generator.
std::string LosoweBajty(size_t ile);

// AES-256 in CBC mode with PKCS#7 padding, as the e-invoice system expects
// its documents. Key 32 bytes, IV 16 bytes; a wrong key, IV or padding throws.
std::string AesCbcSzyfruj(std::string_view klucz, std::string_view iv, std::string_view jawny);
std::string AesCbcDeszyfruj(std::string_view klucz, std::string_view iv, std::string_view szyfr);

// AES-256-GCM for what we store ourselves: a fresh 12-byte nonce, the cipher
// text and the 16-byte tag in one string. Decryption gives nullopt when the
// data was changed or the key is another; nothing half-deciphered escapes.
std::string AesGcmSzyfruj(std::string_view klucz, std::string_view jawny, std::string_view aad = {});
std::optional<std::string> AesGcmDeszyfruj(std::string_view klucz, std::string_view dane, std::string_view aad = {});

// RSA-OAEP with SHA-256 (and MGF1 with SHA-256). The public key comes as PEM
// text of a public key or of a certificate, or as DER of a certificate; the
// private key as PEM, optionally protected by a password.
std::string RsaOaepSzyfruj(std::string_view kluczPubliczny, std::string_view jawny);
std::string RsaOaepDeszyfruj(std::string_view kluczPrywatnyPem, std::string_view szyfr, std::string_view haslo = {});

// The user's secret file: $XDG_CONFIG_HOME/Ksiegowosc/klucz (else
// ~/.config/Ksiegowosc/klucz). Made on first use with 32 random bytes and
// mode 0600 in a folder of mode 0700; refused when others may read it.
std::filesystem::path PlikSekretu();
// A 32-byte key for one purpose (HKDF-SHA256 of the secret with the purpose
// as its info): each purpose gets its own key, none is ever stored.
std::string KluczDoCelu(std::string_view cel);

// What the certificate field shows of a certificate file.
struct OpisCertyfikatu {
  std::string podmiot, wystawca;  // one-line distinguished names
  Data waznyOd, waznyDo;
};
// nullopt when the file holds no X.509 certificate (PEM or DER).
std::optional<OpisCertyfikatu> CzytajCertyfikat(const std::filesystem::path& plik);
// true when the text holds a PEM block with this label ("CERTIFICATE",
// "PRIVATE KEY"; an encrypted private key counts as a private key).
bool ZawieraBlokPem(std::string_view tekst, std::string_view etykieta);

// A private key file as read: PEM or DER, sealed with a password or not,
// one key and nothing else; `pem` is the key as PEM, written anew from what
// was read (an older password-sealed block as it came).
struct PlikKlucza {
  bool zaszyfrowany = false;
  std::string pem;
};
// nullopt when the bytes hold no private key.
std::optional<PlikKlucza> CzytajKluczPrywatny(std::string_view tresc);
// The certificate's description when the bytes hold one (PEM or DER).
std::optional<OpisCertyfikatu> OpisCertyfikatuZ(std::string_view tresc);
// The certificate written anew as PEM when the bytes are exactly one
// certificate (PEM or DER) and nothing else; nullopt otherwise.
std::optional<std::string> CertyfikatJakoPem(std::string_view tresc);

// A certificate with its private key, as far as a signature with them needs.
struct OpisKluczaCertyfikatu {
  std::string numerSeryjny;  // the certificate's serial number, its bytes as the certificate holds them
  std::string rodzaj;        // "RSA", "EC", or empty for a key of another kind
  int bity = 0;              // the key's size
};
// The certificate as PEM or DER, the key as PEM, sealed with the password or
// not. Throws BladKrypto when there is no certificate, the key cannot be
// read or it is not the certificate's.
OpisKluczaCertyfikatu SprawdzKluczCertyfikatu(std::string_view certyfikat, std::string_view kluczPem, std::string_view haslo);
// The data signed with SHA-256 by the private key (PEM, sealed with the
// password or not): RSASSA-PSS (MGF1 with SHA-256, a 32-byte salt) for an
// RSA key; ECDSA for an EC key, as r and s of the key's length one after the other.
std::string PodpiszSha256(std::string_view kluczPem, std::string_view haslo, std::string_view dane);

}  // namespace krypto
