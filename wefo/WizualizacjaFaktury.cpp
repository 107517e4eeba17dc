/*
 * Turns the XML of a structured invoice into a readable page: the text is parsed, its schema is
 * checked against the known ones, and the elements are laid out section by section as a printout
 * description. That description becomes a PDF, either directly or through a print job whose form
 * rebuilds it from the job's data. The XML comes from a file, or from a sales document through its
 * numbered copy, its copy under the hash, or a fresh build, in that order. Refusals travel as
 * BladWykonania up to the view, which reports them to the user. The view also owns the temporary
 * PDF it shows and removes it before the next one and at its own end.
 */
#include "WizualizacjaFaktury.h"

#include <algorithm>

#include "ProtokolObiektu.h"
#include "Wefo.h"
#include "WefoQr.h"
#include "platform/kartoteki/UslugiSprzedazy.h"
#include "invoice/FA_VAT.h"
#include "invoice/FA_VATPrzebieg.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/druki/Drukarka.h"
#include "platform/druki/Formularze.h"
#include "platform/pliki/Pliki.h"
#include "platform/xml/XmlDocument.h"

namespace {

using El = XmlElementPtr;

// The lines of a text, whatever its line ends.
std::vector<std::string> PodzielNaLinie(const std::string& s) { return Podziel(StrTran(s, "\r\n", "\n"), "\n"); }

// A null element gives an empty text, so optional branches of the invoice can be read through
// without a check at each step.
std::string t(const El& e, std::string_view sciezka) { return e ? AllTrim(e->selectTextValue(sciezka)) : std::string(); }
// Tells presence alone: an element that is there but has no text counts here, while t() gives an
// empty text for it.
bool jest(const El& e, std::string_view sciezka) { return e && e->selectSingleNode(sciezka) != nullptr; }
// The first path that has a value.
std::string pierwszy(const El& e, std::initializer_list<std::string_view> sciezki) {
  // The order of the list is the order of preference, and an element that is present but blank is
  // passed over like a missing one.
  for (auto s : sciezki)
    if (auto w = t(e, s); !w.empty()) return w;
  return {};
}

// An amount of the file as the printout writes it: "1 234,56", as many
// places as the file gives (a unit price may have more than two); a text
// that is no number is printed as it is.
std::string liczba(const std::string& s, int najmniej = 2) {
  auto l = Liczba::parsuj(s);
  if (!l) return s;
  auto kropka = s.find('.');
  // The places are counted from the text, as the parsed number need not remember trailing zeros.
  // With the default minimum "12.345" is written with 3 places and "12" with 2; ten places in the
  // file are held to 8. Quantities pass a minimum of 0, so "3" stays without decimals.
  int miejsca = kropka == std::string::npos ? 0 : static_cast<int>(s.size() - kropka - 1);
  return KwotaDoDruku(*l, std::max(najmniej, std::min(miejsca, 8)));
}
// Empty text and text that is no number both give nullopt, so a caller sees one case: no amount to
// print.
std::optional<Liczba> kwota(const El& e, std::string_view sciezka) {
  std::string s = t(e, sciezka);
  return s.empty() ? std::nullopt : Liczba::parsuj(s);
}

// The date of the schema (YYYY-MM-DD) as the bookkeeper reads it; anything else as it is.
std::string dzien(const std::string& s) {
  // "2024-03-09" becomes "09.03.2024". The length test comes first, so the positions read after it
  // exist, and a longer text such as a date with a time is returned whole.
  if (s.size() == 10 && s[4] == '-' && s[7] == '-') return s.substr(8, 2) + "." + s.substr(5, 2) + "." + s.substr(0, 4);
  return s;
}

// The result is the title of the printout; a kind not listed here, or none at all, still gets the
// general title.
const char* rodzaj(const std::string& r) {
  if (r == "VAT") return "Faktura VAT";
  if (r == "KOR") return "Faktura korygująca";
  if (r == "ZAL") return "Faktura zaliczkowa";
  if (r == "ROZ") return "Faktura rozliczeniowa";
  if (r == "UPR") return "Faktura uproszczona";
  if (r == "KOR_ZAL") return "Faktura korygująca fakturę zaliczkową";
  if (r == "KOR_ROZ") return "Faktura korygująca fakturę rozliczeniową";
  return "Faktura";
}

// The role codes count from 1 and the table from 0: "1" gives "Faktor" and "11" the last entry.
// Anything outside that range, or no number, gets the general name, so the party's table is never
// without a heading.
const char* rola(const std::string& r) {
  static const char* kRole[] = {"Faktor", "Odbiorca", "Podmiot pierwotny", "Dodatkowy nabywca", "Wystawca faktury", "Dokonujący płatności",
                                "JST – wystawca", "JST – odbiorca", "Członek grupy VAT – wystawca", "Członek grupy VAT – odbiorca", "Pracownik"};
  auto n = Liczba::parsuj(r);
  if (!n || n->calkowita() < 1 || n->calkowita() > 11) return "Podmiot trzeci";
  return kRole[n->calkowita() - 1];
}

// Unlike rola(), an unknown code gives nullptr instead of a general name, and the caller must test
// it before use: it then prints no line for the form of payment.
const char* formaPlatnosci(const std::string& f) {
  static const char* kFormy[] = {"gotówka", "karta", "bon", "czek", "kredyt", "przelew", "płatność mobilna"};
  auto n = Liczba::parsuj(f);
  if (!n || n->calkowita() < 1 || n->calkowita() > 7) return nullptr;
  return kFormy[n->calkowita() - 1];
}

// A party's lines: name, identifier, address, contact. FA(2) and FA(3)
// write the address as two lines, FA(1) by its parts.
std::vector<std::string> podmiot(const El& p) {
  // A missing party gives no lines rather than an error; the table of the two parties then leaves
  // its column blank.
  std::vector<std::string> w;
  if (!p) return w;
  // A path is taken from the element it is asked of, although it begins with a slash: here the
  // child of the party, not the root of the document.
  const El d = p->selectSingleNode("/DaneIdentyfikacyjne");
  std::string nazwa = pierwszy(d, {"/Nazwa", "/PelnaNazwa", "/NazwaPelna"});
  // A natural person has no single name field, so the first name and surname are joined; the trim
  // removes the space left when one of them is missing.
  if (nazwa.empty()) nazwa = AllTrim(t(d, "/ImiePierwsze") + " " + t(d, "/Nazwisko"));
  // A name may span lines in the file: each is its own line here.
  for (const auto& l : PodzielNaLinie(nazwa))
    if (!AllTrim(l).empty()) w.push_back(AllTrim(l));
  const std::string prefiks = pierwszy(p, {"/PrefiksPodatnika", "/PrefiksNabywcy"});
  // One identifier at most is printed, the first the file gives in this order. The prefix PL is
  // dropped, so a Polish number shows its digits alone, while any other prefix is written directly
  // before them.
  if (auto nip = t(d, "/NIP"); !nip.empty()) w.push_back("NIP: " + (prefiks.empty() || prefiks == "PL" ? "" : prefiks) + nip);
  else if (auto ue = t(d, "/NrVatUE"); !ue.empty()) w.push_back("NIP UE: " + t(d, "/KodUE") + ue);
  else if (auto id = t(d, "/NrID"); !id.empty()) w.push_back("Identyfikator: " + t(d, "/KodKraju") + " " + id);
  else if (auto wew = t(d, "/IDWew"); !wew.empty()) w.push_back("Identyfikator wewnętrzny: " + wew);
  else if (jest(d, "/BrakID")) w.push_back("Brak identyfikatora podatkowego");
  const El a = p->selectSingleNode("/Adres");
  // The presence of the first address line decides the layout; without it the address is put
  // together from its parts below.
  if (jest(a, "/AdresL1")) {
    w.push_back(t(a, "/AdresL1"));
    if (auto l2 = t(a, "/AdresL2"); !l2.empty()) w.push_back(l2);
    // The country is named only when it is given and is not Poland, here and in the layout by
    // parts.
    if (auto k = t(a, "/KodKraju"); !k.empty() && k != "PL") w.push_back("Kraj: " + k);
  } else if (a) {
    // The domestic address is preferred to the foreign one. With neither, c is null, each part
    // reads as empty and no line is added.
    const El c = a->selectSingleNode("/AdresPol") ? a->selectSingleNode("/AdresPol") : a->selectSingleNode("/AdresZagr");
    std::string ulica = AllTrim(t(c, "/Ulica") + " " + t(c, "/NrDomu"));
    // The flat number follows the house number after a slash: street "Polna", house 5 and flat 12
    // give "Polna 5/12".
    if (auto l = t(c, "/NrLokalu"); !l.empty()) ulica += "/" + l;
    if (!ulica.empty()) w.push_back(ulica);
    std::string miasto = AllTrim(t(c, "/KodPocztowy") + " " + t(c, "/Miejscowosc"));
    if (!miasto.empty()) w.push_back(miasto);
    if (auto k = t(c, "/KodKraju"); !k.empty() && k != "PL") w.push_back("Kraj: " + k);
  }
  // Contacts may stand in repeated groups or directly under the party, so both places are read.
  for (const auto& k : p->select("/DaneKontaktowe")) {
    if (auto e = t(k, "/Email"); !e.empty()) w.push_back("E-mail: " + e);
    if (auto tel = t(k, "/Telefon"); !tel.empty()) w.push_back("Tel.: " + tel);
  }
  if (auto e = t(p, "/Email"); !e.empty()) w.push_back("E-mail: " + e);
  if (auto tel = t(p, "/Telefon"); !tel.empty()) w.push_back("Tel.: " + tel);
  return w;
}

// The table's rows, held by the source the printout walks.
ZrodloWierszyWydruku wiersze(std::vector<WierszWydruku> w) {
  // The rows are local to the section being built, but the printout walks them later. The shared
  // pointer keeps them alive as long as any copy of the source exists, and each walk starts again
  // from the first row.
  auto dane = std::make_shared<std::vector<WierszWydruku>>(std::move(w));
  return [dane](const std::function<void(const WierszWydruku&)>& f) {
    for (const auto& r : *dane) f(r);
  };
}

// Ties the net and tax elements of one rate to its printed name. The element names carry no
// leading slash; the slash is added where they are read.
struct Stawka {
  const char* netto;
  const char* vat;  // empty: no VAT at this rate
  const char* opis;
};
// The sums of the invoice by rate, in the order of the schema.
const Stawka kStawki[] = {
    {"P_13_1", "P_14_1", "23% lub 22%"},  {"P_13_2", "P_14_2", "8% lub 7%"},
    {"P_13_3", "P_14_3", "5%"},           {"P_13_4", "P_14_4", "4% lub 3%"},
    {"P_13_5", "P_14_5", "procedura OSS"}, {"P_13_6", "", "0%"},
    {"P_13_6_1", "", "0% – dostawa krajowa"}, {"P_13_6_2", "", "0% – dostawa wewnątrzwspólnotowa"},
    {"P_13_6_3", "", "0% – eksport"},     {"P_13_7", "", "zwolnione"},
    {"P_13_8", "", "niepodlegające opodatkowaniu w kraju"}, {"P_13_9", "", "usługi z art. 100 ust. 1 pkt 4"},
    {"P_13_10", "", "odwrotne obciążenie"}, {"P_13_11", "", "procedura marży"},
};

// Only a text made of digits gets the percent sign: "23" becomes "23%", while "zw" stays as it is.
// The empty text returns first, because it has no other character either and would come out as a
// lone "%".
std::string stawkaWiersza(const std::string& s) {
  if (s.empty()) return s;
  return s.find_first_not_of("0123456789") == std::string::npos ? s + "%" : s;
}

// The document as a printout section by section.
OpisWydruku opis(const XmlDocument& doc, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody) {
  // Both elements are used below without a null check: OpisWizualizacji() must have found Faktura
  // and Fa before it calls this.
  const El f = doc.selectSingleNode("/Faktura");
  const El fa = f->selectSingleNode("/Fa");
  const std::string waluta = t(fa, "/KodWaluty");
  OpisWydruku o;
  o.tytul = rodzaj(t(fa, "/RodzajFaktury"));
  o.okres = "Numer faktury: " + t(fa, "/P_2");

  SekcjaWydruku glowa;
  // "OFFLINE" is a caption for a code, not a number, so it must not be printed as one.
  if (!nrWefo.empty() && nrWefo != "OFFLINE") glowa.linie.emplace_back("Numer Wefo: " + nrWefo, true);
  glowa.linie.emplace_back("Data wystawienia: " + dzien(t(fa, "/P_1")) + (t(fa, "/P_1M").empty() ? "" : ", " + t(fa, "/P_1M")));
  // A single delivery date takes precedence over a period, and with neither the line is left out.
  if (auto d = t(fa, "/P_6"); !d.empty()) glowa.linie.emplace_back("Data dokonania lub zakończenia dostawy towarów lub wykonania usługi: " + dzien(d));
  else if (auto od = t(fa, "/OkresFa/P_6_Od"); !od.empty())
    glowa.linie.emplace_back("Okres, którego dotyczy faktura: " + dzien(od) + " – " + dzien(t(fa, "/OkresFa/P_6_Do")));
  if (!waluta.empty() && waluta != "PLN") glowa.linie.emplace_back("Waluta: " + waluta);
  o.sekcje.push_back(std::move(glowa));

  // The parties side by side, one line of each a row.
  {
    // The longer party sets the number of rows and the shorter is filled with empty cells: 5 lines
    // beside 3 give 5 rows, the last two blank on one side.
    auto s1 = podmiot(f->selectSingleNode("/Podmiot1")), s2 = podmiot(f->selectSingleNode("/Podmiot2"));
    std::vector<WierszWydruku> w;
    for (size_t i = 0; i < std::max(s1.size(), s2.size()); ++i)
      w.push_back({i < s1.size() ? s1[i] : std::string(), i < s2.size() ? s2[i] : std::string()});
    SekcjaWydruku s;
    s.kolumny = {KolumnaWydruku("Sprzedawca"), KolumnaWydruku("Nabywca")};
    s.wiersze = wiersze(std::move(w));
    o.sekcje.push_back(std::move(s));
  }
  for (const auto& p3 : f->select("/Podmiot3")) {
    // A role described in words wins over the coded one.
    std::string r = t(p3, "/OpisRoli").empty() ? rola(t(p3, "/Rola")) : t(p3, "/OpisRoli");
    std::vector<WierszWydruku> w;
    for (auto& l : podmiot(p3)) w.push_back({l});
    if (auto u = t(p3, "/Udzial"); !u.empty()) w.push_back({"Udział: " + liczba(u) + "%"});
    SekcjaWydruku s;
    s.kolumny = {KolumnaWydruku(r)};
    s.wiersze = wiersze(std::move(w));
    o.sekcje.push_back(std::move(s));
  }

  // Correction data.
  if (jest(fa, "/DaneFaKorygowanej") || jest(fa, "/PrzyczynaKorekty")) {
    SekcjaWydruku s;
    if (auto p = t(fa, "/PrzyczynaKorekty"); !p.empty()) s.linie.emplace_back("Przyczyna korekty: " + p);
    for (const auto& d : fa->select("/DaneFaKorygowanej")) {
      std::string l = "Faktura korygowana: " + t(d, "/NrFaKorygowanej") + " z dnia " + dzien(t(d, "/DataWystFaKorygowanej"));
      if (auto n = t(d, "/NrKSeFFaKorygowanej"); !n.empty()) l += ", numer Wefo " + n;
      s.linie.emplace_back(l);
    }
    o.sekcje.push_back(std::move(s));
  }

  // The advance invoices a final invoice settles.
  if (auto zal = fa->select("/FakturaZaliczkowa"); !zal.empty()) {
    SekcjaWydruku s;
    s.linie.emplace_back("Rozliczone faktury zaliczkowe", true);
    for (const auto& z : zal) {
      if (auto n = t(z, "/NrKSeFFaZaliczkowej"); !n.empty()) s.linie.emplace_back("Numer Wefo: " + n);
      else s.linie.emplace_back("Numer faktury: " + t(z, "/NrFaZaliczkowej") + " (bez numeru Wefo)");
    }
    o.sekcje.push_back(std::move(s));
  }

  // The lines: net prices when the file gives them, else gross.
  auto pozycje = fa->select("/FaWiersz");
  // The rows may be direct children of Fa or be wrapped in FaWiersze; the second place is searched
  // only when the first gives nothing.
  if (pozycje.empty()) pozycje = fa->select("/FaWiersze/FaWiersz");
  if (!pozycje.empty()) {
    // The choice is made once for the whole table, since the headings are shared: one row with a
    // net value makes every row net, and gross is used only when no row has one.
    bool brutto = std::none_of(pozycje.begin(), pozycje.end(), [](const El& e) { return jest(e, "/P_11"); });
    // One discounted row is enough to add the column, so the rows without a discount must fill its
    // cell too.
    bool rabat = std::any_of(pozycje.begin(), pozycje.end(), [](const El& e) { return jest(e, "/P_10"); });
    SekcjaWydruku s;
    s.linie.emplace_back("Pozycje faktury", true);
    s.kolumny = {KolumnaWydruku("Lp.", 0.5, Wyrownanie::Prawo), KolumnaWydruku("Nazwa towaru lub usługi", 5),
                 KolumnaWydruku("J.m.", 0.8, Wyrownanie::Srodek), KolumnaWydruku("Ilość", 1.1, Wyrownanie::Prawo),
                 KolumnaWydruku(brutto ? "Cena jedn. brutto" : "Cena jedn. netto", 1.4, Wyrownanie::Prawo)};
    // The optional column comes before the rate and the value, and the cells of each row below are
    // added in the same order. Moving one without the other would put values under the wrong
    // headings.
    if (rabat) s.kolumny.emplace_back("Rabat", 1.1, Wyrownanie::Prawo);
    s.kolumny.emplace_back("Stawka", 0.9, Wyrownanie::Srodek);
    s.kolumny.emplace_back(brutto ? "Wartość brutto" : "Wartość netto", 1.5, Wyrownanie::Prawo);
    std::vector<WierszWydruku> w;
    for (const auto& e : pozycje) {
      std::string nazwa = t(e, "/P_7");
      // A correction may list a line twice, before and after the change; the note tells the two
      // apart.
      if (t(e, "/StanPrzed") == "1") nazwa += " (stan przed korektą)";
      WierszWydruku r{t(e, "/NrWierszaFa"), nazwa, t(e, "/P_8A"), liczba(t(e, "/P_8B"), 0),
                      liczba(brutto ? t(e, "/P_9B") : t(e, "/P_9A"))};
      if (rabat) r.push_back(liczba(t(e, "/P_10")));
      r.push_back(stawkaWiersza(t(e, "/P_12")));
      auto wart = kwota(e, brutto ? "/P_11A" : "/P_11");
      // An amount is kept as a number, and a missing one is an empty text instead of a zero.
      // Either way one cell is added, so the row keeps its length.
      if (wart) r.push_back(*wart);
      else r.push_back(std::string());
      w.push_back(std::move(r));
    }
    s.wiersze = wiersze(std::move(w));
    s.podpisSumy.clear();
    o.sekcje.push_back(std::move(s));
  }

  // The sums by rate, each with its gross value; the total to pay after them.
  // A foreign-currency invoice states each rate's tax in złoty too (P_14_xW,
  // art. 106e ust. 11 ustawy o VAT).
  {
    const bool wZlotych = !waluta.empty() && waluta != "PLN";
    std::vector<WierszWydruku> w;
    for (const auto& st : kStawki) {
      // "/" and "P_13_1" make the path "/P_13_1". A rate with no tax element has an empty name,
      // which the next line tests by its first character.
      auto n = kwota(fa, std::string("/") + st.netto);
      auto v = *st.vat ? kwota(fa, std::string("/") + st.vat) : std::nullopt;
      if (!n && !v) continue;
      Liczba nn = n.value_or(Liczba(0)), vv = v.value_or(Liczba(0));
      // A rate is left out when both its amounts are zero, but kept when either is not: a
      // correction may change the tax and leave the net value alone. The gross is computed here,
      // for example 100 net and 23 tax give 123.
      if (nn.zero() && vv.zero()) continue;
      WierszWydruku r{std::string(st.opis), nn, vv, nn + vv};
      if (wZlotych) {
        // The tax in złoty has the name of the tax element with a W after it: "/P_14_1" gives
        // "/P_14_1W". Without it an empty cell is added, because the table has a fifth column
        // whenever the currency is not PLN.
        auto zl = *st.vat ? kwota(fa, std::string("/") + st.vat + "W") : std::nullopt;
        if (zl) r.push_back(*zl);
        else r.push_back(std::string());
      }
      w.push_back(std::move(r));
    }
    SekcjaWydruku s;
    s.linie.emplace_back("Podsumowanie według stawek VAT" + (waluta.empty() ? std::string() : " (" + waluta + ")"), true);
    s.kolumny = {KolumnaWydruku("Stawka VAT", 3), KolumnaWydruku("Wartość netto", 1.5, Wyrownanie::Prawo, true),
                 KolumnaWydruku("Kwota VAT", 1.5, Wyrownanie::Prawo, true), KolumnaWydruku("Wartość brutto", 1.5, Wyrownanie::Prawo, true)};
    if (wZlotych) s.kolumny.emplace_back("Kwota VAT w PLN", 1.5, Wyrownanie::Prawo, true);
    s.wiersze = wiersze(std::move(w));
    o.sekcje.push_back(std::move(s));
    SekcjaWydruku razem;
    // The total is the one stated in the file, not a sum of the rows above.
    razem.linie.emplace_back("Kwota należności ogółem: " + liczba(t(fa, "/P_15")) + (waluta.empty() ? "" : " " + waluta), true);
    if (auto z = t(fa, "/Rozliczenie/DoZaplaty"); !z.empty()) razem.linie.emplace_back("Do zapłaty: " + liczba(z));
    if (auto z = t(fa, "/Rozliczenie/DoRozliczenia"); !z.empty()) razem.linie.emplace_back("Do rozliczenia: " + liczba(z));
    o.sekcje.push_back(std::move(razem));
  }

  // The transaction's terms: contracts, orders, delivery, transport.
  if (const El wt = fa->selectSingleNode("/WarunkiTransakcji")) {
    SekcjaWydruku s;
    s.linie.emplace_back("Warunki transakcji", true);
    // Joins a number and a date, either of which may be missing: "7/A" with a date gives "7/A z
    // dnia 09.03.2024", a date alone gives "z dnia 09.03.2024", and a number alone stays as it is.
    auto zDnia = [](const std::string& nr, const std::string& d) { return nr + (d.empty() ? "" : (nr.empty() ? "z dnia " : " z dnia ") + dzien(d)); };
    for (const auto& u : wt->select("/Umowy")) s.linie.emplace_back("Umowa: " + zDnia(t(u, "/NrUmowy"), t(u, "/DataUmowy")));
    for (const auto& z : wt->select("/Zamowienia")) s.linie.emplace_back("Zamówienie: " + zDnia(t(z, "/NrZamowienia"), t(z, "/DataZamowienia")));
    for (const auto& n : wt->select("/NrPartiiTowaru")) s.linie.emplace_back("Numer partii towaru: " + AllTrim(n->getValue()));
    if (auto w = t(wt, "/WarunkiDostawy"); !w.empty()) s.linie.emplace_back("Warunki dostawy: " + w);
    if (auto k = t(wt, "/KursUmowny"); !k.empty()) s.linie.emplace_back("Kurs umowny: " + liczba(k, 0) + " " + t(wt, "/WalutaUmowna"));
    // The codes count from 1, and the empty sixth entry keeps the seventh and eighth at their
    // places.
    static const char* kTransport[] = {"morski", "kolejowy", "drogowy", "lotniczy", "przesyłka pocztowa", "", "stałe instalacje przesyłowe",
                                       "żegluga śródlądowa"};
    for (const auto& tr : wt->select("/Transport")) {
      std::string r = t(tr, "/OpisInnegoTransportu");
      // A code from 1 to 8 replaces the description in words; with no such code the description
      // read above stands.
      if (auto n = Liczba::parsuj(t(tr, "/RodzajTransportu")); n && n->calkowita() >= 1 && n->calkowita() <= 8)
        r = kTransport[n->calkowita() - 1];
      s.linie.emplace_back("Transport: " + r);
    }
    if (t(wt, "/PodmiotPosredniczacy") == "1") s.linie.emplace_back("Dostawa za pośrednictwem podmiotu pośredniczącego");
    o.sekcje.push_back(std::move(s));
  }

  // The order an advance invoice is paid on, with its value and lines.
  if (const El z = fa->selectSingleNode("/Zamowienie")) {
    SekcjaWydruku s;
    s.linie.emplace_back("Zamówienie lub umowa – wartość: " + liczba(t(z, "/WartoscZamowienia")) + (waluta.empty() ? "" : " " + waluta), true);
    std::vector<WierszWydruku> w;
    for (const auto& e : z->select("/ZamowienieWiersz"))
      w.push_back({t(e, "/NrWierszaZam"), t(e, "/P_7Z"), t(e, "/P_8AZ"), liczba(t(e, "/P_8BZ"), 0), liczba(t(e, "/P_9AZ")), stawkaWiersza(t(e, "/P_12Z"))});
    // The columns are set only when the order has lines; the section with the order's value is
    // added either way.
    if (!w.empty()) {
      s.kolumny = {KolumnaWydruku("Lp.", 0.5, Wyrownanie::Prawo), KolumnaWydruku("Nazwa towaru lub usługi", 5),
                   KolumnaWydruku("J.m.", 0.8, Wyrownanie::Srodek), KolumnaWydruku("Ilość", 1.1, Wyrownanie::Prawo),
                   KolumnaWydruku("Cena jedn. netto", 1.4, Wyrownanie::Prawo), KolumnaWydruku("Stawka", 0.9, Wyrownanie::Srodek)};
      s.wiersze = wiersze(std::move(w));
      s.podpisSumy.clear();
    }
    o.sekcje.push_back(std::move(s));
  }

  // Annotations, payment, further descriptions and the footer.
  {
    SekcjaWydruku s;
    // The element may be missing: t() then reads each flag as empty, and an empty flag is not "1".
    const El a = fa->selectSingleNode("/Adnotacje");
    if (t(a, "/P_16") == "1") s.linie.emplace_back("Metoda kasowa");
    if (t(a, "/P_17") == "1") s.linie.emplace_back("Samofakturowanie");
    if (t(a, "/P_18") == "1") s.linie.emplace_back("Odwrotne obciążenie");
    if (t(a, "/P_18A") == "1") s.linie.emplace_back("Mechanizm podzielonej płatności");
    // The exemption may stand in its own group or directly among the annotations. Either flag
    // prints the line, and the legal basis is the first of the six places that has a text.
    if (t(a, "/Zwolnienie/P_19") == "1" || t(a, "/P_19") == "1")
      s.linie.emplace_back("Zwolnienie z podatku: " + pierwszy(a, {"/Zwolnienie/P_19A", "/Zwolnienie/P_19B", "/Zwolnienie/P_19C", "/P_19A",
                                                                    "/P_19B", "/P_19C"}));
    if (t(a, "/PMarzy/P_PMarzy") == "1" || t(a, "/P_PMarzy") == "1") s.linie.emplace_back("Procedura marży");
    if (t(a, "/P_23") == "1") s.linie.emplace_back("Procedura uproszczona – transakcja trójstronna");
    const El p = fa->selectSingleNode("/Platnosc");
    if (p) {
      if (t(p, "/Zaplacono") == "1") s.linie.emplace_back("Zapłacono: " + dzien(t(p, "/DataZaplaty")));
      // Part payments come under two element names, this one and the one below; this one is
      // printed only when it states an amount.
      for (const auto& c : p->select("/ZaplataCzesciowa"))
        if (auto k = t(c, "/KwotaZaplatyCzesciowej"); !k.empty())
          s.linie.emplace_back("Zapłata częściowa: " + liczba(k) + " z dnia " + dzien(t(c, "/DataZaplatyCzesciowej")));
      for (const auto& c : p->select("/PlatnosciCzesciowe"))
        s.linie.emplace_back("Zapłata częściowa: " + liczba(t(c, "/KwotaZaplatyCzesciowej")) + " z dnia " + dzien(t(c, "/DataZaplatyCzesciowej")));
      // The date may be in a child element or be the text of the term itself. The second reading
      // requires an element without children, so that text gathered from other children is not
      // taken for a date.
      for (const auto& tp : p->select("/TerminPlatnosci"))
        if (auto d = pierwszy(tp, {"/Termin"}); !d.empty()) s.linie.emplace_back("Termin płatności: " + dzien(d));
        else if (auto w = AllTrim(tp->getValue()); !w.empty() && tp->getChildList().empty()) s.linie.emplace_back("Termin płatności: " + dzien(w));
      for (const auto& tp : p->select("/TerminyPlatnosci/TerminPlatnosci")) s.linie.emplace_back("Termin płatności: " + dzien(AllTrim(tp->getValue())));
      // The coded form and the description are independent: an invoice that has both prints a line
      // for each.
      if (const char* forma = formaPlatnosci(t(p, "/FormaPlatnosci"))) s.linie.emplace_back(std::string("Forma płatności: ") + forma);
      if (auto op = t(p, "/OpisPlatnosci"); !op.empty()) s.linie.emplace_back("Forma płatności: " + op);
      for (const auto& rb : p->select("/RachunekBankowy")) {
        std::string nr = pierwszy(rb, {"/NrRB", "/NrRBPL", "/NrRBZagr"});
        if (auto b = t(rb, "/NazwaBanku"); !b.empty()) nr += " (" + b + ")";
        s.linie.emplace_back("Rachunek bankowy: " + nr);
      }
    }
    for (const auto& d : fa->select("/DodatkowyOpis")) s.linie.emplace_back(t(d, "/Klucz") + ": " + t(d, "/Wartosc"));
    for (const auto& i : f->select("/Stopka/Informacje"))
      for (const auto& l : PodzielNaLinie(t(i, "/StopkaFaktury")))
        if (!AllTrim(l).empty()) s.linie.emplace_back(AllTrim(l));
    for (const auto& r : f->select("/Stopka/Rejestry")) {
      if (auto k = t(r, "/KRS"); !k.empty()) s.linie.emplace_back("KRS: " + k);
      if (auto k = t(r, "/REGON"); !k.empty()) s.linie.emplace_back("REGON: " + k);
      if (auto k = t(r, "/BDO"); !k.empty()) s.linie.emplace_back("BDO: " + k);
    }
    // Everything in this section is optional, so it is added only when at least one line was
    // found; otherwise the page would get an empty section.
    if (!s.linie.empty()) o.sekcje.push_back(std::move(s));
  }

  if (!kody.empty()) {
    SekcjaWydruku s;
    s.linie.emplace_back(kody.size() > 1 ? "Kody weryfikujące" : "Kod weryfikujący", true);
    s.kodyQr = kody;
    o.sekcje.push_back(std::move(s));
  }
  return o;
}

// Reads back the pairs that DrukujWizualizacjeFaktury() packs: the content first, the caption
// second. A value that is no table gives no codes, and an entry with fewer than two parts is
// skipped.
std::vector<KodQrWydruku> kodyZadania(const Wartosc& w) {
  std::vector<KodQrWydruku> k;
  if (!w.jestTablica()) return k;
  for (const auto& e : w.tablica())
    if (e.jestTablica() && e.tablica().size() >= 2) k.push_back({e.tablica()[0].tekstLub(""), e.tablica()[1].tekstLub("")});
  return k;
}

// The job's form: no company heading, the invoice names its own parties.
RejestracjaFormularza fWizualizacjaFaktury("WizualizacjaFaktury", [](const ZadanieDruku& z, const std::filesystem::path& p) {
  // A job with fewer values than expected gives empty ones here instead of reading past the end.
  // The order (XML, number, codes) must match the one in which the job is sent.
  auto dana = [&](size_t i) { return i < z.dane.size() ? z.dane[i] : Wartosc(); };
  return WizualizacjaDoPdf(dana(0).tekstLub(""), dana(1).tekstLub(""), kodyZadania(dana(2)), p);
});

}  // namespace

