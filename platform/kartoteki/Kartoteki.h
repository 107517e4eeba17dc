#pragma once
// The card files: partners, the chart of accounts, payment forms, currencies,
// VAT markings and e-invoice document types, read and written through the
// data layer on either storage.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/vuvaroza/OznaczeniaSpecjalne.h"

// Members all have initialisers, so that a card given by a few designated
// members leaves the rest empty without a warning.
struct Kontrahent {
  std::string nazwaSkr{}, nazwaPel{};
  std::string nipKod{}, nip{};  // the country prefix apart from the number
  std::string adres{}, kod{}, miasto{}, kraj{}, krajKod{};
  int statusVat = 0;  // StatusVAT
  std::string formaZaplaty{}, konto{}, zdarzenie{};
  bool tp = false;         // a related party (marking "TP")
  bool specjalny = false;  // on the special partners' card (tax office, social insurance)
  std::string waluta{};    // default currency of the partner's documents
  int typTransakcji = -1;  // default transaction type; -1: none
  bool vatNieczynny = false;  // not an active VAT payer (VATNCZYN), whatever the NIP
};

// VAT status of a partner as the register of VAT payers gives it.
enum StatusVAT { StatusNieznany = 0, StatusCzynny = 1, StatusZwolniony = 2, StatusNiezarejestrowany = 3 };

// Fields of one card as stored, read by name; a field that was not read is
// an error, never an empty value.
class PolaKarty {
 public:
  const Wartosc& operator[](std::string_view pole) const;
  // A text field without the blanks around it.
  std::string tekst(std::string_view pole) const;
  const std::vector<std::pair<std::string, Wartosc>>& wszystkie() const { return p_; }

 private:
  friend class KartotekaKlientow;
  std::vector<std::pair<std::string, Wartosc>> p_;
};

class KartotekaKlientow {
 public:
  static std::optional<Kontrahent> znajdz(std::string_view nazwaSkr);
  // By NIP, with or without a country prefix and formatting.
  static std::optional<Kontrahent> znajdzPoNIP(std::string_view nip);
  // Another card (not `pominSkrot`) with the same NIP: two cards of one
  // taxpayer split its documents, so the user is warned before a second.
  static std::optional<Kontrahent> innyZTymNIP(std::string_view nip, std::string_view pominSkrot);
  // The card of a NIP as a document writes it ("945-198-11-63", "PL 945
  // 198 11 63"): the number compared without separators and prefix, a prefix
  // given compared with the card's; of several such cards the first not
  // blocked (BLOKADA), or the last one when all are.
  static std::optional<Kontrahent> znajdzPoNIPDokumentu(std::string_view nip);
  // The first card of that full name.
  static std::optional<Kontrahent> znajdzPoNazwiePelnej(std::string_view nazwaPel);
  // How many characters a short name can have.
  static int dlugoscNazwySkroconej();
  static std::vector<Kontrahent> wszyscy();
  static std::vector<Kontrahent> specjalni();
  // Adds, or replaces the card of the same short name. A NIP typed with its
  // prefix ("DE123…") is split into NIP_KOD and NIP. Throws on a refused lock,
  // an empty short name or a Polish NIP with a wrong check digit. Given the
  // short name the card had, the card is renamed (refused when the new name
  // is another card's).
  static void zapisz(const Kontrahent& k, std::string_view poprzedniaNazwa = {});
  // One field of a partner's card as it is stored (blanks kept), for the
  // fields other modules add to the card; empty for a partner not on file.
  // Throws for a field the card file does not have.
  static Wartosc pole(std::string_view nazwaSkr, std::string_view pole);
  // Several such fields of a card in one read, in the order named; none for
  // a partner not on file. Throws for a field the card file does not have.
  static std::optional<PolaKarty> pola(std::string_view nazwaSkr, const std::vector<std::string>& nazwy);
  // The bank account a document gives, kept on the card that has none: an
  // account on file is never replaced by one a document brings. True when
  // it was written.
  static bool uzupelnijRachunek(std::string_view nazwaSkr, const std::string& rachunek);
  // Where documents use the partner ("dokumentach zaksięgowanych (2)", …);
  // empty when nothing does.
  static std::string gdzieUzyty(std::string_view nazwaSkr);
  // Deletes the card; refused (throws, naming where it is used) while
  // documents use it.
  static void usun(std::string_view nazwaSkr);
  // The two-letter country code of a partner: the NIP prefix, or "PL" for a
  // domestic partner (empty for an unknown one).
  static std::string KodKraju(std::string_view nazwaSkr);
};

