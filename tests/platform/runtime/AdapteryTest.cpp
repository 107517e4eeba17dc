/*
 * Registers small C++ classes under program names during static initialization, then drives them
 * by evaluating expressions with ObliczTekst or by sending messages with wyslij. The registration
 * lambdas turn member pointers into methods, getters and underscore-prefixed setters; the tests
 * check how arguments and results are converted, how defaults and fixed answers apply, and how a
 * wrong type is reported. Registrations outlive a single test, so a name or a C++ type may be
 * registered once, and two tests try duplicates to prove it. Katalogi keeps a static counter that
 * its test resets before counting.
 */
#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/runtime/Adaptery.h"

namespace {
// The members differ in signature on purpose: a reference to itself, a string_view, an optional, a
// vector, a fixed array, a const field and a block each need their own conversion in the adaptors.
class Konto : public Obiekt {
 public:
  Konto(std::string numer, int poziom) : numer(std::move(numer)), poziom(poziom) {}
  std::string numer;
  int poziom = 0;
  const std::string waluta = "PLN";
  Liczba saldo;
  BlokPtr bZmiana;
  void wplac(const Liczba& kwota, bool zaksieguj) {
    if (zaksieguj) saldo = saldo + kwota;
  }
  Konto& zeruj() {
    saldo = Liczba();
    return *this;
  }
  std::string opis(std::string_view prefiks, const Data& d) const { return std::string(prefiks) + numer + " " + d.iso(); }
  // Answers the level after the change, so from level 2 an offset of 1 gives 3. Three registered
  // methods share this function and differ only in their default and their answer.
  int przesun(int o) { return poziom += o; }
  // The -1 marks an absent argument, which keeps it apart from a level of 0 that was really
  // passed.
  int poziomLub(std::optional<int> p) const { return p.value_or(-1); }
  bool aktywne = false;
  // substr(3) throws std::out_of_range when numer has fewer than three characters, and the
  // constructor does not check the length.
  std::vector<std::string> czesci() const { return {numer.substr(0, 3), numer.substr(3)}; }
  std::array<std::string, 2> polowy() const { return {numer.substr(0, 3), numer.substr(3)}; }
  std::optional<std::string> grupa(bool jest) const {
    if (!jest) return std::nullopt;
    return numer.substr(0, 3);
  }
  static bool poprawny(const std::string& n) { return n.size() == 6; }
};

// A namespace-scope object, so the class is registered before the test bodies run and they can use
// its name without any setup.
Rejestracja<Konto> rKonto("KontoAdaptera", "", "Testy", [](Definicja<Konto>& d) {
  d.konstruktor<std::string, int>()
      .metoda("wplac", &Konto::wplac)
      .metoda("zeruj", &Konto::zeruj)
      .metoda("opis", &Konto::opis)
      .metoda("czesci", &Konto::czesci)
      .metoda("polowy", &Konto::polowy)
      .metoda("grupa", &Konto::grupa)
      .pole("numer", &Konto::numer)
      .pole("poziom", &Konto::poziom)
      .pole("waluta", &Konto::waluta)
      .pole("saldo", &Konto::saldo)
      .pole("bZmiana", &Konto::bZmiana)
      .odczyt("symbol", &Konto::numer)
      .metodaKlasy("poprawny", &Konto::poprawny)
      .metoda("przesun", &Konto::przesun, domyslnie(1))
      .metoda("podnies", &Konto::przesun, domyslnie(1), odpowiadaSoba)
      .metoda("sprawdz", &Konto::przesun, odpowiada(true))
      .metoda("poziomLub", &Konto::poziomLub)
      .pole("aktywne", &Konto::aktywne, domyslnie(true));
});
// A second level when none is given.
struct KontoDomyslne : Konto {
  using Konto::Konto;
};
// Needs a C++ type of its own, because registering Konto again under a second name is refused.
Rejestracja<KontoDomyslne> rKontoDomyslne("KontoDomyslneAdaptera", "", "Testy", [](Definicja<KontoDomyslne>& d) {
  // Defaults go by position: the empty Wartosc holds the place of the number, and 2 belongs to the
  // level. So new('201001') gives level 2, while new('201001', 4) keeps 4.
  d.konstruktor<std::string, int>(domyslnie(Wartosc(), 2)).pole("poziom", &KontoDomyslne::poziom);
});

TEST(Adaptery, MetodyIPolaZeWskaznikowDoSkladowych) {
  EXPECT_EQ(ObliczTekst("KontoAdaptera():new('201001', 2):poziom").opis(), "2");
  Wartosc k = ObliczTekst("KontoAdaptera():new('201001', 2)");
  // The reference is good only while k holds the object, so k must stay in scope for the rest of
  // the test.
  auto& o = *k.obiekt();
  o.wyslij("wplac", std::vector<Wartosc>{Wartosc(Liczba::z("10.50")), Wartosc(true)});
  o.wyslij("wplac", std::vector<Wartosc>{Wartosc(Liczba::z("1")), Wartosc()});  // not passed: false
  // The sum is 10.50 and not 11.50, because the second call's empty flag read as false and wplac
  // left saldo alone.
  EXPECT_EQ(o.wyslij("saldo").liczba(), Liczba::z("10.50"));
  EXPECT_EQ(o.wyslij("zeruj").obiekt(), k.obiekt());  // chaining answers the object
  EXPECT_TRUE(o.wyslij("saldo").liczba().zero());
  EXPECT_EQ(o.wyslij("opis", std::vector<Wartosc>{Wartosc("Konto "), Wartosc(Data(2025, 3, 1))}).tekst(), "Konto 201001 2025-03-01");
  // Arrays are compared through their opis text, so both the order and the type of the elements
  // matter.
  EXPECT_EQ(o.wyslij("czesci").opis(), Wartosc::tablica({"201", "001"}).opis());
  // The underscore form is the setter. The checks below depend on this new number: the halves
  // become 202 and 002, and symbol answers 202002.
  o.wyslij("_numer", std::vector<Wartosc>{Wartosc("202002")});
  // Reads the C++ field directly, which shows that the message changed the member itself and not a
  // copy held by the adaptor.
  EXPECT_EQ(static_cast<Konto&>(o).numer, "202002");
  // A fixed-size array answers as an array; an optional without a value as NIL.
  EXPECT_EQ(o.wyslij("polowy").opis(), Wartosc::tablica({"202", "002"}).opis());
  EXPECT_EQ(o.wyslij("grupa", std::vector<Wartosc>{Wartosc(true)}).tekst(), "202");
  EXPECT_TRUE(o.wyslij("grupa", std::vector<Wartosc>{Wartosc(false)}).nil());
  EXPECT_FALSE(o.rozumie("_waluta"));  // a const member is read only
  EXPECT_EQ(o.wyslij("waluta").tekst(), "PLN");
  // Sent to the class, with no object made; the number has the six characters poprawny asks for.
  EXPECT_EQ(ObliczTekst("KontoAdaptera():poprawny('201001')").opis(), ".T.");
  // A block member: NIL while empty, the block once assigned; a member read only has no setter.
  EXPECT_TRUE(o.wyslij("bZmiana").nil());
  BlokPtr b = UtworzBlok([](Argumenty) { return Wartosc(1); });
  o.wyslij("_bZmiana", std::vector<Wartosc>{Wartosc(b)});
  EXPECT_EQ(o.wyslij("bZmiana").blok(), b);
  // symbol was registered with odczyt on the same member as numer, so it sees the value written
  // through _numer.
  EXPECT_EQ(o.wyslij("symbol").tekst(), "202002");
  EXPECT_FALSE(o.rozumie("_symbol"));
}

TEST(Adaptery, DomyslneArgumentyIStalaOdpowiedz) {
  struct Przypadek {
    const char* wyrazenie;
    const char* wynik;
  };
  // From level 2, przesun() and przesun(NIL) both use the default 1 and give 3, while 5 gives 7.
  // podnies runs the same function but answers the object, so :poziom can follow it; sprawdz drops
  // the computed 6 and answers .T. instead.
  const Przypadek przypadki[] = {
      {"KontoAdaptera():new('201001', 2):przesun()", "3"},
      {"KontoAdaptera():new('201001', 2):przesun(NIL)", "3"},
      {"KontoAdaptera():new('201001', 2):przesun(5)", "7"},
      {"KontoAdaptera():new('201001', 2):podnies():poziom", "3"},
      {"KontoAdaptera():new('201001', 2):sprawdz(4)", ".T."},
      {"KontoDomyslneAdaptera():new('201001'):poziom", "2"},
      {"KontoAdaptera():new('201001', 2):poziomLub()", "-1"},
      {"KontoAdaptera():new('201001', 2):poziomLub(0)", "0"},
      {"KontoDomyslneAdaptera():new('201001', 4):poziom", "4"},
  };
  // Each expression makes its own object, so a level changed by one row can't leak into the next.
  for (const auto& p : przypadki) EXPECT_EQ(ObliczTekst(p.wyrazenie).opis(), p.wynik) << p.wyrazenie;
  Wartosc k = ObliczTekst("KontoAdaptera():new('201001', 2)");
  auto& o = *k.obiekt();
  o.wyslij("_aktywne", std::vector<Wartosc>{Wartosc(false)});
  EXPECT_FALSE(static_cast<Konto&>(o).aktywne);
  o.wyslij("_aktywne", std::vector<Wartosc>{Wartosc()});  // NIL: the default
  // True can only come from domyslnie(true) here: the field's C++ initial value and the write
  // before it were both false.
  EXPECT_TRUE(static_cast<Konto&>(o).aktywne);
  // A default does not excuse a wrong type.
  try {
    // The text is not converted to the number 1, and the default 1 is not used in its place.
    o.wyslij("przesun", std::vector<Wartosc>{Wartosc("1")});
    ADD_FAILURE();
  } catch (const BladProgramu& e) {
    // STREQ compares the characters; EXPECT_EQ on two const char pointers would compare addresses.
    EXPECT_STREQ(e.what(), "Metoda KontoAdaptera:przesun, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst.");
  }
}

TEST(Adaptery, ArgumentZlegoTypuToBladNazywajacyMetode) {
  struct Przypadek {
    const char* wyrazenie;
    const char* blad;
  };
  // Argument positions count from 1. A whole number is stricter than a number, so 2.5 is refused
  // for the level although the message calls it liczba, and 1 does not pass for a logical value. A
  // failing setter is named with its underscore.
  const Przypadek przypadki[] = {
      {"KontoAdaptera():new('201001', 2):wplac('10', .T.)",
       "Metoda KontoAdaptera:wplac, argument 1: oczekiwano typu liczba, otrzymano tekst."},
      {"KontoAdaptera():new('201001', 2):wplac(10, 1)",
       "Metoda KontoAdaptera:wplac, argument 2: oczekiwano typu logiczna, otrzymano liczba."},
      {"KontoAdaptera():new('201001', 2.5)", "Metoda KontoAdaptera:new, argument 2: oczekiwano typu liczba całkowita, otrzymano liczba."},
      {"KontoAdaptera():new(201001, 2)", "Metoda KontoAdaptera:new, argument 1: oczekiwano typu tekst, otrzymano liczba."},
      {"KontoAdaptera():poprawny(.F.)", "Metoda KontoAdaptera:poprawny, argument 1: oczekiwano typu tekst, otrzymano logiczna."},
      {"KontoAdaptera():new('201001', 2):_poziom('3')",
       "Metoda KontoAdaptera:_poziom, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst."},
  };
  for (const auto& p : przypadki) {
    try {
      ObliczTekst(p.wyrazenie);
      // Reached only if the expression did not throw; the loop then goes on with the other rows.
      ADD_FAILURE() << p.wyrazenie;
    } catch (const BladWykonania& e) {
      EXPECT_STREQ(e.what(), p.blad) << p.wyrazenie;
    }
  }
}

TEST(Adaptery, DrugaKlasaOTejSamejNazwieJestOdrzucona) {
  try {
    // Differs from the first name only in letter case, so this shows that class names are matched
    // without regard to case. The type is also a duplicate, but the message expected below is the
    // one about the name.
    Rejestracja<Konto> drugi("kontoadaptera", "", "Inna", [](Definicja<Konto>&) {});
    FAIL();
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(), "Klasa kontoadaptera (Inna) jest już zarejestrowana przez Testy.");
  }
  // The first stays as it was.
  EXPECT_EQ(ObliczTekst("KontoAdaptera():new('201001', 2):numer").tekst(), "201001");
}

