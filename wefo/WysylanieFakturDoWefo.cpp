#include "WysylanieFakturDoWefo.h"

#include "WysylkaWefo.h"
#include "platform/Funkcje.h"
#include "platform/Rdzen.h"
#include "platform/druki/DrukListy.h"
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
  if (oknoPodsumowania && oknoPodsumowania->status() == 1) oknoPodsumowania->destroy();
  std::weak_ptr<Obiekt> lista = weak_from_this();
  oknoPodsumowania = std::make_shared<PodsumowanieWysylki>(*wiersze, [lista](const std::string& sesja, const std::string& faktura) {
    if (auto l = std::dynamic_pointer_cast<WysylanieFakturDoWefo>(lista.lock())) l->upo(sesja, faktura);
  });
  oknoPodsumowania->create();
  oknoPodsumowania->show();
}

void WysylanieFakturDoWefo::destroy() {
  if (auto o = std::exchange(oknoPodsumowania, nullptr); o && o->status() == 1) o->destroy();
  PlanFaktur::destroy();
}

PodsumowanieWysylki::PodsumowanieWysylki(std::vector<WierszWysylki> wiersze, std::function<void(const std::string&, const std::string&)> upo)
    : OknoModalne(nullptr, Rozmiar{795, 525}, "Podsumowanie wysyłki do Wefo"), wiersze_(std::move(wiersze)), upo_(std::move(upo)) {}

Kontrolka& PodsumowanieWysylki::create(const Wartosc& pomoc) {
  OknoModalne::create(pomoc);
  auto* da = drawingArea();
  const Rozmiar r = drawingAreaCurrentSize();
  Nowy<Napis>(da, Punkt{10, r.wys - 30}, "Numer referencyjny sesji")->create();
  oNumerReferencyjny = Nowy<PoleTekstowe>(da, Punkt{150, r.wys - 30}, Rozmiar{r.szer - 170, 20}, 100);
  oNumerReferencyjny->nazwa = "Numer referencyjny sesji";
  oNumerReferencyjny->create();
  oNumerReferencyjny->UstawDana(Wartosc(wiersze_.empty() ? std::string() : wiersze_.front().sesja));
  oNumerReferencyjny->disable();
  oPrzegladarka = Nowy<Przegladarka>(da, Punkt{10, 45}, Rozmiar{r.szer - 20, r.wys - 85});
  // Each row holds its index into the rows kept here.
  Tablica w;
  for (size_t i = 0; i < wiersze_.size(); ++i) w.push_back(Wartosc(static_cast<long>(i)));
  oPrzegladarka->aArray = Wartosc(std::move(w));
  oPrzegladarka->nPos = wiersze_.empty() ? 0 : 1;
  auto kolumna = [this](std::function<Wartosc(const WierszWysylki&)> f) {
    return blok([this, f] {
      const Wartosc i = oPrzegladarka->wiersz();
      return i.jestLiczba() ? f(wiersze_.at(static_cast<size_t>(i.calkowitaLub(0)))) : Wartosc();
    });
  };
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.faktura)); }), 15, "Faktura");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.numer)); }), 36, "Numer\rWefo");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(static_cast<long>(r.kod)); }), 3, "Status", "N");
  oPrzegladarka->addColumn(kolumna([](const WierszWysylki& r) { return Wartosc(AllTrim(r.opis)); }), 30, "Opis");
  oPrzegladarka->create();
  oPrzegladarka->refreshAll();
  const int x = (r.szer - 320) / 2;
  auto przycisk = [&](int k, const char* napis, int ikona, std::function<void()> f) {
    auto b = Nowy<PrzyciskZIkona>(da, Punkt{x + k * 110, 10}, Rozmiar{100, 25}, napis, Wartosc(ikona));
    b->ustawSlot("activate", zdarzenie(std::string("Podsumowanie wysyłki: ") + napis, std::move(f)));
    b->create();
    return b;
  };
  przycisk(0, "OK", 9, [this] { destroy(); });
  przycisk(1, "Drukuj", 4, [this] { DrukujPrzegladarke(title(), *oPrzegladarka); });
  przycisk(2, "UPO", 7, [this] {
    const Wartosc i = oPrzegladarka->wiersz();
    if (!i.jestLiczba()) return;
    const auto& w = wiersze_.at(static_cast<size_t>(i.calkowitaLub(0)));
    if (upo_) upo_(w.sesja, w.referencja);
  });
  return *this;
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
