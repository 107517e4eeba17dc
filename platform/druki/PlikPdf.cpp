/*
 * Writes a PDF as it is drawn: text and shapes become operators in the stream in force, which is
 * the page's or that of the innermost open drawing, and each finished stream goes to the file at
 * once. The fonts, the shared resources, the page tree and the index of objects wait for zakoncz,
 * since only then are the glyphs in use known. Every write moves one byte count, from which the
 * index is made. A caller takes a font's number from czcionka, draws, ends each page with
 * zakonczStrone and calls zakoncz once, last; only that puts the file under its name.
 */
#include "PlikPdf.h"

#include <fcntl.h>
#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/Runtime.h"
#include "platform/runtime/ZapisPliku.h"

namespace {
// Numbers as a PDF reads them: at most `miejsc` decimals, no trailing zeros.
void liczba(std::string& s, double v, int miejsc) {
  // Works in whole numbers, so neither the locale nor an exponent can get into the file. With two
  // decimals, 3.1 becomes 310 and prints as "3.1", while -0.001 rounds to 0 and prints without a
  // minus. The tables and the digit buffer allow miejsc from 0 to 4.
  static constexpr long long potegi[] = {1, 10, 100, 1000, 10000};
  const long long p = potegi[miejsc];
  long long n = std::llround(v * static_cast<double>(p));
  if (n < 0) {
    s += '-';
    n = -n;
  }
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, n / p);
  s.append(b, r.ptr);
  long long f = n % p;
  if (f == 0) return;
  char d[4];
  for (int i = miejsc - 1; i >= 0; --i, f /= 10) d[i] = static_cast<char>('0' + f % 10);
  // The fraction is not zero at this point, so some digit stops the search for trailing zeros
  // before it runs off the front.
  int k = miejsc;
  while (d[k - 1] == '0') --k;
  s += '.';
  s.append(d, static_cast<size_t>(k));
}
// Rounds as liczba does, so that positions remembered in memory equal those a reader gets from the
// file.
double zaokraglone(double v, int miejsc) {
  static constexpr double potegi[] = {1, 10, 100, 1000, 10000};
  return static_cast<double>(std::llround(v * potegi[miejsc])) / potegi[miejsc];
}
void calkowita(std::string& s, long long v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  s.append(b, r.ptr);
}
constexpr char kHex[] = "0123456789ABCDEF";
void hex4(std::string& s, uint32_t v) {
  const char c[4] = {kHex[(v >> 12) & 15], kHex[(v >> 8) & 15], kHex[(v >> 4) & 15], kHex[v & 15]};
  s.append(c, 4);
}
// UTF-8 as UTF-16BE in hex, as a PDF's text strings and CMaps spell it.
std::string utf16(std::string_view t) {
  std::string s;
  for (size_t i = 0; i < t.size();) {
    const auto b = static_cast<unsigned char>(t[i]);
    // The lead byte gives the length of the sequence; a byte that cannot lead counts as one. A
    // sequence cut off by the end of the text is also taken byte by byte, and such bytes become
    // U+FFFD. For C4 85 the result is 4 * 64 + 5 = 0x105, written 0105.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    if (i + n > t.size()) n = 1;
    char32_t c = n == 1 ? (b < 0x80 ? b : 0xFFFD) : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
    // Characters past the first 65536 need two units: U+1F600 leaves 0xF600, whose upper and lower
    // ten bits give D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      hex4(s, 0xD800 + (c >> 10));
      hex4(s, 0xDC00 + (c & 0x3FF));
    } else {
      hex4(s, c);
    }
    i += n;
  }
  return s;
}
}  // namespace

