// The mileage records as their list prints them, one record and one month at
// a time. The general record values each trip at its rate per kilometre
// (the income tax act's record of a private car used in the business); the
// record kept for VAT is the odometer log of art. 86a(7) of the VAT act: its
// start and end days and readings, and each trip with its driver. The
// vehicle's settlement of the year prints beside them.
#include "Drukarka.h"
#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

#include <algorithm>

namespace {
using druk::kwota;
using druk::tekst;

// The places of what the list's `naglowekWydruku` answers.
enum : size_t {
  kNumer = 1,
  kPojazd,
  kRodzaj,
  kMarka,
  kRodzajPojazdu,
  kKierowca,
  kPoczatek,
  kLicznikPoczatek,
  kZakonczona,
  kKoniec,
  kMiesiac,
  kLicznikNaKoniecMiesiaca,
  kIle
};

const Wartosc& naglowek(const ZadanieDruku& z) {
  static const Wartosc brak;
  const Wartosc& n = z.dane.empty() ? brak : z.dane[0];
  if (!n.jestTablica() || n.tablica().size() < kIle - 1) throw BladWykonania("Brak ewidencji przebiegu pojazdu do wydrukowania.");
  return n;
}

std::string kilometry(const Liczba& l) { return KwotaDoDruku(l) + " km"; }

std::string okres(const Wartosc& n) {
  const int m = static_cast<int>(n[kMiesiac].calkowitaLub(0));
  if (m < 1 || m > 12) return {};
  return Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub("")) + " " + std::to_string(RokKsiegowy());
}

SekcjaWydruku danePojazdu(const Wartosc& n, bool vat) {
  SekcjaWydruku s;
  std::string pojazd = "Numer rejestracyjny pojazdu: " + tekst(n[kPojazd]);
  if (!tekst(n[kMarka]).empty()) pojazd += ", " + tekst(n[kMarka]);
  s.linie.push_back({pojazd});
  if (!vat && !tekst(n[kRodzajPojazdu]).empty()) s.linie.push_back({"Rodzaj pojazdu: " + tekst(n[kRodzajPojazdu])});
  if (!vat && !tekst(n[kKierowca]).empty()) s.linie.push_back({"Osoba używająca pojazdu: " + tekst(n[kKierowca])});
  std::string ewidencja = "Ewidencja nr " + tekst(n[kNumer]) + ", prowadzona od " + tekst(n[kPoczatek]);
  if (vat) ewidencja += ", stan licznika na dzień rozpoczęcia: " + kilometry(kwota(n[kLicznikPoczatek]));
  s.linie.push_back({ewidencja});
  if (n[kZakonczona].logicznaLub(false)) s.linie.push_back({"Dzień zakończenia prowadzenia ewidencji: " + tekst(n[kKoniec])});
  return s;
}

OpisWydruku ogolna(const ZadanieDruku& z) {
  const Wartosc& n = naglowek(z);
  OpisWydruku o;
  o.tytul = "Ewidencja przebiegu pojazdu";
  o.okres = okres(n);
  o.poziomo = true;
  o.sekcje.push_back(danePojazdu(n, false));
  SekcjaWydruku s;
  s.kolumny = {KolumnaWydruku::lp(0.45),
               {"Data wyjazdu", 0.9},
               {"Opis trasy wyjazdu (skąd – dokąd)", 3},
               {"Cel wyjazdu", 2.2},
               {"Liczba faktycznie przejechanych kilometrów", 1.1, Wyrownanie::Prawo, true},
               {"Stawka za 1 km przebiegu", 0.9, Wyrownanie::Prawo},
               {"Wartość (kol. 5 × kol. 6)", 1.1, Wyrownanie::Prawo, true},
               {"Uwagi", 1.8}};
  for (size_t i = 0; i < s.kolumny.size(); ++i) s.kolumny[i].numer = std::to_string(i + 1);
  s.przeniesienia = true;
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      dalej({std::to_string(++lp), tekst(p("DATA_PRZ")), tekst(p("TRASA")), tekst(p("CEL")), kwota(p("ODLEGLOSC")),
             KwotaDoDruku(kwota(p("STAWKA")), 4), kwota(p("WARTOSC")), tekst(p("UWAGI"))});
    });
  };
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku stopka;
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Podpis podatnika (pracodawcy): ................................................"});
  o.sekcje.push_back(std::move(stopka));
  return o;
}

