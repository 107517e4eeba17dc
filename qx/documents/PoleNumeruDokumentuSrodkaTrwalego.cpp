#include "PoleNumeruDokumentuSrodkaTrwalego.h"

#include <algorithm>

#include "NumeracjaDokumentowSrodkowTrwalych.h"
#include "platform/Funkcje.h"
#include "platform/Host.h"
#include "platform/rdzen/Pomocnicze.h"
#include "platform/rdzen/Zdarzenie.h"
#include "platform/vuvaroza/FunkcjeSrodkowTrwalych.h"

namespace {
// Help topics.
constexpr int kPomocNumeracji = 821;
constexpr int kPomocNumeru = 860;
constexpr int kPomocMiesiacaIRoku = 976;

using Czlon = NumerDokumentuSrodkaTrwalego::Czlon;

// The running number takes digits only.
class PoleCyfr : public PoleTekstowe {
 public:
  using PoleTekstowe::PoleTekstowe;

 protected:
  std::optional<Wartosc> parsuj(const std::string& t) const override {
    for (char c : t)
      if (c < '0' || c > '9') return std::nullopt;
    return PoleTekstowe::parsuj(t);
  }
};

int liczbaTekstu(const Wartosc& w) { return Val(AllTrim(w.tekstLub(""))).calkowita(); }
}  // namespace

PoleNumeruDokumentuSrodkaTrwalego::PoleNumeruDokumentuSrodkaTrwalego(Kontrolka* rodzic, Punkt poz, std::string symbol)
    : PanelSkalowalny(rodzic, nullptr, poz, Rozmiar{240, 20}), cSymbol(std::move(symbol)) {
  cFormat = AllTrim(NumerDokumentuSrodkaTrwalego::format(RokKsiegowy()));
  bKolejnyWolny = [this] {
    numer(NumeracjaDokumentowSrodkowTrwalych::kolejnyWolny(rok(), cSymbol, miesiac(), trzeciCzlon()));
  };
  bPierwszyWolny = [this] {
    numer(NumeracjaDokumentowSrodkowTrwalych::pierwszyWolny(rok(), cSymbol, miesiac(), std::nullopt, trzeciCzlon()));
  };
}

Kontrolka& PoleNumeruDokumentuSrodkaTrwalego::create(const Wartosc& pomoc) {
  PanelSkalowalny::create(pomoc);
  const auto czlony = NumerDokumentuSrodkaTrwalego::czlony(cFormat);
  // The digits of the year part: a four-digit year widens the month beside it.
  int cyfryRoku = 0;
  for (const auto& c : czlony) {
    if (c.rodzaj == Czlon::Rok) cyfryRoku = c.cyfry;
  }
  int x = 0;
  auto napis = [&](const std::string& t) {
    auto n = Nowy<Napis>(this, Punkt{x + 4, 3}, t);
    n->create();
    aStatic.push_back(n);
    x += LayoutManager::recommendedSize(*n).szer + 8;
  };
  auto poloz = [&](const std::shared_ptr<Pole>& p, int pomocPola) {
    p->setPos({x, 0});
    p->create(Wartosc(pomocPola));
    x += p->currentSize().szer;
  };
  for (size_t i = 0; i < czlony.size(); ++i) {
    const Czlon& c = czlony[i];
    switch (c.rodzaj) {
      case Czlon::Stala: napis(c.tekst); break;
      case Czlon::Numer: {
        const int szer[] = {25, 30, 35, 40};
        oNumer = Nowy<PoleCyfr>(this, Punkt{0, 0}, Rozmiar{szer[std::clamp(c.cyfry, 2, 5) - 2], 20}, c.cyfry);
        oNumer->etykieta = "Numer dokumentu";
        poloz(oNumer, kPomocNumeru);
        break;
      }
      case Czlon::Miesiac:
        oMiesiac = Nowy<PoleLiczby>(this, Punkt{0, 0}, Rozmiar{cyfryRoku == 4 ? 25 : 20, 20});
        oMiesiac->Ustaw(2, 0, false);
        oMiesiac->etykieta = "Miesiąc dokumentu";
        poloz(oMiesiac, kPomocMiesiacaIRoku);
        break;
      case Czlon::Rok: {
        // Four digits show whole in the dialog font.
        const int szer = c.cyfry == 2 ? 25 : 40;
        oRok = Nowy<PoleTekstowe>(this, Punkt{0, 0}, Rozmiar{szer, 20}, c.cyfry);
        oRok->etykieta = "Rok dokumentu";
        poloz(oRok, kPomocMiesiacaIRoku);
        // The year follows the accounting year unless the window allows another.
        oRok->disable();
        break;
      }
      case Czlon::Trzeci:
        o3Czlon = Nowy<PoleTekstowe>(this, Punkt{0, 0}, Rozmiar{70, 20}, 9);
        o3Czlon->etykieta = "Trzeci człon numeru";
        poloz(o3Czlon, kPomocNumeru);
        o3Czlon->ustawSlot("bZmiana", zdarzenie("trzeci człon numeru dokumentu", [this] { zmiana3Czlonu(); }));
        break;
    }
  }
  numer(1);
  miesiac(MiesiacKsiegowy());
  rok(RokKsiegowy());
  oPrzyciskNumeracji = Nowy<Przycisk>(this, Punkt{x, 0}, Rozmiar{20, 20}, "...");
  oPrzyciskNumeracji->nazwa = "Numeracja";
  oPrzyciskNumeracji->helpLink = Wartosc(kPomocNumeracji);
  oPrzyciskNumeracji->ustawSlot("activate", zdarzenie("numeracja dokumentu", [this] { menu(); }));
  oPrzyciskNumeracji->create();
  x += 20;
  setSize({x, currentSize().wys});
  kolejnyWolny();
  if (oMiesiac && Host().zmienna("PreferowanaNumeracja").calkowitaLub(0) == 1)
    oMiesiac->ustawSlot("bZmiana", zdarzenie("miesiąc numeru dokumentu", [this] { kolejnyWolny(); }));
  return *this;
}

