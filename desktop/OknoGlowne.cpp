#include "OknoGlowne.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "OknaPulpitu.h"
#include "OknoWizualizacji.h"
#include <QInputDialog>
#include "host/Firma.h"
#include "host/NowyRok.h"
#include "host/EdycjaDanychFirmy.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/Vuvaroza.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/BledySystemu.h"
#include "qx/card/Kst.h"
#include "platform/funkcje/Diagnostyka.h"
#include "wefo/KlientWefo.h"
#include "wefo/ZadaniaWefo.h"
#include "wefo/WizualizacjaFaktury.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "platform/pliki/Pliki.h"
#include "wefo/Wefo.h"
#include "wefo/invoice/FA_VAT.h"

namespace {
enum class Rodzaj { Okno, Strona, Akcja };
}  // namespace

struct OknoGlowne::PozycjaMenu {
  const char* menu;
  const char* napis;
  Rodzaj rodzaj;
  const char* klasa;             // Okno: a window class; Strona: an option page class
  void (OknoGlowne::*akcja)();   // Akcja: the host's own action
  bool wymagaFirmy;
  const char* skrot = nullptr;
  const char* podmenu = nullptr;  // a submenu of `menu` the row stands in
};

// The menus. A window of the system is one row: menu, caption, class name.
const OknoGlowne::PozycjaMenu OknoGlowne::kMenu[] = {
    {"&Firma", "&Nowa firma…", Rodzaj::Akcja, nullptr, &OknoGlowne::nowaFirma, false, "Ctrl+N"},
    {"&Firma", "&Otwórz firmę…", Rodzaj::Akcja, nullptr, &OknoGlowne::otworzFirmeZDialogu, false, "Ctrl+O"},
    {"&Firma", "&Rok obrachunkowy…", Rodzaj::Akcja, nullptr, &OknoGlowne::wybierzRok, true},
    {"&Firma", "&Dane firmy…", Rodzaj::Okno, "EdycjaDanychFirmy", nullptr, true},
    {"&Okres", "&Zmiana okresu księgowego…", Rodzaj::Okno, "ZmienMiesiac", nullptr, true, "Ctrl+M"},
    {"&Okres", "Za&mknięcie okresu…", Rodzaj::Okno, "ZamknijOkres", nullptr, true},
    {"&Dokumenty", "&Wprowadzanie dokumentów księgowych", Rodzaj::Okno, "PlanWpisow", nullptr, true},
    {"&Dokumenty", "&Import dokumentów", Rodzaj::Okno, "PlanImportowania", nullptr, true},
    {"&Dokumenty", "&Dziennik", Rodzaj::Okno, "PlanDziennika", nullptr, true},
    {"&Dokumenty", "Wyszukiwanie d&uplikatów dokumentów", Rodzaj::Okno, "PlanDuplikatow", nullptr, true},
    {"&Dokumenty", "D&owody wewnętrzne", Rodzaj::Okno, "PlanDowodowWewnetrznych", nullptr, true},
    {"&Dokumenty", "&Noty księgowe", Rodzaj::Okno, "PlanNotKsiegowych", nullptr, true},
    {"&Dokumenty", "Noty &korygujące", Rodzaj::Okno, "PlanNotKorygujacych", nullptr, true},
    {"&Dokumenty", "Księgowanie składek &ZUS", Rodzaj::Akcja, nullptr, &OknoGlowne::ksiegowanieZUS, true},
    {"&Dokumenty", "&Przelewy", Rodzaj::Okno, "PlanPrzelewow", nullptr, true},
    {"&Kartoteki", "&Kontrahenci", Rodzaj::Okno, "KartotekaKontrahentow", nullptr, true},
    {"&Kartoteki", "&Nowy kontrahent…", Rodzaj::Okno, "EdycjaKlienta", nullptr, true},
    {"&Kartoteki", "K&onta", Rodzaj::Okno, "KartotekaKont", nullptr, true},
    {"&Kartoteki", "&Formy płatności", Rodzaj::Okno, "KartotekaFormPlatnosci", nullptr, true},
    {"&Kartoteki", "&Waluty", Rodzaj::Okno, "KartotekaWalut", nullptr, true},
    {"&Kartoteki", "&Pojazdy", Rodzaj::Okno, "KartotekaPojazdow", nullptr, true},
    {"&Kartoteki", "&Trasy przejazdów", Rodzaj::Okno, "KartotekaTras", nullptr, true},
    {"&Kartoteki", "C&ele wyjazdów", Rodzaj::Okno, "KartotekaCelowWyjazdu", nullptr, true},
    {"&Kartoteki", "Wspólnic&y", Rodzaj::Okno, "KartotekaWspolnikow", nullptr, true},
    {"&Kartoteki", "Kontrahenci &specjalni…", Rodzaj::Okno, "EdycjaKontrahentowSpecjalnych", nullptr, true},
    {"&Sprzedaż", "&Faktury sprzedaży", Rodzaj::Okno, "FakturySprzedazy", nullptr, true},
    {"&Sprzedaż", "Wysyłanie faktur do &Wefo", Rodzaj::Okno, "WysylanieFakturDoWefo", nullptr, true},
    {"&Sprzedaż", "Wi&zualizacja faktury…", Rodzaj::Akcja, nullptr, &OknoGlowne::wizualizacjaFaktury, true},
    // The book's sums and annual income open from the book's list.
    {"Księ&gi", "Po&datkowa Księga Przychodów i Rozchodów", Rodzaj::Okno, "PlanKsiazki", nullptr, true},
    {"Księ&gi", "Zestawienie przychodów i kosztów koła gospodyń w&iejskich", Rodzaj::Okno, "PlanKgw", nullptr, true},
    {"Księ&gi", "Ewidencja &przychodów", Rodzaj::Okno, "PlanRyczaltu", nullptr, true},
    {"Księ&gi", "Rejestry &VAT", Rodzaj::Okno, "PlanRejestru", nullptr, true, nullptr, "Rejestry &VAT"},
    {"Księ&gi", "Ewidencja VAT &sprzedaży", Rodzaj::Okno, "PlanEwidencjiVATSprzedazy", nullptr, true, nullptr, "Rejestry &VAT"},
    {"Księ&gi", "Ewidencja VAT &zakupów", Rodzaj::Okno, "PlanEwidencjiVatZakupow", nullptr, true, nullptr, "Rejestry &VAT"},
    {"Księ&gi", "Ewidencja VAT &OSS", Rodzaj::Okno, "PlanEwidencjiVatOss", nullptr, true, nullptr, "Rejestry &VAT"},
    {"Księ&gi", "Ewidencja VAT &IOSS", Rodzaj::Okno, "PlanEwidencjiVatIOSS", nullptr, true, nullptr, "Rejestry &VAT"},
    // The registers of a company exempt from VAT stand outside "Rejestry VAT", which a company outside VAT is not shown.
    {"Księ&gi", "Ewidencja &SME", Rodzaj::Okno, "PlanEwidencjiSME", nullptr, true},
    {"Księ&gi", "Ewidencja uproszczona dla &celów podatku VAT", Rodzaj::Okno, "PlanEwidencjiUproszczonej", nullptr, true},
    {"Księ&gi", "Roczna &korekta podatku naliczonego…", Rodzaj::Akcja, nullptr, &OknoGlowne::rocznaKorektaVat, true},
    {"Księ&gi", "&Ulga na złe długi w podatku dochodowym", Rodzaj::Okno, "PlanUlgiNaZleDlugi", nullptr, true},
    {"Księ&gi", "U&lga na złe długi w ewidencji przychodów", Rodzaj::Okno, "PlanUlgiNaZleDlugiRyczalt", nullptr, true},
    {"Księ&gi", "Ewidencja faktur dokumentujących przychody rozliczane &metodą kasową", Rodzaj::Okno, "PlanKasowyPIT", nullptr, true},
    // The rental sums open from the rental list.
    {"Księ&gi", "Ewidencja &najmu, podnajmu, dzierżawy", Rodzaj::Okno, "PlanNajmu", nullptr, true},
    {"Księ&gi", "Ewidencja &wyposażenia", Rodzaj::Okno, "PlanWyposazenia", nullptr, true},
    {"Księ&gi", "Ewidencja przychodów – sumy i &ryczałt", Rodzaj::Okno, "EwidencjaPrzychodowSumy", nullptr, true},
    {"Księ&gi", "Składki &ZUS wspólników…", Rodzaj::Okno, "EdycjaSkladekZUS", nullptr, true},
    {"&Rejestry", "&Struktura rejestru VAT…", Rodzaj::Okno, "StrukturaRejestru", nullptr, true},
    // Alt+Y: Alt+K is the card files', Alt+R the registers'.
    {"Kurs&y walut", "&Kursy walut", Rodzaj::Okno, "KartotekaKursow", nullptr, true},
    {"Kurs&y walut", "&Import kursów walut…", Rodzaj::Akcja, nullptr, &OknoGlowne::importKursow, true},
    {"&Ewidencje", "&Podróże służbowe", Rodzaj::Okno, "PlanPodrozySluzbowych", nullptr, true},
    {"&Ewidencje", "Ewidencja przebiegu po&jazdów", Rodzaj::Okno, "PlanPrzejazdow", nullptr, true},
    {"&Ewidencje", "Ewidencja &kosztów pojazdów", Rodzaj::Okno, "PlanKosztowPojazdow", nullptr, true},
    {"&Ewidencje", "Spis z &natury", Rodzaj::Okno, "Inwentaryzacja", nullptr, true},
    {"&Ewidencje", "Ewidencja &sprzedaży", Rodzaj::Okno, "EwidencjaSprzedazy", nullptr, true},
    {"Środki &trwałe", "&Klasyfikacja środków trwałych (KŚT)…", Rodzaj::Akcja, nullptr, &OknoGlowne::klasyfikacjaKst, false},
    {"Środki &trwałe", "K&artoteka środków trwałych", Rodzaj::Okno, "PlanEwidencjiSrodkowTrwalych", nullptr, true},
    {"Środki &trwałe", "&Dokumenty środków trwałych", Rodzaj::Okno, "PlanDokumentowSrodkowTrwalych", nullptr, true},
    {"Środki &trwałe", "&Historia środka trwałego", Rodzaj::Okno, "PlanHistoriiSrodkaTrwalego", nullptr, true},
    // Until the card file's documents exist, a new card opens here.
    {"Środki &trwałe", "&Nowy środek trwały", Rodzaj::Okno, "EdycjaSrodkaTrwalego", nullptr, true},
    // Each tells why when it has nothing to offer, so they are actions, not windows.
    {"Środki &trwałe", "Naliczanie a&mortyzacji…", Rodzaj::Akcja, nullptr, &OknoGlowne::naliczanieAmortyzacji, true},
    {"Środki &trwałe", "&Wycofywanie amortyzacji…", Rodzaj::Akcja, nullptr, &OknoGlowne::wycofywanieAmortyzacji, true},
    {"Środki &trwałe", "&Zestawienie amortyzacji miesięcznej", Rodzaj::Okno, "PlanWydrukuAmortyzacji", nullptr, true},
    {"Środki &trwałe", "&Plan amortyzacji", Rodzaj::Okno, "PlanPlanAmortyzacji", nullptr, true},
    {"Środki &trwałe", "&Ewidencja i roczna tabela amortyzacyjna", Rodzaj::Okno, "PlanTabelaAmortyzacyjna", nullptr, true},
    {"Środki &trwałe", "&Stawki i współczynniki środków trwałych", Rodzaj::Okno, "PlanWspolczynnikowSrodkowTrwalych", nullptr, true},
    {"Środki &trwałe", "&Bilans otwarcia na następny rok podatkowy…", Rodzaj::Akcja, nullptr, &OknoGlowne::bilansOtwarciaSrodkowTrwalych, true},
    {"&Ustawienia", "&Udział sprzedaży opodatkowanej…", Rodzaj::Strona, "OpcjeUdzialuSprzedazyOpodatkowanej", nullptr, true},
    {"&Ustawienia", "&Numeracja ewidencji przychodów…", Rodzaj::Strona, "OpcjeNumeracji", nullptr, true},
    {"&Ustawienia", "&Importowanie…", Rodzaj::Strona, "OpcjeImportowania", nullptr, true},
    {"&Ustawienia", "Importowanie – &kontrahenci…", Rodzaj::Strona, "OpcjeImportowaniaWprowadzanieKontrahentow", nullptr, true},
    {"&Ustawienia", "Importowanie – &formaty plików…", Rodzaj::Strona, "OpcjeImportowaniaFormatow", nullptr, true},
    {"&Ustawienia", "&Wefo…", Rodzaj::Strona, "OpcjeWefo", nullptr, true},
    {"&Ustawienia", "Certyfikaty Wefo &biura…", Rodzaj::Strona, "OpcjeWefoCertyfikatyBiura", nullptr, true},
    {"&Wefo", "&Uwierzytelnianie…", Rodzaj::Akcja, nullptr, &OknoGlowne::zalogujWefo, true},
    {"&Wefo", "&Stan sesji…", Rodzaj::Akcja, nullptr, &OknoGlowne::stanWefo, true},
    {"&Wefo", "&Wyślij plik faktury…", Rodzaj::Akcja, nullptr, &OknoGlowne::wyslijFaktureWefo, true},
    {"&Wefo", "Wysyłanie &faktur sprzedaży", Rodzaj::Okno, "WysylanieFakturDoWefo", nullptr, true},
    {"&Wefo", "&Czytaj otrzymaną fakturę…", Rodzaj::Akcja, nullptr, &OknoGlowne::czytajFaktureWefo, true},
    {"&Wefo", "Wi&zualizacja faktury z pliku…", Rodzaj::Akcja, nullptr, &OknoGlowne::wizualizacjaPlikuWefo, true},
    {"&Wefo", "&Pobierz faktury zakupu z miesiąca", Rodzaj::Akcja, nullptr, &OknoGlowne::pobierzFakturyWefo, true},
    {"&Pomoc", "&Pomoc…", Rodzaj::Akcja, nullptr, &OknoGlowne::pomoc, false, "F1"},
};

