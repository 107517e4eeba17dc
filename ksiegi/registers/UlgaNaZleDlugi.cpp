#include "UlgaNaZleDlugi.h"
#include "UlgaNaZleDlugiTermin.h"

#include "UstawieniaFirmyRoku.h"

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using PoleBiezacegoRekordu::pole;

// Invoices issued to receipts stay out from 1 October 2020 (ustawa o VAT,
// art. 106b ust. 5) unless the company keeps them in.
const Data kFakturyDoParagonow(2020, 10, 1);
bool fakturaDoParagonuPominieta(bool fp) {
  const Data d = pole("DATA").dataLub();
  return !fp && AllTrim(pole("OZN_VAT").tekstLub("")) == "FP" && !d.pusta() && !(d < kFakturyDoParagonow);
}

}  // namespace

// ---------------------------------------------------------------- a paid debt

std::vector<Liczba> KorektaZlegoDluguPoZaplacie(const std::vector<Liczba>& minus, const std::vector<Liczba>& wczesniej,
                                                const Liczba& zaplacono, const Liczba& niezaplacono) {
  std::vector<Liczba> w(minus.size(), Liczba(0).zeSkala(2));
  const bool calosc = niezaplacono.zero() || (zaplacono.znak() == niezaplacono.znak() && zaplacono.abs() >= niezaplacono.abs());
  if (!calosc && (zaplacono.zero() || zaplacono.znak() != niezaplacono.znak())) return w;
  const Liczba udzial = calosc ? Liczba(1) : zaplacono / niezaplacono;
  for (size_t i = 0; i < minus.size(); ++i) {
    const Liczba doTejPory = calosc ? -minus[i] : Zaokraglij(-minus[i] * udzial, 2);
    w[i] = doTejPory - (i < wczesniej.size() ? wczesniej[i] : Liczba(0));
  }
  return w;
}

// ---------------------------------------------------------------- the partners' parts

PrzydzialUlgiRyczaltu przydzialUlgiRyczaltu(const std::vector<Liczba>& wartosciStawek, const std::vector<Liczba>& udzialy) {
  PrzydzialUlgiRyczaltu p{std::vector<Liczba>(wartosciStawek.size()), Liczba()};
  const Liczba sto(100);
  for (size_t r = 0; r < wartosciStawek.size(); ++r) {
    const Liczba& v = wartosciStawek[r];
    if (v.zero()) continue;
    for (const Liczba& u : udzialy) {
      const Liczba czesc = (u * v / sto).zaokraglij(10);
      p.razem += czesc;
      p.stawki[r] += czesc;
    }
  }
  return p;
}

// ---------------------------------------------------------------- the book's relief

bool UlgaNaZleDlugi::lKontekst = false;
std::array<long, 12> UlgaNaZleDlugi::aNumerPoczatkowy{};

UlgaNaZleDlugi::UlgaNaZleDlugi(int obszar) : EwidencjaKsiegowa(obszar) {}

void UlgaNaZleDlugi::rozpocznijKontekst() {
  aNumerPoczatkowy.fill(0);
  lKontekst = true;
}
void UlgaNaZleDlugi::zakonczKontekst() {
  aNumerPoczatkowy.fill(0);
  lKontekst = false;
}

long UlgaNaZleDlugi::numerPoczatkowy(int rok, int miesiac) {
  // Numbered on its own, apart from the book, by the book's rule.
  ParametryKsiegi wzor;
  wzor.ewidencja = numerEwidencji;
  wzor.zNiezaksiegowanymi = uwzgledniajNiezaksiegowaneDokumenty;
  return NumerPoczatkowyJakWKsiedze(rok, miesiac, wzor, &UlgaNaZleDlugi::otworz, lKontekst ? &aNumerPoczatkowy : nullptr);
}

