// The month the right to deduct input VAT arises in, each case worked from
// the act (ustawa z dnia 11 marca 2004 r. o podatku od towarów i usług):
// art. 86 ust. 10 (the period of the purchase's tax point), ust. 10b pkt 1
// (not before the period the invoice was received), pkt 2 lit. a (an
// intra-Community acquisition: the period of its output tax when the invoice
// comes within three months from the end of the month of the tax point) and
// pkt 3 (imported services and the domestic reverse charge: the period of
// their output tax).
#include <gtest/gtest.h>

#include "ksiegi/registers/OkresOdliczeniaVat.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
namespace okres_odliczenia_test {

TEST(OkresOdliczeniaVat, PodstawaWedlugTypuIRejestru) {
  struct Przypadek {
    int typ, rejestr;
    PodstawaOdliczenia podstawa;
  };
  const Przypadek przypadki[] = {
      {TTKrajowa, 5, PodstawaOdliczenia::Faktura},
      {TTImportTowarow, 5, PodstawaOdliczenia::Faktura},
      {TTWnt, 5, PodstawaOdliczenia::NabycieWewnatrzwspolnotowe},
      {TTWntPaliw, 3, PodstawaOdliczenia::NabycieWewnatrzwspolnotowe},
      {TTImportUslug, 5, PodstawaOdliczenia::PodatekNaleznyNabywcy},
      {TTOdwrotneObciazenie, 6, PodstawaOdliczenia::PodatekNaleznyNabywcy},
      // The seller's side of the reverse charge deducts nothing by it.
      {TTWnt, 1, PodstawaOdliczenia::Faktura},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.typ) + "/" + std::to_string(p.rejestr));
    EXPECT_EQ(podstawaOdliczenia(p.typ, p.rejestr), p.podstawa);
  }
}

