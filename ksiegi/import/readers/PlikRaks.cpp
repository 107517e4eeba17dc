#include "PlikRaks.h"

#include "ksiegi/import/PlanImportowania.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

namespace {

// The exports write amounts with a decimal comma or point; the number is
// read from the text's start.
Liczba liczba(const std::string& t) { return Val(StrTran(t, ",", ".")); }

// A rate as its two-digit code: "23,00" "23", "8" "08"; "zw" and other
// texts without a number "00".
std::string kodStawki(const std::string& t) { return StrZero(liczba(t), 2); }

std::string adres(const std::string& ulica, const std::string& dom, const std::string& lokal) {
  return AllTrim(ulica + " " + dom + (lokal.empty() ? "" : "/" + lokal));
}

// The booking day and month of a RAKS document; an empty posting date
// leaves them to the completion of the row's dates.
void dzienKsiegowania(PlanImportowania& okno, const PlikDokument& d) {
  const auto* r = dynamic_cast<const PlikRaksDokument*>(&d);
  if (!r || r->dDataKs.pusta()) return;
  okno.fieldPut("DZIEN", Wartosc(r->dDataKs.dzien()));
  okno.fieldPut("MIES_KS", Wartosc(r->dDataKs.miesiac()));
}

}  // namespace

// ---------------------------------------------------------------- RAKS

const ZasadyRodziny PlikRaks::kZasady = {.polaRodziny = &dzienKsiegowania};

PlikRaksDokument& PlikRaksDokument::dodajRozrachunek(const XmlElement& o) {
  // Any entry may say so, a payment or not; nothing resets it.
  if (o.selectTextValue("/@MECHANIZM_PODZIELONEJ_PLATNOSCI") == "True")
    nTypTransakcji = PoleTypuTransakcji::mechanizmPodzielonejPlatnosci();
  if (o.selectTextValue("/@TYP_ROZR") == "Z") {
    dTerminZaplaty = ParsujDate(o.selectTextValue("/@DATA_PLAT"));
    cFormaZaplaty.clear();
    // The payment in złoty, whatever the currency it was made in.
    nWartoscZaplacona += liczba(o.selectTextValue("/@KWOTA_PLN"));
  }
  return *this;
}

PlikRaksDokument& PlikRaksDokument::dodajRejestrVAT(const XmlElement& o) {
  const std::string typ = o.selectTextValue("/@TYP_REJ");
  if (typ == "Z") {
    dDataOtrz = ParsujDate(o.selectTextValue("/@DATA_OTRZYMANIA"));
  } else if (typ == "S") {
    // A sale is dated by its supply (VAT Act, art. 19a), which the sales register gives
    // apart from the invoice's date; without it the row's dates are completed as before.
    const Data sprzedaz = ParsujDate(o.selectTextValue("/@DATA_SPRZEDAZY"));
    if (!sprzedaz.pusta()) dDataOtrz = sprzedaz;
  }
  return *this;
}

PlikRaksDokument& PlikRaksDokument::dodajKwoty(const XmlElement& o) {
  // A sale is revenue (column 7), whatever register holds it; purchases are
  // booked as goods (column 10).
  dodajKwote(o, "/@KWOTA_NETTO", "/@KWOTA_VAT", kodStawki(o.selectTextValue("/@WARTOSC_STAWKI")), lSprzedaz ? 7 : 10);
  return *this;
}

