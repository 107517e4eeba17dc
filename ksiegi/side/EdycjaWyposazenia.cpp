/*
 * Edits rows of the WYPOSAZ table through two windows, one for a whole item and one for only its
 * liquidation date and reason. In both, TworzPola builds the fields into numbered slots,
 * PolaWypelnione checks what was typed and ZapiszZmiany locks the row and writes it. In the item
 * window WypelnijPola must run before the check and the save: it sets nowy_ and disables the
 * liquidation fields where they don't apply, and the later methods rely on both. A liquidation is
 * first entered in the second window; the item window can only correct one already stored.
 */
#include "EdycjaWyposazenia.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/rdzen/Pomocnicze.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
using namespace PolaTabel;

// The register lives as long as the business, not one year.
RejestracjaTabeli tWyposaz({"WYPOSAZ", ZakresTabeli::Firma,
                            zKluczem({D("DATA_ZAK"), C("NUMER", 50), C("NAZWA", 50), Kwota("CENA"), C("PKPR", 30), D("DATA_LIK"), C("POWOD", 50)},
                                     false),
                            {{1, {"DATA_ZAK", "ID"}}}});

// Both windows use these three texts. The liquidation window also shows the date text when the
// date is empty.
const char* kDataLikwidacji = "Data likwidacji lub zbycia wyposażenia nie może być mniejsza od daty zakupu wyposażenia";
const char* kPowod = "Pole powodu likwidacji lub zbycia nie zostało wypełnione";
const char* kZajety = "Nie można zapisać wyposażenia – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.";

// A null pointer or a control that is not a Pole reads as empty text, since the cast then gives
// null. Trailing blanks go, so the result compares equal to a column value trimmed the same way.
std::string tekstPola(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? RTrim(p->PobierzDana().tekstLub("")) : std::string();
}
Data dataPola(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? p->PobierzDana().dataLub() : Data();
}
Wartosc wartoscPola(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? p->PobierzDana() : Wartosc();
}
// Does nothing when the control is null or not a Pole.
void ustaw(Kontrolka* k, const Wartosc& v) {
  if (auto* p = dynamic_cast<Pole*>(k)) p->UstawDana(v);
}

// Builds one labelled field at height y and registers it in the slot, so that it can later be
// reached by number. The extra arguments go to the field's constructor after its position; the
// returned pointer lets the caller chain a call such as wymagane().
template <class T, class... A>
std::shared_ptr<T> poleFormularza(OknoEdycji& o, int slot, const std::vector<const char*>& etykiety, int y, A&&... a) {
  Kontrolka* d = o.drawingArea();
  int ly = y;
  for (const char* e : etykiety) {
    // As tall as its text: a second line 15 below stands clear of the first.
    Nowy<Napis>(d, Punkt{10, ly}, e, Rozmiar{118, 0})->create();
    ly -= 15;
  }
  auto p = Nowy<T>(d, Punkt{130, y}, std::forward<A>(a)...);
  // The label lines are joined with a blank into one name: "Przyczyna likwidacji" and "lub zbycia"
  // become "Przyczyna likwidacji lub zbycia".
  std::string e;
  for (const char* x : etykiety) e += (e.empty() ? "" : " ") + std::string(x);
  p->etykieta = e;
  p->create();
  o.ustawPole(slot, p);
  return p;
}
}  // namespace

// ---------------------------------------------------------------- the item

EdycjaWyposazenia::EdycjaWyposazenia() : OknoEdycji(nullptr, {450, 280}) {}

void EdycjaWyposazenia::TworzPola() {
  KluczPowtarzalny = true;
  // One slot for each of the seven fields placed below.
  rozmiarPol(7);
  poleFormularza<PoleDaty>(*this, DataNabycia, {"Data nabycia"}, 220);
  // The closing 50 equals the width of the NUMER column; the other text fields likewise match
  // NAZWA, PKPR and POWOD. Widen a column and its field together.
  poleFormularza<PoleTekstowe>(*this, NumerDokumentu, {"Numer dokumentu"}, 190, Rozmiar{300, 20}, 50)->wymagane();
  poleFormularza<PoleTekstowe>(*this, NazwaWyposazenia, {"Nazwa wyposażenia"}, 160, Rozmiar{300, 20}, 50)->wymagane();
  poleFormularza<PoleZlotowki>(*this, WartoscPoczatkowa, {"Wartość początkowa"}, 130, Rozmiar{100, 20});
  poleFormularza<PoleTekstowe>(*this, NumerPozycjiPKPiR, {"Numer pozycji PKPiR"}, 100, Rozmiar{120, 20}, 30);
  poleFormularza<PoleDaty>(*this, DataLikwidacji, {"Data likwidacji"}, 70);
  poleFormularza<PoleTekstowe>(*this, PrzyczynaLikwidacji, {"Przyczyna likwidacji", "lub zbycia"}, 40, Rozmiar{300, 20}, 50);
}

