/*
 * Loads, saves and applies the defaults for entered documents, all held in one INI section.
 * OpcjeWpisu reads the general keys itself, then hands the file to its two OpcjeWpisuTypu parts,
 * which start from built-in values, take the un-prefixed keys and finally the keys prefixed with
 * their kind, so the most specific text wins. Writing produces prefixed keys and drops the
 * un-prefixed ones. CzyKoszt uses the loaded import switches to tell cost from revenue. The two
 * registrations at the end offer the same operations by name, and there naIni decides whether a
 * file is loaded and saved here or left to the caller.
 */
#include "OpcjeWpisu.h"

#include "Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/ZapisPliku.h"

namespace {
// Defined ahead of gTyp and gWpis on purpose or not, it is ready before them: namespace-scope
// objects of one source file are initialised in the order they stand.
const std::string S = SekcjaImportu;

std::string takNie(bool w) { return w ? "tak" : "nie"; }
// Only a text that begins with "nie" says no; letters as they stand.
bool czytajTakDomyslnie(const IniFile& ini, const std::string& klucz) { return !ZaczynaSieOd(ini.get(S, klucz), "nie"); }
// The opposite default to czytajTakDomyslnie: an empty text or "Tak" with a capital is a no here,
// while there both are a yes.
bool czytajTylkoTak(const IniFile& ini, const std::string& klucz) { return ini.get(S, klucz) == "tak"; }
bool pusty(const std::string& t) { return AllTrim(t).empty(); }
}  // namespace

// ---------------------------------------------------------------- one kind

OpcjeWpisuTypu& OpcjeWpisuTypu::UstawPodstawowe(bool koszt) {
  // The built-in values of one kind. The caller's flag changes only the column and the register;
  // all other members are the same for cost and revenue.
  nKontoKsiegowe = 0;
  cPreferowaneKonto = "wg opcji";
  lDomyslneKontoWazniejszeOdKontaDokumentu = false;
  cOznaczenieVATZKontaKsiegowego = "automatyczne";
  cDataKsiegowania = "domyslne";
  cMiesiacZaliczeniaDoVAT = "domyslne";
  cDataZdarzeniaGospodarczego = "domyslne";
  cTypTransakcji = "automatyczny";
  cOpisZdarzeniaGospodarczego = "";
  cOpisZdarzeniaGospodarczegoZrodlo = "automatyczne";
  // These defaults agree with CzyKoszt: column 7 and register 1 are judged revenue, column 14 and
  // register 5 are judged cost.
  nKolumna = koszt ? 14 : 7;
  nRejestr = koszt ? 5 : 1;
  cWprowadzanieKolumny = "domyslne";
  cWprowadzanieRejestru = "domyslne";
  return *this;
}

// Lays one set of keys over the values already in the record. A blank or absent text leaves the
// member alone, which is what lets CzytajZINI call this twice with different prefixes.
OpcjeWpisuTypu& OpcjeWpisuTypu::CzytajZINICzesc(const IniFile& ini, const std::string& p) {
  auto tekst = [&](const char* klucz, std::string& cel) {
    // With the prefix "Koszt" and the name "DomyslnaKolumna" the key looked up is
    // "KosztDomyslnaKolumna"; with an empty prefix it is the name alone.
    std::string t = ini.get(S, p + klucz);
    if (!pusty(t)) cel = t;
  };
  auto liczba = [&](const char* klucz, Liczba& cel) {
    std::string t = ini.get(S, p + klucz);
    // Only blank text is skipped. A written 0 is a value and replaces the number set before.
    if (!pusty(t)) cel = Val(t);
  };
  liczba("KontoKsiegowe", nKontoKsiegowe);
  // The earlier name of the booking-date setting, weaker than the new one.
  tekst("MiesiacKsiegowania", cDataKsiegowania);
  // Both reads fill cDataKsiegowania, so their order is the precedence. Swapped, an old key still
  // in the file would override the new one.
  tekst("DataKsiegowania", cDataKsiegowania);
  tekst("PreferowaneKonto", cPreferowaneKonto);
  // A filled-in text other than "tak" switches the flag off, so a prefixed "nie" can undo an
  // un-prefixed "tak".
  if (std::string t = ini.get(S, p + "PreferowaneKontoWazniejszeOdKontaDokumentu"); !pusty(t))
    lDomyslneKontoWazniejszeOdKontaDokumentu = t == "tak";
  tekst("OznaczenieVATZKontaKsiegowego", cOznaczenieVATZKontaKsiegowego);
  tekst("MiesiacZaliczeniaDoVAT", cMiesiacZaliczeniaDoVAT);
  tekst("DataZdarzeniaGospodarczego", cDataZdarzeniaGospodarczego);
  tekst("TypTransakcji", cTypTransakcji);
  tekst("OpisZdarzeniaGospodarczego", cOpisZdarzeniaGospodarczego);
  tekst("OpisZdarzeniaGospodarczegoZrodlo", cOpisZdarzeniaGospodarczegoZrodlo);
  liczba("DomyslnaKolumna", nKolumna);
  liczba("DomyslnyRejestr", nRejestr);
  tekst("WprowadzanieKolumny", cWprowadzanieKolumny);
  tekst("WprowadzanieRejestru", cWprowadzanieRejestru);
  return *this;
}

