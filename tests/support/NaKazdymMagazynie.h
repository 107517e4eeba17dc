#pragma once
// A case run once on each storage (NA_TRZECH_MAGAZYNACH), on a fixture of its
// own or none: on PostgreSQL it is skipped, with the reason, where the tests'
// server cannot be had, instead of being left out unseen.
#include <gtest/gtest.h>

#include "support/FirmaTestowa.h"
#include "support/SerwerPostgreSQL.h"

template <class Fikstura = ::testing::Test>
class NaKazdymMagazynie : public Fikstura, public ::testing::WithParamInterface<RodzajDanych> {
 protected:
  NaKazdymMagazynie() { pominBezSerwera(); }
  void pominBezSerwera() {
    if (this->GetParam() == RodzajDanych::PostgreSQL) POMIN_BEZ_SERWERA_PG();
  }
};
