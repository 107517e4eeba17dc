/*
 * Keeps a table in memory with a 1-based current row, 0 meaning none. Appending a row or setting a
 * field renews the stamp, so that lists know when what they kept is stale.
 */
#include "ZrodloWierszy.h"

#include <atomic>

#include "../runtime/Tekst.h"

namespace {
// Never the same for two tables, nor for one table before and after a change.
uint64_t nowyStanTabeli() {
  static std::atomic<uint64_t> n{0};
  // Starts at 1, because a stamp of 0 means that nothing may be kept.
  return ++n;
}
}  // namespace

TabelaWPamieci::TabelaWPamieci(std::string nazwa, std::vector<std::string> pola)
    : nazwa_(std::move(nazwa)), pola_(std::move(pola)), stan_(nowyStanTabeli()) {}

void TabelaWPamieci::zmieniona() { stan_ = nowyStanTabeli(); }

bool TabelaWPamieci::idzDoPozycji(long n) {
  if (n < 1 || n > ileWierszy()) {
    // A miss drops the current row: asked for row 4 of 3, `pole` then reads NIL and `ustawPole`
    // writes nothing.
    biezacy_ = 0;
    return false;
  }
  biezacy_ = n;
  return true;
}

long TabelaWPamieci::dopisz() { return dodaj({}); }

long TabelaWPamieci::dodaj(std::vector<Wartosc> w) {
  // Pads with NIL or cuts to the field count, so that a checked field index fits every row.
  w.resize(pola_.size());
  wiersze_.push_back(std::move(w));
  zmieniona();
  biezacy_ = ileWierszy();
  return biezacy_;
}

int TabelaWPamieci::indeksPola(std::string_view n) {
  for (size_t i = 0; i < pola_.size(); ++i)
    if (RownyBezWielkosci(pola_[i], n)) return static_cast<int>(i);
  return -1;
}

Wartosc TabelaWPamieci::pole(int i) {
  if (biezacy_ == 0 || i < 0 || i >= static_cast<int>(pola_.size())) return Wartosc();
  return wiersze_[biezacy_ - 1][i];
}

void TabelaWPamieci::ustawPole(int i, const Wartosc& w) {
  if (biezacy_ == 0 || i < 0 || i >= static_cast<int>(pola_.size())) return;
  wiersze_[biezacy_ - 1][i] = w;
  zmieniona();
}

Wartosc TabelaWPamieci::operator[](std::string_view n) { return pole(indeksPola(n)); }

// Leaves the current row where it is.
Wartosc TabelaWPamieci::wartosc(long wiersz, std::string_view n) {
  int i = indeksPola(n);
  if (wiersz < 1 || wiersz > ileWierszy() || i < 0) return Wartosc();
  return wiersze_[wiersz - 1][i];
}
