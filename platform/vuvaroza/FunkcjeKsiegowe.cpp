#include "FunkcjeKsiegowe.h"

#include <mutex>
#include <random>

#include "FunkcjeRozliczenia.h"
#include "StawkiRyczaltu.h"
#include "StawkiVAT.h"
#include "KolumnyKsiazki.h"
#include "TypyTransakcji.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Magazyn.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "OznaczeniaSpecjalne.h"

namespace {

// Every entry a register builds reads these: one look-up of the name, no copy.
using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::data;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;
using PoleBiezacegoRekordu::logiczna;

GeneratorUID* gGenerator = nullptr;

std::string losowyUID() {
  static std::mt19937_64 los{std::random_device{}()};
  uint64_t a = los(), b = los();
  // Version 4 (random) UUID, RFC 4122.
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char t[37];
  snprintf(t, sizeof t, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32), static_cast<unsigned>((a >> 16) & 0xFFFF),
           static_cast<unsigned>(a & 0xFFFF), static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return Upper(t);
}

bool wTabeli(const char* tabela, const char* pole, const std::string& wartosc) {
  KontekstZbioru k;
  // Counted by the storage in one query: a walk's cursor would cost more to
  // set up than the look itself, made twice for every new document.
  const bool jest = XQL(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE " + pole + "={1}", {Wartosc(wartosc)}) &&
                    FieldGet("LICZBA").calkowitaLub(0) > 0;
  XQLCLOSE();
  return jest;
}
bool uidWTabeli(const char* tabela, const std::string& uid) { return wTabeli(tabela, "UID", uid); }

const std::string& nazwaTabeli(std::string_view t) { return KatalogTabel::instancja().definicja(t).nazwa; }

ObiektPtr obiektHosta(const char* n) { return Host().obiekt(n); }

bool kodStawkiRyczaltu(int n) { return n > 17; }

Data pierwszyDzienVat(std::string_view rokPole, std::string_view miesPole) {
  int m = calk(miesPole);
  if (m < 1 || m > 12) return Data();
  int r = calk(rokPole);
  if (r <= 0) r = FunkcjeKsiegowe::RokKsiegowania();
  return Data::pierwszyDzienMiesiaca(r, m);
}

void slad(const std::string& t) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(t);
}

}  // namespace

// ---- the book value, the accounting library's

namespace {
[[noreturn]] void bezWartosciKsiegowej() {
  throw BladWykonania("Wartości księgowej wpisu nie można obliczyć: w tym programie nie ma biblioteki ksiąg.");
}
std::mutex gMutexWartosci;
std::shared_ptr<WartosciKsiegoweWpisu>& wartosciKsiegowe() {
  static std::shared_ptr<WartosciKsiegoweWpisu> w = std::make_shared<WartosciKsiegoweWpisu>();
  return w;
}
}  // namespace

std::vector<Liczba> WartosciKsiegoweWpisu::wartosci(ZrodloPol&, const std::vector<int>&) { bezWartosciKsiegowej(); }
Liczba WartosciKsiegoweWpisu::calkowita(ZrodloPol&, int) { bezWartosciKsiegowej(); }
Liczba WartosciKsiegoweWpisu::kgw(ZrodloPol&, int, std::string_view) { bezWartosciKsiegowej(); }
WartosciKsiegoweWpisu::Ulga WartosciKsiegoweWpisu::ulga(ZrodloPol&) { bezWartosciKsiegowej(); }

void UstawWartosciKsiegoweWpisu(std::shared_ptr<WartosciKsiegoweWpisu> u) {
  std::lock_guard l(gMutexWartosci);
  wartosciKsiegowe() = u ? std::move(u) : std::make_shared<WartosciKsiegoweWpisu>();
}

std::shared_ptr<WartosciKsiegoweWpisu> BiezaceWartosciKsiegoweWpisu() {
  std::lock_guard l(gMutexWartosci);
  return wartosciKsiegowe();
}

// ---- identifiers

std::string GeneratorUID::nowy() { return losowyUID(); }

void FunkcjeKsiegowe::ustawGeneratorUID(GeneratorUID* g) { gGenerator = g; }

std::string FunkcjeKsiegowe::newUID() {
  for (int proba = 0; proba < 1000; ++proba) {
    std::string uid = gGenerator ? gGenerator->nowy() : losowyUID();
    if (!uidWTabeli("WPISY", uid) && !uidWTabeli("DZIENNIK", uid)) return uid;
  }
  throw BladWykonania("Nie można nadać dokumentowi nowego identyfikatora.");
}

