#include "Ksiega.h"

#include <iomanip>

#include "Ustawienia.h"
#include "ksiegi/lists/KolumnyPlanowKsiazki.h"
#include "ksiegi/lists/PlanKgw.h"
#include "ksiegi/lists/PlanKsiazki.h"
#include "ksiegi/registers/OknaSumKsiegi.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "ksiegi/registers/SumyKsiegi.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "Wypis.h"

namespace {

std::string kwota(const Wartosc& v) { return Wypis::kwota(v.liczbaLub(Liczba(0))); }
std::string kolumna(const std::string& t, size_t szer) {
  // Width in characters, not bytes: Polish letters take two bytes.
  size_t znaki = 0;
  for (unsigned char c : t) znaki += (c & 0xC0) != 0x80;
  return znaki >= szer ? t : std::string(szer - znaki, ' ') + t;
}
std::string lewa(const std::string& t, size_t szer) {
  size_t znaki = 0;
  std::string w;
  for (unsigned char c : t) {
    if ((c & 0xC0) != 0x80 && ++znaki > szer) break;
    w += static_cast<char>(c);
  }
  return znaki >= szer ? w : w + std::string(szer - znaki, ' ');
}
std::string jednaLinia(std::string t) {
  for (char& c : t)
    if (c == '\r') c = ' ';
  return t;
}

// A table of {caption, value} rows.
void opisowa(std::ostream& out, const char* tytul, const Wartosc& t) {
  out << tytul << "\n";
  for (const auto& r : t.tablica()) out << "  " << lewa(jednaLinia(r[1].tekstLub("")), 78) << kolumna(kwota(r[2]), 14) << "\n";
  out << "\n";
}
// The month tables: a heading per position after the month's name; an empty
// heading leaves its position out (the representation costs of the forms
// that have none).
void miesieczna(std::ostream& out, const char* tytul, const Wartosc& t, const std::vector<std::string>& naglowki) {
  out << tytul << "\n  " << lewa("Miesiąc", 12);
  for (const auto& n : naglowki)
    if (!n.empty()) out << kolumna(n, 14);
  out << "\n";
  for (const auto& r : t.tablica()) {
    out << "  " << lewa(r[1].tekstLub(""), 12);
    for (size_t p = 2; p <= r.tablica().size() && p - 2 < naglowki.size(); ++p)
      if (!naglowki[p - 2].empty()) out << kolumna(kwota(r[p]), 14);
    out << "\n";
  }
  out << "\n";
}

int sumy(const WywolanieHosta& w, const Wartosc& okres, std::ostream& out) {
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia o;
  Wartosc t = o.przygotuj(okres, Wartosc());
  if (t.tablica().size() != 7) return 1;
  const int rodzaj = *RodzajKsiegiSum(okres);
  std::vector<std::string> naglowki = {"Sprzedaż", "Poz.przych.", "Razem przych.", "Zakup", "Koszty ub.", rodzaj == 1 ? "Reprezent." : "",
                                       "Wynagrodz.", "Poz.wydatki", "Razem wyd.", "Inne"};
  if (rodzaj >= 3) naglowki.push_back("Koszty B+R");
  opisowa(out, "Suma miesiąca", t[1]);
  miesieczna(out, "Sumy bieżąco", t[2], naglowki);
  miesieczna(out, "Sumy narastająco", t[3], naglowki);
  if (rodzaj == 1) opisowa(out, "Koszty reprezentacji i reklamy", t[4]);
  miesieczna(out, "Dochód bieżąco", t[5], {"Przychód", "Koszty", "Dochód"});
  miesieczna(out, "Dochód narastająco", t[6], {"Przychód", "Koszty", "Dochód"});
  opisowa(out, "Dochód roczny", t[7]);
  if (DrukowacWydruki(w)) DRUKUJSUMY(okres, t, Wartosc());
  return 0;
}

int kompaktowe(const WywolanieHosta& w, const Wartosc& okres, std::ostream& out) {
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia o;
  auto m = o.przygotuj(okres, Wartosc());
  if (m.empty()) return 1;
  const auto& p = *m.front();
  out << lewa("Miesiąc", 14);
  std::vector<int> k;
  for (int c = 1; c <= 20; ++c)
    if (p.pokazKolumne(c)) {
      k.push_back(c);
      // The number the year's form gives the column.
      out << kolumna("kol. " + std::to_string(FunkcjeKsiegowe::numerKolumnyWzoru(c)), 14);
    }
  out << kolumna("Inwentaryz.", 14) << kolumna("Dochód", 14) << "\n";
  for (const auto& x : m)
    for (bool narastajaco : {false, true}) {
      out << lewa(narastajaco ? "- narastająco" : Host().zmienna("MiesiacE")[static_cast<size_t>(x->nMiesiac)].tekstLub(""), 14);
      for (int c : k) out << kolumna(kwota(Wartosc((narastajaco ? x->aKolumnyNarastajaco : x->aKolumny)[static_cast<size_t>(c - 1)])), 14);
      out << kolumna(!narastajaco && x->nInwentaryzacja ? kwota(Wartosc(*x->nInwentaryzacja)) : "", 14)
          << kolumna(kwota(Wartosc(narastajaco ? x->nDochodNarastajaco : x->nDochod)), 14) << "\n";
    }
  if (DrukowacWydruki(w)) {
    // Printed as the window prints it, both kinds of rows shown.
    auto okno = std::make_shared<PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktowe>();
    if (okno->init(okres, Wartosc(), false)) okno->drukuj();
    okno->destroy();
  }
  return 0;
}

}  // namespace