namespace {

QString bezAmpersandu(QString s) { return s.remove(QLatin1Char('&')); }

// Rows a company shows only when it keeps what they are for, by the class the
// row opens (or, for the host's own actions, by the caption): the VAT
// registers and their settings, the book, the lump-sum register.
bool (*wymogWiersza(const char* klasa, const char* napis))() {
  static const std::map<std::string, bool (*)()> wymogi = {
      {"PlanRejestru", ZakresFirmy::vat},
      {"PlanEwidencjiVATSprzedazy", ZakresFirmy::vat},
      {"PlanEwidencjiVatZakupow", ZakresFirmy::vat},
      {"PlanEwidencjiVatOss", ZakresFirmy::vat},
      {"PlanEwidencjiVatIOSS", ZakresFirmy::vat},
      {"StrukturaRejestru", ZakresFirmy::vat},
      {"OpcjeUdzialuSprzedazyOpodatkowanej", ZakresFirmy::vat},
      {"Roczna korekta podatku naliczonego…", ZakresFirmy::vat},
      {"PlanKsiazki", ZakresFirmy::ksiega},
      {"PlanKgw", ZakresFirmy::koloGospodynWiejskich},
      {"PlanUlgiNaZleDlugi", ZakresFirmy::ksiega},
      {"PlanRyczaltu", ZakresFirmy::ryczalt},
      {"PlanUlgiNaZleDlugiRyczalt", ZakresFirmy::ryczalt},
      {"EwidencjaPrzychodowSumy", ZakresFirmy::ryczalt},
      {"OpcjeNumeracji", ZakresFirmy::ryczalt},
  };
  auto it = wymogi.find(klasa ? std::string(klasa) : bezAmpersandu(QString::fromUtf8(napis)).toStdString());
  return it == wymogi.end() ? nullptr : it->second;
}

}  // namespace

