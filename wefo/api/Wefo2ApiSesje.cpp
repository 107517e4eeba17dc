// The API client's operations on sessions, receipts, invoices in the
// system and verification links: each one call frame (or a loop of them)
// around the library, then the user's message for what went wrong.
#include <filesystem>

#include "BibliotekaWefo2.h"
#include "Wefo2Api.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Odczyty.h"
#include "platform/xml/JsonDocument.h"

namespace {
// Blanks reserve the room the library writes a text result into. The blanks it leaves over come
// back with the value, so results are read through tekst, which trims them.
std::string bufor(size_t n) { return std::string(n, ' '); }
// Reads slot i of an argument table after a call. A slot past the end of the table gives ""
// instead of an access out of range.
std::string tekst(const Tablica& a, size_t i) { return Wefo2Api::Trim(i < a.size() ? a[i].tekstLub("") : ""); }

// Dates of the queries: RRRRMMDD.
std::string dataZapytania(const Data& d) {
  // Eight digits and the terminator fit the 16 bytes: 5 March 2024 gives "20240305". The zero
  // padding keeps month and day at two digits, so the length stays the same for each date.
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", d.rok(), d.miesiac(), d.dzien());
  return t;
}

// A temporary file the library writes, gone whatever the outcome: a
// receipt or an invoice left in the temporary folder serves nobody.
struct PlikTymczasowy {
  // The name is taken when the object is made and the file is deleted when it goes out of scope,
  // on each way out of the method. Keep it a plain local: a copy would delete the same path a
  // second time, possibly while the first still needs it.
  std::string p = GETTEMPFILENAME();
  ~PlikTymczasowy() { DELETEFILE(p); }
};

// A missing file gives an optional that holds "", not nullopt. Callers return this after a
// successful call, so "" means that the call went through but no file was written, while nullopt
// stays the sign of a failed call.
std::optional<std::string> przeczytaj(const std::string& p) {
  if (!std::filesystem::exists(p)) return std::string();
  return Plik::wczytaj(p);
}

// The three texts of an operation's network failures beyond the common ones.
struct Teksty {
  // The operation's name, handed to bladSieci or unhandledResult along with the failure. It
  // matches the name given to wywolaj.
  const char* nazwa;
  // Passed to bladSieci as its first sentence.
  const char* uprawnienia;
  // Passed to bladSieci as the limit message. The figures are wording only: nothing here counts or
  // delays requests, so a changed limit means editing the text alone.
  const char* limit;
};
// The entries are filled by position: name, permission text, limit text. All three are plain
// strings, so two swapped ones would compile and show the user the wrong message.
constexpr Teksty kOtworzOnline{"OpenOnlineSession",
                               "Nie posiadasz uprawnień do wystawiania faktur w Wefo dla aktualnego uwierzytelnienia.",
                               "Osiągnięto maksymalny limit Wefo żądań rozpoczęcia sesji (10 żądań/sekundę, 30 żądań/min, 120 żądań/godzinę). "
                               "Spróbuj ponownie za kilka minut."};
constexpr Teksty kWyslijOnline{
    "SendOnlineSessionInvoice",
    "Nie posiadasz uprawnień do wystawiania faktur w Wefo dla aktualnego uwierzytelnienia do wykonania operacji wysłania faktury w sesji online.",
    "Osiągnięto maksymalny limit Wefo żądań wysyłania faktury (10 żądań/sekundę, 30 żądań/min, 180 żądań/godzinę). Spróbuj ponownie za kilka "
    "minut."};
constexpr Teksty kZamknijOnline{
    "CloseOnlineSession",
    "Nie posiadasz uprawnień do wystawiania faktur w Wefo dla aktualnego uwierzytelnienia do wykonania operacji zamknięcia sesji.",
    "Osiągnięto maksymalny limit Wefo żądań zamknięcia sesji interaktywnej sesji (10 żądań/sekundę, 30 żądań/min, 120 żądań/godzinę). "
    "Spróbuj ponownie za kilka minut."};
constexpr Teksty kOtworzWsad{
    "OpenBatchSession",
    "Nie posiadasz uprawnień do wystawiania faktur w Wefo dla aktualnego uwierzytelnienia w celu otwarcia sesji wsadowej.",
    "Osiągnięto maksymalny limit Wefo żądań otwarcia sesji wsadowej (10 żądań/sekundę, 20 żądań/min, 60 żądań/godzinę). Spróbuj ponownie za "
    "kilka minut."};
constexpr Teksty kZamknijWsad{
    "CloseBatchSession",
    "Nie posiadasz uprawnień do wystawiania faktur w Wefo dla aktualnego uwierzytelnienia w celu zamknięcia sesji wsadowej.",
    "Osiągnięto maksymalny limit Wefo żądań zamknięcia sesji wsadowej (10 żądań/sekundę, 20 żądań/min, 60 żądań/godzinę). Spróbuj ponownie "
    "za kilka minut."};
constexpr Teksty kStatusSesji{
    "GetSessionStatus",
    "Nie posiadasz uprawnień do wysyłania faktur w Wefo dla aktualnego uwierzytelnienia w celu sprawdzenia bieżącego statusu sesji.",
    "Osiągnięto maksymalny limit Wefo żądań sprawdzenia bieżącego statusu sesji (10 żądań/sekundę, 120 żądań/min, 1200 żądań/godzinę). "
    "Spróbuj ponownie za kilka minut."};
constexpr Teksty kFakturySesji{
    "GetSessionInvoices",
    "Nie posiadasz uprawnień do wysyłania faktur w Wefo dla aktualnego uwierzytelnienia w celu pobrania listy faktur przesłanych w sesji.",
    "Osiągnięto maksymalny limit Wefo żądań pobrania listy faktur przesłanych w sesji (10 żądań/sekundę, 20 żądań/min, 200 żądań/godzinę). "
    "Spróbuj ponownie za kilka minut."};
constexpr Teksty kFakturaSesji{
    "GetSessionInvoice",
    "Nie posiadasz uprawnień do wysyłania faktur w Wefo dla aktualnego uwierzytelnienia w celu pobrania faktury przesłanej w sesji wraz z "
    "statusem.",
    "Osiągnięto maksymalny limit Wefo żądań pobrania faktur przesłanych w sesji wraz z statusem (30 żądań/sekundę, 120 żądań/min, 1200 "
    "żądań/godzinę). Spróbuj ponownie za kilka minut."};
constexpr Teksty kUpo{"GetUpo", "Nie posiadasz uprawnień do wysyłania faktur w Wefo dla aktualnego uwierzytelnienia w celu pobrania UPO.",
                      "Osiągnięto maksymalny limit Wefo żądań pobrania UPO (10 żądań/sekundę, 120 żądań/min, 1200 żądań/godzinę). Spróbuj "
                      "ponownie za kilka minut."};
constexpr Teksty kMetadane{
    "QueryInvoicesMetadata",
    "Nie posiadasz uprawnień do przeglądania i pobierania faktur w Wefo dla aktualnego uwierzytelnienia.",
    "Osiągnięto maksymalny limit Wefo żądań pobierania listy metadanych faktur (8 żądań/sekundę, 16 żądań/min, 20 żądań/godzinę). Spróbuj "
    "ponownie za kilka minut."};
constexpr Teksty kFaktura{
    "GetInvoice",
    "Nie posiadasz uprawnień do przeglądania i pobierania faktur w Wefo dla aktualnego uwierzytelnienia w celu pobrania faktury.",
    "Osiągnięto maksymalny limit Wefo żądań pobierania faktur (8 żądań/sekundę, 16 żądań/min, 64 żądań/godzinę). Spróbuj ponownie za kilka "
    "minut."};
// An export is two calls, start and download, and each has its own pair of messages because the
// limits quoted differ.
constexpr Teksty kStartEksportu{
    "StartInvoicesExport",
    "Nie posiadasz uprawnień do przeglądania i pobierania faktur w Wefo dla aktualnego uwierzytelnienia w celu rozpoczęcia pobierania paczki "
    "faktur.",
    "Osiągnięto maksymalny limit Wefo żądań eksportu paczki faktur (4 żądań/sekundę, 8 żądań/min, 20 żądań/godzinę). Spróbuj ponownie za "
    "kilka minut."};
constexpr Teksty kPobranieEksportu{
    "DownloadInvoicesExport",
    "Nie posiadasz uprawnień do przeglądania i pobierania faktur w Wefo dla aktualnego uwierzytelnienia w celu pobrania paczki faktur.",
    "Osiągnięto maksymalny limit Wefo żądań pobrania paczki faktur (10 żądań/sekundę, 60 żądań/min, 600 żądań/godzinę). Spróbuj ponownie za "
    "kilka minut."};

// The result of a call that gives no value: network errors by their status,
// cancellation (and the codes `ciche`) without a word, the rest by its code.
void zglos(Wefo2Api& k, const Teksty& t, int kod, std::initializer_list<int> ciche = {}) {
  // Cancellation is tested first, so it is silent for each caller of this function, whatever else
  // it passes.
  if (kod == wefo2::Przerwana) return;
  // Codes a caller counts as an ordinary answer, such as BrakDanych for an invoice not found, end
  // here without a message. The caller still returns its empty value, so its own caller cannot
  // tell the two apart.
  for (int c : ciche)
    if (kod == c) return;
  // Only a network failure has a web status to look at, so it alone goes to bladSieci. The other
  // codes are explained by their number.
  if (kod == wefo2::Siec) k.bladSieci(t.nazwa, t.uprawnienia, t.limit);
  else k.unhandledResult(t.nazwa, kod);
}
}  // namespace

