// The panels and rows by name, as the entry editor's code blocks, the host
// and the other libraries reach them. C++ callers use the classes directly.
#include "KlasyPaneli.h"

#include "PoleKolumn.h"
#include "PoleSkaliPodatkowej.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "StrukturaRejestru.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
const char* kModul = "Ksiegi";

Wartosc obiekt(const std::shared_ptr<Kontrolka>& k) { return k ? Wartosc(ObiektPtr(k)) : Wartosc(); }
Rozmiar rozmiar(const Wartosc& w, Rozmiar dom) { return w.jestTablica() ? RozmiarZ(w) : dom; }
Wartosc kwoty(const std::array<Liczba, 3>& k) { return Wartosc::tablica({k[0], k[1], k[2]}); }

// {{code, net, VAT}, ...} from a runtime array.
std::vector<std::vector<Wartosc>> wpisyKwot(const Wartosc& w) {
  std::vector<std::vector<Wartosc>> l;
  if (!w.jestTablica()) return l;
  for (const auto& e : w.tablica())
    if (e.jestTablica()) l.emplace_back(e.tablica().begin(), e.tablica().end());
  return l;
}
std::vector<std::pair<int, Liczba>> paryKolumn(const Wartosc& w) {
  std::vector<std::pair<int, Liczba>> l;
  if (!w.jestTablica()) return l;
  for (const auto& e : w.tablica()) l.emplace_back(e[1].calkowitaLub(0), e[2].liczbaLub(0));
  return l;
}

// The row protocol every VAT row answers.
template <class T>
void protokolWiersza(Definicja<T>& d) {
  auto kwota = [](auto get, auto set) {
    return std::pair{[get](T& w) { return Wartosc((w.*get)()); },
                     [set](T& w, const Wartosc& v) {
                       if (v.jestLiczba()) (w.*set)(v.liczba());
                     }};
  };
  auto [nG, nS] = kwota(&T::Netto, &T::ustawNetto);
  auto [vG, vS] = kwota(&T::Vat, &T::ustawVat);
  auto [bG, bS] = kwota(&T::Brutto, &T::ustawBrutto);
  d.pole("Netto", nG, nS).pole("Vat", vG, vS).pole("Brutto", bG, bS);
  d.pole("Ostrzezenie", [](T& w) { return Wartosc(w.Ostrzezenie()); },
         [](T& w, const Wartosc& v) {
           if (v.jestLogiczna()) w.ustawOstrzezenie(v.logiczna());
         })
      .pole("RodzajRejestru", [](T& w) { return Wartosc(w.RodzajRejestru()); },
            [](T& w, const Wartosc& v) {
              if (v.jestLiczba()) w.ustawRodzajRejestru(v.calkowitaLub(0));
            })
      .pole("aWprowadzoneKwoty", [](T& w) { return kwoty(w.aWprowadzoneKwoty); },
            [](T& w, const Wartosc& v) {
              for (size_t i = 0; i < 3; ++i) w.aWprowadzoneKwoty[i] = v[i + 1].liczbaLub(0);
            })
      .pole("bOblicz", [](T& w) { return w.bOblicz ? Wartosc(w.bOblicz) : Wartosc(); },
            [](T& w, const Wartosc& v) { w.bOblicz = blok(v); })
      .pole("bData", [](T& w) { return w.bData() ? Wartosc(w.bData()) : Wartosc(); },
            [](T& w, const Wartosc& v) { w.ustawBData(blok(v)); })
      .metoda("StawkaVAT", &T::StawkaVAT)
      .metoda("SumujVAT", &T::SumujVAT)
      .metoda("FieldNetto", &T::FieldNetto)
      .metoda("FieldVat", &T::FieldVat)
      .metoda("Opis", &T::Opis)
      .metoda("Oblicz", &T::Oblicz)
      .metoda("Sumuj", &T::Sumuj)
      .metoda("PobierzDana", &T::PobierzDana)
      .metoda("UstawDana", &T::UstawDana)
      .metoda("WypelnijPola", &T::WypelnijPola)
      .metoda("SaZmiany", &T::SaZmiany)
      .metoda("ZapiszZmiany", &T::ZapiszZmiany)
      .metoda("PolaWypelnione", [](T&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", &T::Wypelnione)
      .metoda("pobierz", &T::pobierz)
      .metoda("Enable", &T::Enable)
      .metoda("Disable", &T::Disable)
      .metoda("isEnabled", &T::wlaczona)
      .metoda("lighten", &T::lighten)
      .metoda("darken", &T::darken)
      .metoda("ustawSkrotKlawiszowy", &T::ustawSkrotKlawiszowy)
      .metoda("SetInputFocus", [](T& w, Argumenty) { w.ustawFokus(nullptr); return Wartosc(); })
      .metoda("_SetInputFocus", [](T& w, Argumenty a) { w.ustawFokus(blok(arg(a, 0))); return arg(a, 0); });
}

Rejestracja<PozycjaStawkiVAT> rPozycja("PozycjaStawkiVAT", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    PozycjaStawkiVAT::Ustawienia u;
    u.rozm = rozmiar(arg(a, 2), u.rozm);
    u.opis = arg(a, 5).tekstLub("");
    u.maNetto = arg(a, 6).logicznaLub(true);
    u.maVat = arg(a, 7).logicznaLub(true);
    u.poleNetto = arg(a, 8).tekstLub("");
    u.poleVat = arg(a, 9).tekstLub("");
    if (arg(a, 10).jestLiczba()) u.stawka = arg(a, 10).liczba();
    return Nowy<PozycjaStawkiVAT>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), arg(a, 3).calkowitaLub(0), arg(a, 4).dataLub(), u);
  });
  protokolWiersza(d);
  d.metoda("MaPoleVAT", [](PozycjaStawkiVAT& w, Argumenty) { return Wartosc(w.MaPoleVAT()); })
      .pole("oNetto", [](PozycjaStawkiVAT& w) { return obiekt(w.oNetto); })
      .pole("oVAT", [](PozycjaStawkiVAT& w) { return obiekt(w.oVAT); })
      .pole("oBrutto", [](PozycjaStawkiVAT& w) { return obiekt(w.oBrutto); });
});
Rejestracja<PozycjaStawkiVATBezOdliczen> rBezOdliczen("PozycjaStawkiVATBezOdliczen", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaStawkiVATBezOdliczen>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {375, 20}));
  });
  protokolWiersza(d);
});
Rejestracja<PozycjaStawkiVATBrakKoduKraju> rBrakKraju("PozycjaStawkiVATBrakKoduKraju", "PanelSkalowalny", kModul,
                                                           [](auto& d) {
                                                             d.konstruktor([](Argumenty a) {
                                                               return Nowy<PozycjaStawkiVATBrakKoduKraju>(
                                                                   kontrolka(arg(a, 0)), PunktZ(arg(a, 1)),
                                                                   rozmiar(arg(a, 2), {375, 20}),
                                                                   arg(a, 3).tekstLub("Brak kodu kraju lub nierozpoznany kraj"));
                                                             });
                                                             protokolWiersza(d);
                                                           });
