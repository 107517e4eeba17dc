#pragma once
// The desktop program's main window: the company and the accounting period
// in the title and the status bar, and the menus. A menu row opens a window
// of the system by its class name through the registry, so adding a window
// is one row of kMenu (OknoGlowne.cpp).
#include <QLabel>
#include <QMainWindow>
#include <QSettings>
#include <filesystem>
#include <memory>

#include "DialogiQt.h"
#include "WidokQt.h"
#include "platform/Runtime.h"

class FolderFirmy;

class OknoGlowne : public QMainWindow {
 public:
  OknoGlowne(WidokQt& widok, QSettings& ustawienia);
  ~OknoGlowne() override;

  // Opens a company folder at its latest year (or the given one): what the
  // program does at start when given a folder, and the menus' "Otwórz firmę…".
  // The folder by value: a caller may pass the open company's own, which this closes.
  bool otworzFirme(std::filesystem::path katalog, int rok = 0);
  // The help text for a window (null: the main window).
  static std::string tekstPomocy(const Okno* okno);

  FolderFirmy* firma() const { return firma_.get(); }
  QString tekstStatusu() const;
  // The menu action with this caption (without '&'); null when none.
  QAction* akcja(const QString& napis) const;
  // The menu of the menu bar whose Alt letter is `litera` (lower case); null when none.
  QAction* menuZLitery(QChar litera) const;
  // Opens that menu under its title, from whatever window of the program the
  // user works in; Left and Right go on to the menus beside it.
  void otworzMenu(QAction* menu);
  // The class names the menus open.
  static std::vector<std::string> klasyMenu();
  static std::vector<std::string> stronyMenu();
  // Every row of the menus: its menu and caption, without their Alt marks.
  static std::vector<std::pair<std::string, std::string>> wierszeMenu();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool event(QEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // ---- what the menus do
  // Opens a window of the system by class name; the window object (null
  // when it failed, after telling the user why).
  ObiektPtr otworzOkno(const std::string& klasa);
  // Creates a company in the folder from the "Nowa firma" window and opens it.
  bool utworzFirme(const std::filesystem::path& katalog);
  void nowaFirma();     // asks for the folder, then utworzFirme
  void otworzFirmeZDialogu();
  void wybierzRok();    // the "Rok obrachunkowy" window
  void importKursow();  // asks for the file, then importujKursy
  // The KŚT chooser; the symbol chosen and its rate are shown in a notice.
  void klasyfikacjaKst();
  // The annual input-VAT correction of the year before the accounting year, after asking.
  void rocznaKorektaVat();
  // The month (and partner) of the ZUS contributions to post, then their entries.
  void ksiegowanieZUS();
  void naliczanieAmortyzacji();
  void wycofywanieAmortyzacji();
  void bilansOtwarciaSrodkowTrwalych();
  // Signs in to the e-invoice system through the client's dialogs, then
  // shows the session's state; stanWefo shows it alone.
  void zalogujWefo();
  void stanWefo();
  // Sends a chosen invoice file in an online session; the outcome in a notice.
  void wyslijFaktureWefo();
  void czytajFaktureWefo();
  // The visualisation of a sales invoice (its number asked for) or of an
  // invoice file, shown in the PDF window with its printing.
  void wizualizacjaFaktury();
  void wizualizacjaPlikuWefo();
  // Downloads the company's purchase invoices of the accounting month into
  // the data folder; the list in a notice.
  void pobierzFakturyWefo();
  // "Pomoc" (F1, from any window of the program): what the active window's
  // keys do and where the work is in the menus.
  void pomoc();
  // The options dialog with one page of the system, by class name; true when confirmed.
  bool otworzStrone(const std::string& klasa, const std::string& tytul);
  // The period dialog changed the year (the host function ZmianaRokuKsiegowego).
  void zmianaRoku(int rok);
  bool importujKursy(const std::filesystem::path& plik);
  void odswiezTytul();

  // One row of the menus (OknoGlowne.cpp).
  struct PozycjaMenu;
  static const PozycjaMenu kMenu[];
  void zbudujMenu();
  void odswiezMenu();
  // Closes the open windows (newest first), all but `oprocz`.
  void zamknijOkna(const Okno* oprocz = nullptr);
  WidokQt& widok_;
  QSettings& ustawienia_;
  std::unique_ptr<FolderFirmy> firma_;
  std::string nazwaFirmy_;
  QLabel *lFirma_, *lOkres_, *lDane_;
  std::vector<std::pair<QAction*, bool>> akcje_;  // action, needs a company
  QMenu* menuZOkna_ = nullptr;  // a menu opened from another window, while it is open
  std::vector<bool (*)()> wymogi_;                 // of each action: what the company must keep to see it (none: always)
  RejestracjaFunkcji fZmianaRoku_, fWybierzTaFirme_;
};
