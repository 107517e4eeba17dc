// The entry of the engine's library.
#include "SilnikOcr.h"

namespace {
// Puts the engine's free functions behind the virtual interface, handing arguments and results
// straight through, so that the program needs just one entry point.
class Silnik final : public ocr::SilnikOcr {
 public:
  ocr::TrescPliku czytajPlik(const std::filesystem::path& plik,
                             const std::function<bool(const std::vector<std::string>&)>& znany) override {
    return ocr::silnik::CzytajPlik(plik, znany);
  }
  std::vector<std::string> tekstPdf(const std::filesystem::path& plik) override { return ocr::silnik::TekstPdf(plik); }
  void zapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony, const std::filesystem::path& cel) override {
    ocr::silnik::ZapiszStronyPdf(z, strony, cel);
  }
  bool odczytObrazowGotowy() override { return ocr::silnik::OdczytObrazowGotowy(); }
  ocr::ObrazSzary czytajHeic(const std::filesystem::path& plik) override { return ocr::silnik::CzytajHeic(plik); }
  bool heicDoJpg(const std::filesystem::path& z, const std::filesystem::path& cel) override { return ocr::silnik::HeicDoJpg(z, cel); }
};
}  // namespace

// C linkage keeps the symbol unmangled, matching the string silnikOcr() asks for; rename both
// together.
extern "C" ocr::SilnikOcr* ks_silnik_ocr() {
  // Built on the first call and shared by later ones; the library keeps ownership, and the
  // interface's protected destructor stops callers deleting it.
  static Silnik s;
  return &s;
}
