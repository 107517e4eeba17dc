#include "EwidencjaPrzychodow.h"
#include "PolaWpisuKsiegowego.h"

#include <algorithm>

#include "RegulyEwidencjiPrzychodow.h"
#include "WartoscKsiegowa.h"

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Oczekiwanie.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Bledy.h"
#include "platform/runtime/Odczyty.h"
#include "ksiegi/Skroty.h"

namespace {

using PoleBiezacegoRekordu::pole;
using PoleBiezacegoRekordu::calk;
using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;
void wpisz(std::string_view n, const Wartosc& w) {
  if (PoleIstnieje(n)) FieldPut(n, w);
}
using skroty::Z;
const Liczba kSto(100);
const Liczba kNajem = Liczba::z("8.5");       // the rate of rental revenue within the limit
const Liczba kPonadLimit = Liczba::z("12.5");  // and above it
const Liczba kLimit = Liczba::z("100000.00");


// A rate with no column of its own would be lost or counted as another's.
[[noreturn]] void odmowaStawek(size_t ile) {
  throw BladUzytkownika("Lista stawek ryczałtu ma " + std::to_string(ile) + " pozycji, a ewidencja przychodów ma kolumny tylko dla " +
                        std::to_string(EwidencjaPrzychodow::kKolumnyStawek) +
                        " stawek.");
}

// The values of a partner's share that its row takes, appended to `w` with
// their names: BRUTTO, ZDROW_WSP, then each rate column and its twin.
// `bezZer`: without the rate columns and twins that are zero, for a row
// whose copy leaves them empty (they are not among polaEwidencji), so that
// a row names only the rates it has. A zero is the field's empty value
// whatever its places: it is not rounded.
void wartosciUdzialu(const Przydzial& a, const Liczba& przydzielona, EwidencjaKsiegowa::Wartosci& w, bool bezZer = false) {
  w.emplace_back("BRUTTO", Wartosc(Z(przydzielona, 2)));
  w.emplace_back("ZDROW_WSP", Wartosc(Z(a.zdrowotna, 10)));
  for (size_t p = 1; p <= EwidencjaPrzychodow::kKolumnyStawek; ++p) {
    const bool zero = p > a.stawki.size() || a.stawki[p - 1].zero();
    if (zero && bezZer) continue;
    const Wartosc x(zero ? Liczba(0) : Z(a.stawki[p - 1], 10));
    w.emplace_back(EwidencjaPrzychodow::kolumnaStawki(p), x);
    w.emplace_back(EwidencjaPrzychodow::blizniakStawki(p), x);
  }
}

// `procent` % of `x` at ten places; the whole of it, as most rows take,
// without the division.
Liczba udzialW(const Liczba& x, const Liczba& procent) { return procent == kSto ? Z(x, 10) : Z(procent * x / kSto, 10); }

// The document's own amounts, cleared on a row that holds only a part of it.
const char* const kKwotyDokumentu[] = {"NETTO22", "VAT22", "NETTO12", "VAT12", "NETTO07", "VAT07", "NETTO03", "VAT03",
                                       "NETTO81", "VAT81", "NETTO82", "VAT82", "NETTO83", "VAT83", "NETTO84", "VAT84",
                                       "NETTO0",  "NETTOZWOL", "BEZODL", "VAT_BEZODL", "NETTO_NP"};

// The entry's fields a row takes only where a step reads them, not with
// every copy: the rate columns, which a payment's row keeps where its
// payments split nothing (a document's row takes its share's), and what the
// VAT deduction reads on the few rows whose deduction is computed.
const char* const kPolaNaZadanie[] = {"K_7",       "K_8",       "K_9",      "K_10",      "K_11",    "K_12",     "K_13",
                                      "K_14",      "K_15",      "K_16",     "MIES_VAT",  "ROK_VAT", "MIES_VAT_D", "ROK_VAT_D",
                                      "MIES_VAT_O", "ROK_VAT_O", "DATA_DOST", "DATA_OTRZ", "MAXODL",  "VAT_NIEODL"};

// The partner entry used when the business has no partner on file.
WspolnikEwidencji domyslnyWspolnik() {
  WspolnikEwidencji w;
  w.udzialy.fill(kSto);
  w.limity = {kLimit, kLimit};
  return w;
}

}  // namespace

// ---------------------------------------------------------------- the rules

