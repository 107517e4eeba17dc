#pragma once
// Printing: the print functions and the service print jobs go to, the forms
// they render, and the printing of files and amounts (in figures and words).
#include "druki/Drukarka.h"
#include "druki/Druki.h"
#include "druki/Formularze.h"
