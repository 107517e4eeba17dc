#pragma once
// Restore points of the fixed-asset register: the year's SRODKI, DOKUMENT and
// AMORTYZ as they were just before a month's depreciation run, from which the
// reversal puts them back.
//
// DBF storage: the folder "QX-" + two-digit month in the year's folder holds
// copies of the tables' files and a list of their sizes. A point is written
// under a temporary name, checked against the tables and renamed into place
// only then, so a point in place is always whole; its tables' files are
// named exactly (a mask such as SRODKI*.* would also take SRODKIT).
//
// SQL storage: rows of the database, written in the run's own transaction: a
// header per point (QXPUNKTY, with the tables' row counts) and the rows of the
// three tables (QXSRODKI, QXDOKUMENT, QXAMORTYZ) keyed by year and month.
//
// Every change of points runs inside the section "Środki trwałe".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Wartosc.h"

namespace PunktyPrzywracania {

// The months of the year that have a point, ascending.
std::vector<int> miesiace(int rok);
bool istnieje(int rok, int miesiac);
// "QX-03" of March.
std::string nazwaFolderu(int miesiac);

// The years after `rok` whose asset tables hold rows or that have points:
// a reversal to a point of `rok` empties them.
std::vector<int> lataPozniejsze(int rok);

// A change of points that lands with the caller's transaction: on SQL inside
// it; on DBF the points' folders are made aside, put in place by wstaw() just
// before the caller commits and made final by zakoncz() after; left without
// zakoncz() (a failure), every folder is as it was.
class ZmianaFolderow {
 public:
  ZmianaFolderow();
  ~ZmianaFolderow();
  ZmianaFolderow(const ZmianaFolderow&) = delete;
  ZmianaFolderow& operator=(const ZmianaFolderow&) = delete;
  void wstaw();
  void zakoncz();

 protected:
  struct Stan;
  std::unique_ptr<Stan> s_;
};

// The point of the run of a month, made before the run changes anything. A
// point of the month left from before is replaced. Throws when a copy cannot
// be made or does not match its table: nothing is changed then.
class NowyPunkt : public ZmianaFolderow {
 public:
  NowyPunkt(int rok, int miesiac);
};

// The rows of one asset in the points, as a retroactive liquidation corrects
// them and a deleted document takes itself out of them. Changes are gathered
// first and made by wykonaj(), inside the caller's transaction; a point that
// does not exist is passed over.
class ZmianaPunktow : public ZmianaFolderow {
 public:
  using Pola = std::vector<std::pair<std::string, Wartosc>>;
  // The asset's rows of a table ("SRODKI", "DOKUMENT", "AMORTYZ"); with
  // `poMiesiacu` > 0 only the write-offs of later months (AMORTYZ).
  void usun(int rok, int miesiac, const std::string& tabela, const std::string& nr, int poMiesiacu = 0);
  // These fields of the asset's card.
  void zapiszKarte(int rok, int miesiac, const std::string& nr, Pola pola);
  // A document row (all its fields, ID as in the year's table).
  void dopiszDokument(int rok, int miesiac, Pola pola);
  // The asset's document rows whose fields hold these values; a point that
  // held one also gets these fields of the asset's card (what the document
  // had changed there).
  void usunDokument(int rok, int miesiac, const std::string& nr, Pola dokument, Pola karta);
  void wykonaj();

 private:
  struct Krok {
    char rodzaj;  // 'U' delete, 'K' card, 'D' document, 'X' a document out
    int rok, miesiac;
    std::string tabela, nr;
    int poMiesiacu = 0;
    Pola pola;
    Pola karta{};  // 'X': the card's fields where the document was
  };
  std::vector<Krok> kroki_;
};

// Puts the point of `miesiac` back in place of the year's tables, removes the
// year's points from that month on, and empties the asset tables and points
// of the later years. The point is checked whole before anything changes; a
// failure at any step leaves every table and point as it was (an error is
// thrown). Leaves the section and closes every table afterwards, so that the
// next use reads the restored tables.
void przywroc(int rok, int miesiac);

}  // namespace PunktyPrzywracania
