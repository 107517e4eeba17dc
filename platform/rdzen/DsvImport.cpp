/*
 * Appends one table record for each data row of a delimited text file, and can read such a file's
 * header on its own beforehand. An import first maps table fields to file columns, then walks the
 * rows once, converting and storing values while the new record is locked. Conversion is one
 * static function that returns nothing on refusal; the row loop then repeats narrower tests to
 * choose the message for that refusal. The table, name lists and blocks have to be set before
 * import runs. The row number and both refusal lists are refilled for every row, so they have to
 * be read from the after-append block.
 */
#include "DsvImport.h"
#include <algorithm>

#include "../funkcje/Narzedzia.h"
#include "../funkcje/dane/Dane.h"
#include "../pliki/Pliki.h"
#include "../runtime/Adaptery.h"
#include "../runtime/Blad.h"
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"
#include "DsvFile.h"

namespace fs = std::filesystem;

namespace {
// Both sides are trimmed and upper-cased, so " Rok" equals "ROK".
bool rowne(std::string_view a, std::string_view b) { return Upper(AllTrim(a)) == Upper(AllTrim(b)); }

// The first line that is not empty, in the file's own code page.
std::optional<std::string> pierwszaLinia(const fs::path& plik) {
  std::string bajty;
  try {
    bajty = WczytajPlikBinarnie(SAFEPATH(plik.string()), DsvFile::kNajwiekszyPlik);
  } catch (const BladWykonania&) {
    // An unreadable file gives no line instead of an exception; import then assumes a comma and
    // lets DsvFile::load report the reason.
    return std::nullopt;
  }
  std::string tekst = TekstZPliku(bajty, WykryjStroneKodowa(bajty));
  size_t i = 0;
  while (i < tekst.size()) {
    size_t k = tekst.find_first_of("\r\n", i);
    if (k == std::string::npos) k = tekst.size();
    // The line is tested trimmed but returned as it stands, leading spaces included.
    if (!AllTrim(std::string_view(tekst).substr(i, k - i)).empty()) return tekst.substr(i, k - i);
    // Steps past one end character only: after a CR the LF yields an empty piece, which the test
    // above skips.
    i = k + 1;
  }
  return std::nullopt;
}

// "1 234,56", "1.234,56", "1,234.56" and "-12.5" as numbers: of a comma and
// a point the last one is the decimal sign; several commas alone group thousands.
std::optional<Liczba> liczbaZTekstu(std::string_view tekst) {
  std::string t;
  for (size_t i = 0; i < tekst.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(tekst[i]);
    if (c == ' ' || c == '\t' || c == '\'') continue;
    // The bound is checked first, so a lone 0xC2 at the end of the text is kept and not read past.
    if (c == 0xC2 && i + 1 < tekst.size() && static_cast<unsigned char>(tekst[i + 1]) == 0xA0) {  // no-break space
      ++i;
      continue;
    }
    t += static_cast<char>(c);
  }
  // "1.234,56" has its comma last, so points go and the comma becomes a point: "1234.56".
  // "1,234.56" only loses its comma. "1,234,567" becomes "1234567", while a single comma without a
  // point, as in "12,5", is left for Liczba::parsuj.
  size_t przecinek = t.rfind(','), kropka = t.rfind('.');
  if (przecinek != std::string::npos && kropka != std::string::npos) {
    t = przecinek > kropka ? StrTran(StrTran(t, "."), ",", ".") : StrTran(t, ",");
  } else if (przecinek != std::string::npos && t.find(',') != przecinek) {
    t = StrTran(t, ",");
  }
  return Liczba::parsuj(t);
}

// Text on neither list gives no answer rather than false, so the caller can report it: "1" and "0"
// are read, "2" is refused.
std::optional<bool> logicznaZTekstu(std::string_view tekst) {
  std::string t = Lower(AllTrim(tekst));
  for (const char* p : {"tak", "t", "true", "prawda", "1", "y", "yes", "x"})
    if (t == p) return true;
  for (const char* p : {"nie", "n", "false", "fałsz", "0", "f", "no"})
    if (t == p) return false;
  return std::nullopt;
}
}  // namespace

