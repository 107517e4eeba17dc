#pragma once
// The running numbers of the asset documents (BO, OT, MT, LT, PK, PT) of one
// year: the first free number from a start, the number after the last one
// used, and whether a number is free. A group is the year, the document kind
// and the month part of the number (0 when the year's format has none); only
// numbers composed in the structured form (NUMER_DOKS) count, so a free-text
// number never takes a running number.
//
// The year's documents are read through the data layer's query, so both
// storages (a year folder's DOKUMENT file and the company's SQL table) give
// the same answers; a year without documents proposes 1 and has every
// number free.
#include <optional>
#include <string_view>

class NumeracjaDokumentowSrodkowTrwalych {
 public:
  // The lowest number from `od` (1 when none) that no document of the group carries.
  static int pierwszyWolny(int rok, std::string_view symbol, int miesiac, std::optional<int> od = std::nullopt,
                           std::string_view trzeciCzlon = "");
  // One more than the highest number of the group, 1 for an empty group.
  static int kolejnyWolny(int rok, std::string_view symbol, int miesiac, std::string_view trzeciCzlon = "");
  // No document of the group carries `numer`. The third member of a number
  // takes no part: "1/2025/A" and "1/2025/B" are the same running number.
  static bool wolny(int rok, std::string_view symbol, int miesiac, int numer, std::string_view trzeciCzlon = "");
};
