#pragma once
// The cash method of income tax (ustawa o PIT, art. 14aa) as the book and
// the lump-sum register share it: a document's revenue or cost enters on the
// day it is paid and as far as it is paid, one row per payment. What the two
// registers do differently (which journal rows they take, which columns a
// payment fills) they pass in; the payments, their order, the document's
// earlier payments and the paid part of each VAT rate are read here once.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "UdzialyZaplat.h"
#include "platform/Funkcje.h"
#include "platform/Runtime.h"

namespace KasowyPIT {

// The fields of the selected area's record; an error when no table is selected.
ZrodloPol& rekord();
// a × b ÷ c; nothing to share by when c is zero.
Liczba proporcja(const Liczba& a, const Liczba& b, const Liczba& c);

// A payment is booked on its date, or on the document's when it came before it.
Data dataKsiegowania(const Data& data, const Data& dataDok);

// The payments of one document booked on one day in one currency, summed.
struct Zaplata {
  int rok;
  std::string nazwaSkr, numerDok;
  Data dataDok, data;  // data: the booking day (dataKsiegowania)
  std::string waluta;  // "   " for złoty
  Liczba kwota;
};

// The payments of ZAPLATK of `katalog` booked from `od` to `doDnia`, by
// booking day. `przycieteKlucze`: the document's partner and number without
// the blanks around them (as the lump-sum register finds its journal rows),
// else as stored (as the book does).
std::vector<Zaplata> zaplatyOkresu(const std::string& katalog, const Data& od, const Data& doDnia, bool przycieteKlucze);

// What a register decides of a payment's journal rows.
struct Rejestr {
  int numerEwidencji;
  bool fakturyFP;  // documents marked FP enter too
  // A journal row the register leaves out before the common rules are asked.
  std::function<bool(const Zaplata&)> pomin;
  // The register's method for the row's date: 1 is the cash method.
  std::function<int(const Data&)> metoda;
  // Whether the row is revenue, which has entered on the 730th day after its date.
  std::function<bool()> przychod;
  // Books `kwota` (złoty) of the payment on the current journal row.
  std::function<void(const Zaplata&, const Liczba&)> zaplata;
};
// Hands every payment to the journal rows of its document that the register
// takes by the cash method, as far as the payment pays them.
void rozdzielZaplaty(const std::vector<Zaplata>& zaplaty, const Rejestr& r);

// Whether the shares of the current journal row leave its net not subject to
// VAT out: a sales invoice (type 0 or 20) settled for other than its gross.
bool bezNiePodlegajacych();

// The current document's payments up to a booked one, in złoty.
struct ZaplatyDokumentu {
  std::vector<std::pair<Data, Liczba>> lista;  // the earlier ones by day, then the booked one
  Liczba wczesniej;                            // the earlier ones' sum

  std::vector<Liczba> kwoty() const;
  // The payments as net amounts: each in the proportion of `netto` to the
  // booked one, which becomes `netto` itself.
  void naNetto(const Liczba& netto);
};
// The payments of the document (year, partner, number, date) dated before
// `data`, a payment in a currency at `kurs`, then the booked `kwota`.
// `wgDatyKsiegowania`: an earlier payment's day is its booking day, else its
// own date; `jednaNaDzien`: the payments of one day are summed.
ZaplatyDokumentu zaplatyDokumentu(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
                                  const Liczba& kwota, const Liczba& kurs, bool wgDatyKsiegowania, bool jednaNaDzien);

// The part of `calosc` that the last of n payments takes: its share, or for
// the payment that completes the settlement the whole less the earlier
// payments' shares, so that the parts add up to the whole.
Liczba czescOstatniej(bool konczy, const Liczba& calosc, size_t n, const std::function<Liczba(size_t)>& udzial);

// {net, VAT} of the last of `kwoty` in each rate slot of `stawki` that the
// current record fills, by its code; `konczy`: the payment completes the settlement.
std::vector<std::pair<int, std::array<Liczba, 2>>> udzialyStawek(const UdzialyZaplat& udzialy, const std::vector<int>& stawki,
                                                                 const std::vector<Liczba>& kwoty, bool konczy, const Data& data,
                                                                 bool wylaczNp);

}  // namespace KasowyPIT
