#include "Dokumenty.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>

#include "ksiegi/entry/KsiegowanieWpisow.h"
#include "ksiegi/entry/PoleKolumn.h"
#include "ksiegi/entry/PoleStawekVAT.h"
#include "ksiegi/entry/PoleUstawienVat.h"
#include "ksiegi/entry/TrybyEdycjiWpisu.h"
#include "ksiegi/lists/PlanDuplikatow.h"
#include "ksiegi/lists/PlanDziennika.h"
#include "ksiegi/lists/PlanWpisow.h"
#include "Ustawienia.h"
#include "KomunikatyPolecenia.h"
#include "platform/Druki.h"
#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/runtime/Kodowanie.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/druki/DrukListy.h"
#include "platform/Host.h"
#include "platform/Kartoteki.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "Wypis.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ZamkniecieOkna.h"

Liczba KwotaPolecenia(const std::string& pole, const std::string& t, int miejsca) {
  auto l = Liczba::parsuj(StrTran(AllTrim(t), ",", "."));
  if (!l) throw BladWykonania(pole + " wymaga liczby, podano: \"" + t + "\".");
  if (ZaDuzoMiejscPoPrzecinku(*l, miejsca))
    // A record's field by its name ("Pole BRUTTO"), else as the command names it ("Cena", "Opcja --kurs").
    throw BladWykonania(KomunikatMiejscPoPrzecinku((pole == Upper(pole) ? "Pole " : "") + pole, AllTrim(t), miejsca));
  return *l;
}

namespace {

int calkowita(const std::string& pole, const std::string& t) {
  Liczba l = KwotaPolecenia(pole, t);
  if (!l.calkowitaWartosc()) throw BladWykonania(pole + " wymaga liczby całkowitej, podano: \"" + t + "\".");
  return static_cast<int>(l.calkowita());
}
Data data(const std::string& pole, const std::string& t) { return DataPolecenia(pole, t); }
bool logiczna(const std::string& pole, const std::string& t) {
  std::string s = Lower(AllTrim(t));
  if (s == "tak" || s == "t" || s == "1") return true;
  if (s == "nie" || s == "n" || s == "0") return false;
  throw BladWykonania(pole + " wymaga wartości tak albo nie, podano: \"" + t + "\".");
}

// "10;6000.00": a book column, numbered as the year's form numbers it, and its amount.
Wartosc kwotaKolumny(const std::string& t, int rok) {
  auto c = Podziel(t, ";");
  if (c.size() != 2 || AllTrim(c[0]).empty())
    throw BladWykonania("KOLUMNA podaj jako \"kolumna;kwota\" (numer kolumny we wzorze księgi), np. KOLUMNA=10;100.00, podano: \"" + t + "\".");
  const int k = KolumnaKsiegiZTekstu(c[0], "Pole KOLUMNA", false, rok);
  // The split is kept in the amount fields K_7 to K_16; research and development takes a whole document.
  if (!KolumnaKsiazki::kosztZRozbiciem(k) && !KolumnaKsiazki::przychod(k))
    throw BladWykonania("Pole KOLUMNA: kwoty kolumny " + AllTrim(c[0]) + " nie rozdziela się na kolumny; podaj ją w polu KSIEGA.");
  return Wartosc::tablica({Wartosc(k), Wartosc(KwotaPolecenia("KOLUMNA", c[1], 2))});
}


// "23;100.00;23.00": the rate in percent (or zw, np), the net and the VAT. A
// sale settled in the one-stop shop is taxed at the rates of the buyer's
// state (art. 130c and 138d ustawy o VAT), which the document's slots hold.
Wartosc kwotyStawki(const std::string& t, const Data& naDzien, const EdycjaWpisu& e) {
  auto c = Podziel(t, ";");
  if (c.size() != 3) throw BladWykonania("STAWKA podaj jako \"stawka;netto;VAT\", np. STAWKA=23;100.00;23.00, podano: \"" + t + "\".");
  std::string s = Lower(AllTrim(c[0]));
  int kod;
  if (s == "zw") {
    kod = StawkiVAT::Zwolnione;
  } else if (s == "np") {
    kod = StawkiVAT::NiePodlega;
  } else {
    if (!s.empty() && s.back() == '%') s.pop_back();
    Liczba p = KwotaPolecenia("Stawka VAT", s);
    if (p.zero()) {
      kod = 0;
    } else {
      const std::string kraj = e.poleKlienta() ? AllTrim(e.poleKlienta()->kraj()) : std::string();
      const bool kraju = TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(e.typTransakcji());
      auto k = StawkiVAT::stawkaWBazieDanych(p, naDzien, kraj, kraju);
      if (!k && kraju && StawkiVAT::dlaKraju(kraj, naDzien).empty())
        throw BladWykonania("Sprzedaż rozliczana w procedurze OSS ma stawki państwa nabywcy, a " +
                            (kraj.empty() ? std::string("kontrahent nie ma kraju w kartotece") : "kraj kontrahenta „" + kraj + "” nie ma stawek VAT w programie") +
                            ": podaj kraj kontrahenta (dodaj-kontrahenta --kraj).");
      if (!k && kraju) {
        std::string lista;
        for (const Liczba& s : StawkiVAT::dlaKraju(kraj, naDzien)) lista += (lista.empty() ? "" : ", ") + Wypis::liczba(s) + "%";
        throw BladWykonania("Stawka VAT " + AllTrim(c[0]) + "% nie obowiązuje w kraju " + kraj + " w dniu " + Wypis::data(naDzien) +
                            ". Stawki tego kraju: " + lista + ".");
      }
      if (!k) throw BladWykonania("Stawka VAT " + AllTrim(c[0]) + "% nie obowiązuje w dniu " + Wypis::data(naDzien) + ".");
      kod = *k;
    }
  }
  return Wartosc::tablica({Wartosc(kod), Wartosc(KwotaPolecenia("Netto", c[1], 2)), Wartosc(KwotaPolecenia("VAT", c[2], 2))});
}

// A settlement kind the entry's account does not allow is said, not dropped.
void rodzajRozliczenia(EdycjaWpisu& e, int r) {
  if (r < 0 || r > 2) throw BladWykonania("Pole ROZL_TYP: podaj 0 (nie podlega rozrachunkom), 1 (należność) albo 2 (zobowiązanie).");
  e.ustawRodzajRozliczenia(r);
  if (e.rodzajRozliczenia() != r)
    throw BladWykonania("Pole ROZL_TYP: konto " + e.konto() + " nie pozwala na rodzaj rozrachunku " + std::to_string(r) +
                        ". Dostępne: " + [&] {
                          std::string t;
                          for (const auto& p : e.PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->elementy()) t += (t.empty() ? "" : ", ") + p.tekst;
                          return t;
                        }() + ".");
}
// A currency of the card file; the rate of the day before the document is fetched.
void waluta(EdycjaWpisu& e, const std::string& v) {
  std::string kod = Upper(AllTrim(v));
  if (!Waluty::istnieje(kod)) throw BladWykonania("Pole WALUTA: nie ma waluty " + kod + " w kartotece walut.");
  if (e.rodzajRozliczenia() == 0 && !Waluta::krajowa(kod))
    throw BladWykonania("Pole WALUTA: waluta dotyczy rozrachunku; podaj też ROZL_TYP=1 albo ROZL_TYP=2.");
  e.ustawWalute(kod);
}
Liczba kurs(const std::string& pole, const std::string& t) {
  Liczba k = KwotaPolecenia(pole, t, 4);
  if (k <= Liczba(0)) throw BladWykonania("Pole " + pole + ": kurs musi być większy od zera.");
  return k;
}

// A value as if typed into its field of the window: the field's change
// handlers run (a choice's for a drop-down), so that what the window fills
// from it follows: the account's column, register and deduction, the dates
// that follow a date, the VAT months.
void wpisz(Pole& p, const Wartosc& w) { p.UstawDana(w, true); }
void wpiszDate(Pole& p, const Data& d) {
  if (!d.pusta()) wpisz(p, Wartosc(d));
}

// The book column or the lump-sum rate, as the field of the window offers them.
void kolumnaKsiegi(EdycjaWpisu& e, const std::string& v) {
  const int kod = KolumnaKsiegiZTekstu(v, "Pole KSIEGA", e.lRyczalt, e.rokKsiegowy());
  wpisz(*e.pole(EdycjaWpisu::KolumnaPKPiR), Wartosc(kod));
  if (e.wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0) != kod)
    throw BladWykonania(std::string("Pole KSIEGA: ") + (e.lRyczalt ? "stawki ryczałtu" : "kolumny księgi") + " nie można zmienić w tym dokumencie.");
}

