// The VAT-register text export of Comarch ERP Klasyka: one document a line,
// comma-separated, 60 fixed columns, up to 18 VAT groups of four columns and
// an optional markings column; in Windows-1250 or in the old Mazovia page.
#include "CzytnikiTekstowe.h"
#include "RamkaCzytnika.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
// Columns 1 to 60 are fixed. VAT group g takes the four columns ending at 60 + 4g, so group 1 is
// 61 to 64 and group 18 is 129 to 132. The markings column can then be at most the 133rd.
constexpr long kKolumnStalych = 60;
constexpr int kGrup = 18;
constexpr long kNajwiecejKolumn = kKolumnStalych + 4 * kGrup + 1;

// The code counts from 1, so it is shifted by one for the array. 1 and 8 both give cash, and a
// code outside 1 to 8 gives an empty text.
std::string formaPlatnosciKlasyki(int n) {
  static const char* formy[] = {"gotówka", "czek", "przelew", "kredyt", "inne", "karta płatnicza", "kompensata", "gotówka"};
  return n >= 1 && n <= 8 ? formy[n - 1] : "";
}

int typTransakcji(int rodzaj) {
  if (rodzaj == 1 || rodzaj == 2) return TTWnt;
  if (rodzaj == 3) return TTEksport;
  return TTKrajowa;
}
}  // namespace

bool PlanImportowania::prawidlowyPlikComarchErpKlasyka(const DsvFile& dsv) {
  if (dsv.rowCount() == 0) return false;
  const long n = dsv.colCount();
  // Beyond the fixed columns a remainder of 0 means whole groups, and 1 means whole groups plus
  // the markings column: 64 and 65 columns pass, 66 and 67 do not.
  return n == kKolumnStalych || (n >= kKolumnStalych && n <= kNajwiecejKolumn && (n - kKolumnStalych) % 4 <= 1);
}

void PlanImportowania::ustawKodowanieDlaImportuComarchErpKlasyka(DsvFile& dsv, const std::string& cPlik) {
  const int kod = UstawieniaFirmyRoku::wczytaj().stronaKodowaErpKlasyka;
  if (kod == 1) {
    dsv.encoding = "Windows-1250";
  } else if (kod == 2) {
    dsv.encoding = "Mazovia";
  } else {
    // Without a setting of 1 or 2 the page is judged from the file's own bytes. A file that cannot
    // be read here falls back to Windows-1250.
    const auto bajty = Plik::wczytaj(cPlik);
    dsv.encoding = bajty && CzyZawieraMazoviaAleNieWindows1250(*bajty) ? "Mazovia" : "Windows-1250";
  }
}

