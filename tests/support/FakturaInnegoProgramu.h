#pragma once
// A purchase invoice laid out as many programs print one, written as a PDF
// with its text layer: the dates under their captions in one row, seller
// and buyer side by side, the seller's name over two lines, the seller's
// NIP with hyphens and the buyer's (1234563218) with blanks, a bank account.
#include <cairo-pdf.h>
#include <cairo.h>

#include <filesystem>

namespace wsparcie {
inline std::filesystem::path fakturaInnegoProgramu(const std::filesystem::path& p) {
  cairo_surface_t* s = cairo_pdf_surface_create(p.c_str(), 595, 842);
  cairo_t* cr = cairo_create(s);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  auto tekst = [&](double x, double y, const char* t, double rozmiar = 10) {
    cairo_set_font_size(cr, rozmiar);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, t);
  };
  tekst(200, 60, "Faktura VAT nr FV/12/03/2025", 12);
  tekst(40, 100, "Data wystawienia");
  tekst(220, 100, "Data sprzedaży");
  tekst(400, 100, "Termin płatności");
  tekst(40, 114, "14.03.2025");
  tekst(220, 114, "12.03.2025");
  tekst(400, 114, "28.03.2025");
  tekst(40, 150, "Sprzedawca:");
  tekst(320, 150, "Nabywca:");
  const char* sprzedawca[] = {"Hurtownia Elektryczna Iskra", "Spółka z ograniczoną odpowiedzialnością", "ul. Przemysłowa 12",
                              "31-410 Kraków", "NIP: 945-198-11-63"};
  const char* nabywca[] = {"Firma Testowa sp. z o.o.", "ul. Długa 5", "00-950 Warszawa", "NIP: 123 456 32 18"};
  for (int i = 0; i < 5; ++i) tekst(40, 166 + 14 * i, sprzedawca[i]);
  for (int i = 0; i < 4; ++i) tekst(320, 166 + 14 * i, nabywca[i]);
  tekst(40, 260, "Forma płatności: przelew");
  tekst(40, 274, "Nr konta: 61 1090 1014 0000 0712 1981 2874");
  tekst(40, 310, "Lp.");
  tekst(70, 310, "Nazwa towaru lub usługi");
  tekst(330, 310, "Netto");
  tekst(420, 310, "Stawka");
  tekst(40, 324, "1");
  tekst(70, 324, "Przewód YDY 3x2,5 (100 m)");
  tekst(330, 324, "1 000,00");
  tekst(420, 324, "23%");
  tekst(250, 360, "Stawka");
  tekst(320, 360, "Netto");
  tekst(400, 360, "VAT");
  tekst(470, 360, "Brutto");
  tekst(250, 374, "23%");
  tekst(320, 374, "1 000,00");
  tekst(400, 374, "230,00");
  tekst(470, 374, "1 230,00");
  tekst(250, 410, "Do zapłaty: 1 230,00 PLN", 12);
  cairo_show_page(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return p;
}

}  // namespace wsparcie