bool maWiersz(const EdycjaWpisu& e, int kolumna) {
  for (const auto& w : e.PoleKolumn->pozycjaKolumny())
    if (w->Ksiega() == kolumna) return true;
  return false;
}

// A column typed with its amount wins over the account's: the amounts go
// into their columns, the document's column taking the rest; a column the
// document's cannot be split into (a revenue column with a cost account, an
// account without a column) becomes the document's column, as KSIEGA does,
// when it is the only one typed.
void kolumnaZKwot(EdycjaWpisu& e, const Wartosc& kolumny) {
  const auto& t = kolumny.tablica();
  bool wszystkie = true;
  for (const auto& x : t) wszystkie = wszystkie && maWiersz(e, x[1].calkowitaLub(0));
  if (wszystkie) return;
  const int k = t.front()[1].calkowitaLub(0);
  for (const auto& x : t)
    if (x[1].calkowitaLub(0) != k) return;
  wpisz(*e.pole(EdycjaWpisu::KolumnaPKPiR), Wartosc(k));
}

// Every column typed has its row among those the document's column splits
// into, or the amount would go to the document's column without a word.
void sprawdzKolumny(EdycjaWpisu& e, const Wartosc& kolumny) {
  const int rok = e.rokKsiegowy();
  const auto& wiersze = e.PoleKolumn->pozycjaKolumny();
  std::string dostepne;
  for (size_t i = 0; i < wiersze.size(); ++i)
    if (wiersze[i]->Ksiega() != 0 && !e.PoleKolumn->pozycjaKolumnyJestSuma(static_cast<int>(i) + 1))
      dostepne += (dostepne.empty() ? "" : ", ") + std::to_string(FunkcjeKsiegowe::numerKolumnyWzoru(wiersze[i]->Ksiega(), rok));
  for (const auto& x : kolumny.tablica()) {
    const int k = x[1].calkowitaLub(0);
    if (maWiersz(e, k)) continue;
    const int dokumentu = e.wartosc(EdycjaWpisu::KolumnaPKPiR).calkowitaLub(0);
    throw BladWykonania("Pole KOLUMNA: kwoty kolumny " + std::to_string(FunkcjeKsiegowe::numerKolumnyWzoru(k, rok)) +
                        " nie można podać w dokumencie " +
                        (dokumentu ? "księgowanym w kolumnie " + std::to_string(FunkcjeKsiegowe::numerKolumnyWzoru(dokumentu, rok))
                                   : "bez kolumny księgi") +
                        (dostepne.empty() ? std::string() : " (dzieli się go na kolumny " + dostepne + ")") +
                        ". Podaj kolumnę dokumentu w polu KSIEGA.");
  }
}

// An account is chosen from the year's chart, as the window's account field allows.
void konto(EdycjaWpisu& e, const std::string& v) {
  const std::string k = AllTrim(v);
  if (!k.empty() && !PlanKont::znajdz(k))
    throw BladWykonania("Pole KONTO: konta " + k + " nie ma w planie kont roku " + std::to_string(RokKsiegowy()) + ".");
  wpisz(*e.poleKonta(), Wartosc(k));
}

// The share of input VAT not deducted, as the record keeps it (BEZODL_P);
// the window's field "Odliczenie VAT" holds the rest.
void bezOdliczenia(EdycjaWpisu& e, const std::string& v) {
  const Liczba p = KwotaPolecenia("BEZODL_P", v, 2);
  if (p < Liczba(0) || p > Liczba(100))
    throw BladWykonania("Pole BEZODL_P: procent VAT nieodliczonego podaj od 0 do 100, podano: \"" + v + "\".");
  if (e.rodzajRejestru() < 2)
    throw BladWykonania("Pole BEZODL_P dotyczy zakupu: podaj też rejestr VAT zakupów (REJESTR od 2 do 7) albo konto, które go ma.");
  wpisz(*e.ustawieniaVat()->oOdliczenieVAT, Wartosc(Liczba(100) - p));
}

