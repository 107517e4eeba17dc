#include "Amortyzacja.h"

#include "KomunikatyPolecenia.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "Wypis.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/depreciation/CofniecieAmortyzacji.h"
#include "qx/depreciation/PunktyPrzywracania.h"
#include "qx/depreciation/UruchomienieAmortyzacji.h"

namespace {
std::string miesiacSlownie(int m) {
  return FunkcjeAmortyzacji::SlownyMiesiacAmortyzacji(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(m, RokKsiegowy()));
}

// The command is the user's confirmation of the run or the reversal (and of
// emptying later years); the statement is not opened from it.
class OdpowiedziAmortyzacji : public PotwierdzonePolecenie {
 public:
  OdpowiedziAmortyzacji()
      : PotwierdzonePolecenie({"Amortyzacja będzie naliczana za ", "Stan środków trwałych będzie przywrócony wg. stanu: ",
                               "Wycofanie amortyzacji usunie środki trwałe"}) {}
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (t.rfind("Naliczono amortyzację", 0) == 0) return {false, false};
    return PotwierdzonePolecenie::pytanie(r, t, y);
  }
};

int miesiacPolecenia(const WywolanieHosta& w) {
  const std::string m = AllTrim(w.opcja("miesiac"));
  const int n = m.empty() ? 0 : std::atoi(m.c_str());
  if (n < 1 || n > 12 || std::to_string(n) != m)
    throw BladWykonania("Podaj miesiąc od 1 do 12: amortyzacja nalicz|cofnij --miesiac M --katalog FOLDER [--rok R].");
  return n;
}

int nalicz(const WywolanieHosta& w, std::ostream& out) {
  const int m = miesiacPolecenia(w);
  OdpowiedziAmortyzacji odpowiedzi;
  auto o = std::make_shared<NaliczanieAmortyzacji>();
  o->init();
  struct Zamknij {
    std::shared_ptr<NaliczanieAmortyzacji> o;
    ~Zamknij() {
      if (o->oDialog && o->oDialog->status() == 1) o->oDialog->destroy();
    }
  } zamknij{o};
  // A month already run is refused by the run itself, as in the window.
  const auto naliczone = NaliczanieAmortyzacji::miesiaceNaliczone();
  const bool naliczony = !naliczone.empty() && m <= naliczone.back();
  if (!o->oDialog && !naliczony) throw BladWykonania(odpowiedzi.ostatni);
  // The months the window offers are the ones the command takes.
  if (o->oDialog && !naliczony) {
    const auto& e = o->pMiesiac->elementy();
    const int ostatni = e.empty() ? 0 : static_cast<int>(e.back().wartosc.calkowitaLub(0));
    if (m > ostatni)
      throw BladWykonania("Nie można naliczyć amortyzacji za " + miesiacSlownie(m) + ": najpóźniej można ją teraz naliczyć za " +
                          miesiacSlownie(ostatni) + ".");
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i].wartosc.calkowitaLub(0) == m) o->pMiesiac->wybierz(static_cast<int>(i) + 1);
  }
  if (!o->WykonajAmortyzacje(m)) throw BladWykonania(odpowiedzi.ostatni);
  const auto wiersze = OdpisyAmortyzacji::miesiaca(RokKsiegowy(), m);
  Liczba suma;
  out << "Naliczono amortyzację za " << miesiacSlownie(m) << ".\n";
  for (const auto& r : wiersze) {
    out << Wypis::kolumna(r.nrInwen, 20) << " " << Wypis::kolumna(r.nazwa, 40) << " " << Wypis::kolumna(Wypis::kwota(r.odpis), 14, true) << "\n";
    suma += r.odpis;
  }
  out << "Odpisów: " << wiersze.size() << ", razem " << Wypis::kwota(suma) << " zł.\n";
  return 0;
}

int cofnij(const WywolanieHosta& w, std::ostream& out) {
  const int m = miesiacPolecenia(w);
  OdpowiedziAmortyzacji odpowiedzi;
  // As the window: the point of the month of the accounting year, if there is one.
  if (!PunktyPrzywracania::istnieje(RokKsiegowy(), m)) {
    const auto l = PunktyPrzywracania::miesiace(RokKsiegowy());
    if (l.empty()) throw BladWykonania("Nie można wycofać żadnej amortyzacji.");
    std::string jest;
    for (int x : l) jest += (jest.empty() ? "" : ", ") + WycofywanieAmortyzacji::opisPunktu(x);
    throw BladWykonania("Nie ma punktu przywrócenia „" + WycofywanieAmortyzacji::opisPunktu(m) + "”. Punkty przywrócenia roku: " + jest + ".");
  }
  WycofywanieAmortyzacji o;
  const std::string opis = WycofywanieAmortyzacji::opisPunktu(m);
  ZamknijWszystkieDane();
  if (!o.wycofajAmortyzacje(Wartosc(FunkcjeAmortyzacji::NumerycznyMiesiacAmortyzacji(m, RokKsiegowy())), opis))
    throw BladWykonania(odpowiedzi.ostatni);
  if (odpowiedzi.powiadomienie.empty()) throw BladWykonania(odpowiedzi.ostatni.empty() ? "Amortyzacja nie została wycofana." : odpowiedzi.ostatni);
  out << odpowiedzi.powiadomienie << "\n";
  return 0;
}
}  // namespace

int PolecenieAmortyzacja(const WywolanieHosta& w, std::ostream& out) {
  const std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (w.slowa.size() == 1 && co == "nalicz") return nalicz(w, out);
  if (w.slowa.size() == 1 && co == "cofnij") return cofnij(w, out);
  throw BladWykonania("Użyj: amortyzacja nalicz|cofnij|ksieguj --miesiac M --katalog FOLDER [--rok R].");
}
