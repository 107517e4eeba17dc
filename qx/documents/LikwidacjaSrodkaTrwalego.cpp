#include "LikwidacjaSrodkaTrwalego.h"

#include <algorithm>

#include "PoleNumeruDokumentuSrodkaTrwalego.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "KsiegowanieSrodkowTrwalych.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Zegar.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "qx/card/PolaSrodkaTrwalego.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"
#include "qx/depreciation/PunktyPrzywracania.h"
#include "platform/runtime/Adaptery.h"
#include "ksiegi/Skroty.h"

namespace {
// Help topics.
constexpr int kPomocDatyLikwidacji = 540;
constexpr int kPomocNumeruDokumentuLikwidacji = 541;
constexpr int kPomocKsiegowaniaLikwidacji = 1669;

using skroty::T;
using skroty::D;
using skroty::L;
int klucz(const Data& d) { return d.pusta() ? 0 : d.rok() * 100 + d.miesiac(); }
std::string slownie(int k) {
  return FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(k % 100, k / 100));
}
const std::string kCrLf2 = "\r\n\r\n";
// The types of a document without an e-invoice number: the number field shows their description.
const char* const kTypyBezNumeru[] = {"OFF", "BFK", "DI"};
std::string opisTypuWefo(const std::string& kod) {
  for (const auto& o : TypyDokumentowWefo::wszystkie())
    if (o.kod == kod) return o.opis;
  return {};
}

// A save stopped part way: the message for the user, nothing kept.
struct Przerwanie {
  std::string komunikat;
};
std::string zajety(const std::string& co) {
  return co + " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.";
}

// A table of a year: by name for the accounting year, else through the year's folder.
int otworz(const char* tabela, int rok) {
  return OTWORZZBIOR(rok == RokKsiegowy() ? std::string(tabela) : (Host().katalogRoku(rok) / tabela).string());
}
struct Zbior {
  int n;
  ~Zbior() {
    if (n) ZamknijZbior(n);
  }
};

// Removes the asset's rows of a table in a year (with `poMiesiacu`, only the
// write-offs of the months after it); each row locked first.
void usunWiersze(const char* tabela, int rok, const std::string& nr, int poMiesiacu = 0) {
  std::vector<long> id;
  {
    KontekstZbioru k;
    const std::string warunek = std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2}" + (poMiesiacu ? " AND MSC_AMO>{3}" : "");
    for (bool j = XQL(warunek, Wartosc(rok), Wartosc(nr), Wartosc(poMiesiacu)); j; j = XQLNEXT()) id.push_back(XqlRecNo());
    XQLCLOSE();
  }
  if (id.empty()) return;
  KontekstZbioru k;
  Zbior z{otworz(tabela, rok)};
  for (long i : id) {
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(i))});
    DbGoTop();
    if (Eof()) continue;
    if (!FORCERECLOCK())
      throw Przerwanie{zajety("Nie można zlikwidować środka trwałego " + nr + ": wiersz tabeli " + tabela + " roku " + std::to_string(rok))};
    USUNREKORD();
  }
}

std::vector<std::shared_ptr<EdycjaWpisu>>& edytory() {
  static std::vector<std::shared_ptr<EdycjaWpisu>> l;
  return l;
}
}  // namespace

LikwidacjaSrodkaTrwalego::LikwidacjaSrodkaTrwalego() : NowyDokumentSrodkowTrwalych("LT", Rozmiar{740, 540}) {}

