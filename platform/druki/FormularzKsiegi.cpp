// The book in the layout the regulation on keeping the book gives, and the
// internal document.
#include "Drukarka.h"
#include "Formularze.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/vuvaroza/Ewidencje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"

#include <algorithm>
#include <optional>

namespace {
using druk::kwota;
using druk::tekst;

// Joins only the parts that are filled in, so no stray comma or space is printed. Street A, code K
// and town M give "A, K M"; without the code it is "A, M", and without the street "K M".
std::string adres(const ZadanieDruku::Pola& p) {
  std::string a = tekst(p("ADRES")), kod = tekst(p("KOD")), miasto = tekst(p("MIASTO"));
  std::string m = kod.empty() ? miasto : (miasto.empty() ? kod : kod + " " + miasto);
  if (a.empty()) return m;
  return m.empty() ? a : a + ", " + m;
}

// NAZWA_SKR is read only when NAZWA_PEL is empty.
std::string kontrahent(const ZadanieDruku::Pola& p) {
  std::string n = tekst(p("NAZWA_PEL"));
  return n.empty() ? tekst(p("NAZWA_SKR")) : n;
}

// The prefix is added only to a number that exists, so a NIP_KOD standing alone prints nothing.
std::string nip(const ZadanieDruku::Pola& p) {
  std::string n = tekst(p("NIP"));
  return n.empty() ? n : tekst(p("NIP_KOD")) + n;
}
}  // namespace

