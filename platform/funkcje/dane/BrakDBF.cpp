// Built when the DBF file engine is not part of the tree.
#include "../../runtime/Blad.h"
#include "Magazyn.h"

std::unique_ptr<Magazyn> OtworzMagazynDBF(const std::filesystem::path& katalog, bool) {
  throw BladWykonania("Dane w plikach DBF (" + katalog.string() + ") nie są obsługiwane w tej wersji programu.");
}
bool DostepnyMagazynDBF() { return false; }
