#pragma once
// "Kartoteka środków trwałych": the asset cards of the accounting year with
// their values, write-offs, accumulated depreciation and inventory (net)
// value, the totals of the amounts under the list, the summary of the
// current asset above it, and liquidated or sold assets in red. The filter
// narrows the list by classification, method, liquidation and texts of the
// card; the card opens for preview or correction.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PlanEwidencjiQx.h"

class PlanEwidencjiSrodkowTrwalych : public PlanEwidencjiQx {
 public:
  explicit PlanEwidencjiSrodkowTrwalych(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kTytul = "Kartoteka środków trwałych";
  // Builds the window; false (nothing built, nothing shown) when the asset
  // section is held by another workstation. `pokaz` shows it.
  bool init(bool pokaz = true);

  // The filter dialog "Wybierz filtr" and the choice it accepts: the check
  // boxes and the field values, one each per criterion (1 KŚT prefix,
  // 2 method code, 3 liquidated, 4 to 8 texts sought in the name, type,
  // factory number, inventory number and place of use).
  void UstawFiltr();
  void AktualizujFiltr(std::array<bool, 8> zaznaczone, std::array<Wartosc, 8> pola);
  // The record filter the choice gives ("(.T.)" with nothing ticked).
  static std::string tekstFiltru(const std::array<bool, 8>& zaznaczone, std::array<Wartosc, 8> pola);
  // The filter's criteria in words, one line each, for the printout's heading.
  std::vector<std::string> kryterium() const;

  // The current card in its preview, or in its edit window: the card window
  // once the card is bound by write-offs or another year, else the window of
  // its acceptance document (OT or BO).
  void Podglad();
  void Edytuj();

  // ---- the actions of the buttons and their menus (on the current card)
  void NowyMenu(Kontrolka* przycisk);
  void EdytujMenu(Kontrolka* przycisk);
  void UsunMenu(Kontrolka* przycisk);
  // A new document of the kind ("BO" when empty) after the gates of the
  // depreciation months; the window opened, or nullptr.
  std::shared_ptr<OknoEdycji> Nowy(std::string symbol);
  // A new OT filled from the current card.
  std::shared_ptr<OknoEdycji> Klonuj();
  // The purchase of the current asset in the entry editor.
  std::shared_ptr<OknoEdycji> Ksieguj();
  // The asset with its cards, documents and write-offs of every year, after the user agrees.
  void Usun();
  void zmianaAmortyzacji();
  void JPK();
  void Historia();
  void Drukuj();

  // Messages of the actions.
  static constexpr const char* kPytanieUsuniecia = "Czy na pewno usunąć środek trwały?";
  static constexpr const char* kZlikwidowany = "Środek trwały został już zlikwidowany";
  static constexpr const char* kPozniejszeLata =
      "Środki trwałe są już prowadzone w następnym roku. Zmiany wprowadź w ostatnim roku, do którego przeniesiono środki trwałe.";

  // The filter's criteria, by their index in Filtr and ZaznaczonyFiltr.
  enum KryteriumFiltru : int {
    SymbolKst = 0,
    MetodaAmortyzacji = 1,
    Zlikwidowane = 2,
    NazwaSrodka = 3,  // this and the rest: texts sought in the card
    TypSrodka = 4,
    NumerFabryczny = 5,
    NumerInwentarzowy = 6,
    MiejsceUzytkowania = 7,
  };
  std::array<Wartosc, 8> Filtr;
  std::array<bool, 8> ZaznaczonyFiltr{};
  std::shared_ptr<OknoModalne> oknoFiltru;  // while the dialog is open

 private:
  void dodajKolumny();
  void dodajPrzyciski();
  long rekordBiezacy();
  // A document or card window over the current record (or a new one).
  std::shared_ptr<OknoEdycji> otworz(std::function<std::shared_ptr<OknoEdycji>()> fabryka, const std::string& tytul, long rekord,
                                     bool klon = false);
  std::shared_ptr<OknoEdycji> oKsiegowanie_;  // the purchase posting opened last
  ObiektPtr oHistoria_;                       // the history opened last, kept while it is open
};