OpisWydruku dlaPotrzebVat(const ZadanieDruku& z) {
  const Wartosc& n = naglowek(z);
  OpisWydruku o;
  o.tytul = "Ewidencja przebiegu pojazdu dla potrzeb VAT";
  o.okres = okres(n);
  o.poziomo = true;
  o.sekcje.push_back(danePojazdu(n, true));
  SekcjaWydruku s;
  s.kolumny = {KolumnaWydruku::lp(0.45),
               {"Data wyjazdu", 0.9},
               {"Cel wyjazdu", 2.2},
               {"Opis trasy (skąd – dokąd)", 3},
               {"Liczba przejechanych kilometrów", 1.1, Wyrownanie::Prawo, true},
               {"Stan licznika po przejeździe", 1.1, Wyrownanie::Prawo},
               {"Imię i nazwisko osoby kierującej pojazdem", 1.8},
               {"Uwagi", 1.6}};
  for (size_t i = 0; i < s.kolumny.size(); ++i) s.kolumny[i].numer = std::to_string(i + 1);
  s.przeniesienia = true;
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      dalej({std::to_string(++lp), tekst(p("DATA_PRZ")), tekst(p("CEL")), tekst(p("TRASA")), kwota(p("ODLEGLOSC")),
             KwotaDoDruku(kwota(p("LICZNIK_K"))), tekst(p("KIEROWCA")), tekst(p("UWAGI"))});
    });
  };
  o.sekcje.push_back(std::move(s));
  // The readings the act asks for at the end of each settlement period.
  SekcjaWydruku stopka;
  stopka.linie.push_back({"Stan licznika na koniec okresu: " + kilometry(kwota(n[kLicznikNaKoniecMiesiaca])), true});
  stopka.linie.push_back({"Liczba kilometrów przejechanych od rozpoczęcia ewidencji: " +
                          kilometry(kwota(n[kLicznikNaKoniecMiesiaca]) - kwota(n[kLicznikPoczatek]))});
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Potwierdzam wpisy ewidencji – podpis podatnika: ................................................"});
  o.sekcje.push_back(std::move(stopka));
  return o;
}

// The settlement of one vehicle's costs for the year, month by month, as its
// window computes it: before 2019 the expenses count up to the allowance of
// the mileage record (art. 23(1)(46) of the income tax act as it then
// stood), from 2019 the costs times the deductible share (art. 23(1)(46a)).
OpisWydruku rozliczenie(const ZadanieDruku& z) {
  const Wartosc n = z.dane.empty() ? Wartosc() : z.dane[0];
  const Wartosc w = z.dane.size() > 1 ? z.dane[1] : Wartosc();
  if (!n.jestTablica() || n.tablica().size() < 5 || !n[5].jestTablica() || !w.jestTablica())
    throw BladWykonania("Brak rozliczenia kosztów pojazdu do wydrukowania.");
  const auto& naglowki = n[5].tablica();
  const bool limit = naglowki.size() > 3;
  const bool wszystkie = z.dane.size() > 3 && z.dane[3].logicznaLub(false);
  OpisWydruku o;
  o.tytul = limit ? "Rozliczenie wydatków na pojazd do wysokości limitu z ewidencji przebiegu" : "Rozliczenie kosztów pojazdu";
  const std::string rok = std::to_string(RokKsiegowy());
  const int m = std::clamp(MiesiacKsiegowy(), 1, 12);
  auto miesiac = [](int i) { return Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(i)].tekstLub("")); };
  o.okres = wszystkie ? "rok " + rok : m == 1 ? miesiac(1) + " " + rok : miesiac(1) + " – " + miesiac(m) + " " + rok;
  SekcjaWydruku dane;
  std::string rej = druk::argument(z, 2);
  if (rej.empty()) rej = tekst(n[1]);
  dane.linie.push_back({"Numer rejestracyjny pojazdu: " + rej + (tekst(n[2]).empty() ? "" : ", " + tekst(n[2]))});
  if (limit) {
    dane.linie.push_back({tekst(n[3]).empty() ? "Limit: wartość przejazdów z ewidencji przebiegu pojazdu"
                                              : "Limit: wartość przejazdów z ewidencji przebiegu pojazdu nr " + tekst(n[3])});
  } else {
    dane.linie.push_back({"Koszty uzyskania przychodu: " + kwota(n[4]).format(0) + "% kosztów"});
  }
  o.sekcje.push_back(std::move(dane));
  SekcjaWydruku s;
  s.kolumny.push_back({"Miesiąc", 1.2});
  for (const auto& k : naglowki) {
    std::string t = tekst(k);
    std::replace(t.begin(), t.end(), '\r', ' ');
    // Running totals are not added up.
    s.kolumny.push_back({t, 1, Wyrownanie::Prawo, t.find("narastająco") == std::string::npos});
  }
  std::vector<WierszWydruku> wiersze;
  for (const auto& r : w.tablica()) {
    if (!r.jestTablica() || r.tablica().empty()) continue;
    WierszWydruku x = {tekst(r[1])};
    for (size_t i = 2; i <= r.tablica().size(); ++i) x.push_back(kwota(r[i]));
    wiersze.push_back(std::move(x));
  }
  s.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : wiersze) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku stopka;
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Sporządził: ..............................        Zatwierdził: .............................."});
  o.sekcje.push_back(std::move(stopka));
  return o;
}

