/*
 * Shows and maintains the trips of one vehicle mileage record, one month at a time. The base
 * window builds the header with the record chooser and the month strip, and zmianaEwidencji
 * carries a choice onwards: header first, then the columns of the record's kind, then Filtruj,
 * which narrows PRZEJAZ to the record and month. The actions on trips share cNumerEwidencji,
 * nRodzaj, nMiesiac and lZakonczono, so these must match the chooser before a trip is opened or
 * changed. The derived init may open a record editor in place of the list, and its callback then
 * starts a fresh list. Printing and cost settlement are reached by name through the registry at
 * the end.
 */
#include "PlanPrzejazdow.h"

#include "EdycjaPrzejazdu.h"
#include "EwidencjaPrzejazdow.h"
#include "ksiegi/lists/PasekMiesiecy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
using skroty::L;


// Height kept free above the browser: 125 for the record's frame, and 60 for the month strip of 40
// with its gaps. It must change together with the offsets in drawingAreaResize.
constexpr int kNadPrzegladarka = 60 + 125;
// The record's frame: its fields, and the buttons that keep the records
// in a column at their right.
constexpr int kZbiornik = 525;
// A record number no record has: the list of no record shows nothing.
const char* kZadna = "----";
}  // namespace

// ---------------------------------------------------------------- the base

PlanEwidencjiPrzejazdow::PlanEwidencjiPrzejazdow() : PlanNumeracja(nullptr) {}

// The strip and the frame are created at 0,0 and get their real places from the drawingAreaResize
// call at the end. The record number, vehicle and kind are reset first, so that the first
// zmianaEwidencji compares the chooser with a blank state.
bool PlanEwidencjiPrzejazdow::init(Rozmiar rozmiar, const std::string& tytul) {
  cNumerEwidencji.clear();
  cNumerRejestracyjny.clear();
  nRodzaj = 0;
  if (!Init(rozmiar, tytul, ZrodloObszaru::otworz("PRZEJAZ"))) return false;
  Kontrolka* d = drawingArea();
  Rozmiar r = d->currentSize();
  Przegladarka_->setSize({r.szer, r.wys - 36 - kNadPrzegladarka});
  // Twelve buttons side by side plus a margin of 7 at both ends, which is the 14 here and the 7 in
  // the button positions.
  oPasek = Nowy<Ramka>(d, Punkt{0, 0}, Rozmiar{12 * kSzerokoscMiesiaca + 14, 40});
  oPasek->create();
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  for (int i = 1; i <= 12; ++i) {
    // Months count from 1 in the name table and in Filtruj, but from 0 in aPrzyciskMiesiac:
    // January is name 1 and button 0.
    auto b = Nowy<ProstyPrzycisk>(oPasek.get(), Punkt{7 + (i - 1) * kSzerokoscMiesiaca, 10}, Rozmiar{kSzerokoscMiesiaca, 25},
                                  nazwy[static_cast<size_t>(i)].tekstLub(""));
    b->helpLink = Wartosc(kPomocMiesiac);
    // The month is captured by value, so a button keeps its own number after the loop has moved
    // on. Filtruj is virtual: the base version does nothing and the trip list supplies the real
    // one.
    b->ustawSlot("activate", zdarzenie("miesiąc " + std::to_string(i), [this, i] { Filtruj(i); }));
    b->create();
    aPrzyciskMiesiac[static_cast<size_t>(i - 1)] = b;
  }
  poszerz(oPasek->currentSize().szer + 20);
  oZbiornik = Nowy<Ramka>(d, Punkt{0, 0}, Rozmiar{kZbiornik, 125});
  oZbiornik->create();
  Kontrolka* z = oZbiornik.get();
  auto napis = [z](Punkt p, const char* t) { Nowy<Napis>(z, p, t)->create(); };
  // Creates a header field for display: it is disabled at once, so the record is changed through
  // its editor and not here. The chooser oEwidencja is made without this helper and stays enabled.
  auto pole = [](std::shared_ptr<::Pole> p, const char* etykieta) {
    p->etykieta = etykieta;
    p->create();
    p->disable();
    return p;
  };
  napis({5, 95}, "Numer ewidencji");
  oEwidencja = Nowy<PoleEwidencjiPrzejazdow>(z, Punkt{100, 95}, Rozmiar{70, 20});
  oEwidencja->etykieta = "Numer ewidencji";
  oEwidencja->create();
  napis({180, 95}, "Numer rejestracyjny");
  aPole[NumerRejestracyjny] = pole(Nowy<PoleTekstowe>(z, Punkt{300, 95}, Rozmiar{90, 20}), "Numer rejestracyjny");
  napis({5, 70}, "Rodzaj ewidencji");
  aPole[RodzajEwidencji] = pole(Nowy<PoleTekstowe>(z, Punkt{100, 70}, Rozmiar{290, 20}), "Rodzaj ewidencji");
  napis({5, 45}, "Data rozpoczęcia");
  aPole[DataRozpoczecia] = pole(Nowy<PoleDaty>(z, Punkt{100, 45}), "Data rozpoczęcia");
  napis({200, 45}, "Data zakończenia");
  aPole[DataZakonczenia] = pole(Nowy<PoleDaty>(z, Punkt{300, 45}), "Data zakończenia");
  napis({5, 20}, "Stan licznika");
  auto licznik = Nowy<PoleZlotowki>(z, Punkt{100, 20}, Rozmiar{90, 20}, "km");
  licznik->Ustaw(7, 2, false);
  aPole[StanLicznika] = pole(licznik, "Stan licznika");
  // Both signals of the chooser lead to the same handler. A second call for the same record is
  // harmless to the columns, because zmianaEwidencji rebuilds them only when the kind differs.
  for (const char* s : {"itemSelected", "bZmiana"}) oEwidencja->ustawSlot(s, zdarzenie("ewidencja", [this] { zmianaEwidencji(); }));
  // The list ends with the last record deleted in its chooser.
  oEwidencja->bPoUsunieciu = [this] {
    // Without a record left there is nothing to list, so the window goes away; otherwise the list
    // moves on to whatever record the chooser now holds.
    if (!PoleEwidencjiPrzejazdow::IstniejeEwidencja()) destroy();
    else zmianaEwidencji();
  };
  drawingAreaResize(d->currentSize());
  return true;
}

