// The import file layers by name: the delimited text file and its import,
// the EDI++ file and the code-page test.
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"
#include "DsvFile.h"
#include "DsvImport.h"
#include "PlikEpp.h"

namespace {
const char* Biblioteka = "Rdzen";

std::string t(Argumenty a, size_t i) { return arg(a, i).tekstLub(""); }
// A setting given as a logical; other values read as false.
bool l(const Wartosc& w) { return w.logicznaLub(false); }
std::string tekst(const Wartosc& w) { return w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w); }

std::vector<std::string> nazwy(const Wartosc& w) {
  std::vector<std::string> v;
  if (w.jestTablica())
    for (const Wartosc& e : w.tablica())
      if (e.jestTekst()) v.push_back(e.tekst());
  if (w.jestTekst()) v.push_back(w.tekst());
  return v;
}

struct KlasaKodowanieZnakow : Obiekt {};

RejestracjaKlasy<KlasaKodowanieZnakow> rKodowanie("KodowanieZnakow", "", Biblioteka, [](auto& d) {
  d.metodaKlasy("CzyZawieraMazoviaAleNieWindows1250",
                [](Klasa&, Argumenty a) { return Wartosc(CzyZawieraMazoviaAleNieWindows1250(t(a, 0))); });
});

RejestracjaKlasy<DsvFile> rDsvFile("DsvFile", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<DsvFile>(); })
      .pole("settings", [](DsvFile& f) { return Wartosc(f.settings); }, [](DsvFile& f, const Wartosc& w) { f.settings = l(w); })
      .pole("parseDefinitions", [](DsvFile& f) { return Wartosc(f.parseDefinitions); },
            [](DsvFile& f, const Wartosc& w) { f.parseDefinitions = l(w); })
      .pole("hasHeader", [](DsvFile& f) { return Wartosc(f.hasHeader); }, [](DsvFile& f, const Wartosc& w) { f.hasHeader = l(w); })
      .pole("smartSplit", [](DsvFile& f) { return Wartosc(f.smartSplit); }, [](DsvFile& f, const Wartosc& w) { f.smartSplit = l(w); })
      .pole("forceQualifier", [](DsvFile& f) { return Wartosc(f.forceQualifier); },
            [](DsvFile& f, const Wartosc& w) { f.forceQualifier = l(w); })
      .pole("ignoreNumeralSeparator", [](DsvFile& f) { return Wartosc(f.ignoreNumeralSeparator); },
            [](DsvFile& f, const Wartosc& w) { f.ignoreNumeralSeparator = tekst(w); })
      .pole("separator", [](DsvFile& f) { return Wartosc(f.separator); }, [](DsvFile& f, const Wartosc& w) { f.separator = tekst(w); })
      .pole("rowSeparator", [](DsvFile& f) { return Wartosc(f.rowSeparator); },
            [](DsvFile& f, const Wartosc& w) { f.rowSeparator = tekst(w); })
      .pole("encoding", [](DsvFile& f) { return Wartosc(f.encoding); }, [](DsvFile& f, const Wartosc& w) { f.encoding = tekst(w); })
      .pole("trimQuota", [](DsvFile& f) { return Wartosc(f.trimQuota); }, [](DsvFile& f, const Wartosc& w) { f.trimQuota = l(w); })
      .pole("breakOnEmptyLine", [](DsvFile& f) { return Wartosc(f.breakOnEmptyLine); },
            [](DsvFile& f, const Wartosc& w) { f.breakOnEmptyLine = l(w); })
      .metoda("load", [](DsvFile& f, Argumenty a) { return Wartosc(f.load(t(a, 0))); })
      .metoda("error", [](DsvFile& f, Argumenty) { return Wartosc(f.error()); })
      .metoda("rowCount", [](DsvFile& f, Argumenty) { return Wartosc(f.rowCount()); })
      .metoda("colCount", [](DsvFile& f, Argumenty) { return Wartosc(f.colCount()); })
      .metoda("getData", [](DsvFile& f, Argumenty a) {
        long w = arg(a, 0).calkowitaLub(0);
        auto v = arg(a, 1).jestTekst() ? f.getData(w, arg(a, 1).tekst()) : f.getData(w, arg(a, 1).calkowitaLub(0));
        return v ? Wartosc(*v) : Wartosc();
      });
});

