#pragma once
// The XAdES signature of a sign-in request with a certificate of the system
// and its private key (RSA or EC), enveloped, with the signed properties
// that name the signing certificate.
#include <string>

namespace wefo2 {

// The request signed; throws with a Polish message for a key that does not
// open with the password, or one that does not belong to the certificate.
std::string PodpiszWniosekXades(const std::string& xml, const std::string& certyfikat, const std::string& kluczPem,
                                const std::string& haslo);

}  // namespace wefo2
