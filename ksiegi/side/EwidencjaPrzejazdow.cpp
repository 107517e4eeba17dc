/*
 * Edits the headers of mileage records in PRZEJAZEW and offers a field that picks one by its
 * number, reads it and can delete it. NR_EW ties a header to its trips in PRZEJAZ, so trips are
 * searched by it before a header is deleted and when an existing one is opened, and both the form
 * check and the save test it for duplicates. RODZAJ is stored as 0 or 1 but is one higher in the
 * editor's list, which the editor converts on load, comparison and save. The chooser reads the
 * chosen row into Rekord, and its getters answer from there.
 */
#include "EwidencjaPrzejazdow.h"
#include "platform/firma/ObiektyFirmy.h"

#include "EdycjaPrzejazdu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/pola/PolaPojazdow.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
}  // namespace

// ---------------------------------------------------------------- the header editor

EdycjaEwidencjiPrzejazdow::EdycjaEwidencjiPrzejazdow() : OknoEdycji(nullptr, {440, 280}) {}

bool EdycjaEwidencjiPrzejazdow::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  if (!obszar) obszar = wlasnyObszar_ = ZrodloObszaru::otworz("PRZEJAZEW");
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

// Closes the area that Init opened itself and leaves one given by the caller alone. The base
// window goes first, as it was handed the same area; the reset makes a second call skip the
// closing.
void EdycjaEwidencjiPrzejazdow::destroy() {
  OknoEdycji::destroy();
  if (wlasnyObszar_) wlasnyObszar_->zamknij();
  wlasnyObszar_.reset();
}

std::string EdycjaEwidencjiPrzejazdow::Rodzaj(int nRodzaj) {
  if (nRodzaj > 1 || nRodzaj < 0) return "Nieokreślony";
  return nRodzaj == 0 ? "Ewidencja przebiegu pojazdu ogólna" : "Ewidencja przebiegu pojazdu dla potrzeb VAT";
}

// Each field is made first and only then are the two change handlers attached, because they switch
// other fields. The kind's handler is run by hand at the end, so the odometer field starts in the
// state that fits the default kind.
void EdycjaEwidencjiPrzejazdow::TworzPola() {
  rozmiarPol(7);
  Kontrolka* d = drawingArea();
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };
  auto uloz = [this](int slot, std::shared_ptr<::Pole> p, const char* etykieta) {
    p->etykieta = etykieta;
    p->create();
    ustawPole(slot, p);
    return p;
  };
  // The fields right of the longest caption ("na dzień rozpoczęcia").
  napis({10, 220}, "Numer ewidencji");
  uloz(NumerEwidencji, Nowy<PoleTekstowe>(d, Punkt{140, 220}, Rozmiar{30, 20}, 3), "Numer ewidencji")->wymagane();
  napis({10, 190}, "Rodzaj ewidencji");
  // A drop-down's size takes in its open list: its box is the top row, on this one.
  auto rodzaj = Nowy<PoleZwijane>(d, Punkt{140, 190 - 180}, Rozmiar{280, 200});
  // The VAT kind (art. 86a ust. 4 ustawy o VAT) only for a company that keeps VAT registers.
  for (int i = 0; i <= (ZakresFirmy::vat() ? 1 : 0); ++i) rodzaj->addItem(Rodzaj(i), Wartosc(i + 1));
  rodzaj->UstawDana(Wartosc(1));
  uloz(RodzajEwidencji, rodzaj, "Rodzaj ewidencji");
  napis({10, 160}, "Pojazd");
  uloz(Pojazd, Nowy<PolePojazdu>(d, Punkt{140, 160}, Rozmiar{260, 20}), "Pojazd")->wymagane();
  napis({10, 130}, "Data rozpoczęcia");
  uloz(DataRozpoczecia, Nowy<PoleDaty>(d, Punkt{140, 130}, Rozmiar{150, 20}), "Data rozpoczęcia");
  Nowy<Napis>(d, Punkt{10, 96}, "Stan licznika\nna dzień rozpoczęcia", Rozmiar{128, 28})->create();
  auto licznik = Nowy<PoleZlotowki>(d, Punkt{140, 100}, Rozmiar{70, 20}, "km");
  licznik->Ustaw(7, 2, false);
  uloz(StanLicznika, licznik, "Stan licznika");
  uloz(EwidencjaZakonczona, Nowy<PoleZaznaczenia>(d, Punkt{140, 70}, "Ewidencja zakończona"), "Ewidencja zakończona");
  napis({10, 40}, "Data zakończenia");
  uloz(DataZakonczenia, Nowy<PoleDaty>(d, Punkt{140, 40}, Rozmiar{150, 20}), "Data zakończenia")->disable();
  P(RodzajEwidencji)->ustawSlot("itemSelected", akcja([this] { zmianaRodzajuEwidencji(); }));
  P(EwidencjaZakonczona)->ustawSlot("selected", akcja([this] { zmianaEwidencjaZakonczona(); }));
  zmianaRodzajuEwidencji();
}

