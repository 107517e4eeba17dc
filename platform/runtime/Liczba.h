#pragma once
// Exact decimal number: a 64-bit mantissa with a decimal scale.
// There is deliberately no constructor from double: money must never pass
// through binary floating point.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Liczba {
 public:
  static constexpr int MaxSkala = 18;
  // Scale used by the plain division operator; the result is trimmed of
  // trailing zeros and narrowed when the value needs the room.
  static constexpr int SkalaDzielenia = 16;

  constexpr Liczba() = default;
  constexpr Liczba(int v) : m_(v) {}
  constexpr Liczba(long v) : m_(v) {}
  constexpr Liczba(long long v) : m_(v) {}
  Liczba(double) = delete;
  Liczba(float) = delete;

  static Liczba zMantysy(int64_t mantysa, int skala);
  // Accepts "-12", "12.50", "12,50", "+0.5", surrounding blanks. nullopt on anything else.
  static std::optional<Liczba> parsuj(std::string_view tekst);
  // As parsuj, but throws BladWykonania naming the text.
  static Liczba z(std::string_view tekst);

  int64_t mantysa() const { return m_; }
  int skala() const { return s_; }

  bool zero() const { return m_ == 0; }
  int znak() const { return m_ > 0 ? 1 : (m_ < 0 ? -1 : 0); }
  Liczba abs() const { return m_ < 0 ? -*this : *this; }

  Liczba operator-() const;
  friend Liczba operator+(const Liczba& a, const Liczba& b);
  friend Liczba operator-(const Liczba& a, const Liczba& b);
  friend Liczba operator*(const Liczba& a, const Liczba& b);
  // Division with SkalaDzielenia places; throws BladWykonania on a zero divisor.
  friend Liczba operator/(const Liczba& a, const Liczba& b);
  Liczba& operator+=(const Liczba& b) { return *this = *this + b; }
  Liczba& operator-=(const Liczba& b) { return *this = *this - b; }
  Liczba& operator*=(const Liczba& b) { return *this = *this * b; }

  // Remainder with the sign of the dividend (as the runtime's % does).
  friend Liczba operator%(const Liczba& a, const Liczba& b);

  friend bool operator==(const Liczba& a, const Liczba& b) { return porownaj(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Liczba& a, const Liczba& b) {
    int c = porownaj(a, b);
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

  // Division to an explicit scale, half away from zero.
  Liczba podziel(const Liczba& przez, int skala) const;
  // Half away from zero to `miejsca` places (negative: tens, hundreds, ...).
  Liczba zaokraglij(int miejsca) const;
  // Towards plus infinity to `miejsca` places.
  Liczba zaokraglijWGore(int miejsca) const;
  // Towards zero to `miejsca` places (whole złoty: obetnij(0)).
  Liczba obetnij(int miejsca) const;
  // Same value at exactly `skala` places (rounding half away when narrowing).
  Liczba zeSkala(int skala) const;
  // Same value with trailing fractional zeros removed.
  Liczba znormalizowana() const;

  // Integer part (towards zero); throws when it does not fit.
  int64_t calkowita() const;
  bool calkowitaWartosc() const;

  // "-1234.50": the digits at the number's own scale, '.' as separator.
  std::string tekst() const;
  // Fixed places, optional thousands separator, decimal comma: "1 234,50".
  std::string format(int miejsca, bool separatorTysiecy = false, char przecinek = ',') const;

 private:
  static int porownaj(const Liczba& a, const Liczba& b);
  static Liczba zInt128(__int128 m, int skala);

  int64_t m_ = 0;
  int8_t s_ = 0;
};

// The utilities' rounding: half away from zero.
Liczba Zaokraglij(const Liczba& x, int miejsca);
Liczba ZAOKRAGLIJWGORE(const Liczba& x, int miejsca);
// Cut to whole złoty (lump-sum tax).
Liczba ObetnijDoZlotych(const Liczba& x);
