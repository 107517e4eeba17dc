// The printouts of accounting notes and correction notes, and their print
// functions: a job holds the note's data, taken from the window by name.
#include "Drukarka.h"
#include "Formularze.h"
#include "platform/Funkcje.h"

using druk::kwota;
using druk::tekst;

namespace {
// Asks the window for a piece of data by message name, but only after checking that it is a live
// object that understands the message. In other cases the result is an empty value, and the form
// that receives it reports that there is no note to print.
Wartosc zOkna(const Wartosc& okno, const char* co) {
  if (okno.jestObiekt() && okno.obiekt() && okno.obiekt()->rozumie(co)) return okno.obiekt()->wyslij(co);
  return Wartosc();
}
}  // namespace

// The window is asked here, before the job starts, and the form works only on the values
// collected. Their order is what the form relies on: the header is data 0, the lines are data 1.
void DRUKUJNOTEKSIEGOWA(const Wartosc& okno) {
  const Wartosc a[] = {zOkna(okno, "naglowekWydruku"), zOkna(okno, "pozycjeWydruku")};
  Druki::drukuj("DRUKUJNOTEKSIEGOWA", a, Druki::Wiersze::Brak);
}
void DRUKUJNOTEKORYGUJACA(const Wartosc& okno) {
  const Wartosc a[] = {zOkna(okno, "naglowekWydruku")};
  Druki::drukuj("DRUKUJNOTEKORYGUJACA", a, Druki::Wiersze::Brak);
}
// One value holds all the notes, an array with one note in each element, each laid out like the
// header of a single correction note.
void DRUKUJNOTYKORYGUJACE(const Wartosc& okno) {
  const Wartosc a[] = {zOkna(okno, "notyWydruku")};
  Druki::drukuj("DRUKUJNOTYKORYGUJACE", a, Druki::Wiersze::Brak);
}

