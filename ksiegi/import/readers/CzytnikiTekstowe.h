#pragma once
// What the readers of other programs' text exports share: their files read
// as text, and their numbers read so that a value that does not read refuses
// the document instead of becoming a silent zero or a number cut to fit.
#include <optional>
#include <string>
#include <string_view>

#include "ksiegi/import/PlanImportowania.h"

namespace CzytnikiTekstowe {
// Larger files are no export of these programs; they are not read at all.
inline constexpr uintmax_t kNajwiekszyPlik = 256ull << 20;

// The file's bytes converted from Windows-1250 (the "ANSI" page those
// programs write); nullopt when the file cannot be read.
std::optional<std::string> tekstAnsi(const std::string& cPlik);
// False, the user told which byte of which line, when a byte of the file is
// no character of Windows-1250: nothing of it is read.
bool bajtyAnsiPoprawne(const std::string& cPlik);

// A number of the open row's document. Strict (`tolerancyjnie` false): the
// whole text is the number, an empty text is 0. Tolerant: the number at the
// start of the text, 0 when it begins with none. A text that does not read,
// or a number too wide to hold, refuses the open row with a message naming
// the value and `skad` (its key or column), and answers 0.
Liczba liczba(PlanImportowania& okno, std::string_view tekst, std::string_view skad, bool tolerancyjnie);
}  // namespace CzytnikiTekstowe
