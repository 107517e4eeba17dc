#include "PoleKst.h"

#include "Kst.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
constexpr int kGora = klawisz::VK(0x26), kDol = klawisz::VK(0x28);
}

PoleKstInner::PoleKstInner(Kontrolka* rodzic, Punkt poz, Rozmiar rozm, int maks)
    : PoleTekstowe(rodzic, poz, rozm, maks), pole_(dynamic_cast<PoleKst*>(rodzic)) {}

bool PoleKstInner::klawisz(int kod) {
  if (pole_ && (kod == kGora || kod == kDol || klawisz::jestEnter(kod))) return pole_->keyBoard(kod);
  return PoleTekstowe::klawisz(kod);
}

PoleKst::PoleKst(Kontrolka* rodzic, Punkt poz, Rozmiar rozm) : Pole(rodzic, poz, rozm) {
  // A view shows the parts, not a text of the field's own.
  klasaRdzenia_ = "PoleZlozone";
  tabStop = false;
  // The text part leaves the choice button its 20 pixels at the right.
  oInner = Nowy<PoleKstInner>(this, Punkt{0, 0}, Rozmiar{rozm.szer - 22, rozm.wys}, 10);
  oInner->nazwa = "Symbol KŚT";
  // The text part's events are the field's: an owner sets them on the field.
  for (const char* zdarzenie : {"bZmiana", "killInputFocus"})
    oInner->ustawSlot(zdarzenie, UtworzBlok([this, zdarzenie](Argumenty a) {
      // A symbol typed gives its rate as one chosen does.
      if (std::string_view(zdarzenie) == "bZmiana") ustawStawke(AllTrim(oInner->PobierzDana().tekstLub("")), true);
      return uruchomSlot(zdarzenie, arg(a, 0), arg(a, 1));
    }));
}

Kontrolka& PoleKst::create(const Wartosc& pomoc) {
  Pole::create(pomoc);
  oInner->create();
  oPrzycisk = Nowy<PrzyciskGraficzny>(this, Punkt{currentSize().szer - 20, 0}, Rozmiar{20, 20}, Wartosc(ikony::Inne));
  oPrzycisk->helpLink = Wartosc("Wybierz symbol klasyfikacji środków trwałych z listy");
  oPrzycisk->nazwa = "Wybierz KŚT";
  oPrzycisk->create();
  oPrzycisk->ustawSlot("activate", UtworzBlok([this](Argumenty) {
    wybierz();
    return Wartosc();
  }));
  return *this;
}

void PoleKst::destroy() {
  if (oInner && oInner->status() == 1) oInner->destroy();
  if (oPrzycisk && oPrzycisk->status() == 1) oPrzycisk->destroy();
  Pole::destroy();
}

void PoleKst::enable() {
  if (oPrzycisk) oPrzycisk->enable();
  oInner->enable();
  Pole::enable();
}

void PoleKst::disable(bool f) {
  if (oPrzycisk) oPrzycisk->disable(f);
  oInner->disable(f);
  Pole::disable(f);
}

void PoleKst::setInputFocus() { oInner->setInputFocus(); }

Wartosc PoleKst::PobierzDana() const { return oInner->PobierzDana(); }
Wartosc PoleKst::UstawDana(const Wartosc& v, bool flaga) { return oInner->UstawDana(v, flaga); }
std::string PoleKst::PobierzZawartosc() const { return oInner->PobierzZawartosc(); }
bool PoleKst::wpisz(const std::string& tekst) { return oInner->wpisz(tekst); }

void PoleKst::ustawRozmiar(std::optional<Rozmiar> r) {
  Rozmiar n = r.value_or(currentSize());
  setSize(n);
  oInner->setSize(Rozmiar{n.szer - 22, n.wys});
  if (oPrzycisk) oPrzycisk->setPos(Punkt{n.szer - oPrzycisk->currentSize().szer, 0});
}

void PoleKst::ustawPolozenieIRozmiar(Punkt p, std::optional<Rozmiar> r) {
  setPos(p);
  ustawRozmiar(r);
}

bool PoleKst::keyBoard(int kod) {
  if (kod == kGora || kod == kDol) {
    wybierz();
    return true;
  }
  return Pole::klawisz(kod);
}

void PoleKst::wybierz() {
  // Runs from a button or a key: a fault is told, never thrown at the window.
  try {
    std::string s = Kst::wybierz(AllTrim(oInner->PobierzDana().tekstLub("")));
    if (s.empty()) return;
    oInner->UstawDana(Wartosc(s));
    oInner->setInputFocus();
    ustawStawke(s, false);
  } catch (const BladWykonania& e) {
    Niepowodzenie("Nie udało się wybrać symbolu klasyfikacji środków trwałych. " + e.pelnyOpis());
  }
}

void PoleKst::ustawStawke(const std::string& symbol, bool wpisany) {
  auto stawka = oPoleStawkiAmortyzacji.lock();
  if (!stawka || symbol.empty()) return;
  Wartosc r;
  try {
    r = Kst::stawkaAmortyzacji(symbol);
  } catch (const BladWykonania& e) {
    Niepowodzenie("Nie udało się odczytać stawki amortyzacji symbolu " + symbol + ". " + e.pelnyOpis());
    return;
  }
  // The refinement dialog closed without a choice: the rate stays as it was.
  if (r.nil()) return;
  // A typed symbol the classification does not know (or land, without a rate) leaves the rate as it is.
  if (wpisany && r.liczbaLub(Liczba(0)).zero()) return;
  stawka->UstawDana(r);
  if (auto b = stawka->slot("bZmiana")) b->wykonaj({});
  SHOWHELP(*stawka, "Zmieniono stawkę amortyzacji na " + StrTrim(stawka->PobierzDana()) + "% na podstawie wybranego KŚT");
}

namespace {
Rejestracja<PoleKst> rPoleKst("PoleKst", "Pole", "Qx", [](Definicja<PoleKst>& d) {
  d.konstruktor<Kontrolka*, Punkt, Rozmiar>()
      .metoda("ustawDana", &PoleKst::UstawDana)
      .metoda("pobierzDana", &PoleKst::PobierzDana)
      .metoda("getData", &PoleKst::PobierzDana)
      .metoda("setData", &PoleKst::UstawDana)
      .metoda("wybierz", &PoleKst::wybierz, odpowiadaSoba)
      .metoda("keyBoard", &PoleKst::keyBoard, odpowiadaSoba)
      .metoda("setSize", &PoleKst::ustawRozmiar, odpowiadaSoba)
      .metoda("setPosAndSize", &PoleKst::ustawPolozenieIRozmiar, odpowiadaSoba)
      // Held weakly: the rate field belongs to the same form.
      .pole("oPoleStawkiAmortyzacji",
            [](PoleKst& p) {
              auto s = p.oPoleStawkiAmortyzacji.lock();
              return s ? Wartosc(ObiektPtr(s)) : Wartosc();
            },
            [](PoleKst& p, const Wartosc& w) {
              p.oPoleStawkiAmortyzacji = w.jestObiekt() ? std::dynamic_pointer_cast<Pole>(w.obiekt()) : nullptr;
            });
});
}  // namespace
