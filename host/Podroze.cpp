#include "Podroze.h"
#include "WejsciePolecen.h"

#include <algorithm>

#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/side/EdycjaPodrozySluzbowej.h"
#include "ksiegi/side/PlanPodrozySluzbowych.h"
#include "ksiegi/side/PrzegladarkaPodrozySluzbowej.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ksiegi/Skroty.h"
#include "ZamkniecieOkna.h"

namespace {

using Wypis::kwota;
using skroty::T;

// The user's entry of one field, named by its caption.
void wpisz(SterownikOkien& s, Okno& okno, const std::string& nazwa, const std::string& wartosc) {
  Kontrolka* k = nullptr;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = p;
  });
  if (!k) throw BladWykonania(BrakPola("Okno podróży służbowej", nazwa, okno));
  if (!k->isEnabled() || !k->isVisible()) throw BladWykonania("Pole „" + nazwa + "” jest wyliczane i nie można go wpisać.");
  try {
    s.wpisz(*k, wartosc);
  } catch (const BladSterownika& b) {
    throw BladWykonania(b.pelnyOpis());
  }
}

// One expense "opis;kwota;waluta[;kurs[;KUP %]]" typed into the grid's last row.
void wydatek(SterownikOkien& s, EdycjaPodrozySluzbowej& e, const std::string& tekst) {
  std::vector<std::string> p = Podziel(tekst, ";");
  if (p.size() < 3 || AllTrim(p[0]).empty())
    throw BladWykonania("Wydatek podaj jako \"Wydatek=opis;kwota;waluta[;kurs[;KUP %]]\", podano: \"" + tekst + "\".");
  auto& g = *e.oPrzegladarka;
  const long n = static_cast<long>(g.aArray.tablica().size());
  auto komorka = [&](int kolumna, const std::string& t) {
    g.przejdzDo(n, kolumna);
    try {
      s.wpisz(*g.edytor(), AllTrim(t));
    } catch (const BladSterownika& b) {
      throw BladWykonania("Wydatek „" + AllTrim(p[0]) + "”: " + b.pelnyOpis());
    }
  };
  komorka(2, p[0]);
  komorka(3, p[1]);
  komorka(4, p[2]);
  if (p.size() > 3 && !AllTrim(p[3]).empty()) komorka(5, p[3]);
  if (p.size() > 4 && !AllTrim(p[4]).empty()) komorka(7, p[4]);
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  auto pary = ParyPol(w.slowa, 1, "podróży");
  if (pary.empty())
    throw BladWykonania("Podaj pola podróży: podroz dodaj --katalog FOLDER \"Osoba=…\" \"Kraj=…\" \"Data rozpoczęcia=…\" …");
  KomunikatyPolecenia komunikaty;
  auto e = std::make_shared<EdycjaPodrozySluzbowej>();
  e->delayDestroy();
  e->Init(EdycjaPodrozySluzbowej::kTytul);
  struct Zamknij {
    std::shared_ptr<EdycjaPodrozySluzbowej> e;
    ~Zamknij() { ZamknijOknoPolecenia(e); }
  } zamknij{e};
  // The number and the settlement date first, as a user fills the form from its
  // top: the country's daily rate is that of the settlement date.
  std::stable_partition(pary.begin(), pary.end(), [](const auto& p) { return p.first == "Numer" || p.first == "Data rozliczenia"; });
  SterownikOkien s;
  for (auto& [n, v] : pary)
    if (n == "Wydatek") wydatek(s, *e, v);
    else wpisz(s, *e, n, v);
  if (!e->Ok()) throw BladWykonania("Nie zapisano podróży służbowej. " + OdmowaZPolem(*e, komunikaty.ostatni));
  auto p = [&](int slot) { return e->PoleJako<Pole>(slot); };
  out << "Zapisano podróż służbową nr " << p(EdycjaPodrozySluzbowej::Numer)->PobierzDana().calkowitaLub(0) << ": " << T(p(EdycjaPodrozySluzbowej::Osoba)->PobierzDana()) << ", "
      << T(p(EdycjaPodrozySluzbowej::Kraj)->PobierzDana()) << ", dieta " << kwota(p(EdycjaPodrozySluzbowej::KwotaDiety)->PobierzDana().liczbaLub(Liczba(0))) << " " << T(p(EdycjaPodrozySluzbowej::Waluta)->PobierzDana())
      << ", razem " << kwota(p(EdycjaPodrozySluzbowej::Razem)->PobierzDana().liczbaLub(Liczba(0))) << " zł.\n";
  return 0;
}

