// The monthly run and its reversal to a restore point, on each storage and
// through their windows as a bookkeeper uses them: run, reverse, run again
// gives the same tables; a failure injected at each step (a file write or a
// rename of the DBF storage, a statement refused by the database) leaves
// every table and point as it was; a retroactive liquidation two months back
// corrects the points; the host's command with good and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Rdzen.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/runtime/BledySystemu.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/CofniecieAmortyzacji.h"
#include "qx/depreciation/PunktyPrzywracania.h"
#include "qx/depreciation/UruchomienieAmortyzacji.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/PlikiZAwariami.h"
#include "support/UruchomienieHosta.h"
#include "support/Skroty.h"

namespace fs = std::filesystem;

namespace {
const std::string kNicNieZmienione = "\r\n\r\nAmortyzacja nie została naliczona; nic nie zostało zmienione.";
const std::string kNieWycofana = "\r\n\r\nAmortyzacja nie została wycofana; nic nie zostało zmienione.";
using wsparcie::T;

class Amortyzacja : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    if (!DaneRoczne::istnieje(2025)) DaneRoczne::utworz(2025);
    rokFirmy(2025);
    Host().ustawOkres(2025, 6);
    // 100.00 a month; 50.00 a month; one liquidated in February; one in May.
    srodek("A/1", 12000, 3000);
    srodek("B/2", 6000, 1000);
    srodek("C/3", 12000, 3000, Data(2025, 2, 10));
    srodek("D/4", 12000, 3000, Data(2025, 5, 10));
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc("PT")}, {"NR_INWEN", Wartosc("A/1")}, {"DATA_DOK", Wartosc(Data(2025, 1, 15))}});
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc("LT")}, {"NR_INWEN", Wartosc("C/3")}, {"DATA_DOK", Wartosc(Data(2025, 2, 10))}});
    wpis("DOKUMENT", {{"DOKUMENT", Wartosc("LT")}, {"NR_INWEN", Wartosc("D/4")}, {"DATA_DOK", Wartosc(Data(2025, 5, 10))}});
  }
  void TearDown() override {
    UstawPlikiDBF(nullptr);
    FirmaTestowa::TearDown();
  }

  // Straight-line at 10 %, in use since 2023, written down by `umorzenie` at the start of the year.
  void srodek(const std::string& nr, int wartosc, int umorzenie, Data likwidacja = {}, int rok = 2025) {
    const Liczba w(wartosc), u(umorzenie);
    wpis("SRODKI",
         {{"NR_INWEN", Wartosc(nr)}, {"GR_RODZ", Wartosc("491")}, {"NAZWA", Wartosc("Maszyna " + nr)}, {"DATA_ZAK", Wartosc(Data(2023, 1, 10))},
          {"DATA_PRZ", Wartosc(Data(2023, 1, 12))}, {"WART_POCZ", Wartosc(w)}, {"UMORZENIE", Wartosc(u)}, {"WART_INWEN", Wartosc(w - u)},
          {"AMORTYZ", Wartosc(1)}, {"QX_AMORT", Wartosc(Liczba(10))}, {"WSKAZNIK", Wartosc(Liczba(1))}, {"CZEST_O", Wartosc("M")},
          {"MIES_NAMOR", Wartosc("202302")}, {"DATA_LIK", Wartosc(likwidacja)}},
         rok);
  }

  // Everything the run and the reversal may touch: the asset tables of every
  // year (row identities too where the storage keeps them in the files), the
  // points and, on DBF, the entries of the year folders (no copy left behind).
  std::string stan() {
    std::ostringstream o;
    for (int rok : DaneRoczne::DostepneLata()) {
      for (const char* t : {"AMORTYZ", "DOKUMENT", "SRODKI"}) {
        std::vector<std::string> w;
        KontekstZbioru k;
        OTWORZZBIOR(rok == RokKsiegowy() ? std::string(t) : (Host().katalogRoku(rok) / t).string());
        for (DbGoTop(); !Eof(); DbSkip()) {
          std::string r;
          for (const auto& p : KatalogTabel::instancja().definicja(t).pola)
            if (p.nazwa != "ID" || !sql()) r += AllTrim(StrTrim(FieldGet(p.nazwa))) + "|";
          w.push_back(r);
        }
        ZamknijZbior();
        std::sort(w.begin(), w.end());
        o << rok << " " << t << "\n";
        for (auto& r : w) o << "  " << r << "\n";
      }
      o << "punkty " << rok << ":";
      for (int m : PunktyPrzywracania::miesiace(rok)) o << " " << m;
      o << "\n";
      if (!sql()) {
        std::vector<std::string> pliki;
        for (auto& e : fs::directory_iterator(Host().katalogRoku(rok))) pliki.push_back(e.path().filename().string());
        std::sort(pliki.begin(), pliki.end());
        for (auto& p : pliki) o << " " << p;
        o << "\n";
      }
    }
    return o.str();
  }

  // The run of a month through its window: the confirmation answered yes,
  // the statement declined (`udane`: the run is expected to end so). False
  // when the window stayed open.
  bool nalicz(int m, bool udane = true) {
    auto o = std::dynamic_pointer_cast<NaliczanieAmortyzacji>(Rejestr::instancja().klasa("NaliczanieAmortyzacji")->nowy());
    EXPECT_TRUE(o && o->oDialog);
    if (!o || !o->oDialog) return false;
    // The month by its item: the window offers only the months that can be run.
    int poz = 0;
    for (size_t i = 0; i < o->pMiesiac->elementy().size(); ++i)
      if (o->pMiesiac->elementy()[i].wartosc.calkowitaLub(0) == m) poz = static_cast<int>(i) + 1;
    EXPECT_NE(poz, 0) << "miesiąc " << m << " nie jest oferowany";
    s_.wybierz(*o->pMiesiac, poz);
    if (FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji() < m) d_.odpowiedz(true);
    if (FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji() < m && udane) d_.odpowiedz(false);
    s_.nacisnij(s_.znajdz(*o->oDialog, "OK"));
    const bool zamkniete = o->oDialog->status() != 1;
    if (!zamkniete) o->oDialog->destroy();
    return zamkniete;
  }
  // The reversal to a month's point through its window; `pozniejsze`: the
  // question naming later years is expected (and answered yes); `przed` runs
  // with the window open (which has closed every table) before OK.
  bool cofnij(int m, bool pozniejsze = false, const std::function<void()>& przed = {}) {
    auto o = std::dynamic_pointer_cast<WycofywanieAmortyzacji>(Rejestr::instancja().klasa("WycofywanieAmortyzacji")->nowy());
    EXPECT_TRUE(o && o->oDialog);
    if (!o || !o->oDialog) return false;
    s_.wybierz(*o->pPunkt, WycofywanieAmortyzacji::opisPunktu(m));
    d_.odpowiedz(true);
    if (pozniejsze) d_.odpowiedz(true);
    if (przed) przed();
    s_.nacisnij(s_.znajdz(*o->oDialog, "OK"));
    const bool zamkniete = o->oDialog->status() != 1;
    if (!zamkniete) o->oDialog->destroy();
    return zamkniete;
  }
  Wartosc pole(const char* tabela, const std::string& nr, const char* p, const std::string& dalej = "") {
    KontekstZbioru k;
    Wartosc w;
    if (XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2}" + dalej, Wartosc(RokKsiegowy()), Wartosc(nr))) w = FieldGet(p);
    XQLCLOSE();
    return w;
  }
  // A write refused by the database, as a full disk or a broken link refuses
  // it: `kiedy` "BEFORE INSERT" and the like, on `tabela`, where `warunek`
  // holds (empty: always). SQLite gets a trigger of this connection alone, a
  // PostgreSQL server one on the case's own schema, dropped by bezAwarii.
  void awaria(const std::string& kiedy, const std::string& tabela, const std::string& warunek = "") {
    PolaczenieSQL& b = *BiezaceDane().polaczenie();
    if (GetParam() == RodzajDanych::PostgreSQL) {
      b.wykonaj("CREATE OR REPLACE FUNCTION awaria() RETURNS trigger LANGUAGE plpgsql AS "
                "'BEGIN RAISE EXCEPTION ''awaria zapisu'' USING ERRCODE = ''disk_full''; END'");
      b.wykonaj("CREATE TRIGGER awaria " + kiedy + " ON " + tabela + " FOR EACH ROW" + (warunek.empty() ? "" : " WHEN (" + warunek + ")") +
                " EXECUTE FUNCTION awaria()");
    } else {
      b.wykonaj("CREATE TEMP TRIGGER awaria " + kiedy + " ON main." + tabela + (warunek.empty() ? "" : " WHEN " + warunek) +
                " BEGIN SELECT RAISE(ABORT, 'awaria zapisu'); END");
    }
    tabelaAwarii_ = tabela;
  }
  void bezAwarii() {
    if (tabelaAwarii_.empty()) return;
    if (GetParam() == RodzajDanych::PostgreSQL) BiezaceDane().polaczenie()->wykonaj("DROP TRIGGER IF EXISTS awaria ON " + tabelaAwarii_);
    else BiezaceDane().polaczenie()->wykonaj("DROP TRIGGER IF EXISTS temp.awaria");
    tabelaAwarii_.clear();
  }
  fs::path rokF(int rok = 2025) { return Host().katalogRoku(rok); }

  DialogiSkryptowe d_;
  SterownikOkien s_;
  std::string tabelaAwarii_;
};
NA_TRZECH_MAGAZYNACH(Amortyzacja);

