#include "EwidencjaVat.h"
#include "PolaWpisuKsiegowego.h"

#include "MetodaKasowaVat.h"

#include "ksiegi/jpk/Jpk.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/OznaczeniaSpecjalne.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"

namespace {

// The VAT dates of the selected record, by position.
namespace po {
enum Pole : size_t { DATA_DOST, DATA_OTRZ };
}
Data data(po::Pole k) {
  static thread_local PolaRekordu p{"DATA_DOST", "DATA_OTRZ"};
  return p.data(k);
}
bool sprzedaz(std::string_view s) { return s == "S" || s == "D"; }
bool zakup(std::string_view s) { return s == "Z" || s == "O"; }

// The first date that is not empty.
Data pierwsza(std::initializer_list<Data> d) {
  for (const Data& x : d)
    if (!x.pusta()) return x;
  return Data();
}

}  // namespace

UzgodnienieOkresuVat uzgodnienieOkresuVat(int miesiacStrony, int miesiac) {
  if (miesiacStrony != 0) return UzgodnienieOkresuVat::zeStrony;
  if (miesiac != 0) return UzgodnienieOkresuVat::doStrony;
  return UzgodnienieOkresuVat::bezZmian;
}

// The VAT period is the accounting functions' own: the register asks the same as every other caller.
int EwidencjaVat::miesiacVAT(std::string_view s) { return FunkcjeKsiegowe::miesiacVAT(s); }

Data dataVatStrony(const Data& dataDostawy, const Data& dataOtrzymania, std::string_view s) {
  if (sprzedaz(s) && !dataDostawy.pusta()) return dataDostawy;
  if (zakup(s) && !dataOtrzymania.pusta()) return dataOtrzymania;
  return pierwsza({dataOtrzymania, dataDostawy});
}

Data EwidencjaVat::dataVAT(std::string_view s) { return dataVatStrony(data(po::DATA_DOST), data(po::DATA_OTRZ), s); }

int EwidencjaVat::rokVat(int rokKsiegowy, std::string_view s) { return FunkcjeKsiegowe::rokVat(rokKsiegowy, s); }

Data EwidencjaVat::dataZaliczeniaDoVAT(std::string_view s) { return FunkcjeKsiegowe::dataZaliczeniaDoVat(s); }


// ---- the build

namespace {
namespace R = RodzajEwidencjiVat;

// The lump sum settles the booking month: a month outside the year (none
// booked) counts as before any return to the book.
bool ryczaltWMiesiacuKsiegowania(const UstawieniaFirmyRoku& u, int miesiac) {
  const Data& p = u.dataPowrotuNaKsiege;
  return u.ryczalt && (p.pusta() || p.rok() != u.rok || miesiac < p.miesiac());
}
using PoleBiezacegoRekordu::tekst;

}  // namespace

const std::vector<std::string>& EwidencjaVat::polaEwidencji() {
  static const std::vector<std::string> p = PolaWpisuKsiegowego(PoleWpisuKsiegowego::Kopiowane | PoleWpisuKsiegowego::KopiowaneDoVat);
  return p;
}

EwidencjaVat::EwidencjaVat(int obszar) : EwidencjaKsiegowa(obszar) {
  // The row writer marks JPK_ZAK and JPK_SPRZ itself; they never come from the source.
  kopiujPola(polaEwidencji());
  aStawki = StawkiVAT::WszystkieStawki();
  aStawki.push_back(StawkiVAT::BezOdliczenSplit);
  odswiezMetodaKasowaNaPodstawieRozrachunkow();
}

int EwidencjaVat::otworz() { return otworz(Parametry{}); }

