/*
 * Fills, checks, saves and hashes one XML form, and turns program values into the form's texts and
 * back. The document lives in oXml: zbuduj makes it with wypelnijXml, while wczytaj puts a ready
 * one there. sprawdz, zapisz and hash call zbuduj only when they need a document and oXml is
 * empty, so once it is set, later changes of the source data show only after another zbuduj. With
 * nothing in memory, zapisz and hash turn to a stored file first, by cWefoRef and then by
 * cWefoHash, and build only when neither leads to one.
 */
#include "WefoFormularz.h"

#include <ctime>

#include "FA_VAT.h"
#include "platform/firma/OpcjeProgramu.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/pliki/Pliki.h"
#include "platform/vuvaroza/KodKraju.h"
#include "platform/runtime/Zegar.h"
#include "wefo/Wefo.h"
#include "platform/rdzen/Oczekiwanie.h"

namespace {
// White space as the schemas' texts treat it: blanks, tabs and line ends.
bool biale(char z) { return z == ' ' || z == '\t' || z == '\r' || z == '\n'; }

std::string trimBiale(std::string_view t) {
  size_t a = 0, b = t.size();
  while (a < b && biale(t[a])) ++a;
  while (b > a && biale(t[b - 1])) --b;
  return std::string(t.substr(a, b - a));
}

// Trims before the cut so that leading blanks do not use up the limit, and again after it because
// the cut can fall just behind a blank: "ab cd" cut to 3 gives "ab", not "ab ".
std::string tekstDo(std::string_view t, long ile) { return trimBiale(Left(trimBiale(t), ile)); }

bool cyfra(char z) { return z >= '0' && z <= '9'; }

// The clock's moment (local time) as UTC: the schema compares date-times
// with its limits given in UTC.
std::string terazUtc() {
  Data d = Zegar::dzis();
  std::string c = Zegar::czas();
  std::tm t{};
  t.tm_year = d.rok() - 1900;
  t.tm_mon = d.miesiac() - 1;
  t.tm_mday = d.dzien();
  t.tm_hour = std::stoi(c.substr(0, 2));
  t.tm_min = std::stoi(c.substr(3, 2));
  t.tm_sec = std::stoi(c.substr(6, 2));
  // With -1 mktime itself decides whether summer time applies. In Polish time 14:30 on 1 July
  // becomes 12:30Z and on 1 January 13:30Z; a fixed 0 would put the summer moments an hour off.
  t.tm_isdst = -1;
  std::time_t s = std::mktime(&t);
  std::tm u{};
  gmtime_r(&s, &u);
  char bufor[32];
  std::strftime(bufor, sizeof bufor, "%Y-%m-%dT%H:%M:%SZ", &u);
  return bufor;
}

const char kCzasOd[] = "<DataWytworzeniaFa>";
const char kCzasDo[] = "</DataWytworzeniaFa>";

// A plain text search, without parsing, so it relies on the start tag being written exactly as in
// kCzasOd, with no prefix or attribute. Empty text stands both for no earlier file and for a file
// without the element; zbuduj then takes the current time.
std::string czasZTekstu(const std::string& xml) {
  size_t a = xml.find(kCzasOd);
  if (a == std::string::npos) return {};
  a += sizeof kCzasOd - 1;
  size_t b = xml.find(kCzasDo, a);
  return b == std::string::npos ? std::string() : xml.substr(a, b - a);
}

}  // namespace

// Only starting values: the constructors of FA_VAT_2 and FA_VAT_3 replace both with those of their
// own schema.
WefoFormularz::WefoFormularz() : nameSpace("http://crd.gov.pl/wzor/"), wariantFormularza(1) {}
WefoFormularz::~WefoFormularz() = default;

// ---------------------------------------------------------------- formatters

std::string WefoFormularz::formatujDate(const Data& d) {
  // The placeholder keeps the shape of a date but is not a valid XML Schema date, so an optional
  // date has to be tested for emptiness before its element is added.
  if (d.pusta()) return "0000-00-00";
  return PadL(std::to_string(d.rok()), 4, '0') + "-" + PadL(std::to_string(d.miesiac()), 2, '0') + "-" +
         PadL(std::to_string(d.dzien()), 2, '0');
}

