#include "PlanWspolczynnikowSrodkowTrwalych.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/PrzepisyAmortyzacji.h"
#include "ProtokolPlanow.h"

namespace {
int rokPola(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? p->PobierzDana().calkowitaLub(0) : 0;
}
Liczba kwotaPola(const Kontrolka* k) {
  auto* p = dynamic_cast<const Pole*>(k);
  return p ? p->PobierzDana().liczbaLub(Liczba(0)) : Liczba(0);
}
}  // namespace

// ---------------------------------------------------------------- the edit window

EdycjaWspolczynnikowSrodkowTrwalych::EdycjaWspolczynnikowSrodkowTrwalych(Kontrolka* w) : OknoEdycji(w, {500, 130}) {}

Liczba EdycjaWspolczynnikowSrodkowTrwalych::limitDomyslny(int rok) {
  return PrzepisyAmortyzacji::limitJednorazowyStatutowy(rok).value_or(Liczba(0).zeSkala(2));
}

void EdycjaWspolczynnikowSrodkowTrwalych::TworzPola() {
  rozmiarPol(2);
  int y = 130 - 60;
  // Each field goes before its label and bears its caption, so that it is
  // the one found by the caption.
  auto rok = Nowy<PoleLiczby>(drawingArea(), Punkt{370, y}, Rozmiar{40, 20});
  rok->etykieta = rok->nazwa = kRok;
  rok->create();
  rok->Ustaw(4, 0, false);
  ustawPole(Rok, rok);
  Nowy<Napis>(drawingArea(), Punkt{10, y}, kRok)->create();
  y -= 30;
  auto limit = Nowy<PoleZlotowki>(drawingArea(), Punkt{370, y}, Rozmiar{100, 20});
  limit->etykieta = limit->nazwa = kLimit;
  limit->create();
  limit->Ustaw(6, 2, false);
  ustawPole(Limit, limit);
  Nowy<Napis>(drawingArea(), Punkt{10, y}, kLimit)->create();
}

void EdycjaWspolczynnikowSrodkowTrwalych::WypelnijPola() {
  auto* rok = PoleJako<::Pole>(Rok);
  auto* limit = PoleJako<::Pole>(Limit);
  if (Rekord != 0) {
    rok->UstawDana(WorkSpace->wartoscPola("ROK"));
    rok->disable();
    limit->UstawDana(WorkSpace->wartoscPola("LIMITDM"));
  } else {
    rok->UstawDana(Wartosc(RokKsiegowy()));
    limit->UstawDana(Wartosc(limitDomyslny(RokKsiegowy())));
  }
}

bool EdycjaWspolczynnikowSrodkowTrwalych::SaZmiany() {
  if (Rekord == 0) return true;
  return WorkSpace->wartoscPola("ROK").calkowitaLub(0) != rokPola(Pole(Rok)) ||
         WorkSpace->wartoscPola("LIMITDM").liczbaLub(Liczba(0)) != kwotaPola(Pole(Limit));
}

bool EdycjaWspolczynnikowSrodkowTrwalych::PolaWypelnione() {
  const int rok = rokPola(Pole(Rok));
  if (rok == 0) {
    NieprawidlowePole("Proszę wprowadzić rok", Rok);
    return false;
  }
  // One row per year: the engine and the document numbering read the year's row.
  const int64_t ten = Rekord > 0 ? WorkSpace->wartoscPola("ID").liczbaLub(Liczba(0)).calkowita() : 0;
  bool inny = false;
  {
    KontekstZbioru k;
    for (bool b = XQL("FROM WSQX WHERE ROK={1}", Wartosc(rok)); b && !inny; b = XQLNEXT())
      inny = FieldGet("ID").liczbaLub(Liczba(0)).calkowita() != ten;
    XQLCLOSE();
  }
  if (inny) {
    NieprawidlowePole("Stawki i współczynniki roku " + std::to_string(rok) + " są już zapisane – popraw tamten wiersz.", Rok);
    return false;
  }
  if (kwotaPola(Pole(Limit)).znak() < 0) {
    NieprawidlowePole("Limit nie może być ujemny.", Limit);
    return false;
  }
  return true;
}

bool EdycjaWspolczynnikowSrodkowTrwalych::ZapiszZmiany() {
  KontekstZbioru k;
  WorkSpace->wybierz();
  if (!zablokujDoZapisu("Nie można zapisać stawek i współczynników roku " + std::to_string(rokPola(Pole(Rok))) +
                         " – rekord jest używany na innym stanowisku."))
    return false;
  FieldPut("ROK", Wartosc(rokPola(Pole(Rok))));
  FieldPut("LIMITDM", Wartosc(kwotaPola(Pole(Limit))));
  RECUNLOCK();
  DbCommit();
  return true;
}

// ---------------------------------------------------------------- the list

PlanWspolczynnikowSrodkowTrwalych::PlanWspolczynnikowSrodkowTrwalych(Kontrolka* w) : Plan(w) {}

