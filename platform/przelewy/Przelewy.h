#pragma once
// The transfer-order editor and the cash-document editor as objects that
// the entry editor fills by messages; each stores its document through
// `zapisz` (table PRZELEWY, KASA) and runs `bNaKoniec` when it closes.
#include <string>

#include "platform/Runtime.h"

struct StronaPrzelewu {
  std::string nazwa, adres, nip, rachunek;
};

class EdycjaPrzelewu : public Obiekt {
 public:
  explicit EdycjaPrzelewu(std::string tytulOkna) : tytulOkna(std::move(tytulOkna)) {}
  std::string tytulOkna;
  Data data;
  Liczba kwota;
  std::string tytul;
  StronaPrzelewu odbiorca, zleceniodawca;
  bool podzielonaPlatnosc = false;
  Liczba kwotaVat;
  std::string nipPodzielonej;
  BlokPtr bNaKoniec;
  int64_t id = 0;  // of the stored order

  void ustawDate(const Data& d) { data = d; }
  void ustawKwote(const Liczba& k) { kwota = k; }
  void ustawTytulem(const std::string& t) { tytul = AllTrim(t); }
  // A partner's short name; none: the company itself.
  void ustawOdbiorce(const std::string& kontrahent = "");
  void ustawZleceniodawce(const std::string& kontrahent = "");
  // The recipient's address and account not known yet: those of the latest
  // transfer of the year from the same payer (by NIP or PESEL) to the same
  // recipient, as the user completed it then.
  void uzupelnijOdbiorceZPoprzedniego();
  // What the recipient still lacks for the order to be paid ("rachunku",
  // "adresu"), joined with "i"; empty when nothing is missing.
  std::string brakiOdbiorcy() const;
  void ustawPodzielonaPlatnosc(const Liczba& vat, const std::string& nip);
  // The title as the bank gets it; under split payment the message of
  // art. 108a ust. 3 ustawy o VAT: /VAT/…/IDC/…/INV/…/TXT/…
  std::string tytulPrzelewu() const;
  // Stores the order, then closes. False (and a message) when it cannot.
  bool zapisz();
  void zamknij();
};

class EdycjaKasy : public Obiekt {
 public:
  explicit EdycjaKasy(std::string tytulOkna) : tytulOkna(std::move(tytulOkna)) {}
  std::string tytulOkna;
  Liczba kwota;
  std::string uwagi, kontrahent, numerDokumentu, symbol = "KP", numer;
  Data dataDokumentu;
  BlokPtr bNaKoniec;

  // Stores the cash document with the next number of its symbol and year
  // ("KP 3/2024"), then closes.
  bool zapisz();
  void zamknij();
};
