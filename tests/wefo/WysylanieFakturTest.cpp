// The sending list as the bookkeeper works it, on both storages: invoices in
// each sending state with their status and colours, the not-sent ones
// marked, marking by hand, and the filter typed into its dialog or given on
// the command line, hostile values included.
#include <gtest/gtest.h>

#include "FakturyWefo.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/runtime/Bledy.h"
#include "support/UruchomienieHosta.h"
#include "wefo/WysylanieFakturDoWefo.h"

namespace {

// Fixture that writes invoices straight into the state a sending would leave, opens the list
// window on them and reads the rows back from its grid. Invoices and settings must be in place
// before otworz(); the helpers that read the grid work only after it.
class ListaWysylania : public FakturyWefo {
 protected:
  void SetUp() override {
    FakturyWefo::SetUp();
    // The list refuses to open while this setting is off, as WysylanieWylaczone shows.
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    // A customer whose symbol has an apostrophe and whose name has quotes too, so each list and
    // filter that touches it also exercises quoting.
    kontrahent("O'HARA", kNipGrupy, "", "O'Hara \"Import\"");
  }
  void TearDown() override {
    // A test may never open the list, or may have closed it already. Status 1 marks an open
    // window, which has to go before the base class takes the company down.
    if (l_ && l_->status() == 1) l_->destroy();
    FakturyWefo::TearDown();
  }
  // An invoice with its number and sending state as the sending left them.
  KluczDokumentu fakturaWStanie(const std::string& numer, std::initializer_list<std::pair<const char*, Wartosc>> stan,
                                const char* cena = "100.00", const std::string& skrot = "ODBIORCA") {
    auto k = faktura({pozycja("Biurko", 22, cena)}, TTKrajowa, skrot);
    // The number is written first and the given state after it, so a FAKTURA entry in the state
    // would win over the number.
    naglowek(k, {{"FAKTURA", Wartosc(numer)}});
    naglowek(k, stan);
    return k;
  }
  // The five invoices of the tests: not sent, on its way, numbered, refused, and an advance invoice.
  void piecFaktur() {
    fakturaWStanie("FV/1/2026", {});
    fakturaWStanie("FV/2/2026", {{"SES_REF", Wartosc(std::string("S2"))}, {"REF_NUM", Wartosc(std::string("R2"))},
                                 {"WEFO_KOD", Wartosc(std::string("150"))}});
    // The only one of the five with a WEFO_REF, and so the only one counted as sent. Its net
    // 2000.00 makes 2460.00 gross, which puts it alone above the 1000 used in the value filters.
    fakturaWStanie("FV/3/2026", {{"SES_REF", Wartosc(std::string("S3"))}, {"REF_NUM", Wartosc(std::string("R3"))},
                                 {"WEFO_KOD", Wartosc(std::string("200"))}, {"WEFO_REF", Wartosc(numerWefo("00000003"))}},
                   "2000.00");
    fakturaWStanie("FV/4/2026", {{"SES_REF", Wartosc(std::string("S4"))}, {"REF_NUM", Wartosc(std::string("R4"))},
                                 {"WEFO_KOD", Wartosc(std::string("450"))}});
    // The symbol and the order have to be set before the invoice is stored, hence the callback.
    // The trailing space belongs to the symbol, and the filter test looks for it as written.
    auto z = faktura({pozycja("Zaliczka", 22)}, TTKrajowa, "O'HARA", [&](FakturaSprzedazy& f) {
      f.klucz.symbol = "FZ ";
      f.daneZamowienia = ZamowienieSprzedazy{.data = dzien_, .pozycje = {pozycja("Regał", 22, "500.00")}};
    });
    // The number holds both SQL LIKE wildcards, _ and %, so a filter that failed to escape them
    // would return the wrong rows.
    naglowek(z, {{"FAKTURA", Wartosc(std::string("FZ/5_50%/2026"))}});
  }
  WysylanieFakturDoWefo& otworz() {
    // Created by class name, the way the program does it, and kept in l_ for the helpers and for
    // TearDown. If it does not open, the last dialog text is printed as the reason.
    l_ = std::dynamic_pointer_cast<WysylanieFakturDoWefo>(KlasaONazwie("WysylanieFakturDoWefo").nowy({}));
    EXPECT_TRUE(l_ && l_->status() == 1) << dialogi_.ostatni();
    return *l_;
  }
  // The invoice numbers of the list's rows, in order.
  std::vector<std::string> numery() {
    std::vector<std::string> w;
    auto& p = *l_->Przegladarka_;
    // Rows and columns of the grid count from 1, so the loop includes ileWierszy() itself.
    for (long n = 1; n <= p.ileWierszy(); ++n) w.push_back(p.komorka(n, kolumna("Faktura")).tekstLub(""));
    return w;
  }
  std::vector<long> zaznaczone() {
    std::vector<long> w;
    for (long n = 1; n <= l_->Przegladarka_->ileWierszy(); ++n)
      if (l_->Przegladarka_->zaznaczony(n)) w.push_back(n);
    return w;
  }
  // Finds a column by its exact heading, including the \r that breaks it into two lines. An
  // unknown heading fails the test but still returns column 1, so the caller reads a real cell.
  int kolumna(const std::string& tytul) {
    auto& p = *l_->Przegladarka_;
    for (int k = 1; k <= p.colCount(); ++k)
      if (p.getColumn(k)->tytul == tytul) return k;
    ADD_FAILURE() << "brak kolumny " << tytul;
    return 1;
  }
  // Switches and values with the given slots (1-based) switched on.
  static Wartosc przelaczniki(const std::vector<size_t>& wlaczone) {
    // Nine slots, one for each filter criterion, all off at first. Slot numbers start at 1 and the
    // array at 0, so {2} switches on t[1].
    Tablica t(9, Wartosc(false));
    for (size_t i : wlaczone) t[i - 1] = Wartosc(true);
    return Wartosc(std::move(t));
  }
  Wartosc wartosci(const std::vector<std::pair<size_t, Wartosc>>& w) {
    // Starts from the window's present values, so slots not named in w keep what they hold. A
    // value has no effect until its switch is on.
    Tablica t(l_->Filtr.tablica());
    for (auto& [i, v] : w) t[i - 1] = v;
    return Wartosc(std::move(t));
  }

