// The list of accounting notes and their posting through the entry editor.
#include "NotyKsiegowe.h"
#include "DokumentZPozycjami.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
using skroty::L;
// Builds the number from whichever record is current in the selected work area, so a caller
// selects and positions that area first. The year comes from RokKsiegowy(), not from the record.
std::string numerRekordu() {
  return FunkcjeKsiegowe::pelenNumerNotyKsiegowej(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0));
}
}  // namespace

// ---------------------------------------------------------------- posting

std::optional<Liczba> WartoscNotyWZlotych(const Liczba& razem, const std::string& waluta, const Liczba& kurs, const std::string& numer) {
  // The rate plays no part for a domestic note: the total is only rounded, so 123.456 becomes
  // 123.46.
  if (!Waluta::obca(waluta)) return Zaokraglij(razem, 2);
  // A foreign amount is never taken for złoty.
  if (kurs <= Liczba(0)) {
    Niepowodzenie("Nota księgowa " + numer + " jest w walucie " + AllTrim(waluta) +
                  " bez kursu – jej wartości nie można przeliczyć na złote. Wpisz kurs w nocie i zaksięguj ją ponownie.");
    // An empty result means the user has already been told why; ksieguj then stops before it
    // builds an entry window.
    return std::nullopt;
  }
  // Conversion comes first and rounding last, so the result has two decimals whatever the
  // precision of the rate.
  return Zaokraglij(Kursy::przelicz(razem, kurs, waluta), 2);
}

// Works from the note's key, not from the list's current record, because it runs when the entry is
// saved and the list may have moved on. By then the entry exists, so both messages say that the
// document was saved and only the note's mark is missing.
bool ZaznaczNoteKsiegowaZaksiegowana(int rok, int miesiac, int numer) {
  const std::string nr = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer);
  return ZaznaczNaglowekZaksiegowany(
      "NKS", rok, miesiac, numer, "Dokument został zapisany, ale noty księgowej " + nr + " już nie ma – nie oznaczono jej jako zaksięgowanej.",
      "Dokument został zapisany, ale noty księgowej " + nr +
          " nie oznaczono jako zaksięgowanej – rekord jest używany na innym stanowisku. Zmień jej stan na liście not księgowych.");
}

// ---------------------------------------------------------------- list

PlanNotKsiegowych::PlanNotKsiegowych(Kontrolka* wlasciciel) : PlanPodwojny(wlasciciel) {}

