// The suite's INI interchange format read into the staging table, on both
// storages: every key group of an accounting section, warehouse sections,
// the section rules (kind, skipped documents, booking dates), attachments
// fetched from the company's portal (stored byte for byte, a changed file
// refused, hostile names kept inside the store) and a failing section.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/krypto/Krypto.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/OknoZZalacznikami.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "wefo/Wefo.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;

using wsparcie::wczytaj;

// Fixture that feeds INI text to an import plan and then reads the IMPORT table back. A case may
// first lay files on the portal with naPortalu or change settings with opcja; importuj then runs
// the reader, and pole, numery and zalaczniki look at the rows and files it left. The portal, the
// temporary folder and the attachments lie under the test company's folder f_, so a case can
// compare that whole tree before and after an import.
class CzytnikIni : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
    tmp_ = f_ / "tmp";
    fs::create_directories(tmp_);
    // The value is copied into a string before setenv, because the pointer getenv returns may not
    // outlive a change to the variable. A null result leaves staryTmp_ empty, which is how
    // TearDown tells an unset variable from one set to an empty text.
    if (const char* t = getenv("TMPDIR")) staryTmp_ = t;
    // Temporary files now land in the company's own tmp folder, where a case can check that an
    // import left none. This comes before the plan is built, so the plan never sees the old value.
    setenv("TMPDIR", tmp_.c_str(), 1);
    plan_ = std::make_unique<PlanImportowania>();
    // A fatal failure here makes gtest skip the test body, so the cases may use plan_ without
    // checking it. TearDown still runs and restores TMPDIR.
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    // The run's own TMPDIR, if it had one, back for the cases after this one.
    if (staryTmp_) setenv("TMPDIR", staryTmp_->c_str(), 1);
    else unsetenv("TMPDIR");
    // The plan goes before the company it works on. Left to the fixture's destructor, it would
    // still be alive while the base TearDown runs.
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  // The company's portal folder, named in its settings.
  fs::path portal() {
    // Can be called repeatedly: existing folders are accepted and the setting is written again
    // with the same path. naPortalu relies on this and calls it for every file.
    const fs::path p = f_ / "portal";
    fs::create_directories(p / "zalaczniki");
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update("PortalDokumentow", "Katalog", p.string());
    u.save(OpcjeWpisu::PlikUstawien());
    return p;
  }
  // An attachment kept on the portal; its digest.
  std::string naPortalu(const std::string& tresc) {
    // The file is named by the SHA-256 of its content in hex, the same text a section gives as
    // ZALACZNIK-n-SKROT. Equal contents therefore share one file, and one digest can serve several
    // attachments.
    const std::string d = krypto::Hex(krypto::Sha256(tresc));
    // Binary mode keeps the bytes exactly as hashed. The temporary stream closes at the end of
    // this statement, so the file is complete before the digest is handed to a test.
    std::ofstream(portal() / "zalaczniki" / d, std::ios::binary) << tresc;
    return d;
  }
  // Changes the settings file only; plan_ already exists by then and is not told. A case whose
  // option the plan itself must take up calls plan_->wczytajOpcje() afterwards, as
  // PonownyImportNieDublujeKwot does.
  void opcja(const char* klucz, const char* wartosc) {
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update("ImportowanieDokumentow", klucz, wartosc);
    u.save(OpcjeWpisu::PlikUstawien());
  }
  // Returns the number of documents staged. The portal flag says where the text came from and
  // changes the result: without it UID_SYNC is staged as 0 even if the section says 1 (X/6), with
  // it as 1 (S/2).
  long importuj(const std::string& tekst, bool portal = false) { return plan_->importujIni("", tekst, nullptr, portal); }

  // Reads one field of the first matching row. Without a number it takes whichever row the query
  // gives first, so that form suits only cases that stage a single document. If no row matches,
  // the default Wartosc comes back, and the query is closed either way.
  Wartosc pole(const char* n, const std::string& numer = "") {
    KontekstZbioru k;
    Wartosc w;
    if (numer.empty() ? XQL("FROM IMPORT") : XQL("FROM IMPORT WHERE NUMER_DOK={1}", {Wartosc(numer)})) w = FieldGet(n);
    XQLCLOSE();
    // Trailing spaces are dropped so that a padded text column compares equal to the plain text a
    // test expects.
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    return w;
  }
  // Document numbers in the order their rows were added, such as "X/6,X/7,X/8,X/9". One comparison
  // thus checks which sections were staged, how many, and in what order.
  std::string numery() {
    KontekstZbioru k;
    std::string w;
    for (bool b = XQL("FROM IMPORT ORDER BY ID"); b; b = XQLNEXT()) w += (w.empty() ? "" : ",") + AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    XQLCLOSE();
    return w;
  }
  // Files of the document's attachment folder, by name.
  std::vector<std::string> zalaczniki(const std::string& id) {
    std::vector<std::string> w;
    std::error_code ec;
    // With the error code given, a missing folder yields an empty loop instead of an exception, so
    // an empty result means either no folder or no files in it. The id is the document's number
    // and its UID joined by a hyphen, as in "Z/1-U-1".
    for (auto& e : fs::directory_iterator(OknoZZalacznikami::katalog("Dokument ksiegowy", true, id), ec)) w.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare with a fixed list.
    std::sort(w.begin(), w.end());
    return w;
  }
  // Every file under a folder, so that nothing written elsewhere goes unseen.
  std::vector<std::string> wszystkiePliki(const fs::path& k) {
    std::vector<std::string> w;
    // No error code here, unlike in zalaczniki: a missing folder throws and fails the case, rather
    // than passing for a folder with nothing in it.
    for (auto& e : fs::recursive_directory_iterator(k))
      if (e.is_regular_file()) w.push_back(fs::relative(e.path(), k).string());
    std::sort(w.begin(), w.end());
    return w;
  }

  // Collects the messages the import would show. Tests compare the whole list, so an unexpected
  // message fails them as surely as a missing one.
  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
  std::optional<std::string> staryTmp_;
  fs::path tmp_;
};

