// The list of internal documents and their posting through the entry editor;
// the classes and the posting function by name.
#include "DowodyWewnetrzne.h"
#include "DokumentZPozycjami.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::T;
// Reads the selected work area, so the caller selects it first. A table without ROK, or a ROK of 0
// or less, counts as the accounting year.
int rokRekordu() {
  const int r = PoleIstnieje("ROK") ? FieldGet("ROK").calkowitaLub(0) : 0;
  return r > 0 ? r : RokKsiegowy();
}
std::string numerRekordu() { return NumerDowodu(rokRekordu(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0)); }
}  // namespace

// ---------------------------------------------------------------- posting

bool ZaznaczDowodWewnetrznyZaksiegowany(int rok, int miesiac, int numer) {
  const std::string nr = NumerDowodu(rok, miesiac, numer);
  // The accounting year's headers go by the plain name "DW", another year's by the path into that
  // year's directory. The two texts tell the user apart a document that is gone and a record in
  // use elsewhere; in both cases the accounting entry is already saved.
  return ZaznaczNaglowekZaksiegowany(
      rok == RokKsiegowy() ? std::string("DW") : (Host().katalogRoku(rok) / "DW").string(), rok, miesiac, numer,
      "Dokument został zapisany, ale dowodu wewnętrznego " + nr + " już nie ma – nie oznaczono go jako zaksięgowanego.",
      "Dokument został zapisany, ale dowodu wewnętrznego " + nr +
          " nie oznaczono jako zaksięgowanego – rekord jest używany na innym stanowisku. Zmień jego stan na liście dowodów wewnętrznych.");
}

std::string PomocKontrahentaDowodowWewnetrznych() {
  return "Kontrahenta dowodów wewnętrznych wskaż w oknie Kartoteki → Kontrahenci specjalni.";
}

