#include "PoleSkaliPodatkowej.h"

#include <fstream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
enum class Rodzaj { Kwota, Pole, Ilosc };
struct PoleRekordu {
  const char* nazwa;
  int indeks;
  Rodzaj rodzaj;
};
// The thirteen stored values; a check box stands for a PROG_RUP field (0 when ticked).
const PoleRekordu kPola[] = {{"PROG_POD1", 3, Rodzaj::Kwota},  {"STAWKA1", 4, Rodzaj::Kwota},  {"PROG_RUP1", 5, Rodzaj::Pole},
                             {"ULGA_POD", 1, Rodzaj::Kwota},   {"PROG_POD2", 8, Rodzaj::Kwota}, {"STAWKA2", 9, Rodzaj::Kwota},
                             {"PROG_RUP2", 10, Rodzaj::Pole},  {"STAWKA3", 14, Rodzaj::Kwota}, {"PROG_RUP3", 15, Rodzaj::Pole},
                             {"PROG_POD3", 13, Rodzaj::Kwota}, {"STAWKA4", 19, Rodzaj::Kwota}, {"PROG_RUP4", 20, Rodzaj::Pole},
                             {"ILOSC_PR", 22, Rodzaj::Ilosc}};

std::string tekstStawki(const Liczba& x) { return StrTrim(Wartosc(x.znormalizowana())); }
}  // namespace

PoleSkaliPodatkowej::PoleSkaliPodatkowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm) {
  bRok = UtworzBlok([](Argumenty) { return Wartosc(RokKsiegowy()); });
}

int PoleSkaliPodatkowej::rok() const { return bRok ? Eval(bRok).calkowitaLub(RokKsiegowy()) : RokKsiegowy(); }
int PoleSkaliPodatkowej::iloscStawek() const { return Pole_[22]->PobierzDana().calkowitaLub(0); }

Kontrolka& PoleSkaliPodatkowej::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  auto oblicz = [this] { return akcja([this] { Obliczenia(); }); };
  auto liczby = [this](Punkt p, Rozmiar r, int cyfry, int miejsca, bool zlotowki = false, std::string jednostka = "") {
    std::shared_ptr<PoleLiczby> f;
    if (zlotowki) f = Nowy<PoleZlotowki>(this, p, r, jednostka);
    else f = Nowy<PoleLiczby>(this, p, r);
    f->Ustaw(cyfry, miejsca, false);
    return f;
  };
  int y = 160;
  Nowy<Napis>(this, Punkt{0, y}, "Liczba progów");
  auto spin = Nowy<PoleObrotowe>(this, Punkt{140, y}, Rozmiar{50, 20});
  spin->Ustaw(1, 0, false);
  spin->UstawZakres(1, 4);
  spin->create(77);
  spin->ustawSlot("up", akcja([this] { zmianaIlosciStawek(); }));
  spin->ustawSlot("down", akcja([this] { zmianaIlosciStawek(); }));
  Pole_[22] = spin;
  y -= 30;
  Nowy<Napis>(this, Punkt{0, y}, "Kwota wolna od podatku");
  auto wolna = liczby({140, y}, {60, 20}, 10, 2, true);
  wolna->create(70);
  wolna->ustawSlot("killInputFocus", oblicz());
  Pole_[1] = wolna;
  Nowy<Napis>(this, Punkt{370, 140}, "Kwota zmniejszająca");
  Nowy<Napis>(this, Punkt{370, 125}, "podatek");
  auto zmniejszajaca = liczby({510, y}, {60, 20}, 10, 2, true);
  zmniejszajaca->create(70);
  zmniejszajaca->ustawSlot("killInputFocus", oblicz());
  Pole_[23] = zmniejszajaca;
  y -= 30;
  Nowy<Napis>(this, Punkt{0, y}, "Progi podatkowe");
  Nowy<Napis>(this, Punkt{200, y}, "Stawka");
  Nowy<Napis>(this, Punkt{370, y}, "Podatek");
  const int numery[4][3] = {{68, 69, 1822}, {71, 72, 1823}, {73, 74, 1824}, {75, 76, 1825}};
  for (int k = 1; k <= 4; ++k) {
    y -= 30;
    int b = 5 * k - 3;
    auto od = liczby({20, y}, {70, 20}, 10, 2);
    od->create();
    od->disable();
    od->link = Wartosc(ObiektPtr(Nowy<Napis>(this, Punkt{0, y}, "Od")));
    auto gorna = liczby({115, y}, {70, 20}, 10, 2);
    gorna->link = Wartosc(ObiektPtr(Nowy<Napis>(this, Punkt{95, y}, "do")));
    gorna->create(numery[k - 1][0]);
    gorna->ustawSlot("killInputFocus", oblicz());
    auto stawka = liczby({200, y}, {40, 20}, 2, 2, true, "%");
    stawka->create(numery[k - 1][1]);
    stawka->ustawSlot("killInputFocus", oblicz());
    auto pole = Nowy<PoleZaznaczenia>(this, Punkt{260, y}, "Kwota wolna");
    pole->create(numery[k - 1][2]);
    pole->ustawSlot("selected", akcja([this, b] { Obliczenia(b + 3); }));
    auto wzor = Nowy<PoleTekstowe>(this, Punkt{370, y}, Rozmiar{220, 20}, 50);
    wzor->create();
    wzor->disable();
    Pole_[b] = od;
    Pole_[b + 1] = gorna;
    Pole_[b + 2] = stawka;
    Pole_[b + 3] = pole;
    Pole_[b + 4] = wzor;
  }
  return *this;
}

