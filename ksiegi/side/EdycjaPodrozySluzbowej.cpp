#include "EdycjaPodrozySluzbowej.h"

#include "Diety.h"
#include "DietaPodrozy.h"
#include "PodrozSluzbowa.h"
#include "PolaPodrozy.h"
#include "platform/Druki.h"
#include "platform/rdzen/Zdarzenie.h"
#include "PrzegladarkaPodrozySluzbowej.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/funkcje/Konwersje.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::Tn;
using skroty::L;
}  // namespace

EdycjaPodrozySluzbowej::EdycjaPodrozySluzbowej(bool podglad) : OknoEdycji(nullptr, {740, 580}), lPodglad(podglad) {}

bool EdycjaPodrozySluzbowej::Init(const std::string& tytul, ZrodloWierszyPtr obszar, long rekord, PrzegladarkaBazowa* p) {
  if (!obszar) obszar = wlasnyObszar_ = ZrodloObszaru::otworz("PODROZ");
  return OknoEdycji::Init(tytul, std::move(obszar), rekord, p);
}

void EdycjaPodrozySluzbowej::destroy() {
  OknoEdycji::destroy();
  if (wlasnyObszar_) wlasnyObszar_->zamknij();
  wlasnyObszar_.reset();
}

void EdycjaPodrozySluzbowej::TworzPola() {
  rozmiarPol(23);
  Kontrolka* d = drawingArea();
  auto lewa = Nowy<Ramka>(d, Punkt{10, 210}, Rozmiar{350, 340});
  lewa->create();
  auto prawa = Nowy<Ramka>(d, Punkt{370, 210}, Rozmiar{350, 340});
  prawa->create();
  auto napis = [](Kontrolka* r, Punkt p, const char* t) { Nowy<Napis>(r, p, t)->create(); };
  // A field is created, labelled for the driver and put in its slot.
  auto uloz = [this](int slot, std::shared_ptr<::Pole> p, const char* etykieta, int numer) {
    p->etykieta = etykieta;
    p->create(numer ? Wartosc(numer) : Wartosc());
    ustawPole(slot, p);
    return p;
  };
  auto zlotowki = [&](Kontrolka* r, Punkt poz, int szer, const char* symbol) {
    return Nowy<PoleZlotowki>(r, poz, Rozmiar{szer, 20}, symbol);
  };

  // The left frame (its fields clear of "Miejscowość docelowa"): 1-7 and 19-23, in the order 1, 2, 3, 4, 5, 6, 7, 22, 20, 23, 21, 19:
  // the rate beside its currency comes before the daily rate on the row below, so Tab reads the form forward.
  // A drop-down's size takes in its open list: its box is the top row, on the caption's.
  napis(lewa.get(), {10, 305}, "Numer");
  auto numer = Nowy<PoleObrotowe>(lewa.get(), Punkt{150, 305}, Rozmiar{80, 20});
  numer->UstawZakres(Liczba(1), Liczba(99999));
  uloz(1, numer, "Numer", 1771);
  napis(lewa.get(), {10, 280}, "Data rozliczenia");
  uloz(2, Nowy<PoleDaty>(lewa.get(), Punkt{150, 280}), "Data rozliczenia", 1772);
  napis(lewa.get(), {10, 255}, "Osoba");
  uloz(3, Nowy<PoleOsobyPodrozy>(lewa.get(), Punkt{150, 255 - 180}, Rozmiar{190, 200}), "Osoba", 1773);
  napis(lewa.get(), {10, 230}, "Kraj");
  uloz(4, Nowy<PoleKrajuPodrozy>(lewa.get(), Punkt{150, 230 - 180}, Rozmiar{190, 200}), "Kraj", 1774);
  napis(lewa.get(), {10, 205}, "Waluta");
  uloz(5, Nowy<PoleWaluty>(lewa.get(), Punkt{150, 205 - 180}, Rozmiar{70, 200}), "Waluta", 1775);
  napis(lewa.get(), {225, 205}, "Kurs");
  auto kurs = Nowy<PoleKursu>(lewa.get(), Punkt{260, 205}, Rozmiar{80, 20}, Wartosc(ObiektPtr(Pole_[5])), Wartosc(ObiektPtr(Pole_[2])));
  kurs->Ustaw(2, 4, true);
  uloz(6, kurs, "Kurs", 1777);
  napis(lewa.get(), {10, 180}, "Dieta/dobę");
  uloz(7, zlotowki(lewa.get(), Punkt{150, 180}, 110, "zł       "), "Dieta/dobę", 1776);
  napis(lewa.get(), {10, 155}, "Miejsce wyjazdu");
  uloz(22, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 155}, Rozmiar{190, 20}, 50), "Miejsce wyjazdu", 0);
  napis(lewa.get(), {10, 130}, "Miejscowość docelowa");
  uloz(20, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 130}, Rozmiar{190, 20}, 50), "Miejscowość docelowa", 1835);
  napis(lewa.get(), {10, 105}, "Środek transportu");
  uloz(23, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 105}, Rozmiar{190, 20}, 50), "Środek transportu", 1835);
  napis(lewa.get(), {10, 80}, "Cel podróży");
  uloz(21, Nowy<PoleCeluPodrozy>(lewa.get(), Punkt{150, 80 - 180}, Rozmiar{190, 200}), "Cel podróży", 1836);
  napis(lewa.get(), {10, 55}, "Uwagi");
  uloz(19, Nowy<PoleOpisu>(lewa.get(), Punkt{150, 10}, Rozmiar{190, 60}), "Uwagi", 1778);

  // The right frame: the start and the end, the duration, the meals and the per diem.
  napis(prawa.get(), {10, 305}, "Data rozpoczęcia");
  uloz(8, Nowy<PoleDaty>(prawa.get(), Punkt{130, 305}), "Data rozpoczęcia", 1779);
  uloz(9, Nowy<PoleGodziny>(prawa.get(), Punkt{230, 305}, Rozmiar{50, 20}), "Godzina rozpoczęcia", 1780);
  napis(prawa.get(), {10, 280}, "Data zakończenia");
  uloz(10, Nowy<PoleDaty>(prawa.get(), Punkt{130, 280}), "Data zakończenia", 1781);
  uloz(11, Nowy<PoleGodziny>(prawa.get(), Punkt{230, 280}, Rozmiar{50, 20}), "Godzina zakończenia", 1782);
  napis(prawa.get(), {10, 255}, "Czas podróży");
  uloz(12, Nowy<PoleTekstowe>(prawa.get(), Punkt{130, 255}, Rozmiar{210, 20}), "Czas podróży", 0);
  napis(prawa.get(), {10, 220}, "Liczba posiłków");
  napis(prawa.get(), {10, 205}, "uwzględnionych");
  napis(prawa.get(), {10, 190}, "w kosztach");
  // Each count captioned after it: the view shows no unit inside a field.
  auto posilek = [&](int slot, int y, const char* symbol, int nr) {
    auto p = zlotowki(prawa.get(), Punkt{130, y}, 50, symbol);
    p->Ustaw(3, 0, false);
    uloz(slot, p, symbol, nr);
    Nowy<Napis>(prawa.get(), Punkt{185, y}, symbol, Rozmiar{80, 20})->create();
  };
  posilek(13, 220, "śniadań", 1783);
  posilek(14, 195, "obiadów", 1784);
  posilek(15, 170, "kolacji", 1785);
  napis(prawa.get(), {10, 140}, "Dieta");
  // The daily rates due as a percentage of one (200,00: two), then their amount.
  auto procent = zlotowki(prawa.get(), Punkt{130, 140}, 55, "%");
  procent->Ustaw(10, 2, false);
  uloz(16, procent, "Dieta", 0);
  Nowy<Napis>(prawa.get(), Punkt{188, 140}, "% stawki", Rozmiar{60, 20})->create();
  auto kwota = zlotowki(prawa.get(), Punkt{250, 140}, 90, "zł       ");
  kwota->Ustaw(10, 2, false);
  uloz(17, kwota, "Kwota diety", 0);

  for (int i : {3, 4, 22, 20, 23, 21}) P(i)->wymagane();
  for (int i : {12, 16, 17, 18}) if (P(i)) P(i)->disable();

  P(2)->ustawSlot("dataZmieniona", akcja([this] { zmianaDaty(); }));
  P(4)->ustawSlot("itemSelected", akcja([this] { zmianaKraju(); }));
  // Another currency chosen: a rate typed for the one before is no rate of it.
  P(5)->ustawSlot("itemSelected", akcja([this] {
                    wpisano(5);
                    wpisane_.erase(6);
                    zmianaWaluty(true);
                  }));
  P(5)->ustawSlot("bZmiana", akcja([this] { wpisano(5); }));
  P(5)->ustawSlot("killInputFocus", akcja([this] { zmianaWaluty(false); }));
  for (int i : {7, 6})
    P(i)->ustawSlot("bZmiana", akcja([this, i] {
                      wpisano(i);
                      przeliczDiete();
                    }));
  for (int i : {13, 14, 15}) P(i)->ustawSlot("bZmiana", akcja([this] { przeliczDiete(); }));
  P(8)->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyRozpoczecia(); }));
  P(9)->ustawSlot("bZmiana", akcja([this] { zmianaDatyRozpoczecia(); }));
  P(10)->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyZakonczenia(); }));
  P(11)->ustawSlot("bZmiana", akcja([this] { zmianaDatyZakonczenia(); }));

  // The expense grid under the frames, the total below it.
  oPrzegladarka = Nowy<PrzegladarkaPodrozySluzbowej>(d, Punkt{10, 75}, Rozmiar{drawingAreaCurrentSize().szer - 20, 120}, lPodglad);
  oPrzegladarka->nazwa = "Wydatki";
  oPrzegladarka->create();
  oPrzegladarka->ustawSlot("update", akcja([this] { przeliczRazem(); }));
  oPrzegladarka->oWaluta = P(5);
  oPrzegladarka->oKurs = P(6);
  napis(d, {480, 45}, "Razem");
  auto razem = zlotowki(d, Punkt{560, 45}, 150, "zł");
  razem->Ustaw(12, 2, false);
  uloz(18, razem, "Razem", 0);
  razem->disable();

  if (lPodglad)
    for (int i = 1; i <= 23; ++i)
      if (P(i)) P(i)->disable();

  // Printing stays at hand in a preview too.
  auto druk = Nowy<PrzyciskZIkona>(d, Punkt{}, Rozmiar{100, 25}, "Drukuj", Wartosc(4));
  druk->helpLink = Wartosc("Naciśnij jeśli chcesz wydrukować informacje o podróży służbowej.");
  druk->skrotKlawiszowy = klawisz::F(5);
  druk->ustawSlot("activate", akcja([this] { drukuj(); }));
  druk->create();
  Przyciski.push_back(druk);
  organizujPrzyciski();
}

