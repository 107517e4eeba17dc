// The sums window's side of the lump-sum tax: the periods of the year, the
// partner's flags and contributions, the revenue read from one business or
// from all of them, handed to obliczRyczalt, and its result laid out in the
// browsers' columns.
#include <algorithm>
#include <functional>

#include "EwidencjaPrzychodow.h"
#include "EwidencjaPrzychodowSumy.h"
#include "UlgaNaZleDlugiRyczaltu.h"
#include "ksiegi/zus/SkladkiZUS.h"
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
const Liczba kZero(0);

bool hostMa(const char* n) { return ZmiennePubliczne::instancja().istnieje(n); }

using PoleBiezacegoRekordu::pole;

// The contributions deducted from a partner's revenue month by month
// (ustawa o zryczałtowanym podatku dochodowym, art. 11 ust. 1 and 1a): the
// partner's own (only for a partner, by their PESEL) and those of the
// persons cooperating with the partner.
struct SkladkiRyczaltu {
  std::vector<SkladkiDoOdliczenia> wlasne = std::vector<SkladkiDoOdliczenia>(12), wspolpracujacych;
};
SkladkiRyczaltu skladkiDoOdliczenia(int rok, bool wspolnika, const std::string& pesel) {
  SkladkiRyczaltu w;
  if (wspolnika) w.wlasne = SkladkiZUS::doOdliczenia(rok, pesel);
  w.wspolpracujacych = SkladkiZUS::doOdliczeniaWspolpracujacych(rok, pesel);
  return w;
}
}  // namespace

std::array<bool, 4> EwidencjaPrzychodowSumy::kwartaly() const { return UstawieniaFirmyRoku::kwartalyRyczaltu(); }

// ---------------------------------------------------------------- periods

