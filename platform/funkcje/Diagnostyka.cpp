#include "Diagnostyka.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <vector>

#include "../runtime/Adaptery.h"
#include "../runtime/Blad.h"
#include "../runtime/Wartosc.h"
#include "../runtime/Zegar.h"

namespace {
bool gWlaczona = false;
std::function<void(const std::string&)> gUjscie;
std::vector<std::string>& sekrety() {
  static std::vector<std::string> s;
  return s;
}
}  // namespace

bool Diagnostyka::wlaczona() { return gWlaczona; }
void Diagnostyka::wlacz(bool tak) { gWlaczona = tak; }
void Diagnostyka::ustawUjscie(std::function<void(const std::string&)> u) { gUjscie = std::move(u); }

void Diagnostyka::zarejestrujSekret(std::string s) {
  if (!s.empty()) sekrety().push_back(std::move(s));
}

std::string Diagnostyka::zamaskuj(std::string_view linia) {
  std::string w(linia);
  for (const auto& s : sekrety()) {
    // The search goes on past each mask, so a secret found in the mask itself ends too.
    for (size_t p = 0; (p = w.find(s, p)) != std::string::npos; p += 3) w.replace(p, s.size(), "***");
  }
  // The line as characters: a digit is an ASCII one or a full-width one
  // (U+FF10 to U+FF19, three bytes), which a PESEL copied from a form may be.
  struct Znak {
    size_t od, dl;
    int cyfra;  // -1: not a digit
    bool maska = false;
  };
  std::vector<Znak> z;
  for (size_t i = 0; i < w.size();) {
    const auto c = static_cast<unsigned char>(w[i]);
    if (std::isdigit(c)) {
      z.push_back({i, 1, c - '0'});
      ++i;
    } else if (c == 0xEF && i + 2 < w.size() && static_cast<unsigned char>(w[i + 1]) == 0xBC &&
               static_cast<unsigned char>(w[i + 2]) >= 0x90 && static_cast<unsigned char>(w[i + 2]) <= 0x99) {
      z.push_back({i, 3, static_cast<unsigned char>(w[i + 2]) - 0x90});
      i += 3;
    } else {
      z.push_back({i, 1, -1});
      ++i;
    }
  }
  auto cyfra = [&](size_t k) { return k < z.size() && z[k].cyfra >= 0; };
  auto znak = [&](size_t k, char c) { return k < z.size() && z[k].dl == 1 && w[z[k].od] == c; };
  // Only the birth date part of a PESEL stays.
  auto zamaskujPesel = [&](const std::vector<size_t>& cyfry) {
    for (size_t k = 6; k < 11; ++k) z[cyfry[k]].maska = true;
  };
  // Eleven digits in a row, or split by single blanks or dashes ("440514-01359",
  // "44 05 14 01359"), standing alone may be a PESEL.
  for (size_t i = 0; i < z.size();) {
    if (!cyfra(i) || (i > 0 && cyfra(i - 1))) {
      ++i;
      continue;
    }
    std::vector<size_t> cyfry;
    size_t j = i;
    for (;;) {
      while (cyfra(j)) cyfry.push_back(j++);
      if ((znak(j, ' ') || znak(j, '-')) && cyfra(j + 1)) ++j;
      else break;
    }
    // Digits glued to letters belong to an identifier (a session or invoice
    // number of hexadecimal parts), not to a PESEL written out...
    auto litera = [&](size_t k) { return k < z.size() && z[k].dl == 1 && std::isalpha(static_cast<unsigned char>(w[z[k].od])); };
    const bool wIdentyfikatorze = (i > 0 && litera(i - 1)) || (!cyfry.empty() && litera(cyfry.back() + 1));
    if (cyfry.size() == 11 && !wIdentyfikatorze) zamaskujPesel(cyfry);
    i = j;
  }
  // ...unless its digits hold one: any eleven in a row with the PESEL check
  // digit right, whatever stands around them (letters, more digits).
  static const int wagi[10] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  for (size_t i = 0; i + 11 <= z.size(); ++i) {
    std::vector<size_t> cyfry;
    for (size_t k = i; k < i + 11 && cyfra(k); ++k) cyfry.push_back(k);
    if (cyfry.size() < 11) continue;
    int suma = 0;
    for (size_t k = 0; k < 10; ++k) suma += wagi[k] * z[cyfry[k]].cyfra;
    if ((10 - suma % 10) % 10 == z[cyfry[10]].cyfra) zamaskujPesel(cyfry);
  }
  std::string m;
  m.reserve(w.size());
  for (const auto& k : z) m += k.maska ? std::string("*") : w.substr(k.od, k.dl);
  return m;
}

