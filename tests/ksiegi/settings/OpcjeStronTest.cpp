// The option pages: the taxable-sales share and the lump-sum numbering.
#include "Firma.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/firma/ObiektyFirmy.h"

namespace {
// Opens an option page inside an options window, works its fields as a user would, and checks what
// confirming the window stores. The taxable-sales page reads and writes four columns of the
// accounting year's FIRMA row, which Firma carries in and out of the tests. The numbering page
// works on host variables instead, so its fixture needs no company. In both fixtures otworz()
// builds the window with its page and keeps it in okno_ for the test to confirm or cancel.
struct Firma {
  Wartosc spZwol, spvat, spvata, ppS;
};

class UdzialSprzedazy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // The page edits the row of 2025 and calculates the share from the year before, which is why
    // sprzedaz() books into 2024 by default.
    Host().ustawOkres(2025, 3);
  }
  // Adds a row and replaces none; a test that wants other values for the same year has to delete
  // the old row first.
  void firma(const Firma& f, int rok = 2025) {
    dodaj("FIRMA", {{"ROK", rok}, {"NAZWA", "Firma testowa"}, {"SP_ZWOL", f.spZwol}, {"WSP_SPVAT", f.spvat}, {"WSP_SPVATA", f.spvata},
                    {"WSP_SPVPPS", f.ppS}});
  }
  // The year's posted sales: taxed and exempt net, so that the share is known.
  void sprzedaz(const char* opodatkowana, const char* zwolniona, int rok = 2024) {
    KontekstZbioru k;
    OTWORZZBIOR("DZIENNIK");
    // The journal is emptied first, so a second call replaces the sales and the share follows from
    // the last two amounts alone.
    Zap();
    ZamknijZbior();
    int n = 0;
    // One document for each kind of sale, with the net in its own column. Gross equals net, so no
    // VAT blurs the figures: 730 taxed and 270 exempt make 73 %. The counter keeps the UID, the
    // number and the day of the two apart.
    for (auto [pole, kwota] : {std::pair{"NETTO22", opodatkowana}, std::pair{"NETTOZWOL", zwolniona}}) {
      ++n;
      const Data d(rok, 6, n);
      dodaj("DZIENNIK", {{"ROK", rok}, {"UID", "S-" + std::to_string(n)}, {"NUMER_DOK", "FS " + std::to_string(n)}, {"DATA", d},
                         {"MIES_KS", 6}, {"DATA_OTRZ", d}, {"MIES_VAT", 6}, {"ROK_VAT", rok}, {"REJESTR", 1}, {"TYP_FAKT", 0},
                         {pole, Liczba::z(kwota)}, {"BRUTTO", Liczba::z(kwota)}});
    }
  }
  // A year without a row gives four empty values, not an error.
  Firma zapisane(int rok = 2025) {
    Firma f;
    if (XQL("FROM FIRMA WHERE ROK={1}", rok))
      f = {FieldGet("SP_ZWOL"), FieldGet("WSP_SPVAT"), FieldGet("WSP_SPVATA"), FieldGet("WSP_SPVPPS")};
    XQLCLOSE();
    return f;
  }
  std::shared_ptr<OpcjeUdzialuSprzedazyOpodatkowanej> otworz() {
    okno_ = std::make_shared<OknoOpcji>(nullptr, "Opcje");
    auto s = std::dynamic_pointer_cast<OpcjeUdzialuSprzedazyOpodatkowanej>(UtworzStroneOpcji(*okno_, "OpcjeUdzialuSprzedazyOpodatkowanej"));
    // The page is put into the window first, and the window is prepared with it.
    okno_->przygotuj();
    return s;
  }
  std::shared_ptr<OknoOpcji> okno_;
};

