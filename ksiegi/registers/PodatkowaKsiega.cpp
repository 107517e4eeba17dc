#include "PodatkowaKsiega.h"

#include "EwidencjaVat.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Adaptery.h"

namespace {
namespace K = KolumnaKsiazki;

using PoleBiezacegoRekordu::pole;

// Invoices issued to receipts stay out of the book from 1 October 2020
// (ustawa o VAT, art. 106b ust. 5) unless the company keeps them in.
const Data kFakturyDoParagonow(2020, 10, 1);

// What the walk reads of every entry, by position.
enum : size_t { KSIEGA, NR_EWID, DATA, OZN_VAT, ROZL_TYP, PKPIR, KUP, VAT_NIEODL, UID, ZLY_DLUG, DATA_ZDAR };
PolaRekordu polaWpisu() {
  return {"KSIEGA", "NR_EWID", "DATA", "OZN_VAT", "ROZL_TYP", "PKPIR", "KUP", "VAT_NIEODL", "UID", "ZLY_DLUG", "DATA_ZDAR"};
}

// The walk's entry read once into its typed row.
WpisKsiegi wpisKsiegi(PolaRekordu& p) {
  WpisKsiegi w;
  w.ksiega = p.calk(KSIEGA);
  w.nrEwid = p.calk(NR_EWID);
  w.data = p.data(DATA);
  w.oznVat = p.tekst(OZN_VAT);
  w.rozliczany = !p.liczba(ROZL_TYP).zero();
  w.pkpir = p.calk(PKPIR);
  w.nieodliczonyPoza = p.logiczna(KUP);
  w.vatNieodliczony = p.liczba(VAT_NIEODL);
  w.uid = p.tekst(UID);
  w.ulgaNaZleDlugi = w.ksiega != 0 && p.logiczna(ZLY_DLUG) && FunkcjeKsiegowe::ulgaNaZleDlugi();
  w.dataZdarzenia = p.data(DATA_ZDAR);
  return w;
}

// A year the cash method of income tax applies in, as the company chose it.
bool kasowyPITRoku(int rok) {
  // The cash method of income tax exists from 2025 (ustawa o PIT, art. 14aa).
  return rok >= 2025 && UstawieniaFirmyRoku::kasowyPITWRoku(rok);
}
}  // namespace

bool KsiegaZWpisow(const UstawieniaFirmyRoku& u) { return u.ksiega || u.powrotNaKsiege || u.koloGospodynWiejskich; }

bool PominietyWKsiedze(const WpisKsiegi& w, int ewidencja, bool fp) {
  if (w.ksiega == 0 || w.ulgaNaZleDlugi) return true;
  if (!Ewidencje::CzyZgadzaSieEwidencja(ewidencja, w.nrEwid)) return true;
  return !fp && !w.data.pusta() && w.data >= kFakturyDoParagonow && w.oznVat == "FP";
}

Data TerminPrzychoduNiezaplaconego(const Data& dataDokumentu) { return dataDokumentu + 730; }

WierszWpisuKsiegi WierszWpisu(const WpisKsiegi& w, int rok, const Data& dataKs, bool kasowy, const ZakresKsiegi& z) {
  if (kasowy) {
    // Paid revenue and costs come from the payments' rows.
    if (!K::przychod(w.ksiega)) return WierszWpisuKsiegi::Brak;
    const Data termin = TerminPrzychoduNiezaplaconego(w.data);
    return termin < z.od || termin > z.doDnia ? WierszWpisuKsiegi::Brak : WierszWpisuKsiegi::PrzychodNiezaplacony;
  }
  if (rok < z.od.rok() || rok > z.doDnia.rok()) return WierszWpisuKsiegi::Brak;
  if (!z.dataPowrotu.pusta() && dataKs < z.dataPowrotu) return WierszWpisuKsiegi::Brak;
  if (dataKs < z.od || dataKs > z.doDnia) return WierszWpisuKsiegi::Brak;
  return WierszWpisuKsiegi::Wpis;
}

std::optional<Data> DataZdarzeniaWiersza(const WpisKsiegi& w) {
  if (w.dataZdarzenia.pusta()) return w.data;
  return std::nullopt;
}

NieodliczonyVatWiersza NieodliczonyVatWpisu(const WpisKsiegi& w, bool odliczanyWCalosci) {
  const bool oblicz = !w.nieodliczonyPoza && !odliczanyWCalosci;
  // With no deduction to compute, the row's VAT_NIEODL is the entry's own:
  // an empty one leaves nothing to complete.
  return {oblicz, oblicz || !w.vatNieodliczony.zero()};
}

