// The entered documents' list while another workstation adds, posts and
// deletes documents: coming back to the list (or its refresh key) shows
// them, and an action on a row gone meanwhile says what became of it; on
// every storage, the other workstation another connection or process.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/rdzen/Plan.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"

namespace {
using wsparcie::L;

class ListaNaDwochStanowiskach : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
    for (const char* numer : {"FZ 7/03", "FZ 8/03"}) dokument(numer);
  }
  void TearDown() override {
    if (p_ && p_->status() == 1) p_->destroy();
    Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
    FirmaTestowa::TearDown();
  }
  void dokument(const char* numer) {
    wpis("WPISY", {{"UID", std::string("U-") + numer}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "MEBLEX"}, {"DATA", Data(2024, 3, 8)},
                   {"MIES_KS", 3}, {"DZIEN", 8}, {"KONTO", "401"}, {"OPIS", "Towar"}, {"BRUTTO", L("123.00")}});
  }
  PlanWpisow& otworz() {
    p_ = std::dynamic_pointer_cast<PlanWpisow>(KlasaONazwie("PlanWpisow").nowy());
    EXPECT_TRUE(p_);
    return *p_;
  }
  // The documents the list shows, in its order.
  std::vector<std::string> numery() {
    auto& b = *p_->Przegladarka_;
    std::vector<std::string> w;
    for (int k = 1; k <= b.colCount(); ++k)
      if (b.getColumn(k)->tytul == "Numer\rdokumentu")
        for (long n = 1; n <= b.ileWierszy(); ++n) w.push_back(AllTrim(b.komorka(n, k).tekstLub("")));
    return w;
  }
  long wiersz(const std::string& numer) {
    auto n = numery();
    for (size_t i = 0; i < n.size(); ++i)
      if (n[i] == numer) return static_cast<long>(i) + 1;
    ADD_FAILURE() << "brak wiersza " << numer;
    return 0;
  }
  // Another workstation's change of the entered documents, the stamp moved as a save moves it.
  static void naInnymStanowisku(std::function<void()> krok) {
    InneStanowisko::wykonaj([krok] {
      krok();
      FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    });
  }
  // Posting in another process: the document moves into the journal.
  static void zaksiegujWInnymProcesie(const std::string& numer) {
    StanowiskoWProcesie inny([numer](const StanowiskoWProcesie::Zatrzymaj&) {
      OTWORZZBIOR("WPISY");
      UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc(numer)});
      DbGoTop();
      TransakcjaDanych t;
      if (Eof() || !FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK")) throw BladWykonania("nie zaksięgowano " + numer);
      t.zatwierdz();
      FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    });
    ASSERT_EQ(inny.czekaj(), 0);
  }

  std::shared_ptr<PlanWpisow> p_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

