/*
 * Builds a working list of suspected duplicate documents and lets the user review, edit, un-post
 * or delete them. generuj empties DUPLIKDOK, runs the checker over the accounting year's documents
 * in DZIENNIK and WPISY, and copies in each group found, with DUPL_ fields pointing back to the
 * source. Row actions read those fields to reach the source document, and then correct the copied
 * row or generate the list again. Zaznacznik and Filtr hold the chosen view, which aktualizujFiltr
 * turns into the area's filter.
 */
#include "PlanDuplikatow.h"

#include <algorithm>

#include "PolaListy.h"
#include <set>

#include "PlanDziennika.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/SprawdzDuplikat.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/firma/OpcjeProgramu.h"

namespace {
const char* kTytul = "Wyszukiwanie duplikatów dokumentów";
constexpr int kDuplikatSprawdzony = 8;  // the palette's dark grey

using PolaListy::tekst;
}  // namespace

PlanDuplikatow::PlanDuplikatow(Kontrolka* wlasciciel) : PlanDokumentu(wlasciciel) {}

bool PlanDuplikatow::init() {
  auto z = ZrodloObszaru::otworz("DUPLIKDOK");
  // The list's own base only: no details pane, no refresh on the change stamp.
  if (!PlanDokumentuZaksiegowanego::Init({785, 500}, kTytul, z)) return false;
  wlaczZaznaczanie();
  // Has to follow the base Init, which sets it to true.
  lOdswiezPrzyZmianieDokumentowKsiegowych = false;
  // The program option picks the starting view: documents still to be reviewed when it is on,
  // otherwise all duplicates.
  Zaznacznik = OpcjaLogiczna("KsiegowoscDuplikatyDokumentowNiesprawdzoneDokumenty");
  Filtr = false;
  oStatus = Nowy<PoleZwijane>(drawingArea(), Punkt{0, 0}, Rozmiar{200, 220});
  oStatus->addItem("wszystkie duplikaty", Wartosc("w"));
  oStatus->addItem("duplikaty do sprawdzenia", Wartosc("d"));
  oStatus->addItem("sprawdzone duplikaty", Wartosc("s"));
  // Its name to a screen reader: the box has no caption beside it.
  oStatus->etykieta = "Pokazuj";
  oStatus->create();
  oStatus->UstawDana(Wartosc(Zaznacznik ? "d" : "w"));
  oStatus->ustawSlot("itemSelected", zdarzenie("Duplikaty: widok", [this] { zmianaStatusu(); }));

  auto& p = *Przegladarka_;
  p.Wiersze = 3;
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  auto pole = [this](const char* n) { return kolumnaPola(n); };
  auto tekstPola = [this](const char* n) { return kolumnaTekstu(n); };
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const std::string cr = "\r";
  // Past the last row the empty box, as on a row not yet reviewed.
  auto sprawdzony = p.addColumn(UtworzBlok([this](Argumenty) {
                                  if (!WorkSpace || WorkSpace->eof()) return Wartosc(BitmapaNie);
                                  KontekstZbioru k;
                                  WorkSpace->wybierz();
                                  return Wartosc(FieldGet("ZDUPLDOK").logicznaLub(false) ? BitmapaTak : BitmapaNie);
                                }),
                                8, "Sprawdzony", "L");
  sprawdzony->bitmapa = true;
  p.addColumn(pole("DATA"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(tekstPola("KONTO"), 8, "Konto" + cr + "księgowe", "N");
  // Also shown for a year marked powrotNaKsiege, even when the book itself is not kept.
  if (u.ksiega || u.powrotNaKsiege) p.addColumn(kol([this] { return Wartosc(kolumnaKsiazki()); }), 6, "Kolumna" + cr + "PKPiR", "N");
  if (u.ryczalt) {
    // The rates are fetched once and copied into the column's block, so drawing a row does not
    // load them again.
    auto stawki = StawkiRyczaltu::PobierzStawki();
    p.addColumn(kol([this, stawki] { return Wartosc(stawkaRyczaltu(stawki)); }), 7, "Stawka" + cr + "ryczałtu", "N");
  }
  p.addColumn(tekstPola("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  p.addColumn(tekstPola("NIP_KOD"), 2, "Kod", "C");
  p.addColumn(tekstPola("NIP"), 13, "NIP", "C");
  p.addColumn(tekstPola("NAZWA_SKR"), 20, "Kontrahent", "C");
  p.addColumn(kol([this] { return Wartosc(StawkiVAT::FieldTotalBrutto(*WorkSpace)); }), 13, "Kwota", "Z");
  p.addColumn(tekstPola("OPIS"), 40, "Opis" + cr + "zdarzenia gospodarczego", "C");
  p.addColumn(kol([] { return Wartosc(tekst("DUPL_TAB") == "DZIENNIK" ? "Tak" : "Nie"); }), 11, "Zaksięgowany", "C");
  p.ustawSlot("itemSelected", zdarzenie("Duplikaty: podgląd", [this] { podgladDuplikatu(); }));

  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(), zdarzenie("Duplikaty: Podgląd", [this] { podgladDuplikatu(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Duplikaty: Edytuj", [this] { edytujDuplikat(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Odśwież", Wartosc(ikony::Odswiez), Wartosc(), zdarzenie("Duplikaty: Odśwież", [this] { generuj(true); }));
  r.dodaj("  Zmień status", Wartosc(ikony::Zatwierdz), Wartosc(), zdarzenie("Duplikaty: Zmień status", [this] { zmienStatusSprawdzenia(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(7));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Duplikaty: Usuń", [this] { usunDuplikat(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  auto inneP = r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), nullptr);
  // A strong pointer in the button's own slot would make the button keep itself alive.
  std::weak_ptr<PrzyciskZIkona> slaby = inneP;
  inneP->ustawSlot("activate", zdarzenie("Duplikaty: Inne", [this, slaby] {
                     auto b = slaby.lock();
                     if (!b || !WorkSpace) return;
                     // Read at the moment of the click, because un-posting changes DUPL_TAB while
                     // the list stays open.
                     bool zaksiegowany = false;
                     {
                       KontekstZbioru k;
                       WorkSpace->wybierz();
                       zaksiegowany = !WorkSpace->eof() && tekst("DUPL_TAB") == "DZIENNIK";
                     }
                     auto m = std::make_shared<MenuPodreczne>(this);
                     // Stays visible but disabled for a document that is not in DZIENNIK.
                     m->addItem("~Odksięguj dokument zaksięgowany", zdarzenie("Duplikaty: odksięgowanie", [this] { odksiegujZaksiegowany(); }),
                                zaksiegowany ? 0 : MenuPodreczne::Wylaczona);
                     m->popUp(b.get(), {0, 0});
                   }));
  r.rozmiesc(5);
  show();
  generuj(true);
  // Takes the view from the status box and puts the list on its first row.
  zmianaStatusu();
  return true;
}

// A reviewed row is written in the palette's dark grey over the base's own colouring.
Wartosc PlanDuplikatow::colorBlock() {
  Wartosc baza = PlanDokumentu::colorBlock();
  if (!WorkSpace || WorkSpace->eof()) return baza;
  bool sprawdzony = false;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    // An empty mark counts as not reviewed. It is tested first because the default of true below
    // would otherwise turn a missing value into a reviewed one.
    sprawdzony = !FieldGet("ZDUPLDOK").pusta() && FieldGet("ZDUPLDOK").logicznaLub(true);
  }
  if (!sprawdzony) return baza;
  // Replaces just the text colour. Elements count from 1, so baza[2] is the background, and a row
  // that is red for its book columns stays red behind grey text.
  return Wartosc::tablica({Wartosc(kDuplikatSprawdzony), baza.jestTablica() ? baza[2] : Wartosc()});
}

// Goes straight to Plan, past the rebuild check of PlanDokumentuZaksiegowanego, so getting the
// focus does not start a new search for duplicates.
void PlanDuplikatow::setInputFocus() { Plan::setInputFocus(); }
void PlanDuplikatow::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  // The box is created after the base Init, so a resize during Init finds it empty.
  if (oStatus) oStatus->setPos(Punkt{10, r.wys - 30 - 200});
  // The list below the status's box.
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 36});
    // At 785 by 500 the list gets 775 by 424, which leaves 36 on one side and 40 on the other. The
    // lower limit of 0 keeps a very small window from giving a negative height.
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 36 - 40)});
  }
}

// The list is emptied and computed anew each time. Review marks survive because they are also kept
// in the source documents and come back with the copied records.
void PlanDuplikatow::generuj(bool naPoczatek) {
  OknoOczekiwania czekaj(this, "Trwa generowanie zestawienia duplikatów");
  KontekstZbioru kontekst;
  WorkSpace->wybierz();
  // A record number from before the emptying. Afterwards it may belong to a different document, so
  // it keeps the place in the list rather than the document.
  const long byl = WorkSpace->recNo();
  // Every row is rebuilt, not only those the view shows.
  UstawFiltrSQL("");
  Zap();
  const int rok = RokKsiegowy();
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj(rok);
  const bool bezSprzedazy = ustawienia.duplikatyBezSprzedazy, bezZakupow = ustawienia.duplikatyBezZakupow;
  SprawdzDuplikat sprawdz;
  int grupa = 0;
  // Table and record of the documents already put in a group. If checking record 5 returns 5 and
  // 9, both are noted, and 9 is then skipped instead of producing the same group again.
  std::set<std::pair<std::string, long>> wypisane;
  for (const std::string tabela : {"DZIENNIK", "WPISY"}) {
    // The year's documents first, so that the checker's own queries do not walk under this one.
    std::vector<long> rekordy;
    for (bool b = XQL("FROM " + tabela + " WHERE ROK={1}", Wartosc(rok)); b; b = XQLNEXT()) {
      // Leaves these documents out as starting points for a check; the loop over aDuplikaty does
      // not test for them again.
      if ((bezSprzedazy && FunkcjeKsiegowe::dokumentSprzedazowy()) || (bezZakupow && FunkcjeKsiegowe::dokumentZakupowy())) continue;
      rekordy.push_back(XqlRecNo());
    }
    XQLCLOSE();
    for (long rek : rekordy) {
      if (wypisane.count({tabela, rek})) continue;
      sprawdz.uzpelnijZDB(rok, tabela, rek);
      sprawdz.sprawdz();
      if (sprawdz.aDuplikaty.empty()) continue;
      // Numbers the groups from 1; the rows of one group share it as DUPL_ID.
      ++grupa;
      for (const auto& d : sprawdz.aDuplikaty) {
        if (d.tabela != "DZIENNIK" && d.tabela != "WPISY") continue;
        // The document is fetched again by year and UID, and one no longer found is left out. The
        // query is closed on both paths.
        if (!XQL("FROM " + d.tabela + " WHERE ROK={1} AND UID={2}", Wartosc(d.rok), Wartosc(d.uid))) {
          XQLCLOSE();
          continue;
        }
        // The query's area number is noted before the list is selected, since the copy below needs
        // both areas.
        const int zrodlo = WybranyObszar();
        WorkSpace->wybierz();
        if (RECAPPEND()) {
          XDLCOPYRECORD(zrodlo, WybranyObszar());
          // Written after the copy, so the pointers back to the source are set on the finished
          // row.
          FieldPut("DUPL_ID", Wartosc(grupa));
          FieldPut("DUPL_ROK", Wartosc(d.rok));
          FieldPut("DUPL_TAB", Wartosc(d.tabela));
          FieldPut("DUPL_REK", Wartosc(d.rekord));
          RECUNLOCK();
        }
        XQLCLOSE();
        // Limited to this year because `rekordy` holds this year's records: a record 5 of another
        // year would otherwise hide this year's record 5.
        if (d.rok == rok) wypisane.insert({d.tabela, d.rekord});
      }
    }
  }
  WorkSpace->wybierz();
  DbCommit();
  // The filter was dropped for the rebuild, so the chosen view is put back before the list is
  // positioned.
  aktualizujFiltr(Zaznacznik, Filtr);
  if (naPoczatek || !WorkSpace->idzDoRekordu(byl)) Przegladarka_->skoczNaPoczatek();
  Przegladarka_->refreshAll();
}

// The codes are those given to the box in init: w for all, d for not reviewed, s for reviewed. An
// unknown code gives a message and leaves the filter as it was.
void PlanDuplikatow::zmianaStatusu() {
  const std::string kod = oStatus ? oStatus->PobierzDana().tekstLub("") : "w";
  if (kod == "w") aktualizujFiltr(false, Filtr);
  else if (kod == "d") aktualizujFiltr(true, false);
  else if (kod == "s") aktualizujFiltr(true, true);
  else Niepowodzenie("Nieobsłużona zmiana stanu");
  Przegladarka_->skoczNaPoczatek();
  Przegladarka_->refreshAll();
}

// With `wlaczony` false the second argument is stored but does not filter. Going to the top
// matters because the current record may fall outside the new filter.
void PlanDuplikatow::aktualizujFiltr(bool wlaczony, bool sprawdzone) {
  Zaznacznik = wlaczony;
  Filtr = sprawdzone;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (!wlaczony) UstawFiltrSQL("");
  else UstawFiltrSQL("ZDUPLDOK={1}", {Wartosc(sprawdzone)});
  DbGoTop();
}

// Reads the selected area, so the caller selects the list first. The result is used as a table
// name, hence just two values pass; an empty result means the user has been told.
std::string PlanDuplikatow::tabelaWiersza() {
  const std::string t = Upper(tekst("DUPL_TAB"));
  if (t == "DZIENNIK" || t == "WPISY") return t;
  Niepowodzenie("Wiersz zestawienia wskazuje nieznaną tabelę „" + t + "”. Odśwież zestawienie duplikatów.");
  return "";
}

void PlanDuplikatow::zmienStatusSprawdzenia() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof() || !PoleIstnieje("UID")) return;
  const bool stary = FieldGet("ZDUPLDOK").logicznaLub(false);
  if (!Pytanie(std::string("Czy jesteś pewien, że chcesz zmienić status duplikatu dokumentu ") +
               (stary ? "na niesprawdzony" : "na sprawdzony") + "?"))
    return;
  // Read now, because once the document's table is open tekst would read from there.
  const std::string uid = tekst("UID"), numer = tekst("NUMER_DOK");
  const int rok = FieldGet("DUPL_ROK").calkowitaLub(0);
  if (uid.empty()) {
    Niepowodzenie("Dokument " + numer + " nie ma identyfikatora – nie można zmienić jego statusu duplikatu.");
    return;
  }
  const std::string tabela = tabelaWiersza();
  if (tabela.empty()) return;
  bool zmieniony = false;
  {
    // The document's own table (of its year, for a DBF year folder), not a query's read-only rows.
    const bool innyRok = rok != RokKsiegowy() && !XDLISSQLTABLE(tabela);
    // Example: a 2023 document in accounting year 2024 is opened from the 2023 folder, unless the
    // table is in SQL, where the plain name is enough and ROK picks the year.
    const int obszar = OTWORZZBIOR(innyRok ? (Host().katalogRoku(rok) / tabela).string() : tabela);
    UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok), Wartosc(uid)});
    DbGoTop();
    if (Eof()) {
      ZamknijZbior(obszar);
      Niepowodzenie("Nie odnaleziono dokumentu do zmienienia sprawdzenia duplikatu dokumentu.");
      return;
    }
    while (!Eof() && tekst("NUMER_DOK") != numer) DbSkip();
    // Unlike znajdzDokument, this does not fall back to the first row with the UID: the mark is
    // written to the row with the same number or not at all.
    if (!Eof() && RECLOCK()) {
      FieldPut("ZDUPLDOK", Wartosc(!stary));
      RECUNLOCK();
      DbCommit();
      zmieniony = true;
    }
    ZamknijZbior(obszar);
  }
  WorkSpace->wybierz();
  // The list's copy follows the source: it changes just when the document itself was written, so
  // the two marks do not drift apart.
  if (zmieniony && RECLOCK()) {
    FieldPut("ZDUPLDOK", Wartosc(!stary));
    RECUNLOCK();
    DbCommit();
  }
  Przegladarka_->refreshAll();
}