void EdycjaWyposazenia::WypelnijPola() {
  // A clone is filled from its source and saved as a new item.
  nowy_ = Rekord == 0 || lKlonowanie;
  // There is no row to read yet, so the method leaves before touching the table. The disabled
  // liquidation fields are then skipped by PolaWypelnione.
  if (Rekord == 0) {
    ustaw(Pole(DataLikwidacji), Wartosc(Data()));
    Pole(DataLikwidacji)->disable();
    Pole(PrzyczynaLikwidacji)->disable();
    return;
  }
  KontekstZbioru k;
  // FieldGet reads the current row of the selected area, so selecting and moving must come before
  // the first read.
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(Rekord);
  const bool zlikwidowane = !FieldGet("DATA_LIK").dataLub().pusta();
  // A clone is a new item: its liquidation is not copied.
  if (zlikwidowane && !lKlonowanie) {
    // An item already liquidated must keep a reason, so the field becomes required only here.
    Pole(PrzyczynaLikwidacji)->wymagane();
  } else {
    Pole(DataLikwidacji)->disable();
    Pole(PrzyczynaLikwidacji)->disable();
  }
  ustaw(Pole(DataNabycia), FieldGet("DATA_ZAK"));
  ustaw(Pole(NumerDokumentu), Wartosc(RTrim(FieldGet("NUMER").tekstLub(""))));
  ustaw(Pole(NazwaWyposazenia), Wartosc(RTrim(FieldGet("NAZWA").tekstLub(""))));
  ustaw(Pole(WartoscPoczatkowa), FieldGet("CENA"));
  ustaw(Pole(NumerPozycjiPKPiR), Wartosc(RTrim(FieldGet("PKPR").tekstLub(""))));
  if (!lKlonowanie) {
    ustaw(Pole(DataLikwidacji), FieldGet("DATA_LIK"));
    ustaw(Pole(PrzyczynaLikwidacji), Wartosc(RTrim(FieldGet("POWOD").tekstLub(""))));
  }
}

// Compares the form with the stored row. A new item or clone always counts as changed, so a clone
// can be saved without retyping anything. An empty price equals a stored zero, as both sides fall
// back to 0.
bool EdycjaWyposazenia::SaZmiany() {
  if (nowy_) return true;
  KontekstZbioru k;
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(Rekord);
  auto tekst = [](const char* n) { return RTrim(FieldGet(n).tekstLub("")); };
  if (FieldGet("DATA_ZAK").dataLub() != dataPola(Pole(DataNabycia)) || tekst("NUMER") != tekstPola(Pole(NumerDokumentu)) || tekst("NAZWA") != tekstPola(Pole(NazwaWyposazenia)) ||
      FieldGet("CENA").liczbaLub(Liczba(0)) != wartoscPola(Pole(WartoscPoczatkowa)).liczbaLub(Liczba(0)) || tekst("PKPR") != tekstPola(Pole(NumerPozycjiPKPiR)))
    return true;
  // With no stored liquidation those two fields are disabled and ZapiszZmiany would not write
  // them, so they are not compared.
  if (FieldGet("DATA_LIK").dataLub().pusta()) return false;
  return FieldGet("DATA_LIK").dataLub() != dataPola(Pole(DataLikwidacji)) || tekst("POWOD") != tekstPola(Pole(PrzyczynaLikwidacji));
}

// Stops at the first failed check.
bool EdycjaWyposazenia::PolaWypelnione() {
  if (AllTrim(tekstPola(Pole(NumerDokumentu))).empty()) {
    NieprawidlowePole("Pole numeru dokumentu wyposażenia nie zostało wypełnione", NumerDokumentu);
    return false;
  }
  if (AllTrim(tekstPola(Pole(NazwaWyposazenia))).empty()) {
    NieprawidlowePole("Pole nazwy wyposażenia nie zostało wypełnione", NazwaWyposazenia);
    return false;
  }
  // The book's regulation (§ 4) registers equipment above 1500 zł; a lump-sum taxpayer keeps no such limit.
  const Liczba cena = wartoscPola(Pole(WartoscPoczatkowa)).liczbaLub(Liczba(0));
  // The question comes up at exactly 1500 too, but not at 1500.01; an empty price counts as 0 and
  // asks as well. Answering no refuses the save without pointing at a field, answering yes goes on
  // to the liquidation checks.
  if (cena <= Liczba(1500) && !UstawieniaFirmyRoku::ryczaltWRoku() &&
      !Pytanie("Zgodnie z §4 Rozporządzenia MF w sprawie prowadzenia Podatkowej Księgi Przychodów i Rozchodów \"Ewidencją wyposażenia "
               "obejmuje się wyposażenie, którego wartość początkowa, w rozumieniu odrębnych przepisów przekracza 1500 zł.\". Wprowadzona "
               "wartość początkowa wprowadzanego wyposażenia wynosi " +
               StrTrim(Wartosc(cena)) + " zł. Czy jesteś pewien, że chcesz wprowadzić to wyposażenie?"))
    return false;
  // Liquidation on the day of purchase passes, as only an earlier date is refused.
  if (Pole(DataLikwidacji)->isEnabled() && dataPola(Pole(DataLikwidacji)) < dataPola(Pole(DataNabycia))) {
    NieprawidlowePole(kDataLikwidacji, DataLikwidacji);
    return false;
  }
  if (Pole(PrzyczynaLikwidacji)->isEnabled() && AllTrim(tekstPola(Pole(PrzyczynaLikwidacji))).empty()) {
    NieprawidlowePole(kPowod, PrzyczynaLikwidacji);
    return false;
  }
  return true;
}

