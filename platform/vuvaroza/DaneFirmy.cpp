/*
 * Holds one process-wide source of company data and asks it afresh at each call, keeping no answer
 * between calls.
 */
#include "DaneFirmy.h"

#include <utility>

namespace {
std::shared_ptr<ZrodloDanychFirmy>& zrodlo() {
  static std::shared_ptr<ZrodloDanychFirmy> z;
  return z;
}
}  // namespace

void UstawZrodloDanychFirmy(std::shared_ptr<ZrodloDanychFirmy> z) { zrodlo() = std::move(z); }

std::optional<DaneFirmyPlatformy> DaneFirmy() {
  const auto& z = zrodlo();
  return z ? z->dane() : std::nullopt;
}
