#include "RozliczKosztyPojazdow.h"

#include <algorithm>

#include "EwidencjaKosztowPojazdow.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ksiegi/Skroty.h"

namespace {
using namespace PolaTabel;

// One row per month posted through the settlement, with the document that
// posted it: the settlement marks nothing in the ledger's own rows.
RejestracjaTabeli tRozliczenia({"ROZLPOJ", ZakresTabeli::Rok,
                                zKluczem({C("NUMER_REJ", 15), N("MIESIAC", 2), C("UID", 36), C("NUMER_DOK", 45), D("DATA"), Kwota("KWOTA")}),
                                {{1, {"NUMER_REJ", "MIESIAC"}}}});

using skroty::T;
using skroty::L;

std::string nazwaMiesiaca(const char* tablica, int m) {
  return Host().zmienna(tablica)[static_cast<size_t>(std::clamp(m, 1, 12))].tekstLub("");
}

// "@NZ 9,999,999.99": blank for zero.
Wartosc pokazKwote(const Liczba& x) {
  if (Zaokraglij(x, 2).zero()) return Wartosc(std::string());
  return Wartosc(ZapisKwot::kwotaCzytelna(x));
}

std::string procent(const Liczba& udzial) { return Zaokraglij(udzial * Liczba(100), 0).format(0); }

}  // namespace

// ---------------------------------------------------------------- postings remembered

std::optional<KsiegowanieKosztowPojazdu> KsiegowanieKosztowPojazdu::znajdz(const std::string& numerRej, int miesiac) {
  std::vector<KsiegowanieKosztowPojazdu> v;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM ROZLPOJ WHERE NUMER_REJ={1} AND MIESIAC={2}", {Wartosc(AllTrim(numerRej)), Wartosc(miesiac)}); b; b = XQLNEXT())
      v.push_back({T(FieldGet("UID")), T(FieldGet("NUMER_DOK")), FieldGet("DATA").dataLub(), L(FieldGet("KWOTA"))});
    XQLCLOSE();
  }
  // A document deleted since no longer posts the month.
  for (const auto& k : v)
    if (FunkcjeKsiegowe::istniejeUID(k.uid)) return k;
  return std::nullopt;
}

void KsiegowanieKosztowPojazdu::zapamietaj(const std::string& numerRej, int miesiac, const KsiegowanieKosztowPojazdu& p) {
  KontekstZbioru k;
  OTWORZZBIOR("ROZLPOJ");
  if (!RECAPPEND()) {
    ZamknijZbior();
    throw BladWykonania("Dokument zapisano, ale nie zapamiętano, że koszty pojazdu " + AllTrim(numerRej) +
                        " za ten miesiąc są zaksięgowane – tabela jest używana na innym stanowisku. Nie księguj tego miesiąca ponownie.");
  }
  FieldPut("NUMER_REJ", Wartosc(AllTrim(numerRej)));
  FieldPut("MIESIAC", Wartosc(miesiac));
  FieldPut("UID", Wartosc(p.uid));
  FieldPut("NUMER_DOK", Wartosc(p.numerDokumentu));
  FieldPut("DATA", Wartosc(p.data));
  FieldPut("KWOTA", Wartosc(p.kwota));
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
}

// ---------------------------------------------------------------- the window

RozliczKosztyPojazdow::RozliczKosztyPojazdow() : OknoModalne(nullptr, {690, 400}) {}

bool RozliczKosztyPojazdow::przed2019() { return RokKsiegowy() < 2019; }

