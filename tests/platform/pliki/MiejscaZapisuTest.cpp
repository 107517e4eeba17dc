// Every place of the program that opens a file for writing, or puts a file
// in another's place, is one listed here: the guarded writer (ZapisPliku,
// platform/runtime/ZapisPliku.h) and what writes into its new file, and the
// program's own files (the storages, settings, the log, locks, restore
// points). A file a user or a document names goes through the writer, which
// refuses any company's data; a new place that writes by itself shows here,
// by its file and count, until it writes through the writer or is listed
// with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// What opens a file for writing or replaces one, as the sources spell it.
const char* const kZapisy[] = {"ofstream",        "std::fstream",    "fopen(",          "fdopen(",         "O_WRONLY",
                               "O_RDWR",          "O_CREAT",         "WriteOnly",       "ReadWrite",       "QIODevice::Append",
                               "copy_file(",      "fs::copy(",       "filesystem::copy(", "rename(",       "setOutputFileName(",
                               "cairo_pdf_surface_create", "cairo_surface_write_to_png", "xmlSave", "zip_open(", "sqlite3_open",
                               "sqlite3_backup_init", "create_symlink", "create_hard_link", "QSaveFile", "QPdfWriter",
                               "truncate(",       "mkstemp"};

// The lines of a source that name one of those, comments aside.
int miejsca(const fs::path& p) {
  std::ifstream f(p);
  std::string l;
  int n = 0;
  while (std::getline(f, l)) {
    const std::string kod = l.substr(0, l.find("//"));
    for (const char* z : kZapisy)
      if (kod.find(z) != std::string::npos) {
        ++n;
        break;
      }
  }
  return n;
}

struct Miejsce {
  int ile;
  const char* dlaczego;
};
const std::map<std::string, Miejsce> kZnane = {
    {"platform/runtime/ZapisPliku.cpp", {2, "the guarded writer"}},
    {"platform/druki/PlikPdf.cpp", {1, "the PDF writer: a FILE on the writer's new file"}},
    {"platform/druki/PlikiDoDruku.cpp", {1, "files printed together: cairo into the writer's new file"}},
    {"platform/ocr/TekstPliku.cpp", {1, "pages of a PDF: cairo into the writer's new file"}},
    {"desktop/SilnikDrukuPulpituWtyczki.cpp", {1, "the print dialog's file: the printer into the writer's new file"}},
    {"platform/pliki/Archiwum.cpp", {3, "an archive read; entries unpacked new (O_EXCL) after the guard; an archive into the writer's new file"}},
    {"desktop/DrukPulpitu.cpp", {1, "a new name (O_EXCL) in the user's own folder of printouts"}},
    {"wefo/WefoCertyfikaty.cpp", {1, "the certificate store's own file, after the guard"}},
    {"platform/funkcje/Diagnostyka.cpp", {1, "the diagnostics log"}},
    {"platform/funkcje/IniFile.cpp", {2, "settings files"}},
    {"platform/funkcje/dane/Magazyn.cpp", {3, "the storage's locks and update notes"}},
    {"platform/funkcje/dane/MagazynDBF.cpp", {4, "the DBF storage's tables and key changes"}},
    {"platform/funkcje/dbf/DostepDoPlikow.cpp", {2, "the DBF storage's file access"}},
    {"platform/funkcje/dbf/IndeksDBF.cpp", {2, "the DBF storage's index cache"}},
    {"platform/funkcje/dbf/PlikDBF.cpp", {7, "DBF tables and memo files"}},
    {"platform/funkcje/sql/PolaczenieSQLite.cpp", {1, "the SQLite storage"}},
    {"platform/funkcje/sql/PolaczeniePostgreSQL.cpp", {2, "the user's pgpass file"}},
    {"platform/krypto/Krypto.cpp", {1, "the user's secret key"}},
    {"platform/portal/PortalDokumentow.cpp", {1, "the portal's lock of its state"}},
    {"platform/rdzen/OknoZZalacznikami.cpp", {1, "an attachments folder renamed with its document"}},
    {"ksiegi/entry/ZapisWpisu.cpp", {1, "an attachments folder renamed back"}},
    {"qx/depreciation/PunktyPrzywracania.cpp", {3, "restore points: copies of the storage's own files"}},
    {"qx/card/GenerujKst.cpp", {2, "a generator run by the build"}},
};
}  // namespace

