// The bad-debt relief's rules without a company.
#include <gtest/gtest.h>

#include <optional>

#include "ksiegi/registers/UlgaNaZleDlugi.h"
#include "ksiegi/registers/UlgaNaZleDlugiTermin.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

// A lump-sum relief entry shared out among the partners by their shares of
// the booking month (ustawa o zryczałtowanym podatku dochodowym, art. 8
// ust. 2), rate by rate, each part to ten places: 60 % and 40 % of 1000 are
// 600 and 400; 12,3456789 % of 0,07 is 0,00864197523, so 0,0086419752, and
// 87,6543211 % of it 0,06135802477, so 0,0613580248; shares adding up to
// 99,99 % leave 0,000001 of 0,01 unallotted; one partner counted takes their
// share alone.
TEST(PrzydzialUlgiRyczaltu, CzesciWspolnikowZTablicy) {
  struct Przypadek {
    const char* opis;
    std::vector<const char*> wartosci, udzialy, stawki;
    const char* razem;
  };
  const Przypadek przypadki[] = {
      {"dwaj wspólnicy", {"1000.00", "0", "0"}, {"60", "40"}, {"1000", "0", "0"}, "1000"},
      {"dziesięć miejsc", {"0", "0.07"}, {"12.3456789", "87.6543211"}, {"0", "0.0700000000"}, "0.07"},
      {"udziały poniżej całości", {"0.01"}, {"33.33", "33.33", "33.33"}, {"0.009999"}, "0.009999"},
      {"jeden wspólnik z dwóch stawek", {"1000.00", "0", "250.50"}, {"40"}, {"400", "0", "100.20"}, "500.20"},
      {"korekta na minus", {"-1230.00"}, {"50", "50"}, {"-1230"}, "-1230"},
      {"bez wspólników", {"100.00", "23.00"}, {}, {"0", "0"}, "0"},
  };
  auto liczby = [](const std::vector<const char*>& t) {
    std::vector<Liczba> w;
    for (const char* x : t) w.push_back(L(x));
    return w;
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    const PrzydzialUlgiRyczaltu w = przydzialUlgiRyczaltu(liczby(p.wartosci), liczby(p.udzialy));
    EXPECT_EQ(w.stawki, liczby(p.stawki));
    EXPECT_EQ(w.razem, L(p.razem));
  }
}