Rejestracja<PozycjaStawkiVATKurs> rKurs("PozycjaStawkiVATKurs", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaStawkiVATKurs>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {375, 20}),
                                      arg(a, 3).tekstLub("Kurs"));
  });
  protokolWiersza(d);
  d.pole("Kurs", [](PozycjaStawkiVATKurs& w) { return Wartosc(w.Kurs()); },
         [](PozycjaStawkiVATKurs& w, const Wartosc& v) {
           if (v.jestLiczba()) w.ustawKurs(v.liczba());
         });
});

RejestracjaKlasy<PoleStawekVAT> rPanelVAT("PoleStawekVAT", "PanelSkalowalny", kModul, [](auto& d) {
  using P = PoleStawekVAT;
  d.konstruktor([](Argumenty a) {
    return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), blok(arg(a, 3)), blok(arg(a, 4)));
  });
  auto blokPole = [&d](const char* n, BlokPtr P::*m) {
    d.pole(n, [m](P& p) { return p.*m ? Wartosc(p.*m) : Wartosc(); }, [m](P& p, const Wartosc& v) { p.*m = blok(v); });
  };
  blokPole("bSumuj", &P::bSumuj);
  blokPole("bTypTransakcji", &P::bTypTransakcji);
  blokPole("bKraj", &P::bKraj);
  blokPole("bPodglad", &P::bPodglad);
  d.pole("lSprzedaz", [](P& p) { return Wartosc(p.lSprzedaz); }, [](P& p, const Wartosc& v) { p.lSprzedaz = v.logicznaLub(true); })
      .pole("lZakup", [](P& p) { return Wartosc(p.lZakup); }, [](P& p, const Wartosc& v) { p.lZakup = v.logicznaLub(true); })
      .pole("skrotKlawiszowy", [](P& p) { return Wartosc(p.skrotKlawiszowyPanelu); },
            [](P& p, const Wartosc& v) { p.skrotKlawiszowyPanelu = v.calkowitaLub(0); })
      .pole("okresPrzejsciowy", [](P& p) { return Wartosc(p.okresPrzejsciowy()); },
            [](P& p, const Wartosc& v) {
              if (v.jestLogiczna()) p.ustawOkresPrzejsciowy(v.logiczna());
            })
      .pole("Kwoty", [](P& p) {
        Tablica t;
        for (const auto& e : p.Kwoty()) t.emplace_back(Tablica(e.begin(), e.end()));
        return Wartosc(std::move(t));
      },
            [](P& p, const Wartosc& v) {
              if (v.jestTablica()) p.Kwoty(wpisyKwot(v));
            })
      .pole("RazemNetto", [](P& p) { return Wartosc(p.RazemNetto()); })
      .pole("RazemBrutto", [](P& p) { return Wartosc(p.RazemBrutto()); })
      .pole("RazemVat", [](P& p) { return Wartosc(p.RazemVat()); })
      .pole("Pola", [](P& p) { return Wartosc::tablica({obiekt(p.aPole[0]), obiekt(p.aPole[1]), obiekt(p.aPole[2])}); })
      .pole("PozycjaStawkiVAT", [](P& p) {
        Tablica t;
        for (auto& w : p.PozycjaStawkiVAT()) t.push_back(obiekt(w));
        return Wartosc(std::move(t));
      })
      .metoda("UtworzStawkiVAT", [](P& p, Argumenty) { p.UtworzStawkiVAT(); return Wartosc(); })
      .metoda("Sumuj", [](P& p, Argumenty) { p.Sumuj(); return Wartosc(); })
      .metoda("Zeruj", [](P& p, Argumenty) { p.Zeruj(); return Wartosc(); })
      .metoda("WypelnijPola", [](P& p, Argumenty) { p.WypelnijPola(); return Wartosc(); })
      .metoda("SaZmiany", [](P& p, Argumenty) { return Wartosc(p.SaZmiany()); })
      .metoda("ZapiszZmiany", [](P& p, Argumenty) { p.ZapiszZmiany(); return Wartosc(); })
      .metoda("PolaWypelnione", [](P&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", [](P& p, Argumenty) { return Wartosc(p.Wypelnione()); })
      .metoda("WpiszKwoty", [](P& p, Argumenty a) {
        return Wartosc(arg(a, 0).jestTablica() ? p.WpiszKwoty(wpisyKwot(arg(a, 0))) : p.WpiszKwoty());
      })
      .metoda("WlaczeniePol", [](P& p, Argumenty a) { p.WlaczeniePol(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("Disable", [](P& p, Argumenty) { p.Disable(); return Wartosc(); })
      .metoda("Enable", [](P& p, Argumenty) {
        for (auto& w : p.PozycjaStawkiVAT()) w->Enable();
        return Wartosc();
      })
      .metoda("isEnabled", [](P& p, Argumenty) { return Wartosc(p.wlaczony()); })
      .metoda("SetInputFocus", [](P& p, Argumenty) { p.SetInputFocus(); return Wartosc(); })
      .metoda("PobierzDana", [](P& p, Argumenty) {
        Tablica t;
        for (auto& w : p.PozycjaStawkiVAT()) t.push_back(w->PobierzDana());
        return Wartosc(std::move(t));
      })
      .metoda("UstawDana", [](P& p, Argumenty a) {
        if (!arg(a, 0).jestTablica()) return Wartosc();
        const auto& rows = p.PozycjaStawkiVAT();
        for (size_t i = 0; i < rows.size(); ++i) rows[i]->UstawDana(arg(a, 0)[i + 1]);
        return Wartosc();
      })
      .metoda("pobierz", [](P& p, Argumenty a) { return p.pobierz(arg(a, 0).tekstLub("")); })
      .metoda("scroll", [](P& p, Argumenty) { return Wartosc(p.scroll()); })
      .metoda("ensureVisible", [](P& p, Argumenty a) {
        if (auto* k = kontrolka(arg(a, 0))) p.ensureVisible(*k);
        return Wartosc();
      })
      .metoda("pokazOdliczenia", [](P& p, Argumenty a) {
        p.pokazOdliczenia(arg(a, 0).jestLogiczna() ? std::optional<bool>(arg(a, 0).logiczna()) : std::nullopt, arg(a, 1));
        return ja(p);
      })
      .metoda("pokazOdliczeniaWlacz", [](P& p, Argumenty) { p.pokazOdliczeniaWlacz(); return ja(p); })
      .metoda("UstawNetto", [](P& p, Argumenty a) { p.UstawNetto(arg(a, 0).calkowitaLub(0), arg(a, 1).liczbaLub(0)); return Wartosc(); })
      .metoda("UstawBrutto", [](P& p, Argumenty a) { p.UstawBrutto(arg(a, 0).calkowitaLub(0), arg(a, 1).liczbaLub(0)); return Wartosc(); })
      .metoda("PobierzNetto", [](P& p, Argumenty a) {
        return Wartosc(p.PobierzNetto(arg(a, 0).jestLiczba() ? std::optional<int>(arg(a, 0).calkowitaLub(0)) : std::nullopt));
      })
      .metoda("PobierzBrutto", [](P& p, Argumenty a) {
        return Wartosc(p.PobierzBrutto(arg(a, 0).jestLiczba() ? std::optional<int>(arg(a, 0).calkowitaLub(0)) : std::nullopt));
      })
      .metoda("podswietlIstotnePola", [](P& p, Argumenty a) { return Wartosc(p.podswietlIstotnePola(arg(a, 0))); });
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) {
    PoleStawekVAT::tablicaJPK();
    return Wartosc(k.self());
  });
});

RejestracjaKlasy<PoleUstawienVat> rUstawienia("PoleUstawienVat", "PanelSkalowalny", kModul, [](auto& d) {
  using P = PoleUstawienVat;
  d.konstruktor([](Argumenty a) { return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); });
  auto blokPole = [&d](const char* n, BlokPtr P::*m) {
    d.pole(n, [m](P& p) { return p.*m ? Wartosc(p.*m) : Wartosc(); }, [m](P& p, const Wartosc& v) { p.*m = blok(v); });
  };
  blokPole("bMiesiacKsiegowy", &P::bMiesiacKsiegowy);
  blokPole("bRodzajRejestru", &P::bRodzajRejestru);
  blokPole("bZlyDlug", &P::bZlyDlug);
  auto data = [](Argumenty a) { return arg(a, 0).dataLub(); };
  d.pole("lSprzedaz", [](P& p) { return Wartosc(p.lSprzedaz); }, [](P& p, const Wartosc& v) { p.lSprzedaz = v.logicznaLub(true); })
      .pole("lZakup", [](P& p) { return Wartosc(p.lZakup); }, [](P& p, const Wartosc& v) { p.lZakup = v.logicznaLub(true); })
      .pole("oPoleStawekVAT", [](P& p) { return p.oPoleStawekVAT ? Wartosc(p.oPoleStawekVAT->self()) : Wartosc(); },
            [](P& p, const Wartosc& v) { p.oPoleStawekVAT = v.jestObiekt() ? dynamic_cast<PoleStawekVAT*>(v.obiekt().get()) : nullptr; })
      .pole("oOdliczenieVAT", [](P& p) { return obiekt(p.oOdliczenieVAT); })
      .pole("oNieZaliczajDoKup", [](P& p) { return obiekt(p.oNieZaliczajDoKup); })
      .pole("oNazwaUslugi", [](P& p) { return obiekt(p.oNazwaUslugi); })
      .pole("oUwzgledniajWSprzedazyOgolem", [](P& p) { return obiekt(p.oUwzgledniajWSprzedazyOgolem); })
      .pole("oDataOtrzymania", [](P& p) { return obiekt(p.oDataOtrzymania); })
      .pole("oMiesiacZaliczeniaDoVatDostawy", [](P& p) { return obiekt(p.oMiesiacZaliczeniaDoVatDostawy); })
      .pole("oMiesiacZaliczeniaDoVatOtrzymania", [](P& p) { return obiekt(p.oMiesiacZaliczeniaDoVatOtrzymania); })
      .metoda("create", [](P& p, Argumenty a) { p.create(arg(a, 0)); return ja(p); })
      .metoda("disable", [](P& p, Argumenty) { p.disable(); return ja(p); })
      .metoda("enable", [](P& p, Argumenty) { return ja(p); })
      .metoda("Disable", [](P& p, Argumenty) { p.disable(); return ja(p); })
      .metoda("Enable", [](P& p, Argumenty) { return ja(p); })
      .metoda("waliduj", [](P& p, Argumenty) { return Wartosc(p.waliduj()); })
      .metoda("PolaWypelnione", [](P& p, Argumenty) { return Wartosc(p.waliduj()); })
      .metoda("ustawDana", [](P& p, Argumenty a) { p.ustawDana(arg(a, 0)); return ja(p); })
      .metoda("PobierzDana", [](P& p, Argumenty) { return Wartosc(p.pobierzDateZaliczeniaDoVatSprzedazy()); })
      .metoda("ustawDateObowiazkuPodatkowego", [data](P& p, Argumenty a) { p.ustawDateObowiazkuPodatkowego(data(a)); return ja(p); })
      .metoda("ustawDateSprzedazy", [data](P& p, Argumenty a) { p.ustawDateSprzedazy(data(a)); return ja(p); })
      .metoda("ustawDateOtrzymania", [data](P& p, Argumenty a) { p.ustawDateOtrzymania(data(a)); return ja(p); })
      .metoda("pobierzDateObowiazkuPodatkowego", [](P& p, Argumenty) { return Wartosc(p.pobierzDateObowiazkuPodatkowego()); })
      .metoda("pobierzDateSprzedazy", [](P& p, Argumenty) { return Wartosc(p.pobierzDateSprzedazy()); })
      .metoda("pobierzDateOtrzymania", [](P& p, Argumenty) { return Wartosc(p.pobierzDateOtrzymania()); })
      .metoda("pobierzMiesiac", [](P& p, Argumenty) { return Wartosc(p.pobierzMiesiac()); })
      .metoda("pobierzMiesiacDostawy", [](P& p, Argumenty) { return Wartosc(p.pobierzMiesiacDostawy()); })
      .metoda("pobierzMiesiacOtrzymania", [](P& p, Argumenty) { return Wartosc(p.pobierzMiesiacOtrzymania()); })
      .metoda("pobierzRok", [](P& p, Argumenty) { return Wartosc(p.pobierzRok()); })
      .metoda("pobierzRokDostawy", [](P& p, Argumenty) { return Wartosc(p.pobierzRokDostawy()); })
      .metoda("pobierzRokOtrzymania", [](P& p, Argumenty) { return Wartosc(p.pobierzRokOtrzymania()); })
      .metoda("pobierzDateZaliczeniaDoVatSprzedazy", [](P& p, Argumenty) { return Wartosc(p.pobierzDateZaliczeniaDoVatSprzedazy()); })
      .metoda("pobierzDateZaliczeniaDoVatZakupow", [](P& p, Argumenty) { return Wartosc(p.pobierzDateZaliczeniaDoVatZakupow()); })
      .metoda("ustawDateZaliczeniaDoVatSprzedazy", [data](P& p, Argumenty a) { p.ustawDateZaliczeniaDoVatSprzedazy(data(a)); return ja(p); })
      .metoda("ustawDateZaliczeniaDoVatZakupow", [data](P& p, Argumenty a) { p.ustawDateZaliczeniaDoVatZakupow(data(a)); return ja(p); })
      .metoda("pobierzDateDoZlegoDlugu", [](P& p, Argumenty) { return Wartosc(p.pobierzDateDoZlegoDlugu()); })
      .metoda("ustawDateDoZlegoDlugu", [data](P& p, Argumenty a) { p.ustawDateDoZlegoDlugu(data(a)); return ja(p); })
      .metoda("ustawWidocznosc", [](P& p, Argumenty) { p.ustawWidocznosc(); return Wartosc(); })
      .metoda("zmianaDatySprzedazy", [](P& p, Argumenty) { p.zmianaDatySprzedazy(); return Wartosc(); })
      .metoda("zmianaDatyObowiazkuPodatkowego", [](P& p, Argumenty) { p.zmianaDatyObowiazkuPodatkowego(); return Wartosc(); })
      .metoda("zmianaDatyOtrzymania", [](P& p, Argumenty) { p.zmianaDatyOtrzymania(); return Wartosc(); });
});

