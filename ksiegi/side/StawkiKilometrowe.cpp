#include "StawkiKilometrowe.h"

#include <set>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/PlikDanych.h"

namespace {
struct Wiersz {
  Data od;
  std::array<Liczba, 4> stawki;
  std::string zrodlo;
};

std::vector<Wiersz> wczytaj(const std::filesystem::path& plik) {
  std::vector<Wiersz> w;
  CzytajPlikDanych(plik, "stawek za kilometr przebiegu", [&](const std::vector<std::string>& p, const BladWiersza& blad) {
    if (p.size() < 5) throw blad("za mało pól (data;stawka1;stawka2;stawka3;stawka4;zrodlo)");
    Wiersz r;
    r.od = Data::zIso(p[0]);
    if (r.od.pusta()) throw blad("„" + p[0] + "” nie jest datą RRRR-MM-DD");
    for (size_t i = 0; i < 4; ++i) {
      auto s = Liczba::parsuj(p[i + 1]);
      if (!s || *s < Liczba(0)) throw blad("„" + p[i + 1] + "” nie jest stawką za kilometr");
      r.stawki[i] = *s;
    }
    r.zrodlo = p.size() > 5 ? p[5] : std::string();
    w.push_back(std::move(r));
  });
  return w;
}

DaneZPliku<std::vector<Wiersz>>& plik() {
  static DaneZPliku<std::vector<Wiersz>> t("StawkiKilometrowe.csv", wczytaj);
  return t;
}

std::set<std::string>& uzupelnione() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

void StawkiKilometrowe::uzupelnij() {
  const std::string katalog = Host().KatalogKorzenia().string();
  if (uzupelnione().count(katalog)) return;
  const std::vector<Wiersz> wiersze = plik().z([](const std::vector<Wiersz>& w) { return w; });
  KontekstZbioru k;
  std::set<std::string> sa;
  for (bool b = XQL("FROM STAWKI"); b; b = XQLNEXT()) sa.insert(FieldGet("DATA").dataLub().iso());
  XQLCLOSE();
  bool brak = false;
  for (const auto& r : wiersze) brak = brak || !sa.count(r.od.iso());
  int obszar = 0;
  if (brak) try {
      TransakcjaDanych t;
      obszar = OTWORZZBIOR("STAWKI");
      for (const auto& r : wiersze) {
        if (sa.count(r.od.iso())) continue;
        if (!RECAPPEND()) {
          // Another workstation is writing them; the next look-up tries again.
          ZamknijZbior();
          return;
        }
        FieldPut("DATA", r.od);
        for (size_t i = 0; i < 4; ++i) FieldPut("STAWKA" + std::to_string(i + 1), r.stawki[i]);
        FieldPut("ZRODLO", r.zrodlo);
        RECUNLOCK();
      }
      DbCommit();
      ZamknijZbior();
      obszar = 0;
      t.zatwierdz();
    } catch (const BladWykonania& b) {
      // A company opened read-only keeps the rates it has; the look-up goes on with them.
      Diagnostyka::raportujBlad(b.pelnyOpis());
      if (obszar) ZamknijZbior(obszar);
      return;
    }
  uzupelnione().insert(katalog);
}

std::optional<std::array<Liczba, 4>> StawkiKilometrowe::naDzien(const Data& dzien) {
  uzupelnij();
  std::optional<std::array<Liczba, 4>> w;
  if (dzien.pusta()) return w;
  KontekstZbioru k;
  // The row with the latest date on or before the day (the table is a handful of rows).
  Data najlepsza;
  for (bool b = XQL("FROM STAWKI"); b; b = XQLNEXT()) {
    const Data od = FieldGet("DATA").dataLub();
    if (od.pusta() || od > dzien || (!najlepsza.pusta() && od <= najlepsza)) continue;
    najlepsza = od;
    std::array<Liczba, 4> s;
    for (size_t i = 0; i < 4; ++i) s[i] = FieldGet("STAWKA" + std::to_string(i + 1)).liczbaLub(Liczba(0));
    w = s;
  }
  XQLCLOSE();
  return w;
}
