/*
 * Answers what e-invoice code asks about a document's partner, about addresses and names, and
 * about the e-invoicing duty. Partner values come from the current record first and from the
 * partner's card second, so the caller must stand on the document's record unless it passes a
 * short name. The address and name helpers work on their arguments alone, while the e-invoicing
 * answers are read afresh from the host's company settings at each call. The registrations at the
 * end publish the functions to the text code, together with the copying and pasting of partner
 * data.
 */
#include "UslugiSprzedazy.h"
#include "Wspolnicy.h"

#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "platform/vuvaroza/FunkcjeRozliczenia.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/vuvaroza/Kursy.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "Kartoteki.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Zegar.h"
#include "platform/funkcje/dane/PolaRekordu.h"

namespace {

// A value of the partner: the document's own field when it carries one, else the card's.
std::string wartosc(std::optional<std::string_view> nazwaSkr, std::string_view pole, std::string Kontrahent::*czlon) {
  // A short name that is given, even an empty one, goes straight to the card file, and the current
  // record is not read at all.
  std::string skrot = nazwaSkr ? std::string(*nazwaSkr) : "";
  if (!nazwaSkr) {
    std::string w = PoleBiezacegoRekordu::tekst(pole);
    if (!w.empty()) return w;
    // The document leaves the field blank, so the card of the partner it names answers instead.
    skrot = PoleBiezacegoRekordu::tekst("NAZWA_SKR");
  }
  auto k = KartotekaKlientow::znajdz(AllTrim(skrot));
  return k ? AllTrim((*k).*czlon) : "";
}

bool cyfraNaPoczatku(std::string_view s) { return !s.empty() && s.front() >= '0' && s.front() <= '9'; }
}  // namespace

std::string KontrahentDokumentu::nazwaPelna(std::optional<std::string_view> n) { return wartosc(n, "NAZWA_PEL", &Kontrahent::nazwaPel); }
std::string KontrahentDokumentu::ulica(std::optional<std::string_view> n) { return wartosc(n, "ADRES", &Kontrahent::adres); }
std::string KontrahentDokumentu::miejscowosc(std::optional<std::string_view> n) { return wartosc(n, "MIASTO", &Kontrahent::miasto); }
std::string KontrahentDokumentu::kod(std::optional<std::string_view> n) { return wartosc(n, "KOD", &Kontrahent::kod); }
std::string KontrahentDokumentu::kraj(std::optional<std::string_view> n) {
  std::string k = wartosc(n, "KRAJ", &Kontrahent::kraj);
  // Each look-up tries the document and then the card, so a country name on the card comes before
  // a country code on the document.
  return k.empty() ? wartosc(n, "KRAJ_KOD", &Kontrahent::krajKod) : k;
}

std::string KontrahentDokumentu::zbudujAdres(std::string_view ulica, std::string_view nrDomu, std::string_view nrLokalu,
                                             std::string_view kod, std::string_view miasto) {
  std::string linia = AllTrim(ulica);
  std::string dom = AllTrim(nrDomu), lokal = AllTrim(nrLokalu);
  if (!dom.empty()) linia += (linia.empty() ? "" : " ") + dom;
  // The slash needs a house number before it. Without one the flat follows the street after a
  // blank: "Długa", no house and flat "3" give "Długa 3".
  if (!lokal.empty()) linia += (dom.empty() ? (linia.empty() ? "" : " ") : "/") + lokal;
  std::string poczta = AllTrim(kod);
  std::string m = AllTrim(miasto);
  if (!m.empty()) poczta += (poczta.empty() ? "" : " ") + m;
  if (linia.empty()) return poczta;
  return poczta.empty() ? linia : linia + ", " + poczta;
}

