#include "Przegladarka.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "../funkcje/Diagnostyka.h"
#include "../funkcje/dane/Dane.h"
#include "../runtime/Bledy.h"
#include "../runtime/Tekst.h"
#include "Okno.h"
#include "Pomocnicze.h"
#include "ZrodloObszaru.h"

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
// Of the browser's width the frames, the frozen part's row numbers and a
// vertical scroll bar take this much; the columns the rest (pikseleKolumny).
constexpr int kRamka = 40;
}  // namespace

void PrzegladarkaBazowa::przeskaluj(int n) {
  auto k = getColumn(n);
  if (!k) return;
  int zajete = 0;
  for (auto& c : kolumny_)
    if (!c->ukryta && c != k) zajete += pikseleKolumny(c->szerokosc);
  const int wolne = (currentSize().szer - kRamka - zajete - kMarginesKolumny) / kPikseliZnaku;
  if (wolne > k->szerokosc) k->szerokosc = wolne;
  zglosStan(Atrybut::Elementy);
}

bool PrzegladarkaBazowa::kolumnyMieszczaSie() const {
  int wszystkie = 0;
  for (auto& c : kolumny_)
    if (!c->ukryta) wszystkie += c->szerokosc;
  return wszystkie * kPikseliZnaku + kRamka <= currentSize().szer;
}

void PrzegladarkaBazowa::przeskalujProporcjonalnie(int n) {
  if (!getColumn(n)) return;
  int zajete = 0, skalowane = 0;
  for (int i = 1; i <= colCount(); ++i) {
    auto& c = kolumny_[static_cast<size_t>(i - 1)];
    if (c->ukryta) continue;
    zajete += pikseleKolumny(c->szerokosc);
    if (i >= n) skalowane += c->szerokosc;
  }
  const int wolne = (currentSize().szer - kRamka - zajete) / kPikseliZnaku;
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

void PrzegladarkaBazowa::kazdyWiersz(const std::function<bool(long)>& f) {
  const long n = ileWierszy();
  for (long i = 1; i <= n; ++i)
    if (!obliczWWierszu(i, [&] { return Wartosc(f(i)); }).logicznaLub(false)) return;
}

namespace {
// Totals over more rows than this are read with a progress window the user may stop.
constexpr long kWierszySumZPostepem = 5000;
constexpr long kWierszyNaKrokSum = 250;
}  // namespace

PostepSumListy::PostepSumListy(long wierszy) {
  if (wierszy <= kWierszySumZPostepem) return;
  okno_ = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(std::min<long>(wierszy, INT_MAX)), "", true);
  okno_->ustawOpis("Trwa liczenie sum listy...");
}

PostepSumListy::~PostepSumListy() {
  if (okno_) okno_->destroy();
}

bool PostepSumListy::wiersz() {
  if (przerwane_) return false;
  if (okno_ && ++n_ % kWierszyNaKrokSum == 0) {
    okno_->zrob(static_cast<int>(kWierszyNaKrokSum));
    przerwane_ = okno_->przerwane();
  }
  return !przerwane_;
}

std::string KomunikatZajetejListy() {
  return "Tej listy nie odczytano na nowo: jej dane są teraz używane na innym stanowisku (baza danych jest zajęta). Spróbuj ponownie "
         "za chwilę (Ctrl+R).";
}

bool PrzegladarkaBazowa::wstrzymana() {
  if (wstrzymana_ && odswiezenia() != wstrzymanaPrzy_) wstrzymana_ = false;
  return wstrzymana_;
}

void PrzegladarkaBazowa::wstrzymaj() {
  wstrzymana_ = true;
  wstrzymanaPrzy_ = odswiezenia();
  zgloszona_ = false;
}

bool PrzegladarkaBazowa::pierwszeZgloszenie() {
  if (zgloszona_) return false;
  zgloszona_ = true;
  return true;
}

template <class F>
auto PrzegladarkaBazowa::czytaj(F f) -> decltype(f()) {
  try {
    return f();
  } catch (const BladZajetosci& e) {
    wstrzymaj();
    Diagnostyka::raportujBlad(e);
    throw BladZajetosci(KomunikatZajetejListy());
  }
}