// The job's data by position: 0 the period's text, 1 the totals before the period, 2 and 3 the
// opening and closing stock-taking, 4 the period's own totals. The row source keeps a reference to
// z, so z must outlive the returned description until its rows have been printed. The year only
// selects the layout; it does not filter rows.
OpisWydruku OpisKsiegi(const ZadanieDruku& z, int rok) {
  OpisWydruku o;
  o.tytul = "Podatkowa księga przychodów i rozchodów";
  o.okres = druk::argument(z, 0);
  o.poziomo = true;
  // The form of 2026 also shows the e-invoice number and the partner's tax
  // identifier; the columns are numbered as the company's form for the year,
  // headed as the book's window heads them.
  const bool wefo = FunkcjeKsiegowe::wzorKsiegi(rok) >= 4;
  // Gives a column its printed number in the older or the newer layout. The two extra columns
  // shift the later ones: the document number goes from 3 to 4, and the partner's name, which
  // follows both, from 4 to 6.
  auto num = [&](int stary, int nowy) { return std::to_string(wefo ? nowy : stary); };
  SekcjaWydruku s;
  // The order of these columns is a contract with the row source below, which pushes its cells in
  // the same order and under the same wefo conditions. A column added, moved or dropped here needs
  // the same change there, and in kSumowane if it is a summed one.
  auto& k = s.kolumny;
  k.push_back(KolumnaWydruku::lp(0.45, num(1, 1)));
  k.push_back({"Data zdarzenia gospodarczego", 1.25, Wyrownanie::Lewo, false, "", num(2, 2)});
  if (wefo) k.push_back({"Numer identyfikujący fakturę wystawioną przy użyciu Wefo", 1.7, Wyrownanie::Lewo, false, "", "3"});
  k.push_back({"Nr dowodu księgowego", 1.25, Wyrownanie::Lewo, false, "", num(3, 4)});
  if (wefo) k.push_back({"identyfikator podatkowy", 1.05, Wyrownanie::Lewo, false, "Kontrahent", "5"});
  k.push_back({"imię i nazwisko (firma)", 1.5, Wyrownanie::Lewo, false, "Kontrahent", num(4, 6)});
  k.push_back({"adres", 1.5, Wyrownanie::Lewo, false, "Kontrahent", num(5, 7)});
  k.push_back({"Opis zdarzenia gospodarczego", 1.5, Wyrownanie::Lewo, false, "", num(6, 8)});
  k.push_back({"wartość sprzedanych towarów i usług", 1.15, Wyrownanie::Prawo, true, "Przychód", num(7, 9)});
  k.push_back({"pozostałe przychody", 1.15, Wyrownanie::Prawo, true, "Przychód", num(8, 10)});
  k.push_back({"razem przychód", 1.15, Wyrownanie::Prawo, true, "Przychód", num(9, 11)});
  k.push_back({"Zakup towarów handlowych i materiałów wg cen zakupu", 1.15, Wyrownanie::Prawo, true, "", num(10, 12)});
  k.push_back({"Koszty uboczne zakupu", 1.15, Wyrownanie::Prawo, true, "", num(11, 13)});
  k.push_back({"wynagrodzenia w gotówce i w naturze", 1.15, Wyrownanie::Prawo, true, "Wydatki (koszty)", num(12, 14)});
  k.push_back({"pozostałe wydatki", 1.15, Wyrownanie::Prawo, true, "Wydatki (koszty)", num(13, 15)});
  k.push_back({"razem wydatki", 1.15, Wyrownanie::Prawo, true, "Wydatki (koszty)", num(14, 16)});
  k.push_back({"", 0.9, Wyrownanie::Prawo, true, "", num(15, 17)});
  // The description and the value of this cost are two cells under one number, 16 or 18, so the
  // printed numbers do not count the cells of a row.
  k.push_back({"opis kosztu", 1.1, Wyrownanie::Lewo, false, "Koszty działalności badawczo-rozwojowej", num(16, 18)});
  k.push_back({"wartość", 1.05, Wyrownanie::Prawo, true, "Koszty działalności badawczo-rozwojowej", num(16, 18)});
  k.push_back({"Uwagi", 1, Wyrownanie::Lewo, false, "", num(17, 19)});
  s.przeniesienia = true;
  s.zeraPuste = true;
  s.podpisSumy = "Razem okres";
  // The totals come as the book's register gives them, by the book's columns
  // 7 to 17 (KolumnyKsiazki.h): those before the period's first row, printed
  // as "Razem od początku roku" with the period's, and the period's own,
  // printed as its total. The printed summed columns take theirs.
  namespace K = KolumnaKsiazki;
  // These stand in the order of the columns above whose fourth field is true, ten in both layouts,
  // because the two extra columns are not summed. The totals are matched to the columns by this
  // order alone.
  static constexpr int kSumowane[] = {K::Sprzedaz,      K::PozostalePrzychody, K::RazemPrzychod, K::Zakup, K::KosztyUboczne,
                                      K::Wynagrodzenia, K::PozostaleWydatki,   K::RazemWydatki,  K::Inne,  K::BadawczoRozwojowe};
  // Reads one set of totals from the job's data. Absent or non-array data gives nullopt, so that
  // no totals are set, which is different from totals of zero. In an array that is there but too
  // short, each missing cell becomes zero, so the result has ten amounts either way.
  auto sumy = [&z](size_t i) -> std::optional<std::vector<Liczba>> {
    if (z.dane.size() <= i || !z.dane[i].jestTablica()) return std::nullopt;
    const auto& a = z.dane[i].tablica();
    std::vector<Liczba> r;
    // The array starts at the column Sprzedaz, so the offset from it is the index: Sprzedaz itself
    // is at 0 and a column two further on is at 2.
    for (int k : kSumowane) r.push_back(static_cast<size_t>(k - K::Sprzedaz) < a.size() ? kwota(a[static_cast<size_t>(k - K::Sprzedaz)]) : Liczba(0));
    return r;
  };
  s.odPoczatkuRoku = sumy(1);
  s.razem = sumy(4);
  // Rows are read from the job only when the printer asks for them, not gathered beforehand. This
  // is why z is captured by reference here, unlike the sources in this file that carry a copy of
  // their rows.
  s.wiersze = [&z, wefo](const std::function<void(const WierszWydruku&)>& dalej) {
    // One row object serves the whole run and is refilled for each entry, so a receiver that wants
    // to keep a row after dalej returns has to copy it.
    WierszWydruku w;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      // The printed columns carry the book's logical ones (KolumnyKsiazki.h),
      // totals 9 and 15 among them, as the book's rules give them for the row.
      // One read of the entry for all its columns where the source offers it.
      const Wartosc kolumny = p("KOLUMNY");
      // The pointer looks into kolumny, which lives for this one entry; it must not be kept beyond
      // the callback.
      const Tablica* t = kolumny.jestTablica() ? &kolumny.tablica() : nullptr;
      // Gives one column's amount from the array when the source offered it, otherwise from the
      // separate field KOLUMNA_ with the column's number. As with the totals, a cell the array
      // lacks counts as zero.
      auto kol = [&p, t](int k) {
        if (t) return static_cast<size_t>(k - K::Sprzedaz) < t->size() ? kwota((*t)[static_cast<size_t>(k - K::Sprzedaz)]) : Liczba(0);
        return kwota(p("KOLUMNA_" + std::to_string(k)));
      };
      // Without this the cells of the previous entry would stay in front of the new ones.
      w.clear();
      w.push_back(tekst(p("NR")));
      w.push_back(tekst(p("DATA_ZDARZENIA_GOSP")));
      // The same condition as for the heading: a cell pushed in the older layout would move all
      // the later cells one column to the right.
      if (wefo) w.push_back(tekst(p("WEFO_REF")));
      w.push_back(tekst(p("NUMER_DOK")));
      if (wefo) w.push_back(nip(p));
      w.push_back(kontrahent(p));
      w.push_back(adres(p));
      w.push_back(tekst(p("OPIS")));
      // The research and development amount is left out of this loop because its text description
      // is printed between it and the column Inne.
      for (int k : {K::Sprzedaz, K::PozostalePrzychody, K::RazemPrzychod, K::Zakup, K::KosztyUboczne, K::Wynagrodzenia, K::PozostaleWydatki,
                    K::RazemWydatki, K::Inne})
        w.push_back(kol(k));
      w.push_back(tekst(p("OPIS_KDBR")));
      w.push_back(kol(K::BadawczoRozwojowe));
      w.push_back(tekst(p("UWAGI")));
      dalej(w);
    });
  };
  // The stock-takings the list shows for the period, where one applies.
  auto inwentaryzacja = [&z](size_t i, const char* napis) {
    SekcjaWydruku l;
    // The test is for a number, not for a nonzero one: a stock-taking worth 0 still prints its
    // line. Other values leave the section without lines, and the callers below then drop it.
    if (z.dane.size() > i && z.dane[i].jestLiczba()) l.linie.push_back({napis + KwotaDoDruku(kwota(z.dane[i])) + " zł"});
    return l;
  };
  // The sections print in the order they are added, so the opening stock-taking stands before the
  // table and the closing one after it.
  if (auto p = inwentaryzacja(2, "Inwentaryzacja początkowa: "); !p.linie.empty()) o.sekcje.push_back(std::move(p));
  o.sekcje.push_back(std::move(s));
  if (auto k = inwentaryzacja(3, "Inwentaryzacja końcowa: "); !k.linie.empty()) o.sekcje.push_back(std::move(k));
  return o;
}

