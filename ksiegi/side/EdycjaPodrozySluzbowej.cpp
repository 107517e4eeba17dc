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
  uloz(Numer, numer, "Numer", kPomocNumer);
  napis(lewa.get(), {10, 280}, "Data rozliczenia");
  uloz(DataRozliczenia, Nowy<PoleDaty>(lewa.get(), Punkt{150, 280}), "Data rozliczenia", kPomocDataRozliczenia);
  napis(lewa.get(), {10, 255}, "Osoba");
  uloz(Osoba, Nowy<PoleOsobyPodrozy>(lewa.get(), Punkt{150, 255 - 180}, Rozmiar{190, 200}), "Osoba", kPomocOsoba);
  napis(lewa.get(), {10, 230}, "Kraj");
  uloz(Kraj, Nowy<PoleKrajuPodrozy>(lewa.get(), Punkt{150, 230 - 180}, Rozmiar{190, 200}), "Kraj", kPomocKraj);
  napis(lewa.get(), {10, 205}, "Waluta");
  uloz(Waluta, Nowy<PoleWaluty>(lewa.get(), Punkt{150, 205 - 180}, Rozmiar{70, 200}), "Waluta", kPomocWaluta);
  napis(lewa.get(), {225, 205}, "Kurs");
  auto kurs = Nowy<PoleKursu>(lewa.get(), Punkt{260, 205}, Rozmiar{80, 20}, Wartosc(ObiektPtr(Pole_[5])), Wartosc(ObiektPtr(Pole_[2])));
  kurs->Ustaw(2, 4, true);
  uloz(Kurs, kurs, "Kurs", kPomocKurs);
  napis(lewa.get(), {10, 180}, "Dieta/dobę");
  uloz(DietaNaDobe, zlotowki(lewa.get(), Punkt{150, 180}, 110, "zł       "), "Dieta/dobę", kPomocDietaNaDobe);
  napis(lewa.get(), {10, 155}, "Miejsce wyjazdu");
  uloz(MiejsceWyjazdu, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 155}, Rozmiar{190, 20}, 50), "Miejsce wyjazdu", 0);
  napis(lewa.get(), {10, 130}, "Miejscowość docelowa");
  uloz(MiejscowoscDocelowa, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 130}, Rozmiar{190, 20}, 50), "Miejscowość docelowa", kPomocTrasa);
  napis(lewa.get(), {10, 105}, "Środek transportu");
  uloz(SrodekTransportu, Nowy<PoleTekstowe>(lewa.get(), Punkt{150, 105}, Rozmiar{190, 20}, 50), "Środek transportu", kPomocTrasa);
  napis(lewa.get(), {10, 80}, "Cel podróży");
  uloz(CelPodrozy, Nowy<PoleCeluPodrozy>(lewa.get(), Punkt{150, 80 - 180}, Rozmiar{190, 200}), "Cel podróży", kPomocCelPodrozy);
  napis(lewa.get(), {10, 55}, "Uwagi");
  uloz(Uwagi, Nowy<PoleOpisu>(lewa.get(), Punkt{150, 10}, Rozmiar{190, 60}), "Uwagi", kPomocUwagi);

  // The right frame: the start and the end, the duration, the meals and the per diem.
  napis(prawa.get(), {10, 305}, "Data rozpoczęcia");
  uloz(DataRozpoczecia, Nowy<PoleDaty>(prawa.get(), Punkt{130, 305}), "Data rozpoczęcia", kPomocDataRozpoczecia);
  uloz(GodzinaRozpoczecia, Nowy<PoleGodziny>(prawa.get(), Punkt{230, 305}, Rozmiar{50, 20}), "Godzina rozpoczęcia", kPomocGodzinaRozpoczecia);
  napis(prawa.get(), {10, 280}, "Data zakończenia");
  uloz(DataZakonczenia, Nowy<PoleDaty>(prawa.get(), Punkt{130, 280}), "Data zakończenia", kPomocDataZakonczenia);
  uloz(GodzinaZakonczenia, Nowy<PoleGodziny>(prawa.get(), Punkt{230, 280}, Rozmiar{50, 20}), "Godzina zakończenia", kPomocGodzinaZakonczenia);
  napis(prawa.get(), {10, 255}, "Czas podróży");
  uloz(CzasPodrozy, Nowy<PoleTekstowe>(prawa.get(), Punkt{130, 255}, Rozmiar{210, 20}), "Czas podróży", 0);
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
  posilek(Sniadania, 220, "śniadań", kPomocSniadania);
  posilek(Obiady, 195, "obiadów", kPomocObiady);
  posilek(Kolacje, 170, "kolacji", kPomocKolacje);
  napis(prawa.get(), {10, 140}, "Dieta");
  // The daily rates due as a percentage of one (200,00: two), then their amount.
  auto procent = zlotowki(prawa.get(), Punkt{130, 140}, 55, "%");
  procent->Ustaw(10, 2, false);
  uloz(Dieta, procent, "Dieta", 0);
  Nowy<Napis>(prawa.get(), Punkt{188, 140}, "% stawki", Rozmiar{60, 20})->create();
  // The amount on a row of its own, with its caption and unit.
  napis(prawa.get(), {10, 115}, "Kwota diety");
  Nowy<Napis>(prawa.get(), Punkt{225, 115}, "zł", Rozmiar{30, 20})->create();
  auto kwota = zlotowki(prawa.get(), Punkt{130, 115}, 90, "zł       ");
  kwota->Ustaw(10, 2, false);
  uloz(KwotaDiety, kwota, "Kwota diety", 0);

  for (int i : {Osoba, Kraj, MiejsceWyjazdu, MiejscowoscDocelowa, SrodekTransportu, CelPodrozy}) P(i)->wymagane();
  for (int i : {CzasPodrozy, Dieta, KwotaDiety, Razem}) if (P(i)) P(i)->disable();

  P(DataRozliczenia)->ustawSlot("dataZmieniona", akcja([this] { zmianaDaty(); }));
  P(Kraj)->ustawSlot("itemSelected", akcja([this] { zmianaKraju(); }));
  // Another currency chosen: a rate typed for the one before is no rate of it.
  P(Waluta)->ustawSlot("itemSelected", akcja([this] {
                    wpisano(Waluta);
                    wpisane_.erase(Kurs);
                    zmianaWaluty(true);
                  }));
  P(Waluta)->ustawSlot("bZmiana", akcja([this] { wpisano(Waluta); }));
  P(Waluta)->ustawSlot("killInputFocus", akcja([this] { zmianaWaluty(false); }));
  for (int i : {DietaNaDobe, Kurs})
    P(i)->ustawSlot("bZmiana", akcja([this, i] {
                      wpisano(i);
                      przeliczDiete();
                    }));
  for (int i : {Sniadania, Obiady, Kolacje}) P(i)->ustawSlot("bZmiana", akcja([this] { przeliczDiete(); }));
  P(DataRozpoczecia)->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyRozpoczecia(); }));
  P(GodzinaRozpoczecia)->ustawSlot("bZmiana", akcja([this] { zmianaDatyRozpoczecia(); }));
  P(DataZakonczenia)->ustawSlot("dataZmieniona", akcja([this] { zmianaDatyZakonczenia(); }));
  P(GodzinaZakonczenia)->ustawSlot("bZmiana", akcja([this] { zmianaDatyZakonczenia(); }));

  // The expense grid under the frames, the total below it.
  oPrzegladarka = Nowy<PrzegladarkaPodrozySluzbowej>(d, Punkt{10, 75}, Rozmiar{drawingAreaCurrentSize().szer - 20, 120}, lPodglad);
  oPrzegladarka->nazwa = "Wydatki";
  oPrzegladarka->create();
  oPrzegladarka->ustawSlot("update", akcja([this] { przeliczRazem(); }));
  oPrzegladarka->oWaluta = P(Waluta);
  oPrzegladarka->oKurs = P(Kurs);
  napis(d, {480, 45}, "Razem");
  auto razem = zlotowki(d, Punkt{560, 45}, 150, "zł");
  razem->Ustaw(12, 2, false);
  uloz(Razem, razem, "Razem", 0);
  razem->disable();

  if (lPodglad)
    for (int i = Numer; i <= SrodekTransportu; ++i)
      if (P(i)) P(i)->disable();

  // Printing stays at hand in a preview too.
  auto druk = Nowy<PrzyciskZIkona>(d, Punkt{}, Rozmiar{100, 25}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->helpLink = Wartosc("Naciśnij jeśli chcesz wydrukować informacje o podróży służbowej.");
  druk->skrotKlawiszowy = klawisz::F(5);
  druk->ustawSlot("activate", akcja([this] { drukuj(); }));
  druk->create();
  Przyciski.push_back(druk);
  // A preview saves nothing: no "OK (Ctrl+S)", and it is closed.
  if (lPodglad) {
    Przyciski[0]->hide();
    Przyciski[0]->disable();
    Przyciski[1]->ustawNapis("Zamknij");
  }
  organizujPrzyciski();
}