  std::shared_ptr<WysylanieFakturDoWefo> l_;
  SterownikOkien st_;
};

TEST_P(ListaWysylania, StanyWysylkiKoloryIZaznaczenie) {
  piecFaktur();
  // Not an invoice of the list: a receipt's symbol, and an invoice without its number.
  auto pa = faktura({pozycja("Paragon", 22)});
  naglowek(pa, {{"SYMBOL", Wartosc(std::string("PA "))}});
  auto bez = faktura({pozycja("Bez numeru", 22)});
  naglowek(bez, {{"FAKTURA", Wartosc(std::string())}});
  auto& l = otworz();
  auto& p = *l.Przegladarka_;
  EXPECT_EQ(l.title(), "Wysyłanie faktur do Wefo");
  EXPECT_EQ(numery(), (std::vector<std::string>{"FV/1/2026", "FV/2/2026", "FV/3/2026", "FV/4/2026", "FZ/5_50%/2026"}));
  // Not a VAT payer: one value column, the gross value.
  std::vector<std::string> tytuly;
  for (int k = 1; k <= p.colCount(); ++k) tytuly.push_back(p.getColumn(k)->tytul);
  EXPECT_EQ(tytuly, (std::vector<std::string>{"Wysyłka", "Data\rfaktury", "Status\rWefo", "Numer\rWefo", "Typ", "Faktura", "Kontrahent", "Wartość",
                                              "Zaksięgowany"}));
  const int st = kolumna("Status\rWefo");
  struct Wiersz {
    std::string status, typ, zaksiegowany;
    std::string tlo;  // background of the status cell as "r,g,b"; empty: none
  };
  // Code 200 is shown as OK, while the other codes appear as stored. An invoice never sent has
  // neither status nor colour, which the empty strings stand for.
  const std::vector<Wiersz> oczekiwane = {{"", "Faktura", "Nie", ""},
                                          {"150", "Faktura", "Nie", "255,235,156"},
                                          {"OK", "Faktura", "Nie", "198,239,206"},
                                          {"450", "Faktura", "Nie", "192,0,0"},
                                          {"", "Zaliczkowa", "Nie", ""}};
  for (long n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const auto& o = oczekiwane[static_cast<size_t>(n - 1)];
    EXPECT_EQ(p.komorka(n, st).tekstLub(""), o.status);
    EXPECT_EQ(p.komorka(n, kolumna("Typ")).tekstLub(""), o.typ);
    EXPECT_EQ(p.komorka(n, kolumna("Zaksięgowany")).tekstLub(""), o.zaksiegowany);
    // kolorStatusu() takes no row and answers for the current one, so the row must be made current
    // first.
    p.ustawBiezacy(n);
    const Wartosc c = l.kolorStatusu();
    std::string tlo;
    // A result that is not an array means the cell has no colour of its own. Otherwise element 2
    // is the background, joined here into text such as "255,235,156".
    if (c.jestTablica())
      for (const auto& x : c[2].tablica()) tlo += (tlo.empty() ? "" : ",") + std::to_string(x.calkowitaLub(-1));
    EXPECT_EQ(tlo, o.tlo);
  }
  EXPECT_EQ(p.komorka(3, kolumna("Numer\rWefo")).tekstLub(""), numerWefo("00000003"));
  EXPECT_EQ(p.komorka(3, kolumna("Wartość")), Wartosc(Liczba::z("2460.00")));
  // Opened on the last row with every row without a number marked.
  EXPECT_EQ(p.biezacy(), 5);
  // Row 3 alone has a Wefo number. Row 2, still on its way, and row 4, refused, are marked just
  // like the ones never sent.
  EXPECT_EQ(zaznaczone(), (std::vector<long>{1, 2, 4, 5}));
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
}

TEST_P(ListaWysylania, KolumnyPlatnikaVatIStanKsiegowania) {
  // Must come before otworz(), since the columns are chosen by the company's VAT setting. The
  // single value column then becomes a net and a gross one, 100.00 and 123.00 here.
  rokFirmy(dzien_.rok(), {{"VAT", Wartosc(true)}});
  // STAN 2 reads "Nie podlega" in the posting column and 1 reads "Tak"; the invoices left alone in
  // the previous test read "Nie".
  auto k = fakturaWStanie("FV/1/2026", {{"STAN", Wartosc(2)}});
  fakturaWStanie("FV/2/2026", {{"STAN", Wartosc(1)}});
  auto& l = otworz();
  auto& p = *l.Przegladarka_;
  EXPECT_EQ(p.getColumn(8)->tytul, "Wartość\rnetto");
  EXPECT_EQ(p.getColumn(9)->tytul, "Wartość\rbrutto");
  EXPECT_EQ(p.komorka(1, 8), Wartosc(Liczba::z("100.00")));
  EXPECT_EQ(p.komorka(1, 9), Wartosc(Liczba::z("123.00")));
  EXPECT_EQ(p.komorka(1, kolumna("Zaksięgowany")).tekstLub(""), "Nie podlega");
  EXPECT_EQ(p.komorka(2, kolumna("Zaksięgowany")).tekstLub(""), "Tak");
  (void)k;
}

TEST_P(ListaWysylania, WysylanieWylaczone) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(false)));
  // nowy() still returns an object when the list is refused; only a status other than 1 and the
  // dialog tell that it did not open. Callers must check the status, not just the pointer.
  auto o = std::dynamic_pointer_cast<WysylanieFakturDoWefo>(KlasaONazwie("WysylanieFakturDoWefo").nowy({}));
  ASSERT_TRUE(o);
  EXPECT_NE(o->status(), 1);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie włączono wysyłania faktur do Wefo. Ustawienie to możesz zmienić w Firma → Dane firmy… → E-faktury (polecenie: firma zmien WEFO=tak)."});
}

