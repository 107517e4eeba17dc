// "Wyszukiwanie duplikatów dokumentów" on both storages: a posted and an
// entered copy of one invoice grouped, the review mark written into the
// document and kept over a rebuild, the views, un-posting a posted
// duplicate, and a row whose table name was forged.
#include <gtest/gtest.h>

#include <algorithm>

#include "ksiegi/lists/PlanDuplikatow.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/SterownikOkien.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/UruchomienieHosta.h"

namespace {
class Duplikaty : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    dok("DZIENNIK", "U-A", "FV 1/03", Data(2024, 3, 5));
    dok("WPISY", "U-B", "FV-1/03", Data(2024, 3, 5));
    dok("DZIENNIK", "U-C", "FV 2/03", Data(2024, 3, 6));
  }
  void dok(const char* tabela, const char* uid, const char* numer, const Data& data, int rejestr = 0) {
    wpis(tabela, {{"UID", uid}, {"NUMER_DOK", numer}, {"NAZWA_SKR", "MEBLEX"}, {"NIP", "7010001453"}, {"DATA", data}, {"MIES_KS", 3},
                  {"DZIEN", data.dzien()}, {"KONTO", "401"}, {"BRUTTO", Wartosc(Liczba::z("123.00"))}, {"REJESTR", rejestr}});
  }
  std::shared_ptr<PlanDuplikatow> otworz() {
    auto p = std::dynamic_pointer_cast<PlanDuplikatow>(KlasaONazwie("PlanDuplikatow").nowy());
    EXPECT_TRUE(p);
    return p;
  }
  // {DUPL_TAB, UID} of each row, in the list's order.
  std::vector<std::string> wiersze(PlanDuplikatow& p) {
    std::vector<std::string> w;
    auto& b = *p.Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      w.push_back(AllTrim(p.WorkSpace->wartoscPola("DUPL_TAB").tekstLub("")) + " " + AllTrim(p.WorkSpace->wartoscPola("UID").tekstLub("")));
    }
    return w;
  }
  void naWierszu(PlanDuplikatow& p, const std::string& uid) {
    auto& b = *p.Przegladarka_;
    for (long n = 1; n <= b.ileWierszy(); ++n) {
      b.ustawBiezacy(n);
      if (AllTrim(p.WorkSpace->wartoscPola("UID").tekstLub("")) == uid) return;
    }
    ADD_FAILURE() << "brak wiersza " << uid;
  }
  Wartosc pole(const char* tabela, const char* uid, const char* p) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND UID={2}", Wartosc(2024), Wartosc(uid))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};

