/*
 * Shows the VAT registers as lists by month or quarter: sales, purchases, OSS, IOSS and SME. A
 * list's filtruj settles the period, its dates and title, then pokazRejestr closes the register on
 * view, has a new one built for those dates and puts it under the browser with the list's filter.
 * WorkSpace therefore changes with the period, and code that runs later must ask the member again.
 * Filtr holds the period's values and Zaznacznik tells which of them apply; the rate update and
 * the declarations take their quarter from there.
 */
#include "PlanEwidencjiVat.h"

#include <algorithm>

#include "PasekMiesiecy.h"
#include "PolaListy.h"
#include "ksiegi/entry/NipKlienta.h"
#include "ksiegi/registers/EwidencjaVat.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Uslugi.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
namespace R = RodzajEwidencjiVat;
using PolaListy::liczba;
using PolaListy::tekst;

// The frame of the bar button of the period shown: RGB (51, 122, 183).
const int kKolorOkresu = PasekMiesiecy::kKolorWybranego;
// Rows that entered the register under the 180-day rule: RGB (240, 173, 78).
const int kKolor180Dni = 21933552;
const std::string cr = "\r";

// The runtime's own 1-based index: NIL for no array or a position outside it.
Wartosc element(const Wartosc& t, int i) { return i < 1 ? Wartosc() : t[static_cast<size_t>(i)]; }
std::string dwieCyfry(int k) { return (k < 10 ? "0" : "") + std::to_string(k); }
// The list's options say what the net includes, the sum options what it leaves out, hence the
// negations. Both the row amounts and the footer of the euro columns take their options here, so
// that they count alike.
OpcjeSumyVAT opcjeEuro(const PlanRejestru& p) {
  OpcjeSumyVAT o;
  o.bezNiePodlega = !p.nettoNiePodlegaVat;
  o.bezZwolnionych = !p.nettoZwolnioneVat;
  o.wEuro = true;
  return o;
}
// The euro register's totals {net, VAT, gross} as its printout counts its
// rows (the amount without deduction within the net), from the register's sums.
Wartosc sumyEuroDoDruku(PlanRejestru& p) {
  OpcjeSumyVAT o;
  o.wEuro = true;
  o.bezOdliczenWNetto = true;
  const SumyEwidencjiVat s = p.sumyListy(o);
  return Wartosc::tablica({Wartosc(s.nettoEuro), Wartosc(s.vatEuro), Wartosc(s.bruttoEuro)});
}
std::array<Wartosc, 14> filtrPoczatkowy(int rejestr) {
  // Values are positional: the first is the accounting month held to 1..12, the third the
  // register. zaznacznikPoczatkowy switches on exactly these two slots.
  return {Wartosc(std::clamp(MiesiacKsiegowy(), 1, 12)), Wartosc(1), Wartosc(rejestr), Wartosc(false), Wartosc(1), Wartosc(1),
          Wartosc(""), Wartosc(0), Wartosc("  "), Wartosc(0), Wartosc(""), Wartosc(false), Wartosc(0), Wartosc(0)};
}
void zaznacznikPoczatkowy(std::array<bool, 15>& z) {
  z.fill(false);
  z[0] = true;
  z[2] = true;
}
}  // namespace

// ---------------------------------------------------------------- the base

std::string PlanEwidencjiVat::warunek(const std::string& wlasny, int numer) {
  // A list without a condition of its own still gets a whole expression.
  std::string w = AllTrim(wlasny).empty() ? ".T." : wlasny;
  // The register number is joined with .AND. and no brackets are put round the list's own part, so
  // a condition with .OR. at its top level must come bracketed. An empty condition with number 7
  // gives .T..AND.(FIELD->NR_EWID==7).
  if (!Ewidencje::CzyWszystkieEwidencje(numer))
    w += Ewidencje::CzyBrakEwidencji(numer) ? ".AND.(FIELD->NR_EWID==0)" : ".AND.(FIELD->NR_EWID==" + std::to_string(numer) + ")";
  return w;
}

void PlanEwidencjiVat::tworzPrzegladarke() {
  // The height is what remains after 40 at the top and yPrzegladarki_ at the bottom: 500 - 40 - 85
  // = 375, and never below 0. The init methods therefore set yPrzegladarki_ before they call Init.
  const Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 40}, Rozmiar{r.szer - 10, std::max(0, r.wys - 40 - yPrzegladarki_)},
                                           WorkSpace);
  Przegladarka_->create();
}

void PlanEwidencjiVat::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) {
    Przegladarka_->setPos({5, 40});
    Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 40 - yPrzegladarki_)});
  }
  if (Pasek) {
    const Rozmiar p = Pasek->currentSize();
    Pasek->setPos(Punkt{r.szer / 2 - p.szer / 2, r.wys - p.wys - 5});
  }
}

void PlanEwidencjiVat::zaznaczPrzyciski(int m, bool kwartal) {
  // A quarter asked for by a later month still marks its quarter's button.
  const int q = 3 * RozliczenieKwartalne::kwartal(m) - 2;
  // Month 8 marks slot 7 in the quarter row, or slot 8 in the month row. A NIL colour clears the
  // frame of the other buttons, so both rows are walked whatever the view; empty slots are passed
  // over.
  for (size_t i = 0; i < 12; ++i) {
    const int s = static_cast<int>(i) + 1;
    if (auto& b = aPrzyciskKwartal[i]) b->UstawKolorRamki(kwartal && s == q ? Wartosc(kKolorOkresu) : Wartosc());
  }
  for (size_t i = 0; i < 12; ++i) {
    const int s = static_cast<int>(i) + 1;
    if (auto& b = aPrzyciskMiesiac[i]) b->UstawKolorRamki(!kwartal && s == m ? Wartosc(kKolorOkresu) : Wartosc());
  }
}

