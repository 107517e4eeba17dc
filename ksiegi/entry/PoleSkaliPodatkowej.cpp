/*
 * Edits a progressive tax scale of one to four brackets and shows the tax formula for each. Values
 * reach the widgets in Pole_ either from the record (WypelnijPola) or from the yearly data file
 * (pobierz), both through ustawPole. Obliczenia then derives the lower limits and the formulas,
 * and zmianaIlosciStawek hides the brackets not in use. SaZmiany and ZapiszZmiany turn the widgets
 * back into stored form. The widgets exist only after create, so it has to run before any of
 * these.
 */
#include "PoleSkaliPodatkowej.h"

#include <fstream>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
// Kwota is copied as it is, Pole is a check box whose stored flag is inverted, Ilosc is a count
// stored less 3. ustawPole and doZapisu must treat each kind as exact inverses, or an untouched
// record would show as changed.
enum class Rodzaj { Kwota, Pole, Ilosc };
struct PoleRekordu {
  const char* nazwa;
  int indeks;
  Rodzaj rodzaj;
};
// The thirteen stored values; a check box stands for a PROG_RUP field (0 when ticked).
const PoleRekordu kPola[] = {{"PROG_POD1", PoleSkaliPodatkowej::Do1, Rodzaj::Kwota},
                             {"STAWKA1", PoleSkaliPodatkowej::Stawka1, Rodzaj::Kwota},
                             {"PROG_RUP1", PoleSkaliPodatkowej::KwotaWolna1, Rodzaj::Pole},
                             {"ULGA_POD", PoleSkaliPodatkowej::KwotaWolnaOdPodatku, Rodzaj::Kwota},
                             {"PROG_POD2", PoleSkaliPodatkowej::Do2, Rodzaj::Kwota},
                             {"STAWKA2", PoleSkaliPodatkowej::Stawka2, Rodzaj::Kwota},
                             {"PROG_RUP2", PoleSkaliPodatkowej::KwotaWolna2, Rodzaj::Pole},
                             {"STAWKA3", PoleSkaliPodatkowej::Stawka3, Rodzaj::Kwota},
                             {"PROG_RUP3", PoleSkaliPodatkowej::KwotaWolna3, Rodzaj::Pole},
                             {"PROG_POD3", PoleSkaliPodatkowej::Do3, Rodzaj::Kwota},
                             {"STAWKA4", PoleSkaliPodatkowej::Stawka4, Rodzaj::Kwota},
                             {"PROG_RUP4", PoleSkaliPodatkowej::KwotaWolna4, Rodzaj::Pole},
                             {"ILOSC_PR", PoleSkaliPodatkowej::LiczbaProgow, Rodzaj::Ilosc}};

std::string tekstStawki(const Liczba& x) { return StrTrim(Wartosc(x.znormalizowana())); }
}  // namespace

PoleSkaliPodatkowej::PoleSkaliPodatkowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PanelSkalowalny(rodzic, nullptr, poz, rozm) {
  bRok = UtworzBlok([](Argumenty) { return Wartosc(RokKsiegowy()); });
}

// A missing block, or one that gives no integer, falls back to the current book year.
int PoleSkaliPodatkowej::rok() const { return bRok ? Eval(bRok).calkowitaLub(RokKsiegowy()) : RokKsiegowy(); }
int PoleSkaliPodatkowej::iloscStawek() const { return Pole_[LiczbaProgow]->PobierzDana().calkowitaLub(0); }

