// CSV files: a JPK file written as CSV (converted by the host's JPK module),
// the sales reports of online platforms recognised by their columns, and any
// other file mapped column by column through the table of accepted names.
#include <algorithm>
#include <filesystem>

#include "RamkaCzytnika.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/DsvImport.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiVAT.h"

namespace fs = std::filesystem;

namespace {
// A column every JPK file written as CSV opens with; no other format we read has it.
const char* kKolumnaJpk = "KodFormularza";

// The sales reports, each known by its columns: a file that has at least
// half of them is taken for that report; a report that lacks one of the
// columns its documents cannot be made without is refused, naming it. The
// others may be missing: the reader leaves their fields empty.
struct OpisRaportu {
  const char* nazwa;
  std::vector<std::string> wymagane, inne;
  bool rozpoznany(const DsvHeader& h) const {
    size_t jest = 0;
    for (const auto* l : {&wymagane, &inne})
      for (const auto& k : *l) jest += h.hasColumns({k}) ? 1 : 0;
    return 2 * jest >= wymagane.size() + inne.size();
  }
  std::vector<std::string> brakujace(const DsvHeader& h) const {
    std::vector<std::string> w;
    for (const auto& k : wymagane)
      if (!h.hasColumns({k})) w.push_back(k);
    return w;
  }
};
const OpisRaportu kUber = {"sprzedaży Uber",
                      {"invoice_number", "issue_date", "net_value", "vat_rate", "vat_value", "gross_value"},
                      {"trip_date", "driver_uuid", "v_firstname", "v_lastname", "vendor", "v_nip", "vat_exempted", "address",
                       "v_postal_code", "v_country", "firstname", "lastname", "c_role", "biz_name", "c_nip", "address1", "address2",
                       "postal_code", "city", "country", "service", "sale_confirmation_document"}};
const OpisRaportu kTransport = {"zamówień",
                           {"Faktura numer", "Data Faktury", "Całkowita cena zamówienia", "Suma zamówienia bez VAT"},
                           {"Kupujący", "Pristatymo šalis", "Waluta", "Adres kupującego", "Numer NIP (dla płatników VAT)",
                            "Numer NIP (dla płatników nie VAT)"}};
const OpisRaportu kAllegro = {"sprzedaży Allegro",
                         {"Type", "PaymentStatus", "OrderId", "OrderDate", "PaymentAmount"},
                         {"SellerStatus", "InvoiceCompanyName", "InvoiceName", "BuyerCompany", "BuyerName", "InvoiceCountry",
                          "BuyerCountryCode", "PaymentCurrency", "InvoiceStreet", "BuyerAddress", "InvoiceZipCode", "BuyerZip",
                          "InvoiceCity", "BuyerCity", "InvoiceTaxId"}};
const OpisRaportu kAmazon = {"transakcji VAT Amazon",
                        {"VAT_INV_NUMBER", "TRANSACTION_COMPLETE_DATE", "TOTAL_ACTIVITY_VALUE_AMT_VAT_INCL",
                         "TOTAL_ACTIVITY_VALUE_AMT_VAT_EXCL", "TOTAL_ACTIVITY_VALUE_VAT_AMT", "VAT_CALCULATION_IMPUTATION_COUNTRY",
                         "TRANSACTION_CURRENCY_CODE"},
                        {"BUYER_NAME", "MARKETPLACE", "BUYER_VAT_NUMBER_COUNTRY", "ARRIVAL_POST_CODE", "ARRIVAL_CITY", "BUYER_VAT_NUMBER",
                         "INVOICE_URL"}};

using Aliasy = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The names of the rate columns of one slot, from the rates in force today.
void kolumnyStawki(Aliasy& a, int slot) {
  const std::string s = StrZero(Liczba(slot), 2);
  const std::string etykieta = Upper(StawkiVAT::opis(slot));
  const Liczba w = StawkiVAT::wartosc(slot).zaokraglij(0);
  const std::string r = w.znormalizowana().tekst(), rr = StrZero(w, 2);
  std::vector<std::string> netto = {"NETTO_" + etykieta, "NETTO" + etykieta, "NETTO" + r, "NETTO_" + r, "NETTO" + rr, "NETTO_" + rr};
  std::vector<std::string> vat = {"VAT" + etykieta, "VAT" + r, "VAT" + rr};
  if (slot == 22) {
    netto.push_back("NET_VALUE");
    vat.push_back("VAT_VALUE");
  }
  a.push_back({"NETTO" + s, netto});
  a.push_back({"VAT" + s, vat});
}

// The fields of IMPORT with the column names each accepts, in this order.
Aliasy aliasy() {
  Aliasy a = {
      {"WEFO_TYP", {"WEFO_TYP"}},
      {"WEFO_REF", {"WEFO_REF"}},
      {"WEFO_DATA", {"WEFO_DATA"}},
      {"NAZWA_SKR", {"NAZWA_SKR", "NAZWA_SKROCONA", "BIZ_NAME"}},
      {"NAZWA_PEL",
       {"NAZWA_PEL", "FIRMA_NAZWA", "NAZWA_PELNA", "BIZ_NAME", "LASTNAME", "LAST_NAME", "FIRSTNAME", "FIRST_NAME", "KONTRAHENT NAZWA"}},
      {"ADRES", {"ADRES", "FIRMA_ADRES", "ADDRESS", "ADDRESS1", "KONTRAHENT ADRES"}},
      {"KRAJ", {"KRAJ", "COUNTRY", "KONTRAHENT KRAJ"}},
      {"KOD", {"KOD", "KOD_POCZTOWY", "FIRMA_KOD_POCZTOWY", "POSTAL_CODE", "POSTAL_CODE_1", "KONTRAHENT KOD POCZTOWY"}},
      {"MIASTO", {"MIASTO", "MIEJSCOWOSC", "MIASTO_NAZWA", "CITY", "KONTRAHENT MIASTO"}},
      {"NIP_KOD", {"NIP_KOD"}},
      {"NIP", {"NIP", "FIRMA_NIP", "C_NIP", "KONTRAHENT NIP"}},
      {"DATA", {"DATA", "DOKUMENT_DATA", "DATA_DOKUMENTU", "ISSUE_DATE", "DATA WYSTAWIENIA"}},
      {"NUMER_DOK", {"NUMER_DOK", "DOKUMENT_NUMER", "NUMER_DOKUMENTU", "INVOICE_NUMBER", "NUMER FAKTURY"}},
      {"OPIS", {"OPIS", "SERVICE"}},
      {"KWOTA", {"KWOTA", "BRUTTO", "GROSS_VALUE", "GROSS", "RAZEM BRUTTO"}},
      {"KOLUMNA", {"KOLUMNA", "KOLUMNA_PKPIR", "PKPIR"}},
      {"REJESTR", {"REJESTR", "REJESTR_VAT"}},
      {"KONTO", {"KONTO", "KONTO_KSIEGOWE"}},
      {"UWAGI", {"UWAGI"}},
  };
  for (int slot : {22, 12, 7, 3}) kolumnyStawki(a, slot);
  const Aliasy reszta = {
      {"NETTO0", {"NETTO_0", "NETTO0"}},
      {"NETTOZWOL", {"NETTOZWOL", "NETTO_ZWOLNIONE"}},
      {"BEZODL", {"BEZODL", "BEZ_ODLICZEŃ"}},
      {"NETTO_NP", {"NETTO_NP", "NETTO_NIE_PODLEGA"}},
      {"K_7", {"KOLUMNA 7"}},
      {"K_8", {"KOLUMNA 8"}},
      {"K_10", {"KOLUMNA 10"}},
      {"K_11", {"KOLUMNA 11"}},
      // The fields follow an older layout of the book: its columns 12 and 13 are K_13 and K_14.
      {"K_13", {"KOLUMNA 12"}},
      {"K_14", {"KOLUMNA 13"}},
      {"KUP_P", {"KUP_P", "KUP %"}},
      {"DATA_OTRZ", {"DATA_OTRZ", "DATA_OTRZYMANIA", "DATA_WPLYWU", "ISSUE_DATE"}},
      {"DATA_SPRZ", {"DATA_SPRZEDAZY", "DATA_DOSTAWY", "DATA_OTRZYMANIA", "DATA SPRZEDAŻY"}},
      {"WARTOSC_Z", {"WARTOSC_Z", "ZAPLACONO", "ZAPŁACONO"}},
      {"FORMA_P", {"FORMA_P", "FORMA_Z", "FORMA_PLATNOSCI", "SPOSÓB PŁATNOŚCI"}},
      {"TERMIN_P", {"TERMIN_P", "TERMIN_Z", "TERMIN_ZAPLATY", "ISSUE_DATE"}},
      {"TYP_FAKT", {"TYP_FAKT", "TRANSAKCJA"}},
      {"NOTATKI", {"NOTATKI"}},
      {"KOREKTA", {"KOREKTA"}},
      {"DATA_DOST", {"DATA_SPRZEDAZY", "DATA_DOSTAWY", "DATA_OTRZYMANIA", "ISSUE_DATE"}},
      {"DATA_KS", {"DATA_KSIEGOWANIA", "DATA_KSIĘGOWANIA"}},
      {"MIES_KS", {"MIES_KS", "MIESIAC_KSIEGOWANIA", "MIESIAC_KSIEGOWY"}},
      {"DZIEN", {"DZIEN", "DZIEN_KSIEGOWANIA", "DZIEN_KSIEGOWY"}},
      {"ODL_P", {"ODL_P", "ODLICZENIE VAT"}},
      {"DATA_ZDAR", {"DATA_ZDAR", "DATA_ZDARZENIA"}},
      {"OZN_VAT", {"OZN_VAT", "OZNACZENIE_DOKUMENTU"}},
  };
  a.insert(a.end(), reszta.begin(), reszta.end());
  for (int n = 1; n <= 13; ++n) {
    const std::string nn = StrZero(Liczba(n), 2);
    a.push_back({"GTU_" + nn, {"GTU_" + nn, "GTU-" + nn}});
  }
  const Aliasy znaczniki = {
      {"SW", {"SW", "SPRZEDAŻ_WYSYŁKOWA"}},
      {"EE", {"EE"}},
      {"WSTO_EE", {"WSTO_EE"}},
      {"IED", {"IED"}},
      {"TP", {"TP"}},
      {"TT_WNT", {"TT_WNT"}},
      {"TT_D", {"TT_D"}},
      {"MR_T", {"MR_T", "VAT_MARŻA_-_TURYSTYKA"}},
      {"MR_UZ", {"MR_UZ", "VAR_MARŻA_-_TOWARY_UŻYWANE"}},
      {"I_42", {"I_42", "IMPORT_PROCEDURA_42"}},
      {"I_63", {"I_63", "IMPORT_PROCEDURA_63"}},
      {"B_SPV", {"B_SPV", "B-SPV"}},
      {"B_SPV_DOST", {"B_SPV_DOST", "B-SPV-DOST"}},
      {"B_MPV_PROW", {"B_SPV_PROW", "B-SPV-PROW"}},
  };
  a.insert(a.end(), znaczniki.begin(), znaczniki.end());
  return a;
}

const std::vector<std::string> kPomijane = {"TYP",     "NR_EWID", "SYMBOL",  "LFAKT",   "NUMER_D2", "NETTO81",   "VAT81",
                                            "NETTO82", "VAT82",   "NETTO83", "VAT83",   "NETTO84",  "VAT84",     "MIES_KS",
                                            "DZIEN",   "DATA_ZDAR", "IMP_KLIENT", "MAXODL", "UID",   "UID_SYNC",  "ZALACZNIK"};

// The header names a column of a field a document is made of (its number,
// dates, partner, amounts, column or account), under a name the mapping
// accepts or under the field's own name; notes and address lines alone make
// no document.
bool kolumnyDokumentu(const DsvHeader& h) {
  static const std::vector<std::string> kSamePrzy = {"UWAGI", "NOTATKI", "OPIS", "ADRES", "KRAJ", "KOD", "MIASTO", "NIP_KOD"};
  auto pomijane = [](const std::string& pole) {
    return std::find(kPomijane.begin(), kPomijane.end(), pole) != kPomijane.end() ||
           std::find(kSamePrzy.begin(), kSamePrzy.end(), pole) != kSamePrzy.end() || pole == "ROK" || pole == "ID";
  };
  std::vector<std::string> zAliasami;
  for (const auto& [pole, nazwy] : aliasy()) {
    zAliasami.push_back(pole);
    if (pomijane(pole)) continue;
    for (const auto& n : nazwy)
      if (h.hasColumns({n})) return true;
  }
  if (const DefinicjaTabeli* def = KatalogTabel::instancja().znajdz("IMPORT"))
    for (const PoleTabeli& p : def->pola)
      if (!pomijane(p.nazwa) && std::find(zAliasami.begin(), zAliasami.end(), p.nazwa) == zAliasami.end() && h.hasColumns({p.nazwa}))
        return true;
  return false;
}

bool konwersjaJpkDostepna() {
  Klasa* k = Rejestr::instancja().klasa("KonwersjaJPK");
  return k && k->metodaKlasy("CSVNaXML");
}

// The JPK module of the host turns a JPK file written as CSV into its XML
// form. Absent: nullopt. Present: the XML file's path, empty when the file
// is not a JPK file.
std::optional<std::string> konwersjaJpk(const std::string& plik) {
  if (!konwersjaJpkDostepna()) return std::nullopt;
  Klasa* k = Rejestr::instancja().klasa("KonwersjaJPK");
  const Wartosc a[] = {Wartosc(plik)};
  const Wartosc w = k->wyslij("CSVNaXML", a);
  return w.jestTekst() ? AllTrim(w.tekst()) : std::string();
}
}  // namespace