PlikRaks::PlikRaks(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikRaks::wczytaj() {
  auto eksport = oXML.selectSingleNode("/RAKS/EKSPORT");
  if (!eksport) return;
  if (auto lista = eksport->selectSingleNode("/DOKUMENTY"))
    for (const auto& e : lista->select("/DOKUMENT")) {
      const std::string rodzaj = e->selectTextValue("/@NAZWA_DOK");
      auto d = std::make_shared<PlikRaksDokument>();
      d->nTyp = 0;
      d->lSprzedaz = rodzaj == "Faktura sprzedaży" || rodzaj == "Korekta sprzedaży";
      d->cNumerDok = e->selectTextValue("/@NUMER_DOK");
      d->lKorekta = rodzaj == "Korekta zakupu" || rodzaj == "Korekta sprzedaży";
      d->dData = ParsujDate(e->selectTextValue("/@DATA_DOK"));
      d->dDataKs = ParsujDate(e->selectTextValue("/@DATA_KS"));
      d->cUwagi = e->selectTextValue("/@NOTATKI");
      // Until the document has amounts: the register and column of its kind.
      d->nRejestr = d->lSprzedaz ? 1 : 5;
      d->nKolumna = d->lSprzedaz ? KolumnaKsiazki::Sprzedaz : KolumnaKsiazki::PozostaleWydatki;
      d->nTypTransakcji = 0;
      d->cNazwaSkr = e->selectTextValue("/@KONTR_NAZWA_SKROCONA");
      d->cNazwaPel = e->selectTextValue("/@KONTR_NAZWA_PELNA");
      d->cAdres = adres(e->selectTextValue("/@KONTR_ADRES"), e->selectTextValue("/@KONTR_NRDOMU"), e->selectTextValue("/@KONTR_NRMIESZK"));
      d->cMiasto = e->selectTextValue("/@KONTR_MIEJSCOWOSC");
      d->cKod = e->selectTextValue("/@KONTR_KODPOCZ");
      d->cKraj = e->selectTextValue("/@KONTR_KODKRAJU");
      d->cNIP = e->selectTextValue("/@KONTR_NIP");
      for (const auto& r : e->select("/ROZRACHUNKI/ROZRACHUNEK")) d->dodajRozrachunek(*r);
      for (const auto& r : e->select("/REJESTRY_VAT/REJESTR_VAT")) {
        d->dodajRejestrVAT(*r);
        for (const auto& p : r->select("/POZYCJE/POZYCJA")) d->dodajKwoty(*p);
      }
      aDokumenty.push_back(d);
    }
  rozbijIPodlicz();
}

// ---------------------------------------------------------------- RAKS R3

const ZasadyRodziny PlikRaksR3::kZasady = {};

PlikRaksR3Dokument& PlikRaksR3Dokument::dodajKwoty(const XmlElement& o) {
  const std::string typ = Lower(o.selectTextValue("/@TYP_ARTYKULU"));
  const int kolumna = typ == "towar" ? 10 : typ == "usługa" ? 11 : -1;
  dodajKwote(o, "/@WARTOSC_ZAKUPU_NETTO_PLN", "/@KWOTA_VAT_ZAKUPU_PLN", kodStawki(o.selectTextValue("/@STAWKA_ZAKUPU")), kolumna);
  return *this;
}

PlikRaksR3::PlikRaksR3(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikRaksR3::wczytaj() {
  auto eksport = oXML.selectSingleNode("/RAKS_R3/EXPORT");
  if (!eksport) return;
  if (auto lista = eksport->selectSingleNode("/FAKTURY_ZAKUPU"))
    for (const auto& e : lista->select("/WIERSZ")) {
      auto d = std::make_shared<PlikRaksR3Dokument>();
      d->nTyp = 0;
      d->lSprzedaz = false;
      d->cNumerDok = e->selectTextValue("/@NUMER_FAKTURY_DOSTAWCY");
      if (d->cNumerDok.empty()) d->cNumerDok = e->selectTextValue("/@NUMER_DOKUMENTU");
      d->lKorekta = e->selectTextValue("/@KOD_DOKUMENTU") == "KFZ";
      d->dData = ParsujDate(e->selectTextValue("/@DATA_WYSTAWIENIA_FV_DOSTAWCY"));
      if (d->dData.pusta()) d->dData = ParsujDate(e->selectTextValue("/@DATA_WYSTAWIENIA"));
      d->dDataOtrz = ParsujDate(e->selectTextValue("/@DATA_OTRZYMANIA_FAKTURY"));
      d->cUwagi = e->selectTextValue("/@NOTATKI");
      d->nRejestr = 5;
      d->nKolumna = KolumnaKsiazki::PozostaleWydatki;
      d->nTypTransakcji =
          e->selectTextValue("/@MECHANIZM_PODZIELONEJ_PLATNOSCI") == "1" ? PoleTypuTransakcji::mechanizmPodzielonejPlatnosci() : 0;
      d->cFormaZaplaty = e->selectTextValue("/@SPOSOB_ZAPLATY");
      d->dTerminZaplaty = ParsujDate(e->selectTextValue("/@DATA_ZAPLATY"));
      d->cNazwaSkr = e->selectTextValue("/@NAZWA_SKROCONA_DOSTAWCY");
      d->cNazwaPel = e->selectTextValue("/@NAZWA_PELNA_DOSTAWCY");
      d->cAdres = adres(e->selectTextValue("/@ULICA_DOSTAWCY"), e->selectTextValue("/@NR_DOMU_DOSTAWCY"),
                        e->selectTextValue("/@NR_LOKALU_DOSTAWCY"));
      d->cMiasto = e->selectTextValue("/@MIEJSCOWOSC_DOSTAWCY");
      d->cKod = e->selectTextValue("/@KOD_POCZTOWY_DOSTAWCY");
      d->cKraj = e->selectTextValue("/@PANSTWO_DOSTAWCY");
      d->cNIP = e->selectTextValue("/@NIP_DOSTAWCY");
      // WIERSZ names both an invoice and a position; a position is one only under POZYCJE.
      for (const auto& p : e->select("/POZYCJE/WIERSZ")) d->dodajKwoty(*p);
      aDokumenty.push_back(d);
    }
  rozbijIPodlicz();
}
