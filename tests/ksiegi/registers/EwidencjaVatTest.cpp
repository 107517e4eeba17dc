// The VAT registers built from a small year of posted documents, on both
// storages: which documents each register takes and in which period, their
// JPK_VAT marking, the cash method with its 180-day rule, the merge of
// payment rows and the SME register against its EUR limit. Every expected
// figure is worked out by hand from the documents below.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "ksiegi/jpk/Jpk.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/MetodaKasowaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Kartoteki.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
namespace R = RodzajEwidencjiVat;
using Pola = std::initializer_list<std::pair<const char*, Wartosc>>;

using wsparcie::L;

struct WierszVat {
  std::string numer;
  bool sprz, zak;
  bool operator==(const WierszVat&) const = default;
};
std::ostream& operator<<(std::ostream& o, const WierszVat& w) { return o << "{" << w.numer << ", " << w.sprz << ", " << w.zak << "}"; }

class RejestrVat : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"VAT_JPK", true}});
  }
  void TearDown() override {
    if (obszar_) ZamknijZbior(obszar_);
    FirmaTestowa::TearDown();
  }

  // A posted document: a VAT month of its own date unless given.
  void dokument(const char* numer, const Data& data, int rejestr, int typ, Pola kwoty, Pola inne = {}, int rok = 0) {
    std::vector<std::pair<const char*, Wartosc>> p = {{"UID", Wartosc(std::string("U-") + numer)},
                                                      {"NUMER_DOK", Wartosc(numer)},
                                                      {"NAZWA_SKR", Wartosc("KONTRAHENT")},
                                                      {"DATA", Wartosc(data)},
                                                      {"MIES_KS", Wartosc(data.miesiac())},
                                                      {"DZIEN", Wartosc(data.dzien())},
                                                      {"DATA_OTRZ", Wartosc(data)},
                                                      {"MIES_VAT", Wartosc(data.miesiac())},
                                                      {"ROK_VAT", Wartosc(data.rok())},
                                                      {"REJESTR", Wartosc(rejestr)},
                                                      {"TYP_FAKT", Wartosc(typ)}};
    Liczba brutto;
    for (auto& k : kwoty) {
      p.push_back(k);
      if (std::string(k.first).rfind("NETTO", 0) == 0 || std::string(k.first).rfind("VAT", 0) == 0) brutto += k.second.liczbaLub(0);
    }
    p.emplace_back("BRUTTO", Wartosc(brutto));
    for (auto& i : inne) p.push_back(i);
    zapisz(p, rok ? rok : data.rok());
  }
  void zapisz(const std::vector<std::pair<const char*, Wartosc>>& pola, int rok) {
    KontekstZbioru k;
    const bool innyRok = rok != RokKsiegowy();
    if (innyRok && !DaneRoczne::istnieje(rok)) DaneRoczne::utworz(rok);
    OTWORZZBIOR(innyRok ? (Host().katalogRoku(rok) / "DZIENNIK").string() : std::string("DZIENNIK"));
    ASSERT_TRUE(RECAPPEND());
    if (innyRok) FieldPut("ROK", rok);
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }

  int zbuduj(const char* typ, const Data& od, const Data& do_) {
    if (obszar_) ZamknijZbior(obszar_);
    EwidencjaVat::Parametry p;
    p.typ = typ;
    p.dataOd = od;
    p.dataDo = do_;
    obszar_ = EwidencjaVat::otworz(p);
    return obszar_;
  }
  std::vector<WierszVat> wiersze() {
    KontekstZbioru k;
    WybierzObszar(obszar_);
    std::vector<WierszVat> w;
    for (DbGoTop(); !Eof(); DbSkip())
      w.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("JPK_SPRZ").logicznaLub(false), FieldGet("JPK_ZAK").logicznaLub(false)});
    return w;
  }
  // A field summed over the rows, or of the row of a document.
  Liczba suma(const char* pole, const char* numer = nullptr) {
    KontekstZbioru k;
    WybierzObszar(obszar_);
    Liczba s;
    for (DbGoTop(); !Eof(); DbSkip())
      if (!numer || AllTrim(FieldGet("NUMER_DOK").tekstLub("")) == numer) s += FieldGet(pole).liczbaLub(0);
    return s;
  }

  int obszar_ = 0;
  DialogiSkryptowe dialogi_;
};

// March 2024: sales at home and to the EU, purchases at home, imported
// services and the domestic reverse charge, a correction, bad-debt relief, a
// one-stop-shop sale, a purchase booked in February for March and one of April.
void marzec(RejestrVat& t, std::function<void(const char*, Data, int, int, Pola, Pola)> d) {
  (void)t;
  d("FS 1", Data(2024, 3, 5), 1, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}}, {});
  d("FZ 1", Data(2024, 3, 10), 5, 0, {{"NETTO22", L("200")}, {"VAT22", L("46")}, {"NETTO07", L("100")}, {"VAT07", L("8")}}, {});
  d("WDT 1", Data(2024, 3, 12), 1, 2, {{"NETTO0", L("5000")}}, {});
  d("IU 1", Data(2024, 3, 15), 5, 5, {{"NETTO22", L("400")}, {"VAT22", L("92")}}, {});
  d("OO 1", Data(2024, 3, 18), 5, 6, {{"NETTO22", L("300")}, {"VAT22", L("69")}}, {});
  d("KOR 1", Data(2024, 3, 20), 1, 0, {{"NETTO22", L("-100")}, {"VAT22", L("-23")}}, {{"KOREKTA", Wartosc(true)}});
  d("ZD 1", Data(2024, 3, 25), 1, 0, {{"NETTO22", L("-50")}, {"VAT22", L("-11.50")}}, {{"ZLY_DLUG", Wartosc(true)}});
  d("OSS 1", Data(2024, 3, 26), 1, 11, {{"NETTO22", L("100")}, {"VAT22", L("19")}}, {});
  d("FZ 2", Data(2024, 2, 27), 2, 0, {{"NETTO22", L("1000")}, {"VAT22", L("230")}}, {{"MIES_VAT", Wartosc(2)}, {"MIES_VAT_O", Wartosc(3)}, {"ROK_VAT_O", Wartosc(2024)}});
  d("FZ 3", Data(2024, 4, 2), 5, 0, {{"NETTO22", L("10")}, {"VAT22", L("2.30")}}, {});
}

class RokDokumentow : public RejestrVat {
 protected:
  void SetUp() override {
    RejestrVat::SetUp();
    marzec(*this, [this](const char* n, Data d, int r, int t, Pola k, Pola i) { dokument(n, d, r, t, k, i); });
  }
};

TEST_P(RokDokumentow, SprzedazMarcaBierzeSprzedazIPodatekNaleznyNabywcy) {
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  // Purchases whose VAT the buyer settles stay; domestic purchases and the
  // one-stop-shop sale do not belong in the sales part.
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FS 1", true, false},
                                           {"WDT 1", true, false},
                                           {"IU 1", true, true},
                                           {"OO 1", true, true},
                                           {"KOR 1", true, false},
                                           {"ZD 1", true, false}}));
  // 1000 + 400 + 300 - 100 - 50 and 230 + 92 + 69 - 23 - 11.50.
  EXPECT_EQ(suma("NETTO22"), L("1550"));
  EXPECT_EQ(suma("VAT22"), L("356.50"));
  EXPECT_EQ(suma("NETTO0"), L("5000"));
  // Row numbers are taken by every copy, those removed again included.
  WybierzObszar(obszar_);
  DbGoTop();
  EXPECT_EQ(FieldGet("NR").calkowitaLub(0), 1);
  EXPECT_EQ(FieldGet("MIES_VAT_D").calkowitaLub(0), 3);
  EXPECT_EQ(FieldGet("ROK_KS").calkowitaLub(0), 2024);
}

