#include "Noty.h"
#include "WejsciePolecen.h"

#include <algorithm>

#include "KomunikatyPolecenia.h"
#include "Wypis.h"
#include "ksiegi/documents/NotyKsiegowe.h"
#include "ksiegi/documents/StronyNotyKorygujacej.h"
#include "ksiegi/entry/EdycjaWpisu.h"
#include "ksiegi/zus/KsiegowanieZUS.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/Rdzen.h"
#include "platform/kartoteki/Wspolnicy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ZamkniecieOkna.h"

namespace {

using Wypis::kwota;
std::string T(const Wartosc& w) {
  if (w.jestData()) return Wypis::data(w.dataLub());
  if (w.jestLiczba()) return kwota(w.liczbaLub(Liczba(0)));
  return AllTrim(w.tekstLub(""));
}

// The questions of a save answered as the command was asked; the rest go on.
class OdpowiedziNoty : public DialogiPolecenia {
 public:
  explicit OdpowiedziNoty(bool drukuj) : drukuj_(drukuj) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t == "Czy chcesz teraz wydrukować notę korygującą?") return {drukuj_, false};
    // The entry stays among the entered documents; the journal is the bookkeeper's next step.
    if (t.rfind("Czy chcesz od razu zaksięgować dokument?", 0) == 0) return {false, false};
    if (t.rfind("Czy chcesz teraz wydrukować", 0) == 0) return {false, false};
    return DialogiPolecenia::pytanie(r, t, y);
  }

 private:
  bool drukuj_;
};

// A field refused by the driver is told in its words.
template <class F>
void jakUzytkownik(F f) {
  try {
    f();
  } catch (const BladSterownika& b) {
    throw BladWykonania(b.pelnyOpis());
  }
}

// "Pole=wartość" words; the key before the first "=".
std::vector<std::pair<std::string, std::string>> pola(const WywolanieHosta& w, const std::string& przyklad) {
  std::vector<std::pair<std::string, std::string>> p;
  for (size_t i = 1; i < w.slowa.size(); ++i) {
    const auto r = w.slowa[i].find('=');
    if (r == std::string::npos || r == 0)
      throw BladWykonania("Pola podaj jako \"POLE=WARTOŚĆ\", np. " + przyklad + ", podano: \"" + w.slowa[i] + "\".");
    p.emplace_back(AllTrim(w.slowa[i].substr(0, r)), w.slowa[i].substr(r + 1));
  }
  return p;
}

// Enters the entry editor a posting opened as the bookkeeper would, with the account given.
bool zatwierdzWpis(EdycjaWpisu& e, const std::string& konto, std::string& numer, Liczba& razem) {
  numer = e.numerDokumentu();
  razem = e.razem();
  if (!konto.empty()) {
    e.ustawKonto(Wartosc(konto));
    e.ZmianaKonta();
  }
  const bool ok = e.Ok();
  if (!ok && e.status() == 1) e.anuluj();
  return ok;
}

// ---------------------------------------------------------------- accounting notes

struct Lista {
  std::shared_ptr<PlanNotKsiegowych> l = std::make_shared<PlanNotKsiegowych>();
  Lista() {
    if (!l->init()) throw BladWykonania("Nie można otworzyć not księgowych.");
  }
  ~Lista() { ZamknijOknoPolecenia(l); }
  // The row of the note with the number as the list shows it ("1/2024").
  long wiersz(const std::string& numer) {
    auto& p = *l->Przegladarka_;
    for (long n = 1; n <= p.ileWierszy(); ++n)
      if (T(p.komorka(n, 1)) == AllTrim(numer)) return n;
    throw BladWykonania("Nie ma noty księgowej " + AllTrim(numer) + " w roku " + std::to_string(RokKsiegowy()) +
                        " (numer podaj tak, jak pokazuje go lista, np. " + FunkcjeKsiegowe::pelenNumerNotyKsiegowej(RokKsiegowy(), 0, 1) + ").");
  }
};

