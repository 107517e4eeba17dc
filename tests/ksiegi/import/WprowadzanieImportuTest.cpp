// Entering staged documents through the entry editor, driven as a
// bookkeeper drives "Wprowadź" on both storages: a run of purchases, sales,
// a foreign document and a new partner; the hidden editor serving one row
// after another; a foreign document without a rate; the missing-partner
// dialog; a shown editor while the list's cursor moves; the progress line
// over midnight; a run killed halfway and resumed; and the command line.
#include <gtest/gtest.h>
#include <fstream>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"
#include "support/ZegarTestowy.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;
using Pola = std::initializer_list<std::pair<const char*, Wartosc>>;

// Records the progress window's title and each line it shows.
struct WidokPostepu : WidokOkien {
  WidokPostepu() : poprzedni(BiezacyWidokOkien()) { UstawWidokOkien(this); }
  ~WidokPostepu() override { UstawWidokOkien(poprzedni); }
  void utworzono(Kontrolka& k) override {
    if (auto* o = dynamic_cast<OknoPostepu*>(&k)) tytuly.push_back(o->title() + " [" + std::to_string(o->ile()) + "]");
  }
  void zmienionoStan(Kontrolka& k, Atrybut a) override {
    if (auto* o = dynamic_cast<OknoPostepu*>(&k); o && a == Atrybut::Napis) linie.push_back(o->opis());
  }
  WidokOkien* poprzedni;
  std::vector<std::string> tytuly, linie;
};

class WprowadzanieImportu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    rokFirmy(2024, {{"VAT", true}});
    for (auto [skr, pel, nip] : {std::tuple{"MEBLEX", "Meblex sp. z o.o.", "7010001453"}, {"ALFA", "Alfa S.A.", "1132853869"}}) {
      Kontrahent k;
      k.nazwaSkr = skr;
      k.nazwaPel = pel;
      k.nip = nip;
      KartotekaKlientow::zapisz(k);
    }
    for (auto [konto, rejestr] : {std::pair{"401", 5}, {"700", 1}}) {
      KontoKsiegowe z;
      z.konto = konto;
      z.nazwa = "Konto " + std::string(konto);
      z.rejestr = rejestr;
      PlanKont::zapisz(z);
    }
    opcja("KsięgujWiele", "tak");
  }
  void TearDown() override {
    if (p_) p_->destroy();
    p_.reset();
    Diagnostyka::ustawUjscie(nullptr);
    Diagnostyka::wlacz(false);
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  void opcja(const char* klucz, const char* wartosc) {
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update("ImportowanieDokumentow", klucz, wartosc);
    u.save(OpcjeWpisu::PlikUstawien());
  }
  // A staged row as the readers leave it: "not given" where the source was silent.
  void staged(const char* numer, Pola pola) {
    KontekstZbioru k;
    OTWORZZBIOR("IMPORT");
    ASSERT_TRUE(RECAPPEND());
    FieldPut("NUMER_DOK", Wartosc(numer));
    FieldPut("DATA", Wartosc(Data(2024, 3, 5)));
    FieldPut("DATA_OTRZ", Wartosc(Data(2024, 3, 6)));
    for (const char* n : {"KOLUMNA", "KUP_P"}) FieldPut(n, Wartosc(-1));
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  void zakup(const char* numer, Pola dodatkowe = {}) {
    staged(numer, {{"NAZWA_SKR", "MEBLEX"}, {"NIP", "7010001453"}, {"KONTO", "401"}, {"REJESTR", 5}, {"NETTO22", L("100")},
                   {"VAT22", L("23")}, {"KWOTA", L("123")}, {"OPIS", "Meble"}});
    ustaw(numer, dodatkowe);
  }
  void ustaw(const char* numer, Pola pola) {
    if (pola.size() == 0) return;
    KontekstZbioru k;
    OTWORZZBIOR("IMPORT");
    for (DbGoTop(); !Eof(); DbSkip())
      if (AllTrim(FieldGet("NUMER_DOK").tekstLub("")) == numer) {
        ASSERT_TRUE(RECLOCK());
        for (auto& [n, w] : pola) FieldPut(n, w);
        RECUNLOCK();
      }
    DbCommit();
    ZamknijZbior();
  }
  PlanImportowania& otworz() {
    p_ = std::dynamic_pointer_cast<PlanImportowania>(KlasaONazwie("PlanImportowania").nowy());
    EXPECT_TRUE(p_);
    return *p_;
  }
  long wiersz(const std::string& numer) {
    auto& b = *p_->Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      if (AllTrim(p_->WorkSpace->wartoscPola("NUMER_DOK").tekstLub("")) == numer) return n;
    }
    ADD_FAILURE() << "brak wiersza " << numer;
    return 0;
  }
  std::string numery(const char* tabela) {
    std::vector<std::string> n;
    KontekstZbioru k;
    for (bool b = XQL(std::string("FROM ") + tabela + " WHERE ROK={1}", Wartosc(2024)); b; b = XQLNEXT())
      n.push_back(AllTrim(FieldGet("NUMER_DOK").tekstLub("")));
    XQLCLOSE();
    std::sort(n.begin(), n.end());
    std::string w;
    for (auto& x : n) w += (w.empty() ? "" : ",") + x;
    return w;
  }
  Wartosc pole(const char* tabela, const std::string& numer, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2024), Wartosc(numer))) w = FieldGet(p);
    XQLCLOSE();
    return w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w;
  }
  std::string uidImportu(const std::string& numer) { return pole("IMPORT", numer, "UID").tekstLub(""); }

  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
  std::shared_ptr<PlanImportowania> p_;
};

