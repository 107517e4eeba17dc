#pragma once
// "Podróże służbowe": the trips of the accounting year (PODROZ) with the
// current trip's expense lines below, read-only. From here trips are added,
// edited, previewed, cloned, deleted, filtered, printed, posted as a cost
// through the entry editor and their posting state switched.
#include <array>
#include <map>
#include <memory>
#include <optional>

#include "platform/Rdzen.h"

class EdycjaWpisu;

// The detail pane: {description, amount, currency, rate, złoty, KUP %} per
// line; no row for a trip without lines or for no trip.
class PasywnaPrzegladarkaPodrozySluzbowej : public Przegladarka {
 public:
  PasywnaPrzegladarkaPodrozySluzbowej(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  void aktualizuj(long numer);
};

class PlanPodrozySluzbowych : public PlanPodwojny {
 public:
  // The filter's fields, by their index in Zaznacznik and Filtr.
  enum Slot : int {
    Osoba = 0,
    Kraj = 1,
    DataOd = 2,
    DataDo = 3,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocNowy = 1786;
  static constexpr int kPomocKlonuj = 1787;
  static constexpr int kPomocPodglad = 1796;
  static constexpr int kPomocEdytuj = 1788;
  static constexpr int kPomocDrukuj = 1797;
  static constexpr int kPomocKsieguj = 1798;
  static constexpr int kPomocZmienStanKs = 1799;
  static constexpr int kPomocUsun = 1789;

  PlanPodrozySluzbowych();
  // Builds and shows the window; false when the table cannot be opened.
  bool init();

  void nowy(const std::string& tytul = "") override;
  void podglad();
  void edytuj();
  void klonuj(const std::string& tytul = "") override;
  void drukujMenu(Kontrolka* przycisk);
  // The framework's printout of the list as it shows.
  std::string drukuj() override;
  void drukujPozycje();
  void ksiegujMenu(Kontrolka* przycisk);
  // The entry editor pre-filled from the current trip; none when it is
  // posted, being posted in another editor, or the list is empty.
  std::shared_ptr<EdycjaWpisu> ksieguj(bool zDowodem);
  // std::nullopt: ask exactly when no row is marked.
  void usun(std::optional<bool> pytaj = std::nullopt);
  void zmienStanKsiegowania(std::optional<bool> pytaj = std::nullopt);
  void ustawFiltr();
  void aktualizujFiltr(std::optional<std::array<bool, 4>> zaznacznik = std::nullopt, std::optional<std::array<Wartosc, 4>> filtr = std::nullopt);
  void aktualizujPrzegladarkeDodatkowa() override;

  // Marks the trip with that number posted (STAN 1, set, not toggled).
  // False, with the user told, when the record is locked elsewhere.
  static bool oznaczZaksiegowana(long numer);

  std::array<bool, 4> Zaznacznik{};
  std::array<Wartosc, 4> Filtr;

 private:
  bool naKoncu();
  long numer();
  std::shared_ptr<OknoEdycji> utworzOknoEdycji() override;
  bool podglad_ = false;
  // The trips with an entry editor open for their posting.
  std::map<long, std::weak_ptr<EdycjaWpisu>> ksiegowane_;
};
