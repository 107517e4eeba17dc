#pragma once
// A work area of the data layer as the browsers and edit windows read it.
// Rows are counted in the area's order and filter; each operation selects
// the area for the moment it runs and gives the previous selection back,
// except `wybierz`, which leaves the area selected for blocks that read
// plain field names.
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
  bool rekordWTabeli(long rec, std::vector<Wartosc>& w) override;

  int indeksPola(std::string_view n) override;
  Wartosc pole(int i) override;
  void ustawPole(int i, const Wartosc& w) override;
  bool eof() override;
  long recNo() override;

 private:
  int obszar_;
  bool wlasny_ = false;
};

// The row source a caller by name passes: a work-area number or a row source
// object; nullptr for anything else, area 0 included.
ZrodloWierszyPtr ZrodloZWartosci(const Wartosc& w);
