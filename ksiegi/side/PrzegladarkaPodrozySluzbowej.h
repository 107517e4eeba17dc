#pragma once
// The expense grid of a business trip: one row per expense, each an array of
// {description, amount in the expense's currency, currency code, rate, KUP
// percent} (the share that is a tax-deductible cost, 100 = wholly). The grid
// holds the rows in memory; its owner loads and saves them. A row with an
// empty description is a placeholder: blank in every column, never saved,
// and the last row always is one.
#include <memory>

#include "platform/Rdzen.h"

class PrzegladarkaPodrozySluzbowej : public Przegladarka {
 public:
  PrzegladarkaPodrozySluzbowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool podglad);

  // A new row: blank description and currency, no amount or rate, wholly a cost.
  static Wartosc nowyWiersz();
  static bool pusty(const Wartosc& wiersz);

  // Opens the cell editor on the marked cell (row, column); without one, on
  // the current cell. False for a column that is none of the seven.
  bool oznacz(const Wartosc& komorka = Wartosc());
  void itemMarked(const Wartosc& komorka) override { oznacz(komorka); }
  void setInputFocus() override;
  // Delete removes the current row unless it is the last; Insert goes to the
  // description of the last row.
  bool klawisz(int kod) override;

  // The row's amount in złoty at its rate, and the part of it that is a tax cost.
  Liczba wartoscWPln(long wiersz) const;
  Liczba wartoscWPlnKup(long wiersz) const;

  // The trip's currency and rate fields: typing the trip's currency into a
  // row without a rate takes the trip's rate.
  Pole* oWaluta = nullptr;
  Pole* oKurs = nullptr;
  std::shared_ptr<Pole> edytor() const { return oEdytor_; }

 private:
  Wartosc wiersz(long n) const;
  std::shared_ptr<Pole> oEdytor_;
  bool lPodglad_;
};
