#include "PoszerzanieOkna.h"

#include <algorithm>

bool PoszerzOkno(Okno& okno, int szerokosc, const std::vector<Kontrolka*>& rozciagane) {
  Rozmiar r = okno.currentSize();
  const int o = std::min(szerokosc, kNajszerszeOkno) - r.szer;
  if (o <= 0) return false;
  auto szerszy = [o](Kontrolka& k) { k.setSize({k.currentSize().szer + o, k.currentSize().wys}); };
  r.szer += o;
  okno.setSize(r);
  if (okno.drawingArea()) szerszy(*okno.drawingArea());
  for (Kontrolka* k : rozciagane)
    if (k) szerszy(*k);
  return true;
}
