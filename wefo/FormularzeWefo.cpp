// The families of forms, the schema of an invoice by its system code, its
// namespace or a date, reading invoice documents, and the stored files named
// by an invoice hash.
#include "Wefo.h"

#include <algorithm>

#include "invoice/FA_VAT.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Rdzen.h"
#include "platform/pliki/Pliki.h"
#include "platform/xml/XmlDocument.h"

namespace {
const char kBrakSchematu[] = "Nie odnaleziono schematu Wefo ";
}

const std::vector<RodzinaWefo>& Wefo::rodziny() {
  // One family; the schemas in the order they were published.
  static const std::vector<RodzinaWefo> r = {
      {"e-Faktura",
       "FA",
       {
           {"FA_VAT_1", "FA (1)", "http://crd.gov.pl/wzor/2021/11/29/11089/", "1-0E", Data(), Data()},
           {"FA_VAT_2", "FA (2)", "http://crd.gov.pl/wzor/2023/06/29/12648/", "1-0E", Data(2023, 9, 1), Data(2026, 1, 31)},
           {"FA_VAT_3", "FA (3)", "http://crd.gov.pl/wzor/2025/06/25/13775/", "1-0E", Data(2026, 2, 1), Data()},
       },
       [] { return true; }},
  };
  return r;
}

const SchematWefo* Wefo::formularz(std::string_view kodFormy, std::string_view kodSystemowy, const Data& dzien, std::string_view ns,
                                   bool cichy) {
  Data data = dzien.pusta() ? Zegar::dzis() : dzien;
  if (kodFormy.empty()) return nullptr;
  std::string kod = AllTrim(kodFormy);
  std::string opis = std::string(kBrakSchematu) + "\"" + kod + "\"";
  for (const auto& r : rodziny()) {
    if (r.nazwa != kod && r.kod != kod) continue;
    if (r.schematy.empty()) {
      if (cichy) return nullptr;
      RAISEERROR(opis);
    }
    for (auto it = r.schematy.rbegin(); it != r.schematy.rend(); ++it) {
      const SchematWefo& s = *it;
      bool pasuje;
      if (!kodSystemowy.empty()) pasuje = s.kodSystemowy == kodSystemowy;
      else if (!ns.empty()) pasuje = s.nameSpace == ns;
      else {
        // The issue date alone decides: an invoice written in a schema not
        // in force on its date is refused, diagnostics or not.
        pasuje = !(s.prawidlowyOd.pusta() && s.prawidlowyDo.pusta()) &&
                 (s.prawidlowyOd.pusta() || s.prawidlowyOd <= data) && (s.prawidlowyDo.pusta() || s.prawidlowyDo >= data);
      }
      if (pasuje) return &s;
    }
  }
  if (!kodSystemowy.empty()) opis += " dla kodu systemowego " + std::string(kodSystemowy);
  opis += " dla zadanej daty " + data.dtoc();
  if (!ns.empty()) opis += " z przestrzeni nazw " + std::string(ns);
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(opis));
  return nullptr;
}

namespace {
// The forms each environment takes, and from and until when (the published
// list of the environments; production took FA (2) until FA (3) replaced it).
struct FormaSrodowiska {
  const char* host;
  const char* kodSystemowy;
  Data od, do_;  // empty: open
};
const std::vector<FormaSrodowiska>& formySrodowisk() {
  static const std::vector<FormaSrodowiska> f = {
      {HostProdukcjiWefo, "FA (2)", Data(), Data(2026, 1, 31)}, {HostProdukcjiWefo, "FA (3)", Data(2026, 2, 1), Data()},
      {HostDemoWefo, "FA (3)", Data(), Data()},                 {HostTestuWefo, "FA (2)", Data(), Data()},
      {HostTestuWefo, "FA (3)", Data(), Data()},
  };
  return f;
}
bool wOkresie(const Data& d, const Data& od, const Data& do_) { return (od.pusta() || od <= d) && (do_.pusta() || d <= do_); }
}  // namespace

