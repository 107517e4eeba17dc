/*
 * Keeps a table of printed forms by name and fills it at load, when the static registration
 * objects below run. A form is a function of the job and the target path; most of the code here
 * builds descriptions instead, which the second registration wraps so that their result goes
 * straight to Wydruk::doPdf. A description holds sections, and a section's row function either
 * walks the job when it is called or hands out rows gathered beforehand. Row functions of the
 * first kind hold the job by reference, so they must run before the form returns, as they do
 * inside the wrapper.
 */
#include "Formularze.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "Drukarka.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"

namespace {
// The map is built on the first call, not as a global: registrations in other source files may run
// before this file's own statics are set up, and they must find it ready.
std::map<std::string, Formularz>& formularze() {
  static std::map<std::string, Formularz> m;
  return m;
}
// Both adding and finding go through this key, so case and outer spaces do not matter:
// "DrukujStrukture" and " DRUKUJSTRUKTURE " meet at the same entry.
std::string klucz(const std::string& n) { return WielkieAscii(AllTrim(n)); }
}  // namespace

// A name registered twice keeps the later form, since the assignment replaces the earlier one
// without a word.
void Formularze::dodaj(const std::string& nazwa, Formularz f) { formularze()[klucz(nazwa)] = std::move(f); }
// Looks up without inserting and gives null for an unknown name. The pointer stays good while
// further forms are added, because a std::map does not move its elements.
const Formularz* Formularze::znajdz(const std::string& nazwa) {
  auto it = formularze().find(klucz(nazwa));
  return it == formularze().end() ? nullptr : &it->second;
}

RejestracjaFormularza::RejestracjaFormularza(std::string_view nazwa, Formularz f) { Formularze::dodaj(std::string(nazwa), std::move(f)); }
// A lambda taking only the job lands here and one taking job and path lands above: std::function
// accepts just the callables that fit its signature, so the two overloads do not clash.
RejestracjaFormularza::RejestracjaFormularza(std::string_view nazwa, std::function<OpisWydruku(const ZadanieDruku&)> opis) {
  Formularze::dodaj(std::string(nazwa), [opis = std::move(opis)](const ZadanieDruku& z, const std::filesystem::path& p) { return Wydruk::doPdf(opis(z), p); });
}

