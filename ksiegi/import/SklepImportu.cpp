// Sales invoices of an online shop, fetched through the host's e-commerce
// connector: the public object oECommerceApi and its log-in class
// ECommerceLogowanie. This program builds neither; without them the user is
// told so plainly and nothing is fetched.
#include "PlanImportowania.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Host.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/KodKraju.h"
#include "readers/RamkaCzytnika.h"

namespace {
constexpr const char* kBrakSklepu = "Integracja ze sklepem internetowym nie jest dostępna w tym programie.";

// A member of one of the connector's objects. A missing member, or no object
// to read it from, is a fault of that invoice (BladKlasy, BladWykonania).
Wartosc czlon(const Wartosc& o, const char* nazwa) {
  if (!o.jestObiekt()) throw BladWykonania(std::string("Faktura ze sklepu nie zawiera danych: ") + nazwa + ".");
  return o.obiekt()->wyslij(nazwa);
}
std::string tekst(const Wartosc& o, const char* nazwa) {
  const Wartosc w = czlon(o, nazwa);
  return w.nil() ? std::string() : w.tekst();
}

// A date the connector gives as text ("2024-03-15", "15.03.2024") is read by
// the date parser: a date field takes no text.
Data dataZTekstu(const Wartosc& w, const char* nazwa) {
  if (w.nil() || w.jestData()) return w.dataLub();
  const std::string t = AllTrim(w.tekst());
  if (t.empty()) return {};
  const Data d = ParsujDate(t);
  if (d.pusta()) throw BladWykonania(std::string("Wartość \"") + t + "\" (" + nazwa + ") nie jest datą.");
  return d;
}

// The buyer's address; the delivery address when the billing one names nobody.
Wartosc adres(const Wartosc& faktura) {
  const Wartosc a = czlon(faktura, "oBillingAddress");
  if (a.jestObiekt() && !(AllTrim(tekst(a, "cCompany")).empty() && AllTrim(tekst(a, "cName")).empty())) return a;
  return czlon(faktura, "oDeliveryAddress");
}

// What one invoice stages, read whole before its row is opened, so that a
// faulty invoice leaves no row behind.
struct FakturaSklepu {
  std::string numer, numerWefo, nazwa, skrot, forma, nip, kod;
  Data data, dataWefo;
  Wartosc adres, faktura;
  std::vector<LiniaPodsumowaniaVat> linie;
};

FakturaSklepu czytaj(const Wartosc& f) {
  FakturaSklepu s;
  s.faktura = f;
  s.data = czlon(f, "dDate").data();
  s.numer = tekst(f, "cInvoiceNumber");
  s.numerWefo = tekst(f, "cGovernmentNumber");
  s.dataWefo = dataZTekstu(czlon(f, "cGovernmentDate"), "cGovernmentDate");
  s.adres = adres(f);
  s.nazwa = AllTrim(tekst(s.adres, "cCompany") + " " + tekst(s.adres, "cName"));
  s.skrot = Left(KontrahentDokumentu::uproscNazweSkrocona(s.nazwa), 25);

  s.forma = tekst(f, "cPaymentForm");
  const std::string zastepcza = UstawieniaFirmyRoku::wczytaj().zastepczaFormaZaplaty;
  if (!zastepcza.empty()) {
    KontekstZbioru k;
    const bool znana = XQL("FROM FZAPLATY WHERE NAZWA={1}", {Wartosc(s.forma)});
    XQLCLOSE();
    if (!znana) s.forma = zastepcza;
  }

  // A prefix of Poland or of a member state goes to NIP_KOD; any other stays in the number.
  s.nip = tekst(s.adres, "cTaxIdentificationNumber");
  s.kod = Left(s.nip, 2);
  if (s.kod == "PL" || KodKraju::uniaEuropejska(s.kod)) s.nip = s.nip.substr(s.kod.size());
  else s.kod.clear();

  const Wartosc linie = czlon(f, "aTaxSummaryLines");
  if (!linie.nil())
    for (const Wartosc& l : linie.tablica())
      s.linie.push_back({czlon(l, "nRate").liczba(), czlon(l, "nNet").liczba(), czlon(l, "nVat").liczba()});
  return s;
}
}  // namespace

void PlanImportowania::importujZSklepu() {
  Klasa* logowanie = Rejestr::instancja().klasa("ECommerceLogowanie");
  if (!logowanie || !Host().obiekt("oECommerceApi")) {
    Niepowodzenie(kBrakSklepu);
    return;
  }
  if (!logowanie->wyslij("jestZalogowany").logicznaLub(false)) return;
  const OknoZakresu z = oknoZakresu(135, 105, "Data faktury");
  pokazDialog(z.okno, oknoSklepu, "Importowanie ze sklepu", [this, z] {
    importujECommerce(z.od->PobierzDana().dataLub(), z.do_->PobierzDana().dataLub());
    return true;
  });
}

