// The sales register: its editor's year rule, the list's filter and
// printout, and posting the entries shown once, through the entry editor.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/EwidencjaSprzedazy.h"
#include "platform/Druki.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/runtime/Bledy.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {

using wsparcie::L;
using wsparcie::D;

// Drives the sales register window over rows of ESPRZED, typed through its editor or written
// straight to the table. A test opens the window with otworz, narrows it with aktualizujFiltr, and
// lets ksieguj gather the shown, not yet posted rows into one document. Confirming that document
// saves it and marks the rows in ZAKS; cancelling it leaves them free. The fixture supplies the
// contractor and account that posting needs, and dialogi_ holds the answers and messages.
class Sprzedaz : public FirmaTestowa {
 protected:
  void SetUp() override {
    // The base class prepares the company first, because the records below are saved into its
    // tables.
    FirmaTestowa::SetUp();
    // Print jobs go to druki_, where a test can read their form and rows. The service is global,
    // so TearDown takes it out again.
    Druki::ustawSerwis(druki_);
    Kontrahent k;
    k.nazwaSkr = "SPRZEDAZ";
    k.nazwaPel = "Sprzedaż detaliczna";
    KartotekaKlientow::zapisz(k);
    // Posting takes its contractor from this entry, which is why the documents below carry
    // SPRZEDAZ.
    KartotekaKontrahentowSpecjalnych::ustaw("Księgowanie sprzedaży", "SPRZEDAZ");
    KontoKsiegowe z;
    z.konto = "700";
    z.nazwa = "Sprzedaż towarów";
    z.ksiega = 7;
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    // Status 1 is an open window. A test may have destroyed its window already, so only an open
    // one is destroyed, and before the base class tears the company down.
    if (lista_ && lista_->status() == 1) lista_->destroy();
    Druki::ustawSerwis(nullptr);
    FirmaTestowa::TearDown();
  }
  // Writes the row directly, past the editor's checks, and returns its identifier, which a test
  // can use to lock or mark that record. With zaks true the row counts as posted from the start.
  int64_t sprzedaz(const char* data, const char* nu, const char* u, const char* uwagi = "", bool zaks = false) {
    return wpis("ESPRZED", {{"DATA", Wartosc(D(data))}, {"KWOTA_NU", Wartosc(L(nu))}, {"KWOTA_U", Wartosc(L(u))}, {"UWAGI", Wartosc(uwagi)},
                            {"ZAKS", Wartosc(zaks)}});
  }
  // The reference points into lista_, so it is good only until the next call replaces the window.
  EwidencjaSprzedazy& otworz() {
    lista_ = std::make_shared<EwidencjaSprzedazy>();
    EXPECT_TRUE(lista_->init());
    return *lista_;
  }
  // Rereads the list and walks it by position from 1, so the dates come in the window's own order.
  // It moves the current row, so a test that needs a certain row must select it afterwards.
  std::vector<std::string> widoczne() {
    std::vector<std::string> w;
    auto& z = *lista_->WorkSpace;
    z.odswiez();
    for (long i = 1; i <= z.ileWierszy(); ++i)
      if (z.idzDoPozycji(i)) w.push_back(z.wartoscPola("DATA").dataLub().dtoc());
    return w;
  }
  // Counts over the whole table, whatever the window's filter shows.
  long zaksiegowanych() { return ile("FROM ESPRZED WHERE ZAKS={1}", {Wartosc(true)}); }
  // The flags switch on the filter's conditions by position: first the start date, then the end
  // date, third the undocumented revenue, fifth the month.
  Tablica zazn(std::initializer_list<bool> z) {
    Tablica t;
    for (bool b : z) t.emplace_back(b);
    return t;
  }
  std::shared_ptr<RejestrDrukow> druki_ = std::make_shared<RejestrDrukow>();
  DialogiSkryptowe dialogi_;
  std::shared_ptr<EwidencjaSprzedazy> lista_;
};