// ---------------------------------------------------------------- a run of hidden editors

// A purchase, a sale, a foreign purchase and one of a partner not yet on the
// card file: each posted once under its staged UID, its row gone, the
// foreign one in złoty, the new partner on the card file.
TEST_P(WprowadzanieImportu, SeriaRoznychDokumentowKsiegujeKazdyRaz) {
  zakup("FZ 1", {{"UID", "U-FZ1"}});
  staged("FS 2", {{"NAZWA_SKR", "ALFA"}, {"NIP", "1132853869"}, {"KONTO", "700"}, {"REJESTR", 1}, {"NETTO22", L("200")},
                  {"VAT22", L("46")}, {"KWOTA", L("246")}, {"DATA_SPRZ", Data(2024, 3, 5)}, {"OPIS", "Sprzedaż"}});
  zakup("FZ 3", {{"WALUTA", "EUR"}, {"KURS", L("4.3")}});
  staged("FZ 4", {{"NAZWA_PEL", "Nowa Firma sp. z o.o."}, {"ADRES", "ul. Polna 1"}, {"KOD", "00-001"}, {"MIASTO", "Warszawa"},
                  {"NIP", "5260250995"}, {"IMP_KLIENT", 1}, {"KONTO", "401"}, {"REJESTR", 5}, {"NETTO22", L("10")},
                  {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}});
  WidokPostepu postep;
  auto& p = otworz();
  p.wprowadzWszystkie();

  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  EXPECT_EQ(postep.tytuly, std::vector<std::string>{"Księgowanie dokumentów [4]"});
  ASSERT_FALSE(postep.linie.empty());
  EXPECT_EQ(postep.linie.front(), "Księgowanie dokumentu FZ 1 (0.00 dok/s, pozostało 99999 sekund)");
  EXPECT_EQ(numery("DZIENNIK"), "FS 2,FZ 1,FZ 3,FZ 4");
  EXPECT_EQ(numery("WPISY"), "");
  EXPECT_EQ(numery("IMPORT"), "");
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "UID").tekstLub(""), "U-FZ1");
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "NETTO22").liczbaLub(0), L("100"));
  EXPECT_EQ(pole("DZIENNIK", "FS 2", "VAT22").liczbaLub(0), L("46"));
  EXPECT_EQ(pole("DZIENNIK", "FS 2", "NAZWA_SKR").tekstLub(""), "ALFA");
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "NETTO22").liczbaLub(0), L("430.00"));
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "VAT22").liczbaLub(0), L("98.90"));
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "WALUTA").tekstLub(""), "EUR");
  EXPECT_EQ(pole("DZIENNIK", "FZ 4", "NAZWA_SKR").tekstLub(""), "Nowa Firma");
  auto nowy = KartotekaKlientow::znajdz("Nowa Firma");
  ASSERT_TRUE(nowy);
  EXPECT_EQ(nowy->nip, "5260250995");
  EXPECT_EQ(nowy->miasto, "Warszawa");
  EXPECT_EQ(p.Przegladarka_->ileWierszy(), 0);
}

// A row whose UID an entry already has (posted or only entered) is not
// entered again: it leaves the list with a note; the others go in.
TEST_P(WprowadzanieImportu, WierszJuzWprowadzonyUsunietyZListy) {
  wpis("DZIENNIK", {{"UID", "U-FZ1"}, {"NUMER_DOK", "FZ 1"}});
  wpis("WPISY", {{"UID", "U-FZ2"}, {"NUMER_DOK", "FZ 2"}});
  zakup("FZ 1", {{"UID", "U-FZ1"}});
  zakup("FZ 2", {{"UID", "U-FZ2"}});
  zakup("FZ 3", {{"UID", "U-FZ3"}});
  otworz().wprowadzWszystkie();
  EXPECT_EQ(dialogi_.teksty(),
            (std::vector<std::string>{"Dokument FZ 1 jest już wprowadzony do ksiąg (ma ten sam identyfikator), więc nie został wprowadzony "
                                      "ponownie. Usunięto go z listy dokumentów do importu.",
                                      "Dokument FZ 2 jest już wprowadzony do ksiąg (ma ten sam identyfikator), więc nie został wprowadzony "
                                      "ponownie. Usunięto go z listy dokumentów do importu."}));
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 3");
  EXPECT_EQ(numery("WPISY"), "FZ 2");
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "UID").tekstLub(""), "U-FZ3");
  EXPECT_EQ(numery("IMPORT"), "");
}

// A run over more rows than the list reads at a time (eight at first) enters every one of them.
TEST_P(WprowadzanieImportu, SeriaDluzszaNizOknoListyWprowadzaWszystko) {
  std::vector<std::string> n;
  for (int i = 1; i <= 12; ++i) n.push_back("FZ " + std::to_string(100 + i));
  for (const auto& x : n) zakup(x.c_str());
  otworz().wprowadzWszystkie();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{});
  EXPECT_EQ(numery("IMPORT"), "");
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1}", {Wartosc(2024)}), 12);
}

// With the option not to post, the same run leaves the documents entered, not posted.
TEST_P(WprowadzanieImportu, BezKsiegowaniaDokumentyWWpisach) {
  opcja("KsięgujWiele", "nie");
  zakup("FZ 1");
  zakup("FZ 2");
  WidokPostepu postep;
  otworz().wprowadzWszystkie();
  EXPECT_EQ(postep.tytuly, std::vector<std::string>{"Wprowadzanie dokumentów [2]"});
  EXPECT_EQ(numery("WPISY"), "FZ 1,FZ 2");
  EXPECT_EQ(numery("DZIENNIK"), "");
  EXPECT_EQ(numery("IMPORT"), "");
}

