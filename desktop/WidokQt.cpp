#include "WidokQt.h"

#include "DostepnoscList.h"
#include "OknoWizualizacji.h"

#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/funkcje/Dialogi.h"
#include "platform/rdzen/DragAndDrop.h"
#include "platform/rdzen/Ikony.h"
#include "platform/rdzen/PoleWyboru.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Bledy.h"

#include <algorithm>
#include <limits>
#include <cctype>
#include <typeinfo>

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QEventLoop>
#include <QSet>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QProgressBar>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QResizeEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

bool AplikacjaPulpitu::notify(QObject* o, QEvent* e) {
  try {
    return QApplication::notify(o, e);
  } catch (...) {
    // One message at a time, after the event: a handler that fails again
    // and again (a row painted on every scroll) is not a storm of boxes.
    static bool czeka = false;
    const std::exception_ptr blad = std::current_exception();
    if (!czeka) {
      czeka = true;
      QTimer::singleShot(0, [blad] {
        czeka = false;
        ZglosBladZdarzenia("zdarzenie okna", blad);
      });
    } else {
      try {
        Diagnostyka::raportujBlad("[zdarzenie okna] " + OpisBleduDlaUzytkownika(blad));
      } catch (...) {
      }
    }
    return false;
  }
}

namespace {
// The tallest window a 1366×768 screen shows whole, with its title bar and
// the desktop's panel: an options page taller than it scrolls.
constexpr int kNajwyzszeOkno = 768 - 40 - 30;
// Shift+Tab, which the model has no key code for.
constexpr int kWstecz = -klawisz::Tab;
QString Q(const std::string& s) { return QString::fromStdString(s); }
// A window's title is one line: the line breaks of a heading that also
// heads a printout are spaces in the title bar.
QString tytul(const std::string& s) { return Q(s).simplified(); }
// A picture button shows the style's own icon for its number where one
// fits, else its caption, else "…": never a blank square.
void znakPrzycisku(const PrzyciskGraficzny& p, QPushButton* b) {
  static const std::map<int, QStyle::StandardPixmap> kIkony = {
      {ikony::Zatwierdz, QStyle::SP_DialogApplyButton}, {ikony::Usun, QStyle::SP_TrashIcon},
      {ikony::Podglad, QStyle::SP_FileDialogContentsView}, {ikony::Anuluj, QStyle::SP_DialogCancelButton},
      {ikony::Informacja, QStyle::SP_MessageBoxInformation}, {ikony::Wczytaj, QStyle::SP_DialogOpenButton},
      {ikony::Odswiez, QStyle::SP_BrowserReload}, {ikony::Otworz, QStyle::SP_DialogOpenButton},
      {ikony::Wyczysc, QStyle::SP_LineEditClearButton}};
  auto it = p.obraz.jestLiczba() ? kIkony.find(static_cast<int>(p.obraz.calkowitaLub(0))) : kIkony.end();
  const QIcon ikona = it != kIkony.end() && p.napis().empty() ? b->style()->standardIcon(it->second, nullptr, b) : QIcon();
  b->setIcon(ikona);
  b->setText(!ikona.isNull() ? QString() : p.napis().empty() ? QStringLiteral("…") : Q(p.napis()));
}
// A box the user ticks: a check box, or a radio button of an either/or set.
QAbstractButton* przelacznik(QWidget* w) {
  if (auto* c = qobject_cast<QCheckBox*>(w)) return c;
  return qobject_cast<QRadioButton*>(w);
}
std::string S(const QString& s) { return s.toStdString(); }

// The framework's palette: the small colour numbers the lists use.
constexpr QRgb kPaleta[16] = {qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(0, 128, 0),   qRgb(0, 128, 128),
                              qRgb(128, 0, 0),     qRgb(128, 0, 128),   qRgb(128, 128, 0), qRgb(192, 192, 192),
                              qRgb(128, 128, 128), qRgb(0, 0, 255),     qRgb(0, 255, 0),   qRgb(0, 255, 255),
                              qRgb(255, 0, 0),     qRgb(255, 0, 255),   qRgb(255, 255, 0), qRgb(255, 255, 255)};

// A colour as the model gives it: a palette number, an RGB number
// (R + 256·G + 65536·B, 1 in the high byte, or a plain COLORREF) or {r, g, b}.
std::optional<QColor> kolor(const Wartosc& w) {
  if (w.jestLiczba()) {
    int v = w.calkowitaLub(-1);
    if (v < 0) return std::nullopt;
    if (v < 16) return QColor(kPaleta[v]);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
  }
  if (w.jestTablica() && w.tablica().size() >= 3)
    return QColor(w[1].calkowitaLub(0), w[2].calkowitaLub(0), w[3].calkowitaLub(0));
  return std::nullopt;
}

std::string tekstKomorki(const Wartosc& w, const std::string& typ, int miejscaKolumny = -1) {
  if (w.jestLiczba()) {
    Liczba l = w.liczbaLub(Liczba());
    if (typ == "N" || typ == "Z") {
      // A list's amounts read as its sum line does: "1 500,00"; no amount, no "0".
      if (l.zero()) return "";
      if (typ == "N" && miejscaKolumny >= 0) return l.zeSkala(miejscaKolumny).format(miejscaKolumny, true);
      // Whole numbers (positions, years) keep their digits together.
      if (typ == "N" && l.skala() == 0) return l.tekst();
      // An amount in złoty is shown to the grosz.
      if (typ == "Z") return l.zaokraglij(2).format(2, true);
      int miejsca = 2;
      while (miejsca < l.skala() && !(l.zeSkala(miejsca) == l)) ++miejsca;
      return l.format(miejsca, true);
    }
    std::string t = l.tekst();
    for (char& c : t)
      if (c == '.') c = ',';
    return t;
  }
  // No date, nothing: not the dots of an empty one.
  if (w.jestData()) return w.dataLub().pusta() ? "" : w.dataLub().dtoc();
  if (w.jestLogiczna()) return w.logicznaLub(false) ? "Tak" : "Nie";
  if (w.jestTekst()) return w.tekst();
  if (w.nil()) return "";
  return w.opis();
}

// Reaches the browser's protected row evaluation through a member pointer
// named in a derived class (the colour blocks are evaluated with the row
// current, which only the browser can do).
struct DostepPrzegladarki : PrzegladarkaBazowa {
  static Wartosc oblicz(PrzegladarkaBazowa& p, long n, const std::function<Wartosc()>& f) {
    auto m = &DostepPrzegladarki::obliczWWierszu;
    return (p.*m)(n, f);
  }
};

// The browser's rows as Qt asks for them: only the rows on screen are read,
// each once until the browser is refreshed.
class TabelaPrzegladarki : public QAbstractTableModel {
 public:
  explicit TabelaPrzegladarki(PrzegladarkaBazowa& p) : p_(p) { przeladuj(); }

  void przeladuj() {
    if (odlaczona_) return;
    beginResetModel();
    znaczniki_ = p_.znakowanie ? 1 : 0;
    kolumny_.clear();
    for (auto& k : p_.kolumny())
      if (!k->ukryta) kolumny_.push_back(k);
    wiersze_ = p_.ileWierszy();
    miesciSie_ = p_.kolumnyMieszczaSie();
    bufor_.clear();
    dawne_.clear();
    endResetModel();
  }
  // The same rows with new content.
  void odswiez() {
    if (odlaczona_) return;
    if (p_.ileWierszy() != wiersze_ || kolumnyZmienione()) {
      przeladuj();
      return;
    }
    // Kept until each row is read anew: a list that cannot read (held
    // elsewhere) goes on showing them.
    for (auto& [n, w] : bufor_) dawne_.insert_or_assign(n, std::move(w));
    bufor_.clear();
    if (wiersze_ > 0) emit dataChanged(index(0, 0), index(static_cast<int>(wiersze_) - 1, columnCount() - 1));
  }
  bool kolumnyZmienione() const {
    if (odlaczona_) return false;
    size_t n = 0;
    for (auto& k : p_.kolumny())
      if (!k->ukryta && (n >= kolumny_.size() || kolumny_[n++] != k)) return true;
    return n != kolumny_.size();
  }
  int znaczniki() const { return znaczniki_; }
  // The browser is gone while its Qt widgets wait to be deleted: they show
  // nothing more and never reach it.
  void odlacz() {
    beginResetModel();
    odlaczona_ = true;
    kolumny_.clear();
    wiersze_ = 0;
    znaczniki_ = 0;
    bufor_.clear();
    dawne_.clear();
    endResetModel();
  }
  // Asked when the rows are read: the view may outlive the browser.
  bool mieszczaSie() const { return miesciSie_; }
  // A column of figures (amounts, numbers, dates): shown whole or not at all.
  bool liczbowa(int c) const {
    c -= znaczniki();
    if (c < 0 || c >= static_cast<int>(kolumny_.size())) return false;
    const std::string& t = kolumny_[static_cast<size_t>(c)]->typ;
    return t == "N" || t == "Z" || t == "D";
  }
  // The model's column (1-based, among all) of a Qt column; 0 for the mark column.
  int kolumnaModelu(int c) const {
    c -= znaczniki();
    if (c < 0 || c >= static_cast<int>(kolumny_.size())) return 0;
    auto& all = p_.kolumny();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == kolumny_[c]) return static_cast<int>(i) + 1;
    return 0;
  }

  int rowCount(const QModelIndex& r = {}) const override { return r.isValid() ? 0 : static_cast<int>(wiersze_); }
  int columnCount(const QModelIndex& r = {}) const override {
    return r.isValid() ? 0 : static_cast<int>(kolumny_.size()) + znaczniki();
  }
  QVariant headerData(int s, Qt::Orientation o, int rola) const override {
    if (rola != Qt::DisplayRole) return {};
    if (o == Qt::Vertical) return s + 1;
    if (znaczniki() && s == 0) return QStringLiteral("✓");
    int k = s - znaczniki();
    if (k < 0 || k >= static_cast<int>(kolumny_.size())) return {};
    // Heading lines are joined by a carriage return.
    QString t = Q(kolumny_[k]->tytul);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
  }
  QVariant data(const QModelIndex& i, int rola) const override {
    // A row that cannot be read shows empty; the reason goes to the log.
    try {
      return dane(i, rola);
    } catch (const std::exception& e) {
      Diagnostyka::raportujBlad(e);
      return {};
    }
  }
  QVariant dane(const QModelIndex& i, int rola) const {
    if (!i.isValid()) return {};
    long n = i.row() + 1;
    if (znaczniki() && i.column() == 0) {
      if (rola == Qt::DisplayRole) return p_.zaznaczony(n) ? QStringLiteral("✓") : QString();
      if (rola == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
      return {};
    }
    int c = i.column() - znaczniki();
    const auto& kol = kolumny_[c];
    if (rola == Qt::TextAlignmentRole)
      return int((kol->bitmapa ? Qt::AlignCenter : (kol->typ == "N" || kol->typ == "Z") ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (rola != Qt::DisplayRole && rola != Qt::ForegroundRole && rola != Qt::BackgroundRole && rola != Qt::DecorationRole &&
        rola != Qt::AccessibleTextRole)
      return {};
    // A row not read (the list stopped before it came to it) is shown as it
    // was before, or empty.
    const Wiersz* wr = wiersz(n);
    if (!wr || static_cast<size_t>(c) >= wr->teksty.size()) return {};
    const Wiersz& w = *wr;
    // A document's image: the plain one is not drawn, the one with an
    // attachment is, and a screen reader says so.
    if (w.obrazy[c] == kObrazZalacznika) {
      if (rola == Qt::DecorationRole) return QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon);
      if (rola == Qt::AccessibleTextRole) return QStringLiteral("Załącznik");
    }
    if (rola == Qt::AccessibleTextRole) return {};
    if (kol->bitmapa) {
      if (rola == Qt::DecorationRole) return bitmapa(w.teksty[c] == QLatin1String(BitmapaTak));
      if (rola == Qt::DisplayRole) return {};
    } else if (rola == Qt::DecorationRole) {
      return {};
    }
    if (rola == Qt::DisplayRole) return w.teksty[c];
    const Wartosc& kl = w.kolory[c].nil() ? w.kolorWiersza : w.kolory[c];
    if (!kl.jestTablica()) return {};
    auto q = kolor(kl[rola == Qt::ForegroundRole ? 1 : 2]);
    return q ? QVariant(*q) : QVariant();
  }

  // The tick and its empty box, drawn as the style draws a check box.
  static QPixmap bitmapa(bool tak) {
    static QPixmap obrazy[2];
    QPixmap& o = obrazy[tak ? 1 : 0];
    if (o.isNull()) {
      QStyleOptionButton opcja;
      opcja.rect = QRect(0, 0, 14, 14);
      opcja.state = QStyle::State_Enabled | (tak ? QStyle::State_On : QStyle::State_Off);
      o = QPixmap(14, 14);
      o.fill(Qt::transparent);
      QPainter p(&o);
      QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcja, &p);
    }
    return o;
  }

 private:
  // A document's image number ("U" column): 1 a document, 2 one with an attachment.
  static constexpr int kObrazZalacznika = 2;
  struct Wiersz {
    std::vector<QString> teksty;
    std::vector<int> obrazy;  // the image number of a "U" cell, else 0
    std::vector<Wartosc> kolory;
    Wartosc kolorWiersza;
  };
  // The row as read, or as last read when it cannot be read now; nullptr
  // when neither (a row never read is never made up).
  const Wiersz* wiersz(long n) const {
    // A list that sets its rows' colours once its columns are there (its
    // rows read already) has them read again: never a row without its colour.
    if (p_.colorBlock != blokKoloru_) {
      bufor_.clear();
      dawne_.clear();
      blokKoloru_ = p_.colorBlock;
    }
    auto it = bufor_.find(n);
    if (it != bufor_.end()) return &it->second;
    auto dawny = [&]() -> const Wiersz* {
      auto d = dawne_.find(n);
      return d != dawne_.end() ? &d->second : nullptr;
    };
    Wiersz w;
    bool przeczytany = false;
    try {
      czytajWiersz(n, w, przeczytany);
    } catch (const BladZajetosci&) {
      // Held elsewhere: the list has stopped reading (it waits no more at each
      // cell); the user is told once, after the paint.
      static bool czeka = false;
      if (!czeka) {
        czeka = true;
        QTimer::singleShot(0, [m = QPointer<const TabelaPrzegladarki>(this), blad = std::current_exception()] {
          czeka = false;
          // A key that met it first has told it already.
          if (!m || m->p_.pierwszeZgloszenie()) ZglosBladZdarzenia("lista", blad);
        });
      }
      return dawny();
    }
    if (!przeczytany) return dawny();
    dawne_.erase(n);
    if (bufor_.size() > 400) bufor_.clear();
    return &bufor_.emplace(n, std::move(w)).first->second;
  }
  void czytajWiersz(long n, Wiersz& w, bool& przeczytany) const {
    DostepPrzegladarki::oblicz(p_, n, [&] {
      przeczytany = true;
      for (auto& k : kolumny_) {
        const Wartosc v = k->blok ? Eval(k->blok) : Wartosc();
        const bool obraz = k->typ == "U" && v.jestLiczba();
        w.obrazy.push_back(obraz ? v.calkowitaLub(0) : 0);
        w.teksty.push_back(obraz ? QString() : Q(tekstKomorki(v, k->typ, k->miejsca)));
        w.kolory.push_back(k->colorBlock ? Eval(k->colorBlock, Wartosc(n)) : Wartosc());
      }
      if (p_.colorBlock) w.kolorWiersza = Eval(p_.colorBlock, Wartosc(n));
      return Wartosc();
    });
  }
  PrzegladarkaBazowa& p_;
  std::vector<KolumnaPtr> kolumny_;
  long wiersze_ = 0;
  int znaczniki_ = 0;
  bool miesciSie_ = false, odlaczona_ = false;
  // A screenful or two is kept; far rows are read again when scrolled back.
  mutable std::map<long, Wiersz> bufor_;
  mutable std::map<long, Wiersz> dawne_;  // rows read before the last refresh, not yet read again
  mutable BlokPtr blokKoloru_;  // the rows' colour block the rows kept were read with
};

// A field with a choice button.
struct PoleZPrzyciskiem : QWidget {
  QLineEdit* edycja;
  QToolButton* przycisk;
  explicit PoleZPrzyciskiem(QWidget* r) : QWidget(r) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    edycja = new QLineEdit(this);
    przycisk = new QToolButton(this);
    przycisk->setText(QStringLiteral("…"));
    // Out of the Tab order, which goes from field to field: F4 (or Alt+↓) in
    // the field opens it, as the empty field says on screen.
    przycisk->setFocusPolicy(Qt::NoFocus);
    przycisk->setToolTip(QStringLiteral("Wybierz z listy (F4 albo Alt+↓)"));
    edycja->setPlaceholderText(QStringLiteral("F4 – wybór z listy"));
    l->addWidget(edycja, 1);
    l->addWidget(przycisk);
    setFocusProxy(edycja);
  }
};

