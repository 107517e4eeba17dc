#pragma once
// The base of the lists whose rows are the documents themselves (entered
// documents, the journal): a read-only pane of the current document above
// the list, row colours, the column helpers, editing and deleting the row's
// own record, and the "Inne" menu with the bulk changes of marked rows.
//
// A subclass calls Init, wires the browser's `itemMarked` to
// UaktualnijZbiornik, adds a button "Inne" running inne(button), and may add
// its own menu items in dodajDoInne after this class's.
#include <array>
#include <functional>
#include <optional>

#include "PlanDokumentuZaksiegowanego.h"
#include "ksiegi/registers/ZestawienieDziennika.h"

class OknoModalne;
class MenuPodreczne;

class PlanDokumentu : public PlanDokumentuZaksiegowanego {
 public:
  // The document pane's fields, by their index in PoleZbiornika.
  enum Slot : int {
    Kontrahent = 1,
    Nip = 2,
    NumerDokumentu = 3,
    DataDokumentu = 4,
    OpisZdarzenia = 5,
    RejestrVat = 6,
    Netto = 7,
    Vat = 8,
    Brutto = 9,
    DataSprzedazy = 10,  // the date of receipt in a purchase register
    MiesiacVat = 11,
    OdliczenieVat = 12,
    Transakcja = 13,
    ZaliczenieKup = 14,
    OznaczenieDokumentu = 15,
    OznaczeniaSpecjalneVat = 16,
  };

  explicit PlanDokumentu(Kontrolka* wlasciciel = nullptr);

  std::shared_ptr<Ramka> Zbiornik;
  // The pane's fields by slot 1..16 (slot 0 unused); ZaliczenieKup stays empty for a lump-sum taxpayer.
  std::array<KontrolkaPtr, 17> PoleZbiornika{};
  std::shared_ptr<Napis> Dodatek;

  bool Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) override;
  // Fills the pane from the current row.
  void UaktualnijZbiornik();
  // The pane follows a document just saved.
  void poOknieEdycji() override { UaktualnijZbiornik(); }
  void drawingAreaResize(Rozmiar r) override;
  // The height a list keeps free above the pane (a month bar).
  virtual int nadZbiornikiem() const { return 0; }
  void setInputFocus() override;
  // Deletes the current row's document; asks first unless `bezPytania`.
  void Usun(bool bezPytania = false);

  // ---- column helpers
  // How a list lays out the document columns it shares with the other list.
  struct UkladKolumn {
    const char* tabela;       // its table: SQL storage hides that table's remarks
    const char* obrazKwot;    // the picture of the amounts
    bool kontrahentPrzedNip;  // the partner's column before the NIP's
    int szerokoscKontrahenta;
    int szerokoscZaplacono;
    bool pozycjaKsiegi;  // the book's position column, when the company numbers its book
  };
  // The document columns from the icon and the posting date to the remarks.
  void dodajKolumnyDokumentu(const UkladKolumn& u);
  // The amounts of the documents listed, as the footer shows them
  // (KwotyDokumentu summed): counted once while what the list shows stays
  // the same (kluczSum), whether the window becomes active again or not;
  // none when the user stopped the count ("Przerwij"), until that changes.
  std::optional<KwotyDokumentu> sumyListy();
  std::string kolumnaKsiazki();
  std::string stawkaRyczaltu(const std::vector<Liczba>& aStawka);
  std::string wspolnik();
  // {foreground, background} of the current row, or NIL for the browser's own.
  Wartosc colorBlock() override;

  // ---- the "Inne" menu and the bulk changes of marked rows
  void inne(Kontrolka* przycisk);
  virtual void dodajDoInne(MenuPodreczne& menu);
  // The VAT marking of the marked documents (see ZmianyZaznaczonych); false when refused.
  bool edytujWiele();
  // The register number of the marked documents; false when refused.
  bool edytujEwidencjeWielu();
  // The dialog opened last by edytujWiele or edytujEwidencjeWielu.
  std::shared_ptr<OknoModalne> oknoZmiany;

 protected:
  void tworzPrzegladarke() override;
  // Runs f with each marked row current, in the list's order; the current row is kept.
  void dlaZaznaczonych(const std::function<void()>& f);
  // What the list's sums stand for; while it stays they are not counted
  // again. Empty: nothing vouches for them (counted at each asking).
  virtual std::string kluczSum();
  // False while the list shows no rows of its own yet (its filter not
  // applied): no sums are counted nor shown.
  virtual bool sumyGotowe() { return true; }
  // Runs `f` with each document the list shows current in turn, until it
  // answers false; the list's own row stays where it was.
  virtual void dlaDokumentowListy(const std::function<bool()>& f);

 private:
  // After a bulk change: the ledger's change stamp moves, the pane shows the row anew.
  void poZmianieZaznaczonych();
  std::string kluczSum_;
  std::optional<KwotyDokumentu> sumy_;
};
