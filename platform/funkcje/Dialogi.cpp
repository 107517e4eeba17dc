/*
 * Sends questions, messages and file choices to the one Dialogi object set by UstawDialogi, which
 * must be called before anything here asks. Questions that can be remembered look in the current
 * PamiecOdpowiedzi first and reach the user only when nothing is stored there. A path chosen for
 * saving also passes OdmowaZastapieniaPliku before the caller gets it. The current dialogs and
 * answer memory are process-wide state, changed here without a lock.
 */
#include "Dialogi.h"

#include <fstream>
#include <iostream>
#include <cstdio>
#include <map>
#include <string_view>

#include "IniFile.h"
#include "../Runtime.h"
#include "../runtime/PlikiBazy.h"
#include "../runtime/ZapisPliku.h"

namespace {
// Borrowed, not owned: whoever calls UstawDialogi keeps the object alive until another one, or
// null, is set. The answer memory below is owned.
Dialogi* gDialogi = nullptr;
std::unique_ptr<PamiecOdpowiedzi> gPamiec;

Dialogi& dialogi() {
  if (!gDialogi) throw BladWykonania("Brak obsługi okien dialogowych.");
  return *gDialogi;
}

class PamiecWPamieci : public PamiecOdpowiedzi {
 public:
  std::optional<bool> pobierz(const std::string& k) override {
    auto it = m_.find(k);
    if (it == m_.end()) return std::nullopt;
    return it->second;
  }
  void zapisz(const std::string& k, bool o) override { m_[k] = o; }
  void wyczysc() override { m_.clear(); }

 private:
  std::map<std::string, bool> m_;
};

class PamiecWPliku : public PamiecOdpowiedzi {
 public:
  PamiecWPliku(std::filesystem::path plik, std::string uzytkownik) : plik_(std::move(plik)), sekcja_(std::move(uzytkownik)) {}
  // The file is read again on each call, so an answer saved meanwhile through another object is
  // seen. A missing file leaves the INI empty, which counts as no answer.
  std::optional<bool> pobierz(const std::string& k) override {
    IniFile ini(plik_);
    ini.load();
    std::string v = ini.get(sekcja_, klucz(k));
    if (v.empty()) return std::nullopt;
    return v == "1";
  }
  void zapisz(const std::string& k, bool o) override {
    IniFile ini(plik_);
    // Saving rewrites the whole file from what is in memory, so without this load the other
    // answers and other users' sections would be lost.
    ini.load();
    ini.update(sekcja_, klucz(k), o ? "1" : "0");
    ini.save();
  }
  void wyczysc() override {
    IniFile ini(plik_);
    ini.load();
    ini.deleteSection(sekcja_);
    ini.save();
  }

 private:
  // The question's text is the key; INI keys cannot hold '=' or line breaks,
  // so the key is a stable hash of the text.
  static std::string klucz(const std::string& tekst) {
    // Both constants are part of the stored format: with different ones each question would get a
    // new key and the answers already saved would no longer be found.
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    for (unsigned char c : tekst) {
      h ^= c;
      h *= 1099511628211ULL;
    }
    // "P", 16 hexadecimal digits and the closing zero take 18 of the 24 bytes.
    char buf[24];
    std::snprintf(buf, sizeof buf, "P%016llx", static_cast<unsigned long long>(h));
    return buf;
  }
  std::filesystem::path plik_;
  std::string sekcja_;
};

class Konsola : public Dialogi {
 public:
  Odpowiedz pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override {
    const bool zAnulowaniem = rodzaj == Rodzaj::PytanieZAnulowaniem;
    if (!tytul.empty()) std::cout << "[" << tytul << "] ";
    std::cout << tekst << (zAnulowaniem ? " [t/n/a] " : " [t/n] ") << std::flush;
    std::string linia;
    // End of input answers no, not cancel, even for a question that offers cancelling.
    if (!std::getline(std::cin, linia)) {
      std::cout << "n\n";
      return {false, false};
    }
    std::string l = Lower(AllTrim(linia));
    if (zAnulowaniem && (l == "a" || l == "anuluj")) return {false, false, true};
    // Whatever is not "t", "tak" or "y" counts as no, an empty line included. The second field
    // stays false, so a console answer is never remembered.
    return {l == "t" || l == "tak" || l == "y", false};
  }
  Odpowiedz komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) override {
    // Failures go to stderr, so they stay apart from ordinary output when that is redirected.
    std::ostream& o = (rodzaj == Rodzaj::Niepowodzenie || rodzaj == Rodzaj::BladKrytyczny) ? std::cerr : std::cout;
    if (!tytul.empty()) o << "[" << tytul << "] ";
    if (rodzaj == Rodzaj::BladKrytyczny) o << "Błąd krytyczny: ";
    o << tekst << "\n";
    return {true, false};
  }
  std::optional<bool> pytanieNaCzas(const std::string& tekst, int) override {
    return pytanie(Rodzaj::PytanieNaCzas, tekst, "").tak;
  }
  // The path is typed; an empty line (or no input) cancels.
  std::optional<std::string> wybierzPlik(const WyborPliku& w) override {
    std::cout << w.tytul << (w.proponowana.empty() ? "" : " [" + w.proponowana + "]") << ": " << std::flush;
    std::string linia;
    if (!std::getline(std::cin, linia) || AllTrim(linia).empty()) return std::nullopt;
    return AllTrim(linia);
  }
};

