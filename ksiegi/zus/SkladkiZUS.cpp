#include "SkladkiZUS.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/runtime/Adaptery.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using namespace PolaTabel;
// Version 2: the Labour Fund contribution, which the monthly ZUS posting books.
RejestracjaTabeli skladki({"SKLADKI", ZakresTabeli::Rok,
                           zKluczem({C("PESEL", 11), N("MIESIAC", 2), Kwota("SPOLECZNE"), Kwota("ZDROWOTNE"), Kwota("FUNDUSZ")}),
                           {{1, {"ROK", "PESEL", "MIESIAC"}}},
                           2,
                           {{2, KrokSchematu::Dodaj, "FUNDUSZ"}}});

using PoleBiezacegoRekordu::tekst;
}  // namespace

std::vector<SkladkiMiesiaca> SkladkiZUS::odczytaj(int rok, const std::string& pesel) {
  std::vector<SkladkiMiesiaca> w(12);
  for (int m = 1; m <= 12; ++m) w[static_cast<size_t>(m - 1)].miesiac = m;
  const std::string p = AllTrim(pesel);
  if (p.empty()) return w;
  KontekstZbioru k;
  for (bool b = XQL("FROM SKLADKI WHERE ROK={1} AND PESEL={2}", Wartosc(rok), Wartosc(p)); b; b = XQLNEXT()) {
    const int m = FieldGet("MIESIAC").calkowitaLub(0);
    if (m < 1 || m > 12) continue;
    w[static_cast<size_t>(m - 1)].spoleczne += FieldGet("SPOLECZNE").liczbaLub(Liczba(0));
    w[static_cast<size_t>(m - 1)].zdrowotne += FieldGet("ZDROWOTNE").liczbaLub(Liczba(0));
    w[static_cast<size_t>(m - 1)].fundusz += FieldGet("FUNDUSZ").liczbaLub(Liczba(0));
  }
  XQLCLOSE();
  return w;
}

bool SkladkiZUS::sa(int rok, const std::string& pesel) {
  const std::string p = AllTrim(pesel);
  if (p.empty()) return false;
  KontekstZbioru k;
  const bool jest = XQL("FROM SKLADKI WHERE ROK={1} AND PESEL={2}", Wartosc(rok), Wartosc(p));
  XQLCLOSE();
  return jest;
}

// Ustawa o systemie ubezpieczeń społecznych, art. 47 ust. 1: from 2023 the
// 20th of the next month; before, the 10th for a person paying for themselves.
Data SkladkiZUS::terminZaplaty(int rok, int miesiac) {
  const int r = miesiac >= 12 ? rok + 1 : rok, m = miesiac >= 12 ? 1 : miesiac + 1;
  return Data(r, m, r >= 2023 ? 20 : 10);
}

bool SkladkiZUS::zapisz(int rok, const std::string& pesel, int miesiac, const Liczba& spoleczne, const Liczba& zdrowotne,
                        const std::optional<Liczba>& fundusz) {
  KontekstZbioru k;
  const int obszar = OTWORZZBIOR(rok == RokKsiegowy() ? std::string("SKLADKI") : (Host().katalogRoku(rok) / "SKLADKI").string());
  UstawFiltrSQL("ROK={1} AND PESEL={2} AND MIESIAC={3}", {Wartosc(rok), Wartosc(AllTrim(pesel)), Wartosc(miesiac)});
  DbGoTop();
  const bool nowy = Eof();
  if (!(nowy ? RECAPPEND() : RECLOCK())) {
    ZamknijZbior(obszar);
    return false;
  }
  if (nowy) {
    FieldPut("ROK", rok);
    FieldPut("PESEL", AllTrim(pesel));
    FieldPut("MIESIAC", miesiac);
  }
  FieldPut("SPOLECZNE", spoleczne);
  FieldPut("ZDROWOTNE", zdrowotne);
  if (fundusz) FieldPut("FUNDUSZ", *fundusz);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior(obszar);
  return true;
}

// Social contributions reduce the lump-sum revenue in full (ustawa o
// zryczałtowanym podatku dochodowym, art. 11 ust. 1).
Liczba SkladkiZUS::spoleczneDoOdliczenia(const SkladkiMiesiaca& s) { return s.spoleczne; }

// From 2022 half of the health contribution paid reduces revenue (art. 11
// ust. 1a); up to 2021 the tax was reduced by 7.75 % of the 9 % base (art. 11
// ust. 1 in the wording of those years). The half is not rounded here: a
// quarter takes half of what its months paid together, and only the base
// it reduces is rounded (ordynacja podatkowa, art. 63 § 1).
Liczba SkladkiZUS::zdrowotneDoOdliczenia(int rok, const SkladkiMiesiaca& s) {
  if (rok >= 2022) return s.zdrowotne / Liczba(2);
  return (s.zdrowotne * Liczba::z("7.75") / Liczba(9)).zaokraglij(2);
}

std::vector<SkladkiDoOdliczenia> SkladkiZUS::doOdliczenia(int rok, const std::string& pesel) {
  std::vector<SkladkiDoOdliczenia> w;
  for (const auto& s : odczytaj(rok, pesel)) w.push_back({spoleczneDoOdliczenia(s), zdrowotneDoOdliczenia(rok, s)});
  return w;
}

