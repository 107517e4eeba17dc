#pragma once
// The low-value equipment register's edit windows over one row of WYPOSAZ:
// EdycjaWyposazenia enters, clones and edits an item (its liquidation date
// and reason only once it was liquidated), EdycjaWyposazeniaLikwiduj
// records the liquidation or sale of an item in use. An item is liquidated
// exactly when DATA_LIK is not empty.
#include "platform/Rdzen.h"

class EdycjaWyposazenia : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    DataNabycia = 1,
    NumerDokumentu = 2,
    NazwaWyposazenia = 3,
    WartoscPoczatkowa = 4,
    NumerPozycjiPKPiR = 5,
    DataLikwidacji = 6,
    PrzyczynaLikwidacji = 7,
  };

  EdycjaWyposazenia();
  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

 private:
  bool nowy_ = false;
};

class EdycjaWyposazeniaLikwiduj : public OknoEdycji {
 public:
  // The form's numbered fields.
  enum Slot : int {
    DataLikwidacji = 1,
    PrzyczynaLikwidacji = 2,
  };

  EdycjaWyposazeniaLikwiduj();
  void TworzPola() override;
  bool SaZmiany() override { return true; }
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;
};