OpcjeWpisuTypu& OpcjeWpisuTypu::CzytajZINI(const IniFile& ini, bool koszt) {
  // Resetting first keeps values of an earlier read from surviving where the file has no key.
  UstawPodstawowe(koszt);
  if (koszt) {
    // The weakest of three sources for the cost column. With DomyslnaKolumnaKosztow 13,
    // DomyslnaKolumna 11 and no KosztDomyslnaKolumna, nKolumna goes 14, 13, 11 and stays 11.
    std::string t = ini.get(S, "DomyslnaKolumnaKosztow");
    if (!pusty(t)) nKolumna = Val(t);
  }
  CzytajZINICzesc(ini, "");
  return CzytajZINICzesc(ini, NazwaTypu(koszt));
}

// Writes under the kind's prefix only. The flag must match the one the record was read with, or
// one kind's values land in the other's keys.
OpcjeWpisuTypu& OpcjeWpisuTypu::ZapiszDoINI(IniFile& ini, bool koszt) {
  const std::string p = NazwaTypu(koszt);
  auto z = [&](const char* klucz, const std::string& w) { ini.update(S, p + klucz, w); };
  z("KontoKsiegowe", nKontoKsiegowe.tekst());
  z("PreferowaneKonto", cPreferowaneKonto);
  z("PreferowaneKontoWazniejszeOdKontaDokumentu", takNie(lDomyslneKontoWazniejszeOdKontaDokumentu));
  z("OznaczenieVATZKontaKsiegowego", cOznaczenieVATZKontaKsiegowego);
  // If this key stayed, CzytajZINICzesc would still read it, and it would come through whenever
  // the saved DataKsiegowania is blank, since blank text does not override.
  ini.deleteKey(S, p + "MiesiacKsiegowania");
  z("DataKsiegowania", cDataKsiegowania);
  z("MiesiacZaliczeniaDoVAT", cMiesiacZaliczeniaDoVAT);
  z("DataZdarzeniaGospodarczego", cDataZdarzeniaGospodarczego);
  z("TypTransakcji", cTypTransakcji);
  z("OpisZdarzeniaGospodarczego", cOpisZdarzeniaGospodarczego);
  z("OpisZdarzeniaGospodarczegoZrodlo", cOpisZdarzeniaGospodarczegoZrodlo);
  z("DomyslnaKolumna", nKolumna.tekst());
  z("DomyslnyRejestr", nRejestr.tekst());
  z("WprowadzanieKolumny", cWprowadzanieKolumny);
  z("WprowadzanieRejestru", cWprowadzanieRejestru);
  return *this;
}

// The un-prefixed keys serve both kinds at once, so they may go only after the values read from
// them are held in records that will be written with a prefix. Called alone on a file of the old
// layout, this drops those settings.
void OpcjeWpisuTypu::UsunNieuzywaneZINI(IniFile& ini) {
  for (const char* k : {"KontoKsiegowe", "PreferowaneKonto", "PreferowaneKontoWazniejszeOdKontaDokumentu", "DataKsiegowania",
                        "MiesiacKsiegowania", "MiesiacZaliczeniaDoVAT", "DataZdarzeniaGospodarczego", "TypTransakcji",
                        "OpisZdarzeniaGospodarczego", "OpisZdarzeniaGospodarczegoZrodlo", "DomyslnaKolumna", "DomyslnyRejestr",
                        "WprowadzanieKolumny", "WprowadzanieRejestru", "DomyslnaKolumnaKosztow"})
    ini.deleteKey(S, k);
}