bool PlanNotKsiegowych::init() {
  // Everything below dereferences the browse and the toolbar, so a failed Init has to end the
  // method here.
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("NKS"))) return false;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  // The column blocks capture nothing: they read the fields of the record that is current when
  // they are evaluated.
  p.addColumn(blok([] { return Wartosc(numerRekordu()); }), 10, "Numer", "C");
  p.addColumn(blok([] { return FieldGet("DATA"); }), 10, "Data", "D");
  p.addColumn(blok([] { return Wartosc(T(FieldGet("NAZWA_SKR"))); }), 25, "Kontrahent", "C");
  // Each note in its own currency: the footer adds the amounts as they stand.
  p.addColumn(blok([] { return Wartosc(FieldGet("NOTA").logicznaLub(false) ? L(FieldGet("RAZEM")) : Liczba(0).zeSkala(2)); }), 14,
              "Wartość\ruznaniowa", "Z")
      ->kolumnaSumowana = true;
  // Complements the column before it: one shows RAZEM and the other 0.00, chosen by NOTA. A total
  // of 250.00 with NOTA true gives 250.00 and 0.00, with NOTA false 0.00 and 250.00. A missing
  // NOTA counts as false, which keeps the two footer sums apart.
  p.addColumn(blok([] { return Wartosc(FieldGet("NOTA").logicznaLub(false) ? Liczba(0).zeSkala(2) : L(FieldGet("RAZEM"))); }), 14,
              "Wartość\robciążeniowa", "Z")
      ->kolumnaSumowana = true;
  // The currency code is text; read as a number it would show nothing.
  p.addColumn(blok([] { return Wartosc(T(FieldGet("WALUTA"))); }), 3, "Waluta", "C");
  // Any STAN other than 0 shows as posted, the same test by which edytuj refuses a note.
  p.addColumn(blok([] { return Wartosc(FieldGet("STAN").calkowitaLub(0) == 0 ? "Nie" : "Tak"); }), 10, "Nota\rzaksięgowana", "C");
  p.toggleFooter();
  // Choosing a row takes the same path as the Edytuj button, including its refusal of posted
  // notes.
  p.ustawSlot("itemSelected", zdarzenie("Noty księgowe: wybór", [this] { edytuj(); }));

  oPozycje = std::make_shared<PasywnaPrzegladarkaNotKsiegowych>(drawingArea(), Punkt{5, 100});
  oPozycje->nazwa = "Pozycje";
  utworzZakladke(drawingArea(), oPozycje);

  auto& r = *Ramka_;
  // Adds a button and names its event after the trimmed caption. The shortcut goes to the button
  // added last, so it must be set straight after dodaj; 0 means no shortcut.
  auto przycisk = [&](const char* napis, int ikona, int pomoc, std::function<void()> f, int skrot) {
    r.dodaj(napis, Wartosc(ikona), Wartosc(pomoc), zdarzenie(std::string("Noty księgowe: ") + AllTrim(napis), std::move(f)));
    if (skrot) r.skrotKlawiszowyOstatniego(skrot);
  };
  przycisk("Nowa", ikony::Nowy, kPomocNowa, [this] { nowy(); }, klawisz::F(2));
  przycisk("Klonuj", ikony::Klonuj, kPomocKlonuj, [this] { klonuj(); }, klawisz::F(3));
  przycisk("Edytuj", ikony::Edytuj, kPomocEdytuj, [this] { edytuj(); }, klawisz::F(4));
  przycisk("Księguj", ikony::Ksieguj, kPomocKsieguj, [this] { ksieguj(); }, 0);
  przycisk("Drukuj", ikony::Drukuj, kPomocDrukuj, [this] { drukujNote(); }, klawisz::F(5));
  // The leading spaces belong to the caption only; AllTrim drops them from the event name.
  przycisk("     Zmień stan ks", ikony::ZmienStan, kPomocZmienStanKs, [this] { zmienStanKsiegowania(); }, 0);
  przycisk("Usuń", ikony::Usun, kPomocUsun, [this] { usun(); }, klawisz::F(8));
  r.rozmiesc(4);
  show();
  p.skoczNaKoniec();
  // Runs after the jump to the end, so that the item grid shows the note the list has landed on.
  aktualizujPrzegladarkeDodatkowa();
  return true;
}

// Shared by every path that opens a window. okno keeps just the latest one, while okna_ collects
// them all so that destroy can cancel them; the list is also set to refresh when the window
// closes.
void PlanNotKsiegowych::otwarto(const std::shared_ptr<OknoEdycji>& o) {
  okno = o;
  okna_.dodaj(o);
  OdswiezPoZamknieciu(*this, *o);
}

void PlanNotKsiegowych::destroy() {
  // The edit windows were given a raw pointer to this list's browse, so they are cancelled before
  // the base class takes the list down.
  okna_.anulujWszystkie();
  okno.reset();
  PlanPodwojny::destroy();
}

// Brings the item grid in line with the list's current note. The early return covers calls made
// before init has created the grid or opened the area.
void PlanNotKsiegowych::aktualizujPrzegladarkeDodatkowa() {
  if (!oPozycje || !WorkSpace) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) {
    // With no current note the grid gets one blank row, not an empty array.
    oPozycje->aArray = Wartosc::tablica({PasywnaPrzegladarkaNotKsiegowych::pustyWiersz()});
    oPozycje->refreshAll();
    return;
  }
  oPozycje->aktualizuj(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0));
}

void PlanNotKsiegowych::nowy() {
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  // Record number 0 marks a note with no record yet, where edytuj passes recNo(). There is no eof
  // check, so this also works on an empty list.
  o->Init(EdycjaNotyKsiegowej::kTytulNowej, WorkSpace, 0, Przegladarka_.get());
  otwarto(o);
}

void PlanNotKsiegowych::edytuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) != 0) {
    Niepowodzenie("Nie można edytować zaksięgowanej noty");
    return;
  }
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  o->Init(EdycjaNotyKsiegowej::kTytulEdycji, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  otwarto(o);
}

void PlanNotKsiegowych::klonuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // Remembered before Init, since the area is repositioned to this record afterwards.
  const long zrodlo = WorkSpace->recNo();
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  if (!o->Init(EdycjaNotyKsiegowej::kTytulKlonu, WorkSpace, 0, Przegladarka_.get())) return;
  WorkSpace->wybierz();
  // The order matters: the area must stand on the source note when wstawDane runs, and
  // kolejnyWolny follows so that its number is the one that stays.
  WorkSpace->idzDoRekordu(zrodlo);
  o->wstawDane();
  o->kolejnyWolny();
  otwarto(o);
}

