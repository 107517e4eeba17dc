// The classification and the asset fields by name, for the host, forms built
// from text and the other libraries.
#include "Kst.h"
#include "PolaSrodkaTrwalego.h"
#include "PoleKst.h"

namespace {
Kontrolka* kontrolka(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }
Wartosc ja(Obiekt& o) { return Wartosc(o.self()); }

template <class T>
Wartosc lista(const std::vector<std::shared_ptr<T>>& l) {
  Tablica t;
  for (auto& o : l) t.push_back(Wartosc(ObiektPtr(o)));
  return Wartosc(std::move(t));
}
Wartosc lista(const std::vector<ObiektPtr>& l) {
  Tablica t;
  for (auto& o : l) t.push_back(Wartosc(o));
  return Wartosc(std::move(t));
}
Wartosc odnosnik(Obiekt* o) { return o ? Wartosc(o->self()) : Wartosc(); }

template <class T>
void wezel(DefinicjaKlasy<T>& d) {
  d.pole("cNazwa", [](T& n) { return Wartosc(n.cNazwa); })
      .pole("cNazwaPokazywana", [](T& n) { return Wartosc(n.cNazwaPokazywana); })
      .pole("cKod", [](T& n) { return Wartosc(n.cKod); })
      .pole("cPKWiU", [](T& n) { return Wartosc(n.cPKWiU); })
      .pole("nStawka", [](T& n) { return Wartosc(n.nStawka); });
}

template <class T>
std::shared_ptr<T> nowe(Argumenty a) {
  return Nowy<T>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
}

const char* const Biblioteka = "Qx";

RejestracjaKlasy<Kst> rKst("Kst", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Kst>(); })
      .pole("aGrupa", [](Kst& k) { return lista(k.aGrupa); })
      .metoda("toList", [](Kst& k, Argumenty) { return lista(k.toList()); })
      .metodaKlasy("wybierz", [](Klasa&, Argumenty a) { return Wartosc(Kst::wybierz(arg(a, 0).tekstLub(""))); })
      .metodaKlasy("stawkaAmortyzacji", [](Klasa&, Argumenty a) { return Kst::stawkaAmortyzacji(arg(a, 0).tekstLub("")); });
});
RejestracjaKlasy<KstGrupa> rKstGrupa("KstGrupa", "", Biblioteka, [](auto& d) {
  wezel(d);
  d.pole("oKst", [](KstGrupa& g) { return odnosnik(g.oKst); })
      .pole("aPodgrupa", [](KstGrupa& g) { return lista(g.aPodgrupa); })
      .metoda("toList", [](KstGrupa& g, Argumenty) {
        std::vector<ObiektPtr> l;
        g.toList(l);
        return lista(l);
      });
});
RejestracjaKlasy<KstPodgrupa> rKstPodgrupa("KstPodgrupa", "", Biblioteka, [](auto& d) {
  wezel(d);
  d.pole("oGrupa", [](KstPodgrupa& p) { return odnosnik(p.oGrupa); })
      .pole("aWyszczegolnienie", [](KstPodgrupa& p) { return lista(p.aWyszczegolnienie); })
      .metoda("toList", [](KstPodgrupa& p, Argumenty) {
        std::vector<ObiektPtr> l;
        p.toList(l);
        return lista(l);
      });
});
RejestracjaKlasy<KstWyszczegolnienie> rKstWyszczegolnienie("KstWyszczegolnienie", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<KstWyszczegolnienie>(); });
  wezel(d);
  d.pole("oPodgrupa", [](KstWyszczegolnienie& w) { return odnosnik(w.oPodgrupa); })
      .pole("cPKOB", [](KstWyszczegolnienie& w) { return Wartosc(w.cPKOB); })
      .pole("aDoprecyzowanie", [](KstWyszczegolnienie& w) { return lista(w.aDoprecyzowanie); });
});
RejestracjaKlasy<KstDoprecyzowanie> rKstDoprecyzowanie("KstDoprecyzowanie", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<KstDoprecyzowanie>(); })
      .pole("oWyszczegolnienie", [](KstDoprecyzowanie& x) { return odnosnik(x.oWyszczegolnienie); })
      .pole("cNazwa", [](KstDoprecyzowanie& x) { return Wartosc(x.cNazwa); },
            [](KstDoprecyzowanie& x, const Wartosc& w) { x.cNazwa = w.tekstLub(""); })
      .pole("nStawka", [](KstDoprecyzowanie& x) { return Wartosc(x.nStawka); },
            [](KstDoprecyzowanie& x, const Wartosc& w) { x.nStawka = w.liczbaLub(Liczba()); });
});