OknoGlowne::OknoGlowne(WidokQt& widok, QSettings& ustawienia)
    : widok_(widok),
      ustawienia_(ustawienia),
      // What the period dialog asks of the host after a change of period.
      fZmianaRoku_("ZmianaRokuKsiegowego", "Pulpit",
                   [this](Argumenty a) {
                     zmianaRoku(arg(a, 0).calkowitaLub(RokKsiegowy()));
                     return Wartosc(true);
                   }),
      fWybierzTaFirme_("WybierzTaFirme", "Pulpit", [this](Argumenty) {
        if (firma_) firma_->zapamietajOkres(RokKsiegowy(), MiesiacKsiegowy());
        odswiezTytul();
        return Wartosc(true);
      }) {
  ZarejestrujOknaPulpitu();
  ZarejestrujNowyRok();
  ZarejestrujDaneFirmy();
  Wefo::inicjalizujZmienne();
  widok_.ustawOknoGlowne(this);
  widok_.ustawUstawienia(&ustawienia_);
  // Back from another window or program: the period shown follows a period
  // another workstation closed meanwhile.
  widok_.poPowrocieDoOkna = [this] { odswiezTytul(); };
  lFirma_ = new QLabel(this);
  lOkres_ = new QLabel(this);
  lDane_ = new QLabel(this);
  statusBar()->addWidget(lFirma_, 1);
  statusBar()->addWidget(lOkres_);
  statusBar()->addWidget(lDane_);
  auto* tlo = new QLabel(this);
  tlo->setAlignment(Qt::AlignCenter);
  setCentralWidget(tlo);
  zbudujMenu();
  // F1 in a modal dialog or a window whose keys its list takes first, which the menu's shortcut cannot reach.
  qApp->installEventFilter(this);
  resize(900, 600);
  // The lists open over it at their own width: at first it fills the screen,
  // after that it keeps the size the user left it at.
  if (ustawienia_.contains(QStringLiteral("glowne/geometria")))
    restoreGeometry(ustawienia_.value(QStringLiteral("glowne/geometria")).toByteArray());
  else
    setWindowState(windowState() | Qt::WindowMaximized);
  odswiezTytul();
}

OknoGlowne::~OknoGlowne() {
  widok_.poPowrocieDoOkna = nullptr;
  zamknijOkna();
  widok_.ustawOknoGlowne(nullptr);
}

std::vector<std::string> OknoGlowne::klasyMenu() {
  std::vector<std::string> w;
  for (const auto& p : kMenu)
    if (p.rodzaj == Rodzaj::Okno) w.push_back(p.klasa);
  return w;
}

std::vector<std::string> OknoGlowne::stronyMenu() {
  std::vector<std::string> w;
  for (const auto& p : kMenu)
    if (p.rodzaj == Rodzaj::Strona) w.push_back(p.klasa);
  return w;
}

std::vector<std::pair<std::string, std::string>> OknoGlowne::wierszeMenu() {
  auto bez = [](std::string s) {
    std::erase(s, '&');
    return s;
  };
  std::vector<std::pair<std::string, std::string>> w;
  for (const auto& p : kMenu) w.emplace_back(bez(p.menu), bez(p.napis));
  return w;
}