TEST(Adaptery, TenSamTypPodDrugaNazwaJestOdrzucony) {
  try {
    // The name is new here, so only the repeated C++ type can be the reason for the refusal.
    Rejestracja<Konto> drugi("KontoPodInnaNazwa", "", "Inna", [](Definicja<Konto>&) {});
    FAIL();
  } catch (const BladProgramu& e) {
    EXPECT_STREQ(e.what(),
                 "Klasa KontoPodInnaNazwa (Inna) ma ten sam typ C++ co klasa KontoAdaptera (Testy): jeden typ nie może mieć dwóch nazw.");
  }
  // A refused registration must leave no entry behind under the new name.
  EXPECT_EQ(Rejestr::instancja().klasa("KontoPodInnaNazwa"), nullptr);
  // Objects made by the first name still answer to it.
  EXPECT_EQ(ObliczTekst("KontoAdaptera():new('201001', 2)").obiekt()->nazwaKlasy(), "KontoAdaptera");
}

// Class methods with a fixed answer (a constant or the class itself), and
// paths passed and answered as text.
struct Katalogi : Obiekt {
  static inline int zmiany = 0;
  // An empty p yields n alone, without a leading separator; an absolute n would replace p
  // altogether.
  static std::filesystem::path podkatalog(const std::filesystem::path& p, std::string_view n) { return p / n; }
  static int zmien(int o) { return zmiany += o; }
};
// Some answers replace the result of a C++ function, as for zmien; others stand alone with no
// function behind them, as for nic and gotowy.
Rejestracja<Katalogi> rKatalogi("KatalogiAdaptera", "", "Testy", [](Definicja<Katalogi>& d) {
  d.konstruktor<>()
      .metodaKlasy("podkatalog", &Katalogi::podkatalog)
      .metodaKlasy("zmien", &Katalogi::zmien, odpowiada(true))
      .metodaKlasy("INITCLASS", odpowiadaSoba)
      .metodaKlasy("nic", odpowiada(Wartosc()))
      .metoda("init", odpowiadaSoba)
      .metoda("gotowy", odpowiada(true));
});

