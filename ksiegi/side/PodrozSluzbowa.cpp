/*
 * Gathers the data of one business trip so that it can be printed or read by name. It is filled in
 * one of two ways: wczytaj takes a stored trip from the current table row, and utworzZOkna takes
 * what an open edit window shows. Both leave the expense lines in aPozycje in the same layout, so
 * a reader need not know where the trip came from. cPosilki and cCzasPodrozy then put the loaded
 * meal counts and times into words, so they have to be called after filling. The registration at
 * the end offers the methods and fields by name.
 */
#include "PodrozSluzbowa.h"

#include "EdycjaPodrozySluzbowej.h"
#include "PolaPodrozy.h"
#include "PrzegladarkaPodrozySluzbowej.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::Tn;
using skroty::L;
long N(const Wartosc& w) { return w.calkowitaLub(0); }
using skroty::D;
}  // namespace

// The table name also decides where wczytaj looks for the expense lines: DELEGT for "DELEG",
// PODROZT for another name.
PodrozSluzbowa::PodrozSluzbowa(std::string plik) : cPlik(std::move(plik)) {}

// Reads the row the current work area stands on; the caller must have selected the table and found
// the trip. The header fields are read before the query for the lines, because after it FieldGet
// refers to the query's rows.
void PodrozSluzbowa::wczytaj() {
  nNumer = N(FieldGet("NUMER"));
  dDataRozliczenia = D(FieldGet("DATA_ROZ"));
  cOsoba = AllTrim(Tn(FieldGet("IMIE"))) + " " + AllTrim(Tn(FieldGet("NAZWISKO")));
  cKraj = Tn(FieldGet("KRAJ"));
  cWaluta = Tn(FieldGet("WALUTA"));
  nKurs = L(FieldGet("KURS"));
  cTabela = Tn(FieldGet("TABELA"));
  dTabela = D(FieldGet("TABELA_D"));
  nDietaNaDobe = L(FieldGet("DIETAD"));
  dDataRozpoczecia = D(FieldGet("DATA_OD"));
  cCzasRozpoczecia = Tn(FieldGet("CZAS_OD"));
  dDataZakonczenia = D(FieldGet("DATA_DO"));
  cCzasZakonczenia = Tn(FieldGet("CZAS_DO"));
  nSniadania = N(FieldGet("SNIADANIA"));
  nObiady = N(FieldGet("OBIADY"));
  nKolacje = N(FieldGet("KOLACJE"));
  nDieta = L(FieldGet("DIETA"));
  nRazem = L(FieldGet("RAZEM"));
  cUwagi = Tn(FieldGet("UWAGI"));
  cMiejscowoscDocelowa = Tn(FieldGet("MIEJSCOWOS"));
  cCelPodrozy = Tn(FieldGet("CEL"));
  cMiejsceWyjazdu = Tn(FieldGet("M_WYJAZDU"));
  cSrodekTransportu = Tn(FieldGet("SR_TRANS"));
  // Emptied first, so that loading again into the same object does not double the lines.
  aPozycje.clear();
  const bool deleg = cPlik == "DELEG";
  KontekstZbioru k;
  for (bool b = XQL(deleg ? "FROM DELEGT WHERE NUMER={1}" : "FROM PODROZT WHERE NUMER={1}", Wartosc(nNumer)); b; b = XQLNEXT()) {
    // This is the line's own rate and currency, which may differ from those of the trip's header.
    const Liczba kwota = L(FieldGet("WARTOSC_W")), kurs = L(FieldGet("KURS"));
    const std::string waluta = Tn(FieldGet("WALUTA"));
    // Layout of a line: name, amount in the currency, currency, rate, value in złoty. A trip that
    // is not from DELEG has a sixth value, the percentage added below.
    Tablica p{Wartosc(Tn(FieldGet("NAZWA"))), Wartosc(kwota), Wartosc(waluta), Wartosc(kurs), Wartosc(Kursy::przelicz(kwota, kurs, AllTrim(waluta)))};
    // The stored złoty value is not trusted: the printout works it out anew.
    if (!deleg) p.push_back(Wartosc(Liczba(100) - L(FieldGet("BEZKUP_P"))));
    aPozycje.push_back(Wartosc(std::move(p)));
  }
  XQLCLOSE();
  // Puts the caller's work area back after the query, so that it can go on with the trip's row.
  k.przywroc();
}

