/*
 * Backs the list windows whose rows stand for documents held in the DZIENNIK or WPISY table. An
 * action takes the year, UID and number from the row, finds the document again in its table, and
 * then opens an editor or deletes it; if it is gone, the user hears where it went and the list is
 * rebuilt. Focus and odswiez both go through przebudujPoZmianach, which may call the subclass's
 * przebuduj, and filtruj then stores the new stamp and places the list. nUtrzymujRekord links the
 * two sides: an edit or delete sets it and the next filtruj uses it up.
 */
#include "PlanDokumentuZaksiegowanego.h"

#include "PolaListy.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/entry/KsiegowanieWpisow.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/firma/OpcjeProgramu.h"

namespace {
using PolaListy::tekst;
}  // namespace

PlanDokumentuZaksiegowanego::PlanDokumentuZaksiegowanego(Kontrolka* wlasciciel) : Plan(wlasciciel) {}

bool PlanDokumentuZaksiegowanego::Init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar) {
  numerEwidencji = Ewidencje::EwidencjeAktywne() ? Ewidencje::pokazNumerEwidencji() : Ewidencje::Wszystkie;
  nUtrzymujRekord = 0;
  cDataOdswiezenia.clear();
  // Set on each Init, so a subclass that wants no refresh on the change stamp has to clear it
  // after calling this method.
  lOdswiezPrzyZmianieDokumentowKsiegowych = true;
  if (!Plan::Init(rozmiar, tytul, std::move(obszar))) return false;
  wlaczKolory();
  return true;
}

// Leaves WorkSpace as the selected area, so the caller wraps the call in a KontekstZbioru. A
// missing UID field returns false silently, while an empty UID is explained to the user.
bool PlanDokumentuZaksiegowanego::dokumentWiersza(int& rok, std::string& uid, std::string& numer, Data& data,
                                                  const std::string& tabela, bool usuwanie) {
  if (!WorkSpace || WorkSpace->eof()) return false;
  WorkSpace->wybierz();
  if (!PoleIstnieje("UID")) return false;
  uid = tekst("UID");
  numer = tekst("NUMER_DOK");
  data = PoleIstnieje("DATA") ? FieldGet("DATA").dataLub() : Data();
  // The row's own year: a document of the year before is in that year's journal.
  rok = PoleIstnieje("ROK") ? FieldGet("ROK").calkowitaLub(0) : 0;
  // A row without a ROK field, or with 0 in it, counts as a document of the current accounting
  // year: 0 becomes 2024 when RokKsiegowy() is 2024.
  if (rok <= 0) rok = RokKsiegowy();
  if (uid.empty()) {
    const bool wpisy = tabela == "WPISY";
    const std::string okno = wpisy ? "\"Wprowadzanie dokumentów księgowych\"" : "\"Ewidencji dokumentów zaksięgowanych\"";
    Niepowodzenie(usuwanie ? "Nie można usunąć dokumentu, gdyż nie przypisano dla niego unikatowego identyfikatora. Usuń dokument z poziomu " +
                                 okno + "."
                           : "Nie można edytować dokumentu, gdyż nie przypisano dla niego unikatowego identyfikatora. Edytuj dokument z poziomu " +
                                 okno + ".");
    return false;
  }
  return true;
}

// On success the area stays open on the document and the caller has to close it; on 0 it is
// already closed here.
int PlanDokumentuZaksiegowanego::znajdzDokument(const DokumentWiersza& d) {
  int obszar = OTWORZZBIOR((Host().katalogRoku(d.rok) / d.tabela).string());
  UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(d.rok), Wartosc(d.uid)});
  DbGoTop();
  // Of two rows with one UID the one whose number is the row's.
  while (!Eof() && tekst("NUMER_DOK") != d.numer) DbSkip();
  // No row has the wanted number, for example after the document was renumbered, so the first row
  // with this UID is taken.
  if (Eof()) DbGoTop();
  if (!Eof()) return obszar;
  ZamknijZbior(obszar);
  return 0;
}

int PlanDokumentuZaksiegowanego::otworzDokumentWiersza(DokumentWiersza& d, const std::string& tabela, bool usuwanie) {
  // A row gone from the list's own table is told by what the list last showed of it.
  if (!wierszIstnieje()) return 0;
  Data data;
  d.tabela = tabela;
  {
    // The context lasts just for reading the row. It must end before the document's area is opened
    // below, because that area has to stay selected for the caller.
    KontekstZbioru k;
    if (!dokumentWiersza(d.rok, d.uid, d.numer, data, tabela, usuwanie)) return 0;
  }
  return znajdzDokumentLubPowiedz(d);
}