std::vector<SkladkiDoOdliczenia> SkladkiZUS::doOdliczeniaWspolpracujacych(int rok, const std::string& peselWspolnika) {
  std::vector<std::string> osoby;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM WSPOLNIK"); b; b = XQLNEXT())
      if (OsobaWspolpracujaca::toOsobaWspolpracujaca(tekst("KOD_T_UB")) && tekst("DOLICZ_DO") == AllTrim(peselWspolnika) && !tekst("PESEL").empty())
        osoby.push_back(tekst("PESEL"));
    XQLCLOSE();
  }
  std::vector<SkladkiDoOdliczenia> w(12);
  for (const auto& o : osoby) {
    const auto s = doOdliczenia(rok, o);
    for (size_t m = 0; m < w.size(); ++m) {
      w[m].spoleczne += s[m].spoleczne;
      w[m].zdrowotne += s[m].zdrowotne;
    }
  }
  return w;
}

// ---------------------------------------------------------------- the classes by name

namespace {
// The partner's contributions: fromDb takes the PESEL of the current WSPOLNIK row.
// wczytaj(PESEL, year) answers the object for the posting, NIL when nothing is on file for that year.
// A month outside 1–12 has no contributions.
class ZUSWspolnika : public Obiekt {
 public:
  std::vector<SkladkiMiesiaca> s = std::vector<SkladkiMiesiaca>(12);
  int rok = 0;
  void fromDb() {
    rok = RokKsiegowy();
    s = SkladkiZUS::odczytaj(rok, tekst("PESEL"));
  }
  static std::shared_ptr<ZUSWspolnika> wczytaj(const std::string& pesel, std::optional<int> rok) {
    const int r = rok.value_or(RokKsiegowy());
    if (!SkladkiZUS::sa(r, AllTrim(pesel))) return nullptr;
    auto z = std::make_shared<ZUSWspolnika>();
    z->rok = r;
    z->s = SkladkiZUS::odczytaj(r, AllTrim(pesel));
    return z;
  }
  static Liczba funduszPracyDoKsiegowania(const std::string& pesel, std::optional<int> rok, int m) {
    if (m < 1 || m > 12) return Liczba(0);
    return SkladkiZUS::odczytaj(rok.value_or(RokKsiegowy()), pesel)[static_cast<size_t>(m - 1)].fundusz;
  }
  Data dataZaplaty(int m) const { return SkladkiZUS::terminZaplaty(rok, m); }
  Liczba spoleczneDoOdliczenia(int m) const { return miesiac(m) ? SkladkiZUS::spoleczneDoOdliczenia(*miesiac(m)) : Liczba(0); }
  Liczba zdrowotneDoOdliczenia(int m) const { return miesiac(m) ? SkladkiZUS::zdrowotneDoOdliczenia(rok, *miesiac(m)) : Liczba(0); }
  Liczba spoleczneDoKsiegowania(int m) const { return miesiac(m) ? miesiac(m)->spoleczne : Liczba(0); }
  Liczba zdrowotneDoKsiegowania(int m) const { return miesiac(m) ? miesiac(m)->zdrowotne : Liczba(0); }

 private:
  const SkladkiMiesiaca* miesiac(int m) const { return m >= 1 && m <= 12 ? &s[static_cast<size_t>(m - 1)] : nullptr; }
};

// The persons working with a partner: their WSPOLNIK rows carry the
// partner's PESEL in DOLICZ_DO. new(folder, year, partner's PESEL): the
// folder is the open company's, its tables are read.
class ZUSOsobyWspolpracujacej : public Obiekt {
 public:
  ZUSOsobyWspolpracujacej(const Wartosc&, std::optional<int> r, std::string p) : rok(r.value_or(RokKsiegowy())), pesel(std::move(p)) {}
  int rok = 0;
  std::string pesel;
  Wartosc aZdrowotne = Wartosc::nowaTablica(12), aSpoleczne = Wartosc::nowaTablica(12);
  void aktualizuj() {
    Tablica tz, ts;
    for (const auto& m : SkladkiZUS::doOdliczeniaWspolpracujacych(rok, pesel)) {
      tz.emplace_back(m.zdrowotne);
      ts.emplace_back(m.spoleczne);
    }
    aZdrowotne = Wartosc(std::move(tz));
    aSpoleczne = Wartosc(std::move(ts));
  }
};

Rejestracja<ZUSWspolnika> gZUSWspolnika("ZUSWspolnika", "", "Ksiegi", [](Definicja<ZUSWspolnika>& d) {
  using Z = ZUSWspolnika;
  d.konstruktor<>()
      .metoda("fromDb", &Z::fromDb, odpowiadaSoba)
      .metoda("ubezpieczenieSpoleczneDoOdliczenia", &Z::spoleczneDoOdliczenia)
      .metoda("ubezpieczenieZdrowotneDoOdliczenia", &Z::zdrowotneDoOdliczenia)
      .metoda("ubezpieczenieSpoleczneDoKsiegowania", &Z::spoleczneDoKsiegowania)
      .metoda("ubezpieczenieZdrowotneDoKsiegowania", &Z::zdrowotneDoKsiegowania)
      .metoda("dataZaplaty", &Z::dataZaplaty, domyslnie(1))
      .metodaKlasy("wczytaj", &Z::wczytaj)
      .metodaKlasy("funduszPracyDoKsiegowania", &Z::funduszPracyDoKsiegowania)
      .odczyt("nRok", &Z::rok);
});

Rejestracja<ZUSOsobyWspolpracujacej> gZUSOsoby("ZUSOsobyWspolpracujacej", "", "Ksiegi", [](Definicja<ZUSOsobyWspolpracujacej>& d) {
  using O = ZUSOsobyWspolpracujacej;
  d.konstruktor<Wartosc, std::optional<int>, std::string>()
      .metoda("aktualizuj", &O::aktualizuj, odpowiadaSoba)
      .odczyt("aZdrowotneDoOdliczenia", &O::aZdrowotne)
      .odczyt("aSpoleczneDoOdliczenia", &O::aSpoleczne);
});
}  // namespace
