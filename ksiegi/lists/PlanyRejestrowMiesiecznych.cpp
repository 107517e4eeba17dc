/*
 * Shows registers that are built on demand for a month or a range of dates. The common base class
 * assembles the window, its browser, buttons and month bar, and Filtruj() turns a filter into two
 * dates, closes the register shown, has the derived class build the next one and hands it to the
 * browser. Derived classes supply the columns, the buttons, the title prefix and the builder.
 * UstawionyFiltr remembers the last filter that worked, so a call without arguments rebuilds the
 * same view.
 */
#include "PlanyRejestrowMiesiecznych.h"

#include "ksiegi/registers/EwidencjaFakturKasowych.h"
#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "ksiegi/lists/PasekMiesiecy.h"
#include "platform/Funkcje.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
// The marked month button's frame: RGB (51, 122, 183).
const int kKolorMiesiaca = PasekMiesiecy::kKolorWybranego;

// Reads the selected area, not a given source. A field the register lacks reads as empty, which
// matters because the window first stands on a table other than the built register. The name is
// kept as a pointer, so pass literals.
BlokPtr polaWiersza(const char* nazwa, bool tekst = false) {
  return UtworzBlok([nazwa, tekst](Argumenty) {
    if (Eof() || !PoleIstnieje(nazwa)) return Wartosc();
    return tekst ? Wartosc(AllTrim(FieldGet(nazwa).tekstLub(""))) : FieldGet(nazwa);
  });
}
// How the relief row moves the tax, read off the list's row.
std::function<Wartosc(ZrodloPol&)> kwotaUlgi(ZmianaUlgi (*ulga)(const WpisKsiegowy&), Liczba ZmianaUlgi::*strona) {
  // One relief function yields both the increase and the decrease; the member pointer picks the
  // side. Two columns can therefore share a calculation and differ only in `strona`.
  return [ulga, strona](ZrodloPol& z) { return Wartosc(ulga(WpisKsiegowy::zRekordu(z)).*strona); };
}
// Expects 1 to 12 and uses the number directly as the index, without subtracting one as
// aPrzyciskMiesiac needs.
std::string nazwaMiesiaca(int m) { return Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(""); }
}  // namespace

// ---------------------------------------------------------------- the common window

bool PlanRejestruMiesiecznego::zbuduj(const std::string& tytul, const std::string& tabela, int wierszeNaglowka, int pomocMiesiaca,
                                      bool pokaz) {
  // Stored before Init(), since tworzPrzegladarke() reads it for the height of the header and the
  // browser has to exist as soon as Init() returns.
  wierszeNaglowka_ = wierszeNaglowka;
  // An empty register stands in the window until the first filter builds one.
  if (!Init({795, 500}, tytul, ZrodloObszaru::otworz(tabela))) return false;
  dodajKolumny();
  Przegladarka_->ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  Przegladarka_->setLeftFrozen(1);
  // Room for twelve buttons side by side plus a margin of 7 at each end, hence the 14.
  Pasek = Nowy<Ramka>(drawingArea(), Punkt{0, 0}, Rozmiar{kSzerokoscMiesiaca * 12 + 14, 40});
  Pasek->create();
  for (int m = 1; m <= 12; ++m) {
    auto b = Nowy<ProstyPrzycisk>(Pasek.get(), Punkt{7 + (m - 1) * kSzerokoscMiesiaca, 10}, Rozmiar{kSzerokoscMiesiaca, 25}, nazwaMiesiaca(m));
    // The month travels in the button, so Filtruj() can be given the button itself and read the
    // number from here.
    b->cargo = Wartosc(m);
    b->helpLink = Wartosc(pomocMiesiaca);
    b->ustawSlot("activate", zdarzenie("miesiąc " + nazwaMiesiaca(m), [this, m] {
                   Filtruj(Wartosc(m));
                   setInputFocus();
                 }));
    b->create();
    aPrzyciskMiesiac[static_cast<size_t>(m - 1)] = b;
  }
  // Done once the bar's width is known, so that the window has room for the whole bar with 20 to
  // spare.
  poszerz(Pasek->currentSize().szer + 20);
  dodajPrzyciski();
  if (pokaz) {
    show();
    // An accounting month below 1 falls back to January. With `pokaz` false no register is built,
    // and the caller has to call Filtruj() and show the window itself.
    Filtruj(Wartosc(std::max(1, MiesiacKsiegowy())));
  }
  return true;
}

