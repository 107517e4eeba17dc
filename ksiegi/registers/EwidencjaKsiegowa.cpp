#include "EwidencjaKsiegowa.h"

#include <algorithm>
#include <cctype>

#include "EwidencjaVat.h"
#include "OdliczenieVat.h"
#include "PolaWpisuKsiegowego.h"
#include "platform/Host.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/Kartoteki.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/runtime/Adaptery.h"
#include "ksiegi/Skroty.h"

namespace {

using PoleBiezacegoRekordu::kwota;
const Liczba kSto(100);

// The data folder of another company stands in for KatalogKorzenia while
// FIRMA is read, and the former folders come back on every path.
class InnyKatalog {
 public:
  explicit InnyKatalog(const std::string& katalog)
      : korzen_(Host().zmienna("KatalogKorzenia")), dane_(Host().zmienna("KatalogDanych")) {
    if (katalog.empty()) return;
    std::filesystem::path p(katalog);
    if (p.filename().empty()) p = p.parent_path();
    // A year folder of a DBF company: its FIRMA lies in the company folder above.
    std::string ost = p.filename().string();
    if (ost.size() == 4 && std::all_of(ost.begin(), ost.end(), ::isdigit) && !SaDaneFirmy(p)) p = p.parent_path();
    Host().ustawKatalogKorzenia(p);
    zmieniony_ = true;
  }
  ~InnyKatalog() {
    if (!zmieniony_) return;
    Host().ustawZmienna("KatalogKorzenia", korzen_);
    Host().ustawZmienna("KatalogDanych", dane_);
  }
  InnyKatalog(const InnyKatalog&) = delete;
  InnyKatalog& operator=(const InnyKatalog&) = delete;

 private:
  Wartosc korzen_, dane_;
  bool zmieniony_ = false;
};

// The row of the year, else of the nearest year within ten, the earlier first.
std::optional<UdzialyRokuVat> udzialyNajblizszegoRoku(int rok) {
  if (auto w = UstawieniaFirmyRoku::udzialyVatRoku(rok)) return w;
  for (int d = 1; d <= 10; ++d) {
    if (auto w = UstawieniaFirmyRoku::udzialyVatRoku(rok - d)) return w;
    if (auto w = UstawieniaFirmyRoku::udzialyVatRoku(rok + d)) return w;
  }
  return std::nullopt;
}

// Read in that company folder (empty: the current one).
template <class F>
auto wKatalogu(const std::string& katalog, F czytaj) {
  InnyKatalog k(katalog);
  return czytaj();
}

int rodzajRejestru() {
  Wartosc t;
  return PoleLubNil("REJESTR", t).calkowitaLub(0);
}

// The fields of a row the VAT not deducted is worked on, the only place
// they are named: the rate slots' net and VAT, then the rest in this order.
const char* const kPolaOdliczenia[] = {
    "NETTO22", "NETTO12", "NETTO07", "NETTO03", "NETTO81", "NETTO82", "NETTO83", "NETTO84", "VAT22", "VAT12", "VAT07", "VAT03",
    "VAT81",   "VAT82",   "VAT83",   "VAT84",   "BEZODL_P", "MAXODL", "BEZODL", "VAT_BEZODL", "VAT_NIEODL", "K_7", "K_8", "K_9",
    "K_10",    "K_11",    "K_12",    "K_13",    "K_14",    "K_15",    "K_16",  "K_17",  "KSIEGA", "MIES_VAT"};
constexpr size_t kNetto = 0, kVat = kStawkiOdliczenia, kBezodlP = 2 * kStawkiOdliczenia, kMaxodl = kBezodlP + 1, kBezodl = kBezodlP + 2,
                 kVatBezodl = kBezodlP + 3, kVatNieodl = kBezodlP + 4, kK7 = kBezodlP + 5, kKsiega = kK7 + kKolumnyOdliczenia,
                 kMiesVat = kKsiega + 1;
static_assert(std::size(kPolaOdliczenia) == kMiesVat + 1);

PolaRekordu& polaOdliczenia() {
  // Found once per table: a builder asks them of every row it computes.
  static thread_local PolaRekordu p{std::vector<std::string>(std::begin(kPolaOdliczenia), std::end(kPolaOdliczenia))};
  return p;
}

std::optional<Liczba> jesliJest(PolaRekordu& p, size_t k) { return p.jest(k) ? std::optional<Liczba>(p.liczba(k)) : std::nullopt; }

// The current record as the rule takes it (the coefficients and the VAT year are the caller's).
WierszOdliczeniaVat wierszOdliczenia() {
  PolaRekordu& p = polaOdliczenia();
  PolaRekordu::Razem razem(p);
  WierszOdliczeniaVat w;
  for (size_t i = 0; i < kStawkiOdliczenia; ++i) w.stawki[i] = {p.liczba(kNetto + i), p.liczba(kVat + i)};
  w.procentBezOdliczenia = p.liczba(kBezodlP);
  w.limitOdliczenia = p.liczba(kMaxodl);
  w.bezOdliczenia = jesliJest(p, kBezodl);
  w.vatBezOdliczenia = jesliJest(p, kVatBezodl);
  w.vatNieodliczony = jesliJest(p, kVatNieodl);
  for (size_t i = 0; i < kKolumnyOdliczenia; ++i) w.kolumny[i] = jesliJest(p, kK7 + i);
  w.kolumnaWlasna = p.calk(kKsiega);
  w.miesiacVat = p.calk(kMiesVat);
  return w;
}

// Writes back what the rule changed.
void zapiszOdliczenie(const WierszOdliczeniaVat& przed, const WynikOdliczeniaVat& po) {
  const auto zapisz = [](size_t k, const Liczba& bylo, const Liczba& jest) {
    if (jest != bylo) FieldPut(kPolaOdliczenia[k], jest);
  };
  const auto zapiszJesli = [&](size_t k, const std::optional<Liczba>& bylo, const std::optional<Liczba>& jest) {
    if (bylo && jest) zapisz(k, *bylo, *jest);
  };
  for (size_t i = 0; i < kStawkiOdliczenia; ++i) {
    zapisz(kNetto + i, przed.stawki[i].netto, po.stawki[i].netto);
    zapisz(kVat + i, przed.stawki[i].vat, po.stawki[i].vat);
  }
  zapiszJesli(kBezodl, przed.bezOdliczenia, po.bezOdliczenia);
  zapiszJesli(kVatBezodl, przed.vatBezOdliczenia, po.vatBezOdliczenia);
  zapiszJesli(kVatNieodl, przed.vatNieodliczony, po.vatNieodliczony);
  for (size_t i = 0; i < kKolumnyOdliczenia; ++i) zapiszJesli(kK7 + i, przed.kolumny[i], po.kolumny[i]);
}

}  // namespace

