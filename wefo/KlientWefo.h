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
  // Said where the taxpayer application would be linked while the client talks to the local simulator.
  static constexpr const char* BezAplikacji = "Symulator Wefo nie ma aplikacji podatnika";
  static constexpr const char* UstawieniaZajete =
      "Nie można zapisać ustawień Wefo – rekord ustawień firmy jest używany na innym stanowisku.";

  // The variable has been declared (by Wefo's inicjalizujZmienne).
  static bool zadeklarowany();
  // The client object; nullptr while there is none.
  static ObiektPtr obiekt();
  // Sends a message to the client; NIL when there is none.
  static Wartosc wyslij(std::string_view metoda, Argumenty args = {});
  // The client's text member (cEnvironment, cIdentifier); empty without a client.
  static std::string tekst(std::string_view czlon);

  // What the user is shown of the connection, the same wherever it is shown:
  // the environment and the API host (the simulator and its address when the
  // client talks to one instead), the identifier, the code and its words
  // ("200" "Uzyskano dostęp" or "000" "Brak autoryzacji"), and the taxpayer
  // application. `gotowy` is false when the client is missing or could not
  // be initialised for the company (the other fields are then empty).
  struct Stan {
    bool gotowy = false, dostep = false;
    std::string srodowisko, adres, identyfikator, aplikacja;
    std::string kod() const { return dostep ? "200" : "000"; }
    std::string opis() const { return dostep ? "Uzyskano dostęp" : "Brak autoryzacji"; }
    // One "Name: value" line per field, for a notice or the console.
    std::string tekst() const;
  };
  // Asks the client (initialising it for the company when needed) and the
  // library whether a sign-in is active.
  static Stan stan();
  // The environment the client sends to, as the sending questions name it:
  // the chosen environment's host (cEnvironment), or the simulator with its
  // address when the client talks to one instead.
  static std::string opisSrodowiska();
  // Signs in through the client's dialogs. An environment host name given
  // becomes the company's chosen one first (WEFO_SRO) and is selected; false,
  // after a message, when the client is missing or the setting is in use
  // elsewhere, and false when the user gives up or the system refuses.
  static bool zaloguj(const std::string& srodowisko = "");

  // A member of a status the client answers (cWefoNumber, cStatusDescription)
  // without the blanks around it, and the status's code (nStatusCode); empty
  // and 0 when the answer is no object.
  static std::string tekstStatusu(const Wartosc& status, const char* czlon);
  static int kodStatusu(const Wartosc& status);

  // A status of a session or an invoice after which the system changes
  // nothing more: success (200-299), refusal (400-499), and the failures
  // 500 (unknown error) and 550 (cancelled by the system). Polling ends there.
  // How the client's status description names the number a duplicate
  // invoice already has.
  static constexpr const char* PrzedNumeremPierwotnym = "Faktura ma już numer Wefo: ";
  static bool statusKoncowy(int kod) { return (kod >= 200 && kod <= 299) || (kod >= 400 && kod <= 499) || kod == 500 || kod == 550; }
};
