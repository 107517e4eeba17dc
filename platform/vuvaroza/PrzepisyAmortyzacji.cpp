#include "PrzepisyAmortyzacji.h"

#include <algorithm>
#include <map>
#include <vector>

#include "PlikDanych.h"
#include "platform/Runtime.h"

namespace {

struct Wiersz {
  Data od;
  Liczba wartosc;
};
using Klucze = std::map<std::string, std::vector<Wiersz>, std::less<>>;

Klucze parsuj(const std::filesystem::path& plik) {
  Klucze w;
  CzytajPlikDanych(plik, "przepisów amortyzacji", [&](const std::vector<std::string>& pola, const BladWiersza& blad) {
    if (pola.size() < 4) throw blad("za mało pól (klucz;od;wartosc;podstawa)");
    Data od = Data::zIso(pola[1]);
    if (od.pusta()) throw blad("niepoprawna data „" + pola[1] + "”");
    auto v = Liczba::parsuj(pola[2]);
    if (!v) throw blad("niepoprawna wartość „" + pola[2] + "”");
    if (pola[3].empty()) throw blad("brak podstawy prawnej");
    auto& lista = w[pola[0]];
    if (!lista.empty() && lista.back().od >= od) throw blad("daty klucza nie rosną");
    lista.push_back({od, *v});
  });
  return w;
}

DaneZPliku<Klucze>& tabela() {
  static DaneZPliku<Klucze> t("amortyzacja.csv", parsuj);
  return t;
}

// The rows of a key; none for a key the file does not have.
std::vector<Wiersz> wiersze(std::string_view klucz) {
  return tabela().z([&](const Klucze& k) {
    auto it = k.find(klucz);
    return it == k.end() ? std::vector<Wiersz>{} : it->second;
  });
}

const Data kDzis;  // an empty date stands for today

Data dzien(const Data& d) { return d.pusta() ? Zegar::dzis() : d; }

std::string cyfryKst(std::string_view kst) {
  std::string w;
  for (char c : AllTrim(kst)) {
    if (c >= '0' && c <= '9') w += c;
    else if (!w.empty()) break;
  }
  return w;
}

// Kind 741 of the classification: passenger cars.
bool samochodOsobowy(std::string_view kst) { return cyfryKst(kst).rfind("741", 0) == 0; }
}  // namespace

RodzajSamochodu RodzajSamochoduZKodu(std::string_view kod) {
  std::string k = Upper(AllTrim(kod));
  if (k == "E") return RodzajSamochodu::Elektryczny;
  if (k == "W") return RodzajSamochodu::Wodorowy;
  if (k == "N") return RodzajSamochodu::Niskoemisyjny;
  return RodzajSamochodu::Spalinowy;
}

std::filesystem::path PrzepisyAmortyzacji::plik() { return tabela().plik(); }

void PrzepisyAmortyzacji::wczytaj(const std::filesystem::path& p) { tabela().wczytaj(p); }

std::optional<Liczba> PrzepisyAmortyzacji::wartosc(std::string_view klucz, const Data& d) {
  Data dd = dzien(d);
  std::optional<Liczba> w;
  for (const auto& r : wiersze(klucz))
    if (r.od <= dd) w = r.wartosc;
  return w;
}

Liczba PrzepisyAmortyzacji::wymagana(std::string_view klucz, const Data& d) {
  if (auto w = wartosc(klucz, d)) return *w;
  throw BladWykonania("Brak wartości „" + std::string(klucz) + "” w przepisach amortyzacji na dzień " + dzien(d).dtoc() + ".");
}

int PrzepisyAmortyzacji::grupaKst(std::string_view kst) {
  std::string c = cyfryKst(kst);
  return c.empty() ? -1 : c[0] - '0';
}

Liczba PrzepisyAmortyzacji::progNiskocennych(const Data& przyjecie) { return wymagana("niskocenne", przyjecie); }

Liczba PrzepisyAmortyzacji::progUlepszenia(int rok) { return wymagana("ulepszenie", Data(rok, 1, 1)); }

bool PrzepisyAmortyzacji::ulepszenieZwiekszaWartosc(const Liczba& wydatkiRoku, int rok) { return wydatkiRoku > progUlepszenia(rok); }

std::optional<Liczba> PrzepisyAmortyzacji::limitJednorazowyStatutowy(int rok) {
  // Only the year's own rate: another year's is no rate for it.
  for (const auto& w : wiersze("kurs_jednorazowy"))
    if (w.od.rok() == rok)
      // Rounded to 1 000 zł (art. 22k ust. 12).
      return Zaokraglij(wymagana("jednorazowy_eur", Data(rok, 1, 1)) * w.wartosc, -3).zeSkala(2);
  return std::nullopt;
}

