// The accounting functions, registers and the other services by name, as
// text blocks and other libraries call them: FunkcjeKsiegowe():newUID().
#include "Ewidencje.h"
#include "FunkcjeKsiegowe.h"
#include "platform/Host.h"
#include "FunkcjeRozliczenia.h"
#include "UslugiKsiegowe.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"

namespace {

const char* kModul = "Vuvaroza";

struct KlasaFunkcjeKsiegowe : Obiekt {};
struct KlasaEwidencje : Obiekt {};
struct KlasaFunkcjeRozliczenia : Obiekt {};
struct KlasaDaneRoczne : Obiekt {};
struct KlasaRozliczenieKwartalne : Obiekt {};
struct KlasaPodatekDochodowy : Obiekt {};


// A text field of the current record; a value given first is written into it.
MetodaKlasy poleTekstowe(const char* pole) {
  return [pole](Klasa&, Argumenty a) {
    if (!PoleIstnieje(pole)) return Wartosc("");
    if (!arg(a, 0).nil()) {
      if (!RECLOCK()) throw BladWykonania("Nie można zapisać dokumentu – rekord jest używany na innym stanowisku.");
      FieldPut(pole, arg(a, 0));
      RECUNLOCK();
    }
    return Wartosc(RTrim(FieldGet(pole).tekstLub("")));
  };
}

// The year of the record enumerator passed; 0 without one.
int rokEnumeratora(const EnumeratorRekordow* e) { return e ? e->Rok : 0; }
Data dataKsiegowania(EnumeratorRekordow* e) { return FunkcjeKsiegowe::dataKsiegowania(rokEnumeratora(e)); }
Data dataUzyskaniaPrzychodu(EnumeratorRekordow* e) { return FunkcjeKsiegowe::dataUzyskaniaPrzychodu(rokEnumeratora(e)); }
// (column, -, year)
int kolumnaKsiazkiDoBd(int kolumna, const Wartosc&, int rok) { return FunkcjeKsiegowe::kolumnaKsiazkiDoBd(kolumna, rok); }
// A field of the current record; NIL when the table has none of that name.

// The book value of the entry the expression reads, asked of the accounting library that keeps it.
ZrodloPol& wpisWyrazenia() {
  ZrodloPol* z = ZrodloWyrazenia();
  if (!z) throw BladWykonania("Nie wybrano żadnej tabeli.");
  return *z;
}
Liczba wartoscKsiegowaWpisu(int kolumna) { return BiezaceWartosciKsiegoweWpisu()->wartosci(wpisWyrazenia(), {kolumna}).front(); }
Liczba wartoscKsiegowaCalkowitaWpisu(int kolumna) { return BiezaceWartosciKsiegoweWpisu()->calkowita(wpisWyrazenia(), kolumna); }
Liczba wartoscKsiegowaKgwWpisu(int kolumna, std::string_view litery) {
  return BiezaceWartosciKsiegoweWpisu()->kgw(wpisWyrazenia(), kolumna, litery);
}
Liczba ulgaZwiekszaPrzychod() { return BiezaceWartosciKsiegoweWpisu()->ulga(wpisWyrazenia()).zwiekszaPrzychod; }
Liczba ulgaZmniejszaPrzychod() { return BiezaceWartosciKsiegoweWpisu()->ulga(wpisWyrazenia()).zmniejszaPrzychod; }
Liczba ulgaZwiekszaPodstawe() { return BiezaceWartosciKsiegoweWpisu()->ulga(wpisWyrazenia()).zwiekszaPodstawe; }
Liczba ulgaZmniejszaPodstawe() { return BiezaceWartosciKsiegoweWpisu()->ulga(wpisWyrazenia()).zmniejszaPodstawe; }

void wykonajBlok(const Wartosc& b) {
  if (b.jestBlok() && b.blok()) b.blok()->wykonaj({});
}

// A choice handed to the caller's block; the answer is the choice, NIL when
// nothing was chosen (the block is then not called).
Wartosc wybor(const std::optional<int>& n, const Wartosc& blok) {
  if (!n) return Wartosc();
  if (blok.jestBlok() && blok.blok()) Eval(blok.blok(), *n);
  return Wartosc(*n);
}

Rejestracja<KlasaFunkcjeKsiegowe> gFK("FunkcjeKsiegowe", "", kModul, [](Definicja<KlasaFunkcjeKsiegowe>& d) {
  d.metodaKlasy("newUID", &FunkcjeKsiegowe::newUID)
      .metodaKlasy("metodaKasowa", &FunkcjeKsiegowe::metodaKasowa)
      .metodaKlasy("uzupelnijUIDJesliBrakuje", &FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje)
      .metodaKlasy("istniejeUID", &FunkcjeKsiegowe::istniejeUID)
      .metodaKlasy("istniejeWefo", &FunkcjeKsiegowe::istniejeWefo)
      // Brings an entry stored by an older version up to date: its identifier.
      .metodaKlasy("migracjaWpisu", &FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje, odpowiada(true))
      .metodaKlasy("copyRecord", &FunkcjeKsiegowe::copyRecord)
      .metodaKlasy("moveRecord", &FunkcjeKsiegowe::moveRecord)
      .metodaKlasy("dataKsiegowania", &dataKsiegowania)
      .metodaKlasy("dataUzyskaniaPrzychodu", &dataUzyskaniaPrzychodu)
      .metodaKlasy("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego", &FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego)
      .metodaKlasy("DataSprzedazyDlaEwidencjiSprzedazyVAT", &FunkcjeKsiegowe::DataSprzedazyDlaEwidencjiSprzedazyVAT)
      .metodaKlasy("DataOtrzymaniaDlaEwidencjiSprzedazyVAT", &FunkcjeKsiegowe::DataOtrzymaniaDlaEwidencjiSprzedazyVAT)
      .metodaKlasy("wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod", &ulgaZmniejszaPrzychod)
      .metodaKlasy("wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod", &ulgaZwiekszaPrzychod)
      .metodaKlasy("wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe", &ulgaZmniejszaPodstawe)
      .metodaKlasy("wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe", &ulgaZwiekszaPodstawe)
      .metodaKlasy("korektaVIUDO", &FunkcjeKsiegowe::korektaVIUDO)
      .metodaKlasy("korektaVIUDOrok", &FunkcjeKsiegowe::korektaVIUDOrok)
      .metodaKlasy("korektaVIUDOkwartal", &FunkcjeKsiegowe::korektaVIUDOkwartal)
      .metodaKlasy("korektaVIIDO", &FunkcjeKsiegowe::korektaVIIDO)
      .metodaKlasy("korektaVIIDOrok", &FunkcjeKsiegowe::korektaVIIDOrok)
      .metodaKlasy("korektaVIIDOmiesiac", &FunkcjeKsiegowe::korektaVIIDOmiesiac)
      .metodaKlasy("RokKsiegowania", &FunkcjeKsiegowe::RokKsiegowania)
      .metodaKlasy("MiesiacKsiegowania", &FunkcjeKsiegowe::MiesiacKsiegowania)
      .metodaKlasy("dataZdarzeniaGospodarczego", &FunkcjeKsiegowe::dataZdarzeniaGospodarczego)
      .metodaKlasy("dataSprzedazy", &FunkcjeKsiegowe::dataSprzedazy)
      .metodaKlasy("dataObowiazkuPodatkowego", &FunkcjeKsiegowe::dataObowiazkuPodatkowego)
      .metodaKlasy("dataOtrzymania", &FunkcjeKsiegowe::dataOtrzymania)
      .metodaKlasy("dataZaliczeniaDoVat", &FunkcjeKsiegowe::dataZaliczeniaDoVat)
      .metodaKlasy("dataPowrotuNaPKPiR", &FunkcjeKsiegowe::dataPowrotuNaPKPiR)
      .metodaKlasy("kolumnaKsiazki", &FunkcjeKsiegowe::kolumnaKsiazki)
      .metodaKlasy("kolumnaKsiazkiDoBd", &kolumnaKsiazkiDoBd)
      .metodaKlasy("kolumnaKsiazkiPole2Bd", &FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd)
      .metodaKlasy("WartoscKsiegowa", &wartoscKsiegowaWpisu)
      .metodaKlasy("WartoscKsiegowaKgw", &wartoscKsiegowaKgwWpisu)
      .metodaKlasy("wartoscKsiegowaCalkowita", &wartoscKsiegowaCalkowitaWpisu)
      .metodaKlasy("dokumentSprzedazowy", &FunkcjeKsiegowe::dokumentSprzedazowy)
      .metodaKlasy("dokumentZakupowy", static_cast<bool (*)()>(&FunkcjeKsiegowe::dokumentZakupowy))
      .metodaKlasy("ulgaNaZleDlugi", static_cast<bool (*)()>(&FunkcjeKsiegowe::ulgaNaZleDlugi))
      .metodaKlasy("ulgaNaZleDlugiWRyczalcie", static_cast<bool (*)()>(&FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie))
      .metodaKlasy("moznaZastosowacKasowyPIT", &FunkcjeKsiegowe::moznaZastosowacKasowyPIT)
      .metodaKlasy("ov", &FunkcjeKsiegowe::ov)
      .metodaKlasy("ikona", &FunkcjeKsiegowe::ikona)
      .metodaKlasy("pelenNumerDowoduWewnetrznego", &FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego)
      // Without arguments: the current NKS record's number, of the accounting year.
      .metodaKlasy("pelenNumerNotyKsiegowej",
                   [](Klasa&, Argumenty a) {
                     if (!arg(a, 0).nil()) return Wartosc(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(calkowitaArgumentu(a, 0), calkowitaArgumentu(a, 1), calkowitaArgumentu(a, 2)));
                     return Wartosc(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0),
                                                                             FieldGet("NUMER").calkowitaLub(0)));
                   })
      .metodaKlasy("kluczNotyKsiegowej", &FunkcjeKsiegowe::kluczNotyKsiegowej)
      .metodaKlasy("dotyczyOkresuZamknietego", &FunkcjeKsiegowe::dotyczyOkresuZamknietego)
      .metodaKlasy("dotyczyOkresuZawieszonego", &FunkcjeKsiegowe::dotyczyOkresuZawieszonego)
      .metodaKlasy("usunDokumentKsiegowy", &FunkcjeKsiegowe::usunDokumentKsiegowy)
      .metodaKlasy("usunDokumentKsiegowyWgUID",
                   [](Klasa&, Argumenty a) -> Wartosc {
                     bool ok = FunkcjeKsiegowe::usunDokumentKsiegowyWgUID(AllTrim(tekstArgumentu(a, 0)), calkowitaArgumentu(a, 1), tekstArgumentu(a, 2));
                     if (ok) wykonajBlok(arg(a, 3));
                     return Wartosc(ok);
                   })
      // Nothing is remembered between the deletions of several documents.
      .metodaKlasy("wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych", odpowiada(Wartosc()))
      .metodaKlasy("zmianaWDokumentachKsiegowych", &FunkcjeKsiegowe::zmianaWDokumentachKsiegowych)
      .metodaKlasy("dataOstatniejModyfikacji", &FunkcjeKsiegowe::dataOstatniejModyfikacji)
      .metodaKlasy("NOTATKI", poleTekstowe("NOTATKI"))
      .metodaKlasy("OPIS_KDBR", poleTekstowe("OPIS_KDBR"))
      .metodaKlasy("UWAGI", poleTekstowe("UWAGI"))
      .metodaKlasy("Pole", &PoleBiezacegoRekordu::pole);
});

