// The editor's setters and accessors, and the field enabling, settlement,
// currency, sums and saving in the measure the entry needs to be stored.
#include "EdycjaWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PoleKolumn.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
std::string tekstWartosci(const Wartosc& w) { return AllTrim(w.tekstLub("")); }
}  // namespace

// ---------------------------------------------------------------- setters of the header

void EdycjaWpisu::ustawKontrahenta(const Wartosc& k, bool zmiana) {
  poleKlienta()->UstawDana(k);
  if (zmiana) zmianaDanychKontrahenta();
}

void EdycjaWpisu::ustawDaneKontrahenta(const Wartosc& dane, bool zmiana) {
  poleKlienta()->ustawDaneKontrahenta(dane);
  if (zmiana) zmianaDanychKontrahenta();
}

void EdycjaWpisu::ustawNumerDokumentu(const std::string& numer) {
  pole(NumerDokumentu)->UstawDana(Wartosc(numer));
  cNumerDokumentu = numer;
}

void EdycjaWpisu::ustawDate(const Data& d) {
  if (d.pusta()) return;
  pole(DataDokumentu)->UstawDana(Wartosc(d));
  dWefoDataFaktury = d;
}

void EdycjaWpisu::ustawDateZdarzeniaGospodarczego(const Data& d) { pole(DataZdarzeniaGospodarczego)->UstawDana(Wartosc(d)); }

void EdycjaWpisu::ustawDateKsiegowania(const Data& d, bool popraw) {
  pole(DataKsiegowania)->UstawDana(Wartosc(d));
  if (popraw) poprawnoscDaty();
  else pole(DataKsiegowania)->uruchomSlot("dataZmieniona");
}

// The day of the booking date within its month: day 31 of April becomes 30, day 0 becomes 1.
void EdycjaWpisu::poprawnoscDaty() {
  auto* d = poleDaty(DataKsiegowania);
  if (!d) return;
  int dzien = d->pole(PoleDaty::Dzien).PobierzDana().liczbaLub(0).calkowita();
  int mies = d->pole(PoleDaty::Miesiac).PobierzDana().liczbaLub(0).calkowita();
  int rok = d->pole(PoleDaty::Rok).PobierzDana().liczbaLub(0).calkowita();
  if (rok <= 0 || mies < 1 || mies > 12) return;
  int ok = std::min(std::max(dzien, PIERWSZYDZIENMIESIACA(rok, mies).dzien()), OSTATNIDZIENMIESIACA(rok, mies).dzien());
  if (ok != dzien || d->PobierzDana().dataLub().pusta()) d->UstawDana(Wartosc(Data(rok, mies, ok)));
}

void EdycjaWpisu::ustawOpis(const std::string& t) { pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(AllTrim(t))); }
void EdycjaWpisu::ustawUwagi(const std::string& t) { pole(Uwagi)->UstawDana(Wartosc(t)); }
void EdycjaWpisu::ustawNotatki(const std::string& t) { pole(Notatki)->UstawDana(Wartosc(t)); }

// The chart's key is a text here; a number or a text is an account, anything else is ignored.
void EdycjaWpisu::ustawKonto(const Wartosc& k) {
  if (k.jestLiczba() || k.jestTekst()) poleKonta()->UstawDana(k);
}

void EdycjaWpisu::ustawKorekta(bool k) { pole(DokumentKorygujacy)->UstawDana(Wartosc(k)); }
void EdycjaWpisu::ustawBezKupP(const Liczba& p) { pole(Kup)->UstawDana(Wartosc(Liczba(100) - p)); }

bool EdycjaWpisu::ustawPESEL(const std::string& p) {
  cPESEL = p;
  return true;
}

void EdycjaWpisu::ustawUid(const std::string& uid, int sync) {
  cUID = uid;
  nUID_SYNC = sync;
}

void EdycjaWpisu::uzupelnijUIDJesliBrakuje() {
  if (AllTrim(cUID).empty()) ustawUid(FunkcjeKsiegowe::newUID(), 0);
}

// ---------------------------------------------------------------- VAT and book attributes

Wartosc EdycjaWpisu::ustawRejestr(int rodzaj) { return pole(RejestrVat)->UstawDana(Wartosc(rodzaj)); }

