// The import's option pages as the options dialog builds them: which rows a
// company gets, what an empty settings file shows, what a save writes and
// what it leaves alone, and the pages reached from the command line.
#include <gtest/gtest.h>

#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/OpcjeImportowania.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"

namespace {
// Each test opens a company with chosen year and tax flags, builds one option page in a window,
// drives it as a user would, then reads the settings file from disk to see what the save did. The
// company comes first, because the rows a page gets depend on it, and stored keys are seeded
// before the page is built. The open window is shared through okno_, so building a page replaces
// the one before it. The last test skips the window and changes the same file through the
// program's command line.
class OpcjeImportowaniaStrony : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    firma(true, true);
  }
  // The window is cancelled while the company is still open, before the base class takes it down.
  // The two host variables are set by tests here and are emptied even when a failed assertion ends
  // a test early.
  void TearDown() override {
    if (okno_) okno_->anuluj();
    Host().ustawZmienna("RejestryNVat", Wartosc());
    Host().ustawZmienna("cKontrahentIncydentalny", Wartosc());
    FirmaTestowa::TearDown();
  }
  // May be called again within a test to switch the company. A page built earlier is not relied on
  // afterwards: the tests that switch build a new one with strona.
  void firma(bool vat, bool pkpir, int rok = 2024) {
    rokFirmy(rok, {{"VAT", vat}, {"PKPIR", pkpir}});
    OtworzObiektyFirmy();
  }
  // The page is created inside the new window before przygotuj runs, and the window stays in okno_
  // so that the test can confirm it later. The cast checks that the page name leads to the
  // expected class.
  template <class T>
  std::shared_ptr<T> strona(const char* nazwa) {
    // The previous window may already have been confirmed. Cancelling it then must not undo the
    // save, which the reopened page in ZmianyZapisaneIWczytaneOdNowa depends on.
    if (okno_) okno_->anuluj();
    okno_ = std::make_shared<OknoOpcji>(nullptr, "Opcje");
    auto s = std::dynamic_pointer_cast<T>(UtworzStroneOpcji(*okno_, nazwa));
    EXPECT_TRUE(s) << nazwa;
    okno_->przygotuj();
    return s;
  }
  // Loads the file again on each call, so it sees what is on disk and not what a field holds. A
  // missing key gives "(brak)", which keeps it apart from a key stored with an empty value.
  static std::string klucz(const char* k) {
    IniFile ini;
    ini.load(OpcjeWpisu::PlikUstawien());
    return ini.has(SekcjaImportu, k) ? ini.get(SekcjaImportu, k) : "(brak)";
  }
  // Loads before updating, so keys not named in the call survive.
  static void zapisz(std::initializer_list<std::pair<const char*, const char*>> klucze) {
    IniFile ini;
    ini.load(OpcjeWpisu::PlikUstawien());
    for (auto& [k, w] : klucze) ini.update(SekcjaImportu, k, w);
    ini.save(OpcjeWpisu::PlikUstawien());
  }
  // The text the user sees, as opposed to the value from PobierzDana or the word stored in the
  // file: "pytaj, co robić" is shown where "pytaj" is stored.
  static std::string widoczna(const std::shared_ptr<PoleZwijane>& p) { return p->PobierzZawartosc(); }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
  std::shared_ptr<OknoOpcji> okno_;
};

