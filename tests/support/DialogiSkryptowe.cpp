#include "DialogiSkryptowe.h"

#include <gtest/gtest.h>

DialogiSkryptowe::DialogiSkryptowe() : poprzednie_(BiezaceDialogi()) {
  UstawDialogi(this);
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPamieci());
}

DialogiSkryptowe::~DialogiSkryptowe() {
  UstawDialogi(poprzednie_);
  EXPECT_TRUE(odpowiedzi_.empty()) << "Nie zadano " << odpowiedzi_.size() << " zaplanowanych pytań.";
}

DialogiSkryptowe& DialogiSkryptowe::odpowiedz(bool tak, bool zapamietaj) {
  odpowiedzi_.push_back({tak, zapamietaj, false});
  return *this;
}

DialogiSkryptowe& DialogiSkryptowe::odpowiedzAnuluj() {
  odpowiedzi_.push_back({false, false, false, true});
  return *this;
}

DialogiSkryptowe& DialogiSkryptowe::uplywCzasu() {
  odpowiedzi_.push_back({false, false, true});
  return *this;
}

DialogiSkryptowe& DialogiSkryptowe::ukryjPowiadomienie() {
  ukryj_ = true;
  return *this;
}

std::vector<std::string> DialogiSkryptowe::teksty() const {
  std::vector<std::string> w;
  for (const auto& p : pokazane_) w.push_back(p.tekst);
  return w;
}

std::string DialogiSkryptowe::ostatni() const { return pokazane_.empty() ? std::string() : pokazane_.back().tekst; }

DialogiSkryptowe::Krok DialogiSkryptowe::nastepny(const std::string& tekst) {
  if (odpowiedzi_.empty()) {
    ADD_FAILURE() << "Pytanie bez zaplanowanej odpowiedzi: \"" << tekst << "\"";
    throw NieoczekiwanePytanie(tekst);
  }
  Krok k = odpowiedzi_.front();
  odpowiedzi_.pop_front();
  return k;
}

Dialogi::Odpowiedz DialogiSkryptowe::pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) {
  pokazane_.push_back({rodzaj, tekst, tytul});
  Krok k = nastepny(tekst);
  return {k.tak, k.zapamietaj, k.anuluj && rodzaj == Rodzaj::PytanieZAnulowaniem};
}

bool DialogiSkryptowe::zastapicPlik(const std::string& tekst, const std::string&) {
  return pytanie(Rodzaj::Pytanie, tekst, "").tak;
}

Dialogi::Odpowiedz DialogiSkryptowe::komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) {
  pokazane_.push_back({rodzaj, tekst, tytul});
  bool u = ukryj_;
  ukryj_ = false;
  return {true, u};
}

std::optional<bool> DialogiSkryptowe::pytanieNaCzas(const std::string& tekst, int) {
  pokazane_.push_back({Rodzaj::PytanieNaCzas, tekst, ""});
  Krok k = nastepny(tekst);
  if (k.czas) return std::nullopt;
  return k.tak;
}

DialogiSkryptowe& DialogiSkryptowe::plik(std::optional<std::string> sciezka) {
  pliki_.push_back(std::move(sciezka));
  return *this;
}

std::optional<std::string> DialogiSkryptowe::wybierzPlik(const WyborPliku& w) {
  dialogiPlikow_.push_back(w);
  if (pliki_.empty()) {
    ADD_FAILURE() << "Wybór pliku bez zaplanowanej odpowiedzi: \"" << w.tytul << "\"";
    throw NieoczekiwanePytanie(w.tytul);
  }
  auto p = pliki_.front();
  pliki_.pop_front();
  return p;
}