// A debt is deemed unrecoverable when not paid within 90 days from the day its
// due date passed (art. 89a ust. 1a ustawy o VAT): the days run from the day
// after it, so a debt due on 10.01.2024 has its 90th day on 09.04.2024 (21
// days of January, 29 of February, 31 of March, 9 of April). The correction
// goes to the settlement for the period of that day, not an earlier one, and
// in it from that day on (art. 89a ust. 3). The creditor's relief lapses 3
// years from the end of the invoice's year in VAT (art. 89a ust. 2 pkt 5),
// 2 in income tax (art. 26i ustawy o PIT); the debtor's does not.
TEST(TerminUlgiNaZleDlugi, DziewiecdziesiatyDzienOkresIPrzedawnienie) {
  using O = OdmowaUlgiNaZleDlugi;
  struct Przypadek {
    const char* opis;
    WnioskowanaUlgaNaZleDlugi w;
    O odmowa;
    Data pierwszyDzien, koniec;
  };
  const Data t(2024, 1, 10), p(2024, 4, 9);
  const Przypadek przypadki[] = {
      {"bez terminu płatności", {.rokOkresu = 2024, .miesiacOkresu = 4, .korekta = Data(2024, 4, 30)}, O::BezTerminu, Data(), Data()},
      {"miesiąc przed 90. dniem", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 3, .korekta = Data(2024, 3, 31)}, O::ZaWczesnyOkres, p,
       Data()},
      {"miesiąc 90. dnia, dzień przed nim", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4, .korekta = Data(2024, 4, 8)},
       O::ZaWczesnyDzien, p, Data()},
      {"90. dzień", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4, .korekta = p}, O::Brak, p, Data()},
      {"sam okres 90. dnia", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 4}, O::Brak, p, Data()},
      {"sam okres przed nim", {.termin = t, .rokOkresu = 2024, .miesiacOkresu = 3}, O::ZaWczesnyOkres, p, Data()},
      {"przez koniec roku", {.termin = Data(2024, 11, 15), .rokOkresu = 2025, .miesiacOkresu = 1}, O::ZaWczesnyOkres, Data(2025, 2, 13),
       Data()},
      {"w roku przestępnym 29 lutego", {.termin = Data(2023, 12, 1), .rokOkresu = 2024, .miesiacOkresu = 2, .korekta = Data(2024, 2, 29)},
       O::Brak, Data(2024, 2, 29), Data()},
      {"VAT: ostatni dzień trzech lat",
       {.termin = Data(2021, 5, 19), .rokOkresu = 2024, .miesiacOkresu = 12, .korekta = Data(2024, 12, 31), .wystawienie = Data(2021, 5, 5),
        .lataPrzedawnienia = 3},
       O::Brak, Data(2021, 8, 17), Data(2024, 12, 31)},
      {"VAT: po trzech latach",
       {.termin = Data(2021, 5, 19), .rokOkresu = 2025, .miesiacOkresu = 1, .korekta = Data(2025, 1, 2), .wystawienie = Data(2021, 5, 5),
        .lataPrzedawnienia = 3},
       O::Przedawniona, Data(2021, 8, 17), Data(2024, 12, 31)},
      {"PIT: po dwóch latach",
       {.termin = Data(2022, 6, 15), .rokOkresu = 2025, .miesiacOkresu = 1, .korekta = Data(2025, 1, 10), .wystawienie = Data(2022, 6, 1),
        .lataPrzedawnienia = 2},
       O::Przedawniona, Data(2022, 9, 13), Data(2024, 12, 31)},
      {"dłużnik: bez przedawnienia",
       {.termin = Data(2022, 6, 15), .rokOkresu = 2030, .miesiacOkresu = 1, .korekta = Data(2030, 1, 10), .wystawienie = Data(2022, 6, 1)},
       O::Brak, Data(2022, 9, 13), Data()},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const TerminUlgiNaZleDlugi r = terminUlgiNaZleDlugi(c.w);
    EXPECT_EQ(r.odmowa, c.odmowa);
    EXPECT_EQ(r.dozwolona(), c.odmowa == O::Brak);
    EXPECT_EQ(r.pierwszyDzien, c.pierwszyDzien);
    EXPECT_EQ(r.koniec, c.koniec);
  }
  EXPECT_EQ(pierwszaDataUlgiNaZleDlugi(t), p);
  EXPECT_EQ(pierwszaDataUlgiNaZleDlugi(Data()), Data());
}

// Whom the supply was made to. VAT (art. 89a ust. 2 pkt 1 ustawy o VAT): to
// a taxpayer (art. 15), so a consumer's debt gives no relief; before 1
// October 2021 the buyer had to be registered as an active VAT payer, a
// condition the act dropped then (Dz.U. 2021 poz. 1626). Income tax (art.
// 26i ust. 1 ustawy o PIT): a debt of a trade transaction, between
// entrepreneurs, so again no consumer's; the VAT registration does not count.
TEST(NabywcaUlgiNaZleDlugi, PodatnikCzynnyIKonsument) {
  using O = OdmowaNabywcyZlegoDlugu;
  using P = PodatekUlgiNaZleDlugi;
  const NabywcaZlegoDlugu czynny{true, true}, zwolniony{true, false}, konsument{false, false};
  struct Przypadek {
    const char* opis;
    NabywcaZlegoDlugu n;
    P podatek;
    Data korekta;
    O odmowa;
  } przypadki[] = {
      {"VAT, czynny podatnik", czynny, P::Vat, Data(2026, 5, 4), O::Brak},
      {"VAT, konsument", konsument, P::Vat, Data(2026, 5, 4), O::NiePodatnik},
      {"VAT, podatnik zwolniony od 1.10.2021", zwolniony, P::Vat, Data(2021, 10, 1), O::Brak},
      {"VAT, podatnik zwolniony do 30.09.2021", zwolniony, P::Vat, Data(2021, 9, 30), O::NieCzynnyVat},
      {"VAT, konsument do 30.09.2021", konsument, P::Vat, Data(2021, 9, 30), O::NiePodatnik},
      {"PIT, konsument", konsument, P::Dochodowy, Data(2026, 5, 4), O::NiePodatnik},
      {"PIT, podatnik zwolniony z VAT", zwolniony, P::Dochodowy, Data(2021, 3, 1), O::Brak},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    EXPECT_EQ(nabywcaUlgiNaZleDlugi(c.n, c.podatek, c.korekta), c.odmowa);
  }
}

