// The number field and the item grids of internal documents.
#include "DowodyWewnetrzne.h"
#include "DokumentZPozycjami.h"
#include "NumeracjaDokumentow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Kursy.h"

namespace {
// Indexes count from 1, and a value that is no array or is too short gives an empty value: element
// 5 of a four-element row is simply empty.
Wartosc el(const Wartosc& w, size_t i) { return w.jestTablica() && w.tablica().size() >= i ? w[i] : Wartosc(); }
// A row counts as blank by its name alone, whatever its quantity or price.
bool pustyWiersz(const Wartosc& w) { return AllTrim(el(w, 1).tekstLub("")).empty(); }
// Only whole numbers of the field's width: anything else reads as 0 and the window refuses it.
int liczbaCalkowita(const std::string& t) {
  // The five-character limit also keeps std::stoi within range, the largest result being 99999. So
  // " 12 " gives 12, while "1a", "-3" and "123456" give 0.
  std::string s = AllTrim(t);
  if (s.empty() || s.size() > 5) return 0;
  for (char c : s)
    if (c < '0' || c > '9') return 0;
  return std::stoi(s);
}
}  // namespace

// ---------------------------------------------------------------- number field

PoleNumeruDowoduWewnetrznego::PoleNumeruDowoduWewnetrznego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, const RodzajNumeracji* rodzaj)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm), nRok(RokKsiegowy()), rodzaj_(rodzaj ? *rodzaj : kDowodyWewnetrzne) {
  // The length of 5 matches the limit in liczbaCalkowita.
  oNumer = Nowy<PoleTekstowe>(this, Punkt{0, 0}, Rozmiar{37, 20}, 5);
  oNumer->nazwa = oNumer->etykieta = "Numer";
  // The numbering format decides whether there is a month part. Without one oMiesiac stays null,
  // which is why the other methods test it. In both layouts the year ends at x = 110 (75 + 35 or
  // 47 + 63), where create puts the numbering button.
  if (NumerDokumentuKsiegowego(rodzaj_).formatZawieraMiesiac()) {
    oMiesiac = Nowy<PoleLiczby>(this, Punkt{47, 0}, Rozmiar{18, 20});
    oMiesiac->Ustaw(2, 0, false);
    oMiesiac->nazwa = oMiesiac->etykieta = "Miesiąc";
    oRok = Nowy<PoleTekstowe>(this, Punkt{75, 0}, Rozmiar{35, 20}, 4);
  } else {
    oRok = Nowy<PoleTekstowe>(this, Punkt{47, 0}, Rozmiar{63, 20}, 4);
  }
  oRok->nazwa = oRok->etykieta = "Rok";
}

Kontrolka& PoleNumeruDowoduWewnetrznego::create(const Wartosc&) {
  PanelSkalowalny::create();
  oNumer->create(Wartosc(kPomocNumer));
  // Each slash in the gap between its parts, within the field's row.
  Nowy<Napis>(this, Punkt{40, 0}, "/", Rozmiar{6, 20})->create();
  if (oMiesiac) {
    oMiesiac->create(Wartosc(kPomocMiesiac));
    Nowy<Napis>(this, Punkt{67, 0}, "/", Rozmiar{6, 20})->create();
  }
  oRok->create();
  // The year cannot be typed: enable() leaves it out, and it changes only through ustawRok and
  // ustawDana.
  oRok->disable();
  // A starting value that stays if kolejnyWolny below finds no positive number.
  oNumer->UstawDana(Wartosc("1"));
  if (oMiesiac) oMiesiac->UstawDana(Wartosc(MiesiacKsiegowy()));
  oRok->UstawDana(Wartosc(std::to_string(nRok)));
  oPrzyciskNumeracji = Nowy<PrzyciskZIkona>(this, Punkt{110, 0}, Rozmiar{20, 20}, "…", Wartosc(ikony::Wybierz));
  oPrzyciskNumeracji->nazwa = "Numeracja";
  oPrzyciskNumeracji->helpLink = Wartosc(kPomocNumeracja);
  oPrzyciskNumeracji->ustawSlot("activate", akcja([this] { menu(); }));
  oPrzyciskNumeracji->create();
  // Needs the year and month filled in above, since the search reads both back from the fields.
  kolejnyWolny();
  // Another month brings that month's next free number.
  if (oMiesiac) oMiesiac->ustawSlot("bZmiana", akcja([this] { kolejnyWolny(); }));
  return *this;
}

