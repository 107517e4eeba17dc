#pragma once
// A printout described as data and rendered to PDF. A form lists its
// sections: lines of text and tables (columns with captions, an optional
// group caption over adjacent columns and a column-number row, amounts
// summed and carried from page to page). Rows come from a source walked
// once: each page is written as it is done and its "Strona n z m" once the
// last is, so memory stays bounded by one page whatever the number of rows.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Runtime.h"

enum class Wyrownanie { Lewo, Srodek, Prawo };

struct KolumnaWydruku {
  KolumnaWydruku(std::string n, double s = 1, Wyrownanie w = Wyrownanie::Lewo, bool sum = false, std::string g = {}, std::string nr = {})
      : naglowek(std::move(n)), szerokosc(s), wyrownanie(w), sumowana(sum), grupa(std::move(g)), numer(std::move(nr)) {}
  std::string naglowek;
  double szerokosc = 1;  // relative to the other columns
  Wyrownanie wyrownanie = Wyrownanie::Lewo;
  bool sumowana = false;
  std::string grupa;  // one caption over adjacent columns of the same group
  std::string numer;  // the column-number row, when any column has one
  // A number (an entry's "Lp."): set on one line whatever its width, condensed
  // to the cell when wider, as an amount is; never wrapped.
  bool liczbowa = false;
  // The entry-number column "Lp.".
  static KolumnaWydruku lp(double s, std::string nr = {}) {
    KolumnaWydruku k("Lp.", s, Wyrownanie::Prawo, false, {}, std::move(nr));
    k.liczbowa = true;
    return k;
  }
};

// A text cell, or an amount printed as "1 234,56" and right-aligned.
using KomorkaWydruku = std::variant<std::string, Liczba>;
using WierszWydruku = std::vector<KomorkaWydruku>;
// Walks the rows, handing each to the callback.
using ZrodloWierszyWydruku = std::function<void(const std::function<void(const WierszWydruku&)>&)>;

struct LiniaWydruku {
  LiniaWydruku(std::string t, bool b = false, Wyrownanie w = Wyrownanie::Lewo) : tekst(std::move(t)), pogrubiona(b), wyrownanie(w) {}
  std::string tekst;
  bool pogrubiona = false;
  Wyrownanie wyrownanie = Wyrownanie::Lewo;
};

// A QR code with its caption printed under it.
struct KodQrWydruku {
  std::string tresc;
  std::string podpis;
};

struct SekcjaWydruku {
  // Lines of text (a document's heading, signatures, amounts in words).
  std::vector<LiniaWydruku> linie;
  // QR codes, side by side after the lines.
  std::vector<KodQrWydruku> kodyQr;
  // A table, when it has columns.
  std::vector<KolumnaWydruku> kolumny;
  ZrodloWierszyWydruku wiersze;
  // "Razem strona" and "Do przeniesienia" at a page's foot, "Z przeniesienia" at the next page's head.
  bool przeniesienia = false;
  // The caption of the table's total row; empty: no total row.
  std::string podpisSumy = "Razem";
  // The table's totals (per summed column, in order) as the register's own
  // rules give them: the total row and the year's row print these. Without
  // them the rows are added up, for a list no register stands behind.
  std::optional<std::vector<Liczba>> razem;
  // Totals before the first row (per summed column, in order): adds "Razem od początku roku".
  std::optional<std::vector<Liczba>> odPoczatkuRoku;
  // A row's zero amount leaves its cell empty, as a book's columns are kept (the totals still show 0,00).
  bool zeraPuste = false;
};

struct OpisWydruku {
  std::string tytul;
  std::string okres;  // under the title
  bool poziomo = false;
  std::vector<SekcjaWydruku> sekcje;
};

// The company's name and NIP at the head of every page: from oFirma unless set.
struct NaglowekFirmy {
  std::string nazwa;
  std::string nip;
  static NaglowekFirmy biezacy();
};

class Wydruk {
 public:
  // Renders to a PDF file; answers the number of pages. Throws BladWykonania
  // with a Polish message when the file cannot be written.
  static int doPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma = NaglowekFirmy::biezacy());
};
