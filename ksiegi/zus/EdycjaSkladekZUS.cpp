#include "EdycjaSkladekZUS.h"

#include <algorithm>

#include "KsiegowanieZUS.h"
#include "SkladkiZUS.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Kontrolki.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using PoleBiezacegoRekordu::tekst;

// The people contributions can be recorded for, as the list names them, with
// their PESEL: contributions are kept under it, so a person without one cannot have them.
std::vector<std::pair<std::string, std::string>> osoby() {
  std::vector<std::pair<std::string, std::string>> o;
  KontekstZbioru k;
  for (bool b = XQL("FROM WSPOLNIK"); b; b = XQLNEXT()) {
    const std::string pesel = tekst("PESEL");
    if (pesel.size() != 11) continue;
    o.emplace_back(tekst("NAZWISKO") + " " + tekst("IMIE") + " (" + pesel + ")", pesel);
  }
  XQLCLOSE();
  return o;
}

// Wide enough for the longest name with its PESEL at the end (a long
// double-barrelled name would push the PESEL out of sight), up to a screen.
int szerokoscOkna(const std::vector<std::pair<std::string, std::string>>& o) {
  size_t najdluzsza = 0;
  for (const auto& [nazwa, pesel] : o) najdluzsza = std::max(najdluzsza, Len(nazwa));
  return std::clamp(160 + LayoutManager::szerokoscListy(najdluzsza), 480, 1000);
}
}  // namespace

EdycjaSkladekZUS::EdycjaSkladekZUS(Kontrolka* wlasciciel) : EdycjaSkladekZUS(wlasciciel, osoby()) {}

EdycjaSkladekZUS::EdycjaSkladekZUS(Kontrolka* wlasciciel, const std::vector<std::pair<std::string, std::string>>& lista)
    : OknoModalne(wlasciciel, {szerokoscOkna(lista), 205}, "Składki ZUS wspólników") {
  create();
  Kontrolka* da = drawingArea();
  const int w = drawingAreaCurrentSize().szer;
  // Fields before their labels, so that a field is found by its label's text.
  poleOsoby = utworz<PoleZwijane>(da, Punkt{150, -35}, Rozmiar{w - 160, 220});
  poleOsoby->nazwa = "Osoba";
  for (const auto& [nazwa, pesel] : lista) poleOsoby->addItem(nazwa, Wartosc(pesel));
  poleOsoby->ustawSlot("itemSelected", akcja([this] { wczytaj(); }));
  utworz<Napis>(da, Punkt{10, 165}, "Osoba");
  poleMiesiaca = utworz<PoleWyboruMiesiaca>(da, Punkt{150, 135}, Rozmiar{w - 160, 20});
  poleMiesiaca->nazwa = "Miesiąc";
  poleMiesiaca->UstawDana(Wartosc(MiesiacKsiegowy()));
  poleMiesiaca->ustawSlot("itemSelected", akcja([this] { wczytaj(); }));
  utworz<Napis>(da, Punkt{10, 135}, "Miesiąc");
  poleSpoleczne = utworz<PoleZlotowki>(da, Punkt{150, 105}, Rozmiar{120, 20}, "zł");
  poleSpoleczne->nazwa = "Składki społeczne";
  utworz<Napis>(da, Punkt{10, 105}, "Składki społeczne");
  poleZdrowotne = utworz<PoleZlotowki>(da, Punkt{150, 75}, Rozmiar{120, 20}, "zł");
  poleZdrowotne->nazwa = "Składka zdrowotna";
  utworz<Napis>(da, Punkt{10, 75}, "Składka zdrowotna");
  poleFunduszu = utworz<PoleZlotowki>(da, Punkt{150, 45}, Rozmiar{120, 20}, "zł");
  poleFunduszu->nazwa = "Fundusz Pracy";
  utworz<Napis>(da, Punkt{10, 45}, "Fundusz Pracy");
  auto ok = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2, 10}, Rozmiar{100, 25}, "OK", Wartosc(ikony::Zatwierdz));
  ok->ustawSlot("activate", akcja([this] { zapisz(); }));
  auto anuluj = utworz<PrzyciskZIkona>(da, Punkt{(w - 210) / 2 + 110, 10}, Rozmiar{100, 25}, "Anuluj", Wartosc(ikony::Anuluj));
  anuluj->ustawSlot("activate", akcja([this] { zamknijNaZadanie(); }));
  if (poleOsoby->ileElementow() > 0) poleOsoby->wybierz(1);
  wczytaj();
  show();
  poleOsoby->setInputFocus();
}

void EdycjaSkladekZUS::wczytaj() {
  const std::string pesel = poleOsoby->PobierzDana().tekstLub("");
  const int m = poleMiesiaca->PobierzDana().calkowitaLub(0);
  SkladkiMiesiaca s;
  if (!pesel.empty() && m >= 1 && m <= 12) s = SkladkiZUS::odczytaj(RokKsiegowy(), pesel)[static_cast<size_t>(m - 1)];
  poleSpoleczne->UstawDana(Wartosc(s.spoleczne));
  poleZdrowotne->UstawDana(Wartosc(s.zdrowotne));
  poleFunduszu->UstawDana(Wartosc(s.fundusz));
  // What is on file is no change of the user's: only what is typed over it is.
  wyczyscZmiany();
}

void EdycjaSkladekZUS::zamknijNaZadanie() {
  zamknijPytajacOZapis([this] { zapisz(); });
}

bool EdycjaSkladekZUS::zapisz() {
  if (fokus()) ustawFokus(nullptr);
  const std::string pesel = poleOsoby->PobierzDana().tekstLub("");
  if (pesel.empty()) {
    Niepowodzenie("Wybierz osobę. Składki zapisuje się wspólnikowi lub osobie współpracującej, która ma w danych firmy numer PESEL.");
    return false;
  }
  const int m = poleMiesiaca->PobierzDana().calkowitaLub(0);
  const Liczba spoleczne = poleSpoleczne->PobierzDana().liczbaLub(Liczba(0)), zdrowotne = poleZdrowotne->PobierzDana().liczbaLub(Liczba(0));
  const Liczba fundusz = poleFunduszu->PobierzDana().liczbaLub(Liczba(0));
  if (spoleczne.znak() < 0 || zdrowotne.znak() < 0 || fundusz.znak() < 0) {
    Niepowodzenie("Kwota składek nie może być mniejsza od zera.");
    return false;
  }
  if (!SkladkiZUS::zapisz(RokKsiegowy(), pesel, m, spoleczne.zaokraglij(2), zdrowotne.zaokraglij(2), fundusz.zaokraglij(2))) {
    Niepowodzenie("Nie można zapisać składek – rekord jest używany na innym stanowisku.");
    return false;
  }
  zatwierdz();
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<EdycjaSkladekZUS> gEdycja("EdycjaSkladekZUS", "OknoModalne", "Ksiegi", [](Definicja<EdycjaSkladekZUS>& d) {
  using T = EdycjaSkladekZUS;
  // With nobody to record for, the user learns it as the window is asked
  // for, and no window stands behind the message taking its keys.
  d.konstruktor([](Argumenty a) -> std::shared_ptr<T> {
     if (!KsiegowanieZUS::saWspolnicy()) return nullptr;
     return Nowy<T>(kontrolka(arg(a, 0)));
   }).metoda("wczytaj", &T::wczytaj).metoda("zapisz", &T::zapisz).metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