void OknoGlowne::zbudujMenu() {
  std::map<QString, QMenu*> menu;
  auto strony = NazwyStronOpcji();
  for (const auto& p : kMenu) {
    QString m = QString::fromUtf8(p.menu);
    if (!menu.count(m)) menu[m] = menuBar()->addMenu(m);
    QMenu* gdzie = menu[m];
    if (p.podmenu) {
      const QString pm = m + QStringLiteral("/") + QString::fromUtf8(p.podmenu);
      if (!menu.count(pm)) menu[pm] = menu[m]->addMenu(QString::fromUtf8(p.podmenu));
      gdzie = menu[pm];
    }
    QAction* a = gdzie->addAction(QString::fromUtf8(p.napis));
    if (p.skrot) a->setShortcut(QKeySequence(QString::fromUtf8(p.skrot)));
    // Help answers in every window of the program, not only the main one.
    if (p.akcja == &OknoGlowne::pomoc) a->setShortcutContext(Qt::ApplicationShortcut);
    bool jest = true;
    if (p.rodzaj == Rodzaj::Okno) {
      std::string klasa = p.klasa;
      // The row is known by the class it opens (to accessibility tools and the like).
      a->setObjectName(QString::fromStdString(klasa));
      connect(a, &QAction::triggered, this, Chronione("menu " + klasa, [this, klasa] {
        otworzOkno(klasa);
        odswiezTytul();
      }));
      // Defined at first opening, not here: defining every window's class costs the start.
      jest = Rejestr::instancja().znana(klasa);
    } else if (p.rodzaj == Rodzaj::Strona) {
      std::string klasa = p.klasa;
      QString tytul = bezAmpersandu(QString::fromUtf8(p.napis)).remove(QChar(0x2026));
      connect(a, &QAction::triggered, this, Chronione("menu " + klasa, [this, klasa, tytul] {
        otworzStrone(klasa, tytul.toStdString());
        odswiezTytul();
      }));
      jest = std::find(strony.begin(), strony.end(), klasa) != strony.end();
    } else {
      auto f = p.akcja;
      connect(a, &QAction::triggered, this, Chronione("menu " + std::string(p.napis), [this, f] {
        (this->*f)();
        odswiezTytul();
      }));
    }
    // Windows of libraries not built yet stay in the menu, unavailable.
    if (!jest) {
      a->setToolTip(QStringLiteral("Niedostępne w tej wersji programu"));
      a->setData(QStringLiteral("brak"));
    }
    akcje_.push_back({a, p.wymagaFirmy});
    wymogi_.push_back(wymogWiersza(p.klasa, p.napis));
  }
  menu[QStringLiteral("&Firma")]->addSeparator();
  QAction* koniec = menu[QStringLiteral("&Firma")]->addAction(QStringLiteral("&Zakończ"));
  koniec->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
  connect(koniec, &QAction::triggered, this, &QWidget::close);
}

void OknoGlowne::odswiezMenu() {
  for (size_t i = 0; i < akcje_.size(); ++i) {
    auto& [a, wymaga] = akcje_[i];
    a->setEnabled(a->data().toString() != QStringLiteral("brak") && (!wymaga || firma_));
    // What the open company does not keep is not offered.
    a->setVisible(!firma_ || !wymogi_[i] || wymogi_[i]());
  }
  // A menu that leads nowhere (every row hidden or not in this version) is not shown.
  std::function<bool(QMenu*)> prowadzi = [&](QMenu* m) {
    bool cos = false;
    for (QAction* a : m->actions()) {
      if (a->isSeparator()) continue;
      const bool ten = a->menu() ? prowadzi(a->menu()) : a->isVisible() && a->data().toString() != QStringLiteral("brak");
      if (a->menu()) a->setVisible(ten);
      cos = cos || ten;
    }
    return cos;
  };
  for (QAction* m : menuBar()->actions())
    if (m->menu()) m->setVisible(prowadzi(m->menu()));
}

QAction* OknoGlowne::akcja(const QString& napis) const {
  // Rows of a submenu are found as well; a submenu itself is no row.
  std::function<QAction*(QMenu*)> szukaj = [&](QMenu* menu) -> QAction* {
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        if (QAction* w = szukaj(a->menu())) return w;
      } else if (bezAmpersandu(a->text()) == napis) {
        return a;
      }
    }
    return nullptr;
  };
  for (QAction* m : menuBar()->actions())
    if (m->menu())
      if (QAction* a = szukaj(m->menu())) return a;
  return nullptr;
}

QString OknoGlowne::tekstStatusu() const {
  return lFirma_->text() + QStringLiteral(" | ") + lOkres_->text() + QStringLiteral(" | ") + lDane_->text();
}

void OknoGlowne::odswiezTytul() {
  odswiezMenu();
  if (!firma_) {
    setWindowTitle(QStringLiteral("Księgowość"));
    lFirma_->setText(QStringLiteral("Brak otwartej firmy: Firma → Nowa firma… albo Otwórz firmę…"));
    lOkres_->clear();
    lDane_->clear();
    static_cast<QLabel*>(centralWidget())->setText(lFirma_->text());
    return;
  }
  int rok = RokKsiegowy(), mies = MiesiacKsiegowy();
  nazwaFirmy_ = firma_->daneRoku(rok).nazwa;
  QString nazwa = QString::fromStdString(nazwaFirmy_.empty() ? "(brak danych za rok " + std::to_string(rok) + ")" : nazwaFirmy_);
  QString okres = QString::fromStdString(Host().zmienna("MiesiacE")[static_cast<size_t>(mies)].tekstLub("?")) +
                  QStringLiteral(" ") + QString::number(rok);
  setWindowTitle(QStringLiteral("Księgowość — %1 — %2").arg(nazwa, okres));
  lFirma_->setText(QStringLiteral("Firma: ") + nazwa);
  // A month inside the period lock is said in the status bar, before the user edits in it.
  Data zamk = Otoczenie().dataZamkniecia();
  bool zamkniety = !zamk.pusta() && OSTATNIDZIENMIESIACA(rok, mies) <= zamk;
  lOkres_->setText(QStringLiteral("Okres: ") + okres + (zamkniety ? QStringLiteral(" (zamknięty)") : QString()));
  lDane_->setText(QStringLiteral("Dane: ") + QString::fromStdString(firma_->opisDanych()));
  static_cast<QLabel*>(centralWidget())->setText(nazwa + QStringLiteral("\n") + okres);
}

ObiektPtr OknoGlowne::otworzOkno(const std::string& nazwa) {
  ObiektPtr o;
  WykonajZdarzenie("okno " + nazwa, [&] {
    Klasa* k = Rejestr::instancja().klasa(nazwa);
    if (!k) throw BladUzytkownika("Nie ma okna " + nazwa + ".");
    o = k->nowy();
    widok_.trzymaj(o);
    // What a window saves may be shown in the title (the company's name).
    if (auto* e = dynamic_cast<OknoEdycji*>(o.get()); e && !e->bNaKoniec)
      e->naKoniec(UtworzBlok([this](Argumenty) {
        odswiezTytul();
        return Wartosc();
      }));
  });
  return o;
}