RejestracjaKlasy<StrukturaRejestru> rStruktura("StrukturaRejestru", "OknoModalne", kModul, [](auto& d) {
  using S = StrukturaRejestru;
  d.konstruktor([](Argumenty) { return S::nowa(); });
  d.metoda("wybierz", [](S& s, Argumenty a) { s.wybierz(arg(a, 0).calkowitaLub(1)); return Wartosc(); })
      .metoda("obliczenia", [](S& s, Argumenty a) {
        s.obliczenia(arg(a, 0).jestLiczba() ? std::optional<Liczba>(arg(a, 0).liczba()) : std::nullopt);
        return ja(s);
      })
      .metoda("wedlugbrutto", [](S& s, Argumenty) { s.wedlugbrutto(); return Wartosc(); })
      .pole("Tabela", [](S& s) { return s.Tabela; })
      .pole("Wartosc", [](S& s) { return s.Wartosc_; })
      .pole("Miesiac", [](S& s) { return Wartosc(s.Miesiac); })
      .pole("Przegladarka", [](S& s) { return obiekt(s.Przegladarka_); });
});

// What both column panels answer by name.
template <class P>
void protokolKolumn(DefinicjaKlasy<P>& d) {
  auto blokPole = [&d](const char* n, BlokPtr P::*m) {
    d.pole(n, [m](P& p) { return p.*m ? Wartosc(p.*m) : Wartosc(); }, [m](P& p, const Wartosc& v) { p.*m = blok(v); });
  };
  blokPole("bSumuj", &P::bSumuj);
  blokPole("bRazem", &P::bRazem);
  blokPole("bPodglad", &P::bPodglad);
  d.konstruktor([](Argumenty a) { return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .pole("nRejestr", [](P& p) { return Wartosc(p.nRejestr); }, [](P& p, const Wartosc& v) { p.nRejestr = v.calkowitaLub(0); })
      .pole("lWymusZapis", [](P& p) { return Wartosc(p.lWymusZapis); },
            [](P& p, const Wartosc& v) { p.lWymusZapis = v.logicznaLub(false); })
      .pole("nKsiega", [](P& p) { return Wartosc(p.nKsiega()); })
      .pole("aPKPiR", [](P& p) {
        Tablica t;
        for (auto& [k, x] : p.aPKPiR) t.push_back(Wartosc::tablica({k, x}));
        return Wartosc(std::move(t));
      },
            [](P& p, const Wartosc& v) { p.aPKPiR = paryKolumn(v); })
      .pole("Kwoty", [](P& p) { return p.Kwoty(); }, [](P& p, const Wartosc& v) { p.Kwoty(v); })
      .pole("pozycjaKolumny", [](P& p) {
        Tablica t;
        for (auto& w : p.pozycjaKolumny()) t.push_back(obiekt(w));
        return Wartosc(std::move(t));
      })
      .pole("cPESEL", [](P& p) { return Wartosc(p.cPESEL()); },
            [](P& p, const Wartosc& v) {
              if constexpr (std::is_same_v<P, PoleKolumnPKPiR>)
                if (v.jestTekst()) p.cPESEL(v.tekst());
            })
      .metoda("UtworzKolumny", [](P& p, Argumenty a) { p.UtworzKolumny(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("Sumuj", [](P& p, Argumenty) { p.Sumuj(); return Wartosc(); })
      .metoda("ustawRazem", [](P& p, Argumenty a) { p.ustawRazem(arg(a, 0).liczbaLub(0)); return ja(p); })
      .metoda("zmienKsiege", [](P& p, Argumenty a) { p.zmienKsiege(arg(a, 0).calkowitaLub(0)); return ja(p); })
      .metoda("WpiszKwoty", [](P& p, Argumenty a) {
        if (arg(a, 0).jestTablica()) p.WpiszKwoty(paryKolumn(arg(a, 0)));
        else p.WpiszKwoty();
        return Wartosc();
      })
      .metoda("WlaczeniePol", [](P& p, Argumenty) { p.WlaczeniePol(); return ja(p); })
      .metoda("WypelnijPola", [](P& p, Argumenty) { p.WypelnijPola(); return Wartosc(); })
      .metoda("SaZmiany", [](P& p, Argumenty) { return Wartosc(p.SaZmiany()); })
      .metoda("ZapiszZmiany", [](P& p, Argumenty a) { p.ZapiszZmiany(arg(a, 0).logicznaLub(false)); return Wartosc(); })
      .metoda("PolaWypelnione", [](P&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", [](P& p, Argumenty) { return Wartosc(p.Wypelnione()); })
      .metoda("CzyJestCoSumowac", [](P& p, Argumenty) { return Wartosc(p.CzyJestCoSumowac()); })
      .metoda("PobierzDana", [](P& p, Argumenty a) { return Wartosc(p.PobierzDana(arg(a, 0).calkowitaLub(0))); })
      .metoda("UstawDana", [](P& p, Argumenty a) {
        p.WpiszKwoty(std::vector<std::pair<int, Liczba>>{{arg(a, 0).calkowitaLub(0), arg(a, 1).liczbaLub(0)}});
        return Wartosc();
      })
      .metoda("SetInputFocus", [](P& p, Argumenty) { p.SetInputFocus(); return Wartosc(); })
      .metoda("Disable", [](P& p, Argumenty) { return Wartosc(p.Disable()); })
      .metoda("Enable", [](P& p, Argumenty) {
        p.enable();
        p.WlaczeniePol();
        return Wartosc(true);
      })
      .metoda("pokazOdliczenia", [](P& p, Argumenty a) {
        p.pokazOdliczenia(arg(a, 0).jestLogiczna() ? std::optional<bool>(arg(a, 0).logiczna()) : std::nullopt, arg(a, 1));
        return ja(p);
      })
      .metoda("pokazOdliczeniaWlacz", [](P& p, Argumenty) { p.pokazOdliczeniaWlacz(); return ja(p); })
      .metoda("pozycjaKolumnyJestSuma", [](P& p, Argumenty a) { return Wartosc(p.pozycjaKolumnyJestSuma(arg(a, 0).calkowitaLub(0))); });
}

template <class R>
void protokolWierszaKolumny(DefinicjaKlasy<R>& d) {
  d.metoda("Enable", [](R& w, Argumenty) { return Wartosc(w.Enable()); })
      .metoda("Disable", [](R& w, Argumenty a) { return Wartosc(w.Disable(arg(a, 0).logicznaLub(false))); })
      .metoda("Oblicz", [](R& w, Argumenty) { w.Oblicz(); return ja(w); })
      .metoda("isEnabled", [](R& w, Argumenty) { return Wartosc(w.wlaczona()); })
      .metoda("WypelnijPola", [](R& w, Argumenty) { w.WypelnijPola(); return Wartosc(); })
      .metoda("SaZmiany", [](R& w, Argumenty) { return Wartosc(w.SaZmiany()); })
      .metoda("ZapiszZmiany", [](R& w, Argumenty) { w.ZapiszZmiany(); return Wartosc(); })
      .metoda("PolaWypelnione", [](R&, Argumenty) { return Wartosc(true); })
      .metoda("Wypelnione", [](R& w, Argumenty) { return Wartosc(w.Wypelnione()); })
      .metoda("Sumuj", [](R& w, Argumenty) { w.Oblicz(); return Wartosc(); })
      .metoda("PobierzDana", [](R& w, Argumenty) { return Wartosc(w.PobierzDana()); })
      .metoda("UstawDana", [](R& w, Argumenty a) {
        if (arg(a, 0).jestLiczba()) w.UstawDana(arg(a, 0).liczba());
        return ja(w);
      })
      .metoda("SetInputFocus", [](R& w, Argumenty) { w.ustawFokus(nullptr); return Wartosc(); })
      .metoda("_SetInputFocus", [](R& w, Argumenty a) { w.ustawFokus(blok(arg(a, 0))); return arg(a, 0); })
      .pole("bOblicz", [](R& w) { return w.bOblicz ? Wartosc(w.bOblicz) : Wartosc(); }, [](R& w, const Wartosc& v) { w.bOblicz = blok(v); })
      .pole("Opis", [](R& w) { return Wartosc(w.Opis()); })
      .pole("Drukuj", [](R& w) { return Wartosc(w.Drukuj()); })
      .pole("Ksiega", [](R& w) { return Wartosc(w.Ksiega()); })
      .pole("oWartosc", [](R& w) { return obiekt(w.oWartosc); });
}

RejestracjaKlasy<PoleKolumnPKPiR> rKolumnPKPiR("PoleKolumnPKPiR", "PanelSkalowalny", kModul, [](auto& d) {
  protokolKolumn(d);
  d.pole("bInformacja", [](PoleKolumnPKPiR& p) { return p.bInformacja ? Wartosc(p.bInformacja) : Wartosc(); },
         [](PoleKolumnPKPiR& p, const Wartosc& v) { p.bInformacja = blok(v); });
});
RejestracjaKlasy<PoleKolumnRyczaltu> rKolumnRyczaltu("PoleKolumnRyczaltu", "PanelSkalowalny", kModul,
                                                     [](auto& d) { protokolKolumn(d); });
RejestracjaKlasy<PozycjaKolumnyPKPiR> rPozycjaPKPiR("PozycjaKolumnyPKPiR", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaKolumnyPKPiR>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {}), arg(a, 3).calkowitaLub(0),
                                     arg(a, 4).tekstLub(""), arg(a, 5).logicznaLub(true));
  });
  protokolWierszaKolumny(d);
});
RejestracjaKlasy<PozycjaKolumnyRyczaltu> rPozycjaRyczaltu("PozycjaKolumnyRyczaltu", "PanelSkalowalny", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PozycjaKolumnyRyczaltu>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), rozmiar(arg(a, 2), {}),
                                        arg(a, 3).calkowitaLub(0), arg(a, 4).tekstLub(""), arg(a, 5).logicznaLub(true));
  });
  protokolWierszaKolumny(d);
});

