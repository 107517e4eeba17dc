#include "PolaKartotek.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/vuvaroza/StawkiRyczaltu.h"
#include "platform/rdzen/Wybor.h"

// ---------------------------------------------------------------- PoleKontaKsiegowego

namespace {
// The chart's fields of one account, for the field's condition.
class PolaKonta : public ZrodloPol {
 public:
  explicit PolaKonta(const KontoKsiegowe& k)
      : pola_{{"KONTO", Wartosc(AllTrim(k.konto))}, {"NAZWA", Wartosc(AllTrim(k.nazwa))}, {"KSIEGA", Wartosc(k.ksiega)},
              {"REJESTR", Wartosc(k.rejestr)},        {"TYP_FAKT", Wartosc(k.typFakt)},         {"NAJEM_TYP", Wartosc(k.najemTyp)},
              {"POJAZD", Wartosc(k.pojazd)},          {"OZN_VAT", Wartosc(AllTrim(k.oznVat))}} {}
  int indeksPola(std::string_view n) override {
    for (size_t i = 0; i < pola_.size(); ++i)
      if (pola_[i].first == Upper(n)) return static_cast<int>(i);
    return -1;
  }
  Wartosc pole(int i) override { return pola_[static_cast<size_t>(i)].second; }

 private:
  std::vector<std::pair<std::string, Wartosc>> pola_;
};

// The field's condition ("KSIEGA==0.AND.REJESTR==0") over the account's fields.
bool spelniaFiltr(const std::string& filtr, const KontoKsiegowe& k) {
  if (AllTrim(filtr).empty()) return true;
  PolaKonta z(k);
  return Wyrazenie::kompiluj(filtr).warunek(&z);
}
}  // namespace

PoleKontaKsiegowego::PoleKontaKsiegowego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, std::string p)
    : PoleWybiorcze(rodzic, poz, rozm, 20), plan(Upper(AllTrim(p))) {
  klasaRdzenia_ = "PoleKontaKsiegowego";
  ustawSlot("bWybierz", UtworzBlok([this](Argumenty) {
    std::vector<std::pair<std::string, Wartosc>> lista;
    for (auto& k : PlanKont::wszystkie())
      if (spelniaFiltr(filtr, k)) lista.emplace_back(AllTrim(k.konto) + " - " + AllTrim(k.nazwa), Wartosc(AllTrim(k.konto)));
    return WybierzZListy(this, "Wybierz konto księgowe", lista, wartosc_);
  }));
}

// Accounts are given as text or, by callers that number them, as numbers.
std::optional<Wartosc> PoleKontaKsiegowego::normalizuj(const Wartosc& v) const {
  if (v.jestLiczba()) return v.liczba().zero() ? Wartosc(std::string()) : Wartosc(StrTrim(v));
  if (v.jestTekst()) return Wartosc(AllTrim(v.tekst()));
  if (v.nil()) return Wartosc(std::string());
  return std::nullopt;
}

void PoleKontaKsiegowego::wczytajKonto() {
  nKsiega = nRejestr = nTypTransakcji = nNajemTyp = 0;
  WEFO_TYP.clear();
  cOznVat.clear();
  cZdarzenie.clear();
  cNumerRej.clear();
  nBezKupP = nBezOdlP = nMaxOdl = Liczba(0);
  lKUP = TP = lSamochod = istnieje_ = false;
  aOznaczeniaSpecjalne.clear();
  std::string n = wartosc_.tekstLub("");
  if (n.empty()) return;
  auto k = PlanKont::znajdz(n);
  if (!k) return;
  istnieje_ = true;
  nKsiega = k->ksiega;
  nRejestr = k->rejestr;
  nTypTransakcji = k->typFakt;
  nNajemTyp = k->najemTyp;
  lSamochod = k->pojazd;
  cNumerRej = AllTrim(k->numerRej);
  cOznVat = AllTrim(k->oznVat);
  WEFO_TYP = k->wefoTyp;
  cZdarzenie = k->zdarzenie;
  nBezKupP = k->bezKupP;
  nBezOdlP = k->bezOdlP;
  nMaxOdl = k->maxOdl;
  lKUP = k->kup;
  TP = k->tp;
  aOznaczeniaSpecjalne = k->oznaczeniaSpecjalne;
}

Wartosc PoleKontaKsiegowego::UstawDana(const Wartosc& v, bool flaga) {
  auto n = normalizuj(v);
  if (!n) return wartosc_;
  bool inny = !(*n == wartosc_);
  Wartosc stara = wartosc_;
  Wartosc w = PoleWybiorcze::UstawDana(v, false);
  wczytajKonto();
  if (flaga && inny) uruchomSlot("itemSelected", wartosc_, stara);
  return w;
}

