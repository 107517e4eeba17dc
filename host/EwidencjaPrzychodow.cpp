/*
 * Lists the revenue register for one accounting month or a date range as a text table, one column
 * per rate, and hands it to the printout when asked. The register is opened as a work area, its
 * rows are copied into strings and its sums per rate taken, and then the area is closed. The table
 * and the closing totals are written from those copies alone. Rates, sums and the amounts in a row
 * share one index, which ties the three together.
 */
#include "EwidencjaPrzychodow.h"

#include <iomanip>
#include <sstream>

#include "Ustawienia.h"
#include "Wypis.h"
#include "ksiegi/lists/PlanRyczaltu.h"
#include "ksiegi/registers/EwidencjaPrzychodow.h"
#include "ksiegi/registers/EwidencjaPrzychodowSumy.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"

namespace {

using Wypis::kwota;

// Pads to n characters and never cuts: a longer text comes back whole and pushes the rest of its
// line to the right.
std::string wRamce(const std::string& t, size_t n, bool doPrawej) {
  // Widths count characters, not the bytes of their UTF-8 form.
  size_t znaki = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "Ogółem" counts as 6
  // characters, not 8 bytes, and gets 6 spaces in a column of 12.
  for (unsigned char c : t) znaki += (c & 0xC0) != 0x80;
  if (znaki >= n) return t;
  return doPrawej ? std::string(n - znaki, ' ') + t : t + std::string(n - znaki, ' ');
}

}  // namespace

int PolecenieEwidencjaPrzychodow(const WywolanieHosta& w, std::ostream& out) {
  OkresEwidencjiPrzychodow o;
  if (w.ma("od") || w.ma("do")) {
    if (!w.ma("od") || !w.ma("do")) throw BladWykonania("Zakres wymaga obu dat: --od DD.MM.RRRR --do DD.MM.RRRR.");
    if (w.ma("miesiac") && w.ma("od")) throw BladWykonania("Podaj miesiąc (--miesiac) albo zakres dat (--od, --do), nie oba.");
    o = OkresEwidencjiPrzychodow::zakres(DataOpcji(w, "od"), DataOpcji(w, "do"));
    // Equal dates pass and give a range of one day.
    if (o.od > o.doDnia) throw BladWykonania("Data --od jest późniejsza niż data --do.");
  } else {
    o = OkresEwidencjiPrzychodow::miesiac(MiesiacKsiegowy());
  }
  bool limit = false;
  const int obszar = EwidencjaPrzychodow::otworz(o.od, o.doDnia, std::nullopt, std::nullopt, std::nullopt, 0, true, nullptr, &limit);
  const auto stawki = StawkiRyczaltu::PobierzStawki();
  std::vector<std::vector<std::string>> wiersze;
  WybierzObszar(obszar);
  // The register's sums of its rows per rate, as its list's footer shows them.
  std::vector<Liczba> sumy = PrzychodyStawekWierszy(wierszeEwidencji(static_cast<int>(stawki.size())));
  // Guarantees an entry for each rate, since sumy is indexed by rate below.
  sumy.resize(stawki.size());
  for (DbGoTop(); !Eof(); DbSkip()) {
    // Row layout: 0-3 fixed texts, then one amount per rate from 4, the row total at 4 +
    // stawki.size(), remarks last. With 3 rates the total is at 7 and the remarks at 8.
    std::vector<std::string> r = {std::to_string(FieldGet("NR").calkowitaLub(0)), Wypis::data(FieldGet("DATA").dataLub()),
                                  Wypis::data(FieldGet("DATA_UP").dataLub()), AllTrim(FieldGet("NUMER_DOK").tekstLub(""))};
    Liczba razem;
    for (size_t i = 0; i < stawki.size(); ++i) {
      // Rate columns are numbered from 7: index 0 reads K_7_WSP, index 2 reads K_9_WSP.
      Liczba v = FieldGet("K_" + std::to_string(7 + i) + "_WSP").liczbaLub(Liczba(0));
      razem += v;
      r.push_back(v.zero() ? "" : kwota(v));
    }
    r.push_back(kwota(razem));
    r.push_back(AllTrim(FieldGet("UWAGI").tekstLub("")));
    wiersze.push_back(std::move(r));
  }
  // Must come before the area is closed; an empty period is printed too.
  if (DrukowacWydruki(w)) {
    WybierzObszar(obszar);
    DRUKUJRYCZALT(o.okres, Wartosc(), Wartosc(Tablica(sumy.begin(), sumy.end())));
  }
  ZamknijZbior(obszar);

  out << o.tytul(-1) << " " << RokKsiegowy() << "\n";
  if (limit) out << "Przekroczono limit dla przychodów z czynszu najmu\n";
  if (wiersze.empty()) {
    out << "Brak przychodów w tym okresie.\n";
    return 0;
  }
  // Only the rates with revenue in the period get a column.
  std::vector<size_t> kolumny;
  for (size_t i = 0; i < stawki.size(); ++i)
    if (!sumy[i].zero()) kolumny.push_back(i);
  std::ostringstream n;
  n << wRamce("Lp", 5, true) << "  " << wRamce("Data wpisu", 10, false) << "  " << wRamce("Data przych.", 12, false) << "  "
    << wRamce("Numer dokumentu", 20, false);
  for (size_t i : kolumny) n << "  " << wRamce(Wypis::liczba(stawki[i]) + "%", 12, true);
  n << "  " << wRamce("Ogółem", 12, true) << "  Uwagi";
  out << n.str() << "\n";
  for (const auto& r : wiersze) {
    out << wRamce(r[0], 5, true) << "  " << wRamce(r[1], 10, false) << "  " << wRamce(r[2], 12, false) << "  " << wRamce(r[3], 20, false);
    for (size_t i : kolumny) out << "  " << wRamce(r[4 + i], 12, true);
    out << "  " << wRamce(r[4 + stawki.size()], 12, true);
    if (!r.back().empty()) out << "  " << r.back();
    out << "\n";
  }
  out << "Razem według stawek:\n";
  Liczba ogolem;
  for (size_t i : kolumny) {
    out << "  " << wRamce(Wypis::liczba(stawki[i]) + "%", 6, true) << "  " << wRamce(kwota(sumy[i]), 14, true)
        << "\n";
    ogolem += sumy[i];
  }
  out << "Ogółem przychód: " << kwota(ogolem) << "\n";
  return 0;
}
