#pragma once
// The file and folder functions of the utilities, the file class Plik and
// the archives (ZIP, UNZIP). Paths may come with "\" as separators, as the
// host writes them; they are read as "/".
//
// A name that comes from outside (an e-invoice number, a document number,
// an archive entry) never becomes a path as it stands: NORMALIZUJNAZWEPLIKU
// makes it a plain file name and PlikWFolderze checks that the result stays
// in its folder.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Blad.h"

// The name with its extension, without the folder.
std::string FILENAME(std::string_view sciezka);
// The name without its last extension (the folder, if any, is dropped too).
std::string FILENAMEWITHOUTEXTENSION(std::string_view sciezka);
// The extension in capitals without the dot; empty when there is none.
std::string EXTENSION(std::string_view sciezka);
// A folder path with "/" separators and no trailing separator.
std::string NORMALIZEDIR(std::string_view katalog);
// The path the file operations use: "/" separators, doubled separators and
// "." steps removed. The same input always gives the same path.
std::string SAFEPATH(std::string_view sciezka);
// A text made safe as one file name: separators, characters Windows refuses
// and control characters become "_", leading dots and blanks go, "." and ".."
// and an empty text become "_"; at most 200 bytes, whole characters.
std::string NORMALIZUJNAZWEPLIKU(std::string_view tekst);
// `folder`/`nazwa` for a name from outside, made safe as above; throws
// BladWykonania when the result would not lie directly in the folder.
std::filesystem::path PlikWFolderze(const std::filesystem::path& folder, std::string_view nazwa);

// Copies a file (through a temporary file beside the target, so a failed
// copy leaves the old target whole); true on success.
bool COPYFILE(const std::filesystem::path& zrodlo, const std::filesystem::path& cel);
// Deletes a file, or every file of its folder matching a mask in the name
// ("FAKTURY*.*"); true when nothing matching is left. Folders are not touched.
bool DELETEFILE(const std::filesystem::path& sciezka);
// Removes a folder with what it holds (links are removed, not followed);
// refuses the file system's root and an empty path.
bool REMOVEDIR(const std::filesystem::path& katalog);
// The user's own temporary folder of this run: made with mkdtemp under the
// system's temporary folder, mode 0700, so no other user can guess or plant
// a name in it. Removed when the program ends.
std::string GETTEMPFOLDER();
// A new name in that folder, not in use and not guessable: the prefix
// (default "ks") and 16 random hex digits. `folder` in place of the
// temporary folder when given.
std::string GETTEMPFILENAME(std::string_view folder = {}, std::string_view przedrostek = {});
// False when the file must not be written: no name, its folder missing, a
// folder in its place, or a file there that cannot be written.
bool PREPAREFILEFORWRITING(const std::filesystem::path& sciezka);

// The whole file as bytes; throws BladWykonania when it cannot be read or
// is larger than `maks`.
std::string WczytajPlikBinarnie(const std::filesystem::path& plik, uintmax_t maks = UINTMAX_MAX);
// Writes through a temporary file and a rename: readers see the old file or
// the new one, never half of it. Throws BladWykonania on failure.
void ZapiszPlikAtomowo(const std::filesystem::path& plik, std::string_view tresc);

// The file class by name: Plik():wczytaj(path), Plik():zapiszPlik(path, text).
class Plik {
 public:
  // The whole text of the file; nullopt when nothing can be read.
  static std::optional<std::string> wczytaj(const std::filesystem::path& p);
  // Replaces the file with the text; false when it could not be written.
  static bool zapiszPlik(const std::filesystem::path& p, std::string_view tresc);
};

// ---------------------------------------------------------------- archives

struct LimityArchiwum {
  size_t plikow = 10000;                 // entries in one archive
  uint64_t naPlik = 256ull << 20;        // unpacked size of one entry
  uint64_t razem = 1ull << 30;           // unpacked size of the archive
  uint64_t krotnosc = 200;               // unpacked / packed, for entries over 1 MB
  int zagniezdzen = 3;                   // archives unpacked from archives
};

// Unpacks an archive into a folder (made when missing) and gives the number
// of files. Refuses, with a Polish message and nothing left behind: entry
// names that are absolute, hold "..", "\" or a drive, links, encrypted
// entries, an entry already present, and archives over the limits (entries,
// sizes, ratio, or an archive unpacked from archives too many levels deep).
size_t Rozpakuj(const std::filesystem::path& archiwum, const std::filesystem::path& folder,
                const LimityArchiwum& limity = {});
// UNZIP as the import calls it: the count, 0 on any failure (the reason goes
// to the diagnostics log).
size_t UNZIP(const std::filesystem::path& archiwum, const std::filesystem::path& folder);
// Packs the files matching "folder/*.xml" (the mask in the last step) under
// their names; the count when every file was packed, else 0 and no archive.
size_t ZIP(const std::filesystem::path& archiwum, std::string_view wzorzec);