EwidencjaKsiegowa::EwidencjaKsiegowa(int obszar) {
  nWorkSpace = obszar > 0 ? obszar : WybranyObszar();
  WybierzObszar(nWorkSpace);
  aStruct = PolaObszaru();
  for (const char* n : {"NR", "ROK_KS"}) {
    auto it = std::find(aStruct.begin(), aStruct.end(), n);
    if (it != aStruct.end()) aStruct.erase(it);
  }
  // Only the option here: the rest of the settings are read when a build first
  // needs them, or handed in by the caller that read them already.
  uwzgledniajNiezaksiegowaneDokumenty = UstawieniaFirmyRoku::niezaksiegowaneWZestawieniach();
}

const UstawieniaFirmyRoku& EwidencjaKsiegowa::ustawienia() {
  if (!ustawieniaRoku_) ustawieniaRoku_ = UstawieniaFirmyRoku::wczytaj();
  return *ustawieniaRoku_;
}

const std::vector<std::string>& EwidencjaKsiegowa::polaDokumentu() {
  static const std::vector<std::string> p = PolaWpisuKsiegowego(PoleWpisuKsiegowego::Kopiowane);
  return p;
}

void EwidencjaKsiegowa::kopiujPola(const std::vector<std::string>& pola) {
  std::vector<std::string> w;
  for (const auto& n : aStruct)
    if (std::any_of(pola.begin(), pola.end(), [&](const std::string& x) { return RownyBezWielkosci(x, n); })) w.push_back(n);
  aStruct = std::move(w);
}

void EwidencjaKsiegowa::przygotuj() {
  przegladajDokumenty("DZIENNIK");
  if (uwzgledniajNiezaksiegowaneDokumenty) przegladajDokumenty("WPISY");
}

