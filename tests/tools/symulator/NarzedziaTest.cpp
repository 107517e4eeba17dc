#include "Narzedzia.h"

#include <gtest/gtest.h>

#include <regex>

using namespace ksefsym;

namespace {

std::string zHex(const std::string& h) {
  std::string w;
  for (std::size_t i = 0; i < h.size(); i += 2) w += static_cast<char>(std::stoi(h.substr(i, 2), nullptr, 16));
  return w;
}

}  // namespace

// The check digits of published e-invoice numbers, and numbers that must fail.
TEST(NumerKsef, SumaKontrolnaJakWOpublikowanychNumerach) {
  struct Przypadek {
    const char* numer;
    bool poprawny;
  } przypadki[] = {
      {"5265877635-20250826-0100001AF629-AF", true},
      {"5265877635-20250916-010040741B3E-46", true},
      {"5265877635-20250916-0200A0D6723E-C2", true},
      {"5265877635-20250826-0100001AF629-AE", false},  // check digits off by one
      {"5265877635-20250826-0100001af629-AF", false},  // lower-case hex
      {"5265877635-20250826-0100001AF6290-AF", false},  // 36 characters
      {"5265877635/20250826-0100001AF629-AF", false},
  };
  for (const auto& p : przypadki) EXPECT_EQ(poprawnyNumerKsef(p.numer), p.poprawny) << p.numer;
  const std::string n = numerKsef("9512381607", "20260210", "0A1B2C3D4E5F");
  EXPECT_EQ(n.size(), 35u);
  EXPECT_TRUE(poprawnyNumerKsef(n)) << n;
}

TEST(NumerReferencyjny, MaOpublikowanyFormatIWlasnaSumaKontrolna) {
  const std::string n = numerReferencyjny("SO", 1770717600000);  // 2026-02-10T10:00:00Z
  EXPECT_TRUE(std::regex_match(n, std::regex(R"(20260210-SO-[0-9A-F]{10}-[0-9A-F]{10}-[0-9A-F]{2})"))) << n;
  EXPECT_EQ(hex(std::string(1, static_cast<char>(crc8(n.substr(0, 33))))), n.substr(34));
  EXPECT_TRUE(poprawnyNumerReferencyjny(n));
  EXPECT_FALSE(poprawnyNumerReferencyjny(n.substr(0, 35)));
  // Published reference numbers carry the same check digits.
  for (const char* p : {"20250625-SO-2C3E6C8000-B675CF5D68-07", "20250626-SB-213D593000-4DE10D80A5-E9",
                        "20250514-CR-226FB7B000-3ACF9BE4C0-10"})
    EXPECT_TRUE(poprawnyNumerReferencyjny(p)) << p;
  EXPECT_FALSE(poprawnyNumerReferencyjny("20250625-SO-2C3E6C8000-B675CF5D68-08"));
  EXPECT_FALSE(poprawnyNumerReferencyjny("20250625-so-2C3E6C8000-B675CF5D68-07"));
  // Later numbers sort after earlier ones.
  EXPECT_LT(numerReferencyjny("SO", 1770717600000), numerReferencyjny("SO", 1770717600001));
}

TEST(Nip, CyfraKontrolna) {
  EXPECT_TRUE(poprawnyNip("5265877635"));
  EXPECT_TRUE(poprawnyNip("1234563218"));
  EXPECT_TRUE(poprawnyNip("9512381607"));
  EXPECT_FALSE(poprawnyNip("5265877636"));
  EXPECT_FALSE(poprawnyNip("0265877635"));
  EXPECT_FALSE(poprawnyNip("526587763"));
  EXPECT_FALSE(poprawnyNip("52658776a5"));
}