std::string WefoFormularz::formatujTekst(std::string_view t) { return tekstDo(t, 256); }
std::string WefoFormularz::formatujTekst20(std::string_view t) { return tekstDo(t, 20); }
std::string WefoFormularz::formatujTekst50(std::string_view t) { return tekstDo(t, 50); }
std::string WefoFormularz::formatujTekst512(std::string_view t) { return tekstDo(t, 512); }

// An empty country counts as Poland. A text that KodKraju does not find is passed on in capitals
// instead of being refused.
std::string WefoFormularz::formatujKraj(std::string_view kraj) {
  std::string k = AllTrim(kraj);
  if (k.empty()) return "PL";
  const Kraj* z = KodKraju::znajdz(k);
  if (!z) return Upper(k);
  // The VAT prefix of Greece is EL; ISO 3166 names it GR.
  std::string kod = z->kod;
  return kod == "EL" ? "GR" : kod;
}

std::string WefoFormularz::formatujKwote(const Liczba& l, int miejsca) { return Zaokraglij(l, miejsca).format(miejsca, false, '.'); }
std::string WefoFormularz::formatujIlosc(const Liczba& l, int miejsca) { return formatujKwote(l, miejsca); }

// Without an argument the number comes from the NIP field of the current work area, so the result
// then depends on which area is selected. "123-456-78-90" gives "1234567890".
std::string WefoFormularz::formatujNip(std::optional<std::string_view> nip) {
  std::string n = nip ? std::string(*nip) : (PoleIstnieje("NIP") ? FieldGet("NIP").tekstLub("") : "");
  return AllTrim(StrTran(n, "-"));
}

std::string WefoFormularz::formatuj(const Wartosc& w) {
  if (w.jestData()) return formatujDate(w.dataLub());
  if (w.jestLiczba()) return formatujKwote(w.liczbaLub(Liczba(0)));
  if (w.jestLogiczna()) return formatujWybor1(w.logicznaLub(false));
  if (w.jestTekst()) return formatujTekst(w.tekstLub(""));
  return StrTrim(w);
}

// ---------------------------------------------------------------- parsers

std::optional<Data> WefoFormularz::parsujDate(std::string_view t) {
  Data d = Data::zIso(AllTrim(t));
  if (d.pusta()) return std::nullopt;
  return d;
}

// No value and zero are kept apart by the kind of input: a numeric zero and a blank text give
// nullopt, but the text "0" gives 0, and so does a text that does not start with a number, such as
// "abc".
std::optional<Liczba> WefoFormularz::parsujKwote(const Wartosc& w) {
  if (w.jestLiczba()) {
    Liczba l = w.liczbaLub(Liczba(0));
    if (l.zero()) return std::nullopt;
    return l;
  }
  std::string t = w.tekstLub("");
  if (AllTrim(t).empty()) return std::nullopt;
  // The number at the start of the text: an optional "-", digits, a "." and decimals.
  std::string s = LTrim(t);
  size_t i = 0;
  std::string n;
  if (i < s.size() && s[i] == '-') n += s[i++];
  size_t cyfry = 0;
  while (i < s.size() && cyfra(s[i])) n += s[i++], ++cyfry;
  // The point is taken only when a digit follows it: "12.50 PLN" gives 12.50, while "12." and
  // "12.x" give 12. Text after the number is ignored.
  if (cyfry > 0 && i + 1 < s.size() && s[i] == '.' && cyfra(s[i + 1])) {
    n += s[i++];
    while (i < s.size() && cyfra(s[i])) n += s[i++];
  }
  if (cyfry == 0) return Liczba(0);
  auto l = Liczba::parsuj(n);
  return l ? *l : Liczba(0);
}

