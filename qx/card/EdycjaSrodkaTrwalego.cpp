#include "EdycjaSrodkaTrwalego.h"

#include "PolaSrodkaTrwalego.h"
#include "PoleDanychSrodkaTrwalego.h"
#include "PoleKst.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/rdzen/Pomocnicze.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::L;
using skroty::Tn;

// The asset's rows in a table, of every year, take the listed values.
void podmien(const char* tabela, const std::string& nrInwen, const std::vector<std::pair<std::string, Wartosc>>& pary) {
  for (int rok : DaneRoczne::DostepneLata()) PrzepiszWierszeSrodka(tabela, rok, nrInwen, pary);
}

// Write-offs of the accounting year were computed for the asset.
bool odpisyWRoku(const std::string& nrInwen) {
  KontekstZbioru k;
  bool jest = XQL("FROM AMORTYZ WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nrInwen));
  XQLCLOSE();
  return jest;
}
}  // namespace

KartaSrodkaTrwalego::KartaSrodkaTrwalego(bool podglad) : OknoEdycji(nullptr, {740, podglad ? 680 : 650}), podglad_(podglad) {}

bool KartaSrodkaTrwalego::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  nowa_ = rekord == 0;
  if (!obszar) obszar = wlasnyObszar_ = ZrodloObszaru::otworz("SRODKI");
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void KartaSrodkaTrwalego::destroy() {
  OknoEdycji::destroy();
  if (wlasnyObszar_) wlasnyObszar_->zamknij();
  wlasnyObszar_.reset();
}

std::string KartaSrodkaTrwalego::numerInwentarzowy() const { return pDane ? Tn(pDane->oNumerInwentarzowy->PobierzDana()) : std::string(); }

Liczba KartaSrodkaTrwalego::miesiecznyOdpis() const {
  Liczba odpis = pWartosc->miesiecznyOdpis();
  if (pSamochod && pSamochod->czy()) return std::min(pSamochod->miesiecznyOdpisMax(), odpis);
  return odpis;
}

