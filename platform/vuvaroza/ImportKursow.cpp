#include "ImportKursow.h"

#include "../runtime/Bledy.h"
#include "../runtime/PlikiBazy.h"
#include "../xml/XmlDocument.h"

#include <fstream>
#include <set>
#include <sstream>

namespace {

// The namespaces of the central bank's envelope and of its rate cubes.
constexpr char kGesmes[] = "http://www.gesmes.org/xml/2002-08-01";
constexpr char kEurofxref[] = "http://www.ecb.int/vocabulary/2002-08-01/eurofxref";

std::string tekst(const XmlElement& e, std::string_view sciezka) { return AllTrim(e.selectTextValue(sciezka)); }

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
  void tabelaNBP(const XmlElement& t, std::vector<KursWaluty>& w) {
    std::string typ = tekst(t, "/Table");
    if (!typ.empty() && Upper(typ) != "A")
      throw blad("to tabela " + typ + "; kursy średnie są w tabeli A.");
    std::string numer = tekst(t, "/No");
    if (numer.empty()) throw blad("tabela bez numeru (No).");
    Data d = data(tekst(t, "/EffectiveDate"), "EffectiveDate");
    if (!t.selectSingleNode("/Rates")) throw blad("tabela " + numer + " nie ma kursów (Rates).");
    for (const auto& r : t.select("/Rates/Rate")) {
      std::string k = waluta(tekst(*r, "/Code"));
      w.push_back({ZrodloNBP, k, d, numer, liczba(tekst(*r, "/Mid"), "Mid", k)});
    }
  }

  // <tabela_kursow>: numer_tabeli, data_publikacji, pozycja (kod_waluty, przelicznik, kurs_sredni with a decimal comma).
  void tabelaKursow(const XmlElement& t, std::vector<KursWaluty>& w) {
    std::string typ = tekst(t, "/@typ");
    if (!typ.empty() && Upper(typ) != "A") throw blad("to tabela " + typ + "; kursy średnie są w tabeli A.");
    std::string numer = tekst(t, "/numer_tabeli");
    if (numer.empty()) throw blad("tabela bez numeru (numer_tabeli).");
    Data d = data(tekst(t, "/data_publikacji"), "data_publikacji");
    for (const auto& p : t.select("/pozycja")) {
      std::string k = waluta(tekst(*p, "/kod_waluty"));
      Liczba kurs = liczba(tekst(*p, "/kurs_sredni"), "kurs_sredni", k);
      std::string prz = tekst(*p, "/przelicznik");
      Liczba jednostka = prz.empty() ? Liczba(1) : liczba(prz, "przelicznik", k);
      if (!jednostka.calkowitaWartosc()) throw blad("niepoprawny przelicznik waluty " + k + ": „" + prz + "”.");
      // Kept per one unit, as the current format gives it (100 HUF -> 1 HUF).
      w.push_back({ZrodloNBP, k, d, numer, (kurs / jednostka).znormalizowana()});
    }
  }

  // <gesmes:Envelope><Cube><Cube time><Cube currency rate/>, the cubes in the reference rates' namespace.
  void ebc(XmlElement& env, std::vector<KursWaluty>& w) {
    env.uzyjPrzestrzeni(kEurofxref);
    if (!env.selectSingleNode("/Cube")) throw blad("brak elementu Cube z kursami EBC.");
    for (const auto& dzien : env.select("/Cube/Cube")) {
      Data d = data(tekst(*dzien, "/@time"), "time");
      for (const auto& c : dzien->select("/Cube")) {
        std::string k = waluta(tekst(*c, "/@currency"));
        w.push_back({ZrodloEBC, k, d, "", liczba(tekst(*c, "/@rate"), "rate", k)});
      }
    }
  }

 private:
  std::string plik_;
};

}  // namespace

std::vector<KursWaluty> ImportKursow::czytaj(std::string_view xml, const std::string& nazwaPliku, std::string* format) {
  Czytnik cz(nazwaPliku);
  // The safe parser of the framework: no network, no entities, no DTD.
  XmlDocument doc;
  try {
    doc.loadText(xml);
  } catch (const BladXml& e) {
    if (e.powod == BladXml::Powod::Doctype) throw cz.blad("plik zawiera deklarację DOCTYPE, a pliki kursów jej nie mają; nie został wczytany.");
    if (e.powod == BladXml::Powod::ZaDuzy) throw cz.blad("plik jest za duży.");
    if (e.powod == BladXml::Powod::Pusty) throw cz.blad("plik jest pusty.");
    throw cz.blad("to nie jest poprawny plik XML" + (e.wiersz > 0 ? " (wiersz " + std::to_string(e.wiersz) + ")" : std::string()) + ".");
  }
  // Each format by its root's namespace and local name, whatever prefix the file writes.
  XmlElementPtr korzen = doc.getRootElement()->getChildList().front();
  const std::string k = korzen->nazwaLokalna(), ns = korzen->przestrzenNazw();
  std::vector<KursWaluty> w;
  std::string f;
  if (ns.empty() && k == "ArrayOfExchangeRatesTable") {
    f = "NBP";
    for (const auto& t : korzen->select("/ExchangeRatesTable")) cz.tabelaNBP(*t, w);
  } else if (ns.empty() && k == "ExchangeRatesTable") {
    f = "NBP";
    cz.tabelaNBP(*korzen, w);
  } else if (ns.empty() && k == "tabela_kursow") {
    f = "NBP (tabela_kursow)";
    cz.tabelaKursow(*korzen, w);
  } else if (ns == kGesmes && k == "Envelope") {
    f = "EBC";
    cz.ebc(*korzen, w);
  } else {
    throw cz.blad("nieznany format (element główny „" + k + "”" + (ns.empty() ? std::string() : " w przestrzeni nazw „" + ns + "”") + ").");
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
  SprawdzPlikDoOdczytu(plik);
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw BladWykonania("Nie można otworzyć pliku kursów walut „" + plik.string() + "”.");
  std::ostringstream s;
  s << in.rdbuf();
  return importuj(s.str(), plik.filename().string(), m);
}