namespace {
// Both internal-document printouts end alike: the total in figures and words, the remarks and the signatures.
SekcjaWydruku stopkaDowodu(const Liczba& razem, const std::string& uwagi) {
  // The amount in words is made from the same value as the figures, so the two cannot differ. Both
  // lines are in złoty, so callers must pass a total in that currency.
  SekcjaWydruku stopka;
  stopka.linie.push_back({"Razem: " + KwotaDoDruku(razem) + " zł", true});
  stopka.linie.push_back({"Słownie: " + KwotaSlownie(razem)});
  if (!uwagi.empty()) stopka.linie.push_back({"Uwagi: " + uwagi});
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Wystawił: ..............................        Zatwierdził: .............................."});
  return stopka;
}

RejestracjaFormularza rKsiega("DRUKUJKPIR", [](const ZadanieDruku& z) { return OpisKsiegi(z, RokKsiegowy()); });

// The internal document of the entry in hand (the editor's current record).
RejestracjaFormularza rDowod("DRUKUJDOKUMENTWEWNETRZNY", [](const ZadanieDruku& z) {
  OpisWydruku o;
  // Tells whether the entry belongs to the revenue register instead of the book. It changes only
  // the captions of the last table, not which fields are read.
  bool ryczalt = !z.dane.empty() && z.dane[0].logicznaLub(false);
  z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
    // Only the first row is printed. The title doubles as the mark that it has been handled: it
    // begins with fixed text, so it cannot be empty after that row, even when the document number
    // is.
    if (!o.tytul.empty()) return;
    o.tytul = "Dowód wewnętrzny nr " + tekst(p("NUMER_DOK"));
    // The date of issue is passed along with each rate code, so that the rate is described as of
    // that date.
    Data data = p("DATA").dataLub();
    SekcjaWydruku naglowek;
    naglowek.linie.push_back({"Data wystawienia: " + tekst(p("DATA"))});
    naglowek.linie.push_back({"Data zdarzenia gospodarczego: " + tekst(p("DATA_ZDAR"))});
    std::string k = kontrahent(p);
    if (!k.empty()) naglowek.linie.push_back({"Kontrahent: " + k + (adres(p).empty() ? "" : ", " + adres(p))});
    if (!tekst(p("NIP")).empty()) naglowek.linie.push_back({"NIP kontrahenta: " + nip(p)});
    naglowek.linie.push_back({"Opis: " + tekst(p("OPIS"))});
    o.sekcje.push_back(std::move(naglowek));

    std::vector<WierszWydruku> stawki;
    for (int kod : {22, 12, 7, 3, 81, 82, 83, 84}) {
      // The field names carry two digits: code 3 reads NETTO03 and VAT03, code 22 reads NETTO22
      // and VAT22.
      std::string s = kod < 10 ? "0" + std::to_string(kod) : std::to_string(kod);
      Liczba n = kwota(p("NETTO" + s)), v = kwota(p("VAT" + s));
      // A rate is listed when either amount is nonzero, so a line that corrects the tax alone is
      // kept. Net 100 and VAT 8 print as 100, 8 and 108.
      if (!n.zero() || !v.zero()) stawki.push_back({StawkiVAT::opis(kod, data), n, v, n + v});
    }
    // These three have a net field only. VAT is put in as zero and the gross equals the net, so
    // the rows have the same four cells as those above.
    for (auto [pole, napis] : {std::pair{"NETTO0", "0%"}, {"NETTOZWOL", "zw."}, {"NETTO_NP", "np."}}) {
      Liczba n = kwota(p(pole));
      if (!n.zero()) stawki.push_back({std::string(napis), n, Liczba(0), n});
    }
    // A section without rows is not added, so an entry with no VAT amounts prints no empty table.
    if (!stawki.empty()) {
      SekcjaWydruku s;
      s.kolumny = {{"Stawka VAT", 1}, {"Netto", 1, Wyrownanie::Prawo, true}, {"VAT", 1, Wyrownanie::Prawo, true}, {"Brutto", 1, Wyrownanie::Prawo, true}};
      s.wiersze = [stawki](const std::function<void(const WierszWydruku&)>& dalej) {
        for (const auto& r : stawki) dalej(r);
      };
      o.sekcje.push_back(std::move(s));
    }
    std::vector<WierszWydruku> kolumny;
    // The columns go by number, from K_7 to K_16, and those at zero are left out. The caption
    // depends on the kind of register, so K_7 prints as "Kolumna 7" or as "Stawka, pozycja 7".
    for (int c = 7; c <= 16; ++c) {
      Liczba v = kwota(p("K_" + std::to_string(c)));
      if (!v.zero()) kolumny.push_back({(ryczalt ? "Stawka, pozycja " : "Kolumna ") + std::to_string(c), v});
    }
    if (!kolumny.empty()) {
      SekcjaWydruku s;
      s.kolumny = {{ryczalt ? "Ewidencja przychodów" : "Podatkowa księga przychodów i rozchodów", 2}, {"Kwota", 1, Wyrownanie::Prawo}};
      s.podpisSumy.clear();
      s.wiersze = [kolumny](const std::function<void(const WierszWydruku&)>& dalej) {
        for (const auto& r : kolumny) dalej(r);
      };
      o.sekcje.push_back(std::move(s));
    }
    // The total comes from the entry's BRUTTO field and is not added up from the tables above.
    o.sekcje.push_back(stopkaDowodu(kwota(p("BRUTTO")), tekst(p("UWAGI"))));
  });
  // An empty title means that the callback was given no row at all.
  if (o.tytul.empty()) throw BladWykonania("Brak dokumentu do wydrukowania.");
  return o;
});

