#pragma once
// A HEIC photo made in a test: the first page of a PDF rendered at a given
// resolution and encoded by libheif's HEVC encoder, when this libheif has
// one (Debian's builds it with x265; a build without it cannot make the
// fixture, and the test says so).
#include <cairo.h>
#include <libheif/heif.h>
#include <poppler.h>

#include <cstdint>
#include <filesystem>
#include <memory>

inline bool KoderHeicDostepny() { return heif_have_encoder_for_format(heif_compression_HEVC) != 0; }

inline bool ZdjecieHeicStronyPdf(const std::filesystem::path& pdf, const std::filesystem::path& heic, double dpi) {
  gchar* uri = g_filename_to_uri(std::filesystem::absolute(pdf).c_str(), nullptr, nullptr);
  PopplerDocument* d = uri ? poppler_document_new_from_file(uri, nullptr, nullptr) : nullptr;
  g_free(uri);
  if (!d) return false;
  PopplerPage* s = poppler_document_get_page(d, 0);
  double w = 0, h = 0;
  poppler_page_get_size(s, &w, &h);
  const int szer = static_cast<int>(w * dpi / 72), wys = static_cast<int>(h * dpi / 72);
  cairo_surface_t* o = cairo_image_surface_create(CAIRO_FORMAT_RGB24, szer, wys);
  cairo_t* cr = cairo_create(o);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, dpi / 72, dpi / 72);
  poppler_page_render_for_printing(s, cr);
  cairo_destroy(cr);
  g_object_unref(s);
  g_object_unref(d);
  cairo_surface_flush(o);

  heif_context* ctx = heif_context_alloc();
  heif_encoder* enc = nullptr;
  heif_image* img = nullptr;
  bool ok = heif_context_get_encoder_for_format(ctx, heif_compression_HEVC, &enc).code == heif_error_Ok &&
            heif_image_create(szer, wys, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &img).code == heif_error_Ok &&
            heif_image_add_plane(img, heif_channel_interleaved, szer, wys, 8).code == heif_error_Ok;
  if (ok) {
    // The fastest preset: the fixture is made on every run.
    heif_encoder_set_parameter_string(enc, "preset", "ultrafast");
    heif_encoder_set_lossy_quality(enc, 90);
    int krok = 0;
    uint8_t* cel = heif_image_get_plane(img, heif_channel_interleaved, &krok);
    const int krokZ = cairo_image_surface_get_stride(o);
    const unsigned char* z = cairo_image_surface_get_data(o);
    for (int y = 0; y < wys; ++y)
      for (int x = 0; x < szer; ++x) {
        uint32_t p = *reinterpret_cast<const uint32_t*>(z + y * krokZ + x * 4);
        uint8_t* q = cel + static_cast<size_t>(y) * krok + x * 3;
        q[0] = (p >> 16) & 0xFF, q[1] = (p >> 8) & 0xFF, q[2] = p & 0xFF;
      }
    ok = heif_context_encode_image(ctx, img, enc, nullptr, nullptr).code == heif_error_Ok &&
         heif_context_write_to_file(ctx, heic.c_str()).code == heif_error_Ok;
  }
  if (img) heif_image_release(img);
  if (enc) heif_encoder_release(enc);
  heif_context_free(ctx);
  cairo_surface_destroy(o);
  return ok;
}