// Copies what the entry needs out of the current DW record and its DWT items, fills an entry
// editor with it and runs the editor's event loop. The document is marked as posted only from the
// editor's bNaOk block, so leaving the editor without saving keeps its state. The function answers
// false when nothing was opened: no source, no record, already posted, or a foreign currency
// without a rate.
bool KsiegowanieDowoduWewnetrznego(const ZrodloWierszyPtr& obszar) {
  if (!obszar) return false;
  KontekstZbioru k;
  obszar->wybierz();
  if (obszar->eof()) return false;
  if (FieldGet("STAN").calkowitaLub(0) == 1) {
    Powiadomienie("Dowód wewnętrzny jest już zaksięgowany");
    return false;
  }
  // The document's identity is taken now: the block marks this one, whatever the list shows when the entry is saved.
  const int rok = rokRekordu(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  // The header fields are copied into locals before the DWT query below, because while that query
  // runs FieldGet reads its rows.
  const Data data = FieldGet("DATA").dataLub();
  const Liczba razem = Zaokraglij(FieldGet("RAZEM").liczbaLub(Liczba(0)), 2);
  const std::string waluta = T(FieldGet("WALUTA"));
  const Liczba kurs = FieldGet("KURS").liczbaLub(Liczba(0));
  // A missing rate was read as 0 above, so it is refused here together with a zero or negative
  // one, before any window opens.
  if (Waluta::obca(waluta) && kurs <= Liczba(0)) {
    Niepowodzenie("Dowód wewnętrzny " + NumerDowodu(rok, miesiac, numer) + " jest w walucie " + waluta +
                  " bez kursu – jego wartości nie można przeliczyć na złote. Wpisz kurs w dowodzie i zaksięguj go ponownie.");
    return false;
  }
  std::string uwagi;
  // The note on the rate table needs a currency, a rate other than zero and a table name. A table
  // "12/A" gives "Tabela 12/A", with the date added only when there is one.
  if (!waluta.empty() && !kurs.zero() && !T(FieldGet("TABELA")).empty()) {
    uwagi = "Tabela " + T(FieldGet("TABELA"));
    const Data d = FieldGet("TABELA_D").dataLub();
    if (!d.pusta()) uwagi += " z dnia " + d.dtoc();
  }
  std::vector<std::string> nazwy;
  {
    // The inner block limits the query's context to the reading of the item names.
    KontekstZbioru q;
    // XQL answers whether there is a first row and XQLNEXT whether there is another, so a document
    // without items leaves `nazwy` empty.
    for (bool b = XQL("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
      nazwy.push_back(T(FieldGet("NAZWA")));
    XQLCLOSE();
  }
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Księgowanie dowodu wewnętrznego", nullptr, 0, nullptr, data);
  const std::string kontrahent = KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie dowodów wewnętrznych", true);
  e->ustawKontrahenta(Wartosc(kontrahent));
  e->celKontrahenta = "Księgowanie dowodów wewnętrznych";
  // An empty name means that no contractor is set for this purpose; the editor then gets a text
  // that tells the user where to set one.
  if (kontrahent.empty()) e->pomocKontrahenta = PomocKontrahentaDowodowWewnetrznych();
  e->ustawNumerDokumentu(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, true));
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->WlaczeniePol();
  e->ustawKwote(razem, true);
  // The document's one date serves as the document date, the date of the business event and the
  // posting date.
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  // The description is filled in only when the document has exactly one item; with none or
  // several, no name could stand for the whole.
  if (nazwy.size() == 1) e->ustawOpis(nazwy.front());
  if (!uwagi.empty()) e->ustawUwagi(uwagi);
  // The three numbers are captured by value, since the editor keeps the block and the block must
  // not depend on this function's locals or on the list's current row.
  e->bNaOk = UtworzBlok([rok, miesiac, numer](Argumenty) {
    WykonajZdarzenie("Dowód wewnętrzny: zaksięgowany", [&] { ZaznaczDowodWewnetrznyZaksiegowany(rok, miesiac, numer); });
    return Wartosc();
  });
  e->show();
  // The local pointer `e` keeps the editor alive while its loop runs. The true that follows says
  // that the editor was shown, not that an entry was saved.
  EVENTLOOP(*e);
  return true;
}

// ---------------------------------------------------------------- list

PlanDowodowWewnetrznych::PlanDowodowWewnetrznych(Kontrolka* wlasciciel) : PlanPodwojny(wlasciciel) {}

// Builds the window in order: the header list with its columns, the items panel, the buttons, then
// show(). Only after that does it move to the last document and fill the panel for it. False means
// that the base window could not be set up and nothing further was built.
bool PlanDowodowWewnetrznych::init() {
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("DW"))) return false;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  p.addColumn(blok([] { return Wartosc(numerRekordu()); }), 12, "Numer", "C");
  p.addColumn(blok([] { return FieldGet("DATA"); }), 10, "Data\rdowodu", "D");
  p.addColumn(blok([] { return Wartosc(FieldGet("RAZEM").liczbaLub(Liczba(0))); }), 12, "Wartość", "Z");
  p.addColumn(blok([] { return Wartosc(T(FieldGet("UWAGI"))); }), 35, "Uwagi", "C");
  // Any state other than 0 shows as "Tak", the same split that `itemSelected` and `edytuj` use.
  p.addColumn(blok([] { return Wartosc(FieldGet("STAN").calkowitaLub(0) == 0 ? "Nie" : "Tak"); }), 5, "Zaksięgowany", "C");
  p.ustawSlot("itemSelected", zdarzenie("Dowody wewnętrzne: wybór", [this] { itemSelected(); }));

  // The panel has to exist before the call to `aktualizujPrzegladarkeDodatkowa` at the end, which
  // returns at once without it.
  oPozycje = std::make_shared<PasywnaPrzegladarkaDowodowWewnetrznych>(drawingArea(), Punkt{5, 100});
  oPozycje->nazwa = "Pozycje";
  utworzZakladke(drawingArea(), oPozycje);

  auto& r = *Ramka_;
  // The shortcut goes to the button added last, so it must be set right after r.dodaj. A shortcut
  // of 0 means none, as for "Klonuj".
  auto przycisk = [&](const char* napis, int ikona, Wartosc pomoc, std::function<void()> f, int skrot) {
    r.dodaj(napis, Wartosc(ikona), pomoc, zdarzenie(std::string("Dowody wewnętrzne: ") + napis, std::move(f)));
    if (skrot) r.skrotKlawiszowyOstatniego(skrot);
  };
  przycisk("Nowy", ikony::Nowy, Wartosc(kPomocNowy), [this] { nowy(); }, klawisz::F(2));
  przycisk("Klonuj", ikony::Klonuj, Wartosc(kPomocKlonuj), [this] { klonuj(); }, 0);
  przycisk("Podgląd", ikony::Podglad, Wartosc(), [this] { podglad(); }, klawisz::F(3));
  przycisk("Edytuj", ikony::Edytuj, Wartosc(kPomocEdytuj), [this] { edytuj(); }, klawisz::F(4));
  // The print window is created, printed and destroyed within this one call, so it is not passed
  // to `otwarto` and the list has nothing to cancel later.
  przycisk("Drukuj", ikony::Drukuj, Wartosc(), [this] {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    auto w = std::make_shared<WydrukDowoduWewnetrznego>();
    w->Init("Wydruk dowodu wewnętrznego", WorkSpace, WorkSpace->recNo());
    w->drukuj();
    w->destroy();
  }, klawisz::F(5));
  przycisk("Księguj", ikony::Ksieguj, Wartosc(kPomocKsieguj), [this] { ksieguj(); }, klawisz::F(7));
  przycisk("     Zmień stan ks", ikony::ZmienStan, Wartosc(kPomocZmienStanKs), [this] { zmienStanKsiegowania(); }, 0);
  przycisk("Usuń", ikony::Usun, Wartosc(kPomocUsun), [this] { usun(); }, klawisz::F(8));
  r.rozmiesc(4);
  show();
  p.skoczNaKoniec();
  aktualizujPrzegladarkeDodatkowa();
  return true;
}

