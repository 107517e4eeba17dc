#include "Ustawienia.h"
#include "WejsciePolecen.h"
#include "Wypis.h"

#include <algorithm>
#include <iostream>

#include "Firma.h"
#include "KomunikatyPolecenia.h"
#include "Polecenia.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"

namespace {
int liczba(const std::string& t, const char* co) {
  auto l = Liczba::parsuj(t);
  if (!l || !l->calkowitaWartosc()) throw BladWykonania(std::string(co) + " wymaga liczby całkowitej, podano: \"" + t + "\".");
  return static_cast<int>(l->calkowita());
}

std::pair<std::string, std::string> para(const std::string& s) {
  auto p = s.find('=');
  if (p == std::string::npos) throw BladWykonania("Podaj zmianę jako POLE=WARTOŚĆ, podano: \"" + s + "\".");
  return {s.substr(0, p), s.substr(p + 1)};
}

void pokazWpis(std::ostream& out) {
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  OpcjeWpisu o;
  o.CzytajZINI(ini);
  IniFile wynik;
  o.ZapiszDoINI(wynik);
  for (const auto& k : wynik.keys(SekcjaImportu)) out << k << ": " << wynik.get(SekcjaImportu, k) << "\n";
}

// A setting typed for the entry defaults, checked against what the record
// writes: its key (any letter case) and, by the default's kind, its value.
std::pair<std::string, std::string> ustawienieWpisu(const std::string& zmiana) {
  auto [k, v] = para(zmiana);
  IniFile wzor;
  OpcjeWpisu().ZapiszDoINI(wzor);
  for (const auto& klucz : wzor.keys(SekcjaImportu)) {
    if (!RownyBezWielkosci(klucz, AllTrim(k))) continue;
    std::string dom = wzor.get(SekcjaImportu, klucz), t = AllTrim(v);
    if (dom == "tak" || dom == "nie") {
      t = Lower(t);
      if (t != "tak" && t != "nie")
        throw BladWykonania("Ustawienie " + klucz + " przyjmuje wartość tak albo nie, podano: \"" + v + "\".");
    } else if (auto l = Liczba::parsuj(dom); l && !dom.empty()) {
      auto n = Liczba::parsuj(t);
      if (!n || !n->calkowitaWartosc() || n->calkowita() < 0)
        throw BladWykonania("Ustawienie " + klucz + " wymaga liczby całkowitej, podano: \"" + v + "\".");
    } else {
      t = v;
    }
    return {klucz, t};
  }
  throw BladWykonania("Strona OpcjeWpisu nie ma ustawienia " + k + ". Ustawienia strony: ksiegowosc ustawienia pokaz OpcjeWpisu.");
}

int wpis(const WywolanieHosta& w, bool zmien, std::ostream& out) {
  if (zmien) {
    // Every change is checked before anything is written.
    std::vector<std::pair<std::string, std::string>> zmiany;
    for (size_t i = 2; i < w.slowa.size(); ++i) zmiany.push_back(ustawienieWpisu(w.slowa[i]));
    IniFile ini;
    ini.load(OpcjeWpisu::PlikUstawien());
    for (const auto& [k, v] : zmiany) ini.update(SekcjaImportu, k, v);
    OpcjeWpisu o;
    o.CzytajZINI(ini);
    o.ZapiszDoINI(ini);
    ini.save(OpcjeWpisu::PlikUstawien());
    out << "Zapisano.\n";
  }
  pokazWpis(out);
  return 0;
}

// The page's settings as the user reads them: "label: value", hidden ones left out.
std::string ustawieniaStrony(Kontrolka& strona) {
  std::string wynik;
  DlaKazdej(strona, [&](Kontrolka& k) {
    if (!k.isVisible()) return;
    if (auto* z = dynamic_cast<PoleZaznaczenia*>(&k)) {
      wynik += z->napis() + ": " + (z->PobierzDana().logicznaLub(false) ? "tak" : "nie") + "\n";
    } else if (auto* p = dynamic_cast<Pole*>(&k)) {
      std::string etykieta = !p->etykieta.empty() ? p->etykieta : p->nazwa;
      std::string wartosc = p->PobierzZawartosc();
      if (auto* t = dynamic_cast<PoleTekstowe*>(p); t && t->unReadable) wartosc = std::string(Len(wartosc), '*');
      if (!p->symbol.empty()) wartosc += " " + p->symbol;
      wynik += etykieta + ": " + AllTrim(wartosc) + "\n";
    }
  });
  return wynik;
}

// A setting by its field's name or by the caption the page shows for it; a
// caption names the field, never the label that shows it beside the field.
Kontrolka& ustawienie(SterownikOkien&, Kontrolka& strona, const std::string& nazwa) {
  const std::string n = AllTrim(nazwa);
  Kontrolka* k = nullptr;
  DlaKazdej(strona, [&](Kontrolka& x) {
    auto* p = dynamic_cast<::Pole*>(&x);
    if (k || !p) return;
    if (RownyBezWielkosci(p->nazwa, n) || RownyBezWielkosci(AllTrim(p->etykieta), n) ||
        (dynamic_cast<PoleZaznaczenia*>(p) && RownyBezWielkosci(AllTrim(p->napis()), n)))
      k = &x;
  });
  return k ? *k : PoleOkna(strona, n, "Strona opcji");
}

// A choice of a list by the text the page shows or by the value it stores, in any letter case.
std::optional<std::string> pozycjaListy(const PoleZwijane& l, const std::string& wartosc) {
  const std::string w = AllTrim(wartosc);
  for (const auto& e : l.elementy())
    if (RownyBezWielkosci(e.tekst, w)) return e.tekst;
  for (const auto& e : l.elementy())
    if (e.wartosc.jestTekst() && RownyBezWielkosci(AllTrim(e.wartosc.tekst()), w)) return e.tekst;
  return std::nullopt;
}

// A page of the options dialog built as the dialog builds it.
std::shared_ptr<OpcjeCustom> strona(std::shared_ptr<OknoOpcji>& okno, const std::string& nazwa) {
  okno = std::make_shared<OknoOpcji>(nullptr, "Opcje");
  auto s = UtworzStroneOpcji(*okno, nazwa);
  if (!s) {
    std::string lista = "OpcjeWpisu";
    for (auto& n : NazwyStronOpcji()) lista += ", " + n;
    throw BladWykonania("Nie ma strony opcji " + nazwa + ". Strony: " + lista + ".");
  }
  okno->przygotuj();
  return s;
}
}  // namespace