std::string PlanEwidencjiVat::nazwaOkresu(int m, bool kwartal) const {
  std::string t = kwartal ? element(Host().zmienna("Kwartaly"), RozliczenieKwartalne::kwartal(m)).tekstLub("")
                          : Lower(element(Host().zmienna("MiesiacE"), m).tekstLub(""));
  if (Ewidencje::CzyPowinienPokazacNumer(numerEwidencji)) t += " [" + Ewidencje::pelenNumer(numerEwidencji) + "]";
  return t;
}

void PlanEwidencjiVat::pokazRejestr(const std::function<int()>& zbuduj, const std::string& filtr) {
  // One register at a time: the one shown goes before the next is built; the order chosen stays.
  int porzadek = 0;
  // The area is selected first because OrdNumber answers for the selected one, and it is asked
  // before zamknij, after which the order could not be read. Order 0 is the natural one and needs
  // no restoring.
  if (auto z = std::dynamic_pointer_cast<ZrodloObszaru>(WorkSpace)) {
    WybierzObszar(z->obszar());
    porzadek = OrdNumber();
    z->zamknij();
  }
  // While the new register is being built, WorkSpace may still be the source just closed, so code
  // that can run meanwhile, such as a footer total, must check otwarte().
  const int obszar = zbuduj();
  WorkSpace = ZrodloObszaru::przejmij(obszar);
  Przegladarka_->ustawZrodlo(WorkSpace);
  WybierzObszar(obszar);
  // Order and filter come before DbGoTop, so that the list opens on the first row that passes
  // under that order.
  if (porzadek > 0) OrdSetFocus(porzadek);
  ::UstawFiltr(filtr);
  DbGoTop();
  Przegladarka_->refreshAll();
}

void PlanEwidencjiVat::filtrujEwidencje(const std::string& filtr, std::string tytul, std::optional<int> miesiac, bool kwartalnie) {
  using K = KryteriumRejestru;
  // With no month given, the one in Filtr is taken again. In a quarter view m becomes the
  // quarter's first month, so month 8 is stored as 7 and a call without a month stays in quarter
  // 3.
  int m = std::clamp(miesiac ? *miesiac : Filtr[K::MiesiacVat].calkowitaLub(MiesiacKsiegowy()), 1, 12);
  lFiltrKwartaly = kwartalnie;
  const int q = RozliczenieKwartalne::kwartal(m);
  // A quarter is shown only if VAT is settled quarterly for it; otherwise the same call yields the
  // single month. lFiltrKwartaly keeps what was asked for, not what was shown.
  const bool kwartal = kwartalnie && VatRozliczanyKwartalnie(q);
  if (kwartal) m = 3 * q - 2;
  zaznaczPrzyciski(m, kwartalnie);
  const int rok = RokKsiegowy();
  Data od, doDnia;
  Filtr[K::MiesiacVat] = Wartosc(m);
  if (kwartal) {
    // Written in the quarter view alone: after a switch to months the old quarter stays in Filtr,
    // and Zaznacznik is what marks it as not in force.
    Filtr[K::KwartalVat] = Wartosc(q);
    Zaznacznik[K::MiesiacVat] = false;
    Zaznacznik[K::KwartalVat] = true;
    od = PIERWSZYDZIENMIESIACA(rok, 3 * q - 2);
    doDnia = OSTATNIDZIENMIESIACA(rok, 3 * q);
  } else {
    Zaznacznik[K::MiesiacVat] = true;
    Zaznacznik[K::KwartalVat] = false;
    od = PIERWSZYDZIENMIESIACA(rok, m);
    doDnia = OSTATNIDZIENMIESIACA(rok, m);
  }
  setTitle(tytul + nazwaOkresu(m, kwartal));
  pokazRejestr(
      [&] {
        EwidencjaVat::Parametry p;
        p.dataOd = od;
        p.dataDo = doDnia;
        p.typ = cTyp;
        return EwidencjaVat::otworz(p);
      },
      warunek(filtr, numerEwidencji));
  // Comes after pokazRejestr so that the rate columns are made with the new register in WorkSpace,
  // not the closed one.
  UtworzStawkiVAT();
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanEwidencjiVat::Drukuj() {
  using K = KryteriumRejestru;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // The period not in force goes out as 0: the second quarter gives month 0 and quarter 2, April
  // gives 4 and 0.
  DRUKUJEWIDENCJEVAT(Wartosc(self()), Wartosc(cTyp), Wartosc(Zaznacznik[K::MiesiacVat] ? Filtr[K::MiesiacVat].calkowitaLub(0) : 0),
                     Wartosc(Zaznacznik[K::KwartalVat] ? Filtr[K::KwartalVat].calkowitaLub(0) : 0));
}

Wartosc PlanEwidencjiVat::colorBlock() {
  Wartosc baza = PlanDokumentu::colorBlock();
  if (!WorkSpace || WorkSpace->eof()) return baza;
  KontekstZbioru k;
  WorkSpace->wybierz();
  // The lists open different tables, EWIDVAT and EWIDSME, so the field is checked for before it is
  // read. For a marked row the base's first colour stays and the second is replaced.
  if (!(PoleIstnieje("PO_180_D") && FieldGet("PO_180_D").logicznaLub(false))) return baza;
  return Wartosc::tablica({element(baza, 1), Wartosc(kKolor180Dni)});
}

void PlanEwidencjiVat::dodajPrzyciskEwidencji() {
  // Without active registers there is no button, so callers need no check of their own. The
  // shortcut goes to the button added last, which is why it follows dodaj at once.
  if (!Ewidencje::EwidencjeAktywne()) return;
  Ramka_->dodaj("Ewidencja", Wartosc(ikony::Ewidencja), Wartosc(kPomocEwidencja), zdarzenie("Ewidencja", [this] {
                  Ewidencje::zmienPokazywana();
                  setInputFocus();
                }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(11));
}

// ---------------------------------------------------------------- sales and purchases

bool PlanEwidencjiVATSprzedazy::init(bool pokaz) {
  const bool s = sprzedaz();
  // cTyp is set before Init, which takes it as the window's title, and later it names the kind of
  // register for EwidencjaVat::otworz. Its text is thus both a label and a key.
  cTyp = s ? R::Sprzedaz : R::Zakupy;
  Filtr = filtrPoczatkowy(s ? 1 : 14);
  zaznacznikPoczatkowy(Zaznacznik);
  yPrzegladarki_ = potrzebnyWiekszyPasek() ? 75 + 10 : 45 + 10;
  // An empty register stands in the window until the first period is built.
  if (!PlanDokumentuZaksiegowanego::Init({795, 500}, cTyp, ZrodloObszaru::otworz("EWIDVAT"))) return false;
  Przegladarka_->Wiersze = 2;
  dodajKolumnyListy();
  // The rate columns are rebuilt after exactly this list's own fixed columns.
  nIloscKolumn = Przegladarka_->colCount();
  UtworzStawkiVAT();
  Przegladarka_->setLeftFrozen(1);
  Przegladarka_->ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  if (s) numerEwidencji = Ewidencje::Wszystkie;
  utworzPasek();
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { Edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Suma", Wartosc(ikony::Suma), Wartosc(kPomocSuma), zdarzenie("Suma", [this] { Zestawienie(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(6));
  r.dodaj("Struktura", Wartosc(ikony::Struktura), Wartosc(kPomocStruktura), zdarzenie("Struktura", [] { KlasaONazwie("StrukturaRejestru").nowy(); }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] { Usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  dodajPrzyciskEwidencji();
  r.dodaj("JPK", Wartosc(ikony::Jpk), Wartosc(), zdarzenie("JPK", [this] { jpk(); }));
  r.rozmiesc(4);
  if (pokaz) {
    show();
    filtruj(MiesiacKsiegowy(), true);
  }
  return true;
}

void PlanEwidencjiVATSprzedazy::dodajKolumnyListy() {
  auto& p = *Przegladarka_;
  const bool s = sprzedaz();
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  // The number of columns varies: before the customer's columns, sales have 9 and purchases 8, and
  // the two Wefo columns raise that to 11 and 10. That is why init takes nIloscKolumn from
  // colCount() and not from a constant.
  const bool wefo = UstawieniaFirmyRoku::wczytaj().rodzajEwidencjiVat >= 2;
  p.addColumn(kol([this] { return Wartosc(static_cast<long long>(WorkSpace->pozycja())); }), 8, "Lp", "N");
  p.addColumn(kolumnaPola(s ? "MIES_VAT_D" : "MIES_VAT_O"), 3, "MV", "N");
  p.addColumn(kolumnaPola("REJESTR"), 5, "Rejestr" + cr + "VAT", "N");
  p.addColumn(kol([] { return Wartosc(PoleTypuTransakcji::typTransakcji(liczba("TYP_FAKT"), liczba("REJESTR"))); }), 10, "Transakcja", "C");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::ov()); }), 5, "Oznaczenie" + cr + "VAT", "C");
  p.addColumn(kolumnaTekstu("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  if (wefo) {
    p.addColumn(kolumnaTekstu("WEFO_TYP"), 3, "Typ" + cr + "Wefo", "C");
    p.addColumn(kolumnaTekstu("WEFO_REF"), 36, "Numer" + cr + "Wefo", "C");
  }
  p.addColumn(kolumnaPola("DATA"), 10, "Data" + cr + "wystawienia", "D");
  if (s) {
    p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::DataSprzedazyDlaEwidencjiSprzedazyVAT()); }), 10, "Data" + cr + "sprzedaży", "D");
    p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::dataObowiazkuPodatkowego()); }), 10, "Data ob." + cr + "podatkowego", "D");
  } else {
    p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::dataOtrzymania()); }), 10, "Data" + cr + "wpływu", "D");
  }
  kolumnyKontrahenta();
}

