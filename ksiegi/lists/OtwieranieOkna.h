#pragma once
// `new` of a list window by name: opened by its own init, NIL when it does
// not open. A window whose init takes whether to show it reads that from the
// second argument (the first is the parent), shown when not passed.
#include <memory>

#include "platform/Runtime.h"

template <class T>
std::shared_ptr<T> otworzOkno(Argumenty a) {
  auto o = std::make_shared<T>();
  bool otwarte;
  if constexpr (requires { o->init(true); }) otwarte = o->init(arg(a, 1).logicznaLub(true));
  else otwarte = o->init();
  return otwarte ? o : nullptr;
}
