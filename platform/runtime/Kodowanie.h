#pragma once
// Code page conversions at the edges of the program (DBF files, INI files,
// imported files). Inside, every text is UTF-8.
#include <string>
#include <string_view>

enum class StronaKodowa { CP852, CP1250, UTF8 };

// Characters that the target page lacks become '?'.
std::string ZUtf8(std::string_view utf8, StronaKodowa cel);
// Bytes that are not valid in the source page become '?'.
std::string DoUtf8(std::string_view bajty, StronaKodowa zrodlo);
bool PoprawnyUtf8(std::string_view s);
