#pragma once
// The sales module's document functions: the tests of a transaction type (of
// the accounting basics) and the questions the e-invoice writers ask about the current sales document
// (its header row of OBROTYD, or a line row of OBROTYT, being the current
// record of the selected work area).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"
#include "platform/vuvaroza/TypyTransakcji.h"

class FunkcjeMagazynu : public TypyTransakcji {
 public:
  // The net part of a gross amount at a rate code in force on a day: the VAT
  // is taken "from the hundred" (gross × rate / (100 + rate), to the grosz).
  static Liczba cenaNetto(const Liczba& brutto, int kodStawki, const Data& data);
  static Liczba cenaBrutto(const Liczba& netto, int kodStawki, const Data& data);

  // ---- the current document's header (OBROTYD)

  // The invoice number as printed.
  static std::string numerFaktury(std::string_view faktura, std::string_view symbol, std::string_view dopisek);
  // The document's label ("FA 12/03/2024").
  static std::string numerDokumentu();
  static bool podatnikiemJestNabywca();
  static bool samofakturowanie();
  // A final invoice: one of its lines deducts an advance invoice.
  static bool fakturaKoncowa();
  static std::string POWOD_K();
  // The extra descriptions kept in WEFO_EX, one a line "key;value[;line]":
  // {key, value, line number or NIL for the whole invoice}.
  static Wartosc PobierzDodatkowyOpisZWefoEx(std::string_view wefoEx);
  // The list's icon: 1 sent, 2 rejected, 3 sent and awaiting, 0 not sent.
  static int ikona();
  static std::string typDokumentu();

  // ---- the current document's line (OBROTYT)

  static std::string OPIS();
  static std::string OPIS_RZ();
  // Unit price and value of the line in the document's pricing (gross on a
  // gross-priced document); a correction's value is the change it makes.
  static Liczba cenaJednostkowa(std::string_view symbol);
  static Liczba cenaJednostkowaPrzedKorekta(std::string_view symbol);
  static Liczba cenaJednostkowaPoKorekcie(std::string_view symbol);
  static Liczba wartosc(std::string_view symbol);
  static Liczba wartoscPrzedKorekta(std::string_view symbol);
  static Liczba wartoscPoKorekcie(std::string_view symbol);

  // ---- documents by key

  // Net (or gross with `brutto`) value of a document's lines at one rate
  // code (all codes when none), in its currency or converted to złoty.
  static Liczba wartoscDokumentu(int rok, std::string_view symbol, int miesiac, int numer, bool brutto, bool wWalucie,
                                 std::optional<int> kodStawki);
  static std::string numerZamowienia(int rok, std::string_view symbol, int miesiac, int numer);
  static Liczba wartoscZamowieniaBrutto(int rok, std::string_view symbol, int miesiac, int numer);

  // ---- bank accounts of an invoice: entries {account number, bank, SWIFT}

  static void DodajKontoBankoweDlaFaktury(Wartosc& konta, std::string_view konto);
  // The company's accounts marked as default for the currency.
  static void DodajDomyslneKontaBankoweDlaFaktury(Wartosc& konta, std::string_view waluta);
  static bool SprawdzCzyKontoBankoweDodaneDlaFaktury(const Wartosc& konta, std::string_view konto);
};

// The notes of a correction keep what it changed: "Było: …" and "Winno być: …",
// one a line, before the rest of the notes.
class WprowadzanieDokumentowMagazynu {
 public:
  static std::string zakodujNotatki(std::string_view bylo, std::string_view winnoByc, std::string_view uwagi = {});
  // With kind 2: {before, after}; NIL for notes without them.
  static Wartosc dekodujNotatki(std::string_view notatki, int rodzaj);
};
