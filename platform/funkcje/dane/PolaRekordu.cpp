#include "PolaRekordu.h"

namespace {
std::string_view bezBialych(std::string_view t) {
  const size_t a = t.find_first_not_of(" \t\r\n");
  if (a == std::string_view::npos) return {};
  return t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1);
}
}  // namespace

std::string_view PolaRekordu::tekst(size_t k) {
  ZrodloPol* z = zrodlo();
  if (!z || indeksy_[k] < 0) return {};
  const int i = indeksy_[k];
  std::string_view t;
  if (TekstSurowyPola(*z, i, t)) return bezBialych(t);
  if (z->poleSurowe(i, s_)) return s_.rodzaj == PoleSurowe::Rodzaj::Tekst ? bezBialych(s_.tekst) : std::string_view();
  const Wartosc& w = z->wartoscPola(i, tmp_);
  return w.jestTekst() ? bezBialych(w.tekst()) : std::string_view();
}

Data PolaRekordu::DataZDni(int64_t dni) {
  // Day numbers count from a fixed day: any other date reaches them by adding.
  static const Data kOd(2000, 1, 1);
  return dni == 0 ? Data() : kOd + static_cast<int>(dni - kOd.dniOdEpoki());
}