bool OknoGlowne::otworzStrone(const std::string& klasa, const std::string& tytul) {
  bool zatwierdzona = false;
  WykonajZdarzenie("strona opcji " + klasa, [&] {
    zatwierdzona = PokazStroneOpcji(klasa, tytul);
  });
  return zatwierdzona;
}

void OknoGlowne::zmianaRoku(int rok) {
  if (!firma_) return;
  // Called from the period dialog, which has closed the other windows and
  // set the month: the company stays, its year's data is prepared.
  int mies = MiesiacKsiegowy();
  OtworzDaneFirmy(firma_->katalog(), rok);
  Host().ustawOkres(rok, mies);
  // Whether the company pays VAT, keeps the lump sum or numbers by month is the new year's.
  OtworzObiektyFirmy();
  firma_->zapamietajOkres(rok, mies);
  odswiezTytul();
}

void OknoGlowne::zamknijOkna(const Okno* oprocz) {
  // Windows of the company being closed go first (newest first).
  auto otwarte = Okno::otwarte();
  for (auto it = otwarte.rbegin(); it != otwarte.rend(); ++it)
    if (*it != oprocz && (*it)->status() == 1) (*it)->anuluj();
}

namespace {
// A year opens where work is likely: this month in the current year, its
// last month in a past one (a year not yet begun opens at its start).
int miesiacPoOtwarciu(int rok) {
  Data dzis = Zegar::dzis();
  if (rok == dzis.rok()) return dzis.miesiac();
  return rok < dzis.rok() ? 12 : 1;
}
}  // namespace

namespace {
// A company on a PostgreSQL server whose password the user's pgpass file
// lacks (or has wrong) is opened once the user types it: the password the
// server takes goes to that file only, as the command line keeps it; a
// wrong one is asked again, "Anuluj" gives up with the server's refusal.
std::unique_ptr<FolderFirmy> otworzFolder(const std::filesystem::path& katalog) {
  std::string powod;
  for (;;) {
    try {
      return FolderFirmy::otworz(katalog);
    } catch (const BladHaslaPostgreSQL& e) {
      powod = e.what();
    }
    for (;;) {
      auto okno = HasloPostgreSQL::utworz(powod);
      if (!okno->showModal() || okno->haslo().empty()) throw BladHaslaPostgreSQL(powod);
      const std::string polaczenie = PolaczenieZHaslem(PolaczenieFirmyPostgreSQL(katalog), okno->haslo());
      try {
        // Tried before it is kept: a password the server refuses is not stored.
        OtworzPostgreSQL(polaczenie).reset();
      } catch (const BladHaslaPostgreSQL& e) {
        powod = e.what();
        continue;
      }
      ZachowajHasloPostgreSQL(polaczenie, PlikHaselPostgreSQL());
      break;
    }
  }
}
}  // namespace

bool OknoGlowne::otworzFirme(std::filesystem::path katalog, int rok) {
  // A folder without a company is refused before the open one is closed.
  if (!SaDaneFirmy(katalog)) {
    Niepowodzenie("W folderze " + katalog.string() + " nie ma danych firmy.");
    return false;
  }
  std::optional<std::filesystem::path> poprzednia;
  int poprzedniRok = RokKsiegowy();
  if (firma_ && firma_->katalog() != katalog) poprzednia = firma_->katalog();
  bool otwarta = WykonajZdarzenie("otwarcie firmy", [&] {
    zamknijOkna();
    ZamknijWszystkieDane();
    firma_.reset();
    auto f = otworzFolder(katalog);
    auto lata = f->lata();
    // Where this user last worked in the company, as the command-line host does.
    OkresFirmy z = f->zapamietanyOkres();
    bool zapamietany = z.rok && std::find(lata.begin(), lata.end(), z.rok) != lata.end();
    if (rok == 0) rok = zapamietany ? z.rok : (lata.empty() ? Zegar::dzis().rok() : lata.back());
    Host().ustawKatalogKorzenia(katalog);
    Host().ustawOkres(rok, zapamietany && z.rok == rok ? z.miesiac : miesiacPoOtwarciu(rok));
    // The company's objects and variables (a VAT payer, the lump sum, the
    // numbering) are those of the year it opens at, as the command line has them.
    OtworzObiektyFirmy();
    f->zapamietajOkres(rok, MiesiacKsiegowy());
    UstawPamiecOdpowiedzi(PamiecOdpowiedziWPliku(katalog / "odpowiedzi.ini", FolderFirmy::uzytkownik()));
    firma_ = std::move(f);
    // A client for the company just opened; the previous one goes first.
    Wefo::inicjalizuj();
  });
  // A company that failed to open leaves the user in the one they had.
  if (!otwarta && poprzednia) WykonajZdarzenie("ponowne otwarcie firmy", [&] { otworzFirme(*poprzednia, poprzedniRok); });
  odswiezTytul();
  if (otwarta && firma_ && firma_->tylkoDoOdczytu())
    Powiadomienie("Nie masz prawa zapisu do folderu " + firma_->katalog().string() +
                      ", więc firma jest otwarta tylko do odczytu: dane można przeglądać, zmian nie można zapisać.",
                  "Firma tylko do odczytu");
  return otwarta;
}

bool OknoGlowne::utworzFirme(const std::filesystem::path& katalog) {
  // Said at once, before the user types the whole form for nothing.
  if (SaDaneFirmy(katalog)) {
    Niepowodzenie("W folderze " + katalog.string() + " jest już firma. Wskaż nowy folder albo otwórz tę firmę (Firma → Otwórz firmę…).");
    return false;
  }
  auto okno = NowaFirma::utworz(Zegar::dzis().rok());
  NowaFirma* o = okno.get();
  // The company is made while the form is open: a failure is said there and
  // the form keeps what was typed; the open company stays open.
  o->bUtworz = [this, o, katalog] {
    std::error_code bl;
    std::filesystem::create_directories(katalog, bl);
    if (bl) {
      Niepowodzenie("Nie można utworzyć folderu " + katalog.string() + ": " + OpisBleduSystemu(bl.value()) +
                    ". Wskaż inny folder.");
      return false;
    }
    std::optional<std::filesystem::path> poprzednia;
    if (firma_) poprzednia = firma_->katalog();
    int poprzedniRok = RokKsiegowy(), poprzedniMiesiac = MiesiacKsiegowy();
    bool utworzona = WykonajZdarzenie("nowa firma", [&] {
      zamknijOkna(o);
      ZamknijWszystkieDane();
      firma_.reset();
      Host().ustawKatalogKorzenia(katalog);
      Host().ustawOkres(o->rok(), 1);
      FolderFirmy::utworz(katalog, o->dane(), o->rok(),
                          o->postgresql() ? RodzajDanych::PostgreSQL : o->dbf() ? RodzajDanych::DBF : RodzajDanych::SQL, o->polaczenie());
    });
    if (!utworzona) {
      ZamknijWszystkieDane();
      if (poprzednia) WykonajZdarzenie("ponowne otwarcie firmy", [&] { otworzFirme(*poprzednia, poprzedniRok); });
      if (firma_) Host().ustawOkres(poprzedniRok, poprzedniMiesiac);
      odswiezTytul();
    }
    return utworzona;
  };
  if (!okno->showModal()) return false;
  return otworzFirme(katalog, okno->rok());
}

