// The FA(3) writer on our own sales invoices: the header, each kind of
// seller and buyer, further parties, the sums by rate, the annotations;
// every document written is checked against the published schema.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "FakturyWefo.h"
#include "host/Polecenia.h"
#include "support/UruchomienieHosta.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/krypto/Krypto.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Zegar.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/FA_VAT_3.h"
#include "support/ZegarTestowy.h"

namespace {
// Stores invoices and partner cards through the helpers of the base fixture, has the writer build
// each document from the stored key, and compares the result with literal text. Most tests follow
// one path: faktura() or FakturySprzedazy::zapisz returns a key, zapisana() turns it into an
// XmlDocument, and selectTextValue, dzieci, wartosci and liscie read it back. Company settings,
// cards and the clock outlive a single invoice, so a change made halfway through a test also
// applies to the documents built after it, and the order of the steps matters.
class FakturaFA3 : public FakturyWefo {
 protected:
  // Takes the key, not the invoice object, so the document reflects what is stored at the moment
  // of the call. Tests use this to change a header or a card and then write the same invoice
  // again.
  XmlDocument zapisana(const KluczDokumentu& k) { return zapisanaJako<FA_VAT_3>(k); }
};

TEST_P(FakturaFA3, KrajowaFakturaOdNaglowkaDoRodzaju) {
  // The second argument is a rate code, not a percentage: 22 comes out as 23 %. So 1000.00 net
  // gives 230.00 of tax in P_14_1 and 1230.00 in P_15.
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(d.selectTextValue("/Faktura/@xmlns"), "http://crd.gov.pl/wzor/2025/06/25/13775/");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza"), "FA");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"), "FA (3)");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy"), "1-0E");
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/WariantFormularza"), "3");
  // The moment of creation depends on the clock, so just its length is checked here: a form such
  // as 2026-02-10T12:00:00Z has 10 + 1 + 8 + 1 = 20 characters.
  EXPECT_EQ(d.selectTextValue("/Faktura/Naglowek/DataWytworzeniaFa").size(), 20u);
  // dzieci joins the names of the child elements in document order. The order is part of the
  // check, since a schema sequence refuses the right elements in the wrong order.
  EXPECT_EQ(dzieci(d, "/Faktura"), "Naglowek Podmiot1 Podmiot2 Fa");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"), "5260250995");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "Meble Nowak sp. z o.o.");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/Adres/KodKraju"), "PL");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/Adres/AdresL1"), "ul. Długa 5/3");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/Adres/AdresL2"), "00-950 Warszawa");
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2"), "DaneIdentyfikacyjne Adres JST GV");
  // The ampersand has to be escaped in the written XML and come back as one character when read. A
  // writer that pasted the name in raw would produce a document that cannot be parsed.
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"), "Odbiorca & Syn S.A.");
  // Only the rates on the invoice have their fields.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa"), "KodWaluty P_1 P_2 P_13_1 P_14_1 P_15 Adnotacje RodzajFaktury FaWiersz Rozliczenie");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/KodWaluty"), "PLN");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_1"), "2026-02-10");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_2"), k.etykieta());
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_1"), "1000.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), "230.00");
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_13_2"));
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "1230.00");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Adnotacje"), "P_16 P_17 P_18 P_18A Zwolnienie NoweSrodkiTransportu P_23 PMarzy");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "VAT");
}

// The sums by rate and the rate text of the line, by the transaction.
TEST_P(FakturaFA3, SumyIStawkiWedlugTransakcji) {
  // One buyer in another EU state and one outside the Union. The same transaction type and rate
  // code can land in different fields depending on which of the two buys.
  kontrahent("DEKUPIEC", "123456789", "DE", "Kunde GmbH");
  kontrahent("USKUPIEC", "98-7654321", "US", "Buyer Inc.");
  // One row per kind of sale. The rate code alone does not choose the field: code 0 goes to
  // P_13_6_1, P_13_6_2 or P_13_6_3 by the transaction type, and NiePodlega goes to P_13_8, P_13_9
  // or P_13_10 by the type and the buyer's state.
  struct Przypadek {
    const char* opis;
    int typ;
    const char* kontrahent;
    int stawka;
    std::string pole, wartosc;
    // Paths below Fa that must be absent. They name the neighbouring fields the same amount could
    // have been put in by mistake, so a sum stated twice fails the row.
    std::vector<std::string> brak;
    // The rate text expected on the line. An empty text stands for no element at all:
    // selectTextValue gives "" for a missing path, and the one-stop-shop row lists FaWiersz/P_12
    // among the absent paths as well.
    const char* p12;
  };
  const std::vector<Przypadek> p = {
      {"23%", TTKrajowa, "ODBIORCA", 22, "P_14_1", "23.00", {"P_13_5", "P_13_10"}, "23"},
      {"8%", TTKrajowa, "ODBIORCA", 7, "P_14_2", "8.00", {}, "8"},
      {"5%", TTKrajowa, "ODBIORCA", 12, "P_14_3", "5.00", {}, "5"},
      {"4% ryczałt taksówek", TTKrajowa, "ODBIORCA", 3, "P_14_4", "4.00", {"P_13_10"}, "4"},
      {"0% krajowa", TTKrajowa, "ODBIORCA", 0, "P_13_6_1", "100.00", {"P_13_6_2", "P_13_6_3"}, "0 KR"},
      {"0% WDT", TTWdt, "DEKUPIEC", 0, "P_13_6_2", "100.00", {"P_13_6_1", "P_13_6_3"}, "0 WDT"},
      {"0% eksport", TTEksport, "USKUPIEC", 0, "P_13_6_3", "100.00", {"P_13_6_1", "P_13_6_2"}, "0 EX"},
      {"zwolniona", TTSprzedazZwolniona, "ODBIORCA", StawkiVAT::Zwolnione, "P_13_7", "100.00", {}, "zw"},
      {"odwrotne obciążenie", TTOdwrotneObciazenie, "ODBIORCA", StawkiVAT::NiePodlega, "P_13_10", "100.00", {"P_13_8"}, "oo"},
      {"poza krajem", TTUslugiPozaKrajem, "USKUPIEC", StawkiVAT::NiePodlega, "P_13_8", "100.00", {"P_13_9", "P_13_10"}, "np I"},
      {"art. 100", TTUslugiPozaKrajem, "DEKUPIEC", StawkiVAT::NiePodlega, "P_13_9", "100.00", {"P_13_8"}, "np II"},
      {"art. 100 z własnym typem", TTUslugiArt100, "DEKUPIEC", StawkiVAT::NiePodlega, "P_13_9", "100.00", {"P_13_8"}, "np II"},
      // One-stop-shop sales are outside the rate list: the line's rate is stated apart.
      {"OSS", TTOss, "DEKUPIEC", 22, "P_13_5", "100.00", {"P_13_8", "P_13_9", "FaWiersz/P_12"}, ""},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    // The line is priced at the helper's default of 100.00 net, so the tax fields read as the
    // percentage itself: 23.00, 8.00, 5.00 and 4.00.
    XmlDocument d = zapisana(faktura({pozycja("Towar", c.stawka)}, c.typ, c.kontrahent, [](FakturaSprzedazy& f) {
      // The legal basis is set in all rows, although just one of them sells at the exempt rate, so
      // that a single modifier serves the whole table.
      f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT";
    }));
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/" + c.pole), c.wartosc);
    for (const auto& b : c.brak) EXPECT_FALSE(d.selectValue("/Faktura/Fa/" + b)) << b;
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FaWiersz/P_12"), c.p12);
  }
  // Reverse charge is not the taxi lump sum; OSS sales are stated once, at the buyer's state's rates (19 % in Germany).
  XmlDocument oo = zapisana(faktura({pozycja("Usługa", StawkiVAT::NiePodlega)}, TTOdwrotneObciazenie));
  EXPECT_FALSE(oo.selectValue("/Faktura/Fa/P_13_4"));
  // With reverse charge the buyer accounts for the tax, so the total equals the net 100.00 with
  // nothing added.
  EXPECT_EQ(oo.selectTextValue("/Faktura/Fa/P_15"), "100.00");
  // Two lines of 100.00 each with different rate codes. Both nets meet in the single P_13_5 as
  // 200.00, while the tax of 19.00 comes from the first line alone, the second being at 0 %. The
  // rate of the buyer's state is stated line by line in P_12_XII.
  XmlDocument oss = zapisana(faktura({pozycja("Towar", 22), pozycja("Książka", 0)}, TTOss, "DEKUPIEC"));
  EXPECT_FALSE(oss.selectValue("/Faktura/Fa/P_13_1"));
  EXPECT_EQ(oss.selectTextValue("/Faktura/Fa/P_13_5"), "200.00");
  EXPECT_EQ(oss.selectTextValue("/Faktura/Fa/P_14_5"), "19.00");
  EXPECT_FALSE(oss.selectValue("/Faktura/Fa/P_13_6_1"));
  EXPECT_EQ(wartosci(oss, "/Faktura/Fa/FaWiersz/P_12_XII"), "19 | 0");
}

