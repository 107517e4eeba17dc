// The settlement section: which settlement kinds the entry's account, book
// column, register kind and source document allow, the payment fields kept
// in step with the chosen kind and payment form, the value the settlement is
// opened for and whether the user may change the amount to pay.
#include "EdycjaWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PoleStawekVAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
const char* const kRodzaje[] = {"Nie podlega rozrachunkom", "Należność", "Zobowiązanie"};

bool symbolW(const std::string& symbol, const char* lista) { return !symbol.empty() && std::string(lista).find(symbol) != std::string::npos; }
}  // namespace

int EdycjaWpisu::kolumnaKsiazki() const {
  int k = wartosc(KolumnaPKPiR).calkowitaLub(0);
  return lRyczalt || k == 0 ? k : FunkcjeKsiegowe::kolumnaKsiazki(k);
}

// Which kinds the drop-down offers besides "Nie podlega rozrachunkom":
// 0 none, 1 the receivable, 2 the liability, 3 both. The first rule that applies decides.
int EdycjaWpisu::typRozliczenia() const {
  if (konto().empty() || lNiePodlegaRozliczeniu) return 0;
  const bool samochod = poleKonta()->lSamochod;
  const int k = kolumnaKsiazki();
  const int r = rodzajRejestru();
  const bool koszt = k == 0 || (k >= 10 && k <= 17);
  if (!cSymbol.empty()) {
    if (samochod) return 0;
    const char* sprzedaz = "WZ |WZ+|KWZ|FA |FA+|KFA|RA |KRA|FZ |KFZ|PA |KPA";
    if (symbolW(cSymbol, sprzedaz) && (k == 0 || k == 7 || k == 8 || lRyczalt)) return 1;
    if (symbolW(cSymbol, sprzedaz) && k == 16) return 3;
    if (symbolW(cSymbol, "PZ |KPZ|RR |KRR") && koszt) return 2;
    if (symbolW(cSymbol, "FW |KFW") && koszt) return 3;
    return 0;
  }
  if (lRyczalt) {
    if (r == 0) return k != 0 ? 1 : 3;
    return r == 1 ? 1 : 2;
  }
  if (!samochod && (k == 7 || k == 8)) return 1;
  if (!samochod && k == 0) return r == 0 ? 3 : r == 1 ? 1 : 2;
  if (samochod || (k >= 10 && k <= 17)) return 2;
  return 0;
}

// The list changes only when the type does, so a kind the user chose
// survives as long as the entry allows the same kinds.
EdycjaWpisu& EdycjaWpisu::UstawieniaRozliczenia() {
  const int typ = typRozliczenia();
  if (typ == nObecnyTypRozliczenia.value_or(3)) return *this;
  auto* p = PoleJako<PoleZwijane>(RodzajRozrachunku);
  const int byl = rodzajRozliczenia();
  p->clear();
  p->addItem(kRodzaje[0]);
  if (typ == 1 || typ == 3) p->addItem(kRodzaje[1]);
  if (typ == 2 || typ == 3) p->addItem(kRodzaje[2]);
  nObecnyTypRozliczenia = typ;
  // A one-item list (nothing to settle) has its only item chosen. The
  // payment fields follow only a kind that changed: a record being filled
  // keeps its payment and currency.
  int pozycja = !UstawieniaFirmyRoku::wczytaj().ksiegujRozrachunki || typ == 3 ? 1 : 2;
  pozycja = std::min(pozycja, p->ileElementow());
  p->UstawDana(p->elementy()[static_cast<size_t>(pozycja - 1)].wartosc);
  if (rodzajRozliczenia() != byl) zmianaRozliczenia();
  return *this;
}

int EdycjaWpisu::rodzajRozliczenia() const {
  auto* p = PoleJako<PoleZwijane>(RodzajRozrachunku);
  if (!p) return 0;
  std::string t = p->PobierzZawartosc();
  return t == kRodzaje[1] ? 1 : t == kRodzaje[2] ? 2 : 0;
}

// 0, 1 and 2 name the items; a text is an item's text; any other number
// changes nothing. An item the list does not offer is not chosen. Choosing
// runs zmianaRozliczenia, as the user's choice does.
void EdycjaWpisu::ustawRodzajRozliczenia(const Wartosc& rodzaj) {
  auto* p = PoleJako<PoleZwijane>(RodzajRozrachunku);
  if (rodzaj.jestTekst()) {
    p->wpisz(rodzaj.tekst());
    return;
  }
  int r = rodzaj.calkowitaLub(-1);
  if (r < 0 || r > 2) return;
  p->wpisz(kRodzaje[r]);
}

Liczba EdycjaWpisu::wartoscRozrachunku() const { return nWartoscRozrachunku ? *nWartoscRozrachunku : wartoscRozrachunkuWyliczona(); }

// The value a settlement is opened for: the total, or the net total for the
// transactions whose VAT the buyer settles, or the gross in the currency for
// documents kept in it.
Liczba EdycjaWpisu::wartoscRozrachunkuWyliczona() const {
  const int typ = typTransakcji();
  const int r = rodzajRejestru();
  if (const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj(); u.vatPodlegaRozrachunkowi) {
    const Data& doDnia = u.vatPodlegaRozrachunkowiDoDnia;
    if (doDnia.pusta() || dataDokumentu() <= doDnia) return razem();
  }
  if (TypyTransakcji::odwrotneObciazenie(typ, r) || TypyTransakcji::importUslug(typ, r) ||
      TypyTransakcji::WewnatrzwspolnotoweNabycieTowarow(typ, r) || TypyTransakcji::wewnatrzwspolnotoweNabycieSrodkaTransportu(typ, r) ||
      TypyTransakcji::wewnatrzwspolnotoweNabyciePaliwSilnikowych(typ, r))
    return PoleStawekVAT_->RazemNetto();
  if (wartosciWWalucie() && PoleStawekVAT_->wlaczony()) return PoleStawekVAT_->RazemBrutto();
  return razem();
}

// A given amount equal to the computed value, or zero, is automatic again.
void EdycjaWpisu::autoDoZaplatyWPU() {
  if (nDoZaplatyWPU && (nDoZaplatyWPU->zero() || *nDoZaplatyWPU == wartoscRozrachunkuWyliczona())) nDoZaplatyWPU.reset();
}

bool EdycjaWpisu::moznaZmienicWartoscRozrachunku(const Wartosc&, std::optional<std::string> w) {
  autoDoZaplatyWPU();
  if (nDoZaplatyWPU) return true;
  if (wartosciWWalucie() && PoleStawekVAT_->wlaczony()) return false;
  return Waluta::obca(w ? *w : waluta());
}

void EdycjaWpisu::ustawFormePlatnosci(const std::string& f) { pole(FormaPlatnosci)->UstawDana(Wartosc(f)); }
void EdycjaWpisu::ustawTerminZaplaty(const Data& d) { pole(TerminPlatnosci)->UstawDana(Wartosc(d)); }

void EdycjaWpisu::ustawZaplacono(const Liczba& kwota) {
  pole(Zaplacono)->UstawDana(Wartosc(kwota));
  pole(RozliczCalosc)->UstawDana(Wartosc(!kwota.zero() && kwota == doZaplaty()));
  zmianaRozliczCalosc();
}

void EdycjaWpisu::ustawDoZaplaty(const Liczba& kwota, bool zmiana) {
  pole(DoZaplaty)->UstawDana(Wartosc(kwota));
  nDoZaplatyWPU = kwota;
  if (zmiana) zmianaDoZaplaty();
}

void EdycjaWpisu::ustawWartoscRozrachunku(const Liczba& kwota) {
  nWartoscRozrachunku = kwota;
  nDoZaplatyWPU = kwota;
}

EdycjaWpisu& EdycjaWpisu::niePodlegaRozliczeniu() {
  lNiePodlegaRozliczeniu = true;
  return *this;
}

// A settlement without a book or register entry: only accounts outside both may be chosen.
EdycjaWpisu& EdycjaWpisu::tylkoRozliczenie() {
  lTylkoRozliczenie = true;
  lMoznaZmienicRodzajRejestru = false;
  lMoznaZmienicKolumnePKPiR = false;
  poleKonta()->filtr = "KSIEGA==0.AND.REJESTR==0";
  setTitle(numerDokumentu().empty() ? std::string("Wprowadzanie rozrachunku")
                                    : "Wprowadzanie rozrachunku do dokumentu " + numerDokumentu());
  return *this;
}