void EwidencjaKsiegowa::kopiuj(const Wartosc& numer, bool oblicz, const std::function<void()>& po, int rokKsiegowy, const Wartosci& ustaw) {
  if (!polaNumeru_) polaNumeru_ = naWierszuRoboczym([] { return std::make_pair(PoleIstnieje("NR"), PoleIstnieje("ROK_KS")); });
  // The year goes in with the copy: set on the new row afterwards, it would write the row a second time.
  ustawiane_.clear();
  if (polaNumeru_->first) ustawiane_.emplace_back("NR", numer);
  if (polaNumeru_->second && rokKsiegowy != 0) ustawiane_.emplace_back("ROK_KS", Wartosc(rokKsiegowy));
  ustawiane_.insert(ustawiane_.end(), ustaw.begin(), ustaw.end());
  COPYRECORDFAST(nWorkSpace, aStruct, ustawiane_);
  if (oblicz) naWierszuRoboczym([this] { obliczBezOdliczen(); });
  if (po) naWierszuRoboczym(po);
}

void EwidencjaKsiegowa::uzupelnijRokKsiegowy(const Wartosc& w) {
  if (!PoleIstnieje("ROK_KS")) return;
  if (w.jestObiekt()) {
    if (auto* e = dynamic_cast<EnumeratorRekordow*>(w.obiekt().get())) FieldPut("ROK_KS", e->Rok);
    else FieldPut("ROK_KS", w.obiekt()->wyslij("Rok"));
  } else if (w.jestLiczba()) {
    FieldPut("ROK_KS", w);
  }
}

void EwidencjaKsiegowa::zapiszNumerWDzienniku(int rok, const std::string& uid, long numer) {
  KontekstZbioru k;
  OTWORZZBIOR((Host().katalogRoku(rok) / "DZIENNIK").string());
  UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok), Wartosc(uid)});
  DbGoTop();
  if (!Eof() && RECLOCK()) {
    FieldPut("PKPIR", Wartosc(static_cast<long long>(numer)));
    RECUNLOCK();
    DbCommit();
  }
  ZamknijZbior();
}

void EwidencjaKsiegowa::przenumeruj(int porzadek, long pierwszy) {
  const bool doWpisow = UstawieniaFirmyRoku::wczytaj().numerWpisuJakWKsiedze;
  // The order is taken once, before any number changes: NR is part of the
  // order's key, and writing it row by row under that order would sort the
  // table again at every row.
  OrdSetFocus(porzadek);
  std::vector<long> kolejnosc;
  bool kolejne = true;
  {
    PolaRekordu nr{"NR"};
    long numer = pierwszy;
    for (DbGoTop(); !Eof(); DbSkip(), ++numer) {
      kolejnosc.push_back(RecNo());
      kolejne = kolejne && nr.calk(0) == numer;
    }
  }
  // Rows the walk already numbered in this order (most often it is the
  // walk's own) keep their numbers, and the table is not sorted again.
  if (kolejne && !doWpisow && !kolejnosc.empty()) {
    DbGoto(kolejnosc.front());
    return;
  }
  OrdSetFocus(0);
  long numer = pierwszy;
  for (long r : kolejnosc) {
    DbGoto(r);
    if (doWpisow && PoleIstnieje("PKPIR") && FieldGet("PKPIR").calkowitaLub(0) != numer) {
      // The row's own source by its year and identifier: an old number alone
      // may name another entry, and a row of an entered document has none.
      const int rok = PoleIstnieje("ROK") ? FieldGet("ROK").calkowitaLub(0) : 0;
      const std::string uid = PoleIstnieje("UID") ? AllTrim(FieldGet("UID").tekstLub("")) : "";
      if (rok > 0 && !uid.empty()) zapiszNumerWDzienniku(rok, uid, numer);
    }
    FieldPut("NR", Wartosc(static_cast<long long>(numer)));
    ++numer;
  }
  OrdSetFocus(porzadek);
  DbGoTop();
}

// The company's row is read only where the choice depends on it.
Liczba EwidencjaKsiegowa::okreslWspSpVAT(int rokVat) {
  const NabycieVat n = nabycieWedlugRejestru(rodzajRejestru());
  std::optional<UdzialyRokuVat> rok;
  if (n == NabycieVat::Mieszane && !wspSpVAT) rok = wKatalogu(katalogDanych, [&] { return UstawieniaFirmyRoku::udzialyVatRoku(rokVat); });
  return wspolczynnikOdliczenia(n, wspSpVAT, rok);
}

