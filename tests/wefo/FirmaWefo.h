#pragma once
// A company for the e-invoice tests: its NIP, scripted dialogs, and the
// user's secret file in the test's own folder, so no real key is touched.
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Rdzen.h"
#include "support/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

class FirmaWefo : public FirmaTestowa {
 protected:
  static constexpr const char* Nip = "5260250995";
  void SetUp() override {
    if (const char* s = std::getenv("XDG_CONFIG_HOME")) stary_ = s;
    ustawUzytkownika("uzytkownik");
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"NIP", Nip}});
  }
  void TearDown() override {
    FirmaTestowa::TearDown();
    if (stary_) setenv("XDG_CONFIG_HOME", stary_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
  }
  // Another user of the machine has another secret file.
  void ustawUzytkownika(const std::string& kto) { setenv("XDG_CONFIG_HOME", (f_ / ("konfiguracja-" + kto)).c_str(), 1); }
  std::string ustawienie(const char* pole) {
    return AllTrim(BiezaceUstawieniaFirmy()->pole(pole).tekstLub(""));
  }

  DialogiSkryptowe dialogi_;
  std::optional<std::string> stary_;
};

// Where the storage plays no part, one is enough.
#define NA_MAGAZYNIE_SQL(Klasa) INSTANTIATE_TEST_SUITE_P(SQL, Klasa, ::testing::Values(RodzajDanych::SQL))