// A table that says when its visible width changes (a window resized, a
// scroll bar come or gone).
struct TabelaZRozkladem : QTableView {
  std::function<void()> przyZmianieSzerokosci, przyZmianieWysokosci;
  using QTableView::QTableView;
  bool viewportEvent(QEvent* e) override {
    bool w = QTableView::viewportEvent(e);
    if (e->type() == QEvent::Resize) {
      if (przyZmianieSzerokosci) przyZmianieSzerokosci();
      const auto* r = static_cast<QResizeEvent*>(e);
      if (r->oldSize().height() != r->size().height() && przyZmianieWysokosci) przyZmianieWysokosci();
    }
    return w;
  }
};

// The list's totals, each under its own column and moving with it when the
// list scrolls sideways or a column is resized; "Razem" under the first
// column that has no total. A label per column, so that each shows whole.
struct WierszSum : QWidget {
  QTableView* zamrozona;
  QTableView* tabela;
  QWidget* lewa;   // under the frozen columns
  QWidget* prawa;  // under the main table's columns
  std::map<int, QLabel*> etykiety;  // by Qt column
  std::map<int, QString> sumy;
  WierszSum(QWidget* r, QTableView* z, QTableView* t) : QWidget(r), zamrozona(z), tabela(t) {
    setObjectName(QStringLiteral("sumy"));
    lewa = new QWidget(this);
    prawa = new QWidget(this);
    setFixedHeight(fontMetrics().height() + 8);
    auto ulozPozniej = [this] { uloz(); };
    connect(tabela->horizontalScrollBar(), &QScrollBar::valueChanged, this, ulozPozniej);
    connect(tabela->horizontalHeader(), &QHeaderView::sectionResized, this, ulozPozniej);
    connect(zamrozona->horizontalHeader(), &QHeaderView::sectionResized, this, ulozPozniej);
  }
  // The totals by Qt column; none: the row is hidden.
  void ustaw(std::map<int, QString> s) {
    sumy = std::move(s);
    setVisible(!sumy.empty());
    uloz();
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    uloz();
  }
  void uloz() {
    if (sumy.empty()) return;
    const bool zamrozone = zamrozona->isVisible();
    // The tables are this row's siblings: their places through the common parent.
    const QPoint lz = zamrozona->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    const QPoint lt = tabela->viewport()->mapTo(parentWidget(), QPoint(0, 0)) - pos();
    lewa->setGeometry(zamrozone ? lz.x() : 0, 0, zamrozone ? zamrozona->viewport()->width() : 0, height());
    prawa->setGeometry(lt.x(), 0, tabela->viewport()->width(), height());
    for (auto& [c, l] : etykiety) l->hide();
    int pierwsza = -1;
    const int kolumn = tabela->model() ? tabela->model()->columnCount() : 0;
    for (int c = 0; c < kolumn; ++c) {
      QTableView* v = tabela->isColumnHidden(c) ? zamrozona : tabela;
      if (v->isColumnHidden(c)) continue;
      if (pierwsza < 0) pierwsza = c;
      auto it = sumy.find(c);
      QString tekst = it != sumy.end() ? it->second : c == pierwsza ? QStringLiteral("Razem") : QString();
      if (tekst.isEmpty()) continue;
      QLabel*& l = etykiety[c];
      QWidget* pod = v == tabela ? prawa : lewa;
      if (!l || l->parentWidget() != pod) {
        delete l;
        l = new QLabel(pod);
      }
      l->setText(tekst);
      l->setAlignment((it != sumy.end() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
      l->setContentsMargins(3, 0, 3, 0);
      int szer = v->columnWidth(c);
      // "Razem" takes the room up to the first total after it.
      if (it == sumy.end()) {
        const int x0 = v->columnViewportPosition(c);
        int x1 = v->viewport()->width();
        for (const auto& [k, s] : sumy)
          if (k > c && !v->isColumnHidden(k) && v->columnViewportPosition(k) > x0) x1 = std::min(x1, v->columnViewportPosition(k));
        szer = std::max(szer, x1 - x0);
      }
      l->setGeometry(v->columnViewportPosition(c), 0, szer, height());
      l->show();
    }
  }
};

// The frozen columns are a second table at the left over the same model and
// selection, scrolled down with the main one; the main one hides them.
struct WidokPrzegladarki : QWidget {
  QTableView* zamrozona;
  QTableView* tabela;
  std::vector<int> szerokosci;  // each column's own width, before spare room is shared
  std::vector<int> potrzeby;    // the least each column needs: its heading, figures and total
  int zamrozonych = 0;          // Qt columns in the frozen part
  WierszSum* stopka = nullptr;
  TabelaPrzegladarki* model;
  long ostatniBiezacy = -1;
  int przewiniete = 0;  // the first row's place both parts are to show
  void wyrownajPrzewiniecie() {
    for (QTableView* t : {tabela, zamrozona}) {
      QScrollBar* b = t->verticalScrollBar();
      if (b->value() != przewiniete && przewiniete >= b->minimum() && przewiniete <= b->maximum()) b->setValue(przewiniete);
    }
  }
  WidokPrzegladarki(QWidget* r, PrzegladarkaBazowa& p) : QWidget(r) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* rzad = new QHBoxLayout;
    rzad->setContentsMargins(0, 0, 0, 0);
    rzad->setSpacing(0);
    zamrozona = new QTableView(this);
    zamrozona->setObjectName(QStringLiteral("zamrozone"));
    auto* t0 = new TabelaZRozkladem(this);
    // Before their model: Qt asks for a table's interface as it gets one.
    for (QTableView* t : {static_cast<QTableView*>(t0), zamrozona}) UdostepnijTabele(t);
    // The totals follow the columns when the view's width changes.
    t0->przyZmianieSzerokosci = [this] {
      rozloz();
      if (stopka) stopka->uloz();
    };
    // The current row stays in view as the list's room changes (the window
    // laid out, the pane under it, its totals shown), once the scroll range
    // follows: the row the details show is the one marked on screen.
    t0->przyZmianieWysokosci = [this] {
      QTimer::singleShot(0, this, [this] {
        const QModelIndex i = tabela->currentIndex();
        if (i.isValid()) przewinDo(i);
      });
    };
    tabela = t0;
    model = new TabelaPrzegladarki(p);
    model->setParent(tabela);
    tabela->setModel(model);
    zamrozona->setModel(model);
    zamrozona->setSelectionModel(tabela->selectionModel());
    for (QTableView* t : {tabela, zamrozona}) {
      t->setSelectionBehavior(QAbstractItemView::SelectRows);
      t->setSelectionMode(QAbstractItemView::SingleSelection);
      t->setEditTriggers(QAbstractItemView::NoEditTriggers);
      t->verticalHeader()->setDefaultSectionSize(20);
      // A row is one line: a text too long for its cell ends in "…" rather
      // than wrapping onto a second line the row has no room for.
      t->setWordWrap(false);
      // Sideways by pixels: a column wider than the view is scrolled through,
      // not jumped over as a whole.
      t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
      // A whole row marked would highlight every heading, and the style draws
      // a highlighted heading bold, wider than its column is measured for.
      t->horizontalHeader()->setHighlightSections(false);
    }
    zamrozona->setFocusPolicy(Qt::NoFocus);
    // The frozen part never takes focus: its rows are marked as the main table's are.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* teraz) {
      QPalette z = zamrozona->palette();
      auto grupa = teraz == tabela ? QPalette::Active : QPalette::Inactive;
      for (auto rola : {QPalette::Highlight, QPalette::HighlightedText})
        for (auto g : {QPalette::Active, QPalette::Inactive}) z.setColor(g, rola, tabela->palette().color(grupa, rola));
      zamrozona->setPalette(z);
    });
    zamrozona->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zamrozona->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zamrozona->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // A column is as wide as it is given (the marks' one narrower than the
    // style's least section): the list's width is reckoned from them.
    for (QTableView* t : {tabela, zamrozona}) t->horizontalHeader()->setMinimumSectionSize(16);
    tabela->verticalHeader()->hide();
    // Both parts stand at the row either was scrolled to last. A part whose
    // range is not laid out yet cannot take it then (its value stays, with no
    // signal): it takes it when its range grows, so that the frozen columns
    // never show other rows than the grid beside them.
    for (QTableView* t : {tabela, zamrozona}) {
      QTableView* druga = t == tabela ? zamrozona : tabela;
      connect(t->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, druga](int v) {
        przewiniete = v;
        druga->verticalScrollBar()->setValue(v);
      });
      connect(t->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { wyrownajPrzewiniecie(); });
    }
    // Rows stay level: the frozen part takes a bar's height when the main one shows its bar.
    connect(tabela->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
      zamrozona->setHorizontalScrollBarPolicy(max > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    });
    // The row numbers widen with the rows' count: the frozen part widens
    // with them, so that its columns stay whole.
    connect(zamrozona->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { dopasujZamrozone(); });
    connect(zamrozona->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { dopasujZamrozone(); });
    rzad->addWidget(zamrozona);
    rzad->addWidget(tabela, 1);
    stopka = new WierszSum(this, zamrozona, tabela);
    stopka->setVisible(false);
    l->addLayout(rzad, 1);
    l->addWidget(stopka);
    setFocusProxy(tabela);
    ustawZamrozone(0, 1);
  }
  // The first n Qt columns go to the frozen table; the headings are as tall
  // as the browser's heading lines.
  void ustawZamrozone(int n, int linieNaglowka) {
    for (int c = 0; c < model->columnCount(); ++c) {
      zamrozona->setColumnHidden(c, c >= n);
      tabela->setColumnHidden(c, c < n);
    }
    // Without frozen columns the row numbers stay with the main table.
    zamrozona->setVisible(n > 0);
    tabela->verticalHeader()->setVisible(n == 0);
    zamrozonych = n;
    dopasujZamrozone();
    int wys = std::max(tabela->horizontalHeader()->sizeHint().height(), zamrozona->horizontalHeader()->sizeHint().height());
    wys = std::max(wys, linieNaglowka * tabela->fontMetrics().lineSpacing() + 8);
    tabela->horizontalHeader()->setFixedHeight(wys);
    zamrozona->horizontalHeader()->setFixedHeight(wys);
  }
  // A list given its columns one by one as its window is built is measured
  // once, at the loop's next turn or as it shows, whichever comes first, before
  // it paints: measured at each column, its first rows were read once a column.
  bool doZmierzenia = false;
  void poszerzDoTresciRaz() {
    if (doZmierzenia) return;
    doZmierzenia = true;
    QTimer::singleShot(0, this, [this] {
      if (doZmierzenia) WykonajZdarzenie("szerokość kolumn", [&] { poszerzDoTresci(); });
    });
  }
  void showEvent(QShowEvent* e) override {
    if (doZmierzenia) poszerzDoTresci();
    QWidget::showEvent(e);
  }
  // A column of figures widens to the widest of them in the rows read first
  // (a screenful or so: a long list is not read through for it).
  void poszerzDoTresci() {
    doZmierzenia = false;
    const QFontMetrics fm = tabela->fontMetrics();
    const int margines = 2 * (tabela->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tabela) + 1) + 2;
    const int wierszy = std::min(model->rowCount(), 100);
    for (int c = 0; c < model->columnCount() && c < static_cast<int>(szerokosci.size()); ++c) {
      int potrzeba = 0;
      for (int r = 0; r < wierszy; ++r) potrzeba = std::max(potrzeba, fm.horizontalAdvance(model->index(r, c).data().toString()) + margines);
      if (model->liczbowa(c)) {
        potrzebuje(c, potrzeba);
        continue;
      }
      // A text column widens to its usual content (a name, a kind of
      // transaction), not past a long name's width; where room is short it
      // still narrows with the others.
      // The style keeps a text's margin inside its cell's as well.
      constexpr int kNajszerszyTekst = 600;
      const int tekstu = std::min(potrzeba + margines, kNajszerszyTekst);
      int& s = szerokosci[static_cast<size_t>(c)];
      if (s >= tekstu) continue;
      s = tekstu;
      zamrozona->setColumnWidth(c, s);
      tabela->setColumnWidth(c, s);
    }
    rozloz();
  }
  // The frozen part is as wide as its row numbers and its columns.
  void dopasujZamrozone() {
    int szer = zamrozona->verticalHeader()->sizeHint().width() + 2 * zamrozona->frameWidth();
    for (int c = 0; c < zamrozonych && c < model->columnCount(); ++c) szer += zamrozona->columnWidth(c);
    if (zamrozona->minimumWidth() == szer && zamrozona->maximumWidth() == szer) return;
    zamrozona->setFixedWidth(szer);
    // Called from inside the view's own geometry update, which ignores the
    // resize made there: its heading would keep the narrower width and cut
    // "Lp". The view lays its headings out again once this update is over.
    QMetaObject::invokeMethod(zamrozona, "updateGeometries", Qt::QueuedConnection);
  }
  // Spare width is shared by the main table's columns in proportion to their
  // own, so that no one column takes half the window while the others cut
  // their headings; without spare width the table scrolls sideways.
  void rozloz() {
    const int n = std::min(model->columnCount(), static_cast<int>(szerokosci.size()));
    potrzeby.resize(szerokosci.size(), 0);
    // Where the model laid its columns out to fit its width, they fit on
    // screen too: each narrowed alike, none below what it needs (the view
    // measures a character wider than the model does).
    // The room is the list's width less its frames, row numbers and scroll
    // bar, whatever the two parts have of it at the moment.
    long wszystkie = 0, dostepne = width() - (tabela->width() - tabela->viewport()->width());
    if (zamrozonych > 0) dostepne -= zamrozona->verticalHeader()->sizeHint().width() + 2 * zamrozona->frameWidth();
    for (int c = 0; c < n; ++c)
      if (!tabela->isColumnHidden(c) || !zamrozona->isColumnHidden(c)) wszystkie += szerokosci[static_cast<size_t>(c)];
    const bool zwez = model->mieszczaSie() && wszystkie > dostepne && dostepne > 0;
    std::vector<long> szer(static_cast<size_t>(n));
    long razem = 0;
    for (int c = 0; c < n; ++c) {
      const auto i = static_cast<size_t>(c);
      szer[i] = zwez ? std::max<long>(potrzeby[i], szerokosci[i] * dostepne / wszystkie) : szerokosci[i];
      if (!tabela->isColumnHidden(c) || !zamrozona->isColumnHidden(c)) razem += szer[i];
    }
    // The columns held at what they need push the rest past the room: those
    // above their need give it back, the widest first.
    for (long nadmiar = zwez ? razem - dostepne : 0; nadmiar > 0;) {
      int najszersza = -1;
      for (int c = 0; c < n; ++c) {
        const auto i = static_cast<size_t>(c);
        if ((tabela->isColumnHidden(c) && zamrozona->isColumnHidden(c)) || szer[i] <= potrzeby[i]) continue;
        if (najszersza < 0 || szer[i] > szer[static_cast<size_t>(najszersza)]) najszersza = c;
      }
      if (najszersza < 0) break;
      auto& s = szer[static_cast<size_t>(najszersza)];
      const long oddaj = std::min(nadmiar, s - potrzeby[static_cast<size_t>(najszersza)]);
      s -= oddaj;
      nadmiar -= oddaj;
    }
    auto wlasna = [&](int c) -> long { return szer[static_cast<size_t>(c)]; };
    for (int c = 0; c < zamrozonych && c < n; ++c)
      if (!zamrozona->isColumnHidden(c) && zamrozona->columnWidth(c) != wlasna(c)) zamrozona->setColumnWidth(c, static_cast<int>(wlasna(c)));
    std::vector<int> kolumny;
    long suma = 0;
    for (int c = 0; c < n; ++c)
      if (!tabela->isColumnHidden(c)) kolumny.push_back(c), suma += wlasna(c);
    if (kolumny.empty() || suma <= 0) return;
    const long zapas = std::max(0L, static_cast<long>(tabela->viewport()->width()) - suma);
    long rozdane = 0;
    for (size_t i = 0; i < kolumny.size(); ++i) {
      const int c = kolumny[i];
      const long s = wlasna(c);
      const long dodatek = i + 1 == kolumny.size() ? zapas - rozdane : zapas * s / suma;
      rozdane += dodatek;
      tabela->setColumnWidth(c, static_cast<int>(s + dodatek));
    }
  }
  // Column c needs at least `szer` (its heading, its figures, its total):
  // its own width grows to it.
  void potrzebuje(int c, int szer) {
    if (c >= static_cast<int>(szerokosci.size())) return;
    potrzeby.resize(szerokosci.size(), 0);
    int& p = potrzeby[static_cast<size_t>(c)];
    p = std::max(p, szer);
    int& s = szerokosci[static_cast<size_t>(c)];
    if (s >= szer) return;
    s = szer;
    zamrozona->setColumnWidth(c, s);
    tabela->setColumnWidth(c, s);
  }
  // How much wider than `szer` the list would have to be to show every
  // column at its own width without scrolling sideways (0: it does).
  int brakSzerokosci(int szer) const {
    // Columns laid out by the model to fit narrow down to what each needs
    // (its heading, its figures), and no further.
    auto wlasna = [this](int c) -> long {
      const auto i = static_cast<size_t>(c);
      if (i >= szerokosci.size()) return 0;
      return model->mieszczaSie() && i < potrzeby.size() ? std::min(potrzeby[i], szerokosci[i]) : szerokosci[i];
    };
    long potrzeba = 2L * tabela->frameWidth();
    for (int c = 0; c < model->columnCount(); ++c)
      if (!tabela->isColumnHidden(c)) potrzeba += wlasna(c);
    if (zamrozonych > 0) {
      potrzeba += zamrozona->verticalHeader()->sizeHint().width() + 2 * zamrozona->frameWidth();
      for (int c = 0; c < zamrozonych && c < model->columnCount(); ++c) potrzeba += wlasna(c);
    } else {
      potrzeba += tabela->verticalHeader()->sizeHint().width();
    }
    // The rows' scroll bar, when they are more than the list shows.
    if (static_cast<long>(model->rowCount()) * tabela->verticalHeader()->defaultSectionSize() > height() - tabela->horizontalHeader()->height())
      potrzeba += tabela->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tabela);
    long brak = potrzeba - szer;
    // Laid out on screen, the table says itself how far it scrolls sideways
    // (frames, a scroll bar or a column's few pixels the sum above misses).
    if (isVisible()) brak = std::max<long>(brak, nadmiar());
    return static_cast<int>(std::max(0L, brak));
  }
  // How far the main table's columns reach past what it shows of them.
  int nadmiar() const {
    return std::max(0, tabela->horizontalHeader()->length() - tabela->viewport()->width());
  }
  // Scrolls to a row, sideways only in the table that shows its column.
  void przewinDo(const QModelIndex& i) {
    if (tabela->isColumnHidden(i.column())) {
      zamrozona->scrollTo(i);
    } else {
      tabela->scrollTo(i);
    }
    wyrownajPrzewiniecie();
  }
};

