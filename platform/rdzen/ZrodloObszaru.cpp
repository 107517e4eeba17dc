#include "ZrodloObszaru.h"

#include <cstdlib>

#include "../funkcje/dane/Dane.h"
#include "../runtime/Tekst.h"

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

namespace {
// A jump to a record remembered costs a few reads of the storage; a step
// along the list reads from the rows already fetched.
constexpr long kKosztSkoku = 64;
constexpr size_t kKotwic = 4;
}  // namespace

void ZrodloObszaru::odswiezZInnychStanowisk() {
  znane_ = {};
  if (!ObszarOtwarty(obszar_)) return;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  OdswiezStanListyObszaru();
}

// A list's area can be closed under it: its register rebuilt under a progress window, whose
// events still paint the list and total it. Read so, the list is empty; a write still fails.
uint64_t ZrodloObszaru::stan() {
  if (!ObszarOtwarty(obszar_)) return 0;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  return StanListyObszaru();
}

void ZrodloObszaru::sprawdz() {
  const uint64_t s = StanListyObszaru();
  if (s != znane_.stan) znane_ = {}, znane_.stan = s;
}

void ZrodloObszaru::zapamietaj(long n) {
  sprawdz();
  const long rec = RecNo();
  auto& k = znane_.kotwice;
  std::erase_if(k, [&](const Znane::Kotwica& a) { return a.poz == n || a.rec == rec; });
  if (k.size() >= kKotwic) k.erase(k.begin());
  k.push_back({n, rec});
}

long ZrodloObszaru::ileWierszy() {
  if (!ObszarOtwarty(obszar_)) return 0;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  sprawdz();
  if (znane_.ile >= 0) return znane_.ile;
  long n = LiczbaRekordowObszaru();
  if (n < 0) {
    // A filter read record by record: one walk, which learns the current row's place too.
    long rec = RecNo(), poz = 0;
    bool koniec = Eof();
    n = 0;
    for (DbGoTop(); !Eof(); DbSkip()) {
      ++n;
      if (!koniec && RecNo() == rec) poz = n;
    }
    if (koniec) DbGoBottom(), DbSkip();
    else DbGoto(rec);
    if (poz > 0 && !Eof() && RecNo() == rec) zapamietaj(poz);
  }
  sprawdz();
  znane_.ile = n;
  return n;
}

long ZrodloObszaru::pozycja() {
  if (!ObszarOtwarty(obszar_)) return 0;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  if (Eof()) return 0;
  sprawdz();
  long rec = RecNo();
  for (const auto& k : znane_.kotwice)
    if (k.rec == rec) return k.poz;
  // Counted by the storage where it can; a walk from the top otherwise.
  if (const long p = PozycjaRekorduObszaru(); p > 0) {
    zapamietaj(p);
    return p;
  }
  long n = 0, poz = 0;
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++n;
    if (RecNo() == rec) {
      poz = n;
      break;
    }
  }
  DbGoto(rec);
  if (poz > 0 && !Eof() && RecNo() == rec) zapamietaj(poz);
  return poz;
}

bool ZrodloObszaru::idzDoPozycji(long n) {
  if (!ObszarOtwarty(obszar_)) return false;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  if (n < 1 || (sprawdz(), znane_.ile >= 0 && n > znane_.ile)) {
    DbGoBottom();
    DbSkip();
    return false;
  }
  // The cheapest way there: from the top, from the bottom when the count is
  // known, or from a remembered row (the current one costs no jump).
  const long biezacy = Eof() ? 0 : RecNo();
  long koszt = n - 1 + kKosztSkoku, skad = 0;  // 0 top, -1 bottom, else 1 + the anchor's index
  if (znane_.ile >= 0 && znane_.ile - n + kKosztSkoku < koszt) koszt = znane_.ile - n + kKosztSkoku, skad = -1;
  for (size_t i = 0; i < znane_.kotwice.size(); ++i) {
    const auto& k = znane_.kotwice[i];
    const long c = std::labs(n - k.poz) + (k.rec == biezacy ? 0 : kKosztSkoku);
    if (c < koszt) koszt = c, skad = static_cast<long>(i) + 1;
  }
  bool doszedl = false;
  if (skad > 0) {
    const auto k = znane_.kotwice[static_cast<size_t>(skad - 1)];
    if (k.rec != biezacy) DbGoto(k.rec);
    // A record gone or moved meanwhile (another workstation): from the top.
    if (!Eof() && RecNo() == k.rec) {
      if (n != k.poz) DbSkip(n - k.poz);
      doszedl = true;
    } else {
      znane_ = {};
    }
  } else if (skad < 0) {
    DbGoBottom();
    if (znane_.ile > n) DbSkip(n - znane_.ile);
    doszedl = true;
  }
  if (!doszedl) {
    DbGoTop();
    if (n > 1) DbSkip(n - 1);
  }
  if (Eof()) return false;
  zapamietaj(n);
  return true;
}

bool ZrodloObszaru::idzDoRekordu(long rec) {
  if (!ObszarOtwarty(obszar_)) return false;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  DbGoto(rec);
  return !Eof();
}

long ZrodloObszaru::dopisz() {
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  if (!RECAPPEND()) return 0;
  // The record gets its number when it is written; until then -1 stands for it.
  long r = RecNo();
  return r > 0 ? r : -1;
}

// The appended record is written and its lock given back once the form is saved.
void ZrodloObszaru::poZapisie() {
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  DbCommit();
  RECUNLOCK();
}

void ZrodloObszaru::wybierz() {
  if (ObszarOtwarty(obszar_)) WybierzObszar(obszar_);
}

bool ZrodloObszaru::otwarte() { return ObszarOtwarty(obszar_); }

bool ZrodloObszaru::rekordWTabeli(long rec, std::vector<Wartosc>& w) {
  if (!ObszarOtwarty(obszar_)) return false;
  const KontekstZbioru wybor(KontekstZbioru::SamObszar, obszar_);
  return RekordWTabeli(rec, w);
}

int ZrodloObszaru::indeksPola(std::string_view n) {
  if (!ObszarOtwarty(obszar_)) return -1;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  return PozycjaPolaObszaru(n);
}

Wartosc ZrodloObszaru::pole(int i) {
  if (!ObszarOtwarty(obszar_)) return Wartosc();
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  if (i < 0 || i >= static_cast<int>(LiczbaPolObszaru()) || Eof()) return Wartosc();
  return PoleObszaru(i);
}

void ZrodloObszaru::ustawPole(int i, const Wartosc& v) {
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  if (i < 0 || i >= static_cast<int>(LiczbaPolObszaru())) return;
  UstawPoleObszaru(i, v);
}

bool ZrodloObszaru::eof() {
  if (!ObszarOtwarty(obszar_)) return true;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
  return Eof();
}

long ZrodloObszaru::recNo() {
  if (!ObszarOtwarty(obszar_)) return 0;
  const KontekstZbioru w(KontekstZbioru::SamObszar, obszar_);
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
