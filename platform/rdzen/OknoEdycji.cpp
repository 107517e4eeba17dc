/*
 * Runs a window that edits one record of a row source and guards it against changes made at
 * another workstation. Init opens or takes the source, builds the buttons, has TworzPola and
 * WypelnijPola make and fill the fields, then copies the stored record into stanRekordu_. Ok
 * leaves the current field, compares that copy with the table, checks the fields, appends a record
 * when Rekord is 0, saves, closes and then runs the callback blocks. A refusal at one of these
 * steps returns false and leaves the window open with what was typed. Rekord and the copy must
 * agree, so code that rereads the record takes a new copy too.
 */
#include "OknoEdycji.h"

#include <algorithm>

#include "../funkcje/Dialogi.h"
#include "../host/KontekstHosta.h"
#include "../funkcje/Diagnostyka.h"
#include "../funkcje/dane/Dane.h"
#include "../runtime/Bledy.h"
#include "Pomocnicze.h"
#include "Przegladarka.h"
#include "ZrodloObszaru.h"

OknoEdycji::OknoEdycji(Kontrolka* wlasciciel, Rozmiar rozmiar) : Okno(wlasciciel, {}, rozmiar) {
  klasaRdzenia_ = "OknoEdycji";
  rozmiarPol(0);
}

// Without a named set the form still gets a source: an unnamed in-memory table with no columns.
ZrodloWierszyPtr OknoEdycji::otworzWewnetrznyZbior() {
  if (!cWewnetrznyZbior.empty()) return ZrodloObszaru::otworz(cWewnetrznyZbior);
  return std::make_shared<TabelaWPamieci>("", std::vector<std::string>{});
}

// Takes title, source, record number and browser by position. An empty or non-text title falls
// back to `tytul`, and a missing record number becomes 0, which Ok treats as a new record.
void InitEdycjiZArgumentow(OknoEdycji& o, Argumenty a, const std::string& tytul) {
  const Wartosc& t = arg(a, 0);
  o.Init(t.jestTekst() && !t.tekst().empty() ? t.tekst() : tytul, ZrodloZWartosci(arg(a, 1)), arg(a, 2).calkowitaLub(0),
         PrzegladarkaZWartosci(arg(a, 3)));
}

bool OknoEdycji::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  setTitle(tytul);
  przegladarka = p;
  if (!obszar) {
    // Kept in its own member because destroy closes only a set opened here; a source handed in by
    // the caller is left open.
    WewnetrznyZbior = otworzWewnetrznyZbior();
    obszar = WewnetrznyZbior;
  }
  WorkSpace = obszar;
  Rekord = rekord;
  // The source must stand on the record before WypelnijPola runs below. Zero and negative numbers
  // move nothing.
  if (Rekord > 0 && WorkSpace) WorkSpace->idzDoRekordu(Rekord);
  if (lUkryj) hide();
  create();
  auto ok = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 26}, "OK");
  ok->ustawSlot("activate", UtworzBlok([this](Argumenty) { return Wartosc(Ok()); }));
  ok->ustawSkrotKlawiszowy(klawisz::CtrlS);
  ok->pokazSkrot = true;
  ok->create();
  auto an = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 26}, "Anuluj");
  an->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                  zamknijNaZadanie();
                  return Wartosc();
                }));
  an->create();
  Przyciski = {ok, an};
  organizujPrzyciski();
  TworzPola();
  WypelnijPola();
  // Cleared only after the fields were filled: the form shows the copied record's values, while Ok
  // sees 0 and appends a new one.
  if (lKlonowanie) Rekord = 0;
  zapamietajRekord();
  // What the form was filled with is not the user's change.
  wyczyscZmiany();
  return true;
}

// Takes the copy that stanRekordu compares with later. For a new or cloned record, or a window
// that does not watch its record, the copy stays empty, and an empty copy switches the comparison
// off.
void OknoEdycji::zapamietajRekord() {
  stanRekordu_.clear();
  niePorownywane_.clear();
  rekordStanu_ = 0;
  if (!WorkSpace || Rekord <= 0 || lKlonowanie || !pilnujeRekordu()) return;
  if (!WorkSpace->rekordWTabeli(Rekord, stanRekordu_)) stanRekordu_.clear();
  rekordStanu_ = Rekord;
  for (const auto& n : polaNiePorownywane()) niePorownywane_.push_back(WorkSpace->indeksPola(n));
}

