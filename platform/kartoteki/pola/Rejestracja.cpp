// The fields by name, for forms built from text and for other libraries.
#include "PolaKartotek.h"

#include "platform/funkcje/dane/Dane.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/runtime/Tekst.h"
#include "platform/vuvaroza/NIP.h"

namespace {
// The card-file fields' own events.
DeklaracjaZdarzen gZdarzenia{"bDaneZmienione", "zmianaRodzajuRejestru", "bKsiega", "bRyczalt", "bSymbol", "bSamochod", "bRejestr",
                             "bMoznaZmienicRodzajRejestru"};
// A field of the selected area's record; none when no area is selected.
bool poleRekordu(std::string_view p) { return WybranyObszar() > 0 && PoleIstnieje(p); }
Wartosc tekst(const std::string& s) { return Wartosc(s); }

// Exposes an event slot as a property of the same name. Reading gives the block, or an empty
// Wartosc when none is set; writing anything that is not a block passes nullptr and so drops the
// handler.
template <class D>
void slot(D& d, const std::string& n) {
  // The name is captured by value because n may refer to a temporary: callers pass string
  // literals, and the std::string made from one is gone once this call returns.
  d.pole(n, [n](Kontrolka& k) { return k.slot(n) ? Wartosc(k.slot(n)) : Wartosc(); },
         [n](Kontrolka& k, const Wartosc& w) { k.ustawSlot(n, w.jestBlok() ? w.blok() : nullptr); });
}

// Shared constructor for fields that take just a parent, a position and a size, in that order.
// Classes with further arguments or a default size call Nowy themselves.
template <class T>
std::shared_ptr<T> nowe(Argumenty a) {
  return Nowy<T>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)));
}

// Adds the by-name interface of a client field. Properties given a single lambda, such as kraj or
// cWaluta, can only be read; those backed by dane() can also be written. On writing, nip is
// trimmed and nipKod is trimmed and upper-cased, while nazwa, adres, kod and miasto are stored as
// they come. Values that are not text are stored as an empty text. These writes go straight into
// dane() without passing through UstawDana.
template <class T>
void polaKlienta(DefinicjaKlasy<T>& d) {
  d.metoda("UstawDana", [](T& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("daneEdytowalne", [](T& p, Argumenty a) { p.daneEdytowalne = arg(a, 0).logicznaLub(true); return ja(p); })
      .metoda("zWizytowka", [](T& p, Argumenty) { p.wizytowka = true; return ja(p); })
      .metoda("ustawDaneKontrahenta", [](T& p, Argumenty a) { p.ustawDaneKontrahenta(arg(a, 0)); return ja(p); })
      .metoda("saZmiany", [](T& p, Argumenty) { return Wartosc(p.saZmiany()); })
      .metoda("wstawDane", [](T& p, Argumenty a) {
        p.wstawDane(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true));
        return ja(p);
      })
      .pole("kraj", [](T& p) { return tekst(p.kraj()); })
      .pole("cFormaZaplaty", [](T& p) { return tekst(p.cFormaZaplaty); })
      .pole("nKontoKS", [](T& p) { return tekst(p.nKontoKS); })
      .pole("cZdarzenie", [](T& p) { return tekst(p.cZdarzenie); })
      .pole("cWaluta", [](T& p) { return tekst(p.cWaluta); })
      .pole("nTypTransakcji", [](T& p) { return Wartosc(p.nTypTransakcji); })
      .pole("lTP", [](T& p) { return Wartosc(p.lTP); })
      .pole("nip", [](T& p) { return tekst(p.dane().nip); }, [](T& p, const Wartosc& w) { p.dane().nip = AllTrim(w.tekstLub("")); })
      .pole("nipKod", [](T& p) { return tekst(p.dane().nipKod); },
            [](T& p, const Wartosc& w) { p.dane().nipKod = Upper(AllTrim(w.tekstLub(""))); })
      .pole("nazwa", [](T& p) { return tekst(p.dane().nazwa); }, [](T& p, const Wartosc& w) { p.dane().nazwa = w.tekstLub(""); })
      .pole("adres", [](T& p) { return tekst(p.dane().adres); }, [](T& p, const Wartosc& w) { p.dane().adres = w.tekstLub(""); })
      .pole("kod", [](T& p) { return tekst(p.dane().kod); }, [](T& p, const Wartosc& w) { p.dane().kod = w.tekstLub(""); })
      .pole("miasto", [](T& p) { return tekst(p.dane().miasto); }, [](T& p, const Wartosc& w) { p.dane().miasto = w.tekstLub(""); });
  // Adds the handler as a readable and writable property, so a form can attach its block by plain
  // assignment.
  slot(d, "bDaneZmienione");
}

// Group names handed to the registrations below. The tax-number, register, transaction-type and
// rate fields go under Rdzen, the remaining ones under Kartoteki. Both pointers are
// constant-initialised, so they are ready before the registration objects are built.
const char* Kartoteki = "Kartoteki";
const char* Rdzen = "Rdzen";

// The registration objects in this file are constructed from top to bottom, so PoleKlienta comes
// before PoleKlientaBezWyboru, which names it as its parent. Keep that order when moving them.
RejestracjaKlasy<PoleKlienta> rKlient("PoleKlienta", "PoleWybiorcze", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleKlienta>(a); });
  polaKlienta(d);
});
// Supplies only a constructor of its own. The methods and properties are left to the parent named
// here, so polaKlienta is not applied a second time.
RejestracjaKlasy<PoleKlientaBezWyboru> rKlientBW("PoleKlientaBezWyboru", "PoleKlienta", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleKlientaBezWyboru>(a); });
});