// The fields a document is given by, in the order the setters take them:
// the booking date before what follows its month, the amounts before the
// fields are enabled, the total last.
struct PoleDokumentu {
  const char* nazwa;
  // 0 header, 1 after the booking date, 2 amounts, 3 the settlement kind once the
  // fields are enabled (enabling offers the kinds the account allows), 4 the
  // payment and currency of that kind, 5 the total, 6 what follows the total
  int etap;
  std::function<void(EdycjaWpisu&, const std::string&)> ustaw;
};
const std::vector<PoleDokumentu>& polaDokumentu() {
  using E = EdycjaWpisu;
  using S = const std::string&;
  static const std::vector<PoleDokumentu> p = {
      // The partner's card fills what the window fills from it (its account, description, payment form).
      // A card's full name stands for its short name; a longer name is refused before (dodaj).
      {"NAZWA_SKR", 0, [](E& e, S v) { wpisz(*e.poleKlienta(), Wartosc(PoleKlienta::skrotBezPytania(v).value_or(AllTrim(v)))); }},
      {"NUMER_DOK", 0, [](E& e, S v) { e.ustawNumerDokumentu(AllTrim(v)); }},
      // As typed: the dates that follow the document's and the event's date move with them.
      {"DATA", 0, [](E& e, S v) {
         const Data d = data("DATA", v);
         wpisz(*e.pole(EdycjaWpisu::DataDokumentu), Wartosc(d));
         e.ustawDate(d);
       }},
      {"DATA_ZDAR", 0, [](E& e, S v) { wpiszDate(*e.pole(EdycjaWpisu::DataZdarzeniaGospodarczego), data("DATA_ZDAR", v)); }},
      {"DATA_KS", 0, [](E& e, S v) { wpiszDate(*e.pole(EdycjaWpisu::DataKsiegowania), data("DATA_KS", v)); }},
      {"OPIS", 0, [](E& e, S v) { wpisz(*e.pole(EdycjaWpisu::OpisZdarzeniaGospodarczego), Wartosc(AllTrim(v))); }},
      {"UWAGI", 0, [](E& e, S v) { e.ustawUwagi(v); }},
      {"NOTATKI", 0, [](E& e, S v) { e.ustawNotatki(v); }},
      // The account brings its book column, register, transaction type and deduction.
      {"KONTO", 0, [](E& e, S v) { konto(e, v); }},
      {"REJESTR", 0, [](E& e, S v) { wpisz(*e.pole(EdycjaWpisu::RejestrVat), Wartosc(calkowita("REJESTR", v))); }},
      {"TYP_FAKT", 0, [](E& e, S v) {
         // Kept by the editor too, so that the account's type does not replace it later.
         e.ustawTypTransakcji(calkowita("TYP_FAKT", v));
         e.zmianaTypuTransakcji();
         e.ustawieniaVat()->przeliczMiesiacOdliczenia();
       }},
      {"OZN_VAT", 0, [](E& e, S v) {
         e.ustawOznaczenieDokumentuVat(AllTrim(v));
         // Typed into its field, as in the window, once the register has made the field take it.
         if (auto* o = e.pole(EdycjaWpisu::OznaczenieDokumentu); o->isEnabled()) o->UstawDana(Wartosc(AllTrim(v)));
       }},
      {"KOREKTA", 0, [](E& e, S v) { e.ustawKorekta(logiczna("KOREKTA", v)); }},
      // The sale date first: the tax-point and receipt dates follow it.
      {"DATA_SPRZ", 0, [](E& e, S v) { wpiszDate(*e.ustawieniaVat()->oDataSprzedazy, data("DATA_SPRZ", v)); }},
      // Given, it is the user's even where it equals the document's date.
      {"DATA_OTRZ", 0, [](E& e, S v) {
         wpiszDate(*e.ustawieniaVat()->oDataOtrzymania, data("DATA_OTRZ", v));
         e.ustawieniaVat()->podana(e.ustawieniaVat()->oDataOtrzymania.get());
       }},
      {"DATA_DOST", 0, [](E& e, S v) { wpiszDate(*e.ustawieniaVat()->oDataObowiazkuPodatkowego, data("DATA_DOST", v)); }},
      {"BEZKUP_P", 0, [](E& e, S v) { wpisz(*e.pole(EdycjaWpisu::Kup), Wartosc(Liczba(100) - KwotaPolecenia("BEZKUP_P", v, 2))); }},
      {"WALUTA", 4, [](E& e, S v) { waluta(e, v); }},
      {"KURS", 4, [](E& e, S v) {
         e.wpiszKurs(kurs("KURS", v));
         e.zmianaKursu();  // as a rate typed in: the hidden VAT rate follows it
       }},
      {"KURSV", 4, [](E& e, S v) { e.wpiszKurs(kurs("KURSV", v), true); }},
      {"FORMA_P", 4, [](E& e, S v) { e.ustawFormePlatnosci(AllTrim(v)); }},
      {"TERMIN_P", 4, [](E& e, S v) { e.ustawTerminZaplaty(data("TERMIN_P", v)); }},
      {"ROZL_TYP", 3, [](E& e, S v) { rodzajRozliczenia(e, calkowita("ROZL_TYP", v)); }},
      {"WEFO_TYP", 0, [](E& e, S v) { e.ustawWefoTyp(AllTrim(v)); }},
      {"WEFO_REF", 0, [](E& e, S v) { e.ustawWefoRef(v); }},
      {"MIES_VAT", 1, [](E& e, S v) { e.ustawMiesiacZaliczeniaDoVAT(calkowita("MIES_VAT", v)); }},
      {"KSIEGA", 1, [](E& e, S v) { kolumnaKsiegi(e, v); }},
      // After the account and the register, whose change sets the deduction of their own.
      {"BEZODL_P", 1, [](E& e, S v) { bezOdliczenia(e, v); }},
      {"STAWKA", 2, nullptr},
      // Read with the column, so that one column alone becomes the document's.
      {"KOLUMNA", 1, nullptr},
      {"BRUTTO", 5, [](E& e, S v) { e.ustawKwote(KwotaPolecenia("BRUTTO", v, 2)); }},
      {"DO_ZAPLATY", 6, [](E& e, S v) { e.ustawDoZaplaty(KwotaPolecenia("DO_ZAPLATY", v, 2)); }},
      {"ZAPLACONO", 6, [](E& e, S v) { e.ustawZaplacono(KwotaPolecenia("ZAPLACONO", v, 2)); }},
      {"DOWOD_WEWN", 6, [](E& e, S v) {
         if (logiczna("DOWOD_WEWN", v)) e.automatycznieWprowadzDowodWewnetrzny(Wartosc::nowaTablica());
       }},
  };
  return p;
}

std::vector<std::string> nazwyPol() {
  std::vector<std::string> n;
  for (const auto& p : polaDokumentu()) n.emplace_back(p.nazwa);
  return n;
}

std::string listaPol() {
  std::string t;
  for (const auto& p : polaDokumentu()) t += (t.empty() ? "" : ", ") + std::string(p.nazwa);
  return t;
}

// POLE=WARTOŚĆ pairs from the command line and the file, in their order.
std::vector<std::pair<std::string, std::string>> pary(const WywolanieHosta& w) {
  std::vector<std::string> teksty;
  if (w.ma("plik")) {
    SprawdzPlikDoOdczytu(w.opcja("plik"));
    std::ifstream f(w.opcja("plik"));
    if (!f) throw BladWykonania("Nie można otworzyć pliku " + w.opcja("plik") + ".");
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (AllTrim(l).empty() || AllTrim(l)[0] == '#') continue;
      teksty.push_back(l);
    }
  }
  teksty.insert(teksty.end(), w.slowa.begin() + 1, w.slowa.end());
  std::vector<std::pair<std::string, std::string>> wynik;
  for (const auto& t : teksty) {
    auto p = t.find('=');
    if (p == std::string::npos) throw BladWykonania("Pole dokumentu podaj jako POLE=WARTOŚĆ, podano: \"" + t + "\".");
    std::string nazwa = Upper(AllTrim(t.substr(0, p)));
    bool zna = false;
    for (const auto& d : polaDokumentu()) zna = zna || nazwa == d.nazwa;
    if (!zna) throw BladWykonania("Nieznane pole dokumentu " + nazwa + "." + PodpowiedzNazw(nazwa, nazwyPol(), false) + " Pola: " + listaPol() + ".");
    // Checked as the command's own words are (a file's lines come in here).
    // A field of one line (the record's text field, not its notes) keeps no line break or tab.
    const DefinicjaTabeli& wpisy = KatalogTabel::instancja().definicja("WPISY");
    const int i = wpisy.indeksPola(nazwa);
    const bool jednaLinia = i >= 0 && wpisy.pola[static_cast<size_t>(i)].typ == 'C';
    if (std::string o = OdmowaTekstu("Pole " + nazwa, t.substr(p + 1), StronaKodowaDanych(), jednaLinia); !o.empty()) throw BladWykonania(o);
    wynik.emplace_back(nazwa, t.substr(p + 1));
  }
  return wynik;
}

