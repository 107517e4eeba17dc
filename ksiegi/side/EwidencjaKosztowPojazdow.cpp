#include "EwidencjaKosztowPojazdow.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
using PoleBiezacegoRekordu::pole;
}  // namespace

EwidencjaKosztowPojazdow::EwidencjaKosztowPojazdow(int obszar) : EwidencjaKsiegowa(obszar) {}

void EwidencjaKosztowPojazdow::przegladajDokumenty(std::string_view tabela) {
  long numer = 1;
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  e->OdRoku = dataOd.rok();
  e->DoRoku = dataDo.rok();
  e->Otworz();
  while (e->Nastepny()) {
    krok();
    if (AllTrim(pole("NUMER_REJ").tekstLub("")).empty()) continue;
    if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole("NR_EWID").calkowitaLub(0))) continue;
    // The whole booking date: a range across a year end takes the months of both years.
    const Data dataKs = FunkcjeKsiegowe::dataKsiegowania(e->Rok);
    if (dataKs < dataOd || dataDo < dataKs) continue;
    // Non-deducted VAT that counts as a cost (KUP false) goes into the row's cost.
    kopiuj(Wartosc(static_cast<long long>(numer)), !pole("KUP").logicznaLub(false));
    ++numer;
  }
  e->Zamknij();
}

int EwidencjaKosztowPojazdow::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami, const std::string& katalog,
              bool bezOkna) {
  const int obszar = OTWORZZBIOR("PKPiR");
  EwidencjaKosztowPojazdow e(obszar);
  e.przygotujWOknie("Trwa przygotowywanie Ewidencji kosztów pojazdów...", od, doDnia, numer, zWpisami, katalog, bezOkna);
  return obszar;
}

namespace {
Rejestracja<EwidencjaKosztowPojazdow> gKoszty("EwidencjaKosztowPojazdow", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<EwidencjaKosztowPojazdow>& d) {
  // otworz(from, to[, record number[, with entries[, folder[, without a window]]]]): the work area of the built register.
  d.konstruktor<int>().metodaKlasy("otworz", &EwidencjaKosztowPojazdow::otworz);
});
}  // namespace