struct KontoKsiegowe {
  std::string konto{}, nazwa{};
  std::string kontoKs{};  // the account of the full accounts it maps to
  int ksiega = 0;      // book column (or a lump-sum rate code)
  int rejestr = 0;     // VAT register kind
  int typFakt = 0;     // transaction type
  int najemTyp = 0;    // rental kind
  bool pojazd = false; // a vehicle account
  std::string numerRej{};  // the vehicle's registration number
  std::string oznVat{};
  std::string wefoTyp{};    // e-invoice document type
  std::string zdarzenie{};  // default description of an entry
  Liczba bezKupP{}, bezOdlP{}, maxOdl{};  // shares not costs / not deductible, deduction cap
  bool kup = false;       // a tax-deductible cost
  bool tp = false;        // a related party
  std::vector<std::string> oznaczeniaSpecjalne{};  // special VAT markings (GTU_02, …)
};

class PlanKont {
 public:
  // The accounts of a year (0: RokKsiegowy).
  static std::vector<KontoKsiegowe> wszystkie(int rok = 0);
  static std::optional<KontoKsiegowe> znajdz(std::string_view konto, int rok = 0);
  // Adds or replaces; given the number the account had, renumbers it.
  static void zapisz(const KontoKsiegowe& k, int rok = 0, std::string_view poprzednie = {});
  // As for partners: the documents and cards that name the account.
  static std::string gdzieUzyte(std::string_view konto);
  static void usun(std::string_view konto);
};

struct FormaZaplaty {
  std::string nazwa;
  int dokument = 0;  // 1 transfer, 2 cash
  int termin = 0;    // days to pay
  bool calosc = false;  // settled in whole at once
};

class FormyZaplaty {
 public:
  static std::vector<FormaZaplaty> wszystkie();
  static std::optional<FormaZaplaty> znajdz(std::string_view nazwa);
  // Adds or replaces; given the name the form had, renames it.
  static void zapisz(const FormaZaplaty& f, std::string_view poprzedniaNazwa = {});
  // Refused while partners or documents name the form.
  static void usun(std::string_view nazwa);
  // The due date of a document of that date paid by that form.
  static Data termin(std::string_view nazwa, const Data& dataDokumentu);
};

class Waluty {
 public:
  static std::vector<std::pair<std::string, std::string>> wszystkie();  // code, name
  static bool istnieje(std::string_view kod);
  static std::string nazwa(std::string_view kod);
  // Adds or replaces a currency (the code is kept upper-case); given the
  // code it had, recodes it. Throws for a code that is not three letters.
  static void zapisz(std::string_view kod, std::string_view nazwa, std::string_view poprzedniKod = {});
  // Refused for the złoty and while documents, cards or rates name the currency.
  static void usun(std::string_view kod);
  // Puts a currency code missing from the card file there (a three-letter
  // code of ISO 4217); false for a code that is not one.
  static bool musiIstniec(std::string_view kod);
};

class OznaczeniaVAT {
 public:
  // Document markings of the VAT register (RO, WEW, FP, …).
  static const std::vector<Oznaczenie>& dokumentow();
  // Special markings of a document: the goods and services groups and the
  // procedures, each the name of a logical field of the entry.
  static const std::vector<Oznaczenie>& specjalne();
  static std::vector<std::string> znaneTagiPola();
};

// E-invoice document types: the markings of a document the system gave no
// number (issued offline, an invoice outside the system, another document),
// then the kinds of invoice.
class TypyDokumentowWefo {
 public:
  static const std::vector<Oznaczenie>& wszystkie();
  static bool poprawny(std::string_view kod);
};

// The card files' tables for a new company: payment forms and the domestic currency.
void ZalozKartotekiFirmy();