bool FunkcjeKsiegowe::istniejeUID(std::string_view uid) {
  std::string u = AllTrim(uid);
  return !u.empty() && (uidWTabeli("WPISY", u) || uidWTabeli("DZIENNIK", u));
}

bool FunkcjeKsiegowe::istniejeWefo(std::string_view numer) {
  std::string n = AllTrim(numer);
  if (n.empty()) return false;
  if (wTabeli("WPISY", "WEFO_REF", n) || wTabeli("DZIENNIK", "WEFO_REF", n)) return true;
  // The sales invoices and the staging table belong to modules a company may
  // not use; where they cannot be opened they hold nothing.
  for (const char* t : {"OBROTYD", "IMPORT"}) {
    if (!KatalogTabel::instancja().znajdz(t)) continue;
    try {
      if (wTabeli(t, "WEFO_REF", n)) return true;
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(std::string("istniejeWefo ") + t + ": " + e.what());
    }
  }
  return false;
}

std::string FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje() {
  std::string uid = tekst("UID");
  if (!uid.empty() || !PoleIstnieje("UID")) return uid;
  uid = newUID();
  if (!RECLOCK()) throw BladWykonania("Nie można nadać dokumentowi identyfikatora – rekord jest używany na innym stanowisku.");
  FieldPut("UID", uid);
  FieldPut("UID_SYNC", 0);
  RECUNLOCK();
  return uid;
}

// ---- moving entries

bool FunkcjeKsiegowe::copyRecord(std::string_view zrodlo, std::string_view cel) {
  nazwaTabeli(zrodlo);
  const std::string& tCel = nazwaTabeli(cel);
  int z = WybranyObszar();
  if (z == 0 || Eof()) return false;
  KontekstZbioru k;
  int c = OTWORZZBIOR(tCel);
  if (!RECAPPEND()) {
    ZamknijZbior();
    return false;
  }
  bool ok = XDLCOPYRECORD(z, c);
  if (!ok) USUNREKORD();
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  return ok;
}

namespace {
// The table of the entry's year (the accounting year's when it has none).
int otworzRoku(const std::string& tabela, int rok) {
  if (rok <= 0 || rok == RokKsiegowy()) return OTWORZZBIOR(tabela);
  return OTWORZZBIOR((Host().katalogRoku(rok) / tabela).string());
}
}  // namespace

// Another workstation may have edited, posted or deleted the entry since the
// caller read it: the row is locked, read again within the transaction and
// checked to be the caller's document, and its current values are moved.
bool FunkcjeKsiegowe::moveRecord(std::string_view zrodlo, std::string_view cel) {
  const std::string tZr = nazwaTabeli(zrodlo), tCel = nazwaTabeli(cel);
  if (WybranyObszar() == 0 || Eof()) return false;
  int64_t id = IdRekordu();
  int rok = 0;
  std::string numer;
  // The document is known by its UID; one without is known by all it holds.
  std::vector<std::pair<std::string, Wartosc>> widziany;
  try {
    // The year keeps a DBF record number from naming a record of another year's table.
    rok = calk("ROK");
    numer = tekst("NUMER_DOK");
    if (std::string uid = tekst("UID"); !uid.empty()) {
      widziany.push_back({"UID", Wartosc(uid)});
    } else {
      for (const auto& n : PolaObszaru())
        if (n != "ID") widziany.push_back({n, FieldGet(n)});
    }
  } catch (const BladWykonania&) {
    // Moved or deleted on another workstation since the caller found it: there is nothing left to read.
    if (RekordIstnieje()) throw;
    Niepowodzenie("Nie można przenieść dokumentu – został zmieniony lub usunięty na innym stanowisku.");
    return false;
  }
  auto zmieniony = [&] {
    Niepowodzenie("Nie można przenieść dokumentu " + numer + " – został zmieniony lub usunięty na innym stanowisku.");
    return false;
  };
  auto celZajety = [&] {
    Niepowodzenie("Nie można przenieść dokumentu " + numer + " – tabela " + tCel + " jest używana na innym stanowisku.");
    return false;
  };
  auto tenSam = [&] {
    if (Eof() || !RekordIstnieje()) return false;
    try {
      for (const auto& [n, w] : widziany)
        if (PoleIstnieje(n) && PorownajWartosci(FieldGet(n), w) != 0) return false;
    } catch (const BladWykonania&) {
      // Until it is locked here the row may go between the look and the read.
      if (RekordIstnieje()) throw;
      return false;
    }
    return true;
  };
  KontekstZbioru k;
  struct Obszar {
    int n;
    ~Obszar() {
      try {
        ZamknijZbior(n);
      } catch (...) {
      }
    }
  } zr{otworzRoku(tZr, rok)}, doCelu{otworzRoku(tCel, rok)};
  // A lock of the whole target (a bulk change of the journal elsewhere) is
  // waited for before this workstation locks or begins anything.
  if (!CzekajNaDopisanie()) return celZajety();
  WybierzObszar(zr.n);
  DbGoto(id);
  if (!tenSam()) return zmieniony();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można przenieść dokumentu " + numer + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  TransakcjaDanych t;
  DbGoto(id);
  if (!tenSam()) return zmieniony();
  // The delete below is journaled with the copy: one wait for the disk.
  ZapowiedzZmianeRekordu();
  // Taken again meanwhile: nothing is copied, and the transaction undoes nothing else.
  if (!COPYRECORD(zr.n, doCelu.n)) return celZajety();
  slad("FunkcjeKsiegowe:moveRecord skopiowano " + numer + " do " + tCel);
  WybierzObszar(zr.n);
  USUNREKORD();
  DbCommit();
  t.zatwierdz();
  return true;
}

