/*
 * Reads and writes the extra columns of partner cards (KLIENT) and account cards (KONTA) directly
 * in their tables. Reading runs a query in its own KontekstZbioru and leaves the struct's defaults
 * where no row matches. Writing goes through naKarcie, which opens, filters and locks, then a run
 * of FieldPut, then zakoncz, which releases the record and closes the table.
 */
#include "DodatkiKart.h"

#include <set>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/Katalog.h"
#include "platform/kartoteki/Kartoteki.h"

namespace {
// The constructor of the single static object adds the columns, so no function below has to
// request them.
struct Pola {
  Pola() {
    DolozPolaTabeli("KLIENT", {{"WALUTA", 'C', 3, 0}, {"TYP_TRANS", 'C', 3, 0}});
    DolozPolaTabeli("KONTA", {{"WEFO_TYP", 'C', 10, 0},
                              {"BEZKUP_P", 'N', 6, 2},
                              {"BEZODL_P", 'N', 6, 2},
                              {"MAXODL", 'N', 12, 2},
                              {"KUP", 'L', 1, 0},
                              {"TP", 'L', 1, 0},
                              {"OZN_SPEC", 'C', 120, 0},
                              {"ZDARZENIE", 'C', 120, 0}});
  }
} pola;

// These three readers test for the column first, so a table without it yields empty text, zero or
// false.
std::string tekst(std::string_view p) { return PoleIstnieje(p) ? AllTrim(FieldGet(p).tekstLub("")) : std::string(); }
Liczba liczba(std::string_view p) { return PoleIstnieje(p) ? FieldGet(p).liczbaLub(0) : Liczba(0); }
bool logiczna(std::string_view p) { return PoleIstnieje(p) && FieldGet(p).logicznaLub(false); }
int rokLub(int rok) { return rok > 0 ? rok : RokKsiegowy(); }

// Stands on the card found by the condition, locked; false when there is none or it is in use.
bool naKarcie(std::string_view tabela, std::string_view warunek, std::vector<Wartosc> w) {
  OTWORZZBIOR(tabela);
  UstawFiltrSQL(warunek, std::move(w));
  DbGoTop();
  // Eof is tested first, so a lock is tried only on a found record. On failure the table is closed
  // here, and the caller must not call zakoncz.
  if (Eof() || !RECLOCK()) {
    ZamknijZbior();
    return false;
  }
  // The table stays open and the record locked until the caller runs zakoncz.
  return true;
}
void zakoncz() {
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}
}  // namespace

DodatkiKontrahenta DodatkiKart::kontrahenta(std::string_view nazwaSkr) {
  DodatkiKontrahenta d;
  KontekstZbioru k;
  if (XQL("FROM KLIENT WHERE NAZWA_SKR={1}", {Wartosc(AllTrim(nazwaSkr))})) {
    d.waluta = Upper(tekst("WALUTA"));
    // Kept as text: 0 is the domestic type, so only a blank field means no default.
    std::string t = tekst("TYP_TRANS");
    // Text that does not parse ends as -1, the same as a blank field, while "0" gives 0.
    if (!t.empty()) d.typTransakcji = Wartosc(Liczba::parsuj(t).value_or(Liczba(-1))).calkowitaLub(-1);
  }
  XQLCLOSE();
  return d;
}

DodatkiKonta DodatkiKart::konta(std::string_view konto, int rok) {
  DodatkiKonta d;
  KontekstZbioru k;
  if (XQL("FROM KONTA WHERE ROK={1} AND KONTO={2}", {Wartosc(rokLub(rok)), Wartosc(AllTrim(konto))})) {
    d.wefoTyp = tekst("WEFO_TYP");
    d.zdarzenie = tekst("ZDARZENIE");
    d.bezKupP = liczba("BEZKUP_P");
    d.bezOdlP = liczba("BEZODL_P");
    d.maxOdl = liczba("MAXODL");
    d.kup = logiczna("KUP");
    d.tp = logiczna("TP");
    // Blank parts are dropped: "gtu_01, ,TP" gives GTU_01 and TP.
    for (auto& s : Podziel(tekst("OZN_SPEC"), ","))
      if (!AllTrim(s).empty()) d.oznaczeniaSpecjalne.push_back(Upper(AllTrim(s)));
  }
  XQLCLOSE();
  return d;
}

std::vector<std::string> DodatkiKart::opisyZdarzen() {
  // The set both sorts the texts and merges a description shared by several cards.
  std::set<std::string> s;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM KONTA WHERE ROK={1}", {Wartosc(RokKsiegowy())}); b; b = XQLNEXT())
      if (auto t = tekst("ZDARZENIE"); !t.empty()) s.insert(t);
    XQLCLOSE();
  }
  for (auto& k : KartotekaKlientow::wszyscy())
    if (auto t = AllTrim(k.zdarzenie); !t.empty()) s.insert(t);
  return {s.begin(), s.end()};
}

void DodatkiKart::zapiszKontrahenta(std::string_view nazwaSkr, const DodatkiKontrahenta& d) {
  KontekstZbioru k;
  // The throw comes before any FieldPut, so a refused card is left unchanged.
  if (!naKarcie("KLIENT", "NAZWA_SKR={1}", {Wartosc(AllTrim(nazwaSkr))}))
    throw BladWykonania("Nie można zapisać kontrahenta " + AllTrim(nazwaSkr) + " – nie ma go w kartotece lub jest używany.");
  FieldPut("WALUTA", Wartosc(Upper(d.waluta)));
  // A negative type is stored as blank, which kontrahenta reads back as -1.
  FieldPut("TYP_TRANS", Wartosc(d.typTransakcji < 0 ? std::string() : std::to_string(d.typTransakcji)));
  zakoncz();
}

void DodatkiKart::zapiszKonto(std::string_view konto, const DodatkiKonta& d, int rok) {
  KontekstZbioru k;
  if (!naKarcie("KONTA", "ROK={1} AND KONTO={2}", {Wartosc(rokLub(rok)), Wartosc(AllTrim(konto))}))
    throw BladWykonania("Nie można zapisać konta " + AllTrim(konto) + " – nie ma go w planie kont lub jest używane.");
  FieldPut("WEFO_TYP", Wartosc(d.wefoTyp));
  FieldPut("ZDARZENIE", Wartosc(d.zdarzenie));
  FieldPut("BEZKUP_P", Wartosc(d.bezKupP));
  FieldPut("BEZODL_P", Wartosc(d.bezOdlP));
  FieldPut("MAXODL", Wartosc(d.maxOdl));
  FieldPut("KUP", Wartosc(d.kup));
  FieldPut("TP", Wartosc(d.tp));
  std::string ozn;
  // The comma goes only between codes, giving "GTU_01,TP"; a code containing a comma would be read
  // back as two.
  for (auto& o : d.oznaczeniaSpecjalne) ozn += (ozn.empty() ? "" : ",") + o;
  FieldPut("OZN_SPEC", Wartosc(ozn));
  zakoncz();
}
