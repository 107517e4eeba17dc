/*
 * Reckons, checks, stores, reads back and prints sales invoices, their corrections and the
 * customer orders behind advance invoices. On saving, zapisz completes the invoice from the
 * customer card, refuses what breaks a rule, lets policz reckon the totals and writes header,
 * lines, parties, order link and payment in one transaction; wczytaj gathers the same rows again.
 * A correction holds changes, so its totals can be added to those of the invoice it corrects. A
 * final invoice is tied to its advances by the name text of its deduction lines. FieldGet and
 * FieldPut work on the current record, so a query or an opened table must come first.
 */
#include "FakturySprzedazy.h"

#include <algorithm>
#include <set>

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/kartoteki/Kartoteki.h"
#include "platform/runtime/ZapisKwot.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"

namespace {
// The placeholders {1} to {4} are filled by position from wartosciKlucza, so the order of
// conditions here and of values there must change together.
const char* kZapytanieDokumentu = "FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}";
// The symbols zapisz accepts, in the padded three-character form SymbolDokumentu returns. An entry
// written "FA" without its blank would never match. KWZ counts as a correction in SymbolKorekty
// but is not accepted for saving here.
const std::vector<std::string> kSymbole = {"FA ", "FZ ", "KFA", "KFZ"};

// The symbol goes into the query as it stands, so callers taking a key from outside pad it with
// SymbolDokumentu first.
std::vector<Wartosc> wartosciKlucza(const KluczDokumentu& k) {
  return {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac), Wartosc(k.numer)};
}

// A field the table lacks reads as empty text instead of being fetched. Only trailing blanks are
// cut; callers that need both ends clean add AllTrim.
std::string tekst(std::string_view pole) { return PoleIstnieje(pole) ? RTrim(FieldGet(pole).tekstLub("")) : ""; }
using PoleObowiazkowe::calk;
using PoleObowiazkowe::kwota;

// Gives 3 as "03" and leaves 12 as "12", the form of the month in a document label.
std::string dwieCyfry(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

// Codes without VAT: exempt, not taxed in the country, the zero rate.
bool bezVat(int kod) { return kod == StawkiVAT::Zwolnione || kod == StawkiVAT::NiePodlega || kod == 0; }

// Reckons the tax on a whole rate's sum, not on a line. With gross prices the tax is taken out of
// the base, with net prices it is added on top. A non-empty krajOss switches from the domestic
// rate of the code to the buyer country's rate. An untaxed code or a zero base returns before any
// rate is looked up.
Liczba vatStawki(const Liczba& podstawa, int kod, bool cenyBrutto, const Data& data, std::string_view krajOss) {
  if (bezVat(kod) || podstawa.zero()) return Liczba(0);
  if (!krajOss.empty()) {
    const Liczba stawka = FakturySprzedazy::stawkaProcent(kod, data, krajOss);
    return cenyBrutto ? StawkiVAT::vatZBrutto(podstawa, stawka) : StawkiVAT::vatZNetto(podstawa, stawka);
  }
  return cenyBrutto ? StawkiVAT::vatOdBrutto(podstawa, kod, data) : StawkiVAT::vatOdNetto(podstawa, kod, data);
}

// Adds one sum to its rate's row, which the map creates at zero on first use. The base is gross or
// net by the price mode and the third figure is derived: gross 123 with tax 23 gives net 100, net
// 100 with tax 23 gives gross 123. policz calls it again with negative amounts for the state
// before a correction, so both calls for a code net out in one row.
void dodajSume(SumyFaktury& s, int kod, const Liczba& podstawa, const Liczba& vat, bool cenyBrutto) {
  SumaStawki& x = s.stawki[kod];
  if (cenyBrutto) {
    x.brutto += podstawa;
    x.vat += vat;
    x.netto += podstawa - vat;
  } else {
    x.netto += podstawa;
    x.vat += vat;
    x.brutto += podstawa + vat;
  }
}

// Appends the lines under the given key without removing earlier ones; when a document is
// rewritten, the caller deletes the old rows first. A failed append closes the table and throws,
// which takes the caller out before it reaches zatwierdz.
void zapiszPozycje(const char* tabela, const KluczDokumentu& k, const std::vector<PozycjaFaktury>& pozycje, bool zKorekta) {
  OTWORZZBIOR(tabela);
  int lp = 0;
  for (const auto& p : pozycje) {
    if (!RECAPPEND()) {
      ZamknijZbior();
      throw BladWykonania("Nie można zapisać pozycji dokumentu " + k.etykieta() + " – rekord jest używany na innym stanowisku.");
    }
    FieldPut("ROK", k.rok);
    FieldPut("SYMBOL", k.symbol);
    FieldPut("MIESIAC", k.miesiac);
    FieldPut("NUMER", k.numer);
    // Numbers follow the vector's order from 1 and are assigned afresh on each save. czytajPozycje
    // sorts by this field, so it is what keeps the order of lines.
    FieldPut("LP", ++lp);
    FieldPut("MAGAZYN", p.magazyn);
    FieldPut("INDEX", p.indeks);
    FieldPut("NAZWA", p.nazwa);
    FieldPut("OPIS", p.opis);
    FieldPut("JM", p.jm);
    FieldPut("ILOSC", p.ilosc);
    FieldPut("CENA", p.cena);
    FieldPut("STAWKAVAT", p.stawka);
    FieldPut("SWW", p.sww);
    FieldPut("GTU", p.gtu);
    // The earlier state of a line and its purchase price are written only on request: invoice
    // lines in OBROTYT ask for them, order lines in ZAMOWT do not.
    if (zKorekta) {
      FieldPut("NAZWA_RZ", p.nazwaRz);
      FieldPut("OPIS_RZ", p.opisRz);
      FieldPut("ILOSC_RZ", p.iloscRz);
      FieldPut("CENA_RZ", p.cenaRz);
      FieldPut("SWW_RZ", p.swwRz);
      FieldPut("GTU_RZ", p.gtuRz);
      FieldPut("STAWKA_RZ", p.stawkaRz);
      FieldPut("CENA_NAB", p.cenaNabycia);
    }
    RECUNLOCK();
  }
  DbCommit();
  ZamknijZbior();
}

// Reads the lines of one document together with their LP, then sorts, because the query names no
// order. A document without lines gives an empty vector. The table name becomes part of the query
// text, so it has to be a constant of the program; only the key travels as parameters.
std::vector<PozycjaFaktury> czytajPozycje(const char* tabela, const KluczDokumentu& k) {
  std::vector<std::pair<int, PozycjaFaktury>> w;
  KontekstZbioru kz;
  // The table name decides whether the earlier-state fields are read. This must agree with the
  // zKorekta flag given to zapiszPozycje for the same table.
  const bool zKorekta = std::string_view(tabela) == "OBROTYT";
  for (bool b = XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(k)); b;
       b = XQLNEXT()) {
    PozycjaFaktury p;
    p.magazyn = tekst("MAGAZYN");
    p.indeks = tekst("INDEX");
    p.nazwa = tekst("NAZWA");
    p.opis = tekst("OPIS");
    p.jm = tekst("JM");
    p.sww = tekst("SWW");
    p.ilosc = kwota("ILOSC");
    p.cena = kwota("CENA");
    p.stawka = calk("STAWKAVAT");
    p.gtu = calk("GTU");
    if (zKorekta) {
      p.nazwaRz = tekst("NAZWA_RZ");
      p.opisRz = tekst("OPIS_RZ");
      p.swwRz = tekst("SWW_RZ");
      p.iloscRz = kwota("ILOSC_RZ");
      p.cenaRz = kwota("CENA_RZ");
      p.stawkaRz = calk("STAWKA_RZ");
      p.gtuRz = calk("GTU_RZ");
      p.cenaNabycia = kwota("CENA_NAB");
    }
    w.emplace_back(calk("LP"), std::move(p));
  }
  XQLCLOSE();
  // Rows with the same LP keep the order in which the query returned them.
  std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<PozycjaFaktury> v;
  for (auto& [lp, p] : w) v.push_back(std::move(p));
  return v;
}

// Removes all lines of one document in the given table, so that zapisz can write the current set
// anew instead of matching old lines to new ones.
void usunWiersze(const char* tabela, const KluczDokumentu& k) {
  XQLDELETE(std::string("FROM ") + tabela + " WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(k));
}

// Takes the highest number used within the same year, symbol and month and adds one: 1, 2 and 5
// give 6, so gaps stay unfilled, and no rows give 1. The key's year, symbol and month must be set
// before the call; its number is ignored.
int nastepnyNumer(const char* tabela, const KluczDokumentu& k) {
  KontekstZbioru kz;
  int n = 0;
  for (bool b = XQL(std::string("FROM ") + tabela + " WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3}",
                    {Wartosc(k.rok), Wartosc(k.symbol), Wartosc(k.miesiac)});
       b; b = XQLNEXT())
    n = std::max(n, calk("NUMER"));
  XQLCLOSE();
  return n + 1;
}

// Builds an invoice from the current OBROTYD record alone. Lines, parties, order link and amount
// paid come from other tables and stay at their defaults until the caller fills them.
FakturaSprzedazy czytajNaglowek() {
  FakturaSprzedazy f;
  f.klucz = {calk("ROK"), FieldGet("SYMBOL").tekstLub(""), calk("MIESIAC"), calk("NUMER")};
  // The stored symbol is brought to three characters, because the rest of the code compares it
  // with padded constants such as "FZ ".
  f.klucz.symbol = SymbolDokumentu(f.klucz.symbol);
  f.numerFaktury = tekst("FAKTURA");
  f.dataFaktury = FieldGet("DATA_FAKT").dataLub();
  f.dataDostawy = FieldGet("DATA_DOST").dataLub();
  f.termin = FieldGet("TERMIN").dataLub();
  f.nazwaSkr = tekst("NAZWA_SKR");
  f.typTransakcji = calk("TYP_FAKT");
  f.cenyBrutto = FieldGet("CENA_BRT").logicznaLub(false);
  f.typFaktury = tekst("FAKTURAT");
  f.samofakturowanie = FieldGet("LFAKT_SF").logicznaLub(false);
  f.waluta = AllTrim(tekst("WALUTA"));
  f.kurs = kwota("KURS");
  f.formaZaplaty = tekst("ZAPLATA");
  f.konto = tekst("KONTO");
  f.opis = tekst("OPIS");
  f.powodKorekty = tekst("POWOD_K");
  f.typKorekty = calk("TYP_KOR");
  f.paragon = tekst("PARAGON");
  f.nrZamowieniaKlienta = tekst("NR_ZAM_K");
  f.transport = tekst("TRANSPORT");
  f.podstawaZwolnienia = tekst("PODZWO_F");
  f.rodzajPodstawyZwolnienia = calk("PODZWO_T");
  f.korygowana = {calk("KROK"), SymbolDokumentu(FieldGet("KSYMBOL").tekstLub("")), calk("KMIESIAC"), calk("KNUMER")};
  // Padding turns a missing symbol into three blanks. Resetting the key gives an invoice that
  // corrects nothing a plain default reference instead of one holding blanks.
  if (f.korygowana.pusty()) f.korygowana = {};
  f.fakturaKorygowana = tekst("FAKTURA_K");
  f.wefoRef = AllTrim(tekst("WEFO_REF"));
  f.kraj = tekst("KRAJ");
  // The country decides the rates of an OSS sale through krajOss, so a record with a blank KRAJ
  // falls back to the country code of the tax number.
  if (AllTrim(f.kraj).empty()) f.kraj = tekst("NIP_KOD");
  return f;
}
}  // namespace

