// Files given to print (PDF, PNG, text) drawn one after another into one PDF.
#include <cairo-pdf.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <poppler.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "SilnikDruku.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/ZapisPliku.h"
#include "platform/runtime/Tekst.h"

namespace {
// Draws files one after another onto a single cairo PDF surface. `ZlozPliki` opens the surface,
// picks a drawing function by each file's extension and adds up the pages it answers. The drawing
// functions share that surface, so each sets the page size before it draws and ends its pages
// itself. An answer of -1 is given before anything is drawn, so a skipped file leaves no page
// behind.
enum class Rodzaj { Pdf, Obraz, Tekst, Inny };
// Goes by the extension alone, in capitals, so "skan.Pdf" counts as a PDF whatever it holds; a
// name without one falls to `Inny`.
Rodzaj rodzaj(const std::filesystem::path& p) {
  std::string r = WielkieAscii(p.extension().string());
  if (r == ".PDF") return Rodzaj::Pdf;
  if (r == ".PNG") return Rodzaj::Obraz;
  if (r == ".TXT" || r == ".CSV" || r == ".XML" || r == ".INI") return Rodzaj::Tekst;
  return Rodzaj::Inny;
}

// A4 in points of 1/72 inch; the margins leave 539.276 by 785.89 for pictures and text.
constexpr double kSzer = 595.276, kWys = 841.89, kMarg = 28;

struct Powierzchnia {
  cairo_surface_t* s;
  cairo_t* cr;
  // The file is the guarded writer's new file (ZapisPliku), made its owner's
  // alone: cairo writes into it as it finds it.
  explicit Powierzchnia(const std::filesystem::path& p) : s(cairo_pdf_surface_create(p.c_str(), kSzer, kWys)), cr(cairo_create(s)) {}
  ~Powierzchnia() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

int stronyPdf(Powierzchnia& w, const std::filesystem::path& plik) {
  GError* blad = nullptr;
  // The conversion refuses a relative path, hence the absolute one.
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(plik).c_str(), nullptr, &blad);
  if (!uri) {
    g_clear_error(&blad);
    return -1;
  }
  PopplerDocument* d = poppler_document_new_from_file(uri, nullptr, &blad);
  g_free(uri);
  if (!d) {
    g_clear_error(&blad);
    return -1;
  }
  int n = poppler_document_get_n_pages(d);
  for (int i = 0; i < n; ++i) {
    PopplerPage* s = poppler_document_get_page(d, i);
    double sz = kSzer, wy = kWys;
    poppler_page_get_size(s, &sz, &wy);
    // Set before the page is drawn, so each page keeps its own size and a landscape one stays
    // landscape.
    cairo_pdf_surface_set_size(w.s, sz, wy);
    cairo_save(w.cr);
    poppler_page_render_for_printing(s, w.cr);
    cairo_restore(w.cr);
    cairo_show_page(w.cr);
    g_object_unref(s);
  }
  g_object_unref(d);
  return n;
}

int stronaObrazu(Powierzchnia& w, const std::filesystem::path& plik) {
  cairo_surface_t* o = cairo_image_surface_create_from_png(plik.c_str());
  // Cairo answers a failed load with an error surface, not null, and that one is released too.
  if (cairo_surface_status(o) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(o);
    return -1;
  }
  double ow = cairo_image_surface_get_width(o), oh = cairo_image_surface_get_height(o);
  // Shrinks to fit and never enlarges: 1200 by 800 pixels gives min(0.449, 0.982, 1) = 0.449,
  // while 300 by 200 stays at one pixel a point.
  double skala = std::min({(kSzer - 2 * kMarg) / ow, (kWys - 2 * kMarg) / oh, 1.0});
  cairo_pdf_surface_set_size(w.s, kSzer, kWys);
  cairo_save(w.cr);
  cairo_translate(w.cr, kMarg, kMarg);
  cairo_scale(w.cr, skala, skala);
  cairo_set_source_surface(w.cr, o, 0, 0);
  cairo_paint(w.cr);
  cairo_restore(w.cr);
  cairo_show_page(w.cr);
  cairo_surface_destroy(o);
  return 1;
}

int stronyTekstu(Powierzchnia& w, const std::filesystem::path& plik) {
  if (JestPlikiemOtwartejBazy(plik)) return -1;
  std::ifstream f(plik, std::ios::binary);
  if (!f) return -1;
  PangoLayout* l = pango_cairo_create_layout(w.cr);
  // At 72 dots an inch a font point equals a PDF unit, so size 8 is 8 points on the page.
  pango_cairo_context_set_resolution(pango_layout_get_context(l), 72);
  PangoFontDescription* c = pango_font_description_from_string("DejaVu Sans Mono 8");
  pango_layout_set_font_description(l, c);
  pango_font_description_free(c);
  pango_layout_set_width(l, static_cast<int>((kSzer - 2 * kMarg) * PANGO_SCALE));
  pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
  // A PDF drawn before may have left the surface at another size.
  cairo_pdf_surface_set_size(w.s, kSzer, kWys);
  int stron = 0;
  double y = kMarg;
  std::string linia;
  bool cos = false;
  while (std::getline(f, linia)) {
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (!g_utf8_validate(linia.data(), static_cast<gssize>(linia.size()), nullptr)) linia = DoUtf8(linia, StronaKodowa::CP1250);
    pango_layout_set_text(l, linia.empty() ? " " : linia.c_str(), -1);
    int pw = 0, ph = 0;
    pango_layout_get_size(l, &pw, &ph);
    double h = static_cast<double>(ph) / PANGO_SCALE;
    // Lines must end by y = 813.89. `cos` keeps a first line taller than the page from leaving a
    // blank page before it.
    if (y + h > kWys - kMarg && cos) {
      cairo_show_page(w.cr);
      ++stron;
      y = kMarg;
    }
    cairo_move_to(w.cr, kMarg, y);
    pango_cairo_show_layout(w.cr, l);
    y += h;
    cos = true;
  }
  // Ends the page still open, which the count adds as one; an empty file thus gives one blank
  // page.
  cairo_show_page(w.cr);
  g_object_unref(l);
  return stron + 1;
}

}  // namespace

int druk::silnik::ZlozPliki(const std::vector<std::string>& pliki, const std::string& tytul, const std::filesystem::path& wynik,
                            std::vector<std::string>& pominiete) {
  Powierzchnia w(wynik);
  if (cairo_surface_status(w.s) != CAIRO_STATUS_SUCCESS) throw BladWykonania("Nie można zapisać wydruku do pliku " + wynik.string() + ".");
  if (!tytul.empty()) cairo_pdf_surface_set_metadata(w.s, CAIRO_PDF_METADATA_TITLE, tytul.c_str());
  cairo_pdf_surface_set_metadata(w.s, CAIRO_PDF_METADATA_CREATOR, kTworcaWydrukow);
  int stron = 0;
  for (const auto& p : pliki) {
    std::filesystem::path f(p);
    std::error_code ec;
    int n = -1;
    // With `ec` a path that cannot be examined answers false instead of throwing, and `n` stays
    // -1.
    if (std::filesystem::is_regular_file(f, ec)) {
      switch (rodzaj(f)) {
        case Rodzaj::Pdf: n = stronyPdf(w, f); break;
        case Rodzaj::Obraz: n = stronaObrazu(w, f); break;
        case Rodzaj::Tekst: n = stronyTekstu(w, f); break;
        case Rodzaj::Inny: break;
      }
    }
    if (n < 0) pominiete.push_back(f.filename().string());
    else stron += n;
  }
  cairo_surface_finish(w.s);
  return stron;
}
