// The list of accounting notes and their posting through the entry editor.
#include "NotyKsiegowe.h"
#include "UsuwanieDokumentu.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"

namespace {
std::string T(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
Liczba L(const Wartosc& w) { return w.liczbaLub(Liczba(0)); }
std::string numerRekordu() {
  return FunkcjeKsiegowe::pelenNumerNotyKsiegowej(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0));
}
}  // namespace

// ---------------------------------------------------------------- posting

std::optional<Liczba> WartoscNotyWZlotych(const Liczba& razem, const std::string& waluta, const Liczba& kurs, const std::string& numer) {
  if (!Waluta::obca(waluta)) return Zaokraglij(razem, 2);
  // A foreign amount is never taken for złoty.
  if (kurs <= Liczba(0)) {
    Niepowodzenie("Nota księgowa " + numer + " jest w walucie " + AllTrim(waluta) +
                  " bez kursu – jej wartości nie można przeliczyć na złote. Wpisz kurs w nocie i zaksięguj ją ponownie.");
    return std::nullopt;
  }
  return Zaokraglij(Kursy::przelicz(razem, kurs, waluta), 2);
}

bool ZaznaczNoteKsiegowaZaksiegowana(int rok, int miesiac, int numer) {
  KontekstZbioru k;
  const std::string nr = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer);
  OTWORZZBIOR("NKS");
  struct Zamknij {
    ~Zamknij() { ZamknijZbior(); }
  } zamknij;
  UstawFiltrSQL("ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
  DbGoTop();
  if (Eof()) {
    Niepowodzenie("Dokument został zapisany, ale noty księgowej " + nr + " już nie ma – nie oznaczono jej jako zaksięgowanej.");
    return false;
  }
  if (FieldGet("STAN").calkowitaLub(0) == 1) return true;
  if (!RECLOCK()) {
    Niepowodzenie("Dokument został zapisany, ale noty księgowej " + nr +
                  " nie oznaczono jako zaksięgowanej – rekord jest używany na innym stanowisku. Zmień jej stan na liście not księgowych.");
    return false;
  }
  FieldPut("STAN", Wartosc(1));
  RECUNLOCK();
  DbCommit();
  return true;
}

// ---------------------------------------------------------------- list

PlanNotKsiegowych::PlanNotKsiegowych(Kontrolka* wlasciciel) : PlanPodwojny(wlasciciel) {}

bool PlanNotKsiegowych::init() {
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("NKS"))) return false;
  auto& p = *Przegladarka_;
  p.Wiersze = 2;
  auto kol = [](std::function<Wartosc()> f) { return UtworzBlok([f = std::move(f)](Argumenty) { return f(); }); };
  p.addColumn(kol([] { return Wartosc(numerRekordu()); }), 10, "Numer", "C");
  p.addColumn(kol([] { return FieldGet("DATA"); }), 10, "Data", "D");
  p.addColumn(kol([] { return Wartosc(T(FieldGet("NAZWA_SKR"))); }), 25, "Kontrahent", "C");
  // Each note in its own currency: the footer adds the amounts as they stand.
  p.addColumn(kol([] { return Wartosc(FieldGet("NOTA").logicznaLub(false) ? L(FieldGet("RAZEM")) : Liczba(0).zeSkala(2)); }), 14,
              "Wartość\ruznaniowa", "Z")
      ->kolumnaSumowana = true;
  p.addColumn(kol([] { return Wartosc(FieldGet("NOTA").logicznaLub(false) ? Liczba(0).zeSkala(2) : L(FieldGet("RAZEM"))); }), 14,
              "Wartość\robciążeniowa", "Z")
      ->kolumnaSumowana = true;
  // The currency code is text; read as a number it would show nothing.
  p.addColumn(kol([] { return Wartosc(T(FieldGet("WALUTA"))); }), 3, "Waluta", "C");
  p.addColumn(kol([] { return Wartosc(FieldGet("STAN").calkowitaLub(0) == 0 ? "Nie" : "Tak"); }), 10, "Nota\rzaksięgowana", "C");
  p.toggleFooter();
  p.ustawSlot("itemSelected", zdarzenie("Noty księgowe: wybór", [this] { edytuj(); }));

  oPozycje = std::make_shared<PasywnaPrzegladarkaNotKsiegowych>(drawingArea(), Punkt{5, 100});
  oPozycje->nazwa = "Pozycje";
  utworzZakladke(drawingArea(), oPozycje);

  auto& r = *Ramka_;
  auto przycisk = [&](const char* napis, int ikona, int pomoc, std::function<void()> f, int skrot) {
    r.dodaj(napis, Wartosc(ikona), Wartosc(pomoc), zdarzenie(std::string("Noty księgowe: ") + AllTrim(napis), std::move(f)));
    if (skrot) r.skrotKlawiszowyOstatniego(skrot);
  };
  przycisk("Nowa", 6, 1693, [this] { nowy(); }, 65649);
  przycisk("Klonuj", 119, 1699, [this] { klonuj(); }, 65650);
  przycisk("Edytuj", 8, 1694, [this] { edytuj(); }, 65651);
  przycisk("Księguj", 10, 1695, [this] { ksieguj(); }, 0);
  przycisk("Drukuj", 4, 1696, [this] { drukujNote(); }, 65652);
  przycisk("     Zmień stan ks", 77, 1697, [this] { zmienStanKsiegowania(); }, 0);
  przycisk("Usuń", 12, 1698, [this] { usun(); }, 65655);
  r.rozmiesc(4);
  show();
  p.skoczNaKoniec();
  aktualizujPrzegladarkeDodatkowa();
  return true;
}

