#pragma once
// The model every reader of another program's XML export is built on: a
// file reader (PlikOptima, PlikXml01, ...) given the loaded document reads
// all of it at once into document objects, each holding the amounts of its
// VAT rates; the driver then stages each document as one row of IMPORT.
//
// Readers report nothing and stop at nothing: a missing element reads as an
// empty text, a text that is no number as 0, a text that is no date as the
// empty date. Once a reader is done, every document's amounts share one
// pair of columns (book, lump-sum) and its total is the sum of their net
// and VAT.
//
// A new format is one reader class (a document class with its own way of
// adding amounts, a file reader whose constructor reads the file and says
// how its documents are staged) and one row of the XML dispatch.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/xml/XmlDocument.h"

class PlanImportowania;
class RamkaCzytnika;

// What every XML reader (the families below and SkyShop) knows of a
// document's head and stages the same way.
struct NaglowekDokumentu {
  std::string cNumerDok, cNazwaSkr;
  Data dData, dDataOtrz;
  std::string cOpis;
  std::string cNazwaPel, cAdres, cMiasto, cKod, cKraj, cNIP;
};
// Writes the head into the open row: the kind (TYP), number, partner, date,
// description, receipt date, the sale and tax dates (dataSprz) and the
// partner's name, address and NIP.
void zapiszNaglowek(PlanImportowania& okno, const NaglowekDokumentu& d, int typ, const Data& dataSprz);

// The net and VAT of one rate code (and, in the families that split by
// column, of one book-column and lump-sum pair).
struct PlikDokumentKwota {
  // "23", "08", "00"; or the field that takes an exempt or not-subject net,
  // "NETTOZWOL" or "NETTO_NP" (WAPRO writes "ZWOL" and "NP").
  std::string cStawkaVAT;
  Liczba nNetto{0}, nVAT{0};
  int nKolumnaPKPiR = -1, nKolumnaRyczalt = -1;  // -1: not given
};

// One document of a reader. The members are those the drivers stage; a
// family that has no source for one leaves its default.
class PlikDokument : public NaglowekDokumentu {
 public:
  virtual ~PlikDokument() = default;

  int nTyp = 0;
  bool lSprzedaz = false;  // chooses the revenue or the cost defaults
  int nNrEwid = 0;
  std::string cUwagi, cNotatki;
  int nRejestr = -1, nKolumna = -1, nRyczalt = -1;  // -1: not given; 0 is a real value
  int nKonto = 0;
  int nTypTransakcji = 0;
  std::string cFormaZaplaty;
  Data dTerminZaplaty;
  bool lKorekta = false;
  std::string cNumerKorygowanego;  // the number of the document a correction corrects, where the file names it
  std::string cNIP_Kod;
  // The procedure markings of the JPK VAT file and split payment.
  bool lSW = false, lEE = false, lWSTO_EE = false, lIED = false, lTP = false, lTT_WNT = false, lTT_D = false, lMR_T = false,
       lMR_UZ = false, lI_42 = false, lI_63 = false, lB_SPV = false, lB_SPV_DOSTAWA = false, lB_SPV_PROWIZJA = false, lMPP = false;
  // lGTU[0] is GTU_01, ... lGTU[12] is GTU_13.
  std::array<bool, 13> lGTU{};
  bool lFP = false;  // invoice issued to a till receipt (Optima, XML01)
  Liczba nKwota{0}, nWartoscZaplacona{0};
  std::vector<PlikDokumentKwota> aKwoty;
  bool lCzescRozbitego = false;  // split off the document before it (another book column)

  // Members of single families.
  std::optional<std::string> cOznaczenieVat;  // WAPRO fills it, Sage leaves it empty
  Data dDataSprz;  // the sale date where a file gives it apart from the receipt date (WAPRO, Optima, Sage, XML01)
  std::string cWaluta;                        // Fakturownia
  Liczba nKurs{1};                            // Fakturownia
  std::string cIndeks;                        // Fakturownia's sort key

