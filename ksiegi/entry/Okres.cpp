#include "Okres.h"

#include <algorithm>

#include "Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
const char* CrLf2 = "\r\n\r\n";

// A number from an argument; the host's command line passes numbers as text.
int liczbaZ(const Wartosc& w, int dom) {
  if (w.jestLiczba()) return w.calkowitaLub(dom);
  if (w.jestTekst() && !AllTrim(w.tekst()).empty()) return static_cast<int>(Val(w.tekst()).calkowita());
  return dom;
}

std::string nazwaMiesiaca(int m) {
  const Wartosc& n = Host().zmienna("MiesiacE");
  return n.jestTablica() && m >= 1 && m <= static_cast<int>(n.tablica().size()) ? n[static_cast<size_t>(m)].tekstLub("") : "";
}

// The year shown in a year list, or `dom` when none is chosen.
int rokZPola(const PoleZwijane& p, int dom) {
  std::string t = AllTrim(p.PobierzZawartosc());
  return t.empty() ? dom : static_cast<int>(Val(t).calkowita());
}

// A host function evaluated by name when the host has it.
bool wywolajHosta(const std::string& nazwa, const std::string& tekst) {
  if (!Rejestr::instancja().funkcja(nazwa)) return false;
  ObliczTekst(tekst);
  return true;
}
}  // namespace

int MiesiacDlaRoku(int wybrany, int miesiac) {
  int rok = RokKsiegowy();
  if (wybrany < rok) return 12;
  // A later year: its current month when it is this calendar year (the
  // chosen year is what counts, not the accounting year), else January.
  if (wybrany > rok) return wybrany == Zegar::dzis().rok() ? Zegar::dzis().miesiac() : 1;
  return miesiac;
}

// ---------------------------------------------------------------- the lock

std::vector<int> ZamknijOkres::lata() {
  std::vector<int> lata = Otoczenie().dostepneLata();
  if (!lata.empty()) lata.insert(lata.begin(), lata.front() - 1);
  return lata;
}

std::string ZamknijOkres::stan() {
  const Data zamk = Otoczenie().dataZamkniecia();
  if (zamk.pusta()) return "Żaden okres księgowy nie jest zamknięty";
  return "Okres zamknięty do końca " + MiesiacWPrzypadku(zamk.miesiac(), Przypadek::Dopelniacz) + " " + std::to_string(zamk.rok()) + " r.";
}

ZamknijOkres::ZamknijOkres(Kontrolka* wlasciciel, const Wartosc& rok, const Wartosc& miesiac, bool pokaz)
    : OknoModalne(wlasciciel, {480, 105}, "Zamykanie okresu księgowego") {
  Data zamk = Otoczenie().dataZamkniecia();
  rok_ = liczbaZ(rok, zamk.pusta() ? RokKsiegowy() : zamk.rok());
  int mies = liczbaZ(miesiac, zamk.pusta() ? MiesiacKsiegowy() : zamk.miesiac());

  create();
  Kontrolka* da = drawingArea();
  int w = drawingAreaCurrentSize().szer;
  // Fields before their labels, so that a field is found by its label's text.
  poleRoku = utworz<PoleZwijane>(da, Punkt{150, -125}, Rozmiar{w - 160, 220});
  poleRoku->nazwa = "Rok księgowy";
  for (int r : lata()) poleRoku->addItem(std::to_string(r));
  poleRoku->UstawDana(Wartosc(std::to_string(rok_)));
  poleRoku->ustawSlot("itemSelected", akcja([this] { zmianaRoku(); }));
  utworz<Napis>(da, Punkt{10, 75}, "Rok księgowy");
  poleMiesiaca = utworz<PoleWyboruMiesiaca>(da, Punkt{150, 45}, Rozmiar{w - 160, 20});
  poleMiesiaca->nazwa = "Miesiąc księgowy";
  poleMiesiaca->UstawDana(Wartosc(mies));
  utworz<Napis>(da, Punkt{10, 45}, "Miesiąc księgowy");
  auto ok = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja([this] { zmien(); }));
  auto anuluj = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", akcja([this] { this->anuluj(); }));
  if (pokaz) show();
  poleRoku->setInputFocus();
}

