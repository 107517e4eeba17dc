#pragma once
// The common class of the structured-invoice schemas (FA(1), FA(2), FA(3)):
// the form base with the invoice hash, and the writer of one sales document
// of the sales module (OBROTYD with its lines and parties) that the schema
// classes share.
//
// The writer is one pass in document order: the header, the seller and the
// buyer, the further parties, the invoice data with the sums by rate, the
// annotations, the invoice kind with the correction data and descriptions,
// the advance invoices settled, the lines, the settlement and payment, the
// transaction terms, the order of an advance invoice and the footer. Each
// step appends its elements when it runs, so the order of the steps is the
// order of the document. A step whose rule is the same in every schema is
// written here once; a schema class overrides the steps where its schema
// differs.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CzytnikFaktury.h"
#include "WefoFormularz.h"
#include "platform/magazyn/FakturySprzedazy.h"

class FA_VAT : public WefoFormularz {
 public:
  // Told when an invoice with an exempt supply has no legal basis for it.
  static constexpr const char* kBrakPodstawyZwolnienia =
      "Faktura zawiera sprzedaż zwolnioną z VAT, a nie ma podstawy prawnej zwolnienia (art. 106e ust. 1 pkt 19 ustawy o VAT): podaj "
      "przepis ustawy, dyrektywy albo inną podstawę zwolnienia";

  // Told when an invoice paid by transfer names no account to pay it to.
  static constexpr const char* kBrakRachunku = "Faktura płatna przelewem nie podaje rachunku bankowego, na który nabywca ma zapłacić";

  // Told when an invoice in the split payment names no account to pay it to.
  static constexpr const char* kBrakRachunkuPodzielonejPlatnosci =
      "Faktura w mechanizmie podzielonej płatności nie ma rachunku bankowego, na który nabywca mógłby ją zapłacić: podaj rachunek na "
      "fakturze, w danych firmy albo jako domyślny rachunek bankowy";

  ~FA_VAT() override;

  // SHA-256 of the text's bytes, Base64; "" for an empty text.
  static std::string obliczHash(std::string_view tekst);
  // The hash of a sales document's invoice: of its stored copy when it was
  // sent and the copy is here, else of the invoice built now in the schema
  // of its date. With zachowaj, a built invoice is kept under its hash.
  // "" when no form can be made for the document (why is in komunikat).
  static std::string obliczHashFaktury(int rok, const std::string& symbol, int miesiac, int numer, bool zachowaj = false,
                                       std::string* komunikat = nullptr);
  // The form of a sales document in the schema of the given system code, or
  // by default the one the company's environment takes today (the day it
  // would be sent); none for a document that is not there or a schema the
  // environment does not take (why is in komunikat).
  static std::unique_ptr<FA_VAT> dlaDokumentu(int rok, const std::string& symbol, int miesiac, int numer,
                                              std::string_view kodSystemowy = {}, std::string* komunikat = nullptr);

  // A document of the sales module that an invoice names: the invoice it
  // corrects, an advance invoice it settles.
  struct Odwolanie {
    KluczDokumentu klucz;
    std::string rodzaj;   // "Faktura korygowana", "Faktura zaliczkowa"
    std::string numer;    // as the invoice names it
    std::string wefoRef;  // its number in the system; empty when none
    Data dataFaktury;
    // It is to get a number in the system and has none yet: an invoice
    // naming it cannot be written truthfully before it has one.
    bool czeka() const;
    // Why the invoice naming it is not written yet.
    std::string opisBraku() const;
  };
  // The documents of the sales module the document names (its corrected
  // invoice first, then the advance invoices it settles).
  static std::vector<Odwolanie> odwolania(const KluczDokumentu& k);

  // A received invoice file as the form of its schema, holding the
  // document. Only a schema the registry knows by its system code, version
  // and namespace is taken: an unknown one is refused, never guessed. None
  // when the file cannot be read or is no invoice we read (why is in komunikat).
  static std::unique_ptr<FA_VAT> otrzymana(const std::filesystem::path& plik, std::string* komunikat = nullptr);
  // A received invoice file read into import fields by the reader of its
  // schema. A file whose name holds its e-invoice number (as downloaded, or
  // renamed around it) gives the number and the day the system accepted it,
  // as the import takes them. None for a refused file (why
  // is in komunikat); an empty list when the reader refused and said why.
  static std::optional<ListaImportu> importujPlik(const std::filesystem::path& plik, std::string* komunikat = nullptr);
  // The import field list of the received invoice the form holds; the
  // number in the e-invoice system and the day the system accepted it may
  // be empty. Empty when the schema is not read.
  virtual ListaImportu importuj(std::string_view numer = {}, std::string_view dataPrzyjecia = {}) = 0;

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

