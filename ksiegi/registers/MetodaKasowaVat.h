#pragma once
// The cash method of VAT (art. 21 ustawy o VAT) as pure rules over a
// document's typed marks and the company's settings: which documents enter
// the register through their payments, and when a sale's tax falls due at
// the latest. The VAT register (MetodaKasowa.cpp) reads the marks of the
// journal's rows and asks these.
#include <array>
#include <vector>

#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"

struct UstawieniaFirmyRoku;
struct SlotyVat;

// What the cash method reads of a document of the journal.
struct DokumentMetodyKasowej {
  int rejestr = 0;        // REJESTR: 0 outside VAT, 1 a sale, else a purchase
  int typTransakcji = 0;  // TYP_FAKT
  int rozliczenie = 0;    // ROZL_TYP: 0 kept outside the settlements
  bool zlyDlug = false;   // ZLY_DLUG: a bad-debt correction
  bool storno = false;    // STORNO
  bool oznaczenieMK = false;  // OZN_VAT "MK": the seller's mark of the cash method
  bool art19a = false;    // KAS_VAT: the purchase from a seller on the cash method
};

// The company's choices of the cash method.
struct UstawieniaMetodyKasowej {
  bool sprzedazWgDokumentu = false;  // every document marked MK, whatever the month (M_KASRDOK)
  bool zakupWgDokumentu = false;     // every purchase marked under art. 19a, whatever the month (M_KASWDOK)
  bool tylkoDlaSprzedazy = false;    // the method holds for sales only (M_KAS_SP)
  static UstawieniaMetodyKasowej z(const UstawieniaFirmyRoku& u);
};

// The document enters through its payments by its own mark, in any month:
// a sale marked MK when the company keeps such sales by the document, a
// purchase from a seller on the cash method (art. 86 ust. 10e) when it keeps
// those by the document.
bool metodaKasowaZawszeDlaDokumentu(const DokumentMetodyKasowej& d, const UstawieniaMetodyKasowej& u);

// The document enters through its payments in a month the company settles by
// the cash method: a sale or purchase (a purchase only when the method is
// not for sales alone) of an ordinary kind, kept in the settlements, neither
// a bad-debt correction (art. 89a, art. 89b ust. 1 and 4) nor a reversal.
bool metodaKasowaDlaDokumentu(const DokumentMetodyKasowej& d, const UstawieniaMetodyKasowej& u);

// The 180th day after the delivery: a sale's tax falls due then at the
// latest when the buyer is not an active VAT payer (art. 21 ust. 1 pkt 1).
Data dzien180MetodyKasowej(const Data& dataDostawy);

// A payment of a sale made after the 180th day, outside a purchase under
// art. 19a: its tax fell due before it came.
bool zaplataPo180Dniach(const Data& dataDostawy, const Data& dataZaplaty, bool art19a);

// What of a sale's amount `wartosc` is still unpaid on the 180th day, given
// what was paid up to it; zero when it is paid whole.
Liczba nieuregulowaneW180Dniu(const Liczba& wartosc, const Liczba& zaplaconoDo180);

// The net and tax of each VAT slot of `d` (in its order) that the last of
// the document's payments `kwoty` brings under the cash method, dated
// `dzien`: its share of each rate (art. 21 ust. 1), or, for the payment that
// completes the settlement (`konczy`), the exact rest of each rate after the
// payments before, so that the rows of a paid document add up to it. A slot
// the document leaves empty gets nothing; with `rozneBrutto` (the
// settlement is not the gross: the net outside VAT is not paid through it)
// that net stays out of the shares and of the rest.
std::vector<std::array<Liczba, 2>> udzialyZaplatyKasowej(const SlotyVat& d, const std::vector<Liczba>& kwoty, const Data& dzien, bool konczy,
                                                         bool rozneBrutto);
