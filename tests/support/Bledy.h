#pragma once
// The message of the run-time error a step raises, as the user would read it.
#include <functional>
#include <string>

#include "platform/runtime/Blad.h"

inline std::string KomunikatBledu(const std::function<void()>& krok) {
  try {
    krok();
  } catch (const BladWykonania& e) {
    return e.what();
  }
  return "(bez błędu)";
}
