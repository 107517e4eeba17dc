#pragma once
// The monthly depreciation run (NaliczanieAmortyzacji): the user picks the
// month in a small window; the run refuses a month already computed, saves
// the year's asset tables as the month's restore point, asks the engine for
// each asset's write-off and appends it to AMORTYZ, settles the liquidations
// up to the month and offers the month's statement.
//
// The run is one change: the restore point, the rows, the cards and the
// settled documents land together, or (a copy, a lock or a write failing)
// nothing changes and the user is told why.
#include <memory>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class NaliczanieAmortyzacji : public Obiekt {
 public:
  static constexpr const char* kTytul = "Naliczanie amortyzacji";
  static constexpr const char* kSekcja = "Środki trwałe";

  // Builds and shows the month window; none without the right or without cards.
  void init();
  // The run of a month of RokKsiegowy: true when the window is to close
  // (done or declined), false when it stays (section busy, month computed, a failure).
  bool WykonajAmortyzacje(int nMiesiac);
  // The months the window offers: from the one after the last run to this one.
  static int ostatniMiesiacOferowany();
  // The months of RokKsiegowy already run, in order.
  static std::vector<int> miesiaceNaliczone();
  // "kwiecień, maj 2026 r."
  static std::string opisNaliczonych(const std::vector<int>& miesiace);

  std::shared_ptr<OknoModalne> oDialog;
  std::shared_ptr<PoleZwijane> pMiesiac;
  std::shared_ptr<Napis> oNaliczone;
};

// The write-off rows of AMORTYZ as the run wrote them, for the statement,
// the plan and the tables: an empty inventory number is the marker of a
// month in which no asset got a row.
struct OdpisAmortyzacji {
  std::string nrInwen, grRodz, nazwa;
  int miesiac = 0;
  Liczba wartoscPoczatkowa, umorzenie, odpis;
  int metoda = 0;
};
namespace OdpisyAmortyzacji {
// The year's rows of a month (markers left out), in the order written.
std::vector<OdpisAmortyzacji> miesiaca(int rok, int miesiac);
// The year's rows of an asset, month by month.
std::vector<OdpisAmortyzacji> srodka(int rok, const std::string& nrInwen);
}  // namespace OdpisyAmortyzacji
