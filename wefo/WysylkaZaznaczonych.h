#pragma once
// The marked invoices of the sending list sent to the national e-invoice
// system: in one batch session (one zip package, one upload, the session's
// status polled as a whole and its invoices matched back to the documents
// by hash), or one by one in online sessions of their own through
// WysylkaWefo, all sent before the first is confirmed. An invoice that
// names another of the same sending (its advance invoice, the invoice it
// corrects) goes in a later round, once that one has its number. The outcome is
// recorded in each document's header and given back row by row for the
// summary.
//
// Nothing is sent that could be sent twice without a question: a document
// with a system number stops the whole sending, one a session has taken
// asks first. An invoice the schema refuses does not go (its row says so)
// and its document is not marked. The exact XML of every invoice that goes
// is kept under its hash (WEFO_HASH) before the package leaves.
#include <optional>
#include <string>
#include <vector>

#include "platform/magazyn/FakturySprzedazy.h"

struct WierszWysylki {
  KluczDokumentu klucz;
  std::string faktura;  // FAKTURA as stored
  std::string plik, kodSystemowy, wersjaSchemy, hash;
  std::string sesja, referencja, numer;
  int kod = 0;
  std::string opis;
};

class WysylkaZaznaczonych {
 public:
  // The documents marked, in the list's order. None when the sending
  // stopped before anything was sent (the user has been told or asked).
  static std::optional<std::vector<WierszWysylki>> wyslij(const std::vector<KluczDokumentu>& zaznaczone, bool wsadowa);
  // The receipt of one sent invoice (the summary's and the list's "UPO").
  static void upo(const std::string& sesja, const std::string& faktura);
  // The sessions the rows went in, in order, ", " between them: a sending
  // whose invoices name others of it takes more than one.
  static std::string sesje(const std::vector<WierszWysylki>& wiersze);
  // The XML file of an invoice in the run's folder: its number with the
  // characters a file name cannot hold made "-", then "-" and its UID.
  static std::string nazwaPliku(std::string_view faktura, std::string_view uid);
};