int lista(const WywolanieHosta& w, std::ostream& out) {
  KontekstZbioru k;
  OTWORZZBIOR("PODROZ");
  OrdSetFocus(1);
  int n = 0;
  Tablica wydruk;
  Wypis::Tabela tabela({{5, true}, {10, false, "  "}, {30, false, "  "}, {20, false, "  "}, {10, true, "  "}, {3, false, " "},
                        {12, true, "  "}, {0, false, " zł  "}});
  for (DbGoTop(); !Eof(); DbSkip()) {
    ++n;
    const Wartosc d = FieldGet("DATA_ROZ");
    if (DrukowacWydruki(w))
      wydruk.push_back(Wartosc::tablica({FieldGet("NUMER"), d, Wartosc(T(FieldGet("NAZWISKO")) + " " + T(FieldGet("IMIE"))), Wartosc(T(FieldGet("KRAJ"))),
                                         Wartosc(FieldGet("DIETA").liczbaLub(Liczba(0))), Wartosc(T(FieldGet("WALUTA"))),
                                         Wartosc(FieldGet("RAZEM").liczbaLub(Liczba(0))),
                                         Wartosc(FieldGet("STAN").calkowitaLub(0) == 1 ? "zaksięgowana" : "niezaksięgowana")}));
    tabela.wiersz({std::to_string(FieldGet("NUMER").calkowitaLub(0)), Wypis::data(d.dataLub()), T(FieldGet("NAZWISKO")) + " " + T(FieldGet("IMIE")),
                   T(FieldGet("KRAJ")), kwota(FieldGet("DIETA").liczbaLub(Liczba(0))), T(FieldGet("WALUTA")),
                   kwota(FieldGet("RAZEM").liczbaLub(Liczba(0))), FieldGet("STAN").calkowitaLub(0) == 1 ? "zaksięgowana" : "niezaksięgowana"});
  }
  tabela.wypisz(out);
  ZamknijZbior();
  if (n == 0) out << "Brak podróży służbowych w roku " << RokKsiegowy() << ".\n";
  if (DrukowacWydruki(w))
    DrukujTabele("Podróże służbowe " + std::to_string(RokKsiegowy()), {"Numer", "Data rozliczenia", "Osoba", "Kraj", "Dieta", "Waluta", "Razem (zł)", "Stan"},
                 "NCCCzCZC", wydruk);
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer podróży: podroz pokaz --katalog FOLDER NUMER.");
  auto numer = Liczba::parsuj(AllTrim(w.slowa[1]));
  if (!numer) throw BladWykonania("Numer podróży musi być liczbą, podano: \"" + w.slowa[1] + "\".");
  auto obszar = ZrodloObszaru::otworz("PODROZ");
  obszar->wybierz();
  UstawFiltrSQL("NUMER={1}", {Wartosc(*numer)});
  DbGoTop();
  const long rekord = Eof() ? 0 : RecNo();
  UstawFiltrSQL("");
  if (rekord == 0) {
    obszar->zamknij();
    throw BladWykonania("Nie ma podróży służbowej nr " + AllTrim(w.slowa[1]) + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto p = std::make_shared<EdycjaPodrozySluzbowej>(true);
  p->lUkryj = true;
  p->Init(EdycjaPodrozySluzbowej::kTytul, obszar, rekord);
  DlaKazdej(*p, [&out](Kontrolka& k) {
    auto* f = dynamic_cast<Pole*>(&k);
    if (!f || f->etykieta.empty() || dynamic_cast<KomorkaLiczby*>(f) || dynamic_cast<KomorkaTekstowa*>(f)) return;
    std::string t = AllTrim(f->PobierzZawartosc());
    if (!t.empty()) out << PadR(f->etykieta + ":", 24) << t << (AllTrim(f->symbol).empty() || AllTrim(f->symbol) == f->etykieta ? "" : " " + AllTrim(f->symbol)) << "\n";
  });
  const auto& g = *p->oPrzegladarka;
  const Tablica& wiersze = g.aArray.tablica();
  for (size_t i = 0; i < wiersze.size(); ++i) {
    if (PrzegladarkaPodrozySluzbowej::pusty(wiersze[i])) continue;
    const Wartosc& r = wiersze[i];
    out << "Wydatek:                " << T(r[1]) << "; " << kwota(r[2].liczbaLub(Liczba(0))) << " " << T(r[3]) << "; w PLN "
        << kwota(g.wartoscWPln(static_cast<long>(i + 1))) << "; KUP " << kwota(r[5].liczbaLub(Liczba(0))) << "%\n";
  }
  p->destroy();
  obszar->zamknij();
  return 0;
}
// The trip list, as a bookkeeper opens it, on the trip of that number.
struct ListaPodrozy {
  std::shared_ptr<PlanPodrozySluzbowych> plan = std::make_shared<PlanPodrozySluzbowych>();
  ListaPodrozy() {
    if (!plan->init()) throw BladWykonania("Nie można otworzyć listy podróży służbowych.");
  }
  ~ListaPodrozy() { ZamknijOknoPolecenia(plan); }
  void idz(const std::string& tekst) {
    auto numer = Liczba::parsuj(AllTrim(tekst));
    if (!numer) throw BladWykonania("Numer podróży musi być liczbą, podano: \"" + tekst + "\".");
    auto& w = *plan->WorkSpace;
    for (long i = 1; i <= w.ileWierszy(); ++i)
      if (w.idzDoPozycji(i) && Liczba(w.wartoscPola("NUMER").calkowitaLub(0)) == *numer) return;
    throw BladWykonania("Nie ma podróży służbowej nr " + AllTrim(tekst) + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
};

// Posts one trip through the entry editor, as the list's "Księguj" does, and saves the entry.
int ksieguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer podróży: podroz ksieguj --katalog FOLDER NUMER [--dw] [--konto K].");
  KomunikatyPolecenia komunikaty;
  ListaPodrozy l;
  l.idz(w.slowa[1]);
  // The list tells this as a notice; the command refuses with the same words.
  if (l.plan->WorkSpace->wartoscPola("STAN").calkowitaLub(0) == 1)
    throw BladWykonania("Nie można zaksięgować podróży służbowej, która jest już zaksięgowana");
  auto e = l.plan->ksieguj(w.ma("dw"));
  if (!e) throw BladWykonania(komunikaty.ostatni.empty() ? "Nie zaksięgowano podróży służbowej." : komunikaty.ostatni);
  struct Zamknij {
    std::shared_ptr<EdycjaWpisu> e;
    ~Zamknij() { if (e->status() == 1) e->anuluj(); }
  } zamknij{e};
  // The ledger account (with its book column) is the bookkeeper's part of the entry.
  if (w.ma("konto")) {
    e->ustawKonto(Wartosc(AllTrim(w.opcja("konto"))));
    e->ZmianaKonta();
  }
  const std::string numer = e->numerDokumentu();
  if (!e->Ok()) throw BladWykonania("Nie zaksięgowano podróży służbowej. " + komunikaty.ostatni);
  out << "Zapisano dokument „" << numer << "” na " << kwota(e->razem()) << " zł; podróż służbowa nr " << AllTrim(w.slowa[1])
      << " jest zaksięgowana.\n";
  return 0;
}

// Prints the trips given, as the list prints its marked rows.
int drukuj(const WywolanieHosta& w, std::ostream&) {
  if (w.slowa.size() < 2) throw BladWykonania("Podaj numery podróży: podroz drukuj --katalog FOLDER --pdf PLIK NUMER ....");
  ListaPodrozy l;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    l.idz(w.slowa[i]);
    if (!l.plan->zaznaczony()) l.plan->ZmienZaznaczenie();
  }
  l.plan->drukujPozycje();
  return 0;
}
}  // namespace

int PoleceniePodroz(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "lista") return lista(w, out);
  if (co == "pokaz") return pokaz(w, out);
  if (co == "ksieguj") return ksieguj(w, out);
  if (co == "drukuj") return drukuj(w, out);
  throw BladWykonania("Użyj: podroz dodaj|lista|pokaz|ksieguj|drukuj --katalog FOLDER …");
}
