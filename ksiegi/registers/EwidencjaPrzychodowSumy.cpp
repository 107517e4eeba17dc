// The lump-sum tax of the year (ustawa z dnia 20 listopada 1998 r. o
// zryczałtowanym podatku dochodowym, art. 11 and 12; ordynacja podatkowa,
// art. 63 § 1 for rounding): the computation behind the sums window.
#include <algorithm>
#include <functional>

#include "EwidencjaPrzychodow.h"
#include "EwidencjaPrzychodowSumy.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/OdczytBezZmian.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "ksiegi/Skroty.h"

namespace fs = std::filesystem;

namespace {
using skroty::Z;
const Liczba kZero(0);

// The exempt revenue of each of the reliefs for working seniors, families 4+
// and returning residents, taken once a year (ustawa o PIT, art. 21 ust. 1
// pkt 152, 153 and 154: up to 85 528 zł together).
const Liczba kLimitUlgi(85528);
const char* const kBezWspolnikow =
    "Brak odliczeń: nikt w kartotece wspólników nie ma udziału w firmie, także właściciel firmy jednoosobowej (Kartoteki → Wspólnicy)";
constexpr int kKodPowrot = 152, kKodRodziny = 153, kKodSeniorzy = 154;

bool hostMa(const char* n) { return ZmiennePubliczne::instancja().istnieje(n); }

ObiektPtr firma() { return Host().obiekt("oFirma"); }
bool logicznaFirmy(const char* m) {
  auto f = firma();
  return f && f->wyslij(m).logicznaLub(false);
}
bool ustawienieUstawione(const char* n) {
  auto u = Host().obiekt("oUstawieniaFirmy");
  return u && !u->wyslij(n).pusta() && u->wyslij(n).logicznaLub(true);
}

using PoleBiezacegoRekordu::pole;

OdliczenieRyczaltu& wierszOdliczen(std::vector<OdliczenieRyczaltu>& l, const std::string& opis, int kod = 0) {
  for (auto& o : l)
    if (o.opis == opis) return o;
  l.push_back({opis, kZero, kod});
  return l.back();
}

// A host class's answer as a number; NIL and other values count as nothing.
Liczba liczbaZ(const Wartosc& w) { return w.liczbaLub(kZero); }
}  // namespace

std::vector<bool> EwidencjaPrzychodowSumy::kwartaly() const {
  std::vector<bool> w(4, false);
  const Wartosc& kw = Host().zmienna("Ryczalt_KW");
  if (kw.jestTablica())
    for (size_t q = 1; q <= 4 && q <= kw.tablica().size(); ++q) w[q - 1] = kw[q].logicznaLub(false);
  return w;
}

// ---------------------------------------------------------------- periods

int EwidencjaPrzychodowSumy::okresKsiegowy(int m) const {
  const auto kw = kwartaly();
  int licznik = 1;
  for (int q = 1; q <= 4; ++q) {
    if (kw[static_cast<size_t>(q - 1)]) {
      if (m >= 3 * q - 2 && m <= 3 * q) return licznik;
      ++licznik;
    } else {
      for (int j = 1; j <= 3; ++j) {
        if (m == 3 * (q - 1) + j) return licznik;
        ++licznik;
      }
    }
  }
  // No row holds the month (a row without a revenue date gives 0): no
  // period at all, rather than the last one, which would take it in.
  return 0;
}

int EwidencjaPrzychodowSumy::maxUwzglednianyOkres() const {
  const auto kw = kwartaly();
  int licznik = 1;
  for (int q = 1; q <= 4; ++q) {
    if (kw[static_cast<size_t>(q - 1)]) {
      if (nMiesiac < 3 * q - 2) return licznik;
      ++licznik;
    } else {
      for (int j = 1; j <= 3; ++j) {
        if (nMiesiac < 3 * (q - 1) + j) return licznik;
        ++licznik;
      }
    }
  }
  return licznik;
}

void EwidencjaPrzychodowSumy::pokazTylkoNiektoreMiesiace(SumyRyczaltu& s) {
  const size_t m = static_cast<size_t>(std::max(1, maxUwzglednianyOkres()));
  // Positions are 1-based; the total row, the last one, always stays.
  for (size_t i = s.podatek.size() - 1; i >= m && i >= 1; --i) {
    s.podatek.erase(s.podatek.begin() + static_cast<long>(i - 1));
    s.przychody.erase(s.przychody.begin() + static_cast<long>(i - 1));
    if (i - 1 < aNazwyOkresow.size()) aNazwyOkresow.erase(aNazwyOkresow.begin() + static_cast<long>(i - 1));
  }
}

// ---------------------------------------------------------------- the computation

