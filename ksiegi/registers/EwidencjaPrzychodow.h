#pragma once
// The lump-sum revenue register (ewidencja przychodów) of a date range, built
// into the work table EP. The pipeline of one build, in this order:
//   1. the document pass (DZIENNIK, then WPISY when entered documents count):
//      one row per revenue document, one per partner for rental revenue, the
//      document's amounts split over the rate columns K_7 … K_16 (rate
//      position p is K_(6+p)) with the row's share in the twins K_n_WSP;
//      rental rows of the year's earlier months are copied with NR -1, only
//      so that they count towards the rental limit;
//   2. the rental limit: 8.5 % rental revenue above a partner's yearly limit
//      moves to 12.5 %; the NR -1 rows go;
//   3. the rows of one document number are merged into one;
//   4. the rows are numbered again by date when the company takes the revenue
//      date from the document (oFirma:dataUzyskaniaPrzychodu not 0).
// The partner list, the partner asked for and the limit flag belong to the
// class: builds run one after another and the list window reads the flag
// right after its build.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EwidencjaKsiegowa.h"
#include "RegulyEwidencjiPrzychodow.h"
#include "UdzialyZaplat.h"
#include "UstawieniaFirmyRoku.h"

namespace KasowyPIT {
struct ZaplatyDokumentu;
}

class EwidencjaPrzychodow : public EwidencjaKsiegowa {
 public:
  // The rate columns of EP: K_7 … K_16, one per rate position.
  static constexpr size_t kKolumnyStawek = 10;
  // The rate column of position p (from 1) and its twin with a partner's share.
  static const std::string& kolumnaStawki(size_t p);
  static const std::string& blizniakStawki(size_t p);

  explicit EwidencjaPrzychodow(int obszar = 0);

  // The entry's fields every row of the register is copied with: those
  // that the list, the printout, the sums and the other modules read of a
  // row, and those that tie it to its source. Its rate columns, partners'
  // shares and allotted total (BRUTTO) every row is given, not copied.
  static const std::vector<std::string>& polaEwidencji();

  // Builds the register of [od, do] (empty dates: the accounting year) and
  // gives the work area of EP, selected, on its first row; the caller closes
  // it. `katalog`: the business's root folder (none: KatalogKorzenia; empty:
  // the current data); `wspolnik`: a partner's record in WSPOLNIK (0: the
  // whole business); `sumy`: rental sums of an earlier build to continue.
  // `przekroczonoLimit` (when given): whether the build moved rental revenue
  // above a partner's limit to the higher rate (the earlier part of the year
  // built for the numbering counting too).
  static int otworz(const Data& od = {}, const Data& doDnia = {}, std::optional<int> numerEwidencji = {},
                    std::optional<bool> zWpisami = {}, std::optional<std::string> katalog = {}, long wspolnik = 0,
                    bool bezOkna = false, SumyNajmu* sumy = nullptr, bool* przekroczonoLimit = nullptr);

  // The build's partners and the one it is for (a record in WSPOLNIK; 0:
  // the whole business).
  std::vector<WspolnikEwidencji> aWspolnik;
  long nWspolnikRekord = 0;

  // The partners in `katalog` (a year folder; empty: the current data).
  static std::vector<WspolnikEwidencji> przeczytajWspolnikow(const std::string& katalog = "");
  // What the partners' shares of the card file leave without a partner in
  // months 1 to `doMiesiaca` of `rok`: each partner's revenue is their share
  // of the business's (ustawa o zryczałtowanym podatku dochodowym, art. 8
  // ust. 2), so shares adding up to other than 100 % leave part of it untaxed,
  // or tax it twice. Empty when every month adds up (or nobody has a share).
  // A sole partner is taxed on the whole; the text says so.
  static std::string uwagaOUdzialach(const std::vector<std::array<Liczba, 12>>& udzialy, int rok, int doMiesiaca);
  // WSP_IDX of the current row.
  static void zapiszWspolnika(int pozycja);
  // Writes the values allotted to the current row: the rate columns and
  // their twins, ZDROW_WSP and BRUTTO; a row that holds only a part of its
  // document loses the document's own amounts (VAT, rate columns, ZDROW).
  // More rates than EP has columns are refused before anything is written.
  static void wartoscKsiegowa(const Przydzial& a, const Liczba& przydzielona, const Liczba& calkowita);
  // The revenue of a period (the sum of the rows' rate shares); without
  // private rental, or with the health-insurance rule, when asked.
  static Liczba przychodZaOkres(const Data& od, const Data& doDnia, long wspolnik = 0, bool zNajmemPrywatnym = true,
                                bool zwyklyPrzychod = true, bool bezOkna = false);

  // ---- the build
  void przygotuj();
  void przegladajDokumenty(std::string_view tabela) override;
  void oznaczJakoNajemPrywatny();
  // Clears the document's own amounts on a row that holds only a part of it.
  static void czescDokumentu();
  // The cash method of income tax in the company's year of the date: 1, else 0.
  int metoda(const Data& d);
  bool metodaJestUzywana(int m);

