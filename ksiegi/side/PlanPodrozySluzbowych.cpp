/*
 * Lists the business trips in PODROZ with the current trip's expense lines from PODROZT in a pane
 * below, and passes trips on to editing, printing and posting. Actions on the current trip first
 * ask naKoncu(), which guards against an empty list and also selects WorkSpace. STAN governs what
 * is allowed: edytuj() accepts only 0 and ksieguj() refuses 1, while saving the posted entry sets
 * it to 1 through oznaczZaksiegowana(). The filter lives in Zaznacznik and Filtr, which
 * ustawFiltr() fills from its dialog and aktualizujFiltr() turns into an expression. Deleting and
 * filtering both end by refreshing the pane, since the current trip may have changed.
 */
#include "PlanPodrozySluzbowych.h"

#include "EdycjaPodrozySluzbowej.h"
#include "PodrozSluzbowa.h"
#include "PolaPodrozy.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/druki/DrukListy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/funkcje/dane/Xql.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
using skroty::Tn;
using skroty::L;

constexpr const char* kPosted = "Nie można zaksięgować podróży służbowej, która jest już zaksięgowana";

std::string nr(long n) { return std::to_string(n); }
}  // namespace

// ---------------------------------------------------------------- detail pane

PasywnaPrzegladarkaPodrozySluzbowej::PasywnaPrzegladarkaPodrozySluzbowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : Przegladarka(rodzic, poz, rozm) {
  // Makes a column block that takes item i of the current row and passes it through f. A missing
  // row, or one with too few items, yields an empty value, so the columns can also be drawn over
  // an empty array.
  auto kol = [this](int i, std::function<Wartosc(const Wartosc&)> f) {
    return UtworzBlok([this, i, f = std::move(f)](Argumenty) {
      Wartosc w = wiersz();
      return w.jestTablica() && w.tablica().size() > static_cast<size_t>(i) ? f(w.tablica()[static_cast<size_t>(i)]) : Wartosc();
    });
  };
  auto sam = [](const Wartosc& w) { return w; };
  addColumn(UtworzBlok([this](Argumenty) { return Wartosc(StrTrim(Wartosc(nPos))); }), 3, "Lp", "N");
  addColumn(kol(0, [](const Wartosc& w) { return Wartosc(AllTrim(Tn(w))); }), 40, "Opis wydatku");
  addColumn(kol(1, sam), 18, "Wartość w walucie", "Z");
  addColumn(kol(2, [](const Wartosc& w) { return Wartosc(AllTrim(Tn(w))); }), 10, "Waluta");
  // A rate to its four places, as it was typed ("4,2500", not "4,25").
  addColumn(kol(3, [](const Wartosc& w) { return Wartosc(Zaokraglij(L(w), 4).format(4, true)); }), 18, "Kurs", "N");
  addColumn(kol(4, sam), 18, "Wartość w PLN", "Z");
  addColumn(kol(5, [](const Wartosc& w) { return Wartosc(Zaokraglij(L(w), 2).format(2, true) + "%"); }), 12, "KUP", "N");
}

// The items of each row must keep the order the constructor's columns index: 0 description, 1
// amount in currency, 2 currency, 3 rate, 4 value in złoty, 5 KUP percentage. The last one is
// derived from its opposite: BEZKUP_P of 25 becomes 75 and shows as "75,00%".
void PasywnaPrzegladarkaPodrozySluzbowej::aktualizuj(long numer) {
  Tablica w;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM PODROZT WHERE NUMER={1}", Wartosc(numer)); b; b = XQLNEXT())
      w.push_back(Wartosc::tablica({FieldGet("NAZWA"), Wartosc(L(FieldGet("WARTOSC_W"))), FieldGet("WALUTA"), Wartosc(L(FieldGet("KURS"))),
                                    Wartosc(L(FieldGet("WARTOSC"))), Wartosc(Liczba(100) - L(FieldGet("BEZKUP_P")))}));
    // The lines have been copied into w by now, so the pane needs no open query while it is
    // displayed.
    XQLCLOSE();
  }
  // A trip without lines, or no trip, shows no row at all.
  nPos = w.empty() ? 0 : 1;
  // The position was reset first, so one left over from a longer trip cannot point past the end of
  // the new array.
  aArray = Wartosc(std::move(w));
  refreshAll();
}

// ---------------------------------------------------------------- the list