// January to March, back to before February, February and March again: the
// tables are those of the first time; the window offers the month after the
// last one computed and each point by its caption.
TEST_P(Amortyzacja, NaliczenieCofniecieINaliczeniePonownie) {
  // Files beside the tables whose names begin as theirs are neither copied nor replaced.
  if (!sql())
    for (const char* obcy : {"SRODKIT.dbf", "SRODKI.old", "AMORTYZ_kopia.dbf"}) std::ofstream(rokF() / obcy) << "nie tabela";
  ASSERT_TRUE(nalicz(1));
  const std::string przedLutym = stan();
  ASSERT_TRUE(nalicz(2));
  ASSERT_TRUE(nalicz(3));
  const std::string poMarcu = stan();
  EXPECT_EQ(PunktyPrzywracania::miesiace(2025), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(pole("AMORTYZ", "A/1", "WARTOSC", " AND MSC_AMO=3").liczbaLub(Liczba(-1)).format(2, false, '.'), "100.00");
  EXPECT_EQ(pole("AMORTYZ", "B/2", "WARTOSC", " AND MSC_AMO=3").liczbaLub(Liczba(-1)).format(2, false, '.'), "50.00");
  EXPECT_EQ(pole("SRODKI", "A/1", "UMORZENIE").liczbaLub(Liczba(-1)).format(2, false, '.'), "3300.00");
  // Liquidated in February: its row of February, none of March, no inventory value left.
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("C/3")}), 2);
  EXPECT_EQ(pole("SRODKI", "C/3", "WART_INWEN").liczbaLub(Liczba(-1)).format(2, false, '.'), "0.00");
  // Only the liquidation dated up to March is settled.
  EXPECT_TRUE(pole("DOKUMENT", "C/3", "ROZLICZ").logicznaLub(false));
  EXPECT_FALSE(pole("DOKUMENT", "D/4", "ROZLICZ").logicznaLub(true));
  EXPECT_FALSE(pole("DOKUMENT", "A/1", "ROZLICZ").logicznaLub(true));

  {
    auto o = std::dynamic_pointer_cast<NaliczanieAmortyzacji>(Rejestr::instancja().klasa("NaliczanieAmortyzacji")->nowy());
    ASSERT_TRUE(o->pMiesiac);
    // January to March run: April alone can be.
    EXPECT_EQ(o->pMiesiac->ileElementow(), 1);
    EXPECT_EQ(o->pMiesiac->PobierzZawartosc(), "Kwiecień 2025");
    o->oDialog->destroy();
    auto c = std::dynamic_pointer_cast<WycofywanieAmortyzacji>(Rejestr::instancja().klasa("WycofywanieAmortyzacji")->nowy());
    ASSERT_TRUE(c->pPunkt);
    EXPECT_EQ(c->pPunkt->ileElementow(), 3);
    EXPECT_EQ(c->pPunkt->PobierzZawartosc(), "Przed naliczeniem amortyzacji za Marzec 2025 rok");
    c->oDialog->destroy();
  }

  ASSERT_TRUE(cofnij(2)) << d_.ostatni();
  EXPECT_EQ(d_.pokazane()[d_.pokazane().size() - 2].tekst,
            "Stan środków trwałych będzie przywrócony wg. stanu: Przed naliczeniem amortyzacji za Luty 2025 rok \r\n\r\nZaksięgowane - a "
            "wycofane w tej opcji odpisy amortyzacyjne należy usunąć w oknie Dokumenty → Dziennik.\r\n\r\nCzy wycofać "
            "amortyzację?");
  EXPECT_EQ(d_.ostatni(), "Wycofano amortyzację do punktu: Przed naliczeniem amortyzacji za Luty 2025 rok");
  EXPECT_EQ(stan(), przedLutym);
  ASSERT_TRUE(nalicz(2));
  ASSERT_TRUE(nalicz(3));
  EXPECT_EQ(stan(), poMarcu);
  if (!sql()) {
    EXPECT_FALSE(fs::exists(rokF() / "QX-03" / "SRODKIT.dbf"));
    EXPECT_TRUE(fs::exists(rokF() / "QX-03" / "SRODKI.dbt"));
    std::ifstream f(rokF() / "SRODKIT.dbf");
    std::string t;
    std::getline(f, t);
    EXPECT_EQ(t, "nie tabela");
  }
}

