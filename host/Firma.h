#pragma once
// Opening and creating a company for the command-line host, through the
// data layer (SQL or DBF storage).
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Funkcje.h"

// An accounting year and month; zero when none was chosen.
struct OkresFirmy {
  int rok = 0, miesiac = 0;
};

struct DaneFirmy {
  std::string nazwa;
  std::string nip;
};

class FolderFirmy {
 public:
  // Creates the company's storage with the catalog's tables and its row of
  // FIRMA for the year; refuses a folder that already holds a company. The
  // caller has set KatalogKorzenia and the accounting period.
  static std::unique_ptr<FolderFirmy> utworz(const std::filesystem::path& katalog, const DaneFirmy& dane, int rok,
                                             RodzajDanych rodzaj = RodzajDanych::SQL, const std::string& polaczenie = {});
  // Opens an existing company folder (adding missing tables and fields).
  static std::unique_ptr<FolderFirmy> otworz(const std::filesystem::path& katalog);

  const std::filesystem::path& katalog() const { return katalog_; }
  bool sql() const;
  // Opened read-only: this user may not write to the folder.
  bool tylkoDoOdczytu() const;
  // "SQLite, <file>", "PostgreSQL, <server and database>" or "pliki DBF,
  // <folder>" (and "tylko do odczytu").
  std::string opisDanych() const;
  // The company row of a year; an empty name when the year is not set up.
  DaneFirmy daneRoku(int rok);
  std::vector<int> lata();

  // The period this user last worked in, in this company: both programs open
  // the company there. A folder that cannot be written keeps nothing.
  OkresFirmy zapamietanyOkres() const;
  void zapamietajOkres(int rok, int miesiac) const;
  // The system user's name (the answers and the period are kept per user).
  static std::string uzytkownik();

 private:
  explicit FolderFirmy(std::filesystem::path k) : katalog_(std::move(k)) {}
  std::filesystem::path katalog_;
};