void EdycjaEwidencjiPrzejazdow::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord == 0) return;
  const std::string nr = T(FieldGet("NR_EW"));
  P(NumerEwidencji)->UstawDana(Wartosc(nr));
  // A VAT record kept from before is shown as it is.
  auto* rodzaj = PoleJako<PoleZwijane>(RodzajEwidencji);
  // Without VAT registers TworzPola lists value 1 alone, while RODZAJ 1 needs value 2 on the next
  // line. The size test avoids a second copy of the item.
  if (FieldGet("RODZAJ").calkowitaLub(0) == 1 && rodzaj->elementy().size() < 2) rodzaj->addItem(Rodzaj(1), Wartosc(2));
  P(RodzajEwidencji)->UstawDana(Wartosc(FieldGet("RODZAJ").calkowitaLub(0) + 1));
  P(Pojazd)->UstawDana(Wartosc(T(FieldGet("NUMER_REJ"))));
  P(DataRozpoczecia)->UstawDana(FieldGet("DATA_S"));
  P(StanLicznika)->UstawDana(Wartosc(FieldGet("LICZNIK_S").liczbaLub(Liczba(0))));
  P(EwidencjaZakonczona)->UstawDana(Wartosc(FieldGet("ZAKONCZ").logicznaLub(false)));
  P(DataZakonczenia)->UstawDana(FieldGet("DATA_K"));
  // While cloning, trips under this number belong to the source record and must not fix the copy's
  // fields. An empty number is not searched for, since trips without a record have NR_EW empty too
  // and would match.
  if (!lKlonowanie && !nr.empty()) {
    KontekstZbioru k;
    if (XQL("FROM PRZEJAZ WHERE NR_EW={1}", Wartosc(nr))) {
      // The trips carry the number: it stays, and so do the kind and the start.
      for (int s : {NumerEwidencji, RodzajEwidencji, DataRozpoczecia, StanLicznika}) P(s)->disable();
      XQLCLOSE();
    }
  }
  zmianaRodzajuEwidencji();
  zmianaEwidencjaZakonczona();
}

// Goes by the position in the list: 1, general, disables the reading and 2, VAT, enables it.
// PolaWypelnione depends on this, as it refuses a zero reading only while the field is enabled.
void EdycjaEwidencjiPrzejazdow::zmianaRodzajuEwidencji() {
  auto* rodzaj = PoleJako<PoleZwijane>(RodzajEwidencji);
  if (rodzaj->wybrany() == 1) P(StanLicznika)->disable(true);
  else if (rodzaj->wybrany() == 2) P(StanLicznika)->enable();
  // Only the VAT kind chains the trips' readings from it: required there,
  // and where it cannot be typed it asks for nothing.
  P(StanLicznika)->wymagane(rodzaj->wybrany() == 2);
}

// Nothing here clears the date when the box is unticked, and ZapiszZmiany writes DATA_K either
// way. Whoever reads the end date must therefore look at ZAKONCZ first.
void EdycjaEwidencjiPrzejazdow::zmianaEwidencjaZakonczona() {
  if (P(EwidencjaZakonczona)->PobierzDana().logicznaLub(false)) P(DataZakonczenia)->enable();
  else P(DataZakonczenia)->disable();
}