// "Przerwij" in the run's progress window: the run stops before its next
// row; the document entered is whole, the others wait on the list.
TEST_P(WprowadzanieImportu, PrzerwijKonczySeriePrzedNastepnymDokumentem) {
  zakup("FZ 1");
  zakup("FZ 2");
  zakup("FZ 3");
  s_.wPostepie(1, [this](Okno& o) { s_.nacisnij(s_.znajdz(o, "Przerwij")); });
  otworz().wprowadzWszystkie();
  EXPECT_TRUE(s_.wszystkoWykonane());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Wprowadzanie dokumentów przerwano. Wprowadzono dokumentów: 1 z 3; pozostałe są "
                                                        "nadal na liście dokumentów do importu."});
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1");
  EXPECT_EQ(numery("WPISY"), "");
  EXPECT_EQ(numery("IMPORT"), "FZ 2,FZ 3");
}

// Each row of a run without a UID draws one, which its entry takes; a row
// staged with one gives it. The hidden editor's save and the row's removal are
// one transaction, so the row is not written before it: a refused row stays as
// staged (see DokumentWalutowyBezKursuOdrzucony).
TEST_P(WprowadzanieImportu, KazdyWierszSeriiLosujeJedenIdentyfikator) {
  struct Kolejne : GeneratorUID {
    int n = 0;
    std::string nowy() override { return "U-" + std::to_string(++n); }
  } kolejne;
  struct Przywroc {
    ~Przywroc() { FunkcjeKsiegowe::ustawGeneratorUID(nullptr); }
  } przywroc;
  FunkcjeKsiegowe::ustawGeneratorUID(&kolejne);
  for (const char* n : {"FZ 1", "FZ 2", "FZ 3"}) zakup(n);
  zakup("FZ 4", {{"UID", "U-FZ4"}});
  otworz().wprowadzWszystkie();
  ASSERT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2,FZ 3,FZ 4");
  // The first row's editor is new and draws one of its own before it takes the row's.
  EXPECT_EQ(kolejne.n, 4);
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "UID").tekstLub(""), "U-1");
  EXPECT_EQ(pole("DZIENNIK", "FZ 2", "UID").tekstLub(""), "U-3");
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "UID").tekstLub(""), "U-4");
  EXPECT_EQ(pole("DZIENNIK", "FZ 4", "UID").tekstLub(""), "U-FZ4");
  EXPECT_EQ(numery("IMPORT"), "");
}

// The one hidden editor of a run takes nothing of a row into the next: the
// second row has no remarks, payment or description of its own.
TEST_P(WprowadzanieImportu, UkrytyEdytorZaczynaKazdyWierszOdNowa) {
  zakup("FZ 1", {{"UWAGI", "Pilne"}, {"FORMA_P", "przelew"}, {"TERMIN_P", Data(2024, 4, 2)}, {"OPIS", "Biurka"}});
  zakup("FZ 2", {{"OPIS", ""}, {"NETTO22", L("50")}, {"VAT22", L("11.50")}, {"KWOTA", L("61.50")}});
  otworz().wprowadzWszystkie();
  ASSERT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2");
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "UWAGI").tekstLub(""), "Pilne");
  EXPECT_EQ(pole("DZIENNIK", "FZ 2", "UWAGI").tekstLub(""), "");
  EXPECT_EQ(pole("DZIENNIK", "FZ 2", "FORMA_P").tekstLub(""), "");
  EXPECT_NE(pole("DZIENNIK", "FZ 2", "OPIS").tekstLub(""), "Biurka");
  EXPECT_EQ(pole("DZIENNIK", "FZ 2", "NETTO22").liczbaLub(0), L("50"));
  EXPECT_NE(pole("DZIENNIK", "FZ 1", "UID"), pole("DZIENNIK", "FZ 2", "UID"));
}

// A foreign document whose rate neither the row nor the rate table gives is
// refused in words and stays as it was staged; the run goes on with the next row.
TEST_P(WprowadzanieImportu, DokumentWalutowyBezKursuOdrzucony) {
  zakup("FZ 1", {{"WALUTA", "USD"}, {"KURS", L("1")}});
  zakup("FZ 2");
  otworz().wprowadzWszystkie();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{
                                   "Nie można wprowadzić dokumentu FZ 1 w walucie USD: brak kursu średniego USD z tabeli A NBP z dnia "
                                   "04.03.2024 (ostatniego dnia roboczego przed 05.03.2024). Wprowadź kurs w Kursy walut → Kursy walut albo w dokumencie importowanym i spróbuj ponownie. "
                                   "Dokument pozostaje na liście dokumentów do importu."});
  EXPECT_EQ(numery("DZIENNIK"), "FZ 2");
  EXPECT_EQ(numery("IMPORT"), "FZ 1");
  EXPECT_EQ(uidImportu("FZ 1"), "");
}

