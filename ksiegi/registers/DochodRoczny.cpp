#include "DochodRoczny.h"

#include "OknaSumKsiegi.h"
#include "SumyKsiegi.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// The host selects the company again for the year now set, when it can.
void wybierzTaFirme() {
  if (Rejestr::instancja().funkcja("WybierzTaFirme")) ObliczTekst("WybierzTaFirme(.T.)");
}

// Another accounting year for the time of one computation; the year, its
// folder and the company come back on every path, an error included.
class InnyRok {
 public:
  explicit InnyRok(int rok) : rok_(RokKsiegowy()), miesiac_(MiesiacKsiegowy()) {
    if (rok == rok_) return;
    Host().ustawOkres(rok, miesiac_);
    zmieniony_ = true;
    wybierzTaFirme();
  }
  ~InnyRok() {
    if (!zmieniony_) return;
    Host().ustawOkres(rok_, miesiac_);
    try {
      wybierzTaFirme();
    } catch (const std::exception& e) {
      Diagnostyka::raportujBlad(e);
    }
  }
  InnyRok(const InnyRok&) = delete;
  InnyRok& operator=(const InnyRok&) = delete;

 private:
  int rok_, miesiac_;
  bool zmieniony_ = false;
};

Wartosc wiersz(const char* opis, const Liczba& v) { return Wartosc::tablica({Wartosc(opis), Wartosc(v)}); }
}  // namespace

// ---------------------------------------------------------------- the computation

DochodRocznyObliczenia::DochodRocznyObliczenia(int rok) : nRok(rok > 0 ? rok : RokKsiegowy()) {}

std::array<Liczba, 2> DochodRocznyObliczenia::inwentaryzacja(const std::filesystem::path& katalogRoku, int miesiac) {
  std::vector<SpisZNatury> spisy;
  {
    KontekstZbioru kontekst;
    ZrodloPol& spis = RekordObszaru(OTWORZZBIOR((katalogRoku / "INWENT").string()));
    // Only the rows up to the month's end stock-taking count.
    for (DbGoTop(); !Eof() && spisy.size() <= static_cast<size_t>(std::max(miesiac, 0)); DbSkip())
      spisy.push_back({0, false, PoleWiersza::logiczna(spis, "PODLEGA"), PoleWiersza::kwota(spis, "WARTOSC")});
    ZamknijZbior();
  }
  return SpisyNaPoczatekIKoniec(spisy, miesiac);
}

Wartosc DochodRocznyObliczenia::przygotuj(const Wartosc& nMiesiac, const Wartosc& nNumerEwidencji) {
  KontekstZbioru kontekst;
  const int m = nMiesiac.nil() ? 12 : static_cast<int>(nMiesiac.calkowitaLub(0));
  std::vector<std::shared_ptr<PodatkowaKsiegaPrzychodowIRozchodowSumaKompaktowaMiesiaca>> sumy;
  std::array<Liczba, 2> spis;
  {
    InnyRok rok(nRok);
    PodatkowaKsiegaPrzychodowIRozchodowSumyKompaktoweObliczenia o;
    sumy = o.przygotuj(Wartosc(m), nNumerEwidencji);
    // Refused (the user told): no statement.
    if (sumy.size() != static_cast<size_t>(m)) return aDochodRoczny = Wartosc::nowaTablica();
    spis = inwentaryzacja(Host().katalogRoku(nRok), m);
  }
  const auto& s = *sumy.back();
  const auto kolumny = SumyKolumnKsiegi::zKolumn(s.aKolumnyNarastajaco);
  const auto roku = DochodRokuZKsiegi(s.nRodzajPKPiR, kolumny, spis[0], spis[1]);
  nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego = spis[0];
  nWartoscSpisuZNaturyNaKoniecRokuPodatkowego = spis[1];
  nPrzychod = s.nPrzychodNarastajaco;
  const Liczba wynagrodzeniaWNaturze(0);  // none kept apart by the book
  // Row 6 takes the total of expenses (column 15), as the book's sums do.
  nRazemKosztyUzyskaniaPrzychodu = roku.koszty;
  // The income is the book's sums' own: the kind with representation and
  // advertising costs subtracts them only up to the limit, and row 10 shows
  // the costs so subtracted.
  nDochodOsiagniety = roku.dochod;
  // The columns named as the year's form numbers them.
  const auto podpisy = PodpisyDochoduRocznego(s.nRodzajPKPiR);
  const Liczba wartosci[] = {nPrzychod, spis[0], kolumny.zakup, kolumny.kosztyUboczne, spis[1], kolumny.razemWydatki, wynagrodzeniaWNaturze,
                             nRazemKosztyUzyskaniaPrzychodu};
  Tablica t;
  for (size_t i = 0; i < podpisy.size(); ++i) t.push_back(wiersz(podpisy[i].c_str(), wartosci[i]));
  t.push_back(wiersz("3. PRZYCHÓD", nPrzychod));
  t.push_back(wiersz("    minus KOSZTY UZYSKANIA PRZYCHODÓW", roku.kosztyWLimicie));
  t.push_back(wiersz("   DOCHÓD", nDochodOsiagniety));
  aDochodRoczny = Wartosc(std::move(t));
  return aDochodRoczny;
}

