// The sales reports of online platforms (Uber, an order report, Allegro,
// Amazon): every data row one sale, staged as a sales document paid in full
// on its date.
#include <map>

#include "RamkaCzytnika.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/magazyn/FunkcjeMagazynu.h"
#include "platform/rdzen/DsvFile.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"

namespace {
using Tekst = std::optional<std::string>;

bool pusty(const Tekst& t) { return !t || AllTrim(*t).empty(); }

// One data row of a report; columns by name, in any letter case.
class Raport {
 public:
  Raport(const DsvFile& d, PlanImportowania& okno) : d_(d), okno_(okno) {}
  void wiersz(long r) { r_ = r; }
  Tekst operator()(std::string_view kolumna) const { return d_.getData(r_, kolumna); }
  // The first of the columns that gives a value; absent when none does.
  Tekst pierwszy(std::initializer_list<std::string_view> kolumny) const {
    for (auto k : kolumny)
      if (auto t = (*this)(k); !pusty(t)) return t;
    return std::nullopt;
  }
  // A value as the writer takes it: absent stays absent (and is not written).
  static Wartosc w(const Tekst& t) { return t ? Wartosc(*t) : Wartosc(); }
  // An amount of the row; an amount that is no number is handed to the
  // writer as it stands, which refuses the row and tells the user why.
  Liczba kwota(const Tekst& t, const char* pole) const {
    if (pusty(t)) return Liczba(0);
    if (auto l = ParsujLiczbe(AllTrim(*t))) return *l;
    okno_.fieldPut(pole, Wartosc(*t));
    return Liczba(0);
  }

 private:
  const DsvFile& d_;
  PlanImportowania& okno_;
  long r_ = 0;
};

// The date up to its first blank: a time of day after it is dropped.
Data dataDoSpacji(const Tekst& t) {
  if (!t) return Data();
  const std::string s = AllTrim(*t);
  return ParsujDate(s.substr(0, s.find(' ')));
}

// How a sale is taxed by the buyer's country: a domestic sale, a supply
// within the Union at 0 %, a distance sale taxed in the buyer's state, or,
// for a buyer outside the Union, an export at 0 % (or a sale taxed here
// when the report charged VAT). A report without a country is domestic.
struct Opodatkowanie {
  int typ = -1;         // TYP_FAKT to write; -1: not written
  bool zero = false;    // the net goes to NETTO0
};
Opodatkowanie wedlugKraju(const std::string& kraj, const Liczba& vat) {
  if (KodKraju::toPolska(kraj)) return {};
  if (!KodKraju::uniaEuropejska(kraj)) return vat.zero() ? Opodatkowanie{TTEksport, true} : Opodatkowanie{};
  if (vat.zero()) return {TTWdt, true};
  return {TTOss, false};
}

// A sale of the VAT transactions report by where the goods went and to whom:
// from Poland to a buyer with a VAT number of another member state, at 0 %,
// a supply within the Union (VAT Act, art. 13 and 42); from Poland out of
// the Union at 0 %, an export (art. 2 pkt 8, art. 41 ust. 4). Anything else
// by the country the report taxed the sale in, as any report.
Opodatkowanie wedlugPrzemieszczenia(const std::string& wysylka, const std::string& przybycie, const std::string& krajNumeruNabywcy,
                                    const std::string& numerNabywcy, const std::optional<Liczba>& stawka, const Liczba& vat,
                                    const std::string& krajPodatku) {
  const bool zPolski = KodKraju::toPolska(wysylka), doInnego = !przybycie.empty() && !KodKraju::toPolska(przybycie);
  const bool zero = vat.zero() && (!stawka || stawka->zero());
  if (zPolski && doInnego && zero) {
    const std::string krajNabywcy = !krajNumeruNabywcy.empty() ? krajNumeruNabywcy : numerNabywcy.substr(0, std::min<size_t>(2, numerNabywcy.size()));
    if (KodKraju::uniaEuropejska(przybycie) && !numerNabywcy.empty() && KodKraju::uniaEuropejska(krajNabywcy) &&
        !KodKraju::toPolska(krajNabywcy))
      return {TTWdt, true};
    if (!KodKraju::uniaEuropejska(przybycie)) return {TTEksport, true};
  }
  return wedlugKraju(krajPodatku, vat);
}

void zapiszKwoty(PlanImportowania& o, const Opodatkowanie& op, const Liczba& netto, const Liczba& vat) {
  if (op.typ >= 0) o.fieldPut("TYP_FAKT", Wartosc(op.typ));
  if (op.zero) {
    o.fieldPut("NETTO0", Wartosc(netto));
    return;
  }
  o.fieldPut("NETTO22", Wartosc(netto));
  o.fieldPut("VAT22", Wartosc(vat));
}

// The last fields every report writes alike.
void zapiszKoniec(PlanImportowania& o, const RamkaCzytnika& r, const Data& data) {
  o.fieldPut("DATA_OTRZ", Wartosc(data));
  o.fieldPut("TERMIN_P", Wartosc(data));
  o.fieldPut("DATA_DOST", Wartosc(data));
  if (UstawieniaFirmyRoku::podatnikVatWRoku() && r.opcje().lImportujVAT) o.fieldPut("REJESTR", Wartosc(1));
  // Column 7 of the book: sales of goods and services.
  if (PlanImportowania::pkpir() && r.opcje().lImportujPKPIR) o.fieldPut("KOLUMNA", Wartosc(7));
}

// One run over a report: `wiersz` stages (or skips) the row in hand.
long przebieg(PlanImportowania& okno, const std::string& plik, const std::string& separator, bool doPustejLinii,
              const std::function<void(RamkaCzytnika&, Raport&)>& wiersz) {
  RamkaCzytnika r(okno);
  if (!okno.WorkSpace) return 0;
  DsvFile d;
  d.settings = false;
  d.separator = separator.empty() ? "," : separator;
  d.parseDefinitions = false;
  d.encoding = "UTF-8";
  d.smartSplit = true;
  d.breakOnEmptyLine = doPustejLinii;
  if (!d.load(plik)) {
    if (!d.error().empty()) Niepowodzenie(d.error());
    return 0;
  }
  Raport raport(d, okno);
  for (long n = 1; n <= d.rowCount(); ++n) {
    raport.wiersz(n);
    okno.WorkSpace->wybierz();
    wiersz(r, raport);
  }
  okno.WorkSpace->wybierz();
  return r.ile();
}
}  // namespace

