#include "Kursy.h"

#include <mutex>

#include "DniWolne.h"

namespace {
std::string kod(std::string_view k) { return Upper(AllTrim(k)); }

struct Stan {
  std::mutex m;
  std::shared_ptr<MagazynKursow> magazyn = std::make_shared<MagazynKursowWPamieci>();
};
Stan& stan() {
  static Stan s;
  return s;
}
}  // namespace

bool Waluta::krajowa(std::string_view k) {
  std::string c = kod(k);
  return c.empty() || c == Krajowa;
}

void MagazynKursowWPamieci::zapisz(const std::vector<KursWaluty>& kursy) {
  for (const auto& k : kursy) k_[{k.zrodlo, k.waluta}][k.data] = k;
}

std::optional<KursWaluty> MagazynKursowWPamieci::ostatniDo(std::string_view zrodlo, std::string_view waluta,
                                                           const Data& d) {
  auto it = k_.find(std::pair<std::string, std::string>(zrodlo, waluta));
  if (it == k_.end()) return std::nullopt;
  auto p = it->second.upper_bound(d);
  if (p == it->second.begin()) return std::nullopt;
  return std::prev(p)->second;
}

std::optional<KursWaluty> MagazynKursowWPamieci::pierwszyOd(std::string_view zrodlo, std::string_view waluta,
                                                            const Data& d) {
  auto it = k_.find(std::pair<std::string, std::string>(zrodlo, waluta));
  if (it == k_.end()) return std::nullopt;
  auto p = it->second.lower_bound(d);
  if (p == it->second.end()) return std::nullopt;
  return p->second;
}

size_t MagazynKursowWPamieci::ile() const {
  size_t n = 0;
  for (const auto& [_, m] : k_) n += m.size();
  return n;
}

void Kursy::ustawMagazyn(std::shared_ptr<MagazynKursow> m) {
  std::lock_guard l(stan().m);
  stan().magazyn = m ? std::move(m) : std::make_shared<MagazynKursowWPamieci>();
}

std::shared_ptr<MagazynKursow> Kursy::magazyn() {
  std::lock_guard l(stan().m);
  return stan().magazyn;
}

std::optional<KursWaluty> Kursy::pobierz(std::string_view waluta, const Data& d, std::string_view zrodlo) {
  std::string w = kod(waluta), z = kod(zrodlo);
  if (z.empty()) z = ZrodloNBP;
  if (d.pusta()) return std::nullopt;
  if ((z == ZrodloNBP && Waluta::krajowa(w)) || (z == ZrodloEBC && w == "EUR"))
    return KursWaluty{z, w.empty() ? Waluta::Krajowa : w, d, "", Liczba(1)};
  if (z == ZrodloEBC) return magazyn()->pierwszyOd(z, w, d);
  return magazyn()->ostatniDo(z, w, d);
}

std::optional<KursWaluty> Kursy::zDniaPoprzedzajacego(std::string_view waluta, const Data& d,
                                                      std::string_view zrodlo) {
  if (d.pusta()) return std::nullopt;
  Data dzien = DniWolne::ostatniDzienRoboczyPrzed(d);
  std::string w = kod(waluta), z = kod(zrodlo);
  if (z.empty()) z = ZrodloNBP;
  if ((z == ZrodloNBP && Waluta::krajowa(w)) || (z == ZrodloEBC && w == "EUR"))
    return KursWaluty{z, w.empty() ? Waluta::Krajowa : w, dzien, "", Liczba(1)};
  auto k = magazyn()->ostatniDo(z, w, dzien);
  if (z == ZrodloNBP && k && k->data != dzien) return std::nullopt;
  return k;
}

std::string Kursy::brakKursu(std::string_view waluta, const Data& d) {
  const Data dzien = d.pusta() ? d : DniWolne::ostatniDzienRoboczyPrzed(d);
  return "brak kursu średniego " + kod(waluta) + " z tabeli A NBP z dnia " + dzien.dtoc() + " (ostatniego dnia roboczego przed " +
         d.dtoc() + ")";
}

std::string Kursy::brakKursuZRada(std::string_view waluta, const Data& d) {
  std::string t = brakKursu(waluta, d);
  t[0] = 'B';
  return t + ". Wczytaj tę tabelę albo wpisz kurs w Kursy walut → Kursy walut (kursy-import, kurs-popraw).";
}

Liczba Kursy::przelicz(const Liczba& kwota, const Liczba& kurs, std::string_view waluta) {
  if (Waluta::krajowa(waluta)) return Zaokraglij(kwota, 2);
  return Zaokraglij(kwota * kurs, 2);
}

Liczba Kursy::przeliczOdwrotnie(const Liczba& kwota, const Liczba& kurs, std::string_view waluta) {
  if (Waluta::krajowa(waluta)) return Zaokraglij(kwota, 2);
  if (kurs.zero()) return Liczba(0).zeSkala(2);
  return kwota.podziel(kurs, 2);
}