void PlanNotKsiegowych::otwarto(const std::shared_ptr<OknoEdycji>& o) {
  okno = o;
  okna_.dodaj(o);
  // The rows and the details are shown anew when the window closes.
  std::weak_ptr<Obiekt> lista = weak_from_this();
  o->bNaKoniec = UtworzBlok([lista](Argumenty) {
    if (auto p = std::dynamic_pointer_cast<PlanNotKsiegowych>(lista.lock()); p && p->status() == 1) {
      if (p->Przegladarka_) p->Przegladarka_->refreshAll();
      p->aktualizujPrzegladarkeDodatkowa();
    }
    return Wartosc();
  });
}

void PlanNotKsiegowych::destroy() {
  okna_.anulujWszystkie();
  okno.reset();
  PlanPodwojny::destroy();
  if (WorkSpace) WorkSpace->zamknij();
}

void PlanNotKsiegowych::aktualizujPrzegladarkeDodatkowa() {
  if (!oPozycje || !WorkSpace) return;
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) {
    oPozycje->aArray = Wartosc::tablica({PasywnaPrzegladarkaNotKsiegowych::pustyWiersz()});
    oPozycje->refreshAll();
    return;
  }
  oPozycje->aktualizuj(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0), FieldGet("NUMER").calkowitaLub(0));
}

void PlanNotKsiegowych::nowy() {
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  o->Init(EdycjaNotyKsiegowej::kTytulNowej, WorkSpace, 0, Przegladarka_.get());
  otwarto(o);
}

void PlanNotKsiegowych::edytuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) != 0) {
    Niepowodzenie("Nie można edytować zaksięgowanej noty");
    return;
  }
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  o->Init(EdycjaNotyKsiegowej::kTytulEdycji, WorkSpace, WorkSpace->recNo(), Przegladarka_.get());
  otwarto(o);
}

void PlanNotKsiegowych::klonuj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  const long zrodlo = WorkSpace->recNo();
  auto o = std::make_shared<EdycjaNotyKsiegowej>();
  if (!o->Init(EdycjaNotyKsiegowej::kTytulKlonu, WorkSpace, 0, Przegladarka_.get())) return;
  WorkSpace->wybierz();
  WorkSpace->idzDoRekordu(zrodlo);
  o->wstawDane();
  o->kolejnyWolny();
  otwarto(o);
}

