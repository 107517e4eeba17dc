#pragma once
// The import's pages of the host's options dialog, scope "USTAW":
// "Importowanie" (OpcjeImportowania, with one section of defaults per kind
// of document, OpcjeImportowaniaTypu) and the partner-entry page
// (OpcjeImportowaniaWprowadzanieKontrahentow). They keep nothing of their
// own: each edits the entry and import settings (OpcjeWpisu) of
// "Ustawienia.ini", reading the file when it is shown and again just before
// it saves, so that every setting a page does not show keeps its stored
// value. Rows a company does not use are left out, never disabled.
//
// Each field is named by the key it is stored under (a section's keys with
// the kind's prefix), so the command-line host reaches it by that name.
#include <memory>
#include <string>
#include <vector>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Rdzen.h"

class PoleKontaKsiegowego;
class PoleKsiegi;
class PoleOpisuZdarzenia;
class PoleRejestru;
class PoleTypuTransakcji;

// The company keeps VAT registers: a VAT payer, or registers kept all the
// same (the host flag RejestryNVat).
bool RejestryVatImportu();

// The defaults of one kind of document, drawn on the page it is given.
class OpcjeImportowaniaTypu : public Obiekt {
 public:
  // 8 rows, 4 more with VAT registers, 2 more with the book.
  static int Count();
  static bool PKPiR();
  void tworzPola(int& y, Kontrolka* strona, bool koszt);
  void wczytaj(const OpcjeWpisuTypu& o);
  // Fields not drawn leave their settings as `o` holds them.
  void zapisz(OpcjeWpisuTypu& o) const;

  std::shared_ptr<PoleKontaKsiegowego> oDomyslneKonto;
  std::shared_ptr<PoleZwijane> oPreferowaneKonto;
  std::shared_ptr<PoleZaznaczenia> oDomyslneKontoWazniejszeOdKontaDokumentu;
  std::shared_ptr<PoleZwijane> oOznaczenieVATZKontaKsiegowego;
  std::shared_ptr<PoleZwijane> oDataKsiegowania;
  std::shared_ptr<PoleZwijane> oMiesiacZaliczeniaDoVAT;
  std::shared_ptr<PoleZwijane> oDataZdarzeniaGospodarczego;
  std::shared_ptr<PoleZwijane> oTypTransakcji;
  std::shared_ptr<PoleOpisuZdarzenia> oOpisZdarzeniaGospodarczego;
  std::shared_ptr<PoleZwijane> oOpisZdarzeniaGospodarczegoZrodlo;
  std::shared_ptr<PoleKsiegi> oKolumna;
  std::shared_ptr<PoleRejestru> oRejestr;
  std::shared_ptr<PoleZwijane> oWprowadzanieKolumny;
  std::shared_ptr<PoleZwijane> oWprowadzanieRejestru;
};

// "Importowanie".
class OpcjeImportowania : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  // 9, 2 more with VAT registers, 1 more with the book, 1 more from 2026,
  // and both sections' rows: always the rows tworzPola draws.
  static int count();
  int Count() const override { return count(); }
  std::string Scope() const override { return "USTAW"; }
  static bool PKPiR() { return OpcjeImportowaniaTypu::PKPiR(); }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override { return true; }
  bool zapisz() override;

  std::shared_ptr<PoleZaznaczenia> oKsiegujWiele;
  std::shared_ptr<PoleZwijane> oVatObnizony;
  std::shared_ptr<PoleZaznaczenia> oUzupelniajBrakujacyWEFO;
  std::shared_ptr<PoleZaznaczenia> oImportujPKPIR;
  std::shared_ptr<PoleZaznaczenia> oImportujVAT;
  std::shared_ptr<PoleZwijane> oJPKVATNPN0Jako;
  std::shared_ptr<PoleTypuTransakcji> oJPKFAtransakcjaNiePodlega;
  std::shared_ptr<PoleZwijane> oJPKFAkursWgDnia;
  std::shared_ptr<PoleZaznaczenia> oImportujTenSamDokument;
  std::shared_ptr<OpcjeImportowaniaTypu> oPrzychod;
  std::shared_ptr<OpcjeImportowaniaTypu> oKoszt;
};

// The partner-entry options of the import.
class OpcjeImportowaniaWprowadzanieKontrahentow : public OpcjeCustom {
 public:
  using OpcjeCustom::OpcjeCustom;
  static int count() { return 3; }
  int Count() const override { return count(); }
  std::string Scope() const override { return "USTAW"; }
  void tworzPola(int& y) override;
  void wczytaj() override;
  bool poprawnie() override { return true; }
  bool zapisz() override;

  std::shared_ptr<PoleZwijane> oDodawajKontrahentow;
  std::shared_ptr<PoleZaznaczenia> oSprawdzajZawszeNIPKontrahenta;
  std::shared_ptr<PoleZaznaczenia> oUnikajKodPL;
};

// The pages above by name, made inside an options dialog; nullptr for a
// name that is none of them.
std::shared_ptr<OpcjeCustom> UtworzStroneOpcjiImportu(OknoOpcji& okno, std::string_view nazwa);
std::vector<std::string> NazwyStronOpcjiImportu();
