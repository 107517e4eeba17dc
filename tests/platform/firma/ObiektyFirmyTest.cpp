// The host's company objects: oFirma per year, oUstawieniaFirmy and Opcje.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/firma/OpcjeProgramu.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "support/Bledy.h"
#include "support/FirmaTestowa.h"

namespace {

class ObiektyFirmy : public FirmaTestowa {};

Wartosc wyslij(const char* obiekt, const char* metoda, std::vector<Wartosc> a = {}) {
  auto o = Host().obiekt(obiekt);
  EXPECT_TRUE(o) << obiekt;
  return o ? o->wyslij(metoda, a) : Wartosc();
}

TEST_P(ObiektyFirmy, FirmaOdpowiadaZaRokKsiegowy) {
  rokFirmy(2023, {{"RYCZALT", true}, {"VAT", false}});
  rokFirmy(2024, {{"PKPIR", true}, {"VAT", true}, {"POWROT_PK", true}, {"R_PKPIR", 2}, {"ZAWIESZ", "XX"}, {"NIP", "526-025-09-95"}});
  struct P {
    int rok;
    bool pkpir, ryczalt, vat;
    int rodzaj;
    Data powrot;
  // A year without a chosen form keeps the one in force for it: from 2016
  // with research and development costs (rozporządzenie of 23 December 2019).
  } przypadki[] = {{2023, false, true, false, 3, Data()}, {2024, true, false, true, 2, Data(2024, 1, 1)}, {2025, false, false, false, 3, Data()}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.rok);
    Host().ustawOkres(p.rok, 1);
    EXPECT_EQ(wyslij("oFirma", "pkpir").logiczna(), p.pkpir);
    EXPECT_EQ(wyslij("oFirma", "RYCZALT").logiczna(), p.ryczalt);
    EXPECT_EQ(wyslij("oFirma", "CzyWVAT").logiczna(), p.vat);
    EXPECT_EQ(wyslij("oFirma", "PobierzRodzajPKPiR", {Wartosc(), Wartosc(p.rok)}).calkowitaLub(0), p.rodzaj);
    EXPECT_EQ(wyslij("oFirma", "dataPowrotuNaPKPiR").dataLub(), p.powrot);
  }
  Host().ustawOkres(2024, 1);
  // A year asked for explicitly, whatever the accounting year.
  EXPECT_EQ(wyslij("oFirma", "PobierzRodzajPKPiR", {Wartosc(), Wartosc(2023)}).calkowitaLub(0), 3);
  EXPECT_EQ(wyslij("oFirma", "nip").tekst(), "526-025-09-95");
  EXPECT_EQ(wyslij("oFirma", "ZAWIESZONA").tekst(), "XX");
  EXPECT_TRUE(wyslij("oFirma", "zawieszona", {Wartosc(2)}).logiczna());
  EXPECT_FALSE(wyslij("oFirma", "zawieszona", {Wartosc(3)}).logiczna());
  // A member assigned by name is written to the year's row.
  wyslij("oFirma", "_SP_ZWOL", {Wartosc("T")});
  EXPECT_TRUE(wyslij("oFirma", "sprzedazZwolniona").logiczna());
  EXPECT_THROW(wyslij("oFirma", "nieMaTakiej"), BladWykonania);
  // Text blocks reach the objects by name.
  EXPECT_TRUE(ObliczTekst("oFirma:pkpir .AND. oFirma:zawieszona(1)").logiczna());
  EXPECT_EQ(ObliczTekst("oUstawieniaFirmy:ZAMK_DATA").dataLub(Data(1, 1, 1)), Data());
}

// The objects answer their fields and options by name, so a caller that asks
// first whether a name is understood must hear yes for each of them.
TEST_P(ObiektyFirmy, RozumieJakOdpowiada) {
  const struct {
    const char* obiekt;
    const char* nazwa;
    bool rozumie;
  } przypadki[] = {
      {"oFirma", "pkpir", true},           // a method
      {"oFirma", "NETTO_NPV", true},       // a field of the year's row
      {"oFirma", "nettO_npv", true},       // any letter case
      {"oFirma", "_NETTO_NPV", true},      // its assignment
      {"oFirma", "nieMaTakiej", false},
      {"oFirma", "_nieMaTakiej", false},
      {"oUstawieniaFirmy", "ZAMK_DATA", true},
      {"oUstawieniaFirmy", "_ZAMK_DATA", true},
      {"oUstawieniaFirmy", "nieMaTakiej", false},
      // Every declared option, in any letter case, and its assignment; no other name.
      {"Opcje", "darkMode", true},
      {"Opcje", "DARKMODE", true},
      {"Opcje", "_darkMode", true},
      {"Opcje", "KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty", true},
      {"Opcje", "NieUstawiona", false},
      {"Opcje", "ukryjWartoscZera", false},
      {"Opcje", "_ukryjWartoscZera", false},
  };
  for (const auto& c : przypadki) {
    auto o = Host().obiekt(c.obiekt);
    ASSERT_TRUE(o) << c.obiekt;
    EXPECT_EQ(o->rozumie(c.nazwa), c.rozumie) << c.obiekt << ":" << c.nazwa;
    // What it says it understands it answers without an error.
    if (c.rozumie && c.nazwa[0] != '_') {
      EXPECT_NO_THROW(o->wyslij(c.nazwa)) << c.nazwa;
    }
  }
}