// ---- dates

Data FunkcjeKsiegowe::dataKsiegowania(int rok) {
  // Asked of every entry a register reads: the fields' positions are found once per table.
  thread_local PolaRekordu pola{"ROK_KS", "ROK", "MIES_KS", "DZIEN"};
  PolaRekordu& p = pola;
  const bool zrodlo = DomyslneZrodloPol() != nullptr;
  const PolaRekordu::Razem razem(p);
  auto liczba = [&](size_t k, const char* n) { return zrodlo ? p.calk(k) : calk(n); };
  int r = liczba(0, "ROK_KS");
  if (r <= 0) r = liczba(1, "ROK");
  if (r <= 0) r = rok;
  if (r <= 0) r = RokKsiegowy();
  int m = liczba(2, "MIES_KS");
  if (m < 1 || m > 12) return data("DATA");
  int d = std::clamp(liczba(3, "DZIEN"), 1, Data::dniWMiesiacu(r, m));
  return Data(r, m, d);
}

int FunkcjeKsiegowe::RokKsiegowania() {
  Data d = dataKsiegowania();
  return d.pusta() ? RokKsiegowy() : d.rok();
}

int FunkcjeKsiegowe::MiesiacKsiegowania() {
  Data d = dataKsiegowania();
  return d.pusta() ? 0 : d.miesiac();
}

Data FunkcjeKsiegowe::dataZdarzeniaGospodarczego() {
  Data d = data("DATA_ZDAR");
  return d.pusta() ? data("DATA") : d;
}

Data FunkcjeKsiegowe::dataSprzedazy() {
  Data d = data("DATA_SPRZ");
  return d.pusta() ? data("DATA") : d;
}

Data FunkcjeKsiegowe::dataObowiazkuPodatkowego() {
  Data d = data("DATA_DOST");
  if (!d.pusta()) return d;
  d = pierwszyDzienVat("ROK_VAT_D", "MIES_VAT_D");
  return d.pusta() ? dataSprzedazy() : d;
}

Data FunkcjeKsiegowe::dataOtrzymania() {
  Data d = data("DATA_OTRZ");
  return d.pusta() ? data("DATA") : d;
}

namespace {
// The fields an entry's VAT period is worked out from, by position: the VAT
// registers ask for it of every document twice (as a sale and as a purchase).
namespace okresVat {
enum Pole : size_t { MIES_VAT_D, MIES_VAT_O, MIES_VAT, ROK_VAT_D, ROK_VAT_O, ROK_VAT, DATA_DOST, DATA_OTRZ, DATA, MIES_KS };
PolaRekordu& pola() {
  static thread_local PolaRekordu p{"MIES_VAT_D", "MIES_VAT_O", "MIES_VAT", "ROK_VAT_D", "ROK_VAT_O",
                                    "ROK_VAT",    "DATA_DOST",  "DATA_OTRZ", "DATA",   "MIES_KS"};
  return p;
}
int calk(Pole k) { return pola().calk(k); }
Data data(Pole k) { return pola().data(k); }
bool sprzedaz(std::string_view s) { return s == "S" || s == "D"; }
bool zakup(std::string_view s) { return s == "Z" || s == "O"; }
// The first date that is not empty.
Data pierwsza(std::initializer_list<Data> d) {
  for (const Data& x : d)
    if (!x.pusta()) return x;
  return Data();
}
}  // namespace okresVat
}  // namespace

