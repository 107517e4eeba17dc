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

#include <sys/types.h>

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

// Another workstation as a process of its own (fork), for what a thread cannot
// be: a process killed halfway, or one holding a DBF file's locks. Its step
// runs there (on its own data connections) and calls `zatrzymaj` where it is
// to stop: this side learns it, with a sign of the step's own, and the process
// waits there until dalej() lets it go on (to its next stop or its end). The
// constructor returns at the first stop, or when the process ended without
// stopping. A process not waited for (czekaj()) is killed when the object goes
// or at zakoncz(), so an assertion that fails meanwhile leaves no stopped
// process holding its locks.
class StanowiskoWProcesie {
 public:
  using Zatrzymaj = std::function<void(char znak)>;
  // `musiStanac`: a process that ends without stopping fails the test.
  explicit StanowiskoWProcesie(std::function<void(const Zatrzymaj&)> krok, bool musiStanac = false);
  ~StanowiskoWProcesie();
  StanowiskoWProcesie(const StanowiskoWProcesie&) = delete;
  StanowiskoWProcesie& operator=(const StanowiskoWProcesie&) = delete;
  // The sign given where it stopped; 0 when the process ended without stopping.
  char znak() const { return znak_; }
  // Lets the stopped process go on; returns the sign of its next stop, 0 when it ended instead.
  char dalej();
  // Lets it go on and waits for its end: its exit code (-1: it did not exit).
  int czekaj();
  // Kills the process and waits for its end (again: nothing to do).
  void zakoncz();

  // Runs `krok` there and stops after it, holding what it took (a process that
  // ended before fails the test).
  static StanowiskoWProcesie zatrzymanePo(std::function<void()> krok);

 private:

  char nastepny();

  pid_t pid_ = -1;
  int znaki_ = -1, dalej_ = -1;  // this side's ends: the signs of its stops, the word to go on
  char znak_ = 0;
};

// This workstation's program option (Opcje.ini in KatalogProgramu): how long
// its FORCE… locks wait for a lock another holds, in seconds ("0.05").
void UstawOpcjeCzasuOczekiwania(const std::string& sekundy);
