// The framework's classes as text code blocks and other libraries reach them
// by name. C++ callers use the C++ methods directly.
#include "DecisionMatrix.h"
#include "../funkcje/Diagnostyka.h"
#include "../funkcje/IniFile.h"
#include "Kontrolki.h"
#include "OknoEdycji.h"
#include "Plan.h"
#include "Pola.h"
#include "Przegladarka.h"
#include "OknoZZalacznikami.h"
#include "OpcjeCustom.h"
#include "Uslugi.h"
#include "ZrodloObszaru.h"
#include "../runtime/Tekst.h"
#include "Pomocnicze.h"

namespace {
const char* Biblioteka = "Rdzen";


// An event slot readable and assignable as a member.
template <class D>
void slot(D& d, const std::string& n) {
  d.pole(n, [n](Kontrolka& k) { return k.slot(n) ? Wartosc(k.slot(n)) : Wartosc(); },
         [n](Kontrolka& k, const Wartosc& w) { k.ustawSlot(n, blok(w)); });
}

RejestracjaKlasy<Kontrolka> rKontrolka("Kontrolka", "", Biblioteka, [](auto& d) {
  d.metoda("create", [](Kontrolka& k, Argumenty a) { k.create(arg(a, 0)); return ja(k); })
      .metoda("destroy", [](Kontrolka& k, Argumenty) { k.destroy(); return Wartosc(); })
      .metoda("show", [](Kontrolka& k, Argumenty) { k.show(); return ja(k); })
      .metoda("hide", [](Kontrolka& k, Argumenty) { k.hide(); return ja(k); })
      .metoda("enable", [](Kontrolka& k, Argumenty) { k.enable(); return Wartosc(true); })
      .metoda("disable", [](Kontrolka& k, Argumenty a) { k.disable(arg(a, 0).logicznaLub(false)); return Wartosc(true); })
      .metoda("isEnabled", [](Kontrolka& k, Argumenty) { return Wartosc(k.isEnabled()); })
      .metoda("isVisible", [](Kontrolka& k, Argumenty) { return Wartosc(k.isVisible()); })
      .metoda("setPos", [](Kontrolka& k, Argumenty a) { k.setPos(PunktZ(arg(a, 0))); return Wartosc(true); })
      .metoda("setSize", [](Kontrolka& k, Argumenty a) { k.setSize(RozmiarZ(arg(a, 0))); return Wartosc(true); })
      .metoda("setPosAndSize", [](Kontrolka& k, Argumenty a) {
        k.setPos(PunktZ(arg(a, 0)));
        k.setSize(RozmiarZ(arg(a, 1)));
        return Wartosc(true);
      })
      .metoda("currentPos", [](Kontrolka& k, Argumenty) { return Wartosc2(k.pozycja().x, k.pozycja().y); })
      .metoda("currentSize", [](Kontrolka& k, Argumenty) { return Wartosc2(k.currentSize().szer, k.currentSize().wys); })
      .metoda("childList", [](Kontrolka& k, Argumenty) {
        Tablica t;
        for (auto& c : k.childList()) t.push_back(Wartosc(ObiektPtr(c)));
        return Wartosc(std::move(t));
      })
      .metoda("lockUpdate", [](Kontrolka& k, Argumenty a) { k.lockUpdate(arg(a, 0).logicznaLub(true)); return Wartosc(); })
      .metoda("invalidateRect", [](Kontrolka& k, Argumenty) { k.invalidateRect(); return Wartosc(); })
      .metoda("setColorFg", [](Kontrolka& k, Argumenty a) { k.setColorFg(arg(a, 0)); return Wartosc(); })
      .metoda("setColorBg", [](Kontrolka& k, Argumenty a) { k.setColorBg(arg(a, 0)); return Wartosc(); })
      .metoda("wymagane", [](Kontrolka& k, Argumenty a) { k.wymagane(arg(a, 0).logicznaLub(true)); return ja(k); })
      .metoda("setCaption", [](Kontrolka& k, Argumenty a) { k.ustawNapis(arg(a, 0).tekstLub("")); return Wartosc(); })
      .metoda("caption", [](Kontrolka& k, Argumenty) { return Wartosc(k.napis()); })
      .metoda("ustawSkrotKlawiszowy", [](Kontrolka& k, Argumenty a) { k.skrotKlawiszowy = arg(a, 0).calkowitaLub(0); return ja(k); })
      .pole("status", [](Kontrolka& k) { return Wartosc(k.status()); })
      .pole("cargo", [](Kontrolka& k) { return k.cargo; }, [](Kontrolka& k, const Wartosc& w) { k.cargo = w; })
      .pole("helpLink", [](Kontrolka& k) { return k.helpLink; }, [](Kontrolka& k, const Wartosc& w) { k.helpLink = w; })
      .pole("tabStop", [](Kontrolka& k) { return Wartosc(k.tabStop); },
            [](Kontrolka& k, const Wartosc& w) { k.tabStop = w.logicznaLub(true); })
      .pole("skrotKlawiszowy", [](Kontrolka& k) { return Wartosc(k.skrotKlawiszowy); },
            [](Kontrolka& k, const Wartosc& w) { k.skrotKlawiszowy = w.calkowitaLub(0); });
  // setInputFocus: with no argument moves the focus here; assigned a block it is the slot.
  d.metoda("setInputFocus", [](Kontrolka& k, Argumenty a) {
    if (a.empty()) k.setInputFocus();
    return ja(k);
  });
  // A subclass's class initialisation forwards here; nothing to prepare.
  d.metodaKlasy("initClass", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
  d.metoda("_setInputFocus", [](Kontrolka& k, Argumenty a) { k.ustawSlot("setInputFocus", blok(arg(a, 0))); return arg(a, 0); });
  for (const char* s : {"bZmiana", "dataZmieniona", "godzinaZmieniona", "killInputFocus", "keyBoard", "activate",
                        "selected", "scroll", "itemMarked", "update", "bWybierz", "tabActivate", "up", "down"})
    slot(d, s);
});

RejestracjaKlasy<Napis> rNapis("Napis", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return Nowy<Napis>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), arg(a, 2).tekstLub(""));
   })
      .metoda("IsVisible", [](Napis& k, Argumenty) { return Wartosc(k.isVisible()); })
      .metoda("setCaption", [](Napis& k, Argumenty a) { k.ustawNapis(arg(a, 0).tekstLub("")); return Wartosc(); });
});