// ---------------------------------------------------------------- the value

void PoleNumeruDokumentuSrodkaTrwalego::ustawDana(const std::optional<std::string>& tekst) {
  const std::string t = tekst ? *tekst : FieldGet("NUMER_DOK").tekstLub("");
  if (czyDowolny()) {
    if (oDowolny) oDowolny->UstawDana(Wartosc(t));
    return;
  }
  const auto c = NumerDokumentuSrodkaTrwalego::czytaj(NumerDokumentuSrodkaTrwalego::format(RokKsiegowy()), t);
  numer(c.numer);
  miesiac(c.miesiac);
  rok(c.rok);
  if (o3Czlon) o3Czlon->UstawDana(Wartosc(c.trzeci), false);
}

std::string PoleNumeruDokumentuSrodkaTrwalego::pobierzDana() const {
  if (czyDowolny()) return oDowolny ? oDowolny->PobierzDana().tekstLub("") : std::string();
  return NumerDokumentuSrodkaTrwalego::zrob(rok(), miesiac(), numer(), trzeciCzlon());
}

int PoleNumeruDokumentuSrodkaTrwalego::numer() const { return oNumer ? liczbaTekstu(oNumer->PobierzDana()) : 0; }
void PoleNumeruDokumentuSrodkaTrwalego::numer(int n) {
  if (oNumer) oNumer->UstawDana(Wartosc(std::to_string(n)));
}

int PoleNumeruDokumentuSrodkaTrwalego::miesiac() const { return oMiesiac ? oMiesiac->PobierzDana().calkowitaLub(0) : 0; }
void PoleNumeruDokumentuSrodkaTrwalego::miesiac(int m) {
  if (oMiesiac) oMiesiac->UstawDana(Wartosc(m));
}

int PoleNumeruDokumentuSrodkaTrwalego::rok() const {
  if (!oRok) return RokKsiegowy();
  int r = liczbaTekstu(oRok->PobierzDana());
  return r < 100 ? r + 2000 : r;
}
void PoleNumeruDokumentuSrodkaTrwalego::rok(int r) {
  if (!oRok) return;
  if (oRok->maks == 2) r %= 100;
  oRok->UstawDana(Wartosc(std::to_string(r)));
}

std::string PoleNumeruDokumentuSrodkaTrwalego::trzeciCzlon() const { return o3Czlon ? o3Czlon->PobierzDana().tekstLub("") : std::string(); }
void PoleNumeruDokumentuSrodkaTrwalego::trzeciCzlon(const std::string& t) {
  if (o3Czlon && o3Czlon->isEnabled()) o3Czlon->UstawDana(Wartosc(t));
}

bool PoleNumeruDokumentuSrodkaTrwalego::brakWartosci() const {
  if (czyDowolny()) return !oDowolny || AllTrim(oDowolny->PobierzDana().tekstLub("")).empty();
  return numer() == 0 || (oMiesiac && (miesiac() < 1 || miesiac() > 12));
}

// ---------------------------------------------------------------- the menu and the forms

