#pragma once
// The windows of the book's sums: the detailed sums in seven tabs and the
// compact sums in one table with the month's own and cumulative rows. Each
// computes once, when it is created, and keeps only the figures; printing
// hands the same figures to the printout. A refused computation (an unknown
// kind of book) opens no window.
#include <functional>
#include <memory>

#include "SumyKsiegi.h"
#include "platform/Rdzen.h"

class PodatkowaKsiegaPrzychodowIRozchodowSumy : public OknoModalne {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOk = 603;
  static constexpr int kPomocDrukuj = 210;

  PodatkowaKsiegaPrzychodowIRozchodowSumy();
  // Computes and builds; shows it when `pokaz`. False when refused.
  bool init(const Wartosc& xMiesiac, const Wartosc& nNumerEwidencji, bool pokaz = true);
  void drukuj();

  Wartosc nNumerEwidencji, xMiesiac;
  Wartosc aArray;  // the seven tables
  std::vector<std::shared_ptr<Przegladarka>> przegladarki;  // slot 4 empty without the representation tab
  std::shared_ptr<GrupaZakladek> zakladki;
};

class PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe : public OknoModalne {
 public:
  using Miesiac = PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca;
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe();
  bool init(const Wartosc& xMiesiac, const Wartosc& nNumerEwidencji, bool pokaz = true);
  // The browser's rows for the boxes: month records, and with both boxes an
  // empty (cumulative) row after each.
  Wartosc array() const;
  void zmiana(PoleZaznaczenia* pole);
  void drukuj();
  // The cell of book column k, and of income, in the row being drawn: empty for zero.
  Wartosc kolumna(int k) const;
  Wartosc dochod() const;

  std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia> oObliczenia;
  std::vector<std::shared_ptr<Miesiac>> aSumy;
  Wartosc nNumerEwidencji;
  // This window's own boxes and browser: two open windows never share them.
  std::shared_ptr<PoleZaznaczenia> oPoszczegolnychMiesiecy, oNarastajaco;
  std::shared_ptr<Przegladarka> oPrzegladarka;

 private:
  // The month record of the row being drawn and whether the row is cumulative.
  std::pair<const Miesiac*, bool> rekordWiersza() const;
};

// Opens a sums window for the host's menus: the accounting month, the register shown.
std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumy> OtworzSumyKsiegi(const Wartosc& xMiesiac = {}, const Wartosc& nNumerEwidencji = {});
std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe> OtworzSumyKompaktoweKsiegi(const Wartosc& xMiesiac = {},
                                                                                              const Wartosc& nNumerEwidencji = {});

// The two buttons of a sums window, centred at the bottom: "OK" (Esc) closes
// it, "Drukuj" (F5) prints it.
void PrzyciskiOknaSum(OknoModalne& o, int pomocOk, int pomocDrukuj, std::function<void()> drukuj);
