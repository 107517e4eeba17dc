// Entering staged documents: the three commands (the current row, the
// marked rows, all rows), the loop that walks the rows and resumes after a
// shown window, the per-row step with the missing-partner dialog, and the
// staged row's identity that the callbacks act on.
#include <algorithm>
#include <charconv>

#include "PlanImportowania.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Host.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/funkcje/dane/ZachowaneOdczyty.h"
#include "platform/kartoteki/EdycjaKlienta.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
const char* const kZdarzenie = "Wprowadzanie zaimportowanych dokumentów";

namespace r = PoleBiezacegoRekordu;

std::string incydentalny() { return KartotekaKontrahentowSpecjalnych::pobierz("Kontrahent incydentalny", true); }
}  // namespace

// ---------------------------------------------------------------- the row's identity

PlanImportowania::WierszWstrzymany PlanImportowania::biezacyWiersz() const {
  WorkSpace->wybierz();
  return {RecNo(), r::tekst("UID"), r::tekst("NUMER_DOK")};
}

// By record, then checked by UID and number: a record number alone could
// name another row once the table has been packed.
bool PlanImportowania::stanNaWierszu(const WierszWstrzymany& w) {
  WorkSpace->wybierz();
  if (w.rekord <= 0) return false;
  const long byl = Eof() ? 0 : RecNo();
  if (byl == w.rekord && RekordIstnieje() && r::tekst("UID") == w.uid && r::tekst("NUMER_DOK") == w.numer) return true;
  WorkSpace->idzDoRekordu(w.rekord);
  WorkSpace->wybierz();
  if (!Eof() && RecNo() == w.rekord && RekordIstnieje() && r::tekst("UID") == w.uid && r::tekst("NUMER_DOK") == w.numer) return true;
  if (byl) WorkSpace->idzDoRekordu(byl);
  else {
    DbGoBottom();
    if (!Eof()) DbSkip(1);
  }
  return false;
}

bool PlanImportowania::usunWprowadzony(const WierszWstrzymany& w) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("+PlanImportowania:usunWprowadzony() " + w.numer));
  const int wybrany = WybranyObszar();
  bool usuniety = false;
  if (stanNaWierszu(w)) {
    // In the list's own area, which then steps on to the row after it.
    if (RECLOCK()) {
      USUNREKORD();
      RECUNLOCK();
      usuniety = true;
    }
  } else {
    // Not in the list as it is filtered now: the table itself.
    OTWORZZBIOR("IMPORT");
    DbGoto(w.rekord);
    if (!Eof() && RekordIstnieje() && r::tekst("UID") == w.uid && r::tekst("NUMER_DOK") == w.numer && RECLOCK()) {
      USUNREKORD();
      RECUNLOCK();
      usuniety = true;
    }
    ZamknijZbior();
  }
  DbCommit();
  WybierzObszar(wybrany);
  return usuniety;
}

void PlanImportowania::nadajUID() {
  WorkSpace->wybierz();
  if (!r::tekst("UID").empty() || !RECLOCK()) return;
  FieldPut("UID", Wartosc(FunkcjeKsiegowe::newUID()));
  RECUNLOCK();
  DbCommit();
}

bool PlanImportowania::juzWprowadzony() {
  WorkSpace->wybierz();
  const std::string uid = r::tekst("UID");
  if (uid.empty() || !FunkcjeKsiegowe::istniejeUID(uid)) return false;
  const std::string numer = r::tekst("NUMER_DOK");
  WorkSpace->wybierz();
  if (!RECLOCK()) return false;
  USUNREKORD();
  RECUNLOCK();
  DbCommit();
  Powiadomienie("Dokument " + (numer.empty() ? std::string("bez numeru") : numer) +
                " jest już wprowadzony do ksiąg (ma ten sam identyfikator), więc nie został wprowadzony ponownie. Usunięto go z listy "
                "dokumentów do importu.");
  return true;
}

// ---------------------------------------------------------------- the commands

void PlanImportowania::przygotujDoWprowadzania() {
  lOdpowiedzNieChceKontynuowac.reset();
  wczytajOpcje();
}

