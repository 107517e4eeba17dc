#include "XmlDocument.h"

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>
#include <unistd.h>

#include "platform/pliki/Pliki.h"
#include "platform/runtime/PlikiBazy.h"
#include "platform/runtime/Tekst.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace xml {
struct Dokument {
  xmlDocPtr doc = nullptr;
  bool trim = false;
  // Nodes taken out of the tree: freed with the document, so that a handle
  // to one of them never points at freed memory.
  std::vector<xmlNodePtr> usuniete;
  ~Dokument() {
    for (xmlNodePtr n : usuniete) xmlFreeNode(n);
    if (doc) xmlFreeDoc(doc);
  }
  void odloz(xmlNodePtr n) {
    xmlUnlinkNode(n);
    usuniete.push_back(n);
  }
  // A node put back into the tree is no longer the graveyard's to free.
  void przywroc(xmlNodePtr n) { std::erase(usuniete, n); }
};
}  // namespace xml

namespace {

using xml::Dokument;

const char* c(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
std::string tekst(const xmlChar* s) { return s ? c(s) : ""; }
const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// What libxml2 allocated goes back through its free function, asked of the
// library: its variable xmlFree cannot be reached before the library is loaded.
void zwolnij(void* p) {
  xmlFreeFunc f = nullptr;
  xmlMemGet(&f, nullptr, nullptr, nullptr);
  if (f) f(p);
}

std::string wezIZwolnij(xmlChar* s) {
  std::string w = tekst(s);
  zwolnij(s);
  return w;
}

void inicjuj() {
  static std::once_flag raz;
  std::call_once(raz, [] { xmlInitParser(); });
}

// ---------------------------------------------------------------- parsing

const int kOpcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

struct StanParsowania {
  bool doctype = false;
};

// Called at "<!DOCTYPE", before the parser reads any declaration in it.
void odmowDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  auto* p = static_cast<xmlParserCtxtPtr>(ctx);
  static_cast<StanParsowania*>(p->_private)->doctype = true;
  xmlStopParser(p);
}

std::string gdzie(const std::string& nazwa) { return nazwa.empty() ? "Tekst" : "Plik „" + nazwa + "”"; }

xmlDocPtr parsuj(std::string_view t, const std::string& nazwa) {
  inicjuj();
  if (t.size() > XmlDocument::MaksRozmiar)
    throw BladXml(gdzie(nazwa) + " jest za duży (" + std::to_string(t.size() >> 20) + " MB); wczytujemy dokumenty XML do " +
                  std::to_string(XmlDocument::MaksRozmiar >> 20) + " MB.",
                  BladXml::Powod::ZaDuzy);
  std::string_view tresc = t;
  if (tresc.starts_with("\xEF\xBB\xBF")) tresc.remove_prefix(3);  // a byte order mark alone is no document either
  if (tresc.find_first_not_of(" \t\r\n") == std::string_view::npos)
    throw BladXml(gdzie(nazwa) + " jest pusty: nie zawiera żadnego dokumentu XML.", BladXml::Powod::Pusty);
  xmlParserCtxtPtr p = xmlNewParserCtxt();
  if (!p) throw BladXml("Brak pamięci na wczytanie dokumentu XML.");
  StanParsowania stan;
  p->_private = &stan;
  p->sax->internalSubset = odmowDoctype;
  xmlDocPtr d = xmlCtxtReadMemory(p, t.data(), static_cast<int>(t.size()), nullptr, nullptr, kOpcje);
  std::string opis;
  int wiersz = 0;
  if (const xmlError* e = xmlCtxtGetLastError(p); e && e->message) {
    opis = AllTrim(e->message);
    wiersz = e->line;
    if (e->line > 0) opis = "wiersz " + std::to_string(e->line) + ": " + opis;
  }
  bool wellFormed = p->wellFormed;
  xmlFreeParserCtxt(p);
  if (stan.doctype) {
    if (d) xmlFreeDoc(d);
    throw BladXml(gdzie(nazwa) + " zawiera deklarację DOCTYPE. Ze względów bezpieczeństwa dokumenty XML z DTD ani encjami "
                                 "nie są wczytywane.",
                  BladXml::Powod::Doctype);
  }
  if (!d || !wellFormed || !xmlDocGetRootElement(d)) {
    if (d) xmlFreeDoc(d);
    throw BladXml(gdzie(nazwa) + " nie jest poprawnym dokumentem XML" + (opis.empty() ? "." : " (" + opis + ")."),
                  BladXml::Powod::Niepoprawny, wiersz);
  }
  return d;
}

std::string czytajPlik(const std::filesystem::path& plik) {
  if (std::string o = OdmowaPlikuDoOdczytu(plik); !o.empty()) throw BladXml(o);
  std::error_code e;
  auto rozmiar = std::filesystem::file_size(plik, e);
  if (e) throw BladXml("Nie można odczytać pliku „" + plik.string() + "”.");
  if (rozmiar > XmlDocument::MaksRozmiar)
    throw BladXml(gdzie(plik.string()) + " jest za duży (" + std::to_string(rozmiar >> 20) + " MB); wczytujemy dokumenty XML do " +
                  std::to_string(XmlDocument::MaksRozmiar >> 20) + " MB.",
                  BladXml::Powod::ZaDuzy);
  std::ifstream in(plik, std::ios::binary);
  if (!in) throw BladXml("Nie można odczytać pliku „" + plik.string() + "”.");
  // An empty file gives the stream nothing to insert, which is no fault of reading.
  if (rozmiar == 0) return {};
  std::ostringstream s;
  if (!(s << in.rdbuf())) throw BladXml("Nie można odczytać pliku „" + plik.string() + "”.");
  return s.str();
}

// ---------------------------------------------------------------- paths

std::vector<std::string> kroki(std::string_view sciezka) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i <= sciezka.size()) {
    size_t j = sciezka.find('/', i);
    if (j == std::string_view::npos) j = sciezka.size();
    if (j > i) w.emplace_back(sciezka.substr(i, j - i));
    i = j + 1;
  }
  return w;
}

