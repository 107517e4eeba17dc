#pragma once
// "Ewidencja przebiegu pojazdów": the trips of one mileage record, one month
// at a time. The header shows the chosen record (its vehicle, kind, dates and
// start reading) and twelve month buttons; the columns after the first five
// follow the record's kind. Trips are added, cloned, viewed, edited, reversed
// (storno, the general kind) and deleted; a closed record is only viewed.
#include <array>
#include <memory>
#include <string>

#include "platform/Rdzen.h"

class EdycjaPrzejazdu;
class PoleEwidencjiPrzejazdow;

class PlanEwidencjiPrzejazdow : public PlanNumeracja {
 public:
  // The header fields of the chosen record (indices of aPole).
  enum Slot : int {
    NumerRejestracyjny = 0,
    RodzajEwidencji = 1,
    DataRozpoczecia = 2,
    DataZakonczenia = 3,
    StanLicznika = 4,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocMiesiac = 195;
  static constexpr int kPomocNowy = 214;
  static constexpr int kPomocKlonuj = 1599;
  static constexpr int kPomocPodglad = 215;
  static constexpr int kPomocEdytuj = 307;
  static constexpr int kPomocDrukuj = 216;
  static constexpr int kPomocRozlicz = 218;
  static constexpr int kPomocStorno = 220;
  static constexpr int kPomocUsun = 376;

  PlanEwidencjiPrzejazdow();
  // Builds the window with room for the header above the browser; false when not built.
  bool init(Rozmiar rozmiar, const std::string& tytul);
  // The header from PRZEJAZEW for the chosen record.
  void UaktualnijZbiornik();
  // Takes over the record the chooser shows: the header, the columns of its kind, the trips.
  void zmianaEwidencji();
  virtual void Filtruj(int /*miesiac*/ = 0) {}
  void drawingAreaResize(Rozmiar r) override;

  std::string cNumerEwidencji, cNumerRejestracyjny;
  int nRodzaj = 0;
  bool lZakonczono = false;
  std::array<std::shared_ptr<ProstyPrzycisk>, 12> aPrzyciskMiesiac;
  std::shared_ptr<Ramka> oZbiornik, oPasek;
  std::shared_ptr<PoleEwidencjiPrzejazdow> oEwidencja;
  std::array<std::shared_ptr<::Pole>, 5> aPole;  // vehicle, kind, start, end, start reading

 protected:
  void kolumnyRodzaju(int rodzaj);
};

class PlanPrzejazdow : public PlanEwidencjiPrzejazdow {
 public:
  PlanPrzejazdow();
  // Opens the list, or first the header editor: for a vehicle whose trips
  // belong to no record, or when there is no record at all. False when the
  // list was not built (an editor opened instead: `oEdycjaEwidencji`).
  bool init();

  void Filtruj(int miesiac = 0) override;
  std::shared_ptr<EdycjaPrzejazdu> Nowy();
  std::shared_ptr<EdycjaPrzejazdu> Edycja();
  std::shared_ptr<EdycjaPrzejazdu> Podglad();
  std::shared_ptr<EdycjaPrzejazdu> Klonuj();
  bool Usun();
  bool Storno();
  void Rozlicz();
  void Drukuj();
  // What the printouts show above the trips: {record number, registration
  // number, record kind, make and model, the vehicle's kind, its driver, start
  // day, start reading, closed, end day, month, reading at the month's end}.
  Wartosc naglowekWydruku() const;
  // The header editor of a record: a new one (empty number) or the chosen one.
  void edytujEwidencje(bool nowa);

  // Moves the trips of the record's vehicle that belong to no record into it;
  // false (the user told) when a trip stays locked elsewhere.
  static bool AktualizujEwidencje(const std::string& cNumerEwidencji);

  int nMiesiac = 1;
  std::shared_ptr<OknoEdycji> oEdycjaEwidencji;  // the header editor opened last
  std::shared_ptr<PlanPrzejazdow> oNastepna;     // the list opened again after a first-use record

 private:
  bool naKoncu();
  std::shared_ptr<EdycjaPrzejazdu> otworz(const std::string& tytul, long rekord);
};