const SchematWefo* Wefo::formularzSrodowiska(const std::string& host, const Data& dzien) {
  std::vector<const SchematWefo*> przyjmowane;
  for (const auto& f : formySrodowisk()) {
    if (host != f.host || !wOkresie(dzien, f.od, f.do_)) continue;
    for (const auto& r : rodziny())
      for (const auto& s : r.schematy)
        if (r.kod == "FA" && s.kodSystemowy == f.kodSystemowy) przyjmowane.push_back(&s);
  }
  if (przyjmowane.empty()) return nullptr;
  for (const SchematWefo* s : przyjmowane)
    if (!(s->prawidlowyOd.pusta() && s->prawidlowyDo.pusta()) && wOkresie(dzien, s->prawidlowyOd, s->prawidlowyDo)) return s;
  return przyjmowane.back();
}

std::string Wefo::srodowiskoWysylki() {
  const std::string s = wybraneSrodowisko();
  if (!Diagnostyka::wlaczona()) return HostProdukcjiWefo;
  for (const auto& e : SrodowiskaWefo())
    if (s == e.host) return s;
  return HostProdukcjiWefo;
}

std::string Wefo::kod(std::string_view nazwa) {
  for (const auto& r : rodziny())
    if (r.nazwa == nazwa) return r.kod;
  return "";
}

std::vector<std::string> Wefo::listaFormularzy() {
  std::vector<std::string> w;
  for (const auto& r : rodziny())
    if (!r.schematy.empty() && (!r.warunek || r.warunek())) w.push_back(r.nazwa);
  return w;
}

std::vector<std::string> Wefo::kodySystemowe(std::string_view nazwa) {
  std::vector<std::string> w;
  int rok = RokKsiegowy();
  auto dodaj = [&w](const std::string& k) {
    if (std::find(w.begin(), w.end(), k) == w.end()) w.push_back(k);
  };
  for (const auto& r : rodziny()) {
    if (r.nazwa != nazwa) continue;
    for (size_t i = 0; i < r.schematy.size(); ++i) {
      const auto& s = r.schematy[i];
      // A year no schema covers still offers the newest one.
      if (w.empty() && i + 1 == r.schematy.size()) dodaj(s.kodSystemowy);
      else if (s.prawidlowyOd.pusta() && s.prawidlowyDo.pusta()) continue;
      else if ((s.prawidlowyOd.pusta() || s.prawidlowyOd.rok() <= rok) && (s.prawidlowyDo.pusta() || s.prawidlowyDo.rok() >= rok))
        dodaj(s.kodSystemowy);
    }
  }
  return w;
}

namespace {
std::optional<FakturaWefo> czytaj(const XmlDocument& doc, bool cichy) {
  if (doc.pusty()) return std::nullopt;
  auto root = doc.getRootElement();
  std::string ns = doc.przestrzenNazw();
  std::string kod = root->selectTextValue("/Faktura/Naglowek/KodFormularza");
  std::string kodSys = root->selectTextValue("/Faktura/Naglowek/KodFormularza/@kodSystemowy");
  const SchematWefo* s = Wefo::formularz(kod, kodSys, Data(), ns, cichy);
  if (!s) return std::nullopt;
  FakturaWefo f;
  f.schemat = s;
  f.kodFormularza = kod;
  f.kodSystemowy = kodSys.empty() ? s->kodSystemowy : kodSys;
  f.wersjaSchemy = root->selectTextValue("/Faktura/Naglowek/KodFormularza/@wersjaSchemy");
  auto wariant = Liczba::parsuj(AllTrim(root->selectTextValue("/Faktura/Naglowek/WariantFormularza")));
  f.wariantFormularza = wariant ? static_cast<int>(wariant->calkowita()) : 0;
  return f;
}
}  // namespace

