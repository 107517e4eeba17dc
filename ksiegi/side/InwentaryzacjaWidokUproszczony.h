#pragma once
// The stock-taking window's simplified view: the opening stock-taking (flag,
// value, month), the closing one (flag, value, month) and whether December's
// closing stock-taking counts in income tax. It only converts: rows in
// (fromArray), rows out (toArray); the window stores them.
#include <array>
#include <memory>

#include "platform/Rdzen.h"

class InwentaryzacjaWidokUproszczony : public PanelSkalowalny {
 public:
  // The fields, by their index in aPole.
  enum Slot : int {
    InwentaryzacjaPoczatkowa = 0,
    WartoscInwentaryzacjiPoczatkowej = 1,
    MiesiacInwentaryzacjiPoczatkowej = 2,
    InwentaryzacjaKoncowa = 3,
    WartoscInwentaryzacjiKoncowej = 4,
    MiesiacInwentaryzacjiKoncowej = 5,
    UwzgledniajInwentaryzacjeKoncowaGrudnia = 6,
    PrzelaczNaPelnyWidok = 7,
  };

  InwentaryzacjaWidokUproszczony(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {400, 150});
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void setSize(Rozmiar r);
  InwentaryzacjaWidokUproszczony& fromArray(const Wartosc& wiersze);
  // At most an opening and a closing row, sorted by date; stores the December
  // option while it may be set.
  Wartosc toArray();
  void zmianaPodleganiaInwentaryzacjiPoczatkowej();
  void zmianaPodleganiaInwentaryzacjiKoncowej();
  // No rows; one on a month's first day; or two, the first on a month's first
  // day and the second on a month's last day.
  static bool czyMoznaPokazacWidokUproszczony(const Wartosc& wiersze);

  std::shared_ptr<PanelSkalowalny> oPanel;
  // Opening flag, value, month; closing flag, value, month; December option; the hint.
  std::array<std::shared_ptr<Kontrolka>, 8> aPole{};

 private:
  Pole* pole(Slot s) const { return dynamic_cast<Pole*>(aPole[s].get()); }
};
