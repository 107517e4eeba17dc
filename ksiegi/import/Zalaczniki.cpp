// Attachments of accounting documents: filing a source file under a
// document, and printing or saving the attachments of the marked rows of
// any document list. The store is the entry editor's (kind "Dokument
// ksiegowy", per accounting year, a folder per document identifier).
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "PlanImportowania.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Host.h"
#include "platform/druki/Drukarka.h"
#include "platform/funkcje/Odmiana.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/BledySystemu.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/ZapisPliku.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "wefo/Wefo.h"

namespace fs = std::filesystem;

namespace {
const char* kRodzaj = "Dokument ksiegowy";


// Runs f with each marked row of the list current in the list's work area;
// the row the list stood on comes back afterwards.
void dlaZaznaczonych(Plan& lista, const std::function<void()>& f) {
  if (!lista.WorkSpace) return;
  const auto rekordy = PlanImportowania::zaznaczoneRekordy(lista);
  KontekstZbioru k;
  lista.WorkSpace->wybierz();
  const long byl = lista.WorkSpace->pozycja();
  for (long r : rekordy)
    if (lista.WorkSpace->idzDoRekordu(r)) f();
  lista.WorkSpace->idzDoPozycji(byl);
}
}  // namespace

std::string ODMIENZALACZNIK(long n) { return OdmianaLiczebnika(n, "załącznik", "załączniki", "załączników"); }

std::vector<long> PlanImportowania::zaznaczoneRekordy(Plan& lista) {
  std::vector<long> w;
  if (!lista.WorkSpace || !lista.Przegladarka_) return w;
  auto& p = *lista.Przegladarka_;
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (p.zaznaczony(n)) w.push_back(p.kluczWiersza(n));
  return w;
}

PlanImportowania::Zalacznik PlanImportowania::zapiszZalacznik(const std::string& cPlik, const std::string& cNumer, const std::string& cUID,
                                                             const std::string& cNazwa, long nDokumentow, bool lTymczasowy) {
  Zalacznik w;
  const std::string numer = AllTrim(cNumer);
  const std::string id = EdycjaWpisu::identyfikatorDokumentuFunkcja(numer, AllTrim(cUID));
  const fs::path folder = OknoZZalacznikami::katalog(kRodzaj, true, id);
  // The name comes from outside (a file, the portal): it stays a plain name in the document's folder.
  const std::string nazwa = AllTrim(cNazwa).empty() ? fs::path(cPlik).filename().string() : AllTrim(cNazwa);
  fs::path cel;
  try {
    cel = PlikWFolderze(folder, nazwa);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
  }
  w.cel = cel.empty() ? folder / nazwa : cel;
  const std::string zaczatek = "Załącznik \"" + w.cel.string() + "\" nie może zostać utworzony";
  // A document without a number has no identifier: its file would land
  // among every other such document's, so it is never filed.
  w.zamierzony = !id.empty() && !cel.empty() && (lTymczasowy || (!numer.empty() && nDokumentow <= 1));
  std::error_code ec;
  if (w.zamierzony) {
    // A copy that fails says why; the target stays as it was.
    std::string powod;
    const bool byl = fs::exists(fs::symlink_status(cel, ec));
    if (fs::create_directories(folder, ec); ec) {
      powod = "nie można utworzyć folderu „" + folder.string() + "”: " + OpisBleduSystemu(ec) + ".";
    } else if (!fs::is_regular_file(cPlik, ec) || JestPlikiemOtwartejBazy(cPlik)) {
      powod = "nie ma pliku „" + cPlik + "”.";
    } else if (!fs::equivalent(cPlik, cel, ec)) {
      try {
        // The user's file is kept as it came, byte for byte.
        ZapisPliku zapis(cel);
        std::ifstream we(cPlik, std::ios::binary);
        char bufor[1 << 16];
        while (we.read(bufor, sizeof bufor) || we.gcount() > 0) zapis.pisz(std::string_view(bufor, static_cast<size_t>(we.gcount())));
        if (!we.eof() || we.bad()) throw BladWykonania("Nie można odczytać pliku „" + cPlik + "”.");
        zapis.zatwierdz();
        w.nowy = !byl;
      } catch (const BladWykonania& e) {
        powod = e.what();
        if (!powod.empty() && powod[0] >= 'A' && powod[0] <= 'Z') powod[0] = static_cast<char>(powod[0] - 'A' + 'a');
      }
    }
    if (!powod.empty()) {
      w.blad = zaczatek + ": " + powod;
      return w;
    }
  }
  w.jest = !id.empty() && !cel.empty() && fs::is_regular_file(cel, ec);
  if (!w.jest) w.blad = zaczatek;
  return w;
}

