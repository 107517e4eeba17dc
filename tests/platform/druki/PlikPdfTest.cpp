// The PDF writer on its own, with a font the printouts' layout seldom
// reaches: one with CFF outlines (an .otf), which goes in as an OpenType
// program and reads back exactly.
#include <gtest/gtest.h>
#include <hb.h>

#include <string>

#include "platform/druki/PlikPdf.h"
#include "support/FolderTymczasowy.h"
#include "support/Polecenie.h"

namespace {

// Sets `t` one glyph per character from (x, y), each glyph standing for its
// own character unless `teksty` gives another text for it.
void napisz(PlikPdf& pdf, int czcionka, hb_font_t* font, double rozmiar, double x, double y, const std::u32string& t,
            const std::vector<std::string>& teksty, double skala = 1) {
  const double naJednostke = rozmiar / hb_face_get_upem(hb_font_get_face(font));
  for (size_t i = 0; i < t.size(); ++i) {
    hb_codepoint_t g = 0;
    ASSERT_TRUE(hb_font_get_nominal_glyph(font, t[i], &g)) << static_cast<uint32_t>(t[i]);
    pdf.tekst(czcionka, rozmiar, PlikPdf::Glif{g, x, y}, teksty[i], skala);
    x += hb_font_get_glyph_h_advance(font, g) * naJednostke * skala;
  }
}

}  // namespace

// A glyph may stand for another text than the one it first stood for (the
// hyphen pango shows at a soft hyphen's break): each use reads as its own.
TEST(PlikPdf, CzcionkaCffIGlifZInnymTekstem) {
  const std::string plik = wsparcie::wykonaj({"fc-match", "-f", "%{file}", ":fontformat=CFF"}).out;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(plik.c_str());
  if (!blob) GTEST_SKIP() << "Brak czcionki CFF";
  hb_face_t* twarz = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  hb_blob_t* cff = hb_face_reference_table(twarz, HB_TAG('C', 'F', 'F', ' '));
  const bool maCff = hb_blob_get_length(cff) > 0;
  hb_blob_destroy(cff);
  if (!maCff) {
    hb_face_destroy(twarz);
    GTEST_SKIP() << "Brak czcionki CFF: " << plik;
  }
  hb_font_t* font = hb_font_create(twarz);
  FolderTymczasowy f;
  {
    PlikPdf pdf(f / "cff.pdf", 595.276, 841.89);
    const int c = pdf.czcionka(twarz);
    napisz(pdf, c, font, 12, 50, 100, U"Żółw łódź", {"Ż", "ó", "ł", "w", " ", "ł", "ó", "d", "ź"});
    napisz(pdf, c, font, 12, 50, 130, U"a-b", {"a", "-", "b"});
    napisz(pdf, c, font, 12, 50, 160, U"c-", {"c", "\u00AD"});
    // Condensed to three quarters of its width, as an amount too wide for its cell.
    napisz(pdf, c, font, 12, 50, 190, U"123 456,78", {"1", "2", "3", " ", "4", "5", "6", ",", "7", "8"}, 0.75);
    pdf.linia(50, 195, 300, 195);
    pdf.obrysuj(0.4);
    pdf.zakonczStrone();
    pdf.zakoncz("Próba CFF");
  }
  hb_font_destroy(font);
  hb_face_destroy(twarz);
  const auto p = (f / "cff.pdf").string();
  const auto czytanie = wsparcie::wykonaj({"pdftotext", "-raw", p, (f / "cff.txt").string()});
  EXPECT_EQ(czytanie.out + czytanie.err, "");
  EXPECT_EQ(wsparcie::wykonaj({"cat", (f / "cff.txt").string()}).out, "Żółw łódź\na-b\nc\u00AD\n123 456,78\n\f");
  EXPECT_NE(wsparcie::wykonaj({"pdffonts", p}).out.find("CID Type 0C (OT)"), std::string::npos);
}
