#pragma once
// "Sumy": the lump-sum tax of the accounting year, period by period (a month,
// or a quarter the company settles quarterly), for one partner or for the
// whole business: the revenue per rate, the deductions from revenue in their
// fixed order (health insurance, reliefs, bad-debt increases and decreases,
// social insurance with the loss), the base and the tax per rate, the health
// insurance deducted from the tax (years up to 2021) and the tax to pay.
//
// The computation itself (obliczRyczalt) works from the figures the window
// gathers: the revenue, the contributions, the reliefs and the loss; the
// window shows its result in three tabs, prints it and prepares the tax
// transfer. Created silently it computes without showing anything, for
// callers who only read the totals.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ObliczenieRyczaltu.h"
#include "UstawieniaFirmyRoku.h"
#include "platform/Rdzen.h"

struct WierszPrzychodow {
  // Elements 1 … n+7 of the revenue table (index 0 unused); element n+7+i,
  // the rate's revenue pair, is kept in `pary`.
  std::vector<Liczba> k;
  std::vector<ParaPrzychodu> pary;
};

// The periods of a lump-sum year: a month each, or a quarter for a quarter
// the company settles quarterly (ustawa o zryczałtowanym podatku dochodowym,
// art. 21 ust. 1a). `kwartalnie`: the quarters settled so, the first first.
// The period (from 1) that holds month m; 0 for a month outside 1 … 12.
int okresRyczaltu(const std::array<bool, 4>& kwartalnie, int miesiac);
// The first period that starts after month m (the periods before it are
// taken into account when month m is settled).
int okresPoMiesiacu(const std::array<bool, 4>& kwartalnie, int miesiac);

// One row of the partners' card file (WSPOLNIK) as the lump-sum tax reads it.
struct WierszWspolnikaRyczaltu {
  long rekord = 0;              // the row's record number
  bool wspolpracujaca = false;  // a person cooperating with a partner, no partner
  std::string nazwisko, imie, nip;
  std::string pesel = std::string(11, ' ');  // as stored
  bool zusMiesiecznie = false;  // EP_MIES
  bool ulgaRodziny = false, ulgaSeniorzy = false, ulgaPowrot = false;
  Liczba strata;                      // the loss of earlier years to deduct
  std::array<Liczba, 12> udzialy{};   // percent, month by month, as on the card
  std::array<std::string, 12> zmiany{};  // the month's change of share ("DD:SHARE")

  // Who the person is, to find them in another business's card file.
  struct Tozsamosc {
    std::string nip, pesel, nazwa;
  };
  Tozsamosc tozsamosc() const;
};
// The rows of a card file (a table's name or path; by default the current business's), in the table's order.
std::vector<WierszWspolnikaRyczaltu> wierszeWspolnikow(const std::string& tabela = "WSPOLNIK");
// The same person among another business's rows: NIP (without separators),
// PESEL and name (without diacritics, in capitals) alike; an empty NIP and
// an empty PESEL never make two people one. Their record, 0 when none.
long tenSamWspolnik(const std::vector<WierszWspolnikaRyczaltu>& wiersze, const WierszWspolnikaRyczaltu& szukany);

// One row of the lump-sum register as the sums read it.
struct WierszPrzychoduRyczaltu {
  Data dataPrzychodu;           // the day the revenue counts
  bool najemPrywatny = false;   // of an account of private rental
  std::vector<Liczba> stawki;   // the row's revenue (a partner's: their share) per rate position
};
// The rows of the register in the current work area, from its first; a step
// of `postep` for each row.
std::vector<WierszPrzychoduRyczaltu> wierszeEwidencji(int ileStawek, OknoPostepu* postep = nullptr);
// The rows' revenue per rate position, summed whatever their dates: what
// the register's list shows under its rate columns and its printout totals.
std::vector<Liczba> PrzychodyStawekWierszy(const std::vector<WierszPrzychoduRyczaltu>& wiersze);
// The revenue of each period of `rok` (the periods as `kwartalnie` makes
// them), per rate: business and private rental apart. A row of another year
// or without a date counts nowhere.
std::vector<std::vector<ParaPrzychodu>> przychodyOkresow(const std::vector<WierszPrzychoduRyczaltu>& wiersze, int rok,
                                                         const std::array<bool, 4>& kwartalnie);

// The result as the window holds it: the figures by name, the annual revenue
// as read, and the same rows laid out in the browsers' columns.
struct SumyRyczaltu : WynikRyczaltu {
  std::vector<std::vector<Liczba>> podatek;  // P+1 rows of elements 1 … 2n+10 (index 0 unused)
  std::vector<WierszPrzychodow> przychody;    // P+1 rows
  std::vector<std::vector<ParaPrzychodu>> roczny;  // P rows of n pairs, as read
};

class EwidencjaPrzychodowSumy : public OknoModalne {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocZusMiesiecznie = 1668;
  static constexpr int kPomocOk = 286;
  static constexpr int kPomocDrukuj = 287;

  struct Wspolnik {
    std::string nazwa;
    long rekord = 0;  // in WSPOLNIK
    bool epMies = false;
  };

