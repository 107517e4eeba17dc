#include "PlikSage.h"

#include "platform/Funkcje.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"

using namespace czytanie;

const ZasadyRodziny PlikSage::kZasady = {};

PlikSageDokument& PlikSageDokument::dodajStawkaVat(const XmlElement& e) {
  const Liczba stawka = liczba(e.selectTextValue("/StawkaVAT"));
  // The zero rate is "0"; the slot is found by the number, so "0" and "00" are one.
  dodajKwote(e, "/Netto", "/VAT", stawka.zero() ? "0" : StrZero(stawka, 2));
  return *this;
}

PlikSage::PlikSage(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikSage::wczytaj() {
  auto root = oXML.selectSingleNode("/FormatXML");
  if (!root) return;
  for (const auto& e : root->getChildList()) {
    if (!e->jest("DokumentHandlowy")) continue;
    auto d = std::make_shared<PlikSageDokument>();
    d->nTyp = 0;
    d->lSprzedaz = e->selectTextValue("/Rejestr") == "Sprzedaż VAT";
    d->cNumerDok = e->selectTextValue("/NumerDokumentu");
    d->lKorekta = false;
    d->dData = data(e->selectTextValue("/DataWystawienia"));
    // The sale date dates the supply; a purchase is received no earlier than
    // it is issued, never on its day of sale, and the file gives no receipt date.
    d->dDataSprz = data(e->selectTextValue("/DataSprzedazy"));
    d->dDataOtrz = d->lSprzedaz ? d->dDataSprz : d->dData;
    d->cFormaZaplaty = e->selectTextValue("/FormaPlatnosci");
    d->dTerminZaplaty = data(e->selectTextValue("/DataPlatnosci"));
    d->cNazwaSkr = e->selectTextValue("/Odbiorca/Kod");
    d->cNazwaPel = e->selectTextValue("/Odbiorca/Nazwa");
    d->cAdres = AllTrim(e->selectTextValue("/Odbiorca/Ulica") + " " + e->selectTextValue("/Odbiorca/NumerDomu") + " " +
                        e->selectTextValue("/Odbiorca/NumerLokalu"));
    d->cMiasto = e->selectTextValue("/Odbiorca/Miejscowosc");
    d->cKod = e->selectTextValue("/Odbiorca/KodPocztowy");
    d->cKraj = e->selectTextValue("/Odbiorca/Kraj");
    d->cNIP = e->selectTextValue("/Odbiorca/NIP");
    if (d->cNIP.empty()) d->cNIP = e->selectTextValue("/Odbiorca/VATUE");
    d->cOznaczenieVat = "";
    d->lMPP = e->selectTextValue("/MPP") == "1";
    if (e->selectTextValue("/Charakter") == "114") d->nTypTransakcji = PoleTypuTransakcji::wewnatrzwspolnotowe();
    if (d->lSprzedaz) {
      d->nKolumna = 7;
      d->nRejestr = 1;
    }
    // Split payment wins over the intra-community type.
    if (d->lMPP) d->nTypTransakcji = PoleTypuTransakcji::mechanizmPodzielonejPlatnosci();
    if (auto s = e->selectSingleNode("/Stopka"))
      for (const auto& k : s->select("/KwotaVAT")) d->dodajStawkaVat(*k);
    aDokumenty.push_back(d);
  }
  for (auto& d : aDokumenty) d->PodliczKwoty();
}