TEST_P(FakturaFA3, WalutaObcaZKursem) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00"), pozycja("Krzesło", 7, "100.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.waluta = "EUR";
    // The rate converts the tax, not the net: 230.00 × 4.2512 = 977.776, rounded to 977.78, and
    // 8.00 × 4.2512 = 34.0096, rounded to 34.01. The total stays in euro: 1000.00 + 230.00 +
    // 100.00 + 8.00 = 1338.00.
    f.kurs = Liczba::z("4.2512");
  });
  XmlDocument d = zapisana(k);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/KodWaluty"), "EUR");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1"), "230.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_1W"), "977.78");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_14_2W"), "34.01");
  // The converted tax follows the rates on the invoice. No line is at the third or fourth rate, so
  // their fields are left out rather than written as zero.
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_14_3W"));
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/P_14_4W"));
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "1338.00");
}

TEST_P(FakturaFA3, IdentyfikatorNabywcy) {
  // Which identifier a buyer gets, by what the card holds. A number with no prefix or with PL is a
  // NIP, with an EU prefix a VAT-EU number, with another country's prefix a plain foreign number.
  // Without a number the PESEL is used, and with neither the document says BrakID.
  struct Przypadek {
    const char* nip;
    const char* prefiks;
    const char* pesel;
    const char* dzieci;
    const char* wartosc;
  };
  const std::vector<Przypadek> p = {
      {kNipNabywcy, "", "", "NIP Nazwa", kNipNabywcy},
      {kNipNabywcy, "PL", "", "NIP Nazwa", kNipNabywcy},
      {"", "", "85010112345", "KodKraju NrID Nazwa", "85010112345"},
      {"", "", "", "BrakID Nazwa", "1"},
      {"123456789", "DE", "", "KodUE NrVatUE Nazwa", "123456789"},
      {"98-7654321", "US", "", "KodKraju NrID Nazwa", "987654321"},
  };
  int i = 0;
  for (const auto& c : p) {
    SCOPED_TRACE(std::string(c.prefiks) + c.nip + c.pesel);
    // A new card code for each row, so that no number, prefix or PESEL is carried over from the
    // row before.
    std::string skrot = "K" + std::to_string(++i);
    kontrahent(skrot, c.nip, c.prefiks, "Nabywca " + skrot, {{"PESEL", Wartosc(c.pesel)}});
    XmlDocument d = zapisana(faktura({pozycja("Towar", 22)}, TTKrajowa, skrot));
    EXPECT_EQ(dzieci(d, "/Faktura/Podmiot2/DaneIdentyfikacyjne"), c.dzieci);
    auto pierwszy = d.selectSingleNode("/Faktura/Podmiot2/DaneIdentyfikacyjne")->getChildList();
    // The identifier's value stands just before Nazwa in all the expected shapes: index 0 of two
    // children for NIP or BrakID, index 1 of three where a country code comes first. Counting from
    // the end serves both. The US row also shows the hyphen taken out: 98-7654321 becomes
    // 987654321.
    EXPECT_EQ(pierwszy[pierwszy.size() - 2]->getValue(), c.wartosc);
  }
}

TEST_P(FakturaFA3, Samofakturowanie) {
  // The correspondence address lives in the card's K_ fields and is switched on by KORESPOND.
  // Postal code and town are joined into the second address line.
  kontrahent("DOSTAWCA", kNipNabywcy, "", "Dostawca Jan Kowalski", {{"KORESPOND", Wartosc(true)}, {"K_KRAJ", Wartosc("Polska")},
                                                                  {"K_ADRES", Wartosc("Skrytka 12")}, {"K_MIASTO", Wartosc("Łódź")},
                                                                  {"K_KOD", Wartosc("90-001")}});
  // Self-billing swaps the parties: we issue the invoice, but the partner is the seller. The
  // partner therefore has to appear as Podmiot1 and our own company as Podmiot2, with P_17 marking
  // the invoice.
  auto k = faktura({pozycja("Usługa", 22)}, TTKrajowa, "DOSTAWCA", [](FakturaSprzedazy& f) { f.samofakturowanie = true; });
  XmlDocument d = zapisana(k);
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot1"), "DaneIdentyfikacyjne Adres AdresKoresp");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"), kNipNabywcy);
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/AdresKoresp/AdresL2"), "90-001 Łódź");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/NIP"), "5260250995");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"), "Meble Nowak sp. z o.o.");
  // Our company now stands as the buyer, so it needs the two buyer flags as well. The value 2
  // means no for both.
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/JST"), "2");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/GV"), "2");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Adnotacje/P_17"), "1");
}

