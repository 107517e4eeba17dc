#pragma once
// A work area of the data layer as the browsers and edit windows read it.
// Rows are counted in the area's order and filter; each operation selects
// the area for the moment it runs and gives the previous selection back,
// except `wybierz`, which leaves the area selected for blocks that read
// plain field names.
// The count (a query where the storage can answer it) and the positions of
// a few records stood on are kept while the area's list stays the same
// (StanListyObszaru): a row is reached from the nearest of them, so that a
// walk over the rows costs a step a row, not a walk from the top for each.
#include <vector>

#include "ZrodloWierszy.h"

class ZrodloObszaru : public ZrodloWierszy {
 public:
  explicit ZrodloObszaru(int obszar);
  // Opens a table by name (OTWORZZBIOR) and binds to its area.
  static std::shared_ptr<ZrodloObszaru> otworz(std::string_view tabela);
  // Binds to an area the caller built and hands over: closed with the source.
  static std::shared_ptr<ZrodloObszaru> przejmij(int obszar);
  int obszar() const { return obszar_; }

  std::string nazwa() const override;
  long ileWierszy() override;
  long pozycja() override;
  bool idzDoPozycji(long n) override;
  bool idzDoRekordu(long rec) override;
  long dopisz() override;
  void poZapisie() override;
  // Closes the area when this source opened it.
  void zamknij() override;
  void wybierz() override;
  bool otwarte() override;
  bool rekordWTabeli(long rec, std::vector<Wartosc>& w) override;
  // Forgets the count and the positions: the rows may have changed elsewhere.
  void odswiez() override { znane_ = {}; }

 protected:
  void odswiezZInnychStanowisk() override;

 public:
  uint64_t stan() override;

  int indeksPola(std::string_view n) override;
  Wartosc pole(int i) override;
  void ustawPole(int i, const Wartosc& w) override;
  bool eof() override;
  long recNo() override;

 private:
  // What is known of the area's list under the stamp `stan`.
  struct Znane {
    uint64_t stan = 0;
    long ile = -1;
    struct Kotwica {
      long poz, rec;
    };
    std::vector<Kotwica> kotwice;  // records stood on, the latest last
  };
  // With the area selected: what the stamp no longer vouches for goes.
  void sprawdz();
  // With the area selected, standing on row n: remembered.
  void zapamietaj(long n);
  int obszar_;
  bool wlasny_ = false;
  Znane znane_;
};

// The row source a caller by name passes: a work-area number or a row source
// object; nullptr for anything else, area 0 included.
ZrodloWierszyPtr ZrodloZWartosci(const Wartosc& w);