// The column list must be complete before the first call, because the set is not rebuilt once it
// holds names. An empty list of names gives true.
bool DsvHeader::hasColumns(const std::vector<std::string>& nazwy) const {
  // The readers ask for their columns one list after another: the header's names are compared as a set made once.
  if (nazwy_.empty())
    for (const std::string& k : kolumny) nazwy_.insert(Upper(AllTrim(k)));
  for (const std::string& n : nazwy)
    if (!nazwy_.count(Upper(AllTrim(n)))) return false;
  return true;
}

std::shared_ptr<DsvHeader> DSVIMPORT::loadHeaderDSVFile(const fs::path& plik, std::string& separator) {
  auto linia = pierwszaLinia(plik);
  if (!linia) return nullptr;
  DsvFile d;
  d.separator = WykryjSeparator(*linia, separator.empty() ? "," : separator);
  // Only the header line is parsed here, not the data rows.
  if (!d.loadBytes(*linia) || d.naglowek().empty()) return nullptr;
  auto h = std::make_shared<DsvHeader>();
  h->kolumny = d.naglowek();
  // The caller's separator is overwritten on success only; every nullptr return leaves the guess
  // untouched.
  h->separator = separator = d.separator;
  return h;
}

// A second list for the same field does not replace the first: both are mapped, and the later
// accepted value overwrites the earlier one.
void DSVIMPORT::addDefault(std::string pole, std::vector<std::string> nazwy) {
  domyslne_.emplace_back(std::move(pole), std::move(nazwy));
}

void DSVIMPORT::addIgnore(std::string pole) { pomijane_.push_back(std::move(pole)); }

std::optional<Wartosc> DSVIMPORT::wartoscPola(const PoleTabeli& p, const Wartosc& w) {
  if (w.nil()) return std::nullopt;
  std::optional<Wartosc> v;
  if (w.jestTekst()) {
    std::string t = AllTrim(w.tekst());
    if (t.empty()) return std::nullopt;
    switch (p.typ) {
      case 'C':
        if (Len(t) <= static_cast<size_t>(p.dlugosc) && OdmowaTekstu("", t, StronaKodowaDanych()).empty()) v = Wartosc(t);
        break;
      case 'M':
        if (OdmowaTekstu("", t, StronaKodowaDanych()).empty()) v = Wartosc(t);
        break;
      case 'N':
        // More places after the point than the field keeps: refused, never rounded.
        if (auto l = liczbaZTekstu(t); l && !ZaDuzoMiejscPoPrzecinku(*l, p.miejsca)) v = Wartosc(*l);
        break;
      case 'D': {
        Data d = ParsujDate(t);
        if (!d.pusta()) v = Wartosc(d);
        break;
      }
      case 'L':
        if (auto l = logicznaZTekstu(t)) v = Wartosc(*l);
        break;
    }
  } else if (w.jestLiczba()) {
    // Numbers and logicals get here from the value block, since the file itself gives texts. Any
    // number but zero is true for a logical field, and a number meant for a date is refused.
    if (p.typ == 'N') v = w;
    else if (p.typ == 'L') v = Wartosc(!w.liczba().zero());
    else if (p.typ == 'M' || (p.typ == 'C' && Len(StrTrim(w)) <= static_cast<size_t>(p.dlugosc))) v = Wartosc(StrTrim(w));
  } else if (w.jestLogiczna()) {
    if (p.typ == 'L') v = w;
    else if (p.typ == 'N') v = Wartosc(w.logiczna() ? 1 : 0);
  } else if (w.jestData()) {
    if (p.typ == 'D') v = w;
  }
  // The width is measured with the field's full decimal places, point and sign included: 123.4 in
  // a field of width 5 with 2 places becomes "123.40", six characters, and is refused.
  if (v && p.typ == 'N' && v->liczba().zeSkala(p.miejsca).tekst().size() > static_cast<size_t>(p.dlugosc)) return std::nullopt;
  return v;
}