void PlanRejestruMiesiecznego::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  // Leaves 57 above the list and 50 below it, where the month bar (40 high, 5 from the bottom
  // edge) lies.
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, std::max(0, r.wys - 57 - 50)}, WorkSpace);
  Przegladarka_->Wiersze = wierszeNaglowka_;
  Przegladarka_->create();
}

// Adds the buttons the registers share but does not lay them out: the caller may append its own
// and then calls rozmiesc() once.
void PlanRejestruMiesiecznego::przyciskiPodstawowe(int pomocPodgladu, int pomocDrukuj) {
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(pomocPodgladu), zdarzenie("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(pomocDrukuj), zdarzenie("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] {
            // Rebuilding is costly, so it happens only when the modification stamp differs from
            // the one this list holds; with equal stamps the register stays.
            usun();
            // The deleted document's row goes at once.
            if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) Filtruj();
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
}

std::string PlanRejestruMiesiecznego::drukuj() {
  DrukujListe(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

void PlanRejestruMiesiecznego::przyciskEwidencji() {
  // Without active registers neither the button nor its F11 shortcut is added.
  if (!Ewidencje::EwidencjeAktywne()) return;
  Ramka_->dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
                  Ewidencje::zmienPokazywana();
                  setInputFocus();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(11));
}

// Works in three stages: the input is reduced to a month or a pair of dates, the dates are
// checked, and only then is the register replaced. A rejected filter therefore leaves the rows,
// the title and UstawionyFiltr as they were.
void PlanRejestruMiesiecznego::Filtruj(const Wartosc& wejscie) {
  Wartosc filtr = wejscie;
  // An empty argument means the filter in force, and before the first one the class default. If
  // that is empty too, the method ends below without a message.
  if (filtr.nil()) filtr = UstawionyFiltr.nil() ? domyslny() : UstawionyFiltr;
  if (filtr.jestObiekt())
    if (auto* b = dynamic_cast<Kontrolka*>(filtr.obiekt().get())) filtr = b->cargo;
  Data od, doDnia;
  const int rok = RokKsiegowy();
  std::string tytul;
  if (filtr.jestLiczba()) {
    // A number outside the year is pulled to its nearest end: 0 becomes 1 and 15 becomes 12. The
    // corrected number is what gets remembered and marks the button.
    const int m = std::clamp(static_cast<int>(filtr.calkowitaLub(1)), 1, 12);
    filtr = Wartosc(m);
    // For year 2024 and month 2 the range is 1 to 29 February 2024, both days included.
    od = Data::pierwszyDzienMiesiaca(rok, m);
    doDnia = Data::ostatniDzienMiesiaca(rok, m);
    tytul = przedrostekTytulu(true) + Lower(nazwaMiesiaca(m));
  } else if (filtr.jestTablica() && filtr.tablica().size() >= 2 && !filtr[1].dataLub().pusta() && !filtr[2].dataLub().pusta()) {
    // The array counts from 1: the first day is element 1, the last day element 2.
    od = filtr[1].dataLub();
    doDnia = filtr[2].dataLub();
    // Equal dates pass and give a register of one day.
    if (doDnia < od) {
      Niepowodzenie("Data początkowa zakresu jest późniejsza niż data końcowa.");
      return;
    }
    tytul = przedrostekTytulu(false) + od.dtoc() + " - " + doDnia.dtoc();
  } else {
    // No filter yet, or a range without its dates: the list stays as it is.
    if (filtr.jestTablica()) Niepowodzenie("Podaj obie daty zakresu.");
    return;
  }
  // A range marks no month: the button of an earlier month would mislead.
  for (int s = 1; s <= 12; ++s)
    if (auto& b = aPrzyciskMiesiac[static_cast<size_t>(s - 1)])
      b->UstawKolorRamki(filtr.jestLiczba() && filtr.calkowitaLub(0) == s ? Wartosc(kKolorMiesiaca) : Wartosc());
  // One register at a time: the one shown goes before the next is built.
  if (WorkSpace) WorkSpace->zamknij();
  // The derived class returns the number of the new work area, which the source then takes over;
  // the next filter closes it through WorkSpace.
  const int obszar = zbudujRejestr(od, doDnia);
  WorkSpace = ZrodloObszaru::przejmij(obszar);
  // The browser must get the new source before anything redraws, as the one it held has just been
  // closed.
  Przegladarka_->ustawZrodlo(WorkSpace);
  DbGoTop();
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  // Remembered only now, after the register was built, so that later calls without arguments
  // repeat a filter that worked.
  UstawionyFiltr = filtr;
  // The inherited filtruj(), not this method: the names differ only in the first letter's case.
  filtruj();
}

void PlanRejestruMiesiecznego::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 50)});
  if (Pasek) {
    const Rozmiar p = Pasek->currentSize();
    // Centres the bar and keeps it 5 above the bottom edge. In an area 800 wide a bar of 600
    // starts at 400 - 300 = 100.
    Pasek->setPos({r.szer / 2 - p.szer / 2, r.wys - p.wys - 5});
  }
}

