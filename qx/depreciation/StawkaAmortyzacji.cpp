/*
 * Judges whether the depreciation method, rate and coefficient on an asset's card are allowed, and
 * words the refusal when they are not. Symbols that count as group 0 go to ocenGrunt; the rest are
 * judged by method, the degressive one by group, coefficient and raised rate, the straight-line
 * one by coefficient, list rate and then individual rate. The first check that fails supplies the
 * message and the field to go back to, so the order of the checks decides what the user reads.
 * Nothing is stored: the limits come from PrzepisyAmortyzacji, the values from the StawkaKarty
 * passed in.
 */
#include "StawkaAmortyzacji.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"

namespace {
using P = PrzepisyAmortyzacji;

std::string liczba(const Liczba& x) { return StrTran(x.znormalizowana().tekst(), ".", ","); }
std::string procent(const Liczba& x) { return liczba(x) + "%"; }
// A last digit of 2 to 4 takes the other plural, except in 12 to 14: 24 gives "24 miesiące", while
// 12 and 60 give "12 miesięcy" and "60 miesięcy".
std::string miesiecy(int n) {
  const int j = n % 10, d = n % 100;
  return std::to_string(n) + (j >= 2 && j <= 4 && !(d >= 12 && d <= 14) ? " miesiące" : " miesięcy");
}
OcenaStawki odmowa(std::string t, PoleStawki p) { return {std::move(t), p}; }

// Land, and the perpetual usufruct of land classified with it (art. 22c pkt
// 1); the list gives group 0 one rate only, that of wicker plantations (10 %
// under kind 010), which is no land and is written off at it, unraised.
OcenaStawki ocenGrunt(const StawkaKarty& s, const std::string& podana) {
  const std::string grunty = "grunty i prawo wieczystego użytkowania gruntów (grupa 0 Klasyfikacji) nie podlegają amortyzacji (art. 22c pkt 1 "
                             "ustawy o PIT)";
  if (s.metoda == 0) return {};
  if (s.metoda == 1 && s.wykaz.znak() > 0) {
    // The product is held against the bare list rate, so a coefficient gains nothing: with 10 in
    // the list, 5 at 2 passes and 6 at 2 is refused.
    if (s.stawka * s.wspolczynnik <= s.wykaz) return {};
    return odmowa(podana + " przekracza stawkę z Wykazu (" + procent(s.wykaz) + ") dla symbolu KŚT " + s.kst + ", jedyną w grupie 0, a " + grunty +
                      ".",
                  PoleStawki::Stawka);
  }
  // A straight-line rate of zero writes nothing off, so it passes like no method; any other method
  // or rate left here is refused.
  if (s.metoda == 1 && s.stawka.zero()) return {};
  std::string t = grunty;
  // The phrase is worded for the middle of a sentence; here it opens one, so its first letter, a
  // single byte, is replaced.
  t[0] = 'G';
  return odmowa(t + ": środka trwałego o symbolu KŚT " + s.kst + " nie amortyzuje się. Wybierz metodę amortyzacji „Brak”.", PoleStawki::Metoda);
}
}  // namespace