// Not given the receipt date of a purchase booked in a later month than its
// date, the command takes the booking date, as "Tak" to the window's question
// does; the other questions go to the console.
class OdpowiedziDodawania : public KomunikatyPolecenia {
 public:
  std::string pytanieOWplyw;
  bool wplywZKsiegowania = false;
  Odpowiedz pytanie(Rodzaj r, const std::string& t, const std::string& y) override {
    if (!pytanieOWplyw.empty() && t == pytanieOWplyw) {
      wplywZKsiegowania = true;
      return {true, false};
    }
    return KomunikatyPolecenia::pytanie(r, t, y);
  }
};

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  auto wartosci = pary(w);
  if (wartosci.empty()) throw BladWykonania("Podaj pola dokumentu: dokument dodaj --katalog FOLDER POLE=WARTOŚĆ … albo --plik PLIK.");
  // A text longer than its field is refused by the field's name, before the
  // form is filled, as the partner's card refuses its short name; a
  // partner's long name is taken when it is a card's full name.
  for (const auto& [n, v] : wartosci)
    if (n != "NAZWA_SKR" || !PoleKlienta::skrotBezPytania(v))
      if (std::string b = PrzekroczonaDlugosc("WPISY", n, "Pole " + n, AllTrim(v)); !b.empty()) throw BladWykonania(b);
  Data dataKs;
  bool ksiega = false;
  for (const auto& [n, v] : wartosci) {
    if (n == "DATA_KS") dataKs = data("DATA_KS", v);
    ksiega = ksiega || n == "KSIEGA";
  }
  OdpowiedziDodawania komunikaty;
  auto e = std::make_shared<EdycjaWpisuDyskretnaBezKsiegowania>();
  e->init("Wprowadzanie dokumentu księgowego", nullptr, 0, nullptr, dataKs);
  Wartosc stawki = Wartosc::nowaTablica(), kolumny = Wartosc::nowaTablica();
  for (int etap = 0; etap <= 6; ++etap) {
    if (etap == 3) e->WlaczeniePol();
    // In the table's order whatever the order given: a date that others follow comes first.
    for (const auto& p : polaDokumentu())
      for (const auto& [n, v] : wartosci)
        if (p.nazwa == n && p.etap == etap) {
          if (n == "STAWKA") stawki.tablica().push_back(kwotyStawki(v, e->dataDokumentu().pusta() ? e->dData : e->dataDokumentu(), *e));
          else if (n == "KOLUMNA") {
            if (e->lRyczalt)
              throw BladWykonania("Pole KOLUMNA dotyczy podatkowej księgi przychodów i rozchodów; w ewidencji przychodów podaj stawkę "
                                  "ryczałtu w polu KSIEGA.");
            kolumny.tablica().push_back(kwotaKolumny(v, e->rokKsiegowy()));
          } else {
            p.ustaw(*e, v);
          }
        }
    if (etap == 1 && !ksiega && !kolumny.tablica().empty()) kolumnaZKwot(*e, kolumny);
    if (etap == 2 && !(stawki.tablica().empty() && kolumny.tablica().empty())) e->ustawKwoty(stawki, kolumny);
  }
  sprawdzKolumny(*e, kolumny);
  std::string numer = e->numerDokumentu();
  const Data dokument = e->dataDokumentu(), wplyw = FunkcjeKsiegowe::dataWplywuBezPodanej(dokument, e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub());
  if (!wplyw.pusta())
    komunikaty.pytanieOWplyw = EdycjaWpisu::tekstPytaniaODateWplywu(AllTrim(numer), dokument, e->dataOtrzymania(), wplyw);
  if (!e->zapiszIZamknij()) throw BladWykonania("Nie zapisano dokumentu. " + komunikaty.ostatni);
  // What the storage keeps is what the user is told: a DBF company's page writes „ ” – as " -.
  out << "Zapisano dokument " << TekstJakWStronie(numer, StronaKodowaDanych()) << ": " << TekstJakWStronie(e->kontrahent(), StronaKodowaDanych())
      << ", razem " << Wypis::kwota(e->razem())
      << ".\n";
  if (komunikaty.wplywZKsiegowania)
    out << "Data wpływu: " << Wypis::data(wplyw) << ", data księgowania, bo dokument z dnia " << Wypis::data(dokument)
        << " jest księgowany w późniejszym miesiącu. Inną datę wpływu podaj w polu DATA_OTRZ.\n";
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer dokumentu: dokument pokaz --katalog FOLDER NUMER.");
  std::string numer = AllTrim(w.slowa[1]);
  auto obszar = ZrodloObszaru::otworz("WPISY");
  long rekord = 0;
  {
    KontekstZbioru k;
    obszar->wybierz();
    UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(RokKsiegowy()), Wartosc(numer)});
    DbGoTop();
    if (!Eof()) rekord = RecNo();
  }
  if (rekord == 0) {
    obszar->zamknij();
    throw BladWykonania("Nie ma wprowadzonego dokumentu " + numer + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  auto e = std::make_shared<EdycjaWpisu>();
  e->lUkryj = true;
  e->init("Edycja wprowadzanego dokumentu", obszar, rekord);
  auto linia = [&out](const std::string& n, const std::string& t) {
    if (!AllTrim(t).empty()) out << PadR(n + ":", 22) << t << "\n";
  };
  auto d = [](const Data& x) { return Wypis::data(x); };
  using Wypis::kwota;
  linia("Numer dokumentu", e->numerDokumentu());
  linia("Kontrahent", e->kontrahent());
  linia("NIP", e->nip());
  linia("Nazwa", e->wartosc(EdycjaWpisu::NazwaPelna).tekstLub(""));
  linia("Adres", e->wartosc(EdycjaWpisu::Adres).tekstLub(""));
  linia("Data dokumentu", d(e->dataDokumentu()));
  linia("Data zdarzenia gosp.", d(e->dataZdarzeniaGospodarczego()));
  linia("Data księgowania", d(e->wartosc(EdycjaWpisu::DataKsiegowania).dataLub()));
  linia("Konto księgowe", e->konto());
  linia("Opis zdarzenia gosp.", e->opis());
  linia("Uwagi", e->wartosc(EdycjaWpisu::Uwagi).tekstLub(""));
  // The notes keep what the remark cannot hold whole (every invoice a correction corrects), one a line.
  linia("Notatki", StrTran(AllTrim(e->wartosc(EdycjaWpisu::Notatki).tekstLub("")), "\n", "\n" + std::string(22, ' ')));
  if (e->rodzajRejestru() != 0) {
    linia("Rejestr VAT", PoleRejestru::nazwa(e->rodzajRejestru()));
    linia("Data wpływu", d(e->dataOtrzymania()));
    for (const auto& r : e->PoleStawekVAT_->PozycjaStawkiVAT())
      if (!r->Netto().zero() || !r->Vat().zero()) linia(r->Opis(), "netto " + kwota(r->Netto()) + ", VAT " + kwota(r->Vat()));
  }
  auto tabela = [&](const std::string& nr, const Data& dt) { return nr.empty() ? std::string() : ", tabela " + nr + " z " + d(dt); };
  if (!e->waluta().empty() && !Waluta::krajowa(e->waluta())) {
    linia("Waluta", e->waluta() + ", kurs " + Wypis::kurs(e->kurs()) + tabela(AllTrim(e->oKurs->pobierzTabele()), e->oKurs->pobierzDateTabeli()));
    if (e->kursVAT() != e->kurs())
      linia("Kurs VAT", Wypis::kurs(e->kursVAT()) + tabela(AllTrim(e->kursVATTabela()), e->kursVatDataTabeli()));
  }
  linia("Razem", kwota(e->razem()));
  if (e->rodzajRozliczenia() != 0) {
    linia("Rodzaj rozrachunku", e->PoleJako<PoleZwijane>(EdycjaWpisu::RodzajRozrachunku)->PobierzZawartosc());
    linia("Forma płatności", e->wartosc(EdycjaWpisu::FormaPlatnosci).tekstLub(""));
    linia("Termin płatności", d(e->wartosc(EdycjaWpisu::TerminPlatnosci).dataLub()));
    linia("Do zapłaty", kwota(e->doZaplaty()) + (e->waluta().empty() ? "" : " " + e->waluta()));
    linia("Zapłacono", kwota(e->wartosc(EdycjaWpisu::Zaplacono).liczbaLub(0)));
  }
  e->destroy();
  obszar->zamknij();
  return 0;
}
// What a posting did, as both posting commands tell it; 1 when a document stayed unposted.
int wypiszKsiegowanie(const KsiegowanieWpisow::Wynik& wynik, bool zSuma, std::ostream& out) {
  for (const auto& d : wynik.zaksiegowane) out << "Zaksięgowano dokument " << d.numer << ": " << d.kontrahent << ".\n";
  // Not there any more when their turn came: nothing was left behind by this run.
  for (const auto& d : wynik.nieobecne) out << KsiegowanieWpisow::nieMa(d.numer) << "\n";
  if (zSuma)
    out << "Zaksięgowano dokumentów: " << wynik.zaksiegowane.size() << " z " << wynik.zaksiegowane.size() + wynik.pozostale.size()
        << ".\n";
  if (wynik.pozostale.empty()) return 0;
  std::string t = "Nie zaksięgowano dokumentu:";
  for (const auto& p : wynik.pozostale) t += "\n" + p.numer;
  throw BladWykonania(t + "\nDokumenty niezaksięgowane pozostały w oknie wprowadzania dokumentów.");
}

// Posts one entered document by its number, or every entered document of the
// accounting year; each one alone, so one that cannot be posted stops no other.
int ksieguj(const WywolanieHosta& w, std::ostream& out) {
  const bool wszystkie = w.ma("wszystkie");
  if (wszystkie == (w.slowa.size() == 2) || w.slowa.size() > 2)
    throw BladWykonania("Podaj numer dokumentu albo --wszystkie: dokument ksieguj --katalog FOLDER NUMER|--wszystkie.");
  const std::string rok = std::to_string(RokKsiegowy());
  auto wpisy = wszystkie ? KsiegowanieWpisow::wprowadzone() : KsiegowanieWpisow::wprowadzone(AllTrim(w.slowa[1]));
  if (wpisy.empty())
    throw BladWykonania(wszystkie ? "Nie ma wprowadzonych dokumentów w roku " + rok + "."
                                  : "Nie ma wprowadzonego dokumentu " + AllTrim(w.slowa[1]) + " w roku " + rok + ".");
  if (!wszystkie && wpisy.size() > 1) {
    std::string kto;
    for (const auto& d : wpisy) kto += (kto.empty() ? "" : ", ") + d.kontrahent;
    throw BladWykonania("Jest " + std::to_string(wpisy.size()) + " wprowadzonych dokumentów o numerze " + AllTrim(w.slowa[1]) + " (" +
                        kto + "). Zaksięguj je z listy dokumentów albo wszystkie naraz: dokument ksieguj --wszystkie.");
  }
  KsiegowanieWpisow::Wynik wynik;
  std::string powod;
  for (const auto& d : wpisy) {
    KomunikatyPolecenia komunikaty;
    if (KsiegowanieWpisow::ksieguj(RokKsiegowy(), d.uid)) {
      wynik.zaksiegowane.push_back(d);
    } else {
      wynik.pozostale.push_back(d);
      wynik.pozostale.back().numer += komunikaty.ostatni.empty() ? std::string() : " – " + komunikaty.ostatni;
    }
  }
  return wypiszKsiegowanie(wynik, wszystkie, out);
}

// The columns the entered documents and the journal are listed in: date,
// number, partner, gross amount, description.
Wypis::Tabela tabelaDokumentow() { return Wypis::Tabela({{11}, {26}, {29}, {14, true}, {0, false, "  "}}); }

bool kryteriumDziennika(const std::string& nazwa);

// The entered documents as the list window shows them (the register shown,
// its columns and totals), narrowed to a booking month and to a text.
int lista(const WywolanieHosta& w, std::ostream& out) {
  const int miesiac = w.ma("miesiac") ? LiczbaOpcji(w, "miesiac", 0) : 0;
  const std::string filtr = Lower(AllTrim(w.opcja("filtr")));
  // A journal's criterion given as the text would find nothing on any storage, without a word.
  if (const auto r = filtr.find('='); r != std::string::npos && kryteriumDziennika(Upper(AllTrim(filtr.substr(0, r)))))
    throw BladWykonania("Filtr dokumentów wprowadzonych to tekst szukany w numerze, kontrahencie i opisie; kryterium " +
                        AllTrim(w.opcja("filtr")) + " przyjmuje polecenie dziennik (dokumenty zaksięgowane).");
  auto l = std::make_shared<PlanWpisow>();
  if (!l->init()) throw BladWykonania("Nie można otworzyć dokumentów wprowadzonych.");
  auto& p = *l->Przegladarka_;
  auto kolumna = [&p](const std::string& tytul) {
    for (int k = 1; k <= p.colCount(); ++k)
      if (p.getColumn(k)->tytul == tytul) return k;
    return 0;
  };
  const int kData = kolumna("Data\rksięgowania"), kNumer = kolumna("Numer\rdokumentu"), kKontrahent = kolumna("Kontrahent"),
            kBrutto = kolumna("Brutto"), kOpis = kolumna("Opis\rzdarzenia gospodarczego");
  using Wypis::kwota;
  out << l->title() << (miesiac ? " – miesiąc " + std::to_string(miesiac) : std::string()) << "\n";
  Liczba razem;
  int ile = 0;
  Tablica wydruk;
  Wypis::Tabela tabela = tabelaDokumentow();
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    const Wartosc data = p.komorka(n, kData);
    if (miesiac && data.dataLub().miesiac() != miesiac) continue;
    const std::string numer = StrTrim(p.komorka(n, kNumer)), kontrahent = StrTrim(p.komorka(n, kKontrahent)),
                      opis = StrTrim(p.komorka(n, kOpis));
    if (!filtr.empty() && Lower(numer + "\n" + kontrahent + "\n" + opis).find(filtr) == std::string::npos) continue;
    const Liczba brutto = p.komorka(n, kBrutto).liczbaLub(0);
    tabela.wiersz({Wypis::data(data.dataLub()), numer, kontrahent, kwota(brutto), opis});
    razem += brutto;
    ++ile;
    if (DrukowacWydruki(w)) wydruk.push_back(Wartosc::tablica({data, Wartosc(numer), Wartosc(kontrahent), Wartosc(brutto), Wartosc(opis)}));
  }
  tabela.wypisz(out);
  out << "Dokumentów: " << ile << ", razem brutto " << kwota(razem) << ".\n";
  // The printout shows the documents listed, narrowed as the listing is.
  if (DrukowacWydruki(w))
    DrukujTabele(l->title() + (miesiac ? " – miesiąc " + std::to_string(miesiac) : std::string()),
                 {"Data księgowania", "Numer dokumentu", "Kontrahent", "Brutto", "Opis zdarzenia gospodarczego"}, "CCCZC", wydruk);
  l->destroy();
  return 0;
}

