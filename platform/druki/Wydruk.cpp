#include "Wydruk.h"

#include <cairo-pdf.h>
#include <hyphen.h>
#include <pango/pangocairo.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Drukarka.h"
#include "KodQr.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"

NaglowekFirmy NaglowekFirmy::biezacy() {
  NaglowekFirmy n;
  try {
    if (auto f = Host().obiekt("oFirma")) {
      if (f->rozumie("NAZWA")) n.nazwa = AllTrim(f->wyslij("NAZWA").tekstLub(""));
      if (f->rozumie("NIP")) n.nip = AllTrim(f->wyslij("NIP").tekstLub(""));
    }
  } catch (const std::exception&) {
    // No company open: the printout goes without its name.
  }
  return n;
}

namespace {
constexpr double kA4Szer = 595.276, kA4Wys = 841.89, kMargines = 28;

struct Czcionka {
  PangoFontDescription* d;
  Czcionka(const char* opis) : d(pango_font_description_from_string(opis)) {}
  ~Czcionka() { pango_font_description_free(d); }
  Czcionka(const Czcionka&) = delete;
  Czcionka& operator=(const Czcionka&) = delete;
};

std::string jednaLinia(std::string t) {
  std::replace(t.begin(), t.end(), '\n', ' ');
  std::replace(t.begin(), t.end(), '\r', ' ');
  std::replace(t.begin(), t.end(), '\t', ' ');
  return t;
}

// The table text of a page, in reading order whatever its font: a viewer's
// search and copy read the PDF's text in the order it was written, so a word
// goes out whole, its Polish letters in place. A cell's first line joins the
// page at once, its further lines wait for the row's end (`koniecWiersza`),
// so that the row goes out baseline by baseline and one text position serves
// many cells.
// Glyphs of characters the font gives a glyph of their own (`wlasny`) go out
// without their text: the PDF reads them back through the font's own map,
// and cairo need not check and compare the text of each. Others keep their
// text beside them.
class TekstStrony {
 public:
  struct Bufor {
    struct Odcinek {
      cairo_scaled_font_t* czcionka;
      size_t glif, bajt, klaster;  // where its glyphs, and their text and clusters when it keeps them, start
      bool zTekstem;
    };
    std::vector<cairo_glyph_t> glify;
    std::string tekst;
    std::vector<cairo_text_cluster_t> klastry;
    std::vector<Odcinek> odcinki;
    void dodaj(cairo_scaled_font_t* f, unsigned long indeks, double x, double y, const char* t, size_t bajtow, bool wlasny) {
      if (odcinki.empty() || odcinki.back().czcionka != f || odcinki.back().zTekstem == wlasny)
        odcinki.push_back({f, glify.size(), tekst.size(), klastry.size(), !wlasny});
      glify.push_back({indeks, x, y});
      if (!wlasny) {
        tekst.append(t, bajtow);
        klastry.push_back({static_cast<int>(bajtow), 1});
      }
    }
    void dolacz(Bufor& b) {
      for (const auto& o : b.odcinki)
        if (odcinki.empty() || odcinki.back().czcionka != o.czcionka || odcinki.back().zTekstem != o.zTekstem)
          odcinki.push_back({o.czcionka, glify.size() + o.glif, tekst.size() + o.bajt, klastry.size() + o.klaster, o.zTekstem});
      glify.insert(glify.end(), b.glify.begin(), b.glify.end());
      tekst += b.tekst;
      klastry.insert(klastry.end(), b.klastry.begin(), b.klastry.end());
      b.wyczysc();
    }
    void wyczysc() {
      glify.clear();
      tekst.clear();
      klastry.clear();
      odcinki.clear();
    }
  };

  // The page's stream (0) or the current row's further line `n`.
  Bufor& linia(size_t n) {
    if (n == 0) return strona_;
    if (dalsze_.size() < n) dalsze_.resize(n);
    return dalsze_[n - 1];
  }
  void koniecWiersza() {
    for (auto& d : dalsze_)
      if (!d.glify.empty()) strona_.dolacz(d);
  }
  // What the page has so far, before anything drawn another way.
  void wyslij(cairo_t* cr) {
    auto& b = strona_;
    for (size_t i = 0; i < b.odcinki.size(); ++i) {
      const auto& o = b.odcinki[i];
      const size_t glifKoniec = i + 1 < b.odcinki.size() ? b.odcinki[i + 1].glif : b.glify.size();
      const size_t bajtKoniec = i + 1 < b.odcinki.size() ? b.odcinki[i + 1].bajt : b.tekst.size();
      const int glifow = static_cast<int>(glifKoniec - o.glif);
      cairo_set_scaled_font(cr, o.czcionka);
      // One glyph per character: the clusters run alongside the glyphs.
      if (o.zTekstem)
        cairo_show_text_glyphs(cr, b.tekst.data() + o.bajt, static_cast<int>(bajtKoniec - o.bajt), b.glify.data() + o.glif, glifow,
                               b.klastry.data() + o.klaster, glifow, static_cast<cairo_text_cluster_flags_t>(0));
      else
        cairo_show_glyphs(cr, b.glify.data() + o.glif, glifow);
    }
    b.wyczysc();
  }

 private:
  Bufor strona_;                 // the page's glyphs in the order they go out
  std::vector<Bufor> dalsze_;    // the current row's second and third lines
};

// A table's cells are set without pango: a book of a year has millions of
// them, and shaping each one anew costs more than the rest of the printout.
// The font's glyph and advance are looked up once per character, a cell's
// text is broken into lines at spaces (inside a word only where the word
// alone is wider than the cell, as pango breaks it), and the glyphs join the
// page's text stream. A text with a character the font lacks is left to
// pango, which finds another font for it.
class Pismo {
  struct Glif;

 public:
  struct Linia {
    size_t od, dokad;  // characters [od, dokad)
    double szer;       // with the ellipsis
    bool wielokropek;
  };
  struct Znak {
    const Glif* glif;
    double szer;
    char32_t kod;
    size_t bajt, bajtow;
  };
  // A text broken into lines, kept from its measure to its drawing while the
  // text it points into lives.
  struct Zlamany {
    std::vector<Znak> znaki;
    const char* tekst = nullptr;
    std::vector<Linia> linie;
    bool gotowy = false;  // false: the font lacks a character, pango sets it
  };