std::string PlanEwidencjiVATSprzedazy::warunekListy(bool s) {
  // A purchase without deduction is in the purchase register unmarked (not in the file's purchase
  // part): the register's build has already left out what it does not hold.
  if (UstawieniaFirmyRoku::wczytaj().vatJpk && s) return "FIELD->JPK_SPRZ";
  // Transaction types 12 to 15 stay out, while 11 and 16 pass. The .OR. needs its brackets because
  // .AND. binds tighter, both here and where warunek adds its own.
  return s ? "FIELD->REJESTR==1.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)"
           : "FIELD->REJESTR>=2.AND.FIELD->REJESTR<=13.AND.(FIELD->TYP_FAKT<12 .OR. FIELD->TYP_FAKT>=16)";
}

void PlanEwidencjiVATSprzedazy::filtruj(std::optional<int> miesiac, bool kwartal) {
  filtrujEwidencje(warunekListy(sprzedaz()), cTyp + " na ", miesiac, kwartal);
}

// ---------------------------------------------------------------- OSS and IOSS

int PlanEwidencjiVatOss::nKwartal = 1;

Cache& PlanEwidencjiVatOss::oCache() {
  // One for every OSS window; a rate is asked for again after three hours.
  static Cache c(10800);
  return c;
}

// Answers 0 where no rate is known, so callers must take 0 as missing. The key joins code and day;
// the code is first trimmed and upper-cased, or replaced by the one domestic code, so that "usd "
// and "USD" share an entry.
Liczba PlanEwidencjiVatOss::pobierzKurs(const std::string& waluta, const Data& dzien) {
  const std::string kod = Waluta::krajowa(waluta) ? std::string(Waluta::Krajowa) : Upper(AllTrim(waluta));
  const std::string klucz = kod + dzien.dtoc();
  Wartosc kurs = oCache().pobierz(klucz);
  if (!kurs.jestLiczba()) {
    // A failed look-up is not kept: the rates may be imported before the next one.
    if (auto k = Kursy::pobierz(kod, dzien, ZrodloEBC); k && !k->kurs.zero()) {
      kurs = Wartosc(k->kurs);
      oCache().ustaw(klucz, kurs);
    }
  }
  return kurs.liczbaLub(Liczba(0));
}