TEST_P(Sprzedaz, EdytorPrzyjmujeTylkoRokKsiegowy) {
  auto& p = otworz();
  SterownikOkien s;
  p.nowy("Wprowadzanie nowej sprzedaży");
  auto& e = *p.oknoEdycji;
  // The last day before the year 2024; 01.01.2024, typed later, is the first day accepted.
  s.wpisz(*e.Pole(EdycjaSprzedazy::DataSprzedazy), "31.12.2023");
  s.wpisz(*e.Pole(EdycjaSprzedazy::KwotaPrzychoduNieudokumentowanego), "120");
  EXPECT_FALSE(e.Ok());
  EXPECT_EQ(dialogi_.ostatni(), "Sprzedaż można wprowadzić jedynie w obecnym roku księgowym");
  EXPECT_EQ(ile("FROM ESPRZED"), 0);
  // The refused window stays open with its amount, so 120 is not typed again before the second
  // attempt.
  s.wpisz(*e.Pole(EdycjaSprzedazy::DataSprzedazy), "01.01.2024");
  s.wpisz(*e.Pole(EdycjaSprzedazy::Uwagi), "Targ");
  ASSERT_TRUE(e.Ok());
  EXPECT_EQ(ile("FROM ESPRZED WHERE DATA={1} AND KWOTA_NU={2} AND UWAGI={3} AND NR_EWID={4}",
                {Wartosc(D("01.01.2024")), Wartosc(L("120")), Wartosc("Targ"), Wartosc(0)}),
            1);
  // A remark cut to its beginning is a change; a refused lock keeps the window open.
  p.WorkSpace->odswiez();
  SterownikOkien().wiersz(*p.Przegladarka_, 1);
  p.Edytuj("Edycja wprowadzonej sprzedaży");
  auto& f = *p.oknoEdycji;
  s.wpisz(*f.Pole(EdycjaSprzedazy::Uwagi), "Tar");
  // "Tar" is the beginning of "Targ", so a comparison that stops at the shorter text would see no
  // change and lose the edit.
  EXPECT_TRUE(f.SaZmiany());
  {
    // The other workstation's lock lasts to the end of this block, so saving has to fail inside
    // it.
    auto inne = InneStanowisko::blokadaTabeli("ESPRZED");
    EXPECT_FALSE(f.Ok());
  }
  EXPECT_EQ(dialogi_.ostatni(), "Nie można zapisać wpisu ewidencji sprzedaży – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  EXPECT_EQ(f.status(), 1);
}

TEST_P(Sprzedaz, FiltrIDrukPokazanych) {
  sprzedaz("05.02.2024", "10", "0");
  sprzedaz("05.03.2024", "0", "200");
  sprzedaz("20.03.2024", "30", "40");
  auto& p = otworz();
  EXPECT_EQ(widoczne(), (std::vector<std::string>{"05.02.2024", "05.03.2024", "20.03.2024"}));
  // Only the fifth flag is set, with the value 3, so the February row drops out and both March
  // rows stay.
  p.aktualizujFiltr(Wartosc(zazn({false, false, false, false, true})), Wartosc(Tablica{{}, {}, {}, {}, Wartosc(3)}));
  EXPECT_EQ(widoczne(), (std::vector<std::string>{"05.03.2024", "20.03.2024"}));
  // Undocumented revenue "= 0".
  p.aktualizujFiltr(Wartosc(zazn({false, false, true, false, false})), Wartosc(Tablica{{}, {}, Wartosc(L("0")), {}, {}}),
                    Wartosc::tablica({Wartosc("="), Wartosc("<")}));
  EXPECT_EQ(widoczne(), (std::vector<std::string>{"05.03.2024"}));
  // An operator that is not a plain comparison is refused with an exception. The printout below
  // still has one row, so the filter set before it stays in force.
  EXPECT_THROW(p.aktualizujFiltr({}, {}, Wartosc::tablica({Wartosc("<>1 OR 1="), Wartosc("<")})), BladUzytkownika);
  p.drukuj();
  ASSERT_EQ(druki_->zadania.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].formularz, "DrukujEwidencjeSprzedazy");
  EXPECT_EQ(druki_->zadania[0].dane[0].tekstLub(""), "Ewidencja sprzedaży");
  ASSERT_EQ(druki_->zadania[0].wiersze.size(), 1u);
  EXPECT_EQ(druki_->zadania[0].wiersze[0].at("KWOTA_U").liczbaLub(Liczba(0)), L("200"));
}

