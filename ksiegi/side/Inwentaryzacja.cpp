/*
 * Holds the stock-takings of the accounting year as rows of day, value and counted flag, and
 * stores them in the thirteen records of INWENT: the opening one, then one for each month.
 * wczytajZDbf turns records into rows and rekordy turns rows into records, so a change to one has
 * to be matched in the other. The list and the simple view both save through zapiszWiersze, which
 * checks the rows, writes the records that differ and can carry the opening value to the year
 * before and the closing value to the year after. An edit changes the list's array first, then
 * sorts and saves it; the old array is put back when saving fails. Rows have to be in date order
 * when rekordy gets them.
 */
#include "Inwentaryzacja.h"
#include "platform/firma/ObiektyFirmy.h"

#include <algorithm>

#include "InwentaryzacjaWidokUproszczony.h"
#include "ksiegi/Skroty.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "platform/Druki.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {


const char* kNieUproszczony =
    "Nie można przełączyć do widoku uproszczonego. Widok uproszczony jest dostępny tylko jeżeli występują dwie inwentaryzacje, "
    "inwentaryzacja początkowa występuje pierwszego dnia miesiąca, a inwentaryzacja końcowa w ostatnim dniu miesiąca.";
// More than a caption: tworzOknoEdycji compares its title with this text to choose between the
// handlers for a new row and those for an edited one.
const char* kNowa = "Nowa inwentaryzacja";


// A row is an array of day, value and flag. Elements of a Wartosc are counted from 1, as the
// readers below do, while a Tablica is indexed from 0.
Wartosc wiersz(const Data& d, const Liczba& v, bool podlega) { return Wartosc::tablica({Wartosc(d), Wartosc(v), Wartosc(podlega)}); }
Data dataW(const Wartosc& w) { return w[1].dataLub(); }
// Rounds to grosze on reading, so comparing, storing and printing a row all see the same amount; a
// missing value reads as zero.
Liczba wartoscW(const Wartosc& w) { return Zaokraglij(w[2].liczbaLub(Liczba(0)), 2); }
bool podlegaW(const Wartosc& w) { return w[3].logicznaLub(false); }

// The empty date is ruled out first, so its year and month are not used to work out a month's end.
bool ostatniDzien(const Data& d) { return !d.pusta() && d == Data::ostatniDzienMiesiaca(d.rok(), d.miesiac()); }
std::string dwieCyfry(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One item of a change list: the day, "=", the amount; "N" when not counted.
std::string pozycja(const Wartosc& w) {
  // A count of 250.50 on the 7th that is not counted gives "07=250.50N". The month is not in the
  // item: wczytajZDbf supplies it from the record's MIESIAC when it parses the list.
  return dwieCyfry(dataW(w).dzien()) + "=" + wartoscW(w).format(2, false, '.') + (podlegaW(w) ? "" : "N");
}

// What one record of INWENT is to hold.
struct Rekord {
  // For a month's record this equals its place in the array, 1 to 12. For the opening record it is
  // the month of the opening row, or 0 when there is none.
  int miesiac = 0;
  bool pierwsza = false, podlega = false;
  Liczba wartosc{0};
  std::string zmiana;
};

// The thirteen records the rows make. The first row is the opening
// stock-taking, whatever its day, unless it is the year's closing one of 31
// December: a stock-taking is made on 1 January, at the end of the tax year
// and on the day business starts (§ 27 ust. 1 of the regulation on the book
// of 23 December 2019), and no year opens on its last day. Every other row
// goes to its month. A month
// with one count on its last day keeps it as the record's value; otherwise its
// counts go into the change list, except the last counted one on the month's
// last day, which stays the record's value so the book sees the month's
// closing stock.
std::array<Rekord, 13> rekordy(const Tablica& w) {
  // Slot 0 takes the opening row and slots 1 to 12 the rows of each month. The opening is picked
  // by its place in the array, not by its date, which is why the rows must already be sorted.
  std::array<std::vector<Wartosc>, 13> sloty;
  auto koniecRoku = [](const Data& d) { return d.miesiac() == 12 && d.dzien() == 31; };
  // Rows of 1 January and 31 January go to slots 0 and 1; a lone row of 31 December goes to slot
  // 12 and leaves slot 0 empty. The month is used directly as an index, so zapiszWiersze refuses
  // rows without a date beforehand.
  for (size_t i = 0; i < w.size(); ++i)
    sloty[i == 0 && !koniecRoku(dataW(w[i])) ? 0 : static_cast<size_t>(dataW(w[i]).miesiac())].push_back(w[i]);
  std::array<Rekord, 13> r;
  for (size_t i = 0; i < 13; ++i) r[i].miesiac = static_cast<int>(i);
  if (!sloty[0].empty()) {
    const Wartosc& p = sloty[0].front();
    // The record keeps the month but not the day, and is read back as the first of that month.
    // bladWierszy therefore refuses a first row of another day, which would move on the next
    // reading.
    r[0] = {dataW(p).miesiac(), true, podlegaW(p), wartoscW(p), ""};
  }
  for (size_t i = 1; i < 13; ++i) {
    auto& s = sloty[i];
    if (s.empty()) continue;
    // A single month-end count needs no list, and here the flag is kept as entered, counted or
    // not.
    if (s.size() == 1 && ostatniDzien(dataW(s[0]))) {
      r[i] = {static_cast<int>(i), false, podlegaW(s[0]), wartoscW(s[0]), ""};
      continue;
    }
    // With several counted rows on the month's last day the last one wins and the earlier ones
    // stay in the list. A month-end row that is not counted also goes to the list: when a list
    // exists, wczytajZDbf reads the record's own value only if PODLEGA is set.
    std::optional<size_t> zamkniecie;
    for (size_t k = 0; k < s.size(); ++k)
      if (ostatniDzien(dataW(s[k])) && podlegaW(s[k])) zamkniecie = k;
    std::string lista;
    for (size_t k = 0; k < s.size(); ++k)
      if (k != zamkniecie) {
        if (!lista.empty()) lista += ';';
        lista += pozycja(s[k]);
      }
    // Counts of 100 on 15 March and 200 on 31 March, both counted, give the value 200 and the list
    // "15=100.00". Without a month-end count the value is zero, the flag is off and the whole
    // month lives in the list.
    r[i] = {static_cast<int>(i), false, zamkniecie.has_value(), zamkniecie ? wartoscW(s[*zamkniecie]) : Liczba(0), lista};
  }
  return r;
}

// Record n (1-based) of the selected INWENT, in table order.
bool idzDoRekordu(int n) {
  // Moves by position, so it works on the table selected by the caller. False means the table has
  // fewer than n records.
  DbGoTop();
  if (n > 1) DbSkip(n - 1);
  return !Eof();
}

// A year's table lacking its thirteen records gets the missing ones, empty,
// each in its place.
void zapewnijRekordy(int rok) {
  bool dopisano = false;
  while (RecCount() < 13) {
    // The count before appending is also the new record's month number: the first record gets 0,
    // the thirteenth 12. If an append fails the table stays short, and callers notice when
    // idzDoRekordu returns false.
    const long n = RecCount();
    if (!RECAPPEND()) break;
    if (PoleIstnieje("ROK")) FieldPut("ROK", Wartosc(rok));
    FieldPut("MIESIAC", Wartosc(n));
    RECUNLOCK();
    dopisano = true;
  }
  if (dopisano) DbCommit();
}

// Tested before a neighbouring year is touched, so that its table is opened only for a year the
// company has.
bool rokFirmy(int rok) {
  auto lata = LataFirmy();
  return std::find(lata.begin(), lata.end(), rok) != lata.end();
}

using skroty::T;

// What one record of a year's INWENT holds of a stock-taking.
struct Stan {
  Liczba wartosc{0};
  bool podlega = false, pierwsza = false;
  // A counted stock of zero is not empty: it states that there was nothing in stock. A value that
  // is not counted is not empty either.
  bool pusty() const { return !podlega && wartosc.zero(); }
};
// The year being worked in is opened by the bare table name, another one by the path of its
// folder. A missing record gives the default, empty state.
Stan stan(int rok, int rekord) {
  KontekstZbioru k;
  OTWORZZBIOR(rok == RokKsiegowy() ? std::string("INWENT") : (Host().katalogRoku(rok) / "INWENT").string());
  Stan s;
  if (idzDoRekordu(rekord))
    s = {FieldGet("WARTOSC").liczbaLub(Liczba(0)), FieldGet("PODLEGA").logicznaLub(false), FieldGet("PIERWSZA").logicznaLub(false)};
  ZamknijZbior();
  return s;
}

class OknoEdycjiInwentaryzacji : public OknoModalne {
 public:
  using OknoModalne::OknoModalne;
  // Set by tworzOknoEdycji once the fields exist. Both Enter and the "OK" button run it, so the
  // two cannot differ.
  std::function<void()> ok;
  // Enter confirms as "OK" does; the close box and Esc drop the values unasked.
  void zatwierdz() override {
    if (ok) ok();
  }
};

}  // namespace