TEST_P(CzytnikIni, DokumentKsiegowyZeWszystkimiGrupamiKluczy) {
  // One section shows how keys combine. The two spellings of the exempt net add up, 100 + 50 =
  // 150.00. BRUTTO "1 353,00" is read with a space between thousands and a decimal comma. The tax
  // number DE123456789 splits into NIP_KOD DE and NIP 123456789, and the prefix also gives KRAJ
  // Niemcy.
  const long n = importuj(
      "[Faktura 1]\n"
      "TYP=Dokument księgowy\nNUMER DOKUMENTU=FZ 10/2024\nKONTRAHENT=Meblex\nUID=A-1\n"
      "TYP WEFO=OFF\nDATA WEFO=2024-03-04\n"
      "DATA=2024-03-05\nDATA KSIĘGOWANIA=2024-03-20\nDATA ZDARZENIA=2024-03-06\nDATA OTRZYMANIA=2024-03-07\n"
      "DATA DOSTAWY=2024-03-02\nDATA SPRZEDAŻY=2024-03-03\n"
      "OPIS=Zakup mebli\nUWAGI=pilne\nREJESTR=5\nKOLUMNA=10\nKONTO=402\n"
      "NETTO ZWOLNIONE=100\nNETTO-ZWOLNIONE=50\nBEZ ODLICZEN=7\nNETTO NIE PODLEGA=3\nBRUTTO=1 353,00\n"
      "KONTRAHENT-NAZWA PELNA=Meblex sp. z o.o.\nKONTRAHENT-ULICA=Leśna 1\nKONTRAHENT-MIEJSCOWOSC=Łódź\n"
      "KONTRAHENT-KOD POCZTOWY=90-001\nKONTRAHENT-NIP=DE123456789\n"
      "TYP FAKTURY=2\nNOTATKI=z portalu\nFORMA ZAPŁATY=przelewem\nTERMIN ZAPŁATY=2024-04-05\nNUMER EWIDENCJI=3\n"
      "ZAPŁACONO=200\nKOREKTA=Tak\nODLICZENIE VAT=50\nMAX ODLICZENIE VAT=1000\nKUP=nie\nIMPORT KONTRAHENTA=Incydentalny\n"
      "WALUTA=EUR\nKURS=4,3210\nKURS TABELA=050/A/NBP/2024\nKURS DATA=2024-03-04\nOZNACZENIE DOKUMENTU VAT=MK\n"
      "GTU_05=Tak\nGTU-06=nie\nGTU-07=tak\nTP=tak\nB_SPV_DOSTAWA=tak\nB_MPV_PROWIZJA=tak\nZLY_DLUG=tak\n"
      "KOLUMNA 7=1\nKOLUMNA 8=2\nKOLUMNA 10=3\nKOLUMNA 11=4\nKOLUMNA 12=500\nKOLUMNA 13=6\nOCR=tak\nKUP %=20\n"
      "NETTO-23=1000\nVAT-23=230\nNETTO-8=100\nVAT-8=8\nNETTO-5.00=40\nVAT-5.00=2\n");
  EXPECT_EQ(n, 1);
  // Expected fields, whose names do not always follow the keys. KOLUMNA 12=500 lands in K_13 and
  // KOLUMNA 13=6 in K_14, while K_12 stays 0. The rates 23, 8 and 5.00 go to the fields ending in
  // 22, 07 and 12. The booking date 2024-03-20 also fills MIES_KS with 3 and DZIEN with 20.
  // WEFO_REF, SW and KAS_VAT have no key in the section and show the defaults.
  const std::pair<const char*, Wartosc> oczekiwane[] = {
      {"TYP", Wartosc(Liczba(0))}, {"NUMER_DOK", Wartosc("FZ 10/2024")}, {"NAZWA_SKR", Wartosc("Meblex")}, {"UID", Wartosc("A-1")},
      {"UID_SYNC", Wartosc(Liczba(0))}, {"ZALACZNIK", Wartosc(false)}, {"WEFO_TYP", Wartosc("OFF")}, {"WEFO_REF", Wartosc("")},
      {"WEFO_DATA", Wartosc(Data(2024, 3, 4))}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"MIES_KS", Wartosc(Liczba(3))},
      {"DZIEN", Wartosc(Liczba(20))}, {"DATA_KS", Wartosc(Data(2024, 3, 20))}, {"DATA_ZDAR", Wartosc(Data(2024, 3, 6))},
      {"DATA_OTRZ", Wartosc(Data(2024, 3, 7))}, {"DATA_DOST", Wartosc(Data(2024, 3, 2))}, {"DATA_SPRZ", Wartosc(Data(2024, 3, 3))},
      {"OPIS", Wartosc("Zakup mebli")}, {"UWAGI", Wartosc("pilne")}, {"REJESTR", Wartosc(Liczba(5))}, {"KOLUMNA", Wartosc(Liczba(10))},
      {"KONTO", Wartosc("402")}, {"NETTOZWOL", Wartosc(L("150.00"))}, {"BEZODL", Wartosc(L("7.00"))}, {"NETTO_NP", Wartosc(L("3.00"))},
      {"KWOTA", Wartosc(L("1353.00"))}, {"NAZWA_PEL", Wartosc("Meblex sp. z o.o.")}, {"ADRES", Wartosc("Leśna 1")},
      {"MIASTO", Wartosc("Łódź")}, {"KOD", Wartosc("90-001")}, {"NIP_KOD", Wartosc("DE")}, {"NIP", Wartosc("123456789")},
      {"KRAJ", Wartosc("Niemcy")}, {"TYP_FAKT", Wartosc(Liczba(2))}, {"NOTATKI", Wartosc("z portalu")}, {"FORMA_P", Wartosc("przelewem")},
      {"TERMIN_P", Wartosc(Data(2024, 4, 5))}, {"NR_EWID", Wartosc(Liczba(3))}, {"WARTOSC_Z", Wartosc(L("200.00"))},
      {"KOREKTA", Wartosc(true)}, {"ODL_P", Wartosc("50")}, {"MAXODL", Wartosc("1000")}, {"KUP", Wartosc("nie")},
      {"IMP_KLIENT", Wartosc(Liczba(2))}, {"WALUTA", Wartosc("EUR")}, {"KURS", Wartosc(L("4.3210"))}, {"TABELA", Wartosc("050/A/NBP/2024")},
      {"TABELA_D", Wartosc(Data(2024, 3, 4))}, {"OZN_VAT", Wartosc("MK")}, {"GTU_05", Wartosc(true)}, {"GTU_06", Wartosc(false)},
      {"GTU_07", Wartosc(true)}, {"TP", Wartosc(true)}, {"SW", Wartosc(false)}, {"B_SPV_DOST", Wartosc(true)}, {"B_MPV_PROW", Wartosc(true)},
      {"ZLY_DLUG", Wartosc(true)}, {"KAS_VAT", Wartosc(false)}, {"K_7", Wartosc(L("1.00"))}, {"K_8", Wartosc(L("2.00"))},
      {"K_10", Wartosc(L("3.00"))}, {"K_11", Wartosc(L("4.00"))}, {"K_12", Wartosc(L("0.00"))}, {"K_13", Wartosc(L("500.00"))},
      {"K_14", Wartosc(L("6.00"))}, {"OCR", Wartosc(true)}, {"KUP_P", Wartosc(L("20.00"))},
      {"NETTO22", Wartosc(L("1000.00"))}, {"VAT22", Wartosc(L("230.00"))}, {"NETTO07", Wartosc(L("100.00"))}, {"VAT07", Wartosc(L("8.00"))},
      {"NETTO12", Wartosc(L("40.00"))}, {"VAT12", Wartosc(L("2.00"))},
  };
  for (const auto& [p, w] : oczekiwane) {
    Wartosc jest = pole(p);
    // Numbers are compared by value. If the field came back as something other than a number, the
    // whole Wartosc is compared instead, and the field's name is printed on failure.
    if (w.jestLiczba() && jest.jestLiczba()) EXPECT_EQ(jest.liczba(), w.liczba()) << p;
    else EXPECT_EQ(jest, w) << p;
  }
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

