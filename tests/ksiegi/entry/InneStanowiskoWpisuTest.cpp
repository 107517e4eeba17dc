// Two workstations on one document: a save never undoes what the other
// wrote since the editor was filled, and a document the other posted or
// deleted meanwhile is said to be so, on every storage. The other
// workstation is another connection (a thread) or another process.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/Okres.h"
#include "platform/Kartoteki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::L;

const char* const kPytanieOZmianie =
    "Dokument FZ/1/11 został zmieniony na innym stanowisku, gdy był otwarty w tym oknie. Zapisanie zmian z tego okna cofnęłoby "
    "tamte, dlatego nie zostały zapisane.\r\n\r\nCzy wczytać zapisane dane ponownie? Zmiany wprowadzone w tym oknie trzeba będzie "
    "wtedy wprowadzić jeszcze raz.";
const char* const kZaksiegowany =
    "Dokument FZ/1/11 został zaksięgowany na innym stanowisku, więc zmian z tego okna nie zapisano. Zaksięgowany dokument jest w "
    "ewidencji dokumentów zaksięgowanych.";

class InneStanowiskoWpisu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    k.nazwaPel = "Meblex sp. z o.o.";
    k.nip = "7010001453";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "500";
    z.nazwa = "Konto 500";
    PlanKont::zapisz(z);
    id_ = wpis("WPISY", {{"UID", Wartosc("U-11")}, {"NUMER_DOK", Wartosc("FZ/1/11")}, {"NAZWA_SKR", Wartosc("MEBLEX")},
                         {"KONTO", Wartosc("500")}, {"DATA", Wartosc(Data(2024, 3, 5))}, {"DZIEN", Wartosc(5)}, {"MIES_KS", Wartosc(3)},
                         {"OPIS", Wartosc("Zakup mebli")}, {"BRUTTO", Wartosc(L("600"))}});
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }

  // The editor over the document, as the entered documents' list opens it.
  std::shared_ptr<EdycjaWpisu> edytor() {
    auto obszar = ZrodloObszaru::otworz("WPISY");
    long rekord = 0;
    {
      KontekstZbioru k;
      obszar->wybierz();
      for (DbGoTop(); !Eof(); DbSkip())
        if (IdRekordu() == id_) rekord = RecNo();
    }
    auto e = std::make_shared<EdycjaWpisu>();
    e->init("Edycja wprowadzanego dokumentu", obszar, rekord);
    okna_.push_back(e);
    return e;
  }
  // A field of the document as stored, from `tabela` (a text without its padding).
  Wartosc zapisane(const char* tabela, const char* pole) {
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ/1/11")});
    DbGoTop();
    Wartosc w = Eof() ? Wartosc() : FieldGet(pole);
    ZamknijZbior();
    return w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w;
  }
  // Another workstation writes fields of the document: another connection,
  // or another process.
  static void zmienNaInnymStanowisku(std::vector<std::pair<const char*, Wartosc>> pola, bool wProcesie = false) {
    auto krok = [pola] {
      OTWORZZBIOR("WPISY");
      UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ/1/11")});
      DbGoTop();
      if (Eof() || !RECLOCK()) throw BladWykonania("nie zmieniono FZ/1/11");
      for (const auto& [n, w] : pola) FieldPut(n, w);
      RECUNLOCK();
      DbCommit();
      FunkcjeKsiegowe::zmianaWDokumentachKsiegowych("WPISY");
    };
    if (!wProcesie) return InneStanowisko::wykonaj(krok);
    StanowiskoWProcesie inny([krok](const StanowiskoWProcesie::Zatrzymaj&) { krok(); });
    ASSERT_EQ(inny.czekaj(), 0);
  }
  // Posting moves the document into the journal in one transaction, by its UID.
  static void zaksieguj() {
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ/1/11")});
    DbGoTop();
    TransakcjaDanych t;
    if (Eof() || !FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK")) throw BladWykonania("nie zaksięgowano FZ/1/11");
    t.zatwierdz();
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  }

  int64_t id_ = 0;
  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
};

// A writes remarks, B (whose editor was already open) changes only the
// description: B's save is refused and offered to be read again, and once
// read again it keeps both changes. The same for an amount another process
// raised.
TEST_P(InneStanowiskoWpisu, ZapisNieCofaZmianyZInnegoStanowiska) {
  struct Przypadek {
    const char* pole;
    Wartosc wartosc;
    bool wProcesie;
  };
  for (const auto& p : {Przypadek{"UWAGI", Wartosc("Uwaga A"), false}, Przypadek{"BRUTTO", Wartosc(L("650")), true}}) {
    SCOPED_TRACE(p.pole);
    const Wartosc opis = zapisane("WPISY", "OPIS");
    const std::string nowy = "Opis po zmianie " + std::string(p.pole);
    dialogi_.wyczysc();
    auto e = edytor();
    zmienNaInnymStanowisku({{p.pole, p.wartosc}}, p.wProcesie);
    e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(nowy));
    dialogi_.odpowiedz(false);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{kPytanieOZmianie});
    EXPECT_EQ(e->status(), 1);
    EXPECT_EQ(zapisane("WPISY", p.pole), p.wartosc);
    EXPECT_EQ(zapisane("WPISY", "OPIS"), opis);

    // Read again: the form shows the other workstation's change, and the
    // user's next save keeps it.
    dialogi_.wyczysc();
    dialogi_.odpowiedz(true);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(Wartosc(AllTrim(e->opis())), opis);
    e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(nowy));
    dialogi_.wyczysc();
    ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
    EXPECT_EQ(zapisane("WPISY", p.pole), p.wartosc);
    EXPECT_EQ(zapisane("WPISY", "OPIS"), Wartosc(nowy));
  }
}

