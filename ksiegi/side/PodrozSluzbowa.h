#pragma once
// One business trip in the shape its printout needs: the header values, the
// expense lines with their złoty values worked out anew, and the meals and
// the duration in words. Filled once, from a stored trip (wczytaj, with the
// header record current) or from the open edit window (utworzZOkna, the
// values on screen, saved or not), then handed to DrukujPodrozSluzbowa.
// Writes nothing and keeps no table open.
#include <memory>
#include <string>

#include "platform/Runtime.h"

class EdycjaPodrozySluzbowej;

class PodrozSluzbowa : public Obiekt {
 public:
  // "PODROZ" or "DELEG": the table pair the lines are read from.
  explicit PodrozSluzbowa(std::string plik = "PODROZ");

  void wczytaj();
  static std::shared_ptr<PodrozSluzbowa> utworzZOkna(const std::string& plik, const EdycjaPodrozySluzbowej& okno);

  std::string cPosilki() const;
  std::string cCzasPodrozy() const;
  // The noun's form that agrees with the count, as Polish has it: only 1
  // itself takes the form for one (21 obiadów), 2-4, 22-24, 32-34 … the form
  // for few, except 12-14, and every other count the form for many.
  static std::string liczebnik(long ile, const std::string& jeden, const std::string& kilka, const std::string& wiele);

  std::string cPlik;
  long nNumer = 0;
  Data dDataRozliczenia;
  std::string cOsoba, cStanowisko, cKraj, cWaluta;
  Liczba nKurs{0};
  std::string cTabela;
  Data dTabela;
  Liczba nDietaNaDobe{0};
  Data dDataRozpoczecia;
  std::string cCzasRozpoczecia;
  Data dDataZakonczenia;
  std::string cCzasZakonczenia;
  long nSniadania = 0, nObiady = 0, nKolacje = 0;
  Liczba nDieta{0}, nRazem{0};
  std::string cUwagi, cMiejscowoscDocelowa, cCelPodrozy, cMiejsceWyjazdu, cSrodekTransportu;
  // {description, amount, currency, rate, value in PLN[, KUP percent]}
  Tablica aPozycje;
};