void UlgaNaZleDlugi::przegladajDokumenty(std::string_view tabela) {
  const UstawieniaFirmyRoku& u = ustawienia();
  const bool wgDaty = u.ksiegaWedlugDatyDokumentu;
  if (pierwszyPrzeglad_) {
    if (!lNumerPoczatkowyDany) nNumerPoczatkowy = numerPoczatkowy(dataOd.rok(), dataOd.miesiac());
    nNumer_ = nNumerPoczatkowy;
    pierwszyPrzeglad_ = false;
  }
  // A book kept by document date holds entries booked in the neighbouring years.
  const int pierwszy = wgDaty ? dataOd.rok() - 1 : dataOd.rok();
  const int ostatni = wgDaty ? dataDo.rok() + 1 : dataDo.rok();
  auto e = otworzWpisyKsiegi(tabela, wgDaty, pierwszy, ostatni);
  const bool fp = u.fakturyDoParagonowWKsiedze;
  const bool numerWpisu = u.numerWpisuJakWKsiedze;
  const bool powrot = u.powrotNaKsiege;
  const Data dataPowrotu = u.dataPowrotuNaKsiege;
  const Wartosc enumerator{ObiektPtr(e)};
  while (e->Nastepny()) {
    if (powrot && FunkcjeKsiegowe::dataKsiegowania() < dataPowrotu) continue;
    if (!FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
    if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
    if (fakturaDoParagonuPominieta(fp)) continue;
    const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
    if (dataKs < dataOd || dataDo < dataKs) continue;
    // The relief entry never has a book number of its own: PKPIR holds this register's.
    if (numerWpisu && pole("PKPIR").calkowitaLub(0) != nNumer_ && RECLOCK()) {
      FieldPut("PKPIR", Wartosc(static_cast<long long>(nNumer_)));
      RECUNLOCK();
      DbCommit();
    }
    kopiuj(Wartosc(static_cast<long long>(nNumer_)), !pole("KUP").logicznaLub(false), [&] {
      uzupelnijRokKsiegowy(enumerator);
      uzupelnijNieodliczonyVatRecznie();
    });
    ++nNumer_;
  }
  e->Zamknij();
  nNumerKoncowy = nNumer_ - 1;
}

int UlgaNaZleDlugi::otworz(const ParametryKsiegi& p) {
  const int rok = RokKsiegowy();
  Oczekiwanie czekaj("Trwa przygotowywanie ulgi na złe długi w podatku dochodowym...", !p.cicho);
  const int obszar = OTWORZZBIOR("PKPiR");
  try {
    UlgaNaZleDlugi u(obszar);
    if (p.numerPoczatkowy) {
      u.nNumerPoczatkowy = *p.numerPoczatkowy;
      u.lNumerPoczatkowyDany = true;
    }
    u.uwzgledniajNiezaksiegowaneDokumenty = p.zNiezaksiegowanymi ? *p.zNiezaksiegowanymi : u.ustawienia().zNiezaksiegowanymi;
    u.dataOd = p.od.value_or(Data(rok, 1, 1));
    u.dataDo = p.doDnia.value_or(Data(rok, 12, 31));
    u.numerEwidencji = p.ewidencja.value_or(Ewidencje::Wszystkie);
    u.katalogDanych = p.katalogDanych;
    u.przygotuj();
  } catch (...) {
    ZamknijZbior(obszar);
    throw;
  }
  WybierzObszar(obszar);
  OrdSetFocus(1);
  DbGoTop();
  return obszar;
}

// ---------------------------------------------------------------- the lump-sum register's relief

std::vector<WspolnikEwidencji> UlgaNaZleDlugiRyczalt::aWspolnik;
long UlgaNaZleDlugiRyczalt::nWspolnik = 0;
bool UlgaNaZleDlugiRyczalt::lKontekst = false;

UlgaNaZleDlugiRyczalt::UlgaNaZleDlugiRyczalt(int obszar) : EwidencjaKsiegowa(obszar) {}

// The partners as the lump-sum register reads them: its own rule of who
// qualifies, of the default record and of a sole partner's full share.
void UlgaNaZleDlugiRyczalt::wczytajWspolnikow(const std::string& katalog) { aWspolnik = EwidencjaPrzychodow::przeczytajWspolnikow(katalog); }

long UlgaNaZleDlugiRyczalt::numerPoczatkowy() {
  const int obszar = WybranyObszar();
  const UstawieniaFirmyRoku& u = ustawienia();
  long n = 1;
  if (u.typNumeracji == 1) {
    if (!(dataOd.miesiac() == 1 && dataOd.dzien() == 1)) {
      const int wczesniej = otworz(Data(dataOd.rok(), 1, 1), dataOd - 1, numerEwidencji, uwzgledniajNiezaksiegowaneDokumenty, std::nullopt,
                                   nWspolnik, true);
      WybierzObszar(wczesniej);
      n = RecCount() + 1;
      ZamknijZbior();
    }
  } else if (u.typNumeracji == 2) {
    const size_t m = static_cast<size_t>(dataOd.miesiac() - 1);
    n = u.numeracjaMiesiacaDana[m] ? u.numeracjaMiesiaca[m] : 1;
  }
  if (obszar) WybierzObszar(obszar);
  return n;
}

void UlgaNaZleDlugiRyczalt::przegladajDokumenty(std::string_view tabela) {
  if (aStawka_.empty()) aStawka_ = StawkiRyczaltu::PobierzStawki();
  if (aWspolnik.empty()) wczytajWspolnikow();
  if (pierwszyPrzeglad_) {
    nNumerPoczatkowy = numerPoczatkowy();
    nNumer_ = nNumerPoczatkowy;
    pierwszyPrzeglad_ = false;
  }
  // At most ten rates: the allotted values have ten places.
  const int ileStawek = static_cast<int>(std::min(aStawka_.size(), StawkiRyczaltu::MaksStawek));
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  e->OdRoku = dataOd.rok();
  e->DoRoku = dataDo.rok();
  e->Otworz();
  const UstawieniaFirmyRoku& u = ustawienia();
  const bool powrot = u.powrotNaKsiege;
  const Data dataPowrotu = u.dataPowrotuNaKsiege;
  const Wartosc enumerator{ObiektPtr(e)};
  while (e->Nastepny()) {
    const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
    if (powrot && dataKs < dataPowrotu) continue;
    if (!FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) continue;
    if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
    const int pozycja = StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(pole("KSIEGA").calkowitaLub(0));
    if (pozycja < 1 || pozycja > ileStawek) continue;
    if (dataKs < dataOd || dataDo < dataKs) continue;
    const size_t m = static_cast<size_t>(std::clamp(dataKs.miesiac(), 1, 12) - 1);
    const Liczba calkowita = FunkcjeKsiegowe::WartoscKsiegowa();
    std::vector<Liczba> wartosci(static_cast<size_t>(ileStawek));
    for (int r = 1; r <= ileStawek; ++r)
      wartosci[static_cast<size_t>(r - 1)] = FunkcjeKsiegowe::WartoscKsiegowa(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(r));
    std::vector<Liczba> udzialy;
    for (const auto& w : aWspolnik)
      if (nWspolnik == 0 || w.rekord == nWspolnik) udzialy.push_back(w.udzialy[m]);
    PrzydzialUlgiRyczaltu p = przydzialUlgiRyczaltu(wartosci, udzialy);
    Przydzial a(static_cast<size_t>(ileStawek));
    a.stawki = std::move(p.stawki);
    const Liczba przydzielona = p.razem;
    kopiuj(Wartosc(static_cast<long long>(nNumer_)), true, [&] {
      uzupelnijRokKsiegowy(enumerator);
      EwidencjaPrzychodow::wartoscKsiegowa(a, przydzielona, calkowita);
    });
    ++nNumer_;
  }
  e->Zamknij();
}

int UlgaNaZleDlugiRyczalt::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami,
                                  std::optional<std::string> katalog, long wspolnik, bool bezOkna) {
  const int rok = RokKsiegowy();
  nWspolnik = wspolnik;
  wczytajWspolnikow();
  Oczekiwanie czekaj("Trwa przygotowywanie ulgi na złe długi w ewidencji przychodów...", !bezOkna);
  const int obszar = OTWORZZBIOR("EP", Wartosc(), Wartosc(), Wartosc(false));
  long start = 1;
  bool wgDatyPrzychodu = false;
  try {
    UlgaNaZleDlugiRyczalt u(obszar);
    u.uwzgledniajNiezaksiegowaneDokumenty = zWpisami ? *zWpisami : u.ustawienia().zNiezaksiegowanymi;
    u.dataOd = od.pusta() ? Data(rok, 1, 1) : od;
    u.dataDo = doDnia.pusta() ? Data(rok, 12, 31) : doDnia;
    u.numerEwidencji = numer.value_or(Ewidencje::Wszystkie);
    u.katalogDanych = katalog ? *katalog : "";
    u.przygotuj();
    start = u.nNumerPoczatkowy;
    wgDatyPrzychodu = u.ustawienia().dataUzyskaniaPrzychodu != 0;
  } catch (...) {
    ZamknijZbior(obszar);
    throw;
  }
  WybierzObszar(obszar);
  // Numbered by revenue date only when the company takes that date from the document.
  if (!wgDatyPrzychodu) OrdSetFocus(1);
  else EwidencjaKsiegowa::przenumeruj(2, start);
  DbGoTop();
  return obszar;
}