// Works on the form's fields, so TworzPola must have run before. The number stays open for the
// user. The kind's handler is called outright, so the odometer field follows the forced general
// kind.
void EdycjaEwidencjiPrzejazdow::wymus(const std::string& cNumerRejestracyjny) {
  PoleJako<PoleZwijane>(RodzajEwidencji)->wybierz(1);
  P(RodzajEwidencji)->disable();
  P(Pojazd)->UstawDana(Wartosc(Upper(AllTrim(cNumerRejestracyjny))));
  P(Pojazd)->disable();
  P(DataRozpoczecia)->UstawDana(Wartosc(PIERWSZYDZIENROKU(RokKsiegowy())));
  P(DataRozpoczecia)->disable();
  zmianaRodzajuEwidencji();
}

std::string EdycjaEwidencjiPrzejazdow::numer() const { return T(P(NumerEwidencji)->PobierzDana()); }

// A new record has no row to compare with and counts as changed. For the kind the list value is
// lowered by one: 2 equals RODZAJ 1, and an empty choice counts as 0.
bool EdycjaEwidencjiPrzejazdow::SaZmiany() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord == 0) return true;
  return numer() != T(FieldGet("NR_EW")) || P(RodzajEwidencji)->PobierzDana().calkowitaLub(1) - 1 != FieldGet("RODZAJ").calkowitaLub(0) ||
         T(P(Pojazd)->PobierzDana()) != T(FieldGet("NUMER_REJ")) || P(DataRozpoczecia)->PobierzDana().dataLub() != FieldGet("DATA_S").dataLub() ||
         P(StanLicznika)->PobierzDana().liczbaLub(Liczba(0)) != FieldGet("LICZNIK_S").liczbaLub(Liczba(0)) ||
         P(EwidencjaZakonczona)->PobierzDana().logicznaLub(false) != FieldGet("ZAKONCZ").logicznaLub(false) ||
         P(DataZakonczenia)->PobierzDana().dataLub() != FieldGet("DATA_K").dataLub();
}

// Looks for a row with this number other than the edited one, whose id must be read before the
// query moves IdRekordu to the rows found. With own id 7 and hits 7 and 12, the first is passed
// over and the second gives true. Before a row is appended the own id is 0 and the first hit
// decides.
bool EdycjaEwidencjiPrzejazdow::numerZajety(const std::string& nr) {
  if (WorkSpace) WorkSpace->wybierz();
  const int64_t wlasny = Rekord > 0 || (Rekord < 0 && dopisany_) ? IdRekordu() : 0;
  KontekstZbioru k;
  bool zajety = false;
  for (bool b = XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(nr)); b && !zajety; b = XQLNEXT())
    zajety = wlasny <= 0 || IdRekordu() != wlasny;
  XQLCLOSE();
  return zajety;
}

// Stops at the first failure and names its slot. The duplicate test made here is repeated by
// ZapiszZmiany under the lock, because the number can be taken between the two.
bool EdycjaEwidencjiPrzejazdow::PolaWypelnione() {
  if (WorkSpace) WorkSpace->wybierz();
  if (numer().empty()) {
    NieprawidlowePole("Pole numeru ewidencji nie zostało wypełnione", NumerEwidencji);
    return false;
  }
  if (T(P(Pojazd)->PobierzDana()).empty()) {
    NieprawidlowePole("Pole pojazdu nie zostało wypełnione", Pojazd);
    return false;
  }
  if (P(StanLicznika)->isEnabled() && P(StanLicznika)->PobierzDana().liczbaLub(Liczba(0)).zero()) {
    NieprawidlowePole("Pole stanu licznika na dzień rozpoczęcia ewidencji nie zostało wypełnione", StanLicznika);
    return false;
  }
  // Applies to a closed record alone. Ending on the starting day is accepted; one day earlier is
  // not.
  if (P(EwidencjaZakonczona)->PobierzDana().logicznaLub(false) && P(DataZakonczenia)->PobierzDana().dataLub() < P(DataRozpoczecia)->PobierzDana().dataLub()) {
    NieprawidlowePole("Data zakończenia ewidencji nie może być wcześniejsza niż data jej rozpoczęcia", DataZakonczenia);
    return false;
  }
  // One number, one record: the trips find their record by it alone.
  if (numerZajety(numer())) {
    NieprawidlowePole("Ewidencja przejazdów o numerze " + numer() + " już istnieje. Podaj inny numer.", NumerEwidencji);
    return false;
  }
  return true;
}

