#include "TypyTransakcji.h"

#include <string>

#include "KodKraju.h"
#include "platform/runtime/Tekst.h"

namespace {
// Acquisitions are entered in purchase registers (kinds 2 to 7) or, with no
// register given, judged by the type alone.
bool zakup(int rejestr) { return rejestr == 0 || (rejestr >= 2 && rejestr <= 7); }
constexpr int kRejestrSprzedazy = 1;
}  // namespace

bool TypyTransakcji::wartosciDokumentuZapisaneWWalucieObcej(int t) { return OSS(t) || t == TTIoss; }
bool TypyTransakcji::MechanizmPodzielonejPlatnosci(int t) { return t == TTMechanizmPodzielonejPlatnosci; }
bool TypyTransakcji::odwrotneObciazenie(int t, int rejestr) {
  return t == TTOdwrotneObciazenie && (rejestr == kRejestrSprzedazy || zakup(rejestr));
}
bool TypyTransakcji::importUslug(int t, int rejestr) { return t == TTImportUslug && zakup(rejestr); }
bool TypyTransakcji::WewnatrzwspolnotoweNabycieTowarow(int t, int rejestr) {
  return (t == TTWnt || t == TTWntSrodkaTransportu || t == TTWntPaliw) && zakup(rejestr);
}
bool TypyTransakcji::wewnatrzwspolnotoweNabycieSrodkaTransportu(int t, int rejestr) { return t == TTWntSrodkaTransportu && zakup(rejestr); }
bool TypyTransakcji::wewnatrzwspolnotoweNabyciePaliwSilnikowych(int t, int rejestr) { return t == TTWntPaliw && zakup(rejestr); }

bool TypyTransakcji::podatekNaleznyNabywcy(int t, int rejestr) {
  return odwrotneObciazenie(t, rejestr) || importUslug(t, rejestr) || WewnatrzwspolnotoweNabycieTowarow(t, rejestr) ||
         wewnatrzwspolnotoweNabycieSrodkaTransportu(t, rejestr) || wewnatrzwspolnotoweNabyciePaliwSilnikowych(t, rejestr);
}
bool TypyTransakcji::dotyczyPodatkuNaleznego(int t, int rejestr) {
  return rejestr == kRejestrSprzedazy || (dotyczyPodatkuNaliczonego(rejestr) && podatekNaleznyNabywcy(t, rejestr));
}
bool TypyTransakcji::dotyczyPodatkuNaliczonego(int rejestr) { return rejestr >= 2 && rejestr <= 7; }

bool TypyTransakcji::pozaTerytoriumKrajuArt100(int t, std::string_view prefiks) {
  std::string p = Upper(AllTrim(prefiks));
  if (t == TTUslugiArt100) return true;
  return pozaTerytoriumKraju(t) && !p.empty() && p != "PL" && KodKraju::uniaEuropejska(p);
}

bool TypyTransakcji::ktorakolwiekKrajowa(int t) {
  return !(t == TTEksport || t == TTWdt || pozaTerytoriumKraju(t) || OSS(t) || t == TTIoss);
}

bool TypyTransakcji::wymaganyKodPL(int t) { return t == TTWdt || pozaTerytoriumKraju(t) || OSS(t); }

