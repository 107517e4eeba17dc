// The suite's own INI interchange format: every section one document, its
// kind in "TYP" ("Dokument księgowy" or "Dokument magazynowy"), its
// attachments fetched from the document portal and read as an e-invoice,
// sent to OCR or attached to the document.
#include <filesystem>

#include "ImportXml.h"
#include "RamkaCzytnika.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "wefo/Wefo.h"

namespace fs = std::filesystem;

namespace {
const char* kKsiegowy = "Dokument księgowy";
const char* kMagazynowy = "Dokument magazynowy";
const char* kBladOcr = "Błąd w trakcie przetwarzania OCR";
constexpr int kMaksZalacznikow = 100;

// The values of one section by the conversions of the format.
struct Sekcja {
  const IniFile& ini;
  const std::string& nazwa;

  std::string tekst(const char* k) const { return ini.get(nazwa, k); }
  bool jest(const char* k) const { return !AllTrim(tekst(k)).empty(); }
  // The number at the start of the text; 0 for an empty or non-numeric one.
  int calkowita(const char* k) const { return static_cast<int>(VALEX(AllTrim(tekst(k))).calkowita()); }
  Liczba kwota(const char* k) const { return VALEX(AllTrim(tekst(k))); }
  Data data(const char* k) const { return ParsujDate(AllTrim(tekst(k))); }
  bool takNie(const char* k) const { return Lower(AllTrim(tekst(k))) == "tak"; }
  std::string pierwszy(const char* a, const char* b) const { return jest(a) ? tekst(a) : tekst(b); }
  Liczba suma(const char* a, const char* b) const { return kwota(a) + kwota(b); }
};

// The working values one section shares with its attachment steps.
struct Dokument {
  std::string uid, numer, notatki;
  int synchronizacja = 0;       // UID_SYNC the staged rows get
  bool obsluzony = false;       // staged already by an attachment step
  bool zapisaneZalaczniki = false;
};

// An attachment's name made safe for one folder, its extension kept; a long
// name of an accounting document is cut to 128 characters before it.
std::string bezpiecznaNazwa(const std::string& nazwa, bool skroc) {
  std::string rdzen = nazwa, rozsz;
  const size_t kropka = nazwa.rfind('.');
  if (kropka != std::string::npos && kropka > 0 && nazwa.size() - kropka <= 11) {
    rdzen = nazwa.substr(0, kropka);
    rozsz = NORMALIZUJNAZWEPLIKU(nazwa.substr(kropka + 1));
  }
  rdzen = NORMALIZUJNAZWEPLIKU(rdzen);
  if (skroc && Len(rdzen) > 128) rdzen = Left(rdzen, 128);
  // The whole name stays within what one file name may hold.
  const size_t miejsce = rozsz.empty() ? 200 : 199 - rozsz.size();
  while (rdzen.size() > miejsce) rdzen = Left(rdzen, Len(rdzen) - 1);
  return NORMALIZUJNAZWEPLIKU(rozsz.empty() ? rdzen : rdzen + "." + rozsz);
}

// A download of one attachment into a folder of its own, removed with the file.
class Pobranie {
 public:
  Pobranie(const std::string& nazwa) : folder_(GETTEMPFILENAME()) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    plik_ = PlikWFolderze(folder_, nazwa);
  }
  ~Pobranie() { REMOVEDIR(folder_); }
  const fs::path& plik() const { return plik_; }

 private:
  fs::path folder_, plik_;
};

bool pobierz(const fs::path& cel, const std::string& skrot) {
  ObiektPtr portal = Host().obiekt("oPortalApi");
  if (!portal) return false;
  try {
    const Wartosc a[] = {Wartosc(cel.string()), Wartosc(AllTrim(skrot))};
    return portal->wyslij("GetBinaryData", a).logicznaLub(false);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    return false;
  }
}
}  // namespace

