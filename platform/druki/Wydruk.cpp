#include "SilnikDruku.h"

#include <hb.h>
#include <hyphen.h>
#include <pango/pangocairo.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "Drukarka.h"
#include "KodQr.h"
#include "PlikPdf.h"
#include "platform/Funkcje.h"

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
class TekstStrony {
 public:
  struct Bufor {
    // A cluster: glyphs of one font standing for one piece of text.
    struct Klaster {
      int czcionka;
      double rozmiar, skala;
      uint32_t glif, glifow, bajt, bajtow;
    };
    std::vector<PlikPdf::Glif> glify;
    std::string tekst;
    std::vector<Klaster> klastry;
    void dodaj(int f, double rozmiar, uint32_t indeks, double x, double y, const char* t, size_t bajtow, double skala = 1) {
      klastry.push_back({f, rozmiar, skala, static_cast<uint32_t>(glify.size()), 1,
                         static_cast<uint32_t>(tekst.size()), static_cast<uint32_t>(bajtow)});
      glify.push_back({indeks, x, y});
      tekst.append(t, bajtow);
    }
    // A cluster of several glyphs (its first glyph given to `dodaj`) takes the next one.
    void dodajDo(uint32_t indeks, double x, double y) {
      glify.push_back({indeks, x, y});
      ++klastry.back().glifow;
    }
    void dolacz(Bufor& b) {
      const auto g = static_cast<uint32_t>(glify.size()), t = static_cast<uint32_t>(tekst.size());
      for (auto k : b.klastry) {
        k.glif += g;
        k.bajt += t;
        klastry.push_back(k);
      }
      glify.insert(glify.end(), b.glify.begin(), b.glify.end());
      tekst += b.tekst;
      b.wyczysc();
    }
    void wyczysc() {
      glify.clear();
      tekst.clear();
      klastry.clear();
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
  void wyslij(PlikPdf& pdf) {
    auto& b = strona_;
    for (const auto& k : b.klastry)
      pdf.tekst(k.czcionka, k.rozmiar, b.glify.data() + k.glif, k.glifow, std::string_view(b.tekst).substr(k.bajt, k.bajtow), k.skala);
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
    double szer;       // with the ellipsis, as condensed
    bool wielokropek;
    double skala = 1;  // a word a little wider than the cell, condensed to it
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

  Pismo(PangoContext* ctx, const PangoFontDescription* d, TekstStrony& strona, PlikPdf& pdf) : strona_(strona) {
    font_ = pango_font_map_load_font(pango_context_get_font_map(ctx), ctx, d);
    if (font_ && PANGO_IS_CAIRO_FONT(font_)) sf_ = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
    if (sf_ && cairo_scaled_font_status(sf_) != CAIRO_STATUS_SUCCESS) sf_ = nullptr;
    if (sf_) {
      czcionka_ = pdf.czcionka(hb_font_get_face(pango_font_get_hb_font(font_)));
      cairo_matrix_t m;
      cairo_scaled_font_get_font_matrix(sf_, &m);
      rozmiar_ = m.xx;
    }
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
      // After a hyphen, but not before a digit: "FV-12", "2026-03" stay whole.
      auto poMyslniku = [&](size_t k) {
        return z_[k].kod == '-' && k > start && k + 1 < n && z_[k + 1].kod != ' ' && !(z_[k + 1].kod >= '0' && z_[k + 1].kod <= '9');
      };
      double s = 0, sPrzerwy = 0;
      size_t j = start, koniecPrzerwy = 0, dalejPrzerwy = 0;
      bool przerwa = false;
      for (; j < n; ++j) {
        const double a = z_[j].szer;
        if (s + a > w && j > start && z_[j].kod != ' ') break;
        if (z_[j].kod == ' ') {
          przerwa = true, koniecPrzerwy = j, sPrzerwy = s, dalejPrzerwy = j + 1;
        } else if (poMyslniku(j)) {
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
        // The line's first word is wider than the cell: one a little wider
        // ("Przedsiębiorstwo" in the book's partner column) is condensed to
        // the cell and stays whole; a longer one is divided where it must be,
        // and what follows a division goes on as any text does.
        const bool caleSlowo = start == 0 || z_[start - 1].kod == ' ' || z_[start - 1].kod == '-';
        size_t k = start;
        double sw = 0;
        while (k < n && z_[k].kod != ' ') {
          sw += z_[k].szer;
          if (poMyslniku(k++)) break;
        }
        if (caleSlowo && sw > 0 && w / sw >= kNajwezej) {
          wyj.push_back({start, k, w, false, w / sw});
          i = k;
        } else {
          wyj.push_back({start, j, s, false});
          i = j;
        }
      }
      while (i < n && z_[i].kod == ' ') ++i;
    }
    return true;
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
        b.dodaj(czcionka_, rozmiar_, z.glif->indeks, xl, yl, o.tekst + z.bajt, z.bajtow, l.skala);
        xl += z.szer * l.skala;
      }
      if (l.wielokropek) b.dodaj(czcionka_, rozmiar_, wielokropek_->indeks, xl, yl, "\u2026", 3);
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
    auto& b = strona_.linia(0);
    double xl = x + w - s * f;
    for (const auto& z : jeden_.znaki) {
      b.dodaj(czcionka_, rozmiar_, z.glif->indeks, xl, y + linia_, jeden_.tekst + z.bajt, z.bajtow, f);
      xl += z.szer * f;
    }
  }

 private:
  struct Glif {
    unsigned long indeks;
    double szer;
  };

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
        it->second = Glif{g[0].index, e.x_advance};
      } else {
        it->second = Glif{0, -1};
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

  PangoFont* font_ = nullptr;
  cairo_scaled_font_t* sf_ = nullptr;
  int czcionka_ = -1;  // in the PDF
  double rozmiar_ = 0, wysokosc_ = 0, linia_ = 0;
  const Glif* wielokropek_ = nullptr;
  // How far a word is condensed to stay whole in its cell before it is divided.
  static constexpr double kNajwezej = 0.75;
  std::unordered_map<char32_t, Glif> znane_;  // a node's address stays while others are added
  static constexpr char32_t kBliskie = 0x250;
  std::array<const Glif*, kBliskie> bliskie_{};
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

// Lays the printout out page by page, each page written as it is done.
class Uklad {
 public:
  Uklad(const OpisWydruku& o, const NaglowekFirmy& f, PlikPdf& pdf)
      : o_(o), f_(f), pdf_(pdf),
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
    komorka_ = std::make_unique<Pismo>(ctx_, tabela_.d, tekstStrony_, pdf_);
    komorkaB_ = std::make_unique<Pismo>(ctx_, tabelaB_.d, tekstStrony_, pdf_);
  }
  ~Uklad() {
    uklady_.clear();
    for (auto& [f, c] : czcionki_) g_object_unref(f);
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
    // "Strona n z m" of every page, now that m is known.
    if (!stopkaPismo_) stopkaPismo_ = std::make_unique<Pismo>(ctx_, stopka_.d, tekstStrony_, pdf_);
    const double w = szer_ - 2 * kMargines, y = wys_ - kMargines - 9;
    for (size_t n = 0; n < stopki_.size(); ++n) {
      pdf_.zacznijRysunek(y - 2, y + 14, stopki_[n]);
      const std::string s = "Strona " + std::to_string(n + 1) + " z " + std::to_string(stopki_.size());
      if (stopkaPismo_->szerokosc(s)) stopkaPismo_->dodajLinie(kMargines, y, w, Wyrownanie::Prawo);
      else napisz(kMargines, y, w, s, stopka_, Wyrownanie::Prawo, true, 1, false);
      tekstStrony_.wyslij(pdf_);
      pdf_.zakonczRysunek();
    }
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
    if (t.empty()) return;
    PangoLayout* l = lay_;
    if (staly) l = gotowy(t, c, w, a, linia, linii);
    else ustaw(t, c, w, a, linia, linii);
    glifyUkladu(l, x, y);
  }

  // A font of pango's in the PDF, and its size.
  struct CzcionkaPdf {
    int czcionka;
    double rozmiar;
  };
  const CzcionkaPdf& czcionkaPdf(PangoFont* f) {
    auto it = czcionki_.find(f);
    if (it != czcionki_.end()) return it->second;
    double rozmiar = 0;
    if (PANGO_IS_CAIRO_FONT(f)) {
      cairo_matrix_t m;
      cairo_scaled_font_get_font_matrix(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(f)), &m);
      rozmiar = m.xx;
    } else {
      PangoFontDescription* d = pango_font_describe_with_absolute_size(f);
      rozmiar = pango_font_description_get_size(d) / static_cast<double>(PANGO_SCALE);
      pango_font_description_free(d);
    }
    g_object_ref(f);
    return czcionki_.emplace(f, CzcionkaPdf{pdf_.czcionka(hb_font_get_face(pango_font_get_hb_font(f))), rozmiar}).first->second;
  }

