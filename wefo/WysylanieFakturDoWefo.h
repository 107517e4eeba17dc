#pragma once
// "Wysyłanie faktur do Wefo": the sales invoices of the year with marks, from
// which the marked ones are sent (in one batch session or one by one) and
// the receipt of a sent one is printed. The sending itself is
// WysylkaZaznaczonych's; this window gathers the marks and shows the summary.
#include <optional>
#include <string>
#include <vector>

#include "WysylkaZaznaczonych.h"
#include "platform/magazyn/PlanFaktur.h"

class WysylanieFakturDoWefo : public PlanFaktur {
 public:
  WysylanieFakturDoWefo();
  bool otworz();
  // With a button: the menu of the two modes at it. Without one the marked
  // invoices are sent, in batch mode unless told otherwise.
  void wyslij(Kontrolka* przycisk = nullptr, std::optional<bool> wsadowa = std::nullopt);
  // The receipt of the current invoice (or of the references given).
  void upo(std::optional<std::string> sesja = std::nullopt, std::optional<std::string> faktura = std::nullopt);
  // The marked invoices in the list's order.
  std::vector<KluczDokumentu> zaznaczone();
  // The rows of the last sending, as its summary showed them.
  std::vector<WierszWysylki> ostatniaWysylka;
  // The summary's text: the session, then one invoice a line.
  static std::string podsumowanie(const std::vector<WierszWysylki>& wiersze);
};