void LikwidacjaSrodkaTrwalego::TworzPola() {
  cSymbol = "LT";
  KluczPowtarzalny = true;
  rozmiarPol(49);
  const bool wefo = RokKsiegowy() >= 2026;
  const int y = wefo ? 510 : 480;
  setSize({740, y + 60});
  Kontrolka* d = drawingArea();
  auto napis = [d](Punkt p, const char* t) { Nowy<Napis>(d, p, t)->create(); };

  polaDokumentu(y, pSymbol, pNumer);
  pNumer->moznaZmienicRok();

  napis({10, y - 30}, "Data dokumentu");
  pData = Nowy<PoleDaty>(d, Punkt{140, y - 30});
  pData->etykieta = "Data dokumentu";
  pData->create(Wartosc(kPomocDatyDokumentu));
  // The liquidation is dated as its document unless the user says otherwise.
  pData->ustawSlot("dataZmieniona", zdarzenie("Data dokumentu", [this] { pDataLikwidacji->UstawDana(pData->PobierzDana()); }));
  ustawPole(DataDokumentu, pData);

  pDane = Nowy<PoleDanychSrodkaTrwalego>(d, Punkt{10, y - 250}, Rozmiar{720, 220});
  pDane->create();
  pDane->bRekord = [this] { return Rekord; };
  pDane->disable();
  ustawPole(DaneSrodka, pDane);

  pWartosc = Nowy<PoleWartosciSrodkaTrwalego>(d, Punkt{10, y - 400}, Rozmiar{720, 150});
  pWartosc->bDataDokumentu = [this] { return D(pData->PobierzDana()); };
  pWartosc->bDataPrzekazaniaDoUzytkowania = [this] { return dDataPrzekazaniaDoUzytkowania; };
  pWartosc->Tryb = 0;
  pWartosc->Typ = cSymbol;
  pWartosc->create();
  pWartosc->disable();
  ustawPole(WartoscSrodka, pWartosc);

  napis({10, y - 420}, "Data likwidacji");
  napis({10, y - 435}, "lub zbycia");
  pDataLikwidacji = Nowy<PoleDaty>(d, Punkt{140, y - 430});
  pDataLikwidacji->etykieta = "Data likwidacji lub zbycia";
  pDataLikwidacji->create(Wartosc(kPomocDatyLikwidacji));
  pDataLikwidacji->UstawDana(Wartosc(Data()));
  ustawPole(DataLikwidacjiLubZbycia, pDataLikwidacji);

  napis({280, y - 430}, "Przyczyna");
  pPrzyczyna = Nowy<PolePrzyczynyWykreslenia>(d, Punkt{370, y - 430}, Rozmiar{130, 20});
  pPrzyczyna->etykieta = "Przyczyna";
  pPrzyczyna->create();
  ustawPole(Przyczyna, pPrzyczyna);

  napis({510, y - 420}, "Numer");
  napis({510, y - 435}, "dokumentu");
  pPodstawa = Nowy<PoleTekstowe>(d, Punkt{600, y - 430}, Rozmiar{115, 20}, 25);
  pPodstawa->etykieta = "Numer dokumentu likwidacji";
  pPodstawa->create(Wartosc(kPomocNumeruDokumentuLikwidacji));
  pPodstawa->wymagane();
  ustawPole(NumerDokumentuLikwidacji, pPodstawa);

  if (wefo) {
    napis({370, y - 460}, "Numer Wefo");
    pTypWefo = Nowy<PoleTypuDokumentuWefo>(d, Punkt{435, y - 460}, Rozmiar{50, 20});
    pTypWefo->etykieta = "Typ dokumentu Wefo";
    pTypWefo->create();
    if (FunkcjeWefo::obowiazuje()) pTypWefo->wymagane();
    pTypWefo->ustawSlot("itemSelected", zdarzenie("Typ dokumentu Wefo", [this] { zmianaTypuDokumentuWefo(); }));
    ustawPole(TypDokumentuWefo, pTypWefo);
    pNumerWefo = Nowy<PoleTekstowe>(d, Punkt{485, y - 460}, Rozmiar{230, 20}, 45);
    pNumerWefo->etykieta = "Numer Wefo";
    pNumerWefo->create();
    ustawPole(NumerWefo, pNumerWefo);
  }

  PierwszePole = NumerDokumentu;
  dodajPrzyciskDrukowania();
  const int yPrzycisku = Przyciski.size() >= 3 ? Przyciski[2]->pozycja().y : 10;
  auto k = Nowy<PrzyciskZIkona>(d, Punkt{260, yPrzycisku}, Rozmiar{100, 25}, "Księguj", Wartosc(ikony::Ksieguj));
  k->helpLink = Wartosc(kPomocKsiegowaniaLikwidacji);
  Kontrolka* przycisk = k.get();
  k->ustawSlot("activate", zdarzenie("Dokument LT: Księguj", [this, przycisk] { KsiegujMenu(przycisk, this); }));
  k->create();
  Przyciski.push_back(k);
  organizujPrzyciski();
}

