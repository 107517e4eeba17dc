/*
 * Builds the three-tab form of a partner's card, fills it from the card file, checks it and saves
 * it back. TworzPola puts each control into pola_ under its table field's name; WypelnijPola and
 * karta() then walk that map, so a control added there is loaded, compared and saved by the same
 * loops. TworzPola has to run before WypelnijPola, which leaves the snapshot wejscie_ that
 * SaZmiany compares with karta(). A successful ZapiszZmiany renews the snapshot and keeps the
 * record number in rekord_. The registration at the end opens the form by name.
 */
#include "EdycjaWspolnika.h"

#include "platform/Funkcje.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "platform/vuvaroza/NIP.h"

namespace {
constexpr int kSzerokosc = 640, kWysokosc = 480, kWiersz = 30;
const char* const kMiesiace[] = {"styczeń", "luty",     "marzec",   "kwiecień", "maj",       "czerwiec",
                                 "lipiec",  "sierpień", "wrzesień", "październik", "listopad", "grudzień"};
}  // namespace

EdycjaWspolnika::EdycjaWspolnika() : OknoEdycji(nullptr, {kSzerokosc, kWysokosc}) {}

void EdycjaWspolnika::TworzPola() {
  Kontrolka* a = drawingArea();
  zakladki = Nowy<GrupaZakladek>(a, Punkt{5, 40}, Rozmiar{kSzerokosc - 10, kWysokosc - 45});
  zakladki->create();
  // The lump-sum rows only where the company keeps the lump sum; its card keeps
  // their values all the same, for a year or a company switched to it later.
  const bool ryczalt = ZakresFirmy::ryczalt();
  // The order here fixes the tab numbers 1, 2 and 3 that strona and dodaj take and zakladka()
  // returns.
  for (const std::string& z : {std::string("Dane wspólnika"), std::string("Udziały"), zakladkaZUS()}) zakladki->dodajZakladke(z);
  auto strona = [&](int z) { return zakladki->zakladki()[static_cast<size_t>(z - 1)].get(); };
  // Heights on a page grow upwards: the first row starts 35 below the top edge and y is reduced
  // for each following row.
  const int gora = strona(1)->currentSize().wys - 35;
  int slot = 1;
  // The one way a control enters the form: it is named, created, entered in both maps and given
  // the next slot. Slots follow the order of these calls, so a field put in the middle shifts the
  // numbers of all later ones.
  auto dodaj = [&](int z, const std::string& nazwa, const std::string& etykieta, std::shared_ptr<::Pole> p) {
    p->nazwa = nazwa;
    p->etykieta = etykieta;
    p->create();
    pola_[nazwa] = p;
    zakladkiPol_[nazwa] = z;
    ustawPole(slot++, p);
    return p;
  };
  auto napis = [&](int z, Punkt pt, const std::string& t, int szer) { Nowy<Napis>(strona(z), pt, t, Rozmiar{szer, 20})->create(); };
  // The slots are sized before the first dodaj call fills one.
  rozmiarPol(static_cast<int>(Wspolnicy::pola().size()));

  // ---- the person
  int y = gora;
  // y is captured by reference, so a call leaves it one row lower for the next field.
  auto tekst = [&](const char* pole, const char* etykieta, int szer, int maks) {
    napis(1, Punkt{10, y}, etykieta, 200);
    dodaj(1, pole, etykieta, Nowy<PoleTekstowe>(strona(1), Punkt{215, y}, Rozmiar{szer, 20}, maks));
    y -= kWiersz;
  };
  tekst("NAZWISKO", "Nazwisko", 300, 60);
  tekst("IMIE", "Imię", 240, 40);
  tekst("PESEL", "PESEL", 110, 11);
  tekst("NIP", "NIP", 130, 20);
  tekst("KOD_T_UB", "Kod tytułu ubezpieczenia", 70, 6);
  tekst("DOLICZ_DO", "Składki doliczane do (PESEL)", 110, 11);
  tekst("URZADSKARB", "Urząd skarbowy", 390, 120);
  tekst("ULICA", "Ulica", 300, 60);
  // Two fields share this row, so it is laid out by hand: tekst would step down after the first
  // one.
  napis(1, Punkt{10, y}, "Numer domu", 200);
  dodaj(1, "NRDOMU", "Numer domu", Nowy<PoleTekstowe>(strona(1), Punkt{215, y}, Rozmiar{70, 20}, 10));
  napis(1, Punkt{300, y}, "Numer lokalu", 100);
  dodaj(1, "NRLOKALU", "Numer lokalu", Nowy<PoleTekstowe>(strona(1), Punkt{405, y}, Rozmiar{70, 20}, 10));
  y -= kWiersz;
  napis(1, Punkt{10, y}, "Kod pocztowy", 200);
  dodaj(1, "KOD", "Kod pocztowy", Nowy<PoleTekstowe>(strona(1), Punkt{215, y}, Rozmiar{70, 20}, 10));
  napis(1, Punkt{300, y}, "Miejscowość", 100);
  dodaj(1, "MIEJSCOWOS", "Miejscowość", Nowy<PoleTekstowe>(strona(1), Punkt{405, y}, Rozmiar{200, 20}, 60));
  y -= kWiersz;
  tekst("POCZTA", "Poczta", 240, 60);
  tekst("KONTO", "Rachunek bankowy", 300, 42);

  // ---- the shares: the month's, and from a day within it
  y = gora;
  napis(2, Punkt{10, y}, "Miesiąc", 120);
  napis(2, Punkt{140, y}, "Udział %", 110);
  napis(2, Punkt{260, y}, "Zmiana od dnia", 120);
  napis(2, Punkt{390, y}, "Udział od zmiany %", 160);
  y -= 28;
  for (int m = 1; m <= 12; ++m) {
    napis(2, Punkt{10, y}, kMiesiace[m - 1], 120);
    auto liczba = [&](int x, int szer, int cyfry, int miejsca) {
      auto p = Nowy<PoleLiczby>(strona(2), Punkt{x, y}, Rozmiar{szer, 20});
      p->Ustaw(cyfry, miejsca);
      return p;
    };
    auto udzial = dodaj(2, Wspolnicy::poleUdzialu(m), std::string("Udział ") + kMiesiace[m - 1], liczba(140, 80, 3, 2));
    // A share typed for a month holds in the following months until another
    // is typed: those that still held the month's old share take the new one.
    udzial->ustawSlot("bZmiana", akcja([this, m](Argumenty x) {
                        // With 50 in every month, typing 60 for March carries 60 to April and on
                        // to December. Had June held 40, April and May would change and the loop
                        // would stop at June, leaving the later months alone even where they hold
                        // 50.
                        const Wartosc nowy = arg(x, 0), stary = arg(x, 1);
                        for (int n = m + 1; n <= 12; ++n) {
                          ::Pole* p = pole(Wspolnicy::poleUdzialu(n));
                          if (!p || !(p->PobierzDana().liczbaLub(Liczba(0)) == stary.liczbaLub(Liczba(0)))) break;
                          p->UstawDana(nowy);
                        }
                      }));
    auto dzien = liczba(260, 50, 2, 0);
    // A month without a change shows a blank, while karta() still gives the number 0 for it.
    dzien->ukryjZero = true;
    dodaj(2, Wspolnicy::poleDniaZmiany(m), std::string("Zmiana od dnia ") + kMiesiace[m - 1], dzien);
    auto zmiana = liczba(390, 80, 3, 2);
    zmiana->ukryjZero = true;
    dodaj(2, Wspolnicy::poleZmiany(m), std::string("Udział od zmiany ") + kMiesiace[m - 1], zmiana);
    y -= 28;
  }

  // ---- the lump sum and the ZUS posting
  y = gora;
  bool pokaz = true;  // rows not shown keep their fields, hidden and out of the Tab order
  // A hidden row goes through dodaj like the others, so its value is loaded and saved with the
  // card. It returns before y moves, so the next visible row takes its place and no gap is left.
  auto wiersz = [&](const char* pole, const char* etykieta, std::shared_ptr<::Pole> p) {
    auto n = Nowy<Napis>(strona(3), Punkt{10, y}, etykieta, Rozmiar{340, 20});
    n->create();
    dodaj(3, pole, etykieta, p);
    if (!pokaz) {
      n->hide();
      p->hide();
      p->disable();
      p->tabStop = false;
      return;
    }
    y -= kWiersz;
  };
  auto znacznik = [&](const char* pole, const char* etykieta) {
    wiersz(pole, etykieta, Nowy<PoleZaznaczenia>(strona(3), Punkt{360, y}, "", Rozmiar{20, 20}));
  };
  auto kwota = [&](const char* pole, const char* etykieta) {
    auto p = Nowy<PoleLiczby>(strona(3), Punkt{360, y}, Rozmiar{110, 20}, "zł");
    p->Ustaw(12, 2);
    p->ukryjZero = true;
    wiersz(pole, etykieta, p);
  };
  // wiersz reads pokaz at the moment of the call, so the switch covers just the rows up to the
  // line that sets it back to true.
  pokaz = ryczalt;
  znacznik("EP_MIES", "Składki ZUS odliczane miesięcznie");
  kwota("LIMIT_N", "Limit przychodów z najmu (puste: 100 000 zł)");
  znacznik("BEZ_2_LIM", "Najem prywatny w jednym limicie z najmem");
  pokaz = true;
  znacznik("ULGA_PEME", "Ulga dla pracujących seniorów");
  znacznik("ULGA_R4P", "Ulga dla rodzin 4+");
  znacznik("ULGA_POW", "Ulga na powrót");
  kwota("STRATA_LU", "Strata z lat ubiegłych do odliczenia");
  znacznik("SKLADKI", "Księguj składki ZUS z tego samego miesiąca");
  znacznik("PKPIR", "Księguj składki na ubezpieczenia społeczne");
  znacznik("PKPIR_Z", "Księguj składkę zdrowotną");
  znacznik("FP_PIT", "Nie księguj składki na Fundusz Pracy");
  zakladki->wybierz(1);
  pola_["NAZWISKO"]->setInputFocus();
}

