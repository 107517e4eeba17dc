/*
 * Lets the user enter sales in ESPRZED, filter them and post the filtered rows to the book as one
 * document with their total. ksieguj only opens an EdycjaWpisu; the callback run on its save sets
 * ZAKS and writes the document's UID in UID_DOK. From then on editing, deleting, saving and
 * posting again each look that UID up in DZIENNIK and WPISY to decide whether the entry may be
 * touched. The filter matters beyond the display, because ksieguj sums just the rows it lets
 * through. aktualizujFiltr keeps its values and builds the condition, while the filter window
 * merely collects them.
 */
#include "EwidencjaSprzedazy.h"

#include <algorithm>
#include <map>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"

namespace {
using namespace PolaTabel;

// ZAKS: the entry's revenue went into a saved document of the book, the one
// whose UID is UID_DOK (empty on entries marked before it was kept).
RejestracjaTabeli tEsprzed({"ESPRZED", ZakresTabeli::Rok,
                            zKluczem({N("NR_EWID", 3), D("DATA"), Kwota("KWOTA_NU"), Kwota("KWOTA_U"), C("UWAGI", 100), L("ZAKS"),
                                      C("UID_DOK", 36)}),
                            {{1, {"DATA", "ID"}}}});

const char* kZajety = "Nie można zapisać wpisu ewidencji sprzedaży – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.";


// Gives an empty value for a null pointer or a control that is no field, so callers can pass a
// slot without testing it.
Wartosc wartosc(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? p->PobierzDana() : Wartosc();
}
// Applied to the stored and the typed amount alike, so a difference beyond two decimals, such as
// 10.004 against 10.00, is no change.
Liczba kwota(const Wartosc& w) { return Zaokraglij(w.liczbaLub(Liczba(0)), 2); }
std::string tekst(const Wartosc& w) { return RTrim(w.tekstLub("")); }

// Whether the current entry is posted and whether the document of the book
// that posted it is still there (entered or posted), with its number. An
// entry is posted as long as its document is in the book, as a document of
// the book is: it changes only after that document is gone.
struct Zaksiegowanie {
  bool oznaczony = false, dokument = false;
  std::string numer;
};
// Answers for the current row of the selected area, so UID_DOK is read before the queries below
// select other tables. There are three outcomes: not marked, marked with the document found, and
// marked without one. A mark with an empty UID_DOK falls in the last group, since there is nothing
// to search by.
Zaksiegowanie zaksiegowanie() {
  Zaksiegowanie z;
  if (!FieldGet("ZAKS").logicznaLub(false)) return z;
  z.oznaczony = true;
  const std::string uid = AllTrim(FieldGet("UID_DOK").tekstLub(""));
  if (uid.empty()) return z;
  KontekstZbioru k;
  for (const char* t : {"DZIENNIK", "WPISY"}) {
    if (XQL(std::string("FROM ") + t + " WHERE UID={1}", Wartosc(uid))) {
      z.dokument = true;
      z.numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    }
    XQLCLOSE();
    if (z.dokument) break;
  }
  return z;
}

// A posted entry is changed neither in the editor nor by a deletion: the
// user is told which document to remove from the book first. A mark whose
// document the book no longer holds is taken back when the user agrees.
// False when the change may not go on. `co` is "zmienić" or "usunąć".
bool moznaZmienicZaksiegowany(const std::string& co) {
  const Zaksiegowanie z = zaksiegowanie();
  if (!z.oznaczony) return true;
  const std::string wpis = "wpisu ewidencji sprzedaży z dnia " + FieldGet("DATA").dataLub().dtoc();
  if (z.dokument) {
    Niepowodzenie("Nie można " + co + " " + wpis + " – jest zaksięgowany dokumentem " + (z.numer.empty() ? "bez numeru" : z.numer) +
                  ". Aby go " + co + ", usuń najpierw ten dokument z księgi.");
    return false;
  }
  // Entries marked without a UID come here too. After consent both fields are cleared under the
  // lock and committed at once, so the entry is unposted even if the user then gives up the edit
  // or the deletion that led here.
  if (!Pytanie("W księdze nie ma dokumentu, którym zaksięgowano " + wpis + ". Czy chcesz cofnąć zaksięgowanie tego wpisu?")) return false;
  if (!RECLOCK()) {
    Niepowodzenie("Nie można cofnąć zaksięgowania " + wpis + " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  FieldPut("ZAKS", Wartosc(false));
  FieldPut("UID_DOK", Wartosc(std::string()));
  RECUNLOCK();
  DbCommit();
  return true;
}

// Makes and labels the field but neither creates it nor puts it in a slot. The caller does both,
// because create takes a help text of its own and the amounts must be set up before it.
template <class T, class... A>
std::shared_ptr<T> pole(OknoEdycji& o, int /*slot*/, int y, const char* etykieta, A&&... a) {
  // Clear of the longest caption, "nie udokumentowanego".
  auto p = Nowy<T>(o.drawingArea(), Punkt{150, y}, std::forward<A>(a)...);
  p->etykieta = etykieta;
  return p;
}
}  // namespace

// ---------------------------------------------------------------- the editor

EdycjaSprzedazy::EdycjaSprzedazy() : OknoEdycji(nullptr, {470, 190}) {}

// 0 stands for no register. It is also the answer when TworzPola made no such field, so the title,
// the comparison and the save need no test of their own.
int EdycjaSprzedazy::numerEwidencji() const {
  if (!Pole(NumerEwidencji)) return 0;
  return static_cast<int>(wartosc(Pole(NumerEwidencji)).calkowitaLub(0));
}

void EdycjaSprzedazy::TworzPola() {
  KluczPowtarzalny = true;
  cTitle.clear();
  rozmiarPol(5);
  Kontrolka* d = drawingArea();
  if (Ewidencje::EwidencjeAktywne()) {
    setSize({470, 220});
    d->setSize({470, 220});
    utworz<Napis>(d, Punkt{10, 160}, "Numer ewidencji");
    auto e = pole<PoleNumeruEwidencji>(*this, NumerEwidencji, 160, "Numer ewidencji", Rozmiar{310, 20});
    e->ustawSlot("itemSelected", zdarzenie("Numer ewidencji", [this] { zmianaNumeruEwidencji(); }));
    e->create();
    ustawPole(NumerEwidencji, e);
  }
  utworz<Napis>(d, Punkt{10, 130}, "Data");
  auto data = pole<PoleDaty>(*this, DataSprzedazy, 130, "Data");
  data->create(Wartosc(kPomocDataSprzedazy));
  ustawPole(DataSprzedazy, data);
  utworz<Napis>(d, Punkt{10, 107}, "Kwota przychodu");
  utworz<Napis>(d, Punkt{10, 94}, "nie udokumentowanego");
  auto nu = pole<PoleZlotowki>(*this, KwotaPrzychoduNieudokumentowanego, 100, "Kwota przychodu nie udokumentowanego", Rozmiar{100, 20});
  nu->Ustaw(12, 2, true);
  nu->create(Wartosc(kPomocKwotaNieudokumentowana));
  ustawPole(KwotaPrzychoduNieudokumentowanego, nu);
  utworz<Napis>(d, Punkt{10, 77}, "Kwota przychodu");
  utworz<Napis>(d, Punkt{10, 64}, "udokumentowanego");
  auto u = pole<PoleZlotowki>(*this, KwotaPrzychoduUdokumentowanego, 70, "Kwota przychodu udokumentowanego", Rozmiar{100, 20});
  u->Ustaw(12, 2, true);
  u->create(Wartosc(kPomocKwotaUdokumentowana));
  ustawPole(KwotaPrzychoduUdokumentowanego, u);
  utworz<Napis>(d, Punkt{10, 40}, "Uwagi");
  auto uw = pole<PoleTekstowe>(*this, Uwagi, 40, "Uwagi", Rozmiar{310, 20}, 100);
  uw->create(Wartosc(kPomocUwagi));
  ustawPole(Uwagi, uw);
}

// nowy_ is fixed here, while Rekord still tells a new entry by 0. By the time of the save a row
// has been appended, and Rekord would no longer show the difference.
void EdycjaSprzedazy::WypelnijPola() {
  nowy_ = Rekord == 0;
  if (Rekord != 0) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    WorkSpace->idzDoRekordu(Rekord);
    PoleJako<::Pole>(DataSprzedazy)->UstawDana(FieldGet("DATA"));
    PoleJako<::Pole>(KwotaPrzychoduNieudokumentowanego)->UstawDana(FieldGet("KWOTA_NU"));
    PoleJako<::Pole>(KwotaPrzychoduUdokumentowanego)->UstawDana(FieldGet("KWOTA_U"));
    PoleJako<::Pole>(Uwagi)->UstawDana(Wartosc(tekst(FieldGet("UWAGI"))));
    if (Pole(NumerEwidencji)) PoleJako<::Pole>(NumerEwidencji)->UstawDana(FieldGet("NR_EWID"));
  }
  if (Pole(NumerEwidencji)) zmianaNumeruEwidencji();
}

// The plain title is kept on the first call and each later title is built from it. Building on the
// current title would pile up the numbers, one bracket after another. Register 0 restores the
// plain title.
void EdycjaSprzedazy::zmianaNumeruEwidencji() {
  if (cTitle.empty()) cTitle = title();
  const int n = numerEwidencji();
  setTitle(n == 0 ? cTitle : cTitle + " [" + Ewidencje::pelenNumer(n) + "]");
}

bool EdycjaSprzedazy::SaZmiany() {
  if (nowy_) return true;
  KontekstZbioru k;
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(Rekord);
  return FieldGet("DATA").dataLub() != wartosc(Pole(DataSprzedazy)).dataLub() || kwota(FieldGet("KWOTA_NU")) != kwota(wartosc(Pole(KwotaPrzychoduNieudokumentowanego))) ||
         kwota(FieldGet("KWOTA_U")) != kwota(wartosc(Pole(KwotaPrzychoduUdokumentowanego))) || tekst(FieldGet("UWAGI")) != tekst(wartosc(Pole(Uwagi))) ||
         FieldGet("NR_EWID").calkowitaLub(0) != numerEwidencji();
}

bool EdycjaSprzedazy::PolaWypelnione() {
  const Data d = wartosc(Pole(DataSprzedazy)).dataLub();
  if (d.pusta() || d.rok() != RokKsiegowy()) {
    NieprawidlowePole("Sprzedaż można wprowadzić jedynie w obecnym roku księgowym", DataSprzedazy);
    return false;
  }
  return true;
}

// An existing row is locked first, then tested for a posting and for changes made elsewhere, and
// only then written; testing before the lock would leave a gap for another workstation. edytuj
// made the posting test when the window opened, but the document may have been saved since.
bool EdycjaSprzedazy::ZapiszZmiany() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  // A new entry's row is the one just appended, and locked since.
  if (!nowy_) {
    WorkSpace->idzDoRekordu(Rekord);
    if (!RECLOCK()) {
      if (auto s = stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
      Niepowodzenie(kZajety);
      return false;
    }
    // Posted from another workstation while the editor was open.
    if (const Zaksiegowanie z = zaksiegowanie(); z.dokument) {
      // Each refusal after the lock must give the row back, or other workstations would find it in
      // use. The date in the message is still read from this entry, because zaksiegowanie works in
      // a context of its own.
      RECUNLOCK();
      Niepowodzenie("Nie można zmienić wpisu ewidencji sprzedaży z dnia " + FieldGet("DATA").dataLub().dtoc() +
                    " – jest zaksięgowany dokumentem " + (z.numer.empty() ? "bez numeru" : z.numer) +
                    ". Aby go zmienić, usuń najpierw ten dokument z księgi.");
      return false;
    }
    if (!zablokowanyBezZmian()) return false;
  }
  FieldPut("DATA", wartosc(Pole(DataSprzedazy)));
  FieldPut("KWOTA_NU", Wartosc(kwota(wartosc(Pole(KwotaPrzychoduNieudokumentowanego)))));
  FieldPut("KWOTA_U", Wartosc(kwota(wartosc(Pole(KwotaPrzychoduUdokumentowanego)))));
  FieldPut("UWAGI", Wartosc(tekst(wartosc(Pole(Uwagi)))));
  FieldPut("NR_EWID", Wartosc(numerEwidencji()));
  // A new row is neither unlocked nor committed here; that is left to the code that appended it.
  if (!nowy_) {
    RECUNLOCK();
    DbCommit();
  }
  return true;
}

// ---------------------------------------------------------------- the list

EwidencjaSprzedazy::EwidencjaSprzedazy(Kontrolka* wlasciciel) : PlanDokumentuZaksiegowanego(wlasciciel) {}

// Stops with false when the base window cannot be set up, before anything is added to it. The
// browser is filled with columns and the buttons are placed before show, and filtruj comes last
// because it refreshes the browser and moves in it.
bool EwidencjaSprzedazy::init() {
  if (!Init({795, 500}, kTytul, ZrodloObszaru::otworz("ESPRZED"))) return false;
  oOknoEdycji = [] { return std::make_shared<EdycjaSprzedazy>(); };
  const Data dzis = Zegar::dzis();
  Filtr = {Wartosc(dzis), Wartosc(dzis), Wartosc(Liczba(0)), Wartosc(Liczba(0)), Wartosc(MiesiacKsiegowy())};
  // No condition is ticked at the start, so the values given to Filtr above just wait in the
  // filter window. The list opens limited at most by the register.
  Zaznacznik = {};
  Znak = {"<", "<"};
  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  auto& p = *Przegladarka_;
  p.addColumn(kolumna([this] { return Wartosc(std::to_string(WorkSpace->pozycja())); }), 5, "Lp", "N");
  if (ewidencje) p.addColumn(kolumnaPola("NR_EWID"), 3, "Numer\rewidencji", "N");
  p.addColumn(kolumnaPola("DATA"), 10, "Data", "D");
  p.addColumn(kolumnaPola("KWOTA_NU"), 14, "Kwota przychodu\rnie udokumentowanego", "Z");
  p.addColumn(kolumnaPola("KWOTA_U"), 14, "Kwota przychodu\rudokumentowanego", "Z");
  // Each part is rounded before the addition, as in ksieguj, so this column adds up to the amount
  // that would be posted.
  p.addColumn(kolumna([] { return Wartosc(kwota(FieldGet("KWOTA_U")) + kwota(FieldGet("KWOTA_NU"))); }), 14, "Suma", "Z");
  p.addColumn(kolumnaTekstu("UWAGI"), 40, "Uwagi");
  p.addColumn(kolumna([] { return Wartosc(FieldGet("ZAKS").logicznaLub(false) ? "tak" : ""); }), 12, "Zaksięgowany");
  // Goes by the type letter, so an amount column added later as "Z" is summed without further
  // change.
  for (int k = 1; k <= p.colCount(); ++k)
    if (p.getColumn(k)->typ == "Z") p.getColumn(k)->kolumnaSumowana = true;
  p.ustawSlot("itemSelected", zdarzenie("Edytuj", [this] { edytuj(); }));
  p.setLeftFrozen(1);
  auto& r = *Ramka_;
  // A shortcut goes to the button added last, so each dodaj and the key after it must stay
  // together.
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(kPomocNowy), zdarzenie("Nowy", [this] { nowy("Wprowadzanie nowej sprzedaży"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Edytuj", Wartosc(ikony::Podglad), Wartosc(kPomocEdytuj), zdarzenie("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(kPomocFiltry), zdarzenie("Filtry", [this] { ustawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocKsieguj), zdarzenie("Księguj", [this] { ksieguj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), zdarzenie("Usuń", [this] { usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
              Ewidencje::zmienPokazywana();
              setInputFocus();
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  r.rozmiesc();
  show();
  filtruj();
  return true;
}

// Can run before tworzPrzegladarke has made the browser, hence the test. The offsets must match
// those used there. The height is kept from going negative: an area 50 high would give 50 - 57 -
// 10 = -17 and gets 0.
void EwidencjaSprzedazy::drawingAreaResize(Rozmiar r) {
  PlanDokumentuZaksiegowanego::drawingAreaResize(r);
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 57});
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 57 - 10)});
  }
}

void EwidencjaSprzedazy::tworzPrzegladarke() {
  const Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 57}, Rozmiar{r.szer - 10, r.wys - 57 - 10}, WorkSpace);
  Przegladarka_->Wiersze = 2;
  Przegladarka_->create();
}

