// Documents of the company's document portal in the import window, driven
// as a bookkeeper drives it on both storages: "Z portalu" with its range
// dialog, rows removed or marked as not to be booked, and the portal that
// then stops offering them, as a second workstation sees it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/portal/PortalDokumentow.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::znajdzPole;

// Sets up a portal folder with INI documents, opens the import window on it and presses its
// buttons, with dialogs answered by a script. The tests read the outcome in two places: the rows
// listed in the window and the state the portal keeps for each document's UID. A test that fetches
// must write the portal's folder into the settings first and then open the window. Reading the
// list moves the current row, so a test selects its row again before acting on it.
class PortalImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
    portal_ = f_ / "portal";
    for (const char* k : {"dokumenty", "ksiegowe", "zalaczniki"}) fs::create_directories(portal_ / k);
    // The dates sit around the limit of the invoice search. The range starts on 2024-03-01 and 90
    // days earlier is 2023-12-02, so P-1 of 5 December is fetched and P-0 of 30 November is not.
    std::ofstream(portal_ / "dokumenty" / "faktury.ini")
        << "[Grudzień]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=FV 12/2023\nUID=P-1\nDATA=2023-12-05\nKONTRAHENT=Alfa\n"
           "[Za wcześnie]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=FV 11/2023\nUID=P-0\nDATA=2023-11-30\n"
           "[Marzec]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=FV 3/2024\nUID=P-2\nDATA=2024-03-15\nOCR=nie\n";
    std::ofstream(portal_ / "ksiegowe" / "wyciagi.ini") << "[Wyciąg]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=WB 1\nUID=K-1\nDATA=2024-03-31\n";
  }
  // The window goes before the company it works on is closed.
  void TearDown() override {
    if (p_) p_->destroy();
    p_.reset();
    FirmaTestowa::TearDown();
  }
  void skonfiguruj() {
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update("PortalDokumentow", "Katalog", portal_.string());
    u.save(OpcjeWpisu::PlikUstawien());
  }
  PlanImportowania& otworz() {
    p_ = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
    EXPECT_TRUE(p_);
    return *p_;
  }
  void nacisnij(const std::string& przycisk) { s_.nacisnij(s_.znajdz(*p_, przycisk)); }
  // Accepts the proposed range as it stands. The dialog has to be gone after OK.
  void zZakresu() {
    nacisnij("Z portalu");
    ASSERT_TRUE(p_->oknoPortalu);
    s_.nacisnij(s_.znajdz(*p_->oknoPortalu, "OK"));
    EXPECT_FALSE(p_->oknoPortalu);
  }
  // Walks the browser row by row, because field values are read from the current row. It leaves
  // the last row current.
  std::string numery() {
    std::string w;
    auto& b = *p_->Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      w += (w.empty() ? "" : ",") + AllTrim(p_->WorkSpace->wartoscPola("NUMER_DOK").tekstLub(""));
    }
    return w;
  }
  // Stops at the first row with the number, so of two equal ones it picks the upper. Without a
  // match the test is marked as failed.
  void naWiersz(const std::string& numer) {
    auto& b = *p_->Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      s_.wiersz(b, n);
      if (AllTrim(p_->WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")) == numer) return;
    }
    ADD_FAILURE() << "brak wiersza " << numer;
  }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
  std::shared_ptr<PlanImportowania> p_;
  fs::path portal_;
};

TEST_P(PortalImportu, BezPortaluUzytkownikWieCoZrobic) {
  otworz();
  nacisnij("Z portalu");
  EXPECT_FALSE(p_->oknoPortalu);
  EXPECT_EQ(dialogi_.ostatni(),
            "Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny. Wskaż folder portalu w pliku "
            "Ustawienia.ini firmy (sekcja PortalDokumentow, klucz Katalog).");
}

