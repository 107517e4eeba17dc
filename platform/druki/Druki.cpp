#include "Druki.h"

#include <unordered_map>

#include "DrukListy.h"

#include "Formularze.h"
#include "Wydruk.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

namespace {
std::shared_ptr<SerwisDrukowania>& biezacy() {
  static std::shared_ptr<SerwisDrukowania> s = std::make_shared<RejestrDrukow>();
  return s;
}

// A field or panel object prints as its value; a window as its title when it has one.
Wartosc wartoscDoDruku(const Wartosc& w, int glebokosc = 0) {
  if (glebokosc > 8) return {};
  if (w.jestTablica()) {
    Tablica t;
    for (const auto& x : w.tablica()) t.push_back(wartoscDoDruku(x, glebokosc + 1));
    return Wartosc(std::move(t));
  }
  if (w.jestObiekt() && w.obiekt()) {
    auto& o = *w.obiekt();
    if (o.rozumie("PobierzDana")) return wartoscDoDruku(o.wyslij("PobierzDana"), glebokosc + 1);
    if (o.rozumie("getTitle")) return o.wyslij("getTitle");
    if (auto* okno = dynamic_cast<Okno*>(&o)) return Wartosc(okno->title());
    return Wartosc(o.nazwaKlasy());
  }
  if (w.jestBlok()) return {};
  return w;
}

// A field of the printed row's record. A printout reads the same dozen
// fields of every row: each name is looked up once for the table's
// structure, its position kept.
Wartosc polePrzezNazwe(ZrodloPol& rekord, const std::string& n) {
  struct Pozycje {
    ZrodloPol* zrodlo = nullptr;
    uint64_t wersja = 0;
    std::unordered_map<std::string, int> indeksy;
  };
  static thread_local Pozycje p;
  ZrodloPol* z = &rekord;
  Wartosc t;
  if (z != p.zrodlo || z->wersjaStruktury() != p.wersja) {
    p.zrodlo = z;
    p.wersja = z->wersjaStruktury();
    p.indeksy.clear();
  }
  auto it = p.indeksy.find(n);
  if (it == p.indeksy.end()) it = p.indeksy.emplace(n, z->indeksPola(n)).first;
  if (it->second < 0) return Wartosc();
  return z->wartoscPola(it->second, t);
}

// The selected area's first row, reached by stepping back from where the
// area stands. DbGoTop would read and sort the whole order again, a year's
// book's keys at once, on each of a printout's two walks.
void naPierwszy() {
  if (Eof()) DbSkip(-1);
  while (!Bof() && !Eof()) DbSkip(-1);
}

// How a form reads a field of its row's record.
using OdczytPola = std::function<Wartosc(ZrodloPol&, const std::string&)>;

// The job of a form: its data, and the rows of the area selected when it
// was asked, each read through `pola` from that area's record, whatever the
// form's own code selects meanwhile.
ZadanieDruku zadanie(const std::string& formularz, Argumenty dane, Druki::Wiersze zObszaru, OdczytPola pola = polePrzezNazwe) {
  ZadanieDruku z;
  z.formularz = formularz;
  for (const auto& w : dane) z.dane.push_back(wartoscDoDruku(w));
  if (zObszaru != Druki::Wiersze::Brak && WybranyObszar() != 0) {
    int n = WybranyObszar();
    bool wszystkie = zObszaru == Druki::Wiersze::Wszystkie;
    z.obszar = [n, wszystkie, pola](const std::function<void(const ZadanieDruku::Pola&)>& f) {
      KontekstZbioru k;
      ZrodloPol& rekord = RekordObszaru(n);
      const ZadanieDruku::Pola wiersz = [&rekord, &pola](const std::string& nazwa) { return pola(rekord, nazwa); };
      // The area stays selected for the callback (a recording service lists its fields).
      WybierzObszar(n);
      if (!wszystkie) {
        if (!rekord.eof()) f(wiersz);
        return;
      }
      naPierwszy();
      while (!rekord.eof()) {
        f(wiersz);
        // Only the step to the next row needs the area selected.
        WybierzObszar(n);
        DbSkip();
      }
    };
  }
  return z;
}

// A book row's printed columns are the entry's book values, which the
// accounting library works (WartosciKsiegoweWpisu): "KOLUMNA_n" answers the
// amount the row has in book column n, "KOLUMNY" the amounts of columns 7 to
// 17 in order, the entry read once for all of them,
// and "DATA_ZDARZENIA_GOSP" the date of the economic event.
Wartosc poleKsiegi(ZrodloPol& rekord, const std::string& n) {
  if (n == "KOLUMNY") {
    static const std::vector<int> kolumny = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    Tablica t;
    for (auto& l : BiezaceWartosciKsiegoweWpisu()->wartosci(rekord, kolumny)) t.emplace_back(std::move(l));
    return Wartosc(std::move(t));
  }
  if (n.rfind("KOLUMNA_", 0) == 0) return Wartosc(BiezaceWartosciKsiegoweWpisu()->wartosci(rekord, {std::stoi(n.substr(8))}).front());
  if (n == "DATA_ZDARZENIA_GOSP") {
    // The date of the economic event, else the document's.
    const Data d = polePrzezNazwe(rekord, "DATA_ZDAR").dataLub();
    return Wartosc(d.pusta() ? polePrzezNazwe(rekord, "DATA").dataLub() : d);
  }
  return polePrzezNazwe(rekord, n);
}
}  // namespace

