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

// Values computed once and kept by key until cleared or, with a lifetime,
// until that many seconds of the program's clock have passed since they
// were kept (CACHE():new(10800) keeps rates for three hours).
class Cache : public Obiekt {
 public:
  explicit Cache(long long zywotnoscSekund = 0) : zywotnosc_(zywotnoscSekund) {}
  bool istnieje(const std::string& klucz);
  // The kept value; NIL for one never kept or expired.
  Wartosc pobierz(const std::string& klucz);
  // The kept value, or the block's value, kept from then on.
  Wartosc pobierz(const std::string& klucz, const BlokPtr& oblicz);
  void ustaw(const std::string& klucz, Wartosc w);
  void usun(const std::string& klucz) { v_.erase(klucz); }
  void wyczysc() { v_.clear(); }
  size_t ile() const { return v_.size(); }

 private:
  struct Wpis {
    Wartosc w;
    long long od;
  };
  long long zywotnosc_;
  std::map<std::string, Wpis> v_;
};

// A window's place and size kept in an INI file, one section per window.
class UstawieniaOkna {
 public:
  UstawieniaOkna(std::filesystem::path plik, std::string nazwaOkna);
  void zapisz(const Kontrolka& okno);
  // Puts the window where it was; false when nothing was kept.
  bool wczytaj(Kontrolka& okno);

  // The user's own file of window places ($XDG_CONFIG_HOME/Ksiegowosc/okna.ini,
  // else ~/.config/Ksiegowosc/okna.ini), a window kept under a key.
  static std::filesystem::path plikUzytkownika();
  static bool odczytaj(Kontrolka& okno, const std::string& klucz);
  static void zapisz(const Kontrolka& okno, const std::string& klucz);

 private:
  std::filesystem::path plik_;
  std::string sekcja_;
};
