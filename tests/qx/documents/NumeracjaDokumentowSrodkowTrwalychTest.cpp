// The running numbers of asset documents on both storages: the first free
// and the next number of a kind and month with gaps, free-text numbers and
// other kinds and years left out, and the document-number field as a user
// works it: the proposed number, the numbering menu, the free-text form and
// the refusals before saving.
#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/documents/NumeracjaDokumentowSrodkowTrwalych.h"
#include "qx/documents/PoleNumeruDokumentuSrodkaTrwalego.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {
using N = NumeracjaDokumentowSrodkowTrwalych;

class Numeracja : public FirmaTestowa {
 protected:
  void dokument(const char* symbol, const std::string& numer, bool strukturalny = true, int rok = 0) {
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc(symbol)}, {"NUMER_DOK", Wartosc(numer)}, {"NUMER_DOKS", Wartosc(strukturalny)},
                      {"DATA_DOK", Wartosc(Data(rok ? rok : 2024, 3, 10))}},
         rok);
  }
  void format(const std::string& f) { wpis("WSQX", {{"ROK", Wartosc(2024)}, {"NR_FORMAT", Wartosc(f)}}); }

  // The field in a window of its own, as a document window holds it.
  std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego> pole(const std::string& symbol = "OT") {
    okno_ = std::make_shared<Okno>(nullptr, Punkt{}, Rozmiar{600, 100}, "Dokument");
    okno_->create();
    auto p = Nowy<PoleNumeruDokumentuSrodkaTrwalego>(okno_->drawingArea(), Punkt{175, 40}, symbol);
    p->create();
    return p;
  }
  void TearDown() override {
    if (okno_) okno_->destroy();
    FirmaTestowa::TearDown();
  }
  // The labels between the parts, in the order they stand.
  static std::string etykiety(const PoleNumeruDokumentuSrodkaTrwalego& p) {
    std::string w;
    for (auto& n : p.aStatic) w += "[" + n->napis() + "]";
    return w;
  }

  std::shared_ptr<Okno> okno_;
  DialogiSkryptowe d_;
  SterownikOkien s_;
};

// Numbers 1, 2, 4 and twice 6 of OT; 3 of OT only as free text and as an LT
// number; 9 of OT in another year.
TEST_P(Numeracja, WolneNumeryGrupyZLukami) {
  for (const char* n : {"1/2024", "2/2024", "4/2024", "6/2024", "6/2024"}) dokument("OT", n);
  dokument("OT", "3/2024", false);
  dokument("LT", "3/2024");
  dokument("OT", "9/2025", true, 2025);
  struct Przypadek {
    const char* symbol;
    std::optional<int> od;
    int pierwszy;
  } pierwsze[] = {{"OT", std::nullopt, 3}, {"OT", 4, 5}, {"OT", 6, 7}, {"OT", 10, 10}, {"LT", std::nullopt, 1}, {"MT", 2, 2}};
  for (auto& p : pierwsze) EXPECT_EQ(N::pierwszyWolny(2024, p.symbol, 0, p.od), p.pierwszy) << p.symbol << " od " << p.od.value_or(1);
  EXPECT_EQ(N::kolejnyWolny(2024, "OT", 0), 7);
  EXPECT_EQ(N::kolejnyWolny(2024, "LT", 0), 4);
  EXPECT_EQ(N::kolejnyWolny(2024, "MT", 0), 1);
  EXPECT_EQ(N::kolejnyWolny(2025, "OT", 0), 10);
  EXPECT_FALSE(N::wolny(2024, "OT", 0, 2));
  EXPECT_TRUE(N::wolny(2024, "OT", 0, 3));  // only a free-text number carries it
  EXPECT_FALSE(N::wolny(2024, "LT", 0, 3));
  EXPECT_FALSE(N::wolny(2024, "OT", 0, 6));
  EXPECT_TRUE(N::wolny(2024, "OT", 0, 9));
  // By name the same answers; the third member stands fifth for kolejnyWolny too.
  Klasa& k = KlasaONazwie("NumeracjaDokumentowSrodkowTrwalych");
  using A = std::vector<Wartosc>;
  EXPECT_EQ(k.wyslij("pierwszyWolny", A{Wartosc(2024), Wartosc("OT"), Wartosc(0)}), Wartosc(3));
  EXPECT_EQ(k.wyslij("pierwszyWolny", A{Wartosc(2024), Wartosc("OT"), Wartosc(0), Wartosc(4)}), Wartosc(5));
  EXPECT_EQ(k.wyslij("kolejnyWolny", A{Wartosc(2024), Wartosc("LT"), Wartosc(0), Wartosc(), Wartosc("")}), Wartosc(4));
  EXPECT_EQ(k.wyslij("wolny", A{Wartosc(2024), Wartosc("OT"), Wartosc(0), Wartosc(3)}), Wartosc(true));
  // A year without documents proposes 1 and has every number free.
  EXPECT_EQ(N::pierwszyWolny(2019, "OT", 0), 1);
  EXPECT_EQ(N::kolejnyWolny(2019, "OT", 0), 1);
  EXPECT_TRUE(N::wolny(2019, "OT", 0, 1));
}

