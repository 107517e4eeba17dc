#include "PlikOptima.h"

#include "RamkaCzytnika.h"

#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

using namespace czytanie;

const ZasadyRodziny PlikOptima::kZasady = {.kolumnaZOpcji = true, .rodzajZOpcjiOkna = true, .oznaczenieFP = true};

namespace {

// The book columns as Optima names them in KOLUMNA_KPR (lower case): its
// "Inne" is the book's other expenses. A staged column is the book's own
// (KolumnyKsiazki.h), whatever number the year's form prints for it.
int kolumnaKpr(const std::string& t, bool sprzedaz) {
  namespace K = KolumnaKsiazki;
  if (t == "sprzedaż") return K::Sprzedaz;
  if (t == "pozostałe przychody") return K::PozostalePrzychody;
  if (t == "zakupy") return K::Zakup;
  if (t == "koszty uboczne") return K::KosztyUboczne;
  if (t == "wynagrodzenia") return K::Wynagrodzenia;
  if (t == "inne") return K::PozostaleWydatki;
  if (t == "b+r" || t == "badania i rozwój") return K::BadawczoRozwojowe;
  if (t == "nie księgować") return 0;
  return sprzedaz ? K::Sprzedaz : -1;
}

bool niepusty(const XmlElement& e, const char* sciezka) { return !e.selectTextValue(sciezka).empty(); }

void mpp(PlikDokument& d) {
  d.lMPP = true;
  d.nTypTransakcji = PoleTypuTransakcji::mechanizmPodzielonejPlatnosci();
}

// A register record's JPK code sets its marking; codes are compared as written.
void kodJpk(PlikDokument& d, const std::string& kod) {
  const std::pair<const char*, bool PlikDokument::*> kody[] = {
      {"SW", &PlikDokument::lSW},         {"EE", &PlikDokument::lEE},
      {"WSTO_EE", &PlikDokument::lWSTO_EE}, {"IED", &PlikDokument::lIED},
      {"TP", &PlikDokument::lTP},         {"TT_WNT", &PlikDokument::lTT_WNT},
      {"TT_D", &PlikDokument::lTT_D},     {"MR_T", &PlikDokument::lMR_T},
      {"MR_UZ", &PlikDokument::lMR_UZ},   {"I_42", &PlikDokument::lI_42},
      {"I_63", &PlikDokument::lI_63},     {"B_SPV", &PlikDokument::lB_SPV},
      {"B_SPV_DOSTAWA", &PlikDokument::lB_SPV_DOSTAWA}, {"B_SPV_PROWIZJA", &PlikDokument::lB_SPV_PROWIZJA},
      {"MPP", &PlikDokument::lMPP},       {"FP", &PlikDokument::lFP}};
  for (const auto& [k, pole] : kody)
    if (kod == k) {
      d.*pole = true;
      return;
    }
  for (int g = 1; g <= 13; ++g)
    if (kod == std::string(g < 10 ? "GTU_0" : "GTU_") + std::to_string(g)) d.lGTU[static_cast<size_t>(g - 1)] = true;
}

}  // namespace

PlikOptimaDokument& PlikOptimaDokument::dodajKwoty(const XmlElement& p) {
  const int pozycja = ++pozycji_;
  const std::string status = p.selectTextValue("/STATUS_VAT");
  // The rate is the element's own text or, where it holds the rate with its flag and source rate
  // beside it, its STAWKA: the whole element's text would run those together.
  std::string stawka = p.selectTextValue("/STAWKA_VAT/STAWKA");
  if (!p.selectSingleNode("/STAWKA_VAT/STAWKA")) stawka = p.selectTextValue("/STAWKA_VAT");
  const int kolumna = kolumnaKpr(Lower(p.selectTextValue("/KOLUMNA_KPR")), lSprzedaz);
  const std::string kod = status == "zwolniona" ? "NETTOZWOL" : status == "nie podlega" ? "NETTO_NP" : kodStawki(stawka);
  const Liczba netto = liczba(p.selectTextValue("/NETTO")) + liczba(p.selectTextValue("/WARTOSC_NETTO"));
  Liczba vat(0);
  if (niepusty(p, "/VAT") || niepusty(p, "/WARTOSC_VAT")) {
    vat = liczba(p.selectTextValue("/VAT")) + liczba(p.selectTextValue("/WARTOSC_VAT"));
  } else if (niepusty(p, "/BRUTTO") || niepusty(p, "/WARTOSC_BRUTTO")) {
    vat = liczba(p.selectTextValue("/BRUTTO")) + liczba(p.selectTextValue("/WARTOSC_BRUTTO")) - netto;
  } else if (kod == "NETTOZWOL" || kod == "NETTO_NP" || (!AllTrim(stawka).empty() && liczba(stawka).zero())) {
    // Exempt, not subject to tax or at a rate of 0 %: no tax to give.
  } else {
    if (brak.empty())
      brak = "pozycja " + std::to_string(pozycja) +
             (stawka.empty() ? std::string() : " (stawka " + StrTran(liczba(stawka).znormalizowana().tekst(), ".", ",") + "%)") +
             " nie podaje kwoty VAT (VAT ani WARTOSC_VAT) ani kwoty brutto, z której VAT wynika";
    return *this;
  }
  auto& k = kwota(kod, kolumna, -1);
  k.nNetto += netto;
  k.nVAT += vat;
  return *this;
}

