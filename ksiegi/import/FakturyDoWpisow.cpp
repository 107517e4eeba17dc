#include "FakturyDoWpisow.h"

#include <algorithm>

#include "WyszukiwanieImportu.h"
#include "ksiegi/entry/OpcjeWpisu.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/kartoteki/pola/PolaKartotek.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "ksiegi/registers/WartoscKsiegowa.h"

namespace {
Data wczesniejsza(const Data& a, const Data& b) {
  if (a.pusta()) return b;
  if (b.pusta()) return a;
  return a < b ? a : b;
}

// A correction counts in VAT where its type puts it (TypKorekty): 1 the
// corrected invoice's delivery, 2 and 3 its own day; without a type a
// decrease its own day (art. 29a ust. 13 ustawy o VAT), an increase the
// corrected invoice's (art. 29a ust. 17).
Data dataSprzedazyKorekty(const FakturaSprzedazy& k, const SumyFaktury& s) {
  const int typ = k.typKorekty != 0 ? k.typKorekty : s.brutto.znak() < 0 ? 2 : 1;
  if (typ != 1) return k.dataFaktury;
  const auto f = FakturySprzedazy::wczytaj(k.korygowana);
  if (!f) return k.dataFaktury;
  return f->dataDostawy.pusta() ? f->dataFaktury : f->dataDostawy;
}

// The invoice's header field on file; empty for an invoice that is not.
std::string poleFaktury(const KluczDokumentu& k, const char* pole) {
  KontekstZbioru kz;
  std::string w;
  if (XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}",
          {Wartosc(k.rok), Wartosc(SymbolDokumentu(k.symbol)), Wartosc(k.miesiac), Wartosc(k.numer)}))
    w = AllTrim(FieldGet(pole).tekstLub(""));
  XQLCLOSE();
  return w;
}

bool wTabeli(const char* tabela, const std::string& numer, const std::string& nazwaSkr) {
  KontekstZbioru kz;
  const bool jest = XQL(std::string("FROM ") + tabela + " WHERE NUMER_DOK={1} AND NAZWA_SKR={2}",
                        {Wartosc(AllTrim(numer)), Wartosc(AllTrim(nazwaSkr))});
  XQLCLOSE();
  return jest;
}

void wpisz(Pole& p, const Wartosc& w) { p.UstawDana(w, true); }

// With no account named, neither by the import's options nor by the buyer's
// card: the chart's first account of the sales register (a VAT payer), or
// of the book's revenue (one outside VAT); a lump-sum company's rates give
// no single choice.
std::string kontoSprzedazy() {
  const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
  const bool vat = u.podatnikVat, pkpir = u.ksiega;
  std::vector<KontoKsiegowe> konta = PlanKont::wszystkie();
  std::sort(konta.begin(), konta.end(), [](const auto& a, const auto& b) { return AllTrim(a.konto) < AllTrim(b.konto); });
  for (const auto& k : konta) {
    if (k.pojazd) continue;
    if (vat && k.rejestr == 1 && (!pkpir || KolumnaKsiazki::przychod(k.ksiega))) return AllTrim(k.konto);
    if (!vat && pkpir && k.rejestr == 0 && KolumnaKsiazki::przychod(k.ksiega)) return AllTrim(k.konto);
  }
  return {};
}
// The advances' revenue of a final invoice, in the book or the lump-sum
// register alone: a second part of the invoice's entry (`uid`), which is no
// duplicate of it.
bool wprowadzZaliczki(const WpisFakturySprzedazy& w, const std::string& konto, const Data& ksiegowanie, const Liczba& kwota,
                      const std::string& uid) {
  auto e = std::make_shared<EdycjaWpisuDyskretnaBezKsiegowania>();
  e->init("Wprowadzanie dokumentu księgowego", nullptr, 0, nullptr, ksiegowanie);
  e->aUidyCzesci = {uid};
  wpisz(*e->poleKlienta(), Wartosc(e->poleKlienta()->skrotNazwy(w.nazwaSkr)));
  e->ustawNumerDokumentu(w.numer);
  wpisz(*e->pole(EdycjaWpisu::DataDokumentu), Wartosc(w.data));
  e->ustawDate(w.data);
  wpisz(*e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego), Wartosc(w.korekta ? w.data : w.dataSprzedazy));
  wpisz(*e->pole(EdycjaWpisu::DataKsiegowania), Wartosc(ksiegowanie));
  wpisz(*e->poleKonta(), Wartosc(konto));
  wpisz(*e->pole(EdycjaWpisu::RejestrVat), Wartosc(0));
  e->ustawOpis("Zaliczki odliczone na fakturze " + w.numer);
  e->ustawKwote(kwota);
  e->WlaczeniePol();
  return e->zapiszIZamknij();
}