void OknoGlowne::nowaFirma() {
  if (auto k = WybierzFolder(this, QStringLiteral("Folder nowej firmy"), true)) utworzFirme(*k);
}

void OknoGlowne::otworzFirmeZDialogu() {
  if (auto k = WybierzFolder(this, QStringLiteral("Folder firmy"))) otworzFirme(*k);
}

void OknoGlowne::wybierzRok() {
  if (!firma_) return;
  auto lata = firma_->lata();
  if (lata.empty()) lata.push_back(RokKsiegowy());
  auto okno = WyborRoku::utworz(lata, RokKsiegowy());
  if (!okno->showModal() || okno->rok() == RokKsiegowy()) return;
  otworzFirme(firma_->katalog(), okno->rok());
}

void OknoGlowne::importKursow() {
  if (auto p = WybierzPlik(this, QStringLiteral("Import kursów walut"), QStringLiteral("Tabele kursów (*.xml);;Wszystkie pliki (*)")))
    importujKursy(*p);
}

void OknoGlowne::klasyfikacjaKst() {
  try {
    std::string symbol = Kst::wybierz("");
    if (symbol.empty()) return;
    Wartosc stawka = Kst::stawkaAmortyzacji(symbol);
    if (stawka.nil()) return;
    Powiadomienie("Symbol KŚT " + symbol + ": stawka amortyzacji " + StrTrim(stawka) + "%.", "Klasyfikacja środków trwałych");
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis(), "Klasyfikacja środków trwałych");
  }
}

void OknoGlowne::rocznaKorektaVat() {
  WykonajZdarzenie("roczna korekta podatku naliczonego", [&] {
    Wartosc o = ObliczTekst("ROCZNAKOREKTAPODATKUNALICZONEGO()");
    if (o.jestObiekt()) widok_.trzymaj(o.obiekt());
  });
}

void OknoGlowne::ksiegowanieZUS() {
  WykonajZdarzenie("księgowanie składek ZUS", [&] {
    Klasa* k = Rejestr::instancja().klasa("KsiegowanieZUS");
    if (!k) throw BladUzytkownika("Moduł księgowania składek ZUS nie jest dostępny w tym programie.");
    widok_.trzymaj(k->nowy());
  });
}

void OknoGlowne::naliczanieAmortyzacji() {
  WykonajZdarzenie("naliczanie amortyzacji", [&] {
    Klasa* k = Rejestr::instancja().klasa("NaliczanieAmortyzacji");
    if (!k) throw BladUzytkownika("Naliczanie amortyzacji nie jest dostępne w tym programie.");
    widok_.trzymaj(k->nowy());
  });
}

void OknoGlowne::wycofywanieAmortyzacji() {
  WykonajZdarzenie("wycofywanie amortyzacji", [&] {
    Klasa* k = Rejestr::instancja().klasa("WycofywanieAmortyzacji");
    if (!k) throw BladUzytkownika("Wycofywanie amortyzacji nie jest dostępne w tym programie.");
    widok_.trzymaj(k->nowy());
  });
}

void OknoGlowne::bilansOtwarciaSrodkowTrwalych() {
  WykonajZdarzenie("bilans otwarcia środków trwałych", [&] {
    if (!Rejestr::instancja().funkcja("BILANSOTWARCIASRODKOWTRWALYCH"))
      throw BladUzytkownika("Bilans otwarcia środków trwałych nie jest dostępny w tym programie.");
    WywolajFunkcje("BILANSOTWARCIASRODKOWTRWALYCH", {});
  });
}

void OknoGlowne::zalogujWefo() {
  // The client has told the user why a sign-in failed; a success shows where it stands.
  if (KlientWefo::zaloguj()) stanWefo();
}

namespace {
// A key as the help names it: "Insert", "F2", "Ctrl+S"; "" for none.
std::string klawiszWPomocy(int kod) {
  if (kod >= 1 && kod <= 26) return std::string("Ctrl+") + static_cast<char>('A' + kod - 1);
  if (kod >= klawisz::F(1) && kod <= klawisz::F(12)) return "F" + std::to_string(kod - klawisz::F(1) + 1);
  if (kod == klawisz::VK(0x2D)) return "Insert";
  if (kod == klawisz::VK(0x2E)) return "Delete";
  if (klawisz::jestEnter(kod)) return "Enter";
  return {};
}
}  // namespace