Kontrolka& PoleSkaliPodatkowej::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  auto oblicz = [this] { return akcja([this] { Obliczenia(); }); };
  // Builds and sizes a number field but leaves create to the caller, which picks the help topic.
  // The unit reaches only the PoleZlotowki variant.
  auto liczby = [this](Punkt p, Rozmiar r, int cyfry, int miejsca, bool zlotowki = false, std::string jednostka = "") {
    std::shared_ptr<PoleLiczby> f;
    if (zlotowki) f = Nowy<PoleZlotowki>(this, p, r, jednostka);
    else f = Nowy<PoleLiczby>(this, p, r);
    f->Ustaw(cyfry, miejsca, false);
    return f;
  };
  // y grows upwards, so each step of 30 down the panel is a subtraction.
  int y = 160;
  Nowy<Napis>(this, Punkt{0, y}, "Liczba progów");
  auto spin = Nowy<PoleObrotowe>(this, Punkt{140, y}, Rozmiar{50, 20});
  spin->Ustaw(1, 0, false);
  // zmianaIlosciStawek relies on this range: with at most 4 brackets, Do4 stays hidden.
  spin->UstawZakres(1, 4);
  spin->create(PomocLiczbyProgow);
  spin->ustawSlot("up", akcja([this] { zmianaIlosciStawek(); }));
  spin->ustawSlot("down", akcja([this] { zmianaIlosciStawek(); }));
  Pole_[LiczbaProgow] = spin;
  y -= 30;
  Nowy<Napis>(this, Punkt{0, y}, "Kwota wolna od podatku");
  auto wolna = liczby({140, y}, {60, 20}, 10, 2, true);
  wolna->create(PomocKwot);
  wolna->ustawSlot("killInputFocus", oblicz());
  Pole_[KwotaWolnaOdPodatku] = wolna;
  Nowy<Napis>(this, Punkt{370, 140}, "Kwota zmniejszająca");
  Nowy<Napis>(this, Punkt{370, 125}, "podatek");
  auto zmniejszajaca = liczby({510, y}, {60, 20}, 10, 2, true);
  zmniejszajaca->create(PomocKwot);
  zmniejszajaca->ustawSlot("killInputFocus", oblicz());
  Pole_[KwotaZmniejszajacaPodatek] = zmniejszajaca;
  y -= 30;
  Nowy<Napis>(this, Punkt{0, y}, "Progi podatkowe");
  Nowy<Napis>(this, Punkt{200, y}, "Stawka");
  Nowy<Napis>(this, Punkt{370, y}, "Podatek");
  const int numery[4][3] = {{PomocDo1, PomocStawki1, PomocKwotyWolnej1},
                            {PomocDo2, PomocStawki2, PomocKwotyWolnej2},
                            {PomocDo3, PomocStawki3, PomocKwotyWolnej3},
                            {PomocDo4, PomocStawki4, PomocKwotyWolnej4}};
  for (int k = 1; k <= 4; ++k) {
    y -= 30;
    int b = slotProgu(Od1, k);
    auto od = liczby({20, y}, {70, 20}, 10, 2);
    od->create();
    // Disabled because the limit is derived: Obliczenia copies the previous bracket's upper limit
    // into rows 2 to 4.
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
    // The slot of the clicked box goes along so that Obliczenia can tick the boxes below it.
    // Without it, ticking box 3 while box 1 is clear would be undone at once by the pass that
    // clears higher boxes.
    pole->ustawSlot("selected", akcja([this, k] { Obliczenia(slotProgu(KwotaWolna1, k)); }));
    auto wzor = Nowy<PoleTekstowe>(this, Punkt{370, y}, Rozmiar{220, 20}, 50);
    wzor->create();
    wzor->disable();
    Pole_[b] = od;
    Pole_[slotProgu(Do1, k)] = gorna;
    Pole_[slotProgu(Stawka1, k)] = stawka;
    Pole_[slotProgu(KwotaWolna1, k)] = pole;
    Pole_[slotProgu(Podatek1, k)] = wzor;
  }
  return *this;
}

// Hides whole rows above the chosen count, and also the upper limit of the last row in use, since
// the top bracket is open-ended. With n = 2, rows 3 and 4 go and row 2 loses Do2. Hidden widgets
// keep their values, which still take part in the calculation and in saving.
void PoleSkaliPodatkowej::zmianaIlosciStawek() {
  int n = iloscStawek();
  // Indexed by slot number, so the size must stay above Podatek4.
  std::array<bool, 24> widoczne{};
  for (int i = Od1; i <= Podatek4; ++i) widoczne[i] = true;
  auto ukryj = [&](std::initializer_list<int> l) {
    for (int i : l) widoczne[i] = false;
  };
  if (n < 2) ukryj({Do1, Od2, Stawka2, KwotaWolna2, Podatek2});
  if (n < 3) ukryj({Do2, Od3, Stawka3, KwotaWolna3, Podatek3});
  if (n < 4) ukryj({Do3, Od4, Stawka4, KwotaWolna4, Podatek4});
  if (n < 5) ukryj({Do4});
  for (int i = Od1; i <= Podatek4; ++i) {
    if (widoczne[i]) Pole_[i]->show();
    else Pole_[i]->hide();
  }
}