TEST_P(CzytnikIni, RegulySekcji) {
  // A document already in the books under UID W-1; section X/5 below carries the same UID and must
  // be left out for that reason, although its number differs.
  wpis("WPISY", {{"NUMER_DOK", "W/1"}, {"UID", "W-1"}, {"DATA", Data(2024, 3, 1)}});
  // Nine sections, four staged. TYP is matched with its letter case, so "dokument księgowy" is
  // refused just as a missing TYP is, each with a message. UID_SYNC 2 or 3 and a UID already
  // booked skip the section without a word.
  const long n = importuj(
      "[Bez typu]\nNUMER DOKUMENTU=X/1\n"
      "[Mała litera]\nTYP=dokument księgowy\nNUMER DOKUMENTU=X/2\n"
      "[Usunięty]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/3\nUID_SYNC=2\n"
      "[Nieksięgowany]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/4\nUID_SYNC=3\n"
      "[W księgach]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/5\nUID=W-1\n"
      "[Zsynchronizowany]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/6\nUID_SYNC=1\nUID=S-6\n"
      "[Inny rok]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/7\nDATA KSIĘGOWANIA=2023-12-28\n"
      "[Miesiąc i dzień]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=X/8\nMIESIĄC KSIĘGOWANIA=3\nDZIEŃ ZDARZENIA=15\n"
      "[Zła data]\nTYP=Dokument magazynowy\nNUMER DOKUMENTU=M/9\nNUMER FAKTURY=X/9\nDATA KSIĘGOWANIA=jutro\n");
  EXPECT_EQ(n, 4);
  EXPECT_EQ(numery(), "X/6,X/7,X/8,X/9");
  // The last message names M/9, the NUMER DOKUMENTU, although the row is staged under its NUMER
  // FAKTURY, X/9. An unreadable booking date gives the same warning as a date in another year, and
  // neither stops the document.
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{
                "Bez typu zawiera nieprawidłowy format danych. Nie odnaleziono poprawnej wartości TYP.",
                "Mała litera zawiera nieprawidłowy format danych. Nie odnaleziono poprawnej wartości TYP.",
                "Data księgowania dla dokumentu X/7 może nie być ustawiona prawidłowo. Proszę zaimportować dokument w odpowiednim roku księgowym.",
                "Data księgowania dla dokumentu M/9 może nie być ustawiona prawidłowo. Proszę zaimportować dokument w odpowiednim roku księgowym."}));
  EXPECT_EQ(pole("UID_SYNC", "X/6"), Wartosc(Liczba(0)));  // read from a file, not from the portal
  // The date from 2023 only warns: its month and day are staged as they stand.
  EXPECT_EQ(pole("MIES_KS", "X/7"), Wartosc(Liczba(12)));
  EXPECT_EQ(pole("DZIEN", "X/7"), Wartosc(Liczba(28)));
  // Month and day given by separate keys fill MIES_KS and DZIEN, but no full booking date is put
  // together from them, so DATA_KS stays empty.
  EXPECT_EQ(pole("MIES_KS", "X/8"), Wartosc(Liczba(3)));
  EXPECT_EQ(pole("DZIEN", "X/8"), Wartosc(Liczba(15)));
  EXPECT_TRUE(pole("DATA_KS", "X/8").dataLub().pusta());
  EXPECT_EQ(importuj(""), 0);
}

