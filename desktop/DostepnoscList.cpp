/*
 * Tells screen readers about the program's lists, radio buttons and drop-downs in place of Qt's
 * built-in interfaces. The functions at the end mark a widget with a property and install the
 * factory; when Qt next asks for that widget's interface, the factory sees the mark and builds the
 * matching class. A table's interface makes its headings and cells on demand, keeps their ids by
 * child number, and deletes them when the model changes or it is itself destroyed. Headings and
 * cells hold just the table and a position, and read text, place and state afresh at each
 * question.
 */
#include "DostepnoscList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

// Qt's own interface for a table reports a heading where it stood before
// the list was scrolled sideways, so a screen reader reads out the wrong
// heading; this one places each heading and cell where the view shows it.
// Its children are laid out as Qt's are (the corner, then each row with its
// number first; the headings' row first of all), since the view numbers the
// cell it reports the focus on that way.

namespace {
// A widget without this property gives an invalid value, which reads as false, so the factory
// leaves it alone.
const char* const kZnacznik = "dostepnoscListy";

QString bezPodzialu(QString t) { return t.replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified(); }

// A heading or a cell: a leaf of the list's tree, its parent the list itself.
class ElementListy : public QAccessibleInterface {
 public:
  explicit ElementListy(QTableView* t) : t_(t) {}
  // There is no QObject behind a heading or a cell, so Qt cannot tie its life to one: the table's
  // interface registers it and deletes it.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(t_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  // Becomes null when the table is destroyed, as an element may still be asked about then; hence
  // the checks of t_ in the derived classes.
  QPointer<QTableView> t_;
};

// A heading of the list: a column's (poziomo) or a row's number.
class Naglowek : public ElementListy {
 public:
  Naglowek(QTableView* t, Qt::Orientation o, int n) : ElementListy(t), o_(o), n_(n) {}
  bool isValid() const override {
    // The model may have shrunk since the heading was made, so its number is checked again at each
    // question.
    if (!t_ || !t_->model()) return false;
    return o_ == Qt::Horizontal ? n_ < t_->model()->columnCount() : n_ < t_->model()->rowCount();
  }
  QString text(QAccessible::Text t) const override {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Description)) return {};
    QString w = t_->model()->headerData(n_, o_, Qt::AccessibleTextRole).toString();
    if (w.isEmpty()) w = t_->model()->headerData(n_, o_, Qt::DisplayRole).toString();
    return bezPodzialu(w);
  }
  QRect rect() const override {
    QHeaderView* h = naglowek();
    // An empty rectangle means "not on screen"; state() turns it into the invisible flag.
    if (!h || !h->isVisible() || h->isSectionHidden(n_)) return {};
    // Where the section stands in the header now, scrolled or not.
    const int p = h->sectionViewportPosition(n_);
    const QRect r = o_ == Qt::Horizontal ? QRect(p, 0, h->sectionSize(n_), h->height()) : QRect(0, p, h->width(), h->sectionSize(n_));
    // Only the visible part counts: a column 100 wide that stands at -30 after a scroll sideways
    // is reported from 0 with a width of 70.
    const QRect widac = r & h->viewport()->rect();
    if (widac.isEmpty()) return {};
    return QRect(h->viewport()->mapToGlobal(widac.topLeft()), widac.size());
  }
  QAccessible::Role role() const override { return o_ == Qt::Horizontal ? QAccessible::ColumnHeader : QAccessible::RowHeader; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (rect().isEmpty()) s.invisible = true;
    return s;
  }

 private:
  QHeaderView* naglowek() const { return !t_ ? nullptr : o_ == Qt::Horizontal ? t_->horizontalHeader() : t_->verticalHeader(); }
  Qt::Orientation o_;
  int n_;
};

class Tabela;