// Rereads the record and compares it with the copy. A record appended by Ok has a number other
// than rekordStanu_, so it counts as unchanged. A busy database gets its own answer, because
// nothing is known about the record then.
OknoEdycji::StanRekordu OknoEdycji::stanRekordu() {
  if (stanRekordu_.empty() || !WorkSpace || Rekord <= 0 || Rekord != rekordStanu_) return StanRekordu::BezZmian;
  std::vector<Wartosc> teraz;
  try {
    if (!WorkSpace->rekordWTabeli(Rekord, teraz)) return StanRekordu::Usuniety;
  } catch (const BladZajetosci& e) {
    Diagnostyka::raportujBlad(e);
    return StanRekordu::Zajety;
  }
  if (teraz.size() != stanRekordu_.size()) return StanRekordu::Zmieniony;
  // Columns listed in niePorownywane_ may differ. With 3 on the list, a difference in column 3
  // alone gives BezZmian, while one in column 2 gives Zmieniony.
  for (size_t i = 0; i < teraz.size(); ++i)
    if (!(teraz[i] == stanRekordu_[i]) &&
        std::find(niePorownywane_.begin(), niePorownywane_.end(), static_cast<int>(i)) == niePorownywane_.end())
      return StanRekordu::Zmieniony;
  return StanRekordu::BezZmian;
}

std::string OknoEdycji::komunikatZmianyNaInnymStanowisku(StanRekordu s) {
  if (s == StanRekordu::Zajety) return "Zapisywane dane " + KomunikatZajetosci();
  return s == StanRekordu::Usuniety ? "Zapisywane dane zostały usunięte na innym stanowisku, więc zmian z tego okna nie zapisano."
                                    : "Zapisywane dane zostały zmienione na innym stanowisku, gdy były otwarte w tym oknie.";
}

std::string KomunikatZajetosci() {
  return "są teraz używane na innym stanowisku (baza danych jest zajęta), więc zmian z tego okna jeszcze nie zapisano. Okno zostaje "
         "otwarte ze zmianami – zapisz je ponownie za chwilę.";
}

// True lets the save go on, which happens only for BezZmian. Reloading also answers false: the
// typed changes are gone by then, so there is nothing left to save.
bool OknoEdycji::odmowaZapisuZmienionego(StanRekordu s) {
  if (s == StanRekordu::BezZmian) return true;
  const std::string t = komunikatZmianyNaInnymStanowisku(s);
  if (s == StanRekordu::Usuniety || s == StanRekordu::Zajety) {
    Niepowodzenie(t);
    return false;
  }
  if (Pytanie(t + " Zapisanie zmian z tego okna cofnęłoby tamte, dlatego nie zostały zapisane.\r\n\r\nCzy wczytać zapisane dane "
              "ponownie? Zmiany wprowadzone w tym oknie trzeba będzie wtedy wprowadzić jeszcze raz."))
    wczytajPonownie();
  return false;
}

// Answers from the copy taken at loading, not from the table or the form. An unknown column, or no
// copy, gives an empty value.
Wartosc OknoEdycji::zapamietanePole(std::string_view nazwa) {
  const int i = WorkSpace && !stanRekordu_.empty() ? WorkSpace->indeksPola(nazwa) : -1;
  return i >= 0 && static_cast<size_t>(i) < stanRekordu_.size() ? stanRekordu_[static_cast<size_t>(i)] : Wartosc();
}

bool OknoEdycji::zablokowanyBezZmian() {
  const StanRekordu s = stanRekordu();
  if (s == StanRekordu::BezZmian) return true;
  // The lock is released before the message, so the record is not held while the user thinks about
  // the answer.
  RECUNLOCK();
  return odmowaZapisuZmienionego(s);
}