bool DSVIMPORT::import(const fs::path& plik) {
  count = 0;
  error.clear();
  const DefinicjaTabeli* def = KatalogTabel::instancja().znajdz(tabela_);
  if (!def) {
    error = "Nie ma tabeli „" + tabela_ + "”, do której miał trafić import.";
    return false;
  }
  auto linia = pierwszaLinia(plik);
  DsvFile d;
  // The separator has to be set before load, which splits the rows by it.
  d.separator = linia ? WykryjSeparator(*linia, ",") : ",";
  if (!d.load(plik)) {
    error = d.error();
    return false;
  }

  // Both mapping passes ask this, so an ignored field stays unfilled even when addDefault lists
  // columns for it.
  auto pominiete = [&](std::string_view pole) {
    if (rowne(pole, "ROK") || rowne(pole, "ID")) return true;
    for (auto& p : pomijane_)
      if (rowne(p, pole)) return true;
    return false;
  };
  // Holds pointers into the table definition and column numbers counted from 1; a 0 from kolumna
  // means the header lacks that name.
  std::vector<std::pair<const PoleTabeli*, long>> mapa;
  for (auto& [pole, nazwy] : domyslne_) {
    int i = def->indeksPola(pole);
    if (i < 0 || pominiete(pole)) continue;
    for (auto& n : nazwy)
      if (long k = d.kolumna(n)) {
        mapa.emplace_back(&def->pola[static_cast<size_t>(i)], k);
        break;
      }
  }
  for (const PoleTabeli& p : def->pola) {
    bool naLiscie = false;
    // A field with a list is skipped here even if none of its listed names was found, so its own
    // name counts only when it is on the list.
    for (auto& dm : domyslne_) naLiscie = naLiscie || rowne(dm.first, p.nazwa);
    if (naLiscie || pominiete(p.nazwa)) continue;
    if (long k = d.kolumna(p.nazwa)) mapa.emplace_back(&p, k);
  }

  // Without an area from the caller the table is opened here, and the guard below closes it on
  // every way out, exceptions included. A caller's area stays open.
  const bool wlasnyObszar = obszar_ <= 0;
  int obszar = obszar_;
  if (wlasnyObszar) obszar = OTWORZZBIOR(tabela_);
  struct Zamknij {
    bool wlasny;
    int obszar;
    ~Zamknij() {
      if (wlasny) ZamknijZbior(obszar);
    }
  } zamknij{wlasnyObszar, obszar};

  for (long r = 1; r <= d.rowCount(); ++r) {
    // Blocks may switch to another work area, so the target is selected again before each append,
    // put and unlock.
    WybierzObszar(obszar);
    if (!RECAPPEND()) {
      // If the third append fails, count stays at 2 and the file's remaining rows are not tried.
      error = "Nie można dopisać rekordu do tabeli „" + tabela_ + "” – jest używana na innym stanowisku.";
      return false;
    }
    ++count;
    wiersz = r;
    odrzucone.clear();
    zaDlugie.clear();
    // A column read into two fields is refused once.
    auto raz = [](std::vector<std::string>& l, std::string o) {
      if (std::find(l.begin(), l.end(), o) == l.end()) l.push_back(std::move(o));
    };
    try {
      EvalWartosc(przed_);
      for (auto& [p, k] : mapa) {
        // A refusal names the file's own column, as the user sees it in the file.
        const std::string kolumna = k >= 1 && static_cast<size_t>(k) <= d.naglowek().size() ? AllTrim(d.naglowek()[static_cast<size_t>(k - 1)]) : p->nazwa;
        const std::string wKolumnie = "Kolumna „" + kolumna + "”";
        auto tekst = d.getData(r, k);
        Wartosc v = tekst ? Wartosc(*tekst) : Wartosc();
        if (bValueInspector.jestBlok()) {
          const Wartosc a[] = {v};
          // The block's answer replaces the value, whatever its type; a missing cell reaches the
          // block as nil.
          v = EvalWartosc(bValueInspector, a);
        }
        // The branches run from the most specific refusal to the most general, so each value gets
        // one message. Blank texts are passed over without any.
        if (auto w = wartoscPola(*p, v)) {
          WybierzObszar(obszar);
          FieldPut(p->nazwa, *w);
        } else if (v.jestTekst() && p->typ == 'C' && Len(AllTrim(v.tekst())) > static_cast<size_t>(p->dlugosc)) {
          raz(zaDlugie, KomunikatDlugosciTekstu(wKolumnie, p->dlugosc));
        } else if (std::string o = v.jestTekst() && (p->typ == 'C' || p->typ == 'M') ? OdmowaTekstu(wKolumnie, AllTrim(v.tekst()), StronaKodowaDanych(), p->typ == 'C') : std::string();
                   !o.empty()) {
          raz(zaDlugie, o);
        } else if (auto l = v.jestTekst() && p->typ == 'N' ? liczbaZTekstu(AllTrim(v.tekst())) : std::nullopt;
                   l && ZaDuzoMiejscPoPrzecinku(*l, p->miejsca)) {
          raz(zaDlugie, KomunikatMiejscPoPrzecinku(wKolumnie, AllTrim(v.tekst()), p->miejsca));
        } else if (v.jestTekst() && !AllTrim(v.tekst()).empty()) {
          // Takes what the earlier tests did not explain: "12,3x" for a number, an unreadable
          // date, or 12345.6 for a numeric field of width 6 with 2 places, which is too wide but
          // has no excess places.
          raz(odrzucone, kolumna + ": „" + AllTrim(v.tekst()) + "”");
        }
      }
      WybierzObszar(obszar);
      EvalWartosc(po_);
    } catch (...) {
      // A failing block must not leave the record locked. The record itself stays appended and
      // counted, and the exception goes on to the caller.
      WybierzObszar(obszar);
      RECUNLOCK();
      throw;
    }
    WybierzObszar(obszar);
    RECUNLOCK();
  }
  DbCommit();
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
// Column names given as an array of texts or as one text.
std::vector<std::string> nazwy(const Wartosc& w) {
  // Elements that are not texts are skipped, and a value that is neither array nor text gives an
  // empty list.
  std::vector<std::string> v;
  if (w.jestTablica())
    for (const Wartosc& e : w.tablica())
      if (e.jestTekst()) v.push_back(e.tekst());
  if (w.jestTekst()) v.push_back(w.tekst());
  return v;
}

Rejestracja<DsvHeader> rDsvHeader("DsvHeader", "", "Rdzen", [](Definicja<DsvHeader>& d) {
  d.metoda("hasColumns", [](DsvHeader& h, Argumenty a) { return Wartosc(h.hasColumns(nazwy(arg(a, 0)))); })
      .odczyt("separator", &DsvHeader::separator)
      .odczyt("columns", &DsvHeader::kolumny);
});

Rejestracja<DSVIMPORT> rDsvImport("DSVIMPORT", "", "Rdzen", [](Definicja<DSVIMPORT>& d) {
  using I = DSVIMPORT;
  d.konstruktor<>()
      // loadHeaderDSVFile(path, separator): the separator found is the answer's member separator.
      .metodaKlasy("loadHeaderDSVFile",
                   [](Klasa&, Argumenty a) {
                     // A missing separator becomes an empty text, for which loadHeaderDSVFile uses
                     // a comma as its guess.
                     std::string s = arg(a, 1).jestTekst() ? arg(a, 1).tekst() : arg(a, 1).nil() ? std::string() : StrTrim(arg(a, 1));
                     auto h = I::loadHeaderDSVFile(arg(a, 0).tekstLub(""), s);
                     return h ? Wartosc(ObiektPtr(h)) : Wartosc();
                   })
      .metoda("toWorkspace", &I::toWorkspace, odpowiadaSoba)
      .metoda("toTable", &I::toTable, odpowiadaSoba)
      .metoda("addDefault", [](I& i, Argumenty a) {
        i.addDefault(arg(a, 0).tekstLub(""), nazwy(arg(a, 1)));
        return Wartosc(i.self());
      })
      .metoda("addIgnore", &I::addIgnore, odpowiadaSoba)
      .metoda("beforeAppend", &I::beforeAppend, odpowiadaSoba)
      .metoda("afterAppend", &I::afterAppend, odpowiadaSoba)
      .pole("bValueInspector", &I::bValueInspector)
      .metoda("import", [](I& i, Argumenty a) { return Wartosc(i.import(arg(a, 0).tekstLub(""))); })
      .odczyt("count", &I::count)
      .odczyt("error", &I::error);
});
}  // namespace
