/*
 * Holds the krypto functions to published vectors, to files in the test data folder and to round
 * trips, then reaches the same services by name through SECUREKEY and AESCRYPT objects. Refusals
 * come in two forms: the text decoders, the certificate reader and AES-GCM opening give an empty
 * result, while AES-CBC, RSA and signing raise an error whose message KomunikatBledu hands back.
 * Tests that derive keys from the stored secret run in a fixture that moves the configuration
 * folder, because they create, loosen, damage and delete that secret's file.
 */
#include "platform/krypto/Krypto.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "platform/Runtime.h"
#include "support/Bledy.h"
#include "support/FolderTymczasowy.h"
#include "support/PoNazwie.h"

using namespace krypto;

namespace {
// value() throws on malformed hex, so a mistyped constant stops the test instead of being compared
// as wrong bytes.
std::string bajty(std::string_view hex) { return ZHex(hex).value(); }
std::string plik(const std::string& nazwa) {
  // A file that cannot be opened yields an empty string here, so its absence shows only in the
  // checks that use the contents.
  std::ifstream in(std::string(KS_DANE_TESTOW) + "/krypto/" + nazwa, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The user's configuration folder points at a fresh folder for one test.
class KluczUzytkownika : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* s = std::getenv("XDG_CONFIG_HOME");
    // The text is copied before setenv runs, since the pointer from getenv may no longer be valid
    // after the environment changes.
    if (s) stary_ = s;
    setenv("XDG_CONFIG_HOME", f_.sciezka().c_str(), 1);
  }
  void TearDown() override {
    // An unset variable is removed again rather than set to an empty text, which later tests could
    // tell apart.
    if (stary_)
      setenv("XDG_CONFIG_HOME", stary_->c_str(), 1);
    else
      unsetenv("XDG_CONFIG_HOME");
  }
  // Destroyed with the fixture object, after TearDown, so the variable is put back while the
  // folder object still exists.
  FolderTymczasowy f_;
  std::optional<std::string> stary_;
};
}  // namespace

