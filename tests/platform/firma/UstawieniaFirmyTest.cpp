// The company's settings row read several fields at a time, and the numbering
// the host publishes from it when the company's objects are opened.
#include <gtest/gtest.h>

#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/runtime/Bledy.h"
#include "support/FirmaTestowa.h"

namespace {

class UstawieniaFirmyPola : public FirmaTestowa {
 protected:
  // The host's numbering: the type ("nil" when none is set) and the twelve start numbers.
  std::string numeracja() const {
    const Wartosc typ = Host().zmienna("TypNumeracji");
    std::string w = typ.nil() ? "nil" : std::to_string(typ.calkowitaLub(-1));
    for (const Wartosc& n : Host().zmienna("NumeracjaMiesiaca").tablica()) w += " " + std::to_string(n.calkowitaLub(-1));
    return w;
  }
  // The fields asked for, in the order asked, as text.
  std::string pola(const std::vector<std::string>& nazwy) const {
    std::string w;
    for (const Wartosc& p : BiezaceUstawieniaFirmy()->pola(nazwy))
      w += (w.empty() ? "" : "|") + (p.jestTekst() ? "'" + AllTrim(p.tekst()) + "'" : p.opis());
    return w;
  }
};

// Before the first setting is saved every field answers its empty value and
// the numbering is none; saved, each field answers in the order asked, also
// while a run keeps its reads (and after it writes the row), and the next
// opening of the company publishes the type and the months' start numbers.
TEST_P(UstawieniaFirmyPola, NumeracjaIPolaZJednegoWiersza) {
  EXPECT_EQ(numeracja(), "nil 0 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(pola({"NUM_M12", "TYP_NUM", "NUM_M03"}), "0|''|0");
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"TYP_NUM", Wartosc("2")}, {"NUM_M03", Wartosc(40)}, {"NUM_M12", Wartosc(7)}}));
  EXPECT_EQ(pola({"NUM_M12", "TYP_NUM", "NUM_M03"}), "7|'2'|40");
  {
    ZachowaneOdczyty zachowane;
    EXPECT_EQ(pola({"NUM_M12", "TYP_NUM", "NUM_M03"}), "7|'2'|40");
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("NUM_M12", Wartosc(8)));
    EXPECT_EQ(pola({"NUM_M03", "NUM_M12"}), "40|8");
  }
  OtworzObiektyFirmy();
  EXPECT_EQ(numeracja(), "2 0 0 40 0 0 0 0 0 0 0 0 8");
  try {
    BiezaceUstawieniaFirmy()->pola({"TYP_NUM", "NUM_M13"});
    ADD_FAILURE() << "pole spoza tabeli przyjęte";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(std::string(e.what()), "Tabela USTAW nie ma pola NUM_M13.");
  }
}

NA_TRZECH_MAGAZYNACH(UstawieniaFirmyPola);

}  // namespace
