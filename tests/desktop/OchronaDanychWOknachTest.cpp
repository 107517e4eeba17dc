// What the desktop asks before it touches a company's data or a user's file:
// the password of a company's server, a file a printout or an export would replace.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>

#include "Pulpit.h"
#include "TestPulpitu.h"
#include "desktop/DrukPulpitu.h"
#include "desktop/OknaPulpitu.h"
#include "host/Firma.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "platform/Druki.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/sql/PolaczenieSQL.h"
#include "support/SerwerPostgreSQL.h"
#include "support/UruchomienieHosta.h"

namespace fs = std::filesystem;

namespace {
class OchronaDanychWOknach : public TestPulpitu {};

std::string tresc(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Types the password into the window that asks for it and confirms it.
void wpiszHaslo(WidokQt& widok, const QString& haslo) {
  auto* o = Otwarte<HasloPostgreSQL>();
  QWidget* okno = Aktywuj(widok, *o);
  Wpisz(widok.wejscie(*o->pHaslo), haslo);
  QTest::mouseClick(Przycisk_(okno, "OK"), Qt::LeftButton);
}
}  // namespace

// A company on a PostgreSQL server whose password this workstation's pgpass
// file lacks: the desktop asks for it, as the command line does, and keeps
// it in the user's pgpass file only. A company made and opened three times
// on the server: about 4 s.
TEST_F(OchronaDanychWOknach, OtwarcieFirmyPytaOHasloIZachowujeJeWPgpass) {
  POMIN_BEZ_SERWERA_PG();
  BazaTestowaPostgreSQL b;
  // The tests' server trusts everyone but this role, which signs in with a password.
  {
    auto a = OtworzPostgreSQL(b.polaczenie());
    a->wykonaj("DO $$ BEGIN CREATE ROLE ks_z_haslem LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    a->wykonaj("ALTER ROLE ks_z_haslem PASSWORD 'Haslo-Testu1'");
    a->wykonaj("GRANT ALL ON SCHEMA " + b.nazwa() + " TO ks_z_haslem");
  }
  const fs::path k = f_ / "firma";
  // Made from the command line, the password given on its input.
  auto w = wsparcie::uruchom({"nowa-firma", "--katalog", k.string(), "--nazwa", "Na serwerze z hasłem", "--rok", "2025",
                              "--postgresql", b.polaczenie() + " user=ks_z_haslem", "--haslo-z-wejscia"},
                             "Haslo-Testu1\n");
  ASSERT_EQ(w.kod, 0) << w.err;
  ZamknijWszystkieDane();
  // Another workstation: its user's pgpass file has no line for the server.
  const fs::path pgpass = PlikHaselPostgreSQL();
  fs::remove(pgpass);

  Gdy([] { return Otwarte<HasloPostgreSQL>() != nullptr; }, [&] {
    // A wrong password first: the server refuses it, it is not kept, and the window asks again.
    wpiszHaslo(widok, "zle-haslo");
    Gdy([] { return Otwarte<HasloPostgreSQL>() != nullptr; }, [&] {
      EXPECT_FALSE(fs::exists(pgpass) && tresc(pgpass).find("zle-haslo") != std::string::npos);
      wpiszHaslo(widok, "Haslo-Testu1");
    });
  });
  ASSERT_TRUE(glowne().otworzFirme(k));
  EXPECT_TRUE(otwartaZ(k));
  EXPECT_EQ(glowne().firma()->daneRoku(2025).nazwa, "Na serwerze z hasłem");
  EXPECT_TRUE(dialogi.teksty().empty()) << dialogi.ostatni();
  // Kept for the next opening in the user's pgpass file alone, never in the company's folder.
  ASSERT_TRUE(fs::exists(pgpass));
  EXPECT_NE(tresc(pgpass).find(":ks_z_haslem:Haslo-Testu1"), std::string::npos) << tresc(pgpass);
  EXPECT_EQ(tresc(k / "postgresql.ini").find("Haslo"), std::string::npos);
  EXPECT_EQ(fs::status(pgpass).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The next opening asks nothing.
  ZamknijWszystkieDane();
  glowne_.reset();
  ASSERT_TRUE(glowne().otworzFirme(k));
  EXPECT_EQ(Otwarte<HasloPostgreSQL>(), nullptr);

  // "Anuluj": the company stays closed with the server's reason.
  ZamknijWszystkieDane();
  glowne_.reset();
  fs::remove(pgpass);
  Gdy([] { return Otwarte<HasloPostgreSQL>() != nullptr; }, [&] { Otwarte<HasloPostgreSQL>()->anuluj(); });
  EXPECT_FALSE(glowne().otworzFirme(k));
  EXPECT_FALSE(glowne().firma());
  ASSERT_FALSE(dialogi.teksty().empty());
  EXPECT_NE(dialogi.ostatni().find("serwer wymaga hasła, a nie podano go albo jest złe."), std::string::npos) << dialogi.ostatni();
}

// A file that is there is replaced only when the user says so
// in the program's own question; Enter keeps it. A file the save dialog was
// just told to replace is not asked about again.
TEST_F(OchronaDanychWOknach, ZastapieniePlikuPoPytaniu) {
  DialogiQt qt;
  UstawDialogi(&qt);
  const fs::path plik = f_ / "zestawienie.csv";
  std::ofstream(plik) << "stare";
  const std::string odmowa = "Plik „" + plik.string() + "” już istnieje: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.";
  QString pytanie;
  auto odpowiedz = [&](Qt::Key klawisz) {
    Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, [&, klawisz] {
      auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      pytanie = m->text();
      QTest::keyClick(m, klawisz);
    });
  };
  odpowiedz(Qt::Key_Return);
  EXPECT_EQ(OdmowaZastapieniaPliku(plik), odmowa);
  EXPECT_EQ(pytanie, QString::fromStdString("Plik „" + plik.string() + "” już istnieje. Czy zastąpić go nowym?"));
  odpowiedz(Qt::Key_T);
  EXPECT_EQ(OdmowaZastapieniaPliku(plik), "");
  // Chosen in the save dialog, which asked itself.
  Gdy([] { return Dialog<QFileDialog>() != nullptr; }, [&] {
    auto* d = Dialog<QFileDialog>();
    d->selectFile(QString::fromStdString(plik.string()));
    Gdy([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [] { qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Yes)->click(); });
    QMetaObject::invokeMethod(d, "accept");
  });
  Dialogi::WyborPliku w;
  w.tytul = "Zapisz zestawienie";
  w.zapis = true;
  w.proponowana = plik.string();
  EXPECT_EQ(OknoWyboruPliku(w), plik.string());
  UstawDialogi(&dialogi);
}

// The print dialog's "Drukuj do pliku (PDF)" aimed at a company's data: the
// open company's database, another company's database and a DBF company's
// table and memo file, a link to one of them, a table renamed, a stored
// attachment, a posting lock, a company's kept period. Each is
// refused when the user confirms the dialog, before Qt's own check opens the
// file, and the dialog stays open for another name; nothing of them changes,
// and both other companies still open. A new name then gets the printout,
// its owner's alone. Three companies made: about 3 s.
TEST_F(OchronaDanychWOknach, DrukDoPlikuNieZastepujeDanychFirmy) {
  const fs::path a = f_ / "A", b = f_ / "B", d = f_ / "D";
  for (const auto& [k, opcje] : std::vector<std::pair<fs::path, std::vector<std::string>>>{
           {a, {}}, {b, {}}, {d, {"--dbf"}}}) {
    std::vector<std::string> p = {"nowa-firma", "--nazwa", "Test", "--rok", "2025", "--miesiac", "5"};
    p.insert(p.end(), opcje.begin(), opcje.end());
    polecenieHosta(k, p);
    ASSERT_FALSE(HasFailure());
  }
  fs::create_symlink(b / "firma.db", f_ / "dowiazanie.pdf");
  fs::copy_file(d / "KLIENT.dbf", f_ / "klienci.bak");
  // A stored attachment and a posting lock, as the program leaves them.
  const fs::path skan = b / "2025" / "Zalaczniki" / "z_Dokument" / "skan.pdf", zamek = a / ".sekcje" / "ksiegowanie.lck";
  for (const fs::path& p : {skan, zamek}) fs::create_directories(p.parent_path());
  std::ofstream(skan) << "%PDF-1.4\nskan faktury\n";
  std::ofstream(zamek).close();
  ASSERT_TRUE(glowne().otworzFirme(a));
  const fs::path nowy = f_ / "wydruk.pdf";
  auto danychFirmy = [](const fs::path& p) { return KomunikatPlikuDanychFirmy(p); };
  const std::vector<std::pair<fs::path, std::string>> odrzucone = {
      {a / "firma.db", KomunikatPlikuBazy(a / "firma.db")},
      {b / "firma.db", danychFirmy(b / "firma.db")},
      {d / "KLIENT.dbf", danychFirmy(d / "KLIENT.dbf")},
      {d / "2025" / "DZIENNIK.dbt", danychFirmy(d / "2025" / "DZIENNIK.dbt")},
      {f_ / "dowiazanie.pdf", danychFirmy(f_ / "dowiazanie.pdf")},
      {f_ / "klienci.bak", danychFirmy(f_ / "klienci.bak")},
      {skan, "Plik „" + skan.string() + "” leży w folderze danych firmy " + b.string() + " i nie może być tu zapisany. Wybierz inny folder."},
      {zamek, danychFirmy(zamek)},
      {a / "okres.ini", danychFirmy(a / "okres.ini")},
      {d / "okres.ini", danychFirmy(d / "okres.ini")},
  };
  // Told by what the system keeps of each file, not by reading it: a
  // descriptor of the open database closed would cost it its locks.
  auto stan = [](const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
  };
  std::map<fs::path, std::string> przed;
  for (const auto& [p, k] : odrzucone) przed[p] = stan(p);
  auto druk = std::make_shared<DrukPulpitu>(&glowne());
  Druki::ustawSerwis(druk);
  auto* lista = zMenu<PlanWpisow>("Wprowadzanie dokumentów księgowych");
  ASSERT_TRUE(lista);
  QWidget* ql = Aktywuj(widok, *lista);
  std::vector<std::string> komunikaty;
  std::vector<bool> otwarty;
  QString pdf;
  QStringList przyciski, pytaniaQt;
  OdpowiedzKlawiszem(Qt::Key_D, Qt::NoModifier, przyciski);
  // Qt's own question about a file there is answered "Tak", as the user
  // would; the program's guard is to come before it, so it is never asked.
  QTimer tak;
  tak.setInterval(5);
  QObject::connect(&tak, &QTimer::timeout, [&] {
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!m || !qobject_cast<QPrintDialog*>(m->parentWidget())) return;
    pytaniaQt << m->text();
    if (auto* b = m->button(QMessageBox::Yes)) b->click();
    else m->accept();
  });
  tak.start();
  Gdy([] { return qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()) != nullptr; }, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    auto* drukarki = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* plik = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* przyciskiDialogu = dialog->findChild<QDialogButtonBox*>();
    if (!drukarki || !plik || !przyciskiDialogu) {
      ADD_FAILURE() << "okno drukowania bez pola drukarki, pliku albo przycisków";
      dialog->reject();
      return;
    }
    for (int i = 0; i < drukarki->count(); ++i)
      if (drukarki->itemText(i).contains(QStringLiteral("PDF"))) {
        pdf = drukarki->itemText(i);
        drukarki->setCurrentIndex(i);
      }
    for (const auto& [p, k] : odrzucone) {
      dialogi.wyczysc();
      plik->setText(QString::fromStdString(p.string()));
      przyciskiDialogu->button(QDialogButtonBox::Ok)->click();
      komunikaty.push_back(dialogi.ostatni());
      otwarty.push_back(dialog->isVisible());
    }
    plik->setText(QString::fromStdString(nowy.string()));
    przyciskiDialogu->button(QDialogButtonBox::Ok)->click();
  });
  QTest::mouseClick(Przycisk_(ql, "Drukuj"), Qt::LeftButton);
  tak.stop();
  EXPECT_EQ(pdf, QStringLiteral("Drukuj do pliku (PDF)"));
  EXPECT_EQ(pytaniaQt, QStringList());
  ASSERT_EQ(komunikaty.size(), odrzucone.size());
  for (size_t i = 0; i < odrzucone.size(); ++i) {
    SCOPED_TRACE(odrzucone[i].first.string());
    EXPECT_EQ(komunikaty[i], odrzucone[i].second);
    EXPECT_TRUE(otwarty[i]);
    EXPECT_EQ(stan(odrzucone[i].first), przed[odrzucone[i].first]);
  }
  EXPECT_EQ(tresc(nowy).rfind("%PDF-", 0), 0u);
  struct stat st {};
  ASSERT_EQ(::stat(nowy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  Druki::ustawSerwis(nullptr);
  lista->anuluj();
  // The other companies open as before.
  for (const fs::path& k : {b, d}) polecenieHosta(k, {"kontrahenci"});
}
