#pragma once
// The parties of a document as a printout or a transfer names them: the full
// name, the postal address and the tax number, of the company itself or of a
// partner on the card file (art. 106k ust. 3 ustawy o VAT asks a correction
// note for those of both parties).
#include <string>

struct StronaDokumentu {
  std::string nazwa, adres, nip;
  // "Nazwa, adres, NIP 123…": the parts there are, joined.
  std::string opis() const;
};

// "ul. Długa 5/2, 00-950 Warszawa": the parts given, nothing for the missing ones.
std::string AdresPocztowy(const std::string& ulica, const std::string& dom, const std::string& lokal, const std::string& kod,
                          const std::string& miejscowosc);

// The company of the accounting year: its full name (else its name), its
// address for transfers (else its seat), its NIP.
StronaDokumentu StronaFirmy();
// The company's bank account a transfer names, trimmed.
std::string RachunekFirmy();
// A partner by its short name: the card's full name (else the short one),
// address and NIP; one not on file is its name alone.
StronaDokumentu StronaKontrahenta(const std::string& nazwaSkr);
