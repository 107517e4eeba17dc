#pragma once
// What the module's classes answer by name beyond their own members: init
// gives the object and initClass the class, each doing nothing more.
#include "platform/runtime/Adaptery.h"

template <class T>
Definicja<T>& ProtokolObiektu(Definicja<T>& d) {
  return d.metoda("init", odpowiadaSoba).metodaKlasy("initClass", odpowiadaSoba);
}
