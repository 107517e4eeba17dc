#include "DialogiQt.h"

#include "WidokQt.h"

#include "platform/runtime/BledySystemu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QMimeDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
// The system writes a message's line breaks as "\r\n" (or a lone "\r"); on
// screen and to the accessibility tools they are plain breaks.
QString tekstKomunikatu(const std::string& tekst) {
  QString t = QString::fromStdString(tekst);
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

QString tytulDomyslny(Dialogi::Rodzaj r, const std::string& tytul) {
  if (!tytul.empty()) return QString::fromStdString(tytul);
  switch (r) {
    case Dialogi::Rodzaj::Niepowodzenie: return QStringLiteral("Błąd");
    case Dialogi::Rodzaj::BladKrytyczny: return QStringLiteral("Błąd krytyczny");
    case Dialogi::Rodzaj::Powiadomienie:
    case Dialogi::Rodzaj::PowiadomienieZUkryciem: return QStringLiteral("Informacja");
    default: return QStringLiteral("Pytanie");
  }
}

// Qt's file model tells a file's type, and picks its icon, by reading its
// first bytes; and a process loses every POSIX lock it holds on a file when
// it closes any descriptor of it. A dialog showing the company's folder would
// so cost the open database its locks (its log then deleted under it by the
// next workstation to close): types and icons here come from the name alone.
class IkonyPoNazwie : public QFileIconProvider {
 public:
  QIcon icon(IconType t) const override { return QFileIconProvider::icon(t); }
  QIcon icon(const QFileInfo& i) const override {
    if (!i.isFile()) return QFileIconProvider::icon(i.isDir() ? Folder : File);
    const QIcon z = QIcon::fromTheme(typ(i).iconName());
    return z.isNull() ? QFileIconProvider::icon(File) : z;
  }
  QString type(const QFileInfo& i) const override {
    if (!i.isFile()) return QFileIconProvider::type(i);
    const QMimeType t = typ(i);
    return t.comment().isEmpty() ? t.name() : t.comment();
  }

 private:
  QMimeType typ(const QFileInfo& i) const { return baza_.mimeTypeForFile(i.fileName(), QMimeDatabase::MatchExtension); }
  QMimeDatabase baza_;
};

// A file's size and date in the dialog's columns as a Polish program writes
// them ("5 bajtów", "2,93 KiB", "17.12.2026 09:30"): Qt's file model takes
// them from the system's locale, whatever the program's language.
class PlikiPoPolsku : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& i, int rola) const override {
    auto* pliki = qobject_cast<QFileSystemModel*>(sourceModel());
    if (rola != Qt::DisplayRole || !pliki || (i.column() != 1 && i.column() != 3)) return QIdentityProxyModel::data(i, rola);
    const QFileInfo f = pliki->fileInfo(mapToSource(i));
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    if (i.column() == 3) return pl.toString(f.lastModified(), QLocale::ShortFormat);
    if (!f.isFile()) return QString();
    const qint64 n = f.size();
    if (n >= 1024) return pl.formattedDataSize(n);
    const qint64 j = n % 10, d = n % 100;
    return QString::number(n) + (n == 1 ? QStringLiteral(" bajt") : j >= 2 && j <= 4 && (d < 12 || d > 14) ? QStringLiteral(" bajty") : QStringLiteral(" bajtów"));
  }
};

// Qt's own file dialog (not the desktop's), so it looks and behaves the same
// everywhere, given the provider above before it first shows a folder (the
// model asks for types only while events are processed), in Polish.
void przygotuj(QFileDialog& d, QFileDialog::Options opcje = {}) {
  static IkonyPoNazwie* ikony = new IkonyPoNazwie;  // shared by every dialog, for the program's life
  ZaladujTlumaczeniaQt();
  d.setOptions(QFileDialog::DontUseNativeDialog | opcje);
  d.setIconProvider(ikony);
  d.setProxyModel(new PlikiPoPolsku(&d));
}

// The chosen paths; none when the dialog was cancelled. `start` is a folder,
// or a file whose folder is shown with its name proposed.
QStringList wybor(QWidget* rodzic, const QString& tytul, const QString& start, const QString& filtr, QFileDialog::FileMode tryb,
                  QFileDialog::AcceptMode akceptacja = QFileDialog::AcceptOpen, QFileDialog::Options opcje = {}) {
  QFileDialog d(rodzic, tytul, start, filtr);
  przygotuj(d, opcje);
  d.setFileMode(tryb);
  d.setAcceptMode(akceptacja);
  if (d.exec() != QDialog::Accepted) return {};
  return d.selectedFiles();
}
QString jeden(const QStringList& l) { return l.isEmpty() ? QString() : l.front(); }

// Shows the box and then gives the keys back to the window it was asked
// from, where the focus is as it was (a window manager may leave no window
// active after a dialog).
int pokaz(QMessageBox& m) { return DialogiQt::wykonaj(m); }
}  // namespace