struct Opis {
  // Both dates are filled in every row, even where their flag is off. The third row has a start
  // date but an unset first flag, so its description must say only "do 20.03.2024".
  std::initializer_list<bool> zaznacznik;
  const char* od;
  const char* doDnia;
  const char* opis;
};
const Opis kOpisy[] = {
    {{true, true, false, false, false}, "05.03.2024", "05.03.2024", "Sprzedaż z dnia 05.03.2024"},
    {{true, true, false, false, false}, "01.03.2024", "20.03.2024", "Sprzedaż od 01.03.2024 do 20.03.2024"},
    {{false, true, false, false, false}, "01.03.2024", "20.03.2024", "Sprzedaż do 20.03.2024"},
    {{false, false, false, false, true}, "01.03.2024", "20.03.2024", "Sprzedaż za miesiąc marzec"},
};

TEST_P(Sprzedaz, KsiegowanieRazDokumentemZOpisemFiltru) {
  for (const auto& o : kOpisy) {
    SCOPED_TRACE(o.opis);
    sprzedaz("05.03.2024", "10.10", "20.20");
    auto& p = otworz();
    p.aktualizujFiltr(Wartosc(zazn(o.zaznacznik)), Wartosc(Tablica{Wartosc(D(o.od)), Wartosc(D(o.doDnia)), {}, {}, Wartosc(3)}));
    auto e = p.ksieguj();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->opis(), o.opis);
    // The document's total joins both amounts of the row: 10.10 + 20.20 = 30.30.
    EXPECT_EQ(e->razem(), L("30.30"));
    EXPECT_EQ(e->kontrahent(), "SPRZEDAZ");
    // Cancelling, closing the window and emptying the table give the next description a single row
    // again; a leftover one would double the total to 60.60.
    e->anuluj();
    lista_->destroy();
    KontekstZbioru k;
    XQLDELETE("FROM ESPRZED", {});
  }
}

TEST_P(Sprzedaz, WpisZaksiegowanyNieJestKsiegowanyPonownie) {
  sprzedaz("05.03.2024", "100", "200");
  // A negative entry lowers the total: 100 + 200 - 50 = 250. The 999 of the next row stays out
  // because it is already marked.
  sprzedaz("06.03.2024", "-50", "0");
  sprzedaz("07.03.2024", "999", "0", "", true);  // posted before
  auto& p = otworz();
  auto e = p.ksieguj();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->razem(), L("250"));
  // One open posting at a time.
  EXPECT_FALSE(p.ksieguj());
  EXPECT_EQ(dialogi_.ostatni(), "Sprzedaż jest już księgowana w otwartym oknie. Zapisz lub anuluj tamten dokument.");
  e->ustawKonto(Wartosc("700"));
  e->ZmianaKonta();
  e->ustawNumerDokumentu("SP/03");
  // Answers are queued before the action that asks, so this one must precede Ok.
  dialogi_.odpowiedz(false);  // not posted at once: among the entered documents
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  // Two rows marked by this document and the one that was marked beforehand.
  EXPECT_EQ(zaksiegowanych(), 3);
  // The sum of both tables shows that exactly one document was made, in whichever of them it was
  // put.
  EXPECT_EQ(ile("FROM DZIENNIK") + ile("FROM WPISY"), 1);
  EXPECT_FALSE(p.ksieguj());
  EXPECT_EQ(dialogi_.ostatni(), "Pokazane wpisy ewidencji sprzedaży zostały już zaksięgowane.");
  // A later entry is posted alone.
  const int64_t nowy = sprzedaz("08.03.2024", "5", "0");
  // Rereads the list, so that the row written straight to the table is among those shown.
  p.filtruj();
  e = p.ksieguj();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->razem(), L("5"));
  // Cancelled, so the new entry is still unmarked for the locking check that follows.
  e->anuluj();
  // Marking refused: the entry stays unmarked, and the user is told.
  UstawOpcjeCzasuOczekiwania("0.05");
  {
    auto inne = InneStanowisko::blokadaRekordu("ESPRZED", nowy);
    // Called directly with the locked record's identifier, as the step that follows a saved
    // document. Its failure cannot undo that document, hence the message warning against posting
    // again.
    EXPECT_FALSE(EwidencjaSprzedazy::oznaczZaksiegowane({nowy}));
  }
  EXPECT_EQ(dialogi_.ostatni(),
            "Dokument zapisano, ale wpisów ewidencji sprzedaży nie oznaczono jako zaksięgowanych – wpis jest używany na innym "
            "stanowisku. Nie księguj tych wpisów ponownie.");
  EXPECT_EQ(zaksiegowanych(), 3);
}