TEST(Base64, WektoryIOdrzucaneTeksty) {
  const std::pair<const char*, const char*> wektory[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (const auto& [jawny, tekst] : wektory) {
    EXPECT_EQ(base64(jawny), tekst);
    EXPECT_EQ(zBase64(tekst), std::optional<std::string>(jawny)) << tekst;
  }
  for (const char* zly : {"Zg=", "Z===", "Zm9v!A==", "=Zm9", "Zg==Zg==", "Zm 9v"}) EXPECT_FALSE(zBase64(zly)) << zly;
  EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
}

TEST(Skroty, Sha256IHmac) {
  EXPECT_EQ(base64(sha256("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  // RFC 4231, case 2.
  EXPECT_EQ(hex(hmacSha256("Jefe", "what do ya want for nothing?"), false),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Aes, WektorNistIZlyKlucz) {
  const std::string klucz = zHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string iv = zHex("000102030405060708090a0b0c0d0e0f");
  const std::string jawny = zHex("6bc1bee22e409f96e93d7e117393172a");
  const std::string szyfr = aesSzyfruj(klucz, iv, jawny);
  ASSERT_EQ(szyfr.size(), 32u);  // one block of padding after a whole block
  EXPECT_EQ(hex(szyfr.substr(0, 16), false), "f58c4c04d6e5f1ba779eabfb5f7bfbd6");
  EXPECT_EQ(aesOdszyfruj(klucz, iv, szyfr), std::optional<std::string>(jawny));
  std::string zlyKlucz = klucz;
  zlyKlucz[0] ^= 1;
  EXPECT_FALSE(aesOdszyfruj(zlyKlucz, iv, szyfr));
  EXPECT_FALSE(aesOdszyfruj(klucz.substr(1), iv, szyfr));
  EXPECT_FALSE(aesOdszyfruj(klucz, iv, szyfr.substr(1)));
}

TEST(Daty, TekstyIsoZOffsetemIBez) {
  const std::int64_t zima = 1768471200000;  // 2026-01-15T10:00:00Z
  const std::int64_t lato = 1784109600000;  // 2026-07-15T10:00:00Z
  const std::pair<const char*, std::int64_t> dobre[] = {
      {"2026-01-15T10:00:00Z", zima},          {"2026-01-15T11:00:00+01:00", zima}, {"2026-01-15T05:00:00-05:00", zima},
      {"2026-01-15T11:00:00", zima},           {"2026-07-15T12:00:00", lato},       {"2026-07-15T10:00:00.5Z", lato + 500},
      {"2026-07-15T10:00:00.1234567Z", lato + 123}, {"2026-01-15T10:00Z", zima},
  };
  for (const auto& [t, ms] : dobre) EXPECT_EQ(zIso(t), std::optional<std::int64_t>(ms)) << t;
  for (const char* zly : {"2026-13-01T00:00:00Z", "2026-01-15T25:00:00Z", "abc", "2026-01-15T10:00:00+0100",
                          "2026-01-15T10:00:00Zx", "2026-01-15X"})
    EXPECT_FALSE(zIso(zly)) << zly;
  EXPECT_EQ(dataCzasUtc(lato + 7), "2026-07-15T10:00:00.007+00:00");
  EXPECT_EQ(dataPolska(1768519800000), "2026-01-16");  // 23:30 UTC is past midnight in Warsaw
  EXPECT_EQ(dataUtc(1768519800000), "2026-01-15");
}

TEST(Zip, PakujeIRozpakowujeWGranicach) {
  const std::vector<WpisZip> wpisy = {{"a.xml", "<a/>"}, {"b/ż.xml", std::string(5000, 'x')}, {"pusty", ""}};
  const std::string zip = zipuj(wpisy);
  auto w = rozpakuj(zip, 10, 10000, 100000);
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, wpisy);
  EXPECT_FALSE(rozpakuj(zip, 2, 10000, 100000));   // too many entries
  EXPECT_FALSE(rozpakuj(zip, 10, 4999, 100000));   // an entry too large
  EXPECT_FALSE(rozpakuj(zip, 10, 10000, 5000));    // too much in all
  EXPECT_FALSE(rozpakuj("to nie jest archiwum", 10, 10000, 100000));
  EXPECT_FALSE(rozpakuj(zip.substr(0, zip.size() / 2), 10, 10000, 100000));
}