RejestracjaKlasy<PoleNIPUproste> rNIP("PoleNIPUproste", "PoleTekstowe", Rdzen, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     // The size may be left out here: nil gives 110 by 20, and any other value goes through
     // RozmiarZ.
     Rozmiar r = arg(a, 2).nil() ? Rozmiar{110, 20} : RozmiarZ(arg(a, 2));
     return Nowy<PoleNIPUproste>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), r);
   })
      // ustawDana(nip, prefix[, flag]) or ustawDana(nip[, flag]).
      .metoda("UstawDana", [](PoleNIPUproste& p, Argumenty a) {
        // The type of the second argument picks the form. ("123", "PL", true) passes number 123,
        // prefix PL and flag true; ("123", true) passes an empty prefix and takes the flag from
        // the second place. A flag left out counts as false in both.
        if (arg(a, 1).jestTekst()) p.ustawNIP(arg(a, 0).tekstLub(""), arg(a, 1).tekst(), arg(a, 2).logicznaLub(false));
        else p.ustawNIP(arg(a, 0).tekstLub(""), "", arg(a, 1).logicznaLub(false));
        // Read after ustawNIP, so the caller gets the value the field ended up with, which need
        // not be the text passed in.
        return p.PobierzDana();
      })
      .metoda("nip", [](PoleNIPUproste& p, Argumenty) { return tekst(p.nip()); })
      .metoda("kod", [](PoleNIPUproste& p, Argumenty) { return tekst(p.kod()); });
});

// The tax-number field's class services that the import asks by name: the
// split of a number into its prefix and the rest, and whether a prefix is one.
struct KlasaPoleNIPu : Obiekt {};
// Registered without a constructor or a parent: it serves only calls on the class itself, and no
// field is needed to use them.
RejestracjaKlasy<KlasaPoleNIPu> rPoleNIPu("PoleNIPu", "", Rdzen, [](auto& d) {
  // The result is an array of two, the prefix first and the number second. The order matters
  // because the elements carry no names.
  d.metodaKlasy("parsuj", [](Klasa&, Argumenty a) {
     auto c = NIP::parsuj(arg(a, 0).tekstLub(""));
     return Wartosc::tablica({Wartosc(c.prefiks), Wartosc(c.numer)});
   })
      // {known, prefix, number}: the caller reads the first.
      .metodaKlasy("czyZnanyNIP", [](Klasa&, Argumenty a) {
        // Both parts are brought to one form before the check, and the same cleaned values are
        // returned beside the answer. A caller can store them directly, without repeating the
        // trimming and upper-casing.
        std::string p = WielkieAscii(AllTrim(arg(a, 0).tekstLub(""))), n = NIP::normalizuj(arg(a, 1).tekstLub(""), false);
        return Wartosc::tablica({Wartosc(NIP::czyZnanyNIP(p, n)), Wartosc(p), Wartosc(n)});
      });
});

