/*
 * Builds, loads, checks and saves two option pages, and finds pages by name for an options dialog.
 * Both pages go through the same steps: tworzPola makes the controls, wczytaj fills them, and
 * zapisz writes them back, so the later steps rely on the controls already existing. The share
 * page reads and writes the FIRMA row of the accounting year, while the numbering page uses the
 * company settings and mirrors the result into host variables. Registrations near the end expose
 * both classes by name, and the lookup functions add the import and Wefo pages to them.
 */
#include "OpcjeStron.h"

#include <algorithm>

#include "Otoczenie.h"
#include "ksiegi/import/OpcjeImportowania.h"
#include "ksiegi/registers/SprzedazMieszana.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/PoleWyboru.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Bledy.h"
#include "wefo/OpcjeWefo.h"

namespace {
// Told by zapisz when zapiszFirme reports that the row could not be locked or appended.
const char* TekstBlokadyFirmy =
    "Nie można zapisać udziału sprzedaży opodatkowanej – dane firmy są używane na innym stanowisku.";

// The FIRMA row of the accounting year, opened for the block and closed
// afterwards with the caller's work area selected again.
template <class F>
auto naFirmie(F f) {
  // The order of these locals matters: they are destroyed in reverse, so the table is closed first
  // and the context goes last. Both happen after the result of f() is computed, and also when f()
  // throws.
  KontekstZbioru kontekst;
  OTWORZZBIOR("FIRMA");
  struct Zamknij {
    ~Zamknij() { ZamknijZbior(); }
  } z;
  return f();
}
}  // namespace

// ---------------------------------------------------------------- taxable-sales share

void OpcjeUdzialuSprzedazyOpodatkowanej::tworzPola(int& y) {
  // Rows go downwards by decreasing y, 30 apart: the checkbox at y, the share at y - 30, the
  // posting mode at y - 60.
  oSpZwol = utworz<PoleZaznaczenia>(this, Punkt{10, y}, "Sprzedaż opodatkowana i zwolniona");
  oSpZwol->nazwa = "oSpZwol";
  oSpZwol->ustawSlot("selected", akcja([this](Argumenty) { zmianaSprzedazyZwolnionej(); }));

  auto udzial = utworz<Napis>(this, Punkt{10, y - 30}, "Udział sprzedaży opodatkowanej w sprzedaży ogółem");
  oWspSpVat = Nowy<PoleLiczby>(this, LayoutManager::flowPos(*udzial), Rozmiar{50, 20});
  oWspSpVat->Ustaw(3, 2, false);
  oWspSpVat->create(Wartosc(PomocUdzialu));
  oWspSpVat->nazwa = "oWspSpVat";
  oWspSpVat->etykieta = udzial->napis();
  oWspSpVat->UstawDana(Wartosc(100));
  auto procent = utworz<Napis>(this, LayoutManager::flowPos(*oWspSpVat), "%");
  oOblicz = utworz<PrzyciskZIkona>(this, LayoutManager::flowPos(*procent), Rozmiar{100, 25}, "Oblicz", Wartosc(ikony::Oblicz));
  oOblicz->ustawSlot("activate", akcja([this](Argumenty) { oblicz(); }));

  auto ksieguj = utworz<Napis>(this, Punkt{10, y - 60}, "Księguj nieodliczony VAT");
  Punkt p = LayoutManager::flowPos(*ksieguj);
  // The 200 of height includes the dropped list. Moving the control 180 down leaves its 20-high
  // visible part level with the label.
  oTyp = Nowy<PoleZwijane>(this, Punkt{p.x, p.y - 180}, Rozmiar{80, 200});
  oTyp->create(Wartosc(
      "Wybierz sposób księgowania nieodliczonego VAT. W przypadku księgowania ręcznego należy kwotę zaksięgować w sumach "
      "rejestrów VAT. W przypadku automatycznego księgowania kwoty nieodliczonego VATu będą automatycznie księgowane jako "
      "koszt."));
  oTyp->nazwa = "oTyp";
  oTyp->etykieta = ksieguj->napis();
  oTyp->addItem("ręcznie", Wartosc(1));
  oTyp->addItem("automatycznie", Wartosc(2));
  oTyp->UstawDana(Wartosc(1));
  oTyp->ustawSlot("itemSelected", akcja([this](Argumenty) { zmianaTypu(); }));

  // Hidden and disabled, so it takes no row of its own and may share the first checkbox's
  // position. It carries the WSP_SPVPPS answer from wczytaj or oblicz to zapiszFirme.
  oPominPozostalaSprzedaz = utworz<PoleZaznaczenia>(this, Punkt{10, y}, "Pomijaj pozostałą sprzedaż");
  oPominPozostalaSprzedaz->nazwa = "oPominPozostalaSprzedaz";
  oPominPozostalaSprzedaz->hide();
  oPominPozostalaSprzedaz->disable();
  // Hands the caller the first free row: three rows of 30, so y drops by 90.
  y -= 30 * Count();
}