void PoleNumeruDokumentuSrodkaTrwalego::menu() {
  auto m = Nowy<MenuPodreczne>(oPrzyciskNumeracji.get());
  m->create();
  const int atrybut = czyDowolny() ? MenuPodreczne::Wylaczona : 0;
  m->addItem("&Pierwszy wolny", zdarzenie("pierwszy wolny numer", [this] { pierwszyWolny(); }), atrybut);
  m->addItem("&Kolejny wolny", zdarzenie("kolejny wolny numer", [this] { kolejnyWolny(); }), atrybut);
  if (mozeBycDowolny) {
    // An item without a caption or an action is the menu's separator.
    m->addItem("", nullptr);
    if (czyDowolny())
      m->addItem("W &serii numeracji", zdarzenie("numer w serii numeracji", [this] {
                   czyDowolny(false);
                   setInputFocus();
                 }));
    else
      m->addItem("&Dowolny", zdarzenie("dowolny numer dokumentu", [this] {
                   czyDowolny(true);
                   setInputFocus();
                 }));
  }
  m->popUp(oPrzyciskNumeracji.get(), Punkt{0, 0});
}

bool PoleNumeruDokumentuSrodkaTrwalego::czyDowolny() const { return mozeBycDowolny && lCzyDowolny; }

void PoleNumeruDokumentuSrodkaTrwalego::czyDowolny(bool tak) {
  if (!mozeBycDowolny) return;
  lCzyDowolny = tak;
  zmianaCzyDowolny();
}

void PoleNumeruDokumentuSrodkaTrwalego::zmianaCzyDowolny() {
  std::vector<Kontrolka*> czesci;
  for (Kontrolka* k : {static_cast<Kontrolka*>(oRok.get()), static_cast<Kontrolka*>(oMiesiac.get()), static_cast<Kontrolka*>(oNumer.get()),
                       static_cast<Kontrolka*>(o3Czlon.get())})
    if (k) czesci.push_back(k);
  for (auto& n : aStatic) czesci.push_back(n.get());
  if (lCzyDowolny) {
    for (Kontrolka* k : czesci) k->hide();
    if (!oDowolny) {
      oDowolny = Nowy<PoleTekstowe>(this, Punkt{0, 0}, Rozmiar{oPrzyciskNumeracji->pozycja().x, 20}, 30);
      oDowolny->etykieta = "Numer dokumentu";
      oDowolny->create();
      oDowolny->ustawSlot("bZmiana", bZmianaNumeru());
      oDowolny->hide();
    }
    if (!oDowolny->isVisible()) {
      oDowolny->show();
      if (BlokPtr b = bZmianaNumeru()) Eval(b, 0);
    }
  } else {
    for (Kontrolka* k : czesci) k->show();
    if (oDowolny && oDowolny->isVisible()) {
      oDowolny->hide();
      if (BlokPtr b = bZmianaNumeru()) Eval(b, numer());
    }
  }
}

void PoleNumeruDokumentuSrodkaTrwalego::pierwszyWolny() {
  if (bPierwszyWolny) bPierwszyWolny();
}

void PoleNumeruDokumentuSrodkaTrwalego::kolejnyWolny() {
  if (bKolejnyWolny) bKolejnyWolny();
}

void PoleNumeruDokumentuSrodkaTrwalego::zmiana3Czlonu() {
  kolejnyWolny();
  if (bZmiana3Czlonu && o3Czlon) bZmiana3Czlonu(trzeciCzlon(), o3Czlon.get());
}

BlokPtr PoleNumeruDokumentuSrodkaTrwalego::bZmianaNumeru() const { return oNumer ? oNumer->slot("bZmiana") : nullptr; }

void PoleNumeruDokumentuSrodkaTrwalego::bZmianaNumeru(BlokPtr b) {
  if (!oNumer) return;
  oNumer->ustawSlot("bZmiana", b);
  if (oDowolny) oDowolny->ustawSlot("bZmiana", b);
}

BlokPtr PoleNumeruDokumentuSrodkaTrwalego::bZmianaMiesiaca() const { return oMiesiac ? oMiesiac->slot("bZmiana") : nullptr; }

void PoleNumeruDokumentuSrodkaTrwalego::bZmianaMiesiaca(BlokPtr b) {
  if (!oMiesiac || !b) return;
  oMiesiac->ustawSlot("bZmiana", UtworzBlok([b](Argumenty a) {
                        auto n = [](const Wartosc& w) { return w.jestLiczba() ? w : Wartosc(Val(w.tekstLub(""))); };
                        return Eval(b, n(arg(a, 1)), n(arg(a, 0)));
                      }));
}

// ---------------------------------------------------------------- the field protocol

void PoleNumeruDokumentuSrodkaTrwalego::enable() {
  for (auto* k : {static_cast<Kontrolka*>(oNumer.get()), static_cast<Kontrolka*>(oMiesiac.get()), static_cast<Kontrolka*>(o3Czlon.get()),
                  static_cast<Kontrolka*>(oDowolny.get()), static_cast<Kontrolka*>(oPrzyciskNumeracji.get())})
    if (k) k->enable();
}

void PoleNumeruDokumentuSrodkaTrwalego::disable(bool) {
  for (auto* k : {static_cast<Kontrolka*>(oNumer.get()), static_cast<Kontrolka*>(oMiesiac.get()), static_cast<Kontrolka*>(o3Czlon.get()),
                  static_cast<Kontrolka*>(oDowolny.get()), static_cast<Kontrolka*>(oPrzyciskNumeracji.get())})
    if (k) k->disable();
}

