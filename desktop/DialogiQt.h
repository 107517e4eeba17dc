#pragma once
// The dialog functions as Qt message boxes with Polish buttons, and the
// platform's file-selection dialogs.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <optional>

#include "platform/funkcje/Dialogi.h"

class WidokQt;

class QDialog;

class DialogiQt : public Dialogi {
 public:
  // Message boxes open over the window that asked: the modal one running,
  // else the system's window in front (through the view), else the active
  // window, else `rodzic` (the main window); centred on it.
  explicit DialogiQt(QWidget* rodzic = nullptr) : rodzic_(rodzic) {}
  void ustawRodzica(QWidget* r) { rodzic_ = r; }
  void ustawWidok(WidokQt* w) { widok_ = w; }
  Odpowiedz pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override;
  Odpowiedz komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override;
  std::optional<bool> pytanieNaCzas(const std::string& tekst, int sekundy) override;
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override;
  std::vector<std::string> wybierzPliki(const WyborPliku& w) override;
  // Asked unless the user has just agreed to it in the save dialog, which asks itself.
  bool zastapicPlik(const std::string& tekst, const std::string& sciezka) override;

  // The window a box opens over (as above); the printout's question too.
  QWidget* rodzic() const;
  // That of the dialogs in use, else `inne`.
  static QWidget* oknoPytajace(QWidget* inne);
  // Runs a dialog over the window that asked, and gives the keys back to that
  // window when it closes, however it closes (Esc too): a window manager may
  // bring the main window forward instead, with the list behind it.
  static int wykonaj(QDialog& d);

 private:
  QWidget* rodzic_;
  WidokQt* widok_ = nullptr;
  std::string potwierdzony_;  // a file the save dialog was told to replace
};

// Qt's own texts (file dialogs, standard buttons) in Polish; false when the
// translations are not installed (qt6-translations-l10n).
bool ZaladujTlumaczeniaQt();

// A file to open, chosen by the user; nullopt when cancelled.
std::optional<std::filesystem::path> WybierzPlik(QWidget* rodzic, const QString& tytul, const QString& filtr);
// A folder, chosen by the user; nullopt when cancelled. With `nowy` a name
// typed that is not there yet is accepted too: the folder is made for it.
std::optional<std::filesystem::path> WybierzFolder(QWidget* rodzic, const QString& tytul, bool nowy = false);
