// Entry defaults in "Ustawienia.ini": keys, earlier layouts, precedence and
// the cost-or-revenue answer.
#include <fstream>

#include "Firma.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/firma/ObiektyFirmy.h"

namespace {
// Section name used by the in-memory and file tests alike. The raw file text in the round-trip
// test and the key-order check at the end spell it out again, so a rename has to reach those
// places too.
const char* S = "ImportowanieDokumentow";

// Builds a section in memory, with no path and no load, so the parsing rules can be tried without
// touching the disk.
IniFile ini(std::vector<std::pair<std::string, std::string>> klucze) {
  IniFile i;
  for (auto& [k, w] : klucze) i.update(S, k, w);
  return i;
}
// Reads into a newly constructed record, so whatever a test sees comes from the constructor or
// from this one read, not from an earlier row.
OpcjeWpisu czytaj(const IniFile& i) {
  OpcjeWpisu o;
  o.CzytajZINI(i);
  return o;
}

// Reading from an empty IniFile is not a no-op: it still assigns members. Most land on the same
// value the constructor gives, but cDodawajKontrahentow goes from "pytaj" to an empty text.
TEST(OpcjeWpisu, BezSekcjiWartosciDomyslne) {
  OpcjeWpisu o = czytaj(IniFile());
  EXPECT_TRUE(o.lKsiegujWiele);
  EXPECT_TRUE(o.lSprawdzajZawszeNIPKontrahenta);
  EXPECT_TRUE(o.lUzupelniajBrakujacyWefo);
  EXPECT_TRUE(o.lImportujPKPIR);
  EXPECT_TRUE(o.lImportujVAT);
  EXPECT_FALSE(o.lImportujTenSamDokument);
  EXPECT_FALSE(o.lUnikajKodPL);
  EXPECT_FALSE(o.lVatObnizony.has_value());
  EXPECT_EQ(o.cDodawajKontrahentow, "");  // an absent key replaces "pytaj"
  EXPECT_EQ(o.cJPKVATNPN0Jako, "domyslne");
  EXPECT_EQ(o.cJPKFAkursWgDnia, "poprzedzajacy date faktury lub sprzedazy");
  EXPECT_EQ(o.nJPKFAtransakcjaNiePodlega, Liczba(0));
  // The two kinds differ here just in column and register, 7 and 1 for revenue, 14 and 5 for cost.
  // The remaining defaults are checked with the same expected value for both.
  for (auto [typ, kol, rej] : {std::tuple{o.oPrzychod, 7, 1}, std::tuple{o.oKoszt, 14, 5}}) {
    EXPECT_EQ(typ->nKolumna, Liczba(kol));
    EXPECT_EQ(typ->nRejestr, Liczba(rej));
    EXPECT_EQ(typ->nKontoKsiegowe, Liczba(0));
    EXPECT_FALSE(typ->lDomyslneKontoWazniejszeOdKontaDokumentu);
    EXPECT_EQ(typ->cPreferowaneKonto, "wg opcji");
    EXPECT_EQ(typ->cOznaczenieVATZKontaKsiegowego, "automatyczne");
    EXPECT_EQ(typ->cDataKsiegowania, "domyslne");
    EXPECT_EQ(typ->cTypTransakcji, "automatyczny");
    EXPECT_EQ(typ->cOpisZdarzeniaGospodarczego, "");
    EXPECT_EQ(typ->cWprowadzanieRejestru, "domyslne");
  }
  // The control for the empty text above: a record that was never read still holds "pytaj", so the
  // change is made by CzytajZINI and not by the constructor.
  OpcjeWpisu nowe;
  EXPECT_EQ(nowe.cDodawajKontrahentow, "pytaj");
}

// Each row puts a single key in the section and compares one member, picked by a function, as a
// Wartosc. That lets flags, numbers and texts share one table.
TEST(OpcjeWpisu, KluczeGlowneTakNiePytaj) {
  struct Przypadek {
    const char* klucz;
    const char* wartosc;
    std::function<Wartosc(const OpcjeWpisu&)> pole;
    Wartosc oczekiwana;
  };
  auto vat = [](const OpcjeWpisu& o) { return Wartosc(o.lImportujVAT); };
  auto kodPL = [](const OpcjeWpisu& o) { return Wartosc(o.lUnikajKodPL); };
  // An optional has three states, so the unset one is mapped to the text "pytaj" and can be told
  // apart from both true and false in the expected column.
  auto obnizony = [](const OpcjeWpisu& o) { return o.lVatObnizony ? Wartosc(*o.lVatObnizony) : Wartosc("pytaj"); };
  auto tenSam = [](const OpcjeWpisu& o) { return Wartosc(o.lImportujTenSamDokument); };
  // Two flag rules are pinned. A flag that defaults to true is turned off by text starting with
  // lowercase "nie", so "niektóre" also turns it off while "NIE" and empty text leave it on. A
  // flag that defaults to false needs exactly "tak": "takie" and "tak " with a trailing space both
  // leave it off. Numbers are taken from the leading digits, so "12x" gives 12 and "abc" gives 0.
  // Blank text for JPKVATNPN0Jako falls back to its default.
  std::vector<Przypadek> p = {
      {"ImportujVAT", "nie", vat, false},
      {"ImportujVAT", "NIE", vat, true},  // letters as they stand
      {"ImportujVAT", "niektóre", vat, false},
      {"ImportujVAT", "", vat, true},
      {"KsięgujWiele", "nie", [](const OpcjeWpisu& o) { return Wartosc(o.lKsiegujWiele); }, false},
      {"SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona", "nie",
       [](const OpcjeWpisu& o) { return Wartosc(o.lSprawdzajZawszeNIPKontrahenta); }, false},
      {"UnikajKodPL", "tak", kodPL, true},
      {"UnikajKodPL", "TAK", kodPL, false},
      {"UnikajKodPL", "tak ", kodPL, false},
      {"UnikajKodPL", "takie", kodPL, false},
      {"VatObnizony", "tak", obnizony, true},
      {"VatObnizony", "nie", obnizony, false},
      {"VatObnizony", "Tak", obnizony, "pytaj"},
      {"VatObnizony", "pytaj", obnizony, "pytaj"},
      {"ImportujTenSamDokument", "tak", tenSam, true},
      {"ImpotujTenSamDokument", "tak", tenSam, true},  // earlier versions' spelling, when alone
      {"JPK_FAtransakcjaNiePodlega", "12x", [](const OpcjeWpisu& o) { return Wartosc(o.nJPKFAtransakcjaNiePodlega); }, 12},
      {"JPK_FAtransakcjaNiePodlega", "abc", [](const OpcjeWpisu& o) { return Wartosc(o.nJPKFAtransakcjaNiePodlega); }, 0},
      {"JPKVATNPN0Jako", "   ", [](const OpcjeWpisu& o) { return Wartosc(o.cJPKVATNPN0Jako); }, "domyslne"},
      {"JPKVATNPN0Jako", "n0", [](const OpcjeWpisu& o) { return Wartosc(o.cJPKVATNPN0Jako); }, "n0"},
      {"DodawajKontrahentow", "dodawaj wszystkich jako incydentalnych",
       [](const OpcjeWpisu& o) { return Wartosc(o.cDodawajKontrahentow); }, "dodawaj wszystkich jako incydentalnych"},
  };
  for (auto& c : p) EXPECT_EQ(c.pole(czytaj(ini({{c.klucz, c.wartosc}}))), c.oczekiwana) << c.klucz << "=" << c.wartosc;
  // The correctly spelled key decides whenever it is there.
  EXPECT_FALSE(czytaj(ini({{"ImpotujTenSamDokument", "tak"}, {"ImportujTenSamDokument", "nie"}})).lImportujTenSamDokument);
}

// Several keys can set the same member, and this table fixes which one wins. A row's expected 7 or
// 14 means that no key applied and the kind's own default column stayed.
TEST(OpcjeWpisu, KluczeRodzajuIKolejnoscWaznosci) {
  struct Przypadek {
    std::vector<std::pair<std::string, std::string>> klucze;
    int kolPrzychodu, kolKosztu;
    const char* dataPrzychodu;
    const char* dataKosztu;
  };
  // For columns, the key with the kind's prefix beats the shared DomyslnaKolumna, which beats
  // DomyslnaKolumnaKosztow, a key that reaches costs alone: 12 and 11 together give 11 for both
  // kinds. A blank prefixed key counts as absent, so the shared 13 stands. For dates, the prefix
  // outweighs the newer name: PrzychodMiesiacKsiegowania beats the shared DataKsiegowania, and
  // within the same prefix DataKsiegowania beats MiesiacKsiegowania.
  std::vector<Przypadek> p = {
      {{{"DomyslnaKolumna", "13"}}, 13, 13, "domyslne", "domyslne"},
      {{{"DomyslnaKolumna", "13"}, {"KosztDomyslnaKolumna", "10"}}, 13, 10, "domyslne", "domyslne"},
      {{{"DomyslnaKolumnaKosztow", "12"}}, 7, 12, "domyslne", "domyslne"},
      {{{"DomyslnaKolumnaKosztow", "12"}, {"DomyslnaKolumna", "11"}}, 11, 11, "domyslne", "domyslne"},
      {{{"DomyslnaKolumna", "13"}, {"KosztDomyslnaKolumna", "   "}}, 13, 13, "domyslne", "domyslne"},
      {{{"KosztMiesiacKsiegowania", "data dokumentu"}}, 7, 14, "domyslne", "data dokumentu"},
      {{{"MiesiacKsiegowania", "miesiac ksiegowy"}, {"KosztDataKsiegowania", "dzisiejsza data"}}, 7, 14, "miesiac ksiegowy",
       "dzisiejsza data"},
      {{{"DataKsiegowania", "data dokumentu"}, {"MiesiacKsiegowania", "miesiac ksiegowy"}, {"PrzychodMiesiacKsiegowania", "dzisiejsza data"}},
       7, 14, "dzisiejsza data", "data dokumentu"},
      {{{"PrzychodMiesiacKsiegowania", "dzisiejsza data"}, {"PrzychodDataKsiegowania", "data zdarzenia gospodarczego"}}, 7, 14,
       "data zdarzenia gospodarczego", "domyslne"},
  };
  for (auto& c : p) {
    OpcjeWpisu o = czytaj(ini(c.klucze));
    EXPECT_EQ(o.oPrzychod->nKolumna, Liczba(c.kolPrzychodu)) << c.klucze.front().first;
    EXPECT_EQ(o.oKoszt->nKolumna, Liczba(c.kolKosztu)) << c.klucze.front().first;
    EXPECT_EQ(o.oPrzychod->cDataKsiegowania, c.dataPrzychodu) << c.klucze.front().first;
    EXPECT_EQ(o.oKoszt->cDataKsiegowania, c.dataKosztu) << c.klucze.front().first;
  }
  // The shared key says "tak" while the cost key takes the given text. Empty text falls through to
  // the shared "tak", but "TAK" is a present value that decides for costs, and since it is not
  // exactly "tak" the answer is false. Revenue keeps the shared answer either way.
  auto wazniejsze = [](const char* w) {
    return czytaj(ini({{"PreferowaneKontoWazniejszeOdKontaDokumentu", "tak"}, {"KosztPreferowaneKontoWazniejszeOdKontaDokumentu", w}}));
  };
  EXPECT_TRUE(wazniejsze("").oKoszt->lDomyslneKontoWazniejszeOdKontaDokumentu);
  EXPECT_FALSE(wazniejsze("TAK").oKoszt->lDomyslneKontoWazniejszeOdKontaDokumentu);
  EXPECT_TRUE(wazniejsze("TAK").oPrzychod->lDomyslneKontoWazniejszeOdKontaDokumentu);
  // A record read as one kind and then as the other starts from that kind's defaults.
  OpcjeWpisuTypu t;
  // The second argument picks the kind: true reads the Koszt keys, false the Przychod keys.
  t.CzytajZINI(ini({{"KosztDomyslnyRejestr", "6"}}), true);
  EXPECT_EQ(t.nRejestr, Liczba(6));
  // The same object is read again on purpose. No key here applies to revenue, so the 6 from the
  // first read must give way to the revenue default 1 rather than linger.
  t.CzytajZINI(ini({{"KosztDomyslnyRejestr", "6"}}), false);
  EXPECT_EQ(t.nRejestr, Liczba(1));
}

// Takes a file in an earlier layout through read, change, save and read again. It checks that
// values survive, that replaced keys disappear and that text outside the managed keys is left
// alone.
TEST(OpcjeWpisu, ZapisIOdczytPlikuZPolskimiLiterami) {
  FolderTymczasowy f;
  auto plik = f / "Ustawienia.ini";
  {
    // The file is written as raw text so that it holds keys which ZapiszDoINI no longer produces,
    // plus a foreign section that has to survive the save.
    std::ofstream o(plik);
    o << "[Inne]\nKlucz=zostaje\n[ImportowanieDokumentow]\nDomyslnaKolumnaKosztow=12\nKontoKsiegowe=401\n"
         "MiesiacKsiegowania=miesiac ksiegowy\nOznaczenieVATZKontaKsiegowego=z dokumentu\nImpotujTenSamDokument=tak\n";
  }
  OpcjeWpisu o;
  {
    IniFile i(plik);
    i.load();
    o.CzytajZINI(i);
  }
  // Members not assigned below must carry over from the earlier keys: the cost column 12, the cost
  // account 401, the date "miesiac ksiegowy" and lImportujTenSamDokument from the misspelt key.
  o.lKsiegujWiele = false;
  o.lVatObnizony = true;
  o.cDodawajKontrahentow = "dodawaj wszystkich";
  o.lImportujPKPIR = false;
  o.cJPKVATNPN0Jako = "np";
  o.cJPKFAkursWgDnia = "poprzedzajacy date sprzedazy";
  o.nJPKFAtransakcjaNiePodlega = 3;
  o.lUnikajKodPL = true;
  o.oPrzychod->cPreferowaneKonto = "wg ustawień kontrahenta";
  o.oPrzychod->cOpisZdarzeniaGospodarczego = "Sprzedaż usług – źródło żółte";
  o.oPrzychod->nKontoKsiegowe = 701;
  o.oKoszt->lDomyslneKontoWazniejszeOdKontaDokumentu = true;
  o.oKoszt->cTypTransakcji = "typ transakcji 4";
  o.oKoszt->nRejestr = 6;
  {
    // The file is loaded before writing, so the object that gets saved also holds the [Inne]
    // section and the keys the record does not manage.
    IniFile i(plik);
    i.load();
    o.ZapiszDoINI(i);
    i.save();
  }
  // A new IniFile and a new record are used for checking, so nothing still held in memory can
  // stand in for what reached the disk.
  IniFile i(plik);
  i.load();
  OpcjeWpisu r;
  r.CzytajZINI(i);
  EXPECT_FALSE(r.lKsiegujWiele);
  EXPECT_EQ(r.lVatObnizony, std::optional<bool>(true));
  EXPECT_EQ(r.cDodawajKontrahentow, "dodawaj wszystkich");
  EXPECT_FALSE(r.lImportujPKPIR);
  EXPECT_EQ(r.cJPKVATNPN0Jako, "np");
  EXPECT_EQ(r.cJPKFAkursWgDnia, "poprzedzajacy date sprzedazy");
  EXPECT_EQ(r.nJPKFAtransakcjaNiePodlega, Liczba(3));
  EXPECT_TRUE(r.lUnikajKodPL);
  EXPECT_TRUE(r.lImportujTenSamDokument);
  EXPECT_EQ(r.oPrzychod->cPreferowaneKonto, "wg ustawień kontrahenta");
  EXPECT_EQ(r.oPrzychod->cOpisZdarzeniaGospodarczego, "Sprzedaż usług – źródło żółte");
  EXPECT_EQ(r.oPrzychod->nKontoKsiegowe, Liczba(701));
  EXPECT_EQ(r.oKoszt->nKontoKsiegowe, Liczba(401));  // read from the un-prefixed key, now under both kinds
  EXPECT_EQ(r.oKoszt->nKolumna, Liczba(12));
  EXPECT_EQ(r.oPrzychod->nKolumna, Liczba(7));
  EXPECT_EQ(r.oPrzychod->cDataKsiegowania, "miesiac ksiegowy");
  EXPECT_TRUE(r.oKoszt->lDomyslneKontoWazniejszeOdKontaDokumentu);
  EXPECT_EQ(r.oKoszt->cTypTransakcji, "typ transakcji 4");
  EXPECT_EQ(r.oKoszt->nRejestr, Liczba(6));

  // Exactly the twelve main keys, fourteen per kind, and of the earlier
  // layouts only the un-prefixed VAT marking and the misspelt key are left.
  std::vector<std::string> klucze = i.keys(S);
  EXPECT_EQ(klucze.size(), 12u + 28u + 2u);
  // The first three were in the source file and must be gone after the save. The other three were
  // never there, and the check shows that writing does not bring them in.
  for (const char* k : {"DomyslnaKolumnaKosztow", "KontoKsiegowe", "MiesiacKsiegowania", "KosztMiesiacKsiegowania",
                        "PrzychodMiesiacKsiegowania", "DomyslnaKolumna"})
    EXPECT_FALSE(i.has(S, k)) << k;
  // This un-prefixed key keeps its original text even though the marking is now also stored under
  // both kinds.
  EXPECT_EQ(i.get(S, "OznaczenieVATZKontaKsiegowego"), "z dokumentu");
  // Stored forms: flags as "tak" or "nie", numbers as plain digits. The revenue column is written
  // as "7" even though it equals the default.
  EXPECT_EQ(i.get(S, "KsięgujWiele"), "nie");
  EXPECT_EQ(i.get(S, "VatObnizony"), "tak");
  EXPECT_EQ(i.get(S, "JPK_FAtransakcjaNiePodlega"), "3");
  EXPECT_EQ(i.get(S, "PrzychodDomyslnaKolumna"), "7");
  EXPECT_EQ(i.get(S, "KosztPreferowaneKontoWazniejszeOdKontaDokumentu"), "tak");
  EXPECT_EQ(i.get(S, "PrzychodPreferowaneKontoWazniejszeOdKontaDokumentu"), "nie");
  EXPECT_EQ(i.get("Inne", "Klucz"), "zostaje");
}

// Empty text does not come back the same way everywhere. cDodawajKontrahentow and the description
// stay empty, while the two JPK texts return as their defaults, because blank is read there as not
// set.
TEST(OpcjeWpisu, PustePolaPoZapisie) {
  OpcjeWpisu o;
  o.cDodawajKontrahentow = "";
  o.cJPKVATNPN0Jako = "";
  o.cJPKFAkursWgDnia = "";
  o.oPrzychod->cOpisZdarzeniaGospodarczego = "";
  IniFile i;
  o.ZapiszDoINI(i);
  // An unset optional is stored as "pytaj", and since that is neither "tak" nor "nie" it reads
  // back as unset.
  EXPECT_EQ(i.get(S, "VatObnizony"), "pytaj");
  // The key is written even when its value is empty, which keeps the set of keys in the section
  // constant.
  EXPECT_TRUE(i.has(S, "PrzychodOpisZdarzeniaGospodarczego"));
  OpcjeWpisu r = czytaj(i);
  EXPECT_EQ(r.cDodawajKontrahentow, "");
  EXPECT_EQ(r.cJPKVATNPN0Jako, "domyslne");
  EXPECT_EQ(r.cJPKFAkursWgDnia, "poprzedzajacy date faktury lub sprzedazy");
  EXPECT_EQ(r.oPrzychod->cOpisZdarzeniaGospodarczego, "");
  EXPECT_FALSE(r.lVatObnizony.has_value());
}

// The two StworzKopie methods behave differently: the whole record's copy starts from defaults
// apart from one answer, while the per-kind copy keeps the values set on its source.
TEST(OpcjeWpisu, KopieRekordow) {
  OpcjeWpisu o;
  o.lVatObnizony = false;
  o.lImportujVAT = false;
  // 8 differs from the default 7, so the checks below can tell a carried value from a default.
  o.oPrzychod->nKolumna = 8;
  auto k = o.StworzKopie();
  EXPECT_EQ(k->lVatObnizony, std::optional<bool>(false));
  EXPECT_TRUE(k->lImportujVAT);  // only the answer about reduced VAT is carried over
  EXPECT_EQ(k->oPrzychod->nKolumna, Liczba(7));
  // A per-kind copy is a copy: a revenue record stays a revenue record.
  o.oPrzychod->cTypTransakcji = "z kontrahenta";
  auto t = o.oPrzychod->StworzKopie();
  EXPECT_EQ(t->nKolumna, Liczba(8));
  EXPECT_EQ(t->nRejestr, Liczba(1));
  EXPECT_EQ(t->cTypTransakcji, "z kontrahenta");
  // The copy has to be a separate object, otherwise editing it would change the source record.
  EXPECT_NE(t.get(), o.oPrzychod.get());
}

// Drives the classes by name, through evaluated text and through messages, instead of through C++
// members. This covers name lookup, skipped arguments and how values are converted on the way out.
TEST(OpcjeWpisu, PrzezNazweZBlokuTekstowego) {
  FolderTymczasowy f;
  // CzytajZINI called without an argument finds "Ustawienia.ini" through the host's root folder,
  // so that folder has to point at the temporary one before any expression reads it.
  Host().ustawKatalogKorzenia(f.sciezka());
  {
    IniFile i(f / "Ustawienia.ini");
    i.update(S, "KosztDomyslnaKolumna", "13");
    i.update(S, "VatObnizony", "nie");
    i.save();
  }
  Wartosc klasa = ObliczTekst("OpcjeWpisu()");
  ASSERT_TRUE(klasa.jestObiekt());
  // Creating a record does not read the file: the column is the default 14 although the file says
  // 13. The upper-case name also shows that lookup ignores letter case.
  EXPECT_EQ(ObliczTekst("OPCJEWPISU():new():oKoszt:nKolumna"), Wartosc(14));
  // CzytajZINI hands back the record itself, which is what allows the member access to be chained
  // after it.
  EXPECT_EQ(ObliczTekst("OpcjeWpisu():new():CzytajZINI():oKoszt:nKolumna"), Wartosc(13));
  EXPECT_EQ(ObliczTekst("OpcjeWpisu():new():CzytajZINI():lVatObnizony"), Wartosc(false));
  // An unset optional is seen from text as nil, whereas the stored "nie" above is seen as false.
  EXPECT_TRUE(ObliczTekst("OpcjeWpisu():new():lVatObnizony").nil());
  EXPECT_EQ(ObliczTekst("OpcjeWpisuTypu():NazwaTypu(.T.)"), Wartosc("Koszt"));
  // The first two arguments are skipped and arrive as not given, so register 2 alone decides. It
  // counts because a new record has lImportujVAT on.
  EXPECT_EQ(ObliczTekst("OpcjeWpisu():new():CzyKoszt(, , 2)"), Wartosc(true));
  EXPECT_EQ(ObliczTekst("OPCJEWPISUTYPU()").obiekt().get(), Rejestr::instancja().klasa("OpcjeWpisuTypu"));

  // An IniFile object as callers pass it: read from, written into, saved by them.
  ObiektPtr ini = KlasaONazwie("IniFile").nowy();
  EXPECT_EQ(ini->wyslij("load", std::vector<Wartosc>{Wartosc((f / "Ustawienia.ini").string())}), Wartosc(true));
  ObiektPtr o = KlasaONazwie("OpcjeWpisu").nowy();
  o->wyslij("CzytajZINI", std::vector<Wartosc>{Wartosc(ini)});
  ObiektPtr koszt = o->wyslij("oKoszt").obiekt();
  EXPECT_EQ(koszt->wyslij("nKolumna"), Wartosc(13));
  // A leading underscore in the message name assigns the member; without it the message reads the
  // value.
  koszt->wyslij("_nKolumna", std::vector<Wartosc>{Wartosc(15)});
  o->wyslij("ZapiszDoINI", std::vector<Wartosc>{Wartosc(ini)});
  EXPECT_EQ(ini->wyslij("get", std::vector<Wartosc>{Wartosc(S), Wartosc("KosztDomyslnaKolumna")}), Wartosc("15"));
  EXPECT_EQ(ObliczTekst("OpcjeWpisu():new():CzytajZINI():oKoszt:nKolumna"), Wartosc(13));  // not saved yet
  ini->wyslij("save");
  EXPECT_EQ(ObliczTekst("OpcjeWpisu():new():CzytajZINI():oKoszt:nKolumna"), Wartosc(15));
}

// ---------------------------------------------------------------- CzyKoszt

class CzyKoszt : public FirmaTestowa {
 protected:
  // Opens with the book switched on and a small chart. 401 and 700 have register 0, so they are
  // told apart by KSIEGA. 403 has the same KSIEGA as 401 but register 1, which shows the register
  // outranking the column.
  void SetUp() override {
    FirmaTestowa::SetUp();
    otoczenie_.ksiega = true;
    dodaj("KONTA", {{"KONTO", "401"}, {"KSIEGA", 113}, {"REJESTR", 0}});
    dodaj("KONTA", {{"KONTO", "700"}, {"KSIEGA", 107}, {"REJESTR", 0}});
    dodaj("KONTA", {{"KONTO", "701"}, {"KSIEGA", 107}, {"REJESTR", 1}});
    dodaj("KONTA", {{"KONTO", "402"}, {"KSIEGA", 109}, {"REJESTR", 5}});
    dodaj("KONTA", {{"KONTO", "403"}, {"KSIEGA", 113}, {"REJESTR", 1}});
  }
};

// The table walks CzyKoszt through its sources in turn: register, column, account and finally the
// default. A source that is switched off or cannot decide passes the question on.
TEST_F(CzyKoszt, RejestrKolumnaKonto) {
  struct Przypadek {
    Wartosc konto, kolumna, rejestr, domyslnie;
    bool vat, pkpir, ksiega;
    bool koszt;
  };
  // A default-constructed Wartosc is nil and stands for an argument that was not given, which
  // differs from a given 0 or false.
  Wartosc _;
  // Register 1 means revenue and 2 cost, but 0 does not decide: column 13 with register 0 gives
  // cost. Column 9 does not decide either, so it yields the default when there is no account. Once
  // an account is found the default is out of play: 700 with column 9 and default true is still
  // revenue. With both imports off, neither the register of 402 nor the column of 401 is
  // consulted.
  std::vector<Przypadek> p = {
      {_, _, _, _, true, true, true, false},
      {_, _, _, true, true, true, true, true},
      {_, 13, 1, _, true, true, true, false},  // the register comes first
      {"401", 7, _, _, true, true, true, false},  // a given column that decides comes before the account
      {_, _, 2, _, true, true, true, true},
      {_, _, 2, _, false, true, true, false},
      {_, 13, 0, _, true, true, true, true},
      {_, 13, _, _, true, true, false, false},  // no book: the column says nothing
      {_, 7, _, true, true, true, true, false},
      {_, 9, _, true, true, true, true, true},
      {_, 9, _, _, true, true, true, false},
      {"401", _, _, _, true, true, true, true},
      {"700", _, _, true, true, true, true, false},  // the account's path ignores the default
      {"700", 9, _, true, true, true, true, false},
      {"701", 9, _, _, true, true, true, false},  // the account's register replaces the given one
      {"402", _, _, _, true, true, true, true},
      {"403", _, _, _, true, true, true, false},
      {"999", _, _, true, true, true, true, true},   // not in the chart: the default
      {"401", _, _, _, false, false, true, false},
      {"402", _, _, _, false, false, true, false},
      {"401", _, _, _, true, true, false, false},  // no book: the account's column is not used
  };
  for (size_t i = 0; i < p.size(); ++i) {
    auto& c = p[i];
    OpcjeWpisu o;
    o.lImportujVAT = c.vat;
    o.lImportujPKPIR = c.pkpir;
    // The book flag belongs to the fixture and not to the record, so it is set for each row;
    // otherwise a row with the book off would affect those after it.
    otoczenie_.ksiega = c.ksiega;
    // The rows have no names, so a failure prints the row's position counted from one.
    EXPECT_EQ(o.CzyKoszt(c.konto, c.kolumna, c.rejestr, c.domyslnie), c.koszt) << "przypadek " << i + 1;
  }
  EXPECT_EQ(WybranyObszar(), 0);  // no query left open
}

// Accounts are looked up for the host's current year. 405 exists just for 2023, so at first it is
// not found and the absent default gives false; after the period changes, the same record finds it
// and answers true.
TEST_F(CzyKoszt, KontoInnegoRokuNieLiczySie) {
  dodaj("KONTA", {{"ROK", 2023}, {"KONTO", "405"}, {"KSIEGA", 113}, {"REJESTR", 0}});
  OpcjeWpisu o;
  EXPECT_FALSE(o.CzyKoszt("405"));
  Host().ustawOkres(2023, 1);
  EXPECT_TRUE(o.CzyKoszt("405"));
}
}  // namespace