// Keeps two failures apart: busy storage gives a message and leaves the list as it is, while a
// document that was not found goes on to dokumentZniknal.
int PlanDokumentuZaksiegowanego::znajdzDokumentLubPowiedz(const DokumentWiersza& d, bool przebudujListe) {
  int obszar = 0;
  try {
    obszar = znajdzDokument(d);
  } catch (const BladZajetosci& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie(KomunikatZajetegoWiersza());
    return 0;
  }
  if (!obszar) dokumentZniknal(d.rok, d.uid, d.numer, d.tabela, przebudujListe);
  return obszar;
}

bool PlanDokumentuZaksiegowanego::dokumentWierszaJest(const std::string& tabela) {
  KontekstZbioru k;
  DokumentWiersza d;
  const int obszar = otworzDokumentWiersza(d, tabela);
  if (obszar) ZamknijZbior(obszar);
  return obszar != 0;
}

// Looks the editor class up by name at run time, before any area is opened, so an unknown class
// leaves nothing to close.
void PlanDokumentuZaksiegowanego::otworzEdytor(const std::string& klasa, const std::string& tytul, const std::string& tabela) {
  if (!WorkSpace || WorkSpace->eof()) return;
  Klasa* k = Rejestr::instancja().klasa(klasa);
  if (!k) {
    Niepowodzenie("Okno „" + tytul + "” nie jest dostępne w tym programie.");
    return;
  }
  // Taken before the lookup, which may rebuild the list and move it. It goes into nUtrzymujRekord
  // after the document was found, so a failed attempt does not change where the list returns.
  const long wiersz = WorkSpace->pozycja();
  KontekstZbioru kontekst;
  DokumentWiersza d;
  if (!otworzDokumentWiersza(d, tabela, false)) return;
  nUtrzymujRekord = wiersz;
  // The editor gets the document as an area number and a record number, which is why the area is
  // not closed here.
  const Wartosc a[] = {Wartosc(tytul), Wartosc(WybranyObszar()), Wartosc(static_cast<long long>(RecNo()))};
  k->nowy(a);
}

void PlanDokumentuZaksiegowanego::podglad(bool zOdksiegowaniem) {
  otworzEdytor(zOdksiegowaniem ? "EdycjaDziennikaZMozliwosciaOdksiegowania" : "EdycjaDziennika", "Podgląd zaksięgowanego dokumentu",
               "DZIENNIK");
}

void PlanDokumentuZaksiegowanego::edytuj(const std::string& tabela) {
  if (!WorkSpace || WorkSpace->eof()) return;
  const bool wpisy = tabela == "WPISY";
  // Where the document stands now first: one un-posted or deleted on another
  // workstation is said so, not asked about.
  if (!dokumentWierszaJest(tabela)) return;
  if (!PytanieZMozliwosciaZapamietania(wpisy ? "Czy na pewno chcesz edytować wprowadzony dokument?"
                                             : "Czy na pewno chcesz edytować zaksięgowany dokument?"))
    return;
  // otworzEdytor looks the document up a second time, since it may have been moved or deleted
  // while the question was waiting for an answer.
  if (wpisy) otworzEdytor("EdycjaWpisu", "Edycja wprowadzanego dokumentu", tabela);
  else otworzEdytor("EdycjaZaksiegowanegoDokumentu", "Edycja zaksięgowanego dokumentu", tabela);
}

void PlanDokumentuZaksiegowanego::usun(const std::string& tabela) {
  if (!WorkSpace || WorkSpace->eof()) return;
  const long wiersz = WorkSpace->pozycja();
  KontekstZbioru kontekst;
  DokumentWiersza d;
  const int obszar = otworzDokumentWiersza(d, tabela, true);
  if (!obszar) return;
  // The closed period first; the suspended months only when that allowed the change.
  const bool wolno = (!FunkcjeKsiegowe::dotyczyOkresuZamknietego() || ZamknijOkres::pytanie()) &&
                     (!FunkcjeKsiegowe::dotyczyOkresuZawieszonego() || ZamknijOkres::pytanieZawieszenie());
  // The texts in the question are read from whichever area is selected, so the document's area is
  // chosen again after the period checks and their own questions.
  WybierzObszar(obszar);
  if (wolno && Pytanie("Czy jesteś pewien, że chcesz usunąć zaznaczony dokument " + tekst("NUMER_DOK") + " z dnia " +
                       FieldGet("DATA").dataLub().dtoc() + ". Dane o tym dokumencie zostaną utracone bezpowrotnie?")) {
    // After the delete this position belongs to the next row, or lies past the end if the last row
    // went; filtruj limits it.
    nUtrzymujRekord = wiersz;
    FunkcjeKsiegowe::usunDokumentKsiegowy(tabela);
  }
  ZamknijZbior(obszar);
}

