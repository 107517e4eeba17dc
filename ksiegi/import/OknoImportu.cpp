// The window "Importowanie dokumentów": the list of staged documents, its
// buttons, its two pop-up menus, and the class as the host and the other
// lists reach it by name.
#include "FakturyDoWpisow.h"
#include "PlanImportowania.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Host.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/kartoteki/EdycjaKlienta.h"
#include "platform/magazyn/PlanFaktur.h"
#include "platform/rdzen/DragAndDrop.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
const char* kTytul = "Importowanie dokumentów";

// The same for a button that hands itself on (a menu pops up at it).
BlokPtr zdarzeniePrzycisku(std::string gdzie, std::function<void(Kontrolka*)> f) {
  // The block outlives this call, so it owns copies of the event name and of the function. The
  // button arrives as the third argument (index 2) each time the block runs, and f gets it inside
  // the named event.
  return UtworzBlok([gdzie = std::move(gdzie), f = std::move(f)](Argumenty a) {
    Kontrolka* przycisk = kontrolka(arg(a, 2));
    WykonajZdarzenie(gdzie, [&] { f(przycisk); });
    return Wartosc();
  });
}

// Asked again at each call: init() uses the answer once, when the columns are built, while inne()
// asks anew each time its menu opens.
bool platnikVat() { return UstawieniaFirmyRoku::podatnikVatWRoku(); }

// A number that "not given" (-1) shows as "?"; nothing when the import does not use the field.
Wartosc nieustalona(bool uzywana, const char* pole) {
  // An unused field gives an empty text, not NIL. Otherwise a value that is no number counts as -1
  // and shows "?", while 0 is a real value and shows as "0".
  if (!uzywana) return Wartosc(std::string());
  const Liczba n = FieldGet(pole).liczbaLub(-1);
  return Wartosc(n >= Liczba(0) ? StrTrim(Wartosc(n)) : std::string("?"));
}
}  // namespace