RejestracjaKlasy<PoleKst> rPoleKst("PoleKst", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleKst>(a); })
      .metoda("ustawDana", [](PoleKst& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("pobierzDana", [](PoleKst& p, Argumenty) { return p.PobierzDana(); })
      .metoda("getData", [](PoleKst& p, Argumenty) { return p.PobierzDana(); })
      .metoda("setData", [](PoleKst& p, Argumenty a) { return p.UstawDana(arg(a, 0)); })
      .metoda("wybierz", [](PoleKst& p, Argumenty) {
        p.wybierz();
        return ja(p);
      })
      .metoda("keyBoard", [](PoleKst& p, Argumenty a) {
        p.keyBoard(arg(a, 0).calkowitaLub(0));
        return ja(p);
      })
      .metoda("setSize", [](PoleKst& p, Argumenty a) {
        p.ustawRozmiar(arg(a, 0).jestTablica() ? std::optional<Rozmiar>(RozmiarZ(arg(a, 0))) : std::nullopt);
        return ja(p);
      })
      .metoda("setPosAndSize", [](PoleKst& p, Argumenty a) {
        p.ustawPolozenieIRozmiar(PunktZ(arg(a, 0)), arg(a, 1).jestTablica() ? std::optional<Rozmiar>(RozmiarZ(arg(a, 1))) : std::nullopt);
        return ja(p);
      })
      .pole("oPoleStawkiAmortyzacji",
            [](PoleKst& p) {
              auto s = p.oPoleStawkiAmortyzacji.lock();
              return s ? Wartosc(ObiektPtr(s)) : Wartosc();
            },
            [](PoleKst& p, const Wartosc& w) {
              p.oPoleStawkiAmortyzacji = w.jestObiekt() ? std::dynamic_pointer_cast<Pole>(w.obiekt()) : nullptr;
            });
});

RejestracjaKlasy<PolePrzyczynyWykreslenia> rPolePrzyczynyWykreslenia("PolePrzyczynyWykreslenia", "PoleZwijane", Biblioteka,
                                                                    [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PolePrzyczynyWykreslenia>(a); })
      .metoda("ustawDana", [](PolePrzyczynyWykreslenia& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("pobierzDana", [](PolePrzyczynyWykreslenia& p, Argumenty) { return p.PobierzDana(); })
      .metodaKlasy("naPotrzebyJPK", [](Klasa&, Argumenty a) { return Wartosc(PolePrzyczynyWykreslenia::naPotrzebyJPK(arg(a, 0))); })
      .metodaKlasy("opisWgJpk", [](Klasa&, Argumenty a) { return Wartosc(PolePrzyczynyWykreslenia::opisWgJpk(arg(a, 0))); });
});
RejestracjaKlasy<PoleSposobuNabycia> rPoleSposobuNabycia("PoleSposobuNabycia", "PoleZwijane", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleSposobuNabycia>(a); })
      .metoda("ustawDana", [](PoleSposobuNabycia& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("pobierzDana", [](PoleSposobuNabycia& p, Argumenty) { return p.PobierzDana(); });
});
RejestracjaKlasy<PoleSrodkaTrwalego> rPoleSrodkaTrwalego("PoleSrodkaTrwalego", "PoleWybiorcze", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleSrodkaTrwalego>(a); })
      .pole("Plik", [](PoleSrodkaTrwalego& p) { return Wartosc(p.Plik); })
      .pole("Rekord", [](PoleSrodkaTrwalego& p) {
        Tablica t(p.Rekord.begin(), p.Rekord.end());
        return Wartosc(std::move(t));
      });
});
}  // namespace