TEST_P(ListaWysylania, ZaznaczanieRecznie) {
  piecFaktur();
  auto& l = otworz();
  auto& p = *l.Przegladarka_;
  // "Zaznacz" flips the mark and moves down; choosing a row flips it and stays.
  st_.wiersz(p, 1);
  st_.nacisnij(st_.znajdz(l, "Zaznacz"));
  EXPECT_EQ(p.biezacy(), 2);
  st_.wiersz(p, 3, true);
  EXPECT_EQ(p.biezacy(), 3);
  // The list opened with 1, 2, 4 and 5 marked. The button took the mark off row 1, and choosing
  // row 3 added one there.
  EXPECT_EQ(zaznaczone(), (std::vector<long>{2, 3, 4, 5}));
  // "Nie wysłane" puts the marks right again and leaves the row where it was.
  st_.nacisnij(st_.znajdz(l, "Nie wysłane"));
  EXPECT_EQ(zaznaczone(), (std::vector<long>{1, 2, 4, 5}));
  EXPECT_EQ(p.biezacy(), 3);
  st_.nacisnij(st_.znajdz(l, "Z/O zmień"));
  // With only row 3 unmarked, the button marks every row; it does not invert them, which would
  // have left row 3 alone.
  EXPECT_EQ(zaznaczone(), (std::vector<long>{1, 2, 3, 4, 5}));
  EXPECT_EQ(l.zaznaczone().size(), 5u);
}

