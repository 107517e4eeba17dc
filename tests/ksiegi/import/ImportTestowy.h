#pragma once
// The import list of a 2024 VAT payer keeping the book, as the readers' tests
// open it: a file written into the test's folder, a staged row's field by its
// document number, an import option written where the settings keep it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/import/PlanImportowania.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"

class ImportTestowy : public FirmaTestowa {
 protected:
  // The company's own NIP, for readers that tell a sale from a purchase by it.
  virtual const char* nipFirmy() const { return nullptr; }

  void SetUp() override {
    FirmaTestowa::SetUp();
    if (nipFirmy())
      rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}, {"NIP", nipFirmy()}});
    else
      rokFirmy(2024, {{"VAT", true}, {"PKPIR", true}});
    OtworzObiektyFirmy();
    plan_ = std::make_unique<PlanImportowania>();
    ASSERT_TRUE(plan_->otworzTabele());
  }
  void TearDown() override {
    plan_.reset();
    FirmaTestowa::TearDown();
  }
  std::filesystem::path plik(const std::string& nazwa, const std::string& tresc) {
    const std::filesystem::path p = f_ / nazwa;
    std::ofstream(p, std::ios::binary) << tresc;
    return p;
  }
  // A field of the first (with ostatni: the latest) staged row of a number;
  // texts without their padding.
  Wartosc pole(const char* n, const std::string& numer, bool ostatni = false) {
    KontekstZbioru k;
    Wartosc w;
    if (XQL(ostatni ? "FROM IMPORT WHERE NUMER_DOK={1} ORDER BY ID DESC" : "FROM IMPORT WHERE NUMER_DOK={1} ORDER BY ID", {Wartosc(numer)}))
      w = FieldGet(n);
    XQLCLOSE();
    if (w.jestTekst()) w = Wartosc(RTrim(w.tekst()));
    return w;
  }
  Liczba kwota(const char* n, const std::string& numer) { return pole(n, numer).liczbaLub(Liczba(-1)); }
  void opcja(const char* klucz, const char* wartosc) {
    IniFile u;
    u.load(OpcjeWpisu::PlikUstawien());
    u.update(SekcjaImportu, klucz, wartosc);
    u.save(OpcjeWpisu::PlikUstawien());
    plan_->wczytajOpcje();
  }

  DialogiSkryptowe dialogi_;
  std::unique_ptr<PlanImportowania> plan_;
};
