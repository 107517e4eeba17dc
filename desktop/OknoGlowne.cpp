#include "OknoGlowne.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <cstdlib>

#include "OknaPulpitu.h"
#include "host/Firma.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Dane.h"

namespace {
struct PozycjaMenu {
  const char* menu;
  const char* napis;
  const char* klasa;                 // a window of the system by class name, or
  void (OknoGlowne::*akcja)();       // the host's own action
  bool wymagaFirmy;
  const char* skrot = nullptr;
};

// The menus. A window of the system is one row: menu, caption, class name.
const PozycjaMenu kMenu[] = {
    {"&Firma", "&Nowa firma…", nullptr, &OknoGlowne::nowaFirma, false, "Ctrl+N"},
    {"&Firma", "&Otwórz firmę…", nullptr, &OknoGlowne::otworzFirmeZDialogu, false, "Ctrl+O"},
    {"&Firma", "&Rok obrachunkowy…", nullptr, &OknoGlowne::wybierzRok, true},
    {"&Okres", "&Zmiana miesiąca…", "ZmienMiesiac", nullptr, true},
    {"&Okres", "Za&mknięcie okresu…", "ZamknijOkres", nullptr, true},
    {"&Kartoteki", "&Kontrahenci", "KartotekaKontrahentow", nullptr, true},
    {"&Kartoteki", "K&onta", "KartotekaKont", nullptr, true},
    {"&Kursy walut", "&Import kursów walut…", nullptr, &OknoGlowne::importKursow, false},
};

QString bezAmpersandu(QString s) { return s.remove(QLatin1Char('&')); }

std::string uzytkownik() {
  const char* u = std::getenv("USER");
  return u && *u ? u : "uzytkownik";
}
}  // namespace

OknoGlowne::OknoGlowne(WidokQt& widok, QSettings& ustawienia) : widok_(widok), ustawienia_(ustawienia) {
  ZarejestrujOknaPulpitu();
  widok_.ustawOknoGlowne(this);
  widok_.ustawUstawienia(&ustawienia_);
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
  resize(900, 600);
  if (ustawienia_.contains(QStringLiteral("glowne/geometria")))
    restoreGeometry(ustawienia_.value(QStringLiteral("glowne/geometria")).toByteArray());
  odswiezTytul();
}

OknoGlowne::~OknoGlowne() {
  zamknijOkna();
  widok_.ustawOknoGlowne(nullptr);
}

std::vector<std::string> OknoGlowne::klasyMenu() {
  std::vector<std::string> w;
  for (const auto& p : kMenu)
    if (p.klasa) w.push_back(p.klasa);
  return w;
}

void OknoGlowne::zbudujMenu() {
  std::map<QString, QMenu*> menu;
  for (const auto& p : kMenu) {
    QString m = QString::fromUtf8(p.menu);
    if (!menu.count(m)) menu[m] = menuBar()->addMenu(m);
    QAction* a = menu[m]->addAction(QString::fromUtf8(p.napis));
    if (p.skrot) a->setShortcut(QKeySequence(QString::fromUtf8(p.skrot)));
    if (p.klasa) {
      std::string klasa = p.klasa;
      connect(a, &QAction::triggered, this, [this, klasa] {
        otworzOkno(klasa);
        odswiezTytul();
      });
      // Windows of libraries not built yet stay in the menu, unavailable.
      if (!Rejestr::instancja().klasa(klasa)) {
        a->setToolTip(QStringLiteral("Niedostępne w tej wersji programu"));
        akcje_.push_back({a, true});
        a->setData(QStringLiteral("brak"));
        continue;
      }
    } else {
      auto f = p.akcja;
      connect(a, &QAction::triggered, this, [this, f] {
        (this->*f)();
        odswiezTytul();
      });
    }
    akcje_.push_back({a, p.wymagaFirmy});
  }
  menu[QStringLiteral("&Firma")]->addSeparator();
  QAction* koniec = menu[QStringLiteral("&Firma")]->addAction(QStringLiteral("&Zakończ"));
  koniec->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
  connect(koniec, &QAction::triggered, this, &QWidget::close);
}

void OknoGlowne::odswiezMenu() {
  for (auto& [a, wymaga] : akcje_) a->setEnabled(a->data().toString() != QStringLiteral("brak") && (!wymaga || firma_));
}