void ZadanieDruku::dlaWierszy(const std::function<void(const Pola&)>& f) const {
  if (obszar) {
    obszar(f);
    return;
  }
  for (const auto& w : wiersze) {
    f([&w](const std::string& n) {
      auto it = w.find(n);
      return it == w.end() ? Wartosc() : it->second;
    });
  }
}

void RejestrDrukow::drukuj(const ZadanieDruku& z) {
  ZadanieDruku k = z;
  k.obszar = nullptr;
  if (z.obszar) {
    z.obszar([&k](const ZadanieDruku::Pola& p) {
      std::map<std::string, Wartosc> w;
      for (const auto& n : PolaObszaru()) w[n] = p(n);
      k.wiersze.push_back(std::move(w));
    });
  }
  zadania.push_back(std::move(k));
}

SerwisPdf::SerwisPdf(std::filesystem::path plik, std::function<void(const std::filesystem::path&, int)> poWydruku)
    : plik_(std::move(plik)), poWydruku_(std::move(poWydruku)) {}

std::filesystem::path SerwisPdf::nastepnyPlik() const {
  if (pliki.empty()) return plik_;
  auto p = plik_;
  p.replace_filename(plik_.stem().string() + "-" + std::to_string(pliki.size() + 1) + plik_.extension().string());
  return p;
}

void SerwisPdf::drukuj(const ZadanieDruku& z) {
  try {
    const Formularz* f = Formularze::znajdz(z.formularz);
    if (!f) {
      Niepowodzenie("Wydruk " + z.formularz + " nie jest dostępny w tym programie.");
      return;
    }
    auto plik = nastepnyPlik();
    // The renderer would write over the file it is given: never a company's
    // data, and another file there only when the user agrees.
    if (std::string odmowa = OdmowaZastapieniaPliku(plik, true); !odmowa.empty()) {
      Niepowodzenie(odmowa);
      return;
    }
    int stron = (*f)(z, plik);
    pliki.push_back(plik);
    if (poWydruku_) poWydruku_(plik, stron);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie(std::string("Nie udało się przygotować wydruku: ") + e.what() + "\nSprawdź, czy folder wydruku istnieje i można w nim zapisywać.");
  }
}

void Druki::ustawSerwis(std::shared_ptr<SerwisDrukowania> s) { biezacy() = s ? std::move(s) : std::make_shared<RejestrDrukow>(); }
std::shared_ptr<SerwisDrukowania> Druki::serwis() { return biezacy(); }

void Druki::drukuj(const std::string& formularz, Argumenty dane, Wiersze zObszaru) {
  auto serwis = biezacy();
  serwis->drukuj(zadanie(formularz, dane, zObszaru));
}

