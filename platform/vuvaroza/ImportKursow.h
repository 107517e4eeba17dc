#pragma once
// Importers of published rate-table files: the central bank's table A in its
// current XML (ArrayOfExchangeRatesTable) and its older XML (tabela_kursow),
// and the European Central Bank's euro reference rates (gesmes Envelope).
// No network and no entities: a file with a DOCTYPE is refused.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Kursy.h"

struct WynikImportuKursow {
  std::string format;  // "NBP", "NBP (tabela_kursow)", "EBC"
  int tabel = 0;
  int kursow = 0;
  Data od, do_;
};

class ImportKursow {
 public:
  // Reads all rates of the file; nothing is stored unless the whole file reads.
  static std::vector<KursWaluty> czytaj(std::string_view xml, const std::string& nazwa, std::string* format = nullptr);
  static WynikImportuKursow importuj(std::string_view xml, const std::string& nazwa, MagazynKursow& m);
  static WynikImportuKursow importujPlik(const std::filesystem::path& plik, MagazynKursow& m);
};
