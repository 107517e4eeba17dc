#pragma once
// While a command drives a window: a failed check's message, or a question
// answered "no", becomes the reason the command tells instead of a line of
// its own; other questions and notices go on to the console.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"

// The dialogs a command puts in place while it drives a window: what the
// command knows it answers, the rest goes on to the dialogs before them,
// which are back when it ends.
class DialogiPolecenia : public Dialogi {
 public:
  DialogiPolecenia() : poprzednie_(BiezaceDialogi()) { UstawDialogi(this); }
  ~DialogiPolecenia() override { UstawDialogi(poprzednie_); }
  DialogiPolecenia(const DialogiPolecenia&) = delete;
  DialogiPolecenia& operator=(const DialogiPolecenia&) = delete;

  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    return poprzednie_ ? poprzednie_->pytanie(r, t, y) : Odpowiedz{};
  }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    return poprzednie_ ? poprzednie_->komunikat(r, t, y) : Odpowiedz{};
  }
  std::optional<bool> pytanieNaCzas(const std::string& t, int s) override {
    return poprzednie_ ? poprzednie_->pytanieNaCzas(t, s) : std::nullopt;
  }

 private:
  Dialogi* poprzednie_;
};

class KomunikatyPolecenia : public DialogiPolecenia {
 public:
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    Odpowiedz o = DialogiPolecenia::pytanie(r, t, y);
    if (!o.tak) ostatni = "Odpowiedź „nie” na pytanie: " + StrTran(t, "\r\n", " ");
    return o;
  }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    if (r == Rodzaj::Niepowodzenie) {
      ostatni = t;
      return {};
    }
    return DialogiPolecenia::komunikat(r, t, y);
  }
  std::string ostatni;
};

// The command is the user's own confirmation: its save and delete questions
// are answered yes; every other question goes to the console.
class PotwierdzonePolecenie : public KomunikatyPolecenia {
 public:
  explicit PotwierdzonePolecenie(std::vector<std::string> pytania) : pytania_(std::move(pytania)) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    for (const auto& p : pytania_)
      if (t.rfind(p, 0) == 0) return {true, false};
    return KomunikatyPolecenia::pytanie(r, t, y);
  }
  // A notice that stops the action is the command's answer, not a line beside it.
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    if (r == Rodzaj::Powiadomienie) {
      powiadomienie = t;
      return {true, false};
    }
    return KomunikatyPolecenia::komunikat(r, t, y);
  }
  std::string powiadomienie;

 private:
  std::vector<std::string> pytania_;
};
