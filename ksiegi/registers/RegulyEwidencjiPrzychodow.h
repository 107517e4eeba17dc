#pragma once
// The rules of the lump-sum revenue register's build, over typed values:
// which entries make a row and in which rate column, where a revenue date
// stands against the range, and the rental limit. They read no table and
// select no work area: the build reads the journal and the work table into
// these values and writes what they answer.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"

// A partner of the business as the register sees it (table WSPOLNIK).
struct WspolnikEwidencji {
  std::string nazwa;   // surname and first name
  std::string pesel;   // the key of the partner's rental sums
  long rekord = 0;     // the row's record number in WSPOLNIK; 0 for the whole business
  bool epMies = false;
  std::array<Liczba, 12> udzialy;            // percent, month by month
  std::array<Liczba, 12> udzialyKartoteki;   // the same as the card file holds them (a sole partner's too)
  std::array<std::string, 12> zmiany;        // the month's change of share ("DD:SHARE")
  std::array<Liczba, 2> limity;              // rental limit, private-rental limit
  bool dwaLimity = true;                     // private rental counted against the second limit
};

// The running rental sums of one partner at one rate: all counted, within
// and above the first limit, within and above the second.
struct SumaNajmu {
  std::string pesel;
  Liczba stawka;
  std::array<Liczba, 5> sumy;
};
using SumyNajmu = std::vector<SumaNajmu>;

// Values allotted to one row: one per rate position (position p at p - 1)
// and the health insurance.
struct Przydzial {
  explicit Przydzial(size_t ileStawek = 0) : stawki(ileStawek) {}
  std::vector<Liczba> stawki;
  Liczba zdrowotna;
};