std::string_view przestrzenWezla(const xmlNode* n) { return n->ns && n->ns->href ? c(n->ns->href) : ""; }

// A step names an element by its namespace and local name; `q` is the
// namespace of a step without a prefix. A prefix stands for the namespace the
// document binds it to at that element, whatever prefix the element itself
// was written with.
bool pasuje(const xmlNode* n, std::string_view krok, bool bezNs, std::string_view q) {
  if (n->type != XML_ELEMENT_NODE) return false;
  std::string_view lokalna = c(n->name);
  const size_t p = krok.find(':');
  if (bezNs) return lokalna == (p == std::string_view::npos ? krok : krok.substr(p + 1));
  if (p == std::string_view::npos) return lokalna == krok && przestrzenWezla(n) == q;
  if (lokalna != krok.substr(p + 1)) return false;
  xmlNsPtr ns = xmlSearchNs(n->doc, const_cast<xmlNode*>(n), x(std::string(krok.substr(0, p))));
  return ns && ns->href && przestrzenWezla(n) == c(ns->href);
}

// The elements the steps reach, in document order.
std::vector<xmlNodePtr> idz(xmlNodePtr od, const std::vector<std::string>& k, size_t ile, bool bezNs, std::string_view q) {
  std::vector<xmlNodePtr> biezace{od};
  for (size_t i = 0; i < ile && !biezace.empty(); ++i) {
    std::vector<xmlNodePtr> nast;
    for (xmlNodePtr b : biezace)
      for (xmlNodePtr d = b->children; d; d = d->next)
        if (pasuje(d, k[i], bezNs, q)) nast.push_back(d);
    biezace = std::move(nast);
  }
  return biezace;
}

std::optional<std::string> atrybutWezla(xmlNodePtr n, std::string_view nazwa) {
  if (nazwa == "xmlns") {
    for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next)
      if (!ns->prefix) return tekst(ns->href);
    if (n->ns && !n->ns->prefix) return tekst(n->ns->href);
    return std::nullopt;
  }
  for (xmlAttrPtr a = n->properties; a; a = a->next) {
    std::string_view nz = c(a->name);
    bool zgodna = nz == nazwa;
    if (!zgodna && a->ns && a->ns->prefix) zgodna = std::string(c(a->ns->prefix)) + ":" + std::string(nz) == nazwa;
    if (zgodna) return wezIZwolnij(xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a)));
  }
  return std::nullopt;
}

