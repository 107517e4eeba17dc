// "Importowanie dokumentów" driven as a bookkeeper drives it, on both
// storages: the list's columns and buttons, its two menus, the filter
// dialog, the bulk edits of marked rows, deleting rows with their
// attachments, and the attachments printed and saved.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/druki/Druki.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/DragAndDrop.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/PoleNumeruEwidencji.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/PoNazwie.h"
#include "wefo/Wefo.h"
#include "support/Skroty.h"
#include "ImportWspolne.h"

namespace fs = std::filesystem;

namespace {
using wsparcie::L;

// Records every pop-up menu shown and lets the queued choice act.
struct WidokMenu : WidokOkien {
  WidokMenu() : poprzedni(BiezacyWidokOkien()) { UstawWidokOkien(this); }
  ~WidokMenu() override { UstawWidokOkien(poprzedni); }
  int pokazMenu(MenuPodreczne& m, Kontrolka*) override {
    menu.push_back(m.opisZrzutu());
    return -1;
  }
  WidokOkien* poprzedni;
  std::vector<std::string> menu;
};

using wsparcie::znajdzPole;

class OknoImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
    wpis("KONTA", {{"KONTO", "402"}, {"NAZWA", "Czynsz"}, {"KSIEGA", 13}, {"REJESTR", 5}, {"TYP_FAKT", 10}});
    staged("FZ 1", {{"NAZWA_PEL", "Meblex sp. z o.o."}, {"NIP_KOD", "PL"}, {"NIP", "7010001453"}, {"KOLUMNA", -1}, {"REJESTR", 5},
                    {"KWOTA", L("123.00")}, {"OPIS", "Zakup paliwa"}, {"UID", "U1"}, {"OZN_VAT", "MK"}, {"NR_EWID", 2}});
    staged("FS 2", {{"NAZWA_SKR", "ALFA"}, {"KOLUMNA", 7}, {"REJESTR", -1}, {"OPIS", "Sprzedaż"}, {"UID", "U2"}, {"UID_SYNC", 5}});
    staged("FZ 3", {{"NAZWA_SKR", "BETA"}, {"KOLUMNA", 13}, {"REJESTR", 6}, {"OPIS", "Usługa"}, {"UID", "U3"}, {"TYP_FAKT", 2}});
  }
  void TearDown() override {
    if (p_) p_->destroy();
    p_.reset();
    FirmaTestowa::TearDown();
  }
  void staged(const char* numer, std::initializer_list<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru k;
    OTWORZZBIOR("IMPORT");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", Wartosc(numer));
    FieldPut("DATA", Wartosc(Data(2024, 3, 5)));
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  PlanImportowania& otworz() {
    p_ = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
    EXPECT_TRUE(p_);
    return *p_;
  }
  // The row of that document number, 1-based.
  long wiersz(const std::string& numer) {
    auto& b = *p_->Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      if (AllTrim(p_->WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")) == numer) return n;
    }
    ADD_FAILURE() << "brak wiersza " << numer;
    return 0;
  }
  // A cell of the row by the column's caption.
  Wartosc komorka(const std::string& numer, const std::string& tytul) {
    auto& b = *p_->Przegladarka_;
    const long n = wiersz(numer);
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == tytul) {
        Wartosc w = b.komorka(n, k);
        return w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w;
      }
    ADD_FAILURE() << "brak kolumny " << tytul;
    return {};
  }
  Wartosc pole(const std::string& numer, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL("FROM IMPORT WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2024), Wartosc(numer))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  std::string numery() {
    std::string w;
    auto& b = *p_->Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      w += (w.empty() ? "" : ",") + AllTrim(p_->WorkSpace->wartoscPola("NUMER_DOK").tekstLub(""));
    }
    return w;
  }
  void zaznacz(std::initializer_list<const char*> numery) {
    for (const char* n : numery) s_.zaznaczWiersz(*p_->Przegladarka_, wiersz(n));
  }
  // An attachment of a document in the store of the accounting year.
  fs::path zalacznik(const std::string& numer, const std::string& uid, const std::string& nazwa, const std::string& tresc) {
    fs::path k = OknoZZalacznikami::katalog("Dokument ksiegowy", true, numer + "-" + uid);
    fs::create_directories(k);
    std::ofstream(k / nazwa, std::ios::binary) << tresc;
    return k / nazwa;
  }
  void nacisnij(const std::string& przycisk) { s_.nacisnij(s_.znajdz(*p_, przycisk)); }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
  std::shared_ptr<PlanImportowania> p_;
};