namespace druk {
// Tries text, then date, then number; a value of another kind gives an empty string. Callers use
// the result both for printing and for comparing, so the trimming also decides which rows count as
// equal.
std::string tekst(const Wartosc& w) {
  if (w.jestTekst()) {
    // Trimmed in place and copied once: a book's printout trims a dozen padded fields of every row.
    std::string_view t = w.tekst();
    // Takes the white space the eight-space step leaves over. For "ABC" and 21 spaces, two steps
    // cut 24 characters to 8, the third comparison fails on the letters, and five single steps
    // finish.
    auto bialy = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // A field's padding is skipped eight spaces at a time.
    static constexpr char osiem[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (t.size() >= 8 && std::memcmp(t.data() + t.size() - 8, osiem, 8) == 0) t.remove_suffix(8);
    while (!t.empty() && bialy(t.back())) t.remove_suffix(1);
    while (!t.empty() && bialy(t.front())) t.remove_prefix(1);
    // The view points into the value's own text, so the result is copied out and does not depend
    // on how long w lives.
    return std::string(t);
  }
  if (w.jestData()) {
    const Data d = w.dataLub();
    if (d.pusta()) return {};
    // DD.MM.YYYY without a formatted print for each row's date.
    const int dz = d.dzien(), m = d.miesiac(), r = d.rok();
    // The digits below have room for four places of the year only; a year outside 0 to 9999 takes
    // the general conversion instead.
    if (r < 0 || r > 9999) return d.dtoc();
    // For 5 March 2024 the digits come out as 0 5 . 0 3 . 2 0 2 4. The array has no closing zero,
    // hence the explicit length of 10 in the next step.
    const char t[10] = {static_cast<char>('0' + dz / 10), static_cast<char>('0' + dz % 10), '.', static_cast<char>('0' + m / 10),
                        static_cast<char>('0' + m % 10), '.', static_cast<char>('0' + r / 1000), static_cast<char>('0' + r / 100 % 10),
                        static_cast<char>('0' + r / 10 % 10), static_cast<char>('0' + r % 10)};
    return std::string(t, 10);
  }
  if (w.jestLiczba()) return w.liczbaLub(0).znormalizowana().tekst();
  return {};
}
Liczba kwota(const Wartosc& w) { return w.liczbaLub(Liczba(0)); }
// An argument the job does not have reads as empty text, so forms can ask for optional ones
// without checking the count.
std::string argument(const ZadanieDruku& z, size_t i) { return i < z.dane.size() ? tekst(z.dane[i]) : std::string(); }
}  // namespace druk

namespace {
using druk::kwota;
using druk::tekst;

// A row's fields as the VAT-rate list reads them.
class PolaZadania : public ZrodloPol {
 public:
  // Keeps a reference to the row, not a copy: an object of this class belongs inside the
  // dlaWierszy callback that was given the row.
  explicit PolaZadania(const ZadanieDruku::Pola& p) : p_(p) {}
  // Gives out numbers in the order fields are first asked for: the first name found gets 0, the
  // next new one 1, and asking again for the first returns 0. A field that is nil in this row
  // answers -1 and gets no number.
  int indeksPola(std::string_view nazwa) override {
    std::string n = WielkieAscii(std::string(nazwa));
    if (p_(n).nil()) return -1;
    for (size_t i = 0; i < nazwy_.size(); ++i)
      if (nazwy_[i] == n) return static_cast<int>(i);
    nazwy_.push_back(n);
    return static_cast<int>(nazwy_.size() - 1);
  }
  // The number must be one indeksPola gave out for this same object; -1 has no name behind it and
  // is not checked for here.
  Wartosc pole(int i) override { return p_(nazwy_[static_cast<size_t>(i)]); }

