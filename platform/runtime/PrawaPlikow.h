#pragma once
// Who may read what the program makes. A company's data holds personal data
// (PESEL numbers, addresses, bank accounts), so its folder and files are for
// its owner alone (0700/0600). A company that several DBF workstations share
// through one folder is kept in a folder made for that as Unix marks a
// group's shared folder: the group's rights and the set-group-ID bit
// (chmod 2770), so that what is made there belongs to the group and the
// group may change it (folders 2770, files 0660); never any other user's.
#include <filesystem>

// The folder is marked shared with its group (set-group-ID and the group's rwx).
bool FolderWspolnyGrupy(const std::filesystem::path& folder);

// The company's folder is shared as above; one not there yet, or still
// empty (a new company's), is when the folder above it is.
bool FirmaWspolnaGrupy(const std::filesystem::path& katalogFirmy);

// What the program makes from now on (the process's creation mask) is its
// owner's alone, or also the group's when the company is shared as above.
// Without a company (an empty path): the owner's alone.
void UstawPrawaTworzonychPlikow(const std::filesystem::path& katalogFirmy = {});

// The folders missing on the way to `folder`, made for the owner alone
// (0700) whatever the creation mask; the ones already there keep their
// rights. False when the folder is still not there.
bool UtworzFolderPrywatny(const std::filesystem::path& folder);
