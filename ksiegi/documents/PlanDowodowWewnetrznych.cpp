// The list of internal documents and their posting through the entry editor;
// the classes and the posting function by name.
#include "DowodyWewnetrzne.h"
#include "UsuwanieDokumentu.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
std::string T(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
int rokRekordu() {
  const int r = PoleIstnieje("ROK") ? FieldGet("ROK").calkowitaLub(0) : 0;
  return r > 0 ? r : RokKsiegowy();
}
std::string numerRekordu() { return NumerDowodu(rokRekordu(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0)); }
}  // namespace

// ---------------------------------------------------------------- posting

bool ZaznaczDowodWewnetrznyZaksiegowany(int rok, int miesiac, int numer) {
  KontekstZbioru k;
  const std::string nr = NumerDowodu(rok, miesiac, numer);
  OTWORZZBIOR(rok == RokKsiegowy() ? std::string("DW") : (Host().katalogRoku(rok) / "DW").string());
  struct Zamknij {
    ~Zamknij() { ZamknijZbior(); }
  } zamknij;
  UstawFiltrSQL("ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
  DbGoTop();
  if (Eof()) {
    Niepowodzenie("Dokument został zapisany, ale dowodu wewnętrznego " + nr + " już nie ma – nie oznaczono go jako zaksięgowanego.");
    return false;
  }
  if (FieldGet("STAN").calkowitaLub(0) == 1) return true;
  if (!RECLOCK()) {
    Niepowodzenie("Dokument został zapisany, ale dowodu wewnętrznego " + nr +
                  " nie oznaczono jako zaksięgowanego – rekord jest używany na innym stanowisku. Zmień jego stan na liście dowodów "
                  "wewnętrznych.");
    return false;
  }
  FieldPut("STAN", Wartosc(1));
  RECUNLOCK();
  DbCommit();
  return true;
}

bool KsiegowanieDowoduWewnetrznego(const ZrodloWierszyPtr& obszar) {
  if (!obszar) return false;
  KontekstZbioru k;
  obszar->wybierz();
  if (obszar->eof()) return false;
  if (FieldGet("STAN").calkowitaLub(0) == 1) {
    Powiadomienie("Dowód wewnętrzny jest już zaksięgowany");
    return false;
  }
  // The document's identity is taken now: the block marks this one, whatever the list shows when the entry is saved.
  const int rok = rokRekordu(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  const Data data = FieldGet("DATA").dataLub();
  const Liczba razem = Zaokraglij(FieldGet("RAZEM").liczbaLub(Liczba(0)), 2);
  const std::string waluta = T(FieldGet("WALUTA"));
  const Liczba kurs = FieldGet("KURS").liczbaLub(Liczba(0));
  if (Waluta::obca(waluta) && kurs <= Liczba(0)) {
    Niepowodzenie("Dowód wewnętrzny " + NumerDowodu(rok, miesiac, numer) + " jest w walucie " + waluta +
                  " bez kursu – jego wartości nie można przeliczyć na złote. Wpisz kurs w dowodzie i zaksięguj go ponownie.");
    return false;
  }
  std::string uwagi;
  if (!waluta.empty() && !kurs.zero() && !T(FieldGet("TABELA")).empty()) {
    uwagi = "Tabela " + T(FieldGet("TABELA"));
    const Data d = FieldGet("TABELA_D").dataLub();
    if (!d.pusta()) uwagi += " z dnia " + d.dtoc();
  }
  std::vector<std::string> nazwy;
  {
    KontekstZbioru q;
    for (bool b = XQL("FROM DWT WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)}); b; b = XQLNEXT())
      nazwy.push_back(T(FieldGet("NAZWA")));
    XQLCLOSE();
  }
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Księgowanie dowodu wewnętrznego", nullptr, 0, nullptr, data);
  e->ustawKontrahenta(Wartosc(KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie dowodów wewnętrznych", true)));
  e->ustawNumerDokumentu(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(rok, miesiac, numer, true));
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->WlaczeniePol();
  e->ustawKwote(razem, true);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  if (nazwy.size() == 1) e->ustawOpis(nazwy.front());
  if (!uwagi.empty()) e->ustawUwagi(uwagi);
  e->bNaOk = UtworzBlok([rok, miesiac, numer](Argumenty) {
    WykonajZdarzenie("Dowód wewnętrzny: zaksięgowany", [&] { ZaznaczDowodWewnetrznyZaksiegowany(rok, miesiac, numer); });
    return Wartosc();
  });
  e->show();
  EVENTLOOP(*e);
  return true;
}

// ---------------------------------------------------------------- list

PlanDowodowWewnetrznych::PlanDowodowWewnetrznych(Kontrolka* wlasciciel) : PlanPodwojny(wlasciciel) {}

bool PlanDowodowWewnetrznych::init() {
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("DW"))) return false;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  auto kol = [](std::function<Wartosc()> f) { return UtworzBlok([f = std::move(f)](Argumenty) { return f(); }); };
  p.addColumn(kol([] { return Wartosc(numerRekordu()); }), 12, "Numer", "C");
  p.addColumn(kol([] { return FieldGet("DATA"); }), 10, "Data\rdowodu", "D");
  p.addColumn(kol([] { return Wartosc(FieldGet("RAZEM").liczbaLub(Liczba(0))); }), 12, "Wartość", "Z");
  p.addColumn(kol([] { return Wartosc(T(FieldGet("UWAGI"))); }), 35, "Uwagi", "C");
  p.addColumn(kol([] { return Wartosc(FieldGet("STAN").calkowitaLub(0) == 0 ? "Nie" : "Tak"); }), 5, "Zaksięgowany", "C");
  p.ustawSlot("itemSelected", zdarzenie("Dowody wewnętrzne: wybór", [this] { itemSelected(); }));

  oPozycje = std::make_shared<PasywnaPrzegladarkaDowodowWewnetrznych>(drawingArea(), Punkt{5, 100});
  oPozycje->nazwa = "Pozycje";
  utworzZakladke(drawingArea(), oPozycje);

  auto& r = *Ramka_;
  auto przycisk = [&](const char* napis, int ikona, Wartosc pomoc, std::function<void()> f, int skrot) {
    r.dodaj(napis, Wartosc(ikona), pomoc, zdarzenie(std::string("Dowody wewnętrzne: ") + napis, std::move(f)));
    if (skrot) r.skrotKlawiszowyOstatniego(skrot);
  };
  przycisk("Nowy", 6, Wartosc(1403), [this] { nowy(); }, 65649);
  przycisk("Klonuj", 119, Wartosc(1409), [this] { klonuj(); }, 0);
  przycisk("Podgląd", 15, Wartosc(), [this] { podglad(); }, 65650);
  przycisk("Edytuj", 8, Wartosc(1404), [this] { edytuj(); }, 65651);
  przycisk("Drukuj", 4, Wartosc(), [this] {
    KontekstZbioru k;
    WorkSpace->wybierz();
    if (WorkSpace->eof()) return;
    auto w = std::make_shared<WydrukDowoduWewnetrznego>();
    w->Init("Wydruk dowodu wewnętrznego", WorkSpace, WorkSpace->recNo());
    w->drukuj();
    w->destroy();
  }, 65652);
  przycisk("Księguj", 10, Wartosc(1405), [this] { ksieguj(); }, 65654);
  przycisk("     Zmień stan ks", 77, Wartosc(1407), [this] { zmienStanKsiegowania(); }, 0);
  przycisk("Usuń", 12, Wartosc(1408), [this] { usun(); }, 65655);
  r.rozmiesc(4);
  show();
  p.skoczNaKoniec();
  aktualizujPrzegladarkeDodatkowa();
  return true;
}

void PlanDowodowWewnetrznych::otwarto(const std::shared_ptr<OknoEdycji>& o) {
  okno = o;
  okna_.dodaj(o);
}

void PlanDowodowWewnetrznych::destroy() {
  okna_.anulujWszystkie();
  okno.reset();
  PlanPodwojny::destroy();
  if (WorkSpace) WorkSpace->zamknij();
}

void PlanDowodowWewnetrznych::drawingAreaResize(Rozmiar r) {
  PlanPodwojny::drawingAreaResize(r);
  if (oPozycje) oPozycje->przeskalujProporcjonalnie(2);
}

void PlanDowodowWewnetrznych::aktualizujPrzegladarkeDodatkowa() {
  if (!oPozycje || !WorkSpace) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) {
    oPozycje->aArray = Wartosc::tablica({PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz()});
    oPozycje->refreshAll();
    return;
  }
  oPozycje->aktualizuj(rokRekordu(), FieldGet("MIESIAC"), FieldGet("NUMER"));
}

void PlanDowodowWewnetrznych::itemSelected() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) == 0) edytuj();
  else podglad();
}

