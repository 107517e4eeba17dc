// What the registers ask of the accounting basics and the card files about
// the current entry, the partners of the business, rental accounts, special
// partners and VAT groups, asked by name as the registers ask.
#include "platform/kartoteki/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

class UslugiRejestrow : public FirmaTestowa {
 protected:
  // An entry of WPISYT, selected and current.
  void rekord(std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    if (obszar_) ZamknijZbior(obszar_);
    obszar_ = OTWORZZBIOR("WPISYT");
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : pola) FieldPut(n, w);
  }
  static Wartosc oblicz(const std::string& w) { return ObliczTekst(w); }
  static void zapiszFirma(const char* pole, const Wartosc& w) {
    const Wartosc a[] = {Wartosc(pole), w};
    ASSERT_TRUE(Host().obiekt("oFirma")->wyslij("zapisz", a).logicznaLub(false));
  }
  int obszar_ = 0;
};

TEST_P(UslugiRejestrow, DataUzyskaniaPrzychoduWedlugWyboruFirmy) {
  // The revenue arises on the day of the delivery, no later than the invoice
  // (ustawa o PIT, art. 14 ust. 1c): the earliest of the sale, event and
  // document dates; a correction's on the day it was issued (art. 14 ust.
  // 1m). By the booking date the revenue keeps that day when it lies in the
  // booked month; a day of another month leaves the booking date (the entry
  // editor no longer saves such an entry). By the sale date, the day itself.
  struct Przypadek {
    const char* opis;
    Data data, sprzedaz, zdarzenie;
    bool korekta;
    Data wgKsiegowania, wgSprzedazy;
  };
  const Przypadek przypadki[] = {
      {"sprzedaż lutego, faktura z marca", Data(2024, 3, 28), Data(2024, 2, 29), Data(), false, Data(2024, 3, 31), Data(2024, 2, 29)},
      {"zdarzenie w marcu, sprzedaż w lutym", Data(2024, 3, 28), Data(2024, 2, 29), Data(2024, 3, 10), false, Data(2024, 3, 31),
       Data(2024, 2, 29)},
      {"zdarzenie w marcu", Data(2024, 3, 28), Data(), Data(2024, 3, 10), false, Data(2024, 3, 10), Data(2024, 3, 10)},
      {"zdarzenie w lutym", Data(2024, 3, 28), Data(), Data(2024, 2, 27), false, Data(2024, 3, 31), Data(2024, 2, 27)},
      {"sama faktura", Data(2024, 3, 28), Data(), Data(), false, Data(2024, 3, 28), Data(2024, 3, 28)},
      {"sprzedaż w marcu przed fakturą", Data(2024, 3, 28), Data(2024, 3, 20), Data(), false, Data(2024, 3, 20), Data(2024, 3, 20)},
      {"faktura przed dostawą", Data(2024, 3, 28), Data(2024, 4, 2), Data(2024, 4, 2), false, Data(2024, 3, 28), Data(2024, 3, 28)},
      {"korekta z marca do sprzedaży lutego", Data(2024, 3, 15), Data(2024, 2, 9), Data(2024, 2, 9), true, Data(2024, 3, 15),
       Data(2024, 3, 15)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    rekord({{"DATA", p.data}, {"DATA_SPRZ", p.sprzedaz}, {"DATA_ZDAR", p.zdarzenie}, {"KOREKTA", p.korekta}, {"MIES_KS", 3},
            {"DZIEN", 31}});
    zapiszFirma("DATA_UP", Wartosc(0));
    EXPECT_EQ(oblicz("FunkcjeKsiegowe():dataUzyskaniaPrzychodu()").data(), p.wgKsiegowania);
    zapiszFirma("DATA_UP", Wartosc(1));
    EXPECT_EQ(oblicz("FunkcjeKsiegowe():dataUzyskaniaPrzychodu()").data(), p.wgSprzedazy);
    EXPECT_EQ(FunkcjeKsiegowe::dataPrzychodu(p.data, p.zdarzenie, p.sprzedaz, p.korekta), p.wgSprzedazy);
  }
  EXPECT_TRUE(FunkcjeKsiegowe::dataPrzychodu(Data(), Data(), Data(), true).pusta());
  EXPECT_FALSE(oblicz("FunkcjeKsiegowe():ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()").logiczna());
  zapiszFirma("EP_NAJEMP", Wartosc(true));
  EXPECT_TRUE(oblicz("FunkcjeKsiegowe():ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()").logiczna());
}

TEST_P(UslugiRejestrow, DatyEwidencjiSprzedazyVat) {
  struct {
    Data sprzedaz, dostawa, dokument;
    bool zawsze;
    Data wynik;
  } przypadki[] = {
      {Data(2024, 3, 1), Data(), Data(2024, 3, 5), false, Data(2024, 3, 1)},
      {Data(2024, 3, 5), Data(), Data(2024, 3, 5), false, Data()},
      {Data(2024, 3, 5), Data(), Data(2024, 3, 5), true, Data(2024, 3, 5)},
      {Data(), Data(2024, 2, 28), Data(2024, 3, 5), false, Data(2024, 2, 28)},
      {Data(), Data(), Data(2024, 3, 5), true, Data()},
  };
  for (const auto& c : przypadki) {
    rekord({{"DATA_SPRZ", c.sprzedaz}, {"DATA_DOST", c.dostawa}, {"DATA", c.dokument}, {"DATA_OTRZ", Data(2024, 3, 7)}});
    EXPECT_EQ(oblicz(std::string("FunkcjeKsiegowe():DataSprzedazyDlaEwidencjiSprzedazyVAT(") + (c.zawsze ? ".T." : "") + ")").dataLub(),
              c.wynik);
    EXPECT_EQ(oblicz("FunkcjeKsiegowe():DataOtrzymaniaDlaEwidencjiSprzedazyVAT()").data(), Data(2024, 3, 7));
  }
}

// A correction of a distance sale whose sale lies before its own VAT period
// corrects that earlier quarter (OSS) or month (IOSS).
TEST_P(UslugiRejestrow, KorektyOkresowWProcedurachOssIIoss) {
  struct {
    int typ;
    bool korekta;
    Data sprzedaz;
    int miesiacVat;
    bool viudo, viido;
    int rok, okres;
  } przypadki[] = {
      {TTOss, true, Data(2023, 11, 20), 2, true, false, 2023, 4},
      {TTOssUslugi, true, Data(2024, 1, 20), 3, false, false, 0, 0},  // the same quarter
      {TTOss, false, Data(2023, 11, 20), 2, false, false, 0, 0},
      {TTIoss, true, Data(2024, 1, 20), 2, false, true, 2024, 1},
      {TTIoss, true, Data(2024, 2, 3), 2, false, false, 0, 0},
      {TTWdt, true, Data(2023, 11, 20), 2, false, false, 0, 0},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.typ);
    rekord({{"TYP_FAKT", c.typ}, {"KOREKTA", c.korekta}, {"DATA_SPRZ", c.sprzedaz}, {"DATA", Data(2024, 2, 10)},
            {"ROK_VAT_D", 2024}, {"MIES_VAT_D", c.miesiacVat}});
    EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIUDO()").logiczna(), c.viudo);
    EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIIDO()").logiczna(), c.viido);
    if (c.viudo) {
      EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIUDOrok()").calkowitaLub(0), c.rok);
      EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIUDOkwartal()").calkowitaLub(0), c.okres);
    }
    if (c.viido) {
      EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIIDOrok()").calkowitaLub(0), c.rok);
      EXPECT_EQ(oblicz("FunkcjeKsiegowe():korektaVIIDOmiesiac()").calkowitaLub(0), c.okres);
    }
  }
}