// The text alone is the key; kind and title do not count. Two questions with the same wording
// therefore share one stored answer, and rewording a question makes it be asked again. A
// remembered no is returned just like a remembered yes.
bool zapamietywane(Dialogi::Rodzaj r, const std::string& tekst, const std::string& tytul) {
  PamiecOdpowiedzi& p = BiezacaPamiecOdpowiedzi();
  if (auto z = p.pobierz(tekst)) return *z;
  Dialogi::Odpowiedz o = dialogi().pytanie(r, tekst, tytul);
  if (o.zapamietaj) p.zapisz(tekst, o.tak);
  return o.tak;
}
}  // namespace

std::unique_ptr<PamiecOdpowiedzi> PamiecOdpowiedziWPliku(std::filesystem::path plik, std::string uzytkownik) {
  return std::make_unique<PamiecWPliku>(std::move(plik), std::move(uzytkownik));
}
std::unique_ptr<PamiecOdpowiedzi> PamiecOdpowiedziWPamieci() { return std::make_unique<PamiecWPamieci>(); }

void UstawDialogi(Dialogi* d) { gDialogi = d; }
Dialogi* BiezaceDialogi() { return gDialogi; }
// Destroys the previous memory, so a reference obtained earlier from BiezacaPamiecOdpowiedzi must
// not be used after this call.
void UstawPamiecOdpowiedzi(std::unique_ptr<PamiecOdpowiedzi> p) { gPamiec = std::move(p); }
PamiecOdpowiedzi& BiezacaPamiecOdpowiedzi() {
  // With no memory set, answers are kept in RAM and last until the memory is replaced or the
  // process ends.
  if (!gPamiec) gPamiec = PamiecOdpowiedziWPamieci();
  return *gPamiec;
}

std::unique_ptr<Dialogi> DialogiKonsoli() { return std::make_unique<Konsola>(); }

bool Pytanie(const std::string& tekst, const std::string& tytul) { return dialogi().pytanie(Dialogi::Rodzaj::Pytanie, tekst, tytul).tak; }
std::optional<bool> PytanieZAnulowaniem(const std::string& tekst, const std::string& tytul) {
  Dialogi::Odpowiedz o = dialogi().pytanie(Dialogi::Rodzaj::PytanieZAnulowaniem, tekst, tytul);
  // Must be tested before the answer itself: tak is false on cancel, which would otherwise pass
  // for a no.
  if (o.anuluj) return std::nullopt;
  return o.tak;
}
void Niepowodzenie(const std::string& tekst, const std::string& tytul) { dialogi().komunikat(Dialogi::Rodzaj::Niepowodzenie, tekst, tytul); }
void Powiadomienie(const std::string& tekst, const std::string& tytul) { dialogi().komunikat(Dialogi::Rodzaj::Powiadomienie, tekst, tytul); }
void BLADKRYTYCZNY(const std::string& tekst) { dialogi().komunikat(Dialogi::Rodzaj::BladKrytyczny, tekst, ""); }