// The seller's bank account a document gives reaches the card of a partner
// added for it and of one on file without an account; an account on file is
// never replaced by another a document brings.
TEST_P(WprowadzanieImportu, RachunekDokumentuTrafiaNaKarteBezRachunku) {
  wpis("KLIENT", {{"NAZWA_SKR", Wartosc("BETA")}, {"NIP", Wartosc("5260250995")}, {"RACHUNEK", Wartosc("10105000997603123456789123")}});
  staged("FZ 1", {{"NAZWA_PEL", "Nowa Firma sp. z o.o."}, {"ADRES", "ul. Polna 1"}, {"KOD", "00-001"}, {"MIASTO", "Warszawa"},
                  {"NIP", "945-198-11-63"}, {"IMP_KLIENT", 1}, {"KONTO", "401"}, {"REJESTR", 5}, {"NETTO22", L("10")},
                  {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}, {"RACHUNEK", "61109010140000071219812874"}});
  zakup("FZ 2", {{"RACHUNEK", "61109010140000071219812874"}});
  staged("FZ 3", {{"NAZWA_SKR", "BETA"}, {"NIP", "5260250995"}, {"KONTO", "401"}, {"REJESTR", 5}, {"NETTO22", L("10")},
                  {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}, {"RACHUNEK", "61109010140000071219812874"}});
  otworz().wprowadzWszystkie();
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2,FZ 3");
  EXPECT_EQ(AllTrim(KartotekaKlientow::pole("Nowa Firma", "RACHUNEK").tekstLub("")), "61109010140000071219812874");
  EXPECT_EQ(AllTrim(KartotekaKlientow::pole("MEBLEX", "RACHUNEK").tekstLub("")), "61109010140000071219812874");
  EXPECT_EQ(AllTrim(KartotekaKlientow::pole("BETA", "RACHUNEK").tekstLub("")), "10105000997603123456789123");
}

// A document staged with a reservation is entered only when the user says
// so: "no" leaves it on the list and the run goes on, "yes" enters it.
TEST_P(WprowadzanieImportu, DokumentZZastrzezeniemTylkoPoPotwierdzeniu) {
  const char* powod = "Firma (NIP 5260250274) nie jest ani sprzedawcą, ani nabywcą faktury FZ 1.";
  zakup("FZ 1", {{"ZASTRZEZ", powod}});
  zakup("FZ 2");
  dialogi_.odpowiedz(false);
  otworz().wprowadzWszystkie();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{std::string(powod) + "\r\n\r\nCzy mimo to chcesz wprowadzić dokument FZ 1?"});
  EXPECT_EQ(numery("DZIENNIK"), "FZ 2");
  EXPECT_EQ(numery("IMPORT"), "FZ 1");
  p_->destroy();
  p_.reset();
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  otworz().wprowadzWszystkie();
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2");
  EXPECT_EQ(numery("IMPORT"), "");
}

// A document staged without its issue date (a WAPRO file that gives none)
// is never entered on a date made up for it: the run says so and shows its
// editor with the date empty, which saves only once the user gives a date;
// until then the row stays on the list and the run goes on.
TEST_P(WprowadzanieImportu, DokumentBezDatyWystawieniaCzekaNaDate) {
  zakup("FZ 1", {{"DATA", Wartosc(Data())}, {"DATA_OTRZ", Wartosc(Data())}});
  zakup("FZ 2");
  auto& p = otworz();
  p.wprowadzWszystkie();
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Dokument FZ 1 nie ma daty wystawienia – podaj ją w oknie wprowadzania dokumentu."});
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoWstrzymania());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->numerDokumentu(), "FZ 1");
  EXPECT_TRUE(e->dataDokumentu().pusta());
  dialogi_.wyczysc();
  s_.zatwierdz(*e);
  EXPECT_EQ(dialogi_.ostatni(), "Pole daty dokumentu nie zostało wypełnione");
  EXPECT_EQ(numery("DZIENNIK"), "");
  e->ustawDate(Data(2024, 3, 4));
  dialogi_.odpowiedz(true);  // "Czy chcesz od razu zaksięgować dokument?"
  s_.zatwierdz(*e);
  EXPECT_EQ(numery("IMPORT"), "");
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2");
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "DATA"), Wartosc(Data(2024, 3, 4)));
}

// The editor shows and edits a staged row's texts without the blanks the
// storage pads them with: Tab into "Uwagi" lands after "Pilne", not after a
// hundred blanks; the number and description likewise.
TEST_P(WprowadzanieImportu, TekstyWierszaBezDopelnienia) {
  zakup("FZ 1", {{"OCR", true}, {"UWAGI", "Pilne"}, {"NOTATKI", "Sprawdzić"}});
  auto& p = otworz();
  p.wprowadzWszystkie();
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoWstrzymania());
  ASSERT_TRUE(e);
  for (auto [slot, tekst] : std::initializer_list<std::pair<int, const char*>>{{EdycjaWpisu::NumerDokumentu, "FZ 1"},
                                                                               {EdycjaWpisu::Uwagi, "Pilne"},
                                                                               {EdycjaWpisu::OpisZdarzeniaGospodarczego, "Meble"},
                                                                               {EdycjaWpisu::Notatki, "Sprawdzić"}})
    EXPECT_EQ(e->wartosc(slot), Wartosc(tekst)) << slot;
  s_.anuluj(*e);
}

// The same rate of exactly 1 on a warehouse document stays as the sales
// module wrote it: the document is entered at that rate.
TEST_P(WprowadzanieImportu, DokumentMagazynowyZachowujeKursJeden) {
  zakup("FZ 1", {{"TYP", 1}, {"SYMBOL", "FZ "}, {"NUMER_D2", "PZ 1"}, {"LFAKT", true}, {"WALUTA", "USD"}, {"KURS", L("1")}});
  otworz().wprowadzWszystkie();
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1");
  EXPECT_EQ(numery("IMPORT"), "");
  EXPECT_EQ(pole("DZIENNIK", "FZ 1", "KURS").liczbaLub(0), L("1"));
}

// ---------------------------------------------------------------- the missing partner