TEST_F(UdzialSprzedazy, WczytanieZFirmy) {
  struct Przypadek {
    Firma f;
    bool zaznaczone;
    const char* udzial;
    const char* typ;
  };
  // The share is in whichever column is not 100, and that column also tells the mode: 87 and 100
  // read as 87 by hand, 100 and 87 as 87 automatically, two hundreds as 100 by hand. An empty
  // SP_ZWOL counts as ticked when the share columns are filled, as in the first and last rows.
  std::vector<Przypadek> p = {
      {{"", 100, 100, ""}, true, "100", "ręcznie"},
      {{"T", 87, 100, "N"}, true, "87", "ręcznie"},
      {{"T", 100, 87, "T"}, true, "87", "automatycznie"},
      {{"N", 100, 100, "N"}, false, "100", "ręcznie"},
      // Never set, as a new company's row is: no exempt sales until the user says so.
      {{"", 0, 0, ""}, false, "100", "ręcznie"},
      {{"", 87, 100, ""}, true, "87", "ręcznie"},
  };
  for (auto& c : p) {
    ZamknijWszystkieDane();
    // Without this the cases would pile up rows for 2025 and the page could read an earlier one.
    XQLDELETE("FROM FIRMA");
    firma(c.f);
    auto s = otworz();
    EXPECT_EQ(s->oSpZwol->PobierzDana(), Wartosc(c.zaznaczone));
    EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(Liczba::z(c.udzial)));
    EXPECT_EQ(s->oTyp->PobierzZawartosc(), c.typ);
    EXPECT_EQ(s->oWspSpVat->isEnabled(), c.zaznaczone);
    EXPECT_EQ(s->oTyp->isEnabled(), c.zaznaczone);
    // Only an explicit N clears the hidden box; an empty column counts as ticked.
    EXPECT_EQ(s->oPominPozostalaSprzedaz->PobierzDana(), Wartosc(c.f.ppS != Wartosc("N")));
    EXPECT_FALSE(s->oPominPozostalaSprzedaz->isVisible());
    okno_->anuluj();
  }
  EXPECT_EQ(WybranyObszar(), 0);
}

TEST_F(UdzialSprzedazy, ZapisTrybuKsiegowania) {
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  s_.wybierz(*s->oTyp, "automatycznie");
  // Automatic posting keeps the share in WSP_SPVATA and sets WSP_SPVAT to 100, so the old 87 must
  // not survive there. With a share of 100 both columns are equal and the mode can no longer be
  // told from them.
  s_.wpisz(*s->oWspSpVat, "100");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(okno_->status(), 0);
  Firma f = zapisane();
  EXPECT_EQ(f.spvat, Wartosc(100));
  EXPECT_EQ(f.spvata, Wartosc(100));
  s = otworz();
  EXPECT_EQ(s->oTyp->PobierzZawartosc(), "ręcznie");  // both 100 reads as by hand
  s_.wybierz(*s->oTyp, "automatycznie");
  s_.wpisz(*s->oWspSpVat, "64");
  s_.zatwierdz(*okno_);
  f = zapisane();
  // The 100 here matters as much as the 64 below: a share left in this column would leave two
  // candidates on the next reading.
  EXPECT_EQ(f.spvat, Wartosc(100));
  EXPECT_EQ(f.spvata, Wartosc(64));
  EXPECT_EQ(f.spZwol, Wartosc("T"));

  // Clearing the box resets the share and the mode.
  s = otworz();
  s_.zaznacz(*s->oSpZwol, false);
  EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(100));
  EXPECT_EQ(s->oTyp->PobierzZawartosc(), "ręcznie");
  EXPECT_FALSE(s->oOblicz->isEnabled());
  s_.zatwierdz(*okno_);
  f = zapisane();
  EXPECT_EQ(f.spZwol, Wartosc("N"));
  EXPECT_EQ(f.spvat, Wartosc(100));
  EXPECT_EQ(f.spvata, Wartosc(100));
  // The hidden box is not part of the reset: it keeps the N it was read with.
  EXPECT_EQ(f.ppS, Wartosc("N"));
  EXPECT_TRUE(dialogi_.teksty().empty());
}

