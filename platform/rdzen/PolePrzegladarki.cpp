#include "PolePrzegladarki.h"

#include "../funkcje/Dialogi.h"
#include "../runtime/Blad.h"
#include "Ikony.h"
#include "Kontrolki.h"
#include "Okno.h"
#include "Przegladarka.h"
#include "ZrodloObszaru.h"

PolePrzegladarki::PolePrzegladarki(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleWybiorcze(rodzic, poz, rozm) {
  ustawSlot("bWybierz", UtworzBlok([this](Argumenty) { return wybierzRekord(); }));
}

Wartosc PolePrzegladarki::wybierzRekord() {
  if (Plik.empty() || Pola.empty()) return Wartosc();
  std::shared_ptr<ZrodloObszaru> z;
  try {
    z = ZrodloObszaru::otworz(Plik);
  } catch (const BladWykonania& e) {
    Niepowodzenie("Nie można otworzyć zbioru " + Plik + ". " + e.pelnyOpis());
    return Wartosc();
  }
  struct Zamknij {
    std::shared_ptr<ZrodloObszaru> z;
    ~Zamknij() { z->zamknij(); }
  } zamknij{z};
  Okno* wlasciciel = Kontrolka::okno();
  auto okno = std::make_shared<OknoModalne>(wlasciciel, Rozmiar{500, 400}, etykieta.empty() ? std::string("Wybierz") : etykieta);
  okno->create();
  Rozmiar r = okno->drawingAreaCurrentSize();
  auto p = Nowy<ProstaPrzegladarka>(okno->drawingArea(), Punkt{10, 50}, Rozmiar{r.szer - 20, r.wys - 60}, z);
  p->nazwa = "Lista";
  for (size_t i = 0; i < Pola.size(); ++i) {
    std::string pole = Pola[i];
    auto* zr = z.get();
    p->addColumn(UtworzBlok([zr, pole](Argumenty) { return zr->wartoscPola(pole); }), i < Dlugosc.size() ? Dlugosc[i] : 10,
                 i < Opis.size() ? Opis[i] : pole);
  }
  p->create();
  std::vector<Wartosc> wybrany;
  auto wybierz = [this, p = p.get(), zr = z.get(), o = okno.get(), &wybrany] {
    if (p->biezacy() < 1) return;
    wybrany.clear();
    for (auto& pole : Pola) wybrany.push_back(zr->wartoscPola(pole));
    o->zatwierdz();
  };
  p->ustawSlot("itemSelected", UtworzBlok([wybierz](Argumenty) {
    wybierz();
    return Wartosc();
  }));
  auto ok = Nowy<PrzyciskZIkona>(okno->drawingArea(), Punkt{140, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->create();
  ok->ustawSlot("activate", UtworzBlok([wybierz](Argumenty) {
    wybierz();
    return Wartosc();
  }));
  auto an = Nowy<PrzyciskZIkona>(okno->drawingArea(), Punkt{250, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  an->create();
  an->ustawSlot("activate", UtworzBlok([o = okno.get()](Argumenty) {
    o->anuluj();
    return Wartosc();
  }));
  if (p->ileWierszy() > 0) p->ustawBiezacy(1);
  p->setInputFocus();
  if (!okno->showModal() || wybrany.empty()) return Wartosc();
  Rekord = wybrany;
  return Rekord.front();
}
