/*
 * Builds the registers of bad-debt relief for the income tax book and for the lump-sum revenue
 * register, and holds the rules on when and for whom the relief may be corrected. Each register is
 * a work table: otworz opens it, sets the range and options on a register object, has it filled,
 * and hands the table back selected and on its first row. While filling, each journal entry is
 * read once into a typed row, tested by a plain function that needs no database, and copied under
 * the next running number. The rules at the end, on buyers and deadlines, also work on plain
 * values alone.
 */
#include "UlgaNaZleDlugi.h"
#include "UlgaNaZleDlugiTermin.h"

#include "UstawieniaFirmyRoku.h"
#include "WartoscKsiegowa.h"

#include <algorithm>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/runtime/Adaptery.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
// Invoices issued to receipts stay out from 1 October 2020 (ustawa o VAT,
// art. 106b ust. 5) unless the company keeps them in.
const Data kFakturyDoParagonow(2020, 10, 1);

// What the relief walks read of every entry, by position.
enum : size_t { U_KSIEGA, U_ZLY_DLUG, U_NR_EWID, U_DATA, U_OZN_VAT, U_PKPIR, U_KUP };
// The names must stand in the order of the enum above, because fields are fetched by position.
PolaRekordu polaWpisuUlgi() { return {"KSIEGA", "ZLY_DLUG", "NR_EWID", "DATA", "OZN_VAT", "PKPIR", "KUP"}; }

// The current entry read once into its typed row; `rok` is the year of the
// table it was read from.
WpisUlgi wpisUlgi(PolaRekordu& p, int rok) {
  // The relief flags and the booking date are taken from the current record, not passed in, so
  // this must run before the enumerator moves on. Both flags stay false for an entry not marked
  // ZLY_DLUG.
  WpisUlgi w;
  w.ksiega = p.calk(U_KSIEGA);
  // Which entries are reliefs of which register is the book values' owner's to say.
  if (p.logiczna(U_ZLY_DLUG)) {
    w.ulgaKsiegi = FunkcjeKsiegowe::ulgaNaZleDlugi();
    w.ulgaRyczaltu = FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie();
  }
  w.nrEwid = p.calk(U_NR_EWID);
  w.data = p.data(U_DATA);
  w.oznVat = std::string(p.tekst(U_OZN_VAT));
  w.pkpir = p.calk(U_PKPIR);
  w.kup = p.logiczna(U_KUP);
  w.dataKsiegowania = FunkcjeKsiegowe::dataKsiegowania(rok);
  return w;
}

// The lump-sum entry's value in all and at each rate, by position, of the
// entry read once.
struct KwotyUlgiRyczaltu {
  Liczba calkowita;
  std::vector<Liczba> stawki;
};
// The values come back in the order of kodyStawek, one for each code, which the sharing among
// partners relies on.
KwotyUlgiRyczaltu kwotyUlgiRyczaltu(ZrodloPol& wpis, const std::vector<int>& kodyStawek) {
  WartosciKsiegowe w = wartosciKsiegowe(WpisKsiegowy::zRekordu(wpis), kodyStawek);
  return {w.calkowita, std::move(w.wartosci)};
}

// Writes the relief register's number into the current entry; an entry
// locked elsewhere keeps its old one.
void zapiszNumerUlgi(long numer) {
  // The lock is tried before writing. On failure the walk simply goes on, so a busy entry does not
  // stop the register from being built.
  if (!RECLOCK()) return;
  FieldPut("PKPIR", Wartosc(static_cast<long long>(numer)));
  RECUNLOCK();
  DbCommit();
}

// The built register handed back as its callers take it: selected, in
// order `porzadek` (renumbered from `numerujOd` when given), on its first row.
void wydajRejestrUlgi(int obszar, int porzadek, std::optional<long> numerujOd = std::nullopt) {
  // Selecting comes first, since the ordering and the move to the top act on the selected area.
  WybierzObszar(obszar);
  if (numerujOd) EwidencjaKsiegowa::przenumeruj(porzadek, *numerujOd);
  else OrdSetFocus(porzadek);
  DbGoTop();
}

}  // namespace

// ---------------------------------------------------------------- which entries make rows

namespace {
// Both ends of the range count, and so does the day of return to the book. An empty dataPowrotu
// switches that test off.
bool poPowrocieIWZakresie(const WpisUlgi& w, const ZakresUlgi& z) {
  if (!z.dataPowrotu.pusta() && w.dataKsiegowania < z.dataPowrotu) return false;
  return !(w.dataKsiegowania < z.od || z.doDnia < w.dataKsiegowania);
}
}  // namespace