// ---------------------------------------------------------------- online session

std::optional<std::string> Wefo2Api::OpenOnlineSession(const std::string& kodSystemowy, const std::string& wersjaSchemy) {
  // Without a sign-in nothing is sent, and the method adds no message of its own.
  if (!ensureAuthenticated(true)) return std::nullopt;
  // The last slot is for output: 64 blanks that the library overwrites with the session's
  // reference, read back below as slot 2.
  Tablica a{Wartosc(kodSystemowy), Wartosc(wersjaSchemy), Wartosc(bufor(64))};
  // The table goes in by reference and the values written back are found in it afterwards, so it
  // has to be a named variable that outlives the call.
  int kod = wywolaj("OpenOnlineSession", a);
  if (kod == wefo2::Ok) return tekst(a, 2);
  zglos(*this, kOtworzOnline, kod);
  return std::nullopt;
}

std::optional<std::string> Wefo2Api::SendOnlineSessionInvoice(const std::string& sesja, const std::string& plik) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  Tablica a{Wartosc(sesja), Wartosc(plik), Wartosc(bufor(64))};
  int kod = wywolaj("SendOnlineSessionInvoice", a);
  if (kod == wefo2::Ok) return tekst(a, 2);
  zglos(*this, kWyslijOnline, kod);
  return std::nullopt;
}

