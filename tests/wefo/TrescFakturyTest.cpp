// What the written invoice says, against what art. 106e ustawy o VAT and the
// published FA(3) schema mean by each field: one invoice of each kind a
// bookkeeper issues, every file checked against the official schema, and
// the sums by rate adding up to the total due.
#include <gtest/gtest.h>

#include <functional>

#include "FakturyWefo.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "wefo/WysylkaWefo.h"
#include "wefo/invoice/FA_VAT_3.h"

namespace {

class TrescFaktury : public FakturyWefo {
 protected:
  void SetUp() override {
    FakturyWefo::SetUp();
    kontrahent("DEKUPIEC", "123456789", "DE", "Kunde GmbH");
    kontrahent("USKUPIEC", "98-7654321", "US", "Buyer Inc.");
    kontrahent("KONSUMENT", "", "", "Jan Kowalski");
  }
  XmlDocument zapisana(const KluczDokumentu& k) { return zapisanaJako<FA_VAT_3>(k); }
  // The sum of the fields of the sums by rate (the tax in złoty aside).
  static Liczba sumaPol(const XmlDocument& d) {
    Liczba s;
    for (const auto& e : d.selectSingleNode("/Faktura/Fa")->getChildList()) {
      const std::string n = e->getName();
      if (n.rfind("P_13_", 0) == 0 || (n.rfind("P_14_", 0) == 0 && n.back() != 'W')) s += *Liczba::parsuj(e->getValue());
    }
    return s;
  }
  // The build's verdict on an invoice the law refuses, with its reason.
  std::string odmowa(const KluczDokumentu& k) {
    FA_VAT_3 fa(k.rok, k.symbol, k.miesiac, k.numer);
    std::string komunikat;
    EXPECT_FALSE(fa.sprawdz(true, &komunikat));
    return komunikat;
  }
  SterownikOkien st_;
};

using Pola = std::vector<std::pair<std::string, std::string>>;

// Each kind of invoice: the fields a bookkeeper checks, by the point of
// art. 106e ust. 1 (or of the schema) that asks for them.
TEST_P(TrescFaktury, RodzajeFakturWedlugUstawy) {
  auto zwolnienie = [](FakturaSprzedazy& f) { f.podstawaZwolnienia = "art. 43 ust. 1 pkt 37 ustawy o VAT"; };
  auto euro = [](FakturaSprzedazy& f) {
    f.waluta = "EUR";
    f.kurs = Liczba::z("4.2512");
  };
  struct Przypadek {
    const char* opis;
    std::vector<PozycjaFaktury> pozycje;
    int typ;
    const char* kontrahent;
    std::function<void(FakturaSprzedazy&)> zmien;
    Pola pola;
    std::vector<std::string> brak;
  };
  const std::vector<Przypadek> p = {
      // pkt 1-3: date, number, parties with their NIPs and addresses; pkt 8-14: lines, sums, tax, total.
      {"23%", {pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", {},
       {{"Fa/P_1", "2026-02-10"}, {"Podmiot1/DaneIdentyfikacyjne/NIP", "5260250995"}, {"Podmiot1/Adres/AdresL1", "ul. Długa 5/3"},
        {"Podmiot1/Adres/AdresL2", "00-950 Warszawa"}, {"Podmiot2/DaneIdentyfikacyjne/NIP", kNipNabywcy}, {"Fa/P_13_1", "1000.00"},
        {"Fa/P_14_1", "230.00"}, {"Fa/P_15", "1230.00"}, {"Fa/FaWiersz/P_12", "23"}, {"Fa/Adnotacje/P_18", "2"},
        {"Fa/Adnotacje/Zwolnienie/P_19N", "1"}, {"Fa/RodzajFaktury", "VAT"}},
       {"Fa/P_13_2", "Fa/P_13_6_1", "Fa/P_13_7", "Fa/P_13_8", "Fa/P_14_1W"}},
      {"8% i 5%", {pozycja("Chleb", 7), pozycja("Książka", 12)}, TTKrajowa, "ODBIORCA", {},
       {{"Fa/P_13_2", "100.00"}, {"Fa/P_14_2", "8.00"}, {"Fa/P_13_3", "100.00"}, {"Fa/P_14_3", "5.00"}, {"Fa/P_15", "213.00"}},
       {"Fa/P_13_1"}},
      {"0% w kraju", {pozycja("Towar", 0)}, TTKrajowa, "ODBIORCA", {},
       {{"Fa/P_13_6_1", "100.00"}, {"Fa/P_15", "100.00"}, {"Fa/FaWiersz/P_12", "0 KR"}}, {"Fa/P_13_1", "Fa/P_13_6_2"}},
      // pkt 19: an exempt supply names its legal basis.
      {"zwolniona", {pozycja("Porada", StawkiVAT::Zwolnione)}, TTKrajowa, "ODBIORCA", zwolnienie,
       {{"Fa/P_13_7", "100.00"}, {"Fa/Adnotacje/Zwolnienie/P_19", "1"}, {"Fa/Adnotacje/Zwolnienie/P_19A", "art. 43 ust. 1 pkt 37 ustawy o VAT"},
        {"Fa/FaWiersz/P_12", "zw"}},
       {"Fa/Adnotacje/Zwolnienie/P_19N"}},
      // A supply not taxed in the country on a domestic invoice counts in P_13_8 like every other.
      {"np w fakturze krajowej", {pozycja("Usługa", 22, "1000.00"), pozycja("Opłata", StawkiVAT::NiePodlega, "200.00")}, TTKrajowa,
       "ODBIORCA", {}, {{"Fa/P_13_1", "1000.00"}, {"Fa/P_13_8", "200.00"}, {"Fa/P_15", "1430.00"}}, {"Fa/P_13_9", "Fa/P_13_10"}},
      // ust. 11: the tax in złoty of an invoice in another currency.
      {"w euro", {pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", euro,
       {{"Fa/KodWaluty", "EUR"}, {"Fa/P_14_1", "230.00"}, {"Fa/P_14_1W", "977.78"}, {"Fa/P_15", "1230.00"}}, {}},
      // pkt 18: services of art. 28b to a taxpayer of another member state: the buyer accounts for the tax.
      {"usługi dla podatnika z UE", {pozycja("Projekt", StawkiVAT::NiePodlega, "1000.00")}, TTUslugiPozaKrajem, "DEKUPIEC", {},
       {{"Podmiot1/PrefiksPodatnika", "PL"}, {"Podmiot2/DaneIdentyfikacyjne/KodUE", "DE"}, {"Podmiot2/DaneIdentyfikacyjne/NrVatUE", "123456789"},
        {"Fa/P_13_9", "1000.00"}, {"Fa/FaWiersz/P_12", "np II"}, {"Fa/Adnotacje/P_18", "1"}},
       {"Fa/P_13_8"}},
      {"dostawa towarów do UE", {pozycja("Szafa", 0, "1000.00")}, TTWdt, "DEKUPIEC", {},
       {{"Podmiot1/PrefiksPodatnika", "PL"}, {"Fa/P_13_6_2", "1000.00"}, {"Fa/FaWiersz/P_12", "0 WDT"}, {"Fa/Adnotacje/P_18", "2"}}, {}},
      {"eksport", {pozycja("Szafa", 0, "1000.00")}, TTEksport, "USKUPIEC", {},
       {{"Podmiot2/DaneIdentyfikacyjne/KodKraju", "US"}, {"Podmiot2/DaneIdentyfikacyjne/NrID", "987654321"}, {"Fa/P_13_6_3", "1000.00"},
        {"Fa/FaWiersz/P_12", "0 EX"}},
       {"Fa/P_13_6_1"}},
      // pkt 18a: split payment, paid only by transfer to the account the invoice names.
      {"podzielona płatność", {pozycja("Telefon", 22, "20000.00")}, TTMechanizmPodzielonejPlatnosci, "ODBIORCA",
       [](FakturaSprzedazy& f) { f.konto = "61109010140000071219812874"; },
       {{"Fa/Adnotacje/P_18A", "1"}, {"Fa/P_15", "24600.00"}, {"Fa/Platnosc/RachunekBankowy/NrRB", "61109010140000071219812874"}}, {}},
      {"konsument", {pozycja("Krzesło", 22)}, TTKrajowa, "KONSUMENT", {},
       {{"Podmiot2/DaneIdentyfikacyjne/BrakID", "1"}, {"Podmiot2/DaneIdentyfikacyjne/Nazwa", "Jan Kowalski"}}, {}},
      {"odwrotne obciążenie w kraju", {pozycja("Złom", StawkiVAT::NiePodlega, "1000.00")}, TTOdwrotneObciazenie, "ODBIORCA", {},
       {{"Fa/P_13_10", "1000.00"}, {"Fa/FaWiersz/P_12", "oo"}, {"Fa/Adnotacje/P_18", "1"}}, {"Fa/P_13_8"}},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    XmlDocument d = zapisana(faktura(c.pozycje, c.typ, c.kontrahent, c.zmien));
    for (const auto& [sciezka, wartosc] : c.pola) EXPECT_EQ(d.selectTextValue("/Faktura/" + sciezka), wartosc) << sciezka;
    for (const auto& b : c.brak) EXPECT_FALSE(d.selectValue("/Faktura/" + b)) << b;
    // Every line lands in one field, so the fields make the total.
    EXPECT_EQ(sumaPol(d), *Liczba::parsuj(d.selectTextValue("/Faktura/Fa/P_15")));
  }
}

// The advance invoice names the order it is paid on; the final invoice
// shows the order in full, deducts the advance in its sums and names it;
// an advance is settled once.
TEST_P(TrescFaktury, ZaliczkaIFakturaRozliczeniowa) {
  auto fz = faktura({pozycja("Zaliczka na szafę", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.klucz.symbol = "FZ";
    f.daneZamowienia = ZamowienieSprzedazy{.data = Data(2026, 2, 2), .pozycje = {towar("Szafa", 22, "2000.00", "1")}};
  });
  XmlDocument z = zapisana(fz);
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ZAL");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/P_13_1"), "1000.00");
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/P_15"), "1230.00");
  // The order it is paid on, never the advance itself (art. 106f ust. 1 pkt 4).
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/Zamowienie/WartoscZamowienia"), "2460.00");
  EXPECT_EQ(liscie(z, "/Faktura/Fa/Zamowienie/ZamowienieWiersz"), "1 | Szafa | szt. | 1.000 | 2000.00 | 2000.00 | 460.00 | 23");

  FakturaSprzedazy koncowa;
  koncowa.nazwaSkr = "ODBIORCA";
  koncowa.dataFaktury = Data(2026, 2, 25);
  koncowa.pozycje = {towar("Szafa", 22, "2000.00", "1")};
  FakturySprzedazy::odliczZaliczke(koncowa, fz);
  // The same advance twice on one invoice is refused.
  try {
    FakturySprzedazy::odliczZaliczke(koncowa, fz);
    ADD_FAILURE() << "odliczona dwa razy";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(e.pelnyOpis(), "Faktura zaliczkowa " + fz.etykieta() + " jest już odliczona na tej fakturze.");
  }
  auto roz = FakturySprzedazy::zapisz(koncowa);
  XmlDocument r = zapisana(roz);
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/RodzajFaktury"), "ROZ");
  EXPECT_EQ(liscie(r, "/Faktura/Fa/FakturaZaliczkowa"), "1 | " + fz.etykieta());
  // The lines are the order in full (art. 106f ust. 3); the sums what is left to pay.
  EXPECT_EQ(wartosci(r, "/Faktura/Fa/FaWiersz/P_7"), "Szafa");
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/P_13_1"), "1000.00");
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/P_14_1"), "230.00");
  EXPECT_EQ(r.selectTextValue("/Faktura/Fa/P_15"), "1230.00");

  // Settled in full: another final invoice may not deduct it again.
  FakturaSprzedazy druga;
  druga.nazwaSkr = "ODBIORCA";
  druga.dataFaktury = Data(2026, 2, 26);
  druga.pozycje = {towar("Regał", 22, "500.00", "1")};
  try {
    FakturySprzedazy::odliczZaliczke(druga, fz);
    ADD_FAILURE() << "rozliczona dwa razy";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(e.pelnyOpis(), "Faktura zaliczkowa " + fz.etykieta() + " została już w całości rozliczona fakturą " + roz.etykieta() + ".");
  }
  // The final invoice itself, changed before it is sent, keeps its deduction.
  auto zapisana2 = FakturySprzedazy::wczytaj(roz);
  ASSERT_TRUE(zapisana2);
  zapisana2->pozycje.erase(zapisana2->pozycje.end() - 1);
  EXPECT_NO_THROW(FakturySprzedazy::odliczZaliczke(*zapisana2, fz));
}

// A second correction starts from the state the first left; a correction
// states no number of its own as the corrected one and takes no term of
// payment over.
TEST_P(TrescFaktury, PierwszaIDrugaKorekta) {
  auto k = faktura({towar("Biurko", 22, "100.00", "5"), towar("Krzesło", 22, "50.00", "1")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) {
    f.termin = Data(2026, 2, 24);
    f.formaZaplaty = "przelew";
  });
  FakturaSprzedazy pierwsza = FakturySprzedazy::korekta(k);
  EXPECT_TRUE(pierwsza.termin.pusta());
  pierwsza.dataFaktury = Data(2026, 2, 20);
  pierwsza.powodKorekty = "Dostawa dwóch biurek więcej";
  pierwsza.pozycje[0].ilosc = Liczba(2);
  auto k1 = FakturySprzedazy::zapisz(pierwsza);
  XmlDocument d1 = zapisana(k1);
  EXPECT_EQ(d1.selectTextValue("/Faktura/Fa/RodzajFaktury"), "KOR");
  EXPECT_EQ(wartosci(d1, "/Faktura/Fa/FaWiersz/P_8B"), "5.000 | 1.000 | 7.000 | 1.000");
  EXPECT_FALSE(d1.selectValue("/Faktura/Fa/NrFaKorygowany")) << "the number was right";
  EXPECT_FALSE(d1.selectValue("/Faktura/Fa/Platnosc/TerminPlatnosci"));
  EXPECT_EQ(d1.selectTextValue("/Faktura/Fa/P_15"), "246.00");

  FakturaSprzedazy druga = FakturySprzedazy::korekta(k);
  druga.dataFaktury = Data(2026, 2, 25);
  druga.powodKorekty = "Rabat na krzesło";
  ASSERT_EQ(druga.pozycje.size(), 2u);
  EXPECT_EQ(druga.pozycje[0].iloscRz, Liczba(7));
  druga.pozycje[1].cena = Liczba::z("40.00");
  XmlDocument d2 = zapisana(FakturySprzedazy::zapisz(druga));
  // The state before is the one after the first correction.
  EXPECT_EQ(wartosci(d2, "/Faktura/Fa/FaWiersz/StanPrzed"), "1 | 1");
  EXPECT_EQ(wartosci(d2, "/Faktura/Fa/FaWiersz/P_8B"), "7.000 | 1.000 | 7.000 | 1.000");
  EXPECT_EQ(wartosci(d2, "/Faktura/Fa/FaWiersz/P_11"), "700.00 | 50.00 | 700.00 | 40.00");
  EXPECT_EQ(liscie(d2, "/Faktura/Fa/DaneFaKorygowanej"), "2026-02-10 | " + k.etykieta() + " | 1");
  // The invoice is not paid: lowering it leaves nothing to settle back.
  EXPECT_FALSE(d2.selectValue("/Faktura/Fa/Rozliczenie"));

  // A correction of a wrong number states the right one, and only then.
  naglowek(k1, {{"FAKTURA_K", Wartosc(std::string("FA 1/02/2026/P"))}});
  EXPECT_EQ(zapisana(k1).selectTextValue("/Faktura/Fa/NrFaKorygowany"), "FA 1/02/2026/P");
}

// The seller's address is kept with the company (FIRMA: ULICA, NRDOMU,
// MIEJSCOWOS, KOD): an invoice without it is not written, and the user is
// told which part is missing and where to give it.
TEST_P(TrescFaktury, BezAdresuSprzedawcy) {
  auto k = faktura({pozycja("Biurko", 22)});
  const std::string gdzie = ". Uzupełnij je w oknie Firma → Dane firmy… (w wierszu poleceń: ksiegowosc firma zmien POLE=wartość)";
  rokFirmy(2026, {{"ULICA", Wartosc("")}, {"NRDOMU", Wartosc("")}, {"MIEJSCOWOS", Wartosc("")}, {"KOD", Wartosc("")}});
  EXPECT_EQ(odmowa(k), "W danych firmy brakuje adresu sprzedawcy: ulica i numer domu (ULICA, NRDOMU), miejscowość (MIEJSCOWOS), kod "
                       "pocztowy (KOD)" + gdzie);
  // A village without streets: the house number is enough; the postal code is not.
  rokFirmy(2026, {{"NRDOMU", Wartosc("12")}, {"MIEJSCOWOS", Wartosc("Wólka")}});
  EXPECT_EQ(odmowa(k), "W danych firmy brakuje adresu sprzedawcy: kod pocztowy (KOD)" + gdzie);
  // Nothing goes to the system either (from a VAT payer, whose taxed rate may go).
  rokFirmy(2026, {{"VAT", true}});
  EXPECT_FALSE(WysylkaWefo::stworz(k));
  EXPECT_EQ(dialogi_.ostatni(), "Faktura " + k.etykieta() + " (" + k.etykieta() +
                                    ") nie zostanie wysłana do Wefo. W danych firmy brakuje adresu sprzedawcy: kod pocztowy (KOD)" + gdzie);
  rokFirmy(2026, {{"KOD", Wartosc("21-100")}});
  XmlDocument d = zapisana(k);
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/Adres/AdresL1"), "12/3");
  EXPECT_EQ(d.selectTextValue("/Faktura/Podmiot1/Adres/AdresL2"), "21-100 Wólka");
}

// An exempt supply without its legal basis is not written; sending asks for
// the basis and keeps it with the invoice.
TEST_P(TrescFaktury, PodstawaZwolnieniaPytanaPrzyWysylce) {
  auto k = faktura({pozycja("Biurko", 22), pozycja("Szkolenie", StawkiVAT::Zwolnione, "300.00")});
  EXPECT_EQ(odmowa(k), std::string(FA_VAT::kBrakPodstawyZwolnienia));
  // A VAT payer's: one outside VAT sends no taxed line at all.
  rokFirmy(2026, {{"VAT", true}});
  // Asked and left: still not sent, and why is said.
  st_.wPetli([this](Okno& o) {
    EXPECT_EQ(o.title(), "Podstawa zwolnienia z VAT");
    st_.nacisnij(st_.znajdz(o, "OK"));
    st_.nacisnij(st_.znajdz(o, "Anuluj"));
  });
  EXPECT_FALSE(WysylkaWefo::stworz(k));
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Podaj podstawę prawną zwolnienia, np. art. 43 ust. 1 pkt 37 ustawy o VAT.",
                                                         "Faktura " + k.etykieta() + " (" + k.etykieta() + ") nie zostanie wysłana do Wefo. " +
                                                             FA_VAT::kBrakPodstawyZwolnienia}));
  // Given: kept with the invoice, and written where its kind says.
  st_.wPetli([this](Okno& o) {
    st_.wpisz(st_.znajdz(o, "Podstawa zwolnienia"), "art. 132 ust. 1 lit. i dyrektywy 2006/112/WE");
    st_.wybierz(st_.znajdz(o, "Rodzaj podstawy"), "przepis dyrektywy 2006/112/WE");
    st_.nacisnij(st_.znajdz(o, "OK"));
  });
  auto fa = WysylkaWefo::stworz(k);
  ASSERT_TRUE(fa) << dialogi_.ostatni();
  EXPECT_EQ(fa->selectTextValue("/Faktura/Fa/Adnotacje/Zwolnienie/P_19B"), "art. 132 ust. 1 lit. i dyrektywy 2006/112/WE");
  EXPECT_EQ(FakturySprzedazy::wczytaj(k)->podstawaZwolnienia, "art. 132 ust. 1 lit. i dyrektywy 2006/112/WE");
  EXPECT_EQ(FakturySprzedazy::wczytaj(k)->rodzajPodstawyZwolnienia, 1);
  EXPECT_TRUE(st_.wszystkoWykonane());
  // An invoice with its basis asks nothing.
  EXPECT_TRUE(WysylkaWefo::stworz(k));
}

