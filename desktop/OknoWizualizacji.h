#pragma once
// The invoice visualisation shown as the PDF it is, in Qt's PDF view, with
// its printing through the print dialog.
#include <QDialog>
#include <filesystem>

class QPdfDocument;
class QPdfView;
class QPushButton;

class OknoWizualizacji : public QDialog {
 public:
  OknoWizualizacji(QWidget* rodzic, const std::filesystem::path& pdf, const QString& tytul);
  int stron() const;
  QPdfView* widok() const { return widok_; }
  QPushButton* przyciskDrukuj() const { return drukuj_; }

 private:
  std::filesystem::path pdf_;
  QPdfDocument* dokument_;
  QPdfView* widok_;
  QPushButton* drukuj_;
};
