#include "DsvFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "../pliki/Pliki.h"
#include "../runtime/Adaptery.h"
#include "../runtime/PlikiBazy.h"
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"

namespace fs = std::filesystem;

namespace {
bool cyfra(char c) { return c >= '0' && c <= '9'; }

// A value written in quotes, without them: "a ""b""" gives a "b".
std::string bezCudzyslowow(const std::string& w) {
  if (w.size() < 2 || w.front() != '"' || w.back() != '"') return w;
  return StrTran(std::string_view(w).substr(1, w.size() - 2), "\"\"", "\"");
}
}  // namespace

std::string WykryjSeparator(std::string_view linia, std::string_view dany) {
  // A longer line refuses its file as it is read: its first part tells as much, at a bounded cost.
  linia = linia.substr(0, std::min(linia.size(), DsvFile::kNajdluzszyWiersz));
  const std::string kandydaci[] = {std::string(dany), ";", "\t", ",", "|"};
  std::string wybrany(dany);
  size_t najwiecej = 0;
  for (const std::string& k : kandydaci) {
    if (k.empty()) continue;
    size_t ile = 0;
    bool wCudzyslowie = false;
    for (size_t i = 0; i < linia.size(); ++i) {
      if (linia[i] == '"') wCudzyslowie = !wCudzyslowie;
      else if (!wCudzyslowie && linia.compare(i, k.size(), k) == 0) ++ile;
    }
    if (ile > najwiecej) {
      najwiecej = ile;
      wybrany = k;
    }
  }
  return wybrany;
}

bool DsvFile::load(const fs::path& plik) {
  fs::path p = SAFEPATH(plik.string());
  if (std::string o = OdmowaPlikuDoOdczytu(p); !o.empty()) {
    naglowek_.clear();
    wiersze_.clear();
    kolumn_ = 0;
    blad_ = o;
    return false;
  }
  std::error_code e;
  uintmax_t rozmiar = fs::file_size(p, e);
  if (!e && rozmiar > kNajwiekszyPlik) {
    naglowek_.clear();
    wiersze_.clear();
    kolumn_ = 0;
    blad_ = "Plik „" + plik.string() + "” jest większy niż 256 MB i nie zostanie wczytany.";
    return false;
  }
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  if (!e && f) ss << f.rdbuf();
  if (e || !f || fs::is_directory(p, e)) {
    naglowek_.clear();
    wiersze_.clear();
    kolumn_ = 0;
    blad_ = "Nie można odczytać pliku „" + plik.string() + "”.";
    return false;
  }
  return loadBytes(ss.str(), plik.string());
}

