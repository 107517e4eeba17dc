#pragma once
// The form of the published schema FA(3), in force for invoices dated from
// 1 February 2026 (the form registry, Wefo::rodziny, holds the date): one
// sales document of the sales module written as the FA(3) invoice. The
// common steps are FA_VAT's; here are the parties with self-billing, VAT
// groups and local-government units, the rate texts with the one-stop shop
// apart, the described term of payment, the contract and the sales
// module's own descriptions of this schema.
#include <string>

#include "FA_VAT.h"
#include "platform/Runtime.h"

class FA_VAT_3 : public FA_VAT {
 public:
  FA_VAT_3(int rok = 0, std::string symbol = {}, int miesiac = 0, int numer = 0);
  ~FA_VAT_3() override;
  ListaImportu importuj(std::string_view numer = {}, std::string_view dataPrzyjecia = {}) override;

 protected:
  void podmiot1() override;
  void podmiot2() override;
  void podmioty3() override;
  void stawka(XmlElement& wiersz, int kod, bool zamowienia) override;
  void opisTerminu(const std::function<XmlElementPtr()>& termin) override;
  bool umowyIOpisyWefo() const override { return true; }
};