// Notes that the base call left a row behind. numerZajety then leaves that row out as its own, and
// ZapiszZmiany may delete it when the save fails.
void EdycjaEwidencjiPrzejazdow::recAppend() {
  OknoEdycji::recAppend();
  dopisany_ = Rekord != 0;
}

// Locks, tests the number again, writes, unlocks and commits, in that order. The trips are
// recalculated and naOk is called after the commit, when the new values are in the table.
bool EdycjaEwidencjiPrzejazdow::ZapiszZmiany() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const std::string nr = numer();
  // A row appended for this save goes again when the save fails: nothing half-written stays.
  auto wycofaj = [&](const std::string& komunikat) {
    // Rekord returns to 0 together with the row, so SaZmiany treats the record as new again. A row
    // that existed before the save is only reported on.
    if (dopisany_ && RekordIstnieje()) {
      UsunRekord();
      DbCommit();
      Rekord = 0;
      dopisany_ = false;
    }
    Niepowodzenie(komunikat);
    return false;
  };
  if (!RECLOCK()) {
    // A lock can also fail because the row was deleted elsewhere, which gets its own answer. A row
    // appended just now is not asked about.
    if (auto s = dopisany_ ? StanRekordu::BezZmian : stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    return wycofaj("Nie można zapisać ewidencji przejazdów nr " + nr + " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  }
  if (!dopisany_ && !zablokowanyBezZmian()) return false;
  // Another workstation may have taken the number meanwhile.
  if (numerZajety(nr)) {
    RECUNLOCK();
    return wycofaj("Ewidencja przejazdów o numerze " + nr + " już istnieje. Podaj inny numer.");
  }
  FieldPut("NR_EW", Wartosc(nr));
  FieldPut("RODZAJ", Wartosc(P(RodzajEwidencji)->PobierzDana().calkowitaLub(1) - 1));
  FieldPut("NUMER_REJ", Wartosc(Upper(T(P(Pojazd)->PobierzDana()))));
  FieldPut("DATA_S", P(DataRozpoczecia)->PobierzDana());
  FieldPut("LICZNIK_S", Wartosc(P(StanLicznika)->PobierzDana().liczbaLub(Liczba(0))));
  FieldPut("ZAKONCZ", Wartosc(P(EwidencjaZakonczona)->PobierzDana().logicznaLub(false)));
  FieldPut("DATA_K", P(DataZakonczenia)->PobierzDana());
  RECUNLOCK();
  DbCommit();
  // From here the row is an existing one. With the mark left on, a later failed save in this
  // window would delete it.
  dopisany_ = false;
  // The readings of the trips follow the start reading; a refused trip lock is told there.
  EdycjaPrzejazduDlaPotrzebVAT::przelicz(nr);
  // A copy is called, so the function stays whole while it runs even if it replaces naOk or
  // releases the window holding it.
  if (naOk) {
    auto f = naOk;
    f(nr);
  }
  return true;
}

// ---------------------------------------------------------------- the chooser

PoleEwidencjiPrzejazdow::PoleEwidencjiPrzejazdow(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PolePrzegladarki(rodzic, poz, rozm) {
  Plik = "PRZEJAZEW";
  // The browser shows the number and the vehicle; the chosen record's other fields are read by its number.
  Pola = {"NR_EW", "NUMER_REJ"};
  Opis = {"Numer", "Numer rejestracyjny"};
  Dlugosc = {5, 25};
  // Seven places that the getters read by index, so this order, the two lists in wczytaj and the
  // getters must change together. Typed empty values let the getters answer before anything is
  // chosen.
  Rekord = {Wartosc(std::string()), Wartosc(std::string()), Wartosc(0), Wartosc(Data()), Wartosc(Data()), Wartosc(false), Wartosc(Liczba(0))};
  wartosc_ = Wartosc(std::string());
}

// Blanking comes first, so an empty number or one not on file leaves nothing of the earlier record
// behind.
void PoleEwidencjiPrzejazdow::wczytaj(const std::string& nr) {
  Rekord = {Wartosc(std::string()), Wartosc(std::string()), Wartosc(0), Wartosc(Data()), Wartosc(Data()), Wartosc(false), Wartosc(Liczba(0))};
  if (nr.empty()) return;
  KontekstZbioru k;
  if (XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(nr))) {
    Rekord = {Wartosc(T(FieldGet("NR_EW"))),  Wartosc(T(FieldGet("NUMER_REJ"))),  Wartosc(FieldGet("RODZAJ").calkowitaLub(0)),
              Wartosc(FieldGet("DATA_S").dataLub()), Wartosc(FieldGet("DATA_K").dataLub()), Wartosc(FieldGet("ZAKONCZ").logicznaLub(false)),
              Wartosc(FieldGet("LICZNIK_S").liczbaLub(Liczba(0)))};
    XQLCLOSE();
  }
}

// Accepts nil and blank text as the empty choice without a query. Other text is trimmed, so " 12 "
// is looked up as "12"; an unknown number or a value that is not text gives nullopt, the refusal.
std::optional<Wartosc> PoleEwidencjiPrzejazdow::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(std::string());
  if (!v.jestTekst()) return std::nullopt;
  std::string nr = AllTrim(v.tekst());
  if (nr.empty()) return Wartosc(nr);
  KontekstZbioru k;
  bool jest = XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(nr));
  if (jest) XQLCLOSE();
  if (!jest) return std::nullopt;
  return Wartosc(nr);
}

