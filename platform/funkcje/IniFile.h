#pragma once
// INI files such as "Ustawienia.ini". Lines, comments and order survive a
// load and save; keys and sections are matched without regard to case.
// On disk the text is in code page 1250 unless the file was UTF-8 (with a
// byte order mark, or valid UTF-8 with Polish letters), which is kept.
// By name: IniFile():new(), load(path) or load(nil, text), get(section, key),
// update(section, key, value), delete(section[, key]), browse() (the section
// names), withDefault(other), save().
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/Obiekt.h"

class IniFile : public Obiekt {
 public:
  IniFile() = default;
  explicit IniFile(std::filesystem::path sciezka) : sciezka_(std::move(sciezka)) {}

  // Reads the file; a missing file is an empty INI (returns false).
  bool load();
  bool load(const std::filesystem::path& sciezka);
  // Builds the INI from text already in memory (UTF-8).
  void loadText(std::string_view tekst);
  // Empty text when the section or key is absent (here and in the defaults).
  std::string get(std::string_view sekcja, std::string_view klucz) const;
  bool has(std::string_view sekcja, std::string_view klucz) const;
  // From now on a key this INI lacks is taken from `domyslne`: from its
  // section of the same name, else from its section "*", which holds values
  // for every section. Never saved with this file. False (and nothing
  // changes) when the defaults would lead back to this INI.
  bool withDefault(std::shared_ptr<const IniFile> domyslne);
  void update(std::string_view sekcja, std::string_view klucz, std::string_view wartosc);
  void deleteKey(std::string_view sekcja, std::string_view klucz);
  void deleteSection(std::string_view sekcja);
  std::vector<std::string> sections() const;
  std::vector<std::string> keys(std::string_view sekcja) const;
  // Writes to a temporary file and renames it, so a crash never leaves half a file.
  void save() const;
  void save(const std::filesystem::path& sciezka);
  std::string text() const;
  const std::filesystem::path& sciezka() const { return sciezka_; }

 private:
  struct Linia {
    std::string tekst;     // the raw line (comments, blanks) when not a key or section
    std::string sekcja;    // for a section header
    std::string klucz, wartosc;
    enum { Inna, Sekcja, Klucz } rodzaj = Inna;
  };
  // Index of the section header line, or -1.
  long znajdzSekcje(std::string_view sekcja) const;
  long znajdzKlucz(std::string_view sekcja, std::string_view klucz) const;

  std::filesystem::path sciezka_;
  std::vector<Linia> linie_;
  std::shared_ptr<const IniFile> domyslne_;
  bool utf8_ = false;
  bool bom_ = false;
};
