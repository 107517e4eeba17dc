/*
 * Edits one trip in PRZEJAZ under a mileage record number, in two variants: one keeps odometer
 * readings, the other prices the distance with a per-kilometre rate. The shared base turns the
 * record number into a vehicle, its kind and driver, and handles locking and the withdrawal of a
 * row appended for a save that is then refused. A window is initialised first and given its record
 * number next, because setting the number may write into fields. On saving, the fields are
 * checked, the row is locked and written, and the odometer variant then recomputes the readings of
 * the whole record.
 */
#include "EdycjaPrzejazdu.h"

#include "StawkiKilometrowe.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/kartoteki/pola/PolaPojazdow.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
using skroty::L;

// A labelled field put in its slot.
// `napis` is the label's text when it differs from the field's caption (a label of two lines).
template <class W>
std::shared_ptr<::Pole> uloz(W& okno, int slot, Punkt poz, const char* etykieta, std::shared_ptr<::Pole> p, const char* napis = nullptr) {
  // The visible label may be shorter than the caption: `napis` is only drawn, while `p->etykieta`
  // keeps the full wording.
  Nowy<Napis>(okno.drawingArea(), poz, napis ? napis : etykieta)->create();
  p->etykieta = etykieta;
  p->create();
  okno.ustawPole(slot, p);
  return p;
}

constexpr const char* kRok = "Datę wyjazdu można wprowadzić jedynie w obecnym roku księgowym";

// A trip is never less than nothing: a trip entered by mistake is reversed by
// the list's "Storno", which keeps both rows. A reversal's own row, stored
// negative, may still be opened and saved as it is.
std::string ujemnyPrzejazd(const Liczba& odleglosc, const Liczba& zapisana) {
  // Zero passes here and is left to the required-field check. With -12.50 stored, -12.50 is
  // accepted again but -10.00 is refused; callers pass 0 as the stored value for a new trip, so no
  // negative distance gets through there.
  if (odleglosc.znak() >= 0 || odleglosc == zapisana) return "";
  return "Odległość przejazdu nie może być ujemna (podano " + odleglosc.format(2, true, ',') +
         " km). Błędnie wprowadzony przejazd cofa się przyciskiem „Storno” na liście przejazdów.";
}
}  // namespace

// ---------------------------------------------------------------- the base

EdycjaPrzejazdu::EdycjaPrzejazdu(Rozmiar r) : OknoEdycji(nullptr, r) {}

// Kind 1 gives the odometer variant; any other number, not just 2, gives the priced one.
std::shared_ptr<EdycjaPrzejazdu> EdycjaPrzejazdu::Rodzaj(int nRodzaj) {
  if (nRodzaj == 1) return std::make_shared<EdycjaPrzejazduDlaPotrzebVAT>();
  return std::make_shared<EdycjaPrzejazduOgolnego>();
}

// A negative record number asks for a read-only view: -15 moves the given work area to record 15
// and sets the preview flag. The flag is set before the base Init, so whatever that calls already
// sees it. The number is passed on with its sign.
bool EdycjaPrzejazdu::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  lPodglad_ = rekord < 0;
  if (rekord < 0 && obszar) obszar->idzDoRekordu(-rekord);
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

// Reads and sets in one: a blank argument changes nothing and returns the current number. A real
// one is trimmed, and everything derived from the previous number is reset before the look-ups, so
// an unknown record leaves no registration or driver of another vehicle behind.
const std::string& EdycjaPrzejazdu::NumerEwidencji(const std::string& x) {
  if (AllTrim(x).empty()) return cNumerEwidencji;
  cNumerEwidencji = AllTrim(x);
  cNumerRejestracyjny.clear();
  nRodzajPojazdu = 1;
  cKierowca.clear();
  {
    // Keeps the query from disturbing the work area the caller has selected.
    KontekstZbioru k;
    if (XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(cNumerEwidencji))) {
      cNumerRejestracyjny = T(FieldGet("NUMER_REJ"));
      XQLCLOSE();
    }
  }
  // A registration absent from the vehicle file leaves the defaults set above: kind 1 and no
  // driver.
  if (auto p = Pojazdy::znajdz(cNumerRejestracyjny)) {
    nRodzajPojazdu = p->rodzaj;
    cKierowca = p->kierowca;
  }
  // Called last, since the override reads the number and the driver just set.
  zmienionoNumerEwidencji();
  return cNumerEwidencji;
}