struct OknoQt : QWidget {
  std::function<void()> przyZamknieciu;
  std::function<void()> przyZmianieRozmiaru;
  std::function<void()> przyAktywacji;
  explicit OknoQt(QWidget* r, Qt::WindowFlags f) : QWidget(r, f) {}
  void changeEvent(QEvent* e) override {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && przyAktywacji) przyAktywacji();
  }
  void closeEvent(QCloseEvent* e) override {
    // The model decides: its cancel closes (and destroys) the window.
    e->ignore();
    if (przyZamknieciu) przyZamknieciu();
  }
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (przyZmianieRozmiaru) przyZmianieRozmiaru();
  }
};

// A key code as a button shows it: "F5", "Ctrl+S".
std::string nazwaKlawisza(int kod) { return klawisz::nazwa(kod); }

// A field the user types text into (an editable drop-down too).
bool jestTekstowe(const Kontrolka& k) {
  if (auto* z = dynamic_cast<const PoleZwijane*>(&k)) return z->edytowalne();
  return dynamic_cast<const Pole*>(&k) && !dynamic_cast<const PoleZaznaczenia*>(&k) && !dynamic_cast<const PoleDaty*>(&k) &&
         k.rodzajKlasy() != "PoleZlozone";
}

// What a field shows: an amount with its thousands apart, as the lists and
// printouts show it ("1 234 567,89"; a year or a count keeps its digits
// together), a date's day and month in two digits ("01 │ 04 │ 2026").
QString tekstPola(const Pole& p) {
  QString t = Q(p.PobierzZawartosc());
  if (dynamic_cast<const PoleDaty*>(p.rodzic())) {
    const auto& d = *static_cast<const PoleDaty*>(p.rodzic());
    if (&p != &d.pole(PoleDaty::Rok) && t.size() == 1 && t[0].isDigit()) t.prepend(QLatin1Char('0'));
    return t;
  }
  auto* l = dynamic_cast<const PoleLiczby*>(&p);
  if (!l || l->miejsca() <= 0 || dynamic_cast<const PoleObrotowe*>(&p)) return t;
  static const QRegularExpression liczba(QStringLiteral("^(-?)(\\d{4,})(,\\d*)?$"));
  const auto m = liczba.match(t);
  if (!m.hasMatch()) return t;
  QString cale = m.captured(2);
  for (qsizetype i = cale.size() - 3; i > 0; i -= 3) cale.insert(i, QLatin1Char(' '));
  return m.captured(1) + cale + m.captured(3);
}

// "OK" or "Anuluj" of an options dialog: below its page, in the window itself.
bool przyciskOpcji(Kontrolka& k) {
  if (!dynamic_cast<Przycisk*>(&k)) return false;
  Okno* o = k.okno();
  return o && k.rodzic() == o->drawingArea() && dynamic_cast<OknoOpcji*>(o);
}

// A title less what names its period: figures and a month's name in any case.
std::string tytulBezOkresu(const std::string& tytul) {
  QString t = Q(tytul);
  // "listopada" before "listopad": the longer forms go first.
  for (Przypadek p : {Przypadek::Dopelniacz, Przypadek::Miejscownik, Przypadek::Mianownik})
    for (int m = 1; m <= 12; ++m)
      if (const std::string n = MiesiacWPrzypadku(m, p); !n.empty())
        t.remove(QRegularExpression(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(Q(n)) + QStringLiteral("(?!\\w)"),
                                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption));
  std::string w;
  for (char c : t.toStdString())
    if (!std::isdigit(static_cast<unsigned char>(c))) w += c;
  return w;
}

// A window's place and size are kept for its kind: its class, and for a
// window of a general class (a dialog built on the spot) its title without
// its period, so that a title naming the month or the year changes nothing.
std::string kluczOkna(const Okno& o) {
  std::string t = o.nazwaKlasy();
  // A window of no class of its own (the options dialog, whatever its page)
  // is known by its title, as a dialog built on the spot is.
  const bool ogolna = t == "?" || t == o.rodzajKlasy();
  if (t == "?") t = typeid(o).name();
  if (ogolna && !o.title().empty()) t += "/" + tytulBezOkresu(o.title());
  std::string k;
  for (char c : t) k += (c == '/' || c == '\\' || c == '=' || c == '\r' || c == '\n') ? '_' : c;
  return "rodzaje-okien/" + k;
}
}  // namespace

namespace {
// A control the user can reach: it and all it lies in enabled and shown.
bool osiagalna(Kontrolka* k) {
  for (Kontrolka* x = k; x; x = x->rodzic())
    if (!x->isEnabled() || !x->isVisible()) return false;
  return k != nullptr;
}

// What a screen reader calls a widget: a field by its caption, a date's part
// as that date's day, month or year, a box or button by its text, a list by
// its name; else by the caption the form shows beside it, by its hint, and a
// list by its window's title. A field's own text is its value, never its
// name (a drop-down would be called by the item it shows).
std::string nazwaDostepnosci(Kontrolka& k) {
  if (auto* d = dynamic_cast<PoleDaty*>(k.rodzic())) {
    static const char* const kCzesci[] = {"dzień", "miesiąc", "rok"};
    const std::string data = nazwaDostepnosci(*d);
    for (int i = PoleDaty::Dzien; i <= PoleDaty::Rok; ++i)
      if (&d->pole(i) == &k) return (data.empty() ? std::string("Data") : data) + " – " + kCzesci[i - 1];
  }
  if (auto* p = dynamic_cast<const Pole*>(&k); p && !p->etykieta.empty()) return p->etykieta;
  const bool pole = dynamic_cast<Pole*>(&k) && !dynamic_cast<PoleZaznaczenia*>(&k);
  std::string n = pole ? std::string() : k.napis();
  std::erase(n, '~');
  std::erase(n, '&');
  n = AllTrim(n);
  if (!n.empty() && n != "…") return n;
  // A grid has a name of its own: the caption above it is its first column's or a field's.
  if (dynamic_cast<PrzegladarkaBazowa*>(&k) && !k.nazwa.empty()) return k.nazwa;
  // The caption the form shows for it: to its left in its row, else just above it.
  if (dynamic_cast<Pole*>(&k) || dynamic_cast<PrzegladarkaBazowa*>(&k))
    if (std::string t = PodpisObokKontrolki(k); !t.empty()) {
      // The caption is the box ticked to use the field (a filter's
      // criterion): the box is called so, the field by what it holds.
      if (Kontrolka* r = k.rodzic())
        for (const auto& d : r->childList())
          if (auto* z = dynamic_cast<PoleZaznaczenia*>(d.get()); z && z != &k && z->isVisible()) {
            std::string n = z->napis();
            std::erase(n, '~');
            std::erase(n, '&');
            while (!n.empty() && (n.back() == ':' || n.back() == ' ')) n.pop_back();
            if (AllTrim(n) == t) return t + " – wartość";
          }
      return t;
    }
  if (k.helpLink.jestTekst() && !k.helpLink.tekst().empty()) return k.helpLink.tekst();
  if (!k.nazwa.empty()) return k.nazwa;
  if (Okno* o = k.okno(); o && dynamic_cast<PrzegladarkaBazowa*>(&k)) return o->title();
  return {};
}
}  // namespace

struct WidokQt::Dane {
  QPointer<QWidget> w;       // the widget placed in its parent (the window for an Okno)
  QPointer<QWidget> wejscie; // what takes focus and input
  QPointer<QEventLoop> petla;
  WidokPrzegladarki* przegladarka = nullptr;
  bool stopkaCzeka = false;  // the browser's totals are to be read
  // A window's place is kept under the key of the window as it opened: a
  // title changed after (the year it works on) keeps it under the same key.
  std::string kluczMiejsca;
  // The window the user opened it from: the focus goes back there when it closes.
  QPointer<QWidget> otwierajace;
  // A list window widened to its columns once (dopasujSzerokosc), or about to be.
  bool szerokoscDopasowana = false, dopasowanieZaplanowane = false;
  // The width it was given then: a user who has not changed it since takes
  // a wider list (totals come after the rows) as well.
  int szerokoscPoDopasowaniu = -1;
  // Widened again for its totals: where it stands now, the user may have moved it.
  bool poszerzNaMiejscu = false;
};

WidokQt::WidokQt() {
  UstawWidokOkien(this);
  UstawUslugiSystemu(this);
}

WidokQt::~WidokQt() {
  if (BiezacyWidokOkien() == this) UstawWidokOkien(nullptr);
  if (&BiezaceUslugiSystemu() == this) UstawUslugiSystemu(nullptr);
}

// A hint (SHOWHELP) as a tooltip just below its widget.
void WidokQt::pokazPodpowiedz(Kontrolka& k, const std::string& tekst) {
  if (QWidget* q = qt(k); q && q->isVisible())
    QToolTip::showText(q->mapToGlobal(QPoint(0, q->height())), QString::fromStdString(tekst), q);
}

void WidokQt::pokazPlik(const std::string& sciezka) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(sciezka)));
}

// Shown once the window in front runs its loop; the dialog goes with its window.
void WidokQt::pokazPodgladPdf(const std::string& sciezka, const std::string& tytul) {
  // The PDF view's library, not loaded, is the preview's error.
  QTimer::singleShot(0, this, Chronione("podgląd wydruku", [this, sciezka, tytul] {
    QWidget* nad = QApplication::activeModalWidget();
    // Over the list it was asked from, not the main window behind it.
    if (!nad) nad = oknoNaWierzchu();
    if (!nad) nad = glowne_;
    auto* o = new OknoWizualizacji(nad, std::filesystem::path(sciezka), QString::fromStdString(tytul));
    o->setAttribute(Qt::WA_DeleteOnClose);
    // Closed (Esc too), it gives the focus back to the list it was asked from.
    connect(o, &QDialog::finished, this, [this, z = QPointer<QWidget>(nad)] { oddajFokus(z); });
    o->show();
  }));
}

void WidokQt::otworzAdres(const std::string& adres) { QDesktopServices::openUrl(QUrl(QString::fromStdString(adres))); }

void WidokQt::obsluzZdarzenia() { QCoreApplication::processEvents(); }

WidokQt::Dane* WidokQt::dane(const Kontrolka& k) const {
  auto* p = std::any_cast<std::shared_ptr<Dane>>(&k.daneWidoku);
  return p ? p->get() : nullptr;
}

QWidget* WidokQt::qt(const Kontrolka& k) const {
  auto* d = dane(k);
  return d ? d->w.data() : nullptr;
}

QWidget* WidokQt::wejscie(const Kontrolka& k) const {
  auto* d = dane(k);
  return d ? d->wejscie.data() : nullptr;
}

Kontrolka* WidokQt::kontrolka(const QObject* o) const {
  for (; o; o = o->parent()) {
    auto it = mapa_.find(o);
    if (it == mapa_.end()) continue;
    auto s = it->second.lock();
    if (!s && it->second.owner_before(std::weak_ptr<Obiekt>{}) == false && !std::weak_ptr<Obiekt>{}.owner_before(it->second)) {
      // Never shared: a window that built itself in its constructor. It is
      // alive while it is among the open windows.
      auto r = surowe_.find(o);
      if (r == surowe_.end()) return nullptr;
      auto ot = Okno::otwarte();
      if (std::find(ot.begin(), ot.end(), r->second) == ot.end()) return nullptr;
      return r->second->status() == 1 ? r->second : nullptr;
    }
    auto* k = dynamic_cast<Kontrolka*>(s.get());
    return k && k->status() == 1 ? k : nullptr;
  }
  return nullptr;
}

QWidget* WidokQt::oknoNaWierzchu(const Okno* oprocz) const {
  auto o = Okno::otwarte();
  for (auto it = o.rbegin(); it != o.rend(); ++it)
    if (*it != oprocz && (*it)->status() == 1 && (*it)->isVisible())
      if (QWidget* q = qt(**it); q && q->isVisible()) return q;
  return nullptr;
}

// ---- building

void WidokQt::utworzono(Kontrolka& k) {
  if (dynamic_cast<Okno*>(&k)) {
    zbuduj(k);
    return;
  }
  // A widget is built once its parent is; children created earlier follow it.
  if (k.rodzic() && qt(*k.rodzic())) zbuduj(k);
}