Wartosc EdycjaWpisu::ustawKolumnePKPiR(int kolumna) {
  if (!lMoznaZmienicKolumnePKPiR) return wartosc(KolumnaPKPiR);
  return pole(KolumnaPKPiR)->UstawDana(Wartosc(FunkcjeKsiegowe::kolumnaKsiazkiDoBd(kolumna, rokKsiegowy())));
}

void EdycjaWpisu::ustawTypTransakcji(int typ) {
  nTypTransakcji = typ;
  PoleJako<PoleTypuTransakcji>(Transakcja)->ustawTypTransakcji(typ);
}

void EdycjaWpisu::ustawOznaczenieDokumentuVat(const std::string& o) { cOznaczenieDokumentuVat = o; }

void EdycjaWpisu::ustawOznaczeniaSpecjalneVat(const Wartosc& kody, bool zKonta) {
  aOznaczeniaSpecjalneVAT = kody;
  lOznaczeniaSpecjalneVATZKonta = zKonta;
  auto* o = oznaczenia();
  if (!o->isEnabled()) return;
  o->wyczysc();
  if (lOznaczeniaSpecjalneVATZKonta) o->zKonta(*poleKonta());
  if (aOznaczeniaSpecjalneVAT.jestTablica())
    for (const auto& k : aOznaczeniaSpecjalneVAT.tablica()) o->ustaw(k.tekstLub(""), true);
  if (poleKlienta()->lTP) o->ustaw("TP", true);
}

void EdycjaWpisu::ustawOdliczenieVAT(const Wartosc& procent, const Wartosc& maks, const Wartosc& nieKup) {
  auto* uv = ustawieniaVat();
  if (procent.jestLiczba() && uv->oOdliczenieVAT->isEnabled()) uv->oOdliczenieVAT->UstawDana(procent);
  if (maks.jestLiczba()) nMaxOdl = maks.liczba();
  if (nieKup.jestLogiczna() && uv->oNieZaliczajDoKup->isEnabled()) uv->oNieZaliczajDoKup->UstawDana(nieKup);
}

void EdycjaWpisu::ustawMiesiacZaliczeniaDoVAT(int miesiac, const std::string& strona) {
  if (miesiac < 1 || miesiac > 12 || rokKsiegowy() <= 0) return;
  Data d = PIERWSZYDZIENMIESIACA(rokKsiegowy(), miesiac);
  auto* uv = ustawieniaVat();
  if (strona == "Z" || strona == "O") {
    uv->ustawDateZaliczeniaDoVatZakupow(d);
  } else if (strona == "S" || strona == "D") {
    uv->ustawDateZaliczeniaDoVatSprzedazy(d);
  } else {
    uv->ustawDateZaliczeniaDoVatZakupow(d);
    uv->ustawDateZaliczeniaDoVatSprzedazy(d);
  }
}

void EdycjaWpisu::ustawMiesiacOdliczenia(const Data& wplyw) {
  auto* uv = ustawieniaVat();
  if (const Data m = uv->okresOdliczenia(wplyw); !m.pusta()) uv->ustawDateZaliczeniaDoVatZakupow(m);
}

void EdycjaWpisu::ustawDateOtrzymania(const Data& d) {
  if (!d.pusta()) ustawieniaVat()->ustawDateOtrzymania(d);
}
void EdycjaWpisu::ustawDateObowiazkuPodatkowego(const Data& d) {
  if (!d.pusta()) ustawieniaVat()->ustawDateObowiazkuPodatkowego(d);
}
void EdycjaWpisu::ustawDateSprzedazy(const Data& d) {
  if (!d.pusta()) ustawieniaVat()->ustawDateSprzedazy(d);
}

void EdycjaWpisu::ustawNumerEwidencji(int n) {
  numerEwidencji = n;
  if (!cTitle) cTitle = title();
  setTitle(Ewidencje::CzyBrakEwidencji(n) ? *cTitle : *cTitle + " [" + Ewidencje::pelenNumer(n) + "]");
}

void EdycjaWpisu::ustawKasowy(bool k) {
  if (!pole(KasowyPit)) return;
  pole(KasowyPit)->UstawDana(Wartosc(k));
  ZmianaKasowyPIT();
}

// ---------------------------------------------------------------- accessors

