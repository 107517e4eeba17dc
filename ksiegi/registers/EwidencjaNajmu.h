#pragma once
// The register of rental, sublease and lease income and costs: the entries
// marked as rental (NAJEM_TYP 1 revenue, 2 cost) of one register, booked in
// a period, copied into the book's work table "PKPiR" and numbered 1, 2, …
// in the walk (posted entries first); and its window "Sumy", the year's
// revenue, cost and income month by month and cumulated.
#include <array>
#include <memory>

#include "EwidencjaKsiegowa.h"
#include "platform/Rdzen.h"

class EwidencjaNajmu : public EwidencjaKsiegowa {
 public:
  explicit EwidencjaNajmu(int obszar = 0);

  // [od, do] (empty: the accounting year), the register (none: all), the
  // entered documents (none: the program option), the data folder, without
  // the wait window. Gives the work area of "PKPiR", selected, on its first
  // row; the caller closes it.
  static int otworz(const Data& od = {}, const Data& doDnia = {}, std::optional<int> numerEwidencji = {},
                    std::optional<bool> zWpisami = {}, const std::string& katalog = "", bool bezOkna = false);
  void przegladajDokumenty(std::string_view tabela) override;

 private:
  long nNumer_ = 1;
};

// Twelve months of {revenue, cost, income}.
using SumyNajmuMiesiecy = std::array<std::array<Liczba, 3>, 12>;

class EwidencjaNajmuSumy : public OknoModalne {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOk = 603;
  static constexpr int kPomocDrukuj = 604;

  EwidencjaNajmuSumy();
  // {each month's, cumulated}: January to month M of the accounting year,
  // the later months 0.
  static std::array<SumyNajmuMiesiecy, 2> przygotuj(int nMiesiac, int nNumerEwidencji, bool bezOkna = false);
  // Computes and builds; shows it when `pokaz`.
  void init(int nMiesiac, int nNumerEwidencji, bool pokaz = true);
  void drukuj();

  int nMiesiac = 1, nNumerEwidencji = -1;
  std::array<SumyNajmuMiesiecy, 2> aSumy{};
  std::array<std::shared_ptr<Przegladarka>, 2> aPrzegladarka;
  std::shared_ptr<GrupaZakladek> zakladki;
};