std::string OknoGlowne::tekstPomocy(const Okno* o) {
  // The list's own refresh key: what other workstations changed shows at once.
  auto odswiezanie = [](const Plan& p) {
    const std::string odswiez = klawisz::nazwa(p.skrotOdswiezania);
    return odswiez.empty() ? std::string()
                           : odswiez + " – odświeża listę: pokazuje zmiany wprowadzone na innych stanowiskach (lista "
                                       "odświeża się też sama, gdy do niej wracasz).\n";
  };
  if (auto* p = dynamic_cast<const Kartoteka*>(o))
    return "Lista „" + o->title() +
           "”\n\nInsert – dodaje kartę, Enter albo F2 – poprawia bieżącą, Delete – usuwa ją (karty, której używają dokumenty, "
           "nie można usunąć).\nPole „Szukaj” (Enter) zawęża listę do wierszy zawierających wpisany tekst; litery wpisane na liście "
           "przenoszą do wiersza, który się od nich zaczyna.\nKliknięcie tytułu kolumny porządkuje listę według niej.\n" +
           odswiezanie(*p) + "Esc zamyka listę.";
  // Any other list: its own buttons with their keys, nothing it does not have.
  if (auto* plan = dynamic_cast<const Plan*>(o)) {
    std::string przyciski;
    DlaKazdej(const_cast<Okno&>(*o), [&](Kontrolka& k) {
      auto* p = dynamic_cast<Przycisk*>(&k);
      if (!p || k.status() != 1 || !k.isVisible() || p->napis().empty()) return;
      std::string napis = p->napis();
      std::erase(napis, '~');
      std::erase(napis, '&');
      const std::string kl = klawiszWPomocy(p->skrotKlawiszowy);
      przyciski += (przyciski.empty() ? "" : ", ") + AllTrim(napis) + (kl.empty() ? "" : " (" + kl + ")");
    });
    return "Lista „" + o->title() + "”\n\n" + (przyciski.empty() ? std::string() : "Przyciski i ich klawisze: " + przyciski + ".\n") +
           "Strzałki, PgUp, PgDn, Home i End przesuwają po liście; litery wpisane na liście przenoszą do wiersza, który się od nich "
           "zaczyna.\n" + odswiezanie(*plan) + "Esc zamyka listę.";
  }
  if (dynamic_cast<const OknoEdycji*>(o))
    return "Okno „" + o->title() +
           "”\n\nTab albo Enter – następne pole, Shift+Tab – poprzednie.\nOK zapisuje; pole z błędem zostaje zaznaczone, a okno otwarte.\n"
           "Esc zamyka okno; gdy coś w nim zmieniono, najpierw pyta, czy zapisać zmiany.";
  if (dynamic_cast<const OknoModalne*>(o))
    return "Okno „" + o->title() +
           "”\n\nTab – następne pole, Shift+Tab – poprzednie.\nOK zatwierdza; pole z błędem zostaje zaznaczone, a okno otwarte.\n"
           "Anuluj albo Esc zamyka okno bez zmian.";
  // The menus in the menu bar's order, each with its rows: the menu's one list.
  auto bez = [](std::string s) {
    std::erase(s, '&');
    if (s.ends_with("…")) s.resize(s.size() - std::string_view("…").size());
    return s;
  };
  std::vector<std::pair<std::string, std::string>> menu;
  for (const auto& p : kMenu) {
    const std::string wiersz = bez(p.napis) + (p.skrot ? " (" + std::string(p.skrot) + ")" : std::string());
    auto it = std::find_if(menu.begin(), menu.end(), [&](const auto& m) { return m.first == p.menu; });
    if (it == menu.end()) menu.emplace_back(p.menu, wiersz);
    else it->second += ", " + wiersz;
  }
  std::string t = "Księgowość\n\n";
  for (const auto& [nazwa, wiersze] : menu) t += bez(nazwa) + " – " + wiersze + ".\n";
  return t + "\nF1 w każdym oknie pokazuje pomoc do niego.";
}

void OknoGlowne::pomoc() {
  const Okno* o = nullptr;
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  if (w && w != this) o = dynamic_cast<const Okno*>(widok_.kontrolka(w));
  Powiadomienie(tekstPomocy(o), "Pomoc");
}

void OknoGlowne::stanWefo() { Powiadomienie(KlientWefo::stan().tekst(), "Stan sesji Wefo"); }

void OknoGlowne::wyslijFaktureWefo() {
  auto p = WybierzPlik(this, QStringLiteral("Wyślij fakturę do Wefo"), QStringLiteral("Faktury ustrukturyzowane (*.xml);;Wszystkie pliki (*)"));
  if (!p) return;
  WykonajZdarzenie(
      "wysyłka faktury do Wefo",
      [&] {
        std::ostringstream out;
        // The client has told the user why nothing was sent.
        bool ok = ZadaniaWefo::wyslijPliki({p->string()}, out);
        if (out.str().empty()) return;
        if (ok) Powiadomienie(out.str(), "Wysyłka do Wefo");
        else Niepowodzenie(out.str(), "Wysyłka do Wefo");
      },
      "Wysyłka do Wefo");
}

// What the import would take of a received invoice, shown for the user to check.
void OknoGlowne::czytajFaktureWefo() {
  auto p = WybierzPlik(this, QStringLiteral("Czytaj otrzymaną fakturę"), QStringLiteral("Faktury ustrukturyzowane (*.xml);;Wszystkie pliki (*)"));
  if (!p) return;
  WykonajZdarzenie(
      "wczytywanie otrzymanej faktury",
      [&] {
        std::string komunikat;
        auto lista = FA_VAT::importujPlik(*p, &komunikat);
        if (!lista) Niepowodzenie(komunikat, "Otrzymana faktura");
        else if (!lista->empty()) Powiadomienie(OpisImportu(*lista), "Otrzymana faktura");
      },
      "Otrzymana faktura");
}