QWidget* DialogiQt::rodzic() const {
  if (QWidget* a = QApplication::activeModalWidget()) return a;
  // The list the user works in, not the main window behind it: a question
  // parented there would bring the main window over the list.
  if (widok_)
    if (QWidget* w = widok_->oknoNaWierzchu()) return w;
  if (QWidget* a = QApplication::activeWindow()) return a;
  return rodzic_;
}

int DialogiQt::wykonaj(QDialog& d) {
  QPointer<QWidget> okno = d.parentWidget() ? d.parentWidget()->window() : nullptr;
  const int w = d.exec();
  if (okno && okno->isVisible()) {
    okno->raise();
    okno->activateWindow();
  }
  return w;
}

QWidget* DialogiQt::oknoPytajace(QWidget* inne) {
  if (auto* d = dynamic_cast<DialogiQt*>(BiezaceDialogi())) return d->rodzic();
  if (QWidget* a = QApplication::activeModalWidget()) return a;
  if (QWidget* a = QApplication::activeWindow()) return a;
  return inne;
}

Dialogi::Odpowiedz DialogiQt::pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) {
  QMessageBox m(QMessageBox::Question, tytulDomyslny(rodzaj, tytul), tekstKomunikatu(tekst), QMessageBox::NoButton, rodzic());
  // T and N answer (with Alt or alone, as a message box takes its letters); Esc the safe answer.
  QPushButton* tak = m.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
  QPushButton* nie = m.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
  QPushButton* anuluj = rodzaj == Rodzaj::PytanieZAnulowaniem ? m.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole) : nullptr;
  // A window closing with its changes ("Zapisać zmiany?"): Enter after Esc
  // by reflex neither writes what the user meant to drop nor drops what was
  // typed, it goes back to the window.
  m.setDefaultButton(anuluj ? anuluj : tak);
  m.setEscapeButton(anuluj ? anuluj : nie);
  if (rodzaj == Rodzaj::PytanieZZapamietaniem) m.setCheckBox(new QCheckBox(QStringLiteral("Zapamiętaj odpowiedź")));
  else if (rodzaj == Rodzaj::PytanieZUkryciem) m.setCheckBox(new QCheckBox(QStringLiteral("Nie pytaj więcej")));
  pokaz(m);
  return {m.clickedButton() == tak, m.checkBox() && m.checkBox()->isChecked(), anuluj && m.clickedButton() == anuluj};
}

Dialogi::Odpowiedz DialogiQt::komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) {
  auto ikona = rodzaj == Rodzaj::Niepowodzenie ? QMessageBox::Warning
               : rodzaj == Rodzaj::BladKrytyczny ? QMessageBox::Critical
                                                 : QMessageBox::Information;
  QMessageBox m(ikona, tytulDomyslny(rodzaj, tytul), tekstKomunikatu(tekst), QMessageBox::NoButton, rodzic());
  QPushButton* ok = m.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  m.setDefaultButton(ok);
  m.setEscapeButton(ok);
  if (rodzaj == Rodzaj::PowiadomienieZUkryciem) m.setCheckBox(new QCheckBox(QStringLiteral("Nie pokazuj więcej")));
  pokaz(m);
  return {true, m.checkBox() && m.checkBox()->isChecked()};
}

std::optional<bool> DialogiQt::pytanieNaCzas(const std::string& tekst, int sekundy) {
  QMessageBox m(QMessageBox::Question, QStringLiteral("Pytanie"), tekstKomunikatu(tekst), QMessageBox::NoButton, rodzic());
  // T and N answer (with Alt or alone, as a message box takes its letters); Esc the safe answer.
  QPushButton* tak = m.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
  QPushButton* nie = m.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
  m.setDefaultButton(tak);
  m.setEscapeButton(nie);
  bool uplynal = false;
  int zostalo = std::max(sekundy, 0);
  m.setInformativeText(QStringLiteral("Odpowiedź automatyczna za %1 s.").arg(zostalo));
  QTimer zegar;
  QObject::connect(&zegar, &QTimer::timeout, &m, [&] {
    if (--zostalo > 0) {
      m.setInformativeText(QStringLiteral("Odpowiedź automatyczna za %1 s.").arg(zostalo));
      return;
    }
    uplynal = true;
    m.done(0);
  });
  zegar.start(1000);
  pokaz(m);
  if (uplynal) return std::nullopt;
  return m.clickedButton() == tak;
}