// The internal document of its own window: the header and the item lines.
RejestracjaFormularza rDowodWewnetrzny("DRUKUJDOWODWEWNETRZNY", [](const ZadanieDruku& z) {
  const Wartosc n = z.dane.empty() ? Wartosc() : z.dane[0];
  // The header has eight cells, counted from 1: number, date, remarks, currency, rate, rate table,
  // table date and total. An empty currency means a document in złoty.
  if (!n.jestTablica() || n.tablica().size() < 8) throw BladWykonania("Brak dowodu wewnętrznego do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Dowód wewnętrzny nr " + tekst(n[1]);
  const std::string waluta = tekst(n[4]);
  SekcjaWydruku naglowek;
  naglowek.linie.push_back({"Data wystawienia: " + tekst(n[2])});
  if (!waluta.empty()) {
    std::string kurs = "Waluta: " + waluta + ", kurs " + kwota(n[5]).format(4, false, ',');
    // The table's date is printed only together with the table's name, and only when it is a
    // filled date.
    if (!tekst(n[6]).empty()) kurs += ", tabela " + tekst(n[6]) + (n[7].jestData() && !n[7].dataLub().pusta() ? " z dnia " + tekst(n[7]) : "");
    naglowek.linie.push_back({kurs});
  }
  o.sekcje.push_back(std::move(naglowek));
  SekcjaWydruku s;
  // The value column is summed only for a document in złoty. With a foreign currency the sum moves
  // to the added PLN column, so the printed total agrees with the footer, which is in złoty.
  s.kolumny = {KolumnaWydruku::lp(0.4), {"Nazwa towaru, opłaty lub tytuł i cel wydatku", 3}, {"Ilość", 0.8, Wyrownanie::Prawo},
               {"J.m.", 0.6}, {"Cena jednostkowa", 1, Wyrownanie::Prawo}, {"Wartość", 1, Wyrownanie::Prawo, waluta.empty()}};
  if (!waluta.empty()) s.kolumny.push_back({"Wartość w PLN", 1, Wyrownanie::Prawo, true});
  std::vector<WierszWydruku> wiersze;
  const Wartosc pozycje = z.dane.size() > 1 ? z.dane[1] : Wartosc();
  if (pozycje.jestTablica())
    for (const auto& p : pozycje.tablica()) {
      // Six cells are required even in a złoty document, where the sixth, the PLN value, is not
      // printed.
      if (!p.jestTablica() || p.tablica().size() < 6) continue;
      // The line number counts the lines kept, so a malformed one leaves no gap.
      WierszWydruku w = {std::to_string(wiersze.size() + 1), tekst(p[1]), tekst(p[2]), tekst(p[3]), kwota(p[4]), kwota(p[5])};
      // Must follow the same condition as the seventh column, or the cells and the headings would
      // not match.
      if (!waluta.empty()) w.push_back(kwota(p[6]));
      wiersze.push_back(std::move(w));
    }
  s.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : wiersze) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  o.sekcje.push_back(stopkaDowodu(kwota(n[8]), tekst(n[3])));
  return o;
});
}  // namespace

