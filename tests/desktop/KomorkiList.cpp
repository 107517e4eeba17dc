#include "KomorkiList.h"

#include <QAbstractItemDelegate>
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextLayout>

#include <functional>
#include <optional>

#include "Uklad.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Przegladarka.h"
#include "platform/runtime/Liczba.h"

namespace {
std::string Tk(const QString& s) { return s.toStdString(); }

// A figure (an amount, a date, a number, a rate, a month): shown whole or not at all.
bool liczbowy(const QString& t) {
  static const QRegularExpression r(QStringLiteral("^[-+]?\\d[\\d \\x{00A0},.:/]*( ?(%|zł|km|[A-Z]{3}))?$"));
  return r.match(t.trimmed()).hasMatch();
}

// A figure not in the Polish form: a decimal point, thousands not set apart,
// an empty date or month drawn as its dots.
std::string bladFormy(const QString& t) {
  static const QRegularExpression kropki(QStringLiteral("^\\s*[.:/-][\\s.:/-]*$"));
  if (kropki.match(t).hasMatch()) return "pusta wartość narysowana jako „" + Tk(t) + "”";
  static const QRegularExpression ulamek(QStringLiteral("(?<![\\d.,])(\\d+)\\.(\\d+)(?![\\d.])"));
  for (auto it = ulamek.globalMatch(t); it.hasNext();) {
    auto m = it.next();
    // A month and its year: "03.2026".
    if (m.captured(1).size() <= 2 && m.captured(2).size() == 4 &&
        (m.captured(2).startsWith(QStringLiteral("19")) || m.captured(2).startsWith(QStringLiteral("20"))))
      continue;
    return "liczba „" + Tk(m.captured(0)) + "” z kropką zamiast przecinka w „" + Tk(t) + "”";
  }
  static const QRegularExpression tysiace(QStringLiteral("(?<![\\d \\x{00A0}])\\d{4,},\\d"));
  if (tysiace.match(t).hasMatch()) return "kwota bez odstępu tysięcy w „" + Tk(t) + "”";
  // A month of no date: "Styczeń 0".
  static const QRegularExpression bezRoku(
      QStringLiteral("(Styczeń|Luty|Marzec|Kwiecień|Maj|Czerwiec|Lipiec|Sierpień|Wrzesień|Październik|Listopad|Grudzień) 0(?![\\d,])"));
  if (bezRoku.match(t).hasMatch()) return "miesiąc bez roku w „" + Tk(t) + "”";
  return {};
}

std::optional<Liczba> kwota(QString t) {
  t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
  return Liczba::parsuj(Tk(t));
}

QString naglowekKolumny(QTableView* t, int c) {
  return t->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// What the view paints of a cell's text: the delegate's display text laid
// out in the cell as the style lays it out (cut to its first line when the
// view wraps words, elided when it does not), and where it stands.
struct Malowany {
  QString tekst;  // what shows
  QRect pudlo;    // where, in the viewport
};

QString tekstDelegata(QTableView* t, const QModelIndex& i) {
  auto* d = t->itemDelegateForIndex(i);
  // QStyledItemDelegate turns the value into its display text; a plain
  // QAbstractItemDelegate draws none of its own.
  if (auto* s = qobject_cast<QStyledItemDelegate*>(d)) return s->displayText(i.data(Qt::DisplayRole), t->locale());
  return i.data(Qt::DisplayRole).toString();
}

Malowany maluj(QTableView* t, const QModelIndex& i, const QString& tekst) {
  QStyleOptionViewItem o;
  o.initFrom(t->viewport());
  o.rect = t->visualRect(i);
  o.text = tekst;
  o.font = t->font();
  o.fontMetrics = t->fontMetrics();
  o.textElideMode = t->textElideMode();
  o.features = QStyleOptionViewItem::HasDisplay;
  if (t->wordWrap()) o.features |= QStyleOptionViewItem::WrapText;
  const QVariant w = i.data(Qt::TextAlignmentRole);
  o.displayAlignment = w.isValid() ? Qt::Alignment(w.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
  if (!i.data(Qt::DecorationRole).isNull()) o.features |= QStyleOptionViewItem::HasDecoration;
  const int margines = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
  const QRect r = t->style()->subElementRect(QStyle::SE_ItemViewItemText, &o, t).adjusted(margines, 0, -margines, 0);
  const QFontMetrics& fm = o.fontMetrics;
  Malowany m;
  if (fm.horizontalAdvance(tekst) <= r.width()) {
    m.tekst = tekst;
  } else if (t->wordWrap()) {
    QTextLayout l(tekst, o.font);
    QTextOption op;
    op.setWrapMode(QTextOption::WordWrap);
    l.setTextOption(op);
    l.beginLayout();
    QTextLine linia = l.createLine();
    linia.setLineWidth(r.width());
    const bool druga = l.createLine().isValid();
    l.endLayout();
    m.tekst = tekst.mid(linia.textStart(), linia.textLength()).trimmed();
    // A second line that the row's height has no room for is not seen.
    if (druga && 2 * fm.lineSpacing() <= r.height()) m.tekst = tekst;
  } else {
    m.tekst = fm.elidedText(tekst, o.textElideMode, r.width());
  }
  m.pudlo = QStyle::alignedRect(t->layoutDirection(), o.displayAlignment, QSize(fm.horizontalAdvance(m.tekst), fm.height()), r);
  return m;
}

// The text of a cell as a screen reader gets it.
QString dostepny(QTableView* t, int w, int k) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
  if (!a || !a->tableInterface()) return QStringLiteral("(brak interfejsu tabeli)");
  QAccessibleInterface* c = a->tableInterface()->cellAt(w, k);
  return c ? c->text(QAccessible::Name) : QStringLiteral("(brak komórki)");
}

// Scrolls the table sideways, as a user drags its bar, until column c is
// in view (its left part, when it is wider than the view).
void pokazKolumne(QTableView* t, int c) {
  const int x = t->horizontalHeader()->sectionPosition(c), w = t->columnWidth(c), v = t->viewport()->width();
  QScrollBar* s = t->horizontalScrollBar();
  int wartosc = s->value();
  if (x < wartosc || w > v) wartosc = x;
  else if (x + w > wartosc + v) wartosc = x + w - v;
  s->setValue(wartosc);
}

class Sprawdzenie {
 public:
  Sprawdzenie(WidokQt& widok, Okno& okno, std::vector<std::string>& bledy) : widok_(widok), bledy_(bledy) {
    nazwa_ = "„" + okno.title() + "”: ";
  }
  void przegladarka(PrzegladarkaBazowa& p) {
    QWidget* w = widok_.qt(p);
    auto* glowna = qobject_cast<QTableView*>(widok_.wejscie(p));
    if (!w || !glowna) return;
    opis_ = OpisKontrolki(p);
    auto* zamrozona = w->findChild<QTableView*>(QStringLiteral("zamrozone"));
    if (zamrozona && zamrozona->isVisible()) tabela(zamrozona, false);
    tabela(glowna, true);
    stopka(w, zamrozona && zamrozona->isVisible() ? zamrozona : nullptr, glowna);
  }

 private:
  void blad(const std::string& t) { bledy_.push_back(nazwa_ + opis_ + ": " + t); }

  // Each column seen (the main table scrolled to it, as a user scrolls),
  // its heading and the cells of the rows in view.
  void tabela(QTableView* t, bool przewijana) {
    QAbstractItemModel* m = t->model();
    const int przed = t->horizontalScrollBar()->value();
    const int gora = std::max(0, t->rowAt(0));
    for (int c = 0; c < m->columnCount(); ++c) {
      if (t->isColumnHidden(c)) continue;
      if (przewijana) pokazKolumne(t, c);
      naglowek(t, c);
      bool liczby = false;  // figures in it (a column naming its rows may go without a heading)
      for (int r = gora; r < m->rowCount(); ++r) {
        const QRect kom = t->visualRect(m->index(r, c));
        if (kom.top() > t->viewport()->height() || kom.bottom() >= t->viewport()->height()) break;
        if (komorka(t, m->index(r, c)) && liczbowy(m->index(r, c).data().toString())) liczby = true;
      }
      if (liczby && naglowekKolumny(t, c).trimmed().isEmpty()) blad("kolumna " + std::to_string(c + 1) + " ma liczby i nie ma nagłówka");
    }
    t->horizontalScrollBar()->setValue(przed);
  }

  void naglowek(QTableView* t, int c) {
    QHeaderView* h = t->horizontalHeader();
    const QString tekst = t->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    if (tekst.isEmpty()) return;
    if (std::string f = bladFormy(tekst); !f.empty()) blad("nagłówek: " + f);
    const QRect sekcja(h->sectionViewportPosition(c), 0, h->sectionSize(c), h->height());
    const QRect widac = sekcja & h->viewport()->rect();
    // In the font the style paints it in: bold when the header highlights the marked row's sections.
    QFont czcionka = h->font();
    if (h->highlightSections()) czcionka.setBold(true);
    const QFontMetrics fm(czcionka);
    const int margines = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    const QStringList linie = tekst.split(QLatin1Char('\n'));
    int szer = 0;
    for (const QString& l : linie) szer = std::max(szer, fm.horizontalAdvance(l));
    if (szer + 2 * margines > widac.width())
      blad("nagłówek „" + Tk(naglowekKolumny(t, c)) + "” potrzebuje " + std::to_string(szer + 2 * margines) + ", widać " +
           std::to_string(widac.width()));
    if (static_cast<int>(linie.size()) * fm.lineSpacing() > h->height())
      blad("nagłówek „" + Tk(naglowekKolumny(t, c)) + "” ma " + std::to_string(linie.size()) + " linie, a wysokość " +
           std::to_string(h->height()));
    // A screen reader is told the heading by its text, where it stands now
    // (scrolled sideways too), also over a list without rows.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(t);
    QAccessibleInterface* n = a ? a->child(c + 1) : nullptr;
    const std::string gdzie = "nagłówek „" + Tk(naglowekKolumny(t, c)) + "” w dostępności: ";
    if (!n || n->role() != QAccessible::ColumnHeader) {
      blad(gdzie + "brak");
      return;
    }
    if (n->text(QAccessible::Name) != naglowekKolumny(t, c).simplified())
      blad(gdzie + "nazwa „" + Tk(n->text(QAccessible::Name)) + "”");
    const QRect ekran(h->viewport()->mapToGlobal(widac.topLeft()), widac.size());
    if (n->rect() != ekran)
      blad(gdzie + "w " + std::to_string(n->rect().x()) + "–" + std::to_string(n->rect().right()) + ", a widać go w " +
           std::to_string(ekran.x()) + "–" + std::to_string(ekran.right()));
  }

  // True when the cell holds a text.
  bool komorka(QTableView* t, const QModelIndex& i) {
    const QString tekst = tekstDelegata(t, i);
    const QString model = i.data(Qt::DisplayRole).toString();
    if (model.isEmpty()) return false;
    const std::string gdzie = "wiersz " + std::to_string(i.row() + 1) + ", „" + Tk(naglowekKolumny(t, i.column())) + "”: ";
    if (tekst != model) blad(gdzie + "delegat pokazuje „" + Tk(tekst) + "” zamiast „" + Tk(model) + "”");
    if (std::string f = bladFormy(model); !f.empty()) blad(gdzie + f);
    const Malowany m = maluj(t, i, tekst);
    const QRect widac = t->visualRect(i) & t->viewport()->rect();
    const bool caly = m.tekst == tekst;
    const bool poczatek = !caly && m.tekst.size() > 1 && m.tekst.endsWith(QChar(0x2026)) && tekst.startsWith(m.tekst.chopped(1));
    if (liczbowy(tekst)) {
      if (!caly)
        blad(gdzie + "widać „" + Tk(m.tekst) + "” z „" + Tk(tekst) + "” (kolumna " + std::to_string(t->columnWidth(i.column())) + " px)");
      else if (m.pudlo.left() < widac.left() || m.pudlo.right() > widac.right())
        blad(gdzie + "„" + Tk(tekst) + "” rysowane poza widoczną częścią komórki (" + std::to_string(m.pudlo.left()) + "–" +
             std::to_string(m.pudlo.right()) + " przy widocznych " + std::to_string(widac.left()) + "–" + std::to_string(widac.right()) + ")");
    } else {
      if (!caly && !poczatek) blad(gdzie + "widać „" + Tk(m.tekst) + "” z „" + Tk(tekst) + "”");
      else if (m.pudlo.left() < widac.left() || m.pudlo.left() >= widac.right())
        blad(gdzie + "początek „" + Tk(tekst) + "” poza widoczną częścią komórki");
    }
    if (const QString d = dostepny(t, i.row(), i.column()); d != model)
      blad(gdzie + "dostępność podaje „" + Tk(d) + "” zamiast „" + Tk(model) + "”");
    return true;
  }


  // The totals under the columns: each whole, in its column, the sum of its rows.
  void stopka(QWidget* w, QTableView* zamrozona, QTableView* glowna) {
    QWidget* s = w->findChild<QWidget*>(QStringLiteral("sumy"));
    if (!s || !s->isVisible()) return;
    QAbstractItemModel* m = glowna->model();
    // "Razem" stands whole, and clear of every total it shares the row with.
    // A label's text where the label paints it, as much of it as its part of the row shows, in the row's terms.
    auto napis = [s](QLabel* l) {
      const QRect r = l->contentsRect();
      const int szer = l->fontMetrics().horizontalAdvance(l->text());
      QRect t(l->alignment() & Qt::AlignRight ? r.right() + 1 - szer : r.left(), r.top(), szer, r.height());
      t &= l->rect() & QRect(-l->pos(), l->parentWidget()->size());
      return QRect(l->mapTo(s, t.topLeft()), t.size());
    };
    std::set<std::string> zgloszone;
    // Whole as the list opens; clear of the totals however it is scrolled.
    auto razem = [&](bool caly) {
      for (auto* l : s->findChildren<QLabel*>()) {
        if (l->isHidden() || l->text() != QStringLiteral("Razem")) continue;
        const QRect widac = QRect(l->pos(), l->size()) & l->parentWidget()->rect();
        const int potrzeba = l->fontMetrics().horizontalAdvance(l->text()) + l->contentsMargins().left() + l->contentsMargins().right();
        std::vector<std::string> b;
        if (caly && potrzeba > widac.width()) b.push_back("„Razem” pod listą potrzebuje " + std::to_string(potrzeba) + ", widać " + std::to_string(widac.width()));
        for (auto* suma : s->findChildren<QLabel*>())
          if (suma != l && !suma->isHidden() && !suma->text().isEmpty() && napis(l).intersects(napis(suma)))
            b.push_back("„Razem” pod listą zachodzi na sumę „" + Tk(suma->text()) + "”");
        for (auto& x : b)
          if (zgloszone.insert(x).second) blad(x);
      }
    };
    razem(true);
    for (QTableView* t : {zamrozona, glowna}) {
      if (!t) continue;
      const int przed = t->horizontalScrollBar()->value();
      for (int c = 0; c < m->columnCount(); ++c) {
        if (t->isColumnHidden(c)) continue;
        if (t == glowna) {
          pokazKolumne(t, c);
          razem(false);
        }
        QLabel* suma = nullptr;
        for (auto* l : s->findChildren<QLabel*>()) {
          if (l->isHidden() || l->text().isEmpty() || l->text() == QStringLiteral("Razem")) continue;
          const int x = l->parentWidget()->mapTo(w, QPoint(0, 0)).x() - t->viewport()->mapTo(w, QPoint(0, 0)).x();
          if (x != 0 || t->columnAt(l->x() + 1) != c) continue;
          suma = l;
        }
        if (!suma) continue;
        const std::string gdzie = "suma „" + Tk(naglowekKolumny(t, c)) + "”: ";
        const QRect widac = QRect(suma->pos(), suma->size()) & suma->parentWidget()->rect();
        const int potrzeba = suma->fontMetrics().horizontalAdvance(suma->text()) + suma->contentsMargins().left() + suma->contentsMargins().right();
        if (potrzeba > widac.width()) blad(gdzie + "„" + Tk(suma->text()) + "” potrzebuje " + std::to_string(potrzeba) + ", widać " + std::to_string(widac.width()));
        if (std::string f = bladFormy(suma->text()); !f.empty()) blad(gdzie + f);
        Liczba razem;
        bool liczby = true;
        for (int r = 0; r < m->rowCount() && liczby; ++r) {
          const QString k = m->index(r, c).data().toString();
          if (k.isEmpty()) continue;
          if (auto l = kwota(k)) razem = razem + *l;
          else liczby = false;
        }
        auto wSumie = kwota(suma->text());
        if (!liczby) blad(gdzie + "kolumna ma wartości, które nie są kwotami");
        else if (!wSumie) blad(gdzie + "„" + Tk(suma->text()) + "” nie jest kwotą");
        else if (!(*wSumie == razem)) blad(gdzie + "„" + Tk(suma->text()) + "”, a wiersze dają " + razem.format(2, true));
      }
      t->horizontalScrollBar()->setValue(przed);
    }
  }

  WidokQt& widok_;
  std::vector<std::string>& bledy_;
  std::string nazwa_, opis_;
};
}  // namespace

namespace {
bool sterujacy(const QString& t) {
  for (QChar c : t)
    if (c.unicode() < 32 && c != QLatin1Char('\n')) return true;
  return false;
}

// The texts of a widget outside the lists: figures in the Polish form, no
// empty date or month drawn as its dots, no control character; a field too
// narrow for its text shows a figure whole and another text from its start.
void tekstyKontrolki(WidokQt& widok, Kontrolka& k, const std::function<void(const std::string&)>& blad) {
  QWidget* w = widok.qt(k);
  // A caption may be a separator ("/"); a field's dots are an empty value drawn.
  auto forma = [&](const QString& t, bool pole) {
    if (t.isEmpty()) return;
    if (std::string f = bladFormy(t); !f.empty() && f.find("odstępu tysięcy") == std::string::npos && (pole || f.find("pusta") != 0))
      blad(f);
    if (sterujacy(t)) blad("znak sterujący w „" + Tk(t) + "”");
  };
  if (auto* e = qobject_cast<QLineEdit*>(widok.wejscie(k))) {
    const QString t = e->text();
    forma(t, true);
    if (t.isEmpty() || e->echoMode() != QLineEdit::Normal) return;
    const int miejsce = e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4 - e->textMargins().left() -
                        e->textMargins().right();
    if (e->fontMetrics().horizontalAdvance(t) <= miejsce) return;
    if (liczbowy(t)) blad("„" + Tk(t) + "” nie mieści się w polu (" + std::to_string(miejsce) + " px)");
    else if (!e->hasFocus() && e->cursorPosition() != 0) blad("„" + Tk(t) + "” pokazane od środka, nie od początku");
    return;
  }
  if (auto* l = qobject_cast<QLabel*>(w)) forma(l->text(), false);
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) forma(b->text(), false);
  else if (auto* g = qobject_cast<QGroupBox*>(w)) forma(g->title(), false);
  else if (auto* c = qobject_cast<QComboBox*>(w)) forma(c->currentText(), true);
  if (auto* tb = w ? w->findChild<QTabBar*>(QStringLiteral("zakladki"), Qt::FindDirectChildrenOnly) : nullptr)
    for (int i = 0; i < tb->count(); ++i) forma(tb->tabText(i).remove(QLatin1Char('&')), false);
}
}  // namespace