// `okno` keeps only the window opened last, as each call overwrites it; `okna_` collects them all,
// so that `destroy` can reach the earlier ones too.
void PlanDowodowWewnetrznych::otwarto(const std::shared_ptr<OknoEdycji>& o) {
  okno = o;
  okna_.dodaj(o);
}

void PlanDowodowWewnetrznych::destroy() {
  // The windows are cancelled while the list's table and browser still exist; the base class is
  // torn down last. Swapping these steps would leave open editors working on a closed list.
  okna_.anulujWszystkie();
  okno.reset();
  PlanPodwojny::destroy();
}

void PlanDowodowWewnetrznych::drawingAreaResize(Rozmiar r) {
  PlanPodwojny::drawingAreaResize(r);
  // The panel is missing until `init` has created it, so a resize that comes earlier must pass
  // over it.
  if (oPozycje) oPozycje->przeskalujProporcjonalnie(2);
}

// Brings the items panel in line with the current header. `init` calls it after moving to the last
// row, and `usun` after a deletion.
void PlanDowodowWewnetrznych::aktualizujPrzegladarkeDodatkowa() {
  if (!oPozycje || !WorkSpace) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) {
    // With no document to show, the panel gets one blank row rather than an empty array.
    oPozycje->aArray = Wartosc::tablica({PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz()});
    oPozycje->refreshAll();
    return;
  }
  oPozycje->aktualizuj(rokRekordu(), FieldGet("MIESIAC"), FieldGet("NUMER"));
}

void PlanDowodowWewnetrznych::itemSelected() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // A posted document opens for viewing, because `edytuj` would only refuse it with a message.
  if (FieldGet("STAN").calkowitaLub(0) == 0) edytuj();
  else podglad();
}

void PlanDowodowWewnetrznych::nowy() {
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  // Record number 0 stands for a document that has no record yet; `edytuj` passes the current
  // record's number in the same place.
  o->Init(EdycjaDowoduWewnetrznego::kTytulNowego, WorkSpace, 0, Przegladarka_.get());
  OdswiezPoZamknieciu(*this, *o);
  otwarto(o);
}

void PlanDowodowWewnetrznych::edytuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // The state is checked before the editor is created, so a posted document gets a message and no
  // window.
  if (FieldGet("STAN").calkowitaLub(0) != 0) {
    Niepowodzenie("Nie można edytować zaksięgowanego dowodu wewnętrznego");
    return;
  }
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  o->Init(EdycjaDowoduWewnetrznego::kTytulEdycji, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  OdswiezPoZamknieciu(*this, *o);
  otwarto(o);
}

// Takes a document in any state. Unlike `edytuj` it asks for no refresh on closing, but the window
// is still tracked, so closing the list cancels it.
void PlanDowodowWewnetrznych::podglad() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  auto o = std::make_shared<PodgladDowoduWewnetrznego>();
  o->Init(PodgladDowoduWewnetrznego::kTytul, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  otwarto(o);
}

