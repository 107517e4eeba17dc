// The work tables of the registers and lists: each holds the entry record's
// fields, so that a row copies its source entry by name, plus the fields its
// register computes. They are opened fresh and empty by name.
#include <algorithm>

#include "platform/vuvaroza/TabeleKsiegowe.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;


// The entry's fields with the register's own: NR (the running number) and
// VAT_NIEODA (the non-deductible VAT to post by hand) in every register.
std::vector<PoleTabeli> polaRejestru(std::vector<PoleTabeli> wlasne, bool rejestr = true) {
  std::vector<PoleTabeli> p = PolaWpisu();
  if (rejestr) {
    p.push_back(N("NR", 7));
    p.push_back(Kwota("VAT_NIEODA"));
  }
  for (auto& w : wlasne) {
    auto it = std::find_if(p.begin(), p.end(), [&](const PoleTabeli& x) { return x.nazwa == w.nazwa; });
    if (it != p.end()) *it = w;
    else p.push_back(w);
  }
  return p;
}

// The lump-sum register keeps partners' shares of its rate columns to ten places.
std::vector<PoleTabeli> polaEP() {
  // DATA_UP: the revenue date the row was placed in its period by.
  std::vector<PoleTabeli> p = {N("WSP_IDX", 3), N("ZDROW", 19, 10), N("ZDROW_WSP", 19, 10), D("DATA_UP")};
  for (int k = 7; k <= 16; ++k) {
    p.push_back({"K_" + std::to_string(k), 'N', 19, 10});
    p.push_back({"K_" + std::to_string(k) + "_WSP", 'N', 19, 10});
  }
  return p;
}

std::vector<PoleTabeli> polaVat(bool sme) {
  std::vector<PoleTabeli> p = {L("JPK_SPRZ"), L("JPK_ZAK"), L("PO_180_D")};
  if (sme)
    for (const char* n : {"KWOTA", "KWOTA_EUR", "NARAST"}) p.push_back(Kwota(n));
  return p;
}

// Book order 2 by booking date and within a day by the event's date, as the
// book is kept in the order of events (its column 2); 3 by the document's
// date; then the walk's order (NR as given while copying).
RejestracjaTabeli pkpir("PKPIR", [] {
  return DefinicjaTabeli{"PKPIR", Z::Robocza, polaRejestru({Kwota("K_17")}),
                         {{1, {"NR", "ID"}}, {2, {"ROK_KS", "MIES_KS", "DZIEN", "DATA_ZDAR", "NR", "ID"}}, {3, {"DATA", "NR", "ID"}}}};
});
RejestracjaTabeli ep("EP", [] {
  return DefinicjaTabeli{"EP", Z::Robocza, polaRejestru(polaEP()), {{1, {"NR", "WSP_IDX", "ID"}}, {2, {"DATA", "NR", "WSP_IDX", "ID"}}}};
});
RejestracjaTabeli efdprmk("EFDPRMK", [] {
  return DefinicjaTabeli{"EFDPRMK", Z::Robocza, polaRejestru({D("DATA_UN")}), {{1, {"NR", "ID"}}, {2, {"DATA", "NR", "ID"}}}};
});
RejestracjaTabeli ewidvat("EWIDVAT", [] {
  return DefinicjaTabeli{"EWIDVAT", Z::Robocza, polaRejestru(polaVat(false)),
                         {{1, {"NR", "ID"}}, {2, {"DATA", "NR", "ID"}}, {3, {"NR", "ID"}}}};
});
RejestracjaTabeli ewidsme("EWIDSME", [] {
  return DefinicjaTabeli{"EWIDSME", Z::Robocza, polaRejestru(polaVat(true)),
                         {{1, {"NR", "ID"}}, {2, {"DATA", "NR", "ID"}}, {3, {"NR", "ID"}}}};
});
RejestracjaTabeli ewidenc("EWIDENC", [] {
  return DefinicjaTabeli{"EWIDENC", Z::Robocza, polaRejestru({Kwota("NARAST")}, false), {{1, {"MIES_KS", "DZIEN", "ID"}}}};
});
RejestracjaTabeli duplikdok("DUPLIKDOK", [] {
  return DefinicjaTabeli{"DUPLIKDOK", Z::Robocza,
                         polaRejestru({N("DUPL_ID", 7), N("DUPL_ROK", 4), C("DUPL_TAB", 10), N("DUPL_REK", 10)}, false),
                         {{1, {"DUPL_ID", "ID"}}}};
});
}  // namespace