RejestracjaFormularza rDruki2Przejazdy("DRUKUJPRZEJAZDY", ogolna);
RejestracjaFormularza rDruki2PrzejazdyVat("DRUKUJPRZEJAZDYDLAPOTRZEBVAT", dlaPotrzebVat);
RejestracjaFormularza rDruki4Rozliczenie("DrukujPrzejazdyRozlicz", rozliczenie);

// A job holds data, not the window: the header is taken when the job is made.
void drukujPrzejazdy(const char* formularz, const Wartosc& okno) {
  Wartosc n;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("naglowekWydruku")) n = okno.obiekt()->wyslij("naglowekWydruku");
  const Wartosc a[] = {n};
  Druki::drukuj(formularz, a, Druki::Wiersze::Wszystkie);
}
}  // namespace

void DRUKUJPRZEJAZDY(const Wartosc& okno) { drukujPrzejazdy("DRUKUJPRZEJAZDY", okno); }
void DRUKUJPRZEJAZDYDLAPOTRZEBVAT(const Wartosc& okno) { drukujPrzejazdy("DRUKUJPRZEJAZDYDLAPOTRZEBVAT", okno); }
void DrukujPrzejazdyRozlicz(const Wartosc& okno, const Wartosc& cNumerRejestracyjny, const Wartosc& lWszystkieMiesiace) {
  // A job holds data, not the window: the settlement is taken now, for the months asked for.
  Wartosc n, w;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("naglowekWydruku")) {
    n = okno.obiekt()->wyslij("naglowekWydruku");
    const std::vector<Wartosc> a = {Wartosc(lWszystkieMiesiace.logicznaLub(false))};
    w = okno.obiekt()->wyslij("pozycjeWydruku", a);
  }
  const Wartosc a[] = {n, w, cNumerRejestracyjny, lWszystkieMiesiace};
  Druki::drukuj("DrukujPrzejazdyRozlicz", a, Druki::Wiersze::Brak);
}

namespace {
RejestracjaFunkcji fDruki2Przejazdy("DRUKUJPRZEJAZDY", "Druki", [](Argumenty a) -> Wartosc {
  DRUKUJPRZEJAZDY(arg(a, 0));
  return {};
});
RejestracjaFunkcji fDruki2PrzejazdyVat("DRUKUJPRZEJAZDYDLAPOTRZEBVAT", "Druki", [](Argumenty a) -> Wartosc {
  DRUKUJPRZEJAZDYDLAPOTRZEBVAT(arg(a, 0));
  return {};
});
RejestracjaFunkcji fDruki4Rozliczenie("DrukujPrzejazdyRozlicz", "Druki", [](Argumenty a) -> Wartosc {
  DrukujPrzejazdyRozlicz(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
});
}  // namespace
