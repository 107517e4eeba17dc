#include "UsuwanieDokumentu.h"

#include "platform/Funkcje.h"

bool UsunNaglowekZPozycjami(const std::string& tabelaPozycji, int rok, int miesiac, int numer, const std::string& dokumentu,
                            const std::string& numerDokumentu) {
  const int obszar = WybranyObszar();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć " + dokumentu + " " + numerDokumentu + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  bool usuniety = false;
  try {
    TransakcjaDanych t;
    USUNREKORD();
    XQLDELETE("FROM " + tabelaPozycji + " WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
    t.zatwierdz();
    usuniety = true;
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie udało się usunąć " + dokumentu + ": " + e.pelnyOpis());
  }
  WybierzObszar(obszar);
  RECUNLOCK();
  return usuniety;
}
