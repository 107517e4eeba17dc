// The host objects of the OCR service: the class OcrLedgerEntry (a
// recognised document) and the service published as `oOCRApi` when a
// company opens.
#include <algorithm>

#include "Ocr.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/host/KontekstHosta.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Tekst.h"
#include "platform/vuvaroza/DaneFirmy.h"

namespace {
std::string nipFirmy() {
  const auto d = DaneFirmy();
  return d ? d->nip : std::string();
}

// The invoices kept here whose KOD I is in a file: one part per invoice,
// from the page its code is first on, in page order.
struct Czesc {
  size_t strona = 0;
  std::vector<std::shared_ptr<OcrLedgerEntry>> dokumenty;
};
std::vector<Czesc> fakturyZKodow(const ocr::TrescPliku& t) {
  std::vector<Czesc> w;
  std::vector<std::string> byly;
  for (size_t i = 0; i < t.kodyQr.size(); ++i) {
    if (std::find(byly.begin(), byly.end(), t.kodyQr[i]) != byly.end()) continue;
    byly.push_back(t.kodyQr[i]);
    auto d = ocr::FakturyZKoduI({t.kodyQr[i]});
    if (!d.empty()) w.push_back({i < t.stronyKodow.size() ? t.stronyKodow[i] : 0, std::move(d)});
  }
  std::stable_sort(w.begin(), w.end(), [](const Czesc& a, const Czesc& b) { return a.strona < b.strona; });
  return w;
}

// A file of several invoices: each document gets its own part of the file
// as a temporary file in the program's temporary folder (the import attaches
// it to that document's row and deletes it): a PDF's pages from its code's
// page to the next invoice's, an image as a whole. A part that cannot be
// written leaves the document without one; the import says so.
void rozdziel(const std::filesystem::path& plik, std::vector<Czesc>& czesci, size_t stron) {
  const std::string rozsz = Lower(plik.extension().string());
  const bool pdf = rozsz == ".pdf";
  size_t n = 0;
  for (size_t g = 0; g < czesci.size(); ++g) {
    size_t od = g == 0 ? 0 : czesci[g].strona, d = std::max(stron, czesci[g].strona + 1);
    for (size_t h = g + 1; h < czesci.size(); ++h)
      if (czesci[h].strona > czesci[g].strona) {
        d = czesci[h].strona;
        break;
      }
    std::vector<size_t> strony;
    for (size_t s = od; s < d; ++s) strony.push_back(s);
    for (auto& dok : czesci[g].dokumenty) {
      const std::string tymczasowy = GETTEMPFILENAME({}, "ocr") + rozsz;
      try {
        if (pdf) ocr::ZapiszStronyPdf(plik, strony, tymczasowy);
        else if (!COPYFILE(plik, tymczasowy)) throw BladWykonania("Nie można zapisać pliku " + tymczasowy + ".");
      } catch (const BladWykonania& e) {
        Diagnostyka::raportujBlad(e);
        continue;
      }
      dok->ustaw("TEMPFILE", Wartosc(tymczasowy));
      dok->ustaw("FILENAME", Wartosc(FILENAMEWITHOUTEXTENSION(plik.string()) + "-" + std::to_string(++n) + rozsz));
    }
  }
}

struct UslugaOcr : Obiekt {
  Wartosc recognize(Argumenty a) {
    if (!arg(a, 0).jestTekst() || AllTrim(arg(a, 0).tekst()).empty()) throw BladWykonania("Nie podano pliku do rozpoznania.");
    // The selector picks documents of a multi-document file; the callers
    // pass none or "*" (the portal), both meaning all of them.
    const std::filesystem::path plik(AllTrim(arg(a, 0).tekst()));
    // Once a KOD I names an invoice kept here, its scan need not be read:
    // the XML gives every field exactly.
    bool znane = false;
    size_t sprawdzone = 0;
    auto znany = [&](const std::vector<std::string>& kody) {
      if (!znane && kody.size() > sprawdzone) znane = !ocr::FakturyZKoduI(kody).empty();
      sprawdzone = kody.size();
      return znane;
    };
    ocr::TrescPliku t = ocr::CzytajPlik(plik, znany);
    Tablica w;
    if (auto czesci = fakturyZKodow(t); !czesci.empty()) {
      size_t dokumentow = 0;
      for (auto& c : czesci) dokumentow += c.dokumenty.size();
      if (dokumentow > 1) rozdziel(plik, czesci, t.strony.size());
      for (auto& c : czesci)
        for (auto& d : c.dokumenty) w.push_back(Wartosc(ObiektPtr(d)));
      return Wartosc(std::move(w));
    }
    std::string tekst;
    for (auto& s : t.strony) tekst += s + "\n";
    if (AllTrim(tekst).empty() && t.kodyQr.empty()) return Wartosc(std::move(w));
    w.push_back(Wartosc(ObiektPtr(ocr::OdczytajFakture(tekst, nipFirmy(), t.kodyQr))));
    return Wartosc(std::move(w));
  }
};

Rejestracja<OcrLedgerEntry> rEntry("OcrLedgerEntry", "", "Ocr", [](Definicja<OcrLedgerEntry>& d) { d.konstruktor<>(); });

Rejestracja<UslugaOcr> rUsluga("UslugaOCR", "", "Ocr", [](Definicja<UslugaOcr>& d) {
  d.konstruktor<>()
      // Text layers are always readable; images are read as well once the Polish data is installed.
      .metoda("jestZainicjalizowany", [](UslugaOcr&, Argumenty) { return Wartosc(true); })
      .metoda("recognize", &UslugaOcr::recognize);
});
}  // namespace

