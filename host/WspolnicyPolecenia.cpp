#include "WspolnicyPolecenia.h"
#include "WejsciePolecen.h"

#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "Wypis.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/EdycjaWspolnika.h"
#include "platform/rdzen/SterownikOkien.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Bledy.h"
#include "ZamkniecieOkna.h"

namespace {
const char* const kRzymskie[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

std::string procent(const Wartosc& w) { return Wypis::procent(w.liczbaLub(Liczba(0))); }

// The shares of the year in one line: one figure when every month has it.
std::string udzialy(const Wspolnicy::Karta& k) {
  auto v = [&](const std::string& p) {
    auto it = k.find(p);
    return it == k.end() ? Wartosc(Liczba(0)) : it->second;
  };
  bool rowne = true;
  for (int m = 1; m <= 12; ++m)
    rowne = rowne && v(Wspolnicy::poleUdzialu(m)).liczbaLub(Liczba(0)) == v(Wspolnicy::poleUdzialu(1)).liczbaLub(Liczba(0)) &&
            v(Wspolnicy::poleDniaZmiany(m)).liczbaLub(Liczba(0)).zero();
  if (rowne) return "udział " + procent(v(Wspolnicy::poleUdzialu(1)));
  std::string t = "udziały:";
  for (int m = 1; m <= 12; ++m) {
    t += std::string(m > 1 ? ", " : " ") + kRzymskie[m - 1] + " " + procent(v(Wspolnicy::poleUdzialu(m)));
    const Liczba d = v(Wspolnicy::poleDniaZmiany(m)).liczbaLub(Liczba(0));
    if (!d.zero()) t += " (od " + StrTrim(Wartosc(d)) + ". " + procent(v(Wspolnicy::poleZmiany(m))) + ")";
  }
  return t;
}

std::string tekst(const Wspolnicy::Karta& k, const char* p) {
  auto it = k.find(p);
  return it == k.end() ? "" : AllTrim(it->second.tekstLub(""));
}

int lista(std::ostream& out) {
  auto w = Wspolnicy::wszyscy();
  if (w.empty()) out << "Kartoteka wspólników jest pusta.\n";
  for (const auto& p : w) {
    out << Wspolnicy::nazwa(p.karta) << "  PESEL " << (tekst(p.karta, "PESEL").empty() ? "-" : tekst(p.karta, "PESEL"));
    if (OsobaWspolpracujaca::toOsobaWspolpracujaca(tekst(p.karta, "KOD_T_UB")))
      out << "  osoba współpracująca" << (tekst(p.karta, "DOLICZ_DO").empty() ? "" : ", składki doliczane do " + tekst(p.karta, "DOLICZ_DO"));
    else
      out << "  " << udzialy(p.karta);
    out << "\n";
  }
  return 0;
}

// The card window of a record (0: a new card), typed into and saved.
int zapisz(const WywolanieHosta& w, long rekord, size_t od, std::ostream& out) {
  std::vector<std::pair<std::string, std::string>> pola;
  for (const auto& [nazwa, v] : ParyPol(w.slowa, od, "wspólnika")) {
    const std::string p = Upper(nazwa);
    // UDZIAL: the same share in every month.
    if (p == "UDZIAL")
      for (int m = 1; m <= 12; ++m) pola.emplace_back(Wspolnicy::poleUdzialu(m), v);
    else
      pola.emplace_back(p, v);
  }
  if (pola.empty()) throw BladWykonania("Podaj pola wspólnika, np. NAZWISKO=Kowalski IMIE=Jan PESEL=… UDZIAL=100.");
  KomunikatyPolecenia komunikaty;
  auto e = std::make_shared<EdycjaWspolnika>();
  e->delayDestroy();
  e->Init(EdycjaWspolnika::kTytul, rekord ? ZrodloObszaru::otworz("WSPOLNIK") : nullptr, rekord);
  struct Zamknij {
    std::shared_ptr<EdycjaWspolnika> e;
    ~Zamknij() { ZamknijOknoPolecenia(e); }
  } zamknij{e};
  SterownikOkien s;
  for (const auto& [p, v] : pola) {
    ::Pole* k = e->pole(p);
    if (!k) throw BladWykonania("Karta wspólnika nie ma pola " + p + "." + PodpowiedzNazw(p, Wspolnicy::pola(), false) + " Pola: " + [] {
                               std::string l;
                               for (const auto& n : Wspolnicy::pola()) l += (l.empty() ? "" : ", ") + n;
                               return l;
                             }() + ".");
    e->zakladki->wybierz(e->zakladka(p));
    try {
      if (dynamic_cast<PoleZaznaczenia*>(k)) {
        const std::string t = Lower(AllTrim(v));
        if (t != "tak" && t != "nie" && t != "t" && t != "n")
          throw BladWykonania("Pole " + p + " („" + k->etykieta + "”) przyjmuje wartość tak albo nie, podano: \"" + v + "\".");
        s.zaznacz(*k, t == "tak" || t == "t");
      } else {
        s.wpisz(*k, v);
      }
    } catch (const BladSterownika&) {
      throw BladWykonania("Pole " + p + " („" + k->etykieta + "”) nie przyjmuje wartości \"" + v + "\".");
    }
  }
  if (!e->Ok()) throw BladWykonania("Nie zapisano wspólnika. " + komunikaty.ostatni);
  const auto k = e->karta();
  out << "Zapisano wspólnika " << Wspolnicy::nazwa(k) << " (PESEL " << tekst(k, "PESEL") << "): " << udzialy(k) << ".\n";
  return 0;
}
}  // namespace

int PolecenieWspolnik(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "lista") return lista(out);
  if (co == "dodaj") return zapisz(w, 0, 1, out);
  if (co == "zmien" || co == "usun") {
    if (w.slowa.size() < 2 || w.slowa[1].find('=') != std::string::npos)
      throw BladWykonania("Podaj wspólnika: wspolnik " + co + " --katalog FOLDER PESEL|NAZWISKO" + (co == "zmien" ? " POLE=WARTOŚĆ …" : "") + ".");
    long rekord = Wspolnicy::znajdz(w.slowa[1]);
    if (co == "zmien") return zapisz(w, rekord, 2, out);
    const std::string nazwa = Wspolnicy::nazwa(Wspolnicy::wczytaj(rekord));
    Wspolnicy::usun(rekord);
    out << "Usunięto wspólnika " << nazwa << ".\n";
    return 0;
  }
  throw BladWykonania("Użycie: wspolnik lista|dodaj|zmien|usun --katalog FOLDER ….");
}
