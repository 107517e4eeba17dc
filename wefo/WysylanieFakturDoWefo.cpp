#include "WysylanieFakturDoWefo.h"

#include "WysylkaWefo.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/rdzen/Zdarzenie.h"

namespace {
BlokPtr blok(std::function<Wartosc()> f) {
  return UtworzBlok([f = std::move(f)](Argumenty) { return f(); });
}

RejestracjaKlasy<WysylanieFakturDoWefo> rWysylkaLista("WysylanieFakturDoWefo", "PlanFaktur", "Wefo", [](auto& d) {
  d.konstruktor([](Argumenty) {
     auto o = std::make_shared<WysylanieFakturDoWefo>();
     o->otworz();
     return o;
   })
      .metoda("wyslij", [](WysylanieFakturDoWefo& o, Argumenty a) {
        std::optional<bool> wsadowa;
        if (arg(a, 1).jestLogiczna()) wsadowa = arg(a, 1).logicznaLub(true);
        o.wyslij(nullptr, wsadowa);
        return Wartosc();
      })
      .metoda("upo", [](WysylanieFakturDoWefo& o, Argumenty) {
        o.upo();
        return Wartosc();
      });
});
}  // namespace

WysylanieFakturDoWefo::WysylanieFakturDoWefo() { klasaRdzenia_ = "WysylanieFakturDoWefo"; }

bool WysylanieFakturDoWefo::otworz() {
  if (!otworzListe({795, 550}, "Wysyłanie faktur do Wefo")) return false;
  wlaczZaznaczanie();
  auto& p = *Przegladarka_;
  auto tekst = [this](const char* n) {
    return blok([this, n] { return WorkSpace && !WorkSpace->eof() ? Wartosc(AllTrim(WorkSpace->wartoscPola(n).tekstLub(""))) : Wartosc(); });
  };
  p.addColumn(blok([this] { return WorkSpace && !WorkSpace->eof() ? WorkSpace->wartoscPola("DATA_FAKT") : Wartosc(); }), 10, "Data\rfaktury", "D");
  p.addColumn(tekst("FAKTURA"), 18, "Faktura");
  p.addColumn(tekst("NAZWA_SKR"), 20, "Kontrahent");
  p.addColumn(blok([this] { return Wartosc(statusWefo()); }), 4, "Status\rWefo");
  p.addColumn(tekst("WEFO_REF"), 35, "Numer\rWefo");
  Ramka_->dodaj("Zaznacz", {}, {}, zdarzenie("przycisk Zaznacz", [this] { ZmienZaznaczenie(); }));
  Ramka_->dodaj("Wyślij", {}, {}, zdarzenie("przycisk Wyślij", [this] { wyslij(Ramka_->przycisk("Wyślij").get()); }));
  Ramka_->dodaj("UPO", {}, {}, zdarzenie("przycisk UPO", [this] { upo(); }));
  Ramka_->rozmiesc();
  p.refreshAll();
  p.setInputFocus();
  return true;
}

std::vector<KluczDokumentu> WysylanieFakturDoWefo::zaznaczone() {
  std::vector<KluczDokumentu> w;
  if (!WorkSpace || !Przegladarka_) return w;
  const long biezacy = WorkSpace->pozycja();
  for (long i = 1; i <= WorkSpace->ileWierszy(); ++i) {
    if (!Przegladarka_->zaznaczony(i)) continue;
    WorkSpace->idzDoPozycji(i);
    w.push_back(biezacyKlucz());
  }
  if (biezacy > 0) WorkSpace->idzDoPozycji(biezacy);
  return w;
}

void WysylanieFakturDoWefo::wyslij(Kontrolka* przycisk, std::optional<bool> wsadowa) {
  if (przycisk) {
    auto m = std::make_shared<MenuPodreczne>(przycisk);
    m->addItem("Wysyłka &wsadowa", zdarzenie("menu Wysyłka wsadowa", [this] { wyslij(nullptr, true); }));
    m->addItem("Wysyłka &interaktywna", zdarzenie("menu Wysyłka interaktywna", [this] { wyslij(nullptr, false); }));
    m->popUp(przycisk, {0, 0});
    return;
  }
  auto wiersze = WysylkaZaznaczonych::wyslij(zaznaczone(), wsadowa.value_or(true));
  if (WorkSpace) WorkSpace->odswiez();
  if (Przegladarka_) Przegladarka_->refreshAll();
  if (!wiersze) return;
  ostatniaWysylka = *wiersze;
  Powiadomienie(podsumowanie(*wiersze), "Podsumowanie wysyłki do Wefo");
}

std::string WysylanieFakturDoWefo::podsumowanie(const std::vector<WierszWysylki>& wiersze) {
  std::string t = "Numer referencyjny sesji: " + (wiersze.empty() ? std::string() : wiersze.front().sesja) + "\n";
  for (const auto& r : wiersze)
    t += AllTrim(r.faktura) + " | " + (r.numer.empty() ? "-" : r.numer) + " | " + WysylkaWefo::kod3(r.kod) + " | " +
         AllTrim(StrTran(StrTran(r.opis, "\r\n", " "), "\n", " ")) + "\n";
  return t;
}

void WysylanieFakturDoWefo::upo(std::optional<std::string> sesja, std::optional<std::string> faktura) {
  if (!sesja || !faktura) {
    const auto k = biezacyKlucz();
    auto s = k.pusty() ? std::nullopt : WysylkaWefo::stan(k);
    if (!sesja) sesja = s ? s->sesRef : std::string();
    if (!faktura) faktura = s ? s->refNum : std::string();
  }
  WysylkaZaznaczonych::upo(*sesja, *faktura);
}
