// The journal's summary over typed documents, worked by hand: gross and VAT
// by the column a document is booked in, the net and the income as the
// book's sums count them.
#include <gtest/gtest.h>

#include "ksiegi/registers/ZestawienieDziennika.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "support/Skroty.h"

namespace {
namespace zestawienie_dziennika_test {
using wsparcie::L;
namespace K = KolumnaKsiazki;

DokumentZestawienia dokument(int ksiega, const char* brutto, const char* netto, const char* vat,
                             std::initializer_list<std::pair<int, const char*>> kolumny, bool fp = false) {
  DokumentZestawienia d;
  d.ksiega = ksiega;
  d.fakturaDoParagonu = fp;
  d.brutto = L(brutto);
  d.netto = L(netto);
  d.vat = L(vat);
  for (const auto& [k, v] : kolumny) d.kolumny.kolumna(k) = L(v);
  return d;
}

std::array<Liczba, 3> kwoty(const char* brutto, const char* netto, const char* vat) { return {L(brutto), L(netto), L(vat)}; }

// A sale of 2 000 + 460 and a car's running costs of 1 000 + 230 of which
// 25 % is no tax cost (art. 23 ust. 1 pkt 46a ustawy o PIT): the book counts
// 750 of it, so the income is 1 250, not 1 000. An invoice to a receipt and
// a document in no column count nowhere; representation and advertising
// (column 12) is a cost only in the oldest book; the free column stands
// apart and out of the income.
TEST(ZestawienieDziennika, DochodJakWKsiedze) {
  const std::vector<DokumentZestawienia> dokumenty = {
      dokument(K::Sprzedaz, "2460.00", "2000.00", "460.00", {{K::Sprzedaz, "2000.00"}}),
      dokument(K::PozostaleWydatki, "1230.00", "1000.00", "230.00", {{K::PozostaleWydatki, "750.00"}}),
      dokument(K::Sprzedaz, "123.00", "100.00", "23.00", {{K::Sprzedaz, "100.00"}}, true),
      dokument(0, "50.00", "50.00", "0", {}),
      dokument(K::Reprezentacja, "123.00", "100.00", "23.00", {{K::Reprezentacja, "100.00"}}),
      dokument(K::Inne, "40.00", "40.00", "0", {{K::Inne, "40.00"}}),
  };
  const struct {
    const char* opis;
    bool ryczalt;
    int rodzaj;
    ZestawienieDziennika z;
  } przypadki[] = {
      {"księga 2025",
       false,
       3,
       {kwoty("2460.00", "2000.00", "460.00"), kwoty("1353.00", "750.00", "253.00"), kwoty("40.00", "40.00", "0"),
        kwoty("1107.00", "1250.00", "207.00")}},
      {"księga z reprezentacją",
       false,
       1,
       {kwoty("2460.00", "2000.00", "460.00"), kwoty("1353.00", "850.00", "253.00"), kwoty("40.00", "40.00", "0"),
        kwoty("1107.00", "1150.00", "207.00")}},
      {"ryczałt: każda stawka przychodem",
       true,
       3,
       {kwoty("3853.00", "3140.00", "713.00"), kwoty("0", "0", "0"), kwoty("0", "0", "0"), kwoty("3853.00", "3140.00", "713.00")}},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.opis);
    EXPECT_EQ(zestawienieDziennika(dokumenty, p.ryczalt, p.rodzaj), p.z);
  }
  EXPECT_EQ(zestawienieDziennika({}, false, 3), ZestawienieDziennika{});
}

}  // namespace zestawienie_dziennika_test
}  // namespace