long PlanImportowania::importujUber(const std::string& cPlik, const std::string& cSeparator) {
  return przebieg(*this, cPlik, cSeparator, false, [this](RamkaCzytnika& r, Raport& w) {
    auto czysty = [&](const char* k) { return AllTrim(uberInspector(Raport::w(w(k))).tekstLub("")); };
    const std::string numer = w("INVOICE_NUMBER").value_or("");
    std::string nazwa = czysty("BIZ_NAME");
    if (nazwa.empty()) nazwa = AllTrim(czysty("LASTNAME") + " " + czysty("FIRSTNAME"));
    const Data data = ParsujDate(AllTrim(w("ISSUE_DATE").value_or("")));
    r.wiersz(numer, nazwa, [&] {
      const Liczba brutto = w.kwota(w("GROSS_VALUE"), "KWOTA"), netto = w.kwota(w("NET_VALUE"), "NETTO22"),
                   vat = w.kwota(w("VAT_VALUE"), "VAT22");
      fieldPut("NAZWA_SKR", Wartosc(nazwa));
      fieldPut("NAZWA_PEL", Wartosc(nazwa));
      fieldPut("ADRES", Wartosc(AllTrim(w("ADDRESS1").value_or("") + " " + w("ADDRESS2").value_or(""))));
      if (auto k = w("COUNTRY")) fieldPut("KRAJ", Wartosc(KodKraju::Alpha3Nazwa(AllTrim(*k))));
      if (auto k = w("POSTAL_CODE")) fieldPut("KOD", Wartosc(StrTran(*k, " ")));
      fieldPut("MIASTO", Raport::w(w("CITY")));
      fieldPut("NIP", uberInspector(Raport::w(w("C_NIP"))));
      fieldPut("DATA", Wartosc(data));
      fieldPut("NUMER_DOK", Wartosc(numer));
      const std::string usluga = AllTrim(w("SERVICE").value_or(""));
      fieldPut("OPIS", Wartosc(usluga == "transportation"    ? std::string("Usługa przewozu")
                               : usluga == "fare_adjustment" ? std::string("Korekta opłaty")
                                                             : usluga));
      fieldPut("KWOTA", Wartosc(brutto));
      fieldPut("WARTOSC_Z", Wartosc(brutto));
      if (AllTrim(w("VAT_EXEMPTED").value_or("")) == "TRUE") {
        fieldPut("NETTOZWOL", Wartosc(netto));
      } else {
        const Liczba stawka = (w.kwota(w("VAT_RATE"), "VAT22") * Liczba(100)).zaokraglij(2);
        // The first slot whose rate on the day is the report's; none: no net or VAT is placed.
        for (int slot : StawkiVAT::stawkiKrajowe(data, true))
          if (StawkiVAT::wartosc(slot, data).zaokraglij(2) == stawka) {
            fieldPut(StawkiVAT::poleNetto(slot), Wartosc(netto));
            fieldPut(StawkiVAT::poleVat(slot), Wartosc(vat));
            break;
          }
      }
      zapiszKoniec(*this, r, data);
    });
  });
}

