#include "Firma.h"

#include <cstdlib>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/firma/ObiektyFirmy.h"

namespace fs = std::filesystem;

std::unique_ptr<FolderFirmy> FolderFirmy::utworz(const fs::path& katalog, const DaneFirmy& dane, int rok, RodzajDanych rodzaj,
                                                 const std::string& polaczenie) {
  if (AllTrim(dane.nazwa).empty()) throw BladWykonania("Podaj nazwę firmy.");
  // Checked before anything is made: a refused company leaves no folder behind.
  // The company keeps a Polish NIP: another country's prefix is refused too.
  if (std::string blad = AllTrim(dane.nip).empty() ? "" : NIP::sprawdz(dane.nip); !blad.empty()) throw BladWykonania(blad);
  UtworzDaneFirmy(katalog, rodzaj, rok, polaczenie);
  KontekstZbioru k;
  OTWORZZBIOR("FIRMA");
  if (!RECAPPEND()) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać danych firmy – tabela FIRMA jest używana na innym stanowisku.");
  }
  FieldPut("NAZWA", dane.nazwa);
  // The full name starts as the name given: the e-invoice requires the seller's name.
  FieldPut("NAZWAPELNA", dane.nazwa);
  FieldPut("NIP", dane.nip);
  RECUNLOCK();
  ZamknijZbior();
  ZalozKartotekiFirmy();
  OtworzObiektyFirmy();
  return std::unique_ptr<FolderFirmy>(new FolderFirmy(katalog));
}

std::unique_ptr<FolderFirmy> FolderFirmy::otworz(const fs::path& katalog) {
  if (!SaDaneFirmy(katalog)) throw BladWykonania("W folderze " + katalog.string() + " nie ma danych firmy.");
  OtworzDaneFirmy(katalog);
  // The company objects read the opened company's tables.
  if (Host().KatalogKorzenia() != katalog) Host().ustawKatalogKorzenia(katalog);
  OtworzObiektyFirmy();
  return std::unique_ptr<FolderFirmy>(new FolderFirmy(katalog));
}

bool FolderFirmy::sql() const { return RodzajDanychFirmy(katalog_) != RodzajDanych::DBF; }

bool FolderFirmy::tylkoDoOdczytu() const { return DaneTylkoDoOdczytu(katalog_); }

std::string FolderFirmy::opisDanych() const {
  const RodzajDanych r = RodzajDanychFirmy(katalog_);
  return (r == RodzajDanych::PostgreSQL ? "PostgreSQL, " + PolaczenieFirmyPostgreSQL(katalog_)
          : r == RodzajDanych::SQL      ? "SQLite, " + (katalog_ / "firma.db").string()
                                        : "pliki DBF, " + katalog_.string()) +
         (tylkoDoOdczytu() ? " (tylko do odczytu)" : "");
}

DaneFirmy FolderFirmy::daneRoku(int rok) {
  DaneFirmy d;
  KontekstZbioru k;
  if (XQL("FROM FIRMA WHERE ROK={1}", rok)) {
    d.nazwa = AllTrim(FieldGet("NAZWA").tekst());
    d.nip = AllTrim(FieldGet("NIP").tekst());
  }
  XQLCLOSE();
  return d;
}

std::vector<int> FolderFirmy::lata() { return LataFirmy(katalog_); }

namespace {
fs::path plikOkresu(const fs::path& katalog) { return katalog / "okres.ini"; }
}  // namespace

std::string FolderFirmy::uzytkownik() {
  const char* u = std::getenv("USER");
  return u && *u ? u : "uzytkownik";
}

OkresFirmy FolderFirmy::zapamietanyOkres() const {
  IniFile ini(plikOkresu(katalog_));
  if (!ini.load()) return {};
  auto liczba = [&](const char* klucz) {
    auto l = Liczba::parsuj(ini.get(uzytkownik(), klucz));
    return l && l->calkowitaWartosc() ? static_cast<int>(l->calkowita()) : 0;
  };
  OkresFirmy o{liczba("Rok"), liczba("Miesiac")};
  // A hand-edited file never brings a month that does not exist.
  if (o.rok < 1 || o.miesiac < 1 || o.miesiac > 12) return {};
  return o;
}

void FolderFirmy::zapamietajOkres(int rok, int miesiac) const {
  try {
    IniFile ini(plikOkresu(katalog_));
    ini.load();
    ini.update(uzytkownik(), "Rok", std::to_string(rok));
    ini.update(uzytkownik(), "Miesiac", std::to_string(miesiac));
    ini.save();
  } catch (const std::exception& e) {
    // Only a convenience: the work goes on in the period chosen.
    Diagnostyka::raportujBlad(e);
  }
}
