#pragma once
// Sales invoices of the sales module: the header in OBROTYD, its lines in
// OBROTYT and further parties in OBROTYP, keyed by year, symbol, month and
// number. Invoices ("FA "), advance invoices ("FZ ") and their corrections
// ("KFA", "KFZ"); a final invoice is an "FA " whose lines deduct the advance
// invoices. Amounts are in the document's currency, in its price mode.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Runtime.h"

struct Kontrahent;

struct KluczDokumentu {
  int rok = 0;
  std::string symbol{};  // three characters, blank-padded ("FA ")
  int miesiac = 0;
  int numer = 0;
  bool pusty() const { return rok == 0 || numer == 0; }
  // "FA 12/03/2024"; "FA 7/2024" for a document numbered per year.
  std::string etykieta() const;
  bool operator==(const KluczDokumentu&) const = default;
};

// The symbol as stored: upper case, cut or padded to three characters.
std::string SymbolDokumentu(std::string_view s);
bool SymbolKorekty(std::string_view symbol);

struct PozycjaFaktury {
  std::string magazyn{}, indeks{}, nazwa{}, opis{}, jm{}, sww{};
  Liczba ilosc{}, cena{};  // on a correction: the change of quantity, the price after it
  int stawka = 0;          // rate code; -1 exempt, -2 not taxed in the country
  int gtu = 0;
  // Under the margin scheme: what the seller paid for one unit (tax
  // included); 0 when not given, and then the margin is not known.
  Liczba cenaNabycia{};
  // Before the correction (empty on a line the correction adds).
  std::string nazwaRz{}, opisRz{}, swwRz{};
  Liczba iloscRz{}, cenaRz{};
  int stawkaRz = 0, gtuRz = 0;
};

struct PodmiotFaktury {
  std::string nazwaSkr{}, idWew{}, nip{}, nipKod{}, pesel{}, nazwaPel{}, kraj{}, adres{}, miasto{}, kod{};
  std::string rola{};  // "odbiorca", "płatnik", "JST wystawca", …
  Liczba udzial{};
};

// An order of the sales module (ZAMOWD with its lines in ZAMOWT); advance
// invoices are paid for one.
struct ZamowienieSprzedazy {
  KluczDokumentu klucz{};  // symbol "ZAM"
  Data data{};
  std::string nazwaSkr{};
  std::string nrZamowieniaKlienta{};  // the buyer's own number of it (NR_ZAM_K)
  bool cenyBrutto = false;
  std::vector<PozycjaFaktury> pozycje{};
};

struct FakturaSprzedazy {
  KluczDokumentu klucz{};
  Data dataFaktury{}, dataDostawy{}, termin{};
  std::string nazwaSkr{};
  int typTransakcji = 0;      // TYP_FAKT
  bool cenyBrutto = false;    // CENA_BRT
  std::string typFaktury{};   // FAKTURAT: the invoice-type field's code
  bool samofakturowanie = false;
  std::string waluta = "PLN";
  Liczba kurs{};  // 0: the rate on file that the tax point calls for
  std::string formaZaplaty{}, konto{}, opis{}, powodKorekty{}, paragon{}, nrZamowieniaKlienta{}, transport{};
  std::string podstawaZwolnienia{};  // PODZWO_F
  // TYP_KOR: when a correction takes effect in the VAT records, the e-invoice's
  // TypKorekty (1 the corrected invoice's date, 2 the correction's, 3 another);
  // 0 leaves it to the kind of correction.
  int typKorekty = 0;
  int rodzajPodstawyZwolnienia = 0;  // PODZWO_T
  Liczba zaplacono{};               // in the document's currency
  KluczDokumentu korygowana{};      // KROK, KSYMBOL, KMIESIAC, KNUMER
  std::string fakturaKorygowana{};  // FAKTURA_K: the corrected invoice's number
  KluczDokumentu zamowienie{};      // the order an advance invoice is paid for
  // The order as given with an advance invoice: kept (or found among the
  // kept ones) and linked when the invoice is saved, in its transaction.
  std::optional<ZamowienieSprzedazy> daneZamowienia{};
  std::vector<PozycjaFaktury> pozycje{};
  std::vector<PodmiotFaktury> podmioty{};
  // The buyer's country (KRAJ, else the tax number's prefix): a supply in the
  // one-stop shop is taxed at that state's rates. Set from the card when saved.
  std::string kraj{};
  // Read back, never written by zapisz:
  std::string numerFaktury{}, wefoRef{};
};

