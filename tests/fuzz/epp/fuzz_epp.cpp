// The EDI++ container on any bytes: every section and row can be walked and
// every field read as each type, in the code pages a file can name.
#include <cstdint>
#include <string_view>

#include "platform/rdzen/PlikEpp.h"
#include "platform/runtime/Tekst.h"
#include "tests/fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  PLIKEPP p;
  p.wczytajBajty(fuzz::tekst(dane, rozmiar));
  const char* strony[] = {"Windows-1250", "OEM 852", "UTF-8", "Mazovia", "nieznana"};
  int i = 0;
  while (p.nastepnaSekcja()) {
    p.kodowanie = strony[i++ % 5];
    if (p.sekcja() == "NAGLOWEK" && p.nastepnaSekcja("ZAWARTOSC") && WielkieAscii(p.sekcja()) != "ZAWARTOSC") __builtin_trap();
    do {
      for (long n = 0; n <= 64; ++n) {
        p.Pole(n);
        p.Pole(n, "C", 3);
        p.Pole(n, "N");
        p.Pole(n, "D");
        p.Pole(n, "L");
      }
    } while (p.nastepnyWiersz());
  }
  return 0;
}
