// The OCR's reading of files, handed to the engine's library, which is
// loaded on the first call.
#include "SilnikOcr.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/funkcje/Dialogi.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Wtyczka.h"
#include "platform/runtime/ZapisPliku.h"

namespace ocr {
namespace {
SilnikOcr& silnikOcr() { return SilnikWtyczki<SilnikOcr>("libPlatformaOcrSilnik.so", "ks_silnik_ocr"); }
}  // namespace

// The engine opens the files itself: an open database's file, or no regular file, is refused here.
TrescPliku CzytajPlik(const std::filesystem::path& plik, const std::function<bool(const std::vector<std::string>&)>& znany) {
  SprawdzPlikDoOdczytu(plik);
  return silnikOcr().czytajPlik(plik, znany);
}
std::vector<std::string> TekstPdf(const std::filesystem::path& plik) {
  SprawdzPlikDoOdczytu(plik);
  return silnikOcr().tekstPdf(plik);
}
void ZapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony, const std::filesystem::path& cel) {
  SprawdzPlikDoOdczytu(z);
  // The engine draws into the writer's new file, which takes the target's place when whole.
  ZapisPliku zapis(cel);
  silnikOcr().zapiszStronyPdf(z, strony, zapis.tymczasowy());
  zapis.zatwierdz();
}
bool OdczytObrazowGotowy() { return silnikOcr().odczytObrazowGotowy(); }
ObrazSzary CzytajHeic(const std::filesystem::path& plik) {
  SprawdzPlikDoOdczytu(plik);
  return silnikOcr().czytajHeic(plik);
}

}  // namespace ocr

bool Heic::convert(const std::filesystem::path& z, const std::filesystem::path& cel) {
  if (JestPlikiemOtwartejBazy(z) || JestPlikiemOtwartejBazy(cel)) return false;
  return ocr::silnikOcr().heicDoJpg(z, cel);
}

namespace {
struct HeicObiekt : Obiekt {};
Rejestracja<HeicObiekt> rHeic("Heic", "", "Ocr", [](Definicja<HeicObiekt>& d) {
  d.konstruktor<>()
      .metoda("convert", [](HeicObiekt&, Argumenty a) {
        if (!arg(a, 0).jestTekst() || !arg(a, 1).jestTekst()) return Wartosc(false);
        // The picture a script names is guarded as the print dialog's file is.
        if (const std::string odmowa = OdmowaZastapieniaPliku(arg(a, 1).tekst()); !odmowa.empty()) {
          Diagnostyka::raportujBlad(odmowa);
          return Wartosc(false);
        }
        return Wartosc(Heic::convert(arg(a, 0).tekst(), arg(a, 1).tekst()));
      });
});
}  // namespace
