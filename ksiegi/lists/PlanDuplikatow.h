#pragma once
// "Wyszukiwanie duplikatów dokumentów": the year's posted and entered
// documents that the duplicate checker groups together, rebuilt into the
// work table DUPLIKDOK; each row leads to its document by DUPL_TAB, year
// and UID. The review mark (ZDUPLDOK) lives in the document itself, so it
// outlasts every rebuild.
#include "PlanDokumentu.h"

class PlanDuplikatow : public PlanDokumentu {
 public:
  explicit PlanDuplikatow(Kontrolka* wlasciciel = nullptr);
  // Builds and shows the window with the opening view; false when not built.
  bool init();
  // Rebuilds the work table; `naPoczatek` goes to the first row, otherwise
  // back to the row that was current.
  void generuj(bool naPoczatek);
  void przebuduj() override { generuj(false); }
  void filtruj() override {}
  // The view chosen in oStatus: "w" all, "d" to review, "s" reviewed.
  void zmianaStatusu();
  void aktualizujFiltr(bool wlaczony, bool sprawdzone);
  // Toggles the review mark of the row's document after a question.
  void zmienStatusSprawdzenia();
  void podgladDuplikatu();
  void edytujDuplikat();
  void usunDuplikat();
  // Un-posts the row's document when it is a posted one.
  void odksiegujZaksiegowany();
  void setInputFocus() override;
  Wartosc colorBlock() override;
  void drawingAreaResize(Rozmiar r) override;

  bool Zaznacznik = false, Filtr = false;
  std::shared_ptr<PoleZwijane> oStatus;

 private:
  // The row's DUPL_TAB when it names one of the two entry tables; otherwise
  // empty, and the user is told (a row is never trusted to name a table).
  std::string tabelaWiersza();
};
