#include "Kontrolki.h"

#include <algorithm>
#include <numeric>

#include "../funkcje/Dialogi.h"
#include "Okno.h"
#include "Pola.h"
#include "Pomocnicze.h"
#include "../runtime/Tekst.h"

Napis::Napis(Kontrolka* rodzic, Punkt poz, std::string tekst, Rozmiar rozm) : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "Napis";
  ustawNapis(std::move(tekst));
  create();  // a label shows at once
}

Przycisk::Przycisk(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis) : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "Przycisk";
  ustawNapis(std::move(napis));
}

void Przycisk::nacisnij() {
  if (status_ != 1 || !isEnabled() || !isVisible()) return;
  uruchomSlot("activate");
}

bool Przycisk::klawisz(int kod) {
  if (Kontrolka::klawisz(kod)) return true;
  if (klawisz::jestEnter(kod) || kod == ' ') {
    nacisnij();
    return true;
  }
  return false;
}

ProstyPrzycisk::ProstyPrzycisk(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis)
    : Przycisk(rodzic, poz, rozm, std::move(napis)) {
  klasaRdzenia_ = "ProstyPrzycisk";
}

PrzyciskZIkona::PrzyciskZIkona(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis, Wartosc ik)
    : Przycisk(rodzic, poz, rozm, std::move(napis)), ikona(std::move(ik)) {
  klasaRdzenia_ = "PrzyciskZIkona";
}

PrzyciskInfo::PrzyciskInfo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Przycisk(rodzic, poz, rozm, "i") {
  klasaRdzenia_ = "PrzyciskInfo";
  ustawSlot("activate", UtworzBlok([this](Argumenty) {
              if (helpLink.jestTekst() && !helpLink.tekst().empty()) Powiadomienie(helpLink.tekst());
              return Wartosc();
            }));
}

PrzyciskGraficzny::PrzyciskGraficzny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, Wartosc ob)
    : Przycisk(rodzic, poz, rozm), obraz(std::move(ob)) {
  klasaRdzenia_ = "PrzyciskGraficzny";
}

Ramka::Ramka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis) : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "Ramka";
  ustawNapis(std::move(napis));
}

RamkaPrzyciskow::RamkaPrzyciskow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Ramka(rodzic, poz, rozm) {
  klasaRdzenia_ = "RamkaPrzyciskow";
}

std::shared_ptr<PrzyciskZIkona> RamkaPrzyciskow::dodaj(const std::string& napis, const Wartosc& ikona,
                                                       const Wartosc& pomoc, BlokPtr akcja) {
  auto p = Nowy<PrzyciskZIkona>(this, Punkt{}, Rozmiar{dlugoscPrzycisku, 24}, napis, ikona);
  p->ustawSlot("activate", std::move(akcja));
  p->create(pomoc);
  rozmiesc();
  return p;
}

std::shared_ptr<PrzyciskZIkona> RamkaPrzyciskow::dodajDlaZaznaczonych(const std::string& napis, const Wartosc& ikona,
                                                                      const Wartosc& pomoc, BlokPtr a, BlokPtr b,
                                                                      BlokPtr c, BlokPtr d) {
  auto akcja = UtworzBlok([this, a, b, c, d](Argumenty) {
    if (wykonajDlaZaznaczonych) wykonajDlaZaznaczonych(a, b, c, d);
    return Wartosc();
  });
  return dodaj(napis, ikona, pomoc, akcja);
}

void RamkaPrzyciskow::skrotKlawiszowyOstatniego(int kod) {
  if (!childList().empty()) childList().back()->skrotKlawiszowy = kod;
}

void RamkaPrzyciskow::rozmiesc(int margines) {
  std::vector<Kontrolka*> widoczne;
  for (auto& d : childList())
    if (d->isVisible()) widoczne.push_back(d.get());
  if (widoczne.empty()) return;
  const int n = static_cast<int>(widoczne.size());
  const int odstepy = (n - 1) * odlegloscPomiedzyPrzyciskamiPozioma;
  const int miejsce = currentSize().szer - 2 * margines;
  // Each at least as wide as its caption; the room left is shared so that
  // the narrowest grow first, none past the usual width unless its caption
  // needs more.
  std::vector<int> minimum(widoczne.size());
  for (size_t i = 0; i < widoczne.size(); ++i) minimum[i] = LayoutManager::szerokoscPrzycisku(widoczne[i]->napis());
  auto szerokosci = [&](int poziom) {
    std::vector<int> w(minimum.size());
    for (size_t i = 0; i < w.size(); ++i) w[i] = std::max(minimum[i], std::min(poziom, dlugoscPrzycisku));
    return w;
  };
  auto suma = [](const std::vector<int>& w) { return std::accumulate(w.begin(), w.end(), 0); };
  int poziom = dlugoscPrzycisku;
  while (poziom > 0 && suma(szerokosci(poziom)) + odstepy > miejsce) --poziom;
  const std::vector<int> szer = szerokosci(poziom);
  int x = margines;
  for (size_t i = 0; i < widoczne.size(); ++i) {
    widoczne[i]->setSize({szer[i], widoczne[i]->currentSize().wys});
    widoczne[i]->setPos({x, margines});
    x += szer[i] + odlegloscPomiedzyPrzyciskamiPozioma;
  }
  const int potrzeba = x - odlegloscPomiedzyPrzyciskamiPozioma + margines;
  if (potrzeba > currentSize().szer)
    if (Okno* o = okno(); o && o->drawingArea() == rodzic()) o->poszerz(potrzeba);
}

