#pragma once
// A dialog of fixed layout whose list (or tabs of lists) spans its width
// widens for the list's columns as a list window does (Okno::poszerz): the
// window, its drawing area and the controls that span it grow together.
#include <vector>

#include "Okno.h"

// The widest window a 1366-pixel screen shows whole, with its frame.
constexpr int kNajszerszeOkno = 1350;

// Widens `okno` to `szerokosc` (up to kNajszerszeOkno, never narrower) and
// each of `rozciagane` by as much; false when it stays as it is.
bool PoszerzOkno(Okno& okno, int szerokosc, const std::vector<Kontrolka*>& rozciagane);