RejestracjaKlasy<PoleSkaliPodatkowej> rSkala("PoleSkaliPodatkowej", "PanelSkalowalny", kModul, [](auto& d) {
  using P = PoleSkaliPodatkowej;
  d.konstruktor([](Argumenty a) { return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .pole("bRok", [](P& p) { return p.bRok ? Wartosc(p.bRok) : Wartosc(); }, [](P& p, const Wartosc& v) { p.bRok = blok(v); })
      .pole("Pole", [](P& p) {
        Tablica t;
        for (size_t i = 1; i < p.Pole_.size(); ++i) t.push_back(obiekt(p.Pole_[i]));
        return Wartosc(std::move(t));
      })
      .pole("iloscStawek", [](P& p) { return Wartosc(p.iloscStawek()); })
      .metoda("create", [](P& p, Argumenty a) { p.create(arg(a, 0)); return ja(p); })
      .metoda("rok", [](P& p, Argumenty) { return Wartosc(p.rok()); })
      .metoda("pobierz", [](P& p, Argumenty) { p.pobierz(); return ja(p); })
      .metoda("WypelnijPola", [](P& p, Argumenty) { p.WypelnijPola(); return ja(p); })
      .metoda("SaZmiany", [](P& p, Argumenty) { return Wartosc(p.SaZmiany()); })
      .metoda("ZapiszZmiany", [](P& p, Argumenty) { p.ZapiszZmiany(); return ja(p); })
      .metoda("PolaWypelnione", [](P& p, Argumenty) { return Wartosc(p.PolaWypelnione()); })
      .metoda("Obliczenia", [](P& p, Argumenty a) { p.Obliczenia(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("Sumuj", [](P& p, Argumenty) { p.Obliczenia(); return Wartosc(); })
      .metoda("zmianaIlosciStawek", [](P& p, Argumenty) { p.zmianaIlosciStawek(); return Wartosc(); })
      .metoda("SetInputFocus", [](P& p, Argumenty) { p.Pole_[22]->setInputFocus(); return Wartosc(); });
});
}  // namespace

Wartosc POLESTAWEKVAT(Argumenty) { return Wartosc(KlasaONazwie("PoleStawekVAT").self()); }
Wartosc POZYCJASTAWKIVAT(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVAT").self()); }
Wartosc POZYCJASTAWKIVATBEZODLICZEN(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATBezOdliczen").self()); }
Wartosc POZYCJASTAWKIVATBRAKKODUKRAJU(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATBrakKoduKraju").self()); }
Wartosc POZYCJASTAWKIVATKURS(Argumenty) { return Wartosc(KlasaONazwie("PozycjaStawkiVATKurs").self()); }
Wartosc POLEUSTAWIENVAT(Argumenty) { return Wartosc(KlasaONazwie("PoleUstawienVat").self()); }
Wartosc STRUKTURAREJESTRU(Argumenty) { return Wartosc(KlasaONazwie("StrukturaRejestru").self()); }
Wartosc POLEKOLUMNPKPIR(Argumenty) { return Wartosc(KlasaONazwie("PoleKolumnPKPiR").self()); }
Wartosc POZYCJAKOLUMNYPKPIR(Argumenty) { return Wartosc(KlasaONazwie("PozycjaKolumnyPKPiR").self()); }
Wartosc POLEKOLUMNRYCZALTU(Argumenty) { return Wartosc(KlasaONazwie("PoleKolumnRyczaltu").self()); }
Wartosc POZYCJAKOLUMNYRYCZALTU(Argumenty) { return Wartosc(KlasaONazwie("PozycjaKolumnyRyczaltu").self()); }
Wartosc POLESKALIPODATKOWEJ(Argumenty) { return Wartosc(KlasaONazwie("PoleSkaliPodatkowej").self()); }

void ZRekordemEdytora(const Wartosc& edytor, const std::string& rodzaj, std::function<void()> krok) {
  if (!edytor.jestObiekt() || !edytor.obiekt() || !edytor.obiekt()->rozumie("zRekordem")) return;
  BlokPtr b = UtworzBlok([krok = std::move(krok)](Argumenty) {
    krok();
    return Wartosc();
  });
  const Wartosc a[] = {Wartosc(rodzaj), Wartosc(b)};
  edytor.obiekt()->wyslij("zRekordem", a);
}