RejestracjaKlasy<Pole> rPole("Pole", "Kontrolka", Biblioteka, [](auto& d) {
  d.metoda("UstawDana", [](Pole& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("PobierzDana", [](Pole& p, Argumenty) { return p.PobierzDana(); })
      .metoda("PobierzZawartosc", [](Pole& p, Argumenty) { return Wartosc(p.PobierzZawartosc()); })
      .metoda("setSymbol", [](Pole& p, Argumenty a) { p.setSymbol(arg(a, 0).tekstLub("")); return ja(p); })
      .pole("ukryjZero", [](Pole& p) { return Wartosc(p.ukryjZero); },
            [](Pole& p, const Wartosc& w) { p.ukryjZero = w.logicznaLub(false); })
      .pole("link", [](Pole& p) { return p.link; }, [](Pole& p, const Wartosc& w) { p.link = w; });
  // Every field reports a choice of its value there, whatever its kind.
  slot(d, "itemSelected");
});

template <class T>
std::shared_ptr<T> nowePole(Argumenty a) {
  return Nowy<T>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
}

RejestracjaKlasy<PoleTekstowe> rPoleTekstowe("PoleTekstowe", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PoleTekstowe>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).calkowitaLub(0));
  }).pole("unReadable", [](PoleTekstowe& p) { return Wartosc(p.unReadable); },
          [](PoleTekstowe& p, const Wartosc& w) { p.unReadable = w.logicznaLub(false); });
});
RejestracjaKlasy<PoleOpisu> rPoleOpisu("PoleOpisu", "PoleTekstowe", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PoleOpisu>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).calkowitaLub(0));
  });
});
RejestracjaKlasy<PoleWybiorcze> rPoleWybiorcze("PoleWybiorcze", "PoleTekstowe", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleWybiorcze>(a); });
});
RejestracjaKlasy<PoleLiczby> rPoleLiczby("PoleLiczby", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return Nowy<PoleLiczby>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""));
   })
      .metoda("Ustaw", [](PoleLiczby& p, Argumenty a) {
        p.Ustaw(arg(a, 0).calkowitaLub(10), arg(a, 1).calkowitaLub(0), arg(a, 2).logicznaLub(false));
        return ja(p);
      });
});
RejestracjaKlasy<PoleZlotowki> rPoleZlotowki("PoleZlotowki", "PoleLiczby", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PoleZlotowki>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""));
  });
});
RejestracjaKlasy<PoleObrotowe> rPoleObrotowe("PoleObrotowe", "PoleLiczby", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleObrotowe>(a); })
      .metoda("Ustaw", [](PoleObrotowe& p, Argumenty a) {
        p.UstawZakres(arg(a, 0).liczbaLub(0), arg(a, 1).liczbaLub(999999));
        return ja(p);
      })