// Apart from filtr, the properties here have no setter: the account's attributes can be read by
// name but change only through the field itself. Writing filtr and calling ustawFiltr make the
// same assignment. Rekord wraps the value of PobierzDana in an array of one element, so a reader
// has to take the first.
RejestracjaKlasy<PoleKontaKsiegowego> rKonto("PoleKontaKsiegowego", "PoleWybiorcze", Kartoteki, [](auto& d) {
  using P = PoleKontaKsiegowego;
  d.konstruktor([](Argumenty a) {
     // Built here and not through nowe because of the fourth argument, a text that is empty when
     // left out.
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).tekstLub(""));
   })
      .metoda("UstawDana", [](P& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("ustawFiltr", [](P& p, Argumenty a) { p.filtr = arg(a, 0).tekstLub(""); return ja(p); })
      .pole("filtr", [](P& p) { return tekst(p.filtr); }, [](P& p, const Wartosc& w) { p.filtr = w.tekstLub(""); })
      .pole("nKsiega", [](P& p) { return Wartosc(p.nKsiega); })
      .pole("nRejestr", [](P& p) { return Wartosc(p.nRejestr); })
      .pole("nTypTransakcji", [](P& p) { return Wartosc(p.nTypTransakcji); })
      .pole("nNajemTyp", [](P& p) { return Wartosc(p.nNajemTyp); })
      .pole("WEFO_TYP", [](P& p) { return tekst(p.WEFO_TYP); })
      .pole("cOznVat", [](P& p) { return tekst(p.cOznVat); })
      .pole("cZdarzenie", [](P& p) { return tekst(p.cZdarzenie); })
      .pole("cNumerRej", [](P& p) { return tekst(p.cNumerRej); })
      .pole("nBezKupP", [](P& p) { return Wartosc(p.nBezKupP); })
      .pole("nBezOdlP", [](P& p) { return Wartosc(p.nBezOdlP); })
      .pole("nMaxOdl", [](P& p) { return Wartosc(p.nMaxOdl); })
      .pole("lKUP", [](P& p) { return Wartosc(p.lKUP); })
      .pole("TP", [](P& p) { return Wartosc(p.TP); })
      .pole("lSamochod", [](P& p) { return Wartosc(p.lSamochod); })
      .pole("Rekord", [](P& p) { return Wartosc::tablica({p.PobierzDana()}); });
});

// koszt asks a particular field, while napis and typKsiazki are class calls that work without one.
// napis treats a missing argument as false.
RejestracjaKlasy<PoleKsiegi> rKsiega("PoleKsiegi", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) {
     return Nowy<PoleKsiegi>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).logicznaLub(false));
   })
      .metoda("koszt", [](PoleKsiegi& p, Argumenty) { return Wartosc(p.koszt()); })
      .metodaKlasy("napis", [](Klasa&, Argumenty a) { return tekst(PoleKsiegi::napis(arg(a, 0).logicznaLub(false))); })
      .metodaKlasy("typKsiazki", [](Klasa&, Argumenty) { return PoleKsiegi::typKsiazki(); });
});

RejestracjaKlasy<PoleFormyZaplaty> rForma("PoleFormyZaplaty", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleFormyZaplaty>(a); })
      .metoda("ObliczTerminZaplaty",
              [](PoleFormyZaplaty& p, Argumenty a) { return Wartosc(p.ObliczTerminZaplaty(arg(a, 0).dataLub())); })
      .metoda("rozliczCalosc", [](PoleFormyZaplaty& p, Argumenty) { return Wartosc(p.rozliczCalosc()); })
      .metoda("rodzaj", [](PoleFormyZaplaty& p, Argumenty) { return Wartosc(p.rodzaj()); });
});