void WidokQt::zbuduj(Kontrolka& k) {
  if (qt(k)) return;
  auto* okno = dynamic_cast<Okno*>(&k);
  QWidget* rodzic = nullptr;
  // A progress or wait window with no owner works for the window just shown
  // and not yet come forward (a list reading its rows): it stands over that
  // one and gives it the keys when done, not the window the user asked from.
  QWidget* dla = okno && przejsciowe(*okno) && pokazaneNieaktywne_ && pokazaneNieaktywne_->isVisible() ? pokazaneNieaktywne_.data() : nullptr;
  if (okno) {
    Kontrolka* wl = okno->wlasciciel();
    Okno* ow = wl ? wl->okno() : nullptr;
    rodzic = ow && qt(*ow) ? qt(*ow) : nullptr;
    if (!rodzic) rodzic = dla;
    // A dialog without an owner belongs to the window it was asked from.
    if (!rodzic && dynamic_cast<OknoModalne*>(okno)) rodzic = oknoNaWierzchu(okno);
    if (!rodzic) rodzic = glowne_.data();
  } else {
    rodzic = k.rodzic() ? qt(*k.rodzic()) : nullptr;
    if (!rodzic) return;
    // A widget inside a browser is an in-place cell editor: over the cell.
    if (auto* d = dane(*k.rodzic()); d && d->przegladarka) rodzic = d->przegladarka->tabela->viewport();
    // An options page scrolls when it is taller than the screen.
    if (auto* sa = rodzic->findChild<QScrollArea*>(QStringLiteral("przewijanie"), Qt::FindDirectChildrenOnly))
      rodzic = sa->widget();
    if (przyciskOpcji(k)) rodzic = qt(*k.okno());
  }
  auto d = std::make_shared<Dane>();
  k.daneWidoku = d;
  QWidget* w = utworzWidget(k, rodzic);
  d->w = w;
  if (okno) {
    QWidget* z = dla ? dla : QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    if (z && z != w) d->otwierajace = z;
  }
  if (!d->wejscie) d->wejscie = w;
  mapa_[w] = k.weak_from_this();
  QObject::connect(w, &QObject::destroyed, this, [this, w] { mapa_.erase(w); });
  if (d->wejscie != w) mapa_[d->wejscie.data()] = k.weak_from_this();
  polacz(k, *d);
  odswiezNapis(k);
  odswiezElementy(k);
  odswiezWartosc(k);
  odswiezKolory(k);
  odswiezPodpowiedz(k);
  nazwij(k);
  w->setEnabled(k.isEnabled());
  if (okno) {
    surowe_[w] = okno;
    QObject::connect(w, &QObject::destroyed, this, [this, w] { surowe_.erase(w); });
    // A window that creates itself in its constructor is not shared yet: it is
    // bound when the view meets it again (powiaz).
    if (auto s = okno->weak_from_this().lock()) otwarte_[okno] = s;
    w->resize(okno->currentSize().szer, okno->currentSize().wys);
    d->kluczMiejsca = kluczOkna(*okno);
    przywrocPolozenie(*okno);
    zbudujDzieci(k);
    // A dialog is built visible, before its widgets are made: it shows once
    // they are, when the program is back in the event loop, unless its own
    // loop shows it first (modal then from the start, never shown twice).
    if (k.isVisible() && !dynamic_cast<OknoModalne*>(okno)) pokazOkno(*okno, w);
    else if (k.isVisible())
      QTimer::singleShot(0, this, [this, qw = QPointer<QWidget>(w)] {
        auto* o = dynamic_cast<Okno*>(kontrolka(qw));
        if (o && qw && !qw->isVisible() && o->isVisible() && qt(*o) == qw) pokazOkno(*o, qw);
      });
  } else {
    if (przyciskOpcji(k)) {
      w->setObjectName(QStringLiteral("przyciskOpcji"));
      polozPrzyciskiOpcji(*k.okno(), rodzic);
    }
    umiesc(k);
    // A drop-down to its left, placed before this widget was made, may have
    // widened over it: placed again, now that it knows its neighbour.
    if (Kontrolka* r = k.rodzic(); r && !(dane(*r) && dane(*r)->przegladarka))
      for (auto& s : r->childList())
        if (s.get() != &k && dynamic_cast<PoleZwijane*>(s.get()) && s->pozycja().x < k.pozycja().x && qt(*s)) umiesc(*s);
    w->setVisible(k.isVisible());
    zbudujDzieci(k);
  }
}

void WidokQt::powiaz(Kontrolka& k) {
  auto* d = dane(k);
  if (!d || !d->w) return;
  auto& slaby = mapa_[d->w.data()];
  if (!slaby.expired() || k.weak_from_this().expired()) return;
  slaby = k.weak_from_this();
  if (d->wejscie) mapa_[d->wejscie.data()] = slaby;
  if (auto* o = dynamic_cast<Okno*>(&k)) otwarte_[o] = k.weak_from_this().lock();
}

void WidokQt::zbudujDzieci(Kontrolka& k) {
  for (auto& d : k.childList())
    if (d->status() == 1) zbuduj(*d);
}

QWidget* WidokQt::utworzWidget(Kontrolka& k, QWidget* r) {
  Dane& d = *dane(k);
  if (auto* o = dynamic_cast<Okno*>(&k)) {
    bool modalne = dynamic_cast<OknoModalne*>(o) != nullptr;
    auto* w = new OknoQt(r, modalne ? Qt::Dialog : Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(tytul(o->title()));
    // The model lays captions out for an 8-point dialog font (about 6 pixels a
    // character); a larger one would run captions into the widgets after them.
    QFont f = w->font();
    if (f.pointSizeF() > 8) f.setPointSizeF(8);
    w->setFont(f);
    auto* om = dynamic_cast<OknoModalne*>(o);
    if (om && om->maxButton) {
      w->setWindowFlag(Qt::WindowMaximizeButtonHint);
      w->resize(o->currentSize().szer, o->currentSize().wys);
    } else if (!dynamic_cast<Plan*>(o)) {
      w->setFixedSize(o->currentSize().szer, o->currentSize().wys);
    }
    w->installEventFilter(this);
    if (dynamic_cast<OknoOpcji*>(o)) {
      auto* sa = new QScrollArea(w);
      sa->setObjectName(QStringLiteral("przewijanie"));
      sa->setFrameShape(QFrame::NoFrame);
      sa->setWidgetResizable(false);
      sa->setWidget(new QWidget);
      // The page's fields take the focus, not the area around them.
      sa->setFocusPolicy(Qt::NoFocus);
    }
    if (auto* op = dynamic_cast<OknoPostepu*>(o)) {
      auto* pb = new QProgressBar(w);
      pb->setObjectName(QStringLiteral("postep"));
      // Without a count known ahead the bar only shows that work goes on.
      pb->setRange(0, op->ile());
      pb->setGeometry(10, o->currentSize().wys / 2 - 10, o->currentSize().szer - 20, 20);
      auto* opis = new QLabel(Q(op->opis()), w);
      opis->setObjectName(QStringLiteral("opis"));
      opis->setGeometry(10, o->currentSize().wys / 2 - 34, o->currentSize().szer - 20, 20);
    }
    return w;
  }
  if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(&k)) {
    auto* w = new WidokPrzegladarki(r, *p);
    d.przegladarka = w;
    d.wejscie = w->tabela;
    w->tabela->installEventFilter(this);
    // Files dropped on a list reach the model's drop target (DragAndDrop), when it has one.
    w->tabela->setAcceptDrops(true);
    w->tabela->viewport()->setAcceptDrops(true);
    w->tabela->viewport()->installEventFilter(this);
    odswiezStopke(*p);
    return w;
  }
  if (auto* p = dynamic_cast<PoleZaznaczenia*>(&k)) {
    QAbstractButton* w = nullptr;
    if (dynamic_cast<PoleWyboru*>(p)) {
      // The page keeps the set exclusive; Qt's own grouping would fight it.
      auto* r1 = new QRadioButton(r);
      r1->setAutoExclusive(false);
      UdostepnijPrzelacznik(r1);
      w = r1;
    } else {
      w = new QCheckBox(r);
    }
    w->installEventFilter(this);
    return w;
  }
  if (auto* z = dynamic_cast<PoleZwijane*>(&k)) {
    auto* w = new QComboBox(r);
    UdostepnijRozwijana(w);
    w->installEventFilter(this);
    if (z->edytowalne()) {
      // Typed text goes to the model as a text field's does; the list only offers.
      w->setEditable(true);
      w->setInsertPolicy(QComboBox::NoInsert);
      w->setCompleter(nullptr);
      // A field takes no more than its record keeps, as a text field does.
      if (z->dlugoscMaksymalna() > 0) w->lineEdit()->setMaxLength(z->dlugoscMaksymalna());
      d.wejscie = w->lineEdit();
      w->lineEdit()->installEventFilter(this);
    }
    return w;
  }
  if (dynamic_cast<PoleDaty*>(&k)) return new QWidget(r);  // its three sub-fields are children
  // A field made of parts (a text part and its button) shows only its parts.
  if (k.rodzajKlasy() == "PoleZlozone") return new QWidget(r);
  if (auto* pw = dynamic_cast<PoleWybiorcze*>(&k)) {
    auto* w = new PoleZPrzyciskiem(r);
    if (pw->dlugoscMaksymalna() > 0) w->edycja->setMaxLength(pw->dlugoscMaksymalna());
    d.wejscie = w->edycja;
    w->edycja->installEventFilter(this);
    return w;
  }
  if (auto* po = dynamic_cast<PoleOpisu*>(&k)) {
    auto* w = new QPlainTextEdit(r);
    // Several lines take no more than the record keeps either (a text edit has no maxLength of its own).
    if (const int n = po->dlugoscMaksymalna(); n > 0)
      connect(w, &QPlainTextEdit::textChanged, w, [w, n] {
        const QString t = w->toPlainText();
        if (t.size() <= n) return;
        const int poz = std::min(static_cast<int>(w->textCursor().position()), n);
        w->setPlainText(t.left(n));
        QTextCursor c = w->textCursor();
        c.setPosition(poz);
        w->setTextCursor(c);
      });
    w->installEventFilter(this);
    return w;
  }
  if (auto* p = dynamic_cast<Pole*>(&k)) {
    auto* w = new QLineEdit(r);
    if (p->dlugoscMaksymalna() > 0) w->setMaxLength(p->dlugoscMaksymalna());
    // A part of a date takes figures, or a whole date typed at once: no other text.
    if (dynamic_cast<PoleDaty*>(k.rodzic()))
      w->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9./-]{0,10}")), w));
    if (auto* t = dynamic_cast<PoleTekstowe*>(p); t && t->unReadable) w->setEchoMode(QLineEdit::Password);
    if (dynamic_cast<PoleLiczby*>(p)) w->setAlignment(Qt::AlignRight);
    w->installEventFilter(this);
    return w;
  }
  if (dynamic_cast<PrzyciskInfo*>(&k)) {
    auto* w = new QToolButton(r);
    w->setText(QStringLiteral("i"));
    w->installEventFilter(this);
    return w;
  }
  if (dynamic_cast<Przycisk*>(&k)) {
    auto* w = new QPushButton(r);
    w->setAutoDefault(false);
    w->installEventFilter(this);
    return w;
  }
  if (dynamic_cast<RamkaPrzyciskow*>(&k)) {
    auto* w = new QFrame(r);
    return w;
  }
  if (dynamic_cast<Ramka*>(&k)) return new QGroupBox(r);
  if (dynamic_cast<Napis*>(&k)) return new QLabel(r);
  if (dynamic_cast<GrupaZakladek*>(&k)) {
    auto* w = new QWidget(r);
    auto* tb = new QTabBar(w);
    tb->setObjectName(QStringLiteral("zakladki"));
    tb->setFocusPolicy(Qt::NoFocus);
    // Its tabs' Alt letters (eventFilter).
    tb->installEventFilter(this);
    return w;
  }
  if (dynamic_cast<PasekPrzewijaniaSkalowalny*>(&k)) return new QScrollBar(Qt::Vertical, r);
  if (dynamic_cast<MenuPodreczne*>(&k)) {
    auto* w = new QWidget(r);  // shown by popUp in the model only
    return w;
  }
  return new QWidget(r);
}

// The options dialog's "OK" and "Anuluj" stand at its bottom right, below
// the page, wherever the dialog's size settles (the page may scroll; they do not).
void WidokQt::polozPrzyciskiOpcji(Okno& o, QWidget* w) {
  auto przyciski = w->findChildren<QPushButton*>(QStringLiteral("przyciskOpcji"), Qt::FindDirectChildrenOnly);
  int szer = w->width(), wys = w->height();
  for (int i = 0; i < przyciski.size(); ++i)
    przyciski[i]->setGeometry(szer - 215 + 105 * i, wys - 34, 100, 26);
  // The page above the buttons; a page taller than the window scrolls.
  if (auto* sa = w->findChild<QScrollArea*>(QStringLiteral("przewijanie"), Qt::FindDirectChildrenOnly)) {
    const bool przewijana = o.currentSize().wys > wys;
    sa->setGeometry(0, 0, szer, przewijana ? wys - 44 : wys);
    sa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sa->widget()->resize(o.currentSize().szer, o.currentSize().wys);
  }
}

void WidokQt::polacz(Kontrolka& k, Dane& d) {
  // Looked up when the user acts: the widget may be gone by then.
  QWidget* qw = d.w.data();
  auto zywa = [this, qw]() -> Kontrolka* { return kontrolka(qw); };
  if (auto* w = qobject_cast<QPushButton*>(d.w.data())) {
    connect(w, &QPushButton::clicked, this, Chronione("przycisk", [this, zywa] {
      if (synchronizacja_) return;
      if (auto* x = zywa()) {
        auto trzymaj = x->weak_from_this().lock();
        // A field that refused what was typed kept the focus (when the press
        // took the focus, or now): the click is lost, the message said once.
        // The window is held too: a question its field asks on leaving runs
        // a loop, in which a window closed meanwhile would be let go.
        Okno* o = x->okno();
        ObiektPtr trzymajOkno = o ? o->weak_from_this().lock() : nullptr;
        if (o && o->odmowionoWyjscia() && o->fokus() != x) return;
        wejdz(*x);
        if (o && o->odmowionoWyjscia() && o->fokus() != x) return;
        if (auto* p = dynamic_cast<Przycisk*>(x); p && x->status() == 1) p->nacisnij();
      }
    }));
  } else if (auto* w = qobject_cast<QToolButton*>(d.w.data())) {
    connect(w, &QToolButton::clicked, this, Chronione("przycisk", [this, zywa] {
      if (auto* x = zywa()) {
        auto trzymaj = x->weak_from_this().lock();
        wejdz(*x);
        if (auto* p = dynamic_cast<Przycisk*>(x); p && x->status() == 1) p->nacisnij();
      }
    }));
  } else if (auto* w = przelacznik(d.w.data())) {
    connect(w, &QAbstractButton::clicked, this, Chronione("przycisk", [this, zywa](bool tak) {
      if (synchronizacja_) return;
      if (auto* x = zywa()) {
        auto trzymaj = x->weak_from_this().lock();
        wejdz(*x);
        if (auto* p = dynamic_cast<PoleZaznaczenia*>(x)) p->zaznacz(tak);
        odswiezWartosc(*x);
      }
    }));
  } else if (auto* w = qobject_cast<QComboBox*>(d.w.data())) {
    connect(w, qOverload<int>(&QComboBox::activated), this, Chronione("zdarzenie", [this, zywa](int i) {
      if (synchronizacja_) return;
      if (auto* x = zywa()) {
        auto trzymaj = x->weak_from_this().lock();
        wejdz(*x);
        if (auto* p = dynamic_cast<PoleZwijane*>(x)) p->wybierz(i + 1);
        odswiezWartosc(*x);
      }
    }));
  } else if (auto* w = dynamic_cast<PoleZPrzyciskiem*>(d.w.data())) {
    connect(w->przycisk, &QToolButton::clicked, this, Chronione("przycisk", [this, zywa] {
      if (auto* x = zywa()) {
        auto trzymaj = x->weak_from_this().lock();
        wejdz(*x);
        if (!zatwierdzEdycje(*x)) return;
        if (auto* p = dynamic_cast<PoleWybiorcze*>(x); p && x->status() == 1) p->nacisnijWybor();
      }
    }));
  } else if (d.przegladarka) {
    auto* t = d.przegladarka->tabela;
    connect(t->selectionModel(), &QItemSelectionModel::currentChanged, this,
            Chronione("przegladarka", [this, zywa](const QModelIndex& i, const QModelIndex&) {
              if (synchronizacja_ || !i.isValid()) return;
              auto* p = dynamic_cast<PrzegladarkaBazowa*>(zywa());
              if (!p) return;
              auto trzymaj = p->weak_from_this().lock();
              auto* dp = dane(*p);
              wejdz(*p);
              int kol = dp->przegladarka->model->kolumnaModelu(i.column());
              if (p->biezacy() != i.row() + 1 || kol != p->colPos) p->przejdzDo(i.row() + 1, kol);
            }));
    auto wybor = Chronione("zdarzenie", [this, zywa](const QModelIndex& i) {
      auto* p = dynamic_cast<PrzegladarkaBazowa*>(zywa());
      if (!p || !i.isValid()) return;
      auto trzymaj = p->weak_from_this().lock();
      wejdz(*p);
      if (p->biezacy() != i.row() + 1) p->przejdzDo(i.row() + 1);
      p->wybierzWiersz();
    });
    connect(t, &QTableView::doubleClicked, this, wybor);
    connect(d.przegladarka->zamrozona, &QTableView::doubleClicked, this, wybor);
    // A click on a column's title (the list sorts by it, where it can).
    auto naglowek = [zywa, m = d.przegladarka->model](int c) {
      auto* p = dynamic_cast<PrzegladarkaBazowa*>(zywa());
      if (!p) return;
      auto trzymaj = p->weak_from_this().lock();
      p->wybierzNaglowek(m->kolumnaModelu(c));
    };
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this, Chronione("naglowek", naglowek));
    connect(d.przegladarka->zamrozona->horizontalHeader(), &QHeaderView::sectionClicked, this, Chronione("naglowek", naglowek));
  } else if (auto* g = dynamic_cast<GrupaZakladek*>(&k)) {
    (void)g;
    auto* tb = d.w->findChild<QTabBar*>(QStringLiteral("zakladki"));
    connect(tb, &QTabBar::currentChanged, this, Chronione("zdarzenie", [this, zywa](int i) {
      if (synchronizacja_) return;
      if (auto* x = dynamic_cast<GrupaZakladek*>(zywa())) wybierzZakladke(*x, i + 1);
    }));
  } else if (auto* s = qobject_cast<QScrollBar*>(d.w.data())) {
    connect(s, &QScrollBar::valueChanged, this, Chronione("zdarzenie", [this, zywa](int v) {
      if (synchronizacja_) return;
      if (auto* x = dynamic_cast<PasekPrzewijaniaSkalowalny*>(zywa())) x->przewin(v);
    }));
  }
  if (auto* o = dynamic_cast<Okno*>(&k)) {
    auto* w = static_cast<OknoQt*>(d.w.data());
    w->przyZamknieciu = Chronione("okno", [this, zywa] {
      if (auto* x = dynamic_cast<Okno*>(zywa())) {
        auto trzymaj = x->weak_from_this().lock();
        if (auto* f = x->fokus(); f && !zatwierdzEdycje(*f, true)) return;
        x->zamknijNaZadanie();
      }
    });
    // Back in a window: it shows what other workstations changed meanwhile.
    // Not while a handler runs (the window comes forward as its question
    // closes): the rows it walks stay where they are.
    w->przyAktywacji = [this, zywa] {
      // Nor while work runs under a progress window (a list building its
      // rows): the list it would refresh is the one being built.
      if (WTrakcieZdarzenia() || pracaWToku_ > 0) return;
      WykonajZdarzenie("powrót do okna", [&] {
        if (auto* x = dynamic_cast<Okno*>(zywa()); x && x->status() == 1) {
          auto trzymaj = x->weak_from_this().lock();
          x->powrotDoOkna();
        }
        if (poPowrocieDoOkna) poPowrocieDoOkna();
      });
    };
    if (dynamic_cast<Plan*>(o)) {
      w->przyZmianieRozmiaru = Chronione("okno", [this, zywa, w] {
        auto* p = dynamic_cast<Plan*>(zywa());
        if (!p || synchronizacja_) return;
        Rozmiar r{w->width(), w->height()};
        if (r == p->currentSize()) return;
        p->setSize(r);
        p->drawingArea()->setSize(r);
        p->drawingAreaResize(r);
      });
    }
  }
}

