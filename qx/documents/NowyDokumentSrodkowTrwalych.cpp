#include "NowyDokumentSrodkowTrwalych.h"

#include <algorithm>

#include "PoleNumeruDokumentuSrodkaTrwalego.h"
#include "platform/Funkcje.h"
#include "platform/druki/DaneDokumentuSrodka.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Zegar.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/card/PoleKst.h"
#include "qx/depreciation/PolaAmortyzacji.h"

namespace {
// Help topics.
constexpr int kPomocDrukowaniaZOknaDokumentu = 546;

// The fields a document row copies from its card, in this order.
const char* const kPolaKarty[] = {"NUMER_ZAK", "DATA_ZAK", "DATA_PRZ", "SPRZEDAZ", "WART_INWEN", "UMORZENIE",
                                  "NR_INWEN",  "GR_RODZ",  "NAZWA",    "WART_POCZ", "SP_NABYCIA", "WYKRESL"};
}  // namespace

NowyDokumentSrodkowTrwalych::NowyDokumentSrodkowTrwalych(std::string symbol, Rozmiar rozmiar)
    : OknoEdycji(nullptr, rozmiar), cSymbol(std::move(symbol)) {}

void NowyDokumentSrodkowTrwalych::initZArgumentow(Argumenty a, const std::string& tytul) {
  ZrodloWierszyPtr obszar;
  if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(arg(a, 1).calkowitaLub(0));
  const std::string t = arg(a, 0).tekstLub("");
  Init(t.empty() ? tytul : t, obszar, arg(a, 2).calkowitaLub(0));
}

bool NowyDokumentSrodkowTrwalych::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  if (!obszar) obszar = wlasnyObszar_ = ZrodloObszaru::otworz("SRODKI");
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void NowyDokumentSrodkowTrwalych::destroy() {
  OknoEdycji::destroy();
  if (wlasnyObszar_) wlasnyObszar_->zamknij();
  wlasnyObszar_.reset();
}

std::string NowyDokumentSrodkowTrwalych::numerInwentarzowy() const {
  auto* d = PoleJako<PoleDanychSrodkaTrwalego>(DaneSrodka);
  return d ? d->oNumerInwentarzowy->PobierzDana().tekstLub("") : std::string();
}

std::string NowyDokumentSrodkowTrwalych::komunikatZmianyNaInnymStanowisku(StanRekordu s) {
  const std::string nr = AllTrim(zapamietanePole("NR_INWEN").tekstLub(numerInwentarzowy()));
  const std::string karta = "Karta środka trwałego " + (nr.empty() ? std::string() : nr + " ");
  return karta + (s == StanRekordu::Usuniety ? "została usunięta na innym stanowisku, więc zmian z tego okna nie zapisano."
                                             : "została zmieniona na innym stanowisku, gdy była otwarta w tym oknie.");
}

Data NowyDokumentSrodkowTrwalych::domyslnaDataDokumentu() {
  Data d = Data::ostatniDzienMiesiaca(RokKsiegowy(), MiesiacKsiegowy());
  const Data dzis = Zegar::dzis();
  return dzis < d ? dzis : d;
}

void NowyDokumentSrodkowTrwalych::ustawDateDokumentu() {
  if (auto* p = PoleJako<::Pole>(DataDokumentu)) p->UstawDana(Wartosc(domyslnaDataDokumentu()));
}

void NowyDokumentSrodkowTrwalych::wypelnijWartosc() {
  auto* w = PoleJako<PoleWartosciSrodkaTrwalego>(WartoscSrodka);
  if (!w) return;
  w->wypelnij();
  w->oWartoscInwentarzowa->UstawDana(Wartosc(FunkcjeAmortyzacji::wartoscInwentarzowa(
      AllTrim(FieldGet("NR_INWEN").tekstLub("")), FieldGet("WART_POCZ").liczbaLub(Liczba(0)), FieldGet("UMORZENIE").liczbaLub(Liczba(0)))));
}