TEST_P(ObiektyFirmy, WspolnicyIUstawienia) {
  EXPECT_EQ(wyslij("oFirma", "iloscWspolnikow").calkowitaLub(-1), 0);
  {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    for (auto [n, p] : {std::pair{"Nowak", "44051401359"}, std::pair{"Kowalski", "02070803628"}}) {
      ASSERT_TRUE(RECAPPEND());
      FieldPut("NAZWISKO", n);
      FieldPut("IMIE", "Jan");
      FieldPut("PESEL", p);
      RECUNLOCK();
    }
    ZamknijZbior();
  }
  EXPECT_EQ(wyslij("oFirma", "iloscWspolnikow").calkowitaLub(0), 2);
  auto w = wyslij("oFirma", "aWspolnik").tablica();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].obiekt()->wyslij("nazwisko").tekst(), "Kowalski");
  EXPECT_EQ(w[0].obiekt()->wyslij("pesel").tekst(), "02070803628");

  EXPECT_TRUE(wyslij("oUstawieniaFirmy", "ZAMK_DATA").dataLub().pusta());
  EXPECT_TRUE(wyslij("oUstawieniaFirmy", "zapisz", {Wartosc("ZAMK_DATA"), Wartosc(Data(2024, 1, 31))}).logiczna());
  EXPECT_TRUE(wyslij("oUstawieniaFirmy", "zapisz", {Wartosc("KZAPLATA"), Wartosc("przelew")}).logiczna());
  EXPECT_EQ(wyslij("oUstawieniaFirmy", "ZAMK_DATA").data(), Data(2024, 1, 31));
  EXPECT_EQ(AllTrim(wyslij("oUstawieniaFirmy", "KZAPLATA").tekst()), "przelew");
  EXPECT_EQ(ile("FROM USTAW"), 1);
  {
    auto inne = InneStanowisko::blokadaRekordu("USTAW");
    EXPECT_FALSE(wyslij("oUstawieniaFirmy", "zapisz", {Wartosc("ZAMK_DATA"), Wartosc(Data())}).logiczna());
  }
  EXPECT_EQ(wyslij("oUstawieniaFirmy", "ZAMK_DATA").data(), Data(2024, 1, 31));
}

// The December stock-taking choice of the partners' cards and the company
// object are one setting: what one saves the other reads at once, also when
// the object kept the year's row from before.
TEST_P(ObiektyFirmy, InwentaryzacjaGrudniaWidzianaPrzezObiektFirmy) {
  EXPECT_FALSE(wyslij("oFirma", "INW_GRUDZ").logicznaLub(true));
  const struct {
    const char* kto;  // who saves: the card or the company object
    bool tak;
  } przypadki[] = {{"karta", true}, {"karta", true}, {"karta", false}, {"oFirma", true}, {"karta", false}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.kto) + (c.tak ? " tak" : " nie"));
    if (std::string(c.kto) == "karta") EXPECT_TRUE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(c.tak));
    else wyslij("oFirma", "_INW_GRUDZ", {Wartosc(c.tak)});
    EXPECT_EQ(wyslij("oFirma", "INW_GRUDZ").logicznaLub(!c.tak), c.tak);
    EXPECT_EQ(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(), c.tak);
  }
  // The row in use on another workstation: refused, nothing changed.
  {
    auto inne = InneStanowisko::blokadaRekordu("FIRMA", "ROK", Wartosc(2024));
    EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true));
  }
  EXPECT_FALSE(wyslij("oFirma", "INW_GRUDZ").logicznaLub(true));
  EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
  // A year without its company row is not given one by the card.
  Host().ustawOkres(2025, 1);
  EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia(true));
  EXPECT_FALSE(Wspolnik::wPodatkuDochodowymUwzgledniajInwentaryzacjeKoncowaGrudnia());
  EXPECT_EQ(ile("FROM FIRMA WHERE ROK={1}", {Wartosc(2025)}), 0);
}

