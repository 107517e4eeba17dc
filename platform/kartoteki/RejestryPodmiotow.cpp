#include "RejestryPodmiotow.h"

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/Runtime.h"

namespace {
struct Stan {
  std::shared_ptr<ZrodloRejestru> zrodlo;
  bool powiedziano = false;  // the user has been told the register is missing
};
Stan& stan(RejestrPodmiotow::Rodzaj r) {
  static Stan s[2];
  return s[r];
}
const char* nazwaRejestru(RejestrPodmiotow::Rodzaj r) {
  return r == RejestrPodmiotow::Regon ? "Rejestr REGON" : "Wykaz podatników VAT";
}
}  // namespace

void RejestrPodmiotow::ustawZrodlo(Rodzaj r, std::shared_ptr<ZrodloRejestru> z) {
  stan(r).zrodlo = std::move(z);
  stan(r).powiedziano = false;
}

std::optional<PodmiotRejestru> RejestrPodmiotow::pobierz(Rodzaj r, std::string_view klucz, std::string_view wartosc) {
  Stan& s = stan(r);
  if (!s.zrodlo) {
    if (!s.powiedziano) {
      s.powiedziano = true;
      PowiadomienieZMozliwosciaUkrycia(std::string(nazwaRejestru(r)) +
                                       " nie jest dostępny w tym programie. Dane kontrahenta trzeba uzupełnić samodzielnie.");
    }
    return std::nullopt;
  }
  try {
    return s.zrodlo->pobierz(klucz, AllTrim(wartosc));
  } catch (const std::exception& e) {
    // A register that fails answers nothing: the card is then filled by hand.
    Diagnostyka::raportujBlad(e);
    return std::nullopt;
  }
}

namespace {
struct Podmiot : Obiekt {
  PodmiotRejestru p;
};
template <RejestrPodmiotow::Rodzaj R>
struct Rejestr : Obiekt {};

template <RejestrPodmiotow::Rodzaj R>
void definiuj(DefinicjaKlasy<Rejestr<R>>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Rejestr<R>>(); })
      .metoda("pobierz", [](Rejestr<R>&, Argumenty a) -> Wartosc {
        auto p = RejestrPodmiotow::pobierz(R, arg(a, 0).tekstLub(""), arg(a, 1).tekstLub(""));
        if (!p) return Wartosc();
        auto o = std::make_shared<Podmiot>();
        o->p = *p;
        return Wartosc(ObiektPtr(o));
      });
}

RejestracjaKlasy<Podmiot> rPodmiot("PodmiotRejestru", "", "Kartoteki", [](auto& d) {
  d.pole("nazwa", [](Podmiot& o) { return Wartosc(o.p.nazwa); }, {})
      .pole("Adres", [](Podmiot& o) { return Wartosc(o.p.adres); }, {})
      .pole("Miejscowosc", [](Podmiot& o) { return Wartosc(o.p.miejscowosc); }, {})
      .pole("KodPocztowy", [](Podmiot& o) { return Wartosc(o.p.kodPocztowy); }, {});
});
RejestracjaKlasy<Rejestr<RejestrPodmiotow::Regon>> rRegon("REJESTRREGON", "", "Kartoteki", definiuj<RejestrPodmiotow::Regon>);
RejestracjaKlasy<Rejestr<RejestrPodmiotow::WykazPodatnikow>> rWykaz("REJESTRWYKAZPODATNIKOW", "", "Kartoteki",
                                                                    definiuj<RejestrPodmiotow::WykazPodatnikow>);
}  // namespace