int EdycjaWpisu::rodzajRejestru() const { return wartosc(RejestrVat).calkowitaLub(0); }
int EdycjaWpisu::typTransakcji() const { return PoleJako<PoleTypuTransakcji>(Transakcja)->pobierzTypTransakcji(); }
bool EdycjaWpisu::zlyDlug() const { return oznaczenia() && oznaczenia()->ma("ZLY_DLUG"); }
bool EdycjaWpisu::proceduraVATmarza() const { return oznaczenia() && (oznaczenia()->ma("MR_UZ") || oznaczenia()->ma("MR_T")); }
Data EdycjaWpisu::dataDokumentu() const { return wartosc(DataDokumentu).dataLub(); }
Data EdycjaWpisu::dataZdarzeniaGospodarczego() const { return wartosc(DataZdarzeniaGospodarczego).dataLub(); }
Data EdycjaWpisu::dataObowiazkuPodatkowego() const { return ustawieniaVat()->pobierzDateObowiazkuPodatkowego(); }
Data EdycjaWpisu::dataSprzedazy() const { return ustawieniaVat()->pobierzDateSprzedazy(); }
Data EdycjaWpisu::dataOtrzymania() const { return ustawieniaVat()->pobierzDateOtrzymania(); }

int EdycjaWpisu::miesiacZaliczeniaDoVAT(const std::string& s) const {
  auto* uv = ustawieniaVat();
  if (s == "D" || s == "S") return uv->pobierzMiesiacDostawy();
  if (s == "Z" || s == "O") return uv->pobierzMiesiacOtrzymania();
  return uv->pobierzMiesiac();
}

int EdycjaWpisu::rokZaliczeniaDoVAT(const std::string& s) const {
  auto* uv = ustawieniaVat();
  if (s == "D" || s == "S") return uv->pobierzRokDostawy();
  if (s == "Z" || s == "O") return uv->pobierzRokOtrzymania();
  return uv->pobierzRok();
}

Data EdycjaWpisu::dataZaliczeniaDoVat(const std::string& s) const {
  int r = rokZaliczeniaDoVAT(s), m = miesiacZaliczeniaDoVAT(s);
  return r > 0 && m >= 1 && m <= 12 ? PIERWSZYDZIENMIESIACA(r, m) : Data();
}

Liczba EdycjaWpisu::razem() const { return wartosc(Razem).liczbaLub(0); }
int EdycjaWpisu::rokKsiegowy() const { return poleDaty(DataKsiegowania)->pole(PoleDaty::Rok).PobierzDana().liczbaLub(0).calkowita(); }
int EdycjaWpisu::miesiacKsiegowy() const { return poleDaty(DataKsiegowania)->pole(PoleDaty::Miesiac).PobierzDana().liczbaLub(0).calkowita(); }
std::string EdycjaWpisu::numerDokumentu() const { return tekstWartosci(wartosc(NumerDokumentu)); }
std::string EdycjaWpisu::nip() const { return tekstWartosci(wartosc(Nip)); }
std::string EdycjaWpisu::kontrahent() const { return tekstWartosci(wartosc(Kontrahent)); }
std::string EdycjaWpisu::konto() const { return tekstWartosci(wartosc(KontoKsiegowe)); }
std::string EdycjaWpisu::opis() const { return tekstWartosci(wartosc(OpisZdarzeniaGospodarczego)); }
Liczba EdycjaWpisu::doZaplaty() const { return wartosc(DoZaplaty).liczbaLub(0); }

// ---------------------------------------------------------------- amounts

// The caller's total; with `domyslne` and no VAT amounts of its own, the
// whole gross amount goes into the basic-rate row (net plus VAT equal it exactly).
void EdycjaWpisu::ustawKwote(const Liczba& k, bool domyslne) {
  nKwota = k;
  if (domyslne && !(aKwoty.jestTablica() && !aKwoty.tablica().empty())) {
    Liczba netto = FunkcjeMagazynu::cenaNetto(k, 22, dataDokumentu());
    Liczba zero = Liczba(0).zeSkala(2);
    auto e = [](int kod, const Liczba& n, const Liczba& v) { return Wartosc::tablica({Wartosc(kod), Wartosc(n), Wartosc(v)}); };
    ustawKwoty(Wartosc::tablica({e(22, netto, k - netto), e(12, zero, zero), e(7, zero, zero), e(0, zero, zero), e(-1, zero, zero),
                                 e(-2, zero, zero)}));
  }
  pole(Razem)->UstawDana(Wartosc(k));
  aktualizujRozliczCalosc();
  Sumuj();
}