// Returns nothing: after a failed close the user may see a message, but the calling code is not
// told.
void Wefo2Api::CloseOnlineSession(const std::string& sesja) {
  if (!ensureAuthenticated(true)) return;
  Tablica a{Wartosc(sesja)};
  int kod = wywolaj("CloseOnlineSession", a);
  if (kod != wefo2::Ok) zglos(*this, kZamknijOnline, kod);
}

// ---------------------------------------------------------------- batch session

std::optional<std::string> Wefo2Api::OpenBatchSession(const std::string& kodSystemowy, const std::string& wersjaSchemy,
                                                      const std::string& paczka) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  // The package takes slot 2, which moves the output to slot 3, one further than in
  // OpenOnlineSession.
  Tablica a{Wartosc(kodSystemowy), Wartosc(wersjaSchemy), Wartosc(paczka), Wartosc(bufor(64))};
  int kod = wywolaj("OpenBatchSession", a);
  if (kod == wefo2::Ok) return tekst(a, 3);
  zglos(*this, kOtworzWsad, kod);
  return std::nullopt;
}

// Three outcomes in one optional. A plain test of the result is true for a failed upload as well,
// since the optional then holds false; callers must look at the value inside.
std::optional<bool> Wefo2Api::UploadBatchSession() {
  if (!ensureAuthenticated(true)) return std::nullopt;
  // The call carries no arguments, so neither the session nor the package to upload is chosen
  // here.
  Tablica a;
  int kod = wywolaj("UploadBatchSession", a);
  if (kod == wefo2::Ok) return true;
  // A failed upload is told by its code: the sign-in is not ended here.
  if (kod != wefo2::Przerwana) unhandledResult("UploadBatchSession", kod);
  // A cancelled upload also ends here as false, but without a message.
  return false;
}

// No sign-in, a cancellation and a refused close all give false; the caller can only tell that the
// close was not confirmed.
bool Wefo2Api::CloseBatchSession(const std::string& sesja) {
  if (!ensureAuthenticated(true)) return false;
  Tablica a{Wartosc(sesja)};
  int kod = wywolaj("CloseBatchSession", a);
  if (kod == wefo2::Ok) return true;
  zglos(*this, kZamknijWsad, kod);
  return false;
}