void EdycjaPodrozySluzbowej::WypelnijPola() {
  if (WorkSpace) WorkSpace->wybierz();
  if (Rekord != 0) {
    P(Numer)->UstawDana(FieldGet("NUMER"));
    P(DataRozliczenia)->UstawDana(FieldGet("DATA_ROZ"));
    wstawDane();
  } else {
    kolejnyWolny();
    przeliczDiete();
  }
}

bool EdycjaPodrozySluzbowej::wstawDane() {
  KontekstZbioru k;
  const Wartosc numer = FieldGet("NUMER");
  P(Osoba)->UstawDana(Wartosc(AllTrim(AllTrim(Tn(FieldGet("NAZWISKO"))) + " " + AllTrim(Tn(FieldGet("IMIE"))))));
  P(Kraj)->UstawDana(Wartosc(AllTrim(Tn(FieldGet("KRAJ")))));
  P(Waluta)->UstawDana(Wartosc(AllTrim(Tn(FieldGet("WALUTA")))));
  zmianaWaluty(false);
  auto* kurs = PoleJako<PoleKursu>(Kurs);
  kurs->UstawDana(FieldGet("KURS"));
  kurs->ustawTabele(AllTrim(Tn(FieldGet("TABELA"))));
  kurs->ustawDateTabeli(FieldGet("TABELA_D").dataLub());
  const std::pair<int, const char*> pola[] = {{DietaNaDobe, "DIETAD"}, {DataRozpoczecia, "DATA_OD"}, {GodzinaRozpoczecia, "CZAS_OD"},
                                              {DataZakonczenia, "DATA_DO"}, {GodzinaZakonczenia, "CZAS_DO"}, {Sniadania, "SNIADANIA"},
                                              {Obiady, "OBIADY"}, {Kolacje, "KOLACJE"}, {KwotaDiety, "DIETA"},
                                              {Razem, "RAZEM"}, {Uwagi, "UWAGI"}, {MiejscowoscDocelowa, "MIEJSCOWOS"},
                                              {CelPodrozy, "CEL"}, {MiejsceWyjazdu, "M_WYJAZDU"}, {SrodekTransportu, "SR_TRANS"}};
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
  // The blank row for a new expense counts wholly as a cost, as one added
  // while typing does; a preview adds nothing, so it has none.
  if (!lPodglad) wiersze.push_back(PrzegladarkaPodrozySluzbowej::nowyWiersz());
  oPrzegladarka->aArray = Wartosc(std::move(wiersze));
  oPrzegladarka->refreshAll();
  k.przywroc();
  // What the trip was stored with stays until the user changes it.
  for (int i : {Waluta, Kurs, DietaNaDobe}) wpisano(i);
  przeliczDiete();
  return true;
}

