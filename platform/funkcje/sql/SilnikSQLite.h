#pragma once
// SQLite lives in a library of its own (libPlatformaSQLite.so), loaded by the
// first company file opened: a program that has opened none does not load it.
#include "PolaczenieSQL.h"

namespace sqlite {

// Zapis: read and write, the file made when missing; Odczyt: read-only;
// Wglad: read and write at the file's level, but no statement may change it.
enum class Tryb { Zapis, Odczyt, Wglad };

class SilnikSQLite {
 public:
  virtual std::unique_ptr<PolaczenieSQL> otworz(const std::filesystem::path& plik, Tryb tryb) = 0;

 protected:
  ~SilnikSQLite() = default;
};

}  // namespace sqlite

// SQLite's library answers this entry.
extern "C" sqlite::SilnikSQLite* ks_silnik_sqlite();
