#pragma once
// What the panel tests share: a company with an entry record selected, a
// window the panels live in, and a driver acting as the user.
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Vuvaroza.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaZWzoru.h"
#include "support/FolderTymczasowy.h"
#include "support/Skroty.h"

using wsparcie::L;
inline void PrintTo(const Liczba& x, std::ostream* os) { *os << x.tekst(); }

class TestPaneli : public ::testing::Test {
 protected:
  void SetUp() override {
    Host().ustawKatalogKorzenia(f_ / "firma");
    Host().ustawOkres(2024, 3);
    UtworzDaneFirmyZWzoru(f_ / "firma", RodzajDanych::SQL, 2024);
    OTWORZZBIOR("WPISYT");
    RECAPPEND();
    okno_ = std::make_shared<Okno>(nullptr, Punkt{0, 0}, Rozmiar{800, 600}, "Test");
    okno_->create();
  }
  void TearDown() override {
    okno_->destroy();
    ZamknijWszystkieDane();
  }
  Kontrolka* obszar() { return okno_->drawingArea(); }
  void pole(const char* n, const Wartosc& w) { FieldPut(n, w); }
  Liczba rekord(const char* n) { return FieldGet(n).liczbaLub(0); }

  FolderTymczasowy f_;
  std::shared_ptr<Okno> okno_;
  SterownikOkien s_;
};