int okresRyczaltu(const std::array<bool, 4>& kw, int m) {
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

int okresPoMiesiacu(const std::array<bool, 4>& kw, int miesiac) {
  int licznik = 1;
  for (int q = 1; q <= 4; ++q) {
    if (kw[static_cast<size_t>(q - 1)]) {
      if (miesiac < 3 * q - 2) return licznik;
      ++licznik;
    } else {
      for (int j = 1; j <= 3; ++j) {
        if (miesiac < 3 * (q - 1) + j) return licznik;
        ++licznik;
      }
    }
  }
  return licznik;
}

int EwidencjaPrzychodowSumy::okresKsiegowy(int m) const { return okresRyczaltu(kwartaly(), m); }

int EwidencjaPrzychodowSumy::maxUwzglednianyOkres() const { return okresPoMiesiacu(kwartaly(), nMiesiac); }

void EwidencjaPrzychodowSumy::pokazTylkoNiektoreMiesiace(SumyRyczaltu& s) {
  const size_t m = static_cast<size_t>(std::max(1, maxUwzglednianyOkres()));
  // Positions are 1-based; the total row, the last one, always stays.
  for (size_t i = s.podatek.size() - 1; i >= m && i >= 1; --i) {
    s.podatek.erase(s.podatek.begin() + static_cast<long>(i - 1));
    s.przychody.erase(s.przychody.begin() + static_cast<long>(i - 1));
    if (i - 1 < s.okresy.size()) s.okresy.erase(s.okresy.begin() + static_cast<long>(i - 1));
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
  // Read once for every partner computed: the year's settings and the card file.
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const std::vector<WierszWspolnikaRyczaltu> wspolnicy = wierszeWspolnikow();
  SumyRyczaltu s;
  if (*wspolnik == 0 && !aWspolnik.empty()) {
    for (size_t i = 1; i <= aWspolnik.size(); ++i) dodajSumy(s, obliczeniaWspolnika(static_cast<int>(i), false, *silent, u, wspolnicy));
    if (s.odliczenia.size() > 1)
      s.odliczenia.erase(std::remove_if(s.odliczenia.begin(), s.odliczenia.end(), [](const auto& o) { return o.opis == "Brak odliczeń"; }),
                         s.odliczenia.end());
  } else {
    s = obliczeniaWspolnika(*wspolnik, wszystkie, *silent, u, wspolnicy);
  }
  ulozWKolumnach(s);
  return s;
}

void EwidencjaPrzychodowSumy::dodajSumy(SumyRyczaltu& razem, const SumyRyczaltu& s) {
  if (razem.okresy.empty()) {
    razem = s;
    return;
  }
  dodajWynik(razem, s);
  for (size_t r = 0; r < razem.roczny.size() && r < s.roczny.size(); ++r)
    for (size_t i = 0; i < razem.roczny[r].size() && i < s.roczny[r].size(); ++i) {
      razem.roczny[r][i].firma += s.roczny[r][i].firma;
      razem.roczny[r][i].najem += s.roczny[r][i].najem;
    }
}

void EwidencjaPrzychodowSumy::ulozWKolumnach(SumyRyczaltu& s) {
  const size_t n = s.okresy.empty() ? 0 : s.okresy[0].podstawa.size();
  s.podatek.assign(s.okresy.size(), std::vector<Liczba>(2 * n + 11, kZero));
  s.przychody.assign(s.okresy.size(), WierszPrzychodow{std::vector<Liczba>(n + 8, kZero), std::vector<ParaPrzychodu>(n)});
  for (size_t r = 0; r < s.okresy.size(); ++r) {
    const OkresRyczaltu& w = s.okresy[r];
    auto& e = s.podatek[r];
    for (size_t i = 1; i <= n; ++i) {
      e[2 * i - 1] = w.podstawa[i - 1];
      e[2 * i] = w.ryczalt[i - 1];
    }
    e[2 * n + 1] = w.podstawaRazem;
    e[2 * n + 2] = w.ryczaltRazem;
    e[2 * n + 3] = w.doZaplaty;
    e[2 * n + 4] = w.odliczenia;
    e[2 * n + 5] = w.zdrowotneOdRyczaltu;
    e[2 * n + 6] = w.przychodPrzedOdliczeniami;
    e[2 * n + 7] = w.zwolniony;
    e[2 * n + 8] = w.zwiekszenia;
    e[2 * n + 9] = w.zmniejszenia;
    auto& k = s.przychody[r].k;
    for (size_t i = 1; i <= n; ++i) k[i] = w.przychod[i - 1];
    k[n + 1] = w.przychodRazem;
    k[n + 2] = w.spoleczne;
    k[n + 3] = w.zdrowotne;
    k[n + 4] = w.zleDlugiZwiekszenia;
    k[n + 5] = w.zleDlugiZmniejszenia;
    s.przychody[r].pary = w.pary;
  }
}

SumyRyczaltu EwidencjaPrzychodowSumy::obliczeniaWspolnika(int nrWspolnika, std::optional<bool> wszystkie, bool bezPowiadomien,
                                                          const UstawieniaFirmyRoku& u, const std::vector<WierszWspolnikaRyczaltu>& wspolnicy) {
  std::optional<int> wspolnik = nrWspolnika;
  std::optional<bool> silent = bezPowiadomien;
  if (hostMa("FormAktualizujWszystkieDzialalnosci")) {
    if (!wszystkie) wszystkie = Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false);
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(*wszystkie));
  }
  const bool lWszystkie = wszystkie.value_or(false);
  const int rok = RokKsiegowy();

  // Period rows.
  const std::array<bool, 4>& kw = u.ryczaltKwartalnie;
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
  nPos = okresRyczaltu(kw, nMiesiac);

  DaneRyczaltu d;
  d.rok = rok;
  d.stawki = StawkiRyczaltu::PobierzStawki();
  d.okres = nPos;
  const size_t n = d.stawki.size();
  d.okresy.assign(static_cast<size_t>(P), OkresDanychRyczaltu{std::vector<ParaPrzychodu>(n), {}, {}, {}, {}, {}, {}});
  SumyRyczaltu s;
  s.roczny.assign(static_cast<size_t>(P), std::vector<ParaPrzychodu>(n));
  // The revenue pairs as read, and the bad-debt increases and decreases of each period (rows 1 … P).
  std::vector<std::vector<ParaPrzychodu>> wplyw(static_cast<size_t>(P + 2), std::vector<ParaPrzychodu>(n));
  std::vector<std::pair<Liczba, Liczba>> zleDlugi(static_cast<size_t>(P + 1));
  // Month m's period (quarterly quarters sum their months); a month no row
  // holds counts nowhere.
  OkresDanychRyczaltu poza;
  auto okresMiesiaca = [&](int m) -> OkresDanychRyczaltu& {
    const int K = okresRyczaltu(kw, m);
    return K >= 1 && K <= P ? d.okresy[static_cast<size_t>(K - 1)] : poza;
  };

  // Partner: the flags, the loss and the insurance of each period, from the card file as read.
  std::optional<WierszWspolnikaRyczaltu> partner;
  if (*wspolnik >= 1 && static_cast<size_t>(*wspolnik) <= aWspolnik.size()) {
    const long rekord = aWspolnik[static_cast<size_t>(*wspolnik - 1)].rekord;
    const auto it = std::find_if(wspolnicy.begin(), wspolnicy.end(), [&](const auto& w) { return w.rekord == rekord; });
    partner = it != wspolnicy.end() ? *it : WierszWspolnikaRyczaltu{};
    partner->rekord = rekord;
  }
  const std::string pesel = partner ? partner->pesel : std::string(11, ' ');
  if (partner) {
    d.zusMiesiecznie = partner->zusMiesiecznie;
    d.ulgaRodziny = partner->ulgaRodziny;
    d.ulgaSeniorzy = partner->ulgaSeniorzy;
    d.ulgaPowrot = partner->ulgaPowrot;
    d.strata = partner->strata;
  }
  const SkladkiRyczaltu skladki = skladkiDoOdliczenia(rok, partner.has_value(), pesel);
  for (int m = 1; m <= 12; ++m) {
    const size_t i = static_cast<size_t>(m - 1);
    okresMiesiaca(m).zdrowotne += skladki.wlasne[i].zdrowotne;
    okresMiesiaca(m).spoleczne += skladki.wlasne[i].spoleczne;
    okresMiesiaca(m).zdrowotneWspolpracujacej += skladki.wspolpracujacych[i].zdrowotne;
    okresMiesiaca(m).spoleczneWspolpracujacej += skladki.wspolpracujacych[i].spoleczne;
  }
  d.najemPrywatny = u.ewidencjaNajmuPrywatnego;

  // Revenue intake.
  nLiczbaKatalogowZKtorychOdczytano = 0;
  if (!lWszystkie) {
    czytajZKatalogu("", kw, partner ? &*partner : nullptr, wplyw, zleDlugi, s, *silent);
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
    if (firmaRoku(wlasna)) czytajZKatalogu(wlasna.string() + "/", kw, partner ? &*partner : nullptr, wplyw, zleDlugi, s, *silent);
    const std::string biuro = Host().zmienna("KatalogBiura").tekstLub("");
    std::error_code ec;
    if (!biuro.empty() && fs::is_directory(biuro, ec)) {
      std::vector<fs::path> foldery;
      for (const auto& e : fs::directory_iterator(biuro, ec))
        if (e.is_directory(ec)) foldery.push_back(e.path());
      std::sort(foldery.begin(), foldery.end());
      for (const auto& f : foldery)
        if (firmaRoku(f)) czytajZKatalogu(f.string() + "/", kw, partner ? &*partner : nullptr, wplyw, zleDlugi, s, *silent);
    }
  }
  for (size_t K = 1; K <= static_cast<size_t>(P); ++K) {
    d.okresy[K - 1].przychody = wplyw[K];
    d.okresy[K - 1].zwiekszenia = zleDlugi[K].first;
    d.okresy[K - 1].zmniejszenia = zleDlugi[K].second;
  }

  // Notice: the person was found in no other business.
  if (!*silent && hostMa("FormAktualizujWszystkieDzialalnosci") && Host().zmienna("FormAktualizujWszystkieDzialalnosci").logicznaLub(false) &&
      nLiczbaKatalogowZKtorychOdczytano <= 1 && aWspolnik.size() == 1) {
    Powiadomienie("Nie pobrano danych z wielu działalności.\r\n\r\nSprawdź czy imię, nazwisko, NIP oraz PESEL osoby fizycznej w "
                  "różnych działalnościach są zgodne.\r\n\r\nOpcja aktualizacji wielu działalności zostanie wyłączona.");
    Host().ustawZmienna("FormAktualizujWszystkieDzialalnosci", Wartosc(false));
    if (oAktualizacjaWszystkichDzialalnosci) oAktualizacjaWszystkichDzialalnosci->UstawDana(Wartosc(false));
  }

  d.bezPrzenoszenia = u.bezPrzenoszeniaUjemnegoPrzychodu;
  d.bezWspolnikow = aWspolnik.empty();
  static_cast<WynikRyczaltu&>(s) = obliczRyczalt(d);
  return s;
}

