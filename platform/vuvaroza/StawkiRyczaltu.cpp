#include "StawkiRyczaltu.h"

#include <mutex>

#include "PlikDanych.h"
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

struct WierszStawek {
  Data od;
  std::vector<Liczba> stawki;
};

std::vector<WierszStawek> parsujStawki(const std::filesystem::path& plik) {
  std::vector<WierszStawek> w;
  CzytajPlikDanych(plik, "stawek ryczałtu", [&](const std::vector<std::string>& pola, const BladWiersza& blad) {
    if (pola.size() < 3) throw blad("za mało pól (od;podstawa;stawki…)");
    WierszStawek r{Data::zIso(pola[0]), {}};
    if (r.od.pusta()) throw blad("niepoprawna data „" + pola[0] + "”");
    if (!w.empty() && w.back().od >= r.od) throw blad("daty wierszy nie rosną");
    if (pola[1].empty()) throw blad("brak podstawy prawnej");
    if (pola.size() - 2 > StawkiRyczaltu::MaksStawek) throw blad("więcej niż 10 stawek");
    for (size_t i = 2; i < pola.size(); ++i) {
      auto v = Liczba::parsuj(pola[i]);
      if (!v || v->znak() <= 0) throw blad("niepoprawna stawka „" + pola[i] + "”");
      r.stawki.push_back(*v);
    }
    w.push_back(std::move(r));
  });
  return w;
}

DaneZPliku<std::vector<WierszStawek>>& tabelaStawek() {
  static DaneZPliku<std::vector<WierszStawek>> t("stawki_ryczaltu.csv", parsujStawki);
  return t;
}

int rokLub(int rok) {
  if (rok > 0) return rok;
  // Without an accounting year set, this year's rates.
  return RokKsiegowy() > 0 ? RokKsiegowy() : Zegar::dzis().rok();
}
}  // namespace

int StawkiRyczaltu::kodStawki(const Liczba& stawka) { return static_cast<int>((stawka * Liczba(10)).zaokraglij(0).calkowita()); }

std::vector<Liczba> StawkiRyczaltu::ustawowe(int rok) {
  // The list of a tax year is the one in force on its 1 January.
  Data dzien(rok, 1, 1);
  return tabelaStawek().z([&](const std::vector<WierszStawek>& t) {
    std::vector<Liczba> w;
    for (const auto& r : t)
      if (r.od <= dzien) w = r.stawki;
    return w;
  });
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
