#pragma once
// The asset's descriptive data (inventory number, KŚT symbol, name,
// description, supplier, place of use, type, serial number, notes), shared by
// the card windows and the asset documents. It fills itself from the current
// record of the selected table, compares with it, writes into a card or into
// a document row, and checks that the inventory number is free in every year
// of the company.
//
// A card's number renamed on saving is carried over to the asset's write-offs
// and documents of every year and to its cards of the other years; the rows
// are found once and each rewritten once, so the rename ends whatever the
// storage counts as equal (letter case, trailing blanks).
#include <functional>
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class PoleKst;

// The asset's rows of a table in a year (those bearing the inventory number
// `nr`) take the listed values; each row found is locked and rewritten once.
void PrzepiszWierszeSrodka(const char* tabela, int rok, const std::string& nr, const std::vector<std::pair<std::string, Wartosc>>& pola);
class PoleKlienta;

class PoleDanychSrodkaTrwalego : public PanelSkalowalny {
 public:
  PoleDanychSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void wymagane();
  void enable() override;
  void disable(bool f = false) override;
  void wypelnij();
  bool saZmiany() const;
  // The nine fields into the current card; with `przenumeruj` a changed
  // number is carried over to the other tables and years (never for the
  // owner's working copy).
  void zapiszZmiany(bool przenumeruj = true);
  void zapiszZmianyDoDokumentu();
  bool waliduj();
  void ustawNumerInwentarzowyZBazyDanych(const std::string& nr) { cNumerInwentarzowy = nr; }
  const std::string& numerZBazy() const { return cNumerInwentarzowy; }

  // The value group's rate field, which a chosen KŚT symbol sets.
  void oPoleStawkiAmortyzacji(const std::shared_ptr<Pole>& p);

  std::shared_ptr<PoleTekstowe> oNumerInwentarzowy, oNazwa, oCharakterystyka, oMiejsce, oTyp, oNumerFabryczny;
  std::shared_ptr<PoleKlienta> oDostawca;
  std::shared_ptr<PoleOpisu> oUwagi;
  std::shared_ptr<PoleKst> oKst;
  // The owner's record number of the card (0 for a card not yet stored).
  std::function<long()> bRekord;

 private:
  std::vector<Pole*> pola() const;
  std::string cNumerInwentarzowy;
};
