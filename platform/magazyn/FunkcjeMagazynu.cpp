#include "FunkcjeMagazynu.h"

#include "FakturySprzedazy.h"
#include "platform/Funkcje.h"
#include "platform/runtime/Adaptery.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {
constexpr int kRejestrSprzedazy = 1;

using PoleBiezacegoRekordu::kwota;
using PoleBiezacegoRekordu::tekst;
int typ() { return PoleIstnieje("TYP_FAKT") ? FieldGet("TYP_FAKT").calkowitaLub(0) : 0; }

KluczDokumentu biezacyKlucz() {
  return {FieldGet("ROK").calkowitaLub(0), SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")), FieldGet("MIESIAC").calkowitaLub(0),
          FieldGet("NUMER").calkowitaLub(0)};
}

// The current row as an invoice line (an order row has no state before).
PozycjaFaktury biezacaPozycja() {
  PozycjaFaktury p;
  p.ilosc = kwota("ILOSC");
  p.cena = kwota("CENA");
  p.iloscRz = kwota("ILOSC_RZ");
  p.cenaRz = kwota("CENA_RZ");
  return p;
}

std::vector<Wartosc> wartosci(const KluczDokumentu& k) {
  return {Wartosc(k.rok), Wartosc(SymbolDokumentu(k.symbol)), Wartosc(k.miesiac), Wartosc(k.numer)};
}

std::string bezOdstepow(std::string_view s) { return StrTran(AllTrim(s), " "); }
}  // namespace

Liczba FunkcjeMagazynu::cenaNetto(const Liczba& brutto, int kod, const Data& data) { return brutto - StawkiVAT::vatOdBrutto(brutto, kod, data); }
Liczba FunkcjeMagazynu::cenaBrutto(const Liczba& netto, int kod, const Data& data) { return netto + StawkiVAT::vatOdNetto(netto, kod, data); }

// ---- the current header

std::string FunkcjeMagazynu::numerFaktury(std::string_view faktura, std::string_view, std::string_view dopisek) {
  return AllTrim(AllTrim(faktura) + AllTrim(dopisek));
}

std::string FunkcjeMagazynu::numerDokumentu() { return biezacyKlucz().etykieta(); }
bool FunkcjeMagazynu::podatnikiemJestNabywca() { return odwrotneObciazenie(typ(), kRejestrSprzedazy); }
bool FunkcjeMagazynu::samofakturowanie() { return PoleIstnieje("LFAKT_SF") && FieldGet("LFAKT_SF").logicznaLub(false); }