int EwidencjaVat::otworz(const Parametry& p, WynikEwidencjiSme* sme) {
  const bool diag = Diagnostyka::wlaczona();
  if (diag) Diagnostyka::trace(Wartosc("+EwidencjaVat:otworz"));
  const int rok = RokKsiegowy();
  int obszar = 0;
  std::set<std::pair<int, int>> bezFormularza;
  std::set<std::pair<std::string, int>> brakKursu;
  {
    auto postep = oknoBudowy("Trwa przygotowywanie ewidencji VAT...", false);
    struct Zamknij {
      std::shared_ptr<OknoPostepu> o;
      ~Zamknij() {
        if (o) o->destroy();
      }
    } zamknij{postep};
    obszar = OTWORZZBIOR(p.typ == R::SME ? "EWIDSME" : "EWIDVAT");
    try {
      EwidencjaVat e(obszar);
      e.oPostep = postep;
      if (p.uwzgledniajNiezaksiegowaneDokumenty) e.uwzgledniajNiezaksiegowaneDokumenty = *p.uwzgledniajNiezaksiegowaneDokumenty;
      e.dataOd = p.dataOd.pusta() ? PIERWSZYDZIENROKU(rok) : p.dataOd;
      e.dataDo = p.dataDo.pusta() ? OSTATNIDZIENROKU(rok) : p.dataDo;
      e.katalogDanych = p.katalogDanych;
      e.typ = p.typ;
      e.wspSpVAT = p.wspSpVAT;
      e.lNiezaleznieCzyCzynni = p.lNiezaleznieCzyCzynni;
      e.lVatJPK = p.vatJPK;
      e.przygotuj();
      if (sme) {
        sme->kwotaEUR = e.kwotaSme_;
        sme->przekroczenie = e.przekroczenieSme_;
      }
      bezFormularza = e.miesiaceBezFormularza();
      // A company outside the SME scheme (no supply abroad in the register)
      // has no use for the turnover in euro: a rate it never keeps is no news to it.
      if (e.dostawyZaGranice()) brakKursu = e.brakujaceKursy();
    } catch (...) {
      // A build that stops leaves no half-filled table open behind it.
      ZamknijZbior(obszar);
      throw;
    }
  }
  WybierzObszar(obszar);
  OrdSetFocus(3);
  DbGoTop();
  {
    // A notice may select an area of its own: the register stays selected.
    const KontekstZbioru rejestr(KontekstZbioru::SamObszar);
    // Rows of a month no JPK_VAT form covers stay in the register unmarked; the user learns why.
    if (!bezFormularza.empty()) {
      std::string m;
      for (auto [r, mi] : bezFormularza) m += (m.empty() ? "" : ", ") + PadL(std::to_string(mi), 2, '0') + "." + std::to_string(r);
      Powiadomienie("Dla okresu " + m + " nie ma formularza JPK_VAT. Dokumenty tego okresu pozostały w ewidencji bez oznaczenia do pliku JPK_VAT.");
    }
    // A supply left unconverted would count nothing against the EUR limit without a word.
    for (const auto& [waluta, r] : brakKursu)
      Powiadomienie("Brak kursu EBC waluty " + waluta + " z pierwszego dnia roku " + std::to_string(r) +
                    ". Dokumenty w tej walucie nie zostały przeliczone na euro i nie zostały doliczone do obrotu.");
  }
  if (diag) Diagnostyka::trace(Wartosc::tablica({Wartosc("-EwidencjaVat:otworz"), Wartosc(true)}));
  return obszar;
}

void EwidencjaVat::przygotuj() {
  nNumer = 1;
  aDM.clear();
  ustawUstawienia(UstawieniaFirmyRoku::wczytaj());
  bezFormularza_.clear();
  brakKursu_.clear();
  zaGranice_ = false;
  grupy_.clear();
  if (typ == R::OSS || typ == R::IOSS) {
    EwidencjaKsiegowa::przygotuj();
    return;
  }
  kwotaSme_ = Liczba(0);
  przekroczenieSme_.reset();
  if (typ == R::SME) {
    EwidencjaKsiegowa::przygotuj();
    return;
  }
  const bool kasowa = metodaJestUzywana(1);
  kasowa_ = kasowa;
  if (kasowa) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
  if (kasowa) kompresuj();
}

// Periods are compared as whole months (year * 100 + month), so that a
// register from November to February takes all four months.
bool EwidencjaVat::wOkresie(int rok, int miesiac) const {
  const int k = rok * 100 + miesiac;
  return k >= dataOd.rok() * 100 + dataOd.miesiac() && k <= dataDo.rok() * 100 + dataDo.miesiac();
}

