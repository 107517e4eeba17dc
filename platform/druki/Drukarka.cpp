#include "Drukarka.h"

#include <cairo-pdf.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <poppler.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "Druki.h"
#include "Formularze.h"
#include "platform/Funkcje.h"

std::string KwotaDoDruku(const Liczba& kwota, int miejsca) {
  const Liczba k = kwota.zaokraglij(miejsca).zeSkala(miejsca);
  const bool ujemna = k.znak() < 0;
  // Set from the last digit back, in one buffer: a year's book prints millions of amounts.
  uint64_t m = ujemna ? 0 - static_cast<uint64_t>(k.mantysa()) : static_cast<uint64_t>(k.mantysa());
  std::string w;
  w.reserve(32 + static_cast<size_t>(std::max(miejsca, 0)));
  for (int i = 0; i < miejsca; ++i, m /= 10) w += static_cast<char>('0' + m % 10);
  if (miejsca > 0) w += ',';
  for (int i = 0; i == 0 || m > 0; ++i, m /= 10) {
    if (i > 0 && i % 3 == 0) w += ' ';
    w += static_cast<char>('0' + m % 10);
  }
  if (ujemna) w += '-';
  std::reverse(w.begin(), w.end());
  return w;
}

namespace {
const std::array<const char*, 20> kJednosci = {"zero",      "jeden",      "dwa",          "trzy",        "cztery",
                                               "pięć",      "sześć",      "siedem",       "osiem",       "dziewięć",
                                               "dziesięć",  "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
                                               "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
const std::array<const char*, 10> kDziesiatki = {"",           "",             "dwadzieścia",  "trzydzieści",   "czterdzieści",
                                                 "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"};
const std::array<const char*, 10> kSetki = {"",         "sto",       "dwieście",  "trzysta",   "czterysta",
                                            "pięćset",  "sześćset",  "siedemset", "osiemset",  "dziewięćset"};

// Polish plural: one, few (2–4 except 12–14), many.
const char* odmiana(int64_t n, const char* jeden, const char* kilka, const char* wiele) {
  if (n == 1) return jeden;
  int64_t j = n % 10, d = n % 100;
  if (j >= 2 && j <= 4 && (d < 12 || d > 14)) return kilka;
  return wiele;
}

void dopisz(std::string& w, const std::string& s) {
  if (s.empty()) return;
  if (!w.empty()) w += ' ';
  w += s;
}

std::string trzyCyfry(int n) {
  std::string w;
  if (n / 100) dopisz(w, kSetki[n / 100]);
  int r = n % 100;
  if (r >= 20) {
    dopisz(w, kDziesiatki[r / 10]);
    if (r % 10) dopisz(w, kJednosci[r % 10]);
  } else if (r > 0) {
    dopisz(w, kJednosci[r]);
  }
  return w;
}
}  // namespace

std::string LiczbaSlownie(int64_t n) {
  if (n == 0) return kJednosci[0];
  if (n < 0) return "minus " + LiczbaSlownie(-n);
  struct Rzad {
    int64_t wartosc;
    const char *jeden, *kilka, *wiele;
  };
  static const Rzad rzedy[] = {{1000000000000000000LL, "trylion", "tryliony", "trylionów"},
                               {1000000000000000LL, "biliard", "biliardy", "biliardów"},
                               {1000000000000LL, "bilion", "biliony", "bilionów"},
                               {1000000000LL, "miliard", "miliardy", "miliardów"},
                               {1000000LL, "milion", "miliony", "milionów"},
                               {1000LL, "tysiąc", "tysiące", "tysięcy"}};
  std::string w;
  for (const auto& r : rzedy) {
    int64_t ile = n / r.wartosc;
    n %= r.wartosc;
    if (ile == 0) continue;
    dopisz(w, trzyCyfry(static_cast<int>(ile)));
    dopisz(w, odmiana(ile, r.jeden, r.kilka, r.wiele));
  }
  dopisz(w, trzyCyfry(static_cast<int>(n)));
  return w;
}

std::string KwotaSlownie(const Liczba& kwota) {
  Liczba k = kwota.zaokraglij(2).zeSkala(2);
  bool ujemna = k.znak() < 0;
  int64_t grosze = ujemna ? -k.mantysa() : k.mantysa();
  int64_t zlote = grosze / 100;
  grosze %= 100;
  std::string w = ujemna ? "minus " : "";
  w += LiczbaSlownie(zlote) + " " + odmiana(zlote, "złoty", "złote", "złotych");
  w += " " + std::string(grosze < 10 ? "0" : "") + std::to_string(grosze) + "/100";
  return w;
}

namespace {
enum class Rodzaj { Pdf, Obraz, Tekst, Inny };
Rodzaj rodzaj(const std::filesystem::path& p) {
  std::string r = WielkieAscii(p.extension().string());
  if (r == ".PDF") return Rodzaj::Pdf;
  if (r == ".PNG") return Rodzaj::Obraz;
  if (r == ".TXT" || r == ".CSV" || r == ".XML" || r == ".INI") return Rodzaj::Tekst;
  return Rodzaj::Inny;
}

constexpr double kSzer = 595.276, kWys = 841.89, kMarg = 28;

struct Powierzchnia {
  cairo_surface_t* s;
  cairo_t* cr;
  explicit Powierzchnia(const std::filesystem::path& p) : s(cairo_pdf_surface_create(p.c_str(), kSzer, kWys)), cr(cairo_create(s)) {}
  ~Powierzchnia() {
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
};

int stronyPdf(Powierzchnia& w, const std::filesystem::path& plik) {
  GError* blad = nullptr;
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
  if (cairo_surface_status(o) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(o);
    return -1;
  }
  double ow = cairo_image_surface_get_width(o), oh = cairo_image_surface_get_height(o);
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
  std::ifstream f(plik, std::ios::binary);
  if (!f) return -1;
  PangoLayout* l = pango_cairo_create_layout(w.cr);
  pango_cairo_context_set_resolution(pango_layout_get_context(l), 72);
  PangoFontDescription* c = pango_font_description_from_string("DejaVu Sans Mono 8");
  pango_layout_set_font_description(l, c);
  pango_font_description_free(c);
  pango_layout_set_width(l, static_cast<int>((kSzer - 2 * kMarg) * PANGO_SCALE));
  pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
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
  cairo_show_page(w.cr);
  g_object_unref(l);
  return stron + 1;
}

// The listed files, one after another, as one PDF under the title.
int zlozPliki(const ZadanieDruku& z, const std::filesystem::path& wynik) {
  std::vector<std::string> pliki;
  if (!z.dane.empty() && z.dane[0].jestTablica())
    for (const auto& p : z.dane[0].tablica())
      if (p.jestTekst()) pliki.push_back(p.tekst());
  std::string tytul = druk::argument(z, 1);
  Powierzchnia w(wynik);
  if (cairo_surface_status(w.s) != CAIRO_STATUS_SUCCESS) throw BladWykonania("Nie można zapisać wydruku do pliku " + wynik.string() + ".");
  if (!tytul.empty()) cairo_pdf_surface_set_metadata(w.s, CAIRO_PDF_METADATA_TITLE, tytul.c_str());
  int stron = 0;
  std::vector<std::string> pominiete;
  for (const auto& p : pliki) {
    std::filesystem::path f(p);
    std::error_code ec;
    int n = -1;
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
  if (!pominiete.empty()) {
    std::string lista;
    for (const auto& p : pominiete) lista += (lista.empty() ? "" : ", ") + p;
    Powiadomienie("Nie można wydrukować plików: " + lista + ". Drukowane są pliki PDF, PNG i tekstowe.");
  }
  if (stron == 0) {
    std::error_code ec;
    std::filesystem::remove(wynik, ec);
    throw BladWykonania("żaden z plików nie nadaje się do wydruku");
  }
  return stron;
}
RejestracjaFormularza rPliki("DRUKUJPLIKI", zlozPliki);
}  // namespace

bool DRUKUJPLIKI(const std::vector<std::string>& pliki, const std::string& tytul) {
  if (pliki.empty()) return false;
  Tablica t;
  for (const auto& p : pliki) t.push_back(Wartosc(p));
  const Wartosc a[] = {Wartosc(std::move(t)), Wartosc(tytul)};
  Druki::drukuj("DRUKUJPLIKI", a, Druki::Wiersze::Brak);
  return true;
}

namespace {
const char* kModul = "Drukarka";
RejestracjaFunkcji f1("KwotaSlownie", kModul, [](Argumenty a) -> Wartosc { return Wartosc(KwotaSlownie(arg(a, 0).liczbaLub(Liczba()))); });
RejestracjaFunkcji f2("DRUKUJPLIKI", kModul, [](Argumenty a) -> Wartosc {
  std::vector<std::string> pliki;
  if (arg(a, 0).jestTablica())
    for (const auto& p : arg(a, 0).tablica())
      if (p.jestTekst()) pliki.push_back(p.tekst());
  return Wartosc(DRUKUJPLIKI(pliki, arg(a, 1).tekstLub("")));
});
}  // namespace