long PlanImportowania::importujIni(const std::string& cPlik, const std::string& cTresc, std::shared_ptr<const IniFile> domyslne,
                                  bool lPortal) {
  RamkaCzytnika r(*this);
  if (!WorkSpace) return 0;  // the table could not be opened; the user was told
  auto ini = std::make_shared<IniFile>();
  if (!AllTrim(cPlik).empty())
    ini->load(cPlik);
  else
    ini->loadText(cTresc);
  if (domyslne) ini->withDefault(domyslne);
  // Attachments the portal did not give, told once at the end.
  std::vector<std::string> niepobrane;

  auto nieudane = [&](const std::string& plik, const Dokument& d) {
    niepobrane.push_back("\"" + plik + "\" (dokument " + (AllTrim(d.numer).empty() ? std::string("bez numeru") : AllTrim(d.numer)) + ")");
  };
  // An ordinary attachment: fetched and filed under the document. True when it is there.
  auto dolacz = [&](const std::string& plik, const std::string& skrot, const std::string& nazwa, const Dokument& d) {
    Pobranie p(nazwa);
    if (!pobierz(p.plik(), skrot)) {
      nieudane(plik, d);
      return false;
    }
    return dolaczZalacznik(p.plik().string(), d.numer, d.uid);
  };

  for (const std::string& nazwaSekcji : ini->sections()) {
    const Sekcja s{*ini, nazwaSekcji};
    const std::string rodzaj = s.tekst("TYP");
    Dokument d;
    d.uid = AllTrim(s.tekst("UID"));
    d.synchronizacja = lPortal ? 1 : 0;
    const int stan = s.calkowita("UID_SYNC");
    // Removed from the import or not to be booked, as the portal says.
    if (stan == 2 || stan == 3) continue;
    // The document is in the books already.
    if (!d.uid.empty() && FunkcjeKsiegowe::istniejeUID(d.uid)) continue;

    int miesiacKs = 0, dzienKs = 0;
    const bool jestDataKs = s.jest("DATA KSIĘGOWANIA");
    if (!jestDataKs) {
      miesiacKs = s.calkowita("MIESIĄC KSIĘGOWANIA");
      dzienKs = s.calkowita("DZIEŃ ZDARZENIA");
    } else {
      const Data dk = s.data("DATA KSIĘGOWANIA");
      miesiacKs = dk.pusta() ? 0 : dk.miesiac();
      dzienKs = dk.pusta() ? 0 : dk.dzien();
      if (dk.pusta() || dk.rok() != RokKsiegowy())
        Powiadomienie("Data księgowania dla dokumentu " + s.tekst("NUMER DOKUMENTU") +
                      " może nie być ustawiona prawidłowo. Proszę zaimportować dokument w odpowiednim roku księgowym.");
    }
    if (rodzaj != kKsiegowy && rodzaj != kMagazynowy) {
      Niepowodzenie(nazwaSekcji + " zawiera nieprawidłowy format danych. Nie odnaleziono poprawnej wartości TYP.");
      continue;
    }

    try {
      WorkSpace->wybierz();
      const std::string wefoTyp = s.pierwszy("TYP WEFO", "WEFO_TYP"), wefoRef = s.pierwszy("NUMER WEFO", "WEFO_REF");
      auto wspolne = [&] {
        fieldPut("UID", Wartosc(d.uid));
        if (!d.uid.empty()) fieldPut("UID_SYNC", Wartosc(d.synchronizacja));
        fieldPut("WEFO_TYP", Wartosc(wefoTyp));
        fieldPut("WEFO_REF", Wartosc(wefoRef));
      };
      auto znaczniki = [&](bool podkreslenie) {
        for (int n = 1; n <= 13; ++n) {
          const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
          bool tak = s.takNie(("GTU-" + nn).c_str()) || (podkreslenie && s.takNie(("GTU_" + nn).c_str()));
          fieldPut("GTU_" + nn, Wartosc(tak));
        }
        for (const char* p : {"SW", "EE", "WSTO_EE", "IED", "TP", "TT_WNT", "TT_D", "MR_T", "MR_UZ", "I_42", "I_63", "B_SPV"})
          fieldPut(p, Wartosc(s.takNie(p)));
        fieldPut("B_SPV_DOST", Wartosc(s.takNie("B_SPV_DOSTAWA")));
        fieldPut("B_MPV_PROW", Wartosc(s.takNie("B_MPV_PROWIZJA")));
      };
      auto odliczenie = [&] { return AllTrim(s.tekst("ODLICZENIE VAT")) + AllTrim(s.tekst("NALICZENIE VAT")); };
      RamkaCzytnika::Kroki kroki;
      kroki.kwoty = [&] { pobierzKwoty(ZrodloKwot{ini.get(), nazwaSekcji, nullptr}); };

      if (rodzaj == kKsiegowy) {
        d.numer = s.tekst("NUMER DOKUMENTU");
        d.notatki = s.tekst("NOTATKI");
        const std::string kontrahent = s.tekst("KONTRAHENT");
        if (!d.uid.empty()) {
          for (int n = 1; n <= kMaksZalacznikow; ++n) {
            const std::string k = "ZALACZNIK-" + std::to_string(n);
            const std::string plik = s.tekst((k + "-PLIK").c_str()), skrot = s.tekst((k + "-SKROT").c_str());
            if (AllTrim(plik).empty() || AllTrim(skrot).empty()) break;
            bool zwykly = true;
            std::string numerWefo, dataWefo;
            if (ImportXml::numerZNazwyPliku(plik, numerWefo, dataWefo)) {
              // Kept in the data folder's e-invoice folder under its own number.
              const fs::path xml = Wefo::plikNumeru(numerWefo);
              std::error_code ec;
              fs::create_directories(xml.parent_path(), ec);
              if (pobierz(xml, skrot)) {
                const long ile = importujWefo(xml.string(), numerWefo, dataWefo, {{"NOTATKI", Wartosc(d.notatki)}});
                if (ile > 0) {
                  zwykly = false;
                  d.obsluzony = true;
                  r.dodaj(ile);
                }
              }
            }
            if (!zwykly) continue;
            const std::string nazwa = bezpiecznaNazwa(plik, true);
            const bool ocr = (n == 1 && (AllTrim(d.numer).empty() || AllTrim(d.numer) == plik)) || AllTrim(d.notatki) == kBladOcr;
            if (ocr) {
              Pobranie p(nazwa);
              if (!pobierz(p.plik(), skrot)) {
                nieudane(plik, d);
                d.obsluzony = true;
                continue;
              }
              const long ile = Upper(EXTENSION(nazwa)) == "HEIC" ? importujHeic(p.plik().string(), d.uid, 1, "*")
                                                                  : importujOcr(p.plik().string(), d.uid, 1, "*");
              if (ile > 0) {
                r.dodaj(ile);
                KontekstZbioru kz;
                WorkSpace->wybierz();
                if (!WorkSpace->eof()) d.numer = FieldGet("NUMER_DOK").tekstLub("");
                d.obsluzony = true;
                continue;
              }
              // OCR read nothing: the document comes in as it stands, with its file.
              if (!AllTrim(d.numer).empty() && dolaczZalacznik(p.plik().string(), d.numer, d.uid)) d.zapisaneZalaczniki = true;
              continue;
            }
            if (dolacz(plik, skrot, nazwa, d)) d.zapisaneZalaczniki = true;
          }
        }
        if (d.obsluzony) continue;
        WorkSpace->wybierz();
        r.wiersz(d.numer, kontrahent, [&] {
          const auto& o = r.opcje();
          fieldPut("TYP", Wartosc(0));
          fieldPut("NUMER_DOK", Wartosc(d.numer));
          fieldPut("NAZWA_SKR", Wartosc(kontrahent));
          fieldPut("UID", Wartosc(d.uid));
          // Only an attachment that is really in the store counts.
          fieldPut("ZALACZNIK", Wartosc(d.zapisaneZalaczniki));
          if (!d.uid.empty()) fieldPut("UID_SYNC", Wartosc(d.synchronizacja));
          fieldPut("WEFO_TYP", Wartosc(wefoTyp));
          fieldPut("WEFO_REF", Wartosc(wefoRef));
          fieldPut("WEFO_DATA", Wartosc(ParsujDate(AllTrim(s.pierwszy("DATA WEFO", "WEFO_DATA")))));
          fieldPut("DATA", Wartosc(s.data("DATA")));
          fieldPut("MIES_KS", Wartosc(miesiacKs));
          fieldPut("DZIEN", Wartosc(dzienKs));
          fieldPut("DATA_KS", Wartosc(s.data("DATA KSIĘGOWANIA")));
          fieldPut("DATA_ZDAR", Wartosc(s.data("DATA ZDARZENIA")));
          fieldPut("OPIS", Wartosc(s.tekst("OPIS")));
          fieldPut("UWAGI", Wartosc(s.tekst("UWAGI")));
          if (o.lImportujVAT && s.jest("REJESTR")) fieldPut("REJESTR", Wartosc(s.calkowita("REJESTR")));
          if (o.lImportujPKPIR) {
            if (s.jest("KOLUMNA")) {
              fieldPut("KOLUMNA", Wartosc(s.calkowita("KOLUMNA")));
            } else if (lPortal && pkpir()) {
              const int rejestr = s.calkowita("REJESTR");
              if (rejestr == 1)
                fieldPut("KOLUMNA", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(o.oPrzychod->nKolumna.calkowita()))));
              else if (rejestr == 5)
                fieldPut("KOLUMNA", Wartosc(FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(o.oKoszt->nKolumna.calkowita()))));
            }
          }
          fieldPut("KONTO", Wartosc(s.calkowita("KONTO")));
          fieldPut("NETTOZWOL", Wartosc(s.suma("NETTO ZWOLNIONE", "NETTO-ZWOLNIONE")));
          fieldPut("BEZODL", Wartosc(s.suma("BEZ ODLICZEN", "BEZ-ODLICZEN")));
          fieldPut("NETTO_NP", Wartosc(s.suma("NETTO NIE PODLEGA", "NETTO-NIE PODLEGA")));
          fieldPut("KWOTA", Wartosc(VALEX(AllTrim(s.pierwszy("KWOTA", "BRUTTO")))));
          fieldPut("DATA_OTRZ", Wartosc(s.data("DATA OTRZYMANIA")));
          fieldPut("DATA_DOST", Wartosc(s.data("DATA DOSTAWY")));
          fieldPut("DATA_SPRZ", Wartosc(ParsujDate(AllTrim(s.pierwszy("DATA SPRZEDAZY", "DATA SPRZEDAŻY")))));
          fieldPut("NAZWA_PEL", Wartosc(s.tekst("KONTRAHENT-NAZWA PELNA")));
          fieldPut("ADRES", Wartosc(s.tekst("KONTRAHENT-ULICA")));
          fieldPut("MIASTO", Wartosc(s.tekst("KONTRAHENT-MIEJSCOWOSC")));
          fieldPut("KOD", Wartosc(s.tekst("KONTRAHENT-KOD POCZTOWY")));
          fieldPut("KRAJ", Wartosc(s.pierwszy("KONTRAHENT-KRAJ", "KRAJ")));
          fieldPut("NIP", Wartosc(s.tekst("KONTRAHENT-NIP")));
          fieldPut("NIP_KOD", Wartosc(s.tekst("KONTRAHENT-NIP KOD")));
          if (s.jest("TYP FAKTURY")) fieldPut("TYP_FAKT", Wartosc(s.calkowita("TYP FAKTURY")));
          fieldPut("NOTATKI", Wartosc(d.notatki));
          fieldPut("FORMA_P", formaPlatnosci(Wartosc(s.tekst("FORMA ZAPŁATY"))));
          fieldPut("TERMIN_P", Wartosc(s.data("TERMIN ZAPŁATY")));
          fieldPut("NR_EWID", Wartosc(s.calkowita("NUMER EWIDENCJI")));
          if (s.jest("ZAPŁACONO")) fieldPut("WARTOSC_Z", Wartosc(s.kwota("ZAPŁACONO")));
          fieldPut("KOREKTA", Wartosc(s.takNie("KOREKTA")));
          fieldPut("ODL_P", Wartosc(odliczenie()));
          fieldPut("MAXODL", Wartosc(s.tekst("MAX ODLICZENIE VAT")));
          fieldPut("KUP", Wartosc(s.tekst("KUP")));
          fieldPut("IMP_KLIENT", Wartosc(TlumaczImportKontrahenta(s.tekst("IMPORT KONTRAHENTA"))));
          fieldPut("WALUTA", Wartosc(s.tekst("WALUTA")));
          fieldPut("KURS", Wartosc(s.kwota("KURS")));
          fieldPut("TABELA", Wartosc(s.tekst("KURS TABELA")));
          fieldPut("TABELA_D", Wartosc(s.data("KURS DATA")));
          fieldPut("OZN_VAT", Wartosc(s.tekst("OZNACZENIE DOKUMENTU VAT")));
          znaczniki(true);
          fieldPut("ZLY_DLUG", Wartosc(s.takNie("ZLY_DLUG")));
          fieldPut("KAS_VAT", Wartosc(s.takNie("KAS_VAT")));
          // The keys carry the printed book's column numbers: its 12 and 13 are K_13 and K_14.
          fieldPut("K_7", Wartosc(s.kwota("KOLUMNA 7")));
          fieldPut("K_8", Wartosc(s.kwota("KOLUMNA 8")));
          fieldPut("K_10", Wartosc(s.kwota("KOLUMNA 10")));
          fieldPut("K_11", Wartosc(s.kwota("KOLUMNA 11")));
          fieldPut("K_13", Wartosc(s.kwota("KOLUMNA 12")));
          fieldPut("K_14", Wartosc(s.kwota("KOLUMNA 13")));
          fieldPut("OCR", Wartosc(s.takNie("OCR")));
          if (s.jest("KUP %")) fieldPut("KUP_P", Wartosc(s.kwota("KUP %")));
        }, kroki);
        continue;
      }

      // A warehouse document.
      if (s.tekst("SYMBOL DOKUMENTU") == "FP") continue;
      d.numer = s.tekst("NUMER FAKTURY");
      const std::string kontrahent = s.tekst("KONTRAHENT");
      std::string kraj = s.pierwszy("KONTRAHENT-KRAJ", "KRAJ");
      const std::string prefiks = s.tekst("KONTRAHENT-NIP KOD");
      if (AllTrim(kraj).empty() && !AllTrim(prefiks).empty() && AllTrim(prefiks) != "PL")
        if (const Kraj* k = KodKraju::znajdz(AllTrim(prefiks))) kraj = k->nazwa;
      auto kwotaMagazynowa = [&] {
        pobierzKwoty(ZrodloKwot{ini.get(), nazwaSekcji, nullptr});
        // The gross amount, when the document gave none, from its rates.
        if (FieldGet("KWOTA").liczbaLub(Liczba(0)).zero())
          if (ZrodloPol* z = DomyslneZrodloPol())
            FieldPut("KWOTA", Wartosc(StawkiVAT::FieldTotalNetto(*z) + StawkiVAT::FieldTotalVat(*z)));
      };
      auto nieustalona = [&](const char* k) { return s.jest(k) ? s.calkowita(k) : -1; };
      kroki.kwoty = kwotaMagazynowa;
      r.wiersz(d.numer, kontrahent, [&] {
        fieldPut("TYP", Wartosc(1));
        fieldPut("NUMER_DOK", Wartosc(d.numer));
        fieldPut("NAZWA_SKR", Wartosc(kontrahent));
        wspolne();
        fieldPut("WEFO_DATA", Wartosc(s.data("WEFO_DATA")));
        fieldPut("OPIS", Wartosc(s.tekst("OPIS")));
        fieldPut("DATA", Wartosc(s.data("DATA FAKTURY")));
        fieldPut("MIES_KS", Wartosc(miesiacKs));
        fieldPut("DZIEN", Wartosc(dzienKs));
        fieldPut("DATA_KS", Wartosc(s.data("DATA KSIĘGOWANIA")));
        fieldPut("DATA_DOST", Wartosc(s.data("DATA DOSTAWY")));
        fieldPut("DATA_SPRZ", Wartosc(s.data("DATA SPRZEDAZY")));
        fieldPut("DATA_ZDAR", Wartosc(s.data("DATA ZDARZENIA")));
        fieldPut("NETTOZWOL", Wartosc(s.suma("NETTO ZWOLNIONE", "NETTO-ZWOLNIONE")));
        fieldPut("NETTO_NP", Wartosc(s.suma("NETTO NIE PODLEGA", "NETTO-NIE PODLEGA")));
        fieldPut("DATA_OTRZ", Wartosc(s.data("DATA DOKUMENTU")));
        fieldPut("NAZWA_PEL", Wartosc(s.tekst("KONTRAHENT-NAZWA PELNA")));
        fieldPut("ADRES", Wartosc(s.tekst("KONTRAHENT-ULICA")));
        fieldPut("MIASTO", Wartosc(s.tekst("KONTRAHENT-MIEJSCOWOSC")));
        fieldPut("KOD", Wartosc(s.tekst("KONTRAHENT-KOD POCZTOWY")));
        fieldPut("KRAJ", Wartosc(kraj));
        fieldPut("NIP", Wartosc(s.tekst("KONTRAHENT-NIP")));
        fieldPut("NIP_KOD", Wartosc(prefiks));
        fieldPut("SYMBOL", Wartosc(s.tekst("SYMBOL DOKUMENTU")));
        fieldPut("LFAKT", Wartosc(s.takNie("FAKTURA")));
        fieldPut("NUMER_D2", Wartosc(s.tekst("NUMER DOKUMENTU")));
        fieldPut("KWOTA", Wartosc(VALEX(AllTrim(s.pierwszy("KWOTA", "BRUTTO")))));
        fieldPut("WARTOSC_Z", Wartosc(s.kwota("ZAPŁACONO")));
        fieldPut("FORMA_P", formaPlatnosci(Wartosc(s.tekst("FORMA ZAPŁATY"))));
        fieldPut("TERMIN_P", Wartosc(s.data("TERMIN ZAPŁATY")));
        fieldPut("TYP_FAKT", Wartosc(nieustalona("TYP FAKTURY")));
        fieldPut("NOTATKI", Wartosc(s.tekst("NOTATKI")));
        fieldPut("REJESTR", Wartosc(nieustalona("REJESTR")));
        fieldPut("KOLUMNA", Wartosc(nieustalona("KOLUMNA")));
        fieldPut("KONTO", Wartosc(s.calkowita("KONTO")));
        fieldPut("UWAGI", Wartosc(s.tekst("UWAGI")));
        fieldPut("NR_EWID", Wartosc(s.calkowita("NUMER EWIDENCJI")));
        fieldPut("KOREKTA", Wartosc(s.takNie("KOREKTA")));
        fieldPut("ODL_P", Wartosc(odliczenie()));
        fieldPut("MAXODL", Wartosc(s.tekst("MAX ODLICZENIE VAT")));
        fieldPut("KUP", Wartosc(s.tekst("KUP")));
        fieldPut("IMP_KLIENT", Wartosc(TlumaczImportKontrahenta(s.tekst("IMPORT KONTRAHENTA"))));
        fieldPut("WALUTA", Wartosc(s.tekst("WALUTA")));
        fieldPut("KURS", Wartosc(s.kwota("KURS")));
        fieldPut("TABELA", Wartosc(s.tekst("KURS TABELA")));
        fieldPut("TABELA_D", Wartosc(s.data("KURS DATA")));
        fieldPut("OZN_VAT", Wartosc(s.tekst("OZNACZENIE DOKUMENTU VAT")));
        znaczniki(false);
        fieldPut("ZLY_DLUG", Wartosc(s.takNie("ZLY_DLUG")));
        fieldPut("KAS_VAT", Wartosc(s.takNie("KAS_VAT")));
        fieldPut("OCR", Wartosc(s.takNie("OCR")));
        if (!d.uid.empty())
          for (int n = 1; n <= kMaksZalacznikow; ++n) {
            const std::string k = "ZALACZNIK-" + std::to_string(n);
            const std::string plik = s.tekst((k + "-PLIK").c_str()), skrot = s.tekst((k + "-SKROT").c_str());
            if (AllTrim(plik).empty() || AllTrim(skrot).empty()) break;
            if (dolacz(plik, skrot, bezpiecznaNazwa(plik, false), d)) fieldPut("ZALACZNIK", Wartosc(true));
          }
      }, kroki);
    } catch (const std::exception& e) {
      // The section's open row goes whole; what its attachments staged stays.
      porzucWiersz();
      Diagnostyka::raportujBlad(e);
      Niepowodzenie("Wystąpił błąd w trakcie importowania " + nazwaSekcji + ". Nieprawidłowa wartość oczekiwanej zmiennej.");
    }
  }
  if (!niepobrane.empty()) {
    std::string lista;
    for (const auto& n : niepobrane) lista += "\n" + n;
    Niepowodzenie("Nie pobrano z portalu załączników dokumentów, ponieważ plik jest niedostępny albo jego zawartość nie zgadza się "
                  "z zapisanym skrótem:" + lista);
  }
  if (WorkSpace) WorkSpace->wybierz();
  return r.ile();
}