// Under a monthly format each month numbers from 1; a last number of another
// month never continues into this one.
TEST_P(Numeracja, NumeracjaMiesiecznaKazdyMiesiacOdJedynki) {
  format("NNNN/MM/RRRR");
  for (const char* n : {"1/03/2024", "2/03/2024", "1/04/2024"}) dokument("OT", n);
  EXPECT_EQ(N::kolejnyWolny(2024, "OT", 3), 3);
  EXPECT_EQ(N::kolejnyWolny(2024, "OT", 4), 2);
  EXPECT_EQ(N::kolejnyWolny(2024, "OT", 5), 1);
  EXPECT_EQ(N::pierwszyWolny(2024, "OT", 4), 2);
  EXPECT_FALSE(N::wolny(2024, "OT", 3, 2));
  EXPECT_TRUE(N::wolny(2024, "OT", 4, 2));
}

TEST_P(Numeracja, PoleProponujeKolejnyIOdmawiaZajetego) {
  format("NNNN/MM/RRRR");
  for (const char* n : {"1/03/2024", "2/03/2024"}) dokument("OT", n);
  auto p = pole();
  EXPECT_EQ(etykiety(*p), "[/][/]");
  EXPECT_FALSE(p->oRok->isEnabled());
  EXPECT_EQ(p->pobierzDana(), "3/03/2024");
  EXPECT_TRUE(p->waliduj());

  s_.wpisz(*p->oNumer, "2");
  EXPECT_FALSE(p->waliduj());
  EXPECT_EQ(d_.ostatni(), "Dokument o numerze 2/03/2024 już istnieje.");
  // The same running number with another month is free.
  s_.wpisz(*p->oMiesiac, "4");
  EXPECT_TRUE(p->waliduj());

  s_.wpisz(*p->oMiesiac, "13");
  EXPECT_FALSE(p->waliduj());
  EXPECT_EQ(d_.ostatni(), "Nieprawidłowy miesiąc");

  s_.wpisz(*p->oMiesiac, "3");
  s_.wpisz(*p->oNumer, "");
  EXPECT_FALSE(p->waliduj());
  EXPECT_EQ(d_.ostatni(), "Pole numeru dokumentu nie zostało wypełnione");
  EXPECT_EQ(p->numer(), 3);  // the next free number is proposed again
  EXPECT_THROW(s_.wpisz(*p->oNumer, "1a"), BladSterownika);
}

TEST_P(Numeracja, MenuNumeracjiIFormaDowolna) {
  for (const char* n : {"1/2024", "2/2024", "4/2024"}) dokument("PK", n);
  auto p = pole("PK");
  EXPECT_EQ(p->numer(), 5);
  s_.wybierzZMenu("Pierwszy wolny");
  s_.nacisnij(*p->oPrzyciskNumeracji);
  EXPECT_EQ(p->pobierzDana(), "3/2024");

  s_.wybierzZMenu("Dowolny");
  s_.nacisnij(*p->oPrzyciskNumeracji);
  ASSERT_TRUE(p->czyDowolny());
  EXPECT_FALSE(p->oNumer->isVisible());
  EXPECT_FALSE(p->waliduj());
  EXPECT_EQ(d_.ostatni(), "Pole numeru dokumentu nie zostało wypełnione");
  // Any text passes in the free form, even one a document carries.
  s_.wpisz(*p->oDowolny, "1/2024");
  EXPECT_TRUE(p->waliduj());
  EXPECT_EQ(p->pobierzDana(), "1/2024");

  // The free form offers only the way back; the numbering items are disabled.
  s_.wybierzZMenu("Kolejny wolny");
  s_.nacisnij(*p->oPrzyciskNumeracji);
  EXPECT_EQ(p->pobierzDana(), "1/2024");
  s_.wybierzZMenu("W serii numeracji");
  s_.nacisnij(*p->oPrzyciskNumeracji);
  EXPECT_FALSE(p->czyDowolny());
  EXPECT_EQ(p->pobierzDana(), "3/2024");

  p->mozeBycDowolny = false;
  p->czyDowolny(true);
  EXPECT_FALSE(p->czyDowolny());
  EXPECT_TRUE(s_.wszystkoWykonane());
}

