#pragma once
// Our own native library of the national e-invoice system's API 2.0: the
// operations the API client calls by name, each taking its arguments in
// order (out-arguments are changed in place) and answering a result code.
// It keeps what lives between calls: the selected environment and
// identifier, the access and refresh tokens (in memory only), the last
// failure and the time before which the system asked us not to call again.
#include <chrono>
#include <functional>
#include <map>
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
    // A batch package is cut into parts of at most this many bytes before
    // encryption (the system takes up to 100 MB a part).
    size_t rozmiarCzesci = 100'000'000;
    // Invoices a page of a metadata query asks for (the system gives 10 to 250).
    int stronaZapytania = 250;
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

  // What a session's invoice list and a query's result hold between the
  // call that fetches them and the calls that read them by index.
  struct FakturaSesji {
    long long lp = 0, kod = 0;
    std::string numerReferencyjny, numerFaktury, skrot, data, numerWefo, opis;
  };
  struct Podsumowanie {
    std::string skrot, data, numerWefo, wersja;
  };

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
  // The symmetric key of each open session and of each export started, in
  // memory only; a key leaves with its session or its download.
  struct Klucz {
    std::string aes, iv;
  };
  std::map<std::string, Klucz> klucze_;
  // The batch opened last: its encrypted parts and where each one goes.
  struct Czesc {
    std::string url, metoda, dane;
    std::vector<std::string> naglowki;
  };
  std::string wsad_;
  std::vector<Czesc> czesci_;
  std::vector<FakturaSesji> fakturySesji_;
  std::vector<Podsumowanie> podsumowania_;
};

}  // namespace wefo2
