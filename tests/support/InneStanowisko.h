#pragma once
// Another workstation on the test's company, holding a lock this one is to
// meet: a thread with data connections of its own (the data layer keeps its
// storages and work areas per thread), so its locks are another
// connection's as a second program's would be. It takes what its step takes
// (a record's lock, a whole table's, a network section) and holds it until
// the object goes or zwolnij() is called.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/runtime/Wartosc.h"

class InneStanowisko {
 public:
  // Returns once `krok` has run there; a step that throws fails the test.
  // `oddaj` runs there when it is released, before its connections close.
  explicit InneStanowisko(std::function<void()> krok, std::function<void()> oddaj = {});
  ~InneStanowisko();
  InneStanowisko(const InneStanowisko&) = delete;
  InneStanowisko& operator=(const InneStanowisko&) = delete;
  // Gives back what the workstation holds (its areas closed, its connections too).
  void zwolnij();

  // The record `id` of a table (a name, or a year folder's path) locked there.
  static InneStanowisko blokadaRekordu(const std::string& tabela, int64_t id);
  // The first record of the table whose field equals the value (the table's
  // first record without a field), locked there.
  static InneStanowisko blokadaRekordu(const std::string& tabela, const std::string& pole = {}, const Wartosc& wartosc = {});
  // The whole table locked there (no record appended or locked elsewhere).
  static InneStanowisko blokadaTabeli(const std::string& tabela);
  // The network critical section entered there.
  static InneStanowisko wSekcji(const std::string& nazwa);
  // Does `krok` there and gives everything back: another workstation's
  // whole change (a document posted, a record written) at this moment.
  static void wykonaj(std::function<void()> krok);

 private:
  std::thread watek_;
  std::mutex m_;
  std::condition_variable cv_;
  bool gotowe_ = false, zwolnione_ = false;
};

// This workstation's program option (Opcje.ini in KatalogProgramu): how long
// its FORCE… locks wait for a lock another holds, in seconds ("0.05").
void UstawOpcjeCzasuOczekiwania(const std::string& sekundy);
