/*
 * Vehicles and mileage records are handled here by driving the program's own edit windows and trip
 * list instead of writing data directly. The two entry functions at the end choose a handler by
 * the first word. An adding handler splits its words into field and value pairs before it opens a
 * window, types them one by one through wpisz, confirms with Ok() and prints what was saved. Trip
 * commands first select a record through Lista, which also closes the list afterwards. Refusals
 * leave as BladWykonania, so the local guards must already exist when typing starts.
 */
#include "Przebieg.h"
#include "Wypis.h"
#include "WejsciePolecen.h"

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "ksiegi/side/EdycjaPrzejazdu.h"
#include "ksiegi/side/EwidencjaPrzejazdow.h"
#include "ksiegi/side/PlanPrzejazdow.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/EdycjaPojazdu.h"
#include "platform/kartoteki/Pojazdy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"
#include "ZamkniecieOkna.h"

namespace {

using skroty::T;
std::string liczba(const Liczba& x, int miejsca = 2) { return Wypis::liczba(x, miejsca); }

// `od` is the index of the first pair; the handlers pass 1 because word 0 is the subcommand
// itself.
std::vector<std::pair<std::string, std::string>> pary(const WywolanieHosta& w, size_t od, const std::string& czego) { return ParyPol(w.slowa, od, czego); }

// The user's entry of one field, named by its caption. A drop-down takes an
// item's caption, its number value, or a part of one caption.
void wpisz(SterownikOkien& s, Okno& okno, const std::string& nazwa, const std::string& wartosc, const std::string& czego) {
  // The first field with this caption wins: once k is set, a later control with the same caption
  // cannot replace it.
  Pole* k = nullptr;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = p;
  });
  if (!k) throw BladWykonania(BrakPola("Okno " + czego, nazwa, okno));
  // Whether a field is enabled can depend on values typed before it, so the order in which callers
  // pass the pairs matters.
  if (!k->isEnabled() || !k->isVisible()) throw BladWykonania("Pola „" + nazwa + "” nie można teraz wpisać.");
  std::string tekst = wartosc;
  if (auto* z = dynamic_cast<PoleZwijane*>(k)) {
    const std::string szukany = Lower(AllTrim(wartosc));
    int trafienia = 0;
    std::string znaleziony;
    for (const auto& e : z->elementy()) {
      // An exact caption ends the search and resets the count to 1, whatever partial hits came
      // before. With items "Auto osobowe" and "Auto", typing "Auto" first counts one partial hit,
      // then settles on the second item.
      if (e.tekst == wartosc) {
        trafienia = 1;
        znaleziony = e.tekst;
        break;
      }
      // An item counts once even if both its number and its caption fit. Typing "2" gives two
      // hits, and so no choice, when one item has the value 2 and another has a 2 in its caption.
      const bool liczbowo = e.wartosc.jestLiczba() && !szukany.empty() && Liczba::parsuj(szukany) && e.wartosc.liczba() == *Liczba::parsuj(szukany);
      if (liczbowo || (!szukany.empty() && !e.tekst.empty() && Lower(e.tekst).find(szukany) != std::string::npos)) {
        ++trafienia;
        znaleziony = e.tekst;
      }
    }
    // With no hit or several, the text goes to the driver as the user typed it, and the driver
    // decides whether to accept it.
    if (trafienia == 1) tekst = znaleziony;
  }
  try {
    s.wpisz(*k, tekst);
  } catch (const BladSterownika& b) {
    throw BladWykonania(b.pelnyOpis());
  }
}

// The list's own question is answered by the command that asked for the storno.
class PotwierdzenieStorna : public DialogiPolecenia {
 public:
  // The question is recognised by its full text, so it must stay identical to the wording used by
  // the list; any other question goes to the base class.
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t == "Czy na pewno chcesz dokonać storna tego wpisu?") return {true, false};
    return DialogiPolecenia::pytanie(r, t, y);
  }
  Odpowiedz komunikat(Rodzaj r, const std::string& t, const std::string& y) override {
    // The list's notice is the command's own line.
    if (t == "Pozycja została poddana operacji storno.") return {true, false};
    return DialogiPolecenia::komunikat(r, t, y);
  }
};

// ---------------------------------------------------------------- vehicles

int pojazdDodaj(const WywolanieHosta& w, std::ostream& out) {
  auto p = pary(w, 1, "pojazdu");
  if (p.empty()) throw BladWykonania("Podaj pola pojazdu: pojazd dodaj --katalog FOLDER \"Numer rejestracyjny=…\" \"Rodzaj pojazdu=1…4\" ….");
  KomunikatyPolecenia komunikaty;
  auto e = std::make_shared<EdycjaPojazdu>();
  e->delayDestroy();
  e->Init(EdycjaPojazdu::kTytul);
  // Closes the window on every way out from here, including a field that cannot be typed and a
  // refused Ok(). The shared pointer keeps the window alive until then, as it is still read after
  // Ok().
  struct Zamknij {
    std::shared_ptr<EdycjaPojazdu> e;
    ~Zamknij() { ZamknijOknoPolecenia(e); }
  } zamknij{e};
  SterownikOkien s;
  for (auto& [n, v] : p) wpisz(s, *e, n, v, "pojazdu");
  if (!e->Ok()) throw BladWykonania("Nie zapisano pojazdu. " + OdmowaZPolem(*e, komunikaty.ostatni));
  const Pojazd k = e->karta();
  out << "Zapisano pojazd " << k.numerRej << ": " << Pojazdy::nazwaRodzaju(k.rodzaj) << ".\n";
  return 0;
}

int pojazdLista(std::ostream& out) {
  auto v = Pojazdy::wszystkie();
  Wypis::Tabela tabela({{15}, {0, false, "  "}, {62, false, "  "}, {25, false, "  "}, {0, false, "  "}});
  for (const auto& p : v) tabela.wiersz({p.numerRej, std::to_string(p.rodzaj), Pojazdy::nazwaRodzaju(p.rodzaj), p.marka, p.kierowca});
  tabela.wypisz(out);
  if (v.empty()) out << "Brak pojazdów w kartotece.\n";
  return 0;
}

// ---------------------------------------------------------------- mileage records

