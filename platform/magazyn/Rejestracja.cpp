// The sales module's services by name, as the e-invoice writers call them:
// FunkcjeMagazynu():numerFaktury(FAKTURA, SYMBOL, FAKTURA_DN).
#include "FakturySprzedazy.h"
#include "FunkcjeMagazynu.h"
#include "PolaMagazynu.h"
#include "platform/Funkcje.h"

namespace {
// A constant initialised before any dynamic initialiser runs, so the static registration objects
// below can already read it.
const char* kModul = "Magazyn";

// Empty types that carry no state: they give the two groups of class-level functions a type of
// their own to be registered under.
struct KlasaFunkcjeMagazynu : Obiekt {};
struct KlasaWprowadzanieDokumentow : Obiekt {};

// A missing number reads as 0, the same as a passed 0. Where the difference matters the caller
// tests nil() first, as typLubBiezacy does.
int n(Argumenty a, size_t i) { return arg(a, i).calkowitaLub(0); }
std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
// The current header's transaction type when none is passed.
int typLubBiezacy(Argumenty a) {
  // Any passed value wins, even 0; only nil falls back to the current record. The work area is
  // checked before the field, so a call with no table selected ends in 0 without looking a field
  // up.
  if (!arg(a, 0).nil()) return n(a, 0);
  return WybranyObszar() != 0 && PoleIstnieje("TYP_FAKT") ? FieldGet("TYP_FAKT").calkowitaLub(0) : 0;
}
// The buyer's prefix of the current document; a type asked with no document at hand has none.
std::string prefiks() { return WybranyObszar() != 0 && PoleIstnieje("NIP_KOD") ? FieldGet("NIP_KOD").tekstLub("") : ""; }

// Pastes the expression into a lambda, so it runs at each call and not at registration, and its
// `a` is the lambda's own parameter. Commas in the expression must stay inside parentheses, or the
// preprocessor takes them for further macro arguments. The cast to void keeps the expressions that
// use no arguments free of an unused-parameter warning.
#define FK(nazwa, wyr) metodaKlasy(nazwa, [](Klasa&, Argumenty a) -> Wartosc { (void)a; return wyr; })

// The quoted names are what callers use, so they must stay when a C++ function is renamed; the
// split payment test answers to two spellings.
RejestracjaKlasy<KlasaFunkcjeMagazynu> rFM("FunkcjeMagazynu", "", kModul, [](DefinicjaKlasy<KlasaFunkcjeMagazynu>& d) {
  using F = FunkcjeMagazynu;
  // Entries with typLubBiezacy can be called without a type and then use the current header's;
  // those with n(a, 0) take a missing type as 0. odwrotneObciazenie without arguments asks
  // podatnikiemJestNabywca instead. pozaTerytoriumKrajuArt100 reads the buyer's prefix from the
  // current record even when the type is passed. In wartoscDokumentu the fifth argument counts as
  // gross whenever it is not nil, so a passed false is gross too: (2024, "FA", 3, 12, false) gives
  // gross, not in the document's currency and, with no tenth argument, no rate code.
  d.FK("wartosciDokumentuZapisaneWWalucieObcej", Wartosc(F::wartosciDokumentuZapisaneWWalucieObcej(typLubBiezacy(a))))
      .FK("MechanizmPodzielonejPlatnosci", Wartosc(F::MechanizmPodzielonejPlatnosci(typLubBiezacy(a))))
      .FK("mechanizmPodzielonejPlatnosci", Wartosc(F::MechanizmPodzielonejPlatnosci(typLubBiezacy(a))))
      .FK("odwrotneObciazenie", Wartosc(arg(a, 0).nil() ? F::podatnikiemJestNabywca() : F::odwrotneObciazenie(n(a, 0), n(a, 1))))
      .FK("importUslug", Wartosc(F::importUslug(n(a, 0), n(a, 1))))
      .FK("WewnatrzwspolnotoweNabycieTowarow", Wartosc(F::WewnatrzwspolnotoweNabycieTowarow(n(a, 0), n(a, 1))))
      .FK("wewnatrzwspolnotoweNabycieSrodkaTransportu", Wartosc(F::wewnatrzwspolnotoweNabycieSrodkaTransportu(n(a, 0), n(a, 1))))
      .FK("wewnatrzwspolnotoweNabyciePaliwSilnikowych", Wartosc(F::wewnatrzwspolnotoweNabyciePaliwSilnikowych(n(a, 0), n(a, 1))))
      .FK("wewnatrzwspolnotowaDostawaTowarow", Wartosc(F::wewnatrzwspolnotowaDostawaTowarow(typLubBiezacy(a))))
      .FK("eksportTowarow", Wartosc(F::eksportTowarow(typLubBiezacy(a))))
      .FK("pozaTerytoriumKraju", Wartosc(F::pozaTerytoriumKraju(typLubBiezacy(a))))
      .FK("pozaTerytoriumKrajuArt100", Wartosc(F::pozaTerytoriumKrajuArt100(typLubBiezacy(a), prefiks())))
      .FK("OSS", Wartosc(F::OSS(typLubBiezacy(a))))
      .FK("wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc", Wartosc(F::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(typLubBiezacy(a))))
      .FK("wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc", Wartosc(F::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(typLubBiezacy(a))))
      .FK("ktorakolwiekKrajowa", Wartosc(F::ktorakolwiekKrajowa(typLubBiezacy(a))))
      .FK("wymaganyKodPL", Wartosc(F::wymaganyKodPL(typLubBiezacy(a))))
      .FK("doWyliczeniaProporcji", Wartosc(F::doWyliczeniaProporcji(n(a, 0))))
      .FK("cenaNetto", Wartosc(F::cenaNetto(arg(a, 0).liczbaLub(Liczba(0)), n(a, 1), arg(a, 2).dataLub())))
      .FK("cenaBrutto", Wartosc(F::cenaBrutto(arg(a, 0).liczbaLub(Liczba(0)), n(a, 1), arg(a, 2).dataLub())))
      .FK("numerFaktury", Wartosc(F::numerFaktury(t(a, 0), t(a, 1), t(a, 2))))
      .FK("numerDokumentu", Wartosc(F::numerDokumentu()))
      .FK("podatnikiemJestNabywca", Wartosc(F::podatnikiemJestNabywca()))
      .FK("samofakturowanie", Wartosc(F::samofakturowanie()))
      .FK("fakturaKoncowa", Wartosc(F::fakturaKoncowa()))
      .FK("POWOD_K", Wartosc(F::POWOD_K()))
      .FK("PobierzDodatkowyOpisZWefoEx", F::PobierzDodatkowyOpisZWefoEx(t(a, 0)))
      .FK("ikona", Wartosc(F::ikona()))
      .FK("typDokumentu", Wartosc(F::typDokumentu()))
      .FK("OPIS", Wartosc(F::OPIS()))
      .FK("OPIS_RZ", Wartosc(F::OPIS_RZ()))
      .FK("cenaJednostkowa", Wartosc(F::cenaJednostkowa(t(a, 0))))
      .FK("cenaJednostkowaPrzedKorekta", Wartosc(F::cenaJednostkowaPrzedKorekta(t(a, 0))))
      .FK("cenaJednostkowaPoKorekcie", Wartosc(F::cenaJednostkowaPoKorekcie(t(a, 0))))
      .FK("wartosc", Wartosc(F::wartosc(t(a, 0))))
      .FK("wartoscPrzedKorekta", Wartosc(F::wartoscPrzedKorekta(t(a, 0))))
      .FK("wartoscPoKorekcie", Wartosc(F::wartoscPoKorekcie(t(a, 0))))
      // (year, symbol, month, number, gross?, in its currency, net?, mode, -, rate code): the gross
      // form passes its fifth argument, the net form leaves it out.
      .FK("wartoscDokumentu",
          Wartosc(F::wartoscDokumentu(n(a, 0), t(a, 1), n(a, 2), n(a, 3), !arg(a, 4).nil(), arg(a, 5).logicznaLub(false),
                                      arg(a, 9).nil() ? std::nullopt : std::optional<int>(n(a, 9)))))
      .FK("numerZamowienia", Wartosc(F::numerZamowienia(n(a, 0), t(a, 1), n(a, 2), n(a, 3))))
      .FK("wartoscZamowieniaBrutto", Wartosc(F::wartoscZamowieniaBrutto(n(a, 0), t(a, 1), n(a, 2), n(a, 3))))
      .metodaKlasy("DodajKontoBankoweDlaFaktury", [](Klasa&, Argumenty a) {
        // The list is changed in place: the caller's array is the same object.
        Wartosc k = arg(a, 0);
        // The third argument is preferred and the second stands in when it is empty: (list, "A",
        // "B") uses "B", (list, "A", "") uses "A". A first argument that is not an array is handed
        // back untouched.
        if (k.jestTablica()) F::DodajKontoBankoweDlaFaktury(k, t(a, 2).empty() ? t(a, 1) : t(a, 2));
        return k;
      })
      .metodaKlasy("DodajDomyslneKontaBankoweDlaFaktury", [](Klasa&, Argumenty a) {
        // Filled in place as above, so the caller may use either its own array or the result.
        Wartosc k = arg(a, 0);
        if (k.jestTablica()) F::DodajDomyslneKontaBankoweDlaFaktury(k, t(a, 1));
        return k;
      })
      .FK("SprawdzCzyKontoBankoweDodaneDlaFaktury", Wartosc(F::SprawdzCzyKontoBankoweDodaneDlaFaktury(arg(a, 0), t(a, 1))));
});

RejestracjaKlasy<KlasaWprowadzanieDokumentow> rWDM("WprowadzanieDokumentowMagazynu", "", kModul, [](auto& d) {
  // The second argument is a number and becomes 0 when left out.
  d.metodaKlasy("dekodujNotatki", [](Klasa&, Argumenty a) { return WprowadzanieDokumentowMagazynu::dekodujNotatki(t(a, 0), n(a, 1)); })
      .metodaKlasy("zakodujNotatki", [](Klasa&, Argumenty a) {
        return Wartosc(WprowadzanieDokumentowMagazynu::zakodujNotatki(t(a, 0), t(a, 1), t(a, 2)));
      });
});

// The parent for the constructors below: null when the value is no object or an object that is not
// a control. The pointer is raw, so it does not keep the parent alive.
Kontrolka* kontrolka(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<Kontrolka*>(w.obiekt().get()) : nullptr; }

RejestracjaKlasy<PoleTypuFaktury> rPTF("PoleTypuFaktury", "PoleZwijane", kModul, [](auto& d) {
  // Arguments are parent, position and size, in that order, as in the other two field classes
  // below.
  d.konstruktor([](Argumenty a) { return Nowy<PoleTypuFaktury>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .metodaKlasy("pobierzWartosc", [](Klasa&, Argumenty a) { return Wartosc(PoleTypuFaktury::pobierzWartosc(t(a, 0))); });
});
RejestracjaKlasy<PoleKontaBankowego> rPKB("PoleKontaBankowego", "PoleTekstowe", kModul, [](auto& d) {
  // The lambda has to return a value, so ustawDomyslne, which has none, answers an empty Wartosc.
  // cKonto is a field computed at each read, so it follows what has been typed since.
  d.konstruktor([](Argumenty a) { return Nowy<PoleKontaBankowego>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); })
      .metoda("ustawDomyslne", [](PoleKontaBankowego& p, Argumenty) { p.ustawDomyslne(); return Wartosc(); })
      .pole("cKonto", [](PoleKontaBankowego& p) { return Wartosc(p.cKonto()); });
});
// Adds only a constructor; the list and the starting value "faktura" come from the C++ constructor
// it calls.
RejestracjaKlasy<PoleTypuDokumentu> rPTD("PoleTypuDokumentu", "PoleZwijane", kModul, [](auto& d) {
  d.konstruktor([](Argumenty a) { return Nowy<PoleTypuDokumentu>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), RozmiarZ(arg(a, 2))); });
});
}  // namespace
