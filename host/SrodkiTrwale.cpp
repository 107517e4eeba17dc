#include "SrodkiTrwale.h"

#include "KomunikatyPolecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"
#include "qx/card/EdycjaSrodkaTrwalego.h"
#include "qx/lists/PlanEwidencjiSrodkowTrwalych.h"
#include "qx/card/PoleDanychSrodkaTrwalego.h"
#include "qx/depreciation/PolaAmortyzacji.h"

namespace {

std::string kwota(const Liczba& x) { return Zaokraglij(x, 2).format(2, false, '.'); }

// The user's entry of one field, named by its caption: a box is ticked with
// "tak", a drop-down item chosen by its text, any other field typed into.
void wpisz(SterownikOkien& s, Okno& okno, const std::string& nazwa, const std::string& wartosc) {
  Kontrolka* k = nullptr;
  DlaKazdej(okno, [&](Kontrolka& x) {
    if (auto* p = dynamic_cast<Pole*>(&x); !k && p && p->etykieta == nazwa) k = p;
  });
  if (!k) throw BladWykonania("Karta środka trwałego nie ma pola „" + nazwa + "”.");
  if (!k->isEnabled() || !k->isVisible()) throw BladWykonania("Pole „" + nazwa + "” jest teraz niedostępne.");
  try {
    if (dynamic_cast<PoleZaznaczenia*>(k)) {
      std::string t = Upper(AllTrim(wartosc));
      s.zaznacz(*k, t == "TAK" || t == "T" || t == "1");
    } else if (dynamic_cast<PoleZwijane*>(k)) {
      s.wybierz(*k, wartosc);
    } else {
      s.wpisz(*k, wartosc);
    }
  } catch (const BladSterownika& b) {
    // The driver's own message names the field and the value refused.
    throw BladWykonania(b.pelnyOpis());
  }
}

// The card of the accounting year with the number, or 0.
long rekordKarty(ZrodloWierszy& obszar, const std::string& nr) {
  KontekstZbioru k;
  obszar.wybierz();
  UstawFiltrSQL("ROK={1} AND NR_INWEN={2}", {Wartosc(RokKsiegowy()), Wartosc(nr)});
  DbGoTop();
  long r = Eof() ? 0 : RecNo();
  UstawFiltrSQL("");
  return r;
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  std::vector<std::pair<std::string, std::string>> pary;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    auto p = w.slowa[i].find('=');
    if (p == std::string::npos) throw BladWykonania("Pole karty podaj jako POLE=WARTOŚĆ, podano: \"" + w.slowa[i] + "\".");
    pary.emplace_back(AllTrim(w.slowa[i].substr(0, p)), w.slowa[i].substr(p + 1));
  }
  if (pary.empty())
    throw BladWykonania("Podaj pola karty: srodek dodaj --katalog FOLDER \"Numer inwentarzowy=…\" \"Symbol klasyfikacji=…\" …");
  KomunikatyPolecenia komunikaty;
  // Not hidden: the driver enters only what a user could reach.
  auto e = std::make_shared<EdycjaSrodkaTrwalego>();
  e->delayDestroy();
  e->Init(EdycjaSrodkaTrwalego::kTytulNowego);
  struct Zamknij {
    std::shared_ptr<EdycjaSrodkaTrwalego> e;
    ~Zamknij() { e->destroy(); }
  } zamknij{e};
  SterownikOkien s;
  for (auto& [n, v] : pary) wpisz(s, *e, n, v);
  if (!e->Ok()) throw BladWykonania("Nie zapisano karty środka trwałego. " + komunikaty.ostatni);
  out << "Zapisano środek trwały " << AllTrim(e->numerInwentarzowy()) << ": " << AllTrim(e->pDane->oNazwa->PobierzDana().tekstLub(""))
      << ", wartość początkowa " << kwota(e->pWartosc->wartoscPoczatkowa()) << ", miesięczny odpis " << kwota(e->miesiecznyOdpis())
      << ".\n";
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodek pokaz --katalog FOLDER NUMER.");
  const std::string nr = AllTrim(w.slowa[1]);
  auto obszar = ZrodloObszaru::otworz("SRODKI");
  long rekord = rekordKarty(*obszar, nr);
  if (rekord == 0) {
    obszar->zamknij();
    throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto p = std::make_shared<PodgladSrodkaTrwalego>();
  p->lUkryj = true;
  p->Init(PodgladSrodkaTrwalego::kTytul, obszar, rekord);
  // Every captioned field the preview shows, in the window's order.
  DlaKazdej(*p, [&out](Kontrolka& k) {
    auto* f = dynamic_cast<Pole*>(&k);
    if (!f || f->etykieta.empty() || !k.isVisible() || (k.rodzic() && !k.rodzic()->isVisible())) return;
    if (f->PobierzDana().jestData() && f->PobierzDana().dataLub().pusta()) return;
    std::string t = AllTrim(f->PobierzZawartosc());
    if (!t.empty() && t != "[ ]") out << PadR(f->etykieta + ":", 34) << t << "\n";
  });
  p->destroy();
  obszar->zamknij();
  return 0;
}
}  // namespace

