#include "Przegladarka.h"

#include <algorithm>
#include <chrono>

#include "../runtime/Tekst.h"

PrzegladarkaBazowa::PrzegladarkaBazowa(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "PrzegladarkaBazowa";
}

KolumnaPtr PrzegladarkaBazowa::addColumn(BlokPtr blok, int szerokosc, const std::string& tytul, const std::string& typ) {
  auto k = std::make_shared<Kolumna>();
  k->blok = std::move(blok);
  k->szerokosc = szerokosc;
  k->tytul = tytul;
  k->typ = typ;
  kolumny_.push_back(k);
  zglosStan(Atrybut::Elementy);
  return k;
}

void PrzegladarkaBazowa::hideLastColumn() {
  for (auto it = kolumny_.rbegin(); it != kolumny_.rend(); ++it)
    if (!(*it)->ukryta) {
      (*it)->ukryta = true;
      break;
    }
}

void PrzegladarkaBazowa::toggleFooter(std::optional<bool> tak) {
  stopka_ = tak.value_or(!stopka_);
  zglosStan(Atrybut::Elementy);
}

KolumnaPtr PrzegladarkaBazowa::getColumn(int n) const {
  return n >= 1 && n <= colCount() ? kolumny_[static_cast<size_t>(n - 1)] : nullptr;
}

void PrzegladarkaBazowa::delColumn(int n) {
  if (!getColumn(n)) return;
  kolumny_.erase(kolumny_.begin() + (n - 1));
  if (zamrozone_ > colCount()) zamrozone_ = colCount();
  zglosStan(Atrybut::Elementy);
}

void PrzegladarkaBazowa::ukryjKolumne(int n) {
  if (auto k = getColumn(n)) k->ukryta = true;
  zglosStan(Atrybut::Elementy);
}

void PrzegladarkaBazowa::przywrocKolumne(int n) {
  if (auto k = getColumn(n)) k->ukryta = false;
  zglosStan(Atrybut::Elementy);
}

namespace {
// Column widths are in characters of the 8-point dialog font, about 6 pixels
// each; a few pixels go to the frame and the scroll bar.
constexpr int kPikseliZnaku = 6;
constexpr int kRamka = 24;
}  // namespace

void PrzegladarkaBazowa::przeskaluj(int n) {
  auto k = getColumn(n);
  if (!k) return;
  int zajete = 0;
  for (auto& c : kolumny_)
    if (!c->ukryta && c != k) zajete += c->szerokosc;
  int wolne = (currentSize().szer - kRamka) / kPikseliZnaku - zajete;
  if (wolne > k->szerokosc) k->szerokosc = wolne;
  zglosStan(Atrybut::Elementy);
}

void PrzegladarkaBazowa::przeskalujProporcjonalnie(int n) {
  if (!getColumn(n)) return;
  int wszystkie = 0, skalowane = 0;
  for (int i = 1; i <= colCount(); ++i) {
    auto& c = kolumny_[static_cast<size_t>(i - 1)];
    if (c->ukryta) continue;
    wszystkie += c->szerokosc;
    if (i >= n) skalowane += c->szerokosc;
  }
  int wolne = (currentSize().szer - kRamka) / kPikseliZnaku - wszystkie;
  if (wolne <= 0 || skalowane <= 0) return;
  int rozdane = 0, ostatnia = 0;
  for (int i = n; i <= colCount(); ++i) {
    auto& c = kolumny_[static_cast<size_t>(i - 1)];
    if (c->ukryta) continue;
    int d = wolne * c->szerokosc / skalowane;
    c->szerokosc += d;
    rozdane += d;
    ostatnia = i;
  }
  // What integer shares leave over goes to the last shown column.
  if (ostatnia) kolumny_[static_cast<size_t>(ostatnia - 1)]->szerokosc += wolne - rozdane;
  zglosStan(Atrybut::Elementy);
}

Wartosc PrzegladarkaBazowa::komorka(long n, int k) {
  if (k < 1 || k > static_cast<int>(kolumny_.size()) || n < 1 || n > ileWierszy()) return Wartosc();
  BlokPtr b = kolumny_[k - 1]->blok;
  if (!b) return Wartosc();
  return obliczWWierszu(n, [&] { return Eval(b, Wartosc(n)); });
}

