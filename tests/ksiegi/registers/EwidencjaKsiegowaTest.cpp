// The register base on both storages: the walk over the journal and the
// entered documents across a year end, the copy into a work table and the
// renumbering with the book numbers written back into the posted entries.
#include <gtest/gtest.h>

#include "ksiegi/registers/EwidencjaKsiegowa.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/FirmaTestowa.h"

namespace {

// A register of every document of its period, walked as the builders walk:
// by booking date through the record enumerator, numbered as copied.
class EwidencjaWszystkiego : public EwidencjaKsiegowa {
 public:
  using EwidencjaKsiegowa::EwidencjaKsiegowa;
  long nNumer = 1;
  void przegladajDokumenty(std::string_view tabela) override {
    auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
    e->OdRoku = dataOd.rok();
    e->DoRoku = dataDo.rok();
    e->Otworz();
    while (e->Nastepny()) {
      Data d = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
      if (d < dataOd || d > dataDo) continue;
      if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, FieldGet("NR_EWID").calkowitaLub(0))) continue;
      kopiuj(Wartosc(static_cast<long long>(nNumer++)), false, [&] { uzupelnijRokKsiegowy(Wartosc(ObiektPtr(e))); });
    }
    e->Zamknij();
  }
};

struct WierszEwidencji {
  std::string numer;
  int nr, rokKs;
  bool operator==(const WierszEwidencji&) const = default;
};
std::ostream& operator<<(std::ostream& o, const WierszEwidencji& w) { return o << "{" << w.numer << ", " << w.nr << ", " << w.rokKs << "}"; }

std::vector<WierszEwidencji> wierszeEwidencji(int obszar) {
  KontekstZbioru k;
  WybierzObszar(obszar);
  std::vector<WierszEwidencji> w;
  for (DbGoTop(); !Eof(); DbSkip())
    w.push_back({AllTrim(FieldGet("NUMER_DOK").tekstLub("")), FieldGet("NR").calkowitaLub(0), FieldGet("ROK_KS").calkowitaLub(0)});
  return w;
}

class RejestrBazowy : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    // December of the year before, with its own year of data.
    wpis("DZIENNIK", {{"UID", "U-GRU"}, {"NUMER_DOK", "FV 12/2023"}, {"MIES_KS", 12}, {"DZIEN", 28}, {"DATA", Data(2023, 12, 28)}}, 2023);
    wpis("DZIENNIK", {{"UID", "U-LIS"}, {"NUMER_DOK", "FV 11/2023"}, {"MIES_KS", 11}, {"DZIEN", 30}, {"DATA", Data(2023, 11, 30)}}, 2023);
    wpis("DZIENNIK", {{"UID", "U-STY"}, {"NUMER_DOK", "FV 1/2024"}, {"MIES_KS", 1}, {"DZIEN", 3}, {"DATA", Data(2024, 1, 3)}});
    wpis("DZIENNIK", {{"UID", "U-LUT"}, {"NUMER_DOK", "FV 2/2024"}, {"MIES_KS", 2}, {"DZIEN", 1}, {"DATA", Data(2024, 2, 1)}});
    wpis("WPISY", {{"UID", "U-WPI"}, {"NUMER_DOK", "FV 9/2024"}, {"MIES_KS", 1}, {"DZIEN", 20}, {"DATA", Data(2024, 1, 20)}});
  }

  int zbuduj(bool zWpisami) {
    int obszar = OTWORZZBIOR("PKPiR");
    EwidencjaWszystkiego e;
    e.uwzgledniajNiezaksiegowaneDokumenty = zWpisami;
    e.dataOd = Data(2023, 12, 1);
    e.dataDo = Data(2024, 1, 31);
    e.przygotuj();
    return obszar;
  }
};

TEST_P(RejestrBazowy, PrzejsciePrzezKoniecRokuBierzeZaksiegowaneAPotemWprowadzone) {
  int obszar = zbuduj(false);
  EXPECT_EQ(wierszeEwidencji(obszar), (std::vector<WierszEwidencji>{{"FV 12/2023", 1, 2023}, {"FV 1/2024", 2, 2024}}));
  ZamknijZbior(obszar);

  obszar = zbuduj(true);
  EXPECT_EQ(wierszeEwidencji(obszar), (std::vector<WierszEwidencji>{{"FV 12/2023", 1, 2023}, {"FV 1/2024", 2, 2024}, {"FV 9/2024", 3, 2024}}));
  // A row points back to its source by year and UID.
  WybierzObszar(obszar);
  DbGoTop();
  EXPECT_EQ(FieldGet("ROK").calkowitaLub(0), 2023);
  EXPECT_EQ(AllTrim(FieldGet("UID").tekstLub("")), "U-GRU");
}

