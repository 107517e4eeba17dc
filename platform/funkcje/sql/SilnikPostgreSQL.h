#pragma once
// The PostgreSQL client (libpq, and through it Kerberos and LDAP) lives in a
// library of its own (libPlatformaPostgreSQL.so), loaded the first time a
// company on a server is opened or a connection text read: a program that
// works on SQLite or DBF files does not load it.
#include "PolaczenieSQL.h"

namespace postgresql {

class SilnikPostgreSQL {
 public:
  virtual std::unique_ptr<PolaczenieSQL> otworz(const std::string& polaczenie, const std::filesystem::path& plikHasel,
                                                bool tylkoDoOdczytu) = 0;
  virtual bool polaczenieZHaslem(const std::string& polaczenie) = 0;
  virtual std::string polaczenieZHaslem(const std::string& polaczenie, const std::string& haslo) = 0;
  virtual std::string zachowajHaslo(const std::string& polaczenie, const std::filesystem::path& plikHasel) = 0;
  virtual std::string tlumacz(std::string_view sql) = 0;

 protected:
  ~SilnikPostgreSQL() = default;
};

// Inside the client's library: what PolaczenieSQL.h declares, under the same names.
namespace silnik {
std::unique_ptr<PolaczenieSQL> OtworzPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel,
                                                bool tylkoDoOdczytu);
bool PolaczenieZHaslem(const std::string& polaczenie);
std::string PolaczenieZHaslem(const std::string& polaczenie, const std::string& haslo);
std::string ZachowajHasloPostgreSQL(const std::string& polaczenie, const std::filesystem::path& plikHasel);
std::string TlumaczNaPostgreSQL(std::string_view sql);
}  // namespace silnik

}  // namespace postgresql

// The client's library answers this entry.
extern "C" postgresql::SilnikPostgreSQL* ks_silnik_postgresql();