bool PlanImportowania::usunNowyZalacznik(const Zalacznik& z) {
  if (!z.nowy) return false;
  std::error_code ec;
  fs::remove(z.cel, ec);
  // The document's folder goes with its last file.
  if (fs::is_empty(z.cel.parent_path(), ec)) fs::remove(z.cel.parent_path(), ec);
  return true;
}

bool PlanImportowania::dolaczZalacznik(const std::string& cPlik, const std::string& cNumer, const std::string& cUID,
                                       const std::string& cNazwa, long nDokumentow, bool lTymczasowy) {
  const Zalacznik z = zapiszZalacznik(cPlik, cNumer, cUID, cNazwa, nDokumentow, lTymczasowy);
  if (!z.blad.empty()) Niepowodzenie(z.blad);
  return z.jest;
}

void PlanImportowania::drukujZalacznikiIteracja(std::vector<std::string>& a) {
  const std::string id = EdycjaWpisu::identyfikatorDokumentuFunkcja(PoleBiezacegoRekordu::tekst("NUMER_DOK"), PoleBiezacegoRekordu::tekst("UID"));
  if (id.empty()) return;
  const fs::path folder = OknoZZalacznikami::katalog(kRodzaj, true, id);
  std::vector<std::pair<std::string, std::string>> pliki;  // {extension, path}
  std::error_code ec;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec)) pliki.emplace_back(Upper(EXTENSION(e.path().string())), e.path().string());
  std::sort(pliki.begin(), pliki.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
  for (const char* r : {"PDF", "JPG", "JPEG", "PNG"})
    for (const auto& [rozsz, sciezka] : pliki) {
      if (rozsz != r) continue;
      // The same file reached through two marked rows is listed once.
      const bool jest = std::any_of(a.begin(), a.end(), [&sciezka = sciezka](const std::string& x) { return Lower(x) == Lower(sciezka); });
      if (!jest) a.push_back(sciezka);
    }
}

void PlanImportowania::zapiszZalacznikiIteracja(std::vector<std::string>& a) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("PlanImportowania:zapiszZalacznikiIteracja"));
  drukujZalacznikiIteracja(a);
  const std::string ref = PoleBiezacegoRekordu::tekst("WEFO_REF");
  // Only a real e-invoice number names a file; anything else stays outside the path.
  if (!Wefo::poprawnyNumerWefo(ref)) return;
  const fs::path xml = Wefo::plikNumeru(ref);
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(xml.string()));
  std::error_code ec;
  if (fs::is_regular_file(xml, ec)) a.push_back(xml.string());
}

void PlanImportowania::drukujZalaczniki(Plan& lista) {
  std::vector<std::string> a;
  {
    auto czekaj = std::make_shared<OknoOczekiwania>(&lista, "");
    czekaj->create();
    dlaZaznaczonych(lista, [&] { drukujZalacznikiIteracja(a); });
    czekaj->destroy();
  }
  // Nothing to print is said, not passed over in silence.
  if (a.empty()) {
    Powiadomienie("Brak załączników do wydrukowania.");
    return;
  }
  DRUKUJPLIKI(a, "Załączniki");
}

void PlanImportowania::zapiszZalaczniki(Plan& lista) {
  const std::string katalog = AllTrim(BrowseForFolder());
  if (katalog.empty()) return;
  std::vector<std::string> a;
  long zapisane = 0;
  {
    auto czekaj = std::make_shared<OknoOczekiwania>(&lista, "");
    czekaj->create();
    dlaZaznaczonych(lista, [&] { zapiszZalacznikiIteracja(a); });
    for (const auto& p : a) {
      try {
        const fs::path cel = PlikWFolderze(katalog, fs::path(p).filename().string());
        // A file of the same name there is replaced only when the user agrees; a company's data never.
        if (std::string odmowa = OdmowaZastapieniaPliku(cel); !odmowa.empty()) {
          Niepowodzenie(odmowa);
          continue;
        }
        if (COPYFILE(p, cel)) ++zapisane;
      } catch (const BladWykonania& e) {
        Diagnostyka::raportujBlad(e);
      }
    }
    czekaj->destroy();
  }
  const long n = static_cast<long>(a.size());
  if (n == 0) {
    Powiadomienie("Brak załączników do zapisania.");
  } else if (zapisane == n) {
    Powiadomienie("Zapisano " + std::to_string(zapisane) + " " + ODMIENZALACZNIK(zapisane) + ".");
  } else {
    Powiadomienie("Zapisano " + std::to_string(zapisane) + " " + ODMIENZALACZNIK(zapisane) + " z " + std::to_string(n) + " " +
                  ODMIENZALACZNIK(n) + ".");
  }
}