// ---------------------------------------------------------------- status and receipts

std::shared_ptr<Wefo2SessionStatusResponse> Wefo2Api::GetSessionStatus(const std::string& sesja) {
  // Needs a bound library, not a sign-in, unlike the neighbouring operations. ensureInitialized is
  // called only when no library is held. A refusal by the system is then handled by zglos like any
  // other network error.
  if (nDll == 0 && !ensureInitialized()) return nullptr;
  // Slot 1 is a number for output, seeded with 0; slot 2 takes the description.
  Tablica a{Wartosc(sesja), Wartosc(0), Wartosc(bufor(2048))};
  int kod = wywolaj("GetSessionStatus", a);
  if (kod != wefo2::Ok) {
    zglos(*this, kStatusSesji, kod);
    return nullptr;
  }
  auto r = std::make_shared<Wefo2SessionStatusResponse>();
  r->nStatusCode = liczbaArgumentu(a, 1);
  r->cStatusDescription = tekst(a, 2);
  return r;
}

// Works in two phases: one call fetches the list, then ReadSessionInvoice reads it row by row. The
// result is all or nothing, because a row that fails discards the rows already read. An empty list
// gives an empty vector, not nullopt.
std::optional<Wefo2Api::FakturySesji> Wefo2Api::GetSessionInvoices(const std::string& sesja) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  Tablica l{Wartosc(sesja)};
  int kod = wywolaj("GetSessionInvoices", l);
  if (kod != wefo2::Ok) {
    // No data is not shown as an error, yet it still gives nullopt rather than an empty list.
    zglos(*this, kFakturySesji, kod, {wefo2::BrakDanych});
    return std::nullopt;
  }
  FakturySesji w;
  // The loop has no upper bound of its own: it relies on the library answering KoniecListy for the
  // first index past the last row. With two rows, i = 0 and 1 give invoices and i = 2 ends it.
  for (int i = 0;; ++i) {
    // A new table for each row, so that no text of the previous invoice can remain in a buffer.
    // The positions must change together with the indexes read below.
    Tablica a{Wartosc(i),   Wartosc(0),         Wartosc(bufor(66)), Wartosc(bufor(66)), Wartosc(bufor(66)),
              Wartosc(bufor(15)), Wartosc(bufor(38)), Wartosc(0),         Wartosc(bufor(2050))};
    kod = wywolaj("ReadSessionInvoice", a);
    // The end of the list has a code other than Ok, so it must be tested before the failure check,
    // or each complete reading would end as an error.
    if (kod == wefo2::KoniecListy) break;
    if (kod != wefo2::Ok) {
      // A failed row is reported by its code alone, even for a network error; bladSieci is not
      // used while reading rows.
      if (kod != wefo2::Przerwana) unhandledResult("ReadSessionInvoice", kod);
      return std::nullopt;
    }
    auto f = std::make_shared<Wefo2SessionInvoice>();
    f->cReferenceNumber = tekst(a, 2);
    f->cInvoiceNumber = tekst(a, 3);
    f->cInvoiceHash = tekst(a, 4);
    f->cInvoicingDate = tekst(a, 5);
    f->cWefoNumber = tekst(a, 6);
    f->nStatusCode = liczbaArgumentu(a, 7);
    f->cStatusDescription = tekst(a, 8);
    w.push_back(f);
  }
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("GetSessionInvoices: " + std::to_string(w.size())));
  return w;
}

// Fills the same type as GetSessionInvoices, but the slots come in another order: here the invoice
// number is slot 2 and the reference slot 5, there the reference is slot 2 and the number slot 3.
// Indexes cannot be copied between the two.
std::shared_ptr<Wefo2SessionInvoice> Wefo2Api::GetSessionInvoice(const std::string& sesja, const std::string& faktura) {
  if (!ensureAuthenticated(true)) return nullptr;
  Tablica a{Wartosc(sesja),      Wartosc(faktura), Wartosc(bufor(66)),   Wartosc(bufor(130)), Wartosc(bufor(66)),
            Wartosc(bufor(66)), Wartosc(0),       Wartosc(bufor(2050)), Wartosc(bufor(15))};
  int kod = wywolaj("GetSessionInvoice", a);
  if (kod != wefo2::Ok) {
    zglos(*this, kFakturaSesji, kod, {wefo2::BrakDanych});
    return nullptr;
  }
  auto f = std::make_shared<Wefo2SessionInvoice>();
  f->cInvoiceNumber = tekst(a, 2);
  f->cInvoiceHash = tekst(a, 3);
  f->cWefoNumber = tekst(a, 4);
  f->cReferenceNumber = tekst(a, 5);
  f->nStatusCode = liczbaArgumentu(a, 6);
  f->cStatusDescription = tekst(a, 7);
  f->cInvoicingDate = tekst(a, 8);
  return f;
}