PlikOptimaDokument& PlikOptimaDokument::dodajLinieVat(const XmlElement& l) {
  std::string stawka = l.selectTextValue("/STAWKA_VAT/STAWKA_VAT");
  if (stawka.empty()) stawka = l.selectTextValue("/STAWKA_VAT/STAWKA");
  // A line gives its amounts under either pair of names; both add up.
  dodajKwote(l, "/NETTO", "/VAT", kodStawki(stawka), lSprzedaz ? 7 : -1);
  dodajKwote(l, "/WARTOSC_NETTO", "/WARTOSC_VAT", kodStawki(stawka), lSprzedaz ? 7 : -1);
  return *this;
}

PlikOptima::PlikOptima(const XmlDocument& oXml) : PlikXml(oXml) { wczytaj(); }

void PlikOptima::wczytaj() {
  auto root = oXML.selectSingleNode("/ROOT");
  if (!root) return;
  for (const auto& e : root->getChildList()) {
    if (e->jest("DOKUMENT")) {
      dokument(*e);
    } else if (e->jest("REJESTRY_SPRZEDAZY_VAT") || e->jest("REJESTRY_ZAKUPU_VAT")) {
      const auto rekordy = e->getChildList();
      auto postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(rekordy.size()), "Czytam plik");
      struct Zamknij {
        std::shared_ptr<OknoPostepu> o;
        ~Zamknij() { o->destroy(); }
      } zamknij{postep};
      for (const auto& r : rekordy) {
        // A record counts by its own name, whatever group it stands in.
        if (r->jest("REJESTR_SPRZEDAZY_VAT") || r->jest("REJESTR_ZAKUPU_VAT")) rejestr(*r);
        postep->zrob();
      }
    }
  }
  odwolaniaKorekt(aDokumenty);
  rozbijIPodlicz();
}

void PlikOptima::dokument(const XmlElement& e) {
  auto d = std::make_shared<PlikOptimaDokument>();
  d->nTyp = 0;
  d->lSprzedaz = Upper(e.selectTextValue("/TYP_DOKUMENTU_OPIS")).find("KOSZT") == std::string::npos;
  d->cNumerDok = e.selectTextValue("/NAGLOWEK/NUMER_PELNY");
  d->dData = data(e.selectTextValue("/NAGLOWEK/DATA_WYSTAWIENIA"));
  d->dDataSprz = data(e.selectTextValue("/NAGLOWEK/DATA_DOSTAWY"));
  // A sale is dated by its supply (VAT Act, art. 19a), which a document without a delivery date
  // gives as the date of the operation.
  if (d->lSprzedaz && d->dDataSprz.pusta()) d->dDataSprz = data(e.selectTextValue("/NAGLOWEK/DATA_OPERACJI"));
  d->dDataOtrz = d->dDataSprz;
  // A purchase is received on the day the file gives, or else on the day it
  // was issued: never on its day of delivery, which may come before the invoice.
  if (!d->lSprzedaz) {
    d->dDataOtrz = data(e.selectTextValue("/NAGLOWEK/DATA_WPLYWU"));
    if (d->dDataOtrz.pusta()) d->dDataOtrz = d->dData;
  }
  // The form is named by its description or, where the file has none, by the form itself.
  d->cFormaZaplaty = e.selectTextValue("/NAGLOWEK/PLATNOSC/FORMA_OPIS");
  if (d->cFormaZaplaty.empty()) d->cFormaZaplaty = e.selectTextValue("/NAGLOWEK/PLATNOSC/FORMA");
  d->dTerminZaplaty = data(e.selectTextValue("/NAGLOWEK/PLATNOSC/TERMIN"));
  auto podmiot = [&](const std::string& p) {
    d->cNazwaSkr = d->cNazwaPel = e.selectTextValue(p + "/NAZWA");
    d->cAdres = e.selectTextValue(p + "/ADRES/ULICA");
    d->cMiasto = e.selectTextValue(p + "/ADRES/MIASTO");
    d->cKod = e.selectTextValue(p + "/ADRES/KOD_POCZTOWY");
    d->cKraj = e.selectTextValue(p + "/ADRES/KRAJ");
    d->cNIP = e.selectTextValue(p + "/NIP");
  };
  podmiot(d->lSprzedaz ? "/NAGLOWEK/NABYWCA" : "/NAGLOWEK/DOSTAWCA");
  if ((d->cNazwaSkr + d->cNazwaPel + d->cAdres + d->cMiasto + d->cKod + d->cKraj + d->cNIP).empty()) podmiot("/NAGLOWEK/PLATNIK");
  if (e.selectTextValue("/NAGLOWEK/PLATNOSC/MECHANIZM_PODZIELONEJ_PLATNOSCI") == "1") mpp(*d);
  for (const auto& p : e.select("/POZYCJE/POZYCJA")) d->dodajKwoty(*p);
  if (!d->jakakolwiekKwota())
    if (auto t = e.selectSingleNode("/TABELKA_VAT"))
      for (const auto& l : t->getChildList()) d->dodajLinieVat(*l);
  dodaj(std::move(d));
}

