// The entry editor and its modes by name, as the host, the other libraries
// and code blocks reach them: `EdycjaWpisu():new(title, area, record,
// browser, date)`, then its setters and accessors by name.
#include "EdycjaWpisu.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "TrybyEdycjiWpisu.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Odczyty.h"

namespace {
// Every registration at the end of the file passes this same module name, so the editor and all
// its modes are filed under one module. The pointer is constant-initialised, so it is already
// valid when the registration objects are constructed during static initialisation.
const char* kModul = "Ksiegi";
using E = EdycjaWpisu;

// The empty value, for lambdas whose C++ method gives no result. A lambda bound by name has to
// return a Wartosc, so it ends with this after the call.
Wartosc nic() { return Wartosc(); }
// Carries an undecided C++ flag over to callers by name, who see an empty value until the flag is
// set. Members read through value_or(false) instead, such as lMozliwoscOdksiegowania, hide that
// difference and read as plain false.
template <class T>
Wartosc opcjonalna(const std::optional<T>& o) {
  // The test asks whether the optional holds anything, not what it holds. A flag decided as false
  // therefore comes back as false, and only an unset one comes back empty. For
  // lPozwalajZaksiegowacDokument the way back differs: assigning an empty value stores true, so
  // reading an undecided flag and writing it back decides it.
  return o ? Wartosc(*o) : Wartosc();
}

// Builds the instance and runs its init with the caller's five arguments.
// Every creator gives at least the title; without any argument the bare
// instance is given, with no window (as a class is looked at by name).
template <class T>
std::shared_ptr<T> nowy(Argumenty a) {
  // Construction and init are separate steps, and the object is already owned by a shared_ptr when
  // init runs. T is the concrete mode, so a mode's own constructor runs here, not just that of
  // EdycjaWpisu.
  auto e = std::make_shared<T>();
  // The test is on the number of arguments, not on their content. A single argument, even an empty
  // one, goes on to init, so code that only wants to look at a class must pass nothing at all.
  if (a.empty()) return e;
  // Arguments are taken by position: 0 title, 1 area, 2 record, 3 browser, 4 date. Only the title
  // is certain to be there, so the others are read through helpers that must cope with a missing
  // argument.
  ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
  // A raw pointer: this function takes no ownership of the browser and only hands it on to init.
  auto* p = PrzegladarkaZWartosci(arg(a, 3));
  // The record number falls back to 0 when the caller gives none. With only a title given, init
  // receives that title, record 0, and whatever the conversion helpers answer for a missing area,
  // browser and date.
  e->init(tekstArgumentu(a, 0), obszar, arg(a, 2).calkowitaLub(0), p, dataArgumentu(a, 4));
  return e;
}

// The table that binds names to members. The quoted names are what callers by name use, so a C++
// member can be renamed freely while its string must stay. An entry without a policy passes on the
// method's own result; odpowiadaSoba answers the editor itself so that calls can be chained, and
// odpowiada gives a fixed answer. The values in domyslnie stand for omitted arguments by position:
// domyslnie(Wartosc(), true) means an empty first and a true second argument.
void definiuj(Definicja<E>& d) {
  // Creating the object by name already runs init, so the later entries "init" and "TworzPola"
  // only answer through ja(e) and call no editor method. A caller that follows the old pattern of
  // calling them after creation does not build the form a second time.
  d.konstruktor(nowy<E>)
      // construction and modes
      .metoda("ustawDomyslneWartosciPol", &E::ustawDomyslneWartosciPol, odpowiadaSoba)
      .metoda("show", &E::show, odpowiada(true))
      .metoda("zRekordem", [](E& e, Argumenty a) {
        // The block is the second argument and may be left out; the text comes first.
        BlokPtr b = blok(arg(a, 1));
        // The block is captured by value, so the callback keeps its own reference for as long as
        // the editor holds on to it. The check for a missing block sits inside the callback, so
        // zRekordem always receives something it can call; without a block that call does nothing.
        return Wartosc(e.zRekordem(tekstArgumentu(a, 0), [b] { if (b) Eval(b); }));
      })
      .metoda("dodajMozliwoscOdksiegowania", &E::dodajMozliwoscOdksiegowania)
      .metoda("init", [](E& e, Argumenty) { return ja(e); })
      .metoda("recAppend", &E::recAppend, odpowiadaSoba)
      // the form, filling and saving
      .metoda("TworzPola", [](E& e, Argumenty) { return ja(e); })
      .metoda("WypelnijPola", [](E& e, Argumenty a) {
        // Keeps "not given" apart from "given as false", which a plain default would merge.
        // Anything that is not a logical value counts as not given. For example, the arguments
        // (false, empty, true) become false, nullopt, true.
        auto opt = [&](size_t i) { return arg(a, i).jestLogiczna() ? std::optional<bool>(arg(a, i).logiczna()) : std::nullopt; };
        // Up to three flags are passed on in the caller's order. A call without arguments gives
        // three nullopts and leaves each choice to WypelnijPola.
        e.WypelnijPola(opt(0), opt(1), opt(2));
        return nic();
      })
      .metoda("UaktualnijPolaDlaKlonowania", &E::UaktualnijPolaDlaKlonowania, odpowiadaSoba)
      .metoda("setInputFocus", &E::setInputFocus)
      .metoda("SaZmiany", &E::SaZmiany)
      .metoda("ZapiszZmiany", &E::ZapiszZmiany)
      .metoda("PolaWypelnione", &E::PolaWypelnione)
      .metoda("PolaWypelnioneProcentowe", &E::PolaWypelnioneProcentowe)
      .metoda("zapiszRekord", &E::zapiszRekord, domyslnie(true), odpowiadaSoba)
      // dates
      .metoda("zaleznosciDat", &E::zaleznosciDat)
      .metoda("zmianaDatyDokumentu", &E::zmianaDatyDokumentu)
      .metoda("zmianaDatyKsiegowania", &E::zmianaDatyKsiegowania)
      .metoda("zmianaDatyZdarzeniaGospodarczego", &E::zmianaDatyZdarzeniaGospodarczego)
      // setters
      .metoda("ustawKontrahenta", &E::ustawKontrahenta, domyslnie(Wartosc(), true), odpowiadaSoba)
      .metoda("ustawDaneKontrahenta", &E::ustawDaneKontrahenta, domyslnie(Wartosc(), true))
      .metoda("ustawNumerDokumentu", &E::ustawNumerDokumentu, odpowiadaSoba)
      .metoda("ustawDate", &E::ustawDate, odpowiadaSoba)
      .metoda("ustawDateZdarzeniaGospodarczego", &E::ustawDateZdarzeniaGospodarczego, odpowiadaSoba)
      .metoda("ustawDateKsiegowania", &E::ustawDateKsiegowania, odpowiadaSoba)
      .metoda("poprawnoscDaty", &E::poprawnoscDaty, odpowiadaSoba)
      .metoda("ustawOpis", &E::ustawOpis, odpowiadaSoba)
      .metoda("ustawUwagi", &E::ustawUwagi, odpowiadaSoba)
      .metoda("ustawNotatki", &E::ustawNotatki)
      .metoda("ustawKonto", &E::ustawKonto, odpowiadaSoba)
      .metoda("ustawKorekta", &E::ustawKorekta)
      .metoda("ustawBezKupP", &E::ustawBezKupP)
      .metoda("ustawPESEL", &E::ustawPESEL)
      .metoda("ustawUid", &E::ustawUid, odpowiadaSoba)
      .metoda("uzupelnijUIDJesliBrakuje", &E::uzupelnijUIDJesliBrakuje, odpowiadaSoba)
      .metoda("ustawRejestr", &E::ustawRejestr)
      .metoda("ustawKolumnePKPiR", &E::ustawKolumnePKPiR)
      .metoda("ustawTypTransakcji", &E::ustawTypTransakcji)
      .metoda("ustawOznaczenieDokumentuVat", &E::ustawOznaczenieDokumentuVat, odpowiada(false))
      .metoda("ustawOznaczeniaSpecjalneVat", &E::ustawOznaczeniaSpecjalneVat, domyslnie(Wartosc(), true), odpowiada(false))
      .metoda("ustawOdliczenieVAT", &E::ustawOdliczenieVAT)
      .metoda("ustawMiesiacZaliczeniaDoVAT", &E::ustawMiesiacZaliczeniaDoVAT, odpowiadaSoba)
      .metoda("ustawDateOtrzymania", &E::ustawDateOtrzymania, odpowiadaSoba)
      .metoda("ustawDateObowiazkuPodatkowego", &E::ustawDateObowiazkuPodatkowego, odpowiadaSoba)
      .metoda("ustawDateSprzedazy", &E::ustawDateSprzedazy, odpowiadaSoba)
      .metoda("ustawNumerEwidencji", &E::ustawNumerEwidencji)
      .metoda("ustawKasowy", &E::ustawKasowy, domyslnie(true))
      .metoda("ustawKwote", &E::ustawKwote, odpowiadaSoba)
      .metoda("ustawKwoty", &E::ustawKwoty, odpowiadaSoba)
      .metoda("wpiszKwoty", &E::wpiszKwoty)
      .metoda("ustawFormePlatnosci", &E::ustawFormePlatnosci, odpowiadaSoba)
      .metoda("ustawTerminZaplaty", &E::ustawTerminZaplaty, odpowiadaSoba)
      .metoda("ustawZaplacono", &E::ustawZaplacono)
      .metoda("ustawDoZaplaty", &E::ustawDoZaplaty, domyslnie(Wartosc(), true))
      .metoda("ustawWartoscRozrachunku", &E::ustawWartoscRozrachunku)
      .metoda("ustawRodzajRozliczenia", [](E& e, Argumenty a) { e.ustawRodzajRozliczenia(arg(a, 0)); return nic(); })
      .metoda("ustawWalute", &E::ustawWalute, domyslnie(Wartosc(), true))
      .metoda("ustawKurs", &E::ustawKurs)
      .metoda("ustawKursVAT", &E::ustawKursVAT)
      .metoda("ustawWefoRef", &E::ustawWefoRef)
      .metoda("ustawWefoData", &E::ustawWefoData)
      .metoda("ustawWefoDataFaktury", &E::ustawWefoDataFaktury)
      .metoda("ustawWefoTyp", &E::ustawWefoTyp)
      // accessors
      .metoda("rodzajRejestru", &E::rodzajRejestru)
      .metoda("zlyDlug", &E::zlyDlug)
      .metoda("proceduraVATmarza", &E::proceduraVATmarza)
      .metoda("rodzajRozliczenia", &E::rodzajRozliczenia)
      .metoda("typRozliczenia", &E::typRozliczenia)
      .metoda("dataDokumentu", &E::dataDokumentu)
      .metoda("dataZdarzeniaGospodarczego", &E::dataZdarzeniaGospodarczego)
      .metoda("dataObowiazkuPodatkowego", &E::dataObowiazkuPodatkowego)
      .metoda("dataSprzedazy", &E::dataSprzedazy)
      .metoda("dataOtrzymania", &E::dataOtrzymania)
      .metoda("miesiacZaliczeniaDoVAT", &E::miesiacZaliczeniaDoVAT)
      .metoda("rokZaliczeniaDoVAT", &E::rokZaliczeniaDoVAT)
      .metoda("dataZaliczeniaDoVat", &E::dataZaliczeniaDoVat)
      .metoda("razem", &E::razem)
      .metoda("wartoscRozrachunku", &E::wartoscRozrachunku)
      .metoda("wartoscRozrachunkuWyliczona", &E::wartoscRozrachunkuWyliczona)
      .metoda("autoDoZaplatyWPU", &E::autoDoZaplatyWPU)
      .metoda("moznaZmienicWartoscRozrachunku", &E::moznaZmienicWartoscRozrachunku)
      .metoda("rokKsiegowy", &E::rokKsiegowy)
      .metoda("miesiacKsiegowy", &E::miesiacKsiegowy)
      .metoda("numerDokumentu", &E::numerDokumentu)
      .metoda("nip", &E::nip)
      .metoda("kontrahent", &E::kontrahent)
      .metoda("konto", &E::konto)
      .metoda("opis", &E::opis)
      .metoda("doZaplaty", &E::doZaplaty)
      .metoda("waluta", &E::waluta)
      .metoda("kurs", &E::kurs)
      .metoda("typTransakcji", &E::typTransakcji)
      .metoda("kursVAT", &E::kursVAT)
      .metoda("kursVATTabela", &E::kursVATTabela)
      .metoda("kursVatDataTabeli", &E::kursVatDataTabeli)
      .metoda("numerWefo", &E::numerWefo)
      .metoda("typWefo", &E::typWefo)
      .metoda("jakBardzoPotrzebujemyWefo", &E::jakBardzoPotrzebujemyWefo)
      .metoda("napewnoSprzedaz", &E::napewnoSprzedaz)
      .metoda("napewnoKoszt", &E::napewnoKoszt)
      .metoda("dotyczyOkresuZamknietego", &E::dotyczyOkresuZamknietego)
      .metoda("dotyczyOkresuZawieszonego", &E::dotyczyOkresuZawieszonego)
      .metoda("identyfikatorDokumentu", &E::identyfikatorDokumentu)
      .metoda("wpisPowtorzony", &E::wpisPowtorzony)
      // change handlers and enabling
      .metoda("moznaZmienicRodzajRejestru", &E::moznaZmienicRodzajRejestru, domyslnie(true), odpowiadaSoba)
      .metoda("moznaZmienicKolumnePKPiR", &E::moznaZmienicKolumnePKPiR, domyslnie(true), odpowiadaSoba)
      .metoda("niePodlegaRozliczeniu", &E::niePodlegaRozliczeniu)
      .metoda("tylkoRozliczenie", &E::tylkoRozliczenie)
      .metoda("WlaczeniePol", &E::WlaczeniePol, odpowiadaSoba)
      .metoda("Sumuj", &E::Sumuj, odpowiadaSoba)
      .metoda("sumujPKPiR", &E::sumujPKPiR, odpowiadaSoba)
      .metoda("razemDoPKPiR", &E::razemDoPKPiR)
      .metoda("ustawRodzajRejestru", &E::ustawRodzajRejestru, odpowiadaSoba)
      .metoda("ZmianaKonta", &E::ZmianaKonta, odpowiadaSoba)
      .metoda("ZmianaKsiegi", &E::ZmianaKsiegi, odpowiadaSoba)
      .metoda("ZmianaRodzajuRejestru", &E::ZmianaRodzajuRejestru, odpowiadaSoba)
      .metoda("ZmianaZdrowotne", &E::ZmianaZdrowotne, odpowiadaSoba)
      .metoda("ZmianaOstrzezeniaKasowegoPIT", &E::ZmianaOstrzezeniaKasowegoPIT, odpowiadaSoba)
      .metoda("ZmianaKasowyPIT", &E::ZmianaKasowyPIT, odpowiadaSoba)
      .metoda("zmianaTypuDokumentuWefo", &E::zmianaTypuDokumentuWefo, odpowiadaSoba)
      .metoda("podswietlIstotnePola", &E::podswietlIstotnePola, odpowiadaSoba)
      .metoda("UstawieniaRozliczenia", &E::UstawieniaRozliczenia)
      .metoda("zmianaRozliczenia", &E::zmianaRozliczenia, odpowiadaSoba)
      .metoda("zmianaTypuTransakcji", &E::zmianaTypuTransakcji, odpowiadaSoba)
      .metoda("zmianaDoZaplaty", &E::zmianaDoZaplaty, odpowiadaSoba)
      .metoda("zmianaFormyPlatnosci", [](E& e, Argumenty a) {
        // The first flag is read on its own because it also serves as the default of the second.
        bool termin = arg(a, 0).logicznaLub(true);
        // An omitted second flag follows the first, which a fixed domyslnie default could not
        // express; hence the lambda. No arguments give (true, true), a lone false gives (false,
        // false), and (false, true) stays as given.
        e.zmianaFormyPlatnosci(termin, arg(a, 1).logicznaLub(termin));
        return ja(e);
      })
      .metoda("zmianaRozliczCalosc", &E::zmianaRozliczCalosc, odpowiadaSoba)
      .metoda("zmianaKontrahenta", &E::zmianaKontrahenta)
      .metoda("zmianaDanychKontrahenta", &E::zmianaDanychKontrahenta)
      .metoda("zmianaZaplacono", &E::zmianaZaplacono, odpowiadaSoba)
      .metoda("zmianaOpisuZdarzeniaGospodarczego", &E::zmianaOpisuZdarzeniaGospodarczego)
      .metoda("aktualizujRozliczCalosc", &E::aktualizujRozliczCalosc, odpowiadaSoba)
      .metoda("zmianaWaluty", &E::zmianaWaluty)
      .metoda("przeliczKwoteWWalucie", &E::przeliczKwoteWWalucie)
      .metoda("zmianaKursu", &E::zmianaKursu)
      .metoda("zmianaKursuVAT", &E::zmianaKursuVAT)
      .metoda("zmianaBlokadyRokuKsiegowego", &E::zmianaBlokadyRokuKsiegowego, odpowiadaSoba)
      .metoda("WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej", &E::WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej)
      // internal proof, OCR, series
      .metoda("automatycznieWprowadzDowodWewnetrzny", &E::automatycznieWprowadzDowodWewnetrzny)
      .metoda("pobierzNumerDowoduWewnetrznego", &E::pobierzNumerDowoduWewnetrznego)
      .metoda("ustawKolejnyNumerDowoduWewnetrznego", &E::ustawKolejnyNumerDowoduWewnetrznego)
      .metoda("wprowadzDowodWewnetrzny", &E::wprowadzDowodWewnetrzny)
      .metoda("drukuj", &E::drukuj)
      .metoda("ocr", &E::ocr)
      .metoda("naPomin", &E::naPomin)
      .metoda("naUsun", &E::naUsun)
      .metoda("pomin", &E::pomin)
      .metoda("usun", &E::usun)
      .metoda("dokumentMagazynowy", &E::dokumentMagazynowy)
      .metoda("UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego", &E::UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego)
      .metoda("ksieguj", &E::ksieguj, odpowiadaSoba)
      .metoda("ustawKontoKsiegoweAutomatycznie", &E::ustawKontoKsiegoweAutomatycznie)
      .metoda("ustawOpisAutomatycznyGdyGoNieMa", &E::ustawOpisAutomatycznyGdyGoNieMa)
      .metoda("ustawOpisAutomatyczny", &E::ustawOpisAutomatyczny)
      .metoda("autoFocusPoKoncieIOpisie", &E::autoFocusPoKoncieIOpisie)
      .metoda("UstalMiejsceKwotyPrzeliczonejZWaluty", [](E& e, Argumenty) {
        // By name the three places come back as one array {gross, rate code, name}.
        bool brutto = false;
        // The three locals are output parameters that the method fills by reference. They start as
        // false, empty and an empty text, so a place the method leaves untouched comes back as
        // that starting value.
        Wartosc stawka;
        std::string miejsce;
        e.UstalMiejsceKwotyPrzeliczonejZWaluty(brutto, stawka, miejsce);
        // The order in the array is part of the contract, since callers by name can tell the three
        // places apart only by position.
        return Wartosc::tablica({Wartosc(brutto), stawka, Wartosc(miejsce)});
      })
      // members by name
      .metoda("lPodglad", &E::podglad)
      .pole("lMozliwoscOdksiegowania", [](E& e) { return Wartosc(e.lMozliwoscOdksiegowania.value_or(false)); })
      .pole("lEdycjaZaksiegowanegoDokumentu", [](E& e) { return Wartosc(e.zaksiegowany()); },
            [](E& e, const Wartosc& w) { e.lEdycjaZaksiegowanegoDokumentu = w.logicznaLub(false); })
      // NIL until decided; assigned, a flag (allowed when not given).
      .pole("lPozwalajZaksiegowacDokument", [](E& e) { return opcjonalna(e.lPozwalajZaksiegowacDokument); },
            [](E& e, const Wartosc& w) { e.lPozwalajZaksiegowacDokument = w.logicznaLub(true); })
      .pole("lWprowadzanieWielu", &E::lWprowadzanieWielu)
      .pole("lOdpowiedzNieChceKontynuowac", &E::lOdpowiedzNieChceKontynuowac)
      .pole("oOpcjeWpisu", &E::oOpcjeWpisu)
      .pole("lRyczalt", &E::lRyczalt)
      .pole("numerEwidencji", &E::numerEwidencji)
      .pole("ostatniNumerEwidencji", &E::ostatniNumerEwidencji)
      .odczyt("PoleStawekVAT", &E::PoleStawekVAT_)
      .odczyt("PoleKolumn", &E::PoleKolumn)
      .odczyt("oGrupaZakladek", &E::oGrupaZakladek)
      .odczyt("cWefoRef", &E::cWefoRef)
      .odczyt("dWefoData", &E::dWefoData)
      .odczyt("dWefoDataFaktury", &E::dWefoDataFaktury)
      .metodaKlasy("identyfikatorDokumentuFunkcja", &E::identyfikatorDokumentuFunkcja)
      .metodaKlasy("istniejaZalaczniki", &E::istniejaZalaczniki)
      .metodaKlasy("usunZalaczniki", &E::usunZalaczniki)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
}

// The common definition of a mode: its own constructor and INITCLASS, nothing more. The editor's
// methods are not repeated, because each mode names its parent class when it is registered. A mode
// with names of its own calls this first and then adds them.
template <class T>
void tryb(Definicja<T>& d) {
  // nowy<T> must be given for each mode. With the parent's constructor, creating the mode by name
  // would produce a plain parent object without the mode's overrides.
  d.konstruktor(nowy<T>).metodaKlasy("INITCLASS", odpowiadaSoba);
}

// These objects exist for the effect of their construction, at static initialisation. Within one
// source file that runs from top to bottom, so each parent defined here is registered before the
// modes that name it; keep that order when adding one. They have internal linkage, so no other
// code refers to them, and a build through a static library must make sure this object file is
// linked in.
Rejestracja<EdycjaWpisu> rEdycja("EdycjaWpisu", "OknoEdycji", kModul, definiuj);
Rejestracja<EdycjaDziennika> rDziennik("EdycjaDziennika", "EdycjaWpisu", kModul, tryb<EdycjaDziennika>);
// The parent here is EdycjaDziennika, not the base editor, so this mode sits two levels below
// EdycjaWpisu. The parent string should follow the C++ base class.
Rejestracja<EdycjaDziennikaZMozliwosciaOdksiegowania> rOdksiegowanie("EdycjaDziennikaZMozliwosciaOdksiegowania", "EdycjaDziennika",
                                                                          kModul, tryb<EdycjaDziennikaZMozliwosciaOdksiegowania>);
Rejestracja<EdycjaZaksiegowanegoDokumentu> rZaksiegowany("EdycjaZaksiegowanegoDokumentu", "EdycjaWpisu", kModul,
                                                              tryb<EdycjaZaksiegowanegoDokumentu>);
// The one mode here with methods of its own, so it takes a lambda in place of the bare tryb.
Rejestracja<EdycjaWpisuDyskretna> rDyskretna("EdycjaWpisuDyskretna", "EdycjaWpisu", kModul, [](Definicja<EdycjaWpisuDyskretna>& d) {
  tryb(d);
  using D = EdycjaWpisuDyskretna;
  // Saving and closing, and entering the next document, exist by name only for this mode and those
  // derived from it. Calling ustawWprowadzKolejny without an argument switches the option on, and
  // the call answers true whatever flag was passed.
  d.metoda("zapiszIZamknij", &D::zapiszIZamknij)
      .metoda("ustawWprowadzKolejny", &D::ustawWprowadzKolejny, domyslnie(true), odpowiada(true))
      .metoda("wprowadzKolejny", &D::wprowadzKolejny);
});
// Names EdycjaWpisuDyskretna as its parent, so the three methods added above reach this mode too
// and tryb alone is enough.
Rejestracja<EdycjaWpisuDyskretnaBezKsiegowania> rBezKsiegowania("EdycjaWpisuDyskretnaBezKsiegowania", "EdycjaWpisuDyskretna",
                                                                      kModul, tryb<EdycjaWpisuDyskretnaBezKsiegowania>);
}  // namespace