void EdycjaPodrozySluzbowej::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord != 0) {
    P(1)->UstawDana(FieldGet("NUMER"));
    P(2)->UstawDana(FieldGet("DATA_ROZ"));
    wstawDane();
  } else {
    kolejnyWolny();
    przeliczDiete();
  }
}

bool EdycjaPodrozySluzbowej::wstawDane() {
  KontekstZbioru k;
  const Wartosc numer = FieldGet("NUMER");
  P(3)->UstawDana(Wartosc(AllTrim(AllTrim(Tn(FieldGet("NAZWISKO"))) + " " + AllTrim(Tn(FieldGet("IMIE"))))));
  P(4)->UstawDana(Wartosc(AllTrim(Tn(FieldGet("KRAJ")))));
  P(5)->UstawDana(Wartosc(AllTrim(Tn(FieldGet("WALUTA")))));
  zmianaWaluty(false);
  auto* kurs = PoleJako<PoleKursu>(6);
  kurs->UstawDana(FieldGet("KURS"));
  kurs->ustawTabele(AllTrim(Tn(FieldGet("TABELA"))));
  kurs->ustawDateTabeli(FieldGet("TABELA_D").dataLub());
  const std::pair<int, const char*> pola[] = {{7, "DIETAD"},   {8, "DATA_OD"},     {9, "CZAS_OD"},   {10, "DATA_DO"},
                                              {11, "CZAS_DO"}, {13, "SNIADANIA"},  {14, "OBIADY"},   {15, "KOLACJE"},
                                              {17, "DIETA"},   {18, "RAZEM"},      {19, "UWAGI"},    {20, "MIEJSCOWOS"},
                                              {21, "CEL"},     {22, "M_WYJAZDU"},  {23, "SR_TRANS"}};
  for (auto& [slot, pole] : pola) {
    Wartosc w = FieldGet(pole);
    if (w.jestTekst()) w = Wartosc(AllTrim(w.tekst()));
    P(slot)->UstawDana(w);
  }
  Tablica wiersze;
  for (bool b = XQL("FROM PODROZT WHERE NUMER={1}", numer); b; b = XQLNEXT())
    wiersze.push_back(Wartosc::tablica({Wartosc(AllTrim(Tn(FieldGet("NAZWA")))), Wartosc(L(FieldGet("WARTOSC_W"))),
                                        Wartosc(AllTrim(Tn(FieldGet("WALUTA")))), Wartosc(L(FieldGet("KURS"))),
                                        Wartosc(Liczba(100) - L(FieldGet("BEZKUP_P")))}));
  XQLCLOSE();
  // The blank row for a new expense counts wholly as a cost, as one added while typing does.
  wiersze.push_back(PrzegladarkaPodrozySluzbowej::nowyWiersz());
  oPrzegladarka->aArray = Wartosc(std::move(wiersze));
  oPrzegladarka->refreshAll();
  k.przywroc();
  // What the trip was stored with stays until the user changes it.
  for (int i : {5, 6, 7}) wpisano(i);
  przeliczDiete();
  return true;
}