// Gives NIL, meaning no warning, for a ryczalt year, for a year without the book, and for an entry
// whose column is outside 7 to 8 and 10 to 16.
Wartosc PlanDokumentuZaksiegowanego::czerwienKsiegi(ZrodloPol& wiersz) {
  if (wiersz.eof()) return Wartosc();
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  if (u.ryczalt || !u.ksiega) return Wartosc();
  const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(wiersz);
  const int k = wpis.ksiega;
  if (!(k >= 10 && k <= 16) && !(k >= 7 && k <= 8)) return Wartosc();
  // Each column is rounded to 2 places before it is added, so the sum matches the amounts as
  // rounded. With a total of 100.00, columns of 60.00 and 40.00 pass, while 60.00 and 39.99 give
  // 99.99 and a red row.
  auto suma = [&wpis](int od, int doK) {
    Liczba s;
    for (int n = od; n <= doK; ++n) s += Zaokraglij(wartoscKsiegowa(wpis, n), 2);
    return Zaokraglij(s, 2);
  };
  // Column 16 is tested but not summed: its value must be spread over 10 to 15.
  const Liczba s = k >= 10 ? suma(10, 15) : suma(7, 8);
  if (Zaokraglij(wartoscKsiegowa(wpis), 2) == s) return Wartosc();
  return Wartosc(CzerwienListy());
}

Wartosc PlanDokumentuZaksiegowanego::colorBlock() {
  if (WorkSpace && !WorkSpace->eof()) {
    Wartosc tlo = czerwienKsiegi(*WorkSpace);
    // A colour pair is {text, background}; NIL in the first place leaves the text colour alone.
    if (!tlo.nil()) return Wartosc::tablica({Wartosc(), tlo});
  }
  return poprzedniKolor_ ? Eval(poprzedniKolor_) : Wartosc();
}

// Call it once per browser: a second call would keep this very block as the previous one, and
// colorBlock would then evaluate itself without end. The block calls the virtual method, so a
// subclass's override takes effect.
void PlanDokumentuZaksiegowanego::wlaczKolory() {
  if (!Przegladarka_) return;
  poprzedniKolor_ = Przegladarka_->colorBlock;
  Przegladarka_->colorBlock = UtworzBlok([this](Argumenty) { return colorBlock(); });
}

bool PlanDokumentuZaksiegowanego::przebudujPoZmianach() {
  if (Ewidencje::EwidencjeAktywne() && numerEwidencji != Ewidencje::pokazNumerEwidencji()) {
    // Stored before the rebuild, so przebuduj already sees the newly chosen register.
    numerEwidencji = Ewidencje::pokazNumerEwidencji();
    przebuduj();
    return true;
  }
  if (lOdswiezPrzyZmianieDokumentowKsiegowych && FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) {
    // The stamp is not stored here but in filtruj. A przebuduj that did not end with filtruj would
    // run again on each focus.
    przebuduj();
    return true;
  }
  return false;
}

void PlanDokumentuZaksiegowanego::setInputFocus() {
  przebudujPoZmianach();
  Plan::setInputFocus();
}

void PlanDokumentuZaksiegowanego::odswiez() {
  // A rebuild has already refreshed the browser through filtruj, so the plain refresh runs just
  // when nothing was rebuilt.
  if (!przebudujPoZmianach()) Plan::odswiez();
}

// Reads the selected area, not WorkSpace, so the caller selects the list first. The old row is
// cleared at the start, and an empty uid then means that no document is known.
void PlanDokumentuZaksiegowanego::zapamietajWiersz() {
  wiersz_ = {};
  if (Eof() || !PoleIstnieje("UID")) return;
  try {
    wiersz_.uid = tekst("UID");
    wiersz_.numer = tekst("NUMER_DOK");
    wiersz_.rok = PoleIstnieje("ROK") ? FieldGet("ROK").calkowitaLub(0) : 0;
    wiersz_.rekord = RecNo();
  } catch (const BladWykonania&) {
    // A read that failed halfway must not leave the UID of one row beside the number of another.
    wiersz_ = {};
  }
}