// ---- the book's sums

namespace {
// Describes the period from either form the windows pass. An array gives its first two cells as
// dates from and to. Otherwise the value is a month, counted from January: 3 gives "styczeń – "
// with the third name of MiesiacE and the accounting year. A value that is no number falls back to
// the accounting month.
std::string okresSum(const Wartosc& x) {
  Wartosc nazwy = Host().zmienna("MiesiacE");
  if (x.jestTablica() && x.tablica().size() >= 2) return "od " + tekst(x[1]) + " do " + tekst(x[2]);
  // The clamp keeps the index within the twelve names: 0 reads as January and 13 as December.
  const int m = static_cast<int>(x.calkowitaLub(MiesiacKsiegowy()));
  return "styczeń – " + Lower(tekst(nazwy[static_cast<size_t>(std::clamp(m, 1, 12))])) + " " + std::to_string(RokKsiegowy());
}
// The register's number is added only when one was passed and Ewidencje says it is to be shown.
// The nil test is needed besides the default, so that a missing number leaves the title bare
// whatever Ewidencje answers for Wszystkie.
std::string tytulEwidencji(const std::string& t, const Wartosc& n) {
  const int nr = static_cast<int>(n.calkowitaLub(Ewidencje::Wszystkie));
  return !n.nil() && Ewidencje::CzyPowinienPokazacNumer(nr) ? t + " - " + Ewidencje::pelenNumer(nr) : t;
}
// A caption of several lines (joined by CR) printed on one.
std::string jednaLinia(const Wartosc& w) {
  std::string t = tekst(w);
  std::replace(t.begin(), t.end(), '\r', ' ');
  return t;
}
// A table of rows: text in the first `tekstowe` cells, amounts after.
ZrodloWierszyWydruku wierszeTablicy(const Wartosc& t, size_t tekstowe) {
  // The rows are converted at once and the returned source owns them, so callers may pass
  // temporaries. A row keeps all its cells; it is for the caller to declare as many columns.
  std::vector<WierszWydruku> w;
  if (t.jestTablica())
    for (const auto& r : t.tablica()) {
      if (!r.jestTablica()) continue;
      WierszWydruku x;
      for (size_t i = 0; i < r.tablica().size(); ++i) {
        const Wartosc& v = r.tablica()[i];
        // With tekstowe at 1, a row of a month and two amounts becomes one text and two amounts.
        // Text cells must come first, since the position decides and not the cell's type.
        if (i < tekstowe) x.push_back(tekst(v));
        else x.push_back(kwota(v));
      }
      w.push_back(std::move(x));
    }
  return [w](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : w) dalej(r);
  };
}