// The buyer is the sale document's: its tax number decides whether the
// supply was made to a taxpayer, whatever the card says after an edit; the
// VAT registration the document does not keep comes of a card of the same
// tax number only. A document holding none of the buyer's data (made before
// documents kept it) has the card alone.
TEST(NabywcaUlgiNaZleDlugi, ZDanychDokumentu) {
  struct Przypadek {
    const char* opis;
    NabywcaNaDokumencie dokument;
    std::optional<NabywcaNaKarcie> karta;
    NabywcaZlegoDlugu nabywca;
  } przypadki[] = {
      {"konsument, karta bez NIP", {true, ""}, NabywcaNaKarcie{"", false}, {false, false}},
      {"konsument, NIP dopisany później na karcie", {true, ""}, NabywcaNaKarcie{"5260250274", false}, {false, false}},
      {"podatnik, NIP usunięty później z karty", {true, "526-025-02-74"}, NabywcaNaKarcie{"", false}, {true, true}},
      {"podatnik, karta skasowana", {true, "5260250274"}, std::nullopt, {true, true}},
      {"niezarejestrowany czynny, ten sam NIP na karcie", {true, "526-025-02-74"}, NabywcaNaKarcie{"5260250274", true}, {true, false}},
      {"karta z innym NIP oznaczona jako nieczynny", {true, "5260250274"}, NabywcaNaKarcie{"1132853869", true}, {true, true}},
      {"dokument bez danych nabywcy: karta z NIP", {false, ""}, NabywcaNaKarcie{"5260250274", false}, {true, true}},
      {"dokument bez danych nabywcy: karta bez NIP", {false, ""}, NabywcaNaKarcie{"", false}, {false, false}},
      {"dokument bez danych nabywcy, bez karty", {false, ""}, std::nullopt, {false, false}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    const NabywcaZlegoDlugu n = nabywcaZlegoDluguDokumentu(c.dokument, c.karta ? &*c.karta : nullptr);
    EXPECT_EQ(n.podatnik, c.nabywca.podatnik);
    EXPECT_EQ(n.czynnyVat, c.nabywca.czynnyVat);
  }
}

// Which journal entries make rows of the relief registers. The book's
// register holds the income-tax reliefs of revenue and costs (ustawa o PIT,
// art. 26i), the lump sum's those of recorded revenue (ustawa o
// zryczałtowanym podatku dochodowym, art. 11 ust. 1a), each booked within
// the range and not before the company came back to the book during the
// year (the book is kept from that day only). An invoice issued to a receipt
// from 1 October 2020 stays out (ustawa o VAT, art. 106b ust. 5: the receipt
// already counted the sale) unless the company keeps those in. The lump
// sum's row goes under the position of its rate among the company's rates
// (8,5 % coded 85 the second of 120, 85, 30); a code of no such rate makes none.
TEST(WierszeUlgiNaZleDlugi, KtoreWpisyIPodJakaStawka) {
  struct Przypadek {
    const char* opis;
    WpisUlgi w;
    ZakresUlgi z;
    bool wKsiedze;
    int pozycja;
  };
  const Data maj(2024, 5, 20), od(2024, 5, 1), doDnia(2024, 5, 31);
  const ZakresUlgi maja{od, doDnia};
  const WpisUlgi ksiegi{.ksiega = 7, .ulgaKsiegi = true, .nrEwid = 2, .data = maj, .dataKsiegowania = maj};
  const WpisUlgi ryczaltu{.ksiega = 85, .ulgaRyczaltu = true, .nrEwid = 2, .data = maj, .dataKsiegowania = maj};
  auto z = [&](auto zmien) {
    ZakresUlgi r = maja;
    zmien(r);
    return r;
  };
  auto ks = [&](auto zmien) {
    WpisUlgi r = ksiegi;
    zmien(r);
    return r;
  };
  auto ry = [&](auto zmien) {
    WpisUlgi r = ryczaltu;
    zmien(r);
    return r;
  };
  const Przypadek przypadki[] = {
      {"ulga w księdze", ksiegi, maja, true, 0},
      {"wpis bez ulgi", ks([](WpisUlgi& w) { w.ulgaKsiegi = false; }), maja, false, 0},
      {"ulga w ryczałcie", ryczaltu, maja, false, 2},
      {"ewidencja wybrana", ksiegi, z([](ZakresUlgi& r) { r.ewidencja = 2; }), true, 0},
      {"inna ewidencja", ksiegi, z([](ZakresUlgi& r) { r.ewidencja = 3; }), false, 0},
      {"ryczałt z innej ewidencji", ryczaltu, z([](ZakresUlgi& r) { r.ewidencja = 3; }), false, 0},
      {"stawka spoza listy", ry([](WpisUlgi& w) { w.ksiega = 150; }), maja, false, 0},
      {"faktura do paragonu od 1.10.2020", ks([](WpisUlgi& w) { w.oznVat = "FP"; }), maja, false, 0},
      {"faktura do paragonu zatrzymana", ks([](WpisUlgi& w) { w.oznVat = "FP"; }), z([](ZakresUlgi& r) { r.fakturyDoParagonow = true; }), true,
       0},
      {"faktura do paragonu sprzed 1.10.2020",
       ks([](WpisUlgi& w) {
         w.oznVat = "FP";
         w.data = Data(2020, 9, 30);
       }),
       maja, true, 0},
      {"pierwszy dzień zakresu", ks([&](WpisUlgi& w) { w.dataKsiegowania = od; }), maja, true, 0},
      {"dzień przed zakresem", ks([&](WpisUlgi& w) { w.dataKsiegowania = od - 1; }), maja, false, 0},
      {"dzień po zakresie", ry([&](WpisUlgi& w) { w.dataKsiegowania = doDnia + 1; }), maja, false, 0},
      {"bez daty księgowania", ks([](WpisUlgi& w) { w.dataKsiegowania = Data(); }), maja, false, 0},
      {"przed powrotem na księgę", ksiegi, z([](ZakresUlgi& r) { r.dataPowrotu = Data(2024, 5, 21); }), false, 0},
      {"w dniu powrotu na księgę", ksiegi, z([&](ZakresUlgi& r) { r.dataPowrotu = maj; }), true, 0},
      {"ryczałt przed powrotem na księgę", ryczaltu, z([](ZakresUlgi& r) { r.dataPowrotu = Data(2024, 5, 21); }), false, 0},
  };
  const std::vector<int> kody = {120, 85, 30};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    EXPECT_EQ(wierszUlgiWKsiedze(c.w, c.z), c.wKsiedze);
    EXPECT_EQ(pozycjaUlgiWRyczalcie(c.w, c.z, kody), c.pozycja);
  }
}

// The partners the lump-sum relief is shared among: all of them, or the
// one asked for, each with their share of the booking month.
TEST(PrzydzialUlgiRyczaltu, UdzialyWspolnikowMiesiaca) {
  WspolnikEwidencji a, b;
  a.rekord = 3;
  b.rekord = 7;
  for (size_t m = 0; m < 12; ++m) {
    a.udzialy[m] = Liczba(static_cast<int>(m) + 1);
    b.udzialy[m] = Liczba(100 - static_cast<int>(m) - 1);
  }
  const std::vector<WspolnikEwidencji> w{a, b};
  struct Przypadek {
    const char* opis;
    long wspolnik;
    int miesiac;
    std::vector<Liczba> udzialy;
  };
  const Przypadek przypadki[] = {
      {"wszyscy w marcu", 0, 3, {Liczba(3), Liczba(97)}},
      {"jeden w grudniu", 7, 12, {Liczba(88)}},
      {"wspólnika nie ma", 5, 3, {}},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.opis);
    EXPECT_EQ(udzialyWspolnikowUlgi(w, c.wspolnik, c.miesiac), c.udzialy);
  }
}

}  // namespace