// The filter window goes first, because its OK handler holds a bare pointer to this list.
void EwidencjaSprzedazy::destroy() {
  if (oknoFiltru && oknoFiltru->status() == 1) oknoFiltru->destroy();
  PlanDokumentuZaksiegowanego::destroy();
}

// Rebuilds the condition from the stored filter, as no new values are passed, then shows the end
// of the list. The title carries the register's number when there is one to show.
void EwidencjaSprzedazy::filtruj() {
  setTitle(Ewidencje::CzyPowinienPokazacNumer(numerEwidencji) ? std::string(kTytul) + " [" + Ewidencje::pelenNumer(numerEwidencji) + "]"
                                                              : std::string(kTytul));
  aktualizujFiltr();
  if (Przegladarka_) {
    Przegladarka_->refreshAll();
    Przegladarka_->skoczNaKoniec();
    Przegladarka_->refreshFooter();
  }
}

void EwidencjaSprzedazy::aktualizujFiltr(const Wartosc& zaznacznik, const Wartosc& filtr, const Wartosc& znak) {
  // An argument that is no array, or is too short, leaves the stored values in place, so a caller
  // may change part of the filter or none. Indexes differ by one: values in a Wartosc count from
  // 1, the members from 0.
  for (size_t i = 0; i < 5; ++i) {
    if (zaznacznik.jestTablica() && zaznacznik.tablica().size() > i) Zaznacznik[i] = zaznacznik[i + 1].logicznaLub(false);
    if (filtr.jestTablica() && filtr.tablica().size() > i) Filtr[i] = filtr[i + 1];
  }
  // A sign outside the list is no comparison of the filter.
  for (size_t i = 0; i < 2; ++i)
    if (znak.jestTablica() && znak.tablica().size() > i) {
      // The sign becomes part of the condition's text, unlike the amounts, so it has to be one of
      // kZnaki.
      const std::string z = AllTrim(znak[i + 1].tekstLub(""));
      if (std::find(std::begin(kZnaki), std::end(kZnaki), z) == std::end(kZnaki))
        throw BladUzytkownika("Nieznany znak porównania kwot: \"" + z + "\". Wybierz jeden z: >, >=, =, <=, <.");
      Znak[i] = z;
    }
  // The values are bound, never pasted into the condition.
  std::string w;
  std::vector<Wartosc> v;
  // The value is stored first, so the size of v is already the number of its placeholder. Register
  // 2 with a ticked start date gives "[NR_EWID]={1} AND [DATA]>={2}", with both values in v in
  // that order.
  auto dodaj = [&](const std::string& warunek, const Wartosc& x) {
    v.push_back(x);
    w += (w.empty() ? "" : " AND ") + warunek + "{" + std::to_string(v.size()) + "}";
  };
  // Showing all registers adds no condition, while showing entries without a register looks for 0,
  // the number such entries are saved with.
  if (!Ewidencje::CzyWszystkieEwidencje(numerEwidencji))
    dodaj("[NR_EWID]=", Wartosc(Ewidencje::CzyBrakEwidencji(numerEwidencji) ? 0 : numerEwidencji));
  if (Zaznacznik[DataOd]) dodaj("[DATA]>=", Wartosc(Filtr[DataOd].dataLub()));
  if (Zaznacznik[DataDo]) dodaj("[DATA]<=", Wartosc(Filtr[DataDo].dataLub()));
  if (Zaznacznik[KwotaNieudokumentowana]) dodaj("[KWOTA_NU]" + Znak[0], Wartosc(kwota(Filtr[KwotaNieudokumentowana])));
  if (Zaznacznik[KwotaUdokumentowana]) dodaj("[KWOTA_U]" + Znak[1], Wartosc(kwota(Filtr[KwotaUdokumentowana])));
  // The table holds one year: the month is its days in the accounting year.
  if (Zaznacznik[Miesiac]) {
    // Keeps the month in range for the date functions: 0 becomes 1, 13 becomes 12, and a missing
    // value 1. The two conditions join the others by AND, so a month ticked together with dates
    // shows just the days they share.
    const int m = std::clamp(static_cast<int>(Filtr[Miesiac].calkowitaLub(1)), 1, 12);
    dodaj("[DATA]>=", Wartosc(Data::pierwszyDzienMiesiaca(RokKsiegowy(), m)));
    dodaj("[DATA]<=", Wartosc(Data::ostatniDzienMiesiaca(RokKsiegowy(), m)));
  }
  KontekstZbioru k;
  WorkSpace->wybierz();
  UstawFiltrSQL(w, std::move(v));
  DbGoTop();
  WorkSpace->odswiez();
  if (WorkSpace->ileWierszy() > 0) WorkSpace->idzDoPozycji(1);
}