// B's new document shows in A's list when A comes back to it; a document A
// posted elsewhere leaves B's at its refresh key, which its help names.
TEST_P(ListaNaDwochStanowiskach, PowrotIKlawiszOdswiezaniaPokazujaZmiany) {
  auto& p = otworz();
  ASSERT_EQ(numery(), (std::vector<std::string>{"FZ 7/03", "FZ 8/03"}));
  naInnymStanowisku([] {
    OTWORZZBIOR("WPISY");
    if (!RECAPPEND()) throw BladWykonania("nie dopisano");
    for (auto& [n, w] : std::initializer_list<std::pair<const char*, Wartosc>>{
             {"UID", Wartosc("U-FZ 9/03")}, {"NUMER_DOK", Wartosc("FZ 9/03")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
             {"DATA", Wartosc(Data(2024, 3, 9))}, {"MIES_KS", Wartosc(3)}, {"DZIEN", Wartosc(9)}, {"KONTO", Wartosc("401")}})
      FieldPut(n, w);
    RECUNLOCK();
    DbCommit();
  });
  s_.powrot(p);
  EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 7/03", "FZ 8/03", "FZ 9/03"}));

  zaksiegujWInnymProcesie("FZ 7/03");
  EXPECT_EQ(p.skrotOdswiezania, klawisz::CtrlR);
  s_.klawisz(*p.Przegladarka_, klawisz::CtrlR);
  EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 8/03", "FZ 9/03"}));
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
}

// The row stood on was posted (or deleted) elsewhere: editing, deleting or
// posting it says what happened, opens and changes nothing, and the list
// no longer shows it.
TEST_P(ListaNaDwochStanowiskach, DzialanieNaWierszuKtoregoJuzNieMa) {
  struct Przypadek {
    const char* przycisk;
    bool ksiegowany;  // else deleted
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {"Edytuj", true, "Dokument FZ 8/03 został zaksięgowany na innym stanowisku. Lista została odświeżona."},
      {"Usuń", true, "Dokument FZ 8/03 został zaksięgowany na innym stanowisku. Lista została odświeżona."},
      {"Edytuj", false, "Dokument FZ 8/03 został usunięty na innym stanowisku. Lista została odświeżona."},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(std::string(c.przycisk) + (c.ksiegowany ? " po księgowaniu" : " po usunięciu"));
    if (ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 8/03")}) == 0) {
      InneStanowisko::wykonaj([] {
        OTWORZZBIOR("DZIENNIK");
        UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 8/03")});
        DbGoTop();
        TransakcjaDanych t;
        if (Eof() || !FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY")) throw BladWykonania("nie odksięgowano FZ 8/03");
        t.zatwierdz();
      });
    }
    dialogi_.wyczysc();
    auto& p = otworz();
    s_.wiersz(*p.Przegladarka_, wiersz("FZ 8/03"));
    if (c.ksiegowany) {
      zaksiegujWInnymProcesie("FZ 8/03");
    } else {
      naInnymStanowisku([] {
        OTWORZZBIOR("WPISY");
        UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 8/03")});
        DbGoTop();
        if (Eof() || !FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY")) throw BladWykonania("nie usunięto FZ 8/03");
      });
    }
    s_.nacisnij(s_.znajdz(p, c.przycisk));
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    EXPECT_FALSE(p.oknoEdycji && p.oknoEdycji->status() == 1);
    EXPECT_EQ(numery(), std::vector<std::string>{"FZ 7/03"});
    EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 8/03")}), c.ksiegowany ? 1 : 0);
    p.destroy();
    if (!c.ksiegowany) dokument("FZ 8/03");
  }
}

// The list stands on one row; another process posts the other, and the user
// goes to it (Ctrl+Home) and posts it, edits or deletes it: each says
// what became of the document, as read before it went, on every storage;
// nothing is posted twice and no storage error reaches the user.
TEST_P(ListaNaDwochStanowiskach, WierszZaksiegowanyGdyListaStalaNaInnym) {
  struct Przypadek {
    const char* przycisk;
    const char* wybor;  // in the posting window
  } przypadki[] = {{"Księguj", "Wybrany dokument"}, {"Edytuj", nullptr}, {"Usuń", nullptr}};
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.przycisk);
    if (ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 7/03")}) == 0) {
      InneStanowisko::wykonaj([] {
        OTWORZZBIOR("DZIENNIK");
        UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 7/03")});
        DbGoTop();
        TransakcjaDanych t;
        if (Eof() || !FunkcjeKsiegowe::moveRecord("DZIENNIK", "WPISY")) throw BladWykonania("nie odksięgowano FZ 7/03");
        t.zatwierdz();
      });
    }
    dialogi_.wyczysc();
    auto& p = otworz();
    auto& b = *p.Przegladarka_;
    const long zaksiegowany = wiersz("FZ 7/03");
    s_.wiersz(b, wiersz("FZ 8/03"));
    zaksiegujWInnymProcesie("FZ 7/03");
    s_.wiersz(b, zaksiegowany);
    s_.nacisnij(s_.znajdz(p, c.przycisk));
    if (c.wybor) {
      ASSERT_TRUE(p.oknoKsiegowania);
      s_.nacisnij(s_.znajdz(*p.oknoKsiegowania, c.wybor));
    }
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Dokument FZ 7/03 został zaksięgowany na innym stanowisku. Lista została odświeżona."});
    EXPECT_FALSE(p.oknoEdycji && p.oknoEdycji->status() == 1);
    EXPECT_EQ(numery(), std::vector<std::string>{"FZ 8/03"});
    EXPECT_EQ(ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 7/03")}), 1);
    p.destroy();
  }
}

// The journal's row was un-posted or deleted on another workstation: its
// "Edytuj" says what became of the document before asking anything about
// editing a posted one, opens nothing, and the list no longer shows it.
TEST_P(ListaNaDwochStanowiskach, DziennikMowiCoSieStaloZanimZapyta) {
  struct Przypadek {
    bool odksiegowany;  // else deleted
    const char* komunikat;
  };
  const Przypadek przypadki[] = {{true, "Dokument FZ 8/03 został odksięgowany na innym stanowisku. Lista została odświeżona."},
                                 {false, "Dokument FZ 8/03 został usunięty na innym stanowisku. Lista została odświeżona."}};
  auto przenies = [](const char* z, const char* doTabeli) {
    OTWORZZBIOR(z);
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 8/03")});
    DbGoTop();
    TransakcjaDanych t;
    if (Eof() || !FunkcjeKsiegowe::moveRecord(z, doTabeli)) throw BladWykonania("nie przeniesiono FZ 8/03");
    t.zatwierdz();
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.odksiegowany ? "odksięgowany" : "usunięty");
    if (ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 8/03")}) == 0 && ile("FROM DZIENNIK WHERE NUMER_DOK={1}", {Wartosc("FZ 8/03")}) == 0)
      dokument("FZ 8/03");
    if (ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc("FZ 8/03")}) == 1) InneStanowisko::wykonaj([&] { przenies("WPISY", "DZIENNIK"); });
    auto d = std::dynamic_pointer_cast<Plan>(KlasaONazwie("PlanDziennika").nowy());
    ASSERT_TRUE(d);
    auto& b = *d->Przegladarka_;
    auto wiersz = [&b] {
      for (long n = 1; n <= b.ileWierszy(); ++n)
        for (int k = 1; k <= b.colCount(); ++k)
          if (AllTrim(b.komorka(n, k).tekstLub("")) == "FZ 8/03") return n;
      return 0L;
    };
    ASSERT_GT(wiersz(), 0);
    s_.wiersz(b, wiersz());
    if (c.odksiegowany) {
      naInnymStanowisku([&] { przenies("DZIENNIK", "WPISY"); });
    } else {
      naInnymStanowisku([] {
        OTWORZZBIOR("DZIENNIK");
        UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ 8/03")});
        DbGoTop();
        if (Eof() || !FunkcjeKsiegowe::usunDokumentKsiegowy("DZIENNIK")) throw BladWykonania("nie usunięto FZ 8/03");
      });
    }
    const size_t okien = Okno::otwarte().size();
    dialogi_.wyczysc();
    s_.nacisnij(s_.znajdz(*d, "Edytuj"));
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{c.komunikat});
    EXPECT_EQ(Okno::otwarte().size(), okien);
    EXPECT_EQ(wiersz(), 0);
    d->destroy();
  }
}

