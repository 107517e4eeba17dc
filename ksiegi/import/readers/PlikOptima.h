#pragma once
// The XML export of Comarch ERP Optima (root "ROOT"): invoices as DOKUMENT
// elements and the records of its VAT registers of sales and purchases.
// A document whose items lie in several book columns becomes one document
// per column, in the order the columns first appear.
#include "PlikXml.h"

class PlikOptimaDokument : public DokumentRodziny<PlikOptimaDokument> {
 public:
  // One item (POZYCJA) of the document. An item that gives neither its VAT
  // nor its gross adds nothing and is named in `brak`: the document is not
  // staged half read.
  PlikOptimaDokument& dodajKwoty(const XmlElement& oPoz);
  std::string brak;

 private:
  int pozycji_ = 0;  // the items read so far

 public:
  // One line of an invoice's VAT table (TABELKA_VAT).
  PlikOptimaDokument& dodajLinieVat(const XmlElement& oLinia);
};

class PlikOptima : public PlikXml {
 public:
  explicit PlikOptima(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;
  // Why each document left out of the file was not staged, in file order.
  std::vector<std::string> aPominiete;

 private:
  void wczytaj();
  void dokument(const XmlElement& e);
  void rejestr(const XmlElement& e);
  void dodaj(std::shared_ptr<PlikOptimaDokument> d);
};

// Stages the file's documents and tells the user of those left out.
long importujOptima(PlanImportowania& okno, const XmlDocument& oXml);