void KartaSrodkaTrwalego::TworzPola() {
  KluczPowtarzalny = true;
  PozycjaKlucza = NrDokumentuNabycia;
  rozmiarPol(48);
  Kontrolka* d = drawingArea();
  const int dy = podglad_ ? 30 : 0;
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };
  napis({380, 590 + dy}, "Sposób nabycia");
  pSposob = Nowy<PoleSposobuNabycia>(d, Punkt{565, 590 + dy}, Rozmiar{150, 20});
  pSposob->etykieta = "Sposób nabycia";
  pSposob->create();
  ustawPole(SposobNabycia, pSposob);
  napis({380, 560 + dy}, "Nr dokumentu nabycia");
  pNumerZakupu = Nowy<PoleTekstowe>(d, Punkt{565, 560 + dy}, Rozmiar{podglad_ ? 150 : 135, 20}, 30);
  pNumerZakupu->etykieta = "Nr dokumentu nabycia";
  pNumerZakupu->create(podglad_ ? Wartosc() : Wartosc(kPomocNrDokumentuNabycia));
  if (!podglad_) pNumerZakupu->wymagane();
  ustawPole(NrDokumentuNabycia, pNumerZakupu);
  auto data = [&](int y, const char* t, int numer, Slot slot) {
    napis({380, y + dy}, t);
    auto f = Nowy<PoleDaty>(d, Punkt{565, y + dy});
    f->etykieta = t;
    f->create(podglad_ ? Wartosc() : Wartosc(numer));
    // An existing card keeps its dates as the documents made them, but the day.
    if (podglad_) f->disable();
    else if (!nowa()) {
      f->disable();
      f->pole(PoleDaty::Dzien).enable();
    }
    ustawPole(slot, f);
    return f;
  };
  pDataNabycia = data(530, "Data nabycia", kPomocDatyNabycia, DataNabycia);
  pDataPrzyjecia = data(500, "Data przyjęcia do użytkowania", kPomocDatyPrzyjecia, DataPrzyjeciaDoUzytkowania);
  if (podglad_) pSposob->disable(), pNumerZakupu->disable();

  pDane = Nowy<PoleDanychSrodkaTrwalego>(d, Punkt{10, 310 + dy}, Rozmiar{720, 190});
  pDane->create();
  if (!podglad_) pDane->bRekord = [this] { return Rekord; };
  else pDane->disable();
  ustawPole(DaneSrodka, pDane);

  pWartosc = Nowy<PoleWartosciSrodkaTrwalego>(d, Punkt{10, 160 + dy}, Rozmiar{720, 150});
  pWartosc->bDataPrzekazaniaDoUzytkowania = [this] { return pDataPrzyjecia->PobierzDana().dataLub(); };
  pWartosc->bWDniuPrzekazania = [this] { return pWDniu.get(); };
  pWartosc->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  // A card not yet stored takes its initial value as the acceptance document would.
  pWartosc->Tryb = podglad_ ? 2 : nowa() ? 0 : 1;
  pWartosc->Typ = "OT";
  pWartosc->zRekordem = [this](const std::function<void()>& f) { zRekordem(f); };
  pWartosc->create();
  if (podglad_) pWartosc->disable();
  else {
    pWartosc->bZmianaMiesiecznegoOdpisu = [this] {
      pSamochod->oblicz();
      pKup->oblicz();
    };
    pDane->oPoleStawkiAmortyzacji(pWartosc->oStawkaAmortyzacji);
  }
  ustawPole(WartoscSrodka, pWartosc);

  pWDniu = Nowy<PoleWDniuPrzekazania>(d, Punkt{10, 100 + dy}, Rozmiar{720, 50});
  pWDniu->bZmiana = [this] { pWartosc->AktualizujMiesiacAmortyzacji(); };
  pWDniu->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  pWDniu->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pWDniu->bDataNabycia = [this] { return pDataNabycia->PobierzDana().dataLub(); };
  pWDniu->bNumerInwentarzowy = [this] { return numerInwentarzowy(); };
  pWDniu->create();
  if (podglad_) pWDniu->disable();
  ustawPole(WDniuPrzekazania, pWDniu);

  pSamochod = Nowy<PoleSamochoduOsobowego20kEur>(d, Punkt{10, 70 + dy}, Rozmiar{720, 20});
  pSamochod->oData = pDataPrzyjecia;
  pSamochod->oStawkaAmortyzacji = pWartosc->oStawkaAmortyzacji;
  pSamochod->oWspolczynnik = pWartosc->oWspolczynnik;
  pSamochod->oSezonowosc = pWartosc->oSezonowosc;
  pSamochod->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  pSamochod->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pSamochod->create();
  if (podglad_) pSamochod->disable();
  else pSamochod->bZmianaMiesiecznegoOdpisu = [this] { pKup->oblicz(); };
  ustawPole(SamochodOsobowy, pSamochod);

  pKup = Nowy<PoleKup>(d, Punkt{10, 40 + dy}, Rozmiar{720, 20});
  pKup->bMiesiecznyOdpis = [this] { return miesiecznyOdpis(); };
  if (!podglad_) pKup->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pKup->create();
  if (podglad_) pKup->disable();
  ustawPole(KosztyUzyskaniaPrzychodu, pKup);

  if (podglad_) {
    napis({10, 40}, "Data likwidacji lub zbycia");
    pDataLikwidacji = Nowy<PoleDaty>(d, Punkt{160, 40});
    pDataLikwidacji->etykieta = "Data likwidacji lub zbycia";
    pDataLikwidacji->create();
    pDataLikwidacji->disable();
    ustawPole(DataLikwidacjiLubZbycia, pDataLikwidacji);
  } else if (nowa()) {
    // A new card's dates are typed: the start month and the car's limit follow them.
    pDataPrzyjecia->ustawSlot("bZmiana", akcja([this] {
                                pWartosc->AktualizujMiesiacAmortyzacji();
                                pSamochod->zmianaCzy();
                              }));
  }
  auto klucz = UtworzBlok([this](Argumenty) {
    auto* e = dynamic_cast<EdycjaSrodkaTrwalego*>(this);
    return Wartosc(AllTrim(e && !e->cNrInwen.empty() ? e->cNrInwen : numerInwentarzowy()));
  });
  dodajZalaczniki(this, Wartosc(), "Srodek trwaly", false, klucz);
}