// Brings the dependent controls in line with the checkbox. Unticking it also overwrites the share
// with 100 and the mode with 1, so whoever loads stored values has to call this before filling
// those fields.
void OpcjeUdzialuSprzedazyOpodatkowanej::zmianaSprzedazyZwolnionej() {
  if (oSpZwol->PobierzDana().logicznaLub(false)) {
    oWspSpVat->enable();
    oOblicz->enable();
    // Automatic posting can be chosen from 2015 on. For 2014, say, the list is locked and put back
    // to 1, "ręcznie", while the share stays editable.
    if (RokKsiegowy() >= 2015) {
      oTyp->enable();
    } else {
      oTyp->disable();
      oTyp->UstawDana(Wartosc(1));
    }
  } else {
    oWspSpVat->disable();
    oWspSpVat->UstawDana(Wartosc(100));
    oOblicz->disable();
    oTyp->disable();
    oTyp->UstawDana(Wartosc(1));
  }
  zmianaTypu();
}

// Reads the stored answer and both percentages in one opening of FIRMA. The checkbox is set first,
// because zmianaSprzedazyZwolnionej derives the state of the other controls from it.
void OpcjeUdzialuSprzedazyOpodatkowanej::wczytaj() {
  naFirmie([this] {
    // A company that never set a share (no answer and both percentages
    // empty, as a new company's row is) has no exempt sales until the user
    // says so: read otherwise it would save a share of 0, nothing deducted.
    Liczba a = FieldGet("WSP_SPVATA").liczbaLub(0);
    std::string zwol = AllTrim(FieldGet("SP_ZWOL").tekstLub(""));
    if (zwol.empty() && a.zero() && FieldGet("WSP_SPVAT").liczbaLub(0).zero()) {
      // With the box unticked, the call below sets the share to 100 and the mode to manual, so the
      // empty percentages of the row are not shown as 0.
      oSpZwol->UstawDana(Wartosc(false));
      oPominPozostalaSprzedaz->UstawDana(Wartosc(FieldGet("WSP_SPVPPS").tekstLub("") != "N"));
      zmianaSprzedazyZwolnionej();
      return;
    }
    // "T" and "N" say it; anything else, an empty field too, counts as yes.
    oSpZwol->UstawDana(Wartosc(zwol != "N"));
    // Anything but "N" counts as ticked, an empty field included.
    oPominPozostalaSprzedaz->UstawDana(Wartosc(FieldGet("WSP_SPVPPS").tekstLub("") != "N"));
    // Has to come before the share and mode are filled in below, since for a company without
    // exempt sales it resets both.
    zmianaSprzedazyZwolnionej();
    // Which percentage holds the share tells the posting mode.
    if (a == Liczba(100)) {
      // WSP_SPVATA at 100 means manual posting with the share in WSP_SPVAT. A row with WSP_SPVAT
      // 80 and WSP_SPVATA 100 shows 80 and "ręcznie"; with the two swapped it shows 80 and
      // "automatycznie".
      oWspSpVat->UstawDana(Wartosc(FieldGet("WSP_SPVAT").liczbaLub(0)));
      oTyp->UstawDana(Wartosc(1));
    } else {
      oWspSpVat->UstawDana(Wartosc(a));
      oTyp->UstawDana(Wartosc(2));
    }
    zmianaTypu();
  });
}

// Accepts 0 to 100 with both ends included. An empty share is read as 0 and passes. On a refusal
// the focus goes back to the share field.
bool OpcjeUdzialuSprzedazyOpodatkowanej::poprawnie() {
  Liczba u = oWspSpVat->PobierzDana().liczbaLub(0);
  if (u > Liczba(100)) {
    Niepowodzenie("Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być większy niż 100%");
    oWspSpVat->setInputFocus();
    return false;
  }
  if (u < Liczba(0)) {
    Niepowodzenie("Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być mniejszy niż 0%");
    oWspSpVat->setInputFocus();
    return false;
  }
  return true;
}

