// glib before Qt: Qt defines "signals" as a word of its own.
#include <cairo.h>
#include <glib.h>

#include <cctype>
#include <poppler.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

#include "DrukPulpitu.h"
#include "platform/Funkcje.h"

DrukPulpitu::DrukPulpitu(QWidget* rodzic) : rodzic_(rodzic) {
  wybor = [this](const std::filesystem::path& p, int stron) {
    QMessageBox m(rodzic_);
    m.setWindowTitle(QStringLiteral("Wydruk"));
    m.setText(QStringLiteral("Wydruk jest gotowy (stron: %1).").arg(stron));
    m.setInformativeText(QString::fromStdString(p.string()));
    auto* podglad = m.addButton(QStringLiteral("Podgląd"), QMessageBox::AcceptRole);
    auto* drukuj = m.addButton(QStringLiteral("Drukuj…"), QMessageBox::ActionRole);
    m.addButton(QStringLiteral("Zamknij"), QMessageBox::RejectRole);
    m.setDefaultButton(podglad);
    m.exec();
    if (m.clickedButton() == podglad) return Wybor::Podglad;
    if (m.clickedButton() == drukuj) return Wybor::Drukuj;
    return Wybor::Zamknij;
  };
  podglad = [](const std::filesystem::path& p) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(p.string()))))
      Niepowodzenie("Nie udało się otworzyć wydruku w przeglądarce plików PDF. Plik jest zapisany w " + p.string() + ".");
  };
  drukarka = [this](const std::filesystem::path& p) {
    QPrinter d(QPrinter::HighResolution);
    d.setDocName(QString::fromStdString(p.stem().string()));
    QPrintDialog dialog(&d, rodzic_);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!naDrukarke(p, d)) Niepowodzenie("Nie udało się wydrukować pliku " + p.string() + ". Sprawdź drukarkę i spróbuj ponownie.");
  };
}

void DrukPulpitu::drukuj(const ZadanieDruku& z) {
  std::error_code ec;
  auto folder = std::filesystem::path(QDir::tempPath().toStdString()) / "ksiegowosc-wydruki";
  std::filesystem::create_directories(folder, ec);
  // The form's name is one of ours, but only its letters and digits make the file name.
  std::string nazwa;
  for (char c : z.formularz)
    if (std::isalnum(static_cast<unsigned char>(c))) nazwa += c;
  auto plik = folder / (nazwa + "-" + std::to_string(QCoreApplication::applicationPid()) + "-" + std::to_string(++numer_) + ".pdf");
  SerwisPdf pdf(plik, [this](const std::filesystem::path& p, int stron) {
    switch (wybor(p, stron)) {
      case Wybor::Podglad: podglad(p); break;
      case Wybor::Drukuj: drukarka(p); break;
      case Wybor::Zamknij: break;
    }
  });
  pdf.drukuj(z);
}

bool DrukPulpitu::naDrukarke(const std::filesystem::path& pdf, QPrinter& drukarka) {
  GError* blad = nullptr;
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(pdf).c_str(), nullptr, &blad);
  PopplerDocument* d = uri ? poppler_document_new_from_file(uri, nullptr, &blad) : nullptr;
  g_free(uri);
  g_clear_error(&blad);
  if (!d) return false;
  QPainter p;
  if (!p.begin(&drukarka)) {
    g_object_unref(d);
    return false;
  }
  int n = poppler_document_get_n_pages(d);
  for (int i = 0; i < n; ++i) {
    if (i > 0) drukarka.newPage();
    PopplerPage* s = poppler_document_get_page(d, i);
    double w = 0, h = 0;
    poppler_page_get_size(s, &w, &h);
    QRect cel = p.viewport();
    double skala = std::min(cel.width() / w, cel.height() / h);
    // Rendered at the printer's resolution, capped so that one page stays a few tens of megabytes.
    double px = std::min(skala, 300.0 / 72);
    int iw = std::max(1, static_cast<int>(w * px)), ih = std::max(1, static_cast<int>(h * px));
    cairo_surface_t* obraz = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* cr = cairo_create(obraz);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_scale(cr, px, px);
    poppler_page_render_for_printing(s, cr);
    cairo_destroy(cr);
    cairo_surface_flush(obraz);
    QImage q(cairo_image_surface_get_data(obraz), iw, ih, cairo_image_surface_get_stride(obraz), QImage::Format_ARGB32_Premultiplied);
    p.drawImage(QRectF(0, 0, w * skala, h * skala), q);
    cairo_surface_destroy(obraz);
    g_object_unref(s);
  }
  p.end();
  g_object_unref(d);
  return true;
}