// A line whose rate no field of the sums holds (a transitional rate of
// another period) would leave the fields short of the total: refused.
TEST_P(TrescFaktury, SumyPolMuszaDacKwoteNaleznosci) {
  auto k = faktura({pozycja("Biurko", 22), pozycja("Stara stawka", 81)});
  const std::string m = odmowa(k);
  EXPECT_EQ(m.rfind("Suma kwot według stawek (pola P_13 i P_14: 123.00) nie jest równa kwocie należności ogółem (P_15: ", 0), 0u) << m;
}

// A foreign partner keeps its own tax identifier, typed without a prefix:
// its country gives it, and the invoice names it as that country's.
TEST_P(TrescFaktury, IdentyfikatorZagranicznegoKontrahenta) {
  auto zapisz = [](const char* skrot, const char* nip, const char* kraj) {
    Kontrahent k;
    k.nazwaSkr = skrot;
    k.nazwaPel = std::string(skrot) + " Ltd.";
    k.nip = nip;
    k.kraj = kraj;
    k.adres = "1 Main St";
    KartotekaKlientow::zapisz(k);
    return *KartotekaKlientow::znajdz(skrot);
  };
  const Kontrahent us = zapisz("NOWYJORK", "98-7654321", "Stany Zjednoczone");
  EXPECT_EQ(us.nipKod + "|" + us.nip, "US|987654321");
  XmlDocument d = zapisana(faktura({pozycja("Szafa", 0)}, TTEksport, "NOWYJORK"));
  EXPECT_EQ(liscie(d, "/Faktura/Podmiot2/DaneIdentyfikacyjne"), "US | 987654321 | NOWYJORK Ltd.");
  // VAT numbers write Greece as EL.
  const Kontrahent gr = zapisz("ATENY", "094014201", "Grecja");
  EXPECT_EQ(gr.nipKod, "EL");
  XmlDocument g = zapisana(faktura({pozycja("Szafa", 0)}, TTWdt, "ATENY"));
  EXPECT_EQ(liscie(g, "/Faktura/Podmiot2/DaneIdentyfikacyjne"), "EL | 094014201 | ATENY Ltd.");
  // A partner in Poland has a Polish NIP, checked as one.
  try {
    zapisz("KRAKOW", "123", "Polska");
    ADD_FAILURE() << "przyjęto";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), "Numer NIP musi mieć 10 cyfr, a podany ma 3.");
  }
}

