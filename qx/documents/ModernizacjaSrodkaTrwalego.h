#pragma once
// MT: the value a modernisation adds to an asset, or, negative, what a part
// taken off removes. The row keeps the value in WARTOSC; the card keeps its
// own values, the engine adds the improvement from the month after the
// document (art. 22g ust. 17). An improvement is taken only when the tax
// year's improvements of the asset together exceed the act's figure.
#include "KorektaWartosciSrodkaTrwalego.h"

class ModernizacjaSrodkaTrwalego : public DokumentZmianySrodkaTrwalego {
 public:
  ModernizacjaSrodkaTrwalego();
  static constexpr const char* kTytul = "MT - modernizacja środka trwałego";
  static constexpr const char* kPytanieUjemnej =
      "Wartość modernizacji (odłączenia) nie powinna powodować zmiany wartości inwentarzowej na ujemną. Czy mimo to wprowadzić dokument?";
  void TworzPola() override;
  bool PolaWypelnione() override;

  std::shared_ptr<PoleZlotowki> pWartoscModernizacji;

 protected:
  void wpiszDoDokumentu() override;
};