TEST_P(CzytnikIni, OpcjeImportuRejestrIKolumna) {
  const std::string sekcja = "[S]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=S/1\nUID=P-1\nREJESTR=1\nDATA=2024-03-05\n";
  // With VAT import switched off, the section's REJESTR=1 is dropped and the row gets -1, not 0.
  opcja("ImportujVAT", "nie");
  ASSERT_EQ(importuj(sekcja), 1);
  EXPECT_EQ(pole("REJESTR", "S/1"), Wartosc(Liczba(-1)));
  EXPECT_EQ(pole("KOLUMNA", "S/1"), Wartosc(Liczba(-1)));  // from a file no default column

  opcja("ImportujVAT", "tak");
  // The same section under another number, so that pole can tell its row from the first one. The
  // true marks it as coming from the portal.
  ASSERT_EQ(importuj(StrTran(sekcja, "S/1", "S/2"), true), 1);
  EXPECT_EQ(pole("REJESTR", "S/2"), Wartosc(Liczba(1)));
  EXPECT_EQ(pole("UID_SYNC", "S/2"), Wartosc(Liczba(1)));
  // From the portal a sale takes the book column of the revenue default.
  EXPECT_EQ(pole("KOLUMNA", "S/2"), Wartosc(Liczba(7)));
}