  Pismo(PangoContext* ctx, const PangoFontDescription* d, TekstStrony& strona) : strona_(strona) {
    font_ = pango_font_map_load_font(pango_context_get_font_map(ctx), ctx, d);
    if (font_ && PANGO_IS_CAIRO_FONT(font_)) sf_ = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
    if (sf_ && cairo_scaled_font_status(sf_) != CAIRO_STATUS_SUCCESS) sf_ = nullptr;
    // A line's height and baseline as pango sets them, so both kinds of text line up.
    PangoLayout* l = pango_layout_new(ctx);
    pango_layout_set_font_description(l, d);
    pango_layout_set_text(l, "Ąg", -1);
    int pw = 0, ph = 0;
    pango_layout_get_size(l, &pw, &ph);
    wysokosc_ = static_cast<double>(ph) / PANGO_SCALE;
    linia_ = pango_layout_get_baseline(l) / static_cast<double>(PANGO_SCALE);
    g_object_unref(l);
    wielokropek_ = glif(0x2026);
  }
  ~Pismo() {
    for (auto& [k, f] : scisniete_) cairo_scaled_font_destroy(f);
    if (font_) g_object_unref(font_);
  }
  Pismo(const Pismo&) = delete;
  Pismo& operator=(const Pismo&) = delete;

  double wysokoscLinii() const { return wysokosc_; }

  // Breaks `t` into at most `linii` lines no wider than `w`; text left over
  // ends the last line with an ellipsis. False when the font lacks a character.
  bool zlam(std::string_view t, double w, int linii, Zlamany& o) {
    auto& wyj = o.linie;
    wyj.clear();
    o.gotowy = rozloz(t, o) && wielokropek_;
    if (!o.gotowy) return false;
    const auto& z_ = o.znaki;
    const size_t n = z_.size();
    size_t i = 0;
    while (i < n && static_cast<int>(wyj.size()) < linii) {
      const size_t start = i;
      if (static_cast<int>(wyj.size()) == linii - 1) {
        // The last line takes the rest, cut short with an ellipsis when it is too wide.
        double reszta = 0;
        for (size_t k = start; k < n; ++k) reszta += z_[k].szer;
        if (reszta <= w) {
          wyj.push_back({start, n, reszta, false});
          return true;
        }
        double s = 0;
        size_t k = start;
        while (k < n && s + z_[k].szer + wielokropek_->szer <= w) s += z_[k++].szer;
        while (k > start && z_[k - 1].kod == ' ') s -= z_[--k].szer;
        wyj.push_back({start, k, s + wielokropek_->szer, true});
        return true;
      }
      double s = 0, sPrzerwy = 0;
      size_t j = start, koniecPrzerwy = 0, dalejPrzerwy = 0;
      bool przerwa = false;
      for (; j < n; ++j) {
        const double a = z_[j].szer;
        if (s + a > w && j > start && z_[j].kod != ' ') break;
        if (z_[j].kod == ' ') {
          przerwa = true, koniecPrzerwy = j, sPrzerwy = s, dalejPrzerwy = j + 1;
        } else if (z_[j].kod == '-' && j > start && j + 1 < n && z_[j + 1].kod != ' ' && !(z_[j + 1].kod >= '0' && z_[j + 1].kod <= '9')) {
          // After a hyphen, but not before a digit: "FV-12", "2026-03" stay whole.
          przerwa = true, koniecPrzerwy = j + 1, sPrzerwy = s + a, dalejPrzerwy = j + 1;
        }
        s += a;
      }
      if (j == n) {
        wyj.push_back({start, n, s, false});
        return true;
      }
      if (przerwa) {
        // Trailing spaces take no room at a line's end.
        size_t k = koniecPrzerwy;
        while (k > start && z_[k - 1].kod == ' ') sPrzerwy -= z_[--k].szer;
        wyj.push_back({start, k, sPrzerwy, false});
        i = dalejPrzerwy;
      } else {
        wyj.push_back({start, j, s, false});
        i = j;
      }
      while (i < n && z_[i].kod == ' ') ++i;
    }
    return true;
  }

  // Whether `t` fits `w` on one line, as `zlam` would set it: none when the
  // font lacks a character. Counting the pages asks it of every cell, and
  // most fit.
  std::optional<bool> miesciSie(std::string_view t, double w) {
    if (!sf_ || !wielokropek_) return std::nullopt;
    double s = 0;
    for (size_t i = 0; i < t.size();) {
      const auto b = static_cast<unsigned char>(t[i]);
      char32_t c = b;
      size_t n = 1;
      if (b >= 0x80) {
        n = (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return std::nullopt;
        c = n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n; ++k) {
          const auto d = static_cast<unsigned char>(t[i + k]);
          if ((d & 0xC0) != 0x80) return std::nullopt;
          c = (c << 6) | (d & 0x3F);
        }
      }
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
      const Glif* g = glif(c);
      if (!g) return std::nullopt;
      s += g->szer;
      i += n;
    }
    return s <= w;
  }

  // The width of one line of text; none when the font lacks a character.
  std::optional<double> szerokosc(std::string_view t) {
    if (!rozloz(t, jeden_)) return std::nullopt;
    double s = 0;
    for (const auto& z : jeden_.znaki) s += z.szer;
    return s;
  }

  // Sets the lines `zlam` gave for the text it was last given (or the one
  // line `szerokosc` measured) with their tops at `y`, within [x, x + w].
  void dodaj(double x, double y, double w, Wyrownanie a, const Zlamany& o) {
    const auto& linie = o.linie;
    double yl = y + linia_;
    for (size_t n = 0; n < linie.size(); ++n) {
      const Linia& l = linie[n];
      auto& b = strona_.linia(n);
      double xl = a == Wyrownanie::Prawo ? x + w - l.szer : a == Wyrownanie::Srodek ? x + (w - l.szer) / 2 : x;
      for (size_t k = l.od; k < l.dokad; ++k) {
        const Znak& z = o.znaki[k];
        b.dodaj(sf_, z.glif->indeks, xl, yl, o.tekst + z.bajt, z.bajtow, z.glif->wlasny);
        xl += z.szer;
      }
      if (l.wielokropek) b.dodaj(sf_, wielokropek_->indeks, xl, yl, "\u2026", 3, wielokropek_->wlasny);
      yl += wysokosc_;
    }
  }
  // Sets the one line `szerokosc` measured last.
  void dodajLinie(double x, double y, double w, Wyrownanie a) {
    double s = 0;
    for (const auto& z : jeden_.znaki) s += z.szer;
    jeden_.linie.assign(1, Linia{0, jeden_.znaki.size(), s, false});
    dodaj(x, y, w, a, jeden_);
  }
  // Sets the one line `szerokosc` measured last as `s` wide, wider than `w`,
  // condensed to fit it, right-aligned: the font narrowed in steps of 1/64.
  void dodajLinieScisnieta(double x, double y, double w, double s) {
    const int k = std::max(8, static_cast<int>(std::floor(w / s * 64)));
    const double f = k / 64.0;
    cairo_scaled_font_t* sf = scisniety(k);
    auto& b = strona_.linia(0);
    double xl = x + w - s * f;
    for (const auto& z : jeden_.znaki) {
      b.dodaj(sf, z.glif->indeks, xl, y + linia_, jeden_.tekst + z.bajt, z.bajtow, z.glif->wlasny);
      xl += z.szer * f;
    }
  }

