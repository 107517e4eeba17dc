/*
 * Turns document numbers into text and back and looks up free ones, for two kinds of document that
 * differ only in a constant RodzajNumeracji. One class works on text: it reads the company's
 * setting, picks a format and walks a number against it. The other asks the kind's table for the
 * first, next or a given number. Both keep nothing but a reference to their kind, so one shared
 * object per kind serves the C++ callers, and the templates at the end register the same methods
 * by name.
 */
#include "NumeracjaDokumentow.h"

#include <cctype>

#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"

const RodzajNumeracji kDowodyWewnetrzne = {"DW", &UstawieniaFirmyRoku::numeracjaDowodowWewnetrznych, {"Dowód wewnętrzny nr ", "DW "}};
// The nullptr ends the loop in `parsuj`, so a kind with a single prefix still needs it in the
// second place.
const RodzajNumeracji kNotyKsiegowe = {"NKS", &UstawieniaFirmyRoku::numeracjaNotKsiegowych, {"Nota księgowa nr ", nullptr}};

namespace {
// The highest sequence number a document can have (five positions).
const int kNajwiekszyNumer = 99999;
}  // namespace

// The kind holds a pointer to a member, so `.*` picks the right setting out of the record that
// wczytaj() returns on each call.
int NumerDokumentuKsiegowego::preferowanaNumeracja() const { return UstawieniaFirmyRoku::wczytaj().*r_.ustawienieFirmy; }

std::string NumerDokumentuKsiegowego::format() const { return formatZawieraMiesiac() ? "nnnnn/MM/RRRR" : "nnnnn/RRRR"; }

// Each "/" of the text re-aligns the walk on the format's next "/", so a
// short segment is fine and a long one loses its surplus characters.
int NumerDokumentuKsiegowego::wyodrebnij(const std::string& tekst, char litera, std::optional<std::string> fmt) const {
  const std::string t = AllTrim(tekst), f = AllTrim(fmt ? *fmt : format());
  std::string wynik;
  // `i` walks the text and `j` the format. "12/3/2024" against "nnnnn/MM/RRRR": the first "/"
  // moves j from 2 to 5 and on to 6, so "3" meets M, and 2024 meets RRRR.
  size_t j = 0;
  for (size_t i = 0; i < t.size() && j < f.size(); ++i) {
    if (t[i] == '/') {
      while (j < f.size() && f[j] != '/') ++j;
    } else if (std::toupper(static_cast<unsigned char>(f[j])) == litera) {
      // The format's letter is upper-cased before the comparison, so `litera` has to be a capital:
      // 'N' matches the "n" positions.
      wynik += t[i];
    }
    ++j;
  }
  int n = 0;
  for (char c : wynik) {
    // Reading stops at the first character that is no digit, so "12a" gives 12 and an empty part
    // gives 0.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = n * 10 + (c - '0');
    // Keeps the int from overflowing: a value of at most 100000000 goes into the next step, which
    // yields at most 1000000009.
    if (n > 100000000) break;
  }
  // Two-digit years mean 2000 to 2099.
  if (litera == 'R' && !wynik.empty() && n >= 0 && n <= 99) n += 2000;
  return n;
}

std::optional<NumerDokumentu> NumerDokumentuKsiegowego::parsuj(const std::string& tekst) const {
  for (const char* p : r_.prefiksy) {
    if (!p) break;
    std::string prefiks = p;
    // The match is exact, case and trailing space included. A text shorter than the prefix simply
    // differs, without an exception.
    if (tekst.compare(0, prefiks.size(), prefiks) != 0) continue;
    std::string reszta = AllTrim(tekst.substr(prefiks.size()));
    // The order follows the fields of NumerDokumentu. With monthly numbering "DW 12/3/2024" gives
    // {2024, 3, 12}; the yearly format has no M, so the month comes out as 0.
    NumerDokumentu n{wyodrebnij(reszta, 'R'), wyodrebnij(reszta, 'M'), wyodrebnij(reszta, 'N')};
    // The first prefix that matches decides: a bad remainder ends the search instead of trying the
    // next prefix.
    if (reszta.empty() || n.rok == 0) return std::nullopt;
    return n;
  }
  return std::nullopt;
}

// Gives the month part to search under: 0 when the setting is 0, otherwise the month unchanged.
int NumeracjaDokumentowKsiegowych::miesiacNumeracji(int miesiac) const {
  return NumerDokumentuKsiegowego(r_).preferowanaNumeracja() == 0 ? 0 : miesiac;
}

namespace {
// The aggregate of the data layer over one month group; the query binds every value.
int agregat(const RodzajNumeracji& r, const char* funkcja, int rok, int miesiac) {
  KontekstZbioru k;
  // The table and the function name are joined in as text, so they must come from constants in the
  // code, as they do here.
  std::string q = std::string("FROM ") + r.tabela + " WHERE ROK={1} AND MIESIAC={2} SELECT " + funkcja + "(NUMER)";
  int n = 0;
  // A query without a row and a value that is no number both end as 0, which `kolejnyWolny` treats
  // as no usable number.
  if (XQL(q, {Wartosc(rok), Wartosc(miesiac)})) n = FieldGet("NUMER").calkowitaLub(0);
  XQLCLOSE();
  return n;
}
}  // namespace

int NumeracjaDokumentowKsiegowych::pierwszyWolny(int rok, int miesiac) const {
  // The answer goes back as it is, without the check against kNajwiekszyNumer that `kolejnyWolny`
  // makes.
  return agregat(r_, "FIRST_FREE", rok, miesiacNumeracji(miesiac));
}