long PlanImportowania::ImportujComarchErpKlasyka(const std::string& cPlik) {
  // Quoting is read three ways, from the strictest: the first under which
  // the file has this format's shape is the one its lines are read by.
  std::unique_ptr<DsvFile> dsv;
  for (int proba = 1; proba <= 3; ++proba) {
    // Each try loads into a fresh object, so neither rows nor settings of a rejected reading carry
    // over into the next one.
    auto f = std::make_unique<DsvFile>();
    f->settings = f->parseDefinitions = f->hasHeader = false;
    f->smartSplit = proba == 1;
    if (proba == 3) {
      f->forceQualifier = true;
      f->ignoreNumeralSeparator = "";
    }
    f->separator = ",";
    f->rowSeparator = "\n";
    // The refusal of bad bytes is held back until the column count has matched, so a file of
    // another format ends with 0 and no message about its bytes.
    f->odmowaBajtowPozniej = true;
    ustawKodowanieDlaImportuComarchErpKlasyka(*f, cPlik);
    if (!f->load(cPlik)) return 0;
    if (prawidlowyPlikComarchErpKlasyka(*f)) {
      dsv = std::move(f);
      break;
    }
  }
  if (!dsv) return 0;
  // The file is of this format: a byte that is no character of its page refuses it whole.
  if (!dsv->odmowaBajtow().empty()) {
    Niepowodzenie(dsv->odmowaBajtow());
    return 0;
  }
  RamkaCzytnika r(*this);
  if (!WorkSpace) return 0;  // the table could not be opened; the user was told
  dsv->trimQuota = true;
  const long kolumn = dsv->colCount();
  const auto& o = r.opcje();

  for (long w = 1; w <= dsv->rowCount(); ++w) {
    auto kol = [&](long k) { return dsv->getData(w, k).value_or(""); };
    const std::string rodzaj = AllTrim(kol(8));
    // Column 8 is 1 for a purchase and 2 for a sale; a line with anything else is skipped without
    // a message.
    if (rodzaj != "1" && rodzaj != "2") continue;
    const bool sprzedaz = rodzaj == "2";
    const OpcjeWpisuTypu& typ = sprzedaz ? *o.oPrzychod : *o.oKoszt;
    const Data data = ParsujDate(AllTrim(kol(3)), "RR/MM/DD");
    auto liczba = [&](long k) { return CzytnikiTekstowe::liczba(*this, kol(k), "kolumna " + std::to_string(k), true); };
    auto calkowita = [&](long k) {
      const Liczba l = liczba(k);
      // The bound keeps the narrowing to int in range. A value of a million or more counts as 0,
      // which the callers take as a domestic transaction, no form of payment or no flags.
      return l.abs() < Liczba(1000000) ? static_cast<int>(l.calkowita()) : 0;
    };

    r.wiersz(kol(6), kol(13), [&] {
      fieldPut("TYP", Wartosc(0));
      fieldPut("NUMER_DOK", Wartosc(kol(6)));
      fieldPut("NAZWA_SKR", Wartosc(kol(13)));
      fieldPut("DATA", Wartosc(data));
      fieldPut("OPIS", Wartosc(kol(25)));
      int rejestr = 0;
      // A purchase with 3 in column 10 goes to register 2 instead of the one set in the options. A
      // sale does not look at column 10.
      if (o.lImportujVAT) rejestr = !sprzedaz && calkowita(10) == 3 ? 2 : static_cast<int>(typ.nRejestr.calkowita());
      fieldPut("REJESTR", Wartosc(rejestr));
      fieldPut("KOLUMNA", Wartosc(o.lImportujPKPIR ? FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(typ.nKolumna.calkowita())) : 0));
      fieldPut("KWOTA", Wartosc(liczba(40)));
      fieldPut("DATA_OTRZ", Wartosc(data));
      fieldPut("DATA_SPRZ", Wartosc(ParsujDate(AllTrim(kol(4)), "RR/MM/DD")));
      // The outer trim removes the joining space when either part of the name is empty.
      fieldPut("NAZWA_PEL", Wartosc(AllTrim(kol(14) + " " + kol(15))));
      fieldPut("ADRES", Wartosc(kol(16)));
      fieldPut("MIASTO", Wartosc(kol(18)));
      fieldPut("KOD", Wartosc(kol(17)));
      fieldPut("NIP", Wartosc(kol(19)));
      fieldPut("TYP_FAKT", Wartosc(typTransakcji(calkowita(22))));
      fieldPut("FORMA_P", Wartosc(formaPlatnosciKlasyki(calkowita(38))));
      fieldPut("TERMIN_P", Wartosc(ParsujDate(AllTrim(kol(39)), "RR/MM/DD")));
      fieldPut("WARTOSC_Z", Wartosc(liczba(41)));
      fieldPut("KOREKTA", Wartosc(calkowita(9) == 1));

      long ostatnia = kKolumnStalych;
      // The width of the file limits the groups: 68 or 69 columns give two.
      for (int g = 1; g <= kGrup && kolumn >= kKolumnStalych + 4 * g; ++g) {
        const long k = kKolumnStalych + 4 * (g - 1);
        const int flagi = calkowita(k + 1);
        const Liczba stawka = liczba(k + 2), netto = liczba(k + 3), vat = liczba(k + 4);
        // A group without amounts is not written and does not move ostatnia, which decides where
        // the markings are read.
        if (netto.zero() && vat.zero()) continue;
        using R = RamkaCzytnika::RodzajStawki;
        // The flags are bits and exempt is tested first, so 5 (1 + 4) is exempt, while 2 alone
        // leaves the ordinary rate.
        const R rodzajStawki = (flagi & 1) ? R::Zwolniona : (flagi & 4) ? R::NiePodlega : R::Zwykla;
        r.kwotyStawki(stawka, data, netto, vat, rodzajStawki);
        ostatnia = kKolumnStalych + 4 * g;
      }

      if ((kolumn - kKolumnStalych) % 4 == 1 && ostatnia < kolumn) {
        // Markings are read just after the last group with an amount, not at a fixed place. In a
        // 69-column file a line that fills only group 1 has them read from column 65, one that
        // fills group 2 from column 69.
        const std::string znaczniki = kol(ostatnia + 1);
        if (znaczniki.find("FP") != std::string::npos) fieldPut("OZN_VAT", Wartosc("FP"));
        if (znaczniki.find("TP") != std::string::npos) fieldPut("TP", Wartosc(true));
        for (int n = 1; n <= 13; ++n) {
          // The padded name is both the text searched for and the field written. Without the zero,
          // GTU_1 would also be found inside GTU_10 to GTU_13.
          const std::string gtu = std::string("GTU_") + (n < 10 ? "0" : "") + std::to_string(n);
          if (znaczniki.find(gtu) != std::string::npos) fieldPut(gtu, Wartosc(true));
        }
      }
    });
  }
  if (WorkSpace) WorkSpace->wybierz();
  return r.ile();
}