TEST_P(FakturaFA3, GrupaVatIJednostkaSamorzadu) {
  kontrahent("GRUPA", kNipGrupy, "", "Grupa VAT Nowak");
  kontrahent("GMINA", kNipGrupy, "", "Gmina Wąchock");
  // Who becomes the buyer when the partner belongs to a VAT group or a local authority. The group
  // or authority takes the place of Podmiot2, and the partner moves to Podmiot3. With both set the
  // group wins: GV is 1, JST is 2, and the partner is listed twice, first in role 10 and then in
  // role 8.
  struct Przypadek {
    const char* grupa;
    const char* jst;
    const char* nabywca;
    const char* jstWartosc;
    const char* gv;
    std::vector<std::string> role;
  };
  const std::vector<Przypadek> p = {
      {"GRUPA", "", "Grupa VAT Nowak", "2", "1", {"10"}},
      {"", "GMINA", "Gmina Wąchock", "1", "2", {"8"}},
      {"GRUPA", "GMINA", "Grupa VAT Nowak", "2", "1", {"10", "8"}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(std::string(c.grupa) + "|" + c.jst);
    // All three fields are written in each row, blanks included, because the card keeps what the
    // previous row put there.
    karta("ODBIORCA", {{"GRUPA_VAT", Wartosc(c.grupa)}, {"JST", Wartosc(c.jst)}, {"ID_WEW", Wartosc("")}});
    XmlDocument d = zapisana(faktura({pozycja("Towar", 22)}, TTKrajowa));
    EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/Nazwa"), c.nabywca);
    EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/DaneIdentyfikacyjne/NIP"), kNipGrupy);
    EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/JST"), c.jstWartosc);
    EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot2/GV"), c.gv);
    auto p3 = d.select("/Faktura/Podmiot3");
    // A fatal check, because the loop below uses the index of p3 to read c.role. With a differing
    // count it could read past the end of the list.
    ASSERT_EQ(p3.size(), c.role.size());
    for (size_t i = 0; i < p3.size(); ++i) {
      EXPECT_EQ(p3[i]->selectTextValue("/DaneIdentyfikacyjne/NIP"), kNipNabywcy);
      EXPECT_EQ(p3[i]->selectTextValue("/DaneIdentyfikacyjne/Nazwa"), "Odbiorca & Syn S.A.");
      EXPECT_EQ(p3[i]->selectTextValue("/Rola"), c.role[i]);
    }
  }
  // A unit inside the partner is named by its internal identifier.
  karta("ODBIORCA", {{"GRUPA_VAT", Wartosc("")}, {"JST", Wartosc("GMINA")}, {"ID_WEW", Wartosc("1234563218-00001")}});
  XmlDocument d = zapisana(faktura({pozycja("Towar", 22)}, TTKrajowa));
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot3/DaneIdentyfikacyjne"), "IDWew Nazwa");
}

// Further parties come from three sources and are written in a fixed order: the issuer from the
// company's year settings, the recipient from the partner's card, then the rows of the invoice
// itself in their own order. The indexes 0 to 4 below rely on that order.
TEST_P(FakturaFA3, DalszePodmioty) {
  // Just the second address line is given, and the issuer has no tax number. The document fills
  // the gaps with "Brak" for the first line and BrakID for the number. The # in the name becomes a
  // line break, CR LF in the text read back.
  rokFirmy(2026, {{"M_WYSTAW", Wartosc(true)}, {"MW_NAZWA", Wartosc("Biuro#Rachunkowe")}, {"MW_ADRES2", Wartosc("Radom")}});
  karta("ODBIORCA", {{"O_NAZWA", Wartosc("Magazyn Odbiorcy")}, {"O_ROLA", Wartosc("nabywca")}, {"O_KRAJ", Wartosc("Polska")},
                     {"O_ADRES", Wartosc("ul. Polna 2")}, {"O_MIASTO", Wartosc("Kielce")}, {"O_KOD", Wartosc("25-001")}});
  kontrahent("PLATNIK", "", "", "Płatnik", {{"PESEL", Wartosc("85010112345")}, {"EORI", Wartosc("PL123456789000")}});
  auto k = faktura({pozycja("Towar", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    // This row has no identifier of its own and points to a card by nazwaSkr, so the PESEL and the
    // EORI number come from the card. Its role text maps to code 6.
    PodmiotFaktury a;
    a.nazwaSkr = "PLATNIK";
    a.nazwaPel = "Płatnik";
    a.rola = "płatnik";
    a.adres = "ul. Wąska 1";
    // Points to the same card but carries its own PESEL, which takes precedence over the card's.
    // The share of 25 is written with two decimal places.
    PodmiotFaktury b;
    b.nazwaSkr = "PLATNIK";
    b.nazwaPel = "Współnabywca";
    b.rola = "nabywca";
    b.udzial = Liczba(25);
    b.pesel = "90020254321";
    // No card at all, and a role outside the known codes. Such a role is written as RolaInna with
    // the original word in OpisRoli, so nothing is lost.
    PodmiotFaktury c;
    c.nazwaPel = "Agent";
    c.rola = "agent";
    c.nip = "5260250274";
    f.podmioty = {a, b, c};
  });
  XmlDocument d = zapisana(k);
  auto p3 = d.select("/Faktura/Podmiot3");
  ASSERT_EQ(p3.size(), 5u);
  EXPECT_EQ(p3[0]->selectTextValue("/DaneIdentyfikacyjne/BrakID"), "1");
  EXPECT_EQ(p3[0]->selectTextValue("/DaneIdentyfikacyjne/Nazwa"), "Biuro\r\nRachunkowe");
  EXPECT_EQ(p3[0]->selectTextValue("/Adres/AdresL1"), "Brak");
  EXPECT_EQ(p3[0]->selectTextValue("/Adres/AdresL2"), "Radom");
  EXPECT_EQ(p3[0]->selectTextValue("/Rola"), "5");
  EXPECT_EQ(p3[1]->selectTextValue("/DaneIdentyfikacyjne/Nazwa"), "Magazyn Odbiorcy");
  EXPECT_EQ(p3[1]->selectTextValue("/Rola"), "4");
  // The card names the recipient as a buyer without giving a share, and the whole 100.00 is
  // written for it.
  EXPECT_EQ(p3[1]->selectTextValue("/Udzial"), "100.00");
  // The row's own PESEL is absent: the card's decides and is written.
  EXPECT_EQ(p3[2]->selectTextValue("/NrEORI"), "PL123456789000");
  EXPECT_EQ(p3[2]->selectTextValue("/DaneIdentyfikacyjne/NrID"), "85010112345");
  EXPECT_EQ(p3[2]->selectTextValue("/Rola"), "6");
  EXPECT_EQ(p3[3]->selectTextValue("/DaneIdentyfikacyjne/NrID"), "90020254321");
  EXPECT_EQ(p3[3]->selectTextValue("/Rola"), "4");
  EXPECT_EQ(p3[3]->selectTextValue("/Udzial"), "25.00");
  EXPECT_EQ(p3[4]->selectTextValue("/DaneIdentyfikacyjne/NIP"), "5260250274");
  EXPECT_EQ(p3[4]->selectTextValue("/RolaInna"), "1");
  EXPECT_EQ(p3[4]->selectTextValue("/OpisRoli"), "agent");
}

TEST_P(FakturaFA3, SprzedawcaKontaktStatusIWlasciciel) {
  // Both the comma and the semicolon separate telephone numbers. Four are given and three are
  // written, one per DaneKontaktowe, so 444 is dropped. The e-mail address shares the first
  // element with the first number.
  rokFirmy(2026, {{"EMAIL", Wartosc("biuro@nowak.pl")}, {"TELEFON", Wartosc("111,222;333;444")}, {"STATUSPOD", Wartosc("L")},
                  {"ADRES_KOR", Wartosc("Skrytka 7, 00-001 Warszawa")}});
  // The contact data are in the year's settings, but these two switches release them to the
  // invoice.
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"FDR_EMAIL", Wartosc(true)}, {"FDR_TEL", Wartosc(true)}}));
  auto k = faktura({pozycja("Towar", 22)});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(dzieci(d, "/Faktura/Podmiot1"), "DaneIdentyfikacyjne Adres AdresKoresp DaneKontaktowe DaneKontaktowe DaneKontaktowe "
                                            "StatusInfoPodatnika");
  auto kontakty = d.select("/Faktura/Podmiot1/DaneKontaktowe");
  EXPECT_EQ(kontakty[0]->selectTextValue("/Email"), "biuro@nowak.pl");
  EXPECT_EQ(kontakty[0]->selectTextValue("/Telefon"), "111");
  EXPECT_EQ(kontakty[1]->selectTextValue("/Telefon"), "222");
  EXPECT_EQ(kontakty[2]->selectTextValue("/Telefon"), "333");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/AdresKoresp/KodKraju"), "PL");
  // This address is stored as one text and is not split: the whole of it, town included, goes into
  // the first line.
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/AdresKoresp/AdresL1"), "Skrytka 7, 00-001 Warszawa");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/StatusInfoPodatnika"), "1");

  // An owner's invoice names the owner.
  wpis("WSPOLNIK", {{"IMIE", Wartosc(" Anna ")}, {"NAZWISKO", Wartosc("Nowak ")}});
  naglowek(k, {{"W_OS_FIZ", Wartosc(true)}});
  // The same key is written a second time. The header changed in between, and the new document
  // shows it, because the writer reads the stored invoice again.
  EXPECT_EQ(zapisana(k).selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "Anna Nowak");
}