// Posts from the list of entered documents as its "Księguj" button does:
// every document, those of a booking month, or the given ones as marked rows.
int ksiegujListe(const WywolanieHosta& w, std::ostream& out) {
  std::vector<std::string> numery;
  for (size_t i = 1; i < w.slowa.size(); ++i) numery.push_back(AllTrim(w.slowa[i]));
  const bool wszystkie = w.ma("wszystkie"), miesiacem = w.ma("miesiac");
  if (wszystkie + miesiacem + !numery.empty() != 1)
    throw BladWykonania("Podaj, co zaksięgować: dokumenty ksieguj --katalog FOLDER --wszystkie | --miesiac M | NUMER ….");
  const int miesiac = miesiacem ? LiczbaOpcji(w, "miesiac", 0) : 0;
  const std::string rok = std::to_string(RokKsiegowy());
  auto l = std::make_shared<PlanWpisow>();
  if (!l->init()) throw BladWykonania("Nie można otworzyć dokumentów wprowadzonych.");
  struct Zamknij {
    std::shared_ptr<PlanWpisow> l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  auto& p = *l->Przegladarka_;
  int kNumer = 0, kData = 0;
  for (int k = 1; k <= p.colCount(); ++k) {
    if (p.getColumn(k)->tytul == "Numer\rdokumentu") kNumer = k;
    if (p.getColumn(k)->tytul == "Data\rksięgowania") kData = k;
  }
  int ile = 0;
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (!miesiacem || p.komorka(n, kData).dataLub().miesiac() == miesiac) ++ile;
  if (numery.empty() && ile == 0)
    throw BladWykonania(miesiacem ? "Nie ma wprowadzonych dokumentów miesiąca " + std::to_string(miesiac) + " w roku " + rok + "."
                                  : "Nie ma wprowadzonych dokumentów w roku " + rok + ".");
  for (const auto& numer : numery) {
    bool jest = false;
    for (long n = 1; n <= p.ileWierszy(); ++n)
      if (AllTrim(p.komorka(n, kNumer).tekstLub("")) == numer) {
        p.zaznacz(n);
        jest = true;
      }
    if (!jest) throw BladWykonania("Nie ma wprowadzonego dokumentu " + numer + " w roku " + rok + ".");
  }
  KomunikatyPolecenia komunikaty;
  KsiegowanieWpisow::Wynik wynik;
  if (!numery.empty()) {
    wynik = l->ksiegujPrzycisk();
  } else {
    // --miesiac has made that month the accounting month, as the choice window's button takes it.
    wynik = l->ksiegujDokumenty(miesiacem ? "FIELD->MIES_KS==" + std::to_string(miesiac) : ".T.");
  }
  if (wynik.zaksiegowane.empty() && wynik.pozostale.empty() && wynik.nieobecne.empty() && !komunikaty.ostatni.empty())
    throw BladWykonania(komunikaty.ostatni);
  // The last message names the last document left behind, unless it told of one gone meanwhile.
  bool oNieobecnym = false;
  for (const auto& d : wynik.nieobecne) oNieobecnym = oNieobecnym || komunikaty.ostatni == KsiegowanieWpisow::nieMa(d.numer);
  if (!wynik.pozostale.empty() && !komunikaty.ostatni.empty() && !oNieobecnym) wynik.pozostale.back().numer += " – " + komunikaty.ostatni;
  return wypiszKsiegowanie(wynik, true, out);
}

// The journal's criteria by the names the command takes.
struct NazwaKryterium {
  const char* nazwa;
  int n;  // KryteriumDziennika
  char rodzaj;  // t text, l number, d date, b tak/nie
};
using KD = KryteriumDziennika;
const NazwaKryterium kKryteria[] = {
    {"MIES_KS", KD::MiesiacZaksiegowania, 'l'},
    {"KSIEGA", KD::KolumnaKsiegi, 'l'},
    {"REJESTR", KD::RejestrVat, 'l'},
    {"MIES_VAT", KD::MiesiacVat, 'l'},
    {"KONTO", KD::KontoKsiegowe, 't'},
    {"FORMAT_KONTA", KD::FormatKonta, 't'},
    {"NAZWA_SKR", KD::Kontrahent, 't'},
    {"OPIS", KD::OpisZdarzenia, 't'},
    {"UWAGI", KD::Uwagi, 't'},
    {"FORMA_P", KD::FormaPlatnosci, 't'},
    {"OD", KD::DataOd, 'd'},
    {"DO", KD::DataDo, 'd'},
    {"TYP_FAKT", KD::Transakcja, 'l'},
    {"NUMER_DOK", KD::NumerDokumentu, 't'},
    {"ZLY_DLUG", KD::ZlyDlug, 'b'},
    {"ROZL_TYP", KD::RodzajRozrachunku, 'l'},
    {"OZN_VAT", KD::OznaczenieDokumentu, 't'},
    {"NIP", KD::Nip, 't'},
    {"N_ZDROW", KD::Zdrowotne, 'b'},
    {"WST_UZYTK", KD::AutorWpisu, 't'},
    {"ZMI_UZYTK", KD::AutorZmiany, 't'},
    {"OZNACZENIA", KD::OznaczeniaSpecjalneVat, 't'},
    {"KRAJ", KD::Kraj, 't'},
    {"BEZ_OZN_VAT", KD::BezOznaczeniaDokumentu, 't'},
    {"ROK_VAT", KD::RokVat, 't'},
    {"WALUTA", KD::Waluta, 't'},
};

bool kryteriumDziennika(const std::string& nazwa) {
  return std::any_of(std::begin(kKryteria), std::end(kKryteria), [&](const NazwaKryterium& k) { return nazwa == k.nazwa; });
}

std::string nazwyKryteriow() {
  std::string t;
  for (const auto& k : kKryteria) t += (t.empty() ? "" : ", ") + std::string(k.nazwa);
  return t;
}

// The journal window opened without a view; closed with the object.
struct OknoDziennika {
  std::shared_ptr<PlanDziennika> l = std::make_shared<PlanDziennika>();
  OknoDziennika() {
    if (!l->init()) throw BladWykonania("Nie można otworzyć dziennika.");
  }
  ~OknoDziennika() { ZamknijOknoPolecenia(l); }
  int kolumna(const std::string& tytul) const {
    auto& p = *l->Przegladarka_;
    for (int k = 1; k <= p.colCount(); ++k)
      if (p.getColumn(k)->tytul == tytul) return k;
    return 0;
  }
};

// The criteria POLE=WARTOŚĆ of the command (after `od` words) applied to the journal window.
void filtrujDziennik(const WywolanieHosta& w, size_t od, PlanDziennika& l) {
  std::vector<std::string> pary;
  if (w.ma("filtr")) pary.push_back(w.opcja("filtr"));
  for (size_t i = od; i < w.slowa.size(); ++i) pary.push_back(w.slowa[i]);
  std::vector<bool> z = l.Zaznacznik;
  std::vector<Wartosc> f = l.Filtr;
  for (const auto& t : pary) {
    auto p = t.find('=');
    if (p == std::string::npos) throw BladWykonania("Kryterium podaj jako POLE=WARTOŚĆ, podano: \"" + t + "\".");
    const std::string nazwa = Upper(AllTrim(t.substr(0, p))), v = t.substr(p + 1);
    const NazwaKryterium* k = nullptr;
    for (const auto& x : kKryteria)
      if (nazwa == x.nazwa) k = &x;
    if (!k) {
      std::vector<std::string> nazwy;
      for (const auto& x : kKryteria) nazwy.emplace_back(x.nazwa);
      throw BladWykonania("Nieznane kryterium " + nazwa + "." + PodpowiedzNazw(nazwa, nazwy, false) + " Kryteria: " + nazwyKryteriow() + ".");
    }
    Wartosc wartosc;
    switch (k->rodzaj) {
      case 'l':
        // The book column by its number in the year's form, a rate as a lump-sum company reads it.
        if (k->n == KD::KolumnaKsiegi)
          wartosc = Wartosc(KolumnaKsiegiZTekstu(v, "Kryterium KSIEGA", UstawieniaFirmyRoku::ryczaltWRoku(), RokKsiegowy()));
        else wartosc = Wartosc(k->n == KD::RodzajRozrachunku ? calkowita(nazwa, v) + 1 : calkowita(nazwa, v));
        break;
      case 'b': wartosc = Wartosc(logiczna(nazwa, v)); break;
      case 'd': wartosc = Wartosc(DataPolecenia(nazwa, v)); break;
      default: wartosc = Wartosc(v);
    }
    z[k->n] = true;
    f[k->n] = wartosc;
  }
  l.aktualizujFiltr(&z, &f);
}

// The journal as its window shows it, narrowed by the filter's criteria.
int dziennikLista(const WywolanieHosta& w, std::ostream& out) {
  OknoDziennika o;
  auto& l = *o.l;
  filtrujDziennik(w, 0, l);
  auto& p = *l.Przegladarka_;
  const int kData = o.kolumna("Data\rksięgowania"), kNumer = o.kolumna("Numer\rdokumentu"), kKontrahent = o.kolumna("Kontrahent"),
            kBrutto = o.kolumna("Brutto"), kOpis = o.kolumna("Opis\rzdarzenia gospodarczego");
  using Wypis::kwota;
  out << l.title() << "\n";
  for (const auto& k : l.kryterium()) out << "  " << k << "\n";
  Wypis::Tabela tabela = tabelaDokumentow();
  // One walk over the rows: a cell read on its own goes back to the current row.
  p.kazdyWiersz([&](long n) {
    const Liczba brutto = p.komorka(n, kBrutto).liczbaLub(0);
    tabela.wiersz({Wypis::data(p.komorka(n, kData).dataLub()), StrTrim(p.komorka(n, kNumer)), StrTrim(p.komorka(n, kKontrahent)),
                   kwota(brutto), StrTrim(p.komorka(n, kOpis))});
    return true;
  });
  tabela.wypisz(out);
  // The total the list's footer shows: the documents' sums, not the cells added up.
  const std::optional<KwotyDokumentu> razem = l.sumyListy();
  out << "Dokumentów: " << p.ileWierszy() << ", razem brutto " << kwota(razem ? razem->brutto : Liczba(0)) << ".\n";
  if (DrukowacWydruki(w)) l.drukuj(w.ma("wg-kont"));
  return 0;
}

// Stands the journal window on the posted document of that number (not on a
// reversing copy of it); refuses a number that is missing or not unique.
std::string stanNaDokumencie(OknoDziennika& o, const std::string& numer, const std::string& coZrobic) {
  auto& p = *o.l->Przegladarka_;
  const int kNumer = o.kolumna("Numer\rdokumentu"), kKontrahent = o.kolumna("Kontrahent");
  std::vector<long> wiersze;
  std::string kto;
  std::vector<long> storna;
  for (long n = 1; n <= p.ileWierszy(); ++n)
    if (AllTrim(p.komorka(n, kNumer).tekstLub("")) == numer) {
      p.ustawBiezacy(n);
      // A reversing copy carries the number too; the document is the other one.
      if (o.l->WorkSpace->wartoscPola("STORNO").logicznaLub(false)) {
        storna.push_back(n);
        continue;
      }
      wiersze.push_back(n);
      kto += (kto.empty() ? "" : ", ") + AllTrim(p.komorka(n, kKontrahent).tekstLub(""));
    }
  if (wiersze.empty()) wiersze = storna;
  if (wiersze.empty()) throw BladWykonania("Nie ma zaksięgowanego dokumentu " + numer + " w roku " + std::to_string(RokKsiegowy()) + ".");
  if (wiersze.size() > 1)
    throw BladWykonania("Jest " + std::to_string(wiersze.size()) + " zaksięgowanych dokumentów o numerze " + numer + " (" + kto + "). " +
                        coZrobic + " właściwy w oknie dziennika.");
  p.ustawBiezacy(wiersze.front());
  return kto;
}

// A posted document reversed by its negated copy, as the window's "Storno" does.
int dziennikStorno(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2)
    throw BladWykonania("Podaj numer dokumentu: dziennik storno --katalog FOLDER NUMER [--pozostaw-w-rejestrach-vat] "
                        "[--pozostaw-w-ksiedze] [--pozostaw-w-rozrachunkach].");
  const std::string numer = AllTrim(w.slowa[1]);
  OknoDziennika o;
  const std::string kto = stanNaDokumencie(o, numer, "Wystornuj");
  KomunikatyPolecenia komunikaty;
  if (!o.l->storno(!w.ma("pozostaw-w-rejestrach-vat"), !w.ma("pozostaw-w-ksiedze"), !w.ma("pozostaw-w-rozrachunkach"))) {
    if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
    out << "Dokument " << numer << " nie został wystornowany.\n";
    return 1;
  }
  out << "Wystornowano dokument " << numer << ": " << kto << ".\n";
  return 0;
}

