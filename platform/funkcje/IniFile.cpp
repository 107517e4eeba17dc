#include "IniFile.h"

#include <unistd.h>

#include "../runtime/BledySystemu.h"
#include "../runtime/Adaptery.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "../runtime/Blad.h"
#include "../runtime/Kodowanie.h"
#include "../runtime/Tekst.h"
#include "../runtime/ZapisPliku.h"

namespace {
bool maNieAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return true;
  return false;
}
// UTF-16 text (either byte order, after its mark) as UTF-8.
std::string zUtf16(std::string_view b) {
  bool le = static_cast<unsigned char>(b[0]) == 0xFF;
  auto jednostka = [&](size_t i) -> uint32_t {
    auto x = static_cast<unsigned char>(b[i]), y = static_cast<unsigned char>(b[i + 1]);
    return le ? uint32_t(x | (y << 8)) : uint32_t((x << 8) | y);
  };
  std::string w;
  for (size_t i = 2; i + 1 < b.size(); i += 2) {
    uint32_t c = jednostka(i);
    if (c >= 0xD800 && c < 0xDC00 && i + 3 < b.size()) {
      uint32_t d = jednostka(i + 2);
      if (d >= 0xDC00 && d < 0xE000) c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00), i += 2;
    }
    if (c >= 0xD800 && c < 0xE000) c = '?';
    if (c < 0x80) {
      w += char(c);
    } else if (c < 0x800) {
      w += char(0xC0 | (c >> 6)), w += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      w += char(0xE0 | (c >> 12)), w += char(0x80 | ((c >> 6) & 0x3F)), w += char(0x80 | (c & 0x3F));
    } else {
      w += char(0xF0 | (c >> 18)), w += char(0x80 | ((c >> 12) & 0x3F)), w += char(0x80 | ((c >> 6) & 0x3F)), w += char(0x80 | (c & 0x3F));
    }
  }
  return w;
}

// Section and key names: case-insensitive including Polish letters, and
// without the blanks around them, which the file cannot keep (a line is read trimmed).
bool rowne(std::string_view a, std::string_view b) { return Upper(AllTrim(a)) == Upper(AllTrim(b)); }
}  // namespace

bool IniFile::load(const std::filesystem::path& s) {
  sciezka_ = s;
  return load();
}

bool IniFile::load() {
  linie_.clear();
  std::ifstream f(sciezka_, std::ios::binary);
  if (!f) return false;
  std::stringstream ss;
  ss << f.rdbuf();
  std::string surowe = ss.str();
  bool utf16 = surowe.size() >= 2 && (surowe.compare(0, 2, "\xFF\xFE") == 0 || surowe.compare(0, 2, "\xFE\xFF") == 0);
  if (utf16) {
    // Read as text and written back as UTF-8 with its mark: nothing is lost either way.
    bom_ = utf8_ = true;
    loadText(zUtf16(surowe));
    return true;
  }
  bom_ = surowe.size() >= 3 && surowe.compare(0, 3, "\xEF\xBB\xBF") == 0;
  if (bom_) surowe.erase(0, 3);
  utf8_ = bom_ || (maNieAscii(surowe) && PoprawnyUtf8(surowe));
  loadText(utf8_ ? surowe : DoUtf8(surowe, StronaKodowa::CP1250));
  return true;
}

void IniFile::loadText(std::string_view tekst) {
  linie_.clear();
  // Lines end with CR LF, LF, or (old editors) CR alone.
  std::string t = StrTran(std::string(tekst), "\r\n", "\n");
  std::replace(t.begin(), t.end(), '\r', '\n');
  for (std::string l : Podziel(t, "\n")) {
    Linia li;
    std::string t = AllTrim(l);
    if (t.size() >= 2 && t.front() == '[' && t.back() == ']') {
      li.rodzaj = Linia::Sekcja;
      li.sekcja = AllTrim(t.substr(1, t.size() - 2));
    } else if (!t.empty() && t[0] != ';' && t[0] != '#' && t.find('=') != std::string::npos) {
      size_t p = t.find('=');
      li.rodzaj = Linia::Klucz;
      li.klucz = AllTrim(t.substr(0, p));
      li.wartosc = AllTrim(t.substr(p + 1));
      // A value kept in quotes keeps its own spaces (and quotes of its own).
      if (li.wartosc.size() >= 2 && li.wartosc.front() == '"' && li.wartosc.back() == '"')
        li.wartosc = li.wartosc.substr(1, li.wartosc.size() - 2);
    } else {
      li.tekst = l;
    }
    linie_.push_back(std::move(li));
  }
  // A final newline leaves one empty line behind: drop it so round trips are stable.
  if (!linie_.empty() && linie_.back().rodzaj == Linia::Inna && linie_.back().tekst.empty()) linie_.pop_back();
}