// An FP invoice dated 30 September 2020 still makes a row and one of 1 October 2020 does not,
// unless the settings keep such invoices. An FP entry without a date is kept.
bool wierszUlgiWKsiedze(const WpisUlgi& w, const ZakresUlgi& z) {
  if (!w.ulgaKsiegi) return false;
  if (!Ewidencje::CzyZgadzaSieEwidencja(z.ewidencja, w.nrEwid)) return false;
  if (!z.fakturyDoParagonow && w.oznVat == "FP" && !w.data.pusta() && !(w.data < kFakturyDoParagonow)) return false;
  return poPowrocieIWZakresie(w, z);
}

// Returns the position of the entry's rate counted from 1, with 0 for no row. With codes {10, 12},
// an entry whose ksiega is 12 gives 2. An entry with a code outside the list is left out even if
// all else fits.
int pozycjaUlgiWRyczalcie(const WpisUlgi& w, const ZakresUlgi& z, const std::vector<int>& kodyStawek) {
  if (!w.ulgaRyczaltu) return 0;
  if (!Ewidencje::CzyZgadzaSieEwidencja(z.ewidencja, w.nrEwid)) return 0;
  const auto it = std::find(kodyStawek.begin(), kodyStawek.end(), w.ksiega);
  if (it == kodyStawek.end() || !poPowrocieIWZakresie(w, z)) return 0;
  return static_cast<int>(it - kodyStawek.begin()) + 1;
}

// wspolnik 0 takes all partners, another value only the partner with that record number. If none
// matches the list is empty and the allotted values come to 0. A month outside 1 to 12 is drawn to
// the nearest end so the index stays valid.
std::vector<Liczba> udzialyWspolnikowUlgi(const std::vector<WspolnikEwidencji>& wspolnicy, long wspolnik, int miesiac) {
  const size_t m = static_cast<size_t>(std::clamp(miesiac, 1, 12) - 1);
  std::vector<Liczba> u;
  for (const auto& w : wspolnicy)
    if (wspolnik == 0 || w.rekord == wspolnik) u.push_back(w.udzialy[m]);
  return u;
}

// ---------------------------------------------------------------- a paid debt

std::vector<Liczba> KorektaZlegoDluguPoZaplacie(const std::vector<Liczba>& minus, const std::vector<Liczba>& wczesniej,
                                                const Liczba& zaplacono, const Liczba& niezaplacono) {
  // Gives the part of each relief amount to be taken back now. With minus {-100, -23}, 61.50 paid
  // of 123 and {20, 4.60} taken back before, the share is 0.5, the totals due are 50 and 11.50,
  // and the result is {30, 6.90}.
  std::vector<Liczba> w(minus.size(), Liczba(0).zeSkala(2));
  // Paid in full also covers an overpayment and a debt of zero, which keeps the division below
  // from a zero divisor. Signs are compared so that negative debts work the same way.
  const bool calosc = niezaplacono.zero() || (zaplacono.znak() == niezaplacono.znak() && zaplacono.abs() >= niezaplacono.abs());
  // Nothing paid, or a payment of the opposite sign, changes nothing: zeros are returned whatever
  // was corrected before.
  if (!calosc && (zaplacono.zero() || zaplacono.znak() != niezaplacono.znak())) return w;
  const Liczba udzial = calosc ? Liczba(1) : zaplacono / niezaplacono;
  for (size_t i = 0; i < minus.size(); ++i) {
    // The total so far is rounded and the earlier corrections subtracted, instead of rounding each
    // payment alone. On full payment the exact amount is used, so the corrections add up to the
    // whole relief.
    const Liczba doTejPory = calosc ? -minus[i] : Zaokraglij(-minus[i] * udzial, 2);
    w[i] = doTejPory - (i < wczesniej.size() ? wczesniej[i] : Liczba(0));
  }
  return w;
}

// ---------------------------------------------------------------- the partners' parts