bool nalezyDoRejestruVat(std::string_view typ, const DokumentRejestruVat& d, const UstawieniaFirmyRoku& u) {
  if (typ == R::SME) {
    const int t = d.typTransakcji;
    if (t == PoleTypuTransakcji::zwrotOdliczonejKwotyZaZakupKasy() || t == PoleTypuTransakcji::podatekNaleznySpisZNatury()) return false;
    const bool ryczalt = ryczaltWMiesiacuKsiegowania(u, d.miesiacKsiegowania);
    return d.rejestr == 1 || (ryczalt && d.kolumna != 5 && d.kolumna > 0) || (!ryczalt && d.kolumna == 7);
  }
  if (typ == R::Zakupy) {
    if (d.rejestr == 0) return false;
    return u.vatOdliczenie0WZakupach || d.bezOdliczeniaProcent != Liczba(100);
  }
  return d.rejestr != 0;
}

bool EwidencjaVat::uwzglednij() { return nalezyDoRejestruVat(typ, WpisRejestruVat::czytaj().rejestru(), ustawienia()); }

void EwidencjaVat::przegladajDokumenty(std::string_view tabela) {
  int odRoku = dataOd.rok() - 1, doRoku = dataDo.rok() + 1;
  const UstawieniaFirmyRoku& u = ustawienia();
  odRoku -= u.vatLatWstecz;
  doRoku += u.vatLatNaprzod;
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 0, katalogDanych);
  e->OdRoku = odRoku;
  e->DoRoku = doRoku;
  e->sql = zapytanieOkresu(tabela, odRoku, doRoku);
  e->Otworz();
  const bool bezKasowej = typ == R::OSS || typ == R::IOSS || typ == R::SME;
  const bool zakupy = typ == R::Zakupy || typ.empty();
  const bool sprzedaz = typ == R::Sprzedaz || typ == R::OSS || typ == R::IOSS || typ.empty();
  const UstawieniaMetodyKasowej metodaFirmy = UstawieniaMetodyKasowej::z(u);
  int met = 0;
  while (e->Nastepny()) {
    krok();
    const WpisRejestruVat w = WpisRejestruVat::czytaj();
    if (w.bezUid) FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    if (!nalezyDoRejestruVat(typ, w.rejestru(), u)) continue;
    const Data& data = w.data;
    const DokumentMetodyKasowej dok = bezKasowej ? DokumentMetodyKasowej{} : w.metodyKasowej();
    if (bezKasowej) met = 0;
    else if (metodaKasowaZawszeDlaDokumentu(dok, metodaFirmy)) met = 1;
    else if (!metodaKasowaDlaDokumentu(dok, metodaFirmy)) met = 0;
    else if (!data.pusta()) met = metoda(data);
    else {
      const std::string poczatek = "Dla dokumentu " + tekst("NUMER_DOK") + " dla " + w.nazwaSkr + " z roku " + std::to_string(e->Rok);
      const int mies = w.miesiacKsiegowania;
      if (mies != 0) {
        Niepowodzenie(poczatek + " nie jest wprowadzona data dokumentu. Wybór metody prowadzenia ewidencji VAT zostanie dokonany na "
                                 "podstawie miesiąca zaksięgowania.");
        met = mies >= 1 && mies <= 12 ? metoda(PIERWSZYDZIENMIESIACA(e->Rok, mies)) : 0;
      } else {
        Niepowodzenie(poczatek + " nie jest wprowadzona data dokumentu. Program nie może ustalić metody prowadzenia ewidencji VAT dla "
                                 "danej daty i wybierze metodę tak jak dla poprzedniego dokumentu.");
      }
    }
    if (met == 1) {
      dokumentMetodyKasowej(w, e->Rok);
      continue;
    }
    Wartosci okres;
    bool pasuje = false;
    if (typ.empty()) {
      // Both registers in one view: a purchase counts in the month of its
      // deduction (art. 86 ust. 10 and 10b pkt 1 ustawy o VAT), a sale in that
      // of its tax point; a purchase in the month of its output VAT only where
      // the buyer owes that VAT (reverse charge, imported services,
      // intra-Community acquisitions) and keeps a month of its own for it.
      const int rejestr = w.rejestr, t = w.typTransakcji;
      const bool zakupDokumentu = rejestr > 1;
      const bool naleznyNabywcy = TypyTransakcji::podatekNaleznyNabywcy(t, rejestr);
      const char* strony[] = {zakupDokumentu ? "Z" : "S", zakupDokumentu ? "S" : "Z"};
      for (int i = 0; i < 2 && !pasuje; ++i) {
        const bool s = std::string_view(strony[i]) == "S";
        if (i == 1 && ((s ? w.okresy.miesiacSprzedazy : w.okresy.miesiacZakupu) == 0 || (s && !naleznyNabywcy))) break;
        const int r = rokVat(e->Rok, strony[i]), m = miesiacVAT(strony[i]);
        if (!wOkresie(r, m)) continue;
        pasuje = true;
        okres.emplace_back("MIES_VAT", Wartosc(m));
        okres.emplace_back("ROK_VAT", Wartosc(r));
      }
    } else {
      pasuje = zakupy && wOkresie(rokVat(e->Rok, "Z"), miesiacVAT("Z"));
      if (!pasuje && typ == R::SME) {
        const Data z = FunkcjeKsiegowe::dataZdarzeniaGospodarczego();
        pasuje = !z.pusta() && wOkresie(z.rok(), z.miesiac());
      }
      if (!pasuje && sprzedaz) pasuje = wOkresie(rokVat(e->Rok, "S"), miesiacVAT("S"));
    }
    if (!pasuje) continue;
    const int rok = e->Rok;
    // A sales row's VAT period goes in with the copy: no deduction is
    // computed on a sales row, so nothing reads the period in between. A
    // purchase row gets its own after the deduction.
    const bool sprzedazy = typ == R::Sprzedaz;
    if (sprzedazy)
      for (auto& p : okresWierszaStrony(true, w.okresy)) okres.push_back(std::move(p));
    kopiuj(w, nNumer++, std::nullopt, [&] { uzupelnijWiersz(w, !sprzedazy); }, rok, std::move(okres));
  }
  e->Zamknij();
}