Inwentaryzacja::Inwentaryzacja(Kontrolka* wlasciciel) : Plan(wlasciciel) {}

// ---------------------------------------------------------------- storage

void Inwentaryzacja::sortuj(Wartosc& wiersze) {
  Tablica& t = wiersze.tablica();
  // The sort is stable so that rows of one day keep the order in which they were entered; rekordy
  // relies on it when it takes the last counted month-end row as the closing one.
  std::stable_sort(t.begin(), t.end(), [](const Wartosc& a, const Wartosc& b) { return dataW(a) < dataW(b); });
}

// Rebuilds the rows from the records of the accounting year. Days are not stored except in change
// lists, so the others are derived from the kind of record and its month.
Wartosc Inwentaryzacja::wczytajZDbf() {
  Wartosc w = Wartosc::nowaTablica();
  Tablica& t = w.tablica();
  const int rok = RokKsiegowy();
  KontekstZbioru k;
  OTWORZZBIOR("INWENT");
  for (DbGoTop(); !Eof(); DbSkip()) {
    const bool podlega = FieldGet("PODLEGA").logicznaLub(false);
    const std::string zmiana = T(FieldGet("ZMIANA"));
    const Liczba wartosc = FieldGet("WARTOSC").liczbaLub(Liczba(0));
    const int m = static_cast<int>(FieldGet("MIESIAC").calkowitaLub(0));
    // Records without a stock-taking are passed over. A lone row of zero that is not counted is
    // stored in the same way, so it is gone after the next reading.
    if (!podlega && zmiana.empty() && wartosc.zero()) continue;
    // An empty opening record carries month 0, from which no date can be made.
    const bool miesiac = m >= 1 && m <= 12;
    // The change list is tested first because its record may also hold a month-end value. A record
    // of March with the list "15=100.00" and a counted value of 200 gives two rows, of 15 and 31
    // March.
    if (!zmiana.empty()) {
      for (const auto& z : Wspolnik::ParsujZmiany(zmiana, "D", m)) t.push_back(wiersz(z.data, z.wartosc, z.podlega));
      if (podlega && miesiac) t.push_back(wiersz(Data::ostatniDzienMiesiaca(rok, m), wartosc, podlega));
    } else if (FieldGet("PIERWSZA").logicznaLub(false)) {
      // The opening record shares its month with an ordinary one, so PIERWSZA alone tells that the
      // value belongs to the month's first day and not to its last.
      if (miesiac) t.push_back(wiersz(Data::pierwszyDzienMiesiaca(rok, m), wartosc, podlega));
    } else if (miesiac) {
      t.push_back(wiersz(Data::ostatniDzienMiesiaca(rok, m), wartosc, podlega));
    }
  }
  ZamknijZbior();
  sortuj(w);
  return w;
}