TEST_P(OknoImportu, KolumnyPrzyciskiIOpcjeZUstawien) {
  auto& p = otworz();
  EXPECT_EQ(p.title(), "Importowanie dokumentów");
  std::vector<std::string> kolumny;
  for (const auto& k : p.Przegladarka_->kolumny())
    if (!k->ukryta) kolumny.push_back(k->tytul);
  EXPECT_EQ(kolumny, (std::vector<std::string>{"", "Lp", "Data\rdokumentu", "Numer\rdokumentu", "Kontrahent", "NIP", "Kwota", "Waluta",
                                               "Konto\rksięgowe", "Kolumna\rPKPiR", "Rejestr\rVAT", "Transakcja", "Oznaczenie\rdokumentu",
                                               "Oznaczenie\rVAT", "Opis", "Uwagi"}));
  std::vector<std::string> przyciski;
  DlaKazdej(*p.Ramka_, [&](Kontrolka& k) {
    if (dynamic_cast<PrzyciskZIkona*>(&k)) przyciski.push_back(k.napis());
  });
  EXPECT_EQ(przyciski, (std::vector<std::string>{"Z pliku", "Z katalogu", "Z Wefo", "Z portalu", "Ze sklepu", "Filtry", "Wprowadź",
                                                 "Zaznacz", "Z/O zmień", "Inne", "Usuń", "Wyczyść"}));

  // A row without a short name shows its full name; "not given" shows as "?".
  EXPECT_EQ(komorka("FZ 1", "Kontrahent"), Wartosc("Meblex sp. z o.o."));
  EXPECT_EQ(komorka("FZ 1", "NIP"), Wartosc("PL7010001453"));
  EXPECT_EQ(komorka("FZ 1", "Kolumna\rPKPiR"), Wartosc("?"));
  EXPECT_EQ(komorka("FZ 1", "Rejestr\rVAT"), Wartosc("5"));
  EXPECT_EQ(komorka("FS 2", "Kolumna\rPKPiR"), Wartosc("7"));
  EXPECT_EQ(komorka("FS 2", "Rejestr\rVAT"), Wartosc("?"));

  // Options saved meanwhile apply once the window has the focus again.
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  ini.update("ImportowanieDokumentow", "ImportujPKPIR", "nie");
  ini.update("ImportowanieDokumentow", "ImportujVAT", "nie");
  ini.save();
  EXPECT_EQ(komorka("FZ 1", "Kolumna\rPKPiR"), Wartosc("?"));
  p.setInputFocus();
  EXPECT_EQ(komorka("FZ 1", "Kolumna\rPKPiR"), Wartosc(""));
  EXPECT_EQ(komorka("FS 2", "Rejestr\rVAT"), Wartosc(""));

  // The host's e-shop connector is not part of this program: the user is told so plainly and nothing is staged.
  nacisnij("Ze sklepu");
  EXPECT_EQ(dialogi_.ostatni(), "Integracja ze sklepem internetowym nie jest dostępna w tym programie.");
  EXPECT_FALSE(p.oknoSklepu);
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");
  // A chosen row is entered in the editor; its partner is not on the card file, so the user is asked first.
  s_.wPetli([&](Okno& o) { s_.nacisnij(s_.znajdz(o, "Wybiorę z listy")); });
  dialogi_.odpowiedz(true);  // entered without an account all the same
  s_.wiersz(*p.Przegladarka_, wiersz("FS 2"), true);
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoWstrzymania());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->title(), "Wprowadzanie zaimportowanego dokumentu");
  EXPECT_EQ(e->numerDokumentu(), "FS 2");
  EXPECT_EQ(dialogi_.ostatni(), "Niemożliwe było odnalezienie konta księgowego, dzięki któremu można by wprowadzić dokument FS 2.\r\n\r\n"
                                "Wpisz konto w kolumnie „Konto księgowe” listy dokumentów do importu albo ustaw domyślne konto przychodów "
                                "(Ustawienia → Importowanie; w wierszu polecenia: ustawienia zmien OpcjeWpisu PrzychodKontoKsiegowe=NUMER)."
                                "\r\n\r\nCzy mimo to chcesz wprowadzić dokument?");
  s_.anuluj(*e);
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");

  // Dropped files of the import's kinds go to the import; others are not taken.
  EXPECT_FALSE(DragAndDrop::upusc(*p.Przegladarka_, {(f_ / "umowa.docx").string()}));
  std::ofstream(f_ / "a.xml") << "<a/>";
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  EXPECT_TRUE(DragAndDrop::upusc(*p.Przegladarka_, {(f_ / "a.xml").string(), (f_ / "umowa.docx").string()}));
  EXPECT_EQ(dialogi_.teksty().back(), "Nie zaimportowano żadnego dokumentu");
}