std::string EwidencjaVat::zapytanieOkresu(std::string_view tabela, int odRoku, int doRoku) const {
  if (kasowa_ || !(typ == R::Sprzedaz || typ == R::Zakupy || typ.empty()) || dataOd.pusta() || dataDo.pusta()) return {};
  // A row's VAT month is the one of its side or, without it, MIES_VAT (FunkcjeKsiegowe::miesiacVAT).
  std::set<int> miesiace;
  for (int k = dataOd.rok() * 12 + dataOd.miesiac() - 1; k <= dataDo.rok() * 12 + dataDo.miesiac() - 1 && miesiace.size() < 12; ++k)
    miesiace.insert(k % 12 + 1);
  std::string w = "FROM " + std::string(tabela) + " WHERE ROK>=" + std::to_string(odRoku) + " AND ROK<=" + std::to_string(doRoku) + " AND REJESTR<>0";
  if (miesiace.size() < 12) {
    std::string lista;
    for (int m : miesiace) lista += (lista.empty() ? "" : ", ") + std::to_string(m);
    w += " AND (MIES_VAT IN (" + lista + ") OR MIES_VAT_D IN (" + lista + ") OR MIES_VAT_O IN (" + lista + "))";
  }
  return w;
}

void EwidencjaVat::ustalMiesiacVAT() {
  const bool s = typ == R::Sprzedaz, z = typ == R::Zakupy;
  if (!s && !z) return;
  // The periods are read whole before any is written.
  for (const auto& [pole, wartosc] : okresWierszaStrony(s, WpisRejestruVat::czytaj().okresy)) FieldPut(pole, wartosc);
}

// ---- by name

