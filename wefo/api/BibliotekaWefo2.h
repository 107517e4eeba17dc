#pragma once
// Our own native library of the national e-invoice system's API 2.0: the
// operations the API client calls by name, each taking its arguments in
// order (out-arguments are changed in place) and answering a result code.
// It keeps what lives between calls: the selected environment and
// identifier, the access and refresh tokens (in memory only), the last
// failure and the time before which the system asked us not to call again.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

namespace wefo2 {

// Result codes of every operation.
enum Kod : int {
  Ok = 0,
  Wyjatek = 1,
  KoniecListy = 2,
  BrakDanych = 3,
  Siec = 4,
  NieObslugiwana = 5,
  Przerwana = 6,
  BladSystemu = 7,
  Czas = 8,
  Html = 9,
  WymaganyTokenDostepu = 10,
  WymaganyTokenAutoryzacji = 11,
  WymaganyTokenOdnowienia = 12,
};

// The system's own error body, field for field.
struct SzczegolBledu {
  int kod = 0;
  std::string opis;
  std::vector<std::string> szczegoly;
};
struct BladWefo {
  std::string numerReferencyjny, kodUslugi, kontekstUslugi, nazwaUslugi, czas;
  std::vector<SzczegolBledu> szczegoly;
};

class BibliotekaWefo2 {
 public:
  static BibliotekaWefo2& instancja();

  // Calls an operation by name (any letter case); 5 for one we do not have.
  int wywolaj(std::string_view operacja, Tablica& argumenty);
  bool ma(std::string_view operacja) const;

  // The API's address of an environment host name; the simulator's address
  // from WEFO_ADRES_API when it is set (loopback only).
  static std::string adresApi(const std::string& srodowisko);

  // What the process sets once: time limits, the pause between polls of an
  // operation in progress, the clock, the signer of an unsigned request for
  // the qualified signature (nullopt: the user gave up), and a check that
  // the user asked to stop.
  struct Ustawienia {
    std::chrono::milliseconds czasZadania{30000};
    std::chrono::milliseconds przerwaOdpytania{1000};
    int odpytan = 60;
    std::function<std::chrono::system_clock::time_point()> zegar;
    std::function<std::optional<std::string>(const std::string& wniosek)> podpiszWniosek;
    bool (*przerwij)() = nullptr;
  };
  Ustawienia& ustawienia() { return u_; }

  // Forgets the session and the last failure (a new process's state).
  void wyczysc();
  // The session's tokens are held (for the state shown to the user).
  bool maTokeny() const { return !dostep_.empty(); }

  struct Impl;

 private:
  BibliotekaWefo2();
  friend struct Impl;
  Ustawienia u_;
  // State kept between calls.
  std::string srodowisko_, identyfikator_, adres_;
  bool diagnostyka_ = false, proxy_ = false;
  std::string dostep_, odswiezajacy_;
  std::chrono::system_clock::time_point dostepDo_{}, odswiezajacyDo_{};
  std::string ostatniWyjatek_, ostatniWyjatekSieci_;
  long ostatniStatus_ = 0;
  std::optional<BladWefo> ostatniBladWefo_;
  std::chrono::system_clock::time_point nieWczesniejNiz_{};
};

}  // namespace wefo2