// Without settings for the current company the structure's own defaults are returned; with them, a
// field that holds no logical value counts as false.
UstawieniaDrukuFaktur UstawieniaDrukuFaktur::MagDrukUstawieniaGlowne() {
  UstawieniaDrukuFaktur u;
  if (auto us = BiezaceUstawieniaFirmy()) {
    u.lFakturaDrukujEMailWNaglowku = us->pole("FDR_EMAIL").logicznaLub(false);
    u.lFakturaDrukujTelefonWNaglowku = us->pole("FDR_TEL").logicznaLub(false);
  }
  return u;
}

UstawieniaMagazynu UstawieniaMagazynu::biezace() {
  UstawieniaMagazynu u;
  auto zmienna = [](const char* n) { return Host().zmienna(n); };
  // Either variable being true is enough to turn the index on.
  u.indeks = zmienna("MagazynIndex").logicznaLub(false) || zmienna("MagazynINDEXWOsobnejKolumnie").logicznaLub(false);
  // An empty variable leaves the structure's default in place, and so does a value that cannot be
  // read as a whole number.
  if (Wartosc k = zmienna("DrukarkaDrukujPKWIUczyEAN"); !k.pusta()) u.klasyfikacja = static_cast<int>(k.calkowitaLub(u.klasyfikacja));
  // The schema takes at most six decimal places of a quantity.
  if (Wartosc m = zmienna("IloscIMPP"); !m.pusta()) u.miejscaIlosci = std::clamp(static_cast<int>(m.calkowitaLub(3)), 0, 6);
  return u;
}

// Number 12 of symbol "FA " in month 3 of 2026 gives "FA 12/03/2026"; with month 0 the middle part
// is dropped and it reads "FA 12/2026". zapisz stores this text as the invoice number, and
// kluczZEtykiety turns both forms back into a key.
std::string KluczDokumentu::etykieta() const {
  std::string s = AllTrim(symbol) + " " + std::to_string(numer);
  if (miesiac != 0) s += "/" + dwieCyfry(miesiac);
  return s + "/" + std::to_string(rok);
}

// Upper-cases, cuts to three characters and pads with blanks: "fa" becomes "FA " and an empty text
// becomes three blanks. Keys are compared and queried in this form, so a symbol from outside has
// to pass through here first.
std::string SymbolDokumentu(std::string_view s) { return PadR(Left(Upper(s), 3), 3); }
// Normalises its argument itself, so a short or lower-case symbol may be passed.
bool SymbolKorekty(std::string_view symbol) {
  std::string s = SymbolDokumentu(symbol);
  return s == "KFA" || s == "KFZ" || s == "KWZ";
}

// The position in the list is the value of typKorekty: wydruk uses it as the index, and zapisz
// admits 0 to 3. Reordering the entries would change the meaning of stored corrections.
const std::vector<std::string>& TypyKorekty() {
  static const std::vector<std::string> t = {"według rodzaju korekty", "1 – w dacie ujęcia faktury pierwotnej",
                                             "2 – w dacie wystawienia faktury korygującej", "3 – w dacie innej"};
  return t;
}

// Each line is rounded to two places before any summing, so the totals of a rate agree with the
// line values shown.
Liczba FakturySprzedazy::wartoscPrzedKorekta(const PozycjaFaktury& p) { return Zaokraglij(p.iloscRz * p.cenaRz, 2); }
// In a correction ilosc is the change of quantity, while cena is the full new price. A line of 10
// at 5,00 reduced by 2 has iloscRz 10 and ilosc -2, and is worth 8 × 5,00 = 40,00 afterwards.
Liczba FakturySprzedazy::wartoscPoKorekcie(const PozycjaFaktury& p) { return Zaokraglij((p.iloscRz + p.ilosc) * p.cena, 2); }
// For a correction this is the difference between the two states. Going from 10 × 5,00 to 8 × 5,00
// gives 40,00 - 50,00 = -10,00. A change of price alone, 10 × 5,00 to 10 × 6,00, has ilosc 0 and
// still gives 10,00.
Liczba FakturySprzedazy::wartoscPozycji(const PozycjaFaktury& p, bool korekta) {
  return korekta ? wartoscPoKorekcie(p) - wartoscPrzedKorekta(p) : Zaokraglij(p.ilosc * p.cena, 2);
}

// These four codes make policz apply the margin rules to the whole invoice. Blanks around the code
// are ignored, but its letter case matters.
bool FakturySprzedazy::procedurMarzy(std::string_view typFaktury) {
  const std::string t = AllTrim(typFaktury);
  return t == "MB" || t == "MU" || t == "MD" || t == "MK";
}

// Treats the margin as a gross amount and takes the tax out of it, so the base is what remains. A
// zero or negative margin returns an empty result, never a negative tax.
PodatekOdMarzy FakturySprzedazy::podatekOdMarzy(const Liczba& marza, int kod, const Data& data) {
  PodatekOdMarzy p;
  if (marza.znak() <= 0) return p;
  p.marza = marza;
  p.vat = bezVat(kod) ? Liczba(0) : StawkiVAT::vatOdBrutto(marza, kod, data);
  p.podstawa = marza - p.vat;
  return p;
}

// Starts from a copy of a and adds b rate by rate; a rate found only in b gets a new row. This is
// how an invoice and its corrections become one current state. The two flags are joined by "or",
// so one part under the margin scheme, or one lacking a purchase price, marks the whole.
SumyFaktury FakturySprzedazy::suma(const SumyFaktury& a, const SumyFaktury& b) {
  SumyFaktury s = a;
  for (const auto& [kod, x] : b.stawki) {
    SumaStawki& y = s.stawki[kod];
    y.netto += x.netto;
    y.vat += x.vat;
    y.brutto += x.brutto;
  }
  s.netto += b.netto;
  s.vat += b.vat;
  s.brutto += b.brutto;
  s.procedurMarzy = a.procedurMarzy || b.procedurMarzy;
  s.marza.marza += b.marza.marza;
  s.marza.podstawa += b.marza.podstawa;
  s.marza.vat += b.marza.vat;
  s.bezCenyNabycia = a.bezCenyNabycia || b.bezCenyNabycia;
  return s;
}

// First sums the rounded line values per rate code, then reckons tax once per rate. For a
// correction the new state is gathered under stawka and the old one under stawkaRz. A net line of
// 100,00 moved from 23% to 8% therefore gives -100,00 with tax -23,00 in one row and +100,00 with
// tax 8,00 in the other, a change of -15,00 in tax.
SumyFaktury FakturySprzedazy::policz(const std::vector<PozycjaFaktury>& pozycje, bool cenyBrutto, bool korekta, const Data& data, bool marza,
                                     std::string_view krajOss) {
  // A correction states the change of each rate's totals: the VAT after it
  // less the VAT the corrected invoice was issued with, each reckoned on its
  // own sum, so that the two invoices together show the VAT as it should be.
  std::map<int, Liczba> po, przed;
  // Under the margin scheme the tax base is each line's margin (art. 120
  // ust. 4 ustawy o VAT: the amount paid less the purchase amount, a loss
  // on one item lessening no other's); the tax is reckoned on a rate's sum.
  std::map<int, Liczba> marzaPo, marzaPrzed;
  bool bezCeny = false;
  // A loss is cut to zero line by line, before summing. Margins of 50,00 and -30,00 at one rate
  // count as 50,00, not 20,00.
  auto marzaLinii = [](const Liczba& wartosc, const Liczba& ilosc, const Liczba& cenaNabycia) {
    Liczba m = wartosc - Zaokraglij(ilosc * cenaNabycia, 2);
    return m.znak() > 0 ? m : Liczba(0);
  };
  for (const auto& p : pozycje) {
    // A correction line matters if it has a value in either state, not only if its difference is
    // other than zero. Otherwise a line whose value did not change would hide a missing purchase
    // price.
    const bool zWartoscia = korekta ? !(wartoscPoKorekcie(p).zero() && wartoscPrzedKorekta(p).zero()) : !wartoscPozycji(p, false).zero();
    if (marza && p.cenaNabycia.zero() && zWartoscia) bezCeny = true;
    // An ordinary invoice has a single state: its quantity is the full quantity, and the
    // earlier-state fields are not looked at.
    if (!korekta) {
      po[p.stawka] += wartoscPozycji(p, false);
      if (marza) marzaPo[p.stawka] += marzaLinii(wartoscPozycji(p, false), p.ilosc, p.cenaNabycia);
      continue;
    }
    po[p.stawka] += wartoscPoKorekcie(p);
    if (marza) marzaPo[p.stawka] += marzaLinii(wartoscPoKorekcie(p), p.iloscRz + p.ilosc, p.cenaNabycia);
    Liczba w = wartoscPrzedKorekta(p);
    // A line the correction adds has no earlier value. Skipping it keeps an empty row for its
    // unset earlier rate out of the totals.
    if (!w.zero()) przed[p.stawkaRz] += w;
    if (marza && !w.zero()) marzaPrzed[p.stawkaRz] += marzaLinii(w, p.iloscRz, p.cenaNabycia);
  }
  SumyFaktury s;
  s.procedurMarzy = marza;
  if (marza) {
    // The invoice states what the buyer pays and no tax (art. 106e ust. 3 ustawy o VAT).
    for (auto& [kod, w] : po) dodajSume(s, kod, w, Liczba(0), true);
    for (auto& [kod, w] : przed) dodajSume(s, kod, -w, Liczba(0), true);
    // The margin's tax is kept in s.marza, apart from the rows per rate, which hold what the buyer
    // pays with no tax in them.
    for (auto& [kod, m] : marzaPo) {
      const PodatekOdMarzy x = podatekOdMarzy(m, kod, data);
      s.marza.marza += x.marza;
      s.marza.vat += x.vat;
      s.marza.podstawa += x.podstawa;
    }
    // The old margins are taxed on their own sums and then subtracted, so for a correction s.marza
    // holds the change. Taxing the difference at once would go wrong where one state has no margin
    // at all, as podatekOdMarzy gives nothing for a negative amount.
    for (auto& [kod, m] : marzaPrzed) {
      const PodatekOdMarzy x = podatekOdMarzy(m, kod, data);
      s.marza.marza -= x.marza;
      s.marza.vat -= x.vat;
      s.marza.podstawa -= x.podstawa;
    }
    s.bezCenyNabycia = bezCeny;
  } else {
    for (auto& [kod, w] : po) dodajSume(s, kod, w, vatStawki(w, kod, cenyBrutto, data, krajOss), cenyBrutto);
    // The tax of the earlier state is reckoned on its positive sum, just as for an invoice, and
    // only then negated.
    for (auto& [kod, w] : przed) dodajSume(s, kod, -w, -vatStawki(w, kod, cenyBrutto, data, krajOss), cenyBrutto);
  }
  // The grand totals are added up from the rows per rate after both branches, so they match the
  // rows printed above them.
  for (auto& [kod, x] : s.stawki) {
    s.netto += x.netto;
    s.vat += x.vat;
    s.brutto += x.brutto;
  }
  return s;
}

