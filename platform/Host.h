#pragma once
// What the host program gives the libraries: its context (accounting period,
// folders, company objects).
#include "Runtime.h"
#include "host/KontekstHosta.h"