Liczba EwidencjaKsiegowa::wspolczynnikFirmy(int rok, const std::string& katalog) {
  return udzialFirmyWRoku(wKatalogu(katalog, [&] { return UstawieniaFirmyRoku::udzialyVatRoku(rok); }));
}

Liczba EwidencjaKsiegowa::okreslWspSpVATA(int rokVat) {
  const NabycieVat n = nabycieWedlugRejestru(rodzajRejestru());
  std::optional<UdzialyRokuVat> rok;
  if ((n == NabycieVat::Mieszane || n == NabycieVat::Zwolnione) && !wspSpVAT)
    rok = wKatalogu(katalogDanych, [&] { return udzialyNajblizszegoRoku(rokVat); });
  return drugiWspolczynnikOdliczenia(n, wspSpVAT, rok);
}

void EwidencjaKsiegowa::uzupelnijNieodliczonyVatRecznie() {
  if (kwota("VAT_NIEODL").zero()) return;
  const int rok = EwidencjaVat::rokVat();
  if (nieodliczonyKsiegowanyRecznie(okreslWspSpVAT(rok), okreslWspSpVATA(rok)) && PoleIstnieje("VAT_NIEODA")) FieldPut("VAT_NIEODA", FieldGet("VAT_NIEODL"));
}

bool EwidencjaKsiegowa::odliczanyWCalosci() {
  // Asked of every entry a builder walks: the fields are found once per table.
  static thread_local PolaRekordu p{"REJESTR", "BEZODL_P"};
  const int r = p.calk(0);
  return odliczanyWCalosci(r, p.liczba(1));
}

bool EwidencjaKsiegowa::odliczanyWCalosci(int r, const Liczba& bezOdliczeniaProcent) const {
  return bezOdliczeniaProcent.zero() && (PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymi(r) ||
                                         (!wspSpVAT && !PoleRejestru::nabycieZwiazaneZCzynnosciamiZwolnionymi(r) &&
                                          !PoleRejestru::nabycieZwiazaneZCzynnosciamiOpodatkowanymiIZwolnionymi(r)));
}

void EwidencjaKsiegowa::obliczBezOdliczen() {
  // Deducted in full with no coefficient to look up (most rows): the VAT
  // year is not worked out.
  if (odliczanyWCalosci()) return;
  WierszOdliczeniaVat w = wierszOdliczenia();
  w.rokVat = EwidencjaVat::rokVat();
  w.wsp = okreslWspSpVAT(w.rokVat);
  w.wspA = okreslWspSpVATA(w.rokVat);
  const UstawieniaFirmyRoku& u = ustawienia();
  const UstawieniaOdliczeniaVat uo{.najpierwOdliczony = u.bezOdliczenNajpierwVat,
                                   .najpierwOdMiesiaca = u.bezOdliczenNajpierwVatOdMiesiaca,
                                   .nettoTez = u.nettoProcentOdliczeniaVat};
  zapiszOdliczenie(w, obliczOdliczenieVat(w, uo));
}

// ---- by name

