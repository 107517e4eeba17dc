// The adaptors' factory functions, fixed answers of class methods and array
// members: `new` through a function that may refuse, INITCLASS answering the
// class, an array assigned by value.
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/runtime/Adaptery.h"
#include "support/Bledy.h"

namespace {
class Lista : public Obiekt {
 public:
  explicit Lista(std::string n) : nazwa(std::move(n)) {}
  std::string nazwa;
  Tablica pozycje;
  // No list without a name: `new` answers no object.
  static std::shared_ptr<Lista> utworz(const std::string& n, std::optional<int> ile) {
    if (n.empty()) return nullptr;
    auto l = std::make_shared<Lista>(n);
    // Without a count the list gets one row; new rows are filled with 0, so a count of 2 gives an
    // array of two zeros.
    l->pozycje.resize(static_cast<size_t>(ile.value_or(1)), Wartosc(0));
    return l;
  }
};
// The factory is registered as the constructor, so new goes through utworz and its check of the
// name; the C++ constructor alone would accept an empty one.
Rejestracja<Lista> rLista("ListaAdaptera", "", "Testy", [](Definicja<Lista>& d) {
  d.konstruktor(&Lista::utworz)
      .pole("nazwa", &Lista::nazwa)
      .pole("pozycje", &Lista::pozycje)
      .metodaKlasy("INITCLASS", odpowiadaSoba)
      .metodaKlasy("Count", odpowiada(3));
});

// A factory that takes the arguments as they come.
struct Surowa : Obiekt {
  size_t ile = 0;
  // The parameter is the raw argument list, so the values are not checked or converted: a number,
  // a text and a logical value together simply count as 3.
  static std::shared_ptr<Surowa> z(Argumenty a) {
    auto s = std::make_shared<Surowa>();
    s->ile = a.size();
    return s;
  }
};
Rejestracja<Surowa> rSurowa("SurowaAdaptera", "", "Testy", [](Definicja<Surowa>& d) { d.konstruktor(&Surowa::z).odczyt("ile", &Surowa::ile); });

TEST(Adaptery, FabrykaStalaOdpowiedzITablica) {
  struct Przypadek {
    const char* wyrazenie;
    // Owns its text because some rows are built from the result of opis(); a plain pointer into
    // such a temporary would dangle.
    std::string wynik;
  };
  const Przypadek przypadki[] = {
      {"ListaAdaptera():new('Koszty'):nazwa", "\"Koszty\""},
      {"ListaAdaptera():new('Koszty'):pozycje", Wartosc::tablica({Wartosc(0)}).opis()},
      {"ListaAdaptera():new('Koszty', 2):pozycje", Wartosc::tablica({Wartosc(0), Wartosc(0)}).opis()},
      {"ListaAdaptera():Count()", "3"},
      {"ListaAdaptera():INITCLASS():className()", "\"ListaAdaptera\""},
      {"SurowaAdaptera():new(1, 'a', .T.):ile", "3"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(ObliczTekst(p.wyrazenie).opis(), p.wynik) << p.wyrazenie;
  // The factory's null pointer reaches the caller as an answer without an object, not as an error.
  EXPECT_EQ(ObliczTekst("ListaAdaptera():new('')").obiekt(), nullptr);
  // Starts with two rows, so that the empty array after the assignment below is a real change.
  ObiektPtr l = ObliczTekst("ListaAdaptera():new('Koszty', 2)").obiekt();
  l->wyslij("_pozycje", std::vector<Wartosc>{Wartosc()});  // NIL: no rows
  EXPECT_TRUE(static_cast<Lista&>(*l).pozycje.empty());
  // The same struct again, with wynik now holding the expected error message. The factory's
  // parameters are checked like a constructor's, and the optional count still refuses a text.
  const Przypadek bledy[] = {
      {"ListaAdaptera():new(5)", "Metoda ListaAdaptera:new, argument 1: oczekiwano typu tekst, otrzymano liczba."},
      {"ListaAdaptera():new('Koszty', 'dwie')", "Metoda ListaAdaptera:new, argument 2: oczekiwano typu liczba całkowita, otrzymano tekst."},
      {"ListaAdaptera():new('Koszty'):_pozycje(5)", "Metoda ListaAdaptera:_pozycje, argument 1: oczekiwano typu tablica, otrzymano liczba."},
  };
  // The expression is wrapped in a lambda so that it runs inside KomunikatBledu, which hands back
  // the error's message for comparison.
  for (const auto& p : bledy) EXPECT_EQ(KomunikatBledu([&] { ObliczTekst(p.wyrazenie); }), p.wynik) << p.wyrazenie;
}
}  // namespace
