// The entry of the desktop's printing library: Qt's print dialog and PDF
// view, and a PDF's pages drawn for the printer by poppler through cairo.
// glib before Qt: Qt defines "signals" as a word of its own.
#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <algorithm>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>

#include "SilnikDrukuPulpitu.h"

namespace {
bool Rysuj(const std::filesystem::path& pdf, QPrinter& drukarka) {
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

class Silnik final : public SilnikDrukuPulpitu {
 public:
  Wynik drukuj(const std::filesystem::path& pdf, QWidget* nad, const std::function<int(QDialog&)>& wykonaj) override {
    QPrinter d(QPrinter::HighResolution);
    d.setDocName(QString::fromStdString(pdf.stem().string()));
    QPrintDialog dialog(&d, nad);
    if (wykonaj(dialog) != QDialog::Accepted) return Wynik::Anulowany;
    return Rysuj(pdf, d) ? Wynik::Wydrukowany : Wynik::Blad;
  }
  bool naDrukarke(const std::filesystem::path& pdf, QPrinter& drukarka) override { return Rysuj(pdf, drukarka); }
  QWidget* widok(const std::filesystem::path& pdf, QWidget* rodzic, int& stron) override {
    // The document beside the view and before it: the window deletes its
    // children in that order, and a document closed under a view already
    // gone would tell it of its new status.
    auto* dokument = new QPdfDocument(rodzic);
    auto* w = new QPdfView(rodzic);
    dokument->load(QString::fromStdString(pdf.string()));
    w->setDocument(dokument);
    w->setPageMode(QPdfView::PageMode::MultiPage);
    w->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    stron = dokument->pageCount();
    return w;
  }
};
}  // namespace

extern "C" SilnikDrukuPulpitu* ks_silnik_druku_pulpitu() {
  static Silnik s;
  return &s;
}