TEST_P(CzytnikIni, DokumentMagazynowy) {
  // The receipt (FP, without FAKTURA=tak) is left out, while the third section is staged on its
  // symbol FS alone. The second has no NUMER FAKTURY, so its NUMER DOKUMENTU serves as the number.
  const long n = importuj(
      "[Paragon]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FP\nNUMER FAKTURY=P/1\n"
      "[Faktura]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FS\nFAKTURA=tak\nNUMER DOKUMENTU=FS 1/MAG\nKONTRAHENT=Zeta\n"
      "KONTRAHENT-NIP KOD=DE\nKONTRAHENT-NIP=123456789\nDATA FAKTURY=2024-03-10\nDATA DOKUMENTU=2024-03-11\n"
      "DATA SPRZEDAŻY=2024-03-01\nGTU_05=tak\nGTU-06=tak\nDATA WEFO=2024-03-10\nNETTO-23=100\nVAT-23=23\n"
      "[Krajowa]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FS\nNUMER FAKTURY=FS 2\nKONTRAHENT-NIP KOD=PL\nREJESTR=1\nKWOTA=50\n");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(numery(), "FS 1/MAG,FS 2");
  // With no KWOTA key the total is worked out from the rates, 100 + 23 = 123.00; FS 2 below gives
  // KWOTA=50 and keeps it. The GTU markings are read here only with a hyphen, so GTU_05=tak has no
  // effect while GTU-06=tak does.
  const std::pair<const char*, Wartosc> oczekiwane[] = {
      {"TYP", Wartosc(Liczba(1))}, {"SYMBOL", Wartosc("FS")}, {"LFAKT", Wartosc(true)}, {"NUMER_D2", Wartosc("FS 1/MAG")},
      {"KRAJ", Wartosc("Niemcy")}, {"NIP_KOD", Wartosc("DE")}, {"DATA", Wartosc(Data(2024, 3, 10))}, {"DATA_OTRZ", Wartosc(Data(2024, 3, 11))},
      {"DATA_SPRZ", Wartosc(Data(2024, 3, 10))},  // the spelling with Ż is not read for this kind
      {"GTU_05", Wartosc(false)}, {"GTU_06", Wartosc(true)}, {"KUP_P", Wartosc(Liczba(-1))},
      {"NETTO22", Wartosc(L("100.00"))}, {"VAT22", Wartosc(L("23.00"))}, {"KWOTA", Wartosc(L("123.00"))}, {"WARTOSC_Z", Wartosc(L("0.00"))},
  };
  for (const auto& [p, w] : oczekiwane) {
    Wartosc jest = pole(p, "FS 1/MAG");
    if (w.jestLiczba() && jest.jestLiczba()) EXPECT_EQ(jest.liczba(), w.liczba()) << p;
    else EXPECT_EQ(jest, w) << p;
  }
  // DATA WEFO is read for accounting documents, as the first test shows, but not for this kind.
  EXPECT_TRUE(pole("WEFO_DATA", "FS 1/MAG").dataLub().pusta());
  // The home country's prefix PL leaves KRAJ empty, whereas DE is turned into a country name.
  EXPECT_EQ(pole("KRAJ", "FS 2"), Wartosc(""));
  EXPECT_EQ(pole("KWOTA", "FS 2").liczbaLub(0), L("50"));
  EXPECT_EQ(pole("REJESTR", "FS 2"), Wartosc(Liczba(1)));
}