bool DsvFile::loadBytes(std::string_view bajty, std::string_view nazwa) {
  naglowek_.clear();
  wiersze_.clear();
  kolumnyPoNazwie_.clear();
  kolumn_ = 0;
  blad_.clear();
  odmowaBajtow_.clear();
  std::optional<StronaKodowa> strona = AllTrim(encoding).empty() ? WykryjStroneKodowa(bajty) : StronaKodowaONazwie(encoding);
  if (!strona) {
    blad_ = "Nieznana strona kodowa „" + encoding + "” pliku „" + std::string(nazwa) + "”.";
    return false;
  }
  if (*strona == StronaKodowa::UTF8 && bajty.substr(0, 3) != "\xEF\xBB\xBF" && !PoprawnyUtf8(bajty)) strona = StronaKodowa::CP1250;
  // A byte that is no character of the page is refused, never staged as "?".
  odmowaBajtow_ = OdmowaBajtowPliku(nazwa, bajty, *strona);
  if (!odmowaBajtow_.empty() && !odmowaBajtowPozniej) {
    blad_ = odmowaBajtow_;
    return false;
  }
  std::string tekst = TekstZPliku(bajty, *strona);

  if (settings && WielkieAscii(tekst.substr(0, 4)) == "SEP=") {
    size_t k = tekst.find_first_of("\r\n");
    std::string s = tekst.substr(4, k == std::string::npos ? std::string::npos : k - 4);
    if (!s.empty()) separator = s;
    tekst.erase(0, k == std::string::npos ? tekst.size() : k);
  }
  if (separator.empty()) separator = ",";

  bool otwarty = false;
  long wierszOtwarcia = 0, zaDlugi = 0;
  auto wiersze = podziel(tekst, otwarty, wierszOtwarcia, zaDlugi);
  if (zaDlugi) {
    blad_ = "W pliku „" + std::string(nazwa) + "” wiersz " + std::to_string(zaDlugi) + " ma ponad " +
            std::to_string(kNajdluzszyWiersz >> 20) + " MB – tak długich wierszy program nie czyta.";
    return false;
  }
  if (otwarty) {
    blad_ = "W pliku „" + std::string(nazwa) + "” cudzysłów otwarty w wierszu " + std::to_string(wierszOtwarcia) +
            " nie został zamknięty.";
    return false;
  }
  bool maNaglowek = !hasHeader;
  for (auto& w : wiersze) {
    bool pusty = w.empty();
    if (!maNaglowek) {
      if (pusty) continue;
      for (auto& n : w) naglowek_.push_back(AllTrim(n));
      maNaglowek = true;
      continue;
    }
    if (pusty) {
      if (breakOnEmptyLine) break;
      continue;
    }
    wiersze_.push_back(std::move(w));
  }
  kolumn_ = static_cast<long>(naglowek_.size());
  for (auto& w : wiersze_) kolumn_ = std::max(kolumn_, static_cast<long>(w.size()));
  return true;
}

// Rows of fields; an empty line gives a row without fields.
std::vector<std::vector<std::string>> DsvFile::podziel(const std::string& t, bool& otwarty, long& wierszOtwarcia, long& zaDlugi) const {
  const bool sprytnie = smartSplit, kwalifikator = !smartSplit && forceQualifier;
  const bool liczby = !ignoreNumeralSeparator.empty() && ignoreNumeralSeparator == separator;
  std::vector<std::vector<std::string>> wynik;
  std::vector<std::string> wiersz;
  std::string pole;
  bool poczatekPola = true, wCudzyslowie = false, cokolwiek = false;
  long linia = 1, liniaWiersza = 1;
  size_t poczatekWiersza = 0;
  const size_t n = t.size();
  zaDlugi = 0;

  auto koniecWiersza = [&](size_t i) -> size_t {
    if (rowSeparator.empty()) {
      if (t[i] == '\r') return i + 1 < n && t[i + 1] == '\n' ? 2 : 1;
      return t[i] == '\n' ? 1 : 0;
    }
    if (rowSeparator == "\n" && t[i] == '\r' && i + 1 < n && t[i + 1] == '\n') return 2;
    return t.compare(i, rowSeparator.size(), rowSeparator) == 0 ? rowSeparator.size() : 0;
  };
  auto zamknijWiersz = [&] {
    if (cokolwiek || !wiersz.empty() || !pole.empty()) wiersz.push_back(std::move(pole));
    wynik.push_back(std::move(wiersz));
    wiersz.clear();
    pole.clear();
    poczatekPola = true;
    wCudzyslowie = false;
    cokolwiek = false;
  };

  for (size_t i = 0; i < n;) {
    if (i - poczatekWiersza > kNajdluzszyWiersz) {
      zaDlugi = liniaWiersza;
      return {};
    }
    char c = t[i];
    if (c == '\n') ++linia;
    if (sprytnie && wCudzyslowie) {
      if (c == '"') {
        if (i + 1 < n && t[i + 1] == '"') {
          pole += '"';
          i += 2;
        } else {
          wCudzyslowie = false;
          ++i;
        }
      } else {
        pole += c;
        ++i;
      }
      continue;
    }
    if (sprytnie && poczatekPola && c == '"') {
      wCudzyslowie = true;
      wierszOtwarcia = linia;
      poczatekPola = false;
      cokolwiek = true;
      ++i;
      continue;
    }
    if (kwalifikator && c == '"') wCudzyslowie = !wCudzyslowie;
    bool wSrodku = kwalifikator && wCudzyslowie;
    if (!wSrodku && t.compare(i, separator.size(), separator) == 0 &&
        !(liczby && !pole.empty() && cyfra(pole.back()) && i + separator.size() < n && cyfra(t[i + separator.size()]))) {
      wiersz.push_back(std::move(pole));
      pole.clear();
      poczatekPola = true;
      cokolwiek = true;
      i += separator.size();
      continue;
    }
    if (size_t k = koniecWiersza(i)) {
      for (size_t j = i + 1; j < i + k; ++j) linia += t[j] == '\n';
      zamknijWiersz();
      i += k;
      poczatekWiersza = i;
      liniaWiersza = linia;
      continue;
    }
    pole += c;
    poczatekPola = false;
    cokolwiek = true;
    ++i;
  }
  otwarty = sprytnie && wCudzyslowie;
  if (cokolwiek || !wiersz.empty() || !pole.empty()) zamknijWiersz();
  return wynik;
}