// Takes back an entry just written, found by its UID, with its payments.
void usunWpis(int rok, const std::string& uid) {
  KontekstZbioru k;
  OTWORZZBIOR("WPISY");
  UstawFiltrSQL("ROK={1} AND UID={2}", {Wartosc(rok), Wartosc(uid)});
  DbGoTop();
  if (!Eof()) FunkcjeKsiegowe::usunDokumentKsiegowy("WPISY");
  ZamknijZbior();
}
}  // namespace

WpisFakturySprzedazy wpisFakturySprzedazy(const FakturaSprzedazy& f, const SumyFaktury& s, const Liczba& kurs) {
  WpisFakturySprzedazy w;
  // A one-stop-shop sale's entry keeps its amounts in the invoice's currency,
  // as the return states them (art. 130c ustawy o VAT); any other's are in złoty.
  const bool wWalucie = Waluta::krajowa(f.waluta) || TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(f.typTransakcji);
  auto zl = [&](const Liczba& x) { return wWalucie ? x : Kursy::przelicz(x, kurs, f.waluta); };
  w.nazwaSkr = AllTrim(f.nazwaSkr);
  w.numer = f.numerFaktury.empty() ? f.klucz.etykieta() : AllTrim(f.numerFaktury);
  w.data = f.dataFaktury;
  w.korekta = SymbolKorekty(f.klucz.symbol);
  w.dataSprzedazy = w.korekta ? dataSprzedazyKorekty(f, s) : f.dataDostawy.pusta() ? f.dataFaktury : f.dataDostawy;
  w.typTransakcji = f.typTransakcji;
  for (const auto& [kod, x] : s.stawki) {
    const Liczba netto = zl(x.netto), vat = zl(x.vat);
    if (netto.zero() && vat.zero()) continue;
    w.stawki.push_back({kod, netto, vat});
    w.brutto += netto + vat;
  }
  w.termin = f.termin;
  w.formaZaplaty = AllTrim(f.formaZaplaty);
  w.zaplacono = zl(f.zaplacono);
  const std::string symbol = SymbolDokumentu(f.klucz.symbol);
  w.zaliczkowa = symbol == "FZ " || symbol == "KFZ";
  // The deduction lines of the final invoice, as FakturySprzedazy::odliczZaliczke names them.
  FakturaSprzedazy odliczenia = f;
  std::erase_if(odliczenia.pozycje, [](const PozycjaFaktury& p) {
    return !AllTrim(p.nazwa).starts_with("Faktura zaliczkowa ") && !AllTrim(p.nazwaRz).starts_with("Faktura zaliczkowa ");
  });
  if (!odliczenia.pozycje.empty())
    for (const auto& [kod, x] : FakturySprzedazy::policz(odliczenia).stawki) w.odliczoneZaliczki += zl(x.netto);
  w.przychod = przychodFakturySprzedazy(w.zaliczkowa, w.netto(), w.odliczoneZaliczki);
  return w;
}

Liczba WpisFakturySprzedazy::netto() const {
  Liczba n;
  for (const auto& x : stawki) n += x.netto;
  return n;
}

