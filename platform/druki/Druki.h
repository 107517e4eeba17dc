#pragma once
// The printouts the program asks for. Each print function hands one print
// job (the form's name and all the data the form shows) to the printing
// service; the recording service keeps the jobs (the printed output itself
// comes later).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct ZadanieDruku {
  std::string formularz;
  // The arguments as given, objects replaced by their values.
  std::vector<Wartosc> dane;
  // The rows of the work area that was selected, each field by its name.
  std::vector<std::map<std::string, Wartosc>> wiersze;
};

class SerwisDrukowania {
 public:
  virtual ~SerwisDrukowania() = default;
  virtual void drukuj(const ZadanieDruku& z) = 0;
};

class RejestrDrukow : public SerwisDrukowania {
 public:
  void drukuj(const ZadanieDruku& z) override { zadania.push_back(z); }
  std::vector<ZadanieDruku> zadania;
};

class Druki {
 public:
  // The service print jobs go to; a recording one until another is set.
  static void ustawSerwis(std::shared_ptr<SerwisDrukowania> s);
  static std::shared_ptr<SerwisDrukowania> serwis();
  // Builds and hands over a job: `zObszaru` adds the selected area's rows
  // (all of them, or only the current one), keeping its position.
  enum class Wiersze { Brak, Biezacy, Wszystkie };
  static void drukuj(const std::string& formularz, Argumenty dane, Wiersze zObszaru);
};

void DRUKUJDZIENNIK(const Wartosc& okno);
void DRUKUJDOKUMENTYWGKONTKSIEGOWYCH(const Wartosc& okno);
void DrukujWprowadzanieDokumentow(const Wartosc& okno);
void DrukujDziennikZestawienie(const Wartosc& okno, const Wartosc& aPrzychody, const Wartosc& aKoszty, const Wartosc& aPozaBilansowe,
                               const Wartosc& aDochod);
void DrukujStrukture(const Wartosc& miesiac, const Wartosc& tabela, const Wartosc& wartosc);
void DRUKUJDOKUMENTWEWNETRZNY(const Wartosc& lRyczalt, const Wartosc& aPole, const Wartosc& oVat, const Wartosc& oKolumny);
