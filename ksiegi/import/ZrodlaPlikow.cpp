// Files as the import's sources: chosen in the file dialog, dropped on the
// list or taken from a folder, each handed to the reader of its extension;
// archives unpacked first.
#include <cstring>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>

#include "PlanImportowania.h"
#include "platform/firma/OpcjeProgramu.h"
#include "platform/Host.h"
#include "platform/pliki/Pliki.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Bledy.h"

namespace fs = std::filesystem;

namespace {
const char* kOpcjaZapamietuj = "KsiegowoscZapamietujKatalogImportowaniaZPliku";
const char* kOpcjaKatalog = "KsiegowoscKatalogImportowaniaDokumentow";

const std::vector<std::string> kRozszerzenia = {"TXT", "CSV", "INI", "EPP", "XML", "PDF", "BMP", "JPG", "JPEG", "PNG", "HEIC", "ZIP"};

std::string rozszerzenie(const std::string& plik) { return Upper(EXTENSION(plik)); }

// The remembered import folder of the program options; off when the option says "U".
bool zapamietujKatalog() {
  return OpcjaTekstowa(kOpcjaZapamietuj) != "U";
}
std::string zapamietanyKatalog() {
  return OpcjaTekstowa(kOpcjaKatalog);
}
void zapamietajKatalog(const std::string& k) {
  if (zapamietujKatalog()) UstawOpcje(kOpcjaKatalog, Wartosc(k));
}

// Whether the file lies in the open company's folder (its years' folders
// too): the company's data and settings, never a document to import.
bool plikFirmy(const fs::path& p) {
  const fs::path korzen = Host().KatalogKorzenia();
  if (korzen.empty()) return false;
  std::error_code ec;
  fs::path k = fs::weakly_canonical(korzen, ec);
  if (ec) return false;
  const fs::path f = fs::weakly_canonical(p, ec);
  if (ec) return false;
  if (k.filename().empty()) k = k.parent_path();
  const auto [a, b] = std::mismatch(k.begin(), k.end(), f.begin(), f.end());
  (void)b;
  return a == k.end();
}

// A file of the company's data storage (a database, its journal or locks, a table or its index).
bool plikTabeli(const fs::path& p) {
  const std::string n = Lower(p.filename().string());
  for (const char* r : {".db", ".db-shm", ".db-wal", ".db-journal", ".blokady", ".dbf", ".cdx", ".fpt", ".dbt", ".ntx", ".idx"})
    if (n.size() > std::strlen(r) && n.compare(n.size() - std::strlen(r), std::string::npos, r) == 0) return true;
  return false;
}

// Files at the top of a folder, in name order (the same order on every system).
// The open company's own files (its database, its settings) are no documents:
// they are not touched, only named in `pominiete`.
std::vector<std::string> plikiKatalogu(const fs::path& k, std::vector<std::string>& pominiete) {
  std::vector<std::string> w;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(k, ec)) {
    if (!e.is_regular_file(ec)) continue;
    if (JestPlikiemOtwartejBazy(e.path())) continue;
    if (!plikFirmy(e.path())) w.push_back(e.path().string());
    // The tables and their companions are not named; the settings and other files are.
    else if (!plikTabeli(e.path())) pominiete.push_back(e.path().filename().string());
  }
  std::sort(w.begin(), w.end());
  std::sort(pominiete.begin(), pominiete.end());
  return w;
}

