// The XML and JSON documents by name, as the e-invoice forms and the import
// readers call them.
#include "JsonDocument.h"
#include "XmlDocument.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"
#include "platform/runtime/Tekst.h"

namespace {
const char* kModul = "Rdzen";


template <class P>
Wartosc obiekt(const P& p) {
  return p ? Wartosc(ObiektPtr(p)) : Wartosc();
}

// A value handed to addChild: texts as they are, numbers as the document
// writes them (exact, without padding).
std::optional<std::string> wartoscWezla(const Wartosc& w) {
  if (w.nil()) return std::nullopt;
  if (w.jestTekst()) return w.tekst();
  if (w.jestData()) return w.data().iso();
  if (w.jestLogiczna()) return std::string(w.logiczna() ? "true" : "false");
  return StrTrim(w);
}

XmlElement* element(const Wartosc& w) { return w.jestObiekt() ? dynamic_cast<XmlElement*>(w.obiekt().get()) : nullptr; }

// Queries answered alike by the document and by its elements.
template <class T>
void zapytania(Definicja<T>& d) {
  d.metoda("select", &T::select)
      .metoda("selectSingleNode", &T::selectSingleNode)
      .metoda("selectValue", &T::selectValue)
      .metoda("selectTextValue", &T::selectTextValue)
      .metoda("ignoreNamespace", &T::ignoreNamespace, domyslnie(true), odpowiadaSoba)
      // Assigned, it answers the value assigned; NIL turns the namespaces back on.
      .metoda("_ignoreNamespace", [](T& o, Argumenty a) {
        o.ignoreNamespace(arg(a, 0).logicznaLub(false));
        return arg(a, 0);
      });
}

// Both spellings set an attribute; values are written as addChild writes them.
Wartosc atrybut(XmlElement& e, Argumenty a) {
  e.setAtribute(tekstArgumentu(a, 0), wartoscWezla(arg(a, 1)).value_or(""));
  return Wartosc(e.self());
}

Rejestracja<XmlElement> rElement("XmlElement", "", kModul, [](Definicja<XmlElement>& d) {
  zapytania(d);
  d.metoda("getChildList", &XmlElement::getChildList)
      .metoda("getName", &XmlElement::getName)
      .metoda("getValue", &XmlElement::getValue)
      .metoda("setValue", [](XmlElement& e, Argumenty a) {
        e.setValue(wartoscWezla(arg(a, 0)).value_or(""));
        return Wartosc(e.self());
      })
      // An element of this or another document, or a name with a value.
      .metoda("addChild", [](XmlElement& e, Argumenty a) -> Wartosc {
        if (XmlElement* el = element(arg(a, 0))) return obiekt(e.addChild(*el));
        return obiekt(e.addChild(tekstArgumentu(a, 0), wartoscWezla(arg(a, 1))));
      })
      .metoda("setAtribute", atrybut)
      .metoda("setAttribute", atrybut)
      .metoda("setName", &XmlElement::setName, odpowiadaSoba)
      .metoda("setParent", [](XmlElement& e, Argumenty a) {
        XmlElement* r = element(arg(a, 0));
        if (!r) throw BladWykonania("setParent oczekuje elementu dokumentu XML.");
        e.setParent(*r);
        return Wartosc(e.self());
      })
      .metoda("removeChild", &XmlElement::removeChild, odpowiadaSoba);
});

Rejestracja<XmlDocument> rDokument("XmlDocument", "", kModul, [](Definicja<XmlDocument>& d) {
  d.konstruktor<>();
  zapytania(d);
  // load(file) or load(, text); the fifth argument filters the text before parsing.
  d.metoda("load", [](XmlDocument& x, Argumenty a) {
     std::function<std::string(std::string)> filtr;
     if (arg(a, 4).jestBlok()) {
       BlokPtr b = arg(a, 4).blok();
       filtr = [b](std::string s) { return Eval(b, std::move(s)).tekstLub(""); };
     }
     if (!tekstArgumentu(a, 0).empty())
       x.load(tekstArgumentu(a, 0), std::nullopt, filtr);
     else
       x.load({}, std::string_view(tekstArgumentu(a, 1)), filtr);
     return Wartosc(true);
   })
      .metoda("getRootElement", &XmlDocument::getRootElement)
      .metoda("save", [](XmlDocument& x, Argumenty a) -> Wartosc {
        if (tekstArgumentu(a, 1).empty()) return Wartosc(x.save());
        x.save(std::filesystem::path(tekstArgumentu(a, 1)));
        return Wartosc(true);
      })
      .metoda("schemaValidate", [](XmlDocument& x, Argumenty a) { return Wartosc(x.schemaValidate(tekstArgumentu(a, 0))); })
      .metoda("bladWalidacji", &XmlDocument::bladWalidacji)
      .pole("trim", &XmlDocument::trim)
      .pole("indent", &XmlDocument::indent);
  d.metodaKlasy("getRootElementName", [](Klasa&, Argumenty a) { return Wartosc(XmlDocument::getRootElementName(tekstArgumentu(a, 0))); })
      .metodaKlasy("ignoreNamespace", [](Klasa&, Argumenty a) {
        if (auto* x = arg(a, 0).jestObiekt() ? dynamic_cast<XmlDocument*>(arg(a, 0).obiekt().get()) : nullptr) x->ignoreNamespace(true);
        return arg(a, 0);
      })
      // Texts are UTF-8 throughout the program: nothing to convert.
      .metodaKlasy("UTFtoOEM", [](Klasa&, Argumenty a) { return arg(a, 0); })
      .metodaKlasy("OEMtoUTF", [](Klasa&, Argumenty a) { return arg(a, 0); });
});

Rejestracja<JsonNode> rWezel("JsonNode", "", kModul, [](Definicja<JsonNode>& d) {
  d.metoda("selectSingleNode", &JsonNode::selectSingleNode)
      .metoda("selectValue", &JsonNode::selectValue)
      .metoda("getChildList", &JsonNode::getChildList)
      .metoda("getName", &JsonNode::getName)
      .metoda("getValue", &JsonNode::getValue)
      .metoda("addChild", &JsonNode::addChild);
});

Rejestracja<JsonDocument> rJson("JsonDocument", "", kModul, [](Definicja<JsonDocument>& d) {
  d.konstruktor<>()
      .metoda("load", [](JsonDocument& j, Argumenty a) {
        j.load(tekstArgumentu(a, 0));
        return Wartosc(true);
      })
      .metoda("loadText", &JsonDocument::loadText, odpowiada(true))
      .metoda("selectSingleNode", &JsonDocument::selectSingleNode)
      .metoda("selectValue", &JsonDocument::selectValue)
      .metoda("addChild", &JsonDocument::addChild)
      .metoda("save", [](JsonDocument& j, Argumenty a) -> Wartosc {
        if (tekstArgumentu(a, 1).empty()) return Wartosc(j.save());
        j.save(std::filesystem::path(tekstArgumentu(a, 1)));
        return Wartosc(true);
      });
});
}  // namespace