// Works on the current record of the selected area. Rows with REJESTR 0 and those already in euro
// count as having nothing missing; a blank currency counts as not being euro.
bool PlanEwidencjiVatOss::bezKursuEuro() {
  return liczba("REJESTR") != 0 && Upper(AllTrim(tekst("WALUTA"))) != "EUR" && FieldGet("KURS_EUR").liczbaLub(Liczba(0)).zero();
}

std::string PlanEwidencjiVatOss::rodzajDostaw() {
  const int t = liczba("TYP_FAKT");
  if (FunkcjeMagazynu::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc(t)) return "Dostawa towarów";
  if (FunkcjeMagazynu::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc(t)) return "Świadczenie usług";
  return "";
}

void PlanEwidencjiVatOss::dodajKolumnyEuro() {
  wczytajOpcjeSum();
  auto& p = *Przegladarka_;
  const bool o = oss();
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  p.addColumn(kol([this] { return Wartosc(static_cast<long long>(WorkSpace->pozycja())); }), 8, "Lp", "N");
  p.addColumn(kolumnaTekstu("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  p.addColumn(kolumnaPola("DATA"), 10, "Data" + cr + "wystawienia", "D");
  if (o) p.addColumn(kol([] { return Wartosc(rodzajDostaw()); }), 10, "Rodzaj" + cr + "dostaw", "C");
  // OSS names the corrected period by quarter, IOSS by month: a correction of the second quarter
  // of 2023 reads 2023-02 in the one, of November 2023-11 in the other. Rows that correct nothing
  // give NIL.
  p.addColumn(kol([o] {
                if (o) return FunkcjeKsiegowe::korektaVIUDO()
                                  ? Wartosc(std::to_string(FunkcjeKsiegowe::korektaVIUDOrok()) + "-" + dwieCyfry(FunkcjeKsiegowe::korektaVIUDOkwartal()))
                                  : Wartosc();
                return FunkcjeKsiegowe::korektaVIIDO()
                           ? Wartosc(std::to_string(FunkcjeKsiegowe::korektaVIIDOrok()) + "-" + dwieCyfry(FunkcjeKsiegowe::korektaVIIDOmiesiac()))
                           : Wartosc();
              }),
              10, "Korekta", "C");
  p.addColumn(kolumnaTekstu("NIP_KOD"), 2, "Kod", "C");
  p.addColumn(kolumnaTekstu("NIP"), 13, "NIP", "C");
  p.addColumn(kolumnaTekstu("KRAJ"), 20, "Kraj", "C");
  p.addColumn(kolumnaTekstu("NAZWA_SKR"), 25, "Kontrahent", "C");
  p.addColumn(kol(nazwaKontrahenta), 25, "Nazwa kontrahenta", "C");
  p.addColumn(kol(adresKontrahenta), 25, "Adres kontrahenta", "C");
  // The footer shows the register's totals in euro (sumyEwidencjiVat), each row turned at its own rate.
  auto suma = [&](std::function<Wartosc()> f, const std::string& tytul, Liczba SumyEwidencjiVat::*razem) {
    // razem picks net, VAT or gross from one set of sums, so three columns share this helper. The
    // stored blocks capture by value, as they outlive this method's locals.
    auto c = p.addColumn(kol(std::move(f)), 13, tytul, "Z");
    c->kolumnaSumowana = true;
    c->suma = [this, razem]() -> std::optional<Liczba> {
      // Nothing of its own to total while the register is being built.
      if (!WorkSpace || !WorkSpace->otwarte()) return std::nullopt;
      return sumyListy(opcjeEuro(*this)).*razem;
    };
  };
  // A row with no euro rate yet (the quarter's last day's rate not fetched)
  // has no euro amounts: blank, never 0,00, and its rate says so.
  auto euro = [this](Liczba (*f)(ZrodloPol&, StawkiVAT::OpcjeSumy)) {
    return [this, f] { return liczba("REJESTR") != 0 && !bezKursuEuro() ? Wartosc(f(*WorkSpace, opcjeEuro(*this))) : Wartosc(""); };
  };
  suma(euro(&StawkiVAT::FieldTotalBrutto), "Brutto" + cr + "[EUR]", &SumyEwidencjiVat::bruttoEuro);
  suma(euro(&StawkiVAT::FieldTotalNetto), "Netto" + cr + "[EUR]", &SumyEwidencjiVat::nettoEuro);
  suma(euro(&StawkiVAT::FieldTotalVat), "VAT" + cr + "[EUR]", &SumyEwidencjiVat::vatEuro);
  p.addColumn(kol([] { return Upper(tekst("WALUTA")) == "EUR" ? Wartosc("") : bezKursuEuro() ? Wartosc(std::string(kBrakKursuEuro)) : FieldGet("KURS_EUR"); }),
              10, "Kurs" + cr + "EUR", "N");
  p.toggleFooter(true);
}

bool PlanEwidencjiVatOss::init(bool pokaz) {
  const bool o = oss();
  cTyp = o ? R::OSS : R::IOSS;
  Filtr = filtrPoczatkowy(1);
  zaznacznikPoczatkowy(Zaznacznik);
  yPrzegladarki_ = (o ? 77 : 45) + 10;
  if (!PlanDokumentuZaksiegowanego::Init({795, 500}, cTyp, ZrodloObszaru::otworz("EWIDVAT"))) return false;
  Przegladarka_->Wiersze = 2;
  dodajKolumnyEuro();
  // No rate columns are ever rebuilt here.
  nIloscKolumn = o ? 12 : 11;
  Przegladarka_->setLeftFrozen(1);
  Przegladarka_->ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  numerEwidencji = Ewidencje::Wszystkie;
  if (o) utworzPasek(true, true);
  else utworzPasek(false);
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { Edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(kPomocDrukuj), zdarzenie("Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  if (o)
    r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), UtworzBlok([this](Argumenty a) {
              WykonajZdarzenie("Inne", [&] {
                // The menu hangs on the control handed over in the event's arguments; if that is
                // no Kontrolka, the bar's own button stands in. It is looked up by name, so the
                // text here must match the one given to dodaj.
                Kontrolka* b = arg(a, 2).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 2).obiekt().get()) : nullptr;
                inne(b ? b : Ramka_->przycisk("Inne").get());
              });
              return Wartosc();
            }));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Usuń", [this] { Usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  dodajPrzyciskEwidencji();
  r.rozmiesc(4);
  if (pokaz) {
    show();
    filtruj(MiesiacKsiegowy(), o);
  }
  return true;
}

