#pragma once
// The rendering of printouts (pango, harfbuzz, cairo, poppler, libqrencode)
// lives in a library of its own (libPlatformaDrukiPdf.so), loaded the first
// time something is printed: a program that prints nothing does not load them.
#include <filesystem>
#include <string>
#include <vector>

#include "Wydruk.h"

namespace druk {

class SilnikDruku {
 public:
  virtual int doPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma) = 0;
  // The files one after another as one PDF under the title; answers the
  // pages written and names in `pominiete` the files it could not print.
  virtual int zlozPliki(const std::vector<std::string>& pliki, const std::string& tytul, const std::filesystem::path& wynik,
                        std::vector<std::string>& pominiete) = 0;

 protected:
  ~SilnikDruku() = default;
};

// Inside the rendering library.
namespace silnik {
int DoPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma);
int ZlozPliki(const std::vector<std::string>& pliki, const std::string& tytul, const std::filesystem::path& wynik,
              std::vector<std::string>& pominiete);
}  // namespace silnik

// The rendering library, loaded on the first call.
SilnikDruku& Silnik();

}  // namespace druk

// The rendering library answers this entry.
extern "C" druk::SilnikDruku* ks_silnik_druku();