NA_TRZECH_MAGAZYNACH(ObiektyFirmy);

TEST(Opcje, DomyslneZapisaneIOdczytanePonownie) {
  FolderTymczasowy f;
  {
    std::ofstream(f / "Opcje.ini") << "[Opcje]\ndarkMode=1\n";
  }
  Opcje o(f / "Opcje.ini");
  EXPECT_TRUE(o.wyslij("darkMode").logiczna());
  EXPECT_TRUE(o.wyslij("KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT").logiczna());
  EXPECT_FALSE(o.wyslij("PokazAutoraZmianTabelach").logiczna());
  EXPECT_EQ(o.wyslij("CzasOczekiwaniaNaBlokade").liczba(), Liczba(10));
  // A name the program does not know is refused, whether the file sets it or not, read or written.
  EXPECT_EQ(KomunikatBledu([&o] { o.wyslij("Wlasna"); }), "Program nie zna opcji „Wlasna” (Opcje.ini, sekcja [Opcje]).");
  EXPECT_EQ(KomunikatBledu([&o] { o.wyslij("NieUstawiona"); }), "Program nie zna opcji „NieUstawiona” (Opcje.ini, sekcja [Opcje]).");
  const Wartosc tak[] = {Wartosc(true)};
  EXPECT_EQ(KomunikatBledu([&] { o.wyslij("_ukryjWartoscZera", tak); }), "Program nie zna opcji „ukryjWartoscZera” (Opcje.ini, sekcja [Opcje]).");
  const Wartosc nie[] = {Wartosc(false)};
  o.wyslij("_KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty", nie);
  Opcje ponownie(f / "Opcje.ini");
  EXPECT_FALSE(ponownie.wyslij("KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty").logiczna());
  EXPECT_TRUE(ponownie.wyslij("darkMode").logiczna());
}
// Each yes/no option as Opcje.ini sets it, in every form the file may
// write it, and its default when the file is silent; read through the one
// reader the windows and builders use. A mistyped name or a read of the
// wrong kind is refused, never taken as off.
TEST(Opcje, KazdaOpcjaLogicznaZPlikuOpcji) {
  FolderTymczasowy f;
  const struct {
    const char* tekst;  // nullptr: the file does not set it
    int wartosc;        // -1: the option's default
  } zapisy[] = {{"1", 1}, {"T", 1}, {".T.", 1}, {"tak", 1}, {"TRUE", 1}, {"0", 0}, {"N", 0}, {"", 0}, {nullptr, -1}};
  const struct {
    const char* nazwa;
    bool domyslna;
  } opcje[] = {{"darkMode", false},
               {"PokazAutoraZmianTabelach", false},
               {"spradzajPoprawnoscDokumentowXml", true},
               {"KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty", true},
               {"KsiegowoscWprowadzanieDokumentowEdycjaDokumentuZaksiegowanegoUaktualniajDaty", false},
               {"KsiegowoscWprowadzanieDokumentowOstrzegajPrzyRoznejDacieIMiesiacaVAT", true},
               {"KsiegowoscWprowadzanieDokumentowZmieniajPKPiR", true},
               {"uwzgledniajNiezaksiegowaneDokumenty", false},
               {"ukryjWartoscZero", false},
               {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowane", false},
               {"wymusProxy", false}};
  for (const auto& o : opcje) {
    for (const auto& z : zapisy) {
      SCOPED_TRACE(std::string(o.nazwa) + "=" + (z.tekst ? z.tekst : "(brak)"));
      {
        std::ofstream plik(f / "Opcje.ini");
        plik << "[Opcje]\n";
        if (z.tekst) plik << o.nazwa << "=" << z.tekst << "\n";
      }
      Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(f / "Opcje.ini"))));
      EXPECT_EQ(OpcjaLogiczna(o.nazwa), z.wartosc < 0 ? o.domyslna : z.wartosc == 1);
    }
  }
  // Without published options every one reads its default.
  Host().ustawZmienna("Opcje", Wartosc());
  for (const auto& o : opcje) EXPECT_EQ(OpcjaLogiczna(o.nazwa), o.domyslna) << o.nazwa;
  EXPECT_EQ(KomunikatBledu([] { OpcjaLogiczna("ukryjWartoscZera"); }), "Program nie zna opcji „ukryjWartoscZera” (Opcje.ini, sekcja [Opcje]).");
  EXPECT_EQ(KomunikatBledu([] { OpcjaLogiczna("CzasOczekiwaniaNaBlokade"); }),
            "Opcja „CzasOczekiwaniaNaBlokade” jest innego rodzaju, niż odczyt zakłada.");
  // Every declared yes/no option is in the table above.
  for (const DeklaracjaOpcji& d : OpcjeProgramu()) {
    if (d.typ != TypOpcji::Logiczna) continue;
    EXPECT_TRUE(std::any_of(std::begin(opcje), std::end(opcje), [&d](const auto& o) { return d.nazwa == o.nazwa; })) << d.nazwa;
  }
}