// Remembers that the row was created by this window, not opened from the list. This decides
// whether a refused save may delete it and whether the check for changes made elsewhere applies.
void EdycjaPrzejazdu::recAppend() {
  OknoEdycji::recAppend();
  dopisany_ = Rekord != 0;
}

// Always returns false, so a caller can return its result directly. A row appended for this save
// is deleted and committed before the message appears, so no half-filled trip stays in the table
// while the user reads it. A trip that existed before is left alone.
bool EdycjaPrzejazdu::odmowaZapisu(const std::string& komunikat) {
  if (WorkSpace) WorkSpace->wybierz();
  if (dopisany_ && RekordIstnieje()) {
    UsunRekord();
    DbCommit();
    // Back to the state of a new trip, so the next attempt does not refer to the deleted row.
    Rekord = 0;
    dopisany_ = false;
  }
  Niepowodzenie(komunikat);
  return false;
}

// Expects the trip's work area to be selected already. True means the row is locked and may be
// written; on false the user's save must stop, with nothing written. `slotDaty` only supplies the
// date named in the message.
bool EdycjaPrzejazdu::zablokujPrzejazd(int slotDaty) {
  if (!RECLOCK()) {
    // A row deleted elsewhere gets its own refusal, since waiting for a lock would not help. The
    // state is not asked for a row this window has just appended.
    if (auto s = dopisany_ ? StanRekordu::BezZmian : stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    return odmowaZapisu("Nie można zapisać przejazdu z dnia " + P(slotDaty)->PobierzDana().dataLub().dtoc() +
                        " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  }
  // An appended row has no earlier contents to compare, so holding the lock is enough; an existing
  // one must also pass the check for changes.
  return dopisany_ || zablokowanyBezZmian();
}

// ---------------------------------------------------------------- the VAT log

EdycjaPrzejazduDlaPotrzebVAT::EdycjaPrzejazduDlaPotrzebVAT() : EdycjaPrzejazdu({620, 310}) {}

void EdycjaPrzejazduDlaPotrzebVAT::TworzPola() {
  rozmiarPol(10);
  Kontrolka* d = drawingArea();
  KluczPowtarzalny = true;
  // An empty date here marks a trip not loaded from a record, which makes PolaWypelnione check the
  // chronology.
  dData = Data();
  // Odometer and distance fields share two decimal places and differ in the digits allowed: 7 for
  // readings, 5 for a distance.
  auto km = [d](Punkt p, int cyfry) {
    auto z = Nowy<PoleZlotowki>(d, p, Rozmiar{100, 20}, "km");
    z->Ustaw(cyfry, 2, false);
    return z;
  };
  uloz(*this, DataWyjazdu, {10, 250}, "Data wyjazdu", Nowy<PoleDaty>(d, Punkt{130, 250}))->wymagane();
  uloz(*this, CelWyjazdu, {10, 220}, "Cel wyjazdu", Nowy<PoleCeluWyjazdu>(d, Punkt{130, 220}, Rozmiar{450, 20}))->wymagane();
  uloz(*this, OpisTrasy, {10, 190}, "Opis trasy", Nowy<PoleOpisuTrasy>(d, Punkt{130, 190}, Rozmiar{450, 20}))->wymagane();
  // Second line of the label; the first is drawn by the next call through `napis`.
  Nowy<Napis>(d, Punkt{10, 155}, "na początek przejazdu")->create();
  // Disabled because the starting reading is derived, never typed: it comes from the record's
  // earlier trips or from the stored end reading less the distance.
  uloz(*this, StanLicznikaPoczatkowy, {10, 170}, "Stan licznika na początek przejazdu", km({130, 160}, 7), "Stan licznika")->disable();
  uloz(*this, Odleglosc, {10, 130}, "Odległość", km({130, 130}, 5))->wymagane();
  Nowy<Napis>(d, Punkt{10, 95}, "na koniec przejazdu")->create();
  uloz(*this, StanLicznikaKoncowy, {10, 110}, "Stan licznika na koniec przejazdu", km({130, 100}, 7), "Stan licznika")->wymagane();
  uloz(*this, Kierowca, {10, 70}, "Kierowca", Nowy<PoleTekstowe>(d, Punkt{130, 70}, Rozmiar{470, 20}, 50))->wymagane();
  uloz(*this, Uwagi, {10, 40}, "Uwagi", Nowy<PoleTekstowe>(d, Punkt{130, 40}, Rozmiar{300, 20}, 50));
  P(OpisTrasy)->ustawSlot("itemSelected", akcja([this] { ZmianaOpisuTrasy(); }));
  // Distance and end reading determine each other through the fixed starting reading, so typing
  // one rewrites the other.
  P(Odleglosc)->ustawSlot("bZmiana", akcja([this] { ZmianaOdleglosci(); }));
  P(StanLicznikaKoncowy)->ustawSlot("bZmiana", akcja([this] { ZmianaLicznikaKoncowego(); }));
}

void EdycjaPrzejazduDlaPotrzebVAT::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord != 0) WstawDane(false);
  if (podglad())
    for (int s = DataWyjazdu; s <= Uwagi; ++s)
      if (P(s)) P(s)->disable();
}

// A clone copies the trip's description and distance but starts from the latest reading of the
// record, and its end reading is computed. A stored trip shows its own readings.
void EdycjaPrzejazduDlaPotrzebVAT::WstawDane(bool klon) {
  P(DataWyjazdu)->UstawDana(FieldGet("DATA_PRZ"));
  P(CelWyjazdu)->UstawDana(Wartosc(T(FieldGet("CEL"))));
  P(OpisTrasy)->UstawDana(Wartosc(T(FieldGet("TRASA"))));
  if (klon) {
    P(StanLicznikaPoczatkowy)->UstawDana(Wartosc(LicznikPoczatkowy()));
    P(Odleglosc)->UstawDana(Wartosc(L(FieldGet("ODLEGLOSC"))));
    ZmianaOdleglosci();
  } else {
    // The starting reading is not stored: an end of 1250 with a distance of 50 gives 1200.
    P(StanLicznikaPoczatkowy)->UstawDana(Wartosc(L(FieldGet("LICZNIK_K")) - L(FieldGet("ODLEGLOSC"))));
    P(Odleglosc)->UstawDana(Wartosc(L(FieldGet("ODLEGLOSC"))));
    P(StanLicznikaKoncowy)->UstawDana(Wartosc(L(FieldGet("LICZNIK_K"))));
    // Keeps the stored date, so saving an old trip with its date unchanged does not raise the
    // chronology question. A clone leaves `dData` as it is.
    dData = FieldGet("DATA_PRZ").dataLub();
  }
  P(Kierowca)->UstawDana(Wartosc(T(FieldGet("KIEROWCA"))));
  P(Uwagi)->UstawDana(Wartosc(T(FieldGet("UWAGI"))));
}

void EdycjaPrzejazduDlaPotrzebVAT::zmienionoNumerEwidencji() {
  // A stored trip keeps its own reading and driver; only a new one takes the defaults of the
  // chosen record.
  if (Rekord != 0) return;
  P(StanLicznikaPoczatkowy)->UstawDana(Wartosc(LicznikPoczatkowy()));
  P(Kierowca)->UstawDana(Wartosc(cKierowca));
}

// The end reading of the last trip by date and then ID, or the record's opening reading when it
// has no trips. An opening of 1000 followed by ends of 1050 and 1080 gives 1080; an unknown record
// gives 0.
Liczba EdycjaPrzejazduDlaPotrzebVAT::LicznikPoczatkowy() const {
  KontekstZbioru k;
  Liczba w(0);
  if (XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(cNumerEwidencji))) {
    w = L(FieldGet("LICZNIK_S"));
    XQLCLOSE();
  }
  for (bool b = XQL("FROM PRZEJAZ WHERE NR_EW={1} ORDER BY DATA_PRZ, ID", Wartosc(cNumerEwidencji)); b; b = XQLNEXT())
    w = L(FieldGet("LICZNIK_K"));
  XQLCLOSE();
  return w;
}