bool EdycjaPodrozySluzbowej::kolejnyWolny() {
  KontekstZbioru k;
  long n = 0;
  for (bool b = XQL("FROM PODROZ"); b; b = XQLNEXT()) n = std::max(n, static_cast<long>(FieldGet("NUMER").calkowitaLub(0)));
  XQLCLOSE();
  P(Numer)->UstawDana(Wartosc(n + 1));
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
  const Sprawdzenie puste[] = {{Osoba, "Pole osoby nie zostało wypełnione"},
                               {Kraj, "Pole kraju nie zostało wypełnione"},
                               {MiejsceWyjazdu, "Pole miejsca wyjazdu nie zostało wypełnione"},
                               {MiejscowoscDocelowa, "Pole miejscowości nie zostało wypełnione"},
                               {SrodekTransportu, "Pole środka transportu nie zostało wypełnione"},
                               {CelPodrozy, "Pole celu podróży nie zostało wypełnione"}};
  for (auto& s : puste)
    if (AllTrim(Tn(P(s.slot)->PobierzDana())).empty()) {
      NieprawidlowePole(s.komunikat, s.slot);
      return false;
    }
  if (L(P(DietaNaDobe)->PobierzDana()).zero()) {
    if (const std::string brak = brakStawkiDiety(); !brak.empty()) {
      NieprawidlowePole(brak, DietaNaDobe);
      return false;
    }
  }
  if (czasPodrozy() == std::array<int, 3>{0, 0, 0}) {
    NieprawidlowePole("Pole czasu trwania podróży nie zostało prawidłowo wypełnione", DataRozpoczecia);
    return false;
  }
  // A foreign amount without its rate would be settled as 0 zł.
  const Data rozliczenie = P(DataRozliczenia)->PobierzDana().dataLub();
  const auto brakKursu = [&](const std::string& waluta) {
    return Kursy::brakKursu(waluta, rozliczenie) + ". Wpisz kurs albo wprowadź go w Kursy walut → Kursy walut.";
  };
  if (const std::string waluta = Upper(AllTrim(Tn(P(Waluta)->PobierzDana()))); Waluta::obca(waluta) && L(P(Kurs)->PobierzDana()).zero()) {
    NieprawidlowePole("Pole kursu nie zostało wypełnione: " + brakKursu(waluta), Kurs);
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
  if (!lPodglad && !numerWolny(P(Numer)->PobierzDana().calkowitaLub(0), Rekord > 0 ? IdRekordu() : 0, blad)) {
    NieprawidlowePole(blad, Numer);
    return false;
  }
  return true;
}

bool EdycjaPodrozySluzbowej::ZapiszZmiany() {
  if (lPodglad) return true;
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  const long nowy = P(Numer)->PobierzDana().calkowitaLub(0);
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
  if (!RECLOCK()) {
    if (auto s = dopisany ? StanRekordu::BezZmian : stanRekordu(); s == StanRekordu::Usuniety) return odmowaZapisuZmienionego(s);
    return wycofaj("Nie można zapisać podróży służbowej nr " + std::to_string(nowy) +
                   " – rekord jest używany na innym stanowisku. Spróbuj ponownie za chwilę.");
  }
  if (!dopisany && !zablokowanyBezZmian()) return false;
  std::string blad;
  if (!numerWolny(nowy, IdRekordu(), blad)) {
    RECUNLOCK();
    return wycofaj(blad);
  }
  const Wartosc stary = FieldGet("NUMER");
  try {
    TransakcjaDanych t;
    auto* osoba = PoleJako<PoleOsobyPodrozy>(Osoba);
    auto* kurs = PoleJako<PoleKursu>(Kurs);
    FieldPut("NUMER", Wartosc(nowy));
    FieldPut("DATA_ROZ", P(DataRozliczenia)->PobierzDana());
    FieldPut("NAZWISKO", Wartosc(osoba->cNazwisko()));
    FieldPut("IMIE", Wartosc(osoba->cImie()));
    FieldPut("KRAJ", P(Kraj)->PobierzDana());
    FieldPut("WALUTA", P(Waluta)->PobierzDana());
    FieldPut("KURS", P(Kurs)->PobierzDana());
    FieldPut("TABELA", Wartosc(kurs->pobierzTabele()));
    FieldPut("TABELA_D", Wartosc(kurs->pobierzDateTabeli()));
    const std::pair<const char*, int> pola[] = {{"DIETAD", DietaNaDobe}, {"DATA_OD", DataRozpoczecia}, {"CZAS_OD", GodzinaRozpoczecia},
                                                {"DATA_DO", DataZakonczenia}, {"CZAS_DO", GodzinaZakonczenia}, {"SNIADANIA", Sniadania},
                                                {"OBIADY", Obiady}, {"KOLACJE", Kolacje}, {"DIETA", KwotaDiety},
                                                {"RAZEM", Razem}, {"UWAGI", Uwagi}, {"MIEJSCOWOS", MiejscowoscDocelowa},
                                                {"CEL", CelPodrozy}, {"M_WYJAZDU", MiejsceWyjazdu}, {"SR_TRANS", SrodekTransportu}};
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
  return ROZNICACZASU(P(DataRozpoczecia)->PobierzDana().dataLub(), Tn(P(GodzinaRozpoczecia)->PobierzDana()), P(DataZakonczenia)->PobierzDana().dataLub(),
                      Tn(P(GodzinaZakonczenia)->PobierzDana()));
}

void EdycjaPodrozySluzbowej::przeliczDiete() {
  const auto czas = czasPodrozy();
  P(CzasPodrozy)->UstawDana(Wartosc(ROZNICACZASUSLOWNIE(czas)));
  // Poland, named in any letter case or by its code, or no country at all.
  const bool krajowa = KodKraju::toPolska(Tn(P(Kraj)->PobierzDana()));
  auto ile = [this](int slot) { return static_cast<int>(P(slot)->PobierzDana().calkowitaLub(0)); };
  const DietaPodrozy d = ObliczDiete(czas, krajowa, ile(Sniadania), ile(Obiady), ile(Kolacje));
  P(Dieta)->UstawDana(Wartosc(d.procent()));
  P(KwotaDiety)->UstawDana(Wartosc(d.kwota(L(P(DietaNaDobe)->PobierzDana()))));
  przeliczRazem();
}

void EdycjaPodrozySluzbowej::przeliczRazem() {
  Tablica& wiersze = oPrzegladarka->aArray.tablica();
  if (!lPodglad && (wiersze.empty() || !PrzegladarkaPodrozySluzbowej::pusty(wiersze.back()))) {
    wiersze.push_back(PrzegladarkaPodrozySluzbowej::nowyWiersz());
    oPrzegladarka->refreshAll();
  }
  Liczba koszty(0);
  for (size_t i = 0; i < wiersze.size(); ++i)
    if (!PrzegladarkaPodrozySluzbowej::pusty(wiersze[i])) koszty += oPrzegladarka->wartoscWPlnKup(static_cast<long>(i + 1));
  P(Razem)->UstawDana(Wartosc(Kursy::przelicz(L(P(KwotaDiety)->PobierzDana()), L(P(Kurs)->PobierzDana()), Tn(P(Waluta)->PobierzDana())) + koszty));
}

void EdycjaPodrozySluzbowej::zmianaWaluty(bool zListy) {
  if (!P(Waluta)->isEnabled()) zListy = false;
  const std::string waluta = AllTrim(Tn(P(Waluta)->PobierzDana()));
  const std::string symbol = waluta.empty() ? std::string("zł       ") : waluta;
  P(DietaNaDobe)->setSymbol(symbol);
  P(KwotaDiety)->setSymbol(symbol);
  auto* kurs = PoleJako<PoleKursu>(Kurs);
  // A rate the user typed stays: the look-up fills only a rate it gave itself.
  if (!wpisane_.count(Kurs)) {
    if (zListy) kurs->pobierzZDniaPoprzedzajacego();
    else if (waluta.empty()) kurs->UstawDana(Wartosc(Liczba(0)));
  }
  przeliczDiete();
}

void EdycjaPodrozySluzbowej::zmianaDaty() {
  // Without a start the rate of the trip's day is that of the settlement date.
  if (P(DataRozpoczecia)->PobierzDana().dataLub().pusta()) stawkaZTabeli(false);
  if (AllTrim(Tn(P(Waluta)->PobierzDana())).empty() || wpisane_.count(Kurs)) return;
  PoleJako<PoleKursu>(Kurs)->pobierzZDniaPoprzedzajacego();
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
  const Data start = P(DataRozpoczecia)->PobierzDana().dataLub();
  return start.pusta() ? P(DataRozliczenia)->PobierzDana().dataLub() : start;
}

// The rates of the regulation of the minister of labour of 29 January 2013 on
// the payments due to an employee of a state or local-government budget unit
// for a business trip (Dz.U. 2013 poz. 167 as amended): at home 30 zł a day,
// 38 zł from 28.07.2022 (Dz.U. 2022 poz. 1481), 45 zł from 1.01.2023
// (Dz.U. 2022 poz. 2302); abroad the annex's rate, in Germany 49 EUR. The rate
// in force on the day the trip starts applies.
void EdycjaPodrozySluzbowej::stawkaZTabeli(bool powiadom) {
  const std::string kod = PoleJako<PoleKrajuPodrozy>(Kraj)->cKod();
  dzienStawki_ = dzienDiety();
  if (kod.empty() || wpisane_.count(Waluta) || wpisane_.count(DietaNaDobe)) return;
  const StawkaDiety s = Diety::pobierz(kod, dzienStawki_);
  const std::string byla = Upper(AllTrim(Tn(P(Waluta)->PobierzDana())));
  P(Waluta)->UstawDana(Wartosc(s.waluta));
  P(DietaNaDobe)->UstawDana(Wartosc(s.dieta));
  // The rate's currency is as good as chosen, so its exchange rate follows (unless typed).
  zmianaWaluty(Upper(s.waluta) != byla);
  // A country the table has no rate for: the user is told to type it.
  if (powiadom)
    if (const std::string brak = brakStawkiDiety(); !brak.empty()) Powiadomienie(brak);
}

std::string EdycjaPodrozySluzbowej::brakStawkiDiety() const {
  const std::string kod = PoleJako<PoleKrajuPodrozy>(Kraj)->cKod();
  const Data dzien = P(DataRozpoczecia)->PobierzDana().dataLub();
  if (kod.empty() || KodKraju::toPolska(kod) || dzien.pusta() || !Diety::pobierz(kod, dzien).waluta.empty()) return {};
  return "W tabeli diet programu nie ma stawki diety dla kraju " + AllTrim(P(Kraj)->PobierzZawartosc()) + " na dzień rozpoczęcia podróży " +
         dzien.dtoc() +
         ". Wpisz walutę i stawkę diety za dobę z załącznika do rozporządzenia w sprawie należności z tytułu podróży służbowej "
         "(Dz.U. 2013 poz. 167 ze zm.).";
}

void EdycjaPodrozySluzbowej::zmianaKraju() {
  // Another country: the daily rate and currency typed for the one before are no longer its.
  wpisane_.erase(Waluta);
  wpisane_.erase(DietaNaDobe);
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
