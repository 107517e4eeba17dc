// Completing a staged row's dates, the translations of payment forms and
// partner kinds, and the amounts per VAT rate from an INI section or from a
// document's VAT summary.
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/kartoteki/Kartoteki.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

// The tests drive one PlanImportowania without its window. A row goes through recAppend, fieldPut,
// the completing step under test and recUnlock, and its fields are read with FieldGet while it is
// still the current row.
class Uzupelnianie : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"PKPIR", Wartosc(true)}});
    plan_ = std::make_unique<PlanImportowania>();
    // A fatal failure here makes gtest skip the test body, so no test runs on a plan whose tables
    // did not open; TearDown still runs.
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    // The plan holds tables of the test company open, so it has to go before the base fixture's
    // TearDown.
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  // The row as it stands after the steps run on it, closed.
  std::map<std::string, Wartosc> wiersz(std::initializer_list<std::pair<const char*, Wartosc>> pola,
                                        const std::function<void()>& kroki, const std::vector<std::string>& czytane) {
    // The order matters: the given fields are written first so that the steps see them, and the
    // results are collected before recUnlock ends the work on the row.
    std::map<std::string, Wartosc> w;
    EXPECT_TRUE(plan_->recAppend("", ""));
    for (auto& [n, v] : pola) plan_->fieldPut(n, v);
    kroki();
    for (const auto& n : czytane) {
      Wartosc v = FieldGet(n);
      // Texts come back padded to the width of their field, so the padding is cut before a test
      // compares them with plain literals.
      w[n] = v.jestTekst() ? Wartosc(RTrim(v.tekst())) : v;
    }
    // Every row built through this helper must be accepted. A test that expects a refusal has to
    // call recAppend and recUnlock itself.
    EXPECT_TRUE(plan_->recUnlock(nullptr));
    return w;
  }
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

// Day first, then month, the reverse of Data's own order: D24(5, 3) is 5 March 2024.
Wartosc D24(int d, int m) { return Wartosc(Data(2024, m, d)); }
const Wartosc kPusta = Wartosc(Data());

// With only delivery on 10 February and receipt on 2 March, the document date follows the receipt,
// while the sale and event dates follow the delivery, and the row is booked in month 2 on day 10.
// A posting date from the source (20 April) decides month and day alone and leaves the other dates
// at 5 March.
TEST_P(Uzupelnianie, DatyUzupelniajaSieNawzajem) {
  const std::vector<std::string> daty = {"DATA", "DATA_SPRZ", "DATA_ZDAR", "DATA_DOST", "DATA_OTRZ", "MIES_KS", "DZIEN"};
  struct {
    const char* opis;
    std::vector<std::pair<const char*, Wartosc>> pola;
    std::vector<Wartosc> oczekiwane;  // in the order of `daty`
  } przypadki[] = {
      {"tylko data dokumentu, koszt", {{"DATA", D24(5, 3)}, {"REJESTR", Wartosc(5)}}, {D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), Wartosc(3), Wartosc(5)}},
      {"tylko data dokumentu, przychód", {{"DATA", D24(5, 3)}, {"KOLUMNA", Wartosc(7)}, {"REJESTR", Wartosc(1)}},
       {D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), Wartosc(3), Wartosc(5)}},
      {"dostawa i otrzymanie różne", {{"DATA_DOST", D24(10, 2)}, {"DATA_OTRZ", D24(2, 3)}},
       {D24(2, 3), D24(10, 2), D24(10, 2), D24(10, 2), D24(2, 3), Wartosc(2), Wartosc(10)}},
      {"data księgowania źródła", {{"DATA", D24(5, 3)}, {"DATA_KS", D24(20, 4)}, {"REJESTR", Wartosc(5)}},
       {D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), D24(5, 3), Wartosc(4), Wartosc(20)}},
      {"koszt: miesiąc z daty dokumentu, nie zdarzenia", {{"DATA", D24(5, 3)}, {"DATA_SPRZ", D24(28, 2)}, {"KOLUMNA", Wartosc(13)}},
       {D24(5, 3), D24(28, 2), D24(28, 2), D24(5, 3), D24(5, 3), Wartosc(3), Wartosc(5)}},
      {"brak dat", {{"OPIS", Wartosc("x")}}, {kPusta, kPusta, kPusta, kPusta, kPusta, Wartosc(0), Wartosc(0)}},
  };
  for (auto& p : przypadki) {
    // The case's fields are written inside the steps because wiersz takes an initializer_list,
    // which cannot be made from the case's vector.
    auto w = wiersz({}, [&] {
      for (auto& [n, v] : p.pola) plan_->fieldPut(n, v);
      plan_->uzupelnijBrakujaceDaty();
    }, daty);
    // The expected values are indexed by the positions of `daty`, so each case must list exactly
    // seven of them.
    for (size_t i = 0; i < daty.size(); ++i) EXPECT_EQ(w[daty[i]], p.oczekiwane[i]) << p.opis << ": " << daty[i];
  }
  // The second number stands in for a missing first one.
  auto w = wiersz({{"NUMER_D2", Wartosc("WZ 12/2024")}}, [&] { plan_->uzupelnijBrakujaceDaty(); }, {"NUMER_DOK"});
  EXPECT_EQ(w["NUMER_DOK"], Wartosc("WZ 12/2024"));
}

