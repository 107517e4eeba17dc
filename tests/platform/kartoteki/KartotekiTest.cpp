// Card files on both storages: partners, accounts, payment forms, currencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/Kartoteki.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/FirmaTestowa.h"

namespace {

class Kartoteki : public FirmaTestowa {};

TEST_P(Kartoteki, KontrahenciPoNazwieINIP) {
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nip = "PL 526-025-09-95", .miasto = "Warszawa", .formaZaplaty = "przelew"});
  KartotekaKlientow::zapisz({.nazwaSkr = "Müller", .nip = "DE123456789", .kraj = "Niemcy"});
  KartotekaKlientow::zapisz({.nazwaSkr = "US Kraków", .specjalny = true});
  // The same short name replaces the card.
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .nip = "5260250995", .miasto = "Kraków"});
  EXPECT_EQ(KartotekaKlientow::wszyscy().size(), 3u);
  auto abc = KartotekaKlientow::znajdz("ABC");
  ASSERT_TRUE(abc);
  EXPECT_EQ(abc->miasto, "Kraków");
  EXPECT_EQ(abc->nipKod, "");  // typed without its prefix this time
  EXPECT_EQ(abc->nip, "5260250995");
  struct P {
    const char* nip;
    const char* kto;
  } przypadki[] = {{"526-025-09-95", "ABC"}, {"PL5260250995", "ABC"}, {"DE 123456789", "Müller"}, {"123456789", "Müller"}, {"FR123456789", ""}};
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.nip);
    auto k = KartotekaKlientow::znajdzPoNIP(p.nip);
    EXPECT_EQ(k ? k->nazwaSkr : "", p.kto);
  }
  EXPECT_EQ(KartotekaKlientow::KodKraju("Müller"), "DE");
  EXPECT_EQ(KartotekaKlientow::KodKraju("ABC"), "PL");
  ASSERT_EQ(KartotekaKlientow::specjalni().size(), 1u);
  EXPECT_EQ(KartotekaKlientow::specjalni()[0].nazwaSkr, "US Kraków");
  // A Polish NIP with a wrong check digit never reaches the card file.
  EXPECT_THROW(KartotekaKlientow::zapisz({.nazwaSkr = "Zły", .nip = "5260250996"}), BladWykonania);
  EXPECT_FALSE(KartotekaKlientow::znajdz("Zły"));
}

// The entry's defaults kept on the cards go in and come back; a transaction
// type 0 (domestic) is a default, only a blank one is none.
TEST_P(Kartoteki, DomyslneWpisuNaKartach) {
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .waluta = "eur", .typTransakcji = 0});
  KartotekaKlientow::zapisz({.nazwaSkr = "XYZ"});
  auto abc = KartotekaKlientow::znajdz("ABC");
  ASSERT_TRUE(abc);
  EXPECT_EQ(abc->waluta, "EUR");
  EXPECT_EQ(abc->typTransakcji, 0);
  EXPECT_EQ(KartotekaKlientow::znajdz("XYZ")->typTransakcji, -1);

  PlanKont::zapisz({.konto = "402-1", .wefoTyp = "VAT", .zdarzenie = "Paliwo", .bezKupP = Liczba(25), .bezOdlP = Liczba(50),
                    .maxOdl = Liczba::z("150.50"), .kup = true, .tp = true, .oznaczeniaSpecjalne = {"GTU_02", "TP"}});
  auto k = PlanKont::znajdz("402-1");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->wefoTyp, "VAT");
  EXPECT_EQ(k->zdarzenie, "Paliwo");
  EXPECT_EQ(k->bezKupP, Liczba(25));
  EXPECT_EQ(k->bezOdlP, Liczba(50));
  EXPECT_EQ(k->maxOdl, Liczba::z("150.50"));
  EXPECT_TRUE(k->kup);
  EXPECT_TRUE(k->tp);
  EXPECT_EQ(k->oznaczeniaSpecjalne, (std::vector<std::string>{"GTU_02", "TP"}));
}

