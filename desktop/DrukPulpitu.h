#pragma once
// Where the desktop program sends a printout: the form is written to a PDF
// in the user's own folder of printouts, then the user chooses to see it in the system's
// viewer or to print it through the print dialog (CUPS).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/Druki.h"

class QPrinter;
class QWidget;

class DrukPulpitu : public SerwisDrukowania {
 public:
  enum class Wybor { Podglad, Drukuj, Zamknij };
  explicit DrukPulpitu(QWidget* rodzic);
  void drukuj(const ZadanieDruku& z) override;

  // Draws every page of a PDF on a printer (or any QPrinter); false when the file cannot be read.
  static bool naDrukarke(const std::filesystem::path& pdf, QPrinter& drukarka);
  // The user's folder of printouts ($XDG_DATA_HOME/Ksiegowosc/Wydruki), made
  // when missing, open to its owner only; empty (and why in `blad`) when it cannot be.
  static std::filesystem::path folderWydrukow(std::string& blad);

  // The user's choice, the viewer and the print dialog; replaceable in tests.
  std::function<Wybor(const std::filesystem::path&, int stron)> wybor;
  std::function<void(const std::filesystem::path&)> podglad;
  std::function<void(const std::filesystem::path&)> drukarka;

 private:
  QWidget* rodzic_;
};