TEST_P(RokDokumentow, ZakupyMarcaBiorOkresZakupuAUzywajaWspolczynnika) {
  zbuduj(R::Zakupy, Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FZ 1", false, true}, {"IU 1", true, true}, {"OO 1", true, true}, {"FZ 2", false, true}}));
  EXPECT_EQ(suma("VAT22"), L("437"));
  EXPECT_EQ(suma("VAT07"), L("8"));
  WybierzObszar(obszar_);
  DbGoBottom();
  // The purchase side's period becomes the row's.
  EXPECT_EQ(FieldGet("MIES_VAT").calkowitaLub(0), 3);
}

// "Przerwij" while the register is built: the build stops between two
// documents, says how far it got, and no half-made register is left open.
TEST_P(RokDokumentow, PrzerwanaBudowaNieZostawiaRejestru) {
  SterownikOkien s;
  s.wPostepie(3, [&s](Okno& o) { s.nacisnij(s.znajdz(o, "Przerwij")); });
  const int przed = WybranyObszar();
  try {
    zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
    ADD_FAILURE() << "rejestr zbudowany mimo przerwania";
  } catch (const BladUzytkownika& b) {
    EXPECT_EQ(b.pelnyOpis(), "Przygotowywanie zestawienia przerwano po przejrzeniu 3 dokumentów. Zestawienie nie zostało utworzone.");
  }
  obszar_ = 0;
  EXPECT_TRUE(s.wszystkoWykonane());
  EXPECT_EQ(WybranyObszar(), przed);
  for (const auto& o : Okno::otwarte()) EXPECT_EQ(dynamic_cast<OknoPostepu*>(o), nullptr);
  // Built again without a press, it is whole.
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wiersze().size(), 6u);
}

// Without the JPK_VAT markings nothing is marked, and each register still
// takes its own side of the return: the sales register the sales and the
// purchases whose output VAT the buyer owes (the one-stop-shop sale too, no
// classifier leaving it out), never a domestic purchase; the purchase
// register the purchases alone.
TEST_P(RokDokumentow, BezJPKNicNieJestOznaczanePoStronachDeklaracji) {
  rokFirmy(2024, {{"VAT_JPK", false}});
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FS 1", false, false},
                                           {"WDT 1", false, false},
                                           {"IU 1", false, false},
                                           {"OO 1", false, false},
                                           {"KOR 1", false, false},
                                           {"ZD 1", false, false},
                                           {"OSS 1", false, false}}));
  zbuduj(R::Zakupy, Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FZ 1", false, false}, {"IU 1", false, false}, {"OO 1", false, false}, {"FZ 2", false, false}}));
}

TEST_P(RokDokumentow, OkresPrzezKoniecRokuBierzeWszystkieMiesiace) {
  dokument("FS 11/23", Data(2023, 11, 20), 1, 0, {{"NETTO22", L("10")}, {"VAT22", L("2.30")}});
  dokument("FS 12/23", Data(2023, 12, 20), 1, 0, {{"NETTO22", L("20")}, {"VAT22", L("4.60")}});
  dokument("FS 10/23", Data(2023, 10, 20), 1, 0, {{"NETTO22", L("40")}, {"VAT22", L("9.20")}});
  dokument("FS 1/24", Data(2024, 1, 20), 1, 0, {{"NETTO22", L("30")}, {"VAT22", L("6.90")}});
  zbuduj(R::Sprzedaz, Data(2023, 11, 1), Data(2024, 2, 29));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FS 11/23", true, false}, {"FS 12/23", true, false}, {"FS 1/24", true, false}}));
}

TEST_P(RokDokumentow, RejestrWspolnyZostawiaWszystkieOznaczenia) {
  rokFirmy(2024, {{"VAT_JPK0Z", true}});
  zbuduj("", Data(2024, 3, 1), Data(2024, 3, 31));
  auto w = wiersze();
  ASSERT_EQ(w.size(), 9u);
  // Without the classifier the one-stop-shop sale is marked by its register alone.
  EXPECT_EQ(w[7], (WierszVat{"OSS 1", true, false}));
}

// FZ 2, delivered in February and received in March (MIES_VAT_O 3), is
// deducted in March (art. 86 ust. 10 and 10b pkt 1 ustawy o VAT): both
// registers together list it in March only, under March, as the purchase
// register does; a sale stays in the month of its tax point.
TEST_P(RokDokumentow, RejestrWspolnyBierzeZakupWMiesiacuOdliczenia) {
  zbuduj("", Data(2024, 2, 1), Data(2024, 2, 29));
  EXPECT_TRUE(wiersze().empty());
  zbuduj("", Data(2024, 3, 1), Data(2024, 3, 31));
  KontekstZbioru k;
  WybierzObszar(obszar_);
  std::map<std::string, int> miesiace;
  for (DbGoTop(); !Eof(); DbSkip()) miesiace[AllTrim(FieldGet("NUMER_DOK").tekstLub(""))] = FieldGet("MIES_VAT").calkowitaLub(0);
  EXPECT_EQ(miesiace.at("FZ 2"), 3);
  EXPECT_EQ(miesiace.at("FS 1"), 3);
  zbuduj(R::Zakupy, Data(2024, 2, 1), Data(2024, 2, 29));
  EXPECT_TRUE(wiersze().empty());
}

// The host reaches the registers by name; the facades build the accounting year of their kind.
TEST_P(RokDokumentow, FasadyPoNazwieBudujaRokSwojegoRodzaju) {
  obszar_ = KlasaONazwie("EwidencjaVatZakupow").wyslij("otworz").calkowitaLub(0);
  ASSERT_GT(obszar_, 0);
  EXPECT_EQ(wiersze().size(), 5u);  // March's four and April's purchase
  EXPECT_EQ(AliasObszaru(obszar_), "EWIDVAT");
  ZamknijZbior(obszar_);
  const Wartosc a[] = {Wartosc(Data(2024, 3, 1)), Wartosc(Data(2024, 3, 31)), Wartosc(), Wartosc(), Wartosc("pominięty")};
  obszar_ = KlasaONazwie("EwidencjaVatSprzedazy").wyslij("otworz", a).calkowitaLub(0);
  EXPECT_EQ(wiersze().size(), 6u);
}

NA_TRZECH_MAGAZYNACH(RokDokumentow);

// Each kind of document's place in the JPK_VAT file (register kind, transaction type).
class OznaczenieJPK : public RejestrVat {};

