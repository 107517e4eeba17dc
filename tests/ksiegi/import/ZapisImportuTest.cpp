// The staging writer of IMPORT on both storages: the rules of fieldPut, a
// document staged again, values too wide for their fields, refused locks
// and abandoned rows, the tidying of NIP and e-invoice fields, and the
// upgrade of a staging table made before it had its own fields.
#include <gtest/gtest.h>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/vuvaroza/TabeleKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

namespace {

class ZapisImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    plan_.reset();
    FirmaTestowa::TearDown();
  }

  // Stages one document with the fields given, through the whole protocol.
  bool stage(const std::string& numer, const std::string& skr, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    if (!plan_->recAppend(numer, skr)) return false;
    plan_->fieldPut("NUMER_DOK", Wartosc(numer));
    plan_->fieldPut("NAZWA_SKR", Wartosc(skr));
    for (auto& [n, w] : pola) plan_->fieldPut(n, w);
    plan_->uzupelnijLubPoprawWefo();
    plan_->rozbijNIP();
    return plan_->recUnlock(plan_->oOpcjeWpisu.get());
  }

  // A field of the only staged row (or of the row with that number).
  Wartosc pole(const char* n, const std::string& numer = "") {
    KontekstZbioru k;
    Wartosc w;
    if (numer.empty() ? XQL("FROM IMPORT") : XQL("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc(numer)})) w = FieldGet(n);
    XQLCLOSE();
    return w;
  }
  std::string tekst(const char* n, const std::string& numer = "") { return RTrim(pole(n, numer).tekstLub("?")); }
  Liczba liczba(const char* n, const std::string& numer = "") { return pole(n, numer).liczbaLub(Liczba(-999)); }

  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};

// One field written by a source (twice where a case gives a second value)
// and what the row holds afterwards.
struct RegulaPola {
  const char* opis;
  const char* pole;
  Wartosc pierwsza, druga;
  const char* sprawdzane;
  Wartosc oczekiwana;
};

TEST_P(ZapisImportu, RegulyZapisuPola) {
  const std::string dlugi(130, 'x');
  const RegulaPola przypadki[] = {
      {"kwoty jednego dokumentu się sumują", "NETTO22", Wartosc(Liczba(100)), Wartosc(Liczba::z("23.45")), "NETTO22", Wartosc(Liczba::z("123.45"))},
      {"kwota brutto nie sumuje się", "KWOTA", Wartosc(Liczba(100)), Wartosc(Liczba(50)), "KWOTA", Wartosc(Liczba(50))},
      {"długa nazwa: skrót z jej początku", "NAZWA_SKR", Wartosc(dlugi), Wartosc(), "NAZWA_SKR", Wartosc(std::string(30, 'x'))},
      {"długa nazwa: cała jako pełna", "NAZWA_SKR", Wartosc(dlugi), Wartosc(), "NAZWA_PEL", Wartosc(dlugi)},
      {"nazwa skrócona jest upraszczana", "NAZWA_SKR", Wartosc("Zeta GmbH"), Wartosc(), "NAZWA_SKR", Wartosc("Zeta")},
      {"kraj jest nazywany po polsku", "KRAJ", Wartosc("germany"), Wartosc(), "KRAJ", Wartosc("Niemcy")},
      {"NIP z prefiksem: numer", "NIP", Wartosc("DE 123456789"), Wartosc(), "NIP", Wartosc("123456789")},
      {"NIP z prefiksem: prefiks", "NIP", Wartosc("DE 123456789"), Wartosc(), "NIP_KOD", Wartosc("DE")},
      {"NIP z prefiksem: kraj", "NIP", Wartosc("DE 123456789"), Wartosc(), "KRAJ", Wartosc("Niemcy")},
      {"pusty prefiks nie zastępuje podanego", "NIP_KOD", Wartosc("CZ"), Wartosc(""), "NIP_KOD", Wartosc("CZ")},
      {"prefiks PL nie ustawia kraju", "NIP_KOD", Wartosc("PL"), Wartosc(), "KRAJ", Wartosc("")},
      {"konto podane liczbą", "KONTO", Wartosc(Liczba(401)), Wartosc(), "KONTO", Wartosc("401")},
      {"procent kosztów podany tekstem", "KUP_P", Wartosc("50"), Wartosc(), "KUP_P", Wartosc(Liczba(50))},
      {"odliczenie jako tekst", "MAXODL", Wartosc("1 234,50"), Wartosc(), "MAXODL", Wartosc("1 234,50")},
      {"koszt jako tak/nie", "KUP", Wartosc("nie"), Wartosc(), "KUP", Wartosc("nie")},
      {"pole spoza tabeli jest pomijane", "NIEMA", Wartosc("x"), Wartosc(), "OPIS", Wartosc("")},
      {"rejestr nie podany", "OPIS", Wartosc("a"), Wartosc(), "REJESTR", Wartosc(Liczba(-1))},
  };
  int i = 0;
  for (const auto& p : przypadki) {
    const std::string numer = "R/" + std::to_string(++i);
    ASSERT_TRUE(plan_->recAppend(numer, "")) << p.opis;
    plan_->fieldPut("NUMER_DOK", Wartosc(numer));
    plan_->fieldPut(p.pole, p.pierwsza);
    plan_->fieldPut(p.pole, p.druga);
    ASSERT_TRUE(plan_->recUnlock(nullptr)) << p.opis;
    Wartosc w = pole(p.sprawdzane, numer);
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    EXPECT_EQ(w, p.oczekiwana) << p.opis;
  }
  EXPECT_TRUE(dialogi_.pokazane().empty());
}

// A text longer than its field is the document's fault, told with it and
// never cut: two numbers that share their first 45 characters stay two.
TEST_P(ZapisImportu, TekstZbytDlugiOdrzucaDokumentZamiastGoObciac) {
  const std::string numer = std::string(45, '9') + "1";
  ASSERT_TRUE(plan_->recAppend(numer, "Alfa"));
  plan_->fieldPut("NUMER_DOK", Wartosc(numer));
  plan_->fieldPut("OPIS", Wartosc(std::string(1000000, 'o')));
  plan_->fieldPut("UWAGI", Wartosc(std::string(120, 'u') + "   "));
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano dokumentu " + numer +
                                    ":\nPole NUMER_DOK może mieć najwyżej 45 znaków.\nPole OPIS może mieć najwyżej 120 znaków.");
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  // As long as the field (its trailing blanks aside): staged whole.
  ASSERT_TRUE(stage(numer.substr(1), "Alfa", {{"OPIS", Wartosc(std::string(120, 'o'))}}));
  EXPECT_EQ(tekst("NUMER_DOK", numer.substr(1)), numer.substr(1));
  EXPECT_EQ(tekst("OPIS", numer.substr(1)), std::string(120, 'o'));
}