// Rebuilds the state before the correction as a plain invoice and reckons it with korekta false,
// which is why the earlier quantity, price and rate are moved into the ordinary fields. The copy
// keeps cenaNabycia, which the margin needs. The date and price mode are those of the correction.
SumyFaktury FakturySprzedazy::przedKorekta(const FakturaSprzedazy& k) {
  std::vector<PozycjaFaktury> przed;
  for (const auto& p : k.pozycje) {
    // A line with neither an earlier quantity nor an earlier price was added by the correction and
    // did not exist before it.
    if (p.iloscRz.zero() && p.cenaRz.zero()) continue;
    PozycjaFaktury x = p;
    x.ilosc = p.iloscRz;
    x.cena = p.cenaRz;
    x.stawka = p.stawkaRz;
    przed.push_back(std::move(x));
  }
  return policz(przed, k.cenyBrutto, false, k.dataFaktury, procedurMarzy(k.typFaktury), krajOss(k));
}

// Quantity is tested against zero because it holds a change; price, rate and texts are compared
// with their earlier values. An empty list counts as unchanged. Unit, warehouse, index and
// purchase price are not compared, so a change in those alone is no change here.
bool FakturySprzedazy::pozycjeBezZmian(const FakturaSprzedazy& k) {
  return std::all_of(k.pozycje.begin(), k.pozycje.end(), [](const PozycjaFaktury& p) {
    return p.ilosc.zero() && p.cena == p.cenaRz && p.stawka == p.stawkaRz && p.gtu == p.gtuRz && AllTrim(p.nazwa) == AllTrim(p.nazwaRz) &&
           AllTrim(p.opis) == AllTrim(p.opisRz) && AllTrim(p.sww) == AllTrim(p.swwRz);
  });
}

// Takes the flags from the invoice itself: the symbol decides whether it is a correction, the type
// whether the margin rules apply, and the transaction type with the country which rates are used.
SumyFaktury FakturySprzedazy::policz(const FakturaSprzedazy& f) {
  return policz(f.pozycje, f.cenyBrutto, SymbolKorekty(f.klucz.symbol), f.dataFaktury, procedurMarzy(f.typFaktury), krajOss(f));
}

// Both limits are inclusive: 100 in EUR, otherwise 450 in złoty. An empty currency is read as
// domestic; other currencies are converted at the given rate first, so that rate must already be
// known.
bool FakturySprzedazy::uproszczona(const Liczba& naleznosc, std::string_view waluta, const Liczba& kurs) {
  const std::string w = Upper(AllTrim(waluta));
  if (w == "EUR") return naleznosc <= Liczba(100);
  const Liczba zl = Waluta::krajowa(w) || w.empty() ? naleznosc : Kursy::przelicz(naleznosc, kurs, w);
  return zl <= Liczba(450);
}

namespace {
}  // namespace

// Collects warnings and throws none of them itself; an empty list means there is nothing to tell.
// It queries other documents, since the answer depends on the invoices and orders already stored.
std::vector<std::string> FakturySprzedazy::uwagi(const FakturaSprzedazy& f) {
  std::vector<std::string> w;
  // An advance corrected after a final invoice deducted it: the final
  // invoice deducted what was received then, and its own correction
  // restates the deduction (art. 106f ust. 3 ustawy o VAT).
  if (SymbolDokumentu(f.klucz.symbol) == "KFZ" && !f.korygowana.pusty())
    if (auto r = rozliczajaca(f.korygowana))
      w.push_back("Faktura zaliczkowa " + f.korygowana.etykieta() + " jest już rozliczona fakturą " + r->etykieta() +
                  ", która odliczyła zaliczkę sprzed tej korekty: wystaw korektę faktury " + r->etykieta() +
                  ", a odliczy ona zaliczkę taką, jaka jest po korekcie (art. 106f ust. 3 ustawy o VAT)");
  // An advance on an order of several rates bears the tax of each rate in
  // the proportion of the order's value at it (art. 106f ust. 1 pkt 3 ustawy
  // o VAT: the tax in the amount received): one rate alone takes it wrong.
  if (SymbolDokumentu(f.klucz.symbol) == "FZ ") {
    // The order's lines are taken from the data entered with the invoice if it has any, then from
    // the linked order, then from the order found by buyer and number. If none is found the list
    // stays empty and the check below gives no warning.
    std::vector<PozycjaFaktury> zamowione;
    if (f.daneZamowienia && !f.daneZamowienia->pozycje.empty()) zamowione = f.daneZamowienia->pozycje;
    else if (auto z = !f.zamowienie.pusty() ? ZamowieniaSprzedazy::wczytaj(f.zamowienie)
                                            : ZamowieniaSprzedazy::znajdz(f.nazwaSkr, f.nrZamowieniaKlienta))
      zamowione = z->pozycje;
    std::set<int> zamowienia, zaliczki;
    for (const auto& p : zamowione) zamowienia.insert(p.stawka);
    for (const auto& p : f.pozycje) zaliczki.insert(p.stawka);
    // The rates are compared as sets, so several lines at one rate make no difference. An order
    // with a single rate gives no warning, whatever the advance holds.
    if (zamowienia.size() > 1 && zaliczki != zamowienia) {
      auto opis = [&](const std::set<int>& s) {
        std::string t;
        for (auto it = s.rbegin(); it != s.rend(); ++it) t += (t.empty() ? "" : ", ") + FakturySprzedazy::opisStawki(*it, f.dataFaktury);
        return t;
      };
      w.push_back("Zamówienie ma pozycje w stawkach " + opis(zamowienia) + ", a faktura zaliczkowa " + (zaliczki.size() > 1 ? "w stawkach " : "w stawce ") + opis(zaliczki) +
                  ": zaliczkę dzieli się na stawki zamówienia w proporcji do jego wartości w każdej z nich (art. 106f ust. 1 pkt 3 ustawy "
                  "o VAT) – podaj ją w pozycjach po jednej na stawkę");
    }
  }
  // An advance invoice documents the money received (art. 106b ust. 1 pkt 4
  // ustawy o VAT): part of it received is no part payment of the invoice.
  if (SymbolDokumentu(f.klucz.symbol) == "FZ ") {
    // Only a partial payment is reported. For a gross of 1 230,00, a payment of 1 000,00 gives the
    // warning, while 0 or 1 230,00 does not.
    const Liczba brutto = policz(f).brutto;
    if (f.zaplacono.znak() > 0 && f.zaplacono < brutto)
      w.push_back("Faktura zaliczkowa dokumentuje otrzymaną zapłatę (art. 106b ust. 1 pkt 4 ustawy o VAT), a zapłacono " +
                  ZapisKwot::kwotaCzytelna(f.zaplacono) + " z " + ZapisKwot::kwotaCzytelna(brutto) + " " + f.waluta +
                  ": wystaw ją na kwotę otrzymaną, a na resztę – kolejną fakturę zaliczkową, gdy wpłynie");
  }
  return w;
}

// Lists the header fields that a new and a changed invoice write alike. The key, UID and FAKTURA
// are left out, as zapisz sets them when it creates the record. The buyer's data come from the
// customer card rather than from the invoice, so saving again takes over the card as it is now.
std::vector<std::pair<std::string, Wartosc>> FakturySprzedazy::polaNaglowka(const FakturaSprzedazy& f, const Kontrahent& k, const SumyFaktury& s) {
  const bool korekta = SymbolKorekty(f.klucz.symbol);
  std::vector<std::pair<std::string, Wartosc>> p;
  p.emplace_back("DATA_FAKT", Wartosc(f.dataFaktury));
  p.emplace_back("DATA_DOST", Wartosc(f.dataDostawy));
  p.emplace_back("TERMIN", Wartosc(f.termin));
  p.emplace_back("NAZWA_SKR", Wartosc(k.nazwaSkr));
  p.emplace_back("NAZWA_PEL", Wartosc(k.nazwaPel));
  p.emplace_back("ADRES", Wartosc(k.adres));
  p.emplace_back("KOD", Wartosc(k.kod));
  p.emplace_back("MIASTO", Wartosc(k.miasto));
  p.emplace_back("KRAJ", Wartosc(k.kraj));
  p.emplace_back("NIP_KOD", Wartosc(k.nipKod));
  p.emplace_back("NIP", Wartosc(k.nip));
  p.emplace_back("TYP_FAKT", Wartosc(f.typTransakcji));
  p.emplace_back("CENA_BRT", Wartosc(f.cenyBrutto));
  p.emplace_back("FAKTURAT", Wartosc(f.typFaktury));
  p.emplace_back("WALUTA", Wartosc(f.waluta));
  p.emplace_back("KURS", Wartosc(f.kurs));
  p.emplace_back("PODZWO_F", Wartosc(f.podstawaZwolnienia));
  p.emplace_back("PODZWO_T", Wartosc(f.rodzajPodstawyZwolnienia));
  // On a document that is no correction these fields are written empty rather than skipped, so
  // that no earlier content of the record survives.
  p.emplace_back("KROK", Wartosc(korekta ? f.korygowana.rok : 0));
  p.emplace_back("KSYMBOL", Wartosc(korekta ? f.korygowana.symbol : std::string()));
  p.emplace_back("KMIESIAC", Wartosc(korekta ? f.korygowana.miesiac : 0));
  p.emplace_back("KNUMER", Wartosc(korekta ? f.korygowana.numer : 0));
  p.emplace_back("FAKTURA_K", Wartosc(korekta ? f.fakturaKorygowana : std::string()));
  p.emplace_back("POWOD_K", Wartosc(korekta ? f.powodKorekty : std::string()));
  p.emplace_back("TYP_KOR", Wartosc(korekta ? f.typKorekty : 0));
  p.emplace_back("PARAGON", Wartosc(f.paragon));
  p.emplace_back("NR_ZAM_K", Wartosc(f.nrZamowieniaKlienta));
  p.emplace_back("TRANSPORT", Wartosc(f.transport));
  p.emplace_back("OPIS", Wartosc(f.opis));
  p.emplace_back("ZAPLATA", Wartosc(f.formaZaplaty));
  p.emplace_back("KONTO", Wartosc(f.konto));
  // WARTOSC_DW and WARTOSC_FW are in the invoice's currency; WARTOSC_D and WARTOSC_F below are the
  // same totals converted at its rate. For PLN the rate has been set to 1 by zapisz.
  p.emplace_back("WARTOSC_DW", Wartosc(s.netto));
  p.emplace_back("WARTOSC_FW", Wartosc(s.brutto));
  p.emplace_back("WARTOSC_D", Wartosc(Kursy::przelicz(s.netto, f.kurs, f.waluta)));
  p.emplace_back("WARTOSC_F", Wartosc(Kursy::przelicz(s.brutto, f.kurs, f.waluta)));
  p.emplace_back("LFAKT", Wartosc(!f.samofakturowanie));
  p.emplace_back("LFAKT_SF", Wartosc(f.samofakturowanie));
  p.emplace_back("LPARA", Wartosc(!AllTrim(f.paragon).empty()));
  return p;
}