void PlanDokumentuZaksiegowanego::naBrakWiersza() {
  // The row as this list last read it names the document: what the row
  // showed when the list stood on it, else what can still be read of it.
  auto w = wiersz_;
  // The remembered row is used just when it is the one the list stands on; otherwise the fields
  // are read now, as far as they still can be.
  if (w.rekord != WorkSpace->recNo()) {
    KontekstZbioru k;
    WorkSpace->wybierz();
    zapamietajWiersz();
    w = wiersz_;
  }
  if (w.uid.empty()) return Plan::naBrakWiersza();
  dokumentZniknal(w.rok > 0 ? w.rok : RokKsiegowy(), w.uid, w.numer, cTabela == "DZIENNIK" ? "DZIENNIK" : "WPISY");
}

void PlanDokumentuZaksiegowanego::dokumentZniknal(int rok, const std::string& uid, const std::string& numer, const std::string& tabela,
                                                  bool przebudujListe) {
  // Posting and un-posting move a document between the two tables by its UID.
  const std::string inna = tabela == "WPISY" ? "DZIENNIK" : "WPISY";
  bool przeniesiony = false;
  try {
    // Example: a row from WPISY whose UID is now in DZIENNIK was posted, one from DZIENNIK now in
    // WPISY was un-posted, and one found in neither was deleted.
    przeniesiony = KsiegowanieWpisow::wTabeli(rok, inna, uid);
  } catch (const BladZajetosci& e) {
    // Where it went cannot be read now: said so, not guessed as deleted.
    Diagnostyka::raportujBlad(e);
    Niepowodzenie(KomunikatZajetegoWiersza());
    return;
  }
  const std::string dokument = "Dokument " + (numer.empty() ? std::string() : numer + " ");
  Niepowodzenie(dokument + (!przeniesiony      ? "został usunięty na innym stanowisku."
                            : inna == "DZIENNIK" ? "został zaksięgowany na innym stanowisku."
                                                 : "został odksięgowany na innym stanowisku.") +
                " Lista została odświeżona.");
  // Built again whatever the stamp says: the row is stale.
  if (przebudujListe) przebuduj();
}

void PlanDokumentuZaksiegowanego::filtruj() {
  // Read before the rows are, so a change made during the reading leaves a different stamp and
  // causes another rebuild instead of being missed.
  if (lOdswiezPrzyZmianieDokumentowKsiegowych) cDataOdswiezenia = FunkcjeKsiegowe::dataOstatniejModyfikacji();
  if (WorkSpace) {
    WorkSpace->odswiezOdNowa();
    try {
      const long ile = WorkSpace->ileWierszy();
      // The limit matters after a delete: position 20 of 20 becomes 19 when 19 rows are left. With
      // nothing remembered the list goes to its last row.
      if (nUtrzymujRekord > 0) WorkSpace->idzDoPozycji(std::min(nUtrzymujRekord, ile));
      else if (ile > 0) WorkSpace->idzDoPozycji(ile);
    } catch (const BladZajetosci& e) {
      // One wait: the list reads nothing more until the user asks for it anew.
      if (Przegladarka_) Przegladarka_->wstrzymaj();
      Diagnostyka::raportujBlad(e);
      // Leaves before the reset below, so the remembered position is still there for the next
      // attempt.
      throw BladZajetosci(KomunikatZajetejListy());
    }
    nUtrzymujRekord = 0;
  }
  if (Przegladarka_) {
    Przegladarka_->refreshAll();
    Przegladarka_->refreshFooter();
  }
}

