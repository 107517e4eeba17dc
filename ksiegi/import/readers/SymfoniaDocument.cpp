#include "SymfoniaDocument.h"

#include "platform/pliki/Pliki.h"

namespace {
constexpr std::string_view kKoniecLinii = "\r\n";

// Each occurrence, found left to right without overlap, replaced.
std::string zamien(std::string_view s, std::string_view co, std::string_view na) {
  std::string w;
  w.reserve(s.size());
  size_t od = 0;
  for (size_t p; (p = s.find(co, od)) != std::string_view::npos; od = p + co.size()) {
    w.append(s.substr(od, p - od));
    w.append(na);
  }
  w.append(s.substr(od));
  return w;
}

std::string bezSpacji(std::string_view s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  const size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The text as the parser reads it: no tabs, CR LF line ends, no empty lines.
std::string przygotuj(std::string t) {
  std::erase(t, '\t');
  if (t.find(kKoniecLinii) == std::string::npos) {
    std::string w;
    w.reserve(t.size() + t.size() / 16);
    for (char c : t) {
      if (c == '\n' || c == '\r')
        w.append(kKoniecLinii);
      else
        w.push_back(c);
    }
    t = std::move(w);
  }
  // A run of CR LF pairs is one line end.
  std::string w;
  w.reserve(t.size());
  for (size_t i = 0; i < t.size();) {
    if (t.compare(i, 2, kKoniecLinii) == 0) {
      w.append(kKoniecLinii);
      i += 2;
      while (t.compare(i, 2, kKoniecLinii) == 0) i += 2;
    } else {
      w.push_back(t[i++]);
    }
  }
  return w;
}
}  // namespace

SymfoniaObject::SymfoniaObject(SymfoniaObject* oParent_, std::string cName_, std::string cValue_)
    : oParent(oParent_), cName(std::move(cName_)), cValue(std::move(cValue_)) {}

SymfoniaObject* SymfoniaObject::getChild(std::string_view cNazwa) const {
  for (const auto& d : aChild)
    if (d->cName == cNazwa) return d.get();
  return nullptr;
}

SymfoniaObject* SymfoniaObject::addChild(std::unique_ptr<SymfoniaObject> oDziecko) {
  aChild.push_back(std::move(oDziecko));
  return aChild.back().get();
}

std::vector<SymfoniaObject*> SymfoniaObject::select(std::string_view cSciezka) const {
  std::vector<SymfoniaObject*> wynik;
  select(cSciezka, "", wynik);
  return wynik;
}

void SymfoniaObject::select(std::string_view cSciezka, const std::string& cPrzedrostek, std::vector<SymfoniaObject*>& wynik) const {
  for (const auto& d : aChild) {
    const std::string sciezka = zamien(cPrzedrostek + "/" + d->cName, "/Object/", "/");
    if (sciezka == cSciezka) wynik.push_back(d.get());
    d->select(cSciezka, sciezka, wynik);
  }
}

SymfoniaObject* SymfoniaObject::selectSingleNode(std::string_view cSciezka) const {
  auto w = select(cSciezka);
  return w.empty() ? nullptr : w.front();
}

std::optional<std::string> SymfoniaObject::selectValue(std::string_view cSciezka) const {
  if (const SymfoniaObject* o = selectSingleNode(cSciezka)) return o->cValue;
  return std::nullopt;
}

const SymfoniaObject* SymfoniaObject::findSingleNode(std::string_view cNazwa) const {
  if (cName == cNazwa) return this;
  for (const auto& d : aChild)
    if (const SymfoniaObject* o = d->findSingleNode(cNazwa)) return o;
  return nullptr;
}

SymfoniaDocument::SymfoniaDocument() : oRoot(std::make_unique<SymfoniaObject>(nullptr, "SymfoniaDocument", "")) {}

SymfoniaDocument& SymfoniaDocument::load(const std::string& cPlik, const std::optional<std::string>& cTekst) {
  std::string t;
  if (cTekst) {
    t = *cTekst;
  } else {
    try {
      t = WczytajPlikBinarnie(cPlik);
    } catch (const std::exception&) {
      t.clear();
    }
  }
  t = przygotuj(std::move(t));
  oRoot = std::make_unique<SymfoniaObject>(nullptr, "SymfoniaDocument", "");
  zaGleboki_ = false;
  parse(t, 0, oRoot.get(), 0);
  return *this;
}

std::optional<std::string_view> SymfoniaDocument::LookAhead(const std::string& cTekst, size_t nPozycja) {
  const size_t k = cTekst.find(kKoniecLinii, nPozycja);
  if (k == std::string::npos) return std::nullopt;
  return std::string_view(cTekst).substr(nPozycja, k - nPozycja);
}

size_t SymfoniaDocument::parse(const std::string& cTekst, size_t nPozycja, SymfoniaObject* oWezel, int nGlebokosc) {
  while (!zaGleboki_) {
    const auto linia = LookAhead(cTekst, nPozycja);
    if (!linia) return nPozycja;
    const size_t dalej = nPozycja + linia->size() + 2;
    const bool klucz = linia->find(" =") != std::string_view::npos;
    if (!linia->empty() && linia->back() == '{' && !klucz) {
      if (nGlebokosc >= kNajwiekszaGlebokosc) {
        zaGleboki_ = true;
        return cTekst.size();
      }
      SymfoniaObject* blok =
          oWezel->addChild(std::make_unique<SymfoniaObject>(oWezel, std::string(linia->substr(0, linia->size() - 1)), ""));
      nPozycja = parse(cTekst, dalej, blok, nGlebokosc + 1);
      continue;
    }
    if (*linia == "}") return dalej;
    if (klucz) {
      const size_t r = linia->find(" =");
      oWezel->addChild(std::make_unique<SymfoniaObject>(oWezel, bezSpacji(linia->substr(0, r)), bezSpacji(linia->substr(r + 2))));
    }
    nPozycja = dalej;
  }
  return cTekst.size();
}
