#pragma once
// A small company for the settings tests: storage in a fresh folder, the
// accounting period set, and the host and basics answers the test chooses.
#include <gtest/gtest.h>

#include "ksiegi/entry/Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaZWzoru.h"
#include "support/FolderTymczasowy.h"
#include "support/InneStanowisko.h"
#include "support/ZegarTestowy.h"

// Years and book keeping are the test's; the period lock and the host's
// windows go the default way (USTAW, the framework's open windows).
class OtoczenieTestowe : public OtoczenieKsiegowe {
 public:
  std::vector<int> lata;
  bool ksiega = false;
  bool pkpir() override { return ksiega; }
  bool prowadziKsiege() override { return ksiega; }
  // The test's chart maps the book code 100 + n to column n.
  int kolumnaKsiazki(const Wartosc& k) override { return k.calkowitaLub(0) - 100; }
  std::vector<int> dostepneLata() override { return lata; }
};

class FirmaTestowa : public ::testing::Test {
 protected:
  void SetUp() override {
    UstawZegar(Data(2025, 5, 15));
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmyZWzoru(f_ / "firma", RodzajDanych::SQL, 2024);
    otoczenie_.lata = {2023, 2024, 2025};
    UstawOtoczenie(&otoczenie_);
  }
  void TearDown() override {
    UstawOtoczenie(nullptr);
    KolejkaKrokow().clear();
    for (Okno* o : Okno::otwarte()) o->destroy();
    ZamknijWszystkieDane();
    PrzywrocZegar();
    Host().ustawZmienna("oFirma", Wartosc());
    Host().ustawZmienna("oUstawieniaFirmy", Wartosc());
  }
  // One row of a table, written and unlocked.
  void dodaj(const char* tabela, std::vector<std::pair<const char*, Wartosc>> pola) {
    KontekstZbioru k;
    OTWORZZBIOR(tabela);
    ASSERT_TRUE(RECAPPEND());
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
    ZamknijZbior();
  }
  Data zamkniecie() {
    Data d;
    if (XQL("FROM USTAW")) d = FieldGet("ZAMK_DATA").dataLub();
    XQLCLOSE();
    return d;
  }

  FolderTymczasowy f_;
  OtoczenieTestowe otoczenie_;
  DialogiSkryptowe dialogi_;
  SterownikOkien s_;
};