void PlanNotKsiegowych::ksieguj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) == 1) {
    Powiadomienie("Nie można zaksięgować noty księgowej, która jest już zaksięgowana");
    return;
  }
  // The note's identity is taken now: the block marks this one, whatever the list shows when the entry is saved.
  const int rok = RokKsiegowy(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  const std::string nr = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer);
  // The amount is settled before any window is created, so a foreign note without a rate leaves
  // nothing to clean up.
  auto kwota = WartoscNotyWZlotych(L(FieldGet("RAZEM")), T(FieldGet("WALUTA")), L(FieldGet("KURS")), nr);
  if (!kwota) return;
  // One date, the note's own, serves as the entry's date, the date of the economic event and the
  // posting date.
  const Data data = FieldGet("DATA").dataLub();
  const std::string kontrahent = T(FieldGet("NAZWA_SKR"));
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Księgowanie noty księgowej", nullptr, 0, nullptr, data);
  e->ustawKontrahenta(Wartosc(kontrahent));
  e->ustawNumerDokumentu("Nota księgowa nr " + nr);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->WlaczeniePol();
  e->ustawKwote(*kwota);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  // The key is captured by value because ksieguj has long returned when the block runs.
  e->bNaOk = UtworzBlok([rok, miesiac, numer](Argumenty) {
    WykonajZdarzenie("Nota księgowa: zaksięgowana", [&] { ZaznaczNoteKsiegowaZaksiegowana(rok, miesiac, numer); });
    return Wartosc();
  });
  e->show();
  otwarto(e);
}

void PlanNotKsiegowych::zmienStanKsiegowania(bool pytaj) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // The list is redrawn only when the state change reports success; pytaj is passed on unchanged.
  if (ZmienStanKsiegowaniaNaglowka("noty księgowej", numerRekordu(), pytaj) && Przegladarka_) Przegladarka_->refreshAll();
}

// Hands over the list itself, not the note's data. The list offers that data by name through
// naglowekWydruku and pozycjeWydruku, registered below.
void PlanNotKsiegowych::drukujNote() { DRUKUJNOTEKSIEGOWA(Wartosc(self())); }

void PlanNotKsiegowych::usun() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // The key is read before the question, so the deletion concerns the note the user was asked
  // about.
  const int miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć notę księgową numer " + std::to_string(numer) + "?")) return;
  // Selected again because numerRekordu in the next call reads the current area, which may have
  // changed while the question was open.
  WorkSpace->wybierz();
  UsunNaglowekZPozycjami("NKST", RokKsiegowy(), miesiac, numer, "noty księgowej", numerRekordu());
  if (Przegladarka_) Przegladarka_->refreshAll();
  // The item grid still holds the deleted note's rows, so it is reloaded for whichever record is
  // now current.
  aktualizujPrzegladarkeDodatkowa();
}

// ---------------------------------------------------------------- by name