PrzydzialUlgiRyczaltu przydzialUlgiRyczaltu(const std::vector<Liczba>& wartosciStawek, const std::vector<Liczba>& udzialy) {
  // Shares are percentages: 1000 at one rate with shares 60 and 40 gives 600 + 400. razem adds the
  // same rounded parts as stawki, so the total always equals the sum of the rates.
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
// Static, so shared by all objects of the class. It is passed to the numbering only while a
// context is open.
std::array<long, 12> UlgaNaZleDlugi::aNumerPoczatkowy{};

UlgaNaZleDlugi::UlgaNaZleDlugi(int obszar) : EwidencjaKsiegowa(obszar) {}

// Clears the numbers at the start as well as at the end, so none survives from an earlier run in
// which entries may have been different.
void UlgaNaZleDlugi::rozpocznijKontekst() {
  aNumerPoczatkowy.fill(0);
  lKontekst = true;
}
void UlgaNaZleDlugi::zakonczKontekst() {
  aNumerPoczatkowy.fill(0);
  lKontekst = false;
}

// Hands otworz over as the way to build this register for counting. A register opened with a given
// numerPoczatkowy does not come back here, because lNumerPoczatkowyDany is then set.
long UlgaNaZleDlugi::numerPoczatkowy(int rok, int miesiac) {
  // Numbered on its own, apart from the book, by the book's rule.
  ParametryKsiegi wzor;
  wzor.ewidencja = numerEwidencji;
  wzor.zNiezaksiegowanymi = uwzgledniajNiezaksiegowaneDokumenty;
  return NumerPoczatkowyJakWKsiedze(rok, miesiac, wzor, &UlgaNaZleDlugi::otworz, lKontekst ? &aNumerPoczatkowy : nullptr);
}

// Copies the relief entries of one table into the register. The starting number is settled on the
// first call for an object only; a further call for another table goes on counting from nNumer_.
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
  // An empty return date is passed when the company did not return to the book, and the range test
  // then ignores it.
  const ZakresUlgi zakres{dataOd, dataDo, numerEwidencji, u.fakturyDoParagonowWKsiedze, u.powrotNaKsiege ? u.dataPowrotuNaKsiege : Data()};
  const bool numerWpisu = u.numerWpisuJakWKsiedze;
  const Wartosc enumerator{ObiektPtr(e)};
  PolaRekordu pola = polaWpisuUlgi();
  while (e->Nastepny()) {
    const WpisUlgi w = wpisUlgi(pola, e->Rok);
    if (!wierszUlgiWKsiedze(w, zakres)) continue;
    // The relief entry never has a book number of its own: PKPIR holds this register's.
    if (numerWpisu && w.pkpir != nNumer_) zapiszNumerUlgi(nNumer_);
    kopiuj(Wartosc(static_cast<long long>(nNumer_)), !w.kup, [&] {
      uzupelnijRokKsiegowy(enumerator);
      uzupelnijNieodliczonyVatRecznie();
    });
    // Advances only for entries that made a row, so rejected ones leave no gaps.
    ++nNumer_;
  }
  e->Zamknij();
  // The last number given out: starting at 5 with three rows it is 7. With no rows it is one less
  // than the start.
  nNumerKoncowy = nNumer_ - 1;
}

// The caller owns the returned area and must close it. On an exception the area is closed here and
// the error passed on, so nothing stays open.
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
    // The caller's choice wins, and the company's setting applies only when none was given. All
    // options must be set before przygotuj, which fills the table from them.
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
  wydajRejestrUlgi(obszar, 1);
  return obszar;
}

// ---------------------------------------------------------------- the lump-sum register's relief

bool UlgaNaZleDlugiRyczalt::lKontekst = false;

UlgaNaZleDlugiRyczalt::UlgaNaZleDlugiRyczalt(int obszar) : EwidencjaKsiegowa(obszar) {}

// Type 1 numbers through the year, type 2 takes the number set for the month, and any other type
// starts at 1. A month with no number set also starts at 1.
long UlgaNaZleDlugiRyczalt::numerPoczatkowy() {
  const UstawieniaFirmyRoku& u = ustawienia();
  if (u.typNumeracji == 1) {
    if (dataOd.miesiac() == 1 && dataOd.dzien() == 1) return 1;
    // Numbered on from the year's start: this register's rows before the range.
    const KontekstZbioru zachowany(KontekstZbioru::SamObszar);
    // Builds the same register from 1 January to the day before the range. This goes only one
    // level deep, because the inner range starts on 1 January and gets 1 at once. The partner is
    // passed on, so the count covers the same selection.
    const int wczesniej = otworz(Data(dataOd.rok(), 1, 1), dataOd - 1, numerEwidencji, uwzgledniajNiezaksiegowaneDokumenty, std::nullopt,
                                 nWspolnik, true);
    // otworz leaves the new area selected, so RecCount counts its rows: 12 earlier rows give 13.
    // It has to be read before that area is closed.
    const long n = RecCount() + 1;
    ZamknijZbior(wczesniej);
    return n;
  }
  if (u.typNumeracji == 2) {
    const size_t m = static_cast<size_t>(dataOd.miesiac() - 1);
    return u.numeracjaMiesiacaDana[m] ? u.numeracjaMiesiaca[m] : 1;
  }
  return 1;
}

