#pragma once
// A company whose API client talks to the simulator: one simulator for the
// whole test program (started on first use), a fresh library state, the
// library's own request limit and no pauses between polls, the clock of the library movable
// by the test, and the call log in the test's program folder. Over the plain
// company, or over one with sales invoices (KlientNaSymulatorzeZ<FakturyWefo>).
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>

#include "FirmaWefo.h"
#include "platform/firma/ObiektyFirmy.h"
#include "SymulatorKsef.h"
#include "wefo/KlientWefo.h"
#include "wefo/Wefo.h"
#include "wefo/api/BibliotekaWefo2.h"
#include "wefo/api/Wefo2Api.h"
#include "support/ZegarTestowy.h"

// One simulator and one clock shift for the whole test program.
inline SymulatorKsef& SymulatorTestow() {
  static std::unique_ptr<SymulatorKsef> s;
  if (!s) s = std::make_unique<SymulatorKsef>();
  return *s;
}
inline std::chrono::seconds& PrzesuniecieZegaraTestow() {
  static std::chrono::seconds p{0};
  return p;
}

template <class Baza>
class KlientNaSymulatorzeZ : public Baza {
 protected:
  static SymulatorKsef& sym() { return SymulatorTestow(); }
  static std::chrono::seconds& przesuniecie() { return PrzesuniecieZegaraTestow(); }

  void SetUp() override {
    Baza::SetUp();
    // The seller sends invoices with the tax: a VAT payer (one outside VAT
    // sends no taxed rate, and a case of that says so itself).
    if (auto f = BiezacaFirma()) ASSERT_TRUE(f->zapisz("VAT", Wartosc(true)));
    setenv("WEFO_ADRES_API", sym().adresApi().c_str(), 1);
    sym().usunUsterki();
    sym().wyczyscZadania();
    auto& b = wefo2::BibliotekaWefo2::instancja();
    b.wyczysc();
    przesuniecie() = std::chrono::seconds(0);
    // A loaded machine may take seconds to answer: the limit is not what these
    // tests check, and a test of the limit sets its own.
    b.ustawienia().czasZadania = std::chrono::seconds(30);
    b.ustawienia().przerwaOdpytania = std::chrono::milliseconds(0);
    b.ustawienia().zegar = [] { return std::chrono::system_clock::now() + przesuniecie(); };
    Wefo2Api::oLog.reset();
    Wefo2Api::nDll = 0;
    Diagnostyka::wlacz(true);
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
  }
  void TearDown() override {
    Wefo2Api::oLog.reset();
    Wefo2Api::nDll = 0;
    Diagnostyka::wlacz(false);
    PrzywrocZegar();
    ZmiennePubliczne::instancja().usun(KlientWefo::Zmienna);
    unsetenv("WEFO_ADRES_API");
    Baza::TearDown();
  }

  // The company's client signed in, as the desktop's sign-in leaves it for
  // the windows that follow (a command of the command line ends its own).
  bool zalogujFirme(const std::string& nip) {
    if (!KlientWefo::zadeklarowany()) Wefo::inicjalizujZmienne();
    Wefo::inicjalizuj();
    auto k = std::dynamic_pointer_cast<Wefo2Api>(KlientWefo::obiekt());
    return k && k->WefoTokenAuth(nip, sym().wydajToken(nip));
  }

  std::shared_ptr<Wefo2Api> klient() {
    if (!k_) k_ = std::make_shared<Wefo2Api>();
    return k_;
  }
  std::string log() {
    std::ifstream f(this->f_ / "Raporty" / "Wefo.log", std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  int zadaniaDo(const std::string& sciezka) {
    int n = 0;
    for (const auto& z : sym().zadania()) n += z.sciezka == sciezka;
    return n;
  }

  std::shared_ptr<Wefo2Api> k_;
  SterownikOkien st_;
};

using KlientNaSymulatorze = KlientNaSymulatorzeZ<FirmaWefo>;