std::shared_ptr<PrzyciskZIkona> RamkaPrzyciskow::przycisk(const std::string& napis) {
  for (auto& d : childList())
    if (d->napis() == napis) return std::dynamic_pointer_cast<PrzyciskZIkona>(d);
  return nullptr;
}

GrupaZakladek::GrupaZakladek(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "GrupaZakladek";
}

KontrolkaPtr GrupaZakladek::dodajZakladke(const std::string& napis) {
  auto s = Nowy<PanelSkalowalny>(this, this, Punkt{0, 0}, Rozmiar{currentSize().szer, currentSize().wys - 24});
  s->ustawNapis(napis);
  if (status_ == 1) s->create();
  strony_.push_back(s);
  if (strony_.size() == 1) aktywna_ = 1;
  else s->hide();
  return s;
}

void GrupaZakladek::ukryjZakladke(int n) {
  if (n < 1 || n > static_cast<int>(strony_.size())) return;
  ukryte_.resize(strony_.size(), false);
  ukryte_[static_cast<size_t>(n - 1)] = true;
  if (aktywna_ == n)
    for (int i = 1; i <= static_cast<int>(strony_.size()); ++i)
      if (!ukryta(i)) {
        wybierz(i);
        break;
      }
  strony_[static_cast<size_t>(n - 1)]->hide();
  zglosStan(Atrybut::Elementy);
}

void GrupaZakladek::wybierz(int n) {
  if (n < 1 || n > static_cast<int>(strony_.size()) || n == aktywna_ || ukryta(n)) return;
  for (size_t i = 0; i < strony_.size(); ++i) {
    if (static_cast<int>(i) + 1 == n) strony_[i]->show();
    else strony_[i]->hide();
  }
  aktywna_ = n;
  uruchomSlot("tabActivate", n);
}

PanelSkalowalny::PanelSkalowalny(Kontrolka* rodzic, Kontrolka* wlasciciel, Punkt poz, Rozmiar rozm)
    : Kontrolka(rodzic, poz, rozm), wlasciciel_(wlasciciel) {
  klasaRdzenia_ = "PanelSkalowalny";
}

PasekPrzewijaniaSkalowalny::PasekPrzewijaniaSkalowalny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : Kontrolka(rodzic, poz, rozm) {
  klasaRdzenia_ = "PasekPrzewijaniaSkalowalny";
}

void PasekPrzewijaniaSkalowalny::setData(int p) {
  p = std::clamp(p, od_, std::max(od_, do_));
  if (p == poz_) return;
  poz_ = p;
  zglosWartosc();
  uruchomSlot("scroll", p);
}

void PasekPrzewijaniaSkalowalny::setRange(int od, int d) {
  od_ = od;
  do_ = d;
  int p = std::clamp(poz_, od_, std::max(od_, do_));
  zglosStan(Atrybut::Elementy);
  if (p != poz_) {
    poz_ = p;
    zglosWartosc();
  }
}

void PasekPrzewijaniaSkalowalny::setScrollBoxSize(int n) {
  pudelko_ = n;
  zglosStan(Atrybut::Elementy);
}

std::string PasekPrzewijaniaSkalowalny::opisZrzutu() const {
  return Kontrolka::opisZrzutu() + " = " + std::to_string(poz_) + " [" + std::to_string(od_) + ".." +
         std::to_string(do_) + "]";
}

MenuPodreczne::MenuPodreczne(Kontrolka* wlasciciel) : Kontrolka(wlasciciel, {}, {}) {
  klasaRdzenia_ = "MenuPodreczne";
  hide();
}

void MenuPodreczne::addItem(const std::string& napis, BlokPtr akcja, int atrybut) {
  pozycje_.push_back({napis, std::move(akcja), (atrybut & Wylaczona) == 0});
  zglosStan(Atrybut::Elementy);
}

void MenuPodreczne::disableItem(int n) {
  if (n >= 1 && n <= static_cast<int>(pozycje_.size())) pozycje_[n - 1].wlaczona = false;
}