bool FakturyDoWpisow::wprowadzona(const KluczDokumentu& k) {
  const auto f = FakturySprzedazy::wczytaj(k);
  if (!f) return false;
  if (FunkcjeKsiegowe::istniejeUID(poleFaktury(k, "UID"))) return true;
  // Taken from the e-invoice system by its number (the import "Z Wefo").
  if (const std::string wefo = poleFaktury(k, "WEFO_REF"); !wefo.empty())
    for (const char* t : {"WPISY", "DZIENNIK"}) {
      KontekstZbioru kz;
      const bool jest = XQL(std::string("FROM ") + t + " WHERE WEFO_REF={1}", {Wartosc(wefo)});
      XQLCLOSE();
      if (jest) return true;
    }
  return wTabeli("WPISY", AllTrim(f->numerFaktury), f->nazwaSkr) || wTabeli("DZIENNIK", AllTrim(f->numerFaktury), f->nazwaSkr);
}

std::vector<KluczDokumentu> FakturyDoWpisow::niewprowadzoneMiesiaca(int rok, int miesiac) {
  std::vector<KluczDokumentu> w;
  for (const auto& f : FakturySprzedazy::lista(rok))
    if (f.dataFaktury.miesiac() == miesiac && !wprowadzona(f.klucz)) w.push_back(f.klucz);
  return w;
}

std::vector<KluczDokumentu> FakturyDoWpisow::zakres(const KluczDokumentu& od, const KluczDokumentu& do_) {
  std::vector<KluczDokumentu> w;
  const std::string symbol = SymbolDokumentu(od.symbol);
  auto numer = [](const KluczDokumentu& k) { return k.miesiac * 1000000L + k.numer; };
  for (const auto& f : FakturySprzedazy::lista(od.rok))
    if (f.klucz.symbol == symbol && numer(f.klucz) >= numer(od) && numer(f.klucz) <= numer(do_)) w.push_back(f.klucz);
  std::sort(w.begin(), w.end(), [&](const KluczDokumentu& a, const KluczDokumentu& b) { return numer(a) < numer(b); });
  return w;
}

namespace {
const char* const kSekcja = "WprowadzanieFakturSprzedazy";

std::shared_ptr<OpcjeWpisu> opcjeImportu() {
  auto opcje = std::make_shared<OpcjeWpisu>();
  IniFile ini;
  ini.load(OpcjeWpisu::PlikUstawien());
  opcje->CzytajZINI(ini);
  return opcje;
}

std::string kontoDomyslne(const OpcjeWpisu& opcje, const std::string& nazwaSkr) {
  std::string k = WyszukiwanieImportu::znajdzKonto(*opcje.oPrzychod, nazwaSkr, "");
  return k.empty() ? kontoSprzedazy() : k;
}
}  // namespace

std::string FakturyDoWpisow::kontoFaktury(const KluczDokumentu& k) {
  const auto f = FakturySprzedazy::wczytaj(k);
  return f ? kontoDomyslne(*opcjeImportu(), AllTrim(f->nazwaSkr)) : std::string();
}

