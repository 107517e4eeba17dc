// The lump-sum revenue register in the layout of the regulation on keeping
// it: number, entry date, revenue date, document number, revenue per rate,
// the total and remarks.
#include "Drukarka.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"

#include <algorithm>

namespace {
using druk::kwota;
using druk::tekst;

// The period as the job gives it: a month number or {first date, last date}.
std::string okres(const ZadanieDruku& z) {
  if (z.dane.empty()) return "";
  const Wartosc& o = z.dane[0];
  if (o.jestLiczba()) {
    const int m = o.calkowitaLub(1);
    return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub("") + " " + std::to_string(RokKsiegowy());
  }
  if (o.jestTablica() && o.tablica().size() >= 2) return tekst(o[1]) + " - " + tekst(o[2]);
  return "";
}

RejestracjaFormularza rRyczalt("DRUKUJRYCZALT", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Ewidencja przychodów";
  o.okres = okres(z);
  o.poziomo = true;
  const auto stawki = StawkiRyczaltu::PobierzStawki();
  SekcjaWydruku s;
  auto& k = s.kolumny;
  int nr = 0;
  auto numer = [&] { return std::to_string(++nr); };
  k.push_back(KolumnaWydruku::lp(0.45, numer()));
  k.push_back({"Data wpisu", 0.9, Wyrownanie::Lewo, false, "", numer()});
  k.push_back({"Data uzyskania przychodu", 0.9, Wyrownanie::Lewo, false, "", numer()});
  k.push_back({"Nr dowodu, na podstawie którego dokonano wpisu", 1.3, Wyrownanie::Lewo, false, "", numer()});
  for (const auto& st : stawki)
    k.push_back({StrTran(st.znormalizowana().tekst(), ".", ",") + "%", 0.9, Wyrownanie::Prawo, true, "Kwota przychodu opodatkowana według stawki", numer()});
  k.push_back({"Ogółem przychód", 1, Wyrownanie::Prawo, true, "", numer()});
  k.push_back({"Uwagi", 1, Wyrownanie::Lewo, false, "", numer()});
  s.przeniesienia = true;
  s.zeraPuste = true;
  s.podpisSumy = "Razem okres";
  const size_t n = stawki.size();
  // The period's total as the register's rules sum it, by rate, and all rates together.
  if (z.dane.size() > 2 && z.dane[2].jestTablica()) {
    const auto& a = z.dane[2].tablica();
    std::vector<Liczba> r;
    Liczba ogolem;
    for (size_t i = 0; i < n; ++i) {
      r.push_back(i < a.size() ? kwota(a[i]) : Liczba(0));
      ogolem += r.back();
    }
    r.push_back(ogolem);
    s.razem = std::move(r);
  }
  s.wiersze = [&z, n](const std::function<void(const WierszWydruku&)>& dalej) {
    WierszWydruku w;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      w.clear();
      w.push_back(tekst(p("NR")));
      w.push_back(tekst(p("DATA")));
      w.push_back(tekst(p("DATA_UP")));
      w.push_back(tekst(p("NUMER_DOK")));
      // The row's own share of each rate: a partner's row holds only that.
      Liczba razem;
      for (size_t i = 1; i <= n; ++i) {
        Liczba v = kwota(p("K_" + std::to_string(6 + i) + "_WSP"));
        razem += v;
        w.push_back(v);
      }
      w.push_back(razem);
      w.push_back(tekst(p("UWAGI")));
      dalej(w);
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
});

// The sums as the window shows them: the tax per period, the revenue per
// period and the deductions, for the partner chosen.
RejestracjaFormularza rRyczaltSumy("DRUKUJRYCZALTSUMY", [](const ZadanieDruku& z) {
  auto el = [&](size_t i) { return i < z.dane.size() ? z.dane[i] : Wartosc(); };
  const Wartosc nazwy = el(0);
  // {the tax table, the revenue table, the deductions, the rates}, as the window held them.
  const Wartosc tabele = el(1);
  if (!nazwy.jestTablica() || !tabele.jestTablica() || tabele.tablica().size() < 4) throw BladWykonania("Brak sum ryczałtu do wydrukowania.");
  const Wartosc podatek = tabele[1], przychody = tabele[2], odliczenia = tabele[3], stawki = tabele[4];
  const size_t n = stawki.jestTablica() ? stawki.tablica().size() : 0;
  OpisWydruku o;
  o.tytul = "Ewidencja przychodów - sumy i ryczałt";
  const int m = static_cast<int>(el(3).calkowitaLub(MiesiacKsiegowy()));
  o.okres = "styczeń – " + Lower(tekst(Host().zmienna("MiesiacE")[static_cast<size_t>(std::clamp(m, 1, 12))])) + " " + std::to_string(RokKsiegowy());
  const Wartosc wsp = el(2);
  if (wsp.jestTablica() && wsp.tablica().size() >= 2) {
    const int i = static_cast<int>(wsp[2].calkowitaLub(0));
    const Wartosc lista = wsp[1];
    if (i >= 1 && lista.jestTablica() && static_cast<size_t>(i) <= lista.tablica().size()) o.okres += ", wspólnik: " + tekst(lista[static_cast<size_t>(i)][1]);
  }
  if (el(5).logicznaLub(false)) o.okres += ", wszystkie działalności";
  o.poziomo = true;
  auto stawka = [&](size_t i) { return StrTran(StrTrim(stawki[i]), ".", ",") + "%"; };
  // One table: the period name first, then the cells named by their elements.
  auto tabela = [&](const Wartosc& t, const std::vector<std::pair<std::string, size_t>>& kolumny, const std::string& grupa) {
    SekcjaWydruku s;
    s.linie.push_back({grupa, true});
    s.kolumny.push_back({"Okres", 1.1, Wyrownanie::Lewo, false});
    for (const auto& [tytul, e] : kolumny) s.kolumny.push_back({tytul, 1, Wyrownanie::Prawo, false});
    std::vector<WierszWydruku> w;
    if (t.jestTablica())
      for (size_t r = 1; r <= t.tablica().size(); ++r) {
        WierszWydruku x;
        x.push_back(r <= nazwy.tablica().size() ? tekst(nazwy[r]) : "");
        for (const auto& k : kolumny) x.push_back(kwota(t[r][k.second]));
        w.push_back(std::move(x));
      }
    s.podpisSumy.clear();
    s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
      for (const auto& r : w) dalej(r);
    };
    o.sekcje.push_back(std::move(s));
  };
  std::vector<std::pair<std::string, size_t>> kp;
  for (size_t i = 1; i <= n; ++i) kp.push_back({"Przychód " + stawka(i), i});
  kp.push_back({"Razem przychód", n + 1});
  kp.push_back({"Ub. społeczne do odliczenia", n + 2});
  kp.push_back({"Ub. zdrowotne do odliczenia", n + 3});
  tabela(przychody, kp, "Przychody w poszczególnych miesiącach");
  std::vector<std::pair<std::string, size_t>> kt = {{"Razem przychód", 2 * n + 6}, {"Odliczenia od przychodu", 2 * n + 4}};
  for (size_t i = 1; i <= n; ++i) {
    // A rate with neither a base nor a tax in any row is left out, as the window hides it.
    bool jest = false;
    for (const auto& r : podatek.tablica())
      if (!kwota(r[2 * i - 1]).zero() || !kwota(r[2 * i]).zero()) jest = true;
    if (!jest) continue;
    kt.push_back({"Podstawa " + stawka(i), 2 * i - 1});
    kt.push_back({"Ryczałt " + stawka(i), 2 * i});
  }
  kt.push_back({"Razem podstawa", 2 * n + 1});
  kt.push_back({"Ryczałt do zapłaty", 2 * n + 3});
  tabela(podatek, kt, "Podstawa obliczenia ryczałtu i obliczony ryczałt");
  SekcjaWydruku s;
  s.linie.push_back({"Odliczenia od przychodu i zwolnienia", true});
  s.kolumny.push_back({"Odliczenia od przychodu", 3, Wyrownanie::Lewo, false});
  s.kolumny.push_back({"Wartość", 1, Wyrownanie::Prawo, false});
  s.podpisSumy.clear();
  std::vector<WierszWydruku> w;
  if (odliczenia.jestTablica())
    for (const auto& r : odliczenia.tablica()) w.push_back({tekst(r[1]), kwota(r[2])});
  s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : w) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  return o;
});
}  // namespace