// Only the constructor is added, so anything else callable by name has to come from the parent.
// The same holds for PoleTypuDokumentuWefo, PoleOpisuZdarzenia and PoleUwag below.
RejestracjaKlasy<PoleWaluty> rWaluta("PoleWaluty", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleWaluty>(a); });
});

RejestracjaKlasy<PoleKraju> rKraj("PoleKraju", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleKraju>(a); })
      .metoda("kodIso3166", [](PoleKraju& p, Argumenty) { return tekst(p.kodIso3166()); });
});

RejestracjaKlasy<PoleOznaczeniaDokumentuVAT> rOzn("PoleOznaczeniaDokumentuVAT", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleOznaczeniaDokumentuVAT>(a); })
      .metoda("ustawRodzajRejestru", [](PoleOznaczeniaDokumentuVAT& p, Argumenty a) {
        // A kind that is missing or not a number is passed on as 0; the selected record is not
        // consulted here, unlike in the class calls of PoleRejestru.
        p.ustawRodzajRejestru(arg(a, 0).calkowitaLub(0));
        return ja(p);
      })
      .metoda("wszystkie", [](PoleOznaczeniaDokumentuVAT& p, Argumenty) { p.wszystkie(); return ja(p); });
});

RejestracjaKlasy<PoleTypuDokumentuWefo> rWefo("PoleTypuDokumentuWefo", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleTypuDokumentuWefo>(a); });
});

RejestracjaKlasy<PoleOpisuZdarzenia> rOpis("PoleOpisuZdarzenia", "PoleZwijane", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleOpisuZdarzenia>(a); });
});

RejestracjaKlasy<PoleUwag> rUwagi("PoleUwag", "PoleTekstowe", Kartoteki, [](auto& d) {
  d.konstruktor([](Argumenty a) { return nowe<PoleUwag>(a); });
});