void PlanImportowania::wprowadzWybrany() {
  if (!WorkSpace) return;
  // Marked rows other than this one are not entered here: the user is told which is and how to enter those.
  WorkSpace->wybierz();
  if (!Eof()) {
    const long biezacy = RecNo();
    const auto zaznaczone = zaznaczoneRekordy(*this);
    const auto inne = std::count_if(zaznaczone.begin(), zaznaczone.end(), [biezacy](long r) { return r != biezacy; });
    if (inne > 0) {
      const std::string numer = AllTrim(r::tekst("NUMER_DOK"));
      Powiadomienie("„Wybrany” wprowadza tylko dokument pod kursorem (" + (numer.empty() ? std::string("bez numeru") : numer) +
                    "). Zaznaczonych dokumentów: " + std::to_string(zaznaczone.size()) +
                    " – wprowadzisz je poleceniem Wprowadź → Zaznaczone.");
    }
  }
  przygotujDoWprowadzania();
  lKsiegujOdRazuGdyUkryty = true;
  lPozwalajKsiegowacGdyNieukryty = true;
  wprowadz();
  ZakonczWprowadzanie(nullptr);
}

void PlanImportowania::wprowadzZaznaczone() { wprowadzWszystkie(true); }

void PlanImportowania::wprowadzWszystkie(bool lZaznaczone) {
  if (!WorkSpace) return;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  przygotujDoWprowadzania();
  lKsiegujOdRazuGdyUkryty = lPozwalajKsiegowacGdyNieukryty = oOpcjeWpisu->lKsiegujWiele;
  Przebieg przebieg;
  przebieg.lZaznaczone = lZaznaczone;
  // Marks are kept by record: entering a row removes it, and the places of the rows after it move.
  if (lZaznaczone)
    for (long r : zaznaczoneRekordy(*this)) przebieg.aZaznaczone.insert(r);
  WorkSpace->wybierz();
  DbGoTop();
  long ile = 0;
  for (; !Eof(); DbSkip(1)) {
    ++ile;
    if (!lZaznaczone || przebieg.aZaznaczone.count(RecNo())) przebieg.aRekordy.push_back(RecNo());
  }
  DbGoTop();
  nCount = 0;
  nTotalCount = ile;
  nSeconds = sekundyZegara();
  przebieg.oOknoPostepu = std::make_shared<OknoPostepu>(this, static_cast<int>(ile),
                                                        *lKsiegujOdRazuGdyUkryty ? "Księgowanie dokumentów" : "Wprowadzanie dokumentów", true);
  przebieg.oOknoPostepu->create();
  przebieg.oOknoPostepu->show();
  const std::string& d = oOpcjeWpisu->cDodawajKontrahentow;
  przebieg.lAutomatycznieDodawajKontrahentow = d == "dodawaj wszystkich" || d == "dodawaj wszystkich jako incydentalnych";
  przebieg.lAutomatycznieJakoIncydentalnych = d == "dodawaj wszystkich jako incydentalnych";
  wprowadzWszystkieKontynuuj(przebieg, false);
}

void PlanImportowania::wprowadzWszystkieKontynuuj(Przebieg przebieg, bool lPomin) {
  // Each document looks up its partner, accounts and settings: the card
  // files' services keep them until the run stops or a window waits for the user.
  ZachowaneOdczyty zachowane;
  WorkSpace->wybierz();
  while (!Eof()) {
    if (!lPomin && (!przebieg.lZaznaczone || przebieg.aZaznaczone.count(RecNo()))) {
      // Between rows: the documents entered so far are whole, the others untouched.
      if (przebieg.oOknoPostepu && przebieg.oOknoPostepu->przerwane()) return wprowadzWszystkiePrzerwij(przebieg);
      WorkSpace->wybierz();
      if (!wprowadz(true, przebieg)) return;
    }
    if (przebieg.oOknoPostepu) przebieg.oOknoPostepu->zrob();
    WorkSpace->wybierz();
    // From a row just entered (and so removed) this is the row after it.
    DbSkip(1);
    lPomin = false;
    ++nCount;
  }
  ZakonczWprowadzanie(przebieg.oOknoPostepu);
}

void PlanImportowania::wprowadzWszystkieAnuluj(const std::shared_ptr<OknoPostepu>& oOknoPostepu) { ZakonczWprowadzanie(oOknoPostepu); }