void PlanDuplikatow::podgladDuplikatu() {
  if (!WorkSpace || WorkSpace->eof()) return;
  // Looks the row up in DUPLIKDOK itself, so the preview shows the copied record and not the
  // source document.
  otworzEdytor("EdycjaDziennika", "Podgląd zaksięgowanego dokumentu", "DUPLIKDOK");
}

void PlanDuplikatow::edytujDuplikat() {
  std::string tabela;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    tabela = tabelaWiersza();
  }
  // DUPL_TAB decides which question and which editor the base uses. The context above has ended by
  // then, as the base does its own selecting.
  if (!tabela.empty()) edytuj(tabela);
}

void PlanDuplikatow::usunDuplikat() {
  std::string tabela;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    tabela = tabelaWiersza();
  }
  if (tabela.empty()) return;
  usun(tabela);
  // Removing one of a pair leaves the other without a duplicate, so the groups are computed again.
  // This also runs when the user declined, since usun does not report its outcome.
  generuj(false);
}

void PlanDuplikatow::odksiegujZaksiegowany() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  const std::string tabela = tabelaWiersza();
  // The menu item is disabled for such rows, but the method is also registered by name, so it
  // checks for itself.
  if (tabela != "DZIENNIK") return;
  const int rok = FieldGet("DUPL_ROK").calkowitaLub(0);
  const std::string uid = tekst("UID");
  bool tak = false;
  // The query's area is what odKsieguj works on, so the query is closed after it returns.
  if (XQL("FROM DZIENNIK WHERE ROK={1} AND UID={2}", Wartosc(rok), Wartosc(uid))) tak = PlanDziennika::odKsieguj(WybranyObszar(), false, false);
  XQLCLOSE();
  WorkSpace->wybierz();
  if (tak && RECLOCK()) {
    // Without this the next edit or delete would look in DZIENNIK, miss the document and report it
    // as un-posted on another workstation.
    FieldPut("DUPL_TAB", Wartosc("WPISY"));
    RECUNLOCK();
    DbCommit();
  }
  Przegladarka_->refreshAll();
}

namespace {
Rejestracja<PlanDuplikatow> rPlanDuplikatow("PlanDuplikatow", "Plan", "Ksiegi", [](Definicja<PlanDuplikatow>& d) {
  using P = PlanDuplikatow;
  // Makes the class available by name. A call of generuj without an argument gets true and so
  // moves the list to its start.
  d.konstruktor(NowyPoInit<P>)
      .metoda("generuj", &P::generuj, domyslnie(true), odpowiadaSoba)
      .metoda("zmianaStatusu", &P::zmianaStatusu, odpowiadaSoba)
      .metoda("zmienStatusSprawdzenia", &P::zmienStatusSprawdzenia, odpowiadaSoba)
      .metoda("odksiegujZaksiegowany", &P::odksiegujZaksiegowany);
});
}  // namespace
