#include "ZakupSrodkaTrwalego.h"

#include "KsiegowanieSrodkowTrwalych.h"
#include "PoleNumeruDokumentuSrodkaTrwalego.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Zegar.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"
#include "qx/card/PolaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/card/PoleKst.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Adaptery.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::Tn;
using skroty::D;
BlokPtr blok(std::string gdzie, std::function<void()> f) {
  return UtworzBlok([gdzie = std::move(gdzie), f = std::move(f)](Argumenty) {
    WykonajZdarzenie(gdzie, f);
    return Wartosc();
  });
}
// Year and month as one key, so that months of different years compare in time order.
int klucz(const Data& d) { return d.pusta() ? 0 : d.rok() * 100 + d.miesiac(); }
// The acceptance row of a card: an OT or BO document, never a later one.
const char* const kZapytanieDokumentu = "FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2} AND DOKUMENT IN ('OT','BO')";
}  // namespace

ZakupSrodkaTrwalego::ZakupSrodkaTrwalego(std::string symbol)
    : NowyDokumentSrodkowTrwalych(symbol.empty() ? std::string("OT") : std::move(symbol), Rozmiar{740, 660}) {}

bool ZakupSrodkaTrwalego::nowa() const { return AllTrim(nrZBazy_).empty(); }

void ZakupSrodkaTrwalego::TworzPola() {
  KluczPowtarzalny = true;
  PozycjaKlucza = NumerDokumentu;
  rozmiarPol(48);
  Kontrolka* d = drawingArea();
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };

  polaDokumentu(600, pSymbol, pNumer);

  auto data = [&](Punkt etykieta, Punkt p, const char* t, int numer, Slot slot) {
    napis(etykieta, t);
    auto f = Nowy<PoleDaty>(d, p);
    f->etykieta = t;
    f->create(Wartosc(numer));
    ustawPole(slot, f);
    return f;
  };
  pData = data({10, 570}, {140, 570}, "Data dokumentu", kPomocDatyDokumentu, DataDokumentu);
  pData->ustawSlot("dataZmieniona", blok("Data dokumentu", [this] { pWartosc->AktualizujMiesiacAmortyzacji(); }));

  napis({380, 600}, "Sposób nabycia");
  pSposob = Nowy<PoleSposobuNabycia>(d, Punkt{565, 600}, Rozmiar{150, 20});
  pSposob->etykieta = "Sposób nabycia";
  pSposob->create();
  ustawPole(SposobNabycia, pSposob);

  napis({380, 570}, "Nr dokumentu nabycia");
  pNumerZakupu = Nowy<PoleTekstowe>(d, Punkt{565, 570}, Rozmiar{150, 20}, 30);
  pNumerZakupu->etykieta = "Nr dokumentu nabycia";
  pNumerZakupu->create(Wartosc(kPomocNrDokumentuNabycia));
  pNumerZakupu->wymagane();
  ustawPole(NrDokumentuNabycia, pNumerZakupu);

  pDataNabycia = data({380, 540}, {565, 540}, "Data nabycia", kPomocDatyNabycia, DataNabycia);
  pDataPrzyjecia = data({380, 510}, {565, 510}, "Data przyjęcia do użytkowania", kPomocDatyPrzyjecia, DataPrzyjeciaDoUzytkowania);
  pDataPrzyjecia->ustawSlot("dataZmieniona", blok("Data przyjęcia do użytkowania", [this] {
                              pWartosc->AktualizujMiesiacAmortyzacji();
                              pSamochod->zmianaCzy();
                            }));

  pDane = Nowy<PoleDanychSrodkaTrwalego>(d, Punkt{10, 320}, Rozmiar{720, 190});
  pDane->create();
  pDane->bRekord = [this] { return Rekord; };
  pDane->wymagane();
  ustawPole(DaneSrodka, pDane);

  pWartosc = Nowy<PoleWartosciSrodkaTrwalego>(d, Punkt{10, 170}, Rozmiar{720, 150});
  pWartosc->bDataDokumentu = [this] { return D(pData->PobierzDana()); };
  pWartosc->bDataPrzekazaniaDoUzytkowania = [this] { return D(pDataPrzyjecia->PobierzDana()); };
  pWartosc->bWDniuPrzekazania = [this] { return pWDniu.get(); };
  pWartosc->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  pWartosc->Tryb = 0;
  pWartosc->Typ = cSymbol;
  pWartosc->zRekordem = [this](const std::function<void()>& f) { zRekordem(f); };
  pWartosc->create();
  pWartosc->wymagane();
  pWartosc->bZmianaMiesiecznegoOdpisu = [this] {
    pSamochod->oblicz();
    pKup->oblicz();
  };
  ustawPole(WartoscSrodka, pWartosc);
  pDane->oPoleStawkiAmortyzacji(pWartosc->oStawkaAmortyzacji);

  pWDniu = Nowy<PoleWDniuPrzekazania>(d, Punkt{10, 110}, Rozmiar{720, 50});
  pWDniu->bZmiana = [this] { pWartosc->AktualizujMiesiacAmortyzacji(); };
  pWDniu->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  pWDniu->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pWDniu->bDataNabycia = [this] { return D(pDataNabycia->PobierzDana()); };
  pWDniu->bNumerInwentarzowy = [this] { return numerInwentarzowy(); };
  pWDniu->create();
  ustawPole(WDniuPrzekazania, pWDniu);

  pSamochod = Nowy<PoleSamochoduOsobowego20kEur>(d, Punkt{10, 80}, Rozmiar{720, 20});
  pSamochod->oData = pDataPrzyjecia;
  pSamochod->oStawkaAmortyzacji = pWartosc->oStawkaAmortyzacji;
  pSamochod->oWspolczynnik = pWartosc->oWspolczynnik;
  pSamochod->oSezonowosc = pWartosc->oSezonowosc;
  pSamochod->bKst = [this] { return Tn(pDane->oKst->PobierzDana()); };
  pSamochod->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pSamochod->create();
  pSamochod->bZmianaMiesiecznegoOdpisu = [this] { pKup->oblicz(); };
  ustawPole(SamochodOsobowy, pSamochod);

  pKup = Nowy<PoleKup>(d, Punkt{10, 50}, Rozmiar{720, 20});
  pKup->bMiesiecznyOdpis = [this] { return miesiecznyOdpis(); };
  pKup->bWartoscPoczatkowa = [this] { return pWartosc->wartoscPoczatkowa(); };
  pKup->create();
  ustawPole(KosztyUzyskaniaPrzychodu, pKup);

  PierwszePole = NumerDokumentu;
  // A date field starts empty here; a document is dated the earlier of the
  // accounting month's end and today.
  ustawDateDokumentu();
  dodajPrzyciskDrukowania();
}