const std::vector<std::string>& OcrLedgerEntry::czlony() {
  static const std::vector<std::string> c = {
      "SPRZEDAZ", "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "NIP",       "NIP_KOD",   "ADRES",      "MIASTO",     "KOD",       "KRAJ",
      "WEFO_REF", "WEFO_TYP",  "WEFO_DATA", "DATA",      "DATA_ZDAR", "DATA_OTRZ", "NETTO22",    "VAT22",      "NETTO12",   "VAT12",
      "NETTO07",  "VAT07",     "NETTO0",    "NETTOZWOL", "NETTO_NP",  "WARTOSC_Z", "FORMA_P",    "TERMIN_P",   "OPIS",      "OZN_VAT",
      "TYP_FAKT", "UID",       "UID_SYNC",  "NOTATKI",   "WALUTA",    "KURS",      "TEMPFILE",   "FILENAME",   "ZALACZNIK", "RACHUNEK",
      "GTU_01",   "GTU_02",    "GTU_03",    "GTU_04",    "GTU_05",    "GTU_06",    "GTU_07",     "GTU_08",     "GTU_09",    "GTU_10",
      "GTU_11",   "GTU_12",    "GTU_13",    "WSTO_EE",   "IED",       "SW",        "EE",         "TP",         "TT_WNT",    "TT_D",
      "MR_T",     "MR_UZ",     "I_42",      "I_63",      "B_SPV",     "B_SPV_DOST", "B_MPV_PROW", "ZLY_DLUG",  "KAS_VAT",   "KWOTA"};
  return c;
}

OcrLedgerEntry::OcrLedgerEntry() {
  for (const std::string& c : czlony()) pola_.emplace(c, Wartosc());
}

bool OcrLedgerEntry::isFieldDefined(std::string_view nazwa) const { return pola_.count(Upper(AllTrim(nazwa))) > 0; }

Wartosc OcrLedgerEntry::getNoIVar(std::string_view nazwa) const {
  auto i = pola_.find(Upper(AllTrim(nazwa)));
  return i == pola_.end() ? Wartosc() : i->second;
}

void OcrLedgerEntry::ustaw(std::string_view nazwa, Wartosc w) { pola_[Upper(AllTrim(nazwa))] = std::move(w); }

Wartosc OcrLedgerEntry::wyslij(std::string_view metoda, Argumenty args) {
  const std::string m = Upper(metoda);
  if (m == "ISFIELDDEFINED") return Wartosc(isFieldDefined(arg(args, 0).tekstLub("")));
  if (m == "GETNOIVAR") return getNoIVar(arg(args, 0).tekstLub(""));
  if (m.size() > 1 && m[0] == '_') {
    ustaw(m.substr(1), arg(args, 0));
    return arg(args, 0);
  }
  if (auto i = pola_.find(m); i != pola_.end()) return i->second;
  return Obiekt::wyslij(metoda, args);
}

bool OcrLedgerEntry::rozumie(std::string_view metoda) const {
  const std::string m = Upper(metoda);
  return m == "ISFIELDDEFINED" || m == "GETNOIVAR" || (m.size() > 1 && m[0] == '_') || pola_.count(m) > 0 || Obiekt::rozumie(metoda);
}
