#pragma once
// Card fields the entry form reads beyond what the card-file services give:
// a partner's default currency and transaction type, an account's e-invoice
// type, deduction shares, description and special VAT markings.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

struct DodatkiKontrahenta {
  std::string waluta;
  int typTransakcji = -1;  // -1: none
};

struct DodatkiKonta {
  std::string wefoTyp, zdarzenie;
  Liczba bezKupP, bezOdlP, maxOdl;
  bool kup = false, tp = false;
  std::vector<std::string> oznaczeniaSpecjalne;
};

class DodatkiKart {
 public:
  static DodatkiKontrahenta kontrahenta(std::string_view nazwaSkr);
  static DodatkiKonta konta(std::string_view konto, int rok = 0);
  // Default descriptions the card files hold (accounts of the year, partners), sorted.
  static std::vector<std::string> opisyZdarzen();
  // Test and host helpers: write the extra fields of a card.
  static void zapiszKontrahenta(std::string_view nazwaSkr, const DodatkiKontrahenta& d);
  static void zapiszKonto(std::string_view konto, const DodatkiKonta& d, int rok = 0);
};