TEST(MiejscaZapisu, KazdeMiejsceZapisuJestZnane) {
  const fs::path zrodla = KS_ZRODLA;
  std::map<std::string, int> znalezione;
  for (const char* folder : {"platform", "ksiegi", "qx", "wefo", "host", "desktop"})
    for (const auto& e : fs::recursive_directory_iterator(zrodla / folder)) {
      const std::string r = e.path().extension().string();
      if (!e.is_regular_file() || (r != ".cpp" && r != ".h")) continue;
      if (const int n = miejsca(e.path())) znalezione[fs::relative(e.path(), zrodla).string()] = n;
    }
  std::ostringstream roznice;
  for (const auto& [plik, n] : znalezione) {
    auto it = kZnane.find(plik);
    if (it == kZnane.end() || it->second.ile != n)
      roznice << plik << ": " << n << " miejsc zapisu, znanych " << (it == kZnane.end() ? 0 : it->second.ile)
              << " – pisz przez ZapisPliku albo dopisz je tu z powodem\n";
  }
  for (const auto& [plik, m] : kZnane)
    if (!znalezione.count(plik)) roznice << plik << ": nie ma już miejsc zapisu (" << m.dlaczego << ") – usuń je z listy\n";
  EXPECT_EQ(roznice.str(), "");
}

// A script names the files it writes (COPYFILE, ZIP, the file class): each
// source that gives the expression language a function or a method and
// writes a file guards the target as the print dialog's file is guarded
// (OdmowaZastapieniaPliku: no company's file, existing or not yet, and no
// file already there without the user's word), or is listed here with the
// reason its target is not one a script chooses.
TEST(MiejscaZapisu, PlikiNazwaneWSkrypcieSaStrzezone) {
  const char* const kRejestracje[] = {"RejestracjaFunkcji", ".metodaKlasy(", ".metoda("};
  const char* const kPisarze[] = {"COPYFILE(", "ZIP(", "ZapisPliku ", "ZapisPliku(", "ZapiszPlikAtomowo(", "zapiszPlik", "ofstream"};
  const std::map<std::string, const char*> kBezSkryptu = {
      {"platform/funkcje/Diagnostyka.cpp", "the diagnostics log, the program's own file"},
      {"platform/druki/Drukarka.cpp", "a printout's file, chosen in the print dialog, which guards it"},
      {"platform/rdzen/OknoZZalacznikami.cpp", "a document's attachment, in the company's own store under a checked name"},
      {"ksiegi/import/readers/ImportXml.cpp", "an e-invoice kept under its checked number in the program's own folder"},
      {"wefo/WefoQr.cpp", "a QR code kept under its hash in the program's own folder"},
      {"platform/ocr/UslugaOcr.cpp", "pages for the reader, in new temporary files"},
      {"wefo/PodgladWefo.cpp", "an e-invoice saved where the file dialog chose, which guards it"},
  };
  auto ma = [](const std::string& tekst, const auto& slowa) {
    for (const char* z : slowa)
      if (tekst.find(z) != std::string::npos) return true;
    return false;
  };
  const fs::path zrodla = KS_ZRODLA;
  std::ostringstream roznice;
  for (const char* folder : {"platform", "ksiegi", "qx", "wefo", "host", "desktop"})
    for (const auto& e : fs::recursive_directory_iterator(zrodla / folder)) {
      if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
      std::ifstream f(e.path());
      std::string l, kod;
      while (std::getline(f, l)) kod += l.substr(0, l.find("//")) + "\n";
      const std::string plik = fs::relative(e.path(), zrodla).string();
      if (!ma(kod, kRejestracje) || !ma(kod, kPisarze)) continue;
      const bool strzezony = kod.find("OdmowaZastapieniaPliku") != std::string::npos || kod.find("KomunikatPlikuUzytkownika") != std::string::npos;
      if (!strzezony && !kBezSkryptu.count(plik))
        roznice << plik << ": daje funkcję skryptom i zapisuje plik bez OdmowaZastapieniaPliku – strzeż celu albo dopisz go tu z powodem\n";
      if (strzezony && kBezSkryptu.count(plik)) roznice << plik << ": strzeże już celu – usuń go z listy\n";
    }
  EXPECT_EQ(roznice.str(), "");
}
