// The accounting functions, registers and the other services by name, as
// text blocks and other libraries call them: FunkcjeKsiegowe():newUID().
#include "Ewidencje.h"
#include "FunkcjeKsiegowe.h"
#include "platform/Host.h"
#include "FunkcjeRozliczenia.h"
#include "SprawdzDuplikat.h"
#include "UslugiKsiegowe.h"
#include "platform/Funkcje.h"

namespace {

const char* kModul = "Vuvaroza";

struct KlasaFunkcjeKsiegowe : Obiekt {};
struct KlasaEwidencje : Obiekt {};
struct KlasaFunkcjeRozliczenia : Obiekt {};
struct KlasaDaneRoczne : Obiekt {};
struct KlasaRozliczenieKwartalne : Obiekt {};
struct KlasaPodatekDochodowy : Obiekt {};

int n(Argumenty a, size_t i) { return arg(a, i).calkowitaLub(0); }
std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
Wartosc pusta(const Data& d) { return Wartosc(d); }

Wartosc liczby(const std::vector<int>& v) {
  Tablica w;
  for (int x : v) w.emplace_back(x);
  return Wartosc(std::move(w));
}

// A text field of the current record; a value given first is written into it.
Wartosc poleTekstowe(const char* pole, Argumenty a) {
  if (!PoleIstnieje(pole)) return Wartosc("");
  if (!arg(a, 0).nil()) {
    if (!RECLOCK()) throw BladWykonania("Nie można zapisać dokumentu – rekord jest używany na innym stanowisku.");
    FieldPut(pole, arg(a, 0));
    RECUNLOCK();
  }
  return Wartosc(RTrim(FieldGet(pole).tekstLub("")));
}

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

#define FK(nazwa, wyr) metodaKlasy(nazwa, [](Klasa&, Argumenty a) -> Wartosc { (void)a; return wyr; })

RejestracjaKlasy<KlasaFunkcjeKsiegowe> gFK("FunkcjeKsiegowe", "", kModul, [](DefinicjaKlasy<KlasaFunkcjeKsiegowe>& d) {
  d.FK("newUID", Wartosc(FunkcjeKsiegowe::newUID()))
      .FK("metodaKasowa", Wartosc(FunkcjeKsiegowe::metodaKasowa()))
      .FK("uzupelnijUIDJesliBrakuje", Wartosc(FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje()))
      .FK("istniejeUID", Wartosc(FunkcjeKsiegowe::istniejeUID(t(a, 0))))
      .FK("istniejeWefo", Wartosc(FunkcjeKsiegowe::istniejeWefo(t(a, 0))))
      // Brings an entry stored by an older version up to date: its identifier.
      .FK("migracjaWpisu", (FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje(), Wartosc(true)))
      .FK("copyRecord", Wartosc(FunkcjeKsiegowe::copyRecord(t(a, 0), t(a, 1))))
      .FK("moveRecord", Wartosc(FunkcjeKsiegowe::moveRecord(t(a, 0), t(a, 1))))
      .metodaKlasy("dataKsiegowania",
                   [](Klasa&, Argumenty a) -> Wartosc {
                     int rok = 0;
                     if (arg(a, 0).jestObiekt())
                       if (auto e = std::dynamic_pointer_cast<EnumeratorRekordow>(arg(a, 0).obiekt())) rok = e->Rok;
                     return Wartosc(FunkcjeKsiegowe::dataKsiegowania(rok));
                   })
      .metodaKlasy("dataUzyskaniaPrzychodu",
                   [](Klasa&, Argumenty a) -> Wartosc {
                     int rok = 0;
                     if (arg(a, 0).jestObiekt())
                       if (auto e = std::dynamic_pointer_cast<EnumeratorRekordow>(arg(a, 0).obiekt())) rok = e->Rok;
                     return Wartosc(FunkcjeKsiegowe::dataUzyskaniaPrzychodu(rok));
                   })
      .FK("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego", Wartosc(FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego()))
      .FK("DataSprzedazyDlaEwidencjiSprzedazyVAT", pusta(FunkcjeKsiegowe::DataSprzedazyDlaEwidencjiSprzedazyVAT(arg(a, 0).logicznaLub(false))))
      .FK("DataOtrzymaniaDlaEwidencjiSprzedazyVAT", pusta(FunkcjeKsiegowe::DataOtrzymaniaDlaEwidencjiSprzedazyVAT()))
      .FK("wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod",
          Wartosc(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod()))
      .FK("wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod",
          Wartosc(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod()))
      .FK("wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe",
          Wartosc(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPodstawe()))
      .FK("wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe",
          Wartosc(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPodstawe()))
      .FK("korektaVIUDO", Wartosc(FunkcjeKsiegowe::korektaVIUDO()))
      .FK("korektaVIUDOrok", Wartosc(FunkcjeKsiegowe::korektaVIUDOrok()))
      .FK("korektaVIUDOkwartal", Wartosc(FunkcjeKsiegowe::korektaVIUDOkwartal()))
      .FK("korektaVIIDO", Wartosc(FunkcjeKsiegowe::korektaVIIDO()))
      .FK("korektaVIIDOrok", Wartosc(FunkcjeKsiegowe::korektaVIIDOrok()))
      .FK("korektaVIIDOmiesiac", Wartosc(FunkcjeKsiegowe::korektaVIIDOmiesiac()))
      .FK("RokKsiegowania", Wartosc(FunkcjeKsiegowe::RokKsiegowania()))
      .FK("MiesiacKsiegowania", Wartosc(FunkcjeKsiegowe::MiesiacKsiegowania()))
      .FK("dataZdarzeniaGospodarczego", pusta(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()))
      .FK("dataSprzedazy", pusta(FunkcjeKsiegowe::dataSprzedazy()))
      .FK("dataObowiazkuPodatkowego", pusta(FunkcjeKsiegowe::dataObowiazkuPodatkowego()))
      .FK("dataOtrzymania", pusta(FunkcjeKsiegowe::dataOtrzymania()))
      .FK("dataZaliczeniaDoVat", pusta(FunkcjeKsiegowe::dataZaliczeniaDoVat(t(a, 0))))
      .FK("dataPowrotuNaPKPiR", pusta(FunkcjeKsiegowe::dataPowrotuNaPKPiR()))
      .FK("kolumnaKsiazki", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(n(a, 0))))
      .FK("kolumnaKsiazkiDoBd", Wartosc(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(n(a, 0), n(a, 2))))
      .FK("kolumnaKsiazkiPole2Bd", Wartosc(FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(n(a, 0))))
      .FK("WartoscKsiegowa", Wartosc(FunkcjeKsiegowe::WartoscKsiegowa(n(a, 0))))
      .FK("WartoscKsiegowaKgw", Wartosc(FunkcjeKsiegowe::WartoscKsiegowaKgw(n(a, 0), t(a, 1))))
      .FK("wartoscKsiegowaCalkowita", Wartosc(FunkcjeKsiegowe::wartoscKsiegowaCalkowita(n(a, 0))))
      .FK("dokumentSprzedazowy", Wartosc(FunkcjeKsiegowe::dokumentSprzedazowy()))
      .FK("dokumentZakupowy", Wartosc(FunkcjeKsiegowe::dokumentZakupowy()))
      .FK("ulgaNaZleDlugi", Wartosc(FunkcjeKsiegowe::ulgaNaZleDlugi()))
      .FK("ulgaNaZleDlugiWRyczalcie", Wartosc(FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()))
      .FK("moznaZastosowacKasowyPIT", Wartosc(FunkcjeKsiegowe::moznaZastosowacKasowyPIT()))
      .FK("ov", Wartosc(FunkcjeKsiegowe::ov()))
      .FK("ikona", Wartosc(FunkcjeKsiegowe::ikona()))
      .FK("pelenNumerDowoduWewnetrznego",
          Wartosc(FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(n(a, 0), n(a, 1), n(a, 2), arg(a, 3).logicznaLub(false))))
      // Without arguments: the current NKS record's number, of the accounting year.
      .FK("pelenNumerNotyKsiegowej",
          arg(a, 0).nil() ? Wartosc(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(RokKsiegowy(), FieldGet("MIESIAC").calkowitaLub(0),
                                                                              FieldGet("NUMER").calkowitaLub(0)))
                          : Wartosc(FunkcjeKsiegowe::pelenNumerNotyKsiegowej(n(a, 0), n(a, 1), n(a, 2))))
      .FK("kluczNotyKsiegowej", Wartosc(FunkcjeKsiegowe::kluczNotyKsiegowej(n(a, 0), n(a, 1))))
      .FK("dotyczyOkresuZamknietego", Wartosc(FunkcjeKsiegowe::dotyczyOkresuZamknietego()))
      .FK("dotyczyOkresuZawieszonego", Wartosc(FunkcjeKsiegowe::dotyczyOkresuZawieszonego()))
      .FK("usunDokumentKsiegowy", Wartosc(FunkcjeKsiegowe::usunDokumentKsiegowy(t(a, 0))))
      .metodaKlasy("usunDokumentKsiegowyWgUID",
                   [](Klasa&, Argumenty a) -> Wartosc {
                     bool ok = FunkcjeKsiegowe::usunDokumentKsiegowyWgUID(AllTrim(t(a, 0)), n(a, 1), t(a, 2));
                     if (ok) wykonajBlok(arg(a, 3));
                     return Wartosc(ok);
                   })
      // Nothing is remembered between the deletions of several documents.
      .FK("wyczyscPytaniaUsuwaniaWieluDokumentowKsiegowych", Wartosc())
      .FK("zmianaWDokumentachKsiegowych", (FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(t(a, 0)), Wartosc()))
      .FK("dataOstatniejModyfikacji", Wartosc(FunkcjeKsiegowe::dataOstatniejModyfikacji()))
      .FK("NOTATKI", poleTekstowe("NOTATKI", a))
      .FK("OPIS_KDBR", poleTekstowe("OPIS_KDBR", a))
      .FK("UWAGI", poleTekstowe("UWAGI", a))
      .FK("Pole", PoleIstnieje(t(a, 0)) ? FieldGet(t(a, 0)) : Wartosc());
});

