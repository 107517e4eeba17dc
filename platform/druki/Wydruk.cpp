#include "Wydruk.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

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

// Lays the printout out page by page; with no cairo context it only counts the pages.
class Uklad {
 public:
  Uklad(const OpisWydruku& o, const NaglowekFirmy& f, cairo_t* cr, int stron)
      : o_(o), f_(f), cr_(cr), stron_(stron),
        tabela_(o.poziomo ? "DejaVu Sans 6" : "DejaVu Sans 7.5"),
        tabelaB_(o.poziomo ? "DejaVu Sans Bold 6" : "DejaVu Sans Bold 7.5"),
        tekst_("DejaVu Sans 9"), tekstB_("DejaVu Sans Bold 9"), tytul_("DejaVu Sans Bold 12"), stopka_("DejaVu Sans 7"),
        rozmiarTabeli_(o.poziomo ? 6 : 7.5) {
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
  }
  ~Uklad() {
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
    pango_layout_set_width(lay_, static_cast<int>(std::max(1.0, w) * PANGO_SCALE));
    pango_layout_set_alignment(lay_, a == Wyrownanie::Prawo ? PANGO_ALIGN_RIGHT : a == Wyrownanie::Srodek ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_ellipsize(lay_, linia ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(lay_, -std::max(1, linii));
    pango_layout_set_wrap(lay_, PANGO_WRAP_WORD_CHAR);
    if (linia) {
      std::string j = jednaLinia(t);
      pango_layout_set_text(lay_, j.data(), static_cast<int>(j.size()));
    } else {
      pango_layout_set_text(lay_, t.data(), static_cast<int>(t.size()));
    }
  }

  void napisz(double x, double y, double w, const std::string& t, const Czcionka& c, Wyrownanie a, bool linia = true, int linii = 1) {
    if (!cr_ || t.empty()) return;
    ustaw(t, c, w, a, linia, linii);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, lay_);
  }

  // No wider than this: digits and separators (dates, numbers) by their
  // advance in DejaVu Sans, any other byte as a full em.
  double szerokoscNajwyzej(const std::string& t) const {
    double em = 0;
    for (char c : t) em += (c >= '0' && c <= '9') ? 0.64 : (c == '.' || c == ',' || c == ' ' || c == '-' || c == '/') ? 0.4 : 1.0;
    return em * rozmiarTabeli_;
  }

  // A table cell's text wraps onto a few lines rather than lose its end (a
  // date, an e-invoice number); one that surely fits on one line is not measured.
  static constexpr int kLiniiKomorki = 3;
  double wysokoscKomorki(const std::string& t, double w) {
    if (t.empty() || szerokoscNajwyzej(t) <= w) return wiersz_;
    ustaw(t, tabela_, w, Wyrownanie::Lewo, true, kLiniiKomorki);
    int pw = 0, ph = 0;
    pango_layout_get_size(lay_, &pw, &ph);
    return std::max(wiersz_, static_cast<double>(ph) / PANGO_SCALE + 3);
  }

  // An amount is never cut short: it is right-aligned and may reach past its cell's left edge.
  void kwota(double x, double y, double w, const Liczba& l, const Czcionka& c) {
    if (!cr_) return;
    std::string t = KwotaDoDruku(l);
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
    cairo_move_to(cr_, x + w - static_cast<double>(pw) / PANGO_SCALE, y);
    pango_cairo_show_layout(cr_, lay_);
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
      std::string s = "Strona " + std::to_string(strona_) + " z " + std::to_string(stron_);
      napisz(kMargines, wys_ - kMargines - 9, szer_ - 2 * kMargines, s, stopka_, Wyrownanie::Prawo);
      cairo_show_page(cr_);
    }
  }

  void nowaStrona() {
    zakonczStrone();
    ++strona_;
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
    napisz(kMargines, y_, w, l.tekst, c, l.wyrownanie, false);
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

  // A table section: its column edges, header heights, and running totals.
  struct Tabela {
    explicit Tabela(const SekcjaWydruku& z) : s(z) {}
    const SekcjaWydruku& s;
    std::vector<double> x;
    std::vector<size_t> sumowane;
    bool grupy = false, numery = false;
    double hGrupy = 0, hNaglowka = 0, hNumerow = 0;
    std::vector<Liczba> strona, razem;
    double gora = 0;
  };

  void naglowek(Tabela& t) {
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
        for (size_t m = i; m < j; ++m) napisz(t.x[m] + 1.5, yk + 1.5, t.x[m + 1] - t.x[m] - 3, k[m].naglowek, tabelaB_, Wyrownanie::Srodek, false);
        for (size_t m = i + 1; m < j; ++m) kreska(t.x[m], yk, t.x[m], yk + t.hNaglowka);
        i = j;
      } else {
        napisz(t.x[i] + 1.5, y0 + 1.5, t.x[i + 1] - t.x[i] - 3, k[i].naglowek, tabelaB_, Wyrownanie::Srodek, false);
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

  void zamknijSegment(Tabela& t) {
    for (double x : t.x) kreska(x, t.gora, x, y_);
    obrysuj();
  }

  void wierszSum(Tabela& t, const std::string& podpis, const std::vector<Liczba>& kwoty) {
    size_t pierwsza = t.sumowane.empty() ? t.s.kolumny.size() : t.sumowane.front();
    size_t koniec = std::max<size_t>(pierwsza, 1);
    napisz(t.x[0] + 1.5, y_ + 1.5, t.x[koniec] - t.x[0] - 3, podpis, tabelaB_, pierwsza > 0 ? Wyrownanie::Prawo : Wyrownanie::Lewo);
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
    for (size_t i = 0; i < k.size(); ++i) t.hNaglowka = std::max(t.hNaglowka, wysokosc(k[i].naglowek, tabelaB_, t.x[i + 1] - t.x[i] - 3, false) + 3);
    if (t.numery) t.hNumerow = wiersz_;
    t.strona.assign(t.sumowane.size(), Liczba());
    t.razem.assign(t.sumowane.size(), Liczba());
    bool sumy = !t.sumowane.empty();
    int rezerwa = std::max(s.przeniesienia ? 2 : 0, (s.przeniesienia ? 1 : 0) + (sumy && !s.podpisSumy.empty() ? 1 : 0) + (s.odPoczatkuRoku ? 1 : 0));
    double hNagl = t.hGrupy + t.hNaglowka + t.hNumerow;
    if (y_ + hNagl + wiersz_ * (1 + rezerwa) > dol()) nowaStrona();
    naglowek(t);
    if (s.wiersze) {
      s.wiersze([&](const WierszWydruku& r) {
        double h = wiersz_;
        for (size_t i = 0; i < k.size() && i < r.size(); ++i)
          if (const auto* tx = std::get_if<std::string>(&r[i])) h = std::max(h, wysokoscKomorki(*tx, t.x[i + 1] - t.x[i] - 3));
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
          } else {
            napisz(cx, y_ + 1.5, cw, std::get<std::string>(r[i]), tabela_, k[i].wyrownanie, true, h > wiersz_ ? kLiniiKomorki : 1);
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
  PangoContext* ctx_ = nullptr;
  PangoLayout* lay_ = nullptr;
  double rozmiarTabeli_;
  double szer_ = 0, wys_ = 0, y_ = 0, wiersz_ = 12;
  int strona_ = 0;
  int doObrysu_ = 0;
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
