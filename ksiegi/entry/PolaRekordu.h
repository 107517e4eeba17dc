#pragma once
// The panels' reads and writes of the entry record they are given. Each
// panel names its fields itself, so a field the record lacks is a fault of
// the program (BladProgramu naming it), never read as zero or skipped on
// save. Fields a record may lack by its kind are tested by their callers.
#include <string>

#include "platform/runtime/Liczba.h"

void PoleRekorduIstnieje(const std::string& nazwa);
Liczba KwotaRekordu(const std::string& nazwa);
void ZapiszKwoteRekordu(const std::string& nazwa, const Liczba& x);
std::string TekstRekordu(const std::string& nazwa);