// Elements made under a default namespace belong to it, as they would in a file.
void ustawNsPoddrzewa(xmlNodePtr n, xmlNsPtr ns) {
  if (n->type != XML_ELEMENT_NODE) return;
  if (!n->ns) n->ns = ns;
  for (xmlNodePtr d = n->children; d; d = d->next) ustawNsPoddrzewa(d, ns);
}

// ---------------------------------------------------------------- schemas

std::mutex gSchematy;
std::map<std::string, xmlCatalogPtr> gKatalogi;
thread_local xmlCatalogPtr tKatalog = nullptr;
thread_local std::string tBrakujacy;
xmlExternalEntityLoader gDomyslny = nullptr;

bool zdalny(std::string_view u) {
  size_t p = u.find("://");
  return p != std::string_view::npos && u.substr(0, p) != "file";
}

// Every external resource the parser asks for: a remote address only through
// the catalog of the schema being read, never from the network.
xmlParserInputPtr ladowacz(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
  if (!url) return nullptr;
  std::string u = url;
  if (zdalny(u)) {
    xmlChar* r = nullptr;
    if (tKatalog) {
      r = xmlACatalogResolve(tKatalog, reinterpret_cast<const xmlChar*>(id), x(u));
      if (!r) r = xmlACatalogResolveURI(tKatalog, x(u));
    }
    if (!r || zdalny(c(r))) {
      if (r) zwolnij(r);
      if (tBrakujacy.empty()) tBrakujacy = u;
      return nullptr;
    }
    u = wezIZwolnij(r);
  }
  return gDomyslny(u.c_str(), id, ctxt);
}

void ustawLadowacz() {
  static std::once_flag raz;
  std::call_once(raz, [] {
    inicjuj();
    gDomyslny = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(ladowacz);
  });
}

struct Schemat {
  xmlSchemaPtr s = nullptr;
  std::filesystem::file_time_type czas;
};
struct Skompilowane : std::map<std::string, Schemat> {
  // Freed at exit, so that the kept schemas and catalogs are not reported as lost.
  ~Skompilowane() {
    for (auto& [k, s] : *this) xmlSchemaFree(s.s);
    for (auto& [k, c] : gKatalogi) xmlFreeCatalog(c);
    gKatalogi.clear();
  }
} gSkompilowane;

void zbierzBlad(void* dane, const xmlError* e) {
  auto* w = static_cast<std::string*>(dane);
  if (!w->empty() || !e || !e->message) return;
  *w = AllTrim(e->message);
  if (e->line > 0) *w = "wiersz " + std::to_string(e->line) + ": " + *w;
}

// The first fault of a validation, as libxml2 reports it and in Polish words
// for the user: which element and what the schema holds against it.
struct BladSchematu {
  std::string tekst, opis;
};

// "{namespace}Name" -> "Name", in a name or a list of names.
std::string bezPrzestrzeni(std::string t) {
  for (size_t a = t.find('{'); a != std::string::npos; a = t.find('{', a)) {
    size_t b = t.find('}', a);
    if (b == std::string::npos) break;
    t.erase(a, b - a + 1);
  }
  return t;
}

std::string miedzy(const std::string& t, const std::string& od, const std::string& do_) {
  size_t a = t.find(od);
  if (a == std::string::npos) return {};
  a += od.size();
  size_t b = t.find(do_, a);
  return b == std::string::npos ? std::string() : t.substr(a, b - a);
}

