// Amounts typed at the keyboard alone, as a bookkeeper walks the entry
// editor: a tab's Alt letter takes the typing to the row of the column (or
// lump-sum rate) the document's account sets, and a save with the amount
// wholly elsewhere asks first; the tax-cost share opens with the cost column
// an account brings; a window built under a progress window comes up in front
// of the one it was asked from, with the keys in it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <set>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/OknoGlowne.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/PoleKolumn.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Plan.h"

namespace {
class KwotyZKlawiatury : public TestPulpitu {
 protected:
  void SetUp() override {
    TestPulpitu::SetUp();
    UstawZegar(Data(2026, 3, 20));
  }
  void TearDown() override {
    auto o = Okno::otwarte();
    for (auto it = o.rbegin(); it != o.rend(); ++it)
      if ((*it)->status() == 1) (*it)->anuluj();
    TestPulpitu::TearDown();
  }
  // A company of March 2026 made at the command line, open in the program,
  // its main window the active one.
  void firma(const std::string& opodatkowanie, const std::string& vat, const std::vector<std::vector<std::string>>& polecenia = {}) {
    std::vector<std::vector<std::string>> wszystkie{{"nowa-firma", "--nazwa", "Usługi Nowak", "--nip", "5260250995", "--opodatkowanie",
                                                     opodatkowanie, "--vat", vat, "--rok", "2026", "--miesiac", "3"}};
    wszystkie.insert(wszystkie.end(), polecenia.begin(), polecenia.end());
    for (const auto& p : wszystkie) {
      polecenieHosta(f_ / "firma", p);
      ASSERT_FALSE(HasFailure());
    }
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    glowne().show();
    QApplication::setActiveWindow(&glowne());
    QApplication::processEvents();
  }
  static void klawisz(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_TRUE(f);
    QTest::keyClick(f, k, m);
    QApplication::processEvents();
  }
  static void pisz(const QString& t) {
    ASSERT_TRUE(QApplication::focusWidget());
    Pisz(QApplication::focusWidget(), t);
  }
  static void litera(char c, Qt::KeyboardModifiers m = Qt::NoModifier) { klawisz(static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), m); }
  Kontrolka* naFokusie() { return widok.kontrolka(QApplication::focusWidget()); }
  // The entered documents' list from the menu, then F2 on it: the new entry.
  EdycjaWpisu* nowyDokument() {
    auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    if (!lista) return nullptr;
    Aktywuj(widok, *lista);
    klawisz(Qt::Key_F2);
    auto* e = Otwarte<EdycjaWpisu>();
    if (e) Aktywuj(widok, *e);
    return e;
  }
  // The partner, Tab, the account, Tab: as the form starts.
  void kontrahentIKonto(const char* kontrahent, const char* konto) {
    pisz(QString::fromUtf8(kontrahent));
    klawisz(Qt::Key_Tab);
    pisz(QString::fromUtf8(konto));
    klawisz(Qt::Key_Tab);
  }
  // The Alt letter of the tab whose page holds the columns (or rates).
  QChar literaKolumn(EdycjaWpisu& e) {
    auto* tb = widok.qt(*e.oGrupaZakladek)->findChild<QTabBar*>(QStringLiteral("zakladki"));
    for (size_t i = 0; i < e.oGrupaZakladek->zakladki().size(); ++i)
      for (Kontrolka* r = e.PoleKolumn.get(); r; r = r->rodzic())
        if (r == e.oGrupaZakladek->zakladki()[i].get()) {
          const QString t = tb->tabText(static_cast<int>(i));
          return t[t.indexOf(QLatin1Char('&')) + 1].toLower();
        }
    return {};
  }
  // The stored entry's field.
  Wartosc zapisane(const std::string& numer, const std::string& pole) {
    KontekstZbioru kontekst;
    if (!XQL("FROM WPISY WHERE ROK={1} AND NUMER_DOK={2}", Wartosc(2026), Wartosc(numer))) return {};
    Wartosc w = FieldGet(pole);
    XQLCLOSE();
    return w;
  }
};