// ---------------------------------------------------------------- the window

DochodRoczny::DochodRoczny() : OknoModalne(nullptr, {700, 360}, "Dochód roczny") {}

bool DochodRoczny::init(int miesiac, const Wartosc& nNumerEwidencji, bool pokaz) {
  nMiesiac = miesiac;
  DochodRocznyObliczenia o;
  aDochodRoczny = o.przygotuj(Wartosc(nMiesiac), nNumerEwidencji);
  if (aDochodRoczny.tablica().empty()) return false;
  create();
  const Rozmiar r = drawingAreaCurrentSize();
  oPrzegladarka = Nowy<Przegladarka>(drawingArea(), Punkt{10, 45}, Rozmiar{r.szer - 20, r.wys - 55});
  oPrzegladarka->aArray = aDochodRoczny;
  Przegladarka* p = oPrzegladarka.get();
  p->addColumn(UtworzBlok([p](Argumenty) { return p->wiersz()[1]; }), 75,
               "Wyliczenia dla " + MiesiacWPrzypadku(nMiesiac, Przypadek::Dopelniacz), "C");
  p->addColumn(UtworzBlok([p](Argumenty) { return p->wiersz()[2]; }), 15, "Kwota", "Z");
  p->create();
  p->setLeftFrozen(1);
  p->refreshAll();
  PrzyciskiOknaSum(*this, kPomocOk, kPomocDrukuj, [this] { drukuj(); });
  if (pokaz) show();
  return true;
}

void DochodRoczny::drukuj() { DrukujDochodRoczny(Wartosc(nMiesiac), aDochodRoczny); }

namespace {
Rejestracja<DochodRocznyObliczenia> gObliczenia("DochodRocznyObliczenia", "", "Ksiegi", [](Definicja<DochodRocznyObliczenia>& d) {
  using O = DochodRocznyObliczenia;
  d.konstruktor<int>()
      .metoda("przygotuj", &O::przygotuj)
      // Asked of an object as of the class.
      .metoda("inwentaryzacja", [](O&, Argumenty a) { return KlasaONazwie("DochodRocznyObliczenia").wyslij("inwentaryzacja", a); })
      .metodaKlasy("inwentaryzacja", &O::inwentaryzacja, domyslnie(Wartosc(), 12))
      .odczyt("nRok", &O::nRok)
      .odczyt("aDochodRoczny", &O::aDochodRoczny)
      .odczyt("nPrzychod", &O::nPrzychod)
      .odczyt("nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego", &O::nWartoscSpisuZNaturyNaPoczatekRokuPodatkowego)
      .odczyt("nWartoscSpisuZNaturyNaKoniecRokuPodatkowego", &O::nWartoscSpisuZNaturyNaKoniecRokuPodatkowego)
      .odczyt("nRazemKosztyUzyskaniaPrzychodu", &O::nRazemKosztyUzyskaniaPrzychodu)
      .odczyt("nDochodOsiagniety", &O::nDochodOsiagniety);
});

Rejestracja<DochodRoczny> gOkno("DochodRoczny", "OknoModalne", "Ksiegi", [](Definicja<DochodRoczny>& d) {
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<DochodRoczny>();
     // From the menu: the accounting month and the register the lists show.
     const int m = static_cast<int>(arg(a, 0).calkowitaLub(std::max(1, MiesiacKsiegowy())));
     Wartosc n = arg(a, 1);
     if (n.nil()) n = Wartosc(Ewidencje::EwidencjeAktywne() ? Ewidencje::pokazNumerEwidencji() : Ewidencje::Wszystkie);
     o->init(m, n, arg(a, 2).logicznaLub(true));
     return o;
   })
      .odczyt("aDochodRoczny", &DochodRoczny::aDochodRoczny)
      .metoda("drukuj", &DochodRoczny::drukuj, odpowiadaSoba);
});
}  // namespace