int FunkcjeKsiegowe::miesiacVAT(std::string_view s) {
  using namespace okresVat;
  if (sprzedaz(s) && calk(MIES_VAT_D) != 0) return calk(MIES_VAT_D);
  if (zakup(s) && calk(MIES_VAT_O) != 0) return calk(MIES_VAT_O);
  return calk(MIES_VAT);
}

int FunkcjeKsiegowe::rokVat(int rokKsiegowy, std::string_view s) {
  using namespace okresVat;
  int zapisany = sprzedaz(s) && calk(ROK_VAT_D) != 0 ? calk(ROK_VAT_D)
                 : zakup(s) && calk(ROK_VAT_O) != 0  ? calk(ROK_VAT_O)
                                                     : calk(ROK_VAT);
  if (zapisany != 0) return zapisany;
  const Data dataKs = data(DATA);
  const int rokDaty = dataKs.pusta() ? 0 : dataKs.rok();
  const int miesiacDaty = dataKs.pusta() ? 0 : dataKs.miesiac();
  // The year the VAT month belongs to starts from the side's own date; an
  // empty one falls back to the other date and then to the booking date,
  // so that a record without dates of receipt still gets a usable year.
  Data podstawa;
  int mv;
  if (sprzedaz(s) && calk(MIES_VAT_D) != 0) {
    podstawa = pierwsza({data(DATA_DOST), data(DATA_OTRZ), dataKs});
    mv = calk(MIES_VAT_D);
  } else if (zakup(s) && calk(MIES_VAT_O) != 0) {
    podstawa = pierwsza({data(DATA_OTRZ), data(DATA_DOST), dataKs});
    mv = calk(MIES_VAT_O);
  } else {
    podstawa = pierwsza({data(DATA_OTRZ), data(DATA_DOST), dataKs});
    mv = calk(MIES_VAT);
  }
  if (podstawa.pusta()) return 0;
  const int rok = podstawa.rok();
  const int rokK = rokKsiegowy > 0 ? rokKsiegowy : RokKsiegowy();
  const int miesKs = calk(MIES_KS);
  // A December document counted for VAT in January of the next year.
  if (mv <= miesiacDaty - 6 && rokDaty == rok && mv <= miesKs - 6 && rokK == rok) return rok + 1;
  // Received in one year, booked in the next with an earlier VAT month.
  if (mv <= miesiacDaty - 1 && (rokK > rok || rokDaty > rok)) return rok + 1;
  return rok;
}

Data FunkcjeKsiegowe::dataZaliczeniaDoVat(std::string_view s) {
  int m = miesiacVAT(s);
  int r = rokVat(0, s);
  if (m < 1 || m > 12 || r <= 0) return Data();
  return PIERWSZYDZIENMIESIACA(r, m);
}

Data FunkcjeKsiegowe::dataWplywuBezPodanej(const Data& dokument, const Data& ksiegowanie) {
  if (dokument.pusta() || ksiegowanie.pusta()) return dokument;
  const int m = dokument.rok() * 100 + dokument.miesiac(), k = ksiegowanie.rok() * 100 + ksiegowanie.miesiac();
  return k > m ? ksiegowanie : dokument;
}

Data FunkcjeKsiegowe::dataPowrotuNaPKPiR() {
  auto f = obiektHosta("oFirma");
  return f ? f->wyslij("dataPowrotuNaPKPiR").dataLub() : Data();
}

Data FunkcjeKsiegowe::dataUzyskaniaPrzychodu(int rok) { return dataUzyskaniaPrzychodu(rok, przychodZDatySprzedazy()); }

bool FunkcjeKsiegowe::przychodZDatySprzedazy() {
  auto f = obiektHosta("oFirma");
  return f && f->wyslij("dataUzyskaniaPrzychodu").calkowitaLub(0) != 0;
}

