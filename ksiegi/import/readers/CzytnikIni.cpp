// The suite's own INI interchange format: every section one document, its
// kind in "TYP" ("Dokument księgowy" or "Dokument magazynowy"), its
// attachments fetched from the document portal and read as an e-invoice,
// sent to OCR or attached to the document.
#include <filesystem>

#include "ImportXml.h"
#include "PolaSekcjiIni.h"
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

// The working values one section shares with its attachment steps.
struct Dokument {
  std::string uid, numer, notatki;
  int synchronizacja = 0;       // UID_SYNC the staged rows get
  bool obsluzony = false;       // staged already by an attachment step
  bool zapisaneZalaczniki = false;
  bool utraconyZalacznik = false;  // a file that could not be kept: the document is not staged
  std::vector<PlanImportowania::Zalacznik> nowe;  // files this import made, taken back when the document is not staged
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

// What every row of a section takes from the reader's own working values.
OkolicznosciWiersza okolicznosci(const Dokument& d, int miesiacKs, int dzienKs) {
  OkolicznosciWiersza w;
  w.numer = d.numer;
  w.uid = d.uid;
  w.synchronizacja = d.synchronizacja;
  w.miesiacKs = miesiacKs;
  w.dzienKs = dzienKs;
  return w;
}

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
  // Files a fetched file under the document; one that was to be kept and
  // could not be is said, and the document is then not staged.
  auto zalacz = [&](const std::string& plik, Dokument& d) {
    const Zalacznik z = zapiszZalacznik(plik, d.numer, d.uid);
    if (!z.blad.empty()) Niepowodzenie(z.blad);
    if (z.nowy) d.nowe.push_back(z);
    if (z.zamierzony && !z.jest) d.utraconyZalacznik = true;
    return z.jest;
  };
  // An ordinary attachment: fetched and filed under the document. True when it is there.
  auto dolacz = [&](const std::string& plik, const std::string& skrot, const std::string& nazwa, Dokument& d) {
    Pobranie p(nazwa);
    if (!pobierz(p.plik(), skrot)) {
      nieudane(plik, d);
      return false;
    }
    return zalacz(p.plik().string(), d);
  };

  for (const std::string& nazwaSekcji : ini->sections()) {
    const SekcjaIni s{*ini, nazwaSekcji};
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
            if (Wefo::numerZNazwyPliku(plik, numerWefo, dataWefo)) {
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
              if (!AllTrim(d.numer).empty() && zalacz(p.plik().string(), d)) d.zapisaneZalaczniki = true;
              continue;
            }
            if (dolacz(plik, skrot, nazwa, d)) d.zapisaneZalaczniki = true;
          }
        }
        if (d.obsluzony) continue;
        // Either staged with every file it came with, or not at all.
        auto cofnij = [&] {
          for (const auto& z : d.nowe) usunNowyZalacznik(z);
        };
        if (d.utraconyZalacznik) {
          cofnij();
          continue;
        }
        WorkSpace->wybierz();
        bool zapisany = false;
        try {
          zapisany = r.wiersz(d.numer, kontrahent, [&] {
          const auto& o = r.opcje();
          OkolicznosciWiersza w = okolicznosci(d, miesiacKs, dzienKs);
          w.notatki = d.notatki;
          w.zalaczniki = d.zapisaneZalaczniki;
          w.importujVat = o.lImportujVAT;
          w.importujKsiazke = o.lImportujPKPIR;
          if (o.lImportujPKPIR && !s.jest("KOLUMNA") && lPortal && pkpir()) {
            const int rejestr = s.calkowita("REJESTR");
            if (rejestr == 1) w.kolumnaZRejestru = FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(o.oPrzychod->nKolumna.calkowita()));
            else if (rejestr == 5) w.kolumnaZRejestru = FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(o.oKoszt->nKolumna.calkowita()));
          }
          w.formaPlatnosci = formaPlatnosci(Wartosc(s.tekst("FORMA ZAPŁATY")));
          for (const auto& p : polaDokumentuKsiegowego(s, w)) fieldPut(p.first, p.second);
          }, kroki);
        } catch (...) {
          cofnij();
          throw;
        }
        if (!zapisany) cofnij();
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
      kroki.kwoty = kwotaMagazynowa;
      r.wiersz(d.numer, kontrahent, [&] {
        OkolicznosciWiersza w = okolicznosci(d, miesiacKs, dzienKs);
        w.kraj = kraj;
        w.formaPlatnosci = formaPlatnosci(Wartosc(s.tekst("FORMA ZAPŁATY")));
        for (const auto& p : polaDokumentuMagazynowego(s, w)) fieldPut(p.first, p.second);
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
