// The host objects of the OCR service: the class OcrLedgerEntry (a
// recognised document) and the service published as `oOCRApi` when a
// company opens.
#include "Ocr.h"
#include "platform/host/KontekstHosta.h"
#include "platform/runtime/Blad.h"
#include "platform/runtime/Tekst.h"

namespace {
// The members every recognised document has, empty until read.
const char* const kCzlony[] = {
    "SPRZEDAZ", "NUMER_DOK", "NAZWA_SKR", "NAZWA_PEL", "NIP",     "NIP_KOD",  "ADRES",     "MIASTO",   "KOD",      "KRAJ",
    "WEFO_REF", "WEFO_TYP",  "WEFO_DATA", "DATA",      "DATA_ZDAR", "DATA_OTRZ", "NETTO22", "VAT22",    "NETTO12",  "VAT12",
    "NETTO07",  "VAT07",     "NETTO0",    "NETTOZWOL", "NETTO_NP", "WARTOSC_Z", "FORMA_P",  "TERMIN_P", "OPIS",     "OZN_VAT",
    "TYP_FAKT", "UID",       "UID_SYNC",  "NOTATKI",   "WALUTA",   "KURS",      "TEMPFILE", "FILENAME", "ZALACZNIK",
    "GTU_01",   "GTU_02",    "GTU_03",    "GTU_04",    "GTU_05",   "GTU_06",    "GTU_07",   "GTU_08",   "GTU_09",   "GTU_10",
    "GTU_11",   "GTU_12",    "GTU_13",    "WSTO_EE",   "IED",      "SW",        "EE",       "TP",       "TT_WNT",   "TT_D",
    "MR_T",     "MR_UZ",     "I_42",      "I_63",      "B_SPV",    "B_SPV_DOST", "B_MPV_PROW", "ZLY_DLUG", "KAS_VAT"};

std::string nipFirmy() {
  ObiektPtr f = Host().obiekt("oFirma");
  if (!f) return {};
  try {
    return f->wyslij("nip").tekstLub("");
  } catch (const BladWykonania&) {
    return {};
  }
}

struct UslugaOcr : Obiekt {
  Wartosc recognize(Argumenty a) {
    if (!arg(a, 0).jestTekst() || AllTrim(arg(a, 0).tekst()).empty()) throw BladWykonania("Nie podano pliku do rozpoznania.");
    // The selector picks documents of a multi-document file; every file here is one document, so all are taken.
    ocr::TrescPliku t = ocr::CzytajPlik(std::filesystem::path(AllTrim(arg(a, 0).tekst())));
    std::string tekst;
    for (auto& s : t.strony) tekst += s + "\n";
    Tablica w;
    if (AllTrim(tekst).empty() && t.kodyQr.empty()) return Wartosc(std::move(w));
    w.push_back(Wartosc(ObiektPtr(ocr::OdczytajFakture(tekst, nipFirmy(), t.kodyQr))));
    return Wartosc(std::move(w));
  }
};

RejestracjaKlasy<OcrLedgerEntry> rEntry("OcrLedgerEntry", "", "Ocr", [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<OcrLedgerEntry>(); });
});

RejestracjaKlasy<UslugaOcr> rUsluga("UslugaOCR", "", "Ocr", [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<UslugaOcr>(); })
      // Text layers are always readable; images are read as well once the Polish data is installed.
      .metoda("jestZainicjalizowany", [](UslugaOcr&, Argumenty) { return Wartosc(true); })
      .metoda("recognize", [](UslugaOcr& u, Argumenty a) { return u.recognize(a); });
});
}  // namespace

OcrLedgerEntry::OcrLedgerEntry() {
  for (const char* c : kCzlony) pola_.emplace(c, Wartosc());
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