std::optional<FakturaWefo> Wefo::wczytaj(std::string_view xml, bool cichy) {
  XmlDocument doc;
  doc.loadText(xml);
  return czytaj(doc, cichy);
}

std::optional<FakturaWefo> Wefo::wczytajZPliku(const std::filesystem::path& plik, bool cichy) {
  try {
    XmlDocument doc;
    doc.load(plik);
    return czytaj(doc, cichy);
  } catch (const std::exception& e) {
    Diagnostyka::raportujBlad(e);
    Niepowodzenie("Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy.");
  }
  return std::nullopt;
}

namespace {
// The URL-safe form of an invoice hash names its files. Only the hash of a
// SHA-256 (43 characters of the URL-safe alphabet) is taken, so a value
// from outside cannot name anything else.
std::filesystem::path plikSkrotu(std::string_view hash, const char* rozszerzenie) {
  std::string h = AllTrim(hash);
  while (!h.empty() && h.back() == '=') h.pop_back();
  for (char& z : h) {
    if (z == '+') z = '-';
    else if (z == '/') z = '_';
  }
  bool dobry = h.size() == 43;
  for (char z : h)
    if (!((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '-' || z == '_')) dobry = false;
  if (!dobry) throw BladWykonania("Nieprawidłowy skrót faktury: \"" + AllTrim(hash) + "\".");
  auto p = PlikWFolderze(std::filesystem::path(NORMALIZEDIR(Host().KatalogDanych().string())) / "Wefo", h + rozszerzenie);
  if (Diagnostyka::wlaczona()) Diagnostyka::trace(Wartosc(p.string()));
  return p;
}
}  // namespace

std::filesystem::path Wefo::plikHash(std::string_view hash) { return plikSkrotu(hash, ".xml"); }
std::filesystem::path Wefo::plikPodpisuOffline(std::string_view hash) { return plikSkrotu(hash, ".txt"); }

namespace {
// A hash in the one form both sides can be compared in: URL-safe, no padding.
std::string skrotUrl(std::string_view hash) {
  std::string h = AllTrim(hash);
  while (!h.empty() && h.back() == '=') h.pop_back();
  for (char& z : h) {
    if (z == '+') z = '-';
    else if (z == '/') z = '_';
  }
  return h;
}
}  // namespace

std::filesystem::path Wefo::plikFakturyZeSkrotem(std::string_view nipSprzedawcy, std::string_view hash) {
  namespace fs = std::filesystem;
  const std::string szukany = skrotUrl(hash);
  auto maSkrot = [&](const fs::path& p) {
    try {
      return skrotUrl(FA_VAT::obliczHash(WczytajPlikBinarnie(p, XmlDocument::MaksRozmiar))) == szukany;
    } catch (const BladWykonania& e) {
      Diagnostyka::raportujBlad(e);
      return false;
    }
  };
  std::error_code ec;
  fs::path poSkrocie;
  try {
    poSkrocie = plikHash(szukany);
  } catch (const BladWykonania&) {
    return {};  // not a hash at all: nothing can have it
  }
  // A file kept under its hash is checked too: its name proves nothing.
  if (fs::is_regular_file(poSkrocie, ec) && maSkrot(poSkrocie)) return poSkrocie;
  const std::string nip = AllTrim(nipSprzedawcy);
  if (nip.size() != 10 || !ISALLDIGIT(nip)) return {};
  std::vector<fs::path> pliki;
  for (auto& e : fs::directory_iterator(poSkrocie.parent_path(), ec)) {
    std::string numer, data;
    const std::string nazwa = e.path().filename().string();
    if (nazwa.starts_with(nip + "-") && e.is_regular_file(ec) && parsujNazwePliku(nazwa, numer, data) && poprawnyNumerWefo(numer))
      pliki.push_back(e.path());
  }
  std::sort(pliki.begin(), pliki.end());
  for (auto& p : pliki)
    if (maSkrot(p)) return p;
  return {};
}