// Lays the window out from the top edge, y growing upwards. With a height of 500 the browser gets
// 500 - 36 - 185 = 279, the record's frame starts at 325 and the strip at 455. The parts are
// tested first, so a resize that comes before init has made them skips them, and a very low window
// gives the browser height 0 instead of a negative one.
void PlanEwidencjiPrzejazdow::drawingAreaResize(Rozmiar r) {
  PlanNumeracja::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer, std::max(0, r.wys - 36 - kNadPrzegladarka)});
  if (oPasek) oPasek->setPos({r.szer / 2 - oPasek->currentSize().szer / 2, r.wys - 40 - 5});
  if (oZbiornik) oZbiornik->setPos({(r.szer - kZbiornik) / 2, r.wys - 125 - 5 - 40 - 5});
}

// Reads the record by the chooser's number, not by cNumerEwidencji, which zmianaEwidencji updates
// only afterwards. An empty number and a number not found in PRZEJAZEW end the same way: blank
// fields and an open record.
void PlanEwidencjiPrzejazdow::UaktualnijZbiornik() {
  if (WorkSpace) WorkSpace->wybierz();
  const std::string nr = oEwidencja ? T(oEwidencja->PobierzDana()) : std::string();
  KontekstZbioru k;
  if (!nr.empty() && XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(nr))) {
    const bool zakonczona = FieldGet("ZAKONCZ").logicznaLub(false);
    aPole[NumerRejestracyjny]->UstawDana(Wartosc(T(FieldGet("NUMER_REJ"))));
    aPole[RodzajEwidencji]->UstawDana(Wartosc(EdycjaEwidencjiPrzejazdow::Rodzaj(static_cast<int>(FieldGet("RODZAJ").calkowitaLub(0)))));
    aPole[DataRozpoczecia]->UstawDana(Wartosc(FieldGet("DATA_S").dataLub()));
    // The end date is shown for a closed record only; an open one gets an empty date even if
    // DATA_K holds something.
    aPole[DataZakonczenia]->UstawDana(Wartosc(zakonczona ? FieldGet("DATA_K").dataLub() : Data()));
    aPole[StanLicznika]->UstawDana(Wartosc(L(FieldGet("LICZNIK_S"))));
    // This flag is what Nowy, Edycja, Klonuj, Usun and Storno ask before they touch a trip, so it
    // has to be refreshed whenever the record changes or is edited.
    lZakonczono = zakonczona;
    XQLCLOSE();
  } else {
    aPole[NumerRejestracyjny]->UstawDana(Wartosc(std::string()));
    aPole[RodzajEwidencji]->UstawDana(Wartosc(std::string()));
    aPole[DataRozpoczecia]->UstawDana(Wartosc(Data()));
    aPole[DataZakonczenia]->UstawDana(Wartosc(Data()));
    aPole[StanLicznika]->UstawDana(Wartosc(Liczba(0)));
    lZakonczono = false;
  }
}