TEST_P(Duplikaty, GrupaStatusWidokiIOdksiegowanie) {
  auto p = otworz();
  EXPECT_EQ(p->title(), "Wyszukiwanie duplikatów dokumentów");
  EXPECT_EQ(wiersze(*p), (std::vector<std::string>{"DZIENNIK U-A", "WPISY U-B"}));
  // The installation's default first view: the duplicates to review (none reviewed yet); then all of them.
  EXPECT_EQ(p->oStatus->PobierzDana(), Wartosc("d"));
  s_.wybierz(*p->oStatus, 1);

  // Reviewed: written into the posted document and its row; a rebuild keeps it.
  naWierszu(*p, "U-A");
  dialogi_.odpowiedz(true);
  p->zmienStatusSprawdzenia();
  EXPECT_EQ(dialogi_.ostatni(), "Czy jesteś pewien, że chcesz zmienić status duplikatu dokumentu na sprawdzony?");
  EXPECT_EQ(pole("DZIENNIK", "U-A", "ZDUPLDOK"), Wartosc(true));
  p->generuj(true);
  naWierszu(*p, "U-A");
  EXPECT_EQ(p->WorkSpace->wartoscPola("ZDUPLDOK"), Wartosc(true));
  // The reviewed row: the tick, in the palette's dark grey; the other the empty box.
  std::string zrzut;
  p->Przegladarka_->zrzutWierszy(zrzut, "");
  const auto wiersz = [&](const std::string& numer) {
    auto i = zrzut.find(numer);
    if (i == std::string::npos) return std::string();
    auto od = zrzut.rfind('\n', i) + 1;
    return zrzut.substr(od, zrzut.find('\n', i) - od);
  };
  EXPECT_NE(wiersz("FV 1/03").find("| BitmapaTak |"), std::string::npos) << zrzut;
  EXPECT_NE(wiersz("FV 1/03").find("kolor {8, NIL}"), std::string::npos) << zrzut;
  EXPECT_NE(wiersz("FV-1/03").find("| BitmapaNie |"), std::string::npos) << zrzut;
  EXPECT_EQ(wiersz("FV-1/03").find("kolor {8"), std::string::npos) << zrzut;

  // The views: to review, reviewed, all.
  s_.wybierz(*p->oStatus, 2);
  EXPECT_EQ(wiersze(*p), (std::vector<std::string>{"WPISY U-B"}));
  s_.wybierz(*p->oStatus, 3);
  EXPECT_EQ(wiersze(*p), (std::vector<std::string>{"DZIENNIK U-A"}));
  // A rebuild takes every row, whatever the view shows.
  p->generuj(true);
  s_.wybierz(*p->oStatus, 1);
  EXPECT_EQ(wiersze(*p), (std::vector<std::string>{"DZIENNIK U-A", "WPISY U-B"}));

  // Un-posting the posted duplicate: it moves, its row says so.
  naWierszu(*p, "U-A");
  dialogi_.wyczysc();
  dialogi_.odpowiedz(true);
  p->odksiegujZaksiegowany();
  EXPECT_EQ(pole("WPISY", "U-A", "NUMER_DOK").tekstLub("").substr(0, 7), "FV 1/03");
  EXPECT_TRUE(pole("DZIENNIK", "U-A", "NUMER_DOK").nil());
  naWierszu(*p, "U-A");
  EXPECT_EQ(AllTrim(p->WorkSpace->wartoscPola("DUPL_TAB").tekstLub("")), "WPISY");
  p->destroy();
}

// The first view is the installation's option "KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty":
// by default and when set, the duplicates to review; set off, all of them.
TEST_P(Duplikaty, PierwszyWidokWedlugOpcji) {
  for (const char* uid : {"R-A", "R-B"})
    wpis(uid[2] == 'A' ? "DZIENNIK" : "WPISY", {{"UID", uid}, {"NUMER_DOK", "FV 4/03"}, {"NAZWA_SKR", "MEBLEX"}, {"NIP", "7010001453"},
                                                {"DATA", Data(2024, 3, 4)}, {"MIES_KS", 3}, {"DZIEN", 4}, {"KONTO", "401"},
                                                {"BRUTTO", Wartosc(Liczba::z("99.00"))}, {"REJESTR", 0}, {"ZDUPLDOK", true}});
  const std::vector<std::string> doSprawdzenia = {"DZIENNIK U-A", "WPISY U-B"},
                                 wszystkie = {"DZIENNIK R-A", "DZIENNIK U-A", "WPISY R-B", "WPISY U-B"};
  const struct {
    Wartosc opcja;  // NIL: not in the options file
    const char* widok;
    std::vector<std::string> wiersze;
  } przypadki[] = {
      {Wartosc(), "d", doSprawdzenia},
      {Wartosc(true), "d", doSprawdzenia},
      {Wartosc(false), "w", wszystkie},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.widok);
    const Wartosc opcja[] = {c.opcja};
    if (!c.opcja.nil()) Host().obiekt("Opcje")->wyslij("_KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty", opcja);
    auto p = otworz();
    EXPECT_EQ(p->oStatus->PobierzDana(), Wartosc(c.widok));
    auto w = wiersze(*p);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, c.wiersze);
    p->destroy();
  }
}

