#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/Funkcje.h"
#include "support/DialogiSkryptowe.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

namespace {
TEST(Dialogi, PytaniaIKomunikatyTakJakWidziUzytkownik) {
  DialogiSkryptowe d;
  d.odpowiedz(true).odpowiedz(false);
  EXPECT_TRUE(Pytanie("Czy chcesz od razu zaksięgować dokument?"));
  EXPECT_FALSE(Pytanie("Czy na pewno?", "Uwaga"));
  Niepowodzenie("Nie odnaleziono dokumentu do edycji.");
  Powiadomienie("Gotowe.");
  ASSERT_EQ(d.pokazane().size(), 4u);
  EXPECT_EQ(d.pokazane()[1].tytul, "Uwaga");
  EXPECT_EQ(d.pokazane()[2].rodzaj, Dialogi::Rodzaj::Niepowodzenie);
  EXPECT_EQ(d.ostatni(), "Gotowe.");
}

TEST(Dialogi, WyborKataloguIKilkuPlikow) {
  DialogiSkryptowe d;
  d.plik("/dane/import").plik(std::nullopt).plik("/dane/import/a.xml");
  EXPECT_EQ(Wyslij(KlasaONazwie("MostWindows"), "BrowseForFolder", {Wartosc("/dane")}), Wartosc("/dane/import"));
  EXPECT_EQ(BrowseForFolder(), "");  // cancelled
  ASSERT_EQ(d.dialogiPlikow().size(), 2u);
  EXPECT_TRUE(d.dialogiPlikow()[0].folder);
  EXPECT_EQ(d.dialogiPlikow()[0].katalog, "/dane");
  Dialogi::WyborPliku w;
  w.tytul = "Importuj dane z pliku";
  EXPECT_EQ(OknoWyboruPlikow(w), (std::vector<std::string>{"/dane/import/a.xml"}));
  EXPECT_TRUE(d.dialogiPlikow().back().wiele);
  EXPECT_FALSE(d.dialogiPlikow().back().folder);
}

TEST(Dialogi, ZapamietanaOdpowiedzNiePytaPonownie) {
  DialogiSkryptowe d;
  const std::string pytanie = "Czy na pewno chcesz edytować zaksięgowany dokument?";
  d.odpowiedz(false);  // not remembered: asked again next time
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania(pytanie));
  d.odpowiedz(true, true);
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania(pytanie));
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania(pytanie));
  EXPECT_EQ(d.pokazane().size(), 2u);
  BiezacaPamiecOdpowiedzi().wyczysc();
  d.odpowiedz(false);
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania(pytanie));
  EXPECT_EQ(d.pokazane().size(), 3u);
}

TEST(Dialogi, PowiadomienieUkryteNiePokazujeSieWiecej) {
  DialogiSkryptowe d;
  d.ukryjPowiadomienie();
  PowiadomienieZMozliwosciaUkrycia("Zmieniono stawki.");
  PowiadomienieZMozliwosciaUkrycia("Zmieniono stawki.");
  EXPECT_EQ(d.pokazane().size(), 1u);
}

TEST(Dialogi, PytanieNaCzasPoUplywieOdpowiadaNie) {
  DialogiSkryptowe d;
  d.uplywCzasu().odpowiedz(true);
  EXPECT_FALSE(PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?"));
  EXPECT_TRUE(PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?"));
}

TEST(Dialogi, ZapamietaneOdpowiedziWPlikuNaUzytkownikaIFirme) {
  FolderTymczasowy f;
  DialogiSkryptowe d;
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPliku(f / "Odpowiedzi.ini", "ANNA"));
  d.odpowiedz(true, true);
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Pytanie A"));
  // Another user of the same company is asked.
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPliku(f / "Odpowiedzi.ini", "JAN"));
  d.odpowiedz(false);
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Pytanie A"));
  // The first user's answer survived on disk.
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPliku(f / "Odpowiedzi.ini", "ANNA"));
  EXPECT_TRUE(PytanieZMozliwosciaZapamietania("Pytanie A"));
  BiezacaPamiecOdpowiedzi().wyczysc();
  d.odpowiedz(false);
  EXPECT_FALSE(PytanieZMozliwosciaZapamietania("Pytanie A"));
  UstawPamiecOdpowiedzi(PamiecOdpowiedziWPamieci());
}

void pytanieBezSkryptu() {
  DialogiSkryptowe d;
  try {
    Pytanie("Nikt tego nie przewidział?");
  } catch (const NieoczekiwanePytanie&) {
  }
}

TEST(Dialogi, BezSkryptuPytanieJestBledemTestu) {
  // The unscripted question is reported as a test failure; expect exactly that.
  EXPECT_NONFATAL_FAILURE(pytanieBezSkryptu(), "Pytanie bez zaplanowanej odpowiedzi");
}
}  // namespace
