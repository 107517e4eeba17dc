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
  // What a new company is asked besides: the form of income tax (0 none,
  // 1 the revenue-and-expense book, 2 the lump sum), VAT (0 not a payer,
  // 1 settled monthly, 2 quarterly) and the address.
  int opodatkowanie = 0;
  int vat = 0;
  std::string ulica{}, nrDomu{}, nrLokalu{}, kod{}, miejscowosc{};
};

// The accounts a new company starts with, written into the chart of the
// accounting year: for the book one account per revenue and cost column
// (with the purchase register for a VAT payer), for the lump sum one per
// rate of the year, and for a VAT payer one account per VAT register that
// books nothing in the book or the lump-sum register. The user edits them.
void StartowyPlanKont(int opodatkowanie, bool vat);

class FolderFirmy {
 public:
  // Creates the company's storage with the catalog's tables, its row of FIRMA
  // for the year and a starting chart of accounts for its form of tax and
  // VAT (StartowyPlanKont); refuses a folder that already holds a company.
  // The caller has set KatalogKorzenia and the accounting period.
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
