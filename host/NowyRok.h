#pragma once
// The new-year wizard that both programs give the period dialog through the
// host function NowyRok(): the year after the company's latest, made from it
// (the company row and the chart of accounts go on) on either storage, then
// offered to work in.
#include "platform/Runtime.h"

class KreatorNowegoRoku : public Obiekt {
 public:
  // Asks first; true when the year was made. A year that cannot be made is
  // told to the user, and nothing changes.
  bool kreator();
};

// Referenced by both programs so that NowyRok() and its class are linked in.
void ZarejestrujNowyRok();
