// Printouts are rendered by the rendering library, loaded on the first one.
#include "SilnikDruku.h"

#include "platform/Host.h"
#include "platform/runtime/Wtyczka.h"
#include "platform/vuvaroza/DaneFirmy.h"

druk::SilnikDruku& druk::Silnik() { return SilnikWtyczki<SilnikDruku>("libPlatformaDrukiPdf.so", "ks_silnik_druku"); }

int Wydruk::doPdf(const OpisWydruku& opis, const std::filesystem::path& plik, const NaglowekFirmy& firma) {
  return druk::Silnik().doPdf(opis, plik, firma);
}

NaglowekFirmy NaglowekFirmy::biezacy() {
  NaglowekFirmy n;
  // No company open: the printout goes without its name.
  if (const auto d = DaneFirmy()) n.nazwa = d->nazwa, n.nip = d->nip;
  return n;
}

// GCC says it builds with AddressSanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
#define KS_SPRAWDZA_ADRESY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_SPRAWDZA_ADRESY 1
#endif
#endif

#if defined(KS_SPRAWDZA_ADRESY)
// fontconfig, loaded by pango to lay printouts out, keeps its configuration
// and caches for the life of the process: not leaks of ours. Here, not in the
// rendering library: the leak check reads it from what the program loaded at start.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
