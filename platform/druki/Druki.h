#pragma once
// The printouts the program asks for. Each print function hands one print
// job (the form's name and all the data the form shows) to the printing
// service: the PDF service renders the form (Formularze.h), the recording
// service keeps the jobs.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct ZadanieDruku {
  std::string formularz;
  // The arguments as given, objects replaced by their values.
  std::vector<Wartosc> dane;
  // The rows of the work area that was selected, each field by its name
  // (kept by the recording service; a rendering service reads them lazily).
  std::vector<std::map<std::string, Wartosc>> wiersze;
  // While the job is being handed over: walks the selected area's rows again
  // on each call, the callback reading the current row's fields by name.
  using Pola = std::function<Wartosc(const std::string&)>;
  std::function<void(const std::function<void(const Pola&)>&)> obszar;
  // Every row, from the area when it is at hand, else from `wiersze`.
  void dlaWierszy(const std::function<void(const Pola&)>& f) const;
};

class SerwisDrukowania {
 public:
  virtual ~SerwisDrukowania() = default;
  virtual void drukuj(const ZadanieDruku& z) = 0;
};

class RejestrDrukow : public SerwisDrukowania {
 public:
  void drukuj(const ZadanieDruku& z) override;
  std::vector<ZadanieDruku> zadania;
};

// Renders each job's form to a PDF file: the first to `plik`, later ones
// beside it with a number added ("wydruk-2.pdf"). `poWydruku` is told each
// file written (the desktop opens or prints it). A form that cannot be
// printed is reported to the user and nothing is written.
class SerwisPdf : public SerwisDrukowania {
 public:
  explicit SerwisPdf(std::filesystem::path plik, std::function<void(const std::filesystem::path&, int stron)> poWydruku = {});
  void drukuj(const ZadanieDruku& z) override;
  std::vector<std::filesystem::path> pliki;

 private:
  std::filesystem::path nastepnyPlik() const;
  std::filesystem::path plik_;
  std::function<void(const std::filesystem::path&, int)> poWydruku_;
};

class Druki {
 public:
  // The service print jobs go to; a recording one until another is set.
  static void ustawSerwis(std::shared_ptr<SerwisDrukowania> s);
  static std::shared_ptr<SerwisDrukowania> serwis();
  // Builds and hands over a job: `zObszaru` adds the selected area's rows
  // (all of them, or only the current one), keeping its position.
  enum class Wiersze { Brak, Biezacy, Wszystkie };
  static void drukuj(const std::string& formularz, Argumenty dane, Wiersze zObszaru);
};

void DRUKUJDZIENNIK(const Wartosc& okno);
void DRUKUJDOKUMENTYWGKONTKSIEGOWYCH(const Wartosc& okno);
void DrukujWprowadzanieDokumentow(const Wartosc& okno);
void DrukujDziennikZestawienie(const Wartosc& okno, const Wartosc& aPrzychody, const Wartosc& aKoszty, const Wartosc& aPozaBilansowe,
                               const Wartosc& aDochod);
void DrukujStrukture(const Wartosc& miesiac, const Wartosc& tabela, const Wartosc& wartosc);
// The book in its statutory layout, for the window's work table "PKPiR";
// the book's sums by its columns 7 to 17 (optional), as the book's register
// gives them: `aOdPoczatkuRoku` those before the book's first row, printed
// as "Razem od początku roku", `aRazem` the printed rows' own, the total
// under them. A book list gives the period it prints (UstawionyFiltr) and
// its opening and closing stock-takings.
void DRUKUJKPIR(const Wartosc& okno, const Wartosc& aOdPoczatkuRoku = {}, const Wartosc& aRazem = {});
// The lists printed as they show: the circle's revenue and cost statement
// and the rental register of the list window given, with its title, its
// columns and its rows (a list that is not a window's prints nothing).
void DRUKUJKGW(const Wartosc& okno);
void DRUKUJEWIDENCJENAJMU(const Wartosc& okno);
// The vehicle cost list of the window given, one vehicle's month as it shows.
void DrukujKosztyPojazdow(const Wartosc& okno);
// The book's detailed sums: the period (a month or two dates), the seven
// tables of the sums window and the register.
void DRUKUJSUMY(const Wartosc& xMiesiac, const Wartosc& aArray, const Wartosc& nNumerEwidencji);
// The book's compact sums: the table as the window shows it (the captions
// first), its two modes, the opening stock-taking, the register and whether
// the totals are printed.
void DRUKUJSUMYKOMPAKTOWE(const Wartosc& aWiersze, const Wartosc& lPoszczegolnych, const Wartosc& lNarastajaco,
                          const Wartosc& nInwentaryzacjaPoczatkowa, const Wartosc& nNumerEwidencji, const Wartosc& lStopka);
