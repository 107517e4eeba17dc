// The desktop program keeps the company's SQLite database open for its whole
// session. A process loses every POSIX lock it holds on a file the moment it
// closes any descriptor of that file, whoever opened it; without its locks the
// next workstation to close the company takes itself for the last one and
// deletes the log this program still writes into, so its saves reach no one.
// Here each file dialog shows the company's folder and the import reads it,
// while another process opens, reads and closes the company after each step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <fstream>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/DialogiQt.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "support/InneStanowisko.h"
#include "support/Polecenie.h"

namespace fs = std::filesystem;

namespace {
ino_t inode(const fs::path& p) {
  struct stat s {};
  return ::stat(p.c_str(), &s) == 0 ? s.st_ino : 0;
}

// The working folder of a step, given back at its end.
class WFolderze {
 public:
  explicit WFolderze(const fs::path& k) : stary_(fs::current_path()) { fs::current_path(k); }
  ~WFolderze() {
    std::error_code ec;
    fs::current_path(stary_, ec);
  }

 private:
  fs::path stary_;
};

// File dialogs as the program shows them; questions and messages by script.
class DialogiPlikowQt : public Dialogi {
 public:
  explicit DialogiPlikowQt(Dialogi& reszta) : reszta_(reszta) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& ty) override { return reszta_.pytanie(r, t, ty); }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& ty) override { return reszta_.komunikat(r, t, ty); }
  std::optional<bool> pytanieNaCzas(const std::string& t, int s) override { return reszta_.pytanieNaCzas(t, s); }
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override { return qt_.wybierzPlik(w); }
  std::vector<std::string> wybierzPliki(const WyborPliku& w) override { return qt_.wybierzPliki(w); }

 private:
  Dialogi& reszta_;
  DialogiQt qt_;
};

class BlokadyBazy : public TestPulpitu {
 protected:
  void otworz(RodzajDanych rodzaj) {
    k_ = f_ / "firma";
    UtworzDaneFirmy(k_, rodzaj, 2025);
    ASSERT_TRUE(glowne().otworzFirme(k_));
  }

  // Once the file dialog has listed the folder (its files' types and icons
  // told), it is cancelled.
  void anulujPoPokazaniuFolderu(const fs::path& f) {
    Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [f] {
      auto* d = Dialog<QFileDialog>();
      auto* m = d->findChild<QFileSystemModel*>();
      ASSERT_NE(m, nullptr);
      const QString folder = QString::fromStdString(f.string());
      d->setDirectory(folder);
      // A file added to the folder has the model list it again, every
      // file's type and icon told, once this test is listening.
      bool wczytany = false;
      QObject::connect(m, &QFileSystemModel::directoryLoaded, d, [&](const QString& p) { wczytany |= p == folder; });
      static int nowych = 0;
      std::ofstream(f / ("nowy" + std::to_string(++nowych) + ".txt")) << "x";
      QElapsedTimer t;
      t.start();
      while (!wczytany && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 20);
      EXPECT_TRUE(wczytany);
      // What the view asks of every row as it paints it.
      const QModelIndex korzen = m->index(folder);
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      for (int r = 0; r < m->rowCount(korzen); ++r) {
        m->data(m->index(r, 0, korzen), Qt::DecorationRole);
        m->data(m->index(r, 2, korzen));
      }
      QApplication::processEvents();
      d->reject();
    });
  }

  // Another workstation opens the company, reads it and closes it: the log
  // is still the file this program writes into.
  void inneStanowisko(const std::string& krok) {
    auto w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "firma", "pokaz", "--katalog", k_.string()});
    ASSERT_EQ(w.kod, 0) << w.err;
    EXPECT_EQ(inode(k_ / "firma.db-wal"), wal_) << krok;
  }

  fs::path k_;
  ino_t wal_ = 0;
};

