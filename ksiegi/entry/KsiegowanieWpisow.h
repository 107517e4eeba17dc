#pragma once
// Posting entered documents: a row of WPISY moves into the journal DZIENNIK.
// The move is one transaction inside the network section "Księgowanie
// dokumentów", so a document is always in exactly one of the two tables,
// whatever stops the program; the closed- and suspended-period questions are
// asked before anything changes. The entry editor, the list of entered
// documents and the command-line host all post through here.
#include <functional>
#include <string>
#include <vector>

class KsiegowanieWpisow {
 public:
  static constexpr const char* kSekcja = "Księgowanie dokumentów";

  // Posts the current record of the selected work area (a row of WPISY of
  // its year). With `pytajOkres` the user is asked first about a document of
  // a closed or suspended period (the editor's save has asked already).
  // False when the document stays unposted; the user has then been told why
  // (a declined question says it itself).
  static bool ksiegujBiezacy(bool pytajOkres = true);
  // The entered document of the year with that UID.
  static bool ksieguj(int rok, const std::string& uid, bool pytajOkres = true);

  struct Wpis {
    std::string uid, numer, kontrahent;
  };
  // The entered documents of the accounting year, in booking order.
  static std::vector<Wpis> wprowadzone();
  // The entered documents of the accounting year with that number.
  static std::vector<Wpis> wprowadzone(const std::string& numer);

  // The document with that UID stands in `tabela` (WPISY or DZIENNIK) of the
  // year: where a document gone from one table under an open window went.
  static bool wTabeli(int rok, const std::string& tabela, const std::string& uid);

  // What the user is told of a document no longer among the entered ones
  // when its turn comes.
  static std::string nieMa(const std::string& numer);

  struct Wynik {
    std::vector<Wpis> zaksiegowane, pozostale;
    // Gone from the entered documents before their turn (posted or deleted
    // on another workstation): neither posted here nor left behind.
    std::vector<Wpis> nieobecne;
    // The section was held by another workstation: nothing was posted.
    bool sekcjaZajeta = false;
  };
  // Posts the entered documents of the year `rok` by their UIDs inside one
  // entry of the section; each moves alone, so one that cannot be moved or
  // is gone meanwhile stops no other. The period questions are the caller's. `poKazdym` runs
  // after every document (a progress window's step).
  static Wynik ksiegujWiele(int rok, const std::vector<Wpis>& wpisy, const std::function<void()>& poKazdym = {});
};