namespace {
Liczba jakoLiczba(const Wartosc& w) {
  if (w.jestLiczba()) return w.liczba();
  if (w.jestTekst()) {
    std::string s;
    for (char c : AllTrim(w.tekst()))
      if (c != ' ') s += (c == ',' ? '.' : c);
    if (auto x = Liczba::parsuj(s)) return *x;
  }
  return 0;
}

std::string tekstKomorki(const Wartosc& w, const std::string& typ) {
  if (w.jestTekst()) return RTrim(w.tekst());
  if (w.jestLogiczna()) return w.logiczna() ? "T" : "N";
  if (w.jestData()) return w.data().pusta() ? "" : w.data().dtoc();
  if (w.jestLiczba()) return typ == "N" ? w.liczba().tekst() : StrTrim(w);
  return w.nil() ? "" : w.opis();
}
}  // namespace

Liczba PrzegladarkaBazowa::suma(int k) {
  Liczba s = 0;
  for (long n = 1; n <= ileWierszy(); ++n) s += jakoLiczba(komorka(n, k));
  return s;
}

Liczba PrzegladarkaBazowa::sumaKolumny(const KolumnaPtr& k) {
  for (size_t i = 0; i < kolumny_.size(); ++i)
    if (kolumny_[i] == k) return suma(static_cast<int>(i + 1));
  return 0;
}

int PrzegladarkaBazowa::wierszyNaStronie() const { return std::max(1, (currentSize().wys - 40) / 20); }

void PrzegladarkaBazowa::przewinDo(long n) {
  int strona = wierszyNaStronie();
  if (n < pierwszy_) pierwszy_ = std::max(1L, n);
  else if (n >= pierwszy_ + strona) pierwszy_ = n - strona + 1;
  if (pierwszy_ < 1) pierwszy_ = 1;
}

void PrzegladarkaBazowa::skoczNaKoniec() {
  long n = ileWierszy();
  if (n > 0) ustawBiezacy(n);
  przewinDo(n);
  rowPos = static_cast<int>(n - pierwszy_ + 1);
  refreshAll();
}

void PrzegladarkaBazowa::skoczNaPoczatek() {
  if (ileWierszy() > 0) ustawBiezacy(1);
  pierwszy_ = 1;
  rowPos = 1;
  refreshAll();
}

void PrzegladarkaBazowa::przejdzDo(long n, int kol) {
  if (n < 1 || n > ileWierszy()) return;
  ustawBiezacy(n);
  przewinDo(n);
  rowPos = static_cast<int>(n - pierwszy_ + 1);
  if (kol > 0) colPos = kol;
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
  itemMarked(Wartosc::tablica({Wartosc(n), Wartosc(colPos)}));
}

void PrzegladarkaBazowa::itemMarked(const Wartosc& k) { uruchomSlot("itemMarked", k); }
void PrzegladarkaBazowa::itemSelected(const Wartosc& k) { uruchomSlot("itemSelected", k); }

void PrzegladarkaBazowa::wybierzWiersz() {
  long n = biezacy();
  if (n < 1) return;
  itemSelected(Wartosc::tablica({Wartosc(n), Wartosc(colPos)}));
}

bool PrzegladarkaBazowa::klawisz(int kod) {
  if (Kontrolka::klawisz(kod)) return true;
  long n = biezacy();
  if (kod == klawisz::VK(0x28)) przejdzDo(n + 1);  // down
  else if (kod == klawisz::VK(0x26)) przejdzDo(n - 1);  // up
  else if (kod == klawisz::VK(0x24)) przejdzDo(1);  // home
  else if (kod == klawisz::VK(0x23)) przejdzDo(ileWierszy());  // end
  else if (klawisz::jestEnter(kod)) wybierzWiersz();
  else if (kod == ' ' && znakowanie) przelaczZaznaczenie(n);
  else return false;
  return true;
}

void PrzegladarkaBazowa::wybierzNaglowek(int kolumna) {
  if (kolumna >= 1 && kolumna <= colCount() && slot("headerSelected")) uruchomSlot("headerSelected", Wartosc(kolumna));
}

bool PrzegladarkaBazowa::szukajPoczatku(const std::string& znaki) {
  int64_t teraz = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // A pause longer than a second, or another column, starts a new search.
  if (teraz - ostatniZnak_ > 1000 || kolumnaSzukanych_ != kolumnaSzukania) szukane_.clear();
  kolumnaSzukanych_ = kolumnaSzukania;
  ostatniZnak_ = teraz;
  szukane_ += znaki;
  std::string s = Upper(szukane_);
  for (long n = 1; n <= ileWierszy(); ++n) {
    Wartosc w = komorka(n, kolumnaSzukania);
    std::string t = Upper(AllTrim(w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w)));
    if (t.rfind(s, 0) == 0) {
      przejdzDo(n);
      return true;
    }
  }
  return false;
}

