#include "WysylkaFaktur.h"
#include "WejsciePolecen.h"

#include <algorithm>
#include <iostream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "Wypis.h"
#include "wefo/KlientWefo.h"
#include "wefo/PodgladWefo.h"
#include "wefo/WysylanieFakturDoWefo.h"
#include "wefo/Wefo.h"
#include "wefo/WysylkaWefo.h"
#include "wefo/WysylkaZaznaczonych.h"

namespace {

KluczDokumentu klucz(const std::string& e) {
  auto k = FakturySprzedazy::kluczZEtykiety(e);
  if (!k) throw BladWykonania("\"" + e + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
  if (!WysylkaWefo::stan(*k)) throw BladWykonania("Nie ma faktury " + k->etykieta() + ".");
  return *k;
}

// The company's client as the desktop makes it when a company opens; a
// sign-in it asks for is worked from standard input, and the session ends
// with the command: no later command of this process could use it.
struct KlientPolecenia {
  KlientPolecenia() {
    if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
    Wefo::inicjalizuj();
    if (!KlientWefo::obiekt()) throw BladWykonania(KlientWefo::Niedostepny);
  }
  ~KlientPolecenia() { Wefo::zakoncz(true); }
};

std::string jednaLinia(std::string t) { return AllTrim(StrTran(StrTran(t, "\r\n", " "), "\n", " ")); }

}  // namespace

int FakturaWyslij(const WywolanieHosta& w, std::ostream& out) {
  const bool zaznaczone = w.ma("zaznaczone");
  if (!zaznaczone && w.slowa.size() != 2)
    throw BladWykonania("Podaj numer faktury: faktura wyslij --katalog FOLDER \"FA 1/03/2026\" albo faktura wyslij --katalog FOLDER "
                        "--zaznaczone [\"FA 1/03/2026\" …] [--interaktywnie].");
  std::vector<KluczDokumentu> klucze;
  for (size_t i = 1; i < w.slowa.size(); ++i) klucze.push_back(klucz(w.slowa[i]));
  if (zaznaczone && klucze.empty()) {
    // Nothing named: every invoice of the year not yet in the system, as the list marks them all.
    for (const auto& f : FakturySprzedazy::lista())
      if (f.wefoRef.empty()) klucze.push_back(f.klucz);
    if (klucze.empty()) throw BladWykonania("Brak faktur sprzedaży roku " + std::to_string(RokKsiegowy()) + " do wysłania do Wefo.");
  }
  KlientPolecenia klient;
  OknaZWejscia okna(std::cin, out);
  if (!zaznaczone) {
    const KluczDokumentu& k = klucze.front();
    auto p = WysylkaWefo::wyslijDokument(k);
    auto s = WysylkaWefo::stan(k);
    if (!p || !s) {
      out << "Faktura " << k.etykieta() << " nie została wysłana do Wefo.\n";
      return 1;
    }
    out << "Faktura " << AllTrim(s->faktura) << " (" << k.etykieta() << "): sesja " << s->sesRef << ", numer referencyjny " << s->refNum
        << ", status " << WysylkaWefo::kod3(p->kod) << " " << jednaLinia(p->opis) << "\n";
    if (p->numer.empty()) {
      out << "Faktura nie otrzymała numeru Wefo.\n";
      return 1;
    }
    out << "Numer Wefo: " << p->numer << "\n";
    return 0;
  }
  auto wiersze = WysylkaZaznaczonych::wyslij(klucze, !w.ma("interaktywnie"));
  if (!wiersze) {
    out << "Faktury nie zostały wysłane do Wefo.\n";
    return 1;
  }
  // The summary of the sending, one invoice a line.
  out << "Podsumowanie wysyłki do Wefo\n";
  if (!wiersze->empty()) out << "Numer referencyjny sesji: " << WysylkaZaznaczonych::sesje(*wiersze) << "\n";
  bool wszystkie = true;
  for (const auto& r : *wiersze) {
    out << AllTrim(r.faktura) << " | " << (r.numer.empty() ? "-" : r.numer) << " | " << WysylkaWefo::kod3(r.kod) << " | " << jednaLinia(r.opis)
        << "\n";
    wszystkie = wszystkie && !r.numer.empty();
  }
  return wszystkie ? 0 : 1;
}

int FakturaUpo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer faktury: faktura upo --katalog FOLDER --pdf PLIK \"FA 1/03/2026\".");
  const KluczDokumentu k = klucz(w.slowa[1]);
  auto s = WysylkaWefo::stan(k);
  KlientPolecenia klient;
  OknaZWejscia okna(std::cin, out);
  if (WysylkaWefo::upo(s->sesRef, s->refNum)) return 0;
  out << "Nie wydrukowano UPO faktury " << k.etykieta() << ".\n";
  return 1;
}

