#pragma once
// The entry editor's modes: each sets its flag before the editor's own
// constructor runs, so that the form is built already knowing the mode.
#include "EdycjaWpisu.h"

// Preview of a posted document: filled from DZIENNIK, nothing is ever saved.
class EdycjaDziennika : public EdycjaWpisu {
 public:
  bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr, Data data = {}) override;
};

// The preview that offers un-posting; the date always follows the default rule.
class EdycjaDziennikaZMozliwosciaOdksiegowania : public EdycjaDziennika {
 public:
  bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr, Data data = {}) override;
};

// Editing a posted document (a journal row).
class EdycjaZaksiegowanegoDokumentu : public EdycjaWpisu {
 public:
  bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr, Data data = {}) override;
};

// The silent editor: no window is shown; a new entry goes straight into the
// journal, so it is posted by being saved.
class EdycjaWpisuDyskretna : public EdycjaWpisu {
 public:
  bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr, Data data = {}) override;
  // Confirms as a user's Ok would; false when the save was refused (the window is then gone too).
  bool zapiszIZamknij();
  // With ustawWprowadzKolejny(true) a save keeps the editor for the next
  // document (a series of imported ones): it is neither closed nor ended,
  // and the next document starts from wyczyscFormularz.
  bool Ok() override;
  void ustawWprowadzKolejny(bool tak) { wprowadzKolejny_ = tak; }
  bool wprowadzKolejny() const { return wprowadzKolejny_; }

 private:
  bool wprowadzKolejny_ = false;
};

// The silent editor whose entry stays unposted in WPISY.
class EdycjaWpisuDyskretnaBezKsiegowania : public EdycjaWpisuDyskretna {
 public:
  bool init(const std::string& tytul, ZrodloWierszyPtr obszar = nullptr, long rekord = 0,
            PrzegladarkaBazowa* przegladarka = nullptr, Data data = {}) override;
};