// ---------------------------------------------------------------- the partners' card file

std::vector<WierszWspolnikaRyczaltu> wierszeWspolnikow(const std::string& tabela) {
  std::vector<WierszWspolnikaRyczaltu> w;
  KontekstZbioru k;
  OTWORZZBIOR(tabela);
  for (DbGoTop(); !Eof(); DbSkip()) {
    WierszWspolnikaRyczaltu r;
    r.rekord = RecNo();
    r.wspolpracujaca = OsobaWspolpracujaca::toOsobaWspolpracujaca(AllTrim(pole("KOD_T_UB").tekstLub("")));
    r.nazwisko = pole("NAZWISKO").tekstLub("");
    r.imie = pole("IMIE").tekstLub("");
    r.nip = pole("NIP").tekstLub("");
    r.pesel = pole("PESEL").tekstLub(r.pesel);
    r.zusMiesiecznie = pole("EP_MIES").logicznaLub(false);
    r.ulgaRodziny = pole("ULGA_R4P").logicznaLub(false);
    r.ulgaSeniorzy = pole("ULGA_PEME").logicznaLub(false);
    r.ulgaPowrot = pole("ULGA_POW").logicznaLub(false);
    r.strata = pole("STRATA_LU").liczbaLub(kZero);
    for (int m = 1; m <= 12; ++m) r.udzialy[static_cast<size_t>(m - 1)] = pole(Wspolnicy::poleUdzialu(m)).liczbaLub(kZero);
    r.zmiany = Wspolnik::przeczytajZmianyZDBDoTablicy();
    w.push_back(std::move(r));
  }
  ZamknijZbior();
  return w;
}