std::optional<std::string> DialogiQt::wybierzPlik(const WyborPliku& w) {
  const QString tytul = QString::fromStdString(w.tytul);
  if (w.folder) {
    QString f = jeden(wybor(rodzic(), tytul, QString::fromStdString(w.katalog), QString(), QFileDialog::Directory,
                            QFileDialog::AcceptOpen, QFileDialog::ShowDirsOnly));
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
  }
  QString filtr = QString::fromStdString(w.filtr.empty() ? w.wzorzec : w.filtr);
  // The name offered, in the folder asked for when it names none of its own.
  std::filesystem::path start = w.proponowana;
  if (!w.katalog.empty() && !start.has_parent_path()) start = std::filesystem::path(w.katalog) / start;
  const QString s = QString::fromStdString(start.string());
  QString p = w.zapis ? jeden(wybor(rodzic(), tytul, s, filtr, QFileDialog::AnyFile, QFileDialog::AcceptSave))
                      : jeden(wybor(rodzic(), tytul, s, filtr, QFileDialog::ExistingFile));
  if (p.isEmpty()) return std::nullopt;
  std::error_code ec;
  potwierdzony_ = w.zapis && std::filesystem::exists(p.toStdString(), ec) ? p.toStdString() : std::string();
  return p.toStdString();
}

bool DialogiQt::zastapicPlik(const std::string& tekst, const std::string& sciezka) {
  if (!potwierdzony_.empty() && potwierdzony_ == sciezka) {
    potwierdzony_.clear();
    return true;
  }
  QMessageBox m(QMessageBox::Question, QStringLiteral("Pytanie"), tekstKomunikatu(tekst), QMessageBox::NoButton, rodzic());
  QPushButton* tak = m.addButton(QStringLiteral("&Tak"), QMessageBox::YesRole);
  QPushButton* nie = m.addButton(QStringLiteral("&Nie"), QMessageBox::NoRole);
  // Nothing is lost by Enter: the file stays unless Tak is chosen.
  m.setDefaultButton(nie);
  m.setEscapeButton(nie);
  pokaz(m);
  return m.clickedButton() == tak;
}

std::vector<std::string> DialogiQt::wybierzPliki(const WyborPliku& w) {
  QString filtr = QString::fromStdString(w.filtr.empty() ? w.wzorzec : w.filtr);
  QString start = QString::fromStdString(w.katalog.empty() ? w.proponowana : w.katalog);
  std::vector<std::string> wynik;
  for (const QString& p : wybor(rodzic(), QString::fromStdString(w.tytul), start, filtr, QFileDialog::ExistingFiles))
    wynik.push_back(p.toStdString());
  return wynik;
}

std::optional<std::filesystem::path> WybierzPlik(QWidget* rodzic, const QString& tytul, const QString& filtr) {
  QString p = jeden(wybor(rodzic, tytul, QString(), filtr, QFileDialog::ExistingFile));
  if (p.isEmpty()) return std::nullopt;
  return std::filesystem::path(p.toStdString());
}

namespace {
// The dialog's list dates its files in the system's language, which is not
// the program's when the system is set to another (or to none): the dates
// in Polish, as everything else the program shows.
class PolskieDaty : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& i, int rola) const override {
    auto* m = qobject_cast<QFileSystemModel*>(sourceModel());
    // The fourth column is the date of the last change.
    if (m && rola == Qt::DisplayRole && i.column() == 3) {
      const QDateTime t = m->lastModified(mapToSource(i));
      if (t.isValid()) return QLocale(QLocale::Polish, QLocale::Poland).toString(t, QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    return QIdentityProxyModel::data(i, rola);
  }
};

// Qt's folder dialog refuses a name that does not exist; a new company's
// folder is usually one, so it is made here (in a folder that exists).
class DialogNowegoFolderu : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  void accept() override {
    const QStringList w = selectedFiles();
    if (!w.isEmpty()) {
      std::filesystem::path p = w.front().toStdString();
      std::error_code ec;
      if (!std::filesystem::exists(p, ec) && std::filesystem::is_directory(p.parent_path(), ec)) {
        if (!std::filesystem::create_directory(p, ec)) {
          QMessageBox::warning(this, windowTitle(),
                               QStringLiteral("Nie można utworzyć folderu %1: %2.")
                                   .arg(w.front(), QString::fromStdString(OpisBleduSystemu(ec))));
          return;
        }
      }
    }
    QFileDialog::accept();
  }
};
}  // namespace

std::optional<std::filesystem::path> WybierzFolder(QWidget* rodzic, const QString& tytul, bool nowy) {
  QString p;
  if (nowy) {
    DialogNowegoFolderu d(rodzic, tytul);
    przygotuj(d, QFileDialog::ShowDirsOnly);
    d.setProxyModel(new PolskieDaty(&d));
    d.setFileMode(QFileDialog::Directory);
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Folder:"));
    if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty()) p = d.selectedFiles().front();
  } else {
    p = jeden(wybor(rodzic, tytul, QString(), QString(), QFileDialog::Directory, QFileDialog::AcceptOpen, QFileDialog::ShowDirsOnly));
  }
  if (p.isEmpty()) return std::nullopt;
  return std::filesystem::path(p.toStdString());
}

bool ZaladujTlumaczeniaQt() {
  static QTranslator* t = nullptr;
  if (t) return true;
  // What Qt's dialogs read from the locale (a file's type by name) in Polish too.
  QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
  auto* n = new QTranslator(qApp);
  if (!n->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete n;
    return false;
  }
  QApplication::installTranslator(n);
  t = n;
  return true;
}