void LikwidacjaSrodkaTrwalego::WypelnijPola() {
  ustawDateDokumentu();
  if (WorkSpace) WorkSpace->wybierz();
  dDataPrzekazaniaDoUzytkowania = D(FieldGet("DATA_PRZ"));
  pDane->wypelnij();
  wypelnijWartosc();
  // Today at the earliest on the day the asset was put into use.
  Data l = Zegar::dzis();
  if (l < dDataPrzekazaniaDoUzytkowania) l = dDataPrzekazaniaDoUzytkowania;
  pDataLikwidacji->UstawDana(Wartosc(l));
}

bool LikwidacjaSrodkaTrwalego::PolaWypelnione() {
  const Data dok = D(pData->PobierzDana()), lik = D(pDataLikwidacji->PobierzDana());
  const int mL = klucz(lik), mD = klucz(dok);
  const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  const int mO = ostatni ? RokKsiegowy() * 100 + ostatni : 0;
  if (WorkSpace) WorkSpace->wybierz();
  const std::string nr = T(FieldGet("NR_INWEN"));
  if (!pNumer->waliduj()) return false;
  const int rok = pNumer->rok();
  if (rok > RokKsiegowy()) {
    NieprawidlowePole("Rok dokumentu nie może być większy niż rok księgowy", NumerDokumentu);
    return false;
  }
  if (lik.pusta() || lik < dDataPrzekazaniaDoUzytkowania) {
    NieprawidlowePole("Data likwidacji lub zbycia nie może być wcześniejsza niż data przyjęcia do użytkowania", DataLikwidacjiLubZbycia);
    return false;
  }
  if (rok != dok.rok()) {
    NieprawidlowePole("Rok dokumentu musi odpowiadać dacie dokumentu", DataDokumentu);
    return false;
  }
  if (rok != lik.rok()) {
    NieprawidlowePole("Rok dokumentu musi odpowiadać dacie likwidacji", DataLikwidacjiLubZbycia);
    return false;
  }
  if (T(pPodstawa->PobierzDana()).empty()) {
    NieprawidlowePole("Pole numeru dokumentu likwidacji środka trwałego nie zostało wypełnione", NumerDokumentuLikwidacji);
    return false;
  }
  if (mL <= mO) {
    // Retroactive: only an asset fully written off by the liquidation month, and only when the user agrees.
    auto w = FunkcjeAmortyzacji::WartoscInwentarzowaSrodkaTrwalego(nr, FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(lik));
    if (!w) {
      NieprawidlowePole("Nie można określić wartości środka trwałego na " + slownie(mL) + "." + kCrLf2 +
                            "Ostatnia amortyzacja środków trwałych była w miesiącu " + slownie(mO) + "." + kCrLf2 +
                            "Środek trwały powinien być zlikwidowany dopiero w kolejnym miesiącu lub w miesiącu po zakończeniu amortyzacji.",
                        19);
      return false;
    }
    if (!Zaokraglij(*w, 2).zero()) {
      NieprawidlowePole("Wartość inwentarzowa środka trwałego w miesiącu " + slownie(mL) + " wynosi " + StrTrim(Wartosc(*w)) + " zł." + kCrLf2 +
                            "W przypadku wstecznej likwidacji środka trwałego, środek trwały może być zlikwidowany dopiero po zakończeniu "
                            "amortyzacji.",
                        19);
      return false;
    }
    if (!Pytanie("Ostatnia amortyzacja środków trwałych była w miesiącu " + slownie(mO) + "." + kCrLf2 +
                 "Środek trwały będzie zlikwidowany retrospektywnie z datą przeszłą. Wykonanie tej operacji wpłynie na wydruki dotyczące "
                 "przeszłości. Po zlikwidowaniu środka trwałego może nie być możliwe jego przywrócenie." +
                 kCrLf2 + "Czy mimo to chcesz kontynuować?"))
      return false;
  }
  if (mL != mD && !Pytanie("Miesiąc likwidacji lub zbycia nie odpowiada miesiącowi dokumentu." + kCrLf2 + "Czy mimo to chcesz kontynuować?")) {
    pDataLikwidacji->setInputFocus();
    return false;
  }
  return true;
}

void LikwidacjaSrodkaTrwalego::ZapiszRekord(bool) {
  const std::string przyczyna = T(pPrzyczyna->PobierzDana());
  FieldPut("DATA_LIK", pDataLikwidacji->PobierzDana());
  FieldPut("PODSTAWA", Wartosc(T(pPodstawa->PobierzDana())));
  FieldPut("SPRZEDAZ", Wartosc(przyczyna == "Z"));
  FieldPut("WYKRESL", Wartosc(przyczyna));
}