std::shared_ptr<OpcjeWpisuTypu> OpcjeWpisuTypu::StworzKopie() const { return std::make_shared<OpcjeWpisuTypu>(*this); }

// ---------------------------------------------------------------- the record

OpcjeWpisu& OpcjeWpisu::Init() {
  lKsiegujWiele = true;
  // Empty is a third state next to yes and no; it is saved as "pytaj".
  lVatObnizony.reset();
  cDodawajKontrahentow = "pytaj";
  lSprawdzajZawszeNIPKontrahenta = true;
  lUzupelniajBrakujacyWefo = true;
  lImportujPKPIR = true;
  lImportujVAT = true;
  cJPKVATNPN0Jako = "domyslne";
  cJPKFAkursWgDnia = "poprzedzajacy date faktury lub sprzedazy";
  nJPKFAtransakcjaNiePodlega = 0;
  lImportujTenSamDokument = false;
  lUnikajKodPL = false;
  // New parts are made instead of resetting the old ones, so whoever still holds a former part
  // keeps its values unchanged.
  oPrzychod = std::make_shared<OpcjeWpisuTypu>();
  // The constructor has filled in the cost defaults (column 14, register 5); this call turns them
  // into the revenue ones (7 and 1).
  oPrzychod->UstawPodstawowe(false);
  oKoszt = std::make_shared<OpcjeWpisuTypu>();
  oKoszt->UstawPodstawowe(true);
  return *this;
}

void OpcjeWpisu::ZapiszPytanieTakNie(IniFile& ini, const std::string& klucz, const std::optional<bool>& w) {
  ini.update(S, klucz, !w ? "pytaj" : takNie(*w));
}

// The reverse of ZapiszPytanieTakNie. "pytaj", a blank text and any other wording all come back as
// empty, so an unknown answer leads to asking and not to a silent yes or no.
std::optional<bool> OpcjeWpisu::CzytajPytanieTakNie(const IniFile& ini, const std::string& klucz) {
  std::string t = ini.get(S, klucz);
  if (t == "tak") return true;
  if (t == "nie") return false;
  return std::nullopt;
}

OpcjeWpisu& OpcjeWpisu::CzytajZINI(const IniFile& ini) {
  // This key is spelt with "ę", and ZapiszDoINI uses the same spelling. Changing one side alone
  // would cut the setting off from what is stored.
  lKsiegujWiele = czytajTakDomyslnie(ini, "KsięgujWiele");
  lVatObnizony = CzytajPytanieTakNie(ini, "VatObnizony");
  cDodawajKontrahentow = ini.get(S, "DodawajKontrahentow");
  lSprawdzajZawszeNIPKontrahenta = czytajTakDomyslnie(ini, "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona");
  lUzupelniajBrakujacyWefo = czytajTakDomyslnie(ini, "UzupelniajBrakujacyWefo");
  lImportujPKPIR = czytajTakDomyslnie(ini, "ImportujPKPIR");
  lImportujVAT = czytajTakDomyslnie(ini, "ImportujVAT");
  cJPKVATNPN0Jako = ini.get(S, "JPKVATNPN0Jako");
  cJPKFAkursWgDnia = ini.get(S, "JPKFAkursWgDnia");
  nJPKFAtransakcjaNiePodlega = Val(ini.get(S, "JPK_FAtransakcjaNiePodlega"));
  // Files of earlier versions may carry the misspelt key; the correct one
  // decides whenever it is there.
  lImportujTenSamDokument = ini.has(S, "ImportujTenSamDokument") ? czytajTylkoTak(ini, "ImportujTenSamDokument")
                                                                  : czytajTylkoTak(ini, "ImpotujTenSamDokument");
  lUnikajKodPL = czytajTylkoTak(ini, "UnikajKodPL");
  // These two texts must name a choice, so blank falls back to the same words that Init sets.
  // Change them together with Init.
  if (pusty(cJPKVATNPN0Jako)) cJPKVATNPN0Jako = "domyslne";
  if (pusty(cJPKFAkursWgDnia)) cJPKFAkursWgDnia = "poprzedzajacy date faktury lub sprzedazy";
  // Each part resets itself before reading, so the flag passed here also picks the defaults it
  // starts from: false for revenue, true for cost.
  oPrzychod->CzytajZINI(ini, false);
  oKoszt->CzytajZINI(ini, true);
  return *this;
}