SumyRyczaltu EwidencjaPrzychodowSumy::obliczenia(std::optional<int> wspolnik, std::optional<bool> wszystkie, std::optional<bool> silent) {
  if (!wspolnik) wspolnik = nWspolnik;
  if (!silent) silent = lSilent;
  if (*wspolnik == 0 && oAktualizacjaWszystkichDzialalnosci) {
    wszystkie = false;
    oAktualizacjaWszystkichDzialalnosci->UstawDana(Wartosc(false));
  }
  // All partners together: each owes the lump sum on their share of the
  // revenue less their own deductions (ustawa o zryczałtowanym podatku
  // dochodowym, art. 11), so the business's figures are the partners' added
  // up; its revenue with no one's deductions is a tax nobody owes.
  if (*wspolnik == 0 && !aWspolnik.empty()) {
    SumyRyczaltu razem;
    for (size_t i = 1; i <= aWspolnik.size(); ++i) dodajSumy(razem, obliczeniaWspolnika(static_cast<int>(i), false, *silent));
    if (razem.odliczenia.size() > 1)
      razem.odliczenia.erase(std::remove_if(razem.odliczenia.begin(), razem.odliczenia.end(), [](const auto& o) { return o.opis == "Brak odliczeń"; }),
                             razem.odliczenia.end());
    return razem;
  }
  return obliczeniaWspolnika(*wspolnik, wszystkie, *silent);
}

void EwidencjaPrzychodowSumy::dodajSumy(SumyRyczaltu& razem, const SumyRyczaltu& s) {
  if (razem.podatek.empty()) {
    razem = s;
    return;
  }
  for (size_t r = 0; r < razem.podatek.size() && r < s.podatek.size(); ++r)
    for (size_t e = 0; e < razem.podatek[r].size() && e < s.podatek[r].size(); ++e) razem.podatek[r][e] += s.podatek[r][e];
  for (size_t r = 0; r < razem.przychody.size() && r < s.przychody.size(); ++r) {
    for (size_t e = 0; e < razem.przychody[r].k.size() && e < s.przychody[r].k.size(); ++e) razem.przychody[r].k[e] += s.przychody[r].k[e];
    for (size_t i = 0; i < razem.przychody[r].pary.size() && i < s.przychody[r].pary.size(); ++i) {
      razem.przychody[r].pary[i].firma += s.przychody[r].pary[i].firma;
      razem.przychody[r].pary[i].najem += s.przychody[r].pary[i].najem;
    }
  }
  for (size_t r = 0; r < razem.roczny.size() && r < s.roczny.size(); ++r)
    for (size_t i = 0; i < razem.roczny[r].size() && i < s.roczny[r].size(); ++i) {
      razem.roczny[r][i].firma += s.roczny[r][i].firma;
      razem.roczny[r][i].najem += s.roczny[r][i].najem;
    }
  for (const auto& o : s.odliczenia) {
    auto it = std::find_if(razem.odliczenia.begin(), razem.odliczenia.end(), [&](const auto& x) { return x.opis == o.opis; });
    if (it == razem.odliczenia.end()) razem.odliczenia.push_back(o);
    else it->kwota += o.kwota;
  }
  std::stable_sort(razem.odliczenia.begin(), razem.odliczenia.end(), [](const auto& a, const auto& b) { return a.opis < b.opis; });
}