// The amounts are kept as the caller gave them and written again into the
// panels whenever a panel becomes usable or the user presses "Wypełnij".
void EdycjaWpisu::ustawKwoty(const Wartosc& vat, const Wartosc& pkpir) {
  aKwoty = vat;
  aPKPiR = pkpir;
  // Outside the VAT registers the amounts per column wait for no VAT panel.
  if (rodzajRejestru() != 0) wpiszKwoty();
  else wpiszKwotyKolumn();
  if (status() == 1 && !oWypelnij && !Przyciski.empty()) {
    auto ostatni = Przyciski.back();
    oWypelnij = utworz<PrzyciskZIkona>(drawingArea(), Punkt{ostatni->pozycja().x + 110, 10}, Rozmiar{100, 25}, "Wypełnij", Wartosc(ikony::Wypelnij));
    oWypelnij->ustawSkrotKlawiszowy(klawisz::F(6));
    oWypelnij->ustawSlot("activate", akcja([this] { wpiszKwoty(); }));
    oWypelnij->helpLink = Wartosc(PomocWypelniania);
    Przyciski.push_back(oWypelnij);
    organizujPrzyciski();
  }
}

// ---------------------------------------------------------------- enabling and sums

void EdycjaWpisu::moznaZmienicRodzajRejestru(bool tak) {
  lMoznaZmienicRodzajRejestru = tak;
  PoleJako<PoleRejestru>(RejestrVat)->odswiez();
}
void EdycjaWpisu::moznaZmienicKolumnePKPiR(bool tak) { lMoznaZmienicKolumnePKPiR = tak; }

void EdycjaWpisu::WlaczeniePol() {
  int rodzaj = rodzajRejestru();
  if (!podglad()) {
    if (wartosc(PoOdliczeniach).logicznaLub(false)) {
      pole(PoOdliczeniach)->UstawDana(Wartosc(false));
      pole(PoOdliczeniach)->uruchomSlot("selected", Wartosc(false));
    }
    // A column a setter or the record gave without its handler (none yet:
    // the form as it was made).
    if (wartosc(KolumnaPKPiR).calkowitaLub(0) != 0) kupWedlugKolumny();
    bool byl = PoleStawekVAT_->wlaczony();
    PoleStawekVAT_->WlaczeniePol(rodzaj);
    if (!byl && PoleStawekVAT_->wlaczony()) wpiszKwoty();
    auto* typ = PoleJako<PoleTypuTransakcji>(Transakcja);
    auto* ozn = pole(OznaczenieDokumentu);
    auto* spec = oznaczenia();
    bool ksiega = wartosc(KolumnaPKPiR).calkowitaLub(0) != 0;
    if (UstawieniaFirmyRoku::firmaOtwarta() && !UstawieniaFirmyRoku::podatnikVatWRoku()) {
      typ->enable();
      ozn->UstawDana(Wartosc(std::string()));
      ozn->disable(true);
      ksiega ? spec->enable() : spec->disable(true);
    } else if (rodzaj == 0) {
      typ->UstawDana(Wartosc(0));
      typ->disable(true);
      ozn->UstawDana(Wartosc(std::string()));
      ozn->disable(true);
      ksiega ? spec->enable() : spec->disable(true);
    } else {
      if (!typ->isEnabled()) {
        if (nTypTransakcji) {
          typ->ustawTypTransakcji(*nTypTransakcji);
          spec->ustawTypTransakcji(*nTypTransakcji);
        } else {
          typ->UstawDana(Wartosc(0));
        }
      }
      typ->enable();
      if (!ozn->isEnabled() && cOznaczenieDokumentuVat) ozn->UstawDana(Wartosc(*cOznaczenieDokumentuVat));
      ozn->enable();
      if (!spec->isEnabled() && aOznaczeniaSpecjalneVAT.jestTablica()) {
        spec->wyczysc();
        if (lOznaczeniaSpecjalneVATZKonta) spec->zKonta(*poleKonta());
        for (const auto& k : aOznaczeniaSpecjalneVAT.tablica()) spec->ustaw(k.tekstLub(""), true);
        if (poleKlienta()->lTP) spec->ustaw("TP", true);
      }
      spec->enable();
    }
    rodzaj == 0 ? pole(Razem)->enable() : pole(Razem)->disable();
    UstawieniaRozliczenia();
  }
  // The column panel follows the column and the kind a setter gave without
  // their handlers (an account's column): its rows too, so that the amounts
  // a caller gave per column land in them rather than in the chosen column.
  int kolumna = wartosc(KolumnaPKPiR).calkowitaLub(0);
  if (PoleKolumn->nKsiega() != kolumna || PoleKolumn->nRejestr != rodzaj) {
    const Liczba r = razem();
    PoleKolumn->nRejestr = rodzaj;
    PoleKolumn->zmienKsiege(kolumna);
    PoleKolumn->UtworzKolumny(rokKsiegowy());
    // New rows sum to nothing: outside the registers the total goes back into the chosen column.
    if (rodzaj == 0 && !podglad()) PoleKolumn->ustawRazem(r);
    wpiszKwotyKolumn();
  }
  ustawRodzajRejestru();
  rodzaj != 0 ? PoleStawekVAT_->Sumuj() : PoleStawekVAT_->Zeruj();
  PoleKolumn->Sumuj();
  WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej();
  rodzaj == 0 ? ustawieniaVat()->hide() : ustawieniaVat()->show();
  podswietlIstotnePola();
}