void PoleSkaliPodatkowej::zmianaIlosciStawek() {
  int n = iloscStawek();
  std::array<bool, 24> widoczne{};
  for (int i = 2; i <= 21; ++i) widoczne[i] = true;
  auto ukryj = [&](std::initializer_list<int> l) {
    for (int i : l) widoczne[i] = false;
  };
  if (n < 2) ukryj({3, 7, 9, 10, 11});
  if (n < 3) ukryj({8, 12, 14, 15, 16});
  if (n < 4) ukryj({13, 17, 19, 20, 21});
  if (n < 5) ukryj({18});
  for (int i = 2; i <= 21; ++i) {
    if (widoczne[i]) Pole_[i]->show();
    else Pole_[i]->hide();
  }
}

void PoleSkaliPodatkowej::Obliczenia(int p) {
  if ((p == 10 || p == 15 || p == 20) && zaznaczone(p))
    for (int i = 5; i < p; i += 5) Pole_[i]->UstawDana(true);
  for (int i : {5, 10, 15})
    if (!zaznaczone(i))
      for (int j = i + 5; j <= 20; j += 5) Pole_[j]->UstawDana(false);
  if (liczba(23).zero()) Pole_[23]->UstawDana(obliczKwoteZmniejszajacaPodatek(rok(), liczba(1), liczba(4)));
  Liczba R = liczba(23);
  Liczba L1 = liczba(3), L2 = liczba(8), L3 = liczba(13);
  Liczba r1 = liczba(4), r2 = liczba(9), r3 = liczba(14), r4 = liczba(19);
  std::array<Liczba, 4> T;
  T[1] = L1 * r1 / Liczba(100);
  T[2] = (L2 - L1) * r2 / Liczba(100) + T[1];
  T[3] = (L3 - L2) * r3 / Liczba(100) + T[2];
  if (!zaznaczone(5)) R = Liczba(0);
  for (int i = 1; i <= 3; ++i)
    if (zaznaczone(5 * (i + 1))) T[i] -= R;
  for (int i = 1; i <= 3; ++i) T[i] = Zaokraglij(T[i], 2);
  Pole_[7]->UstawDana(L1);
  Pole_[12]->UstawDana(L2);
  Pole_[17]->UstawDana(L3);
  Pole_[6]->UstawDana(tekstStawki(r1) + " %" + (R > Liczba(0) ? " - " + formatuj(R) : ""));
  const Liczba stawki[] = {r2, r3, r4}, granice[] = {L1, L2, L3};
  for (int k = 2; k <= 4; ++k)
    Pole_[5 * k + 1]->UstawDana(formatuj(T[k - 1]) + " + " + tekstStawki(stawki[k - 2]) + "% ponad " +
                                formatuj(granice[k - 2]));
}

std::string PoleSkaliPodatkowej::formatuj(const Liczba& kwota) { return AllTrim(kwota.format(2, true, ',')) + " zł"; }

void PoleSkaliPodatkowej::ustawPole(const std::string& nazwa, const Wartosc& w) {
  for (const auto& p : kPola) {
    if (nazwa != p.nazwa) continue;
    if (p.rodzaj == Rodzaj::Pole) Pole_[p.indeks]->UstawDana(w.liczbaLub(0).zero());
    else if (p.rodzaj == Rodzaj::Ilosc) Pole_[p.indeks]->UstawDana(w.liczbaLub(0) + Liczba(3));
    else Pole_[p.indeks]->UstawDana(w.liczbaLub(0));
    return;
  }
  if (nazwa == "KW_ZM_POD") Pole_[23]->UstawDana(w.liczbaLub(0));
}

void PoleSkaliPodatkowej::WypelnijPola() {
  for (const auto& p : kPola) ustawPole(p.nazwa, FieldGet(p.nazwa));
  if (PoleIstnieje("KW_ZM_POD")) ustawPole("KW_ZM_POD", FieldGet("KW_ZM_POD"));
  zmianaIlosciStawek();
  Obliczenia();
}

namespace {
// The value ZapiszZmiany stores for a widget.
Liczba doZapisu(const Pole& w, Rodzaj r) {
  if (r == Rodzaj::Pole) return w.PobierzDana().logicznaLub(false) ? Liczba(0) : Liczba(1);
  if (r == Rodzaj::Ilosc) return w.PobierzDana().liczbaLub(0) - Liczba(3);
  return w.PobierzDana().liczbaLub(0);
}
}  // namespace

