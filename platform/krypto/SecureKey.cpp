// SECUREKEY and AESCRYPT by name, as the e-invoice code calls them: a key
// object made from a text, and a cipher made from the key object. The text
// only names the key: the AES key itself is derived from the user's secret
// file, so that nothing a reader of the program or of the data folder has
// is enough to decipher what was stored. What we store is sealed with
// AES-256-GCM, so a changed or foreign value is refused, not misread.
#include "Krypto.h"
#include "platform/runtime/Adaptery.h"
#include "platform/runtime/Odczyty.h"

namespace {

class SecureKey : public Obiekt {
 public:
  explicit SecureKey(std::string tekst) : tekst_(std::move(tekst)) {}
  // Derived on first need: a digest alone never touches the key file.
  const std::string& klucz() {
    if (klucz_.empty()) klucz_ = krypto::KluczDoCelu("SECUREKEY:" + tekst_);
    return klucz_;
  }
  void destroy() { tekst_.clear(), klucz_.clear(); }

 private:
  std::string tekst_, klucz_;
};

class AesCrypt : public Obiekt {
 public:
  explicit AesCrypt(std::string klucz) : klucz_(std::move(klucz)) {}
  std::string encrypt(std::string_view t) const { return krypto::AesGcmSzyfruj(klucz_, t); }
  // A value sealed under another key, or changed, reads as an empty text.
  std::string decrypt(std::string_view t) const { return krypto::AesGcmDeszyfruj(klucz_, t).value_or(""); }

 private:
  std::string klucz_;
};


Rejestracja<SecureKey> rSecureKey("SecureKey", "", "Rdzen", [](Definicja<SecureKey>& d) {
  d.konstruktor<std::string>()
      .metoda("sha256", [](SecureKey&, Argumenty a) { return Wartosc(krypto::Hex(krypto::Sha256(tekstArgumentu(a, 0)))); })
      .metoda("toBin", [](SecureKey&, Argumenty a) { return Wartosc(krypto::ZHex(tekstArgumentu(a, 0)).value_or("")); })
      .metoda("toHex", [](SecureKey&, Argumenty a) { return Wartosc(krypto::Hex(tekstArgumentu(a, 0))); })
      .metoda("destroy", &SecureKey::destroy);
});

Rejestracja<AesCrypt> rAesCrypt("AesCrypt", "", "Rdzen", [](Definicja<AesCrypt>& d) {
  d.konstruktor([](Argumenty a) {
     auto* k = arg(a, 0).jestObiekt() ? dynamic_cast<SecureKey*>(arg(a, 0).obiekt().get()) : nullptr;
     if (!k) throw BladWykonania("AesCrypt():new oczekuje obiektu klucza SecureKey.");
     return std::make_shared<AesCrypt>(k->klucz());
   })
      // The sealed form needs no padding: the text is ready as it is.
      .metoda("prepareBuffer", [](AesCrypt&, Argumenty a) { return Wartosc(tekstArgumentu(a, 0)); })
      .metoda("encrypt", &AesCrypt::encrypt)
      .metoda("decrypt", &AesCrypt::decrypt)
      .metoda("destroy", [](AesCrypt&, Argumenty) { return Wartosc(); });
});

}  // namespace