TEST_P(FakturaFA3, Adnotacje) {
  struct Przypadek {
    const char* opis;
    int typ;
    std::function<void(FakturaSprzedazy&)> zmien;
    // sciezka holds one or more paths below Adnotacje, separated by spaces, and wartosc holds
    // their values joined in the same order. The legal basis contains spaces itself, which does no
    // harm because the joined text is compared as a whole.
    std::string sciezka, wartosc;
  };
  // Makes a modifier for an exempt sale. The kind 0, 1 or 2 chooses between P_19A, P_19B and P_19C
  // for the same text. The number is captured by value, since the modifier runs after this call
  // has ended. It also replaces the rate of the line, which the loop creates with code 22.
  auto zwolnienie = [](int rodzaj) {
    return [rodzaj](FakturaSprzedazy& f) {
      f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT";
      f.rodzajPodstawyZwolnienia = rodzaj;
      f.pozycje[0].stawka = StawkiVAT::Zwolnione;
    };
  };
  auto marza = [](const char* kod) { return [kod](FakturaSprzedazy& f) { f.typFaktury = kod; }; };
  const std::vector<Przypadek> p = {
      {"zwykła", TTKrajowa, {}, "P_16 P_17 P_18 P_18A", "2 2 2 2"},
      {"zwykła", TTKrajowa, {}, "Zwolnienie/P_19N NoweSrodkiTransportu/P_22N P_23 PMarzy/P_PMarzyN", "1 1 2 1"},
      {"odwrotne obciążenie", TTOdwrotneObciazenie, {}, "P_18", "1"},
      {"podzielona płatność", TTMechanizmPodzielonejPlatnosci, [](FakturaSprzedazy& f) { f.konto = "61109010140000071219812874"; }, "P_18A",
       "1"},
      {"zwolnienie z ustawy", TTKrajowa, zwolnienie(0), "Zwolnienie/P_19 Zwolnienie/P_19A", "1 art. 43 ust. 1 pkt 37 ustawy o VAT"},
      {"zwolnienie z dyrektywy", TTKrajowa, zwolnienie(1), "Zwolnienie/P_19 Zwolnienie/P_19B", "1 art. 43 ust. 1 pkt 37 ustawy o VAT"},
      {"zwolnienie inne", TTKrajowa, zwolnienie(2), "Zwolnienie/P_19 Zwolnienie/P_19C", "1 art. 43 ust. 1 pkt 37 ustawy o VAT"},
      {"marża biura podróży", TTKrajowa, marza("MB"), "PMarzy/P_PMarzy PMarzy/P_PMarzy_2", "1 1"},
      {"marża towary używane", TTKrajowa, marza("MU"), "PMarzy/P_PMarzy PMarzy/P_PMarzy_3_1", "1 1"},
      {"marża dzieła sztuki", TTKrajowa, marza("MD"), "PMarzy/P_PMarzy PMarzy/P_PMarzy_3_2", "1 1"},
      {"marża antyki", TTKrajowa, marza("MK"), "PMarzy/P_PMarzy PMarzy/P_PMarzy_3_3", "1 1"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    XmlDocument d = zapisana(faktura({pozycja("Towar", 22)}, c.typ, "ODBIORCA", c.zmien));
    std::string w;
    // An absent field adds an empty text, so the joined string no longer matches and the row
    // fails. The separator is put in just when something already stands before it.
    for (const auto& s : Podziel(c.sciezka, " ")) w += (w.empty() ? "" : " ") + d.selectTextValue("/Faktura/Fa/Adnotacje/" + s);
    EXPECT_EQ(w, c.wartosc);
  }
  // The cash method is the company's.
  rokFirmy(2026, {{"KAS_VAT", Wartosc(true)}});
  EXPECT_EQ(zapisana(faktura({pozycja("Towar", 22)})).selectTextValue("/Faktura/Fa/Adnotacje/P_16"), "1");
  // A margin invoice states its value once, as the margin sale: what the
  // buyer pays, no tax added to it (art. 106e ust. 3 ustawy o VAT).
  XmlDocument m = zapisana(faktura({pozycja("Wycieczka", 22)}, TTKrajowa, "ODBIORCA", marza("MB")));
  // Neither P_13_1 nor P_14_1 appears, although the line carries rate code 22: the margin kind
  // overrides the usual sorting by rate.
  EXPECT_EQ(dzieci(m, "/Faktura/Fa"), "KodWaluty P_1 P_2 P_13_11 P_15 Adnotacje RodzajFaktury FaWiersz Rozliczenie");
  EXPECT_EQ(m.selectTextValue("/Faktura/Fa/P_13_11"), "100.00");
}

// Writing an unchanged invoice again must give the same bytes, because the hash stands for the
// file. The creation time inside the document is what could break this, so the test moves the
// clock between two writers of the same key.
TEST_P(FakturaFA3, TenSamPlikIHashPrzyKolejnymTworzeniu) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  FA_VAT_3 a(k.rok, k.symbol, k.miesiac, k.numer);
  std::string hashA = a.hash(), tekstA = *a.zapisz();
  // Moves the clock to a later day. If the writer simply stamped the current time,
  // DataWytworzeniaFa would differ in b, and the text and the hash with it.
  UstawZegar(Data(2026, 2, 11), "15:30:00");
  FA_VAT_3 b(k.rok, k.symbol, k.miesiac, k.numer);
  EXPECT_EQ(b.hash(), hashA);
  EXPECT_EQ(*b.zapisz(), tekstA);
  // What zapisz writes is what hash hashed.
  auto plik = f_ / "faktura.xml";
  b.zapisz(plik);
  // The file is read as raw bytes, so a line-ending translation or an added byte order mark
  // between hashing and writing would show up as a different hash.
  EXPECT_EQ(krypto::Base64(krypto::Sha256(WczytajPlikBinarnie(plik))), hashA);

  // A changed invoice is a new file of a new time.
  naglowek(k, {{"DATA_DOST", Wartosc(Data(2026, 2, 9))}});
  FA_VAT_3 c(k.rok, k.symbol, k.miesiac, k.numer);
  EXPECT_NE(c.hash(), hashA);
  EXPECT_NE(c.selectTextValue("/Faktura/Naglowek/DataWytworzeniaFa"), a.selectTextValue("/Faktura/Naglowek/DataWytworzeniaFa"));
}

