// The DBF reader on any bytes: opening either refuses with BladWykonania
// naming the file or gives a table whose every record and field reads safely.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/funkcje/dbf/PlikDBF.h"
#include "tests/fuzz/Fuzz.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const fs::path& katalog = fuzz::katalog("fuzz_dbf");
  // The input is the table; a memo file, when the table has one, is the same bytes from offset 512 on.
  std::string t(fuzz::tekst(dane, rozmiar));
  std::ofstream(katalog / "T.dbf", std::ios::binary | std::ios::trunc) << t;
  std::ofstream(katalog / "T.dbt", std::ios::binary | std::ios::trunc) << (t.size() > 512 ? t.substr(512) : std::string(512, '\0'));
  fuzz::alboOdmowa([&] {
    auto f = PlikDBF::otworz(katalog / "T.dbf", true);
    uint32_t n = f->liczbaRekordow();
    for (uint32_t i = 1; i <= n && i <= 200; ++i)
      fuzz::alboOdmowa([&] {
        bool usuniety = false;
        (void)f->czytaj(i, &usuniety);
        for (int k = 0; k < static_cast<int>(f->pola().size()); ++k) (void)f->czytajPole(i, k);
      });
  });
  return 0;
}
