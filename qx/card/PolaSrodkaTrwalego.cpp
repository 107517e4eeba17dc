#include "PolaSrodkaTrwalego.h"

#include "platform/rdzen/Pomocnicze.h"

namespace {
struct Pozycja {
  const char* kod;
  const char* tekst;
};

// Reasons of removal in list order; the first is the default.
const Pozycja kPrzyczyny[] = {{"L", "likwidacja"},         {"Z", "zbycie"},   {"N", "stwierdzenie niedoboru"},
                              {"K", "kradzież"},           {"D", "darowizna"}, {"W", "wkład niepieniężny"}};
// The JPK code of each reason above, in the same order. The letters mean
// other things there: a shortage travels as "X", an in-kind contribution as "N".
const char* const kKodyJpk[] = {"I", "S", "X", "K", "D", "N"};
const Pozycja kOpisyJpk[] = {{"X", "niedobór"}, {"S", "sprzedaż"},  {"K", "kradzież"},
                             {"I", "inne"},     {"D", "darowizna"}, {"N", "wkład niepieniężny"}};

const Pozycja kSposoby[] = {{"S", "umowa sprzedaży"}, {"D", "darowizna"},   {"N", "wkład niepieniężny"},
                            {"W", "wytworzenie"},     {"F", "faktura VAT"}, {"I", "inne"}};

Punkt nizej(Punkt p) { return Punkt{p.x, p.y - 160}; }
Rozmiar wyzej(Rozmiar r) { return Rozmiar{r.szer, r.wys + 160}; }
}  // namespace

PolePrzyczynyWykreslenia::PolePrzyczynyWykreslenia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PoleZwijane(rodzic, nizej(poz), wyzej(rozm)) {}

Kontrolka& PolePrzyczynyWykreslenia::create(const Wartosc& pomoc) {
  PoleZwijane::create(pomoc);
  for (auto& p : kPrzyczyny) addItem(p.tekst, Wartosc(p.kod));
  UstawDana(Wartosc());
  return *this;
}

Wartosc PolePrzyczynyWykreslenia::UstawDana(const Wartosc& v, bool flaga) {
  return PoleZwijane::UstawDana(v.pusta() ? Wartosc("L") : v, flaga);
}

std::string PolePrzyczynyWykreslenia::naPotrzebyJPK(const Wartosc& kod) {
  for (size_t i = 0; i < std::size(kPrzyczyny); ++i)
    if (kod.jestTekst() && kod.tekst() == kPrzyczyny[i].kod) return kKodyJpk[i];
  return "I";
}

std::string PolePrzyczynyWykreslenia::opisWgJpk(const Wartosc& kodJpk) {
  for (auto& p : kOpisyJpk)
    if (kodJpk.jestTekst() && kodJpk.tekst() == p.kod) return p.tekst;
  return "";
}

PoleSposobuNabycia::PoleSposobuNabycia(Kontrolka* rodzic, Punkt poz, Rozmiar rozm)
    : PoleZwijane(rodzic, nizej(poz), wyzej(rozm)) {}

Kontrolka& PoleSposobuNabycia::create(const Wartosc& pomoc) {
  PoleZwijane::create(pomoc);
  for (auto& p : kSposoby) addItem(p.tekst, Wartosc(p.kod));
  UstawDana(Wartosc());
  return *this;
}

Wartosc PoleSposobuNabycia::UstawDana(const Wartosc& v, bool flaga) {
  return PoleZwijane::UstawDana(v.pusta() ? Wartosc("F") : v, flaga);
}

PoleSrodkaTrwalego::PoleSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PolePrzegladarki(rodzic, poz, rozm) {
  Plik = "SRODKI";
  Pola = {"NR_INWEN", "NAZWA"};
  Opis = {"Numer inwentarzowy", "Nazwa"};
  Dlugosc = {6, 27};
  Rekord = {Wartosc(""), Wartosc("")};
}

namespace {
const char* const Biblioteka = "Qx";

Rejestracja<PolePrzyczynyWykreslenia> rPolePrzyczynyWykreslenia("PolePrzyczynyWykreslenia", "PoleZwijane", Biblioteka,
                                                               [](Definicja<PolePrzyczynyWykreslenia>& d) {
  using P = PolePrzyczynyWykreslenia;
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawDana", &P::UstawDana)
      .metoda("pobierzDana", &P::PobierzDana)
      .metodaKlasy("naPotrzebyJPK", &P::naPotrzebyJPK)
      .metodaKlasy("opisWgJpk", &P::opisWgJpk);
});
Rejestracja<PoleSposobuNabycia> rPoleSposobuNabycia("PoleSposobuNabycia", "PoleZwijane", Biblioteka,
                                                    [](Definicja<PoleSposobuNabycia>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawDana", &PoleSposobuNabycia::UstawDana)
      .metoda("pobierzDana", &PoleSposobuNabycia::PobierzDana);
});
Rejestracja<PoleSrodkaTrwalego> rPoleSrodkaTrwalego("PoleSrodkaTrwalego", "PoleWybiorcze", Biblioteka,
                                                    [](Definicja<PoleSrodkaTrwalego>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .odczyt("Plik", &PoleSrodkaTrwalego::Plik)
      .odczyt("Rekord", &PoleSrodkaTrwalego::Rekord);
});
}  // namespace
