#pragma once
// Files dropped on a widget: DragAndDrop():allowDrop(widget, flags,
// extensions, block) makes the widget a drop target; the view hands the
// dropped paths to upusc, which keeps the files of those extensions and
// runs the block with their list. Where the block fails the user is told
// and the window stays open (as for every event).
#include <string>
#include <vector>

#include "Kontrolka.h"

class DragAndDrop {
 public:
  // `rozszerzenia` without dots, in any case ("XML", "pdf"); none: every file.
  static void allowDrop(Kontrolka& k, std::vector<std::string> rozszerzenia, BlokPtr akcja);
  static bool przyjmuje(const Kontrolka& k);
  // The files of the accepted kinds among `pliki` (folders and others dropped).
  static std::vector<std::string> przyjete(const Kontrolka& k, const std::vector<std::string>& pliki);
  // Runs the target's block with the accepted files; false when the widget is
  // no target or none of the files is of its kinds.
  static bool upusc(Kontrolka& k, const std::vector<std::string>& pliki);
};
