#pragma once
// A PDF file written as a printout is drawn: pages go to the file as they
// finish, so memory holds one page and the glyph sets of the fonts. Text is
// set in the fonts' own glyph ids (Type0 fonts, Identity-H), each font
// embedded once as the subset of its glyphs the file uses, with the text
// each glyph stands for, so that a viewer's search and copy read it back.
// Coordinates run as on the page: from its top left corner, y downwards.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct hb_face_t;

class PlikPdf {
 public:
  // Writes to a temporary file beside `plik`, put in its place by `zakoncz`.
  // Throws BladWykonania when the file cannot be written.
  PlikPdf(const std::filesystem::path& plik, double szer, double wys);
  ~PlikPdf();  // an unfinished file is removed
  PlikPdf(const PlikPdf&) = delete;
  PlikPdf& operator=(const PlikPdf&) = delete;

  // The font of a face (shared by its sizes), kept while the file is written.
  int czcionka(hb_face_t* twarz);

  // A cluster of glyphs of one font at `rozmiar` points standing for `tekst`,
  // each at its pen position (the baseline's left end); `skala` narrows the
  // glyphs horizontally (a condensed amount).
  struct Glif {
    uint32_t indeks;
    double x, y;
  };
  void tekst(int czcionka, double rozmiar, const Glif* glify, size_t ile, std::string_view tekst, double skala = 1);
  void tekst(int czcionka, double rozmiar, const Glif& g, std::string_view t, double skala = 1) { tekst(czcionka, rozmiar, &g, 1, t, skala); }

  // A line added to the path, stroked by `obrysuj`.
  void linia(double x1, double y1, double x2, double y2);
  void obrysuj(double grubosc);
  // A rectangle filled with a grey (0 black, 1 white).
  void prostokat(double x, double y, double w, double h);
  void wypelnij(double szarosc);

  // A drawing painted on many pages (a Form XObject), written once: what is
  // drawn between `zacznijRysunek` and `zakonczRysunek` goes into it. A
  // drawing reserved before (`zarezerwujRysunek`) may be painted before it
  // is drawn, and drawn at the end (a page's "of m" once m is known).
  int zarezerwujRysunek();
  int zacznijRysunek(double gora, double dol, int zarezerwowany = -1);
  void zakonczRysunek();
  void wklej(int rysunek, double dx = 0, double dy = 0);

  void zakonczStrone();
  int stron() const;

  // Writes the fonts and the file's index and puts the file in its place;
  // throws BladWykonania when that fails.
  void zakoncz(const std::string& tytul);

 private:
  struct Stan;
  std::unique_ptr<Stan> s_;
};
