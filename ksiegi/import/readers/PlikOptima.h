#pragma once
// The XML export of Comarch ERP Optima (root "ROOT"): invoices as DOKUMENT
// elements and the records of its VAT registers of sales and purchases.
// A document whose items lie in several book columns becomes one document
// per column, in the order the columns first appear.
#include "PlikXml.h"

class PlikOptimaDokument : public DokumentRodziny<PlikOptimaDokument> {
 public:
  // One item (POZYCJA) of the document.
  PlikOptimaDokument& dodajKwoty(const XmlElement& oPoz);
  // One line of an invoice's VAT table (TABELKA_VAT).
  PlikOptimaDokument& dodajLinieVat(const XmlElement& oLinia);
};

class PlikOptima : public PlikXml {
 public:
  explicit PlikOptima(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

 private:
  void wczytaj();
  void dokument(const XmlElement& e);
  void rejestr(const XmlElement& e);
};