bool OknoEdycji::zablokujDoZapisu(const std::string& zajety) {
  if (!RECLOCK()) {
    // A lock can fail because the record is gone, and that is told first. Other states get the
    // caller's `zajety` text.
    if (auto s = stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    Niepowodzenie(zajety);
    return false;
  }
  return zablokowanyBezZmian();
}

// The fresh copy must follow the refill; with the old one, the next Ok would report the same
// change again.
void OknoEdycji::wczytajPonownie() {
  if (!WorkSpace || Rekord <= 0) return;
  WorkSpace->idzDoRekordu(Rekord);
  WypelnijPola();
  zapamietajRekord();
  wyczyscZmiany();
}

// Walks the whole widget tree but keeps the first field whose text is too long, then reports it
// and puts the focus there. Widgets whose status is not 1 are skipped.
bool OknoEdycji::dlugosciPol() {
  ::Pole* zly = nullptr;
  std::string blad;
  DlaKazdej(*this, [&](Kontrolka& k) {
    auto* p = dynamic_cast<::Pole*>(&k);
    if (zly || !p || k.status() != 1) return;
    blad = p->zaDlugi();
    if (!blad.empty()) zly = p;
  });
  if (!zly) return true;
  NieprawidlowePole(blad, zly);
  return false;
}

void OknoEdycji::show() {
  if (lUkryj) return;
  Okno::show();
}

Kontrolka* OknoEdycji::Pole(int slot) const {
  if (slot < 1 || slot >= static_cast<int>(Pole_.size())) return nullptr;
  return Pole_[slot].get();
}

// Grows the list as needed: slot 3 in an empty list resizes it to 4, leaving slots 0 to 2 null.
// Pole answers null for such gaps and for numbers out of range.
void OknoEdycji::ustawPole(int slot, KontrolkaPtr k) {
  if (slot < 1) return;
  if (slot >= static_cast<int>(Pole_.size())) Pole_.resize(slot + 1);
  Pole_[slot] = std::move(k);
}

// A 0 from dopisz means the append was refused; Rekord is then 0 again, so a later Ok tries anew.
// A table with a ROK column gets the host's accounting year at once.
void OknoEdycji::recAppend() {
  if (!WorkSpace) return;
  Rekord = WorkSpace->dopisz();
  odmowaDopisania_ = Rekord == 0;
  if (odmowaDopisania_) return;
  int rok = WorkSpace->indeksPola("ROK");
  if (rok >= 0) WorkSpace->ustawPole(rok, Wartosc(Host().RokKsiegowy()));
}

bool OknoEdycji::Ok() {
  if (status_ != 1 || wOk_) return false;
  // Handlers and questions below can let the user press OK again; the flag turns such a nested
  // call away.
  wOk_ = true;
  struct Koniec {
    bool& f;
    ~Koniec() { f = false; }
  } koniec{wOk_};
  // The field being typed in is left first, so its handlers have run; one
  // that refused what was typed keeps the focus, and nothing is saved.
  if (fokus()) {
    ustawFokus(nullptr);
    if (odmowionoWyjscia()) return false;
  }
  // Another workstation's change is not undone, and a record gone meanwhile
  // is said so before any question about what the form holds.
  if (StanRekordu s = stanRekordu(); s != StanRekordu::BezZmian) return odmowaZapisuZmienionego(s);
  if (!dlugosciPol()) return false;
  if (!PolaWypelnione()) return false;
  // A record appended by a save that then failed is not appended twice.
  if (Rekord == 0) {
    // Reset here because recAppend returns early without a source and would leave an old refusal
    // standing.
    odmowaDopisania_ = false;
    recAppend();
    // A refused append leaves nothing behind; the window stays open.
    if (odmowaDopisania_) {
      Niepowodzenie("Nie można zapisać nowego rekordu – tabela jest używana na innym stanowisku.");
      return false;
    }
  }
  // On failure Rekord keeps the appended record's number, so the next Ok skips the append and
  // saves into the same record.
  if (!ZapiszZmiany()) return false;
  if (WorkSpace) WorkSpace->poZapisie();
  // A negative number is replaced by the source's real one only after poZapisie, before the
  // callback blocks can read it.
  if (WorkSpace && Rekord < 0) Rekord = WorkSpace->recNo();
  zapisano_ = true;
  rezultat_ = true;
  // Closing may drop other references to the window, and both blocks still receive it as their
  // argument.
  ObiektPtr trzymaj = shared_from_this();
  zamknijPoZapisie();
  if (bNaOk) Eval(bNaOk, Wartosc(trzymaj));
  if (bNaKoniec) Eval(bNaKoniec, Wartosc(trzymaj));
  return true;
}

void OknoEdycji::zamknijPoZapisie() {
  if (opozniajZniszczenie_) {
    // Closed but kept: status is no longer 1, the caller destroys it.
    hide();
    status_ = 2;
    wyczyscFokus();
  } else {
    destroy();
  }
}

// The window goes first, while its source is still open, and only then is the internal set closed.
void OknoEdycji::destroy() {
  Okno::destroy();
  if (WewnetrznyZbior) WewnetrznyZbior->zamknij();
}

// Runs bNaKoniec but not bNaOk. The status check keeps a window already closed by a save from
// being cancelled and reporting its end twice.
void OknoEdycji::anuluj() {
  if (status_ != 1) return;
  ObiektPtr trzymaj = shared_from_this();
  Okno::anuluj();
  if (bNaKoniec) Eval(bNaKoniec, Wartosc(trzymaj));
}

void OknoEdycji::zamknijNaZadanie() {
  zamknijPytajacOZapis([this] { Ok(); });
}

// Moves the Przyciski row behind the fields, keeping the order within each group, so Tab reaches
// OK and Anuluj last.
std::vector<Kontrolka*> OknoEdycji::kolejnoscTab() {
  auto t = Okno::kolejnoscTab();
  std::stable_partition(t.begin(), t.end(), [this](Kontrolka* k) {
    return std::none_of(Przyciski.begin(), Przyciski.end(), [k](const auto& p) { return p.get() == k; });
  });
  // The small buttons of the top row come first, left to right, as the eye
  // reads them (they are made right to left, after the form).
  auto maly = [this](Kontrolka* k) { return std::any_of(male_.begin(), male_.end(), [k](const auto& p) { return p.get() == k; }); };
  auto koniec = std::stable_partition(t.begin(), t.end(), maly);
  std::stable_sort(t.begin(), koniec, [](Kontrolka* a, Kontrolka* b) { return a->pozycja().x < b->pozycja().x; });
  return t;
}

void OknoEdycji::NieprawidlowePole(const std::string& komunikat, int slot) {
  NieprawidlowePole(komunikat, Pole(slot));
}

// The message comes before the focus move, so the user returns from it straight to the field.
// Without a field the text also goes to diagnostics.
void OknoEdycji::NieprawidlowePole(const std::string& komunikat, Kontrolka* pole) {
  Niepowodzenie(komunikat);
  if (pole) pole->setInputFocus();
  else Diagnostyka::raportujBlad("NieprawidlowePole bez pola: " + komunikat);
}

// Lays the row out from the right edge, last button first. In an area 400 wide with two buttons of
// 100, Anuluj lands at 295 and OK at 190. Hidden buttons take no room.
void OknoEdycji::organizujPrzyciski() {
  int x = drawingArea()->currentSize().szer - 5;
  for (auto it = Przyciski.rbegin(); it != Przyciski.rend(); ++it) {
    if (!(*it)->isVisible()) continue;
    x -= (*it)->currentSize().szer;
    (*it)->setPos({x, 5});
    x -= 5;
  }
}

std::shared_ptr<PrzyciskZIkona> OknoEdycji::dodajMalyPrzycisk(const std::string& napis, BlokPtr akcja,
                                                              const Wartosc& pomoc) {
  // Right to left from the top right corner, each as wide as its caption shows.
  const int szer = std::max(24, LayoutManager::szerokoscPrzycisku(napis));
  // The next button ends 2 to the left of the previous one. In an area 400 wide with buttons of
  // 24, the first starts at 371 and the second at 345.
  const int prawo = male_.empty() ? drawingArea()->currentSize().szer - 5 : male_.back()->pozycja().x - 2;
  auto p = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{prawo - szer, drawingArea()->currentSize().wys - 26}, Rozmiar{szer, 22}, napis);
  p->ustawSlot("activate", std::move(akcja));
  p->create(pomoc);
  male_.push_back(p);
  return p;
}