PorzadekKsiegi PorzadekWierszyKsiegi(const UstawieniaFirmyRoku& u) {
  if (u.ksiegaWedlugDatyDokumentu) return PorzadekKsiegi::WedlugDatyDokumentu;
  return u.ksiegaDzienJakWpisano ? PorzadekKsiegi::JakWpisano : PorzadekKsiegi::WedlugZdarzen;
}

bool PodatkowaKsiegaPrzychodowIRozchodow::lKontekst = false;
std::array<long, 12> PodatkowaKsiegaPrzychodowIRozchodow::aNumerPoczatkowyKontekstu{};

PodatkowaKsiegaPrzychodowIRozchodow::PodatkowaKsiegaPrzychodowIRozchodow(int obszar) : EwidencjaKsiegowa(obszar) {
  aKolumny = {K::Sprzedaz, K::PozostalePrzychody, K::Zakup, K::KosztyUboczne, K::Reprezentacja, K::Wynagrodzenia, K::PozostaleWydatki,
              K::RazemWydatki};
  aStawki = StawkiVAT::WszystkieStawki();
  aStawki.push_back(StawkiVAT::BezOdliczenSplit);
  kopiujPola(polaKsiegi());
}

const std::vector<std::string>& PodatkowaKsiegaPrzychodowIRozchodow::polaKsiegi() { return polaDokumentu(); }

void PodatkowaKsiegaPrzychodowIRozchodow::rozpocznijKontekst() {
  aNumerPoczatkowyKontekstu.fill(0);
  lKontekst = true;
}
void PodatkowaKsiegaPrzychodowIRozchodow::zakonczKontekst() {
  aNumerPoczatkowyKontekstu.fill(0);
  lKontekst = false;
}

int PodatkowaKsiegaPrzychodowIRozchodow::metoda(const Data& d) {
  // The cash method of income tax exists from 2025 (ustawa o PIT, art. 14aa).
  if (d.pusta() || d.rok() < 2025) return 0;
  const int rok = d.rok();
  for (const auto& [r, kasowy] : aKasowyPIT)
    if (r == rok) return kasowy ? 1 : 0;
  const bool kasowy = kasowyPITRoku(rok);
  aKasowyPIT.emplace_back(rok, kasowy);
  return kasowy ? 1 : 0;
}

bool PodatkowaKsiegaPrzychodowIRozchodow::metodaJestUzywana(int m) {
  auto lata = DaneRoczne::DostepneLata();
  for (auto it = lata.rbegin(); it != lata.rend(); ++it)
    if (metoda(Data(*it, 1, 1)) == m) return true;
  return false;
}

long NumerPoczatkowyJakWKsiedze(int rok, int miesiac, const ParametryKsiegi& wzor, int (*otworz)(const ParametryKsiegi&),
                                std::array<long, 12>* kontekst, LiczbaWierszyMiesiecy policz) {
  const int obszar = WybranyObszar();
  const size_t i = static_cast<size_t>(std::clamp(miesiac, 1, 12) - 1);
  if (kontekst && (*kontekst)[i] != 0) return (*kontekst)[i];
  const auto u = UstawieniaFirmyRoku::numeracja();
  const bool odJedynki = u.typNumeracji == 0, wlasne = u.typNumeracji == 2;
  auto wlasnyNumer = [&](size_t m) { return static_cast<long>(u.numeracjaMiesiaca[m - 1]); };
  long numer = 1;
  long policzone = -1;
  if (policz && miesiac > 1 && !odJedynki && !(wlasne && wlasnyNumer(i + 1) != 0)) {
    // Continuous numbering counted: from January, or from the last month
    // before with the user's own number.
    int od = 1;
    long start = 1;
    for (int m = miesiac - 1; wlasne && m >= 1; --m)
      if (const long w = wlasnyNumer(static_cast<size_t>(m)); w != 0) {
        od = m, start = w;
        break;
      }
    if (const long n = policz(rok, od, miesiac - 1, wzor); n >= 0) policzone = start + n;
  }
  if (policzone >= 0) {
    numer = policzone;
  } else if (odJedynki) {
    numer = 1;
  } else if (wlasne && wlasnyNumer(i + 1) != 0) {
    numer = wlasnyNumer(i + 1);
  } else if (miesiac > 1) {
    // Continuous numbering: the month before, as the register itself counts it.
    ParametryKsiegi p = wzor;
    p.od = Data::pierwszyDzienMiesiaca(rok, miesiac - 1);
    p.doDnia = Data::ostatniDzienMiesiaca(rok, miesiac - 1);
    p.cicho = true;
    p.numerPoczatkowy = NumerPoczatkowyJakWKsiedze(rok, miesiac - 1, wzor, otworz, kontekst);
    const int poprzedni = otworz(p);
    numer = *p.numerPoczatkowy + RecCount();
    ZamknijZbior(poprzedni);
    if (obszar) WybierzObszar(obszar);
  }
  if (kontekst) (*kontekst)[i] = numer;
  return numer;
}