namespace RegulyEwidencjiPrzychodow {

bool przychodEwidencji(int kod, bool ryczalt, bool najemPrywatny) { return ryczalt ? kod > 0 && kod != kPomijanyKod : najemPrywatny; }

int pozycjaPrzychodu(int kod, bool najemPrywatny, const std::vector<int>& kody, int pozycjaNajmu) {
  int p = pozycjaNajmu;
  if (!najemPrywatny) {
    if (kod == 0) return 0;
    const auto it = std::find(kody.begin(), kody.end(), kod);
    p = it == kody.end() ? 0 : static_cast<int>(it - kody.begin()) + 1;
  }
  return p >= 1 && static_cast<size_t>(p) <= kody.size() ? p : 0;
}

bool wpisEwidencji(const WpisDziennika& w, const ZasadyWpisow& z) {
  if (!przychodEwidencji(w.kod, z.ryczalt, z.najemPrywatny) || w.ulgaNaZleDlugi) return false;
  if (!Ewidencje::CzyZgadzaSieEwidencja(z.numerEwidencji, w.nrEwidencji)) return false;
  static const Data nowaRegulaFP(2020, 10, 1);
  return z.fakturyDoParagonow || w.data < nowaRegulaFP || w.oznaczenie != "FP";
}

void udzialyWierszy(bool najem, long rekord, const std::vector<WspolnikEwidencji>& wspolnicy, const Data& dzien, int miesiac,
                    std::vector<UdzialWiersza>& wynik) {
  wynik.clear();
  if (!najem && rekord == 0) {
    wynik.push_back({0, kSto});
    return;
  }
  const size_t m = static_cast<size_t>(std::clamp(miesiac, 1, 12) - 1);
  for (size_t n = 1; n <= wspolnicy.size(); ++n) {
    const WspolnikEwidencji& w = wspolnicy[n - 1];
    if (rekord != 0 && w.rekord != rekord) continue;
    wynik.push_back({static_cast<int>(n), Wspolnik::udzialNaDzien(dzien, w.zmiany[m], w.udzialy[m])});
  }
}

Liczba udzialWDokumencie(const std::vector<Liczba>& kwoty, const Liczba& zdrowotna, const Liczba& udzial, Przydzial& a) {
  a.stawki.assign(kwoty.size(), Liczba(0));
  a.zdrowotna = zdrowotna.zero() ? Liczba(0) : udzialW(zdrowotna, udzial);
  Liczba razem;
  for (size_t p = 0; p < kwoty.size(); ++p) {
    if (kwoty[p].zero()) continue;
    a.stawki[p] = udzialW(kwoty[p], udzial);
    razem += a.stawki[p];
  }
  return razem;
}

Okres okresPrzychodu(const Data& przychod, const Data& od, const Data& doDnia, bool najem) {
  if (przychod.pusta() || przychod.rok() < od.rok() || przychod.rok() > doDnia.rok() || przychod > doDnia) return Okres::Poza;
  if (przychod >= od) return Okres::WZakresie;
  return najem ? Okres::DoLimitu : Okres::Poza;
}

Liczba limitNajmu(int rok, int miesiac, const WspolnikEwidencji& w, bool prywatny) {
  if (rok <= 2022 || (rok == 2023 && miesiac < 7)) return kLimit;
  return w.limity[w.dwaLimity && prywatny ? 1 : 0];
}

CzescLimitu podzielNaLimit(const Liczba& dotychczas, const Liczba& limit, const Liczba& kwota) {
  if (!(dotychczas < limit)) return {Liczba(0), kwota};
  if (dotychczas + kwota <= limit) return {kwota, Liczba(0)};
  const Liczba w = limit - dotychczas;
  return {w, kwota - w};
}

namespace {
std::array<Liczba, 5>& sumaNajmu(SumyNajmu& sumy, const std::string& pesel) {
  const std::string p = AllTrim(pesel);
  for (auto& x : sumy)
    if (x.pesel == p && x.stawka == kNajem) return x.sumy;
  sumy.push_back({p, kNajem, {}});
  return sumy.back().sumy;
}
}  // namespace

LimitWiersza policzLimitNajmu(const WierszNajmu& w, const std::vector<Liczba>& stawki, const std::vector<WspolnikEwidencji>& wspolnicy,
                              bool kontroluj, SumyNajmu& sumy) {
  LimitWiersza l;
  l.stawki.assign(stawki.size(), Liczba(0));
  const bool calejFirmy = w.wspolnik == 0;
  const size_t m = static_cast<size_t>(std::clamp(w.miesiac, 1, 12) - 1);
  for (size_t p = 0; p < stawki.size() && p < w.kwoty.size(); ++p) {
    const Liczba& x = w.kwoty[p];
    if (x.zero()) continue;
    l.suma += x;
    l.stawki[p] += x;
    if (!kontroluj || stawki[p] != kNajem) continue;
    Liczba ponad;
    for (size_t n = 1; n <= wspolnicy.size(); ++n) {
      if (!calejFirmy && static_cast<size_t>(w.wspolnik) != n) continue;
      const WspolnikEwidencji& o = wspolnicy[n - 1];
      const Liczba czesc = calejFirmy ? udzialW(x, Wspolnik::udzialNaDzien(w.dzien, o.zmiany[m], o.udzialy[m])) : x;
      // Each person's sums: [0] all counted, [1]/[2] within and above the first limit, [3]/[4] the second.
      const bool drugi = o.dwaLimity && w.prywatny;
      auto& s = sumaNajmu(sumy, o.pesel);
      const CzescLimitu c = podzielNaLimit(s[drugi ? 3 : 1], limitNajmu(w.rok, w.miesiac, o, w.prywatny), czesc);
      s[0] += czesc;
      s[drugi ? 3 : 1] += c.wLimicie;
      s[drugi ? 4 : 2] += c.ponad;
      ponad += c.ponad;
    }
    // What no partner has above the limit stays within it: the row keeps its whole amount.
    l.ponad += ponad;
    l.wLimicie += x - ponad;
  }
  return l;
}

std::optional<WierszPoLimicie> wierszPoLimicie(const LimitWiersza& l, int pozycjaNajmu, int pozycjaPonad, int kodPonad,
                                               const Liczba& calkowita, const Liczba& zdrowotna) {
  if (l.ponad.zero()) return std::nullopt;
  const bool podzial = !l.wLimicie.zero();
  if (podzial && kodPonad == 0) return std::nullopt;
  const size_t n = EwidencjaPrzychodow::kKolumnyStawek;
  WierszPoLimicie w;
  w.zdrowotnaWspolnika = zdrowotna;
  std::vector<Liczba> stawki = l.stawki;
  stawki.resize(std::max(stawki.size(), n));
  if (kodPonad != 0) {
    if (!podzial) w.kod = kodPonad;
    if (pozycjaNajmu >= 1 && pozycjaPonad >= 1 && pozycjaNajmu != pozycjaPonad &&
        static_cast<size_t>(std::max(pozycjaNajmu, pozycjaPonad)) <= n) {
      stawki[static_cast<size_t>(pozycjaNajmu - 1)] -= l.ponad;
      stawki[static_cast<size_t>(pozycjaPonad - 1)] += l.ponad;
    }
  }
  // A zero is the field's empty value whatever its places: it is not rounded.
  w.kolumny.assign(n, Liczba(0));
  for (size_t p = 0; p < n; ++p) w.kolumny[p] = stawki[p].zero() ? Liczba(0) : Z(stawki[p], 10);
  w.bliznieta = w.kolumny;
  if (podzial) {
    // Split over two rates, the row is no longer the document's.
    w.bezKwotDokumentu = true;
    w.brutto = l.suma;
    return w;
  }
  w.brutto = Z(l.suma, 2);
  if (Z(l.suma, 2) != Z(calkowita, 2)) {
    // Only a part of the document: its own amounts belong to no single row.
    w.bezKwotDokumentu = w.bezZdrowotnej = true;
    std::fill(w.kolumny.begin(), w.kolumny.end(), Liczba(0));
  }
  return w;
}

std::vector<std::pair<size_t, size_t>> grupyJednegoNumeru(const std::vector<long>& numery) {
  std::vector<std::pair<size_t, size_t>> g;
  for (size_t i = 0; i < numery.size();) {
    size_t j = i + 1;
    while (j < numery.size() && numery[j] == numery[i]) ++j;
    if (j - i > 1) g.emplace_back(i, j);
    i = j;
  }
  return g;
}

}  // namespace RegulyEwidencjiPrzychodow

