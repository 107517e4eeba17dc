#include "DaneFirmyWefo.h"

#include <utility>

namespace {
std::shared_ptr<ZrodloDanychFirmyWefo>& zrodlo() {
  static std::shared_ptr<ZrodloDanychFirmyWefo> z;
  return z;
}
}  // namespace

void UstawZrodloDanychFirmyWefo(std::shared_ptr<ZrodloDanychFirmyWefo> z) { zrodlo() = std::move(z); }

DaneFirmyWefo DaneFirmyDlaWefo() {
  const auto& z = zrodlo();
  return z ? z->dane() : DaneFirmyWefo{};
}
