// The entry's currency: the code, the rate of the book and the separate VAT
// rate with their tables, which of them the form shows, and the amount to
// pay (stated in the currency) converted into złoty where it belongs.
#include "EdycjaWpisu.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "PoleStawekVAT.h"
#include "platform/Funkcje.h"
#include "platform/Kartoteki.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Podpowiedz.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
const char* const kPodpowiedzPrzeliczenia = "Wartość została przeliczona na podstawie kwoty do zapłaty oraz kursu";
const int kStawkaPodstawowa = 22;
}  // namespace

std::string EdycjaWpisu::waluta() const { return oWaluta ? Upper(AllTrim(oWaluta->PobierzDana().tekstLub(""))) : std::string(); }
Liczba EdycjaWpisu::kurs() const { return oKurs->PobierzDana().liczbaLub(0); }
bool EdycjaWpisu::wartosciWWalucie() const { return TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(typTransakcji()); }

// A document kept in its currency has no VAT rate: its VAT is stated in the currency.
Liczba EdycjaWpisu::kursVAT() const { return wartosciWWalucie() ? Liczba(0) : oKursVAT->PobierzDana().liczbaLub(0); }
std::string EdycjaWpisu::kursVATTabela() const { return wartosciWWalucie() ? std::string(25, ' ') : oKursVAT->pobierzTabele(); }
Data EdycjaWpisu::kursVatDataTabeli() const { return wartosciWWalucie() ? Data() : oKursVAT->pobierzDateTabeli(); }

void EdycjaWpisu::ustawWalute(const std::string& kod, bool pobierzKurs) {
  // A code a caller brings goes on the currency card file, so lists and rate look-ups know it.
  Waluty::musiIstniec(kod);
  oWaluta->UstawDana(Wartosc(Upper(AllTrim(kod))));
  zmianaWaluty(pobierzKurs);
}

namespace {
// A rate given for the home currency means nothing; an empty table number or date keeps the one there.
void ustawKursPola(PoleKursu& p, const std::string& waluta, const Liczba& k, const Wartosc& tabela, const Wartosc& data) {
  if (!Waluta::obca(waluta)) return;
  p.UstawDana(Wartosc(k));
  if (tabela.jestTekst() && !AllTrim(tabela.tekst()).empty()) p.ustawTabele(tabela.tekst());
  if (data.jestData() && !data.data().pusta()) p.ustawDateTabeli(data.data());
}
}  // namespace

void EdycjaWpisu::ustawKurs(const Liczba& k, const Wartosc& tabela, const Wartosc& data) { ustawKursPola(*oKurs, waluta(), k, tabela, data); }

// A rate typed in is no table's unless it is the one already there.
void EdycjaWpisu::wpiszKurs(const Liczba& k, bool vat) {
  PoleKursu& p = vat ? *oKursVAT : *oKurs;
  if (!Waluta::obca(waluta()) || p.PobierzDana().liczbaLub(0) == k) return;
  p.UstawDana(Wartosc(k));
  p.ustawTabele("");
  p.ustawDateTabeli(Data());
}
void EdycjaWpisu::ustawKursVAT(const Liczba& k, const Wartosc& tabela, const Wartosc& data) {
  ustawKursPola(*oKursVAT, waluta(), k, tabela, data);
}

// The VAT base's rate is of another day than the book's (an intra-Community
// supply invoiced after its delivery): it is fetched and shown on its own.
bool EdycjaWpisu::wlasnyDzienKursuVat() const {
  const Data v = dataKursuVat();
  return !v.pusta() && v != dataKursu();
}