// A posted entry is treated as a document of the book is: while the
// document that posted it is in the book, it is neither changed nor deleted
// (the user is told which document to remove first); once that document is
// gone, the posting is taken back when the user agrees, and the entry may be
// posted again.
TEST_P(Sprzedaz, WpisZaksiegowanyZmieniaSieDopieroPoUsunieciuDokumentu) {
  sprzedaz("05.03.2024", "100", "200", "Kasa");
  sprzedaz("06.03.2024", "50", "0");
  auto& p = otworz();
  auto e = p.ksieguj();
  ASSERT_TRUE(e);
  e->ustawKonto(Wartosc("700"));
  e->ZmianaKonta();
  e->ustawNumerDokumentu("SP/03");
  dialogi_.odpowiedz(false);  // not posted at once: among the entered documents
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  // The document's identifier is kept so that exactly this document can be deleted later.
  const std::string uid = e->cUID;
  p.filtruj();
  ASSERT_TRUE(p.WorkSpace->idzDoPozycji(1));
  const std::string wpis = "wpisu ewidencji sprzedaży z dnia " + D("05.03.2024").dtoc();

  // With the earlier texts cleared, the full list of dialogs is compared: one refusal and no
  // question.
  dialogi_.wyczysc();
  p.edytuj();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie można zmienić " + wpis +
                                                        " – jest zaksięgowany dokumentem SP/03. Aby go zmienić, usuń najpierw ten "
                                                        "dokument z księgi."});
  EXPECT_FALSE(p.oknoEdycji);
  dialogi_.wyczysc();
  p.usun();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Nie można usunąć " + wpis +
                                                        " – jest zaksięgowany dokumentem SP/03. Aby go usunąć, usuń najpierw ten "
                                                        "dokument z księgi."});
  EXPECT_EQ(ile("FROM ESPRZED"), 2);

  // The document deleted from the book: "no" keeps the entry posted, "yes" takes the posting back.
  {
    KontekstZbioru k;
    // The document was left among the entered ones, so it is removed from WPISY.
    XQLDELETE("FROM WPISY WHERE UID={1}", {Wartosc(uid)});
  }
  const std::string pytanie = "W księdze nie ma dokumentu, którym zaksięgowano " + wpis + ". Czy chcesz cofnąć zaksięgowanie tego wpisu?";
  dialogi_.wyczysc();
  dialogi_.odpowiedz(false);
  p.usun();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{pytanie});
  // Both rows keep their mark although their document is gone: without consent nothing is taken
  // back.
  EXPECT_EQ(zaksiegowanych(), 2);
  dialogi_.wyczysc();
  // Two answers in order: the first takes the posting back, the second confirms the deletion.
  dialogi_.odpowiedz(true).odpowiedz(true);
  p.usun();
  EXPECT_EQ(dialogi_.teksty(), (std::vector<std::string>{pytanie, "Czy jesteś pewien, że chcesz usunąć zaznaczony wpis?"}));
  EXPECT_EQ(ile("FROM ESPRZED"), 1);
  // The other entry of that document is posted anew.
  p.filtruj();
  e = p.ksieguj();
  ASSERT_TRUE(e);
  // One document had posted both entries, so the 50 of 06.03.2024 can be posted again although the
  // user dealt only with the entry of 05.03.2024.
  EXPECT_EQ(e->razem(), L("50"));
  e->anuluj();
}

// Supplies the parameter for the TEST_P tests above; without an instantiation GoogleTest would run
// none of them.
NA_TRZECH_MAGAZYNACH(Sprzedaz);

}  // namespace
