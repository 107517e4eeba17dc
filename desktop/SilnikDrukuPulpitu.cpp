#include "SilnikDrukuPulpitu.h"

#include "platform/runtime/Wtyczka.h"

SilnikDrukuPulpitu& SilnikPulpitu() {
  // Beside the project's other libraries, found through the one that loads them.
  static SilnikDrukuPulpitu* s = reinterpret_cast<SilnikDrukuPulpitu* (*)()>(
      FunkcjaWtyczki("libPulpitDruk.so", "ks_silnik_druku_pulpitu", reinterpret_cast<const void*>(&FunkcjaWtyczki)))();
  return *s;
}