PlanEwidencjiVat::Okres PlanEwidencjiVat::ustawOkres(std::optional<int> miesiac, bool kwartal) {
  using K = KryteriumRejestru;
  // Unlike in filtrujEwidencje, the quarter is given as asked, whatever VatRozliczanyKwartalnie
  // says, and m stays the month asked for. Month 8 with the quarter flag returns 8 with 1 July and
  // 30 September; the callers derive the quarter number from the month.
  const int m = std::clamp(miesiac ? *miesiac : Filtr[K::MiesiacVat].calkowitaLub(MiesiacKsiegowy()), 1, 12);
  lFiltrKwartaly = kwartal;
  zaznaczPrzyciski(m, kwartal);
  const int q = RozliczenieKwartalne::kwartal(m), rok = RokKsiegowy();
  Filtr[K::MiesiacVat] = Wartosc(m);
  Zaznacznik[K::MiesiacVat] = !kwartal;
  Zaznacznik[K::KwartalVat] = kwartal;
  if (kwartal) Filtr[K::KwartalVat] = Wartosc(q);
  setTitle(cTyp + " na " + nazwaOkresu(m, kwartal));
  return {m, kwartal ? PIERWSZYDZIENKWARTALU(rok, m) : PIERWSZYDZIENMIESIACA(rok, m),
          kwartal ? OSTATNIDZIENKWARTALU(rok, m) : OSTATNIDZIENMIESIACA(rok, m)};
}

void PlanEwidencjiVatOss::filtruj(std::optional<int> miesiac, bool kwartal) {
  const Okres o = ustawOkres(miesiac, kwartal);
  const Data od = o.od, doDnia = o.doDnia;
  // nKwartal is static, so with several windows open it holds the quarter of the one filtered
  // last; edeklaracja sets it again before the declaration is made.
  nKwartal = RozliczenieKwartalne::kwartal(o.miesiac);
  wczytajOpcjeSum();
  pokazRejestr(
      [&] {
        EwidencjaVat::Parametry p;
        p.dataOd = od;
        p.dataDo = doDnia;
        p.typ = cTyp;
        return EwidencjaVat::otworz(p);
      },
      warunek("", numerEwidencji));
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanEwidencjiVatOss::Drukuj() {
  using K = KryteriumRejestru;
  KontekstZbioru k;
  WorkSpace->wybierz();
  DRUKUJEWIDENCJEVATOSS(Wartosc(self()), Wartosc(cTyp), Wartosc(Zaznacznik[K::MiesiacVat] ? Filtr[K::MiesiacVat].calkowitaLub(0) : 0),
                        Wartosc(Zaznacznik[K::KwartalVat] ? Filtr[K::KwartalVat].calkowitaLub(0) : 0), sumyEuroDoDruku(*this));
}

void PlanEwidencjiVatOss::inne(Kontrolka* przycisk) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("Aktualizuj kurs z ostatniego dnia okresu rozliczeniowego",
             zdarzenie("Aktualizuj kurs z ostatniego dnia okresu rozliczeniowego", [this] { aktualizujKurs(); }));
  m->addItem("Utwórz e-deklarację", zdarzenie("Utwórz e-deklarację", [this] { edeklaracja(); }));
  m->popUp(przycisk, Punkt{0, 0});
}

namespace {
// The quarter the list shows now: a month shown stands for its own quarter,
// so that neither the rates nor the declaration go to a quarter seen before.
int kwartalListy(const PlanRejestru& p) {
  using K = KryteriumRejestru;
  // The month branch turns month 5 into quarter 2. An entry that holds no number falls to 1, and
  // the clamps keep the rest in range.
  return p.Zaznacznik[K::KwartalVat] ? std::clamp(p.Filtr[K::KwartalVat].calkowitaLub(1), 1, 4)
                                     : RozliczenieKwartalne::kwartal(std::clamp(p.Filtr[K::MiesiacVat].calkowitaLub(1), 1, 12));
}
}  // namespace