namespace {
Rejestracja<OknoEdycji> rOknoEdycji("OknoEdycji", "Okno", "Rdzen", [](Definicja<OknoEdycji>& d) {
  using O = OknoEdycji;
  d.metoda("Ok", &O::Ok)
      // The field by object or by its slot; answers .F. so a check can return it.
      .metoda("NieprawidlowePole", [](O& o, Argumenty a) {
        // An object is tried first; otherwise the argument is read as a slot, where 0 names no
        // field.
        if (auto* k = kontrolka(arg(a, 1))) o.NieprawidlowePole(arg(a, 0).tekstLub(""), k);
        else o.NieprawidlowePole(arg(a, 0).tekstLub(""), arg(a, 1).calkowitaLub(0));
        return Wartosc(false);
      })
      .metoda("delayDestroy", &O::delayDestroy, domyslnie(true))
      .metoda("organizujPrzyciski", &O::organizujPrzyciski)
      .metoda("wylaczPrzyciskiPoruszania", &O::wylaczPrzyciskiPoruszania)
      .metoda("naKoniec", &O::naKoniec)
      .metoda("SaZmiany", &O::SaZmiany)
      .odczyt("Rekord", &O::Rekord)
      .pole("lUkryj", &O::lUkryj)
      .pole("bNaOk", &O::bNaOk)
      .pole("bNaKoniec", &O::bNaKoniec)
      // Slot 0 is unused: the fields are numbered from 1.
      .pole("Pole", [](O& o) {
        Tablica t;
        // An empty slot still adds an empty entry, so later fields keep their places: slot 3 stays
        // third even when slot 2 is missing.
        for (size_t i = 1; i < o.Pole_.size(); ++i) {
          if (o.Pole_[i]) t.push_back(Wartosc(ObiektPtr(o.Pole_[i])));
          else t.emplace_back();
        }
        return Wartosc(std::move(t));
      })
      .odczyt("Przycisk", &O::Przyciski)
      .metoda("Rozmiar", &O::currentSize);
});
}  // namespace