void PlanNotKsiegowych::ksieguj() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (FieldGet("STAN").calkowitaLub(0) == 1) {
    Powiadomienie("Nie można zaksięgować noty księgowej, która jest już zaksięgowana");
    return;
  }
  // The note's identity is taken now: the block marks this one, whatever the list shows when the entry is saved.
  const int rok = RokKsiegowy(), miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  const std::string nr = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(rok, miesiac, numer);
  auto kwota = WartoscNotyWZlotych(L(FieldGet("RAZEM")), T(FieldGet("WALUTA")), L(FieldGet("KURS")), nr);
  if (!kwota) return;
  const Data data = FieldGet("DATA").dataLub();
  const std::string kontrahent = T(FieldGet("NAZWA_SKR"));
  auto e = std::make_shared<EdycjaWpisu>();
  e->init("Księgowanie noty księgowej", nullptr, 0, nullptr, data);
  e->ustawKontrahenta(Wartosc(kontrahent));
  e->ustawNumerDokumentu("Nota księgowa nr " + nr);
  e->ustawKwoty(Wartosc::nowaTablica());
  e->ustawRejestr(0);
  e->moznaZmienicRodzajRejestru(false);
  e->WlaczeniePol();
  e->ustawKwote(*kwota);
  e->ustawDate(data);
  e->ustawDateZdarzeniaGospodarczego(data);
  e->ustawDateKsiegowania(data);
  e->bNaOk = UtworzBlok([rok, miesiac, numer](Argumenty) {
    WykonajZdarzenie("Nota księgowa: zaksięgowana", [&] { ZaznaczNoteKsiegowaZaksiegowana(rok, miesiac, numer); });
    return Wartosc();
  });
  e->show();
  otwarto(e);
}

void PlanNotKsiegowych::zmienStanKsiegowania(bool pytaj) {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  if (pytaj && !Pytanie("Czy jesteś pewien, że chcesz zmienić stan zaksięgowania noty księgowej?")) return;
  WorkSpace->wybierz();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można zmienić stanu zaksięgowania noty księgowej " + numerRekordu() + " – rekord jest używany na innym stanowisku.");
    return;
  }
  FieldPut("STAN", Wartosc(FieldGet("STAN").calkowitaLub(0) == 1 ? 0 : 1));
  RECUNLOCK();
  DbCommit();
  if (Przegladarka_) Przegladarka_->refreshAll();
}

void PlanNotKsiegowych::drukujNote() { DRUKUJNOTEKSIEGOWA(Wartosc(self())); }

void PlanNotKsiegowych::usun() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  const int miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć notę księgową numer " + std::to_string(numer) + "?")) return;
  WorkSpace->wybierz();
  UsunNaglowekZPozycjami("NKST", RokKsiegowy(), miesiac, numer, "noty księgowej", numerRekordu());
  if (Przegladarka_) Przegladarka_->refreshAll();
  aktualizujPrzegladarkeDodatkowa();
}

// ---------------------------------------------------------------- by name

