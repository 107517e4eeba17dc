/*
 * Shows the stored transfer orders in a list, opens one for correction and prints it. The table
 * kPola drives the window: the same rows create the text fields, fill them, compare them and write
 * them back, so the slots of OknoPrzelewu must follow its order. Reading and writing act on the
 * current record of the selected work area, which is why the methods select WorkSpace first. The
 * list and the window both print through DrukujPrzelew, which finds the form registered here by
 * its name.
 */
#include "PlanPrzelewow.h"

#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/druki/Formularze.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/ZrodloObszaru.h"
#include "platform/runtime/Adaptery.h"

namespace {
// The window's fields, slot by slot: the stored field, its caption, its width and length.
struct PolePrzelewu {
  // The name must match a column of PRZELEWY, because it is handed unchanged to the record
  // functions for reading and writing.
  const char* pole;
  const char* napis;
  int szer, dlugosc;
};
// Row i belongs to slot i + 1: row 0 is Zleceniodawca (1) and row 7 is Tytul (8). A row moved here
// without its slot would put a value under the wrong constant.
constexpr PolePrzelewu kPola[] = {
    {"ZLE_NAZWA", "Zleceniodawca", 420, 200}, {"ZLE_ADRES", "Adres zleceniodawcy", 420, 120},
    {"ZLE_NIP", "NIP lub PESEL", 150, 20},    {"ZLE_RACH", "Rachunek zleceniodawcy", 300, 34},
    {"ODB_NAZWA", "Odbiorca", 420, 200},      {"ODB_ADRES", "Adres odbiorcy", 420, 120},
    {"ODB_RACH", "Rachunek odbiorcy", 300, 34}, {"TYTUL", "Tytuł", 420, 140},
};
constexpr int kPolTekstowych = static_cast<int>(std::size(kPola));
// Catches a row added or removed without its slot, but not two rows swapped, as it compares only
// the count.
static_assert(kPolTekstowych == OknoPrzelewu::Tytul, "one text slot for each stored text field");
// The text field of row i of kPola.
constexpr OknoPrzelewu::Slot slotTekstu(int i) { return static_cast<OknoPrzelewu::Slot>(OknoPrzelewu::Zleceniodawca + i); }

}  // namespace

// ---------------------------------------------------------------- the window

OknoPrzelewu::OknoPrzelewu() : OknoEdycji(nullptr, {600, 380}) {}

void OknoPrzelewu::TworzPola() {
  rozmiarPol(DataPrzelewu);
  Kontrolka* a = drawingArea();
  int y = 330;
  // Places one caption and its field, then moves y to the next row. The callers build the field at
  // the current y before the call lowers it, so both share a row: the texts run from 330 down to
  // 120, the amount is at 90 and the date at 60.
  auto uloz = [&](Slot slot, const char* napis, std::shared_ptr<::Pole> p) {
    Nowy<Napis>(a, Punkt{10, y}, napis, Rozmiar{150, 20})->create();
    p->etykieta = napis;
    p->create();
    ustawPole(slot, p);
    y -= 30;
    return p;
  };
  for (int i = 0; i < kPolTekstowych; ++i)
    uloz(slotTekstu(i), kPola[i].napis, Nowy<PoleTekstowe>(a, Punkt{165, y}, Rozmiar{kPola[i].szer, 20}, kPola[i].dlugosc));
  auto kwota = Nowy<PoleZlotowki>(a, Punkt{165, y}, Rozmiar{120, 20}, "zł");
  kwota->Ustaw(12, 2, true);
  uloz(Kwota, "Kwota", kwota)->wymagane();
  uloz(DataPrzelewu, "Data", Nowy<PoleDaty>(a, Punkt{165, y}));
  auto druk = utworz<PrzyciskZIkona>(a, Punkt{}, Rozmiar{100, 26}, "Drukuj", Wartosc(ikony::Drukuj));
  druk->ustawSkrotKlawiszowy(klawisz::F(5));
  druk->ustawSlot("activate", akcja([this] { drukuj(); }));
  Przyciski.push_back(druk);
  organizujPrzyciski();
  Pole(Zleceniodawca)->setInputFocus();
}

std::string OknoPrzelewu::tekst(Slot slot) const { return AllTrim(PoleJako<::Pole>(slot)->PobierzDana().tekstLub("")); }

