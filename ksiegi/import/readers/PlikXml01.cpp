#include "PlikXml01.h"

#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/vuvaroza/StawkiVAT.h"

using namespace czytanie;

const ZasadyRodziny PlikXml01::kZasady = {.kolumnaZOpcji = true, .oznaczenieFP = true};

PlikXml01Dokument& PlikXml01Dokument::dodajKwoty(const XmlElement& p) {
  const Liczba stawka = liczba(p.selectTextValue("/vat"));
  auto& k = kwota(kodStawki(p.selectTextValue("/vat")), lSprzedaz ? 7 : -1, -1);
  const Liczba wartosc = liczba(p.selectTextValue("/cena")) * liczba(p.selectTextValue("/ilosc"));
  // The VAT of a rate from the rate's net total, rounded once.
  k.nNetto += wartosc;
  k.nVAT = StawkiVAT::vatZNetto(k.nNetto, stawka);
  return *this;
}

PlikXml01::PlikXml01(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikXml01::wczytaj() {
  auto e = oXML.selectSingleNode("/DocumentElement");
  if (!e) return;
  auto d = std::make_shared<PlikXml01Dokument>();
  d->nTyp = 0;
  // Two ways of writing one number (dashes, a country prefix) are one number.
  d->lSprzedaz = NIP::normalizuj(e->selectTextValue("/nag/sprzedawca_nip")) == NIP::normalizuj(UstawieniaFirmyRoku::wczytaj().nipFirmy);
  d->cNumerDok = e->selectTextValue("/nag/numer");
  d->dData = data(e->selectTextValue("/nag/dat_w"));
  // The sale date dates the supply; a purchase is received no earlier than
  // it is issued, never on its day of sale, and the format gives no receipt date.
  d->dDataSprz = data(e->selectTextValue("/nag/dat_spr"));
  d->dDataOtrz = d->lSprzedaz ? d->dDataSprz : d->dData;
  d->cFormaZaplaty = e->selectTextValue("/nag/spo_pl_naz");
  d->dTerminZaplaty = data(e->selectTextValue("/nag/dat_pl"));
  const std::string strona = d->lSprzedaz ? "/nag/nabywca_" : "/nag/sprzedawca_";
  d->cNazwaSkr = d->cNazwaPel = e->selectTextValue(strona + "naz");
  d->cAdres = e->selectTextValue(strona + "adr");
  d->cNIP = e->selectTextValue(strona + "nip");
  // The format carries the address as one text.
  d->cMiasto = d->cKod = d->cKraj = "";
  for (const auto& p : e->select("/poz")) d->dodajKwoty(*p);
  aDokumenty.push_back(d);
  rozbijIPodlicz();
}