struct PlikPdf::Stan {
  // A face's font: its glyph widths, the glyphs drawn and the text each stands for.
  struct Twarz {
    // The face is held by a reference of its own and released in the destructor, together with the
    // font made from it.
    hb_face_t* twarz;
    hb_font_t* font;
    unsigned upem;
    int obiekt;                     // the Type0 font
    std::vector<double> szer;       // per glyph id, in thousandths of the em as the PDF reads them; < 0 unknown
    std::vector<uint8_t> uzyty;     // 1 drawn, 2 its text known
    std::vector<std::string> znaki;  // the text a glyph stands for
    // Grows the three arrays together, so one test of size covers them all, and asks for the width
    // once per glyph. With 2048 units to the em, an advance of 1024 becomes 500. It must run
    // before a glyph's entries are touched.
    void poznaj(uint32_t g) {
      if (g >= szer.size()) {
        szer.resize(g + 1, -1);
        uzyty.resize(g + 1, 0);
        znaki.resize(g + 1);
      }
      if (szer[g] < 0) szer[g] = zaokraglone(hb_font_get_glyph_h_advance(font, g) * 1000.0 / upem, 3);
    }
  };
  // A content stream (a page's or a drawing's) and where its text stands.
  struct Tresc {
    // The operators already settled are in s; sciezka gathers a path apart from them until it is
    // painted, so text written meanwhile does not fall in the middle of it.
    std::string s, sciezka;
    // How deep the stream stands in text: inside BT, with its matrix set, inside a TJ array,
    // inside a hex string. They are closed in the reverse order.
    bool bt = false, tm = false, wTJ = false, wNapisie = false;
    int font = -1;
    // The start of the current text line is lx, ly; pioro is where the reader's pen stands after
    // the glyphs so far. The -1 of tz matches no scale in use, so the first text states its own.
    double rozmiar = 0, tz = -1, lx = 0, ly = 0, pioro = 0;
    // The width starts at a value no line has, so the first stroke always sets it; the grey starts
    // at 0, which is the PDF's own default, so black needs no operator.
    double grubosc = -1, szarosc = 0;
    // NAN equals nothing, not even itself, so the first line of a path is bound to begin with a
    // move.
    double px = NAN, py = NAN;  // the path's current point
    int rysunek = -1;
    double gora = 0, dol = 0;
  };
  struct Rysunek {
    int obiekt;
    bool narysowany = false;
  };

  std::filesystem::path plik;
  std::unique_ptr<ZapisPliku> zapis;
  FILE* f = nullptr;
  long long pozycja = 0;
  double szer, wys;
  // Entry 0 stands for the free object every PDF index begins with, which makes an object's number
  // its place in this vector.
  std::vector<long long> obiekty{0};  // offsets by object number
  std::vector<Twarz> twarze;
  std::vector<Rysunek> rysunki;
  std::vector<int> strony;
  Tresc strona;
  std::vector<Tresc> rysowane;  // drawings begun, innermost last
  z_stream z{};
  bool zInit = false;
  std::string skompresowane;

  std::string blad() const { return "Nie można zapisać wydruku do pliku " + plik.string() + "."; }

  // The reference points into a vector once a drawing is open, so it must not be kept across
  // zacznijRysunek or zakonczRysunek.
  Tresc& t() { return rysowane.empty() ? strona : rysowane.back(); }

