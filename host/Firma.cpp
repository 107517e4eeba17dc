#include "Firma.h"

#include <cstdlib>

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/Kartoteki.h"
#include "platform/Vuvaroza.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/runtime/Bledy.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"

#include <cstdio>

namespace fs = std::filesystem;

std::unique_ptr<FolderFirmy> FolderFirmy::utworz(const fs::path& katalog, const DaneFirmy& dane, int rok, RodzajDanych rodzaj,
                                                 const std::string& polaczenie) {
  if (AllTrim(dane.nazwa).empty()) throw BladWykonania("Podaj nazwę firmy.");
  // Checked before anything is made: a refused company leaves no folder behind.
  // The company keeps a Polish NIP: another country's prefix is refused too.
  if (std::string blad = AllTrim(dane.nip).empty() ? "" : NIP::sprawdz(dane.nip); !blad.empty()) throw BladWykonania(blad);
  if (std::string blad = KodPocztowy::sprawdz(dane.kod, ""); !blad.empty()) throw BladWykonania(blad);
  if (dane.opodatkowanie < 0 || dane.opodatkowanie > 2 || dane.vat < 0 || dane.vat > 2)
    throw BladProgramu("Nieznana forma opodatkowania albo rozliczenia VAT nowej firmy.");
  // The options say how long the new storage waits for another workstation.
  UzyjOpcjiProgramu();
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
  FieldPut("KRAJ", "Polska");
  FieldPut("ULICA", AllTrim(dane.ulica));
  FieldPut("NRDOMU", AllTrim(dane.nrDomu));
  FieldPut("NRLOKALU", AllTrim(dane.nrLokalu));
  FieldPut("KOD", AllTrim(dane.kod));
  FieldPut("MIEJSCOWOS", AllTrim(dane.miejscowosc));
  // The payer's line of transfers, as the company data window makes it.
  std::string ulica = KontrahentDokumentu::zbudujAdres(dane.ulica, dane.nrDomu, dane.nrLokalu);
  std::string miasto = KontrahentDokumentu::zbudujAdres({}, {}, {}, dane.kod, dane.miejscowosc);
  FieldPut("ADRES", ulica.empty() || miasto.empty() ? ulica + miasto : ulica + ", " + miasto);
  FieldPut("PKPIR", Wartosc(dane.opodatkowanie == 1));
  FieldPut("RYCZALT", Wartosc(dane.opodatkowanie == 2));
  FieldPut("VAT", Wartosc(dane.vat != 0));
  // Every VAT payer files JPK_VAT, whose markings the registers then keep.
  FieldPut("VAT_JPK", Wartosc(dane.vat != 0));
  FieldPut("VAT_KW", dane.vat == 2 ? "XXXX" : "");
  RECUNLOCK();
  ZamknijZbior();
  ZalozKartotekiFirmy();
  OtworzObiektyFirmy();
  StartowyPlanKont(dane.opodatkowanie, dane.vat != 0);
  return std::unique_ptr<FolderFirmy>(new FolderFirmy(katalog));
}

void StartowyPlanKont(int opodatkowanie, bool vat) {
  namespace K = KolumnaKsiazki;
  const int zakup = vat ? 5 : 0, sprzedaz = vat ? 1 : 0;
  std::vector<KontoKsiegowe> konta;
  auto konto = [&](std::string nr, std::string nazwa, int ksiega, int rejestr) {
    KontoKsiegowe k;
    k.konto = std::move(nr);
    k.nazwa = std::move(nazwa);
    k.ksiega = ksiega;
    k.rejestr = rejestr;
    konta.push_back(std::move(k));
  };
  if (opodatkowanie == 1) {
    konto("700", "Sprzedaż towarów i usług", K::Sprzedaz, sprzedaz);
    konto("701", "Pozostałe przychody", K::PozostalePrzychody, 0);
    konto("300", "Zakup towarów handlowych i materiałów", K::Zakup, zakup);
    konto("301", "Koszty uboczne zakupu", K::KosztyUboczne, zakup);
    konto("400", "Wynagrodzenia w gotówce i w naturze", K::Wynagrodzenia, 0);
    konto("401", "Pozostałe wydatki", K::PozostaleWydatki, zakup);
  } else if (opodatkowanie == 2) {
    const auto stawki = StawkiRyczaltu::PobierzStawki(RokKsiegowy());
    int n = 0;
    for (const auto& s : stawki) {
      const int kod = StawkiRyczaltu::kodStawki(s);
      if (!kod) continue;
      char nr[16];
      std::snprintf(nr, sizeof nr, "7%02d", ++n);
      konto(nr, "Przychody ryczałt " + StrTran(StrTrim(Wartosc(s)), ".", ",") + "%", kod, sprzedaz);
    }
  }
  // Documents that go to a VAT register alone: fixed assets, and purchases
  // and sales outside the book or the lump-sum register.
  if (vat)
    for (int r = 1; r <= 7; ++r) konto("221-" + std::to_string(r), "Tylko VAT: " + PoleRejestru::nazwa(r), 0, r);
  for (const auto& k : konta) PlanKont::zapisz(k);
}

std::unique_ptr<FolderFirmy> FolderFirmy::otworz(const fs::path& katalog) {
  if (!SaDaneFirmy(katalog)) throw BladWykonania("W folderze " + katalog.string() + " nie ma danych firmy.");
  // Read before the company is opened: its storage waits for another
  // workstation as long as the options say, from its first statement on.
  UzyjOpcjiProgramu();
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
