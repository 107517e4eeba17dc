// What every case of every test program starts with and leaves behind, so
// that the cases run in any order (--gtest_shuffle) and see nothing of each
// other:
//   - a user folder of its own (XDG_CONFIG_HOME, and XDG_DATA_HOME in it):
//     the program keeps the user's window places, key file and printouts
//     there, and the real ~/.config and ~/.local/share are shared by every
//     test process on the machine and by the cases that run one after another
//     in one process; a case that sets the variables itself restores them
//     before it ends, so the folder can go;
//   - a program folder of its own (KatalogProgramu, where the program's
//     options, Opcje.ini, are kept), as both programs set it to their own;
//   - the host's public variables (the folders, the period, the company
//     objects, the options) as they were before it, whatever it changed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/KontekstHosta.h"
#include "platform/runtime/Obiekt.h"
#include "support/FolderTymczasowy.h"

namespace {

class SrodowiskoPrzypadku : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    for (auto& [nazwa, byl] : poprzednie_) {
      const char* b = std::getenv(nazwa);
      byl = b ? std::optional<std::string>(b) : std::nullopt;
    }
    folder_.emplace();
    setenv("XDG_CONFIG_HOME", folder_->sciezka().c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_->sciezka() / "dane").c_str(), 1);
    // The host sets its constants (the months' names...) on first use: they belong to what is kept.
    Host();
    zmienne_ = ZmiennePubliczne::instancja();
    std::filesystem::create_directory(*folder_ / "program");
    Host().ustawKatalogProgramu(*folder_ / "program");
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // The case's objects go only once the variables are back: one that reads them as it goes finds them whole.
    auto poPrzypadku = std::exchange(ZmiennePubliczne::instancja(), *zmienne_);
    zmienne_.reset();
    poPrzypadku = ZmiennePubliczne();
    for (const auto& [nazwa, byl] : poprzednie_) {
      if (byl) setenv(nazwa, byl->c_str(), 1);
      else unsetenv(nazwa);
    }
    folder_.reset();
  }

 private:
  std::optional<FolderTymczasowy> folder_;
  std::pair<const char*, std::optional<std::string>> poprzednie_[2] = {{"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}};
  std::optional<ZmiennePubliczne> zmienne_;
};

// Registered before main() parses the flags; the listener list owns it.
const bool zarejestrowany = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new SrodowiskoPrzypadku);
  return true;
}();

}  // namespace