namespace {
// Qt's warnings while the lists are read (a screen reader's questions that
// the table cannot answer).
std::vector<std::string>* g_ostrzezenia = nullptr;
QtMessageHandler g_poprzedni = nullptr;
void zapiszOstrzezenie(QtMsgType typ, const QMessageLogContext& k, const QString& t) {
  if (g_ostrzezenia && typ == QtWarningMsg && t.contains(QStringLiteral("QAccessible"))) g_ostrzezenia->push_back(t.toStdString());
  if (g_poprzedni) g_poprzedni(typ, k, t);
}
struct Ostrzezenia {
  std::vector<std::string> lista;
  Ostrzezenia() {
    g_ostrzezenia = &lista;
    g_poprzedni = qInstallMessageHandler(zapiszOstrzezenie);
  }
  ~Ostrzezenia() {
    qInstallMessageHandler(g_poprzedni);
    g_ostrzezenia = nullptr;
  }
};
}  // namespace

std::vector<std::string> BledyKomorek(WidokQt& widok, Okno& okno) {
  std::vector<std::string> bledy;
  Ostrzezenia ostrzezenia;
  Sprawdzenie s(widok, okno, bledy);
  const std::string nazwa = "„" + okno.title() + "”: ";
  if (QWidget* q = widok.qt(okno); q && sterujacy(q->windowTitle())) bledy.push_back(nazwa + "znak sterujący w tytule okna");
  std::function<void(Kontrolka&)> idz = [&](Kontrolka& k) {
    if (k.status() != 1 || !k.isVisible()) return;
    if (auto* p = dynamic_cast<PrzegladarkaBazowa*>(&k)) {
      if (QWidget* q = widok.qt(*p); q && q->isVisible()) s.przegladarka(*p);
      return;
    }
    if (QWidget* q = widok.qt(k); q && q->isVisible() && &k != &okno && !dynamic_cast<MenuPodreczne*>(&k))
      tekstyKontrolki(widok, k, [&](const std::string& t) { bledy.push_back(nazwa + OpisKontrolki(k) + ": " + t); });
    for (auto& d : k.childList()) idz(*d);
  };
  idz(okno);
  for (const auto& t : ostrzezenia.lista) bledy.push_back(nazwa + "ostrzeżenie dostępności: " + t);
  return bledy;
}

QString NamalowanaKomorka(QTableView* t, const QModelIndex& i) {
  const QRect widac = t->visualRect(i) & t->viewport()->rect();
  if (widac.isEmpty()) return {};
  const Malowany m = maluj(t, i, tekstDelegata(t, i));
  const QFontMetrics fm = t->fontMetrics();
  QString cale;
  int x = m.pudlo.left();
  for (QChar z : m.tekst) {
    const int a = fm.horizontalAdvance(z);
    if (x >= widac.left() && x + a <= widac.right() + 1) cale += z;
    x += a;
  }
  return cale;
}
