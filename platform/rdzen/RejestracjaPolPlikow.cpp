// The certificate field and the link by name: PoleCertyfikatu():new(parent,
// position, size, kind), HyperLacze():new(parent, position, address).
#include "PolaPlikow.h"
#include "Zdarzenie.h"
#include "../runtime/Tekst.h"

namespace {
DeklaracjaZdarzen gZdarzenia{"bPrzetworzWystawce"};

Kontrolka* rodzic(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }

RejestracjaKlasy<PoleCertyfikatu> rPoleCertyfikatu("PoleCertyfikatu", "PoleWybiorcze", "Rdzen", [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return Nowy<PoleCertyfikatu>(rodzic(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub("CERTIFICATE"));
   })
      .pole("bPrzetworzWystawce",
            [](PoleCertyfikatu& p) { return p.slot("bPrzetworzWystawce") ? Wartosc(p.slot("bPrzetworzWystawce")) : Wartosc(); },
            [](PoleCertyfikatu& p, const Wartosc& w) { p.ustawSlot("bPrzetworzWystawce", w.jestBlok() ? w.blok() : nullptr); })
      .pole("informacja", [](PoleCertyfikatu& p) { return Wartosc(p.informacja()); })
      .pole("rodzaj", [](PoleCertyfikatu& p) { return Wartosc(p.rodzaj()); })
      .metodaKlasy("przetworzWystawce", [](Klasa&, Argumenty a) {
        return Wartosc(PoleCertyfikatu::przetworzWystawce(StrTrim(arg(a, 0)), StrTrim(arg(a, 1))));
      });
});

RejestracjaKlasy<HyperLacze> rHyperLacze("HyperLacze", "Kontrolka", "Rdzen", [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<HyperLacze>(rodzic(arg(a, 0)), PunktZ(arg(a, 1)), arg(a, 2).tekstLub("")); })
      .pole("adres", [](HyperLacze& h) { return Wartosc(h.adres()); });
});
}  // namespace