TEST_P(FakturaFA3, SprawdzenieZeSchematem) {
  auto k = faktura({pozycja("Biurko", 22)});
  struct Przypadek {
    const char* opis;
    std::function<void(FA_VAT_3&)> zmien;
    bool wynik;
    std::string komunikat;
  };
  // Switches the schema check in the host's options. The setting stays until it is changed again,
  // so the rows below depend on setting it themselves.
  auto opcja = [](bool sprawdzaj) {
    std::vector<Wartosc> a{Wartosc(sprawdzaj)};
    Host().obiekt("Opcje")->wyslij("_spradzajPoprawnoscDokumentowXml", a);
  };
  const std::vector<Przypadek> p = {
      {"bez schematu", [](FA_VAT_3& f) { f.schema.clear(); }, false,
       "Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie FA"},
      {"prawidłowy", [&](FA_VAT_3&) { opcja(true); }, true, "Struktura pliku XML jest prawidłowa"},
      {"sprawdzanie wyłączone", [&](FA_VAT_3&) { opcja(false); }, true,
       "Wyłączono sprawdzanie poprawności schematu ustawieniem SpradzajPoprawnoscDokumentowXml w pliku Opcje.ini w folderze programu"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    FA_VAT_3 f(k.rok, k.symbol, k.miesiac, k.numer);
    // Runs after construction and before the check. The first row empties the schema of this one
    // object; the other two leave the object alone and switch the option, which is therefore
    // honoured when it changes after construction.
    c.zmien(f);
    std::string komunikat;
    EXPECT_EQ(f.sprawdz(true, &komunikat), c.wynik);
    EXPECT_EQ(komunikat, c.komunikat);
  }
  // An invoice the schema refuses fails whatever the option says, and says why.
  rokFirmy(2026, {{"NIP", Wartosc("")}});
  for (bool sprawdzaj : {true, false}) {
    opcja(sprawdzaj);
    FA_VAT_3 f(k.rok, k.symbol, k.miesiac, k.numer);
    std::string komunikat;
    EXPECT_FALSE(f.sprawdz(true, &komunikat));
    EXPECT_EQ(komunikat, "Struktura pliku XML nie jest prawidłowa: wiersz 11: element NIP nie może być pusty");
  }
}

TEST(FormatySchematu, FormatyIParsery) {
  using F = WefoFormularz;
  EXPECT_EQ(F::formatujTekst("  Firma  "), "Firma");
  // The text is trimmed, cut to 256 characters and trimmed again. Here the cut falls right after
  // the space that follows the 255 letters, and that space must go too. The next case does the
  // same at 20 characters with 19 letters.
  EXPECT_EQ(F::formatujTekst("  " + std::string(255, 'a') + " b" + std::string(40, 'c')), std::string(255, 'a'));
  EXPECT_EQ(F::formatujTekst20(std::string(19, 'x') + " yz"), std::string(19, 'x'));
  // Each of these letters takes two bytes in UTF-8. The limit of 512 counts characters, so the
  // result is 1024 bytes long; a cut by bytes would leave half the text.
  std::string dlugi, ucieta;
  for (int i = 0; i < 600; ++i) dlugi += "ą";
  for (int i = 0; i < 512; ++i) ucieta += "ą";
  EXPECT_EQ(F::formatujTekst512(" " + dlugi), ucieta);
  EXPECT_EQ(F::formatujKwote(Liczba::z("1234.5")), "1234.50");
  EXPECT_EQ(F::formatujKwote(Liczba(10), 0), "10");
  // Half a grosz rounds up to a whole one.
  EXPECT_EQ(F::formatujKwote(Liczba::z("0.005")), "0.01");
  EXPECT_EQ(F::formatujKwote(Liczba(-3)), "-3.00");
  EXPECT_EQ(F::formatujIlosc(Liczba(2)), "2.000");
  EXPECT_EQ(F::formatujDate(Data(2026, 2, 1)), "2026-02-01");
  EXPECT_EQ(F::formatujNip("123-456-78-90"), "1234567890");
  // Hyphens between digits are removed, as the line above shows, but a prefix and the space inside
  // the number stay. Just the outer spaces are trimmed.
  EXPECT_EQ(F::formatujNip(" PL 123 "), "PL 123");
  EXPECT_EQ(F::formatujWybor1(false), "0");
  // The two kinds of choice differ in how they say no: the first writes 0, the second 2. Using the
  // wrong one gives a value that the field's schema type may refuse.
  EXPECT_EQ(F::formatujWybor2(false), "2");
  EXPECT_EQ(F::formatujKraj("Niemcy"), "DE");
  // Greece uses EL in EU VAT numbers but GR as its ISO country code. An empty country counts as
  // Poland.
  EXPECT_EQ(F::formatujKraj("EL"), "GR");
  EXPECT_EQ(F::formatujKraj(""), "PL");
  EXPECT_TRUE(F::parsujWybor1("1"));
  EXPECT_FALSE(F::parsujWybor2("2"));
  // Parsing does not trim: a leading space is enough for the value not to count as a yes.
  EXPECT_FALSE(F::parsujWybor1(" 1"));
  EXPECT_EQ(F::parsujKwote(Wartosc("12.50")), Liczba::z("12.5"));
  EXPECT_EQ(F::parsujKwote(Wartosc("")), std::nullopt);
  // Empty text and a numeric zero both mean no amount, but text that is not a number gives a zero
  // amount, not an empty one. A caller that tests for nullopt has to know the difference.
  EXPECT_EQ(F::parsujKwote(Wartosc(Liczba(0))), std::nullopt);
  EXPECT_EQ(F::parsujKwote(Wartosc("abc")), Liczba(0));
  EXPECT_EQ(F::parsujDate("2026-02-01"), Data(2026, 2, 1));
  EXPECT_EQ(F::parsujDate(""), std::nullopt);
  struct Przypadek {
    std::string adres, ulica, kod, miasto;
  };
  // The address is split at the first postal code that has text on both sides. With nothing before
  // it or nothing after it the whole text stays in the first part. Of two codes the first counts
  // and the second remains in the town. The comma before the code is dropped.
  for (const auto& c : std::vector<Przypadek>{{"ul. Długa 5, 00-950 Warszawa", "ul. Długa 5", "00-950", "Warszawa"},
                                              {"00-950 Warszawa", "00-950 Warszawa", "", ""},
                                              {"Długa 5 00-950", "Długa 5 00-950", "", ""},
                                              {"A 11-111 B 22-222 C", "A", "11-111", "B 22-222 C"}}) {
    // The address is both input and output: parsujAdres leaves just the street part in it. The
    // original stays in c.adres for the failure message.
    std::string a = c.adres, kod, miasto, kraj;
    F::parsujAdres(a, kod, miasto, kraj);
    EXPECT_EQ(a + "|" + kod + "|" + miasto, c.ulica + "|" + c.kod + "|" + c.miasto) << c.adres;
  }
}

TEST(FormatySchematu, Adres) {
  FA_VAT_3 f;
  struct Przypadek {
    std::vector<std::string> czesci;  // country, street, house, flat, town, postal code
    std::string xml;
  };
  // The first address line must not be empty, so an empty address says "Brak" and still has a
  // country. The second line is left out when there is neither a town nor a postal code.
  const std::vector<Przypadek> p = {
      {{"", "", "", "", "", ""}, "<Adres><KodKraju>PL</KodKraju><AdresL1>Brak</AdresL1></Adres>"},
      {{"Polska", "ul. Długa", "", "", "", ""}, "<Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa</AdresL1></Adres>"},
      {{"Niemcy", "Hauptstraße", "5", "", "Berlin", "10115"},
       "<Adres><KodKraju>DE</KodKraju><AdresL1>Hauptstraße 5</AdresL1><AdresL2>10115 Berlin</AdresL2></Adres>"},
  };
  for (const auto& c : p) {
    XmlDocument d;
    auto a = d.getRootElement()->addChild("Adres");
    f.dodajAdres(*a, c.czesci[0], c.czesci[1], c.czesci[2], c.czesci[3], c.czesci[4], c.czesci[5]);
    EXPECT_EQ(a->xml(), c.xml);
  }
  // The form's own constants are available on an object made without an invoice, so a caller can
  // ask for them before anything is loaded.
  EXPECT_EQ(f.cWefoRef, "");
  EXPECT_EQ(f.kodSystemowy, "FA (3)");
  EXPECT_EQ(f.nameSpace, "http://crd.gov.pl/wzor/2025/06/25/13775/");
}

using wsparcie::Wynik;
using wsparcie::uruchom;

TEST_P(FakturaFA3, PolecenieFakturaXml) {
  auto k = faktura({pozycja("Biurko", 22, "1000.00")});
  const std::string katalog = Host().KatalogKorzenia().string(), plik = (f_ / "fa3.xml").string();
  auto w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2026", "--miesiac", "2", "--plik", plik});
  // Stops the test if the command failed, and shows its error output. The lines below read the
  // file it should have written.
  ASSERT_EQ(w.kod, 0) << w.err;
  std::string hash = krypto::Base64(krypto::Sha256(WczytajPlikBinarnie(plik)));
  EXPECT_EQ(w.out, "Zapisano plik faktury " + k.etykieta() + " (FA (3)): " + plik + "\nSkrót SHA-256: " + hash + "\n");
  // The second run writes the same bytes.
  std::filesystem::remove(plik);
  UstawZegar(Data(2026, 2, 12), "09:00:00");
  EXPECT_EQ(uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2026", "--miesiac", "2", "--plik", plik}).out, w.out);

  // An invoice the schema refuses is not written.
  std::filesystem::remove(plik);
  rokFirmy(2026, {{"NIP", Wartosc("")}});
  w = uruchom({"faktura", "xml", k.etykieta(), "--katalog", katalog, "--rok", "2026", "--miesiac", "2", "--plik", plik});
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Nie zapisano pliku faktury " + k.etykieta() +
                       ". Struktura pliku XML nie jest prawidłowa: wiersz 11: element NIP nie może być pusty.\n");
  EXPECT_FALSE(std::filesystem::exists(plik));
  EXPECT_EQ(uruchom({"faktura", "xml", "FA 9/02/2026", "--katalog", katalog, "--rok", "2026"}).err, "Nie ma faktury FA 9/02/2026.\n");
}

TEST_P(FakturaFA3, WierszeFaktury) {
  // A goods card found by its index supplies what the line itself does not hold: the GTIN from
  // EAN13, the GTU group and the annex-15 marker.
  wiersz("TOWAR", {{"MAGAZYN", Wartosc("01")}, {"INDEX", Wartosc("BIU-1")}, {"NAZWA", Wartosc("Biurko")}, {"TOWAR", Wartosc(true)},
                   {"GTU", Wartosc(6)}, {"ZAL_15", Wartosc(true)}, {"EAN13", Wartosc("5901234123457")}});
  PozycjaFaktury biurko = towar("Biurko", 22, "1000.00", "2", "BIU-1");
  // The description is trimmed and appended to the name with one space, giving "Biurko dębowe" in
  // P_7.
  biurko.opis = " dębowe ";
  biurko.sww = "31.01.12";
  // Its index has no card, so the GTU group set on the line is the sole source. Under the settings
  // further down, a line like this is written as a service.
  PozycjaFaktury montaz = towar("Montaż", 7, "50.00", "1", "MON-1");
  montaz.gtu = 12;
  montaz.sww = "43.32.10";
  PozycjaFaktury porada = towar("Porada", StawkiVAT::Zwolnione, "0.00", "0");
  // With no unit of measure P_8A is left out, and with a price of zero P_9A is left out too.
  porada.jm = "";
  auto k = faktura({biurko, montaz, porada}, TTKrajowa, "ODBIORCA",
                   [](FakturaSprzedazy& f) { f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT"; });
  XmlDocument d = zapisana(k);
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/NrWierszaFa"), "1 | 2 | 3");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/FaWiersz", 1), "NrWierszaFa P_7 GTIN PKWiU P_8A P_8B P_9A P_11 P_12 P_12_Zal_15 GTU");
  // liscie joins the leaf values of the n-th matching element, counting from 1. The value of the
  // line is 2.000 × 1000.00 = 2000.00, and group 6 is padded to GTU_06.
  EXPECT_EQ(liscie(d, "/Faktura/Fa/FaWiersz", 1),
            "1 | Biurko dębowe | 5901234123457 | 31.01.12 | szt. | 2.000 | 1000.00 | 2000.00 | 23 | 1 | GTU_06");
  // The line's own GTU group wins over the card's; no card, no GTIN.
  EXPECT_EQ(liscie(d, "/Faktura/Fa/FaWiersz", 2), "2 | Montaż | 43.32.10 | szt. | 1.000 | 50.00 | 50.00 | 8 | GTU_12");
  // Nothing to price: no unit price, yet the quantity and the value are stated.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/FaWiersz", 3), "NrWierszaFa P_7 P_8B P_11 P_12");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/P_12"), "23 | 8 | zw");

  // The sales module's settings: indexes on the lines, CN for goods and PKWiU
  // for services, two decimal places of quantities.
  Host().ustawZmienna("MagazynIndex", Wartosc(true));
  Host().ustawZmienna("DrukarkaDrukujPKWIUczyEAN", Wartosc(6));
  Host().ustawZmienna("IloscIMPP", Wartosc(2));
  XmlDocument u = zapisana(k);
  EXPECT_EQ(dzieci(u, "/Faktura/Fa/FaWiersz", 1), "NrWierszaFa P_7 Indeks GTIN CN P_8A P_8B P_9A P_11 P_12 P_12_Zal_15 GTU");
  EXPECT_EQ(wartosci(u, "/Faktura/Fa/FaWiersz/P_8B"), "2.00 | 1.00 | 0.00");
  EXPECT_EQ(wartosci(u, "/Faktura/Fa/FaWiersz/Indeks"), "BIU-1 | MON-1") << "a line without an index has none";
  EXPECT_EQ(dzieci(u, "/Faktura/Fa/FaWiersz", 2), "NrWierszaFa P_7 Indeks PKWiU P_8A P_8B P_9A P_11 P_12 GTU");
  // Another value of the same setting: the service line loses its PKWiU and gets no other
  // classification in its place.
  Host().ustawZmienna("DrukarkaDrukujPKWIUczyEAN", Wartosc(5));
  EXPECT_EQ(dzieci(zapisana(k), "/Faktura/Fa/FaWiersz", 2), "NrWierszaFa P_7 Indeks P_8A P_8B P_9A P_11 P_12 GTU");
  // An empty value takes the settings back, so the gross and margin invoices below are written
  // with the defaults.
  for (const char* n : {"MagazynIndex", "DrukarkaDrukujPKWIUczyEAN", "IloscIMPP"}) Host().ustawZmienna(n, Wartosc());

  // A gross-priced invoice states both prices and both values; a margin
  // invoice only the gross ones.
  auto brutto = [](FakturaSprzedazy& f) { f.cenyBrutto = true; };
  // The price entered is gross: 123.00 / 1.23 = 100.00 net. With a quantity of one the pairs
  // repeat, so the expected text lists net and gross price, then net and gross value.
  XmlDocument b = zapisana(faktura({pozycja("Krzesło", 22, "123.00")}, TTKrajowa, "ODBIORCA", brutto));
  EXPECT_EQ(liscie(b, "/Faktura/Fa/FaWiersz"), "1 | Krzesło | szt. | 1.000 | 100.00 | 123.00 | 100.00 | 123.00 | 23");
  // A margin invoice must not reveal a rate or a net amount, so P_12, P_9A and P_11 are all
  // missing from its line.
  XmlDocument m = zapisana(faktura({pozycja("Wycieczka", 22, "500.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.cenyBrutto = true;
    f.typFaktury = "MB";
  }));
  EXPECT_EQ(dzieci(m, "/Faktura/Fa/FaWiersz"), "NrWierszaFa P_7 P_8A P_8B P_9B P_11A");
}

TEST_P(FakturaFA3, KorektaZeStanemPrzedIPo) {
  auto k = faktura({towar("Biurko", 22, "100.00", "5"), towar("Krzesło", 22, "50.00", "1")}, TTKrajowa, "ODBIORCA",
                   [](FakturaSprzedazy& f) { f.dataDostawy = Data(2026, 2, 10); });
  FakturaSprzedazy kor = FakturySprzedazy::korekta(k);
  kor.dataFaktury = Data(2026, 2, 20);
  // The quantity of a correction is a change, not the new state: 5 + 2 makes 7 after the
  // correction. The sums cover just the change, 2 × 100.00 plus the added 30.00, which is 230.00
  // net and 282.90 with 23 % tax.
  kor.pozycje[0].ilosc = Liczba(2);
  kor.pozycje.push_back(towar("Półka", 22, "30.00", "1"));
  // Three notes are packed into the one description field. The first two are written as what was
  // and what should be; the third is internal and must not reach the buyer's document.
  kor.opis = WprowadzanieDokumentowMagazynu::zakodujNotatki("5 biurek", "7 biurek", "Notatka wewnętrzna");
  auto kk = FakturySprzedazy::zapisz(kor);
  XmlDocument d = zapisana(kk);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  // No reason was given, so the word "brak" is written.
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/PrzyczynaKorekty"), "brak");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/TypKorekty"), "1");
  // The final 1 is NrKSeFN: the corrected invoice has no system number, and the document has to
  // say so outright.
  EXPECT_EQ(liscie(d, "/Faktura/Fa/DaneFaKorygowanej"), "2026-02-10 | " + k.etykieta() + " | 1");
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/DaneFaKorygowanej"), "DataWystFaKorygowanej NrFaKorygowanej NrKSeFN");
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/Podmiot1K"));
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/Podmiot2K"));
  // The notes of a correction say what was and what should be, never as remarks.
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/DodatkowyOpis/Klucz"), "Było | Winno być");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/DodatkowyOpis/Wartosc"), "5 biurek | 7 biurek");
  // The lines before the correction, then after it; the added line has no
  // state before, yet uses up its number.
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/NrWierszaFa"), "1 | 2 | 4 | 5 | 6");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/StanPrzed"), "1 | 1");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/P_8B"), "5.000 | 1.000 | 7.000 | 1.000 | 1.000");
  // The second line did not change, yet it appears in both states with the same 50.00. The
  // difference between the after and before lines is (700 + 50 + 30) − (500 + 50) = 230, which
  // agrees with the sum in P_13_1.
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/FaWiersz/P_11"), "500.00 | 50.00 | 700.00 | 50.00 | 30.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_13_1"), "230.00");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/P_15"), "282.90");

  // A lowered price makes a negative correction; its reason stands as given.
  FakturaSprzedazy obnizka = FakturySprzedazy::korekta(k);
  obnizka.dataFaktury = Data(2026, 2, 21);
  obnizka.dataDostawy = Data(2026, 2, 21);
  obnizka.powodKorekty = "Rabat posprzedażowy";
  obnizka.termin = Data(2026, 3, 7);
  obnizka.formaZaplaty = "przelew";
  // Unlike the quantity, the price is entered as the new one: 10.00 in place of 50.00.
  obnizka.pozycje[1].cena = Liczba::z("10.00");
  XmlDocument o = zapisana(FakturySprzedazy::zapisz(obnizka));
  EXPECT_EQ(o.selectTextValue("/Faktura/Fa/PrzyczynaKorekty"), "Rabat posprzedażowy");
  EXPECT_EQ(o.selectTextValue("/Faktura/Fa/TypKorekty"), "2");
  // The invoice is not paid: lowering it leaves nothing to settle back.
  EXPECT_FALSE(o.selectValue("/Faktura/Fa/Rozliczenie"));
  EXPECT_EQ(liscie(o, "/Faktura/Fa/Platnosc"), "2026-03-07 | 6") << "what is to be settled is open";
}