// The currency, its rates and the payment fields kept consistent; with
// `pobierzKurs` the rate of the last working day before the earlier of the
// document and event dates is fetched (art. 31a ust. 1 ustawy o VAT) and the
// VAT rate takes it too.
EdycjaWpisu& EdycjaWpisu::zmianaWaluty(bool pobierzKurs) {
  const bool wWalucie = wartosciWWalucie();
  const std::string w = waluta();
  const bool krajowa = Waluta::krajowa(w);
  auto* doZaplaty = pole(DoZaplaty);
  if (!pole(Zaplacono)->isEnabled() && !pole(RozliczCalosc)->isEnabled()) {
    doZaplaty->disable();
  } else if (moznaZmienicWartoscRozrachunku(wartosc(Zaplacono), w)) {
    doZaplaty->enable();
    // The amount shown was the złoty one: in the currency it follows from the
    // złoty amounts until the user types the invoice's own.
    if (!nDoZaplatyWPU) {
      lDoZaplatyZeZlotych_ = true;
      uzupelnijDoZaplatyZeZlotych();
    }
  } else {
    doZaplaty->disable();
    doZaplaty->UstawDana(Wartosc(wartoscRozrachunku()));
    if (Diagnostyka::wlaczona() && nDoZaplatyWPU) Diagnostyka::assert_("EdycjaWpisu:zmianaWaluty z podaną kwotą do zapłaty");
  }
  pole(DoZaplaty)->setSymbol(w);
  pole(Zaplacono)->setSymbol(w);
  if (!Waluta::obca(w)) lDoZaplatyZeZlotych_ = false;

  if (pobierzKurs && !podglad()) {
    oKurs->pobierzZDniaPoprzedzajacego();
    if (wlasnyDzienKursuVat()) {
      oKursVAT->pobierzZDniaPoprzedzajacego();
    } else {
      oKursVAT->UstawDana(oKurs->PobierzDana());
      oKursVAT->ustawTabele(oKurs->pobierzTabele());
      oKursVAT->ustawDateTabeli(oKurs->pobierzDateTabeli());
    }
  } else if (!pobierzKurs && krajowa) {
    oKurs->UstawDana(Wartosc(Liczba(0)));
    oKursVAT->UstawDana(Wartosc(Liczba(0)));
  }
  for (int s : {NapisKursu, Kurs}) krajowa ? Pole(s)->hide() : Pole(s)->show();

  Liczba vat = oKursVAT->PobierzDana().liczbaLub(0);
  bool ukryjVat = wWalucie || krajowa ||
                  (!UstawieniaFirmyRoku::wczytaj().kursVatZawsze && !wlasnyDzienKursuVat() && (vat.zero() || vat == kurs()));
  auto* calosc = Pole(RozliczCalosc);
  if (ukryjVat) {
    for (int s : {NapisKursuVat, KursVat}) Pole(s)->hide();
    calosc->setPos(Punkt{260, calosc->pozycja().y});
    calosc->ustawNapis("Rozlicz całość");
    if (calosc->cargo.jestTablica() && calosc->cargo.tablica().size() >= 2)
      calosc->setSize(Rozmiar{calosc->cargo[1].calkowitaLub(0), calosc->cargo[2].calkowitaLub(0)});
  } else {
    for (int s : {NapisKursuVat, KursVat}) Pole(s)->show();
    calosc->setPos(Punkt{120, calosc->pozycja().y});
    calosc->ustawNapis("");
    calosc->setSize(Rozmiar{15, calosc->currentSize().wys});
  }
  if (wWalucie) PoleStawekVAT_->UtworzStawkiVAT();
  opiszWaluteZakladkiVat();
  return *this;
}

void EdycjaWpisu::opiszWaluteZakladkiVat() {
  if (!oGrupaZakladek || oGrupaZakladek->zakladki().empty()) return;
  const std::string w = waluta();
  // A foreign document's VAT amounts are in złoty, converted at the VAT rate,
  // unless the document is kept in its currency (OSS, IOSS); the caption names
  // the document's currency either way, so that nobody types euro for złoty.
  std::string napis = "VAT";
  if (Waluta::obca(w)) napis += wartosciWWalucie() ? " – kwoty w " + w : " – kwoty w zł (dokument w " + w + ")";
  auto& strona = *oGrupaZakladek->zakladki()[0];
  if (strona.napis() != napis) strona.ustawNapis(napis);
}

// While the VAT rate is hidden it follows the book's rate; once shown it is edited on its own.
void EdycjaWpisu::zmianaKursu() {
  if (!oKursVAT->isVisible() && !wlasnyDzienKursuVat()) {
    oKursVAT->UstawDana(oKurs->PobierzDana());
    oKursVAT->ustawTabele(oKurs->pobierzTabele());
    oKursVAT->ustawDateTabeli(oKurs->pobierzDateTabeli());
  }
  przeliczKwoteWWalucie();
}