;
});
RejestracjaKlasy<PoleDaty> rPoleDaty("PoleDaty", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleDaty>(a); })
      .pole("Pole", [](PoleDaty& p) {
        Tablica t;
        for (auto& x : p.Pole_) t.push_back(Wartosc(ObiektPtr(x)));
        return Wartosc(std::move(t));
      });
});
RejestracjaKlasy<PoleMiesiaca> rPoleMiesiaca("PoleMiesiaca", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleMiesiaca>(a); });
});
RejestracjaKlasy<PoleZaznaczenia> rPoleZaznaczenia("PoleZaznaczenia", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PoleZaznaczenia>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), arg(a, 2).tekstLub(""), RozmiarZ(arg(a, 3)));
  });
});
RejestracjaKlasy<PoleZwijane> rPoleZwijane("PoleZwijane", "Pole", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleZwijane>(a); })
      .metoda("addItem", [](PoleZwijane& p, Argumenty a) {
        p.addItem(arg(a, 0).tekstLub(""), arg(a, 1));
        return Wartosc(p.ileElementow());
      })
      .metoda("clear", [](PoleZwijane& p, Argumenty) { p.clear(); return Wartosc(); });
});
RejestracjaKlasy<PoleWyboruMiesiaca> rPoleWyboruMiesiaca("PoleWyboruMiesiaca", "PoleZwijane", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowePole<PoleWyboruMiesiaca>(a); });
});

template <class T>
std::shared_ptr<T> nowyPrzycisk(Argumenty a) {
  return Nowy<T>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""));
}
RejestracjaKlasy<Przycisk> rPrzycisk("Przycisk", "Kontrolka", Biblioteka, [](auto& d) {
  d.metoda("UstawKolorRamki", [](Przycisk& p, Argumenty a) { p.UstawKolorRamki(arg(a, 0)); return Wartosc(p.self()); })
      .pole("kolorRamki", [](Przycisk& p) { return p.kolorRamki; });
  d.metoda("nacisnij", [](Przycisk& p, Argumenty) { p.nacisnij(); return Wartosc(); });
});
RejestracjaKlasy<ProstyPrzycisk> rProstyPrzycisk("ProstyPrzycisk", "Przycisk", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowyPrzycisk<ProstyPrzycisk>(a); });
});
RejestracjaKlasy<PrzyciskZIkona> rPrzyciskZIkona("PrzyciskZIkona", "Przycisk", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PrzyciskZIkona>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""),
                                arg(a, 4));
  });
});
RejestracjaKlasy<PrzyciskInfo> rPrzyciskInfo("PrzyciskInfo", "Przycisk", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    Rozmiar r = RozmiarZ(arg(a, 2));
    return Nowy<PrzyciskInfo>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), r.szer ? r : Rozmiar{20, 20});
  });
});
RejestracjaKlasy<PrzyciskGraficzny> rPrzyciskGraficzny("PrzyciskGraficzny", "Przycisk", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PrzyciskGraficzny>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3));
  });
});
RejestracjaKlasy<Ramka> rRamka("Ramka", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowyPrzycisk<Ramka>(a); });
});
RejestracjaKlasy<RamkaPrzyciskow> rRamkaPrzyciskow("RamkaPrzyciskow", "Ramka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<RamkaPrzyciskow>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .metoda("dodaj", [](RamkaPrzyciskow& r, Argumenty a) {
        return Wartosc(ObiektPtr(r.dodaj(arg(a, 0).tekstLub(""), arg(a, 1), arg(a, 2), blok(arg(a, 3)))));
      })
      .metoda("dodajDlaZaznaczonych", [](RamkaPrzyciskow& r, Argumenty a) {
        return Wartosc(ObiektPtr(r.dodajDlaZaznaczonych(arg(a, 0).tekstLub(""), arg(a, 1), arg(a, 2), blok(arg(a, 3)),
                                                        blok(arg(a, 4)), blok(arg(a, 5)), blok(arg(a, 6)))));
      })
      .metoda("rozmiesc", [](RamkaPrzyciskow& r, Argumenty a) { r.rozmiesc(arg(a, 0).calkowitaLub(5)); return Wartosc(); })
      // With a key: the key of the button added last.
      .metoda("skrotKlawiszowy", [](RamkaPrzyciskow& r, Argumenty a) {
        if (arg(a, 0).jestLiczba()) r.skrotKlawiszowyOstatniego(arg(a, 0).calkowitaLub(0));
        return Wartosc(r.skrotKlawiszowy);
      })
      .pole("dlugoscPrzycisku", [](RamkaPrzyciskow& r) { return Wartosc(r.dlugoscPrzycisku); },
            [](RamkaPrzyciskow& r, const Wartosc& w) { r.dlugoscPrzycisku = w.calkowitaLub(100); })
      .pole("odlegloscPomiedzyPrzyciskamiPozioma", [](RamkaPrzyciskow& r) { return Wartosc(r.odlegloscPomiedzyPrzyciskamiPozioma); },
            [](RamkaPrzyciskow& r, const Wartosc& w) { r.odlegloscPomiedzyPrzyciskamiPozioma = w.calkowitaLub(5); });
});
RejestracjaKlasy<PanelSkalowalny> rPanel("PanelSkalowalny", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
    return Nowy<PanelSkalowalny>(kontrolka(arg(a, 0)), kontrolka(arg(a, 1)), PunktZ(arg(a, 2)), RozmiarZ(arg(a, 3)));
  });
});
RejestracjaKlasy<PasekPrzewijaniaSkalowalny> rPasek("PasekPrzewijaniaSkalowalny", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return Nowy<PasekPrzewijaniaSkalowalny>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
   })
      .metoda("getData", [](PasekPrzewijaniaSkalowalny& p, Argumenty) { return Wartosc(p.getData()); })
      .metoda("setData", [](PasekPrzewijaniaSkalowalny& p, Argumenty a) { p.setData(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("setRange", [](PasekPrzewijaniaSkalowalny& p, Argumenty a) {
        Wartosc z = arg(a, 0);
        if (z.jestTablica()) p.setRange(z[1].calkowitaLub(0), z[2].calkowitaLub(0));
        else p.setRange(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0));
        return Wartosc();
      })
      .metoda("setScrollBoxSize", [](PasekPrzewijaniaSkalowalny& p, Argumenty a) {
        p.setScrollBoxSize(arg(a, 0).calkowitaLub(1));
        return Wartosc();
      });
});
RejestracjaKlasy<GrupaZakladek> rGrupaZakladek("GrupaZakladek", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<GrupaZakladek>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .metoda("dodajZakladke", [](GrupaZakladek& g, Argumenty a) { return Wartosc(ObiektPtr(g.dodajZakladke(arg(a, 0).tekstLub("")))); })
      .metoda("wybierz", [](GrupaZakladek& g, Argumenty a) { g.wybierz(arg(a, 0).calkowitaLub(1)); return Wartosc(); });
});
RejestracjaKlasy<MenuPodreczne> rMenu("MenuPodreczne", "Kontrolka", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<MenuPodreczne>(kontrolka(arg(a, 0))); });
  auto dodaj = [](MenuPodreczne& m, Argumenty a) {
    // {caption, block} or caption, block [, attribute]
    if (arg(a, 0).jestTablica()) m.addItem(arg(a, 0)[1].tekstLub(""), blok(arg(a, 0)[2]), arg(a, 1).calkowitaLub(0));
    else m.addItem(arg(a, 0).tekstLub(""), blok(arg(a, 1)), arg(a, 2).calkowitaLub(0));
    return Wartosc(static_cast<int>(m.pozycje().size()));
  };
  d.metoda("addItem", dodaj)
      .metoda("disableItem", [](MenuPodreczne& m, Argumenty a) { m.disableItem(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("popUp", [](MenuPodreczne& m, Argumenty a) { return Wartosc(m.popUp(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)))); });
});