// The run's dialog: "Pomiń dokument" keeps the row; "Tak, dodaj wszystkich
// automatycznie" adds this partner and every later one without asking;
// closing the dialog ends the run.
TEST_P(WprowadzanieImportu, BrakujacyKontrahentWSerii) {
  auto nowy = [&](const char* numer, const char* pelna, const char* nip) {
    staged(numer, {{"NAZWA_PEL", pelna}, {"ADRES", "Polna 1"}, {"KOD", "00-001"}, {"MIASTO", "Łódź"}, {"NIP", nip}, {"KONTO", "401"},
                   {"REJESTR", 5}, {"NETTO22", L("10")}, {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}});
  };
  nowy("FZ 1", "Gamma sp. z o.o.", "5260250995");
  nowy("FZ 2", "Delta sp. j.", "7010001453");
  nowy("FZ 3", "Omega S.A.", "1132853869");
  ustaw("FZ 2", {{"NIP", ""}});
  ustaw("FZ 3", {{"NIP", ""}});
  auto& p = otworz();
  std::vector<std::string> pytania;
  auto nacisnij = [&](const char* przycisk) {
    s_.wPetli([&, przycisk](Okno& o) {
      DlaKazdej(o, [&](Kontrolka& k) {
        if (dynamic_cast<Napis*>(&k) && k.napis().rfind("Dane", 0) == 0) pytania.push_back(k.napis());
      });
      s_.nacisnij(s_.znajdz(o, przycisk));
    });
  };
  nacisnij("Pomiń dokument");
  nacisnij("Tak, dodaj wszystkich automatycznie");
  p.wprowadzWszystkie();
  EXPECT_TRUE(s_.wszystkoWykonane());
  EXPECT_EQ(pytania, (std::vector<std::string>{
                         "Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 1 nie znajdują się w bazie danych.",
                         "Dane kontrahenta Delta sp. j., którego dotyczy dokument FZ 2 nie znajdują się w bazie danych."}));
  EXPECT_EQ(numery("DZIENNIK"), "FZ 2,FZ 3");
  EXPECT_EQ(numery("IMPORT"), "FZ 1");
  EXPECT_EQ(pole("DZIENNIK", "FZ 3", "NAZWA_SKR").tekstLub(""), "Omega");

  // Closed through its frame: nothing entered, the run over.
  s_.wPetli([](Okno& o) { o.anuluj(); });
  p.wprowadzWszystkie();
  EXPECT_EQ(numery("IMPORT"), "FZ 1");
  EXPECT_EQ(p.Przegladarka_->ileWierszy(), 1);
}

// ---------------------------------------------------------------- a shown editor in a run

// An OCR document is shown; while it waits the user moves the list's
// cursor. Its OK removes the row it was filled from and the run goes on;
// a cancelled one keeps its row and the next row asks whether to stop.
TEST_P(WprowadzanieImportu, PokazanyEdytorUsuwaSwojWierszGdziekolwiekKursor) {
  opcja("KsięgujWiele", "nie");
  zakup("FZ 1");
  zakup("FZ 2", {{"OCR", true}});
  zakup("FZ 3", {{"OCR", true}});
  zakup("FZ 4");
  auto& p = otworz();
  p.wprowadzWszystkie();
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoWstrzymania());
  ASSERT_TRUE(e) << numery("WPISY") << "|" << numery("IMPORT") << "|" << ::testing::PrintToString(dialogi_.teksty());
  EXPECT_EQ(e->numerDokumentu(), "FZ 2");
  EXPECT_TRUE(e->oPomin && e->oUsun);
  EXPECT_EQ(numery("WPISY"), "FZ 1");
  // The user looks at another row meanwhile.
  s_.wiersz(*p.Przegladarka_, wiersz("FZ 4"));
  s_.zatwierdz(*e);
  EXPECT_EQ(numery("WPISY"), "FZ 1,FZ 2");
  EXPECT_EQ(numery("IMPORT"), "FZ 3,FZ 4");
  auto e3 = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoWstrzymania());
  ASSERT_TRUE(e3);
  EXPECT_EQ(e3->numerDokumentu(), "FZ 3");
  s_.wiersz(*p.Przegladarka_, wiersz("FZ 4"));
  dialogi_.odpowiedz(false);  // "Czy chcesz przerwać wprowadzanie dokumentów?"
  s_.anuluj(*e3);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Czy chcesz przerwać wprowadzanie dokumentów?"});
  EXPECT_EQ(numery("WPISY"), "FZ 1,FZ 2,FZ 4");
  EXPECT_EQ(numery("IMPORT"), "FZ 3");
  EXPECT_FALSE(p.oknoWstrzymania());
}

// ---------------------------------------------------------------- progress

// The rate over the seconds since the run began, also when midnight falls
// in between; no rate at the start.
TEST_P(WprowadzanieImportu, TempoIPozostalyCzasPrzezPolnoc) {
  auto& p = otworz();
  UstawZegar(Data(2024, 3, 14), "23:59:50");
  p.nSeconds = PlanImportowania::sekundyZegara();
  p.nCount = 2;
  p.nTotalCount = 6;
  EXPECT_EQ(p.tekstPostepu("FZ 1"), "Księgowanie dokumentu FZ 1 (0.00 dok/s, pozostało 99999 sekund)");
  UstawZegar(Data(2024, 3, 15), "00:00:10");
  EXPECT_EQ(p.tekstPostepu(" FZ 7 "), "Księgowanie dokumentu FZ 7 (0.10 dok/s, pozostało 40 sekund)");
}

// ---------------------------------------------------------------- killed and resumed

