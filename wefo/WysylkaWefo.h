#pragma once
// One sales document through the national e-invoice system in an online
// session, step by step: stworz gives the document's invoice form (built and
// valid, or bound to the stored XML of an invoice issued offline), the caller
// writes it to a file with the form's zapisz, wyslij sends that file in a
// session of its own, potwierdz polls until the system's word is final and
// stores the e-invoice number, upo fetches and prints the receipt. Every
// step records its outcome in the document's header row (OBROTYD), selected
// again by its key for each write and locked only for the assignments.
//
// What was sent is kept: before the invoice goes out, its exact bytes are
// stored under their hash (Wefo::plikHash) and the hash in WEFO_HASH; once
// the system numbers it, a copy goes under the number (Wefo::plikNumeru).
// The QR codes, the preview and a resend read those files, never a rebuild.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/magazyn/FakturySprzedazy.h"

class FA_VAT;

class WysylkaWefo {
 public:
  // Symbols of the documents an e-invoice can be made for.
  static constexpr const char* Symbole = "FA |KFA|FZ |KFZ|WZ |WZ+|KWZ";
  // Told wherever sending is asked for while the company has it switched off.
  static constexpr const char* Wylaczone =
      "Nie włączono wysyłania faktur do Wefo. Ustawienie to możesz zmienić w Firma → Dane firmy… → E-faktury (polecenie: firma "
      "zmien WEFO=tak).";
  static constexpr int OdpytanDoPytania = 6;
  // The pause after a poll that does not end its phase; the system is not
  // to be asked more often than this.
  static std::chrono::milliseconds przerwa;

  struct Referencje {
    std::string sesja, faktura;
  };
  struct Potwierdzenie {
    std::string numer;  // empty when none came
    int kod = 0;        // 0 when no status came
    std::string opis;
  };

  // The invoice form of the document, or none after an error message: a
  // symbol no e-invoice is made for, no issued invoice, no schema, or an
  // invoice the schema refuses (an invalid invoice is never sent).
  static std::unique_ptr<FA_VAT> stworz(const KluczDokumentu& k);
  // Sends the file in an online session of its own. None after the
  // client's or our own message; a session opened for an invoice that was
  // then not taken is closed.
  static std::optional<Referencje> wyslij(const KluczDokumentu& k, const std::filesystem::path& plik);
  // Polls the session, then the invoice, until the status is final (asking
  // after six polls whether to wait on); stores the number with a copy of
  // the sent file under it. None when a reference is missing or the user
  // could not sign in.
  static std::optional<Potwierdzenie> potwierdz(const KluczDokumentu& k, const std::filesystem::path& plik, const std::string& sesja,
                                                const std::string& faktura);
  // Fetches and prints the receipt (UPO) of an invoice of a session; without
  // a reference, that of the current OBROTYD record. True when printed.
  static bool upo(std::optional<std::string> sesja = std::nullopt, std::optional<std::string> faktura = std::nullopt);

  // The whole flow for one document: built, written to a temporary file,
  // sent and confirmed. None when it did not get as far as a session.
  static std::optional<Potwierdzenie> wyslijDokument(const KluczDokumentu& k);

  // ---- the document's row, as every step reads and writes it
  struct Stan {
    std::string faktura = {}, wefoRef = {}, wefoTyp = {}, wefoHash = {}, wefoEnv = {}, sesRef = {}, refNum = {}, wefoKod = {},
                wefoOpis = {};
    Data wefoData = {};
  };
  static std::optional<Stan> stan(const KluczDokumentu& k);
  // A sent invoice's question before it goes out again; empty when it may
  // go without one. The system's own number refuses it elsewhere.
  static std::string pytanieOPonowneWyslanie(const Stan& s);
  // Writes the fields in one locked write. True also when the row is gone
  // (nothing to write); false, after a message naming the document, when
  // the record is in use on another workstation.
  static bool zapisz(const KluczDokumentu& k, std::initializer_list<std::pair<const char*, Wartosc>> pola);
  // Stores the exact bytes of the file under their hash and gives the hash.
  static std::string zachowajWysylany(const std::filesystem::path& plik);
  // The status code as stored: three digits.
  static std::string kod3(int kod);
  // A duplicate's status names the number of the invoice already in the system.
  static std::string numerPierwotny(std::string_view opis);
  // The system's description of an invoice's status, and for a refusal it
  // gives no reason of (410, no rights) what the sent invoice and the
  // session show of why. `xml` is the invoice as it was sent.
  static std::string opisStatusu(int kod, const std::string& opis, std::string_view xml);
  // The e-invoice number a status (of GetSessionInvoice or of a session's
  // list) gives the invoice of the hash: the status's own number when the
  // system took the very bytes of that hash; for a duplicate, the number
  // it names only when the system holds those bytes under it. Empty
  // otherwise: a refused invoice gets no number.
  static std::string numerFaktury(const Wartosc& status, const std::string& skrot);
};
