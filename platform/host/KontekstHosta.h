#pragma once
// The host's public variables as one object the host owns and the libraries
// reach. The values live in the runtime's public variables, so that text
// expressions read them too (MEMVAR->RokKsiegowy).
#include <filesystem>
#include <memory>
#include <string>

#include "../runtime/Wartosc.h"

class Zegar;

class KontekstHosta {
 public:
  static KontekstHosta& instancja();

  int RokKsiegowy() const;
  int MiesiacKsiegowy() const;
  // The company's root folder; each accounting year has its folder below it.
  std::filesystem::path KatalogKorzenia() const;
  // The current accounting year's data folder.
  std::filesystem::path KatalogDanych() const;
  std::filesystem::path KatalogProgramu() const;
  // The folder of the program's data files (`plik` relative to it): the
  // host's KatalogRdzenia when set, else KatalogProgramu/dane when it holds
  // the file, else the installed data folder found from KatalogProgramu
  // (../share/ksiegowosc/dane), else the copy the build put beside the programs.
  std::filesystem::path KatalogDanychProgramu(const std::filesystem::path& plik = {}) const;

  // Changing the year moves KatalogDanych to that year's folder.
  void ustawOkres(int rok, int miesiac);
  void ustawKatalogKorzenia(const std::filesystem::path& p);
  // The folder of the running program, where its options (Opcje.ini) are kept: an empty or relative
  // path is refused (BladWykonania), as it would put them in whatever folder the program started from.
  void ustawKatalogProgramu(const std::filesystem::path& p);
  // The clock the program runs by (nullptr: the system's), which Zegar::dzis() and czas() read.
  void ustawZegar(std::shared_ptr<const Zegar> z);

  Wartosc zmienna(std::string_view nazwa) const;
  void ustawZmienna(std::string_view nazwa, Wartosc w);
  ObiektPtr obiekt(std::string_view nazwa) const;  // oFirma, oUstawieniaFirmy, Opcje, GOkno

  // Month names and the other constant arrays the host publishes.
  void ustawStale();
  // The year folder of any year: KatalogKorzenia/<rok>.
  std::filesystem::path katalogRoku(int rok) const;
};

// The grammatical case a sentence puts a month's name in.
enum class Przypadek {
  Mianownik,    // "kwiecień", also after "za" and "na" (the accusative is the same)
  Dopelniacz,   // "kwietnia": "z kwietnia", "dla kwietnia"
  Miejscownik,  // "kwietniu": "w kwietniu"
};
// Month m's name in lower case, in the case asked, from the host's arrays
// MiesiacE, MiesiacD and MiesiacMs (empty for a month outside 1 to 12).
std::string MiesiacWPrzypadku(int miesiac, Przypadek p = Przypadek::Mianownik);

KontekstHosta& Host();
// The folder of the running program's file (`argv0`, its first argument, where the system cannot say).
std::filesystem::path FolderUruchomionegoProgramu(const char* argv0);
inline int RokKsiegowy() { return Host().RokKsiegowy(); }
inline int MiesiacKsiegowy() { return Host().MiesiacKsiegowy(); }