// The caller's amounts go into the panels that can take them: a single
// total into the book column when there are no VAT amounts or no VAT
// register, else the amounts per rate; the amounts per column in any case.
bool EdycjaWpisu::wpiszKwoty() {
  bool wynik = false;
  const bool saKwoty = aKwoty.jestTablica() && !aKwoty.tablica().empty();
  if (nKwota && (!saKwoty || rodzajRejestru() == 0)) {
    PoleKolumn->ustawRazem(*nKwota);
    PoleKolumn->Sumuj();
    wynik = true;
  } else if (saKwoty) {
    if (PoleStawekVAT_->wlaczony()) {
      std::vector<std::vector<Wartosc>> k;
      for (const auto& e : aKwoty.tablica())
        if (e.jestTablica()) k.emplace_back(e.tablica().begin(), e.tablica().end());
      PoleStawekVAT_->WpiszKwoty(k);
    }
    wynik = true;
  }
  return wpiszKwotyKolumn() || wynik;
}

bool EdycjaWpisu::wpiszKwotyKolumn() {
  if (!aPKPiR.jestTablica() || aPKPiR.tablica().empty()) return false;
  if (PoleKolumn->isEnabled()) {
    std::vector<std::pair<int, Liczba>> k;
    for (const auto& e : aPKPiR.tablica())
      if (e.jestTablica()) k.emplace_back(e[1].calkowitaLub(0), e[2].liczbaLub(0));
    PoleKolumn->WpiszKwoty(k);
  }
  return true;
}

// The VAT panel's total becomes the document's total and goes on to the
// book columns. A warehouse document outside the VAT registers and outside
// the book's columns is settlement only: its total is the gross amount.
void EdycjaWpisu::Sumuj() {
  if (PoleStawekVAT_ && PoleStawekVAT_->wlaczony()) {
    Liczba r;
    if (!cSymbol.empty() && rodzajRejestru() == 0) {
      int k = wartosc(KolumnaPKPiR).calkowitaLub(0);
      bool tylkoRozliczenie = lTylkoRozliczenie || k == 0 || (lRyczalt && k == 5);
      const bool wVat = !UstawieniaFirmyRoku::firmaOtwarta() || UstawieniaFirmyRoku::podatnikVatWRoku();
      r = wVat && !tylkoRozliczenie ? PoleStawekVAT_->RazemNetto() : PoleStawekVAT_->RazemBrutto();
    } else {
      r = PoleStawekVAT_->RazemBrutto();
      if (TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typTransakcji())) r = Kursy::przelicz(r, kurs(), waluta());
    }
    pole(Razem)->UstawDana(Wartosc(r));
  }
  if (!PoleKolumn) return;
  // Two rates: the book's value differs from the VAT one, so the columns are written even when empty.
  PoleKolumn->lWymusZapis = kurs() != kursVAT();
  if (!podglad() && PoleKolumn->isEnabled() && rodzajRejestru() == 0) PoleKolumn->ustawRazem(razem());
  if (!podglad()) PoleKolumn->Sumuj();
  uzupelnijDoZaplatyZeZlotych();
  aktualizujRozliczCalosc();
}