void NowyDokumentSrodkowTrwalych::polaDokumentu(int y, std::shared_ptr<PoleTekstowe>& symbol,
                                                std::shared_ptr<PoleNumeruDokumentuSrodkaTrwalego>& numer) {
  Kontrolka* d = drawingArea();
  Nowy<Napis>(d, Punkt{10, y}, "Dokument")->create();
  symbol = Nowy<PoleTekstowe>(d, Punkt{140, y}, Rozmiar{25, 20}, 2);
  symbol->etykieta = "Dokument";
  symbol->create();
  symbol->disable();
  symbol->UstawDana(Wartosc(cSymbol));
  symbol->wymagane();
  ustawPole(Dokument, symbol);
  numer = Nowy<PoleNumeruDokumentuSrodkaTrwalego>(d, Punkt{175, y}, cSymbol);
  numer->create(Wartosc(kPomocNumeruDokumentu));
  ustawPole(NumerDokumentu, numer);
}

void NowyDokumentSrodkowTrwalych::dodajPrzyciskDrukowania() {
  auto p = Nowy<PrzyciskZIkona>(drawingArea(), Punkt{}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  p->helpLink = Wartosc(kPomocDrukowaniaZOknaDokumentu);
  p->ustawSlot("activate", UtworzBlok([this](Argumenty) {
                 WykonajZdarzenie("Dokument " + cSymbol + ": Drukuj", [this] { drukuj(); });
                 return Wartosc();
               }));
  p->create();
  Przyciski.push_back(p);
  organizujPrzyciski();
}

int NowyDokumentSrodkowTrwalych::iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku() const {
  auto* p = PoleJako<::Pole>(DataPrzyjeciaDoUzytkowania);
  Data d = p ? p->PobierzDana().dataLub() : Data();
  return 13 - (d.pusta() ? 0 : d.miesiac());
}

Tablica NowyDokumentSrodkowTrwalych::pobierzDaneDoDokumentu() {
  Tablica t;
  for (const char* n : kPolaKarty) t.push_back(FieldGet(n));
  return t;
}

void NowyDokumentSrodkowTrwalych::wstawDaneDoDokumentu(const Tablica& dane) {
  for (size_t i = 0; i < std::size(kPolaKarty) && i < dane.size(); ++i) FieldPut(kPolaKarty[i], dane[i]);
}

Liczba NowyDokumentSrodkowTrwalych::miesiecznyOdpis() const {
  auto* w = PoleJako<PoleWartosciSrodkaTrwalego>(WartoscSrodka);
  Liczba odpis = w ? w->oMiesiecznyOdpis->PobierzDana().liczbaLub(Liczba(0)) : Liczba(0);
  auto* s = PoleJako<PoleSamochoduOsobowego20kEur>(SamochodOsobowy);
  if (s && s->czy()) return std::min(s->miesiecznyOdpisMax(), odpis);
  return odpis;
}

Liczba NowyDokumentSrodkowTrwalych::wartoscAmortyzacjiLikwidacji() {
  if (cSymbol != "LT") return Liczba(0);
  KontekstZbioru k;
  auto* p = PoleJako<::Pole>(DataLikwidacjiLubZbycia);
  const Data d = p ? p->PobierzDana().dataLub() : Data();
  if (d.pusta()) return Liczba(0);
  if (WorkSpace) WorkSpace->wybierz();
  // The liquidation's own year: one dated in another year never takes this
  // year's write-offs. The month's write-off is the one the run will book
  // for the liquidated card, so the document's value is what remains after it.
  return FunkcjeAmortyzacji::odpisLikwidacji(d);
}

Tablica NowyDokumentSrodkowTrwalych::daneWydruku() {
  using D = DaneDokumentuSrodka;
  Tablica a(D::Ile);
  if (WorkSpace) WorkSpace->wybierz();
  // Each entry starts from the window's slot of its number; the groups' parts follow.
  for (int i = 1; i <= static_cast<int>(D::Ile); ++i)
    if (auto* p = PoleJako<::Pole>(i)) a[static_cast<size_t>(i - 1)] = p->PobierzDana();
  auto wpisz = [&a](D::Pozycja p, const Wartosc& w) { D::w(a, p) = w; };
  if (auto* n = PoleJako<PoleNumeruDokumentuSrodkaTrwalego>(NumerDokumentu)) wpisz(D::Numer, Wartosc(n->pobierzDana()));
  if (auto* w = PoleJako<PoleWartosciSrodkaTrwalego>(WartoscSrodka)) {
    wpisz(D::WartoscPoczatkowa, w->oWartoscPoczatkowa->PobierzDana());
    wpisz(D::Umorzenie, w->oWartoscDotychczasowegoUmozenia->PobierzDana());
    wpisz(D::WartoscInwentarzowa, w->oWartoscInwentarzowa->PobierzDana());
    wpisz(D::Metoda, w->oMetodaAmortyzacji->PobierzDana());
    wpisz(D::Stawka, w->oStawkaAmortyzacji->PobierzDana());
    wpisz(D::Wspolczynnik, w->oWspolczynnik->PobierzDana());
  }
  if (auto* d = PoleJako<PoleDanychSrodkaTrwalego>(DaneSrodka)) {
    wpisz(D::NumerInwentarzowy, d->oNumerInwentarzowy->PobierzDana());
    wpisz(D::Kst, d->oKst->PobierzDana());
    wpisz(D::Nazwa, d->oNazwa->PobierzDana());
    wpisz(D::Charakterystyka, d->oCharakterystyka->PobierzDana());
    wpisz(D::Dostawca, d->oDostawca->PobierzDana());
    wpisz(D::Miejsce, d->oMiejsce->PobierzDana());
    wpisz(D::Uwagi, d->oUwagi->PobierzDana());
  }
  wpisz(D::SposobNabycia, Wartosc(" "));
  if (auto* j = PoleJako<PoleWDniuPrzekazania>(WDniuPrzekazania)) {
    if (j->oPiecdziesiatTysiecy) {
      wpisz(D::Odpis50TysEuro, j->oPiecdziesiatTysiecy->PobierzDana());
      wpisz(D::Odpis50TysEuroWartosc, j->oPiecdziesiatTysiecyWartosc->PobierzDana());
    }
    if (j->oStoTysiecy) {
      wpisz(D::Odpis100TysZl, j->oStoTysiecy->PobierzDana());
      wpisz(D::Odpis100TysZlWartosc, j->oStoTysiecyWartosc->PobierzDana());
    }
  }
  wpisz(D::TypWefo, Wartosc(""));
  wpisz(D::NumerWefo, Wartosc(""));
  if (cSymbol == "LT") {
    // The month's write-off the run books for the liquidated card.
    const Liczba l = wartoscAmortyzacjiLikwidacji();
    wpisz(D::WartoscInwentarzowa, Wartosc(D::w(a, D::WartoscInwentarzowa).liczbaLub(Liczba(0)) - l));
    wpisz(D::Umorzenie, Wartosc(D::w(a, D::Umorzenie).liczbaLub(Liczba(0)) + l));
  }
  return a;
}

void NowyDokumentSrodkowTrwalych::drukuj() {
  static const char* const kSymbole[] = {"BO", "OT", "MT", "PT", "LT", "PK"};
  if (std::find(std::begin(kSymbole), std::end(kSymbole), cSymbol) == std::end(kSymbole)) return;
  Tablica a = daneWydruku();
  const std::string funkcja = "Drukuj" + cSymbol;
  if (!Rejestr::instancja().funkcja(funkcja)) {
    Niepowodzenie("Wydruk dokumentu " + cSymbol + " nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc arg[] = {Wartosc(std::move(a))};
  WywolajFunkcje(funkcja, arg);
}

bool NowyDokumentSrodkowTrwalych::zRekordem(const std::function<void()>& f) {
  KontekstZbioru k;
  const bool jest = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(numerInwentarzowy()));
  const int kursor = WybranyObszar();
  const int kopia = OTWORZZBIOR("SRODKIT");
  if (jest) COPYRECORD(kursor, kopia);
  else RECAPPEND(Wartosc(true));
  WybierzObszar(kopia);
  DbGoBottom();
  // The copy is written as a card is, but never renames the asset's rows.
  ZapiszRekord(false);
  f();
  ZamknijZbior(kopia);
  XQLCLOSE();
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
// What every asset document answers; each kind registers its own window on it.
Rejestracja<NowyDokumentSrodkowTrwalych> rDokument("NowyDokumentSrodkowTrwalych", "OknoEdycji", "Qx",
                                                   [](Definicja<NowyDokumentSrodkowTrwalych>& d) {
  using N = NowyDokumentSrodkowTrwalych;
  d.metoda("cSymbol", &N::symbol)
      .metoda("numerInwentarzowy", &N::numerInwentarzowy)
      .metoda("wartoscAmortyzacjiLikwidacji", &N::wartoscAmortyzacjiLikwidacji)
      .metoda("drukuj", &N::drukuj);
});
}  // namespace