namespace {
// Makes the print function callable by name, with the window as its first argument. The same name
// is also given to the form below, in the separate register of forms.
RejestracjaFunkcji fNotaKsiegowaNoty("DRUKUJNOTEKSIEGOWA", "Druki", [](Argumenty a) -> Wartosc {
  DRUKUJNOTEKSIEGOWA(arg(a, 0));
  return {};
});
RejestracjaFunkcji fNotaKorygujacaNoty("DRUKUJNOTEKORYGUJACA", "Druki", [](Argumenty a) -> Wartosc {
  DRUKUJNOTEKORYGUJACA(arg(a, 0));
  return {};
});
RejestracjaFunkcji fNotyKorygujaceNoty("DRUKUJNOTYKORYGUJACE", "Druki", [](Argumenty a) -> Wartosc {
  DRUKUJNOTYKORYGUJACE(arg(a, 0));
  return {};
});

// {number, type, date, payment term, counterparty, account, currency, rate,
// remarks, total[, {issuer, partner}: name, address and NIP of each]} and the
// lines {text, description, amount}.
RejestracjaFormularza rNotaKsiegowa("DRUKUJNOTEKSIEGOWA", [](const ZadanieDruku& z) {
  const Wartosc n = z.dane.empty() ? Wartosc() : z.dane[0];
  // Ten cells are required; the eleventh, with the parties' full data, is optional and is checked
  // on its own below.
  if (!n.jestTablica() || n.tablica().size() < 10) throw BladWykonania("Brak noty księgowej do wydrukowania.");
  // An empty currency stands for złoty. The name waluta stays empty in that case, and the later
  // tests use this to tell a złoty note from a foreign one.
  const std::string waluta = tekst(n[7]), symbol = waluta.empty() ? "zł" : waluta;
  // The type is recognised by its exact text. A note with another type text is printed as a credit
  // one, without a payment term or account number.
  const bool obciazeniowa = tekst(n[2]) == "Nota obciążeniowa";
  OpisWydruku o;
  o.tytul = tekst(n[2]) + " nr " + tekst(n[1]);
  SekcjaWydruku naglowek;
  naglowek.linie.push_back({"Data wystawienia: " + tekst(n[3])});
  // Cells are counted from 1, so a size above 10 means that n[11] exists. Both parties must be in
  // it for it to be used; otherwise only the counterparty from n[5] is printed, with no issuer
  // line.
  const Wartosc strony = n.tablica().size() > 10 ? n[11] : Wartosc();
  if (strony.jestTablica() && strony.tablica().size() >= 2) {
    naglowek.linie.push_back({"Wystawca: " + tekst(strony[1])});
    naglowek.linie.push_back({"Kontrahent: " + tekst(strony[2])});
  } else {
    naglowek.linie.push_back({"Kontrahent: " + tekst(n[5])});
  }
  if (!waluta.empty()) naglowek.linie.push_back({"Waluta: " + waluta});
  o.sekcje.push_back(std::move(naglowek));
  SekcjaWydruku s;
  s.kolumny = {KolumnaWydruku::lp(0.4), {"Treść", 4}, {"Kwota (" + symbol + ")", 1, Wyrownanie::Prawo, true}};
  std::vector<WierszWydruku> wiersze;
  const Wartosc pozycje = z.dane.size() > 1 ? z.dane[1] : Wartosc();
  if (pozycje.jestTablica())
    for (const auto& p : pozycje.tablica()) {
      if (!p.jestTablica() || p.tablica().size() < 3) continue;
      std::string t = tekst(p[1]);
      if (!tekst(p[2]).empty()) t += " – " + tekst(p[2]);
      // Three cells make up a line: text, description and amount. The description is joined to the
      // text with a dash only when it is filled in, and the number counts the lines kept.
      wiersze.push_back({std::to_string(wiersze.size() + 1), t, kwota(p[3])});
    }
  s.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : wiersze) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  SekcjaWydruku stopka;
  // The amount due is the one in the header; it is not recomputed from the lines, whose own sum is
  // printed under the table.
  const Liczba razem = kwota(n[10]);
  stopka.linie.push_back({std::string(obciazeniowa ? "Do zapłaty: " : "Uznajemy Państwa na kwotę: ") + KwotaDoDruku(razem) + " " + symbol, true});
  // The words are left out for a foreign currency: KwotaSlownie is given the amount alone and
  // could not name that currency.
  if (waluta.empty()) stopka.linie.push_back({"Słownie: " + KwotaSlownie(razem)});
  // The term and the account concern money to be paid to the issuer, so a credit note does not
  // show them even when the window supplies them.
  if (obciazeniowa) {
    if (!tekst(n[4]).empty()) stopka.linie.push_back({"Termin płatności: " + tekst(n[4])});
    if (!tekst(n[6]).empty()) stopka.linie.push_back({"Numer rachunku bankowego: " + tekst(n[6])});
  }
  if (!tekst(n[9]).empty()) stopka.linie.push_back({"Uwagi: " + tekst(n[9])});
  stopka.linie.push_back({""});
  stopka.linie.push_back({"Wystawił: ..............................        Otrzymał: .............................."});
  o.sekcje.push_back(std::move(stopka));
  return o;
});