  // The glyphs of a layout, as pango placed them, join the text stream,
  // each cluster with its text; `skala` narrows the layout from `x`.
  void glifyUkladu(PangoLayout* l, double x, double y, double skala = 1) {
    const char* tekst = pango_layout_get_text(l);
    auto& b = tekstStrony_.linia(0);
    PangoLayoutIter* it = pango_layout_get_iter(l);
    do {
      PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
      if (!run) continue;
      const PangoItem* item = run->item;
      const CzcionkaPdf& f = czcionkaPdf(item->analysis.font);
      const bool wstecz = item->analysis.level % 2 != 0;
      PangoRectangle r;
      pango_layout_iter_get_run_extents(it, nullptr, &r);
      const double baza = y + pango_layout_iter_get_baseline(it) / static_cast<double>(PANGO_SCALE);
      const PangoGlyphString* g = run->glyphs;
      int przesuniecie = r.x;
      for (int i = 0; i < g->num_glyphs;) {
        // A cluster: the glyphs of one piece of text.
        int j = i + 1;
        while (j < g->num_glyphs && g->log_clusters[j] == g->log_clusters[i]) ++j;
        const int od = g->log_clusters[i];
        const int dokad = wstecz ? (i > 0 ? g->log_clusters[i - 1] : item->length) : (j < g->num_glyphs ? g->log_clusters[j] : item->length);
        bool pierwszy = true;
        for (int k = i; k < j; ++k) {
          const PangoGlyphInfo& gi = g->glyphs[k];
          const double gx = x + ((przesuniecie + gi.geometry.x_offset) / static_cast<double>(PANGO_SCALE)) * skala;
          const double gy = baza + gi.geometry.y_offset / static_cast<double>(PANGO_SCALE);
          przesuniecie += gi.geometry.width;
          if (gi.glyph == PANGO_GLYPH_EMPTY) continue;
          // A character no font has: the font's own mark for a missing glyph.
          const uint32_t indeks = (gi.glyph & PANGO_GLYPH_UNKNOWN_FLAG) ? 0 : gi.glyph;
          if (pierwszy)
            b.dodaj(f.czcionka, f.rozmiar, indeks, gx, gy, tekst + item->offset + od, static_cast<size_t>(std::max(0, dokad - od)), skala);
          else
            b.dodajDo(indeks, gx, gy);
          pierwszy = false;
        }
        i = j;
      }
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
  }

  // A table cell's text wraps at spaces onto as many lines as it needs and
  // the row grows to hold them: a long name, a date or an e-invoice number is
  // never cut short. A word wider than the cell alone is divided.
  static constexpr int kLiniiKomorki = std::numeric_limits<int>::max();
  // The cell's lines stay in `o` for its drawing.
  double wysokoscKomorki(const std::string& t, double w, Pismo::Zlamany& o) {
    o.gotowy = false;
    if (t.empty()) return wiersz_;
    if (komorka_->zlam(t, w, kLiniiKomorki, o))
      return std::max(wiersz_, static_cast<double>(o.linie.size()) * komorka_->wysokoscLinii() + 3);
    ustaw(t, tabela_, w, Wyrownanie::Lewo, false, kLiniiKomorki);
    int pw = 0, ph = 0;
    pango_layout_get_size(lay_, &pw, &ph);
    return std::max(wiersz_, static_cast<double>(ph) / PANGO_SCALE + 3);
  }

  // A cell's text as measured: `o` holds its lines (or, for a text the font
  // cannot set, pango wraps it the same way).
  void komorka(double x, double y, double w, const std::string& t, Wyrownanie a, Pismo::Zlamany& o) {
    if (t.empty()) return;
    if (o.gotowy || komorka_->zlam(t, w, kLiniiKomorki, o)) {
      komorka_->dodaj(x, y, w, a, o);
      return;
    }
    napisz(x, y, w, t, tabela_, a, false, kLiniiKomorki, false);
  }

  // An amount is never cut short: right-aligned, and one wider than its
  // cell (a total of millions in a narrow column) is set condensed to the
  // cell's width, so it neither runs into its neighbour nor loses a digit.
  void kwota(double x, double y, double w, const Liczba& l, const Czcionka& c) {
    liczba(x, y, w, KwotaDoDruku(l), c, Wyrownanie::Prawo);
  }

  // A number set as an amount is: on one line, condensed to the cell when
  // wider (an entry number of five figures in the book's "Lp."), never
  // wrapped, so that no line reads as a number of its own.
  void liczba(double x, double y, double w, const std::string& t, const Czcionka& c, Wyrownanie a) {
    if (t.empty()) return;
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
    if (szer <= w || w <= 0) glifyUkladu(lay_, a == Wyrownanie::Prawo ? x + w - szer : a == Wyrownanie::Srodek ? x + (w - szer) / 2 : x, y);
    else glifyUkladu(lay_, x, y, w / szer);
  }

  void kreska(double x1, double y1, double x2, double y2) { pdf_.linia(x1, y1, x2, y2); }
  void obrysuj() {
    tekstStrony_.wyslij(pdf_);
    pdf_.obrysuj(0.4);
  }

  double dol() const { return wys_ - kMargines - 14; }

  void zakonczStrone() {
    if (strona_ == 0) return;
    tekstStrony_.koniecWiersza();
    obrysuj();
    // The footer names a drawing written at the end, when the number of pages is known.
    stopki_.push_back(pdf_.zarezerwujRysunek());
    pdf_.wklej(stopki_.back());
    pdf_.zakonczStrone();
  }

  void nowaStrona() {
    zakonczStrone();
    ++strona_;
    // The heading is the same on every page: laid out (and drawn) once.
    if (podNaglowkiem_ < 0) {
      wzorStrony_ = nagraj(0, dol(), [&] { naglowekStrony(); });
      podNaglowkiem_ = y_;
    }
    y_ = podNaglowkiem_;
    wklej(wzorStrony_, 0);
  }

  // The company, the title and the period.
  void naglowekStrony() {
    double w = szer_ - 2 * kMargines;
    y_ = kMargines;
    // The company's full name wraps as a cell's text does, never cut short.
    if (!f_.nazwa.empty()) {
      napisz(kMargines, y_, w, f_.nazwa, tekstB_, Wyrownanie::Lewo, false);
      y_ += wysokosc(f_.nazwa, tekstB_, w, false);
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
      if (!m.empty()) {
        const double modul = bok / (static_cast<double>(m.size()) + 8);
        tekstStrony_.wyslij(pdf_);
        pdf_.prostokat(xk, y_, bok, bok);
        pdf_.wypelnij(1);
        for (size_t r = 0; r < m.size(); ++r)
          for (size_t c = 0; c < m[r].size(); ++c)
            if (m[r][c]) pdf_.prostokat(xk + (static_cast<double>(c) + 4) * modul, y_ + (static_cast<double>(r) + 4) * modul, modul, modul);
        pdf_.wypelnij(0);
      }
      napisz(x, y_ + bok, slot, q.podpis, tabelaB_, Wyrownanie::Srodek, false);
      x += slot + 10;
    }
    y_ += bok + hPodpisu + 4;
  }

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
    int wzor = -1;  // the header's drawing
  };

