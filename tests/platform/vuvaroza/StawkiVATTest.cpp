/*
 * Checks Polish and foreign VAT rates, the VAT computed from net and gross amounts, and the record
 * fields that hold them. A slot code such as 22 or 7 stands for a position whose percentage
 * depends on the date and, for some sales, on the buyer's country; the same code also picks the
 * NETTO and VAT fields of a record. The tests call the methods directly first, and then by name
 * through the expression evaluator. The last test replaces the shared default field source and
 * puts the previous one back for the tests after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "support/FolderTymczasowy.h"
#include "platform/Runtime.h"
#include "platform/Vuvaroza.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
// The last day of the old rates and the first day of the new ones, so an error of one day in the
// switch shows up.
const Data k2010(2010, 12, 31), k2011(2011, 1, 1);

// One slot on one date with its expected results. The net and gross columns are separate inputs,
// so a row need not describe a single invoice.
struct Kwoty {
  int kod;
  Data data;
  const char* stawka;
  const char* opis;
  const char* netto;
  const char* vatOdNetto;
  const char* brutto;
  const char* vatOdBrutto;
};

TEST(StawkiVAT, KazdaStawkaPrzedIPoZmianie2011) {
  // Slot 22 means 22 % in 2010 and 23 % from 2011, while slots 81, 82 and 83 keep 22, 7 and 3 %
  // during 2011. Halves round away from zero on both sides: 0.10 at 5 % is 0.005 and gives 0.01,
  // and -0.50 at 23 % is -0.115 and gives -0.12. From gross, 100.00 at 22 % holds 100 * 22 / 122 =
  // 18.03.
  const Kwoty przypadki[] = {
      {22, k2010, "22", "22%", "100.00", "22.00", "100.00", "18.03"},
      {22, k2011, "23", "23%", "81.33", "18.71", "100.00", "18.70"},
      {22, k2011, "23", "23%", "-0.50", "-0.12", "-123.00", "-23.00"},
      {7, k2010, "7", "7%", "10.50", "0.74", "100.00", "6.54"},
      {7, k2011, "8", "8%", "0.07", "0.01", "108.00", "8.00"},
      {7, k2011, "8", "8%", "0.06", "0.00", "0.06", "0.00"},
      {12, k2010, "0", "0%", "100.00", "0.00", "100.00", "0.00"},
      {12, k2011, "5", "5%", "0.10", "0.01", "105.00", "5.00"},
      {3, k2010, "3", "3%", "50.00", "1.50", "103.00", "3.00"},
      {3, k2011, "4", "4%", "12.50", "0.50", "104.00", "4.00"},
      {81, Data(2011, 6, 30), "22", "22%", "-81.33", "-17.89", "122.00", "22.00"},
      {82, Data(2011, 6, 30), "7", "7%", "100.00", "7.00", "107.00", "7.00"},
      {83, Data(2011, 6, 30), "3", "3%", "100.00", "3.00", "103.00", "3.00"},
      {0, k2011, "0", "0%", "100.00", "0.00", "100.00", "0.00"},
      {-1, k2011, "-1", "zw.", "100.00", "0.00", "100.00", "0.00"},
      {-2, k2011, "-2", "np.", "100.00", "0.00", "100.00", "0.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::to_string(p.kod) + " " + p.data.dtoc() + " " + p.netto);
    EXPECT_EQ(StawkiVAT::wartosc(p.kod, p.data), L(p.stawka));
    EXPECT_EQ(StawkiVAT::opis(p.kod, p.data), p.opis);
    // Comparing the text also fixes the two decimal places, so a zero must come out as 0.00.
    EXPECT_EQ(StawkiVAT::vatOdNetto(L(p.netto), p.kod, p.data).tekst(), p.vatOdNetto);
    EXPECT_EQ(StawkiVAT::vatOdBrutto(L(p.brutto), p.kod, p.data).tekst(), p.vatOdBrutto);
  }
  EXPECT_EQ(StawkiVAT::wartoscVAT(22, k2011), L("0.23"));
  EXPECT_EQ(StawkiVAT::wartoscVAT(7, k2010), L("0.07"));
  // The exempt code -1 is a marker and not a percentage, so its fraction is 0 and not -0.01.
  EXPECT_EQ(StawkiVAT::wartoscVAT(-1, k2011), L("0"));
  EXPECT_EQ(StawkiVAT::wartoscBrutto(22, k2010), L("1.22"));
  EXPECT_EQ(StawkiVAT::wartoscBrutto(12, k2011), L("1.05"));
  // Gross divided by the multiplier gives back the net.
  EXPECT_EQ(Zaokraglij(L("123.00") / StawkiVAT::wartoscBrutto(22, k2011), 2), L("100.00"));
}

// VAT from net and net from gross at a rate in percent, as every door works
// them: the VAT is rounded once, half a grosz up (ustawa o VAT, art. 106e
// ust. 11), and the net is what the gross leaves, so that the two add up. At
// 20 % a gross of 0,03 holds 0,005 of VAT: 0,01, net 0,02 (the net rounded
// first would give 0,03 and no VAT).
TEST(StawkiVAT, VatZNettoINettoZBrutto) {
  // In the second row the net and gross are unrelated: 0.02 at 23 % is 0.0046 and rounds to 0.00,
  // but a gross of 0.03 holds 0.0056, which rounds to 0.01 and leaves 0.02 net. A rate of -1
  // carries no VAT, like 0.
  const struct {
    const char *stawka, *netto, *vatZNetto, *brutto, *vatZBrutto, *nettoZBrutto;
  } przypadki[] = {
      {"23", "100.00", "23.00", "123.00", "23.00", "100.00"},
      {"23", "0.02", "0.00", "0.03", "0.01", "0.02"},
      {"23", "-10.10", "-2.32", "-12.42", "-2.32", "-10.10"},
      {"20", "0.025", "0.01", "0.03", "0.01", "0.02"},
      {"8", "12.34", "0.99", "13.33", "0.99", "12.34"},
      {"5.5", "100.00", "5.50", "105.50", "5.50", "100.00"},
      {"0", "100.00", "0.00", "100.00", "0.00", "100.00"},
      {"-1", "100.00", "0.00", "100.00", "0.00", "100.00"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.stawka) + "% " + p.netto + " / " + p.brutto);
    EXPECT_EQ(StawkiVAT::vatZNetto(L(p.netto), L(p.stawka)).tekst(), p.vatZNetto);
    EXPECT_EQ(StawkiVAT::vatZBrutto(L(p.brutto), L(p.stawka)).tekst(), p.vatZBrutto);
    EXPECT_EQ(StawkiVAT::nettoZBrutto(L(p.brutto), L(p.stawka)).tekst(), p.nettoZBrutto);
  }
}

TEST(StawkiVAT, OkresPrzejsciowyIPolaSlotow) {
  EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(k2010));
  EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(k2011));
  EXPECT_TRUE(StawkiVAT::okresPrzejsciowy(Data(2011, 12, 31)));
  EXPECT_FALSE(StawkiVAT::okresPrzejsciowy(Data(2012, 1, 1)));
  // The flag adds four rates on a date in 2011 but none in 2024, when the transition period is
  // over.
  EXPECT_EQ(StawkiVAT::stawkiKrajowe(Data(2011, 5, 5), true).size(), 8u);
  EXPECT_EQ(StawkiVAT::stawkiKrajowe(Data(2011, 5, 5), false).size(), 4u);
  EXPECT_EQ(StawkiVAT::stawkiKrajowe(Data(2024, 5, 5), true).size(), 4u);

  // Slots 0, -1 and -2 have a net field but no VAT field, and the unknown code 5 gives two empty
  // names. One-digit rate slots are padded, as in NETTO07, but zero is plain NETTO0.
  const std::tuple<int, const char*, const char*> pola[] = {
      {22, "NETTO22", "VAT22"}, {12, "NETTO12", "VAT12"}, {7, "NETTO07", "VAT07"}, {3, "NETTO03", "VAT03"},
      {84, "NETTO84", "VAT84"}, {0, "NETTO0", ""},        {-1, "NETTOZWOL", ""},   {-2, "NETTO_NP", ""},
      {-99, "BEZODL", "VAT_BEZODL"}, {5, "", ""}};
  for (const auto& [kod, netto, vat] : pola) {
    EXPECT_EQ(StawkiVAT::poleNetto(kod), netto) << kod;
    EXPECT_EQ(StawkiVAT::poleVat(kod), vat) << kod;
  }
}

TEST(StawkiVAT, SlotStawkiWBazieDanych) {
  const Data d2024(2024, 6, 1), d2011(2011, 6, 1);
  // A rate on a date with the slot it should land in; an empty kod means that no slot holds it.
  // With stawkiKraju set, the country's rates take slots 22, 7, 12 and 3 in list order, so the
  // French 5.5, third of 20, 10, 5.5 and 2.1, lands in 12. Without the flag the country is
  // ignored, and a German 19 finds no slot.
  struct P {
    const char* stawka;
    Data data;
    const char* kraj;
    bool stawkiKraju;
    std::optional<int> kod;
  } przypadki[] = {
      {"23", d2024, "", false, 22}, {"8", d2024, "", false, 7},   {"5", d2024, "", false, 12},
      {"4", d2024, "", false, 3},   {"22", d2024, "", false, {}}, {"22", d2011, "", false, 81},
      {"7", d2011, "", false, 82},  {"0", d2024, "", false, 0},   {"-1", d2024, "", false, -1},
      {"19", d2024, "DE", true, 22}, {"7", d2024, "DE", true, 7}, {"5.5", d2024, "FR", true, 12},
      {"2.1", d2024, "FR", true, 3}, {"16", d2024, "DE", true, {}}, {"19", d2024, "DE", false, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(std::string(p.stawka) + " " + p.kraj);
    EXPECT_EQ(StawkiVAT::stawkaWBazieDanych(L(p.stawka), p.data, p.kraj, p.stawkiKraju), p.kod);
  }
  // The rate is turned into a slot and the slot into a field name. An empty name can mean that the
  // slot has no VAT field, as for 0, or that the rate has no slot, as for 17.
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(L("23"), d2024), "NETTO22");
  EXPECT_EQ(StawkiVAT::FieldVatNazwa(L("8"), d2024), "VAT07");
  EXPECT_EQ(StawkiVAT::FieldVatNazwa(L("0"), d2024), "");
  EXPECT_EQ(StawkiVAT::FieldNettoNazwa(L("17"), d2024), "");

  EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(L("100.00"), L("23.00"), d2024), L("23"));
  // Exact VAT on 1000.00 at 8 % is 80.00, so three grosze of difference are still accepted, while
  // 15.00 on 100.00 fits no rate.
  EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(L("1000.00"), L("80.03"), d2024), L("8"));  // line rounding
  EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(L("100.00"), L("0"), d2024), L("0"));
  EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(L("100.00"), L("15.00"), d2024), std::nullopt);
  // With a net of zero there is no ratio to match against a rate, so the answer is empty.
  EXPECT_EQ(StawkiVAT::naPodstawieNettoIBrutto(L("0"), L("1.00"), d2024), std::nullopt);
}

std::vector<std::string> teksty(const std::vector<Liczba>& l) {
  std::vector<std::string> w;
  for (const auto& x : l) w.push_back(x.tekst());
  return w;
}
using V = std::vector<std::string>;

TEST(StawkiVAT, StawkiInnychPanstwZPlikuDanych) {
  const Data d2024(2024, 6, 1);
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("DE", d2024)), (V{"19", "7"}));
  // The country may be given as a code or a Polish name, in either case and with spaces around it.
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju(" de ", d2024)), (V{"19", "7"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("Niemcy", d2024)), (V{"19", "7"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("węgry", d2024)), (V{"27", "18", "5"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("EL", d2024)), (V{"24", "13", "6"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("FR", d2024)), (V{"20", "10", "5.5", "2.1"}));
  // A change of rates on its effective day.
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("EE", Data(2025, 6, 30))), (V{"22", "13", "9"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("EE", Data(2025, 7, 1))), (V{"24", "13", "9"}));
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("PL", d2024)), (V{"23", "8", "5", "4"}));
  // An unknown or empty country gives an empty list, not an error, and so does a date for which
  // the table holds no rates, as for DE in 2019.
  EXPECT_TRUE(StawkiVAT::dlaKraju("US", d2024).empty());
  EXPECT_TRUE(StawkiVAT::dlaKraju("", d2024).empty());
  EXPECT_TRUE(StawkiVAT::dlaKraju("DE", Data(2019, 1, 1)).empty());
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("DE", Data(2020, 12, 31))), (V{"16", "5"}));
}

TEST(StawkiVAT, UszkodzonyPlikStawekUEDajeJasnyBlad) {
  FolderTymczasowy f;
  // The comment line counts as a row, so the French entry with month 13 is on row 3, the number
  // the message must carry.
  std::ofstream(f / "ue.csv") << "# test\nDE;Niemcy;2021-01-01;19;7\nFR;Francja;2021-13-01;20\n";
  try {
    StawkiVAT::wczytajStawkiUE(f / "ue.csv");
    // Reached only when the read does not throw; without it a silent success would pass the test.
    FAIL() << "brak błędu";
  } catch (const BladWykonania& e) {
    EXPECT_STREQ(e.what(), "Błąd w pliku stawek VAT państw UE ue.csv, wiersz 3: niepoprawna data „2021-13-01”");
  }
  std::ofstream(f / "ue2.csv") << "DE;Niemcy;2021-01-01;19;siedem\n";
  // A rate that is not a number must stop the read just as a bad date does.
  EXPECT_THROW(StawkiVAT::wczytajStawkiUE(f / "ue2.csv"), BladWykonania);
  // A failed read leaves the table as it was.
  EXPECT_EQ(teksty(StawkiVAT::dlaKraju("DE", Data(2024, 1, 1))), (V{"19", "7"}));
}

// One record held in a map, as a work area would give it.
class Rekord : public ZrodloPol {
 public:
  explicit Rekord(std::map<std::string, Wartosc> p) {
    // The map iterates in name order, so field indexes follow the alphabet and not the order
    // written in the test. Both vectors are filled together and keep the same length, which lets
    // one index serve both.
    for (auto& [n, w] : p) {
      nazwy_.push_back(n);
      wartosci_.push_back(w);
    }
  }
  int indeksPola(std::string_view n) override {
    for (size_t i = 0; i < nazwy_.size(); ++i)
      if (RownyBezWielkosci(nazwy_[i], n)) return static_cast<int>(i);
    // The answer for a field the record lacks; callers must test for it, because pole and
    // ustawePole do not check the index.
    return -1;
  }
  Wartosc pole(int i) override { return wartosci_[static_cast<size_t>(i)]; }
  void ustawPole(int i, const Wartosc& w) override { wartosci_[static_cast<size_t>(i)] = w; }

 private:
  std::vector<std::string> nazwy_;
  std::vector<Wartosc> wartosci_;
};

TEST(StawkiVAT, SumyRekordu) {
  // NETTO81 is present but NIL, and there is no VAT12 field, so the checks below can tell an empty
  // value from a missing field.
  Rekord r({{"NETTO22", L("100.00")}, {"VAT22", L("23.00")}, {"NETTO07", L("50.00")}, {"VAT07", L("4.00")},
            {"NETTO0", L("10.00")},   {"NETTOZWOL", L("20.00")}, {"NETTO_NP", L("30.00")}, {"BEZODL", L("12.30")},
            {"VAT_BEZODL", L("2.30")}, {"NETTO81", Wartosc()}, {"KURS_EUR", L("4.00")}, {"WALUTA", "PLN"}});
  // All six filled net fields count: 100 + 50 + 10 + 20 + 30 + 12.30.
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(r), L("222.30"));
  // Only 23.00 and 4.00 are added; the 2.30 in VAT_BEZODL stays out, although BEZODL is part of
  // the net total.
  EXPECT_EQ(StawkiVAT::FieldTotalVat(r), L("27.00"));
  EXPECT_EQ(StawkiVAT::FieldTotalBrutto(r), L("249.30"));
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(r, {.bezNiePodlega = true}), L("192.30"));
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(r, {.bezNiePodlega = true, .bezZwolnionych = true}), L("172.30"));
  // The exact quotient is 55.575, so this also checks the rounding of a half.
  EXPECT_EQ(StawkiVAT::FieldTotalNetto(r, {.wEuro = true}), L("55.58"));  // 222.30 / 4

  EXPECT_EQ(StawkiVAT::FieldNettoSBD(r, 22), L("100.00"));
  EXPECT_EQ(StawkiVAT::FieldNettoSBD(r, 81), L("0"));          // NIL reads as 0
  EXPECT_EQ(StawkiVAT::FieldVATSBD(r, 12), std::nullopt);      // no such field
  // With an amount as the last argument the call writes the field, so the VAT total below becomes
  // 23.00 + 5.00.
  StawkiVAT::FieldVATSBD(r, 7, L("5.00"));
  StawkiVAT::FieldVATSBD(r, 12, L("1.00"));                    // no field: nothing written
  EXPECT_EQ(StawkiVAT::FieldTotalVat(r), L("28.00"));
}

TEST(StawkiVAT, WywolaniaPoNazwie) {
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartosc(22, STOD('20110101'))").liczba(), L("23"));
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartoscVAT(7, STOD('20101231'))").liczba(), L("0.07"));
  EXPECT_EQ(ObliczTekst("StawkiVAT():opis(12, STOD('20240101'))").tekst(), "5%");
  EXPECT_TRUE(ObliczTekst("StawkiVAT():okresPrzejsciowy(STOD('20110301'))").logiczna());
  EXPECT_EQ(ObliczTekst("LEN(StawkiVAT():dlaKraju('IT', STOD('20240101')))").liczba(), L("4"));
  EXPECT_TRUE(ObliczTekst("StawkiVAT():stawkaWBazieDanych(22, STOD('20240101'))").nil());
  EXPECT_EQ(ObliczTekst("StawkiVAT():stawkaWBazieDanych(8, STOD('20240101'))").liczba(), L("7"));
  EXPECT_EQ(ObliczTekst("LEN(StawkiVAT():WszystkieStawki())").liczba(), L("11"));

  // A transaction taxed at the buyer state's rates, once the types say which those are.
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartosc(7, STOD('20240101'), NIL, NIL, .T., 'DE')").liczba(), L("7"));
  // Slot 22 is the first rate of the buyer's country, here 20 for France, found by its Polish
  // name.
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartosc(22, STOD('20240101'), NIL, NIL, .T., 'Francja')").liczba(), L("20"));
  // Germany has only two rates, so its third slot gives 0; a country with no rates at all, like US
  // in the next check, falls back to the Polish 5.
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartosc(12, STOD('20240101'), NIL, NIL, .T., 'DE')").liczba(), L("0"));
  EXPECT_EQ(ObliczTekst("StawkiVAT():wartosc(12, STOD('20240101'), NIL, NIL, .T., 'US')").liczba(), L("5"));
  EXPECT_TRUE(ObliczTekst("StawkiVAT():stawkaWBazieDanych(19, STOD('20240101'), NIL, NIL, 42, 'DE')").nil());
  // Distance sales in the one-stop shops (types 11 and 12) are taxed at the
  // buyer state's rates; an export is not.
  EXPECT_EQ(ObliczTekst("StawkiVAT():stawkaWBazieDanych(19, STOD('20240101'), NIL, NIL, 11, 'DE')").liczba(), L("22"));
  EXPECT_EQ(ObliczTekst("StawkiVAT():stawkaWBazieDanych(19, STOD('20240101'), NIL, NIL, 12, 'DE')").liczba(), L("22"));
  EXPECT_TRUE(ObliczTekst("StawkiVAT():stawkaWBazieDanych(19, STOD('20240101'), NIL, NIL, 1, 'DE')").nil());

  // The record totals read the selected work area.
  Rekord r({{"NETTO22", L("10.00")}, {"VAT22", L("2.30")}, {"NETTO_NP", L("1.00")}});
  // The lambda holds r by reference, so this source must be replaced before r goes out of scope.
  // The previous source is kept to be restored at the end.
  auto poprzednie = UstawDomyslneZrodloPol([&r] { return static_cast<ZrodloPol*>(&r); });
  EXPECT_EQ(ObliczTekst("StawkiVAT():FieldTotalBrutto()").liczba(), L("13.30"));
  // The 1.00 in NETTO_NP is left out, which leaves only the 10.00 of NETTO22.
  EXPECT_EQ(ObliczTekst("StawkiVAT():FieldTotalNetto(.T., .T., .F.)").liczba(), L("10.00"));
  // The third argument writes the field, and the call returns the new amount.
  EXPECT_EQ(ObliczTekst("StawkiVAT():FieldNettoSBD(22, STOD('20240101'), 7.50)").liczba(), L("7.50"));
  EXPECT_TRUE(ObliczTekst("StawkiVAT():FieldVATSBD(12, STOD('20240101'))").nil());
  // A source that returns null stands for no selected work area, where a total must raise an error
  // instead of reading as zero.
  UstawDomyslneZrodloPol([] { return static_cast<ZrodloPol*>(nullptr); });
  EXPECT_THROW(ObliczTekst("StawkiVAT():FieldTotalVat()"), BladWykonania);
  // Later tests read the data layer's work areas again.
  UstawDomyslneZrodloPol(std::move(poprzednie));
}
}  // namespace