Liczba PrzegladarkaBazowa::suma(int k) {
  if (k < 1 || k > colCount() || wstrzymana()) return 0;
  const KolumnaPtr& kol = kolumny_[static_cast<size_t>(k - 1)];
  const uint64_t stan = stanWierszy();
  if (stan != stanSum_) {
    sumy_.clear();
    sumyPrzerwane_ = false;
    stanSum_ = stan;
  } else if (stan == 0 && !sumyPrzerwane_) {
    sumy_.clear();  // nothing vouches for what was read before
  }
  if (sumyPrzerwane_) return 0;
  if (auto it = sumy_.find(kol); it != sumy_.end()) return it->second;
  if (kol->suma) {
    // The list's engine gives this total; kept like the others while the rows stay.
    const std::optional<Liczba> v = czytaj([&] { return kol->suma(); });
    if (!v) {
      // Stopped: no totals until the rows change; the engine keeps its own
      // answer, so that asking again counts nothing.
      sumy_.clear();
      sumyPrzerwane_ = true;
      stanSum_ = stanWierszy();
      return 0;
    }
    if (stanWierszy() == stan && stan != 0) sumy_[kol] = *v;
    return *v;
  }
  // The summed columns and this one, read together.
  std::vector<std::pair<KolumnaPtr, BlokPtr>> liczone;
  for (auto& c : kolumny_)
    if ((c->kolumnaSumowana || c == kol) && !c->suma && !sumy_.count(c)) liczone.push_back({c, c->blok});
  std::vector<Liczba> s(liczone.size(), Liczba(0));
  PostepSumListy postep(ileWierszy());
  kazdyWiersz([&](long n) {
    if (!postep.wiersz()) return false;
    for (size_t i = 0; i < liczone.size(); ++i)
      if (liczone[i].second) s[i] += jakoLiczba(Eval(liczone[i].second, Wartosc(n)));
    return true;
  });
  if (postep.przerwane()) {
    // No total of a part of the rows is ever shown: none until the rows change.
    sumy_.clear();
    sumyPrzerwane_ = true;
    stanSum_ = stanWierszy();
    return 0;
  }
  // A block that writes as it is read moves the stamp: what it read then is not kept.
  if (stanWierszy() == stan && stan != 0)
    for (size_t i = 0; i < liczone.size(); ++i) sumy_[liczone[i].first] = s[i];
  for (size_t i = 0; i < liczone.size(); ++i)
    if (liczone[i].first == kol) return s[i];
  return 0;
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
  // A stopped list reads no row, so its cursor cannot go anywhere: the user is
  // told why the key did nothing, and the list stays as it was.
  const bool ruch = kod == klawisz::VK(0x28) || kod == klawisz::VK(0x26) || kod == klawisz::VK(0x24) || kod == klawisz::VK(0x23);
  if (ruch && wstrzymana()) throw BladZajetosci(KomunikatZajetejListy());
  long n = biezacy();
  if (ruch) {
    // A move that meets the table held stops the list as a paint would, with the same words.
    try {
      czytaj([&] {
        if (kod == klawisz::VK(0x28)) przejdzDo(n + 1);  // down
        else if (kod == klawisz::VK(0x26)) przejdzDo(n - 1);  // up
        else if (kod == klawisz::VK(0x24)) przejdzDo(1);  // home
        else przejdzDo(ileWierszy());  // end
      });
    } catch (const BladZajetosci&) {
      if (pierwszeZgloszenie()) throw;
    }
  } else if (klawisz::jestEnter(kod)) wybierzWiersz();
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
  long znaleziony = 0;
  kazdyWiersz([&](long n) {
    Wartosc w = komorka(n, kolumnaSzukania);
    std::string t = Upper(AllTrim(w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w)));
    if (t.rfind(s, 0) == 0) znaleziony = n;
    return znaleziony == 0;
  });
  if (znaleziony) przejdzDo(znaleziony);
  return znaleziony > 0;
}

void PrzegladarkaBazowa::refreshAll() {
  zapomnijWiersze();
  long n = ileWierszy();
  if (biezacy() > n) ustawBiezacy(n);
  if (pierwszy_ > std::max(1L, n)) pierwszy_ = std::max(1L, n);
  if (auto* w = BiezacyWidokOkien(); w && status_ == 1) w->zmienionoWiersze(*this);
}

