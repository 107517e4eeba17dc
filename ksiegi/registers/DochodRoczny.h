#pragma once
// The annual income statement of the book, January to a month: revenue,
// the stock-taking values at the start and at the end of the tax year, the
// purchase and expense columns, the costs and the income, as eleven rows of
// caption and amount; and its window "Dochód roczny", which shows and prints
// them. The book's totals come from the compact sums.
#include <array>
#include <filesystem>
#include <memory>

#include "platform/Rdzen.h"

class DochodRocznyObliczenia : public Obiekt {
 public:
  // The year (0: the accounting year).
  explicit DochodRocznyObliczenia(int rok = 0);

  // The eleven rows for January to month `nMiesiac` (nil: December) of the
  // register (nil: all). Another year than the accounting one is computed
  // with that year set for the time of the call (the host selects the
  // company again each way). Empty when the sums were refused.
  Wartosc przygotuj(const Wartosc& nMiesiac = {}, const Wartosc& nNumerEwidencji = {});

  // {start, end} of the tax year from the stock-takings of a year folder,
  // rows 1 to month + 1: the first counted one, and the last counted after it.
  static std::array<Liczba, 2> inwentaryzacja(const std::filesystem::path& katalogRoku, int miesiac);

  int nRok = 0;
  Wartosc aDochodRoczny = Wartosc::nowaTablica();
  Liczba nPrzychod, nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego, nWartoscSpisuZNaturyNaKoniecRokuPodatkowego,
      nRazemKosztyUzyskaniaPrzychodu, nDochodOsiagniety;
};

class DochodRoczny : public OknoModalne {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOk = 603;
  static constexpr int kPomocDrukuj = 210;

  DochodRoczny();
  // Computes and builds; shows it when `pokaz`. False when the sums were refused.
  bool init(int nMiesiac, const Wartosc& nNumerEwidencji, bool pokaz = true);
  void drukuj();

  int nMiesiac = 12;
  Wartosc aDochodRoczny;
  std::shared_ptr<Przegladarka> oPrzegladarka;
};