EwidencjaPrzychodow::EwidencjaPrzychodow(int obszar) : EwidencjaKsiegowa(obszar) {
  auto jest = [&](std::string_view n) { return std::any_of(aStruct.begin(), aStruct.end(), [&](const std::string& x) { return RownyBezWielkosci(x, n); }); };
  for (const char* n : kPolaNaZadanie)
    if (jest(n)) naZadanie_.push_back(n);
  // EP with every field a share writes: the share's values go in with the copy.
  Wartosci w;
  wartosciUdzialu(Przydzial(0), Liczba(0), w);
  w.emplace_back("DATA_UP", Wartosc());
  w.emplace_back("WSP_IDX", Wartosc());
  wJednymZapisie_ = std::all_of(w.begin(), w.end(), [&](const auto& x) { return jest(x.first); });
  kopiujPola(polaEwidencji());
}

namespace {
// The rate columns of EP and their twins, position p at p - 1 (more rates
// than columns are refused before a row is written): the only place they are named.
const std::array<std::array<std::string, 2>, EwidencjaPrzychodow::kKolumnyStawek>& nazwyKolumnStawek() {
  static const std::array<std::array<std::string, 2>, EwidencjaPrzychodow::kKolumnyStawek> n = {{{"K_7", "K_7_WSP"},
                                                                                                  {"K_8", "K_8_WSP"},
                                                                                                  {"K_9", "K_9_WSP"},
                                                                                                  {"K_10", "K_10_WSP"},
                                                                                                  {"K_11", "K_11_WSP"},
                                                                                                  {"K_12", "K_12_WSP"},
                                                                                                  {"K_13", "K_13_WSP"},
                                                                                                  {"K_14", "K_14_WSP"},
                                                                                                  {"K_15", "K_15_WSP"},
                                                                                                  {"K_16", "K_16_WSP"}}};
  return n;
}
}  // namespace

const std::string& EwidencjaPrzychodow::kolumnaStawki(size_t p) { return nazwyKolumnStawek().at(p - 1)[0]; }
const std::string& EwidencjaPrzychodow::blizniakStawki(size_t p) { return nazwyKolumnStawek().at(p - 1)[1]; }

const std::vector<std::string>& EwidencjaPrzychodow::polaEwidencji() {
  static const std::vector<std::string> p = PolaWpisuKsiegowego(PoleWpisuKsiegowego::KopiowaneDoRyczaltu);
  return p;
}

EwidencjaKsiegowa::Wartosci EwidencjaPrzychodow::wartosciNaZadanie() const {
  Wartosci w;
  for (const std::string& n : naZadanie_) w.emplace_back(n, pole(n));
  return w;
}

// ---------------------------------------------------------------- otworz

int EwidencjaPrzychodow::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami,
                                std::optional<std::string> katalog, long wspolnik, bool bezOkna, SumyNajmu* sumy, bool* przekroczonoLimit) {
  const int rok = RokKsiegowy();
  const Data dOd = od.pusta() ? Data(rok, 1, 1) : od;
  const Data dDo = doDnia.pusta() ? Data(rok, 12, 31) : doDnia;
  std::string folder = katalog ? *katalog : Host().KatalogKorzenia().string();

  if (przekroczonoLimit) *przekroczonoLimit = false;
  // The partners of the register's own company are those of the current data.
  std::vector<WspolnikEwidencji> wspolnicy = folder.empty() || std::filesystem::path(folder) == Host().KatalogKorzenia()
                                                 ? przeczytajWspolnikow()
                                                 : przeczytajWspolnikow((std::filesystem::path(folder) / std::to_string(rok) / "").string());

  int obszar = 0;
  long start = 1;
  bool wgDaty = false;
  {
    auto postep = oknoBudowy("Trwa przygotowywanie Ewidencji Przychodów...", bezOkna);
    struct Zamknij {
      std::shared_ptr<OknoPostepu> o;
      ~Zamknij() {
        if (o) o->destroy();
      }
    } zamknij{postep};
    obszar = OTWORZZBIOR("EP", Wartosc(), Wartosc(), Wartosc(false));
    try {
      EwidencjaPrzychodow e(obszar);
      e.aWspolnik = std::move(wspolnicy);
      e.nWspolnikRekord = wspolnik;
      e.oPostep = postep;
      if (zWpisami) e.uwzgledniajNiezaksiegowaneDokumenty = *zWpisami;
      e.dataOd = dOd;
      e.dataDo = dDo;
      e.numerEwidencji = numer.value_or(Ewidencje::Wszystkie);
      e.katalogDanych = katalog ? *katalog : "";
      e.aSumy = sumy;
      e.przygotuj();
      if (przekroczonoLimit) *przekroczonoLimit = e.przekroczonoLimit_;
      start = e.nNumerPoczatkowy;
      wgDaty = e.ustawienia().dataUzyskaniaPrzychodu != 0;
    } catch (...) {
      // A build that stops leaves no half-filled table open behind it.
      ZamknijZbior(obszar);
      throw;
    }
  }
  WybierzObszar(obszar);
  if (!wgDaty) OrdSetFocus(1);
  else EwidencjaKsiegowa::przenumeruj(2, start);
  DbGoTop();
  return obszar;
}

long EwidencjaPrzychodow::numerPoczatkowy() {
  const int miesiac = dataOd.miesiac();
  const std::optional<int> typ = ustawienia().typNumeracji;
  if (typ == 1) {
    if (dataOd.miesiac() == 1 && dataOd.dzien() == 1) return 1;
    // Numbered through the year: the rows of the year's earlier days come first.
    const KontekstZbioru z(KontekstZbioru::SamObszar);
    bool limit = false;
    const int wczesniej = otworz(Data(dataOd.rok(), 1, 1), dataOd - 1, numerEwidencji, uwzgledniajNiezaksiegowaneDokumenty, std::nullopt,
                                 nWspolnikRekord, false, nullptr, &limit);
    przekroczonoLimit_ = przekroczonoLimit_ || limit;
    const long n = RecCount() + 1;  // otworz leaves its table selected
    ZamknijZbior(wczesniej);
    return n;
  }
  // A month with no number of its own starts from 1 (przygotuj takes 1 for 0).
  if (typ == 2) return miesiac >= 1 && miesiac <= 12 ? ustawienia().numeracjaMiesiaca[static_cast<size_t>(miesiac - 1)] : 1;
  return 1;
}

