#include "Firma.h"

#include "platform/Host.h"

namespace fs = std::filesystem;

std::unique_ptr<FolderFirmy> FolderFirmy::utworz(const fs::path& katalog, const DaneFirmy& dane, int rok) {
  if (AllTrim(dane.nazwa).empty()) throw BladWykonania("Podaj nazwę firmy.");
  if (fs::exists(plikBazy(katalog))) throw BladWykonania("W folderze " + katalog.string() + " jest już firma.");
  std::error_code ec;
  fs::create_directories(katalog / std::to_string(rok), ec);
  if (ec) throw BladWykonania("Nie można utworzyć folderu " + katalog.string() + ": " + ec.message() + ".");
  auto sql = OtworzSQLite(plikBazy(katalog));
  Transakcja t(*sql);
  sql->wykonaj("CREATE TABLE IF NOT EXISTS FIRMA (ID INTEGER PRIMARY KEY, ROK INTEGER NOT NULL, NAZWA TEXT, NIP TEXT)");
  sql->wykonaj("INSERT INTO FIRMA (ROK, NAZWA, NIP) VALUES (?1, ?2, ?3)", {Wartosc(rok), Wartosc(dane.nazwa), Wartosc(dane.nip)});
  t.zatwierdz();
  return std::unique_ptr<FolderFirmy>(new FolderFirmy(katalog, std::move(sql)));
}

std::unique_ptr<FolderFirmy> FolderFirmy::otworz(const fs::path& katalog) {
  if (!fs::exists(plikBazy(katalog))) throw BladWykonania("W folderze " + katalog.string() + " nie ma danych firmy.");
  auto sql = OtworzSQLite(plikBazy(katalog));
  if (!sql->tabelaIstnieje("FIRMA")) throw BladWykonania("Dane firmy w folderze " + katalog.string() + " są niekompletne (brak tabeli FIRMA).");
  return std::unique_ptr<FolderFirmy>(new FolderFirmy(katalog, std::move(sql)));
}

DaneFirmy FolderFirmy::daneRoku(int rok) {
  DaneFirmy d;
  auto r = sql_->zapytanie("SELECT NAZWA, NIP FROM FIRMA WHERE ROK=?1", {Wartosc(rok)});
  if (r->nastepny()) {
    d.nazwa = r->kolumna(0).tekstLub("");
    d.nip = r->kolumna(1).tekstLub("");
  }
  return d;
}

std::vector<int> FolderFirmy::lata() {
  std::vector<int> w;
  auto r = sql_->zapytanie("SELECT ROK FROM FIRMA ORDER BY ROK");
  while (r->nastepny()) w.push_back(r->kolumna(0).calkowitaLub(0));
  return w;
}