namespace {

EwidencjaVat::Parametry parametry(Argumenty a, std::string typ) {
  EwidencjaVat::Parametry p;
  p.dataOd = arg(a, 0).dataLub();
  p.dataDo = arg(a, 1).dataLub();
  if (arg(a, 2).jestLogiczna()) p.uwzgledniajNiezaksiegowaneDokumenty = arg(a, 2).logiczna();
  p.katalogDanych = arg(a, 3).tekstLub("");
  p.typ = std::move(typ);
  return p;
}

Rejestracja<EwidencjaVat> gEwidencjaVat("EwidencjaVat", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<EwidencjaVat>& d) {
  using E = EwidencjaVat;
  d.konstruktor<int>()
      .pole("typ", &E::typ)
      .pole("lNiezaleznieCzyCzynni", &E::lNiezaleznieCzyCzynni)
      .metoda("przygotuj", &E::przygotuj)
      .metoda("uwzglednij", &E::uwzglednij)
      .metoda("ustalMiesiacVAT", &E::ustalMiesiacVAT, odpowiadaSoba)
      .metoda("kopiuj",
              [](E& e, Argumenty a) {
                BlokPtr b = arg(a, 2).jestBlok() ? arg(a, 2).blok() : nullptr;
                std::optional<bool> o;
                if (arg(a, 1).jestLogiczna()) o = arg(a, 1).logiczna();
                e.kopiuj(arg(a, 0).calkowitaLub(0), o, b ? std::function<void()>([b] { Eval(b); }) : std::function<void()>());
                return Wartosc();
              })
      .metoda("uzupelnijNieodliczonyVatRecznie", &E::uzupelnijNieodliczonyVatRecznie, odpowiadaSoba)
      .metoda("uzupelnijGrupeVAT", static_cast<void (E::*)()>(&E::uzupelnijGrupeVAT), odpowiadaSoba)
      // otworz(from, to, with entries, folder, kind, share, active or not)
      .metodaKlasy("otworz",
                   [](Klasa&, Argumenty a) {
                     auto p = parametry(a, tekstArgumentu(a, 4));
                     if (arg(a, 5).jestLiczba()) p.wspSpVAT = arg(a, 5).liczba();
                     p.lNiezaleznieCzyCzynni = arg(a, 6).logicznaLub(false);
                     return Wartosc(E::otworz(p));
                   })
      .metodaKlasy("metoda", &E::metoda)
      .metodaKlasy("metodaJestUzywana", &E::metodaJestUzywana, domyslnie(1))
      .metodaKlasy("zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu", &E::zastosujMetodeKasowaNaPodstawieRozrachunkowZawszeDlaDokumentu)
      .metodaKlasy("zastosujMetodeKasowaDlaDokumentu", &E::zastosujMetodeKasowaDlaDokumentu)
      .metodaKlasy("rokVat", &E::rokVat)
      .metodaKlasy("miesiacVAT", &E::miesiacVAT)
      .metodaKlasy("dataVAT", &E::dataVAT)
      .metodaKlasy("dataZaliczeniaDoVAT", &E::dataZaliczeniaDoVAT)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});

Rejestracja<EwidencjaSme> gEwidencjaSme("EwidencjaSme", "EwidencjaVat", "Ksiegi", [](Definicja<EwidencjaSme>& d) {
  d.metodaKlasy("otworz", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::otworz(parametry(a, RodzajEwidencjiVat::SME))); })
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});

// The host builds the sales or the purchase register without naming the kind.
struct EwidencjaVatSprzedazy : Obiekt {};
struct EwidencjaVatZakupow : Obiekt {};
Rejestracja<EwidencjaVatSprzedazy> gSprzedazy("EwidencjaVatSprzedazy", "", "Ksiegi", [](Definicja<EwidencjaVatSprzedazy>& d) {
  d.metodaKlasy("otworz", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::otworz(parametry(a, RodzajEwidencjiVat::Sprzedaz))); })
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
Rejestracja<EwidencjaVatZakupow> gZakupow("EwidencjaVatZakupow", "", "Ksiegi", [](Definicja<EwidencjaVatZakupow>& d) {
  d.metodaKlasy("otworz", [](Klasa&, Argumenty a) { return Wartosc(EwidencjaVat::otworz(parametry(a, RodzajEwidencjiVat::Zakupy))); })
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