  // The amount of a key, appended (zero) when the document has none yet.
  PlikDokumentKwota& kwota(const std::string& cStawkaVAT, int nKolumnaPKPiR = -1, int nKolumnaRyczalt = -1);
  // Adds the net and the VAT an element gives at two paths (attributes such
  // as "/@KWOTA_NETTO" or children such as "/Netto") to the amount of a key.
  void dodajKwote(const XmlElement& e, const char* netto, const char* vat, const std::string& cStawkaVAT, int nKolumnaPKPiR = -1,
                  int nKolumnaRyczalt = -1);
  // Some amount is not zero.
  bool jakakolwiekKwota() const;
  // The total; the column pair and "no register" from the first amount.
  virtual void PodliczKwoty();
  // The same document without amounts, of the same class.
  virtual std::shared_ptr<PlikDokument> skopiujBezKwot() const = 0;

  // Splits the document at position i so that each document holds one
  // column pair: every amount of another pair than the first amount's moves
  // to one new document right behind it, which is split again in its turn.
  static void RozbijJesliPotrzeba(std::vector<std::shared_ptr<PlikDokument>>& aDokumenty, size_t i);
};

// The copy of a family's document keeps its class.
template <class T>
class DokumentRodziny : public PlikDokument {
 public:
  std::shared_ptr<PlikDokument> skopiujBezKwot() const override {
    auto d = std::make_shared<T>(static_cast<const T&>(*this));
    d->aKwoty.clear();
    return d;
  }
};

// A family whose amounts are keyed by the rate alone (Fakturownia, Sage,
// WAPRO): never split, and its total leaves the column and register the
// reader set.
template <class T>
class DokumentStawek : public DokumentRodziny<T> {
 public:
  void PodliczKwoty() override {
    this->nKwota = Liczba(0);
    for (const auto& k : this->aKwoty) this->nKwota += k.nNetto + k.nVAT;
  }
};

// What sets a family's staging apart from the common mapping.
struct ZasadyRodziny {
  bool kolumnaZOpcji = false;      // the book column settled by the import options (Optima, XML01)
  bool rodzajZOpcjiOkna = false;   // the kind's options are the window's own (Optima), else the call's
  bool oznaczenieFP = false;       // OZN_VAT "FP" for an invoice issued to a receipt
  bool waluta = false;             // WALUTA and KURS (Fakturownia)
  bool wapro = false;              // WAPRO: sale date, its VAT marking and rate labels
  // The family's own members, written after the common ones (RAKS: the booking day).
  void (*polaRodziny)(PlanImportowania&, const PlikDokument&) = nullptr;
};

// A file reader: the document it was given and the documents it read.
class PlikXml {
 public:
  explicit PlikXml(const XmlDocument& oXml) : oXML(oXml) {}
  virtual ~PlikXml() = default;
  PlikXml(const PlikXml&) = delete;
  PlikXml& operator=(const PlikXml&) = delete;

  std::vector<std::shared_ptr<PlikDokument>> aDokumenty;

 protected:
  // Splits every document by its column pairs, then totals each, under the
  // wait window "Przetwarzam plik".
  void rozbijIPodlicz();
  const XmlDocument& oXML;
};

// A correction keeps the document it corrects (cNumerKorygowanego) as an
// e-invoice correction keeps its own: first among the remarks (UWAGI) and
// whole in the notes (NOTATKI), before what they held; with its day where
// the file holds that document too.
void odwolaniaKorekt(std::vector<std::shared_ptr<PlikDokument>>& aDokumenty);

// Reading values the way every reader does.
namespace czytanie {
// A number of the file; 0 for an empty text or one that is no number.
Liczba liczba(const std::string& tekst);
Data data(const std::string& tekst);
// A rate in percent as its two-digit code: 8 "08", 23 "23", none "00".
std::string kodStawki(const std::string& tekst);
}  // namespace czytanie

// Stages the documents of a reader, one row each, through the frame's row
// cycle: the common mapping of the members, the book column where the
// family settles it, the amounts in the rate slots of the document's date.
// Answers the rows stored.
long ZapiszDokumentyXml(RamkaCzytnika& r, const std::vector<std::shared_ptr<PlikDokument>>& aDokumenty, const ZasadyRodziny& z);
