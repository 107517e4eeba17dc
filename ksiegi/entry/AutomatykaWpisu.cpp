// What follows from the partner's card when the user chooses a partner, the
// account and description from the automatic-posting rules, the focus move
// after them, the service name that follows the description, and the
// research-and-development description in place of the notes.
#include "EdycjaWpisu.h"
#include "PoleStawekVAT.h"
#include "PoleUstawienVat.h"
#include "platform/Funkcje.h"
#include "platform/kartoteki/KsiegowanieAutomatyczne.h"
#include "platform/rdzen/Pomocnicze.h"

// The card's defaults apply only when the user chooses the partner; a
// caller's preset (payment form, transaction type, VAT marking) wins again
// at every change.
void EdycjaWpisu::zmianaKontrahenta() {
  auto* k = poleKlienta();
  const std::string forma = AllTrim(k->cFormaZaplaty), konto = AllTrim(k->nKontoKS), zdarzenie = AllTrim(k->cZdarzenie),
                    waluta = AllTrim(k->cWaluta);
  if (!konto.empty()) {
    poleKonta()->UstawDana(Wartosc(konto));
    ZmianaKonta();
  }
  auto* typ = PoleJako<PoleTypuTransakcji>(Transakcja);
  if (nTypTransakcji) typ->ustawTypTransakcji(*nTypTransakcji);
  else if (k->nTypTransakcji != -1) typ->ustawTypTransakcji(k->nTypTransakcji);
  if (cOznaczenieDokumentuVat) {
    pole(OznaczenieDokumentu)->UstawDana(Wartosc(*cOznaczenieDokumentuVat));
    if (AllTrim(*cOznaczenieDokumentuVat) == "FP") pole(KolumnaPKPiR)->UstawDana(Wartosc(0));
  }
  if (!zdarzenie.empty()) pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(zdarzenie));
  if (cFormaZaplaty && !cFormaZaplaty->empty()) pole(FormaPlatnosci)->UstawDana(Wartosc(*cFormaZaplaty));
  else if (!forma.empty()) pole(FormaPlatnosci)->UstawDana(Wartosc(forma));
  if (!waluta.empty()) oWaluta->UstawDana(Wartosc(Upper(waluta)));
  zmianaDanychKontrahenta();
  oznaczenia()->ustaw("TP", k->lTP || poleKonta()->TP);
}

// The partner's data as shown under the partner; the VAT rates offered depend on its country.
void EdycjaWpisu::zmianaDanychKontrahenta() {
  const auto& d = poleKlienta()->dane();
  PoleJako<PoleNIPUproste>(Nip)->ustawNIP(d.nip, d.nipKod);
  pole(NazwaPelna)->UstawDana(Wartosc(d.nazwa));
  pole(Adres)->UstawDana(Wartosc(AllTrim(AllTrim(AllTrim(d.adres) + " " + AllTrim(d.kod)) + " " + AllTrim(d.miasto))));
  PoleStawekVAT_->UtworzStawkiVAT();
  ZmianaOstrzezeniaKasowegoPIT();
}

EdycjaWpisu& EdycjaWpisu::ustawKontoKsiegoweAutomatycznie() {
  std::string k = lTylkoRozliczenie ? KsiegowanieAutomatyczne::rozrachunki(cSymbol, kontrahent())
                                    : KsiegowanieAutomatyczne::ksiegowanie(cSymbol, kontrahent());
  if (!AllTrim(k).empty()) poleKonta()->UstawDana(Wartosc(AllTrim(k)));
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawOpisAutomatyczny() {
  std::string o = AllTrim(KsiegowanieAutomatyczne::opisZdarzenia(cSymbol, kontrahent()));
  if (!o.empty()) pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(o));
  return *this;
}

EdycjaWpisu& EdycjaWpisu::ustawOpisAutomatycznyGdyGoNieMa(const std::string& domyslny) {
  if (!opis().empty()) return *this;
  ustawOpisAutomatyczny();
  if (opis().empty()) pole(OpisZdarzeniaGospodarczego)->UstawDana(Wartosc(AllTrim(domyslny)));
  return *this;
}

EdycjaWpisu& EdycjaWpisu::autoFocusPoKoncieIOpisie() {
  if (konto().empty()) poleKonta()->setInputFocus();
  else if (opis().empty()) pole(OpisZdarzeniaGospodarczego)->setInputFocus();
  else if (!Przyciski.empty()) Przyciski.front()->setInputFocus();
  return *this;
}

// Book column 17 (research and development costs) describes them in place of the notes.
void EdycjaWpisu::WlaczPoleOpisuKosztowDzialalnosciBadawczoRozwojowej() {
  auto* kdbr = Pole(OpisKDBR);
  if (!kdbr || aNapis.size() < 2) return;
  if (kolumnaKsiazki() == 17 && !lRyczalt) {
    if (kdbr->isVisible()) return;
    aNapis[1]->hide();
    Pole(Notatki)->hide();
    aNapis[0]->show();
    kdbr->show();
    kdbr->enable();
  } else {
    if (!kdbr->isVisible()) return;
    aNapis[1]->show();
    Pole(Notatki)->show();
    aNapis[0]->hide();
    kdbr->hide();
    kdbr->disable();
  }
}

// The service name follows the description while the user has not typed one of their own.
EdycjaWpisu& EdycjaWpisu::zmianaOpisuZdarzeniaGospodarczego(const Wartosc& stary, const Wartosc& nowy) {
  auto* uv = ustawieniaVat();
  if (!uv || !uv->oNazwaUslugi || !uv->oNazwaUslugi->isEnabled()) return *this;
  std::string usluga = AllTrim(uv->oNazwaUslugi->PobierzDana().tekstLub(""));
  if (usluga.empty() || usluga == AllTrim(stary.tekstLub(""))) uv->oNazwaUslugi->UstawDana(Wartosc(nowy.tekstLub("")));
  return *this;
}