// A stock is counted, never owed: no value below zero. The year's first
// count is its opening stock-taking (of 1 January or of the month the book
// starts in, § 27 ust. 1 of the regulation on the revenue-and-expense book),
// which the book reads on the first day of its month: a count of another day
// would turn into one, so it cannot be the first. The year's closing count of
// 31 December stays December's (the opening one may be nil).
std::string Inwentaryzacja::bladWierszy(const Tablica& w) {
  // Returns the message for the user, or an empty text when the rows can be stored. The first
  // negative value ends the check.
  for (const Wartosc& x : w)
    if (wartoscW(x).znak() < 0)
      return "Wartość inwentaryzacji z dnia " + dataW(x).dtoc() + " nie może być ujemna (podano " + wartoscW(x).format(2, true, ',') +
             " zł). Podaj wartość spisanych towarów, materiałów i wyrobów.";
  // An empty list is valid. It has to leave here, since the smallest element of an empty range
  // cannot be read.
  if (w.empty()) return "";
  // Searches for the earliest day itself, so the check does not depend on the rows being sorted.
  const Data pierwsza = dataW(*std::min_element(w.begin(), w.end(), [](const Wartosc& a, const Wartosc& b) { return dataW(a) < dataW(b); }));
  // With 15 March as the earliest row the list is refused; with 1 March, or with 31 December
  // alone, it passes.
  if (pierwsza.pusta() || pierwsza.dzien() == 1 || (pierwsza.miesiac() == 12 && pierwsza.dzien() == 31)) return "";
  return "Inwentaryzacja z dnia " + pierwsza.dtoc() + " byłaby pierwszą w roku " + std::to_string(pierwsza.rok()) +
         ", a pierwsza inwentaryzacja roku jest inwentaryzacją początkową, na pierwszy dzień miesiąca, od którego prowadzi się księgę "
         "(1 stycznia albo miesiąc rozpoczęcia działalności). Wprowadź najpierw inwentaryzację początkową, np. z dnia " +
         Data::pierwszyDzienMiesiaca(pierwsza.rok(), pierwsza.miesiac()).dtoc() + ".";
}

// Builds the records as saving would and measures their lists, so the limit is tested on the very
// text to be stored. The opening record is left out because its list is always empty.
std::optional<int> Inwentaryzacja::miesiacZaDlugiejListy(const Wartosc& wiersze) {
  if (!wiersze.jestTablica()) return std::nullopt;
  auto r = rekordy(wiersze.tablica());
  for (size_t i = 1; i < 13; ++i)
    if (r[i].zmiana.size() > kDlugoscZmian) return static_cast<int>(i);
  return std::nullopt;
}

