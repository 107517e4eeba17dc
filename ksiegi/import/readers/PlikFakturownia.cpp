#include "PlikFakturownia.h"

#include <algorithm>
#include <optional>

#include "RamkaCzytnika.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/NumerFaktury.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

using namespace czytanie;

const ZasadyRodziny PlikFakturownia::kZasady = {.waluta = true};

namespace {

// How the revenue options choose the transaction type.
struct Tryb {
  bool automatyczny = false;
  std::optional<int> typ;  // a type the options fix
};

Tryb tryb(const std::string& ustawienie) {
  Tryb t;
  if (ustawienie == "automatyczny") {
    t.automatyczny = true;
  } else if (const auto p = ustawienie.find("typ transakcji "); p != std::string::npos) {
    t.typ = static_cast<int>(Val(AllTrim(ustawienie.substr(p + 15))).calkowita());
  }
  return t;
}

// The codes of a position's rate that is no rate in percent.
const Liczba kZwolniona(-2), kNiePodlega(-1), kOdwrotneObciazenie(-3);

// A position's rate: exempt, not subject, domestic reverse charge, else the rate in percent.
// Fakturownia writes an exempt rate as "zw", one not subject as "np" or one of its variants, and
// the domestic reverse charge as "oo", in either case.
Liczba stawkaPozycji(const XmlElement& p) {
  const std::string rodzaj = p.selectTextValue("/accounting-tax-kind");
  if (rodzaj == "exempt") return kZwolniona;
  if (rodzaj == "nie podlega") return kNiePodlega;
  const std::string tax = Lower(AllTrim(p.selectTextValue("/tax")));
  if (tax == "zw") return kZwolniona;
  if (tax == "oo") return kOdwrotneObciazenie;
  for (const char* np : {"np", "n/a", "nie podlega", "not applicable", "na"})
    if (tax == np) return kNiePodlega;
  return liczba(tax);
}

// The kinds of document the service also keeps that are no sale of the company's to stage in the
// sales register: offers and orders, cash and internal documents, notes, and the documents the
// company issues as a buyer (a farmer's RR invoice, an acquisition or import it settles itself).
const std::pair<const char*, const char*> kNieSprzedaz[] = {
    {"proforma", "faktura proforma"},        {"estimate", "zamówienie"},
    {"client_order", "dokument nieksięgowy"}, {"kp", "KP"},
    {"kw", "KW"},                             {"dw", "dowód wewnętrzny"},
    {"correction_note", "nota korygująca"},   {"accounting_note", "nota księgowa"},
    {"vat_rr", "faktura RR"},                 {"wnt", "WNT"},
    {"import_service", "import usług"},       {"import_service_eu", "import usług z UE"},
    {"import_products", "import towarów"}};

// Why an invoice of the file is no sale to stage: the kind of document it is, or nothing.
std::optional<std::string> nieSprzedaz(const XmlElement& e) {
  const std::string przychod = Lower(AllTrim(e.selectTextValue("/income")));
  if (przychod == "0" || przychod == "false") return std::string("faktura kosztowa");
  const std::string rodzaj = Lower(AllTrim(e.selectTextValue("/kind")));
  for (const auto& [kod, nazwa] : kNieSprzedaz)
    if (rodzaj == kod) return std::string(nazwa);
  return std::nullopt;
}

// A position's net and VAT: the pair after the discount, or, where the file has none, the
// position's totals (its VAT, else its gross less its net).
std::pair<Liczba, Liczba> kwotyPozycji(const XmlElement& p) {
  if (p.selectSingleNode("/total-price-net-with-discount") || p.selectSingleNode("/total-price-tax-with-discount"))
    return {liczba(p.selectTextValue("/total-price-net-with-discount")), liczba(p.selectTextValue("/total-price-tax-with-discount"))};
  const Liczba netto = liczba(p.selectTextValue("/total-price-net"));
  if (p.selectSingleNode("/total-price-tax")) return {netto, liczba(p.selectTextValue("/total-price-tax"))};
  return {netto, liczba(p.selectTextValue("/total-price-gross")) - netto};
}

struct Faktura {
  Tryb tryb;
  Data sprzedaz;
  std::vector<int> sloty;  // the Polish rate slots on the sale date
  std::string kraj, waluta;
  std::optional<int> typ;
};

// The transaction type a position gives, carried over from the positions before it.
void typPozycji(Faktura& f, const XmlElement& p) {
  const Liczba stawka = stawkaPozycji(p);
  const int oss = PoleTypuTransakcji::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc();
  const bool zagraniczny = !KodKraju::toPolska(f.kraj), unijny = KodKraju::uniaEuropejska(f.kraj);
  bool rozliczona = false;
  if (stawka == kOdwrotneObciazenie) {
    // The buyer settles the VAT (VAT Act, art. 17): a fact of the invoice,
    // as split payment is, whatever the options say; such an invoice has no VAT to split.
    f.typ = TTOdwrotneObciazenie;
    return;
  }
  if (stawka == kZwolniona) {
    if (!f.typ && f.tryb.automatyczny && zagraniczny)
      f.typ = unijny ? PoleTypuTransakcji::pozaTerytoriumKrajuArt100() : PoleTypuTransakcji::pozaTerytoriumKraju();
    rozliczona = true;
  } else if (stawka.zero()) {
    if (!f.typ && f.tryb.automatyczny && zagraniczny)
      f.typ = unijny ? PoleTypuTransakcji::wewnatrzwspolnotowe() : PoleTypuTransakcji::eksportTowarow();
    rozliczona = true;
  }
  if (!rozliczona && (!f.typ || !TypyTransakcji::OSS(*f.typ))) {
    for (int slot : f.sloty)
      if (StawkiVAT::wartosc(slot, f.sprzedaz).zaokraglij(2) == stawka) {
        rozliczona = true;
        break;
      }
    // A Polish rate to a buyer in Slovakia paying in a foreign currency is a distance sale.
    if (rozliczona && f.tryb.automatyczny && Upper(AllTrim(f.kraj)) == "SK" && Waluta::obca(f.waluta)) f.typ = oss;
  }
  // Only a rate in percent can be another state's rate; exempt and not subject are none.
  if (!rozliczona && stawka > Liczba(0) && (f.tryb.automatyczny || (f.typ && TypyTransakcji::OSS(*f.typ))))
    if (StawkiVAT::stawkaWBazieDanych(stawka, f.sprzedaz, KodKraju::kraj(f.kraj), true)) f.typ = oss;
}

const std::pair<const char*, bool PlikDokument::*> kProcedury[] = {
    {"WSTO_EE", &PlikDokument::lWSTO_EE}, {"IED", &PlikDokument::lIED},       {"SW", &PlikDokument::lSW},
    {"EE", &PlikDokument::lEE},           {"TP", &PlikDokument::lTP},         {"TT_WNT", &PlikDokument::lTT_WNT},
    {"TT_D", &PlikDokument::lTT_D},       {"MR_T", &PlikDokument::lMR_T},     {"MR_UZ", &PlikDokument::lMR_UZ},
    {"I_42", &PlikDokument::lI_42},       {"I_63", &PlikDokument::lI_63},     {"B_SPV", &PlikDokument::lB_SPV},
    {"B_SPV_DOSTAWA", &PlikDokument::lB_SPV_DOSTAWA}, {"B_SPV_PROWIZJA", &PlikDokument::lB_SPV_PROWIZJA}};

// A scoped progress window.
struct Postep {
  std::shared_ptr<OknoPostepu> o;
  Postep(int ile, const char* tytul) : o(std::make_shared<OknoPostepu>(nullptr, ile, tytul)) {}
  ~Postep() { o->destroy(); }
};

}  // namespace

