/*
 * Builds the year's lump-sum relief register, copies its rows into memory and closes it again, so
 * that the second function can sum the increases and decreases by month from those rows alone,
 * with no table open.
 */
#include "UlgaNaZleDlugiRyczaltu.h"

#include "EwidencjaPrzychodow.h"
#include "UlgaNaZleDlugi.h"
#include "platform/Funkcje.h"
#include "platform/vuvaroza/FunkcjeKsiegowe.h"

std::vector<WierszUlgiRyczaltu> WierszeUlgiRyczaltu(int rok, long wspolnik) {
  std::vector<WierszUlgiRyczaltu> w;
  // The register's otworz leaves its table selected; the caller's area comes back after.
  const KontekstZbioru z(KontekstZbioru::SamObszar);
  const int obszar = UlgaNaZleDlugiRyczalt::otworz(Data(rok, 1, 1), Data(rok, 12, 31), std::nullopt, std::nullopt, std::nullopt, wspolnik, true);
  try {
    ZrodloPol& wpis = RekordObszaru(obszar);
    for (DbGoTop(); !Eof(); DbSkip()) w.push_back({FunkcjeKsiegowe::dataKsiegowania(), WpisKsiegowy::zRekordu(wpis)});
  } catch (...) {
    // A failure while reading still closes the work table before the error goes on to the caller.
    ZamknijZbior(obszar);
    throw;
  }
  ZamknijZbior(obszar);
  return w;
}

std::array<ZmianaUlgi, 12> UlgaRyczaltuWMiesiacach(const std::vector<WierszUlgiRyczaltu>& wiersze, int rok) {
  std::array<ZmianaUlgi, 12> w{};
  for (const auto& r : wiersze) {
    if (r.dataKsiegowania.pusta() || r.dataKsiegowania.rok() != rok) continue;
    const ZmianaUlgi u = ulgaWPrzychodzieRyczaltu(r.wpis);
    // January goes to entry 0 and December to entry 11; rows of the same month add up.
    auto& m = w[static_cast<size_t>(r.dataKsiegowania.miesiac() - 1)];
    m.zwieksza += u.zwieksza;
    m.zmniejsza += u.zmniejsza;
  }
  return w;
}
