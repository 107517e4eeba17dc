#include "ZestawienieDziennika.h"

#include "platform/Funkcje.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"

KwotyDokumentu KwotyDokumentu::biezacy() {
  KwotyDokumentu k;
  ZrodloPol* z = DomyslneZrodloPol();
  if (!z) return k;
  k.wRejestrze = PoleIstnieje("REJESTR") && !FieldGet("REJESTR").liczbaLub(Liczba(0)).zero();
  if (k.wRejestrze) {
    k.brutto = StawkiVAT::FieldTotalBrutto(*z);
    k.netto = StawkiVAT::FieldTotalNetto(*z);
    k.vat = StawkiVAT::FieldTotalVat(*z);
  } else {
    k.brutto = PoleIstnieje("BRUTTO") ? FieldGet("BRUTTO").liczbaLub(Liczba(0)) : Liczba(0);
  }
  return k;
}

KwotyDokumentu& KwotyDokumentu::operator+=(const KwotyDokumentu& k) {
  wRejestrze = wRejestrze || k.wRejestrze;
  brutto += k.brutto;
  netto += k.netto;
  vat += k.vat;
  return *this;
}

ZestawienieDziennika zestawienieDziennika(const std::vector<DokumentZestawienia>& dokumenty, bool ryczalt, int rodzaj) {
  namespace K = KolumnaKsiazki;
  ZestawienieDziennika z;
  SumyKolumnKsiegi ksiega;
  auto dodaj = [](std::array<Liczba, 3>& a, const DokumentZestawienia& d) {
    a[0] += d.brutto;
    a[1] += d.netto;
    a[2] += d.vat;
  };
  for (const auto& d : dokumenty) {
    if (d.fakturaDoParagonu || d.ksiega == 0) continue;
    if (ryczalt) {
      if (d.ksiega != 5) dodaj(z.przychody, d);
      continue;
    }
    ksiega += d.kolumny;
    if (K::przychod(d.ksiega)) dodaj(z.przychody, d);
    else if (d.ksiega >= K::Zakup && d.ksiega <= K::PozostaleWydatki) dodaj(z.koszty, d);
    else if (d.ksiega == K::Inne) dodaj(z.pozaBilansowe, d);
  }
  if (!ryczalt) {
    const DochodZSum dochod = DochodZSumKsiegi(ZRazemKsiegi(rodzaj, ksiega));
    z.przychody[1] = dochod.przychod;
    z.koszty[1] = dochod.koszty;
    z.pozaBilansowe[1] = ksiega.inne;
  }
  for (size_t i = 0; i < 3; ++i) z.dochod[i] = z.przychody[i] - z.koszty[i];
  return z;
}
