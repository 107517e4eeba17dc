#include "ZrodloObszaru.h"

#include "../funkcje/dane/Dane.h"
#include "../runtime/Tekst.h"

namespace {
// Selects an area for one operation and gives the previous one back.
struct Wybor {
  int byl;
  explicit Wybor(int n) : byl(WybranyObszar()) { WybierzObszar(n); }
  ~Wybor() { WybierzObszar(byl); }
};
}  // namespace

ZrodloObszaru::ZrodloObszaru(int obszar) : obszar_(obszar) {}

std::shared_ptr<ZrodloObszaru> ZrodloObszaru::otworz(std::string_view tabela) {
  int byl = WybranyObszar();
  int n = OTWORZZBIOR(tabela);
  WybierzObszar(byl);
  auto z = std::make_shared<ZrodloObszaru>(n);
  z->wlasny_ = true;
  return z;
}

std::shared_ptr<ZrodloObszaru> ZrodloObszaru::przejmij(int obszar) {
  auto z = std::make_shared<ZrodloObszaru>(obszar);
  z->wlasny_ = true;
  return z;
}

void ZrodloObszaru::zamknij() {
  if (!wlasny_ || obszar_ == 0) return;
  int byl = WybranyObszar();
  ZamknijZbior(obszar_);
  if (byl != obszar_) WybierzObszar(byl);
  obszar_ = 0;
}

std::string ZrodloObszaru::nazwa() const { return AliasObszaru(obszar_); }

long ZrodloObszaru::ileWierszy() {
  Wybor w(obszar_);
  long rec = RecNo();
  bool koniec = Eof();
  long n = 0;
  for (DbGoTop(); !Eof(); DbSkip()) ++n;
  if (koniec) DbGoBottom(), DbSkip();
  else DbGoto(rec);
  return n;
}

long ZrodloObszaru::pozycja() {
  Wybor w(obszar_);
  if (Eof()) return 0;
  long rec = RecNo();
  long n = 0, poz = 0;
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++n;
    if (RecNo() == rec) {
      poz = n;
      break;
    }
  }
  DbGoto(rec);
  return poz;
}

bool ZrodloObszaru::idzDoPozycji(long n) {
  Wybor w(obszar_);
  DbGoTop();
  if (n < 1) {
    DbGoBottom();
    DbSkip();
    return false;
  }
  if (n > 1) DbSkip(n - 1);
  return !Eof();
}

bool ZrodloObszaru::idzDoRekordu(long rec) {
  Wybor w(obszar_);
  DbGoto(rec);
  return !Eof();
}

long ZrodloObszaru::dopisz() {
  Wybor w(obszar_);
  if (!RECAPPEND()) return 0;
  // The record gets its number when it is written; until then -1 stands for it.
  long r = RecNo();
  return r > 0 ? r : -1;
}

// The appended record is written and its lock given back once the form is saved.
void ZrodloObszaru::poZapisie() {
  Wybor w(obszar_);
  DbCommit();
  RECUNLOCK();
}

void ZrodloObszaru::wybierz() { WybierzObszar(obszar_); }

bool ZrodloObszaru::rekordWTabeli(long rec, std::vector<Wartosc>& w) {
  Wybor wybor(obszar_);
  return RekordWTabeli(rec, w);
}

int ZrodloObszaru::indeksPola(std::string_view n) {
  Wybor w(obszar_);
  auto p = PolaObszaru();
  for (size_t i = 0; i < p.size(); ++i)
    if (RownyBezWielkosci(p[i], n)) return static_cast<int>(i);
  return -1;
}

Wartosc ZrodloObszaru::pole(int i) {
  Wybor w(obszar_);
  auto p = PolaObszaru();
  if (i < 0 || i >= static_cast<int>(p.size()) || Eof()) return Wartosc();
  return FieldGet(p[i]);
}

void ZrodloObszaru::ustawPole(int i, const Wartosc& v) {
  Wybor w(obszar_);
  auto p = PolaObszaru();
  if (i < 0 || i >= static_cast<int>(p.size())) return;
  FieldPut(p[i], v);
}

bool ZrodloObszaru::eof() {
  Wybor w(obszar_);
  return Eof();
}

long ZrodloObszaru::recNo() {
  Wybor w(obszar_);
  return RecNo();
}

ZrodloWierszyPtr ZrodloZWartosci(const Wartosc& w) {
  if (w.jestLiczba()) {
    const int obszar = w.calkowitaLub(0);
    return obszar > 0 ? std::make_shared<ZrodloObszaru>(obszar) : nullptr;
  }
  if (w.jestObiekt()) return std::dynamic_pointer_cast<ZrodloWierszy>(w.obiekt());
  return nullptr;
}