TEST_P(OznaczenieJPK, KazdyRodzajDokumentu) {
  struct Przypadek {
    const char* numer;
    int rejestr, typ;
    bool sprz, zak;
  } przypadki[] = {
      {"krajowa sprzedaż", 1, 0, true, false},  {"eksport", 1, 1, true, false},         {"WDT", 1, 2, true, false},
      {"OSS", 1, 11, false, false},             {"IOSS", 1, 12, false, false},          {"zakup krajowy", 5, 0, false, true},
      {"środek trwały", 2, 0, false, true},     {"WNT", 5, 3, true, true},              {"import towarów", 5, 4, false, true},
      {"import usług", 5, 5, true, true},       {"odwrotne obciążenie", 6, 6, true, true}, {"art. 89b", 5, 19, false, true},
      {"spis z natury", 1, PoleTypuTransakcji::podatekNaleznySpisZNatury(), true, false},
  };
  for (auto& p : przypadki) dokument(p.numer, Data(2024, 3, 5), p.rejestr, p.typ, {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  zbuduj("", Data(2024, 3, 1), Data(2024, 3, 31));
  auto w = wiersze();
  ASSERT_EQ(w.size(), std::size(przypadki));
  for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(w[i], (WierszVat{przypadki[i].numer, przypadki[i].sprz, przypadki[i].zak}));
}

// The purchase part of the file holds the documents input VAT is deducted by (§ 11 ust. 1 pkt 1 and
// ust. 3 pkt 1 lit. a of the regulation of 15.10.2019 on the data of the VAT returns and records): an
// exempt or untaxed purchase, and one wholly without deduction, are never marked for it. The purchase
// register lists a purchase wholly without deduction only with "Zakupy bez odliczenia w ewidencji";
// the buyer's output VAT on one still goes to the sales part (art. 17 ust. 1 pkt 4 ustawy o VAT).
TEST_P(OznaczenieJPK, ZakupBezOdliczeniaNieJestOznaczanyDoCzesciZakupowej) {
  dokument("zakup 23%", Data(2024, 3, 5), 5, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  dokument("zakup zwolniony", Data(2024, 3, 6), 5, 0, {{"NETTOZWOL", L("1000")}});
  dokument("zakup niepodlegający", Data(2024, 3, 7), 5, 0, {{"NETTO_NP", L("50")}});
  dokument("bez odliczenia", Data(2024, 3, 8), 5, 0, {{"NETTO22", L("200")}, {"VAT22", L("46")}}, {{"BEZODL_P", Wartosc(L("100"))}});
  dokument("import usług bez odliczenia", Data(2024, 3, 9), 5, 5, {{"NETTO22", L("400")}, {"VAT22", L("92")}},
           {{"BEZODL_P", Wartosc(L("100"))}});
  dokument("połowa bez odliczenia", Data(2024, 3, 10), 5, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}}, {{"BEZODL_P", Wartosc(L("50"))}});
  struct Przypadek {
    bool wEwidencji;
    std::vector<WierszVat> zakupy;
  } przypadki[] = {
      {false,
       {{"zakup 23%", false, true}, {"zakup zwolniony", false, false}, {"zakup niepodlegający", false, false}, {"połowa bez odliczenia", false, true}}},
      {true,
       {{"zakup 23%", false, true},
        {"zakup zwolniony", false, false},
        {"zakup niepodlegający", false, false},
        {"bez odliczenia", false, false},
        {"import usług bez odliczenia", true, false},
        {"połowa bez odliczenia", false, true}}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wEwidencji ? "zakupy bez odliczenia w ewidencji" : "bez nich");
    rokFirmy(2024, {{"VAT_OD0EZ", p.wEwidencji}});
    zbuduj(R::Zakupy, Data(2024, 3, 1), Data(2024, 3, 31));
    EXPECT_EQ(wiersze(), p.zakupy);
    zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
    EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"import usług bez odliczenia", true, false}}));
  }
}

