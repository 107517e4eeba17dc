// The entry editor and its modes by name, as the host, the other libraries
// and code blocks reach them: `EdycjaWpisu():new(title, area, record,
// browser, date)`, then its setters and accessors by name.
#include "EdycjaWpisu.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "TrybyEdycjiWpisu.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
const char* kModul = "Ksiegi";
using E = EdycjaWpisu;

Wartosc obiekt(const std::shared_ptr<Obiekt>& o) { return o ? Wartosc(o) : Wartosc(); }
Wartosc nic() { return Wartosc(); }
std::string tekst(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
Data data(Argumenty a, size_t i) { return arg(a, i).dataLub(); }
template <class T>
Wartosc opcjonalna(const std::optional<T>& o) {
  return o ? Wartosc(*o) : Wartosc();
}

// Builds the instance and runs its init with the caller's five arguments.
// Every creator gives at least the title; without any argument the bare
// instance is given, with no window (as a class is looked at by name).
template <class T>
std::shared_ptr<T> nowy(Argumenty a) {
  auto e = std::make_shared<T>();
  if (a.empty()) return e;
  ZrodloWierszyPtr obszar = ZrodloZWartosci(arg(a, 1));
  auto* p = PrzegladarkaZWartosci(arg(a, 3));
  e->init(tekst(a, 0), obszar, arg(a, 2).calkowitaLub(0), p, data(a, 4));
  return e;
}

void definiuj(DefinicjaKlasy<E>& d) {
  d.konstruktor(nowy<E>)
      // construction and modes
      .metoda("ustawDomyslneWartosciPol", [](E& e, Argumenty) { e.ustawDomyslneWartosciPol(); return ja(e); })
      .metoda("show", [](E& e, Argumenty) { e.show(); return Wartosc(true); })
      .metoda("zRekordem", [](E& e, Argumenty a) {
        BlokPtr b = blok(arg(a, 1));
        return Wartosc(e.zRekordem(tekst(a, 0), [b] { if (b) Eval(b); }));
      })
      .metoda("dodajMozliwoscOdksiegowania", [](E& e, Argumenty) { return Wartosc(e.dodajMozliwoscOdksiegowania()); })
      .metoda("init", [](E& e, Argumenty) { return ja(e); })
      .metoda("recAppend", [](E& e, Argumenty) { e.recAppend(); return ja(e); })
      // the form, filling and saving
      .metoda("TworzPola", [](E& e, Argumenty) { return ja(e); })
      .metoda("WypelnijPola", [](E& e, Argumenty a) {
        auto opt = [&](size_t i) { return arg(a, i).jestLogiczna() ? std::optional<bool>(arg(a, i).logiczna()) : std::nullopt; };
        e.WypelnijPola(opt(0), opt(1), opt(2));
        return nic();
      })
      .metoda("UaktualnijPolaDlaKlonowania", [](E& e, Argumenty) { e.UaktualnijPolaDlaKlonowania(); return ja(e); })
      .metoda("setInputFocus", [](E& e, Argumenty) { e.setInputFocus(); return nic(); })
      .metoda("SaZmiany", [](E& e, Argumenty) { return Wartosc(e.SaZmiany()); })
      .metoda("ZapiszZmiany", [](E& e, Argumenty) { return Wartosc(e.ZapiszZmiany()); })
      .metoda("PolaWypelnione", [](E& e, Argumenty) { return Wartosc(e.PolaWypelnione()); })
      .metoda("PolaWypelnioneProcentowe", [](E& e, Argumenty) { return Wartosc(e.PolaWypelnioneProcentowe()); })
      .metoda("zapiszRekord", [](E& e, Argumenty a) { e.zapiszRekord(arg(a, 0).logicznaLub(true)); return ja(e); })
      // dates
      .metoda("zaleznosciDat", [](E& e, Argumenty a) { e.zaleznosciDat(data(a, 0), tekst(a, 1)); return nic(); })
      .metoda("zmianaDatyDokumentu", [](E& e, Argumenty) { e.zmianaDatyDokumentu(); return nic(); })
      .metoda("zmianaDatyKsiegowania", [](E& e, Argumenty) { e.zmianaDatyKsiegowania(); return nic(); })
      .metoda("zmianaDatyZdarzeniaGospodarczego", [](E& e, Argumenty) { e.zmianaDatyZdarzeniaGospodarczego(); return nic(); })
      // setters
      .metoda("ustawKontrahenta", [](E& e, Argumenty a) { e.ustawKontrahenta(arg(a, 0), arg(a, 1).logicznaLub(true)); return ja(e); })
      .metoda("ustawDaneKontrahenta", [](E& e, Argumenty a) { e.ustawDaneKontrahenta(arg(a, 0), arg(a, 1).logicznaLub(true)); return nic(); })
      .metoda("ustawNumerDokumentu", [](E& e, Argumenty a) { e.ustawNumerDokumentu(tekst(a, 0)); return ja(e); })
      .metoda("ustawDate", [](E& e, Argumenty a) { e.ustawDate(data(a, 0)); return ja(e); })
      .metoda("ustawDateZdarzeniaGospodarczego", [](E& e, Argumenty a) { e.ustawDateZdarzeniaGospodarczego(data(a, 0)); return ja(e); })
      .metoda("ustawDateKsiegowania", [](E& e, Argumenty a) { e.ustawDateKsiegowania(data(a, 0), arg(a, 1).logicznaLub(false)); return ja(e); })
      .metoda("poprawnoscDaty", [](E& e, Argumenty) { e.poprawnoscDaty(); return ja(e); })
      .metoda("ustawOpis", [](E& e, Argumenty a) { e.ustawOpis(tekst(a, 0)); return ja(e); })
      .metoda("ustawUwagi", [](E& e, Argumenty a) { e.ustawUwagi(tekst(a, 0)); return ja(e); })
      .metoda("ustawNotatki", [](E& e, Argumenty a) { e.ustawNotatki(tekst(a, 0)); return nic(); })
      .metoda("ustawKonto", [](E& e, Argumenty a) { e.ustawKonto(arg(a, 0)); return ja(e); })
      .metoda("ustawKorekta", [](E& e, Argumenty a) { e.ustawKorekta(arg(a, 0).logicznaLub(false)); return nic(); })
      .metoda("ustawBezKupP", [](E& e, Argumenty a) { e.ustawBezKupP(arg(a, 0).liczbaLub(0)); return nic(); })
      .metoda("ustawPESEL", [](E& e, Argumenty a) { return Wartosc(e.ustawPESEL(tekst(a, 0))); })
      .metoda("ustawUid", [](E& e, Argumenty a) { e.ustawUid(tekst(a, 0), arg(a, 1).calkowitaLub(0)); return ja(e); })
      .metoda("uzupelnijUIDJesliBrakuje", [](E& e, Argumenty) { e.uzupelnijUIDJesliBrakuje(); return ja(e); })
      .metoda("ustawRejestr", [](E& e, Argumenty a) { return e.ustawRejestr(arg(a, 0).calkowitaLub(0)); })
      .metoda("ustawKolumnePKPiR", [](E& e, Argumenty a) { return e.ustawKolumnePKPiR(arg(a, 0).calkowitaLub(0)); })
      .metoda("ustawTypTransakcji", [](E& e, Argumenty a) { e.ustawTypTransakcji(arg(a, 0).calkowitaLub(0)); return nic(); })
      .metoda("ustawOznaczenieDokumentuVat", [](E& e, Argumenty a) { e.ustawOznaczenieDokumentuVat(tekst(a, 0)); return Wartosc(false); })
      .metoda("ustawOznaczeniaSpecjalneVat", [](E& e, Argumenty a) { e.ustawOznaczeniaSpecjalneVat(arg(a, 0), arg(a, 1).logicznaLub(true)); return Wartosc(false); })
      .metoda("ustawOdliczenieVAT", [](E& e, Argumenty a) { e.ustawOdliczenieVAT(arg(a, 0), arg(a, 1), arg(a, 2)); return nic(); })
      .metoda("ustawMiesiacZaliczeniaDoVAT", [](E& e, Argumenty a) { e.ustawMiesiacZaliczeniaDoVAT(arg(a, 0).calkowitaLub(0), tekst(a, 1)); return ja(e); })
      .metoda("ustawDateOtrzymania", [](E& e, Argumenty a) { e.ustawDateOtrzymania(data(a, 0)); return ja(e); })
      .metoda("ustawDateObowiazkuPodatkowego", [](E& e, Argumenty a) { e.ustawDateObowiazkuPodatkowego(data(a, 0)); return ja(e); })
      .metoda("ustawDateSprzedazy", [](E& e, Argumenty a) { e.ustawDateSprzedazy(data(a, 0)); return ja(e); })
      .metoda("ustawNumerEwidencji", [](E& e, Argumenty a) { e.ustawNumerEwidencji(arg(a, 0).calkowitaLub(0)); return nic(); })
      .metoda("ustawKasowy", [](E& e, Argumenty a) { e.ustawKasowy(arg(a, 0).logicznaLub(true)); return nic(); })
      .metoda("ustawKwote", [](E& e, Argumenty a) { e.ustawKwote(arg(a, 0).liczbaLub(0), arg(a, 1).logicznaLub(false)); return ja(e); })
      .metoda("ustawKwoty", [](E& e, Argumenty a) { e.ustawKwoty(arg(a, 0), arg(a, 1)); return ja(e); })
      .metoda("wpiszKwoty", [](E& e, Argumenty) { return Wartosc(e.wpiszKwoty()); })
      .metoda("ustawFormePlatnosci", [](E& e, Argumenty a) { e.ustawFormePlatnosci(tekst(a, 0)); return ja(e); })
      .metoda("ustawTerminZaplaty", [](E& e, Argumenty a) { e.ustawTerminZaplaty(data(a, 0)); return ja(e); })
      .metoda("ustawZaplacono", [](E& e, Argumenty a) { e.ustawZaplacono(arg(a, 0).liczbaLub(0)); return nic(); })
      .metoda("ustawDoZaplaty", [](E& e, Argumenty a) { e.ustawDoZaplaty(arg(a, 0).liczbaLub(0), arg(a, 1).logicznaLub(true)); return nic(); })
      .metoda("ustawWartoscRozrachunku", [](E& e, Argumenty a) { e.ustawWartoscRozrachunku(arg(a, 0).liczbaLub(0)); return nic(); })
      .metoda("ustawRodzajRozliczenia", [](E& e, Argumenty a) { e.ustawRodzajRozliczenia(arg(a, 0)); return nic(); })
      .metoda("ustawWalute", [](E& e, Argumenty a) { e.ustawWalute(tekst(a, 0), arg(a, 1).logicznaLub(true)); return nic(); })
      .metoda("ustawKurs", [](E& e, Argumenty a) { e.ustawKurs(arg(a, 0).liczbaLub(0), arg(a, 1), arg(a, 2)); return nic(); })
      .metoda("ustawKursVAT", [](E& e, Argumenty a) { e.ustawKursVAT(arg(a, 0).liczbaLub(0), arg(a, 1), arg(a, 2)); return nic(); })
      .metoda("ustawWefoRef", [](E& e, Argumenty a) { return ja(e.ustawWefoRef(tekst(a, 0))); })
      .metoda("ustawWefoData", [](E& e, Argumenty a) { return ja(e.ustawWefoData(data(a, 0))); })
      .metoda("ustawWefoDataFaktury", [](E& e, Argumenty a) { return ja(e.ustawWefoDataFaktury(data(a, 0))); })
      .metoda("ustawWefoTyp", [](E& e, Argumenty a) { e.ustawWefoTyp(tekst(a, 0)); return nic(); })
      // accessors
      .metoda("rodzajRejestru", [](E& e, Argumenty) { return Wartosc(e.rodzajRejestru()); })
      .metoda("zlyDlug", [](E& e, Argumenty) { return Wartosc(e.zlyDlug()); })
      .metoda("proceduraVATmarza", [](E& e, Argumenty) { return Wartosc(e.proceduraVATmarza()); })
      .metoda("rodzajRozliczenia", [](E& e, Argumenty) { return Wartosc(e.rodzajRozliczenia()); })
      .metoda("typRozliczenia", [](E& e, Argumenty) { return Wartosc(e.typRozliczenia()); })
      .metoda("dataDokumentu", [](E& e, Argumenty) { return Wartosc(e.dataDokumentu()); })
      .metoda("dataZdarzeniaGospodarczego", [](E& e, Argumenty) { return Wartosc(e.dataZdarzeniaGospodarczego()); })
      .metoda("dataObowiazkuPodatkowego", [](E& e, Argumenty) { return Wartosc(e.dataObowiazkuPodatkowego()); })
      .metoda("dataSprzedazy", [](E& e, Argumenty) { return Wartosc(e.dataSprzedazy()); })
      .metoda("dataOtrzymania", [](E& e, Argumenty) { return Wartosc(e.dataOtrzymania()); })
      .metoda("miesiacZaliczeniaDoVAT", [](E& e, Argumenty a) { return Wartosc(e.miesiacZaliczeniaDoVAT(tekst(a, 0))); })
      .metoda("rokZaliczeniaDoVAT", [](E& e, Argumenty a) { return Wartosc(e.rokZaliczeniaDoVAT(tekst(a, 0))); })
      .metoda("dataZaliczeniaDoVat", [](E& e, Argumenty a) { return Wartosc(e.dataZaliczeniaDoVat(tekst(a, 0))); })
      .metoda("razem", [](E& e, Argumenty) { return Wartosc(e.razem()); })
      .metoda("wartoscRozrachunku", [](E& e, Argumenty) { return Wartosc(e.wartoscRozrachunku()); })
      .metoda("wartoscRozrachunkuWyliczona", [](E& e, Argumenty) { return Wartosc(e.wartoscRozrachunkuWyliczona()); })
      .metoda("autoDoZaplatyWPU", [](E& e, Argumenty) { e.autoDoZaplatyWPU(); return nic(); })
      .metoda("moznaZmienicWartoscRozrachunku", [](E& e, Argumenty a) {
        std::optional<std::string> w;
        if (arg(a, 1).jestTekst()) w = arg(a, 1).tekst();
        return Wartosc(e.moznaZmienicWartoscRozrachunku(arg(a, 0), w));
      })
      .metoda("rokKsiegowy", [](E& e, Argumenty) { return Wartosc(e.rokKsiegowy()); })
      .metoda("miesiacKsiegowy", [](E& e, Argumenty) { return Wartosc(e.miesiacKsiegowy()); })
      .metoda("numerDokumentu", [](E& e, Argumenty) { return Wartosc(e.numerDokumentu()); })
      .metoda("nip", [](E& e, Argumenty) { return Wartosc(e.nip()); })
      .metoda("kontrahent", [](E& e, Argumenty) { return Wartosc(e.kontrahent()); })
      .metoda("konto", [](E& e, Argumenty) { return Wartosc(e.konto()); })
      .metoda("opis", [](E& e, Argumenty) { return Wartosc(e.opis()); })
      .metoda("doZaplaty", [](E& e, Argumenty) { return Wartosc(e.doZaplaty()); })
      .metoda("waluta", [](E& e, Argumenty) { return Wartosc(e.waluta()); })
      .metoda("kurs", [](E& e, Argumenty) { return Wartosc(e.kurs()); })
      .metoda("typTransakcji", [](E& e, Argumenty) { return Wartosc(e.typTransakcji()); })
      .metoda("kursVAT", [](E& e, Argumenty) { return Wartosc(e.kursVAT()); })
      .metoda("kursVATTabela", [](E& e, Argumenty) { return Wartosc(e.kursVATTabela()); })
      .metoda("kursVatDataTabeli", [](E& e, Argumenty) { return Wartosc(e.kursVatDataTabeli()); })
      .metoda("numerWefo", [](E& e, Argumenty) { return Wartosc(e.numerWefo()); })
      .metoda("typWefo", [](E& e, Argumenty) { return Wartosc(e.typWefo()); })
      .metoda("jakBardzoPotrzebujemyWefo", [](E& e, Argumenty a) { return Wartosc(e.jakBardzoPotrzebujemyWefo(arg(a, 0).calkowitaLub(0))); })
      .metoda("napewnoSprzedaz", [](E& e, Argumenty) { return Wartosc(e.napewnoSprzedaz()); })
      .metoda("napewnoKoszt", [](E& e, Argumenty) { return Wartosc(e.napewnoKoszt()); })
      .metoda("dotyczyOkresuZamknietego", [](E& e, Argumenty) { return Wartosc(e.dotyczyOkresuZamknietego()); })
      .metoda("dotyczyOkresuZawieszonego", [](E& e, Argumenty) { return Wartosc(e.dotyczyOkresuZawieszonego()); })
      .metoda("identyfikatorDokumentu", [](E& e, Argumenty a) {
        auto opt = [&](size_t i) { return arg(a, i).jestTekst() ? std::optional<std::string>(arg(a, i).tekst()) : std::nullopt; };
        return Wartosc(e.identyfikatorDokumentu(opt(0), opt(1)));
      })
      .metoda("wpisPowtorzony", [](E& e, Argumenty) {
        Tablica t;
        for (auto& s : e.wpisPowtorzony()) t.push_back(Wartosc(s));
        return Wartosc(std::move(t));
      })
      // change handlers and enabling
      .metoda("moznaZmienicRodzajRejestru", [](E& e, Argumenty a) { e.moznaZmienicRodzajRejestru(arg(a, 0).logicznaLub(true)); return ja(e); })
      .metoda("moznaZmienicKolumnePKPiR", [](E& e, Argumenty a) { e.moznaZmienicKolumnePKPiR(arg(a, 0).logicznaLub(true)); return ja(e); })
      .metoda("niePodlegaRozliczeniu", [](E& e, Argumenty) { return ja(e.niePodlegaRozliczeniu()); })
      .metoda("tylkoRozliczenie", [](E& e, Argumenty) { return ja(e.tylkoRozliczenie()); })
      .metoda("WlaczeniePol", [](E& e, Argumenty) { e.WlaczeniePol(); return ja(e); })
      .metoda("Sumuj", [](E& e, Argumenty) { e.Sumuj(); return ja(e); })
      .metoda("sumujPKPiR", [](E& e, Argumenty a) { e.sumujPKPiR(arg(a, 0).liczbaLub(0)); return ja(e); })
      .metoda("razemDoPKPiR", [](E& e, Argumenty) { return Wartosc(e.razemDoPKPiR()); })
      .metoda("ustawRodzajRejestru", [](E& e, Argumenty) { e.ustawRodzajRejestru(); return ja(e); })
      .metoda("ZmianaKonta", [](E& e, Argumenty) { e.ZmianaKonta(); return ja(e); })
      .metoda("ZmianaKsiegi", [](E& e, Argumenty) { e.ZmianaKsiegi(); return ja(e); })
      .metoda("ZmianaRodzajuRejestru", [](E& e, Argumenty) { e.ZmianaRodzajuRejestru(); return ja(e); })
      .metoda("ZmianaZdrowotne", [](E& e, Argumenty) { e.ZmianaZdrowotne(); return ja(e); })
      .metoda("ZmianaOstrzezeniaKasowegoPIT", [](E& e, Argumenty) { e.ZmianaOstrzezeniaKasowegoPIT(); return ja(e); })
      .metoda("ZmianaKasowyPIT", [](E& e, Argumenty) { e.ZmianaKasowyPIT(); return ja(e); })
      .metoda("zmianaTypuDokumentuWefo", [](E& e, Argumenty) { e.zmianaTypuDokumentuWefo(); return ja(e); })
      .metoda("podswietlIstotnePola", [](E& e, Argumenty) { e.podswietlIstotnePola(); return ja(e); })
      .metoda("UstawieniaRozliczenia", [](E& e, Argumenty) { return ja(e.UstawieniaRozliczenia()); })
      .metoda("zmianaRozliczenia", [](E& e, Argumenty) { e.zmianaRozliczenia(); return ja(e); })
      .metoda("zmianaTypuTransakcji", [](E& e, Argumenty) { e.zmianaTypuTransakcji(); return ja(e); })
      .metoda("zmianaDoZaplaty", [](E& e, Argumenty) { e.zmianaDoZaplaty(); return ja(e); })
      .metoda("zmianaFormyPlatnosci", [](E& e, Argumenty a) {
        bool termin = arg(a, 0).logicznaLub(true);
        e.zmianaFormyPlatnosci(termin, arg(a, 1).logicznaLub(termin));
        return ja(e);
      })
      .metoda("zmianaRozliczCalosc", [](E& e, Argumenty) { e.zmianaRozliczCalosc(); return ja(e); })
      .metoda("zmianaKontrahenta", [](E& e, Argumenty) { e.zmianaKontrahenta(); return nic(); })
      .metoda("zmianaDanychKontrahenta", [](E& e, Argumenty) { e.zmianaDanychKontrahenta(); return nic(); })
      .metoda("zmianaZaplacono", [](E& e, Argumenty) { e.zmianaZaplacono(); return ja(e); })
      .metoda("zmianaOpisuZdarzeniaGospodarczego", [](E& e, Argumenty a) { return ja(e.zmianaOpisuZdarzeniaGospodarczego(arg(a, 0), arg(a, 1))); })
      .metoda("aktualizujRozliczCalosc", [](E& e, Argumenty) { e.aktualizujRozliczCalosc(); return ja(e); })
      .metoda("zmianaWaluty", [](E& e, Argumenty a) { return ja(e.zmianaWaluty(arg(a, 0).logicznaLub(false))); })
      .metoda("przeliczKwoteWWalucie", [](E& e, Argumenty) { return Wartosc(e.przeliczKwoteWWalucie()); })
      .metoda("zmianaKursu", [](E& e, Argumenty) { e.zmianaKursu(); return nic(); })
      .metoda("zmianaKursuVAT", [](E& e, Argumenty) { e.zmianaKursuVAT(); return nic(); })
      .metoda("zmianaBlokadyRokuKsiegowego", [](E& e, Argumenty) { e.zmianaBlokadyRokuKsiegowego(); return ja(e); })
      .metoda("WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej", [](E& e, Argumenty) {
        e.WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
        return nic();
      })
      // internal proof, OCR, series
      .metoda("automatycznieWprowadzDowodWewnetrzny", [](E& e, Argumenty a) { e.automatycznieWprowadzDowodWewnetrzny(arg(a, 0)); return nic(); })
      .metoda("pobierzNumerDowoduWewnetrznego", [](E& e, Argumenty) { return e.pobierzNumerDowoduWewnetrznego(); })
      .metoda("ustawKolejnyNumerDowoduWewnetrznego", [](E& e, Argumenty) { return e.ustawKolejnyNumerDowoduWewnetrznego(); })
      .metoda("wprowadzDowodWewnetrzny", [](E& e, Argumenty) { return Wartosc(e.wprowadzDowodWewnetrzny()); })
      .metoda("drukuj", [](E& e, Argumenty) { return ja(e.drukuj()); })
      .metoda("ocr", [](E& e, Argumenty) { return Wartosc(e.ocr()); })
      .metoda("naPomin", [](E& e, Argumenty a) { return ja(e.naPomin(blok(arg(a, 0)))); })
      .metoda("naUsun", [](E& e, Argumenty a) { return ja(e.naUsun(blok(arg(a, 0)))); })
      .metoda("pomin", [](E& e, Argumenty) { return Wartosc(e.pomin()); })
      .metoda("usun", [](E& e, Argumenty) { return Wartosc(e.usun()); })
      .metoda("dokumentMagazynowy", [](E& e, Argumenty a) { e.dokumentMagazynowy(a); return nic(); })
      .metoda("UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego", [](E& e, Argumenty) {
        return ja(e.UaktualnijInformacjeORozliczeniuCalosciDlaDokumentuMagazynowego());
      })
      .metoda("ksieguj", [](E& e, Argumenty a) {
        e.ksieguj(arg(a, 0).calkowitaLub(0));
        return ja(e);
      })
      .metoda("ustawKontoKsiegoweAutomatycznie", [](E& e, Argumenty) { return ja(e.ustawKontoKsiegoweAutomatycznie()); })
      .metoda("ustawOpisAutomatycznyGdyGoNieMa", [](E& e, Argumenty a) { return ja(e.ustawOpisAutomatycznyGdyGoNieMa(tekst(a, 0))); })
      .metoda("ustawOpisAutomatyczny", [](E& e, Argumenty) { return ja(e.ustawOpisAutomatyczny()); })
      .metoda("autoFocusPoKoncieIOpisie", [](E& e, Argumenty) { return ja(e.autoFocusPoKoncieIOpisie()); })
      .metoda("UstalMiejsceKwotyPrzeliczonejZWaluty", [](E& e, Argumenty) {
        // By name the three places come back as one array {gross, rate code, name}.
        bool brutto = false;
        Wartosc stawka;
        std::string miejsce;
        e.UstalMiejsceKwotyPrzeliczonejZWaluty(brutto, stawka, miejsce);
        return Wartosc::tablica({Wartosc(brutto), stawka, Wartosc(miejsce)});
      })
      // members by name
      .pole("lPodglad", [](E& e) { return Wartosc(e.podglad()); })
      .pole("lMozliwoscOdksiegowania", [](E& e) { return Wartosc(e.lMozliwoscOdksiegowania.value_or(false)); })
      .pole("lEdycjaZaksiegowanegoDokumentu", [](E& e) { return Wartosc(e.zaksiegowany()); },
            [](E& e, const Wartosc& w) { e.lEdycjaZaksiegowanegoDokumentu = w.logicznaLub(false); })
      .pole("lPozwalajZaksiegowacDokument", [](E& e) { return opcjonalna(e.lPozwalajZaksiegowacDokument); },
            [](E& e, const Wartosc& w) { e.lPozwalajZaksiegowacDokument = w.logicznaLub(true); })
      .pole("lWprowadzanieWielu", [](E& e) { return Wartosc(e.lWprowadzanieWielu); },
            [](E& e, const Wartosc& w) { e.lWprowadzanieWielu = w.logicznaLub(false); })
      .pole("lOdpowiedzNieChceKontynuowac", [](E& e) { return Wartosc(e.lOdpowiedzNieChceKontynuowac); },
            [](E& e, const Wartosc& w) { e.lOdpowiedzNieChceKontynuowac = w.logicznaLub(false); })
      .pole("oOpcjeWpisu", [](E& e) { return obiekt(e.oOpcjeWpisu); },
            [](E& e, const Wartosc& w) { e.oOpcjeWpisu = w.jestObiekt() ? w.obiekt() : nullptr; })
      .pole("lRyczalt", [](E& e) { return Wartosc(e.lRyczalt); }, [](E& e, const Wartosc& w) { e.lRyczalt = w.logicznaLub(false); })
      .pole("numerEwidencji", [](E& e) { return Wartosc(e.numerEwidencji); },
            [](E& e, const Wartosc& w) { e.numerEwidencji = w.calkowitaLub(0); })
      .pole("ostatniNumerEwidencji", [](E& e) { return Wartosc(e.ostatniNumerEwidencji); },
            [](E& e, const Wartosc& w) { e.ostatniNumerEwidencji = w.calkowitaLub(0); })
      .pole("PoleStawekVAT", [](E& e) { return obiekt(e.PoleStawekVAT_); })
      .pole("PoleKolumn", [](E& e) { return obiekt(e.PoleKolumn); })
      .pole("oGrupaZakladek", [](E& e) { return obiekt(e.oGrupaZakladek); })
      .pole("cWefoRef", [](E& e) { return Wartosc(e.cWefoRef); })
      .pole("dWefoData", [](E& e) { return Wartosc(e.dWefoData); })
      .pole("dWefoDataFaktury", [](E& e) { return Wartosc(e.dWefoDataFaktury); })
      .metodaKlasy("identyfikatorDokumentuFunkcja",
                   [](Klasa&, Argumenty a) { return Wartosc(E::identyfikatorDokumentuFunkcja(tekst(a, 0), tekst(a, 1))); })
      .metodaKlasy("istniejaZalaczniki", [](Klasa&, Argumenty) { return Wartosc(E::istniejaZalaczniki()); })
      .metodaKlasy("usunZalaczniki", [](Klasa&, Argumenty) { return Wartosc(E::usunZalaczniki()); })
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
}

template <class T>
void tryb(DefinicjaKlasy<T>& d) {
  d.konstruktor(nowy<T>).metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
}

RejestracjaKlasy<EdycjaWpisu> rEdycja("EdycjaWpisu", "OknoEdycji", kModul, definiuj);
RejestracjaKlasy<EdycjaDziennika> rDziennik("EdycjaDziennika", "EdycjaWpisu", kModul, tryb<EdycjaDziennika>);
RejestracjaKlasy<EdycjaDziennikaZMozliwosciaOdksiegowania> rOdksiegowanie("EdycjaDziennikaZMozliwosciaOdksiegowania", "EdycjaDziennika",
                                                                          kModul, tryb<EdycjaDziennikaZMozliwosciaOdksiegowania>);
RejestracjaKlasy<EdycjaZaksiegowanegoDokumentu> rZaksiegowany("EdycjaZaksiegowanegoDokumentu", "EdycjaWpisu", kModul,
                                                              tryb<EdycjaZaksiegowanegoDokumentu>);
RejestracjaKlasy<EdycjaWpisuDyskretna> rDyskretna("EdycjaWpisuDyskretna", "EdycjaWpisu", kModul, [](auto& d) {
  tryb(d);
  d.metoda("zapiszIZamknij", [](EdycjaWpisuDyskretna& e, Argumenty) { return Wartosc(e.zapiszIZamknij()); })
      .metoda("ustawWprowadzKolejny", [](EdycjaWpisuDyskretna& e, Argumenty a) {
        e.ustawWprowadzKolejny(arg(a, 0).logicznaLub(true));
        return Wartosc(true);
      })
      .metoda("wprowadzKolejny", [](EdycjaWpisuDyskretna& e, Argumenty) { return Wartosc(e.wprowadzKolejny()); });
});
RejestracjaKlasy<EdycjaWpisuDyskretnaBezKsiegowania> rBezKsiegowania("EdycjaWpisuDyskretnaBezKsiegowania", "EdycjaWpisuDyskretna",
                                                                      kModul, tryb<EdycjaWpisuDyskretnaBezKsiegowania>);
}  // namespace