  // Only reserves a number, so that other objects can refer to it before it is written. Each
  // reserved number has to be written before the index is, or its offset would still be -1.
  int nowyObiekt() {
    obiekty.push_back(-1);
    return static_cast<int>(obiekty.size() - 1);
  }
  // All output passes through here: bytes written around it would shift every later offset in the
  // index.
  void pisz(std::string_view s) {
    if (std::fwrite(s.data(), 1, s.size(), f) != s.size()) throw BladWykonania(blad());
    pozycja += static_cast<long long>(s.size());
  }
  // Object n starts here: the index points at it.
  void poczatekObiektu(int n, std::string_view dalej) {
    obiekty[n] = pozycja;
    std::string s;
    calkowita(s, n);
    s += " 0 obj\n";
    s += dalej;
    pisz(s);
  }
  void obiekt(int n, std::string_view tresc) {
    poczatekObiektu(n, {});
    pisz(tresc);
    pisz("\nendobj\n");
  }
  // A stream object, deflated.
  void strumien(int n, std::string slownik, std::string_view dane, int poziom) {
    // One compressor serves all streams: it is set up on first use, then reset, which saves its
    // allocations for each page. The level is set again every time, because pages and fonts ask
    // for different ones.
    if (!zInit) {
      if (deflateInit(&z, poziom) != Z_OK) throw BladWykonania(blad());
      zInit = true;
    } else {
      deflateReset(&z);
    }
    deflateParams(&z, poziom, Z_DEFAULT_STRATEGY);
    // The buffer is made large enough for the worst case, so a single call with Z_FINISH must
    // reach the end, and anything else is an error. It is kept between calls, hence the length dl
    // counted from what was left over.
    skompresowane.resize(deflateBound(&z, dane.size()));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dane.data()));
    z.avail_in = static_cast<uInt>(dane.size());
    z.next_out = reinterpret_cast<Bytef*>(skompresowane.data());
    z.avail_out = static_cast<uInt>(skompresowane.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw BladWykonania(blad());
    const size_t dl = skompresowane.size() - z.avail_out;
    slownik += " /Filter /FlateDecode /Length ";
    calkowita(slownik, static_cast<long long>(dl));
    slownik += " >>\nstream\n";
    poczatekObiektu(n, "<< ");
    pisz(slownik);
    pisz(std::string_view(skompresowane.data(), dl));
    pisz("\nendstream\nendobj\n");
  }

  void zamknijTJ(Tresc& c) {
    if (c.wNapisie) c.s += '>';
    if (c.wTJ) c.s += "]TJ\n";
    c.wNapisie = c.wTJ = false;
  }
  // Ending the text object also forgets the matrix, because a PDF starts every BT with a fresh
  // one; the next text must set its position in full.
  void zamknijBT(Tresc& c) {
    if (!c.bt) return;
    zamknijTJ(c);
    c.s += "ET\n";
    c.bt = c.tm = false;
  }
  // Paints the path so far (`op`), its line width or grey set first by
  // `ustaw` when it differs from the one in force.
  void namaluj(Tresc& c, double& wBiegu, double nowa, const char* ustaw, const char* op) {
    // Painting is not allowed inside a text object, so that ends first. The width or grey must
    // come before the path, as a PDF allows no such operator between a path's construction and its
    // painting. Afterwards the path is gone, and its current point with it.
    zamknijBT(c);
    if (wBiegu != nowa) {
      liczba(c.s, nowa, 3);
      c.s += ustaw;
      wBiegu = nowa;
    }
    c.s += c.sciezka;
    c.s += op;
    c.sciezka.clear();
    c.px = c.py = NAN;
  }
  void punkt(Tresc& c, double x, double y) {
    liczba(c.sciezka, x, 2);
    c.sciezka += ' ';
    liczba(c.sciezka, y, 2);
  }
  // The matrix turns y into height minus y: on a page 842 high, 100 from the top lands at 742 from
  // the bottom. Drawings do not get it, since they are pasted into a page already turned.
  void poczatek(Tresc& c) {
    c = Tresc{};
    // The page's own coordinates: from the top left corner, y downwards.
    c.s = "1 0 0 -1 0 ";
    liczba(c.s, wys, 3);
    c.s += " cm\n";
  }
};

PlikPdf::PlikPdf(const std::filesystem::path& plik, double szer, double wys) : s_(std::make_unique<Stan>()) {
  auto& s = *s_;
  s.plik = plik;
  s.szer = szer;
  s.wys = wys;
  // Written beside the target and renamed when whole: no half-written file
  // under its name, and never over a company's data. A printout holds the
  // company's data: its owner's alone, as it takes the target's place.
  SprawdzCelZapisu(plik);
  try {
    s.zapis = std::make_unique<ZapisPliku>(plik, 0600);
  } catch (const BladWykonania&) {
    throw BladWykonania(s.blad());
  }
  // The descriptor is handed over to the FILE, which closes it from now on; if no FILE can be
  // made, it is closed here by hand.
  const int fd = s.zapis->oddajDeskryptor();
  if (!(s.f = ::fdopen(fd, "wb"))) {
    ::close(fd);
    throw BladWykonania(s.blad());
  }
  std::setvbuf(s.f, nullptr, _IOFBF, 1 << 20);
  // These three must be the first objects reserved: the pages, drawings and trailer refer to them
  // by the literal numbers 1, 2 and 3.
  s.nowyObiekt();  // 1 the catalog
  s.nowyObiekt();  // 2 the page tree
  s.nowyObiekt();  // 3 the resources every page and drawing shares
  // The comment of bytes above 127 tells programs that move files to treat this one as binary.
  s.pisz("%PDF-1.5\n%\xB5\xED\xAE\xFB\n");
  s.poczatek(s.strona);
}