void RozliczKosztyPojazdow::init(const std::string& rej, const std::string& nrEw, bool pokaz) {
  cNumerRejestracyjny = AllTrim(rej);
  cNumerEwidencji = AllTrim(nrEw);
  setTitle("Rozliczenie " + cNumerRejestracyjny + " [" + nazwaMiesiaca("MiesiacE", MiesiacKsiegowy()) + "]");
  create();
  Kontrolka* a = drawingArea();
  oWszystkieMiesiace = Nowy<PoleZaznaczenia>(a, Punkt{10, 375}, "Wszystkie miesiące");
  oWszystkieMiesiace->etykieta = "Wszystkie miesiące";
  oWszystkieMiesiace->create();
  Nowy<Napis>(a, Punkt{300, 375}, "Koszty uzyskania przychodu", Rozmiar{190, 20})->create();
  oKUP = Nowy<PoleZwijane>(a, Punkt{500, 195}, Rozmiar{180, 200});
  oKUP->etykieta = "Koszty uzyskania przychodu";
  if (!przed2019()) {
    oKUP->addItem("20%", Wartosc(Liczba::z("0.2")));
    oKUP->addItem("75%", Wartosc(Liczba::z("0.75")));
  }
  oKUP->addItem("100%", Wartosc(Liczba(1)));
  oKUP->create();
  oKUP->wybierz(oKUP->ileElementow());
  // The card's share not deductible picks the share offered (25 % gives 75 %); one the list lacks leaves 100 %.
  if (auto p = Pojazdy::znajdz(cNumerRejestracyjny)) {
    const Liczba u = Zaokraglij((Liczba(100) - p->bezKupP) / Liczba(100), 2);
    for (int i = 1; i <= oKUP->ileElementow(); ++i)
      if (oKUP->elementy()[static_cast<size_t>(i - 1)].wartosc.liczbaLub(Liczba(-1)) == u) oKUP->wybierz(i);
  }
  oWszystkieMiesiace->ustawSlot("selected", zdarzenie("Wszystkie miesiące", [this] { odswiez(); }));
  oKUP->ustawSlot("itemSelected", zdarzenie("Koszty uzyskania przychodu", [this] { odswiez(); }));

  oPrzegladarka = Nowy<Przegladarka>(a, Punkt{10, 45}, Rozmiar{670, 320});
  Przegladarka* p = oPrzegladarka.get();
  p->addColumn(UtworzBlok([p](Argumenty) { return p->wiersz()[1]; }), 11, "Miesiąc");
  const std::vector<std::string> naglowki = naglowkiKolumn();
  for (size_t i = 0; i < naglowki.size(); ++i)
    p->addColumn(UtworzBlok([p, i](Argumenty) { return p->wiersz()[i + 2]; }), 16, naglowki[i], "N");
  odswiez();
  p->create();
  p->setLeftFrozen(1);

  const int x = (drawingAreaCurrentSize().szer - 320) / 2;
  auto ok = Nowy<PrzyciskZIkona>(a, Punkt{x, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSkrotKlawiszowy(27);
  ok->helpLink = kPomocOk;
  ok->ustawSlot("activate", zdarzenie("OK", [this] { destroy(); }));
  ok->create();
  oDrukuj = Nowy<PrzyciskZIkona>(a, Punkt{x + 110, 10}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  oDrukuj->ustawSkrotKlawiszowy(klawisz::F(5));
  oDrukuj->helpLink = kPomocDrukuj;
  oDrukuj->ustawSlot("activate", zdarzenie("Drukuj", [this] { drukuj(); }));
  oDrukuj->create();
  // The printout is the mileage allowance's: from 2019 there is none.
  if (!przed2019()) oDrukuj->disable();
  oKsieguj = Nowy<PrzyciskZIkona>(a, Punkt{x + 220, 10}, Rozmiar{100, 25}, "Księguj", Wartosc(ikony::Ksieguj));
  oKsieguj->ustawSkrotKlawiszowy(klawisz::F(6));
  oKsieguj->helpLink = kPomocKsieguj;
  oKsieguj->ustawSlot("activate", zdarzenie("Księguj", [this] {
                        // The row chosen now is the month posted, with its own amount.
                        const long m = std::clamp<long>(oPrzegladarka->nPos, 1, 12);
                        ksiegujMenu(oKsieguj.get(), aTabela[static_cast<size_t>(m - 1)][kolumnaKsiegowana()], static_cast<int>(m));
                      }));
  oKsieguj->create();
  if (pokaz) {
    show();
    oPrzegladarka->setInputFocus();
  }
}

std::vector<std::string> RozliczKosztyPojazdow::naglowkiKolumn() {
  return przed2019() ? std::vector<std::string>{"Limit\rbieżący", "Wydatki\rbieżące", "Limit\rnarastająco", "Wydatki\rnarastająco", "Przypis"}
                     : std::vector<std::string>{"Koszty\rbieżące", "Koszty\rnarastająco", "Koszt\ruzyskania przychodu"};
}

Liczba RozliczKosztyPojazdow::udzial() const {
  if (!oKUP) return Liczba(1);
  return oKUP->PobierzDana().liczbaLub(Liczba(1));
}

void RozliczKosztyPojazdow::odswiez() {
  aTabela = Przygotuj(oWszystkieMiesiace && oWszystkieMiesiace->PobierzDana().logicznaLub(false), udzial(), true);
  Tablica wiersze;
  const size_t ile = kolumnaKsiegowana();
  for (int m = 1; m <= 12; ++m) {
    Tablica w = {Wartosc(nazwaMiesiaca("Miesiace", m))};
    for (size_t c = 2; c <= ile; ++c) w.push_back(pokazKwote(aTabela[static_cast<size_t>(m - 1)][c]));
    wiersze.push_back(Wartosc(std::move(w)));
  }
  if (!oPrzegladarka) return;
  const long pozycja = oPrzegladarka->nPos;
  oPrzegladarka->aArray = Wartosc(std::move(wiersze));
  oPrzegladarka->ustawBiezacy(pozycja > 0 ? pozycja : 1);
  oPrzegladarka->refreshAll();
}

TabelaRozliczenia RozliczKosztyPojazdow::Przygotuj(bool wszystkie, const Liczba& nUdzial, bool tytul) {
  TabelaRozliczenia t{};
  {
    KontekstZbioru k;
    if (!przed2019()) {
      przygotujKoszty(t, 2, 3);
      for (auto& w : t) w[4] = w[2] * nUdzial;
    } else {
      przydzialZPrzejazdow(t);
      for (size_t m = 0; m < 12; ++m) t[m][4] = (m ? t[m - 1][4] : Liczba(0)) + t[m][2];
      przygotujKoszty(t, 3, 5);
      // A month books the growth of what the allowance covers so far.
      Liczba dotad(0);
      for (auto& w : t) {
        w[6] = std::min(w[4], w[5]) - dotad;
        dotad += w[6];
      }
    }
  }
  if (!wszystkie)
    for (int m = std::max(MiesiacKsiegowy(), 0) + 1; m <= 12; ++m)
      for (size_t c = 2; c <= 6; ++c) t[static_cast<size_t>(m - 1)][c] = Liczba(0);
  if (tytul) {
    std::string s = "Rozliczenie " + cNumerRejestracyjny;
    if (!wszystkie || nUdzial != Liczba(1)) {
      std::string w = wszystkie ? "" : nazwaMiesiaca("MiesiacE", MiesiacKsiegowy());
      if (nUdzial != Liczba(1)) w += " KUP " + procent(nUdzial) + "%";
      s += " [" + AllTrim(w) + "]";
    }
    setTitle(s);
  }
  return t;
}

void RozliczKosztyPojazdow::przygotujKoszty(TabelaRozliczenia& t, size_t b, size_t n) const {
  KontekstZbioru k;
  const int rok = RokKsiegowy();
  const int obszar = EwidencjaKosztowPojazdow::otworz(Data(rok, 1, 1), Data(rok, 12, 31), std::nullopt, std::nullopt, "", bezOkna);
  ZrodloPol& wpis = RekordObszaru(obszar);
  for (DbGoTop(); !Eof(); DbSkip()) {
    // Surrounding blanks do not make another vehicle; the letter case does.
    if (T(FieldGet("NUMER_REJ")) != cNumerRejestracyjny) continue;
    const int m = std::clamp(FunkcjeKsiegowe::dataKsiegowania().miesiac(), 1, 12);
    t[static_cast<size_t>(m - 1)][b] += wartoscKsiegowa(WpisKsiegowy::zRekordu(wpis));
  }
  ZamknijZbior(obszar);
  for (size_t m = 0; m < 12; ++m) t[m][n] = (m ? t[m - 1][n] : Liczba(0)) + t[m][b];
}

Liczba RozliczKosztyPojazdow::kosztyWKsiedze(int miesiac) const {
  KontekstZbioru k;
  const int rok = RokKsiegowy();
  const int obszar = EwidencjaKosztowPojazdow::otworz(Data::pierwszyDzienMiesiaca(rok, miesiac), Data::ostatniDzienMiesiaca(rok, miesiac),
                                                       std::nullopt, std::nullopt, "", true);
  Liczba w;
  ZrodloPol& wpis = RekordObszaru(obszar);
  for (DbGoTop(); !Eof(); DbSkip())
    if (T(FieldGet("NUMER_REJ")) == cNumerRejestracyjny && FunkcjeKsiegowe::kolumnaKsiazki(FieldGet("KSIEGA").calkowitaLub(0)) != 0)
      w += wartoscKsiegowa(WpisKsiegowy::zRekordu(wpis));
  ZamknijZbior(obszar);
  return w;
}

void RozliczKosztyPojazdow::przydzialZPrzejazdow(TabelaRozliczenia& t) const {
  const int rok = RokKsiegowy();
  KontekstZbioru k;
  // Only the settled year's trips make its allowance.
  auto dodaj = [&] {
    const Data d = FieldGet("DATA_PRZ").dataLub();
    if (d.pusta() || d.rok() != rok) return;
    t[static_cast<size_t>(std::clamp(d.miesiac(), 1, 12) - 1)][2] += L(FieldGet("WARTOSC"));
  };
  std::vector<std::string> ewidencje;
  if (!cNumerEwidencji.empty()) {
    ewidencje.push_back(cNumerEwidencji);
  } else {
    // Settled for the vehicle alone: its records of the general kind, and the
    // trips kept before it had one.
    for (bool b = XQL("FROM PRZEJAZEW WHERE NUMER_REJ={1}", Wartosc(cNumerRejestracyjny)); b; b = XQLNEXT())
      if (FieldGet("RODZAJ").calkowitaLub(0) == 0) ewidencje.push_back(T(FieldGet("NR_EW")));
    XQLCLOSE();
    for (bool b = XQL("FROM PRZEJAZ WHERE NUMER_REJ={1}", Wartosc(cNumerRejestracyjny)); b; b = XQLNEXT())
      if (T(FieldGet("NR_EW")).empty()) dodaj();
    XQLCLOSE();
  }
  for (const auto& nr : ewidencje) {
    for (bool b = XQL("FROM PRZEJAZ WHERE NR_EW={1}", Wartosc(nr)); b; b = XQLNEXT()) dodaj();
    XQLCLOSE();
  }
}

void RozliczKosztyPojazdow::ksiegujMenu(Kontrolka* przycisk, const Liczba& nWartosc, int nMiesiac) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("Księguj bez DW", zdarzenie("Księguj bez DW", [this, nWartosc, nMiesiac] { ksieguj(nWartosc, false, nMiesiac); }));
  m->addItem("Księguj z DW", zdarzenie("Księguj z DW", [this, nWartosc, nMiesiac] { ksieguj(nWartosc, true, nMiesiac); }));
  m->popUp(przycisk, Punkt{0, 0});
}

std::shared_ptr<EdycjaWpisu> RozliczKosztyPojazdow::ksieguj(const Liczba& nWartosc, bool lDowodWewnetrzny, int nMiesiac) {
  nMiesiac = std::clamp(nMiesiac, 1, 12);
  const std::string nazwa = [&] {
    auto p = Pojazdy::znajdz(cNumerRejestracyjny);
    return p ? p->marka : std::string();
  }();
  if (UstawieniaFirmyRoku::wczytaj().ryczaltW(nMiesiac)) {
    Niepowodzenie("Nie można zaksięgować tej pozycji prowadząc Ewidencję Przychodów");
    return nullptr;
  }
  const Liczba kwota = Zaokraglij(nWartosc, 2);
  if (kwota.zero()) {
    Niepowodzenie("Wybierz miesiąc który ma niezerową stawkę przypisu");
    return nullptr;
  }
  const std::string miesiac = Lower(nazwaMiesiaca("MiesiacE", nMiesiac)), rok = std::to_string(RokKsiegowy());
  // The settlement is how the vehicle's costs reach the book: a cost its
  // account already put there would be counted twice.
  if (const Liczba wKsiedze = kosztyWKsiedze(nMiesiac); !wKsiedze.zero()) {
    Niepowodzenie("Koszty pojazdu " + cNumerRejestracyjny + " za " + miesiac + " " + rok + " są już w księdze w kwocie " +
                  wKsiedze.format(2, true, ',') + " zł, bo konta pojazdu mają kolumnę księgi. Rozliczenie zaksięgowałoby je drugi raz: "
                  "koszty pojazdu księguje się na kontach pojazdu bez kolumny księgi, a do księgi trafia tylko kwota z rozliczenia. "
                  "Popraw konta i dokumenty pojazdu albo nie księguj rozliczenia.");
    return nullptr;
  }
  if (auto e = ksiegowanie_[nMiesiac].lock(); e && e->status() == 1) {
    Powiadomienie("Koszty pojazdu " + cNumerRejestracyjny + " za " + miesiac + " " + rok +
                  " są już księgowane w otwartym oknie. Zapisz lub anuluj tamten dokument.");
    return nullptr;
  }
  // A month is booked once: a second posting is the user's deliberate choice.
  if (auto p = KsiegowanieKosztowPojazdu::znajdz(cNumerRejestracyjny, nMiesiac)) {
    if (!Pytanie("Koszty pojazdu " + cNumerRejestracyjny + " za " + miesiac + " " + rok + " zostały już zaksięgowane dokumentem „" +
                 p->numerDokumentu + "” z dnia " + p->data.dtoc() + " na kwotę " + p->kwota.format(2, true, ',') +
                 " zł. Czy zaksięgować je ponownie?"))
      return nullptr;
  }
  const bool stary = przed2019();
  const std::string tytul = stary ? "Księgowanie przejazdów" : "Księgowanie kosztów pojazdu";
  const std::string numer = (stary ? "Zestawienie przebiegu " : "Ewidencja kosztów pojazdów ") + miesiac + " " + rok;
  // The month settled is the month booked, the same one the lump-sum check looked at.
  const Data data = Data::ostatniDzienMiesiaca(RokKsiegowy(), nMiesiac);

  auto e = std::make_shared<EdycjaWpisu>();
  e->init(tytul, nullptr, 0, nullptr, data);
  e->niePodlegaRozliczeniu();
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie kosztów pojazdów", true)));
  e->celKontrahenta = "Księgowanie kosztów pojazdów";
  e->ustawOpis("Rozliczenie pojazdu " + AllTrim(nazwa) + " " + cNumerRejestracyjny);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  e->WlaczeniePol();
  e->ustawNumerDokumentu(numer);
  if (lDowodWewnetrzny) e->automatycznieWprowadzDowodWewnetrzny(Wartosc());
  e->ustawKwote(kwota);
  // The vehicle and month are taken now: the block records this posting, whatever the window shows by then.
  const std::string rej = cNumerRejestracyjny;
  e->bNaOk = UtworzBlok([rej, nMiesiac](Argumenty a) {
    WykonajZdarzenie("Rozliczenie pojazdu: zaksięgowane", [&] {
      auto* w = a.empty() || !a[0].jestObiekt() ? nullptr : dynamic_cast<EdycjaWpisu*>(a[0].obiekt().get());
      if (!w) return;
      KsiegowanieKosztowPojazdu::zapamietaj(rej, nMiesiac, {w->cUID, w->numerDokumentu(), w->dataDokumentu(), w->razem()});
    });
    return Wartosc();
  });
  ksiegowanie_[nMiesiac] = e;
  oKsiegowanie = e;
  return e;
}

Wartosc RozliczKosztyPojazdow::naglowekWydruku() const {
  auto p = Pojazdy::znajdz(cNumerRejestracyjny);
  Tablica naglowki;
  for (const auto& n : naglowkiKolumn()) naglowki.emplace_back(n);
  return Wartosc::tablica({Wartosc(cNumerRejestracyjny), Wartosc(p ? AllTrim(p->marka) : std::string()), Wartosc(cNumerEwidencji),
                          Wartosc(Zaokraglij(udzial() * Liczba(100), 0)), Wartosc(std::move(naglowki))});
}

Wartosc RozliczKosztyPojazdow::pozycjeWydruku(bool lWszystkieMiesiace) {
  const TabelaRozliczenia t = Przygotuj(lWszystkieMiesiace, udzial(), false);
  // Without all months the months after the accounting month are blank: they are left off.
  const int ostatni = lWszystkieMiesiace ? 12 : std::clamp(MiesiacKsiegowy(), 1, 12);
  Tablica wiersze;
  for (int m = 1; m <= ostatni; ++m) {
    Tablica w = {Wartosc(nazwaMiesiaca("Miesiace", m))};
    for (size_t c = 2; c <= kolumnaKsiegowana(); ++c) w.emplace_back(Zaokraglij(t[static_cast<size_t>(m - 1)][c], 2));
    wiersze.emplace_back(std::move(w));
  }
  return Wartosc(std::move(wiersze));
}

void RozliczKosztyPojazdow::drukuj() {
  if (!Rejestr::instancja().funkcja("DrukujPrzejazdyRozlicz")) {
    Powiadomienie("Wydruk rozliczenia przejazdów nie jest dostępny w tym programie.");
    return;
  }
  const Wartosc a[] = {Wartosc(self()), Wartosc(cNumerRejestracyjny), Wartosc(oWszystkieMiesiace->PobierzDana().logicznaLub(false))};
  WywolajFunkcje("DrukujPrzejazdyRozlicz", a);
}

namespace {
Rejestracja<RozliczKosztyPojazdow> gRozlicz("RozliczKosztyPojazdow", "OknoModalne", "Ksiegi", [](Definicja<RozliczKosztyPojazdow>& d) {
  using R = RozliczKosztyPojazdow;
  // new(registration number, mileage record number)
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<R>();
     o->init(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub(""));
     return o;
   })
      // Przygotuj(all months, share (1 when not given), with a title when given): the table kept for printing.
      .metoda("Przygotuj", [](R& o, Argumenty a) {
        o.aTabela = o.Przygotuj(arg(a, 0).logicznaLub(false), arg(a, 1).liczbaLub(Liczba(1)), !arg(a, 2).nil());
        return ja(o);
      })
      .metoda("naglowekWydruku", &R::naglowekWydruku)
      .metoda("pozycjeWydruku", &R::pozycjeWydruku)
      // ksieguj(amount, internal proof, month (1 when not given)): the list itself once posted, NIL when refused.
      .metoda("ksieguj", [](R& o, Argumenty a) {
        return o.ksieguj(arg(a, 0).liczbaLub(Liczba(0)), arg(a, 1).logicznaLub(false), static_cast<int>(arg(a, 2).calkowitaLub(1))) ? ja(o)
                                                                                                                                  : Wartosc();
      });
});
}  // namespace