void PrzegladarkaBazowa::refreshAll() {
  long n = ileWierszy();
  if (biezacy() > n) ustawBiezacy(n);
  if (pierwszy_ > std::max(1L, n)) pierwszy_ = std::max(1L, n);
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
}

void PrzegladarkaBazowa::refreshFooter() {
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
}

void PrzegladarkaBazowa::zaznacz(long n, bool tak) {
  if (n < 1 || n > ileWierszy()) return;
  long k = kluczWiersza(n);
  if (tak) zaznaczone_.insert(k);
  else zaznaczone_.erase(k);
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
}

bool PrzegladarkaBazowa::zaznaczony(long n) {
  if (n < 1 || n > ileWierszy()) return false;
  return zaznaczone_.count(kluczWiersza(n)) > 0;
}

void PrzegladarkaBazowa::przelaczZaznaczenie(long n) { zaznacz(n, !zaznaczony(n)); }

void PrzegladarkaBazowa::wyczyscZaznaczenia() {
  zaznaczone_.clear();
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
}

std::string PrzegladarkaBazowa::opisZrzutu() const {
  std::string s = Kontrolka::opisZrzutu() + " wierszy " + std::to_string(const_cast<PrzegladarkaBazowa*>(this)->ileWierszy());
  if (zamrozone_) s += " zamrożone " + std::to_string(zamrozone_);
  if (!paging_) s += " bez stronicowania";
  return s;
}

void PrzegladarkaBazowa::zrzutWierszy(std::string& wyj, const std::string& wciecie) const {
  auto* ja = const_cast<PrzegladarkaBazowa*>(this);
  std::vector<int> widoczne;
  for (size_t i = 0; i < kolumny_.size(); ++i)
    if (!kolumny_[i]->ukryta) widoczne.push_back(static_cast<int>(i + 1));
  std::string nag = wciecie + "  ";
  if (znakowanie) nag += "  ";
  for (int k : widoczne) nag += "| " + kolumny_[k - 1]->tytul + " ";
  wyj += nag + "|\n";
  long n = ja->ileWierszy();
  long od = paging_ ? pierwszy_ : 1;
  long doW = paging_ ? std::min(n, pierwszy_ + wierszyNaStronie() - 1) : n;
  long bież = ja->biezacy();
  for (long w = od; w <= doW; ++w) {
    std::string l = wciecie + (w == bież ? "> " : "  ");
    if (znakowanie) l += ja->zaznaczony(w) ? "* " : "  ";
    for (int k : widoczne) l += "| " + tekstKomorki(ja->komorka(w, k), kolumny_[k - 1]->typ) + " ";
    l += "|";
    if (colorBlock) {
      Wartosc kol = ja->obliczWWierszu(w, [&] { return Eval(colorBlock, Wartosc(w)); });
      if (kol.jestTablica()) l += " kolor " + kol.opis();
    }
    // A column's own colour for this cell: {foreground, background}.
    for (int k : widoczne) {
      auto& cb = kolumny_[k - 1]->colorBlock;
      if (!cb) continue;
      Wartosc kol = ja->obliczWWierszu(w, [&] { return Eval(cb, Wartosc(w)); });
      if (kol.jestTablica()) l += " kolor[" + kolumny_[k - 1]->tytul + "] " + kol.opis();
    }
    wyj += l + "\n";
  }
  bool stopka = std::any_of(kolumny_.begin(), kolumny_.end(), [](auto& k) { return k->kolumnaSumowana; });
  if (stopka) {
    std::string l = wciecie + "  ";
    if (znakowanie) l += "  ";
    for (int k : widoczne) {
      auto& kol = kolumny_[k - 1];
      l += "| " + (kol->kolumnaSumowana ? ja->suma(k).format(2, false, '.') : std::string()) + " ";
    }
    wyj += l + "| (razem)\n";
  }
}

// ---------------------------------------------------------------- array browser

Przegladarka::Przegladarka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PrzegladarkaBazowa(rodzic, poz, rozm) {
  klasaRdzenia_ = "Przegladarka";
}