std::string PlanEwidencjiVatOss::aktualizujKurs() {
  const int q = kwartalListy(*this), rok = RokKsiegowy();
  // 3 * q is the quarter's last month, though another month of it would give the same days: q 2
  // leads to month 6 and so to 1 April and 30 June.
  const Data od = PIERWSZYDZIENKWARTALU(rok, 3 * q), doDnia = OSTATNIDZIENKWARTALU(rok, 3 * q);
  // The rate of the period's last day (art. 369h ust. 2 dyrektywy 2006/112/WE): none before it is published.
  if (doDnia > Zegar::dzis()) {
    const std::string t = "Nie można pobrać kursu dla daty " + doDnia.dtoc();
    Niepowodzenie(t);
    return t;
  }
  // A document may stand in a journal year other than that of its VAT period, so the search starts
  // a year wider on both sides and the settings widen it further: for 2024, with 1 back and 0
  // ahead, it covers 2022 to 2025.
  int odRoku = od.rok() - 1, doRoku = doDnia.rok() + 1;
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj(rok);
  odRoku -= ustawienia.vatLatWstecz;
  doRoku += ustawienia.vatLatNaprzod;
  // For the second quarter of 2024 the bounds are 202404 and 202406, both included.
  const int kOd = od.rok() * 100 + od.miesiac(), kDo = doDnia.rok() * 100 + doDnia.miesiac();
  int zaktualizowane = 0, bezKursu = 0, zajete = 0;
  {
    KontekstZbioru kontekst;
    auto e = std::make_shared<EnumeratorRekordow>("DZIENNIK", 0, std::filesystem::path());
    e->OdRoku = odRoku;
    e->DoRoku = doRoku;
    e->Otworz();
    while (e->Nastepny()) {
      if (liczba("REJESTR") == 0 || !FunkcjeMagazynu::OSS(liczba("TYP_FAKT"))) continue;
      // The VAT period as one year * 100 + month key: a quarter never falls apart at a year's end.
      const int k = EwidencjaVat::rokVat(e->Rok, "S") * 100 + EwidencjaVat::miesiacVAT("S");
      if (k < kOd || k > kDo) continue;
      // The rate is that of the period's last day, whatever the document's own date, so the cache
      // can answer for a currency met before without another look-up.
      const Liczba kurs = pobierzKurs(tekst("WALUTA"), doDnia);
      // When no rate is found, the one already in the record is left as it is rather than
      // overwritten with 0.
      if (kurs.zero()) {
        ++bezKursu;
        continue;
      }
      // Comparing before locking saves a lock and a write, and keeps records that are already up
      // to date out of the count shown at the end.
      if (FieldGet("KURS_EUR").liczbaLub(Liczba(0)) == kurs) continue;
      // A record that cannot be locked is counted and passed over, so it does not stop the run; a
      // later run can pick it up, since its rate still differs.
      if (!RECLOCK()) {
        ++zajete;
        continue;
      }
      FieldPut("KURS_EUR", kurs);
      RECUNLOCK();
      ++zaktualizowane;
    }
    DbCommit();
    e->Zamknij();
  }
  std::string powiedziane;
  // Shows a message and adds it to the returned text at once, so a caller through the runtime gets
  // the same words the user saw, one line per message.
  auto powiedz = [&](const std::string& t, bool blad) {
    if (blad) Niepowodzenie(t);
    else Powiadomienie(t);
    powiedziane += (powiedziane.empty() ? "" : "\n") + t;
  };
  const std::string producent = "Pobierz uaktualnienie lub skontaktuj się z producentem oprogramowania.";
  if (zaktualizowane > 0) powiedz("Zaktualizowano kurs dla " + std::to_string(zaktualizowane) + " dokumentów", false);
  if (zajete > 0)
    powiedz("Nie zaktualizowano kursu dla " + std::to_string(zajete) +
                " dokumentów – rekordy są używane na innym stanowisku. Spróbuj ponownie, gdy zostaną zwolnione.",
            true);
  if (bezKursu > 0)
    powiedz(zaktualizowane == 0 && zajete == 0 ? "Nie pobrano żadnego kursu. " + producent
                                               : "Nie pobrano kursu dla " + std::to_string(bezKursu) + " dokumentów. " + producent,
            false);
  if (powiedziane.empty()) powiedz("Wszystkie kursy są aktualne", false);
  // Built anew just when something was written, so that the register on view picks up the new
  // rates from the journal.
  if (zaktualizowane > 0) filtruj(std::nullopt);
  return powiedziane;
}

bool PlanEwidencjiVatOss::edeklaracja() {
  const int q = kwartalListy(*this), rok = RokKsiegowy();
  // From the second quarter of 2024 the return follows its second schema.
  const std::string nazwa = rok > 2024 || (rok == 2024 && q >= 2) ? "EDeklaracjaVIUDOv2" : "EDeklaracjaVIUDOv1";
  // The class is sought by name at run time because the declaration module need not be part of the
  // program; without it the user is told and false is returned.
  Klasa* k = Rejestr::instancja().klasa(nazwa);
  if (!k) {
    Niepowodzenie("Moduł e-deklaracji VIU-DO nie jest dostępny w tym programie.");
    return false;
  }
  // Set before the object is made, so that a reader of the class's nKwartal finds the quarter
  // shown here; _lZEwidencji is likewise sent ahead of Aktywuj.
  nKwartal = q;
  ObiektPtr d = k->nowy();
  if (!d) return false;
  d->wyslij("_lZEwidencji", std::vector<Wartosc>{Wartosc(true)});
  d->wyslij("Aktywuj");
  return true;
}

bool PlanEwidencjiVatIOSS::init(bool pokaz) { return PlanEwidencjiVatOss::init(pokaz); }

// IOSS goes by months: the quarter flag is ignored, and so Drukuj below can take the month without
// asking Zaznacznik and pass 0 for the quarter.
void PlanEwidencjiVatIOSS::filtruj(std::optional<int> miesiac, bool) { PlanEwidencjiVatOss::filtruj(miesiac, false); }

void PlanEwidencjiVatIOSS::Drukuj() {
  using K = KryteriumRejestru;
  KontekstZbioru k;
  WorkSpace->wybierz();
  DRUKUJEWIDENCJEVATIOSS(Wartosc(self()), Wartosc(cTyp), Wartosc(Filtr[K::MiesiacVat].calkowitaLub(0)), Wartosc(0), sumyEuroDoDruku(*this));
}