  EwidencjaPrzychodowSumy();
  ~EwidencjaPrzychodowSumy() override;
  // Computes and builds the window; shows it when `pokaz`. `wspolnikRekord`:
  // a partner's record in WSPOLNIK (0: all partners; none: the first
  // partner listed). False (after the message) when there are no rates.
  bool init(std::optional<int> miesiac = {}, std::optional<int> numerEwidencji = {}, bool pokaz = true,
            std::optional<long> wspolnikRekord = {});
  void destroy() override;
  // Wider, for the columns of its tables (up to the screen): the tabs and
  // their tables widen with it.
  void poszerz(int szerokosc) override;

  // ---- the computation: for one partner (a position in aWspolnik), or with
  // 0 for all of them added up (the business itself when none is listed)
  SumyRyczaltu obliczenia(std::optional<int> wspolnik = {}, std::optional<bool> wszystkieDzialalnosci = {},
                          std::optional<bool> silent = {});
  // The period row holding month m; 0 for a month outside 1 … 12.
  int okresKsiegowy(int m) const;
  // The first period row not taken into account (after nMiesiac's period).
  int maxUwzglednianyOkres() const;
  void pokazTylkoNiektoreMiesiace(SumyRyczaltu& s);

  // ---- the window's actions
  SumyRyczaltu przygotuj(std::optional<int> wspolnik, std::optional<bool> wszystkie, bool silent);
  SumyRyczaltu ustawWspolnika(std::optional<int> wspolnik = {}, std::optional<bool> wszystkie = {});
  void refreshTitle();
  void drukuj();
  void przelew();
  void zmianaAktualizacjiWszystkichDzialalnosci();
  void automatycznieUkryjKolumny();

  // ---- totals for callers outside (a row argument counts the rows kept; none: the total row)
  Liczba kwota() const;
  Liczba razemPrzychod(const Liczba& stawka, std::optional<int> wiersz = {}, bool najem = false) const;
  Liczba razemPrzychodDoRozliczeniaRocznego(const Liczba& stawka, bool najem = false) const;
  Liczba razemRyczalt(std::optional<int> wiersz = {}) const;
  Liczba razemUbezpieczenieSpoleczneDoOdliczenia(std::optional<int> wiersz = {}) const;
  Liczba razemUbezpieczenieZdrowotneDoOdliczeniaOdPrzychodu(std::optional<int> wiersz = {}) const;
  Liczba zwolnieniaZPrzychodu(int kod) const;

  // The shown tables as the browsers hold them.
  Wartosc tabelaPodatku() const;
  Wartosc tabelaPrzychodow() const;
  Wartosc tabelaOdliczen() const;

  // What the partners' shares leave without a partner up to the shown
  // period (empty when they add up); the window tells it when it opens.
  std::string uwagaOUdzialach() const;

  int nPos = 1;
  std::vector<Liczba> aStawka;
  bool lSilent = false;
  SumyRyczaltu wynik;  // the shown result (rows after the chosen period dropped)
  int nLiczbaKatalogowZKtorychOdczytano = 0;
  int nMiesiac = 1;
  int nNumerEwidencji = -1;
  int nWspolnik = 0;
  std::vector<Wspolnik> aWspolnik;
  int nLiczbaStawek = 0;
  int nIloscOkresow = 0;
  std::vector<std::string> aNazwyOkresow;
  std::shared_ptr<GrupaZakladek> oGrupaZakladek;
  std::vector<std::shared_ptr<PrzyciskZIkona>> aPrzycisk;
  std::vector<std::shared_ptr<Przegladarka>> aPrzegladarka;  // tax, revenue, deductions (or empty)
  std::shared_ptr<PoleZaznaczenia> oZUSmiesiecznie, oAktualizacjaWszystkichDzialalnosci;
  std::shared_ptr<PoleZwijane> oPoleWspolnika;
  std::shared_ptr<Napis> oPoleWspolnikaNapis;
  std::shared_ptr<PrzyciskInfo> oInfo;

 private:
  // The windows shown and not yet closed.
  static std::vector<std::shared_ptr<EwidencjaPrzychodowSumy>>& otwarte();
  struct DoUkrycia {
    int przegladarka;
    size_t element;
    KolumnaPtr kolumna;
  };
  std::vector<DoUkrycia> aAutomatycznieUkryjKolumny;

  // One partner's figures (0: the business without a partner), and the
  // figures of another partner added to a total.
  // The settings and the card file are read once by the caller.
  SumyRyczaltu obliczeniaWspolnika(int wspolnik, std::optional<bool> wszystkieDzialalnosci, bool silent, const UstawieniaFirmyRoku& u,
                                   const std::vector<WierszWspolnikaRyczaltu>& wspolnicy);
  static void dodajSumy(SumyRyczaltu& razem, const SumyRyczaltu& s);
  // The named figures laid out in the browsers' columns (the rows of `podatek` and `przychody`).
  static void ulozWKolumnach(SumyRyczaltu& s);
  // Reads one business (empty folder: the current one) into the intake of
  // the current business's periods; for a partner (none: the whole business)
  // found in the other business by who they are.
  bool czytajZKatalogu(const std::string& katalog, const std::array<bool, 4>& kwartalnie, const WierszWspolnikaRyczaltu* wspolnik,
                       std::vector<std::vector<ParaPrzychodu>>& wplyw, std::vector<std::pair<Liczba, Liczba>>& zleDlugi, SumyRyczaltu& s,
                       bool silent);
  void budujPrzegladarki(int gora);
  void drawingAreaResize(Rozmiar r);
  // The quarters settled quarterly, as the company's settings now say.
  std::array<bool, 4> kwartaly() const;
};