TEST(Adaptery, MetodyKlasyZeStalaOdpowiedziaISciezki) {
  EXPECT_EQ(ObliczTekst("KatalogiAdaptera():podkatalog('/dane/firma', 'ROK')").tekst(), "/dane/firma/ROK");
  // NIL arrives as an empty path, so only the second part is left.
  EXPECT_EQ(ObliczTekst("KatalogiAdaptera():podkatalog(NIL, 'ROK')").tekst(), "ROK");
  // The counter is static and outlives the test, so it is cleared to make the totals below hold
  // when the test is repeated in one process.
  Katalogi::zmiany = 0;
  EXPECT_EQ(ObliczTekst("KatalogiAdaptera():zmien(2)"), Wartosc(true));
  // The fixed answer hid the function's own result, but the function still ran and added its 2.
  EXPECT_EQ(Katalogi::zmiany, 2);
  // A fixed answer without a function ignores the arguments it is given.
  EXPECT_TRUE(ObliczTekst("KatalogiAdaptera():nic(5)").nil());
  // Compares addresses: the answer must be the class object itself, not an equal one.
  EXPECT_EQ(ObliczTekst("KatalogiAdaptera():INITCLASS()").obiekt().get(), &KlasaONazwie("KatalogiAdaptera"));
  // The same for an object's methods.
  ObiektPtr o = ObliczTekst("KatalogiAdaptera():new()").obiekt();
  EXPECT_EQ(o->wyslij("init").obiekt(), o);
  EXPECT_EQ(o->wyslij("gotowy", std::vector<Wartosc>{Wartosc(1)}), Wartosc(true));
  const std::pair<const char*, const char*> bledy[] = {
      {"KatalogiAdaptera():podkatalog(5, 'ROK')",
       "Metoda KatalogiAdaptera:podkatalog, argument 1: oczekiwano typu tekst, otrzymano liczba."},
      {"KatalogiAdaptera():zmien('2')", "Metoda KatalogiAdaptera:zmien, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst."},
  };
  for (const auto& [w, b] : bledy) {
    try {
      ObliczTekst(w);
      ADD_FAILURE() << w;
    } catch (const BladProgramu& e) {
      EXPECT_STREQ(e.what(), b);
    }
  }
  // Still 2, because zmien('2') was refused during argument conversion, before the function could
  // run.
  EXPECT_EQ(Katalogi::zmiany, 2);
}
}  // namespace