// Told when an advance invoice names no order it is paid on.
inline constexpr char kBrakZamowienia[] =
    "Faktura zaliczkowa musi podawać zamówienie lub umowę, na które otrzymano zaliczkę, z jego wartością (art. 106f ust. 1 pkt 4 "
    "ustawy o VAT): podaj datę i pozycje zamówienia albo numer zamówienia nabywcy już zapisanego.";

// TypKorekty as the schema describes it, by its code; [0] is the choice left to the kind of correction.
const std::vector<std::string>& TypyKorekty();
// The basis of the exemption a new invoice of a seller outside VAT starts
// with (art. 106e ust. 1 pkt 19 ustawy o VAT).
inline constexpr char kPodstawaZwolnieniaPodmiotowego[] = "art. 113 ust. 1 ustawy o VAT";
// Told when an invoice with exempt lines names no basis of the exemption.
inline constexpr char BrakPodstawyZwolnienia[] =
    "Faktura ma pozycje ze stawką zw, więc musi podawać podstawę prawną zwolnienia z VAT (art. 106e ust. 1 pkt 19 ustawy o VAT). "
    "Uzupełnij pole „Podstawa zwolnienia” (w poleceniu: --zwolnienie), np. art. 113 ust. 1 ustawy o VAT.";
// The kinds of that basis (PODZWO_T) as the form offers them.
const std::vector<std::string>& RodzajePodstawyZwolnienia();

// Told when a correction's type is none of the codes.
inline constexpr char kTypKorekty[] = "Typ korekty może być 1, 2 albo 3 (0: według rodzaju korekty).";

struct SumaStawki {
  Liczba netto{}, vat{}, brutto{};
};

// The tax of a supply under the margin scheme (art. 119 and art. 120 ust. 4
// ustawy o VAT): the margin is what the buyer pays less what the seller
// paid, tax included; the tax is taken "from the hundred" of it.
struct PodatekOdMarzy {
  Liczba marza{}, podstawa{}, vat{};
};

struct SumyFaktury {
  std::map<int, SumaStawki> stawki;  // by rate code, in the document's currency
  Liczba netto{}, vat{}, brutto{};
  // A margin-scheme invoice states no tax (art. 106e ust. 3): its sums by
  // rate hold what the buyer pays, VAT 0; the margin's tax is reckoned here.
  bool procedurMarzy = false;
  PodatekOdMarzy marza{};
  // A line without its purchase price: the margin is not known in full.
  bool bezCenyNabycia = false;
};