void ZakupSrodkaTrwalego::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord == 0) {
    nrZBazy_.clear();
    numerDokZBazy_.clear();
    // The purchase and acceptance dates start on the document's day at the latest.
    const Data dok = D(pData->PobierzDana());
    for (auto& f : {pDataNabycia, pDataPrzyjecia})
      if (D(f->PobierzDana()).pusta()) f->UstawDana(Wartosc(Zegar::dzis()));
    if (cSymbol == "OT" && dok < D(pDataPrzyjecia->PobierzDana())) pDataPrzyjecia->UstawDana(Wartosc(dok));
    if (dok < D(pDataNabycia->PobierzDana())) pDataNabycia->UstawDana(Wartosc(dok));
    if (cSymbol == "BO" && dok < D(pDataPrzyjecia->PobierzDana())) pDataPrzyjecia->UstawDana(Wartosc(dok));
    if (D(pDataPrzyjecia->PobierzDana()) < D(pDataNabycia->PobierzDana())) pDataPrzyjecia->UstawDana(pDataNabycia->PobierzDana());
    pSposob->UstawDana(Wartosc());
    pWDniu->ustawDana(Wartosc(false), Wartosc(false), Wartosc(false), Wartosc(Liczba(0)), Wartosc(false), Wartosc(Liczba(0)));
    pSamochod->ustawDana(Wartosc(false), Wartosc(Liczba(0)), Wartosc(""), Wartosc(Data()), Wartosc(Liczba(0)), Wartosc(Liczba(0)), Wartosc(""));
    pKup->ustawDana(Wartosc(false), Wartosc(Liczba(0)), Wartosc(Liczba(0)), Wartosc(Liczba(0)));
    if (cSymbol == "OT") pWartosc->Oblicz();
    else pWartosc->AktualizujMiesiacAmortyzacji();
    return;
  }
  nrZBazy_ = Tn(FieldGet("NR_INWEN"));
  numerDokZBazy_ = Tn(FieldGet("NUMER_DOK"));
  // A number that does not read back as the year's structured form was typed freely.
  const std::string numer = AllTrim(numerDokZBazy_);
  if (!numer.empty() && NumerDokumentuSrodkaTrwalego::zrob(NumerDokumentuSrodkaTrwalego::rok(numer), NumerDokumentuSrodkaTrwalego::miesiac(numer),
                                                           NumerDokumentuSrodkaTrwalego::numer(numer),
                                                           NumerDokumentuSrodkaTrwalego::trzeciCzlon(numer)) != numer)
    pNumer->czyDowolny(true);
  pNumer->ustawDana(numerDokZBazy_);
  pData->UstawDana(FieldGet("DATA_DOK"));
  pNumerZakupu->UstawDana(FieldGet("NUMER_ZAK"));
  pSposob->UstawDana(FieldGet("SP_NABYCIA"));
  pDataNabycia->UstawDana(FieldGet("DATA_ZAK"));
  pDataPrzyjecia->UstawDana(FieldGet("DATA_PRZ"));
  pDane->wypelnij();
  pWartosc->wypelnij();
  pWDniu->wypelnij();
  pSamochod->wypelnij();
  pKup->wypelnij();
  // The start-month list and the end month follow the stored values.
  pWartosc->Oblicz();
}