RejestracjaFormularza rSumy("DRUKUJSUMY", [](const ZadanieDruku& z) {
  OpisWydruku o;
  const Wartosc x = z.dane.empty() ? Wartosc() : z.dane[0];
  const Wartosc t = z.dane.size() > 1 ? z.dane[1] : Wartosc();
  // Exactly seven tables are expected, because the calls at the end address them by fixed
  // positions from 1 to 7.
  if (!t.jestTablica() || t.tablica().size() != 7) throw BladWykonania("Brak sum księgi do wydrukowania.");
  o.tytul = tytulEwidencji("Sumy podatkowej księgi przychodów i rozchodów", z.dane.size() > 2 ? z.dane[2] : Wartosc());
  o.okres = okresSum(x);
  o.poziomo = true;
  // A table of captions with one amount each. The label of the total is cleared because the lines
  // are separate results and not parts of a sum.
  auto opisowa = [&](const char* tytul, const Wartosc& tab) {
    SekcjaWydruku s;
    s.linie.push_back({tytul, true});
    s.kolumny = {{"", 4}, {"Kwota", 1, Wyrownanie::Prawo}};
    s.podpisSumy.clear();
    s.wiersze = wierszeTablicy(tab, 1);
    o.sekcje.push_back(std::move(s));
  };
  // Only the oldest form has the representation costs: the others keep
  // their place in the month tables, which is not printed.
  const int rok = x.jestTablica() && !x.tablica().empty() ? x.tablica().back().dataLub().rok() : RokKsiegowy();
  // The year is taken from the end of a date range, or else is the accounting year; it decides
  // both the columns of the month tables and whether the fourth table is printed.
  const bool reprezentacja = FunkcjeKsiegowe::wzorKsiegi(rok) == 1;
  // Counted from 0 with the month's name at 0, so cell 6 is the sixth amount and its heading is
  // naglowki[5].
  constexpr size_t kReprezentacja = 6;  // the cell of column 12 in a month row
  auto miesieczna = [&](const char* tytul, const Wartosc& tab, bool suma) {
    SekcjaWydruku s;
    s.linie.push_back({tytul, true});
    s.kolumny = {{"Miesiąc", 1.2}};
    // The first row sets the number of columns for the whole table, so the other rows should be of
    // the same length. An empty table is left with the month column alone.
    const size_t kolumn = tab.jestTablica() && !tab.tablica().empty() ? tab[1].tablica().size() : 0;
    static const char* const naglowki[] = {"Sprzedaż", "Pozostałe przychody", "Razem przychód", "Zakup", "Koszty uboczne", "Reprezentacja i reklama",
                                           "Wynagrodzenia", "Pozostałe wydatki", "Razem wydatki", "Inne", "Koszty B+R"};
    // Cell 0 is the month, so the heading of cell i is at i - 1. The second bound stops at the
    // last known heading when a row is longer.
    for (size_t i = 1; i < kolumn && i <= std::size(naglowki); ++i)
      if (reprezentacja || i != kReprezentacja) s.kolumny.push_back({naglowki[i - 1], 1, Wyrownanie::Prawo, suma});
    if (!suma) s.podpisSumy.clear();
    Tablica wiersze;
    if (tab.jestTablica())
      for (const auto& r : tab.tablica()) {
        if (!r.jestTablica()) continue;
        // The row is copied because the erase below must not touch the job's own data.
        Tablica w = r.tablica();
        // Drops the same cell whose heading was left out above. With twelve cells, a month and
        // eleven amounts, eleven remain, and each still stands under its own heading.
        if (!reprezentacja && w.size() > kReprezentacja) w.erase(w.begin() + static_cast<long>(kReprezentacja));
        wiersze.push_back(Wartosc(std::move(w)));
      }
    s.wiersze = wierszeTablicy(Wartosc(std::move(wiersze)), 1);
    o.sekcje.push_back(std::move(s));
  };
  // The three amounts have fixed headings, so the rows must hold a month and three amounts; unlike
  // miesieczna, nothing is left out by year.
  auto dochodu = [&](const char* tytul, const Wartosc& tab, bool suma) {
    SekcjaWydruku s;
    s.linie.push_back({tytul, true});
    s.kolumny = {{"Miesiąc", 1.5}, {"Przychód", 1, Wyrownanie::Prawo, suma}, {"Koszty", 1, Wyrownanie::Prawo, suma}, {"Dochód", 1, Wyrownanie::Prawo, suma}};
    if (!suma) s.podpisSumy.clear();
    s.wiersze = wierszeTablicy(tab, 1);
    o.sekcje.push_back(std::move(s));
  };
  opisowa("Suma miesiąca", t[1]);
  // The monthly figures may be added up, the cumulative ones may not. Months of 100 and 150
  // accumulate to 100 and 250, and a sum of those would give 350 instead of 250. The same holds
  // for the two income tables below.
  miesieczna("Sumy bieżąco", t[2], true);
  miesieczna("Sumy narastająco", t[3], false);
  if (reprezentacja) opisowa("Koszty reprezentacji i reklamy", t[4]);
  dochodu("Dochód bieżąco", t[5], true);
  dochodu("Dochód narastająco", t[6], false);
  opisowa("Dochód roczny", t[7]);
  return o;
});