namespace {
// The buyer's data the correction would state are those the corrected
// invoice, or its latest other correction, stated.
bool daneNabywcyBezZmian(const FakturaSprzedazy& kor, const Kontrahent& k) {
  // korekty returns the oldest first, so after the loop this is the latest correction, or the
  // invoice itself if there is none. The correction being saved is skipped, or a changed one would
  // be compared with its own stored copy.
  KluczDokumentu zrodlo = kor.korygowana;
  for (const auto& x : FakturySprzedazy::korekty(kor.korygowana))
    if (!(x.rok == kor.klucz.rok && x.symbol == SymbolDokumentu(kor.klucz.symbol) && x.miesiac == kor.klucz.miesiac && x.numer == kor.klucz.numer))
      zrodlo = x;
  KontekstZbioru kz;
  bool takieSame = true;
  if (XQL("FROM OBROTYD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(zrodlo))) {
    const std::pair<const char*, std::string> pola[] = {{"NAZWA_SKR", k.nazwaSkr}, {"NAZWA_PEL", k.nazwaPel}, {"ADRES", k.adres},
                                                        {"KOD", k.kod},             {"MIASTO", k.miasto},       {"KRAJ", k.kraj},
                                                        {"NIP_KOD", k.nipKod},      {"NIP", k.nip}};
    for (const auto& [pole, teraz] : pola)
      if (AllTrim(FieldGet(pole).tekstLub("")) != AllTrim(teraz)) takieSame = false;
  }
  XQLCLOSE();
  return takieSame;
}
}  // namespace

// The invoice passed in is changed: symbol, country, currency, rate, key and number are filled in,
// and the caller can use it as the stored one. The rules on the invoice itself are checked before
// the transaction opens, so a refusal there leaves the tables untouched. The writes then run from
// header to payment, because the later rows need the number and UID settled with the header.
KluczDokumentu FakturySprzedazy::zapisz(FakturaSprzedazy& f) {
  f.klucz.symbol = SymbolDokumentu(f.klucz.symbol.empty() ? "FA" : f.klucz.symbol);
  if (std::find(kSymbole.begin(), kSymbole.end(), f.klucz.symbol) == kSymbole.end())
    throw BladWykonania("Nieznany rodzaj dokumentu sprzedaży: " + AllTrim(f.klucz.symbol) + ".");
  const bool korekta = SymbolKorekty(f.klucz.symbol);
  const int rok = RokKsiegowy();
  if (f.dataFaktury.pusta()) throw BladWykonania("Podaj datę wystawienia faktury.");
  // A new document takes its year from the accounting year and its month from this date, so a date
  // in another year would contradict the key.
  if (f.dataFaktury.rok() != rok)
    throw BladWykonania("Data faktury " + f.dataFaktury.dtoc() + " nie należy do roku obrachunkowego " + std::to_string(rok) + ".");
  if (AllTrim(f.nazwaSkr).empty()) throw BladWykonania("Wybierz kontrahenta faktury.");
  auto kontrahent = KartotekaKlientow::znajdz(AllTrim(f.nazwaSkr));
  if (!kontrahent) throw BladWykonania("Nie ma kontrahenta " + AllTrim(f.nazwaSkr) + " w kartotece.");
  if (f.pozycje.empty()) throw BladWykonania("Faktura musi mieć co najmniej jedną pozycję.");
  for (size_t i = 0; i < f.pozycje.size(); ++i)
    if (AllTrim(f.pozycje[i].nazwa).empty()) throw BladWykonania("Pozycja " + std::to_string(i + 1) + " faktury nie ma nazwy.");
  // This must come before the OSS check and before policz, which both read the country from the
  // invoice.
  f.kraj = !AllTrim(kontrahent->kraj).empty() ? AllTrim(kontrahent->kraj) : AllTrim(kontrahent->krajKod);
  if (const std::string o = odmowaStawkiOss(f); !o.empty()) throw BladWykonania(o);
  f.waluta = Upper(AllTrim(f.waluta));
  // An empty currency counts as domestic, and the rate is then forced to 1 even if another was
  // given, because the header's converted amounts use it.
  if (f.waluta.empty() || Waluta::krajowa(f.waluta)) {
    f.waluta = "PLN";
    f.kurs = Liczba(1);
  } else if (f.kurs.znak() <= 0) {
    // No rate given: the average rate of the last working day before the tax
    // point, the delivery, or before the invoice when it was issued first
    // (art. 31a ust. 1 and 2 ustawy o VAT), from the rates on file.
    const Data d = !f.dataDostawy.pusta() && f.dataDostawy < f.dataFaktury ? f.dataDostawy : f.dataFaktury;
    auto k = Kursy::zDniaPoprzedzajacego(f.waluta, d);
    if (!k) throw BladWykonania("Faktura w walucie " + f.waluta + " nie ma kursu. " + Kursy::brakKursuZRada(f.waluta, d));
    f.kurs = k->kurs;
  }
  std::string numerKorygowanej;
  if (korekta) {
    if (f.korygowana.pusty()) throw BladWykonania("Wskaż fakturę korygowaną.");
    // The corrected invoice has to be stored already; its number is also the default for
    // fakturaKorygowana when the caller gives none.
    auto k = wczytaj(f.korygowana);
    if (!k) throw BladWykonania("Nie odnaleziono faktury korygowanej " + f.korygowana.etykieta() + ".");
    numerKorygowanej = k->numerFaktury;
    if (AllTrim(f.fakturaKorygowana).empty()) f.fakturaKorygowana = numerKorygowanej;
    if (f.typKorekty < 0 || f.typKorekty > 3) throw BladWykonania(kTypKorekty);
    // A correction states a change: of the lines, or of the buyer's data
    // the invoice (as corrected so far) gave.
    // (A final invoice's correction may change what it deducts alone.)
    if (pozycjeBezZmian(f) && policz(f).brutto.zero() && policz(f).netto.zero() && daneNabywcyBezZmian(f, *kontrahent))
      throw BladWykonania("Korekta faktury " + AllTrim(numerKorygowanej) + " nic nie zmienia: pozycje i dane nabywcy są takie same jak na "
                          "fakturze po jej dotychczasowych korektach. Podaj, co korekta zmienia.");
  }
  // An advance invoice states the order or contract it is paid on, with its
  // value (art. 106f ust. 1 pkt 4 ustawy o VAT): never the advance itself.
  if (f.klucz.symbol == "FZ ") {
    // Money received before an intra-Community supply is no event of the
    // tax (art. 20 ust. 1 ustawy o VAT), and no advance invoice documents
    // it (art. 106b ust. 1 pkt 4).
    if (f.typTransakcji == TTWdt)
      throw BladWykonania("Zaliczki na wewnątrzwspólnotową dostawę towarów nie dokumentuje się fakturą zaliczkową (art. 106b ust. 1 pkt 4 "
                          "ustawy o VAT): obowiązek podatkowy powstaje z dostawą, a dokumentuje go faktura wystawiona po niej.");
    // The order takes its buyer from the card and, if it has no number of its own, the one on the
    // invoice. It is checked here, before the transaction; its saving waits until the transaction
    // is open.
    if (f.daneZamowienia) {
      f.daneZamowienia->nazwaSkr = kontrahent->nazwaSkr;
      if (AllTrim(f.daneZamowienia->nrZamowieniaKlienta).empty()) f.daneZamowienia->nrZamowieniaKlienta = AllTrim(f.nrZamowieniaKlienta);
      ZamowieniaSprzedazy::sprawdz(*f.daneZamowienia);
      // The order is the buyer's, placed before the money came for it.
      if (!f.daneZamowienia->data.pusta() && f.dataFaktury < f.daneZamowienia->data)
        throw BladWykonania("Data zamówienia " + f.daneZamowienia->data.dtoc() + " jest późniejsza niż data faktury zaliczkowej " +
                            f.dataFaktury.dtoc() + ".");
    } else if (f.zamowienie.pusty()) {
      throw BladWykonania(kBrakZamowienia);
    }
  }
  SumyFaktury sumy = policz(f);

  // Number 0 marks a document not yet stored. This is remembered now because the number is
  // assigned below, while the deletion of old rows further on still has to know which case it was.
  const bool nowa = f.klucz.numer == 0;
  // Only zatwierdz at the end confirms the writes. An exception thrown in between leaves the
  // function without reaching it.
  TransakcjaDanych t;
  KontekstZbioru kz;
  // The order is kept with the invoice, or neither is.
  if (f.klucz.symbol == "FZ " && f.daneZamowienia) f.zamowienie = ZamowieniaSprzedazy::zapisz(*f.daneZamowienia);
  std::string uid;
  if (nowa) {
    f.klucz.rok = rok;
    f.klucz.miesiac = f.dataFaktury.miesiac();
    // The year and month have to be set first, as numbering runs separately within them. A changed
    // invoice keeps its key, even if its date has moved to another month.
    f.klucz.numer = nastepnyNumer("OBROTYD", f.klucz);
    OTWORZZBIOR("OBROTYD");
    if (!RECAPPEND()) {
      ZamknijZbior();
      throw BladWykonania("Nie można zapisać faktury – rekord jest używany na innym stanowisku.");
    }
    // The UID ties the payment in ZAPLATK to the invoice, so it is kept in a variable for use
    // after the header is closed.
    uid = FunkcjeKsiegowe::newUID();
    FieldPut("ROK", f.klucz.rok);
    FieldPut("SYMBOL", f.klucz.symbol);
    FieldPut("MIESIAC", f.klucz.miesiac);
    FieldPut("NUMER", f.klucz.numer);
    FieldPut("UID", uid);
    FieldPut("FAKTURA", f.klucz.etykieta());
  } else {
    OTWORZZBIOR("OBROTYD");
    // The filter narrows the table to one document; if the end is reached right after going to the
    // top, no such record exists.
    UstawFiltrSQL("ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(f.klucz));
    DbGoTop();
    if (Eof()) {
      ZamknijZbior();
      throw BladWykonania("Nie odnaleziono faktury " + f.klucz.etykieta() + ".");
    }
    // A sent invoice is what the buyer holds; it is changed by a correction only.
    if (!AllTrim(FieldGet("WEFO_REF").tekstLub("")).empty()) {
      ZamknijZbior();
      throw BladWykonania("Faktura " + f.klucz.etykieta() + " została wysłana do Wefo i nie może być zmieniona; wystaw do niej korektę.");
    }
    if (!RECLOCK()) {
      ZamknijZbior();
      throw BladWykonania("Nie można zapisać faktury " + f.klucz.etykieta() + " – rekord jest używany na innym stanowisku.");
    }
    // Changed after a refused sending: the file sent then is no longer this invoice.
    if (AllTrim(FieldGet("WEFO_TYP").tekstLub("")) != "OFF") FieldPut("WEFO_HASH", std::string());
    uid = AllTrim(FieldGet("UID").tekstLub(""));
    // A stored record without a UID gets one now, since the payment row below is deleted and
    // written by it.
    if (uid.empty()) {
      uid = FunkcjeKsiegowe::newUID();
      FieldPut("UID", uid);
    }
  }
  // Both branches above arrive here with OBROTYD open and the right record current and writable,
  // so one loop serves them.
  for (const auto& [pole, wartosc] : polaNaglowka(f, *kontrahent, sumy)) FieldPut(pole, wartosc);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();

  // The rows of a changed invoice are removed and written anew below. Without this its old lines
  // would stay beside the new ones and be counted twice by policz after reading.
  if (!nowa) {
    usunWiersze("OBROTYT", f.klucz);
    usunWiersze("OBROTYP", f.klucz);
    XQLDELETE("FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4}", wartosciKlucza(f.klucz));
  }
  // The flag is true for ordinary invoices too, not only for corrections: CENA_NAB is written
  // under it, and a margin invoice read back without it would lose its purchase prices.
  zapiszPozycje("OBROTYT", f.klucz, f.pozycje, true);
  if (!f.podmioty.empty()) {
    OTWORZZBIOR("OBROTYP");
    for (const auto& p : f.podmioty) {
      if (!RECAPPEND()) {
        ZamknijZbior();
        throw BladWykonania("Nie można zapisać podmiotów faktury " + f.klucz.etykieta() + " – rekord jest używany na innym stanowisku.");
      }
      FieldPut("ROK", f.klucz.rok);
      FieldPut("SYMBOL", f.klucz.symbol);
      FieldPut("MIESIAC", f.klucz.miesiac);
      FieldPut("NUMER", f.klucz.numer);
      FieldPut("NAZWA_SKR", p.nazwaSkr);
      FieldPut("ID_WEW", p.idWew);
      FieldPut("NIP", p.nip);
      FieldPut("NIP_KOD", p.nipKod);
      FieldPut("PESEL", p.pesel);
      FieldPut("NAZWA_PEL", p.nazwaPel);
      FieldPut("KRAJ", p.kraj);
      FieldPut("ADRES", p.adres);
      FieldPut("MIASTO", p.miasto);
      FieldPut("KOD", p.kod);
      FieldPut("ROLA", p.rola);
      FieldPut("UDZIAL", p.udzial);
      RECUNLOCK();
    }
    DbCommit();
    ZamknijZbior();
  }
  // Only advances and their corrections are linked to an order. In ZALICZK the plain fields hold
  // the order's key and those starting with FZ_ the invoice's, and wczytaj looks the row up by the
  // latter.
  if (!f.zamowienie.pusty() && (f.klucz.symbol == "FZ " || f.klucz.symbol == "KFZ")) {
    OTWORZZBIOR("ZALICZK");
    if (!RECAPPEND()) {
      ZamknijZbior();
      throw BladWykonania("Nie można zapisać powiązania faktury " + f.klucz.etykieta() + " z zamówieniem – rekord jest używany na innym stanowisku.");
    }
    FieldPut("ROK", f.zamowienie.rok);
    FieldPut("SYMBOL", SymbolDokumentu(f.zamowienie.symbol));
    FieldPut("MIESIAC", f.zamowienie.miesiac);
    FieldPut("NUMER", f.zamowienie.numer);
    FieldPut("FZ_ROK", f.klucz.rok);
    FieldPut("FZ_SYMBOL", f.klucz.symbol);
    FieldPut("FZ_MIESIAC", f.klucz.miesiac);
    FieldPut("FZ_NUMER", f.klucz.numer);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // What was paid at issue is the invoice's one payment, kept by its identity.
  XQLDELETE("FROM ZAPLATK WHERE ROK={1} AND UID={2}", {Wartosc(f.klucz.rok), Wartosc(uid)});
  // The earlier payment is already deleted at this point, so saving with zero paid removes it and
  // saving with an amount replaces it. The payment carries the invoice's own date.
  if (!f.zaplacono.zero()) {
    OTWORZZBIOR("ZAPLATK");
    if (!RECAPPEND()) {
      ZamknijZbior();
      throw BladWykonania("Nie można zapisać zapłaty faktury " + f.klucz.etykieta() + " – rekord jest używany na innym stanowisku.");
    }
    FieldPut("ROK", f.klucz.rok);
    FieldPut("UID", uid);
    FieldPut("NAZWA_SKR", kontrahent->nazwaSkr);
    FieldPut("NUMER_DOK", f.klucz.etykieta());
    FieldPut("DATA_DOK", f.dataFaktury);
    FieldPut("DATA", f.dataFaktury);
    FieldPut("KWOTA", f.zaplacono);
    FieldPut("WALUTA", f.waluta);
    RECUNLOCK();
    DbCommit();
    ZamknijZbior();
  }
  // This has to stay after the last write, or rows added later would fall outside the transaction.
  t.zatwierdz();
  f.numerFaktury = f.klucz.etykieta();
  return f.klucz;
}

// Returns nothing if the header is not found. Lines, parties, the order link and payments are
// optional, and each leaves its part empty when no row exists.
std::optional<FakturaSprzedazy> FakturySprzedazy::wczytaj(const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  KontekstZbioru kz;
  if (!XQL(kZapytanieDokumentu, wartosciKlucza(k))) return std::nullopt;
  FakturaSprzedazy f = czytajNaglowek();
  // The UID must be read while the header is still the current record, as XQLCLOSE and the next
  // query end access to it.
  std::string uid = AllTrim(FieldGet("UID").tekstLub(""));
  XQLCLOSE();
  f.pozycje = czytajPozycje("OBROTYT", k);
  for (bool b = XQL("FROM OBROTYP WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(k)); b; b = XQLNEXT()) {
    PodmiotFaktury p;
    p.nazwaSkr = tekst("NAZWA_SKR");
    p.idWew = tekst("ID_WEW");
    p.nip = tekst("NIP");
    p.nipKod = tekst("NIP_KOD");
    p.pesel = tekst("PESEL");
    p.nazwaPel = tekst("NAZWA_PEL");
    p.kraj = tekst("KRAJ");
    p.adres = tekst("ADRES");
    p.miasto = tekst("MIASTO");
    p.kod = tekst("KOD");
    p.rola = tekst("ROLA");
    p.udzial = kwota("UDZIAL");
    f.podmioty.push_back(std::move(p));
  }
  XQLCLOSE();
  if (XQL("FROM ZALICZK WHERE FZ_ROK={1} AND FZ_SYMBOL={2} AND FZ_MIESIAC={3} AND FZ_NUMER={4}", wartosciKlucza(k))) {
    f.zamowienie = {calk("ROK"), SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")), calk("MIESIAC"), calk("NUMER")};
    XQLCLOSE();
  }
  if (!uid.empty()) {
    // The amounts of all rows with this UID are added up. An invoice without a UID shows nothing
    // as paid.
    for (bool b = XQL("FROM ZAPLATK WHERE ROK={1} AND UID={2}", {Wartosc(k.rok), Wartosc(uid)}); b; b = XQLNEXT()) f.zaplacono += kwota("KWOTA");
    XQLCLOSE();
  }
  return f;
}

// Year 0 stands for the accounting year. The entries carry header and lines only, without parties,
// order link and amount paid. Read one with wczytaj before changing and saving it, because zapisz
// replaces those rows with whatever the object holds.
std::vector<FakturaSprzedazy> FakturySprzedazy::lista(int rok) {
  if (rok == 0) rok = RokKsiegowy();
  std::vector<FakturaSprzedazy> w;
  KontekstZbioru kz;
  for (bool b = XQL("FROM OBROTYD WHERE ROK={1}", {Wartosc(rok)}); b; b = XQLNEXT()) w.push_back(czytajNaglowek());
  XQLCLOSE();
  // The lines are read after the header query is closed, so the inner queries do not run in the
  // middle of that loop.
  for (auto& f : w) f.pozycje = czytajPozycje("OBROTYT", f.klucz);
  std::sort(w.begin(), w.end(), [](const FakturaSprzedazy& a, const FakturaSprzedazy& b) {
    if (a.dataFaktury != b.dataFaktury) return a.dataFaktury < b.dataFaktury;
    if (a.klucz.symbol != b.klucz.symbol) return a.klucz.symbol < b.klucz.symbol;
    return a.klucz.numer < b.klucz.numer;
  });
  return w;
}

// Prepares a correction in memory and stores nothing. It starts as one that changes nothing: the
// current state is entered both as before and after, and the user edits the latter. Key number 0
// makes zapisz treat it as new. A correction cannot itself be corrected; further ones refer to the
// first invoice again.
FakturaSprzedazy FakturySprzedazy::korekta(const KluczDokumentu& k) {
  auto f = wczytaj(k);
  if (!f) throw BladWykonania("Nie odnaleziono faktury korygowanej " + k.etykieta() + ".");
  if (SymbolKorekty(f->klucz.symbol)) throw BladWykonania("Dokument " + k.etykieta() + " jest korektą; wskaż fakturę, którą koryguje.");
  FakturaSprzedazy kor = *f;
  // An advance invoice gets the symbol KFZ, any other KFA.
  kor.klucz = {0, f->klucz.symbol == "FZ " ? "KFZ" : "KFA", 0, 0};
  kor.korygowana = f->klucz;
  kor.fakturaKorygowana = f->numerFaktury;
  kor.zaplacono = Liczba(0);
  // What the correction settles is due on a term of its own, not the corrected invoice's.
  kor.termin = {};
  kor.wefoRef.clear();
  kor.numerFaktury.clear();
  kor.zamowienie = {};
  // The invoice as it stands now: after its latest correction, whose lines
  // hold the whole state after it; a line taken down to nothing is gone.
  std::optional<FakturaSprzedazy> ostatnia;
  // The corrections come oldest first, so the last one read is the one in force.
  for (const auto& k : korekty(f->klucz))
    if (auto x = wczytaj(k)) ostatnia = std::move(x);
  if (ostatnia) {
    kor.pozycje.clear();
    for (auto p : ostatnia->pozycje) {
      // Turns the change back into a full quantity: 10 before and -2 changed gives 8, which the
      // loop below then takes as the starting quantity of the new correction.
      p.ilosc = p.iloscRz + p.ilosc;
      if (p.ilosc.zero()) continue;
      kor.pozycje.push_back(std::move(p));
    }
  }
  // Copies the full state into the earlier-state fields, then sets the quantity to 0, meaning no
  // change. The copy must come before the zeroing, or the earlier quantity would be lost. Price
  // and rate stay equal to their earlier values.
  for (auto& p : kor.pozycje) {
    p.nazwaRz = p.nazwa;
    p.opisRz = p.opis;
    p.swwRz = p.sww;
    p.iloscRz = p.ilosc;
    p.cenaRz = p.cena;
    p.stawkaRz = p.stawka;
    p.gtuRz = p.gtu;
    p.ilosc = Liczba(0);
  }
  // This comes last because it works on the earlier-state fields filled just above.
  if (kor.klucz.symbol == "KFA") odliczZaliczkiPoKorektach(kor);
  return kor;
}

namespace {
// The name of a deduction line starts with this text. odliczZaliczke and rozliczajaca spell out
// the same words, so a change of wording has to be made in all three, and lines already stored
// would still hold the old one.
const char kZaliczka[] = "Faktura zaliczkowa ";

// The advance invoice a deduction line names ("Faktura zaliczkowa FZ
// 1/03/2026 z dnia 05.03.2026"), found by its number.
std::optional<KluczDokumentu> zaliczkaPozycji(const std::string& nazwa) {
  const std::string n = AllTrim(nazwa);
  if (!ZaczynaSieOd(n, kZaliczka)) return std::nullopt;
  std::string nr = n.substr(std::string_view(kZaliczka).size());
  // What follows " z dnia " is the date, which is dropped; a name without it is taken whole as the
  // number.
  if (const size_t z = nr.find(" z dnia "); z != std::string::npos) nr = nr.substr(0, z);
  KontekstZbioru kz;
  std::optional<KluczDokumentu> w;
  // The query finds documents by their printed number, and the first one that is an advance
  // invoice ends the loop.
  for (bool b = XQL("FROM OBROTYD WHERE FAKTURA={1}", {Wartosc(AllTrim(nr))}); b && !w; b = XQLNEXT())
    if (SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")) == "FZ ")
      w = KluczDokumentu{calk("ROK"), "FZ ", calk("MIESIAC"), calk("NUMER")};
  XQLCLOSE();
  return w;
}
}  // namespace

// A correction of a final invoice states each advance it deducts as the
// advance stands now, after all its corrections (art. 106f ust. 3 ustawy o
// VAT: the advances actually received): an advance corrected since the
// deduction changes the deduction by the difference, rate by rate.
void FakturySprzedazy::odliczZaliczkiPoKorektach(FakturaSprzedazy& kor) {
  std::vector<std::pair<KluczDokumentu, std::string>> zaliczki;  // each advance once, with its line's name
  for (const auto& p : kor.pozycje)
    if (auto z = zaliczkaPozycji(p.nazwaRz.empty() ? p.nazwa : p.nazwaRz))
      if (std::none_of(zaliczki.begin(), zaliczki.end(), [&](const auto& x) { return x.first == *z; }))
        zaliczki.emplace_back(*z, AllTrim(p.nazwaRz.empty() ? p.nazwa : p.nazwaRz));
  for (const auto& [z, nazwa] : zaliczki) {
    // Holds what the advance now amounts to at each rate, in the price mode of the final invoice.
    // An entry is erased once a line has taken it, and whatever is left afterwards becomes new
    // lines.
    std::map<int, Liczba> naleznie;
    for (const auto& [kod, x] : zaliczkaPoKorektach(z).stawki)
      if (const Liczba k = kor.cenyBrutto ? x.brutto : x.netto; !k.zero()) naleznie[kod] = k;
    for (auto& p : kor.pozycje) {
      if (AllTrim(p.nazwaRz) != nazwa) continue;
      const auto it = naleznie.find(p.stawkaRz);
      if (it == naleznie.end()) {
        p.ilosc = -p.iloscRz;  // a rate the advance no longer has: its deduction goes
        continue;
      }
      // Brings the quantity after correction to exactly 1, so the price alone carries the
      // deduction. A line of 1 × -1 000,00 for an advance now worth 800,00 gets ilosc 0 and cena
      // -800,00, and the correction's value is -800,00 + 1 000,00 = 200,00.
      p.ilosc = Liczba(1) - p.iloscRz;
      p.cena = -it->second;
      // Once taken, the rate is gone from the map, so a second line with the same name and rate is
      // reduced to nothing instead of deducting the advance again.
      naleznie.erase(it);
    }
    // A rate the corrected advance has and the deduction had not.
    for (const auto& [kod, k] : naleznie) {
      // The earlier-state fields stay unset, which marks the line as added by this correction.
      // Lines are appended only after the loop over kor.pozycje has ended, since growing the
      // vector would invalidate its references.
      PozycjaFaktury p;
      p.nazwa = nazwa;
      p.jm = "szt.";
      p.ilosc = Liczba(1);
      p.cena = -k;
      p.stawka = kod;
      kor.pozycje.push_back(std::move(p));
    }
  }
}

// Finds the corrections that refer to the given invoice, oldest first. Callers rely on this order
// when they take the last one as the current state. An invoice without corrections gives an empty
// vector.
std::vector<KluczDokumentu> FakturySprzedazy::korekty(const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  std::vector<std::pair<Data, KluczDokumentu>> w;
  KontekstZbioru kz;
  for (bool b = XQL("FROM OBROTYD WHERE KROK={1} AND KSYMBOL={2} AND KMIESIAC={3} AND KNUMER={4}", wartosciKlucza(k)); b; b = XQLNEXT()) {
    KluczDokumentu x{calk("ROK"), SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")), calk("MIESIAC"), calk("NUMER")};
    if (SymbolKorekty(x.symbol)) w.emplace_back(FieldGet("DATA_FAKT").dataLub(), x);
  }
  XQLCLOSE();
  // Corrections of the same date are ordered by year, month and number of their keys, so the later
  // number counts as the later correction.
  std::stable_sort(w.begin(), w.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second.rok != b.second.rok) return a.second.rok < b.second.rok;
    if (a.second.miesiac != b.second.miesiac) return a.second.miesiac < b.second.miesiac;
    return a.second.numer < b.second.numer;
  });
  std::vector<KluczDokumentu> v;
  for (auto& [d, x] : w) v.push_back(x);
  return v;
}

// Adds the totals of each correction, which are changes, to those of the advance: 1 000,00 with a
// correction of -200,00 gives 800,00. Anything other than a stored advance invoice is refused with
// an exception.
SumyFaktury FakturySprzedazy::zaliczkaPoKorektach(const KluczDokumentu& k) {
  auto z = wczytaj(k);
  if (!z || z->klucz.symbol != "FZ ") throw BladWykonania("Nie odnaleziono faktury zaliczkowej " + k.etykieta() + ".");
  SumyFaktury s = policz(*z);
  for (const auto& kk : korekty(z->klucz))
    if (auto kor = wczytaj(kk)) s = suma(s, policz(*kor));
  return s;
}

// Adds to the final invoice one negative line per rate of the advance. Only the object in memory
// changes; the advance counts as settled once that invoice is saved, as rozliczajaca searches
// stored lines.
void FakturySprzedazy::odliczZaliczke(FakturaSprzedazy& koncowa, const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  auto z = wczytaj(k);
  // A correction of an advance named stands for the advance it corrects.
  if (z && z->klucz.symbol == "KFZ") z = wczytaj(z->korygowana);
  if (!z || z->klucz.symbol != "FZ ") throw BladWykonania("Nie odnaleziono faktury zaliczkowej " + k.etykieta() + ".");
  // The deduction takes the whole advance: an advance already deducted is settled.
  const std::string nazwa = "Faktura zaliczkowa " + z->numerFaktury + " z dnia " + z->dataFaktury.dtoc();
  for (const auto& p : koncowa.pozycje)
    if (AllTrim(p.nazwa) == nazwa)
      throw BladWykonania("Faktura zaliczkowa " + z->numerFaktury + " jest już odliczona na tej fakturze.");
  // A stored invoice that already deducts this advance blocks it, unless it is the very invoice
  // being edited, whose deduction line may have been removed in memory and is now added back.
  if (auto inna = rozliczajaca(z->klucz); inna && !(!koncowa.klucz.pusty() && SymbolDokumentu(koncowa.klucz.symbol) == inna->symbol &&
                                                    koncowa.klucz.rok == inna->rok && koncowa.klucz.miesiac == inna->miesiac &&
                                                    koncowa.klucz.numer == inna->numer))
    throw BladWykonania("Faktura zaliczkowa " + z->numerFaktury + " została już w całości rozliczona fakturą " + inna->etykieta() + ".");
  // What the advance invoice states after all its corrections is what was received.
  const SumyFaktury s = zaliczkaPoKorektach(z->klucz);
  // The lines are gathered apart first, so the final invoice is left unchanged if there turns out
  // to be nothing to deduct.
  std::vector<PozycjaFaktury> odliczenia;
  for (const auto& [kod, x] : s.stawki) {
    // The amount follows the final invoice's price mode, because policz will read it as gross or
    // net accordingly. An advance of 1 000,00 net and 1 230,00 gross is entered as 1 × -1 000,00
    // or as 1 × -1 230,00.
    const Liczba kwota = koncowa.cenyBrutto ? x.brutto : x.netto;
    if (kwota.zero()) continue;
    PozycjaFaktury p;
    p.nazwa = nazwa;
    p.jm = "szt.";
    p.ilosc = Liczba(1);
    p.cena = -kwota;
    p.stawka = kod;
    odliczenia.push_back(std::move(p));
  }
  if (odliczenia.empty())
    throw BladWykonania("Faktura zaliczkowa " + z->numerFaktury + " po korektach nie dokumentuje żadnej zaliczki: nie ma czego odliczyć.");
  for (auto& p : odliczenia) koncowa.pozycje.push_back(std::move(p));
}

// Finds the final invoice that deducts an advance by comparing stored line names with the exact
// text odliczZaliczke writes. It looks through FA lines of the year in the advance's key and stops
// at the first match. An unknown advance gives no result rather than an exception.
std::optional<KluczDokumentu> FakturySprzedazy::rozliczajaca(const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  auto z = wczytaj(k);
  if (!z) return std::nullopt;
  const std::string nazwa = "Faktura zaliczkowa " + z->numerFaktury + " z dnia " + z->dataFaktury.dtoc();
  KontekstZbioru kz;
  std::optional<KluczDokumentu> w;
  for (bool b = XQL("FROM OBROTYT WHERE ROK={1} AND SYMBOL={2}", {Wartosc(k.rok), Wartosc(std::string("FA "))}); b && !w; b = XQLNEXT())
    if (tekst("NAZWA") == nazwa) w = KluczDokumentu{calk("ROK"), SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")), calk("MIESIAC"),
                                                    calk("NUMER")};
  XQLCLOSE();
  return w;
}

namespace {
// Compares line by line in order, so the same lines in another sequence count as different. Name,
// quantity, unit, price and rate decide; description and classification codes do not.
bool takieSamePozycje(const std::vector<PozycjaFaktury>& a, const std::vector<PozycjaFaktury>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AllTrim(a[i].nazwa) != AllTrim(b[i].nazwa) || a[i].ilosc != b[i].ilosc || AllTrim(a[i].jm) != AllTrim(b[i].jm) ||
        a[i].cena != b[i].cena || a[i].stawka != b[i].stawka)
      return false;
  return true;
}

// Reads the order's header from the current ZAMOWD record; the lines are left for wczytaj to add.
ZamowienieSprzedazy czytajZamowienie() {
  ZamowienieSprzedazy z;
  z.klucz = {calk("ROK"), SymbolDokumentu(FieldGet("SYMBOL").tekstLub("")), calk("MIESIAC"), calk("NUMER")};
  z.data = FieldGet("DATA_DOK").dataLub();
  z.nazwaSkr = tekst("NAZWA_SKR");
  z.nrZamowieniaKlienta = AllTrim(tekst("NR_ZAM_K"));
  z.cenyBrutto = FieldGet("CENA_BRT").logicznaLub(false);
  return z;
}
}  // namespace

std::optional<ZamowienieSprzedazy> ZamowieniaSprzedazy::wczytaj(const KluczDokumentu& k0) {
  KluczDokumentu k = k0;
  k.symbol = SymbolDokumentu(k.symbol);
  std::optional<ZamowienieSprzedazy> z;
  {
    // The inner block ends the header's context before czytajPozycje opens its own.
    KontekstZbioru kz;
    if (!XQL("FROM ZAMOWD WHERE ROK={1} AND SYMBOL={2} AND MIESIAC={3} AND NUMER={4}", wartosciKlucza(k))) return std::nullopt;
    z = czytajZamowienie();
    XQLCLOSE();
  }
  z->pozycje = czytajPozycje("ZAMOWT", z->klucz);
  return z;
}

// Looks among the buyer's orders of the accounting year. An empty number or buyer finds nothing;
// otherwise an order without a number would match any other order without one. The number is
// compared in code so that surrounding blanks do not matter.
std::optional<ZamowienieSprzedazy> ZamowieniaSprzedazy::znajdz(std::string_view nazwaSkr, std::string_view nr) {
  if (AllTrim(nr).empty() || AllTrim(nazwaSkr).empty()) return std::nullopt;
  std::optional<KluczDokumentu> k;
  {
    KontekstZbioru kz;
    for (bool b = XQL("FROM ZAMOWD WHERE ROK={1} AND NAZWA_SKR={2}", {Wartosc(RokKsiegowy()), Wartosc(AllTrim(nazwaSkr))}); b && !k; b = XQLNEXT())
      if (AllTrim(tekst("NR_ZAM_K")) == AllTrim(nr)) k = czytajZamowienie().klucz;
    XQLCLOSE();
  }
  return k ? wczytaj(*k) : std::nullopt;
}

// Accepts two cases: a reference to an order already stored, given without lines, or full data
// with a date and at least one named line. With neither lines nor a stored order it throws. It
// only reads, so zapisz of the invoice can call it ahead of its transaction.
void ZamowieniaSprzedazy::sprawdz(const ZamowienieSprzedazy& z) {
  const bool zapisane = (!z.klucz.pusty() && wczytaj(z.klucz)) || znajdz(z.nazwaSkr, z.nrZamowieniaKlienta);
  // A kept order is named by its number alone.
  if (z.pozycje.empty() && (zapisane || z.data.pusta())) {
    if (!zapisane) throw BladWykonania(kBrakZamowienia);
    return;
  }
  if (z.data.pusta()) throw BladWykonania("Podaj datę zamówienia, na które otrzymano zaliczkę.");
  // The key of a new order takes the accounting year together with the month of this date, so the
  // two must agree.
  if (z.data.rok() != RokKsiegowy())
    throw BladWykonania("Data zamówienia " + z.data.dtoc() + " nie należy do roku obrachunkowego " + std::to_string(RokKsiegowy()) + ".");
  if (z.pozycje.empty()) throw BladWykonania("Podaj pozycje zamówienia, na które otrzymano zaliczkę: jego wartość wynika z nich.");
  for (size_t i = 0; i < z.pozycje.size(); ++i)
    if (AllTrim(z.pozycje[i].nazwa).empty()) throw BladWykonania("Pozycja " + std::to_string(i + 1) + " zamówienia nie ma nazwy.");
}

// Returns the key of the stored order, creating a record only when neither the key nor the buyer's
// number finds one. Several advances on one order thus share a record, whose lines are never
// rewritten here: different lines or another date are refused.
KluczDokumentu ZamowieniaSprzedazy::zapisz(ZamowienieSprzedazy& z) {
  sprawdz(z);
  std::optional<ZamowienieSprzedazy> zapisane = !z.klucz.pusty() ? wczytaj(z.klucz) : std::nullopt;
  if (!zapisane) zapisane = znajdz(z.nazwaSkr, z.nrZamowieniaKlienta);
  if (zapisane) {
    // One order, one record: the next advance on it names the record kept.
    const bool takieSamo = z.pozycje.empty() ||
                           (z.data == zapisane->data && z.cenyBrutto == zapisane->cenyBrutto && takieSamePozycje(z.pozycje, zapisane->pozycje));
    if (!takieSamo)
      throw BladWykonania("Zamówienie " + (zapisane->nrZamowieniaKlienta.empty() ? std::string() : zapisane->nrZamowieniaKlienta + " ") +
                          "nabywcy " + AllTrim(zapisane->nazwaSkr) + " jest już zapisane jako " + zapisane->klucz.etykieta() +
                          " z innymi pozycjami lub inną datą: podaj je tak jak wtedy albo nie podawaj pozycji, a faktura odwoła się do "
                          "zapisanego zamówienia.");
    // The caller's object is replaced by the stored order, so an order given by number alone comes
    // back with its date and lines.
    z = *zapisane;
    return z.klucz;
  }
  TransakcjaDanych t;
  KontekstZbioru kz;
  // The number stays 0 until nastepnyNumer has looked up the other orders of the same year, symbol
  // and month. An order without a symbol gets ZAM.
  z.klucz = {RokKsiegowy(), SymbolDokumentu(z.klucz.symbol.empty() ? "ZAM" : z.klucz.symbol), z.data.miesiac(), 0};
  z.klucz.numer = nastepnyNumer("ZAMOWD", z.klucz);
  OTWORZZBIOR("ZAMOWD");
  if (!RECAPPEND()) {
    ZamknijZbior();
    throw BladWykonania("Nie można zapisać zamówienia – rekord jest używany na innym stanowisku.");
  }
  FieldPut("ROK", z.klucz.rok);
  FieldPut("SYMBOL", z.klucz.symbol);
  FieldPut("MIESIAC", z.klucz.miesiac);
  FieldPut("NUMER", z.klucz.numer);
  FieldPut("DATA_DOK", z.data);
  FieldPut("NAZWA_SKR", z.nazwaSkr);
  FieldPut("NR_ZAM_K", AllTrim(z.nrZamowieniaKlienta));
  FieldPut("CENA_BRT", z.cenyBrutto);
  RECUNLOCK();
  DbCommit();
  ZamknijZbior();
  zapiszPozycje("ZAMOWT", z.klucz, z.pozycje, false);
  t.zatwierdz();
  return z.klucz;
}

// Used by the document functions, which see only the key.
std::vector<PozycjaFaktury> PozycjeDokumentu(const char* tabela, const KluczDokumentu& k) { return czytajPozycje(tabela, k); }

namespace {
// Formats with three places and drops what is not needed: "2,500" becomes "2,5" and "10,000"
// becomes "10". The comma stops the removal of zeros, so those of the whole part are kept, and is
// then removed itself.
std::string ilosc(const Liczba& l) {
  std::string s = l.format(3, true, ',');
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == ',') s.pop_back();
  return s;
}
}  // namespace

// The two codes outside VAT have letters instead of a percentage. Code 0 passes on to
// stawkaProcent and is printed as a percentage. The decimal point becomes a comma, so 5.5 reads
// "5,5%".
std::string FakturySprzedazy::opisStawki(int kod, const Data& d, std::string_view krajOss) {
  if (kod == StawkiVAT::Zwolnione) return "zw";
  if (kod == StawkiVAT::NiePodlega) return "np";
  std::string s = stawkaProcent(kod, d, krajOss).znormalizowana().tekst();
  std::replace(s.begin(), s.end(), '.', ',');
  return s + "%";
}

// An empty result means domestic rates in the other methods, so the country is given out only for
// OSS transactions, even though other invoices also carry one.
std::string FakturySprzedazy::krajOss(int typTransakcji, std::string_view kraj) {
  return TypyTransakcji::OSS(typTransakcji) ? AllTrim(kraj) : std::string();
}

// A code the buyer's country does not have on that day gives 0 rather than an error. It is
// odmowaStawkiOss that keeps such a line from being saved.
Liczba FakturySprzedazy::stawkaProcent(int kod, const Data& d, std::string_view krajOss) {
  if (bezVat(kod)) return Liczba(0);
  if (krajOss.empty()) return StawkiVAT::wartosc(kod, d);
  return StawkiVAT::wartoscKraju(kod, d, krajOss).value_or(Liczba(0));
}

// Turns the country's percentages into codes; a percentage for which no code is found is left out
// of the list.
std::vector<int> FakturySprzedazy::kodyStawekKraju(const Data& d, std::string_view krajOss) {
  std::vector<int> w;
  for (const Liczba& s : StawkiVAT::dlaKraju(krajOss, d))
    if (auto k = StawkiVAT::stawkaWBazieDanych(s, d, krajOss, true)) w.push_back(*k);
  return w;
}

namespace {
std::string stawkiKraju(const Data& d, std::string_view kraj) {
  std::string t;
  for (const Liczba& s : StawkiVAT::dlaKraju(kraj, d)) {
    std::string x = s.znormalizowana().tekst();
    std::replace(x.begin(), x.end(), '.', ',');
    t += (t.empty() ? "" : ", ") + x + "%";
  }
  return t;
}
}  // namespace

// Returns the reason for refusing, or an empty text if the invoice may stand. The country is
// checked first, as missing, Polish or without rates, since the check of the lines needs its list
// of codes. Only the first wrong line is reported.
std::string FakturySprzedazy::odmowaStawkiOss(const FakturaSprzedazy& f) {
  if (!TypyTransakcji::OSS(f.typTransakcji)) return {};
  const std::string kraj = krajOss(f);
  if (kraj.empty())
    return "Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy (art. 130c ustawy o VAT), a nabywca " + AllTrim(f.nazwaSkr) +
           " nie ma kraju w kartotece: podaj kraj w polu „Kraj” jego karty.";
  if (KodKraju::toPolska(kraj))
    return "Sprzedaż rozliczana w procedurze OSS to dostawa do konsumenta w innym państwie członkowskim (art. 130a ustawy o VAT), a "
           "nabywca " + AllTrim(f.nazwaSkr) + " jest w Polsce: wybierz transakcję krajową.";
  if (StawkiVAT::dlaKraju(kraj, f.dataFaktury).empty())
    return "Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy (art. 130c ustawy o VAT), a kraj nabywcy „" + kraj +
           "” nie ma stawek VAT w programie: to nie państwo członkowskie UE.";
  const auto kody = kodyStawekKraju(f.dataFaktury, kraj);
  const bool korekta = SymbolKorekty(f.klucz.symbol);
  for (size_t i = 0; i < f.pozycje.size(); ++i) {
    const PozycjaFaktury& p = f.pozycje[i];
    if (bezVat(p.stawka) || std::find(kody.begin(), kody.end(), p.stawka) != kody.end()) continue;
    // A corrected line may keep the rate it had, even if the country no longer has it on the
    // correction's date. A line added by the correction has no earlier quantity or price and must
    // pass the check.
    if (korekta && p.stawka == p.stawkaRz && !(p.iloscRz.zero() && p.cenaRz.zero())) continue;
    return "Pozycja " + std::to_string(i + 1) + " (" + AllTrim(p.nazwa) + ") ma stawkę VAT, której nie ma państwo nabywcy " + kraj +
           " (sprzedaż w procedurze OSS, art. 130c ustawy o VAT). Stawki tego kraju w dniu " + f.dataFaktury.dtoc() + ": " +
           stawkiKraju(f.dataFaktury, kraj) + ".";
  }
  return {};
}

// Gives the domestic codes for a choice list, highest rate first, then the zero rate, exempt and
// not taxed. Those three are left out of the first part by the test for a positive rate, so that
// they do not appear twice.
std::vector<int> FakturySprzedazy::kodyStawek(const Data& d) {
  std::vector<int> w;
  for (int kod : StawkiVAT::stawkiKrajowe(d, false))
    if (StawkiVAT::wartosc(kod, d).znak() > 0) w.push_back(kod);
  std::stable_sort(w.begin(), w.end(), [&](int a, int b) { return StawkiVAT::wartosc(a, d) > StawkiVAT::wartosc(b, d); });
  w.insert(w.end(), {0, StawkiVAT::Zwolnione, StawkiVAT::NiePodlega});
  return w;
}

std::vector<int> FakturySprzedazy::kodyStawekPozaVat() { return {StawkiVAT::Zwolnione, StawkiVAT::NiePodlega}; }

// Unlike bezVat, this leaves out code 0: the zero rate is still a VAT rate and not open to a firm
// outside VAT.
bool FakturySprzedazy::stawkaPozaVat(int kod) { return kod == StawkiVAT::Zwolnione || kod == StawkiVAT::NiePodlega; }

// Returns a refusal for the first line that bears a VAT rate, or an empty text. A correction may
// keep the rate its line already had; a changed rate or an added line may not bring one in.
std::string FakturySprzedazy::odmowaStawkiPozaVat(const FakturaSprzedazy& f) {
  const bool korekta = SymbolKorekty(f.klucz.symbol);
  for (size_t i = 0; i < f.pozycje.size(); ++i) {
    const PozycjaFaktury& p = f.pozycje[i];
    if (stawkaPozaVat(p.stawka)) continue;
    if (korekta && p.stawka == p.stawkaRz && !(p.iloscRz.zero() && p.cenaRz.zero())) continue;
    return odmowaStawkiPozaVat(i + 1, p.nazwa, opisStawki(p.stawka, f.dataFaktury, krajOss(f)));
  }
  return {};
}

std::string FakturySprzedazy::odmowaStawkiPozaVat(size_t pozycja, const std::string& nazwa, const std::string& stawka) {
  return "Pozycja " + std::to_string(pozycja) + " (" + AllTrim(nazwa) + ") ma stawkę VAT " + stawka +
         ", a firma nie jest podatnikiem VAT (zwolnienie podmiotowe, art. 113 ustawy o VAT): sprzedaż wystawia się bez podatku, ze "
         "stawką zw (albo np, gdy dostawa jest poza krajem).";
}

// Does nothing for a firm that pays VAT. For others it throws on the first line with a VAT rate,
// then requires the basis of exemption if at least one line is exempt; lines that are merely not
// taxed need none.
void FakturySprzedazy::sprawdzPozaVat(const FakturaSprzedazy& f) {
  if (ZakresFirmy::podatnikVat()) return;
  if (const std::string o = odmowaStawkiPozaVat(f); !o.empty()) throw BladWykonania(o);
  // The exempt invoice names the basis of its exemption (art. 106e ust. 1 pkt 19 ustawy o VAT).
  const bool zwolniona = std::any_of(f.pozycje.begin(), f.pozycje.end(), [](const auto& p) { return p.stawka == StawkiVAT::Zwolnione; });
  if (zwolniona && AllTrim(f.podstawaZwolnienia).empty())
    throw BladWykonania(BrakPodstawyZwolnienia);
}

const std::vector<std::string>& RodzajePodstawyZwolnienia() {
  static const std::vector<std::string> r = {"przepis ustawy o VAT", "przepis dyrektywy 2006/112/WE", "inna podstawa prawna"};
  return r;
}

// Builds the text from the invoice as passed in, stored or not, and reckons the totals anew with
// policz. The order's data are read from the database when the invoice is linked to one.
std::string FakturySprzedazy::wydruk(const FakturaSprzedazy& f) {
  // What a person reads: "1 234,50".
  const auto kwota = ZapisKwot::kwotaCzytelna;
  const bool korekta = SymbolKorekty(f.klucz.symbol);
  std::string w;
  w += "Faktura:          " + f.numerFaktury + "\n";
  w += "Data wystawienia: " + f.dataFaktury.dtoc() + "\n";
  if (!f.dataDostawy.pusta()) w += "Data dostawy:     " + f.dataDostawy.dtoc() + "\n";
  w += "Kontrahent:       " + f.nazwaSkr + "\n";
  if (korekta) {
    w += "Koryguje:         " + f.fakturaKorygowana + "\n";
    if (!AllTrim(f.powodKorekty).empty()) w += "Przyczyna:        " + AllTrim(f.powodKorekty) + "\n";
    // The range is tested before the value serves as an index. Type 0, the general entry, is not
    // printed.
    if (f.typKorekty >= 1 && f.typKorekty <= 3) w += "Typ korekty:      " + TypyKorekty()[static_cast<size_t>(f.typKorekty)] + "\n";
  }
  w += std::string("Ceny:             ") + (f.cenyBrutto ? "brutto" : "netto") + ", waluta " + f.waluta;
  if (f.waluta != "PLN") w += " po kursie " + f.kurs.format(4, true, ',');
  w += "\n";
  int lp = 0;
  for (const auto& p : f.pozycje) {
    w += std::to_string(++lp) + ". " + p.nazwa;
    // A line that existed before shows both states, the second with the full new quantity. A line
    // the correction adds shows its new state only.
    if (korekta && !(p.iloscRz.zero() && p.cenaRz.zero()))
      w += "  było " + ilosc(p.iloscRz) + " " + p.jm + " × " + kwota(p.cenaRz) + ", jest " + ilosc(p.iloscRz + p.ilosc) + " " + p.jm +
           " × " + kwota(p.cena);
    else
      w += "  " + ilosc(korekta ? p.ilosc : p.ilosc) + " " + p.jm + " × " + kwota(p.cena);
    // For a correction this is the change of the line's value, so it may be negative or zero.
    w += "  " + opisStawki(p.stawka, f.dataFaktury, krajOss(f)) + "  " + kwota(wartoscPozycji(p, korekta));
    if (!p.cenaNabycia.zero()) w += "  cena nabycia " + kwota(p.cenaNabycia);
    w += "\n";
  }
  SumyFaktury s = policz(f);
  if (s.procedurMarzy) {
    // A margin-scheme invoice states no tax (art. 106e ust. 3 ustawy o VAT); the tax of the margin is the seller's.
    w += "Razem: " + kwota(s.brutto) + " " + f.waluta + " (procedura marży: faktura nie wykazuje VAT)\n";
    // A missing purchase price counts as zero in the reckoning, so a line sold for 500,00 would
    // show a margin of 500,00. The figure is therefore withheld until the prices are given.
    if (s.bezCenyNabycia)
      w += "Marża:            nie policzona – podaj cenę nabycia każdej pozycji\n";
    else
      w += "Marża:            " + kwota(s.marza.marza) + ", w tym VAT " + kwota(s.marza.vat) + " (podstawa " + kwota(s.marza.podstawa) + ")\n";
  } else {
    for (const auto& [kod, x] : s.stawki)
      w += "Stawka " + opisStawki(kod, f.dataFaktury, krajOss(f)) + ": netto " + kwota(x.netto) + ", VAT " + kwota(x.vat) + ", brutto " + kwota(x.brutto) + "\n";
    w += "Razem: netto " + kwota(s.netto) + ", VAT " + kwota(s.vat) + ", brutto " + kwota(s.brutto) + " " + f.waluta + "\n";
  }
  if (!f.zamowienie.pusty())
    if (auto z = ZamowieniaSprzedazy::wczytaj(f.zamowienie)) {
      // The order is reckoned with its own lines, price mode and date, which may differ from those
      // of the advance invoice.
      const SumyFaktury sz = policz(z->pozycje, z->cenyBrutto, false, z->data);
      w += "Zamówienie:       " + z->klucz.etykieta() + (z->nrZamowieniaKlienta.empty() ? "" : " (" + z->nrZamowieniaKlienta + ")") + " z dnia " +
           z->data.dtoc() + ", wartość " + kwota(sz.brutto) + " (netto " + kwota(sz.netto) + ", VAT " + kwota(sz.vat) + ")\n";
    }
  if (f.waluta != "PLN")
    w += "W złotych: netto " + kwota(Kursy::przelicz(s.netto, f.kurs, f.waluta)) + ", brutto " + kwota(Kursy::przelicz(s.brutto, f.kurs, f.waluta)) + "\n";
  if (!AllTrim(f.formaZaplaty).empty() || !f.termin.pusta()) {
    w += "Płatność:         " + AllTrim(f.formaZaplaty);
    if (!f.termin.pusta()) w += (AllTrim(f.formaZaplaty).empty() ? "" : ", ") + std::string("termin ") + f.termin.dtoc();
    w += "\n";
  }
  if (!f.zaplacono.zero()) w += "Zapłacono:        " + kwota(f.zaplacono) + " " + f.waluta + "\n";
  if (!f.wefoRef.empty()) w += "Numer Wefo:       " + f.wefoRef + "\n";
  return w;
}

// Reverses etykieta: "FA 12/03/2026" gives number 12, month 3, year 2026, and "FA 12/2026" gives
// month 0. Text without a blank, with another count of parts or with a month above 12 gives no
// key. Whether such a document exists is not checked.
std::optional<KluczDokumentu> FakturySprzedazy::kluczZEtykiety(std::string_view e) {
  std::string t = AllTrim(e);
  size_t sp = t.find(' ');
  if (sp == std::string::npos) return std::nullopt;
  KluczDokumentu k;
  k.symbol = SymbolDokumentu(t.substr(0, sp));
  auto cz = Podziel(AllTrim(t.substr(sp + 1)), "/");
  // A part must be a whole number and not negative; anything else makes the entire label invalid.
  auto liczbaCz = [](const std::string& s) -> std::optional<int> {
    auto l = Liczba::parsuj(AllTrim(s));
    if (!l || !l->calkowitaWartosc() || l->znak() < 0) return std::nullopt;
    return static_cast<int>(l->calkowita());
  };
  if (cz.size() != 2 && cz.size() != 3) return std::nullopt;
  auto nr = liczbaCz(cz[0]), rok = liczbaCz(cz.back());
  // With two parts the month is taken as 0, the value for which etykieta leaves it out.
  auto mies = cz.size() == 3 ? liczbaCz(cz[1]) : std::optional<int>(0);
  if (!nr || !rok || !mies || *mies > 12) return std::nullopt;
  k.numer = *nr;
  k.miesiac = *mies;
  k.rok = *rok;
  return k;
}