void PrzegladarkaBazowa::refreshFooter() {
  sumy_.clear();
  sumyPrzerwane_ = false;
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
      const Liczba suma = kol->kolumnaSumowana ? ja->suma(k) : Liczba(0);
      l += "| " + (kol->kolumnaSumowana && !sumyPrzerwane_ ? suma.format(2, false, '.') : std::string()) + " ";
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

long ProstaPrzegladarka::ileWierszy() {
  if (!zrodlo_) return 0;
  if (wstrzymana()) return ile_;
  return ile_ = czytaj([&] { return zrodlo_->ileWierszy(); });
}

long ProstaPrzegladarka::biezacy() {
  if (!zrodlo_) return 0;
  if (wstrzymana()) return std::min(biezacy_, ile_);
  return biezacy_ = czytaj([&] { return zrodlo_->pozycja(); });
}

void ProstaPrzegladarka::ustawBiezacy(long n) {
  if (zrodlo_ && !wstrzymana()) czytaj([&] { return zrodlo_->idzDoPozycji(n); });
}

long ProstaPrzegladarka::kluczWiersza(long n) {
  return obliczWWierszu(n, [&] { return Wartosc(zrodlo_->recNo()); }).liczbaLub(Liczba(0)).calkowita();
}

void ProstaPrzegladarka::ustawZrodlo(ZrodloWierszyPtr z) {
  zrodlo_ = std::move(z);
  refreshAll();
}

namespace {
// The source's row `byl` made current again when the scope ends (0: before the first).
class PozycjaZrodla {
 public:
  PozycjaZrodla(ZrodloWierszy& z, long byl) : z_(z), byl_(byl) {}
  ~PozycjaZrodla() {
    // A destructor throws nothing: a storage error going back leaves the row where the walk left it.
    // (A source closed meanwhile has no row to go back to, and says so without an error.)
    try {
      z_.idzDoPozycji(byl_ > 0 ? byl_ : 0);
    } catch (const BladWykonania&) {
    }
  }
  PozycjaZrodla(const PozycjaZrodla&) = delete;
  PozycjaZrodla& operator=(const PozycjaZrodla&) = delete;

 private:
  ZrodloWierszy& z_;
  long byl_;
};
}  // namespace

void ProstaPrzegladarka::kazdyWiersz(const std::function<bool(long)>& f) {
  if (!zrodlo_ || wstrzymana() || !zrodlo_->otwarte()) return;
  czytaj([&] {
    kazdyWierszZrodla(f);
    return 0;
  });
}

void ProstaPrzegladarka::kazdyWierszZrodla(const std::function<bool(long)>& f) {
  // As a cell's reading: the area and record selected by the work around it are given back.
  KontekstZbioru wczesniejszy;
  const PozycjaZrodla przywroc(*zrodlo_, zrodlo_->pozycja());
  zrodlo_->wybierz();
  // Each row from the one before it: a step, not a walk from the top.
  for (long n = 1; zrodlo_->idzDoPozycji(n); ++n) {
    if (!f(n)) return;
    zrodlo_->wybierz();
  }
}

Wartosc ProstaPrzegladarka::obliczWWierszu(long n, const std::function<Wartosc()>& f) {
  // A closed source's blocks would read whatever area the work around selected.
  if (!zrodlo_ || wstrzymana() || !zrodlo_->otwarte()) return Wartosc();
  return czytaj([&] { return obliczWWierszuZrodla(n, f); });
}

Wartosc ProstaPrzegladarka::obliczWWierszuZrodla(long n, const std::function<Wartosc()>& f) {
  // A cell is read whenever the view paints, in the middle of any other
  // window's work (a register built under a progress window): the area
  // selected then, and its record, are that work's and are given back.
  KontekstZbioru wczesniejszy;
  const long byl = zrodlo_->pozycja();
  zrodlo_->wybierz();
  zrodlo_->idzDoPozycji(n);
  const PozycjaZrodla przywroc(*zrodlo_, byl);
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

// A cell's name is its column's heading, its lines one line.
static std::string naglowekKolumny(const Przegladarka* p, int kolumna) {
  if (!p || kolumna < 1 || kolumna > p->colCount()) return {};
  const KolumnaPtr k = p->getColumn(kolumna);
  if (!k) return {};
  std::string t = StrTran(StrTran(k->tytul, "\r\n", " "), "\r", " ");
  return AllTrim(StrTran(t, "\n", " "));
}

KomorkaLiczby::KomorkaLiczby(Kontrolka* p, Wartosc kom)
    : PoleLiczby(p, miejsceKomorki(kom), {}), p_(dynamic_cast<Przegladarka*>(p)), kolumna_(static_cast<int>(kom[2].calkowitaLub(0))) {
  klasaRdzenia_ = "KomorkaLiczby";
}

bool KomorkaLiczby::wpisz(const std::string& tekst) { return editable && isEnabled() && PoleLiczby::wpisz(tekst); }

std::string KomorkaLiczby::nazwaPola() const { return !etykieta.empty() ? etykieta : naglowekKolumny(p_, kolumna_); }

void KomorkaLiczby::uruchomZmiane(const Wartosc& stara) {
  zapiszWTablicy(p_, zwrotW_, zwrotE_, wartosc_);
  PoleLiczby::uruchomZmiane(stara);
  if (!p_) return;
  p_->uruchomSlot("update", wartosc_);
  // The row shows the value at once, and what its other cells work out from it.
  p_->refreshAll();
}

KomorkaTekstowa::KomorkaTekstowa(Kontrolka* p, Wartosc kom, int maks)
    : PoleTekstowe(p, miejsceKomorki(kom), {}, maks), p_(dynamic_cast<Przegladarka*>(p)), kolumna_(static_cast<int>(kom[2].calkowitaLub(0))) {
  klasaRdzenia_ = "KomorkaTekstowa";
}

bool KomorkaTekstowa::wpisz(const std::string& tekst) { return editable && isEnabled() && PoleTekstowe::wpisz(tekst); }

std::string KomorkaTekstowa::nazwaPola() const { return !etykieta.empty() ? etykieta : naglowekKolumny(p_, kolumna_); }

void KomorkaTekstowa::uruchomZmiane(const Wartosc& stara) {
  zapiszWTablicy(p_, zwrotW_, zwrotE_, wartosc_);
  PoleTekstowe::uruchomZmiane(stara);
  if (!p_) return;
  p_->uruchomSlot("update", wartosc_);
  // The row shows the value at once, and what its other cells work out from it.
  p_->refreshAll();
}

namespace {
const char* Biblioteka = "Rdzen";

Rejestracja<Kolumna> rKolumna("KolumnaPrzegladarki", "", Biblioteka, [](Definicja<Kolumna>& d) {
  d.pole("kolumnaSumowana", &Kolumna::kolumnaSumowana).pole("colorBlock", &Kolumna::colorBlock).odczyt("tytul", &Kolumna::tytul);
});

Rejestracja<PrzegladarkaBazowa> rPrzegladarkaBazowa("PrzegladarkaBazowa", "Kontrolka", Biblioteka,
                                                    [](Definicja<PrzegladarkaBazowa>& d) {
  using P = PrzegladarkaBazowa;
  // The type letter comes fourth, or seventh as some callers pass it.
  d.metoda("addColumn", [](P& p, Argumenty a) {
     std::string typ = arg(a, 3).jestTekst() && arg(a, 3).tekst().size() == 1 ? arg(a, 3).tekst() : arg(a, 6).tekstLub("");
     return Wartosc(ObiektPtr(p.addColumn(blok(arg(a, 0)), arg(a, 1).calkowitaLub(10), arg(a, 2).tekstLub(""), typ)));
   })
      .metoda("hideLastColumn", &P::hideLastColumn)
      // Without a flag the footer is toggled; answers the browser.
      .metoda("toggleFooter", [](P& p, Argumenty a) {
        p.toggleFooter(arg(a, 0).jestLogiczna() ? std::optional<bool>(arg(a, 0).logiczna()) : std::nullopt);
        return ja(p);
      })
      .metoda("hasFooting", &P::hasFooting)
      .metoda("colCount", &P::colCount)
      .metoda("getColumn", &P::getColumn)
      .metoda("lastColumn", &P::lastColumn)
      .metoda("delColumn", &P::delColumn)
      .metoda("ukryjKolumne", &P::ukryjKolumne)
      .metoda("przywrocKolumne", &P::przywrocKolumne)
      .metoda("przeskaluj", &P::przeskaluj, domyslnie(1))
      .metoda("przeskalujProporcjonalnie", &P::przeskalujProporcjonalnie, domyslnie(1))
      // The user may not reorder the columns: nothing to keep headless.
      .metoda("setOrderFrozen", [](P&, Argumenty) { return Wartosc(true); })
      // A count, or the array of the frozen columns.
      .metoda("setLeftFrozen", [](P& p, Argumenty a) {
        Wartosc z = arg(a, 0);
        p.setLeftFrozen(z.jestTablica() ? static_cast<int>(z.tablica().size()) : z.calkowitaLub(0));
        return Wartosc();
      })
      .metoda("skoczNaKoniec", &P::skoczNaKoniec)
      .metoda("skoczNaPoczatek", &P::skoczNaPoczatek)
      .metoda("goBottom", &P::goBottom)
      .metoda("goTop", &P::goTop)
      .metoda("refreshAll", &P::refreshAll)
      .metoda("refreshFooter", &P::refreshFooter)
      .metoda("wylaczPaging", &P::wylaczPaging)
      .metoda("wlaczPaging", &P::wlaczPaging)
      .metoda("keyboard", &P::klawisz, odpowiadaSoba)
      // Given a cell, the browser's own handling: the cell becomes current.
      .metoda("itemSelected", [](P& p, Argumenty a) {
        if (!arg(a, 0).jestTablica()) return p.slot("itemSelected") ? Wartosc(p.slot("itemSelected")) : Wartosc();
        long n = arg(a, 0)[1].calkowitaLub(0);
        p.rowPos = static_cast<int>(n);
        p.colPos = arg(a, 0)[2].calkowitaLub(1);
        if (n >= 1 && n <= p.ileWierszy()) p.ustawBiezacy(n);
        return Wartosc(true);
      })
      .metoda("_itemSelected", [](P& p, Argumenty a) { p.ustawSlot("itemSelected", blok(arg(a, 0))); return arg(a, 0); })
      .pole("colorBlock", &P::colorBlock)
      .pole("rowPos", &P::rowPos, domyslnie(1))
      .pole("colPos", &P::colPos, domyslnie(1))
      .pole("cursorMode", &P::cursorMode, domyslnie(1));
});
Rejestracja<Przegladarka> rPrzegladarka("Przegladarka", "PrzegladarkaBazowa", Biblioteka, [](Definicja<Przegladarka>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .pole("aArray", &Przegladarka::aArray)
      .pole("nPos", &Przegladarka::nPos)
      .metoda("wiersz", &Przegladarka::wiersz);
});
// new(parent, position, size, table name) or new(parent, owner, position,
// size, table name, flag): browses that table of the company; its area is
// left selected, as the window that made it expects.
Rejestracja<ProstaPrzegladarka> rProstaPrzegladarka("ProstaPrzegladarka", "PrzegladarkaBazowa", Biblioteka,
                                                    [](Definicja<ProstaPrzegladarka>& d) {
  d.konstruktor([](Argumenty a) {
     size_t i = arg(a, 1).jestTablica() ? 1 : 2;  // with or without the owner
     ZrodloWierszyPtr z;
     const Wartosc& tabela = arg(a, i + 2);
     if (tabela.jestTekst() && !tabela.tekst().empty()) {
       auto o = ZrodloObszaru::otworz(tabela.tekst());
       o->wybierz();
       z = o;
     }
     return Nowy<ProstaPrzegladarka>(kontrolka(arg(a, 0)), PunktZ(arg(a, i)), RozmiarZ(arg(a, i + 1)), z);
   })
      .pole("WorkSpace", [](ProstaPrzegladarka& p) {
        auto* o = dynamic_cast<ZrodloObszaru*>(p.zrodlo().get());
        return o ? Wartosc(o->obszar()) : Wartosc();
      })
      .pole("Wiersze", &ProstaPrzegladarka::Wiersze, domyslnie(1));
});

template <class T>
void komorka(Definicja<T>& d) {
  d.pole("editable", &T::editable, domyslnie(true)).metoda("ustawZwrot", &T::ustawZwrot, odpowiadaSoba);
}
Rejestracja<KomorkaLiczby> rKomorkaLiczby("KomorkaLiczby", "PoleLiczby", Biblioteka, [](Definicja<KomorkaLiczby>& d) {
  d.konstruktor<Kontrolka*, Wartosc>();
  komorka(d);
});
Rejestracja<KomorkaTekstowa> rKomorkaTekstowa("KomorkaTekstowa", "PoleTekstowe", Biblioteka, [](Definicja<KomorkaTekstowa>& d) {
  d.konstruktor<Kontrolka*, Wartosc, int>()
      // A text cell takes ustaw like a number cell; it has no number format.
      .metoda("ustaw", [](KomorkaTekstowa& k, Argumenty) { return ja(k); });
  komorka(d);
});
}  // namespace