namespace RegulyEwidencjiPrzychodow {

// A rate code that is no revenue of the register.
inline constexpr int kPomijanyKod = 5;

// Whether a journal entry of rate code `kod` is revenue of the register: a
// lump-sum company's entries at a rate (ustawa o zryczałtowanym podatku
// dochodowym, art. 12 ust. 1) but those of code kPomijanyKod; a register kept
// for private rental alone (`ryczalt` false) takes every entry.
bool przychodEwidencji(int kod, bool ryczalt, bool najemPrywatny);
// The rate position (from 1) an entry's revenue goes to, 0 when its code is
// none of the company's (`kody`: the codes of the positions). A register kept
// for private rental takes all of it at the rental rate (`pozycjaNajmu`,
// art. 12 ust. 1 pkt 3 lit. a).
int pozycjaPrzychodu(int kod, bool najemPrywatny, const std::vector<int>& kody, int pozycjaNajmu);

// A journal entry as the document pass reads it first, before its revenue
// date and amounts, which only an entry of the register needs.
struct WpisDziennika {
  int kod = 0;                  // KSIEGA
  int nrEwidencji = 0;          // NR_EWID
  std::string oznaczenie;       // OZN_VAT
  Data data;                    // DATA
  bool ulgaNaZleDlugi = false;  // an entry of the lump-sum bad-debt relief (ZLY_DLUG)
};
// What a build takes of the entries: the company's settings and the
// register asked for (Ewidencje::Wszystkie: all).
struct ZasadyWpisow {
  bool ryczalt = false, najemPrywatny = false;
  bool fakturyDoParagonow = false;  // invoices to receipts booked too
  int numerEwidencji = 0;
};
// Whether an entry makes rows of the register: revenue of it
// (przychodEwidencji), no bad-debt relief entry (its register of its own
// adds and takes revenue), of the register asked for, and no invoice to a
// receipt (FP) of 1 October 2020 or later unless the company books them: its
// revenue is the receipt's, already in the register.
bool wpisEwidencji(const WpisDziennika& w, const ZasadyWpisow& z);

// The rows one revenue entry makes, each with the partner's position (from
// 1; 0 a row of the whole business) and share in per cent: a rental entry
// (art. 8 ust. 2) and any entry of a partner's register (`rekord`: the
// partner's record, 0 the whole business) one row per partner, at the share
// of the entry's day; any other entry one row of the whole business. Into
// `wynik`, whose room is used again entry after entry.
struct UdzialWiersza {
  int wspolnik = 0;
  Liczba udzial;
};
void udzialyWierszy(bool najem, long rekord, const std::vector<WspolnikEwidencji>& wspolnicy, const Data& dzien, int miesiac,
                    std::vector<UdzialWiersza>& wynik);

// A partner's part of a document (ustawa o zryczałtowanym podatku
// dochodowym, art. 8 ust. 2: each partner's revenue is their share of the
// business's): `udzial` per cent of each rate's amount (`kwoty`, per position)
// and of the health insurance, each at ten places, into `a`; answers their
// total. The whole (100 %) is taken as it is.
Liczba udzialWDokumencie(const std::vector<Liczba>& kwoty, const Liczba& zdrowotna, const Liczba& udzial, Przydzial& a);

// Where a revenue date stands against the register's range.
enum class Okres {
  Poza,       // no row
  WZakresie,  // a numbered row
  DoLimitu,   // a rental row of the range's year before it: counted towards the limit, then dropped (NR -1)
};
// Dates are compared whole (an empty date, or one outside the range's years,
// makes no row): a range within a month takes only its days, a
// range across a year end takes both years' months.
Okres okresPrzychodu(const Data& przychod, const Data& od, const Data& doDnia, bool najem);

// The yearly limit of one person's rental revenue at 8.5 % (art. 12 ust. 1
// pkt 3 lit. a): 100 000 zł up to June 2023, from July 2023 the partner's own
// (the second one for private rental when the partner counts it apart).
Liczba limitNajmu(int rok, int miesiac, const WspolnikEwidencji& w, bool prywatny);

// An amount against a limit of which `dotychczas` is already used: the part
// within it and the part above it.
struct CzescLimitu {
  Liczba wLimicie, ponad;
};
CzescLimitu podzielNaLimit(const Liczba& dotychczas, const Liczba& limit, const Liczba& kwota);

// One rental row of the register as the limit sees it.
struct WierszNajmu {
  int rok = 0, miesiac = 0;   // ROK_KS, MIES_KS
  int wspolnik = 0;           // WSP_IDX: the partner's position (from 1), 0 the whole business's
  bool prywatny = false;      // an account of private rental
  std::vector<Liczba> kwoty;  // the row's book values per rate position
  Data dzien;                 // DATA_UP: the day whose share a row of the whole business counts
};
// The row counted: its values per rate position, their total and, at the
// rental rate, the parts within and above the partners' limits (together
// the row's rental amount).
struct LimitWiersza {
  std::vector<Liczba> stawki;
  Liczba suma, wLimicie, ponad;
};
// Counts a row against the running sums of its partners, which it adds to.
// A partner's row counts against that partner's limit; a row of the whole
// business (a payment under the cash method) counts each partner's share of
// it on its day against that partner's own (art. 8 ust. 2: a partner's
// revenue is the share of the business's), and what lies above them moves.
// `stawki`: the rates of the positions; without `kontroluj` (a year before the
// limit was enacted) nothing is above.
LimitWiersza policzLimitNajmu(const WierszNajmu& w, const std::vector<Liczba>& stawki, const std::vector<WspolnikEwidencji>& wspolnicy,
                              bool kontroluj, SumyNajmu& sumy);

// What a row of the register holds after the limit.
struct WierszPoLimicie {
  std::optional<int> kod;                  // KSIEGA, when it changes
  std::vector<Liczba> kolumny, bliznieta;  // every rate column and its twin, position p at p - 1
  Liczba brutto, zdrowotnaWspolnika;       // BRUTTO, ZDROW_WSP
  bool bezKwotDokumentu = false;           // REJESTR and the document's VAT amounts cleared
  bool bezZdrowotnej = false;              // ZDROW cleared
};
// A row with rental revenue above the limit: its part above moves from the
// rental rate (`pozycjaNajmu`) to the higher one (`pozycjaPonad`), the part
// within stays; revenue at the row's other rates stays where it is. Crossed
// on this row, the row is split and keeps its rate code; wholly above, it
// takes the higher rate's code (`kodPonad`: 0 when the company's list has
// none, and the amounts stay). The row keeps its share of the health
// insurance (`zdrowotna`): another rate changes the tax, not the revenue.
// `calkowita`: the document's whole value; a row holding less of it loses
// the document's own amounts. Nothing changes when nothing is above the
// limit, or a split finds no rate.
std::optional<WierszPoLimicie> wierszPoLimicie(const LimitWiersza& l, int pozycjaNajmu, int pozycjaPonad, int kodPonad,
                                               const Liczba& calkowita, const Liczba& zdrowotna);

// The rows of one number (a document's partners' shares, its rental rows
// after the limit) are one row of the register: the runs of consecutive rows
// that share a number, [first, past the last), each of more than one row.
std::vector<std::pair<size_t, size_t>> grupyJednegoNumeru(const std::vector<long>& numery);

}  // namespace RegulyEwidencjiPrzychodow
