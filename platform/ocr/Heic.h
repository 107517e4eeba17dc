#pragma once
// HEIC and HEIF photographs through libheif: the primary image, turned as
// the photo's own orientation says, as shades of grey for the OCR and as a
// JPG file that any viewer opens (the framework's converter `Heic`).
#include <filesystem>
#include <vector>

namespace ocr {

// An image as the OCR reads it: one byte of grey a pixel, row by row.
struct ObrazSzary {
  int szer = 0, wys = 0;
  std::vector<unsigned char> piksele;
};

// Throws BladWykonania, in Polish, for a photo libheif cannot decode.
ObrazSzary CzytajHeic(const std::filesystem::path& plik);

}  // namespace ocr

// `Heic():convert(from, to)` of the framework.
class Heic {
 public:
  // Writes the photo as a JPG file; false (the reason in the log) when the
  // photo cannot be decoded or the file written, and then no file is left.
  static bool convert(const std::filesystem::path& z, const std::filesystem::path& cel);
};
