#pragma once
// A classification file of a test's own in a fresh core folder, and the
// chooser's parts as a user reaches them.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "qx/card/Kst.h"
#include "support/FolderTymczasowy.h"

// Group 1 with a subgroup of three kinds (one with two refinements) and a
// subgroup whose rates all come from above; group 2 for the order.
inline const char* kMalaKlasyfikacja = R"(<?xml version="1.0" encoding="UTF-8"?>
<kst>
  <grupa kod="1" nazwa="Budynki i lokale" stawka="2.5" pkwiu="99">
    <podgrupa kod="10" nazwa="budynki niemieszkalne" stawka="" pkwiu="98">
      <wyszczegolnienie kod="101" nazwa="Budynki przemysłowe" stawka="" pkwiu="41.00" pkob="1251"/>
      <wyszczegolnienie kod="103" nazwa="Budynki handlowo-usługowe" stawka="0" pkwiu="" pkob="1230">
        <doprecyzowanie nazwa="Kioski towarowe o kubaturze poniżej 500 m3" stawka="10"/>
        <doprecyzowanie nazwa="Wiaty bez ścian" stawka=""/>
      </wyszczegolnienie>
      <wyszczegolnienie kod="109" nazwa="Pozostałe budynki" stawka="4.5"/>
    </podgrupa>
    <podgrupa kod="11" nazwa="Budynki mieszkalne" stawka="1.5">
      <wyszczegolnienie kod="110" nazwa="Budynki mieszkalne" stawka="abc"/>
    </podgrupa>
  </grupa>
  <grupa kod="2" nazwa="Obiekty inżynierii" stawka="4.5">
    <podgrupa kod="20" nazwa="Kompleksowe budowle" stawka="0">
      <wyszczegolnienie kod="200" nazwa="Budowle dla górnictwa"/>
    </podgrupa>
  </grupa>
</kst>
)";

class Klasyfikacja : public ::testing::Test {
 protected:
  void SetUp() override {
    rdzen_ = Host().zmienna("KatalogRdzenia");
    std::filesystem::create_directories(f_ / "Klasyfikacje");
    Host().ustawZmienna("KatalogRdzenia", Wartosc(f_.sciezka().string()));
    plik(kMalaKlasyfikacja);
    WyczyscPodpowiedz();
  }
  void TearDown() override { Host().ustawZmienna("KatalogRdzenia", rdzen_); }
  void plik(const std::string& tekst) { std::ofstream(f_ / "Klasyfikacje/Kst2016.xml", std::ios::binary) << tekst; }
  std::filesystem::path sciezka() const { return f_ / "Klasyfikacje/Kst2016.xml"; }
  // The program's own file, as the build made it.
  void plikProgramu() { Host().ustawZmienna("KatalogRdzenia", Wartosc()); }

  static Przegladarka& lista(SterownikOkien& s, Okno& o) { return dynamic_cast<Przegladarka&>(s.znajdz(o, "Lista")); }
  // The symbols (or refinement names) of the rows shown, in order.
  static std::vector<std::string> wiersze(Przegladarka& p, int kolumna = 1) {
    std::vector<std::string> w;
    for (long n = 1; n <= p.ileWierszy(); ++n) w.push_back(StrTrim(p.komorka(n, kolumna)));
    return w;
  }

  FolderTymczasowy f_;
  Wartosc rdzen_;
};