// A month computed (or an earlier one) is refused; a card the engine wrote
// nothing off for keeps its earlier rows; with nothing written off at all the
// month gets its marker; with no card there is no window.
TEST_P(Amortyzacja, OdmowyIZnacznikMiesiaca) {
  // Switched off since February: its January row stays.
  srodek("E/5", 12000, 3000);
  wpis("AMORTYZ", {{"NR_INWEN", Wartosc("E/5")}, {"MSC_AMO", Wartosc(1)}, {"WARTOSC", Wartosc(Liczba(100))}});
  {
    KontekstZbioru k;
    ASSERT_TRUE(XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc("E/5")));
    const long id = XqlRecNo();
    XQLCLOSE();
    OTWORZZBIOR("SRODKI");
    DbGoto(id);
    ASSERT_TRUE(RECLOCK());
    FieldPut("BRAK_AMO", Wartosc(true));
    RECUNLOCK();
    ZamknijZbior();
  }
  ASSERT_TRUE(nalicz(2));
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 1);

  auto o = std::dynamic_pointer_cast<NaliczanieAmortyzacji>(Rejestr::instancja().klasa("NaliczanieAmortyzacji")->nowy());
  for (int m : {2, 1}) {
    const std::string przed = stan();
    EXPECT_FALSE(o->WykonajAmortyzacje(m));
    EXPECT_EQ(d_.ostatni(), std::string("Amortyzacja za ") + (m == 2 ? "luty" : "styczeń") + " 2025 r. została już naliczona.");
    EXPECT_EQ(stan(), przed);
  }
  o->oDialog->destroy();

  // Every card liquidated before the month: no row, the marker of the month.
  for (const char* nr : {"A/1", "B/2", "D/4", "E/5"}) {
    KontekstZbioru k;
    XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc(nr));
    const long id = XqlRecNo();
    XQLCLOSE();
    OTWORZZBIOR("SRODKI");
    DbGoto(id);
    ASSERT_TRUE(RECLOCK());
    FieldPut("DATA_LIK", Wartosc(Data(2025, 2, 28)));
    RECUNLOCK();
    ZamknijZbior();
  }
  ASSERT_TRUE(nalicz(3));
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND MSC_AMO={2}", {Wartosc(2025), Wartosc(3)}), 1);
  EXPECT_EQ(T(pole("AMORTYZ", "", "NR_INWEN", " AND MSC_AMO=3")), "");
  EXPECT_TRUE(OdpisyAmortyzacji::miesiaca(2025, 3).empty());

  {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    for (DbGoTop(); !Eof(); DbSkip()) {
      ASSERT_TRUE(RECLOCK());
      USUNREKORD();
    }
    ZamknijZbior();
  }
  auto bez = std::dynamic_pointer_cast<NaliczanieAmortyzacji>(Rejestr::instancja().klasa("NaliczanieAmortyzacji")->nowy());
  EXPECT_FALSE(bez->oDialog);
  EXPECT_EQ(d_.ostatni(), "Nie ma żadnego środka trwałego, dla którego można by naliczyć amortyzację");
}
}  // namespace

