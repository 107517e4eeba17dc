#include "ImportKursow.h"

#include "../runtime/Bledy.h"
#include "../runtime/PlikiBazy.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <sstream>

namespace {

struct ZwolnijDokument {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Dokument = std::unique_ptr<xmlDoc, ZwolnijDokument>;

std::string nazwa(const xmlNode* n) { return n && n->name ? reinterpret_cast<const char*>(n->name) : ""; }

bool element(const xmlNode* n, std::string_view nz) { return n && n->type == XML_ELEMENT_NODE && nazwa(n) == nz; }

// Only text and CDATA children count: an entity reference is never read.
std::string tekst(const xmlNode* n) {
  std::string s;
  if (!n) return s;
  for (const xmlNode* c = n->children; c; c = c->next)
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
      s += reinterpret_cast<const char*>(c->content);
  return AllTrim(s);
}

std::string atrybut(const xmlNode* n, const char* nz) {
  for (const xmlAttr* a = n->properties; a; a = a->next)
    if (a->name && std::string_view(reinterpret_cast<const char*>(a->name)) == nz) return tekst(reinterpret_cast<const xmlNode*>(a));
  return "";
}

const xmlNode* dziecko(const xmlNode* n, std::string_view nz) {
  for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (element(c, nz)) return c;
  return nullptr;
}

std::vector<const xmlNode*> dzieci(const xmlNode* n, std::string_view nz) {
  std::vector<const xmlNode*> w;
  for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (element(c, nz)) w.push_back(c);
  return w;
}

class Czytnik {
 public:
  explicit Czytnik(const std::string& plik) : plik_(plik) {}

  BladDanych blad(const std::string& co) const {
    return BladDanych("Nie można wczytać pliku kursów walut" + (plik_.empty() ? "" : " „" + plik_ + "”") + ": " + co);
  }

  Data data(const std::string& t, const char* pole) const {
    Data d = Data::zIso(t);
    if (d.pusta()) throw blad("niepoprawna data w polu " + std::string(pole) + ": „" + t + "”.");
    return d;
  }

  Liczba liczba(const std::string& t, const char* pole, const std::string& waluta) const {
    auto l = Liczba::parsuj(t);
    if (!l || l->znak() <= 0)
      throw blad("niepoprawny kurs w polu " + std::string(pole) + (waluta.empty() ? "" : " waluty " + waluta) + ": „" + t +
                 "”.");
    return *l;
  }

  std::string waluta(const std::string& t) const {
    std::string k = Upper(t);
    bool ok = k.size() == 3;
    for (char c : k) ok = ok && c >= 'A' && c <= 'Z';
    if (!ok) throw blad("niepoprawny kod waluty „" + t + "”.");
    return k;
  }

  // <ArrayOfExchangeRatesTable><ExchangeRatesTable>: Table, No, EffectiveDate, Rates/Rate (Code, Mid).
  void tabelaNBP(const xmlNode* t, std::vector<KursWaluty>& w) {
    std::string typ = tekst(dziecko(t, "Table"));
    if (!typ.empty() && Upper(typ) != "A")
      throw blad("to tabela " + typ + "; kursy średnie są w tabeli A.");
    std::string numer = tekst(dziecko(t, "No"));
    if (numer.empty()) throw blad("tabela bez numeru (No).");
    Data d = data(tekst(dziecko(t, "EffectiveDate")), "EffectiveDate");
    const xmlNode* rates = dziecko(t, "Rates");
    if (!rates) throw blad("tabela " + numer + " nie ma kursów (Rates).");
    for (const xmlNode* r : dzieci(rates, "Rate")) {
      std::string k = waluta(tekst(dziecko(r, "Code")));
      w.push_back({ZrodloNBP, k, d, numer, liczba(tekst(dziecko(r, "Mid")), "Mid", k)});
    }
  }

  // <tabela_kursow>: numer_tabeli, data_publikacji, pozycja (kod_waluty, przelicznik, kurs_sredni with a decimal comma).
  void tabelaKursow(const xmlNode* t, std::vector<KursWaluty>& w) {
    std::string typ = atrybut(t, "typ");
    if (!typ.empty() && Upper(typ) != "A") throw blad("to tabela " + typ + "; kursy średnie są w tabeli A.");
    std::string numer = tekst(dziecko(t, "numer_tabeli"));
    if (numer.empty()) throw blad("tabela bez numeru (numer_tabeli).");
    Data d = data(tekst(dziecko(t, "data_publikacji")), "data_publikacji");
    for (const xmlNode* p : dzieci(t, "pozycja")) {
      std::string k = waluta(tekst(dziecko(p, "kod_waluty")));
      Liczba kurs = liczba(tekst(dziecko(p, "kurs_sredni")), "kurs_sredni", k);
      std::string prz = tekst(dziecko(p, "przelicznik"));
      Liczba jednostka = prz.empty() ? Liczba(1) : liczba(prz, "przelicznik", k);
      if (!jednostka.calkowitaWartosc()) throw blad("niepoprawny przelicznik waluty " + k + ": „" + prz + "”.");
      // Kept per one unit, as the current format gives it (100 HUF -> 1 HUF).
      w.push_back({ZrodloNBP, k, d, numer, (kurs / jednostka).znormalizowana()});
    }
  }

