#include "InneStanowisko.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"

InneStanowisko::InneStanowisko(std::function<void()> krok, std::function<void()> oddaj) {
  std::string blad;
  watek_ = std::thread([this, krok = std::move(krok), oddaj = std::move(oddaj), &blad] {
    try {
      krok();
    } catch (const std::exception& e) {
      blad = e.what();
    } catch (...) {
      blad = "nieznany błąd";
    }
    std::unique_lock l(m_);
    gotowe_ = true;
    cv_.notify_all();
    cv_.wait(l, [this] { return zwolnione_; });
    l.unlock();
    try {
      // Given back before the connections close: a server lets go of what a
      // closed connection held only a moment after the close returns.
      if (oddaj) oddaj();
      ZamknijWszystkieDane();
    } catch (...) {
    }
  });
  std::unique_lock l(m_);
  cv_.wait(l, [this] { return gotowe_; });
  if (!blad.empty()) ADD_FAILURE() << "Inne stanowisko: " << blad;
}

InneStanowisko::~InneStanowisko() { zwolnij(); }

void InneStanowisko::zwolnij() {
  if (!watek_.joinable()) return;
  {
    std::lock_guard l(m_);
    zwolnione_ = true;
  }
  cv_.notify_all();
  watek_.join();
}

InneStanowisko InneStanowisko::blokadaRekordu(const std::string& tabela, int64_t id) {
  return InneStanowisko([tabela, id] {
    OTWORZZBIOR(tabela);
    DbGoto(static_cast<long>(id));
    if (Eof() || !RECLOCK()) throw BladWykonania("nie zablokowano rekordu " + std::to_string(id) + " tabeli " + tabela);
  }, [] { RECUNLOCK(); });
}

InneStanowisko InneStanowisko::blokadaRekordu(const std::string& tabela, const std::string& pole, const Wartosc& wartosc) {
  return InneStanowisko([tabela, pole, wartosc] {
    OTWORZZBIOR(tabela);
    if (!pole.empty()) UstawFiltrSQL(pole + "={1}", {wartosc});
    DbGoTop();
    if (Eof() || !RECLOCK()) throw BladWykonania("nie zablokowano rekordu " + pole + "=" + wartosc.opis() + " tabeli " + tabela);
  }, [] { RECUNLOCK(); });
}

InneStanowisko InneStanowisko::blokadaTabeli(const std::string& tabela) {
  return InneStanowisko([tabela] {
    OTWORZZBIOR(tabela);
    if (!FORCEFILELOCK()) throw BladWykonania("nie zablokowano tabeli " + tabela);
  }, [] { FILEUNLOCK(); });
}

InneStanowisko InneStanowisko::wSekcji(const std::string& nazwa) {
  return InneStanowisko([nazwa] {
    if (!SekcjaSieciowa::wejdz(nazwa)) throw BladWykonania("nie weszło do sekcji " + nazwa);
  }, [nazwa] { SekcjaSieciowa::opusc(nazwa); });
}

void InneStanowisko::wykonaj(std::function<void()> krok) { InneStanowisko(std::move(krok)).zwolnij(); }

StanowiskoWProcesie::StanowiskoWProcesie(std::function<void(const Zatrzymaj&)> krok, bool musiStanac) {
  int znaki[2], dalej[2];
  if (pipe(znaki) != 0) {
    ADD_FAILURE() << "Inne stanowisko: nie utworzono potoku";
    return;
  }
  if (pipe(dalej) != 0) {
    close(znaki[0]);
    close(znaki[1]);
    ADD_FAILURE() << "Inne stanowisko: nie utworzono potoku";
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(znaki[0]);
    close(dalej[1]);
    ZapomnijDanePoFork();
    // Waits for the word to go on; without this side (killed, or the end of its pipe closed) it ends.
    const Zatrzymaj zatrzymaj = [&znaki, &dalej](char znak) {
      char c;
      if (write(znaki[1], &znak, 1) != 1 || read(dalej[0], &c, 1) != 1) _exit(0);
    };
    try {
      krok(zatrzymaj);
    } catch (...) {
    }
    _exit(0);
  }
  // Without the child's ends of the pipes here, a process that ends without stopping ends the read.
  close(znaki[1]);
  close(dalej[0]);
  znaki_ = znaki[0];
  dalej_ = dalej[1];
  if (pid_ < 0) {
    ADD_FAILURE() << "Inne stanowisko: nie uruchomiono procesu";
    close(znaki_);
    close(dalej_);
    znaki_ = dalej_ = -1;
    return;
  }
  znak_ = nastepny();
  if (musiStanac && !znak_) ADD_FAILURE() << "Inne stanowisko skończyło pracę, zanim stanęło";
}

StanowiskoWProcesie::~StanowiskoWProcesie() { zakoncz(); }

char StanowiskoWProcesie::nastepny() {
  char c = 0;
  if (znaki_ < 0 || read(znaki_, &c, 1) != 1) return 0;
  return c;
}

char StanowiskoWProcesie::dalej() {
  const char c = 'g';
  if (dalej_ < 0 || write(dalej_, &c, 1) != 1) return 0;
  return znak_ = nastepny();
}

int StanowiskoWProcesie::czekaj() {
  if (pid_ <= 0) return -1;
  if (dalej_ >= 0) close(dalej_);  // its next stop, if any, ends it
  dalej_ = -1;
  int st = 0;
  waitpid(pid_, &st, 0);
  pid_ = -1;
  if (znaki_ >= 0) close(znaki_);
  znaki_ = -1;
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void StanowiskoWProcesie::zakoncz() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  if (dalej_ >= 0) close(dalej_);
  if (znaki_ >= 0) close(znaki_);
  dalej_ = znaki_ = -1;
}

StanowiskoWProcesie StanowiskoWProcesie::zatrzymanePo(std::function<void()> krok) {
  return StanowiskoWProcesie([krok = std::move(krok)](const Zatrzymaj& zatrzymaj) {
    krok();
    zatrzymaj('x');
  }, true);
}

void UstawOpcjeCzasuOczekiwania(const std::string& sekundy) {
  auto o = std::dynamic_pointer_cast<Opcje>(Host().obiekt("Opcje"));
  if (!o) {
    ASSERT_FALSE(Host().KatalogProgramu().empty()) << "Opcje programu bez folderu programu";
    o = std::make_shared<Opcje>(Host().KatalogProgramu() / "Opcje.ini");
    Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(o)));
  }
  o->ustaw("CzasOczekiwaniaNaBlokade", Wartosc(Liczba::z(sekundy)));
}
