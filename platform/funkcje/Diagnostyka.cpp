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
  // Eleven digits in a row, or split by single blanks or dashes ("440514-01359",
  // "44 05 14 01359"), may be a PESEL: keep only the birth date part.
  auto cyfra = [&](size_t i) { return i < w.size() && std::isdigit(static_cast<unsigned char>(w[i])); };
  for (size_t i = 0; i < w.size();) {
    if (!cyfra(i) || (i > 0 && cyfra(i - 1))) {
      ++i;
      continue;
    }
    std::vector<size_t> cyfry;
    size_t j = i;
    for (;;) {
      while (cyfra(j)) cyfry.push_back(j++);
      if (j + 1 < w.size() && (w[j] == ' ' || w[j] == '-') && cyfra(j + 1)) ++j;
      else break;
    }
    // Digits glued to letters belong to an identifier (a session or invoice
    // number of hexadecimal parts), not to a PESEL written out.
    auto litera = [&](size_t k) { return k < w.size() && std::isalpha(static_cast<unsigned char>(w[k])); };
    const bool wIdentyfikatorze = (i > 0 && litera(i - 1)) || (!cyfry.empty() && litera(cyfry.back() + 1));
    if (cyfry.size() == 11 && !wIdentyfikatorze)
      for (size_t k = 6; k < 11; ++k) w[cyfry[k]] = '*';
    i = j;
  }
  return w;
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