// What is left to pay is in the document's currency; a document's currency
// is found by its partner, number and date among posted and entered ones.
TEST_P(UslugiRejestrow, DoZaplatyIWalutaDokumentu) {
  wpis("DZIENNIK", {{"NAZWA_SKR", "ACME"}, {"NUMER_DOK", "FV 1"}, {"DATA", Data(2024, 3, 4)}, {"WALUTA", "eur"}});
  wpis("WPISY", {{"NAZWA_SKR", "ACME"}, {"NUMER_DOK", "FV 2"}, {"DATA", Data(2024, 3, 4)}, {"WALUTA", "PLN"}});
  auto waluta = [&](const char* numer) {
    return oblicz(std::string("FunkcjeRozliczenia():walutaDokumentu(2024, 'ACME', '") + numer + "', STOD('20240304'))").tekst();
  };
  EXPECT_EQ(waluta("FV 1"), "EUR");
  EXPECT_EQ(waluta("FV 2"), "");
  EXPECT_EQ(waluta("FV 3"), "");

  wpis("ZAPLATK", {{"UID", "U1"}, {"NAZWA_SKR", "ACME"}, {"NUMER_DOK", "FV 9"}, {"DATA_DOK", Data(2024, 3, 4)},
                   {"DATA", Data(2024, 3, 20)}, {"KWOTA", L("100.00")}});
  rekord({{"ROK", 2024}, {"UID", "U1"}, {"NAZWA_SKR", "ACME"}, {"NUMER_DOK", "FV 9"}, {"DATA", Data(2024, 3, 4)},
          {"BRUTTO", L("246.00")}});
  EXPECT_EQ(oblicz("FunkcjeRozliczenia():doZaplaty()").liczba(), L("146.00"));
}