// ---- a tab's letter: the account's column or rate

struct LiteraKolumnyKonta {
  const char* opis;
  const char* opodatkowanie;
  const char* konto;
  int kod;  // the code of the column (or rate) the account sets, as stored
};
void PrintTo(const LiteraKolumnyKonta& l, std::ostream* o) { *o << l.opis; }

class LiteraKolumnyKontaWpisu : public KwotyZKlawiatury, public ::testing::WithParamInterface<LiteraKolumnyKonta> {};

// Outside the VAT registers: the partner, the account, the number, the
// columns' letter and 1000, Ctrl+S. The amount is where the account's column
// or rate is, and is saved there without a word.
TEST_P(LiteraKolumnyKontaWpisu, KwotaWKolumnieKonta) {
  const auto& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(firma(p.opodatkowanie, "nie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  kontrahentIKonto("KLIENT", p.konto);
  ASSERT_EQ(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0), p.kod) << dialogi.ostatni();
  pisz("R 1/03/2026");
  const QChar l = literaKolumn(*e);
  ASSERT_FALSE(l.isNull());
  litera(static_cast<char>(l.unicode()), Qt::AltModifier);
  pisz("1000");
  klawisz(Qt::Key_Tab);
  for (const auto& w : e->PoleKolumn->pozycjaKolumny())
    if (w->Ksiega() != 0)
      EXPECT_TRUE(w->PobierzDana() == (w->Ksiega() == p.kod ? Liczba(1000) : Liczba(0))) << w->Opis() << ": " << w->PobierzDana().tekst();
  klawisz(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(zapisane("R 1/03/2026", "KSIEGA").calkowitaLub(0), p.kod);
  EXPECT_EQ(zapisane("R 1/03/2026", "BRUTTO").liczbaLub(0), Liczba(1000));
}

INSTANTIATE_TEST_SUITE_P(Konta, LiteraKolumnyKontaWpisu,
                         ::testing::Values(LiteraKolumnyKonta{"Ryczalt85", "ryczalt", "707", 85}, LiteraKolumnyKonta{"Ryczalt3", "ryczalt", "709", 30},
                                           LiteraKolumnyKonta{"KsiegaPozostaleWydatki", "ksiega", "401", 14}),
                         [](const auto& i) { return std::string(i.param.opis); });

// The amount moved by keys to 17 % while the account says 8,5 %: the save
// asks, "Nie" keeps the window with the keys on that row, "Tak" saves it there.
TEST_F(KwotyZKlawiatury, KwotaPozaStawkaKontaPyta) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", "nie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  kontrahentIKonto("KLIENT", "707");
  pisz("R 2/03/2026");
  litera(static_cast<char>(literaKolumn(*e).unicode()), Qt::AltModifier);
  // Up the rates to the first, 17 %.
  Kontrolka* siedemnascie = nullptr;
  for (const auto& w : e->PoleKolumn->pozycjaKolumny())
    if (w->Ksiega() == 170) siedemnascie = w->oWartosc.get();
  ASSERT_TRUE(siedemnascie);
  for (int i = 0; i < 10 && naFokusie() != siedemnascie; ++i) klawisz(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(naFokusie(), siedemnascie);
  pisz("1000");
  const std::string pytanie = "Przychód dokumentu jest w stawce 17%, a stawka ryczałtu dokumentu i konta 707 to 8,5%. Czy zapisać go w stawce 17%?";
  dialogi.odpowiedz(false);
  klawisz(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{pytanie});
  ASSERT_EQ(e->status(), 1);
  EXPECT_EQ(naFokusie(), siedemnascie);
  EXPECT_TRUE(zapisane("R 2/03/2026", "KSIEGA").nil());
  dialogi.wyczysc();
  dialogi.odpowiedz(true);
  klawisz(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{pytanie});
  EXPECT_EQ(zapisane("R 2/03/2026", "KSIEGA").calkowitaLub(0), 85);
  EXPECT_EQ(zapisane("R 2/03/2026", "K_7").liczbaLub(0), Liczba(1000));
  EXPECT_EQ(zapisane("R 2/03/2026", "K_13").liczbaLub(-1), Liczba(0));
}

// The document's rate chosen by keys away from the account's: to 17 %, the
// amount typed where the tab's letter takes it, is asked about with the
// account's rate named; to none, the revenue that would go into no register
// and no tax is refused, naming the account's rate. Nothing is saved.
TEST_F(KwotyZKlawiatury, StawkaDokumentuInnaNizKonta) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", "nie"));
  const struct {
    QString stawka;
    const char* komunikat;
    bool pytanie;
  } przypadki[] = {
      {"17%", "Przychód dokumentu jest w stawce 17%, a stawka ryczałtu konta 707 to 8,5%. Czy zapisać go w stawce 17%?", true},
      {"",
       "Dokument nie ma stawki ryczałtu, więc jego przychód nie trafiłby do ewidencji przychodów ani do podatku. Wybierz stawkę ryczałtu "
       "dokumentu (konto 707 ma stawkę 8,5%).",
       false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.stawka.toStdString());
    auto* e = nowyDokument();
    ASSERT_TRUE(e);
    kontrahentIKonto("KLIENT", "707");
    pisz("R 4/03/2026");
    auto* c = qobject_cast<QComboBox*>(widok.qt(*e->Pole(EdycjaWpisu::KolumnaPKPiR)));
    ASSERT_TRUE(c);
    auto stawka = [&] {
      c->setFocus();
      klawisz(Qt::Key_Home);
      for (int i = 0; i < c->count() && !p.stawka.isEmpty() && c->currentText() != p.stawka; ++i) klawisz(Qt::Key_Down);
      ASSERT_EQ(c->currentText(), p.stawka);
      ASSERT_EQ(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0), p.pytanie ? 170 : 0);
    };
    // The rate first and then the amount, or the amount at the account's rate and then none.
    if (p.pytanie) ASSERT_NO_FATAL_FAILURE(stawka());
    litera(static_cast<char>(literaKolumn(*e).unicode()), Qt::AltModifier);
    pisz("200");
    klawisz(Qt::Key_Tab);
    if (!p.pytanie) ASSERT_NO_FATAL_FAILURE(stawka());
    dialogi.wyczysc();
    if (p.pytanie) dialogi.odpowiedz(false);
    klawisz(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{p.komunikat});
    ASSERT_EQ(e->status(), 1);
    EXPECT_TRUE(zapisane("R 4/03/2026", "KSIEGA").nil());
    e->anuluj();
  }
}