std::string poPolsku(const xmlError* e) {
  std::string m = e->message ? e->message : "";
  std::string el = bezPrzestrzeni(miedzy(m, "Element '", "'"));
  std::string oczekiwane = bezPrzestrzeni(miedzy(m, "Expected is ( ", " )"));
  if (oczekiwane.empty()) oczekiwane = bezPrzestrzeni(miedzy(m, "Expected is one of ( ", " )"));
  std::string wartosc = miedzy(m, "The value '", "'");
  std::string w;
  switch (e->code) {
    case XML_SCHEMAV_ELEMENT_CONTENT:
      if (m.find("Missing child element") != std::string::npos) w = "w elemencie " + el + " brakuje wymaganego elementu";
      else w = "element " + el + " jest w tym miejscu niedozwolony";
      if (!oczekiwane.empty()) w += " (oczekiwano: " + oczekiwane + ")";
      return w;
    case XML_SCHEMAV_CVC_LENGTH_VALID:
    case XML_SCHEMAV_CVC_MINLENGTH_VALID:
      return wartosc.empty() ? "element " + el + " nie może być pusty" : "wartość elementu " + el + " jest za krótka";
    case XML_SCHEMAV_CVC_MAXLENGTH_VALID:
      return "wartość elementu " + el + " jest za długa";
    case XML_SCHEMAV_CVC_PATTERN_VALID:
    case XML_SCHEMAV_CVC_ENUMERATION_VALID:
    case XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1:
    case XML_SCHEMAV_CVC_MININCLUSIVE_VALID:
    case XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID:
      if (m.find("The value ''") != std::string::npos) return "element " + el + " nie może być pusty";
      return "wartość „" + wartosc + "” elementu " + el + " jest niedozwolona";
    default:
      return el.empty() ? "dokument nie jest zgodny ze schematem" : "element " + el + " nie jest zgodny ze schematem";
  }
}

void zbierzBladSchematu(void* dane, const xmlError* e) {
  auto* w = static_cast<BladSchematu*>(dane);
  if (!w->tekst.empty() || !e || !e->message) return;
  w->tekst = AllTrim(e->message);
  w->opis = poPolsku(e);
  if (e->line > 0) {
    w->tekst = "wiersz " + std::to_string(e->line) + ": " + w->tekst;
    w->opis = "wiersz " + std::to_string(e->line) + ": " + w->opis;
  }
}

// The compiled schema, kept while its file is unchanged.
xmlSchemaPtr schemat(const std::filesystem::path& xsd) {
  ustawLadowacz();
  std::error_code e;
  auto czas = std::filesystem::last_write_time(xsd, e);
  if (e) throw BladXml("Brak pliku schematu „" + xsd.string() + "”.");
  std::string klucz = std::filesystem::absolute(xsd).lexically_normal().string();
  if (auto it = gSkompilowane.find(klucz); it != gSkompilowane.end()) {
    if (it->second.czas == czas) return it->second.s;
    xmlSchemaFree(it->second.s);
    gSkompilowane.erase(it);
  }
  std::filesystem::path kat = xsd.parent_path() / "catalog.xml";
  xmlCatalogPtr katalog = nullptr;
  if (std::filesystem::exists(kat, e)) {
    std::string k = std::filesystem::absolute(kat).string();
    auto& wpis = gKatalogi[k];
    if (!wpis) wpis = xmlLoadACatalog(k.c_str());
    katalog = wpis;
  }
  tKatalog = katalog;
  tBrakujacy.clear();
  std::string blad;
  xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(klucz.c_str());
  xmlSchemaSetParserStructuredErrors(p, [](void* d, xmlErrorPtr er) { zbierzBlad(d, er); }, &blad);
  xmlSchemaPtr s = xmlSchemaParse(p);
  xmlSchemaFreeParserCtxt(p);
  tKatalog = nullptr;
  if (!s) {
    std::string opis = !tBrakujacy.empty() ? "brak lokalnej kopii importowanego schematu „" + tBrakujacy + "”" : blad;
    throw BladXml("Nie można wczytać schematu „" + xsd.filename().string() + "”" + (opis.empty() ? "." : ": " + opis + "."));
  }
  gSkompilowane[klucz] = {s, czas};
  return s;
}

}  // namespace

// ================================================================ XmlElement

std::string XmlElement::przestrzenZapytan() const {
  if (przestrzen_) return *przestrzen_;
  const xmlNode* k = xmlDocGetRootElement(d_->doc);
  return k ? std::string(przestrzenWezla(k)) : std::string();
}

