// The VAT month of an entry, one rule for the accounting functions and the
// VAT registers: the side's own month, the stored year or one derived from
// the entry's dates across a year's turn; the closed period judged by it.
#include <gtest/gtest.h>

#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/FirmaTestowa.h"

namespace {

class OkresVat : public FirmaTestowa {
 protected:
  // Stands on a new entry of WPISY (the area stays open).
  void stanNa(int64_t id) {
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
    DbGoTop();
    ASSERT_FALSE(Eof());
  }
};

TEST_P(OkresVat, PierwszyDzienMiesiacaVatStrony) {
  struct P {
    const char* opis;
    Data data, dataDost, dataOtrz;
    int miesKs, rokVatD, miesVatD, rokVatO, miesVatO, rokVat, miesVat;
    Data sprzedaz, zakup, zwykly;  // "D", "O" and ""
  } przypadki[] = {
      {"lata zapisane", Data(2024, 3, 5), Data(), Data(), 3, 2024, 3, 2024, 4, 0, 0, Data(2024, 3, 1), Data(2024, 4, 1), Data()},
      {"zakup z grudnia zaksięgowany w styczniu", Data(2024, 1, 5), Data(), Data(2023, 12, 20), 1, 0, 0, 0, 12, 0, 0, Data(),
       Data(2023, 12, 1), Data()},
      {"sprzedaż z grudnia w VAT stycznia", Data(2024, 12, 28), Data(2024, 12, 28), Data(), 12, 0, 1, 0, 0, 0, 0, Data(2025, 1, 1),
       Data(), Data()},
      {"strony bez własnego miesiąca biorą zwykły", Data(2024, 5, 6), Data(), Data(), 5, 0, 0, 0, 0, 2024, 5, Data(2024, 5, 1),
       Data(2024, 5, 1), Data(2024, 5, 1)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    stanNa(wpis("WPISY", {{"DATA", p.data}, {"DATA_DOST", p.dataDost}, {"DATA_OTRZ", p.dataOtrz}, {"ROK_KS", 2024}, {"MIES_KS", p.miesKs},
                          {"ROK_VAT_D", p.rokVatD}, {"MIES_VAT_D", p.miesVatD}, {"ROK_VAT_O", p.rokVatO}, {"MIES_VAT_O", p.miesVatO},
                          {"ROK_VAT", p.rokVat}, {"MIES_VAT", p.miesVat}}));
    EXPECT_EQ(FunkcjeKsiegowe::dataZaliczeniaDoVat("D"), p.sprzedaz);
    EXPECT_EQ(FunkcjeKsiegowe::dataZaliczeniaDoVat("S"), p.sprzedaz);
    EXPECT_EQ(FunkcjeKsiegowe::dataZaliczeniaDoVat("O"), p.zakup);
    EXPECT_EQ(FunkcjeKsiegowe::dataZaliczeniaDoVat("Z"), p.zakup);
    EXPECT_EQ(FunkcjeKsiegowe::dataZaliczeniaDoVat(""), p.zwykly);
    EXPECT_EQ(KlasaONazwie("FunkcjeKsiegowe").wyslij("dataZaliczeniaDoVat", std::vector<Wartosc>{Wartosc("D")}).dataLub(), p.sprzedaz);
    ZamknijZbior();
  }
}

// A December purchase booked in January lies in a closed December by its
// VAT month, the year taken from its date of receipt.
TEST_P(OkresVat, OkresZamknietyWedlugMiesiacaVat) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("ZAMK_DATA", Wartosc(Data(2023, 12, 31))));
  stanNa(wpis("WPISY", {{"DATA", Data(2024, 1, 5)}, {"ROK_KS", 2024}, {"MIES_KS", 1}, {"DZIEN", 5}, {"REJESTR", 2},
                        {"DATA_OTRZ", Data(2023, 12, 20)}, {"MIES_VAT_O", 12}}));
  EXPECT_TRUE(FunkcjeKsiegowe::dotyczyOkresuZamknietego());
  ZamknijZbior();
}

NA_OBU_MAGAZYNACH(OkresVat);
}  // namespace
