#pragma once
// The XML document of the framework on libxml2. Every text is parsed with no
// network, no DTD and no entity expansion: a file with a DOCTYPE is refused
// before anything of it is read, so an external entity or an entity bomb
// never gets a chance. Schemas are read from local files only; their remote
// imports are found through the catalog beside them.
//
// Paths begin with "/" and are resolved from the receiver: on the document
// "/Faktura/Fa" names the root element and its child; on an element "/P_1"
// names a child; a last step "@name" names an attribute ("@xmlns" the
// element's default namespace declaration).
//
// A step names an element by its namespace and local name, never by the
// prefix a file happens to write: a step without a prefix names an element
// of the query namespace, which is the root element's namespace unless
// uzyjPrzestrzeni names another; a step "p:name" names one of the namespace
// the document binds p to there. So <Faktura xmlns="U">, <tns:Faktura
// xmlns:tns="U"> and <ns0:Faktura xmlns:ns0="U"> are one document to
// "/Faktura". With ignoreNamespace a step matches the local name alone.
//
// By name: XmlDocument():new(), load(file[, text[, , , filter]]), save(),
// getRootElement, select, selectSingleNode, selectValue, selectTextValue,
// schemaValidate, class methods getRootElementName and ignoreNamespace;
// nodes: addChild, setAtribute, setName, setParent, removeChild,
// getChildList, getName, getValue, setValue and the queries.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Blad.h"
#include "platform/runtime/Obiekt.h"

struct _xmlNode;

// A file or text that is not XML we accept; the message says why, in Polish.
class BladXml : public BladWykonania {
 public:
  using BladWykonania::BladWykonania;
  // Why, for a reader that words it in its own way: a DOCTYPE refused, a
  // text over MaksRozmiar, an empty one (blanks alone), or one that is not
  // well-formed (with the line of the fault, 0 unknown).
  enum class Powod { Inny, Doctype, ZaDuzy, Pusty, Niepoprawny };
  BladXml(const std::string& komunikat, Powod p, int wiersz = 0) : BladWykonania(komunikat), powod(p), wiersz(wiersz) {}
  Powod powod = Powod::Inny;
  int wiersz = 0;
};

class XmlDocument;
class XmlElement;
using XmlElementPtr = std::shared_ptr<XmlElement>;

namespace xml {
struct Dokument;  // the parsed tree and the nodes taken out of it
}

// One element (or the document node, which getRootElement gives). It keeps
// its document alive; nodes removed from the tree stay valid until the
// document goes, so no handle ever dangles.
class XmlElement : public Obiekt {
 public:
  XmlElement(std::shared_ptr<xml::Dokument> d, _xmlNode* n, bool bezNs, std::optional<std::string> przestrzen = std::nullopt)
      : d_(std::move(d)), n_(n), bezNs_(bezNs), przestrzen_(std::move(przestrzen)) {}

  std::vector<XmlElementPtr> select(std::string_view sciezka) const;
  XmlElementPtr selectSingleNode(std::string_view sciezka) const;
  // The text of the first match; nullopt when nothing matches.
  std::optional<std::string> selectValue(std::string_view sciezka) const;
  // The same, an empty text when nothing matches.
  std::string selectTextValue(std::string_view sciezka) const;

  std::vector<XmlElementPtr> getChildList() const;
  std::string getName() const;  // as written, with its prefix
  std::string nazwaLokalna() const;  // without it
  // The namespace the element belongs to; "" for none. On the document
  // node, the root element's.
  std::string przestrzenNazw() const;
  // Whether the element is the one a path step names (see above).
  bool jest(std::string_view krok) const;
  std::string getValue() const;
  void setValue(std::string_view v);
  // A new child after the existing ones, of the parent's namespace unless
  // its name has a prefix; the value is escaped as XML needs.
  XmlElementPtr addChild(std::string_view nazwa, std::optional<std::string_view> wartosc = std::nullopt);
  // Appends an element with its subtree, also one of another document
  // (copied in; this handle then stands for the copy). Returns it.
  XmlElementPtr addChild(XmlElement& el);
  XmlElement& setAtribute(std::string_view nazwa, std::string_view wartosc);
  void setName(std::string_view nazwa);
  void setParent(XmlElement& rodzic);
  void removeChild(std::string_view nazwa);
  void ignoreNamespace(bool tak) { bezNs_ = tak; }
  bool ignoresNamespace() const { return bezNs_; }
  // Steps without a prefix name elements of this namespace ("" for none);
  // the handles a query gives keep it.
  void uzyjPrzestrzeni(std::string uri) { przestrzen_ = std::move(uri); }
  // The element with its subtree as XML text.
  std::string xml() const;