TEST_P(ListaWysylania, FiltrZWartosciamiZZewnatrz) {
  piecFaktur();
  // This number would end a quoted SQL string and start a second statement if it were pasted into
  // a query. The next one has a backslash, the usual LIKE escape character.
  fakturaWStanie("FV/6'; DROP TABLE OBROTYD; --", {});
  fakturaWStanie("FV/7\\x", {}, "813.00");  // 999,99 gross
  auto& l = otworz();
  struct Przypadek {
    const char* nazwa;
    std::vector<size_t> wlaczone;
    std::vector<std::pair<size_t, Wartosc>> wartosci;
    std::string znak;
    std::vector<std::string> numery;
  };
  // Slots follow the order of the criteria in the dialog: 1 symbol, 2 number, 3 customer, 4 and 5
  // dates, 6 value, 7 type, 9 sending state. The number filter finds text anywhere in the number.
  // "V_1" must find nothing, because _ read as a wildcard would match "V/1" in FV/1/2026. Reversed
  // dates give an empty list and are not swapped.
  const std::vector<Przypadek> p = {
      {"procent jako znak", {2}, {{2, Wartosc("%")}}, ">", {"FZ/5_50%/2026"}},
      {"podkreślenie jako znak", {2}, {{2, Wartosc("5_5")}}, ">", {"FZ/5_50%/2026"}},
      {"podkreślenie nie zastępuje znaku", {2}, {{2, Wartosc("V_1")}}, ">", {}},
      {"ukośnik wsteczny", {2}, {{2, Wartosc("7\\")}}, ">", {"FV/7\\x"}},
      {"apostrof", {2}, {{2, Wartosc("6'; DROP")}}, ">", {"FV/6'; DROP TABLE OBROTYD; --"}},
      {"wstrzyknięcie nie działa", {2}, {{2, Wartosc("x' OR '1'='1")}}, ">", {}},
      {"spacje wokół tekstu", {2}, {{2, Wartosc("  /3/ ")}}, ">", {"FV/3/2026"}},
      {"kontrahent z apostrofem", {3}, {{3, Wartosc("O'HARA")}}, ">", {"FZ/5_50%/2026"}},
      {"symbol jak zapisany", {1}, {{1, Wartosc("FZ ")}}, ">", {"FZ/5_50%/2026"}},
      {"nie wysłane", {9}, {{9, Wartosc(false)}}, ">",
       {"FV/1/2026", "FV/2/2026", "FV/4/2026", "FZ/5_50%/2026", "FV/6'; DROP TABLE OBROTYD; --", "FV/7\\x"}},
      {"wysłane", {9}, {{9, Wartosc(true)}}, ">", {"FV/3/2026"}},
      {"wartość równa", {6}, {{6, Wartosc(Liczba::z("999.99"))}}, "=", {"FV/7\\x"}},
      {"wartość do 1000", {6}, {{6, Wartosc(Liczba(1000))}}, "<=",
       {"FV/1/2026", "FV/2/2026", "FV/4/2026", "FZ/5_50%/2026", "FV/6'; DROP TABLE OBROTYD; --", "FV/7\\x"}},
      {"wartość powyżej", {6}, {{6, Wartosc(Liczba(1000))}}, ">", {"FV/3/2026"}},
      {"paragon", {7}, {{7, Wartosc("paragon")}}, ">", {}},
      {"daty odwrócone", {4, 5}, {{4, Wartosc(Data(2026, 3, 1))}, {5, Wartosc(Data(2026, 2, 1))}}, ">", {}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.nazwa);
    // All nine switches are passed each time, so criteria of the previous case are off again even
    // though the same window serves the whole table.
    l.aktualizujFiltr(przelaczniki(c.wlaczone), wartosci(c.wartosci), c.znak);
    EXPECT_EQ(numery(), c.numery);
  }
  // The table is whole and the sign comes only from its list.
  l.aktualizujFiltr(przelaczniki({}), std::nullopt, ">");
  // Five invoices from piecFaktur() and two added here: with no criterion on, all are back, so
  // none of the texts above changed the stored data.
  EXPECT_EQ(numery().size(), 7u);
  // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
  // exception and its type.
  EXPECT_THROW(
      {
        try {
          l.aktualizujFiltr(przelaczniki({6}), std::nullopt, "> 0 OR 1=1 OR WARTOSC_F >");
        } catch (const BladUzytkownika& e) {
          EXPECT_EQ(e.pelnyOpis(), "Nieznany znak porównania wartości faktury: \"> 0 OR 1=1 OR WARTOSC_F >\". Wybierz jeden z: >, >=, =, <=, <.");
          throw;
        }
      },
      BladUzytkownika);
  // The refused call left no trace: the last accepted sign stays, and the value criterion it asked
  // for was not switched on, or the list would be shorter.
  EXPECT_EQ(l.Znak, ">");
  EXPECT_EQ(numery().size(), 7u);
}

