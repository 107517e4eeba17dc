#pragma once
// The form of the published schema FA(2), in force for invoices dated from
// 1 September 2023 to 31 January 2026 (the form registry, Wefo::rodziny,
// holds the dates): one sales document of the sales module written as the
// FA(2) invoice. The common steps are FA_VAT's; here are the parties, the
// rate texts and the term of payment as this schema has them.
#include <string>

#include "FA_VAT.h"
#include "platform/Runtime.h"

class FA_VAT_2 : public FA_VAT {
 public:
  FA_VAT_2(int rok = 0, std::string symbol = {}, int miesiac = 0, int numer = 0);
  ~FA_VAT_2() override;
  ListaImportu importuj(std::string_view numer = {}, std::string_view dataPrzyjecia = {}) override;

 protected:
  void podmiot1() override;
  void podmiot2() override;
  void podmioty3() override;
  void stawka(XmlElement& wiersz, int kod, bool zamowienia) override;
  void opisTerminu(const std::function<XmlElementPtr()>& termin) override;
  int liczbaRol() const override { return 10; }
  std::string nazwaTowaru(std::string_view t) const override { return formatujTekst(t); }
  bool kodyStanuPrzed() const override { return true; }
  bool zeroDoRozliczenia() const override { return true; }
};