void PlikOptima::dodaj(std::shared_ptr<PlikOptimaDokument> d) {
  if (d->brak.empty()) {
    aDokumenty.push_back(std::move(d));
    return;
  }
  const std::string numer = AllTrim(d->cNumerDok);
  aPominiete.push_back("Nie zaimportowano dokumentu " + (numer.empty() ? std::string("bez numeru") : numer) + ": jego " + d->brak + ".");
}

void PlikOptima::rejestr(const XmlElement& e) {
  auto d = std::make_shared<PlikOptimaDokument>();
  d->nTyp = 0;
  d->lSprzedaz = e.jest("REJESTR_SPRZEDAZY_VAT");
  d->cNumerDok = e.selectTextValue("/NUMER");
  d->lKorekta = Lower(e.selectTextValue("/KOREKTA")) == "tak";
  d->dData = data(e.selectTextValue("/DATA_WYSTAWIENIA"));
  // A sale is dated by its supply; a purchase by its supply too (DATA_ZAKUPU),
  // and received on the day the register gives (DATA_WPLYWU), which decides
  // the month its input VAT is deducted in (art. 86 ust. 10b pkt 1 ustawy o
  // VAT), or else on the day it was issued, never on the earlier supply's.
  d->dDataSprz = data(e.selectTextValue(d->lSprzedaz ? "/DATA_SPRZEDAZY" : "/DATA_ZAKUPU"));
  d->dDataOtrz = d->dDataSprz;
  if (!d->lSprzedaz) {
    d->dDataOtrz = data(e.selectTextValue("/DATA_WPLYWU"));
    if (d->dDataOtrz.pusta()) d->dDataOtrz = d->dData;
  }
  // A correction names the invoice it corrects.
  d->cNumerKorygowanego = AllTrim(e.selectTextValue("/KOREKTA_NUMER"));
  d->cOpis = e.selectTextValue("/OPIS");
  d->cFormaZaplaty = e.selectTextValue("/FORMA_PLATNOSCI");
  d->dTerminZaplaty = data(e.selectTextValue("/TERMIN_PLAT"));
  d->cNazwaSkr = e.selectTextValue("/PODMIOT");
  d->cNazwaPel = AllTrim(e.selectTextValue("/NAZWA1") + " " + e.selectTextValue("/NAZWA2") + " " + e.selectTextValue("/NAZWA3"));
  d->cAdres = AllTrim(e.selectTextValue("/ULICA") + " " + e.selectTextValue("/NR_DOMU") + " " + e.selectTextValue("/NR_LOKALU"));
  d->cMiasto = e.selectTextValue("/MIASTO");
  d->cKod = e.selectTextValue("/KOD_POCZTOWY");
  d->cKraj = e.selectTextValue("/KRAJ");
  d->cNIP = e.selectTextValue("/NIP");
  d->cNIP_Kod = e.selectTextValue("/NIP_KRAJ");
  // The transaction type follows the MPP element; the code MPP alone marks only.
  if (e.selectTextValue("/MPP") == "Tak") mpp(*d);
  for (const auto& p : e.select("/POZYCJE/POZYCJA")) d->dodajKwoty(*p);
  // The last payment that names a form or a term gives it.
  for (const auto& p : e.select("/PLATNOSCI/PLATNOSC")) {
    const std::string forma = p->selectTextValue("/FORMA_PLATNOSCI_PLAT");
    const Data termin = data(p->selectTextValue("/TERMIN_PLAT"));
    if (!forma.empty()) d->cFormaZaplaty = forma;
    if (!termin.pusta()) d->dTerminZaplaty = termin;
  }
  for (const auto& k : e.select("/KODY_JPK/KOD_JPK/KOD")) kodJpk(*d, k->getValue());
  dodaj(std::move(d));
}

long importujOptima(PlanImportowania& okno, const XmlDocument& oXml) {
  PlikOptima c(oXml);
  long n = 0;
  if (!c.aDokumenty.empty()) {
    RamkaCzytnika r(okno);
    if (!okno.WorkSpace) return 0;  // the table could not be opened; the user was told
    n = ZapiszDokumentyXml(r, c.aDokumenty, PlikOptima::kZasady);
  }
  if (!c.aPominiete.empty()) {
    std::string t;
    for (const auto& p : c.aPominiete) t += (t.empty() ? "" : "\r\n") + p;
    Niepowodzenie(t + "\r\n\r\nPopraw pozycje dokumentu w programie, z którego pochodzi plik, i zaimportuj go ponownie.");
  }
  return n;
}