bool PlanWspolczynnikowSrodkowTrwalych::init(bool pokaz) {
  if (!Plan::Init({600, 500}, kTytul, ZrodloObszaru::otworz("WSQX"))) return false;
  oOknoEdycji = [] { return std::make_shared<EdycjaWspolczynnikowSrodkowTrwalych>(); };
  cTabela = "WSQX";
  {
    KontekstZbioru k;
    WorkSpace->wybierz();
    OrdSetFocus(1);
    DbGoTop();
  }
  WorkSpace->odswiez();
  auto& p = *Przegladarka_;
  p.Wiersze = 3;
  auto zr = WorkSpace;
  auto pole = [zr](const char* n) { return UtworzBlok([zr, n](Argumenty) { return zr->eof() ? Wartosc() : zr->wartoscPola(n); }); };
  p.addColumn(pole("ROK"), 4, "Rok", "N");
  p.addColumn(pole("LIMITDM"), 8, "Limit 50 000 EUR\rw dniu przekazania\rart.22k u.7", "Z");
  p.ustawSlot("itemSelected", zdarzenie("Stawki i współczynniki: Edytuj", [this] { Edytuj(kTytulEdycji); }));
  auto& r = *Ramka_;
  r.dodaj("Nowy", Wartosc(ikony::Nowy), Wartosc(), zdarzenie("Stawki i współczynniki: Nowy", [this] { nowy(kTytulNowy); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(2));
  r.dodaj("Klonuj", Wartosc(ikony::Klonuj), Wartosc(), zdarzenie("Stawki i współczynniki: Klonuj", [this] { klonuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(3));
  r.dodaj("Edytuj", Wartosc(ikony::Edytuj), Wartosc(), zdarzenie("Stawki i współczynniki: Edytuj", [this] { Edytuj(kTytulEdycji); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(4));
  r.dodaj("Drukuj", Wartosc(ikony::Drukuj), Wartosc(), zdarzenie("Stawki i współczynniki: Drukuj", [this] { Drukuj(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(5));
  r.dodaj("Usuń", Wartosc(ikony::Usun), Wartosc(), zdarzenie("Stawki i współczynniki: Usuń", [this] { usun(); }));
  r.skrotKlawiszowyOstatniego(klawisz::F(8));
  r.rozmiesc();
  if (pokaz) show();
  p.skoczNaKoniec();
  return true;
}

void PlanWspolczynnikowSrodkowTrwalych::usun() {
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  const std::string rok = StrTrim(WorkSpace->wartoscPola("ROK"));
  if (!Pytanie("Czy jesteś pewien, że chcesz usunąć zapis z " + rok + "?")) return;
  WorkSpace->wybierz();
  if (!RECLOCK()) {
    Niepowodzenie("Nie można usunąć stawek i współczynników roku " + rok + " – rekord jest używany na innym stanowisku.");
    return;
  }
  UsunRekord();
  RECUNLOCK();
  DbCommit();
  WorkSpace->odswiez();
  Przegladarka_->refreshAll();
}

void PlanWspolczynnikowSrodkowTrwalych::klonuj() {
  WorkSpace->wybierz();
  if (WorkSpace->eof()) return;
  Plan::klonuj(kTytulKlonu);
  // The copy is always of the accounting year: its year cannot be changed.
  if (auto o = oknoEdycji; o && o->lKlonowanie && o->status() == 1) {
    if (auto* rok = o->PoleJako<::Pole>(EdycjaWspolczynnikowSrodkowTrwalych::Rok)) {
      rok->UstawDana(Wartosc(RokKsiegowy()));
      rok->disable();
    }
  }
  WorkSpace->wybierz();
}

void PlanWspolczynnikowSrodkowTrwalych::Drukuj() {
  const Wartosc a[] = {Wartosc(self())};
  WywolajFunkcje("DrukujListe", a);
}

namespace {
Rejestracja<PlanWspolczynnikowSrodkowTrwalych> rLimity("PlanWspolczynnikowSrodkowTrwalych", "Plan", "Qx",
                                                       [](Definicja<PlanWspolczynnikowSrodkowTrwalych>& d) {
  ProtokolPlanu(d);
  d.metoda("usun", &PlanWspolczynnikowSrodkowTrwalych::usun).metoda("klonuj", &PlanWspolczynnikowSrodkowTrwalych::klonuj);
});
// new(title) opens the edit window of a new row, shown.
Rejestracja<EdycjaWspolczynnikowSrodkowTrwalych> rEdycjaLimitu("EdycjaWspolczynnikowSrodkowTrwalych", "OknoEdycji", "Qx",
                                                               [](Definicja<EdycjaWspolczynnikowSrodkowTrwalych>& d) {
  d.konstruktor([](Argumenty a) -> std::shared_ptr<EdycjaWspolczynnikowSrodkowTrwalych> {
    auto o = std::make_shared<EdycjaWspolczynnikowSrodkowTrwalych>();
    o->Init(arg(a, 0).tekstLub(PlanWspolczynnikowSrodkowTrwalych::kTytulNowy), ZrodloObszaru::otworz("WSQX"), 0);
    o->show();
    return o;
  });
});
}  // namespace