bool LikwidacjaSrodkaTrwalego::ZapiszZmiany() {
  KontekstZbioru kontekst;
  const Data lik = D(pDataLikwidacji->PobierzDana()), dok = D(pData->PobierzDana());
  const int mL = klucz(lik);
  // With no run made in the accounting year none of its months is passed:
  // only a liquidation dated in an earlier year is retroactive then.
  const int mO = RokKsiegowy() * 100 + FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
  if (!WorkSpace) return false;
  WorkSpace->wybierz();
  if (Rekord > 0) WorkSpace->idzDoRekordu(Rekord);
  const std::string nr = T(FieldGet("NR_INWEN"));
  if (!zablokujDoZapisu(zajety("Nie można zapisać dokumentu LT środka trwałego " + nr))) return false;
  const Liczba v = L(pWartosc->oWartoscInwentarzowa->PobierzDana());
  const Liczba a = wartoscAmortyzacjiLikwidacji();
  WorkSpace->wybierz();
  const bool wstecz = mL <= mO;
  const int r = lik.rok(), m = lik.miesiac();
  std::shared_ptr<OknoOczekiwania> czekaj;
  if (wstecz) {
    czekaj = Nowy<OknoOczekiwania>(nullptr, "Trwa wsteczna likwidacja środka trwałego");
    czekaj->create();
  }
  struct Zamknij {
    std::shared_ptr<OknoOczekiwania>& o;
    ~Zamknij() {
      if (o) o->destroy();
    }
  } zamknij{czekaj};
  bool zablokowana = true;
  try {
    // The card, the other year's card, the removals, the document and the
    // runs' restore points: all of it or none.
    PunktyPrzywracania::ZmianaPunktow punkty;
    TransakcjaDanych t;
    ZapiszRekord(true);
    const Tablica dane = pobierzDaneDoDokumentu();
    // Written and released before the removals, which in a retroactive
    // liquidation of an earlier year take this very card out of the year.
    RECUNLOCK();
    zablokowana = false;
    if (wstecz && r != RokKsiegowy()) {
      // The card of the liquidation year says so too.
      long id = 0;
      {
        KontekstZbioru q;
        if (XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(r), Wartosc(nr))) id = XqlRecNo();
        XQLCLOSE();
      }
      if (id) {
        KontekstZbioru q;
        Zbior z{otworz("SRODKI", r)};
        UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(id))});
        DbGoTop();
        if (!Eof()) {
          if (!FORCERECLOCK()) throw Przerwanie{zajety("Nie można zapisać karty środka trwałego " + nr + " roku " + std::to_string(r))};
          ZapiszRekord(true);
          RECUNLOCK();
        }
      }
    }
    if (wstecz) {
      usunWiersze("AMORTYZ", r, nr, m);
      for (int rok : DaneRoczne::DostepneLata())
        if (rok > r)
          for (const char* tabela : {"AMORTYZ", "DOKUMENT", "SRODKI"}) usunWiersze(tabela, rok, nr);
    }
    {
      KontekstZbioru q;
      Zbior z{otworz("DOKUMENT", wstecz ? r : RokKsiegowy())};
      if (!RECAPPEND()) throw Przerwanie{zajety("Nie można zapisać dokumentu LT środka trwałego " + nr)};
      // SQL storage keys every year's rows by ROK; an append stamps the accounting year.
      FieldPut("ROK", Wartosc(wstecz ? r : RokKsiegowy()));
      wstawDaneDoDokumentu(dane);
      const std::string przyczyna = T(pPrzyczyna->PobierzDana());
      FieldPut("DOKUMENT", Wartosc(cSymbol));
      FieldPut("NUMER_DOK", Wartosc(pNumer->pobierzDana()));
      FieldPut("NUMER_DOKS", Wartosc(!pNumer->czyDowolny()));
      FieldPut("DATA_DOK", Wartosc(dok));
      FieldPut("DATA_LIK", Wartosc(lik));
      FieldPut("PODSTAWA", Wartosc(T(pPodstawa->PobierzDana())));
      FieldPut("SPRZEDAZ", Wartosc(przyczyna == "Z"));
      FieldPut("WYKRESL", Wartosc(przyczyna));
      // The month's write-off goes with the document: the card keeps its values.
      FieldPut("WARTOSC", Wartosc(v - a));
      FieldPut("WART_INWEN", Wartosc((v - a).znak() < 0 ? Liczba(0).zeSkala(2) : v - a));
      FieldPut("UMORZENIE", Wartosc(L(FieldGet("UMORZENIE")) + a));
      if (pTypWefo) {
        FieldPut("WEFO_TYP", pTypWefo->PobierzDana());
        FieldPut("WEFO_REF", Wartosc(T(pNumerWefo->PobierzDana())));
      }
      RECUNLOCK();
      if (wstecz) {
        // The restore points tell the same: from the liquidation month on the
        // card is liquidated and the document is there (beside the asset's
        // acceptance and other documents, which stay); later write-offs of the
        // year go, and the asset leaves every point of the later years.
        PunktyPrzywracania::ZmianaPunktow::Pola dokument;
        for (const auto& p : KatalogTabel::instancja().definicja("DOKUMENT").pola) dokument.emplace_back(p.nazwa, FieldGet(p.nazwa));
        const PunktyPrzywracania::ZmianaPunktow::Pola karta = {{"DATA_LIK", Wartosc(lik)},
                                                               {"PODSTAWA", Wartosc(T(pPodstawa->PobierzDana()))},
                                                               {"SPRZEDAZ", Wartosc(przyczyna == "Z")},
                                                               {"WYKRESL", Wartosc(przyczyna)}};
        for (int mc = m; mc <= 12; ++mc) {
          punkty.zapiszKarte(r, mc, nr, karta);
          if (mc > m) punkty.usun(r, mc, "AMORTYZ", nr, m);
          punkty.dopiszDokument(r, mc, dokument);
        }
        for (int rok : DaneRoczne::DostepneLata())
          if (rok > r)
            for (int mc = 1; mc <= 12; ++mc)
              for (const char* tabela : {"AMORTYZ", "DOKUMENT", "SRODKI"}) punkty.usun(rok, mc, tabela, nr);
      }
    }
    punkty.wykonaj();
    punkty.wstaw();
    WorkSpace->wybierz();
    t.zatwierdz();
    punkty.zakoncz();
  } catch (const Przerwanie& p) {
    WorkSpace->wybierz();
    if (zablokowana) RECUNLOCK();
    Niepowodzenie(p.komunikat);
    return false;
  } catch (...) {
    WorkSpace->wybierz();
    if (zablokowana) RECUNLOCK();
    throw;
  }
  WorkSpace->wybierz();
  WorkSpace->odswiez();
  if (przegladarka) przegladarka->refreshAll();
  return true;
}

