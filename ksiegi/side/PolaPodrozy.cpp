#include "PolaPodrozy.h"

#include <set>

#include "platform/Funkcje.h"
#include "platform/vuvaroza/KodKraju.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::Tn;

// A drop-down whose value may also be a text typed that none of its items holds.
std::string zawartosc(const PoleZwijane& p) {
  int n = p.wybrany();
  return n ? p.elementy()[static_cast<size_t>(n - 1)].tekst : p.PobierzDana().tekstLub("");
}
}  // namespace

// ---------------------------------------------------------------- person

PoleOsobyPodrozy::PoleOsobyPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  KontekstZbioru k;
  for (bool b = XQL("FROM WSPOLNIK"); b; b = XQLNEXT()) {
    std::string n = AllTrim(AllTrim(Tn(FieldGet("NAZWISKO"))) + " " + AllTrim(Tn(FieldGet("IMIE"))));
    if (!n.empty()) addItem(n);
  }
  XQLCLOSE();
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleOsobyPodrozy::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  return Wartosc(AllTrim(v.tekst()));
}

bool PoleOsobyPodrozy::wpisz(const std::string& tekst) {
  if (PoleZwijane::wpisz(AllTrim(tekst))) return true;
  return Pole::wpisz(tekst);
}

std::string PoleOsobyPodrozy::PobierzZawartosc() const { return zawartosc(*this); }

std::string PoleOsobyPodrozy::cNazwisko() const {
  std::string t = AllTrim(Tn(wartosc_));
  auto p = t.find(' ');
  return p == std::string::npos ? t : t.substr(0, p);
}

std::string PoleOsobyPodrozy::cImie() const {
  std::string t = AllTrim(Tn(wartosc_));
  auto p = t.find(' ');
  return p == std::string::npos ? std::string() : AllTrim(t.substr(p + 1));
}

// ---------------------------------------------------------------- country

PoleKrajuPodrozy::PoleKrajuPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  for (const Kraj& k : KodKraju::kraje()) addItem(k.nazwa);
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleKrajuPodrozy::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = AllTrim(v.tekst());
  if (t.empty()) return Wartosc(t);
  const Kraj* k = KodKraju::znajdz(t);
  if (!k) return std::nullopt;
  return Wartosc(k->nazwa);
}

bool PoleKrajuPodrozy::wpisz(const std::string& tekst) {
  auto n = normalizuj(Wartosc(tekst));
  if (!n) return false;
  for (size_t i = 0; i < elementy_.size(); ++i)
    if (elementy_[i].wartosc == *n) return wybierz(static_cast<int>(i + 1));
  return false;
}

std::string PoleKrajuPodrozy::PobierzZawartosc() const { return zawartosc(*this); }

std::string PoleKrajuPodrozy::cKod() const { return KodKraju::kod(Tn(wartosc_)); }

// ---------------------------------------------------------------- purpose

PoleCeluPodrozy::PoleCeluPodrozy(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleZwijane(rodzic, poz, rozm) {
  addItem("", Wartosc(std::string()));
  std::set<std::string> cele;
  KontekstZbioru k;
  for (bool b = XQL("FROM PODROZ"); b; b = XQLNEXT()) cele.insert(AllTrim(Tn(FieldGet("CEL"))));
  XQLCLOSE();
  for (const auto& c : cele)
    if (!c.empty()) addItem(c);
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleCeluPodrozy::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  return Wartosc(AllTrim(v.tekst()).substr(0, 100));
}

bool PoleCeluPodrozy::wpisz(const std::string& tekst) {
  if (PoleZwijane::wpisz(AllTrim(tekst))) return true;
  return Pole::wpisz(tekst);
}

std::string PoleCeluPodrozy::PobierzZawartosc() const { return zawartosc(*this); }

// ---------------------------------------------------------------- hour

PoleGodziny::PoleGodziny(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleTekstowe(rodzic, poz, rozm, 5) {
  wartosc_ = Wartosc(std::string());
}

std::optional<Wartosc> PoleGodziny::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string t = AllTrim(v.tekst());
  if (t.empty()) return Wartosc(t);
  std::string g, m;
  auto p = t.find_first_of(":.");
  if (p != std::string::npos) {
    g = t.substr(0, p);
    m = t.substr(p + 1);
  } else if (t.size() == 4) {
    g = t.substr(0, 2);
    m = t.substr(2);
  } else {
    g = t;
    m = "0";
  }
  auto cyfry = [](const std::string& s) { return !s.empty() && s.size() <= 2 && s.find_first_not_of("0123456789") == std::string::npos; };
  if (!cyfry(g) || !cyfry(m)) return std::nullopt;
  int gg = std::stoi(g), mm = std::stoi(m);
  if (gg > 23 || mm > 59) return std::nullopt;
  char b[24];
  std::snprintf(b, sizeof b, "%02d:%02d", gg, mm);
  return Wartosc(std::string(b));
}
