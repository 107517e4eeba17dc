#pragma once
// Attachments of a document, kept per kind and document identifier under
// the company's folder: those of a kind kept per year (accounting documents)
// in the folder of the year they belong to, the others (fixed assets) once:
//   <KatalogKorzenia>/<nRok>/Zalaczniki/<kind>/<identifier>/<files>
//   <KatalogKorzenia>/Zalaczniki/<kind>/<identifier>/<files>
// Kind and identifier are encoded into one folder name each (letters,
// digits, '_' and '-' kept, every other byte as "%XX", a "z_" prefix so that
// no name is a reserved device name, and a long name cut with a hash), so
// that "../", slashes, NUL or "CON" can never leave or break that folder.
// A mixin of edit windows: a window derives from OknoEdycji and from it.
#include <filesystem>
#include <string>

#include "../runtime/Wartosc.h"

class Kontrolka;

class OknoZZalacznikami {
 public:
  virtual ~OknoZZalacznikami() = default;

  // Attaches the attachments view: `rodzaj` (the title) is the kind,
  // `wgRoku` keeps them per accounting year, `bIdentyfikator` gives the
  // document identifier when asked.
  void dodajZalaczniki(Kontrolka* okno, const Wartosc& drugi, const std::string& rodzaj, bool wgRoku,
                       BlokPtr bIdentyfikator);
  std::string identyfikator() const;
  std::filesystem::path katalogZalacznikow() const;

  bool saZalaczniki() const;
  // Shows the document's attachment (through the installed viewer); never fails.
  void pokazZalacznik();
  std::string ZalacznikPDF() const;
  std::string zalacznikObraz() const;
  // Copies a file in; false when it cannot.
  bool dodajZalacznik(const std::filesystem::path& plik);
  bool importujZalaczniki(const std::vector<std::filesystem::path>& pliki);
  // Moves the attachments kept under `stary` to the current identifier;
  // false when the target already has attachments or the move fails.
  bool zmianaIdentyfikatora(const std::string& stary);
  int nRok = 0;  // 0: the host's accounting year
  std::string rodzajZalacznikow;
  bool wgRoku = true;

  static std::string zakoduj(std::string_view nazwa);
  // rok 0: the host's accounting year; ignored when not kept per year.
  static std::filesystem::path katalog(const std::string& rodzaj, bool wgRoku, const std::string& identyfikator,
                                       int rok = 0);
  static bool czyIstniejaZalaczniki(const std::string& rodzaj, bool wgRoku, const std::string& identyfikator);
  // Removes the document's attachments (of the accounting year when kept per year).
  static bool usunWszystkieZalaczniki(const std::string& rodzaj, bool wgRoku, const std::string& identyfikator);

 private:
  BlokPtr bIdentyfikator_;
};