void OknoPrzelewu::WypelnijPola() {
  // Without a record there is nothing to read, and the fields keep what they show.
  if (Rekord == 0 || !WorkSpace) return;
  WorkSpace->wybierz();
  namespace r = PoleBiezacegoRekordu;
  for (int i = 0; i < kPolTekstowych; ++i) PoleJako<::Pole>(slotTekstu(i))->UstawDana(Wartosc(r::tekst(kPola[i].pole)));
  PoleJako<::Pole>(Kwota)->UstawDana(Wartosc(r::kwota("KWOTA")));
  PoleJako<::Pole>(DataPrzelewu)->UstawDana(Wartosc(r::data("DATA")));
}

bool OknoPrzelewu::SaZmiany() {
  // With no stored record to compare with, the window counts as changed, so drukuj takes the path
  // that checks and saves.
  if (!WorkSpace || Rekord == 0) return true;
  WorkSpace->wybierz();
  namespace r = PoleBiezacegoRekordu;
  for (int i = 0; i < kPolTekstowych; ++i)
    if (tekst(slotTekstu(i)) != r::tekst(kPola[i].pole)) return true;
  // An amount that is not a number is compared as 0, the same reading PolaWypelnione uses.
  return PoleJako<::Pole>(Kwota)->PobierzDana().liczbaLub(Liczba(0)) != r::kwota("KWOTA") ||
         PoleJako<::Pole>(DataPrzelewu)->PobierzDana().dataLub() != r::data("DATA");
}

// Checks the amount first, then the recipient, and stops at the first fault, so the user gets one
// message at a time. An amount of 0 is refused and 0.01 passes. A missing address or account does
// not stop the saving.
bool OknoPrzelewu::PolaWypelnione() {
  if (PoleJako<::Pole>(Kwota)->PobierzDana().liczbaLub(Liczba(0)).znak() <= 0) {
    NieprawidlowePole("Kwota przelewu musi być większa od zera.", Kwota);
    return false;
  }
  if (tekst(Odbiorca).empty()) {
    NieprawidlowePole("Podaj odbiorcę przelewu.", Odbiorca);
    return false;
  }
  return true;
}

bool OknoPrzelewu::ZapiszZmiany() {
  KontekstZbioru k;
  if (WorkSpace) WorkSpace->wybierz();
  // Comes before the first FieldPut, so a refused lock leaves the record unchanged.
  if (!zablokujDoZapisu("Nie można zapisać przelewu – rekord jest używany na innym stanowisku.")) return false;
  // Only the fields shown in the window are written; ODB_NIP and the MPP columns keep what they
  // held.
  for (int i = 0; i < kPolTekstowych; ++i) FieldPut(kPola[i].pole, Wartosc(tekst(slotTekstu(i))));
  FieldPut("KWOTA", PoleJako<::Pole>(Kwota)->PobierzDana());
  const Data d = PoleJako<::Pole>(DataPrzelewu)->PobierzDana().dataLub();
  // An order saved with an empty date gets today's.
  FieldPut("DATA", Wartosc(d.pusta() ? Zegar::dzis() : d));
  RECUNLOCK();
  DbCommit();
  return true;
}

void OknoPrzelewu::drukuj() {
  // What is printed is what is stored: a change is saved first, and kept open.
  if (SaZmiany()) {
    // The order of the two calls matters: invalid fields end here before anything is stored, and a
    // failed save ends before anything is printed.
    if (!PolaWypelnione() || !ZapiszZmiany()) return;
    if (WorkSpace) WorkSpace->poZapisie();
  }
  KontekstZbioru k;
  // DrukujPrzelew prints the current row of whichever area is selected, so the window's own must
  // be selected.
  if (WorkSpace) WorkSpace->wybierz();
  DrukujPrzelew();
}

// ---------------------------------------------------------------- the list

bool PlanPrzelewow::init() {
  if (!Init({860, 420}, kTytul, ZrodloObszaru::otworz("PRZELEWY"))) return false;
  cTabela = "PRZELEWY";
  auto& p = *Przegladarka_;
  // The column blocks run long after init has returned, so they capture this pointer by value; a
  // reference to a local would dangle.
  auto zr = WorkSpace;
  // Texts without the blanks that fill their stored width, so the next column shows.
  auto kol = [&](const char* pole, int szer, const char* tytul, const char* typ) {
    p.addColumn(UtworzBlok([zr, pole](Argumenty) {
                  // Past the last row there is no record to read, so the cell stays empty.
                  if (zr->eof()) return Wartosc();
                  Wartosc w = zr->wartoscPola(pole);
                  // Only texts are trimmed; dates and numbers go on with their own type.
                  return w.jestTekst() ? Wartosc(AllTrim(w.tekst())) : w;
                }),
                szer, tytul, typ);
  };
  kol("DATA", 11, "Data", "D");
  kol("KWOTA", 14, "Kwota", "N");
  // Each partner pays the tax from their own name: the payer tells two transfers apart.
  kol("ZLE_NAZWA", 24, "Zleceniodawca", "");
  kol("ODB_NAZWA", 28, "Odbiorca", "");
  kol("TYTUL", 44, "Tytuł", "");
  // Choosing a row does the same as the "Pokaż" button.
  p.ustawSlot("itemSelected", akcja([this] { Edytuj(OknoPrzelewu::kTytul); }));
  Ramka_->dodaj("Pokaż", {}, {}, akcja([this] { Edytuj(OknoPrzelewu::kTytul); }));
  // Applies to the button added last, so it has to follow its own dodaj directly.
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(3));
  Ramka_->dodaj("Drukuj", {}, {}, akcja([this] { drukujPrzelew(); }));
  Ramka_->skrotKlawiszowyOstatniego(klawisz::F(5));
  Ramka_->rozmiesc();
  // The newest order last, at hand.
  if (WorkSpace->ileWierszy() > 0) WorkSpace->idzDoPozycji(WorkSpace->ileWierszy());
  show();
  p.setInputFocus();
  return true;
}