// ---------------------------------------------------------------- SME

bool PlanEwidencjiSME::init(bool pokaz) {
  using K = KryteriumRejestru;
  cTyp = R::SME;
  Filtr = filtrPoczatkowy(1);
  // Here the month alone is marked, not the register too as zaznacznikPoczatkowy does for the
  // other lists.
  Zaznacznik.fill(false);
  Zaznacznik[K::MiesiacVat] = true;
  yPrzegladarki_ = 62 + 15;
  if (!PlanDokumentuZaksiegowanego::Init({795, 500}, cTyp, ZrodloObszaru::otworz("EWIDSME"))) return false;
  Przegladarka_->Wiersze = 3;
  const std::string limit = "Przekroczono limit podmiotowego zwolnienia z VAT";
  oInfo = Nowy<PanelSkalowalny>(drawingArea(), this, Punkt{5, 57}, Rozmiar{400, 20});
  oInfo->create();
  oInfo->disable();
  oInfo->hide();
  // The pattern DD-MM-RR gives the label its first width; filtruj later puts in the real date and
  // moves the button to fit.
  oNapis = Nowy<Napis>(oInfo.get(), Punkt{0, 0}, limit + " w dniu DD-MM-RR");
  oNapis->create();
  oPrzycisk = Nowy<PrzyciskInfo>(oInfo.get(), LayoutManager::flowPos(*oNapis));
  oPrzycisk->helpLink = Wartosc(limit);
  oPrzycisk->create();
  auto& p = *Przegladarka_;
  auto kol = [this](std::function<Wartosc()> f) { return kolumna(std::move(f)); };
  p.addColumn(kol([this] { return Wartosc(static_cast<long long>(WorkSpace->pozycja())); }), 8, "Lp", "N");
  p.addColumn(kol([] { return Wartosc(FunkcjeKsiegowe::dataZdarzeniaGospodarczego()); }), 10, "Data" + cr + "zdarzenia" + cr + "gospodarczego", "D");
  p.addColumn(kolumnaTekstu("NAZWA_SKR"), 25, "Kontrahent", "C");
  p.addColumn(kolumnaTekstu("NUMER_DOK"), 25, "Numer" + cr + "dokumentu", "C");
  p.addColumn(kolumnaPola("DATA"), 10, "Data" + cr + "dokumentu", "D");
  p.addColumn(kolumnaTekstu("KRAJ"), 25, "Kraj", "C");
  p.addColumn(kolumnaPola("KWOTA"), 13, "Kwota", "Z");
  p.addColumn(kolumnaTekstu("WALUTA"), 3, "Waluta", "C");
  p.addColumn(kolumnaPola("KURS_EUR"), 13, "Kurs EUR", "N");
  // The footer sums the period's own amounts. NARAST is a running total already, so summing it
  // would count the same amounts repeatedly.
  p.addColumn(kolumnaPola("KWOTA_EUR"), 13, "Wartość EUR", "Z")->kolumnaSumowana = true;
  p.addColumn(kolumnaPola("NARAST"), 13, "Narastająco" + cr + "od początku" + cr + "roku", "Z");
  p.toggleFooter(true);
  p.setLeftFrozen(1);
  p.ustawSlot("itemSelected", zdarzenie("podgląd dokumentu", [this] { podglad(); }));
  utworzPasek(true, true);
  auto& r = *Ramka_;
  r.dodaj("Podgląd", Wartosc(ikony::Podglad), Wartosc(kPomocPodglad), zdarzenie("Podgląd", [this] { podglad(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Edytuj", [this] { Edytuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Inne", Wartosc(ikony::Inne), Wartosc(), UtworzBlok([this](Argumenty a) {
            WykonajZdarzenie("Inne", [&] {
              Kontrolka* b = arg(a, 2).jestObiekt() ? dynamic_cast<Kontrolka*>(arg(a, 2).obiekt().get()) : nullptr;
              inne(b ? b : Ramka_->przycisk("Inne").get());
            });
            return Wartosc();
          }));
  dodajPrzyciskEwidencji();
  r.rozmiesc(4);
  if (pokaz) {
    show();
    filtruj(MiesiacKsiegowy(), true);
  }
  return true;
}

void PlanEwidencjiSME::filtruj(std::optional<int> miesiac, bool kwartal) {
  const Okres o = ustawOkres(miesiac, kwartal);
  const Data od = o.od, doDnia = o.doDnia;
  const int rok = RokKsiegowy();
  nKwartal = RozliczenieKwartalne::kwartal(o.miesiac);
  // Built from January so that the euro total runs from the year's start;
  // shown from the period's first day by the event date, or the document's
  // date where a row has none (as its column shows it).
  const std::string d = "SToD(\"" + od.dtos() + "\")";
  // For the second quarter of 2025 rows are built from 1 January to 30 June and shown from
  // 20250401. The outer brackets matter, as warunek may add .AND. behind the .OR.
  const std::string filtr = "(FIELD->DATA_ZDAR>=" + d + " .OR. (Empty(FIELD->DATA_ZDAR) .AND. FIELD->DATA>=" + d + "))";
  // Declared outside the lambda because pokazRejestr wants just the area number, while the day the
  // limit was passed is needed afterwards.
  WynikEwidencjiSme sme;
  pokazRejestr(
      [&] {
        sme = EwidencjaSme::otworz(PIERWSZYDZIENMIESIACA(rok, 1), doDnia);
        return sme.obszar;
      },
      warunek(filtr, numerEwidencji));
  const bool przekroczono = sme.przekroczenie.has_value();
  if (przekroczono) {
    oNapis->ustawNapis("Przekroczono limit podmiotowego zwolnienia z VAT w dniu " + sme.przekroczenie->dtoc());
    oPrzycisk->setPos(LayoutManager::flowPos(*oNapis));
  }
  // A change of state alone moves the layout; filtering again with the notice up must not add
  // another 30. From 77 the reserve goes to 107 and back.
  if (przekroczono != lInfo) {
    lInfo = przekroczono;
    if (lInfo) {
      oInfo->enable();
      oInfo->show();
    } else {
      oInfo->disable();
      oInfo->hide();
    }
    // The notice takes 30 points above the browser while it is shown.
    yPrzegladarki_ += lInfo ? 30 : -30;
    drawingAreaResize(drawingArea()->currentSize());
  }
  PlanDokumentuZaksiegowanego::filtruj();
}

void PlanEwidencjiSME::drawingAreaResize(Rozmiar r) {
  PlanEwidencjiVat::drawingAreaResize(r);
  // The notice starts 30 above the bar and was made 20 high, which leaves 10 between them.
  if (oInfo && Pasek) {
    const Rozmiar i = oInfo->currentSize();
    oInfo->setPos(Punkt{r.szer / 2 - i.szer / 2, r.wys - Pasek->currentSize().wys - 5 - 30});
  }
}

void PlanEwidencjiSME::setInputFocus() {
  // Documents changed elsewhere: the quarter of the month shown is built again.
  if (lOdswiezPrzyZmianieDokumentowKsiegowych && FunkcjeKsiegowe::dataOstatniejModyfikacji() != cDataOdswiezenia) filtruj(std::nullopt);
  PlanDokumentuZaksiegowanego::setInputFocus();
}

void PlanEwidencjiSME::Drukuj() {
  // The SME register has no printout of its own.
  if (WorkSpace) WorkSpace->wybierz();
}

void PlanEwidencjiSME::inne(Kontrolka* przycisk) {
  auto m = Nowy<MenuPodreczne>(przycisk ? przycisk : static_cast<Kontrolka*>(this));
  m->create();
  m->addItem("Utwórz informację SME-IK", zdarzenie("Utwórz informację SME-IK", [this] { edeklaracja(); }));
  m->popUp(przycisk, Punkt{0, 0});
}

bool PlanEwidencjiSME::edeklaracja() {
  // The function is looked for before ObliczTekst evaluates the call from text. For quarter 3 that
  // text is UruchomSMEIKv1ED(3); true means that the call was made, not how it ended.
  if (!Rejestr::instancja().funkcja("UruchomSMEIKv1ED")) {
    Niepowodzenie("Moduł informacji SME-IK nie jest dostępny w tym programie.");
    return false;
  }
  ObliczTekst("UruchomSMEIKv1ED(" + std::to_string(kwartalListy(*this)) + ")");
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
// One definition serves the five list classes, with filtruj and Drukuj picked through P. From the
// runtime, filtruj without arguments means the last month with the quarter flag on;
// uaktualnijZbiornik answers with the object and does nothing else.
template <class P>
void definiuj(Definicja<P>& d) {
  d.konstruktor(NowyPoInit<P>)
      .metoda("filtruj", static_cast<void (P::*)(std::optional<int>, bool)>(&P::filtruj), domyslnie(Wartosc(), true), odpowiadaSoba)
      .metoda("drukuj", &P::Drukuj, odpowiadaSoba)
      .metoda("uaktualnijZbiornik", [](P& p, Argumenty) { return ja(p); })
      .metoda("colorBlock", &P::colorBlock)
      .metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
}

// Objects in one source file are initialised in the order written, so the base is registered
// before the classes that name it as their parent.
Rejestracja<PlanEwidencjiVat> gBaza("PlanEwidencjiVat", "PlanRejestru", "Ksiegi", [](Definicja<PlanEwidencjiVat>& d) {
  // A base only: every list of a register kind is its own class.
  d.metodaKlasy("INITCLASS", [](Klasa& k, Argumenty) { return Wartosc(k.self()); });
});
Rejestracja<PlanEwidencjiVATSprzedazy> gSprzedaz("PlanEwidencjiVATSprzedazy", "PlanEwidencjiVat", "Ksiegi", definiuj<PlanEwidencjiVATSprzedazy>);
Rejestracja<PlanEwidencjiVatZakupow> gZakupy("PlanEwidencjiVatZakupow", "PlanEwidencjiVat", "Ksiegi", definiuj<PlanEwidencjiVatZakupow>);
// rodzajDostaw, pobierzKurs and nKwartal are class methods, so runtime code can use them without
// an open window; the common ones come from definiuj.
Rejestracja<PlanEwidencjiVatOss> gOss("PlanEwidencjiVatOss", "PlanEwidencjiVat", "Ksiegi", [](Definicja<PlanEwidencjiVatOss>& d) {
  using P = PlanEwidencjiVatOss;
  definiuj(d);
  d.metoda("aktualizujKurs", &P::aktualizujKurs, odpowiada(Wartosc()))
      .metoda("edeklaracja", &P::edeklaracja, odpowiadaSoba)
      .metodaKlasy("rodzajDostaw", &P::rodzajDostaw)
      .metodaKlasy("pobierzKurs", &P::pobierzKurs)
      .metodaKlasy("nKwartal", [](Klasa&, Argumenty) { return Wartosc(P::nKwartal); });
});
Rejestracja<PlanEwidencjiVatIOSS> gIoss("PlanEwidencjiVatIOSS", "PlanEwidencjiVat", "Ksiegi", definiuj<PlanEwidencjiVatIOSS>);
Rejestracja<PlanEwidencjiSME> gSme("PlanEwidencjiSME", "PlanEwidencjiVat", "Ksiegi", [](Definicja<PlanEwidencjiSME>& d) {
  definiuj(d);
  d.metoda("edeklaracja", &PlanEwidencjiSME::edeklaracja, odpowiadaSoba);
});
}  // namespace