// One filter window at a time: a second call while it is up does nothing. The arrays z and p use
// the same indexes as Zaznacznik and Filtr, which lets plain loops load the fields here and
// collect them again on OK.
void EwidencjaSprzedazy::ustawFiltr() {
  if (oknoFiltru && oknoFiltru->status() == 1) return;
  auto o = std::make_shared<OknoModalne>(this, Rozmiar{360, 225}, "Wybierz filtr");
  oknoFiltru = o;
  o->create();
  Kontrolka* d = o->drawingArea();
  auto zazn = [d](int y, const char* napis) {
    auto z = Nowy<PoleZaznaczenia>(d, Punkt{10, y}, napis);
    z->etykieta = napis;
    z->create();
    return z;
  };
  std::array<std::shared_ptr<PoleZaznaczenia>, 5> z;
  std::array<std::shared_ptr<::Pole>, 5> p;
  std::array<std::shared_ptr<PoleZwijane>, 2> s;
  z[Miesiac] = zazn(195, "Miesiąc");
  p[Miesiac] = Nowy<PoleWyboruMiesiaca>(d, Punkt{195, 195}, Rozmiar{100, 20});
  p[Miesiac]->etykieta = "Miesiąc filtru";
  p[Miesiac]->create();
  utworz<Napis>(d, Punkt{10, 165}, "Data");
  z[DataOd] = zazn(135, "Od");
  p[DataOd] = Nowy<PoleDaty>(d, Punkt{195, 135});
  p[DataOd]->etykieta = "Data od";
  p[DataOd]->create();
  z[DataDo] = zazn(105, "Do");
  p[DataDo] = Nowy<PoleDaty>(d, Punkt{195, 105});
  p[DataDo]->etykieta = "Data do";
  p[DataDo]->create();
  auto znak = [d](int y, const char* etykieta) {
    // A drop-down's size takes in its open list: its box is the top row, on this one.
    auto k = Nowy<PoleZwijane>(d, Punkt{195, y - 180}, Rozmiar{50, 200});
    for (const char* x : kZnaki) k->addItem(x, Wartosc(x));
    k->etykieta = etykieta;
    k->create();
    return k;
  };
  auto kw = [d](int y, const char* etykieta) {
    auto k = Nowy<PoleZlotowki>(d, Punkt{255, y}, Rozmiar{80, 20});
    k->Ustaw(10, 2, true);
    k->etykieta = etykieta;
    k->create();
    return k;
  };
  z[KwotaNieudokumentowana] = zazn(75, "Kwota nieudokumentowana");
  s[0] = znak(75, "Znak kwoty nieudokumentowanej");
  p[KwotaNieudokumentowana] = kw(75, "Kwota nieudokumentowana filtru");
  z[KwotaUdokumentowana] = zazn(45, "Kwota udokumentowana");
  s[1] = znak(45, "Znak kwoty udokumentowanej");
  p[KwotaUdokumentowana] = kw(45, "Kwota udokumentowana filtru");
  for (size_t i = 0; i < 5; ++i) {
    p[i]->UstawDana(Filtr[i]);
    z[i]->UstawDana(Wartosc(Zaznacznik[i]));
  }
  for (size_t i = 0; i < 2; ++i) s[i]->UstawDana(Wartosc(Znak[i]));
  // The buttons' handlers hold the window weakly; a strong pointer would keep it alive for as long
  // as its own buttons exist.
  std::weak_ptr<OknoModalne> okno = o;
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{75, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  // The values are passed in index order, as aktualizujFiltr expects them. Cancel leaves the
  // stored filter untouched, since nothing is written to it before this point.
  ok->ustawSlot("activate", zdarzenie("OK", [this, z, p, s, okno] {
                  Tablica zz, pp;
                  for (size_t i = 0; i < 5; ++i) {
                    zz.push_back(z[i]->PobierzDana());
                    pp.push_back(p[i]->PobierzDana());
                  }
                  aktualizujFiltr(Wartosc(std::move(zz)), Wartosc(std::move(pp)),
                                  Wartosc::tablica({s[0]->PobierzDana(), s[1]->PobierzDana()}));
                  if (Przegladarka_) {
                    Przegladarka_->refreshAll();
                    Przegladarka_->refreshFooter();
                  }
                  if (auto w = okno.lock(); w && w->status() == 1) w->destroy();
                  if (Przegladarka_) Przegladarka_->setInputFocus();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{185, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", zdarzenie("Anuluj", [okno] {
                      if (auto w = okno.lock(); w && w->status() == 1) w->destroy();
                    }));
  anuluj->create();
  o->show();
}

// The posting test comes before the window opens, so the user does not type changes that would be
// refused. The block gives back the selected area before Edytuj starts.
void EwidencjaSprzedazy::edytuj() {
  if (!WorkSpace || WorkSpace->eof()) return;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (!moznaZmienicZaksiegowany("zmienić")) return;
  }
  Edytuj("Edycja wprowadzonej sprzedaży");
}

// Tests the posting first, then asks, then locks, so the row is not held while the user thinks.
// Declining the question does not bring back a mark just taken off.
void EwidencjaSprzedazy::usun() {
  if (!WorkSpace || WorkSpace->eof()) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (!moznaZmienicZaksiegowany("usunąć")) return;
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?")) return;
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć wpisu ewidencji sprzedaży – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return;
  }
  USUNREKORD();
  DbCommit();
  WorkSpace->odswiez();
  if (Przegladarka_) {
    Przegladarka_->refreshAll();
    Przegladarka_->refreshFooter();
  }
}