// While one file of several is read: what its readers say goes into that
// file's line of the run's summary instead of a window of its own; a
// question still goes to the user.
class WynikPliku : public Dialogi {
 public:
  WynikPliku() : poprzednie_(BiezaceDialogi()) { UstawDialogi(this); }
  ~WynikPliku() override { UstawDialogi(poprzednie_); }
  WynikPliku(const WynikPliku&) = delete;
  WynikPliku& operator=(const WynikPliku&) = delete;

  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    return poprzednie_ ? poprzednie_->pytanie(r, t, y) : Odpowiedz{};
  }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    if (r == Rodzaj::Niepowodzenie || r == Rodzaj::Powiadomienie || r == Rodzaj::BladKrytyczny) {
      std::string jedna = StrTran(StrTran(t, "\r\n", "\n"), "\r", "\n");
      while (jedna.find("\n\n") != std::string::npos) jedna = StrTran(jedna, "\n\n", "\n");
      jedna = AllTrim(StrTran(jedna, "\n", " "));
      if (!jedna.empty() && std::find(teksty.begin(), teksty.end(), jedna) == teksty.end()) teksty.push_back(jedna);
      return {};
    }
    return poprzednie_ ? poprzednie_->komunikat(r, t, y) : Odpowiedz{};
  }
  std::optional<bool> pytanieNaCzas(const std::string& t, int s) override {
    return poprzednie_ ? poprzednie_->pytanieNaCzas(t, s) : std::nullopt;
  }
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override { return poprzednie_ ? poprzednie_->wybierzPlik(w) : std::nullopt; }
  std::vector<std::string> wybierzPliki(const WyborPliku& w) override {
    return poprzednie_ ? poprzednie_->wybierzPliki(w) : std::vector<std::string>{};
  }
  std::vector<std::string> teksty;

 private:
  Dialogi* poprzednie_;
};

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
// Why a file's content is not of the kind its extension names; empty when
// it may be. Text formats hold text: no NUL byte and hardly a control code
// (a UTF-16 text has NULs, and is named). Scans and photographs begin with
// their format's signature.
std::string niezgodnaZawartosc(const std::string& plik, const std::string& r) {
  const bool tekst = r == "TXT" || r == "CSV" || r == "INI";
  const bool obraz = r == "PDF" || r == "PNG" || r == "JPG" || r == "JPEG" || r == "BMP" || r == "HEIC";
  if (!tekst && !obraz) return {};
  std::ifstream f(plik, std::ios::binary);
  std::string b(64 * 1024, '\0');
  f.read(b.data(), static_cast<std::streamsize>(b.size()));
  b.resize(static_cast<size_t>(std::max<std::streamsize>(f.gcount(), 0)));
  if (b.empty()) return "plik jest pusty.";
  if (tekst) {
    if (b.rfind("\xFF\xFE", 0) == 0 || b.rfind("\xFE\xFF", 0) == 0)
      return "plik zapisano w kodowaniu UTF-16 – zapisz go jako UTF-8 albo Windows-1250 i zaimportuj ponownie.";
    size_t sterujace = 0;
    for (unsigned char c : b) {
      if (c == 0) return "to nie jest plik tekstowy (zawiera dane binarne).";
      if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != 0x1A) ++sterujace;
    }
    if (sterujace * 100 > b.size()) return "to nie jest plik tekstowy (zawiera dane binarne).";
    return {};
  }
  bool zgodny = false;
  if (r == "PDF") zgodny = b.substr(0, 1024).find("%PDF-") != std::string::npos;
  else if (r == "PNG") zgodny = b.rfind("\x89PNG\r\n\x1A\n", 0) == 0;
  else if (r == "JPG" || r == "JPEG") zgodny = b.rfind("\xFF\xD8\xFF", 0) == 0;
  else if (r == "BMP") zgodny = b.rfind("BM", 0) == 0;
  else if (r == "HEIC") zgodny = b.size() >= 12 && b.compare(4, 4, "ftyp") == 0;
  if (zgodny) return {};
  return "jego zawartość nie jest " + std::string(r == "PDF" ? "dokumentem PDF" : "obrazem " + std::string(r == "JPEG" ? "JPG" : r)) + ".";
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
  std::vector<std::string> pominiete;
  const auto pliki = plikiKatalogu(k, pominiete);
  // A folder's run always ends with what each of its files gave.
  importujWiele(pliki, true, pominiete);
  return *this;
}

