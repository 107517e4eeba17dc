/*
 * Lists the documents of table WPISY for the current accounting year and month, and lets the user
 * add, correct or delete them. otworz() filters the source before the window is built on it, then
 * adds columns, buttons and shortcuts. Adding and correcting open the editor made by oOknoEdycji,
 * while deletion is left to the accounting functions. The actions are also registered by name and
 * run the same methods as the buttons.
 */
#include "WprowadzanieDokumentow.h"

#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
// Wraps a reader so that it runs only on a real row; an empty list or a position past the end
// gives an empty cell. The list is held by a raw pointer, so these blocks must not be used after
// it is gone.
BlokPtr kolumna(WprowadzanieDokumentow* l, std::function<Wartosc(ZrodloWierszy&)> f) {
  return UtworzBlok([l, f = std::move(f)](Argumenty) {
    return l->WorkSpace && !l->WorkSpace->eof() ? f(*l->WorkSpace) : Wartosc();
  });
}
// Cuts the padding on both sides, so cells show no stray blanks.
Wartosc tekst(ZrodloWierszy& z, std::string_view p) { return Wartosc(AllTrim(z.wartoscPola(p).tekstLub(""))); }
}  // namespace

WprowadzanieDokumentow::WprowadzanieDokumentow() : Plan(nullptr) {}

bool WprowadzanieDokumentow::otworz() {
  auto z = ZrodloObszaru::otworz("WPISY");
  {
    // The braces limit the context to setting the filter; Init() below already runs outside it.
    KontekstZbioru k;
    WybierzObszar(z->obszar());
    // {1} takes the year and {2} the month. Both are read once, at opening: a later change of the
    // accounting month does not alter these values.
    UstawFiltrSQL("ROK={1} AND MIES_KS={2}", {Wartosc(RokKsiegowy()), Wartosc(MiesiacKsiegowy())});
    DbGoTop();
  }
  if (!Init({795, 550}, "Wprowadzanie dokumentów księgowych", z)) return false;
  auto& p = *Przegladarka_;
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return z.wartoscPola("DATA"); }), 10, "Data\rdokumentu", "D");
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return tekst(z, "NUMER_DOK"); }), 20, "Numer\rdokumentu");
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return tekst(z, "NAZWA_SKR"); }), 20, "Kontrahent");
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return tekst(z, "OPIS"); }), 30, "Opis zdarzenia\rgospodarczego");
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return z.wartoscPola("BRUTTO"); }), 14, "Razem", "N");
  p.addColumn(kolumna(this, [](ZrodloWierszy& z) { return tekst(z, "KONTO"); }), 10, "Konto");
  // Choosing a row does the same as "Popraw" and F2.
  p.ustawSlot("itemSelected", akcja([this] { popraw(); }));
  // A factory rather than a window: each call makes a fresh editor.
  oOknoEdycji = [] { return std::make_shared<EdycjaWpisu>(); };
  Ramka_->dodaj("Nowy", {}, {}, akcja([this] { dodaj(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2D));  // Insert
  Ramka_->dodaj("Popraw", {}, {}, akcja([this] { popraw(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(2));
  Ramka_->dodaj("Usuń", {}, {}, akcja([this] { usun(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::VK(0x2E));  // Delete
  Ramka_->rozmiesc();
  show();
  return true;
}

// The action runs inside a named event, as do popraw() and usun(), so a button and a call by name
// take the same path.
void WprowadzanieDokumentow::dodaj() {
  WykonajZdarzenie("Wprowadzanie dokumentów księgowych: Nowy", [this] { nowy("Wprowadzanie dokumentu księgowego"); });
}

void WprowadzanieDokumentow::popraw() {
  WykonajZdarzenie("Wprowadzanie dokumentów księgowych: Popraw", [this] { Edytuj("Edycja wprowadzanego dokumentu"); });
}

// The accounting functions own deleting a document with its payments; they ask first.
void WprowadzanieDokumentow::usun() {
  WykonajZdarzenie("Wprowadzanie dokumentów księgowych: Usuń", [this] {
    if (!WorkSpace || WorkSpace->eof()) return;
    // The year comes from the row, with the current accounting year only as a substitute, because
    // year and UID together identify the document to delete.
    int rok = WorkSpace->wartoscPola("ROK").calkowitaLub(RokKsiegowy());
    std::string uid = AllTrim(WorkSpace->wartoscPola("UID").tekstLub(""));
    // The list is filtered again only when the function reports success; otherwise it stays
    // untouched.
    if (FunkcjeKsiegowe::usunDokumentKsiegowyWgUID("WPISY", rok, uid)) filtruj();
  });
}

namespace {
RejestracjaKlasy<WprowadzanieDokumentow> rLista("WprowadzanieDokumentow", "Plan", "Ksiegi", [](auto& d) {
  // Creating the object by name also opens its window, whereas the C++ constructor leaves otworz()
  // to the caller.
  d.konstruktor([](Argumenty) {
     auto l = std::make_shared<WprowadzanieDokumentow>();
     l->otworz();
     return l;
   })
      .metoda("dodaj", [](WprowadzanieDokumentow& l, Argumenty) { l.dodaj(); return ja(l); })
      .metoda("popraw", [](WprowadzanieDokumentow& l, Argumenty) { l.popraw(); return ja(l); })
      .metoda("usun", [](WprowadzanieDokumentow& l, Argumenty) { l.usun(); return ja(l); });
});
}  // namespace
