#pragma once
// The cash method of income tax (ustawa o PIT, art. 14aa) as the book and
// the lump-sum register share it: a document's revenue or cost enters on the
// day it is paid and as far as it is paid, one row per payment. What the two
// registers do differently (which journal rows they take, which columns a
// payment fills) they pass in; the payments, their order, the document's
// earlier payments and the paid part of each VAT rate are read here once.
#include <array>
#include <functional>
#include <optional>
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
// The first `pozycja` of `kwoty` as net amounts: each in the proportion of
// `netto` to the last of them, which becomes `netto` itself.
std::vector<Liczba> zaplatyNetto(const std::vector<Liczba>& kwoty, size_t pozycja, const Liczba& netto);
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

// {net, VAT} of the last of `kwoty` in each rate slot that the document `d`
// fills, by its code (udzialyZaplatyKasowej, the one VAT share of a payment);
// `konczy`: the payment completes the settlement.
std::vector<std::pair<int, std::array<Liczba, 2>>> udzialyStawek(const SlotyVat& d, const std::vector<Liczba>& kwoty, bool konczy,
                                                                 const Data& data, bool wylaczNp);
// The same over the slots of `stawki` on the current record, read once.
std::vector<std::pair<int, std::array<Liczba, 2>>> udzialyStawek(const std::vector<int>& stawki, const std::vector<Liczba>& kwoty, bool konczy,
                                                                 const Data& data, bool wylaczNp);

// ---- The book's row of a payment
// The book fills a payment's row with the paid part of its document: the
// parts are computed here over values read off the records once, and the
// register writes what they give.

// A record's book values, in the order of the book's columns.
struct KolumnyWpisu {
  std::vector<int> kolumny;      // the book's columns
  std::vector<Liczba> wartosci;  // each column's book value (wartoscKsiegowa)
  Liczba calosc;                 // the whole book value
  int ksiega = 0;                // the entry's own column
  Liczba wlasna;                 // the whole value as its own column counts it (wartoscKsiegowaCalkowita)
};
// The record's book values of `kolumny`.
KolumnyWpisu kolumnyWpisu(ZrodloPol& rekord, const std::vector<int>& kolumny);

// The part of column `i` of `wpis` that the payment at `pozycja` (from 1) of
// `zaplaty` pays: the payment shared over the columns with no value passed
// by (czesciZaplaty); a column with no value gets nothing.
Liczba udzialKolumny(const KolumnyWpisu& wpis, size_t i, const std::vector<Liczba>& zaplaty, size_t pozycja);

// The paid part of the entry's own column on the row of the last of
// `zaplaty`, as {column, amount}. The payment that completes the settlement
// (`konczy`) takes the rest of the column: of the document's own row when
// `dokument` is given, else of `wiersz`, less what the earlier payments' rows
// hold. Each earlier row was worked over the payments as it saw them:
// `wczesniejsze[j - 1]` for the j-th (a purchase's row sees them in its own
// net), or `zaplaty` when none are given.
std::vector<std::pair<int, Liczba>> kolumnyZaplaty(const KolumnyWpisu& wiersz, const KolumnyWpisu* dokument, bool konczy,
                                                   const std::vector<Liczba>& zaplaty,
                                                   const std::vector<std::vector<Liczba>>& wczesniejsze = {});

// The earlier payments' rows of a purchase as the payment that completes its
// settlement works them again: each one's paid net (what the rate slots of
// `d` took on it, KasowyPIT::udzialyStawek) and the payments up to it as that
// row saw them, in its own net (zaplatyNetto). The last of `zaplaty` is the
// completing one; `zaplaty` in złoty, not yet as net amounts.
struct WierszeWczesniejsze {
  std::vector<std::vector<Liczba>> zaplaty;  // the j-th row's payments 1 … j
  std::vector<Liczba> netto;                 // the j-th row's paid net
};
WierszeWczesniejsze wierszeWczesniejsze(const SlotyVat& d, const ZaplatyDokumentu& zaplaty, bool wylaczNp);

// The revenue of a sale in the book's two revenue columns.
struct Przychody {
  Liczba sprzedaz, pozostale;
  friend bool operator==(const Przychody&, const Przychody&) = default;
};
// The revenue columns of a paid sale whose net was `netto` and is now
// `zaplaconeNetto`: the paid net goes to the column that held the whole net,
// or is shared between the two in the proportion they held it.
Przychody przychodyZaplaty(const Liczba& netto, const Przychody& dokument, const Liczba& zaplaconeNetto);

// A purchase's cost column as far as it is paid: in the proportion of the
// paid net `nowe` to the net `przed`; none when there was no net.
std::optional<Liczba> kosztZaplaty(const Liczba& koszt, const Liczba& nowe, const Liczba& przed);
// A purchase's cost columns `dokument` {column, amount} on a payment's row,
// each by kosztZaplaty; none when there was no net. The payment that
// completes the settlement (`konczy`) takes of each column what the earlier
// payments' rows left, each of which took its share, to the grosz, of its
// own paid net (`wczesniejszeNetto`, in their order): so a purchase split
// over several columns adds up to the document in each of them.
std::vector<std::pair<int, Liczba>> kosztyZaplaty(const std::vector<std::pair<int, Liczba>>& dokument, const Liczba& nowe, const Liczba& przed,
                                                  bool konczy, const std::vector<Liczba>& wczesniejszeNetto);

}  // namespace KasowyPIT