namespace {
using EK = EwidencjaKsiegowa;

void definiujBaze(Definicja<EK>& d) {
  d.pole("aStruct",
         [](EK& e) {
           Tablica t;
           for (const auto& n : e.aStruct) t.emplace_back(Wartosc::tablica({Wartosc(n)}));
           return Wartosc(std::move(t));
         })
      .odczyt("nWorkSpace", &EK::nWorkSpace)
      .pole("nNumerPoczatkowy", &EK::nNumerPoczatkowy)
      .pole("katalogDanych", &EK::katalogDanych)
      .pole("uwzgledniajNiezaksiegowaneDokumenty", &EK::uwzgledniajNiezaksiegowaneDokumenty)
      .pole("dataOd", &EK::dataOd)
      .pole("dataDo", &EK::dataDo)
      .pole("numerEwidencji", &EK::numerEwidencji, domyslnie(Ewidencje::Wszystkie))
      .pole("wspSpVAT", &EK::wspSpVAT)
      .metoda("obliczBezOdliczen", &EK::obliczBezOdliczen)
      .metoda("okreslWspSpVAT", &EK::okreslWspSpVAT)
      .metoda("okreslWspSpVATA", &EK::okreslWspSpVATA)
      .metoda("przygotuj", &EK::przygotuj)
      .metoda("przegladajDokumenty", &EK::przegladajDokumenty, odpowiadaSoba)
      // kopiuj(number, compute (.T.), block run after the copy)
      .metoda("kopiuj",
              [](EK& e, Argumenty a) {
                BlokPtr b = arg(a, 2).jestBlok() ? arg(a, 2).blok() : nullptr;
                e.kopiuj(arg(a, 0), arg(a, 1).logicznaLub(true), b ? std::function<void()>([b] { Eval(b); }) : std::function<void()>());
                return Wartosc();
              })
      .metoda("uzupelnijRokKsiegowy", &EK::uzupelnijRokKsiegowy)
      .metodaKlasy("przenumeruj", &EK::przenumeruj, domyslnie(1, 1))
      .metodaKlasy("INITCLASS", odpowiadaSoba);
}

Rejestracja<EK> gBaza("EwidencjaKsiegowa", "", "Ksiegi", definiujBaze);

Rejestracja<WirtualnyDokument> gWirtualny("WirtualnyDokument", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<WirtualnyDokument>& d) {
  d.konstruktor<int>().metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace

std::shared_ptr<EnumeratorRekordow> EwidencjaKsiegowa::otworzWpisyKsiegi(std::string_view tabela, bool wgDaty, int pierwszy, int ostatni,
                                                                         std::optional<std::pair<int, int>> miesiace) {
  const std::string kolejnosc = wgDaty ? "[DATA], [ID]" : "[ROK], [MIES_KS], [DZIEN], [ID]";
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), wgDaty ? 4 : 10, katalogDanych);
  const std::string wMiesiacach = miesiace ? " AND (MIES_KS>={3} AND MIES_KS<={4} OR MIES_KS<1 OR MIES_KS>12)" : "";
  e->sql = XQLPARSE("SELECT * FROM [" + std::string(tabela) + "] WHERE ROK>={1} AND ROK<={2}" + wMiesiacach + " ORDER BY " + kolejnosc,
                    {Wartosc(pierwszy), Wartosc(ostatni), Wartosc(miesiace ? miesiace->first : 0), Wartosc(miesiace ? miesiace->second : 0)});
  e->OdRoku = pierwszy;
  e->DoRoku = ostatni;
  e->Otworz();
  return e;
}

std::shared_ptr<OknoPostepu> EwidencjaKsiegowa::oknoBudowy(const std::string& tekst, bool bezOkna, bool przerywalne) {
  if (bezOkna) return nullptr;
  auto o = std::make_shared<OknoPostepu>(nullptr, 0, "", przerywalne);
  o->ustawOpis(tekst);
  o->show();
  return o;
}

void EwidencjaKsiegowa::krok() {
  if (oPostep && oPostep->przerwane())
    throw BladUzytkownika("Przygotowywanie zestawienia przerwano po przejrzeniu " + std::to_string(nPrzejrzane) +
                          (nPrzejrzane == 1 ? " dokumentu" : " dokumentów") + ". Zestawienie nie zostało utworzone.");
  ++nPrzejrzane;
  if (oPostep) oPostep->zrob();
}

void EwidencjaKsiegowa::przygotujWOknie(const char* tekst, const Data& od, const Data& doDnia, std::optional<int> numer,
                                        std::optional<bool> zWpisami, const std::string& katalog, bool bezOkna) {
  const int rok = RokKsiegowy();
  try {
    oPostep = oknoBudowy(tekst, bezOkna);
    struct Zamknij {
      std::shared_ptr<OknoPostepu>& o;
      ~Zamknij() {
        if (o) o->destroy();
        o.reset();
      }
    } zamknij{oPostep};
    if (zWpisami) uwzgledniajNiezaksiegowaneDokumenty = *zWpisami;
    dataOd = od.pusta() ? Data(rok, 1, 1) : od;
    dataDo = doDnia.pusta() ? Data(rok, 12, 31) : doDnia;
    numerEwidencji = numer.value_or(Ewidencje::Wszystkie);
    katalogDanych = katalog;
    przygotuj();
  } catch (...) {
    ZamknijZbior(nWorkSpace);
    throw;
  }
  WybierzObszar(nWorkSpace);
  DbGoTop();
}
