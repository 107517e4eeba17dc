// The asset documents' numbering by name, for the host, code blocks and the
// other libraries.
#include "NumeracjaDokumentowSrodkowTrwalych.h"
#include "PoleNumeruDokumentuSrodkaTrwalego.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
const char* const kModul = "Qx";
int liczba(Argumenty a, size_t i, int domyslna) { return arg(a, i).calkowitaLub(domyslna); }
std::string tekst(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }

struct KlasaNumeracji : Obiekt {};
RejestracjaKlasy<KlasaNumeracji> rNumeracja("NumeracjaDokumentowSrodkowTrwalych", "", kModul, [](auto& d) {
  using N = NumeracjaDokumentowSrodkowTrwalych;
  d.konstruktor([](Argumenty) { return std::make_shared<KlasaNumeracji>(); })
      .metodaKlasy("pierwszyWolny",
                   [](Klasa&, Argumenty a) {
                     std::optional<int> od;
                     if (arg(a, 3).jestLiczba()) od = liczba(a, 3, 1);
                     return Wartosc(N::pierwszyWolny(liczba(a, 0, 0), tekst(a, 1), liczba(a, 2, 0), od, tekst(a, 4)));
                   })
      .metodaKlasy("kolejnyWolny",
                   [](Klasa&, Argumenty a) { return Wartosc(N::kolejnyWolny(liczba(a, 0, 0), tekst(a, 1), liczba(a, 2, 0), tekst(a, 4))); })
      .metodaKlasy("wolny", [](Klasa&, Argumenty a) {
        return Wartosc(N::wolny(liczba(a, 0, 0), tekst(a, 1), liczba(a, 2, 0), liczba(a, 3, 0), tekst(a, 4)));
      });
});

using P = PoleNumeruDokumentuSrodkaTrwalego;
Wartosc ja(P& p) { return Wartosc(p.self()); }
RejestracjaKlasy<P> rPole("PoleNumeruDokumentuSrodkaTrwalego", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     Kontrolka* r = arg(a, 0).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 0).obiekt().get()) : nullptr;
     return Nowy<P>(r, PunktZ(arg(a, 1)), tekst(a, 2));
   })
      .pole("cSymbol", [](P& p) { return Wartosc(p.cSymbol); })
      .pole("cFormat", [](P& p) { return Wartosc(p.cFormat); })
      .pole("mozeBycDowolny", [](P& p) { return Wartosc(p.mozeBycDowolny); }, [](P& p, const Wartosc& w) { p.mozeBycDowolny = w.logicznaLub(true); })
      .metoda("ustawDana", [](P& p, Argumenty a) {
        std::optional<std::string> t;
        if (arg(a, 0).jestTekst()) t = arg(a, 0).tekst();
        p.ustawDana(t);
        return Wartosc();
      })
      .metoda("pobierzDana", [](P& p, Argumenty) { return Wartosc(p.pobierzDana()); })
      .pole("numer", [](P& p) { return Wartosc(p.numer()); }, [](P& p, const Wartosc& w) { p.numer(w.calkowitaLub(0)); })
      .pole("miesiac", [](P& p) { return Wartosc(p.miesiac()); }, [](P& p, const Wartosc& w) { p.miesiac(w.calkowitaLub(0)); })
      .pole("rok", [](P& p) { return Wartosc(p.rok()); }, [](P& p, const Wartosc& w) { p.rok(w.calkowitaLub(0)); })
      .pole("trzeciCzlon", [](P& p) { return Wartosc(p.trzeciCzlon()); }, [](P& p, const Wartosc& w) { p.trzeciCzlon(w.tekstLub("")); })
      .pole("czyDowolny", [](P& p) { return Wartosc(p.czyDowolny()); },
            [](P& p, const Wartosc& w) {
              if (w.jestLogiczna()) p.czyDowolny(w.logicznaLub(false));
            })
      .pole("brakWartosci", [](P& p) { return Wartosc(p.brakWartosci()); })
      .metoda("isEnabled", [](P& p, Argumenty) { return Wartosc(p.wlaczone()); })
      .metoda("moznaZmienicRok", [](P& p, Argumenty) {
        p.moznaZmienicRok();
        return ja(p);
      })
      .metoda("ustawSymbol", [](P& p, Argumenty a) {
        p.ustawSymbol(tekst(a, 0));
        return ja(p);
      })
      .metoda("pierwszyWolny", [](P& p, Argumenty) {
        p.pierwszyWolny();
        return ja(p);
      })
      .metoda("kolejnyWolny", [](P& p, Argumenty) {
        p.kolejnyWolny();
        return ja(p);
      })
      .metoda("menu", [](P& p, Argumenty) {
        p.menu();
        return Wartosc();
      })
      .metoda("wymagane", [](P& p, Argumenty) {
        p.wymagane();
        return ja(p);
      })
      .metoda("waliduj", [](P& p, Argumenty) { return Wartosc(p.waliduj()); });
});
}  // namespace

#include "KorektaWartosciSrodkaTrwalego.h"
#include "KsiegowanieSrodkowTrwalych.h"
#include "LikwidacjaSrodkaTrwalego.h"
#include "ModernizacjaSrodkaTrwalego.h"
#include "PrzekazanieSrodkaTrwalego.h"
#include "ZakupSrodkaTrwalego.h"
#include "ksiegi/entry/EdycjaWpisu.h"