std::vector<XmlElementPtr> XmlElement::select(std::string_view sciezka) const {
  auto k = kroki(sciezka);
  std::vector<XmlElementPtr> w;
  if (!k.empty() && k.back().starts_with("@")) return w;
  for (xmlNodePtr n : idz(n_, k, k.size(), bezNs_, przestrzenZapytan())) w.push_back(uchwyt(n));
  return w;
}

XmlElementPtr XmlElement::selectSingleNode(std::string_view sciezka) const {
  auto k = kroki(sciezka);
  if (!k.empty() && k.back().starts_with("@")) return nullptr;
  auto n = idz(n_, k, k.size(), bezNs_, przestrzenZapytan());
  return n.empty() ? nullptr : uchwyt(n.front());
}

std::optional<std::string> XmlElement::selectValue(std::string_view sciezka) const {
  auto k = kroki(sciezka);
  if (!k.empty() && k.back().starts_with("@")) {
    for (xmlNodePtr n : idz(n_, k, k.size() - 1, bezNs_, przestrzenZapytan()))
      if (auto a = atrybutWezla(n, std::string_view(k.back()).substr(1))) return a;
    return std::nullopt;
  }
  auto n = idz(n_, k, k.size(), bezNs_, przestrzenZapytan());
  if (n.empty()) return std::nullopt;
  return wezIZwolnij(xmlNodeGetContent(n.front()));
}

std::string XmlElement::selectTextValue(std::string_view sciezka) const { return selectValue(sciezka).value_or(""); }

std::vector<XmlElementPtr> XmlElement::getChildList() const {
  std::vector<XmlElementPtr> w;
  for (xmlNodePtr d = n_->children; d; d = d->next)
    if (d->type == XML_ELEMENT_NODE) w.push_back(uchwyt(d));
  return w;
}

std::string XmlElement::getName() const {
  if (n_->type != XML_ELEMENT_NODE) return "";
  std::string n = tekst(n_->name);
  return n_->ns && n_->ns->prefix ? tekst(n_->ns->prefix) + ":" + n : n;
}

std::string XmlElement::nazwaLokalna() const { return n_->type == XML_ELEMENT_NODE ? tekst(n_->name) : ""; }

std::string XmlElement::przestrzenNazw() const {
  const xmlNode* n = n_->type == XML_ELEMENT_NODE ? n_ : xmlDocGetRootElement(d_->doc);
  return n ? std::string(przestrzenWezla(n)) : std::string();
}

bool XmlElement::jest(std::string_view krok) const { return pasuje(n_, krok, bezNs_, przestrzenZapytan()); }

std::string XmlElement::getValue() const { return wezIZwolnij(xmlNodeGetContent(n_)); }

void XmlElement::setValue(std::string_view v) {
  if (n_->type != XML_ELEMENT_NODE) throw BladXml("Tylko element dokumentu XML może mieć wartość.");
  xmlChar* e = xmlEncodeSpecialChars(d_->doc, x(std::string(v)));
  xmlNodeSetContent(n_, e);
  zwolnij(e);
}

namespace {
void sprawdzNazwe(std::string_view nazwa) {
  std::string n(nazwa);
  if (n.empty() || xmlValidateQName(x(n), 0) != 0) throw BladXml("„" + n + "” nie jest poprawną nazwą elementu XML.");
}
}  // namespace