// The button handlers keep a reference to `okno`, so the caller's pointer has to outlive the
// window; a member of the list does. Inside this method `filtruj` is the parameter, not the
// class's method.
void PlanDokumentuZaksiegowanego::otworzZakresDat(std::shared_ptr<OknoModalne>& okno, std::function<void(const Wartosc&)> filtruj) {
  auto* akcja = &zdarzenie;
  auto o = std::make_shared<OknoModalne>(nullptr, Rozmiar{280, 105}, "Wybierz parametry");
  o->create();
  Kontrolka* d = o->drawingArea();
  Nowy<Napis>(d, Punkt{10, 75}, "Od")->create();
  auto od = Nowy<PoleDaty>(d, Punkt{130, 75});
  od->create();
  od->UstawDana(Wartosc(Data(RokKsiegowy(), 1, 1)));
  Nowy<Napis>(d, Punkt{10, 45}, "Do")->create();
  auto doDnia = Nowy<PoleDaty>(d, Punkt{130, 45});
  doDnia->create();
  doDnia->UstawDana(Wartosc(Data(RokKsiegowy(), 12, 31)));
  const int W = o->drawingAreaCurrentSize().szer;
  // Handlers hold the window weakly, since a window owned by its own buttons would not be freed.
  std::weak_ptr<OknoModalne> slabe = o;
  // Two buttons of 100 with a gap of 10 take 210, so a drawing area 280 wide puts them at 35 and
  // 145.
  auto ok = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja("OK", [this, &okno, filtruj, slabe, od, doDnia] {
                  // The dates are read and handed over while the window and its fields still
                  // exist.
                  filtruj(Wartosc::tablica({od->PobierzDana(), doDnia->PobierzDana()}));
                  if (auto o = slabe.lock()) o->destroy();
                  okno.reset();
                  if (Przegladarka_) Przegladarka_->setInputFocus();
                }));
  ok->create();
  auto anuluj = Nowy<PrzyciskZIkona>(d, Punkt{(W - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", akcja("Anuluj", [&okno, slabe] {
                      if (auto o = slabe.lock()) o->destroy();
                      okno.reset();
                    }));
  anuluj->create();
  okno = o;
  o->show();
}

// Selects the list's area around `f`, so FieldGet and tekst inside it read the row being drawn.
BlokPtr PlanDokumentuZaksiegowanego::kolumna(std::function<Wartosc()> f) {
  return UtworzBlok([this, f = std::move(f)](Argumenty) {
    if (!WorkSpace || WorkSpace->eof()) return Wartosc();
    KontekstZbioru k;
    WorkSpace->wybierz();
    return f();
  });
}

// Selects nothing: `f` has to read through the record it is given, because FieldGet would read
// whatever area happens to be selected.
BlokPtr PlanDokumentuZaksiegowanego::kolumna(std::function<Wartosc(ZrodloPol&)> f) {
  return UtworzBlok([this, f = std::move(f)](Argumenty) {
    if (!WorkSpace || WorkSpace->eof()) return Wartosc();
    return f(*WorkSpace);
  });
}

// The block keeps the pointer, not a copy of the name, so pass a string literal or something that
// lives as long as the column.
BlokPtr PlanDokumentuZaksiegowanego::kolumnaPola(const char* pole) {
  return kolumna([pole] { return FieldGet(pole); });
}

BlokPtr PlanDokumentuZaksiegowanego::kolumnaTekstu(const char* pole) {
  return kolumna([pole] { return Wartosc(PolaListy::tekst(pole)); });
}

std::optional<PlanDokumentuZaksiegowanego::OkresFiltru> PlanDokumentuZaksiegowanego::okresFiltru(const Wartosc& wejscie, const Wartosc& ustawiony,
                                                                                                  const char* naglowek) {
  // With no new input the filter set earlier stays in force.
  OkresFiltru o{wejscie.nil() ? ustawiony : wejscie, {}, {}, std::string(naglowek) + " na "};
  // A month button arrives as the control itself; its cargo holds the number, and the returned
  // filtr is that number, not the button.
  if (o.filtr.jestObiekt())
    if (auto* b = dynamic_cast<Kontrolka*>(o.filtr.obiekt().get())) o.filtr = b->cargo;
  if (o.filtr.jestLiczba()) {
    // Month 2 of accounting year 2024 gives 1 to 29 February; 0 or 13 gives no period at all.
    // MiesiacE is indexed by the same 1 to 12.
    const int m = o.filtr.calkowitaLub(0);
    if (m < 1 || m > 12) return std::nullopt;
    o.od = Data::pierwszyDzienMiesiaca(RokKsiegowy(), m);
    o.doDnia = Data::ostatniDzienMiesiaca(RokKsiegowy(), m);
    o.tytul += Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(m)].tekstLub(""));
  } else if (o.filtr.jestTablica() && o.filtr.tablica().size() >= 2) {
    // The range goes to the builder as entered, even one that ends before it starts.
    o.od = o.filtr[1].dataLub();
    o.doDnia = o.filtr[2].dataLub();
    o.tytul += o.od.dtoc() + " - " + o.doDnia.dtoc();
  } else {
    return std::nullopt;
  }
  return o;
}
