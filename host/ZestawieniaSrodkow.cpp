#include "ZestawieniaSrodkow.h"

#include <algorithm>
#include <functional>

#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/BilansOtwarciaSrodkowTrwalych.h"
#include "qx/depreciation/PlanPlanAmortyzacji.h"
#include "qx/depreciation/PlanWspolczynnikowSrodkowTrwalych.h"
#include "qx/depreciation/PlanWydrukuAmortyzacji.h"

namespace {
using Wypis::kwota;

// A window of the command, closed whatever happens.
template <class T>
struct OknoPolecenia {
  std::shared_ptr<T> o = std::make_shared<T>();
  explicit OknoPolecenia(const std::string& co) {
    KomunikatyPolecenia k;
    if (!o->init(false)) throw BladWykonania("Nie otwarto okna „" + co + "”. " + k.ostatni);
  }
  ~OknoPolecenia() {
    if (o->status() == 1) o->destroy();
  }
  T* operator->() { return o.get(); }
};

// Columns of the window's browser as a text table: {column, caption, width,
// amount}, or a value worked out from the row's columns.
struct Kolumna {
  int nr;
  const char* naglowek;
  size_t szer;
  bool kwota;
  std::function<Liczba(PrzegladarkaBazowa&, long)> wyliczona = {};
};
void wypisz(PrzegladarkaBazowa& p, const std::vector<Kolumna>& kolumny, std::ostream& out, const char* brak, bool razem = true) {
  auto kom = [](const std::string& t, size_t szer, bool prawo) { return Wypis::kolumna(t, szer, prawo); };
  std::string l;
  for (const auto& c : kolumny) l += kom(c.naglowek, c.szer, c.kwota) + " ";
  out << RTrim(l) << "\n";
  const long n = p.ileWierszy();
  std::vector<Liczba> sumy(kolumny.size());
  for (long r = 1; r <= n; ++r) {
    l.clear();
    for (size_t i = 0; i < kolumny.size(); ++i) {
      const auto& c = kolumny[i];
      std::string t;
      if (c.wyliczona) {
        const Liczba x = c.wyliczona(p, r);
        sumy[i] += x;
        t = kwota(x);
      } else {
        Wartosc v = p.komorka(r, c.nr);
        // An amount the window blanks (a zero it is set to hide) is blank here too.
        t = c.kwota && !v.jestTekst() ? kwota(v.liczbaLub(Liczba(0))) : c.kwota ? AllTrim(v.tekst()) : Wypis::wartosc(v);
      }
      l += kom(t, c.szer, c.kwota) + " ";
    }
    out << RTrim(l) << "\n";
  }
  if (n == 0) out << brak << "\n";
  if (!razem) return;
  l.clear();
  for (size_t i = 0; i < kolumny.size(); ++i) {
    const auto& c = kolumny[i];
    if (c.kwota) l += kom(kwota(c.wyliczona ? sumy[i] : p.suma(c.nr)), c.szer, true) + " ";
    else l += kom(i == 0 ? "Razem" : "", c.szer, false) + " ";
  }
  out << RTrim(l) << "\n";
}

void drukuj(const WywolanieHosta& w, Obiekt& okno, const char* funkcja) {
  if (!DrukowacWydruki(w)) return;
  const Wartosc a[] = {Wartosc(okno.self())};
  WywolajFunkcje(funkcja, a);
}

int miesiacPolecenia(const WywolanieHosta& w) {
  if (!w.ma("miesiac")) return MiesiacKsiegowy();
  const int m = static_cast<int>(VALEX(w.opcja("miesiac")).calkowita());
  if (m < 1 || m > 12) throw BladWykonania("Miesiąc podaj liczbą od 1 do 12: --miesiac M.");
  return m;
}

int zestawienie(const WywolanieHosta& w, std::ostream& out) {
  OknoPolecenia<PlanWydrukuAmortyzacji> z(PlanWydrukuAmortyzacji::kTytul);
  const int m = miesiacPolecenia(w);
  z->ustawMiesiac(m);
  out << "Zestawienie amortyzacji na " << Lower(NazwaMiesiaca(m)) << " " << RokKsiegowy() << "\n";
  // The window's columns by their captions: a lump-sum company's has no tax-cost column.
  auto& p = *z->Przegladarka_;
  auto nr = [&p](const std::string& tytul) {
    for (int k = 1; k <= p.colCount(); ++k)
      if (p.getColumn(k)->tytul == tytul) return k;
    return 0;
  };
  std::vector<Kolumna> k = {{nr("Numer\rinwentarzowy"), "Numer inw.", 12, false},
                            {nr("Nazwa środka trwałego lub\rwartości niematerialnej i prawnej"), "Nazwa", 28, false},
                            {nr("Wartość\rpoczątkowa"), "Wart. początkowa", 16, true},
                            {nr("Dotychczasowe\rumorzenie"), "Umorzenie", 13, true},
                            {nr("Odpis\ramortyzacyjny"), "Odpis", 11, true}};
  if (const int kup = nr("Odpis\rzaliczany\rdo KUP")) k.push_back({kup, "Odpis do KUP", 12, true});
  k.push_back({nr("Metoda\ramortyzacji"), "Metoda", 11, false});
  wypisz(p, k, out, "Brak odpisów amortyzacyjnych w tym miesiącu.");
  drukuj(w, *z.o, "DrukujAM");
  return 0;
}

int plan(const WywolanieHosta& w, std::ostream& out) {
  OknoPolecenia<PlanPlanAmortyzacji> p("Plan amortyzacji środków trwałych");
  out << "Plan amortyzacji środków trwałych na rok " << RokKsiegowy() << "\n";
  std::vector<Kolumna> k = {{2, "Numer inw.", 12, false}, {3, "Nazwa", 22, false}};
  static const char* const kM[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  for (int i = 0; i < 12; ++i) k.push_back({13 + i, kM[i], 10, true});
  k.push_back({10, "Wart. inwent.", 13, true});
  wypisz(*p->Przegladarka_, k, out, "Brak środków trwałych.");
  drukuj(w, *p.o, "DrukujPlan");
  return 0;
}

int ewidencja(const WywolanieHosta& w, std::ostream& out, bool tabela) {
  OknoPolecenia<PlanTabelaAmortyzacyjna> t(PlanTabelaAmortyzacyjna::kTytul);
  if (tabela) {
    out << "Roczna tabela amortyzacyjna " << RokKsiegowy() << "\n";
    // The months booked by the runs apart from the forecast of the months
    // after them, which the year's write-off also holds.
    const int ostatni = FunkcjeAmortyzacji::OstatniMiesiacAmortyzacji();
    auto miesiac = [](int m) { return Lower(NazwaMiesiaca(m)); };
    if (ostatni == 0)
      out << "Amortyzacji roku jeszcze nie naliczono: odpis w roku to prognoza na cały rok.\n";
    else if (ostatni >= 12)
      out << "Naliczono amortyzację za cały rok.\n";
    else
      out << "Naliczono amortyzację za " << (ostatni == 1 ? miesiac(1) : miesiac(1) + "–" + miesiac(ostatni))
          << "; odpis w roku obejmuje prognozę na " << (ostatni == 11 ? miesiac(12) : miesiac(ostatni + 1) + "–" + miesiac(12)) << ".\n";
    auto naliczono = [](PrzegladarkaBazowa& p, long r) {
      Liczba s;
      for (int i = 0; i < 12; ++i) s += p.komorka(r, 22 + i).liczbaLub(Liczba(0));
      return s;
    };
    std::vector<Kolumna> k = {{5, "Numer inw.", 12, false}, {6, "Nazwa", 22, false}, {13, "Wart. początkowa", 16, true},
                              {15, "Stawka", 6, false}};
    static const char* const kM[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    for (int i = 0; i < 12; ++i) k.push_back({22 + i, kM[i], 10, true});
    k.push_back({0, "Naliczono", 12, true, naliczono});
    k.push_back({0, "Prognoza", 12, true,
                 [naliczono](PrzegladarkaBazowa& p, long r) { return p.komorka(r, 17).liczbaLub(Liczba(0)) - naliczono(p, r); }});
    k.push_back({17, "Odpis w roku", 12, true});
    wypisz(*t->Przegladarka_, k, out, "Brak środków trwałych.");
    drukuj(w, *t.o, "DrukujTabeleA2");
  } else {
    out << "Ewidencja środków trwałych " << RokKsiegowy() << "\n";
    wypisz(*t->Przegladarka_,
           {{5, "Numer inw.", 12, false}, {6, "Nazwa", 22, false}, {7, "KŚT", 6, false}, {3, "Przyjęcie", 10, false},
            {13, "Wart. początkowa", 16, true}, {18, "Umorzenie", 13, true}, {14, "Wart. inwent.", 13, true},
            {19, "Ulepszenie", 11, true}, {20, "Likwidacja", 10, false}},
           out, "Brak środków trwałych.");
    drukuj(w, *t.o, "DrukujTabeleA1");
  }
  return 0;
}

// ---------------------------------------------------------------- the limits

// The row of the year in the list, made current; false when there is none.
bool naRoku(PlanWspolczynnikowSrodkowTrwalych& l, int rok) {
  auto& z = *l.WorkSpace;
  for (long i = 1; i <= z.ileWierszy(); ++i) {
    z.idzDoPozycji(i);
    if (z.wartoscPola("ROK").calkowitaLub(0) == rok) return true;
  }
  return false;
}

int limity(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.size() > 1 ? w.slowa[1] : "lista";
  OknoPolecenia<PlanWspolczynnikowSrodkowTrwalych> l(PlanWspolczynnikowSrodkowTrwalych::kTytul);
  if (co == "lista") {
    out << PlanWspolczynnikowSrodkowTrwalych::kTytul << "\n";
    wypisz(*l->Przegladarka_, {{1, "Rok", 4, false}, {2, "Limit 50 000 EUR (art. 22k ust. 7)", 34, true}}, out,
           "Brak zapisanych lat: obowiązują limity ustawowe.", false);
    return 0;
  }
  if (w.slowa.size() != 3) throw BladWykonania("Użyj: srodki limity [lista] | srodki limity dodaj|zmien|usun ROK [--wartosc KWOTA] --katalog FOLDER.");
  const int rok = static_cast<int>(VALEX(w.slowa[2]).calkowita());
  if (co == "usun") {
    if (!naRoku(*l.o, rok)) throw BladWykonania("Nie ma zapisanych stawek i współczynników roku " + w.slowa[2] + ".");
    PotwierdzonePolecenie p({"Czy jesteś pewien, że chcesz usunąć zapis z "});
    l->usun();
    if (naRoku(*l.o, rok)) throw BladWykonania("Nie usunięto stawek i współczynników roku " + w.slowa[2] + ". " + p.ostatni);
    out << "Usunięto stawki i współczynniki roku " << rok << ".\n";
    return 0;
  }
  if (co != "dodaj" && co != "zmien") throw BladWykonania("Użyj: srodki limity [lista] | srodki limity dodaj|zmien|usun ROK [--wartosc KWOTA] --katalog FOLDER.");
  KomunikatyPolecenia k;
  if (co == "zmien") {
    if (!naRoku(*l.o, rok)) throw BladWykonania("Nie ma zapisanych stawek i współczynników roku " + w.slowa[2] + ".");
    l->Edytuj(PlanWspolczynnikowSrodkowTrwalych::kTytulEdycji);
  } else {
    l->nowy(PlanWspolczynnikowSrodkowTrwalych::kTytulNowy);
  }
  auto e = l->oknoEdycji;
  if (!e || e->status() != 1) throw BladWykonania("Nie otwarto okna stawek i współczynników. " + k.ostatni);
  SterownikOkien s;
  try {
    if (co == "dodaj") s.wpisz(s.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kRok), w.slowa[2]);
    if (w.ma("wartosc")) s.wpisz(s.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kLimit), w.opcja("wartosc"));
  } catch (const BladSterownika& b) {
    e->anuluj();
    throw BladWykonania(b.pelnyOpis());
  }
  const std::string limit = kwota(dynamic_cast<::Pole&>(s.znajdz(*e, EdycjaWspolczynnikowSrodkowTrwalych::kLimit)).PobierzDana().liczbaLub(Liczba(0)));
  if (!e->Ok()) {
    if (e->status() == 1) e->anuluj();
    throw BladWykonania("Nie zapisano stawek i współczynników roku " + w.slowa[2] + ". " + k.ostatni);
  }
  out << "Zapisano stawki i współczynniki roku " << rok << ": limit 50 000 EUR " << limit << " zł.\n";
  return 0;
}

int bilans(const WywolanieHosta& w, std::ostream& out) {
  KomunikatyPolecenia k;
  // --tak is the user's yes to the question about the next year's data.
  const bool ok = w.ma("tak") ? BilansOtwarciaSrodkowTrwalych(false) : BilansOtwarciaSrodkowTrwalych(true);
  if (!ok) throw BladWykonania(k.ostatni.empty() ? "Nie utworzono bilansu otwarcia środków trwałych." : k.ostatni);
  if (!k.ostatni.empty()) throw BladWykonania(k.ostatni);
  long n = 0;
  for (bool b = XQL("FROM DOKUMENT WHERE ROK={1} AND DOKUMENT={2}", Wartosc(RokKsiegowy() + 1), Wartosc("BO")); b; b = XQLNEXT()) ++n;
  XQLCLOSE();
  out << "Bilans otwarcia środków trwałych na " << RokKsiegowy() + 1 << " rok: " << n << " dokumentów BO.\n";
  return 0;
}
}  // namespace

