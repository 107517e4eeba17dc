/*
 * Looks up a partner in a public register through an object the host publishes in its context, and
 * offers the same look-up to the text code by class name. The text code's object calls the static
 * look-up, which finds the host's object, asks it and turns a missing service or a failure into an
 * empty answer. One flag per register, kept for the life of the program, limits how often the user
 * is told that a register is missing.
 */
#include "RejestryPodmiotow.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Runtime.h"
#include "platform/runtime/Adaptery.h"

namespace {
// The user has been told the register is missing (since the host last had it).
bool& powiedziano(RejestrPodmiotow::Rodzaj r) {
  // Indexed by the enum value, Regon 0 and WykazPodatnikow 1, so another kind of register needs a
  // longer array.
  static bool p[2] = {false, false};
  return p[r];
}
const char* nazwaRejestru(RejestrPodmiotow::Rodzaj r) {
  return r == RejestrPodmiotow::Regon ? "Rejestr REGON" : "Wykaz podatników VAT";
}
}  // namespace

const char* RejestrPodmiotow::usluga(Rodzaj r) { return r == Regon ? "oRejestrRegon" : "oWykazPodatnikow"; }

std::optional<PodmiotRejestru> RejestrPodmiotow::pobierz(Rodzaj r, std::string_view klucz, std::string_view wartosc) {
  // The cast gives null both when the host has no such object and when the object is of another
  // type; both count as not available.
  auto zrodlo = std::dynamic_pointer_cast<ZrodloRejestru>(Host().obiekt(usluga(r)));
  if (!zrodlo) {
    if (!powiedziano(r)) {
      powiedziano(r) = true;
      PowiadomienieZMozliwosciaUkrycia(std::string(nazwaRejestru(r)) +
                                       " nie jest dostępny w tym programie. Dane kontrahenta trzeba uzupełnić samodzielnie.");
    }
    return std::nullopt;
  }
  powiedziano(r) = false;
  try {
    return zrodlo->pobierz(klucz, AllTrim(wartosc));
  } catch (const std::exception& e) {
    // A register that fails answers nothing: the card is then filled by hand.
    Diagnostyka::raportujBlad(e);
    return std::nullopt;
  }
}

namespace {
struct Podmiot : Obiekt, PodmiotRejestru {
  explicit Podmiot(PodmiotRejestru p) : PodmiotRejestru(std::move(p)) {}
};
template <RejestrPodmiotow::Rodzaj R>
struct Rejestr : Obiekt {
  std::shared_ptr<Podmiot> pobierz(std::string_view klucz, std::string_view wartosc) {
    auto p = RejestrPodmiotow::pobierz(R, klucz, wartosc);
    // No record becomes a null pointer, which the text code sees as nil.
    return p ? std::make_shared<Podmiot>(std::move(*p)) : nullptr;
  }
};

template <RejestrPodmiotow::Rodzaj R>
void definiuj(Definicja<Rejestr<R>>& d) {
  d.template konstruktor<>().metoda("pobierz", &Rejestr<R>::pobierz);
}

Rejestracja<Podmiot> rPodmiot("PodmiotRejestru", "", "Kartoteki", [](Definicja<Podmiot>& d) {
  d.odczyt("nazwa", &Podmiot::nazwa)
      .odczyt("Adres", &Podmiot::adres)
      .odczyt("Miejscowosc", &Podmiot::miejscowosc)
      .odczyt("KodPocztowy", &Podmiot::kodPocztowy);
});
Rejestracja<Rejestr<RejestrPodmiotow::Regon>> rRegon("REJESTRREGON", "", "Kartoteki", definiuj<RejestrPodmiotow::Regon>);
Rejestracja<Rejestr<RejestrPodmiotow::WykazPodatnikow>> rWykaz("REJESTRWYKAZPODATNIKOW", "", "Kartoteki",
                                                               definiuj<RejestrPodmiotow::WykazPodatnikow>);
}  // namespace