RejestracjaKlasy<DsvHeader> rDsvHeader("DsvHeader", "", Biblioteka, [](auto& d) {
  d.metoda("hasColumns", [](DsvHeader& h, Argumenty a) { return Wartosc(h.hasColumns(nazwy(arg(a, 0)))); })
      .pole("separator", [](DsvHeader& h) { return Wartosc(h.separator); })
      .metoda("columns", [](DsvHeader& h, Argumenty) {
        Tablica k;
        for (auto& n : h.kolumny) k.emplace_back(n);
        return Wartosc(std::move(k));
      });
});

RejestracjaKlasy<DSVIMPORT> rDsvImport("DSVIMPORT", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty) { return std::make_shared<DSVIMPORT>(); })
      // loadHeaderDSVFile(path, separator): the separator found is the answer's member separator.
      .metodaKlasy("loadHeaderDSVFile",
                   [](Klasa&, Argumenty a) {
                     std::string s = tekst(arg(a, 1));
                     auto h = DSVIMPORT::loadHeaderDSVFile(t(a, 0), s);
                     return h ? Wartosc(ObiektPtr(h)) : Wartosc();
                   })
      .metoda("toWorkspace", [](DSVIMPORT& i, Argumenty a) { i.toWorkspace(arg(a, 0).calkowitaLub(0)); return Wartosc(i.self()); })
      .metoda("toTable", [](DSVIMPORT& i, Argumenty a) { i.toTable(t(a, 0)); return Wartosc(i.self()); })
      .metoda("addDefault", [](DSVIMPORT& i, Argumenty a) { i.addDefault(t(a, 0), nazwy(arg(a, 1))); return Wartosc(i.self()); })
      .metoda("addIgnore", [](DSVIMPORT& i, Argumenty a) { i.addIgnore(t(a, 0)); return Wartosc(i.self()); })
      .metoda("beforeAppend", [](DSVIMPORT& i, Argumenty a) { i.beforeAppend(arg(a, 0)); return Wartosc(i.self()); })
      .metoda("afterAppend", [](DSVIMPORT& i, Argumenty a) { i.afterAppend(arg(a, 0)); return Wartosc(i.self()); })
      .pole("bValueInspector", [](DSVIMPORT& i) { return i.bValueInspector; },
            [](DSVIMPORT& i, const Wartosc& w) { i.bValueInspector = w; })
      .metoda("import", [](DSVIMPORT& i, Argumenty a) { return Wartosc(i.import(t(a, 0))); })
      .pole("count", [](DSVIMPORT& i) { return Wartosc(i.count); })
      .pole("error", [](DSVIMPORT& i) { return Wartosc(i.error); });
});

RejestracjaKlasy<PLIKEPP> rPlikEpp("PLIKEPP", "", Biblioteka, [](auto& d) {
  d.konstruktor([](Argumenty a) { return std::make_shared<PLIKEPP>(t(a, 0)); })
      .metoda("wczytaj", [](PLIKEPP& p, Argumenty) { return Wartosc(p.wczytaj()); })
      .metoda("nastepnaSekcja", [](PLIKEPP& p, Argumenty a) {
        return Wartosc(arg(a, 0).jestTekst() ? p.nastepnaSekcja(arg(a, 0).tekst()) : p.nastepnaSekcja());
      })
      .metoda("sekcja", [](PLIKEPP& p, Argumenty) { return Wartosc(p.sekcja()); })
      .metoda("nastepnyWiersz", [](PLIKEPP& p, Argumenty) { return Wartosc(p.nastepnyWiersz()); })
      .metoda("Pole", [](PLIKEPP& p, Argumenty a) { return p.Pole(arg(a, 0).calkowitaLub(0), t(a, 1), arg(a, 2).calkowitaLub(0)); })
      .pole("kodowanie", [](PLIKEPP& p) { return Wartosc(p.kodowanie); }, [](PLIKEPP& p, const Wartosc& w) { p.kodowanie = tekst(w); });
});
}  // namespace
