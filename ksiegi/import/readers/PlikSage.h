#pragma once
// The XML export of Sage Symfonia (root "FormatXML"): one trade document per
// "DokumentHandlowy", a sale when its register is "Sprzedaż VAT", its
// partner always the recipient, its amounts summed per rate from the
// footer. The documents keep the file's order.
#include "PlikXml.h"

class PlikSageDokument : public DokumentStawek<PlikSageDokument> {
 public:
  // One footer line (KwotaVAT): its net and VAT added to the amount of its rate.
  PlikSageDokument& dodajStawkaVat(const XmlElement& oKwota);
};

class PlikSage : public PlikXml {
 public:
  explicit PlikSage(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

 private:
  void wczytaj();
};
