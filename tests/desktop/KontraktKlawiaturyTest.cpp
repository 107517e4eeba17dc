// The desktop's keyboard contract, for every window the menus open in each
// kind of company (a VAT payer keeping the book, a lump-sum partnership
// that pays no VAT), one case a row of the menus: every enabled input and
// button reached by Tab and Shift+Tab in reading order; every control named
// to a screen reader in its true role; each tab's Alt letter, its page
// showing or not, taking the focus to the page's first field; every other
// Alt letter opening the main menu or nothing, never typing; no letter twice;
// a number or a date refusing a letter at once with a message; a list as
// wide as its columns, up to the screen and inside it, its headings where
// the cells are; opened from the menus or from another window, the window
// active, on top, with the focus in it; each tab's letter followed by a
// number putting it in the field the page's first figure goes to; every
// figure reached by Tab and changed by typing; closed, the window giving the
// focus back to the one it was opened from. The rows are read from the
// menus, so a new window is under the contract as it comes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMenuBar>
#include <QPointer>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PrzegladOkien.h"
#include "Pulpit.h"
#include "TestPulpitu.h"
#include "Uklad.h"
#include "desktop/DialogiQt.h"
#include "desktop/OknoGlowne.h"
#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/FolderTymczasowy.h"

namespace {
enum class RodzajFirmy { KsiegaIVat, RyczaltBezVat };

struct WierszMenu {
  RodzajFirmy firma;
  std::string menu, napis;
};

// A case's name: the company and the row's caption in plain letters.
std::string NazwaPrzypadku(const WierszMenu& w) {
  static const std::map<std::string, std::string> kPolskie = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
                                                               {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
                                                               {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
  std::string n = w.firma == RodzajFirmy::KsiegaIVat ? "KsiegaIVat_" : "RyczaltBezVat_";
  const std::string t = w.menu + " " + w.napis;
  bool duza = true;
  for (size_t i = 0; i < t.size();) {
    std::string znak;
    if (static_cast<unsigned char>(t[i]) < 0x80) {
      znak = t.substr(i, 1);
      ++i;
    } else {
      size_t d = (static_cast<unsigned char>(t[i]) >= 0xF0) ? 4 : (static_cast<unsigned char>(t[i]) >= 0xE0) ? 3 : 2;
      auto it = kPolskie.find(t.substr(i, d));
      znak = it == kPolskie.end() ? "" : it->second;
      i += d;
    }
    if (znak.size() == 1 && std::isalnum(static_cast<unsigned char>(znak[0]))) {
      n += duza ? static_cast<char>(std::toupper(static_cast<unsigned char>(znak[0]))) : znak[0];
      duza = false;
    } else {
      duza = true;
    }
  }
  return n;
}

void PrintTo(const WierszMenu& w, std::ostream* o) { *o << w.menu << " → " << w.napis; }

std::vector<WierszMenu> WierszeKontraktu() {
  std::vector<WierszMenu> w;
  for (RodzajFirmy f : {RodzajFirmy::KsiegaIVat, RodzajFirmy::RyczaltBezVat})
    for (const auto& [menu, napis] : OknoGlowne::wierszeMenu())
      // A new company and the help's box are the program's own, not a company's windows.
      if (menu != "Pomoc") w.push_back({f, menu, napis});
  return w;
}

// What Qt's accessibility says on standard error while the windows are
// walked ("QAccessibleTable::cellAt: invalid index"): a screen reader asked
// something the list's interface could not answer.
class OstrzezeniaDostepnosci {
 public:
  OstrzezeniaDostepnosci() {
    teksty().clear();
    poprzedni() = qInstallMessageHandler(&zapisz);
  }
  ~OstrzezeniaDostepnosci() { qInstallMessageHandler(poprzedni()); }
  OstrzezeniaDostepnosci(const OstrzezeniaDostepnosci&) = delete;
  OstrzezeniaDostepnosci& operator=(const OstrzezeniaDostepnosci&) = delete;
  static std::vector<std::string>& teksty() {
    static std::vector<std::string> t;
    return t;
  }

 private:
  static QtMessageHandler& poprzedni() {
    static QtMessageHandler p = nullptr;
    return p;
  }
  static void zapisz(QtMsgType typ, const QMessageLogContext& kontekst, const QString& tekst) {
    if (tekst.startsWith(QStringLiteral("QAccessible"))) teksty().push_back(tekst.toStdString());
    if (poprzedni()) poprzedni()(typ, kontekst, tekst);
  }
};

// The order in which the application's windows stand, as a window manager
// keeps it: one shown or raised goes on top.
class StosOkien : public QObject {
 public:
  StosOkien() { Aplikacja().installEventFilter(this); }
  ~StosOkien() override { qApp->removeEventFilter(this); }
  StosOkien(const StosOkien&) = delete;
  StosOkien& operator=(const StosOkien&) = delete;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (w && w->isWindow() && (e->type() == QEvent::Show || e->type() == QEvent::ZOrderChange) && w->windowType() != Qt::Popup &&
        w->windowType() != Qt::ToolTip) {
      std::erase_if(stos_, [w](const QPointer<QWidget>& x) { return !x || x == w; });
      stos_.emplace_back(w);
    }
    return false;
  }
  // The top one of those showing.
  QWidget* naWierzchu() const {
    for (auto it = stos_.rbegin(); it != stos_.rend(); ++it)
      if (*it && (*it)->isVisible()) return *it;
    return nullptr;
  }

 private:
  std::vector<QPointer<QWidget>> stos_;
};

class KontraktKlawiatury : public UkladOkien, public ::testing::WithParamInterface<WierszMenu> {
 protected:
  // As it came up, asked for from the menus or from another window: the
  // window the keys are in, above the one it was asked from.
  void otwarte(Okno& o, QWidget* otwierajace) override {
    QApplication::processEvents();
    QWidget* q = widok.qt(o);
    if (o.status() != 1 || !q || !q->isVisible()) return;
    // Windows the walk opened after it and has not looked at yet stand over it rightly.
    const auto wszystkie = Okno::otwarte();
    for (auto it = wszystkie.rbegin(); it != wszystkie.rend() && *it != &o; ++it)
      if ((*it)->status() == 1 && widok.qt(**it) && widok.qt(**it)->isVisible()) return;
    const std::string nazwa = "„" + o.title() + "”" + (otwierajace ? " otwarte z „" + otwierajace->windowTitle().toStdString() + "”" : "");
    QWidget* a = QApplication::activeWindow();
    QWidget* f = QApplication::focusWidget();
    if (a != q) dodaj(nazwa + " nie jest aktywne (aktywne jest " + (a ? "„" + a->windowTitle().toStdString() + "”" : std::string("nic")) + ")");
    else if (!f || f->window() != q) dodaj(nazwa + ": fokus poza oknem");
    if (QWidget* w = stos_.naWierzchu(); w != q)
      dodaj(nazwa + " stoi pod oknem " + (w ? "„" + w->windowTitle().toStdString() + "”" : std::string("?")));
  }
  // The company made once a process for each kind, at the command line as a
  // bookkeeper makes it; each case works on a copy of its own.
  void firma() {
    static FolderTymczasowy wzory;
    const RodzajFirmy rodzaj = GetParam().firma;
    const auto wzor = wzory / (rodzaj == RodzajFirmy::KsiegaIVat ? "ksiega" : "ryczalt");
    if (!std::filesystem::exists(wzor)) {
      const std::vector<std::string> nowa =
          rodzaj == RodzajFirmy::KsiegaIVat
              ? std::vector<std::string>{"nowa-firma", "--nazwa", "Sklep Nowak", "--nip", "5260250995", "--opodatkowanie", "ksiega", "--vat",
                                         "miesiecznie", "--rok", "2025", "--miesiac", "5"}
              : std::vector<std::string>{"nowa-firma", "--nazwa", "Usługi Nowak i Kowalski s.c.", "--nip", "5260250995", "--opodatkowanie",
                                         "ryczalt", "--vat", "nie", "--rok", "2025", "--miesiac", "5"};
      polecenieHosta(wzor, nowa);
      ASSERT_FALSE(HasFailure());
    }
    std::filesystem::copy(wzor, f_ / "firma", std::filesystem::copy_options::recursive);
    glowne().show();
    ASSERT_TRUE(glowne().otworzFirme(f_ / "firma"));
    // A VAT payer sending e-invoices: every panel of the VAT windows there.
    if (rodzaj == RodzajFirmy::KsiegaIVat) {
      ASSERT_TRUE(BiezaceUstawieniaFirmy()->zapisz("WEFO", Wartosc(true)));
    }
  }

  void sprawdz(Okno& o) override {
    const size_t przed = bledy.size();
    auto dodajWszystkie = [&](const std::vector<std::string>& b) {
      for (const auto& x : b) dodaj(x);
    };
    // Each page of its tab groups shown in turn: what shows there is under the contract too.
    zakladkami(o, [&](const std::string&) {
      dodajWszystkie(BledyZasieguTab(widok, o));
      dodajWszystkie(BledyDostepnosciKontrolek(widok, o));
      dodajWszystkie(BledyPolLiczb(widok, o));
    });
    dodajWszystkie(BledyFokusuNaPoczatku(widok, o));
    dodajWszystkie(BledyKolejnosciTab(widok, o));
    dodajWszystkie(BledyZakladek(widok, o));
    dodajWszystkie(BledyLiterAlt(widok, o, glowne().menuBar()));
    dodajWszystkie(BledyZnakowPol(widok, o, odpowiedzi_.teksty));
    dodajWszystkie(BledySzerokosciListy(widok, o));
    dodajWszystkie(BledyNaglowkowList(widok, o));
    // A picture of the window that broke the contract, for the one who mends
    // it (of every window with KS_ZRZUTY_KONTRAKTU set, to look them over).
    if ((bledy.size() > przed || getenv("KS_ZRZUTY_KONTRAKTU")) && widok.qt(o)) {
      const auto katalog = std::filesystem::path(KS_KATALOG_ZRZUTOW) / "kontrakt";
      std::filesystem::create_directories(katalog);
      widok.qt(o)->grab().save(QString::fromStdString((katalog / (NazwaPrzypadku(GetParam()) + "_" + std::to_string(okien) + ".png")).string()));
    }
  }

  // From a list, every window its buttons open that shows or edits a row,
  // its sums and filters; from those, the windows that show figures.
  bool dalej(const std::string& napis, int glebokosc) const override {
    static const std::set<std::string> zListy = {"Nowy",    "Nowa",    "Dodaj",   "Edytuj",         "Popraw", "Korekta", "Wizualizacja",
                                                 "Podgląd", "Sumy",    "Suma",    "Suma i ryczałt", "Filtry", "Struktura", "Zestawienie",
                                                 "Historia", "Dochód roczny", "Inwentaryzacja"};
    return glebokosc == 0 ? zListy.count(napis) > 0 : UkladOkien::dalej(napis, glebokosc);
  }

  // Closed with Esc as a user closes it: the focus goes back to the window
  // it was opened from.
  void zamknij(Okno& o, QWidget* otwierajace) override {
    QWidget* q = widok.qt(o);
    const std::string nazwa = "„" + o.title() + "”: ";
    ObiektPtr trzymaj = o.weak_from_this().lock();
    if (q && q->isVisible()) {
      Aktywuj(widok, o);
      QWidget* f = QApplication::focusWidget() && QApplication::focusWidget()->window() == q ? QApplication::focusWidget() : q;
      QTest::keyClick(f, Qt::Key_Escape);
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    if (o.status() == 1) {
      dodaj(nazwa + "Esc nie zamyka okna");
      o.anuluj();
      QApplication::processEvents();
      return;
    }
    if (otwierajace && otwierajace->isVisible() && QApplication::activeWindow() != otwierajace) {
      QWidget* a = QApplication::activeWindow();
      dodaj(nazwa + "po zamknięciu aktywne jest " + (a ? "„" + a->windowTitle().toStdString() + "”" : std::string("nic")) + ", nie „" +
            otwierajace->windowTitle().toStdString() + "”, z którego je otwarto");
    }
  }

  OdpowiedziPrzegladu odpowiedzi_;
  StosOkien stos_;
};

TEST_P(KontraktKlawiatury, OknoWiersza) {
  ASSERT_NO_FATAL_FAILURE(firma());
  QAction* a = glowne().akcja(QString::fromStdString(GetParam().napis));
  ASSERT_TRUE(a) << GetParam().napis;
  if (!a->isVisible()) GTEST_SKIP() << "firma tego rodzaju nie ma tego wiersza";
  if (!a->isEnabled()) GTEST_SKIP() << "wiersz niedostępny w tej wersji programu";
  odpowiedzi_.tak = false;
  OstrzezeniaDostepnosci ostrzezenia;
  obejrzyj([a] { a->trigger(); }, 0);
  for (const auto& t : OstrzezeniaDostepnosci::teksty()) dodaj("Qt o dostępności: " + t);
  EXPECT_TRUE(bledy.empty()) << bledy.size() << " naruszeń:\n" << [&] {
    std::string s;
    for (auto& b : bledy) s += b + "\n";
    return s;
  }();
}

INSTANTIATE_TEST_SUITE_P(Menu, KontraktKlawiatury, ::testing::ValuesIn(WierszeKontraktu()),
                         [](const auto& i) { return NazwaPrzypadku(i.param); });
}  // namespace
