// A scanned page read by the OCR service against the tesseract tool reading
// the same pages in one run (its own engine, the Polish data loaded once):
// processor time a page, the pages being a printout of ours rendered at
// 300 dpi in shades of grey, as a scanner gives them (target: near 1×).
// Both with one thread of the engine (OMP_THREAD_LIMIT=1), so that the
// figures do not follow the machine's load.
// Usage: bench_ocr [pages, default 4]
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "platform/Druki.h"
#include "platform/druki/Wydruk.h"
#include "platform/ocr/Ocr.h"

namespace fs = std::filesystem;
using namespace pomiary;

namespace {

double procesorMs(int kto) {
  rusage r{};
  getrusage(kto, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
}

// An invoice-like page: a heading, parties, and a table of goods with amounts.
OpisWydruku strona(int n) {
  OpisWydruku o;
  o.tytul = "Faktura VAT nr FV/" + std::to_string(n) + "/03/2026";
  o.okres = "Data wystawienia: 12.03.2026";
  SekcjaWydruku naglowek;
  naglowek.linie = {{"Sprzedawca: Hurtownia Papiernicza Wiśniewski i Synowie sp. z o.o., ul. Długa 5, 00-950 Warszawa"},
                    {"NIP: 526-025-02-74"},
                    {"Nabywca: Biuro Rachunkowe Żółkiewska, ul. Krótka 1, 31-002 Kraków, NIP: 123-456-32-18"},
                    {"Sposób zapłaty: przelew, termin płatności: 26.03.2026"}};
  o.sekcje.push_back(naglowek);
  SekcjaWydruku t;
  t.kolumny = {KolumnaWydruku::lp(0.4), KolumnaWydruku("Nazwa towaru lub usługi", 4), KolumnaWydruku("Ilość", 0.8, Wyrownanie::Prawo),
               KolumnaWydruku("Cena netto", 1.2, Wyrownanie::Prawo), KolumnaWydruku("Stawka", 0.7, Wyrownanie::Prawo),
               KolumnaWydruku("Wartość netto", 1.4, Wyrownanie::Prawo, true)};
  t.wiersze = [n](const std::function<void(const WierszWydruku&)>& f) {
    const char* towary[] = {"Papier kserograficzny A4 80 g", "Segregator szeroki", "Długopis żelowy niebieski",
                            "Koperty C5 samoklejące", "Zszywacz biurowy", "Teczka wiązana"};
    for (int i = 0; i < 30; ++i) {
      const Liczba cena = Liczba::z(std::to_string(3 + (i * 7 + n) % 40) + ".50");
      const Liczba ilosc(static_cast<int64_t>(1 + i % 9));
      f({std::to_string(i + 1), std::string(towary[i % 6]), ilosc, cena, std::string("23%"), cena * ilosc});
    }
  };
  o.sekcje.push_back(std::move(t));
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  const int stron = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  setenv("OMP_THREAD_LIMIT", "1", 1);
  auto folder = nowyFolder("bench-ocr");
  if (!folder) return 1;
  std::vector<fs::path> obrazy;
  for (int i = 0; i < stron; ++i) {
    const fs::path pdf = *folder / ("strona" + std::to_string(i) + ".pdf");
    Wydruk::doPdf(strona(i), pdf, NaglowekFirmy{"Biuro Rachunkowe Żółkiewska", "1234563218"});
    const fs::path obraz = *folder / ("strona" + std::to_string(i));
    const std::string polecenie = "pdftoppm -r 300 -gray -png -singlefile '" + pdf.string() + "' '" + obraz.string() + "'";
    if (std::system(polecenie.c_str()) != 0) {
      std::fprintf(stderr, "pdftoppm (poppler-utils) nie zamienił strony na obraz\n");
      return 1;
    }
    obrazy.push_back(obraz.string() + ".png");
  }

  // The tool: every page in one run, from a list of files.
  const fs::path lista = *folder / "lista.txt";
  {
    std::ofstream l(lista);
    for (const auto& o : obrazy) l << o.string() << "\n";
  }
  const double dzieci0 = procesorMs(RUSAGE_CHILDREN);
  const std::string narzedzie = "tesseract '" + lista.string() + "' '" + (*folder / "wynik").string() + "' -l pol >/dev/null 2>&1";
  if (std::system(narzedzie.c_str()) != 0) {
    std::fprintf(stderr, "tesseract (tesseract-ocr) nie odczytał stron\n");
    return 1;
  }
  const double msNarzedzia = (procesorMs(RUSAGE_CHILDREN) - dzieci0) / stron;

  // The service: the same pages one after another in this process.
  size_t znakow = 0;
  const double ja0 = procesorMs(RUSAGE_SELF);
  for (const auto& o : obrazy) znakow += ocr::CzytajPlik(o).strony.at(0).size();
  const double msUslugi = (procesorMs(RUSAGE_SELF) - ja0) / stron;

  std::printf("OCR strony 300 dpi (%d stron, czas procesora na stronę, jeden wątek silnika)\n", stron);
  std::printf("  tesseract (narzędzie)     %8.0f ms\n", msNarzedzia);
  std::printf("  usługa OCR                %8.0f ms  (%.2f× narzędzia, %zu znaków)\n", msUslugi, msUslugi / msNarzedzia, znakow);
  std::error_code ec;
  fs::remove_all(*folder, ec);
  return 0;
}