// A document of an earlier year than the accounting one is booked on its own
// date in its own year when the company keeps that year (its month and day
// never moved into the accounting year); when it does not, the row is
// staged with the reason it cannot be entered, said at staging too.
TEST_P(Uzupelnianie, DokumentInnegoRoku) {
  const std::vector<std::string> pola = {"MIES_KS", "DZIEN", "DATA_KS", "ZASTRZEZ"};
  // The same purchase is staged twice, so the two results differ only by whether the company keeps
  // 2023.
  auto zakup = [&] {
    return wiersz({{"NUMER_DOK", Wartosc("FZ 3/2023")}, {"DATA", Wartosc(Data(2023, 3, 5))}, {"REJESTR", Wartosc(5)}},
                  [&] { plan_->uzupelnijBrakujaceDaty(); }, pola);
  };
  const std::string powod = "Dokument FZ 3/2023 z 05.03.2023 należy do roku 2023, którego ta firma nie prowadzi w programie, więc w roku "
                            "2024 nie można go zaksięgować z jego datami.";
  // The row is still accepted by recUnlock here; only its booking month, day and date stay empty,
  // and the reason goes both into ZASTRZEZ and into the plan's remarks.
  auto w = zakup();
  EXPECT_EQ(w["MIES_KS"], Wartosc(0));
  EXPECT_EQ(w["DZIEN"], Wartosc(0));
  EXPECT_EQ(w["DATA_KS"], kPusta);
  EXPECT_EQ(w["ZASTRZEZ"], Wartosc(powod));
  EXPECT_EQ(plan_->uwagiImportu(), std::vector<std::string>{powod});

  wpis("WPISY", {{"NUMER_DOK", Wartosc("BO")}}, 2023);
  rokFirmy(2023, {{"PKPIR", Wartosc(true)}});
  // Checked before the second staging, because its results mean something only if 2023 now counts
  // as a kept year.
  ASSERT_EQ(LataFirmy(), (std::vector<int>{2023, 2024}));
  w = zakup();
  EXPECT_EQ(w["MIES_KS"], Wartosc(3));
  EXPECT_EQ(w["DZIEN"], Wartosc(5));
  EXPECT_EQ(w["DATA_KS"], Wartosc(Data(2023, 3, 5)));
  EXPECT_EQ(w["ZASTRZEZ"], Wartosc(""));
}

