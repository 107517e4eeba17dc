#pragma once
// "Wefo": one sales document seen as its structured invoice, before or
// after it went to the e-invoice system. The window shows the XML the
// system holds (the copy kept under the e-invoice number, the copy kept
// under the hash of an invoice sent or issued offline, or one built afresh
// for the window and deleted when it closes), the sending results in five
// read-only fields and the visualisation of the invoice; from it the XML
// is saved, the invoice sent and confirmed and its receipt (UPO) printed,
// all through WysylkaWefo. The window writes nothing into the document.
//
// `new` returns only when the window has been closed: it runs its own
// nested loop. The completion block runs once, whichever way it ends.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Rdzen.h"

class WefoWizualizacja;

class PodgladWefo : public OknoModalne {
 public:
  PodgladWefo();
  ~PodgladWefo() override;

  // Opens the preview of the document and stays in its loop until it is
  // closed; returns at once (after the message, if any, and the block)
  // when it cannot be opened.
  void init(int rok, const std::string& symbol, int miesiac, int numer, BlokPtr blok = nullptr);
  void destroy() override;
  bool zapisz();
  void wyslij();
  void potwierdz(std::optional<std::string> sesja = std::nullopt, std::optional<std::string> faktura = std::nullopt);
  void upo();
  // Places the panel, the view and the buttons for the drawing area's size.
  void drawingAreaResize();
  void odswiezPrzyciski();
  void odswiezPodglad();

  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0, nNumer = 0;
  Data dDataFakt;
  BlokPtr bBlokPonowienia;
  std::string cPlik, cHash, cFaktura, cXmlFileName;
  bool lRemoveXmlFile = false;
  std::string cReferenceNumber, cSessionNumber, cWefoReferenceNumber, cWefoHash, cWefoTyp;
  std::shared_ptr<PoleOpisu> oXML;
  std::shared_ptr<WefoWizualizacja> oWefoWizualizacja;
  enum PrzyciskPodgladu : int { PrzyciskZapisz = 0, PrzyciskWyslij = 1, PrzyciskPotwierdz = 2, PrzyciskUpo = 3, PrzyciskAnuluj = 4 };
  std::shared_ptr<PrzyciskZIkona> aPrzycisk[5];
  std::shared_ptr<PoleTekstowe> oReferenceNumber, oWefoReferenceNumber, oProcessingCode, oProcessingDescription, oHash;
  std::shared_ptr<Ramka> oPanel;

 private:
  void zakoncz();
  bool zakonczony_ = false;
};