bool PoleSkaliPodatkowej::SaZmiany() const {
  for (const auto& p : kPola)
    if (FieldGet(p.nazwa).liczbaLub(0) != doZapisu(*Pole_[p.indeks], p.rodzaj)) return true;
  return PoleIstnieje("KW_ZM_POD") && FieldGet("KW_ZM_POD").liczbaLub(0) != liczba(23);
}

void PoleSkaliPodatkowej::ZapiszZmiany() {
  for (const auto& p : kPola) FieldPut(p.nazwa, doZapisu(*Pole_[p.indeks], p.rodzaj));
  if (PoleIstnieje("KW_ZM_POD")) FieldPut("KW_ZM_POD", liczba(23));
}

bool PoleSkaliPodatkowej::PolaWypelnione() {
  Liczba wolna = liczba(1);
  if (wolna > Liczba(0) && wolna < Liczba(1000))
    return Pytanie("Wprowadzona kwota wolna od podatku jest prawdopodobnie wprowadzona błędnie. Proszę sprawdzić czy "
                   "wprowadzona kwota nie jest kwota podatku zwolnionego. Kwota podatku zwolnionego stanowi 18% kwoty "
                   "wolnej od podatku.\r\n\r\nCzy kwota jest wprowadzona prawidłowo?");
  return true;
}

void PoleSkaliPodatkowej::pobierz() {
  int r = rok();
  Wartosc dane = daneRoczne();
  for (const auto& rekord : dane.tablica()) {
    bool ten = false;
    for (const auto& para : rekord.tablica())
      if (para[1].tekstLub("") == "ROK_KS" && para[2].liczbaLub(0) == Liczba(r)) ten = true;
    if (!ten) continue;
    for (const auto& para : rekord.tablica()) {
      std::string nazwa = Upper(para[1].tekstLub(""));
      ustawPole(nazwa, para[2]);
      if (nazwa == "ILOSC_PR") zmianaIlosciStawek();
    }
    Obliczenia();
    return;
  }
  Niepowodzenie("Nie można było odnaleźć danych roku " + std::to_string(r) + ". Spróbuj uaktualnić program.");
}

std::filesystem::path PoleSkaliPodatkowej::plikDanychRocznych() {
  const char* nazwa = "SkalaPodatkowa.txt";
  return Host().KatalogDanychProgramu(nazwa) / nazwa;
}

// One record per line: NAME=value pairs separated by blanks; '#' starts a comment.
Wartosc PoleSkaliPodatkowej::daneRoczne() {
  Wartosc w = Wartosc::nowaTablica();
  std::ifstream in(plikDanychRocznych());
  std::string linia;
  while (std::getline(in, linia)) {
    std::string t = AllTrim(linia);
    if (t.empty() || t[0] == '#') continue;
    Tablica rekord;
    for (const auto& czesc : Podziel(t, " ")) {
      auto rowna = czesc.find('=');
      if (rowna == std::string::npos) continue;
      auto x = Liczba::parsuj(czesc.substr(rowna + 1));
      rekord.push_back(Wartosc::tablica({czesc.substr(0, rowna), x ? Wartosc(*x) : Wartosc()}));
    }
    w.tablica().push_back(Wartosc(std::move(rekord)));
  }
  return w;
}

Liczba PoleSkaliPodatkowej::obliczKwoteZmniejszajacaPodatek(int, const Liczba& wolna, const Liczba& stawka) {
  return Zaokraglij(wolna * stawka / Liczba(100), 2);
}

namespace {
Rejestracja<PoleSkaliPodatkowej> rSkala("PoleSkaliPodatkowej", "PanelSkalowalny", "Ksiegi",
                                        [](Definicja<PoleSkaliPodatkowej>& d) {
  using P = PoleSkaliPodatkowej;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .pole("bRok", &P::bRok)
      // Slot 0 is unused: the fields are numbered from 1.
      .pole("Pole", [](P& p) {
        Tablica t;
        for (size_t i = 1; i < p.Pole_.size(); ++i) t.push_back(p.Pole_[i] ? Wartosc(ObiektPtr(p.Pole_[i])) : Wartosc());
        return Wartosc(std::move(t));
      })
      .metoda("iloscStawek", &P::iloscStawek)
      .metoda("create", &P::create)
      .metoda("rok", &P::rok)
      .metoda("pobierz", &P::pobierz, odpowiadaSoba)
      .metoda("WypelnijPola", &P::WypelnijPola, odpowiadaSoba)
      .metoda("SaZmiany", &P::SaZmiany)
      .metoda("ZapiszZmiany", &P::ZapiszZmiany, odpowiadaSoba)
      .metoda("PolaWypelnione", &P::PolaWypelnione)
      .metoda("Obliczenia", &P::Obliczenia)
      .metoda("Sumuj", [](P& p, Argumenty) { p.Obliczenia(); return Wartosc(); })
      .metoda("zmianaIlosciStawek", &P::zmianaIlosciStawek)
      .metoda("SetInputFocus", [](P& p, Argumenty) { p.Pole_[22]->setInputFocus(); return Wartosc(); });
});
}  // namespace
