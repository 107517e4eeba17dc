#include "Faktury.h"

#include <algorithm>

#include "Dokumenty.h"
#include "KomunikatyPolecenia.h"
#include "Ustawienia.h"
#include "WysylkaFaktur.h"
#include "PoleceniaWefo.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/firma/ObiektyFirmy.h"
#include "ksiegi/import/FakturyDoWpisow.h"
#include "platform/Kartoteki.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "Wypis.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "platform/vuvaroza/TypyTransakcji.h"
#include "platform/kartoteki/Kartoteki.h"
#include "wefo/invoice/FA_VAT.h"

namespace {

KluczDokumentu kluczDokumentu(const std::string& e) {
  auto k = FakturySprzedazy::kluczZEtykiety(e);
  if (!k) throw BladWykonania("\"" + e + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
  return *k;
}

// "23", "8", "0", "zw", "np" on the invoice's date.
// A seller outside VAT leaves the rate out: its sale is exempt. A supply in
// the one-stop shop (krajOss) takes the rates of the buyer's state (art. 130c
// ustawy o VAT); a rate that state does not have is refused naming the line.
int kodStawki(const std::string& t, const Data& data, std::string_view krajOss = {}, const std::string& linia = {}) {
  std::string s = Lower(AllTrim(t));
  if (s.empty() && !ZakresFirmy::podatnikVat()) return StawkiVAT::Zwolnione;
  if (s == "zw") return StawkiVAT::Zwolnione;
  if (s == "np") return StawkiVAT::NiePodlega;
  if (!s.empty() && s.back() == '%') s.pop_back();
  Liczba p = KwotaPolecenia("Stawka VAT", s);
  if (p.zero()) return 0;
  if (!krajOss.empty() && !StawkiVAT::dlaKraju(krajOss, data).empty()) {
    if (auto k = StawkiVAT::stawkaWBazieDanych(p, data, krajOss, true)) return *k;
    std::string lista;
    for (const Liczba& x : StawkiVAT::dlaKraju(krajOss, data)) lista += (lista.empty() ? "" : ", ") + Wypis::liczba(x) + "%";
    throw BladWykonania(linia + ": stawka VAT " + AllTrim(t) + (AllTrim(t).ends_with("%") ? "" : "%") + " nie obowiązuje w kraju " +
                        std::string(krajOss) + " w dniu " + Wypis::data(data) + " (sprzedaż w procedurze OSS ma stawki państwa nabywcy, art. "
                        "130c ustawy o VAT). Stawki tego kraju: " + lista + ".");
  }
  auto k = StawkiVAT::stawkaWBazieDanych(p, data);
  if (!k) throw BladWykonania("Stawka VAT " + t + "% nie obowiązuje w dniu " + Wypis::data(data) + ".");
  return *k;
}

// A line typed as "name;quantity;unit;price;rate", on a margin-scheme
// invoice with ";purchase price" after it; `lp` its number on the invoice.
PozycjaFaktury pozycja(const std::string& t, const Data& data, bool marza = false, std::string_view krajOss = {}, size_t lp = 0) {
  auto c = Podziel(t, ";");
  if (c.size() == 4 && !marza && !ZakresFirmy::podatnikVat()) c.push_back("");
  if (c.size() != 5 && !(marza && c.size() == 6)) {
    if (marza) throw BladWykonania("Pozycję podaj jako \"nazwa;ilość;j.m.;cena;stawka;cena nabycia\", podano: \"" + t + "\".");
    throw BladWykonania("Pozycję podaj jako \"nazwa;ilość;j.m.;cena;stawka\", podano: \"" + t + "\".");
  }
  PozycjaFaktury p;
  p.nazwa = AllTrim(c[0]);
  p.ilosc = KwotaPolecenia("Ilość", c[1], 3);
  p.jm = AllTrim(c[2]);
  p.cena = KwotaPolecenia("Cena", c[3], 2);
  p.stawka = kodStawki(c[4], data, krajOss, "Pozycja " + std::to_string(lp) + " (" + p.nazwa + ")");
  if (c.size() == 6) p.cenaNabycia = KwotaPolecenia("Cena nabycia", c[5], 2);
  return p;
}

// The margin scheme by its code (FAKTURAT).
std::string procedura(const std::string& t) {
  const std::string k = Upper(AllTrim(t));
  if (FakturySprzedazy::procedurMarzy(k)) return k;
  throw BladWykonania("Procedura marży: MB (biura podróży), MU (towary używane), MD (dzieła sztuki) albo MK (przedmioty kolekcjonerskie i "
                      "antyki), podano: \"" + t + "\".");
}

// A correction's line typed as "number;quantity after;price after".
void zmianaPozycji(FakturaSprzedazy& k, const std::string& t) {
  auto c = Podziel(t, ";");
  if (c.size() != 3) throw BladWykonania("Zmianę pozycji podaj jako \"lp;ilość po korekcie;cena po korekcie\", podano: \"" + t + "\".");
  Liczba lp = KwotaPolecenia("Lp", c[0]);
  if (!lp.calkowitaWartosc() || lp.znak() <= 0 || lp.calkowita() > static_cast<long long>(k.pozycje.size()))
    throw BladWykonania("Faktura korygowana nie ma pozycji " + AllTrim(c[0]) + ".");
  auto& p = k.pozycje[static_cast<size_t>(lp.calkowita() - 1)];
  p.ilosc = KwotaPolecenia("Ilość", c[1], 3) - p.iloscRz;
  p.cena = KwotaPolecenia("Cena", c[2], 2);
}

int dodaj(const WywolanieHosta& w, std::ostream& out) {
  FakturaSprzedazy f;
  if (w.ma("koryguje")) {
    f = FakturySprzedazy::korekta(kluczDokumentu(w.opcja("koryguje")));
    f.powodKorekty = w.opcja("powod");
    if (w.ma("typ-korekty")) {
      const Liczba t = KwotaPolecenia("Opcja --typ-korekty", w.opcja("typ-korekty"));
      if (!t.calkowitaWartosc() || t < Liczba(0) || t > Liczba(3)) throw BladWykonania(kTypKorekty);
      f.typKorekty = static_cast<int>(t.calkowita());
    }
    f.dataFaktury = DataOpcji(w, "data");
    for (size_t i = 1; i < w.slowa.size(); ++i) zmianaPozycji(f, w.slowa[i]);
  } else {
    if (w.ma("typ-korekty")) throw BladWykonania("Typ korekty podaje się przy fakturze korygującej (--koryguje).");
    f.klucz.symbol = w.opcja("symbol", "FA");
    f.nazwaSkr = w.opcja("kontrahent");
    f.dataFaktury = DataOpcji(w, "data");
    f.cenyBrutto = w.ma("brutto");
    if (w.ma("waluta")) f.waluta = w.opcja("waluta");
    if (w.ma("kurs")) f.kurs = KwotaPolecenia("Opcja --kurs", w.opcja("kurs"), 4);
    if (w.ma("typ")) f.typTransakcji = static_cast<int>(KwotaPolecenia("Opcja --typ", w.opcja("typ")).calkowita());
    if (f.dataFaktury.pusta()) throw BladWykonania("Podaj datę wystawienia faktury: --data DD.MM.RRRR.");
    if (w.ma("marza")) f.typFaktury = procedura(w.opcja("marza"));
    const bool marza = FakturySprzedazy::procedurMarzy(f.typFaktury);
    // A supply in the one-stop shop is invoiced at the rates of the buyer's country, as its card gives it.
    std::string krajOss;
    if (auto k = TypyTransakcji::OSS(f.typTransakcji) ? KartotekaKlientow::znajdz(AllTrim(f.nazwaSkr)) : std::nullopt)
      krajOss = FakturySprzedazy::krajOss(f.typTransakcji, !AllTrim(k->kraj).empty() ? k->kraj : k->krajKod);
    for (size_t i = 1; i < w.slowa.size(); ++i) f.pozycje.push_back(pozycja(w.slowa[i], f.dataFaktury, marza, krajOss, i));
    if (w.ma("zaliczka"))
      for (const auto& z : Podziel(w.opcja("zaliczka"), ",")) FakturySprzedazy::odliczZaliczke(f, kluczDokumentu(z));
    // The order an advance invoice is paid on (art. 106f ust. 1 pkt 4 ustawy o VAT), its lines as the invoice's are typed.
    // The order is the buyer's, of the day the buyer placed it: the invoice states its date, so it is never guessed.
    // An order kept before is named by the buyer's number alone.
    const bool zaliczkowa = SymbolDokumentu(f.klucz.symbol) == "FZ ";
    if (w.ma("data-zamowienia") && !w.ma("zamowienie"))
      throw BladWykonania("Datę zamówienia podaje się z jego pozycjami: --zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\".");
    if (w.ma("zamowienie") && !zaliczkowa) throw BladWykonania("Zamówienie podaje się przy fakturze zaliczkowej (--symbol FZ).");
    if (zaliczkowa) {
      ZamowienieSprzedazy z;
      z.nazwaSkr = f.nazwaSkr;
      z.cenyBrutto = f.cenyBrutto;
      z.nrZamowieniaKlienta = AllTrim(w.opcja("nr-zamowienia"));
      if (w.ma("zamowienie")) {
        if (!w.ma("data-zamowienia"))
          throw BladWykonania("Podaj datę zamówienia, na które płacona jest zaliczka: --data-zamowienia DD.MM.RRRR.");
        z.data = DataOpcji(w, "data-zamowienia");
        for (const auto& l : Podziel(w.opcja("zamowienie"), "|")) z.pozycje.push_back(pozycja(l, f.dataFaktury));
      } else if (!ZamowieniaSprzedazy::znajdz(f.nazwaSkr, z.nrZamowieniaKlienta)) {
        throw BladWykonania(z.nrZamowieniaKlienta.empty()
                                ? "Podaj zamówienie, na które płacona jest zaliczka (art. 106f ust. 1 pkt 4 ustawy o VAT): jego pozycje "
                                  "(--zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\") i datę (--data-zamowienia DD.MM.RRRR), albo numer "
                                  "zamówienia nabywcy zapisanego już z poprzednią zaliczką (--nr-zamowienia)."
                                : "Nabywca " + AllTrim(f.nazwaSkr) + " nie ma zapisanego zamówienia " + z.nrZamowieniaKlienta +
                                      ": podaj jego pozycje (--zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\") i datę (--data-zamowienia DD.MM.RRRR).");
      }
      f.daneZamowienia = std::move(z);
    }
  }
  // A seller outside VAT is exempt by art. 113 ust. 1 unless told otherwise;
  // a basis given empty is refused, not replaced.
  if (!ZakresFirmy::podatnikVat() && !w.ma("zwolnienie") && AllTrim(f.podstawaZwolnienia).empty()) {
    f.podstawaZwolnienia = kPodstawaZwolnieniaPodmiotowego;
    f.rodzajPodstawyZwolnienia = 0;
  }
  if (w.ma("zwolnienie")) {
    // The legal basis of an exempt supply, and what kind of provision it is.
    f.podstawaZwolnienia = AllTrim(w.opcja("zwolnienie"));
    const std::string r = Lower(AllTrim(w.opcja("zwolnienie-rodzaj", "ustawa")));
    if (r == "ustawa") f.rodzajPodstawyZwolnienia = 0;
    else if (r == "dyrektywa") f.rodzajPodstawyZwolnienia = 1;
    else if (r == "inna") f.rodzajPodstawyZwolnienia = 2;
    else throw BladWykonania("Podaj rodzaj podstawy zwolnienia: ustawa, dyrektywa albo inna, podano: \"" + w.opcja("zwolnienie-rodzaj") + "\".");
  }
  if (w.ma("nr-zamowienia")) f.nrZamowieniaKlienta = AllTrim(w.opcja("nr-zamowienia"));
  if (w.ma("dostawa")) f.dataDostawy = DataOpcji(w, "dostawa");
  if (w.ma("termin")) f.termin = DataOpcji(w, "termin");
  if (w.ma("forma")) f.formaZaplaty = w.opcja("forma");
  if (w.ma("konto")) {
    // The bank account the buyer pays to; the ledger account is the entry's, given when the invoice is entered.
    f.konto = AllTrim(w.opcja("konto"));
    if (PlanKont::znajdz(f.konto))
      throw BladWykonania("Opcja --konto faktury to rachunek bankowy do zapłaty, a " + f.konto + " jest kontem księgowym: konto sprzedaży "
                          "podaje się przy wprowadzaniu faktury (faktura wprowadz --katalog FOLDER NUMER --konto " + f.konto + ").");
  }
  if (w.ma("zaplacono")) f.zaplacono = KwotaPolecenia("Opcja --zaplacono", w.opcja("zaplacono"), 2);
  FakturySprzedazy::sprawdzPozaVat(f);
  auto k = FakturySprzedazy::zapisz(f);
  SumyFaktury s = FakturySprzedazy::policz(f);
  if (s.procedurMarzy)
    out << "Zapisano fakturę " << k.etykieta() << ": " << Wypis::kwota(s.brutto) << " " << f.waluta << " w procedurze marży, bez VAT na fakturze"
        << (s.bezCenyNabycia ? "; marża nie policzona bez ceny nabycia" : "; VAT od marży " + Wypis::kwota(s.marza.vat)) << ".\n";
  else
    out << "Zapisano fakturę " << k.etykieta() << ": netto " << Wypis::kwota(s.netto) << ", VAT " << Wypis::kwota(s.vat) << ", brutto "
        << Wypis::kwota(s.brutto) << " " << f.waluta << ".\n";
  for (const auto& u : FakturySprzedazy::uwagi(f)) out << "Uwaga: " << u << ".\n";
  return 0;
}

int lista(std::ostream& out) {
  auto l = FakturySprzedazy::lista();
  if (l.empty()) out << "Brak faktur sprzedaży w roku " << RokKsiegowy() << ".\n";
  for (const auto& f : l) {
    SumyFaktury s = FakturySprzedazy::policz(f);
    out << f.numerFaktury << "  " << Wypis::data(f.dataFaktury) << "  " << f.nazwaSkr << "  netto " << Wypis::kwota(s.netto)
        << "  brutto " << Wypis::kwota(s.brutto) << " " << f.waluta;
    out << (f.wefoRef.empty() ? "  nie wysłana" : "  Wefo " + f.wefoRef) << "\n";
  }
  return 0;
}

int pokaz(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer faktury: faktura pokaz --katalog FOLDER \"FA 1/03/2024\".");
  KluczDokumentu k = kluczDokumentu(w.slowa[1]);
  auto f = FakturySprzedazy::wczytaj(k);
  if (!f) throw BladWykonania("Nie ma faktury " + k.etykieta() + ".");
  out << FakturySprzedazy::wydruk(*f);
  return 0;
}
// The invoice's e-invoice file in the schema of its issue date (or the one
// the user names): built, checked against the schema, written, and its hash
// printed. An invoice the schema refuses is not written.
int plikXml(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2)
    throw BladWykonania("Podaj numer faktury: faktura xml --katalog FOLDER \"FA 1/02/2026\" [--schemat \"FA (2)\"] [--plik PLIK].");
  KluczDokumentu k = kluczDokumentu(w.slowa[1]);
  if (!FakturySprzedazy::wczytaj(k)) throw BladWykonania("Nie ma faktury " + k.etykieta() + ".");
  std::string komunikat;
  auto fa = FA_VAT::dlaDokumentu(k.rok, k.symbol, k.miesiac, k.numer, w.opcja("schemat"), &komunikat);
  if (!fa) throw BladWykonania("Nie zapisano pliku faktury " + k.etykieta() + ". " + komunikat + ".");
  if (!fa->sprawdz(true, &komunikat))
    throw BladWykonania("Nie zapisano pliku faktury " + k.etykieta() + ". " + komunikat + ".");
  std::filesystem::path plik;
  if (w.ma("plik")) {
    plik = w.opcja("plik");
    if (plik.empty()) throw BladWykonania("Opcja --plik wymaga nazwy pliku.");
    SprawdzZastapieniePliku(plik);
    fa->zapisz(plik);
  } else {
    plik = fa->plikWytworzony().value_or(std::filesystem::path());
  }
  out << "Zapisano plik faktury " << k.etykieta() << " (" << fa->kodSystemowy << "): " << plik.string() << "\n";
  out << "Skrót SHA-256: " << fa->hash() << "\n";
  if (const std::string uwagi = fa->uwagiTresci(); !uwagi.empty()) out << "Uwaga: " << uwagi << ".\n";
  return 0;
}
// The program's own invoices into the entered documents: one, a range of
// one series, or the accounting month's not entered yet; each once.
int wprowadz(const WywolanieHosta& w, std::ostream& out) {
  std::vector<KluczDokumentu> faktury;
  if (w.ma("niewprowadzone")) {
    if (w.slowa.size() > 1) throw BladWykonania("Podaj numery faktur albo --niewprowadzone, nie jedno i drugie.");
    faktury = FakturyDoWpisow::niewprowadzoneMiesiaca(RokKsiegowy(), MiesiacKsiegowy());
    if (faktury.empty()) {
      out << "Wszystkie faktury sprzedaży z miesiąca " << MiesiacKsiegowy() << "/" << RokKsiegowy() << " są już wprowadzone.\n";
      return 0;
    }
  } else if (w.slowa.size() == 2) {
    faktury.push_back(kluczDokumentu(w.slowa[1]));
  } else if (w.slowa.size() == 3) {
    const KluczDokumentu od = kluczDokumentu(w.slowa[1]), do_ = kluczDokumentu(w.slowa[2]);
    if (SymbolDokumentu(od.symbol) != SymbolDokumentu(do_.symbol) || od.rok != do_.rok)
      throw BladWykonania("Zakres faktur obejmuje jedną serię jednego roku: podaj numery o tym samym symbolu i roku.");
    faktury = FakturyDoWpisow::zakres(od, do_);
    if (faktury.empty()) throw BladWykonania("Nie ma faktur od " + od.etykieta() + " do " + do_.etykieta() + ".");
  } else {
    throw BladWykonania("Podaj fakturę, zakres faktur albo --niewprowadzone: faktura wprowadz --katalog FOLDER NUMER [DO_NUMERU] | "
                        "--niewprowadzone [--konto KONTO].");
  }
  const std::string konto = w.opcja("konto");
  if (!konto.empty() && !PlanKont::znajdz(konto))
    throw BladWykonania("Konta " + konto + " nie ma w planie kont roku " + std::to_string(RokKsiegowy()) + ".");
  std::vector<WynikFakturyDoWpisu> wyniki;
  for (const auto& k : faktury) {
    // The entry editor's own reason joins the refusal.
    KomunikatyPolecenia komunikaty;
    WynikFakturyDoWpisu r = FakturyDoWpisow::wprowadz({k}, konto).front();
    if (r.stan == WynikFakturyDoWpisu::Odrzucona && !komunikaty.ostatni.empty()) r.komunikat += " " + komunikaty.ostatni;
    wyniki.push_back(std::move(r));
  }
  out << FakturyDoWpisow::opis(wyniki, "\n") << "\n";
  const bool wprowadzone = std::any_of(wyniki.begin(), wyniki.end(), [](const auto& r) { return r.stan == WynikFakturyDoWpisu::Wprowadzona; });
  return wprowadzone ? 0 : 1;
}

