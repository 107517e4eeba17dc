#pragma once
// The VAT register builder: one class for every register kind (sales,
// purchases, OSS, IOSS, SME, or sales and purchases together). otworz walks
// the posted entries (and the entered ones when asked) of the years around a
// period, decides each document's VAT period and, for a company on the cash
// method, enters documents through their payments and the 180-day rule; each
// document of the register becomes a row of EWIDVAT (EWIDSME for the SME
// kind), marked for the sales and purchase parts of the JPK_VAT file.
//
// Its class services answer, for the record selected at the moment of the
// call (an entry, the editor's record or a register row), which VAT year,
// month and date apply to one side of the document, so that the rule lives
// in one place. The side letter: "S" or "D" the sales side (ROK_VAT_D,
// MIES_VAT_D, DATA_DOST), "Z" or "O" the purchase side (ROK_VAT_O,
// MIES_VAT_O, DATA_OTRZ), anything else the document's own (ROK_VAT,
// MIES_VAT). A side's own fields count only when not empty; letters are
// compared as given, so "s" is the document's side.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "EwidencjaKsiegowa.h"
#include "MetodaKasowaVat.h"
#include "UstawieniaFirmyRoku.h"

class DecyzjaJpkVat;

// The register kinds (the member typ).
namespace RodzajEwidencjiVat {
inline constexpr const char* Sprzedaz = "Ewidencja VAT sprzedaży";
inline constexpr const char* Zakupy = "Ewidencja VAT zakupów";
inline constexpr const char* OSS = "Ewidencja VAT OSS";
inline constexpr const char* IOSS = "Ewidencja VAT IOSS";
inline constexpr const char* SME = "Ewidencja SME";
}  // namespace RodzajEwidencjiVat

// The VAT periods a document keeps: its own (ROK_VAT, MIES_VAT), the sales
// side's (ROK_VAT_D, MIES_VAT_D) and the purchase side's (ROK_VAT_O,
// MIES_VAT_O); a month outside 1..12 or a year of 0 is no period.
struct OkresyVatDokumentu {
  int rok = 0, miesiac = 0, rokSprzedazy = 0, miesiacSprzedazy = 0, rokZakupu = 0, miesiacZakupu = 0;
};
// The day whose month's JPK_VAT form decides a document's marking: the
// earliest first day of its periods, its own period standing in for the VAT
// date when it is one; with no period, the VAT date.
Data dzienOznaczeniaJpkVat(const Data& dataVat, const OkresyVatDokumentu& o);

// How a register row of one side gets its VAT period, so that the side's and
// the common period never both change: a side with a month of its own gives
// it to the row's period (zeStrony); else the document's own month, when
// there is one, becomes the side's (doStrony); else nothing changes.
enum class UzgodnienieOkresuVat { bezZmian, zeStrony, doStrony };
UzgodnienieOkresuVat uzgodnienieOkresuVat(int miesiacStrony, int miesiac);

// What a register kind asks of a document to take it: its side (REJESTR:
// 0 none, 1 sales, above it purchases), transaction type, booking month,
// book or lump-sum column (KSIEGA) and the percent of its VAT left without
// deduction (BEZODL_P).
struct DokumentRejestruVat {
  int rejestr = 0, typTransakcji = 0, miesiacKsiegowania = 0, kolumna = 0;
  Liczba bezOdliczeniaProcent{};
};
// Whether the document belongs to the register kind `typ`. The SME register
// (the turnover of the SME scheme, art. 113a ustawy o VAT) takes the sales
// and, of the revenue, what the lump-sum register holds in a month the lump
// sum settles, else the book's sales column; not the return of a cash
// register's relief nor the output VAT of the closing stock-take. The
// purchase register takes a purchase left wholly without deduction only
// when the company keeps such purchases in it; every other kind any
// document with a side.
bool nalezyDoRejestruVat(std::string_view typ, const DokumentRejestruVat& d, const UstawieniaFirmyRoku& u);

// The VAT date of a side from a document's date of delivery (the sales
// side's) and of receipt (the purchase side's): the side's own, else the
// date of receipt, else the delivery date; see EwidencjaVat for the letters.
Data dataVatStrony(const Data& dataDostawy, const Data& dataOtrzymania, std::string_view strona = "");

