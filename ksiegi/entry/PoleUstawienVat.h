#pragma once
// The entry editor's VAT settings panel: sale, tax-point, receipt and
// bad-debt dates, the VAT months of both sides and the deduction settings,
// shown and enabled by the sides of the JPK_VAT file the document concerns.
#include <functional>
#include <optional>
#include <vector>

#include "platform/Rdzen.h"

class PoleStawekVAT;

class PoleUstawienVat : public PanelSkalowalny {
 public:
  PoleUstawienVat(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // Builds the widgets; the owner assigns the three blocks first.
  Kontrolka& create(const Wartosc& pomoc = Wartosc()) override;
  void disable(bool flaga = false) override;
  void enable() override {}

  // The help topics of the dates and months.
  enum Pomoc : int {
    PomocDatySprzedazy = 3,
    PomocDatyObowiazkuPodatkowego = 27,
    PomocMiesiacaVatNaleznego = 28,
    PomocDatyWplywu = 52,
    PomocMiesiacaVatNaliczonego = 184,
    PomocNazwyUslugi = 1641,
  };

  bool lSprzedaz = true, lZakup = true;
  BlokPtr bMiesiacKsiegowy, bRodzajRejestru, bZlyDlug;
  // The document's transaction type (TYP_FAKT): which rule the input VAT month follows.
  BlokPtr bTypTransakcji;
  // Run after the tax-point date changed (the exchange rates follow it).
  BlokPtr bZmianaDatyObowiazkuPodatkowego;
  PoleStawekVAT* oPoleStawekVAT = nullptr;
  // The document's issue and event dates, of which an intra-Community
  // supply's or acquisition's tax point comes.
  std::function<Data()> bDataDokumentu, bDataZdarzenia;

  bool waliduj();
  void ustawDana(const Wartosc& data);
  void ustawDateObowiazkuPodatkowego(const Data& d) { oDataObowiazkuPodatkowego->UstawDana(d); }
  void ustawDateSprzedazy(const Data& d) { oDataSprzedazy->UstawDana(d); }
  void ustawDateOtrzymania(const Data& d) { oDataOtrzymania->UstawDana(d); }
  Data pobierzDateObowiazkuPodatkowego() const { return lSprzedaz ? data(*oDataObowiazkuPodatkowego) : Data(); }
  Data pobierzDateSprzedazy() const { return lSprzedaz ? data(*oDataSprzedazy) : Data(); }
  Data pobierzDateOtrzymania() const { return lZakup ? data(*oDataOtrzymania) : Data(); }
  int pobierzMiesiac() const;
  int pobierzMiesiacDostawy() const;
  int pobierzMiesiacOtrzymania() const;
  int pobierzRok() const;
  int pobierzRokDostawy() const;
  int pobierzRokOtrzymania() const;
  Data pobierzDateZaliczeniaDoVatSprzedazy() const { return data(*oMiesiacZaliczeniaDoVatDostawy); }
  Data pobierzDateZaliczeniaDoVatZakupow() const { return data(*oMiesiacZaliczeniaDoVatOtrzymania); }
  void ustawDateZaliczeniaDoVatSprzedazy(const Data& d) { oMiesiacZaliczeniaDoVatDostawy->UstawDana(d); }
  void ustawDateZaliczeniaDoVatZakupow(const Data& d) { oMiesiacZaliczeniaDoVatOtrzymania->UstawDana(d); }
  Data pobierzDateDoZlegoDlugu() const;
  void ustawDateDoZlegoDlugu(const Data& d);
  void ustawWidocznosc();
  void zmianaDatySprzedazy();
  // The tax point the document's dates give it: the sale date; for an
  // intra-Community supply or acquisition (art. 20 ust. 1 and 5 ustawy o VAT)
  // the invoice's date, no later than the 15th of the month after the
  // delivery, the earlier of the sale and event dates.
  Data obowiazekZDat() const;
  // The tax point set again from the dates, unless someone gave it: run when
  // a date or the transaction type it comes of changed.
  void przeliczObowiazek();
  void zmianaDatyObowiazkuPodatkowego();
  void zmianaDatyOtrzymania();
  // The first day of the month the input VAT of a document received on
  // `wplyw` is deducted in (art. 86 ust. 10 and 10b ustawy o VAT): the
  // receipt's month, or for an acquisition whose buyer owes the output tax the
  // month of that tax (the sales VAT month) where the act puts it there.
  Data okresOdliczenia(const Data& wplyw) const;
  // The input VAT month set again by the receipt date, as typing it does
  // (after the transaction type changed the rule).
  void przeliczMiesiacOdliczenia();
  int nOdliczenieVATRodzaj() const { return nOdliczenieVATRodzaj_; }

  // A new entry's sale, tax-point and receipt dates and VAT months come from
  // its document date and follow it until someone sets them otherwise: each
  // remembers the value it was last given, and one that no longer holds it
  // stays as it is from then on. A VAT month follows only with its date.
  void zapamietajDomyslne();
  void zapomnijDomyslne() { domyslne_.clear(); }
  void przeniesDomyslne(const Data& d);
  // The field still holds the value it was last given as a default.
  bool domyslna(const Pole* p) const;
  // The user gave the field's value (even the one it held): it follows the
  // document date no more.
  void podana(const Pole* p);

  std::shared_ptr<Napis> oDataZlyDlugNapis, oDataSprzedazyNapis, oDataObowiazkuPodatkowegoNapis,
      oMiesiacZaliczeniaDoVatDostawyNapis, oDataOtrzymaniaNapis, oMiesiacZaliczeniaDoVatOtrzymaniaNapis, oOdliczenieVATNapis,
      oOdliczenieWspolczynnikVATNapis, oBrakOdliczeniaWspolcznnikVATNapis;
  std::shared_ptr<PoleDaty> oDataZlyDlug, oDataSprzedazy, oDataObowiazkuPodatkowego, oDataOtrzymania;
  std::shared_ptr<PoleMiesiaca> oMiesiacZaliczeniaDoVatDostawy, oMiesiacZaliczeniaDoVatOtrzymania;
  std::shared_ptr<PoleZlotowki> oOdliczenieVAT;
  std::shared_ptr<PoleZaznaczenia> oNieZaliczajDoKup, oUwzgledniajWSprzedazyOgolem;
  std::shared_ptr<PrzyciskInfo> oOdliczenieWspolczynnikVATPrzycisk;
  std::shared_ptr<PoleTekstowe> oNazwaUslugi;

 private:
  static Data data(const Pole& p) { return p.PobierzDana().dataLub(); }
  int rodzajRejestru() const { return bRodzajRejestru ? Eval(bRodzajRejestru).calkowitaLub(0) : 0; }
  int typTransakcji() const { return bTypTransakcji ? Eval(bTypTransakcji).calkowitaLub(0) : 0; }
  bool zlyDlug() const { return bZlyDlug && Eval(bZlyDlug).logicznaLub(false); }
  std::optional<bool> lOstatniaSprzedaz_, lOstatniZakup_, lOstatniZlyDlug_;
  bool lDisabled_ = false;
  int nOdliczenieVATRodzaj_ = 0;
  Data obowiazekWyliczony_;  // the tax point przeliczObowiazek last set
  struct Domyslna {
    Pole* pole;
    Pole* data;  // a month's date, without which the month does not follow; none for a date
    Wartosc wartosc;
  };
  std::vector<Domyslna> domyslne_;
};