void OknoGlowne::wizualizacjaFaktury() {
  bool ok = false;
  const QString numer = QInputDialog::getText(this, QStringLiteral("Wizualizacja faktury"), QStringLiteral("Numer faktury (np. FA 1/02/2026):"),
                                              QLineEdit::Normal, QString(), &ok);
  if (!ok || numer.trimmed().isEmpty()) return;
  WykonajZdarzenie(
      "wizualizacja faktury",
      [&] {
        auto k = FakturySprzedazy::kluczZEtykiety(numer.trimmed().toStdString());
        if (!k) throw BladWykonania("\"" + numer.trimmed().toStdString() + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
        if (!FakturySprzedazy::wczytaj(*k)) throw BladWykonania("Nie ma faktury " + k->etykieta() + ".");
        auto d = DaneWizualizacjiFaktury(*k);
        // A fresh name in this run's own temporary folder, gone when the window closes.
        const std::filesystem::path pdf = GETTEMPFILENAME({}, "faktura") + ".pdf";
        WizualizacjaDoPdf(d.xml, d.nrWefo, d.kody, pdf);
        OknoWizualizacji o(this, pdf, QStringLiteral("Wizualizacja faktury ") + QString::fromStdString(k->etykieta()));
        o.exec();
        std::error_code ec;
        std::filesystem::remove(pdf, ec);
      },
      "Wizualizacja faktury");
}

void OknoGlowne::wizualizacjaPlikuWefo() {
  auto p = WybierzPlik(this, QStringLiteral("Wizualizacja faktury z pliku"), QStringLiteral("Faktury ustrukturyzowane (*.xml);;Wszystkie pliki (*)"));
  if (!p) return;
  WykonajZdarzenie(
      "wizualizacja faktury z pliku",
      [&] {
        auto d = DaneWizualizacjiPliku(*p);
        WefoWizualizacja w;
        w.pokaz = [&](const std::filesystem::path& pdf) {
          OknoWizualizacji o(this, pdf, QStringLiteral("Podgląd faktury Wefo"));
          o.exec();
        };
        w.showWefoInvoice(p->string(), d.nrWefo, d.kody.empty() ? std::string() : d.kody.front().tresc);
      },
      "Wizualizacja faktury");
}

void OknoGlowne::pobierzFakturyWefo() {
  WykonajZdarzenie(
      "pobieranie faktur z Wefo",
      [&] {
        std::ostringstream out;
        const int r = RokKsiegowy(), m = MiesiacKsiegowy();
        bool ok = ZadaniaWefo::pobierzFaktury(true, Data::pierwszyDzienMiesiaca(r, m), Data::ostatniDzienMiesiaca(r, m), out);
        if (out.str().empty()) return;
        if (ok) Powiadomienie(out.str(), "Faktury z Wefo");
        else Niepowodzenie(out.str(), "Faktury z Wefo");
      },
      "Faktury z Wefo");
}

bool OknoGlowne::importujKursy(const std::filesystem::path& plik) {
  return WykonajZdarzenie(
      "import kursów",
      [&] {
    WynikImportuKursow w = ImportKursow::importujPlik(plik, *Kursy::magazyn());
    std::string tekst = "Wczytano kursy walut: " + std::to_string(w.kursow) + " z " + std::to_string(w.tabel) +
                        (w.tabel == 1 ? " tabeli" : " tabel") + " (" + w.format + ")";
    if (!w.od.pusta()) tekst += ", od " + w.od.dtoc() + " do " + w.do_.dtoc();
    Powiadomienie(tekst + ".", "Import kursów walut");
      },
      "Import kursów walut");
}

// The status bar shows the company and the period; a hint passing over it
// would hide them for as long as a dialog stays open.
bool OknoGlowne::event(QEvent* e) {
  if (e->type() == QEvent::StatusTip) return true;
  if (e->type() == QEvent::WindowActivate && !WTrakcieZdarzenia() && !widok_.pracaWToku())
    WykonajZdarzenie("powrót do okna głównego", [this] { odswiezTytul(); });
  return QMainWindow::event(e);
}

QAction* OknoGlowne::menuZLitery(QChar litera) const {
  for (QAction* m : menuBar()->actions()) {
    if (!m->menu() || !m->isEnabled()) continue;
    const QString t = m->text();
    const qsizetype i = t.indexOf(QLatin1Char('&'));
    if (i >= 0 && i + 1 < t.size() && t[i + 1].toLower() == litera) return m;
  }
  return nullptr;
}

void OknoGlowne::otworzMenu(QAction* m) {
  QMenu* menu = m ? m->menu() : nullptr;
  if (!menu) return;
  // Under its title, where the user knows it; a main window out of sight
  // leaves it at the top left of the window asked from.
  QPoint gdzie = menuBar()->mapToGlobal(menuBar()->actionGeometry(m).bottomLeft());
  if (!isVisible() || isMinimized())
    if (QWidget* a = QApplication::activeWindow()) gdzie = a->mapToGlobal(QPoint(0, 0));
  menuZOkna_ = menu;
  menu->popup(gdzie);
  if (!menu->actions().isEmpty()) {
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isEnabled()) {
        menu->setActiveAction(a);
        break;
      }
  }
}

bool OknoGlowne::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    const auto mod = ke->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    // Left and Right from a menu opened from another window go to the menus
    // beside it, as they do in the menu bar (a row's submenu opens first).
    if (menuZOkna_ && o == menuZOkna_ && mod == Qt::NoModifier && (ke->key() == Qt::Key_Left || ke->key() == Qt::Key_Right)) {
      if (ke->key() == Qt::Key_Right && menuZOkna_->activeAction() && menuZOkna_->activeAction()->menu()) return false;
      QList<QAction*> menu;
      for (QAction* a : menuBar()->actions())
        if (a->menu() && a->isVisible() && a->isEnabled()) menu << a;
      const qsizetype i = menu.indexOf(menuZOkna_->menuAction());
      if (i >= 0 && !menu.isEmpty()) {
        QAction* obok = menu[(i + (ke->key() == Qt::Key_Right ? 1 : menu.size() - 1)) % menu.size()];
        menuZOkna_->hide();
        otworzMenu(obok);
        return true;
      }
    }
    // Alt and a menu's letter in a window of its own (a list, an edit window,
    // a dialog of the system waiting for its answer) opens that menu of the
    // main window, unless the window has taken the letter itself (its tabs'
    // and buttons' letters go first, as shortcuts). A letter that is neither
    // types nothing into the field the focus is in.
    auto* w = qobject_cast<QWidget*>(o);
    const int k = ke->key();
    QWidget* okno = w ? w->window() : nullptr;
    QWidget* modalne = QApplication::activeModalWidget();
    const bool systemowe = okno && dynamic_cast<const Okno*>(widok_.kontrolka(okno));
    if (mod == Qt::AltModifier && okno && okno != this && k >= Qt::Key_A && k <= Qt::Key_Z && !QApplication::activePopupWidget() &&
        okno == QApplication::activeWindow() && (!modalne || (modalne == okno && systemowe))) {
      if (QAction* m = menuZLitery(QChar(static_cast<char16_t>(u'a' + (k - Qt::Key_A))))) {
        otworzMenu(m);
        return true;
      }
      if (systemowe) return true;
    }
  }
  if (e->type() == QEvent::Hide && o == menuZOkna_) menuZOkna_ = nullptr;
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    QWidget* modalne = QApplication::activeModalWidget();
    auto* w = qobject_cast<QWidget*>(o);
    // A window of its own that took the key before the menu's shortcut saw it (a list's keys go to the list first).
    QWidget* wlasne = !modalne && w && w->window() != this && w->window() == QApplication::activeWindow() ? w->window() : nullptr;
    if ((modalne && w && (w == modalne || modalne->isAncestorOf(w)) && dynamic_cast<const Okno*>(widok_.kontrolka(modalne))) ||
        (wlasne && !QApplication::activePopupWidget() && dynamic_cast<const Okno*>(widok_.kontrolka(wlasne)))) {
      WykonajZdarzenie("pomoc", [this] { pomoc(); });
      return true;
    }
  }
  return QMainWindow::eventFilter(o, e);
}

void OknoGlowne::closeEvent(QCloseEvent* e) {
  // Written only when moved or resized: a rewrite waits for the disk (the file's lock and its flush) at every close.
  const QByteArray geometria = saveGeometry();
  if (ustawienia_.value(QStringLiteral("glowne/geometria")).toByteArray() != geometria)
    ustawienia_.setValue(QStringLiteral("glowne/geometria"), geometria);
  try {
    if (firma_) Wefo::zakoncz();
  } catch (const std::exception& b) {
    Diagnostyka::raportujBlad(b);
  }
  zamknijOkna();
  ZamknijWszystkieDane();
  e->accept();
}