// Choosing a route replaces the distance with the route's own, even one typed before, and then
// moves the end reading.
void EdycjaPrzejazduDlaPotrzebVAT::ZmianaOpisuTrasy() {
  P(Odleglosc)->UstawDana(Wartosc(PoleJako<PoleOpisuTrasy>(OpisTrasy)->nOdleglosc()));
  ZmianaOdleglosci();
}

void EdycjaPrzejazduDlaPotrzebVAT::ZmianaOdleglosci() { P(StanLicznikaKoncowy)->UstawDana(Wartosc(L(P(Odleglosc)->PobierzDana()) + L(P(StanLicznikaPoczatkowy)->PobierzDana()))); }

// With a start of 1200, an end of 1250 gives 50. An end below the start gives a negative distance,
// which PolaWypelnione refuses for a new trip.
void EdycjaPrzejazduDlaPotrzebVAT::ZmianaLicznikaKoncowego() {
  P(Odleglosc)->UstawDana(Wartosc(L(P(StanLicznikaKoncowy)->PobierzDana()) - L(P(StanLicznikaPoczatkowy)->PobierzDana())));
}

// Compares the fields with the stored row, so the trip's work area must be selected first. A new
// trip always counts as changed. The starting reading is left out because it follows from the two
// values that are compared.
bool EdycjaPrzejazduDlaPotrzebVAT::SaZmiany() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord == 0) return true;
  return P(DataWyjazdu)->PobierzDana().dataLub() != FieldGet("DATA_PRZ").dataLub() || T(P(CelWyjazdu)->PobierzDana()) != T(FieldGet("CEL")) ||
         T(P(OpisTrasy)->PobierzDana()) != T(FieldGet("TRASA")) || T(P(Kierowca)->PobierzDana()) != T(FieldGet("KIEROWCA")) ||
         T(P(Uwagi)->PobierzDana()) != T(FieldGet("UWAGI")) || L(P(Odleglosc)->PobierzDana()) != L(FieldGet("ODLEGLOSC")) ||
         L(P(StanLicznikaKoncowy)->PobierzDana()) != L(FieldGet("LICZNIK_K"));
}

