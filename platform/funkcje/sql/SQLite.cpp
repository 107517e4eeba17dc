// SQLite's connections, handed to SQLite's library, which is loaded on the first one.
#include "../../runtime/Wtyczka.h"
#include "../dane/Magazyn.h"
#include "SilnikSQLite.h"

namespace {
sqlite::SilnikSQLite& silnikSQLite() { return SilnikWtyczki<sqlite::SilnikSQLite>("libPlatformaSQLite.so", "ks_silnik_sqlite"); }
}  // namespace

std::unique_ptr<PolaczenieSQL> OtworzSQLite(const std::filesystem::path& plik) {
  return silnikSQLite().otworz(plik, sqlite::Tryb::Zapis);
}
std::unique_ptr<PolaczenieSQL> OtworzSQLiteDoOdczytu(const std::filesystem::path& plik) {
  return silnikSQLite().otworz(plik, sqlite::Tryb::Odczyt);
}
std::unique_ptr<PolaczenieSQL> OtworzSQLiteDoWgladu(const std::filesystem::path& plik) {
  return silnikSQLite().otworz(plik, sqlite::Tryb::Wglad);
}
