#include "ZestawienieDziennika.h"

#include <algorithm>

#include "platform/Funkcje.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/StawkiVAT.h"

KwotyDokumentu KwotyDokumentu::zRekordu(ZrodloPol& r) {
  KwotyDokumentu k;
  const auto liczba = [&r](std::string_view n) {
    const int i = r.indeksPola(n);
    return i < 0 ? Liczba(0) : r.pole(i).liczbaLub(Liczba(0));
  };
  k.wRejestrze = !liczba("REJESTR").zero();
  if (k.wRejestrze) {
    k.brutto = StawkiVAT::FieldTotalBrutto(r);
    k.netto = StawkiVAT::FieldTotalNetto(r);
    k.vat = StawkiVAT::FieldTotalVat(r);
  } else {
    k.brutto = liczba("BRUTTO");
  }
  return k;
}

std::optional<KwotyDokumentu> KwotyDokumentu::listyObszaru() {
  // The fields a record's amounts read, as zRekordu() reads them: the sums
  // are linear in them, so the sums of the fields give the sum of the amounts.
  std::vector<std::string> pola;
  auto zbierz = [&pola](const std::string& n) {
    if (!n.empty() && PoleIstnieje(n) && std::find(pola.begin(), pola.end(), n) == pola.end()) pola.push_back(n);
    return Liczba(0);
  };
  StawkiVAT::SumaBrutto(zbierz);
  StawkiVAT::SumaNetto(zbierz);
  StawkiVAT::SumaVat(zbierz);
  zbierz("BRUTTO");
  const bool rejestr = PoleIstnieje("REJESTR");
  SumyWGrupach grupy;
  if (!SumyPolObszaru(rejestr ? "REJESTR" : "", pola, grupy)) return std::nullopt;
  KwotyDokumentu s;
  for (const auto& grupa : grupy) {
    const std::vector<Liczba>& sumy = grupa.second;
    auto pole = [&](const std::string& n) {
      const auto it = std::find(pola.begin(), pola.end(), n);
      return it == pola.end() ? Liczba(0) : sumy[static_cast<size_t>(it - pola.begin())];
    };
    KwotyDokumentu k;
    k.wRejestrze = rejestr && !grupa.first.liczbaLub(Liczba(0)).zero();
    if (k.wRejestrze) {
      k.brutto = StawkiVAT::SumaBrutto(pole);
      k.netto = StawkiVAT::SumaNetto(pole);
      k.vat = StawkiVAT::SumaVat(pole);
    } else {
      k.brutto = pole("BRUTTO");
    }
    s += k;
  }
  return s;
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