namespace {
// The window reports back to the list: the rows and the details are shown anew.
void poZamknieciu(PlanDowodowWewnetrznych& l, OknoEdycji& o, BlokPtr dalej = nullptr) {
  std::weak_ptr<Obiekt> lista = l.weak_from_this();
  o.bNaKoniec = UtworzBlok([lista, dalej](Argumenty a) {
    if (dalej) dalej->wykonaj(a);
    if (auto p = std::dynamic_pointer_cast<PlanDowodowWewnetrznych>(lista.lock()); p && p->status() == 1) {
      if (p->Przegladarka_) p->Przegladarka_->refreshAll();
      p->aktualizujPrzegladarkeDodatkowa();
    }
    return Wartosc();
  });
}
}  // namespace

void PlanDowodowWewnetrznych::nowy() {
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  o->Init(EdycjaDowoduWewnetrznego::kTytulNowego, WorkSpace, 0, Przegladarka_.get());
  poZamknieciu(*this, *o);
  otwarto(o);
}

void PlanDowodowWewnetrznych::edytuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) != 0) {
    Niepowodzenie("Nie można edytować zaksięgowanego dowodu wewnętrznego");
    return;
  }
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  o->Init(EdycjaDowoduWewnetrznego::kTytulEdycji, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  poZamknieciu(*this, *o);
  otwarto(o);
}