RejestracjaKlasy<KlasaEwidencje> gEw("Ewidencje", "", kModul, [](DefinicjaKlasy<KlasaEwidencje>& d) {
  d.FK("BrakEwidencji", Wartosc(Ewidencje::Brak))
      .FK("WszystkieEwidencje", Wartosc(Ewidencje::Wszystkie))
      .FK("EwidencjeAktywne", Wartosc(Ewidencje::EwidencjeAktywne()))
      .FK("domyslnaEwidencja", Wartosc(Ewidencje::domyslnaEwidencja()))
      .FK("NumerEwidencji", Wartosc(Ewidencje::NumerEwidencji()))
      .FK("pokazNumerEwidencji", Wartosc(Ewidencje::pokazNumerEwidencji()))
      .FK("CzyEwidencja", Wartosc(Ewidencje::CzyEwidencja(n(a, 0))))
      .FK("CzyBrakEwidencji", Wartosc(Ewidencje::CzyBrakEwidencji(n(a, 0))))
      .FK("CzyWszystkieEwidencje", Wartosc(Ewidencje::CzyWszystkieEwidencje(n(a, 0))))
      .FK("CzyZgadzaSieEwidencja", Wartosc(Ewidencje::CzyZgadzaSieEwidencja(n(a, 0), n(a, 1))))
      .FK("CzyPowinienPokazacNumer", Wartosc(Ewidencje::CzyPowinienPokazacNumer(n(a, 0))))
      .FK("pelenNumer", Wartosc(Ewidencje::pelenNumer(n(a, 0))))
      .FK("ustawNumerEwidencji", (Ewidencje::ustawNumerEwidencji(n(a, 0)), Wartosc(n(a, 0))))
      .FK("ustawPokazywana", (Ewidencje::ustawPokazywana(n(a, 0)), Wartosc(n(a, 0))))
      // wybierz(number, -, block): the block gets the register chosen.
      .FK("wybierz", wybor(Ewidencje::wybierz(n(a, 0)), arg(a, 2)))
      .FK("zmienPokazywana", wybor(Ewidencje::zmienPokazywana(), Wartosc()));
});

