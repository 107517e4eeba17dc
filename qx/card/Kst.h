#pragma once
// The public classification of fixed assets (KŚT) read from the program's
// data file "Klasyfikacje/Kst2016.xml": groups, subgroups, kinds and the
// refinements of a kind, each with its annual depreciation rate in percent.
//
// Rates: a group's is its own; a subgroup's is its own unless that is zero
// (empty, missing, "0" or not a number), then the group's; a kind's likewise
// from its subgroup's effective rate. A refinement keeps its own, zero too:
// it names a case of the rate list, never a default.
//
// Nothing is cached: every Kst() reads the whole file again, so a file put
// in place while the program runs is seen by the next choice.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

class XmlElement;
class Kst;
class KstGrupa;
class KstPodgrupa;
class KstWyszczegolnienie;
class KstDoprecyzowanie;
using KstGrupaPtr = std::shared_ptr<KstGrupa>;
using KstPodgrupaPtr = std::shared_ptr<KstPodgrupa>;
using KstWyszczegolnieniePtr = std::shared_ptr<KstWyszczegolnienie>;
using KstDoprecyzowaniePtr = std::shared_ptr<KstDoprecyzowanie>;

// A node of the classification as the chooser's rows read it.
class KstWezel : public Obiekt {
 public:
  std::string cNazwa, cNazwaPokazywana, cKod, cPKWiU;
  Liczba nStawka;
};

class KstDoprecyzowanie : public Obiekt {
 public:
  // Blank without an element (the chooser's empty row and its "Inne").
  explicit KstDoprecyzowanie(KstWyszczegolnienie* rodzic = nullptr, const XmlElement* el = nullptr);
  KstWyszczegolnienie* oWyszczegolnienie = nullptr;  // not owned
  std::string cNazwa;
  Liczba nStawka;
};

class KstWyszczegolnienie : public KstWezel {
 public:
  // Blank without an element: empty texts, rate 0, no refinements.
  explicit KstWyszczegolnienie(KstPodgrupa* rodzic = nullptr, const XmlElement* el = nullptr);
  KstPodgrupa* oPodgrupa = nullptr;  // not owned
  std::string cPKOB;
  std::vector<KstDoprecyzowaniePtr> aDoprecyzowanie;
};

class KstPodgrupa : public KstWezel {
 public:
  KstPodgrupa(KstGrupa* rodzic, const XmlElement& el);
  KstGrupa* oGrupa = nullptr;  // not owned
  std::vector<KstWyszczegolnieniePtr> aWyszczegolnienie;
  // The subgroup followed by its kinds.
  void toList(std::vector<ObiektPtr>& lista);
};

class KstGrupa : public KstWezel {
 public:
  KstGrupa(Kst* rodzic, const XmlElement& el);
  Kst* oKst = nullptr;  // not owned
  std::vector<KstPodgrupaPtr> aPodgrupa;
  // The group followed by its subgroups' lists.
  void toList(std::vector<ObiektPtr>& lista);
};

class Kst : public Obiekt {
 public:
  // Reads the program's classification file.
  Kst();
  // Reads the given file (a test's, or the generator's check).
  explicit Kst(const std::filesystem::path& plik);

  std::vector<KstGrupaPtr> aGrupa;
  // Why the file gave no classification (missing, not XML, refused); empty
  // when it was read.
  std::string cBlad;

  // Groups, subgroups and kinds in file order; refinements never.
  std::vector<ObiektPtr> toList();
  // The first entry of toList() whose symbol is exactly `kod`, or null.
  ObiektPtr znajdz(const std::string& kod);

  static std::filesystem::path plikKlasyfikacji();

  // The chooser: the symbol chosen, "" when closed without a choice.
  static std::string wybierz(const std::string& cKst);
  // The rate of a symbol: 0 for a symbol in no entry, the entry's effective
  // rate, or the refinement chosen; NIL when the refinement dialog was
  // closed without a choice.
  static Wartosc stawkaAmortyzacji(const std::string& cKst);
  // The highest rate the list of rates gives a symbol (the symbol's own or
  // one of its refinements'), asking nothing; 0 for a symbol in no entry.
  static Liczba najwyzszaStawka(const std::string& cKst);

  // Rows whose symbol begins with the text or whose name holds every word
  // of it (letter case aside); all rows for a blank text.
  static std::vector<ObiektPtr> filtruj(const std::vector<ObiektPtr>& lista, const std::string& tekst);

 private:
  void wczytaj(const std::filesystem::path& plik);
};

// The rate read from an attribute: the leading number, 0 when there is none.
Liczba StawkaKst(const std::string& tekst);
