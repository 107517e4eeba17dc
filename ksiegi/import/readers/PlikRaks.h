#pragma once
// The XML exports of RAKS (root "RAKS": invoices and corrections of sales
// and purchases with their settlements and VAT registers) and of RAKS R3
// (root "RAKS_R3": purchase invoices with their positions). Amounts are in
// złoty as the files give them; a rate is kept as its two-digit code.
#include "PlikXml.h"

class PlikRaksDokument : public DokumentRodziny<PlikRaksDokument> {
 public:
  Data dDataKs;  // the posting date: the staged booking day and month

  // One settlement entry (ROZRACHUNEK): split payment, and for a payment
  // ("Z") its date and its amount in złoty.
  PlikRaksDokument& dodajRozrachunek(const XmlElement& oRozrachunek);
  // One VAT register (REJESTR_VAT): a purchase register gives the receipt date.
  PlikRaksDokument& dodajRejestrVAT(const XmlElement& oRejestr);
  // One register position (POZYCJA), added to the amount of its rate.
  PlikRaksDokument& dodajKwoty(const XmlElement& oPozycja);
};

class PlikRaks : public PlikXml {
 public:
  explicit PlikRaks(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

 private:
  void wczytaj();
};

class PlikRaksR3Dokument : public DokumentRodziny<PlikRaksR3Dokument> {
 public:
  // One position (WIERSZ of POZYCJE): goods go to book column 10, services to 11.
  PlikRaksR3Dokument& dodajKwoty(const XmlElement& oPozycja);
};

class PlikRaksR3 : public PlikXml {
 public:
  explicit PlikRaksR3(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

 private:
  void wczytaj();
};