// The lump-sum revenue register of the selected work table "EP": the period
// (a month number or {first date, last date}) and the list window.
// `aRazem` (optional): the register's revenue per rate position of the
// rows, as its rules sum them, printed as the period's total.
void DRUKUJRYCZALT(const Wartosc& okres, const Wartosc& okno, const Wartosc& aRazem = {});
// The annual income statement of January to a month: its eleven {caption, amount} rows.
void DrukujDochodRoczny(const Wartosc& nMiesiac, const Wartosc& aDochodRoczny);
// The rental sums of January to a month: twelve {revenue, cost, income} rows
// of each month and cumulated, and the register.
void DrukujSumyNajmu(const Wartosc& nMiesiac, const Wartosc& aMiesiecy, const Wartosc& aNarastajaco, const Wartosc& nNumerEwidencji);
// The lump-sum sums: the period names, the sums window (its tables, read by
// name when the job is made), {partners, the partner chosen}, the month, the
// register and the all-businesses switch.
void DRUKUJRYCZALTSUMY(const Wartosc& aNazwyOkresow, const Wartosc& okno, const Wartosc& wspolnik, const Wartosc& miesiac,
                       const Wartosc& numerEwidencji, const Wartosc& wszystkie);
// The VAT register list of the selected work table "EWIDVAT", as filtered, and the list window;
// a list of one register kind adds the kind and its month or quarter (0 for the other). The list
// of both registers gives {captions, rows} of its sums by rate, sales and purchases apart
// (`sumy`, or its window's, taken by name when the job is made): its rows are then not added up.
void DRUKUJEWIDENCJEVAT(const Wartosc& okno, const Wartosc& cTyp = {}, const Wartosc& miesiac = {}, const Wartosc& kwartal = {},
                        const Wartosc& sumy = {});
// The OSS and IOSS registers (amounts in euro) of the selected "EWIDVAT": the list, the kind, the month or 0, the quarter or 0.
// `aRazem` (optional): the register's totals in euro {net, VAT, gross}, as its rules sum them.
void DRUKUJEWIDENCJEVATOSS(const Wartosc& okno, const Wartosc& cTyp, const Wartosc& miesiac, const Wartosc& kwartal, const Wartosc& aRazem = {});
void DRUKUJEWIDENCJEVATIOSS(const Wartosc& okno, const Wartosc& cTyp, const Wartosc& miesiac, const Wartosc& kwartal, const Wartosc& aRazem = {});
// The simplified register of exempt taxpayers of the selected "EWIDENC", as filtered.
void DRUKUJEWIDENCJEUPROSZCZONA(const Wartosc& okno);
// The VAT register sums: the sums by register and the input-VAT table as the window shows them, the list and its kind.
void DrukujZestawienie(const Wartosc& aTabela, const Wartosc& aVat, const Wartosc& okno, const Wartosc& cTyp);
// The sales register of the list window given: the rows of its work area as
// filtered (the list selects it), under the window's title.
void DrukujEwidencjeSprzedazy(const Wartosc& okno);
// The business-trip form of one trip print data object or of an array of them.
void DrukujPodrozSluzbowa(const Wartosc& podroze);
// The trips of a mileage record's month as its list shows them (the list's
// work area, selected and filtered): the general record with the trips'
// values, the record kept for VAT with its odometer readings. The list
// answers `naglowekWydruku`, taken when the job is made.
void DRUKUJPRZEJAZDY(const Wartosc& okno);
void DRUKUJPRZEJAZDYDLAPOTRZEBVAT(const Wartosc& okno);
// The settlement of one vehicle's costs of its window (`naglowekWydruku`,
// `pozycjeWydruku`, taken when the job is made): all months, or January to
// the accounting month.
void DrukujPrzejazdyRozlicz(const Wartosc& okno, const Wartosc& cNumerRejestracyjny, const Wartosc& lWszystkieMiesiace);
// The stock-takings of the accounting year: rows {date, value, counted}, sorted by date.
void DrukujInwentaryzacje(const Wartosc& wiersze);
void DRUKUJDOKUMENTWEWNETRZNY(const Wartosc& lRyczalt, const Wartosc& aPole, const Wartosc& oVat, const Wartosc& oKolumny);
// An internal document of its edit window (or view): the window answers
// `naglowekWydruku` and `pozycjeWydruku`, taken when the job is made.
void DRUKUJDOWODWEWNETRZNY(const Wartosc& okno);
// An accounting note of its list or edit window: the window answers
// `naglowekWydruku` and `pozycjeWydruku`, taken when the job is made.
void DRUKUJNOTEKSIEGOWA(const Wartosc& okno);
// One correction note of its list or edit window (`naglowekWydruku`), and the
// list of correction notes of the list window (`notyWydruku`).
void DRUKUJNOTEKORYGUJACA(const Wartosc& okno);
void DRUKUJNOTYKORYGUJACE(const Wartosc& okno);