void KartaSrodkaTrwalego::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (nowa()) {
    pSposob->UstawDana(Wartosc());
    pWDniu->ustawDana(Wartosc(false), Wartosc(false), Wartosc(false), Wartosc(Liczba(0)), Wartosc(false), Wartosc(Liczba(0)));
    pSamochod->ustawDana(Wartosc(false), Wartosc(Liczba(0)), Wartosc(""), Wartosc(Data()), Wartosc(Liczba(0)), Wartosc(Liczba(0)), Wartosc(""));
    pKup->ustawDana(Wartosc(false), Wartosc(Liczba(0)), Wartosc(Liczba(0)), Wartosc(Liczba(0)));
    pWartosc->Oblicz();
    return;
  }
  pSposob->UstawDana(FieldGet("SP_NABYCIA"));
  pNumerZakupu->UstawDana(FieldGet("NUMER_ZAK"));
  pDataNabycia->UstawDana(FieldGet("DATA_ZAK"));
  pDataPrzyjecia->UstawDana(FieldGet("DATA_PRZ"));
  pDane->wypelnij();
  pWartosc->wypelnij();
  pWDniu->ustawDana();
  pSamochod->ustawDana();
  pKup->ustawDana();
  if (podglad_) {
    pDataLikwidacji->UstawDana(FieldGet("DATA_LIK"));
    // Nothing is recalculated here, so the inventory value is shown as the
    // card file and the documents show it, never left empty.
    pWartosc->oWartoscInwentarzowa->UstawDana(Wartosc(FunkcjeAmortyzacji::wartoscInwentarzowa(
        AllTrim(Tn(FieldGet("NR_INWEN"))), L(FieldGet("WART_POCZ")), L(FieldGet("UMORZENIE")))));
  } else {
    pWartosc->Oblicz();
  }
  pokazZalacznik();
}

void KartaSrodkaTrwalego::ZapiszRekord(bool przenumeruj) {
  FieldPut("NUMER_ZAK", pNumerZakupu->PobierzDana());
  FieldPut("SP_NABYCIA", pSposob->PobierzDana());
  FieldPut("DATA_ZAK", pDataNabycia->PobierzDana());
  FieldPut("DATA_PRZ", pDataPrzyjecia->PobierzDana());
  pDane->zapiszZmiany(przenumeruj);
  pWartosc->zapiszZmiany();
  pWDniu->zapiszZmiany();
  pSamochod->zapiszZmiany();
  pKup->zapiszZmiany();
}

bool KartaSrodkaTrwalego::zRekordem(const std::function<void()>& f) {
  KontekstZbioru k;
  bool jest = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(numerInwentarzowy()));
  const int kursor = WybranyObszar();
  const int kopia = OTWORZZBIOR("SRODKIT");
  if (jest) COPYRECORD(kursor, kopia);
  else RECAPPEND(Wartosc(true));
  WybierzObszar(kopia);
  DbGoBottom();
  if (!podglad_) ZapiszRekord(false);
  f();
  ZamknijZbior(kopia);
  XQLCLOSE();
  return true;
}

// ---------------------------------------------------------------- edit

void EdycjaSrodkaTrwalego::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  cNrInwen = nowa() ? std::string() : Tn(FieldGet("NR_INWEN"));
  KartaSrodkaTrwalego::WypelnijPola();
}

bool EdycjaSrodkaTrwalego::SaZmiany() {
  if (WorkSpace) WorkSpace->wybierz();
  if (nowa())
    return !AllTrim(numerInwentarzowy()).empty() || !AllTrim(Tn(pDane->oNazwa->PobierzDana())).empty() ||
           !AllTrim(Tn(pNumerZakupu->PobierzDana())).empty();
  if (Tn(pNumerZakupu->PobierzDana()) != Tn(FieldGet("NUMER_ZAK"))) return true;
  if (!(pSposob->PobierzDana() == FieldGet("SP_NABYCIA"))) return true;
  if (!(pDataNabycia->PobierzDana().dataLub() == FieldGet("DATA_ZAK").dataLub())) return true;
  if (!(pDataPrzyjecia->PobierzDana().dataLub() == FieldGet("DATA_PRZ").dataLub())) return true;
  return pDane->saZmiany() || pWartosc->saZmiany() || pWDniu->saZmiany() || pSamochod->saZmiany() || pKup->saZmiany();
}

