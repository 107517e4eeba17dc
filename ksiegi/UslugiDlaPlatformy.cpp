// What the platform's lower layers ask of the accounting library: the book
// value of the current entry, for the book's printout and the expression
// language's FunkcjeKsiegowe(). Put in place when the library loads, taken
// back when it goes.
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include "ksiegi/registers/WartoscKsiegowa.h"

namespace {

class WartosciKsiegowejWpisu : public WartosciKsiegoweWpisu {
 public:
  std::vector<Liczba> wartosci(const std::vector<int>& kolumny) override {
    return wartosciKsiegowe(WpisKsiegowy::biezacy(), kolumny).wartosci;
  }
  Liczba calkowita(int kolumna) override { return wartoscKsiegowaCalkowita(WpisKsiegowy::biezacy(), kolumna); }
  Liczba kgw(int kolumna, std::string_view litery) override {
    const WpisKsiegowy w = WpisKsiegowy::biezacy();
    return wartoscKsiegowaKgw(kolumna, litery, [&w](int n) { return wartoscKsiegowa(w, n); });
  }
  Ulga ulga() override {
    const WpisKsiegowy w = WpisKsiegowy::biezacy();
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
