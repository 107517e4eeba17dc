/*
 * Gives typed access to the runtime's public variables and keeps no values of its own, so a
 * variable changed by name elsewhere is seen at the next call. The period and the root folder
 * together decide KatalogDanych, and whichever of the two is set last computes it. The program's
 * folder is where the search for data files starts. Month names are published as arrays when the
 * instance is first asked for, and MiesiacWPrzypadku reads them back by name.
 */
#include "KontekstHosta.h"

#include "../runtime/Blad.h"
#include "../runtime/Obiekt.h"
#include "../runtime/Tekst.h"
#include "../runtime/Zegar.h"

namespace {
ZmiennePubliczne& zm() { return ZmiennePubliczne::instancja(); }

// A variable that holds no text gives an empty path, which the callers here take as "not set".
std::filesystem::path sciezka(std::string_view nazwa) {
  const Wartosc& w = zm().pobierz(nazwa);
  return w.jestTekst() ? std::filesystem::path(w.tekst()) : std::filesystem::path();
}
}  // namespace

KontekstHosta& KontekstHosta::instancja() {
  static KontekstHosta k;
  // Runs ustawStale once, on the first call, before the instance is handed out. ustawStale must
  // therefore not call Host() or instancja(): it would enter this initialisation again while it is
  // still running.
  static bool zainicjowany = (k.ustawStale(), true);
  (void)zainicjowany;
  return k;
}

KontekstHosta& Host() { return KontekstHosta::instancja(); }

int KontekstHosta::RokKsiegowy() const { return zm().pobierz("RokKsiegowy").calkowitaLub(0); }
int KontekstHosta::MiesiacKsiegowy() const { return zm().pobierz("MiesiacKsiegowy").calkowitaLub(0); }
std::filesystem::path KontekstHosta::KatalogKorzenia() const { return sciezka("KatalogKorzenia"); }
std::filesystem::path KontekstHosta::KatalogDanych() const { return sciezka("KatalogDanych"); }
std::filesystem::path KontekstHosta::KatalogProgramu() const { return sciezka("KatalogProgramu"); }

std::filesystem::path KontekstHosta::KatalogDanychProgramu(const std::filesystem::path& plik) const {
  auto rdzen = sciezka("KatalogRdzenia");
  // A folder set by the host wins outright: `plik` is not looked for in it.
  if (!rdzen.empty()) return rdzen;
  auto prog = KatalogProgramu();
  if (!prog.empty()) {
    // Beside the program, as a build leaves them; else where an installation puts them,
    // found from the program's own folder, so that an installed tree can be moved whole.
    for (const auto& k : {prog / "dane", prog / KS_DANE_ZAINSTALOWANE}) {
      // With no `plik` the folder itself is enough; with one, a folder that lacks the file is
      // passed over for the next. The error code keeps an unreadable path from throwing, so it
      // counts as not found.
      std::error_code e;
      if (plik.empty() ? std::filesystem::is_directory(k, e) : std::filesystem::exists(k / plik, e)) return k.lexically_normal();
    }
  }
#ifdef KS_DANE_PROGRAMU
  return KS_DANE_PROGRAMU;
#else
  return prog / "dane";
#endif
}

std::filesystem::path KontekstHosta::katalogRoku(int rok) const { return KatalogKorzenia() / std::to_string(rok); }

void KontekstHosta::ustawOkres(int rok, int miesiac) {
  // Both checks come before the first write, so a refused period leaves the previous one whole.
  if (rok < 1900 || rok > 2999) throw BladWykonania("Nieprawidłowy rok księgowy: " + std::to_string(rok) + ".");
  if (miesiac < 1 || miesiac > 12) throw BladWykonania("Nieprawidłowy miesiąc księgowy: " + std::to_string(miesiac) + ".");
  zm().ustaw("RokKsiegowy", rok);
  zm().ustaw("MiesiacKsiegowy", miesiac);
  // With the root /firma and the year 2024 this gives /firma/2024. Without a root the folder waits
  // for ustawKatalogKorzenia.
  if (!KatalogKorzenia().empty()) zm().ustaw("KatalogDanych", katalogRoku(rok).string());
}

void KontekstHosta::ustawKatalogKorzenia(const std::filesystem::path& p) {
  zm().ustaw("KatalogKorzenia", p.string());
  if (RokKsiegowy() > 0) zm().ustaw("KatalogDanych", katalogRoku(RokKsiegowy()).string());
}

void KontekstHosta::ustawKatalogProgramu(const std::filesystem::path& p) {
  if (p.empty() || p.is_relative()) throw BladWykonania("Folder programu musi być podany pełną ścieżką: \"" + p.string() + "\".");
  zm().ustaw("KatalogProgramu", p.string());
}

std::filesystem::path FolderUruchomionegoProgramu(const char* argv0) {
  std::error_code e;
  // On Linux this link names the running executable itself, however it was started; argv0 serves
  // when the link cannot be read.
  auto plik = std::filesystem::read_symlink("/proc/self/exe", e);
  if (e || plik.empty()) plik = std::filesystem::absolute(argv0 ? argv0 : "", e);
  return plik.parent_path();
}

void KontekstHosta::ustawZegar(std::shared_ptr<const Zegar> z) { Zegar::uzywaj(std::move(z)); }

Wartosc KontekstHosta::zmienna(std::string_view nazwa) const { return zm().pobierz(nazwa); }
void KontekstHosta::ustawZmienna(std::string_view nazwa, Wartosc w) { zm().ustaw(nazwa, std::move(w)); }

ObiektPtr KontekstHosta::obiekt(std::string_view nazwa) const {
  const Wartosc& w = zm().pobierz(nazwa);
  return w.jestObiekt() ? w.obiekt() : nullptr;
}

void KontekstHosta::ustawStale() {
  zm().ustaw("MiesiacE", Wartosc::tablica({"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień",
                                            "Wrzesień", "Październik", "Listopad", "Grudzień"}));
  // The same months in the genitive and the locative, for sentences ("z kwietnia", "w kwietniu").
  zm().ustaw("MiesiacD", Wartosc::tablica({"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
                                            "września", "października", "listopada", "grudnia"}));
  zm().ustaw("MiesiacMs", Wartosc::tablica({"styczniu", "lutym", "marcu", "kwietniu", "maju", "czerwcu", "lipcu", "sierpniu",
                                             "wrześniu", "październiku", "listopadzie", "grudniu"}));
  zm().ustaw("Kwartaly", Wartosc::tablica({"I kwartał", "II kwartał", "III kwartał", "IV kwartał"}));
  zm().ustaw("Liczby_Rzymskie", Wartosc::tablica({"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"}));
}

std::string MiesiacWPrzypadku(int miesiac, Przypadek p) {
  if (miesiac < 1 || miesiac > 12) return {};
  const char* nazwa = p == Przypadek::Dopelniacz ? "MiesiacD" : p == Przypadek::Miejscownik ? "MiesiacMs" : "MiesiacE";
  // The month is the index as it stands: 4 with Dopelniacz reads "kwietnia", so the arrays must
  // keep calendar order. Lower matters for MiesiacE, whose names are capitalised.
  return Lower(Host().zmienna(nazwa)[static_cast<size_t>(miesiac)].tekstLub(""));
}