int notaDodaj(const WywolanieHosta& w, std::ostream& out) {
  const auto p = pola(w, "\"Typ noty=Nota obciążeniowa\" \"Kontrahent=ABC\" \"Pozycja=Kara umowna;150,00\"");
  KomunikatyPolecenia komunikaty;
  OdpowiedziNoty odpowiedzi(false);
  Lista lista;
  lista.l->nowy();
  auto o = std::dynamic_pointer_cast<EdycjaNotyKsiegowej>(lista.l->okno);
  if (!o) throw BladWykonania("Nie można otworzyć okna noty księgowej.");
  SterownikOkien s;
  int pozycji = 0;
  jakUzytkownik([&] {
    for (const auto& [pole, wartosc] : p) {
      if (pole != "Pozycja") {
        s.wpisz(PoleOkna(*o, pole, "Okno noty księgowej"), wartosc);
        continue;
      }
      auto c = Podziel(wartosc, ";");
      if (c.size() < 2 || c.size() > 3 || AllTrim(c[0]).empty())
        throw BladWykonania("Pozycję noty podaj jako \"Pozycja=treść;kwota[;opis]\", np. \"Pozycja=Kara umowna;150,00\", podano: \"" + wartosc + "\".");
      auto& g = *o->oPrzegladarka;
      const long wiersz = static_cast<long>(g.aArray.tablica().size());
      g.colPos = 2;
      s.wiersz(g, wiersz);
      s.wpisz(*g.oKomorka, AllTrim(c[0]));
      g.colPos = 3;
      s.wiersz(g, wiersz);
      s.wpisz(*g.oKomorka, StrTran(AllTrim(c[1]), ".", ","));
      if (c.size() == 3) g.aArray[static_cast<size_t>(wiersz)].tablica()[2] = Wartosc(AllTrim(c[2]));
      ++pozycji;
    }
  });
  if (!o->waluta().empty() && o->pKurs->PobierzDana().liczbaLub(Liczba(0)).zero())
    out << "Brak kursu " << o->waluta() << " z dnia poprzedzającego datę noty w kursach firmy; podaj \"Kurs=…\".\n";
  const std::string numer = FunkcjeKsiegowe::pelenNumerNotyKsiegowej(o->pNumer->rok(), o->pNumer->miesiac(), o->pNumer->numer());
  const std::string typ = o->typ() == 1 ? "notę uznaniową" : "notę obciążeniową";
  const Liczba razem = o->pRazem->PobierzDana().liczbaLub(Liczba(0));
  if (!o->Ok()) throw BladWykonania("Nie zapisano noty księgowej. " + OdmowaZPolem(*o, komunikaty.ostatni));
  out << "Zapisano " << typ << " " << numer << ": pozycji " << pozycji << ", razem " << kwota(razem) << " "
      << (o->waluta().empty() ? std::string("zł") : o->waluta()) << ".\n";
  return 0;
}

int notaLista(const WywolanieHosta&, std::ostream& out) {
  Lista lista;
  auto& p = *lista.l->Przegladarka_;
  if (p.ileWierszy() == 0) {
    out << "Brak not księgowych w roku " << RokKsiegowy() << ".\n";
    return 0;
  }
  Wypis::Tabela tabela({{12}, {12}, {20}, {12, true}, {14, true}, {8, false, "  "}, {}});
  tabela.wiersz({"Numer", "Data", "Kontrahent", "Uznaniowa", "Obciążeniowa", "Waluta", "Zaksięgowana"});
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    tabela.wiersz({T(p.komorka(n, 1)), T(p.komorka(n, 2)), T(p.komorka(n, 3)), T(p.komorka(n, 4)), T(p.komorka(n, 5)), T(p.komorka(n, 6)),
                   T(p.komorka(n, 7))});
    p.przejdzDo(n);
    auto& d = *lista.l->oPozycje;
    for (long i = 1; i <= d.ileWierszy(); ++i)
      if (!T(d.komorka(i, 2)).empty()) tabela.linia("    " + T(d.komorka(i, 2)) + ": " + T(d.komorka(i, 3)));
  }
  tabela.wypisz(out);
  Liczba u(0), o(0);
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    u += p.komorka(n, 4).liczbaLub(Liczba(0));
    o += p.komorka(n, 5).liczbaLub(Liczba(0));
  }
  out << "Razem: uznaniowe " << kwota(u) << ", obciążeniowe " << kwota(o) << " (każda nota w swojej walucie), not: " << p.ileWierszy() << ".\n";
  return 0;
}

int notaKsieguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer noty: nota ksieguj --katalog FOLDER NUMER [--konto KONTO].");
  KomunikatyPolecenia komunikaty;
  OdpowiedziNoty odpowiedzi(false);
  Lista lista;
  SterownikOkien s;
  s.wiersz(*lista.l->Przegladarka_, lista.wiersz(w.slowa[1]));
  const std::string numer = AllTrim(w.slowa[1]);
  if (T(lista.l->Przegladarka_->komorka(lista.l->Przegladarka_->biezacy(), 7)) == "Tak")
    throw BladWykonania("Nie można zaksięgować noty księgowej, która jest już zaksięgowana (" + numer + ").");
  lista.l->okno.reset();
  lista.l->ksieguj();
  auto e = std::dynamic_pointer_cast<EdycjaWpisu>(lista.l->okno);
  std::string dokument;
  Liczba razem;
  if (!e || !zatwierdzWpis(*e, w.opcja("konto"), dokument, razem))
    throw BladWykonania("Nie zaksięgowano noty księgowej " + numer + ". " + komunikaty.ostatni);
  out << "Zaksięgowano notę księgową " << numer << " jako dokument " << dokument << " (dokumenty wprowadzone), razem " << kwota(razem) << " zł.\n";
  return 0;
}

