#include "KolumnyPlanowKsiazki.h"

#include "ksiegi/registers/SumyKsiegi.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Funkcje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

namespace {
namespace K = KolumnaKsiazki;

// A field of the row's record; NIL where its table has none.
Wartosc poleWiersza(ZrodloPol& z, std::string_view nazwa) {
  const int i = z.indeksPola(nazwa);
  return i < 0 ? Wartosc() : z.pole(i);
}

std::string linie(std::initializer_list<const char*> l) {
  std::string w;
  for (const char* x : l) w += (w.empty() ? "" : "\r") + std::string(x);
  return w;
}

KolumnaPlanuKsiazki pole(const char* nazwa, int szer, std::string naglowek, std::string format) {
  std::string n = nazwa;
  if (format == "C")
    return {std::move(naglowek), szer, format, false, [n](ZrodloPol& z) { return Wartosc(AllTrim(poleWiersza(z, n).tekstLub(""))); }};
  return {std::move(naglowek), szer, format, false, [n](ZrodloPol& z) { return poleWiersza(z, n); }};
}

KolumnaPlanuKsiazki kwota(std::string naglowek, std::function<Liczba(ZrodloPol&)> f, bool suma = true) {
  return {std::move(naglowek), 14, "Z", suma, [f = std::move(f)](ZrodloPol& z) { return Wartosc(f(z)); }};
}

// A book column of the row, its totals (9 and 15) as the kind counts them;
// the footer shows the column's sum from the book's sums.
KolumnaPlanuKsiazki kolumnaKsiegi(std::string naglowek, int rodzaj, int kolumna) {
  KolumnaPlanuKsiazki k = kwota(std::move(naglowek), [rodzaj, kolumna](ZrodloPol& z) {
    const WpisKsiegowy w = WpisKsiegowy::zRekordu(z);
    if (kolumna != K::RazemPrzychod && kolumna != K::RazemWydatki) return wartoscKsiegowa(w, kolumna);
    return ZRazemKsiegi(rodzaj, KolumnyWpisuKsiegi(w)).kolumna(kolumna);
  });
  k.kolumnaKsiegi = kolumna;
  return k;
}

// The row in a category of the circle's statement.
std::function<Liczba(ZrodloPol&)> kgw(int kolumna, std::string litery = "") {
  return [kolumna, litery](ZrodloPol& z) {
    const WpisKsiegowy w = WpisKsiegowy::zRekordu(z);
    return wartoscKsiegowaKgw(kolumna, litery, [&w](int n) { return wartoscKsiegowa(w, n); });
  };
}

KolumnaPlanuKsiazki dataZdarzenia(std::string naglowek) {
  // The date of the economic event, else the document's.
  return {std::move(naglowek), 10, "D", false, [](ZrodloPol& z) {
            const Data d = poleWiersza(z, "DATA_ZDAR").dataLub();
            return Wartosc(d.pusta() ? poleWiersza(z, "DATA").dataLub() : d);
          }};
}

KolumnaPlanuKsiazki uwagi() {
  return {"Uwagi", 20, "C", false, [](ZrodloPol& z) { return Wartosc(AllTrim(poleWiersza(z, "UWAGI").tekstLub(""))); }};
}
}  // namespace

