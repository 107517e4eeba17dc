#pragma once
// The window in which the bookkeeper records the social and health
// contributions a partner or a co-working person paid in a month of the
// accounting year; the lump-sum tax deducts them and the monthly ZUS posting
// books them with the Labour Fund contribution (SkladkiZUS).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Rdzen.h"

class EdycjaSkladekZUS : public OknoModalne {
 public:
  explicit EdycjaSkladekZUS(Kontrolka* wlasciciel = nullptr);

  // Shows the chosen person's contributions of the chosen month.
  void wczytaj();
  // Writes them and closes the window; false (the window stays open) on bad
  // input or when the record is in use elsewhere.
  bool zapisz();
  // Esc, the close box or "Anuluj": contributions typed are not thrown away unasked.
  void zamknijNaZadanie() override;

  std::shared_ptr<PoleZwijane> poleOsoby;  // value: the person's PESEL
  std::shared_ptr<PoleWyboruMiesiaca> poleMiesiaca;
  std::shared_ptr<PoleZlotowki> poleSpoleczne, poleZdrowotne, poleFunduszu;

 private:
  EdycjaSkladekZUS(Kontrolka* wlasciciel, const std::vector<std::pair<std::string, std::string>>& osoby);
};