RejestracjaKlasy<Okno> rOkno("Okno", "Kontrolka", Biblioteka, [](auto& d) {
  d.metoda("title", [](Okno& o, Argumenty) { return Wartosc(o.title()); })
      .metoda("setTitle", [](Okno& o, Argumenty a) { o.setTitle(arg(a, 0).tekstLub("")); return Wartosc(); })
      .metoda("drawingArea", [](Okno& o, Argumenty) { return Wartosc(o.drawingArea()->self()); })
      .metoda("drawingAreaCurrentSize", [](Okno& o, Argumenty) {
        return Wartosc2(o.drawingAreaCurrentSize().szer, o.drawingAreaCurrentSize().wys);
      })
      .metoda("keyboard", [](Okno& o, Argumenty a) { o.keyboard(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      // Normal, minimised or maximised: only the view shows the difference.
      .metoda("setFrameState", [](Okno& o, Argumenty a) {
        o.stanRamki = arg(a, 0).calkowitaLub(0);
        return Wartosc(true);
      });
});
RejestracjaKlasy<OknoModalne> rOknoModalne("OknoModalne", "Okno", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<OknoModalne>(nullptr, RozmiarZ(arg(a, 0)), arg(a, 1).tekstLub("")); })
      .metoda("showModal", [](OknoModalne& o, Argumenty) { return Wartosc(o.showModal()); })
      .metoda("maxButton", [](OknoModalne& o, Argumenty a) { return Wartosc(o.maxButton = arg(a, 0).logicznaLub(true)); })
      .metoda("_maxButton", [](OknoModalne& o, Argumenty a) { return Wartosc(o.maxButton = arg(a, 0).logicznaLub(false)); });
});
RejestracjaKlasy<OknoOczekiwania> rOknoOczekiwania("OknoOczekiwania", "Okno", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<OknoOczekiwania>(nullptr, arg(a, 0).tekstLub("")); });
});
RejestracjaKlasy<OknoPostepu> rOknoPostepu("OknoPostepu", "Okno", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return std::make_shared<OknoPostepu>(nullptr, arg(a, 0).calkowitaLub(0), arg(a, 1).tekstLub(""));
   })
      .metoda("zrob", [](OknoPostepu& o, Argumenty a) { o.zrob(arg(a, 0).calkowitaLub(1)); return Wartosc(); })
      .metoda("ustawOpis", [](OknoPostepu& o, Argumenty a) { o.ustawOpis(StrTrim(arg(a, 0))); return Wartosc(); });
});
RejestracjaKlasy<OknoEdycji> rOknoEdycji("OknoEdycji", "Okno", Biblioteka, [](auto& d) {
  d.metoda("Ok", [](OknoEdycji& o, Argumenty) { return Wartosc(o.Ok()); })
      .metoda("NieprawidlowePole", [](OknoEdycji& o, Argumenty a) {
        if (auto* k = kontrolka(arg(a, 1))) o.NieprawidlowePole(arg(a, 0).tekstLub(""), k);
        else o.NieprawidlowePole(arg(a, 0).tekstLub(""), arg(a, 1).calkowitaLub(0));
        return Wartosc(false);
      })
      .metoda("delayDestroy", [](OknoEdycji& o, Argumenty a) { o.delayDestroy(arg(a, 0).logicznaLub(true)); return Wartosc(); })
      .metoda("organizujPrzyciski", [](OknoEdycji& o, Argumenty) { o.organizujPrzyciski(); return Wartosc(); })
      .metoda("wylaczPrzyciskiPoruszania", [](OknoEdycji& o, Argumenty) { o.wylaczPrzyciskiPoruszania(); return Wartosc(); })
      .metoda("naKoniec", [](OknoEdycji& o, Argumenty a) { o.naKoniec(blok(arg(a, 0))); return Wartosc(); })
      .metoda("SaZmiany", [](OknoEdycji& o, Argumenty) { return Wartosc(o.SaZmiany()); })
      .pole("Rekord", [](OknoEdycji& o) { return Wartosc(o.Rekord); })
      .pole("lUkryj", [](OknoEdycji& o) { return Wartosc(o.lUkryj); },
            [](OknoEdycji& o, const Wartosc& w) { o.lUkryj = w.logicznaLub(false); })
      .pole("bNaOk", [](OknoEdycji& o) { return o.bNaOk ? Wartosc(o.bNaOk) : Wartosc(); },
            [](OknoEdycji& o, const Wartosc& w) { o.bNaOk = blok(w); })
      .pole("bNaKoniec", [](OknoEdycji& o) { return o.bNaKoniec ? Wartosc(o.bNaKoniec) : Wartosc(); },
            [](OknoEdycji& o, const Wartosc& w) { o.bNaKoniec = blok(w); })
      .pole("Pole", [](OknoEdycji& o) {
        Tablica t;
        for (size_t i = 1; i < o.Pole_.size(); ++i) {
          if (o.Pole_[i]) t.push_back(Wartosc(ObiektPtr(o.Pole_[i])));
          else t.emplace_back();
        }
        return Wartosc(std::move(t));
      })
      .pole("Przycisk", [](OknoEdycji& o) {
        Tablica t;
        for (auto& p : o.Przyciski) t.push_back(Wartosc(ObiektPtr(p)));
        return Wartosc(std::move(t));
      })
      .pole("Rozmiar", [](OknoEdycji& o) { return Wartosc2(o.currentSize().szer, o.currentSize().wys); });
});