bool ZakupSrodkaTrwalego::SaZmiany() {
  if (WorkSpace) WorkSpace->wybierz();
  if (nowa())
    return !AllTrim(numerInwentarzowy()).empty() || !AllTrim(Tn(pDane->oNazwa->PobierzDana())).empty() ||
           !AllTrim(Tn(pNumerZakupu->PobierzDana())).empty();
  if (AllTrim(pNumer->pobierzDana()) != AllTrim(Tn(FieldGet("NUMER_DOK")))) return true;
  if (!(D(pData->PobierzDana()) == D(FieldGet("DATA_DOK")))) return true;
  if (AllTrim(Tn(pNumerZakupu->PobierzDana())) != AllTrim(Tn(FieldGet("NUMER_ZAK")))) return true;
  if (!(pSposob->PobierzDana() == FieldGet("SP_NABYCIA"))) return true;
  if (!(D(pDataNabycia->PobierzDana()) == D(FieldGet("DATA_ZAK")))) return true;
  if (!(D(pDataPrzyjecia->PobierzDana()) == D(FieldGet("DATA_PRZ")))) return true;
  return pDane->saZmiany() || pWartosc->saZmiany() || pWDniu->saZmiany() || pSamochod->saZmiany() || pKup->saZmiany();
}

bool ZakupSrodkaTrwalego::PolaWypelnione() {
  if (WorkSpace) WorkSpace->wybierz();
  if ((nowa() || AllTrim(pNumer->pobierzDana()) != AllTrim(numerDokZBazy_)) && !pNumer->waliduj()) return false;
  const Data dok = D(pData->PobierzDana()), nabycie = D(pDataNabycia->PobierzDana()), przyjecie = D(pDataPrzyjecia->PobierzDana());
  if (dok.rok() != RokKsiegowy() || dok.pusta()) {
    NieprawidlowePole("Dokument może dotyczyć tylko obecnego roku księgowego " + std::to_string(RokKsiegowy()), DataDokumentu);
    return false;
  }
  if (AllTrim(Tn(pNumerZakupu->PobierzDana())).empty()) {
    NieprawidlowePole("Pole numeru dokumentu nabycia nie zostało wypełnione", NrDokumentuNabycia);
    return false;
  }
  if (przyjecie < nabycie) {
    NieprawidlowePole("Data przyjęcia do użytkowania nie może być wcześniejsza niż data nabycia środka trwałego", DataPrzyjeciaDoUzytkowania);
    return false;
  }
  if (dok < nabycie) {
    NieprawidlowePole("Data nabycia nie może być większa od daty dokumentu", DataNabycia);
    return false;
  }
  if (!pDane->waliduj()) return false;
  if (!pWartosc->waliduj()) return false;
  if (!pSamochod->waliduj() || !pKup->waliduj()) return false;
  if (WorkSpace) WorkSpace->wybierz();
  if (cSymbol == "BO") {
    if (dok < przyjecie) {
      NieprawidlowePole("Dla dokumentu BO data przyjęcia do użytkowania nie może być większa od daty dokumentu", DataPrzyjeciaDoUzytkowania);
      return false;
    }
    if (klucz(nabycie) >= klucz(dok)) {
      NieprawidlowePole("Dla dokumentu BO miesiąc nabycia musi być mniejszy od miesiąca dokumentu. W przeciwnym wypadku Środek trwały należy "
                        "przyjąć dokumentem OT",
                        5);
      return false;
    }
    if (klucz(przyjecie) >= klucz(dok)) {
      NieprawidlowePole("Dla dokumentu BO miesiąc przekazania do użytkowania musi być mniejszy od miesiąca dokumentu. W przeciwnym wypadku "
                        "Środek trwały należy przyjąć dokumentem OT",
                        6);
      return false;
    }
    return true;
  }
  if (!pWDniu->waliduj()) return false;
  const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  const int kluczOstatniej = RokKsiegowy() * 100 + ostatni;
  if (klucz(przyjecie) <= kluczOstatniej) {
    NieprawidlowePole(ostatni == 0 ? std::string("Ostatnia amortyzacja Środków Trwałych była w miesiącu grudniu poprzedniego roku. Środek "
                                                 "trwały może zostać przyjęty do użytkowania w styczniu")
                                   : "Ostatnia amortyzacja Środków Trwałych była w miesiącu " +
                                         FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(std::to_string(kluczOstatniej)) +
                                         ". Środek trwały może zostać przyjęty do użytkowania w następnym miesiącu",
                      6);
    return false;
  }
  if (klucz(przyjecie) > klucz(dok) &&
      !Pytanie("Miesiąc przyjęcia do użytkowania nie powinien być większy niż miesiąc dokumentu. Czy chcesz mimo to wprowadzić taką datę?"))
    return false;
  return true;
}