int MiesiacZTekstu(const std::string& t, const std::string& co) {
  auto l = Liczba::parsuj(t);
  if (!l || !l->calkowitaWartosc() || l->calkowita() < 1 || l->calkowita() > 12)
    throw BladWykonania(co + " musi być liczbą od 1 do 12, podano: \"" + t + "\".");
  return static_cast<int>(l->calkowita());
}

Data DataOpcji(const WywolanieHosta& w, const std::string& o) {
  if (!w.ma(o)) return {};
  return DataPolecenia("Opcja --" + o, w.opcja(o));
}

int LiczbaOpcji(const WywolanieHosta& w, const std::string& o, int dom) {
  if (!w.ma(o)) return dom;
  if (o == "miesiac") return MiesiacZTekstu(w.opcja(o), "Opcja --miesiac");
  auto l = Liczba::parsuj(w.opcja(o));
  if (!l || !l->calkowitaWartosc()) throw BladWykonania("Opcja --" + o + " wymaga liczby całkowitej, podano: \"" + w.opcja(o) + "\".");
  // A number beyond any year is refused, not cut to one.
  if (l->calkowita() < 0 || l->calkowita() > 9999) throw BladWykonania("Opcja --" + o + " ma wartość spoza zakresu: \"" + w.opcja(o) + "\".");
  return static_cast<int>(l->calkowita());
}

std::string RokNieZalozony(int rok, const std::vector<int>& lata) {
  std::string jest;
  for (int x : lata) jest += (jest.empty() ? "" : ", ") + std::to_string(x);
  return "Rok księgowy " + std::to_string(rok) + " nie jest założony w tej firmie (lata w firmie: " + jest +
         "). Kolejny rok zakłada się w oknie zmiany okresu, od grudnia ostatniego roku firmy: okres --katalog FOLDER, "
         "a w oknie: nacisnij \"Załóż nowy rok\".";
}

int KolumnaKsiegiZTekstu(const std::string& t, const std::string& co, bool ryczalt, int rok) {
  std::string s = StrTran(AllTrim(t), ",", ".");
  const bool procent = !s.empty() && s.back() == '%';
  if (procent) s = AllTrim(s.substr(0, s.size() - 1));
  auto l = Liczba::parsuj(s);
  if (!l) throw BladWykonania(co + " wymaga liczby, podano: \"" + t + "\".");
  if (l->zero()) return 0;
  if (ryczalt || procent) {
    // A rate as the register shows it, stored by its code.
    const int kod = l->znak() > 0 ? StawkiRyczaltu::kodStawki(*l) : 0;
    if (kod <= 0 || StawkiRyczaltu::STAWKARYCZALTUBAZADOCOMBO(kod, rok) == 0 || Liczba(kod) != *l * Liczba(10))
      throw BladWykonania(co + ": stawki ryczałtu " + Wypis::liczba(*l) + "% nie ma w roku " +
                          std::to_string(rok) + ". Stawki tego roku: " + FunkcjeKsiegowe::stawkiRyczaltuRoku(rok) + ".");
    return kod;
  }
  // A column by the number the year's form gives it.
  const int kolumna = l->calkowitaWartosc() ? FunkcjeKsiegowe::kolumnaZNumeruWzoru(static_cast<int>(l->calkowita()), rok) : 0;
  if (!KolumnaKsiazki::ksiegowana(kolumna, FunkcjeKsiegowe::wzorKsiegi(rok)))
    throw BladWykonania(co + ": we wzorze księgi roku " + std::to_string(rok) + " nie księguje się kwot w kolumnie " + AllTrim(t) +
                        ". Kwoty księguje się w kolumnach " + FunkcjeKsiegowe::numeryKolumnWzoru(rok) + ".");
  return kolumna;
}