PlikPdf::~PlikPdf() {
  auto& s = *s_;
  // The file is still open here only when zakoncz did not reach its closing step, which clears the
  // pointer.
  if (s.f) std::fclose(s.f);
  if (s.zInit) deflateEnd(&s.z);
  for (auto& t : s.twarze) {
    hb_font_destroy(t.font);
    hb_face_destroy(t.twarz);
  }
}

int PlikPdf::czcionka(hb_face_t* twarz) {
  auto& s = *s_;
  // The same face asked for again gives the same number, so its glyphs gather in one subset. Faces
  // are compared by pointer, so two faces loaded from one font file count as two.
  for (size_t i = 0; i < s.twarze.size(); ++i)
    if (s.twarze[i].twarz == twarz) return static_cast<int>(i);
  Stan::Twarz t{hb_face_reference(twarz), nullptr, hb_face_get_upem(twarz), s.nowyObiekt(), {}, {}, {}};
  t.font = hb_font_create(twarz);
  // With the scale equal to the units of the em, widths and extents come back in font units, which
  // poznaj and zakoncz then turn into thousandths.
  hb_font_set_scale(t.font, static_cast<int>(t.upem), static_cast<int>(t.upem));
  s.twarze.push_back(std::move(t));
  return static_cast<int>(s.twarze.size() - 1);
}

void PlikPdf::tekst(int czcionka, double rozmiar, const Glif* glify, size_t ile, std::string_view tekst, double skala) {
  auto& s = *s_;
  auto& c = s.t();
  auto& f = s.twarze[static_cast<size_t>(czcionka)];
  for (size_t i = 0; i < ile; ++i) f.poznaj(glify[i].indeks);
  // A glyph stands for its text through the font's map, unless it stands
  // for another text elsewhere or shares its text with other glyphs: then
  // the text goes beside the glyphs.
  bool obok = ile != 1;
  // The first text a glyph is drawn for goes into the map. If glyph 36 came first for a Latin A
  // and now stands for a Greek one, the texts differ and this use is written beside it. Several
  // glyphs for one text take that way from the start.
  if (!obok && !tekst.empty()) {
    const uint32_t g = glify[0].indeks;
    if (!(f.uzyty[g] & 2)) {
      f.uzyty[g] |= 2;
      f.znaki[g].assign(tekst);
    } else {
      obok = f.znaki[g] != tekst;
    }
  }
  if (!c.bt) {
    c.s += "BT\n";
    c.bt = true;
    c.font = -1;
    c.tz = -1;
  }
  // Font, size and scale are written only when they change. Operators cannot stand inside a TJ
  // array, so it is closed before each of them.
  if (c.font != czcionka || c.rozmiar != rozmiar) {
    s.zamknijTJ(c);
    c.s += "/F";
    calkowita(c.s, czcionka);
    c.s += ' ';
    liczba(c.s, rozmiar, 3);
    c.s += " Tf\n";
    c.font = czcionka;
    c.rozmiar = rozmiar;
  }
  if (c.tz != skala) {
    s.zamknijTJ(c);
    liczba(c.s, skala * 100, 4);
    c.s += " Tz\n";
    c.tz = skala;
  }
  if (obok) {
    s.zamknijTJ(c);
    c.s += "/Span<</ActualText<FEFF";
    c.s += utf16(tekst);
    c.s += ">>>BDC\n";
  }
  // The length on the page of one thousandth of the em: at size 10 and scale 1 it is 0.01, so a
  // glyph 500 wide moves the pen by 5.
  const double naJednostke = rozmiar * skala / 1000;
  for (size_t i = 0; i < ile; ++i) {
    const Glif& g = glify[i];
    f.uzyty[g.indeks] |= 1;
    if (!c.tm) {
      c.lx = zaokraglone(g.x, 3);
      c.ly = zaokraglone(g.y, 3);
      // The -1 turns the glyphs back upright, as the page itself is mirrored top to bottom.
      c.s += "1 0 0 -1 ";
      liczba(c.s, c.lx, 3);
      c.s += ' ';
      liczba(c.s, c.ly, 3);
      c.s += " Tm\n";
      c.tm = true;
      c.pioro = c.lx;
    } else if (std::fabs(g.y - c.ly) > 0.0005) {
      s.zamknijTJ(c);
      // The move is counted from the start of the line, not from the pen, and dy changes sign
      // because y grows upwards in the turned text space. The rounded steps are added up, so
      // errors do not pile up from line to line.
      const double dx = zaokraglone(g.x - c.lx, 3), dy = zaokraglone(g.y - c.ly, 3);
      liczba(c.s, dx, 3);
      c.s += ' ';
      liczba(c.s, -dy, 3);
      c.s += " Td\n";
      c.lx += dx;
      c.ly += dy;
      c.pioro = c.lx;
    }
    if (!c.wTJ) {
      c.s += '[';
      c.wTJ = true;
    }
    const double dx = g.x - c.pioro;
    if (std::fabs(dx) > 0.001) {
      // A number in a TJ array is taken away from the pen's position, in thousandths of the size.
      // A gap of 0.5 at size 10 gives -50, and taking off -50 * 0.01 moves the pen on by 0.5. The
      // pen follows the rounded number, so the next glyph corrects what rounding left.
      const double n = zaokraglone(-dx / naJednostke, 2);
      if (c.wNapisie) c.s += '>';
      c.wNapisie = false;
      liczba(c.s, n, 2);
      c.pioro -= n * naJednostke;
    }
    if (!c.wNapisie) {
      c.s += '<';
      c.wNapisie = true;
    }
    // The glyph's own id is the character code, which holds because the font is written with
    // Identity-H and its subset keeps the ids.
    hex4(c.s, g.indeks);
    c.pioro += f.szer[g.indeks] * naJednostke;
  }
  if (obok) {
    s.zamknijTJ(c);
    c.s += "EMC\n";
  }
}

