/*
 * Names a date's holiday, first from fixed dates, some with a starting year, then by distance from
 * a computed Easter; the working-day test and the backward search rest on that name, empty meaning
 * none.
 */
#include "DniWolne.h"

Data DniWolne::wielkanoc(int rok) {
  // Gregorian computus (Meeus/Jones/Butcher).
  int a = rok % 19, b = rok / 100, c = rok % 100, d = b / 4, e = b % 4;
  int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  int m = (a + 11 * h + 22 * l) / 451;
  // For 2024, h = 4, l = 5 and m = 0 make the sum 123: 123 / 31 = 3 and 123 % 31 + 1 = 31, so 31
  // March.
  int miesiac = (h + l - 7 * m + 114) / 31, dzien = (h + l - 7 * m + 114) % 31 + 1;
  return Data(rok, miesiac, dzien);
}

std::string DniWolne::swieto(const Data& d) {
  if (d.pusta()) return "";
  int r = d.rok(), m = d.miesiac(), dz = d.dzien();
  auto dnia = [&](int mm, int dd) { return m == mm && dz == dd; };
  if (dnia(1, 1)) return "Nowy Rok";
  if (dnia(1, 6) && r >= 2011) return "Święto Trzech Króli";
  if (dnia(5, 1)) return "Święto Państwowe";
  if (dnia(5, 3)) return "Święto Narodowe Trzeciego Maja";
  if (dnia(8, 15)) return "Wniebowzięcie Najświętszej Maryi Panny";
  if (dnia(11, 1)) return "Wszystkich Świętych";
  if (dnia(11, 11)) return "Narodowe Święto Niepodległości";
  // A one-off day off: ustawa z dnia 9 listopada 2018 r.
  if (r == 2018 && dnia(11, 12)) return "Dzień wolny od pracy (12 listopada 2018 r.)";
  // Christmas Eve is a day off since 2025 (ustawa z dnia 6 grudnia 2024 r.).
  if (dnia(12, 24) && r >= 2025) return "Wigilia Bożego Narodzenia";
  if (dnia(12, 25)) return "Boże Narodzenie (pierwszy dzień)";
  if (dnia(12, 26)) return "Boże Narodzenie (drugi dzień)";
  Data w = wielkanoc(r);
  // Signed days from Easter: 30 May 2024 gives 60; dates before Easter are negative and match
  // nothing below.
  int odW = d - w;
  if (odW == 0) return "Wielkanoc";
  if (odW == 1) return "Poniedziałek Wielkanocny";
  if (odW == 49) return "Zielone Świątki";
  if (odW == 60) return "Boże Ciało";
  return "";
}

bool DniWolne::dzienRoboczy(const Data& d) { return d.dzienTygodniaIso() <= 5 && swieto(d).empty(); }

// The search starts a day earlier, so d itself is never the answer: 2 January 2024 gives 29
// December 2023.
Data DniWolne::ostatniDzienRoboczyPrzed(const Data& d) {
  Data x = d - 1;
  while (!dzienRoboczy(x)) x = x - 1;
  return x;
}