long IniFile::znajdzSekcje(std::string_view sekcja) const {
  for (size_t i = 0; i < linie_.size(); ++i)
    if (linie_[i].rodzaj == Linia::Sekcja && rowne(linie_[i].sekcja, sekcja)) return static_cast<long>(i);
  return -1;
}

long IniFile::znajdzKlucz(std::string_view sekcja, std::string_view klucz) const {
  long s = znajdzSekcje(sekcja);
  if (s < 0) return -1;
  for (size_t i = static_cast<size_t>(s) + 1; i < linie_.size() && linie_[i].rodzaj != Linia::Sekcja; ++i)
    if (linie_[i].rodzaj == Linia::Klucz && rowne(linie_[i].klucz, klucz)) return static_cast<long>(i);
  return -1;
}

std::string IniFile::get(std::string_view sekcja, std::string_view klucz) const {
  long i = znajdzKlucz(sekcja, klucz);
  if (i >= 0) return linie_[static_cast<size_t>(i)].wartosc;
  if (!domyslne_) return {};
  return domyslne_->has(sekcja, klucz) ? domyslne_->get(sekcja, klucz) : domyslne_->get("*", klucz);
}

bool IniFile::has(std::string_view sekcja, std::string_view klucz) const {
  return znajdzKlucz(sekcja, klucz) >= 0 || (domyslne_ && (domyslne_->has(sekcja, klucz) || domyslne_->has("*", klucz)));
}

bool IniFile::withDefault(std::shared_ptr<const IniFile> domyslne) {
  for (const IniFile* d = domyslne.get(); d; d = d->domyslne_.get())
    if (d == this) return false;
  domyslne_ = std::move(domyslne);
  return true;
}

void IniFile::update(std::string_view sekcja, std::string_view klucz, std::string_view wartosc) {
  // What the file could not give back as written is refused: a key read as a
  // comment or as a section, a section name that would end its own header.
  std::string k = AllTrim(klucz);
  if (k.empty() || k[0] == ';' || k[0] == '#' || klucz.find_first_of("=\r\n[") != std::string_view::npos ||
      wartosc.find_first_of("\r\n") != std::string_view::npos)
    throw BladWykonania("Nieprawidłowy klucz lub wartość w pliku INI: " + std::string(klucz) + ".");
  if (AllTrim(sekcja).empty() || sekcja.find_first_of("[]\r\n") != std::string_view::npos)
    throw BladWykonania("Nieprawidłowa nazwa sekcji w pliku INI: " + std::string(sekcja) + ".");
  long i = znajdzKlucz(sekcja, klucz);
  if (i >= 0) {
    linie_[static_cast<size_t>(i)].wartosc = std::string(wartosc);
    return;
  }
  long s = znajdzSekcje(sekcja);
  Linia li;
  li.rodzaj = Linia::Klucz;
  li.klucz = k;
  li.wartosc = std::string(wartosc);
  if (s < 0) {
    Linia nag;
    nag.rodzaj = Linia::Sekcja;
    nag.sekcja = AllTrim(sekcja);
    linie_.push_back(nag);
    linie_.push_back(li);
    return;
  }
  // After the section's last key, before trailing blank lines.
  size_t poz = static_cast<size_t>(s) + 1;
  for (size_t k = poz; k < linie_.size() && linie_[k].rodzaj != Linia::Sekcja; ++k)
    if (linie_[k].rodzaj == Linia::Klucz) poz = k + 1;
  linie_.insert(linie_.begin() + static_cast<long>(poz), li);
}

void IniFile::deleteKey(std::string_view sekcja, std::string_view klucz) {
  long i = znajdzKlucz(sekcja, klucz);
  if (i >= 0) linie_.erase(linie_.begin() + i);
}

void IniFile::deleteSection(std::string_view sekcja) {
  long s = znajdzSekcje(sekcja);
  if (s < 0) return;
  size_t k = static_cast<size_t>(s) + 1;
  while (k < linie_.size() && linie_[k].rodzaj != Linia::Sekcja) ++k;
  linie_.erase(linie_.begin() + s, linie_.begin() + static_cast<long>(k));
}

std::vector<std::string> IniFile::sections() const {
  std::vector<std::string> w;
  for (const auto& l : linie_)
    if (l.rodzaj == Linia::Sekcja) w.push_back(l.sekcja);
  return w;
}

std::vector<std::string> IniFile::keys(std::string_view sekcja) const {
  std::vector<std::string> w;
  long s = znajdzSekcje(sekcja);
  if (s < 0) return w;
  for (size_t i = static_cast<size_t>(s) + 1; i < linie_.size() && linie_[i].rodzaj != Linia::Sekcja; ++i)
    if (linie_[i].rodzaj == Linia::Klucz) w.push_back(linie_[i].klucz);
  return w;
}

