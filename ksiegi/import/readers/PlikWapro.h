#pragma once
// The XML export of WAPRO (root MAGIK_EKSPORT): documents with their header,
// dates as day serials and VAT lines, and the export's own card file of
// partners, to which a document points by id. Before the file is parsed its
// text passes through contentManipulate, which cuts out the elements that
// hold only their default value; the reader takes an absent element as an
// empty text.
#include <string>
#include <string_view>
#include <vector>

#include "PlikXml.h"

class PlanImportowania;

class PlikWaproDokument : public DokumentStawek<PlikWaproDokument> {
 public:
  // One VAT line (STAWKA): its net and VAT added to the amount of its rate code.
  PlikWaproDokument& dodajStawkaVat(const XmlElement& oStawka);
};

class PlikWapro : public PlikXml {
 public:
  explicit PlikWapro(const XmlDocument& oXml);
  static const ZasadyRodziny kZasady;

  // The date of a day serial (73782 is 31 December 2002). The serial 0, an
  // empty text and a text that is no number are no date: the export writes
  // 0 where it has none, and 28 December 1800 must never reach a document.
  static Data parsujDate(std::string_view cSerial);
  // The file's text without the elements that carry default values, each
  // listed text cut out wherever it stands; any other text stays as it was.
  static std::string contentManipulate(std::string cContent);

  // The companies (by NIP, exactly as the company's NIP is written) whose
  // documents take their description from WYROZNIK: the setting of this key
  // in the section "ImportowanieDokumentow", NIPs separated by commas.
  static constexpr const char* KluczNIPowOpisu = "WaproOpisZWyroznikaNIP";

  // Numbers of the documents the file gives no issue date, in file order.
  std::vector<std::string> aBezDaty;

 private:
  void wczytaj();
};

// Stages the documents of a WAPRO export; says which had no issue date.
long importujWapro(PlanImportowania& okno, const XmlDocument& oXml);