RejestracjaKlasy<KlasaFunkcjeRozliczenia> gFR("FunkcjeRozliczenia", "", kModul, [](DefinicjaKlasy<KlasaFunkcjeRozliczenia>& d) {
  d.FK("UsunZaplateDoDokumentu", Wartosc(static_cast<long long>(FunkcjeRozliczenia::UsunZaplateDoDokumentu(n(a, 0)))))
      .FK("WprowadzZaplateDoDokumentu", Wartosc(FunkcjeRozliczenia::WprowadzZaplateDoDokumentu(n(a, 0))))
      .FK("wartoscRozrachunku", Wartosc(FunkcjeRozliczenia::wartoscRozrachunku(arg(a, 0).logicznaLub(false))))
      .FK("wartoscRozrachunkuWWalucie", Wartosc(FunkcjeRozliczenia::wartoscRozrachunkuWWalucie()))
      .FK("zaplaconoWWalucie", Wartosc(FunkcjeRozliczenia::zaplaconoWWalucie(n(a, 0))))
      .FK("doZaplaty", Wartosc(FunkcjeRozliczenia::doZaplaty(n(a, 0))))
      .FK("walutaDokumentu", Wartosc(FunkcjeRozliczenia::walutaDokumentu(n(a, 0), t(a, 1), t(a, 2), arg(a, 3).dataLub())));
});

RejestracjaKlasy<KlasaDaneRoczne> gDR("DaneRoczne", "", kModul, [](DefinicjaKlasy<KlasaDaneRoczne>& d) {
  d.FK("DostepneLata", liczby(DaneRoczne::DostepneLata()))
      .FK("istnieje", Wartosc(DaneRoczne::istnieje(n(a, 0))))
      .FK("utworz", (DaneRoczne::utworz(n(a, 0)), Wartosc(true)))
      // WybierzRok({from, to}, block, -, title): an empty bound is open; the
      // block gets the year chosen.
      .metodaKlasy("WybierzRok", [](Klasa&, Argumenty a) -> Wartosc {
        int od = 0, doRoku = 0;
        if (arg(a, 0).jestTablica()) {
          const Tablica& zakres = arg(a, 0).tablica();
          od = arg(zakres, 0).calkowitaLub(0);
          doRoku = arg(zakres, 1).calkowitaLub(0);
        } else {
          od = n(a, 0);
        }
        return wybor(DaneRoczne::WybierzRok(od, doRoku, t(a, 3)), arg(a, 1));
      });
});

