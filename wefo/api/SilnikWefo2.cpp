// The client's requests and signatures, handed to their library, which is
// loaded on the first call.
#include "SilnikWefo2.h"

#include "platform/runtime/Wtyczka.h"

namespace wefo2 {

namespace {
SilnikWefo2& silnikWefo2() { return SilnikWtyczki<SilnikWefo2>("libWefo2ApiSilnik.so", "ks_silnik_wefo2"); }
}  // namespace

std::string OdpowiedzHttp::naglowek(const std::string& nazwa) const {
  auto it = naglowki.find(MaleLitery(nazwa));
  return it == naglowki.end() ? "" : it->second;
}

bool DozwolonyAdres(const std::string& url) { return silnikWefo2().dozwolonyAdres(url); }
OdpowiedzHttp Wyslij(const ZadanieHttp& z, bool (*przerwij)()) { return silnikWefo2().wyslij(z, przerwij); }
std::string PodpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                const std::string& haslo) {
  return silnikWefo2().podpiszWniosekXades(xml, certyfikat, kluczPem, haslo);
}

}  // namespace wefo2