long PodatkowaKsiegaPrzychodowIRozchodow::numerPoczatkowy(int rok, int miesiac) {
  ParametryKsiegi wzor;
  wzor.ewidencja = numerEwidencji;
  wzor.zNiezaksiegowanymi = uwzgledniajNiezaksiegowaneDokumenty;
  return NumerPoczatkowyJakWKsiedze(rok, miesiac, wzor, &PodatkowaKsiegaPrzychodowIRozchodow::otworz,
                                    lKontekst ? &aNumerPoczatkowyKontekstu : nullptr, &PodatkowaKsiegaPrzychodowIRozchodow::wierszyMiesiecy);
}

long PodatkowaKsiegaPrzychodowIRozchodow::wierszyMiesiecy(int rok, int od, int doMiesiaca, const ParametryKsiegi& wzor) {
  if (!wzor.katalogDanych.empty()) return -1;
  const auto u = UstawieniaFirmyRoku::wczytaj();
  if (u.ksiegaWedlugDatyDokumentu || u.powrotNaKsiege) return -1;
  if (!u.ksiega && !u.koloGospodynWiejskich) return 0;
  for (int r : DaneRoczne::DostepneLata())
    if (kasowyPITRoku(r)) return -1;
  const bool zWpisami = wzor.zNiezaksiegowanymi.value_or(u.zNiezaksiegowanymi);
  const int ewidencja = wzor.ewidencja.value_or(Ewidencje::Wszystkie);
  const bool fp = u.fakturyDoParagonowWKsiedze;
  const Data dOd = Data::pierwszyDzienMiesiaca(rok, od), dDo = Data::ostatniDzienMiesiaca(rok, doMiesiaca);
  // An entry of the year in a book column, booked in one of its months in
  // that year, neither a bad-debt relief nor possibly an invoice to a
  // receipt, makes its row: such entries are counted. The other entries of
  // those months, and those without a booking month (booked by their date),
  // are looked at one by one, as the walk does; each look is a range of the
  // posting months' key.
  const std::string zwykle = std::string(" AND MIES_KS>={3} AND MIES_KS<={4} AND ZLY_DLUG={5} AND (ROK_KS=0 OR ROK_KS={1})") +
                             (ewidencja != Ewidencje::Wszystkie ? " AND NR_EWID={6}" : "") + (fp ? "" : " AND OZN_VAT NOT LIKE '%FP%'");
  const std::string inne[] = {
      std::string(" AND MIES_KS>={3} AND MIES_KS<={4} AND (ZLY_DLUG={2} OR (ROK_KS<>0 AND ROK_KS<>{1})") +
          (fp ? "" : " OR OZN_VAT LIKE '%FP%'") + ")",
      " AND MIES_KS<1", " AND MIES_KS>12"};
  const std::vector<Wartosc> par = {Wartosc(rok), Wartosc(true), Wartosc(od), Wartosc(doMiesiaca), Wartosc(false), Wartosc(ewidencja)};
  long n = 0;
  KontekstZbioru k;
  for (const char* tabela : {"DZIENNIK", "WPISY"}) {
    if (tabela == std::string("WPISY") && !zWpisami) break;
    const std::string wpisy = std::string("FROM ") + tabela + " WHERE ROK={1} AND KSIEGA<>0";
    if (XQL("SELECT COUNT(*) " + wpisy + zwykle, par)) n += FieldGet("LICZBA").calkowitaLub(0);
    XQLCLOSE();
    PolaRekordu wpis = polaWpisu();
    for (const std::string& warunek : inne) {
      for (bool b = XQL(wpisy + warunek, par); b; b = XQLNEXT()) {
        if (PominietyWKsiedze(wpisKsiegi(wpis), ewidencja, fp)) continue;
        const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(rok);
        if (dataKs >= dOd && dataKs <= dDo) ++n;
      }
      XQLCLOSE();
    }
  }
  return n;
}

void PodatkowaKsiegaPrzychodowIRozchodow::przygotuj() {
  ustawienia();
  const bool kasowy = metodaJestUzywana(1);
  if (!lNumerPoczatkowyDany) nNumerPoczatkowy = numerPoczatkowy(dataOd.rok(), dataOd.miesiac());
  nNumer = nNumerPoczatkowy;
  if (kasowy) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
}

