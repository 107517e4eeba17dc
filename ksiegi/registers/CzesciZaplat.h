#pragma once
// How a document's payments are spread over its slots (VAT rates, book
// columns, lump-sum rates) when it enters a register as far as it is paid.
//
// Each payment is shared out in proportion to the slots' amounts. A slot's
// part folds in its part of the payment before, is rounded to the grosz, and
// its rounding error (at four places) is carried into the next slot, so that
// the parts of a payment add up to the payment.
#include <functional>
#include <vector>

#include "platform/Runtime.h"

// Each slot's part of the payment at `pozycja` (from 1) of `zaplaty`, for
// slots worth `wartosci` of a document worth `calosc` (a zero whole shares
// nothing). A slot `pominiety` gets no part and the carry passes it by
// unchanged; any other slot, even one with no amount, takes the carry.
// `sumy`, when given, gets each payment's rounded sums slot by slot (the
// part of the payment before plus this one's share): the VAT split into net
// and tax is made from them.
std::vector<Liczba> czesciZaplaty(const std::vector<Liczba>& wartosci, const Liczba& calosc, const std::vector<Liczba>& zaplaty, size_t pozycja,
                                  const std::function<bool(size_t)>& pominiety, std::vector<std::vector<Liczba>>* sumy = nullptr);
