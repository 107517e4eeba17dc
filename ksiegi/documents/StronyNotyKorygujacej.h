#pragma once
// Who is who on a correction note. The buyer of an invoice issues the note
// that corrects it (art. 106k ust. 1 ustawy o VAT) and sends it to the
// invoice's issuer: the company is the note's issuer and the invoice's
// buyer, the seller is a partner, and so is the note's recipient.
#include <string>

#include "platform/firma/StronyDokumentu.h"

// True when the two describe one party: the same NIP (its digits, a country
// prefix or dashes aside), or, where either has none, the same name.
bool TaSamaStrona(const StronaDokumentu& a, const StronaDokumentu& b);

// The refusal for parties that contradict those roles; empty when they agree.
// `nabywca` is the buyer the note names: the company itself, or a partner.
std::string OdmowaStronNotyKorygujacej(const StronaDokumentu& firma, const StronaDokumentu& odbiorca, const StronaDokumentu& sprzedawca,
                                       const StronaDokumentu& nabywca);