// What Opcje.ini sets that the program cannot take refuses the file, naming
// the line's option: a name it does not know (a letter off, a digit for a
// letter), a yes/no written another way or with a remark after it, a
// number that is none. Never read as off or as the default without a word.
TEST(Opcje, NieznanaNazwaAlboWartoscOdrzucona) {
  FolderTymczasowy f;
  auto wartosc = [](const char* nazwa, const char* t, const char* powinna) {
    return std::string("Opcja „") + nazwa + "” (Opcje.ini, sekcja [Opcje]) ma wartość „" + t + "”, a powinna mieć " + powinna + ".";
  };
  const char* logiczna = "1 albo 0 (także T albo N, TAK albo NIE)";
  const struct {
    const char* linia;
    std::string komunikat;
  } przypadki[] = {
      {"lEwidencjaSrodkowTrwalychZawieraNieamortyzowan=1", "Program nie zna opcji „lEwidencjaSrodkowTrwalychZawieraNieamortyzowan” (Opcje.ini, sekcja [Opcje])."},
      {"ukryjWartoscZer0=1", "Program nie zna opcji „ukryjWartoscZer0” (Opcje.ini, sekcja [Opcje])."},
      {"Wlasna=abc", "Program nie zna opcji „Wlasna” (Opcje.ini, sekcja [Opcje])."},
      {"ukryjWartoscZero=yes", wartosc("ukryjWartoscZero", "yes", logiczna)},
      {"wymusProxy=2", wartosc("wymusProxy", "2", logiczna)},
      {"ukryjWartoscZero=1 ; włączone", wartosc("ukryjWartoscZero", "1 ; włączone", logiczna)},
      {"CzasOczekiwaniaNaBlokade=x", wartosc("CzasOczekiwaniaNaBlokade", "x", "liczbę")},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.linia);
    std::ofstream(f / "Opcje.ini") << "[Opcje]\ndarkMode=1\n" << p.linia << "\n";
    EXPECT_EQ(KomunikatBledu([&] { Opcje o(f / "Opcje.ini"); }), p.komunikat);
  }
  // Other sections are not the options'.
  std::ofstream(f / "Opcje.ini") << "[Inne]\nWlasna=abc\n[Opcje]\nukryjwartosczero=NIE\n";
  EXPECT_FALSE(Opcje(f / "Opcje.ini").pobierz("ukryjWartoscZero").logiczna());
}

// The number and text options, as the file sets them and by default.
TEST(Opcje, OpcjeLiczboweITekstoweZPlikuOpcji) {
  FolderTymczasowy f;
  std::ofstream(f / "Opcje.ini") << "[Opcje]\nCzasOczekiwaniaNaBlokade= 2.5\nKsiegowoscKatalogImportowaniaDokumentow= /dom/dokumenty \n";
  Host().ustawZmienna("Opcje", Wartosc(ObiektPtr(std::make_shared<Opcje>(f / "Opcje.ini"))));
  EXPECT_EQ(OpcjaLiczbowa("CzasOczekiwaniaNaBlokade"), Liczba::z("2.5"));
  EXPECT_EQ(OpcjaTekstowa("KsiegowoscKatalogImportowaniaDokumentow"), "/dom/dokumenty");
  EXPECT_EQ(OpcjaTekstowa("KsiegowoscZapamietujKatalogImportowaniaZPliku"), "");
  EXPECT_TRUE(UstawOpcje("ksiegowosczapamietujkatalogimportowaniazpliku", Wartosc("U")));
  EXPECT_EQ(Opcje(f / "Opcje.ini").pobierz("KsiegowoscZapamietujKatalogImportowaniaZPliku").tekst(), "U");
  Host().ustawZmienna("Opcje", Wartosc());
  EXPECT_EQ(OpcjaLiczbowa("CzasOczekiwaniaNaBlokade"), Liczba(10));
  EXPECT_FALSE(UstawOpcje("darkMode", Wartosc(true)));
}

