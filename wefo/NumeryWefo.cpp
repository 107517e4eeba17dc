// E-invoice numbers and the names of downloaded invoice files.
#include <filesystem>
#include <regex>

#include "KlientWefo.h"
#include "ProtokolObiektu.h"
#include "Wefo.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/Vuvaroza.h"
#include "platform/pliki/Pliki.h"
#include "wefo/DaneFirmyWefo.h"

namespace {
// The published form: the issuer's NIP, the date the system took the
// invoice, twelve hexadecimal digits and the two check digits.
constexpr std::string_view kWzor = "9999999999-RRRRMMDD-FFFFFFFFFFFF-FF";

// The system writes its hexadecimal digits in capitals only.
bool hex(char z) { return (z >= '0' && z <= '9') || (z >= 'A' && z <= 'F'); }
bool cyfra(char z) { return z >= '0' && z <= '9'; }

std::string nipFirmy() {
  // The accounting year's, trimmed.
  return AllTrim(DaneFirmyDlaWefo().nip);
}
}  // namespace

// CRC-8 with polynomial 0x07, starting from 0 and taking the high bit first, written as two
// capital hexadecimal digits. The single byte 0x01 reaches 0x80 after seven shifts, and the eighth
// drops the top bit and leaves 0x07, so the result is "07"; empty input gives "00".
std::string Wefo::sumaKontrolna(std::string_view dane) {
  unsigned crc = 0;
  for (unsigned char b : dane) {
    crc ^= b;
    // The 0xFF masks hold crc to one byte, which keeps both digit indexes below, crc >> 4 and crc
    // & 15, between 0 and 15.
    for (int i = 0; i < 8; ++i) crc = (crc & 0x80) ? ((crc << 1) ^ 0x07) & 0xFF : (crc << 1) & 0xFF;
  }
  static const char* h = "0123456789ABCDEF";
  return {h[crc >> 4], h[crc & 15]};
}

// Returns the first fault found as a message for the user, or an empty text for a correct number.
// Length is tested before the loop because the loop indexes n by the positions of kWzor. Blanks
// around the number are accepted, so a caller that cuts pieces out of it has to trim it too.
std::string Wefo::bladNumeru(std::string_view numer) {
  std::string n = AllTrim(numer);
  if (n.empty()) return "Numer Wefo jest pusty.";
  if (n.size() != kWzor.size())
    return "Numer Wefo powinien mieć " + std::to_string(kWzor.size()) + " znaków, ma " + std::to_string(n.size()) + ".";
  std::string data;
  for (size_t i = 0; i < kWzor.size(); ++i) {
    char w = kWzor[i], z = n[i];
    bool dobry = w == '9' || w == 'R' || w == 'M' || w == 'D' ? cyfra(z) : w == 'F' ? hex(z) : z == w;
    if (!dobry) return "Znak " + std::to_string(i + 1) + " numeru Wefo jest nieprawidłowy.";
    // Gathers positions 11 to 18 into eight digits such as 20251110 for the date check.
    if (w == 'R' || w == 'M' || w == 'D') data += z;
  }
  if (Data::stod(data).pusta())
    return "Data w numerze Wefo jest nieprawidłowa: " + data + ".";
  // The last two digits check the 32 characters before the final hyphen.
  std::string suma = sumaKontrolna(std::string_view(n).substr(0, 32));
  if (suma != n.substr(33, 2)) return "Suma kontrolna numeru Wefo jest nieprawidłowa: jest " + n.substr(33, 2) + ", powinna być " + suma + ".";
  return "";
}

bool Wefo::poprawnyNumerWefo(std::string_view numer) { return bladNumeru(numer).empty(); }

// An incorrect number is neither a sale nor a purchase: this method and the next both return false
// for it, so one is not simply the negation of the other. The company's own NIP is used only when
// nip is absent, not when it is given empty.
bool Wefo::naPodstawieNumeruStwierdzamZeJestToSprzedaz(std::string_view numer, const std::optional<std::string>& nip) {
  if (!poprawnyNumerWefo(numer)) return false;
  // The issuer is read from the number as trimmed, so blanks before it do not shift the NIP.
  return NIP::tenSam(AllTrim(numer).substr(0, 10), AllTrim(nip ? *nip : nipFirmy()));
}

bool Wefo::naPodstawieNumeruStwierdzamZeJestToZakup(std::string_view numer, const std::optional<std::string>& nip) {
  if (!poprawnyNumerWefo(numer)) return false;
  return !NIP::tenSam(AllTrim(numer).substr(0, 10), AllTrim(nip ? *nip : nipFirmy()));
}