namespace {
const char* const kModul = "Ksiegi";

// The printout's data of the list's current note, read from its record.
Wartosc wydrukNoty(PlanNotKsiegowych& l, bool pozycje) {
  KontekstZbioru k;
  l.WorkSpace->wybierz();
  if (l.WorkSpace->eof()) return Wartosc();
  const int miesiac = FieldGet("MIESIAC").calkowitaLub(0), numer = FieldGet("NUMER").calkowitaLub(0);
  if (pozycje) {
    Wartosc p = Wartosc::nowaTablica();
    const Wartosc linie = PasywnaPrzegladarkaNotKsiegowych::odczytaj(RokKsiegowy(), miesiac, numer);
    for (const auto& w : linie.tablica())
      p.tablica().push_back(Wartosc::tablica({w[1], w[3], w[2]}));
    return p;
  }
  const bool uznaniowa = FieldGet("NOTA").logicznaLub(false);
  return Wartosc::tablica({Wartosc(numerRekordu()), Wartosc(uznaniowa ? "Nota uznaniowa" : "Nota obciążeniowa"), FieldGet("DATA"),
                           FieldGet("TERMIN_P"), Wartosc(T(FieldGet("NAZWA_SKR"))), Wartosc(T(FieldGet("KONTO"))), Wartosc(T(FieldGet("WALUTA"))),
                           Wartosc(L(FieldGet("KURS"))), Wartosc(T(FieldGet("UWAGI"))), Wartosc(L(FieldGet("RAZEM")))});
}

RejestracjaKlasy<EdycjaNotyKsiegowej> rEdycja("EdycjaNotyKsiegowej", "OknoEdycji", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<EdycjaNotyKsiegowej>();
     o->Init(arg(a, 0).tekstLub(""), ZrodloZWartosci(arg(a, 1)), arg(a, 2).calkowitaLub(0), PrzegladarkaZWartosci(arg(a, 3)));
     return o;
   })
      .metoda("wstawDane", [](EdycjaNotyKsiegowej& o, Argumenty a) { return Wartosc(o.wstawDane(arg(a, 0))); })
      .metoda("kolejnyWolny", [](EdycjaNotyKsiegowej& o, Argumenty) { o.kolejnyWolny(); return Wartosc(); })
      .metoda("ObliczRazem", [](EdycjaNotyKsiegowej& o, Argumenty) { return Wartosc(o.ObliczRazem()); })
      .metoda("zmianaWaluty", [](EdycjaNotyKsiegowej& o, Argumenty a) { o.zmianaWaluty(arg(a, 0).logicznaLub(false)); return ja(o); })
      .metoda("zmianaKursu", [](EdycjaNotyKsiegowej&, Argumenty) { return Wartosc(); })
      .metoda("zmianaTypu", [](EdycjaNotyKsiegowej& o, Argumenty) { o.zmianaTypu(); return ja(o); })
      .metoda("naglowekWydruku", [](EdycjaNotyKsiegowej& o, Argumenty) { return o.naglowekWydruku(); })
      .metoda("pozycjeWydruku", [](EdycjaNotyKsiegowej& o, Argumenty) { return o.pozycjeWydruku(); });
});
RejestracjaKlasy<PlanNotKsiegowych> rPlan("PlanNotKsiegowych", "PlanPodwojny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty) {
     auto l = std::make_shared<PlanNotKsiegowych>();
     if (!l->init()) return std::shared_ptr<PlanNotKsiegowych>();
     return l;
   })
      .metoda("nowy", [](PlanNotKsiegowych& l, Argumenty) { l.nowy(); return Wartosc(); })
      .metoda("edytuj", [](PlanNotKsiegowych& l, Argumenty) { l.edytuj(); return Wartosc(); })
      .metoda("klonuj", [](PlanNotKsiegowych& l, Argumenty) { l.klonuj(); return Wartosc(); })
      .metoda("ksieguj", [](PlanNotKsiegowych& l, Argumenty) { l.ksieguj(); return ja(l); })
      .metoda("drukuj", [](PlanNotKsiegowych& l, Argumenty) { l.drukujNote(); return ja(l); })
      .metoda("usun", [](PlanNotKsiegowych& l, Argumenty) { l.usun(); return Wartosc(); })
      .metoda("zmienStanKsiegowania", [](PlanNotKsiegowych& l, Argumenty a) { l.zmienStanKsiegowania(arg(a, 0).logicznaLub(true)); return ja(l); })
      .metoda("naglowekWydruku", [](PlanNotKsiegowych& l, Argumenty) { return wydrukNoty(l, false); })
      .metoda("pozycjeWydruku", [](PlanNotKsiegowych& l, Argumenty) { return wydrukNoty(l, true); });
});
RejestracjaKlasy<PasywnaPrzegladarkaNotKsiegowych> rPasywna("PasywnaPrzegladarkaNotKsiegowych", "Przegladarka", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     auto p = Nowy<PasywnaPrzegladarkaNotKsiegowych>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)));
     p->create();
     return p;
   })
      .metoda("aktualizuj", [](PasywnaPrzegladarkaNotKsiegowych& p, Argumenty a) {
        p.aktualizuj(arg(a, 0).calkowitaLub(RokKsiegowy()), arg(a, 1).calkowitaLub(0), arg(a, 2).calkowitaLub(0));
        return Wartosc();
      });
});
RejestracjaKlasy<PrzegladarkaNotKsiegowych> rPrzegladarka("PrzegladarkaNotKsiegowych", "Przegladarka", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<PrzegladarkaNotKsiegowych>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); })
      .metoda("aktualizuj", [](PrzegladarkaNotKsiegowych& p, Argumenty a) { p.aktualizuj(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0)); return ja(p); })
      .metodaKlasy("pustyWiersz", [](Klasa&, Argumenty) { return PasywnaPrzegladarkaNotKsiegowych::pustyWiersz(); });
});
RejestracjaKlasy<PoleNumeruNotyKsiegowej> rPoleNumeru("PoleNumeruNotyKsiegowej", "PoleNumeruDowoduWewnetrznego", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<PoleNumeruNotyKsiegowej>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1))); });
});
}  // namespace