bool PrzepisyAmortyzacji::jednorazowyDeMinimisDozwolony(std::string_view kst) {
  int g = grupaKst(kst);
  return g >= 3 && g <= 8 && !samochodOsobowy(kst);
}

bool PrzepisyAmortyzacji::jednorazowyNoweDozwolony(std::string_view kst, const Data& nabycie) {
  int g = grupaKst(kst);
  if (!(g >= 3 && g <= 6) && g != 8) return false;
  return wartosc("jednorazowy_nowe", dzien(nabycie)).has_value();
}

Liczba PrzepisyAmortyzacji::limitJednorazowyNowe(const Data& nabycie) { return wartosc("jednorazowy_nowe", dzien(nabycie)).value_or(Liczba(0)); }

// Groups 3-6 and 8 and the means of transport (group 7), passenger cars excepted.
bool PrzepisyAmortyzacji::degresywnaDozwolona(std::string_view kst) {
  int g = grupaKst(kst);
  return g >= 3 && g <= 8 && !samochodOsobowy(kst);
}

Liczba PrzepisyAmortyzacji::najwyzszyWspolczynnikDegresywny() { return wymagana("degresywna_wspolczynnik", kDzis); }

// Art. 22i ust. 2 ustawy o PIT (art. 16i ust. 2 CIT): pkt 1 buildings and
// structures in worsened (lit. a) or bad (lit. b) conditions; pkt 2 machines,
// devices and means of transport, marine vessels excepted, used more
// intensively than on average or needing special technical fitness; pkt 3
// machines and devices of groups 4 and 6 and of kinds 801 and 803 subject
// to rapid technical progress (group 5, the specialised machines, and the
// rest of group 8 are not among them).
std::vector<PrzepisyAmortyzacji::WspolczynnikLiniowy> PrzepisyAmortyzacji::wspolczynnikiLiniowe(std::string_view kst) {
  const int g = grupaKst(kst);
  std::vector<WspolczynnikLiniowy> w;
  if (g == 1 || g == 2) {
    w.push_back({wymagana("liniowa_wspolczynnik_budynki_pogorszone", kDzis), "budynków i budowli używanych w warunkach pogorszonych",
                 "art. 22i ust. 2 pkt 1 lit. a"});
    w.push_back({wymagana("liniowa_wspolczynnik_budynki", kDzis), "budynków i budowli używanych w złych warunkach", "art. 22i ust. 2 pkt 1 lit. b"});
  }
  // Kinds 770-772: the marine transport, fishing and technical fleets.
  const std::string c = cyfryKst(kst);
  const bool morski = c.size() >= 3 && c.compare(0, 2, "77") == 0 && c[2] >= '0' && c[2] <= '2';
  if (g >= 3 && g <= 8 && !morski)
    w.push_back({wymagana("liniowa_wspolczynnik_maszyny", kDzis),
                 "maszyn, urządzeń i środków transportu używanych bardziej intensywnie niż przeciętnie lub wymagających szczególnej sprawności "
                 "technicznej",
                 "art. 22i ust. 2 pkt 2"});
  const bool rodzajPostepu = c.size() >= 3 && (c.compare(0, 3, "801") == 0 || c.compare(0, 3, "803") == 0);
  if (g == 4 || g == 6 || rodzajPostepu)
    w.push_back({wymagana("liniowa_wspolczynnik_postep", kDzis), "maszyn i urządzeń poddanych szybkiemu postępowi technicznemu",
                 "art. 22i ust. 2 pkt 3"});
  return w;
}

Liczba PrzepisyAmortyzacji::najwyzszyWspolczynnikLiniowy(std::string_view kst) {
  Liczba n(1);
  for (const auto& w : wspolczynnikiLiniowe(kst)) n = std::max(n, w.wspolczynnik);
  return n;
}

bool PrzepisyAmortyzacji::grunt(std::string_view kst) { return grupaKst(kst) == 0; }

