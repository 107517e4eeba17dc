#pragma once
// The statutory figures of tax depreciation by date, from the data file
// amortyzacja.csv (each row names its article), and the rules that rest on
// them: low-value assets, the one-off write-offs, the passenger-car limit,
// individual rates, the degressive method and residential buildings.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Data.h"
#include "platform/runtime/Liczba.h"

// The kind of a passenger car for its limit (field SAM_RODZ of the card).
enum class RodzajSamochodu {
  Spalinowy,     // "" : a combustion engine emitting 50 g CO2/km or more (or not known)
  Niskoemisyjny, // "N": a combustion engine emitting less than 50 g CO2/km
  Elektryczny,   // "E": an electric vehicle
  Wodorowy,      // "W": a hydrogen vehicle
};
RodzajSamochodu RodzajSamochoduZKodu(std::string_view kod);

class PrzepisyAmortyzacji {
 public:
  // The figure of a key on a day (the last row not after it); nullopt when it
  // has no row by that day.
  static std::optional<Liczba> wartosc(std::string_view klucz, const Data& dzien);
  // The same, or an error naming the figure and the day.
  static Liczba wymagana(std::string_view klucz, const Data& dzien);
  static void wczytaj(const std::filesystem::path& plik);
  static std::filesystem::path plik();

  // ---- low-value assets (art. 22d ust. 1, art. 22f ust. 3)
  // The highest initial value that may be written off at once, by the day of putting into use.
  static Liczba progNiskocennych(const Data& przyjecie);

  // ---- improvement (art. 22g ust. 17)
  // The figure the year's expenses on improving an asset must exceed.
  static Liczba progUlepszenia(int rok);
  // Whether the tax year's expenses on improving an asset (all of them,
  // counted together) raise its initial value; at or below the figure they
  // are costs of the month they are incurred in.
  static bool ulepszenieZwiekszaWartosc(const Liczba& wydatkiRoku, int rok);

  // ---- one-off write-offs (art. 22k ust. 7-14)
  // The year's limit of one-off write-offs of 50 000 euro in złoty: at the
  // NBP rate of the first working day of October of the year before,
  // rounded to 1 000 zł (art. 22k ust. 12); nullopt for a year with no rate.
  static std::optional<Liczba> limitJednorazowyStatutowy(int rok);
  // Groups 3-8 of the classification, not passenger cars (art. 22k ust. 7).
  static bool jednorazowyDeMinimisDozwolony(std::string_view kst);
  // Brand-new assets of groups 3-6 and 8 acquired from the day the relief
  // took effect: up to 100 000 zł of write-offs a year (art. 22k ust. 14).
  static bool jednorazowyNoweDozwolony(std::string_view kst, const Data& nabycie);
  static Liczba limitJednorazowyNowe(const Data& nabycie);

  // ---- degressive method (art. 22k ust. 1): groups 3-6 and 8 and means of
  // transport other than passenger cars
  static bool degresywnaDozwolona(std::string_view kst);
  static Liczba najwyzszyWspolczynnikDegresywny();

  // ---- straight-line rates of the list raised (art. 22i ust. 2)
  // A coefficient the article lets the list's rate be raised by, with the
  // condition it rests on and its point of the article.
  struct WspolczynnikLiniowy {
    Liczba wspolczynnik;
    std::string warunek;    // "budynków i budowli używanych w złych warunkach"
    std::string podstawa;   // "art. 22i ust. 2 pkt 1 lit. b"
  };
  // The coefficients the group of the classification may raise the list's
  // rate by, lowest first: buildings and structures (groups 1 and 2) 1.2 and
  // 1.4, machines, devices and means of transport (groups 3-8) 1.4 except
  // marine vessels, machines and devices of groups 4-6 and 8 2.0; none for
  // land (group 0), livestock (group 9) and a symbol of no group.
  static std::vector<WspolczynnikLiniowy> wspolczynnikiLiniowe(std::string_view kst);
  // The highest of them; 1 for none.
  static Liczba najwyzszyWspolczynnikLiniowy(std::string_view kst);

  // ---- individual rates of used or improved assets (art. 22j ust. 1)
  // The shortest period in months for the classification and the initial
  // value; 0 when the article sets none for it.
  static int najkrotszyOkresIndywidualny(std::string_view kst, const Liczba& wartoscPoczatkowa);
  // The highest annual rate in percent that period allows (12 / months × 100, to the grosz).
  static Liczba najwyzszaStawkaIndywidualna(std::string_view kst, const Liczba& wartoscPoczatkowa);

  // ---- residential buildings and flats (art. 22c pkt 2)
  // Residential buildings (subgroup 11) and flats (kind 122) of the classification.
  static bool mieszkalny(std::string_view kst);
  // False for a month in which a residential asset acquired on the day may no
  // longer be depreciated.
  static bool mieszkalnyAmortyzowany(const Data& nabycie, int rok, int miesiac);

  // ---- passenger cars (art. 23 ust. 1 pkt 4, art. 24 ust. 2a)
  // The value up to which a car's write-offs are a tax cost: by the write-off's
  // day before 2019 (euro at the rate of the day of putting into use, `kursEUR`),
  // from 2019 in złoty; from 2026 by the car's kind for cars entered from then on.
  static Liczba limitSamochodu(const Data& wprowadzenie, const Data& dzienOdpisu, RodzajSamochodu rodzaj, const Liczba& kursEUR);
  // The part of a write-off that is a tax cost: the write-off in the proportion
  // of the limit to the initial value, to the grosz; the whole write-off for a
  // car not above the limit; nothing for a zero value.
  static Liczba odpisSamochoduWKoszty(const Liczba& odpis, const Liczba& wartoscPoczatkowa, const Liczba& limit);
  // A passenger car (kind 741) whose initial value exceeds the limit: its
  // card must say so, or its write-offs would count in full. No limit (a
  // rate not known) decides nothing.
  static bool samochodPonadLimitem(std::string_view kst, const Liczba& wartoscPoczatkowa, const Liczba& limit);
  // The cost of a sold or liquidated car: from 2019, of a car above the limit,
  // the limit's share of its value less all write-offs (art. 23 ust. 5c),
  // never more than the limit less the write-offs counted as costs, so that
  // they and the cost never exceed the limit (art. 23 ust. 1 pkt 4); of a car
  // within it, the value less the write-offs counted as costs (art. 24 ust.
  // 2a); before 2019 the value less all write-offs.
  static Liczba kosztZbyciaSamochodu(const Data& zbycie, const Liczba& wartoscPoczatkowa, const Liczba& limit,
                                     const Liczba& odpisyWKosztach, const Liczba& odpisyWszystkie);

  // ---- a part of the asset used for the business (art. 22f ust. 4)
  // The share in percent of a write-off, to the grosz; the share is kept within 0 to 100.
  static Liczba czescWKoszty(const Liczba& odpis, const Liczba& procent);

  // ---- land (art. 22c pkt 1): group 0 of the classification, where the
  // perpetual usufruct of land is classified with the land it concerns
  static bool grunt(std::string_view kst);

  // The group (first digit) of a classification symbol, -1 when it has none.
  static int grupaKst(std::string_view kst);
};