TEST_P(OpcjeImportowaniaStrony, WierszeStronyWedlugFirmyIRoku) {
  DaneRoczne::utworz(2026);
  struct Przypadek {
    bool vat, pkpir;
    int rok, sekcja, strona;
  };
  // The last two numbers are the rows of one section and of the whole page, which holds two
  // sections. Taking the sections away leaves 13, 12, 10 and 11 rows of the page's own, for
  // example 30 - 2 × 10 = 10 without VAT registers and 35 - 2 × 12 = 11 without the book.
  const Przypadek przypadki[] = {
      {true, true, 2026, 14, 41},   // 9 + 2 + 1 + 1 + 2 × 14
      {true, true, 2025, 14, 40},   // the e-invoice type row from 2026 only
      {false, true, 2024, 10, 30},  // no VAT registers: four rows of each section and two of the page go
      {true, false, 2024, 12, 35},  // a lump-sum company: no book rows
  };
  for (const auto& p : przypadki) {
    // The fixture has made 2024 and the start of the test 2026, so this creates just 2025.
    if (p.rok != 2024 && !DaneRoczne::istnieje(p.rok)) DaneRoczne::utworz(p.rok);
    Host().ustawOkres(p.rok, 1);
    firma(p.vat, p.pkpir, p.rok);
    // The counts are static and follow the open company, so they can be read before a page exists.
    EXPECT_EQ(OpcjeImportowaniaTypu::Count(), p.sekcja) << p.rok << p.vat << p.pkpir;
    EXPECT_EQ(OpcjeImportowania::count(), p.strona) << p.rok << p.vat << p.pkpir;
    auto s = strona<OpcjeImportowania>("OpcjeImportowania");
    // A second page is laid out directly to compare the announced count with the rows really
    // placed. The position moves down by 30 a row: 41 rows take it from 2000 to 770.
    int y = 2000;
    auto druga = Nowy<OpcjeImportowania>(okno_->drawingArea());
    druga->tworzPola(y);
    EXPECT_EQ(2000 - y, 30 * p.strona) << p.rok << p.vat << p.pkpir;
    // A row the company does not get has no field object, so its pointer is empty. Code that reads
    // these fields has to allow for that.
    EXPECT_EQ(static_cast<bool>(s->oImportujVAT), p.vat);
    EXPECT_EQ(static_cast<bool>(s->oJPKFAtransakcjaNiePodlega), p.vat);
    EXPECT_EQ(static_cast<bool>(s->oImportujPKPIR), p.pkpir);
    EXPECT_EQ(static_cast<bool>(s->oKoszt->oKolumna), p.pkpir);
    EXPECT_EQ(static_cast<bool>(s->oUzupelniajBrakujacyWEFO), p.rok >= 2026);
    // Kept VAT registers count as VAT for the rows.
    if (!p.vat) {
      // Runs for the third case alone, where the section goes from 10 rows back to 14. The
      // variable is emptied at once, so the next case counts by its flags again.
      Host().ustawZmienna("RejestryNVat", Wartosc(true));
      EXPECT_EQ(OpcjeImportowaniaTypu::Count(), p.sekcja + 4);
      Host().ustawZmienna("RejestryNVat", Wartosc());
    }
  }
}