void PodatkowaKsiegaPrzychodowIRozchodow::zapiszNumerWpisu(long numer) {
  if (!RECLOCK()) return;  // used elsewhere: the entry keeps its old number
  FieldPut("PKPIR", Wartosc(static_cast<long long>(numer)));
  RECUNLOCK();
  DbCommit();
}

void PodatkowaKsiegaPrzychodowIRozchodow::przegladajDokumenty(std::string_view tabela) {
  const auto& u = ustawienia();
  if (!KsiegaZWpisow(u)) return;
  const bool wgDaty = u.ksiegaWedlugDatyDokumentu;
  const int rokOd = dataOd.rok(), rokDo = dataDo.rok();
  int pierwszy = wgDaty ? rokOd - 1 : rokOd;
  const int ostatni = wgDaty ? rokDo + 1 : rokDo;
  // Revenue left unpaid under the cash method enters two years after its
  // date, so its years are read too; the query reads the same years as the
  // enumerator, or on either storage the query alone would leave them out.
  if (metodaJestUzywana(1)) pierwszy -= 2;
  // Booked by month, without the cash method: the walk reads the months of
  // the range (and entries whose booking month is none, booked by their date).
  std::optional<std::pair<int, int>> miesiace;
  if (!wgDaty && !metodaJestUzywana(1) && rokOd == rokDo) miesiace = std::make_pair(dataOd.miesiac(), dataDo.miesiac());
  auto e = otworzWpisyKsiegi(tabela, wgDaty, pierwszy, ostatni, miesiace);
  const bool fp = u.fakturyDoParagonowWKsiedze;
  const bool numerWpisu = u.numerWpisuJakWKsiedze;
  const ZakresKsiegi zakres{dataOd, dataDo, u.powrotNaKsiege ? FunkcjeKsiegowe::dataPowrotuNaPKPiR() : Data()};
  PolaRekordu pola = polaWpisu();
  while (e->Nastepny()) {
    krok();
    const WpisKsiegi wpis = wpisKsiegi(pola);
    if (wpis.uid.empty()) FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    if (PominietyWKsiedze(wpis, numerEwidencji, fp)) continue;
    const int rok = e->Rok;
    const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(rok);
    const bool kasowy = wpis.rozliczany && FunkcjeKsiegowe::moznaZastosowacKasowyPIT() && !wpis.data.pusta() && metoda(wpis.data) == 1;
    switch (WierszWpisu(wpis, rok, dataKs, kasowy, zakres)) {
      case WierszWpisuKsiegi::Brak: break;
      case WierszWpisuKsiegi::PrzychodNiezaplacony: {
        // What was unpaid on that day, in złoty: a later payment does not take back revenue already counted.
        const Data termin = TerminPrzychoduNiezaplaconego(wpis.data);
        Liczba reszta = FunkcjeRozliczenia::doZaplaty(rok, termin);
        const std::string waluta = AllTrim(pole("WALUTA").tekstLub(""));
        if (Waluta::obca(waluta)) reszta = Kursy::przelicz(reszta, pole("KURS").liczbaLub(Liczba(0)), waluta);
        if (!reszta.zero()) zaplata(rok, pole("NAZWA_SKR").tekstLub(""), pole("NUMER_DOK").tekstLub(""), wpis.data, termin, reszta);
        break;
      }
      case WierszWpisuKsiegi::Wpis: {
        if (numerWpisu && wpis.pkpir != nNumer) zapiszNumerWpisu(nNumer);
        // KUP settles it without asking the coefficient.
        const auto vat = NieodliczonyVatWpisu(wpis, wpis.nieodliczonyPoza || odliczanyWCalosci());
        std::function<void()> po;
        if (vat.uzupelnij) po = [this] { uzupelnijNieodliczonyVatRecznie(); };
        // The book keeps its rows in the order of their events within a
        // booking day (the work table's order 2).
        Wartosci ustaw;
        if (const auto d = DataZdarzeniaWiersza(wpis)) ustaw.emplace_back("DATA_ZDAR", Wartosc(*d));
        kopiuj(Wartosc(static_cast<long long>(nNumer)), vat.oblicz, po, rok, ustaw);
        ++nNumer;
        break;
      }
    }
  }
  e->Zamknij();
  nNumerKoncowy = nNumer - 1;
}

void PodatkowaKsiegaPrzychodowIRozchodow::uzupelnijNieodliczonyVatRecznie() { EwidencjaKsiegowa::uzupelnijNieodliczonyVatRecznie(); }