// JPK_VAT(3) came in 2018: a month before it has no form and its rows stay, unmarked.
TEST_P(OznaczenieJPK, MiesiacBezFormularzaZostawiaWierszeIMowiDlaczego) {
  dokument("FS 3/17", Data(2017, 3, 5), 1, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  zbuduj(R::Sprzedaz, Data(2017, 3, 1), Data(2017, 3, 31));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FS 3/17", false, false}}));
  EXPECT_EQ(dialogi_.ostatni(),
            "Dla okresu 03.2017 nie ma formularza JPK_VAT. Dokumenty tego okresu pozostały w ewidencji bez oznaczenia do pliku JPK_VAT.");
  EXPECT_EQ(Jpk::formularz("JPK_VAT", Data(2020, 9, 30))->nazwa, "JPK_VAT(3)");
  EXPECT_EQ(Jpk::formularz("JPK_VAT", Data(2026, 1, 31))->nazwa, "JPK_V7M(2)");
  EXPECT_EQ(Jpk::formularz("JPK_VAT", Data(2026, 2, 1))->nazwa, "JPK_V7M(3)");
}

// What the register asks of the JPK module by name: the form of a day, its decision object and the classifier.
TEST_P(OznaczenieJPK, ModulJPKPoNazwie) {
  dokument("OSS 1", Data(2024, 3, 5), 1, 11, {{"NETTO22", L("100")}, {"VAT22", L("19")}});
  const Wartosc f[] = {Wartosc("JPK_VAT"), Wartosc(), Wartosc(Data(2024, 3, 1))};
  Wartosc formularz = WywolajFunkcje("Jpk").obiekt()->wyslij("formularz", f);
  ASSERT_TRUE(formularz.jestObiekt());
  Wartosc dm = formularz.obiekt()->wyslij("new").obiekt()->wyslij("decisionMatrix");
  ASSERT_TRUE(dm.jestObiekt());
  KontekstZbioru k;
  ASSERT_TRUE(XQL("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("OSS 1")}));
  dm.obiekt()->wyslij("execute");
  EXPECT_EQ(dm.obiekt()->wyslij("ewidencjaSprzedazy"), Wartosc(true));
  EXPECT_EQ(dm.obiekt()->wyslij("ewidencjaZakupow"), Wartosc(false));
  XQLCLOSE();
  const Wartosc s[] = {dm, Wartosc(Data(2024, 3, 1)), Wartosc(11), Wartosc(1)};
  EXPECT_EQ(KlasaONazwie("JPK_VAT").wyslij("ZaliczycDoSprzedazy", s), Wartosc(false));
  const Wartosc s0[] = {dm, Wartosc(Data(2024, 3, 1)), Wartosc(0), Wartosc(1)};
  EXPECT_EQ(KlasaONazwie("JPK_VAT").wyslij("ZaliczycDoSprzedazy", s0), Wartosc(true));
  const Wartosc przed[] = {Wartosc("JPK_VAT"), Wartosc(), Wartosc(Data(2017, 12, 31))};
  EXPECT_TRUE(WywolajFunkcje("Jpk").obiekt()->wyslij("formularz", przed).nil());
}

// The host's JPK class comes beside the module object: its name is free,
// each is found the way its callers look for it, and neither answers for the
// other.
struct KlasaJpkHosta : Obiekt {};
TEST_P(OznaczenieJPK, KlasaJPKHostaObokModulu) {
  std::vector<Wartosc> wywolane;
  std::optional<RejestracjaKlasy<KlasaJpkHosta>> host;
  ASSERT_NO_THROW(host.emplace("JPK", "", "Host", [&](DefinicjaKlasy<KlasaJpkHosta>& d) {
    d.metodaKlasy("nowy", [&](Klasa&, Argumenty a) {
      wywolane.assign(a.begin(), a.end());
      return Wartosc(true);
    });
  }));
  for (const char* nazwa : {"JPK", "Jpk", "jpk"}) {
    SCOPED_TRACE(nazwa);
    Klasa* k = Rejestr::instancja().klasa(nazwa);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->nazwa(), "JPK");
    EXPECT_EQ(k->metodaKlasy("formularz"), nullptr);
  }
  const Wartosc a[] = {Wartosc("JPK_PKPIR"), Wartosc(Data(2024, 3, 1)), Wartosc(Data(2024, 3, 31))};
  EXPECT_EQ(Rejestr::instancja().klasa("JPK")->wyslij("nowy", a), Wartosc(true));
  EXPECT_EQ(wywolane, std::vector<Wartosc>(std::begin(a), std::end(a)));

  const Wartosc f[] = {Wartosc("JPK_VAT"), Wartosc(), Wartosc(Data(2024, 3, 1))};
  Wartosc modul = WywolajFunkcje("Jpk");
  ASSERT_TRUE(modul.jestObiekt());
  Wartosc formularz = modul.obiekt()->wyslij("formularz", f);
  ASSERT_TRUE(formularz.jestObiekt());
  EXPECT_EQ(formularz.obiekt()->wyslij("nazwa"), Wartosc("JPK_V7M(2)"));
  EXPECT_THROW(modul.obiekt()->wyslij("nowy", a), BladKlasy);
  // An argument of the wrong type is a fault named, not a silent default.
  const Wartosc zly[] = {Wartosc(7), Wartosc(), Wartosc(Data(2024, 3, 1))};
  try {
    modul.obiekt()->wyslij("formularz", zly);
    ADD_FAILURE() << "no error";
  } catch (const BladProgramu& e) {
    EXPECT_EQ(std::string(e.what()), "Metoda ModulJpk:formularz, argument 1: oczekiwano typu tekst, otrzymano liczba.");
  }

  host.reset();
  EXPECT_EQ(Rejestr::instancja().klasa("JPK"), nullptr);
  EXPECT_TRUE(WywolajFunkcje("Jpk").jestObiekt());
}

// The register's rows carry what its list and the JPK marking read of the
// document besides the amounts: its special VAT marks and e-invoice kind.
TEST_P(OznaczenieJPK, WierszNiesieOznaczeniaIRodzajWefo) {
  dokument("FS 9", Data(2024, 3, 5), 1, 0, {{"NETTO22", L("100")}, {"VAT22", L("23")}},
           {{"GTU_06", Wartosc(true)}, {"TP", Wartosc(true)}, {"WEFO_TYP", Wartosc("BFK")}, {"NIP", Wartosc("5260001234")}});
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  KontekstZbioru k;
  WybierzObszar(obszar_);
  DbGoTop();
  ASSERT_FALSE(Eof());
  EXPECT_EQ(FunkcjeKsiegowe::ov(), "GTU_06, TP");
  EXPECT_EQ(AllTrim(FieldGet("WEFO_TYP").tekst()), "BFK");
  EXPECT_EQ(AllTrim(FieldGet("NIP").tekst()), "5260001234");
}

NA_TRZECH_MAGAZYNACH(OznaczenieJPK);

// The settings the registers read, typed: each stored value read as stored
// (a flag false reads false), nothing from the year's row when not set, and
// a month's own first number told apart from a month with none given.
class UstawieniaRejestrow : public RejestrVat {};

TEST_P(UstawieniaRejestrow, ZDanychFirmy) {
  const UstawieniaFirmyRoku bez = UstawieniaFirmyRoku::wczytaj(2024);
  EXPECT_FALSE(bez.nettoNiePodlegaVat || bez.nettoZwolnioneVat);
  EXPECT_EQ(bez.vatLatWstecz + bez.vatLatNaprzod, 0);
  rokFirmy(2024, {{"NETTO_NPV", true}, {"NETTO_ZWV", false}, {"VAT_OD0EZ", true}});
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"VLW", Wartosc(2)}, {"VLP", Wartosc(1)}}));
  const Wartosc numery = Host().zmienna("NumeracjaMiesiaca");
  Host().ustawZmienna("NumeracjaMiesiaca", Wartosc::tablica({Wartosc(), Wartosc(0), Wartosc(7), Wartosc("5")}));
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(2024);
  Host().ustawZmienna("NumeracjaMiesiaca", numery);
  EXPECT_TRUE(u.nettoNiePodlegaVat);
  EXPECT_FALSE(u.nettoZwolnioneVat);
  EXPECT_TRUE(u.vatOdliczenie0WZakupach && u.vatJpk);
  EXPECT_EQ(u.vatLatWstecz, 2);
  EXPECT_EQ(u.vatLatNaprzod, 1);
  EXPECT_EQ((std::array<bool, 4>{u.numeracjaMiesiacaDana[0], u.numeracjaMiesiacaDana[1], u.numeracjaMiesiacaDana[2], u.numeracjaMiesiacaDana[3]}),
            (std::array<bool, 4>{false, true, true, false}));
  EXPECT_EQ(u.numeracjaMiesiaca[2], 7);
}

// What the documents' windows take from the year's settings: the company's
// name (its full name when the short one is empty), internal documents and
// notes numbered per month (exactly 1), and a warehouse sale booked and
// dated by the invoice's issue date.
TEST_P(UstawieniaRejestrow, DokumentyFirmy) {
  struct Przypadek {
    const char* nazwa;
    int dw, nk;
    bool ksiegowanie, zdarzenie;
    const char* oczekiwane;
  };
  const auto tak = [](bool b) { return std::string(b ? "tak" : "nie"); };
  for (const Przypadek& p : {Przypadek{"Sklep", 1, 0, true, false, "Sklep|1|0|tak|nie"},
                             Przypadek{"", 0, 1, false, true, "Sklep Nowak sp. j.|0|1|nie|tak"}}) {
    rokFirmy(2024, {{"NAZWA", Wartosc(p.nazwa)},
                    {"NAZWAPELNA", Wartosc("Sklep Nowak sp. j.")},
                    {"NUM_DW", Wartosc(p.dw)},
                    {"NUM_NK", Wartosc(p.nk)},
                    {"KS_SPRZ_K", Wartosc(p.ksiegowanie)},
                    {"KS_SPRZ_Z", Wartosc(p.zdarzenie)}});
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(2024);
    EXPECT_EQ(u.nazwaFirmy + "|" + std::to_string(u.numeracjaDowodowWewnetrznych) + "|" + std::to_string(u.numeracjaNotKsiegowych) + "|" +
                  tak(u.sprzedazKsiegowanaWgDatyFaktury) + "|" + tak(u.zdarzenieSprzedazyWgDatyFaktury),
              p.oczekiwane);
  }
}

NA_TRZECH_MAGAZYNACH(UstawieniaRejestrow);

// ---- the cash method

