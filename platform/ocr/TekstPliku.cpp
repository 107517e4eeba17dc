// From a file to text. A PDF's own text layer is taken as it is; a page
// without one, and an image (a HEIC photo too), is rendered at 300 dpi in
// shades of grey, straightened, and read by tesseract with the Polish
// language data.
#include <dlfcn.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <leptonica/allheaders.h>
#include <poppler.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>
#include <zbar.h>

#include <algorithm>
#include <memory>

#include "SilnikOcr.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Tekst.h"

namespace {

constexpr double kDpi = 300.0;

using Szary = ocr::ObrazSzary;

// A letter (or a word) of a page and where it stands.
struct Znak {
  double x1, x2, yc, h;
  std::string z;
};

// A page's text rebuilt from where its pieces stand: gathered into lines by
// their height on the page and ordered left to right; a wide gap between two
// pieces becomes three spaces, so that cells and columns printed side by
// side stay apart, and a line that begins in the right part of the page
// begins with three spaces, so that a cell of the right column alone on its
// line is told from one of the left. `slowa`: the pieces are words, which
// always have a space between them.
std::string ulozTekst(std::vector<Znak> znaki, bool slowa) {
  if (znaki.empty()) return {};
  double lewy = znaki.front().x1, prawy = znaki.front().x2;
  for (const auto& z : znaki) {
    lewy = std::min(lewy, z.x1);
    prawy = std::max(prawy, z.x2);
  }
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
    if (l.front().x1 - lewy > 0.25 * (prawy - lewy)) linia = "   ";
    // A word's box is as high as its letters ("z" lower than "Ż"): words are measured by the line's tallest.
    double wysokosc = 0;
    for (const auto& z : l) wysokosc = std::max(wysokosc, z.h);
    for (size_t i = 0; i < l.size(); ++i) {
      if (i > 0) {
        const double przerwa = l[i].x1 - l[i - 1].x2;
        const bool spacja = l[i].z == " " || l[i - 1].z == " ";
        if (przerwa > 0.8 * (slowa ? wysokosc : l[i].h)) linia += "   ";
        else if (slowa || (przerwa > 0.2 * l[i].h && !spacja)) linia += " ";
      }
      linia += l[i].z;
    }
    w += linia + "\n";
  }
  return w;
}

// The engine spreads a page over OpenMP threads, which spin while they wait
// for one another: on a busy machine (and in the checked build) a page took
// minutes of processor time instead of a second or two. Each engine reads
// in its own thread alone, as the benchmark measures it: with no active
// parallel level its thread runs every parallel part itself. Set in the
// OpenMP library tesseract was loaded with (none when it was built
// without); nothing else of the program runs OpenMP.
void bezWatkowOpenMp() {
  for (const char* biblioteka : {"libgomp.so.1", "libomp.so.5"}) {
    void* omp = dlopen(biblioteka, RTLD_LAZY | RTLD_NOLOAD);
    if (!omp) continue;
    using Ustaw = void (*)(int);
    if (auto f = reinterpret_cast<Ustaw>(dlsym(omp, "omp_set_max_active_levels"))) f(0);
    dlclose(omp);
  }
}

// One engine a thread for the life of the program: loading the Polish data
// takes longer than reading a page.
tesseract::TessBaseAPI& tesseractWatku() {
  thread_local std::unique_ptr<tesseract::TessBaseAPI> api;
  if (!api) {
    bezWatkowOpenMp();
    auto a = std::make_unique<tesseract::TessBaseAPI>();
    if (a->Init(nullptr, "pol") != 0) throw BladWykonania("Brak danych języka polskiego dla rozpoznawania tekstu (tesseract-ocr-pol).");
    a->SetPageSegMode(tesseract::PSM_AUTO);
    api = std::move(a);
  }
  return *api;
}

// The page straightened by leptonica: a scan turned by a fraction of a
// degree puts the cells of one row of a table (a total and its gross) at
// heights too far apart to stay one line. Null when the picture cannot be
// made; the page as it is when no skew is found.
struct Obraz {
  PIX* p = nullptr;
  ~Obraz() { pixDestroy(&p); }
};
Obraz wyprostowany(const Szary& o) {
  Obraz w;
  PIX* p = pixCreate(o.szer, o.wys, 8);
  if (!p) return w;
  for (int y = 0; y < o.wys; ++y) {
    l_uint32* linia = pixGetData(p) + y * pixGetWpl(p);
    for (int x = 0; x < o.szer; ++x) SET_DATA_BYTE(linia, x, o.piksele[static_cast<size_t>(y) * o.szer + x]);
  }
  l_float32 kat = 0, pewnosc = 0;
  PIX* prosty = pixFindSkewAndDeskew(p, 2, &kat, &pewnosc);
  if (prosty) {
    pixDestroy(&p);
    p = prosty;
  }
  w.p = p;
  return w;
}

// A scan read by tesseract, its words laid out as a text layer's letters are.
std::string rozpoznaj(const Szary& o) {
  tesseract::TessBaseAPI& api = tesseractWatku();
  // What the engine learnt of earlier pages would change how it reads this one.
  api.ClearAdaptiveClassifier();
  const Obraz prosty = wyprostowany(o);
  if (prosty.p) api.SetImage(prosty.p);
  else api.SetImage(o.piksele.data(), o.szer, o.wys, 1, o.szer);
  api.SetSourceResolution(static_cast<int>(kDpi));
  std::vector<Znak> slowa;
  if (api.Recognize(nullptr) == 0) {
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (it) {
      do {
        std::unique_ptr<char[]> t(it->GetUTF8Text(tesseract::RIL_WORD));
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (!t || !it->BoundingBox(tesseract::RIL_WORD, &x1, &y1, &x2, &y2)) continue;
        std::string z = AllTrim(t.get());
        if (!z.empty()) slowa.push_back({double(x1), double(x2), (y1 + y2) / 2.0, double(y2 - y1), z});
      } while (it->Next(tesseract::RIL_WORD));
    }
  }
  api.Clear();
  return ulozTekst(std::move(slowa), true);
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
// side by side into one another.
std::string tekstStrony(PopplerPage* s) {
  gchar* t = poppler_page_get_text(s);
  PopplerRectangle* r = nullptr;
  guint n = 0;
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
  return ulozTekst(std::move(znaki), false);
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
    // The writer's new file (ZapisPliku): its owner removes it.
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