// The other workstation writes while the save asks its own question (the
// closed period): the check under the record's lock still finds it.
TEST_P(InneStanowiskoWpisu, ZmianaWTrakcieZapisuWykrytaPodBlokada) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("ZAMK_DATA", Wartosc(Data(2024, 3, 31))));
  // "Tak" to the closed period, the other workstation writing meanwhile.
  struct Dialogi : DialogiSkryptowe {
    bool zmieniono = false;
    Odpowiedz pytanie(Rodzaj r, const std::string& tekst, const std::string& tytul) override {
      if (tekst.find("dotyczy okresu zamkniętego") == std::string::npos) return DialogiSkryptowe::pytanie(r, tekst, tytul);
      if (!zmieniono) zmienNaInnymStanowisku({{"UWAGI", Wartosc("Uwaga A")}});
      zmieniono = true;
      return {true, false};
    }
  } d;
  auto e = edytor();
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Zakup mebli biurowych"));
  d.odpowiedz(false);
  EXPECT_FALSE(e->Ok());
  EXPECT_TRUE(d.zmieniono);
  EXPECT_EQ(d.ostatni(), kPytanieOZmianie);
  EXPECT_EQ(AllTrim(zapisane("WPISY", "UWAGI").tekstLub("")), "Uwaga A");
  EXPECT_EQ(AllTrim(zapisane("WPISY", "OPIS").tekstLub("")), "Zakup mebli");
}

// Posted by another process while the editor was open: the save says so,
// and asks nothing first (no duplicate, no closed period, no lock).
TEST_P(InneStanowiskoWpisu, ZaksiegowanyNaInnymStanowiskuMowiCoSieStalo) {
  auto e = edytor();
  StanowiskoWProcesie inny([](const StanowiskoWProcesie::Zatrzymaj&) { zaksieguj(); });
  ASSERT_EQ(inny.czekaj(), 0);
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Zakup mebli biurowych"));
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{kZaksiegowany});
  EXPECT_EQ(e->status(), 1);
  // Again, the same: nothing moved, nothing written twice.
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.ostatni(), kZaksiegowany);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
  EXPECT_EQ(ile("FROM DZIENNIK WHERE ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ/1/11")}), 1);
  EXPECT_EQ(AllTrim(zapisane("DZIENNIK", "OPIS").tekstLub("")), "Zakup mebli");
}

// Posted while the save asked about the closed period: the lock finds the
// record gone and says what happened, not that it is in use.
TEST_P(InneStanowiskoWpisu, ZaksiegowanyWTrakcieZapisu) {
  ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("ZAMK_DATA", Wartosc(Data(2024, 3, 31))));
  struct Dialogi : DialogiSkryptowe {
    bool zaksiegowano = false;
    Odpowiedz pytanie(Rodzaj r, const std::string& tekst, const std::string& tytul) override {
      if (tekst.find("dotyczy okresu zamkniętego") == std::string::npos) return DialogiSkryptowe::pytanie(r, tekst, tytul);
      if (!zaksiegowano) InneStanowisko::wykonaj(zaksieguj);
      zaksiegowano = true;
      return {true, false};
    }
  } d;
  auto e = edytor();
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Zakup mebli biurowych"));
  EXPECT_FALSE(e->Ok());
  EXPECT_TRUE(d.zaksiegowano);
  EXPECT_EQ(d.ostatni(), kZaksiegowany);
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
  EXPECT_EQ(AllTrim(zapisane("DZIENNIK", "OPIS").tekstLub("")), "Zakup mebli");
}

// Deleted there: said as deleted.
TEST_P(InneStanowiskoWpisu, UsunietyNaInnymStanowisku) {
  auto e = edytor();
  InneStanowisko::wykonaj([] {
    OTWORZZBIOR("WPISY");
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(2024), Wartosc("FZ/1/11")});
    DbGoTop();
    if (Eof()) throw BladWykonania("nie ma FZ/1/11");
    FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY");
  });
  e->pole(EdycjaWpisu::OpisZdarzeniaGospodarczego)->UstawDana(Wartosc("Zakup mebli biurowych"));
  EXPECT_FALSE(e->Ok());
  EXPECT_EQ(dialogi_.teksty(),
            std::vector<std::string>{"Dokument FZ/1/11 został usunięty na innym stanowisku, więc zmian z tego okna nie zapisano."});
  EXPECT_EQ(ile("FROM WPISY WHERE ROK={1}", {Wartosc(2024)}), 0);
}

NA_TRZECH_MAGAZYNACH(InneStanowiskoWpisu);
}  // namespace