// An option page: the host's options dialog calls these on every page.
RejestracjaKlasy<OpcjeCustom> rOpcjeCustom("OpcjeCustom", "PanelSkalowalny", Biblioteka, [](auto& d) {
  d.metoda("Count", [](OpcjeCustom& o, Argumenty) { return Wartosc(o.Count()); })
      .metoda("Scope", [](OpcjeCustom& o, Argumenty) { return Wartosc(o.Scope()); })
      .metoda("wczytaj", [](OpcjeCustom& o, Argumenty) { o.wczytaj(); return Wartosc(); })
      .metoda("poprawnie", [](OpcjeCustom& o, Argumenty) { return Wartosc(o.poprawnie()); })
      .metoda("zapisz", [](OpcjeCustom& o, Argumenty) { return Wartosc(o.zapisz()); })
      .metoda("header", [](OpcjeCustom& o, Argumenty a) {
        return Wartosc(o.header(arg(a, 0).calkowitaLub(0), arg(a, 1).tekstLub("")));
      });
});

RejestracjaKlasy<Kolumna> rKolumna("KolumnaPrzegladarki", "", Biblioteka, [](auto& d) {
  d.pole("kolumnaSumowana", [](Kolumna& k) { return Wartosc(k.kolumnaSumowana); },
         [](Kolumna& k, const Wartosc& w) { k.kolumnaSumowana = w.logicznaLub(false); })
      .pole("colorBlock", [](Kolumna& k) { return k.colorBlock ? Wartosc(k.colorBlock) : Wartosc(); },
            [](Kolumna& k, const Wartosc& w) { k.colorBlock = blok(w); })
      .pole("tytul", [](Kolumna& k) { return Wartosc(k.tytul); });
});

