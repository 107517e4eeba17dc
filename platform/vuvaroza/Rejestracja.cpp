// The accounting basics by name, as text blocks and other libraries call them:
// StawkiVAT():wartosc(22, dData), Kursy():przelicz(...), PobierzStawki(@a).
#include "DniWolne.h"
#include "ImportKursow.h"
#include "Kursy.h"
#include "NIP.h"
#include "StawkiRyczaltu.h"
#include "StawkiVAT.h"
#include "TypyTransakcji.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"

namespace {

const char* kModul = "Vuvaroza";

struct KlasaStawkiVAT : Obiekt {};
struct KlasaKursy : Obiekt {};
struct KlasaNIP : Obiekt {};
struct KlasaPESEL : Obiekt {};
// The ECB rate source handed to Kursy():pobierz.
struct KursyEBC : Obiekt {};


ZrodloPol& rekord() {
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) throw BladWykonania("Brak otwartego zbioru: nie ma bieżącego rekordu z kwotami VAT.");
  return *z;
}

// FieldTotal…(true, bez NP, bez zwolnionych, "EUR"); "EUR" may stand anywhere.
StawkiVAT::OpcjeSumy opcjeSumy(Argumenty a) {
  StawkiVAT::OpcjeSumy o;
  if (arg(a, 0).logicznaLub(false)) {
    o.bezNiePodlega = arg(a, 1).logicznaLub(false);
    o.bezZwolnionych = arg(a, 2).logicznaLub(false);
  }
  for (const auto& w : a)
    if (w.jestTekst() && Upper(AllTrim(w.tekst())) == "EUR") o.wEuro = true;
  return o;
}

// Argument 5 is the transaction type (or a plain logical); argument 6 the state.
bool stawkiKraju(Argumenty a) {
  if (AllTrim(arg(a, 5).tekstLub("")).empty()) return false;
  if (arg(a, 4).jestLogiczna()) return arg(a, 4).logiczna();
  return arg(a, 4).jestLiczba() && TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(arg(a, 4).calkowitaLub(0));
}

Wartosc kwotaLubNil(const std::optional<Liczba>& l) { return l ? Wartosc(*l) : Wartosc(); }

Rejestracja<KlasaStawkiVAT> gStawkiVAT("StawkiVAT", "", kModul, [](Definicja<KlasaStawkiVAT>& d) {
  d.metodaKlasy("WszystkieStawki", &StawkiVAT::WszystkieStawki)
      // (code, date[, -, -, transaction type, state])
      .metodaKlasy("wartosc",
                   [](Klasa&, Argumenty a) {
                     if (stawkiKraju(a))
                       if (auto s = StawkiVAT::wartoscKraju(calkowitaArgumentu(a, 0), dataArgumentu(a, 1), arg(a, 5).tekstLub(""))) return Wartosc(*s);
                     return Wartosc(StawkiVAT::wartosc(calkowitaArgumentu(a, 0), dataArgumentu(a, 1)));
                   })
      .metodaKlasy("wartoscVAT", &StawkiVAT::wartoscVAT)
      .metodaKlasy("wartoscBrutto", &StawkiVAT::wartoscBrutto)
      .metodaKlasy("opis", &StawkiVAT::opis)
      .metodaKlasy("okresPrzejsciowy", &StawkiVAT::okresPrzejsciowy)
      .metodaKlasy("dlaKraju", &StawkiVAT::dlaKraju)
      // (rate, date, -, -, transaction taxed at the state's rates, state)
      .metodaKlasy("stawkaWBazieDanych",
                   [](Klasa&, Argumenty a) {
                     auto k = StawkiVAT::stawkaWBazieDanych(liczbaArgumentu(a, 0), dataArgumentu(a, 1), arg(a, 5).tekstLub(""),
                                                            stawkiKraju(a));
                     return k ? Wartosc(*k) : Wartosc();
                   })
      .metodaKlasy("naPodstawieNettoIBrutto", &StawkiVAT::naPodstawieNettoIBrutto)
      .metodaKlasy("FieldNettoNazwa", &StawkiVAT::FieldNettoNazwa)
      .metodaKlasy("FieldVatNazwa", &StawkiVAT::FieldVatNazwa)
      .metodaKlasy("FieldTotal", [](Klasa&, Argumenty a) { return Wartosc(StawkiVAT::FieldTotalNetto(rekord(), opcjeSumy(a))); })
      .metodaKlasy("FieldTotalNetto",
                   [](Klasa&, Argumenty a) { return Wartosc(StawkiVAT::FieldTotalNetto(rekord(), opcjeSumy(a))); })
      .metodaKlasy("FieldTotalVat",
                   [](Klasa&, Argumenty a) { return Wartosc(StawkiVAT::FieldTotalVat(rekord(), opcjeSumy(a))); })
      .metodaKlasy("FieldTotalBrutto",
                   [](Klasa&, Argumenty a) { return Wartosc(StawkiVAT::FieldTotalBrutto(rekord(), opcjeSumy(a))); })
      .metodaKlasy("FieldNettoSBD",
                   [](Klasa&, Argumenty a) {
                     if (a.size() >= 3) StawkiVAT::FieldNettoSBD(rekord(), calkowitaArgumentu(a, 0), liczbaArgumentu(a, 2));
                     return kwotaLubNil(StawkiVAT::FieldNettoSBD(rekord(), calkowitaArgumentu(a, 0)));
                   })
      .metodaKlasy("FieldVATSBD", [](Klasa&, Argumenty a) {
        if (a.size() >= 3) StawkiVAT::FieldVATSBD(rekord(), calkowitaArgumentu(a, 0), liczbaArgumentu(a, 2));
        return kwotaLubNil(StawkiVAT::FieldVATSBD(rekord(), calkowitaArgumentu(a, 0)));
      });
});