void EdycjaWpisu::zmianaKursuVAT() { przeliczKwoteWWalucie(); }

// The amount to pay, stated in the currency, converted into złoty: into the
// VAT panel at the VAT rate (the row UstalMiejsceKwotyPrzeliczonejZWaluty
// names), or into "Razem" at the book's rate when there is no VAT panel.
bool EdycjaWpisu::przeliczKwoteWWalucie() {
  if (!oWaluta->isEnabled()) return false;
  const bool wWalucie = wartosciWWalucie();
  if (!pole(DoZaplaty)->isEnabled()) {
    if (wWalucie) Sumuj();
    return false;
  }
  if (Waluta::krajowa(waluta())) return false;
  // The złoty amounts were typed, not the amount to pay: they stay, and the
  // amount to pay follows them at the new rate.
  if (lDoZaplatyZeZlotych_ && !wWalucie) {
    uzupelnijDoZaplatyZeZlotych();
    return false;
  }
  if (wWalucie) {
    if (PoleStawekVAT_->wlaczony()) {
      PoleStawekVAT_->UstawBrutto(kStawkaPodstawowa, doZaplaty());
      Sumuj();
    }
    return false;
  }
  // No rate yet (no table fetched, none typed): converting would wipe the amounts with zeros.
  if ((PoleStawekVAT_->wlaczony() ? kursVAT() : kurs()).zero()) return false;
  if (PoleStawekVAT_->wlaczony()) {
    Liczba k = Zaokraglij(Kursy::przelicz(doZaplaty(), kursVAT(), waluta()), 2);
    bool brutto = true;
    Wartosc stawka;
    std::string miejsce;
    UstalMiejsceKwotyPrzeliczonejZWaluty(brutto, stawka, miejsce);
    int kod = stawka.jestLiczba() ? stawka.calkowitaLub(kStawkaPodstawowa) : kStawkaPodstawowa;
    brutto ? PoleStawekVAT_->UstawBrutto(kod, k) : PoleStawekVAT_->UstawNetto(kod, k);
    SHOWHELP(*PoleStawekVAT_, kPodpowiedzPrzeliczenia);
  } else {
    pole(Razem)->UstawDana(Wartosc(Zaokraglij(Kursy::przelicz(doZaplaty(), kurs(), waluta()), 2)));
    SHOWHELP(*pole(Razem), kPodpowiedzPrzeliczenia);
  }
  Sumuj();
  return false;
}

// Where an amount converted from the currency belongs, by the register kind
// and the transaction type: the first rule that matches decides.
void EdycjaWpisu::UstalMiejsceKwotyPrzeliczonejZWaluty(bool& brutto, Wartosc& stawka, std::string& miejsce) const {
  const int rodzaj = rodzajRejestru();
  const int typ = typTransakcji();
  auto ustaw = [&](bool b, Wartosc s, const char* m) {
    brutto = b;
    stawka = std::move(s);
    miejsce = m;
  };
  if (rodzaj == 1 && TypyTransakcji::MechanizmPodzielonejPlatnosci(typ)) return ustaw(true, Wartosc(), "suma kwot brutto");
  if (rodzaj == 1 && TypyTransakcji::odwrotneObciazenie(typ, rodzaj)) return ustaw(false, Wartosc(-2), "kwota nie podlega");
  if (rodzaj == 1 && typ == 24) return ustaw(false, Wartosc(-1), "kwota zwolniona");
  if (rodzaj >= 2 && rodzaj <= 7 && proceduraVATmarza()) return ustaw(false, Wartosc(-2), "kwota nie podlega");
  if (typ == 0) return ustaw(true, Wartosc(), "suma kwot brutto");
  // An export and an intra-Community supply are taxed at 0 % (art. 41 ust. 3 and 4 ustawy o VAT).
  if (rodzaj == 1 && (typ == TTEksport || typ == TTWdt)) return ustaw(false, Wartosc(0), "kwota 0%");
  ustaw(false, Wartosc(), "suma kwot netto");
}
