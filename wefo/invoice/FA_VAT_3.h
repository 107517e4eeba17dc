#pragma once
// The form of the published schema FA(3), in force for invoices dated from
// 1 February 2026: one sales document of the sales module (OBROTYD with its
// lines and parties) written as the FA(3) invoice.
//
// The writer is one pass in document order: the header, the seller and the
// buyer, the further parties, the invoice data with the sums by rate, the
// annotations, the invoice kind with the correction data and descriptions,
// the advance invoices settled, the lines, the settlement and payment, the
// transaction terms, the order of an advance invoice and the footer. Each
// step appends its elements when it runs, so the order of the steps is the
// order of the document.
#include <memory>
#include <optional>
#include <string>

#include "FA_VAT.h"
#include "platform/Runtime.h"

class FA_VAT_3 : public FA_VAT {
 public:
  // The key of the sales document; without one the form reads a received invoice.
  FA_VAT_3(int rok = 0, std::string symbol = {}, int miesiac = 0, int numer = 0);
  ~FA_VAT_3() override;

  static Data prawidlowyOd() { return Data(2026, 2, 1); }
  static std::optional<Data> prawidlowyDo() { return std::nullopt; }

  // Fills an address element: KodKraju, AdresL1 (street line; "Brak" when
  // empty) and AdresL2 (postal code and town) when there is one.
  void dodajAdres(XmlElement& adres, std::string_view kraj = {}, std::string_view ulica = {}, std::string_view nrDomu = {},
                  std::string_view nrLokalu = {}, std::string_view miasto = {}, std::string_view kod = {});
  // The role elements of a further party (Rola, or RolaInna with OpisRoli;
  // Udzial for a buyer's share).
  void rola(XmlElement& podmiot, std::string_view rola, const Liczba& udzial = Liczba(0));
  // One key-and-value description, split into pieces of at most 256
  // characters (keys "Uwagi 1", "Uwagi 2", … for a long value); nothing for
  // an empty value. A line number ties it to an invoice line.
  void dodatkowyOpis(XmlElement& rodzic, std::string_view klucz, std::string_view wartosc, int nrWiersza = 0);

  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0, nNumer = 0;

 protected:
  void wypelnijXml() override;
  std::string kluczKopii() const override { return cUid_; }

 private:
  struct Przebieg;  // the working values of one run of the writer
  void naglowek();
  void podmiot1();
  void podmiot2();
  void podmioty3();
  void fa();
  void adnotacje();
  void rodzajFaktury();
  void korekta();
  void opisy();
  void zaliczki();
  void wiersze();
  void platnosc();
  void warunkiTransakcji();
  void zamowienie();
  void stopka();

  std::unique_ptr<Przebieg> p_;
  std::string cUid_;
};