RejestracjaKlasy<PrzegladarkaBazowa> rPrzegladarkaBazowa("PrzegladarkaBazowa", "Kontrolka", Biblioteka, [](auto& d) {
  // The type letter comes fourth, or seventh as some callers pass it.
  d.metoda("addColumn", [](PrzegladarkaBazowa& p, Argumenty a) {
     std::string typ = arg(a, 3).jestTekst() && arg(a, 3).tekst().size() == 1 ? arg(a, 3).tekst() : arg(a, 6).tekstLub("");
     return Wartosc(ObiektPtr(p.addColumn(blok(arg(a, 0)), arg(a, 1).calkowitaLub(10), arg(a, 2).tekstLub(""), typ)));
   })
      .metoda("hideLastColumn", [](PrzegladarkaBazowa& p, Argumenty) { p.hideLastColumn(); return Wartosc(); })
      .metoda("toggleFooter",
              [](PrzegladarkaBazowa& p, Argumenty a) {
                p.toggleFooter(arg(a, 0).jestLogiczna() ? std::optional<bool>(arg(a, 0).logiczna()) : std::nullopt);
                return Wartosc(p.self());
              })
      .metoda("hasFooting", [](PrzegladarkaBazowa& p, Argumenty) { return Wartosc(p.hasFooting()); })
      .metoda("colCount", [](PrzegladarkaBazowa& p, Argumenty) { return Wartosc(p.colCount()); })
      .metoda("getColumn", [](PrzegladarkaBazowa& p, Argumenty a) {
        auto k = p.getColumn(arg(a, 0).calkowitaLub(0));
        return k ? Wartosc(ObiektPtr(k)) : Wartosc();
      })
      .metoda("lastColumn", [](PrzegladarkaBazowa& p, Argumenty) {
        auto k = p.lastColumn();
        return k ? Wartosc(ObiektPtr(k)) : Wartosc();
      })
      .metoda("delColumn", [](PrzegladarkaBazowa& p, Argumenty a) { p.delColumn(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("ukryjKolumne", [](PrzegladarkaBazowa& p, Argumenty a) { p.ukryjKolumne(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("przywrocKolumne", [](PrzegladarkaBazowa& p, Argumenty a) { p.przywrocKolumne(arg(a, 0).calkowitaLub(0)); return Wartosc(); })
      .metoda("przeskaluj", [](PrzegladarkaBazowa& p, Argumenty a) { p.przeskaluj(arg(a, 0).calkowitaLub(1)); return Wartosc(); })
      .metoda("przeskalujProporcjonalnie",
              [](PrzegladarkaBazowa& p, Argumenty a) { p.przeskalujProporcjonalnie(arg(a, 0).calkowitaLub(1)); return Wartosc(); })
      // The user may not reorder the columns: nothing to keep headless.
      .metoda("setOrderFrozen", [](PrzegladarkaBazowa&, Argumenty) { return Wartosc(true); })
      .metoda("setLeftFrozen", [](PrzegladarkaBazowa& p, Argumenty a) {
        Wartosc z = arg(a, 0);
        p.setLeftFrozen(z.jestTablica() ? static_cast<int>(z.tablica().size()) : z.calkowitaLub(0));
        return Wartosc();
      })
      .metoda("skoczNaKoniec", [](PrzegladarkaBazowa& p, Argumenty) { p.skoczNaKoniec(); return Wartosc(); })
      .metoda("skoczNaPoczatek", [](PrzegladarkaBazowa& p, Argumenty) { p.skoczNaPoczatek(); return Wartosc(); })
      .metoda("goBottom", [](PrzegladarkaBazowa& p, Argumenty) { p.goBottom(); return Wartosc(); })
      .metoda("goTop", [](PrzegladarkaBazowa& p, Argumenty) { p.goTop(); return Wartosc(); })
      .metoda("refreshAll", [](PrzegladarkaBazowa& p, Argumenty) { p.refreshAll(); return Wartosc(); })
      .metoda("refreshFooter", [](PrzegladarkaBazowa& p, Argumenty) { p.refreshFooter(); return Wartosc(); })
      .metoda("wylaczPaging", [](PrzegladarkaBazowa& p, Argumenty) { p.wylaczPaging(); return Wartosc(); })
      .metoda("wlaczPaging", [](PrzegladarkaBazowa& p, Argumenty) { p.wlaczPaging(); return Wartosc(); })
      .metoda("keyboard", [](PrzegladarkaBazowa& p, Argumenty a) { p.klawisz(arg(a, 0).calkowitaLub(0)); return ja(p); })
      // Given a cell, the browser's own handling: the cell becomes current.
      .metoda("itemSelected", [](PrzegladarkaBazowa& p, Argumenty a) {
        if (!arg(a, 0).jestTablica()) return p.slot("itemSelected") ? Wartosc(p.slot("itemSelected")) : Wartosc();
        long n = arg(a, 0)[1].calkowitaLub(0);
        p.rowPos = static_cast<int>(n);
        p.colPos = arg(a, 0)[2].calkowitaLub(1);
        if (n >= 1 && n <= p.ileWierszy()) p.ustawBiezacy(n);
        return Wartosc(true);
      })
      .metoda("_itemSelected", [](PrzegladarkaBazowa& p, Argumenty a) { p.ustawSlot("itemSelected", blok(arg(a, 0))); return arg(a, 0); })
      .pole("colorBlock", [](PrzegladarkaBazowa& p) { return p.colorBlock ? Wartosc(p.colorBlock) : Wartosc(); },
            [](PrzegladarkaBazowa& p, const Wartosc& w) { p.colorBlock = blok(w); })
      .pole("rowPos", [](PrzegladarkaBazowa& p) { return Wartosc(p.rowPos); },
            [](PrzegladarkaBazowa& p, const Wartosc& w) { p.rowPos = w.calkowitaLub(1); })
      .pole("colPos", [](PrzegladarkaBazowa& p) { return Wartosc(p.colPos); },
            [](PrzegladarkaBazowa& p, const Wartosc& w) { p.colPos = w.calkowitaLub(1); })
      .pole("cursorMode", [](PrzegladarkaBazowa& p) { return Wartosc(p.cursorMode); },
            [](PrzegladarkaBazowa& p, const Wartosc& w) { p.cursorMode = w.calkowitaLub(1); });
});
RejestracjaKlasy<Przegladarka> rPrzegladarka("Przegladarka", "PrzegladarkaBazowa", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<Przegladarka>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .pole("aArray", [](Przegladarka& p) { return p.aArray; }, [](Przegladarka& p, const Wartosc& w) { p.aArray = w; })
      .pole("nPos", [](Przegladarka& p) { return Wartosc(p.nPos); },
            [](Przegladarka& p, const Wartosc& w) { p.nPos = w.calkowitaLub(0); })
      .pole("wiersz", [](Przegladarka& p) { return p.wiersz(); });
});
// new(parent, position, size, table name) or new(parent, owner, position,
// size, table name, flag): browses that table of the company; its area is
// left selected, as the window that made it expects.
RejestracjaKlasy<ProstaPrzegladarka> rProstaPrzegladarka("ProstaPrzegladarka", "PrzegladarkaBazowa", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     size_t i = arg(a, 1).jestTablica() ? 1 : 2;  // with or without the owner
     ZrodloWierszyPtr z;
     const Wartosc& tabela = arg(a, i + 2);
     if (tabela.jestTekst() && !tabela.tekst().empty()) {
       auto o = ZrodloObszaru::otworz(tabela.tekst());
       o->wybierz();
       z = o;
     }
     return Nowy<ProstaPrzegladarka>(kontrolka(arg(a, 0)), PunktZ(arg(a, i)), RozmiarZ(arg(a, i + 1)), z);
   })
      .pole("WorkSpace", [](ProstaPrzegladarka& p) {
        auto* o = dynamic_cast<ZrodloObszaru*>(p.zrodlo().get());
        return o ? Wartosc(o->obszar()) : Wartosc();
      })
      .pole("Wiersze", [](ProstaPrzegladarka& p) { return Wartosc(p.Wiersze); },
            [](ProstaPrzegladarka& p, const Wartosc& w) { p.Wiersze = w.calkowitaLub(1); });
});

// The attachments' class methods (the mixin itself is a C++ base of edit windows).
struct OknoZZalacznikamiObiekt : Obiekt {};
RejestracjaKlasy<OknoZZalacznikamiObiekt> rZalaczniki("OknoZZalacznikami", "", Biblioteka, [](auto& d) {
  d.metodaKlasy("czyIstniejaZalaczniki", [](Klasa&, Argumenty a) {
     return Wartosc(OknoZZalacznikami::czyIstniejaZalaczniki(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true),
                                                             arg(a, 2).tekstLub("")));
   })
      .metodaKlasy("usunWszystkieZalaczniki", [](Klasa&, Argumenty a) {
        return Wartosc(OknoZZalacznikami::usunWszystkieZalaczniki(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true),
                                                                 arg(a, 2).tekstLub("")));
      });
});