TEST_P(OknoImportu, KolumnyWefoOdRoku2026) {
  DaneRoczne::utworz(2026);
  Host().ustawOkres(2026, 1);
  rokFirmy(2026, {{"VAT", false}, {"PKPIR", false}});
  auto& p = otworz();
  std::vector<std::string> kolumny;
  for (const auto& k : p.Przegladarka_->kolumny())
    if (!k->ukryta) kolumny.push_back(k->tytul);
  EXPECT_EQ(kolumny, (std::vector<std::string>{"", "Lp", "Data\rdokumentu", "Typ\rWefo", "Numer\rWefo", "Numer\rdokumentu", "Kontrahent",
                                               "NIP", "Kwota", "Waluta", "Konto\rksięgowe", "Rejestr\rVAT", "Opis", "Uwagi"}));
}

TEST_P(OknoImportu, MenuWprowadzIInne) {
  auto& p = otworz();
  WidokMenu widok;
  nacisnij("Wprowadź");
  nacisnij("Inne");
  zaznacz({"FZ 1", "FZ 3"});
  s_.wiersz(*p.Przegladarka_, wiersz("FS 2"));
  nacisnij("Wprowadź");
  nacisnij("Inne");
  // The bulk edits on every storage.
  const std::string wl = "";
  EXPECT_EQ(widok.menu, (std::vector<std::string>{
                            "MenuPodreczne: [Wybrany] [Wszystkie]",
                            "MenuPodreczne: [Edytuj masowo wybrane parametry [0] (wyłączona)] [Zmień oznaczenie wielu dokumentów [0] "
                            "(wyłączona)] [ (wyłączona)] [Oznacz dokument jako \"Nie podlegający księgowaniu\" (wyłączona)] [ (wyłączona)] "
                            "[~Drukuj załączniki [0] (wyłączona)] [~Zapisz załączniki [0] (wyłączona)]",
                            "MenuPodreczne: [Wybrany] [Zaznaczone] [Wszystkie]",
                            "MenuPodreczne: [Edytuj masowo wybrane parametry [2]" + wl + "] [Zmień oznaczenie wielu dokumentów [2]" + wl +
                                "] [ (wyłączona)] [Oznacz dokument jako \"Nie podlegający księgowaniu\"] [ (wyłączona)] "
                                "[~Drukuj załączniki [2]] [~Zapisz załączniki [2]]"}));

  // The portal's document in a company whose portal is not set up: told plainly, the row stays.
  s_.wybierzZMenu("Oznacz dokument jako \"Nie podlegający księgowaniu\"");
  nacisnij("Inne");
  EXPECT_EQ(dialogi_.ostatni(),
            "Portal dokumentów nie jest skonfigurowany dla tej firmy albo jego folder jest niedostępny, więc nie można zmienić "
            "statusu dokumentu.");
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");
}