// Sums the rows the filter shows and opens a document with the total; the entries are not marked
// until that document is saved. Gives the open editor, or null when there is nothing to post or an
// earlier posting is still open, as its entries are unmarked and would be summed twice.
std::shared_ptr<EdycjaWpisu> EwidencjaSprzedazy::ksieguj() {
  if (auto e = ksiegowanie_.lock(); e && e->status() == 1) {
    Powiadomienie("Sprzedaż jest już księgowana w otwartym oknie. Zapisz lub anuluj tamten dokument.");
    return nullptr;
  }
  Liczba suma(0);
  std::set<int64_t> id;
  long zaksiegowane = 0;
  std::map<std::string, bool> dokumenty;  // by UID: the posting document is still in the book
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The walk moves the list's own work area, so the row is remembered and returned to
    // afterwards.
    const long rekord = RecNo();
    for (DbGoTop(); !Eof(); DbSkip()) {
      // An entry already in a saved document of the book is not posted again;
      // one whose document has gone from the book is posted anew.
      if (FieldGet("ZAKS").logicznaLub(false)) {
        const std::string uid = AllTrim(FieldGet("UID_DOK").tekstLub(""));
        // Each UID is looked up once, so fifty entries posted by one document cost one search. A
        // marked entry without a UID counts as posted here, because nothing can show that its
        // document has gone.
        if (uid.empty() || !dokumenty.count(uid)) dokumenty[uid] = uid.empty() || zaksiegowanie().dokument;
        if (dokumenty[uid]) {
          ++zaksiegowane;
          continue;
        }
      }
      suma = suma + kwota(FieldGet("KWOTA_NU")) + kwota(FieldGet("KWOTA_U"));
      id.insert(IdRekordu());
    }
    WorkSpace->wybierz();
    DbGoto(rekord);
  }
  // Opens no document for a total of zero. The message is kept for the case where posted entries
  // were passed over; an empty list gives none.
  if (suma.zero()) {
    if (zaksiegowane > 0) Powiadomienie("Pokazane wpisy ewidencji sprzedaży zostały już zaksięgowane.");
    return nullptr;
  }
  std::string opis = "Sprzedaż";
  if (Zaznacznik[Miesiac])
    opis += " za miesiąc " + Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(std::clamp<int64_t>(Filtr[Miesiac].calkowitaLub(1), 1, 12))].tekstLub(""));
  const Data od = Filtr[DataOd].dataLub(), doDnia = Filtr[DataDo].dataLub();
  // Equal ticked dates are told as one day. Otherwise each ticked end is added by itself, so a
  // start date alone gives just the "od" part.
  if (Zaznacznik[DataOd] && Zaznacznik[DataDo] && od == doDnia) {
    opis += " z dnia " + od.dtoc();
  } else {
    if (Zaznacznik[DataOd]) opis += " od " + od.dtoc();
    if (Zaznacznik[DataDo]) opis += " do " + doDnia.dtoc();
  }
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Wprowadzanie sprzedaży");
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie sprzedaży", true)));
  e->celKontrahenta = "Księgowanie sprzedaży";
  e->ustawOpis(opis);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(true);
  e->WlaczeniePol();
  e->ustawKwote(suma, true);
  // The entries summed are marked, whatever the list shows by then.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  // The editor keeps the block below, so a strong pointer to it there would hold the editor in a
  // circle.
  std::weak_ptr<EdycjaWpisu> edytor = e;
  // Carries its own copy of the ids, so the marking does not depend on the filter or on the list
  // still being open. cUID is read when the block runs, not when it is made. The list is refreshed
  // if it is still up.
  e->bNaOk = UtworzBlok([id, lista, edytor](Argumenty) {
    auto ed = edytor.lock();
    oznaczZaksiegowane(id, ed ? ed->cUID : std::string());
    if (auto l = std::dynamic_pointer_cast<EwidencjaSprzedazy>(lista.lock()); l && l->status() == 1) {
      if (l->WorkSpace) l->WorkSpace->odswiez();
      if (l->Przegladarka_) l->Przegladarka_->refreshAll();
    }
    return Wartosc();
  });
  ksiegowanie_ = e;
  ksiegowane_ = id;
  return e;
}