Wartosc PlanImportowania::uberInspector(const Wartosc& x) {
  if (!x.jestTekst()) return x;
  std::string t = x.tekst();
  for (;;) {
    size_t p = t.rfind('\x03');
    if (p == std::string::npos) p = t.rfind('\x02');
    if (p == std::string::npos) break;
    t = t.substr(p + 1);
  }
  if (t == "\\N") t.clear();
  return Wartosc(t);
}

long PlanImportowania::importujCsv(const std::string& cPlik) {
  // 1. A JPK file written as CSV goes through its XML form, which is removed afterwards.
  if (auto xml = konwersjaJpk(cPlik)) {
    if (!xml->empty()) {
      struct Usun {
        std::string p;
        ~Usun() {
          std::error_code ec;
          fs::remove(p, ec);
        }
      } usun{*xml};
      return importujXml(*xml);
    }
  }
  std::string separator = ",";
  auto naglowek = DSVIMPORT::loadHeaderDSVFile(cPlik, separator);
  if (naglowek && naglowek->hasColumns({kKolumnaJpk}) && !konwersjaJpkDostepna()) {
    Niepowodzenie("Moduł JPK nie jest dostępny w tym programie. Plik JPK zapisany jako CSV nie może być zaimportowany.\n\n" + cPlik);
    return 0;
  }
  // 2. The sales reports of the platforms, by their columns.
  if (naglowek) {
    using Czytnik = long (PlanImportowania::*)(const std::string&, const std::string&);
    const std::pair<const OpisRaportu*, Czytnik> raporty[] = {{&kUber, &PlanImportowania::importujUber},
                                                         {&kTransport, &PlanImportowania::importujTransport},
                                                         {&kAllegro, &PlanImportowania::importujAllegro},
                                                         {&kAmazon, &PlanImportowania::importujAmazon}};
    for (const auto& [raport, czytnik] : raporty) {
      if (!raport->rozpoznany(*naglowek)) continue;
      if (const auto brak = raport->brakujace(*naglowek); !brak.empty()) {
        std::string kolumny;
        for (const auto& k : brak) kolumny += (kolumny.empty() ? "" : ", ") + k;
        Niepowodzenie("Nie zaimportowano pliku " + cPlik + ": w raporcie " + std::string(raport->nazwa) + " brakuje " +
                      (brak.size() == 1 ? "kolumny " : "kolumn ") + kolumny + ".");
        return 0;
      }
      // Uber writes ";" whatever the first line suggests.
      return (this->*czytnik)(cPlik, raport == &kUber ? ";" : separator);
    }
  }
  // 3. Any other file, column by column; one whose header names none of
  // the fields a document is made of is no file of ours. (A header that
  // cannot be read at all is the reading's own to report.)
  if (naglowek && !kolumnyDokumentu(*naglowek)) {
    std::string kolumny;
    for (size_t i = 0; i < naglowek->kolumny.size() && i < 5; ++i) kolumny += (i == 0 ? "" : ", ") + Left(AllTrim(naglowek->kolumny[i]), 30);
    if (naglowek->kolumny.size() > 5) kolumny += ", …";
    Niepowodzenie("Nie zaimportowano pliku " + cPlik + ": jego nagłówek nie odpowiada żadnemu znanemu formatowi CSV (kolumny: " + kolumny +
                  ").");
    return 0;
  }
  if (!WorkSpace && !otworzTabele()) return 0;
  WorkSpace->wybierz();
  DSVIMPORT imp;
  if (auto* o = dynamic_cast<ZrodloObszaru*>(WorkSpace.get())) imp.toWorkspace(o->obszar());
  imp.toTable("IMPORT");
  for (auto& [pole, nazwy] : aliasy()) imp.addDefault(pole, nazwy);
  for (const auto& p : kPomijane) imp.addIgnore(p);
  imp.beforeAppend(Wartosc(UtworzBlok([this](Argumenty) {
    importujCsvBeforeAppend();
    return Wartosc();
  })));
  // A row with a value that does not read as its field is not staged half:
  // it is left out whole and the user told which value it was, as the
  // staging writer tells of a document it refuses.
  long pominiete = 0;
  imp.afterAppend(Wartosc(UtworzBlok([this, &imp, &pominiete](Argumenty) {
    const std::string typ = odmowaTypuTransakcji();
    if (imp.odrzucone.empty() && imp.zaDlugie.empty() && typ.empty()) {
      importujCsvAfterAppend();
      return Wartosc();
    }
    WorkSpace->wybierz();
    const std::string numer = AllTrim(FieldGet("NUMER_DOK").tekstLub(""));
    std::string wartosci, dlugie;
    for (const auto& o : imp.odrzucone) wartosci += (wartosci.empty() ? "" : ", ") + o;
    for (const auto& o : imp.zaDlugie) dlugie += " " + o;
    USUNREKORD();
    zamknijSesje();
    ++pominiete;
    Niepowodzenie((numer.empty() ? "Nie zaimportowano wiersza " + std::to_string(imp.wiersz) + " pliku"
                                 : "Nie zaimportowano dokumentu " + numer + " (wiersz " + std::to_string(imp.wiersz) + " pliku)") +
                  (wartosci.empty() ? std::string(":") : " – tych wartości nie można odczytać jako wartości ich pól: " + wartosci + ".") +
                  dlugie + (typ.empty() ? std::string() : " " + typ));
    return Wartosc();
  })));
  imp.bValueInspector = Wartosc(UtworzBlok([](Argumenty a) { return uberInspector(a.size() > 0 ? a[0] : Wartosc()); }));
  const size_t przed = wierszeImportu_.size();
  const bool udany = imp.import(cPlik);
  // The session the hooks opened never outlives a failed row.
  zamknijSesje();
  WorkSpace->wybierz();
  // The file's rows are stored together at its end: each is then looked for among the others.
  for (size_t i = przed; udany && i < wierszeImportu_.size(); ++i) {
    DbGoto(static_cast<long>(wierszeImportu_[i]));
    if (!Eof() && RekordIstnieje()) powtorzonyNaLiscie();
  }
  WorkSpace->wybierz();
  if (!udany) {
    if (!imp.error.empty()) Niepowodzenie("Nie zaimportowano pliku " + cPlik + ".\n\n" + imp.error);
    return 0;
  }
  return imp.count - pominiete;
}

