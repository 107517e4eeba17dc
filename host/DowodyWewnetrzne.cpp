#include "DowodyWewnetrzne.h"

#include "Dokumenty.h"
#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "ksiegi/documents/DowodyWewnetrzne.h"
#include "ksiegi/documents/NumeracjaDokumentow.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "ZamkniecieOkna.h"

namespace {

const char* const kCel = "Księgowanie dowodów wewnętrznych";

using Wypis::kwota;

// The window's questions after a save, answered as the command was asked;
// everything else goes on as the command's other dialogs do.
class OdpowiedziPolecenia : public DialogiPolecenia {
 public:
  OdpowiedziPolecenia(bool ksieguj, bool drukuj) : ksieguj_(ksieguj), drukuj_(drukuj) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t == "Czy chcesz teraz zaksięgować dowód wewnętrzny?") return {ksieguj_, false};
    if (t == "Czy chcesz teraz wydrukować dowód wewnętrzny?") return {drukuj_, false};
    // The entry stays among the entered documents; the journal is the bookkeeper's next step.
    if (t.rfind("Czy chcesz od razu zaksięgować dokument?", 0) == 0) return {false, false};
    return DialogiPolecenia::pytanie(r, t, y);
  }

 private:
  bool ksieguj_, drukuj_;
};

// The entry editor a posting opens is confirmed as the bookkeeper would,
// with the account given; a refusal is kept and the editor cancelled.
class ZatwierdzenieWpisu : public WidokOkien {
 public:
  explicit ZatwierdzenieWpisu(std::string konto) : konto_(std::move(konto)), poprzedni_(BiezacyWidokOkien()) { UstawWidokOkien(this); }
  ~ZatwierdzenieWpisu() override { UstawWidokOkien(poprzedni_); }
  ZatwierdzenieWpisu(const ZatwierdzenieWpisu&) = delete;
  ZatwierdzenieWpisu& operator=(const ZatwierdzenieWpisu&) = delete;
  bool uruchomPetle(Okno& o) override {
    auto* e = dynamic_cast<EdycjaWpisu*>(&o);
    if (!e) return false;
    numer = e->numerDokumentu();
    razem = e->razem();
    if (!konto_.empty()) {
      e->ustawKonto(Wartosc(konto_));
      e->ZmianaKonta();
    }
    zapisano = e->Ok();
    if (!zapisano && o.status() == 1) o.anuluj();
    return true;
  }
  bool zapisano = false;
  std::string numer;
  Liczba razem;

 private:
  std::string konto_;
  WidokOkien* poprzedni_;
};

// "nazwa;ilość;j.m.;cena"
struct Pozycja {
  std::string nazwa, ilosc, jm, cena;
};
Pozycja pozycja(const std::string& t) {
  auto c = Podziel(t, ";");
  if (c.size() != 4 || AllTrim(c[0]).empty())
    throw BladWykonania("Pozycję dowodu podaj jako \"nazwa;ilość;j.m.;cena\", np. \"Zużycie materiałów;2;szt.;12.50\", podano: \"" + t + "\".");
  return {AllTrim(c[0]), AllTrim(c[1]), AllTrim(c[2]), AllTrim(c[3])};
}