bool EdycjaSrodkaTrwalego::PolaWypelnione() {
  if (WorkSpace) WorkSpace->wybierz();
  if (AllTrim(Tn(pNumerZakupu->PobierzDana())).empty()) {
    NieprawidlowePole("Pole numeru dokumentu zakupu nie zostało wypełnione", NrDokumentuNabycia);
    return false;
  }
  if (!pDane->waliduj()) return false;
  if (WorkSpace) WorkSpace->wybierz();
  // An empty date put into use counts as earlier than any date.
  if (pDataPrzyjecia->PobierzDana().dataLub() < pDataNabycia->PobierzDana().dataLub() ||
      (pDataPrzyjecia->PobierzDana().dataLub().pusta() && !pDataNabycia->PobierzDana().dataLub().pusta())) {
    NieprawidlowePole("Data przyjęcia do użytkowania nie może być mniejsza od daty nabycia", DataPrzyjeciaDoUzytkowania);
    return false;
  }
  if (!pWartosc->waliduj() || !pWDniu->waliduj() || !pSamochod->waliduj() || !pKup->waliduj()) return false;
  if (WorkSpace) WorkSpace->wybierz();
  if (nowa()) return true;

  const std::string nr = Tn(FieldGet("NR_INWEN"));
  const int metoda = L(FieldGet("AMORTYZ")).calkowita();
  // Write-offs of this year bind the parameters until the next tax year.
  const bool odpisy = odpisyWRoku(AllTrim(nr));
  const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  const bool rozpoczeta = ostatni > 0;
  auto blad = [](const char* t) {
    Niepowodzenie(t);
    return false;
  };
  if (!(L(pWartosc->oStawkaAmortyzacji->PobierzDana()) == L(FieldGet("QX_AMORT")))) {
    if (odpisy || (metoda == 1 && rozpoczeta))
      return blad("Naliczono już amortyzację. Korektę stawki amortyzacyjnej można dokonać na początku przyszłego roku podatkowego");
    if (metoda == 0) return blad("Nie można zmienić stawki amortyzacyjnej środka trwałego, który nie podlega amortyzacji");
    if (metoda == 3) return blad("Dla amortyzacji jednorazowej nie można zmienić stawki amortyzacyjnej");
  }
  Wartosc s = pWartosc->oSezonowosc->pobierzDana();
  if (PoleSezonowosci::normalizuj(s.tablica()[0].tekstLub("")) != PoleSezonowosci::normalizuj(PadR(Tn(FieldGet("SEZON")), 12)) ||
      s.tablica()[1].logicznaLub(false) != FieldGet("SEZONR").logicznaLub(false)) {
    if (odpisy || (metoda == 1 && rozpoczeta))
      return blad("Naliczono już amortyzację. Zmianę amortyzacji sezonowej można dokonać na początku przyszłego roku podatkowego");
    if (metoda == 0) return blad("Nie można zmienić sezonowości środka trwałego, który nie podlega amortyzacji");
    if (metoda == 3) return blad("Dla amortyzacji jednorazowej nie można zmienić amortyzacji sezonowej");
  }
  if (!(L(pWartosc->oWspolczynnik->PobierzDana()) == L(FieldGet("WSKAZNIK")))) {
    if (metoda == 0)
      return blad("Nie można zmienić współczynnika przeliczeniowego dla środka trwałego, który nie podlega amortyzacji");
    if (metoda == 1 && ostatni >= 12)
      return blad("Naliczono już amortyzację na miesiąc grudzień. Korektę współczynnika przeliczeniowego można dokonać na początku "
                  "przyszłego roku podatkowego");
    // The degressive coefficient stays for the tax year once it was used in it.
    if (metoda == 2 && odpisy)
      return blad("Dla tego środka trwałego była już naliczana amortyzacja. Korektę współczynnika przeliczeniowego można dokonać na "
                  "początku roku podatkowego");
    if (metoda == 3) return blad("Dla amortyzacji jednorazowej nie można zmienić współczynnika przeliczeniowego");
  }
  return true;
}