void ZakupSrodkaTrwalego::ZapiszRekord(bool przenumeruj) {
  FieldPut("NUMER_DOK", Wartosc(pNumer->pobierzDana()));
  FieldPut("DATA_DOK", pData->PobierzDana());
  FieldPut("NUMER_ZAK", pNumerZakupu->PobierzDana());
  FieldPut("SP_NABYCIA", pSposob->PobierzDana());
  FieldPut("DATA_ZAK", pDataNabycia->PobierzDana());
  FieldPut("DATA_PRZ", pDataPrzyjecia->PobierzDana());
  pDane->zapiszZmiany(przenumeruj);
  pWartosc->zapiszZmiany();
  pWDniu->zapiszZmiany();
  pSamochod->zapiszZmiany();
  pKup->zapiszZmiany();
  if (FieldGet("WART_INWEN").liczbaLub(Liczba(0)) < Liczba(0)) FieldPut("WART_INWEN", Wartosc(Liczba(0).zeSkala(2)));
  // A one-off write-off takes the year of acceptance: regular depreciation starts in the next January.
  if (FieldGet("TRZY").logicznaLub(false) || FieldGet("PROPORCJA").logicznaLub(false) || FieldGet("PIECDZIES").logicznaLub(false) ||
      FieldGet("STO").logicznaLub(false))
    FieldPut("MIES_NAMOR", Wartosc(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(13, D(pDataPrzyjecia->PobierzDana()).rok())));
}