namespace {
// A failure at each step of the run: the window stays open with the reason,
// and the tables, the points and the year folder are as before it.
TEST_P(Amortyzacja, AwariaKazdegoKrokuNaliczeniaNicNieZmienia) {
  ASSERT_TRUE(nalicz(1));
  struct Przypadek {
    const char* krok;
    std::function<void(PlikiZAwariami&)> dbf;
    const char *kiedy, *tabela;
  } przypadki[] = {
      {"kopia tabeli do punktu", [](PlikiZAwariami& p) { p.zepsujZapis("/QX-02.nowy/SRODKI.dbf", 1); }, "BEFORE INSERT", "QXSRODKI"},
      {"punkt na miejscu", [](PlikiZAwariami& p) { p.zepsujZmianeNazwy("/QX-02.nowy", 1); }, "BEFORE INSERT", "QXPUNKTY"},
      {"karta", [](PlikiZAwariami& p) { p.zepsujZapis("/2025/SRODKI.dbf", 2); }, "BEFORE UPDATE", "SRODKI"},
      {"odpis", [](PlikiZAwariami& p) { p.zepsujZapis("/2025/AMORTYZ.dbf", 2); }, "BEFORE INSERT", "AMORTYZ"},
      {"rozliczenie likwidacji", [](PlikiZAwariami& p) { p.zepsujZapis("/2025/DOKUMENT.dbf", 1); }, "BEFORE UPDATE", "DOKUMENT"},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.krok);
    const std::string przed = stan();
    {
      ZAwariami pliki;
      if (sql()) awaria(p.kiedy, p.tabela);
      else p.dbf(*pliki.operator->());
      EXPECT_FALSE(nalicz(2, false));
      bezAwarii();
    }
    const std::string komunikat = d_.ostatni();
    EXPECT_TRUE(komunikat.starts_with("Nie można naliczyć amortyzacji: ")) << komunikat;
    EXPECT_TRUE(komunikat.ends_with(kNicNieZmienione)) << komunikat;
    EXPECT_EQ(stan(), przed);
  }
  // The copy's exact message names the file and the system's reason.
  if (!sql()) {
    ZAwariami pliki;
    pliki->zepsujZapis("/QX-02.nowy/AMORTYZ.dbf", 1);
    EXPECT_FALSE(nalicz(2, false));
    EXPECT_EQ(d_.ostatni(), "Nie można naliczyć amortyzacji: Nie można zapisać pliku " + (rokF() / "QX-02.nowy" / "AMORTYZ.dbf").string() + ": " +
                                OpisBleduSystemu(EIO) + "." + kNicNieZmienione);
  }
  ASSERT_TRUE(nalicz(2));
  EXPECT_EQ(PunktyPrzywracania::miesiace(2025), (std::vector<int>{1, 2}));
}

