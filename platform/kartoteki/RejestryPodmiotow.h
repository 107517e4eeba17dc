#pragma once
// The public registers a partner's data can be looked up in by NIP: the
// REGON register of the statistics office and the list of VAT taxpayers.
// Both are services of the host (they need its network connection and its
// sign-in), which it publishes in the host context under the names of
// RejestrPodmiotow::usluga; where the host gives none, a look-up answers
// nothing and the user is told once that the register is not available.
// By name: REJESTRREGON():new(), REJESTRWYKAZPODATNIKOW():new(), then
// pobierz("NIP", number) -> a record (members nazwa, Adres, Miejscowosc,
// KodPocztowy) or nil.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Obiekt.h"

struct PodmiotRejestru {
  std::string nazwa, adres, miejscowosc, kodPocztowy;
};

// The host's look-up in one register.
class ZrodloRejestru : public Obiekt {
 public:
  virtual std::optional<PodmiotRejestru> pobierz(std::string_view klucz, std::string_view wartosc) = 0;
};

class RejestrPodmiotow {
 public:
  enum Rodzaj { Regon, WykazPodatnikow };
  // The host context's variable holding the host's look-up for a register.
  static const char* usluga(Rodzaj r);
  // The record for a key ("NIP") and its value; nullopt when the register
  // finds none or is not available (the user told the first time).
  static std::optional<PodmiotRejestru> pobierz(Rodzaj r, std::string_view klucz, std::string_view wartosc);
};