// ---------------------------------------------------------------- the book's relief

bool PlanUlgiNaZleDlugi::init(bool pokaz) { return zbuduj("Ulga na złe długi w podatku dochodowym", "PKPiR", 4, kPomocMiesiac, pokaz); }

void PlanUlgiNaZleDlugi::dodajKolumny() {
  auto& p = *Przegladarka_;
  p.addColumn(polaWiersza("NR"), 8, "Lp", "N");
  p.addColumn(polaWiersza("NAZWA_SKR", true), 25, "Kontrahent", "C");
  p.addColumn(polaWiersza("NIP", true), 15, "NIP", "C");
  p.addColumn(polaWiersza("NUMER_DOK", true), 25, "Numer\rdokumentu", "C");
  p.addColumn(polaWiersza("DATA"), 10, "Data\rdokumentu", "D");
  // The amount is computed from the row at display time, not read from a field. kolumnaSumowana
  // marks the column for summing, and the footer switched on at the end gives the totals their
  // place.
  p.addColumn(kolumna(kwotaUlgi(&ulgaWPodstawieKsiegi, &ZmianaUlgi::zwieksza)), 14,
              "Wartość\rzobowiązań i wierzytelności\rzwiększająca podstawę\robliczenia podatku", "Z")
      ->kolumnaSumowana = true;
  p.addColumn(kolumna(kwotaUlgi(&ulgaWPodstawieKsiegi, &ZmianaUlgi::zmniejsza)), 14,
              "Wartość\rzobowiązań i wierzytelności\rzmniejszająca podstawę\robliczenia podatku", "Z")
      ->kolumnaSumowana = true;
  p.toggleFooter(true);
}

// The lump-sum window inherits these buttons unchanged. rozmiesc() comes last because it lays out
// the buttons added so far.
void PlanUlgiNaZleDlugi::dodajPrzyciski() {
  przyciskiPodstawowe(kPomocPodglad, kPomocDrukuj);
  przyciskEwidencji();
  Ramka_->rozmiesc();
}

int PlanUlgiNaZleDlugi::zbudujRejestr(const Data& od, const Data& doDnia) {
  ParametryKsiegi p;
  p.od = od;
  p.doDnia = doDnia;
  p.ewidencja = numerEwidencji;
  return UlgaNaZleDlugi::otworz(p);
}

// ---------------------------------------------------------------- the lump-sum register's relief

bool PlanUlgiNaZleDlugiRyczalt::init(bool pokaz) { return zbuduj("Ulga na złe długi w ewidencji przychodów", "EP", 4, kPomocMiesiac, pokaz); }

// Repeats the parent's columns in the same order but takes the amounts from
// ulgaWPrzychodzieRyczaltu, since here the relief moves revenue rather than the tax base.
void PlanUlgiNaZleDlugiRyczalt::dodajKolumny() {
  auto& p = *Przegladarka_;
  p.addColumn(polaWiersza("NR"), 8, "Lp", "N");
  p.addColumn(polaWiersza("NAZWA_SKR", true), 25, "Kontrahent", "C");
  p.addColumn(polaWiersza("NIP", true), 15, "NIP", "C");
  p.addColumn(polaWiersza("NUMER_DOK", true), 25, "Numer\rdokumentu", "C");
  p.addColumn(polaWiersza("DATA"), 10, "Data\rdokumentu", "D");
  p.addColumn(kolumna(kwotaUlgi(&ulgaWPrzychodzieRyczaltu, &ZmianaUlgi::zwieksza)), 14,
              "Wartość\rzobowiązań i\rwierzytelności\rzwiększająca przychody", "Z")
      ->kolumnaSumowana = true;
  p.addColumn(kolumna(kwotaUlgi(&ulgaWPrzychodzieRyczaltu, &ZmianaUlgi::zmniejsza)), 14,
              "Wartość\rzobowiązań i\rwierzytelności\rzmniejszająca przychody", "Z")
      ->kolumnaSumowana = true;
  p.toggleFooter(true);
}

