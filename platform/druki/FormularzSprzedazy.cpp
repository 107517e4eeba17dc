// The sales register as its list shows it: the entries of the work area as
// filtered, the window's title (with the register shown) over the period.
#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"

namespace {
using druk::kwota;
using druk::tekst;

OpisWydruku opisSprzedazy(const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = druk::argument(z, 0);
  if (o.tytul.empty()) o.tytul = "Ewidencja sprzedaży";
  o.okres = "Rok " + std::to_string(RokKsiegowy());
  o.poziomo = true;
  SekcjaWydruku s;
  s.kolumny = {KolumnaWydruku::lp(0.5),
               {"Data", 1},
               {"Kwota przychodu nie udokumentowanego", 1.4, Wyrownanie::Prawo, true},
               {"Kwota przychodu udokumentowanego", 1.4, Wyrownanie::Prawo, true},
               {"Suma", 1.3, Wyrownanie::Prawo, true},
               {"Uwagi", 3}};
  s.przeniesienia = true;
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      const Liczba nu = kwota(p("KWOTA_NU")), u = kwota(p("KWOTA_U"));
      dalej({std::to_string(++lp), tekst(p("DATA")), nu, u, nu + u, tekst(p("UWAGI"))});
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
}

RejestracjaFormularza rSpisSprzedaz("DrukujEwidencjeSprzedazy", opisSprzedazy);
RejestracjaFunkcji fSpisEwidencjaSprzedazy("DrukujEwidencjeSprzedazy", "Druki", [](Argumenty a) -> Wartosc {
  DrukujEwidencjeSprzedazy(arg(a, 0));
  return {};
});
}  // namespace

void DrukujEwidencjeSprzedazy(const Wartosc& okno) {
  // The job holds the title; the rows are those of the list's work area, selected by the list.
  std::string tytul;
  if (auto* p = okno.jestObiekt() ? dynamic_cast<Okno*>(okno.obiekt().get()) : nullptr) tytul = p->title();
  const Wartosc a[] = {Wartosc(tytul)};
  Druki::drukuj("DrukujEwidencjeSprzedazy", a, Druki::Wiersze::Wszystkie);
}