void WypiszListeKsiazki(std::ostream& out, const std::vector<KolumnaPlanuKsiazki>& kolumny, const std::optional<SumyKolumnKsiegi>& sumyKsiegi) {
  std::vector<std::vector<std::string>> naglowki;
  std::vector<size_t> szerokosci;
  size_t linii = 1;
  for (const auto& k : kolumny) {
    std::vector<std::string> l;
    // A column is as wide as the list's, or as its longest heading line.
    size_t szer = static_cast<size_t>(k.format == "Z" ? 14 : std::max(k.szerokosc, 4));
    for (size_t p = 0, n; p <= k.naglowek.size(); p = n + 1) {
      n = k.naglowek.find('\r', p);
      if (n == std::string::npos) n = k.naglowek.size();
      l.push_back(k.naglowek.substr(p, n - p));
      size_t znaki = 0;
      for (unsigned char c : l.back()) znaki += (c & 0xC0) != 0x80;
      szer = std::max(szer, znaki);
    }
    linii = std::max(linii, l.size());
    naglowki.push_back(std::move(l));
    szerokosci.push_back(szer);
  }
  auto szerokosc = [&](const KolumnaPlanuKsiazki& k) { return szerokosci[static_cast<size_t>(&k - kolumny.data())]; };
  auto komorka = [&](const KolumnaPlanuKsiazki& k, const std::string& t) {
    return k.format == "Z" || k.format == "N" ? kolumna(t, szerokosc(k)) : lewa(t, szerokosc(k));
  };
  for (size_t i = 0; i < linii; ++i) {
    std::string l;
    for (size_t c = 0; c < kolumny.size(); ++c) l += komorka(kolumny[c], i < naglowki[c].size() ? naglowki[c][i] : "") + " ";
    out << RTrim(l) << "\n";
  }
  std::vector<Liczba> razem(kolumny.size());
  long ile = 0;
  // The rows are the book's, whatever a column's reading selects.
  ZrodloPol& rekord = RekordObszaru(WybranyObszar());
  for (DbGoTop(); !Eof(); DbSkip(), ++ile) {
    std::string l;
    for (size_t c = 0; c < kolumny.size(); ++c) {
      const Wartosc v = kolumny[c].wartosc(rekord);
      std::string t;
      if (kolumny[c].format == "Z") {
        razem[c] += v.liczbaLub(Liczba(0));
        t = v.liczbaLub(Liczba(0)).zero() ? "" : kwota(v);
      } else if (v.jestData()) {
        t = Wypis::data(v.dataLub());
      } else if (v.jestLiczba()) {
        t = std::to_string(v.calkowitaLub(0));
      } else {
        t = v.tekstLub("");
      }
      l += komorka(kolumny[c], t) + " ";
    }
    out << RTrim(l) << "\n";
  }
  std::string l;
  bool sumy = false;
  for (size_t c = 0; c < kolumny.size(); ++c) {
    sumy = sumy || kolumny[c].sumowana;
    // A book column's total is the book's sum, not the cells added up.
    const Liczba suma = sumyKsiegi && kolumny[c].kolumnaKsiegi ? sumyKsiegi->kolumna(kolumny[c].kolumnaKsiegi) : razem[c];
    l += komorka(kolumny[c], kolumny[c].sumowana ? kwota(Wartosc(suma)) : "") + " ";
  }
  const std::string podpis = "Razem (" + std::to_string(ile) + ")";
  if (!sumy) {
    out << podpis << "\n";
    return;
  }
  // The caption takes the room of the columns before the first total.
  size_t znaki = 0;
  for (unsigned char c : podpis) znaki += (c & 0xC0) != 0x80;
  size_t wolne = 0;
  for (size_t c = 0; c < kolumny.size() && !kolumny[c].sumowana; ++c) wolne += szerokosc(kolumny[c]) + 1;
  out << RTrim(znaki < wolne ? podpis + l.substr(znaki) : podpis + " " + l.substr(wolne)) << "\n";
}