TEST_P(FakturaFA3, KorektaPoZmianieDanychStron) {
  // The invoice as it was sent: the seller with a correspondence address and
  // contact data, kept under its number in its year's e-invoice folder.
  rokFirmy(2026, {{"ADRES_KOR", Wartosc("Skrytka pocztowa 5, 00-950 Warszawa")}, {"EMAIL", Wartosc("biuro@meble.pl")}});
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"FDR_EMAIL", Wartosc(true)}}));
  auto k = faktura({towar("Biurko", 22, "100.00", "5")});
  // The system's number links three things: the name of the kept file, WEFO_REF in the invoice
  // header and the reference in the correction. If one of them differs, the correction cannot find
  // the invoice as it was sent.
  const std::string ref = numerWefo("20DAFA50");
  auto folder = Host().katalogRoku(2026) / "Wefo";
  std::filesystem::create_directories(folder);
  {
    FA_VAT_3 wyslana(k.rok, k.symbol, k.miesiac, k.numer);
    // The document has to be built before it can be queried. The check after it makes sure that
    // the kept file really holds a correspondence address, otherwise its absence from Podmiot1K
    // below would mean nothing.
    wyslana.zbuduj();
    ASSERT_TRUE(wyslana.selectValue("/Faktura/Podmiot1/AdresKoresp"));
    wyslana.zapisz(folder / (ref + ".xml"));
  }
  naglowek(k, {{"WEFO_REF", Wartosc(ref)}});

  // Stores a new correction on each call and writes it with the company and partner data of that
  // moment. The first call, before any change, is the control case; the second comes after the
  // renaming and the move.
  auto korekta = [&] {
    FakturaSprzedazy kor = FakturySprzedazy::korekta(k);
    kor.dataFaktury = Data(2026, 2, 20);
    kor.pozycje[0].ilosc = Liczba(-1);
    return zapisana(FakturySprzedazy::zapisz(kor));
  };
  XmlDocument bez = korekta();
  // With a system number known, NrKSeF and the number itself take the place of the NrKSeFN marker
  // used for an invoice without one.
  EXPECT_EQ(dzieci(bez, "/Faktura/Fa/DaneFaKorygowanej"), "DataWystFaKorygowanej NrFaKorygowanej NrKSeF NrKSeFFaKorygowanej");
  EXPECT_EQ(bez.selectTextValue("/Faktura/Fa/DaneFaKorygowanej/NrKSeFFaKorygowanej"), ref);
  EXPECT_FALSE(bez.selectValue("/Faktura/Fa/Podmiot1K")) << "nothing changed";
  EXPECT_FALSE(bez.selectValue("/Faktura/Fa/Podmiot2K"));

  // The seller renamed and the buyer moved since: both as the corrected
  // invoice named them, with only what the schema takes there.
  rokFirmy(2026, {{"NAZWAPELNA", Wartosc("Meble Nowak S.A.")}});
  karta("ODBIORCA", {{"ADRES", Wartosc("ul. Nowa 9")}});
  XmlDocument z = korekta();
  // The kept file also has AdresKoresp and DaneKontaktowe for the seller, but they are not carried
  // over: copying Podmiot1 whole would not pass the schema here.
  EXPECT_EQ(dzieci(z, "/Faktura/Fa/Podmiot1K"), "DaneIdentyfikacyjne Adres");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Podmiot1K/DaneIdentyfikacyjne/Nazwa"), "Meble Nowak sp. z o.o.");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Podmiot1K/Adres/AdresL1"), "ul. Długa 5/3");
  EXPECT_EQ(z.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/Nazwa"), "Meble Nowak S.A.");
  EXPECT_EQ(dzieci(z, "/Faktura/Fa/Podmiot2K"), "DaneIdentyfikacyjne Adres");
  EXPECT_EQ(liscie(z, "/Faktura/Fa/Podmiot2K/DaneIdentyfikacyjne"), std::string(kNipNabywcy) + " | Odbiorca & Syn S.A.");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Podmiot2K/Adres/AdresL1"), "ul. Krótka 1");
  EXPECT_EQ(z.selectTextValue("/Faktura/Podmiot2/Adres/AdresL1"), "ul. Nowa 9");
}

