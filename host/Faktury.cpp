#include "Faktury.h"
#include "Dokumenty.h"
#include "Ustawienia.h"
#include "WysylkaFaktur.h"
#include "PoleceniaWefo.h"

#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/magazyn/FakturySprzedazy.h"
#include "Wypis.h"
#include "platform/vuvaroza/StawkiVAT.h"
#include "wefo/invoice/FA_VAT.h"

namespace {

KluczDokumentu kluczDokumentu(const std::string& e) {
  auto k = FakturySprzedazy::kluczZEtykiety(e);
  if (!k) throw BladWykonania("\"" + e + "\" nie jest numerem dokumentu (np. FA 1/03/2024).");
  return *k;
}

// "23", "8", "0", "zw", "np" on the invoice's date.
int kodStawki(const std::string& t, const Data& data) {
  std::string s = Lower(AllTrim(t));
  if (s == "zw") return StawkiVAT::Zwolnione;
  if (s == "np") return StawkiVAT::NiePodlega;
  if (!s.empty() && s.back() == '%') s.pop_back();
  Liczba p = KwotaPolecenia("Stawka VAT", s);
  if (p.zero()) return 0;
  auto k = StawkiVAT::stawkaWBazieDanych(p, data);
  if (!k) throw BladWykonania("Stawka VAT " + t + "% nie obowiązuje w dniu " + data.dtoc() + ".");
  return *k;
}

// A line typed as "name;quantity;unit;price;rate".
PozycjaFaktury pozycja(const std::string& t, const Data& data) {
  auto c = Podziel(t, ";");
  if (c.size() != 5) throw BladWykonania("Pozycję podaj jako \"nazwa;ilość;j.m.;cena;stawka\", podano: \"" + t + "\".");
  PozycjaFaktury p;
  p.nazwa = AllTrim(c[0]);
  p.ilosc = KwotaPolecenia("Ilość", c[1]);
  p.jm = AllTrim(c[2]);
  p.cena = KwotaPolecenia("Cena", c[3]);
  p.stawka = kodStawki(c[4], data);
  return p;
}

// A correction's line typed as "number;quantity after;price after".
void zmianaPozycji(FakturaSprzedazy& k, const std::string& t) {
  auto c = Podziel(t, ";");
  if (c.size() != 3) throw BladWykonania("Zmianę pozycji podaj jako \"lp;ilość po korekcie;cena po korekcie\", podano: \"" + t + "\".");
  Liczba lp = KwotaPolecenia("Lp", c[0]);
  if (!lp.calkowitaWartosc() || lp.znak() <= 0 || lp.calkowita() > static_cast<long long>(k.pozycje.size()))
    throw BladWykonania("Faktura korygowana nie ma pozycji " + AllTrim(c[0]) + ".");
  auto& p = k.pozycje[static_cast<size_t>(lp.calkowita() - 1)];
  p.ilosc = KwotaPolecenia("Ilość", c[1]) - p.iloscRz;
  p.cena = KwotaPolecenia("Cena", c[2]);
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
    if (w.ma("kurs")) f.kurs = KwotaPolecenia("Opcja --kurs", w.opcja("kurs"));
    if (w.ma("typ")) f.typTransakcji = static_cast<int>(KwotaPolecenia("Opcja --typ", w.opcja("typ")).calkowita());
    if (f.dataFaktury.pusta()) throw BladWykonania("Podaj datę wystawienia faktury: --data DD.MM.RRRR.");
    for (size_t i = 1; i < w.slowa.size(); ++i) f.pozycje.push_back(pozycja(w.slowa[i], f.dataFaktury));
    if (w.ma("zaliczka"))
      for (const auto& z : Podziel(w.opcja("zaliczka"), ",")) FakturySprzedazy::odliczZaliczke(f, kluczDokumentu(z));
    // The order an advance invoice is paid on (art. 106f ust. 1 pkt 4 ustawy o VAT), its lines as the invoice's are typed.
    // The order is the buyer's, of the day the buyer placed it: the invoice states its date, so it is never guessed.
    if (w.ma("data-zamowienia") && !w.ma("zamowienie"))
      throw BladWykonania("Datę zamówienia podaje się z jego pozycjami: --zamowienie \"nazwa;ilość;j.m.;cena;stawka|…\".");
    if (w.ma("zamowienie")) {
      if (SymbolDokumentu(f.klucz.symbol) != "FZ ")
        throw BladWykonania("Zamówienie podaje się przy fakturze zaliczkowej (--symbol FZ).");
      if (!w.ma("data-zamowienia"))
        throw BladWykonania("Podaj datę zamówienia, na które płacona jest zaliczka: --data-zamowienia DD.MM.RRRR.");
      ZamowienieSprzedazy z;
      z.data = DataOpcji(w, "data-zamowienia");
      if (f.dataFaktury < z.data)
        throw BladWykonania("Data zamówienia " + z.data.dtoc() + " jest późniejsza niż data faktury zaliczkowej " + f.dataFaktury.dtoc() + ".");
      z.nazwaSkr = f.nazwaSkr;
      z.cenyBrutto = f.cenyBrutto;
      for (const auto& l : Podziel(w.opcja("zamowienie"), "|")) z.pozycje.push_back(pozycja(l, f.dataFaktury));
      f.zamowienie = ZamowieniaSprzedazy::zapisz(z);
    }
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
  if (w.ma("konto")) f.konto = w.opcja("konto");
  if (w.ma("zaplacono")) f.zaplacono = KwotaPolecenia("Opcja --zaplacono", w.opcja("zaplacono"));
  auto k = FakturySprzedazy::zapisz(f);
  SumyFaktury s = FakturySprzedazy::policz(f);
  out << "Zapisano fakturę " << k.etykieta() << ": netto " << Wypis::kwota(s.netto) << ", VAT "
      << Wypis::kwota(s.vat) << ", brutto " << Wypis::kwota(s.brutto) << " " << f.waluta
      << ".\n";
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
  throw BladWykonania("Użyj: faktura dodaj|lista|pokaz|xml|wizualizacja|wyslij|upo --katalog FOLDER …");
}