// The company's switches pass by sales or purchase documents: each is read as
// the logical field it is (before, both were taken as never set).
TEST_P(Duplikaty, UstawieniaPomijajaSprzedazLubZakupy) {
  dok("DZIENNIK", "S-A", "FS 7/03", Data(2024, 3, 7), 1);
  dok("WPISY", "S-B", "FS-7/03", Data(2024, 3, 7), 1);
  dok("DZIENNIK", "Z-A", "FZ 9/03", Data(2024, 3, 8), 2);
  dok("WPISY", "Z-B", "FZ-9/03", Data(2024, 3, 8), 2);
  const std::vector<std::string> inne = {"DZIENNIK U-A", "WPISY U-B"}, sprzedaz = {"DZIENNIK S-A", "WPISY S-B"},
                                 zakupy = {"DZIENNIK Z-A", "WPISY Z-B"};
  const auto razem = [](std::initializer_list<std::vector<std::string>> czesci) {
    std::vector<std::string> w;
    for (const auto& c : czesci) w.insert(w.end(), c.begin(), c.end());
    std::sort(w.begin(), w.end());
    return w;
  };
  const struct {
    bool bezSprzedazy, bezZakupow;
    std::vector<std::string> wiersze;
  } przypadki[] = {
      {false, false, razem({inne, sprzedaz, zakupy})},
      {true, false, razem({inne, zakupy})},
      {false, true, razem({inne, sprzedaz})},
      {true, true, razem({inne})},
  };
  auto p = otworz();
  // Each rebuild reads the settings the one before it saw changed.
  for (const auto& c : przypadki) {
    ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz({{"DUPL_ZBDS", Wartosc(c.bezSprzedazy)}, {"DUPL_ZBDZ", Wartosc(c.bezZakupow)}}));
    p->generuj(true);
    auto w = wiersze(*p);
    std::sort(w.begin(), w.end());
    EXPECT_EQ(w, c.wiersze) << c.bezSprzedazy << c.bezZakupow;
  }
  p->destroy();
}

// A row whose table name is not one of the two entry tables is never queried.
TEST_P(Duplikaty, PodrobionaNazwaTabeli) {
  auto p = otworz();
  naWierszu(*p, "U-B");
  {
    KontekstZbioru k;
    p->WorkSpace->wybierz();
    ASSERT_TRUE(RECLOCK());
    FieldPut("DUPL_TAB", Wartosc("KONTA"));
    RECUNLOCK();
    DbCommit();
  }
  dialogi_.odpowiedz(true);
  p->zmienStatusSprawdzenia();
  EXPECT_EQ(dialogi_.ostatni(), "Wiersz zestawienia wskazuje nieznaną tabelę „KONTA”. Odśwież zestawienie duplikatów.");
  EXPECT_EQ(pole("WPISY", "U-B", "ZDUPLDOK").logicznaLub(false), false);
  dialogi_.wyczysc();
  p->usunDuplikat();
  EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{"Wiersz zestawienia wskazuje nieznaną tabelę „KONTA”. Odśwież zestawienie duplikatów."});
  EXPECT_FALSE(pole("WPISY", "U-B", "NUMER_DOK").nil());
  p->destroy();
}

TEST_P(Duplikaty, PolecenieDziennikDuplikaty) {
  const std::string katalog = (f_ / "firma").string();
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"dziennik", "duplikaty", "--katalog", katalog, "--rok", "2024"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(w.out,
            "Wyszukiwanie duplikatów dokumentów\n"
            "   1  05.03.2024 FV 1/03                   MEBLEX               zaksięgowany  do sprawdzenia\n"
            "   1  05.03.2024 FV-1/03                   MEBLEX               wprowadzony   do sprawdzenia\n"
            "Dokumentów w grupach duplikatów: 2.\n");
}

NA_TRZECH_MAGAZYNACH(Duplikaty);
}  // namespace
