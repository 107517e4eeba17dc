// The side records' classes as code blocks and the host reach them by name:
// members, the defaults of arguments not passed, and a wrong argument
// refused with the class, the method and the argument named.
#include <gtest/gtest.h>

#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "platform/Rdzen.h"
#include "support/Bledy.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"

namespace {
TEST(KlasyEwidencjiPoNazwie, PolaPodrozyIFabrykiEdytorow) {
  ObiektPtr p = ObliczTekst("PodrozSluzbowa():new()").obiekt();
  EXPECT_EQ(Wyslij(p, "cPlik"), Wartosc("PODROZ"));
  Wyslij(p, "_nNumer", {Wartosc(7)});
  EXPECT_EQ(Wyslij(p, "nNumer"), Wartosc(7));
  Wyslij(p, "_nKurs", {Wartosc(Liczba::z("4.3000"))});
  EXPECT_EQ(Wyslij(p, "nKurs"), Wartosc(Liczba::z("4.3")));
  Wyslij(p, "_aPozycje", {Wartosc::tablica({Wartosc("Hotel")})});
  EXPECT_EQ(Wyslij(p, "aPozycje").opis(), Wartosc::tablica({Wartosc("Hotel")}).opis());
  Wyslij(p, "_aPozycje");  // NIL: no rows
  EXPECT_TRUE(Wyslij(p, "aPozycje").tablica().empty());
  EXPECT_EQ(ObliczTekst("PodrozSluzbowa():new(' PODROZ2 '):cPlik"), Wartosc("PODROZ2"));
  EXPECT_TRUE(ObliczTekst("PodrozSluzbowa():utworzZOkna('PODROZ')").nil());  // no window, no trip

  // The mileage editor's class by the record's kind; INITCLASS answers the class itself.
  EXPECT_EQ(ObliczTekst("EdycjaPrzejazdu():Rodzaj(1):className()"), Wartosc("EdycjaPrzejazduDlaPotrzebVAT"));
  EXPECT_EQ(ObliczTekst("EdycjaPrzejazdu():Rodzaj():className()"), Wartosc("EdycjaPrzejazduOgolnego"));
  EXPECT_EQ(ObliczTekst("EdycjaPrzejazdu():INITCLASS():className()"), Wartosc("EdycjaPrzejazdu"));
  EXPECT_EQ(ObliczTekst("EdycjaEwidencjiPrzejazdow():Rodzaj(1)"), Wartosc("Ewidencja przebiegu pojazdu dla potrzeb VAT"));
}

TEST(KlasyEwidencjiPoNazwie, ArgumentZlegoTypuJestOdrzucony) {
  struct Przypadek {
    const char* wyrazenie;
    const char* blad;
  };
  const Przypadek przypadki[] = {
      {"PodrozSluzbowa():new():_nKurs('4,30')", "Metoda PodrozSluzbowa:_nKurs, argument 1: oczekiwano typu liczba, otrzymano tekst."},
      {"PodrozSluzbowa():new():_aPozycje('Hotel')", "Metoda PodrozSluzbowa:_aPozycje, argument 1: oczekiwano typu tablica, otrzymano tekst."},
      {"Diety():pobierz(49)", "Metoda Diety:pobierz, argument 1: oczekiwano typu tekst, otrzymano liczba."},
      {"Diety():pobierz('DE', '14.03.2024')", "Metoda Diety:pobierz, argument 2: oczekiwano typu data, otrzymano tekst."},
      {"EdycjaPrzejazdu():Rodzaj('1')", "Metoda EdycjaPrzejazdu:Rodzaj, argument 1: oczekiwano typu liczba całkowita, otrzymano tekst."},
      {"EwidencjaKosztowPojazdow():otworz(, , 'wszystkie')",
       "Metoda EwidencjaKosztowPojazdow:otworz, argument 3: oczekiwano typu liczba całkowita, otrzymano tekst."},
  };
  for (const auto& p : przypadki) EXPECT_EQ(KomunikatBledu([&] { ObliczTekst(p.wyrazenie); }), p.blad) << p.wyrazenie;
}

class EdytoryPoNazwie : public FirmaTestowa {
 protected:
  void TearDown() override {
    for (auto& o : okna_) static_cast<Kontrolka&>(*o).destroy();
    FirmaTestowa::TearDown();
  }
  ObiektPtr otworz(const char* wyrazenie) { return okna_.emplace_back(ObliczTekst(wyrazenie).obiekt()); }
  std::vector<ObiektPtr> okna_;
};
NA_TRZECH_MAGAZYNACH(EdytoryPoNazwie);

// new(title, area, record): a title not given takes the window's own; the trip's fifth argument opens a preview.
TEST_P(EdytoryPoNazwie, TytulDomyslnyIPodglad) {
  EXPECT_EQ(Wyslij(otworz("EdycjaPodrozySluzbowej():new()"), "title"), Wartosc("Podróż służbowa"));
  EXPECT_EQ(Wyslij(otworz("EdycjaPodrozySluzbowej():new('')"), "title"), Wartosc("Podróż służbowa"));
  EXPECT_EQ(Wyslij(otworz("EdycjaWyposazenia():new('Nowe wyposażenie')"), "title"), Wartosc("Nowe wyposażenie"));
  EXPECT_EQ(Wyslij(otworz("EdycjaEwidencjiPrzejazdow():new()"), "title"), Wartosc("Nowa ewidencja przejazdów"));
  auto* p = dynamic_cast<EdycjaPodrozySluzbowej*>(otworz("EdycjaPodrozySluzbowej():new('Podgląd', , , , .T.)").get());
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->lPodglad);
}
}  // namespace