void PlanImportowania::importujECommerce(const Data& od, const Data& do_) {
  ObiektPtr sklep = Host().obiekt("oECommerceApi");
  if (!sklep) {
    Niepowodzenie(kBrakSklepu);
    return;
  }
  RamkaCzytnika r(*this);
  if (!WorkSpace) return;
  auto czekaj = std::make_shared<OknoOczekiwania>(this, "Trwa importowanie danych");
  czekaj->create();
  Wartosc faktury;
  try {
    // The third to fifth arguments are the connector's own (first page, page size, a count it fills in).
    const Wartosc a[] = {Wartosc(od), Wartosc(do_), Wartosc(1), Wartosc(64000), Wartosc(0)};
    faktury = sklep->wyslij("GetInvoices", a);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    czekaj->destroy();
    Niepowodzenie("Nie udało się pobrać faktur ze sklepu internetowego: " + std::string(e.what()) + "\r\n\r\nSpróbuj ponownie później.");
    return;
  }
  const bool vat = UstawieniaFirmyRoku::podatnikVatWRoku() && r.opcje().lImportujVAT;
  const bool kolumna = pkpir() && r.opcje().lImportujPKPIR;
  if (faktury.jestTablica())
    for (const Wartosc& f : faktury.tablica()) {
      try {
        const Data data = czlon(f, "dDate").data();
        // The connector may answer more than the range asked; both ends belong to it.
        if (data < od || do_ < data) continue;
        const FakturaSklepu s = czytaj(f);
        RamkaCzytnika::Kroki kroki;
        kroki.kwoty = [&] {
          pobierzKwoty(ZrodloKwot{nullptr, {}, &s.linie});
          WorkSpace->wybierz();
          const int typ = FieldGet("TYP_FAKT").calkowitaLub(-1);
          if ((typ != 0 && typ != -1) || KodKraju::toPolska(s.kod)) return;
          const Liczba kwota = FieldGet("KWOTA").liczbaLub(Liczba(0));
          const bool unia = KodKraju::uniaEuropejska(s.kod);
          std::optional<int> nowy;
          if (kwota == FieldGet("NETTO0").liczbaLub(Liczba(0)))
            nowy = unia ? PoleTypuTransakcji::wewnatrzwspolnotowe() : PoleTypuTransakcji::eksportTowarow();
          else if (kwota == FieldGet("NETTO_NP").liczbaLub(Liczba(0)))
            nowy = unia ? PoleTypuTransakcji::pozaTerytoriumKrajuArt100() : PoleTypuTransakcji::pozaTerytoriumKraju();
          if (nowy) fieldPut("TYP_FAKT", Wartosc(*nowy));
        };
        r.wiersz(s.numer, s.skrot, [&] {
          const Wartosc& a = s.adres;
          fieldPut("TYP", Wartosc(0));
          fieldPut("NUMER_DOK", Wartosc(s.numer));
          fieldPut("WEFO_TYP", Wartosc(std::string()));
          fieldPut("WEFO_REF", Wartosc(s.numerWefo));
          fieldPut("WEFO_DATA", Wartosc(s.dataWefo));
          fieldPut("NAZWA_SKR", Wartosc(s.skrot));
          fieldPut("KOREKTA", czlon(f, "lIsCorrection"));
          fieldPut("DATA", Wartosc(s.data));
          fieldPut("DATA_ZDAR", czlon(f, "dSaleDate"));
          fieldPut("KWOTA", czlon(f, "nTotal"));
          fieldPut("DATA_SPRZ", czlon(f, "dSaleDate"));
          fieldPut("NAZWA_PEL", Wartosc(s.nazwa));
          fieldPut("ADRES", czlon(a, "cStreet"));
          fieldPut("MIASTO", czlon(a, "cCity"));
          fieldPut("KOD", czlon(a, "cPostcode"));
          fieldPut("KRAJ", czlon(a, "cCountry"));
          fieldPut("NIP", Wartosc(s.nip));
          fieldPut("NIP_KOD", Wartosc(s.kod));
          fieldPut("FORMA_P", Wartosc(s.forma));
          fieldPut("TERMIN_P", czlon(f, "dPaymentDue"));
          fieldPut("WALUTA", czlon(f, "cCurrency"));
          fieldPut("KURS", czlon(f, "nExchangeRate"));
          fieldPut("TABELA", czlon(f, "cExchangeRateTable"));
          fieldPut("TABELA_D", czlon(f, "dExchangeRateTable"));
          if (vat) fieldPut("REJESTR", Wartosc(1));
          if (kolumna) fieldPut("KOLUMNA", Wartosc(7));
        }, kroki);
      } catch (const std::exception& e) {
        // One faulty invoice is reported; its row, if opened, is dropped whole and the next one follows.
        Diagnostyka::raportujBlad(e);
        Niepowodzenie("Wystąpił błąd w trakcie importowania faktury.");
      }
    }
  zakonczImportowanie(r.ile(), czekaj.get());
}
