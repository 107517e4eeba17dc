#pragma once
// The invoice visualisation: a structured invoice (FA(1), FA(2), FA(3)) laid
// out as an A4 printout with its verification QR codes, the way a
// bookkeeper hands it to a buyer who does not read the XML.
//
// Every value of the file is printed as text: pango is given plain text,
// never markup, so a partner name holding "<script>", "${…}" or quotes
// shows as written. Each party, line and total sits in its own cell, so
// a right-to-left run or override in one name cannot reorder another.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/druki/Wydruk.h"
#include "platform/magazyn/FakturySprzedazy.h"

// The printout of an invoice's XML text. `nrWefo` is the number the system
// gave it ("OFFLINE" or empty while it has none); the codes are printed in
// the order given. Throws BladWykonania, in Polish, for a text that is not
// a structured invoice of a schema the program knows.
OpisWydruku OpisWizualizacji(std::string_view xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody);

// The same rendered to a PDF file; answers the number of pages.
int WizualizacjaDoPdf(std::string_view xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody,
                      const std::filesystem::path& plik);

// The print job of the visualisation (form "WizualizacjaFaktury"): the XML
// text, the number text and the codes as {content, caption} pairs, handed
// to the printing service (the host's --pdf, the desktop's printing).
void DrukujWizualizacjeFaktury(const std::string& xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody);

// What the system keeps of a sales invoice's XML, and where it came from.
struct XmlFakturySprzedazy {
  enum class Zrodlo { Wyslany, Offline, Zbudowany };
  std::string tekst;
  Zrodlo zrodlo = Zrodlo::Zbudowany;
  std::string numerWefo;  // WEFO_REF as stored, trimmed
  Data dataFaktury;
};

// The XML of a sales document as the system sent it, byte for byte: the
// copy kept under its e-invoice number, else the copy the sending (or an
// offline issue) kept under its hash, else (an invoice not sent yet) the
// XML the writer builds now, checked against its schema.
// nullopt, with the reason in `komunikat`, when there is no such document
// or its XML cannot be built.
std::optional<XmlFakturySprzedazy> XmlWyslanejFaktury(const KluczDokumentu& klucz, std::string* komunikat = nullptr);

// What a visualisation shows: the XML, the number text and the codes.
struct DaneWizualizacji {
  std::string xml, nrWefo;
  std::vector<KodQrWydruku> kody;
};
// A sales invoice as it was sent: its XML (XmlWyslanejFaktury), its number,
// "OFFLINE" for an invoice issued offline that has none yet, and the codes
// the preview shows: the basic code from the hash of that very XML, and for
// an invoice issued offline the certificate code already made for it.
// Throws BladWykonania when the invoice or its XML is not there.
DaneWizualizacji DaneWizualizacjiFaktury(const KluczDokumentu& klucz);
// An invoice file: the number from its name when it is one, and the basic
// code from the file's own bytes, its issue date and its seller's NIP.
DaneWizualizacji DaneWizualizacjiPliku(const std::filesystem::path& plik);

// The visualisation of the invoice preview: one PDF page file per invoice
// shown, replaced when another is shown and deleted when the view goes.
// The page is rendered natively and handed to `pokaz` (the desktop's PDF
// view); a file name never comes from outside text unchecked: a number
// that passes the e-invoice number check names it, anything else gets a
// fresh name, always in this process's own temporary folder.
class WefoWizualizacja : public Obiekt {
 public:
  WefoWizualizacja() = default;
  ~WefoWizualizacja() override;

  // Renders and shows the invoice of the XML file; the same three values
  // as last time change nothing. False, after a message, when the file is
  // no invoice that can be shown.
  bool showWefoInvoice(const std::string& cXmlFile, const std::string& cNrWefo, const std::string& cQrCode);
  // Deletes the page file.
  void destroy();
  const std::string& sciezka() const { return cPath; }

  std::function<void(const std::filesystem::path&)> pokaz;

 private:
  void deleteTempFile();
  std::string cPath;
  std::optional<std::string> cXmlFile, cNrWefo, cQrCode;
};