// The import component has appended the row and holds its lock; the
// completion below acts on it as on a row the staging writer opened.
void PlanImportowania::importujCsvBeforeAppend() {
  zamknijSesje();
  otwarty_ = true;
  replaceDefault();
}

void PlanImportowania::importujCsvAfterAppend() {
  WorkSpace->wybierz();
  // A file numbers its book column as the form of the document's year does;
  // the row keeps the book's own column (KolumnyKsiazki.h).
  if (const int numer = FieldGet("KOLUMNA").calkowitaLub(-1); numer > 0 && pkpir()) {
    const Data data = FieldGet("DATA").dataLub();
    const int rok = data.pusta() ? RokKsiegowy() : data.rok();
    const int kolumna = FunkcjeKsiegowe::kolumnaZNumeruWzoru(numer, rok);
    FieldPut("KOLUMNA", Wartosc(kolumna > 0 ? kolumna : -1));
    if (kolumna == 0)
      uwagaImportu("Kolumny " + std::to_string(numer) + " nie ma we wzorze księgi roku " + std::to_string(rok) + " – dokument " +
                   AllTrim(FieldGet("NUMER_DOK").tekstLub("")) + " zaimportowano bez kolumny księgi.");
  }
  // The gross of a file that gives the amounts by rate but no gross.
  if (FieldGet("KWOTA").liczbaLub(Liczba(0)).zero())
    if (ZrodloPol* z = DomyslneZrodloPol()) FieldPut("KWOTA", Wartosc(StawkiVAT::FieldTotalNetto(*z) + StawkiVAT::FieldTotalVat(*z)));
  rozbijNIP();
  uzupelnijBrakujaceDaty();
  uzupelnijBrakujaceKonto();
  uzupelnijLubPoprawWefo();
  WorkSpace->wybierz();
  wierszeImportu_.push_back(IdRekordu());
  zamknijSesje();
}
