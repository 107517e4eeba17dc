#include "KsiegowanieWpisow.h"

#include "Okres.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
void slad(const std::string& t) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("KsiegowanieWpisow:" + t));
}

std::vector<KsiegowanieWpisow::Wpis> uidy(const std::string& warunek, std::vector<Wartosc> w) {
  std::vector<KsiegowanieWpisow::Wpis> wynik;
  KontekstZbioru k;
  using PoleObowiazkowe::tekst;
  for (bool b = XQL("FROM WPISY WHERE " + warunek + " ORDER BY MIES_KS, DZIEN", std::move(w)); b; b = XQLNEXT())
    wynik.push_back({tekst("UID"), tekst("NUMER_DOK"), tekst("NAZWA_SKR")});
  XQLCLOSE();
  return wynik;
}
}  // namespace

namespace {
enum class Przeniesienie { Tak, Nie, Nieobecny };

// Moves the current WPISY row into the journal; the section is held. `zTabeli`:
// the area is a table's (not a query's), whose row can be asked whether it is still there.
Przeniesienie przenies(const std::string& numer, bool zTabeli) {
  slad("ksieguj " + numer);
  // Found a moment ago, gone now: another workstation posted or deleted it.
  if (zTabeli && !RekordIstnieje()) {
    Niepowodzenie(KsiegowanieWpisow::nieMa(numer));
    return Przeniesienie::Nieobecny;
  }
  bool przeniesiony = false;
  try {
    // moveRecord copies and deletes in its own transaction and reports a
    // refused lock or a row changed meanwhile itself.
    przeniesiony = FunkcjeKsiegowe::moveRecord("WPISY", "DZIENNIK");
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Nie udało się zaksięgować dokumentu " + numer + ": " + e.pelnyOpis() +
                  "\r\nDokument pozostał w oknie wprowadzania dokumentów.");
    return Przeniesienie::Nie;
  }
  if (!przeniesiony) return Przeniesienie::Nie;
  slad("zaksiegowano " + numer);
  return Przeniesienie::Tak;
}

// Opens WPISY of the year standing on the document with that UID; eof when
// it is no longer there. The area closes with the object.
struct WpisRoku {
  int obszar;
  WpisRoku(int rok, const std::string& uid) {
    const bool innyRok = rok != 0 && rok != RokKsiegowy();
    // A DBF year lives in its own folder; SQL keeps every year in one table.
    obszar = OTWORZZBIOR(innyRok && !XDLISSQLTABLE("WPISY") ? (Host().katalogRoku(rok) / "WPISY").string() : std::string("WPISY"));
    UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok == 0 ? RokKsiegowy() : rok), Wartosc(AllTrim(uid))});
    DbGoTop();
  }
  ~WpisRoku() {
    try {
      ZamknijZbior(obszar);
    } catch (...) {
    }
  }
};

const char* kZajete = " – księgowanie trwa na innym stanowisku. Spróbuj ponownie za chwilę.";
}  // namespace

bool KsiegowanieWpisow::wTabeli(int rok, const std::string& tabela, const std::string& uid) {
  KontekstZbioru k;
  const int o = OTWORZZBIOR((Host().katalogRoku(rok) / tabela).string());
  UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok), Wartosc(uid)});
  DbGoTop();
  const bool jest = !Eof();
  ZamknijZbior(o);
  return jest;
}

std::string KsiegowanieWpisow::nieMa(const std::string& numer) {
  return "Nie ma wprowadzonego dokumentu " + numer + " – mógł zostać zaksięgowany lub usunięty na innym stanowisku.";
}

namespace {
bool ksiegujObszar(bool pytajOkres, bool zTabeli) {
  if (WybranyObszar() == 0 || Eof()) return false;
  std::string numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
  // Asked before the section is entered: a question may wait for the user
  // as long as it likes without holding other workstations' posting.
  if (pytajOkres) {
    if (FunkcjeKsiegowe::dotyczyOkresuZamknietego() && !ZamknijOkres::pytanie(numer)) return false;
    if (FunkcjeKsiegowe::dotyczyOkresuZawieszonego() && !ZamknijOkres::pytanieZawieszenie(numer)) return false;
  }
  if (!SekcjaSieciowa::wejdz(KsiegowanieWpisow::kSekcja, true)) {
    Niepowodzenie("Nie można teraz zaksięgować dokumentu " + numer + kZajete);
    return false;
  }
  struct Sekcja {
    ~Sekcja() { SekcjaSieciowa::opusc(KsiegowanieWpisow::kSekcja); }
  } sekcja;
  if (przenies(numer, zTabeli) != Przeniesienie::Tak) return false;
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  return true;
}
}  // namespace

bool KsiegowanieWpisow::ksiegujBiezacy(bool pytajOkres) { return ksiegujObszar(pytajOkres, false); }

bool KsiegowanieWpisow::ksieguj(int rok, const std::string& uid, bool pytajOkres) {
  KontekstZbioru k;
  WpisRoku w(rok, uid);
  if (Eof()) {
    Niepowodzenie("Nie ma wprowadzonego dokumentu o identyfikatorze " + AllTrim(uid) + " – mógł zostać zaksięgowany lub usunięty na innym stanowisku.");
    return false;
  }
  return ksiegujObszar(pytajOkres, true);
}

KsiegowanieWpisow::Wynik KsiegowanieWpisow::ksiegujWiele(int rok, const std::vector<Wpis>& wpisy, const std::function<void()>& poKazdym) {
  Wynik wynik;
  if (wpisy.empty()) return wynik;
  KontekstZbioru k;
  if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
    Niepowodzenie(std::string("Nie można teraz zaksięgować dokumentów") + kZajete);
    wynik.sekcjaZajeta = true;
    wynik.pozostale = wpisy;
    return wynik;
  }
  struct Sekcja {
    ~Sekcja() { SekcjaSieciowa::opusc(kSekcja); }
  } sekcja;
  for (const auto& d : wpisy) {
    Przeniesienie p = Przeniesienie::Nieobecny;
    {
      WpisRoku w(rok, d.uid);
      // Gone meanwhile (posted or deleted elsewhere): nothing of it to move.
      if (Eof()) Niepowodzenie(nieMa(d.numer));
      else p = przenies(d.numer, true);
    }
    (p == Przeniesienie::Tak ? wynik.zaksiegowane : p == Przeniesienie::Nie ? wynik.pozostale : wynik.nieobecne).push_back(d);
    if (poKazdym) poKazdym();
  }
  FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
  return wynik;
}

std::vector<KsiegowanieWpisow::Wpis> KsiegowanieWpisow::wprowadzone() { return uidy("ROK={1}", {Wartosc(RokKsiegowy())}); }

std::vector<KsiegowanieWpisow::Wpis> KsiegowanieWpisow::wprowadzone(const std::string& numer) {
  return uidy("ROK={1} AND NUMER_DOK={2}", {Wartosc(RokKsiegowy()), Wartosc(AllTrim(numer))});
}