// What the page saves the year's settings give at once, though the company
// object kept the row from before: the VAT list offers to post the VAT not
// deducted only while the page says it is posted by hand.
TEST_F(UdzialSprzedazy, ZapisanyTrybWidzianyWUstawieniachRoku) {
  firma({"T", 87, 100, "N"});
  OtworzObiektyFirmy();
  EXPECT_TRUE(UstawieniaFirmyRoku::wczytaj().nieodliczonyVatKsiegowanyRecznie);
  // The mode flips at each step, starting from by hand, so an answer left over from the previous
  // save fails in every case. The last case also shows that a share of 100 set by hand still
  // counts as posted by hand.
  const struct {
    const char* typ;
    const char* udzial;
    bool recznie;
  } przypadki[] = {{"automatycznie", "64", false}, {"ręcznie", "64", true}, {"automatycznie", "90", false}, {"ręcznie", "100", true}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.typ) + " " + c.udzial);
    auto s = otworz();
    s_.wybierz(*s->oTyp, c.typ);
    s_.wpisz(*s->oWspSpVat, c.udzial);
    s_.zatwierdz(*okno_);
    ASSERT_EQ(okno_->status(), 0);
    EXPECT_EQ(UstawieniaFirmyRoku::wczytaj().nieodliczonyVatKsiegowanyRecznie, c.recznie);
  }
}

TEST_F(UdzialSprzedazy, RokBezWierszaFirmyDostajeGoPrzyZapisie) {
  // The only row is that of 2024. Its 87 must neither be shown for 2025 nor be overwritten when
  // 2025 gets a row of its own.
  firma({"T", 87, 100, "N"}, 2024);
  auto s = otworz();
  // A year without its row has set nothing: no exempt sales until ticked.
  EXPECT_EQ(s->oSpZwol->PobierzDana(), Wartosc(false));
  // The box comes first, because the share field is disabled until it is ticked.
  s_.zaznacz(*s->oSpZwol, true);
  s_.wpisz(*s->oWspSpVat, "91");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(okno_->status(), 0);
  EXPECT_EQ(zapisane(2025).spvat, Wartosc(91));
  EXPECT_EQ(zapisane(2025).spvata, Wartosc(100));
  EXPECT_EQ(zapisane(2025).spZwol, Wartosc("T"));
  EXPECT_EQ(zapisane(2024).spvat, Wartosc(87));
}

// Saved unchanged, a new company's page keeps every input VAT deductible.
TEST_F(UdzialSprzedazy, NowaFirmaZapisanaBezZmianOdliczaCalyVat) {
  // Zeros in an untouched row are not a share of 0 %. The page shows 100, and saving has to write
  // that 100 to both columns; writing the zeros back would make none of the VAT deductible.
  firma({"", 0, 0, ""});
  auto s = otworz();
  EXPECT_FALSE(s->oWspSpVat->isEnabled());
  s_.zatwierdz(*okno_);
  EXPECT_EQ(okno_->status(), 0);
  Firma f = zapisane();
  EXPECT_EQ(f.spZwol, Wartosc("N"));
  EXPECT_EQ(f.spvat, Wartosc(100));
  EXPECT_EQ(f.spvata, Wartosc(100));
}

TEST_F(UdzialSprzedazy, Rok2014TrybWylaczonyAleZachowany) {
  Host().ustawOkres(2014, 6);
  firma({"T", 100, 87, "N"}, 2014);
  auto s = otworz();
  // The box is ticked, so it is the year that disables the mode. The mode is still read from the
  // row, and saving must put the 87 back into WSP_SPVATA rather than move it to the column for
  // posting by hand.
  EXPECT_FALSE(s->oTyp->isEnabled());
  EXPECT_EQ(s->oTyp->PobierzZawartosc(), "automatycznie");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(zapisane(2014).spvata, Wartosc(87));
  EXPECT_EQ(zapisane(2014).spvat, Wartosc(100));
}

TEST_F(UdzialSprzedazy, UdzialPozaZakresemOdrzucony) {
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  struct Przypadek {
    const char* wpisany;
    const char* komunikat;
  };
  // The first value is just over the upper limit, and 100 itself is accepted at the end. A refused
  // value keeps the window open, puts the focus back on the field and leaves the stored 87.
  std::vector<Przypadek> p = {
      {"100.01", "Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być większy niż 100%"},
      {"-5", "Udział sprzedaży opodatkowanej w sprzedaży ogółem nie może być mniejszy niż 0%"},
  };
  for (auto& c : p) {
    // The texts are compared as a whole list, so each case has to start from an empty one.
    dialogi_.wyczysc();
    s_.wpisz(*s->oWspSpVat, c.wpisany);
    s_.zatwierdz(*okno_);
    EXPECT_EQ(okno_->status(), 1) << c.wpisany;
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    EXPECT_EQ(okno_->fokus(), s->oWspSpVat.get());
    EXPECT_EQ(zapisane().spvat, Wartosc(87));
  }
  s_.wpisz(*s->oWspSpVat, "100");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(okno_->status(), 0);
  EXPECT_EQ(zapisane().spvat, Wartosc(100));
}