// Returns false before any field is put when the row can be neither locked nor appended; naFirmie
// still closes the table then.
bool OpcjeUdzialuSprzedazyOpodatkowanej::zapiszFirme() {
  const bool zapisano = naFirmie([this] {
    // A year without its company row gets one (the append stamps the year).
    if (!(Eof() ? RECAPPEND() : RECLOCK())) return false;
    FieldPut("SP_ZWOL", oSpZwol->PobierzDana().logicznaLub(false) ? "T" : "N");
    FieldPut("WSP_SPVPPS", oPominPozostalaSprzedaz->PobierzDana().logicznaLub(false) ? "T" : "N");
    Wartosc udzial = oWspSpVat->PobierzDana();
    // The mode has no field of its own. It is stored by which percentage takes the share, the
    // other one being set to 100, and wczytaj relies on that to recover it.
    if (oTyp->wybrany() == 1) {
      FieldPut("WSP_SPVAT", udzial);
      FieldPut("WSP_SPVATA", Wartosc(100));
    } else {
      FieldPut("WSP_SPVAT", Wartosc(100));
      FieldPut("WSP_SPVATA", udzial);
    }
    RECUNLOCK();
    return true;
  });
  // The write moves FIRMA's stamp: the company object and the settings owner read the saved share next.
  return zapisano;
}

// A row in use is told and the dialog stays open.
bool OpcjeUdzialuSprzedazyOpodatkowanej::zapisz() {
  if (zapiszFirme()) return true;
  Niepowodzenie(TekstBlokadyFirmy);
  return false;
}

// Works on the controls alone: an accepted share reaches FIRMA when the page is saved. A cancelled
// window or a "no" to the final question leaves the fields as they were.
void OpcjeUdzialuSprzedazyOpodatkowanej::oblicz(const Wartosc& rokArg) {
  std::vector<int> lata = Otoczenie().dostepneLata();
  // Anything but a number selects the year before the accounting year, so 2020 gives 2019.
  int rok = rokArg.jestLiczba() ? rokArg.calkowitaLub(0) : RokKsiegowy() - 1;
  // A year the company does not have is refused before any window opens.
  if (std::find(lata.begin(), lata.end(), rok) == lata.end()) {
    Niepowodzenie("Nie można obliczyć udziału sprzedaży opodatkowanej w sprzedaży ogółem za rok " + std::to_string(rok));
    return;
  }
  // Stands as the answer when the question below is not asked, that is, when pkpir() is false.
  bool pomin = true;
  if (Otoczenie().pkpir()) {
    auto wnd = std::make_shared<OknoModalne>(okno(), Rozmiar{540, 75}, "Udział sprzedaży opodatkowanej w sprzedaży ogółem");
    // Held in the member so that the open window can be reached from outside while the loop below
    // runs; released as soon as the loop ends, whether accepted or cancelled.
    oknoUwzgledniaj = wnd;
    wnd->create();
    Kontrolka* da = wnd->drawingArea();
    int w = wnd->drawingAreaCurrentSize().szer;
    // Fields before their labels, so that a field is found by its label's text.
    auto wybor = utworz<PoleZwijane>(da, Punkt{130, -135}, Rozmiar{400, 200});
    wybor->nazwa = "Uwzględniaj";
    utworz<Napis>(da, Punkt{10, 45}, "Uwzględniaj");
    wybor->addItem("Wartość sprzedanych towarów i usług");
    wybor->addItem("Wartość sprzedanych towarów i usług oraz Pozostałe przychody");
    // Items count from 1: the first leaves the other revenue out, the second includes it. The
    // proposal follows the hidden checkbox.
    wybor->wybierz(oPominPozostalaSprzedaz->PobierzDana().logicznaLub(false) ? 1 : 2);
    bool przyjete = false;
    auto ok = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
    OknoModalne* o = wnd.get();
    PoleZwijane* wb = wybor.get();
    // Capturing locals by reference works because EVENTLOOP keeps this function running while the
    // window is open. The window and the list are captured as plain pointers, so the button's slot
    // does not hold its own window alive. The choice is read before the window is closed.
    ok->ustawSlot("activate", akcja([&przyjete, &pomin, o, wb](Argumenty) {
                    przyjete = true;
                    pomin = wb->wybrany() == 1;
                    o->zatwierdz();
                  }));
    auto anuluj = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
    anuluj->ustawSlot("activate", akcja([o](Argumenty) { o->anuluj(); }));
    wnd->show();
    wybor->setInputFocus();
    EVENTLOOP(*wnd);
    oknoUwzgledniaj.reset();
    if (!przyjete) return;
  }
  const Liczba udzial = std::make_shared<SprzedazMieszana>(rok)->obliczUdzial();
  if (Pytanie("Na podstawie poprzedniego roku został wyliczony udział sprzedaży opodatkowanej w sprzedaży ogółem " +
              udzial.tekst() + "%\r\n\r\nCzy chcesz go zastosować?")) {
    oWspSpVat->UstawDana(Wartosc(udzial));
    oPominPozostalaSprzedaz->UstawDana(Wartosc(pomin));
  }
}