void DRUKUJDZIENNIK(const Wartosc& okno) { Druki::drukuj("DRUKUJDZIENNIK", {&okno, 1}, Druki::Wiersze::Wszystkie); }
void DRUKUJDOKUMENTYWGKONTKSIEGOWYCH(const Wartosc& okno) {
  Druki::drukuj("DRUKUJDOKUMENTYWGKONTKSIEGOWYCH", {&okno, 1}, Druki::Wiersze::Wszystkie);
}
void DrukujWprowadzanieDokumentow(const Wartosc& okno) {
  Druki::drukuj("DrukujWprowadzanieDokumentow", {&okno, 1}, Druki::Wiersze::Wszystkie);
}
void DrukujDziennikZestawienie(const Wartosc& okno, const Wartosc& p, const Wartosc& k, const Wartosc& pb, const Wartosc& d) {
  const Wartosc a[] = {okno, p, k, pb, d};
  Druki::drukuj("DrukujDziennikZestawienie", a, Druki::Wiersze::Brak);
}
void DrukujStrukture(const Wartosc& miesiac, const Wartosc& tabela, const Wartosc& wartosc) {
  const Wartosc a[] = {miesiac, tabela, wartosc};
  Druki::drukuj("DrukujStrukture", a, Druki::Wiersze::Brak);
}
void DRUKUJKPIR(const Wartosc& okno, const Wartosc& aOdPoczatkuRoku, const Wartosc& aRazem) {
  // The book's list gives its period and its stock-takings by name (nil where
  // none applies); the printout takes them from it, not from its title.
  Wartosc okres = okno, poczatkowa, koncowa;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("UstawionyFiltr")) {
    auto& o = *okno.obiekt();
    const Wartosc f = o.wyslij("UstawionyFiltr");
    if (f.jestLiczba())
      okres = Wartosc(Lower(Host().zmienna("MiesiacE")[static_cast<size_t>(f.calkowitaLub(1))].tekstLub("")) + " " +
                      std::to_string(RokKsiegowy()));
    else if (f.jestTablica() && f.tablica().size() >= 2)
      okres = Wartosc(f[1].dataLub().dtoc() + " - " + f[2].dataLub().dtoc());
    if (o.rozumie("PoleInwentaryzacji") && o.rozumie("Brak")) {
      const Wartosc pola = o.wyslij("PoleInwentaryzacji"), brak = o.wyslij("Brak");
      if (!brak[1].logicznaLub(true)) poczatkowa = pola[1];
      if (!brak[2].logicznaLub(true)) koncowa = pola[2];
    }
  }
  const Wartosc a[] = {okres, aOdPoczatkuRoku, poczatkowa, koncowa, aRazem};
  auto serwis = biezacy();
  serwis->drukuj(zadanie("DRUKUJKPIR", a, Druki::Wiersze::Wszystkie, poleKsiegi));
}
namespace {
// {title, headings, formats, summed flags, rows[, totals]}: the browser's
// shown columns as it shows them; where the list's register gives a
// column's total (Kolumna::suma), the footer's totals of the summed columns.
Wartosc listaPrzegladarki(const std::string& tytul, PrzegladarkaBazowa& p) {
  Tablica naglowki, formaty, sumy, wiersze, razem;
  std::vector<int> widoczne;
  bool zRejestru = false;
  for (size_t k = 0; k < p.kolumny().size(); ++k) {
    const auto& c = *p.kolumny()[k];
    if (c.ukryta) continue;
    widoczne.push_back(static_cast<int>(k + 1));
    naglowki.emplace_back(c.tytul);
    formaty.emplace_back(c.typ);
    sumy.emplace_back(c.kolumnaSumowana);
    zRejestru = zRejestru || (c.kolumnaSumowana && c.suma);
  }
  if (zRejestru)
    for (int k : widoczne)
      if (p.kolumny()[static_cast<size_t>(k - 1)]->kolumnaSumowana) razem.emplace_back(p.suma(k));
  p.kazdyWiersz([&](long n) {
    Tablica w;
    for (int k : widoczne) w.push_back(p.komorka(n, k));
    wiersze.emplace_back(std::move(w));
    return true;
  });
  Tablica t = {Wartosc(tytul), Wartosc(std::move(naglowki)), Wartosc(std::move(formaty)), Wartosc(std::move(sumy)), Wartosc(std::move(wiersze))};
  if (zRejestru) t.emplace_back(std::move(razem));
  return Wartosc(std::move(t));
}
Wartosc listaJakPokazana(const Wartosc& okno) {
  auto* plan = okno.jestObiekt() ? dynamic_cast<Plan*>(okno.obiekt().get()) : nullptr;
  if (!plan || !plan->Przegladarka_) return Wartosc();
  return listaPrzegladarki(plan->title(), *plan->Przegladarka_);
}
}  // namespace