bool ZestawienieSrodkow(const std::string& s) {
  return s == "zestawienie" || s == "plan" || s == "ewidencja" || s == "tabela-roczna" || s == "limity" || s == "bilans-otwarcia";
}

int PolecenieZestawieniaSrodkow(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "zestawienie") return zestawienie(w, out);
  if (co == "plan") return plan(w, out);
  if (co == "ewidencja") return ewidencja(w, out, false);
  if (co == "tabela-roczna") return ewidencja(w, out, true);
  if (co == "limity") return limity(w, out);
  if (co == "bilans-otwarcia") return bilans(w, out);
  throw BladWykonania("Użyj: srodki zestawienie|plan|ewidencja|tabela-roczna|limity|bilans-otwarcia --katalog FOLDER ….");
}

namespace {
// The command answers the editor's questions as the bookkeeper asked: the
// entry stays among the entered documents, the internal document is not
// printed, and a month in the books is posted again only with --tak.
class OdpowiedziKsiegowania : public KomunikatyPolecenia {
 public:
  explicit OdpowiedziKsiegowania(bool ponownie) : ponownie_(ponownie) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t.rfind("Czy chcesz od razu zaksięgować dokument?", 0) == 0) return {false, false};
    if (t.rfind("Czy chcesz teraz wydrukować dowód wewnętrzny?", 0) == 0) return {false, false};
    if (ponownie_ && t.rfind("Odpisy amortyzacyjne za ", 0) == 0) return {true, false};
    return KomunikatyPolecenia::pytanie(r, t, y);
  }

 private:
  bool ponownie_;
};
}  // namespace

int PolecenieAmortyzacjaKsieguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || w.slowa[0] != "ksieguj")
    throw BladWykonania("Użyj: amortyzacja ksieguj --katalog FOLDER [--rok R] --miesiac M [--dw] [--konto K] [--tak].");
  if (!w.ma("miesiac")) throw BladWykonania("Podaj miesiąc odpisów amortyzacyjnych: --miesiac M.");
  const int m = miesiacPolecenia(w);
  OknoPolecenia<PlanWydrukuAmortyzacji> z(PlanWydrukuAmortyzacji::kTytul);
  z->ustawMiesiac(m);
  auto k = std::make_unique<OdpowiedziKsiegowania>(w.ma("tak"));
  auto e = z->Ksieguj(w.ma("dw") ? 2 : 1);
  if (!e) throw BladWykonania(k->ostatni.empty() ? "Nie zaksięgowano odpisów amortyzacyjnych." : k->ostatni);
  const std::string numer = e->numerDokumentu();
  const Liczba razem = e->razem();
  if (w.ma("konto")) {
    e->ustawKonto(Wartosc(AllTrim(w.opcja("konto"))));
    e->ZmianaKonta();
  }
  if (!e->Ok()) {
    if (e->status() == 1) e->anuluj();
    // With no partner kept for the posting the editor has none to offer: name the command that keeps one.
    std::string rada;
    if (KartotekaKontrahentowSpecjalnych::pobierz(PlanWydrukuAmortyzacji::kTytulKsiegowania, true).empty())
      rada = "\nKontrahenta odpisów amortyzacyjnych wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"" +
             std::string(PlanWydrukuAmortyzacji::kTytulKsiegowania) + "\" --nazwa SKRÓT";
    throw BladWykonania("Nie zapisano dokumentu odpisów amortyzacyjnych. " + k->ostatni + rada);
  }
  out << "Zapisano dokument księgowy „" << AllTrim(numer) << "” na " << kwota(razem) << " zł: odpisy amortyzacyjne zaliczane do kosztów za "
      << Lower(NazwaMiesiaca(m)) << " " << RokKsiegowy() << ".\n";
  return 0;
}