bool EdycjaPodrozySluzbowej::kolejnyWolny() {
  KontekstZbioru k;
  long n = 0;
  for (bool b = XQL("FROM PODROZ"); b; b = XQLNEXT()) n = std::max(n, static_cast<long>(FieldGet("NUMER").calkowitaLub(0)));
  XQLCLOSE();
  P(1)->UstawDana(Wartosc(n + 1));
  return true;
}

// One number names one trip: its lines are found, deleted and rewritten by the number alone.
bool EdycjaPodrozySluzbowej::numerWolny(long numer, int64_t id, std::string& blad) {
  if (numer < 1 || numer > 99999) {
    blad = "Numer podróży musi być liczbą od 1 do 99999.";
    return false;
  }
  KontekstZbioru k;
  bool zajety = false;
  for (bool b = XQL("FROM PODROZ WHERE NUMER={1}", Wartosc(numer)); b && !zajety; b = XQLNEXT())
    zajety = id <= 0 || IdRekordu() != id;
  XQLCLOSE();
  if (zajety) blad = "Podróż służbowa o numerze " + std::to_string(numer) + " już istnieje. Podaj inny numer.";
  return !zajety;
}

bool EdycjaPodrozySluzbowej::PolaWypelnione() {
  struct Sprawdzenie {
    int slot;
    const char* komunikat;
  };
  const Sprawdzenie puste[] = {{3, "Pole osoby nie zostało wypełnione"},
                               {4, "Pole kraju nie zostało wypełnione"},
                               {22, "Pole miejsca wyjazdu nie zostało wypełnione"},
                               {20, "Pole miejscowości nie zostało wypełnione"},
                               {23, "Pole środka transportu nie zostało wypełnione"},
                               {21, "Pole celu podróży nie zostało wypełnione"}};
  for (auto& s : puste)
    if (AllTrim(Tn(P(s.slot)->PobierzDana())).empty()) {
      NieprawidlowePole(s.komunikat, s.slot);
      return false;
    }
  if (L(P(7)->PobierzDana()).zero()) {
    if (const std::string brak = brakStawkiDiety(); !brak.empty()) {
      NieprawidlowePole(brak, 7);
      return false;
    }
  }
  if (czasPodrozy() == std::array<int, 3>{0, 0, 0}) {
    NieprawidlowePole("Pole czasu trwania podróży nie zostało prawidłowo wypełnione", 8);
    return false;
  }
  // A foreign amount without its rate would be settled as 0 zł.
  const Data rozliczenie = P(2)->PobierzDana().dataLub();
  const auto brakKursu = [&](const std::string& waluta) {
    return Kursy::brakKursu(waluta, rozliczenie) + ". Wpisz kurs albo wprowadź go w Kursy walut → Kursy walut.";
  };
  if (const std::string waluta = Upper(AllTrim(Tn(P(5)->PobierzDana()))); Waluta::obca(waluta) && L(P(6)->PobierzDana()).zero()) {
    NieprawidlowePole("Pole kursu nie zostało wypełnione: " + brakKursu(waluta), 6);
    return false;
  }
  const Tablica& wydatki = oPrzegladarka->aArray.tablica();
  for (size_t i = 0; i < wydatki.size(); ++i) {
    const Wartosc& w = wydatki[i];
    if (PrzegladarkaPodrozySluzbowej::pusty(w)) continue;
    if (const std::string waluta = Upper(AllTrim(Tn(w[3]))); Waluta::obca(waluta) && L(w[4]).zero()) {
      Niepowodzenie("Wydatek " + std::to_string(i + 1) + " „" + AllTrim(Tn(w[1])) + "” nie ma kursu: " + brakKursu(waluta));
      return false;
    }
  }
  std::string blad;
  if (WorkSpace) WorkSpace->wybierz();
  if (!lPodglad && !numerWolny(P(1)->PobierzDana().calkowitaLub(0), Rekord > 0 ? IdRekordu() : 0, blad)) {
    NieprawidlowePole(blad, 1);
    return false;
  }
  return true;
}