// What goes to the book: the net amount in złoty at the book's rate (the
// deductible VAT is no cost); outside the VAT registers the total.
Liczba EdycjaWpisu::razemDoPKPiR() const {
  int rodzaj = rodzajRejestru();
  bool wWalucie = TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typTransakcji());
  bool vat = PoleStawekVAT_ && PoleStawekVAT_->wlaczony();
  if (kurs() != kursVAT()) {
    if (Diagnostyka::wlaczona() && kursVAT().zero()) Diagnostyka::assert_("EdycjaWpisu:razemDoPKPiR bez kursu VAT");
    Liczba k = doZaplaty();
    if (vat && rodzaj != 0) {
      k = PoleStawekVAT_->RazemNetto();
      if (!wWalucie) k = Zaokraglij(Kursy::przeliczOdwrotnie(k, kursVAT(), waluta()), 2);
    }
    return Zaokraglij(Kursy::przelicz(k, kurs(), waluta()), 2);
  }
  if (rodzaj == 0) return razem();
  Liczba netto = PoleStawekVAT_ ? PoleStawekVAT_->RazemNetto() : Liczba(0);
  if (wWalucie) return Zaokraglij(Kursy::przelicz(netto, kurs(), waluta()), 2);
  return netto;
}

// A document outside the VAT registers takes its total from the columns.
void EdycjaWpisu::sumujPKPiR(const Liczba& suma) {
  if (podglad()) return;
  if (rodzajRejestru() == 0 && wartosc(KolumnaPKPiR).calkowitaLub(0) != 0 && PoleKolumn->CzyJestCoSumowac()) pole(Razem)->UstawDana(Wartosc(suma));
  aktualizujRozliczCalosc();
}

void EdycjaWpisu::ZmianaKonta() {
  const UstawieniaFirmyRoku ustawienia = UstawieniaFirmyRoku::wczytaj();
  auto* k = poleKonta();
  std::string zdarzenie = AllTrim(k->cZdarzenie);
  if (lMoznaZmienicKolumnePKPiR) pole(KolumnaPKPiR)->UstawDana(Wartosc(k->nKsiega));
  // Before the account's share is written below: a cost column opens it.
  if (wartosc(KolumnaPKPiR).calkowitaLub(0) != 0) kupWedlugKolumny();
  if (pole(TypWefo) && !k->WEFO_TYP.empty() && !(typWefo().empty() && !AllTrim(wartosc(NumerWefo).tekstLub("")).empty())) {
    pole(TypWefo)->UstawDana(Wartosc(k->WEFO_TYP));
    zmianaTypuDokumentuWefo();
  }
  if (lMoznaZmienicRodzajRejestru) pole(RejestrVat)->UstawDana(Wartosc(k->nRejestr));
  else PoleJako<PoleRejestru>(RejestrVat)->odswiez();
  PoleJako<PoleTypuTransakcji>(Transakcja)->ustawTypTransakcji(nTypTransakcji && *nTypTransakcji != 0 ? *nTypTransakcji : k->nTypTransakcji);
  pole(OznaczenieDokumentu)->UstawDana(Wartosc(cOznaczenieDokumentuVat ? *cOznaczenieDokumentuVat : k->cOznVat));
  auto* spec = oznaczenia();
  if (aOznaczeniaSpecjalneVAT.jestTablica() || lOznaczeniaSpecjalneVATZKonta) {
    spec->wyczysc();
    if (lOznaczeniaSpecjalneVATZKonta) spec->zKonta(*k);
    if (aOznaczeniaSpecjalneVAT.jestTablica())
      for (const auto& o : aOznaczeniaSpecjalneVAT.tablica()) spec->ustaw(o.tekstLub(""), true);
  }
  if (poleKlienta()->lTP) spec->ustaw("TP", true);
  std::string forma = AllTrim(wartosc(FormaPlatnosci).tekstLub(""));
  if (cFormaZaplaty && !cFormaZaplaty->empty()) {
    pole(FormaPlatnosci)->UstawDana(Wartosc(*cFormaZaplaty));
  } else if (forma.empty()) {
    std::string domyslna = poleKlienta()->cFormaZaplaty;
    if (domyslna.empty())
      domyslna = ustawienia.formaZaplaty;
    if (!domyslna.empty()) pole(FormaPlatnosci)->UstawDana(Wartosc(domyslna));
  }
  if (pole(Kup)->isEnabled()) pole(Kup)->UstawDana(Wartosc(Liczba(100) - k->nBezKupP));
  auto* uv = ustawieniaVat();
  int rodzaj = rodzajRejestru();
  if (uv->oOdliczenieVAT->isEnabled()) uv->oOdliczenieVAT->UstawDana(Wartosc(procentOdliczenia(rodzaj)));
  nMaxOdl = k->nMaxOdl;
  if (ustawienia.zmieniajKolumneKsiegi)
    konto().empty() ? pole(KolumnaPKPiR)->disable() : pole(KolumnaPKPiR)->enable();
  if (!zdarzenie.empty() && AllTrim(poleKlienta()->cZdarzenie).empty()) pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(zdarzenie));
  WlaczeniePol();
  if (uv->oNieZaliczajDoKup->isEnabled()) uv->oNieZaliczajDoKup->UstawDana(Wartosc(k->lKUP));
  if (uv->oUwzgledniajWSprzedazyOgolem) uv->oUwzgledniajWSprzedazyOgolem->UstawDana(Wartosc(true));
  if (pole(Razem)->isEnabled()) aktualizujRozliczCalosc();
}