int EwidencjaPrzychodow::metoda(const Data& d) {
  if (d.pusta() || d.rok() < 2025) return 0;
  auto it = aKasowyPIT_.find(d.rok());
  if (it == aKasowyPIT_.end()) {
    // The build's own year is read already; another year's settings once, when asked.
    const bool kasowy = d.rok() == ustawienia().rok ? ustawienia().kasowyPIT : UstawieniaFirmyRoku::kasowyPITWRoku(d.rok());
    it = aKasowyPIT_.emplace(d.rok(), kasowy).first;
  }
  return it->second ? 1 : 0;
}

bool EwidencjaPrzychodow::metodaJestUzywana(int m) {
  auto lata = DaneRoczne::DostepneLata();
  for (auto it = lata.rbegin(); it != lata.rend(); ++it)
    if (metoda(Data(*it, 1, 1)) == m) return true;
  return false;
}

void EwidencjaPrzychodow::przygotuj() {
  if (nNumerPoczatkowy <= 0) nNumerPoczatkowy = numerPoczatkowy();
  nNumer_ = std::max(1L, nNumerPoczatkowy);
  nNumerPoczatkowy = nNumer_;
  // Payment rows take their numbers before the document rows.
  if (metodaJestUzywana(1)) przegladajZaplaty();
  EwidencjaKsiegowa::przygotuj();
  przygotujNajem();
  kompresujTeSameNumery();
}

// ---------------------------------------------------------------- partners and rates

std::vector<WspolnikEwidencji> EwidencjaPrzychodow::przeczytajWspolnikow(const std::string& katalog) {
  KontekstZbioru kontekst;
  std::vector<WspolnikEwidencji> aWspolnik;
  OTWORZZBIOR(katalog + "WSPOLNIK");
  const bool limit = PoleIstnieje("LIMIT_N"), bez2 = PoleIstnieje("BEZ_2_LIM");
  for (DbGoTop(); !Eof(); DbSkip()) {
    if (OsobaWspolpracujaca::toOsobaWspolpracujaca(tekst("KOD_T_UB"))) continue;
    WspolnikEwidencji w;
    bool udzial = false;
    for (int m = 1; m <= 12; ++m) {
      w.udzialy[static_cast<size_t>(m - 1)] = kwota(Wspolnicy::poleUdzialu(m));
      udzial = udzial || !w.udzialy[static_cast<size_t>(m - 1)].zero();
    }
    if (!udzial) continue;
    w.udzialyKartoteki = w.udzialy;
    w.nazwa = tekst("NAZWISKO") + " " + tekst("IMIE");
    w.pesel = tekst("PESEL");
    w.rekord = RecNo();
    w.epMies = pole("EP_MIES").logicznaLub(false);
    w.zmiany = Wspolnik::przeczytajZmianyZDBDoTablicy();
    Liczba l = limit ? kwota("LIMIT_N") : Liczba(0);
    if (l.zero()) l = kLimit;
    w.limity = {l, l};
    w.dwaLimity = !(bez2 && !pole("BEZ_2_LIM").pusta() && pole("BEZ_2_LIM").logicznaLub(false));
    aWspolnik.push_back(std::move(w));
  }
  ZamknijZbior();
  if (aWspolnik.empty()) {
    aWspolnik.push_back(domyslnyWspolnik());
  } else if (aWspolnik.size() == 1) {
    // A sole partner carries the whole business, whatever the table says.
    aWspolnik[0].udzialy.fill(kSto);
    aWspolnik[0].zmiany.fill("");
  }
  return aWspolnik;
}

std::string EwidencjaPrzychodow::uwagaOUdzialach(const std::vector<std::array<Liczba, 12>>& udzialy, int rok, int doMiesiaca) {
  if (udzialy.empty()) return "";
  const int ostatni = std::clamp(doMiesiaca, 1, 12);
  std::array<Liczba, 12> razem{};
  for (const auto& u : udzialy)
    for (size_t m = 0; m < 12; ++m) razem[m] += u[m];
  auto miesiac = [rok](int m) { return PadL(std::to_string(m), 2, '0') + "." + std::to_string(rok); };
  auto procent = [](const Liczba& x) { return StrTran(x.znormalizowana().tekst(), ".", ",") + "%"; };
  std::string opis;
  for (int m = 1; m <= ostatni;) {
    const Liczba suma = razem[static_cast<size_t>(m - 1)];
    int koniec = m;
    while (koniec < ostatni && razem[static_cast<size_t>(koniec)] == suma) ++koniec;
    if (suma != kSto) {
      opis += std::string(opis.empty() ? "" : "; ") +
              (m == koniec ? "w miesiącu " + miesiac(m) : "w miesiącach " + miesiac(m) + "–" + miesiac(koniec)) + " do " + procent(suma) +
              ": " + procent((kSto - suma).abs()) +
              (suma < kSto ? " przychodu firmy nie jest przypisane żadnemu wspólnikowi" : " przychodu firmy przypisano ponad całość");
    }
    m = koniec + 1;
  }
  if (opis.empty()) return "";
  return "Udziały wspólników w kartotece wspólników (Kartoteki → Wspólnicy) sumują się " + opis + " (art. 8 ust. 2 ustawy o "
         "zryczałtowanym podatku dochodowym)." + (udzialy.size() == 1 ? " Ryczałt policzono tak, jakby jedyny wspólnik miał cały udział." : "");
}

void EwidencjaPrzychodow::zapiszWspolnika(int pozycja) { wpisz("WSP_IDX", Wartosc(pozycja)); }

void EwidencjaPrzychodow::przygotujStawkiIWspolnikow() {
  if (!zaladowane_) {
    aStawka_ = StawkiRyczaltu::PobierzStawki();
    aTabela_ = StawkiRyczaltu::POBIERZSTRUKTURERYCZALTU();
    kody_.clear();
    for (size_t p = 1; p <= aStawka_.size(); ++p) kody_.push_back(StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(p)));
    zaladowane_ = true;
  }
  if (aStawka_.size() > kKolumnyStawek) odmowaStawek(aStawka_.size());
  if (aWspolnik.empty()) aWspolnik = przeczytajWspolnikow();
}

const std::vector<Liczba>& EwidencjaPrzychodow::stawki() {
  przygotujStawkiIWspolnikow();
  return aStawka_;
}

int EwidencjaPrzychodow::kodPozycji(int p) const {
  return p >= 1 && static_cast<size_t>(p) <= kody_.size() ? kody_[static_cast<size_t>(p - 1)] : 0;
}

int EwidencjaPrzychodow::pozycjaKodu(int kod) const {
  if (kod == 0) return 0;
  auto it = std::find(kody_.begin(), kody_.end(), kod);
  return it == kody_.end() ? 0 : static_cast<int>(it - kody_.begin()) + 1;
}

