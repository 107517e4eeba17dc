#include "Wybor.h"

Wartosc WybierzZListy(Kontrolka* wlasciciel, const std::string& tytul, const std::vector<std::pair<std::string, Wartosc>>& lista,
                      const Wartosc& biezaca, const std::string& co) {
  if (lista.empty()) return Wartosc();
  auto okno = std::make_shared<OknoModalne>(wlasciciel, Rozmiar{420, 130}, tytul);
  okno->create();
  auto* da = okno->drawingArea();
  const std::string nazwa = co.empty() ? tytul : co;
  // The prompt above the list, which is known by it.
  Nowy<Napis>(da, Punkt{10, 100}, nazwa)->create();
  auto pole = Nowy<PoleZwijane>(da, Punkt{10, -150}, Rozmiar{400, 220});
  // "Lista" stays its name to scripts; the prompt names it to a screen reader.
  pole->nazwa = "Lista";
  pole->etykieta = nazwa;
  for (auto& [t, w] : lista) pole->addItem(t, w);
  pole->create();
  pole->UstawDana(biezaca);
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{100, 10}, Rozmiar{100, 25}, "OK");
  ok->create();
  ok->ustawSlot("activate", UtworzBlok([o = okno.get()](Argumenty) {
    o->zatwierdz();
    return Wartosc();
  }));
  auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{210, 10}, Rozmiar{100, 25}, "Anuluj");
  anuluj->create();
  anuluj->ustawSlot("activate", UtworzBlok([o = okno.get()](Argumenty) {
    o->anuluj();
    return Wartosc();
  }));
  pole->setInputFocus();
  if (!okno->showModal() || !pole->wybrany()) return Wartosc();
  return pole->PobierzDana();
}