TEST_P(OknoImportu, FiltrZOknaZapamietujeWybor) {
  auto& p = otworz();
  nacisnij("Filtry");
  ASSERT_TRUE(p.oknoFiltru);
  auto& o = *p.oknoFiltru;
  EXPECT_EQ(o.title(), "Wybierz filtr");
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});  // the stored criteria fill the fields without a word
  auto* opis = znajdzPole<PoleOpisuZdarzenia>(o);
  ASSERT_TRUE(opis);
  EXPECT_EQ(o.fokus(), opis);
  s_.zaznacz(s_.znajdz(o, "Opis zdarzenia"));
  s_.wpisz(*opis, " PALIWA ");
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_FALSE(p.oknoFiltru);
  EXPECT_EQ(numery(), "FZ 1");
  EXPECT_TRUE(p.Zaznacznik[6]);

  // Opened again it shows the criteria as chosen; "Anuluj" changes nothing.
  nacisnij("Filtry");
  auto& o2 = *p.oknoFiltru;
  EXPECT_EQ(static_cast<Pole&>(s_.znajdz(o2, "Opis zdarzenia")).PobierzDana(), Wartosc(true));
  EXPECT_EQ(AllTrim(znajdzPole<PoleOpisuZdarzenia>(o2)->PobierzDana().tekstLub("")), "PALIWA");
  s_.zaznacz(s_.znajdz(o2, "Opis zdarzenia"), false);
  s_.nacisnij(s_.znajdz(o2, "Anuluj"));
  EXPECT_EQ(numery(), "FZ 1");

  nacisnij("Filtry");
  s_.zaznacz(s_.znajdz(*p.oknoFiltru, "Opis zdarzenia"), false);
  s_.nacisnij(s_.znajdz(*p.oknoFiltru, "OK"));
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");
}

TEST_P(OknoImportu, ZmianaMasowaParametrowZaznaczonych) {
  auto& p = otworz();
  zaznacz({"FZ 1", "FS 2"});
  ASSERT_TRUE(p.edytujWybraneParametry());
  auto& o = *p.oknoZmiany;
  EXPECT_EQ(o.title(), "Zmiana masowa wybranych parametrów");
  s_.wpisz(*znajdzPole<PoleKontaKsiegowego>(o), "402");
  // "No" keeps the dialog open and the rows as they were.
  dialogi_.odpowiedz(false);
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(o.status(), 1);
  EXPECT_EQ(pole("FZ 1", "KOLUMNA").calkowitaLub(0), -1);
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz zapisać wybrane parametry dla wszystkich zaznaczonych dokumentów?");
  EXPECT_EQ(o.status(), 0);
  for (const char* n : {"FZ 1", "FS 2"}) {
    EXPECT_EQ(AllTrim(pole(n, "KONTO").tekstLub("")), "402") << n;
    EXPECT_EQ(pole(n, "KOLUMNA").calkowitaLub(0), 13) << n;
    EXPECT_EQ(pole(n, "REJESTR").calkowitaLub(0), 5) << n;
    EXPECT_EQ(pole(n, "TYP_FAKT").calkowitaLub(0), 10) << n;
  }
  // Unmarked rows and the description (left empty) are untouched.
  EXPECT_EQ(AllTrim(pole("FZ 1", "OPIS").tekstLub("")), "Zakup paliwa");
  EXPECT_EQ(pole("FZ 3", "KOLUMNA").calkowitaLub(0), 13);
  EXPECT_EQ(AllTrim(pole("FZ 3", "KONTO").tekstLub("")), "");

  // Only a description; a row in use on another workstation is named and,
  // the change being one transaction, the other row keeps its value too.
  ASSERT_TRUE(p.edytujWybraneParametry());
  s_.wpisz(*znajdzPole<PoleOpisuZdarzenia>(*p.oknoZmiany), "Opłata");
  const long id = static_cast<long>(pole("FZ 1", "ID").calkowitaLub(0));
  auto inny = StanowiskoWProcesie::zatrzymanePo([id] {
    OTWORZZBIOR("IMPORT");
    DbGoto(id);
    RECLOCK();
  });
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p.oknoZmiany, "OK"));
  inny.zakoncz();
  EXPECT_EQ(dialogi_.ostatni(), "Nie zapisano zmian w żadnym z 2 zaznaczonych dokumentów, ponieważ na innym stanowisku są używane: FZ 1. "
                                "Spróbuj ponownie, gdy zostaną zwolnione.");
  EXPECT_EQ(AllTrim(pole("FZ 1", "OPIS").tekstLub("")), "Zakup paliwa");
  EXPECT_EQ(AllTrim(pole("FS 2", "OPIS").tekstLub("")), "Sprzedaż");
  EXPECT_EQ(p.oknoZmiany->status(), 1);
  // Released: the dialog still open writes both.
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p.oknoZmiany, "OK"));
  EXPECT_EQ(AllTrim(pole("FZ 1", "OPIS").tekstLub("")), "Opłata");
  EXPECT_EQ(AllTrim(pole("FS 2", "OPIS").tekstLub("")), "Opłata");
}

