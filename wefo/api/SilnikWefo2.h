#pragma once
// What the API client needs libcurl (with its TLS, Kerberos and LDAP) and
// xmlsec (with libxslt) for, the HTTPS requests and the XAdES signature,
// lives in a library of its own (libWefo2ApiSilnik.so), loaded by the first
// request or signature: a program that never talks to the system does not
// load them.
#include "HttpWefo.h"
#include "PodpisXades.h"

namespace wefo2 {

class SilnikWefo2 {
 public:
  virtual bool dozwolonyAdres(const std::string& url) = 0;
  virtual OdpowiedzHttp wyslij(const ZadanieHttp& z, bool (*przerwij)()) = 0;
  virtual std::string podpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                          const std::string& haslo) = 0;

 protected:
  ~SilnikWefo2() = default;
};

// Inside the library: what HttpWefo.h and PodpisXades.h declare, under the same names.
namespace silnik {
bool DozwolonyAdres(const std::string& url);
OdpowiedzHttp Wyslij(const ZadanieHttp& z, bool (*przerwij)());
std::string PodpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                const std::string& haslo);
}  // namespace silnik

}  // namespace wefo2

// The library answers this entry.
extern "C" wefo2::SilnikWefo2* ks_silnik_wefo2();
