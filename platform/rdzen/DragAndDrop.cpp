#include "DragAndDrop.h"

#include <filesystem>
#include <map>

#include "Pomocnicze.h"
#include "Zdarzenie.h"
#include "../runtime/Blad.h"
#include "../runtime/Tekst.h"

namespace {
struct Cel {
  std::weak_ptr<Obiekt> kontrolka;
  std::vector<std::string> rozszerzenia;  // upper case
  BlokPtr akcja;
};
// By the widget's address; an entry whose widget is gone is dropped on the next look-up.
std::map<const Kontrolka*, Cel>& cele() {
  static std::map<const Kontrolka*, Cel> c;
  return c;
}
const Cel* cel(const Kontrolka& k) {
  auto it = cele().find(&k);
  if (it == cele().end()) return nullptr;
  if (it->second.kontrolka.expired()) {
    cele().erase(it);
    return nullptr;
  }
  return &it->second;
}
}  // namespace

void DragAndDrop::allowDrop(Kontrolka& k, std::vector<std::string> rozszerzenia, BlokPtr akcja) {
  for (auto& r : rozszerzenia) r = Upper(AllTrim(r));
  cele()[&k] = Cel{k.weak_from_this(), std::move(rozszerzenia), std::move(akcja)};
}

bool DragAndDrop::przyjmuje(const Kontrolka& k) { return cel(k) != nullptr; }

std::vector<std::string> DragAndDrop::przyjete(const Kontrolka& k, const std::vector<std::string>& pliki) {
  std::vector<std::string> w;
  const Cel* c = cel(k);
  if (!c) return w;
  for (const std::string& p : pliki) {
    std::error_code blad;
    if (!std::filesystem::is_regular_file(p, blad)) continue;
    std::string r = Upper(std::filesystem::path(p).extension().string());
    if (!r.empty()) r.erase(0, 1);
    bool ok = c->rozszerzenia.empty();
    for (const std::string& e : c->rozszerzenia) ok = ok || e == r;
    if (ok) w.push_back(p);
  }
  return w;
}

bool DragAndDrop::upusc(Kontrolka& k, const std::vector<std::string>& pliki) {
  std::vector<std::string> p = przyjete(k, pliki);
  const Cel* c = cel(k);
  if (p.empty() || !c || !c->akcja) return false;
  Tablica t;
  for (const std::string& s : p) t.push_back(Wartosc(s));
  BlokPtr akcja = c->akcja;
  return WykonajZdarzenie("upuszczenie plików", [&] { Eval(akcja, Wartosc(std::move(t))); });
}

namespace {
struct KlasaDragAndDrop : Obiekt {};
// allowDrop(widget, flags, {extensions}, block): the flags say which drops the
// host's framework takes; here only files are ever dropped.
Rejestracja<KlasaDragAndDrop> rDragAndDrop("DragAndDrop", "", "Rdzen", [](Definicja<KlasaDragAndDrop>& d) {
  d.metodaKlasy("allowDrop", [](Klasa&, Argumenty a) -> Wartosc {
    Kontrolka* k = kontrolka(arg(a, 0));
    if (!k) throw BladWykonania("allowDrop: oczekiwano kontrolki.");
    std::vector<std::string> r;
    if (arg(a, 2).jestTablica())
      for (const Wartosc& w : arg(a, 2).tablica()) r.push_back(w.tekstLub(""));
    DragAndDrop::allowDrop(*k, std::move(r), arg(a, 3).jestBlok() ? arg(a, 3).blok() : nullptr);
    return Wartosc(true);
  });
});
}  // namespace
