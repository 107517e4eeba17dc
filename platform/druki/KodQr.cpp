#include "KodQr.h"

#include <qrencode.h>

#include <string>

std::vector<std::vector<bool>> ModulyKoduQr(std::string_view tekst) {
  std::vector<std::vector<bool>> w;
  if (tekst.empty()) return w;
  // 8-bit mode keeps the text byte for byte: a link must scan back exactly as given.
  QRcode* q = QRcode_encodeData(static_cast<int>(tekst.size()), reinterpret_cast<const unsigned char*>(tekst.data()), 0, QR_ECLEVEL_M);
  if (!q) return w;
  const int n = q->width;
  w.assign(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n)));
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) w[static_cast<size_t>(y)][static_cast<size_t>(x)] = q->data[y * n + x] & 1;
  QRcode_free(q);
  return w;
}
