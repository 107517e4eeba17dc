#include "Diagnostyka.h"

#include <cctype>
#include <fstream>
#include <mutex>
#include <vector>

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
    for (size_t p; (p = w.find(s)) != std::string::npos;) w.replace(p, s.size(), "***");
  }
  // A run of exactly eleven digits may be a PESEL: keep only the birth date part.
  for (size_t i = 0; i < w.size();) {
    if (!std::isdigit(static_cast<unsigned char>(w[i]))) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < w.size() && std::isdigit(static_cast<unsigned char>(w[j]))) ++j;
    if (j - i == 11) w.replace(i + 6, 5, "*****");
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