// Takes the values from the fields of the window, so unsaved changes are included. It reads the
// fields and the grid without writing to the window or to a table.
std::shared_ptr<PodrozSluzbowa> PodrozSluzbowa::utworzZOkna(const std::string& plik, const EdycjaPodrozySluzbowej& okno) {
  auto p = std::make_shared<PodrozSluzbowa>(plik);
  using E = EdycjaPodrozySluzbowej;
  auto pole = [&okno](int slot) { return okno.PoleJako<::Pole>(slot); };
  // A slot the window does not have gives an empty value, which the helpers turn into a zero, an
  // empty text or an empty date.
  auto dana = [&](int slot) { return pole(slot) ? pole(slot)->PobierzDana() : Wartosc(); };
  p->nNumer = N(dana(E::Numer));
  p->dDataRozliczenia = D(dana(E::DataRozliczenia));
  if (auto* o = okno.PoleJako<PoleOsobyPodrozy>(E::Osoba)) p->cOsoba = AllTrim(o->cImie() + " " + o->cNazwisko());
  p->cKraj = AllTrim(Tn(dana(E::Kraj)));
  const std::string waluta = AllTrim(Tn(dana(E::Waluta)));
  // A domestic currency is written as PLN at rate 1, and the rate table's name and date stay
  // empty, as no rate was looked up.
  if (Waluta::krajowa(waluta)) {
    p->cWaluta = "PLN";
    p->nKurs = Liczba(1);
  } else {
    p->cWaluta = waluta;
    p->nKurs = L(dana(E::Kurs));
    // The table and its date are known only to a rate field of this type; with another field the
    // rate is still taken but they stay empty.
    if (auto* k = okno.PoleJako<PoleKursu>(E::Kurs)) {
      p->cTabela = k->pobierzTabele();
      p->dTabela = k->pobierzDateTabeli();
    }
  }
  p->nDietaNaDobe = L(dana(E::DietaNaDobe));
  p->dDataRozpoczecia = D(dana(E::DataRozpoczecia));
  p->cCzasRozpoczecia = Tn(dana(E::GodzinaRozpoczecia));
  p->dDataZakonczenia = D(dana(E::DataZakonczenia));
  p->cCzasZakonczenia = Tn(dana(E::GodzinaZakonczenia));
  p->nSniadania = N(dana(E::Sniadania));
  p->nObiady = N(dana(E::Obiady));
  p->nKolacje = N(dana(E::Kolacje));
  p->nDieta = L(dana(E::KwotaDiety));
  p->nRazem = L(dana(E::Razem));
  p->cUwagi = Tn(dana(E::Uwagi));
  p->cMiejscowoscDocelowa = Tn(dana(E::MiejscowoscDocelowa));
  p->cCelPodrozy = Tn(dana(E::CelPodrozy));
  p->cMiejsceWyjazdu = Tn(dana(E::MiejsceWyjazdu));
  p->cSrodekTransportu = Tn(dana(E::SrodekTransportu));
  if (okno.oPrzegladarka) {
    const Tablica& wiersze = okno.oPrzegladarka->aArray.tablica();
    // The grid's last row is its empty placeholder.
    for (size_t i = 0; i + 1 < wiersze.size(); ++i) {
      // The grid's columns count from 1 here: name, amount, currency, rate and, where the grid has
      // it, a fifth one.
      const Wartosc& w = wiersze[i];
      std::string wal = AllTrim(Tn(w[3]));
      if (Waluta::krajowa(wal)) wal = "PLN";
      Liczba kurs = L(w[4]);
      // A rate left empty counts as 1, so that the conversion below is not given zero.
      if (kurs.zero()) kurs = Liczba(1);
      const Liczba kwota = L(w[2]);
      Tablica e{w[1], Wartosc(kwota), Wartosc(wal), Wartosc(kurs), Wartosc(Kursy::przelicz(kwota, kurs, wal))};
      // The optional fifth column lands in the sixth place of the line, where wczytaj puts its
      // percentage. It is passed on as the grid holds it, without the subtraction from 100.
      if (w.tablica().size() >= 5) e.push_back(w[5]);
      p->aPozycje.push_back(Wartosc(std::move(e)));
    }
  }
  return p;
}