void PlanImportowania::wprowadzWszystkiePrzerwij(const Przebieg& przebieg) {
  // A row entered is gone from the list (also one found entered before).
  long wprowadzone = 0;
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    for (long r : przebieg.aRekordy) {
      WorkSpace->idzDoRekordu(r);
      WorkSpace->wybierz();
      if (Eof() || RecNo() != r || !RekordIstnieje()) ++wprowadzone;
    }
  }
  ZakonczWprowadzanie(przebieg.oOknoPostepu);
  Powiadomienie("Wprowadzanie dokumentów przerwano. Wprowadzono dokumentów: " + std::to_string(wprowadzone) + " z " +
                std::to_string(przebieg.aRekordy.size()) + "; pozostałe są nadal na liście dokumentów do importu.");
}

void PlanImportowania::ZakonczWprowadzanie(const std::shared_ptr<OknoPostepu>& oOknoPostepu) {
  if (oOknoPostepu && oOknoPostepu->status() == 1) oOknoPostepu->destroy();
  if (oEdycjaWpisu) {
    if (oEdycjaWpisu->status() == 1) oEdycjaWpisu->destroy();
    oEdycjaWpisu.reset();
  }
  if (oEdycjaKlienta) {
    if (oEdycjaKlienta->status() == 1) oEdycjaKlienta->destroy();
    oEdycjaKlienta.reset();
  }
  if (oOknoPostepu) {
    WorkSpace->odswiez();
    WorkSpace->wybierz();
    DbGoTop();
    if (Przegladarka_) Przegladarka_->refreshAll();
  }
}

bool PlanImportowania::sprawdz() {
  WorkSpace->wybierz();
  return !Eof();
}

void PlanImportowania::ZapamietajOdpowiedzi(const EdycjaWpisu& oOkno) {
  // Only a stop is carried over: a save that went through says nothing new.
  if (oOkno.lOdpowiedzNieChceKontynuowac) lOdpowiedzNieChceKontynuowac = true;
}

// ---------------------------------------------------------------- progress

int64_t PlanImportowania::sekundyZegara() {
  const std::string c = Zegar::czas();
  int h = 0, m = 0, s = 0;
  if (c.size() >= 8) {
    std::from_chars(c.data(), c.data() + 2, h);
    std::from_chars(c.data() + 3, c.data() + 5, m);
    std::from_chars(c.data() + 6, c.data() + 8, s);
  }
  return static_cast<int64_t>(Zegar::dzis().dniOdEpoki()) * 86400 + h * 3600 + m * 60 + s;
}

std::string PlanImportowania::tekstPostepu(const std::string& cNumer) const {
  const int64_t uplynelo = sekundyZegara() - nSeconds;
  // A clock set back gives no rate rather than a negative one.
  const Liczba tempo = uplynelo > 0 ? Liczba(static_cast<long>(nCount)) / Liczba(static_cast<long>(uplynelo)) : Liczba(0);
  const Liczba pozostalo = tempo.zero() ? Liczba(99999) : Liczba(static_cast<long>(nTotalCount - nCount)) / tempo;
  return "Księgowanie dokumentu " + AllTrim(cNumer) + " (" + AllTrim(Str(tempo, 20, 2)) + " dok/s, pozostało " +
         AllTrim(Str(pozostalo, 20, 0)) + " sekund)";
}

// ---------------------------------------------------------------- one row

bool PlanImportowania::wprowadz() {
  Przebieg p;
  const std::string& d = oOpcjeWpisu->cDodawajKontrahentow;
  p.lAutomatycznieDodawajKontrahentow = d == "dodawaj wszystkich" || d == "dodawaj wszystkich jako incydentalnych";
  p.lAutomatycznieJakoIncydentalnych = d == "dodawaj wszystkich jako incydentalnych";
  return wprowadz(false, p);
}