int EwidencjaPrzychodow::pozycjaStawki(const Liczba& s) const {
  int p = 0;
  for (size_t i = 0; i < aStawka_.size(); ++i)
    if (aStawka_[i] == s) p = static_cast<int>(i) + 1;
  return p;
}

bool EwidencjaPrzychodow::najem(const std::string& konto) {
  auto it = konta_.find(konto);
  if (it == konta_.end()) it = konta_.emplace(konto, std::make_pair(KontaNajmu::najem(konto), KontaNajmu::najemPrywatny(konto))).first;
  return it->second.first;
}

bool EwidencjaPrzychodow::najemPrywatny(const std::string& konto) {
  najem(konto);
  return konta_[konto].second;
}

int EwidencjaPrzychodow::ksiega(const Liczba& stawka) {
  for (const auto& [nazwa, liczba] : aTabela_) {
    if (liczba == 0 || nazwa.size() != 8 || nazwa.compare(0, 7, "STAWKAR") != 0) continue;
    const int p = nazwa[7] - '0';
    if (p < 1 || static_cast<size_t>(p) > aStawka_.size()) continue;
    if (aStawka_[static_cast<size_t>(p - 1)] == stawka) return kodPozycji(p);
  }
  nieodnalezionoStawki(stawka);
  return 0;
}

void EwidencjaPrzychodow::nieodnalezionoStawki(const Liczba& stawka) {
  if (lNieodnalezionoStawki_) return;
  const std::string s = stawka.znormalizowana().tekst();
  const std::string nl = "\r\n\r\n";
  // The company's rates are the statutory ones of the year, read from the
  // program's data; the limit itself is no choice (art. 12 ust. 1 pkt 3 lit. a).
  Niepowodzenie("Przekroczony został limit opodatkowania stawką ryczałtu 8.5%." + nl + "Nie odnaleziono stawki ryczałtu " + s + "%" +
                " wśród stawek ryczałtu roku " + std::to_string(RokKsiegowy()) + "." + nl +
                "Przychód z najmu ponad limit pozostaje w stawce 8,5%, choć ustawa opodatkowuje go stawką " + StrTran(s, ".", ",") +
                "% (art. 12 ust. 1 pkt 3 lit. a ustawy o zryczałtowanym podatku dochodowym). Uzupełnij stawki ryczałtu roku w pliku "
                "stawki_ryczaltu.csv programu.");
  lNieodnalezionoStawki_ = true;
}

// ---------------------------------------------------------------- the document pass