void Diagnostyka::pisz(const std::string& linia) {
  if (gUjscie) gUjscie(zamaskuj(linia));
}

void Diagnostyka::wejscie(std::string_view k, std::string_view m) {
  if (gWlaczona) pisz(std::string("+").append(k).append(":").append(m));
}
void Diagnostyka::wyjscie(std::string_view k, std::string_view m) {
  if (gWlaczona) pisz(std::string("-").append(k).append(":").append(m));
}
void Diagnostyka::trace(const Wartosc& w) {
  if (gWlaczona) pisz(w.jestTekst() ? w.tekst() : w.opis());
}

void Diagnostyka::raportujBlad(const std::exception& e) {
  // Errors are recorded whether or not tracing is on: they are what support needs.
  if (auto b = dynamic_cast<const BladWykonania*>(&e)) pisz("Błąd: " + b->pelnyOpis());
  else pisz(std::string("Błąd: ") + e.what());
}
void Diagnostyka::raportujBlad(std::string_view opis) { pisz("Błąd: " + std::string(opis)); }
void Diagnostyka::assert_(std::string_view opis) {
  if (gWlaczona) pisz("Asercja: " + std::string(opis));
}

SladMetody::SladMetody(std::string_view k, std::string_view m) : klasa_(k), metoda_(m), aktywny_(Diagnostyka::wlaczona()) {
  if (aktywny_) Diagnostyka::wejscie(klasa_, metoda_);
}
SladMetody::~SladMetody() {
  if (aktywny_) Diagnostyka::wyjscie(klasa_, metoda_);
}

PlikLogu::PlikLogu(std::filesystem::path s) : sciezka_(std::move(s)) {
  std::error_code ec;
  if (sciezka_.has_parent_path()) std::filesystem::create_directories(sciezka_.parent_path(), ec);
}

void PlikLogu::zapisz(std::string_view linia) {
  std::ofstream f(sciezka_, std::ios::app | std::ios::binary);
  if (!f) throw BladWykonania("Nie można zapisać pliku dziennika " + sciezka_.string() + ".");
  f << Diagnostyka::zamaskuj(linia) << "\n";
  f.flush();
}

std::string BladWykonania::pelnyOpis() const {
  std::string w;
  for (const auto& k : kontekst_) w += k + "\n";
  return w + what();
}

namespace {
void raportujBladWartosci(const Wartosc& w) { Diagnostyka::raportujBlad(w.jestTekst() ? w.tekst() : w.opis()); }
// Diagnostics as text blocks and other libraries reach it: Diagnostyka():wlaczona,
// by the class or by an object of it.
struct DiagnostykaObiekt : Obiekt {
  bool wlaczona() const { return Diagnostyka::wlaczona(); }
  void trace(const Wartosc& w) const { Diagnostyka::trace(w); }
  void raportujBlad(const Wartosc& w) const { raportujBladWartosci(w); }
};
Rejestracja<DiagnostykaObiekt> rDiagnostyka("Diagnostyka", "", "Rdzen", [](Definicja<DiagnostykaObiekt>& d) {
  using D = DiagnostykaObiekt;
  d.konstruktor<>()
      .metodaKlasy("wlaczona", &Diagnostyka::wlaczona)
      .metodaKlasy("trace", &Diagnostyka::trace)
      .metodaKlasy("raportujBlad", &raportujBladWartosci)
      .metoda("wlaczona", &D::wlaczona)
      .metoda("trace", &D::trace)
      .metoda("raportujBlad", &D::raportujBlad);
});
}  // namespace