bool PlanImportowania::wprowadz(bool lWprowadzanieWielu, Przebieg& przebieg) {
  if (!lKsiegujOdRazuGdyUkryty) lKsiegujOdRazuGdyUkryty = true;
  if (!lPozwalajKsiegowacGdyNieukryty) lPozwalajKsiegowacGdyNieukryty = true;
  STABLEEVENTS();
  WorkSpace->wybierz();
  if (Eof() || !sprawdz()) return true;
  if (lOdpowiedzNieChceKontynuowac.value_or(false)) {
    lOdpowiedzNieChceKontynuowac.reset();
    if (Pytanie("Czy chcesz przerwać wprowadzanie dokumentów?")) {
      ZakonczWprowadzanie(przebieg.oOknoPostepu);
      return false;
    }
    WorkSpace->wybierz();
  }
  if (juzWprowadzony()) return true;
  WorkSpace->wybierz();
  const std::string numer = r::tekst("NUMER_DOK");
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("+PlanImportowania:wprowadz() " + r::pole("NUMER_DOK").tekstLub("")));
  if (przebieg.oOknoPostepu) przebieg.oOknoPostepu->ustawOpis(tekstPostepu(numer));
  // A document staged with a reservation (an invoice naming the company as no
  // party) is entered only when the user says so; otherwise it stays.
  if (const std::string zastrzezenie = r::tekst("ZASTRZEZ"); !zastrzezenie.empty()) {
    if (!Pytanie(zastrzezenie + "\r\n\r\nCzy mimo to chcesz wprowadzić dokument " + (numer.empty() ? std::string("bez numeru") : numer) + "?"))
      return true;
    WorkSpace->wybierz();
  }

  // A document without its issue date is never entered on a date made up
  // for it: its editor is shown, with no date, for the user to give one.
  WorkSpace->wybierz();
  const bool bezDaty = r::data("DATA").pusta();
  if (bezDaty) {
    Niepowodzenie("Dokument " + (numer.empty() ? std::string("bez numeru") : numer) +
                  " nie ma daty wystawienia – podaj ją w oknie wprowadzania dokumentu.");
    WorkSpace->wybierz();
  }

  WorkSpace->wybierz();
  const std::string nip = r::pole("NIP").tekstLub(""), skr = r::pole("NAZWA_SKR").tekstLub(""), pel = r::pole("NAZWA_PEL").tekstLub("");
  const bool ocr = r::pole("OCR").logicznaLub(false);
  const bool danePartnera = !AllTrim(nip).empty() || !AllTrim(skr).empty() || !AllTrim(pel).empty();
  std::string kod;
  if (danePartnera || !ocr) kod = znajdzKontrahenta(*oOpcjeWpisu, nip, skr, pel);
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  bool lNiedyskretnie = (ocr && !ustawienia.ocrBezPotwierdzenia) || bezDaty;
  WorkSpace->wybierz();
  bool lTenIncydentalny = false;
  if (kod.empty()) {
    bool lTenDodaj = false, lTeraz = false;
    const int impKlient = r::pole("IMP_KLIENT").calkowitaLub(0);
    if (impKlient != 0) {
      lTenDodaj = true;
      lTenIncydentalny = impKlient == 2;
    } else {
      lTenDodaj = przebieg.lAutomatycznieDodawajKontrahentow;
      lTenIncydentalny = przebieg.lAutomatycznieJakoIncydentalnych;
    }
    if (ocr && !ustawienia.ocrKontrahentZKartoteki) {
      lTenIncydentalny = true;
    } else if (!lTenDodaj && !lTenIncydentalny) {
      OdpowiedzKontrahenta o;
      if (lWprowadzanieWielu || danePartnera) {
        pytanieOKontrahenta(lWprowadzanieWielu, o);
        if (o.lAnuluj) {
          ZakonczWprowadzanie(przebieg.oOknoPostepu);
          return false;
        }
        if (!o.lKontynuuj) return true;
        if (o.lWszystkichDodawaj) przebieg.lAutomatycznieDodawajKontrahentow = true;
        if (o.lWszystkichIncydentalnie) przebieg.lAutomatycznieJakoIncydentalnych = true;
        lTeraz = o.lWprowadzKontrahentaTeraz;
        lTenDodaj = o.lTenDodaj;
        lTenIncydentalny = o.lTenIncydentalny;
        if (o.lNiedyskretnie) lNiedyskretnie = true;
      }
    } else {
      lTeraz = true;
    }
    if (lTenIncydentalny) {
      kod = incydentalny();
    } else if (lTeraz) {
      bool bezKarty = false;
      if (lTenDodaj) {
        if (auto karta = StworzIWypelnijOknoEdycjiKlienta(true)) {
          const std::string nowy = karta->karta().nazwaSkr;
          const bool zapisany = karta->Ok();
          WorkSpace->wybierz();
          kod = znajdzKontrahenta(*oOpcjeWpisu, nip, skr, pel);
          // The card just made is this document's partner, whatever the search switches would find.
          if (kod.empty() && zapisany && KartotekaKlientow::znajdz(nowy)) kod = nowy;
        } else {
          bezKarty = true;
        }
      }
      if (kod.empty() && !bezKarty) {
        if (auto karta = StworzIWypelnijOknoEdycjiKlienta(false)) {
          // The card is modeless: its callbacks go on with the row it was made for.
          const WierszWstrzymany wiersz = biezacyWiersz();
          std::weak_ptr<PlanImportowania> ja = std::static_pointer_cast<PlanImportowania>(shared_from_this());
          const Przebieg p = przebieg;
          if (lWprowadzanieWielu) {
            karta->bNaOk = zdarzenie(kZdarzenie, [ja, wiersz, p] {
              auto pl = ja.lock();
              if (!pl) return;
              pl->oknoWstrzymania_.reset();
              // The same row again: its partner is now on the card file.
              pl->stanNaWierszu(wiersz);
              pl->wprowadzWszystkieKontynuuj(p, false);
            });
            karta->bNaAnuluj = zdarzenie(kZdarzenie, [ja, wiersz, p] {
              auto pl = ja.lock();
              if (!pl) return;
              pl->oknoWstrzymania_.reset();
              pl->wprowadzWszystkieKontynuuj(p, pl->stanNaWierszu(wiersz));
            });
          } else {
            karta->bNaOk = zdarzenie(kZdarzenie, [ja, wiersz] {
              auto pl = ja.lock();
              if (!pl) return;
              pl->oknoWstrzymania_.reset();
              if (pl->stanNaWierszu(wiersz)) pl->wprowadz();
            });
          }
          oknoWstrzymania_ = karta;
          karta->show();
          return false;
        }
      }
    }
  }

  // The bank account the document gives goes to its partner's card, when the card has none.
  WorkSpace->wybierz();
  if (!kod.empty() && !lTenIncydentalny && !r::tekst("RACHUNEK").empty()) {
    KartotekaKlientow::uzupelnijRachunek(kod, r::tekst("RACHUNEK"));
    WorkSpace->wybierz();
  }

  // The account.
  WorkSpace->wybierz();
  const std::string konto = r::tekst("KONTO");
  if (konto.empty()) {
    // Says what to do: the account on the list, or the default one of the document's kind.
    const int kol = r::pole("KOLUMNA").calkowitaLub(-1), rej = r::pole("REJESTR").calkowitaLub(-1);
    const bool koszt = oOpcjeWpisu->CzyKoszt(Wartosc(), kol > 0 ? Wartosc(kol) : Wartosc(), rej > 0 ? Wartosc(rej) : Wartosc());
    const std::string glowa = "Niemożliwe było odnalezienie konta księgowego, dzięki któremu można by wprowadzić dokument " + numer +
                              ".\r\n\r\nWpisz konto w kolumnie „Konto księgowe” listy dokumentów do importu albo ustaw domyślne konto " +
                              (koszt ? "kosztów" : "przychodów") + " (Ustawienia → Importowanie; w wierszu polecenia: ustawienia zmien OpcjeWpisu " +
                              OpcjeWpisuTypu::NazwaTypu(koszt) + "KontoKsiegowe=NUMER).\r\n\r\n";
    if (lKsiegujOdRazuGdyUkryty.value_or(true) && lWprowadzanieWielu) {
      if (!lNiedyskretnie) {
        if (!Pytanie(glowa + "Czy mimo to chcesz wprowadzić dokument (poprzez okno wprowadzenia dokumentu)?")) return true;
        lNiedyskretnie = true;
      }
    } else if (!Pytanie(glowa + "Czy mimo to chcesz wprowadzić dokument?")) {
      return true;
    }
  }
  WorkSpace->wybierz();
  const bool czeka =
      wprowadzanieZaimportowanegoDokumentu(kod, Wartosc(konto), lWprowadzanieWielu, lNiedyskretnie, lTenIncydentalny, przebieg);
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("-PlanImportowania:wprowadz()"));
  return !czeka;
}

