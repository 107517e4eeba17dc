#pragma once
// While a command drives a window: a failed check's message, or a question
// answered "no", becomes the reason the command tells instead of a line of
// its own; other questions and notices go on to the console.
#include <optional>
#include <string>

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"

class KomunikatyPolecenia : public Dialogi {
 public:
  KomunikatyPolecenia() : poprzednie_(BiezaceDialogi()) { UstawDialogi(this); }
  ~KomunikatyPolecenia() override { UstawDialogi(poprzednie_); }
  KomunikatyPolecenia(const KomunikatyPolecenia&) = delete;
  KomunikatyPolecenia& operator=(const KomunikatyPolecenia&) = delete;

  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    Odpowiedz o = poprzednie_ ? poprzednie_->pytanie(r, t, y) : Odpowiedz{};
    if (!o.tak) ostatni = "Odpowiedź „nie” na pytanie: " + StrTran(t, "\r\n", " ");
    return o;
  }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    if (r == Rodzaj::Niepowodzenie) {
      ostatni = t;
      return {};
    }
    return poprzednie_ ? poprzednie_->komunikat(r, t, y) : Odpowiedz{};
  }
  std::optional<bool> pytanieNaCzas(const std::string& t, int s) override {
    return poprzednie_ ? poprzednie_->pytanieNaCzas(t, s) : std::nullopt;
  }
  std::string ostatni;

 private:
  Dialogi* poprzednie_;
};
