#pragma once
// The options of this installation (Opcje.ini in the program folder) as the
// windows read them: one reader, so that an option is never taken as unset
// because of how the object holding them answers.
#include <string_view>

// A yes/no option: as the file sets it, else its default (false for one the
// program does not know); false while no options are published.
bool OpcjaLogiczna(std::string_view nazwa);

// The red a list paints a row or a figure in that needs the user's eye (a
// liquidated item, a book value its split does not add up to): RGB (217, 83,
// 79), or (142, 38, 29) with the view's flag (1 in the high byte) in the dark mode.
long long CzerwienListy();