void LikwidacjaSrodkaTrwalego::zmianaTypuDokumentuWefo() {
  if (!pTypWefo || !pNumerWefo) return;
  const std::string typ = T(pTypWefo->PobierzDana());
  if (typ.empty()) {
    pNumerWefo->enable();
    const std::string pokazany = T(pNumerWefo->PobierzDana());
    for (const char* t : kTypyBezNumeru)
      if (pokazany == opisTypuWefo(t)) pNumerWefo->UstawDana(Wartosc(std::string()));
    return;
  }
  if (std::find(std::begin(kTypyBezNumeru), std::end(kTypyBezNumeru), typ) != std::end(kTypyBezNumeru)) {
    pNumerWefo->UstawDana(Wartosc(opisTypuWefo(typ)));
    pNumerWefo->disable();
    return;
  }
  pNumerWefo->disable();
  pNumerWefo->UstawDana(Wartosc(std::string()));
}

// ---------------------------------------------------------------- posting

void LikwidacjaSrodkaTrwalego::KsiegujMenu(Kontrolka* przycisk, LikwidacjaSrodkaTrwalego* okno) {
  auto m = Nowy<MenuPodreczne>(przycisk);
  m->addItem("Księguj &bez DW", zdarzenie("Księguj bez DW", [okno] { Ksieguj(false, okno); }));
  m->addItem("Księguj &z DW", zdarzenie("Księguj z DW", [okno] { Ksieguj(true, okno); }));
  m->popUp(przycisk, Punkt{0, 0});
}