// Replaces the columns from the sixth on and leaves the first five alone. Kind 0 gets the rate and
// a summed value, kind 1 the odometer reading after the trip, another kind neither; the remarks
// close the row in each case.
void PlanEwidencjiPrzejazdow::kolumnyRodzaju(int rodzaj) {
  auto& p = *Przegladarka_;
  // Deleting from the last column down keeps the numbers of those still to be deleted unchanged.
  for (int n = p.colCount(); n >= 6; --n) p.delColumn(n);
  auto pole = [this](const char* n) {
    // The block reads the field when the cell is asked for, from the row WorkSpace stands on then.
    // Past the last row it answers an empty value. It keeps the bare pointer n, so the names
    // passed in must be literals.
    return UtworzBlok([this, n](Argumenty) { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola(n) : Wartosc(); });
  };
  if (rodzaj == 0) {
    p.addColumn(pole("STAWKA"), 13, "Stawka za\r1 km przebiegu", "N");
    p.addColumn(pole("WARTOSC"), 15, "Wartość", "N")->kolumnaSumowana = true;
  } else if (rodzaj == 1) {
    p.addColumn(pole("LICZNIK_K"), 15, "Stan licznika\rna koniec przejazdu", "N");
  }
  p.addColumn(UtworzBlok([this](Argumenty) { return WorkSpace && !WorkSpace->eof() ? Wartosc(T(WorkSpace->wartoscPola("UWAGI"))) : Wartosc(); }),
              50, "Uwagi", "C");
}

// The header is read again even when the same record is shown, since its dates, start reading or
// closed state may have been edited under an unchanged number.
void PlanEwidencjiPrzejazdow::zmianaEwidencji() {
  UaktualnijZbiornik();
  // Same number, vehicle and kind: the columns still fit, so filtering the trips again is enough.
  if (cNumerEwidencji == oEwidencja->cNumerEwidencji() && cNumerRejestracyjny == oEwidencja->cNumerRejestracyjny() &&
      nRodzaj == oEwidencja->nRodzaj())
    return Filtruj();
  cNumerEwidencji = oEwidencja->cNumerEwidencji();
  cNumerRejestracyjny = oEwidencja->cNumerRejestracyjny();
  // Columns are rebuilt only on a change of kind. Going from kind 0 to 1 drops STAWKA and WARTOSC
  // and brings LICZNIK_K. This relies on nRodzaj describing the columns now in the browser.
  if (nRodzaj != oEwidencja->nRodzaj()) {
    nRodzaj = oEwidencja->nRodzaj();
    kolumnyRodzaju(nRodzaj);
  }
  Filtruj();
}

// ---------------------------------------------------------------- the trip list

PlanPrzejazdow::PlanPrzejazdow() = default;

