#pragma once
// What the e-invoice writers and readers ask of the accounting basics: the
// partner of a document as it carries it, addresses built and split, and
// whether e-invoicing is switched on and binding.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Data.h"

// The partner of the current document (the current record's fields), or,
// given a short name, of the partner card. By name: Kontrahent():nazwaPelna().
class KontrahentDokumentu {
 public:
  static std::string nazwaPelna(std::optional<std::string_view> nazwaSkr = std::nullopt);
  static std::string ulica(std::optional<std::string_view> nazwaSkr = std::nullopt);
  static std::string miejscowosc(std::optional<std::string_view> nazwaSkr = std::nullopt);
  static std::string kod(std::optional<std::string_view> nazwaSkr = std::nullopt);
  static std::string kraj(std::optional<std::string_view> nazwaSkr = std::nullopt);
  // One line from the parts given: "Długa 5/3" from street, house and flat;
  // "00-950 Warszawa" from postal code and town; all of them joined by ", ".
  static std::string zbudujAdres(std::string_view ulica, std::string_view nrDomu = {}, std::string_view nrLokalu = {},
                                 std::string_view kod = {}, std::string_view miasto = {});
  // A street line split into {street, house number, flat number}:
  // "ul. Długa 5/3", "Długa 5 m. 3" and "Długa 5 lok. 3" give {"ul. Długa"/"Długa", "5", "3"}.
  static std::array<std::string, 3> parsujAdres(std::string_view linia);
  // A short name made from a full one: quotes and the legal form ("sp. z
  // o.o.", "Spółka Akcyjna", "S.C." and the like) dropped, blanks single.
  // "Firma „Alfa” Sp. z o.o." gives "Firma Alfa"; a name that is only a
  // legal form stays as it is.
  static std::string uproscNazweSkrocona(std::string_view nazwa);
};

// E-invoicing of the company (its settings WEFO and WEFO_DATA).
class FunkcjeWefo {
 public:
  // Sending invoices to the e-invoice system is switched on.
  static bool wlaczony();
  // The obligation applies on the day (today when empty): from the company's
  // own date of joining when it set one, else from 1 April 2026, when the VAT
  // Act's duty to issue structured invoices reaches every taxpayer (the
  // largest are bound from 1 February 2026 and set that date themselves).
  static bool obowiazuje(const Data& dzien = Data());
  static Data dataObowiazku();
};
