#pragma once
// The brace-text tree of a Sage Symfonia 2.0 Handel text export: named blocks
// in braces holding key lines ("key = value"), read into a tree of named
// nodes and queried by slash-separated paths. The two classes know nothing of
// what a block or key means, write nothing and report nothing: a line they
// cannot read is skipped.
//
// Lines end at CR LF only (a text without any CR LF has its LF and CR ends
// made CR LF first); tabs vanish everywhere, inside values too. A path is
// relative to the node queried and begins with "/"; the queried node's own
// name is never part of it, and a node named "Object" adds no step for its
// descendants.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SymfoniaObject {
 public:
  // A missing name is "Object". The node is not added to the parent's
  // children: the creator calls addChild on the parent.
  explicit SymfoniaObject(SymfoniaObject* oParent = nullptr, std::string cName = "Object", std::string cValue = "");
  SymfoniaObject(const SymfoniaObject&) = delete;
  SymfoniaObject& operator=(const SymfoniaObject&) = delete;

  const std::vector<std::unique_ptr<SymfoniaObject>>& getChildList() const { return aChild; }
  // The first direct child of exactly that name; nullptr when none.
  SymfoniaObject* getChild(std::string_view cNazwa) const;
  SymfoniaObject* getObject(std::string_view cNazwa) const { return getChild(cNazwa); }
  SymfoniaObject* addChild(std::unique_ptr<SymfoniaObject> oDziecko);
  SymfoniaObject* getParent() const { return oParent; }
  const std::string& setName(std::string c) { return cName = std::move(c); }
  const std::string& getName() const { return cName; }
  const std::string& setValue(std::string c) { return cValue = std::move(c); }
  const std::string& getValue() const { return cValue; }

  // Every node of the subtree whose path equals `cSciezka`, in pre-order.
  std::vector<SymfoniaObject*> select(std::string_view cSciezka) const;
  SymfoniaObject* selectSingleNode(std::string_view cSciezka) const;
  // The value of the first node found: "" for a block, nullopt for no node.
  std::optional<std::string> selectValue(std::string_view cSciezka) const;
  // The first node named so, in pre-order from this node itself.
  const SymfoniaObject* findSingleNode(std::string_view cNazwa) const;

 private:
  void select(std::string_view cSciezka, const std::string& cPrzedrostek, std::vector<SymfoniaObject*>& wynik) const;

  SymfoniaObject* oParent;  // owns nothing; nullptr for the root
  std::vector<std::unique_ptr<SymfoniaObject>> aChild;
  std::string cName;
  std::string cValue;
};

class SymfoniaDocument {
 public:
  // Real exports nest three or four blocks deep. A text nested deeper than
  // this is hostile or broken: its parse stops there, and the document says
  // so (zaGleboki), so that no text can run the reader out of stack.
  static constexpr int kNajwiekszaGlebokosc = 64;

  SymfoniaDocument();
  // With `cTekst` given, that text is parsed and the file is not read;
  // otherwise the file's bytes, unconverted (a missing or unreadable file
  // reads as an empty text). The previous tree goes.
  SymfoniaDocument& load(const std::string& cPlik, const std::optional<std::string>& cTekst = std::nullopt);
  SymfoniaObject* getRootElement() const { return oRoot.get(); }
  // True when the last text loaded nested its blocks deeper than allowed.
  bool zaGleboki() const { return zaGleboki_; }

  std::vector<SymfoniaObject*> select(std::string_view cSciezka) const { return oRoot->select(cSciezka); }
  SymfoniaObject* selectSingleNode(std::string_view cSciezka) const { return oRoot->selectSingleNode(cSciezka); }
  std::optional<std::string> selectValue(std::string_view cSciezka) const { return oRoot->selectValue(cSciezka); }
  const SymfoniaObject* findSingleNode(std::string_view cNazwa) const { return oRoot->findSingleNode(cNazwa); }

 private:
  // One nesting level into `oWezel`; the position after the last line consumed.
  size_t parse(const std::string& cTekst, size_t nPozycja, SymfoniaObject* oWezel, int nGlebokosc);
  // The line starting at the position, without its CR LF; nullopt when no CR LF follows.
  static std::optional<std::string_view> LookAhead(const std::string& cTekst, size_t nPozycja);

  std::unique_ptr<SymfoniaObject> oRoot;
  bool zaGleboki_ = false;
};