OcenaStawki ocenStawkeAmortyzacji(const StawkaKarty& s) {
  if (s.kst.empty() || s.metoda == 0) return {};
  const Liczba efektywna = s.stawka * s.wspolczynnik;
  // The coefficient and the product are named only when the coefficient is not 1: 12.5 at 1.25
  // adds the product 15,625%.
  const std::string podana = "Stawka amortyzacji " + procent(s.stawka) +
                             (s.wspolczynnik == Liczba(1) ? std::string() : " ze współczynnikiem " + liczba(s.wspolczynnik) + " (" + procent(efektywna) + ")");
  // This comes before the tests on the method, or a one-off write-off of land would pass at the
  // return further down.
  if (P::grunt(s.kst)) return ocenGrunt(s, podana);
  if (s.metoda == 2) {
    if (!P::degresywnaDozwolona(s.kst))
      return odmowa("Metody degresywnej nie stosuje się do środka trwałego o symbolu KŚT " + s.kst +
                        ": dotyczy ona tylko grup 3–6 i 8 Klasyfikacji oraz środków transportu, z wyjątkiem samochodów osobowych (art. 22k ust. "
                        "1 ustawy o PIT). Wybierz metodę liniową.",
                    PoleStawki::Metoda);
    const Liczba najwyzszy = P::najwyzszyWspolczynnikDegresywny();
    if (s.wspolczynnik > najwyzszy)
      return odmowa("Współczynnik metody degresywnej nie może być wyższy niż " + Zaokraglij(najwyzszy, 1).format(1, false, ',') +
                        " (art. 22k ust. 1 ustawy o PIT), podano " + liczba(s.wspolczynnik) + ".",
                    PoleStawki::Wspolczynnik);
    // The product is checked even when the coefficient is within its limit: with a list rate of 20
    // and a limit of 2 the ceiling is 40, so 25 at 1.8, which is 45, is refused. With no list rate
    // there is no ceiling to apply.
    if (s.wykaz.znak() > 0 && efektywna > s.wykaz * najwyzszy)
      return odmowa(podana + " przekracza stawkę z Wykazu (" + procent(s.wykaz) + " dla symbolu KŚT " + s.kst + ") podwyższoną współczynnikiem " +
                        Zaokraglij(najwyzszy, 1).format(1, false, ',') + ", czyli " + procent(s.wykaz * najwyzszy) + " (art. 22k ust. 1 ustawy o PIT).",
                    PoleStawki::Stawka);
    return {};
  }
  if (s.metoda != 1) return {};
  const auto wspolczynniki = P::wspolczynnikiLiniowe(s.kst);
  // The last entry is taken as the highest, so the list must come in rising order. The pointer
  // looks into the local vector, which has to stay unchanged while it is used.
  const P::WspolczynnikLiniowy* najwyzszy = wspolczynniki.empty() ? nullptr : &wspolczynniki.back();
  const Liczba wspolczynnik = najwyzszy ? najwyzszy->wspolczynnik : Liczba(1);
  // A coefficient raises the list's rate only as art. 22i ust. 2 allows the
  // group; an individual rate (art. 22j) is given as it is, never raised.
  if (s.wspolczynnik > wspolczynnik) {
    if (!najwyzszy)
      return odmowa("Stawki z Wykazu dla środka trwałego o symbolu KŚT " + s.kst + " nie podwyższa się współczynnikiem (art. 22i ust. 2 ustawy "
                    "o PIT), podano " + liczba(s.wspolczynnik) + ".",
                    PoleStawki::Wspolczynnik);
    std::string dozwolone;
    for (const auto& w : wspolczynniki)
      dozwolone += (dozwolone.empty() ? "" : "; ") + liczba(w.wspolczynnik) + " dla " + w.warunek + " (" + w.podstawa + " ustawy o PIT)";
    return odmowa("Współczynnik " + liczba(s.wspolczynnik) + " przekracza najwyższy, o jaki wolno podwyższyć stawkę z Wykazu środka trwałego o "
                      "symbolu KŚT " + s.kst + ": " + dozwolone + ".",
                  PoleStawki::Wspolczynnik);
  }
  // Only the product counts: with a list rate of 20 and a highest coefficient of 1.4, both 20 at
  // 1.4 and 28 at 1 reach the ceiling of 28 and pass.
  if (s.wykaz.znak() > 0 && efektywna <= s.wykaz * wspolczynnik) return {};
  // A period of zero or less means that no individual rate exists for the symbol; the branches
  // below rely on that.
  const int okres = P::najkrotszyOkresIndywidualny(s.kst, s.wartoscPoczatkowa);
  const Liczba indywidualna = P::najwyzszaStawkaIndywidualna(s.kst, s.wartoscPoczatkowa);
  if (okres > 0 && efektywna <= indywidualna) return {};
  if (okres <= 0 && s.wykaz.zero())
    return odmowa("Wykaz stawek amortyzacyjnych zapisany w programie nie podaje stawki dla symbolu KŚT " + s.kst +
                      ", a stawki indywidualnej ustawa dla niego nie przewiduje (art. 22j ust. 1 ustawy o PIT): nie ma stawki, do której "
                      "można porównać podaną. Wybierz symbol KŚT, dla którego Wykaz podaje stawkę.",
                  PoleStawki::Stawka);
  const std::string zWykazu =
      "stawkę z Wykazu (" + procent(s.wykaz) + ")" +
      (najwyzszy ? " podwyższoną współczynnikiem do " + liczba(wspolczynnik) + " dla " + najwyzszy->warunek + ", czyli " +
                       procent(s.wykaz * wspolczynnik) + " (" + najwyzszy->podstawa + " ustawy o PIT)"
                 : "");
  if (okres <= 0)
    return odmowa(podana + " przekracza " + zWykazu + ", a stawki indywidualnej dla środka trwałego o symbolu KŚT " + s.kst +
                      " ustawa nie przewiduje (art. 22j ust. 1 ustawy o PIT).",
                  PoleStawki::Stawka);
  // Here an individual rate exists but is exceeded as well; the list's ceiling is mentioned only
  // if the list gives a rate.
  return odmowa(podana + " przekracza " + (s.wykaz.znak() > 0 ? zWykazu + " oraz " : std::string()) + "najwyższą stawkę indywidualną " +
                    procent(indywidualna) + " środka trwałego o symbolu KŚT " + s.kst + " i wartości początkowej " +
                    Zaokraglij(s.wartoscPoczatkowa, 2).format(2, true) + " zł: okres amortyzacji nie może być krótszy niż " + miesiecy(okres) +
                    " (art. 22j ust. 1 ustawy o PIT).",
                PoleStawki::Stawka);
}