TEST(OkresOdliczeniaVat, MiesiacPrawaDoOdliczenia) {
  using P = PodstawaOdliczenia;
  struct Przypadek {
    const char* opis;
    P podstawa;
    Data wplyw, obowiazek, okres;
  };
  const Przypadek przypadki[] = {
      // An invoice: the later of the two periods.
      {"faktura otrzymana w miesiącu dostawy", P::Faktura, Data(2026, 3, 10), Data(2026, 3, 2), Data(2026, 3, 1)},
      {"faktura otrzymana miesiąc po dostawie", P::Faktura, Data(2026, 4, 3), Data(2026, 3, 28), Data(2026, 4, 1)},
      {"faktura otrzymana przed dostawą", P::Faktura, Data(2026, 2, 25), Data(2026, 3, 5), Data(2026, 3, 1)},
      {"faktura bez obowiązku", P::Faktura, Data(2026, 3, 10), Data(), Data(2026, 3, 1)},
      // An acquisition whose tax point fell in February (art. 20 ust. 5: the
      // invoice of 20.02 for a delivery of 10.01, the 15th of February
      // passed first): three months from 28.02 end on 31.05.
      {"WNT, faktura 05.03 w trzech miesiącach", P::NabycieWewnatrzwspolnotowe, Data(2026, 3, 5), Data(2026, 2, 15), Data(2026, 2, 1)},
      {"WNT, faktura 31.05 ostatniego dnia", P::NabycieWewnatrzwspolnotowe, Data(2026, 5, 31), Data(2026, 2, 15), Data(2026, 2, 1)},
      {"WNT, faktura 01.06 po trzech miesiącach", P::NabycieWewnatrzwspolnotowe, Data(2026, 6, 1), Data(2026, 2, 15), Data(2026, 6, 1)},
      // Three months from 30.11.2025 end on 28.02.2026.
      {"WNT przez koniec roku", P::NabycieWewnatrzwspolnotowe, Data(2026, 2, 28), Data(2025, 11, 15), Data(2025, 11, 1)},
      {"WNT bez faktury", P::NabycieWewnatrzwspolnotowe, Data(), Data(2026, 2, 15), Data(2026, 2, 1)},
      // Imported services: the output tax's period, whenever the invoice came.
      {"import usług, faktura po pół roku", P::PodatekNaleznyNabywcy, Data(2026, 9, 1), Data(2026, 2, 28), Data(2026, 2, 1)},
      {"import usług bez obowiązku", P::PodatekNaleznyNabywcy, Data(2026, 3, 4), Data(), Data(2026, 3, 1)},
      {"bez dat", P::Faktura, Data(), Data(), Data()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(okresOdliczeniaVat(p.podstawa, p.wplyw, p.obowiazek), p.okres);
  }
}

// An invoice of 10.03 cannot have come in on 25.02 (art. 86 ust. 10b pkt 1).
TEST(OkresOdliczeniaVat, WplywPrzedWystawieniem) {
  EXPECT_TRUE(wplywPrzedWystawieniem(Data(2026, 3, 10), Data(2026, 2, 25)));
  EXPECT_TRUE(wplywPrzedWystawieniem(Data(2026, 3, 10), Data(2026, 3, 9)));
  EXPECT_FALSE(wplywPrzedWystawieniem(Data(2026, 3, 10), Data(2026, 3, 10)));
  EXPECT_FALSE(wplywPrzedWystawieniem(Data(2026, 3, 10), Data()));
  EXPECT_FALSE(wplywPrzedWystawieniem(Data(), Data(2026, 2, 25)));
}

// Art. 86 ust. 11: a right of March may be used in March's return or in one
// of the three following months' (to June), a right of the first quarter in
// its quarter's return or in one of the three following quarters' (to the
// fourth); a deduction in the same quarter is no later one. The periods run
// over the year's end.
TEST(OkresOdliczeniaVat, TerminZArt86Ust11) {
  struct Przypadek {
    const char* opis;
    Data prawo, odliczenie;
    bool kwartalnie;
    TerminOdliczeniaVat termin;
  };
  const Data czerwiec(2026, 6, 30), grudzien(2026, 12, 31);
  const Przypadek przypadki[] = {
      {"w miesiącu prawa", Data(2026, 3, 1), Data(2026, 3, 31), false, {czerwiec, false, false}},
      {"miesiąc później", Data(2026, 3, 1), Data(2026, 4, 1), false, {czerwiec, true, false}},
      {"trzeci miesiąc po", Data(2026, 3, 1), Data(2026, 6, 30), false, {czerwiec, true, false}},
      {"czwarty miesiąc po", Data(2026, 3, 1), Data(2026, 7, 1), false, {czerwiec, true, true}},
      {"przed miesiącem prawa", Data(2026, 3, 1), Data(2026, 2, 1), false, {czerwiec, false, false}},
      {"przez koniec roku", Data(2026, 11, 1), Data(2027, 2, 28), false, {Data(2027, 2, 28), true, false}},
      {"przez koniec roku, po terminie", Data(2026, 11, 1), Data(2027, 3, 1), false, {Data(2027, 2, 28), true, true}},
      {"kwartał: w tym samym kwartale", Data(2026, 2, 1), Data(2026, 3, 31), true, {grudzien, false, false}},
      {"kwartał: następny", Data(2026, 2, 1), Data(2026, 4, 1), true, {grudzien, true, false}},
      {"kwartał: trzeci po", Data(2026, 2, 1), Data(2026, 12, 31), true, {grudzien, true, false}},
      {"kwartał: czwarty po", Data(2026, 2, 1), Data(2027, 1, 1), true, {grudzien, true, true}},
      {"kwartał przez koniec roku", Data(2026, 10, 1), Data(2027, 9, 30), true, {Data(2027, 9, 30), true, false}},
      {"bez miesiąca odliczenia", Data(2026, 3, 1), Data(), false, {czerwiec, false, false}},
      {"bez prawa", Data(), Data(2026, 3, 1), false, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(terminOdliczeniaVat(p.prawo, p.odliczenie, p.kwartalnie), p.termin);
  }
}

}  // namespace okres_odliczenia_test
}  // namespace