  // A drawing that comes back on every page (the table's header, the
  // company's heading) is drawn once: the PDF keeps it once and only names
  // it on each page.
  template <class F>
  int nagraj(double gora, double dol, F&& rysuj) {
    tekstStrony_.wyslij(pdf_);
    const int w = pdf_.zacznijRysunek(gora, dol);
    rysuj();
    tekstStrony_.wyslij(pdf_);
    pdf_.zakonczRysunek();
    return w;
  }
  void wklej(int w, double y) {
    tekstStrony_.wyslij(pdf_);
    pdf_.wklej(w, 0, y);
  }

  void naglowek(Tabela& t) {
    const double h = t.hGrupy + t.hNaglowka + t.hNumerow;
    if (t.wzor < 0) {
      const double y = y_;
      y_ = 0;
      t.wzor = nagraj(0, h, [&] { rysujNaglowek(t); });
      y_ = y;
    }
    wklej(t.wzor, y_);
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
        napisz(t.x[i] + 1.5, y0 + 1.5, t.x[j] - t.x[i] - 3, k[i].grupa, tabelaB_, Wyrownanie::Srodek, false);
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

  // The column borders of a page's rows.
  void zamknijSegment(Tabela& t) {
    for (double x : t.x) kreska(x, t.gora, x, y_);
    obrysuj();
  }

  void wierszSum(Tabela& t, const std::string& podpis, const std::vector<Liczba>& kwoty) {
    size_t pierwsza = t.sumowane.empty() ? t.s.kolumny.size() : t.sumowane.front();
    size_t koniec = std::max<size_t>(pierwsza, 1);
    const double w = t.x[koniec] - t.x[0] - 3;
    const Wyrownanie a = pierwsza > 0 ? Wyrownanie::Prawo : Wyrownanie::Lewo;
    // Set with the page's other glyphs: the captions come on every page.
    if (komorkaB_->zlam(podpis, w, 1, podpis_)) komorkaB_->dodaj(t.x[0] + 1.5, y_ + 1.5, w, a, podpis_);
    else napisz(t.x[0] + 1.5, y_ + 1.5, w, podpis, tabelaB_, a);
    for (size_t i = 0; i < t.sumowane.size(); ++i) {
      size_t c = t.sumowane[i];
      if (c == 0 && pierwsza == 0) continue;
      kwota(t.x[c] + 1.5, y_ + 1.5, t.x[c + 1] - t.x[c] - 3, i < kwoty.size() ? kwoty[i] : Liczba(0), tabelaB_);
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
      // A group's caption over its columns wraps as a cell's text does.
      for (size_t i = 0; i < k.size();) {
        size_t j = i + 1;
        while (j < k.size() && !k[i].grupa.empty() && k[j].grupa == k[i].grupa) ++j;
        if (!k[i].grupa.empty()) t.hGrupy = std::max(t.hGrupy, wysokosc(k[i].grupa, tabelaB_, t.x[j] - t.x[i] - 3, false) + 3);
        i = j;
      }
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
    if (s.wiersze) {
      s.wiersze([&](const WierszWydruku& r) {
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
            komorka(cx, y_ + 1.5, cw, std::get<std::string>(r[i]), k[i].wyrownanie, komorki_[i]);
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
        if (++doObrysu_ >= 64) {
          obrysuj();
          doObrysu_ = 0;
        }
      });
    }
    if (s.przeniesienia) wierszSum(t, "Razem strona", t.strona);
    const std::vector<Liczba>& razem = s.razem ? *s.razem : t.razem;
    if (sumy && !s.podpisSumy.empty()) wierszSum(t, s.podpisSumy, razem);
    if (s.odPoczatkuRoku) {
      std::vector<Liczba> r = razem;
      for (size_t i = 0; i < r.size() && i < s.odPoczatkuRoku->size(); ++i) r[i] += (*s.odPoczatkuRoku)[i];
      wierszSum(t, "Razem od początku roku", r);
    }
    zamknijSegment(t);
  }

  const OpisWydruku& o_;
  const NaglowekFirmy& f_;
  PlikPdf& pdf_;
  Czcionka tabela_, tabelaB_, tekst_, tekstB_, tytul_, stopka_;
  const Czcionka* czcionka_ = nullptr;
  TekstStrony tekstStrony_;  // the table text of the page, both fonts, in reading order
  std::unique_ptr<Pismo> komorka_, komorkaB_, stopkaPismo_;
  int wzorStrony_ = -1;
  std::vector<int> stopki_;  // each page's footer drawing
  std::unordered_map<PangoFont*, CzcionkaPdf> czcionki_;
  std::unordered_map<std::string, std::unique_ptr<PangoLayout, void (*)(gpointer)>> uklady_;
  std::vector<Pismo::Zlamany> komorki_;  // the row's cells as measured
  Pismo::Zlamany podpis_;
  PangoContext* ctx_ = nullptr;
  PangoLayout* lay_ = nullptr;
  double podNaglowkiem_ = -1;  // where a page's heading ends, once laid out
  double szer_ = 0, wys_ = 0, y_ = 0, wiersz_ = 12;
  int strona_ = 0;
  int doObrysu_ = 0;
};
}  // namespace

int druk::silnik::DoPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma) {
  PlikPdf pdf(plik, opis.poziomo ? kA4Wys : kA4Szer, opis.poziomo ? kA4Szer : kA4Wys);
  Uklad(opis, firma, pdf).rozloz();
  pdf.zakoncz(opis.tytul);
  return pdf.stron();
}