 private:
  const ZadanieDruku::Pola& p_;
  std::vector<std::string> nazwy_;
};

// The full name is preferred; the short one steps in when the full one is blank after trimming, so
// a field of spaces counts as missing.
std::string kontrahent(const ZadanieDruku::Pola& p) {
  std::string n = tekst(p("NAZWA_PEL"));
  return n.empty() ? tekst(p("NAZWA_SKR")) : n;
}

// The list of documents (posted or entered): one row per document.
OpisWydruku listaDokumentow(const ZadanieDruku& z, const std::string& tytul) {
  // The same layout serves both registrations below, which differ only in the title.
  OpisWydruku o;
  o.tytul = tytul;
  o.okres = druk::argument(z, 0);
  o.poziomo = true;
  SekcjaWydruku s;
  // The order of the columns is a contract with the row function below: its cells are matched by
  // position, so a column added here needs a cell at the same place there. The trailing true marks
  // the amounts to be added up.
  s.kolumny = {KolumnaWydruku::lp(0.5),
               {"Data", 1},
               {"Numer dokumentu", 1.8},
               {"Kontrahent", 2.2},
               {"NIP", 1.2},
               {"Opis", 2.6},
               {"Kol.", 0.5, Wyrownanie::Srodek},
               {"Netto", 1.2, Wyrownanie::Prawo, true},
               {"VAT", 1.1, Wyrownanie::Prawo, true},
               {"Brutto", 1.2, Wyrownanie::Prawo, true}};
  s.przeniesienia = true;
  // The job is captured by reference and read row by row, so no copy of the list is held. The
  // counter lives inside the function, which makes numbering start from 1 each time the rows are
  // asked for.
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      PolaZadania r(p);
      // Read once, as it is both tested and printed: a "0" here is shown as a blank cell.
      std::string ksiega = tekst(p("KSIEGA"));
      dalej({std::to_string(++lp), tekst(p("DATA")), tekst(p("NUMER_DOK")), kontrahent(p), tekst(p("NIP")), tekst(p("OPIS")),
             ksiega == "0" ? std::string() : ksiega, StawkiVAT::FieldTotalNetto(r), StawkiVAT::FieldTotalVat(r), kwota(p("BRUTTO"))});
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
}

RejestracjaFormularza r1("DRUKUJDZIENNIK", [](const ZadanieDruku& z) { return listaDokumentow(z, "Dziennik dokumentów zaksięgowanych"); });
RejestracjaFormularza r2("DrukujWprowadzanieDokumentow", [](const ZadanieDruku& z) { return listaDokumentow(z, "Dokumenty wprowadzone"); });

// The journal by ledger account: one table per account, each with its total.
RejestracjaFormularza r3("DRUKUJDOKUMENTYWGKONTKSIEGOWYCH", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Dokumenty według kont księgowych";
  o.okres = druk::argument(z, 0);
  o.poziomo = true;
  // A first walk over the job gathers the distinct accounts; the set drops repeats and fixes the
  // order of the tables by the text of the account. A blank account sorts first and gets a table
  // of its own.
  std::set<std::string> konta;
  z.dlaWierszy([&](const ZadanieDruku::Pola& p) { konta.insert(tekst(p("KONTO"))); });
  for (const auto& konto : konta) {
    SekcjaWydruku s;
    s.linie.push_back({konto.empty() ? "Bez konta księgowego" : "Konto " + konto, true});
    s.kolumny = {{"Data", 1},          {"Numer dokumentu", 1.8},
                 {"Kontrahent", 2.4},  {"Opis", 3},
                 {"Netto", 1.2, Wyrownanie::Prawo, true}, {"VAT", 1.1, Wyrownanie::Prawo, true},
                 {"Brutto", 1.2, Wyrownanie::Prawo, true}};
    s.podpisSumy = "Razem konto";
    // The account is copied into the function, as the loop variable is gone by the time the rows
    // are read. Each table walks the whole job again and keeps its own rows, so ten accounts mean
    // ten walks besides the first.
    s.wiersze = [&z, konto](const std::function<void(const WierszWydruku&)>& dalej) {
      z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
        // Compares the trimmed text, just as the set was filled; comparing the raw field would
        // lose rows whose account is padded.
        if (tekst(p("KONTO")) != konto) return;
        PolaZadania r(p);
        dalej({tekst(p("DATA")), tekst(p("NUMER_DOK")), kontrahent(p), tekst(p("OPIS")), StawkiVAT::FieldTotalNetto(r),
               StawkiVAT::FieldTotalVat(r), kwota(p("BRUTTO"))});
      });
    };
    o.sekcje.push_back(std::move(s));
  }
  return o;
});

// The journal summary: four rows of gross, net and VAT.
RejestracjaFormularza r4("DrukujDziennikZestawienie", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Zestawienie";
  o.okres = druk::argument(z, 0);
  SekcjaWydruku s;
  s.kolumny = {{"", 2}, {"Brutto", 1.5, Wyrownanie::Prawo}, {"Netto", 1.5, Wyrownanie::Prawo}, {"VAT", 1.5, Wyrownanie::Prawo}};
  s.podpisSumy.clear();
  std::vector<WierszWydruku> w;
  const char* napisy[] = {"Przychód", "Koszty", "Poza bilansem", "Dochód"};
  for (size_t i = 0; i < 4; ++i) {
    WierszWydruku r{std::string(napisy[i])};
    // Argument 0 is the period, so row i reads argument i + 1: "Koszty", i = 1, comes from
    // argument 2. Choosing between an element and a fresh value yields a temporary, which the
    // reference keeps alive to the end of the pass.
    const Wartosc& a = i + 1 < z.dane.size() ? z.dane[i + 1] : Wartosc();
    // Three amounts are added whatever the job brings, in the order gross, net, VAT; a missing
    // array or a short one is filled with zeros, so the row keeps its four cells.
    for (size_t k = 0; k < 3; ++k) r.push_back(a.jestTablica() && k < a.tablica().size() ? kwota(a.tablica()[k]) : Liczba(0));
    w.push_back(std::move(r));
  }
  // The rows were built above and are copied into the function, since the local vector ends with
  // this description.
  s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : w) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  return o;
});