TEST_P(ZapisImportu, KursForintaPodanyZaJednostkeJestZapisywanyZaSto) {
  const std::pair<const char*, const char*> przypadki[] = {{"0.0125", "1.25"}, {"0.1", "0.1"}, {"0", "0"}};
  int i = 0;
  for (auto [kurs, zapisany] : przypadki) {
    ASSERT_TRUE(stage("HUF/" + std::to_string(++i), "", {{"WALUTA", Wartosc("HUF")}, {"KURS", Wartosc(Liczba::z(kurs))}}));
    EXPECT_EQ(liczba("KURS", "HUF/" + std::to_string(i)), Liczba::z(zapisany)) << kurs;
  }
  // Written before the currency, the rate is taken as it stands.
  ASSERT_TRUE(stage("HUF/9", "", {{"KURS", Wartosc(Liczba::z("0.0125"))}, {"WALUTA", Wartosc("HUF")}}));
  EXPECT_EQ(liczba("KURS", "HUF/9"), Liczba::z("0.0125"));
}

TEST_P(ZapisImportu, LiczbaZbytSzerokaOdrzucaDokumentZamiastGoObciac) {
  ASSERT_TRUE(plan_->recAppend("FV/1", "Alfa"));
  plan_->fieldPut("NUMER_DOK", Wartosc("FV/1"));
  plan_->fieldPut("NETTO22", Wartosc(Liczba::z("12345678901234.67")));
  plan_->fieldPut("MIES_KS", Wartosc(Liczba(123)));
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  EXPECT_EQ(dialogi_.ostatni(),
            "Nie zaimportowano dokumentu FV/1:\n"
            "Wartość 12345678901234.67 nie mieści się w polu NETTO22 (15 znaków, 2 miejsc po przecinku).\n"
            "Wartość 123 nie mieści się w polu MIES_KS (2 znaków, 0 miejsc po przecinku).");
  EXPECT_EQ(ile("FROM IMPORT"), 0);
  EXPECT_FALSE(plan_->wierszOtwarty());

  // A sum that outgrows the field is refused the same way.
  ASSERT_TRUE(plan_->recAppend("FV/2", "Alfa"));
  plan_->fieldPut("NETTO22", Wartosc(Liczba::z("999999999999.00")));
  plan_->fieldPut("NETTO22", Wartosc(Liczba::z("1.00")));
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  // Text that is no number for a numeric field.
  ASSERT_TRUE(plan_->recAppend("FV/3", "Alfa"));
  plan_->fieldPut("KUP_P", Wartosc("połowa"));
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  EXPECT_EQ(dialogi_.ostatni(), "Nie zaimportowano dokumentu FV/3:\nWartość \"połowa\" pola KUP_P nie jest liczbą.");
  EXPECT_EQ(ile("FROM IMPORT"), 0);
}