// The trip list on the record given by --numer.
struct Lista {
  std::shared_ptr<PlanPrzejazdow> plan = std::make_shared<PlanPrzejazdow>();
  explicit Lista(const WywolanieHosta& w) {
    if (!w.ma("numer")) throw BladWykonania("Podaj numer ewidencji przebiegu: --numer N.");
    // When init() fails, the list may already hold a window for a new record; it is cancelled
    // before the error is reported.
    if (!plan->init()) {
      if (plan->oEdycjaEwidencji) plan->oEdycjaEwidencji->anuluj();
      throw BladWykonania("Nie ma jeszcze ewidencji przebiegu pojazdu w roku " + std::to_string(RokKsiegowy()) +
                          " (albo są przejazdy bez ewidencji); załóż ją: przebieg ewidencja --katalog FOLDER \"Numer ewidencji=…\" ….");
    }
    const std::string nr = AllTrim(w.opcja("numer"));
    SterownikOkien s;
    try {
      // Typed straight into the driver rather than through wpisz, so that helper's partial
      // matching does not apply: there, "1" could be taken as part of "12".
      s.wpisz(*plan->oEwidencja, nr);
    } catch (const BladSterownika&) {
      throw BladWykonania("Nie ma ewidencji przebiegu nr " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
    }
    plan->zmianaEwidencji();
  }
  // In dodaj the guard of the trip window is declared after the Lista, so the trip window closes
  // before the list under it.
  ~Lista() { ZamknijOknoPolecenia(plan); }
};

// With --numer an existing record is edited, without it a new one is made; rekord stays 0 for a
// new one and selects the window's title too.
int ewidencja(const WywolanieHosta& w, std::ostream& out) {
  auto p = pary(w, 1, "ewidencji");
  KomunikatyPolecenia komunikaty;
  auto e = std::make_shared<EdycjaEwidencjiPrzejazdow>();
  e->delayDestroy();
  std::shared_ptr<ZrodloObszaru> obszar;
  long rekord = 0;
  if (w.ma("numer")) {
    obszar = ZrodloObszaru::otworz("PRZEJAZEW");
    obszar->wybierz();
    UstawFiltrSQL("NR_EW={1}", {Wartosc(AllTrim(w.opcja("numer")))});
    DbGoTop();
    // The record number is taken while the filter still holds, then the filter is cleared so that
    // the window gets the whole area.
    rekord = Eof() ? 0 : RecNo();
    UstawFiltrSQL("");
    // The guard below does not exist yet, so the area has to be closed by hand before throwing.
    if (!rekord) {
      obszar->zamknij();
      throw BladWykonania("Nie ma ewidencji przebiegu nr " + AllTrim(w.opcja("numer")) + " w roku " + std::to_string(RokKsiegowy()) + ".");
    }
  }
  e->Init(rekord ? "Edycja ewidencji przejazdów" : "Nowa ewidencja przejazdów", obszar, rekord);
  // The window goes first and its area after it; for a new record there is no area to close.
  struct Zamknij {
    std::shared_ptr<EdycjaEwidencjiPrzejazdow> e;
    std::shared_ptr<ZrodloObszaru> o;
    ~Zamknij() {
      e->destroy();
      if (o) o->zamknij();
    }
  } zamknij{e, obszar};
  SterownikOkien s;
  // The kind first: it decides whether the start reading can be typed.
  std::stable_partition(p.begin(), p.end(), [](const auto& x) { return x.first == "Rodzaj ewidencji"; });
  for (auto& [n, v] : p) wpisz(s, *e, n, v, "ewidencji przejazdów");
  std::string nr;
  // Must be set before Ok(), which reports the record's number through it; nr is only read after
  // Ok() succeeds.
  e->naOk = [&nr](const std::string& n) { nr = n; };
  if (!e->Ok()) throw BladWykonania("Nie zapisano ewidencji przejazdów. " + OdmowaZPolem(*e, komunikaty.ostatni));
  out << "Zapisano ewidencję przebiegu nr " << nr << ".\n";
  return 0;
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  auto p = pary(w, 1, "przejazdu");
  if (p.empty()) throw BladWykonania("Podaj pola przejazdu: przebieg dodaj --katalog FOLDER --numer N \"Data wyjazdu=…\" \"Cel wyjazdu=…\" ….");
  KomunikatyPolecenia komunikaty;
  Lista l(w);
  auto e = l.plan->Nowy();
  if (!e) throw BladWykonania(komunikaty.ostatni.empty() ? "Nie można dodać przejazdu." : komunikaty.ostatni);
  e->delayDestroy();
  struct Zamknij {
    std::shared_ptr<EdycjaPrzejazdu> e;
    ~Zamknij() { ZamknijOknoPolecenia(e); }
  } zamknij{e};
  SterownikOkien s;
  // The date first, as the form is filled from its top: the rate is that of the day.
  std::stable_partition(p.begin(), p.end(), [](const auto& x) { return x.first == "Data wyjazdu"; });
  for (auto& [n, v] : p) wpisz(s, *e, n, v, "przejazdu");
  if (!e->Ok()) throw BladWykonania("Nie zapisano przejazdu. " + OdmowaZPolem(*e, komunikaty.ostatni));
  auto& ws = *l.plan->WorkSpace;
  // Moves the list to the saved trip, so the line printed below shows the stored values and not
  // the words typed.
  ws.idzDoRekordu(e->Rekord);
  out << "Zapisano przejazd z dnia " << Wypis::data(ws.wartoscPola("DATA_PRZ").dataLub()) << " w ewidencji " << l.plan->cNumerEwidencji << ": "
      << liczba(ws.wartoscPola("ODLEGLOSC").liczbaLub(Liczba(0))) << " km";
  // Kind 1 is reported by odometer reading, the others by rate, with four decimals, and value.
  if (l.plan->nRodzaj == 1)
    out << ", stan licznika " << liczba(ws.wartoscPola("LICZNIK_K").liczbaLub(Liczba(0))) << " km.\n";
  else
    out << " po " << liczba(ws.wartoscPola("STAWKA").liczbaLub(Liczba(0)), 4) << " zł, wartość "
        << liczba(ws.wartoscPola("WARTOSC").liczbaLub(Liczba(0))) << " zł.\n";
  return 0;
}

int lista(const WywolanieHosta& w, std::ostream& out) {
  Lista l(w);
  auto& p = *l.plan;
  out << "Ewidencja " << p.cNumerEwidencji << ": " << p.cNumerRejestracyjny << ", " << EdycjaEwidencjiPrzejazdow::Rodzaj(p.nRodzaj) << ", od "
      << Wypis::data(p.oEwidencja->dDataRozpoczecia());
  if (p.nRodzaj == 1) out << ", stan licznika " << liczba(p.oEwidencja->nStanLicznika()) << " km";
  if (p.lZakonczono) out << ", zakończona " << Wypis::data(p.oEwidencja->dDataZakonczenia());
  out << "\n";
  int od = 1, do_ = 12;
  // Without --miesiac the loop covers months 1 to 12; with it both ends are the same month, which
  // the printing condition below also tests.
  if (w.ma("miesiac")) od = do_ = LiczbaOpcji(w, "miesiac", MiesiacKsiegowy());
  Liczba km(0), wartosc(0);
  long n = 0;
  Wypis::Tabela tabela({{3, true}, {0, false, "  "}, {30, false, "  "}, {20, false, "  "}, {9, true, "  "}, {0, false, " km"}});
  // Positions start again from 1 in each month. They are the ones storno expects: row 3 under
  // month 5 is reversed with --miesiac 5 and position 3.
  for (int m = od; m <= do_; ++m) {
    p.Filtruj(m);
    auto& ws = *p.WorkSpace;
    for (long i = 1; i <= ws.ileWierszy(); ++i) {
      ws.idzDoPozycji(i);
      ++n;
      const Liczba odl = ws.wartoscPola("ODLEGLOSC").liczbaLub(Liczba(0));
      km += odl;
      std::string reszta;
      if (p.nRodzaj == 1) {
        reszta = "  licznik " + PadL(liczba(ws.wartoscPola("LICZNIK_K").liczbaLub(Liczba(0))), 10) + "  " + T(ws.wartoscPola("KIEROWCA"));
      } else {
        const Liczba wart = ws.wartoscPola("WARTOSC").liczbaLub(Liczba(0));
        wartosc += wart;
        reszta = "  " + PadL(liczba(ws.wartoscPola("STAWKA").liczbaLub(Liczba(0)), 4), 7) + " zł/km  " + PadL(liczba(wart), 10) + " zł";
      }
      const std::string uwagi = T(ws.wartoscPola("UWAGI"));
      tabela.wiersz({std::to_string(i), Wypis::data(ws.wartoscPola("DATA_PRZ").dataLub()), T(ws.wartoscPola("TRASA")), T(ws.wartoscPola("CEL")),
                     liczba(odl), reszta + (uwagi.empty() ? "" : "  " + uwagi)});
    }
    // Printed as the list prints a month: the month asked for, else each month with trips.
    if (DrukowacWydruki(w) && (od == do_ || ws.ileWierszy() > 0)) p.Drukuj();
  }
  tabela.wypisz(out);
  // n counts rows across all the months covered, so an empty month among filled ones does not
  // bring up this message.
  if (n == 0) out << "Brak przejazdów.\n";
  else out << "Razem: " << liczba(km) << " km" << (p.nRodzaj == 1 ? std::string() : ", wartość " + liczba(wartosc) + " zł") << "\n";
  return 0;
}

// Reverses the trip at that position of the month's list, as the list's "Storno" does.
int storno(const WywolanieHosta& w, std::ostream& out) {
  // A missing or surplus word becomes an empty string and meets the same error as "2a" or "-1",
  // before any list is opened.
  const std::string lp = w.slowa.size() == 2 ? AllTrim(w.slowa[1]) : "";
  if (lp.empty() || lp.find_first_not_of("0123456789") != std::string::npos)
    throw BladWykonania("Podaj pozycję przejazdu: przebieg storno --katalog FOLDER --numer N --miesiac M LP.");
  KomunikatyPolecenia komunikaty;
  PotwierdzenieStorna potwierdzenie;
  Lista l(w);
  // Without --miesiac this means the current accounting month, unlike lista, which then shows the
  // whole year.
  l.plan->Filtruj(LiczbaOpcji(w, "miesiac", MiesiacKsiegowy()));
  auto& ws = *l.plan->WorkSpace;
  if (!ws.idzDoPozycji(std::stol(lp))) throw BladWykonania("Nie ma przejazdu na pozycji " + lp + " listy tego miesiąca.");
  if (!l.plan->Storno()) throw BladWykonania(komunikaty.ostatni.empty() ? "Nie wykonano storna." : komunikaty.ostatni);
  out << "Pozycja została poddana operacji storno.\n";
  return 0;
}
}  // namespace

int PoleceniePojazd(const WywolanieHosta& w, std::ostream& out) {
  // No words at all gives an empty name, which matches no subcommand and ends in the usage error.
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return pojazdDodaj(w, out);
  if (co == "lista") return pojazdLista(out);
  throw BladWykonania("Użyj: pojazd dodaj|lista --katalog FOLDER …");
}

int PoleceniePrzebieg(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "ewidencja") return ewidencja(w, out);
  if (co == "dodaj") return dodaj(w, out);
  if (co == "lista") return lista(w, out);
  if (co == "storno") return storno(w, out);
  throw BladWykonania("Użyj: przebieg ewidencja|dodaj|lista|storno --katalog FOLDER …");
}
