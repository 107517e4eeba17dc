// Scans and photographs (HEIC photos converted to JPG first) read by the
// host's OCR service (`oOCRApi`): each document it recognises becomes one
// staged row with the file attached.
// No file is dropped: without the service, or when it reads nothing, the
// file is staged all the same, numbered with its name and with a note, for
// the bookkeeper to complete from the attachment.
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "PlanImportowania.h"
#include "WynikOcr.h"
#include "platform/Host.h"
#include "platform/funkcje/Narzedzia.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/ocr/Heic.h"
#include "platform/pliki/Pliki.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "readers/RamkaCzytnika.h"

namespace fs = std::filesystem;

namespace {
const char* kUzupelnij = ". Uzupełnij dane z załącznika.";


Liczba kwota(const Wartosc& w) { return WynikOcr::kwotaZ(w); }
Data data(const Wartosc& w) { return WynikOcr::dataZ(w); }

// Only a file the service left in the program's own temporary folder is
// deleted: a name it hands back never reaches the user's files.
void usunTymczasowy(const std::string& plik) {
  std::error_code ec;
  const fs::path p = fs::weakly_canonical(plik, ec);
  if (ec) return;
  const fs::path tmp = fs::weakly_canonical(GETTEMPFOLDER(), ec);
  if (ec || p.parent_path() != tmp || !fs::is_regular_file(fs::symlink_status(p, ec))) {
    Diagnostyka::trace(Wartosc("Plik tymczasowy OCR poza folderem tymczasowym nie został usunięty: " + plik));
    return;
  }
  DELETEFILE(p);
}

// One recognised document into one staged row.
bool importujOcrLedgerEntry(PlanImportowania& w, const WynikOcr& d, bool dolaczony, RamkaCzytnika& r) {
  const OpcjeWpisu& o = r.opcje();
  const std::string sprzedazTekst = d.tekst("SPRZEDAZ");
  const bool sprzedaz = !sprzedazTekst.empty() && !kwota(Wartosc(sprzedazTekst)).zero();
  const OpcjeWpisuTypu& typ = sprzedaz ? *o.oPrzychod : *o.oKoszt;
  int kolumna = 0, rejestr = 0;
  if (w.pkpir() && o.lImportujPKPIR) kolumna = FunkcjeKsiegowe::kolumnaKsiazki(static_cast<int>(typ.nKolumna.calkowita()));
  if (o.lImportujVAT) rejestr = static_cast<int>(typ.nRejestr.calkowita());
  const std::string skrot = w.znajdzKontrahenta(*w.oOpcjeWpisu, d.tekst("NIP"), d.tekst("NAZWA_SKR"), d.tekst("NAZWA_PEL"));
  if (o.lImportujVAT && d.jest("REJESTR")) rejestr = static_cast<int>(kwota(Wartosc(d.tekst("REJESTR"))).calkowita());
  const Data dataDok = data(d["DATA"]);

  w.WorkSpace->wybierz();
  return r.wiersz(d.tekst("NUMER_DOK"), skrot, [&] {
    auto put = [&](const char* pole, const Wartosc& x) {
      if (!x.pusta()) w.fieldPut(pole, x);
    };
    w.fieldPut("TYP", Wartosc(0));
    w.fieldPut("NUMER_DOK", d["NUMER_DOK"]);
    w.fieldPut("NAZWA_SKR", Wartosc(skrot));
    put("WEFO_REF", d["WEFO_REF"]);
    put("WEFO_TYP", d["WEFO_TYP"]);
    put("DATA", Wartosc(dataDok));
    put("DATA_ZDAR", Wartosc(data(d["DATA_ZDAR"])));
    // The date of sale the invoice states is a purchase's too (its delivery
    // for the VAT register), not a date the completion makes up from the issue.
    put("DATA_SPRZ", Wartosc(data(d["DATA_ZDAR"])));
    put("DATA_DOST", Wartosc(data(d["DATA_ZDAR"])));
    put("DATA_OTRZ", Wartosc(data(d["DATA_OTRZ"])));
    for (const char* p : {"NAZWA_PEL", "ADRES", "MIASTO", "KOD", "KRAJ", "NIP", "NIP_KOD"}) put(p, d[p]);
    Liczba suma(0);
    for (const char* p : {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO0", "NETTOZWOL", "NETTO_NP"}) suma = suma + kwota(d[p]);
    // Without amounts by rate the document's amount is what the service read as due.
    if (suma.zero()) suma = kwota(d["KWOTA"]);
    w.fieldPut("KWOTA", Wartosc(suma));
    put("FORMA_P", d["FORMA_P"]);
    put("OPIS", d["OPIS"]);
    put("TERMIN_P", Wartosc(data(d["TERMIN_P"])));
    w.fieldPut("REJESTR", Wartosc(rejestr));
    w.fieldPut("KOLUMNA", Wartosc(kolumna));
    put("OZN_VAT", d["OZN_VAT"]);
    put("TYP_FAKT", d["TYP_FAKT"]);
    w.fieldPut("UID", d["UID"]);
    put("UID_SYNC", d["UID_SYNC"]);
    put("NOTATKI", d["NOTATKI"]);
    put("RACHUNEK", d["RACHUNEK"]);
    for (const auto& m : w.polaOznaczen())
      if (!d[m].pusta()) w.fieldPut(Left(m, 10), Wartosc(true));
    const std::string waluta = d.tekst("WALUTA");
    if (!waluta.empty()) w.fieldPut("WALUTA", Wartosc(waluta));
    if (Waluta::obca(waluta) && !kwota(d["KURS"]).zero()) w.fieldPut("KURS", Wartosc(kwota(d["KURS"])));
    // The service's 22, 12 and 07 hold the rates 23 %, 5 % and 8 %; the
    // slots are those the rate table gives on the document's date.
    for (auto [stawka, netto, vat] : {std::tuple{"23", "NETTO22", "VAT22"}, {"5", "NETTO12", "VAT12"}, {"8", "NETTO07", "VAT07"}}) {
      if (kwota(d[netto]).zero() && kwota(d[vat]).zero()) continue;
      r.kwotyStawki(Liczba::z(stawka), dataDok, kwota(d[netto]), kwota(d[vat]));
    }
    for (const char* p : {"NETTO0", "NETTOZWOL", "NETTO_NP", "WARTOSC_Z"})
      if (!kwota(d[p]).zero()) w.fieldPut(p, Wartosc(kwota(d[p])));
    w.fieldPut("OCR", Wartosc(true));
    // Only an attachment that is really in the store counts.
    w.fieldPut("ZALACZNIK", Wartosc(dolaczony));
  });
}

// The rows of one file: what the service recognises, or, when `bezOcr`
// names why the file is not read, one row with the file and that note.
long importujPlikOcr(PlanImportowania& w, const std::string& cPlik, const std::string& cUID, int nUidSync, const std::string& cSelektor,
                     const std::string& bezOcr) {
  RamkaCzytnika r(w);
  if (!w.WorkSpace) return 0;  // the table could not be opened; the user was told

  std::vector<WynikOcr> dokumenty;
  std::string uwaga = bezOcr;
  ObiektPtr api = bezOcr.empty() ? Host().obiekt("oOCRApi") : nullptr;
  bool gotowy = false;
  if (api) {
    try {
      gotowy = api->wyslij("jestZainicjalizowany").logicznaLub(false);
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
    }
  }
  std::unique_ptr<Oczekiwanie> czekaj;
  if (!gotowy && bezOcr.empty()) {
    uwaga = std::string("Usługa OCR nie jest dostępna") + kUzupelnij;
  } else if (gotowy) {
    czekaj = std::make_unique<Oczekiwanie>("Trwa procesowanie dokumentów");
    try {
      std::vector<Wartosc> a = {Wartosc(cPlik), Wartosc(cSelektor), Wartosc(cUID)};
      Wartosc odp = api->wyslij("recognize", a);
      if (odp.jestTablica())
        for (const auto& e : odp.tablica()) dokumenty.push_back(e.jestObiekt() && e.obiekt() ? WynikOcr::odczytaj(*e.obiekt()) : WynikOcr{});
      if (dokumenty.empty()) uwaga = std::string("OCR nie rozpoznał dokumentu") + kUzupelnij;
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
      uwaga = std::string("OCR nie odczytał pliku") + kUzupelnij;
    }
  }
  if (dokumenty.empty()) dokumenty.emplace_back();

  const long n = static_cast<long>(dokumenty.size());
  const size_t szerokosc = static_cast<size_t>(XDLLENGTH("WPISY", "NUMER_DOK"));
  std::string uid = AllTrim(cUID);
  for (WynikOcr& d : dokumenty) {
    // No number read: the file's name stands for it, as much as the field keeps (a number read is never cut).
    if (d.tekst("NUMER_DOK").empty()) d.pola["NUMER_DOK"] = Wartosc(RTrim(Left(FILENAME(cPlik), static_cast<long>(szerokosc))));
    if (d.tekst("WEFO_REF").empty() && d.tekst("WEFO_TYP").empty()) d.pola["WEFO_TYP"] = Wartosc("BFK");
    if (d.tekst("UID").empty()) d.pola["UID"] = Wartosc(uid.empty() ? FunkcjeKsiegowe::newUID() : uid);
    // Only the first document may carry the caller's identifier.
    uid = FunkcjeKsiegowe::newUID();
    d.pola["UID_SYNC"] = Wartosc(nUidSync);
    const std::string numer = d.tekst("NUMER_DOK");
    if (d.tekst("NOTATKI").empty() && !uwaga.empty()) d.pola["NOTATKI"] = Wartosc(uwaga);

    const std::string tymczasowy = d.tekst("TEMPFILE");
    const std::string doDolaczenia = tymczasowy.empty() ? cPlik : tymczasowy;
    const auto z = PlanImportowania::zapiszZalacznik(doDolaczenia, numer, d.tekst("UID"), d.tekst("FILENAME"), n, !tymczasowy.empty());
    if (!tymczasowy.empty()) usunTymczasowy(tymczasowy);
    if (!z.blad.empty()) Niepowodzenie(z.blad);
    // A file that was to be kept with the document and is not: the document
    // is not staged without it.
    if (z.zamierzony && !z.jest) continue;
    bool zapisany = false;
    try {
      zapisany = importujOcrLedgerEntry(w, d, z.jest, r);
    } catch (...) {
      PlanImportowania::usunNowyZalacznik(z);
      throw;
    }
    if (!zapisany) PlanImportowania::usunNowyZalacznik(z);
  }
  return r.ile();
}
}  // namespace

long PlanImportowania::importujOcr(const std::string& cPlik, const std::string& cUID, int nUidSync, const std::string& cSelektor) {
  return importujPlikOcr(*this, cPlik, cUID, nUidSync, cSelektor, "");
}

// A photo from a phone is read as the JPG it converts to, and that JPG is
// what is attached: every viewer shows it. The JPG keeps the photo's name
// (the row's number when OCR reads none) in a folder of its own whose name
// cannot be guessed, so nothing planted under a known name is read and two
// photos of one name never meet. A photo that cannot be converted is
// staged as it came, with a note.
long PlanImportowania::importujHeic(const std::string& cPlik, const std::string& cUID, int nUidSync, const std::string& cSelektor) {
  const fs::path folder = GETTEMPFILENAME({}, "heic");
  std::error_code ec;
  fs::path jpg;
  if (fs::create_directory(folder, ec)) {
    try {
      jpg = PlikWFolderze(folder, FILENAMEWITHOUTEXTENSION(cPlik) + ".jpg");
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
    }
  }
  // The folder goes on every way out, also when the staging fails inside.
  struct Sprzatanie {
    fs::path f;
    ~Sprzatanie() {
      if (!f.empty()) REMOVEDIR(f);
    }
  } sprzatanie{ec ? fs::path() : folder};
  if (jpg.empty() || !Heic::convert(cPlik, jpg))
    return importujPlikOcr(*this, cPlik, cUID, nUidSync, cSelektor, std::string("Nie można odczytać zdjęcia HEIC") + kUzupelnij);
  return importujOcr(jpg.string(), cUID, nUidSync, cSelektor);
}

