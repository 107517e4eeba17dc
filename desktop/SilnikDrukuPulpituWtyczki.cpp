// The entry of the desktop's printing library: Qt's print dialog and PDF
// view, and a PDF's pages drawn for the printer by poppler through cairo.
// glib before Qt: Qt defines "signals" as a word of its own.
#include <cairo.h>
#include <glib.h>
#include <poppler.h>

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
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

// Qt's print dialog, which asks the program about a file to print into.
// Qt's own check of the file, run by the dialog's button before it accepts,
// opens the file to try it: a process loses its locks on an open database
// when any descriptor of its file closes, and a company's data would be
// offered for replacing. So the button asks the program instead (which
// refuses a company's data and asks about another file there) and then
// accepts.
class DialogDruku final : public QPrintDialog {
 public:
  DialogDruku(QPrinter* d, QWidget* nad, const std::function<bool(const std::filesystem::path&)>& wolno)
      : QPrintDialog(d, nad), wolno_(wolno) {
    for (auto* przyciski : findChildren<QDialogButtonBox*>())
      if (przyciski->button(QDialogButtonBox::Ok)) {
        QObject::disconnect(przyciski, &QDialogButtonBox::accepted, nullptr, nullptr);
        QObject::connect(przyciski, &QDialogButtonBox::accepted, this, [this] { potwierdz(); });
      }
  }

 private:
  void potwierdz() {
    // The file's field of the dialog, enabled while a file is the printer;
    // a name without a folder is one in the home folder, as Qt takes it.
    auto* plik = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (plik && plik->isEnabled()) {
      QString nazwa = plik->text();
      if (!nazwa.isEmpty() && QDir::isRelativePath(nazwa)) nazwa = QDir::homePath() + QDir::separator() + nazwa;
      if (wolno_ && !wolno_(nazwa.toStdString())) return;
    }
    accept();
  }
  std::function<bool(const std::filesystem::path&)> wolno_;
};

class Silnik final : public SilnikDrukuPulpitu {
 public:
  Wynik drukuj(const std::filesystem::path& pdf, QWidget* nad, const std::function<int(QDialog&)>& wykonaj, const DoPliku& plik) override {
    QPrinter d(QPrinter::HighResolution);
    d.setDocName(QString::fromStdString(pdf.stem().string()));
    DialogDruku dialog(&d, nad, plik.wolno);
    if (wykonaj(dialog) != QDialog::Accepted) return Wynik::Anulowany;
    // Into a file: Qt would write over whatever the name holds, so the
    // program's writer makes the file and puts it in place.
    if (!d.outputFileName().isEmpty()) {
      const std::filesystem::path cel = d.outputFileName().toStdString();
      if (!plik.zapisz) return Wynik::Blad;
      return plik.zapisz(cel, [&](const std::filesystem::path& nowy) {
               d.setOutputFileName(QString::fromStdString(nowy.string()));
               return Rysuj(pdf, d);
             })
                 ? Wynik::Wydrukowany
                 : Wynik::Blad;
    }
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