 private:
  struct Glif {
    unsigned long indeks;
    double szer;
    bool wlasny;  // the font maps no other character of the text a table prints to it
  };
  // ASCII, the Western and Polish letters and the ellipsis, each the first
  // character the font maps to its glyph (a no-break space shares the
  // space's glyph, an apostrophe may share a quote's, and so on: other
  // characters keep their text).
  static bool wlasnyGlif(char32_t c) {
    static constexpr char32_t polskie[] = {0x104, 0x105, 0x106, 0x107, 0x118, 0x119, 0x141, 0x142,
                                           0x143, 0x144, 0x15A, 0x15B, 0x179, 0x17A, 0x17B, 0x17C};
    return (c >= 0x20 && c < 0x7F) || (c >= 0xC0 && c <= 0xFF && c != 0xD7 && c != 0xF7) || c == 0x2026 ||
           std::find(std::begin(polskie), std::end(polskie), c) != std::end(polskie);
  }

  // The glyph of a character; none when the font lacks it.
  const Glif* glif(char32_t c) {
    if (!sf_) return nullptr;
    // Latin letters, Polish ones among them, are looked up in a table: a
    // year's book asks for tens of millions of them.
    if (c < kBliskie) {
      if (!bliskie_[c]) bliskie_[c] = szukaj(c);
      return bliskie_[c]->szer < 0 ? nullptr : bliskie_[c];
    }
    const Glif* g = szukaj(c);
    return g->szer < 0 ? nullptr : g;
  }
  // The glyph of a character as found once (an advance below zero: the font lacks it).
  const Glif* szukaj(char32_t c) {
    auto [it, nowy] = znane_.try_emplace(c);
    if (nowy) {
      char u[4];
      int n = 0;
      if (c < 0x80) u[n++] = static_cast<char>(c);
      else if (c < 0x800) u[n++] = static_cast<char>(0xC0 | (c >> 6)), u[n++] = static_cast<char>(0x80 | (c & 0x3F));
      else if (c < 0x10000)
        u[n++] = static_cast<char>(0xE0 | (c >> 12)), u[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), u[n++] = static_cast<char>(0x80 | (c & 0x3F));
      else
        u[n++] = static_cast<char>(0xF0 | (c >> 18)), u[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
        u[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F)), u[n++] = static_cast<char>(0x80 | (c & 0x3F));
      cairo_glyph_t* g = nullptr;
      int ile = 0;
      if (cairo_scaled_font_text_to_glyphs(sf_, 0, 0, u, n, &g, &ile, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS && ile == 1 &&
          g[0].index != 0) {
        cairo_text_extents_t e;
        cairo_scaled_font_glyph_extents(sf_, g, 1, &e);
        it->second = Glif{g[0].index, e.x_advance, wlasnyGlif(c)};
      } else {
        it->second = Glif{0, -1, false};
      }
      cairo_glyph_free(g);
    }
    return &it->second;
  }

  // The characters of `t` with their glyphs; false when one is missing or the text is not UTF-8.
  bool rozloz(std::string_view t, Zlamany& o) {
    auto& z_ = o.znaki;
    z_.clear();
    o.tekst = t.data();
    for (size_t i = 0; i < t.size();) {
      const auto b = static_cast<unsigned char>(t[i]);
      size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
      if (n == 0 || i + n > t.size()) return false;
      char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
      for (size_t k = 1; k < n; ++k) {
        const auto d = static_cast<unsigned char>(t[i + k]);
        if ((d & 0xC0) != 0x80) return false;
        c = (c << 6) | (d & 0x3F);
      }
      // Line breaks and tabs of a one-line cell read as spaces.
      if (c == '\n' || c == '\r' || c == '\t') c = ' ';
      const Glif* g = glif(c);
      if (!g) return false;
      z_.push_back({g, g->szer, c, i, n});
      i += n;
    }
    return true;
  }

  cairo_scaled_font_t* scisniety(int k) {
    auto [it, nowy] = scisniete_.try_emplace(k, nullptr);
    if (nowy) {
      cairo_matrix_t fm, ctm;
      cairo_scaled_font_get_font_matrix(sf_, &fm);
      cairo_scaled_font_get_ctm(sf_, &ctm);
      cairo_matrix_scale(&fm, k / 64.0, 1);
      cairo_font_options_t* o = cairo_font_options_create();
      cairo_scaled_font_get_font_options(sf_, o);
      it->second = cairo_scaled_font_create(cairo_scaled_font_get_font_face(sf_), &fm, &ctm, o);
      cairo_font_options_destroy(o);
    }
    return it->second;
  }

  PangoFont* font_ = nullptr;
  cairo_scaled_font_t* sf_ = nullptr;
  double wysokosc_ = 0, linia_ = 0;
  const Glif* wielokropek_ = nullptr;
  std::unordered_map<char32_t, Glif> znane_;  // a node's address stays while others are added
  static constexpr char32_t kBliskie = 0x250;
  std::array<const Glif*, kBliskie> bliskie_{};
  std::map<int, cairo_scaled_font_t*> scisniete_;  // the font narrowed to k/64 of its width
  Zlamany jeden_;  // the line `szerokosc` measured
  TekstStrony& strona_;
};

// Polish hyphenation patterns (Debian's hyphen-pl), loaded once; none when
// the dictionary is not installed, and captions then wrap as pango wraps them.
HyphenDict* slownikPodzialu() {
  static HyphenDict* d = [] {
    const char* plik = "/usr/share/hyphen/hyph_pl_PL.dic";
    return ::access(plik, R_OK) == 0 ? hnj_hyphen_load(plik) : nullptr;
  }();
  return d;
}

// A column caption's words that do not fit the column alone get soft hyphens
// where Polish divides them, so the caption wraps between words and divides
// only such a word, at a syllable ("gospodar-czego", not "gospodarcz-ego").
std::string podzielone(const std::string& naglowek, double w, Pismo& p) {
  HyphenDict* d = slownikPodzialu();
  if (!d) return naglowek;
  std::string wyj;
  size_t i = 0;
  while (i < naglowek.size()) {
    size_t j = naglowek.find_first_of(" \r\n", i);
    if (j == std::string::npos) j = naglowek.size();
    const std::string slowo = naglowek.substr(i, j - i);
    auto s = p.szerokosc(slowo);
    gsize n = 0;
    gchar* male = s && *s > w ? g_utf8_strdown(slowo.c_str(), -1) : nullptr;
    gchar* latin2 = male ? g_convert(male, -1, "ISO-8859-2", "UTF-8", nullptr, &n, nullptr) : nullptr;
    // One byte per character in ISO-8859-2, as in the caption's characters.
    if (latin2 && static_cast<glong>(n) == g_utf8_strlen(slowo.c_str(), -1) && n > 4) {
      std::vector<char> kreski(n + 5, '0');
      char** rep = nullptr;
      int* pos = nullptr;
      int* cut = nullptr;
      hnj_hyphen_hyphenate2(d, latin2, static_cast<int>(n), kreski.data(), nullptr, &rep, &pos, &cut);
      if (rep) {
        for (gsize k = 0; k < n; ++k) free(rep[k]);
        free(rep);
      }
      free(pos);
      free(cut);
      const char* z = slowo.c_str();
      for (gsize k = 0; k < n; ++k) {
        const char* nast = g_utf8_next_char(z);
        wyj.append(z, nast);
        // Two letters at least on each side of a division.
        if ((kreski[k] & 1) && k >= 1 && k + 3 <= n) wyj += "\u00AD";
        z = nast;
      }
    } else {
      wyj += slowo;
    }
    g_free(latin2);
    g_free(male);
    if (j < naglowek.size()) wyj += naglowek[j];
    i = j + 1;
  }
  return wyj;
}

// Lays the printout out page by page; with no cairo context it only counts the pages.
class Uklad {
 public:
  Uklad(const OpisWydruku& o, const NaglowekFirmy& f, cairo_t* cr, int stron)
      : o_(o), f_(f), cr_(cr), stron_(stron),
        tabela_(o.poziomo ? "DejaVu Sans 6" : "DejaVu Sans 7.5"),
        tabelaB_(o.poziomo ? "DejaVu Sans Bold 6" : "DejaVu Sans Bold 7.5"),
        tekst_("DejaVu Sans 9"), tekstB_("DejaVu Sans Bold 9"), tytul_("DejaVu Sans Bold 12"), stopka_("DejaVu Sans 7") {
    szer_ = o.poziomo ? kA4Wys : kA4Szer;
    wys_ = o.poziomo ? kA4Szer : kA4Wys;
    auto* mapa = pango_cairo_font_map_get_default();
    ctx_ = pango_font_map_create_context(mapa);
    pango_cairo_context_set_resolution(ctx_, 72);
    auto* opcje = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(opcje, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(opcje, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(ctx_, opcje);
    cairo_font_options_destroy(opcje);
    lay_ = pango_layout_new(ctx_);
    wiersz_ = wysokosc("Ąg", tabela_, 1000, false) + 3;
    komorka_ = std::make_unique<Pismo>(ctx_, tabela_.d, tekstStrony_);
    komorkaB_ = std::make_unique<Pismo>(ctx_, tabelaB_.d, tekstStrony_);
  }
  ~Uklad() {
    uklady_.clear();
    komorka_.reset();
    komorkaB_.reset();
    stopkaPismo_.reset();
    g_object_unref(lay_);
    g_object_unref(ctx_);
  }

  int rozloz() {
    nowaStrona();
    for (const auto& s : o_.sekcje) {
      for (const auto& l : s.linie) linia(l);
      if (!s.kodyQr.empty()) kody(s.kodyQr);
      if (!s.kolumny.empty()) tabela(s);
      y_ += 6;
    }
    zakonczStrone();
    return strona_;
  }

 private:
  double wysokosc(const std::string& t, const Czcionka& c, double w, bool linia) {
    ustaw(t, c, w, Wyrownanie::Lewo, linia);
    int pw = 0, ph = 0;
    pango_layout_get_size(lay_, &pw, &ph);
    return static_cast<double>(ph) / PANGO_SCALE;
  }

  // `linia`: on one line, cut short with an ellipsis; `linii` (with `linia`): wrapped onto at most that many lines.
  void ustaw(const std::string& t, const Czcionka& c, double w, Wyrownanie a, bool linia, int linii = 1) {
    if (czcionka_ != &c) {
      pango_layout_set_font_description(lay_, c.d);
      czcionka_ = &c;
    }
    ustaw(lay_, t, w, a, linia, linii);
  }
  static void ustaw(PangoLayout* l, const std::string& t, double w, Wyrownanie a, bool linia, int linii) {
    pango_layout_set_width(l, static_cast<int>(std::max(1.0, w) * PANGO_SCALE));
    pango_layout_set_alignment(l, a == Wyrownanie::Prawo ? PANGO_ALIGN_RIGHT : a == Wyrownanie::Srodek ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_ellipsize(l, linia ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(l, -std::max(1, linii));
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    if (linia) {
      std::string j = jednaLinia(t);
      pango_layout_set_text(l, j.data(), static_cast<int>(j.size()));
    } else {
      pango_layout_set_text(l, t.data(), static_cast<int>(t.size()));
    }
  }

  // The headings, captions and the company's header come back on every page:
  // each is laid out once and kept while the printout is drawn.
  PangoLayout* gotowy(const std::string& t, const Czcionka& c, double w, Wyrownanie a, bool linia, int linii) {
    std::string k = t;
    k += '\x1f';
    k += std::to_string(reinterpret_cast<uintptr_t>(&c)) + ' ' + std::to_string(static_cast<long>(w * 100)) + ' ' +
         std::to_string(static_cast<int>(a)) + (linia ? " l" : " w") + std::to_string(linii);
    auto it = uklady_.find(k);
    if (it != uklady_.end()) return it->second.get();
    if (uklady_.size() >= 512) uklady_.clear();
    std::unique_ptr<PangoLayout, void (*)(gpointer)> l(pango_layout_new(ctx_), g_object_unref);
    pango_layout_set_font_description(l.get(), c.d);
    ustaw(l.get(), t, w, a, linia, linii);
    return uklady_.emplace(std::move(k), std::move(l)).first->second.get();
  }

  // `staly`: the same text comes back on other pages.
  void napisz(double x, double y, double w, const std::string& t, const Czcionka& c, Wyrownanie a, bool linia = true, int linii = 1,
              bool staly = true) {
    if (!cr_ || t.empty()) return;
    PangoLayout* l = lay_;
    if (staly) l = gotowy(t, c, w, a, linia, linii);
    else ustaw(t, c, w, a, linia, linii);
    if (nagrywanie_ && glifyUkladu(l, x, y)) return;
    tekstStrony_.wyslij(cr_);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, l);
  }

  // The glyphs of a layout, as pango placed them, join the text stream with
  // their text: a drawing that comes back on every page is looked through
  // again on each, and its captions in a few runs take less of that than
  // many layouts. False, with nothing added, for a layout that is not set
  // one glyph per cluster left to right in fonts cairo can name.
  bool glifyUkladu(PangoLayout* l, double x, double y) {
    struct Glif {
      cairo_scaled_font_t* f;
      unsigned long indeks;
      double x, y;
      size_t bajt, bajtow;
    };
    std::vector<Glif> glify;
    const char* tekst = pango_layout_get_text(l);
    PangoLayoutIter* it = pango_layout_get_iter(l);
    bool dobry = true;
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
      if (!run) continue;
      const PangoItem* item = run->item;
      if (item->analysis.level % 2 != 0 || !PANGO_IS_CAIRO_FONT(item->analysis.font)) {
        dobry = false;
        break;
      }
      cairo_scaled_font_t* f = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(item->analysis.font));
      PangoRectangle r;
      pango_layout_iter_get_run_extents(it, nullptr, &r);
      const double baza = y + pango_layout_iter_get_baseline(it) / static_cast<double>(PANGO_SCALE);
      const PangoGlyphString* g = run->glyphs;
      int przesuniecie = r.x;
      for (int i = 0; i < g->num_glyphs && dobry; ++i) {
        const PangoGlyphInfo& gi = g->glyphs[i];
        const int od = g->log_clusters[i];
        const int dokad = i + 1 < g->num_glyphs ? g->log_clusters[i + 1] : item->length;
        if (!f || (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) || dokad <= od) dobry = false;
        else if (gi.glyph != PANGO_GLYPH_EMPTY)
          glify.push_back({f, gi.glyph, x + (przesuniecie + gi.geometry.x_offset) / static_cast<double>(PANGO_SCALE),
                           baza + gi.geometry.y_offset / static_cast<double>(PANGO_SCALE), static_cast<size_t>(item->offset + od),
                           static_cast<size_t>(dokad - od)});
        przesuniecie += gi.geometry.width;
      }
    } while (dobry && pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    if (!dobry) return false;
    auto& b = tekstStrony_.linia(0);
    for (const auto& g : glify) b.dodaj(g.f, g.indeks, g.x, g.y, tekst + g.bajt, g.bajtow, false);
    return true;
  }

  // A table cell's text wraps onto a few lines rather than lose its end (a
  // date, an e-invoice number).
  static constexpr int kLiniiKomorki = 3;
  // The cell's lines stay in `o` for its drawing.
  double wysokoscKomorki(const std::string& t, double w, Pismo::Zlamany& o) {
    o.gotowy = false;
    if (t.empty()) return wiersz_;
    // Counting the pages needs only the height.
    if (!cr_)
      if (auto m = komorka_->miesciSie(t, w); m && *m) return wiersz_;
    if (komorka_->zlam(t, w, kLiniiKomorki, o))
      return std::max(wiersz_, static_cast<double>(o.linie.size()) * komorka_->wysokoscLinii() + 3);
    ustaw(t, tabela_, w, Wyrownanie::Lewo, true, kLiniiKomorki);
    int pw = 0, ph = 0;
    pango_layout_get_size(lay_, &pw, &ph);
    return std::max(wiersz_, static_cast<double>(ph) / PANGO_SCALE + 3);
  }

  // A cell's text, on one line or wrapped onto `linii`; `o`: its lines as
  // measured, which serve a wrapped row, and a row of one line where they
  // are one line that fits (else the line is cut short with an ellipsis).
  void komorka(double x, double y, double w, const std::string& t, Wyrownanie a, int linii, Pismo::Zlamany& o) {
    if (!cr_ || t.empty()) return;
    const bool zmierzona = o.gotowy && (linii == kLiniiKomorki || (o.linie.size() == 1 && !o.linie[0].wielokropek && o.linie[0].szer <= w));
    if (zmierzona || komorka_->zlam(t, w, linii, o)) {
      komorka_->dodaj(x, y, w, a, o);
      return;
    }
    napisz(x, y, w, t, tabela_, a, true, linii, false);
  }

  // An amount is never cut short: right-aligned, and one wider than its
  // cell (a total of millions in a narrow column) is set condensed to the
  // cell's width, so it neither runs into its neighbour nor loses a digit.
  void kwota(double x, double y, double w, const Liczba& l, const Czcionka& c) {
    if (cr_) liczba(x, y, w, KwotaDoDruku(l), c, Wyrownanie::Prawo);
  }

  // A number set as an amount is: on one line, condensed to the cell when
  // wider (an entry number of five figures in the book's "Lp."), never
  // wrapped, so that no line reads as a number of its own.
  void liczba(double x, double y, double w, const std::string& t, const Czcionka& c, Wyrownanie a) {
    if (!cr_ || t.empty()) return;
    Pismo& p = &c == &tabelaB_ ? *komorkaB_ : *komorka_;
    if (&c == &tabela_ || &c == &tabelaB_) {
      if (const auto s = p.szerokosc(t)) {
        if (*s <= w) p.dodajLinie(x, y, w, a);
        else p.dodajLinieScisnieta(x, y, w, *s);
        return;
      }
    }
    if (czcionka_ != &c) {
      pango_layout_set_font_description(lay_, c.d);
      czcionka_ = &c;
    }
    pango_layout_set_width(lay_, -1);
    pango_layout_set_ellipsize(lay_, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_alignment(lay_, PANGO_ALIGN_LEFT);
    pango_layout_set_text(lay_, t.data(), static_cast<int>(t.size()));
    int pw = 0, ph = 0;
    pango_layout_get_size(lay_, &pw, &ph);
    const double szer = static_cast<double>(pw) / PANGO_SCALE;
    tekstStrony_.wyslij(cr_);
    if (szer <= w || w <= 0) {
      cairo_move_to(cr_, a == Wyrownanie::Prawo ? x + w - szer : a == Wyrownanie::Srodek ? x + (w - szer) / 2 : x, y);
      pango_cairo_show_layout(cr_, lay_);
      return;
    }
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, w / szer, 1);
    cairo_move_to(cr_, 0, 0);
    pango_cairo_show_layout(cr_, lay_);
    cairo_restore(cr_);
  }

  void kreska(double x1, double y1, double x2, double y2) {
    if (!cr_) return;
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
  }
  void obrysuj() {
    if (!cr_) return;
    cairo_set_line_width(cr_, 0.4);
    cairo_stroke(cr_);
  }

  double dol() const { return wys_ - kMargines - 14; }

  void zakonczStrone() {
    if (strona_ == 0) return;
    if (cr_) {
      tekstStrony_.koniecWiersza();
      // The footer joins the page's glyphs.
      if (!stopkaPismo_) stopkaPismo_ = std::make_unique<Pismo>(ctx_, stopka_.d, tekstStrony_);
      const std::string s = "Strona " + std::to_string(strona_) + " z " + std::to_string(stron_);
      const double w = szer_ - 2 * kMargines;
      if (stopkaPismo_->szerokosc(s)) {
        stopkaPismo_->dodajLinie(kMargines, wys_ - kMargines - 9, w, Wyrownanie::Prawo);
        tekstStrony_.wyslij(cr_);
      } else {
        napisz(kMargines, wys_ - kMargines - 9, w, s, stopka_, Wyrownanie::Prawo, true, 1, false);
      }
      cairo_show_page(cr_);
    }
  }

  void nowaStrona() {
    zakonczStrone();
    ++strona_;
    // The heading is the same on every page: laid out (and drawn into its recording) once.
    if (podNaglowkiem_ < 0) {
      if (cr_) wzorStrony_ = nagraj(0, dol(), [&] { naglowekStrony(); });
      else naglowekStrony();
      podNaglowkiem_ = y_;
    }
    y_ = podNaglowkiem_;
    if (cr_) wklej(wzorStrony_.get(), 0);
  }

  // The company, the title and the period.
  void naglowekStrony() {
    double w = szer_ - 2 * kMargines;
    y_ = kMargines;
    if (!f_.nazwa.empty()) {
      napisz(kMargines, y_, w, f_.nazwa, tekstB_, Wyrownanie::Lewo);
      y_ += wysokosc(f_.nazwa, tekstB_, w, true);
    }
    if (!f_.nip.empty()) {
      std::string n = "NIP: " + f_.nip;
      napisz(kMargines, y_, w, n, tekst_, Wyrownanie::Lewo);
      y_ += wysokosc(n, tekst_, w, true);
    }
    y_ += 4;
    if (!o_.tytul.empty()) {
      double h = wysokosc(o_.tytul, tytul_, w, false);
      napisz(kMargines, y_, w, o_.tytul, tytul_, Wyrownanie::Srodek, false);
      y_ += h;
    }
    if (!o_.okres.empty()) {
      napisz(kMargines, y_, w, o_.okres, tekst_, Wyrownanie::Srodek);
      y_ += wysokosc(o_.okres, tekst_, w, true);
    }
    y_ += 8;
  }

  void linia(const LiniaWydruku& l) {
    double w = szer_ - 2 * kMargines;
    const Czcionka& c = l.pogrubiona ? tekstB_ : tekst_;
    double h = wysokosc(l.tekst.empty() ? " " : l.tekst, c, w, false);
    if (y_ + h > dol()) nowaStrona();
    napisz(kMargines, y_, w, l.tekst, c, l.wyrownanie, false, 1, false);
    y_ += h + 1;
  }

  // A scanner needs the code whole and its quiet zone light: the codes go
  // side by side, each with four light modules around it, the caption below.
  void kody(const std::vector<KodQrWydruku>& k) {
    // Each code in a slot wide enough for an e-invoice number on one line under it.
    constexpr double bok = 110, slot = 200;
    double hPodpisu = 0;
    for (const auto& q : k)
      if (!q.podpis.empty()) hPodpisu = std::max(hPodpisu, wysokosc(q.podpis, tabelaB_, slot, false));
    if (y_ + bok + hPodpisu + 4 > dol()) nowaStrona();
    double x = kMargines;
    for (const auto& q : k) {
      if (x + slot > szer_ - kMargines + 1) {
        x = kMargines;
        y_ += bok + hPodpisu + 8;
        if (y_ + bok + hPodpisu + 4 > dol()) nowaStrona();
      }
      auto m = ModulyKoduQr(q.tresc);
      const double xk = x + (slot - bok) / 2;
      if (cr_ && !m.empty()) {
        const double modul = bok / (static_cast<double>(m.size()) + 8);
        cairo_save(cr_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_rectangle(cr_, xk, y_, bok, bok);
        cairo_fill(cr_);
        cairo_set_source_rgb(cr_, 0, 0, 0);
        for (size_t r = 0; r < m.size(); ++r)
          for (size_t c = 0; c < m[r].size(); ++c)
            if (m[r][c]) cairo_rectangle(cr_, xk + (static_cast<double>(c) + 4) * modul, y_ + (static_cast<double>(r) + 4) * modul, modul, modul);
        cairo_fill(cr_);
        cairo_restore(cr_);
      }
      napisz(x, y_ + bok, slot, q.podpis, tabelaB_, Wyrownanie::Srodek, false);
      x += slot + 10;
    }
    y_ += bok + hPodpisu + 4;
  }

  using Wzor = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

  // A table section: its column edges, header heights, and running totals.
  struct Tabela {
    explicit Tabela(const SekcjaWydruku& z) : s(z) {}
    const SekcjaWydruku& s;
    std::vector<double> x;
    std::vector<size_t> sumowane;
    bool grupy = false, numery = false;
    double hGrupy = 0, hNaglowka = 0, hNumerow = 0;
    std::vector<std::string> naglowki;  // the captions with their divisions
    std::vector<Liczba> strona, razem;
    double gora = 0;
    Wzor wzor{nullptr, cairo_surface_destroy};
    Wzor pionowe{nullptr, cairo_surface_destroy};  // the column borders, a unit high
  };

  // A drawing that comes back on every page (the table's header, the
  // company's heading) is drawn once into a recording and painted from it:
  // the PDF keeps it once and only names it on each page.
  template <class F>
  Wzor nagraj(double gora, double dol, F&& rysuj) {
    cairo_rectangle_t r{0, gora - 1, szer_, dol - gora + 2};
    if (cr_) tekstStrony_.wyslij(cr_);
    Wzor w(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &r), cairo_surface_destroy);
    cairo_t* zapis = cairo_create(w.get());
    cairo_set_source_rgb(zapis, 0, 0, 0);
    std::swap(cr_, zapis);
    nagrywanie_ = true;
    rysuj();
    tekstStrony_.wyslij(cr_);
    nagrywanie_ = false;
    std::swap(cr_, zapis);
    cairo_destroy(zapis);
    return w;
  }
  void wklej(cairo_surface_t* w, double y) {
    tekstStrony_.wyslij(cr_);
    cairo_save(cr_);
    cairo_set_source_surface(cr_, w, 0, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  void naglowek(Tabela& t) {
    const double h = t.hGrupy + t.hNaglowka + t.hNumerow;
    if (cr_) {
      if (!t.wzor) {
        const double y = y_;
        y_ = 0;
        t.wzor = nagraj(0, h, [&] { rysujNaglowek(t); });
        y_ = y;
      }
      wklej(t.wzor.get(), y_);
    }
    y_ += h;
    t.gora = y_;
  }

  void rysujNaglowek(Tabela& t) {
    double y0 = y_;
    t.gora = y0;
    const auto& k = t.s.kolumny;
    size_t n = k.size();
    double yk = y0 + t.hGrupy;
    for (size_t i = 0; i < n;) {
      if (!k[i].grupa.empty() && t.grupy) {
        size_t j = i;
        while (j < n && k[j].grupa == k[i].grupa) ++j;
        napisz(t.x[i] + 1.5, y0 + 1.5, t.x[j] - t.x[i] - 3, k[i].grupa, tabelaB_, Wyrownanie::Srodek);
        kreska(t.x[i], yk, t.x[j], yk);
        for (size_t m = i; m < j; ++m) napisz(t.x[m] + 1.5, yk + 1.5, t.x[m + 1] - t.x[m] - 3, t.naglowki[m], tabelaB_, Wyrownanie::Srodek, false);
        for (size_t m = i + 1; m < j; ++m) kreska(t.x[m], yk, t.x[m], yk + t.hNaglowka);
        i = j;
      } else {
        napisz(t.x[i] + 1.5, y0 + 1.5, t.x[i + 1] - t.x[i] - 3, t.naglowki[i], tabelaB_, Wyrownanie::Srodek, false);
        if (i > 0) kreska(t.x[i], y0, t.x[i], y0 + t.hGrupy + t.hNaglowka);
        ++i;
      }
    }
    // The outer and group borders of the header rows.
    for (size_t i = 1; i < n; ++i)
      if (!k[i].grupa.empty() && k[i].grupa != k[i - 1].grupa) kreska(t.x[i], y0, t.x[i], y0 + t.hGrupy + t.hNaglowka);
    y_ = y0 + t.hGrupy + t.hNaglowka;
    kreska(t.x.front(), y0, t.x.back(), y0);
    kreska(t.x.front(), y_, t.x.back(), y_);
    if (t.numery) {
      for (size_t i = 0; i < n; ++i) napisz(t.x[i] + 1.5, y_ + 1.5, t.x[i + 1] - t.x[i] - 3, k[i].numer, tabela_, Wyrownanie::Srodek);
      for (size_t i = 1; i < n; ++i) kreska(t.x[i], y_, t.x[i], y_ + t.hNumerow);
      y_ += t.hNumerow;
      kreska(t.x.front(), y_, t.x.back(), y_);
    }
    kreska(t.x.front(), y0, t.x.front(), y_);
    kreska(t.x.back(), y0, t.x.back(), y_);
    obrysuj();
    t.gora = y_;
  }

  // The column borders of a page's rows: drawn once at a unit height and
  // stretched to the rows on each page, the PDF names them instead of
  // spelling out every border's ends on every page.
  void zamknijSegment(Tabela& t) {
    if (!cr_ || y_ <= t.gora) {
      for (double x : t.x) kreska(x, t.gora, x, y_);
      obrysuj();
      return;
    }
    obrysuj();
    if (!t.pionowe) {
      cairo_rectangle_t r{0, 0, szer_, 1};
      t.pionowe.reset(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &r));
      cairo_t* c = cairo_create(t.pionowe.get());
      cairo_set_source_rgb(c, 0, 0, 0);
      for (double x : t.x) {
        cairo_move_to(c, x, 0);
        cairo_line_to(c, x, 1);
      }
      // The width across the border: the stretch is along it.
      cairo_set_line_width(c, 0.4);
      cairo_stroke(c);
      cairo_destroy(c);
    }
    cairo_save(cr_);
    cairo_translate(cr_, 0, t.gora);
    cairo_scale(cr_, 1, y_ - t.gora);
    cairo_set_source_surface(cr_, t.pionowe.get(), 0, 0);
    cairo_paint(cr_);
    cairo_restore(cr_);
  }

  void wierszSum(Tabela& t, const std::string& podpis, const std::vector<Liczba>& kwoty) {
    size_t pierwsza = t.sumowane.empty() ? t.s.kolumny.size() : t.sumowane.front();
    size_t koniec = std::max<size_t>(pierwsza, 1);
    const double w = t.x[koniec] - t.x[0] - 3;
    const Wyrownanie a = pierwsza > 0 ? Wyrownanie::Prawo : Wyrownanie::Lewo;
    // Set with the page's other glyphs: the captions come on every page.
    if (cr_ && komorkaB_->zlam(podpis, w, 1, podpis_)) komorkaB_->dodaj(t.x[0] + 1.5, y_ + 1.5, w, a, podpis_);
    else napisz(t.x[0] + 1.5, y_ + 1.5, w, podpis, tabelaB_, a);
    for (size_t i = 0; i < t.sumowane.size(); ++i) {
      size_t c = t.sumowane[i];
      if (c == 0 && pierwsza == 0) continue;
      kwota(t.x[c] + 1.5, y_ + 1.5, t.x[c + 1] - t.x[c] - 3, kwoty[i], tabelaB_);
    }
    y_ += wiersz_;
    kreska(t.x.front(), y_, t.x.back(), y_);
  }

  void tabela(const SekcjaWydruku& s) {
    Tabela t(s);
    const auto& k = s.kolumny;
    double suma = 0;
    for (const auto& c : k) suma += c.szerokosc;
    double w = szer_ - 2 * kMargines, x = kMargines;
    t.x.push_back(x);
    for (const auto& c : k) {
      x += w * c.szerokosc / (suma > 0 ? suma : 1);
      t.x.push_back(x);
    }
    for (size_t i = 0; i < k.size(); ++i) {
      if (k[i].sumowana) t.sumowane.push_back(i);
      if (!k[i].grupa.empty()) t.grupy = true;
      if (!k[i].numer.empty()) t.numery = true;
    }
    if (t.grupy) {
      for (const auto& c : k) t.hGrupy = std::max(t.hGrupy, wysokosc(c.grupa, tabelaB_, 1000, true) + 3);
    }
    for (size_t i = 0; i < k.size(); ++i) {
      t.naglowki.push_back(podzielone(k[i].naglowek, t.x[i + 1] - t.x[i] - 3, *komorkaB_));
      t.hNaglowka = std::max(t.hNaglowka, wysokosc(t.naglowki[i], tabelaB_, t.x[i + 1] - t.x[i] - 3, false) + 3);
    }
    if (t.numery) t.hNumerow = wiersz_;
    t.strona.assign(t.sumowane.size(), Liczba());
    t.razem.assign(t.sumowane.size(), Liczba());
    bool sumy = !t.sumowane.empty();
    int rezerwa = std::max(s.przeniesienia ? 2 : 0, (s.przeniesienia ? 1 : 0) + (sumy && !s.podpisSumy.empty() ? 1 : 0) + (s.odPoczatkuRoku ? 1 : 0));
    double hNagl = t.hGrupy + t.hNaglowka + t.hNumerow;
    if (y_ + hNagl + wiersz_ * (1 + rezerwa) > dol()) nowaStrona();
    naglowek(t);
    if (komorki_.size() < k.size()) komorki_.resize(k.size());
    const auto& wiersze = !cr_ && s.wierszeDoLiczeniaStron ? s.wierszeDoLiczeniaStron : s.wiersze;
    if (wiersze) {
      wiersze([&](const WierszWydruku& r) {
        double h = wiersz_;
        for (size_t i = 0; i < k.size() && i < r.size(); ++i)
          if (const auto* tx = std::get_if<std::string>(&r[i]); tx && !k[i].liczbowa)
            h = std::max(h, wysokoscKomorki(*tx, t.x[i + 1] - t.x[i] - 3, komorki_[i]));
        if (y_ + h + wiersz_ * rezerwa > dol()) {
          if (s.przeniesienia) {
            wierszSum(t, "Razem strona", t.strona);
            wierszSum(t, "Do przeniesienia", t.razem);
          }
          zamknijSegment(t);
          nowaStrona();
          naglowek(t);
          if (s.przeniesienia) wierszSum(t, "Z przeniesienia", t.razem);
          std::fill(t.strona.begin(), t.strona.end(), Liczba());
        }
        for (size_t i = 0; i < k.size() && i < r.size(); ++i) {
          double cx = t.x[i] + 1.5, cw = t.x[i + 1] - t.x[i] - 3;
          if (const auto* l = std::get_if<Liczba>(&r[i])) {
            if (!s.zeraPuste || !l->zero()) kwota(cx, y_ + 1.5, cw, *l, tabela_);
          } else if (k[i].liczbowa) {
            liczba(cx, y_ + 1.5, cw, std::get<std::string>(r[i]), tabela_, k[i].wyrownanie);
          } else {
            komorka(cx, y_ + 1.5, cw, std::get<std::string>(r[i]), k[i].wyrownanie, h > wiersz_ ? kLiniiKomorki : 1, komorki_[i]);
          }
        }
        for (size_t i = 0; i < t.sumowane.size(); ++i) {
          size_t c = t.sumowane[i];
          if (c < r.size())
            if (const auto* l = std::get_if<Liczba>(&r[c])) {
              t.strona[i] += *l;
              t.razem[i] += *l;
            }
        }
        tekstStrony_.koniecWiersza();
        y_ += h;
        kreska(t.x.front(), y_, t.x.back(), y_);
        if (cr_ && ++doObrysu_ >= 64) {
          obrysuj();
          doObrysu_ = 0;
        }
      });
    }
    if (s.przeniesienia) wierszSum(t, "Razem strona", t.strona);
    if (sumy && !s.podpisSumy.empty()) wierszSum(t, s.podpisSumy, t.razem);
    if (s.odPoczatkuRoku) {
      std::vector<Liczba> r = t.razem;
      for (size_t i = 0; i < r.size() && i < s.odPoczatkuRoku->size(); ++i) r[i] += (*s.odPoczatkuRoku)[i];
      wierszSum(t, "Razem od początku roku", r);
    }
    zamknijSegment(t);
  }

  const OpisWydruku& o_;
  const NaglowekFirmy& f_;
  cairo_t* cr_;
  int stron_;
  Czcionka tabela_, tabelaB_, tekst_, tekstB_, tytul_, stopka_;
  const Czcionka* czcionka_ = nullptr;
  TekstStrony tekstStrony_;  // the table text of the page, both fonts, in reading order
  std::unique_ptr<Pismo> komorka_, komorkaB_, stopkaPismo_;
  Wzor wzorStrony_{nullptr, cairo_surface_destroy};
  std::unordered_map<std::string, std::unique_ptr<PangoLayout, void (*)(gpointer)>> uklady_;
  std::vector<Pismo::Zlamany> komorki_;  // the row's cells as measured
  Pismo::Zlamany podpis_;
  PangoContext* ctx_ = nullptr;
  PangoLayout* lay_ = nullptr;
  double podNaglowkiem_ = -1;  // where a page's heading ends, once laid out
  double szer_ = 0, wys_ = 0, y_ = 0, wiersz_ = 12;
  int strona_ = 0;
  int doObrysu_ = 0;
  bool nagrywanie_ = false;  // drawing into a recording that every page paints
};
}  // namespace

int Wydruk::doPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma) {
  int stron = Uklad(opis, firma, nullptr, 0).rozloz();
  double szer = opis.poziomo ? kA4Wys : kA4Szer, wys = opis.poziomo ? kA4Szer : kA4Wys;
  cairo_surface_t* pow = cairo_pdf_surface_create(plik.c_str(), szer, wys);
  if (cairo_surface_status(pow) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(pow);
    throw BladWykonania("Nie można zapisać wydruku do pliku " + plik.string() + ".");
  }
  if (!opis.tytul.empty()) cairo_pdf_surface_set_metadata(pow, CAIRO_PDF_METADATA_TITLE, opis.tytul.c_str());
  cairo_t* cr = cairo_create(pow);
  cairo_set_source_rgb(cr, 0, 0, 0);
  try {
    Uklad(opis, firma, cr, stron).rozloz();
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(pow);
    throw;
  }
  cairo_destroy(cr);
  cairo_surface_finish(pow);
  auto st = cairo_surface_status(pow);
  cairo_surface_destroy(pow);
  if (st != CAIRO_STATUS_SUCCESS) throw BladWykonania("Nie można zapisać wydruku do pliku " + plik.string() + ".");
  return stron;
}

#if defined(__SANITIZE_ADDRESS__)
// fontconfig, loaded by pango to lay printouts out, keeps its configuration
// and caches for the life of the process: not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