int PrzepisyAmortyzacji::najkrotszyOkresIndywidualny(std::string_view kst, const Liczba& wp) {
  int g = grupaKst(kst);
  auto okres = [](const char* k) { return static_cast<int>(wymagana(k, kDzis).calkowita()); };
  if ((g >= 3 && g <= 6) || g == 8) {
    if (wp <= wymagana("indywidualna_3_8_prog_1", kDzis)) return okres("indywidualna_3_8_okres_1");
    if (wp <= wymagana("indywidualna_3_8_prog_2", kDzis)) return okres("indywidualna_3_8_okres_2");
    return okres("indywidualna_3_8_okres_3");
  }
  if (g == 7) return okres("indywidualna_transport_okres");
  if (g == 1 || g == 2) {
    std::string c = cyfryKst(kst);
    // Trade and service buildings (103) and other non-residential ones (109).
    if (c.rfind("103", 0) == 0 || c.rfind("109", 0) == 0) return okres("indywidualna_budynki_lekkie_okres");
    return okres("indywidualna_budynki_okres");
  }
  return 0;
}

Liczba PrzepisyAmortyzacji::najwyzszaStawkaIndywidualna(std::string_view kst, const Liczba& wp) {
  int n = najkrotszyOkresIndywidualny(kst, wp);
  if (n <= 0) return Liczba(0);
  return Liczba(1200).podziel(Liczba(n), 2);
}

bool PrzepisyAmortyzacji::mieszkalny(std::string_view kst) {
  // Subgroup 11 (residential buildings) and kind 122 (flats) of the
  // classification; kind 121 is non-residential premises. The cooperative
  // ownership right to a flat has no symbol of its own and the article treats
  // it as a flat, so it goes under 122.
  std::string c = cyfryKst(kst);
  return c.rfind("11", 0) == 0 || c.rfind("122", 0) == 0;
}

bool PrzepisyAmortyzacji::mieszkalnyAmortyzowany(const Data& nabycie, int rok, int miesiac) {
  Data pierwszy = Data::pierwszyDzienMiesiaca(rok, miesiac);
  if (!nabycie.pusta() && wartosc("mieszkalne_nabyte_od", nabycie)) return false;
  return !wartosc("mieszkalne_bez_odpisow", pierwszy);
}

Liczba PrzepisyAmortyzacji::limitSamochodu(const Data& wprowadzenie, const Data& dzienOdpisu, RodzajSamochodu rodzaj,
                                          const Liczba& kursEUR) {
  const bool elektryczny = rodzaj == RodzajSamochodu::Elektryczny || rodzaj == RodzajSamochodu::Wodorowy;
  const Data d = dzien(dzienOdpisu);
  if (!wartosc("samochod", d)) {
    Liczba eur = wymagana(elektryczny ? "samochod_elektryczny_eur" : "samochod_eur", d);
    return Zaokraglij(eur * kursEUR, 2);
  }
  if (elektryczny) return wymagana("samochod_elektryczny", d);
  const Data w = wprowadzenie.pusta() ? d : wprowadzenie;
  if (rodzaj == RodzajSamochodu::Niskoemisyjny) {
    if (auto x = wartosc("samochod_ponizej_50g", w)) return *x;
  } else if (auto x = wartosc("samochod_od_50g", w)) {
    return *x;
  }
  return wymagana("samochod", d);
}

Liczba PrzepisyAmortyzacji::odpisSamochoduWKoszty(const Liczba& odpis, const Liczba& wp, const Liczba& limit) {
  if (wp.znak() <= 0) return Liczba(0).zeSkala(2);
  if (wp <= limit) return odpis;
  return (odpis * limit).podziel(wp, 2);
}

bool PrzepisyAmortyzacji::samochodPonadLimitem(std::string_view kst, const Liczba& wp, const Liczba& limit) {
  return samochodOsobowy(kst) && limit.znak() > 0 && wp > limit;
}

Liczba PrzepisyAmortyzacji::kosztZbyciaSamochodu(const Data& zbycie, const Liczba& wp, const Liczba& limit, const Liczba& odpisyWKosztach,
                                                const Liczba& odpisyWszystkie) {
  if (!wartosc("samochod_zbycie", dzien(zbycie))) return wp - odpisyWszystkie;
  if (wp <= limit) return wp - odpisyWKosztach;
  // The limit's share of the value left, to the grosz; the write-offs of
  // each month were rounded on their own, so it is held to what the limit
  // leaves after them: the two together never exceed the limit.
  return std::min((limit * (wp - odpisyWszystkie)).podziel(wp, 2), limit - odpisyWKosztach);
}

Liczba PrzepisyAmortyzacji::czescWKoszty(const Liczba& odpis, const Liczba& procent) {
  Liczba p = std::clamp(procent, Liczba(0), Liczba(100));
  return (odpis * p).podziel(Liczba(100), 2);
}
