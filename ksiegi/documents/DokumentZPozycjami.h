#pragma once
// A document kept as a header with its lines (internal documents, accounting
// notes): saved and deleted whole, in one transaction under the header's
// lock, or not at all; and what the lists of such documents share.
#include <functional>
#include <memory>
#include <string>

#include "platform/rdzen/OknoEdycji.h"

class Plan;
class Przegladarka;

// Deletes the current record of the selected work area and the lines of
// `tabelaPozycji` keyed by year, month and number. `dokumentu` names the
// kind in the genitive ("dowodu wewnętrznego") for the messages; false, the
// user told, when the header is locked elsewhere or the deletion failed.
bool UsunNaglowekZPozycjami(const std::string& tabelaPozycji, int rok, int miesiac, int numer, const std::string& dokumentu,
                            const std::string& numerDokumentu);

// Marks the header (rok, miesiac, numer) of `tabela` (a name or a path)
// posted, after its entry was saved; `brak` and `zablokowany` tell the user
// when it is gone or locked elsewhere, and the answer is false.
bool ZaznaczNaglowekZaksiegowany(const std::string& tabela, int rok, int miesiac, int numer, const std::string& brak,
                                 const std::string& zablokowany);

// Switches the posted state of the selected area's current record, after the
// question unless `pytaj` is false; false when nothing changed.
bool ZmienStanKsiegowaniaNaglowka(const std::string& dokumentu, const std::string& numerDokumentu, bool pytaj);

// The document number's slot, the same in every window saved here.
constexpr int kSlotNumeru = 1;

// One save of the window's header (its work area's record) with its lines.
struct ZapisNaglowkaZPozycjami {
  std::string dokumentu;       // the kind in the genitive, for the messages
  std::string numerZapisany;   // an existing document's number before the save, as the messages show it
  bool numerZmieniony = true;  // a new document's number is always checked
  std::function<bool()> numerWolny;
  std::function<void()> naglowek;  // puts the header's fields, its area selected
  std::function<void()> pozycje;   // replaces the lines; a BladWykonania undoes the whole save
};

// The header lock is taken before anything changes (a record just appended
// by the window is locked by its append and has no number yet: `nowy`); the
// header and all its lines are one transaction, so a failed write leaves the
// document as it was, and a new header that is not saved is deleted again,
// never left blank. False, the user told, when nothing was saved.
bool ZapiszNaglowekZPozycjami(OknoEdycji& okno, bool nowy, const ZapisNaglowkaZPozycjami& zapis);

// When the window closes (after `dalej`, when given) the list shows its rows
// and its details anew, unless it was closed first.
void OdswiezPoZamknieciu(Plan& lista, OknoEdycji& okno, BlokPtr dalej = nullptr);

// Delete and Insert in a document's line grid: Delete takes the current line
// (never the input row) and the total follows at once; Insert goes to the
// input row's text. `otworzKomorke` opens the cell editor over {row, column}
// (NIL: the current cell). False for any other key.
bool KlawiszPozycji(Przegladarka& p, int kod, const std::function<void(const Wartosc&)>& otworzKomorke);
