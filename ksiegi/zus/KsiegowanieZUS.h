#pragma once
// The monthly posting of a partner's ZUS contributions: social insurance,
// the Labour Fund and (from 2022) health insurance, each one entry made
// through the entry editor, opened for the user or saved without a window,
// with an internal document on request. The amounts and payment dates come
// from the contribution data answered by name ("ZUSWspolnika").
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

class EdycjaWpisu;

class KsiegowanieZUS : public Obiekt {
 public:
  // Kinds of contribution.
  static constexpr int kSpoleczne = 1, kFunduszPracy = 2, kZdrowotne = 3;

  // Reads the partners; the user is told when there is nobody to post for.
  KsiegowanieZUS();
  // What the host creates by name: the partners read and the choice shown
  // (under `rodzic`, first the menu "Księguj bez DW" / "Księguj z DW").
  static std::shared_ptr<KsiegowanieZUS> otworz(Kontrolka* rodzic = nullptr);
  // False when there is nobody to post for (the user has been told).
  bool init();
  // False, the user told where to enter them, when the company has no partners.
  static bool saWspolnicy();
  // The dialog of the month (and the partner, when there are several).
  void Ksieguj(bool dw);
  // The three kinds of one partner's month; the user is told when nothing could be posted.
  KsiegowanieZUS& KsiegujZUSWspolnika(int miesiac, long rekord, bool dw);
  // One kind: true when an editor was opened (or, quiet, the entry saved);
  // none when the partner's data of the year are missing.
  static std::optional<bool> KsiegujZUS(int miesiac, long rekord, int rodzaj = kFunduszPracy, bool dw = false, bool cicho = false,
                                        ZrodloWierszyPtr obszar = nullptr);
  static bool proceduraKsiegowania(int rodzaj, bool dw, bool cicho, const std::string& pesel, const Data& dataZaplaty, ZrodloWierszyPtr obszar,
                                   int rokSkladek, int miesiacSkladek, const Liczba& spoleczne, const Liczba& fundusz, const Liczba& zdrowotne);
  // The editors the postings opened that are still open (they live until the user closes them).
  static std::vector<std::shared_ptr<EdycjaWpisu>> otwarteEdytory();

  // {record number in WSPOLNIK, "NAZWISKO IMIE"} of the partners with shares.
  std::vector<std::pair<long, std::string>> aWspolnik;
  std::shared_ptr<OknoModalne> oDialog;
  std::shared_ptr<PoleWyboruMiesiaca> pMiesiac;
  std::shared_ptr<PoleZwijane> pWspolnik;
};
