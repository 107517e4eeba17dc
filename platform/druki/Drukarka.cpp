#include "Drukarka.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "Druki.h"
#include "Formularze.h"
#include "SilnikDruku.h"
#include "platform/Funkcje.h"
#include "platform/runtime/ZapisPliku.h"

std::string KwotaDoDruku(const Liczba& kwota, int miejsca) {
  const Liczba k = kwota.zaokraglij(miejsca).zeSkala(miejsca);
  const bool ujemna = k.znak() < 0;
  // Set from the last digit back, in one buffer: a year's book prints millions of amounts.
  uint64_t m = ujemna ? 0 - static_cast<uint64_t>(k.mantysa()) : static_cast<uint64_t>(k.mantysa());
  std::string w;
  w.reserve(32 + static_cast<size_t>(std::max(miejsca, 0)));
  for (int i = 0; i < miejsca; ++i, m /= 10) w += static_cast<char>('0' + m % 10);
  if (miejsca > 0) w += ',';
  for (int i = 0; i == 0 || m > 0; ++i, m /= 10) {
    if (i > 0 && i % 3 == 0) w += ' ';
    w += static_cast<char>('0' + m % 10);
  }
  if (ujemna) w += '-';
  std::reverse(w.begin(), w.end());
  return w;
}

namespace {
const std::array<const char*, 20> kJednosci = {"zero",      "jeden",      "dwa",          "trzy",        "cztery",
                                               "pięć",      "sześć",      "siedem",       "osiem",       "dziewięć",
                                               "dziesięć",  "jedenaście", "dwanaście",    "trzynaście",  "czternaście",
                                               "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
const std::array<const char*, 10> kDziesiatki = {"",           "",             "dwadzieścia",  "trzydzieści",   "czterdzieści",
                                                 "pięćdziesiąt", "sześćdziesiąt", "siedemdziesiąt", "osiemdziesiąt", "dziewięćdziesiąt"};
const std::array<const char*, 10> kSetki = {"",         "sto",       "dwieście",  "trzysta",   "czterysta",
                                            "pięćset",  "sześćset",  "siedemset", "osiemset",  "dziewięćset"};

// Polish plural: one, few (2–4 except 12–14), many.
const char* odmiana(int64_t n, const char* jeden, const char* kilka, const char* wiele) {
  if (n == 1) return jeden;
  int64_t j = n % 10, d = n % 100;
  if (j >= 2 && j <= 4 && (d < 12 || d > 14)) return kilka;
  return wiele;
}

void dopisz(std::string& w, const std::string& s) {
  if (s.empty()) return;
  if (!w.empty()) w += ' ';
  w += s;
}

std::string trzyCyfry(int n) {
  std::string w;
  if (n / 100) dopisz(w, kSetki[n / 100]);
  int r = n % 100;
  if (r >= 20) {
    dopisz(w, kDziesiatki[r / 10]);
    if (r % 10) dopisz(w, kJednosci[r % 10]);
  } else if (r > 0) {
    dopisz(w, kJednosci[r]);
  }
  return w;
}
}  // namespace

std::string LiczbaSlownie(int64_t n) {
  if (n == 0) return kJednosci[0];
  if (n < 0) return "minus " + LiczbaSlownie(-n);
  struct Rzad {
    int64_t wartosc;
    const char *jeden, *kilka, *wiele;
  };
  static const Rzad rzedy[] = {{1000000000000000000LL, "trylion", "tryliony", "trylionów"},
                               {1000000000000000LL, "biliard", "biliardy", "biliardów"},
                               {1000000000000LL, "bilion", "biliony", "bilionów"},
                               {1000000000LL, "miliard", "miliardy", "miliardów"},
                               {1000000LL, "milion", "miliony", "milionów"},
                               {1000LL, "tysiąc", "tysiące", "tysięcy"}};
  std::string w;
  for (const auto& r : rzedy) {
    int64_t ile = n / r.wartosc;
    n %= r.wartosc;
    if (ile == 0) continue;
    dopisz(w, trzyCyfry(static_cast<int>(ile)));
    dopisz(w, odmiana(ile, r.jeden, r.kilka, r.wiele));
  }
  dopisz(w, trzyCyfry(static_cast<int>(n)));
  return w;
}

std::string KwotaSlownie(const Liczba& kwota) {
  Liczba k = kwota.zaokraglij(2).zeSkala(2);
  bool ujemna = k.znak() < 0;
  int64_t grosze = ujemna ? -k.mantysa() : k.mantysa();
  int64_t zlote = grosze / 100;
  grosze %= 100;
  std::string w = ujemna ? "minus " : "";
  w += LiczbaSlownie(zlote) + " " + odmiana(zlote, "złoty", "złote", "złotych");
  w += grosze < 10 ? " 0" : " ";
  w += std::to_string(grosze) + "/100";
  return w;
}

namespace {
// The listed files, one after another, as one PDF under the title.
int zlozPliki(const ZadanieDruku& z, const std::filesystem::path& wynik) {
  std::vector<std::string> pliki;
  if (!z.dane.empty() && z.dane[0].jestTablica())
    for (const auto& p : z.dane[0].tablica())
      if (p.jestTekst()) pliki.push_back(p.tekst());
  std::vector<std::string> pominiete;
  ZapisPliku zapis(wynik, 0600);
  const int stron = druk::Silnik().zlozPliki(pliki, druk::argument(z, 1), zapis.tymczasowy(), pominiete);
  if (!pominiete.empty()) {
    std::string lista;
    for (const auto& p : pominiete) lista += (lista.empty() ? "" : ", ") + p;
    Powiadomienie("Nie można wydrukować plików: " + lista + ". Drukowane są pliki PDF, PNG i tekstowe.");
  }
  if (stron == 0) throw BladWykonania("żaden z plików nie nadaje się do wydruku");
  zapis.zatwierdz();
  return stron;
}
RejestracjaFormularza rPliki("DRUKUJPLIKI", zlozPliki);
}  // namespace

bool DRUKUJPLIKI(const std::vector<std::string>& pliki, const std::string& tytul) {
  if (pliki.empty()) return false;
  Tablica t;
  for (const auto& p : pliki) t.push_back(Wartosc(p));
  const Wartosc a[] = {Wartosc(std::move(t)), Wartosc(tytul)};
  Druki::drukuj("DRUKUJPLIKI", a, Druki::Wiersze::Brak);
  return true;
}

namespace {
const char* kModul = "Drukarka";
RejestracjaFunkcji f1("KwotaSlownie", kModul, [](Argumenty a) -> Wartosc { return Wartosc(KwotaSlownie(arg(a, 0).liczbaLub(Liczba()))); });
RejestracjaFunkcji f2("DRUKUJPLIKI", kModul, [](Argumenty a) -> Wartosc {
  std::vector<std::string> pliki;
  if (arg(a, 0).jestTablica())
    for (const auto& p : arg(a, 0).tablica())
      if (p.jestTekst()) pliki.push_back(p.tekst());
  return Wartosc(DRUKUJPLIKI(pliki, arg(a, 1).tekstLub("")));
});
}  // namespace
