#include "DokumentySrodkow.h"

#include "KomunikatyPolecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/druki/DrukListy.h"
#include "platform/runtime/Bledy.h"
#include "Wypis.h"
#include "qx/lists/PlanDokumentowSrodkowTrwalych.h"
#include "qx/lists/PlanHistoriiSrodkaTrwalego.h"
#include "ZamkniecieOkna.h"

namespace {
std::string T(const Wartosc& v) { return Wypis::wartosc(v); }
std::string kwota(const Wartosc& v) { return v.nil() ? std::string() : Wypis::kwota(v.liczbaLub(Liczba(0))); }
std::string data(const Wartosc& v) { return v.jestData() ? Wypis::data(v.dataLub()) : std::string(); }

struct KolumnaTabeli {
  int nr;
  const char* naglowek;
  size_t szer;
  char rodzaj;  // C text, Z amount, D date
};

// Rows of a window's browser as a table of the columns chosen.
void wypisz(ProstaPrzegladarka& p, const std::vector<KolumnaTabeli>& kolumny, std::ostream& out) {
  auto kom = [](const std::string& t, const KolumnaTabeli& c) { return Wypis::kolumna(t, c.szer, c.rodzaj == 'Z'); };
  std::string l = PadL("Lp", 4) + " ";
  for (const auto& c : kolumny) l += kom(c.naglowek, c) + " ";
  out << RTrim(l) << "\n";
  for (long r = 1; r <= p.ileWierszy(); ++r) {
    l = PadL(std::to_string(r), 4) + " ";
    for (const auto& c : kolumny) {
      const Wartosc v = p.komorka(r, c.nr);
      l += kom(c.rodzaj == 'Z' ? kwota(v) : c.rodzaj == 'D' ? data(v) : T(v), c) + " ";
    }
    out << RTrim(l) << "\n";
  }
}

// The list opened as the window opens, narrowed by --typ, --numer and --grupa as its filter narrows it.
std::shared_ptr<PlanDokumentowSrodkowTrwalych> otworzListe(const WywolanieHosta& w, KomunikatyPolecenia& komunikaty) {
  auto l = std::make_shared<PlanDokumentowSrodkowTrwalych>();
  if (!l->init(false)) throw BladWykonania("Nie otwarto listy dokumentów środków trwałych. " + komunikaty.ostatni);
  std::vector<bool> z = {w.ma("typ"), w.ma("numer"), w.ma("grupa")};
  if (z[0] || z[1] || z[2]) {
    const std::string typ = Upper(AllTrim(w.opcja("typ")));
    if (z[0] && typ != "BO" && typ != "OT" && typ != "MT" && typ != "LT" && typ != "PK" && typ != "PT") {
      l->destroy();
      throw BladWykonania("Nieznany typ dokumentu „" + w.opcja("typ") + "”: podaj BO, OT, MT, LT, PK albo PT.");
    }
    l->AktualizujFiltr(z, {Wartosc(z[0] ? typ : std::string("BO")), Wartosc(w.opcja("numer")), Wartosc(w.opcja("grupa"))});
  }
  return l;
}

const std::vector<KolumnaTabeli> kKolumny = {{1, "Numer dokumentu", 16, 'C'}, {2, "Data", 10, 'D'},  {3, "Wartość", 12, 'Z'},
                                       {4, "Numer inw.", 12, 'C'},      {8, "Nazwa", 24, 'C'}, {10, "Likwidacja", 10, 'D'},
                                       {14, "Nowe miejsce", 14, 'C'},  {16, "Zm. wart. inw.", 14, 'Z'}};
}  // namespace