// A failure at each step of the reversal, a damaged point and the later
// years' question answered no: nothing changes.
TEST_P(Amortyzacja, AwariaKazdegoKrokuCofnieciaNicNieZmienia) {
  for (int m = 1; m <= 3; ++m) ASSERT_TRUE(nalicz(m));
  if (!DaneRoczne::istnieje(2026)) DaneRoczne::utworz(2026);
  srodek("A/1", 12000, 4200, {}, 2026);
  wpis("AMORTYZ", {{"NR_INWEN", Wartosc("A/1")}, {"MSC_AMO", Wartosc(1)}, {"WARTOSC", Wartosc(Liczba(100))}}, 2026);
  struct Przypadek {
    const char* krok;
    std::function<void(PlikiZAwariami&)> dbf;
    const char *kiedy, *tabela, *warunek;
  } przypadki[] = {
      {"kopia punktu", [](PlikiZAwariami& p) { p.zepsujZapis("/QX-przywracanie.nowe/SRODKI.dbf", 1); }, "BEFORE INSERT", "SRODKI", ""},
      {"tabela roku odłożona", [](PlikiZAwariami& p) { p.zepsujZmianeNazwy("/2025/DOKUMENT.dbf", 1); }, "BEFORE DELETE", "QXPUNKTY", ""},
      {"kopia na miejscu", [](PlikiZAwariami& p) { p.zepsujZmianeNazwy("/QX-przywracanie.nowe/SRODKI.dbf", 1); }, "BEFORE INSERT",
       "AMORTYZ", ""},
      {"rok następny", [](PlikiZAwariami& p) { p.zepsujZapis("/2026/AMORTYZ.dbf", 1); }, "BEFORE DELETE", "AMORTYZ", "OLD.ROK=2026"},
  };
  for (auto& p : przypadki) {
    SCOPED_TRACE(p.krok);
    const std::string przed = stan();
    {
      ZAwariami pliki;
      EXPECT_FALSE(cofnij(2, true, [&] {
        if (sql()) awaria(p.kiedy, p.tabela, p.warunek);
        else p.dbf(*pliki.operator->());
      }));
      bezAwarii();
    }
    EXPECT_TRUE(d_.ostatni().ends_with(kNieWycofana)) << d_.ostatni();
    EXPECT_EQ(stan(), przed);
  }

  const std::string przed = stan();
  auto o = std::dynamic_pointer_cast<WycofywanieAmortyzacji>(Rejestr::instancja().klasa("WycofywanieAmortyzacji")->nowy());
  s_.wybierz(*o->pPunkt, WycofywanieAmortyzacji::opisPunktu(2));
  d_.odpowiedz(true).odpowiedz(false);
  s_.nacisnij(s_.znajdz(*o->oDialog, "OK"));
  EXPECT_EQ(d_.ostatni(), "Wycofanie amortyzacji usunie środki trwałe, ich dokumenty i odpisy amortyzacyjne roku 2026.\r\n\r\nCzy mimo to "
                          "wycofać amortyzację?");
  EXPECT_NE(o->oDialog->status(), 1);
  EXPECT_EQ(stan(), przed);

  // A point damaged behind the program's back is found out before anything is replaced.
  if (sql()) {
    const char* wiersz = GetParam() == RodzajDanych::PostgreSQL ? "ctid" : "ROWID";
    BiezaceDane().polaczenie()->wykonaj(std::string("DELETE FROM QXSRODKI WHERE ") + wiersz + "=(SELECT MIN(" + wiersz +
                                        ") FROM QXSRODKI WHERE ROK=2025 AND PUNKT=2)");
  } else {
    fs::resize_file(rokF() / "QX-02" / "SRODKI.dbf", fs::file_size(rokF() / "QX-02" / "SRODKI.dbf") - 10);
  }
  const std::string uszkodzony = stan();
  EXPECT_FALSE(cofnij(2, true));
  EXPECT_EQ(d_.ostatni(), std::string("Punkt przywracania „Luty 2025” jest niepełny (") + (sql() ? "tabela SRODKI" : "plik SRODKI.dbf") + ")." +
                              kNieWycofana);
  EXPECT_EQ(stan(), uszkodzony);

  // Back to January: the later year is emptied, the year keeps no later point.
  ASSERT_TRUE(cofnij(1, true)) << d_.ostatni();
  EXPECT_EQ(PunktyPrzywracania::miesiace(2025), std::vector<int>{});
  for (const char* t : {"AMORTYZ", "DOKUMENT", "SRODKI"})
    EXPECT_EQ(ile(std::string("FROM ") + t + " WHERE ROK={1}", {Wartosc(2026)}), 0) << t;
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1}", {Wartosc(2025)}), 0);
}

