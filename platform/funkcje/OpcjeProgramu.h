#pragma once
// The options of this installation (Opcje.ini in the program folder, section
// [Opcje]): each declared once with its type and its value when the file does
// not set it, and read only through here, so that an option is never taken as
// unset because of how its text looks, and a mistyped name is refused rather
// than read as off.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "../runtime/Liczba.h"
#include "../runtime/Wartosc.h"

enum class TypOpcji { Logiczna, Liczba, Tekst };

struct DeklaracjaOpcji {
  std::string_view nazwa;      // as the file writes it (read in any letter case)
  TypOpcji typ;
  std::string_view domyslna;   // as the file would write it: "1"/"0", a number, a text
};

// Every option the program reads.
std::span<const DeklaracjaOpcji> OpcjeProgramu();
// The option of that name (any letter case); nullptr for one the program does not know.
const DeklaracjaOpcji* DeklaracjaOpcjiProgramu(std::string_view nazwa);
// The same, refusing a name the program does not know (BladWykonania).
const DeklaracjaOpcji& DeklaracjaOpcjiLubBlad(std::string_view nazwa);
// The option's value as the file's text reads by its type: a yes/no is on for
// "1", "T", "TAK", "TRUE", ".T."; a number that does not parse, or no
// text, gives the default.
Wartosc WartoscOpcji(const DeklaracjaOpcji& d, const std::string* tekst);

// Refuses (BladWykonania) what the file sets that the program cannot take:
// a name it does not know, a yes/no that is neither, a number that is none.
void SprawdzOpcjeZPliku(std::string_view nazwa, const std::string& tekst);

// The option as the published options object (Opcje) answers it, else its
// default. An undeclared name, or one of another type, is refused (BladWykonania).
bool OpcjaLogiczna(std::string_view nazwa);
Liczba OpcjaLiczbowa(std::string_view nazwa);
std::string OpcjaTekstowa(std::string_view nazwa);
// Writes the option to Opcje.ini; false while no options are published.
bool UstawOpcje(std::string_view nazwa, const Wartosc& w);
// A stamp that moves whenever an option is written (OpcjeZapisane, which
// the options object calls): a reader may keep what it read under one stamp.
uint64_t StanOpcji();
void OpcjeZapisane();
