// EDI INVOIC invoices in XML (root "Document-Invoice") are read by the
// host's class "INVOIC_XML", which gives the IMPORT fields of one invoice;
// this program stages them as one row. Without the class the format is
// not read, and the user is told so.
#include "ImportXml.h"

#include "platform/Funkcje.h"

namespace ImportXml {

long importujINVOIC_XML(PlanImportowania& okno, const XmlDocument& oXml) {
  Klasa* k = Rejestr::instancja().klasa("INVOIC_XML");
  const MetodaKlasy* m = k ? k->metodaKlasy("importuj") : nullptr;
  if (!m || !*m) {
    // Offered a file of another format, the missing reader has nothing to say.
    if (oXml.selectSingleNode("/Document-Invoice")) Niepowodzenie("Format EDI INVOIC nie jest obsługiwany.");
    return 0;
  }
  Wartosc lista;
  try {
    // The document node answers the document's queries and keeps it alive
    // for as long as the class holds it.
    const Wartosc a[] = {Wartosc(ObiektPtr(oXml.getRootElement()))};
    lista = k->wyslij("importuj", a);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie udało się odczytać faktury EDI INVOIC: " + std::string(e.what()) +
                  "\r\n\r\nFaktura nie została zaimportowana.");
    return 0;
  }
  if (!lista.jestTablica() || lista.tablica().empty()) return 0;
  return zapiszListe(okno, ListaImportu{lista.tablica()});
}

}  // namespace ImportXml