// The three logical properties only store their flag. Nothing is redrawn on writing them, because
// oferowane reads them afresh each time the dialog opens, so they have to be set before that. The
// numeric setters pass 0 for a missing argument.
RejestracjaKlasy<PrzyciskOznaczenSpecjalnychVAT> rOznSpec("PrzyciskOznaczenSpecjalnychVAT", "Przycisk", Kartoteki, [](auto& d) {
  using P = PrzyciskOznaczenSpecjalnychVAT;
  d.konstruktor([](Argumenty a) {
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3).logicznaLub(true));
   })
      // UstawDana(account field) adds the account's markings; UstawDana(code,
      // on) switches one; UstawDana(array) sets exactly those.
      .metoda("UstawDana", [](P& p, Argumenty a) {
        const Wartosc& w = arg(a, 0);
        // The object is fetched only when the value is one. An object of another class leaves k
        // null, fails the text and array tests too, and so changes nothing and raises no error.
        if (auto* k = w.jestObiekt() ? dynamic_cast<PoleKontaKsiegowego*>(w.obiekt().get()) : nullptr) p.zKonta(*k);
        else if (w.jestTekst()) p.ustaw(w.tekst(), arg(a, 1).logicznaLub(true));
        else if (w.jestTablica()) {
          // Without this the array would add to the markings already set. From TP, an array
          // holding only TT_WNT must end without TP. Elements go through ustaw, so unknown codes
          // are skipped and repeated ones have no effect.
          p.wyczysc();
          for (auto& e : w.tablica()) p.ustaw(e.tekstLub(""), true);
        }
        return ja(p);
      })
      .metoda("PobierzDana", [](P& p, Argumenty a) {
        // The code is cleaned the same way as in ustaw, so asking for " tp " finds a marking
        // stored as TP. This form answers with a single logical value.
        if (arg(a, 0).jestTekst()) return Wartosc(p.ma(Upper(AllTrim(arg(a, 0).tekst()))));
        // Any other argument, or none, gives the codes as an array, the same shape UstawDana
        // accepts for setting them.
        Tablica t;
        for (auto& k : p.oznaczenia()) t.push_back(Wartosc(k));
        return Wartosc(std::move(t));
      })
      .metoda("wyczysc", [](P& p, Argumenty) { p.wyczysc(); return ja(p); })
      .metoda("wczytaj", [](P& p, Argumenty) { p.wczytaj(); return ja(p); })
      .metoda("zapisz", [](P& p, Argumenty) { p.zapisz(); return ja(p); })
      .metoda("saZmiany", [](P& p, Argumenty) { return Wartosc(p.saZmiany()); })
      .metoda("pobierzZawartosc", [](P& p, Argumenty) { return tekst(p.pobierzZawartosc()); })
      .metoda("ustawZawartosc", [](P& p, Argumenty a) { p.ustawZawartosc(arg(a, 0).tekstLub("")); return ja(p); })
      .metoda("ustawRodzajRejestru", [](P& p, Argumenty a) { p.ustawRodzajRejestru(arg(a, 0).calkowitaLub(0)); return ja(p); })
      .metoda("ustawTypTransakcji", [](P& p, Argumenty a) { p.ustawTypTransakcji(arg(a, 0).calkowitaLub(0)); return ja(p); })
      .metoda("ustawKsiege", [](P& p, Argumenty a) { p.ustawKsiege(arg(a, 0).calkowitaLub(0)); return ja(p); })
      .metoda("ustawWidocznosc", [](P& p, Argumenty) { p.ustawWidocznosc(); return ja(p); })
      .pole("lSprzedaz", [](P& p) { return Wartosc(p.lSprzedaz); }, [](P& p, const Wartosc& w) { p.lSprzedaz = w.logicznaLub(false); })
      .pole("lZakup", [](P& p) { return Wartosc(p.lZakup); }, [](P& p, const Wartosc& w) { p.lZakup = w.logicznaLub(false); })
      .pole("lWszystkieOpcje", [](P& p) { return Wartosc(p.lWszystkieOpcje); },
            [](P& p, const Wartosc& w) { p.lWszystkieOpcje = w.logicznaLub(false); })
      .metodaKlasy("znaneTagiPola", [](Klasa&, Argumenty) {
        // The texts are wrapped one by one because the caller expects an array of Wartosc, not a
        // vector of strings.
        Tablica t;
        for (auto& k : P::znaneTagiPola()) t.push_back(Wartosc(k));
        return Wartosc(std::move(t));
      });
});

// The register kind of a call, or of the selected area's current record when none is given.
int rodzaj(Argumenty a) {
  // A number given explicitly wins, even 0, and then the record is not read at all.
  if (arg(a, 0).jestLiczba()) return arg(a, 0).calkowitaLub(0);
  // Without a selected area or a REJESTR field the kind is 0. An argument that is not a number
  // also leads here, which is how filtr(nil, true) can pass its flag in the second place and still
  // take the kind from the record.
  return poleRekordu("REJESTR") ? FieldGet("REJESTR").calkowitaLub(0) : 0;
}