class FakturySprzedazy {
 public:
  // The value of a line in the document's price mode, to the grosz: quantity
  // × price; on a correction the value after it less the value before.
  static Liczba wartoscPozycji(const PozycjaFaktury& p, bool korekta);
  // A line's rate as the invoice shows it on its date: "23%", "5%", "zw", "np";
  // with `krajOss` the rate the slot holds for that state ("19%").
  static std::string opisStawki(int kod, const Data& data, std::string_view krajOss = {});
  // The state whose rates an invoice's slots hold: the buyer's country on a
  // supply settled in the one-stop shop (art. 130a-130c ustawy o VAT), none
  // (the Polish rates) on any other.
  static std::string krajOss(int typTransakcji, std::string_view kraj);
  static std::string krajOss(const FakturaSprzedazy& f) { return krajOss(f.typTransakcji, f.kraj); }
  // The rate a slot stands for in percent on a date: the Polish one, or with
  // `krajOss` that state's (0 for a slot past its list); 0 for the codes without tax.
  static Liczba stawkaProcent(int kod, const Data& data, std::string_view krajOss = {});
  // The rate codes a one-stop-shop invoice's line can take: the slots of the
  // state's rates on the date, from its standard rate; empty for a state
  // whose rates the program does not have.
  static std::vector<int> kodyStawekKraju(const Data& data, std::string_view krajOss);
  // Why a one-stop-shop invoice cannot be saved: a buyer without a country,
  // a state whose rates the program does not have, or the first line at a
  // rate the state does not have, named with its number, name, rate and the
  // state's rates; empty when none, and for any other invoice.
  static std::string odmowaStawkiOss(const FakturaSprzedazy& f);
  // The rate codes a line can take, as the form offers them: the slots whose
  // rate is in force on the date, from the highest, then 0, exempt, not taxed.
  static std::vector<int> kodyStawek(const Data& data);
  // A seller outside VAT (zwolniony podmiotowo, art. 113 ust. 1 and 9 ustawy
  // o VAT) states no tax: its lines are exempt ("zw"), or not taxed in the
  // country ("np") where the supply is made abroad.
  static std::vector<int> kodyStawekPozaVat();
  static bool stawkaPozaVat(int kod);
  // Why such a seller's invoice cannot be saved: the first line at a rate
  // with tax, named with its number, name and rate; empty when none. A
  // correction's line keeps the corrected invoice's rate.
  static std::string odmowaStawkiPozaVat(const FakturaSprzedazy& f);
  // The same words for line `pozycja` (from 1) named `nazwa` at rate `stawka` as shown ("23%").
  static std::string odmowaStawkiPozaVat(size_t pozycja, const std::string& nazwa, const std::string& stawka);
  // An invoice the user writes, in a company outside VAT: refused with that
  // reason, or when its exempt lines name no basis of the exemption (the
  // basis the user cleared is never put back behind their back).
  static void sprawdzPozaVat(const FakturaSprzedazy& f);
  static Liczba wartoscPrzedKorekta(const PozycjaFaktury& p);
  static Liczba wartoscPoKorekcie(const PozycjaFaktury& p);
  // Totals by rate: the lines' values are summed per rate and the VAT is
  // reckoned once on each rate's sum (art. 106e ust. 1 pkt 12-14 ustawy o
  // VAT): from the net sum on a net-priced invoice, taken "from the hundred"
  // of the gross sum on a gross-priced one.
  // A margin-scheme invoice (marza) states what the buyer pays, no tax; the
  // margin's tax is reckoned per rate on the lines whose purchase price is given.
  // With `krajOss` the slots hold that state's rates (a supply in the one-stop shop).
  static SumyFaktury policz(const std::vector<PozycjaFaktury>& pozycje, bool cenyBrutto, bool korekta, const Data& data,
                            bool marza = false, std::string_view krajOss = {});
  static SumyFaktury policz(const FakturaSprzedazy& f);
  // The invoice type (FAKTURAT) is one of the margin scheme's.
  static bool procedurMarzy(std::string_view typFaktury);
  // The tax of a margin at a rate code in force on a day; a margin of
  // nothing or less bears none (art. 120 ust. 4 ustawy o VAT).
  static PodatekOdMarzy podatekOdMarzy(const Liczba& marza, int kodStawki, const Data& data);
  // The corrected invoice's sums as a correction found it: its lines' state
  // before the correction (after the corrections before it).
  static SumyFaktury przedKorekta(const FakturaSprzedazy& korekta);
  // A correction whose every line states after it what it stated before
  // (quantity, price, rate, name, description, code) and adds none.
  static bool pozycjeBezZmian(const FakturaSprzedazy& korekta);
  // The sums of two documents together, rate by rate (an invoice and its corrections).
  static SumyFaktury suma(const SumyFaktury& a, const SumyFaktury& b);
  // An advance invoice as it stands after all its corrections: what it
  // states with what each of its corrections states. Throws when the
  // document is no advance invoice of the sales module.
  static SumyFaktury zaliczkaPoKorektach(const KluczDokumentu& zaliczka);
  // An invoice of at most 450 zł, or 100 euro when its total is in euro,
  // may leave out the buyer's name and address (art. 106e ust. 5 pkt 3
  // ustawy o VAT); another currency counts in złoty at the invoice's rate.
  static bool uproszczona(const Liczba& naleznosc, std::string_view waluta, const Liczba& kurs);
  // What the user should know of an invoice about to be saved although it
  // may be: one sentence each; empty when nothing.
  static std::vector<std::string> uwagi(const FakturaSprzedazy& f);

