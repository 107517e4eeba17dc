#pragma once
// "Wprowadzanie dokumentów księgowych": the entered documents (WPISY) of the
// accounting month, with the entry editor opened to add, correct or delete one.
#include "platform/Rdzen.h"

class WprowadzanieDokumentow : public Plan {
 public:
  WprowadzanieDokumentow();
  // Opens WPISY narrowed to the accounting year and month; false when it cannot be opened.
  bool otworz();
  void dodaj();
  void popraw();
  void usun();
};
