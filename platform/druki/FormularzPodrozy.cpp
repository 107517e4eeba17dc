// The business-trip form: one settlement per trip, all the trips given in
// one printout. The trip print data objects are read by their member names
// when the job is made, so the job holds plain values.
#include "Druki.h"
#include "Drukarka.h"
#include "Formularze.h"
#include "platform/Funkcje.h"

namespace {
// The members the form prints, in the order the job keeps them.
const char* const kPola[] = {"nNumer",           "dDataRozliczenia", "cOsoba",           "cStanowisko",        "cKraj",
                             "cWaluta",          "nKurs",            "cTabela",          "dTabela",            "nDietaNaDobe",
                             "dDataRozpoczecia", "cCzasRozpoczecia", "dDataZakonczenia", "cCzasZakonczenia",   "cPosilki",
                             "cCzasPodrozy",     "nDieta",           "nRazem",           "cUwagi",             "cMiejscowoscDocelowa",
                             "cCelPodrozy",      "cMiejsceWyjazdu",  "cSrodekTransportu", "aPozycje"};
// Serves both as the "not found" answer of indeks and as the least length a trip's array must have
// to be printed, here 24.
constexpr size_t kIlePol = sizeof(kPola) / sizeof(kPola[0]);

// Gives the zero-based place of a member: "nNumer" is 0 and "aPozycje" is 23. The form uses the
// result as an index unchecked, so a name it asks for must stand in kPola.
size_t indeks(std::string_view n) {
  for (size_t i = 0; i < kIlePol; ++i)
    if (n == kPola[i]) return i;
  return kIlePol;
}

// The result has one entry per name in kPola, whatever comes in. A member the object does not
// understand, or a value that is no object, leaves an empty entry, so the later places do not
// shift.
Wartosc daneObiektu(const Wartosc& w) {
  Tablica t;
  auto* o = w.jestObiekt() ? w.obiekt().get() : nullptr;
  for (const char* n : kPola) t.push_back(o && o->rozumie(n) ? o->wyslij(n) : Wartosc());
  return Wartosc(std::move(t));
}

OpisWydruku opisPodrozy(const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Rozliczenie podróży służbowej";
  // The conditional yields a temporary, and binding it to this reference keeps it alive until the
  // function returns.
  const Wartosc& lista = z.dane.empty() ? Wartosc() : z.dane[0];
  if (!lista.jestTablica()) return o;
  for (const Wartosc& p : lista.tablica()) {
    // A shorter array would make v read past its end, so such a trip is passed over and the others
    // still print.
    if (!p.jestTablica() || p.tablica().size() < kIlePol) continue;
    auto v = [&p](const char* n) -> const Wartosc& { return p.tablica()[indeks(n)]; };
    auto t = [&](const char* n) { return druk::tekst(v(n)); };
    auto kw = [&](const char* n) { return KwotaDoDruku(druk::kwota(v(n))); };
    SekcjaWydruku s;
    s.linie.push_back({"Podróż służbowa nr " + t("nNumer") + " z dnia " + t("dDataRozliczenia"), true});
    s.linie.push_back({"Osoba: " + t("cOsoba") + (t("cStanowisko").empty() ? "" : ", " + t("cStanowisko"))});
    s.linie.push_back({"Kraj: " + t("cKraj") + "   Miejscowość docelowa: " + t("cMiejscowoscDocelowa")});
    s.linie.push_back({"Cel podróży: " + t("cCelPodrozy")});
    s.linie.push_back({"Miejsce wyjazdu: " + t("cMiejsceWyjazdu") + "   Środek transportu: " + t("cSrodekTransportu")});
    s.linie.push_back({"Rozpoczęcie: " + t("dDataRozpoczecia") + " " + t("cCzasRozpoczecia") + "   Zakończenie: " + t("dDataZakonczenia") +
                       " " + t("cCzasZakonczenia")});
    s.linie.push_back({"Czas podróży: " + t("cCzasPodrozy")});
    s.linie.push_back({"Posiłki zapewnione: " + (t("cPosilki").empty() ? std::string("brak") : t("cPosilki"))});
    std::string kurs = "Dieta za dobę: " + kw("nDietaNaDobe") + " " + t("cWaluta");
    // The rate is tied to its table: with cTabela empty, the line ends after the allowance and its
    // currency.
    if (!t("cTabela").empty()) kurs += ", kurs " + KwotaDoDruku(druk::kwota(v("nKurs")), 4) + " (tabela " + t("cTabela") + " z dnia " + t("dTabela") + ")";
    s.linie.push_back({kurs});
    s.linie.push_back({"Dieta: " + kw("nDieta") + " " + t("cWaluta")});
    o.sekcje.push_back(std::move(s));
    const Wartosc& poz = v("aPozycje");
    // A trip without expenses gets no empty table; its total follows the trip's details directly.
    if (poz.jestTablica() && !poz.tablica().empty()) {
      SekcjaWydruku w;
      // The order must match the cells pushed for each row below. Only the value in PLN is
      // totalled, as the amounts may be in different currencies.
      w.kolumny = {KolumnaWydruku::lp(0.5),      {"Wydatek", 3},
                   {"Kwota", 1.2, Wyrownanie::Prawo},    {"Waluta", 0.7, Wyrownanie::Srodek},
                   {"Kurs", 1, Wyrownanie::Prawo},       {"Wartość w PLN", 1.3, Wyrownanie::Prawo, true},
                   {"KUP %", 0.8, Wyrownanie::Prawo}};
      std::vector<WierszWydruku> wiersze;
      long lp = 0;
      for (const Wartosc& e : poz.tablica()) {
        if (!e.jestTablica()) continue;
        const Tablica& a = e.tablica();
        // Returns by value because a place beyond the entry's end has nothing to refer to and
        // gives an empty value.
        auto el = [&a](size_t i) { return i < a.size() ? a[i] : Wartosc(); };
        // The number rises only here, so skipped entries leave no gaps. An entry of five elements
        // has a blank last cell instead of an amount.
        wiersze.push_back({std::to_string(++lp), druk::tekst(el(0)), druk::kwota(el(1)), druk::tekst(el(2)),
                           KwotaDoDruku(druk::kwota(el(3)), 4), druk::kwota(el(4)),
                           a.size() > 5 ? KwotaDoDruku(druk::kwota(el(5))) : std::string()});
      }
      // The rows are captured by copy: the callback leaves inside the description, after the local
      // vector is gone.
      w.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
        for (const auto& r : wiersze) dalej(r);
      };
      o.sekcje.push_back(std::move(w));
    }
    SekcjaWydruku k;
    // The total is the trip's own nRazem, not a sum of the rows above.
    k.linie.push_back({"Razem do rozliczenia: " + kw("nRazem") + " zł", true});
    if (!t("cUwagi").empty()) k.linie.push_back({"Uwagi: " + t("cUwagi")});
    k.linie.push_back({""});
    o.sekcje.push_back(std::move(k));
  }
  return o;
}

// The name must equal the one given to Druki::drukuj below, which is how the job finds this
// description.
RejestracjaFormularza rPodroze2("DrukujPodrozSluzbowa", opisPodrozy);
}  // namespace

void DrukujPodrozSluzbowa(const Wartosc& podroze) {
  // One trip or an array of them; the job keeps one array.
  Tablica t;
  if (podroze.jestTablica())
    for (const Wartosc& p : podroze.tablica()) t.push_back(daneObiektu(p));
  else
    t.push_back(daneObiektu(podroze));
  // The whole list becomes the first datum of the job, where opisPodrozy looks for it.
  const Wartosc a[] = {Wartosc(std::move(t))};
  Druki::drukuj("DrukujPodrozSluzbowa", a, Druki::Wiersze::Brak);
}

namespace {
RejestracjaFunkcji fPodroze2("DrukujPodrozSluzbowa", "Druki", [](Argumenty a) -> Wartosc {
  DrukujPodrozSluzbowa(arg(a, 0));
  return {};
});
}  // namespace