PlanPodrozySluzbowych::PlanPodrozySluzbowych() : PlanPodwojny(nullptr) {}

bool PlanPodrozySluzbowych::init() {
  auto obszar = ZrodloObszaru::otworz("PODROZ");
  {
    KontekstZbioru k;
    obszar->wybierz();
    // The order comes before DbGoTop(), because the top record is the first one in the active
    // order.
    OrdSetFocus(1);
    DbGoTop();
  }
  if (!Init({600, 500}, "Podróże służbowe", obszar)) return false;
  wlaczZaznaczanie();
  Zaznacznik = {false, false, false, false};
  // These dates, the first and last day of the accounting month, are only defaults for the filter
  // dialog. All four switches are off, so the list opens unfiltered.
  Filtr = {Wartosc(std::string()), Wartosc(std::string()), Wartosc(PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy())),
           Wartosc(OSTATNIDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy()))};
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  // The block keeps the bare pointer n, not a copy of the text, so pass string literals here.
  auto pole = [this](const char* n) {
    return UtworzBlok([this, n](Argumenty) { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola(n) : Wartosc(); });
  };
  // f runs only when there is an area that is not at its end, which is why t and the column
  // lambdas can read WorkSpace without checking it.
  auto tekst = [this](std::function<std::string()> f) {
    return UtworzBlok([this, f = std::move(f)](Argumenty) { return WorkSpace && !WorkSpace->eof() ? Wartosc(f()) : Wartosc(); });
  };
  auto t = [this](const char* n) { return AllTrim(Tn(WorkSpace->wartoscPola(n))); };
  p.addColumn(pole("NUMER"), 5, "Numer", "N");
  if (UstawieniaFirmyRoku::iloscWspolnikow() > 1)
    p.addColumn(tekst([t] { return t("NAZWISKO") + " " + t("IMIE"); }), 15, "Osoba", "C");
  p.addColumn(pole("DATA_ROZ"), 10, "Data\rrozliczenia", "D");
  p.addColumn(tekst([t] { return t("KRAJ"); }), 10, "Kraj", "C");
  p.addColumn(tekst([t] { return t("MIEJSCOWOS"); }), 20, "Miejscowość\rdocelowa", "C");
  p.addColumn(pole("DATA_OD"), 10, "Data\rrozpoczęcia", "D");
  p.addColumn(pole("DATA_DO"), 10, "Data\rzakończenia", "D");
  p.addColumn(pole("RAZEM"), 15, "Wartość", "Z")->kolumnaSumowana = true;
  p.addColumn(tekst([t] { return t("UWAGI"); }), 30, "Uwagi");
  // Any value other than 0 reads as posted here, which matches the test in edytuj(); ksieguj()
  // looks for exactly 1.
  p.addColumn(tekst([this] { return WorkSpace->wartoscPola("STAN").calkowitaLub(0) == 0 ? std::string("Nie") : std::string("Tak"); }), 10,
              "Podróż\rzaksięgowana", "C");
  p.ustawSlot("itemSelected", zdarzenie("podróż służbowa", [this] { edytuj(); }));
  p.setLeftFrozen(1);
  // The pane is named by what it holds: the list below has the window's title.
  auto pozycje = Nowy<PasywnaPrzegladarkaPodrozySluzbowej>(nullptr, Punkt{5, 92}, Rozmiar{600, 150});
  pozycje->nazwa = "Wydatki podróży";
  utworzZakladke(drawingArea(), pozycje);

  auto& r = *Ramka_;
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(kPomocNowy), zdarzenie("Nowy", [this] { nowy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(kPomocKlonuj), zdarzenie("Klonuj", [this] { klonuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj), zdarzenie("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Z/O zmień", Wartosc(ikony::Zatwierdz), Wartosc(), zdarzenie("Z/O zmień", [this] { ZmienZaznaczenie(); }));
  // The button is made without an action because its menu opens at the button itself: the block
  // needs the pointer that exists only after the button was added. "Księguj" below is built the
  // same way.
  Kontrolka* druk = r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), nullptr).get();
  druk->ustawSlot("activate", zdarzenie("Drukuj", [this, druk] { drukujMenu(druk); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(), zdarzenie("Filtry", [this] { ustawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  Kontrolka* ks = r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocKsieguj), nullptr).get();
  ks->ustawSlot("activate", zdarzenie("Księguj", [this, ks] { ksiegujMenu(ks); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  // This question covers the marked rows as a group. zmienStanKsiegowania() called without an
  // argument asks its own question only when no row is marked, so the two do not add up; usun()
  // below follows the same rule.
  r.dodajDlaZaznaczonych("     Zmień stan ks", Wartosc(ikony::ZmienStan), Wartosc(kPomocZmienStanKs),
                         UtworzBlok([](Argumenty) {
                           return Wartosc(Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania wybranych podróży służbowych?"));
                         }),
                         nullptr, zdarzenie("Zmień stan ks", [this] { zmienStanKsiegowania(); }), nullptr);
  r.dodajDlaZaznaczonych("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun),
                         UtworzBlok([](Argumenty) {
                           return Wartosc(Pytanie("Czy jesteś pewien, że chcesz usunąć wybranych podróży służbowych?"));
                         }),
                         nullptr, zdarzenie("Usuń", [this] { usun(); }), nullptr);
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc(5);
  show();
  p.refreshAll();
  p.skoczNaKoniec();
  // The jump to the end changes the current trip, so the pane is filled after it.
  aktualizujPrzegladarkeDodatkowa();
  return true;
}

// Also true when there is no area or the position is 0. As a side effect WorkSpace stays selected.
bool PlanPodrozySluzbowych::naKoncu() {
  if (!WorkSpace) return true;
  WorkSpace->wybierz();
  return WorkSpace->eof() || WorkSpace->pozycja() == 0;
}

// Reads WorkSpace without any check, so rule out an empty list with naKoncu() first.
long PlanPodrozySluzbowych::numer() { return WorkSpace->wartoscPola("NUMER").calkowitaLub(0); }

void PlanPodrozySluzbowych::aktualizujPrzegladarkeDodatkowa() {
  auto* d = dynamic_cast<PasywnaPrzegladarkaPodrozySluzbowej*>(PrzegladarkaDodatkowa.get());
  if (!d) return PlanPodwojny::aktualizujPrzegladarkeDodatkowa();
  // Number 0 stands for no current trip and should leave the pane without rows.
  d->aktualizuj(naKoncu() ? 0 : numer());
}

// The editor receives podglad_ when it is constructed, so the flag has to be set before
// otworzOkno() is called, as the four methods below do.
std::shared_ptr<OknoEdycji> PlanPodrozySluzbowych::utworzOknoEdycji() { return std::make_shared<EdycjaPodrozySluzbowej>(podglad_); }

void PlanPodrozySluzbowych::nowy(const std::string&) {
  podglad_ = false;
  otworzOkno("Nowa podróż służbowa", 0, false);
}

void PlanPodrozySluzbowych::edytuj() {
  if (naKoncu()) return;
  if (WorkSpace->wartoscPola("STAN").calkowitaLub(0) != 0) {
    Niepowodzenie("Nie można edytować zaksięgowanej podróży służbowej");
    return;
  }
  podglad_ = false;
  otworzOkno("Edycja podróży służbowej", WorkSpace->recNo(), false);
}

void PlanPodrozySluzbowych::podglad() {
  if (naKoncu()) return;
  // The flag is raised just for the opening and dropped right after it, so a window opened later
  // is not a preview. STAN is not tested, so posted trips can be viewed too.
  podglad_ = true;
  otworzOkno("Podgląd podróży służbowej", WorkSpace->recNo(), false);
  podglad_ = false;
}

void PlanPodrozySluzbowych::klonuj(const std::string&) {
  if (naKoncu()) return;
  podglad_ = false;
  // The source record is remembered before the editor opens, in case opening it moves the area.
  // Record 0 is passed because the clone has no record of its own yet.
  const long rekord = WorkSpace->recNo();
  otworzOkno("Klonowanie podróży służbowej", 0, false);
  auto o = std::dynamic_pointer_cast<EdycjaPodrozySluzbowej>(oknoEdycji);
  if (!o) return;
  KontekstZbioru k;
  // wstawDane() is given no source, so the original trip must first be the current record of the
  // selected area. kolejnyWolny() follows the copying, not the other way round.
  WorkSpace->idzDoRekordu(rekord);
  WorkSpace->wybierz();
  o->wstawDane();
  o->kolejnyWolny();
}

void PlanPodrozySluzbowych::usun(std::optional<bool> pytaj) {
  const bool zapytaj = pytaj.value_or(!przynajmniejJedenZaznaczony());
  if (naKoncu()) return;
  // Read before the deletion, because the expense lines are removed by this number after the
  // trip's own record has been deleted.
  const long n = numer();
  if (zapytaj && !Pytanie("Czy jesteś pewien, że chcesz usunąć podróż służbową numer " + nr(n) + "?")) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // The lock is taken before the transaction begins, so a trip held at another workstation ends
  // the method with nothing changed.
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć podróży służbowej nr " + nr(n) + " – rekord jest używany na innym stanowisku.");
    return;
  }
  // The trip goes with its lines or not at all.
  TransakcjaDanych t;
  UsunRekord();
  XQLDELETE("FROM PODROZT WHERE NUMER={1}", {Wartosc(n)});
  DbCommit();
  t.zatwierdz();
  // RECUNLOCK() works on the selected area, so WorkSpace is selected again after the lines of the
  // other table were deleted.
  WorkSpace->wybierz();
  RECUNLOCK();
  WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

void PlanPodrozySluzbowych::ustawFiltr() {
  // Wide enough for the longest country's name whole.
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{570, 195}, "Wybierz filtr");
  o->create();
  Kontrolka* da = o->drawingArea();
  // Builds one filter row, a tick box with its value field, both preset from slot i of Zaznacznik
  // and Filtr. The pair it returns is what the OK button reads back.
  auto pole = [&](int i, const char* napis, int y, KontrolkaPtr wartosc) {
    auto z = Nowy<PoleZaznaczenia>(da, Punkt{10, y}, napis);
    z->create();
    // The box is ticked before its value is typed: Tab takes it first.
    z->przeniesPrzed(*wartosc);
    z->nazwa = napis;
    z->UstawDana(Wartosc(Zaznacznik[static_cast<size_t>(i)]));
    if (wartosc->status() != 1) wartosc->create();
    wartosc->nazwa = std::string(napis) + " – wartość";
    if (auto* p = dynamic_cast<::Pole*>(wartosc.get())) p->UstawDana(Filtr[static_cast<size_t>(i)]);
    return std::make_pair(z, wartosc);
  };
  auto osoba = pole(Osoba, "Osoba", 165, Nowy<PoleOsobyPodrozy>(da, Punkt{150, 165}, Rozmiar{240, 20}));
  auto kraj = pole(Kraj, "Kraj", 135, Nowy<PoleKrajuPodrozy>(da, Punkt{150, 135}, Rozmiar{240, 20}));
  Nowy<Napis>(da, Punkt{10, 105}, "Data rozliczenia")->create();
  auto od = pole(DataOd, "Od", 75, Nowy<PoleDaty>(da, Punkt{150, 75}));
  auto do_ = pole(DataDo, "Do", 45, Nowy<PoleDaty>(da, Punkt{150, 45}));
  // The buttons belong to the window, so a shared pointer inside their blocks would make the
  // window keep itself alive. The bare pointer stays valid because o is held here until
  // showModal() returns.
  OknoModalne* okno = o.get();
  auto ok = Nowy<PrzyciskZIkona>(da, Punkt{175, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", zdarzenie("Filtr OK", [=, this] {
                  auto d = [](const std::pair<std::shared_ptr<PoleZaznaczenia>, KontrolkaPtr>& p) {
                    return dynamic_cast<::Pole*>(p.second.get())->PobierzDana();
                  };
                  auto z = [](const std::pair<std::shared_ptr<PoleZaznaczenia>, KontrolkaPtr>& p) { return p.first->PobierzDana().logicznaLub(false); };
                  auto* os = dynamic_cast<PoleOsobyPodrozy*>(osoba.second.get());
                  // Surname first, then one space and the first name, the order in which
                  // aktualizujFiltr() joins NAZWISKO and IMIE. The outer AllTrim turns two empty
                  // parts into an empty text instead of a single space.
                  const std::string kto = AllTrim(AllTrim(os->cNazwisko()) + " " + AllTrim(os->cImie()));
                  aktualizujFiltr(std::array<bool, 4>{z(osoba), z(kraj), z(od), z(do_)},
                                  std::array<Wartosc, 4>{Wartosc(kto), d(kraj), d(od), d(do_)});
                  okno->zatwierdz();
                }));
  ok->create();
  auto an = Nowy<PrzyciskZIkona>(da, Punkt{285, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  an->ustawSlot("activate", zdarzenie("Filtr Anuluj", [okno] { okno->anuluj(); }));
  an->create();
  o->showModal();
}

// An omitted argument keeps the former state, so a call without arguments applies the last filter
// again. Each ticked box adds one .AND. clause to the initial .T., and a value whose box is not
// ticked stays in Filtr without effect. The settlement dates are compared inclusively at both
// ends, so equal Od and Do select a single day.
void PlanPodrozySluzbowych::aktualizujFiltr(std::optional<std::array<bool, 4>> zaznacznik, std::optional<std::array<Wartosc, 4>> filtr) {
  if (zaznacznik) Zaznacznik = *zaznacznik;
  if (filtr) Filtr = *filtr;
  // Typed values enter the filter only as the expression language's literals.
  std::string w = ".T.";
  if (Zaznacznik[Osoba])
    w += ".AND.(AllTrim(FIELD->NAZWISKO)+' '+AllTrim(FIELD->IMIE)==" + LiteralWyrazenia(Wartosc(AllTrim(Tn(Filtr[Osoba])))) + ")";
  if (Zaznacznik[Kraj]) w += ".AND.(AllTrim(FIELD->KRAJ)==" + LiteralWyrazenia(Wartosc(AllTrim(Tn(Filtr[Kraj])))) + ")";
  if (Zaznacznik[DataOd]) w += ".AND.(FIELD->DATA_ROZ>=" + LiteralWyrazenia(Wartosc(Filtr[DataOd].dataLub())) + ")";
  if (Zaznacznik[DataDo]) w += ".AND.(FIELD->DATA_ROZ<=" + LiteralWyrazenia(Wartosc(Filtr[DataDo].dataLub())) + ")";
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // With no box ticked the text is still the bare .T., and an empty condition is passed instead
    // of one that holds for every record.
    UstawFiltr(w == ".T." ? std::string() : w);
    DbGoTop();
  }
  filtruj();
  // The filter moved the list to its first matching trip, so the pane has to follow; with no match
  // it gets number 0.
  aktualizujPrzegladarkeDodatkowa();
}

// ---------------------------------------------------------------- posting and printing

void PlanPodrozySluzbowych::ksiegujMenu(Kontrolka* przycisk) {
  if (naKoncu()) return;
  // Tested here so that a posted trip does not even open the menu, and again in ksieguj(), which
  // runs later, when the item is chosen, and can also be called directly.
  if (WorkSpace->wartoscPola("STAN").calkowitaLub(0) == 1) {
    Powiadomienie(kPosted);
    return;
  }
  auto menu = Nowy<MenuPodreczne>(przycisk);
  menu->addItem("Księguj &bez DW", zdarzenie("Księguj bez DW", [this] { ksieguj(false); }));
  menu->addItem("Księguj &z DW", zdarzenie("Księguj z DW", [this] { ksieguj(true); }));
  menu->popUp(przycisk, Punkt{0, 0});
}

// Opens and fills the entry editor but writes nothing to PODROZ itself. The trip becomes posted
// only through the bNaOk block, so cancelling the editor leaves STAN as it was.
std::shared_ptr<EdycjaWpisu> PlanPodrozySluzbowych::ksieguj(bool zDowodem) {
  if (naKoncu()) return nullptr;
  if (WorkSpace->wartoscPola("STAN").calkowitaLub(0) == 1) {
    Powiadomienie(kPosted);
    return nullptr;
  }
  const long n = numer();
  // One trip, one open posting: a second editor would make a second entry.
  if (auto it = ksiegowane_.find(n); it != ksiegowane_.end()) {
    // An editor that is gone or no longer has status 1 does not block a new posting; its map entry
    // is simply overwritten at the end.
    if (auto e = it->second.lock(); e && e->status() == 1) {
      Powiadomienie("Podróż służbowa nr " + nr(n) + " jest już księgowana w otwartym oknie. Zapisz lub anuluj tamten dokument.");
      return nullptr;
    }
  }
  const Liczba razem = L(WorkSpace->wartoscPola("RAZEM"));
  // For a trip settled in December, with the following year open and accounting month 3, data
  // stays in December while ksiegowanie becomes the first day of March of the open year. An empty
  // date, or one in the open year or later, is used for both.
  const Data data = WorkSpace->wartoscPola("DATA_ROZ").dataLub();
  // The costs go into the book of the year the trip is posted in: a trip of
  // this year's list settled in an earlier year keeps its settlement date as
  // the document's date and is booked in the accounting month.
  const Data ksiegowanie =
      !data.pusta() && data.rok() < RokKsiegowy() ? PIERWSZYDZIENMIESIACA(RokKsiegowy(), MiesiacKsiegowy()) : data;
  const std::string rok = nr(RokKsiegowy());
  Tablica linie;
  if (zDowodem) {
    KontekstZbioru k;
    // Each expense line enters the internal document with its KUP part alone: WARTOSC 200 with
    // BEZKUP_P 25 gives 200 * 75 / 100 = 150. The result is rounded to two places line by line.
    for (bool b = XQL("FROM PODROZT WHERE NUMER={1}", Wartosc(n)); b; b = XQLNEXT())
      linie.push_back(Wartosc::tablica({FieldGet("NAZWA"), Wartosc(Liczba(1)), Wartosc(std::string()),
                                        Wartosc(Zaokraglij(L(FieldGet("WARTOSC")) * (Liczba(100) - L(FieldGet("BEZKUP_P"))) / Liczba(100), 2))}));
    XQLCLOSE();
  }
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Księgowanie podróży służbowej", nullptr, 0, nullptr, ksiegowanie);
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie podróży służbowych", true)));
  e->celKontrahenta = "Księgowanie podróży służbowych";
  e->ustawNumerDokumentu("Podróż służbowa nr " + nr(n) + "/" + rok);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->niePodlegaRozliczeniu();
  e->WlaczeniePol();
  // linie is moved from here and must not be used further down.
  if (zDowodem) e->automatycznieWprowadzDowodWewnetrzny(Wartosc(std::move(linie)));
  e->ustawOpis(zDowodem ? "Podróż służbowa Nr " + nr(n) + "/" + rok : std::string("Podróż służbowa"));
  e->ustawKwote(Zaokraglij(razem, 2));
  // The document and the economic event carry the settlement date, while the booking date is set
  // separately, because the two differ for a trip settled in an earlier year.
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(ksiegowanie);
  // The trip the posting was started for is marked, whatever row the list shows by then.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  // The list may be closed before the entry is saved. The trip is marked in any case, and the list
  // is refreshed only if it still exists with status 1.
  e->bNaOk = UtworzBlok([n, lista](Argumenty) {
    oznaczZaksiegowana(n);
    if (auto l = std::dynamic_pointer_cast<PlanPodrozySluzbowych>(lista.lock()); l && l->status() == 1) {
      if (l->WorkSpace) l->WorkSpace->odswiez();
      if (l->Przegladarka_) l->Przegladarka_->refreshAll();
    }
    return Wartosc();
  });
  // The map holds a weak pointer, so it does not keep a closed editor alive; it only lets the next
  // ksieguj() find one that is still open.
  ksiegowane_[n] = e;
  return e;
}

// Opens PODROZ in an area of its own, so it works without the list and leaves the list's filter
// and row alone. The accounting entry has already been saved when this runs, so a failure is
// reported to the user and not rolled back. A trip that can no longer be found also gives false.
bool PlanPodrozySluzbowych::oznaczZaksiegowana(long numer) {
  KontekstZbioru k;
  auto z = ZrodloObszaru::otworz("PODROZ");
  z->wybierz();
  UstawFiltrSQL("NUMER={1}", {Wartosc(numer)});
  DbGoTop();
  bool ok = false;
  if (Eof()) {
    Niepowodzenie("Dokument zapisano, ale podróży służbowej nr " + nr(numer) + " już nie ma w roku " + nr(RokKsiegowy()) + ".");
  } else if (!RECLOCK()) {
    Niepowodzenie("Dokument zapisano, ale nie można oznaczyć podróży służbowej nr " + nr(numer) +
                  " jako zaksięgowanej – rekord jest używany na innym stanowisku. Zmień jej stan przyciskiem „Zmień stan ks”.");
  } else {
    FieldPut("STAN", Wartosc(1));
    RECUNLOCK();
    DbCommit();
    ok = true;
  }
  // All three branches meet here, so the area is closed whether or not the mark was made.
  z->zamknij();
  return ok;
}

// Changes STAN alone; no accounting entry is created or removed, so after a switch the state and
// the books have to be matched by the user.
void PlanPodrozySluzbowych::zmienStanKsiegowania(std::optional<bool> pytaj) {
  const bool zapytaj = pytaj.value_or(!przynajmniejJedenZaznaczony());
  if (naKoncu()) return;
  if (zapytaj && !Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania podróży służbowej?")) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można zmienić stanu zaksięgowania podróży służbowej nr " + nr(numer()) +
                  " – rekord jest używany na innym stanowisku.");
    return;
  }
  // A toggle: 1 becomes 0 and any other value becomes 1. oznaczZaksiegowana() sets 1 outright,
  // because toggling there would undo a mark made in the meantime.
  FieldPut("STAN", Wartosc(FieldGet("STAN").calkowitaLub(0) == 1 ? 0 : 1));
  RECUNLOCK();
  DbCommit();
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanPodrozySluzbowych::drukujMenu(Kontrolka* przycisk) {
  if (naKoncu()) return;
  auto menu = Nowy<MenuPodreczne>(przycisk);
  menu->addItem("&Listę", zdarzenie("Drukuj listę", [this] { drukuj(); }));
  // Without a marked row the item is still shown, but disabled.
  menu->addItem("&Zaznaczone pozycje", zdarzenie("Drukuj zaznaczone", [this] { drukujPozycje(); }),
                przynajmniejJedenZaznaczony() ? 0 : MenuPodreczne::Wylaczona);
  menu->popUp(przycisk, Punkt{0, 0});
}

std::string PlanPodrozySluzbowych::drukuj() {
  DrukujListe(Wartosc(ObiektPtr(self())));
  return Plan::drukuj();
}

// Works in two stages that share one array: the first block loads each marked trip into it, the
// second hands the whole collection to a single printout. Both blocks hold the array through a
// shared pointer, so it lives as long as either of them.
void PlanPodrozySluzbowych::drukujPozycje() {
  auto podroze = std::make_shared<Tablica>();
  dlaKazdegoZaznaczonegoRekordu(nullptr, nullptr, UtworzBlok([this, podroze](Argumenty) {
                                  KontekstZbioru k;
                                  // wczytaj() is given no record number, so the list's area has to
                                  // be the selected one, standing on the marked trip.
                                  WorkSpace->wybierz();
                                  auto p = std::make_shared<PodrozSluzbowa>("PODROZ");
                                  p->wczytaj();
                                  podroze->push_back(Wartosc(ObiektPtr(p)));
                                  return Wartosc();
                                }),
                                UtworzBlok([podroze](Argumenty) {
                                  // If no trip was collected, no printout is started.
                                  if (!podroze->empty()) DrukujPodrozSluzbowa(Wartosc(*podroze));
                                  return Wartosc();
                                }));
}

namespace {
// The strings are the names the methods are registered under, separate from the C++ names, so
// renaming a method here does not require changing its string.
Rejestracja<PlanPodrozySluzbowych> rPlanPodrozySluzbowych("PlanPodrozySluzbowych", "PlanPodwojny", "Ksiegi", [](Definicja<PlanPodrozySluzbowych>& d) {
  using P = PlanPodrozySluzbowych;
  d.konstruktor(NowyPoInit<P>)
      .metoda("podglad", &P::podglad, odpowiadaSoba)
      .metoda("edytuj", &P::edytuj, odpowiadaSoba)
      .metoda("drukujPozycje", &P::drukujPozycje, odpowiadaSoba)
      .metoda("ksieguj", &P::ksieguj, odpowiadaSoba)
      .metoda("usun", &P::usun, odpowiadaSoba)
      .metoda("zmienStanKsiegowania", &P::zmienStanKsiegowania, odpowiadaSoba)
      .metoda("ustawFiltr", &P::ustawFiltr, odpowiadaSoba)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
Rejestracja<PasywnaPrzegladarkaPodrozySluzbowej> rSzczegoly("PasywnaPrzegladarkaPodrozySluzbowej", "Przegladarka", "Ksiegi",
                                                            [](Definicja<PasywnaPrzegladarkaPodrozySluzbowej>& d) {
  d.metoda("aktualizuj", &PasywnaPrzegladarkaPodrozySluzbowej::aktualizuj);
});
}  // namespace