// The tax point of an intra-Community supply (art. 20 ust. 1 ustawy o VAT)
// and acquisition (art. 20 ust. 5): the invoice's day, no later than the
// 15th of the month after the delivery's month.
TEST(OkresOdliczeniaVat, ObowiazekPodatkowyWewnatrzwspolnotowy) {
  struct Przypadek {
    const char* opis;
    Data dostawa, faktura, obowiazek;
  };
  const Przypadek przypadki[] = {
      {"faktura po 15. następnego miesiąca", Data(2026, 2, 20), Data(2026, 4, 20), Data(2026, 3, 15)},
      {"faktura przed 15. następnego miesiąca", Data(2026, 3, 20), Data(2026, 4, 10), Data(2026, 4, 10)},
      {"faktura 15. następnego miesiąca", Data(2026, 2, 20), Data(2026, 3, 15), Data(2026, 3, 15)},
      {"faktura 16. następnego miesiąca", Data(2026, 1, 31), Data(2026, 2, 16), Data(2026, 2, 15)},
      {"faktura w dniu dostawy", Data(2026, 3, 20), Data(2026, 3, 20), Data(2026, 3, 20)},
      {"faktura przed dostawą", Data(2026, 3, 20), Data(2026, 3, 10), Data(2026, 3, 10)},
      {"przez koniec roku, bez faktury", Data(2025, 12, 15), Data(), Data(2026, 1, 15)},
      {"bez daty dostawy", Data(), Data(2026, 3, 5), Data(2026, 3, 5)},
      {"bez dat", Data(), Data(), Data()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(obowiazekPodatkowyWewnatrzwspolnotowy(p.dostawa, p.faktura), p.obowiazek);
  }
  // A supply in the sales register, an acquisition of goods in a purchase register.
  struct {
    int typ, rejestr;
    bool wewnatrzwspolnotowy;
  } rodzaje[] = {{TTWdt, 1, true},  {TTWdt, 5, false}, {TTWnt, 5, true}, {TTWntPaliw, 2, true},
                 {TTWnt, 1, false}, {TTKrajowa, 1, false}, {TTEksport, 1, false}};
  for (const auto& r : rodzaje) EXPECT_EQ(obowiazekWewnatrzwspolnotowy(r.typ, r.rejestr), r.wewnatrzwspolnotowy) << r.typ << "/" << r.rejestr;
}

// The day before which the VAT base's rate is taken (art. 31a ust. 1 and 2
// ustawy o VAT): the tax point, or the invoice when issued first. An
// intra-Community supply's tax point is the invoice's day, no later than the
// 15th of the next month (art. 20 ust. 1): its delivery alone never sets the rate.
TEST(OkresOdliczeniaVat, DzienKursuPodstawyVat) {
  struct Przypadek {
    const char* opis;
    bool wdt;
    Data dostawa, faktura, dzien;
  };
  const Przypadek przypadki[] = {
      {"WDT: faktura po dostawie, przed 15. następnego miesiąca", true, Data(2026, 2, 20), Data(2026, 3, 10), Data(2026, 3, 10)},
      {"WDT: faktura po 15. następnego miesiąca", true, Data(2026, 2, 20), Data(2026, 4, 20), Data(2026, 3, 15)},
      {"WDT: faktura przed dostawą", true, Data(2026, 3, 20), Data(2026, 3, 10), Data(2026, 3, 10)},
      {"WDT: faktura w dniu dostawy", true, Data(2026, 3, 20), Data(2026, 3, 20), Data(2026, 3, 20)},
      {"WDT: bez faktury", true, Data(2026, 2, 20), Data(), Data(2026, 3, 15)},
      {"krajowa: dostawa przed fakturą", false, Data(2026, 3, 2), Data(2026, 3, 10), Data(2026, 3, 2)},
      {"krajowa: faktura przed dostawą (ust. 2)", false, Data(2026, 3, 20), Data(2026, 3, 10), Data(2026, 3, 10)},
      {"krajowa: bez faktury", false, Data(2026, 3, 2), Data(), Data(2026, 3, 2)},
      {"bez dat", false, Data(), Data(), Data()},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const Data obowiazek = p.wdt ? obowiazekPodatkowyWewnatrzwspolnotowy(p.dostawa, p.faktura) : p.dostawa;
    EXPECT_EQ(dzienKursuVat(obowiazek, p.faktura), p.dzien);
  }
}
