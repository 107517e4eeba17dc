/*
 * Decides from a folder's mode bits whether a company is shared with its group, picks the process
 * umask by that, and separately makes folders for the owner alone.
 */
#include "PrawaPlikow.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

bool FolderWspolnyGrupy(const fs::path& folder) {
  struct stat st {};
  if (folder.empty() || ::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  return (st.st_mode & S_ISGID) && (st.st_mode & S_IRWXG) == S_IRWXG;
}

bool FirmaWspolnaGrupy(const fs::path& katalogFirmy) {
  if (katalogFirmy.empty()) return false;
  std::error_code ec;
  const fs::path k = fs::absolute(katalogFirmy, ec).lexically_normal();
  if (FolderWspolnyGrupy(k)) return true;
  const bool nowy = !fs::exists(k, ec) || fs::is_empty(k, ec);
  return nowy && FolderWspolnyGrupy(k.parent_path());
}

// Files asked for with 0666 come out 0660 under 007 and 0600 under 077.
void UstawPrawaTworzonychPlikow(const fs::path& katalogFirmy) { ::umask(FirmaWspolnaGrupy(katalogFirmy) ? 007 : 077); }

bool UtworzFolderPrywatny(const fs::path& folder) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  fs::path p;
  for (const auto& czesc : folder) {
    // mkdir fails on a part already there, so its rights stay untouched.
    p /= czesc;
    // Exactly 0700, whatever the creation mask takes away.
    if (::mkdir(p.c_str(), 0700) == 0) ::chmod(p.c_str(), 0700);
  }
  return fs::is_directory(folder, ec);
}
