#pragma once
// Answers dialogs in tests as a user would: records every message exactly
// as shown, takes answers from a queue, and fails the test on a question
// nobody scripted.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/Funkcje.h"

class DialogiSkryptowe : public Dialogi {
 public:
  struct Pokazany {
    Rodzaj rodzaj;
    std::string tekst;
    std::string tytul;
  };

  DialogiSkryptowe();
  ~DialogiSkryptowe() override;

  // The answer to the next question (and whether the user ticks "remember").
  DialogiSkryptowe& odpowiedz(bool tak, bool zapamietaj = false);
  // The next question with "Anuluj" is answered with it.
  DialogiSkryptowe& odpowiedzAnuluj();
  // The next timed question runs out of time.
  DialogiSkryptowe& uplywCzasu();
  // The next notice gets "do not show again".
  DialogiSkryptowe& ukryjPowiadomienie();
  // The next file dialog answers this path (nullopt: the user cancels).
  DialogiSkryptowe& plik(std::optional<std::string> sciezka);
  // The file dialogs shown, in order.
  const std::vector<WyborPliku>& dialogiPlikow() const { return dialogiPlikow_; }

  const std::vector<Pokazany>& pokazane() const { return pokazane_; }
  // Texts shown, in order.
  std::vector<std::string> teksty() const;
  std::string ostatni() const;
  void wyczysc() { pokazane_.clear(); }
  size_t nieuzyteOdpowiedzi() const { return odpowiedzi_.size(); }

  Odpowiedz pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override;
  Odpowiedz komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override;
  std::optional<bool> pytanieNaCzas(const std::string& tekst, int sekundy) override;
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override;
  // Shown as a question and answered from the queue, as a user would answer it.
  bool zastapicPlik(const std::string& tekst, const std::string& sciezka) override;

 private:
  struct Krok {
    bool tak = false, zapamietaj = false, czas = false, anuluj = false;
  };
  Krok nastepny(const std::string& tekst);
  std::deque<Krok> odpowiedzi_;
  bool ukryj_ = false;
  std::vector<Pokazany> pokazane_;
  std::deque<std::optional<std::string>> pliki_;
  std::vector<WyborPliku> dialogiPlikow_;
  Dialogi* poprzednie_;
};

// Thrown after a failure is recorded for a question nobody scripted, so the
// code under test does not go on with an invented answer.
struct NieoczekiwanePytanie : std::runtime_error {
  using std::runtime_error::runtime_error;
};