int PodatkowaKsiegaPrzychodowIRozchodow::otworz(const Parametry& p) {
  const int rok = RokKsiegowy();
  const auto u = UstawieniaFirmyRoku::wczytaj();
  const Data od = p.od.value_or(Data(rok, 1, 1));
  const Data doDnia = p.doDnia.value_or(Data(rok, 12, 31));
  const int ewidencja = p.ewidencja.value_or(Ewidencje::Wszystkie);
  const bool zWpisami = p.zNiezaksiegowanymi.value_or(u.zNiezaksiegowanymi);
  // Numbering the entries as the book goes writes them during the walk: that
  // build runs to its end, so that no entry keeps a number of another order.
  auto czekaj = oknoBudowy("Trwa przygotowywanie Podatkowej Księgi Przychodów i Rozchodów...", p.cicho, !u.numerWpisuJakWKsiedze);
  const int obszar = OTWORZZBIOR("PKPiR");
  try {
    PodatkowaKsiegaPrzychodowIRozchodow k(obszar);
    k.ustawUstawienia(u);
    k.oPostep = czekaj;
    if (p.numerPoczatkowy) {
      k.nNumerPoczatkowy = *p.numerPoczatkowy;
      k.lNumerPoczatkowyDany = true;
    }
    k.uwzgledniajNiezaksiegowaneDokumenty = zWpisami;
    k.dataOd = od;
    k.dataDo = doDnia;
    k.numerEwidencji = ewidencja;
    k.katalogDanych = p.katalogDanych;
    k.przygotuj();
    if (czekaj) czekaj->destroy();
    k.oPostep.reset();
    WybierzObszar(obszar);
    // Renumbering ends on the first row already: going to the top again
    // would sort a year's rows a second time.
    switch (PorzadekWierszyKsiegi(u)) {
      case PorzadekKsiegi::WedlugDatyDokumentu: przenumeruj(3, k.nNumerPoczatkowy); break;
      case PorzadekKsiegi::JakWpisano:
        OrdSetFocus(1);
        DbGoTop();
        break;
      case PorzadekKsiegi::WedlugZdarzen: przenumeruj(2, k.nNumerPoczatkowy); break;
    }
  } catch (...) {
    if (czekaj) czekaj->destroy();
    ZamknijZbior(obszar);
    throw;
  }
  WybierzObszar(obszar);
  return obszar;
}

// ---- by name

namespace {
using PK = PodatkowaKsiegaPrzychodowIRozchodow;

PK::Parametry parametry(Argumenty a) {
  PK::Parametry p;
  if (a.size() > 0 && !arg(a, 0).nil()) p.od = arg(a, 0).dataLub();
  if (a.size() > 1 && !arg(a, 1).nil()) p.doDnia = arg(a, 1).dataLub();
  if (a.size() > 2 && !arg(a, 2).nil()) p.ewidencja = arg(a, 2).calkowitaLub(Ewidencje::Wszystkie);
  if (a.size() > 3 && !arg(a, 3).nil()) p.zNiezaksiegowanymi = arg(a, 3).logicznaLub(false);
  p.katalogDanych = arg(a, 4).tekstLub("");
  p.cicho = arg(a, 5).logicznaLub(false);
  if (a.size() > 6 && !arg(a, 6).nil()) p.numerPoczatkowy = arg(a, 6).calkowitaLub(1);
  return p;
}

Rejestracja<PK> gKsiega("PodatkowaKsiegaPrzychodowIRozchodow", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<PK>& d) {
  d.konstruktor<int>()
      .odczyt("nNumerKoncowy", &PK::nNumerKoncowy)
      .metoda("przygotuj", &PK::przygotuj)
      .metoda("przegladajZaplaty", &PK::przegladajZaplaty)
      .metoda("metoda", &PK::metoda)
      .metoda("metodaJestUzywana", &PK::metodaJestUzywana, domyslnie(1))
      .metoda("uzupelnijNieodliczonyVatRecznie", &PK::uzupelnijNieodliczonyVatRecznie, odpowiadaSoba)
      .metodaKlasy("otworz", [](Klasa&, Argumenty a) { return Wartosc(PK::otworz(parametry(a))); })
      .metodaKlasy("rozpocznijKontekst", &PK::rozpocznijKontekst, odpowiadaSoba)
      .metodaKlasy("zakonczKontekst", &PK::zakonczKontekst, odpowiadaSoba)
      .metodaKlasy("initClass", &PK::zakonczKontekst, odpowiadaSoba);
});
}  // namespace
