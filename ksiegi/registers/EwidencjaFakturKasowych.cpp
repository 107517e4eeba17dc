/*
 * Builds the register of cash-method invoices by walking the source documents of the years in
 * range and copying those that pass a chain of filters. otworz opens the register's table, has it
 * filled and returns its work area. For each copied row the accounting year is filled in and the
 * payments table is searched for the date of the latest payment.
 */
#include "EwidencjaFakturKasowych.h"

#include "UstawieniaFirmyRoku.h"

#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/runtime/Adaptery.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/KazdyWiersz.h"

namespace {
using K = EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa;

using PoleWiersza::pole;
// Lump-sum codes that are no revenue of the register.
constexpr int kPomijanyKodRyczaltu = 5;
// Invoices issued to receipts stay out from 1 October 2020 (ustawa o VAT,
// art. 106b ust. 5) unless the company keeps them in.
const Data kFakturyDoParagonow(2020, 10, 1);
}  // namespace

K::EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa(int obszar) : EwidencjaKsiegowa(obszar) {}

void K::przygotuj() {
  // Reset ahead of the base preparation, so that preparing again starts from 1.
  nNumer = 1;
  EwidencjaKsiegowa::przygotuj();
}

// The row number is a member, so it runs on if this is called for another table within one
// preparation.
void K::przegladajDokumenty(std::string_view tabela) {
  auto e = std::make_shared<EnumeratorRekordow>(std::string(tabela), 10, katalogDanych);
  e->OdRoku = dataOd.rok();
  e->DoRoku = dataDo.rok();
  e->Otworz();
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool fp = u.fakturyDoParagonowWKsiedze;
  const bool ksiega = u.ksiega, ryczalt = u.ryczalt;
  const Wartosc enumerator{ObiektPtr(e)};
  while (e->Nastepny()) {
    krok();
    // Comes before the filters, so documents left out of the register pass through it too.
    FunkcjeKsiegowe::uzupelnijUIDJesliBrakuje();
    ZrodloPol& wpis = RekordObszaru(e->obszarRoku());
    if (!Ewidencje::CzyZgadzaSieEwidencja(numerEwidencji, pole(wpis, "NR_EWID").calkowitaLub(0))) continue;
    const Data data = pole(wpis, "DATA").dataLub();
    // Both end dates belong to the range; a document without a date is left out.
    if (data.pusta() || data < dataOd || dataDo < data) continue;
    if (!fp && AllTrim(pole(wpis, "OZN_VAT").tekstLub("")) == "FP" && !(data < kFakturyDoParagonow)) continue;
    if (!pole(wpis, "KAS_PIT").logicznaLub(false)) continue;
    const int kod = pole(wpis, "KSIEGA").calkowitaLub(0);
    // The book is tested first, so it decides when both forms are set; a company with neither gets
    // no rows.
    if (ksiega) {
      if (!KolumnaKsiazki::przychod(kod) || FunkcjeKsiegowe::ulgaNaZleDlugi()) continue;
    } else if (ryczalt) {
      if (kod == 0 || kod == kPomijanyKodRyczaltu || FunkcjeKsiegowe::ulgaNaZleDlugiWRyczalcie()) continue;
    } else {
      continue;
    }
    const int rok = e->Rok;
    // The number is taken only once every filter has passed, so the register is numbered without
    // gaps.
    kopiuj(Wartosc(static_cast<long long>(nNumer++)), true, [&] {
      uzupelnijRokKsiegowy(enumerator);
      UzupelnijDateUregulowaniaNaleznosci(RekordObszaru(nWorkSpace), rok);
    });
  }
  e->Zamknij();
}

// The row must already hold NAZWA_SKR, NUMER_DOK and DATA, since the payments are looked up by
// them and the year.
Data K::UzupelnijDateUregulowaniaNaleznosci(ZrodloPol& wiersz, int rok) {
  const std::string skrot = pole(wiersz, "NAZWA_SKR").tekstLub(""), numer = pole(wiersz, "NUMER_DOK").tekstLub("");
  const Data dataDok = pole(wiersz, "DATA").dataLub();
  Data uregulowanie;
  KazdyWiersz("FROM ZAPLATK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA_DOK={4}",
              {Wartosc(rok), Wartosc(skrot), Wartosc(numer), Wartosc(dataDok)}, [&](ZrodloPol& zaplata) {
                const Data d = PoleWiersza::data(zaplata, "DATA");
                // Keeps the latest date whatever order the payments come in: 20 April and then 5
                // March give 20 April. Without payments the date stays empty and is written so.
                if (uregulowanie.pusta() || uregulowanie < d) uregulowanie = d;
              });
  if (const int i = wiersz.indeksPola("DATA_UN"); i >= 0) wiersz.ustawPole(i, Wartosc(uregulowanie));
  return uregulowanie;
}

int K::otworz(const Data& od, const Data& doDnia, std::optional<int> numer, std::optional<bool> zWpisami, const std::string& katalog,
              bool bezOkna) {
  const int obszar = OTWORZZBIOR("EFDPRMK", Wartosc(), Wartosc(), Wartosc(false));
  K e(obszar);
  e.przygotujWOknie("Trwa przygotowywanie ewidencji...", od, doDnia, numer, zWpisami, katalog, bezOkna);
  OrdSetFocus(1);
  DbGoTop();
  // The work area stays open for the caller, placed on the first row in order 1.
  return obszar;
}

namespace {
Rejestracja<K> gEfdprmk("EwidencjaFakturDokumentujacychPrzychodyRozliczaneMetodaKasowa", "EwidencjaKsiegowa", "Ksiegi", [](Definicja<K>& d) {
  d.konstruktor<int>().odczyt("nNumer", &K::nNumer).metoda("przygotuj", &K::przygotuj).metodaKlasy("otworz", &K::otworz);
});
}  // namespace