bool EdycjaPodrozySluzbowej::ZapiszZmiany() {
  if (lPodglad) return true;
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const long nowy = P(1)->PobierzDana().calkowitaLub(0);
  // A header appended for this save goes again when the save fails: nothing half-written stays.
  const bool dopisany = L(FieldGet("NUMER")).zero();
  auto wycofaj = [&](const std::string& komunikat) {
    if (dopisany && RekordIstnieje()) {
      UsunRekord();
      DbCommit();
      Rekord = 0;
    }
    Niepowodzenie(komunikat);
    return false;
  };
  if (!RECLOCK())
    return wycofaj("Nie można zapisać podróży służbowej nr " + std::to_string(nowy) +
                   " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  std::string blad;
  if (!numerWolny(nowy, IdRekordu(), blad)) {
    RECUNLOCK();
    return wycofaj(blad);
  }
  const Wartosc stary = FieldGet("NUMER");
  try {
    TransakcjaDanych t;
    auto* osoba = PoleJako<PoleOsobyPodrozy>(3);
    auto* kurs = PoleJako<PoleKursu>(6);
    FieldPut("NUMER", Wartosc(nowy));
    FieldPut("DATA_ROZ", P(2)->PobierzDana());
    FieldPut("NAZWISKO", Wartosc(osoba->cNazwisko()));
    FieldPut("IMIE", Wartosc(osoba->cImie()));
    FieldPut("KRAJ", P(4)->PobierzDana());
    FieldPut("WALUTA", P(5)->PobierzDana());
    FieldPut("KURS", P(6)->PobierzDana());
    FieldPut("TABELA", Wartosc(kurs->pobierzTabele()));
    FieldPut("TABELA_D", Wartosc(kurs->pobierzDateTabeli()));
    const std::pair<const char*, int> pola[] = {{"DIETAD", 7},    {"DATA_OD", 8},    {"CZAS_OD", 9},  {"DATA_DO", 10},
                                                {"CZAS_DO", 11},  {"SNIADANIA", 13}, {"OBIADY", 14},  {"KOLACJE", 15},
                                                {"DIETA", 17},    {"RAZEM", 18},     {"UWAGI", 19},   {"MIEJSCOWOS", 20},
                                                {"CEL", 21},      {"M_WYJAZDU", 22}, {"SR_TRANS", 23}};
    for (auto& [pole, slot] : pola) FieldPut(pole, P(slot)->PobierzDana());
    const int naglowek = WybranyObszar();
    XQLDELETE("FROM PODROZT WHERE NUMER={1}", {stary});
    OTWORZZBIOR("PODROZT");
    const Tablica& wiersze = oPrzegladarka->aArray.tablica();
    for (size_t i = 0; i < wiersze.size(); ++i) {
      const Wartosc& w = wiersze[i];
      if (PrzegladarkaPodrozySluzbowej::pusty(w)) continue;
      if (!RECAPPEND()) throw BladWykonania("Nie można dopisać wydatku podróży – tabela jest używana na innym stanowisku.");
      FieldPut("NUMER", Wartosc(nowy));
      FieldPut("NAZWA", Wartosc(AllTrim(Tn(w[1]))));
      FieldPut("WARTOSC_W", Wartosc(L(w[2])));
      FieldPut("WALUTA", Wartosc(Upper(AllTrim(Tn(w[3])))));
      FieldPut("KURS", Wartosc(L(w[4])));
      FieldPut("WARTOSC", Wartosc(oPrzegladarka->wartoscWPln(static_cast<long>(i + 1))));
      FieldPut("BEZKUP_P", Wartosc(Liczba(100) - L(w[5])));
      RECUNLOCK();
    }
    ZamknijZbior();
    WybierzObszar(naglowek);
    RECUNLOCK();
    DbCommit();
    t.zatwierdz();
  } catch (const BladWykonania& b) {
    if (WorkSpace) WorkSpace->wybierz();
    RECUNLOCK();
    Diagnostyka::raportujBlad(b.pelnyOpis());
    return wycofaj("Nie zapisano podróży służbowej nr " + std::to_string(nowy) + ": " + b.pelnyOpis());
  }
  return true;
}

std::array<int, 3> EdycjaPodrozySluzbowej::czasPodrozy() const {
  return ROZNICACZASU(P(8)->PobierzDana().dataLub(), Tn(P(9)->PobierzDana()), P(10)->PobierzDana().dataLub(),
                      Tn(P(11)->PobierzDana()));
}

void EdycjaPodrozySluzbowej::przeliczDiete() {
  const auto czas = czasPodrozy();
  P(12)->UstawDana(Wartosc(ROZNICACZASUSLOWNIE(czas)));
  // Poland, named in any letter case or by its code, or no country at all.
  const bool krajowa = KodKraju::toPolska(Tn(P(4)->PobierzDana()));
  auto ile = [this](int slot) { return static_cast<int>(P(slot)->PobierzDana().calkowitaLub(0)); };
  const DietaPodrozy d = ObliczDiete(czas, krajowa, ile(13), ile(14), ile(15));
  P(16)->UstawDana(Wartosc(d.procent()));
  P(17)->UstawDana(Wartosc(d.kwota(L(P(7)->PobierzDana()))));
  przeliczRazem();
}

void EdycjaPodrozySluzbowej::przeliczRazem() {
  Tablica& wiersze = oPrzegladarka->aArray.tablica();
  if (wiersze.empty() || !PrzegladarkaPodrozySluzbowej::pusty(wiersze.back())) {
    wiersze.push_back(PrzegladarkaPodrozySluzbowej::nowyWiersz());
    oPrzegladarka->refreshAll();
  }
  Liczba koszty(0);
  for (size_t i = 0; i < wiersze.size(); ++i)
    if (!PrzegladarkaPodrozySluzbowej::pusty(wiersze[i])) koszty += oPrzegladarka->wartoscWPlnKup(static_cast<long>(i + 1));
  P(18)->UstawDana(Wartosc(Kursy::przelicz(L(P(17)->PobierzDana()), L(P(6)->PobierzDana()), Tn(P(5)->PobierzDana())) + koszty));
}

void EdycjaPodrozySluzbowej::zmianaWaluty(bool zListy) {
  if (!P(5)->isEnabled()) zListy = false;
  const std::string waluta = AllTrim(Tn(P(5)->PobierzDana()));
  const std::string symbol = waluta.empty() ? std::string("zł       ") : waluta;
  P(7)->setSymbol(symbol);
  P(17)->setSymbol(symbol);
  auto* kurs = PoleJako<PoleKursu>(6);
  // A rate the user typed stays: the look-up fills only a rate it gave itself.
  if (!wpisane_.count(6)) {
    if (zListy) kurs->pobierzZDniaPoprzedzajacego();
    else if (waluta.empty()) kurs->UstawDana(Wartosc(Liczba(0)));
  }
  przeliczDiete();
}

void EdycjaPodrozySluzbowej::zmianaDaty() {
  // Without a start the rate of the trip's day is that of the settlement date.
  if (P(8)->PobierzDana().dataLub().pusta()) stawkaZTabeli(false);
  if (AllTrim(Tn(P(5)->PobierzDana())).empty() || wpisane_.count(6)) return;
  PoleJako<PoleKursu>(6)->pobierzZDniaPoprzedzajacego();
  przeliczDiete();
}

void EdycjaPodrozySluzbowej::zmianaDatyRozpoczecia() {
  // The hour alone leaves the day of the rate as it was.
  if (dzienDiety() != dzienStawki_) stawkaZTabeli(true);
  przeliczDiete();
}

void EdycjaPodrozySluzbowej::wpisano(int slot) {
  const Wartosc w = P(slot)->PobierzDana();
  const bool jest = w.jestTekst() ? !AllTrim(w.tekst()).empty() : !w.liczbaLub(Liczba(0)).zero();
  if (jest) wpisane_.insert(slot);
  else wpisane_.erase(slot);
}

Data EdycjaPodrozySluzbowej::dzienDiety() const {
  const Data start = P(8)->PobierzDana().dataLub();
  return start.pusta() ? P(2)->PobierzDana().dataLub() : start;
}

// The rates of the regulation of the minister of labour of 29 January 2013 on
// the payments due to an employee of a state or local-government budget unit
// for a business trip (Dz.U. 2013 poz. 167 as amended): at home 30 zł a day,
// 38 zł from 28.07.2022 (Dz.U. 2022 poz. 1481), 45 zł from 1.01.2023
// (Dz.U. 2022 poz. 2302); abroad the annex's rate, in Germany 49 EUR. The rate
// in force on the day the trip starts applies.
void EdycjaPodrozySluzbowej::stawkaZTabeli(bool powiadom) {
  const std::string kod = PoleJako<PoleKrajuPodrozy>(4)->cKod();
  dzienStawki_ = dzienDiety();
  if (kod.empty() || wpisane_.count(5) || wpisane_.count(7)) return;
  const StawkaDiety s = Diety::pobierz(kod, dzienStawki_);
  const std::string byla = Upper(AllTrim(Tn(P(5)->PobierzDana())));
  P(5)->UstawDana(Wartosc(s.waluta));
  P(7)->UstawDana(Wartosc(s.dieta));
  // The rate's currency is as good as chosen, so its exchange rate follows (unless typed).
  zmianaWaluty(Upper(s.waluta) != byla);
  // A country the table has no rate for: the user is told to type it.
  if (powiadom)
    if (const std::string brak = brakStawkiDiety(); !brak.empty()) Powiadomienie(brak);
}

std::string EdycjaPodrozySluzbowej::brakStawkiDiety() const {
  const std::string kod = PoleJako<PoleKrajuPodrozy>(4)->cKod();
  const Data dzien = P(8)->PobierzDana().dataLub();
  if (kod.empty() || KodKraju::toPolska(kod) || dzien.pusta() || !Diety::pobierz(kod, dzien).waluta.empty()) return {};
  return "W tabeli diet programu nie ma stawki diety dla kraju " + AllTrim(P(4)->PobierzZawartosc()) + " na dzień rozpoczęcia podróży " +
         dzien.dtoc() +
         ". Wpisz walutę i stawkę diety za dobę z załącznika do rozporządzenia w sprawie należności z tytułu podróży służbowej "
         "(Dz.U. 2013 poz. 167 ze zm.).";
}

void EdycjaPodrozySluzbowej::zmianaKraju() {
  // Another country: the daily rate and currency typed for the one before are no longer its.
  wpisane_.erase(5);
  wpisane_.erase(7);
  stawkaZTabeli(true);
}

// The values on screen are printed, saved or not.
void EdycjaPodrozySluzbowej::drukuj() {
  WykonajZdarzenie("Drukuj podróż służbową", [this] { DrukujPodrozSluzbowa(Wartosc(ObiektPtr(PodrozSluzbowa::utworzZOkna("PODROZ", *this)))); });
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<EdycjaPodrozySluzbowej> rEdycja("EdycjaPodrozySluzbowej", "OknoEdycji", "Ksiegi", [](Definicja<EdycjaPodrozySluzbowej>& d) {
  using E = EdycjaPodrozySluzbowej;
  // new(title, work area, record, browser, preview); no arguments open a new trip in PODROZ.
  d.konstruktor([](Argumenty a) { return NowaEdycja(a, E::kTytul, std::make_shared<E>(arg(a, 4).logicznaLub(false))); })
      .metoda("wstawDane", &E::wstawDane)
      .metoda("kolejnyWolny", &E::kolejnyWolny)
      .metoda("przeliczDiete", &E::przeliczDiete)
      .metoda("przeliczRazem", &E::przeliczRazem)
      .metoda("zmianaWaluty", &E::zmianaWaluty)
      .metoda("zmianaKraju", &E::zmianaKraju)
      .metoda("zmianaDaty", &E::zmianaDaty)
      .metoda("drukuj", &E::drukuj)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});

Rejestracja<PrzegladarkaPodrozySluzbowej> rGrid("PrzegladarkaPodrozySluzbowej", "Przegladarka", "Ksiegi",
                                                [](Definicja<PrzegladarkaPodrozySluzbowej>& d) {
  using P = PrzegladarkaPodrozySluzbowej;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar, bool>().metoda("wartoscWPln", &P::wartoscWPln).metoda("wartoscWPlnKup", &P::wartoscWPlnKup);
});

// The class method answers {currency, daily rate, limit}; empty, 0, 0 when no rate applies.
struct KlasaDiety : Obiekt {};
Rejestracja<KlasaDiety> rDiety("Diety", "", "Ksiegi", [](Definicja<KlasaDiety>& d) {
  d.konstruktor<>()
      .metodaKlasy("pobierz", +[](const std::string& kraj, std::optional<Data> dzien) {
        const StawkaDiety s = Diety::pobierz(kraj, dzien.value_or(Zegar::dzis()));
        return Wartosc::tablica({Wartosc(s.waluta), Wartosc(s.dieta), Wartosc(s.limit)});
      })
      .metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace
