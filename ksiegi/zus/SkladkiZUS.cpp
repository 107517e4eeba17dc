#include "SkladkiZUS.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/dane/PolaTabel.h"
#include "platform/kartoteki/Wspolnicy.h"

namespace {
using namespace PolaTabel;
RejestracjaTabeli skladki({"SKLADKI", ZakresTabeli::Rok, zKluczem({C("PESEL", 11), N("MIESIAC", 2), Kwota("SPOLECZNE"), Kwota("ZDROWOTNE")}),
                           {{1, {"ROK", "PESEL", "MIESIAC"}}}});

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
  }
  XQLCLOSE();
  return w;
}

bool SkladkiZUS::zapisz(int rok, const std::string& pesel, int miesiac, const Liczba& spoleczne, const Liczba& zdrowotne) {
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
      .metoda("ubezpieczenieZdrowotneDoOdliczenia", [](ZUSWspolnika& z, Argumenty a) {
        const auto* m = z.miesiac(arg(a, 0));
        return Wartosc(m ? SkladkiZUS::zdrowotneDoOdliczenia(z.rok, *m) : Liczba(0));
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