// The bad-debt correction of a posted document, into the journal of the correction date's year.
// Without --data the correction takes the first day the dialog proposes: the
// 90th day after the due date.
int dziennikZlyDlug(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2)
    throw BladWykonania("Podaj numer dokumentu: dziennik zly-dlug --katalog FOLDER NUMER [--data DD.MM.RRRR] "
                        "[--termin DD.MM.RRRR] [--ulga] | --zaplata DD.MM.RRRR [--data DD.MM.RRRR].");
  const std::string numer = AllTrim(w.slowa[1]);
  OknoDziennika o;
  const std::string kto = stanNaDokumencie(o, numer, "Wybierz");
  // Once the corrected debt is paid: the correction back, in the month of the payment.
  if (w.ma("zaplata")) {
    if (w.ma("termin") || w.ma("ulga"))
      throw BladWykonania("Korekta po zapłacie nie przyjmuje --termin ani --ulga: ujmuje zapłatę z jej dniem i koryguje to, co "
                          "skorygowała korekta \"zły dług\".");
    const Data zaplata = data("--zaplata", w.opcja("zaplata"));
    const Data korekta = w.ma("data") ? data("--data", w.opcja("data")) : zaplata;
    KomunikatyPolecenia komunikaty;
    if (!o.l->zlyDlugPoZaplacie(korekta.rok(), zaplata, korekta)) {
      if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
      out << "Nie utworzono dokumentu \"zły dług\" po zapłacie do dokumentu " << numer << ".\n";
      return 1;
    }
    out << "Utworzono dokument \"zły dług\" po zapłacie do dokumentu " << numer << ": " << kto << ", z datą korekty " << Wypis::data(korekta)
        << ".\n";
    return 0;
  }
  Data termin;
  if (w.ma("termin")) {
    termin = data("--termin", w.opcja("termin"));
  } else {
    KontekstZbioru k;
    o.l->WorkSpace->wybierz();
    termin = PlanDziennika::terminPlatnosci();
    if (termin.pusta() && !FieldGet("TERMIN_P").dataLub().pusta())
      throw BladWykonania("Dokument " + numer + " nie podlega rozrachunkom, więc nie ma własnego terminu płatności: podaj --termin "
                          "DD.MM.RRRR (korekta \"zły dług\" przysługuje dopiero po 90 dniach od jego upływu).");
  }
  Data korekta = w.ma("data") ? data("--data", w.opcja("data")) : PlanDziennika::pierwszaDataUlgi(termin);
  if (korekta.pusta())
    throw BladWykonania("Dokument " + numer + " nie ma terminu płatności: podaj --termin DD.MM.RRRR albo datę korekty --data DD.MM.RRRR.");
  KomunikatyPolecenia komunikaty;
  if (!o.l->zlyDlugDokumentu(korekta.rok(), korekta, termin, w.ma("ulga"))) {
    if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
    out << "Nie utworzono dokumentu \"zły dług\" do dokumentu " << numer << ".\n";
    return 1;
  }
  out << "Utworzono dokument \"zły dług\" do dokumentu " << numer << ": " << kto << ", z datą korekty " << Wypis::data(korekta) << ".\n";
  return 0;
}

// A payment of a posted document on its own day, in the document's
// currency: what the cash method of VAT and the bad-debt corrections count
// the document paid by. Without --data and --kwota: the payments on file.
int dziennikZaplata(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2 || w.ma("data") != w.ma("kwota"))
    throw BladWykonania("Podaj numer dokumentu, datę i kwotę zapłaty: dziennik zaplata --katalog FOLDER NUMER --data DD.MM.RRRR --kwota K.");
  const std::string numer = AllTrim(w.slowa[1]);
  OknoDziennika o;
  const std::string kto = stanNaDokumencie(o, numer, "Wybierz");
  auto kw = [](const Liczba& x) { return Wypis::kwota(x); };
  DokumentRozliczenia d;
  std::string waluta;
  Liczba wartosc, zaplacono;
  {
    KontekstZbioru k;
    o.l->WorkSpace->wybierz();
    d = FunkcjeRozliczenia::biezacy();
    waluta = AllTrim(FieldGet("WALUTA").tekstLub(""));
    wartosc = FunkcjeRozliczenia::wartoscRozrachunkuWWalucie();
    zaplacono = FunkcjeRozliczenia::zaplaconoWWalucie(RokKsiegowy());
  }
  const std::string jednostka = waluta.empty() ? "PLN" : waluta;
  if (w.ma("data")) {
    const Data dzien = data("--data", w.opcja("data"));
    const Liczba k = KwotaPolecenia("Opcja --kwota", w.opcja("kwota"), 2);
    if (k.zero() || (k * wartosc).znak() < 0) throw BladWykonania("Kwota zapłaty musi być różna od zera i tego samego znaku co kwota dokumentu.");
    if (dzien < d.dataDok) throw BladWykonania("Data zapłaty " + Wypis::data(dzien) + " jest wcześniejsza niż data dokumentu " + Wypis::data(d.dataDok) + ".");
    if ((zaplacono + k).abs() > wartosc.abs())
      throw BladWykonania("Zapłata " + kw(k) + " przekracza kwotę pozostałą do zapłaty " + kw(wartosc - zaplacono) + " " + jednostka + ".");
    KomunikatyPolecenia komunikaty;
    if (!FunkcjeRozliczenia::dopiszZaplate(d, RokKsiegowy(), dzien, k, waluta, 2)) throw BladWykonania(komunikaty.ostatni);
    FunkcjeKsiegowe::zmianaWDokumentachKsiegowych();
    zaplacono += k;
    out << "Zapisano zapłatę " << kw(k) << " " << jednostka << " z " << Wypis::data(dzien) << " do dokumentu " << numer << ": " << kto << ".\n";
  }
  out << "Zapłaty dokumentu " << numer << ":\n";
  for (const auto& z : FunkcjeRozliczenia::zaplaty(d, RokKsiegowy()))
    out << "  " << Wypis::data(z.data) << PadL(kw(z.kwota), 14) << " " << (z.waluta.empty() ? "PLN" : z.waluta) << "\n";
  out << "Do zapłaty: " << kw(wartosc - zaplacono) << " " << jednostka << " z " << kw(wartosc) << ".\n";
  return 0;
}