XmlElementPtr XmlElement::addChild(std::string_view nazwa, std::optional<std::string_view> wartosc) {
  sprawdzNazwe(nazwa);
  if (n_->type == XML_DOCUMENT_NODE && xmlDocGetRootElement(d_->doc))
    throw BladXml("Dokument XML ma już element główny „" + tekst(xmlDocGetRootElement(d_->doc)->name) + "”.");
  std::string n(nazwa), lokalna = n;
  xmlNsPtr ns = nullptr;
  if (size_t p = n.find(':'); p != std::string::npos) {
    ns = xmlSearchNs(d_->doc, n_, x(n.substr(0, p)));
    lokalna = n.substr(p + 1);
    if (!ns) throw BladXml("Przedrostek przestrzeni nazw „" + n.substr(0, p) + "” nie jest zadeklarowany.");
  } else if (n_->type == XML_ELEMENT_NODE && n_->ns) {
    // A name without a prefix is one of the parent's namespace, as a query reads it.
    ns = n_->ns;
  }
  xmlNodePtr e = xmlNewDocNode(d_->doc, ns, x(lokalna), nullptr);
  if (wartosc) {
    std::string v(*wartosc);
    if (d_->trim) v = AllTrim(v);
    xmlNodeAddContent(e, x(v));  // escaped on output
  }
  if (n_->type == XML_DOCUMENT_NODE)
    xmlDocSetRootElement(d_->doc, e);
  else
    xmlAddChild(n_, e);
  return uchwyt(e);
}

XmlElementPtr XmlElement::addChild(XmlElement& el) {
  el.setParent(*this);
  return std::static_pointer_cast<XmlElement>(el.self());
}

XmlElement& XmlElement::setAtribute(std::string_view nazwa, std::string_view wartosc) {
  if (n_->type != XML_ELEMENT_NODE) throw BladXml("Atrybut można nadać tylko elementowi dokumentu XML.");
  std::string n(nazwa), v(wartosc);
  if (n == "xmlns") {
    xmlNsPtr ns = xmlNewNs(n_, x(v), nullptr);
    if (ns) ustawNsPoddrzewa(n_, ns);
  } else if (n.starts_with("xmlns:")) {
    xmlNewNs(n_, x(v), x(n.substr(6)));
  } else if (size_t p = n.find(':'); p != std::string::npos) {
    xmlNsPtr ns = xmlSearchNs(d_->doc, n_, x(n.substr(0, p)));
    if (!ns) throw BladXml("Przedrostek przestrzeni nazw „" + n.substr(0, p) + "” nie jest zadeklarowany.");
    xmlSetNsProp(n_, ns, x(n.substr(p + 1)), x(v));
  } else {
    sprawdzNazwe(n);
    xmlSetProp(n_, x(n), x(v));
  }
  return *this;
}

void XmlElement::setName(std::string_view nazwa) {
  sprawdzNazwe(nazwa);
  if (n_->type != XML_ELEMENT_NODE) throw BladXml("Nazwę można zmienić tylko elementowi dokumentu XML.");
  std::string n(nazwa);
  if (size_t p = n.find(':'); p != std::string::npos) n = n.substr(p + 1);
  xmlNodeSetName(n_, x(n));
}

void XmlElement::setParent(XmlElement& rodzic) {
  if (n_->type != XML_ELEMENT_NODE || rodzic.n_->type != XML_ELEMENT_NODE)
    throw BladXml("Tylko element można przenieść pod inny element dokumentu XML.");
  for (xmlNodePtr p = rodzic.n_; p; p = p->parent)
    if (p == n_) throw BladXml("Element „" + getName() + "” nie może trafić pod samego siebie.");
  if (rodzic.d_ == d_) {
    xmlUnlinkNode(n_);
    d_->przywroc(n_);
    xmlAddChild(rodzic.n_, n_);
    return;
  }
  // From another document: a copy goes in, the original leaves its tree,
  // and this handle stands for the copy from now on.
  xmlNodePtr kopia = xmlDocCopyNode(n_, rodzic.d_->doc, 1);
  if (!kopia) throw BladXml("Brak pamięci na kopię elementu XML.");
  xmlReconciliateNs(rodzic.d_->doc, kopia);
  xmlAddChild(rodzic.n_, kopia);
  if (n_->parent) d_->odloz(n_);
  d_ = rodzic.d_;
  n_ = kopia;
}

void XmlElement::removeChild(std::string_view nazwa) {
  std::vector<xmlNodePtr> usun;
  for (xmlNodePtr d = n_->children; d; d = d->next)
    if (pasuje(d, nazwa, true, {})) usun.push_back(d);
  for (xmlNodePtr n : usun) d_->odloz(n);
}