TEST_P(FakturaFA3, ZaliczkaZamowienieIFakturaKoncowa) {
  wiersz("TOWAR", {{"MAGAZYN", Wartosc("01")}, {"INDEX", Wartosc("SZF-1")}, {"TOWAR", Wartosc(true)}, {"GTU", Wartosc(6)}});
  ZamowienieSprzedazy z;
  z.klucz.symbol = "ZAM";
  z.data = Data(2026, 2, 5);
  z.nazwaSkr = "ODBIORCA";
  // The order is worth 2 × 2000.00 = 4000.00 net, plus 920.00 tax, so 4920.00. The second line has
  // a quantity of zero and adds nothing to it.
  z.pozycje = {towar("Szafa", 22, "2000.00", "2", "SZF-1"), towar("Projekt", 22, "300.00", "0")};
  auto zk = ZamowieniaSprzedazy::zapisz(z);
  // Makes an advance invoice in its own series, linked to the stored order. The amount is what the
  // buyer pays in advance, net, while the order's lines and value come from the order itself.
  auto zaliczka = [&](const char* kwota) {
    return faktura({pozycja("Zaliczka na meble", 22, kwota)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.klucz.symbol = "FZ";
      f.zamowienie = zk;
      f.nrZamowieniaKlienta = "ZK/7/2026";
    });
  };
  auto fz1 = zaliczka("1000.00");
  XmlDocument d = zapisana(fz1);
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
  // The order once: the buyer's, by the buyer's number, with its day.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/WarunkiTransakcji"), "Zamowienia");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/WarunkiTransakcji/Zamowienia", 1), "2026-02-05 | ZK/7/2026");
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "4920.00");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/Zamowienie/ZamowienieWiersz", 1), "1 | Szafa | szt. | 2.000 | 2000.00 | 4000.00 | 920.00 | 23 | GTU_06");
  // The annex-15 marker follows the goods card, not the GTU group.
  EXPECT_FALSE(d.selectValue("/Faktura/Fa/Zamowienie/ZamowienieWiersz/P_12Z_Zal_15"));
  // With a quantity of zero the order line leaves out P_8BZ but keeps the price. An invoice line
  // behaves the other way round: there a zero quantity is stated.
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/Zamowienie/ZamowienieWiersz", 2), "NrWierszaZam P_7Z P_8AZ P_9AZ P_11NettoZ P_11VatZ P_12Z");

  // The final invoice names the advance invoices it settles: by the system's
  // number when the system took it, else by its own number.
  auto fz2 = zaliczka("500.00");
  const std::string ref = numerWefo("20DAFA51");
  // Just the first advance invoice gets a system number, so one final invoice shows both ways of
  // naming an advance: by that number, or by the marker 1 and the invoice's own number.
  naglowek(fz1, {{"WEFO_REF", Wartosc(ref)}});
  FakturaSprzedazy koncowa;
  koncowa.nazwaSkr = "ODBIORCA";
  koncowa.dataFaktury = Data(2026, 2, 25);
  koncowa.pozycje = {towar("Szafa", 22, "2000.00", "2", "SZF-1")};
  // The advances appear in the final invoice in the order in which they are deducted here; the
  // numbered checks below depend on it.
  FakturySprzedazy::odliczZaliczke(koncowa, fz1);
  FakturySprzedazy::odliczZaliczke(koncowa, fz2);
  XmlDocument r = zapisana(FakturySprzedazy::zapisz(koncowa));
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
  EXPECT_EQ(dzieci(r, "/Faktura/Fa/FakturaZaliczkowa", 1), "NrKSeFFaZaliczkowej");
  EXPECT_EQ(liscie(r, "/Faktura/Fa/FakturaZaliczkowa", 1), ref);
  EXPECT_EQ(liscie(r, "/Faktura/Fa/FakturaZaliczkowa", 2), "1 | " + fz2.etykieta());
  EXPECT_FALSE(r.selectValue("/Faktura/Fa/Zamowienie"));

  // The correction of an advance invoice.
  FakturaSprzedazy kfz = FakturySprzedazy::korekta(fz2);
  // The advance line has a quantity of one, so a change of −1 takes the whole advance back.
  kfz.pozycje[0].ilosc = Liczba(-1);
  EXPECT_EQ(zapisana(FakturySprzedazy::zapisz(kfz)).selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR_ZAL");
}