// ---- state

namespace {
// The room a widget at the top `y` (in its parent's pixels), `wys` high, has
// to its right before the nearest sibling that shares its row starts; a
// large number when none does. Siblings are taken at the model's places, as
// those not built yet have no widget to ask.
int wolneWRzedzie(const Kontrolka& k, int y, int wys) {
  constexpr int kOdstep = 6;
  int wolne = std::numeric_limits<int>::max() / 2;
  const Kontrolka* r = k.rodzic();
  if (!r) return wolne;
  const int wysRodzica = r->currentSize().wys;
  for (const auto& d : r->childList()) {
    if (d.get() == &k || d->status() != 1 || !d->isVisible() || dynamic_cast<const Okno*>(d.get())) continue;
    if (d->pozycja().x <= k.pozycja().x) continue;
    int h = d->currentSize().wys > 0 ? d->currentSize().wys : 20;
    const int gora = wysRodzica - (d->pozycja().y + h);
    // A drop-down's model height holds its open list: the box is its top row.
    if (dynamic_cast<const PoleZwijane*>(d.get()) && h > 30) h = 22;
    if (gora >= y + wys || gora + h <= y) continue;
    wolne = std::min(wolne, d->pozycja().x - k.pozycja().x - kOdstep);
  }
  return wolne;
}
}  // namespace

void WidokQt::umiesc(Kontrolka& k) {
  QWidget* w = qt(k);
  if (!w || dynamic_cast<Okno*>(&k)) return;
  // Laid out with the dialog (polozPrzyciskiOpcji), not in the page.
  if (przyciskOpcji(k)) return;
  // A cell editor's place is {column, row} of the browser.
  if (auto* dp = k.rodzic() ? dane(*k.rodzic()) : nullptr; dp && dp->przegladarka) {
    auto* m = dp->przegladarka->model;
    int c = -1;
    for (int i = 0; i < m->columnCount(); ++i)
      if (m->kolumnaModelu(i) == k.pozycja().x) c = i;
    QModelIndex i = m->index(k.pozycja().y - 1, std::max(c, 0));
    dp->przegladarka->przewinDo(i);
    w->setGeometry(dp->przegladarka->tabela->visualRect(i));
    return;
  }
  Rozmiar r = k.currentSize();
  // A caption of no size of its own is as tall as its text, centred in its
  // 20-pixel row: captions stacked closer than a row (a caption in two
  // lines) then stand apart.
  int wRzedzie = 0;
  if (r.szer <= 0 || r.wys <= 0) {
    Rozmiar z = LayoutManager::recommendedSize(k);
    QSize h = w->sizeHint();
    // A caption or a check box is as wide as its text in the dialog font; the
    // model's estimate only spaces the form.
    const bool tekstowa = dynamic_cast<Napis*>(&k) || dynamic_cast<PoleZaznaczenia*>(&k);
    if (r.szer <= 0) r.szer = tekstowa && h.width() > 0 ? h.width() : std::max(z.szer, h.width());
    if (r.wys <= 0) {
      const int rzad = z.wys > 0 ? z.wys : 20;
      r.wys = rzad;
      if (dynamic_cast<Napis*>(&k)) {
        if (h.height() < rzad) wRzedzie = (rzad - h.height()) / 2;
        r.wys = h.height();
      }
    }
  }
  // The model counts y upwards from the parent's bottom edge.
  int wysRodzica = k.rodzic() ? k.rodzic()->currentSize().wys : 0;
  if (wysRodzica <= 0 && w->parentWidget()) wysRodzica = w->parentWidget()->height();
  int y = wysRodzica - (k.pozycja().y + (wRzedzie ? r.wys + 2 * wRzedzie : r.wys)) + wRzedzie;
  int x = k.pozycja().x;
  // A drop-down's height includes its open list: the box is the top row.
  if (dynamic_cast<PoleZwijane*>(&k) && r.wys > 30) r.wys = 22;
  // Its box is never narrower than its longest item ("automaty…" said
  // nothing); a box the user types into keeps its width, its list opens wider.
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->count() > 0) {
    if (c->isEditable()) {
      c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
    } else {
      // The contents' width is read under AdjustToContents only: left on, the
      // box would resize itself to it a moment after its items change.
      c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      r.szer = std::max(r.szer, c->sizeHint().width());
      c->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
      // Never past its parent's edge: there the list opens wider instead.
      const int brzeg = k.rodzic() ? k.rodzic()->currentSize().szer - x - 2 : r.szer;
      if (r.szer > brzeg && brzeg >= k.currentSize().szer) {
        r.szer = brzeg;
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
      }
      // Nor over the caption or field after it in its row (a label of the
      // next column): the list opens wider instead.
      if (const int sasiad = wolneWRzedzie(k, y, r.wys); r.szer > sasiad) {
        r.szer = std::max(sasiad, k.currentSize().szer);
        c->view()->setMinimumWidth(c->view()->sizeHintForColumn(0) + 24);
      }
    }
  }
  // Pages of a tab group sit below the tab bar.
  if (dynamic_cast<GrupaZakladek*>(k.rodzic())) y = std::max(y, 24);
  w->setGeometry(x, y, r.szer, r.wys);
  if (dynamic_cast<GrupaZakladek*>(&k))
    if (auto* tb = w->findChild<QTabBar*>(QStringLiteral("zakladki"))) tb->setGeometry(0, 0, r.szer, 24);
}

void WidokQt::umiescDzieci(Kontrolka& k) {
  for (auto& d : k.childList()) {
    umiesc(*d);
    umiescDzieci(*d);
  }
}

void WidokQt::odswiezNapis(Kontrolka& k) {
  QWidget* w = qt(k);
  if (!w) return;
  QString n = Q(k.napis());
  if (auto* op = dynamic_cast<OknoPostepu*>(&k)) {
    if (auto* l = w->findChild<QLabel*>(QStringLiteral("opis"))) {
      l->setText(Q(op->opis()));
      l->repaint();
    }
  }
  if (auto* o = dynamic_cast<Okno*>(&k)) w->setWindowTitle(tytul(o->title()));
  else if (auto* b = qobject_cast<QPushButton*>(w)) {
    // Blanks before a caption made room for its icon, which Qt puts beside
    // the text itself: kept, they would push the caption out of the button.
    while (!n.isEmpty() && n.front() == QLatin1Char(' ')) n.remove(0, 1);
    // The save key is shown on its button.
    auto* p = dynamic_cast<Przycisk*>(&k);
    if (p && p->pokazSkrot && p->skrotKlawiszowy) n += QStringLiteral(" (") + Q(nazwaKlawisza(p->skrotKlawiszowy)) + QStringLiteral(")");
    if (auto* g = dynamic_cast<PrzyciskGraficzny*>(&k)) znakPrzycisku(*g, b);
    else b->setText(n);
    Okno* o = k.okno();
    b->setDefault(o && o->przyciskDomyslny() == &k);
  }
  else if (auto* c = przelacznik(w)) c->setText(n);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(n);
  else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(n);
    // A wait window's line changes while the work runs on this thread.
    if (dynamic_cast<OknoOczekiwania*>(k.okno())) l->repaint();
  }
  if (auto* g = dynamic_cast<GrupaZakladek*>(k.rodzic())) odswiezElementy(*g);
}

void WidokQt::odswiezKolory(Kontrolka& k) {
  QWidget* w = qt(k);
  if (!w) return;
  auto fg = kolor(k.kolorFg());
  auto bg = kolor(k.kolorBg());
  QPalette p = w->palette();
  if (fg) {
    p.setColor(QPalette::WindowText, *fg);
    p.setColor(QPalette::Text, *fg);
    p.setColor(QPalette::ButtonText, *fg);
  }
  if (bg) {
    p.setColor(QPalette::Window, *bg);
    p.setColor(QPalette::Base, *bg);
    p.setColor(QPalette::Button, *bg);
  }
  // A label or panel paints no background of its own unless told to.
  if (bg) w->setAutoFillBackground(true);
  w->setPalette(p);
}