// The class calls from nazwa to the last nabycie one all resolve their first argument through
// rodzaj, so each works for a given kind or, when called bare, for the current record. Their
// answer can therefore change as the record pointer moves. The two logical properties only store
// the flag and do not call odswiez.
RejestracjaKlasy<PoleRejestru> rRejestr("PoleRejestru", "PoleZwijane", Rdzen, [](auto& d) {
  using P = PoleRejestru;
  d.konstruktor([](Argumenty a) { return nowe<P>(a); })
      .metoda("odswiez", [](P& p, Argumenty) { p.odswiez(); return ja(p); })
      .pole("lWszystkieRejestry", [](P& p) { return Wartosc(p.lWszystkieRejestry); },
            [](P& p, const Wartosc& w) { p.lWszystkieRejestry = w.logicznaLub(false); })
      .pole("lFiltr", [](P& p) { return Wartosc(p.lFiltr); }, [](P& p, const Wartosc& w) { p.lFiltr = w.logicznaLub(false); })
      .metodaKlasy("nazwa", [](Klasa&, Argumenty a) { return tekst(P::nazwa(rodzaj(a))); })
      .metodaKlasy("opis", [](Klasa&, Argumenty a) { return tekst(P::opis(rodzaj(a))); })
      .metodaKlasy("filtr", [](Klasa&, Argumenty a) { return tekst(P::filtr(rodzaj(a), arg(a, 1).logicznaLub(false))); })
      .metodaKlasy("dostawaTowarowIUslug", [](Klasa&, Argumenty a) { return Wartosc(P::dostawaTowarowIUslug(rodzaj(a))); })
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiOpodatkowanymi",
                   [](Klasa&, Argumenty a) { return Wartosc(P::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(rodzaj(a))); })
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi", [](Klasa&, Argumenty a) {
        return Wartosc(P::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rodzaj(a)));
      })
      .metodaKlasy("nabycieZwiazaneZCzynnosciamiZwolnionymi",
                   [](Klasa&, Argumenty a) { return Wartosc(P::nabycieZwiazaneZCzynnosciamiZwolnionymi(rodzaj(a))); })
      .metodaKlasy("nabycieSrodkowTrwalych", [](Klasa&, Argumenty a) { return Wartosc(P::nabycieSrodkowTrwalych(rodzaj(a))); })
      .metodaKlasy("nabycieTowarowIUslugPozostalych",
                   [](Klasa&, Argumenty a) { return Wartosc(P::nabycieTowarowIUslugPozostalych(rodzaj(a))); });
  // Except for itemSelected, these names are also declared in gZdarzenia at the top. A new event
  // of this field needs both entries: the declaration there and the property here.
  for (const char* s : {"itemSelected", "zmianaRodzajuRejestru", "bKsiega", "bRyczalt", "bSymbol", "bSamochod", "bRejestr",
                        "bMoznaZmienicRodzajRejestru"})
    slot(d, s);
});