Liczba LikwidacjaSrodkaTrwalego::wartoscDoKosztow(const Liczba& v, const Liczba& u, bool samochod, const Liczba& limit, const Liczba& odpis,
                                                  const Liczba& odpisMax, const Liczba& odpisyWKosztach, const Data& dzien) {
  Liczba w = v;
  const Liczba calosc = v + u;
  // The write-offs were deducted only in the limit's share, so is the value
  // left: a sale and a liquidation alike.
  if (samochod && !calosc.zero() && odpisMax < odpis)
    w = PrzepisyAmortyzacji::kosztZbyciaSamochodu(dzien, calosc, std::min(limit, calosc), odpisyWKosztach, u);
  return w.znak() < 0 ? Liczba(0) : w;
}

bool LikwidacjaSrodkaTrwalego::Ksieguj(bool zDw, LikwidacjaSrodkaTrwalego* okno) {
  Liczba v, u;
  Data d;
  std::string n;
  {
    KontekstZbioru k;
    // The card current: its limit, and the write-offs of the write-down counted as costs up to the document.
    auto karta = [&](bool jest) {
      if (!jest) return;
      v = wartoscDoKosztow(v, u, FieldGet("SAMOCHOD").logicznaLub(false), L(FieldGet("WARTOSC")), L(FieldGet("MIES_OA")),
                           L(FieldGet("MIES_OAS")), FunkcjeAmortyzacji::odpisyWKosztach(d, u), d);
    };
    if (okno) {
      // The window's own card, wherever its list has moved since.
      auto obszar = okno->WorkSpace;
      if (obszar) {
        obszar->wybierz();
        if (okno->Rekord > 0) obszar->idzDoRekordu(okno->Rekord);
      }
      const Liczba a = okno->wartoscAmortyzacjiLikwidacji();
      if (obszar) obszar->wybierz();
      v = L(okno->pWartosc->oWartoscInwentarzowa->PobierzDana()) - a;
      u = L(FieldGet("UMORZENIE")) + a;
      d = D(okno->pData->PobierzDana());
      n = AllTrim(okno->pNumer->pobierzDana());
      karta(!Eof());
    } else {
      v = L(FieldGet("WART_INWEN"));
      u = L(FieldGet("UMORZENIE"));
      d = D(FieldGet("DATA_DOK"));
      n = T(FieldGet("NUMER_DOK"));
      const std::string nr = T(FieldGet("NR_INWEN"));
      karta(XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr)));
      XQLCLOSE();
    }
    // An undepreciated value is never below zero, whatever the forecast took off.
    if (v.znak() < 0) v = Liczba(0);
  }
  if (UstawieniaFirmyRoku::wczytaj(d.rok()).ryczaltW(d.miesiac())) {
    Niepowodzenie("Nie można zaksięgować niezamortyzowanej wartości Qx rozliczając się według ewidencji przychodów");
    return false;
  }
  if (Zaokraglij(v, 2).zero()) {
    Niepowodzenie("Nie można zaksięgować niezamortyzowanej wartości Qx, gdyż wartość ta jest równa zeru.");
    return true;
  }
  auto e = KsiegowanieSrodkowTrwalych::edytorWewnetrzny(kTytulKsiegowania, kOpisKsiegowania, d);
  e->ustawNumerDokumentu("LT " + n);
  if (zDw) e->automatycznieWprowadzDowodWewnetrzny(Wartosc());
  e->ustawKwote(Zaokraglij(v, 2));
  e->show();
  auto& l = edytory();
  std::erase_if(l, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  l.push_back(e);
  return true;
}

std::vector<std::shared_ptr<EdycjaWpisu>> LikwidacjaSrodkaTrwalego::otwarteEdytory() {
  auto& l = edytory();
  std::erase_if(l, [](const std::shared_ptr<EdycjaWpisu>& o) { return o->status() != 1; });
  return l;
}

namespace {
Rejestracja<LikwidacjaSrodkaTrwalego> rLikwidacja("LikwidacjaSrodkaTrwalego", "NowyDokumentSrodkowTrwalych", "Qx", [](auto& d) {
  using Lt = LikwidacjaSrodkaTrwalego;
  d.konstruktor(NowyDokumentSrodkowTrwalych::nowy<Lt>)
      .metoda("zmianaTypuDokumentuWefo", &Lt::zmianaTypuDokumentuWefo, odpowiadaSoba)
      .metodaKlasy("KsiegujMenu", &Lt::KsiegujMenu)
      .metodaKlasy("Ksieguj", &Lt::Ksieguj);
});
}  // namespace
