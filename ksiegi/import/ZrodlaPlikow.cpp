// Files as the import's sources: chosen in the file dialog, dropped on the
// list or taken from a folder, each handed to the reader of its extension;
// archives unpacked first.
#include <algorithm>
#include <filesystem>

#include "PlanImportowania.h"
#include "platform/Host.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/PlikiBazy.h"

namespace fs = std::filesystem;

namespace {
const char* kOpcjaZapamietuj = "KsiegowoscZapamietujKatalogImportowaniaZPliku";
const char* kOpcjaKatalog = "KsiegowoscKatalogImportowaniaDokumentow";

const std::vector<std::string> kRozszerzenia = {"TXT", "CSV", "INI", "EPP", "XML", "PDF", "BMP", "JPG", "JPEG", "PNG", "HEIC", "ZIP"};

std::string rozszerzenie(const std::string& plik) { return Upper(EXTENSION(plik)); }

// The remembered import folder of the program options; off when the option says "U".
bool zapamietujKatalog() {
  auto o = Host().obiekt("Opcje");
  return o && AllTrim(o->wyslij(kOpcjaZapamietuj).tekstLub("")) != "U";
}
std::string zapamietanyKatalog() {
  auto o = Host().obiekt("Opcje");
  return o ? AllTrim(o->wyslij(kOpcjaKatalog).tekstLub("")) : std::string();
}
void zapamietajKatalog(const std::string& k) {
  if (!zapamietujKatalog()) return;
  const Wartosc a[] = {Wartosc(k)};
  Host().obiekt("Opcje")->wyslij(std::string("_") + kOpcjaKatalog, a);
}

// Files at the top of a folder, in name order (the same order on every system).
// The open company's database files are no documents: they are not touched.
std::vector<std::string> plikiKatalogu(const fs::path& k) {
  std::vector<std::string> w;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(k, ec))
    if (e.is_regular_file(ec) && !JestPlikiemOtwartejBazy(e.path())) w.push_back(e.path().string());
  std::sort(w.begin(), w.end());
  return w;
}

// Every file an archive unpacked, its folders' too (archives are often made
// of a folder), in path order. The unpacking has already refused any entry
// that would leave the folder and every link, so the walk stays inside.
std::vector<std::string> plikiArchiwum(const fs::path& k) {
  std::vector<std::string> w;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(k, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) w.push_back(it->path().string());
  std::sort(w.begin(), w.end());
  return w;
}
}  // namespace

long PlanImportowania::importujIni(const std::string& p) { return importujIni(p, "", nullptr, false); }

bool PlanImportowania::dodacDoListy(bool zPliku) {
  if (!WorkSpace && !otworzTabele()) return false;
  if (WorkSpace->ileWierszy() == 0) return true;
  const std::string tekst = std::string("W zestawieniu importowanych plików znajdują się już dokumenty.\r\n\r\n") +
                            (zPliku ? "Jeżeli kontynuujesz dokumenty z pliku zostaną dodane do listy."
                                    : "Jeżeli kontynuujesz dokumenty z katalogu zostaną dodane do listy.") +
                            "\r\n\r\nMożesz usunąć wszystkie dokumenty korzystając z funkcji \"Wyczyść\".\r\n\r\nCzy chcesz kontynuować?";
  return zPliku ? PytanieZMozliwosciaZapamietania(tekst) : Pytanie(tekst);
}

PlanImportowania& PlanImportowania::importujZPliku() {
  if (!dodacDoListy(true)) return *this;
  Dialogi::WyborPliku w;
  w.tytul = "Importuj dane z pliku...";
  w.filtr = "Plik importu danych wszystkich dostępnych formatach (*.ini, *.csv, *.txt, *.epp, *.xml, *.pdf, *.bmp, *.jpg, *.jpeg, *.png, *.heic *.zip)";
  w.wzorzec = "*.ini;*.csv;*.txt;*.epp;*.xml;*.pdf;*.bmp;*.jpg;*.jpeg;*.png;*.heic;*.zip";
  w.wiele = true;
  if (zapamietujKatalog()) w.katalog = zapamietanyKatalog();
  auto pliki = OknoWyboruPlikow(w);
  if (pliki.empty()) return *this;
  zapamietajKatalog(fs::path(pliki.front()).parent_path().string());
  if (pliki.size() == 1)
    importuj(Wartosc(pliki.front()));
  else
    importujWiele(pliki);
  return *this;
}

PlanImportowania& PlanImportowania::importujZPlikow(const std::vector<std::string>& aPliki) {
  if (aPliki.empty() || !dodacDoListy(false)) return *this;
  importujWiele(aPliki);
  return *this;
}

