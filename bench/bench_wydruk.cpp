// The year's book printed in the statutory layout: 1 000 and 100 000 rows.
// Pages are written as they are laid out, so the peak memory grows with the
// widest page, not with the number of rows; the time is per row.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/Druki.h"

namespace {
long szczytKB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void ksiega(int wierszy, const std::filesystem::path& plik) {
  ZadanieDruku z;
  z.formularz = "DRUKUJKPIR";
  z.dane = {Wartosc("Podatkowa Księga Przychodów i Rozchodów 2026")};
  z.obszar = [wierszy](const std::function<void(const ZadanieDruku::Pola&)>& f) {
    for (int i = 1; i <= wierszy; ++i) {
      f([i](const std::string& n) -> Wartosc {
        if (n == "NR") return Wartosc(i);
        if (n == "DATA_ZDARZENIA_GOSP") return Wartosc(Data(2026, 1 + i % 12, 1 + i % 28));
        if (n == "NUMER_DOK") return Wartosc("FV " + std::to_string(i) + "/2026");
        if (n == "NAZWA_PEL") return Wartosc("Przedsiębiorstwo Handlowe Żuraw");
        if (n == "OPIS") return Wartosc("Sprzedaż towarów");
        if (n == "KOLUMNA_7") return Wartosc(Liczba::zMantysy(123456 + i, 2));
        if (n == "KOLUMNA_13") return Wartosc(Liczba::zMantysy(i % 1000, 2));
        return Wartosc();
      });
    }
  };
  auto t0 = std::chrono::steady_clock::now();
  int stron = Wydruk::doPdf(OpisKsiegi(z, 2026), plik, {"Firma", "5261040828"});
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%7d wierszy: %5d stron, %8.0f ms (%.3f ms/wiersz), szczyt pamięci %ld kB, plik %ld kB\n", wierszy, stron, ms, ms / wierszy,
              szczytKB(), static_cast<long>(std::filesystem::file_size(plik) / 1024));
}
}  // namespace

int main() {
  auto folder = std::filesystem::temp_directory_path() / "bench_wydruk";
  std::filesystem::create_directories(folder);
  ksiega(1000, folder / "ksiega-1000.pdf");
  ksiega(100000, folder / "ksiega-100000.pdf");
  std::filesystem::remove_all(folder);
  return 0;
}