// Runs of January to May; an asset written off by February is liquidated in
// March: the live tables and the points of March to May say so, its
// acceptance stays in them, the write-offs after March go; going back to
// March's point gives that state, and the run of March then writes it off no more.
TEST_P(Amortyzacja, WstecznaLikwidacjaDwaMiesiaceWstecz) {
  srodek("E/5", 12000, 11800);
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("OT")}, {"NR_INWEN", Wartosc("E/5")}, {"DATA_DOK", Wartosc(Data(2025, 1, 2))}});
  for (int m = 1; m <= 5; ++m) ASSERT_TRUE(nalicz(m)) << m;
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 5);
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto w = wsparcie::uruchom({"srodki", "likwiduj", "--katalog", katalog, "--rok", "2025", "--miesiac", "5", "E/5", "--tak",
                              "Data dokumentu=20.03.2025", "Numer dokumentu likwidacji=PL 1/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(pole("SRODKI", "E/5", "DATA_LIK").dataLub(), Data(2025, 3, 20));
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 3);
  EXPECT_EQ(PunktyPrzywracania::miesiace(2025), (std::vector<int>{1, 2, 3, 4, 5}));

  ASSERT_TRUE(cofnij(5)) << d_.ostatni();
  // Before May's run: liquidated, both documents, the write-offs to March.
  EXPECT_EQ(pole("SRODKI", "E/5", "DATA_LIK").dataLub(), Data(2025, 3, 20));
  EXPECT_EQ(T(pole("SRODKI", "E/5", "PODSTAWA")), "PL 1/03");
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 2);
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 3);
  ASSERT_TRUE(cofnij(3)) << d_.ostatni();
  // Before March's run: liquidated in March, both documents, January and February.
  EXPECT_EQ(pole("SRODKI", "E/5", "DATA_LIK").dataLub(), Data(2025, 3, 20));
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", {Wartosc(2025), Wartosc("E/5"), Wartosc("OT")}), 1);
  EXPECT_EQ(ile("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT={3}", {Wartosc(2025), Wartosc("E/5"), Wartosc("LT")}), 1);
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 2);
  ASSERT_TRUE(nalicz(3));
  ASSERT_TRUE(nalicz(4));
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2025), Wartosc("E/5")}), 3);
  EXPECT_EQ(pole("SRODKI", "E/5", "WART_INWEN").liczbaLub(Liczba(-1)).format(2, false, '.'), "0.00");
}

