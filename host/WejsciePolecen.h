#pragma once
// What the commands read from their arguments the same way everywhere: a
// date in either form, and a field name matched against the names a window
// or a table takes, the nearest ones offered when it matches none.
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

class Kontrolka;
class Okno;

// A date given to `pole` (named as the command takes it: "DATA", "Opcja --data",
// "Pole „Data wyjazdu”"): DD.MM.RRRR as a person writes it or RRRR-MM-DD as
// files and scripts do. A date written in form but of a day that does not
// exist is told apart from text that is no date at all.
Data DataPolecenia(const std::string& pole, const std::string& tekst);

// At most three of `nazwy` nearest to `nazwa` (letters compared without
// regard to case), nearest first: "Numer dokumentu nabycia" finds "Nr
// dokumentu nabycia". None where no name is near.
std::vector<std::string> NajblizszeNazwy(const std::string& nazwa, const std::vector<std::string>& nazwy);
// " Najbliższe: „A”, „B”." (`cudzyslow` false: " Najbliższe: A, B."), or nothing.
std::string PodpowiedzNazw(const std::string& nazwa, const std::vector<std::string>& nazwy, bool cudzyslow = true);

// The command's words "POLE=WARTOŚĆ" from `od` on as pairs, the name
// trimmed; a word without "=" is refused, naming whose field (`czego`:
// "karty", "podróży") it should be.
std::vector<std::pair<std::string, std::string>> ParyPol(const std::vector<std::string>& slowa, size_t od, const std::string& czego);

// The captions of the window's fields, the names a command enters them by.
std::vector<std::string> EtykietyPol(Kontrolka& okno);
// The window's control named `nazwa` (its name or its field's caption); else
// the command's refusal, naming what `czego` is, with the nearest captions.
Kontrolka& PoleOkna(Kontrolka& okno, const std::string& nazwa, const std::string& czego);
// "Okno X nie ma pola „nazwa”." with the window's nearest captions.
std::string BrakPola(const std::string& czego, const std::string& nazwa, Kontrolka& okno);
// A window's refusal of a save with the field it put the focus on, named as
// the command takes it: "Pole numeru dokumentu nabycia nie zostało
// wypełnione (pole „Nr dokumentu nabycia”)."
std::string OdmowaZPolem(Okno& okno, const std::string& komunikat);