TEST_P(UslugiRejestrow, WspolnicyIOsobyWspolpracujace) {
  {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NAZWISKO", "Nowak");
    FieldPut("NAUDZ03", L("40"));
    FieldPut("NAUDZ03E", 15);
    FieldPut("KOD_T_UB", "051100");
    FieldPut("DOLICZ_DO", "44051401359");
    Wartosc z = oblicz("Wspolnik():przeczytajZmianyZDBDoTablicy()");
    ASSERT_EQ(z.tablica().size(), 12u);
    EXPECT_EQ(z.tablica()[2].tekst(), "15:40.00");
    EXPECT_EQ(z.tablica()[1].tekst(), "");
    EXPECT_TRUE(oblicz("OsobaWspolpracujaca():doliczDo('44051401359')").logiczna());
    EXPECT_FALSE(oblicz("OsobaWspolpracujaca():doliczDo('02070803628')").logiczna());
    RECUNLOCK();
    ZamknijZbior();
  }
  EXPECT_EQ(oblicz("Wspolnik():udzialNaDzien(STOD('20240314'), '15:40.00', 60)").liczba(), L("60"));
  EXPECT_EQ(oblicz("Wspolnik():udzialNaDzien(STOD('20240315'), '15:40.00', 60)").liczba(), L("40"));
  EXPECT_EQ(oblicz("Wspolnik():udzialNaDzien(STOD('20240331'), '', 60)").liczba(), L("60"));
  EXPECT_TRUE(oblicz("OsobaWspolpracujaca():toOsobaWspolpracujaca('051100')").logiczna());
  EXPECT_FALSE(oblicz("OsobaWspolpracujaca():toOsobaWspolpracujaca('057000')").logiczna());
}

TEST_P(UslugiRejestrow, KontaNajmu) {
  EXPECT_FALSE(oblicz("KontoKsiegowe():czyWystepujeNajem()").logiczna());
  PlanKont::zapisz({.konto = "700", .nazwa = "Przychody z najmu", .ksiega = 8, .najemTyp = 1});
  PlanKont::zapisz({.konto = "701", .nazwa = "Najem prywatny", .najemTyp = 3});
  PlanKont::zapisz({.konto = "402", .nazwa = "Usługi obce", .ksiega = 14});
  EXPECT_TRUE(oblicz("KontoKsiegowe():czyWystepujeNajem()").logiczna());
  EXPECT_TRUE(oblicz("KontoKsiegowe():najem('700')").logiczna());
  EXPECT_FALSE(oblicz("KontoKsiegowe():najemPrywatny('700')").logiczna());
  EXPECT_TRUE(oblicz("KontoKsiegowe():najemPrywatny('701')").logiczna());
  EXPECT_FALSE(oblicz("KontoKsiegowe():najem('402')").logiczna());
  EXPECT_FALSE(oblicz("KontoKsiegowe():najem('999')").logiczna());
  EXPECT_EQ(oblicz("KontoKsiegowe():nazwa('402')").tekst(), "Usługi obce");
  EXPECT_EQ(oblicz("KontoKsiegowe():nazwa('999')").tekst(), "");
}

