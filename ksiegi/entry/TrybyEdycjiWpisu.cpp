/*
 * Each init() sets its mode's fields and then calls its parent's, so a flag set in a subclass is
 * in place before EdycjaWpisu::init runs. The silent editor also replaces Ok() for saving a series
 * of documents through one object.
 */
#include "TrybyEdycjiWpisu.h"

#include "platform/Funkcje.h"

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
  // Fills only an empty name, so the WPISY chosen by the subclass below survives.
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

bool EdycjaWpisuDyskretna::Ok() {
  if (!wprowadzKolejny_) return EdycjaWpisu::Ok();
  // wOk_ turns away a nested call, such as one made from bNaOk; the guard clears it on every
  // return.
  if (status() != 1 || wOk_) return false;
  wOk_ = true;
  struct Koniec {
    bool& f;
    ~Koniec() { f = false; }
  } koniec{wOk_};
  if (!PolaWypelnione()) return false;
  // A failed ZapiszZmiany() returns before Rekord is zeroed, so a retry with Rekord still set
  // appends no second record.
  if (Rekord == 0) {
    recAppend();
    if (Rekord == 0) {
      Niepowodzenie("Nie można zapisać nowego rekordu – tabela jest używana na innym stanowisku.");
      return false;
    }
  }
  if (!ZapiszZmiany()) return false;
  if (WorkSpace) WorkSpace->poZapisie();
  zapisano_ = true;
  ObiektPtr trzymaj = shared_from_this();
  // Runs before Rekord is cleared, so the callback can still read which record was saved.
  if (bNaOk) Eval(bNaOk, Wartosc(trzymaj));
  // The next document is a new record.
  Rekord = 0;
  return true;
}

bool EdycjaWpisuDyskretnaBezKsiegowania::init(const std::string& t, ZrodloWierszyPtr o, long r, PrzegladarkaBazowa* p, Data d) {
  if (cWewnetrznyZbior.empty()) cWewnetrznyZbior = "WPISY";
  return EdycjaWpisuDyskretna::init(t, std::move(o), r, p, d);
}