void PoleKontaKsiegowego::uruchomZmiane(const Wartosc& stara) {
  wczytajKonto();
  uruchomSlot("itemSelected", wartosc_, stara);
}


// An account typed by the user must be in the chart of the year (and meet
// the field's condition); otherwise the field keeps the account it held.
void PoleKontaKsiegowego::uzytkownikOpuszcza() {
  std::string t = wartosc_.tekstLub("");
  if (!(wartosc_ == wartoscWejscia_) && !t.empty()) {
    auto k = PlanKont::znajdz(t);
    std::string blad;
    if (!k)
      blad = "Konta " + t + " nie ma w planie kont roku " + std::to_string(RokKsiegowy()) + ".";
    else if (!spelniaFiltr(filtr, *k))
      blad = "Konta " + t + " nie można tu wybrać: rozrachunek księguje się na kontach spoza książki i rejestrów VAT.";
    if (!blad.empty()) {
      ustawWewn(wartoscWejscia_);
      wczytajKonto();
      Niepowodzenie(blad);
    }
  }
  PoleWybiorcze::uzytkownikOpuszcza();
}

// ---------------------------------------------------------------- PoleKsiegi

namespace {
struct Kolumna {
  int nr;
  const char* opis;
};
// The book's columns a document is booked to (rozporządzenie w sprawie
// prowadzenia podatkowej księgi przychodów i rozchodów); 17 is the value of
// research and development costs, described in its own field.
const Kolumna kKolumny[] = {{7, "7 - Sprzedaż towarów i usług"},  {8, "8 - Pozostałe przychody"},
                            {10, "10 - Zakup towarów i materiałów"}, {11, "11 - Koszty uboczne zakupu"},
                            {12, "12 - Wynagrodzenia"},             {13, "13 - Pozostałe wydatki"},
                            {17, "17 - Koszty działalności B+R"}};
}  // namespace

PoleKsiegi::PoleKsiegi(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, bool r) : PoleZwijane(rodzic, poz, rozm), ryczalt(r) {
  klasaRdzenia_ = "PoleKsiegi";
  addItem("", Wartosc(0));
  if (ryczalt) {
    auto stawki = StawkiRyczaltu::PobierzStawki();
    for (size_t i = 1; i <= stawki.size(); ++i) {
      int kod = StawkiRyczaltu::STAWKARYCZALTUCOMBODOBAZA(static_cast<int>(i));
      if (kod) addItem(StawkiRyczaltu::STAWKARYCZALTUFORMATUJ(kod, stawki), Wartosc(kod));
    }
  } else {
    for (auto& k : kKolumny) addItem(k.opis, Wartosc(k.nr));
  }
  wartosc_ = Wartosc(0);
}

std::string PoleKsiegi::napis(bool r) { return r ? "Stawka ryczałtu" : "Kolumna PKPiR"; }

bool PoleKsiegi::koszt() const {
  int k = wartosc_.calkowitaLub(0);
  return !ryczalt && k >= 10 && k <= 16;
}

// Numbers only; an empty value is no column.
std::optional<Wartosc> PoleKsiegi::normalizuj(const Wartosc& v) const {
  if (v.nil()) return Wartosc(0);
  if (!v.jestLiczba()) return std::nullopt;
  Wartosc n(v.calkowitaLub(0));
  for (auto& e : elementy_)
    if (e.wartosc == n) return n;
  return std::nullopt;
}

Wartosc PoleKsiegi::typKsiazki() {
  auto w = [](const char* opis, bool numerowana, bool przychod, bool koszt) {
    return Wartosc::tablica({Wartosc(opis), Wartosc(numerowana), Wartosc(przychod), Wartosc(koszt)});
  };
  // The book of the regulation (rozporządzenie Ministra Finansów z 23 grudnia
  // 2019 r., załącznik nr 1). Counted from 2 at the first numbered row, as the
  // column panel counts, the numbered rows are the amount columns of
  // FunkcjeKsiegowe::kolumnaKsiazkiPole2Bd: 7, 8, 10, 11, 13, 14, 16.
  Wartosc ksiega = Wartosc::tablica({Wartosc::tablica({Wartosc("Podatkowa księga przychodów i rozchodów")}),
                                     w("Wartość sprzedanych towarów i usług", true, true, false),
                                     w("Pozostałe przychody", true, true, false),
                                     w("Razem przychód", false, true, false),
                                     w("Zakup towarów handlowych i materiałów", true, false, true),
                                     w("Koszty uboczne zakupu", true, false, true),
                                     w("Wynagrodzenia w gotówce i w naturze", true, false, true),
                                     w("Pozostałe wydatki", true, false, true),
                                     w("Razem wydatki", false, false, true),
                                     w("Koszty działalności badawczo-rozwojowej", true, false, true)});
  return Wartosc::tablica({ksiega});
}