// Paid by transfer, the invoice names the account to pay to: its own, else
// the company's default account for its currency, else the account of the
// company's data, a złoty account. Cash needs none. The split payment goes
// only by transfer: without any account the invoice is not sent.
TEST_P(TrescFaktury, RachunekSprzedawcyDoZaplatyPrzelewem) {
  const std::string firmy = "PL61109010140000071219812874", wlasny = "27114020040000300201355387", domyslny = "84101000712221472321000000";
  auto przelew = [](FakturaSprzedazy& f) { f.formaZaplaty = "przelew"; };
  auto rachunki = [&](const KluczDokumentu& k) { return wartosci(zapisana(k), "/Faktura/Fa/Platnosc/RachunekBankowy/NrRB"); };
  // No account anywhere: a transfer names none, the split payment is refused, saying why.
  EXPECT_EQ(rachunki(faktura({pozycja("Stal", 22)}, TTKrajowa, "ODBIORCA", przelew)), "");
  EXPECT_EQ(odmowa(faktura({pozycja("Stal", 22, "20000.00")}, TTMechanizmPodzielonejPlatnosci, "ODBIORCA", przelew)),
            "Faktura w mechanizmie podzielonej płatności nie ma rachunku bankowego, na który nabywca mógłby ją zapłacić: podaj rachunek na "
            "fakturze, w danych firmy albo jako domyślny rachunek bankowy");

  rokFirmy(2026, {{"RACHUNEK", Wartosc(firmy)}});
  struct Przypadek {
    const char* opis;
    int typ;
    std::function<void(FakturaSprzedazy&)> zmien;
    std::string rachunki;
  };
  const std::vector<Przypadek> p = {
      {"przelew: rachunek z danych firmy", TTKrajowa, przelew, firmy},
      {"przelew z rachunkiem faktury", TTKrajowa,
       [&](FakturaSprzedazy& f) {
         f.formaZaplaty = "przelew";
         f.konto = wlasny;
       },
       wlasny},
      {"gotówka", TTKrajowa, [](FakturaSprzedazy& f) { f.formaZaplaty = "gotówka"; }, ""},
      {"bez formy płatności", TTKrajowa, {}, ""},
      {"podzielona płatność bez formy", TTMechanizmPodzielonejPlatnosci, {}, firmy},
      {"przelew w euro: rachunek firmy jest złotowy", TTKrajowa,
       [](FakturaSprzedazy& f) {
         f.formaZaplaty = "przelew";
         f.waluta = "EUR";
         f.kurs = Liczba::z("4.2512");
       },
       ""},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    EXPECT_EQ(rachunki(faktura({pozycja("Stal", 22, "20000.00")}, c.typ, "ODBIORCA", c.zmien)), c.rachunki);
  }
  // The company's default account for the currency stands before the one of its data.
  wiersz("KONTAB", {{"KONTO", Wartosc(domyslny)}, {"BANK", Wartosc("Bank Testowy S.A.")}, {"DOMYSLNE", Wartosc(true)}});
  EXPECT_EQ(rachunki(faktura({pozycja("Stal", 22)}, TTKrajowa, "ODBIORCA", przelew)), domyslny);
}