SumyRyczaltu EwidencjaPrzychodowSumy::obliczeniaWspolnika(int nrWspolnika, std::optional<bool> wszystkie, bool bezPowiadomien) {
  std::optional<int> wspolnik = nrWspolnika;
  std::optional<bool> silent = bezPowiadomien;
  if (hostMa("FormAktualizujWszystkieDzialalnosci")) {
    if (!wszystkie) wszystkie = Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false);
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(*wszystkie));
  }
  const bool lWszystkie = wszystkie.value_or(false);
  const int rok = RokKsiegowy();

  // Period rows.
  const auto kw = kwartaly();
  static const char* const kKwartaly[] = {"Kwartał I", "Kwartał II", "Kwartał III", "Kwartał IV"};
  aNazwyOkresow.clear();
  const Wartosc miesiace = Host().zmienna("MiesiacE");
  for (int q = 1; q <= 4; ++q) {
    if (kw[static_cast<size_t>(q - 1)]) {
      aNazwyOkresow.push_back(kKwartaly[q - 1]);
    } else {
      for (int j = 1; j <= 3; ++j) {
        const int m = 3 * (q - 1) + j;
        aNazwyOkresow.push_back(miesiace.jestTablica() ? miesiace[static_cast<size_t>(m)].tekstLub(std::to_string(m)) : std::to_string(m));
      }
    }
  }
  const int P = static_cast<int>(aNazwyOkresow.size());
  nIloscOkresow = P;
  aNazwyOkresow.push_back("Razem");
  nPos = okresKsiegowy(nMiesiac);

  // Rates and empty tables.
  const std::vector<Liczba> stawki = StawkiRyczaltu::PobierzStawki();
  const int n = static_cast<int>(stawki.size());
  const int c = okresKsiegowy(nMiesiac);
  SumyRyczaltu s;
  s.podatek.assign(static_cast<size_t>(P + 1), std::vector<Liczba>(static_cast<size_t>(2 * n + 11), kZero));
  s.przychody.assign(static_cast<size_t>(P + 1), WierszPrzychodow{std::vector<Liczba>(static_cast<size_t>(n + 8), kZero),
                                                                   std::vector<ParaPrzychodu>(static_cast<size_t>(n))});
  s.roczny.assign(static_cast<size_t>(P), std::vector<ParaPrzychodu>(static_cast<size_t>(n)));
  std::vector<std::vector<Liczba>> udzialy(static_cast<size_t>(P + 1), std::vector<Liczba>(static_cast<size_t>(n), kZero));
  // The revenue pairs as read, and the bad-debt increases and decreases of each period.
  std::vector<std::vector<ParaPrzychodu>> wplyw(static_cast<size_t>(P + 2), std::vector<ParaPrzychodu>(static_cast<size_t>(n)));
  std::vector<std::pair<Liczba, Liczba>> zleDlugi(static_cast<size_t>(P + 1));

  // Partner: the flags, the loss and the insurance of each period.
  bool epMies = false, ulgaR4P = false, ulgaPeme = false, ulgaPow = false;
  Liczba strata;
  std::string pesel(11, ' ');
  long rekord = 0;
  std::vector<Liczba> spoleczneW(static_cast<size_t>(P + 1)), zdrowotneW(static_cast<size_t>(P + 1)), spoleczneO(static_cast<size_t>(P + 1)),
      zdrowotneO(static_cast<size_t>(P + 1));
  // Month m's period row, as the period rows lie (quarterly quarters sum their months).
  auto okresMiesiaca = [&](int m) { return okresKsiegowy(m); };
  {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    if (*wspolnik >= 1 && static_cast<size_t>(*wspolnik) <= aWspolnik.size()) {
      rekord = aWspolnik[static_cast<size_t>(*wspolnik - 1)].rekord;
      DbGoto(rekord);
      epMies = pole("EP_MIES").logicznaLub(false) && rok <= 2021;
      ulgaR4P = pole("ULGA_R4P").logicznaLub(false);
      ulgaPeme = pole("ULGA_PEME").logicznaLub(false);
      ulgaPow = pole("ULGA_POW").logicznaLub(false);
      strata = pole("STRATA_LU").liczbaLub(kZero);
      pesel = pole("PESEL").tekstLub(pesel);
      // The partner's contributions come from the host's class, asked by name.
      if (Klasa* z = Rejestr::instancja().klasa("ZUSWspolnika")) {
        ObiektPtr o = z->nowy();
        o->wyslij("fromDb");
        for (int m = 1; m <= 12; ++m) {
          const Wartosc a[] = {Wartosc(m)};
          const size_t K = static_cast<size_t>(okresMiesiaca(m));
          zdrowotneW[K] += liczbaZ(o->wyslij("ubezpieczenieZdrowotneDoOdliczenia", a));
          spoleczneW[K] += liczbaZ(o->wyslij("ubezpieczenieSpoleczneDoOdliczenia", a));
        }
      }
    }
    ZamknijZbior();
  }
  if (Klasa* z = Rejestr::instancja().klasa("ZUSOsobyWspolpracujacej")) {
    const Wartosc a[] = {Wartosc(Host().KatalogKorzenia().string()), Wartosc(rok), Wartosc(pesel)};
    ObiektPtr o = z->nowy(a);
    o->wyslij("aktualizuj");
    const Wartosc zdr = o->wyslij("aZdrowotneDoOdliczenia"), spol = o->wyslij("aSpoleczneDoOdliczenia");
    for (int m = 1; m <= 12; ++m) {
      const size_t K = static_cast<size_t>(okresMiesiaca(m));
      if (zdr.jestTablica() && zdr.tablica().size() >= static_cast<size_t>(m)) zdrowotneO[K] += liczbaZ(zdr[static_cast<size_t>(m)]);
      if (spol.jestTablica() && spol.tablica().size() >= static_cast<size_t>(m)) spoleczneO[K] += liczbaZ(spol[static_cast<size_t>(m)]);
    }
  }
  const bool najemPrywatny = logicznaFirmy("ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego");
  // Contributions of the months after the chosen period are never counted.
  for (int K = maxUwzglednianyOkres(); K <= P; ++K)
    spoleczneW[static_cast<size_t>(K)] = zdrowotneW[static_cast<size_t>(K)] = spoleczneO[static_cast<size_t>(K)] = zdrowotneO[static_cast<size_t>(K)] =
        kZero;
  if (najemPrywatny)
    for (int K = 1; K <= P; ++K)
      spoleczneW[static_cast<size_t>(K)] = zdrowotneW[static_cast<size_t>(K)] = spoleczneO[static_cast<size_t>(K)] =
          zdrowotneO[static_cast<size_t>(K)] = kZero;
  // From 2022 the health insurance reduces revenue (art. 11 ust. 1a); up to
  // 2021 it reduced the tax (art. 11 ust. 1 in the wording of those years).
  std::vector<Liczba> zdrowotneOdPrzychodu(static_cast<size_t>(P + 1)), zdrowotneOdPodatku(static_cast<size_t>(P + 1));
  for (int K = 1; K <= P; ++K) {
    const Liczba z = zdrowotneW[static_cast<size_t>(K)] + zdrowotneO[static_cast<size_t>(K)];
    (rok >= 2022 ? zdrowotneOdPrzychodu : zdrowotneOdPodatku)[static_cast<size_t>(K)] = z;
  }

  // Revenue intake.
  nLiczbaKatalogowZKtorychOdczytano = 0;
  if (!lWszystkie) {
    czytajZKatalogu("", rekord, wplyw, zleDlugi, s, *silent);
  } else {
    const std::string r = std::to_string(rok);
    auto firmaRoku = [&](const fs::path& f) {
      std::error_code ec;
      if (!fs::is_directory(f / r, ec) || !SaDaneFirmy(f)) return false;
      try {
        OdczytBezZmian bezZmian(f);
        auto lata = LataFirmy(f);
        return std::find(lata.begin(), lata.end(), rok) != lata.end();
      } catch (const std::exception&) {
        return false;  // a folder that cannot be opened holds no business to read
      }
    };
    const fs::path wlasna = Host().KatalogProgramu() / "Dane";
    if (firmaRoku(wlasna)) czytajZKatalogu(wlasna.string() + "/", rekord, wplyw, zleDlugi, s, *silent);
    const std::string biuro = Host().zmienna("KatalogBiura").tekstLub("");
    std::error_code ec;
    if (!biuro.empty() && fs::is_directory(biuro, ec)) {
      std::vector<fs::path> foldery;
      for (const auto& e : fs::directory_iterator(biuro, ec))
        if (e.is_directory(ec)) foldery.push_back(e.path());
      std::sort(foldery.begin(), foldery.end());
      for (const auto& f : foldery)
        if (firmaRoku(f)) czytajZKatalogu(f.string() + "/", rekord, wplyw, zleDlugi, s, *silent);
    }
  }

  // Notice: the person was found in no other business.
  if (!*silent && hostMa("FormAktualizujWszystkieDzialalnosci") && Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false) &&
      nLiczbaKatalogowZKtorychOdczytano <= 1 && aWspolnik.size() == 1) {
    Powiadomienie("Nie pobrano danych z wielu działalności.\r\n\r\nSprawdź czy imię, nazwisko, NIP oraz PESEL osoby fizycznej w "
                  "różnych działalnościach są zgodne.\r\n\r\nOpcja aktualizacji wielu działalności zostanie wyłączona.");
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(false));
    if (oAktualizacjaWszystkichDzialalnosci) oAktualizacjaWszystkichDzialalnosci->UstawDana(Wartosc(false));
  }

  // The reliefs count from 2022 on; a register of private rental has neither relief nor loss.
  if (rok <= 2021) ulgaR4P = ulgaPeme = ulgaPow = false;
  if (najemPrywatny) {
    ulgaR4P = ulgaPeme = ulgaPow = false;
    strata = kZero;
  }

  const bool epnpp = ustawienieUstawione("EPNPP");
  Liczba pulaSpoleczna, pulaZdrowotna, pulaUlgi, pulaZwiekszen, pulaZmniejszen;
  auto& podatek = s.podatek;
  auto& przychody = s.przychody;
  auto E = [&](int K, int e) -> Liczba& { return podatek[static_cast<size_t>(K - 1)][static_cast<size_t>(e)]; };
  auto R = [&](int K, int e) -> Liczba& { return przychody[static_cast<size_t>(K - 1)].k[static_cast<size_t>(e)]; };
  for (int K = 1; K <= P; ++K) {
    R(K, n + 4) = zleDlugi[static_cast<size_t>(K)].first;
    R(K, n + 5) = zleDlugi[static_cast<size_t>(K)].second;
  }

  for (int K = 1; K <= P; ++K) {
    const size_t k = static_cast<size_t>(K);
    // 1. The period's insurance joins its pools.
    if (!spoleczneW[k].zero()) wierszOdliczen(s.odliczenia, "Ubezpieczenie społeczne").kwota += spoleczneW[k];
    if (!spoleczneO[k].zero()) wierszOdliczen(s.odliczenia, "Ubezpieczenie społeczne osoby współpracującej").kwota += spoleczneO[k];
    if (!epMies) {
      pulaSpoleczna += spoleczneW[k] + spoleczneO[k];
    } else if (!spoleczneW[k].zero() || !spoleczneO[k].zero()) {
      pulaSpoleczna = spoleczneW[k] + spoleczneO[k];
    }
    if (!zdrowotneOdPrzychodu[k].zero()) {
      if (!zdrowotneW[k].zero()) {
        wierszOdliczen(s.odliczenia, "Ubezpieczenie zdrowotne").kwota += zdrowotneW[k];
        pulaZdrowotna += zdrowotneW[k];
      }
      if (!zdrowotneO[k].zero()) {
        wierszOdliczen(s.odliczenia, "Ubezpieczenie zdrowotne osoby współpracującej").kwota += zdrowotneO[k];
        pulaZdrowotna += zdrowotneO[k];
      }
    }
    // 2. The relief and the loss, once a year (art. 11 ust. 1: the loss
    // joins the social insurance deducted from revenue).
    if (K == 1 && !epMies) {
      if (ulgaPeme || ulgaR4P || ulgaPow) {
        pulaUlgi += kLimitUlgi;
        if (ulgaPeme) s.odliczenia.push_back({"Ulga dla pracujących seniorów", kLimitUlgi, kKodSeniorzy});
        else if (ulgaR4P) s.odliczenia.push_back({"Ulga dla rodzin 4+", kLimitUlgi, kKodRodziny});
        else s.odliczenia.push_back({"Ulga na powrót", kLimitUlgi, kKodPowrot});
      }
      if (!strata.zero()) {
        pulaSpoleczna += strata;
        s.odliczenia.push_back({"Strata z lat ubiegłych", strata, 0});
      }
    }
    // 3. Revenue per rate; negative revenue moves on to the next period.
    std::vector<ParaPrzychodu> baza(static_cast<size_t>(n));
    Liczba T, B;
    for (int i = 1; i <= n; ++i) {
      const size_t ii = static_cast<size_t>(i - 1);
      const ParaPrzychodu p = wplyw[k][ii];
      baza[ii] = p;
      if ((p.firma + p.najem).znak() > 0) T += p.firma + p.najem;
      if (p.firma.znak() > 0) B += p.firma;
      else if (!epnpp && K < P) wplyw[k + 1][ii].firma += p.firma;
      if (p.najem.znak() <= 0 && !epnpp && K < P) wplyw[k + 1][ii].najem += p.najem;
      przychody[k - 1].pary[ii] = p;
      R(K, i) = p.firma + p.najem;
    }
    // 4. Rate shares.
    if (!T.zero())
      for (int i = 1; i <= n; ++i) udzialy[k][static_cast<size_t>(i - 1)] = R(K, i) / T;
    // 5. Health insurance from business revenue, in proportion to it.
    Liczba H = std::max(kZero, std::min(pulaZdrowotna, B));
    if (B.znak() > 0)
      for (auto& p : baza)
        if (p.firma.znak() > 0) p.firma = p.firma - H * p.firma / B;
    pulaZdrowotna -= H;
    // 6. Bases.
    std::vector<Liczba> podstawa(static_cast<size_t>(n));
    for (size_t i = 0; i < podstawa.size(); ++i) podstawa[i] = baza[i].firma + baza[i].najem;
    // 7. Bad-debt pools.
    pulaZwiekszen += R(K, n + 4);
    pulaZmniejszen += R(K, n + 5);
    // 8. The share period: the latest one whose shares do not add up to 0.
    int sp = K;
    auto sumaUdzialow = [&](int x) {
      Liczba suma;
      for (const auto& u : udzialy[static_cast<size_t>(x)]) suma += u;
      return suma;
    };
    while (sp > 1 && sumaUdzialow(sp).zero()) --sp;
    const auto& u = udzialy[static_cast<size_t>(sp)];
    auto porcja = [](const Liczba& pula, const Liczba& udzial, const Liczba& podstawa) {
      Liczba x = pula * udzial;
      if (x > podstawa) x = podstawa;
      return x.znak() < 0 ? kZero : x;
    };
    // 9. Relief, increase and decrease, rate by rate.
    Liczba ulgaWziete, zwiekszoneWziete, zmniejszoneWziete, spoleczneWziete;
    for (int i = 0; i < n; ++i) {
      const size_t ii = static_cast<size_t>(i);
      if (u[ii].zero()) continue;
      Liczba x = porcja(pulaUlgi, u[ii], podstawa[ii]);
      podstawa[ii] -= x;
      ulgaWziete += x;
      x = pulaZwiekszen * u[ii];
      podstawa[ii] += x;
      zwiekszoneWziete += x;
      x = porcja(pulaZmniejszen, u[ii], podstawa[ii]);
      podstawa[ii] -= x;
      zmniejszoneWziete += x;
    }
    // 10. Social insurance with the loss.
    for (int i = 0; i < n; ++i) {
      const size_t ii = static_cast<size_t>(i);
      if (podstawa[ii].zero()) continue;
      const Liczba x = porcja(pulaSpoleczna, u[ii], podstawa[ii]);
      podstawa[ii] -= x;
      spoleczneWziete += x;
    }
    // 11. What the period took leaves the pools.
    pulaUlgi -= ulgaWziete;
    pulaZwiekszen -= zwiekszoneWziete;
    pulaZmniejszen -= zmniejszoneWziete;
    pulaSpoleczna -= spoleczneWziete;
    // 12. Bases in whole złoty (ordynacja podatkowa, art. 63 § 1: below 50
    // groszy dropped, from 50 up to the next złoty), whatever the company's
    // old setting on rounding the sums says.
    for (int i = 1; i <= n; ++i) {
      Liczba& b = podstawa[static_cast<size_t>(i - 1)];
      if (b.znak() >= 0) E(K, 2 * n + 6) += b;
      b = Z(b, 0);
      if (epnpp && b.znak() < 0) b = kZero;
      E(K, 2 * i - 1) = b;
    }
    // 13.
    E(K, 2 * n + 4) = H + spoleczneWziete;
    E(K, 2 * n + 7) = ulgaWziete;
    E(K, 2 * n + 8) = zwiekszoneWziete;
    E(K, 2 * n + 9) = zmniejszoneWziete;
  }

  // Tax per rate (art. 12 ust. 1): the base times the rate, to the grosz.
  for (int K = 1; K <= P; ++K)
    for (int i = 1; i <= n; ++i) {
      Liczba& b = E(K, 2 * i - 1);
      Liczba& t = E(K, 2 * i);
      t = Z(b * stawki[static_cast<size_t>(i - 1)] / Liczba(100), 2);
      if (b.znak() < 0) b = kZero;
      if (t.znak() < 0) t = kZero;
    }
  for (int K = 1; K <= P; ++K) {
    const size_t k = static_cast<size_t>(K);
    R(K, n + 2) = spoleczneW[k] + spoleczneO[k];
    R(K, n + 3) = zdrowotneOdPodatku[k] + zdrowotneOdPrzychodu[k];
    Liczba sb, st;
    for (int i = 1; i <= n; ++i) {
      sb += E(K, 2 * i - 1);
      st += E(K, 2 * i);
    }
    E(K, 2 * n + 1) = sb;
    E(K, 2 * n + 2) = st;
  }
  // The tax to pay, after the health insurance deducted from it (years up
  // to 2021), is paid in whole złoty (ordynacja podatkowa, art. 63 § 1).
  Liczba pulaPodatkowa;
  for (int K = 1; K <= P; ++K) {
    const Liczba z = zdrowotneOdPodatku[static_cast<size_t>(K)];
    if (epMies) pulaPodatkowa = z;
    else pulaPodatkowa += z;
    Liczba uz = std::min(pulaPodatkowa, E(K, 2 * n + 2));
    if (uz.znak() < 0) uz = kZero;
    pulaPodatkowa -= uz;
    E(K, 2 * n + 3) = Z(E(K, 2 * n + 2) - uz, 0);
    E(K, 2 * n + 5) = uz;
  }
  // Later periods hold nothing yet.
  for (int K = c + 1; K <= P; ++K) {
    std::fill(podatek[static_cast<size_t>(K - 1)].begin(), podatek[static_cast<size_t>(K - 1)].end(), kZero);
    std::fill(przychody[static_cast<size_t>(K - 1)].k.begin(), przychody[static_cast<size_t>(K - 1)].k.end(), kZero);
    for (auto& p : przychody[static_cast<size_t>(K - 1)].pary) p = {};
  }
  // Contributions are found through the partners' card file: with no one on
  // it who has a share (the owner of a sole trader's business included),
  // none can be deducted, which the list says rather than showing nothing.
  if (s.odliczenia.empty())
    s.odliczenia.push_back({aWspolnik.empty() && !najemPrywatny ? kBezWspolnikow : "Brak odliczeń", kZero, 0});
  std::stable_sort(s.odliczenia.begin(), s.odliczenia.end(), [](const auto& a, const auto& b) { return a.opis < b.opis; });
  // Each row shows its own revenue again, without what the period before carried into it.
  if (!epnpp)
    for (int K = P - 1; K >= 1; --K)
      for (int i = 1; i <= n; ++i)
        if (R(K, i).znak() < 0) R(K + 1, i) -= R(K, i);
  for (int K = 1; K <= P; ++K) {
    Liczba suma;
    for (int i = 1; i <= n; ++i) suma += R(K, i);
    R(K, n + 1) = suma;
  }
  for (int K = 1; K <= P; ++K) {
    Liczba& x = E(K, 2 * n + 6);
    x = x + E(K, 2 * n + 7) + E(K, 2 * n + 4) + E(K, 2 * n + 9) - E(K, 2 * n + 8);
    if (x.znak() < 0) x = kZero;
  }
  // The total row: the periods up to the chosen one; revenue pairs add only what is above 0.
  for (int K = 1; K <= std::min(c, P); ++K) {
    for (size_t e = 1; e < podatek[0].size(); ++e) E(P + 1, static_cast<int>(e)) += E(K, static_cast<int>(e));
    for (size_t e = 1; e < przychody[0].k.size(); ++e) R(P + 1, static_cast<int>(e)) += R(K, static_cast<int>(e));
    for (int i = 0; i < n; ++i) {
      const ParaPrzychodu& p = przychody[static_cast<size_t>(K - 1)].pary[static_cast<size_t>(i)];
      ParaPrzychodu& t = przychody[static_cast<size_t>(P)].pary[static_cast<size_t>(i)];
      if (p.firma.znak() > 0) t.firma += p.firma;
      if (p.najem.znak() > 0) t.najem += p.najem;
    }
  }
  return s;
}

