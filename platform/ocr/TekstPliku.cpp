// From a file to text. A PDF's own text layer is taken as it is; a page
// without one, and an image (a HEIC photo too), is rendered at 300 dpi in
// shades of grey and read by tesseract with the Polish language data.
#include <cairo-pdf.h>
#include <cairo.h>
#include <leptonica/allheaders.h>
#include <poppler.h>
#include <tesseract/baseapi.h>
#include <zbar.h>

#include <algorithm>
#include <memory>

#include "SilnikOcr.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Tekst.h"

namespace {

constexpr double kDpi = 300.0;

using Szary = ocr::ObrazSzary;

// One engine a thread for the life of the program: loading the Polish data
// takes longer than reading a page.
tesseract::TessBaseAPI& tesseractWatku() {
  thread_local std::unique_ptr<tesseract::TessBaseAPI> api;
  if (!api) {
    auto a = std::make_unique<tesseract::TessBaseAPI>();
    if (a->Init(nullptr, "pol") != 0) throw BladWykonania("Brak danych języka polskiego dla rozpoznawania tekstu (tesseract-ocr-pol).");
    a->SetPageSegMode(tesseract::PSM_AUTO);
    api = std::move(a);
  }
  return *api;
}

std::string rozpoznaj(const Szary& o) {
  tesseract::TessBaseAPI& api = tesseractWatku();
  // What the engine learnt of earlier pages would change how it reads this one.
  api.ClearAdaptiveClassifier();
  api.SetImage(o.piksele.data(), o.szer, o.wys, 1, o.szer);
  api.SetSourceResolution(static_cast<int>(kDpi));
  std::unique_ptr<char[]> t(api.GetUTF8Text());
  api.Clear();
  return t ? std::string(t.get()) : std::string();
}

// The contents of the QR codes of a page.
std::vector<std::string> kodyQr(const Szary& o) {
  zbar::ImageScanner skaner;
  skaner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  skaner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::Image obraz(o.szer, o.wys, "Y800", o.piksele.data(), o.piksele.size());
  std::vector<std::string> w;
  if (skaner.scan(obraz) > 0)
    for (auto s = obraz.symbol_begin(); s != obraz.symbol_end(); ++s) w.push_back(s->get_data());
  obraz.set_data(nullptr, 0);
  return w;
}

Szary zCairo(cairo_surface_t* s) {
  cairo_surface_flush(s);
  Szary o;
  o.szer = cairo_image_surface_get_width(s);
  o.wys = cairo_image_surface_get_height(s);
  int krok = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  o.piksele.resize(static_cast<size_t>(o.szer) * o.wys);
  for (int y = 0; y < o.wys; ++y)
    for (int x = 0; x < o.szer; ++x) {
      uint32_t p = *reinterpret_cast<const uint32_t*>(d + y * krok + x * 4);
      unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      o.piksele[static_cast<size_t>(y) * o.szer + x] = static_cast<unsigned char>((r * 299 + g * 587 + b * 114) / 1000);
    }
  return o;
}

Szary stronaJakoObraz(PopplerPage* s) {
  double sz = 0, wy = 0;
  poppler_page_get_size(s, &sz, &wy);
  int w = static_cast<int>(sz * kDpi / 72.0), h = static_cast<int>(wy * kDpi / 72.0);
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(o);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, kDpi / 72.0, kDpi / 72.0);
  poppler_page_render_for_printing(s, cr);
  cairo_destroy(cr);
  Szary g = zCairo(o);
  cairo_surface_destroy(o);
  return g;
}

struct Pdf {
  PopplerDocument* d = nullptr;
  explicit Pdf(const std::filesystem::path& plik) {
    GError* blad = nullptr;
    gchar* uri = g_filename_to_uri(std::filesystem::absolute(plik).c_str(), nullptr, &blad);
    if (uri) d = poppler_document_new_from_file(uri, nullptr, &blad);
    g_free(uri);
    g_clear_error(&blad);
    if (!d) throw BladWykonania("Nie można otworzyć pliku PDF " + plik.filename().string() + ".");
  }
  ~Pdf() { g_object_unref(d); }
};

std::string rozszerzenie(const std::filesystem::path& p) { return Upper(p.extension().string()); }

}  // namespace

