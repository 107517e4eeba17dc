#pragma once
// "Zestawienie amortyzacji miesięcznej": the write-offs the monthly run stored
// in AMORTYZ for one month of the accounting year, one row per asset, with the
// part of each write-off that is a tax cost, totals in the footer, twelve
// month buttons, the filter, the printout and the posting of the month's tax
// costs through the entry editor.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "PlanSrodkowQx.h"
#include "qx/lists/FiltrySrodkowTrwalych.h"

class EdycjaWpisu;

class PlanWydrukuAmortyzacji : public PlanSrodkowQx {
 public:
  explicit PlanWydrukuAmortyzacji(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kTytul = "Zestawienie amortyzacji miesięcznej";
  static constexpr const char* kTytulKsiegowania = "Księgowanie miesięcznych odpisów amortyzacyjnych";
  static constexpr const char* kRyczalt =
      "Nie można zaksięgować miesięcznych odpisów amortyzacyjnych rozliczając się według ewidencji przychodów";
  static constexpr const char* kZero =
      "Nie można zaksięgować miesięcznych odpisów amortyzacyjnych, gdyż ich suma w tym miesiącu jest równa zeru";

  // Builds the window on the accounting month; false when it cannot open.
  bool init(bool pokaz = true);
  // The month bar stays centred above the list.
  void drawingAreaResize(Rozmiar r) override;
  // The open statement switched to the month, or a new one; nullptr when none opens.
  static std::shared_ptr<PlanWydrukuAmortyzacji> otworz(int miesiac);

  void ustawMiesiac(int miesiac = 0);
  // The month (0: the one shown) with the user's filter.
  void Filtruj(int miesiac = 0);
  // The method's name of the current row; "Nieznany" for a code outside the list.
  std::string metodaAmortyzacji();
  // The part of a write-off of the asset that is a tax cost in the month
  // (0: the one shown), as the depreciation engine counts it for the card.
  Liczba KUP(const std::string& nrInwen, const Liczba& odpis, int miesiac = 0);
  // The tax costs of the rows shown.
  Liczba sumaKUP();

  void UstawFiltr();
  void AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola);

  void KsiegujMenu(Kontrolka* przycisk);
  // 1 without, 2 with an internal document; the editor opened, or nullptr.
  std::shared_ptr<EdycjaWpisu> Ksieguj(int tryb);
  void Drukuj();
  // The editors the posting opened that are still open.
  std::vector<std::shared_ptr<EdycjaWpisu>> otwarteEdytory();

  std::vector<Wartosc> Filtr;
  std::vector<bool> ZaznaczonyFiltr;
  WarunekZWartosciami UstawionyFiltr;
  int WybranyMiesiac = 0;
  std::shared_ptr<Ramka> oPasek;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskMiesiac{};
  std::shared_ptr<OknoModalne> oknoFiltru;  // while the dialog is open

 private:
  // The month's entry already in the books, as "„number” z dnia date"; "" when none.
  std::string wczesniejszeKsiegowanie(const std::string& opis, const Data& d);
  std::vector<std::shared_ptr<EdycjaWpisu>> edytory_;
};