// ---------------------------------------------------------------- the missing-partner dialog

void PlanImportowania::pytanieOKontrahenta(bool lSeria, OdpowiedzKontrahenta& o) {
  WorkSpace->wybierz();
  const std::string pytanie = "Dane kontrahenta " + r::tekst("NAZWA_PEL") + ", którego dotyczy dokument " + r::tekst("NUMER_DOK") +
                            " nie znajdują się w bazie danych.";
  const bool jestIncydentalny = !incydentalny().empty();
  // As wide as the question with the partner's whole name (up to the screen): never cut at the edge.
  // (the dialog font takes up to 7 pixels a character).
  const int szer = std::clamp(55 + static_cast<int>(Len(pytanie)) * 7 + 20, 760, 1340);
  auto okno = std::make_shared<OknoModalne>(this, Rozmiar{szer, lSeria ? 140 : 110}, "Pytanie");
  okno->create();
  Kontrolka* d = okno->drawingArea();
  const Rozmiar r = okno->drawingAreaCurrentSize();
  auto panel = Nowy<PanelSkalowalny>(d, nullptr, Punkt{0, 45}, Rozmiar{r.szer, r.wys - 45});
  panel->setColorBg(Wartosc(-43));
  panel->create();
  utworz<Napis>(panel.get(), Punkt{55, lSeria ? 70 : 40}, pytanie);
  utworz<Napis>(panel.get(), Punkt{55, lSeria ? 40 : 10}, "Czy chcesz teraz wprowadzić dane tego kontrahenta?");
  if (lSeria) utworz<Napis>(panel.get(), Punkt{55, 10}, "(opcję tę można ustawić w Ustawienia → Importowanie…)");
  bool nacisniety = false;
  std::weak_ptr<OknoModalne> slabe = okno;
  auto przycisk = [&](int x, int szer, const std::string& napis, std::function<void()> ustaw) {
    auto b = utworz<ProstyPrzycisk>(d, Punkt{x, 10}, Rozmiar{szer, 25}, napis);
    b->ustawSlot("activate", akcja([slabe, &nacisniety, &o, ustaw = std::move(ustaw)] {
                   if (auto w = slabe.lock()) w->destroy();
                   nacisniety = true;
                   o.lWprowadzKontrahentaTeraz = false;
                   o.lKontynuuj = false;
                   ustaw();
                 }));
    return b;
  };
  auto teraz = [&o] {
    o.lWprowadzKontrahentaTeraz = true;
    o.lKontynuuj = true;
  };
  if (lSeria) {
    przycisk(10, 100, "Tak, dodaj teraz", teraz);
    przycisk(115, 210, "Tak, dodaj wszystkich automatycznie", [&o, teraz] {
      teraz();
      o.lWszystkichDodawaj = o.lTenDodaj = true;
    });
    auto inc = przycisk(330, 200, "Tak, dodaj jako incydentalnych", [&o, teraz] {
      teraz();
      o.lWszystkichIncydentalnie = o.lTenIncydentalny = true;
    });
    if (!jestIncydentalny) inc->disable();
    przycisk(540, 100, "Wybiorę z listy", [&o] {
      o.lKontynuuj = true;
      o.lNiedyskretnie = true;
    });
    przycisk(650, 100, "Pomiń dokument", [] {});
  } else {
    przycisk(r.szer - 460, 100, "Tak, dodaj teraz", teraz);
    auto inc = przycisk(r.szer - 350, 200, "Tak, dodaj jako incydentalnego", [&o, teraz] {
      teraz();
      o.lTenIncydentalny = true;
    });
    if (!jestIncydentalny) inc->disable();
    przycisk(r.szer - 140, 100, "Wybiorę z listy", [&o] { o.lKontynuuj = true; });
  }
  okno->showModal();
  // Closed through its frame: the entering ends.
  if (!nacisniety) {
    o.lAnuluj = true;
    if (okno->status() == 1) okno->destroy();
  }
}