namespace ocr::silnik {

// A page's text rebuilt from where its letters stand: poppler's own order
// follows the drawing, which runs a table's cells and two parties printed
// side by side into one another. Letters are gathered into lines by their
// height on the page and ordered left to right; a wide gap between two
// letters becomes three spaces, so cells and columns stay apart.
std::string tekstStrony(PopplerPage* s) {
  gchar* t = poppler_page_get_text(s);
  PopplerRectangle* r = nullptr;
  guint n = 0;
  struct Znak {
    double x1, x2, yc, h;
    std::string z;
  };
  std::vector<Znak> znaki;
  if (t && poppler_page_get_text_layout(s, &r, &n)) {
    guint i = 0;
    for (const gchar* p = t; *p && i < n; p = g_utf8_next_char(p), ++i) {
      std::string z(p, g_utf8_next_char(p) - p);
      if (z == "\n" || z == "\r") continue;
      znaki.push_back({r[i].x1, r[i].x2, (r[i].y1 + r[i].y2) / 2, r[i].y2 - r[i].y1, z});
    }
  }
  g_free(r);
  g_free(t);
  std::stable_sort(znaki.begin(), znaki.end(), [](const Znak& a, const Znak& b) { return a.yc < b.yc; });
  std::vector<std::vector<Znak>> linie;
  for (auto& z : znaki) {
    if (linie.empty() || z.yc - linie.back().front().yc > 0.5 * std::max(z.h, linie.back().front().h)) linie.emplace_back();
    linie.back().push_back(z);
  }
  std::string w;
  for (auto& l : linie) {
    std::stable_sort(l.begin(), l.end(), [](const Znak& a, const Znak& b) { return a.x1 < b.x1; });
    std::string linia;
    for (size_t i = 0; i < l.size(); ++i) {
      if (i > 0) {
        double przerwa = l[i].x1 - l[i - 1].x2;
        bool spacja = l[i].z == " " || l[i - 1].z == " ";
        if (przerwa > 0.8 * l[i].h) linia += "   ";
        else if (przerwa > 0.2 * l[i].h && !spacja) linia += " ";
      }
      linia += l[i].z;
    }
    w += linia + "\n";
  }
  return w;
}

std::vector<std::string> TekstPdf(const std::filesystem::path& plik) {
  Pdf pdf(plik);
  std::vector<std::string> w;
  for (int i = 0, n = poppler_document_get_n_pages(pdf.d); i < n; ++i) {
    PopplerPage* s = poppler_document_get_page(pdf.d, i);
    w.push_back(tekstStrony(s));
    g_object_unref(s);
  }
  return w;
}

void ZapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony, const std::filesystem::path& cel) {
  Pdf pdf(z);
  // Drawn again page by page onto a PDF surface: text and vectors stay as they were.
  cairo_surface_t* o = cairo_pdf_surface_create(cel.c_str(), 595, 842);
  for (size_t i : strony) {
    PopplerPage* s = poppler_document_get_page(pdf.d, static_cast<int>(i));
    if (!s) continue;
    double sz = 0, wy = 0;
    poppler_page_get_size(s, &sz, &wy);
    cairo_pdf_surface_set_size(o, sz, wy);
    cairo_t* cr = cairo_create(o);
    poppler_page_render_for_printing(s, cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    g_object_unref(s);
  }
  cairo_surface_finish(o);
  const bool ok = cairo_surface_status(o) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(o);
  if (!ok) {
    std::error_code ec;
    std::filesystem::remove(cel, ec);
    throw BladWykonania("Nie można zapisać pliku " + cel.string() + ".");
  }
}

bool OdczytObrazowGotowy() {
  try {
    tesseractWatku();
    return true;
  } catch (const BladWykonania&) {
    return false;
  }
}

TrescPliku CzytajPlik(const std::filesystem::path& plik, const std::function<bool(const std::vector<std::string>&)>& znany) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(plik, ec)) throw BladWykonania("Nie ma pliku " + plik.string() + ".");
  const std::string r = rozszerzenie(plik);
  TrescPliku w;
  auto kody = [&](const Szary& o, size_t strona) {
    for (auto& k : kodyQr(o)) {
      w.kodyQr.push_back(k);
      w.stronyKodow.push_back(strona);
    }
  };
  if (r == ".PDF") {
    w.strony = TekstPdf(plik);
    Pdf pdf(plik);
    // Every page is looked at for its codes; one without a text layer of its own is a scan, read as an image.
    for (size_t i = 0; i < w.strony.size(); ++i) {
      PopplerPage* s = poppler_document_get_page(pdf.d, static_cast<int>(i));
      Szary o = stronaJakoObraz(s);
      g_object_unref(s);
      kody(o, i);
      if (AllTrim(w.strony[i]).empty() && !(znany && znany(w.kodyQr))) w.strony[i] = rozpoznaj(o);
    }
    return w;
  }
  auto obraz = [&](const Szary& o) {
    kody(o, 0);
    w.strony.push_back(znany && znany(w.kodyQr) ? std::string() : rozpoznaj(o));
    return w;
  };
  if (r == ".HEIC" || r == ".HEIF") return obraz(CzytajHeic(plik));
  if (r == ".PNG" || r == ".JPG" || r == ".JPEG" || r == ".BMP") {
    PIX* p = pixRead(plik.c_str());
    if (!p) throw BladWykonania("Nie można odczytać obrazu " + plik.filename().string() + ".");
    PIX* g = pixConvertTo8(p, 0);
    pixDestroy(&p);
    if (!g) throw BladWykonania("Nie można odczytać obrazu " + plik.filename().string() + ".");
    Szary o;
    o.szer = pixGetWidth(g);
    o.wys = pixGetHeight(g);
    o.piksele.resize(static_cast<size_t>(o.szer) * o.wys);
    for (int y = 0; y < o.wys; ++y) {
      l_uint32* linia = pixGetData(g) + y * pixGetWpl(g);
      for (int x = 0; x < o.szer; ++x) o.piksele[static_cast<size_t>(y) * o.szer + x] = static_cast<unsigned char>(GET_DATA_BYTE(linia, x));
    }
    pixDestroy(&g);
    return obraz(o);
  }
  throw BladWykonania("Pliku " + plik.filename().string() + " nie można odczytać przez OCR – obsługiwane są pliki PDF, PNG, JPG, BMP i HEIC.");
}

}  // namespace ocr::silnik