TEST_P(CzytnikIni, BladWSekcjiNieZostawiaPolowyWiersza) {
  // The amount in the middle section is too large to be a value and fails after OPIS has been
  // read, when the row is already partly filled. The section after it checks that one failure does
  // not end the import.
  const long n = importuj(
      "[Pierwsza]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=A/1\nKWOTA=10\n"
      "[Zepsuta]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=A/2\nOPIS=zaczęta\nKWOTA=99999999999999999999999999999999999999999\n"
      "[Trzecia]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FS\nNUMER FAKTURY=A/3\n");
  EXPECT_EQ(n, 2);
  EXPECT_EQ(numery(), "A/1,A/3");
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Wystąpił błąd w trakcie importowania Zepsuta. Nieprawidłowa wartość oczekiwanej zmiennej."});
  // The failed section's row must be closed as well as absent from the list, so that no
  // half-filled row is left pending in the plan.
  EXPECT_FALSE(plan_->wierszOtwarty());
}

TEST_P(CzytnikIni, PonownyImportNieDublujeKwot) {
  opcja("ImportujTenSamDokument", "tak");
  // The plan was built in SetUp, before the option was saved, so it has to read its options again.
  plan_->wczytajOpcje();
  const std::string tekst = "[D]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=R/1\nKONTRAHENT=Alfa\nDATA=2024-03-05\nNETTO-23=100\nVAT-23=23\n";
  ASSERT_EQ(importuj(tekst), 1);
  // The second run also counts one document, but it goes into the existing row. The amounts must
  // be set anew and not added: NETTO22 stays 100 and does not become 200.
  ASSERT_EQ(importuj(tekst), 1);
  EXPECT_EQ(numery(), "R/1");
  EXPECT_EQ(pole("NETTO22").liczbaLub(0), L("100"));
  EXPECT_EQ(pole("VAT22").liczbaLub(0), L("23"));
}

TEST_P(CzytnikIni, ZalacznikiZPortaluZapisaneWiernie) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // "%PDF-1.4". The count is 8 + 3 + 8 = 19 bytes, so it must be changed together with the text.
  const std::string pdf = std::string("%PDF-1.4\0\xff\xfe binarny", 19);
  const std::string skan = naPortalu(pdf), zdjecie = naPortalu("JPEG-dane"), heic = naPortalu("heic");
  // In D1 the third attachment has no digest, and the fourth, though complete, is not stored
  // either: the series ends at the first gap. Z/2 has no UID, so it is staged without its
  // attachment.
  const long n = importuj(
      "[D1]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=Z/1\nUID=U-1\n"
      "ZALACZNIK-1-PLIK=faktura.pdf\nZALACZNIK-1-SKROT=" + skan + "\nZALACZNIK-2-PLIK=zdjecie.jpg\nZALACZNIK-2-SKROT=" + zdjecie +
      "\nZALACZNIK-3-PLIK=pominięty.pdf\nZALACZNIK-4-PLIK=za-luką.pdf\nZALACZNIK-4-SKROT=" + skan + "\n"
      "[Bez UID]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=Z/2\nZALACZNIK-1-PLIK=faktura.pdf\nZALACZNIK-1-SKROT=" + skan + "\n"
      "[Magazyn]\nTYP=Dokument magazynowy\nSYMBOL DOKUMENTU=FS\nNUMER FAKTURY=Z/3\nUID=U-3\n"
      "ZALACZNIK-1-PLIK=" + std::string(200, 'a') + ".pdf\nZALACZNIK-1-SKROT=" + skan + "\n"
      "[Długa nazwa]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=Z/4\nUID=U-4\nZALACZNIK-1-PLIK=" + std::string(200, 'b') + ".heic\n"
      "ZALACZNIK-1-SKROT=" + heic + "\n",
      true);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  EXPECT_EQ(zalaczniki("Z/1-U-1"), (std::vector<std::string>{"faktura.pdf", "zdjecie.jpg"}));
  // The user's file as it came, byte for byte (no recompression of photographs).
  EXPECT_EQ(wczytaj(OknoZZalacznikami::katalog("Dokument ksiegowy", true, "Z/1-U-1") / "faktura.pdf"), pdf);
  EXPECT_EQ(wczytaj(OknoZZalacznikami::katalog("Dokument ksiegowy", true, "Z/1-U-1") / "zdjecie.jpg"), "JPEG-dane");
  EXPECT_EQ(pole("ZALACZNIK", "Z/1"), Wartosc(true));
  EXPECT_EQ(pole("ZALACZNIK", "Z/2"), Wartosc(false));
  EXPECT_EQ(zalaczniki("Z/2"), std::vector<std::string>{});
  // A warehouse document keeps a long name whole, an accounting one cuts it to 128 characters.
  EXPECT_EQ(zalaczniki("Z/3-U-3"), std::vector<std::string>{std::string(196, 'a') + ".pdf"});
  EXPECT_EQ(pole("ZALACZNIK", "Z/3"), Wartosc(true));
  // Shortening cuts the stem and keeps the extension. Here 200 letters become 128 plus ".heic";
  // the warehouse name of 204 characters above comes out at 200, which is 196 letters plus ".pdf".
  EXPECT_EQ(zalaczniki("Z/4-U-4"), std::vector<std::string>{std::string(128, 'b') + ".heic"});
  // The downloads leave nothing behind.
  EXPECT_EQ(wszystkiePliki(tmp_), std::vector<std::string>{});
}