// About 3 s: another process of the host runs over the company after each of
// the eight steps, as the fault shows only when another workstation closes.
TEST_F(BlokadyBazy, DialogiPlikowIImportFolderuFirmy) {
  otworz(RodzajDanych::SQL);
  wal_ = inode(k_ / "firma.db-wal");
  ASSERT_NE(wal_, 0u);
  DialogiQt qt;
  Dialogi::WyborPliku otworz;
  otworz.katalog = k_.string();
  Dialogi::WyborPliku zapisz = otworz;
  zapisz.zapis = true;
  zapisz.proponowana = "wydruk.pdf";
  Dialogi::WyborPliku folder = otworz;
  folder.folder = true;
  // The dialogs opened without a folder show the working one: the program
  // started from the company's folder, as from a shortcut there.
  const struct {
    const char* nazwa;
    std::function<void()> otworz;
  } kroki[] = {
      {"plik do otwarcia", [&] { qt.wybierzPlik(otworz); }},
      {"plik do zapisu", [&] { qt.wybierzPlik(zapisz); }},
      {"folder", [&] { qt.wybierzPlik(folder); }},
      {"kilka plików", [&] { qt.wybierzPliki(otworz); }},
      {"wizualizacja faktury z pliku", [&] { WybierzPlik(nullptr, "Wizualizacja faktury z pliku", "Faktury ustrukturyzowane (*.xml);;Wszystkie pliki (*)"); }},
      {"folder firmy", [&] { WybierzFolder(nullptr, "Folder firmy"); }},
      {"nowy folder", [&] { WybierzFolder(nullptr, "Nowa firma", true); }},
  };
  for (const auto& d : kroki) {
    {
      WFolderze tu(k_);
      anulujPoPokazaniuFolderu(k_);
      d.otworz();
    }
    inneStanowisko(d.nazwa);
  }

  // The import window's "Z katalogu" given the company's own folder: its
  // database's files are no documents and are left alone.
  auto* lista = zMenu<PlanImportowania>("Import dokumentów");
  ASSERT_NE(lista, nullptr);
  DialogiPlikowQt pliki(dialogi);
  UstawDialogi(&pliki);
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [this] {
    auto* d = Dialog<QFileDialog>();
    d->setDirectory(QString::fromStdString(k_.parent_path().string()));
    d->selectFile(QString::fromStdString(k_.string()));
    QMetaObject::invokeMethod(d, "accept");
  });
  lista->importujZKatalogu();
  UstawDialogi(&dialogi);
  // The database is not named.
  for (const auto& t : dialogi.teksty()) EXPECT_EQ(t.find("firma.db"), std::string::npos) << t;
  const std::string koniec = dialogi.ostatni();
  EXPECT_EQ(koniec.substr(0, koniec.find('\n')), "Nie zaimportowano żadnego dokumentu");
  // The company's own files (the remembered period's INI among them) reach no reader: the summary names them as left out.
  for (const auto& t : dialogi.teksty()) EXPECT_EQ(t.find("nieprawidłowy format"), std::string::npos) << t;
  EXPECT_NE(koniec.find("\nPominięto pliki danych firmy:"), std::string::npos) << koniec;
  EXPECT_NE(koniec.find("okres.ini"), std::string::npos) << koniec;
  lista->anuluj();
  inneStanowisko("import z folderu firmy");

  // A save made here reaches the other workstations.
  ASSERT_TRUE(BiezacaFirma()->zapisz("EMAIL", Wartosc("biuro@przyklad.pl")));
  auto w = wsparcie::wykonaj({KS_PROGRAM_HOSTA, "firma", "pokaz", "--katalog", k_.string()});
  EXPECT_NE(w.out.find("biuro@przyklad.pl"), std::string::npos) << w.out;
}

// A DBF company's record locks are open-file-description locks: another
// descriptor of the table opened and closed (here by a dialog listing the
// tables' folders) leaves them held, and another workstation is refused.
TEST_F(BlokadyBazy, FirmaDbfZachowujeBlokadyRekordow) {
  otworz(RodzajDanych::DBF);
  KontekstZbioru k;
  OTWORZZBIOR("IMPORT");
  ASSERT_TRUE(RECAPPEND());
  FieldPut("NUMER_DOK", Wartosc("FZ 1/05"));
  RECUNLOCK();
  DbCommit();
  ASSERT_TRUE(RECLOCK());
  DialogiQt qt;
  for (const fs::path& folder : {k_, k_ / "2025"}) {
    Dialogi::WyborPliku w;
    w.katalog = folder.string();
    anulujPoPokazaniuFolderu(folder);
    qt.wybierzPlik(w);
    bool zablokowany = false;
    InneStanowisko::wykonaj([&] {
      OTWORZZBIOR("IMPORT");
      DbGoTop();
      zablokowany = !RECLOCK();
      if (!zablokowany) RECUNLOCK();
      ZamknijZbior();
    });
    EXPECT_TRUE(zablokowany) << folder;
  }
  RECUNLOCK();
  ZamknijZbior();
}
}  // namespace