QAction* OknoGlowne::akcja(const QString& napis) const {
  for (QAction* m : menuBar()->actions())
    if (m->menu())
      for (QAction* a : m->menu()->actions())
        if (bezAmpersandu(a->text()) == napis) return a;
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
  lOkres_->setText(QStringLiteral("Okres: ") + okres);
  lDane_->setText(QStringLiteral("Dane: ") + QString::fromStdString(firma_->opisDanych()));
  static_cast<QLabel*>(centralWidget())->setText(nazwa + QStringLiteral("\n") + okres);
}

ObiektPtr OknoGlowne::otworzOkno(const std::string& nazwa) {
  try {
    Klasa* k = Rejestr::instancja().klasa(nazwa);
    if (!k) throw BladWykonania("Nie ma okna " + nazwa + ".");
    return k->nowy();
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
  } catch (const std::exception& e) {
    Niepowodzenie(std::string("Nieoczekiwany błąd: ") + e.what());
  }
  return nullptr;
}

void OknoGlowne::zamknijOkna() {
  // Windows of the company being closed go first (newest first).
  auto otwarte = Okno::otwarte();
  for (auto it = otwarte.rbegin(); it != otwarte.rend(); ++it)
    if ((*it)->status() == 1) (*it)->anuluj();
}

bool OknoGlowne::otworzFirme(const std::filesystem::path& katalog, int rok) {
  try {
    zamknijOkna();
    ZamknijWszystkieDane();
    firma_.reset();
    auto f = FolderFirmy::otworz(katalog);
    auto lata = f->lata();
    if (rok == 0) rok = lata.empty() ? Zegar::dzis().rok() : lata.back();
    Host().ustawKatalogKorzenia(katalog);
    Host().ustawOkres(rok, 1);
    UstawPamiecOdpowiedzi(PamiecOdpowiedziWPliku(katalog / "odpowiedzi.ini", uzytkownik()));
    firma_ = std::move(f);
    ustawienia_.setValue(QStringLiteral("ostatniaFirma"), QString::fromStdString(katalog.string()));
    odswiezTytul();
    return true;
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
  } catch (const std::exception& e) {
    Niepowodzenie(std::string("Nie można otworzyć firmy: ") + e.what());
  }
  odswiezTytul();
  return false;
}

bool OknoGlowne::utworzFirme(const std::filesystem::path& katalog) {
  auto okno = NowaFirma::utworz(Zegar::dzis().rok());
  if (!okno->showModal()) return false;
  try {
    zamknijOkna();
    ZamknijWszystkieDane();
    firma_.reset();
    Host().ustawKatalogKorzenia(katalog);
    Host().ustawOkres(okno->rok(), 1);
    FolderFirmy::utworz(katalog, {okno->nazwaFirmy(), okno->nip()}, okno->rok(), okno->dbf() ? RodzajDanych::DBF : RodzajDanych::SQL);
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
    odswiezTytul();
    return false;
  }
  return otworzFirme(katalog, okno->rok());
}

void OknoGlowne::nowaFirma() {
  if (auto k = WybierzFolder(this, QStringLiteral("Folder nowej firmy"))) utworzFirme(*k);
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

bool OknoGlowne::importujKursy(const std::filesystem::path& plik) {
  try {
    WynikImportuKursow w = ImportKursow::importujPlik(plik, *Kursy::magazyn());
    std::string tekst = "Wczytano kursy walut: " + std::to_string(w.kursow) + " z " + std::to_string(w.tabel) +
                        (w.tabel == 1 ? " tabeli" : " tabel") + " (" + w.format + ")";
    if (!w.od.pusta()) tekst += ", od " + w.od.dtoc() + " do " + w.do_.dtoc();
    Powiadomienie(tekst + ".", "Import kursów walut");
    return true;
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis(), "Import kursów walut");
  } catch (const std::exception& e) {
    Niepowodzenie(std::string("Nie można wczytać kursów: ") + e.what(), "Import kursów walut");
  }
  return false;
}

void OknoGlowne::closeEvent(QCloseEvent* e) {
  ustawienia_.setValue(QStringLiteral("glowne/geometria"), saveGeometry());
  zamknijOkna();
  ZamknijWszystkieDane();
  e->accept();
}