long Przegladarka::ileWierszy() { return aArray.jestTablica() ? static_cast<long>(aArray.tablica().size()) : 0; }

Wartosc Przegladarka::wiersz() const { return aArray.jestTablica() ? aArray[nPos] : Wartosc(); }

void Przegladarka::ustawBiezacy(long n) { nPos = std::clamp(n, 0L, ileWierszy()); }

Wartosc Przegladarka::obliczWWierszu(long n, const std::function<Wartosc()>& f) {
  long byl = nPos;
  nPos = n;
  struct Przywroc {
    Przegladarka* p;
    long byl;
    ~Przywroc() { p->nPos = byl; }
  } przywroc{this, byl};
  return f();
}

// ---------------------------------------------------------------- work-area browser

ProstaPrzegladarka::ProstaPrzegladarka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, ZrodloWierszyPtr zrodlo)
    : PrzegladarkaBazowa(rodzic, poz, rozm), zrodlo_(std::move(zrodlo)) {
  klasaRdzenia_ = "ProstaPrzegladarka";
}

void ProstaPrzegladarka::ustawBiezacy(long n) {
  if (zrodlo_) zrodlo_->idzDoPozycji(n);
}

long ProstaPrzegladarka::kluczWiersza(long n) {
  return obliczWWierszu(n, [&] { return Wartosc(zrodlo_->recNo()); }).liczba().calkowita();
}

void ProstaPrzegladarka::ustawZrodlo(ZrodloWierszyPtr z) {
  zrodlo_ = std::move(z);
  refreshAll();
}

Wartosc ProstaPrzegladarka::obliczWWierszu(long n, const std::function<Wartosc()>& f) {
  if (!zrodlo_) return Wartosc();
  long byl = zrodlo_->pozycja();
  zrodlo_->wybierz();
  zrodlo_->idzDoPozycji(n);
  struct Przywroc {
    ZrodloWierszy* z;
    long byl;
    ~Przywroc() {
      if (byl > 0) z->idzDoPozycji(byl);
      else z->idzDoPozycji(0);
    }
  } przywroc{zrodlo_.get(), byl};
  return f();
}

// ---------------------------------------------------------------- cell editors

namespace {
void zapiszWTablicy(Przegladarka* p, long w, int e, const Wartosc& v) {
  if (!p || w < 1 || e < 1 || !p->aArray.jestTablica()) return;
  auto& t = p->aArray.tablica();
  if (w > static_cast<long>(t.size()) || !t[w - 1].jestTablica()) return;
  auto& r = t[w - 1].tablica();
  if (e > static_cast<int>(r.size())) return;
  r[e - 1] = v;
}
// A cell lies over its row and column; the view places the editor there.
Punkt miejsceKomorki(const Wartosc& kom) { return {kom[2].calkowitaLub(1), kom[1].calkowitaLub(1)}; }
}  // namespace

KomorkaLiczby::KomorkaLiczby(Kontrolka* p, Wartosc kom)
    : PoleLiczby(p, miejsceKomorki(kom), {}), p_(dynamic_cast<Przegladarka*>(p)) {
  klasaRdzenia_ = "KomorkaLiczby";
}

bool KomorkaLiczby::wpisz(const std::string& tekst) { return editable && isEnabled() && PoleLiczby::wpisz(tekst); }

void KomorkaLiczby::uruchomZmiane(const Wartosc& stara) {
  zapiszWTablicy(p_, zwrotW_, zwrotE_, wartosc_);
  PoleLiczby::uruchomZmiane(stara);
  if (p_) p_->uruchomSlot("update", wartosc_);
}

KomorkaTekstowa::KomorkaTekstowa(Kontrolka* p, Wartosc kom, int maks)
    : PoleTekstowe(p, miejsceKomorki(kom), {}, maks), p_(dynamic_cast<Przegladarka*>(p)) {
  klasaRdzenia_ = "KomorkaTekstowa";
}

bool KomorkaTekstowa::wpisz(const std::string& tekst) { return editable && isEnabled() && PoleTekstowe::wpisz(tekst); }

void KomorkaTekstowa::uruchomZmiane(const Wartosc& stara) {
  zapiszWTablicy(p_, zwrotW_, zwrotE_, wartosc_);
  PoleTekstowe::uruchomZmiane(stara);
  if (p_) p_->uruchomSlot("update", wartosc_);
}
