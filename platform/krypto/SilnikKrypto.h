#pragma once
// OpenSSL lives in a library of its own (libPlatformaKrypto.so), loaded the
// first time something is hashed, enciphered, signed or a certificate read: a
// program that does none of it does not load OpenSSL and resolve its
// thousands of symbols at start. The engine works on bytes only; files and
// the user's secret are read in the layer.
#include "Krypto.h"

namespace krypto {

class SilnikKrypto {
 public:
  virtual std::string sha256(std::string_view dane) = 0;
  virtual std::string losoweBajty(size_t ile) = 0;
  virtual std::string aesCbcSzyfruj(std::string_view klucz, std::string_view iv, std::string_view jawny) = 0;
  virtual std::string aesCbcDeszyfruj(std::string_view klucz, std::string_view iv, std::string_view szyfr) = 0;
  virtual std::string aesGcmSzyfruj(std::string_view klucz, std::string_view jawny, std::string_view aad) = 0;
  virtual std::optional<std::string> aesGcmDeszyfruj(std::string_view klucz, std::string_view dane, std::string_view aad) = 0;
  virtual std::string rsaOaepSzyfruj(std::string_view kluczPubliczny, std::string_view jawny) = 0;
  virtual std::string rsaOaepDeszyfruj(std::string_view kluczPrywatnyPem, std::string_view szyfr, std::string_view haslo) = 0;
  // HKDF-SHA256: 32 bytes of the secret for this salt and purpose.
  virtual std::string wyprowadzKlucz(std::string_view sekret, std::string_view sol, std::string_view cel) = 0;
  // The certificate in the bytes (PEM or DER); nullopt when there is none.
  virtual std::optional<OpisCertyfikatu> opisCertyfikatu(std::string_view tresc) = 0;
  // The certificate as PEM when the bytes are exactly one (PEM or DER) and nothing else.
  virtual std::optional<std::string> certyfikatPem(std::string_view tresc) = 0;
  // The private key the bytes are (PEM or DER, sealed or not, one and nothing else); nullopt otherwise.
  virtual std::optional<PlikKlucza> plikKlucza(std::string_view tresc) = 0;
  virtual OpisKluczaCertyfikatu sprawdzKluczCertyfikatu(std::string_view certyfikat, std::string_view kluczPem,
                                                        std::string_view haslo) = 0;
  virtual std::string podpiszSha256(std::string_view kluczPem, std::string_view haslo, std::string_view dane) = 0;

 protected:
  ~SilnikKrypto() = default;
};

}  // namespace krypto

// The OpenSSL library answers this entry.
extern "C" krypto::SilnikKrypto* ks_silnik_krypto();