std::array<std::string, 3> KontrahentDokumentu::parsujAdres(std::string_view linia) {
  std::vector<std::string> s;
  for (auto& k : Podziel(AllTrim(linia), " "))
    if (!k.empty()) s.push_back(k);
  auto ulicaDo = [&](size_t n) {
    std::string w;
    for (size_t i = 0; i < n; ++i) w += (i ? " " : "") + s[i];
    return w;
  };
  // "Długa 5 m. 3", "Długa 5 lok 3"
  if (s.size() >= 4 && cyfraNaPoczatku(s[s.size() - 3])) {
    // Four words at least are asked for, so that a street name is left in front of the number, the
    // flat mark and the flat.
    std::string l = Lower(s[s.size() - 2]);
    if (l == "m." || l == "m" || l == "lok." || l == "lok" || l == "/") return {ulicaDo(s.size() - 3), s[s.size() - 3], s.back()};
  }
  if (s.size() >= 2 && cyfraNaPoczatku(s.back())) {
    // A leading digit is enough, so "Długa 12A/4" gives "Długa", "12A" and "4". The first slash
    // divides: whatever follows it, further slashes included, is the flat.
    const std::string& nr = s.back();
    size_t p = nr.find('/');
    if (p == std::string::npos) return {ulicaDo(s.size() - 1), nr, ""};
    return {ulicaDo(s.size() - 1), nr.substr(0, p), nr.substr(p + 1)};
  }
  // No number recognised: the whole line is the street, with its inner blanks as they stand.
  return {AllTrim(linia), "", ""};
}

bool FunkcjeWefo::wlaczony() {
  auto u = Host().obiekt("oUstawieniaFirmy");
  // Without the settings object the company counts as not using e-invoicing.
  return u && u->wyslij("WEFO").logicznaLub(false);
}

Data FunkcjeWefo::dataObowiazku() {
  auto u = Host().obiekt("oUstawieniaFirmy");
  Data d = u ? u->wyslij("WEFO_DATA").dataLub() : Data();
  return d.pusta() ? Data(2026, 4, 1) : d;
}

// The first day of the duty is itself included. The switch read by wlaczony plays no part here, so
// a caller that needs both must ask both.
bool FunkcjeWefo::obowiazuje(const Data& dzien) { return (dzien.pusta() ? Zegar::dzis() : dzien) >= dataObowiazku(); }

std::string KontrahentDokumentu::uproscNazweSkrocona(std::string_view nazwa) {
  std::string t;
  for (size_t i = 0; i < nazwa.size(); ++i) {
    // Quotes of every kind: " ' „ ” “ « ».
    static const std::string_view cudzyslowy[] = {"\xE2\x80\x9E", "\xE2\x80\x9D", "\xE2\x80\x9C", "\xC2\xAB", "\xC2\xBB"};
    bool pominiety = false;
    for (std::string_view c : cudzyslowy)
      if (nazwa.compare(i, c.size(), c) == 0) {
        // Moves to the last byte of the quote; the loop's own step then passes it. Without this
        // the remaining bytes of the UTF-8 sequence would land in the name.
        i += c.size() - 1;
        pominiety = true;
        break;
      }
    if (pominiety || nazwa[i] == '"' || nazwa[i] == '\'') {
      // A blank takes the quote's place so that words do not run together: "Firma„Alfa”" becomes
      // "Firma Alfa". Surplus blanks go in the next step.
      t += ' ';
      continue;
    }
    t += (nazwa[i] == '\t' || nazwa[i] == '\r' || nazwa[i] == '\n') ? ' ' : nazwa[i];
  }
  std::string w;
  for (const std::string& s : Podziel(t, " "))
    if (!s.empty()) w += (w.empty() ? "" : " ") + s;
  // Legal forms at the end, the longest first; compared in capitals with the blanks as they stand.
  static const char* formy[] = {"SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ SPÓŁKA KOMANDYTOWA",
                                "SP. Z O.O. SP. K.", "SP. Z O.O. SP.K.", "SP. Z O. O.", "SP. Z O.O.", "SP.Z O.O.", "SP. Z OO",
                                "SPÓŁKA Z OGRANICZONĄ ODPOWIEDZIALNOŚCIĄ", "SPÓŁKA AKCYJNA", "SPÓŁKA KOMANDYTOWO-AKCYJNA",
                                "SPÓŁKA KOMANDYTOWA", "SPÓŁKA JAWNA", "SPÓŁKA CYWILNA", "SPÓŁKA PARTNERSKA", "S.K.A.",
                                "SP. J.", "SP.J.", "SP. K.", "SP.K.", "SP. P.", "S.C.", "S. C.", "S.A.", "S. A.", "SA", "SC",
                                "GMBH", "LTD.", "LTD", "SP. ZOO", "SP. Z O.O"};
  // Another pass follows each cut, since a name may end in several forms: "Alfa Sp. z o.o. SA"
  // loses "SA" first and "Sp. z o.o." in the second pass.
  for (bool zmiana = true; zmiana;) {
    zmiana = false;
    std::string u = Upper(w);
    for (const char* f : formy) {
      std::string_view fv(f);
      if (u.size() > fv.size() && u.ends_with(fv)) {
        // The form must stand apart from the word before it; otherwise "Rosa" would lose its last
        // two letters to "SA".
        char przed = u[u.size() - fv.size() - 1];
        if (przed != ' ' && przed != ',' && przed != '-') continue;
        // The length comes from the form in capitals but is cut from the name as written. This
        // holds because Polish letters take the same number of bytes in both cases in UTF-8.
        w = AllTrim(w.substr(0, w.size() - fv.size()));
        while (!w.empty() && (w.back() == ',' || w.back() == '-')) w = AllTrim(w.substr(0, w.size() - 1));
        zmiana = !w.empty();
        break;
      }
    }
  }
  // Nothing is left of a name made of quotes alone, so the trimmed original is returned.
  return w.empty() ? AllTrim(nazwa) : w;
}