std::string IniFile::text() const {
  std::string w;
  for (const auto& l : linie_) {
    switch (l.rodzaj) {
      case Linia::Sekcja: w += "[" + l.sekcja + "]"; break;
      case Linia::Klucz: {
        // Spaces at either end, or quotes around, would be lost on reading: quote the value.
        const std::string& v = l.wartosc;
        bool cytuj = !v.empty() && (std::isspace(static_cast<unsigned char>(v.front())) ||
                                    std::isspace(static_cast<unsigned char>(v.back())) ||
                                    (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
        w += l.klucz + "=" + (cytuj ? "\"" + v + "\"" : v);
        break;
      }
      case Linia::Inna: w += l.tekst; break;
    }
    w += "\r\n";
  }
  return w;
}

void IniFile::save(const std::filesystem::path& s) {
  sciezka_ = s;
  save();
}

void IniFile::save() const {
  if (sciezka_.empty()) throw BladWykonania("Nie wskazano pliku INI do zapisu.");
  std::string t = text();
  std::string dane = utf8_ ? t : ZUtf8(t, StronaKodowa::CP1250);
  bool bom = bom_;
  // A letter code page 1250 lacks would become "?": the file goes to UTF-8 instead.
  if (!utf8_ && DoUtf8(dane, StronaKodowa::CP1250) != t) dane = t, bom = true;
  if (bom) dane = "\xEF\xBB\xBF" + dane;
  std::error_code ec;
  if (sciezka_.has_parent_path()) std::filesystem::create_directories(sciezka_.parent_path(), ec);
  // A temporary name of this process's own: two programs saving one file at
  // once (window positions of two open programs) must not take each other's.
  std::filesystem::path tmp = sciezka_;
  tmp += ".tmp" + std::to_string(getpid());
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << dane;
    f.flush();
    if (!f) throw BladWykonania("Nie można zapisać pliku " + sciezka_.string() + ".");
  }
  std::filesystem::rename(tmp, sciezka_, ec);
  if (ec) throw BladWykonania("Nie można zapisać pliku " + sciezka_.string() + ": " + OpisBleduSystemu(ec) + ".");
}

namespace {
Rejestracja<IniFile> rIniFile("IniFile", "", "Rdzen", [](Definicja<IniFile>& d) {
  d.konstruktor([](Argumenty a) {
     return arg(a, 0).jestTekst() ? std::make_shared<IniFile>(arg(a, 0).tekst()) : std::make_shared<IniFile>();
   })
      // load(path): false when there is no such file (the INI is then empty).
      // load(path), or load(nil, text) for an INI held in memory (a portal's
      // answer); a third argument is accepted and changes nothing.
      .metoda("load", [](IniFile& i, Argumenty a) {
        if (arg(a, 0).jestTekst() && !AllTrim(arg(a, 0).tekst()).empty()) return Wartosc(i.load(arg(a, 0).tekst()));
        if (arg(a, 1).jestTekst()) {
          i.loadText(arg(a, 1).tekst());
          return Wartosc(true);
        }
        return Wartosc(i.load());
      })
      .metoda("get", &IniFile::get)
      .metoda("browse", [](IniFile& i, Argumenty) {
        Tablica t;
        for (const std::string& s : i.sections()) t.push_back(Wartosc(s));
        return Wartosc(std::move(t));
      })
      // delete(section, key) removes the key; delete(section) the whole section.
      .metoda("delete", [](IniFile& i, Argumenty a) {
        if (arg(a, 1).jestTekst()) i.deleteKey(arg(a, 0).tekstLub(""), arg(a, 1).tekst());
        else i.deleteSection(arg(a, 0).tekstLub(""));
        return Wartosc(i.self());
      })
      .metoda("withDefault", [](IniFile& i, Argumenty a) {
        auto d = arg(a, 0).jestObiekt() ? std::dynamic_pointer_cast<IniFile>(arg(a, 0).obiekt()) : nullptr;
        if (!d) throw BladWykonania("withDefault: oczekiwano obiektu IniFile.");
        return Wartosc(i.withDefault(d));
      })
      // A value of any type is written as its text.
      .metoda("update", [](IniFile& i, Argumenty a) {
        const Wartosc& w = arg(a, 2);
        i.update(arg(a, 0).tekstLub(""), arg(a, 1).tekstLub(""), w.jestTekst() ? w.tekst() : w.nil() ? std::string() : StrTrim(w));
        return Wartosc(i.self());
      })
      .metoda("save", [](IniFile& i, Argumenty a) {
        // The file a script names is the user's: a company's data never gives way to it.
        const std::filesystem::path cel = arg(a, 0).jestTekst() ? std::filesystem::path(arg(a, 0).tekst()) : i.sciezka();
        if (std::string o = KomunikatPlikuUzytkownika(cel); !o.empty()) throw BladWykonania(o);
        if (arg(a, 0).jestTekst()) i.save(arg(a, 0).tekst());
        else i.save();
        return Wartosc(i.self());
      });
});
}  // namespace