RejestracjaFormularza rSumyKompaktowe("DRUKUJSUMYKOMPAKTOWE", [](const ZadanieDruku& z) {
  OpisWydruku o;
  const Wartosc t = z.dane.empty() ? Wartosc() : z.dane[0];
  // The first row of the table holds the headings, so a table with no rows cannot be printed; one
  // with headings only gives a table without rows.
  if (!t.jestTablica() || t.tablica().empty()) throw BladWykonania("Brak sum księgi do wydrukowania.");
  o.tytul = tytulEwidencji("Sumy podatkowej księgi przychodów i rozchodów", z.dane.size() > 4 ? z.dane[4] : Wartosc());
  o.okres = "rok " + std::to_string(RokKsiegowy());
  o.poziomo = true;
  SekcjaWydruku s;
  if (z.dane.size() > 3 && z.dane[3].jestLiczba()) s.linie.push_back({"Inwentaryzacja początkowa: " + KwotaDoDruku(kwota(z.dane[3])) + " zł"});
  // The sixth argument switches the totals on. Without it no column is marked as summed and the
  // label is cleared as well.
  const bool stopka = z.dane.size() > 5 && z.dane[5].logicznaLub(false);
  const auto& naglowek = t[1].tablica();
  for (size_t i = 0; i < naglowek.size(); ++i) {
    // The first column is text. With totals on, all the amount columns are summed except the last
    // but one: of six columns, those at index 1, 2, 3 and 5 are, and the one at 4 is not.
    const bool kwotowa = i > 0, sumowana = stopka && kwotowa && i + 2 != naglowek.size();
    s.kolumny.push_back({jednaLinia(naglowek[i]), i == 0 ? 1.3 : 1, kwotowa ? Wyrownanie::Prawo : Wyrownanie::Lewo, sumowana});
  }
  if (!stopka) s.podpisSumy.clear();
  // Skips the heading row, which would otherwise print as the first row of data. The check for an
  // empty table above makes begin() + 1 valid.
  Tablica wiersze(t.tablica().begin() + 1, t.tablica().end());
  s.wiersze = wierszeTablicy(Wartosc(std::move(wiersze)), 1);
  o.sekcje.push_back(std::move(s));
  return o;
});
}  // namespace