void PlanDowodowWewnetrznych::podglad() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  auto o = std::make_shared<PodgladDowoduWewnetrznego>();
  o->Init(PodgladDowoduWewnetrznego::kTytul, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  otwarto(o);
}

void PlanDowodowWewnetrznych::klonuj(int rok) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (rok == 0) {
    auto wybrany = DaneRoczne::WybierzRok(0, 0, "Wybierz rok w którym ma być utworzony dowód wewnętrzny");
    if (!wybrany) return;
    rok = *wybrany;
  }
  const long zrodlo = WorkSpace->recNo();
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  if (rok == RokKsiegowy()) {
    o->Init(EdycjaDowoduWewnetrznego::kTytulKlonu, WorkSpace, 0, Przegladarka_.get());
    poZamknieciu(*this, *o);
  } else {
    // The other year's headers stay open while its clone window lives.
    auto inny = ZrodloObszaru::otworz((Host().katalogRoku(rok) / "DW").string());
    o->nRok = rok;
    o->Init(EdycjaDowoduWewnetrznego::kTytulKlonu, inny, 0, nullptr);
    o->ustawRok(rok);
    poZamknieciu(*this, *o, UtworzBlok([inny](Argumenty) {
                   inny->zamknij();
                   return Wartosc();
                 }));
  }
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(zrodlo);
  o->WstawDane(Wartosc(o->pNumer->oMiesiac ? MiesiacKsiegowy() : 0));
  o->kolejnyWolny();
  otwarto(o);
}

