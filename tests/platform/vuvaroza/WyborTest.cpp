// The register and year choosers, called by name as the lists and editors
// call them, and answered through the window driver as a user would.
#include <gtest/gtest.h>

#include "platform/rdzen/SterownikOkien.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "support/FirmaTestowa.h"

namespace {

class Wybor : public FirmaTestowa {
 protected:
  void TearDown() override {
    Ewidencje::ustawPokazywana(Ewidencje::Wszystkie);
    FirmaTestowa::TearDown();
  }
  // A block that records what it is given.
  Wartosc zapisujacy() {
    return Wartosc(UtworzBlok([this](Argumenty a) {
      dane.push_back(arg(a, 0).calkowitaLub(-99));
      return Wartosc();
    }));
  }
  // The chooser's window as the step finds it: title and list contents.
  void sprawdzOkno(Okno& o, const std::string& tytul, const std::string& biezaca, size_t pozycji) {
    EXPECT_EQ(o.title(), tytul);
    auto& lista = dynamic_cast<PoleZwijane&>(s.znajdz(o, "Lista"));
    EXPECT_EQ(lista.PobierzZawartosc(), biezaca);
    EXPECT_EQ(lista.elementy().size(), pozycji);
  }
  Wartosc wyslij(const char* klasa, const char* metoda, std::vector<Wartosc> a) { return KlasaONazwie(klasa).wyslij(metoda, a); }

  SterownikOkien s;
  std::vector<int> dane;
};

TEST_P(Wybor, EwidencjaDlaDokumentu) {
  // None and a single register: nothing to ask.
  EXPECT_TRUE(wyslij("Ewidencje", "wybierz", {Wartosc(0), Wartosc(), zapisujacy()}).nil());
  Ewidencje::zapisz({1, "SKL-A", "Sklep A"});
  EXPECT_EQ(wyslij("Ewidencje", "wybierz", {Wartosc(0), Wartosc(), zapisujacy()}), Wartosc(1));
  EXPECT_EQ(dane, std::vector<int>{1});
  EXPECT_TRUE(s.wszystkoWykonane());

  Ewidencje::zapisz({2, "", "Sklep B"});
  Ewidencje::zapisz({3, "", ""});
  s.wPetli([&](Okno& o) {
    sprawdzOkno(o, "Wybierz ewidencję", "SKL-A – Sklep A", 3);
    s.wybierz(s.znajdz(o, "Lista"), "2 – Sklep B");
    s.nacisnij(s.znajdz(o, "OK"));
  });
  EXPECT_EQ(wyslij("Ewidencje", "wybierz", {Wartosc(1), Wartosc(), zapisujacy()}), Wartosc(2));
  EXPECT_EQ(dane, (std::vector<int>{1, 2}));
  // Cancelled: the block is not called and the program's register stays.
  s.wPetli([&](Okno& o) {
    s.wybierz(s.znajdz(o, "Lista"), "3");
    s.nacisnij(s.znajdz(o, "Anuluj"));
  });
  EXPECT_TRUE(wyslij("Ewidencje", "wybierz", {Wartosc(2), Wartosc(), zapisujacy()}).nil());
  EXPECT_EQ(dane.size(), 2u);
  EXPECT_EQ(Ewidencje::NumerEwidencji(), Ewidencje::Brak);
  EXPECT_TRUE(s.wszystkoWykonane());
}

TEST_P(Wybor, EwidencjaPokazywana) {
  EXPECT_TRUE(wyslij("Ewidencje", "zmienPokazywana", {}).nil());
  Ewidencje::zapisz({1, "SKL-A", "Sklep A"});
  Ewidencje::zapisz({2, "", "Sklep B"});
  s.wPetli([&](Okno& o) {
    sprawdzOkno(o, "Wybierz ewidencję", "Wszystkie ewidencje", 4);
    s.wybierz(s.znajdz(o, "Lista"), "Dokumenty bez ewidencji");
    s.nacisnij(s.znajdz(o, "OK"));
  });
  EXPECT_EQ(wyslij("Ewidencje", "zmienPokazywana", {}), Wartosc(Ewidencje::Brak));
  EXPECT_EQ(wyslij("Ewidencje", "pokazNumerEwidencji", {}), Wartosc(Ewidencje::Brak));
  s.wPetli([&](Okno& o) {
    sprawdzOkno(o, "Wybierz ewidencję", "Dokumenty bez ewidencji", 4);
    s.wybierz(s.znajdz(o, "Lista"), "SKL-A – Sklep A");
    s.nacisnij(s.znajdz(o, "OK"));
  });
  EXPECT_EQ(wyslij("Ewidencje", "zmienPokazywana", {}), Wartosc(1));
  EXPECT_EQ(Ewidencje::pokazNumerEwidencji(), 1);
  s.wPetli([&](Okno& o) {
    s.wybierz(s.znajdz(o, "Lista"), "Wszystkie ewidencje");
    s.anuluj(o);
  });
  EXPECT_TRUE(wyslij("Ewidencje", "zmienPokazywana", {}).nil());
  EXPECT_EQ(Ewidencje::pokazNumerEwidencji(), 1);
  EXPECT_TRUE(s.wszystkoWykonane());
}

TEST_P(Wybor, RokObrachunkowy) {
  DaneRoczne::utworz(2025);
  DaneRoczne::utworz(2026);
  const std::string tytul = "Wybierz rok w którym ma być utworzony dokument korekty podatku należnego";
  auto od = [](Wartosc rok) { return Wartosc::tablica({rok, Wartosc()}); };
  s.wPetli([&](Okno& o) {
    sprawdzOkno(o, tytul, "2025", 2);
    s.wybierz(s.znajdz(o, "Lista"), "2026");
    s.nacisnij(s.znajdz(o, "OK"));
  });
  EXPECT_EQ(wyslij("DaneRoczne", "WybierzRok", {od(Wartosc(2025)), zapisujacy(), Wartosc(), Wartosc(tytul)}), Wartosc(2026));
  EXPECT_EQ(dane, std::vector<int>{2026});
  // Every year, plain title, cancelled.
  s.wPetli([&](Okno& o) {
    sprawdzOkno(o, "Wybierz rok obrachunkowy", "2026", 3);
    s.nacisnij(s.znajdz(o, "Anuluj"));
  });
  EXPECT_TRUE(wyslij("DaneRoczne", "WybierzRok", {od(Wartosc()), zapisujacy(), Wartosc(), Wartosc()}).nil());
  // One year in range is taken without asking; none gives nothing.
  EXPECT_EQ(wyslij("DaneRoczne", "WybierzRok", {od(Wartosc(2026)), zapisujacy(), Wartosc(), Wartosc(tytul)}), Wartosc(2026));
  EXPECT_TRUE(wyslij("DaneRoczne", "WybierzRok", {od(Wartosc(2027)), zapisujacy(), Wartosc(), Wartosc(tytul)}).nil());
  EXPECT_EQ(dane, (std::vector<int>{2026, 2026}));
  EXPECT_EQ(Host().RokKsiegowy(), 2024);
  EXPECT_TRUE(s.wszystkoWykonane());
}

NA_TRZECH_MAGAZYNACH(Wybor);
}  // namespace
