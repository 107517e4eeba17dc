#pragma once
// The fixture of the tests that drive the main window: a fixed day (the
// period a company opens at follows the calendar), the main window made on
// first use over the test's own folder and settings, the view, and the
// dialogs answered by script; everything closed again afterwards.
#include <QAction>
#include <QFileDialog>
#include <QSettings>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Pulpit.h"
#include "desktop/OknoGlowne.h"
#include "host/Firma.h"
#include "host/Polecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/ZegarTestowy.h"

class TestPulpitu : public ::testing::Test {
 protected:
  void SetUp() override {
    Aplikacja();
    UstawZegar(Data(2025, 5, 14));
    // The program's options in the case's own folder, as the program keeps them beside itself.
    Host().ustawKatalogProgramu(f_.sciezka());
  }
  void TearDown() override {
    PrzywrocZegar();
    glowne_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZamknijWszystkieDane();
  }
  OknoGlowne& glowne() {
    if (!glowne_) glowne_ = std::make_unique<OknoGlowne>(widok, ustawienia);
    return *glowne_;
  }
  // Chooses the menu row: the newest open window of type T, null when none opened.
  template <class T>
  T* zMenu(const QString& wiersz) {
    glowne().akcja(wiersz)->trigger();
    return Otwarte<T>();
  }
  // The edit window of type T that the list's "Nowy" opens, shown.
  template <class T>
  T* nowyZListy(Okno& lista) {
    QTest::mouseClick(Przycisk_(Aktywuj(widok, lista), "Nowy"), Qt::LeftButton);
    auto* o = Otwarte<T>();
    if (o) Aktywuj(widok, *o);
    return o;
  }
  // Chooses the menu row that asks for a folder or a file ("Nowa firma…",
  // "Import kursów walut…") and gives its dialog `sciezka`, typed in and
  // confirmed (a folder not there yet as its new name).
  void zMenuZDialogiem(const QString& wiersz, const std::filesystem::path& sciezka) {
    Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [sciezka] {
      auto* d = Dialog<QFileDialog>();
      d->setDirectory(QString::fromStdString(sciezka.parent_path().string()));
      d->selectFile(QString::fromStdString(sciezka.string()));
      QMetaObject::invokeMethod(d, "accept");  // as the dialog's own button does
    });
    glowne().akcja(wiersz)->trigger();
  }
  // Runs a command of the command-line host on the company in `katalog`, as a
  // user types it: its output; a command that fails fails the test.
  std::string polecenieHosta(const std::filesystem::path& katalog, std::vector<std::string> p) {
    std::string opis;
    for (auto& a : p) opis += (opis.empty() ? "" : " ") + a;
    p.insert(p.begin() + 1, {"--katalog", katalog.string()});
    p.insert(p.begin(), "ksiegowosc");
    std::vector<const char*> argv;
    for (auto& a : p) argv.push_back(a.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(UruchomHosta(static_cast<int>(argv.size()), argv.data(), out, err), 0) << opis << ": " << err.str() << out.str();
    ZamknijWszystkieDane();
    return out.str();
  }
  // The company open from that folder.
  bool otwartaZ(const std::filesystem::path& katalog) { return glowne().firma() && glowne().firma()->katalog() == katalog; }

  FolderTymczasowy f_;
  QSettings ustawienia{QString::fromStdString((f_ / "okna.ini").string()), QSettings::IniFormat};
  WidokQt widok;
  DialogiSkryptowe dialogi;
  std::unique_ptr<OknoGlowne> glowne_;
};