// An empty text passes, so a caller that needs content must test the length itself, as
// parsujNazwePliku does.
bool Wefo::IsWefoToken(std::string_view t) {
  for (char z : t)
    if (!((z >= '0' && z <= '9') || (z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z') || z == '-')) return false;
  return true;
}

// Splits at the first two hyphens only, so the remainder may hold more of them.
// "1234563218-20251110-ABCD1234.xml" gives that name without its extension and the date 20251110.
// The check digits are not verified here, and both outputs stay empty on failure.
bool Wefo::parsujNazwePliku(std::string_view sciezka, std::string& nazwa, std::string& data) {
  nazwa.clear();
  data.clear();
  if (sciezka.empty()) return false;
  std::string plik = FILENAME(sciezka);
  if (plik.empty()) return false;
  auto kropka = plik.rfind('.');
  if (kropka == std::string::npos || Lower(plik.substr(kropka + 1)) != "xml") return false;
  std::string baza = FILENAMEWITHOUTEXTENSION(plik);
  auto p1 = baza.find('-');
  if (p1 == std::string::npos) return false;
  auto p2 = baza.find('-', p1 + 1);
  if (p2 == std::string::npos) return false;
  std::string nip = baza.substr(0, p1), dzien = baza.substr(p1 + 1, p2 - p1 - 1), reszta = baza.substr(p2 + 1);
  if (nip.size() != 10 || !ISALLDIGIT(nip)) return false;
  if (dzien.size() != 8 || !ISALLDIGIT(dzien)) return false;
  Data d = Data::stod(dzien);
  // Writing the date back and comparing rejects digits that would be read as a different day.
  if (d.pusta() || d.dtos() != dzien) return false;
  if (reszta.size() < 8 || !IsWefoToken(reszta)) return false;
  nazwa = baza;
  data = dzien;
  return true;
}

bool Wefo::numerZNazwyPliku(std::string_view sciezka, std::string& numer, std::string& data) {
  numer.clear();
  data.clear();
  // NIP-YYYYMMDD-twelve hex digits-two hex digits, wherever the name has it.
  static const std::regex kNumer(R"((\d{10})-(\d{8})-([0-9A-Fa-f]{12})-([0-9A-Fa-f]{2}))");
  const std::string nazwa = std::filesystem::path(std::string(sciezka)).filename().string();
  for (std::sregex_iterator i(nazwa.begin(), nazwa.end(), kNumer), e; i != e; ++i) {
    // Capitals first, because bladNumeru refuses lower-case hexadecimal digits that the expression
    // lets through. A match that fails the check does not end the search.
    const std::string n = Upper((*i)[0].str());
    if (!poprawnyNumerWefo(n)) continue;
    numer = n;
    data = (*i)[2].str();
    return true;
  }
  return false;
}

bool Wefo::czyMoznaUsunacWarunkowo() {
  // A missing field counts as an empty one.
  std::string env = PoleIstnieje("WEFO_ENV") ? FieldGet("WEFO_ENV").tekstLub("") : "";
  bool bezNumeru = !PoleIstnieje("WEFO_REF") || AllTrim(FieldGet("WEFO_REF").tekstLub("")).empty();
  // A document sent to a test environment never counted; production keeps its number.
  if (env == "T" || env == "D") return true;
  return bezNumeru;
}

// The number becomes a file name, so it is checked first: what passes holds only digits, the
// letters A to F and hyphens.
std::filesystem::path Wefo::plikNumeru(std::string_view numer) {
  std::string n = AllTrim(numer);
  if (!poprawnyNumerWefo(n)) throw BladWykonania("Nieprawidłowy numer Wefo: \"" + n + "\".");
  return PlikWFolderze(Host().KatalogDanych() / "Wefo", n + ".xml");
}

std::filesystem::path Wefo::plikUpo(std::string_view numer) {
  std::string n = AllTrim(numer);
  if (!poprawnyNumerWefo(n)) throw BladWykonania("Nieprawidłowy numer Wefo: \"" + n + "\".");
  return PlikWFolderze(Host().KatalogDanych() / "Wefo", "UPO_" + n + ".xml");
}

// ---------------------------------------------------------------- self-test

namespace {
// Numbers made by the published rule, so the check digits are right.
class WefoXUnit : public Obiekt {
 public:
  bool poprawnyNumerWefo() const {
    std::string dobry = "1234563218-20251110-010020DAFA50-";
    dobry += Wefo::sumaKontrolna(dobry.substr(0, 32));
    bool w = Wefo::poprawnyNumerWefo(dobry);
    w = w && Wefo::poprawnyNumerWefo(dobry + "  ");
    w = w && !Wefo::poprawnyNumerWefo(dobry.substr(0, 32));
    std::string miesiac88 = dobry;
    // Position 15 starts the month, after ten NIP digits, a hyphen and four year digits.
    miesiac88.replace(15, 2, "88");
    return w && !Wefo::poprawnyNumerWefo(miesiac88);
  }
};

Rejestracja<WefoXUnit> gXUnit("WefoXUnit", "", "Wefo", [](Definicja<WefoXUnit>& d) {
  ProtokolObiektu(d).konstruktor<>().metoda("poprawnyNumerWefo", &WefoXUnit::poprawnyNumerWefo);
});
}  // namespace