bool PoleNumeruDokumentuSrodkaTrwalego::wlaczone() const {
  if (oNumer) return oNumer->isEnabled();
  return o3Czlon && o3Czlon->isEnabled();
}

void PoleNumeruDokumentuSrodkaTrwalego::setInputFocus() {
  if (czyDowolny() && oDowolny) {
    oDowolny->setInputFocus();
    return;
  }
  for (const auto& k : childList())
    if (!dynamic_cast<Napis*>(k.get()) && k->przyjmujeFokus() && k->isEnabled() && k->isVisible()) {
      k->setInputFocus();
      return;
    }
}

void PoleNumeruDokumentuSrodkaTrwalego::moznaZmienicRok() {
  if (oRok) oRok->enable();
}

void PoleNumeruDokumentuSrodkaTrwalego::wymagane() { gwiazdka(Wartosc(255)); }

void PoleNumeruDokumentuSrodkaTrwalego::gwiazdka(const Wartosc& kolor) {
  if (!rodzic()) return;
  auto g = Nowy<Napis>(rodzic(), Punkt{pozycja().x - 12, pozycja().y}, "*");
  g->setColorFg(kolor.nil() ? Wartosc(255) : kolor);
  g->create();
}

bool PoleNumeruDokumentuSrodkaTrwalego::waliduj() {
  const std::string pusty = "Pole numeru dokumentu nie zostało wypełnione";
  if (czyDowolny()) {
    if (!brakWartosci()) return true;
    Niepowodzenie(pusty);
    setInputFocus();
    return false;
  }
  if (numer() == 0) {
    Niepowodzenie(pusty);
    kolejnyWolny();
    setInputFocus();
    return false;
  }
  if (oMiesiac && (miesiac() < 1 || miesiac() > 12)) {
    Niepowodzenie("Nieprawidłowy miesiąc");
    oMiesiac->setInputFocus();
    return false;
  }
  if (!NumeracjaDokumentowSrodkowTrwalych::wolny(rok(), cSymbol, miesiac(), numer(), trzeciCzlon())) {
    Niepowodzenie("Dokument o numerze " + AllTrim(pobierzDana()) + " już istnieje.");
    setInputFocus();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- by name

namespace {
Rejestracja<PoleNumeruDokumentuSrodkaTrwalego> rPole("PoleNumeruDokumentuSrodkaTrwalego", "PanelSkalowalny", "Qx", [](auto& d) {
  using P = PoleNumeruDokumentuSrodkaTrwalego;
  d.template konstruktor<Kontrolka*, Punkt, std::string>()
      .odczyt("cSymbol", &P::cSymbol)
      .odczyt("cFormat", &P::cFormat)
      .pole("mozeBycDowolny", &P::mozeBycDowolny, domyslnie(true))
      .metoda("ustawDana", &P::ustawDana)
      .metoda("pobierzDana", &P::pobierzDana)
      // The parts are accessor pairs in C++: read and assigned here.
      .pole("numer", [](P& p) { return Wartosc(p.numer()); }, [](P& p, const Wartosc& w) { p.numer(w.calkowitaLub(0)); })
      .pole("miesiac", [](P& p) { return Wartosc(p.miesiac()); }, [](P& p, const Wartosc& w) { p.miesiac(w.calkowitaLub(0)); })
      .pole("rok", [](P& p) { return Wartosc(p.rok()); }, [](P& p, const Wartosc& w) { p.rok(w.calkowitaLub(0)); })
      .pole("trzeciCzlon", [](P& p) { return Wartosc(p.trzeciCzlon()); }, [](P& p, const Wartosc& w) { p.trzeciCzlon(w.tekstLub("")); })
      // Only a logical value switches the form.
      .pole("czyDowolny", [](P& p) { return Wartosc(p.czyDowolny()); },
            [](P& p, const Wartosc& w) {
              if (w.jestLogiczna()) p.czyDowolny(w.logiczna());
            })
      .metoda("brakWartosci", &P::brakWartosci)
      .metoda("isEnabled", &P::wlaczone)
      .metoda("moznaZmienicRok", &P::moznaZmienicRok, odpowiadaSoba)
      .metoda("ustawSymbol", &P::ustawSymbol, odpowiadaSoba)
      .metoda("pierwszyWolny", &P::pierwszyWolny, odpowiadaSoba)
      .metoda("kolejnyWolny", &P::kolejnyWolny, odpowiadaSoba)
      .metoda("menu", &P::menu)
      .metoda("wymagane", &P::wymagane, odpowiadaSoba)
      .metoda("waliduj", &P::waliduj);
});
}  // namespace
