// The drop-downs of the asset card and documents, the JPK codes of the
// reasons of removal, and the picker of an asset card.
#include <gtest/gtest.h>

#include "qx/card/PolaSrodkaTrwalego.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

// Checks three card fields against a modal window. The fixture opens a fresh window for each of
// its tests and the script driver picks entries in it, while the tests read back the shown text,
// the stored code and the geometry. The code mapping needs no window and runs on static functions.
// The picker test works on a company with stored records instead: it scripts the chooser first,
// then presses the button, and reads the chosen row from the field and its record.
class Rozwijane : public ::testing::Test {
 protected:
  void SetUp() override {
    okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{800, 640}, "Likwidacja");
    okno->create();
  }
  void TearDown() override {
    // Destroys the window only while its status is 1; in any other state it is left alone.
    if (okno->status() == 1) okno->destroy();
  }
  // Flattens each entry to "text=value", so one comparison covers the texts, the codes and their
  // order.
  static std::vector<std::string> teksty(const PoleZwijane& p) {
    std::vector<std::string> w;
    for (auto& e : p.elementy()) w.push_back(e.tekst + "=" + e.wartosc.tekst());
    return w;
  }
  std::shared_ptr<OknoModalne> okno;
  SterownikOkien s;
};

TEST_F(Rozwijane, PrzyczynaWykresleniaDomyslnieLikwidacja) {
  auto p = Nowy<PolePrzyczynyWykreslenia>(okno->drawingArea(), Punkt{565, 590}, Rozmiar{130, 20});
  p->create();
  EXPECT_EQ(teksty(*p), (std::vector<std::string>{"likwidacja=L", "zbycie=Z", "stwierdzenie niedoboru=N", "kradzież=K",
                                                  "darowizna=D", "wkład niepieniężny=W"}));
  EXPECT_EQ(p->PobierzZawartosc(), "likwidacja");
  EXPECT_EQ(p->PobierzDana(), Wartosc("L"));
  // The list part counts into the reported geometry: height grows from 20 to 180 and y drops by
  // the same 160, so y plus height stays 610.
  EXPECT_EQ(p->pozycja(), (Punkt{565, 430}));
  EXPECT_EQ(p->currentSize(), (Rozmiar{130, 180}));
  s.wybierz(*p, "kradzież");
  EXPECT_EQ(p->PobierzDana(), Wartosc("K"));
  // An empty value matches no entry, and the field returns to its default "L" instead of keeping
  // the "K" chosen above.
  p->UstawDana(Wartosc(""));
  EXPECT_EQ(p->PobierzDana(), Wartosc("L"));
}

TEST_F(Rozwijane, SposobNabyciaDomyslnieFakturaVat) {
  auto p = Nowy<PoleSposobuNabycia>(okno->drawingArea(), Punkt{565, 590}, Rozmiar{150, 20});
  p->create();
  EXPECT_EQ(teksty(*p), (std::vector<std::string>{"umowa sprzedaży=S", "darowizna=D", "wkład niepieniężny=N", "wytworzenie=W",
                                                  "faktura VAT=F", "inne=I"}));
  EXPECT_EQ(p->PobierzZawartosc(), "faktura VAT");
  EXPECT_EQ(p->PobierzDana(), Wartosc("F"));
  EXPECT_EQ(p->pozycja(), (Punkt{565, 430}));
  EXPECT_EQ(p->currentSize(), (Rozmiar{150, 180}));
  p->UstawDana(Wartosc("W"));
  EXPECT_EQ(p->PobierzZawartosc(), "wytworzenie");
  // A value built without arguments also brings back the default, here "F" after "W".
  p->UstawDana(Wartosc());
  EXPECT_EQ(p->PobierzDana(), Wartosc("F"));
}