template <class T>
void komorka(DefinicjaKlasy<T>& d) {
  d.pole("editable", [](T& k) { return Wartosc(k.editable); }, [](T& k, const Wartosc& w) { k.editable = w.logicznaLub(true); })
      .metoda("ustawZwrot", [](T& k, Argumenty a) {
        k.ustawZwrot(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0));
        return ja(k);
      });
}
RejestracjaKlasy<KomorkaLiczby> rKomorkaLiczby("KomorkaLiczby", "PoleLiczby", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<KomorkaLiczby>(kontrolka(arg(a, 0)), arg(a, 1)); });
  komorka(d);
});
RejestracjaKlasy<KomorkaTekstowa> rKomorkaTekstowa("KomorkaTekstowa", "PoleTekstowe", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<KomorkaTekstowa>(kontrolka(arg(a, 0)), arg(a, 1), arg(a, 2).calkowitaLub(0)); })
      // A text cell takes ustaw like a number cell; it has no number format.
      .metoda("ustaw", [](KomorkaTekstowa& k, Argumenty) { return ja(k); });
  komorka(d);
});

RejestracjaKlasy<DecisionMatrix> rDecisionMatrix("DecisionMatrix", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<DecisionMatrix>(); })
      .metoda("load", [](DecisionMatrix& m, Argumenty a) { return Wartosc(m.load(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true))); })
      .metoda("whatIsRequired", [](DecisionMatrix& m, Argumenty a) { return m.whatIsRequired(arg(a, 0)); })
      .pole("defaultValue", [](DecisionMatrix& m) { return m.defaultValue; },
            [](DecisionMatrix& m, const Wartosc& w) { m.defaultValue = w; });
});

