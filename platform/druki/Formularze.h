#pragma once
// The printed forms by name: each turns a print job into its printout
// (usually a description rendered by Wydruk) and answers the page count.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "Druki.h"
#include "Wydruk.h"

using Formularz = std::function<int(const ZadanieDruku&, const std::filesystem::path&)>;

class Formularze {
 public:
  static void dodaj(const std::string& nazwa, Formularz f);
  static const Formularz* znajdz(const std::string& nazwa);
};

// Out of line and taking a view, as the classes' registrations: a form's
// registration is a call, not a string built by each source file at load.
struct RejestracjaFormularza {
  RejestracjaFormularza(std::string_view nazwa, Formularz f);
  // A form described as data, rendered by Wydruk.
  RejestracjaFormularza(std::string_view nazwa, std::function<OpisWydruku(const ZadanieDruku&)> opis);
};

// Helpers the forms share.
namespace druk {
std::string tekst(const Wartosc& w);  // trimmed text, a date as DD.MM.YYYY, a number as it is
Liczba kwota(const Wartosc& w);       // an amount, 0 when empty
// The job's argument as text (a window prints as its title).
std::string argument(const ZadanieDruku& z, size_t i);
}  // namespace druk

// The book in its statutory layout: one description per layout year.
OpisWydruku OpisKsiegi(const ZadanieDruku& z, int rok);