RejestracjaKlasy<KlasaRozliczenieKwartalne> gRK("RozliczenieKwartalne", "", kModul, [](DefinicjaKlasy<KlasaRozliczenieKwartalne>& d) {
  d.FK("kwartal", Wartosc(RozliczenieKwartalne::kwartal(n(a, 0))));
});

RejestracjaKlasy<SprawdzDuplikat> gSD("SprawdzDuplikat", "", kModul, [](DefinicjaKlasy<SprawdzDuplikat>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<SprawdzDuplikat>(); })
      .metoda("uzpelnijZDB",
              [](SprawdzDuplikat& s, Argumenty a) {
                s.uzpelnijZDB(n(a, 0), t(a, 1), n(a, 2));
                return Wartosc(s.self());
              })
      .metoda("sprawdz",
              [](SprawdzDuplikat& s, Argumenty) {
                s.sprawdz();
                return Wartosc(s.self());
              })
      .pole("nRok", [](SprawdzDuplikat& s) { return Wartosc(s.nRok); }, [](SprawdzDuplikat& s, const Wartosc& w) { s.nRok = w.calkowitaLub(0); })
      .pole("cTabela", [](SprawdzDuplikat& s) { return Wartosc(s.cTabela); }, [](SprawdzDuplikat& s, const Wartosc& w) { s.cTabela = w.tekstLub(""); })
      .pole("nRekord", [](SprawdzDuplikat& s) { return Wartosc(static_cast<long long>(s.nRekord)); },
            [](SprawdzDuplikat& s, const Wartosc& w) { s.nRekord = w.calkowitaLub(0); })
      .pole("cNumerDokumentu", [](SprawdzDuplikat& s) { return Wartosc(s.cNumerDokumentu); },
            [](SprawdzDuplikat& s, const Wartosc& w) { s.cNumerDokumentu = w.tekstLub(""); })
      .pole("dDataDokumentu", [](SprawdzDuplikat& s) { return Wartosc(s.dDataDokumentu); },
            [](SprawdzDuplikat& s, const Wartosc& w) { s.dDataDokumentu = w.dataLub(); })
      .pole("cKontrahent", [](SprawdzDuplikat& s) { return Wartosc(s.cKontrahent); },
            [](SprawdzDuplikat& s, const Wartosc& w) { s.cKontrahent = w.tekstLub(""); })
      .pole("cKontrahentNazwaPelna", [](SprawdzDuplikat& s) { return Wartosc(s.cKontrahentNazwaPelna); },
            [](SprawdzDuplikat& s, const Wartosc& w) { s.cKontrahentNazwaPelna = w.tekstLub(""); })
      .pole("cNIP", [](SprawdzDuplikat& s) { return Wartosc(s.cNIP); }, [](SprawdzDuplikat& s, const Wartosc& w) { s.cNIP = w.tekstLub(""); })
      .pole("cNIPKod", [](SprawdzDuplikat& s) { return Wartosc(s.cNIPKod); }, [](SprawdzDuplikat& s, const Wartosc& w) { s.cNIPKod = w.tekstLub(""); })
      .pole("nRazem", [](SprawdzDuplikat& s) { return Wartosc(s.nRazem); }, [](SprawdzDuplikat& s, const Wartosc& w) { s.nRazem = w.liczbaLub(0); })
      .pole("aPowtorzony", [](SprawdzDuplikat& s) {
        Tablica w;
        for (auto& t : s.aPowtorzony) w.emplace_back(t);
        return Wartosc(std::move(w));
      })
      .pole("aDuplikaty", [](SprawdzDuplikat& s) {
        Tablica w;
        for (auto& p : s.aDuplikaty)
          w.emplace_back(Wartosc::tablica({Wartosc(p.rok), Wartosc(p.tabela), Wartosc(static_cast<long long>(p.rekord)), Wartosc(p.uid)}));
        return Wartosc(std::move(w));
      });
});

RejestracjaKlasy<KlasaPodatekDochodowy> gPD("PodatekDochodowy", "", kModul, [](DefinicjaKlasy<KlasaPodatekDochodowy>& d) {
  d.FK("obliczKwoteZmniejszajacaPodatek", Wartosc(PodatekDochodowy::obliczKwoteZmniejszajacaPodatek(
                                                n(a, 0), arg(a, 1).liczbaLub(Liczba(0)), arg(a, 2).liczbaLub(Liczba(0)))));
});

#undef FK
}  // namespace
