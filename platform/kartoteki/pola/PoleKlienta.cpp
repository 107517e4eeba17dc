/*
 * Runs the entry fields for a partner and for a tax number. A card field normalizes an incoming
 * value, stores it, loads the card behind it and then raises `itemSelected`, so handlers find the
 * card's data in place. The partner field takes that data from the card file, from a long name
 * just typed, or from the current record. Text typed by the user is checked on leaving the field:
 * it is kept, exchanged for a partner's short name, or put back to the earlier value.
 */
#include "PolaKartotek.h"

#include "platform/Funkcje.h"
#include "platform/funkcje/dane/Dane.h"
#include "platform/funkcje/dane/PolaRekordu.h"
#include "platform/vuvaroza/NIP.h"
#include "platform/rdzen/Wybor.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/runtime/Tekst.h"

namespace {
// A field of the selected area's record; none when no area is selected.
bool poleRekordu(std::string_view p) { return WybranyObszar() > 0 && PoleIstnieje(p); }
// Named apart from the lenient reader its batch-mates call tekst.
constexpr auto tekstPola = PoleObowiazkowe::tekst;

// A typed text that is meant as a NIP: digits with blanks or hyphens, with
// an optional two-letter prefix, at least ten digits.
bool wygladaNaNIP(const std::string& t) {
  auto c = NIP::rozdziel(t);
  if (c.numer.size() < 8) return false;
  for (char z : c.numer)
    if (z < '0' || z > '9') return false;
  return true;
}
}  // namespace

// ---------------------------------------------------------------- PoleKarty

PoleKarty::PoleKarty(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks, std::string tytulWyboru)
    : PoleWybiorcze(rodzic, poz, rozm, maks) {
  // The list is built at each press, so cards added after the field was created are offered too.
  ustawSlot("bWybierz", UtworzBlok([this, tytul = std::move(tytulWyboru)](Argumenty) {
    auto lista = karty();
    if (lista.empty()) {
      if (std::string b = brakKart(); !b.empty()) Powiadomienie(b);
      return Wartosc();
    }
    return WybierzZListy(this, tytul, lista, wartosc_);
  }));
}

// The base gets false for the flag and the event is raised here instead, once the card has been
// read. A value that normalizuj refuses changes nothing.
Wartosc PoleKarty::UstawDana(const Wartosc& v, bool flaga) {
  auto n = normalizuj(v);
  if (!n) return wartosc_;
  bool inny = !(*n == wartosc_);
  Wartosc stara = wartosc_;
  Wartosc w = PoleWybiorcze::UstawDana(v, false);
  // The same key set again still re-reads the card: it may have changed.
  if (inny || !n->tekstLub("").empty()) wczytajKarte();
  if (flaga && inny) uruchomSlot("itemSelected", wartosc_, stara);
  return w;
}

// A card is chosen, not typed: its defaults are loaded before `itemSelected`.
void PoleKarty::uruchomZmiane(const Wartosc& stara) {
  wczytajKarte();
  uruchomSlot("itemSelected", wartosc_, stara);
}

void PoleKarty::odrzuc(const std::string& blad) {
  // The earlier value goes back first because wczytajKarte reads wartosc_; the message comes last,
  // when value and card data agree again.
  ustawWewn(wartoscWejscia_);
  wczytajKarte();
  Niepowodzenie(blad);
}

// ---------------------------------------------------------------- PoleKlienta

