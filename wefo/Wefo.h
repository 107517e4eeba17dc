#pragma once
// The e-invoice module class: the front door of the library Wefo. Every
// operation is a class method; no code of the system makes an instance.
// It judges e-invoice numbers and the names of downloaded invoice files,
// chooses the schema of an invoice, names the stored invoice files, keeps
// the remembered authorisation token and starts and ends the public API
// client oWefo2Api.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

// One of the three environments of the national system: the host name kept
// in the company setting WEFO_SRO, the code stored with a sent document, the
// API host and the caption of the options page.
struct SrodowiskoWefo {
  const char* host;
  const char* kod;
  const char* apiHost;
  const char* nazwa;
};

// Production first: it is the answer for anything unknown.
const std::vector<SrodowiskoWefo>& SrodowiskaWefo();
inline constexpr const char* HostProdukcjiWefo = "ksef.mf.gov.pl";
inline constexpr const char* HostDemoWefo = "ksef-demo.mf.gov.pl";
inline constexpr const char* HostTestuWefo = "ksef-test.mf.gov.pl";

// A version of the published invoice schema: what the lookups read of its
// schema class. The classes themselves belong to the invoice writer.
struct SchematWefo {
  std::string klasa;         // FA_VAT_1, FA_VAT_2, FA_VAT_3
  std::string kodSystemowy;  // "FA (2)"
  std::string nameSpace;
  std::string wersjaSchemy;
  Data prawidlowyOd, prawidlowyDo;  // empty: open
};

// A family of forms offered under one display name.
struct RodzinaWefo {
  std::string nazwa;  // "e-Faktura"
  std::string kod;    // the header's KodFormularza
  std::vector<SchematWefo> schematy;  // oldest first
  std::function<bool()> warunek;      // empty: always offered
};

// An invoice document read and matched with its schema.
struct FakturaWefo {
  const SchematWefo* schemat = nullptr;
  std::string kodFormularza, kodSystemowy, wersjaSchemy;
  int wariantFormularza = 0;
};

class Wefo : public Obiekt {
 public:
  // ---- the API client's life
  // Declares oWefo2Api with a new client (not initialised); empty when the
  // client's library is not part of this program.
  static void inicjalizujZmienne();
  // Destroys the client and makes and initialises a new one for the
  // current settings; nothing before inicjalizujZmienne has run.
  static void inicjalizuj();
  // Ends the authorisation session when WEFO_AW asks for it and a client
  // is alive; with `zawsze`, whatever WEFO_AW says: the work of a command
  // is done and nothing will use the session again.
  static void zakoncz(bool zawsze = false);
  static std::string environmentShort();
  // The API host of an environment host name (nullopt: the chosen one).
  static std::string environmentToUrl(const std::optional<std::string>& host = std::nullopt);
  // The address of the environment's API itself (https://API-HOST/v2).
  static std::string adresApiSrodowiska(const std::string& host);
  // The host name chosen in WEFO_SRO, trimmed.
  static std::string wybraneSrodowisko();

  // ---- e-invoice numbers and file names
  static bool poprawnyNumerWefo(std::string_view numer);
  // Why a number is not one, for the user; empty for a good number.
  static std::string bladNumeru(std::string_view numer);
  // Well formed and issued by that NIP (default: the company's).
  static bool naPodstawieNumeruStwierdzamZeJestToSprzedaz(std::string_view numer, const std::optional<std::string>& nip = std::nullopt);
  static bool naPodstawieNumeruStwierdzamZeJestToZakup(std::string_view numer, const std::optional<std::string>& nip = std::nullopt);
  // The CRC-8 check digits (polynomial 0x07, start 0) of a number's first
  // 32 characters, as two upper-case hex digits.
  static std::string sumaKontrolna(std::string_view dane);
  static bool IsWefoToken(std::string_view tekst);
  // The name of a downloaded invoice file: its base and its date part.
  static bool parsujNazwePliku(std::string_view sciezka, std::string& nazwa, std::string& data);
  // The e-invoice number and its day (eight digits) a received file's name
  // holds wherever in the name (an office gets invoices by e-mail and
  // renames them), the number passing its check. False, with both empty,
  // for a name without one. Every reader of a received file takes its number so.
  static bool numerZNazwyPliku(std::string_view sciezka, std::string& numer, std::string& data);
  // The current sales document may be deleted as far as its e-invoice state goes.
  static bool czyMoznaUsunacWarunkowo();
  // The stored file of a sent or downloaded invoice: the data folder's
  // e-invoice folder, the number and ".xml"; refused for a number that
  // does not pass the number check.
  static std::filesystem::path plikNumeru(std::string_view numer);
  // The official receipt (UPO) of the invoice of that number, kept beside
  // it as "UPO_" + the number + ".xml"; refused for a number that is none.
  static std::filesystem::path plikUpo(std::string_view numer);

  // ---- form registry and invoice files
  static const std::vector<RodzinaWefo>& rodziny();
  // nullptr when nothing fits; raises for a family without schemas unless silent.
  static const SchematWefo* formularz(std::string_view kod, std::string_view kodSystemowy = {}, const Data& data = Data(),
                                      std::string_view nameSpace = {}, bool cichy = false);
  // The schema an invoice goes to the environment in (its host name) when it
  // reaches the system on the day given: of the forms the environment takes
  // on that day, the one in force then, else the newest it takes. nullptr
  // when it takes none.
  static const SchematWefo* formularzSrodowiska(const std::string& host, const Data& dzien);
  // The environment the company's invoices go to: the chosen one, and
  // production outside diagnostics, as the API client decides.
  static std::string srodowiskoWysylki();
  static std::string kod(std::string_view nazwa);
  static std::vector<std::string> listaFormularzy();
  static std::vector<std::string> kodySystemowe(std::string_view nazwa);
  static std::optional<FakturaWefo> wczytaj(std::string_view xml, bool cichy = false);
  static std::optional<FakturaWefo> wczytajZPliku(const std::filesystem::path& plik, bool cichy = false);
  // Paths named by an invoice hash (44 Base64 characters of a SHA-256).
  static std::filesystem::path plikHash(std::string_view hash);
  static std::filesystem::path plikPodpisuOffline(std::string_view hash);
  // The stored invoice (sent or received, under its number; or kept under
  // its hash) whose SHA-256 is the hash a verification code (KOD I)
  // carries, in Base64 or its URL-safe form. Files named by number are
  // looked at only for the seller's NIP, which begins the number. Empty
  // when no stored file has that hash.
  static std::filesystem::path plikFakturyZeSkrotem(std::string_view nipSprzedawcy, std::string_view hash);

  // ---- the remembered authorisation token
  // The token in plain text; empty when none is remembered or it cannot be
  // read with this user's key.
  static std::string token();
  // Stores the token (trimmed) sealed; an empty text forgets it. False,
  // after a message, when the settings record is in use elsewhere.
  static bool ustawToken(std::string_view token);
};

// The class function: the class object of Wefo.
Wartosc WEFO(Argumenty args = {});