// ---------------------------------------------------------------- by name

namespace {
ParametryKsiegi parametry(Argumenty a) {
  ParametryKsiegi p;
  if (!arg(a, 0).nil()) p.od = arg(a, 0).dataLub();
  if (!arg(a, 1).nil()) p.doDnia = arg(a, 1).dataLub();
  if (!arg(a, 2).nil()) p.ewidencja = arg(a, 2).calkowitaLub(Ewidencje::Wszystkie);
  if (!arg(a, 3).nil()) p.zNiezaksiegowanymi = arg(a, 3).logicznaLub(false);
  p.katalogDanych = arg(a, 4).tekstLub("");
  p.cicho = arg(a, 5).logicznaLub(false);
  if (!arg(a, 6).nil()) p.numerPoczatkowy = arg(a, 6).calkowitaLub(1);
  return p;
}

Rejestracja<UlgaNaZleDlugi> gUlga("UlgaNaZleDlugi", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<UlgaNaZleDlugi>& d) {
  using U = UlgaNaZleDlugi;
  d.konstruktor<int>()
      .odczyt("nNumerKoncowy", &U::nNumerKoncowy)
      .metoda("uzupelnijNieodliczonyVatRecznie", &U::uzupelnijNieodliczonyVatRecznie, odpowiadaSoba)
      .metodaKlasy("otworz", [](Klasa&, Argumenty a) { return Wartosc(U::otworz(parametry(a))); })
      .metodaKlasy("rozpocznijKontekst", &U::rozpocznijKontekst, odpowiadaSoba)
      .metodaKlasy("zakonczKontekst", &U::zakonczKontekst, odpowiadaSoba)
      .metodaKlasy("initClass", &U::zakonczKontekst, odpowiadaSoba);
});