// ---------------------------------------------------------------- lump-sum numbering

void OpcjeNumeracji::tworzPola(int& y) {
  const int Y = y;
  // Makes one of the three choices. Its slot passes the new state and the control itself to zmien,
  // which needs to know which one was clicked.
  auto pole = [this](std::shared_ptr<PoleZaznaczenia>& p, int py, const char* napis, const char* nazwa, const char* podpowiedz) {
    p = Nowy<PoleWyboru>(this, Punkt{10, py}, napis);
    p->create(Wartosc(podpowiedz));
    p->nazwa = nazwa;
    PoleZaznaczenia* ten = p.get();
    p->ustawSlot("selected", akcja([this, ten](Argumenty a) { zmien(arg(a, 0).logicznaLub(false), *ten); }));
  };
  pole(oMiesieczna, Y, "Numeracja zaczyna się od początku każdego miesiąca/kwartału", "oMiesieczna",
       "Zaznacz tę opcję jeśli chcesz, aby w każdym miesiącu/kwartale numeracja zaczynała się od numeru pierwszego");
  pole(oCiagla, Y - 30, "Numeracja ciągła od początku roku", "oCiagla",
       "Zaznacz tę opcję jeśli chcesz, aby numeracja była ciągła w trakcie całego roku księgowego");
  pole(oWlasna, Y - 60, "Numeracja według użytkownika", "oWlasna",
       "Zaznacz tę opcję jeśli chcesz samodzielnie zdefiniować od którego numeru zaczynają się dokumenty w danych "
       "miesiącach (Należy podać odpowiednie numery w poniższych polach)");

  // One flag per quarter: a quarter flagged here gets a single start number instead of three
  // monthly ones.
  const auto kw = UstawieniaFirmyRoku::kwartalyRyczaltu();
  const Wartosc& kwartaly = Host().zmienna("Kwartaly");
  const Wartosc& miesiace = Host().zmienna("MiesiacE");
  // The host's name lists are indexed by the month or quarter number itself, from 1, unlike kw and
  // aMiesiac, which take the number less one.
  auto element = [](const Wartosc& t, int i) { return t[static_cast<size_t>(i)]; };
  int c = 1, r = 1;
  aMiesiac.assign(12, nullptr);
  for (int i = 1; i <= 12; ++i) {
    // Months 1 to 3 give quarter 1, month 5 gives (5 - 1) / 3 + 1 = 2. The first month of a
    // quarter is the one with i % 3 == 1: 1, 4, 7 and 10.
    int q = (i - 1) / 3 + 1;
    const bool kwartalnie = kw[static_cast<size_t>(q - 1)];
    std::string napis;
    if (!kwartalnie) napis = element(miesiace, i).tekstLub("");
    else if (i % 3 == 1) napis = element(kwartaly, q).tekstLub("");
    bool widoczne = !kwartalnie || i % 3 == 1;
    int py = Y - 90 - (r - 1) * 30;
    // Twelve fields are made whatever the quarters are, because wczytaj and zapisz go through all
    // twelve months. Hidden ones are parked at 0, 0.
    auto p = Nowy<PoleLiczby>(this, widoczne ? Punkt{100 + (c - 1) * 200, py} : Punkt{0, 0}, Rozmiar{80, 20});
    p->Ustaw(5, 0, false);
    p->create();
    p->nazwa = widoczne ? napis : "aMiesiac[" + std::to_string(i) + "]";
    aMiesiac[static_cast<size_t>(i - 1)] = p;
    if (widoczne) {
      utworz<Napis>(this, Punkt{10 + (c - 1) * 200, py}, napis);
      p->etykieta = napis;
      // Only visible fields take up a row; after six the next column starts 200 to the right. With
      // monthly numbering throughout, July is the seventh, so it lands at the top of the second
      // column, x = 300.
      if (++r > 6) r = 1, ++c;
    } else {
      // The quarter's start number is its first month's; the other two
      // months keep theirs, out of sight.
      p->disable();
      p->hide();
    }
  }
  // Nine rows: three choices and up to six rows of month fields, so y ends 270 lower even when
  // quarters leave some rows empty.
  y = Y - 30 * Count();
}

