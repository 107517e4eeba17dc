#include "BilansOtwarciaSrodkowTrwalych.h"

#include <map>
#include <string>
#include <vector>

#include "ksiegi/entry/Otoczenie.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Diagnostyka.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"
#include "platform/runtime/Obiekt.h"
#include "ksiegi/Skroty.h"

namespace {
constexpr const char* kSekcja = "Środki trwałe";
using skroty::L;
using skroty::T;

// Leaves the section on every way out.
struct Sekcja {
  bool weszla = SekcjaSieciowa::wejdz(kSekcja, false);
  ~Sekcja() {
    if (weszla) SekcjaSieciowa::opusc(kSekcja);
  }
};

// The current year has no December run: no AMORTYZ row of December, or, with
// no rows at all, cards or documents that a run would still have to settle.
bool brakGrudnia(int rok) {
  KontekstZbioru k;
  bool saWiersze = false;
  for (bool b = XQL("FROM AMORTYZ WHERE ROK={1}", Wartosc(rok)); b && !saWiersze; b = XQLNEXT()) saWiersze = true;
  XQLCLOSE();
  if (saWiersze) return FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji() < 12;
  bool niedokonczony = false;
  char styczen[8];
  std::snprintf(styczen, sizeof styczen, "%04d01", rok);
  for (bool b = XQL("FROM SRODKI WHERE ROK={1}", Wartosc(rok)); b && !niedokonczony; b = XQLNEXT()) {
    const Data lik = FieldGet("DATA_LIK").dataLub();
    niedokonczony = (lik.pusta() ? 0 : lik.rok()) >= rok && T(FieldGet("MIES_NAMOR")) < styczen;
  }
  XQLCLOSE();
  for (bool b = XQL("FROM DOKUMENT WHERE ROK={1}", Wartosc(rok)); b && !niedokonczony; b = XQLNEXT())
    niedokonczony = !FieldGet("ROZLICZ").logicznaLub(false);
  XQLCLOSE();
  return niedokonczony;
}

struct Karta {
  int64_t id = 0;
  std::map<std::string, Wartosc> pola;
  const Wartosc& operator[](const std::string& n) const {
    static const Wartosc nic;
    auto it = pola.find(n);
    return it == pola.end() ? nic : it->second;
  }
};

// Every card of the year, read whole before anything is changed.
std::vector<Karta> karty(int rok) {
  std::vector<Karta> w;
  KontekstZbioru k;
  for (bool b = XQL("FROM SRODKI WHERE ROK={1} ORDER BY ID", Wartosc(rok)); b; b = XQLNEXT()) {
    Karta c;
    c.id = FieldGet("ID").liczbaLub(Liczba(0)).calkowita();
    for (const auto& n : PolaObszaru())
      if (!CZYPOLESPECJALNEBAZYDANYCH(n)) c.pola[Upper(n)] = FieldGet(n);
    w.push_back(std::move(c));
  }
  XQLCLOSE();
  return w;
}

// Settles the asset's modernisations and liquidations of the year.
void rozliczDokumenty(int rok, const std::string& nr) {
  std::vector<int64_t> id;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM DOKUMENT WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(nr)); b; b = XQLNEXT()) {
      const std::string s = T(FieldGet("DOKUMENT"));
      if ((s == "MT" || s == "LT") && !FieldGet("ROZLICZ").logicznaLub(false)) id.push_back(FieldGet("ID").liczbaLub(Liczba(0)).calkowita());
    }
    XQLCLOSE();
  }
  for (int64_t i : id) {
    KontekstZbioru k;
    const int d = OTWORZZBIOR("DOKUMENT");
    UstawFiltrSQL("ROK={1} AND ID={2}", {Wartosc(rok), Wartosc(static_cast<long long>(i))});
    DbGoTop();
    if (Eof() || !FORCERECLOCK()) {
      ZamknijZbior(d);
      throw BladWykonania("Nie można rozliczyć dokumentów środka trwałego " + nr + " – są używane na innym stanowisku.");
    }
    FieldPut("ROZLICZ", Wartosc(true));
    RECUNLOCK();
    ZamknijZbior(d);
  }
}