Data FunkcjeKsiegowe::dataPrzychodu(const Data& dokument, const Data& zdarzenie, const Data& sprzedaz, bool korekta) {
  if (korekta && !dokument.pusta()) return dokument;
  // A date the form fills in by default follows the document's, so the
  // earliest of those given is the delivery's, or the document's when it came first.
  Data d;
  for (const Data& x : {sprzedaz, zdarzenie, dokument})
    if (!x.pusta() && (d.pusta() || x < d)) d = x;
  return d;
}

bool FunkcjeKsiegowe::kosztPrzedMiesiacemDokumentu(const Data& dokument, const Data& ksiegowanie) {
  if (dokument.pusta() || ksiegowanie.pusta()) return false;
  return ksiegowanie.rok() * 100 + ksiegowanie.miesiac() < dokument.rok() * 100 + dokument.miesiac();
}

Data FunkcjeKsiegowe::obowiazekPodatkowyKorekty(const Data& wystawienie, const Data& sprzedaz, bool zmniejszenie) {
  if (zmniejszenie || sprzedaz.pusta()) return wystawienie;
  return sprzedaz;
}

// Booked by the booking date, the month is the one the entry is booked in
// and the day the revenue's when that lies in the month (the entry editor
// keeps a revenue entry in the month of its revenue): a booking day left at
// the month's end is no revenue date; an entry moved to another month keeps
// the day it was booked on.
Data FunkcjeKsiegowe::dataUzyskaniaPrzychodu(int rok, bool zDatySprzedazy) {
  Data z;
  if (!DomyslneZrodloPol()) {
    z = dataPrzychodu(data("DATA"), data("DATA_ZDAR"), data("DATA_SPRZ"), logiczna("KOREKTA"));
  } else {
    thread_local PolaRekordu pola{"DATA", "DATA_ZDAR", "DATA_SPRZ", "KOREKTA"};
    PolaRekordu& p = pola;
    const PolaRekordu::Razem razem(p);
    z = dataPrzychodu(p.data(0), p.data(1), p.data(2), p.logiczna(3));
  }
  if (zDatySprzedazy) return z;
  const Data ks = dataKsiegowania(rok);
  if (!ks.pusta() && !z.pusta() && z.rok() == ks.rok() && z.miesiac() == ks.miesiac()) return z;
  return ks;
}

bool FunkcjeKsiegowe::ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego() {
  auto f = obiektHosta("oFirma");
  return f && f->wyslij("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego").logicznaLub(false);
}

Data FunkcjeKsiegowe::DataSprzedazyDlaEwidencjiSprzedazyVAT(bool zawsze) {
  Data d = data("DATA_SPRZ");
  if (d.pusta()) d = data("DATA_DOST");
  // The register (and JPK_VAT's DataSprzedazy) names the sale date only when
  // it is not the date of issue.
  if (!zawsze && d == data("DATA")) return Data();
  return d;
}

Data FunkcjeKsiegowe::DataOtrzymaniaDlaEwidencjiSprzedazyVAT() { return data("DATA_OTRZ"); }

// ---- book columns

int FunkcjeKsiegowe::kolumnaKsiazki(int kod) { return kod; }

std::string FunkcjeKsiegowe::sprawdzKolumne(int kod, int rok) {
  if (kod == 0) return "";
  if (kodStawkiRyczaltu(kod)) {
    if (StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(kod, rok) > 0) return "";
    return "Stawki ryczałtu " + StrTran((Liczba(kod) / Liczba(10)).znormalizowana().tekst(), ".", ",") + "% nie ma w roku " +
           std::to_string(rok > 0 ? rok : RokKsiegowy()) + ". Stawki tego roku: " + stawkiRyczaltuRoku(rok) + ".";
  }
  if (KolumnaKsiazki::ksiegowana(kod, wzorKsiegi(rok))) return "";
  return "Takiej kolumny nie ma we wzorze księgi roku " + std::to_string(rok > 0 ? rok : RokKsiegowy()) +
         ". Kwoty księguje się w kolumnach " + numeryKolumnWzoru(rok) + ".";
}
int FunkcjeKsiegowe::kolumnaKsiazkiDoBd(int kolumna, int) { return kolumna; }

int FunkcjeKsiegowe::wzorKsiegi(int rok) {
  const int r = rok > 0 ? rok : RokKsiegowy();
  auto f = obiektHosta("oFirma");
  if (!f) return KolumnaKsiazki::wzorRoku(r);
  const Wartosc a[] = {Wartosc(), Wartosc(r)};
  const int w = static_cast<int>(f->wyslij("PobierzRodzajPKPiR", a).calkowitaLub(0));
  return w >= 1 && w <= 4 ? w : KolumnaKsiazki::wzorRoku(r);
}

int FunkcjeKsiegowe::numerKolumnyWzoru(int kod, int rok) { return KolumnaKsiazki::numerWzoru(kod, wzorKsiegi(rok)); }
int FunkcjeKsiegowe::kolumnaZNumeruWzoru(int numer, int rok) { return KolumnaKsiazki::zNumeruWzoru(numer, wzorKsiegi(rok)); }

namespace {
std::string wyliczenie(const std::vector<std::string>& v) {
  std::string t;
  for (size_t i = 0; i < v.size(); ++i) t += (i == 0 ? "" : i + 1 == v.size() ? " i " : ", ") + v[i];
  return t;
}
}  // namespace

std::string FunkcjeKsiegowe::numeryKolumnWzoru(int rok) {
  const int w = wzorKsiegi(rok);
  std::vector<std::string> n;
  for (int k = KolumnaKsiazki::Sprzedaz; k <= KolumnaKsiazki::BadawczoRozwojowe; ++k)
    if (KolumnaKsiazki::ksiegowana(k, w)) n.push_back(std::to_string(KolumnaKsiazki::numerWzoru(k, w)));
  return wyliczenie(n);
}

std::string FunkcjeKsiegowe::stawkiRyczaltuRoku(int rok) {
  std::vector<std::string> n;
  for (const auto& s : StawkiRyczaltu::PobierzStawki(rok)) n.push_back(StrTran(s.znormalizowana().tekst(), ".", ",") + "%");
  return wyliczenie(n);
}

int FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd(int indeks) {
  // The running index grows before each numbered definition row is looked
  // at, so the first numbered row (sales, column 7) has index 2.
  static const int kolumny[] = {7, 8, 10, 11, 13, 14, 16};
  if (indeks < 2 || indeks > static_cast<int>(std::size(kolumny)) + 1) return 0;
  return kolumny[indeks - 2];
}

bool FunkcjeKsiegowe::dokumentSprzedazowy() {
  int r = calk("REJESTR"), k = calk("KSIEGA");
  return r == 1 || (r == 0 && (k == 7 || k == 8 || kodStawkiRyczaltu(k)));
}

bool FunkcjeKsiegowe::dokumentZakupowy() { return dokumentZakupowy(calk("REJESTR"), calk("KSIEGA")); }
bool FunkcjeKsiegowe::dokumentZakupowy(int r, int k) { return (r >= 2 && r <= 7) || (r == 0 && k >= 10 && k <= 17); }

// Bad-debt relief of income tax: ustawa o PIT, art. 26i (revenue side) and
// ustawa o zryczałtowanym podatku dochodowym, art. 11 ust. 1a.
// A bad-debt correction of VAT alone, outside the book's columns, is no relief of income tax.
bool FunkcjeKsiegowe::ulgaNaZleDlugi() { return ulgaNaZleDlugi(logiczna("ZLY_DLUG"), calk("KSIEGA")); }
bool FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie() { return ulgaNaZleDlugiWRyczalcie(logiczna("ZLY_DLUG"), calk("KSIEGA")); }
bool FunkcjeKsiegowe::ulgaNaZleDlugi(bool zlyDlug, int k) { return zlyDlug && k != 0 && !kodStawkiRyczaltu(k); }
bool FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie(bool zlyDlug, int k) { return zlyDlug && kodStawkiRyczaltu(k); }

// The cash method of income tax applies from 2025 (ustawa o PIT, art. 14aa).
bool FunkcjeKsiegowe::moznaZastosowacKasowyPIT() { return logiczna("KAS_PIT") && RokKsiegowania() >= 2025; }