// Another connection holds the entered documents' table whole (as a schema
// change does) longer than this workstation waits: an action on a row says
// the storage is busy, never that the document was deleted, and an open
// editor's save keeps the window and the user's change, which a save after
// the table is given back writes. Only the server holds a table against reading.
TEST_P(ListaNaDwochStanowiskach, TabelaTrzymanaGdzieIndziejToNieUsuniecie) {
  if (GetParam() != RodzajDanych::PostgreSQL) GTEST_SKIP() << "Tylko serwer trzyma tabelę także przed odczytem.";
  // The server's wait is set when the company's connection opens.
  UstawOpcjeCzasuOczekiwania("0.2");
  ZamknijWszystkieDane();
  auto& p = otworz();
  s_.wiersz(*p.Przegladarka_, wiersz("FZ 8/03"));
  s_.nacisnij(s_.znajdz(p, "Edytuj"));
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoEdycji);
  ASSERT_TRUE(e);
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Towar i transport"));
  auto inna = OtworzPostgreSQL(pg_->polaczenie());
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  dialogi_.wyczysc();
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Dokument FZ 8/03 jest teraz używany na innym stanowisku (baza danych jest zajęta), "
                                                        "więc zmian z tego okna jeszcze nie zapisano. Okno zostaje otwarte ze zmianami – "
                                                        "zapisz je ponownie za chwilę."});
  EXPECT_EQ(e->status(), 1);
  EXPECT_EQ(AllTrim(e->opis()), "Towar i transport");
  inna->wykonaj("ROLLBACK");
  e->anuluj();
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  dialogi_.wyczysc();
  s_.nacisnij(s_.znajdz(p, "Edytuj"));
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{KomunikatZajetegoWiersza()});
  EXPECT_FALSE(p.oknoEdycji && p.oknoEdycji->status() == 1);
  inna->wykonaj("ROLLBACK");
  EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 7/03", "FZ 8/03"}));
  s_.nacisnij(s_.znajdz(p, "Edytuj"));
  e = std::dynamic_pointer_cast<EdycjaWpisu>(p.oknoEdycji);
  ASSERT_TRUE(e && e->status() == 1);
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Towar i transport"));
  dialogi_.wyczysc();
  EXPECT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM WPISY WHERE OPIS={1}", {Wartosc("Towar i transport")}), 1);
}

