#pragma once
// A stand-in API client registered as Wefo2Api for the tests of the module
// and its options page: it records the messages it gets and answers as the
// test sets it.
#include <string>
#include <vector>

#include "platform/Runtime.h"

struct StanKlienta {
  bool inicjalizuje = true, zalogowany = false;
  std::string identyfikator = "5260250995";
  std::vector<std::string> wywolania;  // every message, with a text argument after ":"
  int utworzonych = 0;
  static StanKlienta& biezacy();
};

class KlientTestowy : public Obiekt {
 public:
  int numer = 0;
  std::string cEnvironment;
};