void DrukujTabele(const std::string& tytul, const std::vector<std::string>& naglowki, const std::string& rodzaje, const Tablica& wiersze,
                  const std::string& formularz) {
  Tablica n, f, s;
  for (size_t i = 0; i < naglowki.size(); ++i) {
    const char r = i < rodzaje.size() ? rodzaje[i] : 'C';
    n.emplace_back(naglowki[i]);
    f.emplace_back(r == 'Z' || r == 'z' ? "Z" : r == 'N' ? "N" : "C");
    s.emplace_back(r == 'Z');
  }
  const Wartosc a[] = {Wartosc::tablica({Wartosc(tytul), Wartosc(std::move(n)), Wartosc(std::move(f)), Wartosc(std::move(s)), Wartosc(wiersze)})};
  Druki::drukuj(formularz, a, Druki::Wiersze::Brak);
}

void DrukujPrzegladarke(const std::string& tytul, PrzegladarkaBazowa& p) {
  const Wartosc a[] = {listaPrzegladarki(tytul, p)};
  Druki::drukuj("DrukujListe", a, Druki::Wiersze::Brak);
}

void DRUKUJKGW(const Wartosc& okno) {
  const Wartosc a[] = {listaJakPokazana(okno)};
  Druki::drukuj("DRUKUJKGW", a, Druki::Wiersze::Brak);
}
void DrukujListe(const Wartosc& okno) {
  const Wartosc a[] = {listaJakPokazana(okno)};
  Druki::drukuj("DrukujListe", a, Druki::Wiersze::Brak);
}
void DRUKUJEWIDENCJENAJMU(const Wartosc& okno) {
  const Wartosc a[] = {listaJakPokazana(okno)};
  Druki::drukuj("DRUKUJEWIDENCJENAJMU", a, Druki::Wiersze::Brak);
}
void DrukujKosztyPojazdow(const Wartosc& okno) {
  const Wartosc a[] = {listaJakPokazana(okno)};
  Druki::drukuj("DrukujKosztyPojazdow", a, Druki::Wiersze::Brak);
}
void DRUKUJSUMY(const Wartosc& xMiesiac, const Wartosc& aArray, const Wartosc& nNumerEwidencji) {
  const Wartosc a[] = {xMiesiac, aArray, nNumerEwidencji};
  Druki::drukuj("DRUKUJSUMY", a, Druki::Wiersze::Brak);
}
void DRUKUJSUMYKOMPAKTOWE(const Wartosc& aWiersze, const Wartosc& lPoszczegolnych, const Wartosc& lNarastajaco,
                          const Wartosc& nInwentaryzacjaPoczatkowa, const Wartosc& nNumerEwidencji, const Wartosc& lStopka) {
  const Wartosc a[] = {aWiersze, lPoszczegolnych, lNarastajaco, nInwentaryzacjaPoczatkowa, nNumerEwidencji, lStopka};
  Druki::drukuj("DRUKUJSUMYKOMPAKTOWE", a, Druki::Wiersze::Brak);
}
void DRUKUJRYCZALT(const Wartosc& okres, const Wartosc& okno, const Wartosc& aRazem) {
  const Wartosc a[] = {okres, okno, aRazem};
  Druki::drukuj("DRUKUJRYCZALT", a, Druki::Wiersze::Wszystkie);
}
void DrukujDochodRoczny(const Wartosc& nMiesiac, const Wartosc& aDochodRoczny) {
  const Wartosc a[] = {nMiesiac, aDochodRoczny};
  Druki::drukuj("DrukujDochodRoczny", a, Druki::Wiersze::Brak);
}
void DrukujSumyNajmu(const Wartosc& nMiesiac, const Wartosc& aMiesiecy, const Wartosc& aNarastajaco, const Wartosc& nNumerEwidencji) {
  const Wartosc a[] = {nMiesiac, aMiesiecy, aNarastajaco, nNumerEwidencji};
  Druki::drukuj("DrukujSumyNajmu", a, Druki::Wiersze::Brak);
}
void DRUKUJRYCZALTSUMY(const Wartosc& aNazwyOkresow, const Wartosc& okno, const Wartosc& wspolnik, const Wartosc& miesiac,
                       const Wartosc& numerEwidencji, const Wartosc& wszystkie) {
  // A job holds data, not the window: its tables are taken now, by name.
  Wartosc tabele = okno;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("tabelaPodatku")) {
    auto& o = *okno.obiekt();
    tabele = Wartosc::tablica({o.wyslij("tabelaPodatku"), o.wyslij("tabelaPrzychodow"), o.wyslij("tabelaOdliczen"), o.wyslij("aStawka")});
  }
  const Wartosc a[] = {aNazwyOkresow, tabele, wspolnik, miesiac, numerEwidencji, wszystkie};
  Druki::drukuj("DRUKUJRYCZALTSUMY", a, Druki::Wiersze::Brak);
}
void DRUKUJEWIDENCJEVAT(const Wartosc& okno, const Wartosc& cTyp, const Wartosc& miesiac, const Wartosc& kwartal, const Wartosc& sumy) {
  // A job holds data, not the window: its sums are taken now, by name.
  Wartosc s = sumy;
  if (s.nil() && okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("sumyStawekDoDruku")) s = okno.obiekt()->wyslij("sumyStawekDoDruku");
  const Wartosc a[] = {okno, cTyp, miesiac, kwartal, s};
  const size_t n = !s.nil() ? 5 : cTyp.nil() && miesiac.nil() && kwartal.nil() ? 1 : 4;
  Druki::drukuj("DRUKUJEWIDENCJEVAT", Argumenty(a, n), Druki::Wiersze::Wszystkie);
}
void DRUKUJEWIDENCJEVATOSS(const Wartosc& okno, const Wartosc& cTyp, const Wartosc& miesiac, const Wartosc& kwartal, const Wartosc& aRazem) {
  const Wartosc a[] = {okno, cTyp, miesiac, kwartal, Wartosc(), aRazem};
  Druki::drukuj("DRUKUJEWIDENCJEVATOSS", a, Druki::Wiersze::Wszystkie);
}
void DRUKUJEWIDENCJEVATIOSS(const Wartosc& okno, const Wartosc& cTyp, const Wartosc& miesiac, const Wartosc& kwartal, const Wartosc& aRazem) {
  const Wartosc a[] = {okno, cTyp, miesiac, kwartal, Wartosc(), aRazem};
  Druki::drukuj("DRUKUJEWIDENCJEVATIOSS", a, Druki::Wiersze::Wszystkie);
}
void DRUKUJEWIDENCJEUPROSZCZONA(const Wartosc& okno) {
  const Wartosc a[] = {okno};
  Druki::drukuj("DRUKUJEWIDENCJEUPROSZCZONA", a, Druki::Wiersze::Wszystkie);
}
void DrukujZestawienie(const Wartosc& aTabela, const Wartosc& aVat, const Wartosc& okno, const Wartosc& cTyp) {
  // The sums table's captions are the window's own (its rate columns depend on the date).
  Wartosc naglowki;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("naglowkiSum")) naglowki = okno.obiekt()->wyslij("naglowkiSum");
  const Wartosc a[] = {aTabela, aVat, okno, cTyp, naglowki};
  Druki::drukuj("DrukujZestawienie", a, Druki::Wiersze::Brak);
}
void DRUKUJDOKUMENTWEWNETRZNY(const Wartosc& lRyczalt, const Wartosc& aPole, const Wartosc& oVat, const Wartosc& oKolumny) {
  const Wartosc a[] = {lRyczalt, aPole, oVat, oKolumny};
  Druki::drukuj("DRUKUJDOKUMENTWEWNETRZNY", a, Druki::Wiersze::Biezacy);
}
void DRUKUJDOWODWEWNETRZNY(const Wartosc& okno) {
  // A job holds data, not the window.
  Wartosc naglowek, pozycje;
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie("naglowekWydruku")) {
    naglowek = okno.obiekt()->wyslij("naglowekWydruku");
    pozycje = okno.obiekt()->wyslij("pozycjeWydruku");
  }
  const Wartosc a[] = {naglowek, pozycje};
  Druki::drukuj("DRUKUJDOWODWEWNETRZNY", a, Druki::Wiersze::Brak);
}

