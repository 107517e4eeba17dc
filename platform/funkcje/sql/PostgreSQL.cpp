// PostgreSQL's connections and connection texts, handed to the client's
// library, which is loaded on the first call.
#include "PolaczenieSQL.h"
#include "SilnikPostgreSQL.h"
#include "../../runtime/Wtyczka.h"

namespace {
postgresql::SilnikPostgreSQL& klientPostgreSQL() {
  // The entry is named as text, so the compiler cannot check it against the extern "C" declaration
  // in SilnikPostgreSQL.h: a new name there must be written here too.
  return SilnikWtyczki<postgresql::SilnikPostgreSQL>("libPlatformaPostgreSQL.so", "ks_silnik_postgresql");
}
}  // namespace

// The caller owns the connection it gets, but its class is implemented in the client's library, so
// that library must stay loaded for as long as a connection lives.
std::unique_ptr<PolaczenieSQL> OtworzPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel, bool tylkoDoOdczytu) {
  return klientPostgreSQL().otworz(polaczenie, plikHasel, tylkoDoOdczytu);
}
bool PolaczenieZHaslem(const std::string& polaczenie) { return klientPostgreSQL().polaczenieZHaslem(polaczenie); }
std::string PolaczenieZHaslem(const std::string& polaczenie, const std::string& haslo) {
  return klientPostgreSQL().polaczenieZHaslem(polaczenie, haslo);
}
std::string ZachowajHasloPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel) {
  return klientPostgreSQL().zachowajHaslo(polaczenie, plikHasel);
}
std::string TlumaczNaPostgreSQL(std::string_view sql) { return klientPostgreSQL().tlumacz(sql); }
