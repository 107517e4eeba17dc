#include <cerrno>
#include <filesystem>

#include "BledySystemu.h"

std::string OpisBleduSystemu(int numer) {
  switch (numer) {
    case 0: return "nieznany błąd systemu";
    case EACCES:
    case EPERM: return "brak uprawnień (plik lub folder jest tylko do odczytu albo dostęp ma tylko inny użytkownik)";
    case EROFS: return "dysk lub folder jest tylko do odczytu";
    case ENOENT: return "plik lub folder nie istnieje";
    case ENOTDIR: return "ścieżka prowadzi przez plik, a nie przez folder";
    case EISDIR: return "w tym miejscu jest folder, a nie plik";
    case EEXIST: return "plik lub folder o tej nazwie już istnieje";
    case ENOTEMPTY: return "folder nie jest pusty";
    case ENOSPC:
    case EDQUOT: return "brak miejsca na dysku";
    case ENAMETOOLONG: return "nazwa pliku lub ścieżka jest za długa";
    case EBUSY:
    case ETXTBSY: return "plik jest używany przez inny program";
    case EMFILE:
    case ENFILE: return "otwarto za dużo plików naraz; zamknij część okien i spróbuj ponownie";
    case EIO: return "błąd odczytu lub zapisu na dysku";
    case ELOOP: return "ścieżka zawiera zapętlone dowiązania";
    case EXDEV: return "nie można przenieść pliku na inny dysk";
    case ENOMEM: return "brak pamięci";
    default: return "błąd systemu nr " + std::to_string(numer);
  }
}

std::string OpisBleduSystemu(const std::error_code& ec) {
  if (ec.category() == std::generic_category() || ec.category() == std::system_category()) return OpisBleduSystemu(ec.value());
  return "błąd systemu nr " + std::to_string(ec.value());
}

std::string OpisBleduPliku(const std::exception& e) {
  if (auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    std::string sciezka = f->path1().empty() ? "" : " " + f->path1().string();
    return "Operacja na pliku lub folderze" + sciezka + " nie powiodła się: " + OpisBleduSystemu(f->code()) + ".";
  }
  if (auto* s = dynamic_cast<const std::system_error*>(&e))
    return "Operacja systemowa nie powiodła się: " + OpisBleduSystemu(s->code()) + ".";
  return "Operacja nie powiodła się.";
}