long PlanImportowania::importujTransport(const std::string& cPlik, const std::string& cSeparator) {
  return przebieg(*this, cPlik, cSeparator, false, [this](RamkaCzytnika& r, Raport& w) {
    Tekst numer = w("Faktura numer"), dataTekst = w("Data Faktury");
    // A credit note stands in the invoice's place only when both its number and date are empty.
    if (pusty(numer) && pusty(dataTekst)) {
      numer = w("Nota kredytowa");
      dataTekst = w("Data noty kredytowej");
      if (pusty(numer) && pusty(dataTekst)) return;
    }
    const std::string nazwa = w("Kupujący").value_or("");
    const Data data = dataDoSpacji(dataTekst);
    r.wiersz(numer.value_or(""), nazwa, [&] {
      const Liczba brutto = w.kwota(w("Całkowita cena zamówienia"), "KWOTA"), netto = w.kwota(w("Suma zamówienia bez VAT"), "NETTO22");
      Liczba vat = Liczba(0).zeSkala(2);
      for (int p = 0; p <= 99; ++p) vat += w.kwota(w("Podatek VAT od zamówienia (" + std::to_string(p) + "%)"), "VAT22");
      const std::string kraj = w("Pristatymo šalis").value_or(""), waluta = AllTrim(w("Waluta").value_or(""));
      fieldPut("NAZWA_SKR", Wartosc(nazwa));
      fieldPut("NAZWA_PEL", Wartosc(nazwa));
      fieldPut("ADRES", Raport::w(w("Adres kupującego")));
      fieldPut("KRAJ", Wartosc(KodKraju::kraj(AllTrim(kraj))));
      fieldPut("KOD", Wartosc(std::string()));
      fieldPut("MIASTO", Wartosc(std::string()));
      fieldPut("NIP", Raport::w(w.pierwszy({"Numer NIP (dla płatników VAT)", "Numer NIP (dla płatników nie VAT)"})));
      fieldPut("DATA", Wartosc(data));
      fieldPut("NUMER_DOK", Wartosc(numer.value_or("")));
      fieldPut("OPIS", Wartosc(std::string()));
      fieldPut("KWOTA", Wartosc(brutto));
      fieldPut("WARTOSC_Z", Wartosc(brutto));
      fieldPut("WALUTA", Wartosc(waluta));
      r.kursDnia(waluta, data);
      zapiszKwoty(*this, wedlugKraju(kraj, vat), netto, vat);
      zapiszKoniec(*this, r, data);
    });
  });
}

