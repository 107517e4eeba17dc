// Every case starts with a user folder of its own (XDG_CONFIG_HOME): the
// program keeps the user's window places and key file there, and the real
// ~/.config is shared by every test process on the machine and by the cases
// that run one after another in one process. A case that sets the variable
// itself restores it before it ends, so the folder can go.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "support/FolderTymczasowy.h"

namespace {

class FolderUzytkownika : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    const char* byl = std::getenv("XDG_CONFIG_HOME");
    poprzedni_ = byl ? std::optional<std::string>(byl) : std::nullopt;
    folder_.emplace();
    setenv("XDG_CONFIG_HOME", folder_->sciezka().c_str(), 1);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    if (poprzedni_) setenv("XDG_CONFIG_HOME", poprzedni_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    folder_.reset();
  }

 private:
  std::optional<FolderTymczasowy> folder_;
  std::optional<std::string> poprzedni_;
};

// Registered before main() parses the flags; the listener list owns it.
const bool zarejestrowany = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FolderUzytkownika);
  return true;
}();

}  // namespace