class MetodaKasowa : public RejestrVat {
 protected:
  void SetUp() override {
    RejestrVat::SetUp();
    rokFirmy(2024, {{"M_KASR", "TTTTTTTTTTTT"}});
    KontekstZbioru k;
    OTWORZZBIOR("KLIENT");
    for (auto [n, nczynny] : {std::pair{"CZYNNY", false}, std::pair{"NIECZYNNY", true}}) {
      RECAPPEND();
      FieldPut("NAZWA_SKR", n);
      if (!nczynny) FieldPut("NIP", "5260250995");
      FieldPut("VATNCZYN", nczynny);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  void sprzedaz(const char* numer, const Data& d, const char* kontrahent, Pola kwoty, int rejestr = 1) {
    dokument(numer, d, rejestr, 0, kwoty, {{"NAZWA_SKR", Wartosc(kontrahent)}, {"ROZL_TYP", Wartosc(1)}});
  }
  void zaplata(const char* numer, const Data& dok, const char* kontrahent, const Data& d, const char* kwota) {
    KontekstZbioru k;
    OTWORZZBIOR("ZAPLATK");
    RECAPPEND();
    FieldPut("NAZWA_SKR", kontrahent);
    FieldPut("NUMER_DOK", numer);
    FieldPut("DATA_DOK", dok);
    FieldPut("DATA", d);
    FieldPut("KWOTA", L(kwota));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
};

TEST_P(MetodaKasowa, PlatnosciDajaWierszeWMiesiacuZaplatyZDokladnaReszta) {
  sprzedaz("FK 1", Data(2024, 1, 10), "CZYNNY", {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"NETTO07", L("50")}, {"VAT07", L("4")}});
  zaplata("FK 1", Data(2024, 1, 10), "CZYNNY", Data(2024, 2, 5), "53.10");
  zaplata("FK 1", Data(2024, 1, 10), "CZYNNY", Data(2024, 3, 5), "53.10");
  zaplata("FK 1", Data(2024, 1, 10), "CZYNNY", Data(2024, 4, 5), "70.80");
  zbuduj(R::Sprzedaz, Data(2024, 1, 1), Data(2024, 4, 30));
  EXPECT_EQ(wiersze().size(), 3u);
  // 30 %, 30 % and the rest: the three rows add up to the document exactly.
  EXPECT_EQ(suma("NETTO22"), L("100"));
  EXPECT_EQ(suma("VAT22"), L("23"));
  EXPECT_EQ(suma("NETTO07"), L("50"));
  EXPECT_EQ(suma("VAT07"), L("4"));
  EXPECT_EQ(suma("BRUTTO"), L("177"));
  WybierzObszar(obszar_);
  DbGoTop();
  EXPECT_EQ(FieldGet("NETTO22").liczbaLub(0), L("30"));
  EXPECT_EQ(FieldGet("VAT22").liczbaLub(0), L("6.90"));
  EXPECT_EQ(FieldGet("DATA_DOST").dataLub(), Data(2024, 2, 5));
  EXPECT_EQ(FieldGet("MIES_VAT_D").calkowitaLub(0), 2);

  // The month alone takes only its payment.
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  EXPECT_EQ(suma("BRUTTO"), L("53.10"));
}

TEST_P(MetodaKasowa, ZasadaStuOsiemdziesieciuDni) {
  // 10 January + 180 days = 8 July.
  sprzedaz("FN 1", Data(2024, 1, 10), "NIECZYNNY", {{"NETTO22", L("1000")}, {"VAT22", L("230")}});
  zaplata("FN 1", Data(2024, 1, 10), "NIECZYNNY", Data(2024, 7, 8), "230");
  zaplata("FN 1", Data(2024, 1, 10), "NIECZYNNY", Data(2024, 7, 9), "500");
  sprzedaz("FC 1", Data(2024, 1, 10), "CZYNNY", {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  zaplata("FC 1", Data(2024, 1, 10), "CZYNNY", Data(2024, 7, 20), "123");
  zbuduj(R::Sprzedaz, Data(2024, 7, 1), Data(2024, 7, 31));
  WybierzObszar(obszar_);
  struct R {
    std::string numer;
    Data data;
    Liczba brutto;
    bool po180;
    bool operator==(const R&) const = default;
  };
  std::vector<R> w;
  for (DbGoTop(); !Eof(); DbSkip())
    w.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("DATA_DOST").dataLub(), FieldGet("BRUTTO").liczbaLub(0),
                 FieldGet("PO_180_D").logicznaLub(false)});
  // The inactive buyer's payment of the 180th day counts, the rest falls due
  // that day and the later payment gives nothing; the active buyer's late
  // payment enters with its mark.
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], (R{"FN 1", Data(2024, 7, 8), L("230"), false}));
  EXPECT_EQ(w[1], (R{"FC 1", Data(2024, 7, 20), L("123"), true}));
  EXPECT_EQ(w[2], (R{"FN 1", Data(2024, 7, 8), L("1000"), true}));
}

// Under the cash method a sale to a buyer who is no active VAT payer falls
// due on the 180th day at the latest (art. 21 ust. 1 pkt 2 ustawy o VAT); an
// active VAT payer is registered under a NIP (art. 96), so a buyer with no
// NIP on the document nor on its card is none: the 123.00 unpaid of FD 1 (10
// January + 180 = 8 July) falls due on 8 July; FP 1, with the buyer's NIP on
// the document, waits for its payment.
TEST_P(MetodaKasowa, NabywcaBezNIPNieJestCzynnymPodatnikiem) {
  sprzedaz("FD 1", Data(2024, 1, 10), "DETAL", {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  dokument("FP 1", Data(2024, 1, 10), 1, 0, {{"NETTO22", L("200")}, {"VAT22", L("46")}},
           {{"NAZWA_SKR", Wartosc("FIRMA")}, {"NIP", Wartosc("7010001453")}, {"ROZL_TYP", Wartosc(1)}});
  zbuduj(R::Sprzedaz, Data(2024, 7, 1), Data(2024, 7, 31));
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FD 1", true, false}}));
  EXPECT_EQ(suma("BRUTTO"), L("123"));
  WybierzObszar(obszar_);
  DbGoTop();
  EXPECT_EQ(FieldGet("DATA_DOST").dataLub(), Data(2024, 7, 8));
  EXPECT_TRUE(FieldGet("PO_180_D").logicznaLub(false));
}

TEST_P(MetodaKasowa, ZerowyBruttoWchodziCalyAUsunietyWierszNieNadpisujeInnego) {
  // Gross zero while the rates hold amounts.
  sprzedaz("F0", Data(2024, 3, 2), "CZYNNY", {{"NETTO22", L("100")}, {"VAT22", L("23")}, {"NETTO_NP", L("-123")}});
  zaplata("F0", Data(2024, 3, 2), "CZYNNY", Data(2024, 3, 3), "50");
  sprzedaz("FS 1", Data(2024, 3, 1), "CZYNNY", {{"NETTO22", L("100")}, {"VAT22", L("23")}});
  zaplata("FS 1", Data(2024, 3, 1), "CZYNNY", Data(2024, 3, 4), "123");
  // A purchase under the cash method: its row leaves the sales register again.
  sprzedaz("FZ 1", Data(2024, 3, 1), "CZYNNY", {{"NETTO22", L("200")}, {"VAT22", L("46")}}, 5);
  zaplata("FZ 1", Data(2024, 3, 1), "CZYNNY", Data(2024, 3, 6), "246");
  zbuduj(R::Sprzedaz, Data(2024, 3, 1), Data(2024, 3, 31));
  // The payment of a document settled for nothing has nothing open to cover.
  EXPECT_EQ(wiersze(), (std::vector<WierszVat>{{"FS 1", true, false}, {"F0", true, false}}));
  // The zero-gross document enters whole at its own date; the purchase's
  // payment, whose row was removed, left the sale's row as it was.
  EXPECT_EQ(suma("NETTO22", "F0"), L("100"));
  EXPECT_EQ(suma("NETTO22", "FS 1"), L("100"));
  EXPECT_EQ(suma("VAT22", "FS 1"), L("23"));
}

NA_TRZECH_MAGAZYNACH(MetodaKasowa);

// Rows equal but for their amounts become one; the hand-posted VAT is summed with what it copies.
TEST_P(MetodaKasowa, ScalanieSumujeKwotyINieodliczonyVat) {
  int obszar = OTWORZZBIOR("EWIDVAT");
  EwidencjaVat e(obszar);
  auto wiersz = [](const char* numer, const char* vat, const char* nieodl) {
    RECAPPEND();
    FieldPut("NUMER_DOK", numer);
    FieldPut("VAT22", L(vat));
    FieldPut("VAT_NIEODL", L(nieodl));
    FieldPut("VAT_NIEODA", L(nieodl));
    FieldPut("KSIEGA", 10);
    RECUNLOCK();
  };
  wiersz("A", "10", "1");
  wiersz("B", "20", "2");
  wiersz("A", "30", "3");
  e.kompresuj();
  WybierzObszar(obszar);
  std::vector<std::tuple<std::string, int, Liczba, Liczba, int>> w;
  for (DbGoTop(); !Eof(); DbSkip())
    w.emplace_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("NR").calkowitaLub(0), FieldGet("VAT22").liczbaLub(0),
                   FieldGet("VAT_NIEODA").liczbaLub(0), FieldGet("KSIEGA").calkowitaLub(0));
  EXPECT_EQ(w, (std::vector<std::tuple<std::string, int, Liczba, Liczba, int>>{{"A", 1, L("40"), L("4"), 0}, {"B", 2, L("20"), L("2"), 10}}));
  ZamknijZbior(obszar);
}

// ---- the SME register

class RejestrSme : public RejestrVat {
 protected:
  void SetUp() override {
    RejestrVat::SetUp();
    // The first publications of 2024 and 2025 (1 January has none).
    Kursy::magazyn()->zapisz({{ZrodloEBC, "PLN", Data(2024, 1, 2), "", L("4.0000")},
                              {ZrodloEBC, "USD", Data(2024, 1, 2), "", L("1.2500")},
                              {ZrodloEBC, "PLN", Data(2025, 1, 2), "", L("5.0000")},
                              {ZrodloEBC, "PLN", Data(2024, 6, 3), "", L("9.9999")}});
  }
  std::vector<std::tuple<std::string, Liczba, Liczba, Liczba>> sme() {
    WybierzObszar(obszar_);
    std::vector<std::tuple<std::string, Liczba, Liczba, Liczba>> w;
    for (DbGoTop(); !Eof(); DbSkip())
      w.emplace_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("KURS_EUR").liczbaLub(0), FieldGet("KWOTA_EUR").liczbaLub(0),
                     FieldGet("NARAST").liczbaLub(0));
    return w;
  }
};

