#pragma once
// The dialog functions of the utilities. All of them go through one
// interface: a scripted responder in tests, the console in the command-line
// host and message boxes in the desktop program.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Dialogi {
 public:
  // PytanieZAnulowaniem offers "Anuluj" beside "Tak" and "Nie".
  enum class Rodzaj { Pytanie, Niepowodzenie, Powiadomienie, BladKrytyczny, PytanieZZapamietaniem, PytanieZUkryciem, PowiadomienieZUkryciem, PytanieNaCzas, PytanieZAnulowaniem };
  struct Odpowiedz {
    bool tak = false;
    bool zapamietaj = false;  // the user ticked "remember" / "do not show again"
    bool anuluj = false;      // "Anuluj" of a PytanieZAnulowaniem (tak is then false)
  };

  virtual ~Dialogi() = default;
  // Questions: true for yes. `zapamietanie` offers the "remember" tick.
  virtual Odpowiedz pytanie(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) = 0;
  // Messages without an answer. For PowiadomienieZUkryciem, `zapamietaj` says "do not show again".
  virtual Odpowiedz komunikat(Rodzaj rodzaj, const std::string& tekst, const std::string& tytul) = 0;
  // A question that answers itself after `sekundy`: nullopt when it timed out.
  virtual std::optional<bool> pytanieNaCzas(const std::string& tekst, int sekundy) = 0;

  // The file-selection dialog, to open or to save a file.
  struct WyborPliku {
    std::string tytul;
    bool zapis = false;
    std::string rozszerzenie;     // default extension, without the dot
    std::string filtr, wzorzec;   // "Faktura Wefo (*.xml)", "*.xml"
    std::string proponowana;      // name or path offered
    std::string katalog = {};     // the folder it opens in (empty: the system's choice)
    bool wiele = false;           // several files may be chosen (wybierzPliki)
    bool folder = false;          // a folder is chosen, not a file
  };
  // The path chosen; nullopt when the user cancels (and where no dialog can be shown).
  virtual std::optional<std::string> wybierzPlik(const WyborPliku&) { return std::nullopt; }
  // Whether the file at `sciezka`, which is there and is not a PDF, may be
  // replaced by one the program writes (`tekst` asks it). Only a program
  // that can ask the user does: the command line never replaces one.
  virtual bool zastapicPlik(const std::string& tekst, const std::string& sciezka) {
    (void)tekst, (void)sciezka;
    return false;
  }
  // Several files at once; empty when cancelled. Where the dialog offers one, one.
  virtual std::vector<std::string> wybierzPliki(const WyborPliku& w) {
    auto p = wybierzPlik(w);
    return p ? std::vector<std::string>{*p} : std::vector<std::string>{};
  }
};

// Remembered answers, per user and company; a remembered answer is never
// asked again until cleared.
class PamiecOdpowiedzi {
 public:
  virtual ~PamiecOdpowiedzi() = default;
  virtual std::optional<bool> pobierz(const std::string& klucz) = 0;
  virtual void zapisz(const std::string& klucz, bool odpowiedz) = 0;
  virtual void wyczysc() = 0;
};

// Remembered answers kept in an INI file (one section per user).
std::unique_ptr<PamiecOdpowiedzi> PamiecOdpowiedziWPliku(std::filesystem::path plik, std::string uzytkownik);
// Remembered answers held in memory (tests, a session without a company).
std::unique_ptr<PamiecOdpowiedzi> PamiecOdpowiedziWPamieci();

// The current implementations. Without one set, every dialog is refused
// loudly rather than answered silently.
void UstawDialogi(Dialogi* d);
Dialogi* BiezaceDialogi();
void UstawPamiecOdpowiedzi(std::unique_ptr<PamiecOdpowiedzi> p);
PamiecOdpowiedzi& BiezacaPamiecOdpowiedzi();

// Console implementation: writes to stdout, reads answers from stdin
// ("t"/"tak"/"n"/"nie"); with no input every question answers no.
std::unique_ptr<Dialogi> DialogiKonsoli();

bool Pytanie(const std::string& tekst, const std::string& tytul = "");
// "Tak" / "Nie" / "Anuluj": true, false, or nullopt for Anuluj.
std::optional<bool> PytanieZAnulowaniem(const std::string& tekst, const std::string& tytul = "");
void Niepowodzenie(const std::string& tekst, const std::string& tytul = "");
void Powiadomienie(const std::string& tekst, const std::string& tytul = "");
void BLADKRYTYCZNY(const std::string& tekst);
bool PytanieZMozliwosciaZapamietania(const std::string& tekst, const std::string& tytul = "");
bool PytanieZMozliwosciaUkrycia(const std::string& tekst, const std::string& tytul = "");
void PowiadomienieZMozliwosciaUkrycia(const std::string& tekst, const std::string& tytul = "");
// Whether a file the program writes for the user (a printout, an export, an
// attachment or a document saved) may take the place of what is at `p`: a
// company's data never; another file that is there (not a PDF, not empty)
// only when the user agrees where the program can ask. Empty when it may,
// else what the user is told, naming the file. `wydrukPdf`: what is written
// is a printout, which may replace a printout of the program's own.
std::string OdmowaZastapieniaPliku(const std::filesystem::path& p, bool wydrukPdf = false);
// Throws BladWykonania with that text.
void SprawdzZastapieniePliku(const std::filesystem::path& p, bool wydrukPdf = false);
// The file-selection dialog; nullopt when cancelled. In save mode a name
// chosen without an extension gets the default one, and a name whose file
// may not be replaced (as above) is refused with a message.
std::optional<std::string> OknoWyboruPliku(const Dialogi::WyborPliku& w);
// The file-selection dialog with several files allowed; empty when cancelled.
std::vector<std::string> OknoWyboruPlikow(Dialogi::WyborPliku w);
// The folder chooser (MostWindows():BrowseForFolder), starting in `start`
// when given; empty text when cancelled.
std::string BrowseForFolder(const std::string& start = "", const std::string& tytul = "Wybierz katalog");
// Time-limited question: a time-out answers no.
bool PytanieNaCzas(const std::string& tekst, int sekundy = 30);