// Besides the field's methods, the class hands out transaction types through calls without
// arguments, such as krajowa or eksportTowarow, so callers can compare without writing the numbers
// themselves. typTransakcji takes two numbers, each 0 when missing. oNazwaUsl links another
// control to this one and reads as an empty Wartosc while none is linked.
RejestracjaKlasy<PoleTypuTransakcji> rTyp("PoleTypuTransakcji", "PoleZwijane", Rdzen, [](auto& d) {
  using P = PoleTypuTransakcji;
  d.konstruktor([](Argumenty a) { return nowe<P>(a); })
      .metoda("ustawRodzajRejestru", [](P& p, Argumenty a) { p.ustawRodzajRejestru(arg(a, 0).calkowitaLub(0)); return ja(p); })
      .metoda("wszystkie", [](P& p, Argumenty) { p.wszystkie(); return ja(p); })
      .metoda("ustawTypTransakcji", [](P& p, Argumenty a) {
        // The second argument is a flag that counts as false when left out, so the usual
        // one-argument call takes the false form.
        p.ustawTypTransakcji(arg(a, 0).calkowitaLub(0), arg(a, 1).logicznaLub(false));
        return ja(p);
      })
      .metoda("pobierzTypTransakcji", [](P& p, Argumenty) { return Wartosc(p.pobierzTypTransakcji()); })
      .metoda("zmianaTypuTransakcji", [](P& p, Argumenty) { p.zmianaTypuTransakcji(); return ja(p); })
      .pole("oNazwaUsl", [](P& p) { return p.oNazwaUsl ? Wartosc(p.oNazwaUsl->self()) : Wartosc(); },
            [](P& p, const Wartosc& w) { p.oNazwaUsl = kontrolka(w); })
      .metodaKlasy("typTransakcji",
                   [](Klasa&, Argumenty a) { return tekst(P::typTransakcji(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0))); })
      .metodaKlasy("krajowa", [](Klasa&, Argumenty) { return Wartosc(P::krajowa()); })
      .metodaKlasy("eksportTowarow", [](Klasa&, Argumenty) { return Wartosc(P::eksportTowarow()); })
      .metodaKlasy("wewnatrzwspolnotowe", [](Klasa&, Argumenty) { return Wartosc(P::wewnatrzwspolnotowe()); })
      .metodaKlasy("pozaTerytoriumKraju", [](Klasa&, Argumenty) { return Wartosc(P::pozaTerytoriumKraju()); })
      .metodaKlasy("pozaTerytoriumKrajuArt100", [](Klasa&, Argumenty) { return Wartosc(P::pozaTerytoriumKrajuArt100()); })
      .metodaKlasy("wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc",
                   [](Klasa&, Argumenty) { return Wartosc(P::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc()); })
      .metodaKlasy("wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc",
                   [](Klasa&, Argumenty) { return Wartosc(P::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc()); })
      .metodaKlasy("mechanizmPodzielonejPlatnosci", [](Klasa&, Argumenty) { return Wartosc(P::mechanizmPodzielonejPlatnosci()); })
      .metodaKlasy("sprzedazNaOdlegloscTowarowImportowanych",
                   [](Klasa&, Argumenty) { return Wartosc(P::sprzedazNaOdlegloscTowarowImportowanych()); })
      .metodaKlasy("korektaPodatkuNaliczonegoArt89bUst1", [](Klasa&, Argumenty) { return Wartosc(P::korektaPodatkuNaliczonegoArt89bUst1()); })
      .metodaKlasy("korektaPodatkuNaliczonegoArt89bUst4", [](Klasa&, Argumenty) { return Wartosc(P::korektaPodatkuNaliczonegoArt89bUst4()); })
      .metodaKlasy("zwrotOdliczonejKwotyZaZakupKasy", [](Klasa&, Argumenty) { return Wartosc(P::zwrotOdliczonejKwotyZaZakupKasy()); })
      .metodaKlasy("podatekNaleznySpisZNatury", [](Klasa&, Argumenty) { return Wartosc(P::podatekNaleznySpisZNatury()); });
});

// Most values are converted on the way in: the table name to text, its date through dataLub().
// xData is the exception, stored and returned as the untyped Wartosc it was given, so its reader
// has to check the type.
RejestracjaKlasy<PoleKursu> rKurs("PoleKursu", "PoleLiczby", Rdzen, [](auto& d) {
  using P = PoleKursu;
  d.konstruktor([](Argumenty a) {
     // Arguments four to six are forwarded unconverted, leaving their types to the constructor;
     // only the seventh is turned into text here.
     return Nowy<P>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2)), arg(a, 3), arg(a, 4), arg(a, 5),
                    arg(a, 6).tekstLub(""));
   })
      .metoda("pobierzTabele", [](P& p, Argumenty) { return tekst(p.pobierzTabele()); })
      .metoda("ustawTabele", [](P& p, Argumenty a) { p.ustawTabele(arg(a, 0).tekstLub("")); return ja(p); })
      .metoda("pobierzDateTabeli", [](P& p, Argumenty) { return Wartosc(p.pobierzDateTabeli()); })
      .metoda("ustawDateTabeli", [](P& p, Argumenty a) { p.ustawDateTabeli(arg(a, 0).dataLub()); return ja(p); })
      .metoda("pobierzZDniaPoprzedzajacego", [](P& p, Argumenty) { return Wartosc(p.pobierzZDniaPoprzedzajacego()); })
      .metoda("pobierzKursZOstatniegoDniaOkresuRozliczeniowego", [](P& p, Argumenty a) {
        // The flag counts as true when left out, so false has to be passed explicitly.
        p.pobierzKursZOstatniegoDniaOkresuRozliczeniowego(arg(a, 0).logicznaLub(true));
        return ja(p);
      })
      .pole("xData", [](P& p) { return p.xData; }, [](P& p, const Wartosc& w) { p.xData = w; });
});
}  // namespace