TEST_P(RejestrSme, LimitWEuroPoKursieZPierwszegoDniaRoku) {
  dokument("S 1", Data(2024, 3, 1), 1, 0, {{"NETTO22", L("400000")}, {"VAT22", L("92000")}});
  dokument("S 2", Data(2024, 6, 10), 1, 0, {{"NETTO0", L("0.04")}});
  dokument("S 3", Data(2024, 6, 20), 1, 0, {{"NETTO0", L("40")}});
  dokument("E 1", Data(2024, 7, 1), 1, 0, {{"NETTO0", L("460")}}, {{"WALUTA", Wartosc("EUR")}, {"KURS", L("4.6")}});
  // Outside the register: a purchase, and a refund of the cash-register relief.
  dokument("Z 1", Data(2024, 7, 2), 5, 0, {{"NETTO22", L("1000")}});
  dokument("K 1", Data(2024, 7, 3), 1, PoleTypuTransakcji::zwrotOdliczonejKwotyZaZakupKasy(), {{"VAT22", L("100")}});
  WynikEwidencjiSme r = EwidencjaSme::otworz(Data(2024, 1, 1), Data(2024, 12, 31));
  obszar_ = r.obszar;
  EXPECT_EQ(WybranyObszar(), r.obszar);
  // 400000 / 4 = 100000.00 is not above the limit; 0.04 / 4 = 0.01 takes it above.
  using T = std::tuple<std::string, Liczba, Liczba, Liczba>;
  EXPECT_EQ(sme(), (std::vector<T>{{"S 1", L("4"), L("100000"), L("100000")},
                                   {"S 2", L("4"), L("0.01"), L("100000.01")},
                                   {"S 3", L("4"), L("10"), L("100010.01")},
                                   {"E 1", L("1"), L("100"), L("100110.01")}}));
  EXPECT_EQ(r.kwotaEUR, L("100110.01"));
  EXPECT_EQ(r.przekroczenie, std::optional<Data>(Data(2024, 6, 10)));
  // A second build starts again from zero.
  ZamknijZbior(obszar_);
  r = EwidencjaSme::otworz(Data(2024, 1, 1), Data(2024, 3, 31));
  obszar_ = r.obszar;
  EXPECT_EQ(r.kwotaEUR, L("100000"));
  EXPECT_FALSE(r.przekroczenie);
}

// Art. 284c dyrektywy 2006/112/WE: the rate of the first day of the supply's own calendar year.
TEST_P(RejestrSme, RokPoKoncuRokuPrzeliczanyKursemSwojegoRoku) {
  dokument("S 12", Data(2024, 12, 10), 1, 0, {{"NETTO0", L("400")}});
  dokument("S 1/25", Data(2025, 1, 10), 1, 0, {{"NETTO0", L("400")}});
  obszar_ = EwidencjaSme::otworz(Data(2024, 12, 1), Data(2025, 1, 31)).obszar;
  using T = std::tuple<std::string, Liczba, Liczba, Liczba>;
  EXPECT_EQ(sme(), (std::vector<T>{{"S 12", L("4"), L("100"), L("100")}, {"S 1/25", L("5"), L("80"), L("180")}}));
}

// A supply without a rate counts nothing, and a company supplying abroad
// under the scheme is told so rather than shown a lower turnover; a company
// with no supply abroad is outside the scheme and is not told of rates it never keeps.
TEST_P(RejestrSme, BrakKursuJestZglaszany) {
  dokument("G 1", Data(2024, 5, 10), 1, 0, {{"NETTO0", L("100")}}, {{"WALUTA", Wartosc("GBP")}, {"KURS", L("5")}});
  dokument("S 1", Data(2024, 5, 11), 1, 0, {{"NETTO0", L("400")}});
  WynikEwidencjiSme r = EwidencjaSme::otworz(Data(2024, 5, 1), Data(2024, 5, 31));
  obszar_ = r.obszar;
  EXPECT_EQ(r.kwotaEUR, L("100"));
  EXPECT_TRUE(dialogi_.teksty().empty());
  ZamknijZbior(obszar_);
  dokument("D 1", Data(2024, 5, 12), 1, 0, {{"NETTO0", L("50")}}, {{"KRAJ", Wartosc("DE")}});
  obszar_ = EwidencjaSme::otworz(Data(2024, 5, 1), Data(2024, 5, 31)).obszar;
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{"Brak kursu EBC waluty GBP z pierwszego dnia roku 2024. Dokumenty w tej walucie "
                                                         "nie zostały przeliczone na euro i nie zostały doliczone do obrotu."}));
}

NA_TRZECH_MAGAZYNACH(RejestrSme);

// ---- the cash method's rules without a company (art. 21 ustawy o VAT)