bool EdycjaPrzejazduDlaPotrzebVAT::PolaWypelnione() {
  if (podglad()) return true;
  const Data data = P(DataWyjazdu)->PobierzDana().dataLub();
  // An empty date counts as year 0, so it is refused with the same message as a date outside the
  // accounting year.
  if ((data.pusta() ? 0 : data.rok()) != RokKsiegowy()) {
    NieprawidlowePole(kRok, DataWyjazdu);
    return false;
  }
  // Asked only for a new trip or a changed date. The limit is the later of the record's own start
  // date and the latest trip date found.
  if (dData.pusta() || data != dData) {
    Data najpozniej;
    {
      KontekstZbioru k;
      if (XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(cNumerEwidencji))) {
        najpozniej = FieldGet("DATA_S").dataLub();
        XQLCLOSE();
      }
      for (bool b = XQL("FROM PRZEJAZ WHERE NR_EW={1}", Wartosc(cNumerEwidencji)); b; b = XQLNEXT()) {
        Data d = FieldGet("DATA_PRZ").dataLub();
        if (d > najpozniej) najpozniej = d;
      }
      XQLCLOSE();
    }
    // A recommendation, not a ban. With a latest entry of 10 March and a date of 5 March, "yes"
    // puts 10 March in the field and keeps the window open; "no" goes on with 5 March.
    if (data < najpozniej &&
        Pytanie("Wpisy do ewidencji przebiegów należy wprowadzać chronologicznie.\r\n\r\nZalecane jest wprowadzenie zapisu w dacie nie "
                "wcześniejszej niż " +
                najpozniej.dtoc() + "\r\n\r\nCzy chcesz poprawić datę?")) {
      P(DataWyjazdu)->UstawDana(Wartosc(najpozniej));
      P(DataWyjazdu)->setInputFocus();
      return false;
    }
  }
  struct Wymagane {
    int slot;
    const char* komunikat;
  };
  // The stored distance below is read from the current work area, so the trip's own must be
  // selected.
  if (WorkSpace) WorkSpace->wybierz();
  const Liczba odleglosc = L(P(Odleglosc)->PobierzDana());
  if (std::string b = ujemnyPrzejazd(odleglosc, Rekord > 0 ? L(FieldGet("ODLEGLOSC")) : Liczba(0)); !b.empty()) {
    NieprawidlowePole(b, Odleglosc);
    return false;
  }
  const Wymagane wymagane[] = {{CelWyjazdu, "Pole celu podróży nie zostało wypełnione"},
                               {OpisTrasy, "Pole trasy nie zostało wypełnione"},
                               {Odleglosc, "Pole odległości nie zostało wypełnione"},
                               {StanLicznikaKoncowy, "Pole stanu licznika nie zostało wypełnione"},
                               {Kierowca, "Pole kierowcy nie zostało wypełnione"}};
  for (const auto& w : wymagane) {
    const Wartosc v = P(w.slot)->PobierzDana();
    // Text must not be blank and numbers must not be zero. A stored negative reversal passes, as
    // its distance is not zero.
    if (v.jestTekst() ? T(v).empty() : L(v).zero()) {
      NieprawidlowePole(w.komunikat, w.slot);
      return false;
    }
  }
  return true;
}

