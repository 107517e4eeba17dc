#pragma once
// "Wprowadzanie dokumentów księgowych": the entered documents (WPISY) of the
// accounting year, with the details pane, marks, the entry editor to add,
// clone, correct or delete them, the import and the register shown.
#include <filesystem>

#include "PlanDokumentu.h"
#include "ksiegi/entry/KsiegowanieWpisow.h"

class PlanWpisow : public PlanDokumentu {
 public:
  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowy = 294;
  static constexpr int kPomocKlonuj = 1743;
  static constexpr int kPomocEdytuj = 295;
  static constexpr int kPomocZaznacz = 188;
  static constexpr int kPomocDrukuj = 296;
  static constexpr int kPomocKsieguj = 297;
  static constexpr int kPomocUsun = 298;
  static constexpr int kPomocEwidencja = 1536;
  static constexpr int kPomocWszystkieDokumenty = 329;
  static constexpr int kPomocDokumentyZMiesiaca = 330;
  static constexpr int kPomocWybranyDokument = 331;
  static constexpr int kPomocAnuluj = 332;

  explicit PlanWpisow(Kontrolka* wlasciciel = nullptr);
  // Builds and shows the window; false when WPISY cannot be opened.
  bool init();
  // The editor on a copy of the current document, saved as a new one.
  void klonuj();
  // Deletes the marked documents (one question for all) or the current one;
  // each in a closed or suspended period only after its own question.
  void usun();
  // Applies the register shown and the title.
  void filtruj() override;
  void przebuduj() override { filtruj(); }
  // "Księguj": with marked rows, one question and then each marked document;
  // otherwise the choice window. What the marked rows' posting did.
  KsiegowanieWpisow::Wynik ksiegujPrzycisk();
  // With `zaznaczone` posts the current row without asking; otherwise opens
  // the window "Księgowanie dokumentów" (all, the month's, the selected one).
  void ksieguj(bool zaznaczone);
  // Posts every document of the list (its filter, its order) that meets the
  // criterion: ".T.", "FIELD->MIES_KS==3", "XqlRecNo()==12" or another
  // logical expression over the entry. Asks first unless `bezPytania`; a
  // document of the closed period makes one question for the whole set.
  KsiegowanieWpisow::Wynik ksiegujDokumenty(const std::string& kryterium, bool bezPytania = false);
  // The choice window while it is open.
  std::shared_ptr<OknoModalne> oknoKsiegowania;
  // A new document from one dropped PDF or JPEG file.
  void utworzZPliku(const std::vector<std::filesystem::path>& pliki);

 private:
  // Deletes the current document after the period questions; bezPytania: the
  // deletion question was asked already for all marked rows.
  void usunBiezacy(bool bezPytania);
};
