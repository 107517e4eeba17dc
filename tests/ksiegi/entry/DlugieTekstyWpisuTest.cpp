// A text longer than the entry's field keeps is refused, never cut: set by
// a caller (a command, the import's entering, another module), the save
// names the field and how much it holds; typed, the field refuses it.
#include <gtest/gtest.h>

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Kartoteki.h"
#include "support/DialogiSkryptowe.h"
#include "support/FirmaTestowa.h"
#include "support/Skroty.h"
#include "support/ZegarTestowy.h"

namespace {
using wsparcie::L;

class DlugieTekstyWpisu : public FirmaTestowa {
 protected:
  void SetUp() override {
    FirmaTestowa::SetUp();
    UstawZegar(Data(2024, 3, 14));
    Kontrahent k;
    k.nazwaSkr = "MEBLEX";
    KartotekaKlientow::zapisz(k);
    KontoKsiegowe z;
    z.konto = "500";
    z.nazwa = "Konto 500";
    PlanKont::zapisz(z);
  }
  void TearDown() override {
    for (auto& o : okna_)
      if (o->status() == 1) o->destroy();
    PrzywrocZegar();
    FirmaTestowa::TearDown();
  }
  std::shared_ptr<EdycjaWpisu> dokument(const std::string& numer) {
    auto e = std::make_shared<EdycjaWpisu>();
    e->init("Wprowadzanie dokumentu księgowego");
    okna_.push_back(e);
    e->ustawKontrahenta(Wartosc("MEBLEX"));
    e->ustawKonto(Wartosc("500"));
    e->ZmianaKonta();
    e->ustawNumerDokumentu(numer);
    e->ustawDate(Data(2024, 3, 10));
    e->ustawKwote(L("100"));
    return e;
  }
  static bool fokusNa(OknoEdycji& e, Kontrolka* p) {
    Kontrolka* f = e.fokus();
    while (f && f != p) f = f->rodzic();
    return p && f == p;
  }

  std::vector<std::shared_ptr<OknoEdycji>> okna_;
  DialogiSkryptowe dialogi_;
};

TEST_P(DlugieTekstyWpisu, ZaDlugiTekstOdUstawiajacegoOdrzucony) {
  const std::string numer45 = std::string(44, '9') + "1";
  struct Przypadek {
    int slot;
    std::function<void(EdycjaWpisu&)> ustaw;
    const char* komunikat;
  };
  const Przypadek przypadki[] = {
      {EdycjaWpisu::NumerDokumentu, [&](EdycjaWpisu& e) { e.ustawNumerDokumentu(numer45 + "0"); },
       "Pole „Numer dokumentu” może mieć najwyżej 45 znaków."},
      {EdycjaWpisu::NumerDokumentu, [](EdycjaWpisu& e) { e.ustawNumerDokumentu(std::string(100000, '9')); },
       "Pole „Numer dokumentu” może mieć najwyżej 45 znaków."},
      {EdycjaWpisu::OpisZdarzeniaGospodarczego, [](EdycjaWpisu& e) { e.ustawOpis(std::string(1000000, 'o')); },
       "Pole „Opis zdarzenia gosp.” może mieć najwyżej 120 znaków."},
      {EdycjaWpisu::Uwagi, [](EdycjaWpisu& e) { e.ustawUwagi(std::string(121, 'u')); }, "Pole „Uwagi” może mieć najwyżej 120 znaków."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.komunikat);
    dialogi_.wyczysc();
    auto e = dokument("FZ 1");
    p.ustaw(*e);
    EXPECT_FALSE(e->Ok());
    EXPECT_EQ(dialogi_.teksty(), std::vector<std::string>{p.komunikat});
    EXPECT_TRUE(fokusNa(*e, e->pole(p.slot)));
    EXPECT_EQ(e->status(), 1);
    EXPECT_EQ(ile("FROM WPISY"), 0);
  }
  // As long as the field: saved whole.
  auto e = dokument(numer45);
  e->ustawOpis(std::string(120, 'o'));
  dialogi_.odpowiedz(false);  // not posted at once
  ASSERT_TRUE(e->Ok()) << dialogi_.ostatni();
  EXPECT_EQ(ile("FROM WPISY WHERE NUMER_DOK={1}", {Wartosc(numer45)}), 1);
}

// Typed, a longer text is refused by the field itself (as the view hands
// over what was typed) and the field keeps what it had; the description's
// list-or-typed field the same. Each field takes what its record's field keeps.
TEST_P(DlugieTekstyWpisu, ZaDlugiTekstWpisanyOdrzucony) {
  auto e = dokument("FZ 2");
  auto* numer = e->PoleJako<::Pole>(EdycjaWpisu::NumerDokumentu);
  EXPECT_FALSE(numer->zatwierdzWpis(std::string(46, '7')));
  EXPECT_EQ(dialogi_.ostatni(), "Pole „Numer dokumentu” może mieć najwyżej 45 znaków.");
  EXPECT_EQ(e->numerDokumentu(), "FZ 2");
  dialogi_.wyczysc();
  auto* opis = e->PoleJako<::Pole>(EdycjaWpisu::OpisZdarzeniaGospodarczego);
  EXPECT_FALSE(opis->zatwierdzWpis(std::string(121, 'o')));
  EXPECT_EQ(dialogi_.ostatni(), "Pole „Opis zdarzenia gosp.” może mieć najwyżej 120 znaków.");
  EXPECT_EQ(e->opis(), "");
  EXPECT_TRUE(opis->zatwierdzWpis(std::string(120, 'o')));
  const std::pair<int, int> szerokosci[] = {{EdycjaWpisu::NumerDokumentu, 45}, {EdycjaWpisu::OpisZdarzeniaGospodarczego, 120},
                                            {EdycjaWpisu::Uwagi, 120},          {EdycjaWpisu::NumerWefo, 40},
                                            {EdycjaWpisu::NazwaPelna, 200},     {EdycjaWpisu::Adres, 120}};
  for (auto [slot, n] : szerokosci) EXPECT_EQ(e->PoleJako<::Pole>(slot)->dlugoscMaksymalna(), n) << slot;
}

// A number typed with more places after the point than its field keeps is
// refused naming the field and what it keeps, and the field keeps what it
// had, never rounded: the amount paid to the grosz, as the commands and the
// imported files refuse it.
TEST_P(DlugieTekstyWpisu, LiczbaZaDokladnaWpisanaOdrzucona) {
  auto e = dokument("FZ 3");
  auto* zaplacono = e->PoleJako<::Pole>(EdycjaWpisu::Zaplacono);
  EXPECT_FALSE(zaplacono->zatwierdzWpis("100,005"));
  EXPECT_EQ(dialogi_.ostatni(), "Pole „Zapłacono” przyjmuje najwyżej 2 miejsca po przecinku, podano „100,005”.");
  EXPECT_EQ(zaplacono->PobierzDana(), Wartosc(L("0.00")));
  EXPECT_TRUE(zaplacono->zatwierdzWpis("100,50"));
  EXPECT_TRUE(zaplacono->zatwierdzWpis("100,500"));
  EXPECT_EQ(zaplacono->PobierzDana(), Wartosc(L("100.50")));
}

NA_TRZECH_MAGAZYNACH(DlugieTekstyWpisu);
}  // namespace