// The VAT register structure of one period: the seven rows over the ten VAT columns, then the totals.
RejestracjaFormularza r5("DrukujStrukture", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = "Struktura rejestru";
  o.poziomo = true;
  // The month is held within 1 to 12 because it serves below as the index m - 1: 0 becomes 1, 13
  // becomes 12, and a job without arguments prints January.
  int m = z.dane.empty() ? 1 : std::clamp(z.dane[0].calkowitaLub(1), 1, 12);
  Wartosc nazwy = Host().zmienna("MiesiacE");
  // Falls back to the month's number when the host's list of names is missing or too short to hold
  // this month.
  std::string miesiac = nazwy.jestTablica() && static_cast<size_t>(m) <= nazwy.tablica().size() ? tekst(nazwy.tablica()[m - 1]) : std::to_string(m);
  o.okres = miesiac + " " + std::to_string(RokKsiegowy());
  // The captions of the rates are asked for as of the first day of the printed month, so they
  // follow that period and not the day of printing.
  Data d = Data::pierwszyDzienMiesiaca(RokKsiegowy(), m);
  SekcjaWydruku s;
  s.kolumny = {{"", 1.6}};
  for (int kod : {22, 12, 7, 3}) s.kolumny.push_back({StawkiVAT::opis(kod, d), 1, Wyrownanie::Prawo});
  s.kolumny.push_back({"0%", 1, Wyrownanie::Prawo});
  s.kolumny.push_back({"Zwolnione", 1, Wyrownanie::Prawo});
  for (int kod : {81, 82, 83, 84}) s.kolumny.push_back({StawkiVAT::opis(kod, d), 1, Wyrownanie::Prawo});
  s.podpisSumy.clear();
  std::vector<WierszWydruku> w;
  // The argument is an array by month, each month an array of rows. The size is checked against m
  // before m - 1 is used; if the month is missing, the table is left with its headings alone.
  if (z.dane.size() > 1 && z.dane[1].jestTablica() && z.dane[1].tablica().size() >= static_cast<size_t>(m)) {
    const Wartosc& mies = z.dane[1].tablica()[m - 1];
    if (mies.jestTablica())
      for (const auto& wiersz : mies.tablica()) {
        if (!wiersz.jestTablica()) continue;
        const auto& k = wiersz.tablica();
        // Captions are laid out for a fixed-width screen font: their words alone are printed.
        std::string napis;
        // A space is added only after a character that is not one, so "A    B" becomes "A B".
        // Spaces at the ends are already gone through tekst.
        for (char c : k.empty() ? std::string() : tekst(k[0]))
          if (c != ' ' || (!napis.empty() && napis.back() != ' ')) napis += c;
        WierszWydruku r{napis};
        // Elements 2 to 11 are the ten amounts, matching the ten columns after the caption;
        // element 1 is passed over. A cell that is not a number prints blank instead of 0, and a
        // short row is filled with blanks.
        for (size_t c = 2; c < 12; ++c) {
          if (c < k.size() && k[c].jestLiczba()) r.push_back(kwota(k[c]));
          else r.push_back(std::string());
        }
        w.push_back(std::move(r));
      }
  }
  s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : w) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku sumy;
  const char* napisy[] = {"Razem brutto", "Razem netto", "Razem VAT"};
  if (z.dane.size() > 2 && z.dane[2].jestTablica() && z.dane[2].tablica().size() >= static_cast<size_t>(m)) {
    const Wartosc& t = z.dane[2].tablica()[m - 1];
    // The totals are printed as lines of text in a section without columns. A total missing from
    // the array leaves out its line, and the others still print.
    for (size_t i = 0; i < 3; ++i)
      if (t.jestTablica() && i < t.tablica().size()) sumy.linie.push_back({std::string(napisy[i]) + ": " + KwotaDoDruku(kwota(t.tablica()[i]))});
  }
  o.sekcje.push_back(std::move(sumy));
  return o;
});
// The VAT registers as their lists show them: the rows of the work table as
// filtered, the window's title over the period. The OSS and IOSS registers
// are kept in euro, the rows' amounts turned at each document's rate. Both
// registers together are not added up: their sums by rate follow, sales and
// purchases apart, as the list shows them. The sums by rate are the
// register's totals as given ({captions, rows}, with true after them for
// one register, whose columns are added up as well).
OpisWydruku rejestrVat(const ZadanieDruku& z, bool wEuro) {
  OpisWydruku o;
  // The title comes from argument 0, or from argument 1 when the first is blank. Arguments 4 and 5
  // carry the sums by rate and the totals given outright.
  o.tytul = druk::argument(z, 0);
  if (o.tytul.empty()) o.tytul = druk::argument(z, 1);
  o.poziomo = true;
  const Wartosc sumy = z.dane.size() > 4 ? z.dane[4] : Wartosc();
  const bool sumyStawek = sumy.jestTablica() && sumy.tablica().size() >= 2;
  // These values count from 1, unlike the vectors from tablica(): 1 is the captions, 2 the rows, 3
  // the flag. A flag that is absent or false means both registers, and that switches off the
  // column totals, the carried sums and the total's caption below.
  const bool obaRejestry = sumyStawek && !sumy[3].logicznaLub(false);
  SekcjaWydruku s;
  const std::string w = wEuro ? " [EUR]" : "";
  // The net as the register states it, the VAT deducted and, apart, what is
  // not deducted (a car's half of the VAT among it): the three make the gross.
  s.kolumny = {KolumnaWydruku::lp(0.5), {"Data", 1},        {"Numer dokumentu", 1.8}, {"Kontrahent", 2.2},
               {wEuro ? "Kraj" : "NIP", 1.2},  {"Netto" + w, 1.2, Wyrownanie::Prawo, !obaRejestry}, {"VAT" + w, 1.1, Wyrownanie::Prawo, !obaRejestry}};
  if (!wEuro) s.kolumny.push_back({"Bez odliczeń", 1.1, Wyrownanie::Prawo, !obaRejestry});
  s.kolumny.push_back({"Brutto" + w, 1.2, Wyrownanie::Prawo, !obaRejestry});
  s.przeniesienia = !obaRejestry;
  if (obaRejestry) s.podpisSumy.clear();
  // One register's total is the register's own: the "Razem" row of its sums
  // by rate (net, VAT, without deduction, gross), in euro the totals given.
  auto liczby = [](const Wartosc& w) {
    // Keeps the numbers in their order and drops text, so a row of caption, net and VAT yields net
    // and VAT, to be lined up with the amount columns.
    std::vector<Liczba> r;
    for (const auto& x : w.tablica())
      if (x.jestLiczba()) r.push_back(kwota(x));
    return r;
  };
  // Totals given in argument 5 go first; failing that, the last row of the sums by rate is taken.
  // With neither, razem is left as it was.
  if (!obaRejestry && z.dane.size() > 5 && z.dane[5].jestTablica()) s.razem = liczby(z.dane[5]);
  else if (!obaRejestry && sumyStawek && sumy[2].jestTablica() && !sumy[2].tablica().empty() && sumy[2].tablica().back().jestTablica())
    s.razem = liczby(sumy[2].tablica().back());
  s.wiersze = [&z, wEuro](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      PolaZadania r(p);
      OpcjeSumyVAT e;
      e.wEuro = wEuro;
      // The euro layout has no separate column for the part without deduction, so this option is
      // on exactly when that column is absent. The cells added below follow the same condition as
      // the headings above.
      e.bezOdliczenWNetto = wEuro;
      WierszWydruku x = {std::to_string(++lp), tekst(p("DATA")), tekst(p("NUMER_DOK")), kontrahent(p),
                         wEuro ? tekst(p("KRAJ")) : tekst(p("NIP_KOD")) + tekst(p("NIP")), StawkiVAT::FieldTotalNetto(r, e),
                         StawkiVAT::FieldTotalVat(r, e)};
      if (!wEuro) x.push_back(kwota(p("BEZODL")));
      x.push_back(StawkiVAT::FieldTotalBrutto(r, e));
      dalej(x);
    });
  };
  o.sekcje.push_back(std::move(s));
  if (sumyStawek) {
    SekcjaWydruku t;
    t.linie.push_back({"Suma według stawek", true});
    for (const auto& n : sumy[1].tablica())
      t.kolumny.push_back({StrTran(tekst(n), "\r", " "), t.kolumny.empty() ? 1.2 : 1, t.kolumny.empty() ? Wyrownanie::Lewo : Wyrownanie::Prawo});
    t.podpisSumy.clear();
    std::vector<WierszWydruku> wiersze;
    for (const auto& r : sumy[2].tablica()) {
      WierszWydruku x;
      for (const auto& k : r.tablica()) {
        // Numbers stay numbers and the rest becomes trimmed text, so captions and amounts can
        // share a row.
        if (k.jestLiczba()) x.push_back(kwota(k));
        else x.push_back(tekst(k));
      }
      wiersze.push_back(std::move(x));
    }
    t.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
      for (const auto& r : wiersze) dalej(r);
    };
    o.sekcje.push_back(std::move(t));
  }
  return o;
}
RejestracjaFormularza rVatlistyVat("DRUKUJEWIDENCJEVAT", [](const ZadanieDruku& z) { return rejestrVat(z, false); });
RejestracjaFormularza rVatlistyOss("DRUKUJEWIDENCJEVATOSS", [](const ZadanieDruku& z) { return rejestrVat(z, true); });
RejestracjaFormularza rVatlistyIoss("DRUKUJEWIDENCJEVATIOSS", [](const ZadanieDruku& z) { return rejestrVat(z, true); });