int notaDrukuj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer noty: nota drukuj --katalog FOLDER --pdf PLIK NUMER.");
  Lista lista;
  SterownikOkien s;
  s.wiersz(*lista.l->Przegladarka_, lista.wiersz(w.slowa[1]));
  lista.l->drukujNote();
  (void)out;
  return 0;
}

// ---------------------------------------------------------------- correction notes

struct ListaKorygujacych {
  std::shared_ptr<PlanNotKorygujacych> l = std::make_shared<PlanNotKorygujacych>();
  ListaKorygujacych() {
    if (!l->init()) throw BladWykonania("Nie można otworzyć not korygujących.");
  }
  ~ListaKorygujacych() { ZamknijOknoPolecenia(l); }
};

int korygujacaDodaj(const WywolanieHosta& w, std::ostream& out) {
  const auto p = pola(w, "\"Odbiorca noty=ABC\" \"Nota do faktury=FV 12/2024\" \"Treść korygowana=…\" \"Treść prawidłowa=…\"");
  KomunikatyPolecenia komunikaty;
  OdpowiedziNoty odpowiedzi(w.ma("pdf"));
  ListaKorygujacych lista;
  lista.l->nowy();
  auto o = std::dynamic_pointer_cast<EdycjaNotyKorygujacej>(lista.l->okno);
  if (!o) throw BladWykonania("Nie można otworzyć okna noty korygującej.");
  SterownikOkien s;
  jakUzytkownik([&] {
    for (const auto& [pole, wartosc] : p) {
      // The buyer is the company issuing the note: named, it must be the company.
      if (pole == "Nabywca") {
        if (NabywcaJestFirma(wartosc)) continue;
        throw BladWykonania("Nie zapisano noty korygującej. " +
                            OdmowaStronNotyKorygujacej(StronaFirmy(), {}, {}, StronaKontrahenta(wartosc)));
      }
      auto& k = PoleOkna(*o, pole, "Okno noty korygującej");
      if (dynamic_cast<PoleZaznaczenia*>(&k)) {
        const std::string t = Lower(AllTrim(wartosc));
        s.zaznacz(k, t == "tak" || t == "t" || t == "1");
      } else {
        s.wpisz(k, wartosc);
      }
    }
  });
  const int numer = o->pNumer->PobierzDana().calkowitaLub(0);
  if (!o->Ok()) throw BladWykonania("Nie zapisano noty korygującej. " + OdmowaZPolem(*o, komunikaty.ostatni));
  out << "Zapisano notę korygującą " << NumerNotyKorygujacej(numer) << ".\n";
  return 0;
}

int korygujacaLista(const WywolanieHosta&, std::ostream& out) {
  ListaKorygujacych lista;
  auto& p = *lista.l->Przegladarka_;
  if (p.ileWierszy() == 0) {
    out << "Brak not korygujących w roku " << RokKsiegowy() << ".\n";
    return 0;
  }
  Wypis::Tabela tabela({{9}, {12}, {18}, {18}, {18}, {20}, {12}, {}});
  tabela.wiersz({"Numer", "Data", "Odbiorca noty", "Sprzedawca", "Nabywca", "Faktura", "Z dnia", "Z datą dostawy"});
  for (long n = 1; n <= p.ileWierszy(); ++n)
    tabela.wiersz({T(p.komorka(n, 1)), T(p.komorka(n, 2)), T(p.komorka(n, 3)), T(p.komorka(n, 4)), T(p.komorka(n, 5)), T(p.komorka(n, 6)),
                   T(p.komorka(n, 7)), T(p.komorka(n, 8))});
  tabela.wypisz(out);
  out << "Not korygujących: " << p.ileWierszy() << ".\n";
  return 0;
}

