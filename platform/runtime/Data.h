#pragma once
// Calendar date with an explicit empty date (distinct from NIL).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Data {
 public:
  Data() = default;  // the empty date
  // Throws BladWykonania for a date that does not exist.
  Data(int rok, int miesiac, int dzien);
  static std::optional<Data> utworz(int rok, int miesiac, int dzien);

  bool pusta() const { return dni_ == 0; }
  int rok() const;
  int miesiac() const;
  int dzien() const;
  // 1 = Monday ... 7 = Sunday.
  int dzienTygodniaIso() const;
  int kwartal() const { return pusta() ? 0 : (miesiac() + 2) / 3; }

  Data operator+(int dni) const;
  Data operator-(int dni) const { return *this + (-dni); }
  friend int operator-(const Data& a, const Data& b);
  friend bool operator==(const Data&, const Data&) = default;
  friend auto operator<=>(const Data& a, const Data& b) { return a.dni_ <=> b.dni_; }

  // Same day a number of months later, clamped to the month's end.
  Data dodajMiesiace(int n) const;

  // "YYYYMMDD"; eight blanks for the empty date.
  std::string dtos() const;
  static Data stod(std::string_view t);
  // "DD.MM.YYYY"; "  .  .    " for the empty date.
  std::string dtoc() const;
  static Data ctod(std::string_view t);  // empty date for text that is not a date
  // ISO "YYYY-MM-DD" (XML).
  std::string iso() const;
  static Data zIso(std::string_view t);

  int32_t dniOdEpoki() const { return dni_; }

  static Data pierwszyDzienMiesiaca(int rok, int miesiac);
  static Data ostatniDzienMiesiaca(int rok, int miesiac);
  static int dniWMiesiacu(int rok, int miesiac);
  static bool przestepny(int rok);

 private:
  void rozloz(int& rok, int& miesiac, int& dzien) const;
  // Days since 1970-01-01 plus a fixed offset, so that 0 stays the empty date.
  int32_t dni_ = 0;
};

Data PIERWSZYDZIENMIESIACA(int rok, int miesiac);
Data OSTATNIDZIENMIESIACA(int rok, int miesiac);
Data PIERWSZYDZIENROKU(int rok);
Data OSTATNIDZIENROKU(int rok);
int KwartalMiesiaca(int miesiac);
// The first and the last day of the quarter of a month.
Data PIERWSZYDZIENKWARTALU(int rok, int miesiac);
Data OSTATNIDZIENKWARTALU(int rok, int miesiac);
// The date of those parts; a day past the month's end is its last day.
Data GOTOWADATA(int rok, int miesiac, int dzien);
