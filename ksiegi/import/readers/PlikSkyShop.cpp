#include "PlikSkyShop.h"

#include <map>

#include "RamkaCzytnika.h"
#include "ksiegi/import/PlanImportowania.h"
#include "platform/Funkcje.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/xml/JsonDocument.h"

namespace {

// Numbers are written with a decimal point; reading stops where the number does.
Liczba liczba(const std::string& t) { return Val(t); }

// 2024-03-15, also with a time after it.
Data data(const std::string& t) { return ParsujDate(Left(StrTran(AllTrim(t), "-"), 8), "RRRRMMDD"); }

using Stawka = PlikSkyShopDokumentStawka;

// The invoice's currency: the shop writes it as an object, {"equ":"EUR","sym":"€","rate":…}, whose
// "equ" is the code; a bare code is taken as it stands. The shop's own "rate" is not the one the
// books take, so it is not read.
std::string waluta(const std::string& t) {
  const std::string tekst = AllTrim(t);
  if (tekst.starts_with("{")) {
    try {
      JsonDocument j;
      j.loadText(tekst);
      return AllTrim(j.selectValue("/equ").tekstLub(""));
    } catch (const BladWykonania&) {
      return "";
    }
  }
  return tekst.size() == 3 ? tekst : "";
}

// One rate object holding the invoice's totals, its rate found from them.
void jednaStawka(PlikSkyShopDokument& d, const XmlElement& e, const Liczba& netto, const Liczba& vat, const Liczba& brutto) {
  Stawka s;
  s.nNetto = netto;
  s.nVAT = vat;
  s.nBrutto = brutto;
  if (auto r = StawkiVAT::naPodstawieNettoIBrutto(netto, vat, d.dDataOtrz)) {
    s.nStawka = *r;
  } else {
    s.nStawka = Liczba(0);
    s.lZnana = false;
    d.cOpis += "Nie zamapowano " + e.selectTextValue("/inv_price_net") + " + " + e.selectTextValue("/inv_tax") + " = " +
               e.selectTextValue("/inv_price");
  }
  d.aStawki.push_back(s);
}

// The rates of an invoice: from its summary "23%:23,00|8%:0,80" (a rate and
// its VAT), each net worked out from its VAT; what the nets leave of the
// invoice's net goes to the rate it fits.
void kwotyFaktury(PlikSkyShopDokument& d, const XmlElement& e) {
  const Liczba netto = liczba(e.selectTextValue("/inv_price_net")), vat = liczba(e.selectTextValue("/inv_tax")),
               brutto = liczba(e.selectTextValue("/inv_price"));
  const std::string suma = e.selectTextValue("/inv_tax_rates_sum");
  if (AllTrim(suma).empty()) return jednaStawka(d, e, netto, vat, brutto);
  Liczba resztaNetto = netto, resztaBrutto = brutto;
  for (const std::string& para : Podziel(suma, "|")) {
    const auto k = Podziel(AllTrim(para), ":");
    if (k.size() != 2) continue;
    Stawka s;
    s.nVAT = liczba(StrTran(k[1], ",", "."));
    s.nStawka = liczba(StrTran(k[0], "%"));
    // A 0 % rate has no VAT to work its net out from: it takes its net
    // from what the other rates leave.
    s.nNetto = s.nStawka.zero() ? Liczba(0) : (s.nVAT * Liczba(100)).podziel(s.nStawka, 2);
    s.nBrutto = s.nNetto + s.nVAT;
    resztaNetto -= s.nNetto;
    resztaBrutto -= s.nBrutto;
    d.aStawki.push_back(s);
  }
  // A summary of which no pair reads is no reason to lose the invoice's amounts.
  if (d.aStawki.empty()) return jednaStawka(d, e, netto, vat, brutto);
  if (resztaNetto.zero()) return;
  auto wez = [&](Stawka& s) {
    s.nNetto += resztaNetto;
    s.nBrutto += resztaBrutto;
  };
  for (Stawka& s : d.aStawki)
    if (Zaokraglij((s.nNetto + resztaNetto) * s.nStawka / Liczba(100), 2) == Zaokraglij(s.nVAT, 2)) return wez(s);
  wez(d.aStawki.front());
}

}  // namespace

Liczba PlikSkyShopDokument::brutto() const {
  Liczba b(0);
  for (const auto& s : aStawki) b += s.nBrutto;
  return b;
}

PlikSkyShop::PlikSkyShop(const XmlDocument& oXml) : oXML(oXml) { wczytaj(); }

