/*
 * Shows the revenue and expense book of a month or a range of dates, with the opening and closing
 * stock-taking beside it, and prints or exports it. Filtruj turns the choice into a period,
 * refreshes the stock-taking fields, replaces WorkSpace with a newly built book and stores the
 * choice in UstawionyFiltr. The printouts, the JPK export and the windows of sums read that stored
 * choice later, so it must match the rows on show. Column totals come from one cached pass over
 * the rows, while the whole-year printout and the sums before a period build separate books and
 * close them again.
 */
#include "PlanKsiazki.h"

#include <filesystem>

#include "KolumnyPlanowKsiazki.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/druki/Drukarka.h"
#include "platform/rdzen/OknoZZalacznikami.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {


// The stock-taking field shows "Brak" where no stock-taking applies.
class PoleInwentaryzacjiKsiazki : public PoleZlotowki {
 public:
  using PoleZlotowki::PoleZlotowki;
  // A text value is shown as it stands; only numbers get the amount format of the base field.
  std::string PobierzZawartosc() const override {
    return wartosc_.jestTekst() ? wartosc_.tekst() : PoleZlotowki::PobierzZawartosc();
  }

 protected:
  // Text must pass unchanged, or the "Brak" set by pokazBrak would go through the base field's
  // handling of amounts.
  std::optional<Wartosc> normalizuj(const Wartosc& v) const override {
    if (v.jestTekst()) return v;
    return PoleZlotowki::normalizuj(v);
  }
};
}  // namespace

PlanKsiazki::PlanKsiazki(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

namespace {
// A return to the book within the year makes it start in July; otherwise it starts in January. The
// month bar and the first view both depend on this.
int pierwszyMiesiacKsiegi(const UstawieniaFirmyRoku& u) { return u.powrotNaKsiege ? 7 : 1; }
}  // namespace

int PlanKsiazki::rodzajKsiegi() { return UstawieniaFirmyRoku::wczytaj().rodzajKsiegi; }

int PlanKsiazki::pierwszyMiesiac() { return pierwszyMiesiacKsiegi(UstawieniaFirmyRoku::wczytaj()); }

bool PlanKsiazki::init(bool pokaz) {
  // An empty book stands in the window until the first period is built.
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("PKPiR"))) return false;
  // Both stock-takings count as absent until odswiezInwentaryzacje finds their records.
  Brak = {true, true};
  // Index 0 is the opening stock-taking, placed low in the window, and index 1 the closing one,
  // placed above the browser. PoleInwentaryzacji, Brak and the resize code use the same indexes.
  for (int i = 0; i < 2; ++i) {
    Inwentaryzacja[i] = Nowy<PanelSkalowalny>(drawingArea(), nullptr, Punkt{10, i == 0 ? 340 : 90}, Rozmiar{350, 30});
    Inwentaryzacja[i]->create();
    Nowy<Napis>(Inwentaryzacja[i].get(), Punkt{10, 7}, i == 0 ? "Inwentaryzacja początkowa" : "Inwentaryzacja końcowa")->create();
    PoleInwentaryzacji[i] = Nowy<PoleInwentaryzacjiKsiazki>(Inwentaryzacja[i].get(), Punkt{170, 5}, Rozmiar{150, 20});
    PoleInwentaryzacji[i]->Ustaw(13, 2, true);
    PoleInwentaryzacji[i]->etykieta = i == 0 ? "Inwentaryzacja początkowa" : "Inwentaryzacja końcowa";
    PoleInwentaryzacji[i]->create();
    // The fields only display; their values are set from INWENT by odswiezInwentaryzacje.
    PoleInwentaryzacji[i]->disable();
  }
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  // The kind of book is kept for the window's life, because the columns built from it and the sums
  // counted later must agree.
  rodzaj = ustawienia.rodzajKsiegi;
  auto& p = *Przegladarka_;
  for (auto& k : KolumnyPlanuKsiazki(rodzaj)) {
    auto c = p.addColumn(kolumna(k.wartosc), k.szerokosc, k.naglowek, k.format);
    c->kolumnaSumowana = k.sumowana;
    // A summed column that has a book column number takes its total from sumyListy, so all such
    // columns share one pass over the rows. The number is copied into the lambda because k ends
    // with the loop.
    if (k.sumowana && k.kolumnaKsiegi) c->suma = [this, n = k.kolumnaKsiegi] { return sumyListy().kolumna(n); };
  }
  p.toggleFooter(true);
  p.setLeftFrozen(1);
  p.ustawSlot("itemSelected", AkcjaListy("podgląd dokumentu", [this] { podglad(); }));
  const int pierwszy = pierwszyMiesiacKsiegi(ustawienia);
  // A book that starts in July gets 6 month buttons, July to December; one that starts in January
  // gets 12.
  Pasek.utworz(drawingArea(), pierwszy, pierwszy == 7 ? 6 : 12, [this](int m) {
    Filtruj(Wartosc(m));
    setInputFocus();
  });
  dodajPrzyciski();
  if (pokaz) {
    show();
    // The booking month is raised to the book's first month: with a July start, booking month 3
    // opens July, while 9 opens September.
    Filtruj(Wartosc(std::max(MiesiacKsiegowy(), pierwszy)));
  }
  return true;
}

