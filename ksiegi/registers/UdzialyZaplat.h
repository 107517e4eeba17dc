#pragma once
// The paid part of a document's VAT-rate slots, for the registers under the
// cash method, where a document enters in one row per payment. A payment is
// spread over the slots in proportion to their amounts; each part is rounded
// to the grosz and its rounding error carried to the next slot, and the
// earlier payments' parts are folded into the rounding, so that the parts of
// all payments add up to the rounded whole.
//
// `UdzialyZaplat` reads the current record of the selected area (BRUTTO,
// NETTO_NP and the slots' amounts).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Runtime.h"

// A document's VAT slots as a payment shares them: each rate's net and tax
// in the order of the rate codes, the gross and the net not subject to VAT.
struct SlotyVat {
  std::vector<int> kody;
  std::vector<Liczba> netto, vat;
  Liczba brutto, nettoNiePodlega;
  // The buyer owes the VAT itself (reverse charge, imported services,
  // intra-Community acquisitions): the supplier is paid the net alone.
  bool vatNabywcy = false;
  // The slots of the codes on the current record of the selected area.
  static SlotyVat zRekordu(const std::vector<int>& kody);
};

// {net, VAT} of the slot `kod` that the payment at `pozycja` (from 1) of
// `kwoty` brings, with the rates of `data`: under the cash method the tax
// arises with each payment for the part paid (art. 21 ust. 1 ustawy o VAT).
// The payment is shared over the slots in proportion to what is payable on
// each to the supplier: its gross, or its net where the buyer owes the VAT
// (the slots before `kod` take their parts and carry first); the slot's
// rounded sum is split into net and tax at its rate (where the buyer owes
// the VAT the sum is the net, the tax in its proportion), less the part of the
// payments before. So the parts of payments that settle the document add up
// to its net and tax, to the grosz. `wylaczNp` leaves the net not subject to
// VAT out of the whole and out of the shares. A code outside the slots, or
// nothing payable, gives nothing.
std::array<Liczba, 2> udzialZaplatyVat(const SlotyVat& d, int kod, const std::vector<Liczba>& kwoty, size_t pozycja, const Data& data,
                                       bool wylaczNp = false);

class UdzialyZaplat {
 public:
  // The rate codes in their order (-2: the net not subject to VAT).
  explicit UdzialyZaplat(std::vector<int> aStawki) : aStawki_(std::move(aStawki)) {}

  // {net, VAT} of the slot `kod` that belongs to the payment at `pozycja`
  // (from 1) of `kwoty`, with the rates of `data`; `wylaczNp` leaves the net
  // not subject to VAT out of the gross and out of the shares.
  std::array<Liczba, 2> obliczUdzial(int kod, const std::vector<Liczba>& kwoty, size_t pozycja, const Data& data, bool wylaczNp = false) const;

  // The złoty value of a payment of the document on the journal row given
  // (its WALUTA, KURS): a złoty payment as it is; one in the
  // document's currency at the document's rate, or at the document's złoty
  // settlement value when it pays the whole of it. A payment in another
  // foreign currency is reported to the user and gives nothing.
  static std::optional<Liczba> zaplataWZlotych(ZrodloPol& dokument, const Liczba& kwota, const std::string& waluta, int rok,
                                               const std::string& nazwaSkr, const std::string& numerDok, const Data& dataDok);

 private:
  std::vector<int> aStawki_;
};