// An improvement raises the initial value from the month after it (PIT act
// art. 22g ust. 17 with art. 22h ust. 1 pkt 1): 32 400 zł at 10 % writes off
// 270.00 a month up to June; improved by 14 400 zł on 16 June (above the
// 10 000 zł the article asks of a year's improvements), 46 800 zł writes off
// 390.00 from July; quarterly, the third quarter 1 170.00. The register's
// monthly write-off follows the improvement once it counts.
TEST_P(Amortyzacja, UlepszenieOdMiesiacaPoNim) {
  srodek("U/1", 32400, 6480);
  srodek("U/2", 32400, 6480);
  for (const char* nr : {"U/1", "U/2"}) {
    KontekstZbioru k;
    OTWORZZBIOR("SRODKI");
    UstawFiltrSQL("NR_INWEN={1}", {Wartosc(nr)});
    DbGoTop();
    ASSERT_TRUE(RECLOCK());
    FieldPut("MIES_OA", Wartosc(Liczba(270)));
    if (std::string(nr) == "U/2") FieldPut("CZEST_O", Wartosc("K"));
    RECUNLOCK();
    ZamknijZbior();
  }
  for (int m = 1; m <= 5; ++m) ASSERT_TRUE(nalicz(m)) << m;
  ZamknijWszystkieDane();
  for (const char* nr : {"U/1", "U/2"}) {
    auto w = wsparcie::uruchom({"srodki", "modernizuj", "--katalog", (f_ / "firma").string(), "--rok", "2025", "--miesiac", "6", nr,
                                "Wartość modernizacji=14400", "Data dokumentu=16.06.2025"});
    ASSERT_EQ(w.kod, 0) << w.err;
  }
  Host().ustawOkres(2025, 6);
  EXPECT_EQ(pole("SRODKI", "U/1", "MIES_OA").liczbaLub(Liczba(0)), Liczba(270));
  for (int m = 6; m <= 12; ++m) ASSERT_TRUE(nalicz(m)) << m;
  auto odpis = [&](const char* nr, int m) {
    return pole("AMORTYZ", nr, "WARTOSC", " AND MSC_AMO=" + std::to_string(m)).liczbaLub(Liczba(0)).format(2, false, '.');
  };
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(odpis("U/1", m), m <= 6 ? "270.00" : "390.00");
    EXPECT_EQ(odpis("U/2", m), m == 3 || m == 6 ? "810.00" : m == 9 || m == 12 ? "1170.00" : "0.00");
  }
  EXPECT_EQ(pole("SRODKI", "U/1", "UMORZENIE").liczbaLub(Liczba(0)), Liczba(6480 + 6 * 270 + 6 * 390));
  EXPECT_EQ(pole("SRODKI", "U/1", "MIES_OA").liczbaLub(Liczba(0)), Liczba(390));
  EXPECT_EQ(pole("SRODKI", "U/2", "MIES_OA").liczbaLub(Liczba(0)), Liczba(390));
  // The run of June keeps the value of June: the improvement counts from July.
  ASSERT_TRUE(cofnij(7)) << d_.ostatni();
  EXPECT_EQ(pole("SRODKI", "U/1", "MIES_OA").liczbaLub(Liczba(0)), Liczba(270));
}

// The host's command, with the window's rules and messages.
TEST_P(Amortyzacja, PolecenieAmortyzacja) {
  ZamknijWszystkieDane();
  const std::string katalog = (f_ / "firma").string();
  auto a = [&](std::vector<std::string> v) {
    v.insert(v.begin(), "amortyzacja");
    v.insert(v.end(), {"--katalog", katalog, "--rok", "2025"});
    return wsparcie::uruchom(v);
  };
  struct Przypadek {
    std::vector<std::string> argumenty;
    std::string wynik;
    int kod;
  } przypadki[] = {
      {{"cofnij", "--miesiac", "1"}, "Nie można wycofać żadnej amortyzacji.\n", 1},
      {{"nalicz"}, "Podaj miesiąc od 1 do 12: amortyzacja nalicz|cofnij --miesiac M --katalog FOLDER [--rok R].\n", 1},
      {{"przelicz", "--miesiac", "1"}, "Użyj: amortyzacja nalicz|cofnij|ksieguj --miesiac M --katalog FOLDER [--rok R].\n", 1},
      {{"nalicz", "--miesiac", "1"},
       "Naliczono amortyzację za Styczeń 2025.\n"
       "A/1                  Maszyna A/1                                      100,00\n"
       "B/2                  Maszyna B/2                                       50,00\n"
       "C/3                  Maszyna C/3                                      100,00\n"
       "D/4                  Maszyna D/4                                      100,00\n"
       "Odpisów: 4, razem 350,00 zł.\n",
       0},
      {{"nalicz", "--miesiac", "1"}, "Amortyzacja za styczeń 2025 r. została już naliczona.\n", 1},
      {{"nalicz", "--miesiac", "3"},
       "Nie można naliczyć amortyzacji za Marzec 2025: najpóźniej można ją teraz naliczyć za Luty 2025.\n", 1},
      {{"cofnij", "--miesiac", "2"},
       "Nie ma punktu przywrócenia „Przed naliczeniem amortyzacji za Luty 2025 rok”. Punkty przywrócenia roku: Przed naliczeniem "
       "amortyzacji za Styczeń 2025 rok.\n",
       1},
      {{"cofnij", "--miesiac", "1"}, "Wycofano amortyzację do punktu: Przed naliczeniem amortyzacji za Styczeń 2025 rok\n", 0},
  };
  for (auto& p : przypadki) {
    auto w = a(p.argumenty);
    EXPECT_EQ(w.kod, p.kod) << p.argumenty[0] << " " << w.err;
    EXPECT_EQ(p.kod ? w.err : w.out, p.wynik) << p.argumenty[0];
  }
  EXPECT_EQ(ile("FROM AMORTYZ WHERE ROK={1}", {Wartosc(2025)}), 0);
}
}  // namespace

