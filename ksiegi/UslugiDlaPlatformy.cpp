// What the platform's lower layers ask of the accounting library: the book
// value of the entry a record holds, for the book's printout and the
// expression language's FunkcjeKsiegowe(). Put in place when the library
// loads, taken back when it goes.
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ksiegi/registers/WartoscKsiegowa.h"

namespace {

class WartosciKsiegowejWpisu : public WartosciKsiegoweWpisu {
 public:
  std::vector<Liczba> wartosci(ZrodloPol& wpis, const std::vector<int>& kolumny) override {
    return wartosciKsiegowe(WpisKsiegowy::zRekordu(wpis), kolumny).wartosci;
  }
  Liczba calkowita(ZrodloPol& wpis, int kolumna) override { return wartoscKsiegowaCalkowita(WpisKsiegowy::zRekordu(wpis), kolumna); }
  Liczba kgw(ZrodloPol& wpis, int kolumna, std::string_view litery) override {
    const WpisKsiegowy w = WpisKsiegowy::zRekordu(wpis);
    return wartoscKsiegowaKgw(kolumna, litery, [&w](int n) { return wartoscKsiegowa(w, n); });
  }
  Ulga ulga(ZrodloPol& wpis) override {
    const WpisKsiegowy w = WpisKsiegowy::zRekordu(wpis);
    const ZmianaUlgi r = ulgaWPrzychodzieRyczaltu(w), k = ulgaWPodstawieKsiegi(w);
    return {r.zwieksza, r.zmniejsza, k.zwieksza, k.zmniejsza};
  }
};

struct UslugiDlaPlatformy {
  UslugiDlaPlatformy() { UstawWartosciKsiegoweWpisu(std::make_shared<WartosciKsiegowejWpisu>()); }
  ~UslugiDlaPlatformy() { UstawWartosciKsiegoweWpisu(nullptr); }
  UslugiDlaPlatformy(const UslugiDlaPlatformy&) = delete;
  UslugiDlaPlatformy& operator=(const UslugiDlaPlatformy&) = delete;
} gUslugiDlaPlatformy;

}  // namespace
