#include "PlanEwidencjiQx.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/FunkcjeAmortyzacji.h"
#include "qx/SrodkiTrwale.h"
#include "ksiegi/Skroty.h"

namespace {
using skroty::L;
}  // namespace

PlanEwidencjiQx::PlanEwidencjiQx(Kontrolka* wlasciciel) : Plan(wlasciciel) {}

bool PlanEwidencjiQx::init(Rozmiar rozmiar, const std::string& tytul, ZrodloWierszyPtr obszar, int odstep) {
  odstep_ = odstep;
  // Held while the window is open elsewhere: no use waiting for it.
  if (!SekcjaSieciowa::wejdz(kSekcja, false)) {
    if (obszar) obszar->zamknij();
    // The section service says nothing itself: the user learns why no window opened.
    Niepowodzenie("Środki trwałe są teraz otwarte na innym stanowisku. Okno „" + tytul + "” można otworzyć, gdy tam zostaną zamknięte.");
    return false;
  }
  wSekcji_ = true;
  if (!Plan::Init(rozmiar, tytul, std::move(obszar))) {
    SekcjaSieciowa::opusc(kSekcja);
    wSekcji_ = false;
    return false;
  }
  SrodkiTrwale::zapewnij();
  // Captions take 150 pixels of a column, so that the longest ("Data przyjęcia do użytk.") shows whole.
  Zbiornik = Nowy<Ramka>(drawingArea(), Punkt{0, 0}, Rozmiar{615, 185});
  Zbiornik->create();
  struct Wiersz {
    int slot;
    const char* napis;
    Punkt napisW, poleW;
    char rodzaj;  // T text, D date, Z złoty
    Rozmiar rozmiar;
    int dlugosc;
  };
  const Wiersz wiersze[] = {
      {1, "Nr inwentarzowy", {10, 155}, {160, 155}, 'T', {150, 20}, 20},
      {2, "Symbol klasyfikacji", {320, 155}, {455, 155}, 'T', {150, 20}, 20},
      {3, "Nazwa", {10, 125}, {160, 125}, 'T', {445, 20}, 50},
      {4, "Nr dokumentu nabycia", {10, 95}, {160, 95}, 'T', {150, 20}, 20},
      {5, "Data nabycia", {320, 95}, {455, 95}, 'D', {}, 0},
      {6, "Wartość inwentarzowa", {10, 65}, {160, 65}, 'Z', {135, 20}, 0},
      {11, "Umorzenie", {320, 65}, {455, 65}, 'Z', {135, 20}, 0},
      {7, "Metoda amortyzacji", {10, 35}, {160, 35}, 'T', {150, 20}, 0},
      {8, "Miesięczny odpis", {320, 35}, {455, 35}, 'Z', {135, 20}, 0},
      {9, "Data przyjęcia do użytk.", {10, 5}, {160, 5}, 'D', {}, 0},
      {10, "Data likw.lub zbycia", {320, 5}, {455, 5}, 'D', {}, 0},
  };
  for (const auto& w : wiersze) {
    Nowy<Napis>(Zbiornik.get(), w.napisW, w.napis)->create();
    std::shared_ptr<Pole> p;
    if (w.rodzaj == 'T') p = Nowy<PoleTekstowe>(Zbiornik.get(), w.poleW, w.rozmiar, w.dlugosc);
    else if (w.rodzaj == 'D') p = Nowy<PoleDaty>(Zbiornik.get(), w.poleW);
    else p = Nowy<PoleZlotowki>(Zbiornik.get(), w.poleW, w.rozmiar);
    p->etykieta = w.napis;
    p->create();
    p->disable();
    PoleZbiornika[static_cast<size_t>(w.slot)] = p;
  }
  drawingAreaResize(drawingAreaCurrentSize());
  return true;
}

void PlanEwidencjiQx::destroy() {
  // The section goes before the window's own closing.
  if (wSekcji_) SekcjaSieciowa::opusc(kSekcja);
  wSekcji_ = false;
  Plan::destroy();
}

void PlanEwidencjiQx::tworzPrzegladarke() {
  Rozmiar r = drawingArea()->currentSize();
  Przegladarka_ = Nowy<ProstaPrzegladarka>(drawingArea(), Punkt{5, 36}, Rozmiar{r.szer - 10, std::max(0, r.wys - 36 - gora())}, WorkSpace);
  Przegladarka_->create();
}

void PlanEwidencjiQx::drawingAreaResize(Rozmiar r) {
  Plan::drawingAreaResize(r);
  if (Przegladarka_) Przegladarka_->setSize({r.szer - 10, std::max(0, r.wys - 36 - gora())});
  if (Zbiornik) {
    const Rozmiar z = Zbiornik->currentSize();
    Zbiornik->setPos({(r.szer - z.szer) / 2, r.wys - z.wys - 5});
    Zbiornik->invalidateRect();
  }
}

void PlanEwidencjiQx::setInputFocus() {
  UaktualnijZbiornik();
  Plan::setInputFocus();
}

void PlanEwidencjiQx::UaktualnijZbiornik() {
  if (!WorkSpace) return;
  WorkSpace->wybierz();
  UaktualnijZbiornikZObecnegoWorkspace();
}

void PlanEwidencjiQx::UaktualnijZbiornikZObecnegoWorkspace() {
  if (!Zbiornik) return;
  auto ustaw = [this](int slot, const Wartosc& w) {
    if (auto& p = PoleZbiornika[static_cast<size_t>(slot)]) p->UstawDana(w);
  };
  // Past the last row the phantom row gives its empty values.
  ustaw(1, FieldGet("NR_INWEN"));
  ustaw(2, FieldGet("GR_RODZ"));
  ustaw(3, FieldGet("NAZWA"));
  ustaw(4, FieldGet("NUMER_ZAK"));
  ustaw(5, FieldGet("DATA_ZAK"));
  ustaw(6, Wartosc(FunkcjeAmortyzacji::wartoscInwentarzowa(AllTrim(FieldGet("NR_INWEN").tekstLub("")), L(FieldGet("WART_POCZ")),
                                                            L(FieldGet("UMORZENIE")))));
  ustaw(7, Wartosc(SrodkiTrwale::nazwaMetody(FieldGet("AMORTYZ").calkowitaLub(0))));
  ustaw(8, FieldGet("MIES_OA"));
  ustaw(9, FieldGet("DATA_PRZ"));
  ustaw(10, FieldGet("DATA_LIK"));
  ustaw(11, FieldGet("UMORZENIE"));
}
