#pragma once
// A list window printed as it shows: its title, its columns and its rows
// (the lists whose printout is the framework's own, the equipment register).
#include "platform/Runtime.h"

void DrukujListe(const Wartosc& okno);