std::string OpisKolumnyKsiegi(int kod, int rok) {
  if (kod > KolumnaKsiazki::BadawczoRozwojowe)
    return "stawka " + Wypis::liczba(Liczba(kod) / Liczba(10)) + "%";
  const int n = FunkcjeKsiegowe::numerKolumnyWzoru(kod, rok);
  return n ? "kolumna " + std::to_string(n) : "kolumna spoza wzoru księgi";
}

std::unique_ptr<FolderFirmy> OtworzFirmeHosta(const WywolanieHosta& w) {
  if (!w.ma("katalog")) throw BladWykonania("Podaj folder firmy: --katalog FOLDER.");
  // Options are checked before anything is opened.
  int rok = LiczbaOpcji(w, "rok", 0), mies = LiczbaOpcji(w, "miesiac", 0);
  auto f = FolderFirmy::otworz(w.opcja("katalog"));
  auto lata = f->lata();
  OkresFirmy z = f->zapamietanyOkres();
  bool zapamietanyRok = z.rok && (lata.empty() || std::find(lata.begin(), lata.end(), z.rok) != lata.end());
  if (rok && !lata.empty() && std::find(lata.begin(), lata.end(), rok) == lata.end()) throw BladWykonania(RokNieZalozony(rok, lata));
  if (!rok) rok = zapamietanyRok ? z.rok : (lata.empty() ? Zegar::dzis().rok() : lata.back());
  if (!mies) mies = zapamietanyRok && z.rok == rok ? z.miesiac : 1;
  Host().ustawKatalogKorzenia(w.opcja("katalog"));
  Host().ustawOkres(rok, mies);
  OtworzObiektyFirmy();
  return f;
}

int PolecenieUstawienia(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() < 2 || (w.slowa[0] != "pokaz" && w.slowa[0] != "zmien"))
    throw BladWykonania("Użycie: ustawienia pokaz|zmien STRONA [POLE=WARTOŚĆ ...] --katalog FOLDER.");
  bool zmien = w.slowa[0] == "zmien";
  OtworzFirmeHosta(w);
  if (RownyBezWielkosci(w.slowa[1], "OpcjeWpisu")) return wpis(w, zmien, out);
  std::shared_ptr<OknoOpcji> okno;
  auto s = strona(okno, w.slowa[1]);
  if (zmien) {
    SterownikOkien st;
    for (size_t i = 2; i < w.slowa.size(); ++i) {
      auto [pole, wartosc] = para(w.slowa[i]);
      Kontrolka& k = ustawienie(st, *s, pole);
      // The user knows the setting by its caption, not by the field's internal name.
      auto* p = dynamic_cast<::Pole*>(&k);
      std::string opis = pole;
      if (p && !p->etykieta.empty())
        opis = "\"" + AllTrim(p->etykieta) + "\"" + (RownyBezWielkosci(AllTrim(p->etykieta), AllTrim(pole)) ? "" : " (" + pole + ")");
      if (dynamic_cast<PoleZaznaczenia*>(&k)) {
        std::string t = Lower(AllTrim(wartosc));
        st.zaznacz(k, t == "tak" || t == "t" || t == "1");
      } else if (auto* l = dynamic_cast<PoleZwijane*>(&k)) {
        auto pozycja = pozycjaListy(*l, wartosc);
        if (!pozycja) {
          std::string wybory;
          for (const auto& e : l->elementy()) wybory += (wybory.empty() ? "" : ", ") + ("\"" + e.tekst + "\"");
          throw BladWykonania("Ustawienie " + opis + " nie przyjmuje wartości \"" + wartosc + "\". Wartości: " + wybory + ".");
        }
        st.wybierz(k, *pozycja);
      } else {
        try {
          st.wpisz(k, wartosc);
        } catch (const BladSterownika&) {
          throw BladWykonania("Ustawienie " + opis + " nie przyjmuje wartości \"" + wartosc + "\".");
        }
      }
    }
    st.zatwierdz(*okno);
    if (okno->status() == 1) {
      okno->anuluj();
      out << "Nie zapisano zmian.\n";
      return 1;
    }
    out << "Zapisano.\n";
    s = strona(okno, w.slowa[1]);
  }
  out << ustawieniaStrony(*s);
  okno->anuluj();
  return 0;
}

