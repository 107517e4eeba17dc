#pragma once
// The invoice visualisation shown as the PDF it is, in Qt's PDF view, with
// its printing through the print dialog; both come from the printing library,
// loaded when the first such window opens.
#include <QDialog>
#include <filesystem>

class QPushButton;

class OknoWizualizacji : public QDialog {
 public:
  OknoWizualizacji(QWidget* rodzic, const std::filesystem::path& pdf, const QString& tytul);
  int stron() const { return stron_; }
  QWidget* widok() const { return widok_; }
  QPushButton* przyciskDrukuj() const { return drukuj_; }

 private:
  std::filesystem::path pdf_;
  int stron_ = 0;
  QWidget* widok_;
  QPushButton* drukuj_;
};