// Chooses the Polish noun form for a count. The last digit 2 to 4 takes kilka unless the last two
// digits are 12 to 14: 3 and 22 give kilka, while 5, 12, 21 and 112 give wiele. Zero gives wiele
// as well, and negative counts are judged by their size, except that -1 does not take the
// singular.
std::string PodrozSluzbowa::liczebnik(long ile, const std::string& jeden, const std::string& kilka, const std::string& wiele) {
  if (ile == 1) return jeden;
  const long n = ile < 0 ? -ile : ile;
  const long j = n % 10, d = n % 100;
  if (j >= 2 && j <= 4 && !(d >= 12 && d <= 14)) return kilka;
  return wiele;
}

// Meals with a count of zero are left out, and the comma is set only between parts that are there:
// 2 breakfasts, no dinner and 1 supper give "2 śniadania, 1 kolacja". Without meals the text is
// empty.
std::string PodrozSluzbowa::cPosilki() const {
  std::string t;
  auto dodaj = [&t](long ile, const char* a, const char* b, const char* c) {
    if (ile == 0) return;
    if (!t.empty()) t += ", ";
    t += std::to_string(ile) + " " + liczebnik(ile, a, b, c);
  };
  dodaj(nSniadania, "śniadanie", "śniadania", "śniadań");
  dodaj(nObiady, "obiad", "obiady", "obiadów");
  dodaj(nKolacje, "kolacja", "kolacje", "kolacji");
  return t;
}

std::string PodrozSluzbowa::cCzasPodrozy() const {
  // The length runs from the start date and time to the end date and time, so a trip past midnight
  // is measured across both days.
  return ROZNICACZASUSLOWNIE(ROZNICACZASU(dDataRozpoczecia, cCzasRozpoczecia, dDataZakonczenia, cCzasZakonczenia));
}

namespace {
Rejestracja<PodrozSluzbowa> rPodroz("PodrozSluzbowa", "", "Ksiegi", [](Definicja<PodrozSluzbowa>& d) {
  using P = PodrozSluzbowa;
  // new(table): PODROZ when not given.
  d.konstruktor([](Argumenty a) { return std::make_shared<P>(arg(a, 0).jestTekst() ? AllTrim(arg(a, 0).tekst()) : std::string("PODROZ")); })
      .metoda("wczytaj", &P::wczytaj, odpowiadaSoba)
      .metoda("cPosilki", &P::cPosilki)
      .metoda("cCzasPodrozy", &P::cCzasPodrozy)
      // utworzZOkna(table, edit window): NIL without the window.
      .metodaKlasy("utworzZOkna", +[](std::optional<std::string> plik, EdycjaPodrozySluzbowej* okno) {
        // The table name is optional and falls back to PODROZ, the same default as in the
        // constructor above.
        return okno ? P::utworzZOkna(plik.value_or("PODROZ"), *okno) : nullptr;
      })
      .metodaKlasy("INITCLASS", odpowiadaSoba)
      .pole("cPlik", &P::cPlik)
      .pole("nNumer", &P::nNumer)
      .pole("dDataRozliczenia", &P::dDataRozliczenia)
      .pole("cOsoba", &P::cOsoba)
      .pole("cStanowisko", &P::cStanowisko)
      .pole("cKraj", &P::cKraj)
      .pole("cWaluta", &P::cWaluta)
      .pole("nKurs", &P::nKurs)
      .pole("cTabela", &P::cTabela)
      .pole("dTabela", &P::dTabela)
      .pole("nDietaNaDobe", &P::nDietaNaDobe)
      .pole("dDataRozpoczecia", &P::dDataRozpoczecia)
      .pole("cCzasRozpoczecia", &P::cCzasRozpoczecia)
      .pole("dDataZakonczenia", &P::dDataZakonczenia)
      .pole("cCzasZakonczenia", &P::cCzasZakonczenia)
      .pole("nSniadania", &P::nSniadania)
      .pole("nObiady", &P::nObiady)
      .pole("nKolacje", &P::nKolacje)
      .pole("nDieta", &P::nDieta)
      .pole("nRazem", &P::nRazem)
      .pole("cUwagi", &P::cUwagi)
      .pole("cMiejscowoscDocelowa", &P::cMiejscowoscDocelowa)
      .pole("cCelPodrozy", &P::cCelPodrozy)
      .pole("cMiejsceWyjazdu", &P::cMiejsceWyjazdu)
      .pole("cSrodekTransportu", &P::cSrodekTransportu)
      .pole("aPozycje", &P::aPozycje);
});
}  // namespace