long PlanImportowania::importujAllegro(const std::string& cPlik, const std::string& cSeparator) {
  return przebieg(*this, cPlik, cSeparator, true, [this](RamkaCzytnika& r, Raport& w) {
    if (AllTrim(w("Type").value_or("")) != "order") return;
    if (AllTrim(w("SellerStatus").value_or("")) == "CANCELLED" || AllTrim(w("PaymentStatus").value_or("")) != "PAID") return;
    const Tekst numer = w("OrderId"), dataTekst = w("OrderDate");
    if (pusty(numer) && pusty(dataTekst)) return;
    const std::string nazwa = w.pierwszy({"InvoiceCompanyName", "InvoiceName", "BuyerCompany", "BuyerName"}).value_or("");
    const Data data = dataDoSpacji(dataTekst);
    r.wiersz(numer.value_or(""), nazwa, [&] {
      const Liczba brutto = w.kwota(w("PaymentAmount"), "KWOTA");
      const std::string kraj = w.pierwszy({"InvoiceCountry", "BuyerCountryCode"}).value_or("");
      const std::string waluta = AllTrim(w("PaymentCurrency").value_or(""));
      // The report gives the gross alone: the VAT in it is at the rate the
      // sale is taxed at: the Polish basic rate at home, the buyer's
      // state's basic rate for a distance sale, none for an export.
      Liczba netto = brutto;
      if (KodKraju::toPolska(kraj)) {
        netto = FunkcjeMagazynu::cenaNetto(brutto, 22, data);
      } else if (KodKraju::uniaEuropejska(kraj)) {
        const auto stawki = StawkiVAT::dlaKraju(KodKraju::kod(kraj), data);
        const Liczba stawka = stawki.empty() ? StawkiVAT::wartosc(22, data) : stawki.front();
        netto = StawkiVAT::nettoZBrutto(brutto, stawka);
      }
      const Liczba vat = brutto - netto;
      fieldPut("NAZWA_SKR", Wartosc(nazwa));
      fieldPut("NAZWA_PEL", Wartosc(nazwa));
      fieldPut("ADRES", Raport::w(w.pierwszy({"InvoiceStreet", "BuyerAddress"})));
      fieldPut("KRAJ", Wartosc(KodKraju::kraj(AllTrim(kraj))));
      fieldPut("KOD", Raport::w(w.pierwszy({"InvoiceZipCode", "BuyerZip"})));
      fieldPut("MIASTO", Raport::w(w.pierwszy({"InvoiceCity", "BuyerCity"})));
      fieldPut("NIP", Raport::w(w("InvoiceTaxId")));
      fieldPut("DATA", Wartosc(data));
      fieldPut("NUMER_DOK", Wartosc(numer.value_or("")));
      fieldPut("OPIS", Wartosc(std::string()));
      fieldPut("KWOTA", Wartosc(brutto));
      fieldPut("WARTOSC_Z", Wartosc(brutto));
      fieldPut("WALUTA", Wartosc(waluta));
      r.kursDnia(waluta, data);
      zapiszKwoty(*this, wedlugKraju(kraj, vat), netto, vat);
      zapiszKoniec(*this, r, data);
    });
  });
}