std::shared_ptr<OknoEdycji> PlanPrzelewow::utworzOknoEdycji() { return std::make_shared<OknoPrzelewu>(); }

void PlanPrzelewow::drukujPrzelew() {
  if (!WorkSpace || WorkSpace->eof() || WorkSpace->pozycja() == 0) {
    Niepowodzenie("Nie ma przelewu do wydrukowania.");
    return;
  }
  KontekstZbioru k;
  WorkSpace->wybierz();
  DrukujPrzelew();
}

std::shared_ptr<OknoEdycji> PlanPrzelewow::pokaz(int64_t id) {
  std::shared_ptr<PlanPrzelewow> l;
  // The scan does not stop at a match, so among several open lists the last one found is used.
  for (Okno* o : Okno::otwarte())
    if (auto* p = dynamic_cast<PlanPrzelewow*>(o); p && p->status() == 1) l = std::static_pointer_cast<PlanPrzelewow>(p->self());
  if (!l) {
    l = std::make_shared<PlanPrzelewow>();
    if (!l->init()) return nullptr;
  }
  // A list opened earlier may not yet hold an order stored since, so it is refreshed before the
  // search.
  l->WorkSpace->odswiez();
  for (long i = 1; i <= l->WorkSpace->ileWierszy(); ++i) {
    l->WorkSpace->idzDoPozycji(i);
    KontekstZbioru k;
    l->WorkSpace->wybierz();
    // Leaving the loop here keeps the list standing on the found row, which Edytuj then opens.
    if (IdRekordu() == id) break;
  }
  l->Przegladarka_->refreshAll();
  l->Edytuj(OknoPrzelewu::kTytul);
  return l->oknoEdycji;
}

// ---------------------------------------------------------------- the printout

namespace {
OpisWydruku opisPrzelewu(const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Polecenie przelewu";
  SekcjaWydruku s;
  s.kolumny = {{"", 1.2}, {"", 3}};
  s.podpisSumy.clear();
  // The rows are produced only when this function is called. It holds the print job by reference,
  // so the job must outlive the returned description.
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    // Each record gives ten printed rows, a label and a value in each, in the order written here.
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      auto t = [&](const char* n) { return druk::tekst(p(n)); };
      dalej({std::string("Data"), t("DATA")});
      dalej({std::string("Zleceniodawca"), t("ZLE_NAZWA")});
      dalej({std::string("Adres"), t("ZLE_ADRES")});
      dalej({std::string("NIP lub PESEL"), t("ZLE_NIP")});
      dalej({std::string("Z rachunku"), t("ZLE_RACH")});
      dalej({std::string("Odbiorca"), t("ODB_NAZWA")});
      dalej({std::string("Adres"), t("ODB_ADRES")});
      dalej({std::string("Na rachunek"), t("ODB_RACH")});
      dalej({std::string("Kwota"), druk::kwota(p("KWOTA"))});
      dalej({std::string("Tytułem"), t("TYTUL")});
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
}
// The name must stay equal to the one DrukujPrzelew passes to Druki::drukuj.
RejestracjaFormularza rPrzelew("DrukujPrzelew", opisPrzelewu);

Rejestracja<PlanPrzelewow> rPlan("PlanPrzelewow", "Plan", "Przelewy", [](Definicja<PlanPrzelewow>& d) {
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<PlanPrzelewow>();
     o->init();
     return o;
   }).metodaKlasy("INITCLASS", odpowiadaSoba);
});
}  // namespace

void DrukujPrzelew() { Druki::drukuj("DrukujPrzelew", {}, Druki::Wiersze::Biezacy); }
