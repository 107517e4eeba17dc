// The transfer-order and cash-document editors as the entry editor drives them.
#include <gtest/gtest.h>

#include "platform/Kartoteki.h"
#include "platform/Przelewy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

class Przelewy : public FirmaTestowa {};

Wartosc wyslij(const ObiektPtr& o, const char* m, std::vector<Wartosc> a = {}) { return o->wyslij(m, a); }

TEST_P(Przelewy, PrzelewDoKontrahentaZPodzielonaPlatnoscia) {
  rokFirmy(2024, {{"NIP", "5260250995"}, {"RACHUNEK", "PL61109010140000071219812874"}});
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nazwaPel = "ABC Sp. z o.o.", .nip = "7740001454", .miasto = "Płock"});
  bool zamkniety = false;
  auto p = KlasaONazwie("EdycjaPrzelewu").nowy(std::vector<Wartosc>{Wartosc("Wprowadzanie nowego przelewu")});
  wyslij(p, "ustawDate", {Wartosc(Data(2024, 3, 15))});
  wyslij(p, "ustawKwote", {Wartosc(Liczba::z("1230.00"))});
  wyslij(p, "ustawTytulem", {Wartosc("FV 12/03/2024")});
  wyslij(p, "ustawOdbiorce", {Wartosc("ABC")});
  wyslij(p, "ustawZleceniodawce");
  wyslij(p, "ustawPodzielonaPlatnosc", {Wartosc(Liczba::z("230.00")), Wartosc("774-000-14-54")});
  wyslij(p, "_bNaKoniec", {Wartosc(UtworzBlok([&](Argumenty) { zamkniety = true; return Wartosc(); }))});
  EXPECT_TRUE(wyslij(p, "zapisz").logiczna());
  EXPECT_TRUE(zamkniety);
  ASSERT_TRUE(XQL("FROM PRZELEWY"));
  EXPECT_EQ(AllTrim(FieldGet("TYTUL").tekst()), "/VAT/230,00/IDC/7740001454/INV/FV 12/03/2024/TXT/");
  EXPECT_EQ(AllTrim(FieldGet("ODB_NAZWA").tekst()), "ABC Sp. z o.o.");
  EXPECT_EQ(AllTrim(FieldGet("ZLE_NAZWA").tekst()), "Firma testowa");
  EXPECT_EQ(AllTrim(FieldGet("ZLE_RACH").tekst()), "PL61109010140000071219812874");
  EXPECT_EQ(FieldGet("KWOTA").liczba(), Liczba::z("1230.00"));
  EXPECT_EQ(FieldGet("DATA").data(), Data(2024, 3, 15));
  XQLCLOSE();
}

TEST_P(Przelewy, PrzelewBezKwotyNieJestZapisany) {
  DialogiSkryptowe d;
  EdycjaPrzelewu p("Wprowadzanie nowego przelewu");
  EXPECT_FALSE(p.zapisz());
  EXPECT_EQ(d.ostatni(), "Kwota przelewu musi być większa od zera.");
  EXPECT_EQ(ile("FROM PRZELEWY"), 0);
}

TEST_P(Przelewy, DokumentyKasoweNumerowaneWgSymbolu) {
  auto kasa = [&](const char* symbol) {
    auto k = WywolajFunkcje("EdycjaKasy").obiekt()->wyslij("new", std::vector<Wartosc>{Wartosc("Wprowadzanie nowego dokumentu kasowego")});
    k.obiekt()->wyslij("ustawKwote", std::vector<Wartosc>{Wartosc(Liczba::z("50.00"))});
    k.obiekt()->wyslij("ustawUwagi", std::vector<Wartosc>{Wartosc("Zakup materiałów")});
    k.obiekt()->wyslij("ustawKontrahenta", std::vector<Wartosc>{Wartosc("ABC")});
    k.obiekt()->wyslij("ustawNumerDokumentu", std::vector<Wartosc>{Wartosc("FV 1")});
    k.obiekt()->wyslij("ustawDateDokumentu", std::vector<Wartosc>{Wartosc(Data(2024, 3, 2))});
    k.obiekt()->wyslij("ustawSymbol", std::vector<Wartosc>{Wartosc(symbol)});
    EXPECT_TRUE(k.obiekt()->wyslij("zapisz").logiczna());
    return std::static_pointer_cast<EdycjaKasy>(k.obiekt())->numer;
  };
  EXPECT_EQ(kasa("KP"), "KP 1/2024");
  EXPECT_EQ(kasa("KW"), "KW 1/2024");
  EXPECT_EQ(kasa("KP"), "KP 2/2024");
  EXPECT_EQ(ile("FROM KASA WHERE NUMER_DOK={1}", {Wartosc("FV 1")}), 3);
}

NA_TRZECH_MAGAZYNACH(Przelewy);
}  // namespace