void PoleNumeruDowoduWewnetrznego::menu() {
  auto m = std::make_shared<MenuPodreczne>(this);
  m->addItem("~Pierwszy wolny", akcja([this] { pierwszyWolny(); }));
  m->addItem("~Kolejny wolny", akcja([this] { kolejnyWolny(); }));
  m->popUp(oPrzyciskNumeracji.get(), {0, 0});
}

// Also switches the numbering button, so the menu cannot replace a number that is locked. The year
// stays disabled either way.
void PoleNumeruDowoduWewnetrznego::enable() {
  oNumer->enable();
  if (oMiesiac) oMiesiac->enable();
  if (oPrzyciskNumeracji) oPrzyciskNumeracji->enable();
}

void PoleNumeruDowoduWewnetrznego::disable(bool) {
  oNumer->disable();
  if (oMiesiac) oMiesiac->disable();
  if (oPrzyciskNumeracji) oPrzyciskNumeracji->disable();
}

void PoleNumeruDowoduWewnetrznego::setInputFocus() { oNumer->setInputFocus(); }
bool PoleNumeruDowoduWewnetrznego::numerWlaczony() const { return oNumer->isEnabled(); }

int PoleNumeruDowoduWewnetrznego::rok() const { return static_cast<int>(Val(oRok->PobierzDana().tekstLub("")).calkowita()); }
// A format without a month reads as month 0, and that is what the number search receives.
int PoleNumeruDowoduWewnetrznego::miesiac() const { return oMiesiac ? oMiesiac->PobierzDana().calkowitaLub(0) : 0; }
int PoleNumeruDowoduWewnetrznego::numer() const { return liczbaCalkowita(oNumer->PobierzDana().tekstLub("")); }
// Only writes the text; whether the number is free is not checked here.
void PoleNumeruDowoduWewnetrznego::ustawNumer(int n) { oNumer->UstawDana(Wartosc(std::to_string(n))); }
void PoleNumeruDowoduWewnetrznego::ustawMiesiac(int m) {
  if (oMiesiac) oMiesiac->UstawDana(Wartosc(m));
}

// Year, month, number: the same order that ustawDana accepts, so a value can be read and put back.
Wartosc PoleNumeruDowoduWewnetrznego::pobierzDana() const {
  return Wartosc::tablica({Wartosc(rok()), Wartosc(miesiac()), Wartosc(numer())});
}

// Takes an array in the order pobierzDana returns, or for any other value reads month and number
// from the current record. The year falls back to nRok when the array lacks it. The number is set
// as given, with no search for a free one.
void PoleNumeruDowoduWewnetrznego::ustawDana(const Wartosc& w) {
  int r = nRok, m, n;
  if (w.jestTablica()) {
    r = el(w, 1).calkowitaLub(nRok);
    m = el(w, 2).calkowitaLub(0);
    n = el(w, 3).calkowitaLub(0);
  } else {
    m = FieldGet("MIESIAC").calkowitaLub(0);
    n = FieldGet("NUMER").calkowitaLub(0);
  }
  ustawNumer(n);
  ustawMiesiac(m);
  oRok->UstawDana(Wartosc(std::to_string(r)));
}

// Unlike ustawDana, this changes the default year too and looks up a new number, which replaces
// the one in the field.
void PoleNumeruDowoduWewnetrznego::ustawRok(int r) {
  nRok = r;
  oRok->UstawDana(Wartosc(std::to_string(r)));
  kolejnyWolny();
}

void PoleNumeruDowoduWewnetrznego::pierwszyWolny() {
  int n = NumeracjaDokumentowKsiegowych(rodzaj_).pierwszyWolny(rok(), miesiac());
  // A result of 0 or less leaves the number already in the field.
  if (n > 0) ustawNumer(n);
}

void PoleNumeruDowoduWewnetrznego::kolejnyWolny() {
  int n = NumeracjaDokumentowKsiegowych(rodzaj_).kolejnyWolny(rok(), miesiac());
  if (n > 0) ustawNumer(n);
}

PoleNumeruNotyKsiegowej::PoleNumeruNotyKsiegowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PoleNumeruDowoduWewnetrznego(rodzic, poz, rozm, &kNotyKsiegowe) {}