// The simplified register of an exempt business: each sale with the total from the year's start.
RejestracjaFormularza rVatlistyUproszczona("DRUKUJEWIDENCJEUPROSZCZONA", [](const ZadanieDruku& z) {
  OpisWydruku o;
  o.tytul = druk::argument(z, 0);
  SekcjaWydruku s;
  s.kolumny = {KolumnaWydruku::lp(0.5), {"Data zdarzenia", 1.1}, {"Kontrahent", 2.2},
               {"Numer dokumentu", 1.8},       {"Data dokumentu", 1.1}, {"Kwota", 1.2, Wyrownanie::Prawo, true},
               {"Narastająco od początku roku", 1.4, Wyrownanie::Prawo}};
  s.wiersze = [&z](const std::function<void(const WierszWydruku&)>& dalej) {
    long lp = 0;
    // The running total is read from each row's NARAST, not counted here, so it stays right only
    // as the row states it. Its column is not marked for adding up, since a sum of running totals
    // means nothing.
    z.dlaWierszy([&](const ZadanieDruku::Pola& p) {
      dalej({std::to_string(++lp), tekst(p("DATA_ZDAR")), kontrahent(p), tekst(p("NUMER_DOK")), tekst(p("DATA")), kwota(p("BRUTTO")),
             kwota(p("NARAST"))});
    });
  };
  o.sekcje.push_back(std::move(s));
  return o;
});
}  // namespace