Rejestracja<KlasaEwidencje> gEw("Ewidencje", "", kModul, [](Definicja<KlasaEwidencje>& d) {
  d.metodaKlasy("BrakEwidencji", odpowiada(Wartosc(Ewidencje::Brak)))
      .metodaKlasy("WszystkieEwidencje", odpowiada(Wartosc(Ewidencje::Wszystkie)))
      .metodaKlasy("EwidencjeAktywne", &Ewidencje::EwidencjeAktywne)
      .metodaKlasy("domyslnaEwidencja", &Ewidencje::domyslnaEwidencja)
      .metodaKlasy("NumerEwidencji", &Ewidencje::NumerEwidencji)
      .metodaKlasy("pokazNumerEwidencji", &Ewidencje::pokazNumerEwidencji)
      .metodaKlasy("CzyEwidencja", &Ewidencje::CzyEwidencja)
      .metodaKlasy("CzyBrakEwidencji", &Ewidencje::CzyBrakEwidencji)
      .metodaKlasy("CzyWszystkieEwidencje", &Ewidencje::CzyWszystkieEwidencje)
      .metodaKlasy("CzyZgadzaSieEwidencja", &Ewidencje::CzyZgadzaSieEwidencja)
      .metodaKlasy("CzyPowinienPokazacNumer", &Ewidencje::CzyPowinienPokazacNumer)
      .metodaKlasy("pelenNumer", &Ewidencje::pelenNumer)
      // The setters answer the number set.
      .metodaKlasy("ustawNumerEwidencji", [](Klasa&, Argumenty a) { Ewidencje::ustawNumerEwidencji(calkowitaArgumentu(a, 0)); return Wartosc(calkowitaArgumentu(a, 0)); })
      .metodaKlasy("ustawPokazywana", [](Klasa&, Argumenty a) { Ewidencje::ustawPokazywana(calkowitaArgumentu(a, 0)); return Wartosc(calkowitaArgumentu(a, 0)); })
      // wybierz(number, -, block): the block gets the register chosen.
      .metodaKlasy("wybierz", [](Klasa&, Argumenty a) { return wybor(Ewidencje::wybierz(calkowitaArgumentu(a, 0)), arg(a, 2)); })
      .metodaKlasy("zmienPokazywana", &Ewidencje::zmienPokazywana);
});