// Opens a new-document editor filled from the current record, in the year given or, for 0, in the
// one the user picks; no choice ends it quietly. For the accounting year the editor works on the
// list's own table, for another year on that year's DW, opened just for this window. The source
// stays in the list's table either way.
void PlanDowodowWewnetrznych::klonuj(int rok) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (rok == 0) {
    auto wybrany = DaneRoczne::WybierzRok(0, 0, "Wybierz rok w którym ma być utworzony dowód wewnętrzny");
    if (!wybrany) return;
    rok = *wybrany;
  }
  // The source record is remembered here because opening another table and setting up the editor
  // may move the current position before the data is copied.
  const long zrodlo = WorkSpace->recNo();
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  if (rok == RokKsiegowy()) {
    o->Init(EdycjaDowoduWewnetrznego::kTytulKlonu, WorkSpace, 0, Przegladarka_.get());
    OdswiezPoZamknieciu(*this, *o);
  } else {
    // The other year's headers stay open while its clone window lives.
    auto inny = ZrodloObszaru::otworz((Host().katalogRoku(rok) / "DW").string());
    // The year is set twice: in the field before Init, so that it is there during the set-up, and
    // through `ustawRok` once the window is built.
    o->nRok = rok;
    // No browser is passed, because the list shows a different year's table than the one this
    // editor writes to.
    o->Init(EdycjaDowoduWewnetrznego::kTytulKlonu, inny, 0, nullptr);
    o->ustawRok(rok);
    // The block holds its own shared pointer to the other year's table, which keeps it alive after
    // this function returns, and closes it when the window closes.
    OdswiezPoZamknieciu(*this, *o, UtworzBlok([inny](Argumenty) {
                   inny->zamknij();
                   return Wartosc();
                 }));
  }
  // Back to the list's table and the source record, which must be current when WstawDane fills the
  // editor.
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(zrodlo);
  // The copy gets the accounting month, not the source's: a document from March cloned while the
  // accounting month is 5 goes to month 5. When the number field has no month part, the month is
  // 0.
  o->WstawDane(Wartosc(o->pNumer->oMiesiac ? MiesiacKsiegowy() : 0));
  // Comes after the year and month are set, since the next free number depends on both.
  o->kolejnyWolny();
  otwarto(o);
}

void PlanDowodowWewnetrznych::ksieguj() {
  KsiegowanieDowoduWewnetrznego(WorkSpace);
  // The list is redrawn whatever the result, because the state may have changed while the editor's
  // loop was running and the answer does not tell.
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanDowodowWewnetrznych::zmienStanKsiegowania(bool pytaj) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // `pytaj` is handed on to the shared function, and the list is redrawn only when that function
  // reports success.
  if (ZmienStanKsiegowaniaNaglowka("dowodu wewnętrznego", numerRekordu(), pytaj) && Przegladarka_) Przegladarka_->refreshAll();
}

void PlanDowodowWewnetrznych::usun() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  // The identity is read before the question is shown, so the question and the deletion name the
  // same document.
  const int rok = rokRekordu(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć dowód wewnętrzny numer " + NumerDowodu(rok, miesiac, numer) + "?")) return;
  // Selected again after the question, as the dialog may have changed the work area. The call
  // below gets the name of the items table but no header source, so it depends on this selection.
  WorkSpace->wybierz();
  UsunNaglowekZPozycjami("DWT", rok, miesiac, numer, "dowodu wewnętrznego", NumerDowodu(rok, miesiac, numer));
  if (Przegladarka_) Przegladarka_->refreshAll();
  // The list now stands on another record or on none, so the items panel has to be filled anew.
  aktualizujPrzegladarkeDodatkowa();
}

// ---------------------------------------------------------------- by name