namespace {
// With the host's own company objects: the book flag of FIRMA and the chart's column.
TEST_F(CzyKoszt, ZObiektamiFirmyHosta) {
  // Removes the fixture's environment, so the book flag comes from the company objects opened
  // below instead of from otoczenie_.
  UstawOtoczenie(nullptr);
  dodaj("FIRMA", {{"NAZWA", "Firma"}, {"PKPIR", false}});
  dodaj("KONTA", {{"KONTO", "409"}, {"KSIEGA", 13}, {"REJESTR", 0}});
  // The rows are added before opening, so the objects find the company and its flag in place.
  OtworzObiektyFirmy();
  OpcjeWpisu o;
  EXPECT_FALSE(o.CzyKoszt("409"));  // no book: the account's column is not used
  EXPECT_FALSE(o.CzyKoszt(Wartosc(), 13));
  // The flag is switched by closing the data, replacing the FIRMA row and opening the objects
  // again.
  ZamknijWszystkieDane();
  XQLDELETE("FROM FIRMA");
  dodaj("FIRMA", {{"NAZWA", "Firma"}, {"PKPIR", true}});
  OtworzObiektyFirmy();
  // The same record now gives the opposite answers, so CzyKoszt asks for the book flag at each
  // call and keeps no earlier result in the record.
  EXPECT_TRUE(o.CzyKoszt("409"));
  EXPECT_TRUE(o.CzyKoszt(Wartosc(), 13));
  // These variables live in the host and outlast the test, so they are cleared to keep later tests
  // from picking up this company's objects.
  Host().ustawZmienna("oFirma", Wartosc());
  Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
}
}  // namespace