// The summaries of the filtered journal, as the window's "Zestawienie" shows them.
int dziennikZestawienie(const WywolanieHosta& w, std::ostream& out) {
  OknoDziennika o;
  auto& l = *o.l;
  filtrujDziennik(w, 1, l);
  auto kwota = [](const Liczba& x) { return PadL(Wypis::kwota(x), 14); };
  out << (w.ma("wg-kont") ? "Zestawienie według kont księgowych" : "Zestawienie") << "\n";
  for (const auto& k : l.kryterium()) out << "  " << k << "\n";
  if (w.ma("wg-kont")) {
    const auto konta = l.policzWgKont();
    if (konta.empty()) throw BladWykonania("Brak danych");
    Wypis::Tabela tabela({{9}, {31}, {14, true}, {14, true}, {14, true}});
    tabela.wiersz({"Konto", "Nazwa", "Netto", "VAT", "Brutto"});
    Tablica wiersze;
    for (const auto& k : konta) {
      tabela.wiersz({k.konto, k.nazwa, Wypis::kwota(k.netto), Wypis::kwota(k.vat), Wypis::kwota(k.brutto)});
      wiersze.push_back(Wartosc::tablica({Wartosc(k.konto), Wartosc(k.nazwa), Wartosc(k.netto), Wartosc(k.vat), Wartosc(k.brutto)}));
    }
    tabela.wypisz(out);
    if (DrukowacWydruki(w))
      DrukujTabele("Zestawienie według kont księgowych", {"Konto księgowe", "Nazwa", "Netto", "VAT", "Brutto"}, "CCzzz", wiersze);
    return 0;
  }
  const bool zWpisami = l.saWprowadzone() && Pytanie("Czy w zestawieniu chcesz uwzględnić dokumenty jeszcze nie zaksięgowane?");
  const auto z = l.policzZestawienie(zWpisami);
  out << PadR("", 15) << PadL("Brutto", 14) << PadL("Netto", 14) << PadL("VAT", 14) << "\n";
  const std::pair<const char*, const std::array<Liczba, 3>*> wiersze[] = {
      {"Przychód", &z.przychody}, {"Koszty", &z.koszty}, {"Poza bilansem", &z.pozaBilansowe}, {"Dochód", &z.dochod}};
  for (const auto& [n, a] : wiersze) out << PadR(n, 15) << kwota((*a)[0]) << kwota((*a)[1]) << kwota((*a)[2]) << "\n";
  if (DrukowacWydruki(w)) {
    auto t = [](const std::array<Liczba, 3>& a) { return Wartosc::tablica({Wartosc(a[0]), Wartosc(a[1]), Wartosc(a[2])}); };
    DrukujDziennikZestawienie(Wartosc(l.self()), t(z.przychody), t(z.koszty), t(z.pozaBilansowe), t(z.dochod));
  }
  return 0;
}

// The documents the duplicate finder groups, as its window lists them.
int dziennikDuplikaty(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 1) throw BladWykonania("Użyj: dziennik duplikaty --katalog FOLDER [--niesprawdzone].");
  auto l = std::make_shared<PlanDuplikatow>();
  if (!l->init()) throw BladWykonania("Nie można otworzyć zestawienia duplikatów.");
  struct Zamknij {
    std::shared_ptr<PlanDuplikatow> l;
    ~Zamknij() { ZamknijOknoPolecenia(l); }
  } zamknij{l};
  if (w.ma("niesprawdzone")) {
    l->aktualizujFiltr(true, false);
    l->Przegladarka_->refreshAll();
  }
  out << l->title() << (w.ma("niesprawdzone") ? " – do sprawdzenia" : "") << "\n";
  auto& p = *l->Przegladarka_;
  long ile = 0;
  Wypis::Tabela tabela({{4, true}, {11, false, "  "}, {26}, {21}, {14}, {}});
  for (long n = 1; n <= p.ileWierszy(); ++n) {
    p.ustawBiezacy(n);
    auto& o = *l->WorkSpace;
    auto t = [&o](const char* pole) { return AllTrim(o.wartoscPola(pole).tekstLub("")); };
    tabela.wiersz({StrTrim(o.wartoscPola("DUPL_ID")), Wypis::data(o.wartoscPola("DATA").dataLub()), t("NUMER_DOK"), t("NAZWA_SKR"),
                   t("DUPL_TAB") == "DZIENNIK" ? "zaksięgowany" : "wprowadzony",
                   o.wartoscPola("ZDUPLDOK").logicznaLub(false) ? "sprawdzony" : "do sprawdzenia"});
    ++ile;
  }
  tabela.wypisz(out);
  out << "Dokumentów w grupach duplikatów: " << ile << ".\n";
  return 0;
}

// A posted document of the accounting year moved back among the entered ones.
int odksieguj(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer dokumentu: dokumenty odksieguj --katalog FOLDER NUMER.");
  const std::string numer = AllTrim(w.slowa[1]);
  KomunikatyPolecenia komunikaty;
  KontekstZbioru k;
  const int obszar = OTWORZZBIOR("DZIENNIK");
  UstawFiltrSQL("ROK={1} AND NUMER_DOK={2}", {Wartosc(RokKsiegowy()), Wartosc(numer)});
  DbGoTop();
  if (Eof()) {
    ZamknijZbior(obszar);
    throw BladWykonania("Nie ma zaksięgowanego dokumentu " + numer + " w roku " + std::to_string(RokKsiegowy()) + ".");
  }
  const bool tak = PlanDziennika::odKsieguj(obszar);
  WybierzObszar(obszar);
  ZamknijZbior(obszar);
  // What happened is told: an un-posted document is reported so whatever was
  // answered on the way (a "no" to the account's new settings moves it as it was).
  if (tak) {
    out << "Odksięgowano dokument " << numer << ": jest w dokumentach wprowadzonych.\n";
    return 0;
  }
  if (!komunikaty.ostatni.empty()) throw BladWykonania(komunikaty.ostatni);
  out << "Dokument " << numer << " pozostaje zaksięgowany.\n";
  return 1;
}
}  // namespace

int PolecenieDokumenty(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "lista") return lista(w, out);
  if (co == "odksieguj") return odksieguj(w, out);
  if (co == "ksieguj") return ksiegujListe(w, out);
  throw BladWykonania("Użyj: dokumenty lista|ksieguj|odksieguj --katalog FOLDER …");
}

int PolecenieDziennik(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "storno") return dziennikStorno(w, out);
  if (co == "duplikaty") return dziennikDuplikaty(w, out);
  if (co == "zly-dlug") return dziennikZlyDlug(w, out);
  if (co == "zaplata") return dziennikZaplata(w, out);
  if (co == "zestawienie") return dziennikZestawienie(w, out);
  if (co.empty() || co.find('=') != std::string::npos) return dziennikLista(w, out);
  throw BladWykonania("Użyj: dziennik [--filtr POLE=WARTOŚĆ] [POLE=WARTOŚĆ …] | dziennik storno|zly-dlug|zaplata NUMER | dziennik zestawienie [--wg-kont] | dziennik duplikaty --katalog FOLDER");
}

int PolecenieDokument(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "pokaz") return pokaz(w, out);
  if (co == "ksieguj") return ksieguj(w, out);
  throw BladWykonania("Użyj: dokument dodaj|pokaz|ksieguj --katalog FOLDER …");
}