bool EdycjaPrzejazduDlaPotrzebVAT::ZapiszZmiany() {
  if (podglad()) return true;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // Nothing is written before the lock is held; on refusal the user has already been told.
    if (!zablokujPrzejazd(DataWyjazdu)) return false;
    FieldPut("NR_EW", Wartosc(cNumerEwidencji));
    FieldPut("CEL", Wartosc(T(P(CelWyjazdu)->PobierzDana())));
    FieldPut("TRASA", Wartosc(T(P(OpisTrasy)->PobierzDana())));
    FieldPut("KIEROWCA", Wartosc(T(P(Kierowca)->PobierzDana())));
    FieldPut("UWAGI", Wartosc(T(P(Uwagi)->PobierzDana())));
    FieldPut("DATA_PRZ", P(DataWyjazdu)->PobierzDana());
    FieldPut("ODLEGLOSC", Wartosc(L(P(Odleglosc)->PobierzDana())));
    FieldPut("LICZNIK_K", Wartosc(L(P(StanLicznikaKoncowy)->PobierzDana())));
    RECUNLOCK();
    DbCommit();
    // The row is now a real trip: a later refused save must not delete it.
    dopisany_ = false;
  }
  // Runs after the unlock, because it locks the rows it corrects itself. An edited distance shifts
  // the readings of the trips that follow. Its result does not change the answer here, since the
  // trip is already stored.
  przelicz(cNumerEwidencji);
  return true;
}

// Rebuilds the end readings as a running sum from the record's opening reading. With an opening of
// 1000 and distances of 60 and 30, the rows get 1060 and 1090. Returns false when some row could
// not be locked, after naming the first such trip by date.
bool EdycjaPrzejazduDlaPotrzebVAT::przelicz(const std::string& cNumerEwidencji) {
  const std::string nr = AllTrim(cNumerEwidencji);
  KontekstZbioru k;
  auto czekaj = std::make_shared<OknoOczekiwania>(nullptr, "Trwa przeliczanie ewidencji przebiegu pojazdu");
  czekaj->create();
  Liczba biezacy(0);
  if (XQL("FROM PRZEJAZEW WHERE NR_EW={1}", Wartosc(nr))) {
    biezacy = L(FieldGet("LICZNIK_S"));
    XQLCLOSE();
  }
  std::string zajety;
  OTWORZZBIOR("PRZEJAZ");
  // The running sum depends on the order of the rows, so this index decides which reading each
  // trip receives.
  OrdSetFocus(1);
  for (DbGoTop(); !Eof(); DbSkip()) {
    if (T(FieldGet("NR_EW")) != nr) continue;
    // Added before the lock is tried, so a trip that cannot be corrected still counts towards the
    // readings after it.
    biezacy += L(FieldGet("ODLEGLOSC"));
    // Rows already right to two places are neither locked nor written, so only real corrections
    // can meet another workstation's lock.
    if (Zaokraglij(biezacy, 2) == Zaokraglij(L(FieldGet("LICZNIK_K")), 2)) continue;
    // The wait is bounded: a trip held elsewhere is named, the others still follow.
    if (!FORCERECLOCK()) {
      if (zajety.empty()) zajety = FieldGet("DATA_PRZ").dataLub().dtoc();
      continue;
    }
    FieldPut("LICZNIK_K", Wartosc(biezacy));
    RECUNLOCK();
  }
  DbCommit();
  ZamknijZbior();
  czekaj->destroy();
  if (!zajety.empty())
    Niepowodzenie("Nie przeliczono stanów licznika ewidencji przebiegu nr " + nr + ": przejazd z dnia " + zajety +
                  " jest używany na innym stanowisku. Zapisz ponownie nagłówek ewidencji, gdy stanowisko go zwolni.");
  return zajety.empty();
}

// ---------------------------------------------------------------- the general entry

EdycjaPrzejazduOgolnego::EdycjaPrzejazduOgolnego() : EdycjaPrzejazdu({620, 250}) {}

// The company's places of trip values; two, as the złoty has.
int EdycjaPrzejazduOgolnego::miejsca() { return 2; }

