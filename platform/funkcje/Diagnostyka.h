#pragma once
// Diagnostics: method trace lines ("+Class:method" on entry, "-Class:method"
// on exit), values traced on purpose, error reports and assertions. Every
// line is masked before it is written: no full PESEL, no registered secret.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class Wartosc;
class BladWykonania;

class Diagnostyka {
 public:
  static bool wlaczona();
  static void wlacz(bool tak);
  // Where lines go: a log file by default (set by the host), any sink in tests.
  static void ustawUjscie(std::function<void(const std::string&)> ujscie);
  static void wejscie(std::string_view klasa, std::string_view metoda);
  static void wyjscie(std::string_view klasa, std::string_view metoda);
  static void trace(const Wartosc& w);
  static void raportujBlad(const std::exception& e);
  static void raportujBlad(std::string_view opis);
  static void assert_(std::string_view opis);
  // A value that must never appear in a trace (tokens, passwords).
  static void zarejestrujSekret(std::string sekret);
  static std::string zamaskuj(std::string_view linia);

 private:
  static void pisz(const std::string& linia);
};

// Writes the entry line now and the exit line when it goes out of scope
// (also when the method leaves through an exception).
class SladMetody {
 public:
  SladMetody(std::string_view klasa, std::string_view metoda);
  ~SladMetody();

 private:
  std::string_view klasa_, metoda_;
  bool aktywny_;
};

// A text log file, appended line by line and flushed at once, so that a
// crash loses nothing already written.
class PlikLogu {
 public:
  explicit PlikLogu(std::filesystem::path sciezka);
  void zapisz(std::string_view linia);
  const std::filesystem::path& sciezka() const { return sciezka_; }

 private:
  std::filesystem::path sciezka_;
};
