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

// The filter of the sending list as one condition of the query language:
// the text with numbered placeholders and the values bound to them. Typed
// values never become part of the text; the comparison sign comes from the
// fixed list. The same condition serves both storages.
struct WarunekListyWefo {
  std::string tekst;
  std::vector<Wartosc> wartosci;
};

class WysylanieFakturDoWefo : public PlanFaktur {
 public:
  // The comparison signs of "Wartość faktury".
  static const std::vector<std::string>& Znaki();
  // The nine criteria in the order of the filter's slots, as the dialog captions them.
  static const std::vector<std::string>& Kryteria();

  WysylanieFakturDoWefo();
  // False, after the message, when sending is switched off.
  bool otworz();
  // With a button: the menu of the two modes at it. Without one the marked
  // invoices are sent, in batch mode unless told otherwise.
  void wyslij(Kontrolka* przycisk = nullptr, std::optional<bool> wsadowa = std::nullopt);
  // The receipt of the current invoice (or of the references given).
  void upo(std::optional<std::string> sesja = std::nullopt, std::optional<std::string> faktura = std::nullopt);
  // Flips the current row's mark; with lDalej also moves to the next row.
  void zaznacz(bool lDalej = true);
  // Marks every row without an e-invoice number and unmarks the others.
  void zaznaczNieWyslane();
  // The dialog "Wybierz filtr".
  void ustawFiltr();
  // Builds the filter from the switches, values and sign (the members when
  // not given), remembers them and applies it to the list.
  void aktualizujFiltr(std::optional<Wartosc> zaznacznik = std::nullopt, std::optional<Wartosc> filtr = std::nullopt,
                       std::optional<std::string> znak = std::nullopt);
  // The condition the switches, values and sign give; throws, in Polish,
  // for a sign outside the list.
  static WarunekListyWefo warunek(const Wartosc& zaznacznik, const Wartosc& filtr, const std::string& znak);
  // The preview of the current invoice (PodgladWefo); the list is read again after it.
  void podgladWefo();
  // The search over the invoice number, partner and e-invoice number.
  void wyszukaj();
  // The status column's colours of the current row: {foreground, background}, or NIL.
  Wartosc kolorStatusu();
  // The marked invoices in the list's order.
  std::vector<KluczDokumentu> zaznaczone();
  // The rows of the last sending, as its summary showed them.
  std::vector<WierszWysylki> ostatniaWysylka;
  // The summary window of the last sending (open until the user closes it).
  std::shared_ptr<PodsumowanieWysylki> oknoPodsumowania;
  // The filter dialog while it is open.
  std::shared_ptr<OknoModalne> oknoFiltru;
  void destroy() override;
  // The summary's text: the session, then one invoice a line.
  static std::string podsumowanie(const std::vector<WierszWysylki>& wiersze);

 private:
  void poZmianie();
};
