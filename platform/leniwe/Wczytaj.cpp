#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "Leniwa.h"

// Called from a stub with the caller's arguments saved: no exception may pass
// through it. A library that cannot be loaded is an installation that lacks a
// package, which the loader would have refused at start: said, and the program
// ends as the loader ends it.
extern "C" void ks_leniwa_wczytaj(OpisLeniwej* o) {
  static std::mutex m;
  std::lock_guard<std::mutex> l(m);
  if (__atomic_load_n(&o->wczytana, __ATOMIC_ACQUIRE)) return;
  const char* biblioteka = o->nazwy;
  void* uchwyt = dlopen(biblioteka, RTLD_NOW | RTLD_LOCAL);
  if (!uchwyt) {
    const char* e = dlerror();
    std::fprintf(stderr, "Nie można wczytać biblioteki %s: %s.\n", biblioteka, e ? e : "");
    _exit(127);
  }
  const char* nazwa = biblioteka + std::strlen(biblioteka) + 1;
  for (unsigned long i = 0; i < o->ile; ++i, nazwa += std::strlen(nazwa) + 1) {
    void* f = dlsym(uchwyt, nazwa);
    if (!f) {
      std::fprintf(stderr, "Biblioteka %s nie ma funkcji %s.\n", biblioteka, nazwa);
      _exit(127);
    }
    __atomic_store_n(&o->tablica[i], f, __ATOMIC_RELEASE);
  }
  __atomic_store_n(&o->wczytana, 1, __ATOMIC_RELEASE);
}
