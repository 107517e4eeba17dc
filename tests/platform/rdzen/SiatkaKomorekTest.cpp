// Tab in a grid of cells: from cell to cell that takes input, row by row,
// each cell taking what was typed before the next opens; out after the last
// cell, back the same way with Shift+Tab; a list of rows stays one stop.
#include <gtest/gtest.h>

#include "platform/Rdzen.h"

namespace {
// Two columns of text and an "Lp" never typed into, edited in place as the
// trip and document grids are: the cell marked gets the one editor.
class Siatka : public Przegladarka {
 public:
  Siatka(Kontrolka* r, Punkt p, Rozmiar s) : Przegladarka(r, p, s) {
    cursorMode = 2;
    aArray = Wartosc::tablica({Wartosc::tablica({Wartosc("a"), Wartosc("b")}), Wartosc::tablica({Wartosc("c"), Wartosc("d")})});
    addColumn(UtworzBlok([this](Argumenty) { return Wartosc(nPos); }), 3, "Lp", "N");
    addColumn(UtworzBlok([this](Argumenty) { return wiersz()[1]; }), 10, "Opis");
    addColumn(UtworzBlok([this](Argumenty) { return wiersz()[2]; }), 10, "Uwagi");
  }
  void itemMarked(const Wartosc& k) override {
    if (edytor && edytor->status() == 1) edytor->destroy();
    auto e = Nowy<KomorkaTekstowa>(this, k, 20);
    e->create();
    const long w = k[1].calkowitaLub(0);
    const int c = static_cast<int>(k[2].calkowitaLub(0));
    if (c == 1) {
      e->disable();
    } else {
      e->UstawDana(aArray[static_cast<size_t>(w)][static_cast<size_t>(c - 1)]);
      e->ustawZwrot(w, c - 1);
    }
    edytor = e;
  }
  std::shared_ptr<KomorkaTekstowa> edytor;
};

struct Formularz {
  Formularz(int trybKursora) {
    okno = std::make_shared<OknoModalne>(nullptr, Rozmiar{400, 300}, "Pozycje");
    okno->create();
    nazwa = Nowy<PoleTekstowe>(okno->drawingArea(), Punkt{10, 270}, Rozmiar{200, 20}, 20);
    nazwa->create();
    siatka = Nowy<Siatka>(okno->drawingArea(), Punkt{10, 60}, Rozmiar{380, 200});
    siatka->cursorMode = trybKursora;
    siatka->create();
    ok = Nowy<PrzyciskZIkona>(okno->drawingArea(), Punkt{10, 10}, Rozmiar{80, 24}, "OK");
    ok->create();
  }
  ~Formularz() { okno->destroy(); }
  // Where the focus is: a cell as "(row,column)", else the widget's caption or "nazwa".
  std::string gdzie() const {
    Kontrolka* f = okno->fokus();
    if (!f) return "-";
    if (f->rodzic() == siatka.get())
      return "(" + std::to_string(f->pozycja().y) + "," + std::to_string(f->pozycja().x) + ")";
    if (f == siatka.get()) return "siatka";
    return f == nazwa.get() ? "nazwa" : f->napis();
  }
  std::vector<std::string> droga(int krokow, bool wstecz) {
    std::vector<std::string> w;
    for (int i = 0; i < krokow; ++i) {
      if (wstecz) okno->poprzedniePole();
      else okno->nastepnePole();
      w.push_back(gdzie());
    }
    return w;
  }
  std::shared_ptr<OknoModalne> okno;
  std::shared_ptr<PoleTekstowe> nazwa;
  std::shared_ptr<Siatka> siatka;
  std::shared_ptr<PrzyciskZIkona> ok;
};

TEST(SiatkaKomorek, TabIdziePoKomorkachIWychodziPoOstatniej) {
  Formularz f(2);
  f.nazwa->setInputFocus();
  EXPECT_EQ(f.droga(6, false), (std::vector<std::string>{"(1,2)", "(1,3)", "(2,2)", "(2,3)", "OK", "nazwa"}));
  EXPECT_EQ(f.droga(6, true), (std::vector<std::string>{"OK", "(2,3)", "(2,2)", "(1,3)", "(1,2)", "nazwa"}));
  // What was typed into a cell is in its row once Tab has left it, whichever way.
  f.nazwa->setInputFocus();
  f.okno->nastepnePole();
  SterownikOkien s;
  s.wpisz(*f.siatka->edytor, "Hotel", true);
  f.okno->nastepnePole();
  s.wpisz(*f.siatka->edytor, "śniadanie", true);
  f.okno->poprzedniePole();
  EXPECT_EQ(f.gdzie(), "(1,2)");
  EXPECT_EQ(f.siatka->aArray[1][1], Wartosc("Hotel"));
  EXPECT_EQ(f.siatka->aArray[1][2], Wartosc("śniadanie"));
}

// A list of rows is one stop: Tab goes past it, its rows are the arrows'.
TEST(SiatkaKomorek, ListaWierszyJestJednymPrzystankiem) {
  Formularz f(1);
  f.nazwa->setInputFocus();
  EXPECT_EQ(f.droga(3, false), (std::vector<std::string>{"siatka", "OK", "nazwa"}));
  EXPECT_EQ(f.droga(3, true), (std::vector<std::string>{"OK", "siatka", "nazwa"}));
}
}  // namespace
