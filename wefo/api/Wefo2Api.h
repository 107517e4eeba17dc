#pragma once
// The API client: the one object (the public oWefo2Api) through which the
// system talks to the national e-invoice system. It binds our library of
// the API, keeps what the library's operations need (the identifier and
// environment selected, the proxy option, the last known sign-in state),
// and wraps each operation in one frame: logged with its arguments (secrets
// as "***"), called, logged again with the values written back, its result
// logged, then interpreted, with the system's messages for the user.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RekordyWefo2.h"
#include "platform/Rdzen.h"

class Wefo2Api : public Obiekt {
 public:
  Wefo2Api() { init(); }

  // ---- class variables: the library handle and the call log
  static int nDll;
  static std::unique_ptr<PlikLogu> oLog;

  // ---- instance variables
  int nSeconds = 0;
  std::string cIdentifier, cEnvironment;
  bool lForceProxy = false;
  std::optional<bool> lAuthenticated;  // nullopt: undetermined

  void init();
  // Loads the library (after releasing a held one); true when bound.
  bool restart(bool cichy = false);
  // Closes the call log and releases the library; the session stays.
  void destroy();

  // ---- environment
  bool ensureInitialized(const std::string& srodowisko = "", bool cichy = false);
  bool SelectEnvironment(const std::string& srodowisko, const std::string& identyfikator);
  bool SetDiagnostics(bool tak);
  bool ForceProxy(bool tak);

  // ---- authentication
  // Arguments: the cache flag; the token and the certificate and key files
  // that pre-fill the dialogs (nullopt: the remembered ones).
  bool ensureAuthenticated(bool cache = false, const std::optional<std::string>& token = std::nullopt,
                           const std::optional<std::string>& certyfikat = std::nullopt,
                           const std::optional<std::string>& klucz = std::nullopt);
  // true or false from the library; NIL after a failure shown to the user.
  Wartosc IsAuthenticated(bool cache = false);
  bool XadesAuth(const std::string& identyfikator);
  bool WefoCertificateAuth(const std::string& identyfikator, const std::string& certyfikat, const std::string& klucz,
                           const std::string& haslo);
  bool WefoTokenAuth(const std::string& identyfikator, const std::string& token);
  bool TerminateAuthSession();
  // The taxpayer web application of the client's environment; none while
  // the client talks to the local simulator instead, which has none.
  std::string aplikacjaPodatnika() const;
  // The taxpayer web application of an environment host (production for one it does not know).
  static std::string aplikacjaSrodowiska(const std::string& host);
  // The address the calls really go to: the environment's API, or the
  // local simulator standing in for it.
  std::string adresApi() const;

  // ---- online and batch sessions: each gives nothing (nullopt) on any
  // failure, after at most one message
  std::optional<std::string> OpenOnlineSession(const std::string& kodSystemowy, const std::string& wersjaSchemy);
  std::optional<std::string> SendOnlineSessionInvoice(const std::string& sesja, const std::string& plik);
  void CloseOnlineSession(const std::string& sesja);
  std::optional<std::string> OpenBatchSession(const std::string& kodSystemowy, const std::string& wersjaSchemy, const std::string& paczka);
  // true when uploaded, false on a failure, nullopt without a sign-in.
  std::optional<bool> UploadBatchSession();
  // true when the system took the close (and will process the package).
  bool CloseBatchSession(const std::string& sesja);

  // ---- what the system made of a session
  using FakturySesji = std::vector<std::shared_ptr<Wefo2SessionInvoice>>;
  std::shared_ptr<Wefo2SessionStatusResponse> GetSessionStatus(const std::string& sesja);
  std::optional<FakturySesji> GetSessionInvoices(const std::string& sesja);
  std::shared_ptr<Wefo2SessionInvoice> GetSessionInvoice(const std::string& sesja, const std::string& faktura);
  // The receipt's XML; "" when the library wrote no file.
  std::optional<std::string> GetUpo(const std::string& sesja, const std::string& faktura);

  // ---- invoices in the system: the role "Subject1" (issued) or "Subject2" (received)
  using Podsumowania = std::vector<std::shared_ptr<Wefo2InvoiceSummary>>;
  std::optional<Podsumowania> QueryInvoicesMetadata(const std::string& rola, const Data& od, const Data& do_);
  std::optional<std::string> GetInvoice(const std::string& numer);
  // The package goes to the data folder's e-invoice folder.
  std::optional<Podsumowania> InvoicesExport(const std::string& rola, const Data& od, const Data& do_);

  // ---- verification links; "" on any failure. The seller's NIP is the
  // invoice's (a self-billed invoice's seller is not the company); empty:
  // the company's.
  std::string BuildInvoiceVerificationUrl(const std::string& skrot, const Data& data, const std::string& nipSprzedawcy = "");
  std::string BuildCertificateVerificationUrl(const std::string& skrot, const std::string& certyfikat, const std::string& klucz,
                                              const std::string& haslo, const std::string& nipSprzedawcy = "");

  // ---- the last failure, read from the library on each reading
  std::string LastExceptionMessage();
  std::string LastWebExceptionMessage();
  int LastWebExceptionStatusCode();
  std::shared_ptr<Wefo2Exception> LastWefoException();

  // ---- the call frame and its log
  static void startLog();
  static void endLog();
  static void beforeCall(const std::string& nazwa, const Tablica& wartosci);
  static Wartosc afterCall(const Wartosc& w);
  static std::string Trim(const std::string& tekst);
  // Shows the message for a result the calling method does not handle.
  void unhandledResult(const std::string& nazwa, int kod);
  // A network error (result 4) of an operation on sessions and invoices:
  // 401 ends the sign-in after a message, 403 asks whether to, 429 shows
  // the operation's limit message, anything else goes to unhandledResult.
  void bladSieci(const std::string& nazwa, const std::string& pierwszeZdanie, const std::string& komunikatLimitu);
  // One library call in the frame; `sekrety` are the argument positions
  // written to the log as "***".
  int wywolaj(const std::string& nazwa, Tablica& argumenty, std::initializer_list<size_t> sekrety = {});

  static std::string komunikatWyniku(int kod, Wefo2Api* klient);
};