Rejestracja<KlasaFunkcjeRozliczenia> gFR("FunkcjeRozliczenia", "", kModul, [](Definicja<KlasaFunkcjeRozliczenia>& d) {
  d.metodaKlasy("UsunZaplateDoDokumentu", &FunkcjeRozliczenia::UsunZaplateDoDokumentu)
      .metodaKlasy("WprowadzZaplateDoDokumentu", &FunkcjeRozliczenia::WprowadzZaplateDoDokumentu)
      .metodaKlasy("wartoscRozrachunku", &FunkcjeRozliczenia::wartoscRozrachunku)
      .metodaKlasy("wartoscRozrachunkuWWalucie", &FunkcjeRozliczenia::wartoscRozrachunkuWWalucie)
      .metodaKlasy("zaplaconoWWalucie", &FunkcjeRozliczenia::zaplaconoWWalucie)
      .metodaKlasy("doZaplaty", &FunkcjeRozliczenia::doZaplaty)
      .metodaKlasy("walutaDokumentu", &FunkcjeRozliczenia::walutaDokumentu);
});

Rejestracja<KlasaDaneRoczne> gDR("DaneRoczne", "", kModul, [](Definicja<KlasaDaneRoczne>& d) {
  d.metodaKlasy("DostepneLata", &DaneRoczne::DostepneLata)
      .metodaKlasy("istnieje", &DaneRoczne::istnieje)
      .metodaKlasy("utworz", &DaneRoczne::utworz, odpowiada(true))
      // WybierzRok({from, to}, block, -, title): an empty bound is open; the
      // block gets the year chosen.
      .metodaKlasy("WybierzRok", [](Klasa&, Argumenty a) -> Wartosc {
        int od = 0, doRoku = 0;
        if (arg(a, 0).jestTablica()) {
          const Tablica& zakres = arg(a, 0).tablica();
          od = arg(zakres, 0).calkowitaLub(0);
          doRoku = arg(zakres, 1).calkowitaLub(0);
        } else {
          od = calkowitaArgumentu(a, 0);
        }
        return wybor(DaneRoczne::WybierzRok(od, doRoku, tekstArgumentu(a, 3)), arg(a, 1));
      });
});

Rejestracja<KlasaRozliczenieKwartalne> gRK("RozliczenieKwartalne", "", kModul, [](Definicja<KlasaRozliczenieKwartalne>& d) {
  d.metodaKlasy("kwartal", &RozliczenieKwartalne::kwartal);
});

Rejestracja<KlasaPodatekDochodowy> gPD("PodatekDochodowy", "", kModul, [](Definicja<KlasaPodatekDochodowy>& d) {
  d.metodaKlasy("obliczKwoteZmniejszajacaPodatek", &PodatekDochodowy::obliczKwoteZmniejszajacaPodatek);
});
}  // namespace
