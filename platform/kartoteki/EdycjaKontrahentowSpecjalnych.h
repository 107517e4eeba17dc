#pragma once
// "Kontrahenci specjalni": the partner kept for each posting purpose (the
// internal documents, ZUS, depreciation…), chosen from the partner card file.
// Opened from Kartoteki and offered by an editor whose posting lacks its partner.
#include <memory>
#include <string>
#include <vector>

#include "platform/rdzen/OknoEdycji.h"

class PoleKlienta;

class EdycjaKontrahentowSpecjalnych : public OknoEdycji {
 public:
  static constexpr const char* kTytul = "Kontrahenci specjalni";
  EdycjaKontrahentowSpecjalnych();
  // Every purpose the program posts with a special partner, in this order.
  static const std::vector<std::string>& cele();

  void TworzPola() override;
  void WypelnijPola() override;
  bool SaZmiany() override;
  bool PolaWypelnione() override;
  bool ZapiszZmiany() override;

  // The field of the purpose (null for one not shown) and the focus on it.
  PoleKlienta* pole(const std::string& cel) const;
  void wskaz(const std::string& cel);

 private:
  std::vector<std::string> cele_;  // shown: the known purposes, then any other one kept
  std::vector<std::shared_ptr<PoleKlienta>> pola_;
  std::vector<std::string> zapisane_;
};