bool ZamknijOkres::zmien() {
  if (fokus()) ustawFokus(nullptr);
  int rok = rokZPola(*poleRoku, rok_);
  int mies = poleMiesiaca->PobierzDana().calkowitaLub(1);
  // "do końca lutego 2025 r.": the month in the genitive.
  std::string okres = MiesiacWPrzypadku(mies, Przypadek::Dopelniacz) + " " + std::to_string(rok) + " r.";
  if (!Pytanie("Czy zamknąć okres księgowy do końca " + okres + "?")) return false;
  if (!Otoczenie().zapiszDateZamkniecia(OSTATNIDZIENMIESIACA(rok, mies))) {
    Niepowodzenie("Nie można zamknąć okresu księgowego – ustawienia firmy są używane na innym stanowisku.");
    return false;
  }
  Powiadomienie("Okres księgowy został zamknięty do końca " + okres);
  wywolajHosta("WybierzTaFirme", "WybierzTaFirme()");  // the main window shows the lock
  zatwierdz();
  // The period dialog that opened this window shows the new lock at once.
  if (auto* z = dynamic_cast<ZmienMiesiac*>(wlasciciel()); z && z->status() == 1) z->setInputFocus();
  return true;
}

void ZamknijOkres::zmianaRoku() {
  poleMiesiaca->UstawDana(Wartosc(MiesiacDlaRoku(rokZPola(*poleRoku, rok_), poleMiesiaca->PobierzDana().calkowitaLub(1))));
}

bool ZamknijOkres::otworz() {
  if (Otoczenie().dataZamkniecia().pusta()) return true;
  if (!Pytanie("Czy otworzyć wszystkie zamknięte okresy księgowe?")) return false;
  if (!Otoczenie().zapiszDateZamkniecia(Data())) {
    Niepowodzenie("Nie można otworzyć okresu księgowego – ustawienia firmy są używane na innym stanowisku.");
    return false;
  }
  Powiadomienie("Wszystkie okresy księgowe są otwarte.");
  wywolajHosta("WybierzTaFirme", "WybierzTaFirme()");
  return true;
}

std::string ZamknijOkres::tekstPytania(const std::string& dokument) {
  std::string t = AllTrim(dokument).empty() ? "Zmiana którą zamierzasz wprowadzić dotyczy okresu zamkniętego."
                                            : "Dokument " + AllTrim(dokument) + " dotyczy okresu zamkniętego";
  return t + CrLf2 +
         "Jeżeli wprowadzisz tą zmianę konieczne może być ponowne obliczenie podatku, złożenie deklaracji lub wysłanie "
         "plików JPK za okres, którego dotyczy lub dotyczył dokument." +
         CrLf2 + "Czy na pewno chcesz kontynuować?";
}

std::string ZamknijOkres::tekstPytaniaZawieszenie(const std::string& dokument) {
  std::string t = AllTrim(dokument).empty()
                      ? "Zmiana którą zamierzasz wprowadzić dotyczy okresu w którym działalność była zawieszona."
                      : "Dokument " + AllTrim(dokument) + " dotyczy okresu w którym działalność była zawieszona.";
  return t + CrLf2 + "Czy na pewno chcesz kontynuować?";
}

bool ZamknijOkres::pytanie(const std::string& dokument) { return Pytanie(tekstPytania(dokument)); }
bool ZamknijOkres::pytanieZawieszenie(const std::string& dokument) { return Pytanie(tekstPytaniaZawieszenie(dokument)); }

// ---------------------------------------------------------------- the period

