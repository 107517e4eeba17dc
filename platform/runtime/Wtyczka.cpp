/*
 * Resolves a function in a shared library, keeping each opened handle in a map under a lock;
 * nothing here closes one, so later calls reuse it.
 */
#include "Wtyczka.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <mutex>

#include "Blad.h"

void* FunkcjaWtyczki(const std::string& biblioteka, const char* symbol, const void* obok) {
  static std::mutex m;
  static std::map<std::string, void*> zaladowane;
  std::lock_guard<std::mutex> l(m);
  // A reference into the map: a handle assigned below is kept, while a failed load leaves null and
  // the next call tries again.
  void*& uchwyt = zaladowane[biblioteka];
  if (!uchwyt) {
    Dl_info i{};
    if (obok && dladdr(obok, &i) && i.dli_fname) {
      const auto plik = std::filesystem::path(i.dli_fname).parent_path() / biblioteka;
      std::error_code ec;
      if (std::filesystem::exists(plik, ec)) uchwyt = dlopen(plik.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!uchwyt) uchwyt = dlopen(biblioteka.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!uchwyt) {
      const char* e = dlerror();
      throw BladWykonania("Nie można wczytać biblioteki " + biblioteka + (e ? std::string(": ") + e : std::string()) + ".");
    }
  }
  void* f = dlsym(uchwyt, symbol);
  if (!f) throw BladWykonania("Biblioteka " + biblioteka + " nie ma funkcji " + symbol + ".");
  return f;
}