// The engine's figures for the card, asked with the current year's card current.
struct Wyceny {
  int miesiecy = 12;
  Liczba poczatkowa, inwentarzowa;
};
Wyceny wyceny(int rok, int64_t id, const std::string& nr, const Liczba& wp, const Liczba& umorzenie) {
  KontekstZbioru k;
  const int s = OTWORZZBIOR("SRODKI");
  UstawFiltrSQL("ROK={1} AND ID={2}", {Wartosc(rok), Wartosc(static_cast<long long>(id))});
  DbGoTop();
  Wyceny w;
  // The annual write-off is divided by it: never by zero.
  w.miesiecy = std::max(1, FunkcjeAmortyzacji::liczbaMiesiecy());
  w.poczatkowa = FunkcjeAmortyzacji::wartoscPoczatkowa(nr, wp);
  w.inwentarzowa = FunkcjeAmortyzacji::wartoscInwentarzowa(nr, wp, umorzenie);
  ZamknijZbior(s);
  return w;
}

// Appends a row to another year's table: the append stamps the accounting
// year, so the row's year is written over it.
void dopisz(int rok, const char* tabela, const std::vector<std::pair<std::string, Wartosc>>& pola) {
  KontekstZbioru k;
  const int o = OTWORZZBIOR((Host().katalogRoku(rok) / tabela).string());
  if (!RECAPPEND()) {
    ZamknijZbior(o);
    throw BladWykonania(std::string("Nie można dopisać wiersza do tabeli ") + tabela + " roku " + std::to_string(rok) + ".");
  }
  FieldPut("ROK", Wartosc(rok));
  for (const auto& [n, v] : pola) FieldPut(n, v);
  RECUNLOCK();
  ZamknijZbior(o);
}

long ile(const std::string& zapytanie, std::vector<Wartosc> w) {
  KontekstZbioru k;
  long n = 0;
  for (bool b = XQL(zapytanie, std::move(w)); b; b = XQLNEXT()) ++n;
  XQLCLOSE();
  return n;
}

// The carry-over itself, inside the caller's transaction; the number of cards carried.
long przenies(int rok, int nastepny, const std::vector<Karta>& zrodlo) {
  for (int y : DaneRoczne::DostepneLata())
    if (y >= nastepny)
      for (const char* t : {"DOKUMENT", "AMORTYZ", "SRODKI"}) XQLDELETE(std::string("FROM ") + t + " WHERE ROK={1}", {Wartosc(y)});
  const std::string styczen = std::to_string(nastepny) + "01";
  const Data pierwszy(nastepny, 1, 1);
  long przeniesione = 0;
  for (const Karta& c : zrodlo) {
    if (!c["DATA_LIK"].dataLub().pusta()) continue;
    const std::string nr = T(c["NR_INWEN"]);
    const Liczba wp = L(c["WART_POCZ"]), u = L(c["UMORZENIE"]);
    rozliczDokumenty(rok, nr);
    const Wyceny w = wyceny(rok, c.id, nr, wp, u);
    std::map<std::string, Wartosc> karta = c.pola;
    karta["MIES_NAMOR"] = Wartosc(styczen);
    const Liczba r = L(c["QX_AMORT"]), wsp = L(c["WSKAZNIK"]), p = w.poczatkowa, n(w.miesiecy), sto(100);
    switch (c["AMORTYZ"].calkowitaLub(0)) {
      case 2: {
        // A degressive asset goes over to the straight-line method in the
        // year its write-off would not exceed the straight-line one (art. 22k ust. 1).
        const Liczba liniowy = p * r / sto, degresywny = (p - u) * r * wsp / sto;
        if (liniowy >= degresywny) {
          karta["AMORTYZ"] = Wartosc(1);
          karta["WSKAZNIK"] = Wartosc(Liczba(1));
          karta["MIES_OA"] = Wartosc(Zaokraglij(p * r / sto / n, 2));
        } else {
          karta["MIES_OA"] = Wartosc(Zaokraglij((p - u) * r * wsp / sto / n, 2));
        }
        break;
      }
      case 1: karta["MIES_OA"] = Wartosc(Zaokraglij(p * r * wsp / sto / n, 2)); break;
      default: break;
    }
    std::vector<std::pair<std::string, Wartosc>> pola(karta.begin(), karta.end());
    dopisz(nastepny, "SRODKI", pola);
    dopisz(nastepny, "DOKUMENT",
           {{"NR_INWEN", c["NR_INWEN"]},
            {"GR_RODZ", c["GR_RODZ"]},
            {"NAZWA", c["NAZWA"]},
            {"WART_INWEN", Wartosc(w.inwentarzowa)},
            {"DOKUMENT", Wartosc("BO")},
            {"NUMER_DOK", Wartosc("1/" + std::to_string(nastepny))},
            {"DATA_DOK", Wartosc(pierwszy)},
            {"NUMER_ZAK", c["NUMER_ZAK"]},
            {"DATA_ZAK", c["DATA_DOK"]},
            {"SP_NABYCIA", c["SP_NABYCIA"]},
            {"DATA_PRZ", c["DATA_PRZ"]},
            {"WART_POCZ", Wartosc(w.poczatkowa)},
            {"WARTOSC", Wartosc(w.inwentarzowa)},
            {"UMORZENIE", c["UMORZENIE"]}});
    ++przeniesione;
  }
  DbCommit();
  // Success only for rows that are really there.
  if (ile("FROM SRODKI WHERE ROK={1}", {Wartosc(nastepny)}) != przeniesione ||
      ile("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2}", {Wartosc(nastepny), Wartosc("BO")}) != przeniesione)
    throw BladWykonania("Przeniesione karty środków trwałych roku " + std::to_string(nastepny) + " nie zgadzają się z kartami roku " +
                        std::to_string(rok) + ".");
  return przeniesione;
}
}  // namespace