// Killed while entering the third document (before its save, and inside it
// before the commit), and again after a shown editor's save before its row
// went: every document is then entered exactly once, its row gone. Three
// child processes on each storage make it one of the slower tests.
TEST_P(WprowadzanieImportu, PrzerwaneWprowadzanieWznowione) {
  struct Przypadek {
    const char* slad;
    bool pokazany;
  };
  for (auto [slad, pokazany] : {Przypadek{"+PlanImportowania:wprowadz() FZ 3", false},
                                Przypadek{"+PlanImportowania:usunWprowadzony() FZ 3", false},
                                Przypadek{"+PlanImportowania:usunWprowadzony() FZ 3", true}}) {
    SCOPED_TRACE(std::string(slad) + (pokazany ? " (okno)" : ""));
    for (const char* t : {"IMPORT", "DZIENNIK"}) XQLDELETE(std::string("FROM ") + t + " WHERE ROK={1}", {Wartosc(2024)});
    DbCommit();
    for (const char* n : {"FZ 1", "FZ 2", "FZ 3", "FZ 4"}) zakup(n, {{"OCR", pokazany && std::string(n) == "FZ 3"}});
    const std::string s = slad;
    StanowiskoWProcesie(
        [&](const StanowiskoWProcesie::Zatrzymaj& zatrzymaj) {
          Diagnostyka::ustawUjscie([&](const std::string& l) {
            if (l.find(s) != std::string::npos) zatrzymaj('x');
          });
          Diagnostyka::wlacz(true);
          try {
            auto& p = otworz();
            p.wprowadzWszystkie();
            dialogi_.odpowiedz(false);  // not posted at once: it stays entered
            if (auto e = p.oknoWstrzymania()) e->Ok();
          } catch (const std::exception& b) {
            fprintf(stderr, "dziecko: %s\n", b.what());
          }
        },
        true)
        .zakoncz();
    ZamknijWszystkieDane();
    const std::string przed = numery("DZIENNIK") + "|" + numery("WPISY");
    EXPECT_TRUE(przed == "FZ 1,FZ 2|" || przed == "FZ 1,FZ 2,FZ 3|" || przed == "FZ 1,FZ 2|FZ 3") << przed;

    dialogi_.wyczysc();
    auto& p = otworz();
    p.wprowadzWszystkie();
    if (auto e = p.oknoWstrzymania()) s_.zatwierdz(*e);
    p_->destroy();
    p_.reset();
    EXPECT_EQ(numery("DZIENNIK") + "|" + numery("WPISY"), pokazany ? "FZ 1,FZ 2,FZ 4|FZ 3" : "FZ 1,FZ 2,FZ 3,FZ 4|");
    EXPECT_EQ(numery("IMPORT"), "");
    EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 3")}) +
                  ile("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 3")}),
              1);
    XQLDELETE("FROM WPISY WHERE ROK={1}", {Wartosc(2024)});
    DbCommit();
  }
}

// ---------------------------------------------------------------- the command line

TEST_P(WprowadzanieImportu, PolecenieImportWprowadz) {
  zakup("FZ 1");
  staged("FZ 2", {{"NAZWA_PEL", "Gamma sp. z o.o."}, {"ADRES", "Polna 1"}, {"MIASTO", "Łódź"}, {"KONTO", "401"}, {"REJESTR", 5},
                  {"NETTO22", L("10")}, {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}});
  zakup("FZ 3");
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "FZ 9"});
  EXPECT_EQ(w.kod, 1);
  EXPECT_NE(w.err.find("Nie ma dokumentu FZ 9 na liście dokumentów do importu."), std::string::npos) << w.err;
  w = wsparcie::uruchom({"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "FZ 3"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Wprowadzono dokumentów: 1. Dokumentów do importu: 2.\n");
  w = wsparcie::uruchom({"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--wszystkie"});
  EXPECT_EQ(w.kod, 0) << w.err;
  // Nothing on standard input answers the missing-partner question: the document is passed over.
  EXPECT_EQ(w.out,
            "Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 2 nie znajdują się w bazie danych.\n"
            "Czy chcesz teraz wprowadzić dane tego kontrahenta?\n(opcję tę można ustawić w Ustawienia → Importowanie…)\n"
            "  1 – Tak, dodaj teraz\n  2 – Tak, dodaj wszystkich automatycznie\n  3 – Wybiorę z listy\n  4 – Pomiń dokument\n"
            "Odpowiedź [1-4]: \n"
            "Pominięto: Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 2 nie znajdują się w bazie danych.\n"
            "Wprowadzono dokumentów: 1. Dokumentów do importu: 1.\n");
  ZamknijWszystkieDane();
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 3");
}