TEST_P(OpcjeImportowaniaStrony, PustePlikPokazujeDomyslneAZapisNicNieGubi) {
  Host().ustawZmienna("cKontrahentIncydentalny", Wartosc(std::string()));
  zapisz({{"Nieznany", "zostaje"}});
  auto s = strona<OpcjeImportowania>("OpcjeImportowania");
  EXPECT_EQ(s->oKsiegujWiele->PobierzDana(), Wartosc(true));
  EXPECT_EQ(s->oImportujTenSamDokument->PobierzDana(), Wartosc(false));
  EXPECT_EQ(s->oImportujPKPIR->PobierzDana(), Wartosc(true));
  EXPECT_EQ(s->oImportujVAT->PobierzDana(), Wartosc(true));
  EXPECT_EQ(widoczna(s->oVatObnizony), "pytaj, co robić");
  EXPECT_EQ(s->oJPKFAtransakcjaNiePodlega->pobierzTypTransakcji(), 0);
  EXPECT_EQ(widoczna(s->oJPKVATNPN0Jako), "domyślne zachowanie");
  EXPECT_EQ(widoczna(s->oJPKFAkursWgDnia), "dzień wystawienia faktury lub sprzedaży (w zależności co pierwsze)");
  // Both sections are of one kind but start from different defaults: column 7 and register 1 for
  // revenue, column 14 and register 5 for costs.
  EXPECT_EQ(s->oPrzychod->oKolumna->PobierzDana(), Wartosc(7));
  EXPECT_EQ(s->oPrzychod->oRejestr->PobierzDana(), Wartosc(1));
  EXPECT_EQ(s->oKoszt->oKolumna->PobierzDana(), Wartosc(14));
  EXPECT_EQ(s->oKoszt->oRejestr->PobierzDana(), Wartosc(5));
  EXPECT_EQ(widoczna(s->oKoszt->oDataKsiegowania), "domyślne zachowanie (wg importowania lub zgodnie z wprowadzaniem)");
  // Four fixed ways of the transaction type, then the framework's types from 0 up to the first without a name.
  int typy = 0;
  while (!PoleTypuTransakcji::typTransakcji(typy).empty()) ++typy;
  // Types are numbered from 0, so the last one listed is typy - 1. With five named types the list
  // would hold nine entries and end with "typ transakcji 4".
  ASSERT_EQ(s->oPrzychod->oTypTransakcji->ileElementow(), 4 + typy);
  EXPECT_EQ(s->oPrzychod->oTypTransakcji->elementy().back().wartosc, Wartosc("typ transakcji " + std::to_string(typy - 1)));

  s_.zatwierdz(*okno_);
  EXPECT_EQ(okno_->status(), 0);
  // With the pointer dropped, TearDown has no window left to cancel.
  okno_.reset();
  // Confirming an untouched page writes the defaults out as explicit keys: ticks as "tak" or
  // "nie", choices as their short stored word, numbers as text.
  EXPECT_EQ(klucz("KsięgujWiele"), "tak");
  EXPECT_EQ(klucz("VatObnizony"), "pytaj");
  EXPECT_EQ(klucz("PrzychodDomyslnaKolumna"), "7");
  EXPECT_EQ(klucz("KosztDomyslnyRejestr"), "5");
  EXPECT_EQ(klucz("Nieznany"), "zostaje");
  // The partner-entry settings go back as they were read.
  EXPECT_EQ(klucz("SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona"), "tak");
  EXPECT_EQ(klucz("UnikajKodPL"), "nie");
  EXPECT_EQ(klucz("DodawajKontrahentow"), "");
}

TEST_P(OpcjeImportowaniaStrony, ZmianyZapisaneIWczytaneOdNowa) {
  auto s = strona<OpcjeImportowania>("OpcjeImportowania");
  s_.zaznacz(*s->oKsiegujWiele, false);
  s_.wybierz(*s->oVatObnizony, "pomijaj wszystkie");
  s_.wybierz(*s->oJPKVATNPN0Jako, "stawka 0%");
  s_.wybierz(*s->oKoszt->oDataKsiegowania, "na podstawie dzisiejszej daty");
  s_.wpisz(*s->oPrzychod->oOpisZdarzeniaGospodarczego, "Sprzedaż w sklepie");
  s_.zatwierdz(*okno_);
  // The stored words differ from the chosen texts: "pomijaj wszystkie" is kept as "nie" and
  // "stawka 0%" as "n0". Changing a stored word would cut off existing settings files.
  EXPECT_EQ(klucz("KsięgujWiele"), "nie");
  EXPECT_EQ(klucz("VatObnizony"), "nie");
  EXPECT_EQ(klucz("JPKVATNPN0Jako"), "n0");
  EXPECT_EQ(klucz("KosztDataKsiegowania"), "dzisiejsza data");
  EXPECT_EQ(klucz("PrzychodOpisZdarzeniaGospodarczego"), "Sprzedaż w sklepie");

  s = strona<OpcjeImportowania>("OpcjeImportowania");
  EXPECT_EQ(s->oKsiegujWiele->PobierzDana(), Wartosc(false));
  EXPECT_EQ(widoczna(s->oVatObnizony), "pomijaj wszystkie");
  EXPECT_EQ(widoczna(s->oKoszt->oDataKsiegowania), "na podstawie dzisiejszej daty");
  EXPECT_EQ(s->oPrzychod->oOpisZdarzeniaGospodarczego->PobierzDana(), Wartosc("Sprzedaż w sklepie"));
  // Cleared, the description is stored empty and shows empty.
  s_.wpisz(*s->oPrzychod->oOpisZdarzeniaGospodarczego, "");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(klucz("PrzychodOpisZdarzeniaGospodarczego"), "");

  // A company without VAT registers: the rows it does not get keep what is stored.
  zapisz({{"ImportujVAT", "nie"}, {"JPK_FAtransakcjaNiePodlega", "7"}, {"KosztTypTransakcji", "z kontrahenta"}});
  // The seeded "nie" and "7" differ from the defaults, true and 0, so a save that filled in
  // defaults for absent rows would show up here.
  firma(false, true);
  s = strona<OpcjeImportowania>("OpcjeImportowania");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(klucz("ImportujVAT"), "nie");
  EXPECT_EQ(klucz("JPK_FAtransakcjaNiePodlega"), "7");
  EXPECT_EQ(klucz("KosztTypTransakcji"), "z kontrahenta");
}

