/*
 * Registers two small counter classes while the program's globals are being built, then drives
 * them by message, by compiled text and by code block. A message is matched by name against the
 * class's registration, and what the derived class does not define comes from its parent's. The
 * registry is shared by the whole process, so the tests that add names of their own use local
 * registration objects, whose destruction takes those names out again.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/Runtime.h"

namespace {
class Licznik : public Obiekt {
 public:
  // A start value left out becomes 0, so new() and new(,self) both give a counter at zero.
  Licznik(Wartosc start, Wartosc wlasciciel) : n(start.liczbaLub(0)), wlasciciel(std::move(wlasciciel)) {}
  Liczba n;
  Wartosc wlasciciel;
  void dodaj(const Liczba& k) { n += k; }
};

class LicznikPodwojny : public Licznik {
 public:
  using Licznik::Licznik;
};

RejestracjaKlasy<Licznik> gLicznik("LicznikTestowy", "", "Testy", [](DefinicjaKlasy<Licznik>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<Licznik>(arg(a, 0), arg(a, 1)); })
      .metoda("dodaj",
              [](Licznik& o, Argumenty a) {
                // A call without an argument adds 1: new(5):dodaj(2):dodaj() goes 5, 7, 8.
                // Returning the object afterwards is what lets such calls be chained.
                o.dodaj(arg(a, 0).liczbaLub(1));
                return Wartosc(o.self());
              })
      .pole("nWartosc", [](Licznik& o) { return Wartosc(o.n); }, [](Licznik& o, const Wartosc& w) { o.n = w.liczba(); })
      .pole("oWlasciciel", [](Licznik& o) { return o.wlasciciel; })
      .metodaKlasy("zero", [](Klasa&, Argumenty) { return Wartosc(0); });
});

// The parent is given by its registered name. Globals of one source file are built in the order
// they are defined, so gLicznik has already registered that name.
RejestracjaKlasy<LicznikPodwojny> gPodwojny("LicznikPodwojnyTestowy", "LicznikTestowy", "Testy", [](DefinicjaKlasy<LicznikPodwojny>& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<LicznikPodwojny>(arg(a, 0), arg(a, 1)); })
      .metoda("dodaj", [](LicznikPodwojny& o, Argumenty a) {
        // The step is doubled before it reaches the inherited C++ method, so new(1):dodaj(3) ends
        // at 1 + 3 * 2 = 7.
        o.dodaj(arg(a, 0).liczbaLub(1) * Liczba(2));
        return Wartosc(o.self());
      });
});

TEST(Obiekt, KlasaZnajdowanaPoNazwieBezWzgleduNaWielkoscLiter) {
  Klasa* k = Rejestr::instancja().klasa("LICZNIKTESTOWY");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->nazwa(), "LicznikTestowy");
  EXPECT_EQ(Rejestr::instancja().klasa("licznikTestowy"), k);
  EXPECT_EQ(Rejestr::instancja().klasa("NieMa"), nullptr);
  EXPECT_THROW(KlasaONazwie("NieMa"), BladKlasy);
  // The class function gives the class object.
  Wartosc kf = WywolajFunkcje("LICZNIKTESTOWY");
  EXPECT_EQ(kf.obiekt().get(), k);
}

TEST(Obiekt, KomunikatyZBlokuTekstowego) {
  Wartosc o = ObliczTekst("LicznikTestowy():new(5):dodaj(2):dodaj()");
  EXPECT_EQ(o.obiekt()->nazwaKlasy(), "LicznikTestowy");
  EXPECT_EQ(o.obiekt()->wyslij("NWARTOSC").opis(), "8");
  EXPECT_EQ(ObliczTekst("LicznikTestowy():zero()").opis(), "0");
  // Assignment to a member sends "_member".
  Wartosc args[] = {o};
  EXPECT_EQ(Eval(KompilujBlok("{|x| x:nWartosc := 100, x:nWartosc}"), o).opis(), "100");
  (void)args;
}

TEST(Obiekt, SelfWBlokuIPominietyArgument) {
  auto wlasciciel = std::static_pointer_cast<Licznik>(KlasaONazwie("LicznikTestowy").nowy());
  // Inside the block, self is the object handed to KompilujBlok, so it becomes the owner of the
  // new counter. The first argument is left out but keeps its place.
  BlokPtr b = KompilujBlok("{||LicznikTestowy():new(,self)}", wlasciciel);
  Wartosc nowy = Eval(b);
  auto n = std::static_pointer_cast<Licznik>(nowy.obiekt());
  EXPECT_TRUE(n->n.zero());
  EXPECT_EQ(n->wlasciciel.obiekt(), wlasciciel);
  EXPECT_EQ(Eval(KompilujBlok("::nWartosc + 1", wlasciciel)).opis(), "1");
}

TEST(Obiekt, DziedziczenieIPrzeslanianieMetod) {
  Wartosc o = ObliczTekst("LicznikPodwojnyTestowy():new(1):dodaj(3)");
  EXPECT_EQ(o.obiekt()->wyslij("nWartosc").opis(), "7");
  EXPECT_TRUE(o.obiekt()->klasa().dziedziczyZ("LicznikTestowy"));
  EXPECT_EQ(ObliczTekst("LicznikPodwojnyTestowy():zero()").opis(), "0");
}

TEST(Obiekt, NieznanyKomunikatToJasnyBlad) {
  Wartosc o = ObliczTekst("LicznikTestowy():new()");
  try {
    o.obiekt()->wyslij("odejmij");
    FAIL();
  } catch (const BladKlasy& e) {
    EXPECT_STREQ(e.what(), "Obiekt klasy LicznikTestowy nie rozumie komunikatu odejmij.");
  }
  EXPECT_THROW(ObliczTekst("5:dodaj()"), BladWykonania);
}

TEST(Obiekt, WyrejestrowanieUsuwaKlase) {
  {
    RejestracjaFunkcji f("FunkcjaChwilowa", "Testy", [](Argumenty) { return Wartosc(42); });
    // Compiling looks the function up by name, so it has to happen while f is alive. After the
    // closing brace the same name no longer compiles.
    Wyrazenie w = Wyrazenie::kompiluj("FunkcjaChwilowa() + 1");
    EXPECT_EQ(w.oblicz().opis(), "43");
  }
  EXPECT_EQ(Rejestr::instancja().funkcja("FunkcjaChwilowa"), nullptr);
  EXPECT_THROW(Wyrazenie::kompiluj("FunkcjaChwilowa()"), BladWyrazenia);
}

class Chwilowa : public Obiekt {};
class ChwilowaDruga : public Obiekt {};

TEST(Obiekt, WyrejestrowanieZwalniaTypKlasyIZostawiaInne) {
  Rejestr& r = Rejestr::instancja();
  // An optional lets this registration be destroyed before druga, so the registry can be checked
  // while another class is still registered.
  std::optional<RejestracjaKlasy<Chwilowa>> pierwsza;
  pierwsza.emplace("KlasaChwilowa", "", "Testy", [](auto&) {});
  RejestracjaKlasy<ChwilowaDruga> druga("KlasaChwilowaDruga", "", "Testy", [](auto&) {});
  pierwsza.reset();
  EXPECT_EQ(r.klasa("KlasaChwilowa"), nullptr);
  EXPECT_EQ(r.klasaTypu(typeid(Chwilowa)), nullptr);
  ASSERT_NE(r.klasaTypu(typeid(ChwilowaDruga)), nullptr);
  EXPECT_EQ(r.klasaTypu(typeid(ChwilowaDruga))->nazwa(), "KlasaChwilowaDruga");
  ASSERT_NE(r.klasaTypu(typeid(Licznik)), nullptr);
  EXPECT_EQ(r.klasaTypu(typeid(Licznik))->nazwa(), "LicznikTestowy");
  // Its type is free again: a class still holding it would be refused as a second name of one type.
  RejestracjaKlasy<Chwilowa> ponowna("KlasaPonowna", "", "Testy", [](auto&) {});
  ASSERT_NE(r.klasaTypu(typeid(Chwilowa)), nullptr);
  EXPECT_EQ(r.klasaTypu(typeid(Chwilowa))->nazwa(), "KlasaPonowna");
}
}  // namespace