void WidokQt::odswiezPodpowiedz(Kontrolka& k) {
  QWidget* w = qt(k);
  if (!w) return;
  QString hint = k.helpLink.jestTekst() ? Q(k.helpLink.tekst()) : QString();
  if (k.wymagana()) hint = hint.isEmpty() ? QStringLiteral("Pole wymagane") : hint + QStringLiteral(" (pole wymagane)");
  w->setToolTip(hint);
  // The required mark: a tinted field.
  if (QWidget* in = wejscie(k); in && jestTekstowe(k)) {
    in->setProperty("wymagane", k.wymagana());
    in->setStyleSheet(k.wymagana() ? QStringLiteral("background-color: #fff3c4;") : QString());
  }
  if (auto* in = wejscie(k); in && !dynamic_cast<Okno*>(&k)) {
    if (!k.przyjmujeFokus() && !dynamic_cast<PrzegladarkaBazowa*>(&k)) return;
    in->setFocusPolicy(k.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void WidokQt::nazwij(Kontrolka& k) {
  QWidget* in = wejscie(k);
  if (!in || dynamic_cast<Okno*>(&k)) return;
  // A button's own text names it, unless a box's caption is shared and its name set apart.
  auto* p = dynamic_cast<Pole*>(&k);
  if (auto* b = qobject_cast<QAbstractButton*>(in); b && !b->text().isEmpty() && !(p && !p->etykieta.empty())) return;
  // One line: a title broken over lines ("…\r na rok 2025") is read as one.
  const QString n = Q(nazwaDostepnosci(k)).simplified();
  if (n.isEmpty() || in->accessibleName() == n) return;
  in->setAccessibleName(n);
  // A drop-down that takes typing: its box and its line alike.
  if (QWidget* w = qt(k); w && w != in && qobject_cast<QComboBox*>(w)) w->setAccessibleName(n);
}

void WidokQt::odswiezElementy(Kontrolka& k) {
  QWidget* w = qt(k);
  if (!w) return;
  if (auto* pp = dynamic_cast<PasekPrzewijaniaSkalowalny*>(&k)) {
    auto* sb = qobject_cast<QScrollBar*>(w);
    ++synchronizacja_;
    sb->setRange(pp->zakresOd(), std::max(pp->zakresOd(), pp->zakresDo()));
    sb->setPageStep(std::max(1, pp->rozmiarPudelka()));
    sb->setValue(pp->getData());
    --synchronizacja_;
    return;
  }
  if (auto* z = dynamic_cast<PoleZwijane*>(&k)) {
    auto* c = qobject_cast<QComboBox*>(w);
    ++synchronizacja_;
    c->clear();
    for (auto& e : z->elementy()) c->addItem(Q(e.tekst));
    c->setCurrentIndex(z->wybrany() - 1);
    if (c->isEditable()) c->setEditText(Q(z->PobierzZawartosc()));
    --synchronizacja_;
    umiesc(k);  // the box widens to its longest item
  } else if (auto* g = dynamic_cast<GrupaZakladek*>(&k)) {
    auto* tb = w->findChild<QTabBar*>(QStringLiteral("zakladki"));
    ++synchronizacja_;
    while (tb->count() > static_cast<int>(g->zakladki().size())) tb->removeTab(tb->count() - 1);
    const QStringList napisy = napisyZakladek(*g);
    for (int i = 0; i < napisy.size(); ++i) {
      if (i < tb->count()) {
        if (tb->tabText(i) != napisy[i]) tb->setTabText(i, napisy[i]);
      } else {
        tb->addTab(napisy[i]);
      }
      // Told only of a change: Qt marks the bar for a new layout at each
      // call, and a call that changes nothing clears that mark again, so
      // that a tab hidden before would leave its room empty.
      if (tb->isTabVisible(i) == g->ukryta(i + 1)) tb->setTabVisible(i, !g->ukryta(i + 1));
    }
    // The visible page is the current one: while the group switches pages it
    // reports them before it counts the new one active.
    int biezaca = g->aktywna() - 1;
    for (size_t i = 0; i < g->zakladki().size(); ++i)
      if (g->zakladki()[i]->isVisible()) {
        biezaca = static_cast<int>(i);
        break;
      }
    tb->setCurrentIndex(biezaca);
    --synchronizacja_;
  } else if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(&k)) {
    odswiezWiersze(*p, true);
  }
}

void WidokQt::odswiezWartosc(Kontrolka& k) {
  QWidget* w = qt(k);
  if (auto* op = dynamic_cast<OknoPostepu*>(&k); op && w) {
    if (auto* pb = w->findChild<QProgressBar*>(QStringLiteral("postep"))) {
      pb->setValue(op->wykonane());
      // The work runs on this thread: paint now, not when it is over.
      pb->repaint();
    }
    return;
  }
  if (auto* pp = dynamic_cast<PasekPrzewijaniaSkalowalny*>(&k); pp && w) {
    ++synchronizacja_;
    qobject_cast<QScrollBar*>(w)->setValue(pp->getData());
    --synchronizacja_;
    return;
  }
  auto* p = dynamic_cast<Pole*>(&k);
  if (!w || !p) return;
  ++synchronizacja_;
  if (auto* c = przelacznik(w)) c->setChecked(p->PobierzDana().logicznaLub(false));
  else if (auto* z = dynamic_cast<PoleZwijane*>(p)) {
    auto* c = qobject_cast<QComboBox*>(w);
    c->setCurrentIndex(z->wybrany() - 1);
    if (c->isEditable() && c->currentText() != Q(p->PobierzZawartosc())) c->setEditText(Q(p->PobierzZawartosc()));
  }
  else if (auto* e = qobject_cast<QLineEdit*>(wejscie(k))) {
    QString t = tekstPola(*p);
    // A text longer than its field is read from its start (a name, a
    // number); the one being typed keeps its cursor.
    if (e->text() != t) {
      e->setText(t);
      if (!e->hasFocus()) e->setCursorPosition(0);
    }
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    QString t = Q(p->PobierzZawartosc());
    if (e->toPlainText() != t) e->setPlainText(t);
  }
  --synchronizacja_;
}

void WidokQt::odswiezStopke(PrzegladarkaBazowa& p) {
  auto* d = dane(p);
  if (!d || !d->przegladarka || d->stopkaCzeka) return;
  // A window adding its columns one by one, or refreshed several times in
  // one call, has its totals read once, after its first screen shows.
  d->stopkaCzeka = true;
  std::weak_ptr<Obiekt> slaby = p.weak_from_this();
  QMetaObject::invokeMethod(
      this,
      [this, slaby] {
        auto s = slaby.lock();
        auto* pp = dynamic_cast<PrzegladarkaBazowa*>(s.get());
        auto* d = pp ? dane(*pp) : nullptr;
        if (!d || !d->przegladarka || !d->stopkaCzeka) return;
        d->stopkaCzeka = false;
        auto* wp = d->przegladarka;
        if (wp->isVisible()) {
          wp->zamrozona->viewport()->repaint();
          wp->tabela->viewport()->repaint();
        }
        WykonajZdarzenie("sumy listy", [&] { pokazStopke(*pp); });
      },
      Qt::QueuedConnection);
}

void WidokQt::pokazStopke(PrzegladarkaBazowa& p) {
  auto* d = dane(p);
  if (!d || !d->przegladarka) return;
  auto* wp = d->przegladarka;
  std::map<int, QString> sumy;
  const QFontMetrics fm = wp->stopka->fontMetrics();
  for (int c = 0; c < wp->model->columnCount(); ++c) {
    int km = wp->model->kolumnaModelu(c);
    if (km < 1) continue;
    const auto& k = p.kolumny()[static_cast<size_t>(km - 1)];
    if (!k->kolumnaSumowana || k->ukryta) continue;
    sumy[c] = Q(p.sumaKolumny(k).format(2, true));
    // A total is never cut: its column widens to it.
    wp->potrzebuje(c, fm.horizontalAdvance(sumy[c]) + 10);
  }
  // Stopped by the user ("Przerwij"): no totals rather than a part's.
  if (p.sumyPrzerwane()) sumy.clear();
  // "Razem" stands whole under the first column when that column is narrow
  // (a frozen "Lp" has no room beside it to borrow).
  if (!sumy.empty())
    for (int c = 0; c < wp->model->columnCount() && c < static_cast<int>(wp->szerokosci.size()); ++c) {
      if (wp->tabela->isColumnHidden(c) && wp->zamrozona->isColumnHidden(c)) continue;
      if (!sumy.count(c)) wp->potrzebuje(c, fm.horizontalAdvance(QStringLiteral("Razem")) + 10);
      break;
    }
  wp->rozloz();
  wp->stopka->ustaw(std::move(sumy));
  // Totals read after the window fitted its list may widen a column: the
  // window follows, unless the user has sized it since.
  Okno* o = wp->isVisible() && wp->nadmiar() > 0 ? p.okno() : nullptr;
  if (auto* dw = o ? dane(*o) : nullptr; dw && dw->w && dw->szerokoscDopasowana && dw->w->width() == dw->szerokoscPoDopasowaniu) {
    dw->szerokoscDopasowana = false;
    dw->poszerzNaMiejscu = true;
    zaplanujDopasowanie(*o);
  }
}

namespace {
// A column's width is given in characters.
void szerokosciKolumn(WidokPrzegladarki& wp, PrzegladarkaBazowa& p) {
  int c = 0;
  wp.szerokosci.clear();
  wp.potrzeby.clear();
  auto ustaw = [&](int szer, int potrzeba) {
    wp.szerokosci.push_back(std::max(szer, potrzeba));
    wp.potrzeby.push_back(potrzeba);
    wp.tabela->setColumnWidth(c, wp.szerokosci.back());
    wp.zamrozona->setColumnWidth(c++, wp.szerokosci.back());
  };
  // A heading is never cut: its longest line fits the column.
  const QFontMetrics fm = wp.tabela->horizontalHeader()->fontMetrics();
  auto naglowek = [&](const std::string& tytul) {
    int m = 0;
    for (const QString& l : Q(tytul).split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r"))))
      m = std::max(m, fm.horizontalAdvance(l));
    return m + 16;
  };
  if (p.znakowanie) ustaw(24, 24);
  // Frozen: the mark column and the first leftFrozen columns of the browser.
  int zamrozone = 0, linie = 1, n = 0;
  for (auto& k : p.kolumny()) {
    ++n;
    if (k->ukryta) continue;
    ustaw(PrzegladarkaBazowa::pikseleKolumny(k->szerokosc), naglowek(k->tytul));
    if (n <= p.leftFrozen()) zamrozone = c;
    int l = 1;
    for (size_t i = 0; i < k->tytul.size(); ++i)
      if (k->tytul[i] == '\r' || (k->tytul[i] == '\n' && (i == 0 || k->tytul[i - 1] != '\r'))) ++l;
    linie = std::max(linie, l);
  }
  if (auto* pp = dynamic_cast<ProstaPrzegladarka*>(&p)) linie = std::max(linie, pp->Wiersze);
  wp.ustawZamrozone(zamrozone, linie);
  wp.rozloz();
}
}  // namespace

void WidokQt::odswiezWiersze(PrzegladarkaBazowa& p, bool pelne) {
  auto* d = dane(p);
  if (!d || !d->przegladarka) return;
  auto* wp = d->przegladarka;
  ++synchronizacja_;
  if (pelne) {
    wp->model->przeladuj();
    szerokosciKolumn(*wp, p);
    wp->poszerzDoTresciRaz();
    odswiezStopke(p);
    // A list given its columns after its window showed: the window widens to them.
    if (Okno* o = p.okno()) zaplanujDopasowanie(*o);
  } else {
    bool kolumny = wp->model->kolumnyZmienione();
    wp->model->odswiez();
    if (kolumny) szerokosciKolumn(*wp, p);
    if (Okno* o = kolumny ? p.okno() : nullptr) zaplanujDopasowanie(*o);
    wp->poszerzDoTresci();
    if (wp->model->rowCount() == p.ileWierszy()) odswiezStopke(p);
  }
  long n = p.biezacy();
  wp->ostatniBiezacy = n;
  if (n >= 1 && n <= wp->model->rowCount()) {
    int c = 0;
    for (int i = 0; i < wp->model->columnCount(); ++i)
      if (wp->model->kolumnaModelu(i) == p.colPos) c = i;
    QModelIndex i = wp->model->index(static_cast<int>(n - 1), c);
    wp->tabela->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    wp->przewinDo(i);
  }
  --synchronizacja_;
}

void WidokQt::zniszczono(Kontrolka& k) {
  auto* d = dane(k);
  if (!d) return;
  QPointer<QWidget> w = d->w;
  if (d->petla) d->petla->quit();
  if (auto* o = dynamic_cast<Okno*>(&k)) {
    if (w) zapamietajPolozenie(*o);
    // Released after this call returns: the model is still inside destroy().
    auto it = otwarte_.find(o);
    if (it != otwarte_.end()) {
      auto trzymaj = std::move(it->second);
      otwarte_.erase(it);
      QTimer::singleShot(0, this, [trzymaj] {});
    }
  }
  if (d->przegladarka) d->przegladarka->model->odlacz();
  QPointer<QWidget> otwierajace = d->otwierajace;
  k.daneWidoku.reset();
  if (w) {
    mapa_.erase(w.data());
    surowe_.erase(w.data());
    const bool oddac = zabieraFokus(w, otwierajace) || (dynamic_cast<Okno*>(&k) && przejsciowe(static_cast<Okno&>(k)));
    w->hide();
    w->deleteLater();
    if (oddac) oddajFokus(otwierajace);
  }
  // A cell editor gone: its browser shows what was written into the row.
  if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(k.rodzic()); p && p->status() == 1) odswiezWiersze(*p, false);
}

void WidokQt::zmienionoStan(Kontrolka& k, Atrybut a) {
  QWidget* w = qt(k);
  if (!w) return;
  powiaz(k);
  switch (a) {
    case Atrybut::Wlaczenie:
      w->setEnabled(k.isEnabled());
      // The field with the focus disabled (a correction's partner, once read):
      // the focus goes to the window's first field the user can reach, not
      // to whatever Qt meets next (a button, where Enter would act at once).
      if (Okno* o = k.okno(); !k.isEnabled() && o && o != &k) {
        bool wNim = false;
        for (Kontrolka* x = o->fokus(); x && !wNim; x = x->rodzic()) wNim = x == &k;
        if (wNim)
          QTimer::singleShot(0, this, [this, slaby = o->weak_from_this()] {
            auto x = slaby.lock();
            auto* okno = dynamic_cast<Okno*>(x.get());
            if (okno && okno->status() == 1 && qt(*okno) && qt(*okno)->isActiveWindow()) okno->setInputFocus();
          });
      }
      break;
    case Atrybut::Widocznosc: {
      // A progress or wait window, its work done, gives the keys to the window
      // it worked for, even before the platform has made it the active one.
      auto* ok = dynamic_cast<Okno*>(&k);
      const bool zamykaneAktywne =
          ok && !k.isVisible() && dane(k) && w->isVisible() && (przejsciowe(*ok) || zabieraFokus(w, dane(k)->otwierajace));
      if (auto* o = dynamic_cast<Okno*>(&k); o && k.isVisible()) pokazOkno(*o, w);
      else w->setVisible(k.isVisible());
      if (auto* g = dynamic_cast<GrupaZakladek*>(k.rodzic())) odswiezElementy(*g);
      // A window hidden and kept (closed after its save) ends its loop.
      if (auto* d = dane(k); d && d->petla && !k.isVisible()) d->petla->quit();
      if (auto* d = dane(k); d && zamykaneAktywne) oddajFokus(d->otwierajace);
      // Such a window is never reported destroyed: its Qt window goes once
      // the model has let it go (status no longer 1).
      if (dynamic_cast<Okno*>(&k) && !k.isVisible()) {
        std::weak_ptr<Obiekt> slaby = k.weak_from_this();
        QPointer<QWidget> qw = w;
        QTimer::singleShot(0, this, [this, slaby, qw] {
          auto s = slaby.lock();
          auto* x = dynamic_cast<Kontrolka*>(s.get());
          if (x && x->status() == 2 && dane(*x)) zniszczono(*x);
          else if (!s && !slaby.owner_before(std::weak_ptr<Obiekt>{}) && std::weak_ptr<Obiekt>{}.owner_before(slaby) == false) return;
          else if (!s && qw) {
            mapa_.erase(qw.data());
            surowe_.erase(qw.data());
            qw->deleteLater();
          }
        });
      }
      break;
    }
    case Atrybut::Napis:
    case Atrybut::Tytul:
      odswiezNapis(k);
      break;
    case Atrybut::Polozenie:
      umiesc(k);
      break;
    case Atrybut::Rozmiar:
      if (auto* o = dynamic_cast<Okno*>(&k)) {
        ++synchronizacja_;
        if (dynamic_cast<OknoOpcji*>(o)) {
          // A page taller than the screen scrolls: the window takes its scroll bar's width more.
          const bool przewijana = o->currentSize().wys > kNajwyzszeOkno;
          const int pasek = przewijana ? w->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
          w->setFixedSize(o->currentSize().szer + pasek, std::min(o->currentSize().wys, kNajwyzszeOkno));
        } else if (!dynamic_cast<Plan*>(o)) w->setFixedSize(o->currentSize().szer, o->currentSize().wys);
        else w->resize(o->currentSize().szer, o->currentSize().wys);
        if (dynamic_cast<OknoOpcji*>(o)) polozPrzyciskiOpcji(*o, w);
        // Grown before it shows, a window not placed by the user is centred
        // again for its size; any stays on the screen.
        if (!w->isVisible() && !zapamietanePolozenie(*o).isValid()) wysrodkuj(w);
        naEkran(w);
        --synchronizacja_;
      } else {
        umiesc(k);
      }
      umiescDzieci(k);
      break;
    case Atrybut::Kolory:
      odswiezKolory(k);
      break;
    case Atrybut::Elementy:
      odswiezElementy(k);
      break;
    case Atrybut::Wymagane:
      odswiezPodpowiedz(k);
      break;
  }
}

void WidokQt::zmienionoWartosc(Kontrolka& k) { odswiezWartosc(k); }

void WidokQt::zmienionoWiersze(PrzegladarkaBazowa& p) {
  auto* d = dane(p);
  if (!d || !d->przegladarka) return;
  // A move alone (same rows, another current one) only moves the cursor.
  bool ruch = d->przegladarka->model->rowCount() == p.ileWierszy() && d->przegladarka->ostatniBiezacy != p.biezacy();
  if (ruch) {
    ++synchronizacja_;
    long n = p.biezacy();
    d->przegladarka->ostatniBiezacy = n;
    auto* m = d->przegladarka->model;
    QModelIndex i = m->index(static_cast<int>(n - 1), std::max(0, d->przegladarka->tabela->currentIndex().column()));
    d->przegladarka->tabela->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    d->przegladarka->przewinDo(i);
    --synchronizacja_;
    return;
  }
  odswiezWiersze(p, false);
}

void WidokQt::fokus(Kontrolka* k) {
  if (!k) return;
  if (Okno* o = k->okno()) powiaz(*o);
  QWidget* in = wejscie(*k);
  if (!in) return;
  // Focus given to a window behind others brings it forward (an edit window
  // asked for again from its list).
  if (QWidget* okno = in->window(); okno && okno->isVisible() && !okno->isActiveWindow()) {
    okno->raise();
    okno->activateWindow();
  }
  if (in->hasFocus()) return;
  ++synchronizacja_;
  // As Tab does: a text field arrived at has its text selected for typing over.
  in->setFocus(Qt::TabFocusReason);
  // On a page that scrolls, the field the focus goes to comes into sight.
  for (QWidget* p = in->parentWidget(); p; p = p->parentWidget())
    if (auto* sa = qobject_cast<QScrollArea*>(p); sa && sa->objectName() == QStringLiteral("przewijanie")) {
      sa->ensureWidgetVisible(in, 10, 10);
      break;
    }
  // Selected here too: a window not active yet (its modal dialog just
  // closed) gets no focus event until it is, and then one that selects nothing.
  if (auto* e = qobject_cast<QLineEdit*>(in)) e->selectAll();
  --synchronizacja_;
}

bool WidokQt::uruchomPetle(Okno& o) {
  auto* d = dane(o);
  if (!d || !d->w) return false;
  powiaz(o);
  ObiektPtr trzymaj = o.weak_from_this().lock();
  QPointer<QWidget> w = d->w;
  if (w->windowModality() != Qt::ApplicationModal) {
    // Shown before as a window of its own: made modal, it has to show again.
    bool widoczne = w->isVisible();
    w->hide();
    w->setWindowModality(Qt::ApplicationModal);
    if (widoczne || o.isVisible()) pokazOkno(o, w);
  } else if (o.isVisible() && !w->isVisible()) {
    pokazOkno(o, w);
  }
  QEventLoop petla;
  d->petla = &petla;
  while (o.status() == 1 && o.isVisible() && w) petla.exec();
  if (auto* dd = dane(o)) dd->petla = nullptr;
  return true;
}

void WidokQt::pokazOkno(Okno& o, QWidget* w) {
  auto* m = dynamic_cast<OknoModalne*>(&o);
  // A window opened while a dialog waits for its answer (a row of the main
  // menu chosen from it) is modal over it: behind it, it would be out of reach.
  QWidget* czeka = QApplication::activeModalWidget();
  const bool nadModalnym = czeka && czeka != w && !w->isAncestorOf(czeka);
  const bool modalne = (m && m->wPetli()) || w->windowModality() == Qt::ApplicationModal || nadModalnym;
  // Made modal once shown, a window would have to be hidden and shown again
  // at once, which a window manager may leave unmapped while the loop waits
  // for it: a dialog about to run its loop is modal from its first showing.
  if (modalne && w->windowModality() != Qt::ApplicationModal) {
    if (w->isVisible()) w->hide();
    w->setWindowModality(Qt::ApplicationModal);
  }
  if (!w->isVisible() && !w->property("pokazane").toBool()) {
    // Over the window it was opened from, unless the user put it elsewhere.
    w->setProperty("pokazane", true);
    if (!modalne && !przejsciowe(o)) pokazaneNieaktywne_ = w;
    if (!zapamietanePolozenie(o).isValid()) wysrodkuj(w);
    naEkran(w);
    if (!dopasujSzerokosc(o, w, false)) return;
    zaplanujDopasowanie(o);
    // Typing starts in the first field, unless the window has put the focus
    // elsewhere, on a field the user can reach (one disabled after, as a
    // correction's partner, would leave it to the first button).
    if (!osiagalna(o.fokus()))
      if (Kontrolka* p = o.pierwszePole()) {
        ObiektPtr trzymaj = o.weak_from_this().lock();
        p->setInputFocus();
        if (o.status() != 1 || !qt(o)) return;
      }
  }
  // Captions and hints a form sets after making its fields are there now.
  DlaKazdej(o, [this](Kontrolka& k) { nazwij(k); });
  w->show();
  if (!modalne) return;
  w->raise();
  w->activateWindow();
}

namespace {
// While a run asks for the user's input, only its own window takes it: a
// press elsewhere would start other work in the middle of the run.
class TylkoOkno : public QObject {
 public:
  explicit TylkoOkno(QWidget* okno) : okno_(okno) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Close: {
        auto* w = qobject_cast<QWidget*>(o);
        return w && okno_ && w != okno_ && !okno_->isAncestorOf(w);
      }
      default:
        return false;
    }
  }

 private:
  QPointer<QWidget> okno_;
};
}  // namespace

