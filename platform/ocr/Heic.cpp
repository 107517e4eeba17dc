// HEIC photographs decoded by libheif. Phones write them; the OCR reads the
// pixels and the import attaches a JPG, which every viewer of attachments
// can show.
#include "SilnikOcr.h"

#include <leptonica/allheaders.h>
#include <libheif/heif.h>

#include <memory>

#include "platform/runtime/Blad.h"
#include "platform/funkcje/Diagnostyka.h"

namespace {

// A photo larger than this is refused before its pixels are decoded: libheif
// would accept a billion, and three bytes each do not fit in memory.
constexpr long long kMaksPikseli = 100'000'000;

struct Rgb {
  int szer = 0, wys = 0, krok = 0;
  std::shared_ptr<heif_image> obraz;
  const uint8_t* dane = nullptr;
};

Rgb dekoduj(const std::filesystem::path& plik) {
  const std::string nazwa = plik.filename().string();
  // libheif's own words go to the log; the user gets one plain sentence.
  auto blad = [&](const heif_error& e) {
    Diagnostyka::raportujBlad(std::string("libheif: ") + (e.message ? e.message : "?") + " (" + plik.string() + ")");
    return BladWykonania("Nie można odczytać zdjęcia " + nazwa + " (HEIC).");
  };
  std::unique_ptr<heif_context, void (*)(heif_context*)> ctx(heif_context_alloc(), heif_context_free);
  if (!ctx) throw BladWykonania("Nie można odczytać zdjęcia " + nazwa + " (HEIC).");
  heif_error e = heif_context_read_from_file(ctx.get(), plik.c_str(), nullptr);
  if (e.code != heif_error_Ok) throw blad(e);
  heif_image_handle* h = nullptr;
  e = heif_context_get_primary_image_handle(ctx.get(), &h);
  if (e.code != heif_error_Ok) throw blad(e);
  std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> uchwyt(h, heif_image_handle_release);
  const long long piksele = 1LL * heif_image_handle_get_width(h) * heif_image_handle_get_height(h);
  if (piksele <= 0 || piksele > kMaksPikseli)
    throw BladWykonania("Zdjęcie " + nazwa + " jest za duże do odczytu (" + std::to_string(piksele / 1'000'000) + " Mpx).");
  heif_image* o = nullptr;
  // The decoder applies the rotation and mirroring the photo records.
  e = heif_decode_image(h, &o, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr);
  if (e.code != heif_error_Ok) throw blad(e);
  Rgb w;
  w.obraz.reset(o, heif_image_release);
  w.szer = heif_image_get_width(o, heif_channel_interleaved);
  w.wys = heif_image_get_height(o, heif_channel_interleaved);
  w.dane = heif_image_get_plane_readonly(o, heif_channel_interleaved, &w.krok);
  if (!w.dane || w.szer <= 0 || w.wys <= 0) throw BladWykonania("Nie można odczytać zdjęcia " + nazwa + " (HEIC).");
  return w;
}

}  // namespace

namespace ocr::silnik {

ObrazSzary CzytajHeic(const std::filesystem::path& plik) {
  Rgb r = dekoduj(plik);
  ObrazSzary o;
  o.szer = r.szer;
  o.wys = r.wys;
  o.piksele.resize(static_cast<size_t>(o.szer) * o.wys);
  for (int y = 0; y < o.wys; ++y) {
    const uint8_t* p = r.dane + static_cast<size_t>(y) * r.krok;
    for (int x = 0; x < o.szer; ++x, p += 3)
      o.piksele[static_cast<size_t>(y) * o.szer + x] = static_cast<unsigned char>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
  }
  return o;
}

bool HeicDoJpg(const std::filesystem::path& z, const std::filesystem::path& cel) {
  std::error_code ec;
  try {
    if (!std::filesystem::is_regular_file(z, ec)) throw BladWykonania("Nie ma pliku " + z.string() + ".");
    Rgb r = dekoduj(z);
    std::unique_ptr<PIX, void (*)(PIX*)> pix(pixCreate(r.szer, r.wys, 32), [](PIX* p) { pixDestroy(&p); });
    if (!pix) throw BladWykonania("Brak pamięci na zdjęcie " + z.filename().string() + ".");
    for (int y = 0; y < r.wys; ++y) {
      const uint8_t* p = r.dane + static_cast<size_t>(y) * r.krok;
      l_uint32* linia = pixGetData(pix.get()) + static_cast<size_t>(y) * pixGetWpl(pix.get());
      for (int x = 0; x < r.szer; ++x, p += 3) composeRGBPixel(p[0], p[1], p[2], linia + x);
    }
    if (pixWriteJpeg(cel.c_str(), pix.get(), 90, 0) != 0) throw BladWykonania("Nie można zapisać pliku " + cel.string() + ".");
    return true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
  }
  std::filesystem::remove(cel, ec);
  return false;
}

}  // namespace ocr::silnik