TEST_F(UdzialSprzedazy, WierszFirmyUzywanyNieJestCichymSukcesem) {
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  s_.wpisz(*s->oWspSpVat, "50");
  {
    // Held until the block ends, and only on the row of 2025, the one the page writes.
    auto inne = InneStanowisko::blokadaRekordu("FIRMA", "ROK", Wartosc(2025));
    s_.zatwierdz(*okno_);
    EXPECT_EQ(okno_->status(), 1);
    EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać udziału sprzedaży opodatkowanej – dane firmy są używane na innym stanowisku.");
    // Saving by itself on a row in use: told the same, and reported unsaved.
    dialogi_.wyczysc();
    EXPECT_FALSE(s->zapisz());
    EXPECT_EQ(dialogi_.teksty().size(), 1u);
  }
  EXPECT_EQ(zapisane().spvat, Wartosc(87));
  // The 50 typed before the refusal is still in the field, so confirming again is enough.
  s_.zatwierdz(*okno_);
  EXPECT_EQ(zapisane().spvat, Wartosc(50));
}

TEST_F(UdzialSprzedazy, ObliczBezDanychPoprzedniegoRoku) {
  // The share for 2025 needs the data of 2024. With that year not available the button gives a
  // message, asks nothing and leaves the 87.
  otoczenie_.lata = {2025};
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  s_.nacisnij(*s->oOblicz);
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Nie można obliczyć udziału sprzedaży opodatkowanej w sprzedaży ogółem za rok 2024"});
  EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(87));
}

TEST_F(UdzialSprzedazy, ObliczZOknemUwzgledniaj) {
  // With a book kept, the calculation first asks in a window which revenue to count; without one
  // that window does not appear, as the next test shows.
  otoczenie_.ksiega = true;
  sprzedaz("730", "270");
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  const std::string Pytanie =
      "Na podstawie poprzedniego roku został wyliczony udział sprzedaży opodatkowanej w sprzedaży ogółem 73%\r\n\r\nCzy chcesz go "
      "zastosować?";
  // The window proposes "…oraz Pozostałe przychody" while the hidden box is off.
  s_.wPetli([&](Okno& o) {
    EXPECT_EQ(o.title(), "Udział sprzedaży opodatkowanej w sprzedaży ogółem");
    EXPECT_EQ(o.currentSize(), (Rozmiar{540, 75}));
    auto& wybor = dynamic_cast<PoleZwijane&>(s_.znajdz(o, "Uwzględniaj"));
    EXPECT_EQ(wybor.wybrany(), 2);
    s_.wybierz(wybor, "Wartość sprzedanych towarów i usług");
    s_.nacisnij(s_.znajdz(o, "OK"));
  });
  dialogi_.odpowiedz(true);
  s->oblicz();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{Pytanie});
  EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(73));
  // The first choice in the window leaves other revenue out, so accepting the result also ticks
  // the hidden box, which was off when the page was read.
  EXPECT_EQ(s->oPominPozostalaSprzedaz->PobierzDana(), Wartosc(true));

  // "Anuluj" stops everything; a no leaves the fields.
  s_.wPetli([&](Okno& o) { s_.nacisnij(s_.znajdz(o, "Anuluj")); });
  s->oblicz();
  // Still the one question from the first run: after "Anuluj" no share is offered at all.
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
  // 400 of 1 000 would give 40 %, so a share taken over in spite of the no could not pass for the
  // 73 already in the field.
  sprzedaz("400", "600");
  s_.wPetli([&](Okno& o) {
    // The window now proposes the first item, since the accepted run ticked the hidden box. The
    // second is picked so that, after the no, an unticked box would give away a choice that was
    // kept.
    EXPECT_EQ(dynamic_cast<PoleZwijane&>(s_.znajdz(o, "Uwzględniaj")).wybrany(), 1);
    s_.wybierz(s_.znajdz(o, "Uwzględniaj"), 2);
    s_.nacisnij(s_.znajdz(o, "OK"));
  });
  dialogi_.odpowiedz(false);
  s->oblicz();
  EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(73));
  EXPECT_EQ(s->oPominPozostalaSprzedaz->PobierzDana(), Wartosc(true));
  // Nothing reaches the company until the page is saved.
  EXPECT_EQ(zapisane().spvat, Wartosc(87));
  s_.zatwierdz(*okno_);
  EXPECT_EQ(zapisane().spvat, Wartosc(73));
  EXPECT_EQ(zapisane().ppS, Wartosc("T"));
}