namespace {
const char* const kModul = "Ksiegi";

// The printout's data of the list's current note, read from its record.
Wartosc wydrukNoty(PlanNotKsiegowych& l, bool pozycje) {
  KontekstZbioru k;
  l.WorkSpace->wybierz();
  // With no current note the result is an empty value, not an empty array.
  if (l.WorkSpace->eof()) return Wartosc();
  const int miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (pozycje) {
    Wartosc p = Wartosc::nowaTablica();
    const Wartosc linie = PasywnaPrzegladarkaNotKsiegowych::odczytaj(RokKsiegowy(), miesiac, numer);
    // Each printed row swaps the second and third elements: a row {a, b, c} is passed on as {a, c,
    // b}. Indexes count from 1.
    for (const auto& w : linie.tablica())
      p.tablica().push_back(Wartosc::tablica({w[1], w[3], w[2]}));
    return p;
  }
  const bool uznaniowa = FieldGet("NOTA").logicznaLub(false);
  // The values have no keys, so position is their only identity: the number is first, the total
  // tenth and the parties eleventh. Inserting one in the middle shifts the rest for whoever reads
  // them.
  return Wartosc::tablica({Wartosc(numerRekordu()), Wartosc(uznaniowa ? "Nota uznaniowa" : "Nota obciążeniowa"), FieldGet("DATA"),
                           FieldGet("TERMIN_P"), Wartosc(T(FieldGet("NAZWA_SKR"))), Wartosc(T(FieldGet("KONTO"))), Wartosc(T(FieldGet("WALUTA"))),
                           Wartosc(L(FieldGet("KURS"))), Wartosc(T(FieldGet("UWAGI"))), Wartosc(L(FieldGet("RAZEM"))),
                           StronyNotyKsiegowej(T(FieldGet("NAZWA_SKR")))});
}

// These namespace-scope objects register the classes during static initialisation. The strings are
// the names callers use, so renaming a C++ method must leave its string alone.
Rejestracja<EdycjaNotyKsiegowej> rEdycja("EdycjaNotyKsiegowej", "OknoEdycji", kModul, [](Definicja<EdycjaNotyKsiegowej>& d) {
  using O = EdycjaNotyKsiegowej;
  d.konstruktor([](Argumenty a) { return NowaEdycja<O>(a); })
      .metoda("wstawDane", &O::wstawDane)
      .metoda("kolejnyWolny", &O::kolejnyWolny)
      .metoda("ObliczRazem", &O::ObliczRazem)
      .metoda("zmianaWaluty", &O::zmianaWaluty, odpowiadaSoba)
      .metoda("zmianaKursu", &O::zmianaKursu)
      .metoda("zmianaTypu", &O::zmianaTypu, odpowiadaSoba)
      .metoda("naglowekWydruku", &O::naglowekWydruku)
      .metoda("pozycjeWydruku", &O::pozycjeWydruku);
});
Rejestracja<PlanNotKsiegowych> rPlanNotKsiegowych("PlanNotKsiegowych", "PlanPodwojny", kModul, [](Definicja<PlanNotKsiegowych>& d) {
  using P = PlanNotKsiegowych;
  // The two printout methods share wydrukNoty and differ only in the flag, and
  // zmienStanKsiegowania takes true when its argument is omitted.
  d.konstruktor(NowyPoInit<P>)
      .metoda("nowy", &P::nowy)
      .metoda("edytuj", &P::edytuj)
      .metoda("klonuj", &P::klonuj)
      .metoda("ksieguj", &P::ksieguj, odpowiadaSoba)
      .metoda("drukuj", &P::drukujNote, odpowiadaSoba)
      .metoda("usun", &P::usun)
      .metoda("zmienStanKsiegowania", &P::zmienStanKsiegowania, domyslnie(true), odpowiadaSoba)
      .metoda("naglowekWydruku", [](P& l, Argumenty) { return wydrukNoty(l, false); })
      .metoda("pozycjeWydruku", [](P& l, Argumenty) { return wydrukNoty(l, true); });
});
Rejestracja<PasywnaPrzegladarkaNotKsiegowych> rPasywna("PasywnaPrzegladarkaNotKsiegowych", "Przegladarka", kModul,
                                                       [](Definicja<PasywnaPrzegladarkaNotKsiegowych>& d) {
  using P = PasywnaPrzegladarkaNotKsiegowych;
  d.konstruktor([](Argumenty a) { return utworz<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); })
      // Without a year, the accounting year's note.
      .metoda("aktualizuj", [](P& p, Argumenty a) {
        // A missing month or number becomes 0; only the year has a meaningful default.
        p.aktualizuj(arg(a, 0).calkowitaLub(RokKsiegowy()), arg(a, 1).calkowitaLub(0), arg(a, 2).calkowitaLub(0));
        return Wartosc();
      });
});
Rejestracja<PrzegladarkaNotKsiegowych> rPrzegladarka("PrzegladarkaNotKsiegowych", "Przegladarka", kModul, [](Definicja<PrzegladarkaNotKsiegowych>& d) {
  using P = PrzegladarkaNotKsiegowych;
  d.konstruktor<Kontrolka*, Punkt>()
      .metoda("aktualizuj", &P::aktualizuj, odpowiadaSoba)
      .metodaKlasy("pustyWiersz", &PasywnaPrzegladarkaNotKsiegowych::pustyWiersz);
});
Rejestracja<PoleNumeruNotyKsiegowej> rPoleNumeru("PoleNumeruNotyKsiegowej", "PoleNumeruDowoduWewnetrznego", kModul,
                                                 [](Definicja<PoleNumeruNotyKsiegowej>& d) { d.konstruktor<Kontrolka*, Punkt>(); });
}  // namespace
