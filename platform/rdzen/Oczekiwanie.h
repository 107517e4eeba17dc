#pragma once
// A wait window for the length of a scope, gone on every path (an error
// too); none when not asked to show.
#include <memory>
#include <string>

#include "Okno.h"

class Oczekiwanie {
 public:
  explicit Oczekiwanie(const std::string& tekst, bool pokaz = true) {
    if (pokaz) o_ = std::make_shared<OknoOczekiwania>(nullptr, tekst);
  }
  ~Oczekiwanie() {
    if (o_) o_->destroy();
  }
  Oczekiwanie(const Oczekiwanie&) = delete;
  Oczekiwanie& operator=(const Oczekiwanie&) = delete;

 private:
  std::shared_ptr<OknoOczekiwania> o_;
};