// The layout follows the tokens of the year's format, in any letter case.
TEST_P(Numeracja, UkladWedlugFormatuRoku) {
  struct Przypadek {
    const char* format;
    const char* etykiety;
    bool miesiac;
    const char* numer;
  } przypadki[] = {
      {"nnn-rr", "[-]", false, "1-24"},
      {"MM/YY/NNNN", "[/][/]", true, "03/24/1"},
      {"NNNN//MM/RRRR", "[/][/]", true, "1/03/2024"},
      {"NNNN-", "[-]", false, "1-"},
      {"NNNNNN", "[N]", false, "1N"},
      {"NNCCCCCCCCCCCCCCCCCC", "", false, "1"},
  };
  for (auto& c : przypadki) {
    SCOPED_TRACE(c.format);
    // The year's latest row of settings gives the format.
    format(c.format);
    auto p = pole();
    EXPECT_EQ(etykiety(*p), c.etykiety);
    EXPECT_EQ(p->oMiesiac != nullptr, c.miesiac);
    EXPECT_EQ(p->pobierzDana(), c.numer);
    okno_->destroy();
    okno_.reset();
  }
}

TEST_P(Numeracja, RokDwucyfrowyIZapisanyNumer) {
  format("nnn-rr");
  auto p = pole();
  p->moznaZmienicRok();
  p->rok(2025);
  EXPECT_EQ(p->oRok->PobierzDana().tekstLub(""), "25");
  EXPECT_EQ(p->rok(), 2025);
  p->ustawDana("12-23");
  EXPECT_EQ(p->numer(), 12);
  EXPECT_EQ(p->rok(), 2023);
  EXPECT_EQ(p->pobierzDana(), "12-23");
}

// A third member takes no part in the running number: its change proposes
// the next number again, then the owner's hook runs; with the preferred
// monthly numbering a change of the month proposes that month's next number.
TEST_P(Numeracja, TrzeciCzlonIZmianaMiesiaca) {
  format("NN/MM/RR/CCCCCCCCC");
  for (const char* n : {"1/03/24/A", "2/03/24/B", "1/04/24/A"}) dokument("MT", n);
  Host().ustawZmienna("PreferowanaNumeracja", Wartosc(1));
  auto p = pole("MT");
  Host().ustawZmienna("PreferowanaNumeracja", Wartosc());
  std::string hak;
  p->bZmiana3Czlonu = [&](const std::string& t, Kontrolka*) { hak = t + " przy " + std::to_string(p->numer()); };
  s_.wpisz(*p->oNumer, "1");
  s_.wpisz(*p->o3Czlon, "C");
  EXPECT_EQ(hak, "C przy 3");
  EXPECT_EQ(p->pobierzDana(), "3/03/24/C");
  s_.wpisz(*p->oNumer, "2");
  EXPECT_FALSE(p->waliduj());
  EXPECT_EQ(d_.ostatni(), "Dokument o numerze 2/03/24/C już istnieje.");
  s_.wpisz(*p->oMiesiac, "4");
  EXPECT_EQ(p->pobierzDana(), "2/04/24/C");
  // The month's own block, once an owner gives one, gets the months as numbers.
  std::string miesiace;
  p->bZmianaMiesiaca(UtworzBlok([&](Argumenty a) {
    miesiace = StrTrim(arg(a, 0)) + "->" + StrTrim(arg(a, 1));
    return Wartosc();
  }));
  s_.wpisz(*p->oMiesiac, "5");
  EXPECT_EQ(miesiace, "4->5");
  EXPECT_EQ(p->numer(), 2);
}

NA_TRZECH_MAGAZYNACH(Numeracja);
}  // namespace
