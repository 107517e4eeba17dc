#include "DietaPodrozy.h"

Liczba DietaPodrozy::procent() const { return Zaokraglij(Liczba(szescdziesiate * 100).podziel(Liczba(60), 8), 2); }

Liczba DietaPodrozy::kwota(const Liczba& stawka) const { return Zaokraglij((stawka * Liczba(szescdziesiate)).podziel(Liczba(60), 10), 2); }

DietaPodrozy ObliczDiete(const std::array<int, 3>& czas, bool krajowa, int sniadania, int obiady, int kolacje) {
  const long doby = czas[0];
  const int h = czas[1], m = czas[2];
  const bool rowno = h == 0 && m == 0;
  const bool doOsmiu = h < 8 || (h == 8 && m == 0);           // "do 8 godzin"
  const bool doDwunastu = h < 12 || (h == 12 && m == 0);      // "do 12 godzin"
  long n = 60 * doby;
  if (krajowa) {
    if (doby == 0) {
      // § 7 ust. 2 pkt 1: a trip of a day at most: under 8 hours nothing,
      // from 8 to 12 hours half, over 12 hours the full rate.
      n = h < 8 ? 0 : doDwunastu ? 30 : 60;
    } else if (!rowno) {
      // § 7 ust. 2 pkt 2: each started day beyond the full ones: up to 8
      // hours half, over 8 hours the full rate.
      n += doOsmiu ? 30 : 60;
    }
    // § 7 ust. 4: each meal provided takes off a share of one daily rate:
    // breakfast 25 %, lunch 50 %, dinner 25 %.
    n -= 15L * sniadania + 30L * obiady + 15L * kolacje;
  } else {
    // § 13 ust. 3: each full day the full rate; an incomplete day up to
    // 8 hours a third, over 8 to 12 hours half, over 12 hours the full rate.
    if (!rowno) n += doOsmiu ? 20 : doDwunastu ? 30 : 60;
    // Abroad each meal provided takes off breakfast 15 %, lunch 30 % and
    // dinner 30 % of one daily rate.
    n -= 9L * sniadania + 18L * obiady + 18L * kolacje;
  }
  return {n < 0 ? 0 : n};
}