namespace {
struct KlasaKontrahent : Obiekt {};
// The partner data Kontrahent():kopiuj() takes and wklej() writes.
struct DaneKontrahenta : Obiekt {
  std::vector<std::pair<std::string, Wartosc>> pola;
};
Rejestracja<DaneKontrahenta> rDane("DaneKontrahenta", "", "Vuvaroza", [](Definicja<DaneKontrahenta>&) {});
struct KlasaFunkcjeWefo : Obiekt {};

Rejestracja<KlasaKontrahent> rKontrahent("Kontrahent", "", "Vuvaroza", [](Definicja<KlasaKontrahent>& d) {
  using K = KontrahentDokumentu;
  d.metodaKlasy("nazwaPelna", &K::nazwaPelna)
      .metodaKlasy("ulica", &K::ulica)
      .metodaKlasy("miejscowosc", &K::miejscowosc)
      .metodaKlasy("kod", &K::kod)
      .metodaKlasy("kraj", &K::kraj)
      .metodaKlasy("zbudujAdres", &K::zbudujAdres)
      .metodaKlasy("grupaVAT", &GrupaVat::grupaVAT)
      // The card's data travel as an object the text code only hands back.
      .metodaKlasy("kopiuj",
                   [](Klasa&, Argumenty) {
                     auto d = std::make_shared<DaneKontrahenta>();
                     d->pola = GrupaVat::kopiuj();
                     return Wartosc(ObiektPtr(d));
                   })
      .metodaKlasy("wklej",
                   [](Klasa&, Argumenty a) {
                     // An argument other than an object made by kopiuj is passed over, and the
                     // record stays unchanged.
                     if (arg(a, 0).jestObiekt())
                       if (auto d = std::dynamic_pointer_cast<DaneKontrahenta>(arg(a, 0).obiekt())) GrupaVat::wklej(d->pola);
                     return Wartosc();
                   })
      .metodaKlasy("uproscNazweSkrocona", &K::uproscNazweSkrocona)
      .metodaKlasy("parsujAdres", &K::parsujAdres);
});

Rejestracja<KlasaFunkcjeWefo> rFunkcjeWefo("FunkcjeWefo", "", "Vuvaroza", [](Definicja<KlasaFunkcjeWefo>& d) {
  d.metodaKlasy("wlaczony", &FunkcjeWefo::wlaczony).metodaKlasy("obowiazuje", &FunkcjeWefo::obowiazuje);
});
}  // namespace