// ---------------------------------------------------------------- read-only grid

PasywnaPrzegladarkaDowodowWewnetrznych::PasywnaPrzegladarkaDowodowWewnetrznych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : Przegladarka(rodzic, poz, rozm) {
  cursorMode = 3;
  // One blank row from the start, so the column blocks have a row to read before any document is
  // loaded.
  aArray = Wartosc::tablica({pustyWiersz()});
  // Wraps each column so that a blank row shows empty text throughout, with no row number and no
  // zeros.
  auto kol = [this](std::function<Wartosc(const Wartosc&)> f) {
    return UtworzBlok([this, f = std::move(f)](Argumenty) {
      Wartosc w = wiersz();
      // The :: picks the file's own test of a row; inside the class the plain name means the
      // member that builds a blank row.
      return ::pustyWiersz(w) ? Wartosc("") : f(w);
    });
  };
  const std::string cr = "\r";
  addColumn(kol([this](const Wartosc&) { return Wartosc(PadL(std::to_string(nPos), 3)); }), 3, "Lp", "N");
  addColumn(kol([](const Wartosc& w) { return Wartosc(AllTrim(el(w, 1).tekstLub(""))); }), 20,
            "Nazwa towaru, opłaty" + cr + "lub tytuł i cel wydatku", "C");
  addColumn(kol([](const Wartosc& w) { return el(w, 2); }), 12, "Ilość", "N");
  addColumn(kol([](const Wartosc& w) { return Wartosc(AllTrim(el(w, 3).tekstLub(""))); }), 10, "Jednostka" + cr + "miary", "C");
  addColumn(kol([](const Wartosc& w) { return el(w, 4); }), 12, "Cena" + cr + "jednostkowa", "Z");
  // Computed from quantity and price on each evaluation, never stored in the row.
  addColumn(kol([](const Wartosc& w) { return Wartosc(wartosc(w)); }), 16, "Wartość", "Z");
}

Kontrolka& PasywnaPrzegladarkaDowodowWewnetrznych::create(const Wartosc& pomoc) {
  Przegladarka::create(pomoc);
  przeskalujProporcjonalnie(2);
  refreshAll();
  return *this;
}

Wartosc PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz() {
  // Name, quantity, unit, price: the layout that odczytajTabele, wartosc and the cell editor index
  // by position. The texts are padded to the same widths as rows read from the table.
  return Wartosc::tablica({Wartosc(std::string(100, ' ')), Wartosc(Liczba(0)), Wartosc(std::string(10, ' ')), Wartosc(Liczba(0))});
}

Liczba PasywnaPrzegladarkaDowodowWewnetrznych::wartosc(const Wartosc& w) {
  // Rounded per row: 1.25 at 3.33 gives 4.1625, shown as 4.16. Missing quantity or price counts as
  // 0.
  return Zaokraglij(el(w, 2).liczbaLub(Liczba(0)) * el(w, 4).liczbaLub(Liczba(0)), 2);
}

Liczba PasywnaPrzegladarkaDowodowWewnetrznych::wartoscPLN(const Wartosc& w) const {
  // An empty cWaluta stands for złoty, so no conversion is needed.
  if (cWaluta.empty()) return wartosc(w);
  // A currency without a rate has no value in złoty: it is never taken as złoty.
  if (nKurs.zero()) return Liczba(0);
  return Kursy::przelicz(wartosc(w), nKurs, cWaluta);
}

// Getter and setter in one: anything but text just returns the current code. The domestic code is
// stored as empty, and the złoty column exists only while a foreign code is set. Going from empty
// to "EUR" adds it, "EUR" to "USD" leaves it, and back to the domestic code removes it.
const std::string& PasywnaPrzegladarkaDowodowWewnetrznych::waluta(const Wartosc& w) {
  if (!w.jestTekst()) return cWaluta;
  std::string nowa = AllTrim(w.tekst());
  if (Waluta::krajowa(nowa)) nowa.clear();
  if (cWaluta.empty() && !nowa.empty()) {
    addColumn(UtworzBlok([this](Argumenty) {
                Wartosc r = wiersz();
                return ::pustyWiersz(r) ? Wartosc("") : Wartosc(wartoscPLN(r));
              }),
              16, "Wartość\rw PLN", "Z");
    przeskalujProporcjonalnie(2);
  } else if (!cWaluta.empty() && nowa.empty()) {
    // The constructor adds six columns, so the złoty one is the seventh. Adding a fixed column
    // means changing this number and the switch in otworzKomorke.
    delColumn(7);
    przeskalujProporcjonalnie(2);
  }
  // Assigned last, because the tests above compare the old code with the new one.
  cWaluta = nowa;
  return cWaluta;
}