// Reads by the value the base class returned, not the one passed in, so that Rekord matches what
// was taken over.
Wartosc PoleEwidencjiPrzejazdow::UstawDana(const Wartosc& v, bool flaga) {
  Wartosc w = PolePrzegladarki::UstawDana(v, flaga);
  wczytaj(T(w));
  return w;
}

// A number typed is taken over before the change is reported.
void PoleEwidencjiPrzejazdow::uruchomZmiane(const Wartosc& stara) {
  wczytaj(T(wartosc_));
  PolePrzegladarki::uruchomZmiane(stara);
}

// Rows with a blank number are passed over. The inner block ends the query and its context before
// UstawDana starts another query through wczytaj. An empty table clears the choice.
void PoleEwidencjiPrzejazdow::ustawPierwszy() {
  std::string pierwszy;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM PRZEJAZEW ORDER BY NR_EW"); b; b = XQLNEXT())
      if (pierwszy.empty()) pierwszy = T(FieldGet("NR_EW"));
    XQLCLOSE();
  }
  UstawDana(Wartosc(pierwszy), true);
}

std::string PoleEwidencjiPrzejazdow::cNumerEwidencji() const { return T(Rekord[0]); }
std::string PoleEwidencjiPrzejazdow::cNumerRejestracyjny() const { return T(Rekord[1]); }
int PoleEwidencjiPrzejazdow::nRodzaj() const { return static_cast<int>(Rekord[2].calkowitaLub(0)); }
std::string PoleEwidencjiPrzejazdow::cRodzaj() const { return EdycjaEwidencjiPrzejazdow::Rodzaj(nRodzaj()); }
Data PoleEwidencjiPrzejazdow::dDataRozpoczecia() const { return Rekord[3].dataLub(); }
// Hides DATA_K while the closed mark is off, because the editor can save a date there all the
// same.
Data PoleEwidencjiPrzejazdow::dDataZakonczenia() const { return lZakonczono() ? Rekord[4].dataLub() : Data(); }
bool PoleEwidencjiPrzejazdow::lZakonczono() const { return Rekord[5].logicznaLub(false); }
Liczba PoleEwidencjiPrzejazdow::nStanLicznika() const { return Rekord[6].liczbaLub(Liczba(0)); }