void EwidencjaPrzychodow::przegladajDokumenty(std::string_view tabela) {
  przygotujStawkiIWspolnikow();
  int odRoku = dataOd.rok() - 1, doRoku = dataDo.rok() + 1;
  odRoku -= ustawienia().lataDokumentowWstecz;
  doRoku += ustawienia().lataDokumentowNaprzod;

  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  e->OdRoku = odRoku;
  e->DoRoku = doRoku;
  if (metodaJestUzywana(1)) e->OdRoku -= 2;

  // Asked once a pass: company settings, not the document's.
  const bool najemPryw = ustawienia().ewidencjaNajmuPrywatnego;
  const bool zDatySprzedazy = ustawienia().dataUzyskaniaPrzychodu != 0;
  const RegulyEwidencjiPrzychodow::ZasadyWpisow zasady{
      .ryczalt = ustawienia().ryczalt,
      .najemPrywatny = najemPryw,
      .fakturyDoParagonow = ustawienia().fakturyDoParagonowWKsiedze,
      .numerEwidencji = numerEwidencji,
  };
  const int pozycjaNajmu = pozycjaStawki(kNajem);
  const int ileStawek = static_cast<int>(aStawka_.size());
  const bool wszystkieEwidencje = Ewidencje::CzyWszystkieEwidencje(numerEwidencji);
  std::optional<std::pair<std::string, bool>> ostatnieKonto;  // the last account's text and whether it is a rental one

  // What the walk reads of every entry, by position.
  enum : size_t { KSIEGA, NR_EWID, OZN_VAT, DATA, KONTO, ZDROW, UID, ZLY_DLUG };
  PolaRekordu wpis{"KSIEGA", "NR_EWID", "OZN_VAT", "DATA", "KONTO", "ZDROW", "UID", "ZLY_DLUG"};
  // The values a share's row takes with the copy: DATA_UP, WSP_IDX, then
  // those of wartosciUdzialu; their room used again row after row.
  Wartosci ustaw;
  // A row's rate amounts and a partner's share: their room used again row after row.
  std::vector<Liczba> kwoty(aStawka_.size()), wartosci;
  Przydzial a(aStawka_.size());
  // The entry as the rules see it and the rows it makes: their room used again entry after entry.
  RegulyEwidencjiPrzychodow::WpisDziennika g;
  std::vector<RegulyEwidencjiPrzychodow::UdzialWiersza> udzialy;
  e->Otworz();
  while (e->Nastepny()) {
    krok();
    // The entry's area is found once for its fields: what runs between the
    // reads selects its own areas only for a while.
    const PolaRekordu::Razem razem(wpis);
    if (wpis.tekst(UID).empty()) FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    g.kod = wpis.calk(KSIEGA);
    // Of all registers every entry is one: its register number is not read.
    g.nrEwidencji = wszystkieEwidencje ? numerEwidencji : wpis.calk(NR_EWID);
    g.oznaczenie = wpis.tekst(OZN_VAT);
    g.data = wpis.data(DATA);
    g.ulgaNaZleDlugi = wpis.logiczna(ZLY_DLUG) && FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie();
    if (!RegulyEwidencjiPrzychodow::wpisEwidencji(g, zasady)) continue;
    const int kod = g.kod;
    const Data& dataDokumentu = g.data;

    // Under the cash method the payments bring the revenue; what is still
    // unpaid on the 730th day after the document becomes revenue that day.
    if (metoda(dataDokumentu) == 1 && FunkcjeKsiegowe::moznaZastosowacKasowyPIT()) {
      const Data d730 = pole("DATA").dataLub() + 730;
      if (tabela == "DZIENNIK" && d730 >= dataOd && d730 <= dataDo) {
        const Data przychod730 = FunkcjeKsiegowe::dataUzyskaniaPrzychodu(e->Rok, zDatySprzedazy);
        // What was unpaid on that day: a later payment does not take back revenue already counted.
        Liczba reszta = FunkcjeRozliczenia::doZaplaty(e->Rok, d730);
        if (Waluta::obca(tekst("WALUTA"))) reszta = Kursy::przelicz(reszta, kwota("KURS"), tekst("WALUTA"));
        if (!reszta.zero())
          zaplata(przychod730.pusta() ? e->Rok : przychod730.rok(), tekst("NAZWA_SKR"), tekst("NUMER_DOK"), pole("DATA").dataLub(), d730,
                  reszta);
      }
      continue;
    }

    const Data przychod = FunkcjeKsiegowe::dataUzyskaniaPrzychodu(e->Rok, zDatySprzedazy);
    if (RegulyEwidencjiPrzychodow::pozycjaPrzychodu(kod, najemPryw, kody_, pozycjaNajmu) == 0) continue;

    // Entries of one account follow each other: its answer is kept, not looked up by a new text.
    const std::string_view kontoWpisu = wpis.tekst(KONTO);
    if (!ostatnieKonto || kontoWpisu != ostatnieKonto->first) ostatnieKonto = {std::string(kontoWpisu), najem(std::string(kontoWpisu))};
    const bool rachunekNajmu = ostatnieKonto->second;

    Wartosc numer;
    switch (RegulyEwidencjiPrzychodow::okresPrzychodu(przychod, dataOd, dataDo, rachunekNajmu)) {
      case RegulyEwidencjiPrzychodow::Okres::Poza: continue;
      case RegulyEwidencjiPrzychodow::Okres::WZakresie: numer = Wartosc(static_cast<long long>(nNumer_)); break;
      case RegulyEwidencjiPrzychodow::Okres::DoLimitu: numer = Wartosc(-1); break;
    }

    // Every rate's value and the whole at once: the entry is read once, not once per rate.
    const WpisKsiegowy wpisKsiegowy = WpisKsiegowy::zRekordu(RekordObszaru(e->obszarRoku()));
    const Liczba calkowita = najemPryw ? ::wartoscKsiegowa(wpisKsiegowy) : wartosciKsiegowe(wpisKsiegowy, kody_, wartosci);
    for (int p = 1; p <= ileStawek; ++p)
      kwoty[static_cast<size_t>(p - 1)] = najemPryw ? (p == pozycjaNajmu ? calkowita : Liczba(0)) : wartosci[static_cast<size_t>(p - 1)];
    const Liczba zdrow = wpis.liczba(ZDROW);
    // No deduction to compute on the new row: nothing comes between the copy and the share's values.
    const bool bezOdliczen = odliczanyWCalosci();
    RegulyEwidencjiPrzychodow::udzialyWierszy(rachunekNajmu, nWspolnikRekord, aWspolnik, dataDokumentu, przychod.miesiac(), udzialy);

    bool zapisany = false;
    int wierszy = 0;
    for (const auto& [idx, udzial] : udzialy) {
      const Liczba przydzielona = RegulyEwidencjiPrzychodow::udzialWDokumencie(kwoty, zdrow, udzial, a);
      if (wJednymZapisie_ && bezOdliczen) {
        // The row's own values go in with the copy: the new row is written once.
        ustaw.clear();
        ustaw.emplace_back("DATA_UP", Wartosc(przychod));
        ustaw.emplace_back("WSP_IDX", Wartosc(idx));
        wartosciUdzialu(a, przydzielona, ustaw, true);
        const bool czesc = Z(przydzielona, 2) != Z(calkowita, 2);
        std::function<void()> po;
        if (najemPryw || czesc)
          po = [&] {
            if (najemPryw) oznaczJakoNajemPrywatny();
            if (czesc) czescDokumentu();
          };
        kopiuj(numer, false, po, e->Rok, ustaw);
      } else {
        // The deduction reads more of the entry than a row keeps: it comes with this copy.
        kopiuj(
            numer, true,
            [&, idx = idx] {
              wpisz("DATA_UP", przychod);
              if (najemPryw) oznaczJakoNajemPrywatny();
              zapiszWspolnika(idx);
              wartoscKsiegowa(a, przydzielona, calkowita);
            },
            e->Rok, wartosciNaZadanie());
      }
      zapisany = zapisany || numer.calkowitaLub(0) > 0;
      ++wierszy;
    }
    wierszeNajmu_ = wierszeNajmu_ || (rachunekNajmu && wierszy > 0);
    wieleWierszyNumeru_ = wieleWierszyNumeru_ || (zapisany && wierszy > 1);
    if (zapisany) ++nNumer_;
  }
  e->Zamknij();
}

// ---------------------------------------------------------------- values of a row

void EwidencjaPrzychodow::wartoscKsiegowa(const Przydzial& a, const Liczba& przydzielona, const Liczba& calkowita) {
  if (a.stawki.size() > kKolumnyStawek) odmowaStawek(a.stawki.size());
  Wartosci w;
  wartosciUdzialu(a, przydzielona, w);
  FieldPut(w.front().first, w.front().second);
  for (size_t i = 1; i < w.size(); ++i) wpisz(w[i].first, w[i].second);
  if (Z(przydzielona, 2) != Z(calkowita, 2)) czescDokumentu();
}

void EwidencjaPrzychodow::czescDokumentu() {
  // Only a part of the document: its own amounts belong to no single row.
  wpisz("REJESTR", Wartosc(0));
  for (const char* n : kKwotyDokumentu) wpisz(n, Liczba(0));
  for (size_t p = 1; p <= kKolumnyStawek; ++p) wpisz(kolumnaStawki(p), Liczba(0));
  wpisz("ZDROW", Liczba(0));
}

void EwidencjaPrzychodow::oznaczJakoNajemPrywatny() {
  if (calk("KSIEGA") != 0) return;
  const int p = pozycjaStawki(kNajem);
  if (p > 0) FieldPut("KSIEGA", Wartosc(kodPozycji(p)));
}

// ---------------------------------------------------------------- the rental limit