int NumeracjaDokumentowKsiegowych::kolejnyWolny(int rok, std::optional<int> miesiac) const {
  if (rok == 0) rok = RokKsiegowy();
  // The month is resolved once, so both searches below look in the same group.
  int m = miesiacNumeracji(miesiac ? *miesiac : MiesiacKsiegowy());
  int n = agregat(r_, "NEXT_FREE", rok, m);
  // If the answer is 100000, it is out of range and the search goes on to the gaps.
  if (n >= 1 && n <= kNajwiekszyNumer) return n;
  // The top of the range is taken: the gaps below it are all that is left.
  n = agregat(r_, "FIRST_FREE", rok, m);
  return n >= 1 && n <= kNajwiekszyNumer ? n : 0;
}

// The month goes into the query as given, without `miesiacNumeracji`, so the caller passes the
// month part as the record stores it.
bool NumeracjaDokumentowKsiegowych::wolny(int rok, int miesiac, int numer) const {
  KontekstZbioru k;
  std::string q = std::string("FROM ") + r_.tabela + " WHERE ROK={1} AND MIESIAC={2} AND NUMER={3}";
  bool jest = XQL(q, {Wartosc(rok), Wartosc(miesiac), Wartosc(numer)});
  XQLCLOSE();
  return !jest;
}

// The object is built on the first call and lives until the program ends, so callers may keep the
// reference. The three functions below work the same way.
const NumerDokumentuKsiegowego& NumerDowoduWewnetrznego() {
  static const NumerDokumentuKsiegowego n(kDowodyWewnetrzne);
  return n;
}
const NumeracjaDokumentowKsiegowych& NumeracjaDowodowWewnetrznych() {
  static const NumeracjaDokumentowKsiegowych n(kDowodyWewnetrzne);
  return n;
}
const NumerDokumentuKsiegowego& NumerNotyKsiegowej() {
  static const NumerDokumentuKsiegowego n(kNotyKsiegowe);
  return n;
}
const NumeracjaDokumentowKsiegowych& NumeracjaNotKsiegowych() {
  static const NumeracjaDokumentowKsiegowych n(kNotyKsiegowe);
  return n;
}

// ---- by name: class methods on the class object, as the editor and code blocks send them
// {year, month, number}; a text that is no number answers NIL.
template <>
struct KonwersjaWyniku<NumerDokumentu> {
  static Wartosc z(const NumerDokumentu& n) { return Wartosc::tablica({Wartosc(n.rok), Wartosc(n.miesiac), Wartosc(n.numer)}); }
};

namespace {
const char* kModul = "Ksiegi";

// The kind is a template argument, so each kind becomes a type of its own with a default
// constructor, and each can be registered under its own name.
template <const RodzajNumeracji& R>
struct KlasaNumeru : NumerDokumentuKsiegowego {
  KlasaNumeru() : NumerDokumentuKsiegowego(R) {}
};
template <const RodzajNumeracji& R>
struct KlasaNumeracji : NumeracjaDokumentowKsiegowych {
  KlasaNumeracji() : NumeracjaDokumentowKsiegowych(R) {}
};

template <const RodzajNumeracji& R>
void definiujNumer(Definicja<KlasaNumeru<R>>& d) {
  using N = NumerDokumentuKsiegowego;
  // Static, so the lambdas below use it without capturing it and it is still there when they are
  // called after this function has returned.
  static const N n(R);
  // Without a text the current record's NUMER_DOK; the format given, or the current one.
  auto czesc = [](char litera) {
    return [litera](Klasa&, Argumenty a) {
      std::string t = arg(a, 0).jestTekst() ? arg(a, 0).tekst() : FieldGet("NUMER_DOK").tekstLub("");
      std::optional<std::string> f;
      if (arg(a, 1).jestTekst()) f = arg(a, 1).tekst();
      return Wartosc(n.wyodrebnij(t, litera, f));
    };
  };
  d.metodaKlasy("format", n, &N::format)
      .metodaKlasy("formatZawieraMiesiac", n, &N::formatZawieraMiesiac)
      .metodaKlasy("preferowanaNumeracja", n, &N::preferowanaNumeracja)
      .metodaKlasy("numer", czesc('N'))
      .metodaKlasy("miesiac", czesc('M'))
      .metodaKlasy("rok", czesc('R'))
      .metodaKlasy("parsuj", n, &N::parsuj)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
}

template <const RodzajNumeracji& R>
void definiujNumeracje(Definicja<KlasaNumeracji<R>>& d) {
  using N = NumeracjaDokumentowKsiegowych;
  static const N n(R);
  d.metodaKlasy("pierwszyWolny", n, &N::pierwszyWolny)
      .metodaKlasy("kolejnyWolny", n, &N::kolejnyWolny)
      .metodaKlasy("wolny", n, &N::wolny)
      .metodaKlasy("INITCLASS", odpowiadaSoba);
}

Rejestracja<KlasaNumeru<kDowodyWewnetrzne>> rNumerDW("NumerDowoduWewnetrznego", "", kModul, definiujNumer<kDowodyWewnetrzne>);
Rejestracja<KlasaNumeru<kNotyKsiegowe>> rNumerNK("NumerNotyKsiegowej", "", kModul, definiujNumer<kNotyKsiegowe>);
Rejestracja<KlasaNumeracji<kDowodyWewnetrzne>> rNumeracjaDW("NumeracjaDowodowWewnetrznych", "", kModul, definiujNumeracje<kDowodyWewnetrzne>);
Rejestracja<KlasaNumeracji<kNotyKsiegowe>> rNumeracjaNK("NumeracjaNotKsiegowych", "", kModul, definiujNumeracje<kNotyKsiegowe>);
}  // namespace