int PolecenieSrodki(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || w.slowa[0] != "lista") throw BladWykonania("Użyj: srodki lista --katalog FOLDER [--rok R] [--grupa G].");
  auto k = std::make_shared<PlanEwidencjiSrodkowTrwalych>();
  KomunikatyPolecenia komunikaty;
  if (!k->init(false)) throw BladWykonania("Nie otwarto kartoteki środków trwałych. " + komunikaty.ostatni);
  struct Zamknij {
    std::shared_ptr<PlanEwidencjiSrodkowTrwalych> k;
    ~Zamknij() { k->destroy(); }
  } zamknij{k};
  std::string naglowek = std::string(PlanEwidencjiSrodkowTrwalych::kTytul) + " " + std::to_string(RokKsiegowy());
  if (w.ma("grupa")) {
    const std::string grupa = AllTrim(w.opcja("grupa"));
    if (grupa.empty()) throw BladWykonania("Podaj symbol grupy KŚT: --grupa 4 (lub 49, 491).");
    // The card file's own filter: the classification symbol begins with the group.
    std::array<bool, 8> z{};
    z[0] = true;
    auto pola = k->Filtr;
    pola[0] = Wartosc(grupa);
    k->AktualizujFiltr(z, pola);
    naglowek += ", grupa KŚT " + grupa;
  }
  auto& p = *k->Przegladarka_;
  // The columns a bookkeeper reads first, as the window shows them.
  struct Kolumna {
    int nr;
    const char* naglowek;
    size_t szer;
    bool kwota;
  };
  const Kolumna kolumny[] = {{1, "Lp", 4, false},        {5, "Numer inw.", 12, false},   {7, "Nazwa", 28, false},
                             {8, "KŚT", 6, false},       {14, "Wart. początkowa", 17, true}, {21, "Umorzenie", 14, true},
                             {20, "Wart. inwent.", 14, true}, {19, "Odpis mies.", 12, true}, {22, "Likwidacja", 10, false}};
  auto kom = [](const std::string& t, size_t szer, bool prawo) { return prawo ? PadL(t, szer) : PadR(t, szer); };
  out << naglowek << "\n";
  std::string l;
  for (auto& c : kolumny) l += kom(c.naglowek, c.szer, c.kwota) + " ";
  out << RTrim(l) << "\n";
  const long n = p.ileWierszy();
  for (long r = 1; r <= n; ++r) {
    l.clear();
    for (auto& c : kolumny) {
      Wartosc v = p.komorka(r, c.nr);
      std::string t = c.kwota ? kwota(v.liczbaLub(Liczba(0))) : v.jestData() ? (v.dataLub().pusta() ? "" : v.dataLub().dtoc()) : AllTrim(StrTrim(v));
      l += kom(t, c.szer, c.kwota) + " ";
    }
    out << RTrim(l) << "\n";
  }
  if (n == 0) out << "Brak środków trwałych" << (w.ma("grupa") ? " w tej grupie" : "") << ".\n";
  l = kom("Razem", 4 + 1 + 12 + 1 + 28 + 1 + 6, false) + " ";
  for (auto& c : kolumny)
    if (c.kwota) l += kom(kwota(p.suma(c.nr)), c.szer, true) + " ";
  out << RTrim(l) << "\n";
  return 0;
}

int PolecenieSrodek(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "pokaz") return pokaz(w, out);
  throw BladWykonania("Użyj: srodek dodaj|pokaz --katalog FOLDER …");
}
