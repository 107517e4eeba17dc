#pragma once
// The base of every structured-invoice form: one invoice in one published
// schema version. It holds the invoice's XML document and the identity of
// its schema, formats and parses schema values, and builds, validates,
// saves and hashes the document.
//
// What is saved and hashed, in this order: a document the form already
// holds; the stored copy of an invoice registered in the e-invoice system
// (by its number); the stored copy of an offline invoice (by its hash);
// only otherwise a fresh build. A fresh build of a document keeps the time
// of the build that first gave its content (the kept build in the data
// folder's "Wefo/Wytworzone"), so an unchanged invoice always gives the same
// bytes and the same hash: the QR codes and the sending rely on it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Runtime.h"
#include "platform/xml/XmlDocument.h"

class WefoFormularz : public Obiekt {
 public:
  WefoFormularz();
  ~WefoFormularz() override;

  // ---- formatters: value to schema text
  static std::string formatujDate(const Data& d);
  static std::string formatujTekst(std::string_view t);
  static std::string formatujTekst20(std::string_view t);
  static std::string formatujTekst50(std::string_view t);
  static std::string formatujTekst512(std::string_view t);
  // The ISO 3166 code of a country given by its code or Polish name; "PL" for none.
  static std::string formatujKraj(std::string_view kraj);
  static std::string formatujKwote(const Liczba& l, int miejsca = 2);
  static std::string formatujIlosc(const Liczba& l, int miejsca = 3);
  // Without a value: the field NIP of the current work area's row.
  static std::string formatujNip(std::optional<std::string_view> nip = std::nullopt);
  static std::string formatujWybor1(bool b) { return b ? "1" : "0"; }
  static std::string formatujWybor2(bool b) { return b ? "1" : "2"; }
  static std::string formatuj(const Wartosc& w);

  // ---- parsers: schema text to value
  static std::optional<Data> parsujDate(std::string_view t);
  static std::optional<Liczba> parsujKwote(const Wartosc& w);
  static std::optional<Liczba> parsujLiczbe(const Wartosc& w) { return parsujKwote(w); }
  static bool parsujWybor1(std::string_view t) { return t == "1"; }
  static bool parsujWybor2(std::string_view t) { return t == "1"; }
  static void parsujAdres(std::string& adres, std::string& kod, std::string& miasto, std::string& kraj);

  // ---- the document
  std::vector<XmlElementPtr> select(std::string_view s) const;
  std::optional<std::string> selectValue(std::string_view s) const;
  std::string selectTextValue(std::string_view s) const;

  // Takes over a received document; reads the identity from its header.
  WefoFormularz& wczytaj(std::shared_ptr<XmlDocument> doc);
  // Builds the document afresh from the source document.
  void zbuduj();
  // True when the document conforms to the schema. The check is always made;
  // the program option only decides how a good result is reported. Unless
  // quiet, the outcome is shown. The message gets the outcome, and for a
  // document that fails, the first fault the schema finds.
  bool sprawdz(bool cichy = false, std::string* komunikat = nullptr);
  // Writes the invoice to the file; without one gives the XML text. Nothing
  // (nullopt) when a stored copy was copied or no document could be taken.
  std::optional<std::string> zapisz(const std::filesystem::path& plik = {});
  // SHA-256 of the invoice's bytes, Base64.
  std::string hash();

  // What the built document says wrong although its schema may take it;
  // empty when nothing (a received document is never judged so).
  virtual std::string bladTresci() const { return {}; }

  // The kept build of the source document (after zbuduj); none for a form without one.
  std::optional<std::filesystem::path> plikWytworzony() const { return plikKopii(); }
  // The schema file the form validates against.
  std::filesystem::path plikSchematu() const;

  std::shared_ptr<XmlDocument> oXml;
  std::string cWefoRef, cWefoHash;
  std::string schema, styleSheet, nameSpace, kodFormularza, kodSystemowy, wersjaSchemy;
  Wartosc wariantFormularza;

 protected:
  // Fills the empty document oXml from the source document.
  virtual void wypelnijXml() = 0;
  // The name under which the build of this source document is kept (a
  // checked identifier); empty: builds are not kept.
  virtual std::string kluczKopii() const { return {}; }
  // The time a build writes into the document (ISO date-time, UTC).
  const std::string& czasWytworzenia() const { return czasWytworzenia_; }

 private:
  std::optional<std::filesystem::path> plikKopii() const;
  std::string czasWytworzenia_;
};
