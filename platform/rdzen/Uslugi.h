#pragma once
// Small framework services: the module object base, a value cache and a
// window's remembered place and size.
#include <filesystem>
#include <map>
#include <string>

#include "../runtime/Obiekt.h"
#include "Kontrolka.h"

// Base of a library's module object (one per library, made with new()).
class Modul : public Obiekt {
 public:
  Modul() = default;
  explicit Modul(std::string nazwa) : nazwa_(std::move(nazwa)) {}
  virtual void init() {}
  const std::string& nazwa() const { return nazwa_; }

 private:
  std::string nazwa_;
};

// Values computed once and kept by key until cleared.
class Cache : public Obiekt {
 public:
  bool istnieje(const std::string& klucz) const { return v_.count(klucz) > 0; }
  Wartosc pobierz(const std::string& klucz) const;
  // The kept value, or the block's value, kept from then on.
  Wartosc pobierz(const std::string& klucz, const BlokPtr& oblicz);
  void ustaw(const std::string& klucz, Wartosc w) { v_[klucz] = std::move(w); }
  void usun(const std::string& klucz) { v_.erase(klucz); }
  void wyczysc() { v_.clear(); }
  size_t ile() const { return v_.size(); }

 private:
  std::map<std::string, Wartosc> v_;
};

// A window's place and size kept in an INI file, one section per window.
class UstawieniaOkna {
 public:
  UstawieniaOkna(std::filesystem::path plik, std::string nazwaOkna);
  void zapisz(const Kontrolka& okno);
  // Puts the window where it was; false when nothing was kept.
  bool wczytaj(Kontrolka& okno);

 private:
  std::filesystem::path plik_;
  std::string sekcja_;
};