// The invoice as the buyer sees it, from the XML as it was sent.
int wizualizacja(const WywolanieHosta& w, std::ostream& out) {
  if (w.slowa.size() != 2) throw BladWykonania("Podaj numer faktury: faktura wizualizacja --katalog FOLDER \"FA 1/02/2026\" --pdf PLIK.");
  KluczDokumentu k = kluczDokumentu(w.slowa[1]);
  if (!FakturySprzedazy::wczytaj(k)) throw BladWykonania("Nie ma faktury " + k.etykieta() + ".");
  return WizualizacjaFakturyHosta(k, out);
}
}  // namespace

int PolecenieFaktura(const WywolanieHosta& w, std::ostream& out) {
  std::string co = w.slowa.empty() ? "" : w.slowa[0];
  if (co == "dodaj") return dodaj(w, out);
  if (co == "lista") return lista(out);
  if (co == "pokaz") return pokaz(w, out);
  if (co == "xml") return plikXml(w, out);
  if (co == "wyslij") return FakturaWyslij(w, out);
  if (co == "upo") return FakturaUpo(w, out);
  if (co == "wizualizacja") return wizualizacja(w, out);
  if (co == "wprowadz") return wprowadz(w, out);
  throw BladWykonania("Użyj: faktura dodaj|lista|pokaz|xml|wizualizacja|wprowadz|wyslij|upo --katalog FOLDER …");
}