long PlanImportowania::importujAmazon(const std::string& cPlik, const std::string& cSeparator) {
  // The report lists every movement of goods too (transfers between
  // warehouses, goods sent in or given back): only sales and the refunds of
  // sales are documents; the others are counted and named under the count.
  std::map<std::string, long> pominiete;
  const long n = przebieg(*this, cPlik, cSeparator, true, [this, &pominiete](RamkaCzytnika& r, Raport& w) {
    const Tekst rodzaj = w("TRANSACTION_TYPE");
    const std::string transakcja = Upper(AllTrim(rodzaj.value_or("")));
    if (rodzaj && transakcja != "SALE" && transakcja != "REFUND") {
      ++pominiete[transakcja.empty() ? std::string("bez rodzaju") : transakcja];
      return;
    }
    const Tekst numer = w("VAT_INV_NUMBER"), dataTekst = w("TRANSACTION_COMPLETE_DATE");
    if (pusty(numer) && pusty(dataTekst)) return;
    // "N/A" is the report's word for no marketplace.
    Tekst kupujacy = w.pierwszy({"BUYER_NAME", "MARKETPLACE"});
    if (kupujacy && Upper(AllTrim(*kupujacy)) == "N/A") kupujacy.reset();
    const std::string nazwa = kupujacy.value_or("amazon");
    const Data data = ParsujDate(AllTrim(dataTekst.value_or("")));
    r.wiersz(numer.value_or(""), nazwa, [&] {
      const Liczba brutto = w.kwota(w("TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL"), "KWOTA"),
                   netto = w.kwota(w("TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL"), "NETTO22"),
                   vat = w.kwota(w("TOTAL_ACTIVITY_VALUE_VAT_AMT"), "VAT22");
      const std::string kraj = w.pierwszy({"VAT_CALCULATION_IMPUTATION_COUNTRY", "BUYER_VAT_NUMBER_COUNTRY"}).value_or("");
      const std::string waluta = AllTrim(w("TRANSACTION_CURRENCY_CODE").value_or(""));
      auto tekst = [&](std::string_view k) { return AllTrim(w(k).value_or("")); };
      std::optional<Liczba> stawka;
      if (auto t = w("PRICE_OF_ITEMS_VAT_RATE_PERCENT"); !pusty(t)) stawka = ParsujLiczbe(AllTrim(*t));
      const Opodatkowanie op = wedlugPrzemieszczenia(tekst("SALE_DEPART_COUNTRY"), tekst("SALE_ARRIVAL_COUNTRY"), tekst("BUYER_VAT_NUMBER_COUNTRY"),
                                                     tekst("BUYER_VAT_NUMBER"), stawka, vat, kraj);
      // Amounts in the report's currency with the rate, as every staged row
      // holds them: entering the row turns them into złoty at that rate
      // where the transaction type does not keep them in the currency.
      fieldPut("NAZWA_SKR", Wartosc(nazwa));
      fieldPut("NAZWA_PEL", Wartosc(nazwa));
      fieldPut("ADRES", Wartosc(std::string()));
      fieldPut("KRAJ", Wartosc(KodKraju::kraj(AllTrim(kraj))));
      fieldPut("KOD", Raport::w(w("ARRIVAL_POST_CODE")));
      fieldPut("MIASTO", Raport::w(w("ARRIVAL_CITY")));
      fieldPut("NIP", Raport::w(w("BUYER_VAT_NUMBER")));
      fieldPut("DATA", Wartosc(data));
      fieldPut("NUMER_DOK", Wartosc(numer.value_or("")));
      // A refund is the sale's correction.
      if (transakcja == "REFUND") fieldPut("KOREKTA", Wartosc(true));
      fieldPut("WALUTA", Wartosc(waluta));
      // The report's own rate into złoty, when it gives one, is the rate the
      // sale was invoiced at; else the published rate of the day.
      const std::string adres = tekst("INVOICE_URL");
      std::optional<Liczba> kursRaportu;
      if (Waluta::obca(waluta) && Upper(tekst("VAT_INV_CURRENCY_CODE")) == "PLN")
        if (auto k = ParsujLiczbe(tekst("VAT_INV_EXCHANGE_RATE")); k && *k > Liczba(0)) kursRaportu = *k;
      if (kursRaportu) {
        const std::string dzien = tekst("VAT_INV_EXCHANGE_RATE_DATE");
        const Data d = ParsujDate(dzien);
        fieldPut("KURS", Wartosc(*kursRaportu));
        fieldPut("NOTATKI", Wartosc("Kurs " + Upper(waluta) + " z raportu: " + kursRaportu->format(4, false, ',') +
                                    (d.pusta() ? std::string() : " z dnia " + d.dtoc()) + (adres.empty() ? "" : "\n" + adres)));
      } else {
        r.kursDnia(waluta, data, adres);
      }
      fieldPut("KWOTA", Wartosc(brutto));
      fieldPut("WARTOSC_Z", Wartosc(brutto));
      zapiszKwoty(*this, op, netto, vat);
      zapiszKoniec(*this, r, data);
    });
  });
  if (!pominiete.empty()) {
    long razem = 0;
    std::string rodzaje;
    for (const auto& [rodzaj, ile] : pominiete) {
      razem += ile;
      rodzaje += (rodzaje.empty() ? "" : ", ") + rodzaj + ": " + std::to_string(ile);
    }
    uwagaImportu("Pominięto wiersze raportu, które nie są sprzedażą ani zwrotem: " + std::to_string(razem) + " (" + rodzaje + ").");
  }
  return n;
}