TEST_P(ZapisImportu, DokumentImportowanyPonownieZastepujeKwotyZamiastJeDodawac) {
  plan_->oOpcjeWpisu->lImportujTenSamDokument = true;
  ASSERT_TRUE(stage("FV/7", "Zeta GmbH",
                    {{"NETTO22", Wartosc(Liczba(100))}, {"VAT22", Wartosc(Liczba(23))}, {"KWOTA", Wartosc(Liczba(123))},
                     {"OPIS", Wartosc("Zakup towarów")}, {"REJESTR", Wartosc(5)}}));
  // The same document again, its amount corrected, the description missing,
  // the register not given (the first import's stays) and the column given now.
  ASSERT_TRUE(stage("FV/7", "Zeta GmbH",
                    {{"NETTO22", Wartosc(Liczba(200))}, {"VAT22", Wartosc(Liczba(46))}, {"KWOTA", Wartosc(Liczba(246))},
                     {"KOLUMNA", Wartosc(10)}, {"UWAGI", Wartosc("druga wersja")}}));
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(liczba("NETTO22"), Liczba(200));
  EXPECT_EQ(liczba("VAT22"), Liczba(46));
  EXPECT_EQ(liczba("KWOTA"), Liczba(246));
  EXPECT_EQ(tekst("OPIS"), "Zakup towarów");
  EXPECT_EQ(tekst("UWAGI"), "druga wersja");
  EXPECT_EQ(liczba("REJESTR"), Liczba(5));
  EXPECT_EQ(liczba("KOLUMNA"), Liczba(10));

  // A list filter that hides the row does not hide it from the import.
  PlanImportowania::Flagi f{};
  f[12] = true;
  PlanImportowania::Wartosci v = plan_->Filtr;
  v[12] = Wartosc("inny numer");
  plan_->aktualizujFiltr(f, v);
  ASSERT_TRUE(stage("FV/7", "Zeta GmbH", {{"NETTO22", Wartosc(Liczba(300))}}));
  plan_->aktualizujFiltr(PlanImportowania::Flagi{}, std::nullopt);
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(liczba("NETTO22"), Liczba(300));

  // Without the option, or without a number, each import is a row of its own.
  ASSERT_TRUE(stage("", "Zeta", {{"NETTO22", Wartosc(Liczba(1))}}));
  ASSERT_TRUE(stage("", "Zeta", {{"NETTO22", Wartosc(Liczba(1))}}));
  plan_->oOpcjeWpisu->lImportujTenSamDokument = false;
  ASSERT_TRUE(stage("FV/7", "Zeta GmbH", {{"NETTO22", Wartosc(Liczba(1))}}));
  EXPECT_EQ(ile("FROM IMPORT"), 4);
}

