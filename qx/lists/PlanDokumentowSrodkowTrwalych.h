#pragma once
// "Dokumenty środków trwałych": every asset document of the accounting year
// (BO, OT, MT, LT, PK, PT) with the asset data copied into it, the printout
// of one document or of the list, the filter by kind, inventory number and
// classification, the posting of an OT or LT, and the deletion of an MT, LT,
// PK or PT that no depreciation run has settled.
//
// Deleting a document takes back what it did: an LT puts the asset back in
// use, a PT puts back the former place of use (MT and PK changed only their
// own row, which the engine reads). The card, the row and the restore points
// that had the document change together or not at all.
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Wartosc.h"
#include "qx/depreciation/PlanSrodkowQx.h"

class PlanDokumentowSrodkowTrwalych : public PlanSrodkowQx {
 public:
  explicit PlanDokumentowSrodkowTrwalych(Kontrolka* wlasciciel = nullptr);
  static constexpr const char* kTytul = "Dokumenty środków trwałych";
  static constexpr const char* kRozliczony = "Nie można usunąć zaznaczonego dokumentu ponieważ jest on już rozliczony";
  static constexpr const char* kNieMozna = "Nie można usunąć zaznaczonego dokumentu";
  static constexpr const char* kPytanie = "Czy na pewno chcesz usunąć zaznaczony dokument?";
  static constexpr const char* kTylkoOTiLT = "Można zaksięgować jedynie dokumenty OT i LT";

  // False (no window) when the asset section is held elsewhere.
  bool init(bool pokaz = true);

  // The dialog "Wybierz filtr" (1 kind, 2 inventory number, 3 classification,
  // the texts as prefixes) and the choice its OK hands over.
  void UstawFiltr();
  void AktualizujFiltr(std::vector<bool> zaznaczone, std::vector<Wartosc> pola);

  // The current document deleted after the user agrees; true when it went.
  bool Usun();
  // OT: the purchase in the entry editor; LT: the menu of its posting.
  void Ksieguj(Kontrolka* przycisk);
  // The 42 entries a document's printout takes, of the current row.
  Tablica daneWydruku();
  void DrukujDokument();
  void DrukujListe();

  std::vector<Wartosc> Filtr;
  std::vector<bool> ZaznaczonyFiltr;
  int WybranyRok = 0;
  std::shared_ptr<OknoModalne> oknoFiltru;  // while the dialog is open
};