std::optional<std::string> Wefo2Api::GetUpo(const std::string& sesja, const std::string& faktura) {
  PlikTymczasowy t;
  if (!ensureAuthenticated(true)) return std::nullopt;
  Tablica a{Wartosc(sesja), Wartosc(faktura), Wartosc(t.p)};
  int kod = wywolaj("GetUpo", a);
  // The text is read into the returned value before t is destroyed and its file deleted.
  if (kod == wefo2::Ok) return przeczytaj(t.p);
  zglos(*this, kUpo, kod, {wefo2::BrakDanych});
  return std::nullopt;
}

// ---------------------------------------------------------------- invoices in the system

std::optional<Wefo2Api::Podsumowania> Wefo2Api::QueryInvoicesMetadata(const std::string& rola, const Data& od, const Data& do_) {
  if (!ensureAuthenticated(true)) return std::nullopt;
  // Both dates go as eight digits without a time of day.
  Tablica q{Wartosc(rola), Wartosc(dataZapytania(od)), Wartosc(dataZapytania(do_))};
  int kod = wywolaj("QueryInvoicesMetadata", q);
  if (kod != wefo2::Ok) {
    // No silent codes are passed here, so BrakDanych is reported to the user, unlike in
    // GetSessionInvoices.
    zglos(*this, kMetadane, kod);
    return std::nullopt;
  }
  Podsumowania w;
  // The same reading by index as for a session's invoices: KoniecListy ends it normally, and
  // another failure gives up the whole list.
  for (int i = 0;; ++i) {
    Tablica a{Wartosc(i), Wartosc(bufor(130)), Wartosc(bufor(15)), Wartosc(bufor(38)), Wartosc(bufor(20))};
    kod = wywolaj("ReadInvoiceSummary", a);
    if (kod == wefo2::KoniecListy) break;
    if (kod != wefo2::Ok) {
      if (kod != wefo2::Przerwana) unhandledResult("ReadInvoiceSummary", kod);
      return std::nullopt;
    }
    auto s = std::make_shared<Wefo2InvoiceSummary>();
    s->cInvoiceHash = tekst(a, 1);
    s->cInvoicingDate = tekst(a, 2);
    s->cWefoNumber = tekst(a, 3);
    s->cSchemaVersion = tekst(a, 4);
    w.push_back(s);
  }
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("QueryInvoicesMetadata: " + std::to_string(w.size())));
  return w;
}

std::optional<std::string> Wefo2Api::GetInvoice(const std::string& numer) {
  PlikTymczasowy t;
  if (!ensureAuthenticated(true)) return std::nullopt;
  Tablica a{Wartosc(numer), Wartosc(t.p)};
  int kod = wywolaj("GetInvoice", a);
  if (kod == wefo2::Ok) return przeczytaj(t.p);
  // An invoice the system does not have gives nullopt without a message.
  zglos(*this, kFaktura, kod, {wefo2::BrakDanych});
  return std::nullopt;
}

