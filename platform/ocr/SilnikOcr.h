#pragma once
// The part of the OCR that reads files through poppler, tesseract, zbar and
// libheif lives in a library of its own (libPlatformaOcrSilnik.so), loaded
// the first time a file is read: a program that never reads one does not
// load those libraries.
#include "Heic.h"
#include "Ocr.h"

namespace ocr {

class SilnikOcr {
 public:
  virtual TrescPliku czytajPlik(const std::filesystem::path& plik,
                                const std::function<bool(const std::vector<std::string>&)>& znany) = 0;
  virtual std::vector<std::string> tekstPdf(const std::filesystem::path& plik) = 0;
  virtual void zapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony,
                               const std::filesystem::path& cel) = 0;
  virtual bool odczytObrazowGotowy() = 0;
  virtual ObrazSzary czytajHeic(const std::filesystem::path& plik) = 0;
  virtual bool heicDoJpg(const std::filesystem::path& z, const std::filesystem::path& cel) = 0;

 protected:
  ~SilnikOcr() = default;
};

// Inside the engine's library.
namespace silnik {
TrescPliku CzytajPlik(const std::filesystem::path& plik, const std::function<bool(const std::vector<std::string>&)>& znany);
std::vector<std::string> TekstPdf(const std::filesystem::path& plik);
void ZapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony, const std::filesystem::path& cel);
bool OdczytObrazowGotowy();
ObrazSzary CzytajHeic(const std::filesystem::path& plik);
bool HeicDoJpg(const std::filesystem::path& z, const std::filesystem::path& cel);
}  // namespace silnik

}  // namespace ocr

// The engine's library answers this entry.
extern "C" ocr::SilnikOcr* ks_silnik_ocr();