void EdycjaPrzejazduOgolnego::TworzPola() {
  rozmiarPol(8);
  Kontrolka* d = drawingArea();
  KluczPowtarzalny = true;
  uloz(*this, DataWyjazdu, {10, 190}, "Data wyjazdu", Nowy<PoleDaty>(d, Punkt{100, 190}))->wymagane();
  // The preview uses plain text fields, with no route or purpose list behind them. Code that needs
  // the route's distance must therefore obtain the field as PoleOpisuTrasy.
  if (podglad()) {
    uloz(*this, CelWyjazdu, {10, 160}, "Cel wyjazdu", Nowy<PoleTekstowe>(d, Punkt{100, 160}, Rozmiar{480, 20}, 100));
    uloz(*this, OpisTrasy, {10, 130}, "Opis trasy", Nowy<PoleTekstowe>(d, Punkt{100, 130}, Rozmiar{480, 20}, 100));
  } else {
    uloz(*this, CelWyjazdu, {10, 160}, "Cel wyjazdu", Nowy<PoleCeluWyjazdu>(d, Punkt{100, 160}, Rozmiar{480, 20}))->wymagane();
    uloz(*this, OpisTrasy, {10, 130}, "Opis trasy", Nowy<PoleOpisuTrasy>(d, Punkt{100, 130}, Rozmiar{480, 20}))->wymagane();
  }
  auto odl = Nowy<PoleZlotowki>(d, Punkt{100, 100}, Rozmiar{100, 20}, "km");
  odl->Ustaw(5, 2, false);
  uloz(*this, Odleglosc, {10, 100}, "Odległość", odl);
  auto wart = Nowy<PoleZlotowki>(d, Punkt{100, 70}, Rozmiar{100, 20});
  wart->Ustaw(9, miejsca(), true);
  uloz(*this, WartoscPrzejazdu, {10, 70}, "Wartość", wart);
  uloz(*this, Uwagi, {10, 40}, "Uwagi", Nowy<PoleTekstowe>(d, Punkt{100, 40}, Rozmiar{300, 20}, 50));
  // The preview ends here: it has neither the calculation button nor handlers that could replace
  // the stored value.
  if (podglad()) return;
  wylaczPrzyciskiPoruszania();
  auto oblicz = Nowy<PrzyciskZIkona>(d, Punkt{155, 10}, Rozmiar{100, 25}, "Oblicz", Wartosc(ikony::Oblicz));
  oblicz->helpLink = Wartosc(kPomocOblicz);
  oblicz->ustawSlot("activate", akcja([this] { Oblicz(); }));
  oblicz->create();
  // The distance is set first because Oblicz reads it from the field.
  P(OpisTrasy)->ustawSlot("itemSelected", akcja([this] {
                    P(Odleglosc)->UstawDana(Wartosc(PoleJako<PoleOpisuTrasy>(OpisTrasy)->nOdleglosc()));
                    Oblicz();
                  }));
  P(OpisTrasy)->ustawSlot("killInputFocus", akcja([this] { Oblicz(); }));
  // A distance typed changes what the trip is worth.
  P(Odleglosc)->ustawSlot("bZmiana", akcja([this] { Oblicz(); }));
}

void EdycjaPrzejazduOgolnego::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  // The preview is tested before the record number, so it loads its row whatever the number's
  // sign.
  if (podglad()) {
    WstawDane(false);
    for (int s = DataWyjazdu; s <= Uwagi; ++s)
      if (P(s)) P(s)->disable();
  } else if (Rekord > 0) {
    WstawDane(false);
  }
  // Makes room for the "Oblicz" button, which spans 155 to 255; the window's own two buttons move
  // to 265 and 375.
  if (Przyciski.size() >= 2) {
    Przyciski[0]->setPos({265, 10});
    Przyciski[1]->setPos({375, 10});
  }
}

// The clone flag has no effect: this variant has no readings to derive, so a copy takes the same
// values as the stored trip, date and value included.
void EdycjaPrzejazduOgolnego::WstawDane(bool) {
  P(DataWyjazdu)->UstawDana(FieldGet("DATA_PRZ"));
  P(CelWyjazdu)->UstawDana(Wartosc(T(FieldGet("CEL"))));
  P(OpisTrasy)->UstawDana(Wartosc(T(FieldGet("TRASA"))));
  P(Odleglosc)->UstawDana(Wartosc(L(FieldGet("ODLEGLOSC"))));
  P(WartoscPrzejazdu)->UstawDana(Wartosc(L(FieldGet("WARTOSC"))));
  P(Uwagi)->UstawDana(Wartosc(T(FieldGet("UWAGI"))));
}

// On failure the user is told and `stawki` holds four zeros, so a caller that ignores the result
// still works with defined numbers.
bool EdycjaPrzejazduOgolnego::PobierzStawki(const Data& dzien, std::array<Liczba, 4>& stawki) {
  stawki.fill(Liczba(0));
  auto s = StawkiKilometrowe::naDzien(dzien);
  if (!s) {
    Niepowodzenie("Brak wprowadzonych stawek obejmujących tę datę.");
    return false;
  }
  stawki = *s;
  return true;
}

