#pragma once
// The sales module's drop-downs: the invoice type (stored in FAKTURAT) and
// the document type of the sending list's filter.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rdzen/Pola.h"

class PoleTypuFaktury : public PoleZwijane {
 public:
  PoleTypuFaktury(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  // Caption and stored code of every type, the plain invoice first.
  static const std::vector<std::pair<std::string, std::string>>& typy();
  // The stored code of a type given by its caption; empty for an unknown one.
  static std::string pobierzWartosc(std::string_view nazwa);
  // The caption of a stored code (trimmed); empty for an unknown one.
  static std::string nazwa(std::string_view kod);
  // A seller outside VAT issues a plain invoice, no VAT in its name and no
  // margin scheme, which is a VAT procedure (art. 119 and 120 ustawy o VAT).
  void ustawPozaVat();
};

class PoleTypuDokumentu : public PoleZwijane {
 public:
  PoleTypuDokumentu(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
};

// The bank account a debit note asks the counterparty to pay into: typed, or
// the company's default złoty account (KONTAB) put in by ustawDomyslne.
class PoleKontaBankowego : public PoleTekstowe {
 public:
  PoleKontaBankowego(Kontrolka* rodzic, Punkt poz, Rozmiar rozm);
  void ustawDomyslne();
  // The account number as stored (trimmed).
  std::string cKonto() const;
};