TEST(TypyDokumentowWefo, OznaczeniaDokumentowBezNumeru) {
  std::set<std::string> opisy;
  for (const char* kod : {"OFF", "BFK", "DI"}) {
    SCOPED_TRACE(kod);
    EXPECT_TRUE(TypyDokumentowWefo::poprawny(Lower(kod)));
    auto& v = TypyDokumentowWefo::wszystkie();
    auto it = std::find_if(v.begin(), v.end(), [&](const Oznaczenie& o) { return o.kod == kod; });
    ASSERT_NE(it, v.end());
    EXPECT_FALSE(it->opis.empty());
    opisy.insert(it->opis);
  }
  EXPECT_EQ(opisy.size(), 3u);  // told apart by their descriptions
  EXPECT_FALSE(TypyDokumentowWefo::poprawny("XYZ"));
}

TEST_P(Kartoteki, KontaFormyPlatnosciIWaluty) {
  PlanKont::zapisz({.konto = "402-1", .nazwa = "Paliwo", .ksiega = 13, .rejestr = 2, .typFakt = 0, .najemTyp = 0, .pojazd = true,
                    .numerRej = "KR 12345"});
  auto k = PlanKont::znajdz("402-1");
  ASSERT_TRUE(k);
  EXPECT_TRUE(k->pojazd);
  EXPECT_EQ(k->numerRej, "KR 12345");
  EXPECT_EQ(k->ksiega, 13);
  EXPECT_FALSE(PlanKont::znajdz("402-1", 2023));

  ZalozKartotekiFirmy();
  auto p = FormyZaplaty::znajdz("PRZELEW");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->dokument, 1);
  EXPECT_EQ(FormyZaplaty::termin("przelew", Data(2024, 12, 20)), Data(2025, 1, 3));
  EXPECT_EQ(FormyZaplaty::znajdz("gotówka")->dokument, 2);

  EXPECT_TRUE(Waluty::istnieje("PLN"));
  EXPECT_FALSE(Waluty::istnieje("CHF"));
  EXPECT_TRUE(KlasaONazwie("Waluta").wyslij("musiIstniec", std::vector<Wartosc>{Wartosc("chf")}).logiczna());
  EXPECT_TRUE(Waluty::istnieje("CHF"));
  EXPECT_FALSE(Waluty::musiIstniec("C'H"));
  EXPECT_EQ(Waluty::wszystkie().size(), 3u);
}

TEST_P(Kartoteki, KsiegowanieAutomatyczneRegulaKontrahentaPrzedOgolna) {
  KartotekaKlientow::zapisz({.nazwaSkr = "ABC", .konto = "202-ABC", .zdarzenie = "Zakup towaru"});
  KsiegowanieAutomatyczne::zapisz({"FZ", "", "330", "202", "Zakup wg faktury"});
  KsiegowanieAutomatyczne::zapisz({"FZ", "XYZ", "331", "", ""});
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("FZ", "XYZ"), "331");
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("fz", "ABC"), "330");
  EXPECT_EQ(KsiegowanieAutomatyczne::rozrachunki("FZ", "XYZ"), "202");
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("FZ", "XYZ"), "Zakup wg faktury");
  // No rule for the symbol: the partner's card.
  EXPECT_EQ(KsiegowanieAutomatyczne::ksiegowanie("PZ", "ABC"), "202-ABC");
  EXPECT_EQ(KsiegowanieAutomatyczne::opisZdarzenia("PZ", "ABC"), "Zakup towaru");
  EXPECT_TRUE(KlasaONazwie("KsiegowanieAutomatyczne").wyslij("rozrachunki", std::vector<Wartosc>{Wartosc("PZ"), Wartosc("ABC")}).nil());
}

NA_OBU_MAGAZYNACH(Kartoteki);
}  // namespace