// Rental revenue is taxed at 8.5 % up to the yearly limit of each person and
// at 12.5 % above it (ustawa o zryczałtowanym podatku dochodowym, art. 12
// ust. 1 pkt 3 lit. a, from 2018 on; the limit of 100 000 zł, and from July
// 2023 the partner's own limits). The act leaves no choice: the limit holds
// in every company from 2018, whatever the old setting EP_LIMNAJ a company
// still stores says. The rows are read once, counted in their order by the
// rules, and only the rows the limit changes are written.
void EwidencjaPrzychodow::przygotujNajem() {
  // Without a row of a rental account there is no limit to check and no NR -1 row to drop.
  if (!wierszeNajmu_) return;
  przygotujStawkiIWspolnikow();
  const bool kontroluj = RokKsiegowy() >= 2018;
  SumyNajmu& sumy = aSumy ? *aSumy : wlasneSumy_;
  const auto wiersze = wierszeNajmu();
  const int pozycjaNajmu = pozycjaStawki(kNajem);
  std::optional<int> kodPonad;  // asked at the first row above the limit: a missing rate is told once
  std::vector<std::pair<long, RegulyEwidencjiPrzychodow::WierszPoLimicie>> zmiany;
  std::vector<long> usuwane;
  for (const WierszEwidencjiNajmu& w : wiersze) {
    if (w.najmu) {
      const auto l = RegulyEwidencjiPrzychodow::policzLimitNajmu(w.najem, aStawka_, aWspolnik, kontroluj, sumy);
      if (!l.ponad.zero()) {
        if (!kodPonad) kodPonad = ksiega(kPonadLimit);
        przekroczonoLimit_ = true;
        // A row counted only towards the limit goes: what it would hold does not matter.
        if (w.nr >= 0)
          if (auto z = RegulyEwidencjiPrzychodow::wierszPoLimicie(l, pozycjaNajmu, pozycjaKodu(*kodPonad), *kodPonad, w.calkowita,
                                                                  w.zdrowotna))
            zmiany.emplace_back(w.rekord, std::move(*z));
      }
    }
    if (w.nr < 0) usuwane.push_back(w.rekord);
  }
  zapiszPoLimicie(zmiany, usuwane);
}

std::vector<EwidencjaPrzychodow::WierszEwidencjiNajmu> EwidencjaPrzychodow::wierszeNajmu() {
  const KontekstZbioru z(KontekstZbioru::SamObszar, nWorkSpace);
  const bool najemPryw = ustawienia().ewidencjaNajmuPrywatnego;
  const int pozycjaNajmu = pozycjaStawki(kNajem);
  std::vector<WierszEwidencjiNajmu> wynik;
  PolaRekordu wiersz{"KONTO", "NR"};
  std::vector<Liczba> wartosci;
  const bool dataUP = PoleIstnieje("DATA_UP");
  ZrodloPol& rekord = RekordObszaru(nWorkSpace);
  for (DbGoTop(); !Eof(); DbSkip()) {
    WierszEwidencjiNajmu w;
    const std::string konto(wiersz.tekst(0));
    w.rekord = RecNo();
    w.nr = wiersz.calk(1);
    w.najmu = najem(konto);
    if (!w.najmu && w.nr >= 0) continue;
    if (w.najmu) {
      w.najem.rok = calk("ROK_KS");
      w.najem.miesiac = calk("MIES_KS");
      w.najem.wspolnik = calk("WSP_IDX");
      w.najem.prywatny = najemPrywatny(konto);
      if (dataUP) w.najem.dzien = pole("DATA_UP").dataLub();
      const WpisKsiegowy wpis = WpisKsiegowy::zRekordu(rekord);
      w.calkowita = najemPryw ? ::wartoscKsiegowa(wpis) : wartosciKsiegowe(wpis, kody_, wartosci);
      // A register of private rental holds all of an entry at the rental rate.
      if (najemPryw) {
        w.najem.kwoty.assign(aStawka_.size(), Liczba(0));
        if (pozycjaNajmu > 0) w.najem.kwoty[static_cast<size_t>(pozycjaNajmu - 1)] = w.calkowita;
      } else {
        w.najem.kwoty.assign(wartosci.begin(), wartosci.begin() + static_cast<std::ptrdiff_t>(std::min(wartosci.size(), aStawka_.size())));
      }
      w.zdrowotna = kwota("ZDROW_WSP");
    }
    wynik.push_back(std::move(w));
  }
  return wynik;
}

void EwidencjaPrzychodow::zapiszPoLimicie(const std::vector<std::pair<long, RegulyEwidencjiPrzychodow::WierszPoLimicie>>& zmiany,
                                          const std::vector<long>& usuwane) {
  if (zmiany.empty() && usuwane.empty()) return;
  const KontekstZbioru z(KontekstZbioru::SamObszar, nWorkSpace);
  for (const auto& [rekord, w] : zmiany) {
    DbGoto(rekord);
    if (w.kod) FieldPut("KSIEGA", Wartosc(*w.kod));
    FieldPut("BRUTTO", w.brutto);
    for (size_t p = 1; p <= kKolumnyStawek; ++p) {
      wpisz(kolumnaStawki(p), w.kolumny[p - 1]);
      wpisz(blizniakStawki(p), w.bliznieta[p - 1]);
    }
    wpisz("ZDROW_WSP", w.zdrowotnaWspolnika);
    if (w.bezKwotDokumentu) {
      wpisz("REJESTR", Wartosc(0));
      for (const char* n : kKwotyDokumentu) wpisz(n, Liczba(0));
    }
    if (w.bezZdrowotnej) wpisz("ZDROW", Liczba(0));
  }
  for (long r : usuwane) {
    DbGoto(r);
    UsunRekord();
  }
}

// ---------------------------------------------------------------- merging one document's rows

void EwidencjaPrzychodow::kompresujTeSameNumery() {
  // Every document made one row at most: no number has two.
  if (!wieleWierszyNumeru_) return;
  const KontekstZbioru z(KontekstZbioru::SamObszar, nWorkSpace);
  // Most numbers have a single row: the walk reads the numbers alone, and
  // the amounts only of the rows that are merged.
  std::vector<long> rekordy, numery;
  {
    PolaRekordu nr{"NR"};
    for (DbGoTop(); !Eof(); DbSkip()) {
      rekordy.push_back(RecNo());
      numery.push_back(nr.calk(0));
    }
  }
  const auto grupy = RegulyEwidencjiPrzychodow::grupyJednegoNumeru(numery);
  if (!grupy.empty()) {
    // The amounts a merged row sums, each with the document's own field
    // that takes the same sum (a rate column its twin's, ZDROW ZDROW_WSP's).
    std::vector<std::string> sumowane, dokumentu;
    auto dodaj = [&](const std::string& suma, const std::string& pole) {
      if (!PoleIstnieje(suma)) return;
      sumowane.push_back(suma);
      dokumentu.push_back(!pole.empty() && PoleIstnieje(pole) ? pole : std::string());
    };
    for (size_t p = 1; p <= kKolumnyStawek; ++p) dodaj(blizniakStawki(p), kolumnaStawki(p));
    dodaj("ZDROW_WSP", "ZDROW");
    dodaj("BRUTTO", "");
    for (const char* n : kKwotyDokumentu) dodaj(n, "");
    PolaRekordu wiersz(sumowane);
    std::vector<Liczba> sumy(sumowane.size());
    for (const auto& [od, doWiersza] : grupy) {
      std::fill(sumy.begin(), sumy.end(), Liczba(0));
      for (size_t k = od; k < doWiersza; ++k) {
        DbGoto(rekordy[k]);
        for (size_t p = 0; p < sumowane.size(); ++p)
          if (const Wartosc& w = wiersz[p]; w.jestLiczba()) sumy[p] += w.liczba();
      }
      DbGoto(rekordy[od]);
      FORCERECLOCK();
      for (size_t p = 0; p < sumowane.size(); ++p) {
        FieldPut(sumowane[p], sumy[p]);
        if (!dokumentu[p].empty()) FieldPut(dokumentu[p], sumy[p]);
      }
      RECUNLOCK();
      for (size_t k = od + 1; k < doWiersza; ++k) {
        DbGoto(rekordy[k]);
        UsunRekord();
      }
    }
  }
}