// Totals of the rows on show, by book column. The result is kept with the browser's row state and
// reused while that state is the same; a closed or missing book gives empty sums.
SumyKolumnKsiegi PlanKsiazki::sumyListy() {
  if (!WorkSpace || !WorkSpace->otwarte()) return {};
  const uint64_t stan = Przegladarka_ ? Przegladarka_->stanWierszy() : 0;
  // State 0 cannot be told apart from another state 0, so it is neither looked up nor stored, and
  // the sums are counted afresh.
  if (stan != 0 && sumy_ && sumy_->first == stan) return sumy_->second;
  // Taken before wybierz changes the selected work area, to keep that change within this method.
  KontekstZbioru k;
  WorkSpace->wybierz();
  const SumyKolumnKsiegi s = SumyTabeliKsiegi(rodzaj);
  if (stan != 0) sumy_.emplace(stan, s);
  return s;
}

// The browser starts at 127, below the month bar and the closing stock-taking panel, which covers
// 90 to 120.
void PlanKsiazki::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 127}, Rozmiar{r.szer - 10, r.wys - 127 - 170}, WorkSpace);
  Przegladarka_->Wiersze = 4;
  Przegladarka_->create();
}

void PlanKsiazki::dodajPrzyciski() {
  auto& r = *Ramka_;
  r.dlugoscPrzycisku = 130;
  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), AkcjaListy("Podgląd", [this] { podglad(); }));
  // A shortcut belongs to the button added last, so each of these calls has to stay right after
  // its dodaj.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), AkcjaListy("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), AkcjaListy("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  // The button is looked up by its caption when clicked, so the caption here and the name in
  // przycisk must be the same.
  r.dodaj("Sumy", Wartosc(ikony::Suma), Wartosc(kPomocSumy), AkcjaListy("Sumy", [this] { sumy(Ramka_->przycisk("Sumy").get()); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  // The button is kept in a member because Filtruj enables it for a single month and disables it
  // for a range. The period is read at the click, not when the button is made.
  oDochodRoczny = r.dodaj("   Dochód roczny", Wartosc(ikony::Rozlicz), Wartosc(), AkcjaListy("Dochód roczny", [this] {
                            otworzOkno("DochodRoczny", "Dochód roczny", UstawionyFiltr, Wartosc(numerEwidencji));
                          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  // With registers active this button gives way to "Ewidencja" below; numbering can still be
  // reached through the "Inne" menu in either case.
  if (!ewidencje) r.dodaj("Numeracja", Wartosc(ikony::Wybierz), Wartosc(), AkcjaListy("Numeracja", [this] { numeracja(); }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), AkcjaListy("Usuń", [this] {
            usun();
            // The deleted document's row goes at once.
            if (FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) Filtruj();
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.dodaj("   Inwentaryzacja", Wartosc(ikony::Inwentaryzacja), Wartosc(kPomocInwentaryzacja), AkcjaListy("Inwentaryzacja", [this] {
            otworzOkno("Inwentaryzacja", "Inwentaryzacja", Wartosc(), Wartosc(ObiektPtr(self())));
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(9));
  r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), AkcjaListy("Inne", [this] { inne(Ramka_->przycisk("Inne").get()); }));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), AkcjaListy("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.dodaj("JPK", Wartosc(ikony::Jpk), Wartosc(), AkcjaListy("JPK", [this] { jpk(); }));
  r.rozmiesc(5);
}

// The book numbers its rows from the same start numbers as the revenue
// register, so its options are that page, shown over the book.
void PlanKsiazki::numeracja() {
  PokazStroneOpcji("OpcjeNumeracji", std::string("Numeracja – ") + kTytul, this);
  setInputFocus();
}

// Opens a window by its class name in the registry, so this list needs no link to the window's
// type. An unregistered class gives the user a message and opens nothing. The new window is held
// in oknoPodrzedne, which takes the place of the one held before.
void PlanKsiazki::otworzOkno(const std::string& klasa, const std::string& napis, const Wartosc& a1, const Wartosc& a2) {
  Klasa* k = Rejestr::instancja().klasa(klasa);
  if (!k) {
    Niepowodzenie("Okno „" + napis + "” nie jest dostępne w tym programie.");
    return;
  }
  const Wartosc a[] = {a1, a2};
  oknoPodrzedne = k->nowy(a);
}

// ---------------------------------------------------------------- the period

void PlanKsiazki::Filtruj(const Wartosc& wejscie) {
  // No period means no change: the method returns before the bar, the fields or the book are
  // touched.
  auto okres = okresFiltru(wejscie, UstawionyFiltr, kTytul);
  if (!okres) return;
  const Wartosc& filtr = okres->filtr;
  const Data od = okres->od, doDnia = okres->doDnia;
  std::string tytul = okres->tytul;
  Pasek.zaznacz(filtr);
  // The panels first: they describe the period before it is shown.
  odswiezInwentaryzacje(filtr);
  // One book at a time: the one shown goes before the next is built.
  if (WorkSpace) WorkSpace->zamknij();
  ParametryKsiegi p;
  p.od = od;
  p.doDnia = doDnia;
  p.ewidencja = numerEwidencji;
  // The builder answers a work area number, and WorkSpace takes that area over. The browser must
  // then be pointed at the new source, as the one it showed has been closed.
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  WorkSpace = ZrodloObszaru::przejmij(obszar);
  Przegladarka_->ustawZrodlo(WorkSpace);
  DbGoTop();
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) tytul += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  setTitle(tytul);
  // Stored only once the new book is in place; drukuj, jpk and the windows of sums take their
  // period from here.
  UstawionyFiltr = filtr;
  // The annual income window is offered only for a month number, not for a pair of dates.
  if (filtr.jestLiczba()) oDochodRoczny->enable();
  else oDochodRoczny->disable();
  filtruj();
}

// The dates chosen in the range window come back through the callback and take the same path as a
// month button.
void PlanKsiazki::niestandardowyZakres() {
  otworzZakresDat(oknoZakresu, [this](const Wartosc& zakres) { Filtruj(zakres); });
}

// Sets the text and the flag together, so that code reading Brak and code reading the field agree.
void PlanKsiazki::pokazBrak(int i) {
  PoleInwentaryzacji[i]->UstawDana(Wartosc("Brak"));
  Brak[i] = true;
}

// Fills both stock-taking fields for a period, by default the stored one. Filtruj passes the new
// period itself, since UstawionyFiltr still holds the previous one at that point.
void PlanKsiazki::odswiezInwentaryzacje(const Wartosc& wejscie) {
  const Wartosc filtr = wejscie.nil() ? UstawionyFiltr : wejscie;
  const bool zakres = filtr.jestTablica() && filtr.tablica().size() >= 2;
  // Anything other than a non-zero month number or a pair of dates has no stock-taking, so both
  // fields show "Brak".
  if ((!filtr.jestLiczba() && !zakres) || (filtr.jestLiczba() && filtr.calkowitaLub(0) == 0)) {
    pokazBrak(0);
    pokazBrak(1);
    return;
  }
  // Elements of the pair count from 1. For March alone the first month is 3 and stop is 4; for 1
  // February to 30 April they are 2 and 5.
  const int pierwszy = zakres ? filtr[1].dataLub().miesiac() : filtr.calkowitaLub(0);
  const int stop = (zakres ? filtr[2].dataLub().miesiac() : filtr.calkowitaLub(0)) + 1;
  KontekstZbioru k;
  // If INWENT can't be opened, both fields keep what they showed.
  if (!OTWORZZBIOR("INWENT")) return;
  DbGoTop();
  // The opening stock-taking is the first record, and it applies only when the period starts in
  // that record's month and the record is marked PODLEGA. With a first record of month 1, January
  // shows the amount and February shows "Brak".
  if (!Eof() && FieldGet("MIESIAC").calkowitaLub(0) == pierwszy && FieldGet("PODLEGA").logicznaLub(false)) {
    PoleInwentaryzacji[0]->UstawDana(Wartosc(FieldGet("WARTOSC").liczbaLub(Liczba(0))));
    Brak[0] = false;
  } else {
    pokazBrak(0);
  }
  // The month of the first record is remembered before moving on, as the lower limit for the
  // closing record; an empty table gives 0.
  const int otwarcie = Eof() ? 0 : FieldGet("MIESIAC").calkowitaLub(0);
  // Record k + 1 is the stock-taking at the end of month k.
  DbGoTop();
  // For March stop is 4, so skipping 3 records from the first lands on record 4.
  DbSkip(stop - 1);
  // The record must exist, must not be of a month before the first record's, and must be marked
  // PODLEGA; failing one of these, the closing field shows "Brak".
  if (!Eof() && RecCount() >= stop && FieldGet("MIESIAC").calkowitaLub(0) >= otwarcie && FieldGet("PODLEGA").logicznaLub(false)) {
    PoleInwentaryzacji[1]->UstawDana(Wartosc(FieldGet("WARTOSC").liczbaLub(Liczba(0))));
    Brak[1] = false;
  } else {
    pokazBrak(1);
  }
  ZamknijZbior();
}

// ---------------------------------------------------------------- actions

void PlanKsiazki::sumy(Kontrolka* przycisk) {
  // The menu hangs under the button when there is one, otherwise under the window itself.
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("Sumy szczegółowe", AkcjaListy("Sumy szczegółowe", [this] {
               otworzOkno("PodatkowaKsiegaPrzychodowIRozchodowSumy", "Sumy szczegółowe", UstawionyFiltr, Wartosc(numerEwidencji));
             }));
  m->addItem("Sumy w jednej tabeli", AkcjaListy("Sumy w jednej tabeli", [this] {
               otworzOkno("PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe", "Sumy w jednej tabeli", UstawionyFiltr,
                          Wartosc(numerEwidencji));
             }));
  m->popUp(przycisk, Punkt{0, 0});
}

void PlanKsiazki::inne(Kontrolka* przycisk) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("~Numeracja", AkcjaListy("Numeracja", [this] { numeracja(); }));
  m->addItem("Niestandardowy ~zakres", AkcjaListy("Niestandardowy zakres", [this] { niestandardowyZakres(); }));
  // The whole year's printout has the layout in force from 2018.
  m->addItem("~Drukuj całość", AkcjaListy("Drukuj całość", [this] { drukujCalosc(); }),
             RokKsiegowy() < 2018 ? MenuPodreczne::Wylaczona : 0);
  m->popUp(przycisk, Punkt{0, 0});
}

// Sends the shown period to the JPK class as two dates. Month 4 of the booking year becomes 1 to
// 30 April, and a pair of dates goes as it is. With no period set the call ends without a message.
void PlanKsiazki::jpk() {
  Data od, doDnia;
  if (UstawionyFiltr.jestLiczba()) {
    od = Data::pierwszyDzienMiesiaca(RokKsiegowy(), UstawionyFiltr.calkowitaLub(1));
    doDnia = Data::ostatniDzienMiesiaca(RokKsiegowy(), UstawionyFiltr.calkowitaLub(1));
  } else if (UstawionyFiltr.jestTablica() && UstawionyFiltr.tablica().size() >= 2) {
    od = UstawionyFiltr[1].dataLub();
    doDnia = UstawionyFiltr[2].dataLub();
  } else {
    return;
  }
  Klasa* k = Rejestr::instancja().klasa("JPK");
  // Both the class and its class method "nowy" are checked, because the call below goes by name.
  if (!k || !k->metodaKlasy("nowy")) {
    Niepowodzenie("Moduł JPK nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc("JPK_PKPIR"), Wartosc(od), Wartosc(doDnia)};
  k->wyslij("nowy", a);
}

// Sums of the book from 1 January to the day before `od`, by column, for the printout's
// carried-over amounts. For 1 March the range ends on the last day of February. The kind of book
// is read from the settings here, not from the window's rodzaj.
Wartosc PlanKsiazki::odPoczatkuRoku(const Data& od, std::optional<int> numerEwidencji) {
  const Data poczatek = Data::pierwszyDzienMiesiaca(RokKsiegowy(), 1);
  // An empty date or one not after 1 January leaves no days to sum, so empty sums are answered
  // without building a book.
  const bool nic = od.pusta() || od <= poczatek;
  KontekstZbioru k;
  ParametryKsiegi p;
  p.od = poczatek;
  p.doDnia = nic ? poczatek : od - 1;
  p.ewidencja = numerEwidencji;
  p.cicho = true;
  // Nothing before a period from 1 January.
  if (nic) return SumyKsiegiPoKolumnach({});
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  WybierzObszar(obszar);
  const SumyKolumnKsiegi sumy = SumyTabeliKsiegi(UstawieniaFirmyRoku::wczytaj().rodzajKsiegi);
  // The book was opened only for these sums, so its area is closed before the answer is returned.
  ZamknijZbior(obszar);
  return SumyKsiegiPoKolumnach(sumy);
}

std::string PlanKsiazki::drukuj() {
  Data od;
  // Only the first day matters here: it marks where the carried-over sums end.
  if (UstawionyFiltr.jestLiczba()) od = Data::pierwszyDzienMiesiaca(RokKsiegowy(), static_cast<int>(UstawionyFiltr.calkowitaLub(1)));
  else if (UstawionyFiltr.jestTablica() && UstawionyFiltr.tablica().size() >= 2) od = UstawionyFiltr[1].dataLub();
  const Wartosc przed = odPoczatkuRoku(od, numerEwidencji);
  // Selected after odPoczatkuRoku, which opens and selects an area of its own; the printout needs
  // the list's rows.
  if (WorkSpace) WorkSpace->wybierz();
  DRUKUJKPIR(Wartosc(ObiektPtr(self())), przed, SumyKsiegiPoKolumnach(sumyListy()));
  return Plan::drukuj();
}

void PlanKsiazki::drukujCalosc() {
  const Wartosc zachowany = UstawionyFiltr;
  const int rok = RokKsiegowy();
  // The filter is changed for the time of printing so that the window handed to DRUKUJKPIR, and
  // its stock-taking fields, describe the whole year.
  UstawionyFiltr = Wartosc::tablica({Wartosc(Data::pierwszyDzienMiesiaca(rok, 1)), Wartosc(Data::ostatniDzienMiesiaca(rok, 12))});
  odswiezInwentaryzacje();
  // The list keeps its period: the year is built apart, printed and closed.
  KontekstZbioru k;
  ParametryKsiegi p;
  p.od = Data::pierwszyDzienMiesiaca(rok, 1);
  p.doDnia = Data::ostatniDzienMiesiaca(rok, 12);
  p.ewidencja = numerEwidencji;
  p.cicho = true;
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  // Puts the window back on leaving the method, also when printing throws. Its destructor closes
  // the year's book, then restores the filter and only then refreshes the fields, which read that
  // filter. Being declared after k, it runs before k is destroyed.
  struct Przywroc {
    PlanKsiazki& p;
    Wartosc filtr;
    int obszar;
    ~Przywroc() {
      ZamknijZbior(obszar);
      p.UstawionyFiltr = filtr;
      p.odswiezInwentaryzacje();
    }
  } przywroc{*this, zachowany, obszar};
  // The year starts on 1 January, so the carried-over sums are empty.
  const Wartosc przed = odPoczatkuRoku(p.od.value_or(Data()), numerEwidencji);
  // The year's area is selected by number, because WorkSpace still holds the list's own book.
  WybierzObszar(obszar);
  const Wartosc razem = SumyKsiegiPoKolumnach(SumyTabeliKsiegi(rodzaj));
  DRUKUJKPIR(Wartosc(ObiektPtr(self())), przed, razem);
}

// Collects the attachments of the documents in the list and prints them in one job; false means
// that no file was found. Files follow the order of the rows, and within one document the order of
// their paths.
bool PlanKsiazki::drukujZalaczniki() {
  std::vector<std::string> pliki;
  if (WorkSpace) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The walk moves the list's own row pointer, so the position is saved here and restored after
    // the loop.
    const long wiersz = WorkSpace->pozycja();
    for (DbGoTop(); !Eof(); DbSkip()) {
      const std::string id = EdycjaWpisu::identyfikatorDokumentuFunkcja(FieldGet("NUMER_DOK").tekstLub(""), FieldGet("UID").tekstLub(""));
      // A row without a document identifier has no folder to look in.
      if (id.empty()) continue;
      const auto katalog = OknoZZalacznikami::katalog("Dokument ksiegowy", true, id, RokKsiegowy());
      std::error_code blad;
      // A document without attachments may have no folder; with the error code given, the check
      // answers false instead of throwing.
      if (!std::filesystem::is_directory(katalog, blad)) continue;
      std::vector<std::string> znalezione;
      for (const auto& e : std::filesystem::directory_iterator(katalog, blad)) {
        // The extension is compared in upper case, so "skan.pdf" and "skan.PDF" both count.
        // Subfolders are not searched.
        std::string roz = Upper(e.path().extension().string());
        if (e.is_regular_file() && (roz == ".PDF" || roz == ".JPG" || roz == ".JPEG" || roz == ".PNG"))
          znalezione.push_back(e.path().string());
      }
      std::sort(znalezione.begin(), znalezione.end());
      pliki.insert(pliki.end(), znalezione.begin(), znalezione.end());
    }
    if (wiersz > 0) WorkSpace->idzDoPozycji(wiersz);
  }
  if (pliki.empty()) return false;
  std::string tytul = std::string(kTytul) + " - ";
  // The month's name and the year go into the title only for a month; for a range it reads "... -
  // Załączniki".
  if (UstawionyFiltr.jestLiczba())
    tytul += Host().zmienna("Miesiace")[static_cast<size_t>(UstawionyFiltr.calkowitaLub(1))].tekstLub("") + " " +
             std::to_string(RokKsiegowy()) + " ";
  DRUKUJPLIKI(pliki, tytul + "Załączniki");
  return true;
}

void PlanKsiazki::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  // At a height of 500 the browser gets 500 - 127 - 90 = 283 and ends at 410. The opening panel,
  // 30 high, is then set at 418, just below it. Change these numbers together.
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 127 - 90)});
  Pasek.wysrodkuj(r);
  if (Inwentaryzacja[0]) {
    const Rozmiar p = Inwentaryzacja[0]->currentSize();
    Inwentaryzacja[0]->setPos({r.szer / 2 - p.szer / 2, r.wys - p.wys - 52});
  }
  if (Inwentaryzacja[1]) {
    const Rozmiar p = Inwentaryzacja[1]->currentSize();
    // The closing panel is only centred; its height in the window stays, as it sits above the
    // browser.
    Inwentaryzacja[1]->setPos({r.szer / 2 - p.szer / 2, Inwentaryzacja[1]->pozycja().y});
  }
  invalidateRect();
}

// ---------------------------------------------------------------- by name

namespace {
// Registers the window under its name, which makes the methods and values listed here reachable by
// name. PoleInwentaryzacji is answered as a table of two values, opening first, and needs the
// fields that init creates.
Rejestracja<PlanKsiazki> gPlanKsiazki("PlanKsiazki", "Plan", "Ksiegi", [](Definicja<PlanKsiazki>& d) {
  using P = PlanKsiazki;
  d.konstruktor(NowyPoInit<P>)
      .metoda("filtruj", &P::Filtruj, odpowiadaSoba)
      .metoda("niestandardowyZakres", &P::niestandardowyZakres)
      .metoda("odswiezInwentaryzacje", &P::odswiezInwentaryzacje, odpowiadaSoba)
      .metoda("jpk", &P::jpk, odpowiadaSoba)
      .metoda("drukuj", &P::drukuj, odpowiadaSoba)
      .metoda("drukujCalosc", &P::drukujCalosc)
      .metoda("drukujZalaczniki", &P::drukujZalaczniki)
      .metoda("podglad", &P::podglad, odpowiadaSoba)
      .odczyt("UstawionyFiltr", &P::UstawionyFiltr)
      .odczyt("Brak", &P::Brak)
      .pole("PoleInwentaryzacji",
            [](P& p) { return Wartosc::tablica({p.PoleInwentaryzacji[0]->PobierzDana(), p.PoleInwentaryzacji[1]->PobierzDana()}); })
      .odczyt("numerEwidencji", &P::numerEwidencji);
});
}  // namespace