int PolecenieDokumentySrodkow(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania("Użyj: srodki dokumenty --katalog FOLDER [--rok R] [--typ BO|OT|MT|LT|PK|PT] [--numer NR] [--grupa KŚT].");
  KomunikatyPolecenia komunikaty;
  auto l = otworzListe(w, komunikaty);
  struct Zamknij {
    std::shared_ptr<PlanDokumentowSrodkowTrwalych> l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  out << PlanDokumentowSrodkowTrwalych::kTytul << " " << RokKsiegowy() << "\n";
  auto& p = *l->Przegladarka_;
  wypisz(p, kKolumny, out);
  if (p.ileWierszy() == 0) out << "Brak dokumentów.\n";
  if (DrukowacWydruki(w)) l->DrukujListe();
  return 0;
}

int PolecenieUsunDokumentSrodka(const WywolanieHosta& w, std::ostream& out) {
  long lp = 0;
  if (w.slowa.size() == 2) lp = std::atol(w.slowa[1].c_str());
  if (lp <= 0)
    throw BladWykonania("Podaj pozycję dokumentu na liście: srodki usun-dokument --katalog FOLDER [--rok R] [--typ T] [--numer NR] LP.");
  // The command is the user's confirmation of the deletion.
  PotwierdzonePolecenie komunikaty({PlanDokumentowSrodkowTrwalych::kPytanie});
  auto l = otworzListe(w, komunikaty);
  struct Zamknij {
    std::shared_ptr<PlanDokumentowSrodkowTrwalych> l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  auto& p = *l->Przegladarka_;
  if (lp > p.ileWierszy())
    throw BladWykonania("Na liście dokumentów środków trwałych roku " + std::to_string(RokKsiegowy()) + " nie ma pozycji " + std::to_string(lp) + ".");
  const std::string numer = T(p.komorka(lp, 1)), nr = T(p.komorka(lp, 4));
  SterownikOkien s;
  s.wiersz(p, lp);
  s.nacisnij(*l->Ramka_->przycisk("Usuń"));
  // Still on the list: the window said why.
  for (long r = 1; r <= p.ileWierszy(); ++r)
    if (T(p.komorka(r, 1)) == numer && T(p.komorka(r, 4)) == nr) throw BladWykonania("Nie usunięto dokumentu " + numer + ". " + komunikaty.ostatni);
  out << "Usunięto dokument " << numer << " środka trwałego " << nr << ".\n";
  return 0;
}

int PolecenieHistoriaSrodka(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer inwentarzowy: srodek historia --katalog FOLDER [--rok R] NUMER [--prognoza].");
  const std::string nr = AllTrim(w.slowa[1]);
  KomunikatyPolecenia komunikaty;
  {
    KontekstZbioru k;
    const bool jest = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(RokKsiegowy()), Wartosc(nr));
    XQLCLOSE();
    if (!jest) throw BladWykonania("Nie ma środka trwałego o numerze inwentarzowym " + nr + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto h = std::make_shared<PlanHistoriiSrodkaTrwalego>();
  if (!h->init(nr, false)) throw BladWykonania("Nie otwarto historii środka trwałego. " + komunikaty.ostatni);
  struct Zamknij {
    std::shared_ptr<PlanHistoriiSrodkaTrwalego> h;
    ~Zamknij() { ZamknijOknoPolecenia(h); }
  } zamknij{h};
  // The forecast as a user ticks the box.
  if (w.ma("prognoza")) SterownikOkien().zaznacz(*h->oPrognoza, true);
  auto& p = *h->Przegladarka_;
  out << h->title() << "\n";
  const std::vector<KolumnaTabeli> kolumny = {{1, "Data", 10, 'D'},          {2, "Typ", 3, 'C'},          {3, "Numer", 14, 'C'},
                                        {4, "Wart. inwent.", 13, 'Z'}, {5, "Umorzenie", 12, 'Z'},   {6, "Odpis", 10, 'Z'},
                                        {7, "Modernizacja", 12, 'Z'},  {11, "Likw./przen.", 12, 'D'}, {12, "Podstawa", 12, 'C'}};
  wypisz(p, kolumny, out);
  out << PadR("Razem", 4 + 1 + 10 + 1 + 3 + 1 + 14 + 1 + 13 + 1 + 12) << " " << PadL(kwota(Wartosc(p.suma(6))), 10) << " "
      << PadL(kwota(Wartosc(p.suma(7))), 12) << "\n";
  if (DrukowacWydruki(w)) h->Drukuj();
  return 0;
}