// ---- the annual income and the rental sums

namespace {
RejestracjaFormularza rDochodRoczny("DrukujDochodRoczny", [](const ZadanieDruku& z) {
  OpisWydruku o;
  const Wartosc t = z.dane.size() > 1 ? z.dane[1] : Wartosc();
  // The table is the second argument; the first is the period, and it may be missing, in which
  // case okresSum uses the accounting month.
  if (!t.jestTablica() || t.tablica().empty()) throw BladWykonania("Brak dochodu rocznego do wydrukowania.");
  o.tytul = "Dochód roczny";
  o.okres = okresSum(z.dane.empty() ? Wartosc() : z.dane[0]);
  SekcjaWydruku s;
  s.kolumny = {{"Wyliczenia", 4}, {"Kwota", 1, Wyrownanie::Prawo}};
  s.podpisSumy.clear();
  s.wiersze = wierszeTablicy(t, 1);
  o.sekcje.push_back(std::move(s));
  return o;
});

RejestracjaFormularza rSumyNajmu("DrukujSumyNajmu", [](const ZadanieDruku& z) {
  OpisWydruku o;
  // Both tables are checked here because tabela calls tablica() on them without looking.
  if (z.dane.size() < 3 || !z.dane[1].jestTablica() || !z.dane[2].jestTablica()) throw BladWykonania("Brak sum najmu do wydrukowania.");
  o.tytul = tytulEwidencji("Ewidencja najmu, podnajmu, dzierżawy – sumy", z.dane.size() > 3 ? z.dane[3] : Wartosc());
  o.okres = okresSum(z.dane[0]);
  const Wartosc nazwy = Host().zmienna("MiesiacE");
  auto tabela = [&](const char* tytul, const Wartosc& t, bool suma) {
    Tablica w;
    // The rows carry no month name: their position is the month, so row 3 takes the third name. A
    // table must therefore begin with January, skip no month and have at most twelve rows of three
    // amounts.
    for (size_t m = 1; m <= t.tablica().size(); ++m)
      w.push_back(Wartosc::tablica({nazwy[m], t[m][1], t[m][2], t[m][3]}));
    SekcjaWydruku s;
    s.linie.push_back({tytul, true});
    s.kolumny = {{"Miesiąc", 1.5}, {"Przychód", 1, Wyrownanie::Prawo, suma}, {"Koszt", 1, Wyrownanie::Prawo, suma}, {"Dochód", 1, Wyrownanie::Prawo, suma}};
    if (!suma) s.podpisSumy.clear();
    s.wiersze = wierszeTablicy(Wartosc(std::move(w)), 1);
    o.sekcje.push_back(std::move(s));
  };
  tabela("Sumy poszczególnych miesięcy", z.dane[1], true);
  // These rows already include the earlier months, so they are printed without a total.
  tabela("Sumy narastająco miesięcy", z.dane[2], false);
  return o;
});
}  // namespace
