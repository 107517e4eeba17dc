#pragma once
// QR codes (ISO/IEC 18004) as printouts draw them: the modules of a text
// encoded by libqrencode, error correction level M, bytes as they are.
#include <string_view>
#include <vector>

// Rows of modules, dark true, without the quiet zone; empty for an empty
// text or one too long for the largest version.
std::vector<std::vector<bool>> ModulyKoduQr(std::string_view tekst);
