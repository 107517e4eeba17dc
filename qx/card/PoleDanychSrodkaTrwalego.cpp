#include "PoleDanychSrodkaTrwalego.h"

#include "PoleKst.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Odczyty.h"
#include "platform/vuvaroza/UslugiKsiegowe.h"

namespace {
// Help topics.
constexpr int kPomocNumeruInwentarzowego = 525;
constexpr int kPomocSymboluKlasyfikacji = 526;
constexpr int kPomocNazwy = 527;
constexpr int kPomocCharakterystyki = 528;
constexpr int kPomocDostawcy = 529;
constexpr int kPomocMiejscaUzytkowania = 530;

// The fields in the order every operation visits them, with their card fields.
const char* const kPolaKarty[] = {"NR_INWEN", "GR_RODZ", "NAZWA", "OPIS", "NAZWA_SKR", "MIEJSCE", "TYP", "NR_FABR", "UWAGI"};

using skroty::Tn;
bool pusty(const Pole& p) { return AllTrim(Tn(p.PobierzDana())).empty(); }

template <class T>
std::shared_ptr<T> poleTekstowe(Kontrolka* r, Punkt p, Rozmiar z, int dl, int numer, const std::string& etykieta) {
  auto f = Nowy<T>(r, p, z, dl);
  f->etykieta = etykieta;
  f->create(Wartosc(numer));
  return f;
}
}  // namespace

// The rows are found first and then written one by one through the year's
// table, so that the walk ends even where the storage finds the new number
// equal to the old one (letter case, trailing blanks).
void PrzepiszWierszeSrodka(const char* tabela, int rok, const std::string& nr, const std::vector<std::pair<std::string, Wartosc>>& pola) {
  KontekstZbioru k;
  std::vector<long> id;
  for (bool j = XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(nr)); j; j = XQLNEXT())
    id.push_back(XqlRecNo());
  XQLCLOSE();
  if (id.empty()) return;
  OTWORZZBIOR(rok == RokKsiegowy() ? std::string(tabela) : (Host().katalogRoku(rok) / tabela).string());
  for (long i : id) {
    UstawFiltrSQL("ID={1}", {Wartosc(static_cast<long long>(i))});
    DbGoTop();
    if (Eof() || !FORCERECLOCK()) continue;
    for (auto& [n, w] : pola) FieldPut(n, w);
    RECUNLOCK();
  }
  ZamknijZbior();
}

PoleDanychSrodkaTrwalego::PoleDanychSrodkaTrwalego(Kontrolka* r, Punkt p, Rozmiar z) : PanelSkalowalny(r, nullptr, p, z) {}

Kontrolka& PoleDanychSrodkaTrwalego::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  int y = currentSize().wys - 30;
  auto napis = [this](Punkt p, const char* t) { Nowy<Napis>(this, p, t)->create(); };
  napis({0, y}, "Numer inwentarzowy");
  oNumerInwentarzowy = poleTekstowe<PoleTekstowe>(this, {130, y}, {230, 20}, 20, kPomocNumeruInwentarzowego, "Numer inwentarzowy");
  napis({370, y}, "Symbol klasyfikacji");
  oKst = Nowy<PoleKst>(this, Punkt{555, y}, Rozmiar{150, 20});
  oKst->etykieta = "Symbol klasyfikacji";
  oKst->create(Wartosc(kPomocSymboluKlasyfikacji));
  y -= 30;
  napis({0, y}, "Nazwa");
  oNazwa = poleTekstowe<PoleTekstowe>(this, {130, y}, {230, 20}, 50, kPomocNazwy, "Nazwa");
  napis({370, y}, "Charakterystyka");
  oCharakterystyka = poleTekstowe<PoleTekstowe>(this, {475, y}, {230, 20}, 50, kPomocCharakterystyki, "Charakterystyka");
  y -= 30;
  napis({0, y}, "Dostawca");
  oDostawca = Nowy<PoleKlienta>(this, Punkt{130, y}, Rozmiar{210, 20});
  oDostawca->etykieta = "Dostawca";
  oDostawca->create(Wartosc(kPomocDostawcy));
  napis({370, y}, "Miejsce użytkowania");
  oMiejsce = poleTekstowe<PoleTekstowe>(this, {555, y}, {150, 20}, 30, kPomocMiejscaUzytkowania, "Miejsce użytkowania");
  y -= 30;
  napis({0, y}, "Typ");
  oTyp = poleTekstowe<PoleTekstowe>(this, {130, y}, {230, 20}, 30, 574, "Typ");
  napis({370, y}, "Numer fabryczny");
  oNumerFabryczny = poleTekstowe<PoleTekstowe>(this, {475, y}, {230, 20}, 30, 575, "Numer fabryczny");
  y -= 30;
  napis({0, y}, "Uwagi");
  oUwagi = Nowy<PoleOpisu>(this, Punkt{130, 0}, Rozmiar{575, y + 20});
  oUwagi->etykieta = "Uwagi";
  oUwagi->create();
  return *this;
}

std::vector<Pole*> PoleDanychSrodkaTrwalego::pola() const {
  return {oNumerInwentarzowy.get(), oKst.get(), oNazwa.get(), oCharakterystyka.get(), oDostawca.get(),
          oMiejsce.get(),           oTyp.get(), oNumerFabryczny.get(), oUwagi.get()};
}

void PoleDanychSrodkaTrwalego::oPoleStawkiAmortyzacji(const std::shared_ptr<Pole>& p) { oKst->oPoleStawkiAmortyzacji = p; }

void PoleDanychSrodkaTrwalego::wymagane() {
  oNumerInwentarzowy->wymagane();
  oKst->wymagane();
  oNazwa->wymagane();
}