namespace {
const char* const kModul = "Ksiegi";

// One method table for the edit, view and print windows, which share these members. Methods marked
// odpowiadaSoba answer the object itself so that calls can be chained, the others their result;
// `ustawRok` gets the same effect by returning ja(o).
template <class T>
void protokolOkna(Definicja<T>& d) {
  d.konstruktor([](Argumenty a) { return NowaEdycja<T>(a); })
      .metoda("WstawDane", &T::WstawDane, odpowiadaSoba)
      .metoda("ObliczRazem", &T::ObliczRazem)
      .metoda("zmianaWaluty", &T::zmianaWaluty, odpowiadaSoba)
      .metoda("zmianaKursu", &T::zmianaKursu)
      .metoda("drukuj", &T::drukuj, odpowiadaSoba)
      .metoda("kolejnyWolny", &T::kolejnyWolny)
      .metoda("ustawRok", [](T& o, Argumenty a) { o.ustawRok(arg(a, 0).calkowitaLub(RokKsiegowy())); return ja(o); })
      .metoda("naglowekWydruku", &T::naglowekWydruku)
      .metoda("pozycjeWydruku", &T::pozycjeWydruku)
      .odczyt("nRok", &T::nRok);
}

// The second text names the parent class. Objects at namespace scope are initialised from top to
// bottom, so a parent registered here comes before its children; keep that order when adding a
// class.
Rejestracja<EdycjaDowoduWewnetrznego> rEdycja("EdycjaDowoduWewnetrznego", "OknoEdycji", kModul, protokolOkna<EdycjaDowoduWewnetrznego>);
Rejestracja<PodgladDowoduWewnetrznego> rPodglad("PodgladDowoduWewnetrznego", "EdycjaDowoduWewnetrznego", kModul,
                                                protokolOkna<PodgladDowoduWewnetrznego>);
Rejestracja<WydrukDowoduWewnetrznego> rWydruk("WydrukDowoduWewnetrznego", "PodgladDowoduWewnetrznego", kModul,
                                              protokolOkna<WydrukDowoduWewnetrznego>);
// `zmienStanKsiegowania` called by name without an argument gets true, so it asks first.
Rejestracja<PlanDowodowWewnetrznych> rPlanDowodowWewnetrznych("PlanDowodowWewnetrznych", "PlanPodwojny", kModul, [](Definicja<PlanDowodowWewnetrznych>& d) {
  using P = PlanDowodowWewnetrznych;
  d.konstruktor(NowyPoInit<P>)
      .metoda("nowy", &P::nowy)
      .metoda("podglad", &P::podglad)
      .metoda("edytuj", &P::edytuj)
      .metoda("klonuj", &P::klonuj)
      .metoda("ksieguj", &P::ksieguj, odpowiadaSoba)
      .metoda("usun", &P::usun, odpowiadaSoba)
      .metoda("zmienStanKsiegowania", &P::zmienStanKsiegowania, domyslnie(true), odpowiadaSoba);
});
Rejestracja<PasywnaPrzegladarkaDowodowWewnetrznych> rPasywna("PasywnaPrzegladarkaDowodowWewnetrznych", "Przegladarka", kModul,
                                                             [](Definicja<PasywnaPrzegladarkaDowodowWewnetrznych>& d) {
  using P = PasywnaPrzegladarkaDowodowWewnetrznych;
  d.konstruktor([](Argumenty a) { return utworz<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); })
      // The accounting year's document; the month and number as the record holds them.
      .metoda("aktualizuj", [](P& p, Argumenty a) {
        p.aktualizuj(RokKsiegowy(), arg(a, 0), arg(a, 1), arg(a, 2).logicznaLub(false));
        return Wartosc();
      })
      .metodaKlasy("pustyWiersz", &P::pustyWiersz)
      // Without a month or number, the current record's.
      .metodaKlasy("odczytajTabele", [](Klasa&, Argumenty a) {
        // Both FieldGet calls run even when a month and number are given, since they are evaluated
        // as arguments; they read whatever work area is selected at the time of the call.
        return P::odczytajTabele(RokKsiegowy(), arg(a, 0).calkowitaLub(FieldGet("MIESIAC").calkowitaLub(0)),
                                 arg(a, 1).calkowitaLub(FieldGet("NUMER").calkowitaLub(0)), arg(a, 2).logicznaLub(false));
      })
      .metoda("waluta", &P::waluta)
      .metoda("kurs", &P::kurs);
});
Rejestracja<PrzegladarkaDowodowWewnetrznych> rPrzegladarka("PrzegladarkaDowodowWewnetrznych", "PasywnaPrzegladarkaDowodowWewnetrznych", kModul,
                                                           [](Definicja<PrzegladarkaDowodowWewnetrznych>& d) {
  d.konstruktor([](Argumenty a) { return utworz<PrzegladarkaDowodowWewnetrznych>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); });
});
// `ustawRok` without a usable year falls back to the accounting year. `brakWartosci` answers false
// whatever the field holds, so callers by name cannot use it to detect an empty number.
Rejestracja<PoleNumeruDowoduWewnetrznego> rPoleNumeru("PoleNumeruDowoduWewnetrznego", "PanelSkalowalny", kModul,
                                                      [](Definicja<PoleNumeruDowoduWewnetrznego>& d) {
  using P = PoleNumeruDowoduWewnetrznego;
  d.konstruktor<Kontrolka*, Punkt>()
      .metoda("pobierzDana", &P::pobierzDana)
      .metoda("ustawDana", &P::ustawDana)
      .metoda("ustawRok", [](P& p, Argumenty a) { p.ustawRok(arg(a, 0).calkowitaLub(RokKsiegowy())); return ja(p); })
      .metoda("pierwszyWolny", &P::pierwszyWolny, odpowiadaSoba)
      .metoda("kolejnyWolny", &P::kolejnyWolny, odpowiadaSoba)
      .metoda("rok", &P::rok)
      .metoda("miesiac", &P::miesiac)
      .metoda("numer", &P::numer)
      .metoda("brakWartosci", [](P&, Argumenty) { return Wartosc(false); });
});
// Posts the current DW record of the given work area.
RejestracjaFunkcji fKsiegowanie("KSIEGOWANIEDOWODUWEWNETRZNEGO", kModul,
                                [](Argumenty a) { return Wartosc(KsiegowanieDowoduWewnetrznego(ZrodloZWartosci(arg(a, 0)))); });
}  // namespace