Liczba PasywnaPrzegladarkaDowodowWewnetrznych::kurs(const Wartosc& w) {
  // As with waluta, a value of another type only reads the current rate.
  if (w.jestLiczba()) nKurs = w.liczbaLub(Liczba(0));
  return nKurs;
}

Wartosc PasywnaPrzegladarkaDowodowWewnetrznych::odczytajTabele(int rok, int miesiac, int numer, bool edycja) {
  KontekstZbioru k;
  Wartosc a = Wartosc::nowaTablica();
  for (bool b = XQL("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
    a.tablica().push_back(Wartosc::tablica({Wartosc(PadR(FieldGet("NAZWA").tekstLub(""), 100)), Wartosc(FieldGet("ILOSC").liczbaLub(Liczba(0))),
                                            Wartosc(PadR(FieldGet("JM").tekstLub(""), 10)), Wartosc(FieldGet("CENA").liczbaLub(Liczba(0)))}));
  XQLCLOSE();
  // Editing needs a blank row at the end for the next item; a document without items gets one even
  // when it is only viewed.
  if (a.tablica().empty() || edycja) a.tablica().push_back(pustyWiersz());
  return a;
}

void PasywnaPrzegladarkaDowodowWewnetrznych::aktualizuj(int rok, const Wartosc& miesiac, const Wartosc& numer, bool edycja) {
  // Month and number fall back to the current record, so they are read before the queries below
  // are opened.
  const int m = miesiac.jestLiczba() ? miesiac.calkowitaLub(0) : FieldGet("MIESIAC").calkowitaLub(0);
  const int n = numer.jestLiczba() ? numer.calkowitaLub(0) : FieldGet("NUMER").calkowitaLub(0);
  {
    KontekstZbioru k;
    if (XQL("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(m), Wartosc(n)})) {
      // Setting the currency also adds or removes the złoty column, so the grid has its final
      // columns before the rows arrive.
      waluta(Wartosc(FieldGet("WALUTA").tekstLub("")));
      kurs(Wartosc(FieldGet("KURS").liczbaLub(Liczba(0))));
    }
    XQLCLOSE();
  }
  aArray = odczytajTabele(rok, m, n, edycja);
  // The new array may be shorter than the old one, so the position returns to the first row.
  nPos = 1;
  refreshAll();
}

// ---------------------------------------------------------------- editable grid

PrzegladarkaDowodowWewnetrznych::PrzegladarkaDowodowWewnetrznych(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PasywnaPrzegladarkaDowodowWewnetrznych(rodzic, poz, rozm) {
  // Replaces the mode that the base constructor has just set.
  cursorMode = 2;
}

void PrzegladarkaDowodowWewnetrznych::setInputFocus() {
  PasywnaPrzegladarkaDowodowWewnetrznych::setInputFocus();
  otworzKomorke();
}

void PrzegladarkaDowodowWewnetrznych::itemMarked(const Wartosc& komorka) {
  // The cell is opened first, so the base class handles the mark with nPos and colPos already
  // moved.
  otworzKomorke(komorka);
  PasywnaPrzegladarkaDowodowWewnetrznych::itemMarked(komorka);
}

// Puts an edit cell over the given row and column, or over the current position when none is
// given. False means only that the column is outside 1 to 7; a row outside the array returns true
// with no cell opened.
bool PrzegladarkaDowodowWewnetrznych::otworzKomorke(const Wartosc& komorka) {
  // At most one cell is open: the previous one goes before the position changes, and its reference
  // is dropped even when its status calls for no destroy.
  if (oKomorka) {
    if (oKomorka->status() == 1) oKomorka->destroy();
    oKomorka.reset();
  }
  const long wiersz = komorka.jestTablica() ? el(komorka, 1).calkowitaLub(nPos) : nPos;
  const int kolumna = komorka.jestTablica() ? el(komorka, 2).calkowitaLub(colPos) : colPos;
  if (kolumna < 1 || kolumna > 7) return false;
  const long n = static_cast<long>(aArray.tablica().size());
  if (wiersz < 1 || wiersz > n) return true;
  nPos = wiersz;
  colPos = kolumna;
  Wartosc w = aArray[static_cast<size_t>(wiersz)];
  const bool bezNazwy = ::pustyWiersz(w);
  const Wartosc k = Wartosc::tablica({Wartosc(wiersz), Wartosc(kolumna)});
  // zwrot is the row element an edit is written back to. Above 0 the cell is editable, provided
  // the row has a name; 0 means a computed value, shown but locked. A nameless row gets an empty
  // locked cell for quantity and price.
  auto liczba = [&](int cyfry, int miejsca, const Wartosc& v, int zwrot) {
    auto c = Nowy<KomorkaLiczby>(this, k);
    c->Ustaw(cyfry, miejsca, true);
    c->create();
    if (zwrot > 0 && !bezNazwy) {
      c->UstawDana(v);
      c->ustawZwrot(wiersz, zwrot);
    } else {
      if (zwrot == 0) c->UstawDana(v);
      c->editable = false;
      c->disable();
    }
    return c;
  };
  auto tekst = [&](int dlugosc, int zwrot) {
    auto c = Nowy<KomorkaTekstowa>(this, k, dlugosc);
    c->create();
    // The name can be typed even in a blank row, since the name is what unlocks the row's other
    // cells.
    if (zwrot == 1 || !bezNazwy) {
      c->UstawDana(Wartosc(AllTrim(el(w, static_cast<size_t>(zwrot)).tekstLub(""))));
      c->ustawZwrot(wiersz, zwrot);
    } else {
      c->editable = false;
      c->disable();
    }
    return c;
  };
  // Grid columns run one ahead of the row's elements because the row number in column 1 is not
  // stored: quantity is column 3 but element 2. Columns 6 and 7 are computed, hence the 0.
  switch (kolumna) {
    case 1: oKomorka = liczba(3, 0, Wartosc(static_cast<int>(wiersz)), 0); break;
    case 2: oKomorka = tekst(100, 1); break;
    case 3: oKomorka = liczba(9, 2, el(w, 2), 2); break;
    case 4: oKomorka = tekst(10, 3); break;
    case 5: oKomorka = liczba(9, 2, el(w, 4), 4); break;
    case 6: oKomorka = liczba(10, 2, Wartosc(wartosc(w)), 0); break;
    default: oKomorka = liczba(10, 2, Wartosc(wartoscPLN(w)), 0); break;
  }
  oKomorka->nazwa = "Komórka";
  refreshAll();
  return true;
}

bool PrzegladarkaDowodowWewnetrznych::klawisz(int kod) {
  // The shared item keys come first; what they handle never reaches the Tab logic.
  if (KlawiszPozycji(*this, kod, [this](const Wartosc& k) { otworzKomorke(k); })) return true;
  const long n = static_cast<long>(aArray.tablica().size());
  if (kod == klawisz::Tab) {
    // Tab walks along the row and then to the start of the next: with seven columns, (2, 7) leads
    // to (3, 1). From the very last cell the key goes to the base class.
    if (colPos < colCount()) return otworzKomorke(Wartosc::tablica({Wartosc(nPos), Wartosc(colPos + 1)}));
    if (nPos < n) return otworzKomorke(Wartosc::tablica({Wartosc(nPos + 1), Wartosc(1)}));
    return PasywnaPrzegladarkaDowodowWewnetrznych::klawisz(kod);
  }
  if (kod == 131081) {  // Shift+Tab
    if (colPos > 1) return otworzKomorke(Wartosc::tablica({Wartosc(nPos), Wartosc(colPos - 1)}));
    // The mirror of Tab: the first cell of a row leads to the last column of the row above,
    // whether there are six columns or seven.
    if (nPos > 1) return otworzKomorke(Wartosc::tablica({Wartosc(nPos - 1), Wartosc(colCount())}));
    return PasywnaPrzegladarkaDowodowWewnetrznych::klawisz(kod);
  }
  return PasywnaPrzegladarkaDowodowWewnetrznych::klawisz(kod);
}
