#include <gtest/gtest.h>

#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "support/DialogiSkryptowe.h"

namespace {
struct Dziennik {
  std::vector<std::string> linie;
  Dziennik() {
    Diagnostyka::ustawUjscie([this](const std::string& l) { linie.push_back(l); });
  }
  ~Dziennik() { Diagnostyka::ustawUjscie({}); }
};

const char* const kPrzerwana = "Operacja została przerwana z powodu błędu programu. Szczegóły zapisano w dzienniku.";

TEST(Zdarzenie, KazdyRodzajBleduMaSwojKomunikatIWpisWDzienniku) {
  struct Przypadek {
    const char* nazwa;
    std::function<void()> rzuc;
    std::string komunikat, wpis;
  };
  const std::vector<Przypadek> przypadki = {
      {"odmowa", [] { throw BladUzytkownika("Rekord jest używany na innym stanowisku."); },
       "Rekord jest używany na innym stanowisku.", "Błąd: [przycisk Zapisz] odmowa: Rekord jest używany na innym stanowisku."},
      {"dane z pliku i wiersza",
       [] {
         BladDanych b("niepoprawna kwota „1,2,3”.");
         b.wPliku("wyciag.csv", 7);
         throw b;
       },
       "Plik „wyciag.csv”, wiersz 7:\nniepoprawna kwota „1,2,3”.",
       "Błąd: [przycisk Zapisz] błędne dane: Plik „wyciag.csv”, wiersz 7:\nniepoprawna kwota „1,2,3”."},
      {"błąd programu", [] { throw BladKlasy("Nieznana klasa: SprzedazMieszana."); },
       std::string("Nieznana klasa: SprzedazMieszana.\n\n") + kPrzerwana,
       "Błąd: [przycisk Zapisz] błąd programu: Nieznana klasa: SprzedazMieszana."},
      {"obcy wyjątek", [] { (void)std::string("abc").at(10); }, kPrzerwana, ""},
      {"cokolwiek", [] { throw 42; }, kPrzerwana, "Błąd: [przycisk Zapisz] nieznany wyjątek"},
  };
  for (const auto& p : przypadki) {
    DialogiSkryptowe dialogi;
    Dziennik dziennik;
    EXPECT_FALSE(WykonajZdarzenie("przycisk Zapisz", p.rzuc)) << p.nazwa;
    ASSERT_EQ(dialogi.pokazane().size(), 1u) << p.nazwa;
    EXPECT_EQ(dialogi.pokazane()[0].rodzaj, Dialogi::Rodzaj::Niepowodzenie) << p.nazwa;
    EXPECT_EQ(dialogi.ostatni(), p.komunikat) << p.nazwa;
    ASSERT_EQ(dziennik.linie.size(), 1u) << p.nazwa;
    if (!p.wpis.empty()) EXPECT_EQ(dziennik.linie[0], p.wpis) << p.nazwa;
    else EXPECT_EQ(dziennik.linie[0].rfind("Błąd: [przycisk Zapisz] nieoczekiwany wyjątek ", 0), 0u) << dziennik.linie[0];
  }
}

TEST(Zdarzenie, UdanyNieMowiNicAOpakowanyPrzyjmujeArgumentyHandlera) {
  DialogiSkryptowe dialogi;
  int suma = 0;
  EXPECT_TRUE(WykonajZdarzenie("klawisz", [&] { suma = 1; }));
  auto h = Chronione("lista", [&](int i) {
    if (i < 0) throw BladUzytkownika("Nie ma pozycji " + std::to_string(i) + ".");
    suma += i;
  });
  h(2);
  h(-1);
  EXPECT_EQ(suma, 3);
  EXPECT_EQ(dialogi.teksty(), std::vector<std::string>{"Nie ma pozycji -1."});
}

TEST(Zdarzenie, BladPokazywaniaKomunikatuNieWychodziZGranicy) {
  // No dialogs at all: the box itself fails, and still nothing escapes.
  Dialogi* bylo = BiezaceDialogi();
  UstawDialogi(nullptr);
  EXPECT_FALSE(WykonajZdarzenie("menu", [] { throw BladProgramu("x"); }));
  UstawDialogi(bylo);
}

TEST(Zdarzenie, NieznanaNazwaZdarzeniaJestOdrzucona) {
  auto p = std::make_shared<Przycisk>(nullptr, Punkt{0, 0}, Rozmiar{80, 25}, "OK");
  p->ustawSlot("Activate", UtworzBlok([](Argumenty) { return Wartosc(1); }));
  EXPECT_TRUE(p->slot("activate"));
  for (const char* zla : {"activte", "bZmiany", ""}) {
    try {
      p->ustawSlot(zla, nullptr);
      ADD_FAILURE() << zla;
    } catch (const BladProgramu& e) {
      EXPECT_EQ(std::string(e.what()), "Nieznane zdarzenie kontrolki: " + std::string(zla) + ".");
    }
    EXPECT_THROW(p->uruchomSlot(zla), BladProgramu) << zla;
  }
  // A layer declares its own events at load.
  EXPECT_TRUE(ZdarzenieZadeklarowane("bDaneZmienione"));
  ZadeklarujZdarzenia({"bTestowe"});
  EXPECT_NO_THROW(p->ustawSlot("btestowe", nullptr));
}
}  // namespace
