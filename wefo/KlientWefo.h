#pragma once
// The public API client oWefo2Api as the module and its options page reach
// it. The client's class, Wefo2Api, belongs to the client's own library and
// is found by name, so that library plugs in by registering it; until then
// the variable stays empty and the user is told so plainly.
#include <string>
#include <string_view>

#include "platform/Runtime.h"

class KlientWefo {
 public:
  static constexpr const char* Zmienna = "oWefo2Api";
  static constexpr const char* Niedostepny = "Klient API Wefo nie jest dostępny w tym programie.";

  // The variable has been declared (by Wefo's inicjalizujZmienne).
  static bool zadeklarowany();
  // The client object; nullptr while there is none.
  static ObiektPtr obiekt();
  // Sends a message to the client; NIL when there is none.
  static Wartosc wyslij(std::string_view metoda, Argumenty args = {});
  // The client's text member (cEnvironment, cIdentifier); empty without a client.
  static std::string tekst(std::string_view czlon);
};
