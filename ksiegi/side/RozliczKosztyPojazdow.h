#pragma once
// The monthly settlement of one vehicle's costs in the accounting year. From
// 2019 the deductible cost of a month is its costs times the share chosen
// (20, 75 or 100 %); before 2019 the costs count up to the mileage allowance
// (the values of the vehicle's trips), and a month's amount to book is the
// growth of the smaller of the cumulative allowance and the cumulative costs.
// A month's amount is posted through the entry editor; a month once posted
// is remembered (ROZLPOJ), so posting it again first asks, naming the
// document that posted it.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Rdzen.h"

class EdycjaWpisu;

// Row m-1 for month m; element c holds column c (2 to 6; 1 is the month's name).
using TabelaRozliczenia = std::array<std::array<Liczba, 7>, 12>;

class RozliczKosztyPojazdow : public OknoModalne {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocOk = 229;
  static constexpr int kPomocDrukuj = 230;
  static constexpr int kPomocKsieguj = 231;

  RozliczKosztyPojazdow();
  // The vehicle and, for an allowance before 2019, its mileage record (empty:
  // the vehicle's records of the general kind and its trips kept outside any record).
  void init(const std::string& cNumerRejestracyjny, const std::string& cNumerEwidencji = "", bool pokaz = true);

  static bool przed2019();
  // The posted column: 4 from 2019, 6 before.
  static size_t kolumnaKsiegowana() { return przed2019() ? 6 : 4; }

  // The table of the year for the all-months choice and the share; sets the window's title when `tytul`.
  TabelaRozliczenia Przygotuj(bool lWszystkieMiesiace = false, const Liczba& nUdzial = Liczba(1), bool tytul = false);
  void przygotujKoszty(TabelaRozliczenia& aTabela, size_t nKolumnaBiezaca, size_t nKolumnaNarastajaco) const;
  void ksiegujMenu(Kontrolka* przycisk, const Liczba& nWartosc, int nMiesiac);
  // The editor opened with the month's posting, or nullptr (the user told why).
  std::shared_ptr<EdycjaWpisu> ksieguj(const Liczba& nWartosc, bool lDowodWewnetrzny, int nMiesiac);
  // Computes the table again from the window's choices.
  void odswiez();
  void drukuj();
  // The captions of the amount columns, two lines joined by CR.
  static std::vector<std::string> naglowkiKolumn();
  // What the printout is given, taken when its job is made: {registration
  // number, vehicle, mileage record number, share in percent, captions}, and
  // the months' rows {name, amounts…} for the all-months choice (without it,
  // January to the accounting month).
  Wartosc naglowekWydruku() const;
  Wartosc pozycjeWydruku(bool lWszystkieMiesiace);
  // The share chosen in the window.
  Liczba udzial() const;

  std::string cNumerRejestracyjny, cNumerEwidencji;
  std::shared_ptr<PoleZaznaczenia> oWszystkieMiesiace;
  std::shared_ptr<PoleZwijane> oKUP;
  std::shared_ptr<Przegladarka> oPrzegladarka;
  std::shared_ptr<PrzyciskZIkona> oDrukuj, oKsieguj;
  TabelaRozliczenia aTabela{};
  std::shared_ptr<EdycjaWpisu> oKsiegowanie;  // the posting editor opened last, kept while it is open
  // No wait window while the register is built (the command line).
  bool bezOkna = false;

 private:
  // What the vehicle's entries of the month put into the book by their own
  // column: the part of its costs the book already holds.
  Liczba kosztyWKsiedze(int miesiac) const;
  // Column 2 before 2019: the values of the settled year's trips by month.
  void przydzialZPrzejazdow(TabelaRozliczenia& aTabela) const;
  // Open posting editors by month: a month is not posted twice at once.
  std::map<int, std::weak_ptr<EdycjaWpisu>> ksiegowanie_;
};

// The postings of vehicle costs made through the settlement (table ROZLPOJ).
struct KsiegowanieKosztowPojazdu {
  std::string uid, numerDokumentu;
  Data data;
  Liczba kwota;
  // The vehicle's month posted by a document that still exists in the ledger.
  static std::optional<KsiegowanieKosztowPojazdu> znajdz(const std::string& numerRej, int miesiac);
  static void zapamietaj(const std::string& numerRej, int miesiac, const KsiegowanieKosztowPojazdu& k);
};