// Rates and partners are loaded only if still empty, so a list set beforehand, as otworz does for
// the partners, is kept.
void UlgaNaZleDlugiRyczalt::przegladajDokumenty(std::string_view tabela) {
  if (aStawka_.empty()) aStawka_ = StawkiRyczaltu::PobierzStawki();
  // The partners as the lump-sum register reads them: its own rule of who
  // qualifies, of the default record and of a sole partner's full share.
  if (aWspolnik.empty()) aWspolnik = EwidencjaPrzychodow::przeczytajWspolnikow();
  if (pierwszyPrzeglad_) {
    nNumerPoczatkowy = numerPoczatkowy();
    nNumer_ = nNumerPoczatkowy;
    pierwszyPrzeglad_ = false;
  }
  // At most ten rates: the allotted values have ten places.
  const size_t ileStawek = std::min(aStawka_.size(), StawkiRyczaltu::MaksStawek);
  std::vector<int> kody;
  // Codes keep the order of the rates, which is also the order of the allotted values further
  // down.
  for (size_t r = 0; r < ileStawek; ++r) kody.push_back(StawkiRyczaltu::kodStawki(aStawka_[r]));
  // Only the years of the range itself are read; unlike the book, this register does not reach
  // into neighbouring years.
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  e->OdRoku = dataOd.rok();
  e->DoRoku = dataDo.rok();
  e->Otworz();
  const UstawieniaFirmyRoku& u = ustawienia();
  // The true is for invoices to receipts, which the lump-sum test does not look at.
  const ZakresUlgi zakres{dataOd, dataDo, numerEwidencji, true, u.powrotNaKsiege ? u.dataPowrotuNaKsiege : Data()};
  const Wartosc enumerator{ObiektPtr(e)};
  PolaRekordu pola = polaWpisuUlgi();
  while (e->Nastepny()) {
    const WpisUlgi w = wpisUlgi(pola, e->Rok);
    // Only whether there is a position matters here; the amounts at the rates are read separately.
    if (pozycjaUlgiWRyczalcie(w, zakres, kody) == 0) continue;
    const KwotyUlgiRyczaltu k = kwotyUlgiRyczaltu(RekordObszaru(e->obszarRoku()), kody);
    // The partners' shares are those of the month of booking, so a change of shares during the
    // year affects each entry by its own month.
    PrzydzialUlgiRyczaltu p = przydzialUlgiRyczaltu(k.stawki, udzialyWspolnikowUlgi(aWspolnik, nWspolnik, w.dataKsiegowania.miesiac()));
    Przydzial a(ileStawek);
    // Moves the vector alone; p.razem is a separate field and still valid on the next line.
    a.stawki = std::move(p.stawki);
    const Liczba przydzielona = p.razem;
    kopiuj(Wartosc(static_cast<long long>(nNumer_)), true, [&] {
      uzupelnijRokKsiegowy(enumerator);
      EwidencjaPrzychodow::wartoscKsiegowa(a, przydzielona, k.calkowita);
    });
    ++nNumer_;
  }
  e->Zamknij();
}

// Empty dates stand for the start and end of the accounting year, and no number stands for all
// registers. As in the book's version, the caller receives the open area and has to close it.
int UlgaNaZleDlugiRyczalt::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami,
                                  std::optional<std::string> katalog, long wspolnik, bool bezOkna) {
  const int rok = RokKsiegowy();
  Oczekiwanie czekaj("Trwa przygotowywanie ulgi na złe długi w ewidencji przychodów...", !bezOkna);
  const int obszar = OTWORZZBIOR("EP", Wartosc(), Wartosc(), Wartosc(false));
  // Kept outside the try block because the register object is gone by the time the area is handed
  // over.
  long start = 1;
  bool wgDatyPrzychodu = false;
  try {
    UlgaNaZleDlugiRyczalt u(obszar);
    u.nWspolnik = wspolnik;
    u.aWspolnik = EwidencjaPrzychodow::przeczytajWspolnikow();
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
  // Numbered by revenue date only when the company takes that date from the document.
  if (wgDatyPrzychodu) wydajRejestrUlgi(obszar, 2, start);
  else wydajRejestrUlgi(obszar, 1);
  return obszar;
}

// ---------------------------------------------------------------- by name

namespace {
// A nil argument leaves its field unset, so that otworz chooses the default itself. The positions
// are the order in which callers by name pass them and must not be changed.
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

// Makes the class callable by name. otworz goes through parametry because it takes a struct, and
// initClass is bound to closing the context, so class setup starts with cleared numbers.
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

// Here otworz is bound directly, since its parameters are already plain values in the order of the
// call.
Rejestracja<UlgaNaZleDlugiRyczalt> gUlgaRyczalt("UlgaNaZleDlugiRyczalt", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<UlgaNaZleDlugiRyczalt>& d) {
  using U = UlgaNaZleDlugiRyczalt;
  d.konstruktor<int>()
      .metodaKlasy("otworz", &U::otworz)
      .metodaKlasy("rozpocznijKontekst", &U::rozpocznijKontekst, odpowiadaSoba)
      .metodaKlasy("zakonczKontekst", &U::zakonczKontekst, odpowiadaSoba)
      .metodaKlasy("initClass", &U::zakonczKontekst, odpowiadaSoba);
});
}  // namespace