// Works in an area opened for the purpose, as the list's may be filtered differently by now or
// closed. False means that a row could not be locked and the entries stay unmarked although the
// document is saved, which the user is told.
bool EwidencjaSprzedazy::oznaczZaksiegowane(const std::set<int64_t>& id, const std::string& uidDokumentu) {
  KontekstZbioru k;
  auto z = ZrodloObszaru::otworz("ESPRZED");
  z->wybierz();
  bool ok = true;
  {
    // All or none: a half-marked posting would be posted again in part.
    TransakcjaDanych t;
    for (DbGoTop(); !Eof(); DbSkip()) {
      // Rows are matched by id, not by position. An id whose row has gone from the table is passed
      // over and does not count as a failure.
      if (!id.count(IdRekordu())) continue;
      // The document is saved already: worth waiting for a workstation to let go.
      if (!FORCERECLOCK()) {
        ok = false;
        break;
      }
      FieldPut("ZAKS", Wartosc(true));
      FieldPut("UID_DOK", Wartosc(uidDokumentu));
    }
    RECUNLOCK();
    // After a failed lock neither call is reached, so marks already written in this pass are not
    // confirmed.
    if (ok) {
      DbCommit();
      t.zatwierdz();
    }
  }
  z->zamknij();
  if (!ok)
    Niepowodzenie("Dokument zapisano, ale wpisów ewidencji sprzedaży nie oznaczono jako zaksięgowanych – wpis jest używany na innym "
                  "stanowisku. Nie księguj tych wpisów ponownie.");
  return ok;
}