TEST_F(UdzialSprzedazy, ObliczBezKsiegiIPrzezNazwe) {
  firma({"T", 87, 100, "N"});
  auto s = otworz();
  dialogi_.odpowiedz(true);
  s->oblicz();
  // The journal has no sales for 2024. Nothing to divide by counts as 100 %, the full share, and
  // not as zero or as a failure.
  EXPECT_NE(dialogi_.ostatni().find("ogółem 100%"), std::string::npos);
  EXPECT_EQ(s->oWspSpVat->PobierzDana(), Wartosc(100));
  // No window has asked, yet accepting ticks the hidden box here too, although the row held N.
  EXPECT_EQ(s->oPominPozostalaSprzedaz->PobierzDana(), Wartosc(true));
  // The page by name, as the host's dialog makes it.
  EXPECT_EQ(ObliczTekst("OpcjeUdzialuSprzedazyOpodatkowanej():Count()"), Wartosc(3));
  EXPECT_EQ(ObliczTekst("OpcjeNumeracji():Count()"), Wartosc(9));
  EXPECT_EQ(s->wyslij("Scope"), Wartosc("FIRMA"));
  EXPECT_EQ(s->wyslij("poprawnie"), Wartosc(true));
  EXPECT_TRUE(s->klasa().dziedziczyZ("OpcjeCustom"));
  EXPECT_EQ(ObliczTekst("OPCJENUMERACJI()").obiekt().get(), Rejestr::instancja().klasa("OpcjeNumeracji"));
}

// ---------------------------------------------------------------- numbering

class Numeracja : public ::testing::Test {
 protected:
  void SetUp() override {
    // Four entries, one for each quarter; false leaves the quarter's months as separate fields.
    Host().ustawZmienna("Ryczalt_KW", Wartosc::tablica({false, false, false, false}));
    Host().ustawZmienna("TypNumeracji", 1);
    Tablica n;
    // Each month gets a value of its own, ten times its number, so that a value read from or saved
    // to the wrong month shows.
    for (int i = 1; i <= 12; ++i) n.push_back(Wartosc(i * 10));
    Host().ustawZmienna("NumeracjaMiesiaca", Wartosc(std::move(n)));
  }
  void TearDown() override {
    // This fixture is not built on FirmaTestowa, so nothing else closes a window that a failed
    // test leaves open.
    if (okno_ && okno_->status() == 1) okno_->anuluj();
  }
  std::shared_ptr<OpcjeNumeracji> otworz() {
    okno_ = std::make_shared<OknoOpcji>(nullptr, "Opcje");
    auto s = std::dynamic_pointer_cast<OpcjeNumeracji>(UtworzStroneOpcji(*okno_, "OpcjeNumeracji"));
    okno_->przygotuj();
    return s;
  }
  // The order is that of TypNumeracji: 0 each month anew, 1 continuous, 2 the user's own numbers.
  std::vector<bool> zaznaczenia(OpcjeNumeracji& s) {
    return {s.oMiesieczna->PobierzDana().logicznaLub(false), s.oCiagla->PobierzDana().logicznaLub(false),
            s.oWlasna->PobierzDana().logicznaLub(false)};
  }
  std::shared_ptr<OknoOpcji> okno_;
  SterownikOkien s_;
};

