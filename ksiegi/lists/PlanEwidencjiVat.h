#pragma once
// The list windows of the VAT registers built by kind: sales, purchases,
// OSS, IOSS and SME. Each rebuilds its own register (EWIDVAT, or EWIDSME)
// for the month or quarter chosen on its bar, narrows it by a record filter
// and shows it; preview, edit and delete act on the row's source document.
#include <optional>

#include "PlanRejestru.h"

class Cache;

class PlanEwidencjiVat : public PlanRejestru {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocEwidencja = 1536;
  static constexpr int kPomocPodglad = 240;
  static constexpr int kPomocDrukuj = 241;
  static constexpr int kPomocSuma = 243;
  static constexpr int kPomocStruktura = 244;

  using PlanRejestru::PlanRejestru;

  // The record filter of a list: its own condition (none: every row) and the
  // numbered register shown. Never begins with ".AND.", whatever it is given.
  static std::string warunek(const std::string& wlasny, int numerEwidencji);
  // Rebuilds the register of cTyp for the month, or its quarter when asked
  // and the quarter is settled quarterly, and shows it through `filtr`.
  void filtrujEwidencje(const std::string& filtr, std::string tytul, std::optional<int> miesiac, bool kwartalnie);
  void Drukuj() override;
  // The colours of the document lists; rows that entered under the 180-day rule on orange.
  Wartosc colorBlock() override;
  void drawingAreaResize(Rozmiar r) override;

 protected:
  void tworzPrzegladarke() override;
  // The frames of the bar: the quarter button at `m` when `kwartal`, else the month's.
  void zaznaczPrzyciski(int m, bool kwartal);
  // The period of a quarterly list: marks the bar, remembers month and quarter
  // in the filter criteria and sets the title; answers the first and last day.
  struct Okres {
    int miesiac = 1;
    Data od, doDnia;
  };
  Okres ustawOkres(std::optional<int> miesiac, bool kwartal);
  // Closes the shown register, has `zbuduj` build the range's and shows it
  // in the order it had, narrowed by `filtr`.
  void pokazRejestr(const std::function<int()>& zbuduj, const std::string& filtr);
  // The title's end: the month's name or the quarter's, and the register's number.
  std::string nazwaOkresu(int m, bool kwartal) const;
  void dodajPrzyciskEwidencji();
  // The bar's height (with its two rows) plus the margin above the browser.
  int yPrzegladarki_ = 92;
};

// "Ewidencja VAT sprzedaży" and "Ewidencja VAT zakupów".
class PlanEwidencjiVATSprzedazy : public PlanEwidencjiVat {
 public:
  using PlanEwidencjiVat::PlanEwidencjiVat;
  bool init(bool pokaz = true);
  void filtruj(std::optional<int> miesiac, bool kwartal = true) override;
  using PlanRejestru::filtruj;
  // The rows of the built register the list of sales (or purchases) shows:
  // the window and `rejestr-vat` list, number (by their place in the list,
  // from 1) and total the same rows.
  static std::string warunekListy(bool sprzedaz);

 protected:
  virtual bool sprzedaz() const { return true; }
  void dodajKolumnyListy();
};

class PlanEwidencjiVatZakupow : public PlanEwidencjiVATSprzedazy {
 public:
  using PlanEwidencjiVATSprzedazy::PlanEwidencjiVATSprzedazy;

 protected:
  bool sprzedaz() const override { return false; }
};

// "Ewidencja VAT OSS": the one-stop shop's distance sales in euro, by quarter.
class PlanEwidencjiVatOss : public PlanEwidencjiVat {
 public:
  using PlanEwidencjiVat::PlanEwidencjiVat;
  bool init(bool pokaz = true);
  void filtruj(std::optional<int> miesiac, bool kwartal = true) override;
  using PlanRejestru::filtruj;
  void Drukuj() override;
  void inne(Kontrolka* przycisk);
  // Sets the ECB rate of the quarter's last day on the quarter's posted OSS
  // documents; answers what it told the user.
  std::string aktualizujKurs();
  // Starts the VIU-DO e-declaration of the quarter; false when the program has none.
  bool edeklaracja();
  // "Dostawa towarów", "Świadczenie usług" or "" for the selected area's row.
  static std::string rodzajDostaw();
  // The current row is in a currency other than the euro and has no euro rate yet.
  static bool bezKursuEuro();
  // What the rate column shows for such a row.
  static constexpr const char* kBrakKursuEuro = "brak";
  // The euro rate of a currency on a date (0 when none), kept for three hours.
  static Liczba pobierzKurs(const std::string& waluta, const Data& dzien);
  static Cache& oCache();
  static int nKwartal;

 protected:
  virtual bool oss() const { return true; }
  void dodajKolumnyEuro();
};

// "Ewidencja VAT IOSS": distance sales of imported goods in euro, by month.
class PlanEwidencjiVatIOSS : public PlanEwidencjiVatOss {
 public:
  using PlanEwidencjiVatOss::PlanEwidencjiVatOss;
  bool init(bool pokaz = true);
  void filtruj(std::optional<int> miesiac, bool kwartal = false) override;
  using PlanRejestru::filtruj;
  void Drukuj() override;

 protected:
  bool oss() const override { return false; }
};

// "Ewidencja SME": the EU exemption scheme for small enterprises, the
// register built from January so that the euro total runs from the year's start.
class PlanEwidencjiSME : public PlanEwidencjiVat {
 public:
  using PlanEwidencjiVat::PlanEwidencjiVat;
  bool init(bool pokaz = true);
  void filtruj(std::optional<int> miesiac, bool kwartal = true) override;
  using PlanRejestru::filtruj;
  void Drukuj() override;
  void inne(Kontrolka* przycisk);
  // Runs the host's SME-IK information of the quarter; false when the program has none.
  bool edeklaracja();
  void drawingAreaResize(Rozmiar r) override;
  void setInputFocus() override;

  std::shared_ptr<PanelSkalowalny> oInfo;
  std::shared_ptr<Napis> oNapis;
  std::shared_ptr<PrzyciskInfo> oPrzycisk;
  int nKwartal = 1;
  bool lInfo = false;  // the notice is shown
};