std::optional<Wefo2Api::Podsumowania> Wefo2Api::InvoicesExport(const std::string& rola, const Data& od, const Data& do_) {
  // The one normalised path serves both as the download target and as the place the list is read
  // from below, so the two cannot drift apart.
  const std::string folder = NORMALIZEDIR((Host().KatalogDanych() / "Wefo").string());
  if (!ensureAuthenticated(true)) return std::nullopt;
  // Slot 3 receives the reference of the started export, which the download needs.
  Tablica s{Wartosc(rola), Wartosc(dataZapytania(od)), Wartosc(dataZapytania(do_)), Wartosc(bufor(64))};
  int kod = wywolaj("StartInvoicesExport", s);
  if (kod != wefo2::Ok) {
    zglos(*this, kStartEksportu, kod);
    return std::nullopt;
  }
  // The reference is passed on trimmed; the raw slot could still carry the blanks of its
  // 64-character buffer.
  Tablica d{Wartosc(tekst(s, 3)), Wartosc(folder)};
  kod = wywolaj("DownloadInvoicesExport", d);
  if (kod != wefo2::Ok) {
    // Cancelling the download is told, unlike cancelling the start.
    if (kod == wefo2::Siec) bladSieci(kPobranieEksportu.nazwa, kPobranieEksportu.uprawnienia, kPobranieEksportu.limit);
    else unhandledResult("DownloadInvoicesExport", kod);
    return std::nullopt;
  }
  Podsumowania w;
  JsonDocument dok;
  try {
    // The invoices are taken from the list inside the package, not from further library calls.
    // Only BladWykonania is turned into a message; another exception would leave the method.
    dok.load(folder + "/_metadata.json");
  } catch (const BladWykonania& e) {
    // A package without its list would hide its invoices: say so rather than answer "none".
    Niepowodzenie("Paczka faktur pobrana z Wefo nie zawiera czytelnego spisu faktur (_metadata.json)." + std::string("\r\n") + e.what());
    return std::nullopt;
  }
  auto lista = dok.selectSingleNode("/invoices");
  // A readable file without an "invoices" node counts as an export with no invoices: an empty
  // list, not a failure.
  if (!lista) return w;
  for (const auto& e : lista->getChildList()) {
    auto p = std::make_shared<Wefo2InvoiceSummary>();
    // The system's own member names; the number is "ksefNumber" in the package.
    p->cInvoiceHash = e->selectValue("/invoiceHash").tekstLub("");
    p->cInvoicingDate = e->selectValue("/invoicingDate").tekstLub("");
    p->cWefoNumber = e->selectValue("/ksefNumber").tekstLub("");
    // The version sits one level deeper, inside formCode. As with the other members, a missing one
    // becomes "" and the invoice is still listed.
    p->cSchemaVersion = e->selectValue("/formCode/schemaVersion").tekstLub("");
    w.push_back(p);
  }
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("InvoicesExport: " + std::to_string(w.size())));
  return w;
}

// ---------------------------------------------------------------- verification links

std::string Wefo2Api::BuildInvoiceVerificationUrl(const std::string& skrot, const Data& data, const std::string& nipSprzedawcy) {
  char d[16];
  // Day first with dashes, unlike the queries' dates: 5 March 2024 gives "05-03-2024".
  std::snprintf(d, sizeof d, "%02d-%02d-%04d", data.dzien(), data.miesiac(), data.rok());
  // Building a link needs the library but no sign-in.
  if (!ensureInitialized()) return "";
  Tablica a{Wartosc(skrot), Wartosc(std::string(d)), Wartosc(bufor(2048))};
  // The seller's NIP is appended only when given, so the table has three or four entries. Coming
  // after the output buffer, it leaves the result at slot 2 in both cases.
  if (!nipSprzedawcy.empty()) a.push_back(Wartosc(nipSprzedawcy));
  int kod = wywolaj("BuildInvoiceVerificationUrl", a);
  if (kod == wefo2::Ok) return tekst(a, 2);
  // Called directly rather than through zglos, so a cancellation is not filtered out here.
  unhandledResult("BuildInvoiceVerificationUrl", kod);
  return "";
}

std::string Wefo2Api::BuildCertificateVerificationUrl(const std::string& skrot, const std::string& certyfikat, const std::string& klucz,
                                                      const std::string& haslo, const std::string& nipSprzedawcy) {
  if (!ensureInitialized()) return "";
  // The password is slot 3 and the output slot 4.
  Tablica a{Wartosc(skrot), Wartosc(certyfikat), Wartosc(klucz), Wartosc(haslo), Wartosc(bufor(2048))};
  if (!nipSprzedawcy.empty()) a.push_back(Wartosc(nipSprzedawcy));
  // {3} is the password's position, which keeps it out of the log. Adding or moving an argument
  // before it requires changing this number too, or the password would be logged in plain text.
  int kod = wywolaj("BuildCertificateVerificationUrl", a, {3});
  if (kod == wefo2::Ok) return tekst(a, 4);
  unhandledResult("BuildCertificateVerificationUrl", kod);
  return "";
}
