#include "NIP.h"

#include "KodKraju.h"
#include "platform/Runtime.h"

namespace {
bool litera(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool cyfra(char c) { return c >= '0' && c <= '9'; }

std::string bezSeparatorow(std::string_view s) {
  std::string w;
  for (char c : s)
    if (c != ' ' && c != '-' && c != '\t') w += c;
  return w;
}

bool sameCyfry(std::string_view s) {
  for (char c : s)
    if (!cyfra(c)) return false;
  return !s.empty();
}
}  // namespace

NIP::Czesci NIP::rozdziel(std::string_view nip) {
  std::string s = bezSeparatorow(AllTrim(nip));
  if (s.size() >= 2 && litera(s[0]) && litera(s[1])) return {WielkieAscii(s.substr(0, 2)), WielkieAscii(s.substr(2))};
  return {"", WielkieAscii(s)};
}

std::string NIP::normalizuj(std::string_view nip, bool bezPrefiksu) {
  Czesci c = rozdziel(nip);
  return bezPrefiksu ? c.numer : c.prefiks + c.numer;
}

bool NIP::tenSam(std::string_view a, std::string_view b) {
  Czesci x = rozdziel(a), y = rozdziel(b);
  if (x.numer.empty() || x.numer != y.numer) return false;
  // A missing prefix stands for Poland's.
  std::string px = x.prefiks.empty() ? "PL" : x.prefiks, py = y.prefiks.empty() ? "PL" : y.prefiks;
  return px == py;
}

std::string NIP::sprawdz(std::string_view nip) {
  Czesci c = rozdziel(nip);
  if (c.numer.empty()) return "Nie podano numeru NIP.";
  if (!c.prefiks.empty() && c.prefiks != "PL")
    return "Numer " + c.prefiks + c.numer + " nie jest polskim numerem NIP (prefiks " + c.prefiks + ").";
  if (!sameCyfry(c.numer)) return "Numer NIP może zawierać tylko cyfry, myślniki i spacje.";
  if (c.numer.size() != 10)
    return "Numer NIP musi mieć 10 cyfr, a podany ma " + std::to_string(c.numer.size()) + ".";
  static const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
  int suma = 0;
  for (int i = 0; i < 9; ++i) suma += wagi[i] * (c.numer[static_cast<size_t>(i)] - '0');
  int kontrolna = suma % 11;
  if (kontrolna == 10 || kontrolna != c.numer[9] - '0')
    return "Numer NIP " + c.numer + " jest błędny: nie zgadza się cyfra kontrolna.";
  return "";
}

bool NIP::poprawny(std::string_view nip) { return sprawdz(nip).empty(); }

std::string NIP::sprawdzKrajowy(std::string_view nip) {
  Czesci c = rozdziel(nip);
  if (c.numer.empty() || !(c.prefiks.empty() || c.prefiks == "PL")) return "";
  return sprawdz(c.numer);
}

bool NIP::czyZnanyNIP(std::string_view prefiks, std::string_view numer) {
  std::string p = WielkieAscii(AllTrim(prefiks)), n = WielkieAscii(bezSeparatorow(AllTrim(numer)));
  if (p.size() != 2 || !litera(p[0]) || !litera(p[1])) return false;
  // A Polish number's check digit is the entry's check, not the split's.
  if (p == "PL") return n.size() == 10 && sameCyfry(n);
  // Northern Ireland's XI is a VAT prefix and a country code of our table alike.
  if (p != "EL" && KodKraju::kod(p) != p) return false;
  if (n.size() < 2 || n.size() > 14) return false;
  bool cyfry = false;
  for (char c : n) {
    if (!cyfra(c) && !litera(c)) return false;
    cyfry = cyfry || cyfra(c);
  }
  return cyfry;
}

NIP::Czesci NIP::parsuj(std::string_view nip) {
  Czesci c = rozdziel(nip);
  if (!c.prefiks.empty() && czyZnanyNIP(c.prefiks, c.numer)) return c;
  return {"", c.prefiks + c.numer};
}

std::string NRB::normalizuj(std::string_view nrb) {
  std::string s = WielkieAscii(bezSeparatorow(AllTrim(nrb)));
  if (s.size() >= 2 && s.substr(0, 2) == "PL") s = s.substr(2);
  return s.size() == 26 && sameCyfry(s) ? s : std::string();
}

namespace {
// The IBAN's remainder of the number's digits behind "PL" and its check
// digits, letters as numbers (P = 25, L = 21).
int resztaIban(std::string_view bezKontrolnych, std::string_view kontrolne) {
  int reszta = 0;
  for (char c : std::string(bezKontrolnych) + "2521" + std::string(kontrolne)) reszta = (reszta * 10 + (c - '0')) % 97;
  return reszta;
}
}  // namespace

bool NRB::poprawny(std::string_view nrb) {
  const std::string n = normalizuj(nrb);
  if (n.empty()) return false;
  return resztaIban(std::string_view(n).substr(2), std::string_view(n).substr(0, 2)) == 1;
}

std::string NRB::zCyframiKontrolnymi(std::string_view bezKontrolnych) {
  const int k = 98 - resztaIban(bezKontrolnych, "00");
  return std::string{static_cast<char>('0' + k / 10), static_cast<char>('0' + k % 10)} + std::string(bezKontrolnych);
}

std::string NIP::prefiksKraju(std::string_view kraj) {
  if (AllTrim(kraj).empty() || KodKraju::toPolska(kraj)) return {};
  const std::string k = KodKraju::kod(kraj);
  return k == "GR" ? std::string("EL") : k;
}

std::string PESEL::sprawdz(std::string_view pesel) {
  std::string p = bezSeparatorow(AllTrim(pesel));
  if (p.empty()) return "Nie podano numeru PESEL.";
  if (!sameCyfry(p)) return "Numer PESEL może zawierać tylko cyfry.";
  if (p.size() != 11) return "Numer PESEL musi mieć 11 cyfr, a podany ma " + std::to_string(p.size()) + ".";
  auto c = [&](size_t i) { return p[i] - '0'; };
  static const int wagi[] = {1, 3, 7, 9, 1, 3, 7, 9, 1, 3};
  int suma = 0;
  for (size_t i = 0; i < 10; ++i) suma += wagi[i] * c(i);
  if ((10 - suma % 10) % 10 != c(10))
    return "Numer PESEL " + p + " jest błędny: nie zgadza się cyfra kontrolna.";
  int rr = c(0) * 10 + c(1), mm = c(2) * 10 + c(3), dd = c(4) * 10 + c(5);
  int stulecie = 1900;
  if (mm > 80) stulecie = 1800, mm -= 80;
  else if (mm > 60) stulecie = 2200, mm -= 60;
  else if (mm > 40) stulecie = 2100, mm -= 40;
  else if (mm > 20) stulecie = 2000, mm -= 20;
  if (!Data::utworz(stulecie + rr, mm, dd))
    return "Numer PESEL " + p + " jest błędny: nie zawiera poprawnej daty urodzenia.";
  return "";
}

bool PESEL::poprawny(std::string_view pesel) { return sprawdz(pesel).empty(); }

std::string REGON::sprawdz(std::string_view regon) {
  std::string r = bezSeparatorow(AllTrim(regon));
  if (r.empty()) return "Nie podano numeru REGON.";
  if (!sameCyfry(r)) return "Numer REGON może zawierać tylko cyfry.";
  if (r.size() != 9 && r.size() != 14)
    return "Numer REGON musi mieć 9 albo 14 cyfr, a podany ma " + std::to_string(r.size()) + ".";
  static const int wagi9[] = {8, 9, 2, 3, 4, 5, 6, 7};
  static const int wagi14[] = {2, 4, 8, 5, 0, 9, 7, 3, 6, 1, 2, 4, 8};
  const int* wagi = r.size() == 9 ? wagi9 : wagi14;
  int suma = 0;
  for (size_t i = 0; i + 1 < r.size(); ++i) suma += wagi[i] * (r[i] - '0');
  if (suma % 11 % 10 != r.back() - '0') return "Numer REGON " + r + " jest błędny: nie zgadza się cyfra kontrolna.";
  return "";
}

bool REGON::poprawny(std::string_view regon) { return sprawdz(regon).empty(); }

std::string RachunekBankowy::normalizuj(std::string_view rachunek) { return WielkieAscii(bezSeparatorow(AllTrim(rachunek))); }

std::string RachunekBankowy::pogrupuj(std::string_view rachunek) {
  const std::string r = normalizuj(rachunek);
  if (r.empty()) return r;
  // An IBAN in fours from its start; an NRB is one less its two letters.
  const size_t pierwsza = sameCyfry(r) ? 2 : 4;
  std::string w = r.substr(0, std::min(pierwsza, r.size()));
  for (size_t i = pierwsza; i < r.size(); i += 4) w += " " + r.substr(i, 4);
  return w;
}

std::string RachunekBankowy::sprawdz(std::string_view rachunek) {
  std::string r = normalizuj(rachunek);
  if (r.empty()) return "Nie podano numeru rachunku.";
  // The Polish account number (NRB) is the IBAN without its "PL".
  if (sameCyfry(r)) r = "PL" + r;
  if (r.size() < 5 || !litera(r[0]) || !litera(r[1]) || !sameCyfry(r.substr(2, 2)))
    return "Numer rachunku " + normalizuj(rachunek) + " nie jest numerem IBAN ani numerem rachunku w Polsce (26 cyfr).";
  for (char c : r)
    if (!cyfra(c) && !litera(c)) return "Numer rachunku może zawierać tylko litery, cyfry, spacje i myślniki.";
  if (r.rfind("PL", 0) == 0 && !sameCyfry(r.substr(2))) return "Numer rachunku w Polsce składa się z 26 cyfr.";
  if (r.rfind("PL", 0) == 0 && r.size() != 28)
    return "Numer rachunku w Polsce ma 26 cyfr, a podany ma " + std::to_string(r.size() - 2) + ".";
  if (r.size() > 34) return "Numer rachunku IBAN ma najwyżej 34 znaki, a podany ma " + std::to_string(r.size()) + ".";
  // Country and check digits go to the end, letters count as 10 to 35.
  std::string s = r.substr(4) + r.substr(0, 4);
  int reszta = 0;
  for (char c : s) {
    int v = cyfra(c) ? c - '0' : c - 'A' + 10;
    reszta = (v >= 10 ? reszta * 100 : reszta * 10) + v;
    reszta %= 97;
  }
  if (reszta != 1) return "Numer rachunku " + normalizuj(rachunek) + " jest błędny: nie zgadzają się cyfry kontrolne.";
  return "";
}

bool RachunekBankowy::poprawny(std::string_view rachunek) { return sprawdz(rachunek).empty(); }

bool KodPocztowy::polska(std::string_view kraj) {
  std::string k = WielkieAscii(AllTrim(kraj));
  return k.empty() || k == "PL" || k == "POLSKA";
}

std::string KodPocztowy::sprawdz(std::string_view kod, std::string_view kraj) {
  std::string k(AllTrim(kod));
  if (k.empty() || !polska(kraj)) return "";
  bool dobry = k.size() == 6 && k[2] == '-';
  for (size_t i = 0; dobry && i < k.size(); ++i)
    if (i != 2 && !cyfra(k[i])) dobry = false;
  return dobry ? "" : "Kod pocztowy w Polsce ma postać 00-000.";
}