// Both parts must be present, since they are dereferenced without a test. Init creates them, and
// assignment by name cannot empty them.
OpcjeWpisu& OpcjeWpisu::ZapiszDoINI(IniFile& ini) {
  ini.update(S, "KsięgujWiele", takNie(lKsiegujWiele));
  ZapiszPytanieTakNie(ini, "VatObnizony", lVatObnizony);
  ini.update(S, "DodawajKontrahentow", cDodawajKontrahentow);
  ini.update(S, "SprawdzajZawszeNIPKontrahentaWrazZNazwaSkrocona", takNie(lSprawdzajZawszeNIPKontrahenta));
  ini.update(S, "UzupelniajBrakujacyWefo", takNie(lUzupelniajBrakujacyWefo));
  ini.update(S, "ImportujPKPIR", takNie(lImportujPKPIR));
  ini.update(S, "ImportujVAT", takNie(lImportujVAT));
  ini.update(S, "JPKVATNPN0Jako", cJPKVATNPN0Jako);
  ini.update(S, "JPKFAkursWgDnia", cJPKFAkursWgDnia);
  ini.update(S, "JPK_FAtransakcjaNiePodlega", nJPKFAtransakcjaNiePodlega.tekst());
  // Once this key exists, CzytajZINI no longer looks at the misspelt one, so an old misspelt key
  // left in the file has no effect.
  ini.update(S, "ImportujTenSamDokument", takNie(lImportujTenSamDokument));
  ini.update(S, "UnikajKodPL", takNie(lUnikajKodPL));
  // Otherwise the un-prefixed keys would go on acting as a fallback. A description cleared to ""
  // is saved blank, and a blank prefixed key would let the old un-prefixed description show
  // through at the next read.
  OpcjeWpisuTypu::UsunNieuzywaneZINI(ini);
  oPrzychod->ZapiszDoINI(ini, false);
  oKoszt->ZapiszDoINI(ini, true);
  return *this;
}

// The copy gets parts of its own with built-in defaults; nothing is shared with this record.
std::shared_ptr<OpcjeWpisu> OpcjeWpisu::StworzKopie() const {
  auto k = std::make_shared<OpcjeWpisu>();
  k->lVatObnizony = lVatObnizony;
  return k;
}

// Tries the given register and column first and looks the account up only when they settle
// nothing. The value of `domyslnie` counts only when there is no account or it is not found; an
// account that is found but decides nothing means revenue.
bool OpcjeWpisu::CzyKoszt(const Wartosc& konto, const Wartosc& kolumna, const Wartosc& rejestr, const Wartosc& domyslnie) const {
  auto regulyRejestruIKolumny = [this](const Wartosc& kol, const Wartosc& rej) -> std::optional<bool> {
    // Register 1 is revenue and a higher one, such as 5, is cost. Zero, a negative number or a
    // value that is no number leaves the question to the column. With VAT import off the register
    // is not consulted.
    if (lImportujVAT && rej.jestLiczba()) {
      if (rej.liczba() == Liczba(1)) return false;
      if (rej.liczba() > Liczba(1)) return true;
    }
    // Counts only while the book is imported and kept. Columns 7 and 8 are revenue, 10 and above
    // cost; 9 and anything below 7 decide nothing.
    if (lImportujPKPIR && kol.jestLiczba() && Otoczenie().prowadziKsiege()) {
      const Liczba& k = kol.liczba();
      if (k >= Liczba(7) && k <= Liczba(8)) return false;
      if (k >= Liczba(10)) return true;
    }
    return std::nullopt;
  };
  if (auto w = regulyRejestruIKolumny(kolumna, rejestr)) return *w;
  bool dom = domyslnie.logicznaLub(false);
  if (konto.nil() || konto.pusta()) return dom;
  Wartosc kol = kolumna, rej = rejestr;
  // Puts the account's register in place of the caller's, and its column too, but only one in
  // 10..15. An account mapped to column 7 with register 0 therefore leaves the rules undecided,
  // which ends as revenue; one mapped to 13 with register 0 gives cost, and with register 1
  // revenue, because the register is asked first.
  auto zKonta = [&](const Wartosc& ksiega, const Wartosc& rejestrKonta) {
    if (Otoczenie().prowadziKsiege()) {
      int k = Otoczenie().kolumnaKsiazki(ksiega);
      if (k >= 10 && k <= 15) kol = k;
    }
    rej = rejestrKonta;
  };
  // An account number as the chart keeps it is the chart's to find (it keeps what it read during an import run).
  if (konto.jestTekst() && AllTrim(konto.tekst()) == konto.tekst()) {
    auto k = PlanKont::znajdz(konto.tekst(), RokKsiegowy());
    if (!k) return dom;
    zKonta(Wartosc(k->ksiega), Wartosc(k->rejestr));
    // Undecided here means revenue, not `dom`: the account exists and points to no cost.
    return regulyRejestruIKolumny(kol, rej).value_or(false);
  }
  bool znaleziono = XQL("FROM KONTA WHERE ROK={1} AND KONTO={2}", RokKsiegowy(), konto);
  // The fields belong to the open query, so they must be read before XQLCLOSE.
  if (znaleziono) zKonta(FieldGet("KSIEGA"), FieldGet("REJESTR"));
  // Closed before the result is tested, so the return for a missing account does not leave the
  // query open.
  XQLCLOSE();
  if (!znaleziono) return dom;
  return regulyRejestruIKolumny(kol, rej).value_or(false);
}

