// The class functions of the panels and rows, each registered at the end of
// its own file.
#include "KlasyPaneli.h"

void ZRekordemEdytora(const Wartosc& edytor, const std::string& rodzaj, std::function<void()> krok) {
  if (!edytor.jestObiekt() || !edytor.obiekt() || !edytor.obiekt()->rozumie("zRekordem")) return;
  BlokPtr b = UtworzBlok([krok = std::move(krok)](Argumenty) {
    krok();
    return Wartosc();
  });
  const Wartosc a[] = {Wartosc(rodzaj), Wartosc(b)};
  edytor.obiekt()->wyslij("zRekordem", a);
}