namespace {
std::string bledRodzaju(const EdycjaPrzejazdu& e) {
  return "Pojazd " + e.cNumerRejestracyjny + " ma w kartotece pojazdów nieprawidłowy rodzaj (" + std::to_string(e.nRodzajPojazdu) +
         "). Popraw kartę pojazdu (rodzaje 1–4), aby wycenić przejazd.";
}
}  // namespace

// Value = distance × the rate for the vehicle's kind, rounded to miejsca() places. Kind 2 uses
// index 1: 100 km at a rate of 0.50 would give 50.00. When the day has no rates the value becomes
// 0, and `zglosBrakStawek` decides whether the user is told.
void EdycjaPrzejazduOgolnego::Oblicz(bool zglosBrakStawek) {
  const Data dzien = P(DataWyjazdu)->PobierzDana().dataLub();
  // Without a day there is no rate to look up; the value waits for the date.
  if (dzien.pusta() || nRodzajPojazdu == 0) return;
  // Must precede the indexing below, which takes the kind less one as a position among four rates.
  if (!Pojazdy::poprawnyRodzaj(nRodzajPojazdu)) {
    Niepowodzenie(bledRodzaju(*this));
    return;
  }
  std::array<Liczba, 4> stawki;
  if (zglosBrakStawek) PobierzStawki(dzien, stawki);
  else stawki = StawkiKilometrowe::naDzien(dzien).value_or(std::array<Liczba, 4>{});
  P(WartoscPrzejazdu)->UstawDana(Wartosc(Zaokraglij(L(P(Odleglosc)->PobierzDana()) * stawki[static_cast<size_t>(nRodzajPojazdu - 1)], miejsca())));
}

// The value is compared as well, because it can be typed independently of the distance. The rate
// is not a field of the window and takes no part.
bool EdycjaPrzejazduOgolnego::SaZmiany() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord == 0) return true;
  return P(DataWyjazdu)->PobierzDana().dataLub() != FieldGet("DATA_PRZ").dataLub() || T(P(CelWyjazdu)->PobierzDana()) != T(FieldGet("CEL")) ||
         T(P(OpisTrasy)->PobierzDana()) != T(FieldGet("TRASA")) || T(P(Uwagi)->PobierzDana()) != T(FieldGet("UWAGI")) ||
         L(P(Odleglosc)->PobierzDana()) != L(FieldGet("ODLEGLOSC")) || L(P(WartoscPrzejazdu)->PobierzDana()) != L(FieldGet("WARTOSC"));
}

bool EdycjaPrzejazduOgolnego::PolaWypelnione() {
  if (podglad()) return true;
  // The year test also catches an empty date, which counts as year 0.
  const Data data = P(DataWyjazdu)->PobierzDana().dataLub();
  if ((data.pusta() ? 0 : data.rok()) != RokKsiegowy()) {
    NieprawidlowePole(kRok, DataWyjazdu);
    return false;
  }
  if (T(P(CelWyjazdu)->PobierzDana()).empty()) {
    NieprawidlowePole("Pole celu podróży nie zostało wypełnione", CelWyjazdu);
    return false;
  }
  if (T(P(OpisTrasy)->PobierzDana()).empty()) {
    NieprawidlowePole("Pole trasy nie zostało wypełnione", OpisTrasy);
    return false;
  }
  if (WorkSpace) WorkSpace->wybierz();
  const Liczba odleglosc = L(P(Odleglosc)->PobierzDana());
  if (std::string b = ujemnyPrzejazd(odleglosc, Rekord > 0 ? L(FieldGet("ODLEGLOSC")) : Liczba(0)); !b.empty()) {
    NieprawidlowePole(b, Odleglosc);
    return false;
  }
  // The kind picks the rate column: any other kind has no rate to store.
  if (!Pojazdy::poprawnyRodzaj(nRodzajPojazdu)) {
    NieprawidlowePole(bledRodzaju(*this), WartoscPrzejazdu);
    return false;
  }
  return true;
}