// All checks come before the table is opened, so refused rows leave it untouched. From then on
// records are written one by one, and false can also mean that some were written and others were
// in use.
bool Inwentaryzacja::zapiszWiersze(const Wartosc& wiersze) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace("Inwentaryzacja:zapiszDoDbf");
  const int rok = RokKsiegowy();
  // Anything but an array counts as an empty list, which empties the records.
  const Tablica w = wiersze.jestTablica() ? wiersze.tablica() : Tablica{};
  // A count of another year would land on the same day of this one.
  for (const Wartosc& x : w)
    if (dataW(x).pusta() || dataW(x).rok() != rok) {
      Niepowodzenie("Inwentaryzacji z dnia " + (dataW(x).pusta() ? std::string("(bez daty)") : dataW(x).dtoc()) +
                    " nie można zapisać w roku księgowym " + std::to_string(rok) + ". Podaj datę z roku " + std::to_string(rok) + ".");
      return false;
    }
  // Runs after the dates were checked, because both this check and the building of records need a
  // valid day in each row.
  if (std::string b = bladWierszy(w); !b.empty()) {
    Niepowodzenie(b);
    return false;
  }
  if (auto m = miesiacZaDlugiejListy(wiersze)) {
    Niepowodzenie("Inwentaryzacji z miesiąca " + dwieCyfry(*m) + "." + std::to_string(rok) +
                  " jest zbyt wiele, by zapisać je wszystkie (lista zmian może mieć najwyżej " + std::to_string(kDlugoscZmian) +
                  " znaków). Usuń jedną z nich albo połącz je.");
    return false;
  }
  const auto cel = rekordy(w);
  KontekstZbioru k;
  OTWORZZBIOR("INWENT");
  zapewnijRekordy(rok);
  // Numbers of the records locked elsewhere. They are skipped and reported at the end, so that one
  // busy record does not hold up the others.
  std::vector<int> zajete;
  bool zamkniecieZmienione = false;
  for (int i = 1; i <= 13; ++i) {
    if (!idzDoRekordu(i)) break;
    if (!RECLOCK()) {
      zajete.push_back(i);
      continue;
    }
    // Records count from 1 and the array from 0: record 1 is the opening one, record 13 is
    // December.
    const Rekord& r = cel[static_cast<size_t>(i - 1)];
    const bool podlega = FieldGet("PODLEGA").logicznaLub(false), pierwsza = FieldGet("PIERWSZA").logicznaLub(false);
    const Liczba wartosc = FieldGet("WARTOSC").liczbaLub(Liczba(0));
    const std::string zmiana = T(FieldGet("ZMIANA"));
    const int miesiac = static_cast<int>(FieldGet("MIESIAC").calkowitaLub(0));
    // Only what the neighbouring year takes over counts as a change: the value and its flag.
    const bool zmieniony = wartosc != r.wartosc || podlega != r.podlega || pierwsza != r.pierwsza || (i == 1 && miesiac != r.miesiac);
    // A changed list or month alone also needs writing, although it does not count as a change for
    // the neighbouring year. Records that already match are left alone.
    if (zmieniony || zmiana != r.zmiana || miesiac != r.miesiac) {
      FieldPut("MIESIAC", Wartosc(r.miesiac));
      FieldPut("WARTOSC", Wartosc(r.wartosc));
      FieldPut("PODLEGA", Wartosc(r.podlega));
      FieldPut("PIERWSZA", Wartosc(r.pierwsza));
      FieldPut("ZMIANA", Wartosc(r.zmiana));
    }
    // The opening stock of this year is the closing stock of the last, held there in record 13.
    // The loop then goes on with this year's table, which must still be selected and on the same
    // record.
    if (zmieniony && i == 1 && rokFirmy(rok - 1) &&
        PytanieZMozliwosciaUkrycia("Czy chcesz zaktualizować także inwentaryzację końcową w roku poprzednim?"))
      zapiszInwentaryzacje(rok - 1, 13, r.wartosc, r.podlega);
    if (i == 13) zamkniecieZmienione = zmieniony;
    RECUNLOCK();
  }
  DbCommit();
  ZamknijZbior();
  // If December's record was in use, its old value is still stored, and carrying that one forward
  // would give next year a figure the user has just replaced.
  const bool zamkniecieZapisane = std::find(zajete.begin(), zajete.end(), 13) == zajete.end();
  if (zamkniecieZapisane && rokFirmy(rok + 1)) {
    // The inner w is the amount carried over and hides the rows of the same name. Nothing is
    // announced when next year's opening value stayed as it was.
    if (auto w = przeniesInwentaryzacjeKoncowa(rok, zamkniecieZmienione))
      Powiadomienie("Inwentaryzacja początkowa roku " + std::to_string(rok + 1) + " przyjęła wartość inwentaryzacji końcowej roku " +
                    std::to_string(rok) + ": " + ZLOTY(*w) + ".");
  }
  if (!zajete.empty()) {
    std::string n;
    // Record 4 is reported as month 03, because the opening record comes before the months.
    for (int i : zajete) n += (n.empty() ? "" : ", ") + std::string(i == 1 ? "początkowej" : "z miesiąca " + dwieCyfry(i - 1));
    Niepowodzenie("Nie zapisano inwentaryzacji " + n + " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  return true;
}

bool Inwentaryzacja::zapiszDoDbf() { return zapiszWiersze(wiersze()); }

// Writes one record of any year. For the accounting year it uses the table the caller has already
// opened and selected; for another year it opens, completes, commits and closes the table itself.
bool Inwentaryzacja::zapiszInwentaryzacje(int rok, int rekord, const Liczba& wartosc, bool podlega, int miesiac) {
  KontekstZbioru k;
  const bool inny = rok != RokKsiegowy();
  // By its year's folder the table is that year's on both storages.
  if (inny) {
    OTWORZZBIOR((Host().katalogRoku(rok) / "INWENT").string());
    zapewnijRekordy(rok);
  }
  bool ok = false;
  if (idzDoRekordu(rekord) && RECLOCK()) {
    FieldPut("WARTOSC", Wartosc(wartosc));
    FieldPut("PODLEGA", Wartosc(podlega));
    if (rekord == 1) {
      // The record becomes that year's opening stock-taking, so the readers take it as one.
      FieldPut("MIESIAC", Wartosc(miesiac));
      // An empty value clears the mark, so that the record does not pass for an opening
      // stock-taking of zero.
      FieldPut("PIERWSZA", Wartosc(podlega || !wartosc.zero()));
      // A list left here would be read in place of the opening value, since wczytajZDbf looks at
      // ZMIANA first.
      FieldPut("ZMIANA", Wartosc(std::string()));
    } else {
      // Record 13 gets month 12. The month's change list is not touched, so counts made during
      // that month survive a new closing value.
      FieldPut("MIESIAC", Wartosc(rekord - 1));
      FieldPut("PIERWSZA", Wartosc(false));
    }
    RECUNLOCK();
    // In the accounting year the commit is left to the caller, who may have more records to write.
    if (inny) DbCommit();
    ok = true;
  } else {
    Niepowodzenie("Nie zaktualizowano inwentaryzacji w roku " + std::to_string(rok) +
                  " – rekord jest używany na innym stanowisku. Zmień ją w tamtym roku.");
  }
  if (inny) ZamknijZbior();
  return ok;
}

// Returns the value carried over. Nothing is returned both when there was no need to write and
// when writing failed; in the second case the user has already been told.
std::optional<Liczba> Inwentaryzacja::przeniesInwentaryzacjeKoncowa(int rok, bool zmieniona) {
  const Stan koniec = stan(rok, 13), poczatek = stan(rok + 1, 1);
  const bool pusty = !poczatek.podlega && poczatek.wartosc.zero();
  // Without a change in December only an empty opening record is filled. If the year closes with
  // 500 and the next opens with 300, the 300 stays until December itself is changed, and then
  // becomes 500.
  if (!zmieniona && (koniec.pusty() || !pusty)) return std::nullopt;
  // Equal figures still need writing when the opening record holds a stock-taking but lacks the
  // PIERWSZA mark, because it would be read as a month-end count.
  if (koniec.wartosc == poczatek.wartosc && koniec.podlega == poczatek.podlega && (pusty || poczatek.pierwsza)) return std::nullopt;
  // The next year's table is opened by its folder, whichever year is being worked in.
  if (rok + 1 == RokKsiegowy()) {
    // zapiszInwentaryzacje does not open the table of the accounting year, so it is opened,
    // completed and committed here.
    KontekstZbioru k;
    OTWORZZBIOR("INWENT");
    zapewnijRekordy(rok + 1);
    const bool ok = zapiszInwentaryzacje(rok + 1, 1, koniec.wartosc, koniec.podlega, 1);
    DbCommit();
    ZamknijZbior();
    if (!ok) return std::nullopt;
  } else if (!zapiszInwentaryzacje(rok + 1, 1, koniec.wartosc, koniec.podlega, 1)) {
    return std::nullopt;
  }
  return koniec.wartosc;
}

// ---------------------------------------------------------------- the window

Wartosc Inwentaryzacja::wiersze() const { return oPrzegladarka ? oPrzegladarka->aArray : Wartosc::nowaTablica(); }

// Counted from 1; 0 means no current row, as in an empty list.
long Inwentaryzacja::nIndex() const { return oPrzegladarka ? oPrzegladarka->nPos : 0; }

// Builds the window around the list made by tworzPrzegladarke. False means the base window could
// not be set up and this object must not be used further.
bool Inwentaryzacja::init(ObiektPtr zrodlo) {
  // Wide enough for the simple view's longest box ("W podatku dochodowym uwzględniaj …").
  if (!Plan::Init({480, 300}, kTytul, std::make_shared<TabelaWPamieci>("INWENTARYZACJA", std::vector<std::string>{}))) return false;
  oOknoZrodlowe = zrodlo;
  oPrzegladarka->aArray = wczytajZDbf();
  oPrzegladarka->nPos = oPrzegladarka->aArray.tablica().empty() ? 0 : 1;
  oPrzegladarka->refreshAll();
  auto& r = *Ramka_;
  r.dodaj("Dodaj", Wartosc(ikony::Nowy), Wartosc(), zdarzenie("Dodaj", [this] { nowy(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj), zdarzenie("Edytuj", [this] { edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] { usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc(2);
  // For the moment the flag only says whether the simple view could show these rows.
  lWidokUproszczony = InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(oPrzegladarka->aArray);
  const Rozmiar a = drawingArea()->currentSize();
  oPrzyciskWidoku = Nowy<ProstyPrzycisk>(drawingArea(), Punkt{a.szer - 95, a.wys - 30}, Rozmiar{90, 25}, "Zmień widok");
  oPrzyciskWidoku->cargo = Wartosc(ikony::WidokUproszczony);
  oPrzyciskWidoku->ustawSlot("activate", zdarzenie("Zmień widok", [this] { przelaczTrybWidoku(); }));
  oPrzyciskWidoku->create();
  if (lWidokUproszczony) {
    // przelaczTrybWidoku goes by this flag, so it must be false for the call to open the simple
    // view; left true, the call would try to save and leave a view not yet made.
    lWidokUproszczony = false;
    przelaczTrybWidoku();
  }
  show();
  // The keys in what the view shows first, never on the view's switch.
  pierwszyFokus();
  return true;
}

void Inwentaryzacja::pierwszyFokus() {
  if (lWidokUproszczony && oWidokUproszczony) {
    if (auto& p = oWidokUproszczony->aPole[InwentaryzacjaWidokUproszczony::InwentaryzacjaPoczatkowa]) p->setInputFocus();
  } else if (oPrzegladarka) {
    oPrzegladarka->setInputFocus();
  }
}

void Inwentaryzacja::tworzPrzegladarke() {
  const Rozmiar r = drawingArea()->currentSize();
  // Below the view's switch at the top right.
  oPrzegladarka = Nowy<Przegladarka>(drawingArea(), Punkt{5, 95}, Rozmiar{r.szer - 10, r.wys - 95 - 40});
  oPrzegladarka->nazwa = "Przegladarka";
  auto element = [this](size_t i) {
    return UtworzBlok([this, i](Argumenty) {
      const Wartosc w = oPrzegladarka->wiersz();
      // The row is not an array when the list is empty, and the cell then stays blank. The index
      // counts from 1, as in wiersz.
      return w.jestTablica() && w.tablica().size() >= i ? w[i] : Wartosc();
    });
  };
  oPrzegladarka->addColumn(UtworzBlok([this](Argumenty) {
                             const Wartosc w = oPrzegladarka->wiersz();
                             return w.jestTablica() ? Wartosc(podlegaW(w) ? "tak" : "nie") : Wartosc();
                           }),
                           8, "Podlega", "L");
  oPrzegladarka->addColumn(element(1), 10, "Data", "D");
  oPrzegladarka->addColumn(element(2), 14, "Wartość", "Z");
  oPrzegladarka->ustawSlot("itemSelected", zdarzenie("Edytuj", [this] { edytuj(); }));
  oPrzegladarka->create();
  oPrzegladarka->przeskaluj(2);
}

void Inwentaryzacja::przelaczTrybWidoku() {
  if (lWidokUproszczony) {
    // Leaving the simple view saves its values. The view changes whatever the result; on a refusal
    // the list shows the rows it had before.
    zatwierdzUproszczonyWidok();
    lWidokUproszczony = false;
    oPrzegladarka->show();
    Ramka_->show();
    if (oWidokUproszczony) oWidokUproszczony->hide();
    for (auto& p : aWidokUproszczonyPrzycisk)
      if (p) p->hide();
    oPrzyciskWidoku->cargo = Wartosc(ikony::WidokPelny);
    // Called after the flag was switched, because the resize places the controls for the view that
    // the flag names. The same order holds on the way in.
    drawingAreaResize(drawingArea()->currentSize());
    pierwszyFokus();
    return;
  }
  if (!InwentaryzacjaWidokUproszczony::czyMoznaPokazacWidokUproszczony(oPrzegladarka->aArray)) {
    Niepowodzenie(kNieUproszczony);
    return;
  }
  if (!oWidokUproszczony) stworzWidokUproszczony();
  // The view is created once and kept, so it is filled again on each entry with what the list now
  // holds.
  oWidokUproszczony->fromArray(oPrzegladarka->aArray);
  lWidokUproszczony = true;
  oPrzegladarka->hide();
  Ramka_->hide();
  drawingAreaResize(drawingArea()->currentSize());
  oWidokUproszczony->show();
  for (auto& p : aWidokUproszczonyPrzycisk) p->show();
  oPrzyciskWidoku->cargo = Wartosc(ikony::WidokUproszczony);
  pierwszyFokus();
}

void Inwentaryzacja::stworzWidokUproszczony() {
  const Rozmiar a = drawingArea()->currentSize();
  oWidokUproszczony = Nowy<InwentaryzacjaWidokUproszczony>(drawingArea(), Punkt{0, 45});
  oWidokUproszczony->create();
  // Two buttons of 100 and a gap of 10 take 210, so in an area 480 wide they start at 135 and 245.
  // drawingAreaResize repeats this sum and has to be changed along with it.
  const int x = (a.szer - 210) / 2;
  aWidokUproszczonyPrzycisk[0] = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{x, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  aWidokUproszczonyPrzycisk[0]->ustawSlot("activate", zdarzenie("OK", [this] {
                                            // The window closes only once the values are stored;
                                            // after a refusal they stay on screen to be corrected.
                                            if (zatwierdzUproszczonyWidok()) destroy();
                                          }));
  aWidokUproszczonyPrzycisk[0]->create();
  aWidokUproszczonyPrzycisk[1] = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{x + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  aWidokUproszczonyPrzycisk[1]->ustawSlot("activate", zdarzenie("Anuluj", [this] { destroy(); }));
  aWidokUproszczonyPrzycisk[1]->create();
}

void Inwentaryzacja::drawingAreaResize(Rozmiar r) {
  if (oWidokUproszczony) {
    const int x = (r.szer - 210) / 2;
    if (lWidokUproszczony) {
      oWidokUproszczony->setSize({r.szer - 20, r.wys - 55 - 35});
      aWidokUproszczonyPrzycisk[0]->setPos({x, 10});
      aWidokUproszczonyPrzycisk[1]->setPos({x + 110, 10});
    } else {
      // While the list is shown, the simple view and its buttons are shrunk or moved into the
      // corner, out of its way.
      oWidokUproszczony->setSize({1, 1});
      aWidokUproszczonyPrzycisk[0]->setPos({1, 1});
      aWidokUproszczonyPrzycisk[1]->setPos({1, 1});
    }
  }
  drawingArea()->setSize(r);
  if (Ramka_) Ramka_->setSize({r.szer, 34});
  // 95 is kept for the toolbar and the space above the list and 40 for the switch button, as in
  // tworzPrzegladarke: an area 300 high leaves 165 for the list.
  if (oPrzegladarka) oPrzegladarka->setSize({r.szer - 10, r.wys - 95 - 40});
  if (oPrzyciskWidoku) oPrzyciskWidoku->setPos({r.szer - 95, r.wys - 30});
}

bool Inwentaryzacja::zatwierdzUproszczonyWidok() {
  if (!oWidokUproszczony) return false;
  Wartosc w = oWidokUproszczony->toArray();
  // The rows shown stay as they were when storage refuses them.
  if (!zapiszWiersze(w)) return false;
  // The view hands over both rows even when empty; the list shows what is stored.
  oPrzegladarka->aArray = wczytajZDbf();
  const long ile = static_cast<long>(oPrzegladarka->aArray.tablica().size());
  // Keeps the current row within the reloaded list: position 3 of two rows becomes 2, position 0
  // of two rows becomes 1, and an empty list gives 0.
  oPrzegladarka->nPos = std::min<long>(std::max<long>(oPrzegladarka->nPos, ile == 0 ? 0 : 1), ile);
  oPrzegladarka->refreshAll();
  return true;
}

// Proposes today's day and month, a value of zero and a counted stock-taking; the text passed in
// is not used.
void Inwentaryzacja::nowy(const std::string&) { tworzOknoEdycji(kNowa, Zegar::dzis(), Liczba(0), true); }

void Inwentaryzacja::edytuj() {
  const long n = nIndex();
  if (n <= 0 || n > static_cast<long>(wiersze().tablica().size())) return;
  const Wartosc w = wiersze()[static_cast<size_t>(n)];
  tworzOknoEdycji("Edycja inwentaryzacji", dataW(w), wartoscW(w), podlegaW(w));
}

// Serves both new and existing rows. The fields are made first, then filled, and the handlers come
// last, since they read the fields through aPole.
void Inwentaryzacja::tworzOknoEdycji(const std::string& tytul, const Data& data, const Liczba& wartosc, bool podlega) {
  // One edit window at a time, because aPole describes the fields of a single window.
  if (oOknoEdycji && oOknoEdycji->status() == 1) return;
  const bool dostepne = Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne();
  // As wide as its longest caption, the December stock-taking's.
  auto o = std::make_shared<OknoEdycjiInwentaryzacji>(this, Rozmiar{450, 160}, tytul);
  oOknoEdycji = o;
  o->create();
  Kontrolka* d = o->drawingArea();
  utworz<Napis>(d, Punkt{10, 130}, "Data");
  auto pData = Nowy<PoleDaty>(d, Punkt{100, 130});
  pData->etykieta = "Data";
  pData->create();
  utworz<Napis>(d, Punkt{10, 100}, "Wartość");
  auto pWartosc = Nowy<PoleZlotowki>(d, Punkt{100, 100}, Rozmiar{250, 20}, "zł");
  pWartosc->Ustaw(14, 2, false);
  pWartosc->etykieta = "Wartość";
  pWartosc->create();
  auto pPodlega = Nowy<PoleZaznaczenia>(d, Punkt{10, 70}, "Podlega");
  pPodlega->etykieta = "Podlega";
  pPodlega->create();
  auto pGrudzien = Nowy<PoleZaznaczenia>(d, Punkt{10, 40}, "W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia");
  pGrudzien->etykieta = "W podatku dochodowym uwzględniaj inwentaryzację końcową grudnia";
  pGrudzien->create();
  // The rest of the class reaches the fields through named indexes, so this order has to agree
  // with them.
  aPole = {pData, pWartosc, pPodlega, pGrudzien};
  if (!dostepne) pGrudzien->disable();
  // December's stock-taking in the income is the book's; the lump sum taxes revenue.
  if (ZakresFirmy::ryczaltBezKsiegi()) pGrudzien->hide();
  pData->ustawSlot("dataZmieniona", zdarzenie("Data", [this, dostepne] { dataZmieniona(dostepne); }));
  pData->UstawDana(Wartosc(Data(RokKsiegowy(), data.pusta() ? 1 : data.miesiac(), 1)));
  // The year is the accounting year's: a stock-taking belongs to it.
  if (!data.pusta()) {
    // The day is cut to the length of the month in the accounting year: 29 February becomes 28
    // February in a year that has no such day.
    const int dzien = std::min(data.dzien(), Data::ostatniDzienMiesiaca(RokKsiegowy(), data.miesiac()).dzien());
    pData->UstawDana(Wartosc(Data(RokKsiegowy(), data.miesiac(), dzien)));
  }
  // Day and month stay open to change, while a date of another year, which zapiszWiersze would
  // refuse, cannot be typed.
  pData->pole(PoleDaty::Rok).disable();
  pWartosc->UstawDana(Wartosc(wartosc));
  pPodlega->UstawDana(Wartosc(podlega));
  // Comes after the flag was filled in, so that a day in the middle of a month ends up counted
  // whatever the row said.
  dataZmieniona(dostepne);
  // This option is a setting of the company's year and not part of the row, so it is the same
  // whichever stock-taking is edited.
  pGrudzien->UstawDana(Wartosc(UstawieniaFirmyRoku::wczytaj().inwentaryzacjaGrudniaWPodatku));
  const bool nowa = tytul == kNowa;
  const int x = (o->drawingAreaCurrentSize().szer - 210) / 2;
  // The window holds the handlers that close it. A strong pointer inside them would keep the
  // window alive through itself.
  std::weak_ptr<Okno> okno = o;
  auto zamknij = [okno] {
    if (auto w = okno.lock(); w && w->status() == 1) w->destroy();
  };
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{x, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  o->ok = [this, nowa, zamknij] {
    WykonajZdarzenie("OK", [&] {
      // The window stays open when the handler returns false, so the user can correct values that
      // were refused or not confirmed.
      if (nowa ? nowyOk() : edytujOk()) zamknij();
    });
  };
  std::weak_ptr<OknoEdycjiInwentaryzacji> slabe = o;
  ok->ustawSlot("activate", akcja([slabe] {
                  if (auto w = slabe.lock(); w && w->ok) w->ok();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{x + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", zdarzenie("Anuluj", [this, nowa, zamknij] {
                      if (nowa ? nowyAnuluj() : edytujAnuluj()) zamknij();
                    }));
  anuluj->create();
  o->show();
  // The date is already filled in, so the value is the first thing to type.
  pWartosc->setInputFocus();
}

// Adjusts the two check boxes to the day entered: the December option is open in December alone
// and only where the tax settings allow it.
void Inwentaryzacja::dataZmieniona(std::optional<bool> dostepne) {
  if (!aPole[DataInwentaryzacji]) return;
  const Data d = aPole[DataInwentaryzacji]->PobierzDana().dataLub();
  const bool moze = dostepne.value_or(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudniaDostepne());
  if (!d.pusta() && d.miesiac() == 12 && moze) aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->enable();
  else aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->disable();
  // Only a stock-taking on a month's first or last day may stay out of the tax records.
  if (!d.pusta() && (d.dzien() == 1 || ostatniDzien(d))) {
    aPole[Podlega]->enable();
  } else {
    // For 15 March the box is ticked and locked. Going on to 31 March unlocks it but leaves it
    // ticked.
    aPole[Podlega]->UstawDana(Wartosc(true));
    aPole[Podlega]->disable();
  }
}

// Asks for confirmation when an amount is given but not counted. An amount of zero passes without
// a question, and a refusal puts the cursor on the check box.
bool Inwentaryzacja::polaWypelnione() {
  const Liczba v = aPole[WartoscInwentaryzacji]->PobierzDana().liczbaLub(Liczba(0));
  if (!v.zero() && !aPole[Podlega]->PobierzDana().logicznaLub(false) &&
      !Pytanie("Podana została wartość inwentaryzacji bez zaznaczenia opcji \"Podlega\". Jeżeli zdecydujesz się kontynuować - podana "
               "kwota inwentaryzacji nie będzie uwzględniana w Podatkowej Księdze Przychodów i Rozchodów, dochodzie rocznym oraz "
               "deklaracjach PIT.\r\n\r\nCzy jesteś pewien, że chcesz kontynuować?")) {
    aPole[Podlega]->setInputFocus();
    return false;
  }
  return true;
}

// Compares the fields with the list's current row, so it has a meaning only for an edited row. It
// is false when there is no current row or no form.
bool Inwentaryzacja::saZmiany() {
  const long n = nIndex();
  if (n <= 0 || n > static_cast<long>(wiersze().tablica().size()) || !aPole[DataInwentaryzacji]) return false;
  const Wartosc w = wiersze()[static_cast<size_t>(n)];
  // Both amounts are rounded to two places, so digits beyond the grosz do not count as a change.
  if (aPole[DataInwentaryzacji]->PobierzDana().dataLub() != dataW(w) || Zaokraglij(aPole[WartoscInwentaryzacji]->PobierzDana().liczbaLub(Liczba(0)), 2) != wartoscW(w) ||
      aPole[Podlega]->PobierzDana().logicznaLub(false) != podlegaW(w))
    return true;
  // A disabled option is ignored, because zapiszOpcjeGrudnia would not store it either.
  return aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->isEnabled() &&
         aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->PobierzDana().logicznaLub(false) != UstawieniaFirmyRoku::wczytaj().inwentaryzacjaGrudniaWPodatku;
}

bool Inwentaryzacja::nowyOk() {
  const Wartosc w = wiersz(aPole[DataInwentaryzacji]->PobierzDana().dataLub(), Zaokraglij(aPole[WartoscInwentaryzacji]->PobierzDana().liczbaLub(Liczba(0)), 2),
                           aPole[Podlega]->PobierzDana().logicznaLub(false));
  if (!Pytanie("Czy chcesz zapisać zmiany?")) return false;
  // A separate copy of the array, so that adding and sorting below cannot reach the rows to be put
  // back.
  Wartosc stare = Wartosc(Tablica(wiersze().tablica()));
  oPrzegladarka->aArray.tablica().push_back(w);
  if (!poZmianie()) {
    // Storage refused the row: the list stays as stored and the window open.
    oPrzegladarka->aArray = stare;
    oPrzegladarka->refreshAll();
    return false;
  }
  // The new row becomes current.
  const Tablica& t = oPrzegladarka->aArray.tablica();
  // Searches from the end: the stable sort puts the new row after older ones of the same day, so
  // the last match is the one just added.
  for (size_t i = t.size(); i-- > 0;)
    if (dataW(t[i]) == dataW(w)) {
      oPrzegladarka->nPos = static_cast<long>(i + 1);
      break;
    }
  return true;
}

bool Inwentaryzacja::nowyAnuluj() { return Pytanie("Czy chcesz porzucić zmiany?"); }

bool Inwentaryzacja::edytujOk() {
  if (!polaWypelnione()) return false;
  // Nothing to store, so the window closes without a question and without writing.
  if (!saZmiany()) return true;
  if (!Pytanie("Czy chcesz zapisać zmiany?")) return false;
  Wartosc stare = Wartosc(Tablica(wiersze().tablica()));
  // The list's position counts from 1, the array from 0. The position is still that of the edited
  // row, as sorting comes only in poZmianie.
  oPrzegladarka->aArray.tablica()[static_cast<size_t>(nIndex() - 1)] =
      wiersz(aPole[DataInwentaryzacji]->PobierzDana().dataLub(), Zaokraglij(aPole[WartoscInwentaryzacji]->PobierzDana().liczbaLub(Liczba(0)), 2),
             aPole[Podlega]->PobierzDana().logicznaLub(false));
  if (!poZmianie()) {
    oPrzegladarka->aArray = stare;
    oPrzegladarka->refreshAll();
    return false;
  }
  return true;
}

bool Inwentaryzacja::edytujAnuluj() {
  if (saZmiany() && !Pytanie("Czy chcesz porzucić zmiany?")) return false;
  return true;
}

// Removes the current row and saves the rest, which storage may refuse: with rows of 1 January and
// 15 March, deleting the first leaves 15 March as the opening one, and bladWierszy rejects it.
bool Inwentaryzacja::usun() {
  const Tablica& t = wiersze().tablica();
  const long n = nIndex();
  if (t.empty() || n <= 0 || n > static_cast<long>(t.size())) return false;
  if (!Pytanie("Czy na pewno chcesz usunąć wpis z dnia " + dataW(t[static_cast<size_t>(n - 1)]).dtoc() + "?")) return false;
  // Copied before the erase, since a refusal has to bring the deleted row back.
  Wartosc stare = Wartosc(Tablica(t));
  oPrzegladarka->aArray.tablica().erase(oPrzegladarka->aArray.tablica().begin() + (n - 1));
  while (oPrzegladarka->nPos > static_cast<long>(oPrzegladarka->aArray.tablica().size())) --oPrzegladarka->nPos;
  if (!poZmianie()) {
    oPrzegladarka->aArray = stare;
    // The position may have moved up when the last row was deleted, so it is restored together
    // with the rows.
    oPrzegladarka->nPos = n;
    oPrzegladarka->refreshAll();
    return false;
  }
  return true;
}

// The common end of adding, editing and deleting. Sorting comes before saving because rekordy
// takes the first row as the opening stock-taking. The result speaks of the rows alone, not of the
// December option.
bool Inwentaryzacja::poZmianie() {
  sortuj(oPrzegladarka->aArray);
  oPrzegladarka->refreshAll();
  zapiszOpcjeGrudnia();
  return zapiszDoDbf();
}

void Inwentaryzacja::zapiszOpcjeGrudnia() {
  // The field is missing when a row is deleted before an edit window was ever opened, and disabled
  // outside December; the stored option then stays as it is.
  if (!aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia] || !aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->isEnabled()) return;
  // Called with a value, this function stores the option; its failure is reported but does not
  // stop the rows from being saved.
  if (!Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(aPole[UwzgledniajInwentaryzacjeKoncowaGrudnia]->PobierzDana().logicznaLub(false)))
    Niepowodzenie("Nie zapisano opcji uwzględniania inwentaryzacji końcowej grudnia – dane firmy są używane na innym stanowisku.");
}

void Inwentaryzacja::destroy() {
  // The edit window goes first, because its handlers use this object and the fields in aPole.
  if (oOknoEdycji && oOknoEdycji->status() == 1) oOknoEdycji->destroy();
  oOknoEdycji.reset();
  aPole = {};
  // The book list shows the stock figures the window may have changed.
  if (auto z = oOknoZrodlowe.lock())
    if (auto* k = dynamic_cast<PlanKsiazki*>(z.get()); k && k->status() == 1) k->odswiezInwentaryzacje();
  oOknoZrodlowe.reset();
  Plan::destroy();
}

// Sends the rows to print and returns them as text too: a title line with the year, then one line
// for each stock-taking.
std::string Inwentaryzacja::drukuj() {
  DrukujInwentaryzacje(wiersze());
  std::string w = title() + " " + std::to_string(RokKsiegowy()) + "\n";
  for (const Wartosc& x : wiersze().tablica())
    w += dataW(x).dtoc() + " | " + wartoscW(x).format(2, true, ',') + " zł | " + (podlegaW(x) ? "podlega" : "nie podlega") + "\n";
  return w;
}

namespace {
Rejestracja<Inwentaryzacja> gInwentaryzacja("Inwentaryzacja", "Plan", "Ksiegi", [](Definicja<Inwentaryzacja>& d) {
  using I = Inwentaryzacja;
  // new(parent, the list that opened it): NIL when the list was not built.
  d.konstruktor([](Argumenty a) {
     // The constructor only passes on the owner; init builds the window, so a failure there can
     // still be returned as a null object.
     auto p = std::make_shared<I>();
     const Wartosc z = arg(a, 1);
     return p->init(z.jestObiekt() ? z.obiekt() : nullptr) ? p : nullptr;
   })
      .metoda("nowy", &I::nowy, odpowiadaSoba)
      .metoda("edytuj", &I::edytuj, odpowiadaSoba)
      .metoda("usun", &I::usun)
      .metoda("przelaczTrybWidoku", &I::przelaczTrybWidoku, odpowiadaSoba)
      .metoda("zatwierdzUproszczonyWidok", &I::zatwierdzUproszczonyWidok)
      .odczyt("Przegladarka", &I::oPrzegladarka)
      .metoda("nIndex", &I::nIndex)
      .odczyt("lWidokUproszczony", &I::lWidokUproszczony)
      .metodaKlasy("wczytajZDbf", &I::wczytajZDbf);
});
}  // namespace