TEST_P(CzytnikIni, ZmienionyLubNiedostepnyZalacznikJestOdrzucany) {
  const fs::path p = portal();
  const std::string d = naPortalu("oryginał");
  // Overwrites the stored file but keeps its name, so the content no longer matches the digest it
  // is filed under.
  std::ofstream(p / "zalaczniki" / d, std::ios::binary) << "podmieniony";
  // Three ways for a download to fail: a digest no file was stored under, a file whose content has
  // changed, and a SKROT that is a path instead of a digest.
  const long n = importuj("[D]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=Z/9\nUID=U-9\n"
                          "ZALACZNIK-1-PLIK=Z/9\nZALACZNIK-1-SKROT=" + std::string(64, '0') + "\n"
                          "ZALACZNIK-2-PLIK=skan.pdf\nZALACZNIK-2-SKROT=" + d + "\n"
                          "ZALACZNIK-3-PLIK=skan2.pdf\nZALACZNIK-3-SKROT=../../stan.ini\n",
                          true);
  // The first attachment of a document numbered as its file goes to OCR; its download failed, so nothing is staged.
  EXPECT_EQ(n, 0);
  // All three failures are gathered into one message, each with its file name and document number,
  // instead of a dialog for each file.
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{
                                   "Nie pobrano z portalu załączników dokumentów, ponieważ plik jest niedostępny albo jego zawartość nie "
                                   "zgadza się z zapisanym skrótem:\n\"Z/9\" (dokument Z/9)\n\"skan.pdf\" (dokument Z/9)\n\"skan2.pdf\" (dokument Z/9)"});
  EXPECT_EQ(zalaczniki("Z/9-U-9"), std::vector<std::string>{});
}