TEST_P(ZapisImportu, OdmowaBlokadyNieZostawiaWierszaAniNieUdajeSukcesu) {
  {
    auto inne = InneStanowisko::blokadaTabeli("IMPORT");
    EXPECT_FALSE(plan_->recAppend("FV/1", "Alfa"));
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można dodać dokumentu FV/1 do importu – tabela jest używana na innym stanowisku.");
  EXPECT_FALSE(plan_->wierszOtwarty());
  plan_->fieldPut("OPIS", Wartosc("nic"));
  EXPECT_FALSE(plan_->recUnlock(nullptr));
  EXPECT_EQ(ile("FROM IMPORT"), 0);

  // A row staged before and in use elsewhere is not completed.
  plan_->oOpcjeWpisu->lImportujTenSamDokument = true;
  ASSERT_TRUE(stage("FV/2", "Alfa", {{"OPIS", Wartosc("pierwszy")}}));
  UstawOpcjeCzasuOczekiwania("0.05");
  {
    auto inne = InneStanowisko::blokadaRekordu("IMPORT", "NUMER_DOK", Wartosc("FV/2"));
    EXPECT_FALSE(plan_->recAppend("FV/2", "Alfa"));
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można uzupełnić dokumentu FV/2 – jest używany na innym stanowisku.");
  EXPECT_EQ(tekst("OPIS", "FV/2"), "pierwszy");
}

TEST_P(ZapisImportu, PorzuconyWierszZnikaAPonownieUzytyZachowujeTresc) {
  plan_->oOpcjeWpisu->lImportujTenSamDokument = true;
  ASSERT_TRUE(stage("FV/1", "Alfa", {{"NETTO22", Wartosc(Liczba(100))}}));
  ASSERT_TRUE(plan_->recAppend("FV/1", "Alfa"));
  plan_->fieldPut("NETTO22", Wartosc(Liczba(300)));
  plan_->porzucWiersz();
  ASSERT_TRUE(plan_->recAppend("FV/2", "Alfa"));
  plan_->fieldPut("NUMER_DOK", Wartosc("FV/2"));
  // The window closed while a reader was halfway: nothing of it stays.
  plan_.reset();
  EXPECT_EQ(ile("FROM IMPORT"), 1);
  EXPECT_EQ(liczba("NETTO22", "FV/1"), Liczba(100));
  // Nothing stays locked either.
  KontekstZbioru k;
  OTWORZZBIOR("IMPORT");
  DbGoTop();
  EXPECT_TRUE(RECLOCK());
  RECUNLOCK();
  ZamknijZbior();
}

TEST_P(ZapisImportu, RozbijNIPOddzielaPrefiks) {
  struct {
    const char* nip;
    const char* kod;
    const char* nipPo;
    const char* kodPo;
  } przypadki[] = {
      {"DE", "", "", "  "},                      // two letters alone: a prefix without a number
      {"DE123456789", "", "123456789", "DE"},    // written together, not split by fieldPut's parser
      {"5260250274", "", "5260250274", ""},      // a Polish NIP stays
      {"", "FR", "", "  "},                      // a prefix with no number
      {"12", "", "12", ""},
  };
  int i = 0;
  for (auto& p : przypadki) {
    std::string numer = "N/" + std::to_string(++i);
    ASSERT_TRUE(plan_->recAppend(numer, ""));
    plan_->fieldPut("NUMER_DOK", Wartosc(numer));
    // Directly, as a reader that bypasses the parser leaves them.
    FieldPut("NIP", Wartosc(p.nip));
    FieldPut("NIP_KOD", Wartosc(p.kod));
    plan_->rozbijNIP();
    ASSERT_TRUE(plan_->recUnlock(nullptr));
    EXPECT_EQ(RTrim(pole("NIP", numer).tekst()), p.nipPo) << p.nip;
    EXPECT_EQ(pole("NIP_KOD", numer).tekst(), std::string(p.kodPo) + (std::string(p.kodPo).empty() ? "  " : "")) << p.nip;
  }
}

TEST_P(ZapisImportu, ZamkniecieWierszaUstawiaOznaczeniaWefoIKodPL) {
  ASSERT_TRUE(stage("W/1", "", {{"OPIS", Wartosc("a")}}));
  EXPECT_EQ(tekst("WEFO_TYP", "W/1"), "");
  ASSERT_TRUE(stage("W/2", "", {{"WEFO_TYP", Wartosc("BFK")}, {"WEFO_REF", Wartosc("5260250274-20250307-0123456789AB-01")}}));
  EXPECT_EQ(tekst("WEFO_REF", "W/2"), "");

  Host().ustawOkres(2026, 1);
  DaneRoczne::utworz(2026);
  plan_ = std::make_unique<PlanImportowania>();
  ASSERT_TRUE(plan_->otworzTabele());
  ASSERT_TRUE(stage("W/3", "", {{"OPIS", Wartosc("a")}}));
  EXPECT_EQ(tekst("WEFO_TYP", "W/3"), "BFK");
  plan_->oOpcjeWpisu->lUzupelniajBrakujacyWefo = false;
  ASSERT_TRUE(stage("W/4", "", {{"OPIS", Wartosc("a")}}));
  EXPECT_EQ(tekst("WEFO_TYP", "W/4"), "");

  plan_->oOpcjeWpisu->lUnikajKodPL = true;
  ASSERT_TRUE(stage("W/5", "", {{"NIP", Wartosc("PL5260250274")}, {"TYP_FAKT", Wartosc(static_cast<int>(TTKrajowa))}}));
  EXPECT_EQ(pole("NIP_KOD", "W/5").tekst(), "  ");
  ASSERT_TRUE(stage("W/6", "", {{"NIP", Wartosc("PL5260250274")}, {"TYP_FAKT", Wartosc(static_cast<int>(TTWdt))}}));
  EXPECT_EQ(tekst("NIP_KOD", "W/6"), "PL");
}

// A company whose staging table was the entry record itself: its logical
// KUP and numeric MAXODL make room for the staging fields of those names.
TEST_P(ZapisImportu, TabelaStarszejWersjiJestUlepszanaBezUtratyDanych) {
  plan_.reset();
  ZamknijWszystkieDane();
  FolderTymczasowy f;
  const auto nowa = KatalogTabel::instancja().definicja("IMPORT");
  KatalogTabel::instancja().dodaj({"IMPORT", ZakresTabeli::Rok, PolaWpisu(), nowa.porzadki});
  Host().ustawKatalogKorzenia(f / "firma");
  utworzFirme(f / "firma");
  {
    KontekstZbioru k;
    OTWORZZBIOR("IMPORT");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", Wartosc("STARY"));
    FieldPut("KUP", Wartosc(true));
    FieldPut("MAXODL", Wartosc(Liczba::z("12.50")));
    RECUNLOCK();
    ZamknijZbior();
  }
  ZamknijWszystkieDane();
  KatalogTabel::instancja().dodaj(nowa);
  OtworzDaneFirmy(f / "firma", 2024);
  EXPECT_EQ(pole("KUP_L").logicznaLub(false), true);
  EXPECT_EQ(liczba("MAXODL_N"), Liczba::z("12.50"));
  EXPECT_EQ(tekst("KUP"), "");
  plan_ = std::make_unique<PlanImportowania>();
  ASSERT_TRUE(plan_->otworzTabele());
  ASSERT_TRUE(stage("NOWY", "", {{"KUP", Wartosc("tak")}, {"MAXODL", Wartosc("100")}, {"RACHUNEK", Wartosc("61109010140000071219812874")}}));
  EXPECT_EQ(tekst("KUP", "NOWY"), "tak");
  EXPECT_EQ(tekst("MAXODL", "NOWY"), "100");
  EXPECT_EQ(tekst("RACHUNEK", "NOWY"), "61109010140000071219812874");
  plan_.reset();
  ZamknijWszystkieDane();
}

NA_TRZECH_MAGAZYNACH(ZapisImportu);

}  // namespace
