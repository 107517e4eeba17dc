#pragma once
// XML files in the import. Every file is first read by the safe parser (no
// network, no DTD, no entities), then chosen by its root element's name: a
// JPK file goes to the host's JPK class, a received e-invoice to the form
// of its schema, any other export to the driver of its format. A file
// whose root no format knows is offered to all of them and, when none
// stages a document, reported by its root's name.
//
// A received e-invoice is staged with the e-invoice number and date of its
// file name only: the name must be the checked number with ".xml", and the
// file is kept under that number in the company's "Wefo" folder.
#include <string>
#include <utility>
#include <vector>

#include "ksiegi/import/PlanImportowania.h"
#include "platform/xml/XmlDocument.h"
#include "wefo/invoice/CzytnikFaktury.h"

class FA_VAT;

namespace ImportXml {

using PolaDodatkowe = std::vector<std::pair<std::string, Wartosc>>;

// A driver stages the documents of a loaded export of its format; 0 when
// the document holds none of its kind.
using Sterownik = long (*)(PlanImportowania&, const XmlDocument&);
enum class Otwarcie { Jpk, Wefo, Xml };

// One row of the dispatch. A new format is its reader and one row here.
struct Format {
  const char* korzen;  // the root element's name, compared exactly
  const char* nazwa;   // the format for the user ("XML programu WAPRO")
  Otwarcie otwarcie;
  Sterownik sterownik = nullptr;                // none: not read yet
  std::string (*filtr)(std::string) = nullptr;  // the file's text before it is parsed
};
// In the order the root names are compared and the drivers asked.
const std::vector<Format>& formaty();

long importuj(PlanImportowania& okno, const std::string& cPlik);


// Stages the import field list of a received invoice (its number and date
// go into WEFO_REF and WEFO_DATA when given); pola are written into every
// row where their value is not empty. Answers the rows stored.
long importujWefo(PlanImportowania& okno, FA_VAT& formularz, const std::string& cNumer, const std::string& cData,
                  const PolaDodatkowe& pola = {});
// Stages what the JPK object made of its file gives from `importuj`.
long importujJpk(PlanImportowania& okno, Obiekt& oJpk);
// One row per document of an import field list, its pairs in order.
long zapiszListe(PlanImportowania& okno, const ListaImportu& lista, const PolaDodatkowe& pola = {});
// An EDI INVOIC invoice through the host's class "INVOIC_XML"; without the
// class the user is told the format is not read, and nothing is staged.
long importujINVOIC_XML(PlanImportowania& okno, const XmlDocument& oXml);

}  // namespace ImportXml