namespace {
std::string bezPolskichZnakow(std::string t) {
  static const std::pair<const char*, const char*> z[] = {{"ą", "a"}, {"ć", "c"}, {"ę", "e"}, {"ł", "l"}, {"ń", "n"}, {"ó", "o"},
                                                          {"ś", "s"}, {"ź", "z"}, {"ż", "z"}, {"Ą", "A"}, {"Ć", "C"}, {"Ę", "E"},
                                                          {"Ł", "L"}, {"Ń", "N"}, {"Ó", "O"}, {"Ś", "S"}, {"Ź", "Z"}, {"Ż", "Z"}};
  for (const auto& [a, b] : z) t = StrTran(t, a, b);
  return t;
}
}  // namespace

// The person's identity key: NIP without separators, an 11-character PESEL,
// and the name without diacritics, in capitals.
WierszWspolnikaRyczaltu::Tozsamosc WierszWspolnikaRyczaltu::tozsamosc() const {
  Tozsamosc t;
  t.nip = AllTrim(StrTran(StrTran(nip, "-"), " "));
  t.pesel = AllTrim(pesel);
  if (Len(t.pesel) != 11) t.pesel.clear();
  t.nazwa = Upper(AllTrim(AllTrim(bezPolskichZnakow(nazwisko)) + " " + AllTrim(bezPolskichZnakow(imie))));
  return t;
}

long tenSamWspolnik(const std::vector<WierszWspolnikaRyczaltu>& wiersze, const WierszWspolnikaRyczaltu& szukany) {
  const auto s = szukany.tozsamosc();
  // An empty NIP and an empty PESEL never make two people one.
  if (s.nip.empty() && s.pesel.empty()) return 0;
  for (const auto& w : wiersze) {
    const auto t = w.tozsamosc();
    if (t.nip.empty() && t.pesel.empty()) continue;
    if (t.nip == s.nip && t.pesel == s.pesel && t.nazwa == s.nazwa) return w.rekord;
  }
  return 0;
}

// ---------------------------------------------------------------- the register's rows

std::vector<WierszPrzychoduRyczaltu> wierszeEwidencji(int ileStawek, OknoPostepu* postep) {
  std::vector<WierszPrzychoduRyczaltu> w;
  const size_t n = static_cast<size_t>(std::clamp(ileStawek, 0, static_cast<int>(EwidencjaPrzychodow::kKolumnyStawek)));
  // Asked once for the rows: the choice of the business read and the fields' positions.
  const bool zDatySprzedazy = UstawieniaFirmyRoku::wczytaj().dataUzyskaniaPrzychodu != 0;
  std::vector<std::string> nazwy{"KONTO"};
  for (size_t j = 1; j <= n; ++j) nazwy.push_back(EwidencjaPrzychodow::blizniakStawki(j));
  PolaRekordu wiersz(std::move(nazwy));
  w.reserve(static_cast<size_t>(RecCount()));
  for (DbGoTop(); !Eof(); DbSkip()) {
    WierszPrzychoduRyczaltu r;
    r.dataPrzychodu = FunkcjeKsiegowe::dataUzyskaniaPrzychodu(0, zDatySprzedazy);
    r.najemPrywatny = KontaNajmu::najemPrywatny(std::string(wiersz.tekst(0)));
    r.stawki.resize(n);
    for (size_t j = 1; j <= n; ++j) r.stawki[j - 1] = wiersz.liczba(j);
    w.push_back(std::move(r));
    if (postep) postep->zrob();
  }
  return w;
}