// Must run on an object already held by a shared_ptr, because the callbacks take weak_from_this.
// False means that no list window was built, either because a record has to be entered first or
// because the base window could not be made; oEdycjaEwidencji tells the two apart.
bool PlanPrzejazdow::init() {
  // First every vehicle's trips go under a record, then there must be a record at all.
  const std::string bez = PoleEwidencjiPrzejazdow::PojazdBezEwidencji();
  if (!bez.empty() || !PoleEwidencjiPrzejazdow::IstniejeEwidencja()) {
    auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>();
    e->Init(bez.empty() ? std::string("Nowa ewidencja przejazdów") : "Nowa ewidencja przejazdów dla pojazdu " + bez);
    if (!bez.empty()) e->wymus(bez);
    std::weak_ptr<Obiekt> ja = weak_from_this();
    // Runs once the new record is accepted. The trips of the waiting vehicle are moved into it,
    // then a new list runs init from the start, so with two vehicles lacking a record the second
    // gets its own editor in turn. The list is captured weakly because it owns this editor: a
    // strong pointer would keep both alive for good.
    e->naOk = [ja, bez](const std::string& nr) {
      if (!bez.empty()) AktualizujEwidencje(nr);
      auto l = std::dynamic_pointer_cast<PlanPrzejazdow>(ja.lock());
      auto nowa = std::make_shared<PlanPrzejazdow>();
      // The new object is worth keeping if it shows a list or has an editor open. It is held
      // through oNastepna, since the local pointer ends with this callback.
      if (nowa->init() || nowa->oEdycjaEwidencji) {
        if (l) l->oNastepna = nowa;
      }
    };
    oEdycjaEwidencji = e;
    return false;
  }
  if (!PlanEwidencjiPrzejazdow::init({795, 500}, "Ewidencja przebiegu pojazdów")) return false;
  // Set before the first filtering, because Filtruj without an argument takes its month from here.
  nMiesiac = MiesiacKsiegowy();
  nRodzaj = 0;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  auto pole = [this](const char* n) {
    return UtworzBlok([this, n](Argumenty) { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola(n) : Wartosc(); });
  };
  // Like pole above, but the value passes through T, which gives the text columns a string.
  auto tekst = [this](const char* n) {
    return UtworzBlok([this, n](Argumenty) { return WorkSpace && !WorkSpace->eof() ? Wartosc(T(WorkSpace->wartoscPola(n))) : Wartosc(); });
  };
  p.addColumn(pole("DATA_PRZ"), 10, "Data\rprzejazdu", "D");
  p.addColumn(tekst("TRASA"), 43, "Opis trasy przejazdu\r(skąd - dokąd)", "C");
  p.addColumn(tekst("CEL"), 30, "Cel\rprzejazdu", "C");
  p.addColumn(pole("ODLEGLOSC"), 10, "Liczba faktycznie\rprzejechanych km", "N")->kolumnaSumowana = true;
  // Kind 0 is set up to agree with nRodzaj = 0 above. If the two differed, zmianaEwidencji could
  // find the kind unchanged and leave the wrong columns standing.
  kolumnyRodzaju(0);
  p.setLeftFrozen(1);
  p.ustawSlot("itemSelected", zdarzenie("Podgląd", [this] { Podglad(); }));

  auto& r = *Ramka_;
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(kPomocNowy), zdarzenie("Nowy", [this] { Nowy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(kPomocKlonuj), zdarzenie("Klonuj", [this] { Klonuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { Podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj), zdarzenie("Edytuj", [this] { Edycja(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Rozlicz", Wartosc(ikony::Rozlicz), Wartosc(kPomocRozlicz), zdarzenie("Rozlicz", [this] { Rozlicz(); }));
  r.dodaj("Storno", Wartosc(ikony::Wyczysc), Wartosc(kPomocStorno), zdarzenie("Storno", [this] { Storno(); }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), zdarzenie("Usuń", [this] { Usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc(4);

  // The records themselves are kept from the header, in a column at the
  // right of its fields.
  auto maly = [this](Punkt p, const char* napis, std::function<void()> f) {
    // The global Nowy template needs its :: here, because inside this class the plain name means
    // the method that adds a trip.
    auto b = ::Nowy<ProstyPrzycisk>(oZbiornik.get(), p, Rozmiar{115, 20}, napis);
    b->nazwa = napis;
    b->ustawSlot("activate", zdarzenie(napis, std::move(f)));
    b->create();
  };
  maly({400, 95}, "Nowa ewidencja", [this] { edytujEwidencje(true); });
  maly({400, 70}, "Popraw ewidencję", [this] { edytujEwidencje(false); });
  // The chooser deletes its own record; what the window does afterwards is in the bPoUsunieciu
  // callback set by the base init.
  maly({400, 45}, "Usuń ewidencję", [this] { oEwidencja->UsunRekord(); });

  show();
  // The chooser must hold a record before zmianaEwidencji copies its number, vehicle and kind.
  // That call then fills the header and filters the trips for the first time.
  oEwidencja->ustawPierwszy();
  zmianaEwidencji();
  return true;
}

// Month 0 keeps the current month, which is how zmianaEwidencji calls it; a month button passes 1
// to 12. Button 3 makes nMiesiac 3 and limits DATA_PRZ to 1 to 31 March of the accounting year,
// both ends included.
void PlanPrzejazdow::Filtruj(int miesiac) {
  if (miesiac == 0) miesiac = nMiesiac;
  for (int i = 1; i <= 12; ++i)
    if (auto& b = aPrzyciskMiesiac[static_cast<size_t>(i - 1)]) b->UstawKolorRamki(i == miesiac ? Wartosc(PasekMiesiecy::kKolorWybranego) : Wartosc());
  nMiesiac = miesiac;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // With no record chosen the filter looks for kZadna. An empty number would instead ask for
    // trips whose NR_EW is empty, and those belong to no record.
    UstawFiltrSQL("NR_EW={1} AND DATA_PRZ>={2} AND DATA_PRZ<={3}",
                  {Wartosc(cNumerEwidencji.empty() ? std::string(kZadna) : cNumerEwidencji),
                   Wartosc(PIERWSZYDZIENMIESIACA(RokKsiegowy(), nMiesiac)), Wartosc(OSTATNIDZIENMIESIACA(RokKsiegowy(), nMiesiac))});
    OrdSetFocus(1);
    DbGoTop();
  }
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  setTitle("Ewidencja przebiegu pojazdów na " + Lower(nazwy[static_cast<size_t>(nMiesiac)].tekstLub("")) + " [" + cNumerEwidencji + "]");
  filtruj();
  if (Przegladarka_) Przegladarka_->skoczNaPoczatek();
}

// Tells whether there is no trip to act on: no work area, past the last row, or position 0. It
// also selects WorkSpace, and callers go on to use WorkSpace without testing it, relying on a
// false answer here.
bool PlanPrzejazdow::naKoncu() {
  if (!WorkSpace) return true;
  WorkSpace->wybierz();
  return WorkSpace->eof() || WorkSpace->pozycja() == 0;
}

// The sign of rekord carries the mode: 0 opens a new trip, a positive number edits that record,
// and a negative one only views it. Record 42 is thus edited as 42 and viewed as -42.
std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::otworz(const std::string& tytul, long rekord) {
  WorkSpace->wybierz();
  // The kind of the record decides which editor class is made, so nRodzaj must be current.
  auto e = EdycjaPrzejazdu::Rodzaj(nRodzaj);
  oknoEdycji = e;
  e->Init(tytul, WorkSpace, rekord, Przegladarka_.get());
  e->NumerEwidencji(cNumerEwidencji);
  std::weak_ptr<Obiekt> lista = weak_from_this();
  // When the editor ends, the list is refreshed only if it still exists and its status is 1. The
  // weak pointer lets the list go while an editor is still open.
  e->bNaKoniec = UtworzBlok([lista](Argumenty) {
    if (auto l = std::dynamic_pointer_cast<PlanPrzejazdow>(lista.lock()); l && l->status() == 1) l->filtruj();
    return Wartosc();
  });
  return e;
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Nowy() {
  if (lZakonczono) {
    Niepowodzenie("Nie można dodać zapisu ponieważ ewidencja została zakończona");
    return nullptr;
  }
  // Without a chosen record a new trip would have no number to belong to, so nothing opens.
  if (cNumerEwidencji.empty()) return nullptr;
  return otworz("Nowy przejazd", 0);
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Edycja() {
  // The empty list is tested before the closed state, so on a closed record without trips this
  // returns quietly; Klonuj and Usun test in the other order and show their message.
  if (naKoncu()) return nullptr;
  if (lZakonczono) {
    Niepowodzenie("Nie można edytować zapisu ponieważ ewidencja została zakończona");
    return nullptr;
  }
  return otworz("Edycja wprowadzonego przejazdu", WorkSpace->recNo());
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Podglad() {
  if (naKoncu()) return nullptr;
  // Viewing does not ask lZakonczono: the trips of a closed record can still be looked at.
  return otworz("Podgląd wprowadzonego przejazdu", -WorkSpace->recNo());
}

std::shared_ptr<EdycjaPrzejazdu> PlanPrzejazdow::Klonuj() {
  if (lZakonczono) {
    Niepowodzenie("Nie można sklonować zapisu ponieważ ewidencja została zakończona");
    return nullptr;
  }
  if (naKoncu()) return nullptr;
  // The source's number is noted before the editor opens for a new record. Afterwards the work
  // area is put back on that trip, so that WstawDane copies from it and not from wherever opening
  // left the position.
  const long zrodlo = WorkSpace->recNo();
  auto e = otworz("Klonowanie przejazdu", 0);
  KontekstZbioru k;
  WorkSpace->idzDoRekordu(zrodlo);
  WorkSpace->wybierz();
  e->WstawDane(true);
  return e;
}

// True only when the trip was deleted; a closed record, an empty list, a refused question and a
// failed lock all give false and leave the data as it was.
bool PlanPrzejazdow::Usun() {
  if (WorkSpace) WorkSpace->wybierz();
  if (lZakonczono) {
    Niepowodzenie("Nie można usunąć zapisu ponieważ ewidencja została zakończona");
    return false;
  }
  if (naKoncu()) return false;
  if (!Pytanie("Czy na pewno chcesz usunąć przejazd pojazdem z dnia " + WorkSpace->wartoscPola("DATA_PRZ").dataLub().dtoc() + " na trasie " +
               T(WorkSpace->wartoscPola("TRASA")) + "?"))
    return false;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The row is locked before deletion and released after it, and the commit follows. A row held
    // at another station stops the work before anything is changed.
    if (!RECLOCK()) {
      Niepowodzenie("Nie można usunąć przejazdu – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
      return false;
    }
    UsunRekord();
    RECUNLOCK();
    DbCommit();
  }
  // In kind 1 the trips carry an odometer reading that builds on the distances before them, so
  // removing one means working the record's readings out again before the list is refreshed.
  if (nRodzaj == 1) EdycjaPrzejazduDlaPotrzebVAT::przelicz(cNumerEwidencji);
  filtruj();
  return true;
}

// Reverses a trip by adding an opposite one, leaving the original row in place. A trip of 120 km
// at 0.50 worth 60.00 gets a copy with -120 km and -60.00, so the two cancel out in the summed
// columns. The copy has the same date and therefore shows in the same month.
bool PlanPrzejazdow::Storno() {
  if (nRodzaj != 0) {
    Niepowodzenie("Wykonanie operacji storno nie jest dostępne dla tego rodzaju ewidencji.");
    return false;
  }
  if (lZakonczono) {
    Niepowodzenie("Nie można wykonać operacji storno zapisu ponieważ ewidencja została zakończona");
    return false;
  }
  if (naKoncu()) return false;
  if (!Pytanie("Czy na pewno chcesz dokonać storna tego wpisu?")) return false;
  WorkSpace->wybierz();
  // The values are taken out before RECAPPEND, because appending makes the new, empty row the
  // current one.
  const Wartosc data = WorkSpace->wartoscPola("DATA_PRZ");
  const std::string cel = T(WorkSpace->wartoscPola("CEL")), trasa = T(WorkSpace->wartoscPola("TRASA"));
  const Liczba odleglosc = -L(WorkSpace->wartoscPola("ODLEGLOSC")), wartosc = -L(WorkSpace->wartoscPola("WARTOSC"));
  // The rate keeps its sign: the negative distance alone already makes the value negative.
  const Liczba stawka = L(WorkSpace->wartoscPola("STAWKA"));
  // Every trip is reversed whatever it is worth: the copy's value fits the field as the trip's did.
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (!RECAPPEND()) {
      Niepowodzenie("Nie można dopisać storna przejazdu – tabela jest używana na innym stanowisku. Spróbuj ponownie za chwilę.");
      return false;
    }
    FieldPut("NR_EW", Wartosc(cNumerEwidencji));
    FieldPut("DATA_PRZ", data);
    FieldPut("CEL", Wartosc(cel));
    FieldPut("TRASA", Wartosc(trasa));
    FieldPut("ODLEGLOSC", Wartosc(odleglosc));
    FieldPut("WARTOSC", Wartosc(wartosc));
    FieldPut("STAWKA", Wartosc(stawka));
    RECUNLOCK();
    DbCommit();
  }
  Powiadomienie("Pozycja została poddana operacji storno.");
  filtruj();
  return true;
}

// The settlement of vehicle costs is its own window; it is not part of this program yet.
void PlanPrzejazdow::Rozlicz() {
  if (nRodzaj != 0) {
    Niepowodzenie("Rozliczanie ewidencji przejazdu nie jest dostępne dla tego rodzaju ewidencji.");
    return;
  }
  Rejestr& r = Rejestr::instancja();
  // The settlement window is looked up by name, so this list needs no link to it and answers with
  // a notice where it is not registered. The class is given the vehicle's registration number
  // first, then the record number.
  if (!r.klasa("RozliczKosztyPojazdow")) {
    Powiadomienie("Rozliczenie kosztów pojazdów nie jest dostępne w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(cNumerRejestracyjny), Wartosc(cNumerEwidencji)};
  KlasaONazwie("RozliczKosztyPojazdow").nowy(a);
}

// The printouts belong to the printing module, called by name.
void PlanPrzejazdow::Drukuj() {
  if (WorkSpace) WorkSpace->wybierz();
  // Kinds 0 and 1 have their own printouts; for another kind there is none and the command ends
  // without a message.
  const char* f = nRodzaj == 0 ? "DRUKUJPRZEJAZDY" : nRodzaj == 1 ? "DRUKUJPRZEJAZDYDLAPOTRZEBVAT" : nullptr;
  if (!f) return;
  if (!Rejestr::instancja().funkcja(f)) {
    Powiadomienie("Wydruk ewidencji przebiegu pojazdów nie jest dostępny w tym programie.");
    return;
  }
  // The printout receives the list itself and can ask it for naglowekWydruku, which is registered
  // by name below.
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje(f, a);
}

// The order of the twelve values is a contract with the printouts, which get them as a plain
// array. A vehicle not found in the register leaves its make, kind and driver empty but does not
// stop the header.
Wartosc PlanPrzejazdow::naglowekWydruku() const {
  const auto pojazd = Pojazdy::znajdz(cNumerRejestracyjny);
  const Liczba poczatek = oEwidencja->nStanLicznika();
  // The odometer at the month's end: the start reading and every trip of the
  // record up to that day, as the trips' own readings are recomputed.
  Liczba licznik = poczatek;
  const Data koniec = Data::ostatniDzienMiesiaca(RokKsiegowy(), nMiesiac);
  {
    KontekstZbioru k;
    // PRZEJAZ is opened a second time for the sum, as the list's own area is filtered to one month
    // while this needs the record from its beginning.
    OTWORZZBIOR("PRZEJAZ");
    UstawFiltrSQL("NR_EW={1}", {Wartosc(cNumerEwidencji)});
    for (DbGoTop(); !Eof(); DbSkip())
      if (FieldGet("DATA_PRZ").dataLub() <= koniec) licznik += L(FieldGet("ODLEGLOSC"));
    ZamknijZbior();
  }
  const Data dKoniec = oEwidencja->dDataZakonczenia();
  return Wartosc::tablica({Wartosc(cNumerEwidencji), Wartosc(cNumerRejestracyjny), Wartosc(nRodzaj),
                           Wartosc(pojazd ? pojazd->marka : std::string()), Wartosc(pojazd ? Pojazdy::nazwaRodzaju(pojazd->rodzaj) : std::string()),
                           Wartosc(pojazd ? pojazd->kierowca : std::string()), Wartosc(oEwidencja->dDataRozpoczecia()), Wartosc(poczatek),
                           Wartosc(lZakonczono), Wartosc(dKoniec), Wartosc(nMiesiac), Wartosc(licznik)});
}

// Opens the record editor on its own PRZEJAZEW area. Editing without a chosen record does nothing,
// and a record that can no longer be found closes the area again and opens no editor.
void PlanPrzejazdow::edytujEwidencje(bool nowa) {
  const std::string nr = oEwidencja->cNumerEwidencji();
  if (!nowa && nr.empty()) return;
  auto obszar = ZrodloObszaru::otworz("PRZEJAZEW");
  long rekord = 0;
  if (!nowa) {
    KontekstZbioru k;
    obszar->wybierz();
    // The filter serves only to find the record's number in the table. It is removed before the
    // area goes to the editor.
    UstawFiltrSQL("NR_EW={1}", {Wartosc(nr)});
    DbGoTop();
    rekord = Eof() ? 0 : RecNo();
    UstawFiltrSQL("");
    if (rekord == 0) {
      obszar->zamknij();
      return;
    }
  }
  auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>();
  e->Init(nowa ? "Nowa ewidencja przejazdów" : "Edycja ewidencji przejazdów", obszar, rekord);
  std::weak_ptr<Obiekt> lista = weak_from_this();
  e->naOk = [lista](const std::string& numer) {
    if (auto l = std::dynamic_pointer_cast<PlanPrzejazdow>(lista.lock()); l && l->status() == 1) {
      l->oEwidencja->UstawDana(Wartosc(numer));
      // An emptied number makes the comparison in zmianaEwidencji fail, so the saved record is
      // taken over afresh even if it kept its number. The chooser must already show the saved
      // number at this point.
      l->cNumerEwidencji.clear();
      l->zmianaEwidencji();
    }
  };
  // The block holds the area for as long as the editor needs it and closes it when the editor
  // ends.
  e->bNaKoniec = UtworzBlok([obszar](Argumenty) {
    obszar->zamknij();
    return Wartosc();
  });
  oEdycjaEwidencji = e;
}

// Called after a record was made for a vehicle that had trips without one. Trips still waiting are
// recognised by a filled NUMER_REJ; a moved trip carries NR_EW instead. A record that does not
// exist, or has no vehicle, counts as nothing to do and gives true.
bool PlanPrzejazdow::AktualizujEwidencje(const std::string& cNumerEwidencji) {
  KontekstZbioru k;
  std::string nr, rej;
  if (!XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(AllTrim(cNumerEwidencji)))) return true;
  nr = T(FieldGet("NR_EW"));
  rej = T(FieldGet("NUMER_REJ"));
  XQLCLOSE();
  // An empty number would find every moved trip again and never end.
  if (rej.empty()) return true;
  auto obszar = ZrodloObszaru::otworz("PRZEJAZ");
  obszar->wybierz();
  UstawFiltrSQL("NUMER_REJ={1}", {Wartosc(rej)});
  bool ok = true;
  // Each pass moves one trip, which the filter then no longer shows; a trip held elsewhere ends the loop.
  for (DbGoTop(); !Eof(); DbGoTop()) {
    // With three trips waiting and the second locked, the first stays moved, the loop stops and
    // the answer is false. A later run goes on from there, since the moved trip no longer matches
    // the filter.
    if (!FORCERECLOCK()) {
      ok = false;
      break;
    }
    FieldPut("NR_EW", Wartosc(nr));
    // Emptying this field is what takes the trip out of the filter and lets the loop end.
    FieldPut("NUMER_REJ", Wartosc(std::string()));
    RECUNLOCK();
    DbCommit();
    // The area is refreshed so that the next DbGoTop sees the change and does not land on the trip
    // just moved.
    obszar->odswiez();
    obszar->wybierz();
  }
  obszar->zamknij();
  if (!ok)
    Niepowodzenie("Nie przeniesiono wszystkich przejazdów pojazdu " + rej + " do ewidencji " + nr +
                  " – przejazd jest używany na innym stanowisku. Otwórz ewidencję przebiegu ponownie, gdy stanowisko go zwolni.");
  return ok;
}

namespace {
// Answers the list when the action was done, NIL when refused.
template <bool (PlanPrzejazdow::*M)()>
Wartosc gdyZrobione(PlanPrzejazdow& p, Argumenty) {
  return (p.*M)() ? ja(p) : Wartosc();
}

Rejestracja<PlanPrzejazdow> rPlanPrzejazdow("PlanPrzejazdow", "PlanNumeracja", "Ksiegi", [](Definicja<PlanPrzejazdow>& d) {
  using P = PlanPrzejazdow;
  // The list, or (kept by it) the header editor that comes first.
  d.konstruktor([](Argumenty) {
     // init is called after make_shared and not in the constructor, because its callbacks need the
     // shared owner. Its result is not used: the object is returned in either case, as it may be
     // holding the record editor.
     auto p = std::make_shared<P>();
     p->init();
     return p;
   })
      .metoda("Filtruj", &P::Filtruj, odpowiadaSoba)
      // The editors opened stay with the list; by name these answer NIL.
      .metoda("Nowy", &P::Nowy, odpowiada({}))
      .metoda("Edycja", &P::Edycja, odpowiada({}))
      .metoda("Podglad", &P::Podglad, odpowiada({}))
      .metoda("Klonuj", &P::Klonuj, odpowiada({}))
      .metoda("Usun", gdyZrobione<&P::Usun>)
      .metoda("Storno", gdyZrobione<&P::Storno>)
      .metoda("Rozlicz", &P::Rozlicz)
      .metoda("Drukuj", &P::Drukuj)
      .metoda("naglowekWydruku", &P::naglowekWydruku)
      .metodaKlasy("AktualizujEwidencje", &P::AktualizujEwidencje)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