void PlikPdf::linia(double x1, double y1, double x2, double y2) {
  auto& s = *s_;
  auto& c = s.t();
  // A line starting where the last one ended, to two decimals, continues the path without a move;
  // the corner is then a join and not two separate ends.
  if (!(zaokraglone(x1, 2) == c.px && zaokraglone(y1, 2) == c.py)) {
    s.punkt(c, x1, y1);
    c.sciezka += " m ";
  }
  s.punkt(c, x2, y2);
  c.sciezka += " l\n";
  c.px = zaokraglone(x2, 2);
  c.py = zaokraglone(y2, 2);
}

void PlikPdf::obrysuj(double grubosc) {
  auto& s = *s_;
  auto& c = s.t();
  // With nothing gathered there is nothing to stroke, and the text object stays open.
  if (c.sciezka.empty()) return;
  s.namaluj(c, c.grubosc, grubosc, " w\n", "S\n");
}

void PlikPdf::prostokat(double x, double y, double w, double h) {
  auto& s = *s_;
  auto& c = s.t();
  s.punkt(c, x, y);
  c.sciezka += ' ';
  liczba(c.sciezka, w, 2);
  c.sciezka += ' ';
  liczba(c.sciezka, h, 2);
  c.sciezka += " re\n";
  // A rectangle ends as a closed figure, so a line after it must begin with a move of its own.
  c.px = c.py = NAN;
}

void PlikPdf::wypelnij(double szarosc) {
  auto& s = *s_;
  auto& c = s.t();
  s.namaluj(c, c.szarosc, szarosc, " g\n", "f\n");
}

// Gives a drawing its number ahead of time, so pages can paste it before its content is known.
int PlikPdf::zarezerwujRysunek() {
  auto& s = *s_;
  s.rysunki.push_back({s.nowyObiekt()});
  return static_cast<int>(s.rysunki.size() - 1);
}

int PlikPdf::zacznijRysunek(double gora, double dol, int zarezerwowany) {
  auto& s = *s_;
  const int r = zarezerwowany >= 0 ? zarezerwowany : zarezerwujRysunek();
  // From here until zakonczRysunek text and shapes go to this drawing, because t() takes the last
  // one opened. Drawings may be nested.
  s.rysowane.emplace_back();
  auto& c = s.rysowane.back();
  c.rysunek = r;
  c.gora = gora;
  c.dol = dol;
  return r;
}