bool PytanieZMozliwosciaZapamietania(const std::string& tekst, const std::string& tytul) {
  return zapamietywane(Dialogi::Rodzaj::PytanieZZapamietaniem, tekst, tytul);
}
bool PytanieZMozliwosciaUkrycia(const std::string& tekst, const std::string& tytul) {
  return zapamietywane(Dialogi::Rodzaj::PytanieZUkryciem, tekst, tytul);
}
void PowiadomienieZMozliwosciaUkrycia(const std::string& tekst, const std::string& tytul) {
  PamiecOdpowiedzi& p = BiezacaPamiecOdpowiedzi();
  // Only the presence of an entry matters here, not its value.
  if (p.pobierz(tekst)) return;
  Dialogi::Odpowiedz o = dialogi().komunikat(Dialogi::Rodzaj::PowiadomienieZUkryciem, tekst, tytul);
  if (o.zapamietaj) p.zapisz(tekst, true);
}
namespace {
// A PDF by its first bytes.
bool plikPdf(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  char n[5] = {};
  // A file that cannot be opened or has fewer than five bytes fails the read and is not a PDF.
  return f.read(n, sizeof n) && std::string_view(n, sizeof n) == "%PDF-";
}
}  // namespace

// The order of the checks matters: the company data rule comes first, so neither a free name nor
// the user's consent can override it.
std::string OdmowaZastapieniaPliku(const std::filesystem::path& p, bool wydrukPdf) {
  // A file the user names is never put among a company's data, whatever is there or not yet.
  if (std::string o = KomunikatPlikuUzytkownika(p); !o.empty()) return o;
  std::error_code ec;
  const auto st = std::filesystem::status(p, ec);
  // Nothing there; a folder is the writer's to refuse.
  if (!std::filesystem::exists(st) || std::filesystem::is_directory(st)) return {};
  // An earlier printout of the program's own gives way to the next; any other file only when the user agrees.
  if (std::filesystem::is_regular_file(st) && WydrukProgramu(p)) return {};
  // Uses the pointer directly instead of dialogi(), so with no dialogs set the result is a refusal
  // text and not an exception.
  Dialogi* d = BiezaceDialogi();
  if (d && d->zastapicPlik("Plik „" + p.string() + "” już istnieje. Czy zastąpić go nowym?", p.string())) return {};
  // Only a printout's target is told apart by being a PDF: an XML, a table or
  // an attachment is refused for being there.
  if (!wydrukPdf) return "Plik „" + p.string() + "” już istnieje: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.";
  // From here on the file is refused in either case; the test only picks the wording, with an
  // empty file grouped with the PDFs.
  if (std::filesystem::is_regular_file(st) && (plikPdf(p) || std::filesystem::file_size(p, ec) == 0))
    return "Plik „" + p.string() + "” już istnieje i nie jest wydrukiem tego programu: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.";
  return "Plik „" + p.string() + "” już istnieje i nie jest plikiem PDF: nie zastąpiono go. Podaj inną nazwę albo usuń ten plik.";
}

void SprawdzZastapieniePliku(const std::filesystem::path& p, bool wydrukPdf) {
  if (std::string o = OdmowaZastapieniaPliku(p, wydrukPdf); !o.empty()) throw BladWykonania(o);
}

std::optional<std::string> OknoWyboruPliku(const Dialogi::WyborPliku& w) {
  auto p = dialogi().wybierzPlik(w);
  if (!p || p->empty()) return std::nullopt;
  // Has to come before the check below, which must see the final name: "raport" with the extension
  // "pdf" is checked as "raport.pdf".
  if (w.zapis && !w.rozszerzenie.empty() && std::filesystem::path(*p).extension().empty()) *p += "." + w.rozszerzenie;
  if (w.zapis && !w.folder) {
    if (std::string o = OdmowaZastapieniaPliku(*p, Lower(w.rozszerzenie) == "pdf"); !o.empty()) {
      Niepowodzenie(o);
      // After the message the caller sees the same result as for a cancelled dialog.
      return std::nullopt;
    }
  }
  return p;
}
std::vector<std::string> OknoWyboruPlikow(Dialogi::WyborPliku w) {
  // The parameter is a copy, so the caller's settings stay unchanged.
  w.wiele = true;
  std::vector<std::string> wynik;
  for (const std::string& p : dialogi().wybierzPliki(w))
    if (!p.empty()) wynik.push_back(p);
  return wynik;
}
std::string BrowseForFolder(const std::string& start, const std::string& tytul) {
  Dialogi::WyborPliku w;
  w.tytul = tytul;
  w.katalog = start;
  w.folder = true;
  // Calls the dialog directly, so the extension and replacement rules of OknoWyboruPliku do not
  // touch a folder.
  return dialogi().wybierzPlik(w).value_or("");
}
bool PytanieNaCzas(const std::string& tekst, int sekundy) { return dialogi().pytanieNaCzas(tekst, sekundy).value_or(false); }