// Brings the check boxes into line, fills in a missing reduction, then rebuilds the limits and
// formulas. p is the check box just clicked; other callers pass none, and then no box gets ticked
// here.
void PoleSkaliPodatkowej::Obliczenia(int p) {
  // The ticked boxes must form an unbroken run from bracket 1: ticking box 3 ticks 1 and 2, and
  // the next loop makes clearing box 2 clear 3 and 4. The step of 5 is the distance between the
  // same field of neighbouring brackets.
  if ((p == KwotaWolna2 || p == KwotaWolna3 || p == KwotaWolna4) && zaznaczone(p))
    for (int i = KwotaWolna1; i < p; i += 5) Pole_[i]->UstawDana(true);
  for (int i : {KwotaWolna1, KwotaWolna2, KwotaWolna3})
    if (!zaznaczone(i))
      for (int j = i + 5; j <= KwotaWolna4; j += 5) Pole_[j]->UstawDana(false);
  // Only a zero is replaced, so an amount typed or loaded survives later changes of the tax-free
  // amount or first rate. Setting it to 0 makes it follow them again.
  if (liczba(KwotaZmniejszajacaPodatek).zero())
    Pole_[KwotaZmniejszajacaPodatek]->UstawDana(
        obliczKwoteZmniejszajacaPodatek(rok(), liczba(KwotaWolnaOdPodatku), liczba(Stawka1)));
  Liczba R = liczba(KwotaZmniejszajacaPodatek);
  Liczba L1 = liczba(Do1), L2 = liczba(Do2), L3 = liczba(Do3);
  Liczba r1 = liczba(Stawka1), r2 = liczba(Stawka2), r3 = liczba(Stawka3), r4 = liczba(Stawka4);
  // T[i] is the whole tax due at the top of bracket i; T[0] is unused. With limits 10000 and 30000
  // and rates 10 and 20, T[1] = 1000 and T[2] = 20000 * 20 / 100 + 1000 = 5000.
  std::array<Liczba, 4> T;
  T[1] = L1 * r1 / Liczba(100);
  T[2] = (L2 - L1) * r2 / Liczba(100) + T[1];
  T[3] = (L3 - L2) * r3 / Liczba(100) + T[2];
  // With box 1 clear the other boxes are clear too, so this mainly drops the deduction from the
  // first row's formula.
  if (!zaznaczone(KwotaWolna1)) R = Liczba(0);
  // T[i] opens the formula of bracket i + 1, hence that bracket's box decides. Subtracting after
  // the sums are complete keeps the reduction from carrying into higher brackets: with R = 500 and
  // only boxes 1 and 2 ticked, T[1] becomes 500 and T[2] stays 5000.
  for (int i = 1; i <= 3; ++i)
    if (zaznaczone(slotProgu(KwotaWolna1, i + 1))) T[i] -= R;
  // Rounded last, so that the running sums above use unrounded amounts.
  for (int i = 1; i <= 3; ++i) T[i] = Zaokraglij(T[i], 2);
  Pole_[Od2]->UstawDana(L1);
  Pole_[Od3]->UstawDana(L2);
  Pole_[Od4]->UstawDana(L3);
  Pole_[Podatek1]->UstawDana(tekstStawki(r1) + " %" + (R > Liczba(0) ? " - " + formatuj(R) : ""));
  const Liczba stawki[] = {r2, r3, r4}, granice[] = {L1, L2, L3};
  // Row k joins the tax from the brackets below, its own rate and its lower limit: in the example
  // above, row 2 reads as 500 plus 20% over 10000.
  for (int k = 2; k <= 4; ++k)
    Pole_[slotProgu(Podatek1, k)]->UstawDana(formatuj(T[k - 1]) + " + " + tekstStawki(stawki[k - 2]) + "% ponad " +
                                formatuj(granice[k - 2]));
}

std::string PoleSkaliPodatkowej::formatuj(const Liczba& kwota) { return ZLOTY(kwota); }

// Sets one widget from a stored value, treating a value that is not a number as 0. A name it does
// not know is ignored, which lets pobierz pass whole records, the year included.
void PoleSkaliPodatkowej::ustawPole(const std::string& nazwa, const Wartosc& w) {
  for (const auto& p : kPola) {
    if (nazwa != p.nazwa) continue;
    // A stored 0 means ticked, so an empty value ticks the box as well.
    if (p.rodzaj == Rodzaj::Pole) Pole_[p.indeks]->UstawDana(w.liczbaLub(0).zero());
    else if (p.rodzaj == Rodzaj::Ilosc) Pole_[p.indeks]->UstawDana(w.liczbaLub(0) + Liczba(3));
    else Pole_[p.indeks]->UstawDana(w.liczbaLub(0));
    return;
  }
  if (nazwa == "KW_ZM_POD") Pole_[KwotaZmniejszajacaPodatek]->UstawDana(w.liczbaLub(0));
}