  // <gesmes:Envelope><Cube><Cube time><Cube currency rate/>.
  void ebc(const xmlNode* env, std::vector<KursWaluty>& w) {
    const xmlNode* cube = dziecko(env, "Cube");
    if (!cube) throw blad("brak elementu Cube z kursami EBC.");
    for (const xmlNode* dzien : dzieci(cube, "Cube")) {
      Data d = data(atrybut(dzien, "time"), "time");
      for (const xmlNode* c : dzieci(dzien, "Cube")) {
        std::string k = waluta(atrybut(c, "currency"));
        w.push_back({ZrodloEBC, k, d, "", liczba(atrybut(c, "rate"), "rate", k)});
      }
    }
  }

 private:
  std::string plik_;
};

}  // namespace

std::vector<KursWaluty> ImportKursow::czytaj(std::string_view xml, const std::string& nazwaPliku, std::string* format) {
  Czytnik cz(nazwaPliku);
  static const bool init = (xmlInitParser(), true);
  (void)init;
  if (xml.size() > static_cast<size_t>(std::numeric_limits<int>::max())) throw cz.blad("plik jest za duży.");
  // No network, no entity substitution, no DTD loading.
  const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  Dokument doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr, opcje));
  if (!doc) {
    const xmlError* e = xmlGetLastError();
    std::string gdzie = e && e->line > 0 ? " (wiersz " + std::to_string(e->line) + ")" : "";
    throw cz.blad("to nie jest poprawny plik XML" + gdzie + ".");
  }
  if (doc->intSubset || doc->extSubset)
    throw cz.blad("plik zawiera deklarację DOCTYPE, a pliki kursów jej nie mają; nie został wczytany.");
  const xmlNode* korzen = xmlDocGetRootElement(doc.get());
  std::string k = nazwa(korzen);
  std::vector<KursWaluty> w;
  std::string f;
  if (k == "ArrayOfExchangeRatesTable") {
    f = "NBP";
    for (const xmlNode* t : dzieci(korzen, "ExchangeRatesTable")) cz.tabelaNBP(t, w);
  } else if (k == "ExchangeRatesTable") {
    f = "NBP";
    cz.tabelaNBP(korzen, w);
  } else if (k == "tabela_kursow") {
    f = "NBP (tabela_kursow)";
    cz.tabelaKursow(korzen, w);
  } else if (k == "Envelope") {
    f = "EBC";
    cz.ebc(korzen, w);
  } else {
    throw cz.blad("nieznany format (element główny „" + k + "”).");
  }
  if (w.empty()) throw cz.blad("plik nie zawiera żadnego kursu.");
  std::set<std::tuple<std::string, std::string, Data>> klucze;
  for (const auto& x : w) {
    // Rates are kept to six places: one that rounds to nothing there would be stored as zero.
    if (x.kurs.zaokraglij(6).znak() <= 0)
      throw cz.blad("kurs waluty " + x.waluta + " z dnia " + x.data.dtoc() + " jest za mały: „" + x.kurs.tekst() + "”.");
    if (!klucze.insert({x.zrodlo, x.waluta, x.data}).second)
      throw cz.blad("kurs waluty " + x.waluta + " z dnia " + x.data.dtoc() + " występuje w pliku dwa razy.");
  }
  if (format) *format = f;
  return w;
}

WynikImportuKursow ImportKursow::importuj(std::string_view xml, const std::string& nazwaPliku, MagazynKursow& m) {
  WynikImportuKursow wynik;
  auto kursy = czytaj(xml, nazwaPliku, &wynik.format);
  std::set<Data> dni;
  for (const auto& k : kursy) dni.insert(k.data);
  m.zapisz(kursy);
  wynik.kursow = static_cast<int>(kursy.size());
  wynik.tabel = static_cast<int>(dni.size());
  wynik.od = *dni.begin();
  wynik.do_ = *dni.rbegin();
  return wynik;
}

WynikImportuKursow ImportKursow::importujPlik(const std::filesystem::path& plik, MagazynKursow& m) {
  SprawdzPlikPozaBaza(plik);
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw BladWykonania("Nie można otworzyć pliku kursów walut „" + plik.string() + "”.");
  std::ostringstream s;
  s << in.rdbuf();
  return importuj(s.str(), plik.filename().string(), m);
}