namespace {
// Every member of both kinds through a saved file, and the section holds
// exactly the keys of the layout, spelled as the layout spells them.
TEST(OpcjeWpisu, KazdyKluczRodzajuPrzezPlik) {
  // Pairs each key, without its kind prefix, with the member it stores. The order matters as well,
  // since it is compared with the order of keys in the saved section. Some names differ between
  // the two sides, such as DomyslnaKolumna and nKolumna.
  const std::vector<std::pair<const char*, const char*>> bazowe = {
      {"KontoKsiegowe", "nKontoKsiegowe"},
      {"PreferowaneKonto", "cPreferowaneKonto"},
      {"PreferowaneKontoWazniejszeOdKontaDokumentu", "lDomyslneKontoWazniejszeOdKontaDokumentu"},
      {"OznaczenieVATZKontaKsiegowego", "cOznaczenieVATZKontaKsiegowego"},
      {"DataKsiegowania", "cDataKsiegowania"},
      {"MiesiacZaliczeniaDoVAT", "cMiesiacZaliczeniaDoVAT"},
      {"DataZdarzeniaGospodarczego", "cDataZdarzeniaGospodarczego"},
      {"TypTransakcji", "cTypTransakcji"},
      {"OpisZdarzeniaGospodarczego", "cOpisZdarzeniaGospodarczego"},
      {"OpisZdarzeniaGospodarczegoZrodlo", "cOpisZdarzeniaGospodarczegoZrodlo"},
      {"DomyslnaKolumna", "nKolumna"},
      {"DomyslnyRejestr", "nRejestr"},
      {"WprowadzanieKolumny", "cWprowadzanieKolumny"},
      {"WprowadzanieRejestru", "cWprowadzanieRejestru"},
  };
  // The main keys in the order expected in the file, ahead of both kinds. A key added to the
  // layout has to be added here in its place.
  const std::vector<std::string> glowne = {"KsięgujWiele", "VatObnizony", "DodawajKontrahentow",
                                           "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona", "UzupelniajBrakujacyWefo",
                                           "ImportujPKPIR", "ImportujVAT", "JPKVATNPN0Jako", "JPKFAkursWgDnia",
                                           "JPK_FAtransakcjaNiePodlega", "ImportujTenSamDokument", "UnikajKodPL"};
  OpcjeWpisu o;
  // A distinct value per member and kind, so that two keys swapped show.
  auto wartosc = [](const char* czlon, bool koszt, int i) -> Wartosc {
    // The first letter of the member name selects the value type. Numbers are offset by kind:
    // nKolumna sits at index 10, so it gets 110 for revenue and 210 for cost.
    if (czlon[0] == 'n') return Wartosc((koszt ? 200 : 100) + i);
    // A flag has just two values, so it can differ between the kinds but not between two flags of
    // the same kind.
    if (czlon[0] == 'l') return Wartosc(koszt);
    // The index keeps texts apart within a kind, and the Polish letters and the dash make the
    // file's encoding part of the check.
    return Wartosc(std::string(koszt ? "koszt " : "przychód ") + std::to_string(i) + " – źdźbło");
  };
  for (bool koszt : {false, true}) {
    auto& t = koszt ? o.oKoszt : o.oPrzychod;
    // Members are assigned by message name, so the table alone decides what is covered and no
    // member has to be listed again.
    for (size_t i = 0; i < bazowe.size(); ++i)
      t->wyslij(std::string("_") + bazowe[i].second, std::vector<Wartosc>{wartosc(bazowe[i].second, koszt, static_cast<int>(i))});
  }
  FolderTymczasowy f;
  {
    IniFile ini(f / "Ustawienia.ini");
    o.ZapiszDoINI(ini);
    ini.save();
  }
  IniFile ini(f / "Ustawienia.ini");
  ini.load();
  std::vector<std::string> oczekiwane = glowne;
  // Revenue keys come before cost keys, giving 12 + 14 + 14 = 40 entries in all.
  for (const char* prefiks : {"Przychod", "Koszt"})
    for (auto& [k, c] : bazowe) oczekiwane.push_back(std::string(prefiks) + k);
  // The lists are compared in order, so a moved key fails just like a renamed one. The file
  // started out empty, so no keys of earlier layouts can add to the 40.
  EXPECT_EQ(ini.keys("ImportowanieDokumentow"), oczekiwane);
  OpcjeWpisu r;
  r.CzytajZINI(ini);
  // The expected values are computed again from the same index and kind, so a value stored under
  // the wrong key or the wrong prefix shows up as a mismatch.
  for (bool koszt : {false, true}) {
    auto& t = koszt ? r.oKoszt : r.oPrzychod;
    for (size_t i = 0; i < bazowe.size(); ++i)
      EXPECT_EQ(t->wyslij(bazowe[i].second), wartosc(bazowe[i].second, koszt, static_cast<int>(i))) << bazowe[i].first;
  }
}
}  // namespace