int PlanUlgiNaZleDlugiRyczalt::zbudujRejestr(const Data& od, const Data& doDnia) {
  return UlgaNaZleDlugiRyczalt::otworz(od, doDnia, numerEwidencji);
}

// ---------------------------------------------------------------- the cash method's invoices

bool PlanKasowyPIT::init(bool pokaz) {
  return zbuduj("Ewidencja faktur dokumentujących przychody rozliczane metoda kasową", "EFDPRMK", 3, kPomocMiesiacKasowy, pokaz);
}

// A range gets no "miesiąc", so the title reads on directly into the two dates.
std::string PlanKasowyPIT::przedrostekTytulu(bool miesiac) const {
  return std::string("Ewidencja faktur dokumentujących przychody rozliczane metodą kasową na ") + (miesiac ? "miesiąc " : "");
}

void PlanKasowyPIT::dodajKolumny() {
  auto& p = *Przegladarka_;
  p.addColumn(polaWiersza("NR"), 8, "Lp", "N");
  p.addColumn(polaWiersza("DATA"), 8, "Data\rwystawienia\rfaktury", "D");
  p.addColumn(polaWiersza("NUMER_DOK", true), 25, "Numer\rfaktury", "C");
  p.addColumn(polaWiersza("BRUTTO"), 25, "Kwota\rnależności\rwynikająca z faktury", "Z");
  p.addColumn(polaWiersza("DATA_UN"), 8, "Data\ruregulowania\rnależności", "D");
}

void PlanKasowyPIT::dodajPrzyciski() {
  przyciskiPodstawowe(kPomocPodgladKasowy, kPomocDrukujKasowy);
  // The menu needs a control to open at. When the event's second argument is a control it is used;
  // otherwise, as with a call that brings none, the button is looked up by its caption, which must
  // stay equal to the name given above.
  Ramka_->dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), UtworzBlok([this](Argumenty a) {
                  WykonajZdarzenie("Inne", [&] {
                    Kontrolka* b = arg(a, 2).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 2).obiekt().get()) : nullptr;
                    Inne(b ? b : Ramka_->przycisk("Inne").get());
                  });
                  return Wartosc();
                }));
  przyciskEwidencji();
  Ramka_->rozmiesc(6);
}

int PlanKasowyPIT::zbudujRejestr(const Data& od, const Data& doDnia) {
  return EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa::otworz(od, doDnia, numerEwidencji);
}

void PlanKasowyPIT::Inne(Kontrolka* przycisk) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("Niestandardowy ~zakres", zdarzenie("Niestandardowy zakres", [this] { NiestandardowyZakres(); }));
  m->popUp(przycisk, Punkt{0, 0});
}

void PlanKasowyPIT::NiestandardowyZakres() {
  // The chosen pair of dates goes through Filtruj(), which checks it, clears the month mark and
  // remembers it like a month.
  otworzZakresDat(oknoZakresu, [this](const Wartosc& zakres) { Filtruj(zakres); });
}

// ---------------------------------------------------------------- by name

namespace {
// What the three windows offer by name in common. It is a template so that each class registers
// its own type and is built through its own init().
template <class P>
void definiuj(Definicja<P>& d) {
  d.konstruktor(NowyPoInit<P>)
      .metoda("Filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("podglad", &P::podglad, odpowiadaSoba)
      .odczyt("UstawionyFiltr", &P::UstawionyFiltr)
      .odczyt("numerEwidencji", &P::numerEwidencji);
}

Rejestracja<PlanUlgiNaZleDlugi> gUlga("PlanUlgiNaZleDlugi", "Plan", "Ksiegi", definiuj<PlanUlgiNaZleDlugi>);
Rejestracja<PlanUlgiNaZleDlugiRyczalt> gUlgaRyczalt("PlanUlgiNaZleDlugiRyczalt", "Plan", "Ksiegi", definiuj<PlanUlgiNaZleDlugiRyczalt>);
Rejestracja<PlanKasowyPIT> gKasowy("PlanKasowyPIT", "Plan", "Ksiegi", [](Definicja<PlanKasowyPIT>& d) {
  // The shared members first, then the range dialog, which only this window has.
  definiuj(d);
  d.metoda("NiestandardowyZakres", &PlanKasowyPIT::NiestandardowyZakres);
});
}  // namespace