// ---------------------------------------------------------------- reading one business

namespace {
// The person's identity key in a partner table: NIP without separators,
// an 11-character PESEL, and the name without diacritics, in capitals.
struct Tozsamosc {
  std::string nip, pesel, nazwa;
};
std::string bezPolskichZnakow(std::string t) {
  static const std::pair<const char*, const char*> z[] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
                                                          {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
                                                          {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
  for (const auto& [a, b] : z) t = StrTran(t, a, b);
  return t;
}
Tozsamosc tozsamosc() {
  Tozsamosc t;
  t.nip = AllTrim(StrTran(StrTran(pole("NIP").tekstLub(""), "-"), " "));
  t.pesel = AllTrim(pole("PESEL").tekstLub(""));
  if (Len(t.pesel) != 11) t.pesel.clear();
  t.nazwa = Upper(AllTrim(AllTrim(bezPolskichZnakow(pole("NAZWISKO").tekstLub(""))) + " " + AllTrim(bezPolskichZnakow(pole("IMIE").tekstLub("")))));
  return t;
}

// While another business is read the host names it; the guard names the
// current one again however the reading ends.
class InnaFirma {
 public:
  explicit InnaFirma(const fs::path& katalog) : korzen_(Host().KatalogKorzenia()) {
    Host().ustawKatalogKorzenia(katalog);
    wybierzTaFirme();
  }
  ~InnaFirma() {
    try {
      Host().ustawKatalogKorzenia(korzen_);
      wybierzTaFirme();
    } catch (...) {
    }
  }
  InnaFirma(const InnaFirma&) = delete;
  InnaFirma& operator=(const InnaFirma&) = delete;

 private:
  // The company objects (oFirma, the settings, the quarters) follow the named business.
  static void wybierzTaFirme() { OtworzObiektyFirmy(); }
  fs::path korzen_;
};

// The lump-sum bad-debt relief of a year by booking month: {increases,
// decreases} of revenue; the partner's share when one is asked for.
std::vector<std::pair<Liczba, Liczba>> ulgaNaZleDlugi(int rok, long wspolnikRekord) {
  std::vector<std::pair<Liczba, Liczba>> w(13);
  if (Klasa* k = Rejestr::instancja().klasa("UlgaNaZleDlugiRyczalt"); k && k->metodaKlasy("otworz")) {
    const Wartosc a[] = {Wartosc(Data(rok, 1, 1)), Wartosc(Data(rok, 12, 31)), Wartosc(), Wartosc(), Wartosc(), Wartosc(wspolnikRekord),
                         Wartosc(true)};
    const int obszar = k->wyslij("otworz", a).calkowitaLub(0);
    WybierzObszar(obszar);
    for (DbGoTop(); !Eof(); DbSkip()) {
      const Data d = FunkcjeKsiegowe::dataKsiegowania();
      if (d.pusta()) continue;
      w[static_cast<size_t>(d.miesiac())].first += FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod();
      w[static_cast<size_t>(d.miesiac())].second += FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod();
    }
    ZamknijZbior();
    return w;
  }
  // Without the relief register the relief entries of the journal are read as they stand.
  std::array<Liczba, 12> udzial{};
  udzial.fill(Liczba(100));
  std::array<std::string, 12> zmianyW{};
  if (wspolnikRekord != 0) {
    KontekstZbioru k;
    OTWORZZBIOR("WSPOLNIK");
    long ilu = 0;
    for (DbGoTop(); !Eof(); DbSkip())
      if (!OsobaWspolpracujaca::toOsobaWspolpracujaca(AllTrim(pole("KOD_T_UB").tekstLub("")))) ++ilu;
    DbGoto(wspolnikRekord);
    if (ilu > 1 && !Eof()) {
      for (int m = 1; m <= 12; ++m) udzial[static_cast<size_t>(m - 1)] = pole((m < 10 ? "UDZIAL0" : "UDZIAL") + std::to_string(m)).liczbaLub(Liczba(0));
      zmianyW = Wspolnik::przeczytajZmianyZDBDoTablicy();
    }
    ZamknijZbior();
  }
  KontekstZbioru k;
  for (bool b = XQL("FROM DZIENNIK WHERE ROK={1}", Wartosc(rok)); b; b = XQLNEXT()) {
    if (!FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) continue;
    const Data d = FunkcjeKsiegowe::dataKsiegowania(rok);
    if (d.pusta() || d.rok() != rok) continue;
    const size_t m = static_cast<size_t>(d.miesiac());
    const Liczba u = Wspolnik::udzialNaDzien(d, zmianyW[m - 1], udzial[m - 1]);
    w[m].first += Z(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZwiekszajacychPrzychod() * u / Liczba(100), 2);
    w[m].second += Z(FunkcjeKsiegowe::wartoscZobowiazanIWierzytelnosciZmniejszajacychPrzychod() * u / Liczba(100), 2);
  }
  XQLCLOSE();
  return w;
}
}  // namespace

bool EwidencjaPrzychodowSumy::czytajZKatalogu(const std::string& katalog, long wspolnikRekord, std::vector<std::vector<ParaPrzychodu>>& wplyw,
                                              std::vector<std::pair<Liczba, Liczba>>& zleDlugi, SumyRyczaltu& s, bool silent) {
  KontekstZbioru kontekst;
  const int rok = RokKsiegowy();
  const fs::path folder = katalog.empty() ? fs::path() : fs::path(katalog).parent_path();
  const bool biezaca = katalog.empty() || fs::weakly_canonical(folder) == fs::weakly_canonical(Host().KatalogKorzenia());
  // The periods of the tax are the current business's, whatever the other one settles.
  std::vector<int> okres(13);
  for (int m = 1; m <= 12; ++m) okres[static_cast<size_t>(m)] = okresKsiegowy(m);

  // Another business is only read: its tables keep their structure and data.
  std::optional<OdczytBezZmian> bezZmian;
  if (!biezaca) bezZmian.emplace(folder);
  long rekord = wspolnikRekord;
  if (wspolnikRekord != 0 && !biezaca) {
    // The same person in the other business: by NIP, PESEL and name.
    Tozsamosc szukana;
    {
      KontekstZbioru k;
      OTWORZZBIOR("WSPOLNIK");
      DbGoto(wspolnikRekord);
      szukana = tozsamosc();
      ZamknijZbior();
    }
    rekord = 0;
    try {
      KontekstZbioru k;
      OTWORZZBIOR((folder / std::to_string(rok) / "WSPOLNIK").string());
      for (DbGoTop(); !Eof() && rekord == 0; DbSkip()) {
        const Tozsamosc t = tozsamosc();
        // An empty NIP and an empty PESEL never make two people one.
        if ((t.nip.empty() && t.pesel.empty()) || (szukana.nip.empty() && szukana.pesel.empty())) continue;
        if (t.nip == szukana.nip && t.pesel == szukana.pesel && t.nazwa == szukana.nazwa) rekord = RecNo();
      }
      ZamknijZbior();
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
      rekord = 0;
    }
    if (rekord == 0) return false;
  }
  ++nLiczbaKatalogowZKtorychOdczytano;
  std::optional<InnaFirma> inna;
  if (!biezaca) inna.emplace(folder);

  const int n = static_cast<int>(wplyw.empty() ? 0 : wplyw[0].size());
  const size_t P = s.roczny.size();
  {
    const int obszar = EwidencjaPrzychodow::otworz(Data(rok, 1, 1), Data(rok, 12, 31), nNumerEwidencji, std::nullopt,
                                                   biezaca ? std::optional<std::string>() : std::optional<std::string>(folder.string()), rekord, silent);
    WybierzObszar(obszar);
    std::shared_ptr<OknoPostepu> postep;
    if (!silent) postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(RecCount()), "Sumy");
    // Asked once for the rows: the company's choice and the fields' positions.
    const bool zDatySprzedazy = FunkcjeKsiegowe::przychodZDatySprzedazy();
    std::vector<std::string> nazwy{"KONTO"};
    for (int j = 1; j <= n && j <= 10; ++j) nazwy.push_back("K_" + std::to_string(6 + j) + "_WSP");
    PolaRekordu wiersz(std::move(nazwy));
    for (DbGoTop(); !Eof(); DbSkip()) {
      const Data d = FunkcjeKsiegowe::dataUzyskaniaPrzychodu(0, zDatySprzedazy);
      const size_t K = d.pusta() || d.rok() != rok ? 0 : static_cast<size_t>(okres[static_cast<size_t>(d.miesiac())]);
      if (K >= 1 && K <= P) {
        const bool prywatny = KontaNajmu::najemPrywatny(std::string(wiersz.tekst(0)));
        for (int j = 1; j <= n && j <= 10; ++j) {
          const Liczba v = wiersz.liczba(static_cast<size_t>(j));
          (prywatny ? wplyw[K][static_cast<size_t>(j - 1)].najem : wplyw[K][static_cast<size_t>(j - 1)].firma) += v;
          (prywatny ? s.roczny[K - 1][static_cast<size_t>(j - 1)].najem : s.roczny[K - 1][static_cast<size_t>(j - 1)].firma) += v;
        }
      }
      if (postep) postep->zrob();
    }
    ZamknijZbior(obszar);
    if (postep) postep->destroy();
  }
  const auto ulga = ulgaNaZleDlugi(rok, rekord);
  for (int m = 1; m <= 12; ++m) {
    const size_t K = static_cast<size_t>(okres[static_cast<size_t>(m)]);
    if (K < 1 || K >= zleDlugi.size()) continue;
    zleDlugi[K].first += ulga[static_cast<size_t>(m)].first;
    zleDlugi[K].second += ulga[static_cast<size_t>(m)].second;
  }
  return true;
}