bool FunkcjeMagazynu::fakturaKoncowa() {
  KontekstZbioru kz;
  bool jest = false;
  for (bool b = XQL("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosci(biezacyKlucz())); b && !jest;
       b = XQLNEXT())
    jest = ZaczynaSieOd(AllTrim(FieldGet("NAZWA").tekstLub("")), "Faktura zaliczkowa");
  XQLCLOSE();
  return jest;
}

std::string FunkcjeMagazynu::POWOD_K() { return tekst("POWOD_K"); }

Wartosc FunkcjeMagazynu::PobierzDodatkowyOpisZWefoEx(std::string_view wefoEx) {
  Tablica w;
  for (const auto& linia : Podziel(StrTran(wefoEx, "\r"), "\n")) {
    if (AllTrim(linia).empty()) continue;
    auto c = Podziel(linia, ";");
    std::string klucz = AllTrim(c[0]), wartosc = c.size() > 1 ? AllTrim(c[1]) : "";
    if (klucz.empty()) continue;
    Wartosc nr;
    if (c.size() > 2 && !AllTrim(c[2]).empty()) nr = Wartosc(Val(AllTrim(c[2])));
    w.push_back(Wartosc::tablica({Wartosc(klucz), Wartosc(wartosc), nr}));
  }
  return Wartosc(std::move(w));
}

int FunkcjeMagazynu::ikona() {
  if (!tekst("WEFO_REF").empty()) return 1;
  int kod = static_cast<int>(Val(tekst("WEFO_KOD")).calkowita());
  if (kod >= 400 && kod <= 499) return 2;
  return tekst("REF_NUM").empty() ? 0 : 3;
}

std::string FunkcjeMagazynu::typDokumentu() {
  std::string s = SymbolDokumentu(tekst("SYMBOL"));
  if (SymbolKorekty(s)) return "Korekta";
  if (s == "FZ ") return "Zaliczkowa";
  if (s == "FA " && fakturaKoncowa()) return "Końcowa";
  return samofakturowanie() ? "Samofakturowanie" : "Faktura";
}

// ---- the current line

std::string FunkcjeMagazynu::OPIS() { return tekst("OPIS"); }
std::string FunkcjeMagazynu::OPIS_RZ() { return tekst("OPIS_RZ"); }
Liczba FunkcjeMagazynu::cenaJednostkowa(std::string_view) { return kwota("CENA"); }
Liczba FunkcjeMagazynu::cenaJednostkowaPrzedKorekta(std::string_view) { return kwota("CENA_RZ"); }
Liczba FunkcjeMagazynu::cenaJednostkowaPoKorekcie(std::string_view) { return kwota("CENA"); }
Liczba FunkcjeMagazynu::wartosc(std::string_view symbol) { return FakturySprzedazy::wartoscPozycji(biezacaPozycja(), SymbolKorekty(symbol)); }
Liczba FunkcjeMagazynu::wartoscPrzedKorekta(std::string_view) { return FakturySprzedazy::wartoscPrzedKorekta(biezacaPozycja()); }
Liczba FunkcjeMagazynu::wartoscPoKorekcie(std::string_view) { return FakturySprzedazy::wartoscPoKorekcie(biezacaPozycja()); }

// ---- documents by key

Liczba FunkcjeMagazynu::wartoscDokumentu(int rok, std::string_view symbol, int miesiac, int numer, bool brutto, bool wWalucie,
                                         std::optional<int> kodStawki) {
  KluczDokumentu k{rok, SymbolDokumentu(symbol), miesiac, numer};
  KontekstZbioru kz;
  if (!XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosci(k))) return Liczba(0);
  bool cenyBrutto = FieldGet("CENA_BRT").logicznaLub(false);
  Data data = FieldGet("DATA_FAKT").dataLub();
  std::string waluta = tekst("WALUTA");
  Liczba kurs = kwota("KURS");
  const bool marza = FakturySprzedazy::procedurMarzy(tekst("FAKTURAT"));
  const std::string kraj = FakturySprzedazy::krajOss(FieldGet("TYP_FAKT").calkowitaLub(0), !tekst("KRAJ").empty() ? tekst("KRAJ") : tekst("NIP_KOD"));
  XQLCLOSE();
  SumyFaktury s = FakturySprzedazy::policz(PozycjeDokumentu("OBROTYT", k), cenyBrutto, SymbolKorekty(k.symbol), data, marza, kraj);
  Liczba w;
  if (!kodStawki) {
    w = brutto ? s.brutto : s.netto;
  } else if (auto it = s.stawki.find(*kodStawki); it != s.stawki.end()) {
    w = brutto ? it->second.brutto : it->second.netto;
  }
  return wWalucie || Waluta::krajowa(waluta) ? w : Kursy::przelicz(w, kurs, waluta);
}

std::string FunkcjeMagazynu::numerZamowienia(int rok, std::string_view symbol, int miesiac, int numer) {
  return KluczDokumentu{rok, SymbolDokumentu(symbol), miesiac, numer}.etykieta();
}

