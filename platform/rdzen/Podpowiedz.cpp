/*
 * Keeps a single last hint for the whole program: each SHOWHELP overwrites it before looking for a
 * view, so it can be read back even when no window view exists to show it.
 */
#include "Podpowiedz.h"

#include "Pola.h"

namespace {
std::optional<Podpowiedz>& ostatnia() {
  static std::optional<Podpowiedz> p;
  return p;
}
std::string nazwaKontrolki(const Kontrolka& k) {
  if (!k.nazwa.empty()) return k.nazwa;
  if (auto* p = dynamic_cast<const Pole*>(&k); p && !p->etykieta.empty()) return p->etykieta;
  return k.napis();
}
}  // namespace

void SHOWHELP(Kontrolka& przy, const std::string& tekst) {
  ostatnia() = Podpowiedz{nazwaKontrolki(przy), tekst};
  if (auto* w = BiezacyWidokOkien()) w->pokazPodpowiedz(przy, tekst);
}

std::optional<Podpowiedz> OstatniaPodpowiedz() { return ostatnia(); }
void WyczyscPodpowiedz() { ostatnia().reset(); }