TEST_P(Uzupelnianie, FormaPlatnosciIRodzajKontrahenta) {
  // This must precede the first zapisz: with no matching form on file the text comes back as it
  // was given.
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc("gotówką")), Wartosc("gotówką"));
  FormyZaplaty::zapisz({"gotówka", 2, 0, true});
  FormyZaplaty::zapisz({"przelew", 1, 14, false});
  FormyZaplaty::zapisz({"Karta", 2, 0, true});
  // An inflected or differently cased word is answered with the spelling on file, so "przelewem"
  // gives "przelew" and "karta" gives "Karta". An unmatched word and a value that is not text pass
  // through unchanged.
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc("gotówką")), Wartosc("gotówka"));
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc("przelewem")), Wartosc("przelew"));
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc("karta")), Wartosc("Karta"));
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc("kompensata")), Wartosc("kompensata"));
  EXPECT_EQ(plan_->formaPlatnosci(Wartosc(7)), Wartosc(7));

  // Letter case does not matter; an empty or unknown kind gives 0.
  EXPECT_EQ(PlanImportowania::TlumaczImportKontrahenta("Incydentalny"), 2);
  EXPECT_EQ(PlanImportowania::TlumaczImportKontrahenta("NORMALNY"), 1);
  EXPECT_EQ(PlanImportowania::TlumaczImportKontrahenta(""), 0);
  EXPECT_EQ(PlanImportowania::TlumaczImportKontrahenta("stały"), 0);
}

TEST_P(Uzupelnianie, KwotyStawekZSekcjiINI) {
  IniFile ini;
  // The key is the field, a hyphen and the rate, so NETTO--1 is the net amount of rate -1, which
  // lands in NETTOZWOL. Amounts may use a decimal comma.
  ini.loadText("[Dokument]\nNETTO-23=100,00\nVAT-23=23,00\nNETTO-8=50\nVAT-8=4\nNETTO-0=7\nNETTO--1=12,50\n");
  ZrodloKwot z{&ini, "Dokument", nullptr};
  auto w = wiersz({{"DATA", D24(5, 3)}, {"NETTO03", Wartosc(Liczba(9))}}, [&] { plan_->pobierzKwoty(z); },
                  {"NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP", "NETTO03"});
  // Slot names do not follow the rate: in March 2024 the 23 % amounts go into NETTO22 and the 8 %
  // ones into NETTO07.
  EXPECT_EQ(w["NETTO22"], Wartosc(Liczba(100)));
  EXPECT_EQ(w["VAT22"], Wartosc(Liczba(23)));
  EXPECT_EQ(w["NETTO07"], Wartosc(Liczba(50)));
  EXPECT_EQ(w["VAT07"], Wartosc(Liczba(4)));
  EXPECT_EQ(w["NETTO0"], Wartosc(Liczba(7)));
  EXPECT_EQ(w["NETTOZWOL"], Wartosc(Liczba::z("12.50")));
  EXPECT_EQ(w["NETTO_NP"], Wartosc(Liczba(0)));
  // A slot the section has no amounts for holds its rate's nothing, added to what the reader wrote.
  EXPECT_EQ(w["NETTO03"], Wartosc(Liczba(9)));
}

// Rates are matched by value, so 23 and 23.00 share a slot: 100 + 50 = 150 net and 23 + 11.50 =
// 34.50 VAT. The 8 % line stays apart.
TEST_P(Uzupelnianie, LiniePodsumowaniaJednejStawkiSumujaSie) {
  std::vector<LiniaPodsumowaniaVat> linie = {{Liczba(23), Liczba(100), Liczba(23)},
                                             {Liczba::z("23.00"), Liczba(50), Liczba::z("11.50")},
                                             {Liczba(8), Liczba(10), Liczba::z("0.80")}};
  // The source keeps a pointer to the lines, so the vector must outlive the pobierzKwoty call.
  ZrodloKwot z{nullptr, "", &linie};
  auto w = wiersz({{"DATA", D24(5, 3)}}, [&] { plan_->pobierzKwoty(z); }, {"NETTO22", "VAT22", "NETTO07", "VAT07"});
  EXPECT_EQ(w["NETTO22"], Wartosc(Liczba(150)));
  EXPECT_EQ(w["VAT22"], Wartosc(Liczba::z("34.50")));
  EXPECT_EQ(w["NETTO07"], Wartosc(Liczba(10)));
  EXPECT_EQ(w["VAT07"], Wartosc(Liczba::z("0.80")));
}