namespace {
const char* kModul = "Druki";
RejestracjaFunkcji f1("DRUKUJDZIENNIK", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJDZIENNIK(arg(a, 0));
  return {};
});
RejestracjaFunkcji f2("DRUKUJDOKUMENTYWGKONTKSIEGOWYCH", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJDOKUMENTYWGKONTKSIEGOWYCH(arg(a, 0));
  return {};
});
RejestracjaFunkcji f3("DrukujWprowadzanieDokumentow", kModul, [](Argumenty a) -> Wartosc {
  DrukujWprowadzanieDokumentow(arg(a, 0));
  return {};
});
RejestracjaFunkcji f4("DrukujDziennikZestawienie", kModul, [](Argumenty a) -> Wartosc {
  DrukujDziennikZestawienie(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4));
  return {};
});
RejestracjaFunkcji f5("DrukujStrukture", kModul, [](Argumenty a) -> Wartosc {
  DrukujStrukture(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
});
RejestracjaFunkcji f7("DRUKUJKPIR", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJKPIR(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
});
RejestracjaFunkcji fKsiegalistyKgw("DRUKUJKGW", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJKGW(arg(a, 0));
  return {};
});
RejestracjaFunkcji fKsiegalistyLista("DrukujListe", kModul, [](Argumenty a) -> Wartosc {
  DrukujListe(arg(a, 0));
  return {};
});
RejestracjaFunkcji fKsiegalistyNajem("DRUKUJEWIDENCJENAJMU", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJEWIDENCJENAJMU(arg(a, 0));
  return {};
});
RejestracjaFunkcji fKosztyPojazdowKoszty("DrukujKosztyPojazdow", kModul, [](Argumenty a) -> Wartosc {
  DrukujKosztyPojazdow(arg(a, 0));
  return {};
});
RejestracjaFunkcji f8("DRUKUJSUMY", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJSUMY(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
});
RejestracjaFunkcji f9("DRUKUJSUMYKOMPAKTOWE", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJSUMYKOMPAKTOWE(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5));
  return {};
});
RejestracjaFunkcji f10("DRUKUJRYCZALT", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJRYCZALT(arg(a, 0), arg(a, 1), arg(a, 2));
  return {};
});
RejestracjaFunkcji f11("DrukujDochodRoczny", kModul, [](Argumenty a) -> Wartosc {
  DrukujDochodRoczny(arg(a, 0), arg(a, 1));
  return {};
});
RejestracjaFunkcji f12("DrukujSumyNajmu", kModul, [](Argumenty a) -> Wartosc {
  DrukujSumyNajmu(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
  return {};
});
RejestracjaFunkcji f13("DRUKUJRYCZALTSUMY", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJRYCZALTSUMY(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4), arg(a, 5));
  return {};
});
RejestracjaFunkcji fEwidencjaVatVat("DRUKUJEWIDENCJEVAT", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJEWIDENCJEVAT(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4));
  return {};
});
RejestracjaFunkcji fVatlistyOss("DRUKUJEWIDENCJEVATOSS", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJEWIDENCJEVATOSS(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4));
  return {};
});
RejestracjaFunkcji fVatlistyIoss("DRUKUJEWIDENCJEVATIOSS", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJEWIDENCJEVATIOSS(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3), arg(a, 4));
  return {};
});
RejestracjaFunkcji fVatlistyUproszczona("DRUKUJEWIDENCJEUPROSZCZONA", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJEWIDENCJEUPROSZCZONA(arg(a, 0));
  return {};
});
RejestracjaFunkcji fZestawienieVat("DrukujZestawienie", kModul, [](Argumenty a) -> Wartosc {
  DrukujZestawienie(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
  return {};
});
RejestracjaFunkcji f6("DRUKUJDOKUMENTWEWNETRZNY", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJDOKUMENTWEWNETRZNY(arg(a, 0), arg(a, 1), arg(a, 2), arg(a, 3));
  return {};
});
RejestracjaFunkcji fDowody("DRUKUJDOWODWEWNETRZNY", kModul, [](Argumenty a) -> Wartosc {
  DRUKUJDOWODWEWNETRZNY(arg(a, 0));
  return {};
});
}  // namespace
