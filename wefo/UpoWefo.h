#pragma once
// The printers of the official receipt (UPO) of the e-invoice system, one
// per receipt schema: UpoWefov4_2 for the receipts the system gives now
// (version 4-2 and its successor 4-3, which differ in nothing printed),
// which WysylkaWefo::upo prints, and UpoWefov3 for callers outside that
// still hold receipts of version 3. Each binds the receipt's values into a
// print context (name, value) and prints it under its layout through the
// printing service; the layouts are ours (the forms "UPO_Wefo_v4_2" and
// "UPO_Wefo_v3").
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

class XmlDocument;

class UpoWefov4_2 {
 public:
  static constexpr const char* Formularz = "UPO_Wefo_v4_2";
  explicit UpoWefov4_2(std::shared_ptr<XmlDocument> xml) : oXML(std::move(xml)) {}
  // Numbers the documents (Lp), shortens their dates to "YYYY-MM-DD HH:MM:SS"
  // and prints.
  void drukuj();
  // The print context as drukuj binds it: {name, value} pairs in order.
  Tablica kontekst();
  std::shared_ptr<XmlDocument> oXML;
};

class UpoWefov3 {
 public:
  static constexpr const char* Formularz = "UPO_Wefo_v3";
  explicit UpoWefov3(std::shared_ptr<XmlDocument> xml) : oXML(std::move(xml)) {}
  void drukuj();
  Tablica kontekst();
  std::shared_ptr<XmlDocument> oXML;
};

// Keeps a receipt as it came, byte for byte, beside each invoice it confirms
// (Wefo::plikUpo of each document's number that is one); gives the files.
std::vector<std::filesystem::path> ZachowajUpo(const std::string& xml);

// A receipt's date and time as printed: an instant with its zone (Z or an
// offset) in Polish time with the offset it has then, "10.02.2026 13:35:00
// (UTC+01:00)"; a day alone as a Polish date, "05.02.2026"; any other text
// with every "T" a blank, cut to 19 characters.
std::string DataUpo(std::string_view iso);
// The moment of a UTC day and second of that day (any number, carried into
// the days around) in Polish time, as DataUpo writes it.
std::string CzasPolski(const Data& dzienUtc, long sekundyUtc);