void EdycjaWpisu::zmianaRozliczenia() {
  if (rodzajRozliczenia() == 0) {
    pole(FormaPlatnosci)->UstawDana(Wartosc(std::string()));
    for (int s : {FormaPlatnosci, TerminPlatnosci, Zaplacono, RozliczCalosc, DoZaplaty}) pole(s)->disable();
    nDoZaplatyWPU.reset();
    oWaluta->UstawDana(Wartosc(std::string()));
    oWaluta->disable();
    pole(Zaplacono)->UstawDana(Wartosc(Liczba(0)));
    pole(DoZaplaty)->UstawDana(Wartosc(Liczba(0)));
    pole(RozliczCalosc)->UstawDana(Wartosc(false));
  } else {
    if (cFormaZaplaty && !cFormaZaplaty->empty()) {
      pole(FormaPlatnosci)->UstawDana(Wartosc(*cFormaZaplaty));
    } else if (AllTrim(wartosc(FormaPlatnosci).tekstLub("")).empty()) {
      std::string forma = AllTrim(poleKlienta()->cFormaZaplaty);
      if (forma.empty())
        forma = UstawieniaFirmyRoku::wczytaj().formaZaplaty;
      if (!forma.empty()) pole(FormaPlatnosci)->UstawDana(Wartosc(forma));
    }
    zmianaFormyPlatnosci(false, false);
    if (dTerminZaplaty && !dTerminZaplaty->pusta()) pole(TerminPlatnosci)->UstawDana(Wartosc(*dTerminZaplaty));
    if (nWartoscZaplaty) {
      pole(Zaplacono)->UstawDana(Wartosc(*nWartoscZaplaty));
      pole(RozliczCalosc)->UstawDana(Wartosc(!nWartoscZaplaty->zero() && doZaplaty() == *nWartoscZaplaty));
    }
    if (!podglad()) {
      for (int s : {FormaPlatnosci, TerminPlatnosci, Zaplacono, RozliczCalosc}) pole(s)->enable();
      oWaluta->enable();
    }
    if (doZaplaty().zero()) pole(DoZaplaty)->UstawDana(Wartosc(wartoscRozrachunku()));
    if (!podglad() && moznaZmienicWartoscRozrachunku(wartosc(DoZaplaty), waluta())) pole(DoZaplaty)->enable();
  }
  ZmianaOstrzezeniaKasowegoPIT();
}

// The term follows the payment form unless a caller gave one; the form's own
// "settle the whole" applies only when asked and nothing was paid by a caller.
void EdycjaWpisu::zmianaFormyPlatnosci(bool termin, std::optional<bool> calosc) {
  bool zCaloscia = calosc.value_or(termin);
  auto* forma = PoleJako<PoleFormyZaplaty>(FormaPlatnosci);
  if (dTerminZaplaty && !dTerminZaplaty->pusta() && !termin) {
    pole(TerminPlatnosci)->UstawDana(Wartosc(*dTerminZaplaty));
  } else {
    Data d = forma->ObliczTerminZaplaty(dataDokumentu());
    if (!d.pusta()) pole(TerminPlatnosci)->UstawDana(Wartosc(d));
  }
  if (nWartoscZaplaty) {
    pole(Zaplacono)->UstawDana(Wartosc(*nWartoscZaplaty));
    if (!nWartoscZaplaty->zero() && doZaplaty() == *nWartoscZaplaty) {
      pole(RozliczCalosc)->UstawDana(Wartosc(true));
      zCaloscia = false;
    } else {
      pole(RozliczCalosc)->UstawDana(Wartosc(false));
    }
  }
  if (zCaloscia) {
    pole(RozliczCalosc)->UstawDana(Wartosc(forma->rozliczCalosc()));
    aktualizujRozliczCalosc();
  }
}

void EdycjaWpisu::uzupelnijDoZaplatyZeZlotych() {
  if (podglad() || rodzajRozliczenia() == 0 || nDoZaplatyWPU || (!doZaplaty().zero() && !lDoZaplatyZeZlotych_)) return;
  if (!Waluta::obca(waluta()) || wartosciWWalucie() || !pole(DoZaplaty)->isEnabled()) return;
  const bool vat = PoleStawekVAT_ && PoleStawekVAT_->wlaczony();
  const Liczba kursZlotych = vat ? kursVAT() : kurs();
  // Until a rate is known there is no amount in the currency to show.
  lDoZaplatyZeZlotych_ = true;
  pole(DoZaplaty)->UstawDana(Wartosc(Kursy::przeliczOdwrotnie(wartoscRozrachunkuWyliczona(), kursZlotych, waluta())));
}

void EdycjaWpisu::zmianaDoZaplaty() {
  lDoZaplatyZeZlotych_ = false;
  nDoZaplatyWPU = doZaplaty();
  przeliczKwoteWWalucie();
  autoDoZaplatyWPU();
}

void EdycjaWpisu::zmianaZaplacono() {}

void EdycjaWpisu::zmianaRozliczCalosc() {
  if (wartosc(RozliczCalosc).logicznaLub(false)) {
    pole(Zaplacono)->disable();
    pole(Zaplacono)->UstawDana(Wartosc(doZaplaty()));
  } else {
    if (!podglad() && rodzajRozliczenia() != 0) pole(Zaplacono)->enable();
    if (wartosc(Zaplacono).liczbaLub(0) == doZaplaty()) pole(Zaplacono)->UstawDana(Wartosc(Liczba(0)));
  }
}

void EdycjaWpisu::aktualizujRozliczCalosc() {
  if (rodzajRozliczenia() == 0) return;
  if (!pole(DoZaplaty)->isEnabled()) pole(DoZaplaty)->UstawDana(Wartosc(wartoscRozrachunku()));
  if (wartosc(RozliczCalosc).logicznaLub(false)) pole(Zaplacono)->UstawDana(Wartosc(doZaplaty()));
}