std::optional<std::string> DsvFile::getData(long wiersz, long kolumna) const {
  if (wiersz < 1 || wiersz > rowCount() || kolumna < 1 || kolumna > kolumn_) return std::nullopt;
  const auto& w = wiersze_[static_cast<size_t>(wiersz - 1)];
  std::string v = static_cast<size_t>(kolumna) <= w.size() ? w[static_cast<size_t>(kolumna - 1)] : std::string();
  return trimQuota ? bezCudzyslowow(v) : v;
}

long DsvFile::kolumna(std::string_view nazwa) const {
  // Every name of every field is sought in the header: by a map made once, not by a walk over it each time.
  if (kolumnyPoNazwie_.empty())
    for (size_t i = naglowek_.size(); i-- > 0;) kolumnyPoNazwie_[Upper(naglowek_[i])] = static_cast<long>(i + 1);
  const auto k = kolumnyPoNazwie_.find(Upper(AllTrim(nazwa)));
  return k == kolumnyPoNazwie_.end() ? 0 : k->second;
}

std::optional<std::string> DsvFile::getData(long wiersz, std::string_view nazwa) const {
  long k = kolumna(nazwa);
  if (k == 0) return std::nullopt;
  return getData(wiersz, k);
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<DsvFile> rDsvFile("DsvFile", "", "Rdzen", [](Definicja<DsvFile>& d) {
  using F = DsvFile;
  d.konstruktor<>()
      .pole("settings", &F::settings)
      .pole("parseDefinitions", &F::parseDefinitions)
      .pole("hasHeader", &F::hasHeader)
      .pole("smartSplit", &F::smartSplit)
      .pole("forceQualifier", &F::forceQualifier)
      .pole("ignoreNumeralSeparator", &F::ignoreNumeralSeparator)
      .pole("separator", &F::separator)
      .pole("rowSeparator", &F::rowSeparator)
      .pole("encoding", &F::encoding)
      .pole("trimQuota", &F::trimQuota)
      .pole("breakOnEmptyLine", &F::breakOnEmptyLine)
      .metoda("load", [](F& f, Argumenty a) { return Wartosc(f.load(arg(a, 0).tekstLub(""))); })
      .metoda("error", &F::error)
      .metoda("rowCount", &F::rowCount)
      .metoda("colCount", &F::colCount)
      // The column by its number or by its name; NIL where the row has no such value.
      .metoda("getData", [](F& f, Argumenty a) {
        const long w = arg(a, 0).calkowitaLub(0);
        auto v = arg(a, 1).jestTekst() ? f.getData(w, arg(a, 1).tekst()) : f.getData(w, arg(a, 1).calkowitaLub(0));
        return v ? Wartosc(*v) : Wartosc();
      });
});
}  // namespace