void EdycjaWpisu::kupWedlugKolumny() {
  if (poleKsiegi()->koszt()) {
    pole(Kup)->show();
    pole(Kup)->enable();
    if (oNapisKup) oNapisKup->show();
  } else {
    pole(Kup)->hide();
    if (oNapisKup) oNapisKup->hide();
    pole(Kup)->disable();
    pole(Kup)->UstawDana(Wartosc(Liczba(100)));
  }
}

void EdycjaWpisu::ZmianaKsiegi() {
  kupWedlugKolumny();
  oznaczenia()->ustawKsiege(wartosc(KolumnaPKPiR).calkowitaLub(0));
  PoleKolumn->zmienKsiege(wartosc(KolumnaPKPiR).calkowitaLub(0));
  if (auto* p = dynamic_cast<PoleKolumnPKPiR*>(PoleKolumn.get())) {
    p->UtworzKolumny(rokKsiegowy());
    if (!cPESEL.empty()) p->cPESEL(cPESEL);
  } else if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(PoleKolumn.get())) {
    r->UtworzKolumny(rokKsiegowy());
  }
  const bool saKwoty = aKwoty.jestTablica() && !aKwoty.tablica().empty();
  if (nKwota && (!saKwoty || rodzajRejestru() == 0)) {
    if (!saKwoty) oGrupaZakladek->wybierz(2);
    PoleKolumn->ustawRazem(*nKwota);
  }
  if (aPKPiR.jestTablica() && !aPKPiR.tablica().empty()) wpiszKwoty();
}

// Purchases for exempt activities give no right to deduct input VAT
// (art. 86 ust. 1 ustawy o VAT): the same 0 whether the kind came with the
// account or was chosen in the register field.
Liczba EdycjaWpisu::procentOdliczenia(int rodzaj) const {
  if (PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(rodzaj)) return Liczba(0);
  return Liczba(100) - poleKonta()->nBezOdlP;
}

void EdycjaWpisu::ZmianaRodzajuRejestru() {
  PoleKolumn->nRejestr = rodzajRejestru();
  if (auto* p = dynamic_cast<PoleKolumnPKPiR*>(PoleKolumn.get())) p->UtworzKolumny(rokKsiegowy());
  else if (auto* r = dynamic_cast<PoleKolumnRyczaltu*>(PoleKolumn.get())) r->UtworzKolumny(rokKsiegowy());
  auto* uv = ustawieniaVat();
  if (uv->oOdliczenieVAT->isEnabled()) uv->oOdliczenieVAT->UstawDana(Wartosc(procentOdliczenia(rodzajRejestru())));
  WlaczeniePol();
}

void EdycjaWpisu::ustawRodzajRejestru() {
  int r = rodzajRejestru();
  // Outside VAT only the kinds that matter to the exemption's limit.
  // A book's purchases are offered their acquisitions; the lump-sum register holds revenue.
  PoleJako<PoleTypuTransakcji>(Transakcja)->ustawPozaVat(r == 0 && UstawieniaFirmyRoku::firmaOtwarta() && !UstawieniaFirmyRoku::podatnikVatWRoku(),
                                                         !lRyczalt);
  PoleJako<PoleTypuTransakcji>(Transakcja)->ustawRodzajRejestru(r);
  PoleJako<PoleOznaczeniaDokumentuVAT>(OznaczenieDokumentu)->ustawRodzajRejestru(r);
  oznaczenia()->ustawRodzajRejestru(r);
}