TEST_P(RejestrBazowy, PolaKopiowaneToPolaTabeliRoboczejBezNumeruIRokuKsiegowego) {
  int obszar = OTWORZZBIOR("PKPiR");
  OTWORZZBIOR("WPISYT");
  EwidencjaWszystkiego e(obszar);
  EXPECT_EQ(WybranyObszar(), obszar);
  EXPECT_EQ(std::count(e.aStruct.begin(), e.aStruct.end(), "NR"), 0);
  EXPECT_EQ(std::count(e.aStruct.begin(), e.aStruct.end(), "ROK_KS"), 0);
  EXPECT_EQ(e.aStruct.size() + 2, PolaObszaru().size());
}

// Entered documents count when the program's option says so, unless the
// build says otherwise.
TEST_P(RejestrBazowy, WprowadzoneDokumentyWedlugOpcjiProgramu) {
  for (bool opcja : {true, false}) {
    Host().obiekt("Opcje")->wyslij("_uwzgledniajNiezaksiegowaneDokumenty", std::vector<Wartosc>{Wartosc(opcja)});
    int obszar = OTWORZZBIOR("PKPiR");
    EwidencjaWszystkiego e;
    EXPECT_EQ(e.uwzgledniajNiezaksiegowaneDokumenty, opcja);
    e.dataOd = Data(2024, 1, 1);
    e.dataDo = Data(2024, 1, 31);
    e.przygotuj();
    EXPECT_EQ(wierszeEwidencji(obszar).size(), opcja ? 2u : 1u) << opcja;
    ZamknijZbior(obszar);
  }
}

// A work row's old book number may be a number already handed out in the same
// pass, and a row of an entered document has no posted entry, though a posted
// entry may carry its number: each row's own source gets its new number.
TEST_P(RejestrBazowy, PrzenumerowanieZapisujeNumerWeWlasnymZrodleWiersza) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("PKPIR_NR", Wartosc(true)));
  auto ustawPkpir = [&](const char* uid, int n, int rok) {
    KontekstZbioru k;
    OTWORZZBIOR((Host().katalogRoku(rok) / "DZIENNIK").string());
    UstawFiltrSQL("UID={1}", {Wartosc(uid)});
    DbGoTop();
    ASSERT_FALSE(Eof());
    ASSERT_TRUE(RECLOCK());
    FieldPut("PKPIR", n);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  };
  ustawPkpir("U-GRU", 7, 2023);
  ustawPkpir("U-STY", 2, 2024);
  ustawPkpir("U-LUT", 1, 2024);
  {
    KontekstZbioru k;
    OTWORZZBIOR("WPISY");
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("PKPIR", 1);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  int obszar = OTWORZZBIOR("PKPiR");
  {
    EwidencjaWszystkiego e;
    e.uwzgledniajNiezaksiegowaneDokumenty = true;
    e.dataOd = Data(2023, 12, 1);
    e.dataDo = Data(2024, 2, 29);
    e.przygotuj();
  }
  WybierzObszar(obszar);
  EwidencjaKsiegowa::przenumeruj(2, 1);
  EXPECT_EQ(RecNo(), 1);
  EXPECT_EQ(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), "FV 12/2023");
  EXPECT_EQ(wierszeEwidencji(obszar),
            (std::vector<WierszEwidencji>{{"FV 12/2023", 1, 2023}, {"FV 1/2024", 2, 2024}, {"FV 9/2024", 3, 2024}, {"FV 2/2024", 4, 2024}}));
  ZamknijZbior(obszar);

  auto pkpir = [&](const char* uid) {
    KontekstZbioru k;
    int n = -1;
    for (int rok : {2023, 2024}) {
      OTWORZZBIOR((Host().katalogRoku(rok) / "DZIENNIK").string());
      UstawFiltrSQL("UID={1}", {Wartosc(uid)});
      DbGoTop();
      if (!Eof()) n = FieldGet("PKPIR").calkowitaLub(0);
      ZamknijZbior();
    }
    return n;
  };
  EXPECT_EQ(pkpir("U-GRU"), 1);
  EXPECT_EQ(pkpir("U-STY"), 2);
  EXPECT_EQ(pkpir("U-LUT"), 4);
  // Outside the period: untouched.
  EXPECT_EQ(pkpir("U-LIS"), 0);
}

TEST_P(RejestrBazowy, PrzenumerowanieBezUstawieniaNieZmieniaWpisow) {
  int obszar = zbuduj(false);
  WybierzObszar(obszar);
  EwidencjaKsiegowa::przenumeruj(3, 10);
  EXPECT_EQ(wierszeEwidencji(obszar), (std::vector<WierszEwidencji>{{"FV 12/2023", 10, 2023}, {"FV 1/2024", 11, 2024}}));
  ZamknijZbior(obszar);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE PKPIR<>0"), 0);
}

NA_TRZECH_MAGAZYNACH(RejestrBazowy);

}  // namespace