  // Saves the invoice: a new one (number 0) gets the next number of its
  // symbol and month; a saved one is replaced with its lines and parties.
  // Throws with a Polish message: a refused lock, a date outside the
  // accounting year, no partner, no lines, a sent invoice.
  static KluczDokumentu zapisz(FakturaSprzedazy& f);
  // The header record's fields of an invoice checked and about to be stored,
  // in the order they are written: its own values, its buyer as the card
  // file holds them and its sums in its currency and in złoty.
  static std::vector<std::pair<std::string, Wartosc>> polaNaglowka(const FakturaSprzedazy& f, const Kontrahent& k, const SumyFaktury& s);
  static std::optional<FakturaSprzedazy> wczytaj(const KluczDokumentu& k);
  // The invoices of a year (0: the accounting year) with their lines, by date.
  static std::vector<FakturaSprzedazy> lista(int rok = 0);
  // A correction of a saved invoice: its lines as they stand now (after the
  // invoice's latest correction, if any) become the state before, and the
  // state after starts equal to it (no change yet); no term of payment yet.
  static FakturaSprzedazy korekta(const KluczDokumentu& korygowana);
  // On a correction of a final invoice: each advance it deducts as the
  // advance stands after all its corrections (art. 106f ust. 3 ustawy o VAT).
  static void odliczZaliczkiPoKorektach(FakturaSprzedazy& korekta);
  // The corrections of an invoice, in the order they were issued.
  static std::vector<KluczDokumentu> korekty(const KluczDokumentu& korygowana);
  // Deducts an advance invoice on a final invoice: one line per rate of the
  // advance as it stands after all its corrections (art. 106f ust. 3 ustawy
  // o VAT: the advances actually received), named "Faktura zaliczkowa
  // <number> z dnia <date>". A correction of an advance named stands for
  // the advance. Throws when the advance is already deducted there or by
  // another final invoice.
  static void odliczZaliczke(FakturaSprzedazy& koncowa, const KluczDokumentu& zaliczka);
  // The final invoice of the year that deducts the advance invoice; none while it is not settled.
  static std::optional<KluczDokumentu> rozliczajaca(const KluczDokumentu& zaliczka);
  // The invoice as text: header, lines, totals by rate, payment.
  static std::string wydruk(const FakturaSprzedazy& f);
  // A label as messages write it ("FA 12/03/2024", "FA 7/2024"); nullopt when it is not one.
  static std::optional<KluczDokumentu> kluczZEtykiety(std::string_view etykieta);
};

// The lines of a document in OBROTYT (or of an order in ZAMOWT), in their order.
std::vector<PozycjaFaktury> PozycjeDokumentu(const char* tabela, const KluczDokumentu& k);


// The sales module's main print settings (MagDrukUstawieniaGlowne) that the
// e-invoice writers follow: the company's e-mail and telephone on the invoice.
struct UstawieniaDrukuFaktur {
  bool lFakturaDrukujEMailWNaglowku = false;
  bool lFakturaDrukujTelefonWNaglowku = false;
  static UstawieniaDrukuFaktur MagDrukUstawieniaGlowne();
};

// The sales module's settings the e-invoice writers follow, read from the
// host's public values: goods indexes on the lines (MagazynIndex,
// MagazynINDEXWOsobnejKolumnie), the classification code a line carries
// (DrukarkaDrukujPKWIUczyEAN: 1 or 4 PKWiU, 3 PKOB, 5 none, 6 CN for goods
// and PKWiU for services) and the decimal places of quantities (IloscIMPP).
struct UstawieniaMagazynu {
  bool indeks = false;
  int klasyfikacja = 1;
  int miejscaIlosci = 3;
  static UstawieniaMagazynu biezace();
};

class ZamowieniaSprzedazy {
 public:
  // Keeps the order an advance invoice is paid on. Two advances on one
  // order name one record: an order of the same buyer kept under the same
  // buyer's number (or under the key given) is that record, taken as it is
  // when no lines are given and refused when other lines or another date
  // are. Throws with the reason (no date, no lines, a refused lock).
  static KluczDokumentu zapisz(ZamowienieSprzedazy& z);
  // The order checked before it is kept: a date in the accounting year, lines with names.
  static void sprawdz(const ZamowienieSprzedazy& z);
  static std::optional<ZamowienieSprzedazy> wczytaj(const KluczDokumentu& k);
  // The buyer's order kept under the buyer's own number; none when there is none or no number.
  static std::optional<ZamowienieSprzedazy> znajdz(std::string_view nazwaSkr, std::string_view nrZamowieniaKlienta);
};
