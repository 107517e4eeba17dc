#pragma once
// The month bar of the lists shown a month at a time: a frame of buttons
// captioned with the host's month names, the chosen month's framed in blue.
#include <array>
#include <functional>
#include <memory>

#include "platform/Rdzen.h"

// A month button's width: the longest name ("Październik") whole in the
// dialog font. A bar is 14 wider than its buttons (7 of frame each side); a
// window narrower than its bar is widened to it (Okno::poszerz).
constexpr int kSzerokoscMiesiaca = 70;

class PasekMiesiecy {
 public:
  // The help topic of a month button.
  static constexpr int kPomocMiesiac = 195;

  // The frame colour of the chosen month: RGB (51, 122, 183).
  static constexpr int kKolorWybranego = 28801587;

  // `ile` buttons from month `pierwszy` in `rodzic`; a press calls `wybor`
  // with the button's month (its cargo), as an event.
  void utworz(Kontrolka* rodzic, int pierwszy, int ile, std::function<void(int)> wybor);
  // Frames the button of the month `okres` (a number); a range frames none.
  void zaznacz(const Wartosc& okres);
  // Centred, 5 below the top edge of an area of that size.
  void wysrodkuj(Rozmiar obszar);

  std::shared_ptr<Ramka> ramka;
  // Element i holds the (i+1)-th button; empty past the bar's last.
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> przyciski{};
};

// Whether VAT of that quarter (1-4) is settled quarterly: the host's Vat_KW.
bool VatRozliczanyKwartalnie(int kwartal);

// The bar of the registers: the twelve months and, over each quarter
// settled quarterly, a button across its three months. A press calls
// `wybor` with the month (a quarter's first) and whether it was a quarter.
struct PasekOkresow {
  std::shared_ptr<Ramka> ramka;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> kwartaly{}, miesiace{};
};
// `wiekszy`: the taller bar, room for a quarters' row.
PasekOkresow UtworzPasekOkresow(Kontrolka* rodzic, bool wiekszy, const std::function<bool(int kwartal)>& kwartalnie,
                                std::function<void(int miesiac, bool kwartal)> wybor);

// An action of a list's button or menu: errors are told to the user, not thrown.
BlokPtr AkcjaListy(std::string gdzie, std::function<void()> f);