// An invoice in a currency states the rate its tax in złoty was reckoned by
// (art. 106e ust. 11 ustawy o VAT) on each line, an advance invoice once for
// its payment; a złoty invoice states none.
TEST_P(TrescFaktury, KursWalutyFakturyWWalucie) {
  auto euro = [](FakturaSprzedazy& f) {
    f.waluta = "EUR";
    f.kurs = Liczba::z("4.2512");
  };
  XmlDocument e = zapisana(faktura({pozycja("Projekt", StawkiVAT::NiePodlega, "1000.00"), pozycja("Dojazd", StawkiVAT::NiePodlega, "50.00")},
                                   TTUslugiPozaKrajem, "DEKUPIEC", euro));
  EXPECT_EQ(wartosci(e, "/Faktura/Fa/FaWiersz/KursWaluty"), "4.2512 | 4.2512");
  EXPECT_EQ(dzieci(e, "/Faktura/Fa/FaWiersz", 1), "NrWierszaFa P_7 P_8A P_8B P_9A P_11 P_12 KursWaluty");
  EXPECT_FALSE(e.selectValue("/Faktura/Fa/KursWalutyZ"));
  XmlDocument z = zapisana(faktura({pozycja("Zaliczka", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [&](FakturaSprzedazy& f) {
    euro(f);
    f.klucz.symbol = "FZ";
    f.daneZamowienia = ZamowienieSprzedazy{.data = Data(2026, 2, 2), .pozycje = {pozycja("Biurko", 22, "3000.00")}};
  }));
  EXPECT_EQ(z.selectTextValue("/Faktura/Fa/KursWalutyZ"), "4.2512");
  EXPECT_EQ(dzieci(z, "/Faktura/Fa").rfind("KodWaluty P_1 P_2 P_13_1 P_14_1 P_14_1W P_15 KursWalutyZ Adnotacje", 0), 0u) << dzieci(z, "/Faktura/Fa");
  // A correction states the rate on the lines before it and after it.
  FakturaSprzedazy kor = FakturySprzedazy::korekta(faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", euro));
  kor.dataFaktury = Data(2026, 2, 12);
  kor.pozycje[0].cena = Liczba(900);
  EXPECT_EQ(wartosci(zapisana(FakturySprzedazy::zapisz(kor)), "/Faktura/Fa/FaWiersz/KursWaluty"), "4.2512 | 4.2512");
  XmlDocument pln = zapisana(faktura({pozycja("Biurko", 22, "1000.00")}));
  EXPECT_FALSE(pln.selectValue("/Faktura/Fa/FaWiersz/KursWaluty"));
}

// When a correction counts in the VAT records is the user's choice; without
// one, by its kind: a decrease of the tax base on the correction's date
// (art. 29a ust. 13 ustawy o VAT), an increase mending the invoice on the
// corrected invoice's (art. 29a ust. 17). The delivery dates decide nothing.
TEST_P(TrescFaktury, TypKorektyWybranyAlboWedlugRodzaju) {
  auto nowa = [&] {
    return faktura({pozycja("Biurko", 22, "1000.00")}, TTKrajowa, "ODBIORCA", [](FakturaSprzedazy& f) { f.dataDostawy = Data(2026, 2, 10); });
  };
  struct Przypadek {
    const char* opis;
    const char* cena;
    int typ;
    Data dostawa;
    const char* typKorekty;
  };
  const std::vector<Przypadek> p = {
      {"rabat", "900.00", 0, Data(2026, 2, 10), "2"},
      {"rabat z dostawą w innym dniu", "900.00", 0, Data(2026, 2, 5), "2"},
      {"podwyżka błędnej ceny", "1100.00", 0, Data(2026, 2, 20), "1"},
      {"rabat w dacie faktury pierwotnej", "900.00", 1, Data(2026, 2, 10), "1"},
      {"rabat w innej dacie", "900.00", 3, Data(2026, 2, 10), "3"},
      {"podwyżka w dacie korekty", "1100.00", 2, Data(2026, 2, 10), "2"},
  };
  for (const auto& c : p) {
    SCOPED_TRACE(c.opis);
    FakturaSprzedazy kor = FakturySprzedazy::korekta(nowa());
    kor.dataFaktury = Data(2026, 2, 20);
    kor.dataDostawy = c.dostawa;
    kor.pozycje[0].cena = Liczba::z(c.cena);
    kor.typKorekty = c.typ;
    auto kk = FakturySprzedazy::zapisz(kor);
    EXPECT_EQ(FakturySprzedazy::wczytaj(kk)->typKorekty, c.typ);
    EXPECT_EQ(zapisana(kk).selectTextValue("/Faktura/Fa/TypKorekty"), c.typKorekty);
  }
  FakturaSprzedazy zly = FakturySprzedazy::korekta(nowa());
  zly.dataFaktury = Data(2026, 2, 20);
  zly.typKorekty = 4;
  try {
    FakturySprzedazy::zapisz(zly);
    ADD_FAILURE() << "zapisano typ korekty 4";
  } catch (const BladWykonania& e) {
    EXPECT_EQ(e.pelnyOpis(), "Typ korekty może być 1, 2 albo 3 (0: według rodzaju korekty).");
  }
}

NA_MAGAZYNIE_SQL(TrescFaktury);
}  // namespace