void DrukujListeKsiazki(const std::string& tytul, const std::vector<KolumnaPlanuKsiazki>& kolumny, const std::string& formularz) {
  std::vector<std::string> naglowki;
  std::string rodzaje;
  for (const auto& k : kolumny) {
    naglowki.push_back(k.naglowek);
    rodzaje += k.format == "Z" ? (k.sumowana ? 'Z' : 'z') : k.format == "N" ? 'N' : 'C';
  }
  Tablica wiersze;
  ZrodloPol& rekord = RekordObszaru(WybranyObszar());
  for (DbGoTop(); !Eof(); DbSkip()) {
    Tablica w;
    for (const auto& k : kolumny) w.push_back(k.wartosc(rekord));
    wiersze.emplace_back(std::move(w));
  }
  DrukujTabele(tytul, naglowki, rodzaje, wiersze, formularz);
}

int PolecenieKsiega(const WywolanieHosta& w, std::ostream& out) {
  const int rok = RokKsiegowy();
  if (w.ma("sumy") && w.ma("kompaktowe")) throw BladWykonania("Podaj --sumy albo --kompaktowe, nie obie opcje naraz.");
  if (w.ma("kgw") && (w.ma("sumy") || w.ma("kompaktowe")))
    throw BladWykonania("Zestawienie koła gospodyń wiejskich nie ma sum: pomiń --sumy i --kompaktowe.");
  const bool zakres = w.ma("od") || w.ma("do");
  if (zakres && !(w.ma("od") && w.ma("do"))) throw BladWykonania("Okres księgi podaje się obiema opcjami: --od DD.MM.RRRR --do DD.MM.RRRR.");
  Data od, doDnia;
  Wartosc okres;
  if (zakres) {
    od = DataOpcji(w, "od");
    doDnia = DataOpcji(w, "do");
    if (doDnia < od) throw BladWykonania("Data --do jest wcześniejsza niż --od.");
    if (od.rok() != rok || doDnia.rok() != rok)
      throw BladWykonania("Okres księgi musi leżeć w roku obrachunkowym " + std::to_string(rok) + ".");
    okres = Wartosc::tablica({Wartosc(od), Wartosc(doDnia)});
  } else {
    // The month the list opens on.
    const int m = w.ma("kgw") ? std::max(MiesiacKsiegowy(), 1) : std::max(MiesiacKsiegowy(), PlanKsiazki::pierwszyMiesiac());
    od = Data::pierwszyDzienMiesiaca(rok, m);
    doDnia = Data::ostatniDzienMiesiaca(rok, m);
    okres = Wartosc(m);
  }
  if (w.ma("sumy")) return sumy(w, okres, out);
  if (w.ma("kompaktowe")) return kompaktowe(w, okres, out);
  ParametryKsiegi p;
  p.od = od;
  p.doDnia = doDnia;
  p.cicho = true;
  KontekstZbioru kontekst;
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  const bool kgw = w.ma("kgw");
  const std::string naOkres = okres.jestLiczba() ? Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(okres.calkowitaLub(1))].tekstLub(""))
                                                : od.dtoc() + " - " + doDnia.dtoc();
  out << (kgw ? PlanKgw::kTytul : PlanKsiazki::kTytul) << " na "
      << (okres.jestLiczba() ? naOkres : Wypis::data(od) + " - " + Wypis::data(doDnia)) << "\n";
  const auto kolumny = kgw ? KolumnyPlanuKgw() : KolumnyPlanuKsiazki(PlanKsiazki::rodzajKsiegi());
  std::optional<SumyKolumnKsiegi> sumy;
  if (!kgw) sumy = SumyTabeliKsiegi(PlanKsiazki::rodzajKsiegi());
  WypiszListeKsiazki(out, kolumny, sumy);
  if (DrukowacWydruki(w)) {
    const Wartosc przed = kgw ? Wartosc() : PlanKsiazki::odPoczatkuRoku(od);
    WybierzObszar(obszar);
    if (kgw) DrukujListeKsiazki(std::string(PlanKgw::kTytul) + " na " + naOkres, kolumny, "DRUKUJKGW");
    else DRUKUJKPIR(Wartosc(okres.jestLiczba() ? naOkres + " " + std::to_string(rok) : naOkres), przed, SumyKsiegiPoKolumnach(*sumy));
  }
  ZamknijZbior(obszar);
  return 0;
}