// The list read anew (Ctrl+R) while another workstation holds its table
// longer than the wait: one wait, then the busy message; the list reads
// nothing more, so that a paint never waits again, until the user asks for
// it again, and then shows its rows as they are.
TEST_P(ListaNaDwochStanowiskach, OdswiezenieListyTabeliTrzymanejGdzieIndziej) {
  if (GetParam() != RodzajDanych::PostgreSQL) GTEST_SKIP() << "Tylko serwer trzyma tabelę także przed odczytem.";
  UstawOpcjeCzasuOczekiwania("0.2");
  ZamknijWszystkieDane();
  auto& p = otworz();
  ASSERT_EQ(numery(), (std::vector<std::string>{"FZ 7/03", "FZ 8/03"}));
  auto inna = OtworzPostgreSQL(pg_->polaczenie());
  inna->wykonaj("BEGIN");
  inna->wykonaj("LOCK TABLE WPISY IN ACCESS EXCLUSIVE MODE");
  dialogi_.wyczysc();
  s_.klawisz(*p.Przegladarka_, klawisz::CtrlR);
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{KomunikatZajetejListy()});
  EXPECT_TRUE(p.Przegladarka_->wstrzymana());
  // Painted meanwhile: nothing is read, nothing waited for, nothing said again.
  const OdczytyObszarow przed = OdczytyDanych();
  EXPECT_EQ(numery(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(p.Przegladarka_->suma(1), Liczba(0));
  EXPECT_TRUE(p.Przegladarka_->sumyPrzerwane());
  EXPECT_EQ(OdczytyDanych().wiersze, przed.wiersze);
  EXPECT_EQ(OdczytyDanych().zapytania, przed.zapytania);
  EXPECT_EQ(dialogi_.teksty().size(), 1u);
  inna->wykonaj("ROLLBACK");
  dialogi_.wyczysc();
  s_.klawisz(*p.Przegladarka_, klawisz::CtrlR);
  EXPECT_FALSE(p.Przegladarka_->wstrzymana());
  EXPECT_EQ(numery(), (std::vector<std::string>{"FZ 7/03", "FZ 8/03"}));
  EXPECT_TRUE(dialogi_.teksty().empty()) << dialogi_.ostatni();
}

NA_TRZECH_MAGAZYNACH(ListaNaDwochStanowiskach);
}  // namespace
