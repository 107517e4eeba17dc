#pragma once
// The OCR service of the host (`oOCRApi`) and its recognised document
// (`OcrLedgerEntry`). A file is turned into text (a PDF's own text layer
// through poppler; a scan or a photograph read by tesseract at 300 dpi),
// and a rule-based reader takes the invoice's fields from that text.
//
// The reader never guesses: a field it cannot find stays empty, and a field
// it found with doubt (figures that do not add up, a party it could not
// place) is named in the notes (`NOTATKI`) for the bookkeeper to check.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Obiekt.h"

// One recognised document: members named after the fields of a staged row
// (`IMPORT`). Every member the import reads exists from the start, empty;
// `REJESTR` only once it is set. A name the document does not have is an
// error, as for any object.
class OcrLedgerEntry : public Obiekt {
 public:
  OcrLedgerEntry();
  // The members every recognised document has (REJESTR aside), as the import reads them.
  static const std::vector<std::string>& czlony();
  Wartosc wyslij(std::string_view metoda, Argumenty args = {}) override;
  bool rozumie(std::string_view metoda) const override;

  bool isFieldDefined(std::string_view nazwa) const;
  Wartosc getNoIVar(std::string_view nazwa) const;
  void ustaw(std::string_view nazwa, Wartosc w);
  const std::map<std::string, Wartosc, std::less<>>& pola() const { return pola_; }

 private:
  std::map<std::string, Wartosc, std::less<>> pola_;  // key: upper case
};

namespace ocr {

// What a file gives: its text, one element per page (the text layer of a
// PDF, or what tesseract reads of a scan), and the QR codes on its pages.
struct TrescPliku {
  std::vector<std::string> strony;
  std::vector<std::string> kodyQr;
  std::vector<size_t> stronyKodow;  // the page (from 0) of each code
};
// Throws BladWykonania, in Polish, for a file it cannot open. `znany`, when
// given, is asked with the QR codes found so far before a scan is read by
// tesseract (seconds a page): true when the codes alone give the document,
// and the scan's text is then left unread.
TrescPliku CzytajPlik(const std::filesystem::path& plik,
                      const std::function<bool(const std::vector<std::string>&)>& znany = {});
// The text layer of a PDF's pages (empty texts for pages without one).
std::vector<std::string> TekstPdf(const std::filesystem::path& plik);

// The invoice read from its text; `nipFirmy` is the company's own NIP
// (as the seller it makes the document a sale), empty when unknown. A
// verification code of the e-invoice system (KOD I) among `kodyQr` gives
// the seller's NIP and the issue date exactly; they win over the text.
std::shared_ptr<OcrLedgerEntry> OdczytajFakture(const std::string& tekst, const std::string& nipFirmy,
                                                const std::vector<std::string>& kodyQr = {});

// The documents of the stored invoice whose hash a verification code of
// the e-invoice system (KOD I) among `kodyQr` carries, read from its XML
// (exact) by the e-invoice module. Empty when no code is a KOD I, the
// module is absent or no stored invoice has that hash.
std::vector<std::shared_ptr<OcrLedgerEntry>> FakturyZKoduI(const std::vector<std::string>& kodyQr);

// What the reader asks of the e-invoice module. The module sits above this
// layer and puts its own in place when it loads; the default serves a
// program without it, which can check no number and has no stored invoice.
class UslugiWefo {
 public:
  virtual ~UslugiWefo() = default;
  // Whether an e-invoice number passes the module's number check; nullopt
  // when nothing here can check it.
  virtual std::optional<bool> poprawnyNumer(const std::string& numer);
  // The import fields of each document of the stored invoice that the
  // seller's NIP and the hash of a verification code name, as {field,
  // value} pairs; none when no stored invoice has that hash. Throws
  // BladWykonania when the stored invoice cannot be read.
  virtual std::vector<Wartosc> fakturyZeSkrotem(const std::string& nip, const std::string& skrot);
};
// nullptr puts the default back.
void UstawUslugiWefo(std::shared_ptr<UslugiWefo> u);
std::shared_ptr<UslugiWefo> BiezaceUslugiWefo();

// The pages (from 0, in order) of a PDF written as a new PDF file; throws
// BladWykonania, in Polish, when it cannot be written.
void ZapiszStronyPdf(const std::filesystem::path& z, const std::vector<size_t>& strony, const std::filesystem::path& cel);

// Whether the reading of images (tesseract with the Polish data) can work.
bool OdczytObrazowGotowy();

}  // namespace ocr