// Splits the address in place. The three other parameters are cleared before adres is read, so
// none of them may be the same string as adres.
void WefoFormularz::parsujAdres(std::string& adres, std::string& kod, std::string& miasto, std::string& kraj) {
  kod.clear();
  miasto.clear();
  kraj.clear();
  if (adres.empty()) return;
  // A Polish postal code between blanks: " 00-950 ".
  const std::string& a = adres;
  // "ul. Prosta 1, 00-950 Warszawa" matches at the blank before the code: kod becomes "00-950",
  // the text after it goes to parsujKraj for town and country, and adres keeps "ul. Prosta 1"
  // without its comma. The first match wins, and a code at the very start or end of the text is
  // not recognised, as it lacks a blank on one side.
  for (size_t i = 0; i + 7 < a.size(); ++i) {
    if (a[i] == ' ' && cyfra(a[i + 1]) && cyfra(a[i + 2]) && a[i + 3] == '-' && cyfra(a[i + 4]) && cyfra(a[i + 5]) && cyfra(a[i + 6]) &&
        a[i + 7] == ' ') {
      kod = AllTrim(a.substr(i, 7));
      std::string m = AllTrim(a.substr(i + 7));
      std::string reszta = AllTrim(a.substr(0, i));
      if (!reszta.empty() && reszta.back() == ',') reszta = AllTrim(reszta.substr(0, reszta.size() - 1));
      auto p = KodKraju::parsujKraj(m);
      miasto = p[0];
      kraj = p[1];
      // Assigned last because a is a reference to adres, and everything above still reads the full
      // text through it.
      adres = reszta;
      return;
    }
  }
  // Without a postal code only the country is split off; the town, if there is one, stays in adres
  // and miasto stays empty.
  auto p = KodKraju::parsujKraj(adres);
  adres = p[0];
  kraj = p[1];
}

// ---------------------------------------------------------------- the document

std::vector<XmlElementPtr> WefoFormularz::select(std::string_view s) const { return oXml ? oXml->select(s) : std::vector<XmlElementPtr>{}; }
std::optional<std::string> WefoFormularz::selectValue(std::string_view s) const { return oXml ? oXml->selectValue(s) : std::nullopt; }
std::string WefoFormularz::selectTextValue(std::string_view s) const { return oXml ? oXml->selectTextValue(s) : std::string(); }

WefoFormularz& WefoFormularz::wczytaj(std::shared_ptr<XmlDocument> doc) {
  // Must come first, since the selections below read from oXml. A null document leaves the codes
  // empty and the variant 0.
  oXml = std::move(doc);
  kodFormularza = selectTextValue("/Faktura/Naglowek/KodFormularza");
  kodSystemowy = selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy");
  wersjaSchemy = selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy");
  auto w = parsujKwote(Wartosc(selectTextValue("/Faktura/Naglowek/WariantFormularza")));
  wariantFormularza = Wartosc(w ? Liczba(w->calkowita()) : Liczba(0));
  return *this;
}

// No key means no kept copy: zbuduj then builds once with the current time and writes nothing.
std::optional<std::filesystem::path> WefoFormularz::plikKopii() const {
  std::string k = kluczKopii();
  if (k.empty()) return std::nullopt;
  return PlikWFolderze(std::filesystem::path(NORMALIZEDIR(Host().KatalogDanych().string())) / "Wefo" / "Wytworzone", k + ".xml");
}

void WefoFormularz::zbuduj() {
  Oczekiwanie o("Trwa tworzenie pliku Wefo");
  // Starts from a fresh document each time, and one zbuduj can run it twice, so wypelnijXml must
  // give the same content when repeated. oXml keeps the last build.
  auto buduj = [this](const std::string& czas) {
    czasWytworzenia_ = czas;
    oXml = std::make_shared<XmlDocument>();
    oXml->trim = true;
    oXml->indent = true;
    wypelnijXml();
    return oXml->save();
  };
  auto kopia = plikKopii();
  std::string dawny;
  if (kopia && std::filesystem::exists(*kopia)) dawny = WczytajPlikBinarnie(*kopia, XmlDocument::MaksRozmiar);
  // An unchanged invoice is built with the time of its first build, so it
  // gives the very bytes it gave then; a changed one is a new file of now.
  std::string czas = czasZTekstu(dawny);
  std::string tekst = buduj(czas.empty() ? terazUtc() : czas);
  if (!czas.empty() && tekst != dawny) tekst = buduj(terazUtc());
  // Identical text leaves the kept file untouched. With no earlier file dawny is empty, so the
  // first build is written.
  if (kopia && tekst != dawny) {
    std::filesystem::create_directories(kopia->parent_path());
    ZapiszPlikAtomowo(*kopia, tekst);
  }
}

std::filesystem::path WefoFormularz::plikSchematu() const {
  std::filesystem::path wzgledna = std::filesystem::path("Wefo") / schema;
  return std::filesystem::path(NORMALIZEDIR(Host().KatalogDanychProgramu(wzgledna).string())) / wzgledna;
}