Liczba FunkcjeMagazynu::wartoscZamowieniaBrutto(int rok, std::string_view symbol, int miesiac, int numer) {
  KluczDokumentu k{rok, SymbolDokumentu(symbol), miesiac, numer};
  KontekstZbioru kz;
  bool cenyBrutto = false;
  Data data;
  if (XQL("FROM ZAMOWD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosci(k))) {
    cenyBrutto = FieldGet("CENA_BRT").logicznaLub(false);
    data = FieldGet("DATA_DOK").dataLub();
    XQLCLOSE();
  }
  return FakturySprzedazy::policz(PozycjeDokumentu("ZAMOWT", k), cenyBrutto, false, data).brutto;
}

// ---- bank accounts

void FunkcjeMagazynu::DodajKontoBankoweDlaFaktury(Wartosc& konta, std::string_view konto) {
  std::string k = AllTrim(konto);
  if (k.empty()) return;
  if (!konta.jestTablica()) konta = Wartosc::nowaTablica();
  konta.tablica().push_back(Wartosc::tablica({Wartosc(k)}));
}

void FunkcjeMagazynu::DodajDomyslneKontaBankoweDlaFaktury(Wartosc& konta, std::string_view waluta) {
  std::string w = Upper(AllTrim(waluta));
  std::vector<std::string> numery;
  {
    KontekstZbioru kz;
    for (bool b = XQL("FROM KONTAB WHERE DOMYSLNE={1}", {Wartosc(true)}); b; b = XQLNEXT()) {
      std::string wk = Upper(tekst("WALUTA"));
      // An account without a currency is the złoty account.
      bool pasuje = wk.empty() ? Waluta::krajowa(w) || w.empty() : wk == w || (Waluta::krajowa(wk) && Waluta::krajowa(w));
      if (pasuje) numery.push_back(tekst("KONTO"));
    }
    XQLCLOSE();
  }
  for (const auto& n : numery)
    if (!SprawdzCzyKontoBankoweDodaneDlaFaktury(konta, n)) DodajKontoBankoweDlaFaktury(konta, n);
}

bool FunkcjeMagazynu::SprawdzCzyKontoBankoweDodaneDlaFaktury(const Wartosc& konta, std::string_view konto) {
  if (!konta.jestTablica()) return false;
  std::string k = bezOdstepow(konto);
  for (const auto& e : konta.tablica()) {
    Wartosc n = e.jestTablica() && !e.tablica().empty() ? e.tablica()[0] : e;
    if (bezOdstepow(n.tekstLub("")) == k) return true;
  }
  return false;
}

// ---- notes of a correction

namespace {
const char* kBylo = "Było: ";
const char* kWinnoByc = "Winno być: ";
}  // namespace

std::string WprowadzanieDokumentowMagazynu::zakodujNotatki(std::string_view bylo, std::string_view winnoByc, std::string_view uwagi) {
  std::string w;
  if (!AllTrim(bylo).empty() || !AllTrim(winnoByc).empty())
    w = std::string(kBylo) + StrTran(AllTrim(bylo), "\n", " ") + "\n" + kWinnoByc + StrTran(AllTrim(winnoByc), "\n", " ") + "\n";
  return w + std::string(uwagi);
}

Wartosc WprowadzanieDokumentowMagazynu::dekodujNotatki(std::string_view notatki, int rodzaj) {
  if (rodzaj != 2) return Wartosc();
  std::string bylo, winno;
  bool jest = false;
  for (const auto& l : Podziel(StrTran(notatki, "\r"), "\n")) {
    if (ZaczynaSieOd(l, kBylo)) {
      bylo = AllTrim(l.substr(std::string(kBylo).size()));
      jest = true;
    } else if (ZaczynaSieOd(l, kWinnoByc)) {
      winno = AllTrim(l.substr(std::string(kWinnoByc).size()));
      jest = true;
    }
  }
  if (!jest) return Wartosc();
  return Wartosc::tablica({Wartosc(bylo), Wartosc(winno)});
}

// ---------------------------------------------------------------- by name
// FunkcjeMagazynu():numerFaktury(FAKTURA, SYMBOL, FAKTURA_DN), as the e-invoice writers call it.
namespace {
struct KlasaFunkcjeMagazynu : Obiekt {};
struct KlasaWprowadzanieDokumentow : Obiekt {};

// The current header's transaction type when none is passed.
int typLubBiezacy(Argumenty a) {
  if (!arg(a, 0).nil()) return arg(a, 0).calkowitaLub(0);
  return WybranyObszar() != 0 ? typ() : 0;
}
// The buyer's prefix of the current document; a type asked with no document at hand has none.
std::string prefiks() { return WybranyObszar() != 0 && PoleIstnieje("NIP_KOD") ? FieldGet("NIP_KOD").tekstLub("") : ""; }

// A test of the transaction type that takes the current header's type when none is passed.
template <bool (*F)(int)>
MetodaKlasy zTypem() {
  return [](Klasa&, Argumenty a) { return Wartosc(F(typLubBiezacy(a))); };
}

Rejestracja<KlasaFunkcjeMagazynu> rFunkcje("FunkcjeMagazynu", "", "Magazyn", [](Definicja<KlasaFunkcjeMagazynu>& d) {
  using F = FunkcjeMagazynu;
  d.metodaKlasy("wartosciDokumentuZapisaneWWalucieObcej", zTypem<&F::wartosciDokumentuZapisaneWWalucieObcej>())
      .metodaKlasy("MechanizmPodzielonejPlatnosci", zTypem<&F::MechanizmPodzielonejPlatnosci>())
      .metodaKlasy("wewnatrzwspolnotowaDostawaTowarow", zTypem<&F::wewnatrzwspolnotowaDostawaTowarow>())
      .metodaKlasy("eksportTowarow", zTypem<&F::eksportTowarow>())
      .metodaKlasy("pozaTerytoriumKraju", zTypem<&F::pozaTerytoriumKraju>())
      .metodaKlasy("OSS", zTypem<&F::OSS>())
      .metodaKlasy("wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc", zTypem<&F::wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc>())
      .metodaKlasy("wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc", zTypem<&F::wewnatrzwspolnotoweSwiadczenieUslugNaOdleglosc>())
      .metodaKlasy("ktorakolwiekKrajowa", zTypem<&F::ktorakolwiekKrajowa>())
      .metodaKlasy("wymaganyKodPL", zTypem<&F::wymaganyKodPL>())
      .metodaKlasy("pozaTerytoriumKrajuArt100",
                   [](Klasa&, Argumenty a) { return Wartosc(F::pozaTerytoriumKrajuArt100(typLubBiezacy(a), prefiks())); })
      // Without arguments: whether the buyer settles the tax on the current document.
      .metodaKlasy("odwrotneObciazenie",
                   [](Klasa&, Argumenty a) {
                     if (arg(a, 0).nil()) return Wartosc(F::podatnikiemJestNabywca());
                     return Wartosc(F::odwrotneObciazenie(arg(a, 0).calkowitaLub(0), arg(a, 1).calkowitaLub(0)));
                   })
      .metodaKlasy("importUslug", &F::importUslug)
      .metodaKlasy("WewnatrzwspolnotoweNabycieTowarow", &F::WewnatrzwspolnotoweNabycieTowarow)
      .metodaKlasy("wewnatrzwspolnotoweNabycieSrodkaTransportu", &F::wewnatrzwspolnotoweNabycieSrodkaTransportu)
      .metodaKlasy("wewnatrzwspolnotoweNabyciePaliwSilnikowych", &F::wewnatrzwspolnotoweNabyciePaliwSilnikowych)
      .metodaKlasy("doWyliczeniaProporcji", &F::doWyliczeniaProporcji)
      .metodaKlasy("cenaNetto", &F::cenaNetto)
      .metodaKlasy("cenaBrutto", &F::cenaBrutto)
      .metodaKlasy("numerFaktury", &F::numerFaktury)
      .metodaKlasy("numerDokumentu", &F::numerDokumentu)
      .metodaKlasy("podatnikiemJestNabywca", &F::podatnikiemJestNabywca)
      .metodaKlasy("samofakturowanie", &F::samofakturowanie)
      .metodaKlasy("fakturaKoncowa", &F::fakturaKoncowa)
      .metodaKlasy("POWOD_K", &F::POWOD_K)
      .metodaKlasy("PobierzDodatkowyOpisZWefoEx", &F::PobierzDodatkowyOpisZWefoEx)
      .metodaKlasy("ikona", &F::ikona)
      .metodaKlasy("typDokumentu", &F::typDokumentu)
      .metodaKlasy("OPIS", &F::OPIS)
      .metodaKlasy("OPIS_RZ", &F::OPIS_RZ)
      .metodaKlasy("cenaJednostkowa", &F::cenaJednostkowa)
      .metodaKlasy("cenaJednostkowaPrzedKorekta", &F::cenaJednostkowaPrzedKorekta)
      .metodaKlasy("cenaJednostkowaPoKorekcie", &F::cenaJednostkowaPoKorekcie)
      .metodaKlasy("wartosc", &F::wartosc)
      .metodaKlasy("wartoscPrzedKorekta", &F::wartoscPrzedKorekta)
      .metodaKlasy("wartoscPoKorekcie", &F::wartoscPoKorekcie)
      // (year, symbol, month, number, gross?, in its currency, net?, mode, -, rate code): the gross
      // form passes its fifth argument, the net form leaves it out.
      .metodaKlasy("wartoscDokumentu",
                   [](Klasa&, Argumenty a) {
                     auto n = [&](size_t i) { return arg(a, i).calkowitaLub(0); };
                     return Wartosc(F::wartoscDokumentu(n(0), arg(a, 1).tekstLub(""), n(2), n(3), !arg(a, 4).nil(),
                                                        arg(a, 5).logicznaLub(false),
                                                        arg(a, 9).nil() ? std::nullopt : std::optional<int>(n(9))));
                   })
      .metodaKlasy("numerZamowienia", &F::numerZamowienia)
      .metodaKlasy("wartoscZamowieniaBrutto", &F::wartoscZamowieniaBrutto)
      // The list is changed in place: the caller's array is the same object.
      .metodaKlasy("DodajKontoBankoweDlaFaktury",
                   [](Klasa&, Argumenty a) {
                     Wartosc k = arg(a, 0);
                     std::string konto = arg(a, 2).tekstLub("");
                     if (k.jestTablica()) F::DodajKontoBankoweDlaFaktury(k, konto.empty() ? arg(a, 1).tekstLub("") : konto);
                     return k;
                   })
      .metodaKlasy("DodajDomyslneKontaBankoweDlaFaktury",
                   [](Klasa&, Argumenty a) {
                     Wartosc k = arg(a, 0);
                     if (k.jestTablica()) F::DodajDomyslneKontaBankoweDlaFaktury(k, arg(a, 1).tekstLub(""));
                     return k;
                   })
      .metodaKlasy("SprawdzCzyKontoBankoweDodaneDlaFaktury", &F::SprawdzCzyKontoBankoweDodaneDlaFaktury);
});

Rejestracja<KlasaWprowadzanieDokumentow> rWprowadzanie("WprowadzanieDokumentowMagazynu", "", "Magazyn",
                                                        [](Definicja<KlasaWprowadzanieDokumentow>& d) {
                                                          d.metodaKlasy("dekodujNotatki", &WprowadzanieDokumentowMagazynu::dekodujNotatki)
                                                              .metodaKlasy("zakodujNotatki",
                                                                           &WprowadzanieDokumentowMagazynu::zakodujNotatki);
                                                        });
}  // namespace
