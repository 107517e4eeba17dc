#pragma once
// When a bad-debt correction "in minus" may be made. A debt is deemed
// unrecoverable once it is not paid within 90 days from the day its due date
// passed (art. 89a ust. 1a ustawy o VAT; the debtor's side art. 89b ust. 1,
// the income tax's art. 26i ustawy o PIT run the same way); the correction
// belongs to the settlement for the period in which the 90th day falls, never
// to an earlier one (art. 89a ust. 3). The creditor's relief lapses: in VAT
// 3 years from the end of the year the invoice was issued (art. 89a ust. 2
// pkt 5), in income tax 2 years. It reads no table and no setting.
#include <string>

#include "platform/runtime/Data.h"

// The first day a correction of a debt due on `termin` may carry: the 90th
// day after it (empty for no due date).
Data pierwszaDataUlgiNaZleDlugi(const Data& termin);

struct WnioskowanaUlgaNaZleDlugi {
  Data termin{};                         // the due date (empty: none given)
  int rokOkresu = 0, miesiacOkresu = 0;  // the settlement period the correction goes to
  Data korekta{};                        // the correction's own date (empty: the period alone is checked)
  Data wystawienie{};                    // the invoice's date (empty: no lapse checked)
  int lataPrzedawnienia = 0;             // the creditor's lapse in years (0: the debtor's, none)
};

enum class OdmowaUlgiNaZleDlugi {
  Brak,
  BezTerminu,      // no due date: nothing to count the 90 days from
  ZaWczesnyOkres,  // a period before that of the 90th day
  ZaWczesnyDzien,  // that period, but a day before the 90th
  Przedawniona,    // after the lapse
};

struct TerminUlgiNaZleDlugi {
  OdmowaUlgiNaZleDlugi odmowa = OdmowaUlgiNaZleDlugi::Brak;
  Data pierwszyDzien{};  // the 90th day after the due date
  Data koniec{};         // the relief's last day (empty: it does not lapse)
  bool dozwolona() const { return odmowa == OdmowaUlgiNaZleDlugi::Brak; }
};

TerminUlgiNaZleDlugi terminUlgiNaZleDlugi(const WnioskowanaUlgaNaZleDlugi& w);

// Whom the creditor's supply was made to, as far as the relief asks.
struct NabywcaZlegoDlugu {
  bool podatnik = true;   // a taxpayer carrying on a business: one with a tax number; a consumer has none
  bool czynnyVat = true;  // registered as an active VAT payer
};

// The buyer as the sale document keeps it: its tax number as at the sale,
// an empty one too, whatever the card says today; a storage whose documents
// keep no buyer's data (an old one) has only the card.
struct NabywcaNaDokumencie {
  bool daneNaDokumencie = false;
  std::string nip;
};
// The buyer's card as it is now: its tax number and whether it is marked as
// no active VAT payer.
struct NabywcaNaKarcie {
  std::string nip;
  bool nieczynnyVat = false;
};
// Whom the sale was made to: a taxpayer by the tax number on the document;
// no active VAT payer only where the card marks the same tax number so (the
// document keeps no such mark, and a card given another number later is
// another buyer).
NabywcaZlegoDlugu nabywcaZlegoDluguDokumentu(const NabywcaNaDokumencie& d, const NabywcaNaKarcie* karta);

enum class PodatekUlgiNaZleDlugi { Vat, Dochodowy };

enum class OdmowaNabywcyZlegoDlugu {
  Brak,
  NiePodatnik,   // a consumer: no supply to a taxpayer, no trade transaction
  NieCzynnyVat,  // VAT before 1 October 2021: the buyer was to be an active VAT payer
};

// The creditor's relief only for a debt of a taxpayer. VAT (art. 89a ust. 2
// pkt 1 ustawy o VAT): a supply to a taxpayer (art. 15); in the wording
// before 1 October 2021 (changed by Dz.U. 2021 poz. 1626) to one registered
// as an active VAT payer. Income tax (art. 26i ust. 1 ustawy o PIT, and the
// lump sum after it): a debt of a trade transaction, made between
// entrepreneurs. The wording in force on the day of the correction applies.
OdmowaNabywcyZlegoDlugu nabywcaUlgiNaZleDlugi(const NabywcaZlegoDlugu& n, PodatekUlgiNaZleDlugi podatek, const Data& korekta);