TEST_P(OknoImportu, ZmianaOznaczeniaIEwidencjiZWartosciamiZaznaczonych) {
  auto& p = otworz();
  auto& b = *p.Przegladarka_;
  EXPECT_FALSE(p.edytujWiele());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę zaznaczyć przynajmniej jeden dokument");
  EXPECT_FALSE(p.edytujEwidencjeWielu());
  EXPECT_EQ(dialogi_.ostatni(), "Proszę zaznaczyć przynajmniej jeden dokument");
  zaznacz({"FZ 1", "FS 2"});
  EXPECT_FALSE(p.edytujWiele());
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zmienić oznaczenia dokumentów dla różnych rejestrów VAT");
  b.wyczyscZaznaczenia();

  // Registers 5 and 6 are one kind; the types differ, so the type stays as it is.
  zaznacz({"FZ 1", "FZ 3"});
  s_.wiersz(b, wiersz("FS 2"));  // the cursor on an unmarked row
  ASSERT_TRUE(p.edytujWiele());
  auto& o = *p.oknoZmiany;
  EXPECT_EQ(o.title(), "Zmiana oznaczenia dokumentów");
  auto* ozn = znajdzPole<PoleOznaczeniaDokumentuVAT>(o);
  ASSERT_TRUE(ozn);
  // MK and none: neither the first row's nor the cursor's, each keeps its own unless one is chosen.
  EXPECT_EQ(ozn->PobierzZawartosc(), "Bez zmian (różne oznaczenia)");
  EXPECT_FALSE(znajdzPole<PoleTypuTransakcji>(o)->isEnabled());
  EXPECT_EQ(znajdzPole<PoleRejestru>(o)->PobierzDana(), Wartosc(2));
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(o, "OK"));
  EXPECT_EQ(AllTrim(pole("FZ 1", "OZN_VAT").tekstLub("")), "MK");
  EXPECT_EQ(AllTrim(pole("FZ 3", "OZN_VAT").tekstLub("x")), "");
  ASSERT_TRUE(p.edytujWiele());
  ozn = znajdzPole<PoleOznaczeniaDokumentuVAT>(*p.oknoZmiany);
  ozn->UstawDana(Wartosc("WEW"));
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p.oknoZmiany, "OK"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz zapisać oznaczenia dokumentu dla wszystkich zaznaczonych dokumentów?");
  EXPECT_EQ(AllTrim(pole("FZ 1", "OZN_VAT").tekstLub("")), "WEW");
  EXPECT_EQ(AllTrim(pole("FZ 3", "OZN_VAT").tekstLub("")), "WEW");
  EXPECT_EQ(pole("FZ 3", "TYP_FAKT").calkowitaLub(0), 2);
  EXPECT_EQ(pole("FZ 1", "REJESTR").calkowitaLub(0), 5);

  Ewidencje::zapisz({1, "A", "Sklep"});
  Ewidencje::zapisz({2, "B", "Hurtownia"});
  ASSERT_TRUE(p.edytujEwidencjeWielu());
  auto* nr = znajdzPole<PoleNumeruEwidencji>(*p.oknoZmiany);
  ASSERT_TRUE(nr);
  EXPECT_EQ(nr->PobierzZawartosc(), "Bez zmian (różne ewidencje)");  // 2 and none
  s_.wybierz(*nr, 1);  // none
  dialogi_.odpowiedz(true);
  s_.nacisnij(s_.znajdz(*p.oknoZmiany, "OK"));
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz zmienić ewidencję dla wszystkich zaznaczonych dokumentów?");
  EXPECT_EQ(pole("FZ 1", "NR_EWID").calkowitaLub(-1), 0);
  EXPECT_EQ(pole("FZ 3", "NR_EWID").calkowitaLub(-1), 0);
}

