#pragma once
// Labels, buttons, frames, tabs, panels, the scroll bar, the pop-up menu and
// the layout helper.
#include <deque>

#include "Kontrolka.h"

class PoleZwijane;

class Napis : public Kontrolka {
 public:
  Napis(Kontrolka* rodzic, Punkt poz, std::string tekst, Rozmiar rozm = {});
  bool IsVisible() const { return isVisible(); }
};

// A button: pressing it runs `activate` with (nil, nil, button).
class Przycisk : public Kontrolka {
 public:
  Przycisk(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis = "");
  bool przyjmujeFokus() const override { return true; }
  // The user's press; nothing happens on a disabled or hidden button.
  void nacisnij();
  bool klawisz(int kod) override;
  void ustawSkrotKlawiszowy(int k) { skrotKlawiszowy = k; }
  // The key is shown on the button (the save key of an edit window).
  bool pokazSkrot = false;
  // The frame colour that marks a chosen button (a colour number, or NIL for none).
  void UstawKolorRamki(const Wartosc& kolor) {
    kolorRamki = kolor;
    zglosStan(Atrybut::Kolory);
  }
  Wartosc kolorRamki;
};

class ProstyPrzycisk : public Przycisk {
 public:
  ProstyPrzycisk(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis = "");
};

class PrzyciskZIkona : public Przycisk {
 public:
  PrzyciskZIkona(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis = "", Wartosc ikona = {});
  Wartosc ikona;
};

// The small "i" button that shows its hint (helpLink) when pressed.
class PrzyciskInfo : public Przycisk {
 public:
  PrzyciskInfo(Kontrolka* rodzic, Punkt poz, Rozmiar rozm = {20, 20});
};

class PrzyciskGraficzny : public Przycisk {
 public:
  PrzyciskGraficzny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, Wartosc obraz = {});
  Wartosc obraz;
};

// A frame with a caption around other widgets.
class Ramka : public Kontrolka {
 public:
  Ramka(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string napis = "");
};

// A row of buttons laid out by `rozmiesc`.
class RamkaPrzyciskow : public Ramka {
 public:
  RamkaPrzyciskow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // Adds a button (caption, icon, help number or nothing, action).
  std::shared_ptr<PrzyciskZIkona> dodaj(const std::string& napis, const Wartosc& ikona, const Wartosc& pomoc,
                                        BlokPtr akcja);
  // A button acting on the marked rows of the list the frame belongs to.
  std::shared_ptr<PrzyciskZIkona> dodajDlaZaznaczonych(const std::string& napis, const Wartosc& ikona,
                                                       const Wartosc& pomoc, BlokPtr potwierdzenie, BlokPtr drugi,
                                                       BlokPtr dlaKazdego, BlokPtr naKoniec);
  // How a marked-rows button runs its four actions; set by the list window.
  std::function<void(BlokPtr, BlokPtr, BlokPtr, BlokPtr)> wykonajDlaZaznaczonych;
  // The key of the button added last.
  void skrotKlawiszowyOstatniego(int kod);
  int dlugoscPrzycisku = 100;
  int odlegloscPomiedzyPrzyciskamiPozioma = 5;
  // Places the visible buttons left to right from the margin, each
  // dlugoscPrzycisku wide, odlegloscPomiedzyPrzyciskamiPozioma apart. A row
  // wider than the frame narrows its buttons to their captions; one still
  // wider asks its window for the room (Okno::poszerz).
  void rozmiesc(int margines = 5);
  std::shared_ptr<PrzyciskZIkona> przycisk(const std::string& napis);
};

// Tabs: each page is a panel; only the active page is visible.
class GrupaZakladek : public Kontrolka {
 public:
  GrupaZakladek(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  KontrolkaPtr dodajZakladke(const std::string& napis);
  void wybierz(int n);  // 1-based; runs `tabActivate` with (n, nil, group); a hidden tab is not chosen
  int aktywna() const { return aktywna_; }
  const std::vector<KontrolkaPtr>& zakladki() const { return strony_; }
  // A tab of what the window's owner does not use: its caption goes from the
  // bar, it cannot be chosen, and the group shows the first tab still shown.
  void ukryjZakladke(int n);
  bool ukryta(int n) const { return n >= 1 && static_cast<size_t>(n) <= ukryte_.size() && ukryte_[static_cast<size_t>(n - 1)]; }

 private:
  std::vector<KontrolkaPtr> strony_;
  std::vector<bool> ukryte_;
  int aktywna_ = 0;
};

// Base of every panel and row of the form sections.
class PanelSkalowalny : public Kontrolka {
 public:
  PanelSkalowalny(Kontrolka* rodzic, Kontrolka* wlasciciel, Punkt poz, Rozmiar rozm);
  Kontrolka* wlasciciel() const { return wlasciciel_; }

 private:
  Kontrolka* wlasciciel_;
};

class PasekPrzewijaniaSkalowalny : public Kontrolka {
 public:
  PasekPrzewijaniaSkalowalny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  int getData() const { return poz_; }
  // Moves the box; runs `scroll` with (position) when it moved.
  void setData(int p);
  void setRange(int od, int do_);
  void setScrollBoxSize(int n);
  int zakresOd() const { return od_; }
  int zakresDo() const { return do_; }
  int rozmiarPudelka() const { return pudelko_; }
  // The user drags the bar.
  void przewin(int p) { setData(p); }
  std::string opisZrzutu() const override;

 private:
  int poz_ = 0, od_ = 0, do_ = 0, pudelko_ = 1;
};

// A pop-up menu. Headless, popUp takes the next choice the driver queued
// (a caption); with none queued the menu closes without a choice.
class MenuPodreczne : public Kontrolka {
 public:
  static constexpr int Wylaczona = 16384;
  MenuPodreczne(Kontrolka* wlasciciel);
  void addItem(const std::string& napis, BlokPtr akcja, int atrybut = 0);
  void disableItem(int n);  // 1-based
  // Shows the menu; returns the 1-based item chosen, 0 for none.
  int popUp(Kontrolka* przy = nullptr, Punkt = {});
  struct Pozycja {
    std::string napis;
    BlokPtr akcja;
    bool wlaczona = true;
  };
  const std::vector<Pozycja>& pozycje() const { return pozycje_; }
  static std::deque<std::string>& wybory();  // queued by the driver
  std::string opisZrzutu() const override;

 private:
  std::vector<Pozycja> pozycje_;
};

class LayoutManager {
 public:
  // The place just right of a widget, on the same row.
  static Punkt flowPos(const Kontrolka& k, int odstep = 10);
  // A widget's size, or one fitting its caption when it has none.
  static Rozmiar recommendedSize(const Kontrolka& k);
  // The width a button needs for its caption in the dialog font (with the
  // view's padding), whatever its size.
  static int szerokoscPrzycisku(const std::string& napis);
  // A drop-down's width with its longest item whole, as the view shows it.
  static int szerokoscListy(const PoleZwijane& p);
  // A drop-down's width for its longest item of so many characters.
  static int szerokoscListy(size_t najdluzszyTekst);
};