PlikFakturowniaDokument::PlikFakturowniaDokument() {
  nRejestr = 1;
  nKolumna = 7;
}

PlikFakturowniaDokument& PlikFakturowniaDokument::dodajKwoty(const XmlElement& p) {
  const Liczba stawka = stawkaPozycji(p);
  // A reverse-charge supply stands, as the registers keep it, in the net not subject to VAT.
  auto& k = kwota(stawka == kZwolniona                                      ? "NETTOZWOL"
                  : stawka == kNiePodlega || stawka == kOdwrotneObciazenie ? "NETTO_NP"
                                                                           : StrZero(stawka, 2));
  const auto [netto, vat] = kwotyPozycji(p);
  k.nNetto += netto;
  k.nVAT += vat;
  return *this;
}

PlikFakturownia::PlikFakturownia(const XmlDocument& oXml, const OpcjeWpisu& opcje) : PlikXml(oXml), oOpcjeWpisu(opcje) {
  wczytaj();
}

void PlikFakturownia::wczytaj() {
  auto root = oXML.selectSingleNode("/invoices");
  if (!root) return;
  const Tryb ustawiony = tryb(oOpcjeWpisu.oPrzychod->cTypTransakcji);
  const std::string format = NumerFaktury::format(RokKsiegowy());
  const auto faktury = root->select("/invoice");
  {
    Postep postep(static_cast<int>(faktury.size()), "Czytam plik");
    for (const auto& e : faktury) {
      postep.o->zrob();
      if (const auto rodzaj = nieSprzedaz(*e)) {
        ++aPominiete[*rodzaj];
        continue;
      }
      const auto t = [&](const char* sciezka) { return e->selectTextValue(sciezka); };
      // The invoice's currency is "currency"; "exchange-currency" is the one its totals are
      // converted into, and names the invoice's own only in a file without "currency".
      const std::string waluta = AllTrim(t("/currency")), przeliczona = AllTrim(t("/exchange-currency"));
      Faktura f{ustawiony, data(t("/sell-date")), {}, t("/buyer-country"), waluta.empty() ? przeliczona : waluta, ustawiony.typ};
      f.sloty = StawkiVAT::stawkiKrajowe(f.sprzedaz, true);
      auto d = std::make_shared<PlikFakturowniaDokument>();
      d->nTyp = 0;
      d->lSprzedaz = true;
      d->dDataOtrz = f.sprzedaz;
      d->cNumerDok = t("/number");
      // The service marks a correction by its kind; older files by a flag of their own.
      d->lKorekta = Lower(t("/correction")) == "true" || Lower(AllTrim(t("/kind"))) == "correction";
      d->dData = data(t("/issue-date"));
      d->cOpis = t("/description");
      d->cFormaZaplaty = t("/payment-type");
      d->dTerminZaplaty = data(t("/payment-to"));
      d->cKraj = KodKraju::kraj(f.kraj);
      d->cNazwaSkr = d->cNazwaPel = t("/buyer-name");
      d->cAdres = t("/buyer-street");
      d->cMiasto = t("/buyer-city");
      d->cKod = t("/buyer-post-code");
      d->cNIP = t("/buyer-tax-no");
      d->lMPP = t("/split-payment") == "1";
      if (d->lMPP) f.typ = PoleTypuTransakcji::mechanizmPodzielonejPlatnosci();
      if (auto p = e->selectSingleNode("/positions"))
        for (const auto& poz : p->getChildList()) {
          typPozycji(f, *poz);
          d->dodajKwoty(*poz);
        }
      if (auto p = e->selectSingleNode("/procedure-designations"))
        for (const auto& o : p->select("/procedure-designation"))
          for (const auto& [kod, pole] : kProcedury)
            if (o->getValue() == kod) d.get()->*pole = true;
      if (auto g = e->selectSingleNode("/gtu-codes"))
        for (const auto& k : g->select("/gtu-code/code"))
          for (int n = 1; n <= 13; ++n)
            if (k->getValue() == std::string(n < 10 ? "GTU_0" : "GTU_") + std::to_string(n)) d->lGTU[static_cast<size_t>(n - 1)] = true;
      d->cIndeks = NumerFaktury::indeks(NumerFaktury::rok(d->cNumerDok, format), NumerFaktury::miesiac(d->cNumerDok, format),
                                        NumerFaktury::numer(d->cNumerDok, format)) +
                   NumerFaktury::trzeciCzlon(d->cNumerDok, format);
      // No type found: -1, which the staged row holds as "not given" for the completion to fill.
      d->nTypTransakcji = f.typ.value_or(-1);
      // The amounts are in the invoice's currency; staged in złoty they would be wrong by its rate.
      if ((f.typ && TypyTransakcji::OSS(*f.typ)) || Waluta::obca(f.waluta)) {
        d->cWaluta = f.waluta;
        d->nKurs = liczba(t("/exchange-rate"));
        // The file's rate is the złoty's only when the totals are converted into złoty.
        if (!waluta.empty() && Upper(przeliczona) != Waluta::Krajowa) d->nKurs = Waluta::obca(f.waluta) ? Liczba(0) : Liczba(1);
        if (d->nKurs <= Liczba(0) && Waluta::obca(f.waluta)) {
          // The day before the sale, or before the invoice when it was issued first (art. 31a ust. 1 and 2 ustawy o VAT).
          Data dzien = f.sprzedaz.pusta() ? d->dData : f.sprzedaz;
          if (!d->dData.pusta() && d->dData < dzien) dzien = d->dData;
          if (auto k = Kursy::zDniaPoprzedzajacego(AllTrim(f.waluta), dzien)) d->nKurs = k->kurs;
        }
      }
      aDokumenty.push_back(d);
    }
  }
  {
    Oczekiwanie czekaj("Przetwarzam plik");
    for (auto& d : aDokumenty) d->PodliczKwoty();
  }
  std::stable_sort(aDokumenty.begin(), aDokumenty.end(), [](const auto& a, const auto& b) { return a->cIndeks < b->cIndeks; });
}

long importujFakturownia(PlanImportowania& okno, const XmlDocument& oXml) {
  // The reader takes the options of this call, so the frame comes first.
  RamkaCzytnika r(okno);
  PlikFakturownia c(oXml, r.opcje());
  if (!okno.WorkSpace) return 0;  // the table could not be opened; the user was told
  if (!c.aPominiete.empty()) {
    long razem = 0;
    std::string rodzaje;
    for (const auto& [rodzaj, ile] : c.aPominiete) {
      razem += ile;
      rodzaje += (rodzaje.empty() ? "" : ", ") + rodzaj + ": " + std::to_string(ile);
    }
    okno.uwagaImportu("Pominięto dokumenty, które nie są fakturami sprzedaży: " + std::to_string(razem) + " (" + rodzaje + ").");
  }
  if (c.aDokumenty.empty()) return 0;
  return ZapiszDokumentyXml(r, c.aDokumenty, PlikFakturownia::kZasady);
}
