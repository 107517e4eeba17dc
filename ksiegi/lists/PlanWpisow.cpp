/*
 * Lists the documents entered but not yet posted and lets the user add, edit, clone, delete,
 * import from a file and post them. The rows are those of the accounting year and, where registers
 * are in use, of the chosen register. Deleting and posting work on the marked rows, or on the
 * current one or a wider choice when none is marked. The posting paths meet in ksiegujDokumenty,
 * which collects the matching rows first and then hands them over as one set. Changes are followed
 * by filtruj, which reloads the list and its title.
 */
#include "PlanWpisow.h"

#include "PolaListy.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/Okres.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/DragAndDrop.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/runtime/Wyrazenie.h"

namespace {
const char* kTytul = "Wprowadzanie dokumentów księgowych";

using PolaListy::tekst;
using PolaListy::liczba;
using PolaListy::kwota;

}  // namespace

PlanWpisow::PlanWpisow(Kontrolka* wlasciciel) : PlanDokumentu(wlasciciel) {}

bool PlanWpisow::init() {
  auto z = ZrodloObszaru::otworz("WPISY");
  if (!Init({795, 500}, kTytul, z)) return false;
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  // A new edit window is made at each call, so no state passes from one document to the next.
  oOknoEdycji = [] { return std::make_shared<EdycjaWpisu>(); };
  cTabela = "WPISY";
  auto& p = *Przegladarka_;
  p.Wiersze = 3;
  DragAndDrop::allowDrop(p, {"PDF", "JPG", "JPEG"}, UtworzBlok([this](Argumenty a) {
    // Anything but an array of paths leaves the list empty, and utworzZPliku then tells the user
    // that there are no files.
    std::vector<std::filesystem::path> pliki;
    if (arg(a, 0).jestTablica())
      for (const auto& w : arg(a, 0).tablica()) pliki.emplace_back(w.tekstLub(""));
    utworzZPliku(pliki);
    return Wartosc();
  }));

  const bool ewidencje = Ewidencje::EwidencjeAktywne();
  const std::string cr = "\r";

  dodajKolumnyDokumentu({"WPISY", "N", false, 28, 16, false});
  p.toggleFooter(true);

  p.ustawSlot("itemSelected", zdarzenie("Wprowadzanie dokumentów: edycja", [this] { Edytuj("Edycja wprowadzanego dokumentu"); }));
  p.ustawSlot("itemMarked", akcja([this] { UaktualnijZbiornik(); }));
  // Insert starts a new document, as in the other lists of the program.
  p.ustawSlot("keyBoard", UtworzBlok([this](Argumenty a) {
    // The answer false passes other keys on; true marks Insert as handled here.
    if (arg(a, 0).calkowitaLub(0) != klawisz::VK(0x2D)) return Wartosc(false);
    WykonajZdarzenie("Wprowadzanie dokumentów: Insert", [this] { nowy("Nowy wprowadzany dokument"); });
    return Wartosc(true);
  }));

  auto& r = *Ramka_;
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(kPomocNowy), zdarzenie("Wprowadzanie dokumentów: Nowy", [this] { nowy("Nowy wprowadzany dokument"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(kPomocKlonuj), zdarzenie("Wprowadzanie dokumentów: Klonuj", [this] { klonuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(kPomocEdytuj),
          zdarzenie("Wprowadzanie dokumentów: Edytuj", [this] { Edytuj("Edycja wprowadzanego dokumentu"); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Zaznacz", Wartosc(ikony::Zatwierdz), Wartosc(kPomocZaznacz), akcja([this] { Zaznacz(); }));
  r.dodaj("Z/O zmień", Wartosc(ikony::Zatwierdz), Wartosc(), akcja([this] { ZmienZaznaczenie(); }));
  if (!ewidencje)
    r.dodaj("Wczytaj", Wartosc(ikony::Wczytaj), Wartosc(), zdarzenie("Wprowadzanie dokumentów: Wczytaj", [] {
              Klasa* k = Rejestr::instancja().klasa("PlanImportowania");
              if (!k) {
                Niepowodzenie("Importowanie dokumentów nie jest dostępne w tym programie.");
                return;
              }
              k->nowy();
            }));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Wprowadzanie dokumentów: Drukuj", [this] {
            KontekstZbioru k;
            // The list's own area is made current for the printout, and the context object limits
            // that choice to this block.
            WorkSpace->wybierz();
            DrukujWprowadzanieDokumentow(Wartosc(self()));
          }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Księguj", Wartosc(ikony::Ksieguj), Wartosc(kPomocKsieguj), zdarzenie("Wprowadzanie dokumentów: Księguj", [this] { ksiegujPrzycisk(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  auto inneP = r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), nullptr);
  // The slot belongs to the button itself, so holding the button by a shared pointer there would
  // make a cycle and it would never be freed.
  std::weak_ptr<PrzyciskZIkona> slaby = inneP;
  inneP->ustawSlot("activate", zdarzenie("Wprowadzanie dokumentów: Inne", [this, slaby] {
                     if (auto b = slaby.lock()) inne(b.get());
                   }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(kPomocUsun), zdarzenie("Wprowadzanie dokumentów: Usuń", [this] { usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  if (ewidencje) {
    r.dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Wprowadzanie dokumentów: Ewidencja", [this] {
              // The list is filtered again just when the choice really changed; numerEwidencji is
              // set first so that the list and its number agree.
              if (Ewidencje::zmienPokazywana()) {
                numerEwidencji = Ewidencje::pokazNumerEwidencji();
                filtruj();
              }
            }));
    r.skrotKlawiszowyOstatniego(klawisz::F(11));
  }
  // Laid out once the whole set of buttons is known, since some of them depend on whether
  // registers are in use.
  r.rozmiesc(5);
  show();
  filtruj();
  UaktualnijZbiornik();
  return true;
}

void PlanWpisow::filtruj() {
  const int pokaz = Ewidencje::pokazNumerEwidencji();
  setTitle(Ewidencje::CzyPowinienPokazacNumer(pokaz) ? std::string(kTytul) + " [" + Ewidencje::pelenNumer(pokaz) + "]" : kTytul);
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // With registers unused or all of them chosen, the year alone filters. Otherwise the number is
    // added, and the choice of "no register" looks for NR_EWID 0.
    if (!Ewidencje::EwidencjeAktywne() || Ewidencje::CzyWszystkieEwidencje(pokaz))
      UstawFiltrSQL("ROK={1}", {Wartosc(RokKsiegowy())});
    else
      UstawFiltrSQL("ROK={1} AND NR_EWID={2}", {Wartosc(RokKsiegowy()), Wartosc(Ewidencje::CzyBrakEwidencji(pokaz) ? 0 : pokaz)});
    DbGoTop();
  }
  // The class name is needed here: a bare call would enter this method again without end.
  PlanDokumentuZaksiegowanego::filtruj();
  UaktualnijZbiornik();
}

void PlanWpisow::klonuj() { Plan::klonuj("Klonowanie dokumentu"); }

// Acts on the current row, so callers must place the list on it first. The flag silences just the
// question passed on to Usun; the questions about closed and suspended periods are still asked,
// and a refusal of either leaves the document in place.
void PlanWpisow::usunBiezacy(bool bezPytania) {
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    // A document of a closed or suspended period goes only after its own question.
    if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie()) return;
    if (FunkcjeKsiegowe::dotyczyOkresuZawieszonego() && !ZamknijOkres::pytanieZawieszenie()) return;
  }
  Usun(bezPytania);
}

// With nothing marked it deletes the current row, after the usual question. With marks it asks
// once for the whole set and then deletes without asking again, apart from the period questions of
// usunBiezacy.
void PlanWpisow::usun() {
  if (!WorkSpace || !Przegladarka_) return;
  if (!przynajmniejJedenZaznaczony()) {
    // A row another workstation posted or deleted meanwhile is said so, not acted on.
    if (!wierszIstnieje()) return;
    usunBiezacy(false);
    filtruj();
    return;
  }
  if (!PytanieNaCzas("Czy jesteś pewien, że chcesz usunąć wybrane dokumenty?")) return;
  // Record numbers, not positions: each deletion moves the rows after it.
  std::vector<long> rekordy;
  dlaZaznaczonych([&] { rekordy.push_back(WorkSpace->recNo()); });
  // A record that can no longer be found is passed over and the rest are still deleted.
  for (long r : rekordy)
    if (WorkSpace->idzDoRekordu(r)) usunBiezacy(true);
  // The marks are cleared before the reload, as the rows they pointed to may be gone.
  Przegladarka_->wyczyscZaznaczenia();
  filtruj();
}

// With nothing marked it opens the choice window and returns an empty result at once, because the
// posting starts later, from a button of that window. With marks it posts the documents one by one
// and joins their results.
KsiegowanieWpisow::Wynik PlanWpisow::ksiegujPrzycisk() {
  KsiegowanieWpisow::Wynik wynik;
  if (!WorkSpace || !Przegladarka_) return wynik;
  if (!przynajmniejJedenZaznaczony()) {
    ksieguj(false);
    return wynik;
  }
  if (!Pytanie("Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?")) return wynik;
  std::vector<long> rekordy;
  // The numbers are gathered before the first posting, which can change the rows that the marks
  // refer to.
  dlaZaznaczonych([&] { rekordy.push_back(WorkSpace->recNo()); });
  for (long r : rekordy) {
    if (!WorkSpace->idzDoRekordu(r)) continue;
    // Each document goes as a set of its own, without the general question or the progress window.
    // The question about a closed period can therefore come up once for each such document.
    auto w = ksiegujDokumenty("XqlRecNo()==" + std::to_string(r), true);
    wynik.zaksiegowane.insert(wynik.zaksiegowane.end(), w.zaksiegowane.begin(), w.zaksiegowane.end());
    wynik.pozostale.insert(wynik.pozostale.end(), w.pozostale.begin(), w.pozostale.end());
    // Another workstation holds the posting: the rest would be refused too.
    if ((wynik.sekcjaZajeta = w.sekcjaZajeta)) break;
  }
  Przegladarka_->wyczyscZaznaczenia();
  filtruj();
  return wynik;
}

// With the flag set, the current row is posted straight away without the general question.
// Otherwise a window offers the whole list, the accounting month or the current document, and the
// method returns while that window is still open.
void PlanWpisow::ksieguj(bool zaznaczone) {
  if (!WorkSpace || WorkSpace->eof()) return;
  if (zaznaczone) {
    if (wierszIstnieje()) ksiegujDokumenty("XqlRecNo()==" + std::to_string(WorkSpace->recNo()), true);
    return;
  }
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{670, 100}, "Księgowanie dokumentów");
  o->create();
  Kontrolka* d = o->drawingArea();
  // The question in two lines: in one it is wider than the window.
  Nowy<Napis>(d, Punkt{10, 45},
              "Chcesz zaksięgować wszystkie dokumenty, te które dotyczą obecnego miesiąca księgowego,\nczy tylko wybrany dokument?",
              Rozmiar{650, 40})
      ->create();
  // The buttons' handlers hold this function and the window holds the buttons, so a shared pointer
  // here would keep the window alive for good.
  std::weak_ptr<OknoModalne> slabe = o;
  auto zamknij = [this, slabe] {
    if (auto w = slabe.lock()) w->destroy();
    oknoKsiegowania.reset();
  };
  // "Dokumenty z kwietnia 2025 r.": the month in the genitive.
  const std::string miesiac =
      MiesiacWPrzypadku(MiesiacKsiegowy(), Przypadek::Dopelniacz) + " " + std::to_string(RokKsiegowy()) + " r.";
  // The month and the record are read when the button is pressed, not when the window opened.
  struct Wybor {
    const char* napis;
    int x, szer, ikona, skrot, pomoc;
    std::function<std::string()> kryterium;
  };
  // Each choice gives a criterion for ksiegujDokumenty: ".T." takes the whole list,
  // "FIELD->MIES_KS==4" the documents of April, "XqlRecNo()==57" record 57. The cancel button has
  // no function, which ends as an empty text and posts nothing.
  const Wybor wybory[] = {
      {"Wszystkie dokumenty", 10, 150, ikony::Ksieguj, klawisz::F(5), kPomocWszystkieDokumenty, [] { return std::string(".T."); }},
      {"Dokumenty z ", 170, 220, ikony::Ksieguj, klawisz::F(6), kPomocDokumentyZMiesiaca, [] { return "FIELD->MIES_KS==" + std::to_string(MiesiacKsiegowy()); }},
      {"Wybrany dokument", 400, 150, ikony::Ksieguj, klawisz::F(7), kPomocWybranyDokument, [this] { return "XqlRecNo()==" + std::to_string(WorkSpace->recNo()); }},
      {"Anuluj", 560, 100, ikony::Anuluj, 0, kPomocAnuluj, nullptr},
  };
  std::shared_ptr<PrzyciskZIkona> wybrany;
  for (const auto& w : wybory) {
    // The horizontal position also identifies the button: 170 is the month's and 400 the single
    // document's. Moving either means changing the comparisons here and below.
    const std::string napis = std::string(w.napis) + (w.x == 170 ? miesiac : std::string());
    auto b = Nowy<PrzyciskZIkona>(d, Punkt{w.x, 10}, Rozmiar{w.szer, 25}, napis, Wartosc(w.ikona));
    // Copied out of the local table, because the handler runs after this method has returned.
    auto kryterium = w.kryterium;
    const bool wybranyDokument = w.x == 400;
    b->ustawSlot("activate", zdarzenie("Księgowanie dokumentów: " + napis, [this, zamknij, kryterium, wybranyDokument] {
                   // The window goes first: the questions that follow are the user's next step.
                   std::string k = kryterium ? kryterium() : std::string();
                   // The criterion is already a local text here, so closing the window does not
                   // affect it.
                   zamknij();
                   // The row may have been posted or deleted elsewhere while the window was open.
                   if (wybranyDokument && !wierszIstnieje()) return;
                   if (!k.empty()) {
                     ksiegujDokumenty(k);
                     filtruj();
                   }
                 }));
    if (w.skrot) b->skrotKlawiszowy = w.skrot;
    b->create(Wartosc(w.pomoc));
    if (w.x == 400) wybrany = b;
  }
  // This member keeps the window alive once the method returns, as the handlers hold it weakly;
  // closing the window resets it.
  oknoKsiegowania = o;
  o->show();
  // The focus starts on the single document, the narrowest of the choices.
  o->ustawFokus(wybrany.get());
}

// Works in three steps: reads the criterion, collects the matching rows, then posts them. A
// refused question or a criterion that does not compile returns an empty result with nothing
// posted. The flag bezPytania drops the general question and the progress window, but not the
// question about a closed period.
KsiegowanieWpisow::Wynik PlanWpisow::ksiegujDokumenty(const std::string& kryterium, bool bezPytania) {
  KsiegowanieWpisow::Wynik wynik;
  if (!WorkSpace) return wynik;
  if (!bezPytania && !Pytanie("Wprowadzane dokumenty zostaną zaksięgowane. Czy na pewno chcesz zaksięgować teraz wybrane dokumenty?"))
    return wynik;
  // The record criterion names the list's own row; any other is an
  // expression of the entry's fields, evaluated on each row.
  const std::string kRekord = "XqlRecNo()==";
  // A value below zero means that the criterion is an expression to be tested on each row.
  long rekord = -1;
  Wyrazenie warunek;
  try {
    // This tests for the prefix at the very start: "XqlRecNo()==57" gives record 57 and needs no
    // expression.
    if (kryterium.rfind(kRekord, 0) == 0)
      rekord = static_cast<long>(Val(kryterium.substr(kRekord.size())).calkowita());
    else
      warunek = Wyrazenie::kompiluj(kryterium);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie można zaksięgować dokumentów: niepoprawny warunek wyboru dokumentów „" + kryterium + "”.");
    return wynik;
  }
  std::vector<KsiegowanieWpisow::Wpis> wpisy;
  bool zamkniety = false;
  std::string numerZamknietego;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // The current row is remembered, because collecting moves through the list, and it is put back
    // before the questions and the posting.
    const long byl = WorkSpace->recNo();
    auto wez = [&] {
      const std::string numer = tekst("NUMER_DOK");
      // The first document of a closed period is remembered and named in the question below.
      // Refusing that question stops the whole set, including documents of open periods.
      if (!zamkniety && FunkcjeKsiegowe::dotyczyOkresuZamknietego()) {
        zamkniety = true;
        numerZamknietego = numer;
      }
      wpisy.push_back({FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje(), numer, tekst("NAZWA_SKR")});
    };
    // A row another workstation has posted or deleted since the list read it is no longer there to post.
    auto wiersz = [&](const std::function<void()>& f) {
      try {
        f();
      } catch (const BladWykonania&) {
        // An error on a row that still exists is a real one and goes on to the caller; an error on
        // a vanished row just leaves that row out.
        if (RekordIstnieje()) throw;
      }
    };
    // The rows the list shows, in its order: what the bookkeeper sees is what is posted, on either storage.
    if (rekord >= 0) {
      if (WorkSpace->idzDoRekordu(rekord) && !Eof()) wiersz(wez);
    } else {
      // The walk ends before any posting starts, so posting cannot shift the rows under DbSkip.
      for (DbGoTop(); !Eof(); DbSkip())
        wiersz([&] {
          if (warunek.warunek()) wez();
        });
    }
    WorkSpace->idzDoRekordu(byl);
  }
  // One question for the set, about its first document of the closed period.
  if (zamkniety && !ZamknijOkres::pytanie(numerZamknietego)) return wynik;
  std::shared_ptr<OknoPostepu> postep;
  if (!bezPytania) {
    // The number of steps is the number of collected documents, and the callback given to
    // ksiegujWiele moves the window on by one each time it is called.
    postep = std::make_shared<OknoPostepu>(this, static_cast<int>(wpisy.size()), "Księgowanie dokumentów");
    postep->create();
    postep->show();
  }
  wynik = KsiegowanieWpisow::ksiegujWiele(RokKsiegowy(), wpisy, [&postep] {
    if (postep) postep->zrob();
  });
  if (postep) postep->destroy();
  return wynik;
}

// Takes exactly one file; none or several end with a message before a document is started.
void PlanWpisow::utworzZPliku(const std::vector<std::filesystem::path>& pliki) {
  if (pliki.empty()) {
    Niepowodzenie("Brak plików");
    return;
  }
  if (pliki.size() > 1) {
    Niepowodzenie(
        "Nie można dodać więcej niż jeden plik jednocześnie. Wiele plików jednocześnie można dodać w oknie importowania dokumentów");
    return;
  }
  nowy("Nowy wprowadzany dokument");
  // The file goes to the window found in oknoEdycji once nowy has returned. If there is none, or
  // it is not a window with attachments, the file is not attached.
  if (auto e = std::dynamic_pointer_cast<OknoZZalacznikami>(oknoEdycji)) e->importujZalaczniki(pliki);
}

namespace {
// The wrappers below turn loose arguments into typed ones. For ksieguj the flag is the second
// argument, not the first, and a missing one counts as false, which opens the choice window.
Rejestracja<PlanWpisow> rPlanWpisow("PlanWpisow", "Plan", "Ksiegi", [](Definicja<PlanWpisow>& d) {
  using P = PlanWpisow;
  d.konstruktor(NowyPoInit<P>)
      .metoda("klonuj", &P::klonuj)
      .metoda("usun", &P::usun, odpowiadaSoba)
      .metoda("filtruj", &P::filtruj, odpowiadaSoba)
      .metoda("uaktualnijZbiornik", &P::UaktualnijZbiornik, odpowiadaSoba)
      .metoda("edytujWiele", &P::edytujWiele)
      .metoda("edytujEwidencjeWielu", &P::edytujEwidencjeWielu)
      // The button comes third, as the button bar passes it.
      .metoda("inne", [](P& l, Argumenty a) { l.inne(kontrolka(arg(a, 2))); return ja(l); })
      .metoda("kolumnaKsiazki", &P::kolumnaKsiazki)
      .metoda("wspolnik", &P::wspolnik)
      .metoda("colorBlock", &P::colorBlock)
      .metoda("ksieguj", [](P& l, Argumenty a) { l.ksieguj(arg(a, 1).logicznaLub(false)); return ja(l); })
      .metoda("ksiegujDokumenty", [](P& l, Argumenty a) {
        l.ksiegujDokumenty(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(false));
        return ja(l);
      })
      .metoda("utworzZPliku", [](P& l, Argumenty a) {
        std::vector<std::filesystem::path> p;
        // A value that is not an array gives an empty list, which utworzZPliku answers with its
        // message.
        if (arg(a, 0).jestTablica())
          for (const auto& w : arg(a, 0).tablica()) p.emplace_back(w.tekstLub(""));
        l.utworzZPliku(p);
        return ja(l);
      });
});
}  // namespace