std::vector<WynikFakturyDoWpisu> FakturyDoWpisow::wprowadz(const std::vector<KluczDokumentu>& faktury, const std::string& konto) {
  std::vector<WynikFakturyDoWpisu> wyniki;
  const auto opcjeWpisu = opcjeImportu();
  const OpcjeWpisu& opcje = *opcjeWpisu;
  for (const auto& k : faktury) {
    WynikFakturyDoWpisu r;
    r.klucz = k;
    // The check and the entry are one step for every workstation: two taking
    // the same invoice at once would both find it not entered yet.
    if (!SekcjaSieciowa::wejdz(kSekcja, true)) {
      r.komunikat = "Nie wprowadzono faktury " + k.etykieta() + ": faktury sprzedaży wprowadza teraz inne stanowisko – spróbuj ponownie za chwilę.";
      wyniki.push_back(r);
      continue;
    }
    struct Sekcja {
      ~Sekcja() { SekcjaSieciowa::opusc(kSekcja); }
    } sekcja;
    const auto f = FakturySprzedazy::wczytaj(k);
    if (!f) {
      r.komunikat = "Nie ma faktury " + k.etykieta() + ".";
      wyniki.push_back(r);
      continue;
    }
    if (wprowadzona(k)) {
      r.stan = WynikFakturyDoWpisu::JuzWprowadzona;
      r.komunikat = "Faktura " + f->numerFaktury + " jest już wśród wprowadzonych lub zaksięgowanych dokumentów.";
      wyniki.push_back(r);
      continue;
    }
    if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("FakturyDoWpisow:wprowadz " + k.etykieta()));
    const SumyFaktury s = FakturySprzedazy::policz(*f);
    if (s.procedurMarzy) {
      r.komunikat = "Faktura " + f->numerFaktury + " jest w procedurze marży: wprowadź ją w oknie wprowadzania dokumentów, z marżą (art. 120 "
                    "ust. 4 ustawy o VAT).";
      wyniki.push_back(r);
      continue;
    }
    const WpisFakturySprzedazy w = wpisFakturySprzedazy(*f, s, f->kurs);
    r.numer = w.numer;
    r.nazwaSkr = w.nazwaSkr;
    r.brutto = w.brutto;
    const std::string kontoWpisu = !AllTrim(konto).empty() ? AllTrim(konto) : kontoDomyslne(opcje, w.nazwaSkr);
    if (kontoWpisu.empty()) {
      r.komunikat = "Nie wprowadzono faktury " + w.numer + ": nie wiadomo, na które konto – podaj konto sprzedaży albo ustaw konto "
                    "przychodów w opcjach importu lub na karcie kontrahenta " + w.nazwaSkr + ".";
      wyniki.push_back(r);
      continue;
    }
    auto e = std::make_shared<EdycjaWpisuDyskretnaBezKsiegowania>();
    // Revenue is booked in its month (art. 14 ust. 1c ustawy o PIT): the
    // earlier of the delivery and the invoice; a correction on its own day.
    const Data ksiegowanie = w.korekta ? w.data : wczesniejsza(w.data, w.dataSprzedazy);
    e->init("Wprowadzanie dokumentu księgowego", nullptr, 0, nullptr, ksiegowanie);
    // The invoice's UID marks it entered; one without gets its own here,
    // which the advances' part of the entry names.
    std::string uid = poleFaktury(k, "UID");
    if (uid.empty()) uid = FunkcjeKsiegowe::newUID();
    e->ustawUid(uid);
    wpisz(*e->poleKlienta(), Wartosc(e->poleKlienta()->skrotNazwy(w.nazwaSkr)));
    e->ustawNumerDokumentu(w.numer);
    // The e-invoice number when the invoice has one. One not sent yet that
    // the company must send is issued outside the system for now, as in the
    // offline mode ("OFF"): sending it puts its number in this entry (the
    // entry has the invoice's UID). One the company need not send is "BFK".
    if (const std::string ref = poleFaktury(k, "WEFO_REF"); !ref.empty()) e->ustawWefoRef(ref);
    else e->ustawWefoTyp(FunkcjeWefo::wlaczony() && FunkcjeWefo::obowiazuje(w.data) ? "OFF" : "BFK");
    wpisz(*e->pole(EdycjaWpisu::DataDokumentu), Wartosc(w.data));
    e->ustawDate(w.data);
    wpisz(*e->pole(EdycjaWpisu::DataZdarzeniaGospodarczego), Wartosc(w.korekta ? w.data : w.dataSprzedazy));
    wpisz(*e->pole(EdycjaWpisu::DataKsiegowania), Wartosc(ksiegowanie));
    wpisz(*e->poleKonta(), Wartosc(kontoWpisu));
    e->ustawTypTransakcji(w.typTransakcji);
    e->zmianaTypuTransakcji();
    e->ustawKorekta(w.korekta);
    wpisz(*e->ustawieniaVat()->oDataSprzedazy, Wartosc(w.dataSprzedazy));
    // The invoice is a receivable of its gross amount, in its currency.
    if (!s.brutto.zero()) e->ustawRodzajRozliczenia(1);
    const bool obca = Waluta::obca(f->waluta) && e->rodzajRozliczenia() != 0;
    WpisFakturySprzedazy wz = w;
    if (obca) {
      // The entry's own rates: revenue's of the day before the delivery (art.
      // 11a ust. 1 ustawy o PIT), the VAT base's of the day before the tax
      // point (art. 31a ust. 1 ustawy o VAT, for an intra-Community supply
      // capped by art. 20 ust. 1); the invoice's rate where none is on file.
      e->ustawWalute(f->waluta);
      if (e->kurs().zero() && !f->kurs.zero()) e->ustawKurs(f->kurs);
      if (e->kursVAT().zero() && !e->wlasnyDzienKursuVat() && !e->kurs().zero()) e->ustawKursVAT(e->kurs());
      wz = wpisFakturySprzedazy(*f, s, e->kursVAT());
      r.brutto = wz.brutto;
    }
    Wartosc stawki = Wartosc::nowaTablica();
    for (const auto& x : wz.stawki) stawki.tablica().push_back(Wartosc::tablica({Wartosc(x.kod), Wartosc(x.netto), Wartosc(x.vat)}));
    e->ustawKwoty(stawki, Wartosc::nowaTablica());
    // An advance goes into the VAT register only: it is no revenue yet.
    if (w.zaliczkowa) {
      e->lZaliczka = true;
      wpisz(*e->pole(EdycjaWpisu::KolumnaPKPiR), Wartosc(0));
    }
    e->WlaczeniePol();
    // Outside the VAT registers (a company outside VAT, or an account with
    // no register) the rates have no panel: the book's column or the lump
    // sum's rate the account sets takes the revenue, net for a VAT payer.
    if (e->rodzajRejestru() == 0) e->ustawKwote(UstawieniaFirmyRoku::podatnikVatWRoku(e->rokKsiegowy()) ? wz.netto() : wz.brutto);
    if (obca) e->ustawDoZaplaty(s.brutto, false);
    if (!w.formaZaplaty.empty()) e->ustawFormePlatnosci(w.formaZaplaty);
    if (!w.termin.pusta()) e->ustawTerminZaplaty(w.termin);
    const Liczba zaplacono = obca ? f->zaplacono : w.zaplacono;
    if (zaplacono.znak() > 0) e->ustawZaplacono(zaplacono);
    if (e->zapiszIZamknij()) {
      r.stan = WynikFakturyDoWpisu::Wprowadzona;
      // The advances the final invoice deducts are its revenue too, which
      // their own invoices did not bring: booked beside it, outside the VAT
      // registers, whose tax their invoices stated. Both parts or neither.
      if (const Liczba zaliczki = w.przychod - w.netto();
          !w.zaliczkowa && !zaliczki.zero() && !wprowadzZaliczki(w, kontoWpisu, ksiegowanie, zaliczki, uid)) {
        usunWpis(ksiegowanie.rok(), uid);
        r.stan = WynikFakturyDoWpisu::Odrzucona;
        r.komunikat = "Nie wprowadzono faktury " + w.numer + ": nie zapisano przychodu z odliczonych na niej zaliczek.";
      }
    } else {
      r.komunikat = "Nie wprowadzono faktury " + w.numer + ".";
    }
    wyniki.push_back(r);
  }
  return wyniki;
}

std::string FakturyDoWpisow::opis(const std::vector<WynikFakturyDoWpisu>& wyniki, const std::string& nowaLinia) {
  std::string t;
  size_t wprowadzone = 0;
  for (const auto& r : wyniki) {
    if (r.stan == WynikFakturyDoWpisu::Wprowadzona) {
      ++wprowadzone;
      t += "Wprowadzono fakturę " + r.numer + ": " + r.nazwaSkr + ", razem " + ZapisKwot::kwotaCzytelna(r.brutto) + ".";
    } else if (r.stan == WynikFakturyDoWpisu::JuzWprowadzona) {
      t += "Pominięto: " + r.komunikat;
    } else {
      t += r.komunikat;
    }
    t += nowaLinia;
  }
  return t + "Wprowadzono faktur: " + std::to_string(wprowadzone) + " z " + std::to_string(wyniki.size()) + ".";
}