// Data files: the host's core folder when it names one, else the program's
// dane/ when it holds the file, else the build's copy beside the programs.
TEST(KatalogDanychProgramu, RdzenProgramIKopiaZBudowania) {
  FolderTymczasowy f;
  std::filesystem::create_directories(f / "prog" / "dane" / "Jpk");
  std::ofstream(f / "prog" / "dane" / "Jpk" / "A.text") << "x";
  Wartosc programu = Host().zmienna("KatalogProgramu"), rdzenia = Host().zmienna("KatalogRdzenia");
  Host().ustawKatalogProgramu(f / "prog");
  Host().ustawZmienna("KatalogRdzenia", Wartosc());
  EXPECT_EQ(Host().KatalogDanychProgramu("Jpk/A.text"), f / "prog" / "dane");
  auto kopia = Host().KatalogDanychProgramu("SkalaPodatkowa.txt");
  EXPECT_NE(kopia, f / "prog" / "dane");
  EXPECT_TRUE(std::filesystem::exists(kopia / "SkalaPodatkowa.txt"));
  EXPECT_TRUE(std::filesystem::exists(kopia / "Jpk" / "JPK_V7M_3.text"));
  EXPECT_TRUE(std::filesystem::exists(kopia / "stawki_vat_ue.csv"));
  Host().ustawZmienna("KatalogRdzenia", Wartosc((f / "rdzen").string()));
  EXPECT_EQ(Host().KatalogDanychProgramu("Jpk/A.text"), f / "rdzen");
  Host().ustawZmienna("KatalogProgramu", programu);
  Host().ustawZmienna("KatalogRdzenia", rdzenia);
}
// Installed, the programs lie in PREFIX/bin and their data in PREFIX/share/ksiegowosc/dane, found from
// the program's folder wherever the tree was put; a file the program's own dane/ holds still wins.
TEST(KatalogDanychProgramu, ZainstalowanyObokFolderuProgramu) {
  FolderTymczasowy f;
  const auto bin = f / "prefiks" / "bin", dane = f / "prefiks" / "share" / "ksiegowosc" / "dane";
  std::filesystem::create_directories(bin / "dane");
  std::filesystem::create_directories(dane / "Jpk");
  std::ofstream(dane / "Jpk" / "A.text") << "x";
  std::ofstream(bin / "dane" / "B.text") << "x";
  Wartosc programu = Host().zmienna("KatalogProgramu"), rdzenia = Host().zmienna("KatalogRdzenia");
  Host().ustawKatalogProgramu(bin);
  Host().ustawZmienna("KatalogRdzenia", Wartosc());
  EXPECT_EQ(Host().KatalogDanychProgramu("Jpk/A.text"), dane);
  EXPECT_EQ(Host().KatalogDanychProgramu("B.text"), bin / "dane");
  EXPECT_EQ(Host().KatalogDanychProgramu(), bin / "dane");
  std::filesystem::remove_all(bin / "dane");
  EXPECT_EQ(Host().KatalogDanychProgramu(), dane);
  Host().ustawZmienna("KatalogProgramu", programu);
  Host().ustawZmienna("KatalogRdzenia", rdzenia);
}

// The program's options live in its folder: both programs set it to the
// folder of their own file, whatever folder they start in; an empty or a
// relative one is refused, and without one a company's objects are not made
// (the options would be read from and written to the starting folder).
TEST(KatalogProgramu, FolderPlikuProgramuPustyIWzglednyOdrzucone) {
  EXPECT_EQ(FolderUruchomionegoProgramu("inny/program"), std::filesystem::canonical("/proc/self/exe").parent_path());
  for (const char* p : {"", "bin", "./bin"}) {
    SCOPED_TRACE(p);
    EXPECT_EQ(KomunikatBledu([p] { Host().ustawKatalogProgramu(p); }), std::string("Folder programu musi być podany pełną ścieżką: \"") + p + "\".");
  }
  FolderTymczasowy f;
  Host().ustawKatalogKorzenia(f / "firma");
  Host().ustawOkres(2024, 3);
  UtworzDaneFirmy(f / "firma", RodzajDanych::SQL, 2024);
  Host().ustawZmienna("KatalogProgramu", Wartosc());
  Host().ustawZmienna("Opcje", Wartosc());
  EXPECT_EQ(KomunikatBledu(OtworzObiektyFirmy), "Nie ustawiono folderu programu, w którym są jego opcje (Opcje.ini).");
  EXPECT_FALSE(Host().obiekt("Opcje"));
  ZamknijWszystkieDane();
}
}  // namespace