std::string XmlElement::xml() const {
  xmlBufferPtr b = xmlBufferCreate();
  xmlNodeDump(b, d_->doc, n_, 0, 0);
  std::string w = tekst(xmlBufferContent(b));
  xmlBufferFree(b);
  return w;
}

// ================================================================ XmlDocument

XmlDocument::XmlDocument() : d_(std::make_shared<Dokument>()) {
  inicjuj();
  d_->doc = xmlNewDoc(x("1.0"));
}

XmlDocument::~XmlDocument() = default;

void XmlDocument::load(const std::filesystem::path& plik, std::optional<std::string_view> tekst,
                       const std::function<std::string(std::string)>& filtr) {
  std::string t = !plik.empty() ? czytajPlik(plik) : std::string(tekst.value_or(""));
  if (filtr) t = filtr(std::move(t));
  auto nowy = std::make_shared<Dokument>();
  nowy->trim = d_->trim;
  // The old tree stays for handles still held; the document holds the new one.
  xmlDocPtr d = nullptr;
  try {
    d = parsuj(t, plik.string());
  } catch (...) {
    nowy->doc = xmlNewDoc(x("1.0"));
    d_ = nowy;
    throw;
  }
  nowy->doc = d;
  d_ = nowy;
}

bool XmlDocument::pusty() const { return !xmlDocGetRootElement(d_->doc); }

XmlElementPtr XmlDocument::getRootElement() const {
  d_->trim = trim;
  return std::make_shared<XmlElement>(d_, reinterpret_cast<xmlNodePtr>(d_->doc), bezNs_, przestrzen_);
}

void XmlDocument::ignoreNamespace(bool tak) { bezNs_ = tak; }

std::string XmlDocument::save() const {
  xmlChar* b = nullptr;
  int n = 0;
  xmlDocDumpFormatMemoryEnc(d_->doc, &b, &n, "UTF-8", indent ? 1 : 0);
  std::string w(c(b), static_cast<size_t>(n));
  zwolnij(b);
  return w;
}

void XmlDocument::save(const std::filesystem::path& plik) const { ZapiszPlikAtomowo(plik, save()); }

bool XmlDocument::schemaValidate(const std::filesystem::path& xsd) {
  bladWalidacji_.clear();
  opisBleduWalidacji_.clear();
  std::lock_guard<std::mutex> l(gSchematy);
  xmlSchemaPtr s = schemat(xsd);
  // What is checked is the text as it will be saved and sent.
  xmlDocPtr d = nullptr;
  try {
    d = parsuj(save(), "");
  } catch (const BladXml& e) {
    bladWalidacji_ = e.what();
    opisBleduWalidacji_ = e.what();
    return false;
  }
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
  BladSchematu b;
  xmlSchemaSetValidStructuredErrors(v, [](void* dn, xmlErrorPtr er) { zbierzBladSchematu(dn, er); }, &b);
  const std::string& blad = b.tekst;
  int r = xmlSchemaValidateDoc(v, d);
  xmlSchemaFreeValidCtxt(v);
  xmlFreeDoc(d);
  if (r == 0) return true;
  bladWalidacji_ = "Dokument nie jest zgodny ze schematem „" + xsd.filename().string() + "”" + (blad.empty() ? "." : " (" + blad + ").");
  opisBleduWalidacji_ = b.opis.empty() ? "dokument nie jest zgodny ze schematem „" + xsd.filename().string() + "”" : b.opis;
  return false;
}

std::string XmlDocument::getRootElementName(const std::filesystem::path& plik) {
  inicjuj();
  xmlTextReaderPtr r = xmlReaderForFile(plik.c_str(), nullptr, kOpcje);
  if (!r) return "";
  std::string w;
  while (xmlTextReaderRead(r) == 1) {
    int typ = xmlTextReaderNodeType(r);
    if (typ == XML_READER_TYPE_DOCUMENT_TYPE) break;  // refused, as load refuses it
    if (typ == XML_READER_TYPE_ELEMENT) {
      w = tekst(xmlTextReaderConstLocalName(r));
      break;
    }
  }
  xmlFreeTextReader(r);
  return w;
}
