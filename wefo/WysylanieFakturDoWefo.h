#pragma once
// "Wysyłanie faktur do Wefo": the sales invoices of the year with marks, from
// which the marked ones are sent (in one batch session or one by one) and
// the receipt of a sent one is printed. The sending itself is
// WysylkaZaznaczonych's; this window gathers the marks and shows the summary.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WysylkaZaznaczonych.h"
#include "platform/magazyn/PlanFaktur.h"

// "Podsumowanie wysyłki do Wefo": the rows of one sending (invoice, its
// e-invoice number, status and description) under the session's reference,
// with "OK", "Drukuj" and "UPO" for the current row. It keeps the rows until
// it is closed; `upo` is the list's receipt call.
class PodsumowanieWysylki : public OknoModalne {
 public:
  PodsumowanieWysylki(std::vector<WierszWysylki> wiersze, std::function<void(const std::string&, const std::string&)> upo);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  std::shared_ptr<PoleTekstowe> oNumerReferencyjny;
  std::shared_ptr<Przegladarka> oPrzegladarka;
  const std::vector<WierszWysylki>& wiersze() const { return wiersze_; }

 private:
  std::vector<WierszWysylki> wiersze_;
  std::function<void(const std::string&, const std::string&)> upo_;
};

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
  // The summary window of the last sending (open until the user closes it).
  std::shared_ptr<PodsumowanieWysylki> oknoPodsumowania;
  void destroy() override;
  // The summary's text: the session, then one invoice a line.
  static std::string podsumowanie(const std::vector<WierszWysylki>& wiersze);
};