std::filesystem::path OpcjeWpisu::PlikUstawien() { return Host().KatalogKorzenia() / "Ustawienia.ini"; }

// ---------------------------------------------------------------- by name

namespace {
// By name the INI file is an IniFile object, read or written as it is (its
// caller saves it), or, as the host command gives it, a path (none:
// "Ustawienia.ini" of KatalogKorzenia), loaded and, after writing, saved.
std::filesystem::path plikZ(const Wartosc& w) {
  return w.jestTekst() && !AllTrim(w.tekst()).empty() ? std::filesystem::path(w.tekst()) : OpcjeWpisu::PlikUstawien();
}
template <class F>
void naIni(const Wartosc& w, bool zapis, F f) {
  // An IniFile passed in is changed in memory only. An object of another class is neither that nor
  // text, so it ends up at the default settings file.
  if (auto* i = w.jestObiekt() ? dynamic_cast<IniFile*>(w.obiekt().get()) : nullptr) {
    f(*i);
    return;
  }
  IniFile ini;
  // Loaded for writing as well, because `f` changes its own keys within what the file already
  // holds.
  ini.load(plikZ(w));
  f(ini);
  if (!zapis) return;
  // A file a script names: a company's data never gives way to it.
  if (std::string o = KomunikatPlikuUzytkownika(ini.sciezka()); !o.empty()) throw BladWykonania(o);
  // Reached only after the check above has passed; when it throws, the changes exist just in the
  // local `ini` and the file on disk stays as it was.
  ini.save();
}
// The part an assignment by name may replace; NIL or another object leaves it.
std::function<void(OpcjeWpisu&, const Wartosc&)> ustawCzesc(std::shared_ptr<OpcjeWpisuTypu> OpcjeWpisu::*m) {
  // A failed cast changes nothing, so a part never becomes null this way, which reading and
  // writing rely on. The assigned object is shared, not copied: later changes to it show in the
  // record.
  return [m](OpcjeWpisu& o, const Wartosc& w) {
    if (auto p = std::dynamic_pointer_cast<OpcjeWpisuTypu>(w.jestObiekt() ? w.obiekt() : nullptr)) o.*m = p;
  };
}

Rejestracja<OpcjeWpisuTypu> gTyp("OpcjeWpisuTypu", "", "Ksiegi", [](Definicja<OpcjeWpisuTypu>& d) {
  using T = OpcjeWpisuTypu;
  d.konstruktor<>()
      .metoda("Init", &T::Init)
      .metoda("StworzKopie", &T::StworzKopie)
      .metoda("NazwaTypu", [](T&, Argumenty a) { return Wartosc(T::NazwaTypu(arg(a, 0).logicznaLub(false))); })
      .metoda("CzytajZINI", [](T& o, Argumenty a) {
        // A kind left out counts as false, so by name the default is revenue, although a new
        // record starts with cost defaults. `false` for naIni means a file loaded from a path is
        // not written back.
        naIni(arg(a, 0), false, [&](IniFile& ini) { o.CzytajZINI(ini, arg(a, 1).logicznaLub(false)); });
        return ja(o);
      })
      .metoda("ZapiszDoINI", [](T& o, Argumenty a) {
        naIni(arg(a, 0), true, [&](IniFile& ini) { o.ZapiszDoINI(ini, arg(a, 1).logicznaLub(false)); });
        return ja(o);
      })
      .metodaKlasy("NazwaTypu", &T::NazwaTypu)
      .metodaKlasy("UsunNieuzywaneZINI", [](Klasa& k, Argumenty a) {
        // `true` makes naIni save a file it opened itself, so the keys disappear from disk at
        // once.
        naIni(arg(a, 0), true, [](IniFile& ini) { T::UsunNieuzywaneZINI(ini); });
        return Wartosc(k.self());
      })
      .metodaKlasy("INITCLASS", odpowiadaSoba)
      .pole("nKontoKsiegowe", &T::nKontoKsiegowe)
      .pole("cPreferowaneKonto", &T::cPreferowaneKonto)
      .pole("lDomyslneKontoWazniejszeOdKontaDokumentu", &T::lDomyslneKontoWazniejszeOdKontaDokumentu)
      .pole("cOznaczenieVATZKontaKsiegowego", &T::cOznaczenieVATZKontaKsiegowego)
      .pole("cDataKsiegowania", &T::cDataKsiegowania)
      .pole("cMiesiacZaliczeniaDoVAT", &T::cMiesiacZaliczeniaDoVAT)
      .pole("cDataZdarzeniaGospodarczego", &T::cDataZdarzeniaGospodarczego)
      .pole("cTypTransakcji", &T::cTypTransakcji)
      .pole("cOpisZdarzeniaGospodarczego", &T::cOpisZdarzeniaGospodarczego)
      .pole("cOpisZdarzeniaGospodarczegoZrodlo", &T::cOpisZdarzeniaGospodarczegoZrodlo)
      .pole("nKolumna", &T::nKolumna)
      .pole("nRejestr", &T::nRejestr)
      .pole("cWprowadzanieKolumny", &T::cWprowadzanieKolumny)
      .pole("cWprowadzanieRejestru", &T::cWprowadzanieRejestru);
});

Rejestracja<OpcjeWpisu> gWpis("OpcjeWpisu", "", "Ksiegi", [](Definicja<OpcjeWpisu>& d) {
  using T = OpcjeWpisu;
  d.konstruktor<>()
      .metoda("Init", &T::Init)
      .metoda("StworzKopie", &T::StworzKopie)
      .metoda("CzytajZINI", [](T& o, Argumenty a) {
        // The object overload leaves a passed IniFile untouched; a path is only read.
        naIni(arg(a, 0), false, [&](IniFile& ini) { o.CzytajZINI(ini); });
        return ja(o);
      })
      .metoda("ZapiszDoINI", [](T& o, Argumenty a) {
        naIni(arg(a, 0), true, [&](IniFile& ini) { o.ZapiszDoINI(ini); });
        return ja(o);
      })
      .metoda("CzyKoszt", &T::CzyKoszt)
      .metodaKlasy("INITCLASS", odpowiadaSoba)
      // Not decided (NIL): asked for each document.
      .pole("lVatObnizony", &T::lVatObnizony)
      .pole("oPrzychod", [](T& o) { return Wartosc(ObiektPtr(o.oPrzychod)); }, ustawCzesc(&T::oPrzychod))
      .pole("oKoszt", [](T& o) { return Wartosc(ObiektPtr(o.oKoszt)); }, ustawCzesc(&T::oKoszt))
      .pole("lKsiegujWiele", &T::lKsiegujWiele)
      .pole("cDodawajKontrahentow", &T::cDodawajKontrahentow)
      .pole("lSprawdzajZawszeNIPKontrahenta", &T::lSprawdzajZawszeNIPKontrahenta)
      .pole("lUzupelniajBrakujacyWefo", &T::lUzupelniajBrakujacyWefo)
      .pole("lImportujPKPIR", &T::lImportujPKPIR)
      .pole("lImportujVAT", &T::lImportujVAT)
      .pole("cJPKVATNPN0Jako", &T::cJPKVATNPN0Jako)
      .pole("cJPKFAkursWgDnia", &T::cJPKFAkursWgDnia)
      .pole("nJPKFAtransakcjaNiePodlega", &T::nJPKFAtransakcjaNiePodlega)
      .pole("lImportujTenSamDokument", &T::lImportujTenSamDokument)
      .pole("lUnikajKodPL", &T::lUnikajKodPL);
});
}  // namespace
