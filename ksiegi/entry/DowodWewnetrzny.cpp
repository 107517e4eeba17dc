// The internal proof written with an entry that has no outside document
// (trips, vehicle costs, contributions): a DW header and its DWT lines,
// numbered by the internal-document numbering; the entry's document number
// is the proof's number. And the entry's own printout ("Drukuj").
#include "EdycjaWpisu.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "ksiegi/documents/NumeracjaDokumentow.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
const char* const kPara = "\r\n\r\n";

Wartosc trojka(int rok, int miesiac, int numer) { return Wartosc::tablica({Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); }
int czesc(const Wartosc& n, size_t i) { return n.jestTablica() && n.tablica().size() > i ? n.tablica()[i].calkowitaLub(0) : 0; }
}  // namespace

void EdycjaWpisu::automatycznieWprowadzDowodWewnetrzny(const Wartosc& pozycje) {
  lWprowadzDowodWewnetrzny = true;
  aPozycjeDowoduWewnetrznego = pozycje;
  ustawKolejnyNumerDowoduWewnetrznego();
}

Wartosc EdycjaWpisu::ustawKolejnyNumerDowoduWewnetrznego() {
  int rok = rokKsiegowy(), miesiac = NumerDowoduWewnetrznego().formatZawieraMiesiac() ? miesiacKsiegowy() : 0;
  int numer = NumeracjaDowodowWewnetrznych().kolejnyWolny(rok, miesiac);
  pole(NumerDokumentu)->UstawDana(Wartosc(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, true)));
  return trojka(rok, miesiac, numer);
}

// Asked at validation: a number that is no proof number, or one already
// used. A taken number is never kept: a second proof with the same key
// would stand beside the first.
Wartosc EdycjaWpisu::pobierzNumerDowoduWewnetrznego() {
  auto n = NumerDowoduWewnetrznego().parsuj(numerDokumentu());
  if (!n) {
    if (Pytanie("Został wprowadzony nieprawidłowy format numeru dokumentu \"DW " + NumerDowoduWewnetrznego().format() + "\"." + kPara +
                "Jeżeli zdecydujesz się kontynuować program nie wprowadzi dowodu wewnętrznego do tego dokumentu." + kPara +
                "Jeżeli naciśniesz \"Nie\", program ustawi kolejny numer dowodu wewnętrznego automatycznie." + kPara +
                "Czy chcesz kontynuować?")) {
      lWprowadzDowodWewnetrzny = false;
      return Wartosc();
    }
    return ustawKolejnyNumerDowoduWewnetrznego();
  }
  if (!NumeracjaDowodowWewnetrznych().wolny(n->rok, n->miesiac, n->numer)) {
    std::string pelny = FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(n->rok, n->miesiac, n->numer);
    if (Pytanie("Dowód wewnętrzny " + pelny + " został już wprowadzony." + kPara + "Czy chcesz nadać kolejny wolny numer dowodu wewnętrznego?"))
      return ustawKolejnyNumerDowoduWewnetrznego();
    Niepowodzenie("Dowód wewnętrzny " + pelny + " został już wprowadzony. Zmień numer dokumentu albo nadaj kolejny wolny numer.");
    pole(NumerDokumentu)->setInputFocus();
    return Wartosc();
  }
  return trojka(n->rok, n->miesiac, n->numer);
}

// The proof's number as the save writes it: taken meanwhile on another
// workstation, it becomes the next free one without asking.
Wartosc EdycjaWpisu::numerDowoduDoZapisu() {
  auto n = NumerDowoduWewnetrznego().parsuj(numerDokumentu());
  if (!n) return Wartosc();
  if (!NumeracjaDowodowWewnetrznych().wolny(n->rok, n->miesiac, n->numer)) return ustawKolejnyNumerDowoduWewnetrznego();
  return trojka(n->rok, n->miesiac, n->numer);
}