PlanImportowania& PlanImportowania::importujZKatalogu() {
  if (!dodacDoListy(false)) return *this;
  std::string k = BrowseForFolder(zapamietujKatalog() ? zapamietanyKatalog() : std::string());
  if (AllTrim(k).empty()) return *this;
  zapamietajKatalog(k);
  importujWiele(plikiKatalogu(k));
  return *this;
}

void PlanImportowania::importujWiele(const std::vector<std::string>& pliki) {
  auto postep = std::make_shared<OknoPostepu>(this, static_cast<int>(pliki.size()), "Trwa importowanie danych", true);
  long n = 0;
  size_t wczytane = 0;
  for (const auto& p : pliki) {
    // Between files: a file read is staged whole, the files after it not at all.
    if (postep->przerwane()) break;
    postep->ustawOpis("Trwa importowanie " + fs::path(p).filename().string());
    n += importuj(Wartosc(p), true);
    postep->zrob();
    ++wczytane;
  }
  zakonczImportowanie(n, postep.get(),
                      wczytane < pliki.size() ? "Importowanie przerwano. Wczytano plików: " + std::to_string(wczytane) + " z " +
                                                    std::to_string(pliki.size()) + ". "
                                              : std::string());
}

long PlanImportowania::importuj(const Wartosc& cPlik, bool lWPartii) {
  if (!cPlik.jestTekst()) return 0;
  const std::string plik = cPlik.tekst();
  std::error_code ec;
  if (!fs::is_regular_file(plik, ec)) {
    Niepowodzenie("Nie mogę odnaleźć pliku danych\n\n" + plik + "\n\ndo importowania.");
    return 0;
  }
  if (JestPlikiemOtwartejBazy(plik)) {
    Niepowodzenie(KomunikatPlikuBazy(plik));
    return 0;
  }
  if (std::find(kRozszerzenia.begin(), kRozszerzenia.end(), rozszerzenie(plik)) == kRozszerzenia.end()) {
    Niepowodzenie("Nierozpoznany typ importowanego pliku.\n\n" + plik);
    return 0;
  }
  std::shared_ptr<OknoOczekiwania> czekaj;
  if (!lWPartii) czekaj = std::make_shared<OknoOczekiwania>(this, "Trwa importowanie danych");
  long n = 0;
  if (Diagnostyka::wlaczona()) {
    n = importujPlik(plik);
  } else {
    try {
      n = importujPlik(plik);
    } catch (const std::exception& e) {
      // A reader stopped halfway leaves no unfinished row behind; the rows it completed stay.
      porzucWiersz();
      Diagnostyka::raportujBlad(e);
      if (czekaj) czekaj->destroy();
      Niepowodzenie("Wystąpił nieoczekiwany problem w trakcie wczytywania pliku.\n\n" + plik + "\n\nPlik może być nieprawidłowy.");
      return 0;
    }
  }
  if (czekaj) zakonczImportowanie(n, czekaj.get());
  return n;
}

long PlanImportowania::importujPlik(const std::string& cPlik) {
  const std::string r = rozszerzenie(cPlik);
  if (r == "TXT") return importujTxt(cPlik);
  if (r == "CSV") return importujCsv(cPlik);
  if (r == "INI") return importujIni(cPlik);
  if (r == "EPP") return importujEpp(cPlik);
  if (r == "XML") return importujXml(cPlik);
  if (r == "PDF" || r == "BMP" || r == "JPG" || r == "JPEG" || r == "PNG") return importujOcr(cPlik);
  if (r == "HEIC") return importujHeic(cPlik);
  if (r == "ZIP") return importujZip(cPlik);
  return 0;
}

long PlanImportowania::importujZip(const std::string& cPlik) {
  const fs::path folder = GETTEMPFILENAME();
  std::error_code ec;
  if (!fs::create_directories(folder, ec)) return 0;
  // The folder goes on every way out, also when a reader fails inside.
  struct Sprzatanie {
    fs::path f;
    ~Sprzatanie() { REMOVEDIR(f); }
  } sprzatanie{folder};
  // The reason an archive is refused (an entry leaving the folder, a size
  // over the limits) names the entry: the user learns which and why.
  std::string powod;
  size_t ile = 0;
  try {
    ile = Rozpakuj(SAFEPATH(AllTrim(cPlik)), folder);
  } catch (const BladWykonania& e) {
    Diagnostyka::raportujBlad(e);
    powod = e.what();
  }
  if (ile == 0) {
    Niepowodzenie("Archiwum nie może być rozpakowane lub brak plików w archiwum" + (powod.empty() ? std::string() : "\n\n" + powod));
    return 0;
  }
  long n = 0;
  for (const auto& p : plikiArchiwum(folder)) n += importujPlik(p);
  return n;
}