// ---- when the correction may be made

Data pierwszaDataUlgiNaZleDlugi(const Data& termin) { return termin.pusta() ? Data() : termin + 90; }

namespace {
// Makes tax numbers comparable whatever their spelling: PL 123-45 becomes 12345. Text without a
// single digit is returned trimmed, so it still counts as something entered.
std::string cyfryNip(const std::string& nip) {
  std::string c;
  for (char z : nip)
    if (z >= '0' && z <= '9') c += z;
  return c.empty() ? AllTrim(nip) : c;
}
}  // namespace

// If the document carries its own buyer data, its number is used even when empty; otherwise the
// card's is, if there is a card. The card's mark of an inactive VAT payer counts only when both
// numbers agree, since it may belong to another taxpayer.
NabywcaZlegoDlugu nabywcaZlegoDluguDokumentu(const NabywcaNaDokumencie& d, const NabywcaNaKarcie* karta) {
  const std::string nip = cyfryNip(d.daneNaDokumencie ? d.nip : karta ? karta->nip : std::string());
  NabywcaZlegoDlugu n;
  n.podatnik = !nip.empty();
  n.czynnyVat = n.podatnik && !(karta && karta->nieczynnyVat && cyfryNip(karta->nip) == nip);
  return n;
}

// A buyer who is no taxpayer is refused for either tax, and this is tested first. The active VAT
// payer test applies to VAT alone and only to corrections before 1 October 2021; with an empty
// correction date it is skipped.
OdmowaNabywcyZlegoDlugu nabywcaUlgiNaZleDlugi(const NabywcaZlegoDlugu& n, PodatekUlgiNaZleDlugi podatek, const Data& korekta) {
  using O = OdmowaNabywcyZlegoDlugu;
  if (!n.podatnik) return O::NiePodatnik;
  if (podatek == PodatekUlgiNaZleDlugi::Vat && !n.czynnyVat && !korekta.pusta() && korekta < Data(2021, 10, 1)) return O::NieCzynnyVat;
  return O::Brak;
}

// Tests run in a fixed order and the first that fails gives the refusal. For a due date of 10
// January 2024 the first day is 9 April 2024: period March is too early, period April with a
// correction on 5 April is refused for the day, and one on 9 April passes that test.
TerminUlgiNaZleDlugi terminUlgiNaZleDlugi(const WnioskowanaUlgaNaZleDlugi& w) {
  using O = OdmowaUlgiNaZleDlugi;
  TerminUlgiNaZleDlugi t;
  // The end is the last day of the year, so an invoice issued in 2022 with 3 years gives 31
  // December 2025. It is set before the due date is checked, so the result carries it even for a
  // refusal.
  if (w.lataPrzedawnienia > 0 && !w.wystawienie.pusta()) t.koniec = Data(w.wystawienie.rok() + w.lataPrzedawnienia, 12, 31);
  if (w.termin.pusta()) {
    t.odmowa = O::BezTerminu;
    return t;
  }
  // The 90 days run from the day after the due date.
  t.pierwszyDzien = pierwszaDataUlgiNaZleDlugi(w.termin);
  // Compares whole months by their first days, so a period is accepted from the month in which the
  // first allowed day falls.
  if (Data(w.rokOkresu, w.miesiacOkresu, 1) < Data(t.pierwszyDzien.rok(), t.pierwszyDzien.miesiac(), 1)) t.odmowa = O::ZaWczesnyOkres;
  // Within that month only from the 90th day: until it ends the debt may still be paid in time.
  else if (!w.korekta.pusta() && w.korekta < t.pierwszyDzien) t.odmowa = O::ZaWczesnyDzien;
  else if (!t.koniec.pusta() && !w.korekta.pusta() && w.korekta > t.koniec) t.odmowa = O::Przedawniona;
  return t;
}