// The card windows by name: new(title, work area, record, browser); no
// arguments open a new card (edit window) in SRODKI of the accounting year.
#include "EdycjaSrodkaTrwalego.h"

namespace {
template <class T>
Wartosc otworzKarte(Argumenty a, const char* tytul) {
  auto o = std::make_shared<T>();
  ZrodloWierszyPtr obszar;
  if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(arg(a, 1).calkowitaLub(0));
  o->Init(arg(a, 0).jestTekst() && !arg(a, 0).tekst().empty() ? arg(a, 0).tekst() : std::string(tytul), obszar,
          arg(a, 2).calkowitaLub(0));
  return Wartosc(ObiektPtr(o));
}

RejestracjaKlasy<EdycjaSrodkaTrwalego> rEdycjaSrodkaTrwalego("EdycjaSrodkaTrwalego", "OknoEdycji", "Qx", [](auto& d) {
  d.konstruktor([](Argumenty a) {
     long rekord = arg(a, 2).calkowitaLub(0);
     return std::dynamic_pointer_cast<EdycjaSrodkaTrwalego>(
         otworzKarte<EdycjaSrodkaTrwalego>(a, rekord ? EdycjaSrodkaTrwalego::kTytul : EdycjaSrodkaTrwalego::kTytulNowego).obiekt());
   })
      .pole("cNrInwen", [](EdycjaSrodkaTrwalego& e) { return Wartosc(e.cNrInwen); })
      .metoda("numerInwentarzowy", [](EdycjaSrodkaTrwalego& e, Argumenty) { return Wartosc(e.numerInwentarzowy()); })
      .metoda("miesiecznyOdpis", [](EdycjaSrodkaTrwalego& e, Argumenty) { return Wartosc(e.miesiecznyOdpis()); });
});
RejestracjaKlasy<PodgladSrodkaTrwalego> rPodgladSrodkaTrwalego("PodgladSrodkaTrwalego", "OknoEdycji", "Qx", [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return std::dynamic_pointer_cast<PodgladSrodkaTrwalego>(otworzKarte<PodgladSrodkaTrwalego>(a, PodgladSrodkaTrwalego::kTytul).obiekt());
   })
      .metoda("numerInwentarzowy", [](PodgladSrodkaTrwalego& e, Argumenty) { return Wartosc(e.numerInwentarzowy()); })
      .metoda("miesiecznyOdpis", [](PodgladSrodkaTrwalego& e, Argumenty) { return Wartosc(e.miesiecznyOdpis()); });
});
}  // namespace

#include "PoleDanychSrodkaTrwalego.h"

namespace {
RejestracjaKlasy<PoleDanychSrodkaTrwalego> rPoleDanych("PoleDanychSrodkaTrwalego", "PanelSkalowalny", "Qx", [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleDanychSrodkaTrwalego>(a); })
      .metoda("wypelnij", [](PoleDanychSrodkaTrwalego& p, Argumenty) {
        p.wypelnij();
        return ja(p);
      })
      .metoda("saZmiany", [](PoleDanychSrodkaTrwalego& p, Argumenty) { return Wartosc(p.saZmiany()); })
      .metoda("zapiszZmiany", [](PoleDanychSrodkaTrwalego& p, Argumenty) {
        p.zapiszZmiany();
        return ja(p);
      })
      .metoda("zapiszZmianyDoDokumentu", [](PoleDanychSrodkaTrwalego& p, Argumenty) {
        p.zapiszZmianyDoDokumentu();
        return ja(p);
      })
      .metoda("waliduj", [](PoleDanychSrodkaTrwalego& p, Argumenty) { return Wartosc(p.waliduj()); })
      .metoda("wymagane", [](PoleDanychSrodkaTrwalego& p, Argumenty) {
        p.wymagane();
        return ja(p);
      })
      .metoda("ustawNumerInwentarzowyZBazyDanych", [](PoleDanychSrodkaTrwalego& p, Argumenty a) {
        p.ustawNumerInwentarzowyZBazyDanych(arg(a, 0).tekstLub(""));
        return ja(p);
      });
});
}  // namespace