// The whole of a long name can be typed (a document keeps up to 200 characters of it).
PoleKlienta::PoleKlienta(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleKarty(rodzic, poz, rozm, 200, "Wybierz kontrahenta") {
  klasaRdzenia_ = "PoleKlienta";
}

std::vector<std::pair<std::string, Wartosc>> PoleKlienta::karty() const {
  std::vector<std::pair<std::string, Wartosc>> lista;
  for (auto& k : KartotekaKlientow::wszyscy()) lista.emplace_back(k.nazwaSkr, Wartosc(k.nazwaSkr));
  return lista;
}

std::string PoleKlienta::brakKart() const {
  return "W kartotece nie ma kontrahentów do wyboru. Kontrahentów dodasz w Kartoteki → Kontrahenci.";
}

std::optional<Wartosc> PoleKlienta::normalizuj(const Wartosc& v) const {
  // A numeric zero means no partner. Text is trimmed before the base sees it, so " ABC " and "ABC"
  // are one partner.
  if (v.jestLiczba() && v.liczba().zero()) return Wartosc(std::string());
  return PoleWybiorcze::normalizuj(v.jestTekst() ? Wartosc(AllTrim(v.tekst())) : v);
}

void PoleKlienta::wczytajKarte() {
  // Everything is cleared first, since the method can return early in three places and must not
  // leave the previous partner's terms behind.
  cFormaZaplaty.clear();
  nKontoKS.clear();
  cZdarzenie.clear();
  cWaluta.clear();
  nTypTransakcji = -1;
  lTP = false;
  dane_ = {};
  std::string n = wartosc_.tekstLub("");
  if (n.empty()) return;
  auto k = KartotekaKlientow::znajdz(n);
  // skrotNazwy leaves this pair when a long name was shortened but not added to the file; the full
  // name is then all that is known.
  if (!k && !wpisana_.first.empty() && wpisana_.first == n) {
    dane_.nazwa = wpisana_.second;
    return;
  }
  // The record counts only when its own NAZWA_SKR equals the field's value; otherwise its address
  // and tax number belong to another partner.
  if (!k) {
    // A partner not in the card file keeps the data its document holds, so
    // that saving the document again does not blank them.
    if (poleRekordu("NAZWA_SKR") && poleRekordu("NIP") && tekstPola("NAZWA_SKR") == n)
      dane_ = {tekstPola("NAZWA_PEL"), tekstPola("ADRES"), tekstPola("KOD"), tekstPola("MIASTO"),
               tekstPola("NIP_KOD"),   tekstPola("NIP"),   poleRekordu("KRAJ") ? tekstPola("KRAJ") : std::string()};
    return;
  }
  dane_ = {k->nazwaPel, k->adres, k->kod, k->miasto, k->nipKod, k->nip, k->krajKod};
  cFormaZaplaty = AllTrim(k->formaZaplaty);
  nKontoKS = AllTrim(k->konto);
  cZdarzenie = AllTrim(k->zdarzenie);
  lTP = k->tp;
  cWaluta = k->waluta;
  nTypTransakcji = k->typTransakcji;
}

// Leaving the field after typing a NIP finds the partner by it; a NIP that
// is wrong or names nobody is refused with its reason and the field goes
// back to the partner it held.
std::string PoleKlienta::wolnySkrot(const std::string& nazwa) {
  // Cuts the name to the permitted length and, while that short name is taken, tries the endings
  // 2, 3 and so on up to 999. Each try cuts the name again to make room: with a limit of 30, " 2"
  // leaves 28 characters of it and " 10" leaves 27.
  std::string s = RTrim(Left(AllTrim(nazwa), kDlugoscSkrotu));
  for (int n = 2; KartotekaKlientow::znajdz(s) && n < 1000; ++n) {
    const std::string numer = " " + std::to_string(n);
    s = RTrim(Left(AllTrim(nazwa), kDlugoscSkrotu - numer.size())) + numer;
  }
  return s;
}

std::optional<std::string> PoleKlienta::skrotBezPytania(const std::string& nazwa) {
  const std::string t = AllTrim(nazwa);
  if (Len(t) <= kDlugoscSkrotu || wygladaNaNIP(t) || KartotekaKlientow::znajdz(t)) return t;
  // A partner already on file under that full name is that partner.
  for (const auto& k : KartotekaKlientow::wszyscy())
    if (AllTrim(k.nazwaPel) == t) return AllTrim(k.nazwaSkr);
  return std::nullopt;
}

std::string PoleKlienta::skrotNazwy(const std::string& nazwa) {
  const std::string t = AllTrim(nazwa);
  if (auto s = skrotBezPytania(t)) return *s;
  // Whatever the answer the short name the document keeps is no other partner's.
  const std::string skrot = wolnySkrot(t);
  const bool zachowaj = dlugaNazwa == DlugaNazwa::PytajIZachowajWDokumencie;
  bool dodany = false;
  if (dlugaNazwa != DlugaNazwa::NiePytaj &&
      Pytanie("Kontrahenta „" + t + "” nie ma w kartotece. Czy dodać go do kartoteki kontrahentów?\n\nPełna nazwa zostanie zapisana w całości, "
              "a skrótem nazwy (mieści 30 znaków) będzie „" + skrot + "”." +
              (zachowaj ? " Jeśli nie, dokument zachowa całą nazwę jako pełną nazwę kontrahenta." : " Jeśli nie, dokument zapamięta tylko skrót."))) {
    Kontrahent k;
    k.nazwaSkr = skrot;
    k.nazwaPel = t;
    try {
      KartotekaKlientow::zapisz(k);
      dodany = true;
    } catch (const BladWykonania& e) {
      Niepowodzenie("Nie dodano kontrahenta do kartoteki: " + std::string(e.what()));
    }
  }
  // Once the card exists it supplies the full name. Otherwise the pair is kept for wczytajKarte,
  // which would find no card under the short name and lose the full one.
  wpisana_ = dodany ? std::pair<std::string, std::string>{} : std::pair<std::string, std::string>{skrot, t};
  return skrot;
}

// Works on changed text only: first a long name gives way to its short name, then a NIP to the
// partner holding it. The base method comes last and sees the final value.
void PoleKlienta::uzytkownikOpuszcza() {
  std::string t = wartosc_.tekstLub("");
  if (!(wartosc_ == wartoscWejscia_))
    if (const std::string s = skrotNazwy(t); s != t) {
      ustawWewn(Wartosc(s));
      t = s;
    }
  // Compared again because the first step may have brought back the earlier partner. A short name
  // on file wins over its reading as a NIP.
  if (!(wartosc_ == wartoscWejscia_) && wygladaNaNIP(t) && !KartotekaKlientow::znajdz(t)) {
    std::string blad;
    auto c = NIP::rozdziel(t);
    // Only a number without a prefix or with PL is tested as a Polish one; a number with another
    // prefix, such as DE, goes straight to the search.
    if (c.prefiks.empty() || c.prefiks == "PL") blad = NIP::sprawdz(t);
    std::optional<Kontrahent> k;
    // A wrong number is not searched for, and a search without result sets its own reason, so
    // odrzuc gets a non-empty text whenever k is empty.
    if (blad.empty()) k = KartotekaKlientow::znajdzPoNIP(t);
    if (!k && blad.empty()) blad = "W kartotece nie ma kontrahenta o numerze NIP " + c.prefiks + c.numer + ".";
    if (k) ustawWewn(Wartosc(AllTrim(k->nazwaSkr)));
    else odrzuc(blad);
  }
  PoleWybiorcze::uzytkownikOpuszcza();
}

void PoleKlienta::ustawDaneKontrahenta(const Wartosc& t) {
  if (!t.jestTablica()) return;
  // Positions past the end of a short array read as empty, so the data they stand for is cleared,
  // not kept.
  auto el = [&](size_t i) { return i < t.tablica().size() ? AllTrim(t.tablica()[i].tekstLub("")) : std::string(); };
  dane_ = {el(0), el(1), el(2), el(3), el(4), el(5), el(6)};
  auto c = NIP::rozdziel(dane_.nip);
  // A number carrying its prefix is split when no separate one came: "DE123456789" becomes nipKod
  // "DE" and nip "123456789".
  if (dane_.nipKod.empty() && !c.prefiks.empty()) {
    dane_.nipKod = c.prefiks;
    dane_.nip = c.numer;
  }
}

void PoleKlienta::edytujDane(const DaneKontrahenta& d) {
  if (!daneEdytowalne || status_ != 1 || !isEnabled()) return;
  // Equal data ends here, so a handler that passes the same data back does not raise the event
  // again.
  if (d == dane_) return;
  dane_ = d;
  uruchomSlot("bDaneZmienione", wartosc_);
}

std::string PoleKlienta::kraj() const {
  // A two-letter country comes first, then the NIP prefix, and a bare NIP counts as Polish.
  // Country "Polska" with prefix "de" gives "DE"; with all three empty the result is empty.
  if (!dane_.kraj.empty() && dane_.kraj.size() == 2) return Upper(dane_.kraj);
  if (!dane_.nipKod.empty()) return Upper(dane_.nipKod);
  if (!dane_.nip.empty()) return "PL";
  return "";
}

bool PoleKlienta::saZmiany() const {
  if (!poleRekordu("NAZWA_SKR")) return false;
  if (tekstPola("NAZWA_SKR") != wartosc_.tekstLub("")) return true;
  // When the record has no KRAJ field the partner's own country stands on both sides, so it cannot
  // show up as a change.
  DaneKontrahenta r{tekstPola("NAZWA_PEL"), tekstPola("ADRES"), tekstPola("KOD"), tekstPola("MIASTO"),
                    tekstPola("NIP_KOD"), tekstPola("NIP"), poleRekordu("KRAJ") ? tekstPola("KRAJ") : dane_.kraj};
  return !(r == dane_);
}

void PoleKlienta::wstawDane(const std::string& nazwaSkr, bool zKartoteki) {
  DaneKontrahenta d = dane_;
  // The partner already in the field is written with the user's edits. Another name takes its
  // card's data, and a name not on file leaves d empty, which blanks the record's fields.
  if (zKartoteki && AllTrim(nazwaSkr) != wartosc_.tekstLub("")) {
    d = {};
    if (auto k = KartotekaKlientow::znajdz(AllTrim(nazwaSkr))) d = {k->nazwaPel, k->adres, k->kod, k->miasto, k->nipKod, k->nip, k->krajKod};
  }
  const std::pair<const char*, const std::string*> pola[] = {{"NIP_KOD", &d.nipKod}, {"NIP", &d.nip},       {"NAZWA_PEL", &d.nazwa},
                                                              {"ADRES", &d.adres},     {"KOD", &d.kod},       {"MIASTO", &d.miasto},
                                                              {"KRAJ", &d.kraj}};
  for (auto& [n, w] : pola)
    if (poleRekordu(n)) FieldPut(n, Wartosc(*w));
}

PoleKlientaBezWyboru::PoleKlientaBezWyboru(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleKlienta(rodzic, poz, rozm) {
  klasaRdzenia_ = "PoleKlientaBezWyboru";
  // The base constructor has already installed the picker, so it can be removed only here, after
  // that has run.
  ustawSlot("bWybierz", nullptr);
}

// ---------------------------------------------------------------- PoleNIPUproste

PoleNIPUproste::PoleNIPUproste(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : PoleTekstowe(rodzic, poz, rozm, 22) {
  klasaRdzenia_ = "PoleNIPUproste";
}

void PoleNIPUproste::ustawNIP(const std::string& nip, const std::string& kod, bool flaga) {
  std::string n = AllTrim(nip), k = Upper(AllTrim(kod));
  // A number stored with its prefix is not given the prefix twice.
  if (!k.empty() && Upper(Left(n, 2)) == k) n = AllTrim(SubStr(n, 3));
  // "PL1234567890" with prefix "pl" has lost its first two characters above and gets "PL" back
  // here; "1234567890" with the same prefix ends as the same value.
  UstawDana(Wartosc(k + n), flaga);
}

std::string PoleNIPUproste::kod() const { return NIP::rozdziel(wartosc_.tekstLub("")).prefiks; }
std::string PoleNIPUproste::nip() const {
  auto c = NIP::rozdziel(wartosc_.tekstLub(""));
  std::string t = AllTrim(wartosc_.tekstLub(""));
  // The number is cut from the typed text, not taken from the split, so hyphens stay: "PL
  // 123-456-78-90" gives "123-456-78-90".
  return c.prefiks.empty() ? t : AllTrim(SubStr(t, 3));
}

// A Polish NIP typed with a wrong check digit is not kept.
void PoleNIPUproste::uzytkownikOpuszcza() {
  std::string t = AllTrim(wartosc_.tekstLub(""));
  if (!(wartosc_ == wartoscWejscia_) && !t.empty()) {
    auto c = NIP::rozdziel(t);
    if (c.prefiks.empty() || c.prefiks == "PL") {
      std::string blad = NIP::sprawdz(t);
      if (!blad.empty()) {
        ustawWewn(wartoscWejscia_);
        Niepowodzenie(blad);
      }
    }
  }
  PoleTekstowe::uzytkownikOpuszcza();
}

namespace {
template <class T>
void polaKlienta(Definicja<T>& d) {
  d.metoda("UstawDana", [](T& p, Argumenty a) { return p.UstawDana(arg(a, 0), arg(a, 1).logicznaLub(false)); })
      .metoda("daneEdytowalne", [](T& p, Argumenty a) { p.daneEdytowalne = arg(a, 0).logicznaLub(true); return ja(p); })
      .metoda("zWizytowka", [](T& p, Argumenty) { p.wizytowka = true; return ja(p); })
      .metoda("ustawDaneKontrahenta", &T::ustawDaneKontrahenta, odpowiadaSoba)
      .metoda("saZmiany", [](T& p, Argumenty) { return Wartosc(p.saZmiany()); })
      .metoda("wstawDane", [](T& p, Argumenty a) {
        p.wstawDane(arg(a, 0).tekstLub(""), arg(a, 1).logicznaLub(true));
        return ja(p);
      })
      .metoda("kraj", &T::kraj)
      .odczyt("cFormaZaplaty", &T::cFormaZaplaty)
      .odczyt("nKontoKS", &T::nKontoKS)
      .odczyt("cZdarzenie", &T::cZdarzenie)
      .odczyt("cWaluta", &T::cWaluta)
      .odczyt("nTypTransakcji", &T::nTypTransakcji)
      .odczyt("lTP", &T::lTP)
      .pole("nip", [](T& p) { return Wartosc(p.dane().nip); }, [](T& p, const Wartosc& w) { p.dane().nip = AllTrim(w.tekstLub("")); })
      .pole("nipKod", [](T& p) { return Wartosc(p.dane().nipKod); },
            [](T& p, const Wartosc& w) { p.dane().nipKod = Upper(AllTrim(w.tekstLub(""))); })
      .pole("nazwa", [](T& p) { return Wartosc(p.dane().nazwa); }, [](T& p, const Wartosc& w) { p.dane().nazwa = w.tekstLub(""); })
      .pole("adres", [](T& p) { return Wartosc(p.dane().adres); }, [](T& p, const Wartosc& w) { p.dane().adres = w.tekstLub(""); })
      .pole("kod", [](T& p) { return Wartosc(p.dane().kod); }, [](T& p, const Wartosc& w) { p.dane().kod = w.tekstLub(""); })
      .pole("miasto", [](T& p) { return Wartosc(p.dane().miasto); }, [](T& p, const Wartosc& w) { p.dane().miasto = w.tekstLub(""); });
  slot(d, "bDaneZmienione");
}

Rejestracja<PoleKlienta> rKlient("PoleKlienta", "PoleWybiorcze", "Kartoteki", [](Definicja<PoleKlienta>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
  polaKlienta(d);
});

Rejestracja<PoleKlientaBezWyboru> rKlientBW("PoleKlientaBezWyboru", "PoleKlienta", "Kartoteki", [](Definicja<PoleKlientaBezWyboru>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>();
});

Rejestracja<PoleNIPUproste> rNIP("PoleNIPUproste", "PoleTekstowe", "Rdzen", [](Definicja<PoleNIPUproste>& d) {
  d.konstruktor([](Argumenty a) {
     Rozmiar r = arg(a, 2).nil() ? Rozmiar{110, 20} : RozmiarZ(arg(a, 2));
     return Nowy<PoleNIPUproste>(kontrolka(arg(a, 0)), PunktZ(arg(a, 1)), r);
   })
      // ustawDana(nip, prefix[, flag]) or ustawDana(nip[, flag]).
      .metoda("UstawDana", [](PoleNIPUproste& p, Argumenty a) {
        if (arg(a, 1).jestTekst()) p.ustawNIP(arg(a, 0).tekstLub(""), arg(a, 1).tekst(), arg(a, 2).logicznaLub(false));
        else p.ustawNIP(arg(a, 0).tekstLub(""), "", arg(a, 1).logicznaLub(false));
        return p.PobierzDana();
      })
      .metoda("nip", &PoleNIPUproste::nip)
      .metoda("kod", &PoleNIPUproste::kod);
});

// The tax-number field's class services that the import asks by name: the
// split of a number into its prefix and the rest, and whether a prefix is one.
struct KlasaPoleNIPu : Obiekt {};
// No constructor is registered: the class is there only to carry its two class methods.
Rejestracja<KlasaPoleNIPu> rPoleNIPu("PoleNIPu", "", "Rdzen", [](Definicja<KlasaPoleNIPu>& d) {
  d.metodaKlasy("parsuj", [](Klasa&, Argumenty a) {
     auto c = NIP::parsuj(arg(a, 0).tekstLub(""));
     return Wartosc::tablica({Wartosc(c.prefiks), Wartosc(c.numer)});
   })
      // {known, prefix, number}: the caller reads the first.
      .metodaKlasy("czyZnanyNIP", [](Klasa&, Argumenty a) {
        // Both parts are cleaned before the check and returned in that form, so the caller gets
        // exactly what was checked.
        std::string p = WielkieAscii(AllTrim(arg(a, 0).tekstLub(""))), n = NIP::normalizuj(arg(a, 1).tekstLub(""), false);
        return Wartosc::tablica({Wartosc(NIP::czyZnanyNIP(p, n)), Wartosc(p), Wartosc(n)});
      });
});
}  // namespace
