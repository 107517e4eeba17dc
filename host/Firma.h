#pragma once
// Opening and creating a company's data folder for the command-line host.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Funkcje.h"

struct DaneFirmy {
  std::string nazwa;
  std::string nip;
};

class FolderFirmy {
 public:
  // Creates the folder and its embedded SQL database; refuses a folder that
  // already holds a company.
  static std::unique_ptr<FolderFirmy> utworz(const std::filesystem::path& katalog, const DaneFirmy& dane, int rok);
  // Opens an existing company folder.
  static std::unique_ptr<FolderFirmy> otworz(const std::filesystem::path& katalog);

  PolaczenieSQL& sql() { return *sql_; }
  const std::filesystem::path& katalog() const { return katalog_; }
  // The company row of a year; an empty name when the year is not set up.
  DaneFirmy daneRoku(int rok);
  std::vector<int> lata();

  static std::filesystem::path plikBazy(const std::filesystem::path& katalog) { return katalog / "firma.db"; }

 private:
  FolderFirmy(std::filesystem::path k, std::unique_ptr<PolaczenieSQL> s) : katalog_(std::move(k)), sql_(std::move(s)) {}
  std::filesystem::path katalog_;
  std::unique_ptr<PolaczenieSQL> sql_;
};