// A value already present is kept, even if it differs from distance × rate; only a zero one is
// computed here. The rate for the trip's day is stored beside it. Relies on PolaWypelnione having
// accepted the vehicle's kind, which selects the rate.
bool EdycjaPrzejazduOgolnego::ZapiszZmiany() {
  if (podglad()) return true;
  KontekstZbioru k;
  WorkSpace->wybierz();
  std::array<Liczba, 4> stawki;
  // Reports missing rates itself, which is why Oblicz is called below with false: the user would
  // otherwise see the same message twice.
  PobierzStawki(P(DataWyjazdu)->PobierzDana().dataLub(), stawki);
  if (L(P(WartoscPrzejazdu)->PobierzDana()).zero() && PoleJako<PoleOpisuTrasy>(OpisTrasy)) {
    // A distance typed is kept; only an empty one takes the route card's.
    if (L(P(Odleglosc)->PobierzDana()).zero()) P(Odleglosc)->UstawDana(Wartosc(PoleJako<PoleOpisuTrasy>(OpisTrasy)->nOdleglosc()));
    Oblicz(false);
  }
  // Selected again because the lock and the writes below act on the current work area, and the
  // look-ups above come in between.
  WorkSpace->wybierz();
  if (!zablokujPrzejazd(DataWyjazdu)) return false;
  FieldPut("NR_EW", Wartosc(cNumerEwidencji));
  FieldPut("DATA_PRZ", P(DataWyjazdu)->PobierzDana());
  FieldPut("CEL", Wartosc(T(P(CelWyjazdu)->PobierzDana())));
  FieldPut("TRASA", Wartosc(T(P(OpisTrasy)->PobierzDana())));
  FieldPut("ODLEGLOSC", Wartosc(L(P(Odleglosc)->PobierzDana())));
  FieldPut("WARTOSC", Wartosc(L(P(WartoscPrzejazdu)->PobierzDana())));
  FieldPut("STAWKA", Wartosc(stawki[static_cast<size_t>(nRodzajPojazdu - 1)]));
  FieldPut("UWAGI", Wartosc(T(P(Uwagi)->PobierzDana())));
  RECUNLOCK();
  DbCommit();
  // From here on the row belongs to the log and a later refusal must not remove it.
  dopisany_ = false;
  return true;
}

namespace {
// The factory by name: EdycjaPrzejazdu():Rodzaj(n) answers the editor's class.
Rejestracja<EdycjaPrzejazdu> rBaza("EdycjaPrzejazdu", "OknoEdycji", "Ksiegi", [](Definicja<EdycjaPrzejazdu>& d) {
  // Called by name, this answers the class itself, so the caller still constructs the window; the
  // C++ Rodzaj returns a finished object. Both must choose the same variant for a given kind.
  d.metodaKlasy("Rodzaj", +[](int rodzaj) -> Klasa& {
     return KlasaONazwie(rodzaj == 1 ? "EdycjaPrzejazduDlaPotrzebVAT" : "EdycjaPrzejazduOgolnego");
   }).metodaKlasy("INITCLASS", odpowiadaSoba);
});

template <class E>
void rejestrujEdycje(Definicja<E>& d) {
  // new(title, work area, record[, mileage record number]); a record counts only in the area given.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<E>();
     ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
     // Without a work area the record becomes 0, a new trip, whatever number was passed.
     o->Init(arg(a, 0).tekstLub("Nowy przejazd"), obszar, obszar ? arg(a, 2).calkowitaLub(0) : 0);
     // Comes after Init, because for a new trip the odometer variant writes the starting reading
     // and the driver straight into its fields.
     if (arg(a, 3).jestTekst()) o->NumerEwidencji(arg(a, 3).tekst());
     return o;
   })
      // Read without an argument, set with one.
      .metoda("NumerEwidencji", [](E& o, Argumenty a) { return Wartosc(arg(a, 0).jestTekst() ? o.NumerEwidencji(arg(a, 0).tekst()) : o.NumerEwidencji()); })
      .metoda("WstawDane", &E::WstawDane);
}
Rejestracja<EdycjaPrzejazduDlaPotrzebVAT> rVat("EdycjaPrzejazduDlaPotrzebVAT", "EdycjaPrzejazdu", "Ksiegi",
                                               [](Definicja<EdycjaPrzejazduDlaPotrzebVAT>& d) {
  rejestrujEdycje(d);
  // Registered on the class, so the readings of a record can be recomputed without opening an edit
  // window.
  d.metodaKlasy("przelicz", &EdycjaPrzejazduDlaPotrzebVAT::przelicz);
});
Rejestracja<EdycjaPrzejazduOgolnego> rOgolny("EdycjaPrzejazduOgolnego", "EdycjaPrzejazdu", "Ksiegi", [](Definicja<EdycjaPrzejazduOgolnego>& d) {
  rejestrujEdycje(d);
  // Called without an argument, it reports missing rates, just as the button does.
  d.metoda("Oblicz", &EdycjaPrzejazduOgolnego::Oblicz, domyslnie(true));
});
}  // namespace