namespace {
std::string zdanie(const std::string& t) { return !t.empty() && t.back() == '.' ? t : t + "."; }

// The period lock as the window "Zamykanie okresu księgowego" sets it
// (desktop: Okres → Zamknięcie okresu…, or "Zamknij" and "Otwórz" of the
// period dialog). Given the month, the command is the user's confirmation;
// without it the window is worked from standard input.
int zamkniecieOkresu(const WywolanieHosta& w, const std::string& co, std::ostream& out) {
  if (w.slowa.size() > (co == "zamknij" ? 3u : 1u))
    throw BladWykonania(co == "zamknij" ? "Podaj okres jako ROK [MIESIĄC], np. okres zamknij --katalog FOLDER 2025 12."
                                        : "Polecenie okres otworz nie przyjmuje argumentów.");
  Wartosc rok, mies;
  if (w.slowa.size() > 1) rok = Wartosc(liczba(w.slowa[1], "Rok"));
  mies = w.slowa.size() > 2 ? Wartosc(MiesiacZTekstu(w.slowa[2], "Miesiąc")) : Wartosc(12);
  auto f = OtworzFirmeHosta(w);
  if (co == "zamknij" && w.slowa.size() == 1) {
    auto o = std::make_shared<ZamknijOkres>();
    const bool bezBledow = ProwadzOkno(*o, std::cin, out);
    out << zdanie(ZamknijOkres::stan()) << "\n";
    return o->rezultat() && bezBledow ? 0 : 1;
  }
  PotwierdzonePolecenie k({"Czy zamknąć okres księgowy do końca ", "Czy otworzyć wszystkie zamknięte okresy księgowe?"});
  bool ok;
  if (co == "otworz") {
    ok = ZamknijOkres::otworz();
  } else {
    const auto lata = ZamknijOkres::lata();
    if (std::find(lata.begin(), lata.end(), rok.calkowitaLub(0)) == lata.end()) {
      std::string t;
      for (int r : lata) t += (t.empty() ? "" : ", ") + std::to_string(r);
      throw BladWykonania("Okres księgowy zamyka się w latach firmy i w roku przed pierwszym z nich: " + t + ".");
    }
    auto o = std::make_shared<ZamknijOkres>(nullptr, rok, mies, false);
    ok = o->zmien();
    if (o->status() == 1) o->anuluj();
  }
  if (!ok) throw BladWykonania(k.ostatni.empty() ? "Okres księgowy nie został zmieniony." : k.ostatni);
  out << zdanie(k.powiadomienie.empty() ? ZamknijOkres::stan() : k.powiadomienie) << "\n";
  return 0;
}
}  // namespace

int PolecenieOkres(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : Lower(AllTrim(w.slowa[0]));
  if (co == "zamknij" || co == "otworz") return zamkniecieOkresu(w, co, out);
  if (w.slowa.size() > 2) throw BladWykonania("Podaj okres jako ROK [MIESIĄC], np. okres --katalog FOLDER 2025 3.");
  Wartosc rok, mies;
  if (!w.slowa.empty()) rok = liczba(w.slowa[0], "Rok");
  if (w.slowa.size() > 1) mies = MiesiacZTekstu(w.slowa[1], "Miesiąc");
  auto f = OtworzFirmeHosta(w);
  if (!rok.nil()) {
    // A year not made has no data to work in: the dialog offers only the
    // company's years, and so does the command.
    auto lata = f->lata();
    const int r = rok.calkowitaLub(0);
    if (!lata.empty() && std::find(lata.begin(), lata.end(), r) == lata.end()) throw BladWykonania(RokNieZalozony(r, lata));
  }
  bool bezBledow = true;
  if (w.slowa.empty()) {
    // The dialog, worked line by line from standard input, and so is the
    // closing window its "Zamknij" opens over it.
    OknaZWejscia okna(std::cin, out);
    auto o = std::make_shared<ZmienMiesiac>();
    bezBledow = ProwadzOkno(*o, std::cin, out) && okna.bezBledow();
  } else {
    std::make_shared<ZmienMiesiac>(nullptr, rok, mies);
  }
  f->zapamietajOkres(RokKsiegowy(), MiesiacKsiegowy());
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  out << "Okres księgowy: " << nazwy[static_cast<size_t>(MiesiacKsiegowy())].tekstLub("?") << " " << RokKsiegowy() << "\n";
  return bezBledow ? 0 : 1;
}