TEST_P(PortalImportu, ZPortaluWZakresieDatIZeStanem) {
  skonfiguruj();
  auto& p = otworz();
  nacisnij("Z portalu");
  ASSERT_TRUE(p.oknoPortalu);
  auto& o = *p.oknoPortalu;
  EXPECT_EQ(o.title(), "Wybierz zakres");
  auto* od = znajdzPole<PoleDaty>(o);
  ASSERT_TRUE(od);
  // The proposed range begins on the first day of March, the date that the 90 days are counted
  // back from.
  EXPECT_EQ(od->PobierzDana(), Wartosc(Data(2024, 3, 1)));
  s_.nacisnij(s_.znajdz(o, "OK"));
  // Ledger entries first, then the invoices from 90 days before the range.
  EXPECT_EQ(numery(), "WB 1,FV 12/2023,FV 3/2024");
  // The portal's documents give no amounts; one of 2023 cannot be booked on its dates in a company of 2024 alone.
  EXPECT_EQ(dialogi_.ostatni(),
            "Zaimportowano 3 dokumenty\n\nDokument FV 12/2023 z 05.12.2023 należy do roku 2023, którego ta firma nie prowadzi w "
            "programie, więc w roku 2024 nie można go zaksięgować z jego datami.\n"
            "Dokument WB 1: brak kontrahenta i pozycji (kwota 0,00) – sprawdź go przed wprowadzeniem.\n"
            "Dokument FV 12/2023: brak pozycji (kwota 0,00) – sprawdź go przed wprowadzeniem.\n"
            "Dokument FV 3/2024: brak kontrahenta i pozycji (kwota 0,00) – sprawdź go przed wprowadzeniem.");
  // Reads the last row, FV 3/2024, where numery left the browser.
  EXPECT_EQ(p.WorkSpace->wartoscPola("UID_SYNC"), Wartosc(Liczba(1)));
  naWiersz("FV 12/2023");
  EXPECT_EQ(p.WorkSpace->wartoscPola("OCR"), Wartosc(true));  // the portal's default
  naWiersz("FV 3/2024");
  EXPECT_EQ(p.WorkSpace->wartoscPola("OCR"), Wartosc(false));

  // Removed, and marked as not to be booked with an edited note.
  naWiersz("WB 1");
  // Removes the current row and, as checked below, leaves the document marked as removed at the
  // portal.
  p.usun(true);
  naWiersz("FV 12/2023");
  // The answers are handed over before anything opens: first the note for the dialog, then the
  // menu choice. Pressing "Inne" below sets them off.
  s_.wPetli([&](Okno& okno) {
    s_.wpisz(*znajdzPole<PoleOpisu>(okno), "prywatny zakup");
    s_.nacisnij(s_.znajdz(okno, "OK"));
  });
  s_.wybierzZMenu("Oznacz dokument jako \"Nie podlegający księgowaniu\"");
  nacisnij("Inne");
  EXPECT_EQ(numery(), "FV 3/2024");

  // Another workstation sees what this one told the portal.
  PortalDokumentow drugie(portal_);
  EXPECT_EQ(drugie.stan("K-1")->stan, PortalDokumentow::Stan::Usuniety);
  EXPECT_EQ(drugie.stan("P-1")->stan, PortalDokumentow::Stan::NiePodlegaKsiegowaniu);
  EXPECT_EQ(drugie.stan("P-1")->notatki, "prywatny zakup");
  EXPECT_FALSE(drugie.stan("P-2"));

  // Fetched again, the portal offers neither of them.
  zZakresu();
  // Fetching alone does not stop the portal from offering a document, so FV 3/2024 arrives a
  // second time and the message warns of the repeat.
  EXPECT_EQ(numery(), "FV 3/2024,FV 3/2024");
  EXPECT_EQ(dialogi_.ostatni(),
            "Zaimportowano 1 dokument\n\nDokument FV 3/2024 jest już na liście dokumentów do importu – sprawdź, czy nie zaimportowano go "
            "dwa razy.\nDokument FV 3/2024: brak kontrahenta i pozycji (kwota 0,00) – sprawdź go przed wprowadzeniem.");
}

TEST_P(PortalImportu, PortalNieSlyszyOWierszachSpozaPortalu) {
  skonfiguruj();
  otworz();
  ASSERT_EQ(p_->importujIni("", "[P]\nTYP=Dokument księgowy\nNUMER DOKUMENTU=PL/1\nUID=F-1\n", nullptr, false), 1);
  // The row came in by a direct call and not through a button, so the work area is refreshed
  // before the row is looked for.
  p_->WorkSpace->odswiez();
  naWiersz("PL/1");
  p_->usun(true);
  EXPECT_EQ(numery(), "");
  // Removing a row that came from elsewhere must leave no state at the portal under its UID.
  EXPECT_FALSE(PortalDokumentow(portal_).stan("F-1"));
}

TEST_P(PortalImportu, WyczyszczonaListaMoznaPobracPonownie) {
  skonfiguruj();
  otworz();
  zZakresu();
  EXPECT_EQ(numery(), "WB 1,FV 12/2023,FV 3/2024");
  // The answer is prepared first because "Wyczyść" asks for confirmation.
  dialogi_.odpowiedz(true);
  nacisnij("Wyczyść");
  EXPECT_EQ(numery(), "");
  // Unlike removing a single row, clearing the list tells the portal nothing, which is why the
  // next fetch brings the same three documents.
  EXPECT_FALSE(PortalDokumentow(portal_).stan("P-1"));
  zZakresu();
  EXPECT_EQ(numery(), "WB 1,FV 12/2023,FV 3/2024");
}

NA_TRZECH_MAGAZYNACH(PortalImportu);
}  // namespace