  // What the last build found the buyer may miss although the invoice may
  // go (paid by transfer, it names no account in its currency): one
  // sentence each, ". " between them; empty when nothing. Said, not refused.
  std::string uwagiTresci() const;

  // What the last build found wrong in the invoice's content although the
  // schema may take it (no seller's address, an exempt supply without its
  // legal basis, sums by rate that do not make the total): one sentence
  // each, ". " between them; empty when nothing.
  std::string bladTresci() const override;

  // The key of the sales document; without one the form reads a received invoice.
  int nRok = 0;
  std::string cSymbol;
  int nMiesiac = 0, nNumer = 0;

 protected:
  struct Przebieg;  // the working values of one run of the writer

  // Under the margin scheme's element, the kind of margin (art. 119 and 120
  // ustawy o VAT) the document's kind names; nothing for another kind.
  void rodzajMarzy(XmlElement& marza) const;

  // Binds the form to a sales document and takes its stored invoice's number and hash.
  FA_VAT(int rok, std::string symbol, int miesiac, int numer);

  void wypelnijXml() override;
  std::string kluczKopii() const override { return cUid_; }

  // ---- the steps of the writer
  virtual void naglowek();
  virtual void podmiot1() = 0;
  virtual void podmiot2() = 0;
  virtual void podmioty3() = 0;
  virtual void fa();
  virtual void adnotacje();
  virtual void rodzajFaktury();
  virtual void korekta();
  virtual void opisy();
  virtual void zaliczki();
  virtual void wiersze();
  virtual void platnosc();
  virtual void warunkiTransakcji();
  virtual void zamowienie();
  virtual void stopka();

  // ---- parts of the parties' steps the schemas share
  void firmaSprzedawca(XmlElement& podmiot);
  void nabywca(XmlElement& podmiot);
  void podmiotyDokumentu();
  void transport(XmlElement& rodzic, bool ladunek);
  // The opening of Fa: currency, dates, number, warehouse document.
  void poczatekFa();
  // The four groups of rates with their VAT (in złoty too for a foreign
  // currency); with oss, the one-stop-shop sales are left out of them.
  void sumyGrup(bool oss);
  // The net value of the document's lines at a rate code.
  Liczba netto(int kod) const;
  // The day a payment is stated to have come.
  Data dataZaplaty() const;
  // TypKorekty: the user's choice, else by the kind of correction (after fa()).
  std::string typKorekty() const;

  // ---- where the schemas differ inside a common step
  // The rate of an invoice line (P_12 …) or of an order line (P_12Z …).
  virtual void stawka(XmlElement& wiersz, int kod, bool zamowienia) = 0;
  // The described term of payment, under TerminPlatnosci (made on demand).
  virtual void opisTerminu(const std::function<XmlElementPtr()>& termin) = 0;
  // How many of the party roles the schema knows (FA(3) adds the employee).
  virtual int liczbaRol() const { return 11; }
  // The contract and the sales module's own descriptions: FA(3) only.
  virtual bool umowyIOpisyWefo() const { return false; }
  // The name of a line's goods (P_7, P_7Z), as long as the schema allows.
  virtual std::string nazwaTowaru(std::string_view t) const { return formatujTekst512(t); }
  // A correction's line has a state before when it has a name, quantity or
  // price before; FA(2) counts its classification and GTU group too.
  virtual bool kodyStanuPrzed() const { return false; }
  // The footer's registers name the company in full (not in FA(1)).
  virtual bool pelnaNazwaWStopce() const { return true; }
  // Nothing to pay at all is stated as nothing to settle (FA(2)).
  virtual bool zeroDoRozliczenia() const { return false; }
  // The sums by rate are checked against the total (not in FA(1), whose
  // fields are laid out otherwise).
  virtual bool sprawdzanieSum() const { return true; }

  // A fault of the content, told to the user when the invoice is checked.
  void zglosBladTresci(std::string opis) { bledyTresci_.push_back(std::move(opis)); }
  void zglosUwageTresci(std::string opis) { uwagiTresci_.push_back(std::move(opis)); }
  // The sum of the P_13 and P_14 fields against P_15.
  void sprawdzSumy();

  std::unique_ptr<Przebieg> p_;

 private:
  std::string cUid_;
  std::vector<std::string> bledyTresci_, uwagiTresci_;
};