void WidokQt::przetworzZdarzenia(Okno& o) {
  auto* d = dane(o);
  if (!d || !d->w) return;
  TylkoOkno filtr(d->w);
  qApp->installEventFilter(&filtr);
  ++pracaWToku_;
  QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  --pracaWToku_;
  qApp->removeEventFilter(&filtr);
}

int WidokQt::pokazMenu(MenuPodreczne& m, Kontrolka* przy) {
  QWidget* gdzie = przy ? qt(*przy) : nullptr;
  if (!gdzie && przy && przy->okno()) gdzie = qt(*przy->okno());
  QMenu menu(gdzie ? gdzie : glowne_.data());
  menu.setObjectName(QStringLiteral("menuPodreczne"));
  const auto& poz = m.pozycje();
  for (size_t i = 0; i < poz.size(); ++i) {
    // An item with neither a caption nor an action separates groups of items.
    if (poz[i].napis.empty() && !poz[i].akcja) {
      menu.addSeparator();
      continue;
    }
    // Captions mark their shortcut letter with "~"; Qt marks it with "&".
    QString napis = Q(poz[i].napis);
    napis.replace(QLatin1Char('~'), QLatin1Char('&'));
    QAction* a = menu.addAction(napis);
    a->setData(static_cast<int>(i) + 1);
    a->setEnabled(poz[i].wlaczona);
  }
  QPoint p = gdzie ? gdzie->mapToGlobal(QPoint(0, gdzie->height())) : QCursor::pos();
  QAction* wybrana = menu.exec(p);
  return wybrana ? wybrana->data().toInt() : 0;
}

// ---- the user's actions

void WidokQt::wejdz(Kontrolka& k) {
  Okno* o = k.okno();
  if (!o || o->fokus() == &k || !k.przyjmujeFokus()) return;
  k.setInputFocus();
}

bool WidokQt::zatwierdzEdycje(Kontrolka& k, bool porzucBledny) {
  auto* p = dynamic_cast<Pole*>(&k);
  if (!p || !jestTekstowe(k) || k.status() != 1) return true;
  QString t;
  if (auto* e = qobject_cast<QLineEdit*>(wejscie(k))) t = e->text();
  else if (auto* e = qobject_cast<QPlainTextEdit*>(wejscie(k))) t = e->toPlainText();
  else return true;
  if (S(t) == p->PobierzZawartosc() || t == tekstPola(*p)) return true;
  // The box that says why a text is refused takes the focus from the field:
  // that focus change commits nothing again (the box would show twice).
  if (std::find(zatwierdzane_.begin(), zatwierdzane_.end(), &k) != zatwierdzane_.end()) return false;
  zatwierdzane_.push_back(&k);
  struct Koniec {
    std::vector<const Kontrolka*>& v;
    const Kontrolka* k;
    ~Koniec() { std::erase(v, k); }
  } koniec{zatwierdzane_, &k};
  ObiektPtr trzymaj = k.weak_from_this().lock();
  if (!p->maFokus()) k.setInputFocus();
  // A whole date typed into a date's day goes to the date, as the driver types it.
  auto* data = dynamic_cast<PoleDaty*>(k.rodzic());
  Pole* cel = data && t.contains(QRegularExpression(QStringLiteral("[.\\-/]"))) ? static_cast<Pole*>(data) : p;
  if (porzucBledny) {
    // Given up on: the field shows its value again, and nothing is said.
    if (!cel->wpisz(S(t))) {
      if (k.status() == 1) {
        if (auto* e = qobject_cast<QLineEdit*>(wejscie(k))) e->setText(tekstPola(*p));
        else if (auto* e = qobject_cast<QPlainTextEdit*>(wejscie(k))) e->setPlainText(Q(p->PobierzZawartosc()));
      }
      return true;
    }
    if (k.status() == 1) odswiezWartosc(k);
    return true;
  }
  if (!cel->zatwierdzWpis(S(t))) {
    // The model has said why; the text stays and so does the focus.
    if (k.status() == 1 && !p->maFokus()) k.setInputFocus();
    std::weak_ptr<Obiekt> slaby = k.weak_from_this();
    QTimer::singleShot(0, this, [this, slaby] {
      auto* x = dynamic_cast<Kontrolka*>(slaby.lock().get());
      if (x && x->status() == 1) {
        if (!x->maFokus()) x->setInputFocus();
        if (QWidget* in = wejscie(*x); in && !in->hasFocus()) in->setFocus(Qt::OtherFocusReason);
      }
    });
    return false;
  }
  if (k.status() == 1) odswiezWartosc(k);
  return true;
}

int WidokQt::kodKlawisza(int q, Qt::KeyboardModifiers m) {
  bool ctrl = m & Qt::ControlModifier, alt = m & Qt::AltModifier;
  if (q == Qt::Key_Return || q == Qt::Key_Enter) return klawisz::Enter;
  if (q == Qt::Key_Escape) return klawisz::Esc;
  if (q == Qt::Key_Tab) return klawisz::Tab;
  if (q >= Qt::Key_F1 && q <= Qt::Key_F12) return klawisz::F(q - Qt::Key_F1 + 1);
  if (alt && q >= Qt::Key_0 && q <= Qt::Key_9) return klawisz::Alt(static_cast<char>('0' + (q - Qt::Key_0)));
  if (ctrl && q >= Qt::Key_A && q <= Qt::Key_Z) return q - Qt::Key_A + 1;
  switch (q) {
    case Qt::Key_PageUp: return klawisz::VK(0x21);
    case Qt::Key_PageDown: return klawisz::VK(0x22);
    case Qt::Key_End: return klawisz::VK(0x23);
    case Qt::Key_Home: return klawisz::VK(0x24);
    case Qt::Key_Left: return klawisz::VK(0x25);
    case Qt::Key_Up: return klawisz::VK(0x26);
    case Qt::Key_Right: return klawisz::VK(0x27);
    case Qt::Key_Down: return klawisz::VK(0x28);
    case Qt::Key_Insert: return klawisz::VK(0x2D);
    case Qt::Key_Delete: return klawisz::VK(0x2E);
    case Qt::Key_Space: return ' ';
    default: return 0;
  }
}

bool WidokQt::klawiszDoModelu(Kontrolka* k, QWidget* oknoQt, int kod) {
  Okno* o = k ? k->okno() : dynamic_cast<Okno*>(kontrolka(oknoQt));
  if (!o || o->status() != 1) return false;
  ObiektPtr trzymaj = o->weak_from_this().lock();
  if (k && k != o) {
    wejdz(*k);
    // A whole date typed into a part of a date fills the date: the next key
    // goes on past the date, not into its month.
    auto* data = dynamic_cast<PoleDaty*>(k->rodzic());
    auto* e = data ? qobject_cast<QLineEdit*>(wejscie(*k)) : nullptr;
    const bool calaData = e && e->text().contains(QRegularExpression(QStringLiteral("[.\\-/]")));
    // A refused text keeps the focus where it is: no key moves it on. Esc
    // leaves it behind instead (the window asks about what else was changed).
    if (!zatwierdzEdycje(*k, klawisz::jestEsc(kod))) return true;
    // Its last part the user can reach (a booking date's year may be locked).
    if (calaData && (kod == klawisz::Tab || klawisz::jestEnter(kod)) && o->status() == 1 && data->status() == 1 && k->maFokus())
      for (int i = PoleDaty::Rok; i >= PoleDaty::Dzien; --i)
        if (Pole& czesc = data->pole(i); czesc.isEnabled() && czesc.isVisible()) {
          if (&czesc != k) czesc.setInputFocus();
          break;
        }
  }
  if (o->status() != 1) return true;
  if (kod == klawisz::Tab) o->nastepnePole();
  else if (kod == kWstecz) o->poprzedniePole();
  else o->keyboard(kod);
  return true;
}

bool WidokQt::eventFilter(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::WindowActivate && obj->isWidgetType() && static_cast<QWidget*>(obj)->isWindow())
    if (Okno* o = surowe_.count(obj) ? surowe_[obj] : nullptr; o && !przejsciowe(*o)) pokazaneNieaktywne_ = nullptr;
  if (e->type() == QEvent::Shortcut && obj->objectName() == QStringLiteral("zakladki")) {
    bool wynik = false;
    WykonajZdarzenie("zakładka", [&] { wynik = literaZakladki(obj, static_cast<QShortcutEvent*>(e)); });
    return wynik;
  }
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove || e->type() == QEvent::Drop) {
    auto* de = static_cast<QDropEvent*>(e);
    Kontrolka* k = kontrolka(obj);
    std::vector<std::string> pliki;
    if (de->mimeData() && de->mimeData()->hasUrls())
      for (const QUrl& u : de->mimeData()->urls())
        if (u.isLocalFile()) pliki.push_back(u.toLocalFile().toStdString());
    if (!k || !DragAndDrop::przyjmuje(*k) || DragAndDrop::przyjete(*k, pliki).empty()) return false;
    de->acceptProposedAction();
    if (e->type() == QEvent::Drop) {
      auto trzymaj = k->weak_from_this().lock();
      DragAndDrop::upusc(*k, pliki);
    }
    return true;
  }
  if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::MouseButtonPress) && czescDaty(obj, e))
    return true;
  // Keys and focus changes run the model's handlers: the same boundary as clicks.
  if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut && e->type() != QEvent::KeyPress) return false;
  bool wynik = e->type() == QEvent::KeyPress;
  WykonajZdarzenie("klawiatura", [&] { wynik = filtruj(obj, e); });
  return wynik;
}

// As in a date edit, the day, month or year arrived at is selected, so that
// what is typed replaces it rather than joining the date shown. Qt gives the
// focus before it delivers the click, whose press would put the cursor where
// it fell: that press is used up.
bool WidokQt::czescDaty(QObject* obj, QEvent* e) {
  auto* in = qobject_cast<QLineEdit*>(obj);
  Kontrolka* k = in ? kontrolka(obj) : nullptr;
  if (!k || !dynamic_cast<PoleDaty*>(k->rodzic())) return false;
  if (e->type() == QEvent::FocusOut) {
    kliknietaCzescDaty_ = nullptr;
    return false;
  }
  if (e->type() == QEvent::FocusIn) {
    auto r = static_cast<QFocusEvent*>(e)->reason();
    // The user's ways in only: a window coming forward, a menu closing or a
    // refused text given back keep the text and cursor as they were.
    if (r != Qt::TabFocusReason && r != Qt::BacktabFocusReason && r != Qt::ShortcutFocusReason && r != Qt::MouseFocusReason)
      return false;
    in->selectAll();
    kliknietaCzescDaty_ = r == Qt::MouseFocusReason ? in : nullptr;
    return false;
  }
  if (kliknietaCzescDaty_ != in || static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) return false;
  kliknietaCzescDaty_ = nullptr;
  return true;
}

bool WidokQt::filtruj(QObject* obj, QEvent* e) {
  if (e->type() == QEvent::FocusIn && !synchronizacja_) {
    auto r = static_cast<QFocusEvent*>(e)->reason();
    Kontrolka* k = kontrolka(obj);
    if (!k || r == Qt::PopupFocusReason) return false;
    auto trzymaj = k->weak_from_this().lock();
    Okno* o = k->okno();
    // A window coming forward before the user has been anywhere in it: typing
    // starts in its first field, not on whatever Qt met first (the "OK" a
    // form makes before its fields).
    if (o && !o->fokus() && (r == Qt::ActiveWindowFocusReason || r == Qt::OtherFocusReason)) {
      Kontrolka* p = o->pierwszePole();
      if (p && p != k) {
        QTimer::singleShot(0, this, [o, slaby = p->weak_from_this()] {
          auto x = slaby.lock();
          auto* pole = dynamic_cast<Kontrolka*>(x.get());
          auto ot = Okno::otwarte();
          if (!pole || std::find(ot.begin(), ot.end(), o) == ot.end()) return;
          if (o->status() == 1 && !o->fokus() && pole->status() == 1) pole->setInputFocus();
        });
        return false;
      }
    }
    if (dynamic_cast<Okno*>(k)) return false;
    // A window coming forward: Qt's focus follows the model's, or gives the
    // model its first field when the model has none.
    if (r == Qt::ActiveWindowFocusReason && o && o->fokus() && o->fokus() != k) {
      Kontrolka* f = o->fokus();
      QTimer::singleShot(0, this, [this, o, f, slaby = f->weak_from_this(), okno = o->weak_from_this()] {
        if (slaby.expired() || okno.expired() || o->status() != 1) return;
        // Disabled before the window came forward (a correction's partner,
        // once read), the model's field leaves Qt's focus on whatever took
        // it then (the "OK"): the window's first field the user can reach.
        if (osiagalna(f)) fokus(f);
        else o->setInputFocus();
      });
      return false;
    }
    wejdz(*k);
    return false;
  }
  if (e->type() == QEvent::FocusOut && !synchronizacja_) {
    auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r != Qt::PopupFocusReason)
      if (Kontrolka* k = kontrolka(obj)) zatwierdzEdycje(*k);
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  auto* ke = static_cast<QKeyEvent*>(e);
  int q = ke->key();
  auto m = ke->modifiers();
  Kontrolka* k = kontrolka(obj);
  auto* w = qobject_cast<QWidget*>(obj);
  QWidget* okno = w ? w->window() : nullptr;
  if (k && dynamic_cast<Okno*>(k)) k = nullptr;
  // A character no value of the field can hold (a letter in a number or a
  // date) is refused as it is typed, and the user told: dropped without a
  // word, the figures typed after it would make a value the user never meant.
  if (auto* p = dynamic_cast<Pole*>(k); p && qobject_cast<QLineEdit*>(obj) && !(m & (Qt::ControlModifier | Qt::AltModifier)) &&
                                          !ke->text().isEmpty() && ke->text().at(0).isPrint()) {
    if (const std::string powod = p->odmowaZnaku(S(ke->text())); !powod.empty()) {
      Niepowodzenie(powod);
      return true;
    }
  }
  // Ctrl+Tab and Ctrl+PgDn turn the pages of a tab group, Ctrl+Shift+Tab and Ctrl+PgUp back.
  if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) &&
      (q == Qt::Key_Tab || q == Qt::Key_Backtab || q == Qt::Key_PageDown || q == Qt::Key_PageUp)) {
    const bool dalej = q == Qt::Key_PageDown || (q == Qt::Key_Tab && !(m & Qt::ShiftModifier));
    if (przelaczZakladke(k, okno, dalej ? 1 : -1)) return true;
  }
  // Back through the model's order too, so that both ways agree.
  if (q == Qt::Key_Backtab || (q == Qt::Key_Tab && (m & Qt::ShiftModifier))) return klawiszDoModelu(k, okno, kWstecz);
  bool przegladarka = k && dynamic_cast<PrzegladarkaBazowa*>(k);
  // Keys the Qt widget needs for itself.
  if ((q == Qt::Key_Return || q == Qt::Key_Enter) && qobject_cast<QPlainTextEdit*>(obj)) return false;
  if (przegladarka && (q == Qt::Key_Up || q == Qt::Key_Down || q == Qt::Key_PageUp || q == Qt::Key_PageDown ||
                       q == Qt::Key_Home || q == Qt::Key_End || q == Qt::Key_Left || q == Qt::Key_Right) && !(m & Qt::ControlModifier))
    return false;
  if (auto* s = dynamic_cast<PoleObrotowe*>(k); s && (q == Qt::Key_Up || q == Qt::Key_Down)) {
    auto trzymaj = s->weak_from_this().lock();
    wejdz(*s);
    if (!zatwierdzEdycje(*s)) return true;
    if (q == Qt::Key_Up) s->up();
    else s->down();
    return true;
  }
  // Alt+↓ opens a field's choice as it opens a drop-down's list.
  if (dynamic_cast<PoleWybiorcze*>(k) && q == Qt::Key_Down && (m & Qt::AltModifier)) return klawiszDoModelu(k, okno, klawisz::F(4));
  if (qobject_cast<QComboBox*>(obj) && (q == Qt::Key_Up || q == Qt::Key_Down || q == Qt::Key_Space)) return false;
  if (!przegladarka && q == Qt::Key_Space) return false;
  if (!przegladarka && (q == Qt::Key_Left || q == Qt::Key_Right || q == Qt::Key_Home || q == Qt::Key_End || q == Qt::Key_Delete ||
                        q == Qt::Key_Up || q == Qt::Key_Down))
    return false;
  // Letters typed on a list jump to the row that starts with them.
  if (przegladarka && !(m & (Qt::ControlModifier | Qt::AltModifier)) && q < Qt::Key_Escape && q != Qt::Key_Space &&
      !ke->text().isEmpty() && ke->text().at(0).isPrint()) {
    auto* p = static_cast<PrzegladarkaBazowa*>(k);
    auto trzymaj = p->weak_from_this().lock();
    wejdz(*p);
    if (!p->szukajPoczatku(ke->text().toStdString())) QApplication::beep();
    return true;
  }
  // Editing keys of a text field stay there unless a widget of the window claims them.
  int kod = kodKlawisza(q, m);
  if (kod == 0) return false;
  if ((m & Qt::ControlModifier) && (q == Qt::Key_C || q == Qt::Key_V || q == Qt::Key_X || q == Qt::Key_A || q == Qt::Key_Z)) {
    Okno* o = k ? k->okno() : nullptr;
    bool zajety = false;
    if (o) DlaKazdej(*o, [&](Kontrolka& x) { zajety = zajety || (x.skrotKlawiszowy == kod && x.status() == 1); });
    if (!zajety) return false;
  }
  return klawiszDoModelu(k, okno, kod);
}

