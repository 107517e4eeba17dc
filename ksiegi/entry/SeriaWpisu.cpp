// Documents entered one after another (the import's series): the "Pomiń"
// and "Usuń" buttons that hand control back to the caller; and the
// identifier the entry's attachments are kept under.
#include "EdycjaWpisu.h"
#include "platform/Funkcje.h"
#include "platform/rdzen/Pomocnicze.h"

namespace {
const char* const kRodzajZalacznikow = "Dokument ksiegowy";
}  // namespace

namespace {
// One button of the series, created once: a second call only replaces the block.
std::shared_ptr<Przycisk> przyciskSerii(EdycjaWpisu& e, std::shared_ptr<Przycisk>& p, const char* napis, int ikona,
                                        std::function<void()> akcjaPrzycisku) {
  if (p) return p;
  int x = e.Przyciski.empty() ? 10 : e.Przyciski.back()->pozycja().x + 110;
  p = utworz<PrzyciskZIkona>(e.drawingArea(), Punkt{x, 10}, Rozmiar{100, 25}, napis, Wartosc(ikona));
  p->ustawSlot("activate", akcja(std::move(akcjaPrzycisku)));
  e.Przyciski.push_back(p);
  e.organizujPrzyciski();
  return p;
}
}  // namespace

EdycjaWpisu& EdycjaWpisu::naPomin(BlokPtr b) {
  bNaPomin = std::move(b);
  if (status() == 1) przyciskSerii(*this, oPomin, "Pomiń", ikony::Faktura, [this] { pomin(); });
  return *this;
}

EdycjaWpisu& EdycjaWpisu::naUsun(BlokPtr b) {
  bNaUsun = std::move(b);
  if (status() == 1) przyciskSerii(*this, oUsun, "Usuń", ikony::Usun, [this] { usun(); });
  return *this;
}

// The window is gone before the caller's block runs: the block moves the series on.
bool EdycjaWpisu::pomin() {
  if (!Pytanie("Czy chcesz pominąć dokument?")) return false;
  BlokPtr b = bNaPomin;
  auto trzymaj = shared_from_this();
  destroy();
  if (b) Eval(b);
  return false;
}

bool EdycjaWpisu::usun() {
  if (!Pytanie("Czy chcesz usunąć dokument?")) return false;
  BlokPtr b = bNaUsun;
  auto trzymaj = shared_from_this();
  destroy();
  if (b) Eval(b);
  return false;
}

// Number and UID, trimmed, joined by "-". A document without a number is
// known by its UID alone ("-UID"), so that two unnumbered documents never
// share one folder of attachments; with neither there is no identifier.
std::string EdycjaWpisu::identyfikatorDokumentuFunkcja(const std::string& numer, const std::string& uid) {
  std::string n = AllTrim(numer), u = AllTrim(uid);
  if (u.empty()) return n;
  return n + "-" + u;
}

std::string EdycjaWpisu::identyfikatorDokumentu(std::optional<std::string> numer, std::optional<std::string> uid) const {
  return identyfikatorDokumentuFunkcja(numer ? *numer : numerDokumentu(), uid ? *uid : cUID);
}

bool EdycjaWpisu::istniejaZalaczniki() {
  std::string id = identyfikatorDokumentuFunkcja(FieldGet("NUMER_DOK").tekstLub(""), FieldGet("UID").tekstLub(""));
  return !id.empty() && OknoZZalacznikami::czyIstniejaZalaczniki(kRodzajZalacznikow, true, id);
}

bool EdycjaWpisu::usunZalaczniki() {
  std::string id = identyfikatorDokumentuFunkcja(FieldGet("NUMER_DOK").tekstLub(""), FieldGet("UID").tekstLub(""));
  if (id.empty()) return false;
  return OknoZZalacznikami::usunWszystkieZalaczniki(kRodzajZalacznikow, true, id);
}
