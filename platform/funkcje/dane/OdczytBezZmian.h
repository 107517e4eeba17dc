#pragma once
// Another company's folder read and never changed (the lump-sum sums of one
// person's businesses read the others'). While a guard names the folder, the
// data layer opens that company read-only, beside any storage that writes
// it: no missing table or field is added, no one-off change runs, no lock
// or journal file is made, and every write is refused. A field its tables
// lack reads as blank, a table it lacks as empty.
#include <filesystem>
#include <set>
#include <string>

class OdczytBezZmian {
 public:
  explicit OdczytBezZmian(const std::filesystem::path& katalog);
  ~OdczytBezZmian();
  OdczytBezZmian(const OdczytBezZmian&) = delete;
  OdczytBezZmian& operator=(const OdczytBezZmian&) = delete;

 private:
  std::string klucz_;
  std::set<int> obszary_;  // the work areas open before
};