void PlikPdf::zakonczRysunek() {
  auto& s = *s_;
  auto& c = s.rysowane.back();
  s.zamknijBT(c);
  std::string d = "/Type /XObject /Subtype /Form /BBox [0 ";
  // The box is the page's width and reaches one unit beyond the given top and bottom: 100 and 150
  // give 99 to 151. What lies outside it is clipped when the drawing is pasted.
  liczba(d, c.gora - 1, 3);
  d += ' ';
  liczba(d, s.szer, 3);
  d += ' ';
  liczba(d, c.dol + 1, 3);
  d += "] /Resources 3 0 R";
  auto& r = s.rysunki[static_cast<size_t>(c.rysunek)];
  r.narysowany = true;
  s.strumien(r.obiekt, std::move(d), c.s, Z_DEFAULT_COMPRESSION);
  // Only now may the entry go: c and the stream just written live in it.
  s.rysowane.pop_back();
}

void PlikPdf::wklej(int rysunek, double dx, double dy) {
  auto& s = *s_;
  auto& c = s.t();
  s.zamknijBT(c);
  // The shift is kept between q and Q, so it moves this drawing alone and not what the page draws
  // next.
  c.s += 'q';
  if (dx != 0 || dy != 0) {
    c.s += " 1 0 0 1 ";
    liczba(c.s, dx, 3);
    c.s += ' ';
    liczba(c.s, dy, 3);
    c.s += " cm";
  }
  c.s += " /X";
  calkowita(c.s, rysunek);
  c.s += " Do Q\n";
}

void PlikPdf::zakonczStrone() {
  auto& s = *s_;
  auto& c = s.strona;
  s.zamknijBT(c);
  const int tresc = s.nowyObiekt();
  // Speed over the last per cent of size: a year's book has thousands of pages.
  s.strumien(tresc, "", c.s, 3);
  const int strona = s.nowyObiekt();
  std::string d = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
  liczba(d, s.szer, 3);
  d += ' ';
  liczba(d, s.wys, 3);
  d += "] /Resources 3 0 R /Contents ";
  calkowita(d, tresc);
  d += " 0 R >>";
  s.obiekt(strona, d);
  s.strony.push_back(strona);
  // The next page starts from a blank state, as font, width and grey do not carry over from one
  // page to another.
  s.poczatek(c);
}

int PlikPdf::stron() const { return static_cast<int>(s_->strony.size()); }