Rejestracja<UlgaNaZleDlugiRyczalt> gUlgaRyczalt("UlgaNaZleDlugiRyczalt", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<UlgaNaZleDlugiRyczalt>& d) {
  using U = UlgaNaZleDlugiRyczalt;
  d.konstruktor<int>()
      .metodaKlasy("otworz", &U::otworz)
      .metodaKlasy("nWspolnik", &U::nWspolnik)
      .metodaKlasy("rozpocznijKontekst", &U::rozpocznijKontekst, odpowiadaSoba)
      .metodaKlasy("zakonczKontekst", &U::zakonczKontekst, odpowiadaSoba)
      .metodaKlasy("initClass", &U::zakonczKontekst, odpowiadaSoba);
});
}  // namespace

// ---- when the correction may be made

Data pierwszaDataUlgiNaZleDlugi(const Data& termin) { return termin.pusta() ? Data() : termin + 90; }

TerminUlgiNaZleDlugi terminUlgiNaZleDlugi(const WnioskowanaUlgaNaZleDlugi& w) {
  using O = OdmowaUlgiNaZleDlugi;
  TerminUlgiNaZleDlugi t;
  if (w.lataPrzedawnienia > 0 && !w.wystawienie.pusta()) t.koniec = Data(w.wystawienie.rok() + w.lataPrzedawnienia, 12, 31);
  if (w.termin.pusta()) {
    t.odmowa = O::BezTerminu;
    return t;
  }
  // The 90 days run from the day after the due date.
  t.pierwszyDzien = pierwszaDataUlgiNaZleDlugi(w.termin);
  if (Data(w.rokOkresu, w.miesiacOkresu, 1) < Data(t.pierwszyDzien.rok(), t.pierwszyDzien.miesiac(), 1)) t.odmowa = O::ZaWczesnyOkres;
  // Within that month only from the 90th day: until it ends the debt may still be paid in time.
  else if (!w.korekta.pusta() && w.korekta < t.pierwszyDzien) t.odmowa = O::ZaWczesnyDzien;
  else if (!t.koniec.pusta() && !w.korekta.pusta() && w.korekta > t.koniec) t.odmowa = O::Przedawniona;
  return t;
}
