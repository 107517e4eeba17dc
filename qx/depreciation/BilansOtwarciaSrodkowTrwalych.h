#pragma once
// "Bilans otwarcia na następny rok podatkowy": the asset register of the next
// accounting year made from the current one. The next year's (and every
// later year's) cards, documents and write-offs are replaced by the current
// year's cards still in use, each starting its depreciation in January
// (a degressive one switched to the straight-line method once that gives at
// least as much) with an opening-balance document BO "1/" + year; the
// current year's modernisations and liquidations of the carried assets are
// settled. The host calls it by name (BILANSOTWARCIASRODKOWTRWALYCH).
#include <optional>

// `pytaj` (absent: true) asks before and announces the result; the refusals
// are shown either way. True when done, and when the user answered No.
bool BilansOtwarciaSrodkowTrwalych(std::optional<bool> pytaj = std::nullopt);
