// The entry of the library of requests and signatures.
#include "SilnikWefo2.h"

namespace {
class Silnik final : public wefo2::SilnikWefo2 {
 public:
  bool dozwolonyAdres(const std::string& url) override { return wefo2::silnik::DozwolonyAdres(url); }
  wefo2::OdpowiedzHttp wyslij(const wefo2::ZadanieHttp& z, bool (*przerwij)()) override { return wefo2::silnik::Wyslij(z, przerwij); }
  std::string podpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                  const std::string& haslo) override {
    return wefo2::silnik::PodpiszWniosekXades(xml, certyfikat, kluczPem, haslo);
  }
};
}  // namespace

extern "C" wefo2::SilnikWefo2* ks_silnik_wefo2() {
  static Silnik s;
  return &s;
}
