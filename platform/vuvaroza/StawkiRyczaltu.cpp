#include "StawkiRyczaltu.h"

#include <mutex>

#include "platform/Host.h"

namespace {
class ZrodloUstawowe : public ZrodloStawekRyczaltu {
 public:
  std::vector<Liczba> stawki(int rok) override { return StawkiRyczaltu::ustawowe(rok); }
};

struct Stan {
  std::mutex m;
  std::shared_ptr<ZrodloStawekRyczaltu> zrodlo = std::make_shared<ZrodloUstawowe>();
};
Stan& stan() {
  static Stan s;
  return s;
}

int rokLub(int rok) {
  if (rok > 0) return rok;
  // Without an accounting year set, this year's rates.
  return RokKsiegowy() > 0 ? RokKsiegowy() : Zegar::dzis().rok();
}
}  // namespace

int StawkiRyczaltu::kodStawki(const Liczba& stawka) { return static_cast<int>((stawka * Liczba(10)).zaokraglij(0).calkowita()); }

std::vector<Liczba> StawkiRyczaltu::ustawowe(int rok) {
  // Art. 12 ust. 1 as in force from 1 Jan 2022 (ustawa z dnia 29 października
  // 2021 r.): 17, 15, 14, 12.5, 12, 10, 8.5, 5.5, 3 and 2 %. Before 2022:
  // 20, 17, 10, 8.5, 5.5 and 3 %.
  static const char* od2022[] = {"17", "15", "14", "12.5", "12", "10", "8.5", "5.5", "3", "2"};
  static const char* do2021[] = {"20", "17", "10", "8.5", "5.5", "3"};
  std::vector<Liczba> w;
  auto dodaj = [&](const char* s) { w.push_back(Liczba::z(s)); };
  if (rok >= 2022)
    for (auto s : od2022) dodaj(s);
  else
    for (auto s : do2021) dodaj(s);
  return w;
}

void StawkiRyczaltu::ustawZrodlo(std::shared_ptr<ZrodloStawekRyczaltu> z) {
  std::lock_guard l(stan().m);
  stan().zrodlo = z ? std::move(z) : std::make_shared<ZrodloUstawowe>();
}

std::vector<Liczba> StawkiRyczaltu::PobierzStawki(int rok) {
  std::shared_ptr<ZrodloStawekRyczaltu> z;
  {
    std::lock_guard l(stan().m);
    z = stan().zrodlo;
  }
  auto w = z->stawki(rokLub(rok));
  if (w.size() > MaksStawek) w.resize(MaksStawek);
  return w;
}

std::vector<std::pair<std::string, int>> StawkiRyczaltu::POBIERZSTRUKTURERYCZALTU(int rok) {
  // The structure names a position by one digit, so position 10 has no column of its own.
  std::vector<std::pair<std::string, int>> w;
  auto lista = PobierzStawki(rok);
  for (size_t p = 1; p <= lista.size() && p <= 9; ++p) w.emplace_back("STAWKAR" + std::to_string(p), 1);
  return w;
}

int StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(int kod, int rok) {
  auto lista = PobierzStawki(rok);
  for (size_t i = 0; i < lista.size(); ++i)
    if (kodStawki(lista[i]) == kod) return static_cast<int>(i + 1);
  return 0;
}

int StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(int pozycja, int rok) {
  auto lista = PobierzStawki(rok);
  if (pozycja < 1 || static_cast<size_t>(pozycja) > lista.size()) return 0;
  return kodStawki(lista[static_cast<size_t>(pozycja - 1)]);
}

std::string StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(int kod, const std::vector<Liczba>& lista) {
  for (const auto& s : lista)
    if (kodStawki(s) == kod) return StrTran(s.znormalizowana().tekst(), ".", ",") + "%";
  return "";
}