void PlanImportowania::importujWiele(const std::vector<std::string>& pliki, bool podsumowanie, const std::vector<std::string>& pominiete) {
  auto postep = std::make_shared<OknoPostepu>(this, static_cast<int>(pliki.size()), "Trwa importowanie danych", true);
  long n = 0;
  size_t wczytane = 0;
  // Of several files, each one's outcome: one that fails never stops the
  // others, and the summary says what each staged and why one staged nothing.
  const bool wiele = pliki.size() > 1 || podsumowanie;
  std::string wyniki;
  for (const auto& p : pliki) {
    // Between files: a file read is staged whole, the files after it not at all.
    if (postep->przerwane()) break;
    const std::string nazwa = fs::path(p).filename().string();
    postep->ustawOpis("Trwa importowanie " + nazwa);
    std::optional<WynikPliku> wynik;
    if (wiele) wynik.emplace();
    const long ile = importuj(Wartosc(p), true);
    n += ile;
    if (wynik) {
      std::string t = tekstPowiadomienia(ile);
      t[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
      wyniki += "\n" + nazwa + ": " + t + ".";
      for (const auto& t : wynik->teksty) wyniki += "\n   " + t;
    }
    postep->zrob();
    ++wczytane;
  }
  if (wiele && wczytane < pliki.size()) {
    wyniki += "\nNie wczytano plików:";
    for (size_t i = wczytane; i < pliki.size(); ++i) wyniki += " " + fs::path(pliki[i]).filename().string() + (i + 1 < pliki.size() ? "," : ".");
  }
  if (!pominiete.empty()) {
    wyniki += "\nPominięto pliki danych firmy:";
    for (size_t i = 0; i < pominiete.size(); ++i) wyniki += " " + pominiete[i] + (i + 1 < pominiete.size() ? "," : ".");
  }
  // The files' lines come first, before what the readers said of single documents.
  if (!wyniki.empty()) uwagi_.insert(uwagi_.begin(), "Pliki:" + wyniki);
  zakonczImportowanie(n, postep.get(),
                      wczytane < pliki.size() ? "Importowanie przerwano. Wczytano plików: " + std::to_string(wczytane) + " z " +
                                                    std::to_string(pliki.size()) + ". "
                                              : std::string());
}

long PlanImportowania::importuj(const Wartosc& cPlik, bool lWPartii) {
  if (!cPlik.jestTekst()) return 0;
  const std::string plik = cPlik.tekst();
  std::error_code ec;
  if (!fs::exists(plik, ec)) {
    Niepowodzenie("Nie mogę odnaleźć pliku danych\n\n" + plik + "\n\ndo importowania.");
    return 0;
  }
  if (std::string o = OdmowaPlikuDoOdczytu(plik); !o.empty()) {
    Niepowodzenie(o);
    return 0;
  }
  if (std::find(kRozszerzenia.begin(), kRozszerzenia.end(), rozszerzenie(plik)) == kRozszerzenia.end()) {
    Niepowodzenie("Nierozpoznany typ importowanego pliku.\n\n" + plik);
    return 0;
  }
  std::shared_ptr<OknoOczekiwania> czekaj;
  if (!lWPartii) czekaj = std::make_shared<OknoOczekiwania>(this, "Trwa importowanie danych");
  long n = 0;
  const size_t przed = wierszeImportu_.size();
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
      // A file that says what it must not (an amount past the grosz) is refused as a file of any kind is.
      if (dynamic_cast<const BladDanych*>(&e)) {
        Niepowodzenie("Nie zaimportowano pliku " + plik + ".\n\n" + e.what());
        return static_cast<long>(wierszeImportu_.size() - przed);
      }
      // The program's own failures say why in Polish (a library that cannot be loaded, say).
      const auto* b = dynamic_cast<const BladWykonania*>(&e);
      Niepowodzenie("Wystąpił nieoczekiwany problem w trakcie wczytywania pliku.\n\n" + plik + "\n\nPlik może być nieprawidłowy." +
                    (b ? "\n\n" + std::string(b->what()) : std::string()));
      // The rows stored before the failure are on the list, and count.
      return static_cast<long>(wierszeImportu_.size() - przed);
    }
  }
  if (czekaj) zakonczImportowanie(n, czekaj.get());
  return n;
}

long PlanImportowania::importujPlik(const std::string& cPlik) {
  const std::string r = rozszerzenie(cPlik);
  // An archive's entries are named by the archive the user chose.
  struct BiezacyPlik {
    std::string& plik;
    bool wlasny;
    ~BiezacyPlik() {
      if (wlasny) plik.clear();
    }
  } biezacy{plik_, plik_.empty()};
  if (biezacy.wlasny) plik_ = cPlik;
  // A file that is not what its extension says is refused before any reader
  // sees it: its bytes would make blank documents.
  if (const std::string powod = niezgodnaZawartosc(cPlik, r); !powod.empty()) {
    Niepowodzenie("Nie zaimportowano pliku " + cPlik + ": " + powod);
    return 0;
  }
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
