#include "Ksiega.h"

#include <iomanip>

#include "Ustawienia.h"
#include "ksiegi/registers/PodatkowaKsiega.h"
#include "ksiegi/registers/SumyKsiegi.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

namespace {
namespace K = KolumnaKsiazki;

std::string kwota(const Wartosc& v) { return v.liczbaLub(Liczba(0)).format(2, true); }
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
void miesieczna(std::ostream& out, const char* tytul, const Wartosc& t, const std::vector<std::string>& naglowki) {
  out << tytul << "\n  " << lewa("Miesiąc", 12);
  for (const auto& n : naglowki) out << kolumna(n, 14);
  out << "\n";
  for (const auto& r : t.tablica()) {
    out << "  " << lewa(r[1].tekstLub(""), 12);
    for (size_t p = 2; p <= r.tablica().size() && p - 2 < naglowki.size(); ++p) out << kolumna(kwota(r[p]), 14);
    out << "\n";
  }
  out << "\n";
}

int sumy(const WywolanieHosta&, const Wartosc& okres, std::ostream& out) {
  PodatkowaKsiegaPrzychodowIRozchodowSumyObliczenia o;
  Wartosc t = o.przygotuj(okres, Wartosc());
  if (t.tablica().size() != 7) return 1;
  const int rodzaj = *RodzajKsiegiSum(okres);
  std::vector<std::string> naglowki = {"Sprzedaż", "Poz.przych.", "Razem przych.", "Zakup", "Koszty ub.", "Reprezent.", "Wynagrodz.",
                                       "Poz.wydatki", "Razem wyd.", "Inne"};
  if (rodzaj >= 3) naglowki.push_back("Koszty B+R");
  opisowa(out, "Suma miesiąca", t[1]);
  miesieczna(out, "Sumy bieżąco", t[2], naglowki);
  miesieczna(out, "Sumy narastająco", t[3], naglowki);
  if (rodzaj == 1) opisowa(out, "Koszty reprezentacji i reklamy", t[4]);
  miesieczna(out, "Dochód bieżąco", t[5], {"Przychód", "Koszty", "Dochód"});
  miesieczna(out, "Dochód narastająco", t[6], {"Przychód", "Koszty", "Dochód"});
  opisowa(out, "Dochód roczny", t[7]);
  return 0;
}

int kompaktowe(const Wartosc& okres, std::ostream& out) {
  PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia o;
  auto m = o.przygotuj(okres, Wartosc());
  if (m.empty()) return 1;
  const auto& p = *m.front();
  out << lewa("Miesiąc", 14);
  std::vector<int> k;
  for (int c = 1; c <= 20; ++c)
    if (p.pokazKolumne(c)) {
      k.push_back(c);
      out << kolumna("kol. " + std::to_string(c), 14);
    }
  out << kolumna("Inwentaryz.", 14) << kolumna("Dochód", 14) << "\n";
  for (const auto& x : m)
    for (bool narastajaco : {false, true}) {
      out << lewa(narastajaco ? "- narastająco" : Host().zmienna("MiesiacE")[static_cast<size_t>(x->nMiesiac)].tekstLub(""), 14);
      for (int c : k) out << kolumna(kwota(Wartosc((narastajaco ? x->aKolumnyNarastajaco : x->aKolumny)[static_cast<size_t>(c - 1)])), 14);
      out << kolumna(!narastajaco && x->nInwentaryzacja ? kwota(Wartosc(*x->nInwentaryzacja)) : "", 14)
          << kolumna(kwota(Wartosc(narastajaco ? x->nDochodNarastajaco : x->nDochod)), 14) << "\n";
    }
  return 0;
}

// The rows of the book as the list shows them: the book's logical columns.
int wiersze(const Data& od, const Data& doDnia, std::ostream& out) {
  ParametryKsiegi p;
  p.od = od;
  p.doDnia = doDnia;
  p.cicho = true;
  KontekstZbioru kontekst;
  const int obszar = PodatkowaKsiegaPrzychodowIRozchodow::otworz(p);
  const int kolumny[] = {K::Sprzedaz, K::PozostalePrzychody, K::Zakup, K::KosztyUboczne, K::Wynagrodzenia, K::PozostaleWydatki, K::BadawczoRozwojowe};
  out << kolumna("Lp.", 5) << "  " << lewa("Data", 10) << "  " << lewa("Nr dowodu", 16) << lewa("Kontrahent", 16) << lewa("Opis", 24);
  for (int k : kolumny) out << kolumna("kol. " + std::to_string(k), 13);
  out << "\n";
  std::vector<Liczba> razem(std::size(kolumny));
  long ile = 0;
  for (DbGoTop(); !Eof(); DbSkip(), ++ile) {
    out << kolumna(std::to_string(FieldGet("NR").calkowitaLub(0)), 5) << "  " << lewa(FunkcjeKsiegowe::dataKsiegowania().dtoc(), 10) << "  "
        << lewa(AllTrim(FieldGet("NUMER_DOK").tekstLub("")), 15) << " " << lewa(AllTrim(FieldGet("NAZWA_SKR").tekstLub("")), 15) << " "
        << lewa(AllTrim(FieldGet("OPIS").tekstLub("")), 23) << " ";
    for (size_t i = 0; i < std::size(kolumny); ++i) {
      Liczba v = FunkcjeKsiegowe::WartoscKsiegowa(kolumny[i]);
      razem[i] += v;
      out << kolumna(v.zero() ? "" : v.format(2, true), 13);
    }
    out << "\n";
  }
  ZamknijZbior(obszar);
  out << lewa("Razem (" + std::to_string(ile) + ")", 74);
  for (const auto& v : razem) out << kolumna(v.format(2, true), 13);
  out << "\n";
  return 0;
}
}  // namespace

int PolecenieKsiega(const WywolanieHosta& w, std::ostream& out) {
  auto f = OtworzFirmeHosta(w);
  const int rok = RokKsiegowy();
  if (w.ma("sumy") && w.ma("kompaktowe")) throw BladWykonania("Podaj --sumy albo --kompaktowe, nie obie opcje naraz.");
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
    const int m = MiesiacKsiegowy();
    od = Data::pierwszyDzienMiesiaca(rok, m);
    doDnia = Data::ostatniDzienMiesiaca(rok, m);
    okres = Wartosc(m);
  }
  if (w.ma("sumy")) return sumy(w, okres, out);
  if (w.ma("kompaktowe")) return kompaktowe(okres, out);
  return wiersze(od, doDnia, out);
}
