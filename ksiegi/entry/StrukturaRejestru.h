#pragma once
// The structure of the VAT register: each month's (or quarter's) supplies
// spread over the VAT rates in the proportions of the period's acquisitions,
// shown in a window with a bar of periods.
#include <array>
#include <optional>

#include "platform/Rdzen.h"

class StrukturaRejestru : public OknoModalne {
 public:
  // Rows of a month's table and the ten VAT columns (table columns 3 to 12).
  static constexpr int Wierszy = 7, Kolumn = 12;

  explicit StrukturaRejestru(Kontrolka* wlasciciel = nullptr);
  // Builds the window, shows it and computes; the caller does not wait.
  static std::shared_ptr<StrukturaRejestru> nowa(Kontrolka* wlasciciel = nullptr);

  // Wider for the columns of its table: the table widens with it, the
  // periods' bar stays in its middle.
  void poszerz(int szerokosc) override;
  void wybierz(int miesiac = 1);
  // Spreads the registered supplies, or a typed gross amount when not zero.
  StrukturaRejestru& obliczenia(std::optional<Liczba> kwota = std::nullopt);
  void wedlugbrutto();
  void drukuj();

  // Tabela[month][row][column] (1-based, as shown): captions in column 1,
  // numbers in 3 to 12, empty texts in the VAT cells of 0 % and exempt.
  Wartosc Tabela;
  // Wartosc[month] = {gross, net, VAT} of the supplies in the structure.
  Wartosc Wartosc_;
  int Miesiac = 1;
  // The totals' slots in Pole (Wartosc_ keeps them in the same order, from 1).
  enum Slot : int { RazemBrutto = 0, RazemNetto = 1, RazemVat = 2 };
  // The help topics of the window.
  enum Pomoc : int {
    PomocOkresu = 268,
    PomocSum = 270,  // gross, net and VAT: 270, 271 and 272
    PomocKwotyBrutto = 272,
    PomocOk = 273,
    PomocDrukowania = 274,
    PomocStrukturyBrutto = 337,
    PomocStrukturyRejestrow = 338,
  };
  std::array<std::shared_ptr<PoleLiczby>, 3> Pole;
  std::array<std::shared_ptr<Przycisk>, 17> Przycisk_;  // 1..12 periods, 13 OK, 14 print, 15 by gross, 16 by registers
  std::shared_ptr<Ramka> Ramka_;
  std::shared_ptr<Przegladarka> Przegladarka_;
  std::shared_ptr<OknoModalne> oknoBrutto;
  std::shared_ptr<PoleLiczby> poleBrutto;

  static bool kwartalny(int kwartal);

 private:
  void zbuduj();
};