bool BilansOtwarciaSrodkowTrwalych(std::optional<bool> pytaj) {
  const bool lPytaj = pytaj.value_or(true);
  if (Otoczenie().iloscOkien(nullptr) > 0) {
    Niepowodzenie("Należy zamknąć wszystkie okna, aby wykonać Bilans Otwarcia Środków Trwałych na następny rok.");
    return false;
  }
  Sekcja sekcja;
  if (!sekcja.weszla) {
    Niepowodzenie("Środki trwałe są teraz otwarte na innym stanowisku. Bilans otwarcia można utworzyć, gdy tam zostaną zamknięte.");
    return false;
  }
  const int rok = RokKsiegowy(), nastepny = rok + 1;
  if (brakGrudnia(rok)) {
    Niepowodzenie("Nie ma jeszcze amortyzacji za Grudzień " + std::to_string(rok) +
                  ". Nie można utworzyć BO na nowy rok. Nalicz amortyzację za grudzień i ponownie wykonaj operację \"Bilans otwarcia\".");
    return false;
  }
  const std::string y = std::to_string(nastepny);
  if (!DaneRoczne::istnieje(nastepny)) {
    Niepowodzenie("Nie został założony " + y + " rok.");
    return false;
  }
  if (lPytaj && !Pytanie("Utworzenie Bilansu Otwarcia na rok " + y + " spowoduje utratę wcześniej wprowadzonych danych Środków Trwałych dotyczących roku " +
                         y + "\r\nZalecane jest wykonanie wcześniej kopii bezpieczeństwa.\r\n\r\nCzy utworzyć Bilans Otwarcia na " + y + " rok?"))
    return true;
  // The source is read whole first: nothing of the next year goes before the
  // current year's cards are at hand, and the whole change stands or falls together.
  try {
    const std::vector<Karta> zrodlo = karty(rok);
    TransakcjaDanych t;
    przenies(rok, nastepny, zrodlo);
    t.zatwierdz();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Bilans otwarcia środków trwałych na " + y + " rok nie został utworzony; dane obu lat pozostały bez zmian.\r\n" + e.what());
    return false;
  }
  if (lPytaj) Powiadomienie("Bilans otwarcia środków trwałych został utworzony.");
  return true;
}

namespace {
// By name for the host's menu; an absent argument asks.
RejestracjaFunkcji rBilans("BILANSOTWARCIASRODKOWTRWALYCH", "Qx", [](Argumenty a) -> Wartosc {
  const Wartosc p = arg(a, 0);
  return Wartosc(BilansOtwarciaSrodkowTrwalych(p.nil() ? std::nullopt : std::optional<bool>(p.logicznaLub(true))));
});
}  // namespace