// One cell, known by its row and column in the model and not by a persistent index: after a sort
// the same object answers for whatever stands at that place now, until the table deletes it.
class Komorka : public ElementListy, public QAccessibleTableCellInterface {
 public:
  Komorka(QTableView* t, int w, int k) : ElementListy(t), w_(w), k_(k) {}
  bool isValid() const override { return t_ && t_->model() && w_ < t_->model()->rowCount() && k_ < t_->model()->columnCount(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const QModelIndex i = t_->model()->index(w_, k_);
    if (t == QAccessible::Name) {
      // A picture in a cell (an attachment's) is named by the model; a text is itself.
      QString w = i.data(Qt::AccessibleTextRole).toString();
      return w.isEmpty() ? i.data(Qt::DisplayRole).toString() : w;
    }
    if (t == QAccessible::Description) return i.data(Qt::AccessibleDescriptionRole).toString();
    return {};
  }
  QRect rect() const override {
    if (!isValid() || t_->isColumnHidden(k_)) return {};
    // visualRect already allows for scrolling and answers in the viewport's coordinates; a cell
    // wholly outside the viewport ends up empty, thus invisible.
    const QRect r = t_->visualRect(t_->model()->index(w_, k_)) & t_->viewport()->rect();
    if (r.isEmpty()) return {};
    return QRect(t_->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.selectable = true;
    s.focusable = true;
    if (rect().isEmpty()) s.invisible = true;
    if (isSelected()) s.selected = true;
    // Only the table's current cell can have the focus, and only while the table widget has it.
    if (isValid() && t_->currentIndex() == t_->model()->index(w_, k_)) s.focused = t_->hasFocus();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    // The caller gets a void pointer, so the cast to the exact base matters: with two base
    // classes, the table-cell part does not lie where the object starts.
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }
  bool isSelected() const override {
    return isValid() && t_->selectionModel() && t_->selectionModel()->isSelected(t_->model()->index(w_, k_));
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return k_; }
  int rowIndex() const override { return w_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  int w_, k_;
};

// Owns the headings and cells of one marked table and turns rows and columns into child numbers
// and back.
class Tabela : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit Tabela(QTableView* t) : QAccessibleWidget(t, QAccessible::Table) {}
  // The children live in Qt's registry, so they would outlive this interface if they were not
  // deleted here.
  ~Tabela() override { zapomnij(); }
  QTableView* tabela() const { return static_cast<QTableView*>(widget()); }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // The children as Qt numbers them: (rows + 1) × (columns + 1).
  int childCount() const override { return tabela()->model() ? (rowCount() + 1) * (columnCount() + 1) : 0; }
  QAccessibleInterface* child(int i) const override {
    // One more than the model's columns, for the row's number. With 3 columns a row takes 4
    // children, so child 6 gives w = 1, k = 2: the cell in model row 0, column 1. Child 2 is the
    // heading of column 1, child 4 the number of row 0.
    const int kolumn = columnCount() + 1;
    if (i < 0 || i >= childCount()) return nullptr;
    const int w = i / kolumn, k = i % kolumn;
    if (w == 0 && k == 0) return nullptr;  // the corner
    return interfejs(i, [&]() -> QAccessibleInterface* {
      if (w == 0) return new Naglowek(tabela(), Qt::Horizontal, k - 1);
      if (k == 0) return new Naglowek(tabela(), Qt::Vertical, w - 1);
      return new Komorka(tabela(), w - 1, k - 1);
    });
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    // Searches only the children already handed out, by their kept ids; one that is not among them
    // gives -1.
    for (auto it = dzieci_.cbegin(); it != dzieci_.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == c) return it.key();
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QTableView* t = tabela();
    const QPoint p = t->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex i = t->indexAt(p);
    // The rectangle test keeps out points beyond the viewport's edge, where a partly scrolled cell
    // would still match although a header covers it.
    if (i.isValid() && t->viewport()->rect().contains(p)) return cellAt(i.row(), i.column());
    QHeaderView* h = t->horizontalHeader();
    const QPoint ph = h->viewport()->mapFromGlobal(QPoint(x, y));
    if (h->isVisible() && h->viewport()->rect().contains(ph)) {
      // Allows for the header's scrolling and for moved columns, and is negative past the last
      // section. Column k's heading is child k + 1, after the corner.
      const int k = h->logicalIndexAt(ph.x());
      if (k >= 0) return child(k + 1);
    }
    return nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int w, int k) const override {
    if (w < 0 || k < 0 || w >= rowCount() || k >= columnCount()) return nullptr;
    // The reverse of child(): with 3 columns, cell (0, 1) is 1 × 4 + 1 + 1 = 6.
    return child((w + 1) * (columnCount() + 1) + k + 1);
  }
  QAccessibleInterface* naglowekKolumny(int k) const { return k < 0 || k >= columnCount() ? nullptr : child(k + 1); }
  QAccessibleInterface* naglowekWiersza(int w) const { return w < 0 || w >= rowCount() ? nullptr : child((w + 1) * (columnCount() + 1)); }
  int selectedCellCount() const override { return static_cast<int>(zaznaczone().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> w;
    for (const QModelIndex& i : zaznaczone())
      if (auto* c = cellAt(i.row(), i.column())) w << c;
    return w;
  }
  QString columnDescription(int k) const override {
    auto* h = naglowekKolumny(k);
    return h ? h->text(QAccessible::Name) : QString();
  }
  QString rowDescription(int w) const override {
    auto* h = naglowekWiersza(w);
    return h ? h->text(QAccessible::Name) : QString();
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return tabela()->model() ? tabela()->model()->columnCount() : 0; }
  int rowCount() const override { return tabela()->model() ? tabela()->model()->rowCount() : 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> w;
    // selectedRows() counts a row only when the whole of it is selected; single chosen cells show
    // in selectedCells() alone.
    if (auto* s = tabela()->selectionModel())
      for (const QModelIndex& i : s->selectedRows()) w << i.row();
    return w;
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int w) const override { return selectedRows().contains(w); }
  // The rows are chosen with the keys, as the program's lists are.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Rows come and go: the cells are made anew when asked for.
  void modelChange(QAccessibleTableModelChangeEvent*) override { zapomnij(); }

 private:
  template <class F>
  QAccessibleInterface* interfejs(int i, F nowy) const {
    // Qt's registry is asked by id each time, as the interface may have been deleted elsewhere; a
    // new one is then made and its id replaces the old.
    if (auto it = dzieci_.constFind(i); it != dzieci_.cend())
      if (QAccessibleInterface* a = QAccessible::accessibleInterface(it.value())) return a;
    QAccessibleInterface* a = nowy();
    dzieci_.insert(i, QAccessible::registerAccessibleInterface(a));
    return a;
  }
  QModelIndexList zaznaczone() const {
    auto* s = tabela()->selectionModel();
    return s ? s->selectedIndexes() : QModelIndexList();
  }
  void zapomnij() {
    // Deletes the interfaces themselves, so pointers given out earlier must not be used after
    // this. Keeping them would mix up cells: when a fourth column joins three, child 6 changes
    // from cell (0, 1) to cell (0, 0).
    for (QAccessible::Id id : std::as_const(dzieci_)) QAccessible::deleteAccessibleInterface(id);
    dzieci_.clear();
  }
  // Mutable because child() is const yet fills it on first use.
  mutable QHash<int, QAccessible::Id> dzieci_;
};

QList<QAccessibleInterface*> Komorka::columnHeaderCells() const {
  // Taken from the table's own children, so it is the same object child() gives. If the table's
  // interface is of another class the cast fails and the list is empty.
  auto* t = t_ ? dynamic_cast<Tabela*>(QAccessible::queryAccessibleInterface(t_)) : nullptr;
  QAccessibleInterface* h = t ? t->naglowekKolumny(k_) : nullptr;
  return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> Komorka::rowHeaderCells() const {
  auto* t = t_ ? dynamic_cast<Tabela*>(QAccessible::queryAccessibleInterface(t_)) : nullptr;
  QAccessibleInterface* h = t ? t->naglowekWiersza(w_) : nullptr;
  return h ? QList<QAccessibleInterface*>{h} : QList<QAccessibleInterface*>{};
}

// Qt tells a radio button that is not auto-exclusive as a check box; the
// program's sets are kept exclusive by their pages.
class Przelacznik : public QAccessibleWidget {
 public:
  explicit Przelacznik(QRadioButton* r) : QAccessibleWidget(r, QAccessible::RadioButton) {}
  QRadioButton* przycisk() const { return static_cast<QRadioButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    QString w = QAccessibleWidget::text(t);
    // Without a name from Qt the button's label serves, less the ampersand that marks its shortcut
    // letter: "&Tak" is read as "Tak".
    if (t == QAccessible::Name && w.isEmpty()) w = przycisk()->text().remove(QLatin1Char('&'));
    return w;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = przycisk()->isChecked();
    return s;
  }
  QStringList actionNames() const override { return {QAccessibleActionInterface::toggleAction()}; }
  void doAction(const QString& nazwa) override {
    // click() sends the same signals as the user's own click, so code listening to the button
    // learns of the change.
    if (nazwa == QAccessibleActionInterface::toggleAction() || nazwa == QAccessibleActionInterface::pressAction()) przycisk()->click();
  }
};

// Qt on Linux names a drop-down by the item it shows, leaving its caption to
// a label's relation the program's forms do not make: told by its caption,
// the item it shows is its value.
class Rozwijana : public QAccessibleWidget {
 public:
  explicit Rozwijana(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}
  QComboBox* lista() const { return static_cast<QComboBox*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return lista()->currentText();
    QString w = QAccessibleWidget::text(t);
    // With no caption to go by, the item shown becomes the name too, so that the drop-down is not
    // left nameless.
    if (t == QAccessible::Name && w.isEmpty()) w = lista()->currentText();
    return w;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = lista()->view() && lista()->view()->isVisible();
    s.editable = lista()->isEditable();
    return s;
  }
  QStringList actionNames() const override { return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()}; }
  void doAction(const QString& nazwa) override {
    if (nazwa == QAccessibleActionInterface::showMenuAction() || nazwa == QAccessibleActionInterface::pressAction()) lista()->showPopup();
  }
};

QAccessibleInterface* fabryka(const QString&, QObject* o) {
  // Type and mark must both match; a null answer leaves the widget to Qt's other factories and its
  // own interfaces.
  if (auto* t = qobject_cast<QTableView*>(o); t && t->property(kZnacznik).toBool()) return new Tabela(t);
  if (auto* r = qobject_cast<QRadioButton*>(o); r && r->property(kZnacznik).toBool()) return new Przelacznik(r);
  if (auto* c = qobject_cast<QComboBox*>(o); c && c->property(kZnacznik).toBool()) return new Rozwijana(c);
  return nullptr;
}

void zainstalujFabryke() {
  // The static's initialiser runs once, so the factory is installed with the first marked widget
  // and later marks skip it.
  static const bool zainstalowana = [] {
    QAccessible::installFactory(fabryka);
    return true;
  }();
  (void)zainstalowana;
}

// Marks the widget; an interface asked for before the mark (Qt's own) is
// let go, so that the next question reaches the factory.
template <class Nasz>
void oznacz(QWidget* w) {
  zainstalujFabryke();
  w->setProperty(kZnacznik, true);
  // The factory and the mark must be in place before this question, since it creates an interface
  // if there is none yet. One of class Nasz is kept, so marking a widget twice changes nothing;
  // Nasz must be the class the factory builds for this widget, or the right interface would be
  // deleted.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  if (a && !dynamic_cast<Nasz*>(a)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(a));
}
}  // namespace

// The widget must not be null here or in the two functions below: its property is set without a
// check.
void UdostepnijTabele(QTableView* t) { oznacz<Tabela>(t); }

void UdostepnijPrzelacznik(QRadioButton* r) { oznacz<Przelacznik>(r); }

void UdostepnijRozwijana(QComboBox* c) { oznacz<Rozwijana>(c); }
