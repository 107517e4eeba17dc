#pragma once
// "Wprowadzanie dokumentów księgowych": the entered documents (WPISY) of the
// accounting year, with the details pane, marks, the entry editor to add,
// clone, correct or delete them, the import and the register shown.
#include <filesystem>

#include "PlanDokumentu.h"

class PlanWpisow : public PlanDokumentu {
 public:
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
  // A new document from one dropped PDF or JPEG file.
  void utworzZPliku(const std::vector<std::filesystem::path>& pliki);

 private:
  // Deletes the current document after the period questions; bezPytania: the
  // deletion question was asked already for all marked rows.
  void usunBiezacy(bool bezPytania);
};