std::vector<KolumnaPlanuKsiazki> KolumnyPlanuKsiazki(int rodzaj) {
  std::vector<KolumnaPlanuKsiazki> k;
  k.push_back(pole("NR", 8, "Lp", "N"));
  k.push_back(dataZdarzenia(linie({"Data zdarzenia", "gospodarczego"})));
  k.push_back(pole("DATA", 10, linie({"Data", "dokumentu", "zdarzenia"}), "D"));
  if (rodzaj >= 4) k.push_back(pole("WEFO_REF", 25, linie({"Numer identyfikujący", "fakturę wystawioną", "przy użyciu", "Wefo"}), "C"));
  k.push_back(pole("NUMER_DOK", 25, linie({"Numer", "dowodu księgowego"}), "C"));
  if (rodzaj >= 4)
    k.push_back({linie({"Identyfikator", "podatkowy"}), 15, "C", false,
                 [](ZrodloPol& z) { return Wartosc(AllTrim(poleWiersza(z, "NIP_KOD").tekstLub("")) + AllTrim(poleWiersza(z, "NIP").tekstLub(""))); }});
  k.push_back(pole("NAZWA_SKR", 25, "Kontrahent", "C"));
  k.push_back(pole("OPIS", 40, linie({"Opis", "zdarzenia gospodarczego"}), "C"));
  auto kol = [&k, rodzaj](std::string naglowek, int kolumna) { k.push_back(kolumnaKsiegi(std::move(naglowek), rodzaj, kolumna)); };
  kol(linie({"Wartość", "sprzedanych", "towarów", "i usług"}), K::Sprzedaz);
  kol(linie({"Pozostałe", "przychody"}), K::PozostalePrzychody);
  kol(linie({"RAZEM", "PRZYCHÓD"}), K::RazemPrzychod);
  kol(rodzaj >= 4 ? linie({"Zakup towarów", "handlowych i", "materiałów wg", "cen zakupu"})
                  : linie({"Zakup materiałów", "(surowców) i", "towarów handlowych wg", "cen zakupu"}),
      K::Zakup);
  kol(linie({"Koszty", "uboczne", "zakupu"}), K::KosztyUboczne);
  if (rodzaj <= 1) kol(linie({"Koszty", "reprezentacji", "i reklamy"}), K::Reprezentacja);
  kol(linie({"Wynagrodzenia", "w gotówce", "i w naturze"}), K::Wynagrodzenia);
  kol(linie({"Pozostałe", "wydatki"}), K::PozostaleWydatki);
  kol(linie({"RAZEM", "WYDATKI"}), K::RazemWydatki);
  kol("Inne", K::Inne);
  if (rodzaj >= 3) kol(linie({"Koszty", "działalności", "badawczo-rozwojowej"}), K::BadawczoRozwojowe);
  k.push_back(uwagi());
  return k;
}

std::vector<KolumnaPlanuKsiazki> KolumnyPlanuKgw() {
  std::vector<KolumnaPlanuKsiazki> k;
  k.push_back(pole("NR", 8, "Lp", "N"));
  k.push_back(dataZdarzenia(linie({"Data zdarzenia", "lub operacji"})));
  k.push_back(pole("NUMER_DOK", 25, linie({"Numer", "dowodu", "księgowego"}), "C"));
  k.push_back(pole("OPIS", 40, linie({"Opis", "zdarzenia"}), "C"));
  for (const char* l : {"a", "b", "c", "d"}) {
    const std::string lit = l;
    k.push_back(kwota("Przychody\rart. 24 ust. 1\rpkt 1 lit. " + lit + ".", kgw(7, lit)));
  }
  k.push_back(kwota(linie({"RAZEM", "PRZYCHODY"}), kgw(7, "a-d")));
  k.push_back(kwota(linie({"Koszty uzyskania", "przychodów"}), kgw(10)));
  k.push_back(kwota(linie({"Koszty", "niestanowiące", "kosztów uzyskania", "przychodów"}), kgw(16)));
  k.push_back(uwagi());
  return k;
}

std::vector<KolumnaPlanuKsiazki> KolumnyPlanuNajmu(bool ewidencjeAktywne) {
  std::vector<KolumnaPlanuKsiazki> k;
  k.push_back(pole("NR", 8, "Lp", "N"));
  if (ewidencjeAktywne) k.push_back(pole("NR_EWID", 5, linie({"Numer", "ewidencji"}), "N"));
  k.push_back(dataZdarzenia(linie({"Data zdarzenia", "gospodarczego"})));
  k.push_back(pole("DATA", 10, linie({"Data", "dokumentu"}), "D"));
  k.push_back(pole("NUMER_DOK", 25, linie({"Numer", "dokumentu"}), "C"));
  k.push_back(pole("NAZWA_SKR", 25, "Kontrahent", "C"));
  k.push_back(pole("OPIS", 40, linie({"Opis", "zdarzenia gospodarczego"}), "C"));
  auto rodzaju = [](int typ) {
    return [typ](ZrodloPol& z) { return poleWiersza(z, "NAJEM_TYP").calkowitaLub(0) == typ ? wartoscKsiegowa(WpisKsiegowy::zRekordu(z)) : Liczba(0); };
  };
  k.push_back(kwota("Przychód", rodzaju(1), false));
  k.push_back(kwota("Koszt", rodzaju(2), false));
  k.push_back(uwagi());
  return k;
}
