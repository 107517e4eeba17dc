#pragma once
// Defaults for entering documents from outside sources (imported files,
// structured invoices, OCR), kept in the section "ImportowanieDokumentow" of
// "Ustawienia.ini" in the company's root folder. Users create a record, read
// it from a freshly loaded INI file and read its public members.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Rdzen.h"

inline constexpr const char* SekcjaImportu = "ImportowanieDokumentow";

// The defaults of one kind of document: revenue or cost. A record does not
// know its kind; every operation that depends on it is told (true = cost).
class OpcjeWpisuTypu : public Obiekt {
 public:
  OpcjeWpisuTypu() { Init(); }
  OpcjeWpisuTypu& Init() { return UstawPodstawowe(true); }

  // "Koszt" for cost, "Przychod" for revenue: the prefix of the kind's keys.
  static std::string NazwaTypu(bool koszt) { return koszt ? "Koszt" : "Przychod"; }

  OpcjeWpisuTypu& CzytajZINI(const IniFile& ini, bool koszt);
  OpcjeWpisuTypu& ZapiszDoINI(IniFile& ini, bool koszt);
  // Removes the keys of earlier layouts (un-prefixed names and the old
  // cost-column key); the un-prefixed VAT-marking key stays.
  static void UsunNieuzywaneZINI(IniFile& ini);
  // A copy of this record, every member included.
  std::shared_ptr<OpcjeWpisuTypu> StworzKopie() const;

  Liczba nKontoKsiegowe = 0;
  std::string cPreferowaneKonto;
  bool lDomyslneKontoWazniejszeOdKontaDokumentu = false;
  std::string cOznaczenieVATZKontaKsiegowego;
  std::string cDataKsiegowania;
  std::string cMiesiacZaliczeniaDoVAT;
  std::string cDataZdarzeniaGospodarczego;
  std::string cTypTransakcji;
  std::string cOpisZdarzeniaGospodarczego;
  std::string cOpisZdarzeniaGospodarczegoZrodlo;
  Liczba nKolumna = 14;
  Liczba nRejestr = 5;
  std::string cWprowadzanieKolumny;
  std::string cWprowadzanieRejestru;

 private:
  friend class OpcjeWpisu;
  OpcjeWpisuTypu& UstawPodstawowe(bool koszt = true);
  OpcjeWpisuTypu& CzytajZINICzesc(const IniFile& ini, const std::string& prefiks);
};

class OpcjeWpisu : public Obiekt {
 public:
  OpcjeWpisu() { Init(); }
  OpcjeWpisu& Init();

  OpcjeWpisu& CzytajZINI(const IniFile& ini);
  // Writes every key and removes those of earlier layouts; the caller saves.
  OpcjeWpisu& ZapiszDoINI(IniFile& ini);
  // A fresh record that carries over only the answer about reduced VAT.
  std::shared_ptr<OpcjeWpisu> StworzKopie() const;
  // Whether a document is a cost (true) or a revenue document, from its VAT
  // register, its book column or its ledger account, in that order.
  bool CzyKoszt(const Wartosc& konto = {}, const Wartosc& kolumna = {}, const Wartosc& rejestr = {},
                const Wartosc& domyslnie = {}) const;

  // "Ustawienia.ini" of KatalogKorzenia.
  static std::filesystem::path PlikUstawien();

  bool lKsiegujWiele = true;
  std::optional<bool> lVatObnizony;  // empty: ask for each document
  std::string cDodawajKontrahentow;
  bool lSprawdzajZawszeNIPKontrahenta = true;
  bool lUzupelniajBrakujacyWefo = true;
  bool lImportujPKPIR = true;
  bool lImportujVAT = true;
  std::string cJPKVATNPN0Jako;
  std::string cJPKFAkursWgDnia;
  Liczba nJPKFAtransakcjaNiePodlega = 0;
  bool lImportujTenSamDokument = false;
  bool lUnikajKodPL = false;
  std::shared_ptr<OpcjeWpisuTypu> oPrzychod;
  std::shared_ptr<OpcjeWpisuTypu> oKoszt;

 private:
  static void ZapiszPytanieTakNie(IniFile& ini, const std::string& klucz, const std::optional<bool>& w);
  static std::optional<bool> CzytajPytanieTakNie(const IniFile& ini, const std::string& klucz);
};