TEST_F(Numeracja, WyborWylacznyIPolaMiesiecy) {
  auto s = otworz();
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{false, true, false}));
  for (auto& p : s->aMiesiac) EXPECT_FALSE(p->isEnabled());
  // The fields count from 0 and the host's array from 1: index 4 here is May, the fifth value, 50.
  EXPECT_EQ(s->aMiesiac[4]->PobierzDana(), Wartosc(50));
  s_.zaznacz(*s->oWlasna);
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{false, false, true}));
  for (auto& p : s->aMiesiac) EXPECT_TRUE(p->isEnabled());
  s_.zaznacz(*s->oWlasna, false);  // the ticked choice cannot be cleared
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{false, false, true}));
  // Typed while the fields are enabled. The next line disables them again, and the 7 must still be
  // saved.
  s_.wpisz(*s->aMiesiac[1], "7");
  s_.zaznacz(*s->oMiesieczna);
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{true, false, false}));
  for (auto& p : s->aMiesiac) EXPECT_FALSE(p->isEnabled());
  s_.zatwierdz(*okno_);
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(0));
  const Wartosc& n = Host().zmienna("NumeracjaMiesiaca");
  EXPECT_EQ(n[2], Wartosc(7));  // the month values are stored whatever the choice
  EXPECT_EQ(n[12], Wartosc(120));
  EXPECT_EQ(s->oMiesieczna->helpLink,
            Wartosc("Zaznacz tę opcję jeśli chcesz, aby w każdym miesiącu/kwartale numeracja zaczynała się od numeru pierwszego"));
}

TEST_F(Numeracja, UkladZKwartalemIUkryteMiesiace) {
  // Marks the second quarter. Its three months then share one field: April's is relabelled "II
  // kwartał", and those of May and June are hidden.
  Host().ustawZmienna("Ryczalt_KW", Wartosc::tablica({false, true, false, false}));
  auto s = otworz();
  int Y = s->oMiesieczna->pozycja().y;
  std::vector<std::pair<std::string, Punkt>> widoczne;
  for (auto& p : s->aMiesiac)
    if (p->isVisible()) widoczne.push_back({p->etykieta, p->pozycja()});
  // The hidden months leave no gaps: July follows the quarter directly. The first six visible
  // fields stand at x 100, 30 apart, and the other four start again from the top at x 300. Without
  // the quarter the break would come after June; here it comes after August.
  std::vector<std::pair<std::string, Punkt>> oczekiwane = {
      {"Styczeń", {100, Y - 90}},   {"Luty", {100, Y - 120}},   {"Marzec", {100, Y - 150}},
      {"II kwartał", {100, Y - 180}}, {"Lipiec", {100, Y - 210}}, {"Sierpień", {100, Y - 240}},
      {"Wrzesień", {300, Y - 90}},  {"Październik", {300, Y - 120}}, {"Listopad", {300, Y - 150}},
      {"Grudzień", {300, Y - 180}}};
  EXPECT_EQ(widoczne, oczekiwane);
  EXPECT_FALSE(s->aMiesiac[4]->isVisible());
  EXPECT_FALSE(s->aMiesiac[4]->isEnabled());
  s_.zaznacz(*s->oWlasna);
  EXPECT_FALSE(s->aMiesiac[4]->isVisible());  // hidden stays hidden
  s_.zatwierdz(*okno_);
  // May has no field on show, yet its 50 is written back; leaving hidden months out would lose it
  // or shift the later ones.
  EXPECT_EQ(Host().zmienna("NumeracjaMiesiaca")[5], Wartosc(50));
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(2));
}

// A company that never chose is numbered each month anew, and the page says so.
TEST_F(Numeracja, BezWyboruNumeracjaMiesieczna) {
  // An empty value replaces the 1 from SetUp, so the monthly choice below cannot be a leftover.
  Host().ustawZmienna("TypNumeracji", Wartosc());
  auto s = otworz();
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{true, false, false}));
  s_.zatwierdz(*okno_);
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(0));
}

TEST_F(Numeracja, TypSpozaZakresu) {
  // No box stands for 7, so none is ticked. Saving with nothing ticked must keep the stored value;
  // falling back to a default would change the numbering although the user chose nothing.
  Host().ustawZmienna("TypNumeracji", 7);
  auto s = otworz();
  EXPECT_EQ(zaznaczenia(*s), (std::vector<bool>{false, false, false}));
  s_.zatwierdz(*okno_);
  EXPECT_EQ(Host().zmienna("TypNumeracji"), Wartosc(7));
}
}  // namespace