TEST_P(FakturaFA3, RozliczenieIPlatnosc) {
  // A payment form defined in the table can carry a described term. A row that uses this form gets
  // the number, the unit and the starting event after the due date; the plain "przelew" row gets
  // just the date.
  wiersz("FZAPLATY", {{"NAZWA", Wartosc("Przelew 14 dni")}, {"TERMIN_O", Wartosc(true)}, {"TERMIN_IL", Wartosc(14)},
                      {"TERMIN_JC", Wartosc("dni")}, {"TERMIN_ZP", Wartosc("od daty doręczenia faktury")}});
  // The bank's name and SWIFT code are found by the account number given on the invoice. In the
  // document the number is written without spaces.
  wiersz("KONTAB", {{"KONTO", Wartosc("12 1050 0000 1000 0090 3000 0001")}, {"BANK", Wartosc("ING Bank Śląski")},
                    {"SWIFT", Wartosc("INGBPLPW")}, {"DOMYSLNE", Wartosc(true)}});
  struct Przypadek {
    const char* opis;
    const char* forma;
    const char* zaplacono;
    std::string dzieci, wartosci;
  };
  // How the amount paid shapes the payment section. Nothing paid gives a due date, part of it adds
  // the partial payment with its day, and the full 123.00 gives Zaplacono with no due date. Known
  // forms become codes regardless of capitals, and an unknown one is described in words.
  const std::vector<Przypadek> p = {
      {"nic nie zapłacono", "Przelew 14 dni", "0", "TerminPlatnosci FormaPlatnosci RachunekBankowy",
       "2026-02-24 | 14 | dni | od daty doręczenia faktury | 6 | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
      {"zapłata częściowa", "przelew", "40.00", "ZnacznikZaplatyCzesciowej ZaplataCzesciowa TerminPlatnosci FormaPlatnosci RachunekBankowy",
       "1 | 40.00 | 2026-02-10 | 2026-02-24 | 6 | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
      {"gotówka", "gotówka", "123.00", "Zaplacono DataZaplaty FormaPlatnosci RachunekBankowy",
       "1 | 2026-02-10 | 1 | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
      {"Gotówka wielką literą", "Gotówka", "123.00", "Zaplacono DataZaplaty FormaPlatnosci RachunekBankowy",
       "1 | 2026-02-10 | 1 | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
      {"karta", "Karta płatnicza", "123.00", "Zaplacono DataZaplaty FormaPlatnosci RachunekBankowy",
       "1 | 2026-02-10 | 2 | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
      {"inna", "barter", "0", "TerminPlatnosci PlatnoscInna OpisPlatnosci RachunekBankowy",
       "2026-02-24 | 1 | barter | 12105000001000009030000001 | INGBPLPW | ING Bank Śląski"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    XmlDocument d = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
      f.formaZaplaty = c.forma;
      f.termin = Data(2026, 2, 24);
      f.zaplacono = Liczba::z(c.zaplacono);
      f.konto = "12 1050 0000 1000 0090 3000 0001";
    }));
    // The amount to be settled is the same 123.00 in all the rows: what was already paid is shown
    // in Platnosc and is not subtracted here.
    EXPECT_EQ(d.selectTextValue("/Faktura/Fa/Rozliczenie/DoZaplaty"), "123.00");
    EXPECT_EQ(dzieci(d, "/Faktura/Fa/Platnosc"), c.dzieci);
    EXPECT_EQ(liscie(d, "/Faktura/Fa/Platnosc"), c.wartosci);
  }
}

TEST_P(FakturaFA3, WarunkiTransakcjiIStopka) {
  struct Przypadek {
    const char* transport;
    std::string wartosci;
  };
  // The transport text is matched to a code by the words in it. Capitals matter: the text in
  // capitals is not recognised, and it is written as another kind of transport together with its
  // own wording. A text naming two kinds gets a single code.
  const std::vector<Przypadek> p = {
      {"Transport drogowy", "3 | 1 | Inny"},
      {"kolejowy, potem drogowy", "2 | 1 | Inny"},
      {"TRANSPORT DROGOWY", "1 | TRANSPORT DROGOWY | 1 | Inny"},
      {"Żegluga śródlądowa", "8 | 1 | Inny"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.transport);
    XmlDocument d = zapisana(faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) { f.transport = c.transport; }));
    EXPECT_EQ(liscie(d, "/Faktura/Fa/WarunkiTransakcji/Transport"), c.wartosci);
  }
  // A contract needs its number; its date alone says nothing.
  karta("ODBIORCA", {{"UMOWA_D", Wartosc(Data(2025, 3, 1))}});
  EXPECT_FALSE(zapisana(faktura({pozycja("Biurko", 22)})).selectValue("/Faktura/Fa/WarunkiTransakcji"));
  // The update touches just the number; the date set two steps earlier is still on the card and
  // now appears beside it.
  karta("ODBIORCA", {{"UMOWA_NR", Wartosc("U/12/2025")}});
  XmlDocument u = zapisana(faktura({pozycja("Biurko", 22)}));
  EXPECT_EQ(liscie(u, "/Faktura/Fa/WarunkiTransakcji/Umowy"), "2025-03-01 | U/12/2025");

  // The footer: the file's text and the company's registers.
  EXPECT_FALSE(u.selectValue("/Faktura/Stopka"));
  std::string tekst(3000, 'x');
  // The spaces in front and the two line ends behind must go, while the line break inside the text
  // stays. At over 3000 characters it also shows that the footer is not cut at the shorter limits
  // of other text fields.
  tekst = "  Dziękujemy za zakupy.\n" + tekst + "\n\n";
  ZapiszPlikAtomowo(Host().KatalogDanych() / "StopkaFaktury.txt", tekst);
  XmlDocument s = zapisana(faktura({pozycja("Biurko", 22)}));
  EXPECT_EQ(dzieci(s, "/Faktura/Stopka"), "Informacje");
  // Removes the two trailing line ends by position and trims the rest, which yields the expected
  // text without repeating it.
  EXPECT_EQ(s.selectTextValue("/Faktura/Stopka/Informacje/StopkaFaktury"), AllTrim(tekst.substr(0, tekst.size() - 2)));
  rokFirmy(2026, {{"NAZWAPELNA", Wartosc("Meble Nowak#spółka z o.o.")}, {"KRS", Wartosc("0000123456")}, {"REGON", Wartosc("146123456")},
                  {"BDO", Wartosc("000012345")}});
  XmlDocument r = zapisana(faktura({pozycja("Biurko", 22)}));
  EXPECT_EQ(dzieci(r, "/Faktura"), "Naglowek Podmiot1 Podmiot2 Fa Stopka");
  EXPECT_EQ(dzieci(r, "/Faktura/Stopka"), "Informacje Rejestry");
  EXPECT_EQ(liscie(r, "/Faktura/Stopka/Rejestry"), "Meble Nowak\r\nspółka z o.o. | 0000123456 | 146123456 | 000012345");
}

TEST_P(FakturaFA3, DodatkoweOpisy) {
  auto k = faktura({pozycja("Biurko", 22)}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.opis = "  Towar odebrany osobiście.  ";
    f.paragon = "P/15/2026";
  });
  // Each line of this field is a key, a value and, if wanted, the number of the invoice line it
  // belongs to, separated by semicolons. The number is written first, as NrWiersza, and left out
  // when not given. These entries follow the general remarks.
  naglowek(k, {{"WEFO_EX", Wartosc("Kolor;dąb;1\nGwarancja;24 miesiące")}});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(dzieci(d, "/Faktura/Fa/DodatkowyOpis", 2), "NrWiersza Klucz Wartosc");
  // A receipt number on the invoice sets the FP marker.
  EXPECT_EQ(d.selectTextValue("/Faktura/Fa/FP"), "1");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/DodatkowyOpis/Klucz"), "Uwagi | Kolor | Gwarancja");
  EXPECT_EQ(wartosci(d, "/Faktura/Fa/DodatkowyOpis/Wartosc"), "Towar odebrany osobiście. | dąb | 24 miesiące");
  EXPECT_EQ(liscie(d, "/Faktura/Fa/DodatkowyOpis", 2), "1 | Kolor | dąb");

  // A long value in pieces of 256 characters, each under its own key.
  FA_VAT_3 fa;
  XmlDocument x;
  auto rodzic = x.getRootElement()->addChild("Fa");
  std::string ogonki;
  for (int i = 0; i < 300; ++i) ogonki += "ą";
  // Trimmed, the value has 600 characters and is split into 256 + 256 + 88. The second piece
  // crosses from one-byte to two-byte letters: 44 of the first kind and 212 of the second, which
  // is why the check below takes 212 × 2 bytes.
  fa.dodatkowyOpis(*rodzic, "Uwagi", " " + std::string(300, 'a') + ogonki + " ");
  // Exactly 256 characters still fit in one piece, so the key gets no number after it.
  fa.dodatkowyOpis(*rodzic, "Jeden", std::string(256, 'b'), 3);
  // A value of spaces alone is empty once trimmed, and no element is written for it.
  fa.dodatkowyOpis(*rodzic, "Pusty", "   ");
  EXPECT_EQ(wartosci(x, "/Fa/DodatkowyOpis/Klucz"), "Uwagi 1 | Uwagi 2 | Uwagi 3 | Jeden");
  auto opisy = x.select("/Fa/DodatkowyOpis");
  ASSERT_EQ(opisy.size(), 4u);
  EXPECT_EQ(opisy[1]->selectTextValue("/Wartosc"), std::string(44, 'a') + ogonki.substr(0, 212 * 2));
  EXPECT_EQ(Len(opisy[2]->selectTextValue("/Wartosc")), 88u);
  EXPECT_EQ(liscie(x, "/Fa/DodatkowyOpis", 4), "3 | Jeden | " + std::string(256, 'b'));
}

// The TEST_P bodies run just for an instantiated suite. The two plain TEST cases need no stored
// data and do not depend on this line.
NA_MAGAZYNIE_SQL(FakturaFA3);
}  // namespace
