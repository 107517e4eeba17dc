/*
 * Builds the two verification links as text, after checking every value that goes into them. Both
 * share the NIP and hash checks, and bad input ends in BladWykonania with no partial link
 * returned. The certificate link also needs the private key: its address is put together first,
 * signed as it stands, and the signature becomes its last segment.
 */
#include "LinkiWeryfikacyjne.h"

#include <cctype>

#include "platform/krypto/Krypto.h"
#include "platform/runtime/Blad.h"
#include "wefo/Wefo.h"

namespace wefo2 {

namespace {
// Checks the form only, ten digits; the check digit is not verified.
bool nip(const std::string& n) { return n.size() == 10 && n.find_first_not_of("0123456789") == std::string::npos; }

// The hash as Base64URL without padding; it must be the 32 bytes of a SHA-256.
std::string skrotUrl(const std::string& skrot) {
  // Brings the hash to standard Base64 with padding before decoding, so both alphabets give the
  // same link. A hash of 43 characters without padding gets one "=" to make 44, and decodes to 32
  // bytes.
  std::string s = skrot;
  for (auto& c : s) c = c == '-' ? '+' : c == '_' ? '/' : c;
  while (s.size() % 4) s += '=';
  auto b = krypto::ZBase64(s);
  if (!b || b->size() != 32) throw BladWykonania("Nieprawidłowy skrót faktury: \"" + skrot + "\".");
  return Base64Url(*b);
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
  // The length is tested first, which keeps the indexing and substr calls in range. The date is
  // checked with dots, "05-03-2026" as "05.03.2026", but goes into the link with its hyphens.
  if (data.size() != 10 || data[2] != '-' || data[5] != '-' || Data::ctod(data.substr(0, 2) + "." + data.substr(3, 2) + "." + data.substr(6)).pusta())
    throw BladWykonania("Nieprawidłowa data wystawienia faktury: \"" + data + "\".");
  return "https://" + hostQr + "/invoice/" + nipSprzedawcy + "/" + data + "/" + skrotUrl(skrot);
}

std::string LinkCertyfikatu(const std::string& hostQr, const std::string& kontekstNip, const std::string& nipSprzedawcy,
                            const std::string& certyfikat, const std::string& klucz, const std::string& haslo,
                            const std::string& skrot) {
  if (!nip(kontekstNip)) throw BladWykonania("Nieprawidłowy identyfikator kontekstu: \"" + kontekstNip + "\".");
  if (!nip(nipSprzedawcy)) throw BladWykonania("Nieprawidłowy NIP sprzedawcy: \"" + nipSprzedawcy + "\".");
  const std::string h = skrotUrl(skrot);
  // Opens the key with the password and describes it together with the certificate; its type, size
  // and serial number decide what follows.
  const krypto::OpisKluczaCertyfikatu k = krypto::SprawdzKluczCertyfikatu(certyfikat, klucz, haslo);
  // What the system accepts of an offline certificate's key.
  if (k.rodzaj == "RSA" && k.bity < 2048) throw BladWykonania("Klucz RSA certyfikatu offline musi mieć co najmniej 2048 bitów.");
  if (k.rodzaj != "RSA" && !(k.rodzaj == "EC" && k.bity == 256))
    throw BladWykonania("Klucz certyfikatu offline musi być kluczem RSA albo ECDSA na krzywej P-256.");
  std::string numer = krypto::Hex(k.numerSeryjny);
  for (auto& c : numer) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The signature covers exactly this text, without the scheme. A change to a segment, or to the
  // letter case of the serial number, after signing would make it invalid.
  const std::string link = hostQr + "/certificate/Nip/" + kontekstNip + "/" + nipSprzedawcy + "/" + numer + "/" + h;
  std::string podpis;
  try {
    podpis = krypto::PodpiszSha256(klucz, haslo, link);
  } catch (const BladKrypto&) {
    throw BladWykonania("Nie można podpisać linku kluczem certyfikatu.");
  }
  return "https://" + link + "/" + Base64Url(podpis);
}

}  // namespace wefo2