void PlikSkyShop::wczytaj() {
  for (const auto& e : oXML.select("/invoice/item")) {
    PlikSkyShopDokument d;
    d.cNumerDok = e->selectTextValue("/inv_number_string");
    d.dData = data(e->selectTextValue("/inv_date"));
    d.dDataOtrz = data(e->selectTextValue("/inv_sell_date"));
    d.cNazwaSkr = d.cNazwaPel = e->selectTextValue("/inv_bill_company");
    d.cAdres = e->selectTextValue("/inv_bill_street");
    d.cMiasto = e->selectTextValue("/inv_bill_city");
    d.cKod = e->selectTextValue("/inv_bill_code");
    d.cKraj = e->selectTextValue("/inv_bill_country");
    d.cNIP = e->selectTextValue("/inv_bill_vat");
    d.cOpis = "Zamówienie " + e->selectTextValue("/inv_order_id");
    d.cWaluta = waluta(e->selectTextValue("/inv_currency"));
    kwotyFaktury(d, *e);
    aDokumenty.push_back(std::move(d));
  }

  // An order is a flat list of product lines sharing "ord_id"; the line
  // with the total price also carries the order's number, date and buyer.
  const auto wezly = oXML.select("/orders/item");
  std::map<std::string, std::vector<const XmlElement*>> linie;
  for (const auto& e : wezly) linie[e->selectTextValue("/ord_id")].push_back(e.get());
  for (const auto& e : wezly) {
    if (AllTrim(e->selectTextValue("/total_price")).empty()) continue;
    const std::string id = e->selectTextValue("/ord_id");
    PlikSkyShopDokument d;
    d.cNumerDok = e->selectTextValue("/inv_number_string");
    if (d.cNumerDok.empty()) d.cNumerDok = "Zamówienie " + id;
    d.dData = d.dDataOtrz = data(e->selectTextValue("/ord_date"));
    if (const std::string firma = e->selectTextValue("/ord_bill_company"); !firma.empty()) {
      d.cNazwaSkr = d.cNazwaPel = firma;
      d.cAdres = e->selectTextValue("/ord_bill_street");
      d.cMiasto = e->selectTextValue("/ord_bill_city");
      d.cKod = e->selectTextValue("/ord_bill_code");
      d.cKraj = e->selectTextValue("/ord_bill_country");
      d.cNIP = e->selectTextValue("/ord_bill_vat");
    } else {
      d.cNazwaSkr = e->selectTextValue("/ord_company");
      if (d.cNazwaSkr.empty()) d.cNazwaSkr = AllTrim(e->selectTextValue("/ord_lastname") + " " + e->selectTextValue("/ord_firstname"));
      d.cNazwaPel = d.cNazwaSkr;
      d.cAdres = e->selectTextValue("/ord_street");
      d.cMiasto = e->selectTextValue("/ord_city");
      d.cKod = e->selectTextValue("/ord_code");
      d.cKraj = e->selectTextValue("/ord_country");
    }
    // Shipping is always charged at 23 %.
    if (const Liczba wysylka = liczba(e->selectTextValue("/ord_ship_price")); !wysylka.zero()) {
      Stawka s;
      s.nBrutto = wysylka;
      s.nNetto = StawkiVAT::nettoZBrutto(wysylka, s.nStawka);
      s.nVAT = wysylka - s.nNetto;
      d.aStawki.push_back(s);
    }
    for (const XmlElement* l : linie[id]) {
      const Liczba ilosc = liczba(l->selectTextValue("/op_amount")), cena = liczba(l->selectTextValue("/op_price")),
                   cenaNetto = liczba(l->selectTextValue("/op_price_net")), stawka = liczba(l->selectTextValue("/op_prod_tax"));
      Stawka* s = nullptr;
      for (Stawka& x : d.aStawki)
        if (x.nStawka == stawka) {
          s = &x;
          break;
        }
      if (!s) {
        d.aStawki.push_back(Stawka{.nStawka = stawka});
        s = &d.aStawki.back();
      }
      // Each line rounded to grosze, as the shop totals it.
      s->nNetto += Zaokraglij(cenaNetto * ilosc, 2);
      s->nVAT += Zaokraglij((cena - cenaNetto) * ilosc, 2);
      s->nBrutto += Zaokraglij(cena * ilosc, 2);
    }
    aDokumenty.push_back(std::move(d));
  }
}

long importujSkyShop(PlanImportowania& okno, const XmlDocument& oXml) {
  PlikSkyShop c(oXml);
  if (c.aDokumenty.empty()) return 0;
  RamkaCzytnika r(okno);
  if (!okno.WorkSpace) return 0;  // the table could not be opened; the user was told
  auto put = [&](const char* pole, const Wartosc& w) { okno.fieldPut(pole, w); };
  // A 0 % rate keeps its amount as any other; a rate that could not be
  // found is noted in the description instead.
  auto kwoty = [&](const PlikSkyShopDokument& d) {
    for (const Stawka& s : d.aStawki)
      if (s.lZnana) r.kwotyStawki(s.nStawka, d.dDataOtrz, s.nNetto, s.nVAT);
  };
  return r.dokumenty(c.aDokumenty, kwoty, [&](const PlikSkyShopDokument& d) {
    zapiszNaglowek(okno, d, 0, d.dDataOtrz);
    put("REJESTR", Wartosc(1));
    put("KOLUMNA", Wartosc(7));
    // The document's gross is every rate's gross together, and the shop's
    // documents are paid when they are issued.
    put("TERMIN_P", Wartosc(d.dData));
    put("KWOTA", Wartosc(d.brutto()));
    put("WARTOSC_Z", Wartosc(d.brutto()));
    // The amounts stay in the invoice's currency, converted when the row is entered.
    put("WALUTA", Wartosc(d.cWaluta));
    r.kursDnia(d.cWaluta, d.dDataOtrz.pusta() ? d.dData : d.dDataOtrz);
  });
}
