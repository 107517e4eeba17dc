#pragma once
// Acts as a user on the window model: for tests and the command-line host.
// Every action goes through the same calls a desktop view makes, so the
// handlers run in the order a user's change runs them. An action on a
// widget the user could not reach (not created, hidden, disabled) throws
// BladWykonania naming it, rather than doing what no user could.
//
// Modal windows: queue the steps before the code that opens the window
// (wPetli); EVENTLOOP runs them one by one and returns when the window
// closes. Pop-up menus take the next queued choice (wybierzZMenu).
#include <string>

#include "Okno.h"
#include "Pola.h"
#include "Przegladarka.h"

class SterownikOkien {
 public:
  SterownikOkien() = default;
  // Steps and menu choices nobody used are dropped (and reported), so that
  // they never act in a later session.
  ~SterownikOkien();
  SterownikOkien(const SterownikOkien&) = delete;
  SterownikOkien& operator=(const SterownikOkien&) = delete;
  // No queued step or menu choice is left.
  bool wszystkoWykonane() const;
  // Types the text into a field and, unless `zostan`, leaves it with Tab.
  void wpisz(Kontrolka& pole, const std::string& tekst, bool zostan = false);
  // Chooses a drop-down item by its text or position.
  void wybierz(Kontrolka& pole, const std::string& tekst);
  void wybierz(Kontrolka& pole, int n);
  void zaznacz(Kontrolka& pole, bool tak = true);
  // One step of a spin field up (or down).
  void krok(Kontrolka& pole, bool wGore = true);
  void nacisnij(Kontrolka& przycisk);
  // A key in the window that has `gdzie` (or the window itself).
  void klawisz(Kontrolka& gdzie, int kod);
  void zatwierdz(Okno& okno);
  void anuluj(Okno& okno);
  // The user comes back to the window from another window or program.
  void powrot(Okno& okno);
  // Moves a browser to row n (1-based) as a click does; `wybierz` also
  // chooses it (Enter / double click).
  void wiersz(PrzegladarkaBazowa& p, long n, bool wybierz = false);
  void zaznaczWiersz(PrzegladarkaBazowa& p, long n);

  // The next pop-up menu chooses this item (caption, with or without '&').
  void wybierzZMenu(const std::string& napis);
  // A step run inside the next nested loop (EVENTLOOP / showModal).
  void wPetli(KrokSkryptu krok);
  // A step run inside a progress window that can stop, once it has done
  // `poKrokach` steps: the user pressing "Przerwij" in the middle of a run.
  void wPostepie(int poKrokach, KrokSkryptu krok);

  // The widget named or captioned `nazwa` in the window; throws when none.
  Kontrolka& znajdz(Kontrolka& okno, const std::string& nazwa);

  // One command line of the host's scripted session, acted on the given
  // window: wpisz <pole> <tekst> | wybierz <pole> <tekst> | zaznacz <pole>
  // | odznacz <pole> | nacisnij <przycisk> | klawisz <kod> | zatwierdz |
  // anuluj | zrzut. Names with spaces go in double quotes. Returns the dump
  // for "zrzut", empty otherwise.
  std::string polecenie(Okno& okno, const std::string& linia);

 private:
  void dostepna(Kontrolka& k);
};