Rejestracja<KursyEBC> gKursyEBC("KursyEBC", "", kModul, [](Definicja<KursyEBC>& d) {
  d.konstruktor<>();
});

// The source named by a text ("EBC", "NBP") or a KursyEBC object; NBP when none.
std::string zrodlo(Argumenty a) {
  for (size_t i = 2; i < a.size(); ++i) {
    if (a[i].jestObiekt() && a[i].obiekt() && RownyBezWielkosci(a[i].obiekt()->nazwaKlasy(), "KursyEBC")) return ZrodloEBC;
    if (a[i].jestTekst() && !AllTrim(a[i].tekst()).empty()) return Upper(AllTrim(a[i].tekst()));
  }
  return ZrodloNBP;
}

// {rate, table number, table date}; {0, "", empty date} when there is no rate.
Wartosc kursJakoTablica(const std::optional<KursWaluty>& k) {
  if (!k) return Wartosc::tablica({Wartosc(Liczba(0)), Wartosc(""), Wartosc(Data())});
  return Wartosc::tablica({Wartosc(k->kurs), Wartosc(k->numer), Wartosc(k->data)});
}

Rejestracja<KlasaKursy> gKursy("Kursy", "", kModul, [](Definicja<KlasaKursy>& d) {
  d.metodaKlasy("przelicz", &Kursy::przelicz)
      .metodaKlasy("przeliczOdwrotnie", &Kursy::przeliczOdwrotnie)
      .metodaKlasy("pobierz",
                   [](Klasa&, Argumenty a) {
                     return kursJakoTablica(Kursy::pobierz(arg(a, 0).tekstLub(""), dataArgumentu(a, 1), zrodlo(a)));
                   })
      .metodaKlasy("pobierzZDniaPoprzedzajacego", [](Klasa&, Argumenty a) {
        return kursJakoTablica(Kursy::zDniaPoprzedzajacego(arg(a, 0).tekstLub(""), dataArgumentu(a, 1), zrodlo(a)));
      });
});

Rejestracja<KlasaNIP> gNIP("NIP", "", kModul, [](Definicja<KlasaNIP>& d) {
  d.metodaKlasy("normalizuj", &NIP::normalizuj)
      .metodaKlasy("tenSam", &NIP::tenSam)
      .metodaKlasy("poprawny", &NIP::poprawny)
      .metodaKlasy("sprawdz", &NIP::sprawdz)
      .metodaKlasy("parsuj", [](Klasa&, Argumenty a) {
        auto c = NIP::parsuj(arg(a, 0).tekstLub(""));
        return Wartosc::tablica({Wartosc(c.prefiks), Wartosc(c.numer)});
      })
      .metodaKlasy("czyZnanyNIP", &NIP::czyZnanyNIP);
});

Rejestracja<KlasaPESEL> gPESEL("PESEL", "", kModul, [](Definicja<KlasaPESEL>& d) {
  d.metodaKlasy("poprawny", &PESEL::poprawny).metodaKlasy("sprawdz", &PESEL::sprawdz);
});

// PobierzStawki(@aStawki): fills the caller's array and answers the count.
RejestracjaFunkcji gPobierzStawki("PobierzStawki", kModul, [](Argumenty a) {
  auto lista = StawkiRyczaltu::PobierzStawki();
  if (arg(a, 0).jestTablica()) {
    Tablica& t = arg(a, 0).tablica();
    t.clear();
    for (const auto& s : lista) t.emplace_back(s);
  }
  return Wartosc(static_cast<int>(lista.size()));
});

RejestracjaFunkcji gStruktura("POBIERZSTRUKTURERYCZALTU", kModul, [](Argumenty) {
  Tablica t;
  for (const auto& [n, v] : StawkiRyczaltu::POBIERZSTRUKTURERYCZALTU()) t.push_back(Wartosc::tablica({Wartosc(n), Wartosc(v)}));
  return Wartosc(std::move(t));
});

RejestracjaFunkcji gBazaDoCombo("STAWKARYCZALTUBAZADOCOMBO", kModul, [](Argumenty a) {
  return Wartosc(StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(calkowitaArgumentu(a, 0)));
});

RejestracjaFunkcji gComboDoBazy("STAWKARYCZALTUCOMBODOBAZA", kModul, [](Argumenty a) {
  return Wartosc(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(calkowitaArgumentu(a, 0)));
});

RejestracjaFunkcji gFormatuj("STAWKARYCZALTUFORMATUJ", kModul, [](Argumenty a) {
  std::vector<Liczba> lista;
  if (arg(a, 1).jestTablica())
    for (const auto& w : arg(a, 1).tablica()) lista.push_back(w.liczbaLub(Liczba(0)));
  else
    lista = StawkiRyczaltu::PobierzStawki();
  return Wartosc(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(calkowitaArgumentu(a, 0), lista));
});

}  // namespace