TEST_P(ListaWysylania, DialogFiltru) {
  piecFaktur();
  auto& l = otworz();
  st_.nacisnij(st_.znajdz(l, "Filtry"));
  // A shared pointer of our own keeps the dialog alive after OK, so its status can still be read
  // once it has closed.
  auto d = l.oknoFiltru;
  ASSERT_TRUE(d && d->status() == 1);
  EXPECT_EQ(d->title(), "Wybierz filtr");
  st_.zaznacz(st_.znajdz(*d, "Stan wysyłki"));
  st_.wybierz(st_.znajdz(*d, "Stan wysyłki – wartość"), "nie wysłane");
  st_.zaznacz(st_.znajdz(*d, "Numer faktury"));
  // Typed with spaces around it and a % inside. The filter trims the text and takes % literally,
  // so only FZ/5_50%/2026 is left; the dialog keeps the spaces, as the reopened one shows.
  st_.wpisz(st_.znajdz(*d, "Numer faktury – wartość"), " 50% ");
  st_.nacisnij(st_.znajdz(*d, "OK"));
  EXPECT_NE(d->status(), 1);
  EXPECT_EQ(numery(), std::vector<std::string>{"FZ/5_50%/2026"});
  // The dialog opens again with what was typed, and "Anuluj" changes nothing.
  st_.nacisnij(st_.znajdz(l, "Filtry"));
  d = l.oknoFiltru;
  EXPECT_EQ(st_.znajdz(*d, "Numer faktury – wartość").wyslij("PobierzDana"), Wartosc(" 50% "));
  // The choice is stored as a logical value: "nie wysłane" is false and "wysłane" is true.
  EXPECT_EQ(st_.znajdz(*d, "Stan wysyłki – wartość").wyslij("PobierzDana"), Wartosc(false));
  st_.zaznacz(st_.znajdz(*d, "Numer faktury"), false);
  st_.nacisnij(st_.znajdz(*d, "Anuluj"));
  EXPECT_EQ(numery(), std::vector<std::string>{"FZ/5_50%/2026"});
  // The number criterion was unticked in the dialog before it was cancelled, yet its switch in the
  // list is still on, so edits reach the list only through OK.
  EXPECT_TRUE(l.Zaznacznik[2].logicznaLub(false));
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
}

