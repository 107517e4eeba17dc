#include "SkladkiZUS.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Wspolnicy.h"

namespace {
using namespace PolaTabel;
// Version 2: the Labour Fund contribution, which the monthly ZUS posting books.
RejestracjaTabeli skladki({"SKLADKI", ZakresTabeli::Rok,
                           zKluczem({C("PESEL", 11), N("MIESIAC", 2), Kwota("SPOLECZNE"), Kwota("ZDROWOTNE"), Kwota("FUNDUSZ")}),
                           {{1, {"ROK", "PESEL", "MIESIAC"}}},
                           2,
                           {{2, KrokSchematu::Dodaj, "FUNDUSZ"}}});

std::string tekst(std::string_view n) { return PoleIstnieje(n) ? AllTrim(FieldGet(n).tekstLub("")) : std::string(); }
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
// ust. 1 in the wording of those years).
Liczba SkladkiZUS::zdrowotneDoOdliczenia(int rok, const SkladkiMiesiaca& s) {
  if (rok >= 2022) return (s.zdrowotne / Liczba(2)).zaokraglij(2);
  return (s.zdrowotne * Liczba::z("7.75") / Liczba(9)).zaokraglij(2);
}

// ---------------------------------------------------------------- the classes by name

namespace {
// The partner's contributions: fromDb takes the PESEL of the current WSPOLNIK row.
// wczytaj(PESEL, year) answers the object for the posting, NIL when nothing is on file for that year.
class ZUSWspolnika : public Obiekt {
 public:
  std::vector<SkladkiMiesiaca> s = std::vector<SkladkiMiesiaca>(12);
  int rok = 0;
  void fromDb() {
    rok = RokKsiegowy();
    s = SkladkiZUS::odczytaj(rok, tekst("PESEL"));
  }
  const SkladkiMiesiaca* miesiac(const Wartosc& m) const {
    const int x = m.calkowitaLub(0);
    return x >= 1 && x <= 12 ? &s[static_cast<size_t>(x - 1)] : nullptr;
  }
};

// The persons working with a partner: their WSPOLNIK rows carry the
// partner's PESEL in DOLICZ_DO.
class ZUSOsobyWspolpracujacej : public Obiekt {
 public:
  int rok = 0;
  std::string pesel;
  Wartosc aZdrowotne = Wartosc::nowaTablica(12), aSpoleczne = Wartosc::nowaTablica(12);
  void aktualizuj() {
    std::vector<std::string> osoby;
    {
      KontekstZbioru k;
      for (bool b = XQL("FROM WSPOLNIK"); b; b = XQLNEXT())
        if (OsobaWspolpracujaca::toOsobaWspolpracujaca(tekst("KOD_T_UB")) && tekst("DOLICZ_DO") == AllTrim(pesel) && !tekst("PESEL").empty())
          osoby.push_back(tekst("PESEL"));
      XQLCLOSE();
    }
    std::vector<Liczba> z(12), sp(12);
    for (const auto& o : osoby) {
      const auto s = SkladkiZUS::odczytaj(rok, o);
      for (size_t m = 0; m < 12; ++m) {
        z[m] += SkladkiZUS::zdrowotneDoOdliczenia(rok, s[m]);
        sp[m] += SkladkiZUS::spoleczneDoOdliczenia(s[m]);
      }
    }
    Tablica tz, ts;
    for (size_t m = 0; m < 12; ++m) {
      tz.emplace_back(z[m]);
      ts.emplace_back(sp[m]);
    }
    aZdrowotne = Wartosc(std::move(tz));
    aSpoleczne = Wartosc(std::move(ts));
  }
};

RejestracjaKlasy<ZUSWspolnika> gZUSWspolnika("ZUSWspolnika", "", "Ksiegi", [](DefinicjaKlasy<ZUSWspolnika>& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<ZUSWspolnika>(); })
      .metoda("fromDb",
              [](ZUSWspolnika& z, Argumenty) {
                z.fromDb();
                return Wartosc(z.self());
              })
      .metoda("ubezpieczenieSpoleczneDoOdliczenia",
              [](ZUSWspolnika& z, Argumenty a) {
                const auto* m = z.miesiac(arg(a, 0));
                return Wartosc(m ? SkladkiZUS::spoleczneDoOdliczenia(*m) : Liczba(0));
              })
      .metoda("ubezpieczenieZdrowotneDoOdliczenia",
              [](ZUSWspolnika& z, Argumenty a) {
                const auto* m = z.miesiac(arg(a, 0));
                return Wartosc(m ? SkladkiZUS::zdrowotneDoOdliczenia(z.rok, *m) : Liczba(0));
              })
      .metodaKlasy("wczytaj",
                   [](Klasa&, Argumenty a) -> Wartosc {
                     const std::string pesel = AllTrim(arg(a, 0).tekstLub(""));
                     const int rok = arg(a, 1).calkowitaLub(RokKsiegowy());
                     if (!SkladkiZUS::sa(rok, pesel)) return Wartosc();
                     auto z = std::make_shared<ZUSWspolnika>();
                     z->rok = rok;
                     z->s = SkladkiZUS::odczytaj(rok, pesel);
                     return Wartosc(ObiektPtr(z));
                   })
      .metodaKlasy("funduszPracyDoKsiegowania",
                   [](Klasa&, Argumenty a) {
                     const int m = arg(a, 2).calkowitaLub(0);
                     if (m < 1 || m > 12) return Wartosc(Liczba(0));
                     return Wartosc(SkladkiZUS::odczytaj(arg(a, 1).calkowitaLub(RokKsiegowy()), arg(a, 0).tekstLub(""))[static_cast<size_t>(m - 1)].fundusz);
                   })
      .pole("nRok", [](ZUSWspolnika& z) { return Wartosc(z.rok); })
      .metoda("dataZaplaty", [](ZUSWspolnika& z, Argumenty a) { return Wartosc(SkladkiZUS::terminZaplaty(z.rok, arg(a, 0).calkowitaLub(1))); })
      .metoda("ubezpieczenieSpoleczneDoKsiegowania",
              [](ZUSWspolnika& z, Argumenty a) {
                const auto* m = z.miesiac(arg(a, 0));
                return Wartosc(m ? m->spoleczne : Liczba(0));
              })
      .metoda("ubezpieczenieZdrowotneDoKsiegowania", [](ZUSWspolnika& z, Argumenty a) {
        const auto* m = z.miesiac(arg(a, 0));
        return Wartosc(m ? m->zdrowotne : Liczba(0));
      });
});

RejestracjaKlasy<ZUSOsobyWspolpracujacej> gZUSOsoby("ZUSOsobyWspolpracujacej", "", "Ksiegi", [](DefinicjaKlasy<ZUSOsobyWspolpracujacej>& d) {
  d.konstruktor([](Argumenty a) {
     auto o = std::make_shared<ZUSOsobyWspolpracujacej>();
     o->rok = arg(a, 1).calkowitaLub(RokKsiegowy());
     o->pesel = arg(a, 2).tekstLub("");
     return o;
   })
      .metoda("aktualizuj",
              [](ZUSOsobyWspolpracujacej& o, Argumenty) {
                o.aktualizuj();
                return Wartosc(o.self());
              })
      .pole("aZdrowotneDoOdliczenia", [](ZUSOsobyWspolpracujacej& o) { return o.aZdrowotne; })
      .pole("aSpoleczneDoOdliczenia", [](ZUSOsobyWspolpracujacej& o) { return o.aSpoleczne; });
});
}  // namespace
