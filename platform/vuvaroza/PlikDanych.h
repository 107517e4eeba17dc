#pragma once
// The program's data files of rows of fields separated by semicolons: blank
// rows and rows beginning with "#" are notes; a fault names the file and the
// row. DaneZPliku holds what one such file gives, read on first use or handed
// another file (a test's).
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Blad.h"

// The error of a row: "Błąd w pliku <opis> <name>, wiersz <n>: <text>".
using BladWiersza = std::function<BladWykonania(const std::string& co)>;
// Calls `wiersz` with the trimmed fields of each row. `opis` names the file
// in messages ("stawek VAT państw UE").
void CzytajPlikDanych(const std::filesystem::path& plik, const std::string& opis,
                      const std::function<void(const std::vector<std::string>& pola, const BladWiersza& blad)>& wiersz);
// The file of that name in the program's data folder.
std::filesystem::path PlikDanychProgramu(const char* nazwa);

template <class T>
class DaneZPliku {
 public:
  using Parser = T (*)(const std::filesystem::path&);
  DaneZPliku(const char* nazwa, Parser parsuj) : nazwa_(nazwa), parsuj_(parsuj) {}
  std::filesystem::path plik() const { return PlikDanychProgramu(nazwa_); }
  // Reads the file in place of the program's one; a faulty file changes nothing.
  void wczytaj(const std::filesystem::path& p) {
    T w = parsuj_(p);
    std::lock_guard l(m_);
    dane_ = std::move(w);
    wczytane_ = true;
  }
  // `f` of the data, the program's file read first when nothing was.
  template <class F>
  auto z(F f) {
    std::lock_guard l(m_);
    if (!wczytane_) {
      dane_ = parsuj_(plik());
      wczytane_ = true;
    }
    return f(dane_);
  }

 private:
  const char* nazwa_;
  Parser parsuj_;
  std::mutex m_;
  bool wczytane_ = false;
  T dane_{};
};