namespace {
// The letter after a single '&' of a caption, lower case; none: a null QChar.
QChar mnemonik(const QString& t) {
  for (qsizetype i = t.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < t.size(); i = t.indexOf(QLatin1Char('&'), i + 2))
    if (t[i + 1] != QLatin1Char('&')) return t[i + 1].toLower();
  return {};
}
}  // namespace

bool WidokQt::przelaczZakladke(Kontrolka* k, QWidget* oknoQt, int krok) {
  Okno* o = k ? k->okno() : dynamic_cast<Okno*>(kontrolka(oknoQt));
  if (!o || o->status() != 1) return false;
  GrupaZakladek* g = nullptr;
  for (Kontrolka* x = k; x && !g; x = x->rodzic()) g = dynamic_cast<GrupaZakladek*>(x);
  if (!g)
    DlaKazdej(*o, [&](Kontrolka& x) {
      auto* z = dynamic_cast<GrupaZakladek*>(&x);
      if (!g && z && z->status() == 1 && z->isVisible() && z->zakladki().size() > 1) g = z;
    });
  const int n = g ? static_cast<int>(g->zakladki().size()) : 0;
  if (n < 2) return false;
  ObiektPtr trzymaj = o->weak_from_this().lock();
  // What was typed goes in first; a refused text keeps its page.
  if (k && !zatwierdzEdycje(*k)) return true;
  if (g->status() != 1) return true;
  // A hidden tab is stepped over.
  int nastepna = g->aktywna();
  for (int i = 0; i < n; ++i) {
    nastepna = ((nastepna - 1 + krok) % n + n) % n + 1;
    if (!g->ukryta(nastepna)) break;
  }
  wybierzZakladke(*g, nastepna);
  return true;
}

// A tab's Alt letter: Qt's own shortcut shows the tab, but does nothing
// when it shows already, and leaves the focus where it was (a drop-down
// off the page would take what is typed next). The page's first field takes
// the focus either way, what was typed before going in first.
bool WidokQt::literaZakladki(QObject* pasek, QShortcutEvent* e) {
  auto* tb = qobject_cast<QTabBar*>(pasek);
  auto* g = dynamic_cast<GrupaZakladek*>(kontrolka(pasek));
  if (!tb || !g || e->isAmbiguous() || e->key().isEmpty()) return false;
  const int klawisz = e->key()[0].key();
  if (klawisz < Qt::Key_A || klawisz > Qt::Key_Z) return false;
  const QChar litera(static_cast<char16_t>(u'a' + (klawisz - Qt::Key_A)));
  for (int i = 0; i < tb->count(); ++i) {
    if (mnemonik(tb->tabText(i)) != litera || !tb->isTabVisible(i) || !tb->isTabEnabled(i)) continue;
    ObiektPtr trzymaj = g->weak_from_this().lock();
    Okno* o = g->okno();
    if (Kontrolka* f = o ? o->fokus() : nullptr; f && !zatwierdzEdycje(*f)) return true;
    if (g->status() == 1) wybierzZakladke(*g, i + 1);
    return true;
  }
  return false;
}

void WidokQt::wybierzZakladke(GrupaZakladek& g, int n) {
  ObiektPtr trzymaj = g.weak_from_this().lock();
  Okno* o = g.okno();
  // A page the user asks for is where the typing goes on: the focus goes
  // onto it from wherever it was (from the entry editor's left column too,
  // not 20 Tabs away, and never to a widget outside the pages).
  g.wybierz(n);
  if (g.status() != 1 || !o || o->status() != 1 || n < 1 || n > static_cast<int>(g.zakladki().size())) return;
  if (Kontrolka* x = o->poleStrony(*g.zakladki()[static_cast<size_t>(n - 1)])) {
    x->setInputFocus();
    return;
  }
  // A page with nothing to type into yet: the field the focus stays in gives
  // up its selection, so that the next key does not replace its text.
  QWidget* f = QApplication::focusWidget();
  auto* e = qobject_cast<QLineEdit*>(f);
  if (auto* c = qobject_cast<QComboBox*>(f); c && !e) e = c->lineEdit();
  if (e && qt(*o) && e->window() == qt(*o)->window()) e->deselect();
}

QStringList WidokQt::napisyZakladek(GrupaZakladek& g) {
  QWidget* w = qt(g);
  QTabBar* wlasna = w ? w->findChild<QTabBar*>(QStringLiteral("zakladki")) : nullptr;
  // Letters the window's other widgets and tab groups have taken.
  QSet<QChar> zajete;
  if (QWidget* okno = w ? w->window() : nullptr) {
    auto zajmij = [&](const QString& t) {
      if (QChar c = mnemonik(t); !c.isNull()) zajete.insert(c);
    };
    for (auto* b : okno->findChildren<QAbstractButton*>()) zajmij(b->text());
    for (auto* r : okno->findChildren<QGroupBox*>()) zajmij(r->title());
    for (auto* tb : okno->findChildren<QTabBar*>())
      if (tb != wlasna)
        for (int i = 0; i < tb->count(); ++i) zajmij(tb->tabText(i));
  }
  QStringList wynik;
  for (size_t i = 0; i < g.zakladki().size(); ++i) {
    // The model marks a caption's letter with '~'.
    QString t = Q(g.zakladki()[i]->napis());
    t.replace(QLatin1Char('~'), QLatin1Char('&'));
    if (QChar c = mnemonik(t); !c.isNull()) zajete.insert(c);
    wynik << t;
  }
  for (int i = 0; i < wynik.size(); ++i) {
    QString& t = wynik[i];
    // A hidden tab takes no letter: its key would reach what is not shown.
    if (!mnemonik(t).isNull() || g.ukryta(i + 1)) continue;
    // The letter the tab had before (when still free), then a word's first
    // letter, then any: plain Latin letters, which every keyboard has.
    std::vector<qsizetype> kolejne;
    if (wlasna && i < wlasna->count()) {
      QString stary = wlasna->tabText(i);
      qsizetype a = stary.indexOf(QLatin1Char('&'));
      if (a >= 0 && QString(stary).remove(a, 1) == t) kolejne.push_back(a);
    }
    for (qsizetype j = 0; j < t.size(); ++j)
      if (j == 0 || t[j - 1] == QLatin1Char(' ') || t[j - 1] == QLatin1Char('-')) kolejne.push_back(j);
    for (qsizetype j = 0; j < t.size(); ++j) kolejne.push_back(j);
    for (qsizetype j : kolejne) {
      const QChar c = t[j].toLower();
      if (c < QLatin1Char('a') || c > QLatin1Char('z') || zajete.contains(c)) continue;
      zajete.insert(c);
      t.insert(j, QLatin1Char('&'));
      break;
    }
  }
  return wynik;
}

// Whether a window closing has the keys to give back: it is the active one,
// or a modal one (the window under it is not active while it shows), or
// nothing else is; not when the user has gone to another window meanwhile.
bool WidokQt::zabieraFokus(QWidget* w, QWidget* otwierajace) {
  QWidget* a = QApplication::activeWindow();
  return w->isVisible() && (!a || a == w || a == otwierajace || w->windowModality() != Qt::NonModal);
}

// A window closed gives the focus back to the window it was opened from (a
// list, not the main window behind it); that one gone, to the newest window
// still open, else to the main window.
void WidokQt::oddajFokus(QWidget* otwierajace) {
  QWidget* cel = otwierajace && otwierajace->isVisible() ? otwierajace : oknoNaWierzchu();
  if (!cel) cel = glowne_.data();
  if (!cel || !cel->isVisible()) return;
  cel->raise();
  cel->activateWindow();
  // A modal window's going is reported by the platform after this: asked
  // again then, unless another window has come forward meanwhile.
  QTimer::singleShot(0, this, [z = QPointer<QWidget>(cel)] {
    if (z && z->isVisible() && !QApplication::activeWindow()) {
      z->raise();
      z->activateWindow();
    }
  });
}

// A list opens wide enough for its columns (up to the screen), unless the
// user has given it a size of its own: as it first shows, and again once the
// window is built (a list whose columns come after the window showed), then
// no more. False when the window went meanwhile.
bool WidokQt::dopasujSzerokosc(Okno& o, QWidget* w, bool ostatecznie) {
  // A list of a dialog too (the lump sum's sums): a window of fixed layout
  // does not widen (poszerz leaves it as it is).
  auto* dw = dane(o);
  if (!dw || dw->szerokoscDopasowana) return true;
  if (zapamietywane(o) && ustawienia_->contains(Q(kluczMiejsca(o)) + QStringLiteral("/rozmiar"))) return true;
  int brak = 0;
  bool lista = false;
  DlaKazdej(o, [&](Kontrolka& k) {
    auto* d = dynamic_cast<PrzegladarkaBazowa*>(&k) && k.isVisible() ? dane(k) : nullptr;
    if (!d || !d->przegladarka || d->przegladarka->szerokosci.empty()) return;
    lista = true;
    brak = std::max(brak, d->przegladarka->brakSzerokosci(k.currentSize().szer));
  });
  if (ostatecznie && lista) dw->szerokoscDopasowana = true;
  const bool naMiejscu = std::exchange(dw->poszerzNaMiejscu, false);
  if (ostatecznie) dw->szerokoscPoDopasowaniu = w->width();
  if (brak <= 0) return true;
  ObiektPtr trzymaj = o.weak_from_this().lock();
  const bool widoczne = w->isVisible();
  int szer = o.currentSize().szer + brak;
  // Up to the screen, its frame on it too.
  if (QScreen* e = w->screen()) szer = std::min(szer, e->availableGeometry().width() - (w->frameGeometry().width() - w->width()));
  const int przed = o.currentSize().szer;
  if (szer <= przed) return true;
  o.poszerz(szer);
  if (o.status() != 1 || !qt(o)) return false;
  // As wide as a window gets already: it stays where it stands.
  if (o.currentSize().szer == przed) return true;
  if (ostatecznie) dw->szerokoscPoDopasowaniu = w->width();
  // Not placed by the user: centred again for its new width.
  if (!naMiejscu && !zapamietanePolozenie(o).isValid()) {
    if (!widoczne) wysrodkuj(w);
    else if (QWidget* r = w->parentWidget(); r && r->isVisible())
      w->move(r->frameGeometry().center().x() - w->frameGeometry().width() / 2, w->frameGeometry().top());
  }
  naEkran(w);
  return true;
}

void WidokQt::zaplanujDopasowanie(Okno& o) {
  auto* d = dane(o);
  if (!d || d->szerokoscDopasowana || d->dopasowanieZaplanowane) return;
  d->dopasowanieZaplanowane = true;
  QTimer::singleShot(0, this, [this, slaby = o.weak_from_this()] {
    auto s = slaby.lock();
    auto* x = dynamic_cast<Okno*>(s.get());
    auto* dx = x && x->status() == 1 ? dane(*x) : nullptr;
    if (!dx || !dx->w) return;
    dx->dopasowanieZaplanowane = false;
    WykonajZdarzenie("szerokość listy", [&] { dopasujSzerokosc(*x, dx->w, true); });
  });
}

// ---- remembered places

// A progress or waiting window stands where the program puts it, over the
// window it works for: it keeps no place of its own (nor takes the place of
// the window of the same title it builds). An options page too opens over
// the window it is asked from, wherever that stands now, not where the page
// stood last (a tall page pushed to the screen's top would open there ever after).
bool WidokQt::zapamietywane(const Okno& o) const {
  return ustawienia_ && !dynamic_cast<const OknoPostepu*>(&o) && !dynamic_cast<const OknoOczekiwania*>(&o) &&
         !dynamic_cast<const OknoOpcji*>(&o);
}

std::string WidokQt::kluczMiejsca(const Okno& o) const {
  auto* d = dane(o);
  return d && !d->kluczMiejsca.empty() ? d->kluczMiejsca : kluczOkna(o);
}

QVariant WidokQt::zapamietanePolozenie(const Okno& o) const {
  return zapamietywane(o) ? ustawienia_->value(Q(kluczMiejsca(o)) + QStringLiteral("/polozenie")) : QVariant();
}

void WidokQt::zapamietajPolozenie(Okno& o) {
  auto* w = qt(o);
  if (!zapamietywane(o) || !w) return;
  const QString klucz = Q(kluczMiejsca(o));
  // A maximised list opens maximised again, and its own size stays for when it is restored.
  const bool duze = w->isMaximized() && w->normalGeometry().isValid();
  ustawienia_->setValue(klucz + QStringLiteral("/polozenie"), duze ? w->normalGeometry().topLeft() : w->pos());
  if (!dynamic_cast<Plan*>(&o)) return;
  ustawienia_->setValue(klucz + QStringLiteral("/rozmiar"), duze ? w->normalGeometry().size() : w->size());
  ustawienia_->setValue(klucz + QStringLiteral("/zmaksymalizowane"), w->isMaximized());
}

void WidokQt::przywrocPolozenie(Okno& o) {
  auto* w = qt(o);
  if (!w) return;
  QVariant p = zapamietanePolozenie(o);
  if (p.isValid()) {
    w->move(p.toPoint());
  } else {
    wysrodkuj(w);
  }
  // Only list windows are laid out for any size; forms keep the model's.
  QVariant r = zapamietywane(o) ? ustawienia_->value(Q(kluczMiejsca(o)) + QStringLiteral("/rozmiar")) : QVariant();
  if (r.isValid() && dynamic_cast<Plan*>(&o)) w->resize(r.toSize());
  naEkran(w);
  if (dynamic_cast<Plan*>(&o) && zapamietywane(o) && ustawienia_->value(Q(kluczMiejsca(o)) + QStringLiteral("/zmaksymalizowane")).toBool())
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
}

// A window opens centred on the one it was opened from.
void WidokQt::wysrodkuj(QWidget* w) {
  if (QWidget* r = w->parentWidget(); r && r->isVisible()) w->move(r->frameGeometry().center() - QPoint(w->width() / 2, w->height() / 2));
}

// A window stands on the screen whole, its frame and title bar too: a place
// remembered on another screen, or a window grown after it was placed, is
// brought back onto it (a modal window off the screen would leave the user
// with dead menus).
void WidokQt::naEkran(QWidget* w) {
  QScreen* s = w->screen();
  if (!s) return;
  const QRect e = s->availableGeometry();
  QRect r = w->frameGeometry();
  // A window not shown yet has no frame: its title bar is reckoned as the
  // highest one in use (the 30 pixels the screen's height leaves it).
  // Its sides' frame as another window shown has it.
  if (r == w->geometry()) {
    QMargins ramka(0, 30, 0, 0);
    for (QWidget* x : QApplication::topLevelWidgets())
      if (x != w && x->isVisible() && x->frameGeometry() != x->geometry()) {
        const QRect f = x->frameGeometry(), g = x->geometry();
        ramka.setLeft(std::max(ramka.left(), g.left() - f.left()));
        ramka.setRight(std::max(ramka.right(), f.right() - g.right()));
        ramka.setBottom(std::max(ramka.bottom(), f.bottom() - g.bottom()));
        break;
      }
    r = QRect(r.topLeft(), QSize(r.width() + ramka.left() + ramka.right(), r.height() + ramka.top() + ramka.bottom()));
  }
  QPoint g = r.topLeft();
  g.setX(std::clamp(g.x(), e.left(), std::max(e.left(), e.right() + 1 - r.width())));
  g.setY(std::clamp(g.y(), e.top(), std::max(e.top(), e.bottom() + 1 - r.height())));
  if (g != r.topLeft()) w->move(g);
}

// Under the leak checker of debug builds: the font library keeps its caches
// until the process ends, and Qt its gesture recogniser of the first PDF
// view (QScroller) and the PDF view its render thread; none is a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:QScroller::grabGesture\nleak:QPdfPageRenderer\n"; }
