#include "Ustawienia.h"

#include <iostream>

#include "Firma.h"
#include "Polecenia.h"
#include "ksiegi/entry/Okres.h"
#include "ksiegi/entry/OpcjeStron.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "platform/Host.h"
#include "platform/host/ObiektyFirmy.h"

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
  for (const auto& k : wynik.keys(SekcjaImportu)) out << k << "=" << wynik.get(SekcjaImportu, k) << "\n";
}

int wpis(const WywolanieHosta& w, bool zmien, std::ostream& out) {
  if (zmien) {
    IniFile ini;
    ini.load(OpcjeWpisu::PlikUstawien());
    for (size_t i = 2; i < w.slowa.size(); ++i) {
      auto [k, v] = para(w.slowa[i]);
      ini.update(SekcjaImportu, k, v);
    }
    OpcjeWpisu o;
    o.CzytajZINI(ini);
    o.ZapiszDoINI(ini);
    ini.save(OpcjeWpisu::PlikUstawien());
    out << "Zapisano.\n";
  }
  pokazWpis(out);
  return 0;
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

// Opens the company of --katalog for --rok (default its latest year) and --miesiac.
void OtworzFirmeHosta(const WywolanieHosta& w) {
  if (!w.ma("katalog")) throw BladWykonania("Podaj folder firmy: --katalog FOLDER.");
  auto f = FolderFirmy::otworz(w.opcja("katalog"));
  auto lata = f->lata();
  int rok = w.ma("rok") ? liczba(w.opcja("rok"), "Opcja --rok") : (lata.empty() ? Zegar::dzis().rok() : lata.back());
  int mies = w.ma("miesiac") ? liczba(w.opcja("miesiac"), "Opcja --miesiac") : 1;
  Host().ustawKatalogKorzenia(w.opcja("katalog"));
  Host().ustawOkres(rok, mies);
  OtworzObiektyFirmy();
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
      Kontrolka& k = st.znajdz(*s, pole);
      if (dynamic_cast<PoleZaznaczenia*>(&k)) {
        std::string t = Lower(AllTrim(wartosc));
        st.zaznacz(k, t == "tak" || t == "t" || t == "1");
      } else if (dynamic_cast<PoleZwijane*>(&k)) {
        st.wybierz(k, wartosc);
      } else {
        st.wpisz(k, wartosc);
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
  out << ZrzutOkna(*s);
  okno->anuluj();
  return 0;
}

int PolecenieOkres(const WywolanieHosta& w, std::ostream& out) {
  OtworzFirmeHosta(w);
  if (w.slowa.empty()) {
    // The dialog, worked line by line from standard input.
    auto o = std::make_shared<ZmienMiesiac>();
    ProwadzOkno(*o, std::cin, out);
  } else {
    Wartosc rok = liczba(w.slowa[0], "Rok");
    Wartosc mies = w.slowa.size() > 1 ? Wartosc(liczba(w.slowa[1], "Miesiąc")) : Wartosc();
    std::make_shared<ZmienMiesiac>(nullptr, rok, mies);
  }
  const Wartosc& nazwy = Host().zmienna("MiesiacE");
  out << "Okres księgowy: " << nazwy[static_cast<size_t>(MiesiacKsiegowy())].tekstLub("?") << " " << RokKsiegowy() << "\n";
  return 0;
}