std::deque<std::string>& MenuPodreczne::wybory() {
  static std::deque<std::string> w;
  return w;
}

int MenuPodreczne::popUp(Kontrolka* przy, Punkt) {
  ObiektPtr ja = shared_from_this();
  if (auto* widok = BiezacyWidokOkien()) {
    int n = widok->pokazMenu(*this, przy);
    if (n >= 0) {
      if (n < 1 || n > static_cast<int>(pozycje_.size()) || !pozycje_[n - 1].wlaczona) return 0;
      if (pozycje_[n - 1].akcja) Eval(pozycje_[n - 1].akcja, n, Wartosc(), Wartosc(ja));
      return n;
    }
  }
  auto& w = wybory();
  if (w.empty()) return 0;
  std::string wybor = w.front();
  w.pop_front();
  // The accelerator ampersand is not part of what the user reads.
  auto bezAmp = [](const std::string& s) { return StrTran(s, "&"); };
  for (size_t i = 0; i < pozycje_.size(); ++i) {
    if (pozycje_[i].napis == wybor || bezAmp(pozycje_[i].napis) == bezAmp(wybor)) {
      if (!pozycje_[i].wlaczona) return 0;
      if (pozycje_[i].akcja) Eval(pozycje_[i].akcja, static_cast<int>(i + 1), Wartosc(), Wartosc(ja));
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

std::string MenuPodreczne::opisZrzutu() const {
  std::string s = "MenuPodreczne:";
  for (auto& p : pozycje_) s += " [" + p.napis + (p.wlaczona ? "" : " (wyłączona)") + "]";
  return s;
}

Punkt LayoutManager::flowPos(const Kontrolka& k, int odstep) {
  Rozmiar r = recommendedSize(k);
  return {k.pozycja().x + r.szer + odstep, k.pozycja().y};
}

int LayoutManager::szerokoscPrzycisku(const std::string& napis) {
  // The dialog font takes up to 7 pixels a character, a space about 3 (the
  // spaces a caption starts with are shown too); the button's frame and
  // padding about 16 more.
  const std::string tekst = RTrim(napis);
  const size_t spacje = tekst.size() - LTrim(tekst).size();
  return static_cast<int>(Len(AllTrim(napis))) * 7 + static_cast<int>(spacje) * 3 + 16;
}

Rozmiar LayoutManager::recommendedSize(const Kontrolka& k) {
  Rozmiar r = k.currentSize();
  if (r.szer > 0 && r.wys > 0) return r;
  // Up to 7 pixels per character of the caption (an 8-point dialog font),
  // one text row high; a check box's box and its gap come before the text.
  const int pudlo = dynamic_cast<const PoleZaznaczenia*>(&k) ? 22 : 0;
  return {static_cast<int>(Len(k.napis())) * 7 + 4 + pudlo, 20};
}

int LayoutManager::szerokoscListy(const PoleZwijane& p) {
  size_t najdluzszy = 0;
  for (const auto& e : p.elementy()) najdluzszy = std::max(najdluzszy, Len(e.tekst));
  return std::max(p.currentSize().szer, szerokoscListy(najdluzszy));
}

// The box's frame and its arrow take about 30 pixels beside the text.
int LayoutManager::szerokoscListy(size_t najdluzszyTekst) { return static_cast<int>(najdluzszyTekst) * 7 + 30; }

namespace {
Rejestracja<Napis> rNapis("Napis", "Kontrolka", "Rdzen", [](Definicja<Napis>& d) {
  d.konstruktor<Kontrolka*, Punkt, std::string>()
      .metoda("IsVisible", &Napis::IsVisible)
      .metoda("setCaption", &Napis::ustawNapis);
});

Rejestracja<Przycisk> rPrzycisk("Przycisk", "Kontrolka", "Rdzen", [](Definicja<Przycisk>& d) {
  d.metoda("UstawKolorRamki", &Przycisk::UstawKolorRamki, odpowiadaSoba)
      .odczyt("kolorRamki", &Przycisk::kolorRamki)
      .metoda("nacisnij", &Przycisk::nacisnij);
});
Rejestracja<ProstyPrzycisk> rProstyPrzycisk("ProstyPrzycisk", "Przycisk", "Rdzen", [](Definicja<ProstyPrzycisk>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string>();
});
Rejestracja<PrzyciskZIkona> rPrzyciskZIkona("PrzyciskZIkona", "Przycisk", "Rdzen", [](Definicja<PrzyciskZIkona>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string, Wartosc>();
});
Rejestracja<PrzyciskInfo> rPrzyciskInfo("PrzyciskInfo", "Przycisk", "Rdzen", [](Definicja<PrzyciskInfo>& d) {
  // No size or a zero width: the standard small button.
  d.konstruktor([](Argumenty a) {
    Rozmiar r = RozmiarZ(arg(a, 2));
    return Nowy<PrzyciskInfo>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), r.szer ? r : Rozmiar{20, 20});
  });
});
Rejestracja<PrzyciskGraficzny> rPrzyciskGraficzny("PrzyciskGraficzny", "Przycisk", "Rdzen",
                                                   [](Definicja<PrzyciskGraficzny>& d) {
                                                     d.konstruktor<Kontrolka*, Punkt, Rozmiar, Wartosc>();
                                                   });
Rejestracja<Ramka> rRamka("Ramka", "Kontrolka", "Rdzen", [](Definicja<Ramka>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, std::string>();
});
Rejestracja<RamkaPrzyciskow> rRamkaPrzyciskow("RamkaPrzyciskow", "Ramka", "Rdzen", [](Definicja<RamkaPrzyciskow>& d) {
  using R = RamkaPrzyciskow;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("dodaj", &R::dodaj)
      .metoda("dodajDlaZaznaczonych", &R::dodajDlaZaznaczonych)
      .metoda("rozmiesc", &R::rozmiesc, domyslnie(5))
      // With a key: the key of the button added last.
      .metoda("skrotKlawiszowy", [](R& r, Argumenty a) {
        if (arg(a, 0).jestLiczba()) r.skrotKlawiszowyOstatniego(arg(a, 0).calkowitaLub(0));
        return Wartosc(r.skrotKlawiszowy);
      })
      .pole("dlugoscPrzycisku", &R::dlugoscPrzycisku, domyslnie(100))
      .pole("odlegloscPomiedzyPrzyciskamiPozioma", &R::odlegloscPomiedzyPrzyciskamiPozioma, domyslnie(5));
});
Rejestracja<PanelSkalowalny> rPanel("PanelSkalowalny", "Kontrolka", "Rdzen", [](Definicja<PanelSkalowalny>& d) {
  d.konstruktor<Kontrolka*, Kontrolka*, Punkt, Rozmiar>();
});
Rejestracja<PasekPrzewijaniaSkalowalny> rPasek("PasekPrzewijaniaSkalowalny", "Kontrolka", "Rdzen",
                                               [](Definicja<PasekPrzewijaniaSkalowalny>& d) {
  using P = PasekPrzewijaniaSkalowalny;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("getData", &P::getData)
      .metoda("setData", &P::setData)
      // {from, to} or from, to
      .metoda("setRange", [](P& p, Argumenty a) {
        Wartosc z = arg(a, 0);
        if (z.jestTablica()) p.setRange(z[1].calkowitaLub(0), z[2].calkowitaLub(0));
        else p.setRange(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0));
        return Wartosc();
      })
      .metoda("setScrollBoxSize", &P::setScrollBoxSize, domyslnie(1));
});
Rejestracja<GrupaZakladek> rGrupaZakladek("GrupaZakladek", "Kontrolka", "Rdzen", [](Definicja<GrupaZakladek>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("dodajZakladke", &GrupaZakladek::dodajZakladke)
      .metoda("wybierz", &GrupaZakladek::wybierz, domyslnie(1));
});
Rejestracja<MenuPodreczne> rMenu("MenuPodreczne", "Kontrolka", "Rdzen", [](Definicja<MenuPodreczne>& d) {
  d.konstruktor<Kontrolka*>()
      // {caption, block} or caption, block [, attribute]
      .metoda("addItem", [](MenuPodreczne& m, Argumenty a) {
        if (arg(a, 0).jestTablica()) m.addItem(arg(a, 0)[1].tekstLub(""), blok(arg(a, 0)[2]), arg(a, 1).calkowitaLub(0));
        else m.addItem(arg(a, 0).tekstLub(""), blok(arg(a, 1)), arg(a, 2).calkowitaLub(0));
        return Wartosc(static_cast<int>(m.pozycje().size()));
      })
      .metoda("disableItem", &MenuPodreczne::disableItem)
      .metoda("popUp", &MenuPodreczne::popUp);
});

// LayoutManager has only class methods; its objects hold nothing.
struct LayoutManagerObiekt : Obiekt {};
Wartosc flowPos(Argumenty a) {
  Kontrolka* k = kontrolka(arg(a, 0));
  if (!k) return Wartosc();
  Punkt p = LayoutManager::flowPos(*k);
  return Wartosc2(p.x, p.y);
}
Rejestracja<LayoutManagerObiekt> rLayout("LayoutManager", "", "Rdzen", [](Definicja<LayoutManagerObiekt>& d) {
  d.konstruktor<>()
      .metoda("flowPos", [](LayoutManagerObiekt&, Argumenty a) { return flowPos(a); })
      .metodaKlasy("flowPos", [](Klasa&, Argumenty a) { return flowPos(a); });
});
}  // namespace