// The header and the lines; the lines are the caller's items, preceded by
// the remainder under the entry's description when they do not add up to the total.
void EdycjaWpisu::zapiszDowodWewnetrzny(const Wartosc& numer) {
  KontekstZbioru k;
  const int miesiac = czesc(numer, 1), nr = czesc(numer, 2);
  const Liczba suma = razem();
  OTWORZZBIOR("DW");
  RECAPPEND();
  FieldPut("NUMER", Wartosc(nr));
  FieldPut("MIESIAC", Wartosc(miesiac));
  FieldPut("DATA", Wartosc(dataDokumentu()));
  FieldPut("UWAGI", Wartosc(AllTrim(AllTrim(wartosc(Uwagi).tekstLub("")) + " " + AllTrim(wartosc(Notatki).tekstLub("")))));
  FieldPut("RAZEM", Wartosc(suma));
  FieldPut("STAN", Wartosc(1));
  RECUNLOCK();
  ZamknijZbior();
  auto wiersz = [&](const std::string& nazwa, const Liczba& ilosc, const std::string& jm, const Liczba& cena) {
    OTWORZZBIOR("DWT");
    RECAPPEND();
    FieldPut("NUMER", Wartosc(nr));
    FieldPut("MIESIAC", Wartosc(miesiac));
    FieldPut("NAZWA", Wartosc(nazwa));
    FieldPut("ILOSC", Wartosc(ilosc));
    FieldPut("JM", Wartosc(jm));
    FieldPut("CENA", Wartosc(cena));
    RECUNLOCK();
    ZamknijZbior();
  };
  const bool saPozycje = aPozycjeDowoduWewnetrznego.jestTablica() && !aPozycjeDowoduWewnetrznego.tablica().empty();
  if (!saPozycje) {
    wiersz(opis(), Liczba(1), "", suma);
    return;
  }
  // An item line: {name, quantity, unit, price}.
  auto czesc = [](const Wartosc& p, size_t i) { return p.jestTablica() && p.tablica().size() > i ? p.tablica()[i] : Wartosc(); };
  Liczba reszta = suma;
  for (const auto& p : aPozycjeDowoduWewnetrznego.tablica())
    if (p.jestTablica()) reszta = reszta - Zaokraglij(czesc(p, 1).liczbaLub(0) * czesc(p, 3).liczbaLub(0), 2);
  reszta = Zaokraglij(reszta, 2);
  if (!reszta.zero()) wiersz(opis(), Liczba(1), "", reszta);
  for (const auto& p : aPozycjeDowoduWewnetrznego.tablica())
    if (p.jestTablica()) wiersz(czesc(p, 0).tekstLub(""), czesc(p, 1).liczbaLub(0), czesc(p, 2).tekstLub(""), czesc(p, 3).liczbaLub(0));
}

// The proof's printout belongs to the internal documents; where that module
// is not there, nothing is offered.
void EdycjaWpisu::zaproponujWydrukDowodu(const Wartosc& numer) {
  Klasa* wydruk = Rejestr::instancja().klasa("WydrukDowoduWewnetrznego");
  if (!wydruk || lUkryj) return;
  if (!Pytanie("Czy chcesz teraz wydrukować dowód wewnętrzny?")) return;
  KontekstZbioru k;
  if (XQL("FROM DW WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(czesc(numer, 0)), Wartosc(czesc(numer, 1)), Wartosc(czesc(numer, 2))})) {
    std::vector<Wartosc> a = {Wartosc("Wydruk dowodu wewnętrznego"), Wartosc(WybranyObszar()), Wartosc(static_cast<long long>(RecNo()))};
    ObiektPtr o = wydruk->nowy(a);
    if (o) {
      o->wyslij("drukuj");
      o->wyslij("destroy");
    }
  }
  XQLCLOSE();
}

bool EdycjaWpisu::wprowadzDowodWewnetrzny() {
  Wartosc numer = pobierzNumerDowoduWewnetrznego();
  if (!numer.jestTablica()) return false;
  {
    TransakcjaDanych t;
    zapiszDowodWewnetrzny(numer);
    t.zatwierdz();
  }
  zaproponujWydrukDowodu(numer);
  return true;
}

// The entry printed in the after-deductions view, which is put back afterwards.
EdycjaWpisu& EdycjaWpisu::drukuj() {
  auto* odliczenia = pole(PoOdliczeniach);
  const bool bylo = wartosc(PoOdliczeniach).logicznaLub(false);
  auto przelacz = [&](bool tak) {
    odliczenia->UstawDana(Wartosc(tak));
    odliczenia->uruchomSlot("selected", Wartosc(tak));
  };
  if (!bylo) przelacz(true);
  Tablica pola;
  for (const auto& p : Pole_) pola.push_back(p ? Wartosc(ObiektPtr(p)) : Wartosc());
  Wartosc aPole(std::move(pola));
  zRekordem("Druk", [&] { DRUKUJDOKUMENTWEWNETRZNY(Wartosc(lRyczalt), aPole, Wartosc(ObiektPtr(PoleStawekVAT_)), Wartosc(ObiektPtr(PoleKolumn))); });
  if (wartosc(PoOdliczeniach).logicznaLub(false) != bylo) przelacz(bylo);
  return *this;
}