TEST_P(OknoImportu, UsuwanieZZalacznikamiIWyczyszczenie) {
  // FZ 1 was entered already under the same number and UID: its file belongs to the entry too.
  wpis("WPISY", {{"NUMER_DOK", "FZ 1"}, {"UID", "U1"}, {"DATA", Data(2024, 3, 5)}});
  const auto wspolny = zalacznik("FZ 1", "U1", "skan.pdf", "%PDF");
  const auto wlasny = zalacznik("FZ 3", "U3", "skan.pdf", "%PDF");
  auto& p = otworz();
  s_.wiersz(*p.Przegladarka_, wiersz("FS 2"));
  dialogi_.odpowiedz(false);
  nacisnij("Usuń");
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz usunąć importowany dokument FS 2?");
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");

  zaznacz({"FZ 1", "FZ 3"});
  dialogi_.odpowiedz(true);
  nacisnij("Usuń");
  EXPECT_EQ(dialogi_.ostatni(), "Dokumenty zostaną usunięte z listy dokumentów importowanych. Czy jesteś pewien, że chcesz je usunąć?");
  EXPECT_EQ(numery(), "FS 2");
  EXPECT_EQ(p.iloscZaznaczonych(), 0);
  EXPECT_TRUE(fs::exists(wspolny));
  EXPECT_FALSE(fs::exists(wlasny));

  // Clearing takes every row of the year, also those the filter hides.
  staged("FZ 4", {{"OPIS", "Inne"}});
  PlanImportowania::Flagi f{};
  f[12] = true;
  auto v = p.Filtr;
  v[12] = Wartosc("FS");
  p.aktualizujFiltr(f, v);
  EXPECT_EQ(numery(), "FS 2");
  dialogi_.odpowiedz(true);
  nacisnij("Wyczyść");
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz usunąć wszystkie importowane dokumenty?");
  EXPECT_EQ(ile("FROM IMPORT WHERE ROK={1}", {Wartosc(2024)}), 0);
  EXPECT_EQ(numery(), "");
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 1);
}

