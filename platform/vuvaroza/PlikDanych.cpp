#include "PlikDanych.h"

#include <fstream>

#include "platform/Host.h"

void CzytajPlikDanych(const std::filesystem::path& plik, const std::string& opis,
                      const std::function<void(const std::vector<std::string>& pola, const BladWiersza& blad)>& wiersz) {
  std::ifstream in(plik);
  if (!in) throw BladWykonania("Nie można otworzyć pliku " + opis + ": " + plik.string());
  std::string linia;
  int nr = 0;
  while (std::getline(in, linia)) {
    ++nr;
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    std::string t = AllTrim(linia);
    if (t.empty() || t[0] == '#') continue;
    std::vector<std::string> pola;
    for (const auto& p : Podziel(t, ";")) pola.push_back(AllTrim(p));
    BladWiersza blad = [&](const std::string& co) {
      return BladWykonania("Błąd w pliku " + opis + " " + plik.filename().string() + ", wiersz " + std::to_string(nr) + ": " + co);
    };
    wiersz(pola, blad);
  }
}

std::filesystem::path PlikDanychProgramu(const char* nazwa) { return Host().KatalogDanychProgramu(nazwa) / nazwa; }