void PlanDowodowWewnetrznych::ksieguj() {
  KsiegowanieDowoduWewnetrznego(WorkSpace);
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanDowodowWewnetrznych::zmienStanKsiegowania(bool pytaj) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (pytaj && !Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania dowodu wewnętrznego?")) return;
  WorkSpace->wybierz();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można zmienić stanu zaksięgowania dowodu wewnętrznego " + numerRekordu() +
                  " – rekord jest używany na innym stanowisku.");
    return;
  }
  FieldPut("STAN", Wartosc(FieldGet("STAN").calkowitaLub(0) == 1 ? 0 : 1));
  RECUNLOCK();
  DbCommit();
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanDowodowWewnetrznych::usun() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  const int rok = rokRekordu(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć dowód wewnętrzny numer " + NumerDowodu(rok, miesiac, numer) + "?")) return;
  WorkSpace->wybierz();
  UsunNaglowekZPozycjami("DWT", rok, miesiac, numer, "dowodu wewnętrznego", NumerDowodu(rok, miesiac, numer));
  if (Przegladarka_) Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

// ---------------------------------------------------------------- by name

namespace {
const char* const kModul = "Ksiegi";

template <class T>
std::shared_ptr<T> okno(Argumenty a) {
  auto o = std::make_shared<T>();
  o->Init(arg(a, 0).tekstLub(""), ZrodloZWartosci(arg(a, 1)), arg(a, 2).calkowitaLub(0), PrzegladarkaZWartosci(arg(a, 3)));
  return o;
}

template <class T>
void protokolOkna(DefinicjaKlasy<T>& d) {
  d.metoda("WstawDane", [](T& o, Argumenty a) { o.WstawDane(arg(a, 0)); return ja(o); })
      .metoda("ObliczRazem", [](T& o, Argumenty) { return Wartosc(o.ObliczRazem()); })
      .metoda("zmianaWaluty", [](T& o, Argumenty a) { o.zmianaWaluty(arg(a, 0).logicznaLub(false)); return ja(o); })
      .metoda("zmianaKursu", [](T& o, Argumenty) { o.zmianaKursu(); return Wartosc(); })
      .metoda("drukuj", [](T& o, Argumenty) { o.drukuj(); return ja(o); })
      .metoda("kolejnyWolny", [](T& o, Argumenty) { o.kolejnyWolny(); return Wartosc(); })
      .metoda("ustawRok", [](T& o, Argumenty a) { o.ustawRok(arg(a, 0).calkowitaLub(RokKsiegowy())); return ja(o); })
      .metoda("naglowekWydruku", [](T& o, Argumenty) { return o.naglowekWydruku(); })
      .metoda("pozycjeWydruku", [](T& o, Argumenty) { return o.pozycjeWydruku(); })
      .pole("nRok", [](T& o) { return Wartosc(o.nRok); });
}

RejestracjaKlasy<EdycjaDowoduWewnetrznego> rEdycja("EdycjaDowoduWewnetrznego", "OknoEdycji", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return okno<EdycjaDowoduWewnetrznego>(a); });
  protokolOkna(d);
});
RejestracjaKlasy<PodgladDowoduWewnetrznego> rPodglad("PodgladDowoduWewnetrznego", "EdycjaDowoduWewnetrznego", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return okno<PodgladDowoduWewnetrznego>(a); });
  protokolOkna(d);
});
RejestracjaKlasy<WydrukDowoduWewnetrznego> rWydruk("WydrukDowoduWewnetrznego", "PodgladDowoduWewnetrznego", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return okno<WydrukDowoduWewnetrznego>(a); });
  protokolOkna(d);
});
RejestracjaKlasy<PlanDowodowWewnetrznych> rPlan("PlanDowodowWewnetrznych", "PlanPodwojny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty) {
     auto l = std::make_shared<PlanDowodowWewnetrznych>();
     if (!l->init()) return std::shared_ptr<PlanDowodowWewnetrznych>();
     return l;
   })
      .metoda("nowy", [](PlanDowodowWewnetrznych& l, Argumenty) { l.nowy(); return Wartosc(); })
      .metoda("podglad", [](PlanDowodowWewnetrznych& l, Argumenty) { l.podglad(); return Wartosc(); })
      .metoda("edytuj", [](PlanDowodowWewnetrznych& l, Argumenty) { l.edytuj(); return Wartosc(); })
      .metoda("klonuj", [](PlanDowodowWewnetrznych& l, Argumenty a) { l.klonuj(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("ksieguj", [](PlanDowodowWewnetrznych& l, Argumenty) { l.ksieguj(); return ja(l); })
      .metoda("usun", [](PlanDowodowWewnetrznych& l, Argumenty) { l.usun(); return ja(l); })
      .metoda("zmienStanKsiegowania", [](PlanDowodowWewnetrznych& l, Argumenty a) { l.zmienStanKsiegowania(arg(a, 0).logicznaLub(true)); return ja(l); });
});
RejestracjaKlasy<PasywnaPrzegladarkaDowodowWewnetrznych> rPasywna("PasywnaPrzegladarkaDowodowWewnetrznych", "Przegladarka", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     auto p = Nowy<PasywnaPrzegladarkaDowodowWewnetrznych>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)));
     p->create();
     return p;
   })
      .metoda("aktualizuj", [](PasywnaPrzegladarkaDowodowWewnetrznych& p, Argumenty a) {
        p.aktualizuj(RokKsiegowy(), arg(a, 0), arg(a, 1), arg(a, 2).logicznaLub(false));
        return Wartosc();
      })
      .metodaKlasy("pustyWiersz", [](Klasa&, Argumenty) { return PasywnaPrzegladarkaDowodowWewnetrznych::pustyWiersz(); })
      .metodaKlasy("odczytajTabele", [](Klasa&, Argumenty a) {
        return PasywnaPrzegladarkaDowodowWewnetrznych::odczytajTabele(RokKsiegowy(), arg(a, 0).calkowitaLub(FieldGet("MIESIAC").calkowitaLub(0)),
                                                                     arg(a, 1).calkowitaLub(FieldGet("NUMER").calkowitaLub(0)), arg(a, 2).logicznaLub(false));
      })
      .metoda("waluta", [](PasywnaPrzegladarkaDowodowWewnetrznych& p, Argumenty a) { return Wartosc(p.waluta(arg(a, 0))); })
      .metoda("kurs", [](PasywnaPrzegladarkaDowodowWewnetrznych& p, Argumenty a) { return Wartosc(p.kurs(arg(a, 0))); });
});
RejestracjaKlasy<PrzegladarkaDowodowWewnetrznych> rPrzegladarka("PrzegladarkaDowodowWewnetrznych", "PasywnaPrzegladarkaDowodowWewnetrznych",
                                                                kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    auto p = Nowy<PrzegladarkaDowodowWewnetrznych>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)));
    p->create();
    return p;
  });
});
RejestracjaKlasy<PoleNumeruDowoduWewnetrznego> rPoleNumeru("PoleNumeruDowoduWewnetrznego", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<PoleNumeruDowoduWewnetrznego>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); })
      .metoda("pobierzDana", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { return p.pobierzDana(); })
      .metoda("ustawDana", [](PoleNumeruDowoduWewnetrznego& p, Argumenty a) { p.ustawDana(arg(a, 0)); return Wartosc(); })
      .metoda("ustawRok", [](PoleNumeruDowoduWewnetrznego& p, Argumenty a) { p.ustawRok(arg(a, 0).calkowitaLub(RokKsiegowy())); return ja(p); })
      .metoda("pierwszyWolny", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { p.pierwszyWolny(); return ja(p); })
      .metoda("kolejnyWolny", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { p.kolejnyWolny(); return ja(p); })
      .metoda("rok", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { return Wartosc(p.rok()); })
      .metoda("miesiac", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { return Wartosc(p.miesiac()); })
      .metoda("numer", [](PoleNumeruDowoduWewnetrznego& p, Argumenty) { return Wartosc(p.numer()); })
      .metoda("brakWartosci", [](PoleNumeruDowoduWewnetrznego&, Argumenty) { return Wartosc(false); });
});
// Posts the current DW record of the given work area.
RejestracjaFunkcji fKsiegowanie("KSIEGOWANIEDOWODUWEWNETRZNEGO", kModul,
                                [](Argumenty a) { return Wartosc(KsiegowanieDowoduWewnetrznego(ZrodloZWartosci(arg(a, 0)))); });
}  // namespace