// ---------------------------------------------------------------- services

namespace {
// The register of another year is built in that accounting year; the host's
// year comes back however the build ends (an error on its way is the news).
class RokEwidencji {
 public:
  explicit RokEwidencji(int rok) : rok_(RokKsiegowy()), miesiac_(MiesiacKsiegowy()) {
    if (rok != rok_) Host().ustawOkres(rok, miesiac_);
  }
  ~RokEwidencji() noexcept(false) {
    if (RokKsiegowy() == rok_) return;
    if (std::uncaught_exceptions() == bledy_) {
      Host().ustawOkres(rok_, miesiac_);
      return;
    }
    try {
      Host().ustawOkres(rok_, miesiac_);
    } catch (...) {
    }
  }
  RokEwidencji(const RokEwidencji&) = delete;
  RokEwidencji& operator=(const RokEwidencji&) = delete;

 private:
  int rok_, miesiac_;
  int bledy_ = std::uncaught_exceptions();
};
}  // namespace

Liczba EwidencjaPrzychodow::przychodZaOkres(const Data& od, const Data& doDnia, long wspolnik, bool zNajmemPrywatnym, bool zwyklyPrzychod,
                                            bool bezOkna) {
  const size_t n = std::min(StawkiRyczaltu::PobierzStawki(od.pusta() ? 0 : od.rok()).size(), size_t{10});
  const KontekstZbioru obszar(KontekstZbioru::SamObszar);
  const RokEwidencji rok(od.pusta() ? RokKsiegowy() : od.rok());
  // otworz leaves the register's table selected.
  otworz(od, doDnia, std::nullopt, std::nullopt, std::nullopt, wspolnik, bezOkna);
  const bool nZdrow = PoleIstnieje("N_ZDROW");
  // Asked once for the rows: the company's choice and the rate twins' positions.
  const bool zDatySprzedazy = UstawieniaFirmyRoku::wczytaj().dataUzyskaniaPrzychodu != 0;
  std::vector<std::string> nazwy;
  for (size_t i = 1; i <= n; ++i) nazwy.push_back(blizniakStawki(i));
  PolaRekordu bliznieta(std::move(nazwy));
  Liczba suma;
  for (; !Eof(); DbSkip()) {
    const Data przychod = FunkcjeKsiegowe::dataUzyskaniaPrzychodu(0, zDatySprzedazy);
    const int m = przychod.pusta() ? 0 : przychod.miesiac();
    if (m < 1 || m > 12) continue;
    if (!zNajmemPrywatnym && KontaNajmu::najemPrywatny(tekst("KONTO"))) continue;
    if (!zwyklyPrzychod && nZdrow && pole("N_ZDROW").logicznaLub(false)) continue;
    if (!zwyklyPrzychod && !kwota("ZDROW_WSP").zero()) {
      suma += kwota("ZDROW_WSP");
      continue;
    }
    for (size_t i = 0; i < n; ++i) suma += bliznieta.liczba(i);
  }
  ZamknijZbior();
  return suma;
}

// ---------------------------------------------------------------- by name

namespace {
using EP = EwidencjaPrzychodow;


// {…} of allotted values: one per rate and the health insurance last (an
// older caller passes nine rates). More rates than EP's columns are refused
// by wartoscKsiegowa, not folded into the health insurance.
Przydzial przydzial(const Wartosc& w) {
  if (!w.jestTablica() || w.tablica().empty()) return Przydzial(0);
  const auto& t = w.tablica();
  Przydzial a(t.size() - 1);
  for (size_t i = 0; i + 1 < t.size(); ++i) a.stawki[i] = t[i].liczbaLub(Liczba(0));
  a.zdrowotna = t.back().liczbaLub(Liczba(0));
  return a;
}

Rejestracja<EP> gEwidencjaPrzychodow("EwidencjaPrzychodow", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<EP>& d) {
  d.konstruktor<int>()
      .metodaKlasy("otworz",
                   [](Klasa&, Argumenty a) {
                     std::optional<int> numer;
                     if (arg(a, 2).jestLiczba()) numer = arg(a, 2).calkowitaLub(Ewidencje::Wszystkie);
                     std::optional<bool> wpisy;
                     if (!arg(a, 3).nil()) wpisy = arg(a, 3).logicznaLub(false);
                     std::optional<std::string> katalog;
                     if (arg(a, 4).jestTekst()) katalog = arg(a, 4).tekst();
                     return Wartosc(EP::otworz(dataArgumentu(a, 0), dataArgumentu(a, 1), numer, wpisy, katalog, arg(a, 5).calkowitaLub(0),
                                               arg(a, 6).logicznaLub(false)));
                   })
      .metodaKlasy("zapiszWspolnika", &EP::zapiszWspolnika)
      .metodaKlasy("wartoscKsiegowa",
                   [](Klasa& k, Argumenty a) {
                     EP::wartoscKsiegowa(przydzial(arg(a, 0)), arg(a, 1).liczbaLub(Liczba(0)), arg(a, 2).liczbaLub(Liczba(0)));
                     return Wartosc(k.self());
                   })
      .metodaKlasy("przychodZaOkres", &EP::przychodZaOkres, domyslnie(Wartosc(), Wartosc(), Wartosc(), true, true))
      .metoda("oznaczJakoNajemPrywatny",
              [](EP& e, Argumenty) {
                e.stawki();
                e.oznaczJakoNajemPrywatny();
                return Wartosc();
              })
      .metoda("metodaJestUzywana", &EP::metodaJestUzywana)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
