// What the lower layers ask of the accounting library: the book value of
// the entry a record holds, for the book's printout and the expression
// language's FunkcjeKsiegowe(); the company's name, address, NIP and form of
// tax and VAT for the platform's layers and the e-invoice module, from the
// year's settings. Put in place when the library loads, taken back when it goes.
#include "platform/vuvaroza/FunkcjeKsiegowe.h"
#include <algorithm>

#include "ksiegi/registers/SumyKsiegi.h"
#include "ksiegi/registers/UstawieniaFirmyRoku.h"
#include "ksiegi/registers/WartoscKsiegowa.h"
#include "platform/vuvaroza/KolumnyKsiazki.h"
#include "platform/vuvaroza/DaneFirmy.h"

namespace {

class WartosciKsiegowejWpisu : public WartosciKsiegoweWpisu {
 public:
  std::vector<Liczba> wartosci(ZrodloPol& wpis, const std::vector<int>& kolumny) override {
    const WpisKsiegowy w = WpisKsiegowy::zRekordu(wpis);
    std::vector<Liczba> v = wartosciKsiegowe(w, kolumny).wartosci;
    // The totals 9 and 15 as the year's kind of book counts them, the book's sums' own rule.
    namespace K = KolumnaKsiazki;
    if (std::any_of(kolumny.begin(), kolumny.end(), [](int k) { return k == K::RazemPrzychod || k == K::RazemWydatki; })) {
      const SumyKolumnKsiegi s = ZRazemKsiegi(FunkcjeKsiegowe::wzorKsiegi(0), KolumnyWpisuKsiegi(w));
      for (size_t i = 0; i < kolumny.size(); ++i)
        if (kolumny[i] == K::RazemPrzychod || kolumny[i] == K::RazemWydatki) v[i] = s.kolumna(kolumny[i]);
    }
    return v;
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

class DaneFirmyZUstawien : public ZrodloDanychFirmy {
 public:
  std::optional<DaneFirmyPlatformy> dane() override {
    if (!UstawieniaFirmyRoku::firmaOtwarta()) return std::nullopt;
    const UstawieniaFirmyRoku u = UstawieniaFirmyRoku::wczytaj();
    DaneFirmyPlatformy d;
    d.nazwa = u.nazwaFirmy;
    d.nazwaPelna = u.nazwaPelnaFirmy;
    d.adres = u.adresFirmy;
    d.nip = AllTrim(u.nipFirmy);
    d.rachunek = u.rachunekFirmy;
    d.ryczalt = u.ryczalt;
    d.podatnikVat = u.podatnikVat;
    d.inwentaryzacjaGrudniaWPodatku = u.inwentaryzacjaGrudniaWPodatku;
    d.vatPodlegaRozrachunkowi = u.vatPodlegaRozrachunkowi;
    d.vatPodlegaRozrachunkowiDoDnia = u.vatPodlegaRozrachunkowiDoDnia;
    return d;
  }
};

struct UslugiDlaPlatformy {
  UslugiDlaPlatformy() {
    UstawWartosciKsiegoweWpisu(std::make_shared<WartosciKsiegowejWpisu>());
    UstawZrodloDanychFirmy(std::make_shared<DaneFirmyZUstawien>());
  }
  ~UslugiDlaPlatformy() {
    UstawWartosciKsiegoweWpisu(nullptr);
    UstawZrodloDanychFirmy(nullptr);
  }
  UslugiDlaPlatformy(const UslugiDlaPlatformy&) = delete;
  UslugiDlaPlatformy& operator=(const UslugiDlaPlatformy&) = delete;
} gUslugiDlaPlatformy;

}  // namespace
