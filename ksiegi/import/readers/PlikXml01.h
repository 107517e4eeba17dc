#pragma once
// The invoice export whose root element is "DocumentElement": one header
// "nag" with the invoice's number, dates, payment and both parties, and any
// number of positions "poz", each a VAT rate, a unit price and a quantity.
// One file is one invoice; it is a sale when the seller's tax number is the
// company's.
#include "PlikXml.h"

class PlikXml01Dokument : public DokumentRodziny<PlikXml01Dokument> {
 public:
  // One position: its price times quantity, and the VAT of that at its rate,
  // unrounded.
  PlikXml01Dokument& dodajKwoty(const XmlElement& oPoz);
};

class PlikXml01 : public PlikXml {
 public:
  explicit PlikXml01(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

 private:
  void wczytaj();
};