// The field's letters and the JPK letters differ: a shortage ("N") travels
// as "X", an in-kind contribution ("W") as "N".
TEST(KodyJpk, PrzyczynaWJpkIOpisKoduJpk) {
  struct Przypadek {
    Wartosc kod;
    const char* jpk;
    const char* opisKoduJpk;  // opisWgJpk of the same value
  };
  // Each code goes through both functions, which read it in different alphabets: "N" gives "X" as
  // a field letter but "wkład niepieniężny" as a JPK letter. Unknown codes give "I" and an empty
  // text. Matching is exact, so "l" and " K" count as unknown.
  for (auto& [kod, jpk, opis] : std::vector<Przypadek>{{Wartosc("L"), "I", ""},
                                                        {Wartosc("Z"), "S", ""},
                                                        {Wartosc("N"), "X", "wkład niepieniężny"},
                                                        {Wartosc("K"), "K", "kradzież"},
                                                        {Wartosc("D"), "D", "darowizna"},
                                                        {Wartosc("W"), "N", ""},
                                                        {Wartosc("X"), "I", "niedobór"},
                                                        {Wartosc("S"), "I", "sprzedaż"},
                                                        {Wartosc("I"), "I", "inne"},
                                                        {Wartosc("l"), "I", ""},
                                                        {Wartosc(""), "I", ""},
                                                        {Wartosc(" K"), "I", ""},
                                                        {Wartosc(), "I", ""}}) {
    EXPECT_EQ(PolePrzyczynyWykreslenia::naPotrzebyJPK(kod), jpk) << kod.opis();
    EXPECT_EQ(PolePrzyczynyWykreslenia::opisWgJpk(kod), opis) << kod.opis();
  }
  // The same functions called by name, with arguments and results as Wartosc; chained, "N" gives
  // "X", and "X" gives "niedobór".
  Klasa& k = KlasaONazwie("PolePrzyczynyWykreslenia");
  EXPECT_EQ(k.wyslij("naPotrzebyJPK", std::vector<Wartosc>{Wartosc("N")}), Wartosc("X"));
  EXPECT_EQ(k.wyslij("opisWgJpk", std::vector<Wartosc>{Wartosc("X")}), Wartosc("niedobór"));
}

class WyborSrodka : public FirmaTestowa {};

TEST_P(WyborSrodka, WybranaKartaWypelniaRekord) {
  wpis("SRODKI", {{"NR_INWEN", "ST/1"}, {"NAZWA", "Tokarka"}});
  wpis("SRODKI", {{"NR_INWEN", "ST/2"}, {"NAZWA", "Samochód osobowy"}});
  auto okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 200}, "Filtr");
  okno->create();
  auto p = Nowy<PoleSrodkaTrwalego>(okno->drawingArea(), Punkt{10, 100}, Rozmiar{200, 20});
  p->create();
  // Before any choice the record already holds two empty strings, one per column.
  EXPECT_EQ(p->Rekord, (std::vector<Wartosc>{Wartosc(""), Wartosc("")}));
  SterownikOkien s;
  // The script must be queued before the button is pressed, since it acts on the window that the
  // press opens.
  s.wPetli([&](Okno& o) {
    auto& l = dynamic_cast<PrzegladarkaBazowa&>(s.znajdz(o, "Lista"));
    ASSERT_EQ(l.ileWierszy(), 2);
    EXPECT_EQ(l.kolumny()[0]->tytul, "Numer inwentarzowy");
    EXPECT_EQ(l.kolumny()[1]->tytul, "Nazwa");
    // Rows count from 1, unlike the columns above, so 2 is "ST/2".
    s.wiersz(l, 2, true);
  });
  p->nacisnijWybor();
  // A failed ASSERT inside the lambda leaves only the lambda, so the test checks here that the
  // script ran.
  EXPECT_TRUE(s.wszystkoWykonane());
  EXPECT_EQ(StrTrim(p->PobierzDana()), "ST/2");
  // Stops the test before Rekord[1] is read from a shorter record.
  ASSERT_EQ(p->Rekord.size(), 2u);
  EXPECT_EQ(StrTrim(p->Rekord[1]), "Samochód osobowy");
  // Cancelled: the choice made before stays.
  s.wPetli([&](Okno& o) { s.anuluj(o); });
  p->nacisnijWybor();
  EXPECT_EQ(StrTrim(p->PobierzDana()), "ST/2");
  okno->destroy();
}

// TEST_P cases run only for an instantiated suite.
NA_TRZECH_MAGAZYNACH(WyborSrodka);

}  // namespace
