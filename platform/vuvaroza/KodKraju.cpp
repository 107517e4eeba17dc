#include "KodKraju.h"

#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Tekst.h"
#include "PlikDanych.h"

namespace {
std::vector<Kraj> parsujKraje(const std::filesystem::path& plik) {
  std::vector<Kraj> w;
  CzytajPlikDanych(plik, "krajów", [&](const std::vector<std::string>& p, const BladWiersza& blad) {
    if (p.size() < 5) throw blad("za mało pól (kod;kod3;nazwa;angielska;ue;inne)");
    Kraj k{Upper(p[0]), Upper(p[1]), p[2], p[3], p[4] == "T", {}};
    if (k.kod.size() != 2) throw blad("kod kraju „" + p[0] + "” nie ma dwóch liter");
    if (!k.kod3.empty() && k.kod3.size() != 3) throw blad("kod kraju „" + p[1] + "” nie ma trzech liter");
    if (k.nazwa.empty()) throw blad("brak nazwy kraju " + k.kod);
    if (p.size() > 5)
      for (const std::string& n : Podziel(p[5], "|"))
        if (!AllTrim(n).empty()) k.inne.push_back(AllTrim(n));
    w.push_back(std::move(k));
  });
  return w;
}

DaneZPliku<std::vector<Kraj>>& tabela() {
  static DaneZPliku<std::vector<Kraj>> t("kraje.csv", parsujKraje);
  return t;
}
}  // namespace

const std::vector<Kraj>& KodKraju::kraje() {
  // The table stays where it is until a test reads another one in its place.
  return *tabela().z([](const std::vector<Kraj>& k) { return &k; });
}

void KodKraju::wczytaj(const std::filesystem::path& plik) { tabela().wczytaj(plik); }

const Kraj* KodKraju::znajdz(std::string_view kodLubNazwa) {
  std::string t = Upper(AllTrim(kodLubNazwa));
  if (t.empty()) return nullptr;
  if (t == "EL") t = "GR";
  const auto& kr = kraje();
  for (const Kraj& k : kr)
    if (t == k.kod || t == k.kod3 || t == Upper(k.nazwa)) return &k;
  for (const Kraj& k : kr) {
    if (t == Upper(k.angielska)) return &k;
    for (const std::string& n : k.inne)
      if (t == Upper(n)) return &k;
  }
  return nullptr;
}

bool KodKraju::uniaEuropejska(std::string_view kod) {
  const Kraj* k = znajdz(kod);
  return k && k->ue;
}

bool KodKraju::toPolska(std::string_view kodLubNazwa) {
  if (AllTrim(kodLubNazwa).empty()) return true;
  const Kraj* k = znajdz(kodLubNazwa);
  return k && k->kod == "PL";
}

std::string KodKraju::kraj(std::string_view kodLubNazwa) {
  const Kraj* k = znajdz(kodLubNazwa);
  return k ? k->nazwa : AllTrim(kodLubNazwa);
}

std::string KodKraju::kod(std::string_view kodLubNazwa) {
  const Kraj* k = znajdz(kodLubNazwa);
  return k ? k->kod : std::string();
}

std::string KodKraju::Alpha3Nazwa(std::string_view kod3) {
  std::string t = Upper(AllTrim(kod3));
  for (const Kraj& k : kraje())
    if (!k.kod3.empty() && t == k.kod3) return k.nazwa;
  return AllTrim(kod3);
}

std::string KodKraju::normalizujNazweKraju(std::string_view tekst) { return kraj(tekst); }

std::array<std::string, 2> KodKraju::parsujKraj(std::string_view tekst) {
  std::string t = AllTrim(tekst);
  std::string u = Upper(t);
  // The longest name that ends the text: "Gwinea Bissau" rather than a "Bissau".
  const Kraj* jaki = nullptr;
  size_t dlugosc = 0;
  for (const Kraj& k : kraje()) {
    // A name anywhere at the end; a code only as its own last word, in capitals
    // as written, and only a member state's: two capitals ending an address
    // are more often a company's form ("SA") than a far country.
    for (std::string wzor : {Upper(k.nazwa), k.kod}) {
      bool kod = wzor.size() == 2;
      if (kod && !k.ue) continue;
      if (wzor.size() <= dlugosc || u.size() < wzor.size() || !u.ends_with(wzor)) continue;
      if (kod && !t.ends_with(wzor)) continue;
      std::string przed = t.substr(0, t.size() - wzor.size());
      if (!przed.empty() && przed.back() != ' ' && przed.back() != ',') continue;
      jaki = &k;
      dlugosc = wzor.size();
    }
  }
  if (!jaki) return {t, ""};
  std::string przed = AllTrim(t.substr(0, t.size() - dlugosc));
  while (!przed.empty() && przed.back() == ',') przed = AllTrim(przed.substr(0, przed.size() - 1));
  return {przed, jaki->nazwa};
}

namespace {
struct KlasaKodKraju : Obiekt {};
Rejestracja<KlasaKodKraju> rKodKraju("KodKraju", "", "Vuvaroza", [](Definicja<KlasaKodKraju>& d) {
  d.metodaKlasy("uniaEuropejska", &KodKraju::uniaEuropejska)
      .metodaKlasy("kraj", &KodKraju::kraj)
      .metodaKlasy("kod", &KodKraju::kod)
      .metodaKlasy("toPolska", &KodKraju::toPolska)
      .metodaKlasy("Alpha3Nazwa", &KodKraju::Alpha3Nazwa)
      .metodaKlasy("normalizujNazweKraju", &KodKraju::normalizujNazweKraju)
      .metodaKlasy("parsujKraj", &KodKraju::parsujKraj);
});
}  // namespace
