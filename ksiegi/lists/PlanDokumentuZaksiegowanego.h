#pragma once
// The base of the lists over posted documents (the journal and the
// registers built from it): each row leads back to its source document by
// the row's year (ROK) and identifier (UID). The list is built again when it
// gets the focus after the ledger documents changed (the change stamp) or
// after another numbered register was chosen for showing.
//
// A subclass builds its rows in przebuduj(), which ends with filtruj():
// that keeps the stamp, returns to the row an edit or delete remembered (or
// goes to the last row) and refreshes the browser.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Rdzen.h"

class PlanDokumentuZaksiegowanego : public Plan {
 public:
  explicit PlanDokumentuZaksiegowanego(Kontrolka* wlasciciel = nullptr);

  int numerEwidencji = -1;
  long nUtrzymujRekord = 0;
  std::string cDataOdswiezenia;
  bool lOdswiezPrzyZmianieDokumentowKsiegowych = true;

  bool Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) override;
  // The read-only editor of the document behind the row.
  void podglad(bool zOdksiegowaniem = false);
  // The editor on the document behind the row (posted, or entered for "WPISY"), after asking.
  void edytuj(const std::string& tabela = "DZIENNIK");
  // Deletes the document behind the row, after asking.
  void usun(const std::string& tabela = "DZIENNIK");
  void setInputFocus() override;
  // Rebuilt when the ledger documents changed (or another register is to be
  // shown), else read again as any list.
  void odswiez() override;
  // A document's row gone from its table says where the document went.
  void naBrakWiersza() override;
  // Keeps which document the row the list stands on is (the selected area's
  // current record), for naBrakWiersza: a row gone from SQL storage can no
  // longer be read.
  void zapamietajWiersz();
  void filtruj() override;
  // {NIL, red} for a row of the book whose total differs from the sum of its
  // columns; otherwise the colours the browser had before (NIL: its own).
  virtual Wartosc colorBlock();
  virtual void przebuduj() = 0;

 protected:
  // A column's value block: it reads the list's own area, and past the last row it is empty.
  BlokPtr kolumna(std::function<Wartosc()> f);
  // The same given the list's own record: what a book value reads.
  BlokPtr kolumna(std::function<Wartosc(ZrodloPol&)> f);
  BlokPtr kolumnaPola(const char* pole);
  // The field as trimmed text.
  BlokPtr kolumnaTekstu(const char* pole);
  // Rebuilds the list when the ledger documents changed since it was built or
  // another register is to be shown: true when it did.
  bool przebudujPoZmianach();
  // The row's document is no longer in `tabela`: the user is told where it
  // went (posted, un-posted or deleted on another workstation) and the list
  // is built again (unless the caller builds it once after a run of rows).
  void dokumentZniknal(int rok, const std::string& uid, const std::string& numer, const std::string& tabela, bool przebudujListe = true);
  // Which document a row shows: its year, identifier, number and table.
  struct DokumentWiersza {
    int rok = 0;
    std::string uid, numer, tabela;
  };
  // The row's document as `tabela` holds it now, under this workstation's
  // eyes: the area opened and selected on it, or 0 with the user told where
  // it went (posted, un-posted or deleted elsewhere; the storage busy) and
  // the list built again. Every action on a row asks this before it acts; a
  // writing one looks again (znajdzDokument) under the lock it writes under.
  int otworzDokumentWiersza(DokumentWiersza& d, const std::string& tabela, bool usuwanie = false);
  // The same, nothing left open: whether the action may go on.
  bool dokumentWierszaJest(const std::string& tabela);
  // The document in its table now, without a word: the area selected on it, or 0.
  static int znajdzDokument(const DokumentWiersza& d);
  // The same, the user told when it is gone or the storage busy; the list
  // built again after a gone one when `przebudujListe`.
  int znajdzDokumentLubPowiedz(const DokumentWiersza& d, bool przebudujListe = true);
  // The row's {ROK, UID, NUMER_DOK, DATA}; false (and the user told) for a row without its document's identifier.
  bool dokumentWiersza(int& rok, std::string& uid, std::string& numer, Data& data, const std::string& tabela, bool usuwanie);
  // The warning red for the list's row the record holds, NIL when its book columns add up.
  static Wartosc czerwienKsiegi(ZrodloPol& wiersz);
  // Installs colorBlock on the browser, keeping the block it had.
  void wlaczKolory();
  BlokPtr poprzedniKolor_;
  struct {
    long rekord = 0;
    int rok = 0;
    std::string uid, numer;
  } wiersz_;
  // Opens the editor class `klasa` by name on the document; tells the user when the program has none.
  void otworzEdytor(const std::string& klasa, const std::string& tytul, const std::string& tabela);
  // The "Wybierz parametry" window of a custom date range (the accounting
  // year to start with): OK hands {od, do} to `filtruj`; `okno` holds the
  // window while it is open.
  void otworzZakresDat(std::shared_ptr<OknoModalne>& okno, std::function<void(const Wartosc&)> filtruj);
  // The period a book list's filter names: a month of the accounting year (a
  // month's button gives its number) or a range {_, od, do} as entered, even
  // one that ends before it starts; nullopt for neither. The title reads
  // "<naglowek> na <month | od - do>".
  struct OkresFiltru {
    Wartosc filtr;
    Data od, doDnia;
    std::string tytul;
  };
  static std::optional<OkresFiltru> okresFiltru(const Wartosc& wejscie, const Wartosc& ustawiony, const char* naglowek);
};