TEST_P(CzytnikIni, WrogieNazwyZalacznikowZostajaWMagazynie) {
  const fs::path p = portal();
  const std::string d = naPortalu("treść");
  // The name with a zero byte needs its length spelled out, 4 + 1 + 8 = 13, or it would be cut to
  // "zero".
  const std::string nazwy[] = {"../../../poza.pdf", "/etc/passwd", std::string("zero\0bajt.pdf", 13), "..", "C:\\Windows\\win.ini",
                               std::string(400, 'x') + ".pdf"};
  std::string tekst = "[D]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=H/1\nUID=H-1\nZALACZNIK-1-PLIK=zwykły.pdf\nZALACZNIK-1-SKROT=" + d + "\n";
  // Number 1 is taken by the ordinary file above. The rest must follow without a gap, since a gap
  // ends the series and the later names would go untested.
  int i = 2;
  for (const auto& nazwa : nazwy) {
    const std::string k = "ZALACZNIK-" + std::to_string(i++);
    tekst += k + "-PLIK=" + nazwa + "\n" + k + "-SKROT=" + d + "\n";
  }
  // Taken after the portal file and settings are written, so that the difference below holds only
  // what the import itself created.
  const auto przed = wszystkiePliki(f_.sciezka());
  ASSERT_EQ(importuj(tekst, true), 1);
  const fs::path magazyn = OknoZZalacznikami::katalog("Dokument ksiegowy", true, "H/1-H-1");
  std::vector<std::string> nowe;
  for (const auto& x : wszystkiePliki(f_.sciezka()))
    if (std::find(przed.begin(), przed.end(), x) == przed.end()) nowe.push_back(x);
  // Every new file is an attachment in the document's own folder, or the IMPORT table's.
  for (const auto& x : nowe)
    if (x.find("Zalaczniki") != std::string::npos) { EXPECT_EQ(fs::path(f_.sciezka() / x).parent_path(), magazyn) << x; }
  EXPECT_FALSE(fs::exists(f_.sciezka() / "poza.pdf"));
  // The ordinary file and the six odd names: seven files mean that none was dropped and that no
  // two names were reduced to the same one.
  EXPECT_EQ(zalaczniki("H/1-H-1").size(), 7u);
  for (const auto& z : zalaczniki("H/1-H-1")) {
    EXPECT_EQ(wczytaj(magazyn / z), "treść") << z;
    // The longest name, 404 characters, has to be shortened to meet this.
    EXPECT_LE(z.size(), 200u) << z;
  }
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
}

TEST_P(CzytnikIni, ZalacznikBezNumeruIdzieDoOcr) {
  const std::string d = naPortalu("skan");
  // Two ways to reach OCR: an empty document number, and a note saying that OCR failed before,
  // recognised despite the spaces around it.
  const long n = importuj("[D]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=\nUID=O-1\nZALACZNIK-1-PLIK=skan.pdf\nZALACZNIK-1-SKROT=" + d +
                              "\n[E]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=O/2\nUID=O-2\nNOTATKI=  Błąd w trakcie przetwarzania OCR \n"
                              "ZALACZNIK-1-PLIK=inny.pdf\nZALACZNIK-1-SKROT=" + d + "\n",
                          true);
  // Both scans go to OCR, which reads nothing in them: each comes in under its file's name, with the portal's UID and the file.
  EXPECT_EQ(n, 2);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  // The second document had the number O/2, yet it too is staged under its file's name, and the
  // attachment folders below follow the new numbers.
  EXPECT_EQ(numery(), "skan.pdf,inny.pdf");
  EXPECT_EQ(zalaczniki("skan.pdf-O-1"), std::vector<std::string>{"skan.pdf"});
  EXPECT_EQ(zalaczniki("inny.pdf-O-2"), std::vector<std::string>{"inny.pdf"});
  EXPECT_EQ(pole("UID_SYNC", "inny.pdf"), Wartosc(Liczba(1)));
  EXPECT_EQ(pole("ZALACZNIK", "inny.pdf"), Wartosc(true));
}

TEST_P(CzytnikIni, PlikFakturyWefoZostajeWFolderzeWefo) {
  // The checksum is computed, not typed in, so the number stays valid if the sample beginning is
  // changed.
  const std::string poczatek = "1234567890-20240315-0123456789AB";
  const std::string numer = poczatek + "-" + Wefo::sumaKontrolna(poczatek);
  // Stops the case if the sample number is not valid, so that a bad sample is not mistaken for a
  // failure of the reader.
  ASSERT_TRUE(Wefo::poprawnyNumerWefo(numer));
  const std::string d = naPortalu("<Faktura/>");
  ASSERT_EQ(importuj("[D]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=W/1\nUID=W-1\nZALACZNIK-1-PLIK=" + numer + ".xml\nZALACZNIK-1-SKROT=" + d + "\n",
                     true),
            1);
  // The file name without ".xml" is the number, and the content is kept under it in the Wefo
  // folder in addition to the document's own attachments checked below.
  EXPECT_EQ(wczytaj(Wefo::plikNumeru(numer)), "<Faktura/>");
  // Until e-invoices are read from files, the invoice is attached as any other file.
  EXPECT_EQ(zalaczniki("W/1-W-1"), std::vector<std::string>{numer + ".xml"});
}

// TEST_P bodies run only for a suite that has been instantiated; a case added above is picked up
// without any change here.
NA_TRZECH_MAGAZYNACH(CzytnikIni);
}  // namespace