bool EdycjaWyposazenia::ZapiszZmiany() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  // A new item's row is the one just appended, and locked since.
  if (!nowy_) {
    WorkSpace->idzDoRekordu(Rekord);
    // A refused lock returns before the first FieldPut, so the row stays as it was.
    if (!zablokujDoZapisu(kZajety)) return false;
  }
  FieldPut("DATA_ZAK", wartoscPola(Pole(DataNabycia)));
  FieldPut("NUMER", Wartosc(tekstPola(Pole(NumerDokumentu))));
  FieldPut("NAZWA", Wartosc(tekstPola(Pole(NazwaWyposazenia))));
  FieldPut("CENA", wartoscPola(Pole(WartoscPoczatkowa)));
  FieldPut("PKPR", Wartosc(tekstPola(Pole(NumerPozycjiPKPiR))));
  // DATA_LIK still holds the stored value here. An item without a liquidation, a new one or a
  // clone therefore never gets one from this window.
  if (!nowy_ && !FieldGet("DATA_LIK").dataLub().pusta()) {
    FieldPut("DATA_LIK", wartoscPola(Pole(DataLikwidacji)));
    FieldPut("POWOD", Wartosc(tekstPola(Pole(PrzyczynaLikwidacji))));
  }
  // A new row is still locked and not committed by this method when it returns.
  if (!nowy_) {
    RECUNLOCK();
    DbCommit();
  }
  return true;
}

// ---------------------------------------------------------------- liquidation

EdycjaWyposazeniaLikwiduj::EdycjaWyposazeniaLikwiduj() : OknoEdycji(nullptr, {450, 130}) {}

void EdycjaWyposazeniaLikwiduj::TworzPola() {
  KluczPowtarzalny = true;
  rozmiarPol(2);
  poleFormularza<PoleDaty>(*this, DataLikwidacji, {"Data likwidacji", "lub zbycia"}, 70);
  poleFormularza<PoleTekstowe>(*this, PrzyczynaLikwidacji, {"Przyczyna likwidacji", "lub zbycia"}, 40, Rozmiar{300, 20}, 50)->wymagane();
}

// The form has no purchase date, so the item's row is made current to compare with DATA_ZAK.
bool EdycjaWyposazeniaLikwiduj::PolaWypelnione() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(Rekord);
  // An empty date is earlier than any purchase date.
  const Data d = dataPola(Pole(DataLikwidacji));
  // The separate test for an empty date matters when DATA_ZAK is empty too: neither date is then
  // earlier, and the comparison alone would let it through.
  if (d.pusta() || d < FieldGet("DATA_ZAK").dataLub()) {
    NieprawidlowePole(kDataLikwidacji, DataLikwidacji);
    return false;
  }
  if (AllTrim(tekstPola(Pole(PrzyczynaLikwidacji))).empty()) {
    NieprawidlowePole(kPowod, PrzyczynaLikwidacji);
    return false;
  }
  return true;
}

// Works on an existing row only, so it always locks, writes, unlocks and commits.
bool EdycjaWyposazeniaLikwiduj::ZapiszZmiany() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(Rekord);
  if (!zablokujDoZapisu(kZajety)) return false;
  FieldPut("DATA_LIK", wartoscPola(Pole(DataLikwidacji)));
  FieldPut("POWOD", Wartosc(tekstPola(Pole(PrzyczynaLikwidacji))));
  RECUNLOCK();
  DbCommit();
  return true;
}

namespace {
// Gives either window class a constructor that passes its arguments to NowaEdycja, so both
// registrations below share one definition.
template <class T>
void definiuj(Definicja<T>& d) {
  d.konstruktor([](Argumenty a) { return NowaEdycja<T>(a); });
}
// Registration happens while these namespace-level objects are constructed; nothing else here
// refers to them.
Rejestracja<EdycjaWyposazenia> gEdycja("EdycjaWyposazenia", "OknoEdycji", "Ksiegi", definiuj<EdycjaWyposazenia>);
Rejestracja<EdycjaWyposazeniaLikwiduj> gLikwiduj("EdycjaWyposazeniaLikwiduj", "OknoEdycji", "Ksiegi", definiuj<EdycjaWyposazeniaLikwiduj>);
}  // namespace