TEST_P(OknoImportu, ZalacznikiDrukowaneIZapisane) {
  const auto pdf = zalacznik("FZ 1", "U1", "faktura.pdf", "%PDF-1");
  zalacznik("FZ 1", "U1", "notatka.txt", "nie załącznik do druku");
  const auto jpg = zalacznik("FZ 3", "U3", "skan.JPG", "JPEG");
  const std::string numer = "5260250995-20240305-0123456789AB-" + Wefo::sumaKontrolna("5260250995-20240305-0123456789AB");
  ASSERT_TRUE(Wefo::poprawnyNumerWefo(numer));
  fs::create_directories(Host().KatalogDanych() / "Wefo");
  std::ofstream(Host().KatalogDanych() / "Wefo" / (numer + ".xml")) << "<Faktura/>";
  {
    KontekstZbioru k;
    XQL("FROM IMPORT WHERE NUMER_DOK={1}", Wartosc("FZ 3"));
    const long r = XqlRecNo();
    XQLCLOSE();
    OTWORZZBIOR("IMPORT");
    DbGoto(r);
    ASSERT_TRUE(RECLOCK());
    FieldPut("WEFO_REF", Wartosc(numer));
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  auto& p = otworz();
  zaznacz({"FZ 1", "FS 2", "FZ 3"});
  auto druki = std::make_shared<RejestrDrukow>();
  auto poprzedni = Druki::serwis();
  Druki::ustawSerwis(druki);
  s_.wybierzZMenu("~Drukuj załączniki [3]");
  nacisnij("Inne");
  Druki::ustawSerwis(poprzedni);
  ASSERT_EQ(druki->zadania.size(), 1u);
  EXPECT_EQ(druki->zadania[0].dane[0].opis(), Wartosc::tablica({Wartosc(pdf.string()), Wartosc(jpg.string())}).opis());
  EXPECT_EQ(druki->zadania[0].dane[1], Wartosc("Załączniki"));

  // Saving takes the stored e-invoice too; a cancelled folder choice does nothing.
  const fs::path cel = f_ / "zapis";
  fs::create_directories(cel);
  dialogi_.plik(std::nullopt);
  p.zapiszZalaczniki(p);
  dialogi_.plik(cel.string());
  p.zapiszZalaczniki(p);
  EXPECT_EQ(dialogi_.ostatni(), "Zapisano 3 załączniki.");
  EXPECT_TRUE(fs::exists(cel / "faktura.pdf"));
  EXPECT_TRUE(fs::exists(cel / "skan.JPG"));
  EXPECT_TRUE(fs::exists(cel / (numer + ".xml")));

  p.Przegladarka_->wyczyscZaznaczenia();
  zaznacz({"FS 2"});
  p.drukujZalaczniki(p);
  EXPECT_EQ(dialogi_.ostatni(), "Brak załączników do wydrukowania.");
  dialogi_.plik(cel.string());
  p.zapiszZalaczniki(p);
  EXPECT_EQ(dialogi_.ostatni(), "Brak załączników do zapisania.");
}

TEST_P(OknoImportu, DolaczenieZalacznika) {
  std::ofstream(f_ / "skan.jpg", std::ios::binary) << std::string("\xFF\xD8\xFF\xE0obraz", 9);
  const std::string zrodlo = (f_ / "skan.jpg").string();
  const fs::path folder = OknoZZalacznikami::katalog("Dokument ksiegowy", true, "FV 7-U7");
  EXPECT_TRUE(PlanImportowania::dolaczZalacznik(zrodlo, " FV 7 ", "U7"));
  std::ifstream f(folder / "skan.jpg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), std::string("\xFF\xD8\xFF\xE0obraz", 9));  // kept as it came

  // A name from outside stays a plain name in the document's folder.
  EXPECT_TRUE(PlanImportowania::dolaczZalacznik(zrodlo, "FV 7", "U7", "../../../poza.jpg"));
  EXPECT_FALSE(fs::exists(folder.parent_path() / "poza.jpg"));
  EXPECT_FALSE(fs::exists(f_ / "poza.jpg"));

  // A file of three documents is not filed for any; a document without a number never is.
  EXPECT_FALSE(PlanImportowania::dolaczZalacznik(zrodlo, "FV 8", "U8", "", 3));
  EXPECT_EQ(dialogi_.ostatni(),
            "Załącznik \"" + (OknoZZalacznikami::katalog("Dokument ksiegowy", true, "FV 8-U8") / "skan.jpg").string() +
                "\" nie może zostać utworzony");
  EXPECT_FALSE(PlanImportowania::dolaczZalacznik(zrodlo, "", "U9"));
  EXPECT_FALSE(PlanImportowania::dolaczZalacznik(zrodlo, "", "", "", 1, true));
  EXPECT_FALSE(fs::exists(OknoZZalacznikami::katalog("Dokument ksiegowy", true, "")));
  // A temporary file made for a document known by its UID alone has a folder of its own.
  EXPECT_TRUE(PlanImportowania::dolaczZalacznik(zrodlo, "", "U9", "", 1, true));
}

// By name, as the host and the other lists reach the class: a class method
// without its optional arguments takes their defaults, and an argument of
// the wrong type is refused with the method named before anything is done.
TEST_P(OknoImportu, KlasaPoNazwie) {
  Klasa& k = KlasaONazwie("PlanImportowania");
  const std::pair<const char*, int> rodzaje[] = {{"incydentalny", 2}, {"normalny", 1}, {"inny", 0}};
  for (auto [t, n] : rodzaje) EXPECT_EQ(Wyslij(k, "TlumaczImportKontrahenta", {t}), Wartosc(n)) << t;
  EXPECT_EQ(Wyslij(k, "pkpir"), Wartosc(true));
  std::ofstream(f_ / "skan.jpg", std::ios::binary) << "obraz";
  EXPECT_EQ(Wyslij(k, "dolaczZalacznik", {(f_ / "skan.jpg").string(), "FV 7", "U7"}), Wartosc(true));

  auto blad = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const BladProgramu& e) {
      return std::string(e.what());
    }
    return std::string("bez błędu");
  };
  EXPECT_EQ(blad([&] { Wyslij(k, "TlumaczImportKontrahenta", {Wartosc(Liczba(2))}); }),
            "Metoda PlanImportowania:TlumaczImportKontrahenta, argument 1: oczekiwano typu tekst, otrzymano liczba.");
  auto& p = otworz();
  s_.wiersz(*p.Przegladarka_, wiersz("FS 2"));
  const size_t pytan = dialogi_.pokazane().size();
  EXPECT_EQ(blad([&] { Wyslij(p_, "usun", {"tak"}); }),
            "Metoda PlanImportowania:usun, argument 1: oczekiwano typu logiczna, otrzymano tekst.");
  EXPECT_EQ(dialogi_.pokazane().size(), pytan);
  EXPECT_EQ(numery(), "FZ 1,FS 2,FZ 3");
  // The right type works as the C++ call does: without a question.
  s_.wiersz(*p.Przegladarka_, wiersz("FS 2"));
  EXPECT_EQ(Wyslij(p_, "usun", {true}), Wartosc(ObiektPtr(p_)));
  EXPECT_EQ(dialogi_.pokazane().size(), pytan);
  EXPECT_EQ(numery(), "FZ 1,FZ 3");
}