void EdycjaWpisu::podswietlIstotnePola() {
  KontekstZbioru kontekst;
  int rodzaj = rodzajRejestru();
  auto* uv = ustawieniaVat();
  auto* spec = oznaczenia();
  if (rodzaj == 0) {
    uv->hide();
    return;
  }
  if (lUkryj || !WorkSpace) {
    uv->lSprzedaz = uv->lZakup = spec->lSprzedaz = spec->lZakup = true;
    uv->ustawWidocznosc();
    spec->ustawWidocznosc();
    return;
  }
  Data d = dataOtrzymania();
  if (d.pusta()) d = dataSprzedazy();
  if (d.pusta()) d = dataObowiazkuPodatkowego();
  wybierzObszar();
  PoleStawekVAT_->podswietlIstotnePola(Wartosc::tablica({Wartosc::tablica({Wartosc("TYP_FAKT"), Wartosc(typTransakcji())}),
                                                         Wartosc::tablica({Wartosc("REJESTR"), Wartosc(rodzaj)}),
                                                         Wartosc::tablica({Wartosc("DATA_OTRZ"), Wartosc(d)})}));
  uv->lSprzedaz = spec->lSprzedaz = PoleStawekVAT_->lSprzedaz;
  uv->lZakup = spec->lZakup = PoleStawekVAT_->lZakup;
  if (PoleRejestru::dostawaTowarowIUslug(rodzaj)) uv->lSprzedaz = spec->lSprzedaz = true;
  if (PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(rodzaj) ||
      PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(rodzaj) ||
      PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(rodzaj))
    uv->lZakup = spec->lZakup = true;
  uv->ustawWidocznosc();
  spec->ustawWidocznosc();
}

// What depends on the transaction type follows it: the markings, the rates
// offered, the amount to settle, the currency rules and the highlighting.
void EdycjaWpisu::zmianaTypuTransakcji() {
  PoleJako<PoleTypuTransakcji>(Transakcja)->zmianaTypuTransakcji();
  oznaczenia()->ustawTypTransakcji(typTransakcji());
  PoleStawekVAT_->UtworzStawkiVAT();
  aktualizujRozliczCalosc();
  zmianaWaluty(false);
  podswietlIstotnePola();
  ustawieniaVat()->przeliczObowiazek();
}

// "Nie podlega zdrowotnemu" and "Własna kwota" exclude each other.
void EdycjaWpisu::ZmianaZdrowotne() {
  auto* nie = pole(NiePodlegaZdrowotnemu);
  auto* wlasna = pole(WlasnaKwota);
  auto* kwota = pole(KwotaZdrowotnego);
  auto wlacz = [this](::Pole* p, bool tak) { tak && !podglad() ? p->enable() : p->disable(); };
  if (wartosc(NiePodlegaZdrowotnemu).logicznaLub(false)) {
    wlacz(nie, true);
    wlacz(wlasna, false);
    wlasna->UstawDana(Wartosc(false));
    wlacz(kwota, false);
    kwota->UstawDana(Wartosc(Liczba(0)));
  } else if (wartosc(WlasnaKwota).logicznaLub(false)) {
    wlacz(wlasna, true);
    wlacz(nie, false);
    nie->UstawDana(Wartosc(false));
    wlacz(kwota, true);
  } else {
    wlacz(nie, true);
    wlacz(wlasna, true);
    wlacz(kwota, false);
    kwota->UstawDana(Wartosc(Liczba(0)));
  }
  if (oGrupaZakladek) oGrupaZakladek->invalidateRect();
}

void EdycjaWpisu::ZmianaKasowyPIT() { ZmianaOstrzezeniaKasowegoPIT(); }

// The "!" beside the cash-method box: the cash method needs a partner with a
// NIP, not a related one, and a document subject to settlement.
void EdycjaWpisu::ZmianaOstrzezeniaKasowegoPIT() {
  bool ostrzez = pole(KasowyPit) && wartosc(KasowyPit).logicznaLub(false) &&
                 (nip().empty() || oznaczenia()->ma("TP") || rodzajRozliczenia() == 0);
  if (Pole(UwagaKasowegoPit)) ostrzez ? Pole(UwagaKasowegoPit)->show() : Pole(UwagaKasowegoPit)->hide();
}

// The year of the booking date may be typed only after the user unlocks it.
void EdycjaWpisu::zmianaBlokadyRokuKsiegowego() {
  auto& rok = poleDaty(DataKsiegowania)->pole(PoleDaty::Rok);
  rok.isEnabled() ? rok.disable() : rok.enable();
}