namespace {
// The VAT period of the sales side, else the document's date.
Data okresVatSprzedazy() {
  Data d = FunkcjeKsiegowe::dataZaliczeniaDoVat("D");
  return d.pusta() ? data("DATA") : d;
}
int kwartal(const Data& d) { return (d.miesiac() + 2) / 3; }

// A correction of a distance sale of that kind with its sale date before
// its VAT period (compared as year*4+quarter or year*12+month).
bool korektaOkresu(bool oss, bool kwartalnie) {
  if (!logiczna("KOREKTA")) return false;
  int typ = calk("TYP_FAKT");
  if (oss ? !TypyTransakcji::OSS(typ) : typ != TTIoss) return false;
  Data s = data("DATA_SPRZ"), v = okresVatSprzedazy();
  if (s.pusta() || v.pusta()) return false;
  if (kwartalnie) return s.rok() * 4 + kwartal(s) < v.rok() * 4 + kwartal(v);
  return s.rok() * 12 + s.miesiac() < v.rok() * 12 + v.miesiac();
}
}  // namespace

bool FunkcjeKsiegowe::korektaVIUDO() { return korektaOkresu(true, true); }
int FunkcjeKsiegowe::korektaVIUDOrok() { return korektaVIUDO() ? data("DATA_SPRZ").rok() : 0; }
int FunkcjeKsiegowe::korektaVIUDOkwartal() { return korektaVIUDO() ? kwartal(data("DATA_SPRZ")) : 0; }
bool FunkcjeKsiegowe::korektaVIIDO() { return korektaOkresu(false, false); }
int FunkcjeKsiegowe::korektaVIIDOrok() { return korektaVIIDO() ? data("DATA_SPRZ").rok() : 0; }
int FunkcjeKsiegowe::korektaVIIDOmiesiac() { return korektaVIIDO() ? data("DATA_SPRZ").miesiac() : 0; }

std::string FunkcjeKsiegowe::ov() {
  std::string w = tekst("OZN_VAT");
  for (const auto& o : OznaczeniaSpecjalneVAT())
    if (logiczna(o.kod)) w += (w.empty() ? "" : ", ") + o.kod;
  return w;
}

int FunkcjeKsiegowe::ikona() { return logiczna("ZALACZNIK") ? 2 : 1; }

std::string FunkcjeKsiegowe::pelenNumerDowoduWewnetrznego(int rok, int miesiac, int numer, bool doNumeruDokumentu) {
  char n[16];
  snprintf(n, sizeof n, doNumeruDokumentu ? "%05d" : "%d", numer);
  std::string w = doNumeruDokumentu ? std::string("DW ") + n : std::string(n);
  if (miesiac > 0) {
    char m[16];
    snprintf(m, sizeof m, "%02d", miesiac);
    w += std::string("/") + m;
  }
  return w + "/" + std::to_string(rok);
}

std::string FunkcjeKsiegowe::pelenNumerNotyKsiegowej(int rok, int miesiac, int numer) {
  return pelenNumerDowoduWewnetrznego(rok, miesiac, numer, false);
}

std::string FunkcjeKsiegowe::kluczNotyKsiegowej(int miesiac, int numer) {
  char k[16];
  snprintf(k, sizeof k, "%02d%05d", miesiac, numer);
  return k;
}

// ---- periods

Data FunkcjeKsiegowe::dataZamkniecia() {
  auto u = obiektHosta("oUstawieniaFirmy");
  return u ? u->wyslij("ZAMK_DATA").dataLub() : Data();
}

bool FunkcjeKsiegowe::okresZamkniety(const Data& d) {
  Data z = dataZamkniecia();
  return !z.pusta() && !d.pusta() && d <= z;
}

bool FunkcjeKsiegowe::okresZawieszony(const Data& d) {
  auto f = obiektHosta("oFirma");
  if (!f || d.pusta() || d.rok() != RokKsiegowy()) return false;
  if (f->wyslij("ZAWIESZONA").pusta()) return false;
  const Wartosc m[] = {Wartosc(d.miesiac())};
  return f->wyslij("zawieszona", m).logicznaLub(false);
}

bool FunkcjeKsiegowe::dotyczyOkresuZamknietego() {
  if (dataZamkniecia().pusta()) return false;
  Data k = dataKsiegowania();
  if (okresZamkniety(k)) {
    slad("Data księgowania " + k.dtoc());
    return true;
  }
  // Only the VAT months of the sides the register settles.
  const int r = calk("REJESTR"), t = calk("TYP_FAKT");
  if (TypyTransakcji::dotyczyPodatkuNaliczonego(r)) {
    Data o = dataZaliczeniaDoVat("O");
    if (okresZamkniety(o)) {
      slad("Data VAT naliczony " + o.dtoc());
      return true;
    }
  }
  if (TypyTransakcji::dotyczyPodatkuNaleznego(t, r)) {
    Data d = dataZaliczeniaDoVat("D");
    if (okresZamkniety(d)) {
      slad("Data VAT należny " + d.dtoc());
      return true;
    }
  }
  return false;
}