std::string EdycjaWspolnika::zakladkaZUS() { return ZakresFirmy::ryczalt() ? "Ryczałt i ZUS" : "ZUS i ulgi"; }

::Pole* EdycjaWspolnika::pole(const std::string& nazwa) const {
  // Names are trimmed and upper-cased before the look-up, so " nazwisko" finds NAZWISKO; the keys
  // dodaj stores must be upper case for this to work.
  auto it = pola_.find(Upper(AllTrim(nazwa)));
  return it == pola_.end() ? nullptr : it->second.get();
}

// An unknown name gives 0, which PolaWypelnione takes as "do not switch the tab".
int EdycjaWspolnika::zakladka(const std::string& nazwa) const {
  auto it = zakladkiPol_.find(Upper(AllTrim(nazwa)));
  return it == zakladkiPol_.end() ? 0 : it->second;
}

void EdycjaWspolnika::WypelnijPola() {
  // A clone reads its source but is saved as a new card: with Rekord 7 and lKlonowanie set, card 7
  // is loaded and rekord_ stays 0.
  rekord_ = Rekord > 0 && !lKlonowanie ? Rekord : 0;
  Wspolnicy::Karta k = Rekord > 0 ? Wspolnicy::wczytaj(Rekord) : Wspolnicy::Karta{};
  if (Rekord <= 0) {
    // The first partner (a sole trader entering themselves) holds the whole business.
    const bool pierwszy = Wspolnicy::wszyscy().empty();
    for (int m = 1; m <= 12; ++m) k[Wspolnicy::poleUdzialu(m)] = Wartosc(pierwszy ? 100 : 0);
  }
  // The control's type decides how a value is read; a missing or empty one becomes false, 0 or an
  // empty text.
  for (auto& [nazwa, p] : pola_) {
    auto it = k.find(nazwa);
    Wartosc w = it == k.end() ? Wartosc() : it->second;
    if (dynamic_cast<PoleZaznaczenia*>(p.get())) p->UstawDana(Wartosc(w.logicznaLub(false)));
    else if (dynamic_cast<PoleLiczby*>(p.get())) p->UstawDana(Wartosc(w.liczbaLub(Liczba(0))));
    else p->UstawDana(Wartosc(AllTrim(w.tekstLub(""))));
  }
  // Taken from the controls and not from k, so that trimming and the tidying of numbers in karta()
  // do not count as changes.
  wejscie_ = karta();
}