namespace {
// The months the window offers: up to the opening balance's month, else up to
// the first month a card starts in the year (a one-off write-off's month of
// putting into use counts), else the whole year; after runs, the month after
// the last one (December stays December).
TEST_P(Amortyzacja, MiesiaceOkna) {
  auto oferowany = [] { return NaliczanieAmortyzacji::ostatniMiesiacOferowany(); };
  auto wyczysc = [](const char* t) {
    KontekstZbioru k;
    OTWORZZBIOR(t);
    for (DbGoTop(); !Eof(); DbSkip()) {
      ASSERT_TRUE(RECLOCK());
      USUNREKORD();
    }
    ZamknijZbior();
  };
  EXPECT_EQ(oferowany(), 12);
  wyczysc("SRODKI");
  srodek("M/5", 12000, 0);
  srodek("M/8", 12000, 0);
  for (auto [nr, start] : {std::pair{"M/5", "202505"}, std::pair{"M/8", "202508"}}) {
    KontekstZbioru k;
    XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(2025), Wartosc(nr));
    const long id = XqlRecNo();
    XQLCLOSE();
    OTWORZZBIOR("SRODKI");
    DbGoto(id);
    ASSERT_TRUE(RECLOCK());
    FieldPut("MIES_NAMOR", Wartosc(start));
    RECUNLOCK();
    ZamknijZbior();
  }
  EXPECT_EQ(oferowany(), 5);
  wpis("SRODKI", {{"NR_INWEN", Wartosc("J/1")}, {"DATA_PRZ", Wartosc(Data(2025, 4, 3))}, {"STO", Wartosc(true)}});
  EXPECT_EQ(oferowany(), 4);
  wyczysc("DOKUMENT");
  wpis("DOKUMENT", {{"DOKUMENT", Wartosc("BO")}, {"NR_INWEN", Wartosc("M/5")}, {"DATA_DOK", Wartosc(Data(2025, 3, 1))}});
  EXPECT_EQ(oferowany(), 3);
  wpis("AMORTYZ", {{"MSC_AMO", Wartosc(5)}});
  EXPECT_EQ(oferowany(), 6);
  wpis("AMORTYZ", {{"MSC_AMO", Wartosc(12)}});
  EXPECT_EQ(oferowany(), 12);
}

// With no run in the year no month of it is passed: a liquidation dated in it
// is not retroactive and leaves the next year's card alone.
TEST_P(Amortyzacja, LikwidacjaBezNaliczeniaNieJestWsteczna) {
  if (!DaneRoczne::istnieje(2026)) DaneRoczne::utworz(2026);
  srodek("A/1", 12000, 4200, {}, 2026);
  ZamknijWszystkieDane();
  auto w = wsparcie::uruchom({"srodki", "likwiduj", "--katalog", (f_ / "firma").string(), "--rok", "2025", "--miesiac", "3", "A/1",
                              "Data dokumentu=20.03.2025", "Numer dokumentu likwidacji=PL 1/03"});
  ASSERT_EQ(w.kod, 0) << w.err;
  EXPECT_EQ(pole("SRODKI", "A/1", "DATA_LIK").dataLub(), Data(2025, 3, 20));
  EXPECT_EQ(ile("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", {Wartosc(2026), Wartosc("A/1")}), 1);
}
}  // namespace
