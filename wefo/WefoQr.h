#pragma once
// The verification QR codes of a sales invoice's printout. One object is
// one code of one sales document, decided when it is made:
//
// - "Basic" (KOD I): the link to the invoice in the e-invoice system, from
//   the hash of the invoice's XML as it was (or will be) sent and its issue
//   date; captioned with the invoice's e-invoice number, or "OFFLINE" while
//   it has none.
// - "Certificate" (KOD II): the link to the issuer's offline certificate,
//   signed with its private key; captioned "CERTYFIKAT". Making it asks for
//   the certificate, the key and the key's password, keeps the code in a
//   file named by the invoice's hash and marks the invoice as issued
//   offline (WEFO_TYP "OFF" with its WEFO_HASH), so that the sending sends
//   the very XML the codes carry.
//
// The key's password lives only while the link is signed: it is never kept
// for a later code. A dialog closed without a code, or a link the client
// refused, leaves no cache file, so the next printout asks again. An invoice
// whose XML gives no hash gets no code at all: an empty hash names no file.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Runtime.h"

struct KluczDokumentu;
struct SekcjaWydruku;
class Okno;
class Pole;

class WefoQr : public Obiekt {
 public:
  // Rodzaj "Certificate" makes the certificate code, anything else the
  // basic one; `hash` (Base64) in place of the stored or computed one;
  // `zawsze` makes a basic code also for an invoice neither sent nor issued
  // offline.
  WefoQr(const KluczDokumentu& klucz, const std::string& rodzaj = "Basic", const std::string& hash = "", bool zawsze = false);

  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0, nNumer = 0;
  std::string cWefoNumber;  // for callers; the class leaves it empty

  const std::string& content() const { return cContent; }
  const std::string& label() const { return cLabel; }
  bool canPrint() const { return !cContent.empty(); }
  // Adds the code with its caption to a printout's section; false when
  // there is no code.
  bool print(SekcjaWydruku& sekcja) const;

  // The invoice verification link of the invoice XML in a file, for the
  // issue date given; the seller's NIP from the file (empty: the company's).
  // "" without an API client or when it cannot build the link.
  static std::string generujKodWeryfikacjiFaktury(const std::filesystem::path& plik, const Data& data, const std::string& nipSprzedawcy = "");

 private:
  // The signing dialog and the link: the code, "" when the client refused,
  // nullopt when the dialog ended without a complete entry.
  std::optional<std::string> wygenerujKodQRcertyfikatuOffline(const std::string& hash);
  void kodCertyfikatu(const std::string& hash, const std::string& numer);

  std::string cContent, cLabel;
};
