// ksiegowosc-okna: the desktop program.
//   ksiegowosc-okna [--katalog FOLDER] [--rok R] [--biblioteki]
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>
#include <iostream>

#include "DialogiQt.h"
#include "DrukPulpitu.h"
#include "OknoGlowne.h"
#include "PierwszeMalowanie.h"
#include "WidokQt.h"
#include "platform/Host.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/runtime/Zegar.h"
#include "platform/runtime/PrawaPlikow.h"

namespace {
const char* kUzycie =
    "Użycie: ksiegowosc-okna [--katalog FOLDER] [--rok R] [--biblioteki]\n"
    "  Program okienkowy księgowości: firmy, dokumenty, księgi, rejestry VAT i środki trwałe.\n"
    "  --katalog FOLDER  otwiera firmę z tego folderu (bez niego: Firma → Otwórz firmę…)\n"
    "  --rok R           rok obrachunkowy otwieranej firmy (domyślnie ostatni, w którym pracowano)\n"
    "  --biblioteki      pokazuje okno główne, wypisuje wczytane biblioteki i kończy\n"
    "  --help            wypisuje ten opis\n";
}  // namespace

int main(int argc, char* argv[]) {
  // Asked before any window: a help request starts nothing.
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::cout << kUzycie;
      return 0;
    }
  AplikacjaPulpitu app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Księgowość"));
  QApplication::setOrganizationName(QStringLiteral("Ksiegowosc"));
  // The installed desktop entry (ksiegowosc-okna.desktop) gives the window its name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("ksiegowosc-okna"));
  ZaladujTlumaczeniaQt();
  // The program's options (Opcje.ini) are kept beside it, whatever folder it was started from.
  Host().ustawKatalogProgramu(FolderUruchomionegoProgramu(argv[0]));
  Host().ustawZegar(std::make_shared<Zegar>());  // the system's
  // Nothing the program makes is for other users' eyes: a company opened
  // in a folder shared with a group widens it to the group.
  UstawPrawaTworzonychPlikow();
  // The program options (Opcje.ini) lie beside the program, as the command-line host's do.
  Host().ustawKatalogProgramu(QCoreApplication::applicationDirPath().toStdString());
  // Places and sizes of windows, per user, in the user's configuration folder.
  QSettings ustawienia(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ksiegowosc"), QStringLiteral("okna"));
  // What the event boundary catches is recorded here for support.
  PlikLogu dziennik(std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation).toStdString()) /
                    "dziennik.log");
  Diagnostyka::ustawUjscie([&dziennik](const std::string& l) { dziennik.zapisz(l); });
  WidokQt widok;
  DialogiQt dialogi;
  UstawDialogi(&dialogi);
  OknoGlowne glowne(widok, ustawienia);
  dialogi.ustawRodzica(&glowne);
  dialogi.ustawWidok(&widok);
  Druki::ustawSerwis(std::make_shared<DrukPulpitu>(&glowne));
  std::string katalog;
  int rok = 0;
  bool biblioteki = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--biblioteki")) biblioteki = true;
    else if (i + 1 == argc) break;
    else if (!std::strcmp(argv[i], "--katalog")) katalog = argv[++i];
    else if (!std::strcmp(argv[i], "--rok")) rok = std::atoi(argv[++i]);
  }
  // For support, and to time the start: what a started program has loaded once its window is up.
  if (biblioteki) PoPierwszymMalowaniu(&glowne, [] {
      WypiszWczytaneBiblioteki();
      QCoreApplication::quit();
    });
  glowne.show();
  if (!katalog.empty()) glowne.otworzFirme(katalog, rok);
  int wynik = app.exec();
  Druki::ustawSerwis(nullptr);
  UstawDialogi(nullptr);
  Diagnostyka::ustawUjscie({});
  return wynik;
}