// A journal document as the VAT register's rules take it, read once from
// the record the walk stands on: its register kind, transaction type,
// settlement, booking month and column, its dates and VAT periods and its
// marks. The rules decide over these; the row itself is the copy of the
// record with what they decide written over it.
struct WpisRejestruVat {
  int rejestr = 0;             // REJESTR: 0 outside VAT, 1 a sale, else a purchase
  int typTransakcji = 0;       // TYP_FAKT
  int rozliczenie = 0;         // ROZL_TYP: 0 kept outside the settlements
  int miesiacKsiegowania = 0;  // MIES_KS
  int kolumna = 0;             // KSIEGA: the book's or the lump sum's column
  Liczba bezOdliczeniaProcent{};  // BEZODL_P
  Data data, dataDostawy, dataOtrzymania;  // DATA, DATA_DOST, DATA_OTRZ
  OkresyVatDokumentu okresy;
  bool zlyDlug = false;       // ZLY_DLUG
  bool storno = false;        // STORNO
  bool oznaczenieMK = false;  // OZN_VAT "MK"
  bool art19a = false;        // KAS_VAT
  std::string nazwaSkr;       // NAZWA_SKR, trimmed
  bool bezUid = false;        // no UID yet

  // The current record of the selected area (a field its table lacks reads empty).
  static WpisRejestruVat czytaj();
  DokumentRejestruVat rejestru() const;
  DokumentMetodyKasowej metodyKasowej() const;
  Data dataVat(std::string_view strona = "") const { return dataVatStrony(dataDostawy, dataOtrzymania, strona); }
};

// The VAT period fields a register row of one side is written with, as
// uzgodnienieOkresuVat decides them over the document's periods: the side's
// own period as the row's (MIES_VAT, ROK_VAT), or the row's as the side's
// (MIES_VAT_D, ROK_VAT_D for sales, MIES_VAT_O, ROK_VAT_O for purchases);
// nothing when neither has a month.
EwidencjaKsiegowa::Wartosci okresWierszaStrony(bool sprzedaz, const OkresyVatDokumentu& o);

struct WynikEwidencjiSme;

class EwidencjaVat : public EwidencjaKsiegowa {
 public:
  // Works on that work area (0: the selected one).
  explicit EwidencjaVat(int obszar = 0);

  // The entry's fields a VAT register's rows are copied with: the
  // document's, with its special VAT marks, the exchange tables of its rates
  // and the kind of its e-invoice, which the JPK_VAT marking and the
  // register's lists read.
  static const std::vector<std::string>& polaEwidencji();

  struct Parametry {
    Data dataOd, dataDo;  // empty: the accounting year's first and last day
    std::optional<bool> uwzgledniajNiezaksiegowaneDokumenty;  // none: the program option
    std::string katalogDanych;
    std::string typ;
    std::optional<Liczba> wspSpVAT;
    bool lNiezaleznieCzyCzynni = false;
    // Whether rows are marked for JPK_VAT in this build; none: the company's setting.
    std::optional<bool> vatJPK;
  };
  // Builds the register and leaves its work table selected, in order 3, on
  // its first row; answers the work area. The caller owns and closes it.
  // An SME build's turnover goes to `sme` when given.
  static int otworz(const Parametry& p, WynikEwidencjiSme* sme = nullptr);
  static int otworz();

  std::string typ;
  // The 180-day rule for every buyer, active VAT payers and art. 19a documents too.
  bool lNiezaleznieCzyCzynni = false;
  // The JPK_VAT marking of this build in place of oFirma:VatJPK (none: the company's).
  std::optional<bool> lVatJPK;
  // The rate codes amounts are split over, -3 last.
  std::vector<int> aStawki;
  long nNumer = 1;

  void przygotuj();
  void przegladajDokumenty(std::string_view tabela) override;
  // The query of `tabela`'s rows from `odRoku` to `doRoku` that can fall in
  // the register's period: those in a VAT register whose VAT month (of
  // either side) is one of the period's. Empty where a document may count
  // in another way (the cash method, the SME and OSS registers): every row is read.
  std::string zapytanieOkresu(std::string_view tabela, int odRoku, int doRoku) const;
  // The current source record belongs to the register kind at all.
  bool uwzglednij();
  // The VAT period fields of the current row agree with the register kind.
  void ustalMiesiacVAT();