RejestracjaKlasy<Modul> rModul("Modul", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<Modul>(); }).metoda("init", [](Modul& m, Argumenty) {
    m.init();
    return ja(m);
  });
});

// Diagnostics as text blocks and other libraries reach it: Diagnostyka():wlaczona.
struct DiagnostykaObiekt : Obiekt {};
RejestracjaKlasy<DiagnostykaObiekt> rDiagnostyka("Diagnostyka", "", Biblioteka, [](auto& d) {
  auto wlaczona = [](Klasa&, Argumenty) { return Wartosc(Diagnostyka::wlaczona()); };
  auto trace = [](Klasa&, Argumenty a) {
    Diagnostyka::trace(arg(a, 0));
    return Wartosc();
  };
  auto raportuj = [](Klasa&, Argumenty a) {
    const Wartosc& w = arg(a, 0);
    Diagnostyka::raportujBlad(w.jestTekst() ? w.tekst() : w.opis());
    return Wartosc();
  };
  d.konstruktor([](Argumenty) { return std::make_shared<DiagnostykaObiekt>(); })
      .metodaKlasy("wlaczona", wlaczona)
      .metodaKlasy("trace", trace)
      .metodaKlasy("raportujBlad", raportuj)
      .metoda("wlaczona", [](DiagnostykaObiekt&, Argumenty) { return Wartosc(Diagnostyka::wlaczona()); })
      .metoda("trace", [](DiagnostykaObiekt&, Argumenty a) {
        Diagnostyka::trace(arg(a, 0));
        return Wartosc();
      })
      .metoda("raportujBlad", [](DiagnostykaObiekt&, Argumenty a) {
        const Wartosc& w = arg(a, 0);
        Diagnostyka::raportujBlad(w.jestTekst() ? w.tekst() : w.opis());
        return Wartosc();
      });
});

RejestracjaFunkcji fEventLoop("EVENTLOOP", Biblioteka, [](Argumenty a) {
  if (auto* o = dynamic_cast<Okno*>(kontrolka(arg(a, 0)))) EVENTLOOP(*o);
  return Wartosc();
});
// LayoutManager has only class methods; its objects hold nothing.
struct LayoutManagerObiekt : Obiekt {};
RejestracjaKlasy<LayoutManagerObiekt> rLayout("LayoutManager", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<LayoutManagerObiekt>(); })
      .metoda("flowPos", [](LayoutManagerObiekt&, Argumenty a) {
        Kontrolka* k = kontrolka(arg(a, 0));
        if (!k) return Wartosc();
        Punkt p = LayoutManager::flowPos(*k);
        return Wartosc2(p.x, p.y);
      })
      .metodaKlasy("flowPos", [](Klasa&, Argumenty a) {
        Kontrolka* k = kontrolka(arg(a, 0));
        if (!k) return Wartosc();
        Punkt p = LayoutManager::flowPos(*k);
        return Wartosc2(p.x, p.y);
      });
});
}  // namespace