// Both branches end with `pole` ticked: choosing it clears the other two first, and clicking the
// current choice off ticks it again, so a click cannot leave the page without a choice.
void OpcjeNumeracji::zmien(bool stan, PoleZaznaczenia& pole) {
  if (stan) {
    for (auto* p : {oMiesieczna.get(), oCiagla.get(), oWlasna.get()}) p->UstawDana(Wartosc(false));
    pole.UstawDana(Wartosc(true));
  } else {
    pole.UstawDana(Wartosc(true));
  }
  poZmianie();
}

// Month numbers can be edited only under the user's own numbering. Hidden months are switched
// along with the rest but stay hidden.
void OpcjeNumeracji::poZmianie() {
  bool wlasna = oWlasna->PobierzDana().logicznaLub(false);
  for (auto& p : aMiesiac) {
    if (wlasna) p->enable();
    else p->disable();
  }
}

void OpcjeNumeracji::wczytaj() {
  const auto n = UstawieniaFirmyRoku::numeracja();
  // A company that never chose numbers each month anew, as the numbering
  // service does; an unknown stored value stays unchosen and is kept.
  const int typ = n.typNumeracji.value_or(0);
  // The codes are 0 for each month or quarter anew, 1 for continuous, 2 for the user's own; zapisz
  // writes the same ones. A stored 7, for example, ticks none of the three.
  oMiesieczna->UstawDana(Wartosc(typ == 0));
  oCiagla->UstawDana(Wartosc(typ == 1));
  oWlasna->UstawDana(Wartosc(typ == 2));
  for (size_t i = 0; i < 12; ++i) aMiesiac[i]->UstawDana(Wartosc(Liczba(n.numeracjaMiesiaca[i])));
  poZmianie();
}