// Finds the row again in an area of its own and deletes it under a lock; each early exit from that
// block closes the area. The choice is cleared and bPoUsunieciu called once the row is gone.
bool PoleEwidencjiPrzejazdow::UsunRekord() {
  const std::string nr = cNumerEwidencji();
  if (nr.empty()) return false;
  if (!MoznaUsunac(nr)) {
    Niepowodzenie("Nie można usunąć ewidencji " + nr + " ponieważ posiada ona zapisy przejazdów.");
    return false;
  }
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć wybraną ewidencję przejazdów " + nr + "?")) return false;
  {
    KontekstZbioru k;
    OTWORZZBIOR("PRZEJAZEW");
    UstawFiltrSQL("NR_EW={1}", {Wartosc(nr)});
    DbGoTop();
    // The row may have gone while the question was open. The choice then stays as it is and the
    // caller gets false.
    if (Eof()) {
      ZamknijZbior();
      return false;
    }
    if (!RECLOCK()) {
      ZamknijZbior();
      Niepowodzenie("Nie można usunąć ewidencji przejazdów nr " + nr + " – rekord jest używany na innym stanowisku.");
      return false;
    }
    USUNREKORD();
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  UstawDana(Wartosc(std::string()));
  if (bPoUsunieciu) bPoUsunieciu();
  return true;
}

bool PoleEwidencjiPrzejazdow::IstniejeEwidencja() {
  KontekstZbioru k;
  bool jest = false;
  for (bool b = XQL("FROM PRZEJAZEW"); b; b = XQLNEXT()) jest = jest || !T(FieldGet("NR_EW")).empty();
  XQLCLOSE();
  return jest;
}

// Looks at the trips alone: one is enough to refuse, and a number no trip names gives true even
// without a header.
bool PoleEwidencjiPrzejazdow::MoznaUsunac(const std::string& nr) {
  KontekstZbioru k;
  if (XQL("FROM PRZEJAZ WHERE NR_EW={1}", Wartosc(AllTrim(nr)))) {
    XQLCLOSE();
    return false;
  }
  return true;
}

// A trip without a record and without a vehicle names no one to make a record for.
std::string PoleEwidencjiPrzejazdow::PojazdBezEwidencji() {
  KontekstZbioru k;
  std::string w;
  // Starts from the earliest trip. One with neither record nor vehicle leaves w empty, so the
  // search goes on until a trip without a record does name a vehicle.
  for (bool b = XQL("FROM PRZEJAZ ORDER BY DATA_PRZ, ID"); b; b = XQLNEXT())
    if (w.empty() && T(FieldGet("NR_EW")).empty()) w = T(FieldGet("NUMER_REJ"));
  XQLCLOSE();
  return w;
}

namespace {
Rejestracja<EdycjaEwidencjiPrzejazdow> rEdycjaEw("EdycjaEwidencjiPrzejazdow", "OknoEdycji", "Ksiegi", [](Definicja<EdycjaEwidencjiPrzejazdow>& d) {
  using E = EdycjaEwidencjiPrzejazdow;
  // new(title, work area, record): a record counts only in the area given.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<E>();
     ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
     o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : std::string("Nowa ewidencja przejazdów"), obszar,
             obszar ? arg(a, 2).calkowitaLub(0) : 0);
     return o;
   })
      .metoda("wymus", &E::wymus)
      .metoda("zmianaRodzajuEwidencji", &E::zmianaRodzajuEwidencji)
      .metoda("zmianaEwidencjaZakonczona", &E::zmianaEwidencjaZakonczona)
      .metodaKlasy("Rodzaj", &E::Rodzaj)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
Rejestracja<PoleEwidencjiPrzejazdow> rPoleEw("PoleEwidencjiPrzejazdow", "PolePrzegladarki", "Ksiegi", [](Definicja<PoleEwidencjiPrzejazdow>& d) {
  using P = PoleEwidencjiPrzejazdow;
  d.metodaKlasy("IstniejeEwidencja", &P::IstniejeEwidencja)
      .metodaKlasy("MoznaUsunac", +[](const std::string& numer) { return P::MoznaUsunac(AllTrim(numer)); })
      .metodaKlasy("PojazdBezEwidencji", &P::PojazdBezEwidencji)
      .metoda("cNumerEwidencji", &P::cNumerEwidencji)
      .metoda("cNumerRejestracyjny", &P::cNumerRejestracyjny)
      .metoda("nRodzaj", &P::nRodzaj)
      .metoda("cRodzaj", &P::cRodzaj)
      .metoda("lZakonczono", &P::lZakonczono);
});
}  // namespace
