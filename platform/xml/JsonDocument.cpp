#include "JsonDocument.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/pliki/Pliki.h"
#include "platform/runtime/Tekst.h"

namespace json {
struct Dokument {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
};
}  // namespace json

namespace {
using Json = nlohmann::ordered_json;

// "/a/0/b" as a JSON pointer, each step escaped; "" is the node itself.
std::string wskaznik(const std::string& od, std::string_view sciezka) {
  std::string w = od;
  for (const std::string& k : Podziel(sciezka, "/")) {
    if (k.empty()) continue;
    w += '/';
    for (char z : k) w += z == '~' ? std::string("~0") : z == '/' ? std::string("~1") : std::string(1, z);
  }
  return w;
}

const Json* znajdz(const Json& j, const std::string& wsk) {
  try {
    Json::json_pointer p(wsk);
    return j.contains(p) ? &j.at(p) : nullptr;
  } catch (const Json::exception&) {
    return nullptr;
  }
}

Wartosc wartosc(const Json& j) {
  switch (j.type()) {
    case Json::value_t::string: return Wartosc(j.get<std::string>());
    case Json::value_t::boolean: return Wartosc(j.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: {
      // Numbers are read from their text, so 0.1 stays exactly 0.1.
      auto l = Liczba::parsuj(j.dump());
      return l ? Wartosc(*l) : Wartosc(j.dump());
    }
    default: return Wartosc();
  }
}

Json zWartosci(const Wartosc& w) {
  switch (w.typ()) {
    case Wartosc::Typ::Tekst: return w.tekst();
    case Wartosc::Typ::Logiczna: return w.logiczna();
    case Wartosc::Typ::Liczba: return Json::parse(w.liczba().tekst());
    case Wartosc::Typ::Data: return w.data().pusta() ? Json() : Json(w.data().iso());
    case Wartosc::Typ::Nil: return Json();
    default: throw BladWykonania("Wartości typu " + std::string(NazwaTypu(w.typ())) + " nie można zapisać w dokumencie JSON.");
  }
}
}  // namespace

JsonNodePtr JsonNode::selectSingleNode(std::string_view sciezka) const {
  std::string w = wskaznik(wsk_, sciezka);
  if (!znajdz(d_->j, w)) return nullptr;
  auto k = Podziel(std::string_view(w), "/");
  return std::make_shared<JsonNode>(d_, w, k.empty() ? "" : k.back());
}

Wartosc JsonNode::selectValue(std::string_view sciezka) const {
  const Json* j = znajdz(d_->j, wskaznik(wsk_, sciezka));
  return j ? wartosc(*j) : Wartosc();
}

std::vector<JsonNodePtr> JsonNode::getChildList() const {
  std::vector<JsonNodePtr> w;
  const Json* j = znajdz(d_->j, wsk_);
  if (!j) return w;
  if (j->is_object())
    for (auto& [k, v] : j->items()) w.push_back(std::make_shared<JsonNode>(d_, wskaznik(wsk_, k), k));
  else if (j->is_array())
    for (size_t i = 0; i < j->size(); ++i) w.push_back(std::make_shared<JsonNode>(d_, wsk_ + "/" + std::to_string(i), ""));
  return w;
}

JsonNodePtr JsonNode::addChild(std::string_view nazwa, const Wartosc& v) {
  Json::json_pointer p(wsk_);
  Json& j = d_->j[p];
  if (j.is_null()) j = Json::object();
  if (!j.is_object()) throw BladWykonania("Element „" + nazwa_ + "” dokumentu JSON nie jest obiektem.");
  j[std::string(nazwa)] = zWartosci(v);
  std::string n(nazwa);
  std::string w = wsk_ + "/";
  for (char z : n) w += z == '~' ? std::string("~0") : z == '/' ? std::string("~1") : std::string(1, z);
  return std::make_shared<JsonNode>(d_, w, n);
}

JsonDocument::JsonDocument() : d_(std::make_shared<json::Dokument>()) {}

JsonNodePtr JsonDocument::root() const { return std::make_shared<JsonNode>(d_, "", ""); }

void JsonDocument::load(const std::filesystem::path& plik) {
  loadText(WczytajPlikBinarnie(plik, MaksRozmiar), plik.string());
}

void JsonDocument::loadText(std::string_view tekst, const std::string& nazwa) {
  std::string gdzie = nazwa.empty() ? "Tekst" : "Plik „" + nazwa + "”";
  if (tekst.size() > MaksRozmiar) throw BladWykonania(gdzie + " jest za duży na dokument JSON.");
  Json j = Json::parse(tekst.begin(), tekst.end(), nullptr, false);
  if (j.is_discarded()) throw BladWykonania(gdzie + " nie jest poprawnym dokumentem JSON.");
  auto d = std::make_shared<json::Dokument>();
  d->j = std::move(j);
  d_ = d;
}

std::string JsonDocument::save() const { return d_->j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void JsonDocument::save(const std::filesystem::path& plik) const { ZapiszPlikAtomowo(plik, save()); }