// Checks before it lays out: the text must parse, have Faktura with Fa, and belong to a known
// schema. An XML error is turned into BladWykonania, so callers have a single type to catch.
// Called for its checks alone, with the result dropped, it serves as the test of whether a text
// can be shown.
OpisWydruku OpisWizualizacji(std::string_view xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody) {
  XmlDocument doc;
  try {
    doc.loadText(xml);
  } catch (const BladXml& e) {
    throw BladWykonania(std::string("Nie można pokazać faktury: ") + e.what());
  }
  auto korzen = doc.getRootElement();
  if (!doc.selectSingleNode("/Faktura") || !doc.selectSingleNode("/Faktura/Fa"))
    throw BladWykonania("Nie można pokazać faktury: plik nie jest fakturą ustrukturyzowaną (brak elementu Faktura lub Fa).");
  // Only a schema the registry knows: the layout follows FA(1), FA(2) and FA(3).
  const std::string kod = AllTrim(doc.selectTextValue("/Faktura/Naglowek/KodFormularza"));
  const std::string kodSys = AllTrim(doc.selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy"));
  const std::string ns = doc.przestrzenNazw();
  // The form code picks the family, and then the system code and the namespace must both match the
  // same schema in it. A file that takes its system code from one version and its namespace from
  // another is refused.
  bool znany = false;
  for (const auto& r : Wefo::rodziny())
    if (r.kod == kod)
      for (const auto& s : r.schematy) znany = znany || (s.kodSystemowy == kodSys && s.nameSpace == ns);
  if (!znany)
    throw BladWykonania("Nie można pokazać faktury: nieznana wersja schematu (kod formularza „" + WefoFormularz::formatujTekst20(kod) +
                        "”, kod systemowy „" + WefoFormularz::formatujTekst20(kodSys) + "”, przestrzeń nazw „" +
                        WefoFormularz::formatujTekst(ns) + "”).");
  return opis(doc, nrWefo, kody);
}

int WizualizacjaDoPdf(std::string_view xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody,
                      const std::filesystem::path& plik) {
  // The description is built before doPdf() is entered, so a refused invoice throws before any PDF
  // is begun.
  return Wydruk::doPdf(OpisWizualizacji(xml, nrWefo, kody), plik, NaglowekFirmy{});
}

void DrukujWizualizacjeFaktury(const std::string& xml, const std::string& nrWefo, const std::vector<KodQrWydruku>& kody) {
  // Checked before the job goes: a file that is no invoice is reported, not printed blank.
  OpisWizualizacji(xml, nrWefo, kody);
  Tablica k;
  // Each code travels as a two-element table, since the job carries plain values; the job's form
  // unpacks it with kodyZadania() and lays the invoice out anew.
  for (const auto& q : kody) k.push_back(Wartosc::tablica({Wartosc(q.tresc), Wartosc(q.podpis)}));
  const Tablica dane{Wartosc(xml), Wartosc(nrWefo), Wartosc(std::move(k))};
  Druki::drukuj("WizualizacjaFaktury", dane, Druki::Wiersze::Brak);
}

// Prefers what was sent to what could be built now: first the file under the invoice's number,
// then the one under its hash, and only then an XML made from the current data. The source is
// returned with the text, so a caller can tell a kept copy from a fresh build. With no text the
// result is nullopt and the reason goes to komunikat.
std::optional<XmlFakturySprzedazy> XmlWyslanejFaktury(const KluczDokumentu& klucz, std::string* komunikat) {
  auto powod = [&](std::string t) -> std::optional<XmlFakturySprzedazy> {
    // The message is optional: a caller may pass null when it needs only the outcome.
    if (komunikat) *komunikat = std::move(t);
    return std::nullopt;
  };
  const std::string s = SymbolDokumentu(klucz.symbol);
  XmlFakturySprzedazy w;
  std::string hash, typ;
  bool jest = false;
  {
    KontekstZbioru kz;
    if (XQL(fa::kZapytanieNaglowka, {Wartosc(klucz.rok), Wartosc(s), Wartosc(klucz.miesiac), Wartosc(klucz.numer)})) {
      // A found header is noted apart from its fields, which may all be empty for an invoice not
      // sent yet. They are copied out before XQLCLOSE() ends the query.
      jest = true;
      w.numerWefo = fa::pole("WEFO_REF");
      hash = fa::pole("WEFO_HASH");
      typ = fa::pole("WEFO_TYP");
      w.dataFaktury = fa::data("DATA_FAKT");
      XQLCLOSE();
    }
  }
  if (!jest) return powod("Brak wystawionej faktury dla dokumentu " + KluczDokumentu{klucz.rok, s, klucz.miesiac, klucz.numer}.etykieta());
  // A number or hash from the table names a file only once it passes its check.
  if (Wefo::poprawnyNumerWefo(w.numerWefo) && std::filesystem::is_regular_file(Wefo::plikNumeru(w.numerWefo))) {
    w.tekst = WczytajPlikBinarnie(Wefo::plikNumeru(w.numerWefo), XmlDocument::MaksRozmiar);
    w.zrodlo = XmlFakturySprzedazy::Zrodlo::Wyslany;
    return w;
  }
  // Sent but not numbered (or issued offline): the copy kept under its hash.
  if (!hash.empty()) {
    std::filesystem::path p;
    try {
      // Throws for a hash that cannot name a file. It is caught here so that the caller gets a
      // reason, as for the other failures, and no new XML is built in place of the one that hash
      // stood for.
      p = Wefo::plikHash(hash);
    } catch (const BladWykonania&) {
      return powod("Zapisany skrót faktury " + klucz.etykieta() + " jest nieprawidłowy: \"" + WefoFormularz::formatujTekst50(hash) + "\".");
    }
    if (std::filesystem::is_regular_file(p)) {
      w.tekst = WczytajPlikBinarnie(p, XmlDocument::MaksRozmiar);
      // Both kinds lie under the hash in the same way; only the type in the header tells an
      // invoice issued offline from one sent and still without a number.
      w.zrodlo = typ == "OFF" ? XmlFakturySprzedazy::Zrodlo::Offline : XmlFakturySprzedazy::Zrodlo::Wyslany;
      return w;
    }
  }
  std::string k;
  auto f = FA_VAT::dlaDokumentu(klucz.rok, s, klucz.miesiac, klucz.numer, {}, &k);
  // An invoice that fails its check is dropped, so one test below covers both failures, and k
  // holds the reason from the step that failed.
  if (f && !f->sprawdz(true, &k)) f.reset();
  if (!f) return powod(k);
  w.tekst = f->zapisz().value_or("");
  w.zrodlo = XmlFakturySprzedazy::Zrodlo::Zbudowany;
  return w;
}

// ---------------------------------------------------------------- the view

WefoWizualizacja::~WefoWizualizacja() { deleteTempFile(); }

// Clearing the path makes a second call do nothing, so destroy() and the destructor may both run.
// The error code form of remove() does not throw when the file cannot be deleted, for example
// while a viewer holds it open, which matters in a destructor.
void WefoWizualizacja::deleteTempFile() {
  if (cPath.empty()) return;
  std::error_code ec;
  std::filesystem::remove(cPath, ec);
  cPath.clear();
}

void WefoWizualizacja::destroy() { deleteTempFile(); }

bool WefoWizualizacja::showWefoInvoice(const std::string& xmlFile, const std::string& nrWefo, const std::string& qr) {
  // The same three arguments as in the last successful call return at once: nothing is read or
  // rendered, and pokaz is not called again.
  if (cXmlFile == xmlFile && cNrWefo == nrWefo && cQrCode == qr) return true;
  deleteTempFile();
  std::string xml;
  try {
    // A path that is no regular file leaves the text empty; the layout then refuses it and the
    // user is told there.
    if (std::filesystem::is_regular_file(xmlFile)) xml = WczytajPlikBinarnie(xmlFile, XmlDocument::MaksRozmiar);
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis());
    return false;
  }
  const std::string nr = AllTrim(nrWefo), kod = AllTrim(qr);
  std::vector<KodQrWydruku> kody;
  if (!kod.empty()) kody.push_back({kod, nr.empty() ? "OFFLINE" : nr});
  // The number becomes a file name only after it passes its check; otherwise a temporary name is
  // generated, so an arbitrary text never forms a path.
  const std::filesystem::path folder = GETTEMPFOLDER();
  const std::filesystem::path p = Wefo::poprawnyNumerWefo(nr) ? PlikWFolderze(folder, nr + ".pdf")
                                                               : std::filesystem::path(GETTEMPFILENAME(folder.string(), "faktura") + ".pdf");
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(p.string()));
  try {
    WizualizacjaDoPdf(xml, nr, kody, p);
  } catch (const BladWykonania& e) {
    Niepowodzenie(e.pelnyOpis(), "Podgląd faktury Wefo");
    return false;
  }
  // Recorded before pokaz runs, so the file is removed later even if showing it fails. With no
  // pokaz set the PDF is still made and kept until cleanup.
  cPath = p.string();
  if (pokaz) pokaz(p);
  cXmlFile = xmlFile;
  cNrWefo = nrWefo;
  cQrCode = qr;
  return true;
}

// ---------------------------------------------------------------- what is shown

DaneWizualizacji DaneWizualizacjiFaktury(const KluczDokumentu& klucz) {
  std::string komunikat;
  auto x = XmlWyslanejFaktury(klucz, &komunikat);
  if (!x) throw BladWykonania("Nie można pokazać faktury " + klucz.etykieta() + ". " + komunikat);
  DaneWizualizacji d;
  d.xml = x->tekst;
  const bool offline = x->zrodlo == XmlFakturySprzedazy::Zrodlo::Offline;
  // A number always wins. "OFFLINE" is used only for an invoice issued offline, and one merely
  // built from current data has an empty number here.
  d.nrWefo = x->numerWefo.empty() && offline ? "OFFLINE" : x->numerWefo;
  // The codes carry the hash of the XML shown, so the two cannot differ.
  const std::string hash = FA_VAT::obliczHash(x->tekst);
  // The section serves only to collect codes: print() appends a code with its caption and adds
  // nothing when there is none, so no test is needed after it.
  SekcjaWydruku s;
  WefoQr(klucz, "Basic", hash).print(s);
  // The certificate code only as it was made: a visualisation asks for no key.
  std::error_code ec;
  // WefoQr opens the signing dialog when this file is missing, so the file is looked for before
  // the object is made.
  if (offline && !hash.empty() && std::filesystem::is_regular_file(Wefo::plikPodpisuOffline(hash), ec)) WefoQr(klucz, "Certificate", hash).print(s);
  d.kody = std::move(s.kodyQr);
  return d;
}

DaneWizualizacji DaneWizualizacjiPliku(const std::filesystem::path& plik) {
  DaneWizualizacji d;
  d.xml = WczytajPlikBinarnie(plik, XmlDocument::MaksRozmiar);
  std::string nazwa, dzien;
  // The number is taken from the file's name, and only when that name passes as a valid number;
  // otherwise it stays empty and the code is captioned "OFFLINE".
  if (Wefo::parsujNazwePliku(plik.string(), nazwa, dzien) && Wefo::poprawnyNumerWefo(nazwa)) d.nrWefo = AllTrim(nazwa);
  // Refused before the link: a file that is no invoice gets no code either.
  OpisWizualizacji(d.xml, d.nrWefo, {});
  XmlDocument doc;
  doc.loadText(d.xml);
  // A missing or unreadable issue date becomes an empty one, and without a date no link is asked
  // for.
  const Data wystawiona = WefoFormularz::parsujDate(AllTrim(doc.selectTextValue("/Faktura/Fa/P_1"))).value_or(Data());
  const std::string nip = AllTrim(doc.selectTextValue("/Faktura/Podmiot1/DaneIdentyfikacyjne/NIP"));
  if (!wystawiona.pusta() && FunkcjeWefo::wlaczony()) {
    // The seller's number comes from the file, because the invoice need not be one of the
    // company's own; an empty one leaves the choice to the company's.
    std::string link = WefoQr::generujKodWeryfikacjiFaktury(plik, wystawiona, nip);
    if (!link.empty()) d.kody.push_back({link, d.nrWefo.empty() ? "OFFLINE" : d.nrWefo});
  }
  return d;
}

namespace {
// By offering destroy, the registration lets a caller by name remove the temporary PDF without
// waiting for the object to end.
Rejestracja<WefoWizualizacja> gKlasa("WefoWizualizacja", "", "Wefo", [](Definicja<WefoWizualizacja>& d) {
  using W = WefoWizualizacja;
  ProtokolObiektu(d).konstruktor<>().metoda("showWefoInvoice", &W::showWefoInvoice).metoda("destroy", &W::destroy);
});
}  // namespace
