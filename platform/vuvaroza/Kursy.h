#pragma once
// Currencies and published average exchange rates: a rate per source,
// currency and day with its table number, kept behind a small storage
// interface; look-ups by the rules of the tax acts and conversions.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/Runtime.h"

// The rate sources: the central bank's table A of average rates and the
// European Central Bank's euro reference rates.
inline constexpr const char* ZrodloNBP = "NBP";
inline constexpr const char* ZrodloEBC = "EBC";

class Waluta {
 public:
  static constexpr const char* Krajowa = "PLN";
  // True for the złoty and for a blank code (a document with no currency).
  static bool krajowa(std::string_view kod);
  static bool obca(std::string_view kod) { return !krajowa(kod); }
};

// One published rate. NBP: złoty for one unit of the currency; EBC: units of
// the currency for one euro. Rates quoted per 100 units are kept per unit.
struct KursWaluty {
  std::string zrodlo;
  std::string waluta;
  Data data;
  std::string numer;  // "001/A/NBP/2024"; the ECB numbers no tables
  Liczba kurs;
  friend bool operator==(const KursWaluty&, const KursWaluty&) = default;
};

class MagazynKursow {
 public:
  virtual ~MagazynKursow() = default;
  // Replaces a rate of the same source, currency and day.
  virtual void zapisz(const std::vector<KursWaluty>& kursy) = 0;
  // The rate of the day or the latest before it.
  virtual std::optional<KursWaluty> ostatniDo(std::string_view zrodlo, std::string_view waluta, const Data& d) = 0;
  // The rate of the day or the earliest after it.
  virtual std::optional<KursWaluty> pierwszyOd(std::string_view zrodlo, std::string_view waluta, const Data& d) = 0;
  virtual size_t ile() const = 0;
};

class MagazynKursowWPamieci : public MagazynKursow {
 public:
  void zapisz(const std::vector<KursWaluty>& kursy) override;
  std::optional<KursWaluty> ostatniDo(std::string_view zrodlo, std::string_view waluta, const Data& d) override;
  std::optional<KursWaluty> pierwszyOd(std::string_view zrodlo, std::string_view waluta, const Data& d) override;
  size_t ile() const override;

 private:
  std::map<std::pair<std::string, std::string>, std::map<Data, KursWaluty>, std::less<>> k_;
};

class Kursy {
 public:
  // The storage the look-ups use; an in-memory one until another is set.
  static void ustawMagazyn(std::shared_ptr<MagazynKursow> m);
  static std::shared_ptr<MagazynKursow> magazyn();

  // The rate that applies to a day. NBP: that day's table or, when none was
  // published, the last one before it. EBC: that day's rates or, when none
  // were published, the next publication (art. 366 and 369h dyrektywy
  // 2006/112/WE). The source's own currency (PLN, EUR) answers 1.
  static std::optional<KursWaluty> pobierz(std::string_view waluta, const Data& d, std::string_view zrodlo = ZrodloNBP);
  // The rate of the last working day before the date (art. 31a ust. 1 ustawy
  // o VAT, art. 11a ust. 1 ustawy o PIT): NBP, the table of exactly that day
  // by the holiday calendar, none when it is not on file (an older table is
  // no rate the acts allow); EBC, that day's rates or the last before them.
  static std::optional<KursWaluty> zDniaPoprzedzajacego(std::string_view waluta, const Data& d,
                                                        std::string_view zrodlo = ZrodloNBP);
  // Why zDniaPoprzedzajacego found nothing for the date, naming the currency,
  // the table and its day: "brak kursu średniego EUR z tabeli A NBP z dnia
  // 09.06.2025 (ostatniego dnia roboczego przed 10.06.2025)".
  static std::string brakKursu(std::string_view waluta, const Data& d);
  // The same as sentences, with what the user can do about it.
  static std::string brakKursuZRada(std::string_view waluta, const Data& d);

  // An amount in the currency to złoty at the rate, to the grosz (half away
  // from zero). The złoty (and a blank code) stays as it is, whatever the rate.
  static Liczba przelicz(const Liczba& kwota, const Liczba& kurs, std::string_view waluta);
  // Złoty back to the currency; a zero rate gives 0.00 (nothing to divide by).
  static Liczba przeliczOdwrotnie(const Liczba& kwota, const Liczba& kurs, std::string_view waluta);
};