// A VAT payer's lump sum: the account's rate row is greyed, filled from the
// VAT tab, so the rates' tab letter takes the typing to the VAT tab's net,
// which feeds that row; never to another rate's field.
TEST_F(KwotyZKlawiatury, LiteraStawkiKontaZRejestremVat) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", "miesiecznie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  kontrahentIKonto("KLIENT", "707");
  ASSERT_EQ(e->wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0), 85) << dialogi.ostatni();
  pisz("R 5/03/2026");
  // An invoice issued outside the e-invoice system: "b" in its type.
  for (int i = 0; i < 30 && naFokusie() != e->Pole(EdycjaWpisu::TypWefo); ++i) klawisz(Qt::Key_Tab);
  ASSERT_EQ(naFokusie(), e->Pole(EdycjaWpisu::TypWefo));
  litera('b');
  litera(static_cast<char>(literaKolumn(*e).unicode()), Qt::AltModifier);
  for (const auto& w : e->PoleKolumn->pozycjaKolumny()) EXPECT_NE(naFokusie(), w->oWartosc.get()) << w->Opis();
  pisz("1000");
  klawisz(Qt::Key_Tab);
  bool wStawceKonta = false;
  for (const auto& w : e->PoleKolumn->pozycjaKolumny())
    if (w->Ksiega() != 0 && !w->PobierzDana().zero()) {
      EXPECT_EQ(w->Ksiega(), 85) << w->Opis() << ": " << w->PobierzDana().tekst();
      wStawceKonta = wStawceKonta || (w->Ksiega() == 85 && w->PobierzDana() == Liczba(1000));
    }
  EXPECT_TRUE(wStawceKonta);
  klawisz(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  EXPECT_EQ(zapisane("R 5/03/2026", "KSIEGA").calkowitaLub(0), 85);
  EXPECT_EQ(zapisane("R 5/03/2026", "K_7").liczbaLub(-1), Liczba(0));
}