void PoleDanychSrodkaTrwalego::enable() {
  PanelSkalowalny::enable();
  for (auto* p : pola()) p->enable();
}

void PoleDanychSrodkaTrwalego::disable(bool f) {
  PanelSkalowalny::disable(f);
  for (auto* p : pola()) p->disable();
}

void PoleDanychSrodkaTrwalego::wypelnij() {
  cNumerInwentarzowy = Tn(FieldGet("NR_INWEN"));
  auto p = pola();
  for (size_t i = 0; i < p.size(); ++i) p[i]->UstawDana(FieldGet(kPolaKarty[i]));
}

bool PoleDanychSrodkaTrwalego::saZmiany() const {
  auto p = pola();
  for (size_t i = 0; i + 1 < p.size(); ++i)
    // A stored text comes back padded to its field's width (the supplier's key too).
    if (RTrim(Tn(p[i]->PobierzDana())) != RTrim(Tn(FieldGet(kPolaKarty[i])))) return true;
  return AllTrim(Tn(oUwagi->PobierzDana())) != AllTrim(Tn(FieldGet("UWAGI")));
}

void PoleDanychSrodkaTrwalego::zapiszZmiany(bool przenumeruj) {
  auto p = pola();
  for (size_t i = 0; i < p.size(); ++i) FieldPut(kPolaKarty[i], Wartosc(Tn(p[i]->PobierzDana())));
  const std::string nowy = AllTrim(Tn(oNumerInwentarzowy->PobierzDana()));
  // Blanks alone are no change of number: the rename would find the same rows.
  if (!przenumeruj || AllTrim(cNumerInwentarzowy).empty() || AllTrim(cNumerInwentarzowy) == nowy) return;
  const int rokKsiegowy = RokKsiegowy();
  for (int rok : DaneRoczne::DostepneLata())
    for (const char* tabela : {"AMORTYZ", "DOKUMENT", "SRODKI"})
      if (std::string_view(tabela) != "SRODKI" || rok != rokKsiegowy)  // the owner writes that card
        PrzepiszWierszeSrodka(tabela, rok, cNumerInwentarzowy, {{"NR_INWEN", Wartosc(nowy)}});
}

void PoleDanychSrodkaTrwalego::zapiszZmianyDoDokumentu() {
  FieldPut("NR_INWEN", Wartosc(Tn(oNumerInwentarzowy->PobierzDana())));
  FieldPut("GR_RODZ", Wartosc(Tn(oKst->PobierzDana())));
  FieldPut("NAZWA", Wartosc(Tn(oNazwa->PobierzDana())));
}

bool PoleDanychSrodkaTrwalego::waliduj() {
  if (!isEnabled()) return true;
  auto blad = [](const std::string& t, Pole& p) {
    Niepowodzenie(t);
    p.setInputFocus();
    return false;
  };
  if (pusty(*oNumerInwentarzowy)) return blad("Pole numeru inwentarzowego środka trwałego nie zostało wypełnione", *oNumerInwentarzowy);
  if (pusty(*oKst)) return blad("Pole symbolu klasyfikacji środka trwałego nie zostało wypełnione", *oKst);
  if (pusty(*oNazwa)) return blad("Pole nazwa środka trwałego nie zostało wypełnione", *oNazwa);
  const std::string nr = Tn(oNumerInwentarzowy->PobierzDana());
  if (AllTrim(cNumerInwentarzowy) == AllTrim(nr) || !bRekord || !oNumerInwentarzowy->isEnabled()) return true;
  const long wlasny = bRekord();
  const int rokKsiegowy = RokKsiegowy();
  KontekstZbioru k;
  auto wRoku = [&](int rok, bool wlasnyDozwolony) {
    bool jest = false;
    for (bool j = XQL("FROM SRODKI WHERE ROK={1} AND NR_INWEN={2}", Wartosc(rok), Wartosc(AllTrim(nr))); j && !jest; j = XQLNEXT())
      jest = !(wlasnyDozwolony && wlasny != 0 && XqlRecNo() == wlasny);
    XQLCLOSE();
    return jest;
  };
  if (wRoku(rokKsiegowy, true)) return blad("Środek trwały o podanym numerze inwentarzowym już istnieje", *oNumerInwentarzowy);
  // Every other year counts, the later ones too: carrying a number over at the
  // year end, or renaming this card, must not make two assets one.
  auto lata = DaneRoczne::DostepneLata();
  for (auto it = lata.rbegin(); it != lata.rend(); ++it)
    if (*it != rokKsiegowy && wRoku(*it, false))
      return blad("Środek trwały o podanym numerze inwentarzowym już istnieje w roku " + std::to_string(*it), *oNumerInwentarzowy);
  return true;
}

namespace {
Rejestracja<PoleDanychSrodkaTrwalego> rPoleDanych("PoleDanychSrodkaTrwalego", "PanelSkalowalny", "Qx",
                                                  [](Definicja<PoleDanychSrodkaTrwalego>& d) {
  using P = PoleDanychSrodkaTrwalego;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("wypelnij", &P::wypelnij, odpowiadaSoba)
      .metoda("saZmiany", &P::saZmiany)
      // By name always with renumbering, as the card saves.
      .metoda("zapiszZmiany", [](P& p, Argumenty) {
        p.zapiszZmiany();
        return ja(p);
      })
      .metoda("zapiszZmianyDoDokumentu", &P::zapiszZmianyDoDokumentu, odpowiadaSoba)
      .metoda("waliduj", &P::waliduj)
      .metoda("wymagane", static_cast<void (P::*)()>(&P::wymagane), odpowiadaSoba)
      .metoda("ustawNumerInwentarzowyZBazyDanych", &P::ustawNumerInwentarzowyZBazyDanych, odpowiadaSoba);
});
}  // namespace
