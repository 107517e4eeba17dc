// The class functions of the panels and rows, each registered at the end of
// its own file.
#include "KlasyPaneli.h"

Wartosc POLESTAWEKVAT(Argumenty) { return Wartosc(KlasaONazwie("PoleStawekVAT").self()); }
Wartosc POZYCJASTAWKIVAT(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVAT").self()); }
Wartosc POZYCJASTAWKIVATBEZODLICZEN(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATBezOdliczen").self()); }
Wartosc POZYCJASTAWKIVATBRAKKODUKRAJU(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATBrakKoduKraju").self()); }
Wartosc POZYCJASTAWKIVATKURS(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATKurs").self()); }
Wartosc POLEUSTAWIENVAT(Argumenty) { return Wartosc(KlasaONazwie("PoleUstawienVat").self()); }
Wartosc STRUKTURAREJESTRU(Argumenty) { return Wartosc(KlasaONazwie("StrukturaRejestru").self()); }
Wartosc POLEKOLUMNPKPIR(Argumenty) { return Wartosc(KlasaONazwie("PoleKolumnPKPiR").self()); }
Wartosc POZYCJAKOLUMNYPKPIR(Argumenty) { return Wartosc(KlasaONazwie("PozycjaKolumnyPKPiR").self()); }
Wartosc POLEKOLUMNRYCZALTU(Argumenty) { return Wartosc(KlasaONazwie("PoleKolumnRyczaltu").self()); }
Wartosc POZYCJAKOLUMNYRYCZALTU(Argumenty) { return Wartosc(KlasaONazwie("PozycjaKolumnyRyczaltu").self()); }
Wartosc POLESKALIPODATKOWEJ(Argumenty) { return Wartosc(KlasaONazwie("PoleSkaliPodatkowej").self()); }

void ZRekordemEdytora(const Wartosc& edytor, const std::string& rodzaj, std::function<void()> krok) {
  if (!edytor.jestObiekt() || !edytor.obiekt() || !edytor.obiekt()->rozumie("zRekordem")) return;
  BlokPtr b = UtworzBlok([krok = std::move(krok)](Argumenty) {
    krok();
    return Wartosc();
  });
  const Wartosc a[] = {Wartosc(rodzaj), Wartosc(b)};
  edytor.obiekt()->wyslij("zRekordem", a);
}