// ---- the VAT register sums

namespace {
// The sums by register as the sums window shows them, split in two tables
// across the page, then the input VAT. Columns of transitional rates print
// only when they hold an amount.
RejestracjaFormularza rZestawienieVat("DrukujZestawienie", [](const ZadanieDruku& z) {
  auto el = [&](size_t i) { return i < z.dane.size() ? z.dane[i] : Wartosc(); };
  const Wartosc tabela = el(0), vat = el(1), naglowki = el(4);
  // Stops before anything is described, so an empty job ends in a message and not in a printout
  // without tables.
  if (!tabela.jestTablica() || tabela.tablica().empty()) throw BladWykonania("Brak sum rejestrów VAT do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Sumy";
  o.okres = druk::argument(z, 2);
  o.poziomo = true;
  size_t kolumn = 0;
  // The widest row decides how many columns there are; shorter rows are filled with zeros when the
  // tables are built.
  for (const auto& r : tabela.tablica())
    if (r.jestTablica()) kolumn = std::max(kolumn, r.tablica().size());
  auto naglowek = [&](size_t i) {
    std::string n = naglowki.jestTablica() && i < naglowki.tablica().size() ? tekst(naglowki.tablica()[i]) : "Kolumna " + std::to_string(i + 1);
    std::replace(n.begin(), n.end(), '\r', ' ');
    return n;
  };
  // A column counts as empty when no row has an amount other than zero in it; a row too short to
  // reach the column does not count against that.
  auto pusta = [&](size_t c) {
    for (const auto& r : tabela.tablica())
      if (r.jestTablica() && c < r.tablica().size() && !kwota(r.tablica()[c]).zero()) return false;
    return true;
  };
  // The register, the totals and the four main rates; then the rest.
  constexpr size_t kPierwsza = 12, kPrzejsciowe = 17;
  std::vector<std::vector<size_t>> czesci(2);
  // Column 0 is the caption and is repeated in both tables. Columns 1 to 11 go to the first and 12
  // to 16 to the second in any case; from 17 on a column needs an amount. With 20 columns and an
  // amount only in 18, the second table gets 12 to 16 and 18.
  for (size_t c = 1; c < kolumn; ++c)
    if (c < kPierwsza) czesci[0].push_back(c);
    else if (c < kPrzejsciowe || !pusta(c)) czesci[1].push_back(c);
  for (const auto& kolumny : czesci) {
    // With twelve columns or fewer the second part has nothing to show and its table is left out.
    if (kolumny.empty()) continue;
    SekcjaWydruku s;
    s.kolumny.push_back({naglowek(0), 3.2});
    for (size_t c : kolumny) s.kolumny.push_back({naglowek(c), 1, Wyrownanie::Prawo});
    s.podpisSumy.clear();
    std::vector<WierszWydruku> w;
    for (const auto& r : tabela.tablica()) {
      if (!r.jestTablica() || r.tablica().empty()) continue;
      WierszWydruku x{tekst(r.tablica()[0])};
      for (size_t c : kolumny) x.push_back(c < r.tablica().size() ? kwota(r.tablica()[c]) : Liczba(0));
      w.push_back(std::move(x));
    }
    s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
      for (const auto& r : w) dalej(r);
    };
    o.sekcje.push_back(std::move(s));
  }
  if (vat.jestTablica() && !vat.tablica().empty()) {
    SekcjaWydruku s;
    s.linie.push_back({"VAT naliczony", true});
    s.kolumny = {{"Nabycie towarów i usług", 3.2},
                 {"Związane z czynnościami opodatkowanymi", 1.3, Wyrownanie::Prawo},
                 {"Związane z czynnościami opodatkowanymi i zwolnionymi", 1.3, Wyrownanie::Prawo},
                 {"VAT nieodliczony związany ze sprzedażą zwolnioną", 1.3, Wyrownanie::Prawo}};
    s.podpisSumy.clear();
    std::vector<WierszWydruku> w;
    for (const auto& r : vat.tablica()) {
      if (!r.jestTablica() || r.tablica().empty()) continue;
      WierszWydruku x{tekst(r.tablica()[0])};
      // Three amounts follow the caption to fit the four headings above, zeros standing in for
      // those the row lacks.
      for (size_t c = 1; c <= 3; ++c) x.push_back(c < r.tablica().size() ? kwota(r.tablica()[c]) : Liczba(0));
      w.push_back(std::move(x));
    }
    s.wiersze = [w](const std::function<void(const WierszWydruku&)>& dalej) {
      for (const auto& r : w) dalej(r);
    };
    o.sekcje.push_back(std::move(s));
  }
  return o;
});
}  // namespace