std::vector<Liczba> PrzychodyStawekWierszy(const std::vector<WierszPrzychoduRyczaltu>& wiersze) {
  std::vector<Liczba> s;
  for (const auto& r : wiersze) {
    if (s.size() < r.stawki.size()) s.resize(r.stawki.size());
    for (size_t j = 0; j < r.stawki.size(); ++j) s[j] += r.stawki[j];
  }
  return s;
}

std::vector<std::vector<ParaPrzychodu>> przychodyOkresow(const std::vector<WierszPrzychoduRyczaltu>& wiersze, int rok,
                                                         const std::array<bool, 4>& kwartalnie) {
  const int P = okresPoMiesiacu(kwartalnie, 12) - 1;
  size_t n = 0;
  for (const auto& r : wiersze) n = std::max(n, r.stawki.size());
  std::vector<std::vector<ParaPrzychodu>> w(static_cast<size_t>(P), std::vector<ParaPrzychodu>(n));
  for (const auto& r : wiersze) {
    const Data& d = r.dataPrzychodu;
    if (d.pusta() || d.rok() != rok) continue;
    const int K = okresRyczaltu(kwartalnie, d.miesiac());
    if (K < 1 || K > P) continue;
    for (size_t j = 0; j < r.stawki.size(); ++j) (r.najemPrywatny ? w[static_cast<size_t>(K - 1)][j].najem : w[static_cast<size_t>(K - 1)][j].firma) += r.stawki[j];
  }
  return w;
}

// ---------------------------------------------------------------- reading one business

namespace {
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

}  // namespace

bool EwidencjaPrzychodowSumy::czytajZKatalogu(const std::string& katalog, const std::array<bool, 4>& kw, const WierszWspolnikaRyczaltu* wspolnik,
                                              std::vector<std::vector<ParaPrzychodu>>& wplyw, std::vector<std::pair<Liczba, Liczba>>& zleDlugi,
                                              SumyRyczaltu& s, bool silent) {
  KontekstZbioru kontekst;
  const int rok = RokKsiegowy();
  const fs::path folder = katalog.empty() ? fs::path() : fs::path(katalog).parent_path();
  const bool biezaca = katalog.empty() || fs::weakly_canonical(folder) == fs::weakly_canonical(Host().KatalogKorzenia());
  // The periods of the tax are the current business's, whatever the other one settles.
  std::vector<int> okres(13);
  for (int m = 1; m <= 12; ++m) okres[static_cast<size_t>(m)] = okresRyczaltu(kw, m);

  // Another business is only read: its tables keep their structure and data.
  std::optional<OdczytBezZmian> bezZmian;
  if (!biezaca) bezZmian.emplace(folder);
  long rekord = wspolnik ? wspolnik->rekord : 0;
  if (rekord != 0 && !biezaca) {
    // The same person in the other business: by NIP, PESEL and name.
    try {
      rekord = tenSamWspolnik(wierszeWspolnikow((folder / std::to_string(rok) / "WSPOLNIK").string()), *wspolnik);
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
    // otworz leaves the register's table selected; the function's context brings the caller's back.
    std::shared_ptr<OknoPostepu> postep;
    if (!silent) postep = std::make_shared<OknoPostepu>(nullptr, static_cast<int>(RecCount()), "Sumy");
    // The register's rows, read once, then summed into the current business's periods.
    const auto wiersze = wierszeEwidencji(n, postep.get());
    const auto przychody = przychodyOkresow(wiersze, rok, kw);
    for (size_t K = 1; K <= P && K <= przychody.size(); ++K)
      for (size_t j = 0; j < static_cast<size_t>(n) && j < przychody[K - 1].size(); ++j) {
        wplyw[K][j].firma += przychody[K - 1][j].firma;
        wplyw[K][j].najem += przychody[K - 1][j].najem;
        s.roczny[K - 1][j].firma += przychody[K - 1][j].firma;
        s.roczny[K - 1][j].najem += przychody[K - 1][j].najem;
      }
    ZamknijZbior(obszar);
    if (postep) postep->destroy();
  }
  // The relief register's own partner's share, read once.
  const auto ulga = UlgaRyczaltuWMiesiacach(WierszeUlgiRyczaltu(rok, rekord), rok);
  for (int m = 1; m <= 12; ++m) {
    const size_t K = static_cast<size_t>(okres[static_cast<size_t>(m)]);
    if (K < 1 || K >= zleDlugi.size()) continue;
    zleDlugi[K].first += ulga[static_cast<size_t>(m - 1)].zwieksza;
    zleDlugi[K].second += ulga[static_cast<size_t>(m - 1)].zmniejsza;
  }
  return true;
}