bool ZakupSrodkaTrwalego::ZapiszZmiany() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const std::string stary = AllTrim(Tn(FieldGet("NR_INWEN")));
  if (!RECLOCK()) {
    // Nothing is written: the user is told and the window stays open.
    Niepowodzenie("Nie można zapisać środka trwałego " + AllTrim(stary.empty() ? numerInwentarzowy() : stary) +
                  " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
    return false;
  }
  if (!zablokowanyBezZmian()) return false;
  {
    // The card and its acceptance document are written together or not at all.
    TransakcjaDanych t;
    ZapiszRekord(true);
    const std::string nr = AllTrim(numerInwentarzowy());
    long id = 0;
    if (!stary.empty()) {
      KontekstZbioru q;
      if (XQL(kZapytanieDokumentu, Wartosc(RokKsiegowy()), Wartosc(nr))) id = XqlRecNo();
      XQLCLOSE();
    }
    const int obszar = OTWORZZBIOR("DOKUMENT");
    bool ok = true;
    if (id == 0 && !stary.empty()) {
      ok = false;
    } else if (id == 0) {
      ok = RECAPPEND();
    } else {
      UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
      DbGoTop();
      ok = !Eof() && FORCERECLOCK();
    }
    if (ok) {
      FieldPut("DOKUMENT", Wartosc(cSymbol));
      FieldPut("NUMER_DOK", Wartosc(pNumer->pobierzDana()));
      FieldPut("NUMER_DOKS", Wartosc(!pNumer->czyDowolny()));
      FieldPut("DATA_DOK", pData->PobierzDana());
      FieldPut("SP_NABYCIA", pSposob->PobierzDana());
      FieldPut("NUMER_ZAK", pNumerZakupu->PobierzDana());
      FieldPut("DATA_ZAK", pDataNabycia->PobierzDana());
      FieldPut("DATA_PRZ", pDataPrzyjecia->PobierzDana());
      FieldPut("SPRZEDAZ", Wartosc(false));
      FieldPut("WYKRESL", Wartosc(" "));
      pDane->zapiszZmianyDoDokumentu();
      pWartosc->zapiszZmianyDoDokumentu();
      if (FieldGet("WART_INWEN").liczbaLub(Liczba(0)) < Liczba(0)) FieldPut("WART_INWEN", Wartosc(Liczba(0).zeSkala(2)));
      FieldPut("WARTOSC", pWartosc->oWartoscPoczatkowa->PobierzDana());
      RECUNLOCK();
    }
    ZamknijZbior(obszar);
    if (WorkSpace) WorkSpace->wybierz();
    if (!ok) {
      // Nothing of the card stays written without its document; a card
      // appended for this save goes too, so that nothing blank is left.
      if (stary.empty()) {
        USUNREKORD();
        Rekord = 0;
      }
      RECUNLOCK();
      Niepowodzenie(stary.empty() || id != 0 ? "Nie można zapisać dokumentu " + cSymbol + " środka trwałego " + nr +
                                                   " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę."
                                             : std::string("Nie można poprawić dokumentu Środków Trwałych"));
      return false;
    }
    t.zatwierdz();
  }
  if (WorkSpace) WorkSpace->wybierz();
  RECUNLOCK();
  nrZBazy_ = AllTrim(numerInwentarzowy());
  numerDokZBazy_ = pNumer->pobierzDana();
  if (przegladarka) przegladarka->refreshAll();
  if (cSymbol != "OT" || !Pytanie(kPytanieKsiegowania)) return true;
  // The posting runs after every lock is released; the save waits for the editor.
  auto e = KsiegowanieSrodkowTrwalych::ksieguj(nrZBazy_);
  if (!e) return true;
  ksiegowanie = e;
  e->show();
  EVENTLOOP(*e);
  return true;
}

void ZakupSrodkaTrwalego::klonuj() {
  if (Rekord != 0) WypelnijPola();
  nrZBazy_.clear();
  numerDokZBazy_.clear();
  pDane->ustawNumerInwentarzowyZBazyDanych("");
  pWartosc->oWartoscDotychczasowegoUmozenia->UstawDana(Wartosc(Liczba(0).zeSkala(2)));
  pWartosc->oblicz();
  UstawKolejnyWolny();
}

void ZakupSrodkaTrwalego::UstawKolejnyWolny() {
  pNumer->czyDowolny(false);
  pNumer->ustawDana("1/" + std::to_string(RokKsiegowy()));
  pNumer->kolejnyWolny();
}

namespace {
// new(title, work area, record, browser, symbol): a new card for record 0.
Rejestracja<ZakupSrodkaTrwalego> rZakup("ZakupSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](Definicja<ZakupSrodkaTrwalego>& d) {
  using Z = ZakupSrodkaTrwalego;
  d.konstruktor([](Argumenty a) {
     const std::string symbol = arg(a, 4).tekstLub("");
     auto z = std::make_shared<Z>(symbol.empty() ? std::string("OT") : symbol);
     ZrodloWierszyPtr obszar;
     if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(arg(a, 1).calkowitaLub(0));
     const long rekord = arg(a, 2).calkowitaLub(0);
     std::string tytul = arg(a, 0).tekstLub("");
     if (tytul.empty()) tytul = rekord ? Z::kTytulEdycji : z->symbol() == "BO" ? Z::kTytulBO : Z::kTytulOT;
     z->Init(tytul, obszar, rekord);
     return z;
   })
      .metoda("miesiecznyOdpis", &Z::miesiecznyOdpis)
      .metoda("iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku", &Z::iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku)
      .metoda("pobierzDaneDoDokumentu", [](Z&, Argumenty) { return Wartosc(Z::pobierzDaneDoDokumentu()); })
      // Only an array of the card's fields is copied.
      .metoda("wstawDaneDoDokumentu", [](Z&, Argumenty a) {
        if (arg(a, 0).jestTablica()) Z::wstawDaneDoDokumentu(arg(a, 0).tablica());
        return Wartosc();
      })
      .metoda("klonuj", &Z::klonuj, odpowiadaSoba)
      .metoda("UstawKolejnyWolny", &Z::UstawKolejnyWolny, odpowiadaSoba);
});
}  // namespace
