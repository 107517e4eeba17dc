// The tables of mileage records, each defined here once: the record headers
// PRZEJAZEW, their trips PRZEJAZ (joined by NR_EW) and the per-kilometre
// rates STAWKI.
#include "platform/funkcje/dane/Katalog.h"
#include "platform/funkcje/dane/PolaTabel.h"

namespace {
using namespace PolaTabel;
using Z = ZakresTabeli;

RejestracjaTabeli przejazew({"PRZEJAZEW", Z::Rok,
                             zKluczem({C("NR_EW", 3), C("NUMER_REJ", 15), N("RODZAJ", 1), D("DATA_S"), N("LICZNIK_S", 10, 2), L("ZAKONCZ"),
                                       D("DATA_K")}),
                             {{1, {"NR_EW"}}}});
// The first order takes a record's trips by date: the odometer readings of
// the VAT kind are chained in it, and its last trip is the latest.
RejestracjaTabeli przejaz({"PRZEJAZ", Z::Rok,
                           zKluczem({C("NR_EW", 3), C("NUMER_REJ", 15), D("DATA_PRZ"), C("CEL", 100), C("TRASA", 100), N("ODLEGLOSC", 9, 2),
                                     N("LICZNIK_K", 10, 2), C("KIEROWCA", 50), C("UWAGI", 50), N("STAWKA", 8, 4), N("WARTOSC", 12, 2)}),
                           {{1, {"DATA_PRZ", "ID"}}}});
// The rates do not belong to a year: one table for the whole company.
RejestracjaTabeli stawki({"STAWKI", Z::Firma,
                          zKluczem({D("DATA"), N("STAWKA1", 8, 4), N("STAWKA2", 8, 4), N("STAWKA3", 8, 4), N("STAWKA4", 8, 4), C("ZRODLO", 160)}, false),
                          {{1, {"DATA"}}}});
}  // namespace