bool FunkcjeKsiegowe::dotyczyOkresuZawieszonego() {
  if (okresZawieszony(dataKsiegowania())) return true;
  const int r = calk("REJESTR"), t = calk("TYP_FAKT");
  return (TypyTransakcji::dotyczyPodatkuNaliczonego(r) && okresZawieszony(dataZaliczeniaDoVat("O"))) ||
         (TypyTransakcji::dotyczyPodatkuNaleznego(t, r) && okresZawieszony(dataZaliczeniaDoVat("D")));
}

// ---- deleting

bool FunkcjeKsiegowe::usunDokumentKsiegowy(std::string_view tabela) {
  nazwaTabeli(tabela);
  if (WybranyObszar() == 0 || Eof()) return false;
  std::string numer = tekst("NUMER_DOK");
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć dokumentu " + numer + " – rekord jest używany na innym stanowisku.");
    return false;
  }
  int rok = RokKsiegowania();
  if (calk("ROK") > 0) rok = calk("ROK");
  DokumentRozliczenia d = FunkcjeRozliczenia::biezacy();
  {
    TransakcjaDanych t;
    USUNREKORD();
    DbCommit();
    FunkcjeRozliczenia::usunZaplaty(d, rok);
    t.zatwierdz();
  }
  ZmianaWDokumentachKsiegowych();
  return true;
}

bool FunkcjeKsiegowe::usunDokumentKsiegowyWgUID(std::string_view tabela, int rok, std::string_view uid) {
  const std::string& t = nazwaTabeli(tabela);
  KontekstZbioru k;
  OTWORZZBIOR(t);
  UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok > 0 ? rok : RokKsiegowy()), Wartosc(AllTrim(uid))});
  DbGoTop();
  bool ok = false;
  if (!Eof() && Pytanie("Czy na pewno chcesz usunąć dokument " + tekst("NUMER_DOK") + "?")) ok = usunDokumentKsiegowy(t);
  ZamknijZbior();
  return ok;
}

// ---- the change stamp

void FunkcjeKsiegowe::zmianaWDokumentachKsiegowych(std::string_view) { ZmianaWDokumentachKsiegowych(); }

std::string FunkcjeKsiegowe::dataOstatniejModyfikacji() {
  return DataOstatniejModyfikacji() + " #" + std::to_string(LicznikZmian());
}

// ---- the book's column numbers in stored data

namespace {
// Books kept before the logical numbering stored wages as 12 and other
// expenses as 13 (the printed columns of the 2020 layout); the logical
// numbers are 13 and 14. Every stored KSIEGA moves once, in the entries,
// the staged import rows and the chart of accounts alike.
void kolumnyKsiazkiWgNumeracjiLogicznej(Magazyn& m) {
  for (const DefinicjaTabeli* d : KatalogTabel::instancja().tabele()) {
    const int pole = d->indeksPola("KSIEGA");
    if (d->zakres == ZakresTabeli::Robocza || pole < 0) continue;
    std::vector<int> lata{0};
    if (!m.sql() && d->zakres == ZakresTabeli::Rok) lata = m.lata();
    for (int rok : lata) {
      if (!m.maTabele(*d, rok)) continue;
      auto t = m.tabela(*d, rok);
      for (int64_t nr : t->rekordy()) {
        const int k = t->czytajPole(nr, pole).calkowitaLub(0);
        if (k != 12 && k != 13) continue;
        auto w = t->czytaj(nr);
        w[static_cast<size_t>(pole)] = Wartosc(k == 12 ? KolumnaKsiazki::Wynagrodzenia : KolumnaKsiazki::PozostaleWydatki);
        t->zapisz(nr, w, {pole});
      }
    }
  }
}
RejestracjaAktualizacji gKolumnyKsiazki("kolumny-ksiazki-logiczne", kolumnyKsiazkiWgNumeracjiLogicznej);
}  // namespace

bool FunkcjeKsiegowe::metodaKasowa() {
  auto f = Host().obiekt("oFirma");
  return f && f->wyslij("KAS_VAT").logicznaLub(false);
}