ZmienMiesiac::ZmienMiesiac(Kontrolka* wlasciciel, const Wartosc& rok, const Wartosc& miesiac)
    : OknoModalne(wlasciciel, {480, 195}, "Zmiana okresu księgowego") {
  std::vector<int> lata = Otoczenie().dostepneLata();
  int ostatni = RokKsiegowy();
  for (int r : lata) ostatni = std::max(ostatni, r);
  bool bezOkna = !rok.nil() && !(rok.jestTekst() && AllTrim(rok.tekst()).empty());
  rok_ = liczbaZ(rok, RokKsiegowy());
  int mies = liczbaZ(miesiac, MiesiacKsiegowy());

  Data dzis = Zegar::dzis();
  bool nowyRok = ostatni < dzis.rok() || (ostatni == dzis.rok() && dzis.miesiac() == 12);
  int h = nowyRok ? 228 : 195;
  setSize({480, h});
  drawingArea()->setSize({480, h});
  create();
  Kontrolka* da = drawingArea();
  int w = drawingAreaCurrentSize().szer;
  int y = h - 30;

  utworz<Napis>(da, Punkt{10, y}, "Szybka zmiana");
  y -= 30;
  // The three months before today's and today's, oldest first; December of
  // last year is always offered (the year-end closing month).
  int b = (w - 10) / 4 - 10;
  std::vector<std::pair<int, int>> okresy;
  for (int i = 1; i <= 4; ++i) {
    int m = dzis.miesiac() - (4 - i), r = dzis.rok();
    if (m < 1) m += 12, r -= 1;
    okresy.push_back({r, m});
  }
  if (std::find(okresy.begin(), okresy.end(), std::pair<int, int>{dzis.rok() - 1, 12}) == okresy.end())
    okresy[0] = {dzis.rok() - 1, 12};
  for (int i = 0; i < 4; ++i) {
    auto [r, m] = okresy[static_cast<size_t>(i)];
    auto p = utworz<PrzyciskZIkona>(da, Punkt{10 + (b + 10) * i, y}, Rozmiar{b, 25}, nazwaMiesiaca(m) + " " + std::to_string(r));
    p->cargo = Wartosc::tablica({r, m});
    Przycisk* ten = p.get();
    p->ustawSlot("activate", akcja([this, ten] { zmien(ten); }));
    if (std::find(lata.begin(), lata.end(), r) == lata.end()) p->disable();
    aMiesiac.push_back(p);
  }
  y -= 30;
  poleRoku = utworz<PoleZwijane>(da, Punkt{150, y - 200}, Rozmiar{w - 160, 220});
  poleRoku->nazwa = "Rok księgowy";
  for (int r : lata) poleRoku->addItem(std::to_string(r));
  poleRoku->UstawDana(Wartosc(std::to_string(rok_)));
  poleRoku->ustawSlot("itemSelected", akcja([this] { zmianaRoku(); }));
  utworz<Napis>(da, Punkt{10, y}, "Rok księgowy");
  y -= 30;
  poleMiesiaca = Nowy<PoleWyboruMiesiaca>(da, Punkt{150, y}, Rozmiar{w - 160, 20});
  poleMiesiaca->create(Wartosc(PomocMiesiaca));
  poleMiesiaca->nazwa = "Miesiąc księgowy";
  poleMiesiaca->UstawDana(Wartosc(mies));
  utworz<Napis>(da, Punkt{10, y}, "Miesiąc księgowy");
  y -= 30;
  // As wide as the room left of the buttons: the longest month still fits.
  oZamkniety = utworz<Napis>(da, Punkt{10, y}, "", Rozmiar{w - 200, 20});
  // The two buttons at the right edge, the closed period's caption left of them.
  oZamknijOkres = utworz<PrzyciskZIkona>(da, Punkt{w - 180, y - 3}, Rozmiar{80, 25}, "Zamknij", Wartosc(ikony::Zamknij));
  oZamknijOkres->ustawSlot("activate", akcja([this] { zamknijOkres(); }));
  oOtworzOkres = utworz<PrzyciskZIkona>(da, Punkt{w - 90, y - 3}, Rozmiar{80, 25}, "Otwórz", Wartosc(ikony::Otworz));
  oOtworzOkres->ustawSlot("activate", akcja([this] {
                            if (ZamknijOkres::otworz()) setInputFocus();
                          }));
  if (nowyRok) {
    y -= 30;
    oNowyRok = utworz<PrzyciskZIkona>(da, Punkt{(w - 360) / 2, y - 5}, Rozmiar{360, 25}, "Załóż nowy rok", Wartosc(ikony::Odswiez));
    oNowyRok->ustawSlot("activate", akcja([this] { zalozNowyRok(); }));
  }
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->create(Wartosc(PomocZatwierdzenia));
  ok->ustawSlot("activate", akcja([this] { zmien(); }));
  auto anuluj = Nowy<PrzyciskZIkona>(da, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->create(Wartosc(PomocAnulowania));
  anuluj->ustawSlot("activate", akcja([this] { this->anuluj(); }));

  if (bezOkna) {
    hide();
    zmien();
    return;
  }
  show();
  poleRoku->setInputFocus();
  setInputFocus();
}

void ZmienMiesiac::setInputFocus() {
  const std::string tekst = ZamknijOkres::stan();
  oZamknijOkres->enable();
  if (Otoczenie().dataZamkniecia().pusta()) oOtworzOkres->disable();
  else oOtworzOkres->enable();
  if (oZamkniety->napis() != tekst) {
    Punkt poz = oZamkniety->pozycja();
    oZamkniety->destroy();
    const Rozmiar r = oZamkniety->currentSize();
    oZamkniety = utworz<Napis>(drawingArea(), poz, tekst, r);
    oZamkniety->invalidateRect();
  }
  // The framework's own focus step would put the focus on the window itself
  // and take it from the field the user is in; the field keeps it.
}

void ZmienMiesiac::keyboard(int kod) {
  // The tab order would take Enter from the month to "Zamknij"; in the period's
  // own fields Enter confirms the period instead.
  Kontrolka* f = fokus();
  if (klawisz::jestEnter(kod) && f && (f == poleMiesiaca.get() || f == poleRoku.get())) {
    if (!f->klawisz(kod)) zmien();
    return;
  }
  OknoModalne::keyboard(kod);
}

bool ZmienMiesiac::zmien(Kontrolka* przycisk) {
  if (fokus()) ustawFokus(nullptr);
  int rok = rokZPola(*poleRoku, rok_);
  int mies = poleMiesiaca->PobierzDana().calkowitaLub(MiesiacKsiegowy());
  if (przycisk && przycisk->cargo.jestTablica()) {
    rok = przycisk->cargo[1].calkowitaLub(rok);
    mies = przycisk->cargo[2].calkowitaLub(mies);
  }
  bool zmiana = mies != MiesiacKsiegowy() || rok != RokKsiegowy();
  if (rok != RokKsiegowy()) {
    // Asked before anything changes: a refusal leaves the whole period as it was.
    if (Otoczenie().iloscOkien(this) > 0 &&
        !Pytanie("Przed zmianą roku księgowego należy zamknąć wszystkie okna. Czy chcesz to zrobić teraz?")) {
      anuluj();
      return false;
    }
    Host().ustawOkres(RokKsiegowy(), mies);
    Otoczenie().zamknijOkna(this);
    if (!wywolajHosta("ZmianaRokuKsiegowego", "ZmianaRokuKsiegowego(" + std::to_string(rok) + ")"))
      Host().ustawOkres(rok, mies);
  } else {
    Host().ustawOkres(rok, mies);
    wywolajHosta("WybierzTaFirme", "WybierzTaFirme()");
  }
  zatwierdz();
  if (zmiana && bZmianaOkresu) bZmianaOkresu->wykonaj({});
  return true;
}

void ZmienMiesiac::zamknijOkres() {
  // Modal over the period dialog, so that the command line works it from the
  // same input as the dialog; the closed period's line follows at once.
  oknoZamykania = std::make_shared<ZamknijOkres>(this, Wartosc(), Wartosc(), false);
  oknoZamykania->showModal();
  if (status() == 1) setInputFocus();
}

void ZmienMiesiac::zalozNowyRok() {
  Wartosc klasa = ObliczTekst("NowyRok()");
  destroy();
  if (auto* k = klasa.jestObiekt() ? dynamic_cast<Klasa*>(klasa.obiekt().get()) : nullptr) k->nowy()->wyslij("kreator");
}

void ZmienMiesiac::zmianaRoku() {
  poleMiesiaca->UstawDana(Wartosc(MiesiacDlaRoku(rokZPola(*poleRoku, rok_), poleMiesiaca->PobierzDana().calkowitaLub(1))));
}

// ---------------------------------------------------------------- by name

namespace {
// aPole: {year, month}.
template <class T>
Wartosc polaOkresu(T& o, Argumenty) {
  return Wartosc::tablica({Wartosc(ObiektPtr(o.poleRoku)), Wartosc(ObiektPtr(o.poleMiesiaca))});
}

Rejestracja<ZamknijOkres> gZamknij("ZamknijOkres", "OknoModalne", "Ksiegi", [](Definicja<ZamknijOkres>& d) {
  using T = ZamknijOkres;
  // new(year, month): no owner by name.
  d.konstruktor([](Argumenty a) { return std::make_shared<T>(nullptr, arg(a, 0), arg(a, 1)); })
      .metoda("zmien", &T::zmien)
      .metoda("zmianaRoku", &T::zmianaRoku)
      .metoda("aPole", polaOkresu<T>)
      .metodaKlasy("otworz", &T::otworz)
      .metodaKlasy("pytanie", &T::pytanie)
      .metodaKlasy("pytanieZawieszenie", &T::pytanieZawieszenie)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});

Rejestracja<ZmienMiesiac> gZmien("ZmienMiesiac", "OknoModalne", "Ksiegi", [](Definicja<ZmienMiesiac>& d) {
  using T = ZmienMiesiac;
  d.konstruktor([](Argumenty a) { return std::make_shared<T>(nullptr, arg(a, 0), arg(a, 1)); })
      .metoda("zmien", &T::zmien)
      .metoda("zalozNowyRok", &T::zalozNowyRok)
      .metoda("zmianaRoku", &T::zmianaRoku)
      .metoda("setInputFocus", &T::setInputFocus, odpowiadaSoba)
      .metoda("aPole", polaOkresu<T>)
      .odczyt("aMiesiac", &T::aMiesiac)
      .pole("bZmianaOkresu", &T::bZmianaOkresu)
      .odczyt("oZamkniety", &T::oZamkniety)
      .odczyt("oZamknijOkres", &T::oZamknijOkres)
      .odczyt("oOtworzOkres", &T::oOtworzOkres)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