Wspolnicy::Karta EdycjaWspolnika::karta() const {
  Wspolnicy::Karta k;
  for (const auto& [nazwa, p] : pola_) {
    Wartosc w = p->PobierzDana();
    if (dynamic_cast<PoleZaznaczenia*>(p.get())) k[nazwa] = Wartosc(w.logicznaLub(false));
    else if (dynamic_cast<PoleLiczby*>(p.get())) k[nazwa] = Wartosc(w.liczbaLub(Liczba(0)));
    else k[nazwa] = Wartosc(AllTrim(w.tekstLub("")));
  }
  // Numbers are kept as the card files compare them: without blanks.
  for (const char* n : {"PESEL", "DOLICZ_DO", "KOD_T_UB"}) k[n] = Wartosc(StrTran(k[n].tekstLub(""), " ", ""));
  // Tidied here, so the comparison, the check and the save all see one form of the account number.
  k["KONTO"] = Wartosc(RachunekBankowy::normalizuj(k["KONTO"].tekstLub("")));
  return k;
}

bool EdycjaWspolnika::SaZmiany() { return karta() != wejscie_; }

bool EdycjaWspolnika::PolaWypelnione() {
  // The check returns the name of the faulty field and a message. The tab is switched first, so
  // that the control the message points at is on the visible page.
  auto [nazwa, blad] = Wspolnicy::sprawdz(karta(), rekord_);
  if (blad.empty()) return true;
  if (int z = zakladka(nazwa)) zakladki->wybierz(z);
  NieprawidlowePole(blad, pole(nazwa));
  return false;
}

bool EdycjaWspolnika::ZapiszZmiany() {
  // Read once, so the new snapshot is exactly what was saved. On a user error neither rekord_ nor
  // wejscie_ changes and the form still reports changes; other exceptions pass through.
  const auto k = karta();
  try {
    // The returned number makes a second save of a new card go to the same record.
    rekord_ = Wspolnicy::zapisz(k, rekord_);
  } catch (const BladUzytkownika& b) {
    Niepowodzenie(b.pelnyOpis());
    return false;
  }
  wejscie_ = k;
  if (WorkSpace) WorkSpace->odswiez();
  return true;
}

namespace {
Rejestracja<EdycjaWspolnika> rEdycjaWspolnika("EdycjaWspolnika", "OknoEdycji", "Kartoteki", [](Definicja<EdycjaWspolnika>& d) {
  // new(title, work area, record): without a work area a new card.
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<EdycjaWspolnika>();
     ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
     // A title that is empty or not a text gives way to kTytul. Without a work area the record
     // argument is ignored and 0 is passed.
     o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : std::string(EdycjaWspolnika::kTytul), obszar,
             obszar ? arg(a, 2).calkowitaLub(0) : 0);
     return o;
   }).metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
