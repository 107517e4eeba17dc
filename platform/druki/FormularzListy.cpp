// The lists that print as they show: the window's title over its columns,
// amounts summed where the list sums them.
#include "Formularze.h"

namespace {
using druk::kwota;
using druk::tekst;

OpisWydruku OpisListy(const ZadanieDruku& z) {
  OpisWydruku o;
  o.poziomo = true;
  if (z.dane.empty() || !z.dane[0].jestTablica() || z.dane[0].tablica().size() < 5) return o;
  const Wartosc& t = z.dane[0];
  o.tytul = tekst(t[1]);
  SekcjaWydruku s;
  // "Z" columns hold amounts; "N" ones numbers printed as they are (an account, a share).
  std::vector<char> rodzaje;
  const auto& naglowki = t[2].tablica();
  for (size_t i = 0; i < naglowki.size(); ++i) {
    std::string n = naglowki[i].tekstLub("");
    for (char& c : n)
      if (c == '\r') c = ' ';
    const std::string typ = t[3][i + 1].tekstLub("");
    const char r = typ == "Z" ? 'Z' : typ == "N" ? 'N' : 'C';
    rodzaje.push_back(r);
    s.kolumny.push_back({n, r == 'Z' ? 1.1 : (i == 0 ? 0.45 : 1.0), r == 'C' ? Wyrownanie::Lewo : Wyrownanie::Prawo, t[4][i + 1].logicznaLub(false)});
  }
  bool suma = false;
  for (const auto& x : t[4].tablica()) suma = suma || x.logicznaLub(false);
  s.podpisSumy = suma ? "Razem" : "";
  // The totals the list's footer shows, where its register gives them.
  if (t.tablica().size() >= 6 && t[6].jestTablica()) {
    std::vector<Liczba> r;
    for (const auto& x : t[6].tablica()) r.push_back(kwota(x));
    s.razem = std::move(r);
  }
  const Wartosc wiersze = t[5];
  s.wiersze = [wiersze, rodzaje](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : wiersze.tablica()) {
      WierszWydruku w;
      for (size_t i = 0; i < rodzaje.size(); ++i) {
        const Wartosc& v = r[i + 1];
        // An amount the window blanks (a zero it is set to hide) stays blank on paper.
        if (rodzaje[i] == 'Z' && !v.jestTekst()) w.push_back(kwota(v));
        else if (rodzaje[i] == 'N' && v.jestLiczba()) w.push_back(StrTran(v.liczbaLub(Liczba(0)).tekst(), ".", ","));
        else w.push_back(tekst(v));
      }
      dalej(w);
    }
  };
  o.sekcje.push_back(std::move(s));
  return o;
}

RejestracjaFormularza rKgw("DRUKUJKGW", OpisListy);
RejestracjaFormularza rNajem("DRUKUJEWIDENCJENAJMU", OpisListy);
RejestracjaFormularza rKosztyPojazdow("DrukujKosztyPojazdow", OpisListy);
RejestracjaFormularza rLista("DrukujListe", OpisListy);
RejestracjaFormularza rDruki4KartotekaQx("DrukujQx", OpisListy);
// The depreciation windows print as lists too (FormularzAmortyzacji.cpp).
RejestracjaFormularza rZestawieniaAM("DrukujAM", OpisListy);
RejestracjaFormularza rZestawieniaPlan("DrukujPlan", OpisListy);
RejestracjaFormularza rZestawieniaA1("DrukujTabeleA1", OpisListy);
RejestracjaFormularza rZestawieniaA2("DrukujTabeleA2", OpisListy);
RejestracjaFormularza rAktywaDokumentyQx("DrukujDokumentyQx", OpisListy);
RejestracjaFormularza rAktywaHistoriaQx("DrukujHistorieQx", OpisListy);
}  // namespace