bool EdycjaSrodkaTrwalego::ZapiszZmiany() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  // A card appended for this save goes again when the save fails: no blank
  // or half-written card is left behind.
  auto porzucNowa = [this] {
    if (!nowa() || Rekord == 0) return;
    if (WorkSpace) WorkSpace->wybierz();
    USUNREKORD();
    RECUNLOCK();
    DbCommit();
    Rekord = 0;
  };
  if (!RECLOCK()) {
    if (auto s = nowa() ? StanRekordu::BezZmian : stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    porzucNowa();
    // Nothing is written: the user is told and the window stays open.
    Niepowodzenie("Nie można zapisać karty środka trwałego " + AllTrim(numerInwentarzowy()) +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  if (!nowa() && !zablokowanyBezZmian()) return false;
  try {
    return zapiszKarte();
  } catch (...) {
    porzucNowa();
    if (WorkSpace) WorkSpace->wybierz();
    RECUNLOCK();
    throw;
  }
}

bool EdycjaSrodkaTrwalego::zapiszKarte() {
  const bool zmianaDanych = Tn(FieldGet("GR_RODZ")) != Tn(pDane->oKst->PobierzDana()) || Tn(FieldGet("NAZWA")) != Tn(pDane->oNazwa->PobierzDana()) ||
                            !(FieldGet("SP_NABYCIA") == pSposob->PobierzDana()) || Tn(FieldGet("NUMER_ZAK")) != Tn(pNumerZakupu->PobierzDana()) ||
                            !(FieldGet("DATA_ZAK").dataLub() == pDataNabycia->PobierzDana().dataLub()) ||
                            !(FieldGet("DATA_PRZ").dataLub() == pDataPrzyjecia->PobierzDana().dataLub());
  if (!nowa() && pDane->isEnabled() && numerInwentarzowy() != Tn(FieldGet("NR_INWEN"))) {
    std::string stary = AllTrim(Tn(FieldGet("NR_INWEN")));
    cNrInwen = AllTrim(numerInwentarzowy());
    if (stary != cNrInwen) zmianaIdentyfikatora(stary);
  }
  ZapiszRekord(true);
  if (zmianaDanych && !nowa()) {
    const std::string nr = Tn(FieldGet("NR_INWEN"));
    podmien("AMORTYZ", nr, {{"GR_RODZ", FieldGet("GR_RODZ")}, {"NAZWA", FieldGet("NAZWA")}});
    if (WorkSpace) WorkSpace->wybierz();
    podmien("DOKUMENT", nr,
            {{"GR_RODZ", FieldGet("GR_RODZ")}, {"NAZWA", FieldGet("NAZWA")}, {"NUMER_ZAK", FieldGet("NUMER_ZAK")},
             {"SP_NABYCIA", FieldGet("SP_NABYCIA")}, {"DATA_ZAK", FieldGet("DATA_ZAK")}, {"DATA_PRZ", FieldGet("DATA_PRZ")}});
  }
  if (WorkSpace) WorkSpace->wybierz();
  if (nowa()) cNrInwen = AllTrim(numerInwentarzowy());
  RECUNLOCK();
  return true;
}

// The card windows by name: new(title, work area, record, browser); no
// arguments open a new card (edit window) in SRODKI of the accounting year.
namespace {
template <class T>
std::shared_ptr<T> otworzKarte(Argumenty a, const char* tytul) {
  auto o = std::make_shared<T>();
  ZrodloWierszyPtr obszar;
  if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(arg(a, 1).calkowitaLub(0));
  o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : std::string(tytul), obszar,
          arg(a, 2).calkowitaLub(0));
  return o;
}

Rejestracja<EdycjaSrodkaTrwalego> rEdycjaSrodkaTrwalego("EdycjaSrodkaTrwalego", "OknoEdycji", "Qx",
                                                        [](Definicja<EdycjaSrodkaTrwalego>& d) {
  using E = EdycjaSrodkaTrwalego;
  d.konstruktor([](Argumenty a) { return otworzKarte<E>(a, arg(a, 2).calkowitaLub(0) ? E::kTytul : E::kTytulNowego); })
      .odczyt("cNrInwen", &E::cNrInwen)
      .metoda("numerInwentarzowy", &E::numerInwentarzowy)
      .metoda("miesiecznyOdpis", &E::miesiecznyOdpis);
});
Rejestracja<PodgladSrodkaTrwalego> rPodgladSrodkaTrwalego("PodgladSrodkaTrwalego", "OknoEdycji", "Qx",
                                                          [](Definicja<PodgladSrodkaTrwalego>& d) {
  using P = PodgladSrodkaTrwalego;
  d.konstruktor([](Argumenty a) { return otworzKarte<P>(a, P::kTytul); })
      .metoda("numerInwentarzowy", &P::numerInwentarzowy)
      .metoda("miesiecznyOdpis", &P::miesiecznyOdpis);
});
}  // namespace