// ---- the tax-cost share with the account's cost column

// A fuel purchase at 75 %: the partner, the account that brings "15 -
// Pozostałe wydatki", then Tab down the form reaches the share, which takes
// the typed 75; the saved document keeps it, and opened again (Enter on the
// list) its share is there to change.
TEST_F(KwotyZKlawiatury, KupZKolumnyKontaTabem) {
  ASSERT_NO_FATAL_FAILURE(firma("ksiega", "miesiecznie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  kontrahentIKonto("STACJA", "401");
  Kontrolka* kup = e->Pole(EdycjaWpisu::Kup);
  EXPECT_TRUE(kup->isEnabled());
  EXPECT_TRUE(kup->isVisible());
  pisz("PAL 1/03/2026");
  // On the way, "b" chooses the e-invoice type of an invoice issued outside the system.
  for (int i = 0; i < 30 && naFokusie() != kup; ++i) {
    if (naFokusie() == e->Pole(EdycjaWpisu::TypWefo)) litera('b');
    klawisz(Qt::Key_Tab);
  }
  ASSERT_EQ(naFokusie(), kup);
  pisz("75");
  klawisz(Qt::Key_Tab);
  EXPECT_EQ(e->wartosc(EdycjaWpisu::Kup).liczbaLub(0), Liczba(75));
  litera('v', Qt::AltModifier);
  pisz("100");
  klawisz(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(zapisane("PAL 1/03/2026", "BEZKUP_P").liczbaLub(-1), Liczba(25)) << dialogi.ostatni();
  auto* lista = Otwarte<PlanWpisow>();
  ASSERT_TRUE(lista);
  Aktywuj(widok, *lista);
  klawisz(Qt::Key_Return);
  auto* p = Otwarte<EdycjaWpisu>();
  ASSERT_TRUE(p);
  Aktywuj(widok, *p);
  EXPECT_TRUE(p->Pole(EdycjaWpisu::Kup)->isEnabled());
  EXPECT_EQ(p->wartosc(EdycjaWpisu::Kup).liczbaLub(0), Liczba(75));
}

// ---- windows built under a progress window

struct OknoZPostepem {
  const char* opis;
  const char* opodatkowanie;
  const char* vat;
  const char* klawisze;  // after Alt: the menu's letter, then the row's (a submenu's first)
  const char* tytul;     // the window's title starts so
  bool zListy;           // asked from the entered documents' list, not the main window
};
void PrintTo(const OknoZPostepem& o, std::ostream* s) { *s << o.opis; }

class OknoZPostepemNaWierzchu : public KwotyZKlawiatury, public ::testing::WithParamInterface<OknoZPostepem> {};

// Its keys pressed in the main window (maximised, as a bookkeeper keeps it)
// or in a list: the window the rows were read for is the active one, the
// keys in it, and Esc there gives them back to the window it was asked from.
TEST_P(OknoZPostepemNaWierzchu, AktywneZFokusem) {
  const auto& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(firma(p.opodatkowanie, p.vat));
  glowne().showMaximized();
  QWidget* skad = &glowne();
  if (p.zListy) {
    auto* l = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
    ASSERT_TRUE(l);
    skad = Aktywuj(widok, *l);
  } else {
    QApplication::setActiveWindow(&glowne());
  }
  QApplication::processEvents();
  const auto otwarte = Okno::otwarte();
  const std::set<Okno*> byly(otwarte.begin(), otwarte.end());
  const std::string k = p.klawisze;
  litera(k[0], Qt::AltModifier);
  for (size_t i = 1; i < k.size(); ++i) {
    auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(m) << k.substr(0, i);
    QTest::keyClick(m, static_cast<Qt::Key>(Qt::Key_A + (k[i] - 'a')));
  }
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  Okno* nowe = nullptr;
  for (Okno* o : Okno::otwarte())
    if (!byly.count(o) && o->status() == 1 && o->title().rfind(p.tytul, 0) == 0) nowe = o;
  ASSERT_TRUE(nowe) << dialogi.ostatni();
  QWidget* q = widok.qt(*nowe);
  QWidget* a = QApplication::activeWindow();
  EXPECT_EQ(a, q) << "aktywne: " << (a ? a->windowTitle().toStdString() : "nic");
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->window(), q);
  const std::weak_ptr<Obiekt> slabe = nowe->weak_from_this();
  klawisz(Qt::Key_Escape);
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const auto zostalo = slabe.lock();
  EXPECT_TRUE(!zostalo || static_cast<Okno*>(zostalo.get())->status() != 1);
  EXPECT_EQ(QApplication::activeWindow(), skad);
}

INSTANTIATE_TEST_SUITE_P(
    Okna, OknoZPostepemNaWierzchu,
    ::testing::Values(OknoZPostepem{"KsiegaZGlownego", "ksiega", "miesiecznie", "gd", "Podatkowa Księga Przychodów", false},
                      OknoZPostepem{"KsiegaZListy", "ksiega", "miesiecznie", "gd", "Podatkowa Księga Przychodów", true},
                      OknoZPostepem{"RejestryVatZGlownego", "ksiega", "miesiecznie", "gvv", "Rejestry VAT", false},
                      OknoZPostepem{"EwidencjaPrzychodowZListy", "ryczalt", "nie", "gp", "Ewidencja przychodów", true},
                      OknoZPostepem{"PlanAmortyzacjiZGlownego", "ksiega", "miesiecznie", "tp", "Plan amortyzacji środków trwałych", false}),
    [](const auto& i) { return std::string(i.param.opis); });
}  // namespace

// ---- the lump-sum editor of a company that pays no VAT

// Its tabs start at the bar's left edge, with no room left where the VAT
// tab would be; the transaction's kind stays, as it decides whether a sale
// counts towards the VAT exemption's limit (art. 113 ust. 2 ustawy o VAT).
TEST_F(KwotyZKlawiatury, RyczaltBezVatBezLukiPoZakladceVat) {
  ASSERT_NO_FATAL_FAILURE(firma("ryczalt", "nie"));
  auto* e = nowyDokument();
  ASSERT_TRUE(e);
  auto* tb = widok.qt(*e->oGrupaZakladek)->findChild<QTabBar*>(QStringLiteral("zakladki"));
  ASSERT_TRUE(tb);
  QStringList pokazane;
  int lewa = tb->width();
  for (int i = 0; i < tb->count(); ++i)
    if (tb->isTabVisible(i)) {
      pokazane << tb->tabText(i);
      lewa = std::min(lewa, tb->tabRect(i).left());
    }
  EXPECT_EQ(pokazane, (QStringList{QStringLiteral("&Ryczałt"), QStringLiteral("&Zdrowotne")}));
  EXPECT_EQ(lewa, 0);
  EXPECT_TRUE(e->Pole(EdycjaWpisu::Transakcja)->isEnabled());
}