// {number with its year, date, recipient, seller, buyer, correcting, invoice,
// invoice date, delivery date as printed, corrected content, correct content[,
// {issuer, recipient, seller, buyer}: name, address and NIP of each]}: the
// parties as art. 106k ust. 3 ustawy o VAT asks.
void opisNotyKorygujacej(OpisWydruku& o, const Wartosc& n) {
  // Adds the whole body of one note to o as a single section of text lines. The title is left to
  // the caller, who must also have checked that n has at least eleven cells, since they are read
  // here without a test.
  SekcjaWydruku s;
  s.linie.push_back({"Data wystawienia: " + tekst(n[2])});
  const Wartosc strony = n.tablica().size() > 11 ? n[12] : Wartosc();
  // The full data are used only when all four parties are there, so a note does not mix full and
  // short descriptions. Without them the issuer line is left out, as the short data have no cell
  // for it.
  const bool pelne = strony.jestTablica() && strony.tablica().size() >= 4;
  if (pelne) s.linie.push_back({"Wystawca noty: " + tekst(strony[1])});
  s.linie.push_back({"Odbiorca noty: " + tekst(pelne ? strony[2] : n[3])});
  s.linie.push_back({"Sprzedawca: " + tekst(pelne ? strony[3] : n[4])});
  s.linie.push_back({"Nabywca: " + tekst(pelne ? strony[4] : n[5])});
  s.linie.push_back({std::string(n[6].logicznaLub(false) ? "Dotyczy faktury korygującej nr " : "Dotyczy faktury nr ") + tekst(n[7]) +
                     (tekst(n[8]).empty() ? "" : " z dnia " + tekst(n[8]))});
  if (!tekst(n[9]).empty()) s.linie.push_back({"Data dostawy / zakończenia usługi: " + tekst(n[9])});
  s.linie.push_back({"Treść korygowana:", true});
  // The content may span several lines; each becomes a printed line of its own.
  for (const auto& l : Podziel(tekst(n[10]), "\n")) s.linie.push_back({l});
  s.linie.push_back({"Treść prawidłowa:", true});
  for (const auto& l : Podziel(tekst(n[11]), "\n")) s.linie.push_back({l});
  s.linie.push_back({""});
  s.linie.push_back({"Wystawił: ..............................        Otrzymał: .............................."});
  o.sekcje.push_back(std::move(s));
}

RejestracjaFormularza rNotaKorygujaca("DRUKUJNOTEKORYGUJACA", [](const ZadanieDruku& z) {
  const Wartosc n = z.dane.empty() ? Wartosc() : z.dane[0];
  // Eleven cells reach up to the correct content in n[11]; the parties in n[12] may be missing.
  if (!n.jestTablica() || n.tablica().size() < 11) throw BladWykonania("Brak noty korygującej do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Nota korygująca nr " + tekst(n[1]);
  opisNotyKorygujacej(o, n);
  return o;
});

RejestracjaFormularza rNotyKorygujace("DRUKUJNOTYKORYGUJACE", [](const ZadanieDruku& z) {
  const Wartosc noty = z.dane.empty() ? Wartosc() : z.dane[0];
  // An empty list is refused here, but a list whose notes are all too short still prints, with
  // headings and no rows.
  if (!noty.jestTablica() || noty.tablica().empty()) throw BladWykonania("Brak not korygujących do wydrukowania.");
  OpisWydruku o;
  o.tytul = "Noty korygujące";
  o.poziomo = true;
  SekcjaWydruku s;
  s.kolumny = {{"Numer", 0.8, Wyrownanie::Prawo}, {"Data", 1}, {"Odbiorca noty", 2}, {"Sprzedawca", 2}, {"Nabywca", 2},
               {"Numer faktury", 2}, {"Data faktury", 1}, {"Z datą dostawy", 1}};
  s.podpisSumy.clear();
  std::vector<WierszWydruku> wiersze;
  // A note that is too short is passed over without an error. The cells picked follow the headings
  // above: the correcting flag in n[6] and the two contents in n[10] and n[11] have no column, so
  // the numbers jump from 5 to 7.
  for (const auto& n : noty.tablica())
    if (n.jestTablica() && n.tablica().size() >= 11)
      wiersze.push_back({tekst(n[1]), tekst(n[2]), tekst(n[3]), tekst(n[4]), tekst(n[5]), tekst(n[7]), tekst(n[8]), tekst(n[9])});
  s.wiersze = [wiersze](const std::function<void(const WierszWydruku&)>& dalej) {
    for (const auto& r : wiersze) dalej(r);
  };
  o.sekcje.push_back(std::move(s));
  return o;
});
}  // namespace
