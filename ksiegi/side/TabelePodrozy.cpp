// The tables of business trips, each defined here once: the trip headers
// PODROZ with their expense lines PODROZT, joined by NUMER, and the pair
// DELEG / DELEGT that outside callers keep in the same shape (their lines
// have no BEZKUP_P).
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;

std::vector<PoleTabeli> polaNaglowka() {
  return zKluczem({N("NUMER", 5), D("DATA_ROZ"), C("NAZWISKO", 60), C("IMIE", 40), C("KRAJ", 60), C("WALUTA", 3), N("KURS", 10, 4),
                   C("TABELA", 20), D("TABELA_D"), N("DIETAD", 10, 2), D("DATA_OD"), C("CZAS_OD", 5), D("DATA_DO"), C("CZAS_DO", 5),
                   N("SNIADANIA", 3), N("OBIADY", 3), N("KOLACJE", 3), N("DIETA", 12, 2), Kwota("RAZEM"), M("UWAGI"),
                   C("MIEJSCOWOS", 50), C("CEL", 100), C("M_WYJAZDU", 50), C("SR_TRANS", 50), N("STAN", 1)});
}

std::vector<PoleTabeli> polaPozycji(bool kup) {
  std::vector<PoleTabeli> p = {N("NUMER", 5), C("NAZWA", 100), Kwota("WARTOSC_W"), C("WALUTA", 3), N("KURS", 10, 4), Kwota("WARTOSC")};
  if (kup) p.push_back(N("BEZKUP_P", 6, 2));
  return zKluczem(p);
}

// The last record of the number order is the highest number: a new trip
// takes the next one.
RejestracjaTabeli podroz({"PODROZ", Z::Rok, polaNaglowka(), {{1, {"NUMER"}}}});
// A trip's lines are sought by number in the order the table opens in.
RejestracjaTabeli podrozt({"PODROZT", Z::Rok, polaPozycji(true), {{1, {"NUMER", "ID"}}}});
RejestracjaTabeli deleg({"DELEG", Z::Rok, polaNaglowka(), {{1, {"NUMER"}}}});
RejestracjaTabeli delegt({"DELEGT", Z::Rok, polaPozycji(false), {{1, {"NUMER", "ID"}}}});
}  // namespace
