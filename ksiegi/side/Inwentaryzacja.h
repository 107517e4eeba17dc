#pragma once
// "Inwentaryzacja": the stock-takings of the accounting year (opening stock,
// closing stock of a month, a count on another day) kept in INWENT, thirteen
// records in fixed places: record 1 the opening stock-taking, record m + 1 the
// closing one of month m. The book's and lump-sum lists, the book's sums and
// the annual income read those places, so the writer keeps them.
//
// The window holds the rows {date, value, "Podlega"} sorted by date and
// writes them all back after every confirmed change. December's closing stock-taking
// is the next year's opening one, which follows it; a changed opening one is
// offered back to the year before. A month with more than one count, or a
// count off its last day, keeps its counts in the change list ZMIANA
// ("05=100.00;20=250.00N"), each whole.
#include <array>
#include <memory>
#include <optional>

#include "platform/Rdzen.h"

class InwentaryzacjaWidokUproszczony;

class Inwentaryzacja : public Plan {
 public:
  // The edit window's fields, by their index in aPole.
  enum Slot : int {
    DataInwentaryzacji = 0,
    WartoscInwentaryzacji = 1,
    Podlega = 2,
    UwzgledniajInwentaryzacjeKoncowaGrudnia = 3,
  };

  // Help topics of the window's buttons and fields.
  static constexpr int kPomocEdytuj = 183;
  static constexpr int kPomocDrukuj = 185;

  static constexpr const char* kTytul = "Inwentaryzacja";
  // The change list's width in the table.
  static constexpr size_t kDlugoscZmian = 80;

  explicit Inwentaryzacja(Kontrolka* wlasciciel = nullptr);
  // Reads the rows and shows the window; `zrodlo` is the list that opened it.
  bool init(ObiektPtr zrodlo = nullptr);

  // ---- storage
  // The year's rows, sorted by date.
  static Wartosc wczytajZDbf();
  // Writes the rows into INWENT of the accounting year. False, with the user
  // told, when a row belongs to another year or a month's counts do not fit
  // the change list (nothing written then), or a record was in use.
  static bool zapiszWiersze(const Wartosc& wiersze);
  bool zapiszDoDbf();
  // One record of a year's INWENT (`rekord` 1 to 13): the neighbouring year's
  // opening or December stock-taking. False when its record was in use.
  static bool zapiszInwentaryzacje(int rok, int rekord, const Liczba& wartosc, bool podlega, int miesiac = 1);
  // Why rows cannot be the year's stock-takings (empty when they can): a
  // negative value, or a first count not on a month's first day.
  static std::string bladWierszy(const Tablica& wiersze);
  // The closing stock-taking of year `rok` (December's) is the opening one of
  // the next year (art. 24 ust. 2 ustawy o PIT counts the change between the
  // two): the next year's opening record takes it when the closing one
  // `zmieniona` or when the next year has none yet. The value carried, or
  // nothing when nothing changed or its record was in use (the user told).
  static std::optional<Liczba> przeniesInwentaryzacjeKoncowa(int rok, bool zmieniona);
  // The month (1 to 12) whose counts would not fit the change list, if any.
  static std::optional<int> miesiacZaDlugiejListy(const Wartosc& wiersze);
  static void sortuj(Wartosc& wiersze);

  // ---- the window
  void nowy(const std::string& tytul = "") override;
  void edytuj();
  bool usun();
  void przelaczTrybWidoku();
  bool zatwierdzUproszczonyWidok();
  bool nowyOk();
  bool nowyAnuluj();
  bool edytujOk();
  bool edytujAnuluj();
  bool polaWypelnione();
  bool saZmiany();
  void dataZmieniona(std::optional<bool> dostepne = std::nullopt);
  void destroy() override;
  void drawingAreaResize(Rozmiar r) override;
  std::string drukuj() override;

  long nIndex() const;
  bool lWidokUproszczony = false;

  std::shared_ptr<Przegladarka> oPrzegladarka;  // `Przegladarka` by name: its aArray holds the rows
  std::shared_ptr<InwentaryzacjaWidokUproszczony> oWidokUproszczony;
  std::array<std::shared_ptr<PrzyciskZIkona>, 2> aWidokUproszczonyPrzycisk{};
  std::shared_ptr<ProstyPrzycisk> oPrzyciskWidoku;
  // The open edit window of one stock-taking and its fields (date, value,
  // "Podlega", December option); empty while none is open.
  std::shared_ptr<OknoModalne> oOknoEdycji;
  std::array<std::shared_ptr<Pole>, 4> aPole{};
  std::weak_ptr<Obiekt> oOknoZrodlowe;

 protected:
  void tworzPrzegladarke() override;

 private:
  // The list, or the simple view's first field.
  void pierwszyFokus();
  void tworzOknoEdycji(const std::string& tytul, const Data& data, const Liczba& wartosc, bool podlega);
  void stworzWidokUproszczony();
  // Sort, refresh, the December option, storage.
  bool poZmianie();
  void zapiszOpcjeGrudnia();
  Wartosc wiersze() const;
};