  // ---- the cash method: a document's revenue enters with its payments
  // Every payment of the range (ZAPLATK) makes the rows of its document's
  // journal rows, as far as it pays them.
  void przegladajZaplaty();
  // One row for an amount (in złoty) of the current journal row, dated on
  // the day it counts as revenue; the current area is the same afterwards.
  void zaplata(int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data, const Liczba& kwota);
  // The share of payment k (from 1) of `kwoty` in the rate column of
  // position `pozycja`, of the document's `wartosci` per position (the
  // document's total `dzielnik`): rounded to the grosz, each rounding carried
  // to the next column, the earlier payments' shares folded in.
  static Liczba obliczUdzialRyczalt(size_t pozycja, const std::vector<Liczba>& wartosci, const std::vector<Liczba>& kwoty, size_t k,
                                    const Liczba& dzielnik);

  // The journal row a payment pays, read once before its row is written.
  struct DokumentZaplaty {
    int rejestr = 0;                   // REJESTR: 0 no VAT register, 1 sales, else no revenue
    std::vector<Liczba> wartosci;      // the book value of each rate position
    Liczba brutto, netto;              // BRUTTO, the net of all VAT rates
    SlotyVat sloty;                    // the VAT slots a sale's payment shares
    bool bezNiePodlegajacych = false;  // the net not subject to VAT left out of the shares
  };
  // What a payment's row holds besides the copied entry.
  struct WierszZaplaty {
    bool przychod = false;                       // a revenue document: the row takes the payment's parts
    std::vector<std::optional<Liczba>> kolumny;  // each rate column's part; none: the document's as copied
    std::vector<std::optional<Liczba>> bliznieta;  // each twin: the part, or a partner's share of it
    std::vector<std::pair<int, std::array<Liczba, 2>>> vat;  // {net, VAT} of each VAT slot the document fills
    Liczba brutto;
    int wspolnik = 0;  // WSP_IDX
  };
  // The row of the last of `zaplaty` (the document's payments in złoty, by
  // day, the booked one last; `konczy`: it completes the settlement, and takes
  // each column's rest after what the earlier rows took), paid on
  // `data` (ustawa o zryczałtowanym podatku dochodowym, art. 6 ust. 1g with
  // the PIT act's art. 14aa: revenue as far as it is paid). A sale's payment
  // brings its VAT slots' shares and, of each rate column, the share of their
  // net; a document outside VAT registers the share of its gross; the payment
  // completing the settlement takes each column's rest. `wspolnik` (from 1;
  // 0: the whole business) takes `udzial` per cent of every part in the twins
  // (art. 8 ust. 2).
  static WierszZaplaty wierszZaplaty(const DokumentZaplaty& d, const KasowyPIT::ZaplatyDokumentu& zaplaty, bool konczy, const Data& data,
                                     int wspolnik, const Liczba& udzial);

  SumyNajmu* aSumy = nullptr;  // rental sums continued from a caller
  std::optional<long> nNumerPoczatkowyRyczaltu;

  // The rate list and its codes (loaded on first use).
  const std::vector<Liczba>& stawki();
  int kodPozycji(int p) const;
  int pozycjaKodu(int kod) const;

 protected:
  long numerPoczatkowy();
  // The stored code of a rate in use, 0 (after telling the user once) when it is not.
  int ksiega(const Liczba& stawka);
  void nieodnalezionoStawki(const Liczba& stawka);
  void przygotujStawkiIWspolnikow();
  void przygotujNajem();
  void kompresujTeSameNumery();

 private:
  // A row of the work table as the rental limit reads it: a rental row
  // with its values, or a row before the range (NR -1) that goes.
  struct WierszEwidencjiNajmu {
    long rekord = 0, nr = 0;
    bool najmu = false;  // of a rental account
    RegulyEwidencjiPrzychodow::WierszNajmu najem;
    Liczba calkowita, zdrowotna;  // the document's whole value, ZDROW_WSP
  };
  std::vector<WierszEwidencjiNajmu> wierszeNajmu();
  // Writes the rows the limit changed and drops the rows before the range.
  void zapiszPoLimicie(const std::vector<std::pair<long, RegulyEwidencjiPrzychodow::WierszPoLimicie>>& zmiany, const std::vector<long>& usuwane);
  // The position of the last rate equal to `s`, 0 when none.
  int pozycjaStawki(const Liczba& s) const;
  bool najem(const std::string& konto);
  bool najemPrywatny(const std::string& konto);

  // The entry's fields read at need (the work table's among them), with
  // their values in the current record.
  std::vector<std::string> naZadanie_;
  Wartosci wartosciNaZadanie() const;

  bool lNieodnalezionoStawki_ = false;
  bool zaladowane_ = false;
  std::vector<Liczba> aStawka_;
  std::vector<int> kody_;
  std::vector<std::pair<std::string, int>> aTabela_;
  long nNumer_ = 1;
  std::map<int, bool> aKasowyPIT_;
  // Rental revenue of this build (or of the earlier part of the year built
  // for its numbering) went above a partner's limit.
  bool przekroczonoLimit_ = false;
  SumyNajmu wlasneSumy_;
  std::map<std::string, std::pair<bool, bool>> konta_;  // the owner's answers, asked once per account
  // What the passes wrote: a row of a rental account (or of a payment), a
  // number on more than one row. Without them the later steps have nothing to do.
  bool wierszeNajmu_ = false;
  bool wieleWierszyNumeru_ = false;
  // EP has every field a share's row is given: they go in with the copy.
  bool wJednymZapisie_ = true;
};
