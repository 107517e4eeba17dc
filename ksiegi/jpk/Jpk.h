#pragma once
// The least of the JPK module this program needs for itself: which JPK_VAT
// form is in force on a day, its decision table, the decision object that
// marks a register row for the sales or the purchase part of the file, and
// the classifier that may leave a marked row out. Everything comes from the
// data files in the program's Jpk folder (Formularze.text lists the forms and
// their first days); the JPK file itself is made elsewhere.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

class DecisionMatrix;
class PolaRekordu;

struct FormularzJpk {
  std::string kod;    // "JPK_VAT"
  Data od;            // the first day in force
  std::string plik;   // the decision table in the Jpk folder
  std::string nazwa;  // "JPK_V7M(3)"
};

class Jpk {
 public:
  // The form of the code in force on the day; nothing before the first one
  // or when the list cannot be read.
  static std::optional<FormularzJpk> formularz(std::string_view kod, const Data& dzien);
  // The decision table of that form, read once per file; nullptr when there
  // is no form or its table cannot be read.
  static const DecisionMatrix* tablica(std::string_view kod, const Data& dzien);
  static std::filesystem::path katalog();
};

// The decision object of one form: execute() reads the facts its table names
// from the selected record and tells whether the record belongs in the sales
// part (ewidencjaSprzedazy) and in the purchase part (ewidencjaZakupow).
class DecyzjaJpkVat : public Obiekt {
 public:
  explicit DecyzjaJpkVat(const DecisionMatrix& dm);
  ~DecyzjaJpkVat() override;
  bool ewidencjaSprzedazy = false, ewidencjaZakupow = false;
  void execute();
  // The names the table requires under the facts given.
  std::vector<std::string> wymagane(const std::map<std::string, Wartosc>& fakty) const;

 private:
  friend class JPK_VAT;
  struct Odpowiedz {
    std::vector<std::string> wymagane;
    bool sprzedaz, zakup, pominSprzedaz, pominZakup;
  };
  // The answer under the facts given by name (upper case); only the facts
  // the table names make its key, the others cannot change the answer.
  const Odpowiedz& odpowiedz(std::initializer_list<std::pair<std::string_view, Wartosc>> fakty) const;
  const Odpowiedz& zapamietaj(const std::map<std::string, Wartosc>& fakty) const;

  const DecisionMatrix& dm_;
  std::vector<std::string> fakty_;
  // The table's answers for the facts already asked about: a year's register
  // asks for every row, and its rows have few combinations of the facts.
  mutable std::unordered_map<std::string, Odpowiedz> odpowiedzi_;
  mutable std::string klucz_;
  std::unique_ptr<PolaRekordu> pola_;  // the named facts of the selected record
};

// The classifier: a row the decision object marks may still stay out of a
// part when the form's table says so for its transaction type ("POMIN_SPRZ",
// "POMIN_ZAK").
class JPK_VAT {
 public:
  static bool ZaliczycDoSprzedazy(const DecyzjaJpkVat& dm, const Data& data, int typFakt, int rejestr);
  static bool ZaliczycDoZakupu(const DecyzjaJpkVat& dm, const Data& data, int typFakt);
};