int korygujacaDrukuj(const WywolanieHosta& w, std::ostream&) {
  ListaKorygujacych lista;
  auto& p = *lista.l->Przegladarka_;
  if (w.slowa.size() == 1) {
    lista.l->drukujListe();
    return 0;
  }
  // The number as the list shows it ("1/2024") or without its year.
  const std::string szukany = AllTrim(w.slowa[1]);
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (T(p.komorka(n, 1)) == szukany || T(p.komorka(n, 1)) == szukany + "/" + std::to_string(RokKsiegowy())) {
      SterownikOkien s;
      s.wiersz(p, n);
      lista.l->drukujn();
      return 0;
    }
  throw BladWykonania("Nie ma noty korygującej " + AllTrim(w.slowa[1]) + " w roku " + std::to_string(RokKsiegowy()) + ".");
}

}  // namespace

int PolecenieNota(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return notaDodaj(w, out);
  if (co == "lista") return notaLista(w, out);
  if (co == "ksieguj") return notaKsieguj(w, out);
  if (co == "drukuj") return notaDrukuj(w, out);
  throw BladWykonania("Użyj: nota dodaj|lista|ksieguj|drukuj --katalog FOLDER …");
}

int PolecenieNotaKorygujaca(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return korygujacaDodaj(w, out);
  if (co == "lista") return korygujacaLista(w, out);
  if (co == "drukuj") return korygujacaDrukuj(w, out);
  throw BladWykonania("Użyj: nota-korygujaca dodaj|lista|drukuj --katalog FOLDER …");
}

// ---------------------------------------------------------------- ZUS

int PolecenieZus(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1 || w.slowa[0] != "ksieguj")
    throw BladWykonania("Użyj: zus ksieguj --katalog FOLDER --miesiac M [--wspolnik NAZWISKO] [--dw] [--konto KONTO].");
  if (!w.ma("miesiac")) throw BladWykonania("Podaj miesiąc księgowania składek: --miesiac M.");
  const int miesiac = MiesiacKsiegowy();
  KomunikatyPolecenia komunikaty;
  OdpowiedziNoty odpowiedzi(false);
  auto z = std::make_shared<KsiegowanieZUS>();
  if (z->aWspolnik.empty()) throw BladWykonania(komunikaty.ostatni);
  long rekord = z->aWspolnik.front().first;
  if (z->aWspolnik.size() > 1 || w.ma("wspolnik")) {
    if (!w.ma("wspolnik")) {
      std::string kto;
      for (const auto& [r, n] : z->aWspolnik) kto += "\n  " + n;
      throw BladWykonania("Wskaż wspólnika: --wspolnik NAZWISKO. Wspólnicy:" + kto);
    }
    const std::string szukany = Upper(AllTrim(w.opcja("wspolnik")));
    std::vector<long> pasujacy;
    for (const auto& [r, n] : z->aWspolnik)
      if (Upper(n).rfind(szukany, 0) == 0) pasujacy.push_back(r);
    if (pasujacy.empty()) throw BladWykonania("Nie ma wspólnika „" + w.opcja("wspolnik") + "” z udziałami.");
    if (pasujacy.size() > 1) throw BladWykonania("Nazwisko „" + w.opcja("wspolnik") + "” nosi kilku wspólników – podaj też imię.");
    rekord = pasujacy.front();
  }
  const auto przed = KsiegowanieZUS::otwarteEdytory();
  komunikaty.ostatni.clear();
  z->KsiegujZUSWspolnika(miesiac, rekord, w.ma("dw"));
  std::vector<std::shared_ptr<EdycjaWpisu>> nowe;
  for (const auto& e : KsiegowanieZUS::otwarteEdytory())
    if (std::find(przed.begin(), przed.end(), e) == przed.end()) nowe.push_back(e);
  if (nowe.empty()) throw BladWykonania("Nie zaksięgowano składek ZUS. " + komunikaty.ostatni);
  int zapisane = 0;
  std::string blad;
  for (const auto& e : nowe) {
    std::string numer;
    Liczba razem;
    const std::string tytul = e->title();
    if (zatwierdzWpis(*e, w.opcja("konto"), numer, razem)) {
      out << tytul << ": zapisano dokument " << numer << " (dokumenty wprowadzone), razem " << kwota(razem) << " zł.\n";
      ++zapisane;
    } else {
      blad += "\n" + tytul + ": nie zapisano. " + komunikaty.ostatni;
    }
  }
  if (!blad.empty()) {
    std::string rada;
    if (KartotekaKontrahentowSpecjalnych::pobierz("Księgowanie ZUS", true).empty())
      rada = "\nKontrahenta składek ZUS wskaż poleceniem: kontrahent-specjalny --katalog FOLDER --cel \"Księgowanie ZUS\" --nazwa SKRÓT";
    throw BladWykonania("Zaksięgowano " + std::to_string(zapisane) + " z " + std::to_string(nowe.size()) + " dokumentów składek ZUS." + blad + rada);
  }
  return 0;
}
