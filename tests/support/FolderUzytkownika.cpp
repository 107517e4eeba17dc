// Every case starts with a user folder of its own (XDG_CONFIG_HOME, and
// XDG_DATA_HOME in it): the program keeps the user's window places, key file
// and printouts there, and the real ~/.config and ~/.local/share are shared by
// every test process on the machine and by the cases that run one after
// another in one process. A case that sets the variable
// itself restores it before it ends, so the folder can go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <utility>
#include <string>

#include "support/FolderTymczasowy.h"

namespace {

class FolderUzytkownika : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    for (auto& [nazwa, byl] : poprzednie_) {
      const char* b = std::getenv(nazwa);
      byl = b ? std::optional<std::string>(b) : std::nullopt;
    }
    folder_.emplace();
    setenv("XDG_CONFIG_HOME", folder_->sciezka().c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_->sciezka() / "dane").c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    for (const auto& [nazwa, byl] : poprzednie_) {
      if (byl) setenv(nazwa, byl->c_str(), 1);
      else unsetenv(nazwa);
    }
    folder_.reset();
  }

 private:
  std::optional<FolderTymczasowy> folder_;
  std::pair<const char*, std::optional<std::string>> poprzednie_[2] = {{"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
};

// Registered before main() parses the flags; the listener list owns it.
const bool zarejestrowany = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FolderUzytkownika);
  return true;
}();

}  // namespace
