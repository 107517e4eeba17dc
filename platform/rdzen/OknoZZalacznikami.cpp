#include "OknoZZalacznikami.h"

#include <algorithm>
#include <cstdint>

#include "../host/KontekstHosta.h"
#include "../runtime/Tekst.h"
#include "../funkcje/Diagnostyka.h"
#include "../pliki/Pliki.h"
#include "Pomocnicze.h"

namespace fs = std::filesystem;

namespace {
// A hash that stays the same between runs (FNV-1a, 64 bits).
uint64_t fnv(std::string_view s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::vector<fs::path> pliki(const fs::path& k) {
  std::vector<fs::path> w;
  std::error_code ec;
  if (!fs::is_directory(k, ec)) return w;
  for (auto& e : fs::directory_iterator(k, ec))
    if (e.is_regular_file(ec)) w.push_back(e.path());
  std::sort(w.begin(), w.end());
  return w;
}

std::string pierwszyZRozszerzeniem(const fs::path& k, std::initializer_list<const char*> rozsz) {
  for (auto& p : pliki(k)) {
    std::string r = Lower(p.extension().string());
    for (const char* x : rozsz)
      if (r == x) return p.string();
  }
  return "";
}
}  // namespace

std::string OknoZZalacznikami::zakoduj(std::string_view n) {
  static const char* hex = "0123456789ABCDEF";
  std::string w = "z_";
  for (unsigned char c : n) {
    if (std::isalnum(c) || c == '_' || c == '-') {
      w += static_cast<char>(c);
    } else {
      w += '%';
      w += hex[c >> 4];
      w += hex[c & 15];
    }
  }
  // Folder names have a length limit; a long one keeps its start and a hash.
  if (w.size() > 120) {
    char h[17];
    std::snprintf(h, sizeof h, "%016llx", static_cast<unsigned long long>(fnv(n)));
    w = w.substr(0, 100) + "~" + h;
  }
  return w;
}

fs::path OknoZZalacznikami::katalog(const std::string& rodzaj, bool wgRoku, const std::string& id, int rok) {
  if (!wgRoku) return Host().KatalogKorzenia() / "Zalaczniki" / zakoduj(rodzaj) / zakoduj(id);
  if (rok == 0) rok = Host().RokKsiegowy();
  return Host().katalogRoku(rok) / "Zalaczniki" / zakoduj(rodzaj) / zakoduj(id);
}

void OknoZZalacznikami::dodajZalaczniki(Kontrolka*, const Wartosc&, const std::string& rodzaj, bool wg, BlokPtr b) {
  rodzajZalacznikow = rodzaj;
  wgRoku = wg;
  bIdentyfikator_ = std::move(b);
}

std::string OknoZZalacznikami::identyfikator() const {
  if (!bIdentyfikator_) return "";
  Wartosc w = Eval(bIdentyfikator_);
  return w.jestTekst() ? w.tekst() : (w.nil() ? "" : StrTrim(w));
}

fs::path OknoZZalacznikami::katalogZalacznikow() const {
  return katalog(rodzajZalacznikow, wgRoku, identyfikator(), nRok);
}

bool OknoZZalacznikami::saZalaczniki() const {
  if (identyfikator().empty()) return false;
  return !pliki(katalogZalacznikow()).empty();
}

void OknoZZalacznikami::pokazZalacznik() {
  try {
    if (identyfikator().empty()) return;
    auto p = pliki(katalogZalacznikow());
    if (p.empty()) return;
    std::string pdf = ZalacznikPDF();
    fs::path co = pdf.empty() ? p.front() : fs::path(pdf);
    // The view's viewer shows it; headless nothing is shown.
    if (auto* w = BiezacyWidokOkien()) w->pokazPlik(co.string());
  } catch (const std::exception& e) {
    // Showing an attachment never fails the step around it.
    Diagnostyka::raportujBlad(e);
  }
}

std::string OknoZZalacznikami::ZalacznikPDF() const {
  if (identyfikator().empty()) return "";
  return pierwszyZRozszerzeniem(katalogZalacznikow(), {".pdf"});
}

std::string OknoZZalacznikami::zalacznikObraz() const {
  if (identyfikator().empty()) return "";
  return pierwszyZRozszerzeniem(katalogZalacznikow(), {".jpg", ".jpeg", ".png", ".bmp", ".tif", ".tiff", ".gif", ".heic"});
}

bool OknoZZalacznikami::dodajZalacznik(const fs::path& plik) {
  if (identyfikator().empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(plik, ec)) return false;
  fs::path k = katalogZalacznikow();
  fs::create_directories(k, ec);
  if (ec) return false;
  // Only the file's own name is kept, made safe; never a path from outside.
  std::string nazwa = plik.filename().string();
  std::string bezpieczna;
  for (char c : nazwa) bezpieczna += (c == '/' || c == '\\' || c == ':' || c == '\0') ? '_' : c;
  if (bezpieczna.empty() || bezpieczna == "." || bezpieczna == "..") return false;
  // Through the guarded copy: the source is never a file of an open
  // database (reading it would cost that database its locks).
  return COPYFILE(plik, k / bezpieczna);
}

bool OknoZZalacznikami::importujZalaczniki(const std::vector<fs::path>& p) {
  bool ok = true;
  for (auto& x : p) ok = dodajZalacznik(x) && ok;
  return ok;
}

bool OknoZZalacznikami::zmianaIdentyfikatora(const std::string& stary) {
  std::string nowy = identyfikator();
  if (stary == nowy) return true;
  if (nowy.empty()) return false;
  fs::path z = katalog(rodzajZalacznikow, wgRoku, stary, nRok);
  fs::path na = katalogZalacznikow();
  std::error_code ec;
  if (!fs::exists(z, ec)) return true;  // nothing to move
  if (fs::exists(na, ec) && !pliki(na).empty()) return false;
  fs::remove_all(na, ec);
  fs::create_directories(na.parent_path(), ec);
  fs::rename(z, na, ec);
  return !ec;
}

bool OknoZZalacznikami::czyIstniejaZalaczniki(const std::string& rodzaj, bool wg, const std::string& id) {
  if (id.empty()) return false;
  return !pliki(katalog(rodzaj, wg, id)).empty();
}

bool OknoZZalacznikami::usunWszystkieZalaczniki(const std::string& rodzaj, bool wg, const std::string& id) {
  // An empty identifier names no document: never the whole kind's folder.
  if (id.empty()) return false;
  std::error_code ec;
  fs::remove_all(katalog(rodzaj, wg, id), ec);
  return !ec;
}

namespace {
// The attachments' class methods (the mixin itself is a C++ base of edit windows).
struct OknoZZalacznikamiObiekt : Obiekt {};
Rejestracja<OknoZZalacznikamiObiekt> rZalaczniki("OknoZZalacznikami", "", "Rdzen", [](Definicja<OknoZZalacznikamiObiekt>& d) {
  d.metodaKlasy("czyIstniejaZalaczniki", &OknoZZalacznikami::czyIstniejaZalaczniki, domyslnie(Wartosc(), true))
      .metodaKlasy("usunWszystkieZalaczniki", &OknoZZalacznikami::usunWszystkieZalaczniki, domyslnie(Wartosc(), true));
});
}  // namespace