namespace {

// A cell as the list shows it: amounts with two decimals, dates as the program writes them.
std::string komorka(const Wartosc& v) {
  if (v.jestLiczba()) return Wypis::kwota(v.liczba());
  if (v.jestData()) return Wypis::data(v.data());
  if (v.jestTekst()) return AllTrim(v.tekst());
  return "";
}

// The criteria "Kryterium=wartość" of the command put into the list's filter state.
void filtrujListe(const WywolanieHosta& w, WysylanieFakturDoWefo& l) {
  std::vector<std::string> pary;
  if (w.ma("filtr")) pary.push_back(w.opcja("filtr"));
  for (size_t i = 1; i < w.slowa.size(); ++i) pary.push_back(w.slowa[i]);
  Wartosc z = Wartosc(Tablica(l.Zaznacznik.tablica())), f = Wartosc(Tablica(l.Filtr.tablica()));
  std::string znak = l.Znak;
  const auto& kryteria = WysylanieFakturDoWefo::Kryteria();
  std::string nazwy;
  for (const auto& k : kryteria) nazwy += (nazwy.empty() ? "" : ", ") + k;
  for (const auto& t : pary) {
    const auto p = t.find('=');
    if (p == std::string::npos) throw BladWykonania("Kryterium podaj jako \"Kryterium=wartość\", podano: \"" + t + "\".");
    const std::string nazwa = AllTrim(t.substr(0, p)), v = t.substr(p + 1);
    const auto it = std::find(kryteria.begin(), kryteria.end(), nazwa);
    if (it == kryteria.end())
      throw BladWykonania("Nieznane kryterium \"" + nazwa + "\"." + PodpowiedzNazw(nazwa, {kryteria.begin(), kryteria.end()}) + " Kryteria: " + nazwy + ".");
    const size_t slot = static_cast<size_t>(it - kryteria.begin()) + 1;
    Wartosc x;
    switch (slot) {
      case 4:
      case 5: {
        x = Wartosc(DataPolecenia("Kryterium \"" + nazwa + "\"", v));
        break;
      }
      case 6: {
        // The sign first ("<=1000"), as the dialog's sign drop-down stands before the amount.
        std::string s = AllTrim(v);
        size_t n = 0;
        while (n < s.size() && std::string_view("<>=").find(s[n]) != std::string_view::npos) ++n;
        if (n > 0) znak = s.substr(0, n);
        auto l = Liczba::parsuj(StrTran(AllTrim(s.substr(n)), ",", "."));
        if (!l) throw BladWykonania("Kryterium \"" + nazwa + "\" wymaga kwoty ze znakiem porównania, np. \"<=1000,00\", podano: \"" + v + "\".");
        x = Wartosc(*l);
        break;
      }
      case 9: {
        const std::string s = Lower(AllTrim(v));
        if (s != "wysłane" && s != "nie wysłane")
          throw BladWykonania("Kryterium \"Stan wysyłki\" przyjmuje wartość \"wysłane\" albo \"nie wysłane\", podano: \"" + v + "\".");
        x = Wartosc(s == "wysłane");
        break;
      }
      default: x = Wartosc(v);
    }
    z.tablica()[slot - 1] = Wartosc(true);
    f.tablica()[slot - 1] = x;
  }
  l.aktualizujFiltr(z, f, znak);
}

// The list window opened without a view; closed with the object.
struct ListaWysylania {
  std::shared_ptr<WysylanieFakturDoWefo> l = std::make_shared<WysylanieFakturDoWefo>();
  ~ListaWysylania() {
    if (l->status() == 1) l->destroy();
  }
};

int listaWefo(const WywolanieHosta& w, std::ostream& out) {
  ListaWysylania o;
  auto& l = *o.l;
  if (!l.otworz()) return 1;
  filtrujListe(w, l);
  l.zaznaczNieWyslane();
  auto& p = *l.Przegladarka_;
  out << l.title() << "\n";
  std::string naglowek = "   ";
  for (int k = 2; k <= p.colCount(); ++k) naglowek += (k > 2 ? " | " : "") + StrTran(p.getColumn(k)->tytul, "\r", " ");
  out << naglowek << "\n";
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    std::string wiersz = p.zaznaczony(n) ? "[x]" : "[ ]";
    for (int k = 2; k <= p.colCount(); ++k) wiersz += (k > 2 ? " | " : " ") + komorka(p.komorka(n, k));
    out << wiersz << "\n";
  }
  out << "Faktur: " << p.ileWierszy() << ", zaznaczonych do wysłania: " << l.iloscZaznaczonych() << "\n";
  return 0;
}

int podgladWefo(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer faktury: faktury-wefo podglad --katalog FOLDER \"FA 1/03/2026\" < polecenia.");
  auto k = FakturySprzedazy::kluczZEtykiety(w.slowa[1]);
  if (!k) throw BladWykonania("\"" + w.slowa[1] + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
  if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
  Wefo::inicjalizuj();
  struct Koniec {
    ~Koniec() { Wefo::zakoncz(true); }
  } koniec;
  OknaZWejscia okna(std::cin, out);
  auto o = std::make_shared<PodgladWefo>();
  o->init(k->rok, k->symbol, k->miesiac, k->numer);
  // No panel: the preview could not be opened (the user has been told why).
  return o->oPanel && okna.bezBledow() ? 0 : 1;
}

}  // namespace

int PolecenieFakturyWefo(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "lista") return listaWefo(w, out);
  if (co == "podglad") return podgladWefo(w, out);
  throw BladWykonania("Użyj: faktury-wefo lista --katalog FOLDER [--filtr \"Kryterium=wartość\"] [\"Kryterium=wartość\" …] | "
                      "faktury-wefo podglad --katalog FOLDER NUMER < polecenia");
}