bool WefoFormularz::sprawdz(bool cichy, std::string* komunikat) {
  std::string k;
  std::unique_ptr<Oczekiwanie> o;
  if (!cichy) o = std::make_unique<Oczekiwanie>("Trwa sprawdzanie poprawności danych");
  // Each outcome leaves through here. The waiting notice is closed before a message is shown, and
  // komunikat receives the text even in silent mode.
  auto zakoncz = [&](bool wynik) {
    o.reset();
    if (komunikat) *komunikat = k;
    if (!cichy) {
      if (wynik) PowiadomienieZMozliwosciaUkrycia(k);
      else Niepowodzenie(k);
    }
    return wynik;
  };
  if (schema.empty()) {
    k = "Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie " + kodFormularza;
    return zakoncz(false);
  }
  std::filesystem::path plik = plikSchematu();
  if (!std::filesystem::exists(plik)) {
    k = "Brak pliku \"" + plik.string() + "\" struktury dokumentu XML dla typu dokumentu o kodzie " + kodFormularza;
    return zakoncz(false);
  }
  // Three states: empty when building or validating threw an exception, otherwise the validator's
  // answer. An empty one is reported as impossible to check, not as an invalid structure.
  std::optional<bool> wynik;
  std::string blad;
  try {
    if (!oXml) zbuduj();
    wynik = oXml->schemaValidate(plik);
    if (!*wynik) blad = oXml->opisBleduWalidacji();
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
  }
  if (!wynik) {
    k = "Struktura nie może być sprawdzona";
    return zakoncz(false);
  }
  // What the law asks of the content comes first: it says what to put right,
  // and the switch of the schema check does not waive it.
  if (std::string tresc = bladTresci(); !tresc.empty()) {
    k = tresc;
    return zakoncz(false);
  }
  if (*wynik) {
    // The option only selects the message here; the result is already settled by wynik.
    if (!OpcjaLogiczna("spradzajPoprawnoscDokumentowXml"))
      k = "Wyłączono sprawdzanie poprawności schematu ustawieniem SpradzajPoprawnoscDokumentowXml w pliku Opcje.ini w folderze "
          "programu";
    else
      k = "Struktura pliku XML jest prawidłowa";
    return zakoncz(true);
  }
  // The user is told why, so that the invoice can be put right.
  k = "Struktura pliku XML nie jest prawidłowa" + (blad.empty() ? std::string() : ": " + blad);
  return zakoncz(false);
}

// The return value tells what happened: nullopt when a stored file was copied or there is no
// document, the XML text itself when plik is empty, and an empty string when the document was
// written to plik.
std::optional<std::string> WefoFormularz::zapisz(const std::filesystem::path& plik) {
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc("WefoFormularz():zapisz " + plik.string()));
  if (!oXml) {
    std::string ref = AllTrim(cWefoRef);
    if (!ref.empty()) {
      auto p = Wefo::plikNumeru(ref);
      if (std::filesystem::exists(p)) {
        COPYFILE(p, plik);
        return std::nullopt;
      }
    }
    if (!AllTrim(cWefoHash).empty()) {
      COPYFILE(Wefo::plikHash(cWefoHash), plik);
      return std::nullopt;
    }
    zbuduj();
  }
  if (!oXml) return std::nullopt;
  if (plik.empty()) return oXml->save();
  oXml->save(plik);
  return std::string();
}

// Follows the order of sources in zapisz, but also tests that the file named by cWefoHash exists
// before using it. A stored file is hashed from its bytes as read, not parsed and saved again,
// since a changed blank would change the hash. When it has to build, zbuduj may also write the
// kept copy.
std::string WefoFormularz::hash() {
  std::string tekst;
  if (oXml) {
    tekst = oXml->save();
  } else {
    std::optional<std::filesystem::path> kopia;
    if (std::string ref = AllTrim(cWefoRef); !ref.empty()) {
      auto p = Wefo::plikNumeru(ref);
      if (std::filesystem::exists(p)) kopia = p;
    }
    if (!kopia && !AllTrim(cWefoHash).empty()) {
      auto p = Wefo::plikHash(cWefoHash);
      if (std::filesystem::exists(p)) kopia = p;
    }
    if (kopia) {
      tekst = WczytajPlikBinarnie(*kopia, XmlDocument::MaksRozmiar);
    } else {
      zbuduj();
      tekst = oXml ? oXml->save() : std::string();
    }
  }
  return FA_VAT::obliczHash(tekst);
}