// The lines carry German rates, 19 % and 7 %. The buyer's country makes the row a TTOss one, and
// the country's rates then take the slots that 23 % and 8 % use at home.
TEST_P(Uzupelnianie, SprzedazNaOdlegloscWedlugStawekKrajuNabywcy) {
  std::vector<LiniaPodsumowaniaVat> linie = {{Liczba(19), Liczba(100), Liczba(19)}, {Liczba(7), Liczba(10), Liczba::z("0.70")}};
  ZrodloKwot z{nullptr, "", &linie};
  auto w = wiersz({{"DATA", D24(5, 3)}, {"KRAJ", Wartosc("Niemcy")}}, [&] { plan_->pobierzKwoty(z); },
                  {"TYP_FAKT", "NETTO22", "VAT22", "NETTO07", "VAT07", "NETTO0"});
  EXPECT_EQ(w["TYP_FAKT"], Wartosc(static_cast<int>(TTOss)));
  EXPECT_EQ(w["NETTO22"], Wartosc(Liczba(100)));
  EXPECT_EQ(w["VAT22"], Wartosc(Liczba(19)));
  EXPECT_EQ(w["NETTO07"], Wartosc(Liczba(10)));
  EXPECT_EQ(w["VAT07"], Wartosc(Liczba::z("0.70")));

  // A buyer outside the Union: the domestic slots.
  std::vector<LiniaPodsumowaniaVat> krajowe = {{Liczba(23), Liczba(100), Liczba(23)}};
  ZrodloKwot zk{nullptr, "", &krajowe};
  w = wiersz({{"DATA", D24(5, 3)}, {"KRAJ", Wartosc("Norwegia")}}, [&] { plan_->pobierzKwoty(zk); }, {"TYP_FAKT", "NETTO22"});
  EXPECT_EQ(w["TYP_FAKT"], Wartosc(-1));
  EXPECT_EQ(w["NETTO22"], Wartosc(Liczba(100)));
}

// The table written here gives Germany five rates, 19, 16, 7, 5 and 3, while a row has room for
// four. The 3 % line therefore has no slot, and the whole document must be refused rather than
// staged without those 10.00 net.
TEST_P(Uzupelnianie, PiataStawkaKrajuJestZglaszanaANiePomijana) {
  const auto plik = f_ / "stawki.csv";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded.
  std::ofstream(plik) << "DE;Niemcy;2020-01-01;19;16;7;5;3\n";
  // The loaded rate table is shared by the whole process, so its path is remembered and loaded
  // again once the row is done; otherwise later tests would count with this one.
  const auto dawny = StawkiVAT::plikStawekUE();
  StawkiVAT::wczytajStawkiUE(plik);
  std::vector<LiniaPodsumowaniaVat> linie = {{Liczba(19), Liczba(100), Liczba(19)}, {Liczba(3), Liczba(10), Liczba::z("0.30")}};
  ZrodloKwot z{nullptr, "", &linie};
  ASSERT_TRUE(plan_->recAppend("DE/1", ""));
  plan_->fieldPut("DATA", D24(5, 3));
  plan_->fieldPut("KRAJ", Wartosc("DE"));
  plan_->pobierzKwoty(z);
  // The refusal shows at recUnlock, which returns false and names the document by the number given
  // to recAppend.
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  StawkiVAT::wczytajStawkiUE(dawny);
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie zaimportowano dokumentu DE/1:\nKwoty według stawki 3% kraju Niemcy nie mają miejsca w dokumencie: mieszczą się w nim kwoty "
            "czterech stawek tego kraju.");
  // Nothing of the row may remain, not even the 19 % amounts that did have a slot.
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

// TEST_P only defines the tests; they run once the suite is instantiated with its parameters.
NA_TRZECH_MAGAZYNACH(Uzupelnianie);

}  // namespace