// Writes the company settings first and the host variables last, so a failed write returns false
// with the session's numbering unchanged.
bool OpcjeNumeracji::zapisz() {
  // Starts from the stored type, so that when no choice is ticked an unknown value is written back
  // as it was instead of being replaced.
  const auto zapisany = UstawieniaFirmyRoku::numeracja().typNumeracji;
  Wartosc typ = zapisany ? Wartosc(*zapisany) : Wartosc();
  if (oMiesieczna->PobierzDana().logicznaLub(false)) typ = Wartosc(0);
  else if (oCiagla->PobierzDana().logicznaLub(false)) typ = Wartosc(1);
  else if (oWlasna->PobierzDana().logicznaLub(false)) typ = Wartosc(2);
  // Collected in month order, hidden months included, so position m - 1 belongs to month m both in
  // the fields written below and in the host variable.
  Tablica t;
  for (auto& p : aMiesiac) t.push_back(p->PobierzDana());
  // Kept with the company, so the numbering outlives this session.
  if (auto u = BiezaceUstawieniaFirmy()) {
    std::vector<std::pair<std::string, Wartosc>> pola;
    // With nothing stored and nothing ticked the type is not a number, and TYP_NUM is then left
    // out of the write. Otherwise it goes in as text, such as "1".
    if (typ.jestLiczba()) pola.push_back({"TYP_NUM", Wartosc(std::to_string(typ.calkowitaLub(0)))});
    for (int m = 1; m <= 12; ++m) pola.push_back({PoleNumeracjiMiesiaca(m), t[static_cast<size_t>(m - 1)]});
    if (!u->zapisz(pola)) {
      Niepowodzenie("Nie można zapisać numeracji – ustawienia firmy są używane na innym stanowisku.");
      return false;
    }
  }
  // Also reached when there is no settings object; the numbering is then kept in these variables
  // alone.
  Host().ustawZmienna("TypNumeracji", typ);
  Host().ustawZmienna("NumeracjaMiesiaca", Wartosc(std::move(t)));
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
// The shared page protocol and the change event of this module's pages.
template <class T>
void protokol(Definicja<T>& d) {
  ProtokolStronyOpcji(d);
  d.metoda("poZmianie", &T::poZmianie);
}

// A namespace-scope object, so the class is registered during static initialisation, before any
// lookup by name from main onwards.
Rejestracja<OpcjeUdzialuSprzedazyOpodatkowanej> gUdzial("OpcjeUdzialuSprzedazyOpodatkowanej", "OpcjeCustom", "Ksiegi",
                                                        [](Definicja<OpcjeUdzialuSprzedazyOpodatkowanej>& d) {
  using T = OpcjeUdzialuSprzedazyOpodatkowanej;
  protokol(d);
  // Repeats the value of the class's Count() override; the two have to be changed together, as
  // tworzPola lays out its rows by the override.
  d.metodaKlasy("Count", odpowiada(3))
      .metoda("oblicz", &T::oblicz, odpowiadaSoba)
      .metoda("zmianaSprzedazyZwolnionej", &T::zmianaSprzedazyZwolnionej, odpowiadaSoba)
      .metoda("zmianaTypu", &T::zmianaTypu, odpowiadaSoba)
      .odczyt("oSpZwol", &T::oSpZwol)
      .odczyt("oWspSpVat", &T::oWspSpVat)
      .odczyt("oPominPozostalaSprzedaz", &T::oPominPozostalaSprzedaz)
      .odczyt("oTyp", &T::oTyp)
      .odczyt("oOblicz", &T::oOblicz);
});

Rejestracja<OpcjeNumeracji> gNumeracja("OpcjeNumeracji", "OpcjeCustom", "Ksiegi", [](Definicja<OpcjeNumeracji>& d) {
  using T = OpcjeNumeracji;
  protokol(d);
  d.metodaKlasy("Count", odpowiada(9))
      // zmien(state, field): a field of another kind changes nothing.
      .metoda("zmien", [](T& o, Argumenty a) {
        // The cast gives null for a control of another kind, and the call is then skipped.
        if (auto* p = dynamic_cast<PoleZaznaczenia*>(kontrolka(arg(a, 1)))) o.zmien(arg(a, 0).logicznaLub(false), *p);
        return Wartosc();
      });
});
}  // namespace

// Tries the two pages of its own first, ignoring case, then the import pages, then Wefo's. The
// last lookup's result is returned as it is, so its nullptr is what tells the caller that the name
// is unknown.
std::shared_ptr<OpcjeCustom> UtworzStroneOpcji(OknoOpcji& okno, std::string_view nazwa) {
  if (RownyBezWielkosci(nazwa, "OpcjeUdzialuSprzedazyOpodatkowanej")) return okno.ustawStrone<OpcjeUdzialuSprzedazyOpodatkowanej>();
  if (RownyBezWielkosci(nazwa, "OpcjeNumeracji")) return okno.ustawStrone<OpcjeNumeracji>();
  if (auto s = UtworzStroneOpcjiImportu(okno, nazwa)) return s;
  return UtworzStroneOpcjiWefo(okno, nazwa);
}

// The page is created before the dialog is prepared and shown, so an unknown name throws without
// any window appearing.
bool PokazStroneOpcji(std::string_view nazwa, const std::string& tytul, Kontrolka* wlasciciel) {
  auto okno = std::make_shared<OknoOpcji>(wlasciciel, tytul);
  if (!UtworzStroneOpcji(*okno, nazwa)) throw BladUzytkownika("Nie ma strony opcji " + std::string(nazwa) + ".");
  okno->przygotuj();
  return okno->showModal();
}

// Lists names in the order UtworzStroneOpcji tries them. A page added to this module has to be
// entered in both functions, or it can be opened but not listed, or the reverse.
std::vector<std::string> NazwyStronOpcji() {
  std::vector<std::string> w = {"OpcjeUdzialuSprzedazyOpodatkowanej", "OpcjeNumeracji"};
  for (auto& n : NazwyStronOpcjiImportu()) w.push_back(n);
  for (auto& n : NazwyStronOpcjiWefo()) w.push_back(n);
  return w;
}