// The area is selected first, so that the printing starts from this list's rows. Plan is named
// outright, which passes by any version of drukuj in the class between.
std::string EwidencjaSprzedazy::drukuj() {
  if (WorkSpace) WorkSpace->wybierz();
  DrukujEwidencjeSprzedazy(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

namespace {
Rejestracja<EdycjaSprzedazy> gEdycja("EdycjaSprzedazy", "OknoEdycji", "Ksiegi",
                                     [](Definicja<EdycjaSprzedazy>& d) { d.konstruktor([](Argumenty a) { return NowaEdycja<EdycjaSprzedazy>(a); }); });
Rejestracja<EwidencjaSprzedazy> gLista("EwidencjaSprzedazy", "Plan", "Ksiegi", [](Definicja<EwidencjaSprzedazy>& d) {
  using E = EwidencjaSprzedazy;
  d.konstruktor(NowyPoInit<E>)
      .metoda("ustawFiltr", &E::ustawFiltr, odpowiadaSoba)
      .metoda("aktualizujFiltr", &E::aktualizujFiltr, odpowiadaSoba)
      .metoda("usun", &E::usun, odpowiadaSoba)
      .metoda("edytuj", &E::edytuj, odpowiadaSoba)
      .metoda("ksieguj", &E::ksieguj, odpowiadaSoba);
});
}  // namespace