TEST_P(OknoImportu, ZListyDokumentowWprowadzonych) {
  wpis("WPISY", {{"NUMER_DOK", "FV 5"}, {"UID", "W5"}, {"DATA", Data(2024, 3, 5)}, {"MIES_KS", 3}});
  zalacznik("FV 5", "W5", "faktura.pdf", "%PDF");
  auto l = std::dynamic_pointer_cast<Plan>(KlasaONazwie("PlanWpisow").nowy());
  ASSERT_TRUE(l);
  // "Wczytaj" opens the import window.
  s_.nacisnij(s_.znajdz(*l, "Wczytaj"));
  auto otwarte = Okno::otwarte();
  auto it = std::find_if(otwarte.begin(), otwarte.end(), [](Okno* o) { return o->title() == "Importowanie dokumentów"; });
  ASSERT_NE(it, otwarte.end());
  (*it)->destroy();
  // Its attachments are saved through the import's class methods.
  s_.zaznaczWiersz(*l->Przegladarka_, 1);
  const fs::path cel = f_ / "zapis";
  fs::create_directories(cel);
  dialogi_.plik(cel.string());
  s_.wybierzZMenu("~Zapisz załączniki [1]");
  s_.nacisnij(s_.znajdz(*l, "Inne"));
  EXPECT_EQ(dialogi_.ostatni(), "Zapisano 1 załącznik.");
  EXPECT_TRUE(fs::exists(cel / "faktura.pdf"));
  l->destroy();
}

TEST(Zalaczniki, OdmianaRzeczownika) {
  const std::pair<long, const char*> przypadki[] = {{0, "załączników"},  {1, "załącznik"},    {2, "załączniki"},  {3, "załączniki"},
                                                    {5, "załączników"},  {12, "załączników"}, {21, "załączników"}, {22, "załączniki"},
                                                    {112, "załączników"}, {104, "załączniki"}};
  for (auto [n, t] : przypadki) EXPECT_EQ(ODMIENZALACZNIK(n), t) << n;
}

NA_TRZECH_MAGAZYNACH(OknoImportu);

}  // namespace