// A partner whose NIP another program writes with hyphens: the card added
// for the first of its documents serves both, and the sale of a partner on
// file under the NIP without hyphens finds that card; nothing stops.
TEST_P(WprowadzanieImportu, NipZMyslnikamiZnajdujeKarteIWprowadzaWszystko) {
  auto naglowek = [](const char* rodzaj, const char* numer, const char* skrot, const char* nip, const char* netto, const char* vat,
                     const char* brutto) {
    std::map<int, std::string> p = {{1, std::string("\"") + rodzaj + "\""}, {2, "1"}, {5, std::string("\"") + numer + "\""},
                                    {13, std::string("\"") + skrot + "\""}, {14, std::string("\"") + skrot + " Handel\""},
                                    {15, "\"Łódź\""}, {16, "\"90-001\""}, {17, "\"ul. Długa 5\""}, {18, std::string("\"") + nip + "\""},
                                    {22, "20240305"}, {23, "20240305"}, {24, "20240306"}, {28, netto}, {30, brutto}, {47, "\"PLN\""},
                                    {55, "0"}};
    std::string s;
    for (int i = 1; i <= 62; ++i) s += (i > 1 ? "," : "") + (p.count(i) ? p[i] : std::string());
    return "[NAGLOWEK]\r\n" + s + "\r\n\r\n[ZAWARTOSC]\r\n\"23\",23.0000," + netto + "," + vat + "," + brutto + "\r\n\r\n";
  };
  const auto plik = f_ / "dokumenty.epp";
  std::ofstream(plik, std::ios::binary) << "\xEF\xBB\xBF[INFO]\r\n\"1.05\",3,1250\r\n\r\n"
                                        << naglowek("FZ", "FV 7/2024", "WOLSKI", "945-198-11-63", "200", "46", "246")
                                        << naglowek("FZ", "FV 8/2024", "WOLSKI", "945-198-11-63", "100", "23", "123")
                                        << naglowek("FS", "1/03/2024", "ALFA", "113-285-38-69", "10", "2.30", "12.30");
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"import", "plik", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", plik.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  w = wsparcie::uruchom({"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--wszystkie"}, "2\n");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Dane kontrahenta WOLSKI Handel, którego dotyczy dokument FV 7/2024 nie znajdują się w bazie danych.\n"
            "Czy chcesz teraz wprowadzić dane tego kontrahenta?\n"
            "(opcję tę można ustawić w Ustawienia → Importowanie…)\n"
            "  1 – Tak, dodaj teraz\n"
            "  2 – Tak, dodaj wszystkich automatycznie\n"
            "  3 – Wybiorę z listy\n"
            "  4 – Pomiń dokument\n"
            "Odpowiedź [1-4]: Wprowadzono dokumentów: 3. Dokumentów do importu: 0.\n");
  EXPECT_EQ(w.err, "");
  ZamknijWszystkieDane();
  EXPECT_EQ(numery("DZIENNIK"), "1/03/2024,FV 7/2024,FV 8/2024");
  EXPECT_EQ(pole("DZIENNIK", "FV 8/2024", "NAZWA_SKR").tekstLub(""), "WOLSKI");
  EXPECT_EQ(pole("DZIENNIK", "1/03/2024", "NAZWA_SKR").tekstLub(""), "ALFA");
  auto karta = KartotekaKlientow::znajdz("WOLSKI");
  ASSERT_TRUE(karta);
  EXPECT_EQ(karta->nip, "9451981163");
  EXPECT_EQ(KartotekaKlientow::wszyscy().size(), 3u);
}

// The missing-partner question on the command line: a wrong answer is asked
// again, a caption answers as its number does, the end of the input passes
// the document over; --kontrahenci answers for the whole run.
TEST_P(WprowadzanieImportu, PolecenieImportWprowadzPytaNaWejsciu) {
  auto gamma = [&](const char* numer) {
    staged(numer, {{"NAZWA_PEL", "Gamma sp. z o.o."}, {"ADRES", "Polna 1"}, {"MIASTO", "Łódź"}, {"KONTO", "401"}, {"REJESTR", 5},
                   {"NETTO22", L("10")}, {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}});
  };
  gamma("FZ 1");
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto wprowadz = [&](std::vector<std::string> opcje, const std::string& wejscie) {
    std::vector<std::string> a = {"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--wszystkie"};
    a.insert(a.end(), opcje.begin(), opcje.end());
    auto w = wsparcie::uruchom(a, wejscie);
    ZamknijWszystkieDane();
    return w;
  };
  const std::string pytanie =
      "Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 1 nie znajdują się w bazie danych.\n"
      "Czy chcesz teraz wprowadzić dane tego kontrahenta?\n(opcję tę można ustawić w Ustawienia → Importowanie…)\n"
      "  1 – Tak, dodaj teraz\n  2 – Tak, dodaj wszystkich automatycznie\n  3 – Wybiorę z listy\n  4 – Pomiń dokument\n";
  auto w = wprowadz({}, "7\n");
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.out, pytanie + "Odpowiedź [1-4]: Nie ma odpowiedzi \"7\".\nOdpowiedź [1-4]: \n"
                             "Pominięto: Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 1 nie znajdują się w bazie danych.\n"
                             "Wprowadzono dokumentów: 0. Dokumentów do importu: 1.\n");
  w = wprowadz({"--kontrahenci", "pomin"}, "");
  EXPECT_EQ(w.out, "Pominięto: Dane kontrahenta Gamma sp. z o.o., którego dotyczy dokument FZ 1 nie znajdują się w bazie danych.\n"
                   "Wprowadzono dokumentów: 0. Dokumentów do importu: 1.\n");
  w = wprowadz({"--kontrahenci", "kazdy"}, "");
  EXPECT_EQ(w.kod, 1);
  EXPECT_EQ(w.err, "Opcja --kontrahenci przyjmuje wartość dodaj, incydentalni albo pomin, podano: \"kazdy\".\n");
  w = wprowadz({"--kontrahenci", "incydentalni"}, "");
  EXPECT_EQ(w.err, "Firma nie ma kontrahenta incydentalnego. Wskaż go: kontrahent-specjalny --katalog FOLDER --cel \"Kontrahent "
                   "incydentalny\" --nazwa SKRÓT.\n");
  w = wprowadz({}, "tak, dodaj TERAZ\n");
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, pytanie + "Odpowiedź [1-4]: Wprowadzono dokumentów: 1. Dokumentów do importu: 0.\n");
  EXPECT_TRUE(KartotekaKlientow::znajdz("Gamma"));
  // The answer for every document of the run: the new partner of each is added, nothing is asked.
  gamma("FZ 2");
  staged("FZ 3", {{"NAZWA_PEL", "Delta S.A."}, {"ADRES", "Krótka 2"}, {"MIASTO", "Kraków"}, {"KONTO", "401"}, {"REJESTR", 5},
                  {"NETTO22", L("10")}, {"VAT22", L("2.30")}, {"KWOTA", L("12.30")}});
  ZamknijWszystkieDane();
  w = wprowadz({"--kontrahenci", "dodaj"}, "");
  EXPECT_EQ(w.out, "Wprowadzono dokumentów: 2. Dokumentów do importu: 0.\n");
  EXPECT_TRUE(KartotekaKlientow::znajdz("Delta"));
  EXPECT_EQ(numery("DZIENNIK"), "FZ 1,FZ 2,FZ 3");
}

