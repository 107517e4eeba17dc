/*
 * Reaches the printing engine through its plugin library.
 */
#include "SilnikDrukuPulpitu.h"

#include "platform/runtime/Wtyczka.h"

SilnikDrukuPulpitu& SilnikPulpitu() {
  // The second string must match the extern "C" entry's name.
  return SilnikWtyczki<SilnikDrukuPulpitu>("libPulpitDruk.so", "ks_silnik_druku_pulpitu");
}