 private:
  friend class XmlDocument;
  XmlElementPtr uchwyt(_xmlNode* n) const { return std::make_shared<XmlElement>(d_, n, bezNs_, przestrzen_); }
  std::string przestrzenZapytan() const;
  std::shared_ptr<xml::Dokument> d_;
  _xmlNode* n_;
  bool bezNs_;
  std::optional<std::string> przestrzen_;
};

class XmlDocument : public Obiekt {
 public:
  XmlDocument();
  ~XmlDocument() override;

  // Largest file or text we parse; an invoice is far smaller (the e-invoice
  // system takes 3 MB at most), an import export of a year still fits.
  static constexpr size_t MaksRozmiar = 64u << 20;

  // Parses a file, or (with an empty path) the text. `filtr`, when given,
  // receives the text before it is parsed and returns what to parse. Throws
  // BladXml for text that is not well-formed XML, for a DOCTYPE and for a
  // file over MaksRozmiar; the document is then empty.
  void load(const std::filesystem::path& plik, std::optional<std::string_view> tekst = std::nullopt,
            const std::function<std::string(std::string)>& filtr = {});
  void loadText(std::string_view tekst) { load({}, tekst); }
  bool pusty() const;

  // Output settings, switched on before a document is filled.
  bool trim = false, indent = false;

  // The document node: its child is the root element.
  XmlElementPtr getRootElement() const;
  // The text of the document (UTF-8, with the XML declaration).
  std::string save() const;
  // Writes the same bytes to the file (through a temporary file, so a
  // failed write leaves the old file whole). Throws BladWykonania on failure.
  void save(const std::filesystem::path& plik) const;

  // Queries from the document node, as XmlElement's.
  std::vector<XmlElementPtr> select(std::string_view s) const { return getRootElement()->select(s); }
  XmlElementPtr selectSingleNode(std::string_view s) const { return getRootElement()->selectSingleNode(s); }
  std::optional<std::string> selectValue(std::string_view s) const { return getRootElement()->selectValue(s); }
  std::string selectTextValue(std::string_view s) const { return getRootElement()->selectTextValue(s); }
  void ignoreNamespace(bool tak);
  bool ignoresNamespace() const { return bezNs_; }
  void uzyjPrzestrzeni(std::string uri) { przestrzen_ = std::move(uri); }
  // The root element's namespace; "" for none or an empty document.
  std::string przestrzenNazw() const { return getRootElement()->przestrzenNazw(); }

  // Validates against the schema file (XSD). Imports with remote addresses
  // are read from local copies named by a catalog.xml in the schema's folder;
  // nothing is fetched. True when the document conforms; otherwise false,
  // and bladWalidacji() gives the first fault with its line. Throws BladXml
  // when the schema itself cannot be read.
  bool schemaValidate(const std::filesystem::path& xsd);
  const std::string& bladWalidacji() const { return bladWalidacji_; }
  // The same fault in Polish words for the user ("wiersz 22: wartość „12345”
  // elementu NIP jest niedozwolona").
  const std::string& opisBleduWalidacji() const { return opisBleduWalidacji_; }

  // The root element's name of a file, read without loading the whole file;
  // an empty text when the file is no XML we accept.
  static std::string getRootElementName(const std::filesystem::path& plik);

 private:
  std::shared_ptr<xml::Dokument> d_;
  bool bezNs_ = false;
  std::optional<std::string> przestrzen_;
  std::string bladWalidacji_, opisBleduWalidacji_;
};