// Received e-invoices from the command line, staged and entered: a
// correction of the 23 % line of an invoice with an exempt line (the exempt
// difference 0) is entered once at its own amounts, and an invoice paid
// before it was issued comes with its payment.
TEST_P(WprowadzanieImportu, EFakturyKorektaZeZwolnionaPozycjaIZaplata) {
  rokFirmy(2024, {{"NIP", Wartosc("5260250995")}, {"KS_ROZR", Wartosc(true)}});
  auto faktura = [](const char* numer, const std::string& tresc) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\"><Naglowek>"
                       "<KodFormularza kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\">FA</KodFormularza><WariantFormularza>3</WariantFormularza>"
                       "<DataWytworzeniaFa>2024-03-05T08:00:00Z</DataWytworzeniaFa></Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>7010001453"
                       "</NIP><Nazwa>Meblex sp. z o.o.</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>ul. Długa 5</AdresL1>"
                       "<AdresL2>00-950 Warszawa</AdresL2></Adres></Podmiot1><Podmiot2><DaneIdentyfikacyjne><NIP>5260250995</NIP><Nazwa>"
                       "Firma testowa</Nazwa></DaneIdentyfikacyjne></Podmiot2><Fa><KodWaluty>PLN</KodWaluty><P_1>2024-03-05</P_1><P_2>") +
           numer + "</P_2>" + tresc + "</Fa></Faktura>";
  };
  auto adnotacje = [](const char* zwolnienie) {
    return std::string("<Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</P_18A><Zwolnienie>") + zwolnienie +
           "</Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN>"
           "</PMarzy></Adnotacje>";
  };
  auto wiersz = [](const char* p12, const char* netto, bool przed) {
    return std::string("<FaWiersz><NrWierszaFa>1</NrWierszaFa><P_7>Pozycja</P_7><P_11>") + netto + "</P_11><P_12>" + p12 + "</P_12>" +
           (przed ? "<StanPrzed>1</StanPrzed>" : "") + "</FaWiersz>";
  };
  const auto korekta = f_ / "korekta.xml", zaplacona = f_ / "zaplacona.xml";
  std::ofstream(korekta, std::ios::binary) << faktura(
      "KFV 1/03/2024", "<P_13_1>-100.00</P_13_1><P_14_1>-23.00</P_14_1><P_13_7>0.00</P_13_7><P_15>-123.00</P_15>" +
                           adnotacje("<P_19>1</P_19><P_19A>art. 43 ust. 1 pkt 29 lit. a ustawy o VAT</P_19A>") +
                           "<RodzajFaktury>KOR</RodzajFaktury><PrzyczynaKorekty>Rabat</PrzyczynaKorekty><TypKorekty>2</TypKorekty>"
                           "<DaneFaKorygowanej><DataWystFaKorygowanej>2024-03-01</DataWystFaKorygowanej><NrFaKorygowanej>FV 1/03/2024"
                           "</NrFaKorygowanej><NrKSeFN>1</NrKSeFN></DaneFaKorygowanej>" +
                           wiersz("23", "500.00", true) + wiersz("zw", "300.00", true) + wiersz("23", "400.00", false) +
                           wiersz("zw", "300.00", false));
  std::ofstream(zaplacona, std::ios::binary) << faktura(
      "FV 8/03/2024", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>" + adnotacje("<P_19N>1</P_19N>") +
                          "<RodzajFaktury>VAT</RodzajFaktury>" + wiersz("23", "100.00", false) +
                          "<Platnosc><Zaplacono>1</Zaplacono><DataZaplaty>2024-03-05</DataZaplaty><FormaPlatnosci>6</FormaPlatnosci></Platnosc>");
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"import", "plik", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", korekta.string(), zaplacona.string()});
  ASSERT_EQ(w.kod, 0) << w.err;
  // The purchases' account, as the user picks it on the list.
  for (const char* n : {"KFV 1/03/2024", "FV 8/03/2024"}) ustaw(n, {{"KONTO", "401"}});
  ZamknijWszystkieDane();
  w = wsparcie::uruchom({"import", "wprowadz", "--katalog", katalog, "--rok", "2024", "--miesiac", "3", "--wszystkie"});
  EXPECT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out, "Wprowadzono dokumentów: 2. Dokumentów do importu: 0.\n");
  ZamknijWszystkieDane();
  EXPECT_EQ(numery("DZIENNIK"), "FV 8/03/2024,KFV 1/03/2024");
  const std::vector<std::pair<const char*, const char*>> kwoty = {{"NETTO22", "-100.00"}, {"VAT22", "-23.00"}, {"NETTOZWOL", "0.00"}};
  for (const auto& [p, k] : kwoty) EXPECT_EQ(pole("DZIENNIK", "KFV 1/03/2024", p).liczbaLub(Liczba(1)), L(k)) << p;
  EXPECT_EQ(pole("DZIENNIK", "FV 8/03/2024", "WARTOSC_Z").liczbaLub(Liczba(0)), L("123.00"));
}

NA_TRZECH_MAGAZYNACH(WprowadzanieImportu);
}  // namespace