TEST_P(OpcjeImportowaniaStrony, KontrahenciIIncydentalni) {
  zapisz({{"KsięgujWiele", "nie"}, {"DodawajKontrahentow", "dodawaj wszystkich jako incydentalnych"}});
  // Without a card for occasional partners the list offers two ways; the stored third is not lost.
  auto s = strona<OpcjeImportowaniaWprowadzanieKontrahentow>("OpcjeImportowaniaWprowadzanieKontrahentow");
  EXPECT_EQ(OpcjeImportowaniaWprowadzanieKontrahentow::count(), 3);
  // The field keeps a value that is not among its choices, and saving after a change to another
  // field writes it back unchanged.
  EXPECT_EQ(s->oDodawajKontrahentow->PobierzDana(), Wartosc("dodawaj wszystkich jako incydentalnych"));
  EXPECT_EQ(s->oSprawdzajZawszeNIPKontrahenta->PobierzDana(), Wartosc(true));
  s_.zaznacz(*s->oUnikajKodPL, true);
  s_.zatwierdz(*okno_);
  EXPECT_EQ(klucz("DodawajKontrahentow"), "dodawaj wszystkich jako incydentalnych");
  EXPECT_EQ(klucz("UnikajKodPL"), "tak");
  EXPECT_EQ(klucz("KsięgujWiele"), "nie");  // the import page's setting stays

  // Set before the page is built, because the list of choices is expected to include the third way
  // from the start.
  Host().ustawZmienna("cKontrahentIncydentalny", Wartosc("INCYDENTALNY"));
  s = strona<OpcjeImportowaniaWprowadzanieKontrahentow>("OpcjeImportowaniaWprowadzanieKontrahentow");
  std::vector<std::string> wybory;
  for (const auto& e : s->oDodawajKontrahentow->elementy()) wybory.push_back(e.tekst);
  EXPECT_EQ(wybory, (std::vector<std::string>{"pytaj, co robić", "dodawaj niewprowadzonych automatycznie",
                                              "dodawaj niewprowadzonych automatycznie jako incydentalnych"}));
  s_.wybierz(*s->oDodawajKontrahentow, "pytaj, co robić");
  s_.zatwierdz(*okno_);
  EXPECT_EQ(klucz("DodawajKontrahentow"), "pytaj");
}

TEST_P(OpcjeImportowaniaStrony, StronyZWierszaPolecen) {
  const std::string katalog = Host().KatalogKorzenia().string();
  auto w = wsparcie::uruchom({"ustawienia", "zmien", "OpcjeImportowaniaWprowadzanieKontrahentow", "UnikajKodPL=tak", "--katalog", katalog});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(klucz("UnikajKodPL"), "tak");
  // The value is given as the text shown on the page and stored as its short word, "data
  // dokumentu". The printed label names the section, since both sections have such a row.
  w = wsparcie::uruchom({"ustawienia", "zmien", "OpcjeImportowania", "KosztDataKsiegowania=na podstawie daty dokumentu", "--katalog", katalog});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(klucz("KosztDataKsiegowania"), "data dokumentu");
  EXPECT_NE(w.out.find("Data księgowania (dokumenty kosztowe): na podstawie daty dokumentu\n"), std::string::npos) << w.out;
}

INSTANTIATE_TEST_SUITE_P(SQL, OpcjeImportowaniaStrony, ::testing::Values(RodzajDanych::SQL));
}  // namespace