namespace {
// new(title, work area, record, browser, symbol): a new card for record 0.
RejestracjaKlasy<ZakupSrodkaTrwalego> rZakup("ZakupSrodkaTrwalego", "OknoEdycji", kModul, [](auto& d) {
  using Z = ZakupSrodkaTrwalego;
  d.konstruktor([](Argumenty a) {
     auto z = std::make_shared<Z>(tekst(a, 4).empty() ? std::string("OT") : tekst(a, 4));
     ZrodloWierszyPtr obszar;
     if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(liczba(a, 1, 0));
     const long rekord = liczba(a, 2, 0);
     std::string tytul = tekst(a, 0);
     if (tytul.empty()) tytul = rekord ? Z::kTytulEdycji : z->symbol() == "BO" ? Z::kTytulBO : Z::kTytulOT;
     z->Init(tytul, obszar, rekord);
     return z;
   })
      .pole("cSymbol", [](Z& z) { return Wartosc(z.symbol()); })
      .metoda("numerInwentarzowy", [](Z& z, Argumenty) { return Wartosc(z.numerInwentarzowy()); })
      .metoda("miesiecznyOdpis", [](Z& z, Argumenty) { return Wartosc(z.miesiecznyOdpis()); })
      .pole("iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku", [](Z& z) { return Wartosc(z.iloscMiesiecyOdPrzekazaniaDoEksloatacjiDoKoncaRoku()); })
      .metoda("wartoscAmortyzacjiLikwidacji", [](Z& z, Argumenty) { return Wartosc(z.wartoscAmortyzacjiLikwidacji()); })
      .metoda("pobierzDaneDoDokumentu", [](Z&, Argumenty) { return Wartosc(Z::pobierzDaneDoDokumentu()); })
      .metoda("wstawDaneDoDokumentu", [](Z&, Argumenty a) {
        if (arg(a, 0).jestTablica()) Z::wstawDaneDoDokumentu(arg(a, 0).tablica());
        return Wartosc();
      })
      .metoda("drukuj", [](Z& z, Argumenty) {
        z.drukuj();
        return Wartosc();
      })
      .metoda("klonuj", [](Z& z, Argumenty) {
        z.klonuj();
        return Wartosc(z.self());
      })
      .metoda("UstawKolejnyWolny", [](Z& z, Argumenty) {
        z.UstawKolejnyWolny();
        return Wartosc(z.self());
      });
});

struct KlasaKsiegowania : Obiekt {};
RejestracjaKlasy<KlasaKsiegowania> rKsiegowanie("KsiegowanieSrodkowTrwalych", "", kModul, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<KlasaKsiegowania>(); })
      .metodaKlasy("ksieguj", [](Klasa&, Argumenty a) {
        auto e = KsiegowanieSrodkowTrwalych::ksieguj(tekst(a, 0));
        return e ? Wartosc(ObiektPtr(e)) : Wartosc();
      });
});

// new(title, work area, record, browser): a new document on the card at the record.
template <class T>
std::shared_ptr<T> nowyDokument(Argumenty a) {
  auto o = std::make_shared<T>();
  ZrodloWierszyPtr obszar;
  if (arg(a, 1).jestLiczba()) obszar = std::make_shared<ZrodloObszaru>(liczba(a, 1, 0));
  std::string tytul = tekst(a, 0);
  o->Init(tytul.empty() ? std::string(T::kTytul) : tytul, obszar, liczba(a, 2, 0));
  return o;
}

template <class T>
void wspolne(DefinicjaKlasy<T>& d) {
  d.konstruktor([](Argumenty a) { return nowyDokument<T>(a); })
      .pole("cSymbol", [](T& o) { return Wartosc(o.symbol()); })
      .metoda("numerInwentarzowy", [](T& o, Argumenty) { return Wartosc(o.numerInwentarzowy()); })
      .metoda("wartoscAmortyzacjiLikwidacji", [](T& o, Argumenty) { return Wartosc(o.wartoscAmortyzacjiLikwidacji()); })
      .metoda("drukuj", [](T& o, Argumenty) {
        o.drukuj();
        return Wartosc();
      });
}

RejestracjaKlasy<KorektaWartosciSrodkaTrwalego> rKorekta("KorektaWartosciSrodkaTrwalego", "OknoEdycji", kModul,
                                                         [](auto& d) { wspolne(d); });
RejestracjaKlasy<ModernizacjaSrodkaTrwalego> rModernizacja("ModernizacjaSrodkaTrwalego", "OknoEdycji", kModul, [](auto& d) { wspolne(d); });
RejestracjaKlasy<PrzekazanieSrodkaTrwalego> rPrzekazanie("PrzekazanieSrodkaTrwalego", "OknoEdycji", kModul, [](auto& d) { wspolne(d); });
RejestracjaKlasy<LikwidacjaSrodkaTrwalego> rLikwidacja("LikwidacjaSrodkaTrwalego", "OknoEdycji", kModul, [](auto& d) {
  using Lt = LikwidacjaSrodkaTrwalego;
  wspolne(d);
  d.metoda("zmianaTypuDokumentuWefo", [](Lt& o, Argumenty) {
     o.zmianaTypuDokumentuWefo();
     return Wartosc(o.self());
   })
      .metodaKlasy("KsiegujMenu",
                   [](Klasa&, Argumenty a) {
                     Kontrolka* k = arg(a, 0).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 0).obiekt().get()) : nullptr;
                     Lt* o = arg(a, 1).jestObiekt() ? dynamic_cast<Lt*>(arg(a, 1).obiekt().get()) : nullptr;
                     Lt::KsiegujMenu(k, o);
                     return Wartosc();
                   })
      .metodaKlasy("Ksieguj", [](Klasa&, Argumenty a) {
        Lt* o = arg(a, 1).jestObiekt() ? dynamic_cast<Lt*>(arg(a, 1).obiekt().get()) : nullptr;
        return Wartosc(Lt::Ksieguj(arg(a, 0).logicznaLub(false), o));
      });
});
}  // namespace
