// The depreciation groups by name, for the host, forms built from text and the
// other windows of the module: new(parent, position, size) and their protocol.
#include "PolaAmortyzacji.h"

namespace {
const char* const Biblioteka = "Qx";
Kontrolka* kontrolka(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }
template <class T>
std::shared_ptr<T> nowe(Argumenty a) {
  return Nowy<T>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
}
Wartosc ja(Obiekt& o) { return Wartosc(o.self()); }

// The protocol every group answers.
template <class T>
void protokol(DefinicjaKlasy<T>& d) {
  d.konstruktor([](Argumenty a) { return nowe<T>(a); })
      .metoda("saZmiany", [](T& g, Argumenty) { return Wartosc(g.saZmiany()); })
      .metoda("zapiszZmiany", [](T& g, Argumenty) {
        g.zapiszZmiany();
        return ja(g);
      })
      .metoda("waliduj", [](T& g, Argumenty) { return Wartosc(g.waliduj()); })
      .metoda("wypelnij", [](T& g, Argumenty) {
        g.wypelnij();
        return ja(g);
      });
}

RejestracjaKlasy<PoleWartosciSrodkaTrwalego> rWartosc("PoleWartosciSrodkaTrwalego", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("oblicz", [](PoleWartosciSrodkaTrwalego& g, Argumenty) {
     g.Oblicz();
     return ja(g);
   })
      .metoda("wartoscPoczatkowa", [](PoleWartosciSrodkaTrwalego& g, Argumenty) { return Wartosc(g.wartoscPoczatkowa()); })
      .metoda("MetodaAmortyzacji", [](PoleWartosciSrodkaTrwalego& g, Argumenty) { return Wartosc(g.MetodaAmortyzacji()); })
      .metoda("miesiacAmortyzacji", [](PoleWartosciSrodkaTrwalego& g, Argumenty) { return Wartosc(g.miesiacAmortyzacji()); })
      .metodaKlasy("Miesiac", [](Klasa&, Argumenty a) {
        return Wartosc(PoleWartosciSrodkaTrwalego::Miesiac(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0)));
      });
});
RejestracjaKlasy<PoleMetodyAmortyzacji> rMetoda("PoleMetodyAmortyzacji", "PoleZwijane", Biblioteka,
                                                [](auto& d) { d.konstruktor([](Argumenty a) { return nowe<PoleMetodyAmortyzacji>(a); }); });
RejestracjaKlasy<PoleCzestotliwosciOdpisu> rCzestotliwosc("PoleCzestotliwosciOdpisu", "PoleZwijane", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleCzestotliwosciOdpisu>(a); });
});
RejestracjaKlasy<PoleSezonowosci> rSezon("PoleSezonowosci", "PanelSkalowalny", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleSezonowosci>(a); })
      .metoda("pobierzDana", [](PoleSezonowosci& g, Argumenty) { return g.pobierzDana(); })
      .metoda("ustawDana", [](PoleSezonowosci& g, Argumenty a) {
        g.ustawDana(arg(a, 0));
        return Wartosc();
      })
      .metoda("liczbaMiesiecy", [](PoleSezonowosci& g, Argumenty) { return Wartosc(g.liczbaMiesiecy()); })
      .metodaKlasy("normalizuj", [](Klasa&, Argumenty a) { return Wartosc(PoleSezonowosci::normalizuj(arg(a, 0).tekstLub(""))); });
});
RejestracjaKlasy<PoleWDniuPrzekazania> rWDniu("PoleWDniuPrzekazania", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("piecdziesiatTysiecy", [](PoleWDniuPrzekazania& g, Argumenty) { return Wartosc(g.piecdziesiatTysiecy()); })
      .metoda("stoTysiecy", [](PoleWDniuPrzekazania& g, Argumenty) { return Wartosc(g.stoTysiecy()); });
});
RejestracjaKlasy<PoleSamochoduOsobowego20kEur> rSamochod("PoleSamochoduOsobowego20kEur", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("czy", [](PoleSamochoduOsobowego20kEur& g, Argumenty) { return Wartosc(g.czy()); })
      .metoda("miesiecznyOdpisMax", [](PoleSamochoduOsobowego20kEur& g, Argumenty) { return Wartosc(g.miesiecznyOdpisMax()); })
      .metoda("oblicz", [](PoleSamochoduOsobowego20kEur& g, Argumenty) {
        g.oblicz();
        return ja(g);
      });
});
RejestracjaKlasy<PoleKup> rKup("PoleKup", "PanelSkalowalny", Biblioteka, [](auto& d) {
  protokol(d);
  d.metoda("oblicz", [](PoleKup& g, Argumenty) {
     g.oblicz();
     return ja(g);
   })
      .metoda("procent", [](PoleKup& g, Argumenty) { return Wartosc(g.procent()); })
      .metoda("kwota", [](PoleKup& g, Argumenty) { return Wartosc(g.kwota()); });
});
}  // namespace