TEST_P(ListaWysylania, ListaZWierszaPolecen) {
  piecFaktur();
  const std::string katalog = Host().KatalogKorzenia().string(), rok = std::to_string(dzien_.rok());
  // The argument splits at its first = sign, so "Wartość faktury=<=123,00" has the value
  // "<=123,00", whose leading sign is the comparison. FV/3/2026 drops out on both criteria.
  auto w = wsparcie::uruchom({"faktury-wefo", "lista", "--katalog", katalog, "--rok", rok, "--filtr", "Stan wysyłki=nie wysłane",
                              "Wartość faktury=<=123,00"});
  EXPECT_EQ(w.kod, 0) << w.err;
  // The output is compared whole: line breaks in the headings become spaces, empty cells stay
  // between their bars, and [x] shows the same marks the window sets on opening.
  EXPECT_EQ(w.out,
            "Wysyłanie faktur do Wefo\n"
            "   Data faktury | Status Wefo | Numer Wefo | Typ | Faktura | Kontrahent | Wartość | Zaksięgowany\n"
            "[x] 10.02.2026 |  |  | Faktura | FV/1/2026 | ODBIORCA | 123,00 | Nie\n"
            "[x] 10.02.2026 | 150 |  | Faktura | FV/2/2026 | ODBIORCA | 123,00 | Nie\n"
            "[x] 10.02.2026 | 450 |  | Faktura | FV/4/2026 | ODBIORCA | 123,00 | Nie\n"
            "[x] 10.02.2026 |  |  | Zaliczkowa | FZ/5_50%/2026 | O'HARA | 123,00 | Nie\n"
            "Faktur: 4, zaznaczonych do wysłania: 4\n");
  struct Przypadek {
    std::vector<std::string> kryteria;
    std::string blad;
  };
  // Each wrong criterion has its own message quoting what was typed. An unknown name also gets the
  // nearest known one and the full list, and the sign is taken whole, as "<>" and not "<" followed
  // by a bad number.
  const std::vector<Przypadek> p = {
      {{"Numer=1"}, "Nieznane kryterium \"Numer\". Najbliższe: „Numer faktury”. Kryteria: Symbol dokumentu, Numer faktury, Kontrahent, Od, Do, Wartość faktury, Typ, "
                    "Przedstawiciel hand., Stan wysyłki.\n"},
      {{"Stan wysyłki"}, "Kryterium podaj jako \"Kryterium=wartość\", podano: \"Stan wysyłki\".\n"},
      {{"Stan wysyłki=tak"}, "Kryterium \"Stan wysyłki\" przyjmuje wartość \"wysłane\" albo \"nie wysłane\", podano: \"tak\".\n"},
      {{"Od=jutro"}, "Kryterium \"Od\" wymaga daty DD.MM.RRRR albo RRRR-MM-DD, podano: \"jutro\".\n"},
      {{"Wartość faktury=<>1000"}, "Nieznany znak porównania wartości faktury: \"<>\". Wybierz jeden z: >, >=, =, <=, <.\n"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.kryteria[0]);
    // The criteria come straight after the year, without --filtr, and are still read as criteria.
    // Each one ends the run with code 1 and a single line on the error output.
    std::vector<std::string> a = {"faktury-wefo", "lista", "--katalog", katalog, "--rok", rok};
    a.insert(a.end(), c.kryteria.begin(), c.kryteria.end());
    w = wsparcie::uruchom(a);
    EXPECT_EQ(w.kod, 1);
    EXPECT_EQ(w.err, c.blad);
  }
}

NA_TRZECH_MAGAZYNACH(ListaWysylania);

}  // namespace
