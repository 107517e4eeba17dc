#pragma once
// The form of the first published schema FA(1): one sales document written
// as the FA(1) invoice. The schema is older than the e-invoice system's
// obligatory use; it has no validity dates and is chosen only by its system
// code or its namespace. Its parties carry Polish addresses by parts, its
// lines stand in one container with their count and total, and it knows no
// further parties but the receiver, no orders and no descriptions.
#include <string>

#include "FA_VAT.h"
#include "platform/Runtime.h"

class FA_VAT_1 : public FA_VAT {
 public:
  FA_VAT_1(int rok = 0, std::string symbol = {}, int miesiac = 0, int numer = 0);
  ~FA_VAT_1() override;
  // FA(1) invoices are not read: the user is told and nothing is staged.
  ListaImportu importuj(std::string_view numer = {}, std::string_view dataPrzyjecia = {}) override;

 protected:
  void podmiot1() override;
  void podmiot2() override;
  void podmioty3() override;
  void fa() override;
  void adnotacje() override;
  void korekta() override;
  void opisy() override;
  void zaliczki() override;
  void wiersze() override;
  void platnosc() override;
  void warunkiTransakcji() override;
  void zamowienie() override {}
  void stawka(XmlElement& wiersz, int kod, bool zamowienia) override;
  void opisTerminu(const std::function<XmlElementPtr()>&) override {}
  int liczbaRol() const override { return 10; }
  bool pelnaNazwaWStopce() const override { return false; }
  std::string nazwaTowaru(std::string_view t) const override { return formatujTekst(t); }
};