// FIPS 180-2 examples.
TEST(Sha256, WektoryWzorcowe) {
  // The lengths exercise the padding: 56 bytes plus the marker byte and the 8-byte length make 65,
  // one more than a 64-byte block, so a second block is needed; 1000000 bytes are exactly 15625
  // blocks, so the padding takes a block of its own.
  struct {
    std::string wejscie, skrot;
  } przypadki[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  // The message is cut to 20 characters so that a failure on the last case does not print a
  // million letters.
  for (auto& p : przypadki) EXPECT_EQ(Hex(Sha256(p.wejscie)), p.skrot) << p.wejscie.substr(0, 20);
}

TEST(Base64, KodowanieIOdmowaNiepoprawnegoTekstu) {
  EXPECT_EQ(Base64(""), "");
  EXPECT_EQ(Base64("f"), "Zg==");
  EXPECT_EQ(Base64("fo"), "Zm8=");
  EXPECT_EQ(Base64("foo"), "Zm9v");
  // The invoice hash: 44 characters of the 32-byte digest.
  EXPECT_EQ(Base64(Sha256("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(ZBase64("Zm8="), "fo");
  // In order: a length not divisible by four, padding before data, a foreign character, a trailing
  // newline, padding alone, data after padding, three padding signs, and the URL alphabet. As even
  // a newline is refused, text read from a file must be trimmed first.
  for (std::string zly : {"Zm8", "Zm=8", "Z!8=", "Zm8=\n", "====", "Zg==Zg==", "Z===", "Zm9v-_8="}) EXPECT_FALSE(ZBase64(zly)) << zly;
  // Every byte value at each of a group's three places (768 bytes), with each length of padding, comes back.
  for (size_t n : {1, 2, 3, 4, 5, 768, 769, 770}) {
    std::string b;
    // 256 leaves 1 when divided by 3, so a value moves one place on with each cycle: byte 0 falls
    // at 0, 256 and 512, which are places 0, 1 and 2 of their groups.
    for (size_t i = 0; i < n; ++i) b += static_cast<char>(i % 256);
    // Rounds up to whole groups of three: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters.
    EXPECT_EQ(Base64(b).size(), (n + 2) / 3 * 4) << n;
    EXPECT_EQ(ZBase64(Base64(b)), b) << n;
  }
  EXPECT_FALSE(ZHex("abc"));
  EXPECT_FALSE(ZHex("zz"));
}

// NIST SP 800-38A F.2.5 (CBC-AES256.Encrypt); PKCS#7 adds one whole block.
TEST(AesCbc, WektorNistIUzupelnienie) {
  std::string klucz = bajty("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  std::string iv = bajty("000102030405060708090a0b0c0d0e0f");
  std::string jawny = bajty(
      "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
  std::string szyfr = AesCbcSzyfruj(klucz, iv, jawny);
  // 64 bytes of text already fill four blocks, so padding adds a fifth. The published vector has
  // no padding, hence only the first 64 bytes are compared with it.
  ASSERT_EQ(szyfr.size(), 80u);
  EXPECT_EQ(Hex(szyfr.substr(0, 64)),
            "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
  EXPECT_EQ(AesCbcDeszyfruj(klucz, iv, szyfr), jawny);
  EXPECT_EQ(AesCbcDeszyfruj(klucz, iv, AesCbcSzyfruj(klucz, iv, "")), "");
  EXPECT_EQ(AesCbcSzyfruj(klucz, iv, "").size(), 16u);
}

TEST(AesCbc, ZlyKluczLubDaneSaOdrzucane) {
  std::string klucz(32, 'k'), iv(16, 'i');
  std::string szyfr = AesCbcSzyfruj(klucz, iv, "faktura");
  // CBC carries no authentication tag, so a wrong key shows only as bad padding after decryption.
  // Key, IV and text are fixed here to make the outcome the same in every run; other constants
  // could by chance decrypt to valid padding.
  EXPECT_EQ(KomunikatBledu([&] { AesCbcDeszyfruj(std::string(32, 'x'), iv, szyfr); }),
            "Nie udało się odszyfrować danych (AES-256-CBC): zły klucz lub uszkodzone dane.");
  EXPECT_EQ(KomunikatBledu([&] { AesCbcDeszyfruj(klucz, iv, szyfr.substr(0, 15)); }),
            "Nie udało się odszyfrować danych (AES-256-CBC): zły klucz lub uszkodzone dane.");
  // A 16-byte key is refused, not taken as a request for AES-128.
  EXPECT_EQ(KomunikatBledu([&] { AesCbcSzyfruj(std::string(16, 'k'), iv, "x"); }), "Klucz AES-256 musi mieć 32 bajty.");
  EXPECT_EQ(KomunikatBledu([&] { AesCbcSzyfruj(klucz, std::string(8, 'i'), "x"); }), "Wektor początkowy AES musi mieć 16 bajtów.");
}

// NIST GCM test case 16 (AES-256, 96-bit IV, with additional data).
TEST(AesGcm, WektorNistIOdmowaZmienionychDanych) {
  std::string klucz = bajty("feffe9928665731c6d6a8f9467308308feffe9928665731c6d6a8f9467308308");
  // The sealed form is one string: 12 bytes of nonce, 60 of ciphertext, then the 16-byte tag.
  std::string dane = bajty(
      "cafebabefacedbaddecaf888"
      "522dc1f099567d07f47f37a32a84427d643a8cdcbfe5c0c97598a2bd2555d1aa8cb08e48590dbb3da7b08b1056828838c5f61e6393ba7a0abcc9f662"
      "76fc6ece0f4e1768cddf8853bb2d551b");
  std::string aad = bajty("feedfacedeadbeeffeedfacedeadbeefabaddad2");
  EXPECT_EQ(Hex(AesGcmDeszyfruj(klucz, dane, aad).value()),
            "d9313225f88406e5a55909c5aff5269a86a7a9531534f7da2e4c303d8a318a721c3c0c95956809532fcf0e2449a6b525b16aedf5aa0de657ba637b39");
  std::string zmienione = dane;
  // Byte 20 lies past the 12-byte nonce, so this alters the ciphertext and leaves the nonce and
  // the tag as they were.
  zmienione[20] ^= 1;
  EXPECT_FALSE(AesGcmDeszyfruj(klucz, zmienione, aad));
  EXPECT_FALSE(AesGcmDeszyfruj(klucz, dane, "inne"));
  EXPECT_FALSE(AesGcmDeszyfruj(std::string(32, 'x'), dane, aad));
  // 27 bytes is one short of nonce plus tag (12 + 16), the least a sealed value can have.
  EXPECT_FALSE(AesGcmDeszyfruj(klucz, dane.substr(0, 27), aad));

  std::string a = AesGcmSzyfruj(klucz, "token"), b = AesGcmSzyfruj(klucz, "token");
  EXPECT_NE(a, b) << "each sealing takes a fresh nonce";
  EXPECT_EQ(AesGcmDeszyfruj(klucz, a), "token");
  // An empty text seals and opens to an empty string, which is a success and distinct from the
  // empty result of a refusal.
  EXPECT_EQ(AesGcmDeszyfruj(klucz, AesGcmSzyfruj(klucz, "")), "");
}

TEST(RsaOaep, ZgodnyZOpensslIZKluczemPodHaslem) {
  std::string certyfikat = plik("certyfikat.pem"), klucz = plik("klucz.pem"), kluczHaslo = plik("klucz_haslo.pem");
  // Made by openssl pkeyutl with OAEP, SHA-256 and MGF1 SHA-256: the parameters the e-invoice system uses.
  std::string obcy = ZBase64(AllTrim(plik("oaep_sha256.b64"))).value();
  // Data encrypted elsewhere pins the OAEP parameters; a round trip alone would also pass if both
  // directions shared the same wrong hash.
  EXPECT_EQ(RsaOaepDeszyfruj(klucz, obcy), "token|1700000000000");
  EXPECT_EQ(RsaOaepDeszyfruj(kluczHaslo, obcy, "tajne123"), "token|1700000000000");

  std::string klucz32 = LosoweBajty(32);
  std::string a = RsaOaepSzyfruj(certyfikat, klucz32), b = RsaOaepSzyfruj(certyfikat, klucz32);
  EXPECT_EQ(a.size(), 256u);
  // OAEP mixes in a random seed, so equal inputs give different ciphertexts and only the decrypted
  // values can be compared.
  EXPECT_NE(a, b);
  EXPECT_EQ(RsaOaepDeszyfruj(klucz, a), klucz32);
  EXPECT_EQ(RsaOaepDeszyfruj(klucz, b), klucz32);

  std::string zmieniony = a;
  zmieniony[100] ^= 1;
  EXPECT_EQ(KomunikatBledu([&] { RsaOaepDeszyfruj(klucz, zmieniony); }), "Nie udało się odszyfrować danych kluczem prywatnym.");
  EXPECT_EQ(KomunikatBledu([&] { RsaOaepDeszyfruj(kluczHaslo, a, "zle"); }),
            "Nie można odczytać klucza prywatnego: plik jest uszkodzony albo hasło jest błędne.");
  EXPECT_EQ(KomunikatBledu([&] { RsaOaepDeszyfruj(kluczHaslo, a); }),
            "Nie można odczytać klucza prywatnego: plik jest uszkodzony albo hasło jest błędne.");
  EXPECT_EQ(KomunikatBledu([&] { RsaOaepSzyfruj("-----BEGIN PUBLIC KEY-----\nxx\n-----END PUBLIC KEY-----\n", "x"); }),
            "Klucz publiczny nie jest kluczem RSA lub jest uszkodzony.");
  // With a 256-byte modulus and SHA-256, OAEP leaves room for 256 - 2 × 32 - 2 = 190 bytes, so 300
  // cannot fit.
  EXPECT_EQ(KomunikatBledu([&] { RsaOaepSzyfruj(certyfikat, std::string(300, 'x')); }),
            "Nie udało się zaszyfrować danych kluczem publicznym (RSA-OAEP): dane są za długie dla tego klucza.");
}

TEST(Certyfikat, OpisIBlokiPem) {
  auto c = CzytajCertyfikat(std::string(KS_DANE_TESTOW) + "/krypto/certyfikat.pem");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->podmiot, "CN=Jan Testowy,O=Firma Testowa,C=PL");
  EXPECT_EQ(c->wystawca, c->podmiot);
  EXPECT_EQ(c->waznyDo - c->waznyOd, 3650);
  // A PEM file without a certificate and a missing file both give an empty result, not an error.
  EXPECT_FALSE(CzytajCertyfikat(std::string(KS_DANE_TESTOW) + "/krypto/klucz.pem"));
  EXPECT_FALSE(CzytajCertyfikat("/nie/ma/takiego/pliku"));
  EXPECT_TRUE(ZawieraBlokPem(plik("klucz.pem"), "PRIVATE KEY"));
  EXPECT_TRUE(ZawieraBlokPem(plik("klucz_haslo.pem"), "PRIVATE KEY"));
  EXPECT_FALSE(ZawieraBlokPem(plik("certyfikat.pem"), "PRIVATE KEY"));
  // An opening line without its closing line does not count as a block.
  EXPECT_FALSE(ZawieraBlokPem("-----BEGIN CERTIFICATE-----\nbez końca", "CERTIFICATE"));
}

// A certificate with its key, as PEM or DER, and the signatures of its key;
// a pair that cannot sign says why.
TEST(Certyfikat, KluczCertyfikatuIPodpis) {
  const std::string pem = plik("certyfikat.pem"), klucz = plik("klucz_haslo.pem");
  std::string wnetrze;
  // Joins the Base64 lines between the PEM markers into one text, because ZBase64 refuses line
  // breaks; decoding it gives the DER form of the same certificate.
  for (auto& l : Podziel(pem, "\n"))
    if (!l.empty() && l[0] != '-') wnetrze += l;
  const std::string der = ZBase64(wnetrze).value();
  for (const std::string& c : {pem, der}) {
    auto o = SprawdzKluczCertyfikatu(c, klucz, "tajne123");
    EXPECT_EQ(Hex(o.numerSeryjny), "01");
    EXPECT_EQ(o.rodzaj, "RSA");
    EXPECT_EQ(o.bity, 2048);
  }
  // The last two cases differ in kind: a certificate passed as the key is unreadable as a key,
  // while the EC key reads well but belongs to another certificate.
  struct {
    std::string certyfikat, klucz, haslo, komunikat;
  } zle[] = {
      {plik("klucz.pem"), plik("klucz.pem"), "", "Plik certyfikatu nie zawiera certyfikatu X.509."},
      {pem, klucz, "zle", "Nie można odczytać klucza prywatnego: błędne hasło albo plik nie zawiera klucza."},
      {pem, pem, "", "Nie można odczytać klucza prywatnego: błędne hasło albo plik nie zawiera klucza."},
      {pem, plik("klucz_ec.pem"), "", "Klucz prywatny nie pasuje do certyfikatu."},
  };
  for (auto& z : zle) EXPECT_EQ(KomunikatBledu([&] { SprawdzKluczCertyfikatu(z.certyfikat, z.klucz, z.haslo); }), z.komunikat) << z.komunikat;

  // RSASSA-PSS takes a fresh salt each time; ECDSA on P-256 gives r and s of 32 bytes each, not DER.
  const std::string rsa = PodpiszSha256(klucz, "tajne123", "dane");
  EXPECT_EQ(rsa.size(), 256u);
  // Because signatures of the same data differ, one can be checked only by verification, not by
  // comparing it with a stored signature.
  EXPECT_NE(PodpiszSha256(klucz, "tajne123", "dane"), rsa);
  EXPECT_EQ(PodpiszSha256(plik("klucz_ec.pem"), "", "dane").size(), 64u);
  EXPECT_EQ(KomunikatBledu([&] { PodpiszSha256(klucz, "", "dane"); }),
            "Nie można odczytać klucza prywatnego: błędne hasło albo plik nie zawiera klucza.");
}

TEST_F(KluczUzytkownika, PlikPowstajeRazZUprawnieniamiWlasciciela) {
  // The key depends on the stored secret and on the purpose text: the same purpose repeats its
  // key, another purpose gets a different one. The first call also creates the secret's file.
  std::string k1 = KluczDoCelu("SECUREKEY:1"), k2 = KluczDoCelu("SECUREKEY:1"), k3 = KluczDoCelu("SECUREKEY:2");
  EXPECT_EQ(k1.size(), 32u);
  EXPECT_EQ(k1, k2);
  EXPECT_NE(k1, k3);
  auto p = PlikSekretu();
  EXPECT_EQ(p, f_.sciezka() / "Ksiegowosc" / "klucz");
  struct stat st{}, sf{};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  // The mask drops the file type bits and leaves only the permissions.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(p.parent_path().c_str(), &sf), 0);
  EXPECT_EQ(sf.st_mode & 0777, 0700u);
  EXPECT_EQ(std::filesystem::file_size(p), 32u);
  // Another user's secret (another file) gives other keys.
  std::filesystem::remove(p);
  // The secret is read anew and, when its file is gone, made anew, so whatever was encrypted under
  // the old keys can no longer be opened.
  EXPECT_NE(KluczDoCelu("SECUREKEY:1"), k1);
}

TEST_F(KluczUzytkownika, PlikDostepnyDlaInnychLubUszkodzonyJestOdrzucany) {
  KluczDoCelu("x");
  auto p = PlikSekretu();
  ::chmod(p.c_str(), 0644);
  EXPECT_EQ(KomunikatBledu([] { KluczDoCelu("x"); }),
            "Plik klucza „" + p.string() +
                "” mogą czytać inni użytkownicy. Ustaw mu uprawnienia tylko dla właściciela (chmod 600) i spróbuj ponownie.");
  ::chmod(p.c_str(), 0600);
  // The mode is put back to 0600 first, and truncating keeps it, so the refusal now comes from the
  // length: "krotki" has 6 bytes.
  std::ofstream(p, std::ios::trunc) << "krotki";
  EXPECT_EQ(KomunikatBledu([] { KluczDoCelu("x"); }), "Plik klucza „" + p.string() + "” jest uszkodzony (ma 6 bajtów zamiast 32).");
}

// SECUREKEY and AESCRYPT as the e-invoice token code calls them by name.
TEST_F(KluczUzytkownika, SecureKeyIAesCryptPoNazwie) {
  auto zaszyfruj = [](const std::string& kluczTekst, const std::string& t) {
    ObiektPtr k = NowyPoNazwie("SECUREKEY", {Wartosc(kluczTekst)});
    ObiektPtr c = NowyPoNazwie("AESCRYPT", {Wartosc(k)});
    // The key object is destroyed before encryption, so AESCRYPT must have taken what it needs
    // when it was created.
    k->wyslij("destroy");
    std::string bufor = Wyslij(c, "prepareBuffer", {Wartosc(t)}).tekst();
    return Base64(Wyslij(c, "encrypt", {Wartosc(bufor)}).tekst());
  };
  auto odszyfruj = [](const std::string& kluczTekst, const std::string& b64) {
    ObiektPtr k = NowyPoNazwie("SECUREKEY", {Wartosc(kluczTekst)});
    ObiektPtr c = NowyPoNazwie("AESCRYPT", {Wartosc(k)});
    return Wyslij(c, "decrypt", {Wartosc(ZBase64(b64).value_or(""))}).tekst();
  };
  std::string token(116, 'T');
  std::string zapisany = zaszyfruj("456321ABCDEFGHIJ", token);
  EXPECT_EQ(zapisany.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(odszyfruj("456321ABCDEFGHIJ", zapisany), token);
  // Another NIP in the key text, or a changed value: nothing comes back.
  EXPECT_EQ(odszyfruj("999999ABCDEFGHIJ", zapisany), "");
  // Four Base64 characters stand for three bytes, so the value stays well-formed and the refusal
  // comes from decryption, not from decoding.
  EXPECT_EQ(odszyfruj("456321ABCDEFGHIJ", "AAAA" + zapisany.substr(4)), "");
  ObiektPtr k = NowyPoNazwie("SECUREKEY");
  EXPECT_EQ(Wyslij(k, "sha256", {Wartosc("abc")}).tekst(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // sha256 answers in hex text; toBin turns it into the 32 raw bytes that Base64 needs for the
  // 44-character form.
  EXPECT_EQ(Base64(Wyslij(k, "toBin", {Wyslij(k, "sha256", {Wartosc("abc")})}).tekst()),
            "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(KomunikatBledu([] { NowyPoNazwie("AESCRYPT", {Wartosc("klucz")}); }), "AesCrypt():new oczekuje obiektu klucza SecureKey.");
}