// The reduction is loaded before Obliczenia, which would otherwise work one out from the rate and
// the tax-free amount. KW_ZM_POD is optional in the record, hence the check here and when saving.
void PoleSkaliPodatkowej::WypelnijPola() {
  for (const auto& p : kPola) ustawPole(p.nazwa, FieldGet(p.nazwa));
  if (PoleIstnieje("KW_ZM_POD")) ustawPole("KW_ZM_POD", FieldGet("KW_ZM_POD"));
  zmianaIlosciStawek();
  Obliczenia();
}

namespace {
// The value ZapiszZmiany stores for a widget.
Liczba doZapisu(const Pole& w, Rodzaj r) {
  // Undoes the conversions of ustawPole: a ticked box gives 0, and a count of 4 gives 1.
  if (r == Rodzaj::Pole) return w.PobierzDana().logicznaLub(false) ? Liczba(0) : Liczba(1);
  if (r == Rodzaj::Ilosc) return w.PobierzDana().liczbaLub(0) - Liczba(3);
  return w.PobierzDana().liczbaLub(0);
}
}  // namespace

// Compares in stored form, hidden brackets included. The derived limits and formulas are not
// stored and so do not count.
bool PoleSkaliPodatkowej::SaZmiany() const {
  for (const auto& p : kPola)
    if (FieldGet(p.nazwa).liczbaLub(0) != doZapisu(*Pole_[p.indeks], p.rodzaj)) return true;
  return PoleIstnieje("KW_ZM_POD") && FieldGet("KW_ZM_POD").liczbaLub(0) != liczba(KwotaZmniejszajacaPodatek);
}

void PoleSkaliPodatkowej::ZapiszZmiany() {
  for (const auto& p : kPola) FieldPut(p.nazwa, doZapisu(*Pole_[p.indeks], p.rodzaj));
  if (PoleIstnieje("KW_ZM_POD")) FieldPut("KW_ZM_POD", liczba(KwotaZmniejszajacaPodatek));
}

// Amounts strictly between 0 and 1000 need the user's confirmation, and the answer becomes the
// result; 0 and amounts from 1000 up pass without a question.
bool PoleSkaliPodatkowej::PolaWypelnione() {
  Liczba wolna = liczba(KwotaWolnaOdPodatku);
  if (wolna > Liczba(0) && wolna < Liczba(1000))
    return Pytanie("Wprowadzona kwota wolna od podatku jest prawdopodobnie wprowadzona błędnie. Proszę sprawdzić czy "
                   "wprowadzona kwota nie jest kwota podatku zwolnionego. Kwota podatku zwolnionego stanowi 18% kwoty "
                   "wolnej od podatku.\r\n\r\nCzy kwota jest wprowadzona prawidłowo?");
  return true;
}

// Loads the first record whose ROK_KS equals rok() into the widgets only; the edited record
// changes when ZapiszZmiany runs. A field the data line lacks leaves its widget as it was.
void PoleSkaliPodatkowej::pobierz() {
  int r = rok();
  Wartosc dane = daneRoczne();
  for (const auto& rekord : dane.tablica()) {
    bool ten = false;
    // Indexing a Wartosc array starts at 1: para[1] is the name, para[2] the value.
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
  // If the file cannot be opened the loop reads nothing and the result is empty, so pobierz ends
  // with its message about the year.
  std::ifstream in(plikDanychRocznych());
  std::string linia;
  while (std::getline(in, linia)) {
    std::string t = AllTrim(linia);
    if (t.empty() || t[0] == '#') continue;
    Tablica rekord;
    for (const auto& czesc : Podziel(t, " ")) {
      auto rowna = czesc.find('=');
      // Skips pieces without '=', such as the empty ones left by repeated blanks.
      if (rowna == std::string::npos) continue;
      auto x = Liczba::parsuj(czesc.substr(rowna + 1));
      // Text that is not a number is kept as an empty value, which ustawPole reads as 0.
      rekord.push_back(Wartosc::tablica({czesc.substr(0, rowna), x ? Wartosc(*x) : Wartosc()}));
    }
    w.tablica().push_back(Wartosc(std::move(rekord)));
  }
  return w;
}

// The year has no effect on the result. A tax-free amount of 10000 at a rate of 10 gives 1000.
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
        // Slots not yet created become empty values instead of being left out, so element n of the
        // array is still slot n.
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
      .metoda("SetInputFocus", [](P& p, Argumenty) { p.Pole_[P::LiczbaProgow]->setInputFocus(); return Wartosc(); });
});
}  // namespace