// Which documents enter through their payments. A sale or purchase of an
// ordinary kind kept in the settlements does in a month of the method
// (art. 21 ust. 1); a purchase not when the company keeps the method for
// sales alone; never a bad-debt correction (art. 89a, art. 89b ust. 1 and 4:
// its own period is the correction's) nor a reversal; by the document's own
// mark in any month a sale marked MK or a purchase from a seller on the
// method (art. 86 ust. 10e), when the company so chose.
TEST(MetodaKasowaVat, KtoreDokumentyWchodzaPrzezZaplaty) {
  struct Przypadek {
    const char* opis;
    DokumentMetodyKasowej d;
    UstawieniaMetodyKasowej u;
    bool wMiesiacuMetody, zawsze;
  };
  auto dok = [](int rejestr, int typ, int rozliczenie = 1) {
    DokumentMetodyKasowej d;
    d.rejestr = rejestr;
    d.typTransakcji = typ;
    d.rozliczenie = rozliczenie;
    return d;
  };
  auto z = [](DokumentMetodyKasowej d, auto zmiana) {
    zmiana(d);
    return d;
  };
  const UstawieniaMetodyKasowej brak{}, tylkoSprzedaz{false, false, true}, mk{true, false, false}, art19a{false, true, false};
  const Przypadek przypadki[] = {
      {"sprzedaż krajowa", dok(1, 0), brak, true, false},
      {"zakup krajowy", dok(2, 0), brak, true, false},
      {"zakup, metoda tylko dla sprzedaży", dok(2, 0), tylkoSprzedaz, false, false},
      {"sprzedaż, metoda tylko dla sprzedaży", dok(1, 0), tylkoSprzedaz, true, false},
      {"poza VAT", dok(0, 0), brak, false, false},
      {"dostawa wewnątrzwspólnotowa", dok(1, 2), brak, true, false},
      {"eksport towarów", dok(1, 1), brak, false, false},
      {"poza terytorium kraju", dok(1, 7), brak, false, false},
      {"podzielona płatność", dok(1, 10), brak, false, false},
      {"rodzaj 8", dok(1, 8), brak, true, false},
      {"rodzaj 9", dok(1, 9), brak, true, false},
      {"sprzedaż na odległość", dok(1, 11), brak, true, false},
      {"korekta art. 89b ust. 1", dok(2, 19), brak, false, false},
      {"korekta art. 89b ust. 4", dok(2, 20), brak, false, false},
      {"poza rozrachunkami", dok(1, 0, 0), brak, false, false},
      {"zły dług", z(dok(1, 0), [](auto& d) { d.zlyDlug = true; }), brak, false, false},
      {"storno", z(dok(1, 0), [](auto& d) { d.storno = true; }), brak, false, false},
      {"MK bez ustawienia", z(dok(1, 0), [](auto& d) { d.oznaczenieMK = true; }), brak, true, false},
      {"MK wg dokumentu", z(dok(1, 0), [](auto& d) { d.oznaczenieMK = true; }), mk, true, true},
      {"MK wg dokumentu, poza rozrachunkami", z(dok(1, 0, 0), [](auto& d) { d.oznaczenieMK = true; }), mk, false, true},
      {"MK rozstrzyga przed art. 19a", z(dok(2, 0), [](auto& d) { d.oznaczenieMK = d.art19a = true; }), art19a, true, false},
      {"art. 19a wg dokumentu", z(dok(2, 0), [](auto& d) { d.art19a = true; }), art19a, true, true},
      {"art. 19a bez ustawienia", z(dok(2, 0), [](auto& d) { d.art19a = true; }), mk, true, false},
      {"art. 19a wg dokumentu, metoda tylko dla sprzedaży", z(dok(2, 0), [](auto& d) { d.art19a = true; }),
       UstawieniaMetodyKasowej{false, true, true}, false, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(metodaKasowaDlaDokumentu(p.d, p.u), p.wMiesiacuMetody);
    EXPECT_EQ(metodaKasowaZawszeDlaDokumentu(p.d, p.u), p.zawsze);
  }
}

// The 180th day counted from the delivery (art. 21 ust. 1 pkt 1): 10 January
// 2024 + 180 days is 8 July 2024 (21 days of January, 29 of February, then
// March to June, 8 of July). A payment on that day is on time; one after it
// came after the tax fell due, unless the purchase is under art. 19a. What
// is unpaid then enters that day; an overpayment leaves nothing, a
// correction's minus keeps its sign.
TEST(MetodaKasowaVat, ZasadaStuOsiemdziesieciuDniZTablicy) {
  EXPECT_EQ(dzien180MetodyKasowej(Data(2024, 1, 10)), Data(2024, 7, 8));
  EXPECT_EQ(dzien180MetodyKasowej(Data(2023, 12, 1)), Data(2024, 5, 29));
  struct Zaplata {
    Data dzien;
    bool art19a, po180;
  };
  for (const Zaplata& z : {Zaplata{Data(2024, 7, 8), false, false}, Zaplata{Data(2024, 7, 9), false, true},
                           Zaplata{Data(2024, 7, 9), true, false}, Zaplata{Data(2024, 1, 5), false, false}}) {
    SCOPED_TRACE(z.dzien.iso());
    EXPECT_EQ(zaplataPo180Dniach(Data(2024, 1, 10), z.dzien, z.art19a), z.po180);
  }
  struct Reszta {
    const char *wartosc, *zaplacono, *reszta;
  };
  for (const Reszta& r : {Reszta{"1230.00", "1000.00", "230.00"}, Reszta{"1230.00", "1230.00", "0"}, Reszta{"1230.00", "0", "1230.00"},
                          Reszta{"1230.00", "1300.00", "0"}, Reszta{"-123.00", "-100.00", "-23.00"}, Reszta{"0", "0", "0"}}) {
    SCOPED_TRACE(std::string(r.wartosc) + " / " + r.zaplacono);
    EXPECT_EQ(nieuregulowaneW180Dniu(L(r.wartosc), L(r.zaplacono)), L(r.reszta));
  }
}

// The JPK_VAT form of the month a document's marking is decided by: the
// earliest of its VAT periods, the document's own standing in for its VAT
// date; a period without a year or with a month outside 1..12 is none.
TEST(OkresyVatDokumentu, DzienOznaczeniaJpkVat) {
  struct Przypadek {
    const char* opis;
    Data dataVat;
    OkresyVatDokumentu o;
    Data dzien;
  };
  const Przypadek przypadki[] = {
      {"tylko data VAT", Data(2024, 3, 15), {}, Data(2024, 3, 15)},
      {"okres dokumentu zamiast daty", Data(2024, 3, 15), {2024, 4, 0, 0, 0, 0}, Data(2024, 4, 1)},
      {"wcześniejszy okres sprzedaży", Data(2024, 3, 15), {2024, 4, 2024, 2, 0, 0}, Data(2024, 2, 1)},
      {"wcześniejszy okres zakupu przez koniec roku", Data(2024, 1, 5), {2024, 1, 0, 0, 2023, 12}, Data(2023, 12, 1)},
      {"późniejsze okresy stron nie zmieniają", Data(2024, 3, 15), {0, 0, 2024, 5, 2024, 6}, Data(2024, 3, 15)},
      {"okres niepełny", Data(2024, 3, 15), {0, 2, 2024, 13, 2024, 0}, Data(2024, 3, 15)},
      {"bez daty, sam okres zakupu", Data(), {0, 0, 0, 0, 2024, 7}, Data(2024, 7, 1)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(dzienOznaczeniaJpkVat(p.dataVat, p.o), p.dzien);
  }
}

// A side's own VAT month becomes the row's period; without it the
// document's own month becomes the side's; never both.
TEST(OkresyVatDokumentu, UzgodnienieOkresuStrony) {
  struct Przypadek {
    int miesiacStrony, miesiac;
    UzgodnienieOkresuVat u;
  };
  for (const Przypadek& p : {Przypadek{3, 0, UzgodnienieOkresuVat::zeStrony}, Przypadek{3, 4, UzgodnienieOkresuVat::zeStrony},
                             Przypadek{0, 4, UzgodnienieOkresuVat::doStrony}, Przypadek{0, 0, UzgodnienieOkresuVat::bezZmian}}) {
    SCOPED_TRACE(std::to_string(p.miesiacStrony) + "/" + std::to_string(p.miesiac));
    EXPECT_EQ(uzgodnienieOkresuVat(p.miesiacStrony, p.miesiac), p.u);
  }
}

// The period fields a side's row is written with: the sales side's own
// period becomes the row's, else the row's becomes the side's; the purchase
// side the same with its own fields; nothing without a month.
TEST(OkresyVatDokumentu, PolaOkresuWierszaStrony) {
  using Pola = std::vector<std::pair<std::string, int>>;
  struct Przypadek {
    const char* opis;
    bool sprzedaz;
    OkresyVatDokumentu o;
    Pola pola;
  };
  const Przypadek przypadki[] = {
      {"sprzedaż z własnym okresem", true, {2024, 4, 2024, 3, 0, 0}, {{"MIES_VAT", 3}, {"ROK_VAT", 2024}}},
      {"sprzedaż z własnym miesiącem bez roku", true, {2024, 4, 0, 3, 0, 0}, {{"MIES_VAT", 3}, {"ROK_VAT", 0}}},
      {"sprzedaż bez własnego okresu", true, {2024, 4, 0, 0, 2024, 2}, {{"MIES_VAT_D", 4}, {"ROK_VAT_D", 2024}}},
      {"zakup z własnym okresem przez koniec roku", false, {2024, 1, 0, 0, 2023, 12}, {{"MIES_VAT", 12}, {"ROK_VAT", 2023}}},
      {"zakup bez własnego okresu", false, {2024, 5, 2024, 6, 0, 0}, {{"MIES_VAT_O", 5}, {"ROK_VAT_O", 2024}}},
      {"bez żadnego miesiąca", false, {2024, 0, 2024, 0, 2024, 0}, {}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    Pola pola;
    for (const auto& [n, w] : okresWierszaStrony(p.sprzedaz, p.o)) pola.emplace_back(n, w.calkowitaLub(-1));
    EXPECT_EQ(pola, p.pola);
  }
}

// A side's VAT date: its own date when it has one, else the date of
// receipt, else the delivery date.
TEST(OkresyVatDokumentu, DataVatStrony) {
  const Data dostawa(2024, 3, 5), otrzymanie(2024, 3, 9);
  struct Przypadek {
    const char* strona;
    Data dostawy, otrzymania, dataVat;
  };
  for (const Przypadek& p : {Przypadek{"", dostawa, otrzymanie, otrzymanie}, Przypadek{"S", dostawa, otrzymanie, dostawa},
                             Przypadek{"D", dostawa, otrzymanie, dostawa}, Przypadek{"Z", dostawa, otrzymanie, otrzymanie},
                             Przypadek{"S", Data(), otrzymanie, otrzymanie}, Przypadek{"O", dostawa, Data(), dostawa},
                             Przypadek{"", dostawa, Data(), dostawa}, Przypadek{"s", dostawa, otrzymanie, otrzymanie},
                             Przypadek{"Z", Data(), Data(), Data()}}) {
    SCOPED_TRACE(std::string("strona \"") + p.strona + "\" " + p.dostawy.iso() + " / " + p.otrzymania.iso());
    EXPECT_EQ(dataVatStrony(p.dostawy, p.otrzymania, p.strona), p.dataVat);
  }
}

// Which documents each register kind takes. A lump-sum company back on the
// book from July 2024 keeps its SME revenue in the lump-sum register until
// June and in the book's sales column from July.
TEST(DokumentRejestruVat, KtoreDokumentyBierzeRodzajRejestru) {
  namespace R = RodzajEwidencjiVat;
  UstawieniaFirmyRoku ksiega;
  ksiega.rok = 2024;
  UstawieniaFirmyRoku ryczalt = ksiega;
  ryczalt.ryczalt = true;
  ryczalt.powrotNaKsiege = true;
  ryczalt.dataPowrotuNaKsiege = Data(2024, 7, 1);
  UstawieniaFirmyRoku zakupyBezOdliczen = ksiega;
  zakupyBezOdliczen.vatOdliczenie0WZakupach = true;
  const int zwrotKasy = PoleTypuTransakcji::zwrotOdliczonejKwotyZaZakupKasy();
  struct Przypadek {
    const char* opis;
    const char* typ;
    DokumentRejestruVat d;
    const UstawieniaFirmyRoku& u;
    bool nalezy;
  };
  const Przypadek przypadki[] = {
      {"sprzedaż w rejestrze sprzedaży", R::Sprzedaz, {.rejestr = 1}, ksiega, true},
      {"zakup w rejestrze sprzedaży", R::Sprzedaz, {.rejestr = 3}, ksiega, true},
      {"bez rejestru", R::Sprzedaz, {}, ksiega, false},
      {"zakup z odliczeniem", R::Zakupy, {.rejestr = 3, .bezOdliczeniaProcent = Liczba(50)}, ksiega, true},
      {"zakup bez odliczenia", R::Zakupy, {.rejestr = 3, .bezOdliczeniaProcent = Liczba(100)}, ksiega, false},
      {"zakup bez odliczenia, gdy firma je ujmuje", R::Zakupy, {.rejestr = 3, .bezOdliczeniaProcent = Liczba(100)}, zakupyBezOdliczen, true},
      {"bez rejestru w zakupach", R::Zakupy, {.bezOdliczeniaProcent = Liczba(50)}, zakupyBezOdliczen, false},
      {"SME: sprzedaż", R::SME, {.rejestr = 1}, ksiega, true},
      {"SME: zwrot ulgi na kasę", R::SME, {.rejestr = 1, .typTransakcji = zwrotKasy}, ksiega, false},
      {"SME: kolumna sprzedaży księgi", R::SME, {.miesiacKsiegowania = 3, .kolumna = 7}, ksiega, true},
      {"SME: inna kolumna księgi", R::SME, {.miesiacKsiegowania = 3, .kolumna = 8}, ksiega, false},
      {"SME: przychód ryczałtu w czerwcu", R::SME, {.miesiacKsiegowania = 6, .kolumna = 3}, ryczalt, true},
      {"SME: kolumna 5 ryczałtu", R::SME, {.miesiacKsiegowania = 6, .kolumna = 5}, ryczalt, false},
      {"SME: kolumna 7 w miesiącu ryczałtu", R::SME, {.miesiacKsiegowania = 6, .kolumna = 7}, ryczalt, true},
      {"SME: kolumna 3 po powrocie na księgę", R::SME, {.miesiacKsiegowania = 7, .kolumna = 3}, ryczalt, false},
      {"SME: kolumna 7 po powrocie na księgę", R::SME, {.miesiacKsiegowania = 7, .kolumna = 7}, ryczalt, true},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(nalezyDoRejestruVat(p.typ, p.d, p.u), p.nalezy);
  }
}

}  // namespace
