#include "TrybyEdycjiWpisu.h"

bool EdycjaDziennika::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data d) {
  lPodglad = true;
  return EdycjaWpisu::init(t, std::move(o), r, p, d);
}

bool EdycjaDziennikaZMozliwosciaOdksiegowania::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data) {
  lMozliwoscOdksiegowania = true;
  return EdycjaDziennika::init(t, std::move(o), r, p, Data());
}

bool EdycjaZaksiegowanegoDokumentu::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data d) {
  lEdycjaZaksiegowanegoDokumentu = true;
  return EdycjaWpisu::init(t, std::move(o), r, p, d);
}

bool EdycjaWpisuDyskretna::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data d) {
  lUkryj = true;
  if (cWewnetrznyZbior.empty()) cWewnetrznyZbior = "DZIENNIK";
  return EdycjaWpisu::init(t, std::move(o), r, p, d);
}

bool EdycjaWpisuDyskretna::zapiszIZamknij() {
  ObiektPtr trzymaj = shared_from_this();
  Ok();
  if (status() == 1) {
    destroy();
    return false;
  }
  return true;
}

bool EdycjaWpisuDyskretnaBezKsiegowania::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data d) {
  if (cWewnetrznyZbior.empty()) cWewnetrznyZbior = "WPISY";
  return EdycjaWpisuDyskretna::init(t, std::move(o), r, p, d);
}

Wartosc EDYCJADZIENNIKA(Argumenty) { return Wartosc(KlasaONazwie("EdycjaDziennika").self()); }
Wartosc EDYCJADZIENNIKAZMOZLIWOSCIAODKSIEGOWANIA(Argumenty) {
  return Wartosc(KlasaONazwie("EdycjaDziennikaZMozliwosciaOdksiegowania").self());
}
Wartosc EDYCJAZAKSIEGOWANEGODOKUMENTU(Argumenty) { return Wartosc(KlasaONazwie("EdycjaZaksiegowanegoDokumentu").self()); }
Wartosc EDYCJAWPISUDYSKRETNA(Argumenty) { return Wartosc(KlasaONazwie("EdycjaWpisuDyskretna").self()); }
Wartosc EDYCJAWPISUDYSKRETNABEZKSIEGOWANIA(Argumenty) { return Wartosc(KlasaONazwie("EdycjaWpisuDyskretnaBezKsiegowania").self()); }