void PlikPdf::zakoncz(const std::string& tytul) {
  auto& s = *s_;
  std::string zasoby = "<< /ProcSet [/PDF /Text] /Font <<";
  for (size_t i = 0; i < s.twarze.size(); ++i) {
    auto& t = s.twarze[i];
    // The subset of the glyphs drawn, their ids kept.
    hb_subset_input_t* we = hb_subset_input_create_or_fail();
    if (!we) throw BladWykonania(s.blad());
    hb_set_t* glify = hb_subset_input_glyph_set(we);
    hb_set_add(glify, 0);
    for (size_t g = 0; g < t.uzyty.size(); ++g)
      if (t.uzyty[g] & 1) hb_set_add(glify, static_cast<hb_codepoint_t>(g));
    // The pages already written use the original ids as codes, so the subset must not renumber its
    // glyphs.
    hb_subset_input_set_flags(we, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_face_t* podzbior = hb_subset_or_fail(t.twarz, we);
    hb_subset_input_destroy(we);
    // If no subset can be made, the whole font is embedded instead. The data belongs to the blob,
    // which therefore lives until the stream is written.
    hb_blob_t* blob = hb_face_reference_blob(podzbior ? podzbior : t.twarz);
    unsigned dl = 0;
    const char* dane = hb_blob_get_data(blob, &dl);

    // The font's name, as PostScript spells it, after a tag of the subset.
    char nazwa[128];
    unsigned n = sizeof nazwa;
    if (!hb_ot_name_get_utf8(t.twarz, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &n, nazwa)) n = 0;
    std::string ps;
    for (unsigned k = 0; k < n && nazwa[k]; ++k)
      if (std::isalnum(static_cast<unsigned char>(nazwa[k])) || nazwa[k] == '-') ps += nazwa[k];
    if (ps.empty()) ps = "Font";
    // The tag counts the fonts in letters from the right: font 0 is KSAAAA, font 1 KSAAAB and font
    // 27 KSAABB, so two fonts of one name stay apart.
    std::string znacznik = "KSAAAA";
    for (size_t k = i, p = 5; k && p > 1; k /= 26, --p) znacznik[p] = static_cast<char>('A' + k % 26);
    ps = znacznik + "+" + ps;

    // Outlines in CFF (an .otf) go in as an OpenType font program, TrueType ones as they are.
    hb_blob_t* cff = hb_face_reference_table(t.twarz, HB_TAG('C', 'F', 'F', ' '));
    const bool opentype = hb_blob_get_length(cff) > 0;
    hb_blob_destroy(cff);
    const int plikFontu = s.nowyObiekt(), opis = s.nowyObiekt(), mapa = s.nowyObiekt(), cid = s.nowyObiekt();
    std::string d = opentype ? "/Subtype /OpenType" : "/Length1 ";
    if (!opentype) calkowita(d, dl);
    s.strumien(plikFontu, std::move(d), std::string_view(dane, dl), Z_DEFAULT_COMPRESSION);
    hb_blob_destroy(blob);
    if (podzbior) hb_face_destroy(podzbior);

    const double e = 1000.0 / t.upem;
    long long ramka[4] = {0, -200, 1000, 900};
    hb_blob_t* head = hb_face_reference_table(t.twarz, HB_TAG('h', 'e', 'a', 'd'));
    unsigned hl = 0;
    const auto* h = reinterpret_cast<const unsigned char*>(hb_blob_get_data(head, &hl));
    if (h && hl >= 54)
      for (int k = 0; k < 4; ++k) ramka[k] = static_cast<long long>(static_cast<int16_t>((h[36 + 2 * k] << 8) | h[37 + 2 * k]) * e);
    hb_blob_destroy(head);
    hb_font_extents_t fe{};
    hb_font_get_h_extents(t.font, &fe);
    d = "<< /Type /FontDescriptor /FontName /" + ps + " /Flags 32 /FontBBox [";
    for (int k = 0; k < 4; ++k) {
      if (k) d += ' ';
      calkowita(d, ramka[k]);
    }
    d += "] /ItalicAngle 0 /Ascent ";
    calkowita(d, static_cast<long long>(fe.ascender * e));
    d += " /Descent ";
    calkowita(d, static_cast<long long>(fe.descender * e));
    d += " /CapHeight ";
    calkowita(d, ramka[3]);
    d += opentype ? " /StemV 80 /FontFile3 " : " /StemV 80 /FontFile2 ";
    calkowita(d, plikFontu);
    d += " 0 R >>";
    s.obiekt(opis, d);

    // The text each glyph stands for, for search and copy.
    std::vector<uint32_t> znane;
    for (size_t g = 0; g < t.uzyty.size(); ++g)
      if (t.uzyty[g] & 2) znane.push_back(static_cast<uint32_t>(g));
    std::string m =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> "
        "def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // A CMap takes at most 100 entries in one block, so 250 glyphs go out as 100, 100 and 50.
    for (size_t k = 0; k < znane.size(); k += 100) {
      const size_t ile = std::min<size_t>(100, znane.size() - k);
      calkowita(m, static_cast<long long>(ile));
      m += " beginbfchar\n";
      for (size_t j = k; j < k + ile; ++j) {
        m += '<';
        hex4(m, znane[j]);
        m += "> <";
        m += utf16(t.znaki[znane[j]]);
        m += ">\n";
      }
      m += "endbfchar\n";
    }
    m += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    s.strumien(mapa, "", m, Z_DEFAULT_COMPRESSION);

    d = "<< /Type /Font /Subtype /" + std::string(opentype ? "CIDFontType0" : "CIDFontType2") + " /BaseFont /" + ps +
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor ";
    calkowita(d, opis);
    d += opentype ? " 0 R /W [" : " 0 R /CIDToGIDMap /Identity /W [";
    // Widths are written in runs of consecutive ids: glyphs 3, 4, 5 and 9 give "3 [...]" with
    // three widths and "9 [...]" with one. Ids not drawn are left out.
    for (size_t g = 0; g < t.uzyty.size();) {
      if (!(t.uzyty[g] & 1)) {
        ++g;
        continue;
      }
      d += ' ';
      calkowita(d, static_cast<long long>(g));
      d += " [";
      for (bool pierwszy = true; g < t.uzyty.size() && (t.uzyty[g] & 1); ++g, pierwszy = false) {
        if (!pierwszy) d += ' ';
        liczba(d, t.szer[g], 3);
      }
      d += ']';
    }
    d += " ] >>";
    s.obiekt(cid, d);

    d = "<< /Type /Font /Subtype /Type0 /BaseFont /" + ps + " /Encoding /Identity-H /DescendantFonts [";
    calkowita(d, cid);
    d += " 0 R] /ToUnicode ";
    calkowita(d, mapa);
    d += " 0 R >>";
    s.obiekt(t.obiekt, d);
    zasoby += " /F";
    calkowita(zasoby, static_cast<long long>(i));
    zasoby += ' ';
    calkowita(zasoby, t.obiekt);
    zasoby += " 0 R";
  }
  zasoby += " >> /XObject <<";
  for (size_t i = 0; i < s.rysunki.size(); ++i) {
    // A drawing reserved and perhaps pasted but never drawn gets an empty form, so that its number
    // leads to an object.
    if (!s.rysunki[i].narysowany) s.strumien(s.rysunki[i].obiekt, "/Type /XObject /Subtype /Form /BBox [0 0 0 0]", "", 1);
    zasoby += " /X";
    calkowita(zasoby, static_cast<long long>(i));
    zasoby += ' ';
    calkowita(zasoby, s.rysunki[i].obiekt);
    zasoby += " 0 R";
  }
  zasoby += " >> >>";
  s.obiekt(3, zasoby);

  std::string d = "<< /Type /Pages /Count ";
  calkowita(d, static_cast<long long>(s.strony.size()));
  d += " /Kids [";
  for (int p : s.strony) {
    calkowita(d, p);
    d += " 0 R ";
  }
  d += "] >>";
  s.obiekt(2, d);
  s.obiekt(1, "<< /Type /Catalog /Pages 2 0 R >>");
  const int info = s.nowyObiekt();
  d = "<< /Creator (";
  d += kTworcaWydrukow;
  d += ")";
  if (!tytul.empty()) d += " /Title <FEFF" + utf16(tytul) + ">";
  d += " >>";
  s.obiekt(info, d);

  // Taken before the index is written: the trailer has to say at which byte it begins.
  const long long xref = s.pozycja;
  d = "xref\n0 ";
  calkowita(d, static_cast<long long>(s.obiekty.size()));
  d += "\n0000000000 65535 f \n";
  char w[24];
  for (size_t i = 1; i < s.obiekty.size(); ++i) {
    // Each entry must be exactly 20 bytes, the space before the line end included, because readers
    // find entry n by multiplying.
    std::snprintf(w, sizeof w, "%010lld 00000 n \n", s.obiekty[i]);
    d += w;
  }
  d += "trailer\n<< /Size ";
  calkowita(d, static_cast<long long>(s.obiekty.size()));
  d += " /Root 1 0 R /Info ";
  calkowita(d, info);
  d += " 0 R >>\nstartxref\n";
  calkowita(d, xref);
  d += "\n%%EOF\n";
  s.pisz(d);
  FILE* f = s.f;
  // Cleared before closing, so the destructor does not close the file again if one of the steps
  // below throws.
  s.f = nullptr;
  const bool dobrze = std::fflush(f) == 0 && !std::ferror(f);
  // A full disk may show only on flushing or closing, so both are tested; fclose stands first in
  // the condition so that it runs even when the flush failed.
  if (std::fclose(f) != 0 || !dobrze) throw BladWykonania(s.blad());
  // The target is checked again, as it may have changed since the constructor looked. The rename
  // comes last, after the file is closed with all its bytes written.
  SprawdzCelZapisu(s.plik);
  try {
    s.zapis->zatwierdz();
  } catch (const BladWykonania&) {
    throw BladWykonania(s.blad());
  }
}