  // Appends the selected source record as a row numbered `numer`, completes
  // it (`po`) and marks it for JPK_VAT; the sales and purchase registers drop
  // a row their part does not take. `oblicz` empty: the kind decides whether
  // the non-deductible VAT is computed. True when the row stayed.
  bool kopiuj(long numer, std::optional<bool> oblicz, const std::function<void()>& po, int rokKsiegowy = 0, Wartosci ustaw = {});
  // The same with the source record already read as `w`: the marking decides over it.
  bool kopiuj(const WpisRejestruVat& w, long numer, std::optional<bool> oblicz, const std::function<void()>& po, int rokKsiegowy = 0,
              Wartosci ustaw = {});
  // The JPK_VAT decision object of the month of a day; nullptr when no form holds then.
  std::shared_ptr<DecyzjaJpkVat> pobierzDM(const Data& dzien);
  void uzupelnijNieodliczonyVatRecznie();
  void uzupelnijGrupeVAT();
  // The same for a partner's short name read already.
  void uzupelnijGrupeVAT(const std::string& nazwaSkr);
  // Merges rows equal in every field but the amounts, renumbering the table.
  void kompresuj();

  // ---- the cash method (art. 21 ustawy o VAT)
  // 1 when the company settles the month of the day by the cash method, else 0.
  static int metoda(const Data& dzien);
  static bool metodaJestUzywana(int metoda);
  static void odswiezMetodaKasowaNaPodstawieRozrachunkow();
  static void sprawdzCzyTrzebaOdswiezycMetodaKasowaNaPodstawieRozrachunkow();
  static bool zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu();
  static bool zastosujMetodeKasowaDlaDokumentu();
  void przegladajZaplaty();
  // A row for a payment (or the unpaid rest on the 180th day) of the
  // document that is the current record.
  void zaplata(const WpisRejestruVat& w, int rok, const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok, const Data& data,
               const Liczba& kwota, bool po180 = false);

  // ---- VAT period services
  // The VAT year; `rokKsiegowy` (0: RokKsiegowy) is the year a year turn is judged against.
  static int rokVat(int rokKsiegowy = 0, std::string_view strona = "");
  // The VAT month, 0 when the field is empty.
  static int miesiacVAT(std::string_view strona = "");
  // The VAT date: the side's date, else the date of receipt, else the delivery date.
  static Data dataVAT(std::string_view strona = "");
  // The first day of the VAT month (year of rokVat, month of miesiacVAT);
  // the empty date when the record has no VAT month.
  static Data dataZaliczeniaDoVAT(std::string_view strona = "");

  // Months whose rows no JPK_VAT form could mark in the last build ("03.2017").
  const std::set<std::pair<int, int>>& miesiaceBezFormularza() const { return bezFormularza_; }
  // Currencies and years whose first-day ECB rate was missing in the last SME build.
  const std::set<std::pair<std::string, int>>& brakujaceKursy() const { return brakKursu_; }
  // The last SME build met a supply to a partner abroad: the company makes
  // supplies under the SME scheme, and its turnover in euro matters.
  bool dostawyZaGranice() const { return zaGranice_; }

 private:
  bool wOkresie(int rok, int miesiac) const;
  // The document walk's part for a cash-method document: its zero-gross row or its 180-day row.
  void dokumentMetodyKasowej(const WpisRejestruVat& w, int rok);
  // What the rules decide of a new row after its copy, written on it (the
  // work table selected): with `okresStrony` a side's VAT period (after the
  // deduction, which reads the copied one), then the VAT left to post by
  // hand and the partner's VAT group.
  void uzupelnijWiersz(const WpisRejestruVat& w, bool okresStrony);
  void kwotySme(const WpisRejestruVat& w);
  struct DM {
    int rok, miesiac;
    std::shared_ptr<DecyzjaJpkVat> dm;
  };
  std::vector<DM> aDM;
  std::set<std::pair<int, int>> bezFormularza_;
  bool kasowa_ = false;  // the cash method is in use: a document counts by its payments too
  std::set<std::pair<std::string, int>> brakKursu_;
  bool zaGranice_ = false;
  // The SME build's running turnover in euro and the day the limit was passed.
  Liczba kwotaSme_;
  std::optional<Data> przekroczenieSme_;
  // The VAT groups of the build's partners: {group short name, the group partner's data}.
  std::map<std::string, std::pair<std::string, std::vector<std::pair<std::string, Wartosc>>>> grupy_;
};

// The SME register of a period as its build returns it: its work area
// (selected; the caller closes it), the EUR turnover of its rows and the
// date of the document that took it above the limit.
struct WynikEwidencjiSme {
  int obszar = 0;
  Liczba kwotaEUR;
  std::optional<Data> przekroczenie;
};

class EwidencjaSme : public EwidencjaVat {
 public:
  static constexpr int Limit = 100000;
  static WynikEwidencjiSme otworz(const Data& od = {}, const Data& do_ = {}, std::optional<bool> zWpisami = std::nullopt,
                           const std::string& katalog = "");
};