// A field refused by the driver is told in its words.
template <class F>
void jakUzytkownik(F f) {
  try {
    f();
  } catch (const BladSterownika& b) {
    throw BladWykonania(b.pelnyOpis());
  }
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  std::vector<Pozycja> pozycje;
  for (size_t i = 1; i < w.slowa.size(); ++i) pozycje.push_back(pozycja(w.slowa[i]));
  if (pozycje.empty())
    throw BladWykonania("Podaj pozycje dowodu: dowod-wewnetrzny dodaj --katalog FOLDER \"nazwa;ilość;j.m.;cena\" …");
  KomunikatyPolecenia komunikaty;
  OdpowiedziPolecenia odpowiedzi(w.ma("ksieguj"), w.ma("pdf"));
  ZatwierdzenieWpisu wpis(w.opcja("konto"));
  auto obszar = ZrodloObszaru::otworz("DW");
  auto o = std::make_shared<EdycjaDowoduWewnetrznego>();
  o->delayDestroy();
  o->Init(EdycjaDowoduWewnetrznego::kTytulNowego, obszar, 0);
  struct Zamknij {
    std::shared_ptr<EdycjaDowoduWewnetrznego> o;
    ZrodloWierszyPtr obszar;
    ~Zamknij() {
      o->destroy();
      obszar->zamknij();
    }
  } zamknij{o, obszar};
  SterownikOkien s;
  jakUzytkownik([&] {
    if (w.ma("data")) {
      s.wpisz(*o->pData, DataPolecenia("Opcja --data", w.opcja("data")).dtoc());
    }
    if (w.ma("numer")) s.wpisz(*o->pNumer->oNumer, w.opcja("numer"));
    if (w.ma("waluta")) s.wpisz(*o->pWaluta, w.opcja("waluta"));
    if (w.ma("kurs")) s.wpisz(*o->pKurs, StrTran(w.opcja("kurs"), ".", ","));
    if (w.ma("uwagi")) s.wpisz(*o->pUwagi, w.opcja("uwagi"));
    auto& p = *o->oPrzegladarka;
    auto* g = dynamic_cast<PrzegladarkaDowodowWewnetrznych*>(&p);
    auto komorka = [&](int kolumna, const std::string& t) {
      p.colPos = kolumna;
      s.wiersz(p, static_cast<long>(p.aArray.tablica().size()) - (kolumna == 2 ? 0 : 1));
      s.wpisz(*g->oKomorka, kolumna == 3 || kolumna == 5 ? StrTran(t, ".", ",") : t);
    };
    for (const auto& x : pozycje) {
      komorka(2, x.nazwa);
      komorka(3, x.ilosc);
      komorka(4, x.jm);
      komorka(5, x.cena);
    }
  });
  if (w.ma("waluta") && !w.ma("kurs") && o->kurs().zero())
    out << "Brak kursu " << o->waluta() << " z dnia poprzedzającego datę dowodu w kursach firmy; podaj --kurs.\n";
  const std::string numer = NumerDowodu(o->pNumer->rok(), o->pNumer->miesiac(), o->pNumer->numer());
  const Liczba razem = o->pRazem->PobierzDana().liczbaLub(Liczba(0));
  if (!o->Ok()) throw BladWykonania("Nie zapisano dowodu wewnętrznego. " + komunikaty.ostatni);
  out << "Zapisano dowód wewnętrzny " << numer << ": pozycji " << pozycje.size() << ", razem " << kwota(razem) << " zł.\n";
  if (w.ma("ksieguj")) {
    if (!wpis.zapisano) throw BladWykonania("Nie zaksięgowano dowodu wewnętrznego " + numer + ". " + komunikaty.ostatni);
    out << "Zaksięgowano dowód wewnętrzny " << numer << " jako dokument " << wpis.numer << " (dokumenty wprowadzone), razem "
        << kwota(wpis.razem) << ".\n";
  }
  return 0;
}

// The document of the accounting year with the number as the list shows it ("1/2024", "1/03/2024").
long rekordDowodu(ZrodloWierszy& obszar, const std::string& tekst) {
  auto n = NumerDowoduWewnetrznego().parsuj("DW " + AllTrim(tekst));
  if (!n || n->numer == 0)
    throw BladWykonania("Numer dowodu wewnętrznego podaj tak, jak pokazuje go lista, np. " + NumerDowodu(RokKsiegowy(), 0, 1) + ", podano: \"" +
                        tekst + "\".");
  KontekstZbioru k;
  obszar.wybierz();
  UstawFiltrSQL("ROK={1} AND MIESIAC={2} AND NUMER={3}", {Wartosc(n->rok), Wartosc(n->miesiac), Wartosc(n->numer)});
  DbGoTop();
  long r = Eof() ? 0 : RecNo();
  UstawFiltrSQL("");
  if (r == 0) throw BladWykonania("Nie ma dowodu wewnętrznego " + AllTrim(tekst) + " w roku " + std::to_string(RokKsiegowy()) + ".");
  return r;
}

int ksieguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer dowodu: dowod-wewnetrzny ksieguj --katalog FOLDER NUMER [--konto KONTO].");
  auto obszar = ZrodloObszaru::otworz("DW");
  struct Zamknij {
    ZrodloWierszyPtr obszar;
    ~Zamknij() { obszar->zamknij(); }
  } zamknij{obszar};
  obszar->idzDoRekordu(rekordDowodu(*obszar, w.slowa[1]));
  {
    KontekstZbioru k;
    obszar->wybierz();
    if (FieldGet("STAN").calkowitaLub(0) == 1) throw BladWykonania("Dowód wewnętrzny " + AllTrim(w.slowa[1]) + " jest już zaksięgowany.");
  }
  KomunikatyPolecenia komunikaty;
  OdpowiedziPolecenia odpowiedzi(false, false);
  ZatwierdzenieWpisu wpis(w.opcja("konto"));
  if (!KsiegowanieDowoduWewnetrznego(obszar) || !wpis.zapisano) {
    // Here the partner is kept with a command, not in the window the editor names.
    const std::string polecenie = "Kontrahenta dowodów wewnętrznych wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"" +
                                  std::string(kCel) + "\" --nazwa SKRÓT";
    std::string blad = komunikaty.ostatni;
    if (KartotekaKontrahentowSpecjalnych::pobierz(kCel, true).empty()) {
      if (blad.find(PomocKontrahentaDowodowWewnetrznych()) != std::string::npos) blad = StrTran(blad, PomocKontrahentaDowodowWewnetrznych(), polecenie);
      else blad += "\n" + polecenie;
    }
    throw BladWykonania("Nie zaksięgowano dowodu wewnętrznego " + AllTrim(w.slowa[1]) + ". " + blad);
  }
  out << "Zaksięgowano dowód wewnętrzny " << AllTrim(w.slowa[1]) << " jako dokument " << wpis.numer << " (dokumenty wprowadzone), razem "
      << kwota(wpis.razem) << ".\n";
  return 0;
}

// The documents of the accounting year as the list shows them, with their lines.
int lista(const WywolanieHosta&, std::ostream& out) {
  auto l = std::make_shared<PlanDowodowWewnetrznych>();
  if (!l->init()) throw BladWykonania("Nie można otworzyć dowodów wewnętrznych.");
  struct Zamknij {
    std::shared_ptr<PlanDowodowWewnetrznych> l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  auto& p = *l->Przegladarka_;
  if (p.ileWierszy() == 0) {
    out << "Brak dowodów wewnętrznych w roku " << RokKsiegowy() << ".\n";
    return 0;
  }
  auto t = [](const Wartosc& v) { return v.jestTekst() ? AllTrim(v.tekst()) : v.jestLiczba() ? kwota(v.liczbaLub(Liczba(0))) : v.jestData() ? Wypis::data(v.dataLub()) : std::string(); };
  Wypis::Tabela tabela({{14}, {12}, {12, true}, {14, false, "  "}, {}});
  tabela.wiersz({"Numer", "Data", "Wartość", "Zaksięgowany", "Uwagi"});
  Liczba suma(0);
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    tabela.wiersz({t(p.komorka(n, 1)), t(p.komorka(n, 2)), t(p.komorka(n, 3)), t(p.komorka(n, 5)), t(p.komorka(n, 4))});
    suma = suma + p.komorka(n, 3).liczbaLub(Liczba(0));
    p.przejdzDo(n);
    auto& d = *l->oPozycje;
    for (long i = 1; i <= d.ileWierszy(); ++i) {
      if (AllTrim(d.komorka(i, 2).tekstLub("")).empty()) continue;
      tabela.linia("    " + t(d.komorka(i, 2)) + ": " + t(d.komorka(i, 3)) + " " + t(d.komorka(i, 4)) + " × " + t(d.komorka(i, 5)) + " = " +
                   t(d.komorka(i, 6)) + (d.colCount() >= 7 ? " (" + t(d.komorka(i, 7)) + " zł)" : std::string()));
    }
  }
  tabela.wypisz(out);
  out << "Razem: " << kwota(suma) << " zł, dowodów: " << p.ileWierszy() << ".\n";
  return 0;
}
}  // namespace

int PolecenieDowodWewnetrzny(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "lista") return lista(w, out);
  if (co == "ksieguj") return ksieguj(w, out);
  throw BladWykonania("Użyj: dowod-wewnetrzny dodaj|lista|ksieguj --katalog FOLDER …");
}
