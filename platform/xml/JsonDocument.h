#pragma once
// The JSON document of the framework. Paths are as in XmlDocument ("/a/b",
// a number steps into an array); values come back as runtime values: texts,
// exact numbers (never binary floating point), logicals, NIL for null or
// for nothing at the path. Members keep the order in which they were added.
// By name: JSONDOCUMENT():new(), load(file), loadText, selectSingleNode,
// selectValue, addChild(name, value), save([, file]); nodes: getChildList,
// getName, getValue, selectValue, selectSingleNode, addChild.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Obiekt.h"

namespace json {
struct Dokument;
}

class JsonNode;
using JsonNodePtr = std::shared_ptr<JsonNode>;

class JsonNode : public Obiekt {
 public:
  JsonNode(std::shared_ptr<json::Dokument> d, std::string wskaznik, std::string nazwa)
      : d_(std::move(d)), wsk_(std::move(wskaznik)), nazwa_(std::move(nazwa)) {}
  JsonNodePtr selectSingleNode(std::string_view sciezka) const;
  Wartosc selectValue(std::string_view sciezka) const;
  // Members of an object (in their order) or elements of an array.
  std::vector<JsonNodePtr> getChildList() const;
  const std::string& getName() const { return nazwa_; }
  Wartosc getValue() const { return selectValue(""); }
  // Sets a member of an object (a node that is null becomes an object).
  // Texts, numbers, logicals, dates (as YYYY-MM-DD) and NIL (null).
  JsonNodePtr addChild(std::string_view nazwa, const Wartosc& w = Wartosc());

 private:
  std::shared_ptr<json::Dokument> d_;
  std::string wsk_;  // JSON pointer from the root
  std::string nazwa_;
};

class JsonDocument : public Obiekt {
 public:
  JsonDocument();
  static constexpr size_t MaksRozmiar = 64u << 20;
  // Throws BladWykonania with a Polish message for what is not JSON.
  void load(const std::filesystem::path& plik);
  void loadText(std::string_view tekst, const std::string& nazwa = "");
  JsonNodePtr root() const;
  JsonNodePtr selectSingleNode(std::string_view s) const { return root()->selectSingleNode(s); }
  Wartosc selectValue(std::string_view s) const { return root()->selectValue(s); }
  JsonNodePtr addChild(std::string_view nazwa, const Wartosc& w = Wartosc()) { return root()->addChild(nazwa, w); }
  // Compact UTF-8 text; "{}" for a document with nothing in it.
  std::string save() const;
  void save(const std::filesystem::path& plik) const;

 private:
  std::shared_ptr<json::Dokument> d_;
};