// Needs an object already held by a shared_ptr, because the last step calls shared_from_this().
// The tables are opened first, since the base Init() receives their WorkSpace. False from either
// step means no window was shown and zywy_ is still empty, so the caller's pointer stays the only
// owner.
bool PlanImportowania::init() {
  if (!otworzTabele()) return false;
  if (!PlanZaznaczanie::Init({795, 540}, kTytul, WorkSpace)) return false;
  // A factory rather than a window: each call makes a new edit window, so no state carries over
  // from one edited row to the next.
  oOknoEdycji = [] { return std::make_shared<EdycjaWpisu>(); };
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  DragAndDrop::allowDrop(p, {"INI", "CSV", "TXT", "EPP", "XML", "PDF", "BMP", "JPG", "HEIC", "PNG", "JPEG", "ZIP"},
                         UtworzBlok([this](Argumenty a) {
                           // Elements that are not texts are dropped. An argument that is no array
                           // leaves the list empty, and importujZPlikow() is still called with it.
                           std::vector<std::string> pliki;
                           if (arg(a, 0).jestTablica())
                             for (const auto& w : arg(a, 0).tablica())
                               if (w.jestTekst()) pliki.push_back(w.tekst());
                           importujZPlikow(pliki);
                           return Wartosc();
                         }));

  // Every cell is read with the row current in the list's own work area.
  auto kol = [this](std::function<Wartosc()> f) {
    // Wraps a cell reader so that it can use FieldGet() with a bare field name. The block keeps
    // its own copy of f, because the columns call it long after init() has returned.
    return UtworzBlok([this, f = std::move(f)](Argumenty) {
      // With no work area, or past the last row, the cell is NIL and the reader is not called at
      // all.
      if (!WorkSpace || WorkSpace->eof()) return Wartosc();
      // Declared before wybierz(), so its lifetime covers both the change of the selected area and
      // the reading of the cell.
      KontekstZbioru k;
      WorkSpace->wybierz();
      return f();
    });
  };
  // A text cell without the blanks the storage pads it with.
  auto pole = [&](const char* n) {
    // Only the pointer n is copied into the block. The callers pass string literals, which live as
    // long as the program; a c_str() of a temporary would dangle here.
    return kol([n] {
      const Wartosc w = FieldGet(n);
      // Only text is trimmed, and only on the right. Dates and numbers pass unchanged and keep
      // their type for the column.
      return w.jestTekst() ? Wartosc(RTrim(w.tekst())) : w;
    });
  };
  const std::string cr = "\r";
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::ikona()); }), 1, "", "U");
  // The position is asked of WorkSpace itself, so this column does without kol() and the selecting
  // of the area; with no work area it shows 0.
  p.addColumn(UtworzBlok([this](Argumenty) { return Wartosc(WorkSpace ? WorkSpace->pozycja() : 0); }), 7, "Lp", "N");
  if (Diagnostyka::wlaczona()) p.addColumn(pole("UID"), 10, "UID", "C");
  if (Ewidencje::EwidencjeAktywne()) p.addColumn(pole("NR_EWID"), 5, "Numer" + cr + "ewidencji", "N");
  p.addColumn(pole("DATA"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(pole("DATA_SPRZ"), 10, "Data" + cr + "sprzedaży", "D");
  // Acts on the column added just before it, so the pair must stay together: a column inserted
  // between the two would be hidden in its place.
  p.hideLastColumn();
  p.addColumn(pole("DATA_OTRZ"), 10, "Data" + cr + "wpływu", "D");
  p.hideLastColumn();
  p.addColumn(pole("DATA_DOST"), 10, "Data" + cr + "ob. pod.", "D");
  p.hideLastColumn();
  // Decided once, while the window is being built: for the accounting year 2025 the two columns
  // are not added at all, for 2026 and later they are.
  if (RokKsiegowy() >= 2026) {
    p.addColumn(pole("WEFO_TYP"), 3, "Typ" + cr + "Wefo", "C");
    p.addColumn(pole("WEFO_REF"), 36, "Numer" + cr + "Wefo", "C");
  }
  p.addColumn(pole("NUMER_DOK"), 20, "Numer" + cr + "dokumentu", "C");
  p.addColumn(kol([] {
                // The short name wins unless it is blank; a name of spaces only counts as blank,
                // and the full name is shown instead.
                const std::string skr = RTrim(FieldGet("NAZWA_SKR").tekstLub(""));
                return AllTrim(skr).empty() ? Wartosc(RTrim(FieldGet("NAZWA_PEL").tekstLub(""))) : Wartosc(skr);
              }),
              25, "Kontrahent", "C");
  // The code and the number are joined before trimming, so "PL" and "1234567890" show as
  // "PL1234567890", and with an empty code the number stands alone.
  p.addColumn(kol([] { return Wartosc(AllTrim(FieldGet("NIP_KOD").tekstLub("") + FieldGet("NIP").tekstLub(""))); }), 15, "NIP", "C");
  p.addColumn(pole("KWOTA"), 14, "Kwota", "Z");
  p.addColumn(pole("WALUTA"), 3, "Waluta", "C");
  p.addColumn(pole("KRAJ"), 19, "Kraj", "C");
  p.hideLastColumn();
  p.addColumn(pole("KONTO"), 3, "Konto" + cr + "księgowe", "N");
  // The book's column as the form of the year prints its number.
  if (pkpir())
    p.addColumn(kol([this] {
                  // Prepared as the fallback for a row without a usable column: empty when the
                  // import does not use the book, "?" for -1, "0" for 0. A positive number is
                  // translated to the numbering of the year's form, and k is used again when that
                  // translation gives nothing above 0.
                  const Wartosc k = nieustalona(oOpcjeWpisu && oOpcjeWpisu->lImportujPKPIR, "KOLUMNA");
                  const int n = FieldGet("KOLUMNA").calkowitaLub(-1);
                  if (n <= 0) return k;
                  const int numer = FunkcjeKsiegowe::numerKolumnyWzoru(n, RokKsiegowy());
                  return numer > 0 ? Wartosc(std::to_string(numer)) : k;
                }),
                4, "Kolumna" + cr + "PKPiR", "N");
  // oOpcjeWpisu is tested before it is used; while there are no options, the register counts as
  // unused and the cell stays empty.
  p.addColumn(kol([this] { return nieustalona(oOpcjeWpisu && oOpcjeWpisu->lImportujVAT, "REJESTR"); }), 4, "Rejestr" + cr + "VAT", "N");
  if (platnikVat()) {
    p.addColumn(kol([] {
                  // The type is named from two fields together, the transaction number and the
                  // register; a missing value in either reads as 0.
                  return Wartosc(PoleTypuTransakcji::typTransakcji(FieldGet("TYP_FAKT").calkowitaLub(0), FieldGet("REJESTR").calkowitaLub(0)));
                }),
                10, "Transakcja", "C");
    p.addColumn(pole("OZN_VAT"), 10, "Oznaczenie" + cr + "dokumentu", "C");
    p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::ov()); }), 5, "Oznaczenie" + cr + "VAT", "C");
  }
  p.addColumn(pole("OPIS"), 25, "Opis", "C");
  p.addColumn(pole("UWAGI"), 100, "Uwagi", "C");
  // Choosing a row in the list runs the same method as "Wybrany" in the menu of the "Wprowadź"
  // button, so a change to wprowadzWybrany() affects both.
  p.ustawSlot("itemSelected", zdarzenie("Importowanie dokumentów: wprowadzenie wiersza", [this] { wprowadzWybrany(); }));

  auto& r = *Ramka_;
  r.dodaj("Z pliku", Wartosc(ikony::Wczytaj), Wartosc(kPomocZPliku), zdarzenie("Importowanie dokumentów: Z pliku", [this] { importujZPliku(); }));
  // The shortcut goes to the button added last, so this call must directly follow its dodaj(); a
  // button put between them would take over F3.
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Z katalogu", Wartosc(ikony::ZKatalogu), Wartosc(), zdarzenie("Importowanie dokumentów: Z katalogu", [this] { importujZKatalogu(); }));
  r.dodaj("Z Wefo", Wartosc(ikony::ZWefo), Wartosc(), zdarzenie("Importowanie dokumentów: Z Wefo", [this] { ImportujZWefo(); }));
  r.dodaj("Z portalu", Wartosc(ikony::Portal), Wartosc(), zdarzenie("Importowanie dokumentów: Z portalu", [this] { importujZPortalu(); }));
  r.dodaj("Ze sklepu", Wartosc(ikony::Sklep), Wartosc(), zdarzenie("Importowanie dokumentów: Ze sklepu", [this] { importujZSklepu(); }));
  r.dodaj("Filtry", Wartosc(ikony::Filtry), Wartosc(), zdarzenie("Importowanie dokumentów: Filtry", [this] { ustawFiltr(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Wprowadź", Wartosc(ikony::Ksieguj), Wartosc(kPomocWprowadz),
          zdarzeniePrzycisku("Importowanie dokumentów: Wprowadź", [this](Kontrolka* b) { wprowadzMenu(b); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Zaznacz", Wartosc(ikony::Zatwierdz), Wartosc(kPomocZaznacz), akcja([this] { Zaznacz(); }));
  r.dodaj("Z/O zmień", Wartosc(ikony::Zatwierdz), Wartosc(), akcja([this] { ZmienZaznaczenie(); }));
  r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), zdarzeniePrzycisku("Importowanie dokumentów: Inne", [this](Kontrolka* b) { inne(b); }));
  // Deleting walks the marked rows by their records, not their places, which
  // a deletion moves; so it is the list's own button, not the framework's.
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), zdarzenie("Importowanie dokumentów: Usuń", [this] { usunZaznaczone(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.dodaj("Wyczyść", Wartosc(ikony::Wyczysc), Wartosc(), zdarzenie("Importowanie dokumentów: Wyczyść", [this] { wyczysc(); }));
  r.rozmiesc(6);
  show();
  // From here the window holds itself, so it stays alive after the opener drops its pointer. The
  // circle is broken only by destroy(), and it is closed last so that a failed init() never leaves
  // one behind.
  zywy_ = shared_from_this();
  return true;
}

// Moving zywy_ into a local breaks the window's hold on itself while keeping the object alive for
// the rest of this method. A second call finds the member empty and has nothing more to release.
void PlanImportowania::destroy() {
  // Released last: the window may be its own last holder.
  auto ja = std::move(zywy_);
  // Still runs on a live object. When the method ends, the local pointer goes and may delete the
  // window, so a step that uses members must come before the closing brace.
  PlanZaznaczanie::destroy();
}

// The menu is built anew at each press, because its content depends on the marks: "Zaznaczone" is
// left out when no row is marked.
void PlanImportowania::wprowadzMenu(Kontrolka* przycisk) {
  auto menu = std::make_shared<MenuPodreczne>(przycisk);
  menu->create();
  menu->addItem("Wybrany", zdarzenie("Wprowadź: Wybrany", [this] { wprowadzWybrany(); }));
  if (przynajmniejJedenZaznaczony()) menu->addItem("Zaznaczone", zdarzenie("Wprowadź: Zaznaczone", [this] { wprowadzZaznaczone(); }));
  menu->addItem("Wszystkie", zdarzenie("Wprowadź: Wszystkie", [this] { wprowadzWszystkie(); }));
  menu->popUp(przycisk, {0, 0});
}

// Unlike wprowadzMenu(), most items that cannot be used stay in the menu, greyed out. The count of
// marked rows is taken once at opening and serves both the captions and the states: three marked
// rows give "[3]" and enabled items, none gives "[0]" and disabled ones.
void PlanImportowania::inne(Kontrolka* przycisk) {
  const int n = iloscZaznaczonych();
  const std::string t = "[" + std::to_string(n) + "]";
  auto stan = [](bool wlaczona) { return wlaczona ? 0 : MenuPodreczne::Wylaczona; };
  bool zPortalu = false;
  // This state depends on the current row, not on the marks: the item is enabled when the row has
  // a non-zero UID_SYNC. Past the end of the table there is no row to read, so it stays disabled.
  if (WorkSpace && !WorkSpace->eof()) zPortalu = WorkSpace->wartoscPola("UID_SYNC").calkowitaLub(0) != 0;
  auto menu = std::make_shared<MenuPodreczne>(przycisk);
  menu->create();
  menu->addItem("Edytuj masowo wybrane parametry " + t,
                zdarzenie("Zmiana masowa wybranych parametrów", [this] { edytujWybraneParametry(); }), stan(n != 0));
  // Needs both marked rows and a VAT payer, the same condition under which init() adds the columns
  // with the document and VAT markings.
  menu->addItem("Zmień oznaczenie wielu dokumentów " + t, zdarzenie("Zmiana oznaczenia dokumentów", [this] { edytujWiele(); }),
                stan(platnikVat() && n != 0));
  if (Ewidencje::EwidencjeAktywne())
    menu->addItem("Zmień ewidencję wielu dokumentów " + t, zdarzenie("Zmiana ewidencji dokumentów", [this] { edytujEwidencjeWielu(); }),
                  stan(n != 0));
  menu->addItem("", nullptr, MenuPodreczne::Wylaczona);
  menu->addItem("Oznacz dokument jako \"Nie podlegający księgowaniu\"", zdarzenie("Oznaczenie dokumentu portalu", [this] { pomin(); }),
                stan(zPortalu));
  menu->addItem("", nullptr, MenuPodreczne::Wylaczona);
  // The printing and saving methods belong to the class and take the list as an argument, so the
  // window passes itself; calls by name reach the same code through naLiscie().
  menu->addItem("~Drukuj załączniki " + t, zdarzenie("Drukowanie załączników", [this] { drukujZalaczniki(*this); }), stan(n != 0));
  menu->addItem("~Zapisz załączniki " + t, zdarzenie("Zapisywanie załączników", [this] { zapiszZalaczniki(*this); }), stan(n != 0));
  menu->popUp(przycisk, {0, 0});
}

// The closures keep uchwyt by reference, so the caller must pass a pointer that outlives the
// dialog, such as a member of the window, never a local. naOk decides whether OK closes: false
// leaves the dialog open with its input, so the user can correct it. "Anuluj" closes without
// calling naOk.
void PlanImportowania::pokazDialog(const std::shared_ptr<OknoModalne>& okno, std::shared_ptr<OknoModalne>& uchwyt,
                                    const std::string& zdarzenie, std::function<bool()> naOk, int xOk, const Wartosc& pomocOk,
                                    const Wartosc& pomocAnuluj) {
  Kontrolka* d = okno->drawingArea();
  std::weak_ptr<OknoModalne> slabe = okno;
  // The dialog is held through the member, never by its own buttons, so closing it frees it.
  auto zamknij = [slabe, &uchwyt] {
    if (auto w = slabe.lock()) w->destroy();
    // Comes last because it can free the dialog together with its buttons; nothing that belongs to
    // the dialog may be used after it.
    uchwyt.reset();
  };
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{xOk, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", UtworzBlok([zdarzenie, naOk = std::move(naOk), zamknij](Argumenty) {
                  WykonajZdarzenie(zdarzenie, [&] {
                    if (naOk()) zamknij();
                  });
                  return Wartosc();
                }));
  ok->create(pomocOk);
  // OK is 100 wide, so 110 leaves a gap of 10: with xOk = 120 this button starts at 230.
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{xOk + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", akcja(zamknij));
  anuluj->create(pomocAnuluj);
  // Set before show(), so that a button pressed as soon as the dialog appears already finds the
  // handle it has to clear.
  uchwyt = okno;
  okno->show();
}

// Prepares the dialog without showing it, so the caller can still add to it and read the two date
// fields later. The caption stands at y, "Od" 30 lower and "Do" 60 lower: y = 150 puts them at
// 150, 120 and 90. The height and y must leave room for the buttons that pokazDialog() places at
// the bottom, from 10 to 35.
PlanImportowania::OknoZakresu PlanImportowania::oknoZakresu(int wysokosc, int y, const std::string& napis,
                                                            const std::function<void(Kontrolka*)>& nad) {
  OknoZakresu z;
  z.okno = std::make_shared<OknoModalne>(this, Rozmiar{340, wysokosc}, "Wybierz zakres");
  z.okno->create();
  Kontrolka* d = z.obszar = z.okno->drawingArea();
  // The caller's own controls are created before the range fields; an empty function means there
  // are none.
  if (nad) nad(d);
  utworz<Napis>(d, Punkt{10, y}, napis);
  utworz<Napis>(d, Punkt{10, y - 30}, "Od");
  z.od = utworz<PoleDaty>(d, Punkt{130, y - 30});
  z.od->nazwa = "DataOd";
  // The range starts as the whole accounting month, not the calendar month of today: for March
  // 2025 it runs from 1 to 31 March 2025.
  z.od->UstawDana(Wartosc(Data(RokKsiegowy(), MiesiacKsiegowy(), 1)));
  utworz<Napis>(d, Punkt{10, y - 60}, "Do");
  z.do_ = utworz<PoleDaty>(d, Punkt{130, y - 60});
  z.do_->nazwa = "DataDo";
  z.do_->UstawDana(Wartosc(Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy())));
  return z;
}

// The options are refreshed before the base class handles the focus, because the column and
// register cells of the list depend on oOpcjeWpisu.
void PlanImportowania::setInputFocus() {
  UaktualnijOpcjeWpisu();
  PlanZaznaczanie::setInputFocus();
}

namespace {
// A value that is no array gives an empty list. Elements that are not texts are skipped, so the
// result can be shorter than the array and its indexes need not match.
std::vector<std::string> tekstyTablicy(const Wartosc& w) {
  std::vector<std::string> t;
  if (w.jestTablica())
    for (const auto& x : w.tablica())
      if (x.jestTekst()) t.push_back(x.tekst());
  return t;
}
// The paths collected by a class method, added to the caller's array.
Wartosc dopisz(const Wartosc& tablica, void (*zbierz)(std::vector<std::string>&)) {
  // The collector receives the texts already in the array and must only append to them, because
  // just the entries from position bylo on are copied back. With two texts and a number in the
  // array and two paths collected, the array grows from three elements to five.
  std::vector<std::string> a = tekstyTablicy(tablica);
  const size_t bylo = a.size();
  zbierz(a);
  if (tablica.jestTablica())
    for (size_t i = bylo; i < a.size(); ++i) tablica.tablica().push_back(Wartosc(a[i]));
  return tablica;
}
// A class method over the marked rows of a list; a value that is no list
// (NIL, another window) has no marked rows: nothing to do.
MetodaKlasy naLiscie(void (*f)(Plan&)) {
  return [f](Klasa&, Argumenty a) {
    Plan* l = arg(a, 0).jestObiekt() ? dynamic_cast<Plan*>(arg(a, 0).obiekt().get()) : nullptr;
    if (l) f(*l);
    return Wartosc();
  };
}
// A class method adding paths to the caller's array in place, as the host's
// iteration expects; answers the class or NIL, as each method always did.
MetodaKlasy doTablicy(void (*zbierz)(std::vector<std::string>&), bool klasa) {
  return [zbierz, klasa](Klasa& k, Argumenty a) {
    dopisz(arg(a, 0), zbierz);
    return klasa ? Wartosc(k.self()) : Wartosc();
  };
}

Rejestracja<PlanImportowania> rPlanImportowania("PlanImportowania", "Plan", "Ksiegi", [](Definicja<PlanImportowania>& d) {
  using P = PlanImportowania;
  // A window whose table cannot be opened is no window: new answers NIL.
  d.konstruktor([](Argumenty a) {
     // The shared_ptr has to exist before init() runs, since init() takes shared_from_this(). On
     // failure an empty pointer is returned and p frees the half-built window.
     auto p = std::make_shared<P>(kontrolka(arg(a, 0)));
     if (!p->init()) return std::shared_ptr<P>();
     return p;
   })
      .metoda("importujZPliku", &P::importujZPliku)
      .metoda("importujZKatalogu", &P::importujZKatalogu)
      .metoda("importujZPlikow", [](P& p, Argumenty a) { return ja(p.importujZPlikow(tekstyTablicy(arg(a, 0)))); })
      // Without a range, the dialog; with one, the download itself (NIL when it could not start).
      .metoda("ImportujZWefo", [](P& p, Argumenty a) {
        // The first argument alone decides: when it is empty, the other arguments are ignored and
        // the dialog opens.
        if (arg(a, 0).pusta()) {
          p.ImportujZWefo();
          return ja(p);
        }
        return p.ImportujZWefo(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true), arg(a, 2).dataLub(), arg(a, 3).dataLub()) ? ja(p)
                                                                                                                      : Wartosc();
      })
      .metoda("importujZSklepu", &P::importujZSklepu, odpowiadaSoba)
      .metoda("importujECommerce", &P::importujECommerce, odpowiadaSoba)
      .metoda("ustawFiltr", &P::ustawFiltr)
      // By name always the stored criteria.
      .metoda("aktualizujFiltr", [](P& p, Argumenty) { return ja(p.aktualizujFiltr()); })
      .metoda("wprowadzMenu", &P::wprowadzMenu, odpowiadaSoba)
      .metoda("inne", &P::inne, odpowiadaSoba)
      .metoda("usun", &P::usun)
      .metoda("pomin", &P::pomin)
      .metoda("wyczysc", &P::wyczysc)
      .metoda("edytujWybraneParametry", &P::edytujWybraneParametry)
      .metoda("edytujWiele", &P::edytujWiele)
      .metoda("edytujEwidencjeWielu", &P::edytujEwidencjeWielu)
      .metoda("UaktualnijOpcjeWpisu", &P::UaktualnijOpcjeWpisu, odpowiadaSoba)
      .metoda("wprowadzWybrany", &P::wprowadzWybrany, odpowiadaSoba)
      .metoda("wprowadzZaznaczone", &P::wprowadzZaznaczone, odpowiadaSoba)
      .metoda("wprowadzWszystkie", &P::wprowadzWszystkie, odpowiadaSoba)
      .metoda("sprawdz", &P::sprawdz)
      .metoda("StworzIWypelnijOknoEdycjiKlienta", &P::StworzIWypelnijOknoEdycjiKlienta)
      .metodaKlasy("drukujZalaczniki", naLiscie(&P::drukujZalaczniki))
      .metodaKlasy("zapiszZalaczniki", naLiscie(&P::zapiszZalaczniki))
      .metodaKlasy("drukujZalacznikiIteracja", doTablicy(&P::drukujZalacznikiIteracja, true))
      .metodaKlasy("zapiszZalacznikiIteracja", doTablicy(&P::zapiszZalacznikiIteracja, false))
      .metodaKlasy("dolaczZalacznik", &P::dolaczZalacznik, domyslnie(Wartosc(), Wartosc(), Wartosc(), Wartosc(), 1))
      .metodaKlasy("pkpir", &P::pkpir)
      .metodaKlasy("TlumaczImportKontrahenta", &P::TlumaczImportKontrahenta)
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});

// The sales invoice list (a lower library) takes its issued invoices into
// the entered documents by the function the command line uses.
struct WprowadzanieDlaFakturSprzedazy {
  // Both functions are installed while the static object below is constructed, so the lower
  // library calls this one without depending on it.
  WprowadzanieDlaFakturSprzedazy() {
    // Invoices with no account of their own go to the one the user chooses, asked once.
    FakturySprzedazyOkno::ustawWprowadzanieFaktur([](const std::vector<KluczDokumentu>& faktury, const std::function<std::string()>& wybierzKonto) {
      std::vector<WynikFakturyDoWpisu> wyniki;
      // An optional tells "not asked yet" from "asked and answered with nothing": an empty answer
      // is kept too, and the user is not asked again for the next invoice.
      std::optional<std::string> wybrane;
      for (const auto& k : faktury) {
        std::string konto;
        // An invoice already entered, or one with its own account, goes on with an empty konto and
        // causes no question. If every invoice is like that, the user is never asked.
        if (!FakturyDoWpisow::wprowadzona(k) && FakturyDoWpisow::kontoFaktury(k).empty()) {
          if (!wybrane) wybrane = wybierzKonto ? wybierzKonto() : std::string();
          konto = *wybrane;
        }
        // Invoices are passed one at a time because the account can differ between them; the
        // results are gathered in the order of the list and described together at the end.
        for (auto& r : FakturyDoWpisow::wprowadz({k}, konto)) wyniki.push_back(std::move(r));
      }
      return FakturyDoWpisow::opis(wyniki, "\r\n");
    });
    FakturySprzedazyOkno::ustawSprawdzanieWprowadzenia([](const KluczDokumentu& k) { return FakturyDoWpisow::wprowadzona(k); });
  }
  ~WprowadzanieDlaFakturSprzedazy() {
    // Both functions are taken back when the object goes, so the other library does not keep
    // callbacks past its lifetime.
    FakturySprzedazyOkno::ustawWprowadzanieFaktur(nullptr);
    FakturySprzedazyOkno::ustawSprawdzanieWprowadzenia(nullptr);
  }
  // A copy would also clear both functions in its destructor, while the original still counts on
  // them being installed.
  WprowadzanieDlaFakturSprzedazy(const WprowadzanieDlaFakturSprzedazy&) = delete;
  WprowadzanieDlaFakturSprzedazy& operator=(const WprowadzanieDlaFakturSprzedazy&) = delete;
} gWprowadzanieDlaFakturSprzedazy;
}  // namespace
