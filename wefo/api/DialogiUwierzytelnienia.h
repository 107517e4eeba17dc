#pragma once
// The three sign-in dialogs: the choice of method, the system certificate
// with its key and password, and the token. Each is a modal window of the
// framework and waits until the user closes it.
#include <optional>
#include <string>

#include "wefo/DialogCertyfikatu.h"

namespace dialogi_wefo2 {

enum class Metoda { Podpis, Certyfikat, Token };
std::optional<Metoda> wyborMetody();

using Certyfikat = DaneCertyfikatu;
// The files and the password; nullopt when the dialog was cancelled.
std::optional<Certyfikat> certyfikat(const std::string& certyfikat, const std::string& klucz);
// The token as typed; nullopt when cancelled. Ticking "Zapamiętaj token"
// stores it as the company's remembered token.
std::optional<std::string> token(const std::string& token);

// The qualified signature made outside the program: saves the unsigned
// request, asks for the signed file and reads it back.
std::optional<std::string> podpisPoza(const std::string& wniosek);

}  // namespace dialogi_wefo2
