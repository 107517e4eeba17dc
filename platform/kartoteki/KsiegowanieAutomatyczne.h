#pragma once
// Automatic posting: the rules per source symbol and partner, with the
// partner's card as the fallback.
#include <string>
#include <string_view>

// The rules of automatic posting (table KSIEGAUTO): per source symbol and,
// optionally, partner — the account, the settlement account and the
// description; the partner's card gives the account and description when no
// rule does.
struct RegulaKsiegowania {
  std::string symbol, kontrahent, konto, kontoRozrachunkow, opis;
};

class KsiegowanieAutomatyczne {
 public:
  static void zapisz(const RegulaKsiegowania& r);
  static std::string ksiegowanie(std::string_view symbol, std::string_view kontrahent);
  static std::string rozrachunki(std::string_view symbol, std::string_view kontrahent);
  static std::string opisZdarzenia(std::string_view symbol, std::string_view kontrahent);
};