TEST_P(UslugiRejestrow, KontrahenciSpecjalniIGrupaVat) {
  KartotekaKlientow::zapisz({.nazwaSkr = "DETAL", .nazwaPel = "Sprzedaż detaliczna"});
  KartotekaKlientow::zapisz({.nazwaSkr = "GRUPA", .nazwaPel = "Grupa VAT Alfa", .nip = "5260250274", .adres = "Długa 1",
                             .kod = "00-950", .miasto = "Warszawa"});
  EXPECT_EQ(oblicz("KartotekaKontrahentowSpecjalnych():pobierz('Kontrahent incydentalny')").tekst(), "");
  KartotekaKontrahentowSpecjalnych::ustaw("Kontrahent incydentalny", "DETAL");
  EXPECT_EQ(oblicz("KartotekaKontrahentowSpecjalnych():pobierz('Kontrahent incydentalny', .T.)").tekst(), "DETAL");
  EXPECT_EQ(oblicz("KartotekaKontrahentowSpecjalnych():pobierz('Brak kontrahenta', .T.)").tekst(), "");
  try {
    KartotekaKontrahentowSpecjalnych::ustaw("Brak kontrahenta", "NIKT");
    ADD_FAILURE();
  } catch (const BladWykonania& e) {
    EXPECT_NE(std::string(e.what()).find("Nie ma kontrahenta NIKT w kartotece."), std::string::npos) << e.what();
  }
  KartotekaKontrahentowSpecjalnych::ustaw("Kontrahent incydentalny", "");
  EXPECT_EQ(KartotekaKontrahentowSpecjalnych::wszystkie().size(), 0u);

  // A member of a VAT group is shown under the group with the group's data.
  {
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    UstawFiltrSQL("NAZWA_SKR={1}", {Wartosc("DETAL")});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("GRUPA_VAT", "GRUPA");
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  EXPECT_EQ(oblicz("Kontrahent():grupaVAT('DETAL')").tekst(), "GRUPA");
  EXPECT_EQ(oblicz("Kontrahent():grupaVAT('GRUPA')").tekst(), "");
  Wartosc dane;
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM KLIENT WHERE NAZWA_SKR={1}", {Wartosc("GRUPA")}));
    dane = oblicz("Kontrahent():kopiuj()");
    XQLCLOSE();
  }
  rekord({{"NAZWA_SKR", "DETAL"}, {"NAZWA_PEL", "Sprzedaż detaliczna"}});
  const Wartosc a[] = {dane};
  KlasaONazwie("Kontrahent").wyslij("wklej", a);
  EXPECT_EQ(AllTrim(FieldGet("NAZWA_PEL").tekst()), "Grupa VAT Alfa");
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "5260250274");
  EXPECT_EQ(AllTrim(FieldGet("MIASTO").tekst()), "Warszawa");
}

NA_TRZECH_MAGAZYNACH(UslugiRejestrow);

// A cost is incurred on the day it is booked on the strength of its invoice
// (ustawa o PIT, art. 22 ust. 5d), so never in a month before the invoice's:
// a purchase of 05.12.2026 does not go into January's book; one of an
// earlier month may still be booked when it comes.
TEST(RegulyKsiegowe, KosztNieWczesniejNizWMiesiacuDokumentu) {
  struct {
    const char* opis;
    Data dokument, ksiegowanie;
    bool przed;
  } const przypadki[] = {
      {"grudniowa faktura w styczniu", Data(2026, 12, 5), Data(2026, 1, 31), true},
      {"ten sam miesiąc, księgowana przed dniem faktury", Data(2026, 3, 20), Data(2026, 3, 10), false},
      {"otrzymana w następnym miesiącu", Data(2026, 3, 20), Data(2026, 4, 2), false},
      {"styczniowa faktura w grudniu roku wcześniej", Data(2026, 1, 5), Data(2025, 12, 31), true},
      {"grudniowa faktura w styczniu następnego roku", Data(2025, 12, 5), Data(2026, 1, 2), false},
      {"bez daty dokumentu", Data(), Data(2026, 1, 2), false},
  };
  for (const auto& p : przypadki) EXPECT_EQ(FunkcjeKsiegowe::kosztPrzedMiesiacemDokumentu(p.dokument, p.ksiegowanie), p.przed) << p.opis;
}

// The VAT period of a correction of a sale (ustawa o VAT): a decrease counts
// when its correction invoice is issued (art. 29a ust. 13), whatever sale
// date it names; an increase when its cause arose (art. 29a ust. 17), the
// corrected sale's date when given.
TEST(RegulyKsiegowe, OkresVatKorektySprzedazy) {
  struct {
    const char* opis;
    Data wystawienie, sprzedaz;
    bool zmniejszenie;
    Data obowiazek;
  } const przypadki[] = {
      {"zmniejszenie z 10.04 do sprzedaży z 20.03", Data(2025, 4, 10), Data(2025, 3, 20), true, Data(2025, 4, 10)},
      {"zmniejszenie bez daty sprzedaży", Data(2025, 4, 10), Data(), true, Data(2025, 4, 10)},
      {"zwiększenie z 10.04 do sprzedaży z 20.03", Data(2025, 4, 10), Data(2025, 3, 20), false, Data(2025, 3, 20)},
      {"zwiększenie bez daty sprzedaży", Data(2025, 4, 10), Data(), false, Data(2025, 4, 10)},
  };
  for (const auto& p : przypadki)
    EXPECT_EQ(FunkcjeKsiegowe::obowiazekPodatkowyKorekty(p.wystawienie, p.sprzedaz, p.zmniejszenie), p.obowiazek) << p.opis;
}
}  // namespace
